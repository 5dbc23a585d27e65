/*
 * Fits a window's rectangle to the first display's client area, then applies only the resulting
 * left and top before showing it.
 */
#include "ui/ToolWindows.h"

#include "model/WindowPlacement.h"

#include <wx/display.h>

void CToolWindows::ShowOnPrimaryScreen(wxWindow& window)
{
    const wxRect screen = wxDisplay(0u).GetClientArea();
    const wxRect r = window.GetRect();
    // GetRight() is the last pixel inside, hence the + 1: x 100 with width 400 gives 499, passed
    // as 500.
    const ScreenRect moved = MoveRectOntoScreen({screen.x, screen.y, screen.GetRight() + 1, screen.GetBottom() + 1},
                                                {r.x, r.y, r.GetRight() + 1, r.GetBottom() + 1});
    window.Move(moved.left, moved.top);
    window.Show();
    window.Raise();
}
