#pragma once
// CGrillageFootingForm: the grillage footing tool without its window. It holds
// the section catalogue copied from the section database, the four input pages
// (General, Shear plate, Stub, Beams) with their fields' rules and texts (kept
// in the profile section "Footing Design"), and the Details page's calculation
// list; it fills a CGrillageFootingCapacity, gives the six result texts and the
// weight text with their bold flags, the input lines of the printout, and writes
// an optimised design back into the fields.
//
// The window binds its controls to the fields and calls OnInputChange after a
// user's edit. User-interface thread only.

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
using namespace SteelFootingField;
enum : int {
    Width = 2026, BoltDiameter = 2028, MinThickness = 2029, StubCode = 1259,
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

class CGrillageFootingForm : public CFootingToolForm<CGrillageFootingForm, CGrillageFootingCapacity> {
public:
    enum Page { General, ShearPlate, Stub, Beams, PageCount };
    enum Result { UpliftResult, CompressionResult, ShearResult, StubResult, PadBeamsResult, CrossBeamsResult, ResultCount };

    explicit CGrillageFootingForm(const CSectionDataV9* database);

    // The pages' set-up: lists filled, fields loaded from the profile, then a recalculation.
    void LoadPages();

    void FillCapacity(CGrillageFootingCapacity& capacity);
    void ShowResults(CGrillageFootingCapacity* capacity);
    void GetInputLines(StringList& lines) const override;
    void ApplyOptimizedDesign(const GrillageDesign& design);

    void BuildStubList();
    void BuildPadBeamList(double largestWeight);
    void BuildCrossBeamList(double largestWeight);
    // Catalogue sections of the stub code's shape type: "E4C" 3, "ESE" 5, "ESW" 2.
    void ListSectionsForCode(const std::string& code, StringList& list) const override;

    // The explanatory picture a page shows when it opens, and after a control of
    // it gets the focus (`current` when that control changes nothing).
    static int InitialPicture(Page page);
    static int PictureOnFocus(Page page, int controlId, int current);

    std::vector<std::unique_ptr<CFootingSection>> Catalogue;
    FootingSectionList CatalogueList;  // borrowed view of the catalogue, in its order
    FootingSectionList StubList, PadBeamList, CrossBeamList;
    FootingResultText WeightText;

private:
    FootingSectionList SectionsOfTypes(std::initializer_list<int> types, double largestWeight) const;
};
