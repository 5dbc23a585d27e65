#include "footing/PadPierFootingForm.h"

#include "footing/FootingText.h"
#include "footing/GrillageFootingForm.h"
#include "model/NumberText.h"
#include "model/SectionDataV9.h"
#include "model/Services.h"

namespace {
const char* const kSection = "Pad Pier Footing Design";

FootingField Edit(int id, const char* key, const char* def) { return FootingField{id, key, def, FootingFieldKind::Edit, {}, def}; }
FootingField List(int id, const char* key, const char* def, StringList items = {})
{
    FootingField field{id, key, def, FootingFieldKind::List, std::move(items), {}};
    field.text = field.items.empty() ? std::string() : field.items.front();
    return field;
}
} // namespace

CPadPierFootingForm::CPadPierFootingForm(const CSectionDataV9* database) : database_(database)
{
    using namespace PadPierField;
    pages_.emplace_back(kSection, std::vector<FootingField>{
        Edit(Uplift, "Uplift", "100"), Edit(ShearUplift, "ShearUplift", "12.3"),
        Edit(Compression, "Compression", "120"), Edit(ShearCompression, "ShearCompression", "13.4"),
        Edit(UltimateAllowable, "UltimateAllowableRatio", "1.50")});
    pages_.emplace_back(kSection, std::vector<FootingField>{
        Edit(SoilDensity, "SoilDensity", "90"), Edit(ConcreteDensity, "ConcreteDensity", "150"),
        Edit(QMax, "QMax", "3000"), Edit(SoilCone, "SoilCone", "30"), Edit(FrictionCoef, "FrictionCoef", "0.30"),
        Edit(PassivePressure, "PassivePressure", "250"), Edit(SFOverturning, "SFOT", "1.50"),
        Edit(SFSliding, "SFSliding", "1.50"), Edit(UpliftBond, "UpliftBond", "75"),
        Edit(CompressionBond, "CompressionBond", "150"), Edit(ClipStress, "ClipStress", "1500")});
    pages_.emplace_back(kSection, std::vector<FootingField>{
        List(StubCode, "", "", {"ESW - Single Angle Welded", "ESE - Single Angle Equal Legs", "E4C - 4 Angle Cruciform"}),
        List(StubSection, "Stub Section", "L6x6x3/4"), Edit(Embedment, "Embedment", "4.5"),
        Edit(DiagonalHeight, "Diagonal Height", "0.5"), Edit(ClipAngleCount, "Clip Angle Count", "4"),
        List(ClipSection, "Clip Angle Section", "L3x3x3/8", {"L3x3x3/8", "L4x4x1/2", "L5x5x5/8"})});
    pages_.emplace_back(kSection, std::vector<FootingField>{
        Edit(Depth, "Depth", "8"), Edit(PierWidth, "Pier DB", "3"), Edit(PierHeight, "Pier Height", "4"),
        Edit(PadWidth, "Pad B", "12.5"), Edit(PadHeight, "Pad H", "1.5")});
    for (FootingResultText& result : Results) result = {"", false};
}

const CSectionV9* CPadPierFootingForm::FindSection(const std::string& description) const
{
    return database_ ? database_->FindByDescription(description) : nullptr;
}

void CPadPierFootingForm::ListSectionsForCode(const std::string& code, StringList& list) const
{
    list.clear();
    const int type = StubCodeShapeType(code);
    if (!database_ || type == 0) return;
    for (const CSectionV9* section : database_->GetSectionList())
        if (section->ShapeType == type && !section->Metric) list.push_back(section->Description);
}

void CPadPierFootingForm::LoadPages()
{
    using namespace PadPierField;
    for (CFootingPage& page : pages_) page.Initialising = true;
    pages_[Loads].Load();
    pages_[Design].Load();
    CFootingPage& stub = pages_[Stub];
    stub.Select(StubCode, "ESE - Single Angle Equal Legs");
    if (const CSectionV9* section = FindSection(Profile().GetString(kSection, "Stub Section", "L6x6x3/4"))) {
        if (*StubCodeItem(section->ShapeType)) stub.Select(StubCode, StubCodeItem(section->ShapeType));
    }
    OnCodeChange();
    stub.Load();
    pages_[Dimensions].Load();
    for (CFootingPage& page : pages_) page.Initialising = false;
    Recalculate();
}

void CPadPierFootingForm::OnCodeChange()
{
    CFootingPage& stub = pages_[Stub];
    StringList names;
    ListSectionsForCode(stub.Text(PadPierField::StubCode), names);
    stub.SetItems(PadPierField::StubSection, names);
    if (!stub.Initialising) {
        Recalculate();
        SaveInputs(Stub);
    }
}

