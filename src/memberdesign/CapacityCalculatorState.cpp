/*
 * Turns one set of inputs into lists of result text and lays those lists out for printing. SetCode
 * refills the section list and goes on to Recalculate, which looks up the section and material,
 * checks the numbers, fills group_ and capacity_ and runs the calculation. The line builders read
 * group_ and capacity_, so each must follow the calculation it reports. A failed lookup or a
 * rejected number becomes a line in the lists, while an exception goes to ShowMessage. A change
 * made through Inputs() has no effect on the lists until Recalculate runs.
 */
#include "memberdesign/CapacityCalculatorState.h"

#include "app/FieldBinding.h"
#include "model/Material.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/ReferenceData.h"
#include "model/SectionV9.h"
#include "model/Services.h"

#include <algorithm>
#include <exception>

// Leaving out the first family text shifts the numbering: index 0 here is entry 1 of
// SectionFamilyTexts(). SetCode adds its own offset to the same index, so the two must change
// together.
const StringList& CapacityCodes()
{
    // Every member code but the dummy's.
    static const StringList codes(SectionFamilyTexts().begin() + 1, SectionFamilyTexts().end());
    return codes;
}

// The number that opens a text is data: Recalculate and AddCompressionLines parse it and use it as
// the equation number. Index 2, for example, stands for equation 7, so rewording an entry must
// keep its leading number.
const StringList& CapacityEquations()
{
    static const StringList equations = {"No Adjustment", "6 - 30 + 0.75 L/r", "7 - 60 + 0.50 L/r",
                                         "8 - 28.6 + 0.76 L/r", "9 - 46.2 + 0.615 L/r"};
    return equations;
}

// The leading digit is parsed into group_.OLeg, and AddTensionLines compares it with 1 and 2.
const StringList& CapacityOutstandingLegs()
{
    static const StringList legs = {"0 - Bolted on both legs", "1 - Bolted on long leg", "2 - Bolted on short leg"};
    return legs;
}

// The chosen text itself is kept in the inputs, not its index. Recalculate parses it as a number
// unless it equals "Weld" exactly.
const StringList& CapacityBoltSizes()
{
    static const StringList sizes = {"0.500", "0.625", "0.750", "0.875", "1.000", "1.125", "Weld"};
    return sizes;
}

namespace {

// An index outside the list, such as -1 or any index into an empty list, gives a shared empty
// string, so callers need no range check. The result is a reference, good only while the list is
// left unchanged.
const std::string& Item(const StringList& list, int index)
{
    static const std::string none;
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : none;
}

// These shape types are reported with rz as the second radius of gyration; the others are reported
// with ry.
bool IsSingleAngle(int t) { return t == 2 || t == 5 || t == 6 || t == 24; }

} // namespace

// The group and the capacity point at each other inside this object, so it must not be copied or
// moved: the pointers would still lead to the old one. The materials are listed before SetCode
// because SetCode already recalculates and reads them. The model function is called here too, so
// it must be ready for use.
CCapacityCalculatorState::CCapacityCalculatorState(std::function<CModelData*()> model) : model_(std::move(model))
{
    group_.MemberGroup = "A";
    group_.Capacity = &capacity_;
    capacity_.MemberGroup = &group_;
    materialTable_.GetMaterialList(materials_);
    SetCode(1);
}

// Without a model the list stays empty, and Recalculate then reports that no valid section was
// found.
void CCapacityCalculatorState::SetCode(int code)
{
    inputs_.Code = code;
    sections_.clear();
    if (CModelData* model = model_ ? model_() : nullptr) {
        StringList list;
        // The family number is the code index plus 2: the default code 1 asks for family 3.
        model->GetSectionListByFamily(code + 2, list);
        sections_.assign(list.rbegin(), list.rend());
    }
    // The old index would point at an unrelated section of the new family, so it is dropped before
    // the recalculation.
    inputs_.SectionIndex = 0;
    Recalculate();
}

// The database is searched first, so its section wins over one of the model's with the same
// description. The result belongs to the database or the model, not to the calculator.
const CSectionV9* CCapacityCalculatorState::FindSection(const std::string& description) const
{
    if (description.empty()) return nullptr;
    if (CSectionV9* section = FindDatabaseSection(description)) return section;
    // The list also offers the model's own sections: they are found too.
    CModelData* model = model_ ? model_() : nullptr;
    return model ? model->FindSection(description) : nullptr;
}

std::string CCapacityCalculatorState::PrintTitle() const
{
    return inputs_.Asce ? "Member Capacity Calculator - based on ASCE 10 - 97 techniques"
                        : "Member Capacity Calculator - based on QVR techniques";
}

