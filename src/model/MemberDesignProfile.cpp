/*
 * Reads a design profile line and turns its section family and limits into a list of catalogue
 * sections that optimisation may choose from. ParseProfile must run first, since
 * GetCandidateSections works from the fields it fills. The family is looked up in the
 * SectionFamilies table, which supplies the shape type and leg width used to gather sections
 * before the limits thin them out. The same table gives the descriptive texts for each use, so a
 * new or changed row affects both.
 */
#include "model/MemberDesignProfile.h"

#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "model/SectionDataV9.h"

namespace {

const char* ShapeFamilyName(int shapeType)
{
    switch (shapeType) {
    case 2: return "welded angles";
    case 3: return "cruciforms";
    case 5: return "single angles";
    case 7: return "double angles";
    default: return "sections";
    }
}

// A leg width as the windows write it: whole inches plainly, a half inch as
// " 1/2" (or ".5" in decimal form).
std::string LegWidthText(double leg, bool decimalLeg)
{
    // Any fraction is written as a half, so 3.5 gives "3 1/2" or "3.5"; the widths in the family
    // table are all whole or half inches.
    const int whole = static_cast<int>(leg);
    if (leg == whole) return std::to_string(whole);
    return std::to_string(whole) + (decimalLeg ? ".5" : " 1/2");
}

} // namespace

std::string ProfileFamilyValue(const std::string& line, const std::string& fallback)
{
    // A value cannot hold a line break, so it marks a missing key.
    static const std::string missing = "\n";
    // "SectionFamily" wins when both keys are present; "Section" is looked up only when it is
    // missing.
    std::string family = GetKeyValue("SectionFamily", line, 0, missing);
    if (family == missing) family = GetKeyValue("Section", line, 0, missing);
    return family == missing ? fallback : family;
}

CMemberDesignProfile& CMemberDesignProfile::ParseProfile()
{
    // Once read, a later change to SourceLine has no effect on the fields.
    if (IsRead) return *this;
    Profile = GetKeyValue("Profile", SourceLine, 0, "");
    SectionFamily = ProfileFamilyValue(SourceLine, "All Single Angles");
    StressText = GetKeyValue("Stress", SourceLine, 0, "1.00");
    klrText = GetKeyValue("klr", SourceLine, 0, "0");
    AvailText = GetKeyValue("Avail", SourceLine, 0, "2");
    LegText = GetKeyValue("Leg", SourceLine, 0, "0");
    ThText = GetKeyValue("Th", SourceLine, 0, "0");
    // The numbers are derived from the texts, which are kept as read; a missing key therefore goes
    // through the same conversion as a written value.
    Stress = ParseLeadingDouble(StressText);
    klr = ParseLeadingDouble(klrText);
    Avail = static_cast<std::uint16_t>(ParseLeadingInt(AvailText));
    Leg = ParseLeadingDouble(LegText);
    Th = ParseLeadingDouble(ThText);
    IsRead = 1;
    return *this;
}

void CMemberDesignProfile::AddSectionsOfType(const CSectionDataV9* database, SectionPointerList& list, int shapeType,
                                             double leg)
{
    if (database == nullptr) return;
    for (const auto& entry : database->GetSectionList()) {
        // Points at the catalogue's own object, so the list is valid only as long as the catalogue
        // keeps its sections.
        CSectionV9* section = &*entry;
        if (section->ShapeType != shapeType) continue;
        // Both legs must match, so a section with unequal legs appears only when leg is 0. Exact
        // comparison works because whole and half inches have exact binary values.
        if (leg != 0.0 && (section->Leg1 != leg || section->Leg2 != leg)) continue;
        list.push_back(section);
    }
}

void CMemberDesignProfile::AppendSectionsOfType(const CSectionDataV9* database, SectionPointerList& list,
                                                int shapeType)
{
    SectionPointerList found;
    // The leg is passed as 0, so the second shape type of a mixed family comes in every width.
    AddSectionsOfType(database, found, shapeType, 0.0);
    list.insert(list.end(), found.begin(), found.end());
}

