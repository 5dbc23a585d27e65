#pragma once
// The File page's print commands on the "Print" panel: Print, Quick Print,
// Print Preview and Print Preview - Cycle Load Cases, run on the main view
// (which view() returns when clicked; nothing when there is none).

#include <functional>

class CMainView;
class wxRibbonButtonBar;
class wxWindow;

void AddPrintCommands(wxWindow* frame, wxRibbonButtonBar* bar, std::function<CMainView*()> view);
