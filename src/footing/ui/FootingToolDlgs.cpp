/*
 * Builds the three footing tool windows on a shared base: tables of input pages go into the base
 * constructor together with a form, and each constructor body then adds the strip of results and
 * calls Finish. The base keeps the form and shows it through Mirror, which the grillage and plate
 * windows extend with a weight text and a button for their search. That button opens a modal
 * search dialog over the form's data, and a result that is taken over comes back through the form
 * and a fresh Mirror. The pad and pier window has no search and uses the base Mirror as it stands.
 * Each window saves its inputs as it is destroyed.
 */
#include "footing/ui/FootingToolDlgs.h"

#include "footing/FootingToolState.h"
#include "footing/ui/FootingSearchDlgs.h"
#include "model/ReferenceData.h"
#include "ui/CoreText.h"
#include "ui/ResourceIds.h"
#include "ui/controls/SmallControls.h"

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

// The grillage tool's input pages.
std::vector<FootingPageLayout> GrillagePages()
{
    using namespace GrillageField;
    using F = CGrillageFootingForm;
    // Each field row pairs a field id with its label and, where it has one, a unit. The unit is
    // only text here and nothing converts: on the Shear plate page the plate depth is in feet
    // while the height, width and thickness are in inches.
    return {{F::General, "General", IDC_FOOTING_GENERAL_PICTURE, F::InitialPicture(F::General),
               {{Uplift, "Uplift", "kips"}, {Shear, "Shear", "kips"}, {Compression, "Compression", "kips"},
                {Depth, "Depth", "feet"}, {Width, "Width", "feet"}, {SoilDensity, "Soil density", "pcf"},
                {BoltDiameter, "Bolt diameter", "inches"}, {MinThickness, "Min steel thickness", "inches"}}},
              {F::ShearPlate, "Shear plate", IDC_FOOTING_PAGE_PICTURE, F::InitialPicture(F::ShearPlate),
               {{PlateDepth, "Plate depth", "feet"}, {PlateHeight, "Plate height", "inches"},
                {PlateWidth, "Plate width", "inches"}, {PlateThickness, "Plate thickness", "inches"},
                {PlateFy, "Plate Fy", "ksi"}, {BoltEdgeDistance, "Bolt edge dist.", "inches"}}},
              {F::Stub, "Stub", IDC_FOOTING_PAGE_PICTURE, F::InitialPicture(F::Stub),
               {{StubSection, "Section"}, {StubFy, "Fy", "ksi"}, {StubAboveGroundHeight, "Above ground height", "feet"},
                {StubSlope, "Slope"}, {StubCode, "Code"}}},
              {F::Beams, "Beams", IDC_FOOTING_PAGE_PICTURE, F::InitialPicture(F::Beams),
               {{PadSection, "Pad section"}, {PadCount, "Pad count"}, {PadFy, "Pad Fy", "ksi"},
                {CrossBeamSection, "Cross beam section"}, {CrossBeamSpacing, "Cross beam spacing", "inches"},
                {CrossBeamFy, "Cross beam Fy", "ksi"}, {CrossBeamFu, "Cross beam Fu", "ksi"}}}};
}

// The plate tool's input pages.
std::vector<FootingPageLayout> PlatePages()
{
    using namespace PlateField;
    using F = CPlateFootingForm;
    // The Shear plate page carries one text more than the others, the note after its field list.
    return {{F::General, "General", IDC_FOOTING_GENERAL_PICTURE, F::InitialPicture(F::General),
               {{Uplift, "Uplift", "kips"}, {Shear, "Shear", "kips"}, {Compression, "Compression", "kips"},
                {Depth, "Depth", "feet"}, {Plate, "Plate"}, {SoilDensity, "Soil density", "pcf"}}},
              {F::ShearPlate, "Shear plate", IDC_FOOTING_PAGE_PICTURE, F::InitialPicture(F::ShearPlate),
               {{PlateDepth, "Plate depth", "feet"}, {PlateHeight, "Plate height", "inches"},
                {PlateWidth, "Plate width", "inches"}, {PlateThickness, "Plate thickness", "inches"},
                {PlateFy, "Plate Fy", "ksi"}, {BoltEdgeDistance, "Bolt edge dist.", "inches"}},
               "Note: enter zero for height, width, or thickness in order to not include a shear plate"},
              {F::Stub, "Stub", IDC_FOOTING_PAGE_PICTURE, F::InitialPicture(F::Stub),
               {{StubSection, "Section"}, {StubFy, "Fy", "ksi"}, {StubAboveGroundHeight, "Above ground height", "feet"},
                {StubSlope, "Slope"}}}};
}

