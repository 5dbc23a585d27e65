/*
 * Turns the texts of the grillage tool's four input pages into a filled capacity object and turns
 * its ratios and weight back into result texts. The constructor copies the section catalogue and
 * declares the fields; the section lists are then drawn from that catalogue and feed both the
 * drop-downs and the lookups by description. Loading and applying a design both hold back
 * recalculation until their values are in place, then run it once. The section pointers in the
 * lists borrow from the catalogue, so they hold only while the form keeps it.
 */
#include "footing/GrillageFootingForm.h"

#include "footing/FootingText.h"
#include "model/NumberText.h"
#include "model/SectionDataV9.h"
#include "model/Services.h"

namespace {
const char* const kSection = "Footing Design";

// Keeps the order of the list, so the n-th drop-down item belongs to the n-th section.
StringList Descriptions(const FootingSectionList& list)
{
    StringList names;
    names.reserve(list.size());
    for (const CFootingSection* section : list) names.push_back(section->Description);
    return names;
}
} // namespace

// The six titles stand in the order of the Result enum, and ShowResults passes its ratios in that
// same order; change all three together.
CGrillageFootingForm::CGrillageFootingForm(const CSectionDataV9* database)
    : CFootingToolForm(FootingTool::Grillage, {"Uplift", "Compression", "Shear", "Stub", "Pad beams", "Cross beams"},
                       database)
{
    // The catalogue owns the sections and CatalogueList holds plain pointers to them. Adding to
    // the catalogue later would not reach CatalogueList or the lists filtered from it.
    Catalogue = BuildFootingSectionCatalogue(database);
    for (const auto& section : Catalogue) CatalogueList.push_back(section.get());
    using namespace GrillageField;
    // The pages are appended in the order of the Page enum, because the rest of the form reaches
    // them by index, as in pages_[Beams]. Inserting a page here without changing the enum would
    // shift every later one.
    pages_.emplace_back(kSection, std::vector<FootingField>{
        FootingNumber(Uplift, "Uplift", "290.0", "Invalid value found in Uplift field"),
        FootingNumber(Shear, "Shear", "40.0", "Invalid value found in Shear field"),
        FootingNumber(Compression, "Compression", "305.0", "Invalid value found in Compression field"),
        FootingNumber(Depth, "Depth", "12", "Invalid value found in Depth field"),
        FootingNumber(Width, "Width", "10", "Invalid value found in Width field"),
        FootingNumber(SoilDensity, "Soil density", "90", "Invalid value found in Soild Density field"),
        FootingList(BoltDiameter, "Connecting plate bolt diameter", "0.625", {"0.500", "0.625", "0.750"}),
        FootingNumber(MinThickness, "Min Thickness", "0.230", "Invalid value found in Min steel thickness field")});
    pages_.emplace_back(kSection, std::vector<FootingField>{
        FootingNumber(PlateHeight, "PlateHeight", "36", "Invalid value found in Shear Plate Height field", true),
        FootingNumber(PlateWidth, "PlateWidth", "27", "Invalid value found in Shear Plate Width field", true),
        FootingNumber(PlateThickness, "PlateThickness", "0.625", "Invalid value found in Shear Plate Thickness field", true),
        FootingNumber(PlateFy, "PlateFy", "50", "Invalid value found in Shear Plate Fy field"),
        FootingNumber(BoltEdgeDistance, "BoltEdgeDistance", "1.5", "Invalid value found in Shear Plate Bolt Edge Distance field"),
        FootingList(PlateDepth, "PlateDepth", "3", {"2.5", "3", "4"})});
    pages_.emplace_back(kSection, std::vector<FootingField>{
        FootingList(StubSection, "StubSection", "L6x6x3/4"),
        FootingNumber(StubFy, "StubFy", "50", "Invalid value found in Stub Fy field"),
        FootingNumber(StubAboveGroundHeight, "StubAboveGroundHeight", "2.333",
             "Invalid value found in Stub Above Ground Height field"),
        FootingNumber(StubSlope, "StubSlope", "5.667", "Invalid value found in Stub Slope field"),
        FootingList(StubCode, "", "", StubCodeItems())});
    pages_.emplace_back(kSection, std::vector<FootingField>{
        FootingList(PadSection, "PadSection", "W6x15"),
        FootingEdit(PadCount, "PadCount", "8", FootingCountRule("Invalid value found in Pad Beam Count field")),
        FootingNumber(PadFy, "PadFy", "50", "Invalid value found in Pad Beam Fy field"),
        FootingList(CrossBeamSection, "CrossbeamSection", "MC18x42.7"),
        FootingNumber(CrossBeamSpacing, "CrossbeamSpacing", "11", "Invalid value found in Cross Beam Spacing field", true),
        FootingNumber(CrossBeamFy, "CrossbeamFy", "50", "Invalid value found in Cross Beam Fy field"),
        FootingNumber(CrossBeamFu, "CrossbeamFu", "65", "Invalid value found in Cross Beam Fu field")});
    // Names the page, the code field and the section field that belong together, so that the base
    // class can work with the stub code.
    SetStubCodeFields({Stub, StubCode, StubSection});
}

