/*
 * Builds the leg pattern catalogue from text lines and answers lookups by name or by numeric
 * pattern type. LoadLines first reduces the text to its data records, then lets each "Pattern ="
 * record choose the pattern that receives the records after it. The type-based functions translate
 * the number to a name, find that pattern and leave the counting or listing to it.
 */
#include "model/LegPatternData.h"

#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "model/Resources.h"
#include "model/TextFiles.h"

bool CLegPatternData::LoadLegPatternData()
{
    StringList lines;
    if (!LoadResourceLines(IDR_LEG_PATTERNS, lines)) return false;
    return LoadLines(lines);
}

bool CLegPatternData::LoadLines(const StringList& lines)
{
    if (lines.empty() || !StartsWithNoCase(lines.front(), "QUARB 9 LEG PATTERN DATA")) return false;

    StringList records;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (StartsWithNoCase(line, "END LEG PATTERN DATA")) break;
        // Only a slash in the first column marks a comment line. Leading blanks are kept, since
        // the definitions match their joint and member lines with the indent included.
        if (line.empty() || line[0] == '/') continue;
        records.push_back(line);
    }

    // Reached only with a valid header, so a wrong first line leaves the earlier catalogue in
    // place. From here on, pattern pointers handed out before are invalid.
    patterns_.clear();
    CLegPattern* current = nullptr;
    for (const std::string& line : records) {
        if (StartsWithNoCase(line, "Pattern =")) {
            const std::string name = GetValueAfterEquals(line);
            if (name.empty()) return false;
            // A name that comes up again continues the existing pattern instead of adding a second
            // one.
            current = FindLegPattern(name);
            if (!current) {
                patterns_.push_back(std::make_unique<CLegPattern>(name));
                // The pointer stays good while patterns_ grows, because the vector moves the
                // owning pointers and not the patterns.
                current = patterns_.back().get();
            }
            continue;
        }
        if (!current) continue;
        if (!current->ReadLine(line)) return false;
    }
    return true;
}

CLegPattern* CLegPatternData::FindLegPattern(const std::string& name) const
{
    for (const auto& pattern : patterns_) {
        if (pattern->GetName() == name) return pattern.get();
    }
    return nullptr;
}

std::string GetLegPatternName(int patternType)
{
    switch (patternType) {
    case 0: return "Leg A";
    case 1: return "Leg B";
    case 100: return "Diagonal A With Diaphragm";
    case 101: return "Diagonal A Without Diaphragm";
    case 102: return "Diagonal B With Diaphragm";
    case 103: return "Diagonal B Without Diaphragm";
    default: return {};
    }
}

int CountLegPatternMembers(const CLegPatternData& data, int patternType, int bracePoints, const std::string& face)
{
    const std::string name = GetLegPatternName(patternType);
    if (name.empty()) return -1;
    const CLegPattern* pattern = data.FindLegPattern(name);
    return pattern ? pattern->CountMembers(bracePoints, face) : -1;
}

void GetLegPatternMemberLabels(const CLegPatternData& data, StringList& labels, int patternType, int bracePoints)
{
    labels.clear();
    const std::string name = GetLegPatternName(patternType);
    if (name.empty()) return;
    const CLegPattern* pattern = data.FindLegPattern(name);
    if (!pattern) return;
    if (const CLegPatternDefinition* definition = pattern->GetDefinition(bracePoints))
        labels = definition->GetMemberLabels();
}
