/*
 * Defines the fields of the four input pages, turns their texts into the inputs of a capacity
 * object and passes its results on for display. The constructor sets up the pages, LoadPages fills
 * them and then asks for a recalculation. FillCapacity parses the texts into numbers and section
 * pointers, and ShowResults runs the calculation and hands over the eight utilizations. Two orders
 * tie these parts together: pages_ is indexed by the Page enum, and the result names, the Result
 * enum and the list in ShowResults must agree position by position.
 */
#include "footing/PadPierFootingForm.h"

#include "footing/FootingText.h"
#include "model/NumberText.h"
#include "model/SectionDataV9.h"
#include "model/Services.h"

namespace {
// All four pages store under this one section, so a key must be unique across the whole form and
// not just within its page.
const char* const kSection = "Pad Pier Footing Design";

// A number of 1 to 15 characters, zero or more.
FootingField ZeroOrMore(int id, const char* key, const char* def, const char* message)
{
    // The final true is what admits zero; fields that call FootingNumber directly leave it out and
    // must be above zero.
    return FootingNumber(id, key, def, message, true);
}
} // namespace

// The eight names are the uplift checks followed by the same four for compression, which is why
// they repeat. The pages below must be added in the order of the Page enum, because the other
// methods find them by that index.
CPadPierFootingForm::CPadPierFootingForm(const CSectionDataV9* database)
    : CFootingToolForm(FootingTool::PadPier,
                       {"Stub", "Bearing", "Overturning", "Sliding", "Stub", "Bearing", "Overturning", "Sliding"},
                       database)
{
    using namespace PadPierField;
    pages_.emplace_back(kSection, std::vector<FootingField>{
        ZeroOrMore(Uplift, "Uplift", "100", "Invalid value found in Uplift field"),
        ZeroOrMore(ShearUplift, "ShearUplift", "12.3", "Invalid value found in Shear (Uplift) field"),
        ZeroOrMore(Compression, "Compression", "120", "Invalid value found in Compression field"),
        ZeroOrMore(ShearCompression, "ShearCompression", "13.4", "Invalid value found in Shear (Compression) field"),
        // Every allowable load divides by this ratio: 0 passes no number.
        FootingNumber(UltimateAllowable, "UltimateAllowableRatio", "1.50", "Invalid value found in Ultimate / Allowable field")});
    // A soil cone of 0 is a valid entry: its tangent is zero, so the calculation takes the soil
    // above the pad as a straight block of the pad's own width.
    pages_.emplace_back(kSection, std::vector<FootingField>{
        ZeroOrMore(SoilDensity, "SoilDensity", "90", "Invalid value found in Soil Density field"),
        ZeroOrMore(ConcreteDensity, "ConcreteDensity", "150", "Invalid value found in Concrete Density field"),
        ZeroOrMore(QMax, "QMax", "3000", "Invalid value found in qmax field"),
        FootingEdit(SoilCone, "SoilCone", "30",
                    FootingRangeRule("Invalid value found in Soil Cone field", true, 0.0, 45.0,
                              "Invalid value found in Soil Cone field (valid range = 0 - 45)")),
        ZeroOrMore(FrictionCoef, "FrictionCoef", "0.30", "Invalid value found in Friction Coef. field"),
        ZeroOrMore(PassivePressure, "PassivePressure", "250", "Invalid value found in Passive Pressure field"),
        // A safety factor multiplies its utilization: 0 would pass every
        // design, so the factors must be above zero.
        FootingNumber(SFOverturning, "SFOT", "1.50", "Invalid value found in Overturning Safety Factor field"),
        FootingNumber(SFSliding, "SFSliding", "1.50", "Invalid value found in Sliding Factor field"),
        ZeroOrMore(UpliftBond, "UpliftBond", "75", "Invalid value found in Stub Uplift Bond field"),
        ZeroOrMore(CompressionBond, "CompressionBond", "150", "Invalid value found in Stub Compression Bond field"),
        ZeroOrMore(ClipStress, "ClipStress", "1500", "Invalid value found in Stub Clip Stress field")});
    // The stub section field is built without items because its choices depend on the stub code
    // and come from the database, while the clip angle field offers a fixed list of three.
    pages_.emplace_back(kSection, std::vector<FootingField>{
        FootingList(StubCode, "", "", StubCodeItems()),
        FootingList(StubSection, "Stub Section", "L6x6x3/4", {}, FootingSectionRule("Invalid Stub section")),
        ZeroOrMore(Embedment, "Embedment", "4.5", "Invalid value found in Stub embedment field"),
        ZeroOrMore(DiagonalHeight, "Diagonal Height", "0.5", "Invalid value found in Diagonal height field"),
        FootingEdit(ClipAngleCount, "Clip Angle Count", "4", FootingCountRule("Invalid value found in Clip angle count field")),
        FootingList(ClipSection, "Clip Angle Section", "L3x3x3/8", {"L3x3x3/8", "L4x4x1/2", "L5x5x5/8"},
                    FootingSectionRule("Invalid Clip Angle section"))});
    // Dimensions must be above zero. The pad width in particular is a divisor in the bearing
    // pressure, Q / B / B.
    pages_.emplace_back(kSection, std::vector<FootingField>{
        FootingNumber(Depth, "Depth", "8", "Invalid value found in Depth field"),
        FootingNumber(PierWidth, "Pier DB", "3", "Invalid value found in Pier D/B field"),
        FootingNumber(PierHeight, "Pier Height", "4", "Invalid value found in Pier height field"),
        FootingNumber(PadWidth, "Pad B", "12.5", "Invalid value found in Pad B field"),
        FootingNumber(PadHeight, "Pad H", "1.5", "Invalid value found in Pad H field")});
    // Gives the page along with the two field ids, since an id alone does not identify a field in
    // this form.
    SetStubCodeFields({Stub, StubCode, StubSection});
}

