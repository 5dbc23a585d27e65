#pragma once
// The leg extension designer's printout as pages of text lines, without a
// printer: page 1 the title, the model's redundants and every warning; then
// for each leg a detail page (geometry, weight, capacities, redundant rows)
// and a diagram page (its title; the window paints LoadLegDiagram's drawing
// below it). 2n + 1 pages for n legs. The records compute what they had not.
// The summary page ends with the leg's dimension sketch where there is room
// for it (LegPrintPictureSquare).

#include "design/legdesigner/LegDesignCalc.h"
#include "model/Common.h"
#include "view/DeviceDrawing.h"

#include <optional>

#include <string>
#include <vector>

class CLegDesignModel;
class CLegDesignerLeg;

struct LegPrintPage {
    std::string Title;     // in the title font
    StringList Lines;      // in the body (summary page) or small font (detail page)
    CLegDesignerLeg* Diagram = nullptr;  // a diagram page: the leg to draw
    int Picture = 0;       // a program picture below the lines (view/ProgramPictures.h), 0 for none
};

std::vector<LegPrintPage> BuildLegPrintout(const CLegDesignModel& model, const std::vector<CLegDesignerLeg*>& legs);

// One redundant row of a detail page (nine right-aligned columns). A record
// whose redundant the model lacks prints "error" as its section and "n/a" as
// its brace ratio; no ratio divides by 0.
// The square the summary page's picture fills, its top left at (layout.left,
// y): the side is the smaller of a third of the layout's larger side and the
// room left below y. Nothing when that side is not above a tenth of the
// larger side, so a page full of warnings leaves the picture out.
std::optional<DeviceRect> LegPrintPictureSquare(const DeviceRect& layout, int y);

std::string LegPrintRedundantRow(const CLegDesignCalc::RedundantCalcstruct& record);
inline constexpr const char* kLegPrintHeading1 =
    "                                       Length  Weight                   Worker   Brace";
inline constexpr const char* kLegPrintHeading2 =
    "       Brace                             feet  pounds      kz    kl/r    Ratio   Ratio";
