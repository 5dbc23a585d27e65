#pragma once
// The program's own small windows: the About box and the splash screen.

#include "ui/ResizableDialog.h"

#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <string>

class CAboutDlg : public CResizableDialog {
public:
    explicit CAboutDlg(wxWindow* parent);
};

// The splash screen: a frame shaped by its picture's non-magenta pixels with one
// line of status text; it closes itself after 2000 ms (or the interval given).
// Start-up holds it through a weak reference, so status updates after it closed
// itself touch nothing. It is never the parent of another window: a message
// box shown during start-up without a parent of its own would otherwise take
// the splash, and go with it when its timer closes it.
class CSplashScreenEx : public wxFrame {
public:
    explicit CSplashScreenEx(int closeAfterMilliseconds = 2000);
    void SetStatus(const wxString& text);
    void HideSplash();

private:
    void OnPaint(wxPaintEvent& event);
    wxBitmap picture_;
    wxString status_;
    wxTimer timer_;
};

// Status update and close through the weak reference; nothing when it is gone.
void SplashStatus(wxWeakRef<CSplashScreenEx>& splash, const wxString& text);
void SplashClose(wxWeakRef<CSplashScreenEx>& splash);
