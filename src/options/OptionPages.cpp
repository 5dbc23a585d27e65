/*
 * Turns the lines of an options section into editable page values and turns those values back into
 * one formatted line per page. Each page's Load ends by storing its own BuildLine result in
 * loaded_, and Changed compares a fresh BuildLine with that text, so Load has to come before Save.
 * Save does not call Validate, so the caller has to do that first; Validate stops at the first
 * field it refuses. The limit options travel as one comma-separated text on the Analysis page,
 * which a separate dialog object splits into seven fields and joins again.
 */
#include "options/OptionPages.h"

#include "model/NumberText.h"
#include "model/OptionLines.h"
#include "model/RecordTokenizer.h"
#include "modelfile/LineKinds.h"

#include <utility>

namespace {

// Joins list elements with "," and nothing after the last filled one.
std::string JoinFilled(const std::vector<std::string>& elements)
{
    // Stays -1 when every element is empty, so the second loop never runs and the result is "".
    // With {"0.1", "", "0.01", ""} it ends at 2 and the result is "0.1,,0.01": the inner gap keeps
    // its place, the trailing one is dropped.
    int last = -1;
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (!elements[i].empty()) last = static_cast<int>(i);
    std::string text;
    for (int i = 0; i <= last; ++i) {
        if (i > 0) text += ',';
        text += elements[static_cast<std::size_t>(i)];
    }
    return text;
}

// Adds one "key = value;" item, or nothing for an empty value, so blank fields leave no trace in
// the line. The value goes in unescaped: a character that ends an item would split it, which is
// why the pages check their texts in Validate.
void AppendItem(std::string& line, const std::string& key, const std::string& value)
{
    if (value.empty()) return;
    if (!line.empty()) line += ' ';
    line += key + " = " + value + ";";
}

// Takes the refusal from the binding's LastRefusal, so it has to be called with the field whose
// check has just failed.
FormRefusal Refused(int field, const CFieldBinding& binding) { return {field, binding.LastRefusal}; }

// What the model keeps of a General Info line (the fields ReadGeneralInfoLine sets).
struct GeneralReading {
    // ReadGeneralInfoLine can accept this file-local type only as a template argument, so it finds
    // the members by name and renaming one breaks the build. The initial values are what the page
    // shows for items that no line sets: type 1, QVR1, translational restraint only.
    std::string GeneralInfo;
    int SType = 1;
    StressMethodCode Stress = StressMethodCode::QVR1;
    int TranslationalRestraints = 1;
    int RotationalRestraints = 0;
    int AutoRestraints = 0;
};

// What the model keeps of an Analysis line (the fields ReadAnalysisLine sets).
struct AnalysisReading {
    AnalysisType Analysis = AnalysisType::Truss;
    int Limit = 0;
    // 0 stands for no configuration; Load looks up a list item only from 1 upwards.
    std::uint16_t Config = 0;
    std::string LC;
    int CVA = 0;
    std::uint16_t Runs = 0;
    std::uint16_t CVASeed = 0;
    std::uint16_t LimitSeed = 0;
    // Load does not use these numbers. It collects the limit options as typed text, so that "0.10"
    // is not rewritten as "0.1".
    struct {
        double StartingLoadMultiplier = 0;
        double LoadMultiplierIncrement = 0;
        double IncrementSizeAtStop = 0;
        int MaxTrialStiffnesses = 0;
        int MaxTrialSolutions = 0;
        double MemberConvergence = 0;
        double StopAtLoadMultiplier = 0;
    } Options;
};

const std::set<std::string>& GeneralKeys()
{
    // Keywords of the items this page's BuildLine writes, in upper case: "SType" there is "STYPE"
    // here. An item added to BuildLine needs its keyword here as well.
    static const std::set<std::string> keys = {"GENERAL INFO", "STYPE", "STRESS", "RESTRAINTS"};
    return keys;
}

const std::set<std::string>& AnalysisKeys()
{
    static const std::set<std::string> keys = {"ANALYSIS", "LIMIT", "CONFIG", "LC", "OPTIONS",
                                               "CVA", "RUNS", "CVA SEED", "LIMIT SEED"};
    return keys;
}

const std::set<std::string>& DeadLoadKeys()
{
    static const std::set<std::string> keys = {"DEAD LOAD FACTORS", "WORKER LOAD", "WORKER SF"};
    return keys;
}

} // namespace

