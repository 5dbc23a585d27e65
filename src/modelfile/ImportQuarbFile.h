#pragma once
// CImportQuarbFile: one conversion of a version-8 model file (".qrb") into the
// lines of a version-9 model file.
//
// The record takes the old lines once (ParseLines), keeping what it understands
// of them: the general information, a few whole option lines, the wind load
// type, comment lines, load cases with their wind profiles, SECTION and MAT
// lines, and the old configurations with their element lines, each of which
// becomes a body of the new file. WriteLines then produces the new file's lines
// in the order the model file store would write them. Everything else of the
// old file is dropped without a message; the conversion reports no errors.
//
// Old member groups name their section by number; the new file names it by
// description. The numbers are resolved against a small table built from the
// reference sections (the application's section database in production) and
// the old file's own SECTION lines that come before the member group.
//
// The record owns its configuration records and all its texts. One record
// serves one conversion on one thread; nothing is shared.

#include "model/Common.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CSectionDataV9;

// The identifier and description of one reference section: all the conversion
// needs to turn an old section number into a section description.
struct ImportSection {
    std::uint16_t id = 0;
    std::string description;
};
using ImportSectionList = std::vector<ImportSection>;

// The sections of the application's section database, in the database's order
// (empty when the database is not loaded).
ImportSectionList DatabaseImportSections();

// One configuration of the old file, which becomes one body of the new file.
class CImportQuarbFile_Configurations {
public:
    // Takes the CONFIGURATION line (its name) or one element line of the
    // configuration. `sections` resolves a member group's old section number.
    void AddLine(const std::string& line, const CSectionDataV9& sections);

    std::string Name;
    std::string RecoverBody;
    std::string RecoverJoint;
    int RecoverJointFlag = 0;
    StringList ElementLines;
};

class CImportQuarbFile {
public:
    CImportQuarbFile() = default;
    ~CImportQuarbFile();
    CImportQuarbFile(const CImportQuarbFile&) = delete;
    CImportQuarbFile& operator=(const CImportQuarbFile&) = delete;

    // Takes everything it understands from the old lines, in their order,
    // resolving old section numbers against the application's section database.
    void ParseLines(const StringList& oldLines);
    // The same with the reference sections given by the caller.
    void ParseLines(const StringList& oldLines, const ImportSectionList& referenceSections);
    // Empties `newLines` and fills it with the new file's lines (no line ends).
    // Sets the Recover Body of the configuration records as it goes.
    void WriteLines(StringList& newLines);

    void ClearConfigurations();

    const std::vector<std::unique_ptr<CImportQuarbFile_Configurations>>& Configurations() const
    {
        return ConfigurationRecords;
    }

private:
    void ParseOptionLine(const std::string& line);
    void ParseLoadCase(const std::string& line);
    void AddSectionLine(const std::string& line, CSectionDataV9& sections);
    void WriteGeneral(StringList& newLines) const;

    std::vector<std::unique_ptr<CImportQuarbFile_Configurations>> ConfigurationRecords;

    // Fields of the old General Info line.
    std::string GeneralInfo;
    std::string ID;
    std::string SType;
    std::string Bolt;
    std::string Stress;
    std::string Restraints;
    std::string BoltFu;
    std::string XThreads;
    std::string GeneralInfoComment;

    // Whole old option lines kept for the new file.
    std::string DeadLoadFactorsLine;
    std::string WorkerLoadLine;
    std::string LimitLine;
    std::string CVALine;

    std::string WindLoadType = "NONE";
    std::string CurrentWindLoadType;
    StringList CommentLines;

    // Wind profiles made from the load cases' Kz texts, in the order they were
    // made; the map finds a profile by its exact Kz text.
    std::size_t ProfileCounter = 0;
    std::vector<std::pair<std::string, std::string>> Profiles;  // Kz text, profile name
    std::map<std::string, std::string> ProfileByKz;

    StringList LoadCaseLines;
    StringList SectionLines;
    StringList MaterialLines;
};
