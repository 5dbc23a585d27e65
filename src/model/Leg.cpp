/*
 * Reads the sub-lines of a leg block into a CLeg and turns single settings back into text, both
 * driven by one table. Each row names a line kind, a way of reading and the accessors of the
 * fields it fills; the row is found by subtracting the first sub-line kind from the given one.
 * That works only while the enumeration and the table stand in the same order, which is checked
 * when the table is built on first use. Reading stores the text as written, where the row has a
 * slot for it, and then the converted value; the bolt line writers use the stored texts.
 */
#include "model/Leg.h"

#include "model/LegLines.h"
#include "model/Material.h"
#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "model/SectionV9.h"

#include <stdexcept>
#include <type_traits>
#include <vector>

namespace {

// Larger numbers wrap instead of being clamped: 70000 becomes 70000 - 65536 = 4464.
std::uint16_t ReadUShort(const std::string& text)
{
    return static_cast<std::uint16_t>(static_cast<unsigned int>(ParseLeadingInt(text)) & 0xFFFFu);
}

// Line kinds of the leg's label line and sub-lines, in the order of the block.
enum LegLine {
    // The codes count up from the label line, so a name inserted in the middle shifts every later
    // code, and its table row has to go in at the same place.
    LegLabel = kLegLabelLine,
    LegTopHeight,
    LegHeight,
    LegBottomHeight,
    LegStubHeight,
    LegSectionLine,
    LegMaterialLine,
    LegPatternLine,
    LegBracePoints,
    LegRedundant,
    LegBoltCount,
    LegBoltType,
    LegBoltShearPlanes,
    LegBoltBearingSurfaces,
    LegTensionHoles,
    // The ten diagonal kinds repeat the ten of the main leg in the same order, so each lies ten
    // above its counterpart.
    LegDiagonalSection,
    LegDiagonalMaterial,
    LegDiagonalPattern,
    LegDiagonalBracePoints,
    LegDiagonalRedundant,
    LegDiagonalBoltCount,
    LegDiagonalBoltType,
    LegDiagonalBoltShearPlanes,
    LegDiagonalBoltBearingSurfaces,
    LegDiagonalTensionHoles,
    LegDiagonalStaggerFactor,
    LegDesign,
    LegOptimizationLegSection,
    LegOptimizationDiagonalSection,
    LegOptimizationMaxStress,
    LegOptimizationLegMinklr,
    LegOptimizationDiagonalMinklr,
    LegOptimizationDiagonalMinTh,
    LegOptimizationwBraceLimit,
    LegComment,
};

// How a sub-line's value is read into the leg.
enum class LegValue : std::uint8_t {
    Real,      // the number the text starts with, 0 when none
    Integer,   // the integer it starts with, 0 when none
    Label,     // that integer's low 16 bits
    Text,      // the text as written
    Section,   // the section the text describes, looked up in the model (none without one)
    Material,  // the material numbered by the label the text starts with ("2 - A36" from the
               // add-multiple-legs window names material 2)
    Added,     // the text added at the end of a list (a redundant)
    Flag,      // 1 for "T" in any case, 0 for any other text
    Elements,  // each of the list's first elements that is not empty, into its own place
};

// One row per sub-line kind, in kind order: how its value is read, where its text is kept as
// written (the leg designer writes those back unchanged) and where the value goes. A new
// sub-line is one row here.
struct LegLineRow {
    // The accessors take the leg as an argument, so one shared table serves every leg. A row fills
    // the one value slot that its way of reading uses and leaves the others null.
    int kind;
    LegValue how;
    // Null for settings whose text is not stored apart from the value, such as the redundants, the
    // design elements and the optimisation limits.
    std::string* (*kept)(CLeg&) = nullptr;
    double* (*real)(CLeg&) = nullptr;
    std::int32_t* (*integer)(CLeg&) = nullptr;
    std::uint16_t* (*label)(CLeg&) = nullptr;
    std::string* (*text)(CLeg&) = nullptr;  // Elements: the first of `count`
    StringList* (*list)(CLeg&) = nullptr;
    CSectionV9** (*section)(CLeg&) = nullptr;
    CMaterial** (*material)(CLeg&) = nullptr;
    int count = 1;
};

// A field of the leg, and a field of one of its parts.
template <auto M>
auto* LegField(CLeg& leg)
{
    // An array member yields a pointer to its first element, which is what lets the five design
    // texts fit the same string slot as a single text.
    if constexpr (std::is_array_v<std::remove_reference_t<decltype(leg.*M)>>) return &(leg.*M)[0];
    else return &(leg.*M);
}
// The first member pointer picks the part and the second the field in it, so one LegTexts field
// serves both the main leg and the diagonals.
template <auto P, auto M>
auto* LegPartField(CLeg& leg)
{
    return &((leg.*P).*M);
}

// A field of the wrong type already fails to compile, because the accessor's return type must
// match the slot. What remains to be tested here is a row whose way of reading points to a slot
// left null, which ParseSubLine would call through.
bool LegRowFits(const LegLineRow& row)
{
    switch (row.how) {
    case LegValue::Real: return row.real != nullptr;
    case LegValue::Integer:
    case LegValue::Flag: return row.integer != nullptr;
    case LegValue::Label: return row.label != nullptr;
    case LegValue::Text:
    case LegValue::Elements: return row.text != nullptr;
    case LegValue::Section: return row.section != nullptr;
    case LegValue::Material: return row.material != nullptr;
    case LegValue::Added: return row.list != nullptr;
    }
    return false;
}

// The returned reference stays valid for the rest of the program, and the rows are not changed
// after they are built.
const std::vector<LegLineRow>& LegLineRows()
{
    using L = CLeg;
    using T = LegTexts;
    using O = LegOptimizationData;
    using V = LegValue;
    // Built once, on the first call. If the check below throws, the static stays unset, so the
    // next call builds the table again and throws again.
    static const std::vector<LegLineRow> rows = [] {
        std::vector<LegLineRow> made = {
            {.kind = LegTopHeight, .how = V::Real, .kept = LegField<&L::TopHeightText>, .real = LegField<&L::TopHeight>},
            {.kind = LegHeight, .how = V::Real, .kept = LegField<&L::HeightText>, .real = LegField<&L::Height>},
            {.kind = LegBottomHeight, .how = V::Real, .kept = LegField<&L::BottomHeightText>,
             .real = LegField<&L::BottomHeight>},
            {.kind = LegStubHeight, .how = V::Real, .kept = LegField<&L::StubHeightText>, .real = LegField<&L::StubHeight>},
            {.kind = LegSectionLine, .how = V::Section, .kept = LegPartField<&L::LegText, &T::Section>,
             .section = LegField<&L::LegSection>},
            {.kind = LegMaterialLine, .how = V::Material, .kept = LegPartField<&L::LegText, &T::Material>,
             .material = LegField<&L::Material>},
            {.kind = LegPatternLine, .how = V::Integer, .kept = LegPartField<&L::LegText, &T::Pattern>,
             .integer = LegField<&L::Pattern>},
            {.kind = LegBracePoints, .how = V::Label, .kept = LegPartField<&L::LegText, &T::BracePoints>,
             .label = LegField<&L::BracePoints>},
            {.kind = LegRedundant, .how = V::Added, .list = LegField<&L::Redundant>},
            {.kind = LegBoltCount, .how = V::Label, .kept = LegPartField<&L::LegText, &T::BoltCount>,
             .label = LegField<&L::BoltCount>},
            {.kind = LegBoltType, .how = V::Text, .text = LegField<&L::BoltType>},
            {.kind = LegBoltShearPlanes, .how = V::Label, .kept = LegPartField<&L::LegText, &T::BoltShearPlanes>,
             .label = LegField<&L::BoltShearPlanes>},
            {.kind = LegBoltBearingSurfaces, .how = V::Label,
             .kept = LegPartField<&L::LegText, &T::BoltBearingSurfaces>, .label = LegField<&L::BoltBearingSurfaces>},
            {.kind = LegTensionHoles, .how = V::Real, .kept = LegPartField<&L::LegText, &T::TensionHoles>,
             .real = LegField<&L::TensionHoles>},
            {.kind = LegDiagonalSection, .how = V::Section, .kept = LegPartField<&L::DiagonalText, &T::Section>,
             .section = LegField<&L::DiagonalSection>},
            {.kind = LegDiagonalMaterial, .how = V::Material, .kept = LegPartField<&L::DiagonalText, &T::Material>,
             .material = LegField<&L::DiagonalMaterial>},
            {.kind = LegDiagonalPattern, .how = V::Integer, .kept = LegPartField<&L::DiagonalText, &T::Pattern>,
             .integer = LegField<&L::DiagonalPattern>},
            {.kind = LegDiagonalBracePoints, .how = V::Label, .kept = LegPartField<&L::DiagonalText, &T::BracePoints>,
             .label = LegField<&L::DiagonalBracePoints>},
            {.kind = LegDiagonalRedundant, .how = V::Added, .list = LegField<&L::DiagonalRedundant>},
            {.kind = LegDiagonalBoltCount, .how = V::Label, .kept = LegPartField<&L::DiagonalText, &T::BoltCount>,
             .label = LegField<&L::DiagonalBoltCount>},
            {.kind = LegDiagonalBoltType, .how = V::Text, .text = LegField<&L::DiagonalBoltType>},
            {.kind = LegDiagonalBoltShearPlanes, .how = V::Label,
             .kept = LegPartField<&L::DiagonalText, &T::BoltShearPlanes>, .label = LegField<&L::DiagonalBoltShearPlanes>},
            {.kind = LegDiagonalBoltBearingSurfaces, .how = V::Label,
             .kept = LegPartField<&L::DiagonalText, &T::BoltBearingSurfaces>,
             .label = LegField<&L::DiagonalBoltBearingSurfaces>},
            {.kind = LegDiagonalTensionHoles, .how = V::Real, .kept = LegPartField<&L::DiagonalText, &T::TensionHoles>,
             .real = LegField<&L::DiagonalTensionHoles>},
            {.kind = LegDiagonalStaggerFactor, .how = V::Flag, .integer = LegField<&L::DiagonalStaggerFactor>},
            {.kind = LegDesign, .how = V::Elements, .text = LegField<&L::Design>,
             .count = static_cast<int>(std::extent_v<decltype(L::Design)>)},
            {.kind = LegOptimizationLegSection, .how = V::Text, .text = LegPartField<&L::Optimization, &O::LegSection>},
            {.kind = LegOptimizationDiagonalSection, .how = V::Text,
             .text = LegPartField<&L::Optimization, &O::DiagonalSection>},
            {.kind = LegOptimizationMaxStress, .how = V::Real, .real = LegPartField<&L::Optimization, &O::MaxStress>},
            {.kind = LegOptimizationLegMinklr, .how = V::Real, .real = LegPartField<&L::Optimization, &O::LegMinklr>},
            {.kind = LegOptimizationDiagonalMinklr, .how = V::Real,
             .real = LegPartField<&L::Optimization, &O::DiagonalMinklr>},
            {.kind = LegOptimizationDiagonalMinTh, .how = V::Real,
             .real = LegPartField<&L::Optimization, &O::DiagonalMinTh>},
            {.kind = LegOptimizationwBraceLimit, .how = V::Label, .label = LegPartField<&L::Optimization, &O::wBraceLimit>},
            {.kind = LegComment, .how = V::Text, .text = LegField<&L::Comment>},
        };
        // A row out of kind order or whose field cannot hold what it reads is a fault of the
        // table, found by the first leg read (every sub-line's reading is tested).
        for (std::size_t i = 0; i < made.size(); ++i)
            if (made[i].kind != LegTopHeight + static_cast<int>(i) || !LegRowFits(made[i]))
                throw std::logic_error("leg sub-line row out of order or of a mismatched field: " +
                                       std::to_string(made[i].kind));
        return made;
    }();
    return rows;
}

} // namespace

