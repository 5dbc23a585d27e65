#pragma once
// A member design profile of the model (a PROFILE option line): the family of
// sections member optimisation may choose from for the groups naming it, and the
// limits a candidate must meet (stress ratio, slenderness, availability code,
// leg width and thickness in inches). The candidate list is built from the
// section catalogue on first request and borrows the catalogue's sections; the
// profile is rebuilt with the model, so a changed line gives a new list. Owned
// by the model; built and read on the user-interface thread.

#include <cstdint>
#include <string>
#include <vector>

class CSectionV9;
class CSectionDataV9;

using SectionPointerList = std::vector<CSectionV9*>;

// The section family of a PROFILE line: the value of "SectionFamily", which the
// program writes, or else that of "Section", which some files carry instead;
// fallback when the line has neither key.
std::string ProfileFamilyValue(const std::string& line, const std::string& fallback);

// The section families that member optimisation, the leg extension designer and
// the plate footing's stub search choose from: a shape type (2 welded angles,
// 3 cruciforms, 5 single angles, 7 double angles) and, when not 0, the width of
// both legs in inches. The one list of them, beside the profile reader, in the
// order every window lists them; each window takes the rows its uses flag.
enum SectionFamilyUse : unsigned {
    kFamilyOfProfile = 1,      // a design profile's Section code ("ESE35")
    kFamilyOfMainLeg = 2,      // the leg designer's main-leg section choices
    kFamilyOfDiagonal = 4,     // the leg designer's diagonal section choices
    kFamilyOfFootingStub = 8,  // the plate footing's stub options
};
struct SectionFamilyEntry {
    const char* code;     // the profile's Section code; "" for a family no profile names
    int shapeType;
    double leg;           // 0: every leg width
    int secondShapeType;  // appended after the first type's sections; 0 for none
    unsigned uses;        // SectionFamilyUse flags
};
const std::vector<SectionFamilyEntry>& SectionFamilies();
// "All single angles with leg width = 3 1/2 inches" ("All single angles" for
// any width); with decimalLeg the width reads "3.5".
std::string SectionFamilyText(const SectionFamilyEntry& family, bool decimalLeg = false);
// The texts of the families of one use, in list order.
std::vector<std::string> SectionFamilyTexts(SectionFamilyUse use, bool decimalLeg = false);

class CMemberDesignProfile {
public:
    std::string SourceLine;
    std::string Profile;
    std::string SectionFamily;
    std::string StressText;
    std::string klrText;
    std::string AvailText;
    std::string LegText;
    std::string ThText;
    double Stress = 1.0;
    double klr = 0.0;
    std::uint16_t Avail = 2;
    double Leg = 0.0;
    double Th = 0.0;
    std::uint8_t IsRead = 0;
    std::uint8_t CandidatesBuilt = 0;
    SectionPointerList Candidates;

    // Reads the source line once; later calls do nothing.
    CMemberDesignProfile& ParseProfile();

    bool IsKeepSelected() const { return SectionFamily == "Keep selected"; }
    bool IsKeepSectionType() const { return SectionFamily == "Keep section type"; }

    // The candidates from the application's section catalogue (none when it is
    // not loaded), built on the first call; the list belongs to the profile.
    const SectionPointerList& GetCandidateSections();
    // The same from a given catalogue.
    const SectionPointerList& GetCandidateSections(const CSectionDataV9* database);

    // Appends, in catalogue order, the sections of that shape type and, when leg
    // is not 0, with both legs exactly that width.
    static void AddSectionsOfType(SectionPointerList& list, int shapeType, double leg);
    static void AddSectionsOfType(const CSectionDataV9* database, SectionPointerList& list, int shapeType, double leg);
    static void AppendSectionsOfType(SectionPointerList& list, int shapeType);
    static void AppendSectionsOfType(const CSectionDataV9* database, SectionPointerList& list, int shapeType);
};
