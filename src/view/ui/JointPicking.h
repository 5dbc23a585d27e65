#pragma once
// Joint picking for record dialogs. A dialog that takes joints from the plot is
// run by RunJointPickDialog: it is shown modeless and made the main view's pick
// target, every other window but the dialog and the plot view is disabled, and
// a nested event loop runs until the dialog ends (OK, Cancel, the close box or
// its destruction). Meanwhile a hover over the plot shows the nearest joint in
// the view's pick pane and in the Details pane, and a left click sends the
// nearest joint's label to the dialog as EVT_PICK_JOINT (GetInt() = label)
// instead of rotating the plot. A combo box of the dialog that is dropped down
// pauses picking until it closes. When the dialog ends, however it ends, the
// pick target is cleared and the disabled windows are enabled again, so no
// click ever reaches a dialog that is gone.

#include <wx/dialog.h>
#include <wx/event.h>

class CMainView;

wxDECLARE_EVENT(EVT_PICK_JOINT, wxCommandEvent);

// Runs the dialog as described above and returns its return code (wxID_CANCEL
// when it set none, was closed by the close box or was destroyed). Without a
// view the dialog still runs, only without picking.
int RunJointPickDialog(wxDialog& dialog, CMainView* view);

// Ends a dialog run by RunJointPickDialog (or a modal one) with a code.
void EndPickDialog(wxDialog& dialog, int code);
