/*
 * Maps six shared row texts onto the dimensions of the chosen shape and passes the results on to
 * the list, the section record and the printout. The label table drives this: a row's label for
 * the shape decides whether the row shows and which dimension its text fills. SelectShape and
 * SetRowText both run ReadInputs and then UpdateResults, in that order, as the first marks the
 * calculation stale and the second brings it up to date. The texts outlive a change of shape, so
 * one text may serve as Leg1 and later as D.
 */
#include "calculators/SectionCalculatorForm.h"

#include "model/NumberText.h"

#include <cmath>

namespace {

constexpr double kLargest = kMissingValue;

// Indexed by ShapeType, like the label and sketch tables below; all three must keep the same
// order.
const std::array<const char*, kSectionShapeCount> kShapeNames = {
    "Single Angle",    "Double Angle", "Wide Flange", "Structural Tee",
    "Structural Tube", "Pipe",         "Rectangle",   "Channel",
    "90 Deg. Eq. Leg Bent Plate", "2 Angle Cruciform", "4 Angle Cruciform",
};

// Rows 1 to 6 per shape; row 6 always holds the ice thickness.
const char* const kRowLabels[kSectionShapeCount][kSectionInputRows] = {
    {"Leg1", "Leg2", "Th", "Fillet", "", "Ice Th"},
    {"Leg1", "Leg2", "Th", "Fillet", "Spacing", "Ice Th"},
    {"D", "Bf", "Tf", "Tw", "", "Ice Th"},
    {"D", "Bf", "Tf", "Tw", "", "Ice Th"},
    {"A", "B", "Th", "", "", "Ice Th"},
    {"D1", "D2", "", "", "", "Ice Th"},
    {"A", "B", "", "", "", "Ice Th"},
    {"D", "Bf", "Tf", "Tw", "", "Ice Th"},
    {"Leg1", "", "Th", "Radius", "", "Ice Th"},
    {"Leg1", "", "Th", "Fillet", "Spacing", "Ice Th"},
    {"Leg1", "", "Th", "Fillet", "Spacing", "Ice Th"},
};

const int kSketchIds[kSectionShapeCount] = {329, 330, 331, 332, 333, 334, 335, 336, 339, 337, 338};

// Finds the member by the label's exact wording, so a label changed in the table must change here
// too, or its text would no longer reach the calculation. The "" of a hidden row gives null.
double* Dimension(CCalcSectionProperties& c, const std::string& label)
{
    if (label == "Leg1") return &c.Leg1;
    if (label == "Leg2") return &c.Leg2;
    if (label == "Th") return &c.Th;
    if (label == "Fillet") return &c.Fillet;
    if (label == "A") return &c.A;
    if (label == "B") return &c.B;
    if (label == "D") return &c.D;
    if (label == "D1") return &c.D1;
    if (label == "D2") return &c.D2;
    if (label == "Spacing") return &c.Spacing;
    if (label == "Bf") return &c.Bf;
    if (label == "Tf") return &c.Tf;
    if (label == "Tw") return &c.Tw;
    if (label == "Radius") return &c.Radius;
    if (label == "Ice Th") return &c.IceTh;
    return nullptr;
}

bool ValidShape(int shapeType) { return shapeType >= 0 && shapeType < kSectionShapeCount; }

} // namespace

CSectionCalculatorForm::CSectionCalculatorForm() : rowTexts_{"6", "5", "1", "0.5", "1", "0"}
{
    // As the calculator opens: the single angle with the default texts.
    SelectShape(SectionSingleAngle);
}

const std::array<const char*, kSectionShapeCount>& CSectionCalculatorForm::ShapeNames()
{
    return kShapeNames;
}

const char* CSectionCalculatorForm::RowLabel(int shapeType, int row)
{
    if (!ValidShape(shapeType) || row < 0 || row >= kSectionInputRows) return "";
    return kRowLabels[shapeType][row];
}

int CSectionCalculatorForm::SketchId(int shapeType)
{
    return ValidShape(shapeType) ? kSketchIds[shapeType] : 0;
}

void CSectionCalculatorForm::SelectShape(int shapeType)
{
    // Set before ReadInputs, which picks the labels by the shape.
    calculation_.ShapeType = shapeType;
    calculation_.NeedsCalculation = true;
    ReadInputs();
    UpdateResults();
}

const std::string& CSectionCalculatorForm::RowText(int row) const
{
    static const std::string kNone;
    if (row < 0 || row >= kSectionInputRows) return kNone;
    return rowTexts_[static_cast<std::size_t>(row)];
}

void CSectionCalculatorForm::SetRowText(int row, const std::string& text)
{
    if (row < 0 || row >= kSectionInputRows) return;
    rowTexts_[row] = text;
    ReadInputs();
    UpdateResults();
}

std::vector<SectionInputRow> CSectionCalculatorForm::VisibleRows() const
{
    std::vector<SectionInputRow> rows;
    for (int row = 0; row < kSectionInputRows; ++row) {
        const std::string label = RowLabel(calculation_.ShapeType, row);
        if (label.empty()) continue;
        // The count before the push is the position: the pipe shows rows 0, 1 and 5 at positions
        // 0, 1 and 2.
        rows.push_back({row, label, static_cast<int>(rows.size())});
    }
    return rows;
}