// ---------------------------------------------------------------- General

const std::array<const char*, CGeneralOptionsPresenter::kTypeCount>& CGeneralOptionsPresenter::TypeItems()
{
    // The position in this list is the value of towerType, and BuildLine uses the same position in
    // its table of file words. Both tables have to keep the same order.
    static const std::array<const char*, kTypeCount> items = {"Light Susp Tower", "Standard Susp Tower",
                                                              "Dead End or Heavy Susp Tower", "River Crossing Tower",
                                                              "General Structure"};
    return items;
}

const std::array<const char*, CGeneralOptionsPresenter::kStressCount>& CGeneralOptionsPresenter::StressItems()
{
    static const std::array<const char*, kStressCount> items = {"QVR", "ASCE 10"};
    return items;
}

CGeneralOptionsPresenter::CGeneralOptionsPresenter()
{
    towerId.Key = "General Info";
    towerId.HintText = "Tower ID=Enter the identification label for this tower (30 chars max).";
}

void CGeneralOptionsPresenter::Load(const StringList& section)
{
    // A fresh reading for each call, so values from an earlier Load do not carry over. The loop
    // lets later lines overwrite what earlier ones set.
    GeneralReading reading;
    for (int position : OptionGroupPositions(section, OptionGroup::GeneralInfo))
        ReadGeneralInfoLine(reading, section[static_cast<std::size_t>(position)]);
    towerId.Text = reading.GeneralInfo;
    towerType = reading.SType;
    // Any method other than ASCE10 shows as QVR.
    stressCheck = reading.Stress == StressMethodCode::ASCE10 ? 1 : 0;
    translational = reading.TranslationalRestraints != 0;
    rotational = reading.RotationalRestraints != 0;
    automatic = reading.AutoRestraints != 0;
    // Has to come last, since BuildLine reads the fields set above. It keeps the page's own
    // formatting rather than the section's text, so a line that merely differs in spacing does not
    // count as changed.
    loaded_ = BuildLine();
}

FormRefusal CGeneralOptionsPresenter::Validate()
{
    // The reserved character check runs only once the length has passed, so the refusal reported
    // belongs to the first check that failed.
    if (!towerId.ValidateMaxLength(30) || !CheckReservedCharacters(towerId, "Tower ID", false))
        return Refused(0, towerId);
    return {};
}

std::string CGeneralOptionsPresenter::BuildLine() const
{
    static const char* const kTypes[kTypeCount] = {"Light", "Standard", "Dead End", "Crossing", "General"};
    std::string line = "General Info = " + Trim(towerId.Text) + ";";
    // A type outside 0 to 4 is written as "Standard", which keeps the table access in range. Load
    // copies SType without a range check, so this is where the limit is applied.
    line += Format(" SType = %s;", kTypes[towerType >= 0 && towerType < kTypeCount ? towerType : 1]);
    line += stressCheck == 0 ? " Stress = QVR1;" : " Stress = ASCE10;";
    // Auto is tested first and hides the other two flags, which keep their values while it is set.
    // For example, ID "T1", type 2, stress 1 and both boxes without Auto give "General Info = T1;
    // SType = Dead End; Stress = ASCE10; Restraints = Both;".
    if (automatic) line += " Restraints = Auto;";
    else if (translational && rotational) line += " Restraints = Both;";
    else if (translational) line += " Restraints = Trans;";
    else if (rotational) line += " Restraints = Rot;";
    else line += " Restraints = None;";
    return line;
}

OptionGroupOutput CGeneralOptionsPresenter::Save(const StringList& section) const
{
    return SingleLineOutput(OptionGroup::GeneralInfo, section, Changed(), BuildLine(), GeneralKeys(), loaded_);
}

// ---------------------------------------------------------------- Limit options

const std::array<const char*, CLimitOptionsPresenter::kCount>& CLimitOptionsPresenter::Labels()
{
    static const std::array<const char*, kCount> labels = {
        "Starting Load Multiplier",           "Load Multiplier Increment",         "Increment Size at Stop",
        "Maximum Number of Trial Stiffnesses", "Maximum Number of Trial Solutions", "Member Convergence",
        "Stop at Load Multiplier"};
    return labels;
}

