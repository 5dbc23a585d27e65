#pragma once
// The base of the program's resizable dialogs (minimum size and a placement kept
// in the profile), and the face name of the program's fixed-width font.

#include <wx/dialog.h>

#include <string>

// "Courier New" when the system has it, else "Liberation Mono", else empty (the
// teletype family then chooses).
wxString CourierNewFace();

// A dialog the user can resize: laid out by sizers, never smaller than its first
// size, its placement ("%d,%d,%d,%d,%u,%u": left, top, right, bottom, show
// command, flags) read from and written to (section, "WindowSize"). One closed
// maximised opens maximised again and restores to the size it had before.
class CResizableDialog : public wxDialog {
public:
    // `style`: the window's frame (a tool's window of a fixed size drops the resize border).
    CResizableDialog(wxWindow* parent, const wxString& title, const std::string& profileSection,
                     long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    ~CResizableDialog() override;

protected:
    // Called by the derived dialog once its controls and sizer are in place.
    void FinishLayout();

private:
    std::string section_;
    // The last rectangle the dialog had while neither maximised nor iconised.
    wxRect normalRect_;
};
