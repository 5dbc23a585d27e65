/*
 * Draws a tower picture in code and shows it in two places: small in the About box, large on the
 * start-up splash. The splash turns its picture into a window shape, shows itself and starts a
 * one-shot timer that closes it. Start-up code reaches the splash through a weak reference, since
 * the timer may close and destroy the window before the last status text or the explicit close
 * arrives.
 */
#include "app/ui/AboutDlg.h"

#include "app/SplashShape.h"
#include "app/UsersGuide.h"
#include "model/NumberText.h"
#include "model/Services.h"
#include "model/WindowPlacement.h"
#include "ui/ResourceIds.h"

#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/html/htmlwin.h>
#include <wx/region.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/settings.h>


// ---- About box

namespace {

const char* const kReleaseNotes =
    "<html><body>"
    "<h3>QUARB 9.1</h3>"
    "<ul>"
    "<li>Ribbon with File, Home and Tools/Export pages; docking panes for the model, details, "
    "analysis and model checker output, debug messages and the data viewer.</li>"
    "<li>Restore window positions puts every pane back in its default place.</li>"
    "<li>Model files of the previous version (.qrb) are converted when they are opened.</li>"
    "<li>Settings are kept in the user's configuration folder.</li>"
    "</ul>"
    "</body></html>";

// The picture of the About box and the splash: a tower outline on a dark panel,
// drawn in code; magenta around it is transparent on the splash.
wxBitmap ProgramPicture(int width, int height, bool magentaBorder)
{
    wxBitmap bitmap(width, height, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(magentaBorder ? wxColour(255, 0, 255) : wxColour(240, 240, 240)));
    dc.Clear();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxColour(20, 40, 90)));
    // Leaves a 12 pixel margin in the background colour; with the magenta border, this margin is
    // what the splash shape leaves out.
    dc.DrawRectangle(12, 12, width - 24, height - 24);
    dc.SetBrush(wxBrush(wxColour(230, 235, 245)));
    dc.DrawRectangle(12, height - 90, width - 24, 78);
    // A lattice tower: two legs, cross arms and bracing.
    dc.SetPen(wxPen(wxColour(200, 210, 230), 2));
    // For the 484 x 577 splash this gives cx 242, base 467, halfTop 24 and halfBase 80.
    const int cx = width / 2, top = 50, base = height - 110, halfTop = width / 20, halfBase = width / 6;
    dc.DrawLine(cx - halfTop, top, cx - halfBase, base);
    dc.DrawLine(cx + halfTop, top, cx + halfBase, base);
    // Nine cross lines bound eight braced panels, so the last pass draws no diagonals. Multiplying
    // before dividing keeps the integer steps even and ends exactly on base: on the splash, i = 1
    // gives y = 50 + 417 / 8 = 102 and half = 24 + 56 / 8 = 31.
    for (int i = 0; i <= 8; ++i) {
        const int y = top + (base - top) * i / 8;
        const int half = halfTop + (halfBase - halfTop) * i / 8;
        const int nextY = top + (base - top) * (i + 1) / 8;
        const int nextHalf = halfTop + (halfBase - halfTop) * (i + 1) / 8;
        dc.DrawLine(cx - half, y, cx + half, y);
        if (i < 8) {
            dc.DrawLine(cx - half, y, cx + nextHalf, nextY);
            dc.DrawLine(cx + half, y, cx - nextHalf, nextY);
        }
    }
    for (int arm = 0; arm < 3; ++arm) {
        const int y = top + 30 + arm * 50;
        dc.DrawLine(cx - width / 3, y, cx + width / 3, y);
    }
    dc.SetTextForeground(*wxWHITE);
    dc.SetFont(wxFont(wxFontInfo(28).Bold()));
    dc.DrawText("QUARB9", 30, 24);
    // The bitmap must leave the DC before it is returned and used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

} // namespace