const std::array<const char*, CLimitOptionsPresenter::kCount>& CLimitOptionsPresenter::Defaults()
{
    // In field order. The blank seventh value is dropped by Text, so the defaults become
    // "0.10,0.10,0.01,10,500,0.01".
    static const std::array<const char*, kCount> defaults = {"0.10", "0.10", "0.01", "10", "500", "0.01", ""};
    return defaults;
}

CLimitOptionsPresenter::CLimitOptionsPresenter()
{
    for (int i = 0; i < kCount; ++i) {
        fields[static_cast<std::size_t>(i)].Key = "Options";
        // Element places count from 1 while the array counts from 0; Validate passes the same i +
        // 1 to CheckOptionItem.
        fields[static_cast<std::size_t>(i)].ElementIndex = i + 1;
    }
}

void CLimitOptionsPresenter::Load(const std::string& optionsText)
{
    // The bare value is wrapped as a full item because each field finds its text by Key and
    // ElementIndex. From "0.1,0.1,,10" the third field becomes blank and the fourth gets "10".
    const std::string line = "Options = " + optionsText + ";";
    for (CEditFieldModel& field : fields) field.SetTextFromLine(line);
}

void CLimitOptionsPresenter::SetDefaults()
{
    for (int i = 0; i < kCount; ++i) fields[static_cast<std::size_t>(i)].Text = Defaults()[static_cast<std::size_t>(i)];
}

FormRefusal CLimitOptionsPresenter::Validate()
{
    for (int i = 0; i < kCount; ++i) {
        CEditFieldModel& field = fields[static_cast<std::size_t>(i)];
        bool passes = true;
        // The starting multiplier may be 0, and so may the stop multiplier,
        // where 0 means none, as the model file reads it.
        if (i == 0 || i == 6) {
            passes = field.ValidateNumber(true, false, true, true);
        } else if (i == 3 || i == 4) {
            // The blank test comes first, so an empty field passes without reaching the range
            // check. The upper limits are 100 trial stiffnesses and 10000 trial solutions.
            passes = field.IsEmpty() || (field.ValidateNonNegativeInteger(true, false, true) &&
                                         field.ValidateIntegerRange(0, i == 3 ? 100 : 10000));
        } else {
            passes = field.ValidateNumber(true, false, false, true);
        }
        if (!passes || !CheckOptionItem(field, kOptionAnalysis, "Options", i + 1)) return Refused(i, field);
    }
    return {};
}

std::string CLimitOptionsPresenter::Text() const
{
    std::vector<std::string> elements;
    // Trimming turns a field of blanks into an empty element, which JoinFilled then treats as
    // unfilled.
    for (const CEditFieldModel& field : fields) elements.push_back(Trim(field.Text));
    return JoinFilled(elements);
}

// ---------------------------------------------------------------- Analysis

CAnalysisOptionsPresenter::CAnalysisOptionsPresenter(StringList configurationLabels, StringList loadCases)
{
    // The blank first item makes the list position equal the configuration number: the first label
    // becomes "1: ..." at position 1. Load indexes the list directly with the number it read and
    // depends on this.
    configurationItems.push_back("");
    for (std::size_t i = 0; i < configurationLabels.size(); ++i)
        configurationItems.push_back(Format("%d: %s", static_cast<int>(i + 1), configurationLabels[i].c_str()));
    loadCaseItems.push_back("");
    loadCaseItems.insert(loadCaseItems.end(), loadCases.begin(), loadCases.end());
    runs.Key = "Runs";
    cvaSeed.Key = "CVA Seed";
    limitSeed.Key = "Limit Seed";
    runs.HintText = "CVA Runs=Enter the total number of Limit analyses to complete";
    cvaSeed.HintText = "CVA Seed=Enter the seed to use to base the CVA analysis on. This option is normally left "
                       "blank and used only when it is desired to repeat a previous run exactly.";
    limitSeed.HintText = "CVA Limit Seed=Enter the seed to use to base the Limit analysis on. This option is "
                         "normally left blank and used only when it is desired to repeat a previous run exactly.";
}

