#include "ui/controls/TrackingSplitter.h"

#include <wx/settings.h>

#include <algorithm>

namespace {
constexpr int kBandWidth = 3;
}

CTrackingSplitter::CTrackingSplitter(wxWindow* parent, wxWindowID id, long style)
    // The base class keeps the live flag: its own tracker draws on the screen,
    // which this toolkit cannot do, so the drag is vetoed here instead.
    : wxSplitterWindow(parent, id, wxDefaultPosition, wxDefaultSize, style | wxSP_LIVE_UPDATE)
{
    band_ = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxSize(kBandWidth, 1), wxBORDER_NONE);
    band_->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
    band_->DisableFocusFromKeyboard();
    band_->Hide();

    // Bound handlers run before the base class's own mouse handling, so the
    // flags are set when the base asks whether the bar may move.
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
        pressed_ = true;
        released_ = false;
        focusBefore_ = wxWindow::FindFocus();
        e.Skip();
    });
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
        released_ = pressed_;
        pressed_ = false;
        e.Skip();
    });
    Bind(wxEVT_SPLITTER_SASH_POS_CHANGING, [this](wxSplitterEvent& e) {
        if (released_) {
            // The release: the bar and the panes move to the band.
            HideBand();
            e.Skip();
            return;
        }
        if (!pressed_) {
            // Not from a drag of this window's bar (a layout): as asked.
            e.Skip();
            return;
        }
        ShowBand(e.GetSashPosition());
        e.Veto();
    });
    Bind(wxEVT_SPLITTER_SASH_POS_CHANGED, [this](wxSplitterEvent& e) {
        released_ = false;
        HideBand();
        e.Skip();
    });
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent& e) {
        pressed_ = released_ = false;
        HideBand();
        e.Skip();
    });
}

void CTrackingSplitter::ShowBand(int position)
{
    const wxSize client = GetClientSize();
    const int lowest = GetMinimumPaneSize();
    const int highest = std::max(lowest, client.x - GetMinimumPaneSize() - GetSashSize());
    const int x = std::clamp(position, lowest, highest);
    band_->SetSize(x, 0, kBandWidth, client.y);
    if (!band_->IsShown()) band_->Show();
    band_->Raise();
    tracking_ = true;
}

void CTrackingSplitter::HideBand()
{
    if (band_->IsShown()) band_->Hide();
    tracking_ = false;
}

bool CTrackingSplitter::CancelDrag()
{
    if (!pressed_) return false;
    pressed_ = released_ = false;
    HideBand();
    if (HasCapture()) ReleaseMouse();
    // The base class ends its drag on a lost capture, so a later release
    // moves nothing.
    wxMouseCaptureLostEvent lost(GetId());
    lost.SetEventObject(this);
    GetEventHandler()->ProcessEvent(lost);
    wxWindow* before = focusBefore_;
    if (before && before != wxWindow::FindFocus()) before->SetFocus();
    focusBefore_ = nullptr;
    return true;
}