// Only these two limits need setting here, since their struct starts them at 0; the leg's other
// defaults stand with its members.
CLeg::CLeg()
{
    // The optimisation record starts at zero; a leg allows full stress and a
    // quarter-inch diagonal unless its sub-lines say otherwise.
    Optimization.MaxStress = 1.0;
    Optimization.DiagonalMinTh = 0.25;
}

// Finds the row for the line kind, stores the raw text if the row has a place for it, then
// converts the value as the row says. Except for redundants and empty design elements, a repeated
// sub-line replaces the earlier setting.
void CLeg::ParseSubLine(const std::string& line, int lineKind, const SectionLookup& findSection,
                        const MaterialLookup& getMaterial)
{
    std::string keyword;
    std::string value;
    // The keyword is split off but not compared with anything; lineKind alone chooses the setting.
    SplitKeyValue(line, keyword, value);
    const std::vector<LegLineRow>& rows = LegLineRows();
    const int place = lineKind - LegTopHeight;
    // The label line lies one below the first sub-line and gives place -1, so it is ignored here
    // and the leg's name is left alone.
    if (place < 0 || place >= static_cast<int>(rows.size())) return;
    const LegLineRow& row = rows[static_cast<std::size_t>(place)];
    // Stored before the conversion and independent of it, so a text that holds no number is still
    // kept as written while the value becomes 0.
    if (row.kept) *row.kept(*this) = value;
    switch (row.how) {
    case LegValue::Real: *row.real(*this) = ParseLeadingDouble(value); break;
    case LegValue::Integer: *row.integer(*this) = ParseLeadingInt(value); break;
    case LegValue::Label: *row.label(*this) = ReadUShort(value); break;
    case LegValue::Text: *row.text(*this) = value; break;
    // Without a lookup the pointer is set to null, which also drops a section read earlier.
    case LegValue::Section: *row.section(*this) = findSection ? findSection(value) : nullptr; break;
    case LegValue::Material: *row.material(*this) = getMaterial ? getMaterial(ReadUShort(value)) : nullptr; break;
    // An empty value is added too, so later entries keep their position in the list.
    case LegValue::Added: row.list(*this)->push_back(value); break;
    // The whole text has to match: "t" gives 1, but "True" gives 0.
    case LegValue::Flag: *row.integer(*this) = ToUpper(value) == "T" ? 1 : 0; break;
    case LegValue::Elements: {
        StringList elements;
        SplitList(value, elements);
        std::string* places = row.text(*this);
        // Elements past the row's count are dropped, so a sixth design element has no effect. An
        // empty one leaves its place as it was: an empty second element does not clear Design[1].
        for (std::size_t i = 0; i < elements.size() && i < static_cast<std::size_t>(row.count); ++i)
            if (!elements[i].empty()) places[i] = elements[i];
        break;
    }
    }
}

