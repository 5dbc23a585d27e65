/*
 * Turns single option lines into wind profile, bolt, redundant and design profile records, and
 * supplies the fallback dead load factor for a tower type. Three of the readers build the record
 * first, then let ForEachRecordItem hand keyword and value pairs to a lambda that fills it through
 * a raw pointer while the unique_ptr keeps ownership. The design profile reader leaves the parsing
 * to the record itself. No state is shared between calls.
 */
#include "model/OptionLines.h"

#include "model/MemberDesignProfile.h"
#include "model/Redundant.h"
#include "model/WindProfile.h"

using option_lines::EqualsNoCase;

double GetDefaultDeadLoadFactor(int towerType)
{
    switch (towerType) {
    case 0: return 1.12; // Light
    case 4: return 1.1;  // General
    // Also catches any code outside 0 to 4, so DefaultDeadLoadFactors gets a positive factor
    // whatever SType holds.
    default: return 1.15; // Standard, Dead End, Crossing
    }
}

std::unique_ptr<CWindProfile> ReadWindProfileRecord(const std::string& line)
{
    auto profile = std::make_unique<CWindProfile>();
    profile->SourceLine = line;
    CWindProfile* target = profile.get();
    ForEachRecordItem(line, [target](const std::string& keyword, const std::string& value) {
        if (keyword == "WIND PROFILE") {
            target->WindProfile = value;
        } else if (keyword == "KZ") {
            StringList elements;
            SplitList(value, elements);
            for (std::size_t i = 0; i < elements.size() && i < KzCount; ++i) {
                // An empty element keeps the record's own value but still uses up its index:
                // elements "", "1.2" leave Kz[0] alone and set Kz[1] to 1.2.
                if (!elements[i].empty()) target->Kz[i] = ParseLeadingDouble(elements[i]);
            }
        }
    });
    return profile;
}

std::unique_ptr<CBolt> ReadBoltRecord(const std::string& line)
{
    auto bolt = std::make_unique<CBolt>();
    bolt->SourceLine = line;
    CBolt* target = bolt.get();
    ForEachRecordItem(line, [target](const std::string& keyword, const std::string& value) {
        if (keyword != "BOLT") return;
        StringList elements;
        SplitList(value, elements);
        // Fields go by position, so an empty element is skipped without shifting those after it;
        // elements past the ninth are ignored.
        for (std::size_t i = 0; i < elements.size() && i < 9; ++i) {
            const std::string& element = elements[i];
            if (element.empty()) continue;
            switch (i) {
            case 0: target->Bolt = element; break;
            case 1: target->Diameter = ParseLeadingDouble(element); break;
            case 2: target->Fu = ParseLeadingDouble(element); break;
            case 3: target->ThreadsExcluded = EqualsNoCase(element, "Y") ? 0 : 1; break;
            case 4: target->Spacing = ParseLeadingDouble(element); break;
            case 5: target->EdgeDistance = ParseLeadingDouble(element); break;
            case 6: target->EndDistance = ParseLeadingDouble(element); break;
            // The three hole flags are set together so that one at most is 1; any other letter
            // leaves all three as they were.
            case 7:
                if (EqualsNoCase(element, "D")) {
                    target->Drilled = 1;
                    target->Punched = 0;
                    target->AutoHoles = 0;
                } else if (EqualsNoCase(element, "P")) {
                    target->Drilled = 0;
                    target->Punched = 1;
                    target->AutoHoles = 0;
                }
                break;
            default: target->IsDefault = EqualsNoCase(element, "Y") ? 1 : 0; break;
            }
        }
    });
    return bolt;
}

std::unique_ptr<CRedundant> ReadRedundantRecord(const std::string& line, const SectionLookup& findSection,
                                                const MaterialLookup& getMaterial)
{
    auto redundant = std::make_unique<CRedundant>();
    redundant->SourceLine = line;
    CRedundant* target = redundant.get();
    ForEachRecordItem(line, [target](const std::string& keyword, const std::string& value) {
        if (keyword != "REDUNDANT") return;
        StringList elements;
        SplitList(value, elements);
        int position = 0;
        for (const std::string& element : elements) {
            if (element.empty()) continue;
            // Counts only filled elements, unlike the bolt's fixed positions: "R1", "", "S2", "3"
            // give Redundant R1, SectionName S2 and MAT 3.
            ++position;
            if (position == 1) target->Redundant = element;
            else if (position == 2) target->SectionName = element;
            else if (position == 3) target->MAT = StringToUShort(element);
        }
    });
    // Looked up after the whole line is read, when SectionName and MAT are final; they run even if
    // the line set neither.
    if (findSection) redundant->Section = findSection(redundant->SectionName);
    if (getMaterial) redundant->Material = getMaterial(redundant->MAT);
    return redundant;
}

std::unique_ptr<CMemberDesignProfile> ReadDesignProfileRecord(const std::string& line)
{
    auto profile = std::make_unique<CMemberDesignProfile>();
    profile->SourceLine = line;
    // Takes no argument, so SourceLine is stored before the call.
    profile->ParseProfile();
    return profile;
}
