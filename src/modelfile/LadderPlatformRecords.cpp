#include "modelfile/LadderPlatformRecords.h"

#include "modelfile/ElementRecordReading.h"
#include "modelfile/RecordNumbers.h"
#include "modelfile/RecordWriting.h"

namespace {

std::string UnitWeightText(double unitWeight)
{
    return unitWeight >= 0.0 ? FormatRecordReal(unitWeight) : std::string();
}

}  // namespace

std::unique_ptr<CLadder> ParseLadderLine(const std::string& line)
{
    auto ladder = std::make_unique<CLadder>();
    ladder->SourceLine = line;
    // Later LADDER items overwrite what earlier ones set, element by element.
    ForEachRecordItem(line, [&](const std::string& key, const std::string& value) {
        if (key != "LADDER") return;
        StringList e;
        SplitList(ToUpper(value), e);
        if (e.size() > 0) ladder->Jnt1 = ReadRecordLabel(e[0]);
        if (e.size() > 1) ladder->Jnt2 = ReadRecordLabel(e[1]);
        if (e.size() > 2 && !e[2].empty()) ladder->UnitWeight = ReadRecordReal(e[2]);
        if (e.size() > 3) ladder->Orientation = ReadRecordReal(e[3]);
    });
    return ladder;
}

std::unique_ptr<CPlatform> ParsePlatformLine(const std::string& line)
{
    auto platform = std::make_unique<CPlatform>();
    platform->SourceLine = line;
    ForEachRecordItem(line, [&](const std::string& key, const std::string& value) {
        if (key != "PLATFORM") return;
        StringList e;
        SplitList(ToUpper(value), e);
        if (e.size() > 0) platform->Jnt1 = ReadRecordLabel(e[0]);
        if (e.size() > 1) platform->Jnt2 = ReadRecordLabel(e[1]);
        if (e.size() > 2 && !e[2].empty()) platform->UnitWeight = ReadRecordReal(e[2]);
        if (e.size() > 3) platform->Railing = e[3] == "Y" ? 1 : 0;
    });
    return platform;
}

std::string FormatLadderLine(int jnt1, int jnt2, double unitWeight, double orientation, const std::string& comment)
{
    const std::string line = Format("Ladder = %d, %d, %s, %s;", jnt1, jnt2, UnitWeightText(unitWeight).c_str(),
                                    FormatRecordReal(orientation).c_str());
    return AppendComment(line, comment);
}

std::string FormatLadderLine(const CLadder& ladder, const std::string& comment)
{
    return FormatLadderLine(ladder.Jnt1, ladder.Jnt2, ladder.UnitWeight, ladder.Orientation, comment);
}

std::string FormatPlatformLine(int jnt1, int jnt2, double unitWeight, int railing, const std::string& comment)
{
    const std::string line =
        Format("Platform = %d, %d, %s, %s;", jnt1, jnt2, UnitWeightText(unitWeight).c_str(), railing ? "Y" : "N");
    return AppendComment(line, comment);
}

std::string FormatPlatformLine(const CPlatform& platform, const std::string& comment)
{
    return FormatPlatformLine(platform.Jnt1, platform.Jnt2, platform.UnitWeight, platform.Railing, comment);
}