// Works in stages, each needing the one before: section and material, number checks, compression,
// tension. The property lists are filled as soon as their lookup succeeds, even if a later stage
// stops. On an early return group_ and capacity_ keep the values of the previous calculation.
void CCapacityCalculatorState::Recalculate()
{
    compression_.clear();
    tension_.clear();
    sectionLines_.clear();
    materialLines_.clear();
    const CSectionV9* section = FindSection(Item(sections_, inputs_.SectionIndex));
    if (section) {
        const CSectionV9& s = *section;
        const int t = s.ShapeType;
        sectionLines_ = {s.Description,
                         Format("Area = %g sq in", s.Area),
                         Format("X = %g in", s.X),
                         Format("Y = %g in", s.Y),
                         Format("Ix = %g in^4", s.Ix),
                         Format("Iy = %g in^4", s.Iy),
                         Format("J = %g in^4", s.J),
                         Format("rx = %g in", s.Rx),
                         Format("ry = %g in", s.Ry)};
        if (IsSingleAngle(t)) sectionLines_.push_back(Format("rz = %g in", s.Rz));
        sectionLines_.push_back(Format("Sx = %g in^3", s.Sx));
        sectionLines_.push_back(Format("Sy = %g in^3", s.Sy));
        if ((t >= 5 && t <= 9) || t == 2 || t == 24 || t == 25) sectionLines_.push_back(Format("b/t = %g", s.bt));
    } else {
        // The compression and tension lists carry the message as well, and if the material is
        // missing too they show both, section first.
        for (StringList* list : {&sectionLines_, &compression_, &tension_}) list->push_back("Failed to find valid section");
    }
    // A material is looked up by the number that opens its list text, not by its position in the
    // list.
    const CMaterial* material = materialTable_.FindMaterial(ParseLeadingInt(Item(materials_, inputs_.MaterialIndex)));
    if (material) {
        materialLines_ = {material->Description, Format("E = %g ksi", material->E), Format("G = %g ksi", material->G),
                          Format("Fy = %g ksi", material->Fy), Format("Fu = %g ksi", material->Fu)};
    } else {
        for (StringList* list : {&materialLines_, &compression_, &tension_})
            list->push_back("Failed to find valid material");
    }
    if (!section || !material) return;
    // Puts the same message in both result lists. Only the first bad field is named, since each
    // check returns at once.
    const auto invalid = [&](const char* field) {
        const std::string text = Format("Invalid value in %s field.", field);
        compression_.push_back(text);
        tension_.push_back(text);
    };
    if (!GetNumberError(inputs_.LengthX).empty()) return invalid("X Braced Length");
    if (!GetNumberError(inputs_.LengthZ).empty()) return invalid("Z Braced Length");
    // A weld has no diameter to parse, so it must skip the number check; further down -1 stands
    // for it as the bolt diameter.
    const bool weld = inputs_.BoltSize == "Weld";
    if (!weld && !GetNumberError(inputs_.BoltSize).empty()) return invalid("Bolt Size");

    // Starts from a fresh group so that nothing set by an earlier calculation carries over. This
    // also clears the link to the capacity, which is why it is set again, as is the capacity's
    // link back below.
    group_ = CMemberGroup{};
    group_.MemberGroup = "A";
    group_.Capacity = &capacity_;
    group_.Section = const_cast<CSectionV9*>(section);
    group_.Material = const_cast<CMaterial*>(material);
    group_.BracedLengthX = ParseLeadingDouble(inputs_.LengthX);
    group_.BracedLengthZ = ParseLeadingDouble(inputs_.LengthZ);
    group_.Eqx = static_cast<std::uint16_t>(ParseLeadingInt(Item(CapacityEquations(), inputs_.EquationX)));
    group_.Eqz = static_cast<std::uint16_t>(ParseLeadingInt(Item(CapacityEquations(), inputs_.EquationZ)));
    group_.BoltDiameter = weld ? -1.0 : ParseLeadingDouble(inputs_.BoltSize);
    group_.Holes = ParseLeadingDouble(inputs_.Holes);
    group_.OLeg = ParseLeadingInt(Item(CapacityOutstandingLegs(), inputs_.OutstandingLeg));
    group_.PT = inputs_.PrimaryTension ? 1 : 0;
    capacity_ = CCapacity{};
    capacity_.MemberGroup = &group_;
    const StressMethodCode method = inputs_.Asce ? StressMethodCode::ASCE10 : StressMethodCode::QVR1;
    try {
        // The compression lines are written before tension is calculated, so an exception in the
        // tension step still leaves them readable and only the tension list empty.
        capacity_.Calculate(method);
        AddCompressionLines(*section);
        capacity_.CalculateTension(method, 0.625);
        AddTensionLines();
    } catch (const std::exception& e) {
        ShowMessage("  Error - %.255s", e.what());
    } catch (...) {
        ShowMessage("An unexpected error occured while running the CCapacityDlg::ShowResults() function. No "
                    "specific information is available.");
    }
}

