#include "model/MemberDesignProfile.h"

#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "model/SectionDataV9.h"

namespace {

struct FamilyRule {
    const char* family;
    int shapeType;
    double leg;
    int secondShapeType; // 0 = none
};

// Shape types: 2 welded angle, 3 cruciform, 5 single angle, 7 double angle.
const FamilyRule kFamilyRules[] = {
    {"ESEEDE", 5, 0.0, 7},
    {"ESE", 5, 0.0, 0},
    {"ESE3", 5, 3.0, 0},
    {"ESE35", 5, 3.5, 0},
    {"ESE4", 5, 4.0, 0},
    {"ESE5", 5, 5.0, 0},
    {"ESE6", 5, 6.0, 0},
    {"ESE8", 5, 8.0, 0},
    {"ESW", 2, 0.0, 0},
    {"ESW10", 2, 10.0, 0},
    {"ESW12", 2, 12.0, 0},
    {"ESW14", 2, 14.0, 0},
    {"ESW16", 2, 16.0, 0},
    {"ESW18", 2, 18.0, 0},
    {"E4L", 3, 0.0, 0},
    {"E4L4", 3, 4.0, 0},
    {"E4L5", 3, 5.0, 0},
    {"E4L6", 3, 6.0, 0},
    {"E4L8", 3, 8.0, 0},
    {"EDE", 7, 0.0, 0},
    {"EDE2", 7, 2.0, 0},
    {"EDE25", 7, 2.5, 0},
    {"EDE3", 7, 3.0, 0},
    {"EDE35", 7, 3.5, 0},
    {"EDE4", 7, 4.0, 0},
    {"EDE5", 7, 5.0, 0},
    {"EDE6", 7, 6.0, 0},
    {"EDE8", 7, 8.0, 0},
};

} // namespace

std::string ProfileFamilyValue(const std::string& line, const std::string& fallback)
{
    // A value cannot hold a line break, so it marks a missing key.
    static const std::string missing = "\n";
    std::string family = GetKeyValue("SectionFamily", line, 0, missing);
    if (family == missing) family = GetKeyValue("Section", line, 0, missing);
    return family == missing ? fallback : family;
}

CMemberDesignProfile& CMemberDesignProfile::ParseProfile()
{
    if (IsRead) return *this;
    Profile = GetKeyValue("Profile", SourceLine, 0, "");
    SectionFamily = ProfileFamilyValue(SourceLine, "All Single Angles");
    StressText = GetKeyValue("Stress", SourceLine, 0, "1.00");
    klrText = GetKeyValue("klr", SourceLine, 0, "0");
    AvailText = GetKeyValue("Avail", SourceLine, 0, "2");
    LegText = GetKeyValue("Leg", SourceLine, 0, "0");
    ThText = GetKeyValue("Th", SourceLine, 0, "0");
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
        CSectionV9* section = &*entry;
        if (section->ShapeType != shapeType) continue;
        if (leg != 0.0 && (section->Leg1 != leg || section->Leg2 != leg)) continue;
        list.push_back(section);
    }
}

void CMemberDesignProfile::AppendSectionsOfType(const CSectionDataV9* database, SectionPointerList& list,
                                                int shapeType)
{
    SectionPointerList found;
    AddSectionsOfType(database, found, shapeType, 0.0);
    list.insert(list.end(), found.begin(), found.end());
}

const SectionPointerList& CMemberDesignProfile::GetCandidateSections(const CSectionDataV9* database)
{
    if (CandidatesBuilt) return Candidates;
    Candidates.clear();
    if (IsKeepSelected() || IsKeepSectionType()) {
        CandidatesBuilt = 1;
        return Candidates;
    }
    SectionPointerList working;
    for (const FamilyRule& rule : kFamilyRules) {
        if (SectionFamily != rule.family) continue;
        AddSectionsOfType(database, working, rule.shapeType, rule.leg);
        if (rule.secondShapeType != 0) AppendSectionsOfType(database, working, rule.secondShapeType);
        break;
    }
    for (CSectionV9* section : working) {
        if (section->AVAIL >= Avail && section->Leg1 >= Leg && section->Th >= Th) Candidates.push_back(section);
    }
    CandidatesBuilt = 1;
    return Candidates;
}
