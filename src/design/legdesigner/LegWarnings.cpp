/*
 * Compares the stored inputs and computed results of a leg with fixed limits and turns a failed
 * comparison into a line of text. GetDesignerWarnings passes one shared list through the legs in
 * order. GetLegWarnings appends to it for the record's dimensions, the main leg and the diagonal,
 * then has the record build its members and hands the redundants to RedundantWarnings. A failed
 * test does not end the run, so one leg can add several lines.
 */
#include "design/legdesigner/LegWarnings.h"

#include "design/legdesigner/LegDesignerLeg.h"
#include "model/NumberText.h"

namespace {

// The limits are compared with a strict greater-than, so a ratio of exactly 120 gives no line. The
// messages print these constants too, so test and text stay in step.
constexpr double kLegKlrLimit = 120.0;
constexpr double kDiagonalKlrLimit = 200.0;
constexpr double kRedundantKlrLimit = 250.0;

void RedundantWarnings(StringList& lines, const CLegDesignCalc::RedundantCalcstruct& r)
{
    const char* label = r.Label.c_str();
    if (r.Klr > kRedundantKlrLimit)
        lines.push_back(Format("%s - slenderness ratio (%g) is greater than %g", label, r.Klr, kRedundantKlrLimit));
    if (r.RequiredStrength > r.Strength)
        lines.push_back(Format("%s - strength (%g kips) is than (Pr %g kips)", label, r.Strength, r.RequiredStrength));
    if (r.WorkerLoadRatio > 1.0)
        lines.push_back(Format("%s - worker load stress ratio (%g) is greater than 1.0)", label, r.WorkerLoadRatio));
}

} // namespace

void GetLegWarnings(StringList& lines, CLegDesignerLeg& leg)
{
    CLegDesignCalc& c = leg.Calc;
    // Borrows the buffer of c.Name and is still used after BuildMembers, so nothing in between may
    // change Name.
    const char* name = c.Name.c_str();
    // A height of zero passes, while width and slope must be above zero.
    if (c.TopHeight < 0.0) lines.push_back(Format("%s - Invalid Top Height", name));
    if (c.BottomHeight < 0.0) lines.push_back(Format("%s - Invalid Bottom Height", name));
    if (c.Height < 0.0) lines.push_back(Format("%s - Invalid Height", name));
    if (c.Width <= 0.0) lines.push_back(Format("%s - Invalid width", name));
    if (c.Slope <= 0.0) lines.push_back(Format("%s - Invalid slope", name));

    const double legCapacity = c.GetValue(CLegDesignCalc::kLegCapacity);
    const double legKlr = c.GetValue(CLegDesignCalc::kLegKlr);
    // A force of zero or less gives only the "invalid" line and skips the capacity comparison. A
    // force of 50 against a capacity of 40 gives the second line.
    if (c.LegForce <= 0.0)
        lines.push_back(Format("%s - invalid leg force specified", name));
    else if (c.LegForce > legCapacity)
        lines.push_back(Format("%s - leg capacity (%g kips) is less than the leg force (%g kips)", name, legCapacity,
                               c.LegForce));
    if (legKlr > kLegKlrLimit)
        lines.push_back(Format("%s - leg slenderness ratio (%g) is greater than %g", name, legKlr, kLegKlrLimit));

    const double diagonalCapacity = c.GetValue(CLegDesignCalc::kDiagonalCapacity);
    const double diagonalKlr = c.GetValue(CLegDesignCalc::kDiagonalKlr);
    if (c.DiagonalForce <= 0.0)
        lines.push_back(Format("%s - invalid diagonal force specified", name));
    else if (c.DiagonalForce > diagonalCapacity)
        lines.push_back(Format("%s - diagonal capacity (%g kips) is less than the diagonal force (%g kips)", name,
                               diagonalCapacity, c.DiagonalForce));
    if (diagonalKlr > kDiagonalKlrLimit)
        lines.push_back(Format("%s - diagonal slenderness ratio (%g) is greater than %g", name, diagonalKlr,
                               kDiagonalKlrLimit));

    // Must run before the redundants are counted, since both loops take their bounds from the
    // lists as they stand after it.
    c.BuildMembers();
    const int legCount = static_cast<int>(c.LegRedundants().size());
    for (int i = 0; i < legCount; ++i) {
        if (const auto* r = c.GetLegRedundant(i))
            RedundantWarnings(lines, *r);
        else
            lines.push_back(Format("%s - main leg redundant - invalid index %d", name, i));
    }
    const int diagonalCount = static_cast<int>(c.DiagonalRedundants().size());
    for (int i = 0; i < diagonalCount; ++i) {
        if (const auto* r = c.GetDiagonalRedundant(i))
            RedundantWarnings(lines, *r);
        else
            lines.push_back(Format("%s - diagonal leg redundant - invalid index %d", name, i));
    }
}

StringList GetDesignerWarnings(const std::vector<CLegDesignerLeg*>& legs)
{
    StringList lines;
    for (CLegDesignerLeg* leg : legs) GetLegWarnings(lines, *leg);
    // Also reached when there are no legs, so the result always holds at least one line and its
    // emptiness says nothing.
    if (lines.empty()) lines.push_back("No warnings detected");
    return lines;
}
