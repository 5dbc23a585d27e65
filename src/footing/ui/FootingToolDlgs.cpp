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

// A width that holds the widest text a result line shows (a five-digit
// negative value with three decimals, or a weight in pounds) in its font.
int TextWidth(wxWindow* window, const wxString& widest, bool bold)
{
    wxFont font = window->GetFont();
    if (bold) font.MakeBold();
    int width = 0;
    int height = 0;
    window->GetTextExtent(widest, &width, &height, nullptr, nullptr, &font);
    return width + window->FromDIP(4);
}

CBoldStatic* ResultText(wxWindow* parent, int id)
{
    const int width = std::max(parent->FromDIP(150), TextWidth(parent, "Overturning = -99999.999", true));
    return new CBoldStatic(parent, id, wxString(), wxDefaultPosition, wxSize(width, -1), wxST_NO_AUTORESIZE);
}

wxStaticText* MakeWeightText(wxWindow* parent)
{
    const int width = std::max(parent->FromDIP(150), TextWidth(parent, "Weight = 9999999.9 pounds", false));
    return new wxStaticText(parent, IDC_FOOTING_WEIGHT, "", wxDefaultPosition, wxSize(width, -1), wxST_NO_AUTORESIZE);
}

// A text longer than its control was made for widens it, so no value is cut.
void KeepWholeText(wxStaticText* control)
{
    const int needed = control->GetBestSize().x;
    if (needed <= control->GetSize().x) return;
    control->SetMinSize(wxSize(needed, -1));
    control->SetSize(wxSize(needed, -1));
    if (wxWindow* top = wxGetTopLevelParent(control)) {
        top->SetMinSize(wxDefaultSize);
        top->Layout();
        top->Fit();
        top->SetMinSize(top->GetSize());
    }
}

void ShowResult(CBoldStatic* control, const FootingResultText& result)
{
    const wxString text = FromCoreText(result.text);
    if (control->GetLabel() != text || control->IsBold() != result.bold) {
        control->SetText(text, result.bold);
        KeepWholeText(control);
    }
}

void ShowText(wxStaticText* control, const std::string& text)
{
    const wxString shown = FromCoreText(text);
    if (control->GetLabel() != shown) {
        control->SetLabel(shown);
        KeepWholeText(control);
    }
}

} // namespace

// ---- grillage

