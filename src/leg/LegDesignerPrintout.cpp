/*
 * Turns the designed legs into printable pages of text without touching a printer.
 * BuildLegPrintout writes one summary page from the model's redundants and the warnings of the
 * given legs, then a detail page and a diagram page for each leg. The figures come from each leg's
 * own calculation, which is asked for weight, geometry and members before the lines that use them
 * are written. Missing sections, materials and records become the word "error", so a page is built
 * even for an incomplete model. The diagram pages hold plain pointers to the legs, so the legs
 * must outlive the pages.
 */
#include "leg/LegDesignerPrintout.h"

#include "app/UsersGuide.h"
#include "design/legdesigner/LegDesignModel.h"
#include "design/legdesigner/LegDesignerLeg.h"
#include "design/legdesigner/LegWarnings.h"
#include "model/Material.h"
#include "model/NumberFormat.h"
#include "model/NumberText.h"
#include "model/Redundant.h"
#include "model/SectionV9.h"
#include "view/ProgramPictures.h"

#include <algorithm>

// The widths 12, 5, 20, 8, 8, 8, 8, 9 and 8 add up to 86 characters, the length of the two heading
// lines. A changed width needs the same change in both headings.
std::string LegPrintRedundantRow(const CLegDesignCalc::RedundantCalcstruct& r)
{
    std::string row = FormatColumnText(12, "%s", r.Label);
    row += FormatColumnText(5, "%s", r.RedundantLabel);
    row += FormatColumnText(20, "%s", r.Section ? r.Section->Description : std::string("error"));
    row += FormatColumnReal(8, "%.3f", r.Length);
    row += FormatColumnReal(8, "%.1f", r.Weight);
    row += FormatColumnReal(8, "%.2f", r.KzFactor);
    row += FormatColumnReal(8, "%.1f", r.Klr);
    row += FormatColumnReal(9, "%.3f", r.WorkerLoadRatio);
    // Without a section there is no strength to divide by.
    if (r.Section && r.Strength != 0.0)
        row += FormatColumnReal(8, "%.3f", r.RequiredStrength / r.Strength);
    else
        row += FormatColumnText(8, "%s", "n/a");
    return row;
}

// For a layout 3000 wide and 2400 high the side is at most 1000, and it must be above 300. With
// 700 left below y the square is 700; with 300 left, or with y past the bottom (a negative side),
// there is none.
std::optional<DeviceRect> LegPrintPictureSquare(const DeviceRect& layout, int y)
{
    const int larger = std::max(layout.Width(), layout.Height());
    const int side = std::min(larger / 3, layout.bottom - y);
    if (side <= larger / 10) return std::nullopt;
    return DeviceRect{layout.left, y, layout.left + side, y + side};
}

namespace {

std::string SectionText(const CSectionV9* section) { return section ? section->Description : "error"; }
// The unit stays when the material is missing, giving "error ksi"; an Fy of 50 prints as "50 ksi".
std::string FyText(const CMaterial* material) { return material ? Format("%g ksi", material->Fy) : "error ksi"; }

// The dashes take their length from the second heading, so the rule follows that text if it
// changes. A null record still gets a line, which keeps the row count equal to the record count.
void AddRecords(StringList& lines, const CLegDesignCalc::RedundantList& records)
{
    lines.push_back(kLegPrintHeading1);
    lines.push_back(kLegPrintHeading2);
    lines.push_back(std::string(std::string(kLegPrintHeading2).size(), '-'));
    for (const auto& record : records) lines.push_back(record ? LegPrintRedundantRow(*record) : "error");
}

} // namespace

