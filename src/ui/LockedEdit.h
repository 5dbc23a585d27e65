#pragma once
// An edit box the user cannot type into: typed characters (also Backspace,
// Enter, Ctrl+V and Ctrl+X) and the right button are discarded; the caret keys,
// selection, Ctrl+C, Delete and Shift+Insert act as in any edit box.

#include <wx/textctrl.h>

class CLockedEdit : public wxTextCtrl {
public:
    CLockedEdit(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);
    // Whether a character event with this key and these modifiers goes on to the edit box.
    static bool PassesKey(int keyCode, int modifiers);
};