// The pad and pier tool's input pages.
std::vector<FootingPageLayout> PadPierPages()
{
    using namespace PadPierField;
    using F = CPadPierFootingForm;
    // The fourth text of a Design row names the group it belongs to, repeated on neighbouring
    // rows: two rows for Densities, four for Soil properties, two for Safety Factors and three for
    // Stub. Fields without a unit show "-" here.
    return {{F::Loads, "Loads", IDC_FOOTING_GENERAL_PICTURE, F::Picture(F::Loads),
               {{Uplift, "Ultimate Uplift", "kips"}, {ShearUplift, "Ultimate Shear - Uplift", "kips"},
                {Compression, "Ultimate Compression", "kips"}, {ShearCompression, "Ultimate Shear - Comp", "kips"},
                {UltimateAllowable, "Ultimate / Allowable", "-"}}},
              {F::Design, "Design", IDC_FOOTING_GENERAL_PICTURE, F::Picture(F::Design),
               {{SoilDensity, "Soil", "pcf", "Densities"}, {ConcreteDensity, "Concrete", "pcf", "Densities"},
                {QMax, "qmax", "psf", "Soil properties"}, {SoilCone, "Soil Cone", "Degrees", "Soil properties"},
                {FrictionCoef, "Friction Coef.", "-", "Soil properties"},
                {PassivePressure, "Passive pressure", "pcf", "Soil properties"},
                {SFOverturning, "Overturning", "-", "Safety Factors"}, {SFSliding, "Sliding", "-", "Safety Factors"},
                {UpliftBond, "Uplift bond", "psi", "Stub"}, {CompressionBond, "Comp. bond", "psi", "Stub"},
                {ClipStress, "Clip stress", "psi", "Stub"}}},
              {F::Stub, "Stub", IDC_FOOTING_GENERAL_PICTURE, F::Picture(F::Stub),
               {{StubCode, "Code", "-"}, {StubSection, "Section", "-"}, {Embedment, "Embedment", "feet"},
                {DiagonalHeight, "Diagonal height", "feet"}, {ClipAngleCount, "Clip angle count", "-"},
                {ClipSection, "Clip Section", "-"}}},
              {F::Dimensions, "Dimensions", IDC_FOOTING_GENERAL_PICTURE, F::Picture(F::Dimensions),
               {{Depth, "Depth", "feet"}, {PierWidth, "Pier Width", "feet"}, {PierHeight, "Pier Height", "feet"},
                {PadWidth, "Pad Width", "feet"}, {PadHeight, "Pad Height", "feet"}}}};
}

// The pictures of a tool whose pages show the focused field's (its form's PictureOnFocus).
template <class Form>
CFootingFormTable::PictureRule PicturesOnFocus()
{
    // The page number is cast straight to the form's Page enum, so the numbers passed in must be
    // the ones the page tables use. The lambda captures nothing and so depends on no window's
    // lifetime.
    return [](int page, int id, int current) {
        return Form::PictureOnFocus(static_cast<typename Form::Page>(page), id, current);
    };
}

} // namespace

// ---- grillage