void CAnalysisOptionsPresenter::Load(const StringList& section)
{
    // Each line is read twice: into this reading for the flags and the configuration number, and
    // as text for the values the user edits.
    AnalysisReading reading;
    std::string configText;
    std::array<std::string, CLimitOptionsPresenter::kCount> options;
    for (int position : OptionGroupPositions(section, OptionGroup::Analysis)) {
        const std::string& line = section[static_cast<std::size_t>(position)];
        ReadAnalysisLine(reading, line);
        // The texts as typed, by the same rules: later items win, an empty
        // limit option keeps the one before it.
        ForEachRecordItem(line, [&](const std::string& keyword, const std::string& value) {
            if (keyword == "CONFIG") configText = value;
            else if (keyword == "LC") loadCase = value;
            else if (keyword == "RUNS") runs.Text = value;
            else if (keyword == "CVA SEED") cvaSeed.Text = value;
            else if (keyword == "LIMIT SEED") limitSeed.Text = value;
            else if (keyword == "OPTIONS") {
                StringList elements;
                SplitList(value, elements);
                // Places beyond the seventh are ignored. With "0.1,0.2" on one line and ",0.5" on
                // a later one, the merged options are "0.1,0.5".
                for (std::size_t i = 0; i < elements.size() && i < options.size(); ++i)
                    if (!elements[i].empty()) options[i] = elements[i];
            }
        });
    }
    frame = reading.Analysis == AnalysisType::Frame;
    limit = reading.Limit != 0;
    cva = reading.CVA != 0;
    limitOptions = JoinFilled({options.begin(), options.end()});
    // A configuration the model has shows as its item; one it lacks stays as
    // it was written, so that OK does not lose it.
    configuration = configText;
    // With three configurations the list has four items, so numbers 1 to 3 show as their item and
    // 4 keeps its written text. The bounds test also protects the list access.
    if (reading.Config >= 1 && reading.Config < configurationItems.size())
        configuration = configurationItems[reading.Config];
    loaded_ = BuildLine();
}

FormRefusal CAnalysisOptionsPresenter::Validate()
{
    // In the order of the Field enumeration, so the loop index can serve as the field number in
    // the refusal.
    CEditFieldModel* counts[] = {&runs, &cvaSeed, &limitSeed};
    for (int i = 0; i < 3; ++i)
        if (!ValidateOptionalCount(*counts[i]) || !CheckOptionItem(*counts[i], kOptionAnalysis, counts[i]->Key, 0))
            return Refused(i, *counts[i]);
    // The load case is a plain string, so a temporary field carries it through the shared check
    // and holds the refusal.
    CEditFieldModel loadCaseField;
    loadCaseField.Text = loadCase;
    if (!CheckReservedCharacters(loadCaseField, "Load Case", false)) return Refused(kLoadCase, loadCaseField);
    return {};
}

std::string CAnalysisOptionsPresenter::BuildLine() const
{
    std::string line = frame ? "Analysis = Frame;" : "Analysis = Truss;";
    if (limit) line += " Limit = T;";
    // Only the leading number of the combo text counts: an item "2: Heavy" is written as "Config =
    // 2;". A result of zero or less writes no item.
    const int config = ParseLeadingInt(Trim(configuration));
    if (config > 0) line += Format(" Config = %d;", config);
    AppendItem(line, "LC", Trim(loadCase));
    AppendItem(line, "Options", Trim(limitOptions));
    if (cva) line += "CVA = T;";
    AppendItem(line, "Runs", Trim(runs.Text));
    AppendItem(line, "CVA Seed", Trim(cvaSeed.Text));
    AppendItem(line, "Limit Seed", Trim(limitSeed.Text));
    return line;
}

OptionGroupOutput CAnalysisOptionsPresenter::Save(const StringList& section) const
{
    return SingleLineOutput(OptionGroup::Analysis, section, Changed(), BuildLine(), AnalysisKeys(), loaded_);
}

// The dialog works on its own copy. The page's text changes only when TakeLimitOptions is called,
// so dropping the dialog leaves the page as it was.
CLimitOptionsPresenter CAnalysisOptionsPresenter::LimitOptionsDialog() const
{
    CLimitOptionsPresenter dialog;
    dialog.Load(limitOptions);
    return dialog;
}

