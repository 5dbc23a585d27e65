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
    // sized picture scaled uniformly into the area above it, centred. Returns
    // the title block's message when it could not be completed.
    std::string PrintPlot(wxDC& dc, const DeviceRect& marginArea, const std::string& path,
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
    int topBand_ = 0;
    int bottomBand_ = 0;
    // Ends a rotation, pan or rubber band under way without zooming and lets
    // the mouse go (before a menu or a dialog opens from a mouse event).
    void EndMouseWork();
    // A right-button release that no press in this window began.
    virtual void OnRightReleaseWithoutPress(const wxPoint& at) { (void)at; }

private:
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
};
