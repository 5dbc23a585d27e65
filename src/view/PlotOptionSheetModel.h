#pragma once
// The values the plot option sheet's pages hold while the sheet runs, and
// what its buttons do to them: the view's options copied in at the start, a
// page's Reset and Reset All, the supports' "All", the colours and font of
// the Colors / Font page, the presets of the Preset Options page, and OK,
// which copies everything back into the view. The window (view/ui) only
// moves these values to and from its controls.
// User-interface thread only.

#include "view/DeviceDrawing.h"
#include "view/PlotColors.h"
#include "view/PlotOptions.h"

#include <string>

class CMainViewState;

// The view's commands that open the sheet: "Plot Options" and "Joints" open
// the page last confirmed, the others their own page.
enum PlotOptionCommand : int {
    kCmdPlotOptionsJoints = 32900,
    kCmdPlotOptionsMembers = 32780,
    kCmdPlotOptionsLoads = 32906,
    kCmdPlotOptionsWindPanels = 32890,
    kCmdPlotOptionsReactions = 32891,
    kCmdPlotOptionsDeflections = 32893,
    kCmdPlotOptionsForceStress = 32907,
    kCmdPlotOptionsText = 32894,
};
// The page number a command asks the sheet for (0: the page last confirmed);
// -1 when the id opens no sheet.
int PlotOptionPageOfCommand(int id);

// The page number that means "close as after a preset load": it names no page,
// so the next sheet opens on the first.
inline constexpr int kPresetLoadedPage = 10;

class CPlotOptionSheetModel {
public:
    // The pages' options. Combo_MType is the member type (1 to 15), 0 when the
    // list has no selection. DeflectedScaleFactor is not used: scaleText is.
    PlotOptions options;
    std::string scaleText;
    std::string plotText;
    PlotColorsStruct colours;
    DeviceFont font;
    // The model has no analysis results: the result pages show their notes.
    bool resultsMissing = false;
    // The page active when the sheet closed with OK.
    int resultPage = 0;

    // The page the sheet opens on: a requested page from 1 to 7, else the last
    // page confirmed with OK (the first page when that names none).
    static int StartPage(int requested, int lastConfirmed);

    // The sheet's start: the view's options and text, the colours and the font
    // from the profile.
    void LoadFromView(const CMainViewState& view);
    // OK: everything back into the view (derived flags recomputed, the scale
    // factor read from its text, the last page kept), the colours and font
    // saved to the profile and reloaded by the view, the plot rebuilt.
    void StoreInView(CMainViewState& view) const;

    // Reset of one page (0 to 7) and Reset All (pages 0 to 7; the colours and
    // the presets stay).
    void ResetPage(int page);
    void ResetAll();
    // The Joints page's "All": every kind of support shown.
    void SetAllSupports();

    // ---- Colors / Font page
    // The colour of a row of the colour list (0 to 27).
    std::uint32_t RowColour(int row) const;
    // Stores a colour picked for a row; false when it equals the row's colour
    // already (nothing to redraw).
    bool ChooseColour(int row, std::uint32_t colour);
    // "Set all to default": the default colours; the default font is written to
    // the profile at once and read back.
    void SetAllToDefault();
    // The sample: the rectangle in the background colour and, for any row but
    // "Background", two lines and the label in the row's colour and the font.
    DeviceDrawing ColorSample(int row, const DeviceRect& client) const;

    // ---- Preset Options page (each refusal is a message; the profile stays)
    // "Add new" with the list's current number of titles; true when written.
    bool AddPreset(const std::string& typedTitle, int listCount);
    // "Delete selected"; true when a slot's name was emptied.
    bool DeletePreset(const std::string* selectedTitle);
    // Double click: the preset read into the pages; true when found (the sheet
    // then closes as with OK, resultPage kPresetLoadedPage).
    bool LoadPreset(const std::string& title);
};