// ---------------------------------------------------------------- Dead Load Factors

const std::array<const char*, CDeadLoadOptionsPresenter::kCount>& CDeadLoadOptionsPresenter::Labels()
{
    static const std::array<const char*, kCount> labels = {"Primary Members", "Secondary Members", "Leg Members",
                                                           "Worker Load", "Worker Load Safety Factor"};
    return labels;
}

CDeadLoadOptionsPresenter::CDeadLoadOptionsPresenter()
{
    static const char* const kHints[kCount] = {
        "Primary members=Enter the dead load factor to use for primary members",
        "Secondary members=Enter the dead load factor to use for secondary members",
        "Leg members=Enter the dead load factor to use for legs",
        "Worker load=Enter the worker load in pounds (default = 250)",
        "Worker load safety factor=Enter the worker load safety factor (default = 1.5)"};
    for (int i = 0; i < kCount; ++i) fields[static_cast<std::size_t>(i)].HintText = kHints[i];
    // The first three fields are places 1 to 3 of a single item; the last two each have an item of
    // their own and are given no place.
    for (int i = 0; i < 3; ++i) {
        fields[static_cast<std::size_t>(i)].Key = "Dead Load Factors";
        fields[static_cast<std::size_t>(i)].ElementIndex = i + 1;
    }
    fields[3].Key = "Worker Load";
    fields[4].Key = "Worker SF";
}

void CDeadLoadOptionsPresenter::Load(const StringList& section)
{
    // Cleared first, so a field that no line mentions ends up blank rather than keeping an earlier
    // text.
    for (CEditFieldModel& field : fields) field.Text.clear();
    // As the model reads them: every line in order, later items winning; a
    // factor list sets each of its places, an empty place back to the default.
    for (int position : OptionGroupPositions(section, OptionGroup::DeadLoads)) {
        ForEachRecordItem(section[static_cast<std::size_t>(position)],
                          [this](const std::string& keyword, const std::string& value) {
                              if (keyword == "DEAD LOAD FACTORS") {
                                  StringList elements;
                                  SplitList(value, elements);
                                  // Unlike the limit options, an empty place overwrites:
                                  // "1.1,1.2,1.3" followed by "1.0,,1.4" leaves 1.0, blank and
                                  // 1.4. A shorter list such as "1.0" leaves the second and third
                                  // fields alone.
                                  for (std::size_t i = 0; i < elements.size() && i < 3; ++i) fields[i].Text = elements[i];
                              } else if (keyword == "WORKER LOAD") {
                                  fields[3].Text = value;
                              } else if (keyword == "WORKER SF") {
                                  fields[4].Text = value;
                              }
                          });
    }
    loaded_ = BuildLine();
}

FormRefusal CDeadLoadOptionsPresenter::Validate()
{
    for (int i = 0; i < kCount; ++i) {
        CEditFieldModel& field = fields[static_cast<std::size_t>(i)];
        // CheckOptionItem runs only after the factor itself has passed, and the refusal carries
        // the index into fields.
        if (!ValidateOptionalFactor(field) || !CheckOptionItem(field, kOptionLoadFactors, field.Key, field.ElementIndex))
            return Refused(i, field);
    }
    return {};
}

std::string CDeadLoadOptionsPresenter::BuildLine() const
{
    std::string line;
    // A blank primary factor still holds its place: with only the secondary set to 1.2 the item is
    // "Dead Load Factors = ,1.2;". With all three blank the joined text is "" and no item is
    // written.
    AppendItem(line, "Dead Load Factors", JoinFilled({Trim(fields[0].Text), Trim(fields[1].Text), Trim(fields[2].Text)}));
    AppendItem(line, "Worker Load", Trim(fields[3].Text));
    AppendItem(line, "Worker SF", Trim(fields[4].Text));
    return line;
}

OptionGroupOutput CDeadLoadOptionsPresenter::Save(const StringList& section) const
{
    // Clearing all the fields makes the built line empty, which still counts as a change if Load
    // had found a value.
    return SingleLineOutput(OptionGroup::DeadLoads, section, Changed(), BuildLine(), DeadLoadKeys(), loaded_);
}
