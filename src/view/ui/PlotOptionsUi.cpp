// The main view's plot options: the option sheet, the preset menus and the
// preset commands, and the mouse gestures that open them.

#include "ui/CoreText.h"
#include "view/PlotOptionSheetModel.h"
#include "view/PlotPresets.h"
#include "view/ui/MainView.h"
#include "view/ui/PlotOptionSheet.h"
#include "view/ui/PresetPlotDlg.h"

#include <wx/menu.h>

void CMainView::BindPlotOptionEvents()
{
    // The colours the option sheet saved last time.
    LoadPlotColors(state_.colours, false);
    Plot().background = state_.colours[kColorBackground];
    Plot().axisColour = state_.colours[kColorAxis];
    Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent&) {
        if (!state_.IsModelLoaded()) return;
        EndMouseWork();
        // After the click's own events, not inside them.
        CallAfter([this] { OpenPlotOptions(0); });
    });
    Bind(wxEVT_RIGHT_DCLICK, [this](wxMouseEvent& e) {
        if (!state_.IsModelLoaded()) return;
        EndMouseWork();
        ShowPresetMenu(true, e.GetPosition());
    });
    // The chosen preset command comes back to the view.
    Bind(wxEVT_MENU, [this](wxCommandEvent& e) { RunCommand(e.GetId()); }, kCmdPresetFirst, kCmdPresetAdd);
}

void CMainView::OnRightReleaseWithoutPress(const wxPoint& at) { ShowPresetMenu(false, at); }

bool CMainView::RunPlotOptionCommand(int id)
{
    const int page = PlotOptionPageOfCommand(id);
    if (page >= 0) {
        OpenPlotOptions(page);
        return true;
    }
    if (id >= kCmdPresetFirst && id <= kCmdPresetLast) {
        ApplyPlotPreset(state_, id - kCmdPresetFirst + 1);
        InvalidatePlot();
        return true;
    }
    if (id == kCmdPresetAdd) {
        CPresetPlotDlg dialog(wxGetTopLevelParent(this), PresetValuesFromView(state_.options));
        dialog.ShowModal();
        return true;
    }
    return id == kCmdNoPresets;
}

void CMainView::OpenPlotOptions(int page)
{
    if (!state_.IsModelLoaded()) return;
    CPlotOptionSheetModel model;
    model.LoadFromView(state_);
    CPlotOptionSheet sheet(wxGetTopLevelParent(this), model);
    sheet.SelectPage(CPlotOptionSheetModel::StartPage(page, state_.LastPlotOptionPage));
    if (sheet.ShowModal() != wxID_OK) return;
    model.StoreInView(state_);
    Plot().background = state_.colours[kColorBackground];
    Plot().axisColour = state_.colours[kColorAxis];
    InvalidatePlot();
}

std::unique_ptr<wxMenu> CMainView::BuildPresetMenu(bool full) const
{
    auto menu = std::make_unique<wxMenu>();
    for (const PresetMenuEntry& entry : PresetMenuEntries(full)) {
        if (entry.id == 0)
            menu->AppendSeparator();
        else
            menu->Append(entry.id, FromCoreText(entry.text));
    }
    // The "none available" line is a notice, not a command.
    if (menu->FindItem(kCmdNoPresets)) menu->Enable(kCmdNoPresets, false);
    return menu;
}

void CMainView::ShowPresetMenu(bool full, const wxPoint& at)
{
    if (full && !state_.IsModelLoaded()) return;
    std::unique_ptr<wxMenu> menu = BuildPresetMenu(full);
    PopupMenu(menu.get(), at);
}
