/*
 * Keeps the typed texts and hole rows as the source and derives everything else from them. A
 * setter, or an add, edit or delete, changes the texts and calls Recalculate, which resets the
 * calculation, checks the texts, loads the rows as holes and fills the result text and segment
 * labels. Loading also builds the sketch, which asks the calculation for its segments.
 * SelectSegment then finds a segment by the label shown in the list, and DrawSketch fits the
 * stored sketch into a rectangle.
 */
#include "calculators/RuptureTool.h"

#include "model/NumberCheck.h"
#include "model/NumberText.h"
#include "model/Services.h"

#include <algorithm>
#include <cmath>

CRuptureTool::CRuptureTool()
{
    calcs_.Reset();
    calcs_.Thickness = 0.1875;
    calcs_.Fy = 50.0;
    calcs_.Fu = 65.0;
    calcs_.Calculated = 0;
    AddHoleRow("0.875", "0.75", "0.5625");
    AddHoleRow("2.46875", "1.625", "0.5625");
    AddHoleRow("3.84375", "1.625", "0.5625");
    Recalculate();
}

void CRuptureTool::SetThicknessText(const std::string& text)
{
    thicknessText_ = text;
    Recalculate();
}

void CRuptureTool::SetFyText(const std::string& text)
{
    fyText_ = text;
    Recalculate();
}

void CRuptureTool::SetFuText(const std::string& text)
{
    fuText_ = text;
    Recalculate();
}

void CRuptureTool::SetHoleDamage(bool include)
{
    holeDamage_ = include;
    Recalculate();
}

void CRuptureTool::AddHoleRow(const std::string& x, const std::string& y, const std::string& diameter)
{
    calcs_.AddHole(x, y, diameter);
    rows_.push_back({Format("%d", static_cast<int>(calcs_.Holes.size())), x, y, diameter});
    BuildSketch();
}

void CRuptureTool::LoadHolesFromList()
{
    // Appends without clearing, so the calculation must have been reset first or the holes would
    // be there twice.
    for (const RuptureHoleRow& row : rows_) calcs_.AddHole(row.x, row.y, row.diameter);
    BuildSketch();
}

std::string CRuptureTool::Refusal() const
{
    // A text counts as its leading number; what that number may be: finite and
    // in range everywhere, and no negative thickness, stress or diameter (a
    // negative thickness turns every force round, and the resultants' squares
    // would list it as a positive capacity).
    const auto refuse = [](const std::string& text, bool allowNegative) {
        // Text such as "0.5x" counts as 0.5 and an empty one as 0, so neither is refused for its
        // wording.
        const double value = ParseLeadingDouble(text);
        return !IsFieldValueInRange(value) || (!allowNegative && value < 0.0);
    };
    if (refuse(thicknessText_, false)) return "Error - invalid number in Angle / plate thickness field";
    if (refuse(fyText_, false)) return "Error - invalid number in Fy field";
    if (refuse(fuText_, false)) return "Error - invalid number in Fu field";
    for (const RuptureHoleRow& row : rows_) {
        // The checks stop at the first bad field, in the order X, Y, Diameter. A Diameter of
        // "-0.5" in row 2 gives "Error - invalid number in hole 2 Diameter field", while an X of
        // "-0.5" passes the sign check.
        const char* field = refuse(row.x, true)           ? "X"
                            : refuse(row.y, true)         ? "Y"
                            : refuse(row.diameter, false) ? "Diameter"
                                                          : nullptr;
        if (field) return Format("Error - invalid number in hole %s %s field", row.number.c_str(), field);
    }
    return {};
}

void CRuptureTool::Recalculate()
{
    // Reset also zeroes thickness, Fy and Fu and switches hole damage on, so all four are set
    // again below.
    calcs_.Reset();
    segmentLabels_.clear();
    detailsText_.clear();
    resultText_ = Refusal();
    if (!resultText_.empty()) {
        // Refused: no holes reach the calculation, so the sketch, the segment
        // list and the capacity stay empty until the text is mended.
        BuildSketch();
        return;
    }
    calcs_.Thickness = ParseLeadingDouble(thicknessText_);
    calcs_.Fy = ParseLeadingDouble(fyText_);
    calcs_.Fu = ParseLeadingDouble(fuText_);
    // This has to come before the rows are loaded: AddHole reads HoleDamage as it stores each
    // diameter, and the sketch built at the end of the load already calculates with the thickness
    // and stresses.
    calcs_.HoleDamage = holeDamage_ ? 1 : 0;
    calcs_.Calculated = 0;
    LoadHolesFromList();
    if (!calcs_.Calculated) calcs_.Calculate();
    resultText_ = Format("Rupture capacity = %f kips", calcs_.Capacity);
    calcs_.Calculate();
    for (const RuptureSegmentStruct& s : calcs_.Segments) segmentLabels_.push_back(s.Label);
}

void CRuptureTool::AddHole(const std::string& x, const std::string& y, const std::string& diameter)
{
    AddHoleRow(x, y, diameter);
    Recalculate();
}

bool CRuptureTool::CanEdit(int selectedRow) const
{
    if (ValidRow(selectedRow)) return true;
    ShowMessage("Please select an item to edit");
    return false;
}