CFootingDesignDlg::CFootingDesignDlg(wxWindow* parent)
    : CFootingToolDlg(parent, "Grillage Footing Design", "GrillageFootingDesign"), form_(GetSectionDatabase())
{
    using namespace GrillageField;
    using F = CGrillageFootingForm;
    form_.LoadPages();
    const struct {
        F::Page page;
        const char* tab;
        int pictureWindow;
        std::vector<FootingRow> rows;
    } pages[] = {
        {F::General, "General", IDC_FOOTING_GENERAL_PICTURE,
         {{Uplift, "Uplift", "kips"}, {Shear, "Shear", "kips"}, {Compression, "Compression", "kips"},
          {Depth, "Depth", "feet"}, {Width, "Width", "feet"}, {SoilDensity, "Soil density", "pcf"},
          {BoltDiameter, "Bolt diameter", "inches"}, {MinThickness, "Min steel thickness", "inches"}}},
        {F::ShearPlate, "Shear plate", IDC_FOOTING_PAGE_PICTURE,
         {{PlateDepth, "Plate depth", "feet"}, {PlateHeight, "Plate height", "inches"},
          {PlateWidth, "Plate width", "inches"}, {PlateThickness, "Plate thickness", "inches"},
          {PlateFy, "Plate Fy", "ksi"}, {BoltEdgeDistance, "Bolt edge dist.", "inches"}}},
        {F::Stub, "Stub", IDC_FOOTING_PAGE_PICTURE,
         {{StubSection, "Section"}, {StubFy, "Fy", "ksi"}, {StubAboveGroundHeight, "Above ground height", "feet"},
          {StubSlope, "Slope"}, {StubCode, "Code"}}},
        {F::Beams, "Beams", IDC_FOOTING_PAGE_PICTURE,
         {{PadSection, "Pad section"}, {PadCount, "Pad count"}, {PadFy, "Pad Fy", "ksi"},
          {CrossBeamSection, "Cross beam section"}, {CrossBeamSpacing, "Cross beam spacing", "inches"},
          {CrossBeamFy, "Cross beam Fy", "ksi"}, {CrossBeamFu, "Cross beam Fu", "ksi"}}},
    };
    for (const auto& p : pages) {
        const F::Page page = p.page;
        AddFieldsPage(
            pages_[page], p.tab, form_.PageOf(page), p.rows, p.pictureWindow, F::InitialPicture(page),
            [this, page](int id) { OnChange(page, id); },
            [this, page](int id) {
                pages_[page]->SetPicture(F::PictureOnFocus(page, id, pages_[page]->PictureId()));
            });
    }
    AddDetailsPage(IDC_GRILLAGE_FOOTING_PRINT);

    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, "Results");
    wxWindow* owner = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(4, FromDIP(wxSize(8, 4)));
    const int ids[] = {IDC_GRILLAGE_FOOTING_UPLIFT, IDC_GRILLAGE_FOOTING_COMPRESSION, IDC_GRILLAGE_FOOTING_SHEAR, IDC_GRILLAGE_FOOTING_STUB, IDC_GRILLAGE_FOOTING_PAD_BEAMS, IDC_GRILLAGE_FOOTING_CROSS_BEAMS};
    for (int r = 0; r < F::ResultCount; ++r) results_[static_cast<std::size_t>(r)] = ResultText(owner, ids[r]);
    weight_ = MakeWeightText(owner);
    grid->Add(results_[F::UpliftResult]);
    grid->Add(results_[F::ShearResult]);
    grid->Add(results_[F::PadBeamsResult]);
    grid->AddSpacer(1);
    grid->Add(results_[F::CompressionResult]);
    grid->Add(results_[F::StubResult]);
    grid->Add(results_[F::CrossBeamsResult]);
    grid->Add(weight_);
    box->Add(grid, 1, wxALL, FromDIP(4));
    run_ = new wxButton(owner, ID_RUN_OPTIMIZATION, "Run optimization");
    run_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunOptimization(); });
    box->Add(run_, 0, wxALL | wxALIGN_CENTER_VERTICAL, FromDIP(4));
    Finish(box);
    Mirror();
}

CFootingDesignDlg::~CFootingDesignDlg() { SaveInputs(); }

void CFootingDesignDlg::OnChange(CGrillageFootingForm::Page page, int id)
{
    if (id == GrillageField::StubCode)
        form_.OnCodeChange();
    else
        form_.OnInputChange(page);
    Mirror();
}

void CFootingDesignDlg::Mirror()
{
    for (CFootingFieldsPanel* page : pages_) page->Mirror();
    for (int r = 0; r < CGrillageFootingForm::ResultCount; ++r)
        ShowResult(results_[static_cast<std::size_t>(r)], form_.Results[static_cast<std::size_t>(r)]);
    ShowText(weight_, form_.WeightText.text);
    DetailsPage()->Mirror(form_.Details.CalculationList);
    run_->Enable(CanRunOptimization(form_));
}

void CFootingDesignDlg::SaveInputs()
{
    for (int page = 0; page < CGrillageFootingForm::PageCount; ++page)
        form_.SaveInputs(static_cast<CGrillageFootingForm::Page>(page));
}

StringList CFootingDesignDlg::InputLines() const
{
    StringList lines;
    form_.GetInputLines(lines);
    return lines;
}

void CFootingDesignDlg::RunOptimization(const std::function<void(CFootingDesignOptimizationDlg&)>& beforeModal)
{
    if (!CanRunOptimization(form_)) return;
    CGrillageFootingCapacity design;
    form_.FillCapacity(design);
    CFootingDesignOptimizationDlg dialog(this, form_.CatalogueList, design);
    if (beforeModal) beforeModal(dialog);
    dialog.ShowModal();
    if (dialog.Search().ResultAvailable && OfferOptimizedDesign(form_, dialog.Search().Best)) Mirror();
}

// ---- plate

