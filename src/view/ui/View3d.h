#pragma once
// The 3D view base: a window that owns one plot and paints it from a back
// buffer (never erasing the window), with the feedback (selected lines,
// highlighted vertex, measurement bands, the rubber band) painted over the
// buffer. Left drag rotates about the vertex nearest the press, middle drag
// pans, a right-button rubber band zooms (Escape cancels), the wheel zooms
// about the nearest vertex. Derived views leave bands at the top and bottom
// for their tool and status bars.

#include "view/Plot.h"
#include "view/PictureFiles.h"
#include "view/TitleBlock.h"

#include <wx/bitmap.h>
#include <wx/window.h>

#include <functional>

class C3dView : public wxWindow {
public:
    C3dView(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize);
    ~C3dView() override;

    C3DPlot& Plot() { return plot_; }
    const C3DPlot& Plot() const { return plot_; }

    // A new drawing pass at the next paint.
    void InvalidatePlot();
    // The drawing rectangle: the client area less the top and bottom bands.
    DeviceRect DrawingRect() const;
    // The plot drawn into the client rectangle as records (the metafile
    // export); printing draws everything black.
    DeviceDrawing DrawPlot(bool printing);
    // Prints: the title block at the bottom of marginArea, then the client-
    // sized picture scaled uniformly into the area above it, centred. ppi is
    // the page's pixels per inch in dc's units (a printer's own; less where a
    // preview draws the page smaller), which sizes the block and its 12-point
    // text. Returns the title block's message when it could not be completed.
    std::string PrintPlot(wxDC& dc, const DeviceRect& marginArea, const wxSize& ppi, const std::string& path,
                          const std::string& versionLine, const TitleClock& clock);
    // The picture as the window shows it (without the feedback).
    RgbImage CaptureImage();
    const wxBitmap& BackBuffer() const { return buffer_; }

    int ClientWidthLast() const { return clientWidth_; }
    int ClientHeightLast() const { return clientHeight_; }
    // The rubber band in progress (empty when none).
    const DeviceRect& RubberBand() const { return band_; }
    bool Tracking() const { return tracking_; }

protected:
    // Steps a derived view adds to the mouse handling. A left press that the
    // derived view consumes (true) starts no rotation; HandleMotion runs
    // before the rotation or pan of a move (not during a rubber band);
    // HandleLeave when the mouse leaves the window.
    virtual bool HandleLeftDown(const wxMouseEvent& event) { (void)event; return false; }
    virtual void HandleMotion(const wxMouseEvent& event) { (void)event; }
    virtual void HandleLeave() {}
    // A free rubber band from start while the left button is held: releasing
    // it hands done the rectangle, Escape or a lost capture an empty one.
    void TrackRect(DevicePoint start, bool keepAspect, std::function<void(const DeviceRect&)> done);

    int topBand_ = 0;
    int bottomBand_ = 0;
    // Whether each drawing pass (window or page) writes its trace lines to the
    // debug pane ("General::OnDraw - Begin" ... "- Done"); the main view's do.
    bool traceDraws_ = false;
    // Ends a rotation, pan or rubber band under way without zooming and lets
    // the mouse go (before a menu or a dialog opens from a mouse event).
    void EndMouseWork();
    // A right-button release that no press in this window began.
    virtual void OnRightReleaseWithoutPress(const wxPoint& at) { (void)at; }

private:
    void TraceDrawBegin() const;
    void TraceDrawDone() const;
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMiddleDown(wxMouseEvent& event);
    void OnMiddleUp(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnRightUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnWheel(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnLeave(wxMouseEvent& event);
    void RenderPass();
    void EndRubberBand(bool zoom);
    void Capture();
    void Release();

    C3DPlot plot_;
    wxBitmap buffer_;
    bool passNeeded_ = true;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    bool tracking_ = false;
    DevicePoint bandStart_;
    DeviceRect band_;
    bool bandKeepAspect_ = true;
    // Set while a TrackRect band runs (left button); else the band zooms.
    std::function<void(const DeviceRect&)> bandDone_;
};
