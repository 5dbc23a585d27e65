#include "footing/GrillageFootingForm.h"

#include "footing/FootingText.h"
#include "model/NumberText.h"
#include "model/SectionDataV9.h"
#include "model/Services.h"

namespace {
const char* const kSection = "Footing Design";

FootingField Edit(int id, const char* key, const char* def) { return FootingField{id, key, def, FootingFieldKind::Edit, {}, def}; }
FootingField List(int id, const char* key, const char* def, StringList items = {})
{
    FootingField field{id, key, def, FootingFieldKind::List, std::move(items), {}};
    field.text = field.items.empty() ? std::string() : field.items.front();
    return field;
}

StringList Descriptions(const FootingSectionList& list)
{
    StringList names;
    names.reserve(list.size());
    for (const CFootingSection* section : list) names.push_back(section->Description);
    return names;
}
} // namespace

int StubCodeShapeType(const std::string& codeText)
{
    const std::string code = codeText.substr(0, 3);
    if (code == "E4C") return SHAPE_CRUCIFORM;
    if (code == "ESE") return SHAPE_SINGLE_EQUAL;
    if (code == "ESW") return SHAPE_WELDED_ANGLE;
    return 0;
}

const char* StubCodeItem(int shapeType)
{
    switch (shapeType) {
    case SHAPE_WELDED_ANGLE: return "ESW - Single Angle Welded";
    case SHAPE_SINGLE_EQUAL: return "ESE - Single Angle Equal Legs";
    case SHAPE_CRUCIFORM: return "E4C - 4 Angle Cruciform";
    default: return "";
    }
}

CGrillageFootingForm::CGrillageFootingForm(const CSectionDataV9* database) : database_(database)
{
    Catalogue = BuildFootingSectionCatalogue(database);
    for (const auto& section : Catalogue) CatalogueList.push_back(section.get());
    using namespace GrillageField;
    pages_.emplace_back(kSection, std::vector<FootingField>{
        Edit(Uplift, "Uplift", "290.0"), Edit(Shear, "Shear", "40.0"), Edit(Compression, "Compression", "305.0"),
        Edit(Depth, "Depth", "12"), Edit(Width, "Width", "10"), Edit(SoilDensity, "Soil density", "90"),
        List(BoltDiameter, "Connecting plate bolt diameter", "0.625", {"0.500", "0.625", "0.750"}),
        Edit(MinThickness, "Min Thickness", "0.230")});
    pages_.emplace_back(kSection, std::vector<FootingField>{
        Edit(PlateHeight, "PlateHeight", "36"), Edit(PlateWidth, "PlateWidth", "27"),
        Edit(PlateThickness, "PlateThickness", "0.625"), Edit(PlateFy, "PlateFy", "50"),
        Edit(BoltEdgeDistance, "BoltEdgeDistance", "1.5"), List(PlateDepth, "PlateDepth", "3", {"2.5", "3", "4"})});
    pages_.emplace_back(kSection, std::vector<FootingField>{
        List(StubSection, "StubSection", "L6x6x3/4"), Edit(StubFy, "StubFy", "50"),
        Edit(StubAboveGroundHeight, "StubAboveGroundHeight", "2.333"), Edit(StubSlope, "StubSlope", "5.667"),
        List(StubCode, "", "", {"ESW - Single Angle Welded", "ESE - Single Angle Equal Legs", "E4C - 4 Angle Cruciform"})});
    pages_.emplace_back(kSection, std::vector<FootingField>{
        List(PadSection, "PadSection", "W6x15"), Edit(PadCount, "PadCount", "8"), Edit(PadFy, "PadFy", "50"),
        List(CrossBeamSection, "CrossbeamSection", "MC18x42.7"), Edit(CrossBeamSpacing, "CrossbeamSpacing", "11"),
        Edit(CrossBeamFy, "CrossbeamFy", "50"), Edit(CrossBeamFu, "CrossbeamFu", "65")});
    for (FootingResultText& result : Results) result = {"", false};
}