bool CRuptureTool::EditHole(int selectedRow, const std::string& x, const std::string& y, const std::string& diameter)
{
    if (!CanEdit(selectedRow)) return false;
    RuptureHoleRow& row = rows_[selectedRow];
    row.x = x;
    row.y = y;
    row.diameter = diameter;
    Recalculate();
    return true;
}

bool CRuptureTool::DeleteHole(int selectedRow)
{
    if (!ValidRow(selectedRow)) {
        ShowMessage("Please select an item to delete");
        return false;
    }
    rows_.erase(rows_.begin() + selectedRow);
    // Closes the gap in the numbering: deleting row 2 of 3 turns "3" into "2", which keeps the row
    // numbers in step with the hole numbers in the segment labels.
    for (std::size_t i = 0; i < rows_.size(); ++i) rows_[i].number = Format("%d", static_cast<int>(i + 1));
    Recalculate();
    return true;
}

void CRuptureTool::SelectSegment(const std::string& label)
{
    detailsText_.clear();
    calcs_.Calculate();
    for (const RuptureSegmentStruct& s : calcs_.Segments) {
        // The cleared text stays empty for an empty or unknown label. Labels carry the hole
        // numbers, so no two segments share one and the search can stop at the first match.
        if (label.empty() || s.Label != label) continue;
        detailsText_ = "Segment = " + s.Label;
        detailsText_ += Format("\nHole center to hole center V = %f inches", s.CentreDistanceV);
        detailsText_ += Format("\nHole center to hole center T = %f inches", s.CentreDistanceT);
        detailsText_ += Format("\nHole edge to hole edge V = %f inches", s.EdgeDistanceV);
        detailsText_ += Format("\nHole edge to hole edge T = %f inches", s.EdgeDistanceT);
        detailsText_ += Format("\nArea V = %f sq in", s.AreaV);
        detailsText_ += Format("\nArea T = %f sq in", s.AreaT);
        detailsText_ += Format("\nForce V = %f kips", s.ForceV);
        detailsText_ += Format("\nForce T = %f kips", s.ForceT);
        detailsText_ += Format("\nResultant force = %f kips", s.Resultant);
        break;
    }
}

void CRuptureTool::AddCircle(double x, double y, double radius)
{
    constexpr int kSides = 36;
    std::size_t first = 0, previous = 0;
    for (int i = 1; i <= kSides; ++i) {
        // The 36 points stand 10 degrees apart, from 0 for i = 1 to 350 for i = 36. The loop joins
        // them with 35 lines, and the line after it closes the ring back to the first point.
        const double angle = (i - 1) * 360.0 / kSides / 180.0 * 3.14159;
        const std::size_t p = sketch_.AddPoint(x + radius * std::cos(angle), y + radius * std::sin(angle));
        if (i == 1)
            first = p;
        else
            sketch_.AddLine(previous, p, 0, 0, kDeviceBlack, "");
        previous = p;
    }
    sketch_.AddLine(previous, first, 0, 0, kDeviceBlack, "");
}

// Holes at their entered size (without the damage allowance), the net path,
// and the member's edge (Y = 0) and end (X = 0) lines.
void CRuptureTool::BuildSketch()
{
    sketch_.Clear();
    calcs_.Calculate();
    double largestX = 0.0, largestY = 0.0, largestDiameter = 0.0;
    for (const RuptureHoleStruct& hole : calcs_.Holes) {
        // The entered text, not hole.Diameter, sets the circle. With hole damage on, a 0.5625 hole
        // is drawn with radius 0.28125 while the net path stops 0.3125 from its centre, a gap of
        // 1/32 in.
        const double entered = ParseLeadingDouble(hole.DiameterText);
        AddCircle(hole.X, hole.Y, entered / 2.0);
        largestX = std::max(largestX, hole.X);
        largestY = std::max(largestY, hole.Y);
        largestDiameter = std::max(largestDiameter, entered);
    }
    calcs_.Calculate();
    for (const RuptureSegmentStruct& s : calcs_.Segments) {
        const std::size_t a = sketch_.AddPoint(s.PathStartX, s.PathStartY);
        const std::size_t b = sketch_.AddPoint(s.PathEndX, s.PathEndY);
        sketch_.AddLine(a, b, 0, 0, kDeviceBlack, "");
    }
    const std::size_t origin = sketch_.AddPoint(0.0, 0.0);
    // Reaches the largest diameter past the furthest centre, so the line runs clear of that hole:
    // 3.84375 + 0.5625 = 4.40625 for the opening holes. Without holes the maxima stay 0 and both
    // member lines shrink to the origin.
    const std::size_t edge = sketch_.AddPoint(largestX + largestDiameter, 0.0);
    sketch_.AddLine(origin, edge, 0, 0, kDeviceBlack, "");
    const std::size_t origin2 = sketch_.AddPoint(0.0, 0.0);
    const std::size_t end = sketch_.AddPoint(0.0, largestY + largestDiameter);
    sketch_.AddLine(origin2, end, 0, 0, kDeviceBlack, "");
}

DeviceDrawing CRuptureTool::DrawSketch(const DeviceRect& client) const
{
    DeviceDrawing drawing;
    drawing.items.push_back(DeviceFill{client, kDeviceWhite});
    const DeviceRect inner{client.left + 10, client.top + 10, client.right - 10, client.bottom - 10};
    DeviceDrawing sketch = sketch_.Draw(inner);
    for (DeviceItem& item : sketch.items) drawing.items.push_back(std::move(item));
    return drawing;
}