namespace {

// Commas stand only between elements and empty elements keep their place: "a", "" and "c" give
// "a,,c", and an empty list gives an empty text.
std::string JoinedLegElements(const StringList& elements)
{
    std::string joined;
    for (std::size_t i = 0; i < elements.size(); ++i) joined += (i ? "," : "") + elements[i];
    return joined;
}

} // namespace

// The counterpart of ParseSubLine, using the same rows. The label has no row and is answered
// first; a kind outside the table gives an empty text.
std::string LegLineText(const CLeg& leg, int lineKind)
{
    if (lineKind == LegLabel) return leg.Leg;
    const std::vector<LegLineRow>& rows = LegLineRows();
    const int place = lineKind - LegTopHeight;
    if (place < 0 || place >= static_cast<int>(rows.size())) return std::string();
    // Nothing below may write through this reference, because the caller's leg can be a const
    // object.
    const LegLineRow& row = rows[static_cast<std::size_t>(place)];
    // The rows reach the leg's fields for reading a line into them; here they are only read.
    CLeg& fields = const_cast<CLeg&>(leg);
    // Generic, so that it takes section and material pointers alike; a null pointer gives "Error".
    // The record is borrowed and must still exist when this is called.
    const auto description = [](const auto* record) { return record ? record->Description : std::string("Error"); };
    switch (row.how) {
    // The presence of the slot decides, not its content: a height never read gives an empty text
    // although its number is 0. Rows without a slot format the number, so the default diagonal
    // thickness gives "0.25".
    case LegValue::Real: return row.kept ? *row.kept(fields) : Format("%.12g", *row.real(fields));
    case LegValue::Integer:
    case LegValue::Flag: return std::to_string(*row.integer(fields));
    // Integers and labels come from the converted value even where the text was kept, so extra
    // words after the number do not appear.
    case LegValue::Label: return std::to_string(*row.label(fields));
    case LegValue::Text: return *row.text(fields);
    // Sections and materials give the description of the record found, not the text that was read.
    case LegValue::Section: return description(*row.section(fields));
    case LegValue::Material: return description(*row.material(fields));
    case LegValue::Added: return JoinedLegElements(*row.list(fields));
    case LegValue::Elements: {
        const std::string* first = row.text(fields);
        // All places are joined, filled or not, so a leg without design elements gives four
        // commas.
        return JoinedLegElements(StringList(first, first + row.count));
    }
    }
    return std::string();
}