CFootingPage& CGrillageFootingForm::PageHolding(int id)
{
    for (CFootingPage& page : pages_)
        for (const FootingField& field : page.Fields)
            if (field.id == id) return page;
    throw std::out_of_range("no grillage field " + std::to_string(id));
}

const CFootingPage& CGrillageFootingForm::PageHolding(int id) const
{
    return const_cast<CGrillageFootingForm*>(this)->PageHolding(id);
}

const std::string& CGrillageFootingForm::Text(int id) const { return PageHolding(id).Text(id); }
void CGrillageFootingForm::SetText(int id, const std::string& text) { PageHolding(id).SetText(id, text); }

FootingSectionList CGrillageFootingForm::SectionsOfTypes(std::initializer_list<int> types, double largestWeight) const
{
    FootingSectionList list;
    for (const CFootingSection* section : CatalogueList) {
        bool wanted = false;
        for (int type : types) wanted = wanted || section->IsType(type);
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

void CGrillageFootingForm::ListSectionsForCode(const std::string& code, StringList& list) const
{
    list.clear();
    const std::string three = code.substr(0, 3);
    int type = 0;
    if (three == "E4C") type = SHAPE_CRUCIFORM;
    else if (three == "ESE") type = SHAPE_SINGLE_EQUAL;
    else if (three == "ESW") type = SHAPE_WELDED_ANGLE;
    if (type == 0) return;
    for (const CFootingSection* section : CatalogueList)
        if (section->IsType(type)) list.push_back(section->Description);
}

void CGrillageFootingForm::LoadPages()
{
    using namespace GrillageField;
    if (StubList.empty()) BuildStubList();
    if (PadBeamList.empty()) BuildPadBeamList(1000.0);
    if (CrossBeamList.empty()) BuildCrossBeamList(1000.0);
    for (CFootingPage& page : pages_) page.Initialising = true;

    pages_[General].Load();
    pages_[ShearPlate].Load();

    CFootingPage& stub = pages_[Stub];
    stub.Select(StubCode, "ESE - Single Angle Equal Legs");
    const std::string stored = Profile().GetString(kSection, "StubSection", "L6x6x3/4");
    if (const CSectionV9* section = database_ ? database_->FindByDescription(stored) : nullptr) {
        if (*StubCodeItem(section->ShapeType)) stub.Select(StubCode, StubCodeItem(section->ShapeType));
    }
    OnCodeChange();
    stub.Load();

    CFootingPage& beams = pages_[Beams];
    beams.SetItems(PadSection, Descriptions(PadBeamList));
    beams.SetItems(CrossBeamSection, Descriptions(CrossBeamList));
    beams.Load();

    for (CFootingPage& page : pages_) page.Initialising = false;
    Recalculate();
}

void CGrillageFootingForm::OnCodeChange()
{
    CFootingPage& stub = pages_[Stub];
    StringList names;
    ListSectionsForCode(stub.Text(GrillageField::StubCode), names);
    stub.SetItems(GrillageField::StubSection, names);
    if (!stub.Initialising) {
        Recalculate();
        SaveInputs(Stub);
    }
}

void CGrillageFootingForm::OnInputChange(Page page)
{
    if (pages_[page].Initialising) return;
    Recalculate();
    SaveInputs(page);
}

void CGrillageFootingForm::SaveInputs(Page page) const { pages_[page].Save(); }

void CGrillageFootingForm::Recalculate()
{
    Details.CalculationList.clear();
    if (ValidateInputs()) {
        CGrillageFootingCapacity capacity;
        FillCapacity(capacity);
        capacity.Listing = &Details.CalculationList;
        ShowResults(&capacity);
    } else {
        ShowResults(nullptr);
    }
}

bool CGrillageFootingForm::ValidateInputs()
{
    bool ok = true;
    for (int page = 0; page < PageCount; ++page) ok = ValidatePage(static_cast<Page>(page), Details.CalculationList) && ok;
    return ok;
}

bool CGrillageFootingForm::ValidatePage(Page page, StringList& messages) const
{
    using namespace GrillageField;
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
        {Width, false, "Invalid value found in Width field"},
        {SoilDensity, false, "Invalid value found in Soild Density field"},
        {MinThickness, false, "Invalid value found in Min steel thickness field"},
        {PlateHeight, true, "Invalid value found in Shear Plate Height field"},
        {PlateWidth, true, "Invalid value found in Shear Plate Width field"},
        {PlateThickness, true, "Invalid value found in Shear Plate Thickness field"},
        {PlateFy, false, "Invalid value found in Shear Plate Fy field"},
        {BoltEdgeDistance, false, "Invalid value found in Shear Plate Bolt Edge Distance field"},
        {StubFy, false, "Invalid value found in Stub Fy field"},
        {StubAboveGroundHeight, false, "Invalid value found in Stub Above Ground Height field"},
        {StubSlope, false, "Invalid value found in Stub Slope field"},
        {PadCount, false, "Invalid value found in Pad Beam Count field"},
        {PadFy, false, "Invalid value found in Pad Beam Fy field"},
        {CrossBeamSpacing, true, "Invalid value found in Cross Beam Spacing field"},
        {CrossBeamFy, false, "Invalid value found in Cross Beam Fy field"},
        {CrossBeamFu, false, "Invalid value found in Cross Beam Fu field"},
    };
    bool ok = true;
    for (const Rule& rule : rules) {
        if (&PageHolding(rule.id) != &pages_[page]) continue;
        const std::string& text = Text(rule.id);
        const bool passes = rule.id == PadCount ? ValidateNonNegativeIntegerText(text, false, false)
                                                : IsFieldNumber(text, rule.allowZero);
        if (!passes) {
            messages.emplace_back(rule.message);
            ok = false;
        }
    }
    return ok;
}

void CGrillageFootingForm::FillCapacity(CGrillageFootingCapacity& c)
{
    using namespace GrillageField;
    if (StubList.empty()) BuildStubList();
    if (PadBeamList.empty()) BuildPadBeamList(1000.0);
    if (CrossBeamList.empty()) BuildCrossBeamList(1000.0);
    c.Compression = FieldDouble(Text(Compression));
    c.Uplift = FieldDouble(Text(Uplift));
    c.Shear = FieldDouble(Text(Shear));
    c.Depth = FieldDouble(Text(Depth));
    c.Width = FieldDouble(Text(Width));
    c.SoilDensity = FieldDouble(Text(SoilDensity));
    c.MinSteelThickness = FieldDouble(Text(MinThickness));
    c.BoltDiameter = FieldDouble(Text(BoltDiameter));
    c.ShearPlateDepth = FieldDouble(Text(PlateDepth));
    c.ShearPlateHeight = FieldDouble(Text(PlateHeight));
    c.ShearPlateWidth = FieldDouble(Text(PlateWidth));
    c.ShearPlateThickness = FieldDouble(Text(PlateThickness));
    c.ShearPlateFy = FieldDouble(Text(PlateFy));
    c.BoltEdgeDistance = FieldDouble(Text(BoltEdgeDistance));
    c.StubAboveGroundHeight = FieldDouble(Text(StubAboveGroundHeight));
    if (const CFootingSection* s = FindFootingSection(StubList, Text(StubSection))) {
        c.StubIsCruciform = s->IsType(SHAPE_CRUCIFORM);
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
        c.StubLegSize = c.StubThickness = c.StubBt = c.StubArea = c.StubWeightPerFoot = c.StubRz = 0.0;
    }
    c.StubFy = FieldDouble(Text(StubFy));
    c.StubSlope = FieldDouble(Text(StubSlope));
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
    c.CrossBeamSpacing = FieldDouble(Text(CrossBeamSpacing));
    c.CrossBeamFy = FieldDouble(Text(CrossBeamFy));
    c.CrossBeamFu = FieldDouble(Text(CrossBeamFu));
}

void CGrillageFootingForm::ShowResults(CGrillageFootingCapacity* c)
{
    static const char* const errors[ResultCount] = {"Uplift = error", "Compression = error", "Shear = error",
                                                    "Stub = error", "Pad beams = error", "Cross beams = error"};
    if (!c) {
        for (int i = 0; i < ResultCount; ++i) Results[i] = {errors[i], true};
        WeightText = {"Weight = error", false};
        return;
    }
    c->Calculate();
    auto show = [](const char* format, double ratio) {
        return FootingResultText{FormatFootingText(format, ratio), RatioIsBold(ratio, 1.0)};
    };
    Results[UpliftResult] = show("Uplift = %0.3f", c->UpliftRatio);
    Results[CompressionResult] = show("Compression = %0.3f", c->CompressionRatio);
    Results[ShearResult] = show("Shear = %0.3f", c->ShearPlateRatio);
    Results[StubResult] = show("Stub = %0.3f", c->StubRatio);
    Results[PadBeamsResult] = show("Pad beams = %0.3f", c->PadBeamRatio);
    Results[CrossBeamsResult] = show("Cross beams = %0.3f", c->CrossBeamRatio);
    c->CalculateWeights();
    WeightText = {FormatFootingText("Weight = %0.1f pounds", c->TotalWeight), false};
}

void CGrillageFootingForm::GetInputLines(StringList& lines) const
{
    using namespace GrillageField;
    auto line = [&](const char* format, int id) { lines.push_back(Format(format, Text(id).c_str())); };
    line("Uplift = %s kips", Uplift);
    line("Shear = %s kips", Shear);
    line("Compression = %s kips", Compression);
    lines.emplace_back();
    line("Depth = %s feet", Depth);
    line("Width = %s feet", Width);
    line("Soil density = %s pcf", SoilDensity);
    line("Bolt diameter = %s inches", BoltDiameter);
    lines.emplace_back();
    line("Shear plate depth = %s feet", PlateDepth);
    line("Shear plate height = %s inches", PlateHeight);
    line("Shear plate width = %s inches", PlateWidth);
    line("Shear plate thickness = %s inches", PlateThickness);
    line("Shear plate Fy = %s ksi", PlateFy);
    line("Shear plate bolt edge distance = %s inches", BoltEdgeDistance);
    lines.emplace_back();
    line("Stub section = %s", StubSection);
    line("Stub Fy = %s ksi", StubFy);
    line("Stub above ground height = %s feet", StubAboveGroundHeight);
    line("Stub slope = %s", StubSlope);
    lines.emplace_back();
    line("Pad beam section = %s", PadSection);
    line("Pad beam count = %s", PadCount);
    line("Pad beam Fy = %s ksi", PadFy);
    line("Cross beam section = %s", CrossBeamSection);
    line("Cross beam spacing = %s inches", CrossBeamSpacing);
    line("Cross beam Fy = %s ksi", CrossBeamFy);
    line("Cross beam Fu = %s ksi", CrossBeamFu);
}

void CGrillageFootingForm::ApplyOptimizedDesign(const GrillageDesign& d)
{
    using namespace GrillageField;
    SetText(Depth, Format("%g", d.depth));
    SetText(Width, Format("%g", d.width));
    SetText(PlateHeight, Format("%g", d.shearPlateHeight));
    SetText(PlateWidth, Format("%g", d.shearPlateWidth));
    SetText(PlateThickness, Format("%g", d.shearPlateThickness));
    CFootingPage& stub = pages_[Stub];
    if (const CSectionV9* section = database_ ? database_->FindByDescription(d.stub) : nullptr) {
        if (*StubCodeItem(section->ShapeType)) {
            stub.Select(StubCode, StubCodeItem(section->ShapeType));
            stub.Initialising = true;  // one recalculation below, with every value in place
            OnCodeChange();
            stub.Initialising = false;
        }
    }
    stub.Select(StubSection, d.stub);
    CFootingPage& beams = pages_[Beams];
    beams.Select(PadSection, d.padBeam);
    SetText(PadCount, Format("%d", d.padBeamCount));
    beams.Select(CrossBeamSection, d.crossBeam);
    SetText(CrossBeamSpacing, Format("%g", d.crossBeamSpacing));
    Recalculate();
    // Every page is kept as shown, the selected sections included.
    for (int page = 0; page < PageCount; ++page) SaveInputs(static_cast<Page>(page));
}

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
