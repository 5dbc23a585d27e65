/*
 * Turns the field texts of the plate tool into the numbers of a capacity check and shows what the
 * check returns. The constructor copies the equal-leg angles and lays out three pages of fields
 * with their defaults; LoadPages fills them and asks for one recalculation. FillCapacity reads the
 * fields into a capacity object and ShowResults runs it, so the first has to come before the
 * second. ApplyOptimizedDesign goes the other way and writes a found design into the same fields.
 */
#include "footing/PlateFootingForm.h"

#include "footing/FootingText.h"
#include "model/NumberText.h"
#include "model/SectionDataV9.h"

namespace {
const char* const kSection = "Plate Footing";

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

// The pages are added in the order of the Page enum, because pages_[Stub] is reached by that
// index, and the result names follow the order in which ShowResults passes its ratios.
CPlateFootingForm::CPlateFootingForm(const CSectionDataV9* database)
    : CFootingToolForm(FootingTool::Plate, {"Uplift", "Compression", "Shear", "Stub"}, database)
{
    using namespace PlateField;
    BuildStubSectionList();
    const StringList plates = PlateWidthItems();
    pages_.emplace_back(kSection, std::vector<FootingField>{
        FootingNumber(Uplift, "Uplift", "43", "Invalid value found in Uplift field"),
        FootingNumber(Shear, "Shear", "6.0", "Invalid value found in Shear field"),
        FootingNumber(Compression, "Compression", "52", "Invalid value found in Compression field"),
        FootingNumber(Depth, "Depth", "8.5", "Invalid value found in Depth field"),
        FootingList(Plate, "Plate", plates[1].c_str(), plates),
        FootingNumber(SoilDensity, "Soil density", "90", "Invalid value found in Soild Density field")});
    pages_.emplace_back(kSection, std::vector<FootingField>{
        FootingList(PlateDepth, "PlateDepth", "3", {"2.5", "3", "4"}),
        FootingNumber(PlateHeight, "PlateHeight", "0", "Invalid value found in Shear Plate Height field", true),
        FootingNumber(PlateWidth, "PlateWidth", "0", "Invalid value found in Shear Plate Width field", true),
        FootingNumber(PlateThickness, "PlateThickness", "0", "Invalid value found in Shear Plate Thickness field", true),
        FootingNumber(PlateFy, "PlateFy", "50", "Invalid value found in Shear Plate Fy field"),
        FootingNumber(BoltEdgeDistance, "BoltEdgeDistance", "1.0", "Invalid value found in Shear Plate Bolt Edge Distance field")});
    pages_.emplace_back(kSection, std::vector<FootingField>{
        FootingList(StubSection, "StubSection", "L4x4x1/4"),
        FootingNumber(StubFy, "StubFy", "50", "Invalid value found in Stub Fy field"),
        FootingNumber(StubAboveGroundHeight, "StubAboveGroundHeight", "1.5", "Invalid value found in Stub Above Ground Height field"),
        FootingNumber(StubSlope, "StubSlope", "8.000", "Invalid value found in Stub Slope field")});
}

// Starts from an empty list, so a second call does not double the sections.
// CPlateFootingOptimization borrows this vector and keeps indexes into it, so it must not be
// rebuilt while a search object uses it. Without a database it stays empty and FillCapacity takes
// its error branch.
void CPlateFootingForm::BuildStubSectionList()
{
    StubSections.clear();
    if (!database_) return;
    for (const CSectionV9* section : database_->GetSectionList())
        if (!section->Metric && section->ShapeType == SHAPE_SINGLE_EQUAL) StubSections.emplace_back(*section);
}

void CPlateFootingForm::LoadPages()
{
    SetInitialising(true);
    StringList names;
    for (const CPlateFootingStubSection& s : StubSections) names.push_back(s.Description);
    // The names go in before the pages load, so that the stored stub meets a filled list.
    pages_[Stub].SetItems(PlateField::StubSection, names);
    for (CFootingPage& page : pages_) page.Load();
    SetInitialising(false);
    Recalculate();
}

void CPlateFootingForm::FillCapacity(CPlateFootingCapacity& c) const
{
    using namespace PlateField;
    FillSteelFootingInputs(*this, c);
    // The text is a list item such as 33", so this depends on the number being read up to the inch
    // mark.
    c.PlateWidth = FieldDouble(Text(Plate));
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
        // The zeros matter when a capacity object is used again: without them it would keep the
        // angle of an earlier call.
        c.StubSection = "error";
        c.StubLegSize = c.StubThickness = c.StubBt = c.StubArea = c.StubWeightPerFoot = c.StubRz = 0.0;
    }
}

void CPlateFootingForm::ShowResults(CPlateFootingCapacity* c)
{
    if (!c) {
        ShowErrorResults();
        WeightText = {"Weight = error", false};
        return;
    }
    c->Calculate();
    // The plate tool passes a ratio up to 1.001, as its search accepts it.
    ShowRatioResults({c->UpliftRatio, c->CompressionRatio, c->ShearRatio, c->StubRatio}, 1.001);
    WeightText = {FormatFootingText("Weight = %0.1f", c->TotalWeight), false};
}

void CPlateFootingForm::GetInputLines(StringList& lines) const
{
    using namespace PlateField;
    auto line = [&](const char* format, int id) { lines.push_back(Format(format, Text(id).c_str())); };
    AddSteelLoadLines(*this, lines);
    lines.emplace_back();
    line("Plate size = %s", Plate);
    line("Depth = %s feet", Depth);
    line("Soil density = %s pcf", SoilDensity);
    lines.emplace_back();
    // One zero size is enough to make the product 0: 24 by 0 by 0.5 in prints as no shear plate.
    const double product =
        FieldDouble(Text(PlateHeight)) * FieldDouble(Text(PlateWidth)) * FieldDouble(Text(PlateThickness));
    if (product != 0.0)
        AddShearPlateLines(*this, lines);
    else
        lines.emplace_back("No shear plate");
    lines.emplace_back();
    AddStubLines(*this, lines);
}

void CPlateFootingForm::ApplyOptimizedDesign(const PlateDesign& d)
{
    using namespace PlateField;
    // %g keeps six significant digits, so a searched depth of 5.0833333 is entered as 5.08333 and
    // the recalculated figures can differ slightly from the search's.
    SetText(Depth, Format("%g", d.depth));
    FootingField& plate = PageHolding(Plate).Field(Plate);
    // The field takes the item's own text, found by its leading whole number: 33 matches 33". A
    // width that is not in the list leaves the plate as it was.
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
    SaveAllInputs();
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
