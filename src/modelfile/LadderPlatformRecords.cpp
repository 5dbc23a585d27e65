#include "modelfile/LadderPlatformRecords.h"

#include "modelfile/RecordNumbers.h"
#include "modelfile/RecordWriting.h"

namespace {

std::string UnitWeightText(double unitWeight)
{
    return unitWeight >= 0.0 ? FormatRecordReal(unitWeight) : std::string();
}

}  // namespace

// A ladder's or platform's one list: later items overwrite what earlier ones set, element by
// element; an empty unit weight keeps the default.
const RecordItemReader<CLadder>& LadderItemReader()
{
    static const RecordItemReader<CLadder> reader({
        {"Ladder", 1, ItemRead::Label, ReadInto<&CLadder::Jnt1>()},
        {"Ladder", 2, ItemRead::Label, ReadInto<&CLadder::Jnt2>()},
        {"Ladder", 3, ItemRead::Real, ReadInto<&CLadder::UnitWeight>(), {}, kReadKeeps, true},
        {"Ladder", 4, ItemRead::Real, ReadInto<&CLadder::Orientation>()},
    });
    return reader;
}

const RecordItemReader<CPlatform>& PlatformItemReader()
{
    // "Y" in any case is a railing, any other text none.
    static const RecordItemReader<CPlatform> reader({
        {"Platform", 1, ItemRead::Label, ReadInto<&CPlatform::Jnt1>()},
        {"Platform", 2, ItemRead::Label, ReadInto<&CPlatform::Jnt2>()},
        {"Platform", 3, ItemRead::Real, ReadInto<&CPlatform::UnitWeight>(), {}, kReadKeeps, true},
        {"Platform", 4, ItemRead::Code, ReadInto<&CPlatform::Railing>(), {nullptr, "Y"}, 0},
    });
    return reader;
}

std::unique_ptr<CLadder> ParseLadderLine(const std::string& line)
{
    auto ladder = std::make_unique<CLadder>();
    ladder->SourceLine = line;
    LadderItemReader().Read(line, *ladder);
    return ladder;
}

std::unique_ptr<CPlatform> ParsePlatformLine(const std::string& line)
{
    auto platform = std::make_unique<CPlatform>();
    platform->SourceLine = line;
    PlatformItemReader().Read(line, *platform);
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