void CPadPierFootingForm::OnInputChange(Page page)
{
    if (pages_[page].Initialising) return;
    Recalculate();
    SaveInputs(page);
}

void CPadPierFootingForm::SaveInputs(Page page) const { pages_[page].Save(); }

void CPadPierFootingForm::Recalculate()
{
    Details.CalculationList.clear();
    if (!ValidateInputs()) {
        ShowResults(nullptr);
        return;
    }
    CPadPierFootingCapacity capacity;
    FillCapacity(capacity);
    capacity.Listing = &Details.CalculationList;
    ShowResults(&capacity);
}

bool CPadPierFootingForm::ValidateInputs()
{
    bool ok = true;
    for (int page = 0; page < PageCount; ++page) ok = ValidatePage(static_cast<Page>(page), Details.CalculationList) && ok;
    return ok;
}

bool CPadPierFootingForm::ValidatePage(Page page, StringList& messages) const
{
    using namespace PadPierField;
    bool ok = true;
    auto fail = [&](const char* message) {
        messages.emplace_back(message);
        ok = false;
    };
    // Rule A: a number of 1 to 15 characters, zero or more.
    auto ruleA = [&](int id, const char* message) {
        if (!IsFieldNumber(Text(page, id), true)) fail(message);
    };
    // Rule E: a number above zero.
    auto ruleE = [&](int id, const char* message) {
        if (!ValidateNumberText(Text(page, id), false, false, false)) fail(message);
    };
    switch (page) {
    case Loads:
        ruleA(Uplift, "Invalid value found in Uplift field");
        ruleA(ShearUplift, "Invalid value found in Shear (Uplift) field");
        ruleA(Compression, "Invalid value found in Compression field");
        ruleA(ShearCompression, "Invalid value found in Shear (Compression) field");
        // Every allowable load divides by this ratio: 0 passes no number.
        if (!IsFieldNumber(Text(page, UltimateAllowable), false)) fail("Invalid value found in Ultimate / Allowable field");
        break;
    case Design: {
        ruleA(SoilDensity, "Invalid value found in Soil Density field");
        ruleA(ConcreteDensity, "Invalid value found in Concrete Density field");
        ruleA(QMax, "Invalid value found in qmax field");
        ruleA(SoilCone, "Invalid value found in Soil Cone field");
        const double cone = FieldDouble(Text(page, SoilCone));
        if (!(cone >= 0.0 && cone <= 45.0)) fail("Invalid value found in Soil Cone field (valid range = 0 - 45)");
        ruleA(FrictionCoef, "Invalid value found in Friction Coef. field");
        ruleA(PassivePressure, "Invalid value found in Passive Pressure field");
        // A safety factor multiplies its utilization: 0 would pass every
        // design, so the factors must be above zero.
        ruleE(SFOverturning, "Invalid value found in Overturning Safety Factor field");
        ruleE(SFSliding, "Invalid value found in Sliding Factor field");
        ruleA(UpliftBond, "Invalid value found in Stub Uplift Bond field");
        ruleA(CompressionBond, "Invalid value found in Stub Compression Bond field");
        ruleA(ClipStress, "Invalid value found in Stub Clip Stress field");
        break;
    }
    case Stub:
        if (!FindSection(Text(page, StubSection))) fail("Invalid Stub section");
        ruleA(Embedment, "Invalid value found in Stub embedment field");
        ruleA(DiagonalHeight, "Invalid value found in Diagonal height field");
        if (!ValidateNonNegativeIntegerText(Text(page, ClipAngleCount), false, false))
            fail("Invalid value found in Clip angle count field");
        if (!FindSection(Text(page, ClipSection))) fail("Invalid Clip Angle section");
        break;
    case Dimensions:
        ruleE(Depth, "Invalid value found in Depth field");
        ruleE(PierWidth, "Invalid value found in Pier D/B field");
        ruleE(PierHeight, "Invalid value found in Pier height field");
        ruleE(PadWidth, "Invalid value found in Pad B field");
        ruleE(PadHeight, "Invalid value found in Pad H field");
        break;
    default:
        break;
    }
    return ok;
}

