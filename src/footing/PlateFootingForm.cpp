#include "footing/PlateFootingForm.h"

#include "footing/FootingText.h"
#include "model/NumberText.h"
#include "model/SectionDataV9.h"

namespace {
const char* const kSection = "Plate Footing";

FootingField Edit(int id, const char* key, const char* def) { return FootingField{id, key, def, FootingFieldKind::Edit, {}, def}; }
FootingField List(int id, const char* key, const char* def, StringList items = {})
{
    FootingField field{id, key, def, FootingFieldKind::List, std::move(items), {}};
    field.text = field.items.empty() ? std::string() : field.items.front();
    return field;
}
} // namespace

CPlateFootingStubSection::CPlateFootingStubSection(const CSectionV9& s)
    : Description(s.Description), Weight(s.Weight), Area(s.Area), Leg1(s.Leg1), Leg2(s.Leg2), Th(s.Th), Rz(s.Rz),
      b_t(s.bt)
{
}

StringList PlateWidthItems()
{
    StringList items;
    for (double w : kPlateWidths) items.push_back(Format("%g\"", w));
    return items;
}

CPlateFootingForm::CPlateFootingForm(const CSectionDataV9* database) : database_(database)
{
    using namespace PlateField;
    BuildStubSectionList();
    const StringList plates = PlateWidthItems();
    pages_.emplace_back(kSection, std::vector<FootingField>{
        Edit(Uplift, "Uplift", "43"), Edit(Shear, "Shear", "6.0"), Edit(Compression, "Compression", "52"),
        Edit(Depth, "Depth", "8.5"), List(Plate, "Plate", plates[1].c_str(), plates),
        Edit(SoilDensity, "Soil density", "90")});
    pages_.emplace_back(kSection, std::vector<FootingField>{
        List(PlateDepth, "PlateDepth", "3", {"2.5", "3", "4"}), Edit(PlateHeight, "PlateHeight", "0"),
        Edit(PlateWidth, "PlateWidth", "0"), Edit(PlateThickness, "PlateThickness", "0"),
        Edit(PlateFy, "PlateFy", "50"), Edit(BoltEdgeDistance, "BoltEdgeDistance", "1.0")});
    pages_.emplace_back(kSection, std::vector<FootingField>{
        List(StubSection, "StubSection", "L4x4x1/4"), Edit(StubFy, "StubFy", "50"),
        Edit(StubAboveGroundHeight, "StubAboveGroundHeight", "1.5"), Edit(StubSlope, "StubSlope", "8.000")});
}

void CPlateFootingForm::BuildStubSectionList()
{
    StubSections.clear();
    if (!database_) return;
    for (const CSectionV9* section : database_->GetSectionList())
        if (!section->Metric && section->ShapeType == SHAPE_SINGLE_EQUAL) StubSections.emplace_back(*section);
}

CFootingPage& CPlateFootingForm::PageHolding(int id)
{
    for (CFootingPage& page : pages_)
        for (const FootingField& field : page.Fields)
            if (field.id == id) return page;
    throw std::out_of_range("no plate footing field " + std::to_string(id));
}

const CFootingPage& CPlateFootingForm::PageHolding(int id) const
{
    return const_cast<CPlateFootingForm*>(this)->PageHolding(id);
}

const std::string& CPlateFootingForm::Text(int id) const { return PageHolding(id).Text(id); }
void CPlateFootingForm::SetText(int id, const std::string& text) { PageHolding(id).SetText(id, text); }

void CPlateFootingForm::LoadPages()
{
    for (CFootingPage& page : pages_) page.Initialising = true;
    StringList names;
    for (const CPlateFootingStubSection& s : StubSections) names.push_back(s.Description);
    pages_[Stub].SetItems(PlateField::StubSection, names);
    for (CFootingPage& page : pages_) page.Load();
    for (CFootingPage& page : pages_) page.Initialising = false;
    Recalculate();
}

void CPlateFootingForm::OnInputChange(Page page)
{
    if (pages_[page].Initialising) return;
    Recalculate();
    SaveInputs(page);
}

