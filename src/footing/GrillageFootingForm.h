#pragma once
// CGrillageFootingForm: the grillage footing tool without its window. It holds
// the section catalogue copied from the section database, the four input pages
// (General, Shear plate, Stub, Beams) with their fields kept in the profile
// section "Footing Design", and the Details page's calculation list; it validates
// the fields, fills a CGrillageFootingCapacity, gives the six result texts and the
// weight text with their bold flags, the input lines of the printout, and writes
// an optimised design back into the fields.
//
// The window binds its controls to the fields and calls OnInputChange after a
// user's edit. User-interface thread only.

#include "footing/FootingDetails.h"
#include "footing/FootingForm.h"
#include "footing/FootingSection.h"
#include "footing/GrillageFootingCapacity.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class CSectionDataV9;

// Control ids of the pages' fields.
namespace GrillageField {
enum : int {
    Uplift = 2022, Shear = 2023, Compression = 2024, Depth = 2025, Width = 2026, SoilDensity = 2027,
    BoltDiameter = 2028, MinThickness = 2029,
    PlateHeight = 2031, PlateWidth = 2032, PlateThickness = 2033, PlateFy = 2034, BoltEdgeDistance = 2035,
    PlateDepth = 2042,
    StubSection = 1281, StubFy = 1439, StubAboveGroundHeight = 1440, StubSlope = 1441, StubCode = 1259,
    PadSection = 2037, PadCount = 2039, PadFy = 2040, CrossBeamSection = 2038, CrossBeamSpacing = 2041,
    CrossBeamFy = 1442, CrossBeamFu = 1443,
};
}

// The design a search hands back to the tool.
struct GrillageDesign {
    double depth = 0.0;               // ft
    double width = 0.0;               // ft
    double shearPlateHeight = 0.0;    // in; 0 = no shear plate
    double shearPlateWidth = 0.0;     // in
    double shearPlateThickness = 0.0; // in
    std::string stub;
    std::string padBeam;
    int padBeamCount = 0;
    std::string crossBeam;
    double crossBeamSpacing = 0.0;    // in
    double weight = 0.0;              // lb
};

class CGrillageFootingForm {
public:
    enum Page { General, ShearPlate, Stub, Beams, PageCount };
    enum Result { UpliftResult, CompressionResult, ShearResult, StubResult, PadBeamsResult, CrossBeamsResult, ResultCount };

    explicit CGrillageFootingForm(const CSectionDataV9* database);

    // The pages' set-up: lists filled, fields loaded from the profile, then a recalculation.
    void LoadPages();
    // After a user's edit on a page: recalculate, then save that page.
    void OnInputChange(Page page);
    // A new stub code: the section list refilled for it, its first section selected.
    void OnCodeChange();
    void SaveInputs(Page page) const;

    void Recalculate();
    // Every field in page order; the messages go to the Details list.
    bool ValidateInputs();
    // The fields of one page; their messages are appended to `messages`.
    bool ValidatePage(Page page, StringList& messages) const;
    void FillCapacity(CGrillageFootingCapacity& capacity);
    void ShowResults(CGrillageFootingCapacity* capacity);
    void GetInputLines(StringList& lines) const;
    void ApplyOptimizedDesign(const GrillageDesign& design);

    void BuildStubList();
    void BuildPadBeamList(double largestWeight);
    void BuildCrossBeamList(double largestWeight);
    // Catalogue sections of the stub code's shape type: "E4C" 3, "ESE" 5, "ESW" 2.
    void ListSectionsForCode(const std::string& code, StringList& list) const;

    // The explanatory picture a page shows when it opens, and after a control of
    // it gets the focus (`current` when that control changes nothing).
    static int InitialPicture(Page page);
    static int PictureOnFocus(Page page, int controlId, int current);

    CFootingPage& PageOf(Page page) { return pages_[page]; }
    const CFootingPage& PageOf(Page page) const { return pages_[page]; }
    // The text of a field of any page.
    const std::string& Text(int id) const;
    void SetText(int id, const std::string& text);
    CFootingPage& PageHolding(int id);
    const CFootingPage& PageHolding(int id) const;

    std::vector<std::unique_ptr<CFootingSection>> Catalogue;
    FootingSectionList CatalogueList;  // borrowed view of the catalogue, in its order
    FootingSectionList StubList, PadBeamList, CrossBeamList;
    CFootingDetails Details{FootingTool::Grillage};
    std::array<FootingResultText, ResultCount> Results;
    FootingResultText WeightText;

private:
    FootingSectionList SectionsOfTypes(std::initializer_list<int> types, double largestWeight) const;
    std::vector<CFootingPage> pages_;
    const CSectionDataV9* database_;
};

// The section database's own shape type of a stub code ("ESW" 2, "ESE" 5,
// "E4C" 3), 0 for any other; the code is the first three characters of the text.
int StubCodeShapeType(const std::string& codeText);
// The stub code list's item for a shape type, "" for a type without one.
const char* StubCodeItem(int shapeType);