// Replaces the contents of the list. Sections keep their database order, and an unknown code or a
// missing database leaves the list empty.
void CPadPierFootingForm::ListSectionsForCode(const std::string& code, StringList& list) const
{
    list.clear();
    const int type = StubCodeShapeType(code);
    if (!database_ || type == 0) return;
    for (const CSectionV9* section : database_->GetSectionList())
        if (section->ShapeType == type && !section->Metric) list.push_back(section->Description);
}

// The pages are loaded between the two SetInitialising calls, and Recalculate comes last, when all
// four hold their values. Calculating earlier would mix loaded fields with ones not yet loaded.
void CPadPierFootingForm::LoadPages()
{
    SetInitialising(true);
    pages_[Loads].Load();
    pages_[Design].Load();
    LoadStubPage();
    pages_[Dimensions].Load();
    SetInitialising(false);
    Recalculate();
}

// Parses the texts without checking them, so the fields should have passed their rules first.
// Calculated and Listing are left alone: the caller attaches the listing, and an object that was
// already calculated would keep its old results despite the new inputs.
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
    // The capacity keeps only a pointer, so the database must outlive its use. Calculate tests
    // this pointer and the clip angle's for null before reading them.
    c.StubSection = FindSection(Text(Stub, StubSection));
    c.StubEmbedment = value(Stub, Embedment);
    c.ClipAngleCount = FieldInt(Text(Stub, ClipAngleCount));
    c.DiagonalHeight = value(Stub, DiagonalHeight);
    c.ClipAngleSection = FindSection(Text(Stub, ClipSection));
    c.Depth = value(Dimensions, Depth);
    c.PierWidth = value(Dimensions, PierWidth);
    c.PierHeight = value(Dimensions, PierHeight);
    c.PadWidth = value(Dimensions, PadWidth);
    // The field labelled Pad H is the pad's thickness, not a height above ground.
    c.PadThickness = value(Dimensions, PadHeight);
}

// A null capacity selects the error display. Otherwise Calculate is called here without asking
// whether it already ran, because a finished object returns at once and keeps its numbers.
void CPadPierFootingForm::ShowResults(CPadPierFootingCapacity* c)
{
    if (!c) {
        ShowErrorResults();
        return;
    }
    c->Calculate();
    // The order is that of the Result enum, with bearing before overturning, although Calculate
    // works out overturning first. A swap here would show a number under the wrong name. A
    // utilization of 1.0 means the check is exactly used up.
    ShowRatioResults({c->StubUpliftUtilization, c->BearingUpliftUtilization, c->OverturningUpliftUtilization,
                      c->SlidingUpliftUtilization, c->StubCompressionUtilization, c->BearingCompressionUtilization,
                      c->OverturningCompressionUtilization, c->SlidingCompressionUtilization},
                     1.0);
}

// Prints the field texts as entered, not the parsed numbers, so an entry of 12.50 keeps its
// trailing zero. Lines are appended without clearing the list, and empty lines separate the pages.
void CPadPierFootingForm::GetInputLines(StringList& lines) const
{
    using namespace PadPierField;
    // Each format must hold exactly one %s, because the field's text is the only argument passed.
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
    // The picture numbers do not follow the page order: Stub has 347 and Dimensions 346. A value
    // that is no page, such as PageCount, gives 0.
    switch (page) {
    case Loads: return 344;
    case Design: return 345;
    case Stub: return 347;
    case Dimensions: return 346;
    default: return 0;
    }
}
