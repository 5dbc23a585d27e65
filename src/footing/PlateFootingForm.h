#pragma once
// CPlateFootingForm: the plate footing tool without its window. It holds the
// stub sections copied from the section database (single equal-leg angles), the
// three input pages (General, Shear plate, Stub) with their fields' rules and
// texts (kept in the profile section "Plate Footing") and the Details page's
// calculation list; it fills a CPlateFootingCapacity, gives the four result
// texts and the weight text with their bold flags and the input lines of the
// printout, and writes an optimised design back. User-interface thread only.

#include "footing/FootingForm.h"
#include "footing/PlateFootingCapacity.h"

#include <array>
#include <string>
#include <vector>

class CSectionDataV9;
class CSectionV9;

// One stub section of the plate tool, copied from the database.
class CPlateFootingStubSection {
public:
    CPlateFootingStubSection() = default;
    explicit CPlateFootingStubSection(const CSectionV9& section);
    std::string Description;
    double Weight = 0.0, Area = 0.0, Leg1 = 0.0, Leg2 = 0.0, Th = 0.0, Rz = 0.0, b_t = 0.0;
};

namespace PlateField {
using namespace SteelFootingField;
enum : int { Plate = 2029 };
}

// The design a plate search hands back to the tool.
struct PlateDesign {
    double depth = 0.0;               // ft
    double plateWidth = 0.0;          // in
    std::string stub;
    double shearPlateHeight = 0.0;    // in; 0 = no shear plate
    double shearPlateWidth = 0.0;     // in
    double shearPlateThickness = 0.0; // in
    double weight = 0.0;              // lb
};

// The plate widths the tool offers, in inches, and their list items ("33" with an inch mark).
inline constexpr std::array<double, 5> kPlateWidths = {24.0, 33.0, 42.0, 48.0, 52.0};
StringList PlateWidthItems();

class CPlateFootingForm : public CFootingToolForm<CPlateFootingForm, CPlateFootingCapacity> {
public:
    enum Page { General, ShearPlate, Stub, PageCount };
    enum Result { UpliftResult, CompressionResult, ShearResult, StubResult, ResultCount };

    explicit CPlateFootingForm(const CSectionDataV9* database);

    void BuildStubSectionList();
    void LoadPages();

    void FillCapacity(CPlateFootingCapacity& capacity) const;
    void ShowResults(CPlateFootingCapacity* capacity);
    void GetInputLines(StringList& lines) const override;
    void ApplyOptimizedDesign(const PlateDesign& design);

    // The explanatory picture a page shows when it opens, and after a control of
    // it gets the focus (`current` when that control changes nothing).
    static int InitialPicture(Page page);
    static int PictureOnFocus(Page page, int controlId, int current);

    std::vector<CPlateFootingStubSection> StubSections;  // database order
    FootingResultText WeightText;
};