// Picks the catalogue sections of the given shape types, in catalogue order, up to a weight in
// pounds per foot.
FootingSectionList CGrillageFootingForm::SectionsOfTypes(std::initializer_list<int> types, double largestWeight) const
{
    FootingSectionList list;
    for (const CFootingSection* section : CatalogueList) {
        bool wanted = false;
        for (int type : types) wanted = wanted || section->IsType(type);
        // The weight comes from the area and not from the tabulated value: 12 in^2 gives 12 / 144
        // * 490 = 40.8 lb/ft. A section exactly at the limit stays in.
        if (wanted && section->Area / 144.0 * 490.0 <= largestWeight) list.push_back(section);
    }
    return list;
}

void CGrillageFootingForm::BuildStubList()
{
    StubList.clear();
    for (const CFootingSection* section : CatalogueList)
        if (section->IsAngleStub()) StubList.push_back(section);
}

void CGrillageFootingForm::BuildPadBeamList(double largestWeight) { PadBeamList = SectionsOfTypes({SHAPE_W}, largestWeight); }

void CGrillageFootingForm::BuildCrossBeamList(double largestWeight)
{
    CrossBeamList = SectionsOfTypes({SHAPE_W, SHAPE_CHANNEL, SHAPE_MC}, largestWeight);
}

// The list is cleared first, so a code with no shape type leaves it empty and does not keep the
// sections of the previous code.
void CGrillageFootingForm::ListSectionsForCode(const std::string& code, StringList& list) const
{
    list.clear();
    const int type = StubCodeShapeType(code);
    if (type == 0) return;
    for (const CFootingSection* section : CatalogueList)
        if (section->IsType(type)) list.push_back(section->Description);
}

// The section lists must exist before the Beams page gets its items, and the items must be in
// place before that page loads its stored selections.
void CGrillageFootingForm::LoadPages()
{
    using namespace GrillageField;
    // An empty list counts as not yet built, so a list built earlier with another weight limit is
    // kept. The limit of 1000 lb/ft used here is the wide default.
    if (StubList.empty()) BuildStubList();
    if (PadBeamList.empty()) BuildPadBeamList(1000.0);
    if (CrossBeamList.empty()) BuildCrossBeamList(1000.0);
    // While this flag is set, fields that change during loading do not each start a calculation on
    // half-loaded pages; the single one follows at the end.
    SetInitialising(true);

    pages_[General].Load();
    pages_[ShearPlate].Load();

    LoadStubPage();

    CFootingPage& beams = pages_[Beams];
    beams.SetItems(PadSection, Descriptions(PadBeamList));
    beams.SetItems(CrossBeamSection, Descriptions(CrossBeamList));
    beams.Load();

    SetInitialising(false);
    Recalculate();
}