void CPadPierFootingForm::FillCapacity(CPadPierFootingCapacity& c) const
{
    using namespace PadPierField;
    auto value = [this](Page page, int id) { return FieldDouble(Text(page, id)); };
    c.Uplift = value(Loads, Uplift);
    c.ShearWithUplift = value(Loads, ShearUplift);
    c.Compression = value(Loads, Compression);
    c.ShearWithCompression = value(Loads, ShearCompression);
    c.UltimateAllowableRatio = value(Loads, UltimateAllowable);
    c.SoilDensity = value(Design, SoilDensity);
    c.ConcreteDensity = value(Design, ConcreteDensity);
    c.QMax = value(Design, QMax);
    c.SoilCone = value(Design, SoilCone);
    c.FrictionCoefficient = value(Design, FrictionCoef);
    c.PassivePressure = value(Design, PassivePressure);
    c.OverturningSafetyFactor = value(Design, SFOverturning);
    c.SlidingSafetyFactor = value(Design, SFSliding);
    c.UpliftBond = value(Design, UpliftBond);
    c.CompressionBond = value(Design, CompressionBond);
    c.ClipStress = value(Design, ClipStress);
    c.StubSection = FindSection(Text(Stub, StubSection));
    c.StubEmbedment = value(Stub, Embedment);
    c.ClipAngleCount = FieldInt(Text(Stub, ClipAngleCount));
    c.DiagonalHeight = value(Stub, DiagonalHeight);
    c.ClipAngleSection = FindSection(Text(Stub, ClipSection));
    c.Depth = value(Dimensions, Depth);
    c.PierWidth = value(Dimensions, PierWidth);
    c.PierHeight = value(Dimensions, PierHeight);
    c.PadWidth = value(Dimensions, PadWidth);
    c.PadThickness = value(Dimensions, PadHeight);
}

void CPadPierFootingForm::ShowResults(CPadPierFootingCapacity* c)
{
    static const char* const errors[ResultCount] = {"Stub = error", "Bearing = error", "Overturning = error",
                                                    "Sliding = error", "Stub = error", "Bearing = error",
                                                    "Overturning = error", "Sliding = error"};
    if (!c) {
        for (int i = 0; i < ResultCount; ++i) Results[i] = {errors[i], true};
        return;
    }
    c->Calculate();
    const double values[ResultCount] = {
        c->StubUpliftUtilization, c->BearingUpliftUtilization, c->OverturningUpliftUtilization,
        c->SlidingUpliftUtilization, c->StubCompressionUtilization, c->BearingCompressionUtilization,
        c->OverturningCompressionUtilization, c->SlidingCompressionUtilization};
    static const char* const formats[4] = {"Stub = %0.3f", "Bearing = %0.3f", "Overturning = %0.3f", "Sliding = %0.3f"};
    for (int i = 0; i < ResultCount; ++i)
        Results[i] = {FormatFootingText(formats[i % 4], values[i]), RatioIsBold(values[i], 1.0)};
}

void CPadPierFootingForm::GetInputLines(StringList& lines) const
{
    using namespace PadPierField;
    auto line = [&](const char* format, Page page, int id) { lines.push_back(Format(format, Text(page, id).c_str())); };
    line("Uplift = %s kips", Loads, Uplift);
    line("Shear - Uplift = %s kips", Loads, ShearUplift);
    line("Compression = %s kips", Loads, Compression);
    line("Shear - Compression = %s kips", Loads, ShearCompression);
    line("Ultimate / Allowable ratio = %s", Loads, UltimateAllowable);
    lines.emplace_back();
    line("Soil Density = %s pcf", Design, SoilDensity);
    line("Concrete Density = %s pcf", Design, ConcreteDensity);
    line("qmax = %s psf", Design, QMax);
    line("Soil Cone = %s degrees", Design, SoilCone);
    line("Soil Friction Coef. = %s", Design, FrictionCoef);
    line("Soil Passive Pressure = %s pcf", Design, PassivePressure);
    line("Overturning SF = %s", Design, SFOverturning);
    line("Sliding SF = %s", Design, SFSliding);
    line("Stub uplift bond = %s psi", Design, UpliftBond);
    line("Stub compression bond = %s psi", Design, CompressionBond);
    line("Stub clip stress = %s psi", Design, ClipStress);
    lines.emplace_back();
    line("Stub section = %s", Stub, StubSection);
    line("Stub embedment = %s feet", Stub, Embedment);
    line("Stub diagonal height = %s feet", Stub, DiagonalHeight);
    line("Clip angle count = %s", Stub, ClipAngleCount);
    line("Clip angle section = %s", Stub, ClipSection);
    lines.emplace_back();
    line("Depth = %s feet", Dimensions, Depth);
    line("Pier width = %s feet", Dimensions, PierWidth);
    line("Pier height = %s feet", Dimensions, PierHeight);
    line("Pad width = %s feet", Dimensions, PadWidth);
    line("Pad thickness = %s feet", Dimensions, PadHeight);
    lines.emplace_back();
}

int CPadPierFootingForm::Picture(Page page)
{
    switch (page) {
    case Loads: return 344;
    case Design: return 345;
    case Stub: return 347;
    case Dimensions: return 346;
    default: return 0;
    }
}