CAboutDlg::CAboutDlg(wxWindow* parent) : CResizableDialog(parent, "About QUARB", "About")
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxStaticBitmap(this, IDC_ABOUT_PICTURE, ProgramPicture(160, 200, false)), 0, wxALL, 8);
    auto* version = new wxStaticText(this, IDC_ABOUT_VERSION, kQuarbVersionText);
    wxFont font = version->GetFont();
    font.SetPointSize(font.GetPointSize() * 2);
    font.MakeBold();
    version->SetFont(font);
    top->Add(version, 1, wxALL | wxALIGN_CENTER_VERTICAL, 8);
    sizer->Add(top, 0, wxEXPAND);
    auto* notes = new wxHtmlWindow(this, IDC_ABOUT_NOTES, wxDefaultPosition, wxSize(420, 180));
    notes->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    notes->SetPage(kReleaseNotes);
    // Only the notes have a vertical proportion, so they take up the extra height when the dialog
    // grows.
    sizer->Add(notes, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    sizer->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizer(sizer);
    FinishLayout();
}

// ---- splash screen

CSplashScreenEx::CSplashScreenEx(int closeAfterMilliseconds)
    : wxFrame(nullptr, wxID_ANY, "QUARB9", wxDefaultPosition, wxDefaultSize,
              wxFRAME_SHAPED | wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP | wxFRAME_TOOL_WINDOW),
      status_("Quarb Splash Screen"), timer_(this)
{
    // A window that goes on its own timer is no implicit parent: dialogs and
    // message boxes made without a parent look past it (to the active or the
    // main window, or none).
    SetExtraStyle(GetExtraStyle() | wxWS_EX_TRANSIENT);
    // wxAutoBufferedPaintDC requires this style; OnPaint then draws the whole window itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    picture_ = ProgramPicture(484, 577, true);
    // Named, not a temporary, because GetData points into memory the image owns.
    const wxImage image = picture_.ConvertToImage();
    wxRegion region;
    for (const WindowRect& run : SplashRegionRuns(image.GetWidth(), image.GetHeight(), image.GetData()))
        region.Union(run.x, run.y, run.width, run.height);
    const wxRect screen = wxDisplay(0u).GetGeometry();
    const WindowRect place = SplashPlacement(picture_.GetWidth(), picture_.GetHeight(), screen.width, screen.height);
    // The placement is computed from the display's size alone, so its origin is added here:
    // place.x 700 on a display starting at 100 gives 800.
    SetSize(screen.x + place.x, screen.y + place.y, place.width, place.height);
    SetShape(region);
    Bind(wxEVT_PAINT, &CSplashScreenEx::OnPaint, this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { HideSplash(); });
    Show();
    timer_.StartOnce(closeAfterMilliseconds);
}

void CSplashScreenEx::SetStatus(const wxString& text)
{
    // Refresh only marks the window for painting; Update paints at once, so the text appears even
    // while start-up work keeps the event loop waiting.
    status_ = text;
    Raise();
    Refresh();
    Update();
}

void CSplashScreenEx::HideSplash()
{
    timer_.Stop();
    Hide();
    // Deletion of a top-level window is deferred, so a weak reference can stay set for a while;
    // hence the IsBeingDeleted checks below.
    Destroy();
}

void CSplashScreenEx::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.DrawBitmap(picture_, 0, 0);
    dc.SetFont(wxFont(wxFontInfo(15).Bold().Family(wxFONTFAMILY_TELETYPE).FaceName(CourierNewFace())));
    dc.SetTextForeground(wxColour(0, 0, 100));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // Centres the text within the pale band, which spans y 487 to 564 in the 577 pixel high
    // picture.
    dc.DrawLabel(status_, wxRect(wxPoint(10, 500), wxPoint(474, 567)), wxALIGN_CENTER);
}

void SplashStatus(wxWeakRef<CSplashScreenEx>& splash, const wxString& text)
{
    if (splash && !splash->IsBeingDeleted()) splash->SetStatus(text);
}

void SplashClose(wxWeakRef<CSplashScreenEx>& splash)
{
    if (splash && !splash->IsBeingDeleted()) splash->HideSplash();
    // Clears the caller's reference at once, so later status or close calls through it do nothing.
    splash = nullptr;
}