// Copies the field texts and the properties of the selected sections into the capacity object.
// Sections are looked up by description in the same lists that fill the drop-downs, so a text that
// is in none of them counts as no selection.
void CGrillageFootingForm::FillCapacity(CGrillageFootingCapacity& c)
{
    using namespace GrillageField;
    // The lists are built here too, so that a calculation does not depend on LoadPages having run
    // first.
    if (StubList.empty()) BuildStubList();
    if (PadBeamList.empty()) BuildPadBeamList(1000.0);
    if (CrossBeamList.empty()) BuildCrossBeamList(1000.0);
    FillSteelFootingInputs(*this, c);
    c.Width = FieldDouble(Text(Width));
    c.MinSteelThickness = FieldDouble(Text(MinThickness));
    c.BoltDiameter = FieldDouble(Text(BoltDiameter));
    // The stub is looked up among all angle stubs and not just those of the selected code, so the
    // shape type is taken from the section found.
    if (const CFootingSection* s = FindFootingSection(StubList, Text(StubSection))) {
        c.StubIsCruciform = s->IsType(SHAPE_CRUCIFORM);
        // Rx and KlRt are inputs of the cruciform check only, so other stubs do not set them.
        if (c.StubIsCruciform) {
            c.StubRx = s->Rx;
            c.StubKlRt = s->KlRt();
        }
        c.StubLegSize = s->Leg1;
        c.StubThickness = s->Th;
        c.StubBt = s->b_t;
        c.StubArea = s->Area;
        c.StubWeightPerFoot = s->Weight;
        c.StubRz = s->Rz;
    } else {
        // With no stub found the sizes are zeroed, so the figures of an earlier selection are not
        // used again.
        c.StubLegSize = c.StubThickness = c.StubBt = c.StubArea = c.StubWeightPerFoot = c.StubRz = 0.0;
    }
    if (const CFootingSection* s = FindFootingSection(PadBeamList, Text(PadSection))) {
        c.PadBeamFlangeWidth = s->Bf;
        c.PadBeamDepth = s->Depth;
        c.PadBeamArea = s->Area;
        c.PadBeamFlangeThickness = s->Tf;
        c.PadBeamWebThickness = s->Tw;
        c.PadBeamWeightPerFoot = s->Weight;
        c.PadBeamSx = s->Sx;
    } else {
        c.PadBeamFlangeWidth = c.PadBeamDepth = c.PadBeamArea = c.PadBeamWeightPerFoot = c.PadBeamSx = 0.0;
    }
    c.PadBeamFy = FieldDouble(Text(PadFy));
    c.PadBeamCount = FieldInt(Text(PadCount));
    if (const CFootingSection* s = FindFootingSection(CrossBeamList, Text(CrossBeamSection))) {
        c.CrossBeamIsChannel = s->IsChannel();
        c.CrossBeamDepth = s->Depth;
        c.CrossBeamWebThickness = s->Tw;
        c.CrossBeamFlangeThickness = s->Tf;
        c.CrossBeamFlangeWidth = s->Bf;
        c.CrossBeamArea = s->Area;
        c.CrossBeamWeightPerFoot = s->Weight;
        c.CrossBeamSx = s->Sx;
    } else {
        c.CrossBeamIsChannel = false;
        c.CrossBeamDepth = c.CrossBeamWebThickness = c.CrossBeamFlangeThickness = c.CrossBeamFlangeWidth = 0.0;
        c.CrossBeamArea = c.CrossBeamWeightPerFoot = c.CrossBeamSx = 0.0;
    }
    // A spacing of 0 or less is passed on as it is and makes the capacity derive the spacing
    // itself.
    c.CrossBeamSpacing = FieldDouble(Text(CrossBeamSpacing));
    c.CrossBeamFy = FieldDouble(Text(CrossBeamFy));
    c.CrossBeamFu = FieldDouble(Text(CrossBeamFu));
}

// A null capacity stands for inputs that could not be used: the ratios and the weight then show an
// error instead of the last good values.
void CGrillageFootingForm::ShowResults(CGrillageFootingCapacity* c)
{
    if (!c) {
        ShowErrorResults();
        WeightText = {"Weight = error", false};
        return;
    }
    c->Calculate();
    // The order follows the Result enum, and 1.0 is the limit that the ratios are held against.
    // Calculate has to come before this, since it sets the ratios.
    ShowRatioResults({c->UpliftRatio, c->CompressionRatio, c->ShearPlateRatio, c->StubRatio, c->PadBeamRatio,
                      c->CrossBeamRatio},
                     1.0);
    c->CalculateWeights();
    WeightText = {FormatFootingText("Weight = %0.1f pounds", c->TotalWeight), false};
}