void CSectionCalculatorForm::ReadInputs()
{
    CCalcSectionProperties& c = calculation_;
    // Clears what the former shape left, so a wide flange's D does not linger once the pipe is
    // chosen. IceTh is left out because row 6 carries it for every listed shape and overwrites it
    // below.
    c.Leg1 = c.Leg2 = c.Th = c.Fillet = c.A = c.B = c.D = c.D1 = c.D2 = c.Spacing = c.Bf = c.Tf = c.Tw = c.Radius =
        kLargest;
    c.Area = c.Sx = c.Rx = c.Ix = c.Cgx = c.Sy = c.Ry = c.Iy = c.Cgy = c.TanAlpha = c.Alpha = c.BOverT = c.J = c.Rz =
        c.WindWidth = kLargest;
    for (int row = 0; row < kSectionInputRows; ++row) {
        const double value = ParseLeadingDouble(rowTexts_[row]);
        // The fourth text, "0.5" at the start, becomes Fillet for a single angle, Tw for a wide
        // flange and Radius for the bent plate; for a pipe the row has no label and the text is
        // passed over.
        if (double* dimension = Dimension(c, RowLabel(c.ShapeType, row))) *dimension = value;
    }
    c.NeedsCalculation = true;
}

void CSectionCalculatorForm::UpdateResults()
{
    if (calculation_.NeedsCalculation) calculation_.CalculateProperties();
    // Copied even when nothing was recalculated, since another reader, such as the printout, may
    // have brought the calculation up to date in the meantime.
    results_ = calculation_.ResultLines;
}

SectionRecordValues ReadSectionRecordValues(CCalcSectionProperties& c)
{
    SectionRecordValues v;
    v.shapeType = c.ShapeType;
    v.D = c.D;
    v.D1 = c.D1;
    v.D2 = c.D2;
    v.A = c.A;
    v.B = c.B;
    v.Leg1 = c.Leg1;
    v.Leg2 = c.Leg2;
    v.Th = c.Th;
    v.Bf = c.Bf;
    v.Tf = c.Tf;
    v.Tw = c.Tw;
    v.Area = c.GetProperty(21);
    v.Cgx = c.GetProperty(22);
    v.Cgy = c.GetProperty(23);
    v.Ix = c.GetProperty(24);
    v.Iy = c.GetProperty(25);
    v.Rx = c.GetProperty(28);
    v.Ry = c.GetProperty(29);
    v.Sx = c.GetProperty(30);
    v.Sy = c.GetProperty(31);
    v.Rz = c.GetProperty(32);
    v.WindWidth = c.GetProperty(33);
    v.J = c.GetProperty(34);
    v.BOverT = c.GetProperty(35);
    return v;
}

SectionEntryResult EndSectionEntry(CSectionCalculatorForm& form, SectionEntryEnd how)
{
    if (how == SectionEntryEnd::Escape) return SectionEntryResult::Cancel;
    if (how == SectionEntryEnd::Enter || how == SectionEntryEnd::Ok) {
        form.ReadInputs();
        form.UpdateResults();
    }
    CCalcSectionProperties& c = form.Calculation();
    // Covers the close box, which skips the read above: ErrorLines must belong to the current
    // inputs before they decide the end code.
    if (c.NeedsCalculation) c.CalculateProperties();
    return c.ErrorLines.empty() ? SectionEntryResult::Ok : SectionEntryResult::Cancel;
}

// Row numbers count from 1 and match the label table, gaps included: the bent plate has rows 1, 3
// and 4. A shape outside the list gives no inputs, so only the headings and results are printed.
std::vector<std::pair<std::string, int>> SectionPrintInputs(int shapeType)
{
    switch (shapeType) {
    case SectionSingleAngle: return {{"Leg1", 1}, {"Leg2", 2}, {"Th", 3}, {"Fillet", 4}};
    case SectionDoubleAngle: return {{"Leg1", 1}, {"Leg2", 2}, {"Th", 3}, {"Fillet", 4}, {"Spacing", 5}};
    case SectionWideFlange:
    case SectionStructuralTee:
    case SectionChannel: return {{"D", 1}, {"Bf", 2}, {"Tf", 3}, {"Tw", 4}};
    case SectionStructuralTube: return {{"A", 1}, {"B", 2}, {"Th", 3}};
    case SectionPipe: return {{"D1", 1}, {"D2", 2}};
    case SectionRectangle: return {{"A", 1}, {"B", 2}};
    case SectionBentPlate: return {{"Leg1", 1}, {"Th", 3}, {"Radius", 4}};
    case SectionTwoAngleCruciform:
    case SectionFourAngleCruciform: return {{"Leg1", 1}, {"Th", 3}, {"Fillet", 4}, {"Spacing", 5}};
    default: return {};
    }
}

std::vector<PrintedLine> SectionPrintText(CSectionCalculatorForm* form, const CalculatorPrintLayout& layout)
{
    std::vector<PrintedLine> lines;
    if (!form) {
        lines.push_back({{layout.body.left, layout.text.top}, "Error - invalid pointer to section property detected."});
        return lines;
    }
    const int x = layout.text.left;
    int y = layout.text.top;
    const auto write = [&](const std::string& text) {
        lines.push_back({{x, y}, text});
        y += layout.lineHeight;
    };
    write("Input:");
    for (const auto& [name, row] : SectionPrintInputs(form->ShapeType())) {
        const std::string value = row >= 1 && row <= kSectionInputRows ? form->RowText(row - 1) : "Error";
        write(Format("  %s = %s %s", name.c_str(), value.c_str(), "inches"));
    }
    // Leaves the empty line: with the text top at 100 and a line height of 16, a single angle's
    // four inputs end at 164 and "Results:" stands at 196.
    y += layout.lineHeight;
    write("Results:");
    CCalcSectionProperties& c = form->Calculation();
    if (c.NeedsCalculation) c.CalculateProperties();
    for (const std::string& line : c.ResultLines) write("  " + line);
    return lines;
}
