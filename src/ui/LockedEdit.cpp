/*
 * Filters input before the native text control acts on it. A handler that doesn't call Skip ends
 * the event there, so the empty mouse and menu handlers swallow theirs.
 */
#include "ui/LockedEdit.h"

CLockedEdit::CLockedEdit(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                         const wxSize& size, long style)
    : wxTextCtrl(parent, id, value, pos, size, style)
{
    Bind(wxEVT_CHAR, [](wxKeyEvent& e) {
        if (PassesKey(e.GetKeyCode(), e.GetModifiers())) e.Skip();
    });
    Bind(wxEVT_RIGHT_DOWN, [](wxMouseEvent&) {});
    Bind(wxEVT_RIGHT_UP, [](wxMouseEvent&) {});
    Bind(wxEVT_CONTEXT_MENU, [](wxContextMenuEvent&) {});
}

bool CLockedEdit::PassesKey(int keyCode, int modifiers)
{
    // These keys pass with any modifiers, so Shift with an arrow still extends the selection.
    switch (keyCode) {
    case WXK_LEFT: case WXK_RIGHT: case WXK_UP: case WXK_DOWN: case WXK_HOME: case WXK_END:
    case WXK_PAGEUP: case WXK_PAGEDOWN: case WXK_TAB: case WXK_DELETE: case WXK_ESCAPE:
        return true;
    case WXK_INSERT: // Shift+Insert pastes, Ctrl+Insert copies
        return modifiers == wxMOD_SHIFT || modifiers == wxMOD_CONTROL;
    // Everything else needs exactly Ctrl: Ctrl+Shift+C is refused, as is Ctrl+V (character 22).
    default: break;
    }
    // Ctrl+C and Ctrl+A (the control characters 3 and 1, or the letters) copy and select.
    if (modifiers == wxMOD_CONTROL)
        return keyCode == 3 || keyCode == 1 || keyCode == 'C' || keyCode == 'c' || keyCode == 'A' || keyCode == 'a';
    return false;
}
