/*
 * Turns the lines of the embedded text into four lists of typed records and answers lookups by
 * label. Load first filters the text into ConfigurationLines and then reads the sections from it,
 * so the filtering has to be finished before a section is read. ReadSection fetches the rows of
 * one section and passes them to a reader function, which cuts its fields by column through
 * ConfigurationText and the two functions built on it. GetDRQConfiguration runs all this on its
 * first call and then returns the same object.
 */
#include "wireload/DRQConfiguration.h"

#include "model/NumberText.h"
#include "model/Services.h"
#include "model/TextFiles.h"

#include <cstring>

namespace {

// compare cuts the compared part at the end of the text, so a text shorter than the prefix is
// simply unequal; position 0 is valid even in an empty text, so nothing is thrown.
bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// A field needs the line to reach its last column: a row of 62 characters fills the four texts,
// but the mark in column 70 is read as 0.
WireDataStruct ReadWireData(const std::string& line)
{
    WireDataStruct r;
    r.Type = ConfigurationText(line, 1, 14);
    r.Wire = ConfigurationText(line, 15, 39);
    r.Diameter = ConfigurationText(line, 40, 49);
    r.UnitWeight = ConfigurationText(line, 50, 59);
    r.Common = ConfigurationMark(line, 70);
    return r;
}

// The two case names come last, so they are the first to be lost on a short row: at 187 characters
// TensionCase (161-175) is read, while VSpanCase (176-190) comes out empty even if its text starts
// in column 176.
WireLoadDefinitionStruct ReadWireLoadDefinition(const std::string& line)
{
    WireLoadDefinitionStruct r;
    r.Label = ConfigurationText(line, 1, 25);
    r.ConstantLoadX = ConfigurationNumber(line, 26, 30);
    r.ConstantLoadY = ConfigurationNumber(line, 31, 35);
    r.ConstantLoadZ = ConfigurationNumber(line, 36, 40);
    r.WindPressure = ConfigurationNumber(line, 41, 50);
    r.IceThickness = ConfigurationNumber(line, 51, 60);
    r.IceDensity = ConfigurationNumber(line, 61, 70);
    r.SpanFactor = ConfigurationNumber(line, 71, 80);
    r.ImpactFactor = ConfigurationNumber(line, 81, 90);
    r.OverloadFactorV = ConfigurationNumber(line, 91, 100);
    r.OverloadFactorT = ConfigurationNumber(line, 101, 110);
    r.OverloadFactorL = ConfigurationNumber(line, 111, 120);
    r.ConstructionSlope = ConfigurationNumber(line, 121, 130);
    r.CrossingLineWeight = ConfigurationNumber(line, 131, 140);
    r.CrossingWind = ConfigurationNumber(line, 141, 150);
    r.CrossingTension = ConfigurationNumber(line, 151, 160);
    r.TensionCase = ConfigurationText(line, 161, 175);
    r.VSpanCase = ConfigurationText(line, 176, 190);
    return r;
}

AnalysisLoadCaseDefinitionStruct ReadAnalysisLoadCaseDefinition(const std::string& line)
{
    // The label (1-7) and velocity (6-15) columns overlap: a seven-character
    // label lends its last two characters to the velocity.
    AnalysisLoadCaseDefinitionStruct r;
    r.Label = ConfigurationText(line, 1, 7);
    r.Velocity = ConfigurationNumber(line, 6, 15);
    r.WindDirection = ConfigurationNumber(line, 16, 25);
    return r;
}

// The marks are single columns and the texts column ranges; characters in the columns between them
// are not looked at.
LoadCaseDefinitionStruct ReadLoadCaseDefinition(const std::string& line)
{
    LoadCaseDefinitionStruct r;
    r.LatticeSteel = ConfigurationMark(line, 5);
    r.WoodPole = ConfigurationMark(line, 10);
    r.SteelPole = ConfigurationMark(line, 15);
    r.SingleCircuit = ConfigurationMark(line, 25);
    r.DoubleCircuit = ConfigurationMark(line, 35);
    r.FullDeadEnd = ConfigurationMark(line, 45);
    r.StrainDeadEnd = ConfigurationMark(line, 50);
    r.LightSuspension = ConfigurationMark(line, 60);
    r.MediumSuspension = ConfigurationMark(line, 70);
    r.HeavySuspension = ConfigurationMark(line, 80);
    r.IceZoneHalf = ConfigurationMark(line, 90);
    r.IceZoneThreeQuarter = ConfigurationMark(line, 95);
    r.IceZoneOne = ConfigurationMark(line, 100);
    r.WindSpeed85 = ConfigurationMark(line, 105);
    r.WindSpeed90 = ConfigurationMark(line, 110);
    r.WindSpeed95 = ConfigurationMark(line, 115);
    r.WindSpeed100 = ConfigurationMark(line, 120);
    r.LoadCase = ConfigurationText(line, 123, 130);
    r.Attachment = ConfigurationText(line, 136, 140);
    r.BOLWireLoad = ConfigurationText(line, 141, 165);
    r.AOLWireLoad = ConfigurationText(line, 166, 190);
    r.RequiredAttachment = ConfigurationText(line, 191, 200);
    return r;
}

// The records are replaced, not added to, so loading again leaves no old ones behind. An absent
// section gives no rows and therefore an empty list.
template <class Record, class Reader>
void ReadSection(const CDRQConfiguration& configuration, const char* name, std::vector<Record>& records, Reader read)
{
    StringList rows;
    configuration.GetConfigurationSection(name, rows);
    records.clear();
    records.reserve(rows.size());
    for (const std::string& row : rows) records.push_back(read(row));
}

} // namespace