// Uses the stored texts, not the numbers, so a default held only as a number does not show:
// without a tension holes sub-line the value is 2 but the last line ends after the equals sign.
// The bolt type has no separate text and comes from its own field.
void CLeg::GetBoltLines(StringList* lines) const
{
    if (lines == nullptr) return;
    // The list is replaced, not extended, so a caller who wants these lines and the diagonal ones
    // together needs two lists or has to copy between the calls.
    lines->clear();
    lines->push_back("  Leg Bolt Count = " + LegText.BoltCount);
    lines->push_back("  Leg Bolt Type = " + BoltType);
    lines->push_back("  Leg Bolt Shear Planes = " + LegText.BoltShearPlanes);
    lines->push_back("  Leg Bolt Bearing Surfaces = " + LegText.BoltBearingSurfaces);
    lines->push_back("  Leg Tension Holes = " + LegText.TensionHoles);
}

// Works as GetBoltLines does, in the same order of settings, with the diagonals' texts; it also
// empties the list first.
void CLeg::GetDiagonalBoltLines(StringList* lines) const
{
    if (lines == nullptr) return;
    lines->clear();
    lines->push_back("  Leg Diagonal Bolt Count = " + DiagonalText.BoltCount);
    lines->push_back("  Leg Diagonal Bolt Type = " + DiagonalBoltType);
    lines->push_back("  Leg Diagonal Bolt Shear Planes = " + DiagonalText.BoltShearPlanes);
    lines->push_back("  Leg Diagonal Bolt Bearing Surfaces = " + DiagonalText.BoltBearingSurfaces);
    lines->push_back("  Leg Diagonal Tension Holes = " + DiagonalText.TensionHoles);
}