void CPlateFootingForm::SaveInputs(Page page) const { pages_[page].Save(); }

void CPlateFootingForm::Recalculate()
{
    Details.CalculationList.clear();
    if (!ValidateInputs()) {
        ShowResults(nullptr);
        return;
    }
    CPlateFootingCapacity capacity;
    FillCapacity(capacity);
    capacity.Listing = &Details.CalculationList;
    ShowResults(&capacity);
}

bool CPlateFootingForm::ValidateInputs()
{
    bool ok = true;
    for (int page = 0; page < PageCount; ++page) ok = ValidatePage(static_cast<Page>(page), Details.CalculationList) && ok;
    return ok;
}

bool CPlateFootingForm::ValidatePage(Page page, StringList& messages) const
{
    using namespace PlateField;
    struct Rule {
        int id;
        bool allowZero;
        const char* message;
    };
    static const Rule rules[] = {
        {Uplift, false, "Invalid value found in Uplift field"},
        {Shear, false, "Invalid value found in Shear field"},
        {Compression, false, "Invalid value found in Compression field"},
        {Depth, false, "Invalid value found in Depth field"},
        {SoilDensity, false, "Invalid value found in Soild Density field"},
        {PlateHeight, true, "Invalid value found in Shear Plate Height field"},
        {PlateWidth, true, "Invalid value found in Shear Plate Width field"},
        {PlateThickness, true, "Invalid value found in Shear Plate Thickness field"},
        {PlateFy, false, "Invalid value found in Shear Plate Fy field"},
        {BoltEdgeDistance, false, "Invalid value found in Shear Plate Bolt Edge Distance field"},
        {StubFy, false, "Invalid value found in Stub Fy field"},
        {StubAboveGroundHeight, false, "Invalid value found in Stub Above Ground Height field"},
        {StubSlope, false, "Invalid value found in Stub Slope field"},
    };
    bool ok = true;
    for (const Rule& rule : rules) {
        if (&PageHolding(rule.id) != &pages_[page]) continue;
        if (!IsFieldNumber(Text(rule.id), rule.allowZero)) {
            messages.emplace_back(rule.message);
            ok = false;
        }
    }
    return ok;
}

void CPlateFootingForm::FillCapacity(CPlateFootingCapacity& c) const
{
    using namespace PlateField;
    c.Compression = FieldDouble(Text(Compression));
    c.Uplift = FieldDouble(Text(Uplift));
    c.Shear = FieldDouble(Text(Shear));
    c.Depth = FieldDouble(Text(Depth));
    c.SoilDensity = FieldDouble(Text(SoilDensity));
    c.PlateWidth = FieldDouble(Text(Plate));
    c.ShearPlateDepth = FieldDouble(Text(PlateDepth));
    c.ShearPlateHeight = FieldDouble(Text(PlateHeight));
    c.ShearPlateWidth = FieldDouble(Text(PlateWidth));
    c.ShearPlateThickness = FieldDouble(Text(PlateThickness));
    c.ShearPlateFy = FieldDouble(Text(PlateFy));
    c.BoltEdgeDistance = FieldDouble(Text(BoltEdgeDistance));
    c.StubAboveGroundHeight = FieldDouble(Text(StubAboveGroundHeight));
    const CPlateFootingStubSection* found = nullptr;
    for (const CPlateFootingStubSection& s : StubSections)
        if (s.Description == Text(StubSection)) {
            found = &s;
            break;
        }
    if (found) {
        c.StubSection = found->Description;
        c.StubLegSize = found->Leg1;
        c.StubThickness = found->Th;
        c.StubBt = found->b_t;
        c.StubArea = found->Area;
        c.StubWeightPerFoot = found->Weight;
        c.StubRz = found->Rz;
    } else {
        c.StubSection = "error";
        c.StubLegSize = c.StubThickness = c.StubBt = c.StubArea = c.StubWeightPerFoot = c.StubRz = 0.0;
    }
    c.StubFy = FieldDouble(Text(StubFy));
    c.StubSlope = FieldDouble(Text(StubSlope));
}

