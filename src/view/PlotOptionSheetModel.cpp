/*
 * Keeps a working copy of the plot options while the sheet is open, so page edits stay out of the
 * view until StoreInView runs. LoadFromView must fill the model first; resets, colour picks and
 * preset loads then change only its own fields. SetAllToDefault is different, since it writes the
 * font to the profile at once. The deflection scale factor lives as text in scaleText throughout
 * and becomes a number again only in StoreInView.
 */
#include "view/PlotOptionSheetModel.h"

#include "model/NumberText.h"
#include "model/Services.h"
#include "view/MainViewState.h"
#include "view/PlotPresets.h"
#include "view/PlotText.h"

int PlotOptionPageOfCommand(int id)
{
    switch (id) {
    case 1121: // "Plot Options"
    case kCmdPlotOptionsJoints: return 0;
    case kCmdPlotOptionsMembers: return 1;
    case kCmdPlotOptionsLoads: return 2;
    case kCmdPlotOptionsWindPanels: return 3;
    case kCmdPlotOptionsReactions: return 4;
    case kCmdPlotOptionsDeflections: return 5;
    case kCmdPlotOptionsForceStress: return 6;
    case kCmdPlotOptionsText: return 7;
    default: return -1;
    }
}

int CPlotOptionSheetModel::StartPage(int requested, int lastConfirmed)
{
    // Page 0 counts as no request, so commands mapped to 0 fall through to the last confirmed
    // page. After a preset load that value is 10, so StartPage(0, 10) gives 0.
    if (requested >= 1 && requested <= 7) return requested;
    return lastConfirmed >= 0 && lastConfirmed < kPlotOptionPageCount ? lastConfirmed : 0;
}

void CPlotOptionSheetModel::LoadFromView(const CMainViewState& view)
{
    options = view.options;
    scaleText = ScaleFactorEditText(view.options.DeflectedScaleFactor);
    plotText = view.PlotText;
    resultsMissing = !view.HasResults();
    LoadPlotColors(colours, false);
    font = GetPlotLogFont();
    resultPage = view.LastPlotOptionPage;
}

void CPlotOptionSheetModel::StoreInView(CMainViewState& view) const
{
    view.options = options;
    // Must follow the copy of options, whose own DeflectedScaleFactor ignores what was typed and
    // would overwrite the parsed value.
    view.options.DeflectedScaleFactor = ReadScaleFactorText(scaleText);
    view.options.UpdateDerived();
    view.PlotText = plotText;
    view.LastPlotOptionPage = resultPage;
    SavePlotColors(colours);
    SavePlotFont(font);
    // Reads back what SavePlotColors has just written, so the save has to come first; the two
    // updates come last to work on the new values.
    LoadPlotColors(view.colours, false);
    view.UpdateMatchData();
    view.UpdatePlotData();
}

void CPlotOptionSheetModel::ResetPage(int page)
{
    // The plot text is not part of options, so this page is cleared here and skips the shared
    // reset.
    if (page == kPageText) {
        plotText.clear();
        return;
    }
    ResetPlotOptionPage(options, page);
    // The scale text is also held outside options and needs its own clearing.
    if (page == kPageDeflections) scaleText.clear();
}

void CPlotOptionSheetModel::ResetAll()
{
    for (int page = kPageJoints; page <= kPageText; ++page) ResetPage(page);
}

void CPlotOptionSheetModel::SetAllSupports()
{
    options.Supports_Fixed = 1;
    options.Supports_Pin = 1;
    options.Supports_SpecDef = 1;
    options.Supports_Springs = 1;
}

std::uint32_t CPlotOptionSheetModel::RowColour(int row) const
{
    if (row < 0 || row >= kColorPageRowCount) return 0;
    // The row selects a label and the label's name selects the colour, so list order need not
    // match the order of colours.
    return colours[ColorIndexFromName(ColorPageLabels()[static_cast<std::size_t>(row)])];
}

bool CPlotOptionSheetModel::ChooseColour(int row, std::uint32_t colour)
{
    if (row < 0 || row >= kColorPageRowCount) return false;
    const int index = ColorIndexFromName(ColorPageLabels()[static_cast<std::size_t>(row)]);
    // Index 0 is refused too, so colours[0] is never written here.
    if (index == 0 || colours[index] == colour) return false;
    colours[index] = colour;
    return true;
}

void CPlotOptionSheetModel::SetAllToDefault()
{
    LoadPlotColors(colours, true);
    SavePlotFont(DeviceFont{});
    font = GetPlotLogFont();
}

DeviceDrawing CPlotOptionSheetModel::ColorSample(int row, const DeviceRect& client) const
{
    DeviceDrawing drawing;
    DeviceFill ground;
    ground.rect = client;
    ground.colour = colours[kColorBackground];
    drawing.items.emplace_back(std::in_place_type<DeviceFill>, ground);
    // Row 0 and rows out of range get the filled rectangle alone.
    if (row <= 0 || row >= kColorPageRowCount) return drawing;
    const std::uint32_t c = RowColour(row);
    // For a client area from (0, 0) to (100, 60), the lines run from x 15 to 85 at y 13 and 47,
    // with the label centred on (50, 30).
    for (const int y : {client.top + 13, client.bottom - 13}) {
        DeviceLine line;
        line.from = {client.left + 15, y};
        line.to = {client.right - 15, y};
        line.colour = c;
        drawing.items.emplace_back(std::in_place_type<DeviceLine>, line);
    }
    DeviceText text;
    text.at = {(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    text.text = ColorPageLabels()[static_cast<std::size_t>(row)];
    text.centreX = true;
    text.centreY = true;
    text.transparent = true;
    text.colour = c;
    drawing.items.emplace_back(std::in_place_type<DeviceText>, std::move(text));
    drawing.font = font;
    return drawing;
}

bool CPlotOptionSheetModel::AddPreset(const std::string& typedTitle, int listCount)
{
    if (listCount >= kPresetSlotCount) {
        ShowMessage("A maximum of 30 plot options can be defined.");
        return false;
    }
    const std::string title = Trim(typedTitle);
    if (title.empty()) {
        ShowMessage("Please enter a title.");
        return false;
    }
    if (PresetTitleExists(title)) {
        ShowMessage("Please enter a unique title.");
        return false;
    }
    PlotPresetValues values{options, scaleText};
    // A result of 0 is passed on as false without a message from here.
    return WritePlotPreset(title, values, PresetSource::Sheet) != 0;
}

bool CPlotOptionSheetModel::DeletePreset(const std::string* selectedTitle)
{
    if (!selectedTitle) {
        ShowMessage("Please select a title to delete.");
        return false;
    }
    if (!DeletePlotPreset(*selectedTitle)) {
        ShowMessage("Delete failed - title not found.");
        return false;
    }
    return true;
}

bool CPlotOptionSheetModel::LoadPreset(const std::string& title)
{
    const int slot = FindPresetSlot(title);
    if (slot == 0) {
        ShowMessage("Title not found.");
        return false;
    }
    // Starts from the current values, so anything the read leaves untouched keeps its present
    // setting. plotText is not copied back and survives the load.
    PlotPresetValues values{options, scaleText};
    ReadPlotPreset(slot, values, PresetSource::Sheet);
    options = values.options;
    scaleText = values.scaleText;
    resultPage = kPresetLoadedPage;
    return true;
}
