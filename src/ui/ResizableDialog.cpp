#include "ui/ResizableDialog.h"

#include "model/Services.h"
#include "model/WindowPlacement.h"

#include <wx/display.h>
#include <wx/fontenum.h>
#include <wx/sizer.h>

#include <algorithm>
#include <vector>

wxString CourierNewFace()
{
    if (wxFontEnumerator::IsValidFacename("Courier New")) return "Courier New";
    if (wxFontEnumerator::IsValidFacename("Liberation Mono")) return "Liberation Mono";
    return wxString();
}

CResizableDialog::CResizableDialog(wxWindow* parent, const wxString& title, const std::string& profileSection,
                                   long style)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style),
      section_(profileSection)
{
    // The rectangle a maximised dialog restores to, and stores when it closes.
    // Read once the window's events of the moment are handled: a window manager
    // may report the maximised position or size before the maximised state.
    const auto keepNormal = [this](wxEvent& e) {
        e.Skip();
        CallAfter([this] {
            if (!IsMaximized() && !IsIconized()) normalRect_ = GetRect();
        });
    };
    Bind(wxEVT_SIZE, keepNormal);
    Bind(wxEVT_MOVE, keepNormal);
}

void CResizableDialog::FinishLayout()
{
    GetSizer()->SetSizeHints(this);
    SetMinSize(GetSize());
    WindowPlacementValue placement;
    // A missing or malformed value leaves the dialog at its own size, centred.
    // An empty section keeps no placement: the dialog opens centred on its parent.
    if (!section_.empty() && ParseWindowPlacement(Profile().GetString(section_, "WindowSize", ""), placement) &&
        placement.normal.Width() > 0 && placement.normal.Height() > 0) {
        // Back onto the monitor nearest to it (the monitors may have changed).
        std::vector<ScreenRect> monitors;
        for (unsigned i = 0; i < wxDisplay::GetCount(); ++i) {
            const wxRect area = wxDisplay(i).GetClientArea();
            monitors.push_back({area.x, area.y, area.GetRight() + 1, area.GetBottom() + 1});
        }
        ScreenRect r = placement.normal;
        const int monitor = FindNearestMonitor(monitors, r);
        if (monitor >= 0) ClampRectToMonitor(monitors[monitor], r);
        SetSize(r.left, r.top, std::max(r.Width(), GetMinSize().x), std::max(r.Height(), GetMinSize().y));
        normalRect_ = GetRect();
        // Asked before the dialog is first shown, so that it appears maximised
        // (the window manager makes it so as it maps the window) and restores
        // to the rectangle above.
        if (OpensMaximized(placement)) Maximize();
    } else {
        CentreOnParent();
        normalRect_ = GetRect();
    }
}

CResizableDialog::~CResizableDialog()
{
    if (section_.empty()) return;
    const wxRect r = GetRect();
    const wxRect& n = normalRect_;
    const WindowPlacementValue placement = PlacementOnClose(
        {r.x, r.y, r.x + r.width, r.y + r.height}, {n.x, n.y, n.x + n.width, n.y + n.height}, IsMaximized());
    Profile().WriteString(section_, "WindowSize", FormatWindowPlacement(placement));
}