void CPlateFootingForm::ShowResults(CPlateFootingCapacity* c)
{
    if (!c) {
        Results[UpliftResult] = {"Uplift = error", true};
        Results[CompressionResult] = {"Compression = error", true};
        Results[ShearResult] = {"Shear = error", true};
        Results[StubResult] = {"Stub = error", true};
        WeightText = {"Weight = error", false};
        return;
    }
    c->Calculate();
    // The plate tool passes a ratio up to 1.001, as its search accepts it.
    auto show = [](const char* format, double ratio) {
        return FootingResultText{FormatFootingText(format, ratio), RatioIsBold(ratio, 1.001)};
    };
    Results[UpliftResult] = show("Uplift = %0.3f", c->UpliftRatio);
    Results[CompressionResult] = show("Compression = %0.3f", c->CompressionRatio);
    Results[ShearResult] = show("Shear = %0.3f", c->ShearRatio);
    Results[StubResult] = show("Stub = %0.3f", c->StubRatio);
    WeightText = {FormatFootingText("Weight = %0.1f", c->TotalWeight), false};
}

void CPlateFootingForm::GetInputLines(StringList& lines) const
{
    using namespace PlateField;
    auto line = [&](const char* format, int id) { lines.push_back(Format(format, Text(id).c_str())); };
    line("Uplift = %s kips", Uplift);
    line("Shear = %s kips", Shear);
    line("Compression = %s kips", Compression);
    lines.emplace_back();
    line("Plate size = %s", Plate);
    line("Depth = %s feet", Depth);
    line("Soil density = %s pcf", SoilDensity);
    lines.emplace_back();
    const double product =
        FieldDouble(Text(PlateHeight)) * FieldDouble(Text(PlateWidth)) * FieldDouble(Text(PlateThickness));
    if (product != 0.0) {
        line("Shear plate depth = %s feet", PlateDepth);
        line("Shear plate height = %s inches", PlateHeight);
        line("Shear plate width = %s inches", PlateWidth);
        line("Shear plate thickness = %s inches", PlateThickness);
        line("Shear plate Fy = %s ksi", PlateFy);
        line("Shear plate bolt edge distance = %s inches", BoltEdgeDistance);
    } else {
        lines.emplace_back("No shear plate");
    }
    lines.emplace_back();
    line("Stub section = %s", StubSection);
    line("Stub Fy = %s ksi", StubFy);
    line("Stub above ground height = %s feet", StubAboveGroundHeight);
    line("Stub slope = %s", StubSlope);
}

void CPlateFootingForm::ApplyOptimizedDesign(const PlateDesign& d)
{
    using namespace PlateField;
    SetText(Depth, Format("%g", d.depth));
    FootingField& plate = PageHolding(Plate).Field(Plate);
    for (const std::string& item : plate.items) {
        if (ParseLeadingInt(item) == d.plateWidth) {
            plate.text = item;
            break;
        }
    }
    SetText(PlateHeight, Format("%g", d.shearPlateHeight));
    SetText(PlateWidth, Format("%g", d.shearPlateWidth));
    SetText(PlateThickness, Format("%g", d.shearPlateThickness));
    pages_[Stub].Select(StubSection, d.stub);
    Recalculate();
    for (int page = 0; page < PageCount; ++page) SaveInputs(static_cast<Page>(page));
}

int CPlateFootingForm::InitialPicture(Page page)
{
    switch (page) {
    case General: return 314;
    case ShearPlate: return 315;
    case Stub: return 316;
    default: return 0;
    }
}

int CPlateFootingForm::PictureOnFocus(Page page, int id, int current)
{
    using namespace PlateField;
    if (page != ShearPlate) return current;
    if (id == PlateDepth || id == PlateHeight || id == PlateFy) return 315;
    if (id == PlateWidth || id == PlateThickness || id == BoltEdgeDistance) return 311;
    return current;
}