CFootingDesignDlg::CFootingDesignDlg(wxWindow* parent)
    : CFootingToolDlg(parent,
                      MakeFootingToolParts<CGrillageFootingForm>(
                          GetSectionDatabase(), "Grillage Footing Design", GrillagePages(),
                          PicturesOnFocus<CGrillageFootingForm>()),
                      "GrillageFootingDesign", IDC_GRILLAGE_FOOTING_PRINT)
{
    using F = CGrillageFootingForm;
    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, "Results");
    // The static box, not the dialog, is the parent of the controls inside it, as wxWidgets
    // advises for static box sizers.
    wxWindow* owner = box->GetStaticBox();
    // Four columns, filled row by row. The box owns this sizer once it is added, and the controls
    // belong to their parent window, so nothing here is deleted by hand.
    auto* grid = new wxFlexGridSizer(4, FromDIP(wxSize(8, 4)));
    // Indexed by the form's result number, so the order must follow the form's result enum and
    // there must be an id for every number below ResultCount. A result inserted in the enum needs
    // its id at the same place here.
    const int ids[] = {IDC_GRILLAGE_FOOTING_UPLIFT, IDC_GRILLAGE_FOOTING_COMPRESSION, IDC_GRILLAGE_FOOTING_SHEAR, IDC_GRILLAGE_FOOTING_STUB, IDC_GRILLAGE_FOOTING_PAD_BEAMS, IDC_GRILLAGE_FOOTING_CROSS_BEAMS};
    for (int r = 0; r < F::ResultCount; ++r) AddResult(owner, r, ids[r]);
    weight_ = MakeWeightText(owner);
    grid->Add(Result(F::UpliftResult));
    grid->Add(Result(F::ShearResult));
    grid->Add(Result(F::PadBeamsResult));
    // Fills the fourth cell of the first row. Without it the compression result would move up and
    // the weight would no longer end the second row.
    grid->AddSpacer(1);
    grid->Add(Result(F::CompressionResult));
    grid->Add(Result(F::StubResult));
    grid->Add(Result(F::CrossBeamsResult));
    grid->Add(weight_);
    box->Add(grid, 1, wxALL, FromDIP(4));
    run_ = new wxButton(owner, ID_RUN_OPTIMIZATION, "Run optimization");
    run_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunOptimization(); });
    box->Add(run_, 0, wxALL | wxALIGN_CENTER_VERTICAL, FromDIP(4));
    // Comes last because a virtual Mirror call made from this constructor body already reaches
    // this class's override, which needs weight_ and run_ to exist.
    Finish(box);
}

// The body runs before the base class is destroyed, so the form is still there to be saved.
CFootingDesignDlg::~CFootingDesignDlg() { SaveInputs(); }

// Must not run before the constructor has made the button, since run_ is null until then and is
// used unchecked.
void CFootingDesignDlg::Mirror()
{
    CFootingToolDlg::Mirror();
    ShowText(weight_, Form().WeightText.text);
    run_->Enable(CanRunOptimization(Form()));
}

void CFootingDesignDlg::RunOptimization(const std::function<void(CFootingDesignOptimizationDlg&)>& beforeModal)
{
    // Checked again because this method is public and can be called without going through the
    // button's enabled state.
    if (!CanRunOptimization(Form())) return;
    // Declared before the dialog, so it is destroyed after it and outlives the search that was set
    // up from it.
    CGrillageFootingCapacity design;
    Form().FillCapacity(design);
    CFootingDesignOptimizationDlg dialog(this, Form().CatalogueList, design);
    // The button's handler passes no function, and calling an empty std::function would throw.
    if (beforeModal) beforeModal(dialog);
    dialog.ShowModal();
    // ShowModal's return value is not used; ResultAvailable decides, and a stopped run has it
    // cleared by DropResult. The dialog is still in scope, so Best can be read after it closes.
    // The offer is made only when there is a result, and the window is refreshed only when the
    // offer returns true.
    if (dialog.Search().ResultAvailable && OfferOptimizedDesign(Form(), dialog.Search().Best)) Mirror();
}

// ---- plate

CPlateFootingDlg::CPlateFootingDlg(wxWindow* parent)
    : CFootingToolDlg(parent,
                      MakeFootingToolParts<CPlateFootingForm>(
                          GetSectionDatabase(), "Plate Footing Design", PlatePages(),
                          PicturesOnFocus<CPlateFootingForm>()),
                      "PlateFootingDesign", IDC_PLATE_FOOTING_PRINT)
{
    using F = CPlateFootingForm;
    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, "Results");
    wxWindow* owner = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(3, FromDIP(wxSize(8, 4)));
    // In the order of the plate form's result enum, as the loop below uses one index for both.
    const int ids[] = {IDC_PLATE_FOOTING_UPLIFT, IDC_PLATE_FOOTING_COMPRESSION, IDC_PLATE_FOOTING_SHEAR, IDC_PLATE_FOOTING_STUB};
    for (int r = 0; r < F::ResultCount; ++r) AddResult(owner, r, ids[r]);
    weight_ = MakeWeightText(owner);
    grid->Add(Result(F::UpliftResult));
    grid->Add(Result(F::ShearResult));
    // Keeps the weight in the third column of the second row, under an empty cell.
    grid->AddSpacer(1);
    grid->Add(Result(F::CompressionResult));
    grid->Add(Result(F::StubResult));
    grid->Add(weight_);
    box->Add(grid, 1, wxALL, FromDIP(4));
    run_ = new wxButton(owner, ID_RUN_OPTIMIZATION, "Run Optimization");
    run_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunOptimization(); });
    box->Add(run_, 0, wxALL | wxALIGN_CENTER_VERTICAL, FromDIP(4));
    Finish(box);
}

