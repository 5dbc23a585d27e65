#pragma once
// The Home page's "Plot Options" panel: one button per page of the plot option
// sheet, each running the main view's command of that page.

#include <functional>

class CMainView;
class wxWindow;

// Binds the panel's buttons (and menu events of the same ids) on the frame to
// the view that view() returns at the time of the click (none, or no model:
// nothing); the buttons are greyed while that view shows no model. Called once
// the panel is on the frame's ribbon.
void BindPlotOptionsCommands(wxWindow* frame, std::function<CMainView*()> view);