std::vector<LegPrintPage> BuildLegPrintout(const CLegDesignModel& model, const std::vector<CLegDesignerLeg*>& legs)
{
    std::vector<LegPrintPage> pages;
    LegPrintPage summary;
    summary.Title = std::string(kQuarbVersionText) + " Leg Extension Design";
    summary.Lines.push_back("");
    summary.Lines.push_back("Redundants");
    summary.Lines.push_back("    Name    Fy                           Section");
    summary.Lines.push_back("    " + std::string(std::string("Name    Fy                           Section").size(), '-'));
    for (const CRedundant* r : model.Redundants()) {
        // The columns of 8, 10 and 30 end under the heading's words, whose four leading spaces
        // count as part of the first column.
        std::string line = FormatColumnText(8, "%s", r->Redundant);
        line += r->Material ? FormatColumnReal(10, "%g ksi", r->Material->Fy) : FormatColumnText(10, "%s", "error");
        line += FormatColumnText(30, "%s", r->Section ? r->Section->Description : std::string("error"));
        summary.Lines.push_back(line);
    }
    summary.Lines.push_back("Warnings");
    summary.Lines.push_back("");
    StringList warnings;
    // GetLegWarnings appends to one shared list, so the "No warnings detected" line appears just
    // when none of the legs added anything.
    for (CLegDesignerLeg* leg : legs) GetLegWarnings(warnings, *leg);
    if (warnings.empty()) warnings.push_back("No warnings detected");
    for (const std::string& line : warnings) summary.Lines.push_back("  " + line);
    summary.Picture = kLegDimensionsPicture;
    pages.push_back(std::move(summary));

    for (CLegDesignerLeg* leg : legs) {
        CLegDesignCalc& c = leg->Calc;
        LegPrintPage detail;
        detail.Title = "Leg: " + leg->Name();
        const double weight = c.GetTotalWeight();
        detail.Lines.push_back(Format("Top height = %.1f', Leg height: %.1f', Bottom height: %.1f', Stub height: %.1f'",
                                      c.TopHeight, c.Height, c.BottomHeight, c.StubHeight));
        detail.Lines.push_back(Format("Slope: %.3f:1, Weight: %.0f pounds", c.Slope, weight));
        detail.Lines.push_back("");
        // The geometry is built before the section and material of the main leg and the diagonal
        // are asked for.
        c.BuildGeometry();
        detail.Lines.push_back(Format("Main Leg  %s, %s", SectionText(c.LegSection()).c_str(),
                                      FyText(c.LegMaterial()).c_str()));
        // The capacity is fetched in a statement of its own because C++ leaves the order in which
        // call arguments are evaluated open; this way it comes before the kl/r below.
        const double legCapacity = c.GetValue(CLegDesignCalc::kLegCapacity);
        detail.Lines.push_back(Format("          Brace Points = %d, kl/r = %.1f, Capacity = %.1f kips, Force = %.1f kips",
                                      static_cast<int>(c.LegBracePoints), c.GetValue(CLegDesignCalc::kLegKlr),
                                      legCapacity, c.LegForce));
        // The members must be built before either redundant list is read; the one call serves the
        // leg's and the diagonal's rows.
        c.BuildMembers();
        AddRecords(detail.Lines, c.LegRedundants());
        detail.Lines.push_back(Format("Diagonal  %s, %s", SectionText(c.DiagonalSection()).c_str(),
                                      FyText(c.DiagonalMaterial()).c_str()));
        const double diagonalCapacity = c.GetValue(CLegDesignCalc::kDiagonalCapacity);
        detail.Lines.push_back(Format("           Brace Points = %d, kl/r = %.1f, Capacity = %.1f kips, Force = %.1f kips",
                                      static_cast<int>(c.DiagonalBracePoints), c.GetValue(CLegDesignCalc::kDiagonalKlr),
                                      diagonalCapacity, c.DiagonalForce));
        AddRecords(detail.Lines, c.DiagonalRedundants());
        pages.push_back(std::move(detail));
        LegPrintPage diagram;
        diagram.Title = "Leg: " + leg->Name();
        diagram.Diagram = leg;
        pages.push_back(std::move(diagram));
    }
    return pages;
}
