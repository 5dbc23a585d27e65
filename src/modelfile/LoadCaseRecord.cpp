/*
 * Converts between LOAD CASE lines and CLoadCase records through two static row tables, one for
 * reading and one for writing, that name the same nine items and share one list of wind type
 * words. Both forms of FormatLoadCaseLine end in the same writer table, so equal values give equal
 * text. ReadLoadCase is the fuller way in: it parses the line, looks the named profile up among
 * those passed in, and only then lets the default profile apply.
 */
#include "modelfile/LoadCaseRecord.h"

#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "modelfile/RecordItemReading.h"
#include "modelfile/RecordNumbers.h"
#include "modelfile/RecordWriting.h"

namespace {

// The position of a word is its wind type code, so "NESC 250B" is code 2. Reordering the words
// changes the meaning of stored codes, and a new word also needs the upper bound in
// GetWindTypeWord raised.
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
    // 7 is the last index of the eight-word table: code 7 gives "ASCE74 Exp D", while 8 and -1
    // give an empty string instead of reading outside it.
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
    // A line with DLF 1.5 and DLFY 1.2 leaves here with DLF 0.0; one with DLF 1.5 alone keeps 1.5.
    return loadCase;
}

// The label trimmed; angle and velocity always written; a wind type with no word and missing
// dead load factors left out; a profile name left out only when it holds nothing.
const RecordItemWriter<CLoadCase>& LoadCaseItemWriter()
{
    static const RecordItemWriter<CLoadCase> writer({
        {"Load Case", 0, ItemWrite::Trimmed, WriteFrom<&CLoadCase::LoadCase>()},
        {"Type", 0, ItemWrite::Code, WriteFrom<&CLoadCase::Type>(), ItemLeftOut::Never,
         std::vector<const char*>(std::begin(kWindTypeWords), std::end(kWindTypeWords))},
        {"Angle", 0, ItemWrite::Real, WriteFrom<&CLoadCase::Angle>()},
        {"Vel", 0, ItemWrite::Real, WriteFrom<&CLoadCase::Vel>()},
        {"Profile", 0, ItemWrite::Text, WriteFrom<&CLoadCase::Profile>(), ItemLeftOut::Nothing},
        {"DLF", 0, ItemWrite::Real, WriteFrom<&CLoadCase::DLF>(), ItemLeftOut::Missing},
        {"DLFX", 0, ItemWrite::Real, WriteFrom<&CLoadCase::DLFX>(), ItemLeftOut::Missing},
        {"DLFY", 0, ItemWrite::Real, WriteFrom<&CLoadCase::DLFY>(), ItemLeftOut::Missing},
        {"DLFZ", 0, ItemWrite::Real, WriteFrom<&CLoadCase::DLFZ>(), ItemLeftOut::Missing},
    });
    return writer;
}

// The wind type stands after two doubles and converts silently to and from them, so swapped
// arguments still compile.
std::string FormatLoadCaseLine(const std::string& label, double angle, double vel, int windType,
                               const std::string& profile, double dlf, double dlfx, double dlfy, double dlfz,
                               const std::string& comment)
{
    // All nine fields that the writer rows use are set below, so no initial value of CLoadCase
    // reaches the line.
    CLoadCase loadCase;
    loadCase.LoadCase = label;
    loadCase.Angle = angle;
    loadCase.Vel = vel;
    loadCase.Type = windType;
    loadCase.Profile = profile;
    loadCase.DLF = dlf;
    loadCase.DLFX = dlfx;
    loadCase.DLFY = dlfy;
    loadCase.DLFZ = dlfz;
    return LoadCaseItemWriter().Write(loadCase, comment);
}

std::string FormatLoadCaseLine(const CLoadCase& loadCase, const std::string& comment)
{
    return LoadCaseItemWriter().Write(loadCase, comment);
}

// Letter case and spaces count in the comparison, null entries are skipped, and the array keeps
// ownership of the profile returned.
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
    // A name that matches no profile hands a null pointer to ApplyWindProfile.
    if (!loadCase->Profile.empty()) loadCase->ApplyWindProfile(FindWindProfileExact(profiles, loadCase->Profile));
    // Comes after the named profile, so the built-in one is only a fallback.
    loadCase->ApplyDefaultWindProfile();
    return loadCase;
}