CPlateFootingDlg::~CPlateFootingDlg() { SaveInputs(); }

// The button is enabled by the same test that guards RunOptimization, so the two cannot disagree
// about a given form state.
void CPlateFootingDlg::Mirror()
{
    CFootingToolDlg::Mirror();
    ShowText(weight_, Form().WeightText.text);
    run_->Enable(CanRunOptimization(Form()));
}

void CPlateFootingDlg::RunOptimization(const std::function<void(CPlateFootingOptimizationDlg&)>& beforeModal)
{
    if (!CanRunOptimization(Form())) return;
    // This dialog is built from the whole form rather than from a filled capacity. Being modal, it
    // keeps the user from editing the form's fields while the search is open.
    CPlateFootingOptimizationDlg dialog(this, Form());
    if (beforeModal) beforeModal(dialog);
    dialog.ShowModal();
    // The result goes into the form first and Mirror then shows it; the other order would leave
    // the old values on screen.
    if (dialog.Search().ResultAvailable && OfferOptimizedDesign(Form(), dialog.Search().Best)) Mirror();
}

// ---- pad and pier

CPadPierDialog::CPadPierDialog(wxWindow* parent)
    : CFootingToolDlg(parent,
                      MakeFootingToolParts<CPadPierFootingForm>(GetSectionDatabase(), "Pad & Pier Footing Design",
                                                                PadPierPages()),
                      "PadPierFootingDesign", IDC_PAD_PIER_FOOTING_PRINT)
{
    using F = CPadPierFootingForm;

    // The strip: stub, overturning, bearing and sliding, for uplift and for compression.
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Utilization");
    wxWindow* owner = box->GetStaticBox();
    // Five columns: the row's label and its four results.
    auto* grid = new wxFlexGridSizer(5, FromDIP(wxSize(8, 4)));
    // results and ids run in parallel, so a pair must stay at the same position in both. For k = 2
    // the Uplift row joins BearingUplift with IDC_PAD_PIER_BEARING_UPLIFT.
    const struct {
        const char* label;
        int results[4];
        int ids[4];
    } rows[] = {
        {"Uplift", {F::StubUplift, F::OverturningUplift, F::BearingUplift, F::SlidingUplift}, {IDC_PAD_PIER_STUB_UPLIFT, IDC_PAD_PIER_OVERTURNING_UPLIFT, IDC_PAD_PIER_BEARING_UPLIFT, IDC_PAD_PIER_SLIDING_UPLIFT}},
        {"Compression",
         {F::StubCompression, F::OverturningCompression, F::BearingCompression, F::SlidingCompression},
         {IDC_PAD_PIER_STUB_COMPRESSION, IDC_PAD_PIER_OVERTURNING_COMPRESSION, IDC_PAD_PIER_BEARING_COMPRESSION, IDC_PAD_PIER_SLIDING_COMPRESSION}},
    };
    for (const auto& row : rows) {
        grid->Add(new wxStaticText(owner, wxID_ANY, row.label), 0, wxALIGN_CENTER_VERTICAL);
        // Creation and placing happen together here because the table is already in display order;
        // the other two windows create by result number and place afterwards.
        for (int k = 0; k < 4; ++k) grid->Add(AddResult(owner, row.results[k], row.ids[k]));
    }
    box->Add(grid, 0, wxALL, FromDIP(4));
    Finish(box);
}

CPadPierDialog::~CPadPierDialog() { SaveInputs(); }
