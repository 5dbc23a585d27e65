#include "modelfile/LoadCaseRecord.h"

#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "modelfile/RecordItemReading.h"
#include "modelfile/RecordNumbers.h"
#include "modelfile/RecordWriting.h"

namespace {

const char* const kWindTypeWords[] = {
    "None", "QVR", "NESC 250B", "NESC 250C", "NESC 250D", "ASCE74 Exp B", "ASCE74 Exp C", "ASCE74 Exp D",
};

} // namespace

const RecordItemReader<CLoadCase>& LoadCaseItemReader()
{
    // A wind type word in any case; any other text is no wind type.
    static const RecordItemReader<CLoadCase> reader({
        {"Load Case", 0, ItemRead::Text, ReadInto<&CLoadCase::LoadCase>()},
        {"Type", 0, ItemRead::Code, ReadInto<&CLoadCase::Type>(),
         std::vector<const char*>(std::begin(kWindTypeWords), std::end(kWindTypeWords)), WindTypeNone},
        {"Angle", 0, ItemRead::Real, ReadInto<&CLoadCase::Angle>()},
        {"Vel", 0, ItemRead::Real, ReadInto<&CLoadCase::Vel>()},
        {"Profile", 0, ItemRead::Text, ReadInto<&CLoadCase::Profile>()},
        {"DLF", 0, ItemRead::Real, ReadInto<&CLoadCase::DLF>()},
        {"DLFX", 0, ItemRead::Real, ReadInto<&CLoadCase::DLFX>()},
        {"DLFY", 0, ItemRead::Real, ReadInto<&CLoadCase::DLFY>()},
        {"DLFZ", 0, ItemRead::Real, ReadInto<&CLoadCase::DLFZ>()},
    });
    return reader;
}

std::string GetWindTypeWord(int windType)
{
    if (windType < 0 || windType > 7) return {};
    return kWindTypeWords[windType];
}

std::unique_ptr<CLoadCase> ParseLoadCaseLine(const std::string& line)
{
    auto loadCase = std::make_unique<CLoadCase>();
    loadCase->SourceLine = line;
    LoadCaseItemReader().Read(line, *loadCase);
    // Directional dead load replaces the scaled dead load.
    if (!IsMissing(loadCase->DLFX) || !IsMissing(loadCase->DLFY) || !IsMissing(loadCase->DLFZ)) loadCase->DLF = 0.0;
    return loadCase;
}

std::string FormatLoadCaseLine(const std::string& label, double angle, double vel, int windType,
                               const std::string& profile, double dlf, double dlfx, double dlfy, double dlfz,
                               const std::string& comment)
{
    std::string line = "Load Case = " + WriteLabel(label) + ";";
    const std::string word = GetWindTypeWord(windType);
    if (!word.empty()) line += " Type = " + word + ";";
    line = AppendRecordReal(line, " Angle = ", angle, true);
    line = AppendRecordReal(line, " Vel = ", vel, true);
    if (!profile.empty()) line += " Profile = " + profile + ";";
    if (!IsMissing(dlf)) line = AppendRecordReal(line, " DLF = ", dlf, true);
    if (!IsMissing(dlfx)) line = AppendRecordReal(line, " DLFX = ", dlfx, true);
    if (!IsMissing(dlfy)) line = AppendRecordReal(line, " DLFY = ", dlfy, true);
    if (!IsMissing(dlfz)) line = AppendRecordReal(line, " DLFZ = ", dlfz, true);
    return AppendComment(line, comment);
}

std::string FormatLoadCaseLine(const CLoadCase& loadCase, const std::string& comment)
{
    return FormatLoadCaseLine(loadCase.LoadCase, loadCase.Angle, loadCase.Vel, loadCase.Type, loadCase.Profile,
                              loadCase.DLF, loadCase.DLFX, loadCase.DLFY, loadCase.DLFZ, comment);
}

CWindProfile* FindWindProfileExact(const CModelArray<CWindProfile>& profiles, const std::string& name)
{
    for (const auto& profile : profiles) {
        if (profile && profile->WindProfile == name) return profile.get();
    }
    return nullptr;
}

std::unique_ptr<CLoadCase> ReadLoadCase(const std::string& line, const CModelArray<CWindProfile>& profiles)
{
    std::unique_ptr<CLoadCase> loadCase = ParseLoadCaseLine(line);
    if (!loadCase->Profile.empty()) loadCase->ApplyWindProfile(FindWindProfileExact(profiles, loadCase->Profile));
    loadCase->ApplyDefaultWindProfile();
    return loadCase;
}