CPlateFootingDlg::CPlateFootingDlg(wxWindow* parent)
    : CFootingToolDlg(parent, "Plate Footing Design", "PlateFootingDesign"), form_(GetSectionDatabase())
{
    using namespace PlateField;
    using F = CPlateFootingForm;
    form_.LoadPages();
    const struct {
        F::Page page;
        const char* tab;
        int pictureWindow;
        std::vector<FootingRow> rows;
        const char* note;
    } pages[] = {
        {F::General, "General", IDC_FOOTING_GENERAL_PICTURE,
         {{Uplift, "Uplift", "kips"}, {Shear, "Shear", "kips"}, {Compression, "Compression", "kips"},
          {Depth, "Depth", "feet"}, {Plate, "Plate"}, {SoilDensity, "Soil density", "pcf"}},
         ""},
        {F::ShearPlate, "Shear plate", IDC_FOOTING_PAGE_PICTURE,
         {{PlateDepth, "Plate depth", "feet"}, {PlateHeight, "Plate height", "inches"},
          {PlateWidth, "Plate width", "inches"}, {PlateThickness, "Plate thickness", "inches"},
          {PlateFy, "Plate Fy", "ksi"}, {BoltEdgeDistance, "Bolt edge dist.", "inches"}},
         "Note: enter zero for height, width, or thickness in order to not include a shear plate"},
        {F::Stub, "Stub", IDC_FOOTING_PAGE_PICTURE,
         {{StubSection, "Section"}, {StubFy, "Fy", "ksi"}, {StubAboveGroundHeight, "Above ground height", "feet"},
          {StubSlope, "Slope"}},
         ""},
    };
    for (const auto& p : pages) {
        const F::Page page = p.page;
        AddFieldsPage(
            pages_[page], p.tab, form_.PageOf(page), p.rows, p.pictureWindow, F::InitialPicture(page),
            [this, page](int) {
                form_.OnInputChange(page);
                Mirror();
            },
            [this, page](int id) {
                pages_[page]->SetPicture(F::PictureOnFocus(page, id, pages_[page]->PictureId()));
            },
            p.note);
    }
    AddDetailsPage(IDC_PLATE_FOOTING_PRINT);

    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, "Results");
    wxWindow* owner = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(3, FromDIP(wxSize(8, 4)));
    const int ids[] = {IDC_PLATE_FOOTING_UPLIFT, IDC_PLATE_FOOTING_COMPRESSION, IDC_PLATE_FOOTING_SHEAR, IDC_PLATE_FOOTING_STUB};
    for (int r = 0; r < F::ResultCount; ++r) results_[static_cast<std::size_t>(r)] = ResultText(owner, ids[r]);
    weight_ = MakeWeightText(owner);
    grid->Add(results_[F::UpliftResult]);
    grid->Add(results_[F::ShearResult]);
    grid->AddSpacer(1);
    grid->Add(results_[F::CompressionResult]);
    grid->Add(results_[F::StubResult]);
    grid->Add(weight_);
    box->Add(grid, 1, wxALL, FromDIP(4));
    run_ = new wxButton(owner, ID_RUN_OPTIMIZATION, "Run Optimization");
    run_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunOptimization(); });
    box->Add(run_, 0, wxALL | wxALIGN_CENTER_VERTICAL, FromDIP(4));
    Finish(box);
    Mirror();
}

CPlateFootingDlg::~CPlateFootingDlg() { SaveInputs(); }

void CPlateFootingDlg::Mirror()
{
    for (CFootingFieldsPanel* page : pages_) page->Mirror();
    for (int r = 0; r < CPlateFootingForm::ResultCount; ++r)
        ShowResult(results_[static_cast<std::size_t>(r)], form_.Results[static_cast<std::size_t>(r)]);
    ShowText(weight_, form_.WeightText.text);
    DetailsPage()->Mirror(form_.Details.CalculationList);
    run_->Enable(CanRunOptimization(form_));
}

void CPlateFootingDlg::SaveInputs()
{
    for (int page = 0; page < CPlateFootingForm::PageCount; ++page)
        form_.SaveInputs(static_cast<CPlateFootingForm::Page>(page));
}

StringList CPlateFootingDlg::InputLines() const
{
    StringList lines;
    form_.GetInputLines(lines);
    return lines;
}

void CPlateFootingDlg::RunOptimization(const std::function<void(CPlateFootingOptimizationDlg&)>& beforeModal)
{
    if (!CanRunOptimization(form_)) return;
    CPlateFootingOptimizationDlg dialog(this, form_);
    if (beforeModal) beforeModal(dialog);
    dialog.ShowModal();
    if (dialog.Search().ResultAvailable && OfferOptimizedDesign(form_, dialog.Search().Best)) Mirror();
}