// Needs capacity_.Calculate to have run. Both branches replace the whole list, and the lines
// common to all shapes are appended after them.
void CCapacityCalculatorState::AddCompressionLines(const CSectionV9& s)
{
    const int t = s.ShapeType;
    const double lx = group_.BracedLengthX;
    const double lz = group_.BracedLengthZ;
    const int eqx = ParseLeadingInt(Item(CapacityEquations(), inputs_.EquationX));
    const int eqz = ParseLeadingInt(Item(CapacityEquations(), inputs_.EquationZ));
    // Lengths are in feet and radii in inches, hence the 12: 10 feet with r = 2 gives 120 / 2 =
    // 60. A zero radius gives 0 instead of a division by zero.
    const auto over = [](double length, double r) { return r != 0.0 ? length * 12.0 / r : 0.0; };
    if (IsSingleAngle(t)) {
        compression_ = {Format("lx = %g feet", lx),           Format("lz = %g feet", lz),
                        Format("l/rx = %g", over(lx, s.Rx)), Format("l/rz = %g", over(lz, s.Rz)),
                        Format("Eq x = %d", eqx),            Format("Eq z = %d", eqz),
                        Format("kl/rx = %g", capacity_.KLRx), Format("kl/rz = %g", capacity_.KLRz)};
    } else {
        // The Z inputs and results serve as the y axis here: the same length and kl/r are labelled
        // y, and the radius is ry.
        compression_ = {Format("lx = %g feet", lx),           Format("ly = %g feet", lz),
                        Format("l/rx = %g", over(lx, s.Rx)), Format("l/ry = %g", over(lz, s.Ry)),
                        Format("Eq x = %d", eqx),            Format("Eq y = %d", eqz),
                        Format("kl/rx = %g", capacity_.KLRx), Format("kl/ry = %g", capacity_.KLRz)};
        if (t == 3 || t == 4) compression_.push_back(Format("kl/rt = %g", capacity_.KLRt));
    }
    compression_.push_back(Format("Fcr = %g ksi", capacity_.FyReduced));
    compression_.push_back(Format("Cc = %g", capacity_.Cc));
    compression_.push_back(Format("Fa = %g ksi", capacity_.Fa));
    compression_.push_back(Format("Compression capacity = %g kips", capacity_.CompressionCapacity));
}

// Needs CalculateTension to have run. Any leg value other than 1 or 2 reads as bolted on both
// legs.
void CCapacityCalculatorState::AddTensionLines()
{
    const int leg = group_.OLeg;
    tension_ = {leg == 1   ? "Outstanding Leg = bolted on long leg"
                : leg == 2 ? "Outstanding Leg = bolted on short leg"
                           : "Outstanding Leg = bolted on both legs",
                Format("Bolt Size = %g inches", group_.BoltDiameter),
                Format("Hole Size = %g inches", capacity_.HoleDiameter),
                Format("Holes = %g", group_.Holes),
                Format("Net Area = %g sq in", capacity_.NetArea),
                Format("Ft = %g ksi", capacity_.Ft),
                Format("Tension capacity = %g kips", capacity_.TensionCapacity)};
}

std::vector<CapacityPrintText> CCapacityCalculatorState::PrintPage(int x0, int y0, int width, int L, int W) const
{
    std::vector<CapacityPrintText> page;
    page.push_back({x0, y0, PrintTitle()});
    // Stacks two headed lists in one column. With y0 = 0, L = 10 and three lines in the first
    // list, its heading is at 20 and its lines at 40, 50 and 60; the second heading is at 90 and
    // its lines start at 110. The second list thus moves down as the first grows.
    const auto column = [&](int x, const char* first, const StringList& firstLines, const char* second,
                            const StringList& secondLines) {
        page.push_back({x, y0 + 2 * L, first});
        int y = y0 + 4 * L;
        for (const std::string& line : firstLines) {
            page.push_back({x + 2 * W, y, line});
            y += L;
        }
        y += 2 * L;
        page.push_back({x, y, second});
        y += 2 * L;
        for (const std::string& line : secondLines) {
            page.push_back({x + 2 * W, y, line});
            y += L;
        }
    };
    column(x0, "Section Properties", sectionLines_, "Material Properties", materialLines_);
    // The right column starts at half the width, and its headings do not depend on the length of
    // the left one.
    column(x0 + width / 2, "Compression", compression_, "Tension", tension_);
    return page;
}
