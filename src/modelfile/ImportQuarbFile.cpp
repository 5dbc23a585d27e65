#include "modelfile/ImportQuarbFile.h"

#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "model/ReferenceData.h"
#include "model/SectionDataV9.h"
#include "model/SectionV9.h"
#include "modelfile/LineKinds.h"
#include "modelfile/RecordFieldEditors.h"
#include "modelfile/RecordWriting.h"
#include "modelfile/SectionRecords.h"

namespace {

// A line begins with a word when its first characters equal the word, letter
// case ignored; a line shorter than the word never does.
bool BeginsWith(const std::string& line, const char* word) { return StartsWithNoCase(line, word); }

// The record part of a line: everything in front of its trailing comment,
// with the blanks before the comment removed. The result always ends with ";"
// (when it holds anything), so that another record part can follow it on one
// line without the two running into one item.
std::string RecordPart(const std::string& line)
{
    std::string record = line;
    if (!GetLineComment(line).empty()) record = line.substr(0, line.rfind('/'));
    record = TrimRight(record);
    if (!record.empty() && record.back() != ';') record += ';';
    return record;
}

// A trailing comment that cannot stay on its own line is kept as a comment
// line of its own.
void KeepCommentAsLine(const std::string& line, StringList& commentLines)
{
    const std::string comment = Trim(GetLineComment(line));
    if (!comment.empty()) commentLines.push_back("/ " + comment);
}

// Appends " Key = value;" when the value is not empty.
void AppendTextItem(std::string& line, const char* key, const std::string& value)
{
    if (!value.empty()) line += std::string(" ") + key + " = " + value + ";";
}

struct BoltRow {
    double diameter;
    const char* whenXThreadsIs1;
    const char* otherwise;
};

// Bolt lines of the four bolt diameters of the old format, with the old bolt
// strength in place of %s.
constexpr BoltRow kBoltRows[] = {
    {0.875, "Bolt = 7/8, 0.875, %s, Y, 2.250, 1.250, 1.375, N, Y;",
     "Bolt = 7/8, 0.875, %s, N, 2.250, 1.250, 1.375, N, Y;"},
    {0.75, "Bolt = 3/4, 0.750, %s, Y, 1.875, 1.125, 1.25, N, Y;",
     "Bolt = 3/4, 0.75, %s, N, 1.875, 1.125, 1.25, N, Y;"},
    {0.625, "Bolt = 5/8, 0.625, %s, Y, 1.500, 0.8125, 1.00, N, Y;",
     "Bolt = 5/8, 0.625, %s, N, 1.500, 0.8125, 1.00, N, Y;"},
    {0.5, "Bolt = 1/2, 0.500, %s, Y, 1.250, 0.750, 0.875, N, Y;",
     "Bolt = 1/2, 0.500, %s, N, 1.250, 0.750, 0.875, N, Y;"},
};

// Enters a section carrying only an identifier and a description; false when
// the table refuses it (identifier or description already present).
bool AddKeySection(CSectionDataV9& table, std::uint16_t id, const std::string& description)
{
    auto section = std::make_unique<CSectionV9>();
    section->SectionId = id;
    section->Description = description;
    return table.AddSection(section);
}

} // namespace

ImportSectionList DatabaseImportSections()
{
    ImportSectionList sections;
    if (const CSectionDataV9* database = GetSectionDatabase()) {
        for (const CSectionV9* section : database->GetSectionList())
            if (section) sections.push_back({section->SectionId, section->Description});
    }
    return sections;
}

void CImportQuarbFile_Configurations::AddLine(const std::string& line, const CSectionDataV9& sections)
{
    const int kind = ClassifyLine(line);
    if (kind == kSectionConfiguration) {
        // "Configuration " is 14 characters; the name follows it.
        Name = line.size() > 14 ? Trim(line.substr(14)) : std::string();
    } else {
        // A rebuilt line must keep the old line's trailing comment.
        std::string element = line;
        const std::string comment = GetLineComment(line);
        bool rebuilt = false;
        // Only JOINT lines lose their PS field and give the Recover Joint: a
        // JOINT LOAD line begins with the same word but is a load, not a joint.
        if (kind == kSectionJoint) {
            element = RemoveRecordField(element, "PS");
            rebuilt = true;
        } else if (kind == kSectionMemberGroup) {
            const std::uint16_t id = StringToUShort(GetRecordValue(element, "SEC"));
            const CSectionV9* section = id != 0 ? sections.FindById(id) : nullptr;
            element = ReplaceRecordField(element, "SEC", "Section", section ? section->Description : std::string());
            rebuilt = true;
        } else if (kind == kSectionMember) {
            element = RemoveRecordField(element, "TEMP");
            rebuilt = true;
        }
        if (rebuilt && GetLineComment(element).empty()) element = AppendComment(element, comment);
        ElementLines.push_back(element);
    }
    if (RecoverJointFlag == 0 && kind == kSectionJoint) {
        RecoverJoint = GetRecordValue(line, "JOINT");
        RecoverJointFlag = 1;
    }
}

