#pragma once
// The program's own small windows: the resizable dialog base (minimum size and a
// placement kept in the profile), the About box and the splash screen; and the
// face name of the program's fixed-width font.

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <string>

// "Courier New" when the system has it, else "Liberation Mono", else empty (the
// teletype family then chooses).
wxString CourierNewFace();

// A dialog the user can resize: laid out by sizers, never smaller than its first
// size, its placement ("%d,%d,%d,%d,%u,%u": left, top, right, bottom, show
// command, flags) read from and written to (section, "WindowSize").
class CResizableDialog : public wxDialog {
public:
    CResizableDialog(wxWindow* parent, const wxString& title, const std::string& profileSection);
    ~CResizableDialog() override;

protected:
    // Called by the derived dialog once its controls and sizer are in place.
    void FinishLayout();

private:
    std::string section_;
    // The last rectangle the dialog had while neither maximised nor iconised.
    wxRect normalRect_;
};

class CAboutDlg : public CResizableDialog {
public:
    explicit CAboutDlg(wxWindow* parent);
};

// The splash screen: a frame shaped by its picture's non-magenta pixels with one
// line of status text; it closes itself after 2000 ms. Start-up holds it through
// a weak reference, so status updates after it closed itself touch nothing.
class CSplashScreenEx : public wxFrame {
public:
    CSplashScreenEx();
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