std::string ConfigurationText(const std::string& line, int first, int last)
{
    // Must come before the subtractions and casts below, which rely on 1 <= first <= last <= size.
    // Columns 1 to 14 become offset 0 and length 14; a line of 13 characters is refused here.
    if (first < 1 || last < first || line.size() < static_cast<std::size_t>(last)) return std::string();
    return Trim(std::string_view(line).substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1)));
}

double ConfigurationNumber(const std::string& line, int first, int last)
{
    return ParseLeadingDouble(ConfigurationText(line, first, last));
}

// A lower-case x counts as well; a blank, another character or a line that ends before the column
// gives 0.
int ConfigurationMark(const std::string& line, int column)
{
    const std::string mark = ConfigurationText(line, column, column);
    return mark == "X" || mark == "x" ? 1 : 0;
}

void CDRQConfiguration::Load(const StringList& resourceLines)
{
    ConfigurationLines.clear();
    bool inSection = false;
    for (const std::string& raw : resourceLines) {
        if (!inSection) {
            // Outside a section trailing blanks have no meaning, so the begin marker is kept
            // without them. Other text out here is dropped.
            const std::string line = TrimRight(raw);
            if (line.empty() || line[0] == '/') continue;
            if (StartsWith(line, "BEGIN SECTION")) {
                ConfigurationLines.push_back(line);
                inSection = true;
            }
            continue;
        }
        // Rows are kept untrimmed: trailing blanks may be what makes the line reach the last
        // column of its final field. A line of blanks is not empty and so counts as a row.
        if (raw.empty() || raw[0] == '/') continue;
        ConfigurationLines.push_back(raw);
        // "END SECTION" is 11 characters long, so the marker closes the section when something
        // follows it. The name is not compared here; GetConfigurationSection does that.
        if (raw.size() > 11 && StartsWith(raw, "END SECTION")) inSection = false;
    }
    // These calls read ConfigurationLines and need the loop above to be complete; among themselves
    // their order is free.
    ReadSection(*this, "Wire Data", WireData, ReadWireData);
    ReadSection(*this, "Wire Load Definition", WireLoadDefinitions, ReadWireLoadDefinition);
    ReadSection(*this, "Analysis Load Case Definition", AnalysisLoadCaseDefinitions, ReadAnalysisLoadCaseDefinition);
    ReadSection(*this, "Load Case Definition", LoadCaseDefinitions, ReadLoadCaseDefinition);
}

// The search stops at the first section of that name, so a second one with the same name is not
// read. When no line equals the end marker, the rows run on to the end of the kept lines.
void CDRQConfiguration::GetConfigurationSection(const std::string& name, StringList& rows) const
{
    rows.clear();
    const std::string begin = "BEGIN SECTION - " + name;
    const std::string end = "END SECTION - " + name;
    auto it = ConfigurationLines.begin();
    while (it != ConfigurationLines.end() && TrimRight(*it) != begin) ++it;
    if (it == ConfigurationLines.end()) return;
    // The first ++it steps over the begin marker, which is not a row.
    for (++it; it != ConfigurationLines.end() && *it != end; ++it) rows.push_back(*it);
}

// The pointer leads into the vector, so it is valid until the next Load or other change of the
// list. Labels were trimmed when read; a label passed with blanks around it finds nothing.
const WireLoadDefinitionStruct* CDRQConfiguration::FindWireLoadDefinition(const std::string& label) const
{
    for (const WireLoadDefinitionStruct& r : WireLoadDefinitions)
        if (r.Label == label) return &r;
    return nullptr;
}

// Works as FindWireLoadDefinition does, with the same limit on how long the pointer is valid.
const AnalysisLoadCaseDefinitionStruct* CDRQConfiguration::FindAnalysisLoadCaseDefinition(const std::string& label) const
{
    for (const AnalysisLoadCaseDefinitionStruct& r : AnalysisLoadCaseDefinitions)
        if (r.Label == label) return &r;
    return nullptr;
}

bool ReadConfigurationResource(StringList& lines)
{
    return LoadResourceLines(kDrqConfigurationResource, lines);
}

const CDRQConfiguration& GetDRQConfiguration()
{
    // A local static is initialised once even when several threads arrive together: the others
    // wait until the lambda has returned. The message below is therefore shown at most once.
    static const CDRQConfiguration configuration = [] {
        CDRQConfiguration c;
        StringList lines;
        if (!ReadConfigurationResource(lines)) {
            ShowMessage("Error - failed to read configuration file from resource");
            // Drops whatever a failed read may have left, so that Load works on no lines and the
            // four lists stay empty.
            lines.clear();
        }
        c.Load(lines);
        return c;
    }();
    return configuration;
}
