/*
 * Expands the option list into a constant array whose member pointers let the key look-up and the
 * page reset handle the fields generically.
 */
#include "view/PlotOptions.h"

namespace {

constexpr PlotOptionInfo kOptions[] = {
#define QUARB_PLOT_OPTION_ROW(name, def, absent, page) {#name, &PlotOptions::name, def, absent, page},
    QUARB_PLOT_OPTIONS(QUARB_PLOT_OPTION_ROW)
#undef QUARB_PLOT_OPTION_ROW
};

} // namespace

std::span<const PlotOptionInfo> PlotOptionTable() { return kOptions; }

const PlotOptionInfo* FindPlotOption(std::string_view key)
{
    for (const PlotOptionInfo& row : kOptions)
        if (key == row.key) return &row;
    return nullptr;
}

void ResetPlotOptionPage(PlotOptions& options, int page)
{
    // Without this exit, page -1 would match the ForceStress_Sort row.
    if (page == kPageNone) return;
    for (const PlotOptionInfo& row : kOptions)
        if (row.page == page) options.*row.field = row.defaultValue;
    // A double has no row in the int table.
    if (page == kPageDeflections) options.DeflectedScaleFactor = 0.0;
}
