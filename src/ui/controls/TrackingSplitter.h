#pragma once
// A splitter whose bar is dragged as a thin band: while the button is held the
// band follows the mouse and the panes stay where they are; the release moves
// the bar (and the panes) to the band. Escape during a drag takes the band
// away, releases the mouse and gives the focus back to the window that had it,
// leaving the panes as they were.

#include <wx/splitter.h>
#include <wx/weakref.h>

class CTrackingSplitter : public wxSplitterWindow {
public:
    CTrackingSplitter(wxWindow* parent, wxWindowID id, long style);

    bool IsTracking() const { return tracking_; }
    // The band's window (hidden when no drag is under way).
    wxWindow* TrackerBand() const { return band_; }
    // Escape: ends a drag without moving anything; false when there was none.
    bool CancelDrag();

private:
    void ShowBand(int position);
    void HideBand();

    wxWindow* band_ = nullptr;
    wxWeakRef<wxWindow> focusBefore_;
    bool pressed_ = false;
    bool released_ = false;
    bool tracking_ = false;
};
