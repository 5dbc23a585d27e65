#pragma once
// The File page's print commands on the "Print" panel: Print, Quick Print,
// Print Preview and Print Preview - Cycle Load Cases, run on the main view
// (which view() returns when clicked; nothing when there is none). Print Preview
// is checked while the view's preview is shown; the view then hands Print and
// Quick Print to the preview, and Print Preview closes it.

#include <functional>

class CMainView;
class wxWindow;

// Binds the commands on the frame, whose ribbon holds their buttons (the command table's layout).
void BindPrintCommands(wxWindow* frame, std::function<CMainView*()> view);