CImportQuarbFile::~CImportQuarbFile() { ClearConfigurations(); }

void CImportQuarbFile::ClearConfigurations() { ConfigurationRecords.clear(); }

void CImportQuarbFile::ParseLines(const StringList& oldLines)
{
    ParseLines(oldLines, DatabaseImportSections());
}

void CImportQuarbFile::ParseLines(const StringList& oldLines, const ImportSectionList& referenceSections)
{
    ClearConfigurations();

    CSectionDataV9 sections;
    for (const ImportSection& reference : referenceSections)
        if (reference.id != 0) AddKeySection(sections, reference.id, reference.description);

    CImportQuarbFile_Configurations* current = nullptr;
    for (const std::string& line : oldLines) {
        const int kind = ClassifyLine(line);
        switch (kind) {
        case kSectionOption:
            ParseOptionLine(line);
            break;
        case kSectionComment:
            CommentLines.push_back(line);
            break;
        case kSectionLoadCase:
            CurrentWindLoadType = WindLoadType;
            ParseLoadCase(line);
            break;
        case kSectionMaterial:
            MaterialLines.push_back(line);
            break;
        case kSectionSection:
            AddSectionLine(line, sections);
            break;
        case kSectionConfiguration:
            ConfigurationRecords.push_back(std::make_unique<CImportQuarbFile_Configurations>());
            current = ConfigurationRecords.back().get();
            current->AddLine(line, sections);
            break;
        case kSectionJoint:
        case kSectionWireAttachment:
        case kSectionMember:
        case kSectionPlate:
        case kSectionMemberGroup:
        case kSectionWindPanel:
        case kSectionSupport:
        case kSectionJointLoad:
        case kSectionVStringLoad:
        case kSectionWireLoad:
            if (current) current->AddLine(line, sections);
            break;
        default:
            break;
        }
    }
}

void CImportQuarbFile::ParseOptionLine(const std::string& line)
{
    if (BeginsWith(line, "General Info")) {
        GeneralInfo = GetRecordValue(line, "GENERAL INFO");
        ID = GetRecordValue(line, "ID");
        SType = GetRecordValue(line, "STYPE");
        Bolt = GetRecordValue(line, "BOLT");
        Stress = GetRecordValue(line, "STRESS");
        Restraints = GetRecordValue(line, "RESTRAINTS");
        BoltFu = GetRecordValue(line, "BOLTFU");
        XThreads = GetRecordValue(line, "XTHREADS");
        GeneralInfoComment = GetLineComment(line);
    } else if (BeginsWith(line, "Wind")) {
        const std::string wind = ToUpper(GetRecordValue(line, "WIND"));
        if (wind == "PANEL - QVR")
            WindLoadType = "QVR";
        else if (wind == "PANEL - ASCE74")
            WindLoadType = "ASCE74 Exp C";
        // The Wind line lives on only in the Type of the load cases after it;
        // its comment is kept as a comment line. (An old WIND PROFILE line also
        // begins with "Wind" and is dropped whole.)
        if (!wind.empty()) KeepCommentAsLine(line, CommentLines);
    } else if (BeginsWith(line, "Dead Load Factors")) {
        DeadLoadFactorsLine = line;
    } else if (BeginsWith(line, "Worker Load")) {
        WorkerLoadLine = line;
    } else if (BeginsWith(line, "Limit")) {
        LimitLine = line;
        KeepCommentAsLine(line, CommentLines);
    } else if (BeginsWith(line, "CVA")) {
        CVALine = line;
        KeepCommentAsLine(line, CommentLines);
    }
}