// ---- pad and pier

CPadPierDialog::CPadPierDialog(wxWindow* parent)
    : CFootingToolDlg(parent, "Pad & Pier Footing Design", "PadPierFootingDesign"), form_(GetSectionDatabase())
{
    using namespace PadPierField;
    using F = CPadPierFootingForm;
    form_.LoadPages();
    const struct {
        F::Page page;
        const char* tab;
        std::vector<FootingRow> rows;
    } pages[] = {
        {F::Loads, "Loads",
         {{Uplift, "Ultimate Uplift", "kips"}, {ShearUplift, "Ultimate Shear - Uplift", "kips"},
          {Compression, "Ultimate Compression", "kips"}, {ShearCompression, "Ultimate Shear - Comp", "kips"},
          {UltimateAllowable, "Ultimate / Allowable", "-"}}},
        {F::Design, "Design",
         {{SoilDensity, "Soil", "pcf", "Densities"}, {ConcreteDensity, "Concrete", "pcf", "Densities"},
          {QMax, "qmax", "psf", "Soil properties"}, {SoilCone, "Soil Cone", "Degrees", "Soil properties"},
          {FrictionCoef, "Friction Coef.", "-", "Soil properties"},
          {PassivePressure, "Passive pressure", "pcf", "Soil properties"},
          {SFOverturning, "Overturning", "-", "Safety Factors"}, {SFSliding, "Sliding", "-", "Safety Factors"},
          {UpliftBond, "Uplift bond", "psi", "Stub"}, {CompressionBond, "Comp. bond", "psi", "Stub"},
          {ClipStress, "Clip stress", "psi", "Stub"}}},
        {F::Stub, "Stub",
         {{StubCode, "Code", "-"}, {StubSection, "Section", "-"}, {Embedment, "Embedment", "feet"},
          {DiagonalHeight, "Diagonal height", "feet"}, {ClipAngleCount, "Clip angle count", "-"},
          {ClipSection, "Clip Section", "-"}}},
        {F::Dimensions, "Dimensions",
         {{Depth, "Depth", "feet"}, {PierWidth, "Pier Width", "feet"}, {PierHeight, "Pier Height", "feet"},
          {PadWidth, "Pad Width", "feet"}, {PadHeight, "Pad Height", "feet"}}},
    };
    for (const auto& p : pages) {
        const F::Page page = p.page;
        AddFieldsPage(
            pages_[page], p.tab, form_.PageOf(page), p.rows, IDC_FOOTING_GENERAL_PICTURE, F::Picture(page),
            [this, page](int id) {
                if (page == F::Stub && id == StubCode)
                    form_.OnCodeChange();
                else
                    form_.OnInputChange(page);
                Mirror();
            },
            [](int) {});
    }
    AddDetailsPage(IDC_PAD_PIER_FOOTING_PRINT);

    // The strip: stub, overturning, bearing and sliding, for uplift and for compression.
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Utilization");
    wxWindow* owner = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(5, FromDIP(wxSize(8, 4)));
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
        for (int k = 0; k < 4; ++k) {
            auto* text = ResultText(owner, row.ids[k]);
            results_[static_cast<std::size_t>(row.results[k])] = text;
            grid->Add(text);
        }
    }
    box->Add(grid, 0, wxALL, FromDIP(4));
    Finish(box);
    Mirror();
}

CPadPierDialog::~CPadPierDialog() { SaveInputs(); }

void CPadPierDialog::Mirror()
{
    for (CFootingFieldsPanel* page : pages_) page->Mirror();
    for (int r = 0; r < CPadPierFootingForm::ResultCount; ++r)
        ShowResult(results_[static_cast<std::size_t>(r)], form_.Results[static_cast<std::size_t>(r)]);
    DetailsPage()->Mirror(form_.Details.CalculationList);
}

void CPadPierDialog::SaveInputs()
{
    for (int page = 0; page < CPadPierFootingForm::PageCount; ++page)
        form_.SaveInputs(static_cast<CPadPierFootingForm::Page>(page));
}

StringList CPadPierDialog::InputLines() const
{
    StringList lines;
    form_.GetInputLines(lines);
    return lines;
}