void CGrillageFootingForm::GetInputLines(StringList& lines) const
{
    using namespace GrillageField;
    // Each format must hold exactly one %s, because the field text is passed as a string and
    // printed just as the user typed it, without parsing.
    auto line = [&](const char* format, int id) { lines.push_back(Format(format, Text(id).c_str())); };
    AddSteelLoadLines(*this, lines);
    lines.emplace_back();
    line("Depth = %s feet", Depth);
    line("Width = %s feet", Width);
    line("Soil density = %s pcf", SoilDensity);
    line("Bolt diameter = %s inches", BoltDiameter);
    lines.emplace_back();
    AddShearPlateLines(*this, lines);
    lines.emplace_back();
    AddStubLines(*this, lines);
    lines.emplace_back();
    line("Pad beam section = %s", PadSection);
    line("Pad beam count = %s", PadCount);
    line("Pad beam Fy = %s ksi", PadFy);
    line("Cross beam section = %s", CrossBeamSection);
    line("Cross beam spacing = %s inches", CrossBeamSpacing);
    line("Cross beam Fy = %s ksi", CrossBeamFy);
    line("Cross beam Fu = %s ksi", CrossBeamFu);
}

// Writes the design into the fields as text, so the following calculation reads the same inputs as
// if the user had typed them. The loads, soil and strengths are left alone.
void CGrillageFootingForm::ApplyOptimizedDesign(const GrillageDesign& d)
{
    using namespace GrillageField;
    SetText(Depth, Format("%g", d.depth));
    SetText(Width, Format("%g", d.width));
    SetText(PlateHeight, Format("%g", d.shearPlateHeight));
    SetText(PlateWidth, Format("%g", d.shearPlateWidth));
    SetText(PlateThickness, Format("%g", d.shearPlateThickness));
    CFootingPage& stub = pages_[Stub];
    // The stub code is set before the stub itself, because the code decides which sections the
    // stub list offers.
    if (SelectStubCodeOf(d.stub)) {
        stub.Initialising = true;  // one recalculation below, with every value in place
        OnCodeChange();
        stub.Initialising = false;
    }
    // The selection follows the code change, which could otherwise replace it.
    stub.Select(StubSection, d.stub);
    CFootingPage& beams = pages_[Beams];
    beams.Select(PadSection, d.padBeam);
    SetText(PadCount, Format("%d", d.padBeamCount));
    beams.Select(CrossBeamSection, d.crossBeam);
    // The format %g keeps six significant digits, so 10.0625 is written in full.
    SetText(CrossBeamSpacing, Format("%g", d.crossBeamSpacing));
    Recalculate();
    // Every page is kept as shown, the selected sections included.
    SaveAllInputs();
}

// Returns picture ids; a value that is no page, such as PageCount, gives 0.
int CGrillageFootingForm::InitialPicture(Page page)
{
    switch (page) {
    case General: return 352;
    case ShearPlate: return 353;
    case Stub: return 350;
    case Beams: return 351;
    default: return 0;
    }
}

// Only the Shear plate and Beams pages switch pictures by control. On the other pages, and for
// controls not named here, the picture now shown stays.
int CGrillageFootingForm::PictureOnFocus(Page page, int id, int current)
{
    using namespace GrillageField;
    if (page == ShearPlate) {
        if (id == PlateHeight || id == PlateFy || id == PlateDepth) return 353;
        if (id == PlateWidth || id == PlateThickness || id == BoltEdgeDistance) return 354;
    } else if (page == Beams) {
        if (id == CrossBeamFy || id == CrossBeamFu || id == PadCount || id == PadFy || id == PadSection ||
            id == CrossBeamSection)
            return 351;
        if (id == CrossBeamSpacing) return 356;
    }
    return current;
}