void CImportQuarbFile::ParseLoadCase(const std::string& line)
{
    const std::string label = GetRecordValue(line, "LOAD CASE");
    const std::string angle = GetRecordValue(line, "ANGLE");
    const std::string vel = GetRecordValue(line, "VEL");
    const std::string kz = GetRecordValue(line, "KZ");
    const std::string comment = GetLineComment(line);

    std::string profile;
    if (!kz.empty()) {
        auto found = ProfileByKz.find(kz);
        if (found != ProfileByKz.end()) {
            profile = found->second;
        } else {
            ++ProfileCounter;
            profile = Format("Profile %zu", ProfileCounter);
            ProfileByKz.emplace(kz, profile);
            Profiles.emplace_back(kz, profile);
        }
    }

    // Written in the program's one record layout; the comment goes after " / ".
    std::string converted = "Load Case = " + label + ";";
    AppendTextItem(converted, "Angle", angle);
    AppendTextItem(converted, "Vel", vel);
    AppendTextItem(converted, "Type", CurrentWindLoadType);
    AppendTextItem(converted, "Profile", profile);
    converted = AppendComment(converted, comment);
    LoadCaseLines.push_back(converted);
}

void CImportQuarbFile::AddSectionLine(const std::string& line, CSectionDataV9& sections)
{
    CSectionV9 read;
    ParseSectionLine(line, read);
    AddKeySection(sections, read.SectionId, read.Description);
    SectionLines.push_back(line);
}

void CImportQuarbFile::WriteGeneral(StringList& newLines) const
{
    std::string general = "General Info = " + ID + ";";
    AppendTextItem(general, "SType", SType);
    AppendTextItem(general, "Stress", Stress);
    AppendTextItem(general, "Restraints", Restraints);
    newLines.push_back(AppendComment(general, GeneralInfoComment));

    if (!DeadLoadFactorsLine.empty()) newLines.push_back(DeadLoadFactorsLine);
    if (!WorkerLoadLine.empty()) newLines.push_back(WorkerLoadLine);

    const double diameter = ParseLeadingDouble(Bolt);
    for (const BoltRow& row : kBoltRows) {
        if (diameter == row.diameter) {
            newLines.push_back(FormatText(XThreads == "1" ? row.whenXThreadsIs1 : row.otherwise, BoltFu));
            break;
        }
    }

    // The old Limit and CVA lines become items of the new Analysis line; their
    // comments are already kept as comment lines, so that neither swallows the
    // items after it.
    std::string analysis = "Analysis = " + GeneralInfo + ";";
    if (!LimitLine.empty()) analysis += " " + RecordPart(LimitLine);
    if (!CVALine.empty()) analysis += " " + RecordPart(CVALine);
    newLines.push_back(analysis);
}

void CImportQuarbFile::WriteLines(StringList& newLines)
{
    newLines.clear();
    newLines.push_back(kModelFileHeader);
    WriteGeneral(newLines);

    for (const auto& [kz, name] : Profiles) newLines.push_back("Wind Profile = " + name + "; Kz = " + kz + ";");

    newLines.insert(newLines.end(), CommentLines.begin(), CommentLines.end());
    newLines.insert(newLines.end(), LoadCaseLines.begin(), LoadCaseLines.end());
    newLines.insert(newLines.end(), SectionLines.begin(), SectionLines.end());
    newLines.insert(newLines.end(), MaterialLines.begin(), MaterialLines.end());

    for (std::size_t i = 0; i < ConfigurationRecords.size(); ++i) {
        CImportQuarbFile_Configurations& record = *ConfigurationRecords[i];
        if (i > 0) record.RecoverBody = ConfigurationRecords[i - 1]->Name;
        if (!record.RecoverBody.empty())
            newLines.push_back("Body = " + record.Name + "; Recover Body = " + record.RecoverBody +
                               "; Recover Joint = " + record.RecoverJoint + ";");
        else
            newLines.push_back("Body = " + record.Name + ";");
        newLines.insert(newLines.end(), record.ElementLines.begin(), record.ElementLines.end());
    }

    for (const auto& record : ConfigurationRecords)
        newLines.push_back("COMPONENT CONFIGURATION = " + record->Name + "; BODY = " + record->Name + ";");
}