const SectionPointerList& CMemberDesignProfile::GetCandidateSections(const CSectionDataV9* database)
{
    // The first call fixes the list; a later call returns it even if it passes another catalogue.
    if (CandidatesBuilt) return Candidates;
    Candidates.clear();
    // These two choices name no family to search. The list stays empty, and a caller has to ask
    // the same two questions to tell this from a search that found nothing.
    if (IsKeepSelected() || IsKeepSectionType()) {
        CandidatesBuilt = 1;
        return Candidates;
    }
    SectionPointerList working;
    for (const SectionFamilyEntry& rule : SectionFamilies()) {
        // The use flag is needed as well as the code: the rows with code "" are not for profiles,
        // and without the test an empty family would match the first of them. A family matching no
        // row leaves the list empty.
        if (!(rule.uses & kFamilyOfProfile) || SectionFamily != rule.code) continue;
        AddSectionsOfType(database, working, rule.shapeType, rule.leg);
        if (rule.secondShapeType != 0) AppendSectionsOfType(database, working, rule.secondShapeType);
        break;
    }
    for (CSectionV9* section : working) {
        // The limits are inclusive and compare Leg1 only. Family "ESE3" with Leg 3.5 leaves
        // nothing, since its sections all have 3 inch legs. Stress and klr are not applied here.
        if (section->AVAIL >= Avail && section->Leg1 >= Leg && section->Th >= Th) Candidates.push_back(section);
    }
    CandidatesBuilt = 1;
    return Candidates;
}

const std::vector<SectionFamilyEntry>& SectionFamilies()
{
    constexpr unsigned P = kFamilyOfProfile, M = kFamilyOfMainLeg, D = kFamilyOfDiagonal, S = kFamilyOfFootingStub;
    // Built on the first call and shared afterwards, so references to rows stay valid. Row order
    // is the order of the texts, and a nonempty code must appear once because the profile search
    // stops at its first match.
    static const std::vector<SectionFamilyEntry> families = {
        {"ESEEDE", 5, 0.0, 7, P},
        {"ESE", 5, 0.0, 0, P | M | D},
        {"", 5, 2.0, 0, D},
        {"", 5, 2.5, 0, D},
        {"ESE3", 5, 3.0, 0, P | M | D | S},
        {"ESE35", 5, 3.5, 0, P | M | D | S},
        {"ESE4", 5, 4.0, 0, P | M | D | S},
        {"ESE5", 5, 5.0, 0, P | M | D | S},
        {"ESE6", 5, 6.0, 0, P | M | D | S},
        {"ESE8", 5, 8.0, 0, P | M | D | S},
        {"ESW", 2, 0.0, 0, P | M},
        {"ESW10", 2, 10.0, 0, P | M},
        {"ESW12", 2, 12.0, 0, P | M},
        {"ESW14", 2, 14.0, 0, P | M},
        {"ESW16", 2, 16.0, 0, P | M},
        {"ESW18", 2, 18.0, 0, P | M},
        {"E4L", 3, 0.0, 0, P | M},
        {"E4L4", 3, 4.0, 0, P | M},
        {"E4L5", 3, 5.0, 0, P | M},
        {"E4L6", 3, 6.0, 0, P | M},
        {"E4L8", 3, 8.0, 0, P | M},
        {"EDE", 7, 0.0, 0, P | D},
        {"EDE2", 7, 2.0, 0, P | D},
        {"EDE25", 7, 2.5, 0, P | D},
        {"EDE3", 7, 3.0, 0, P | D},
        {"EDE35", 7, 3.5, 0, P | D},
        {"EDE4", 7, 4.0, 0, P | D},
        {"EDE5", 7, 5.0, 0, P | D},
        {"EDE6", 7, 6.0, 0, P | D},
        {"EDE8", 7, 8.0, 0, P | D},
    };
    return families;
}

std::string SectionFamilyText(const SectionFamilyEntry& family, bool decimalLeg)
{
    // Has to come first: the mixed row has shape type 5 and leg 0, and would otherwise read the
    // same as the plain single angle row.
    if (family.secondShapeType != 0) return "All single and double angles";  // the one mixed family
    std::string text = std::string("All ") + ShapeFamilyName(family.shapeType);
    if (family.leg != 0.0) text += " with leg width = " + LegWidthText(family.leg, decimalLeg) + " inches";
    return text;
}

std::vector<std::string> SectionFamilyTexts(SectionFamilyUse use, bool decimalLeg)
{
    std::vector<std::string> texts;
    // Positions in the result are not row numbers of the table: for the footing stub use, text 0
    // belongs to "ESE3", the fifth row.
    for (const SectionFamilyEntry& family : SectionFamilies())
        if (family.uses & use) texts.push_back(SectionFamilyText(family, decimalLeg));
    return texts;
}
