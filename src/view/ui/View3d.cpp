/*
 * Shows a plot through an off-screen bitmap and turns mouse input into rotating, panning, zooming
 * and rubber bands. Changes to the picture go through InvalidatePlot, which sets passNeeded_; the
 * next OnPaint then has RenderPass redraw the bitmap, copies it to the window and paints the
 * overlay and the band on top. Feedback and band changes only refresh, so they can reuse the
 * bitmap. The drags share one mouse capture, which a button release gives up only when no other
 * drag still needs it. Printing and DrawPlot project the same plot for another target and
 * therefore request a new pass.
 */
#include "view/ui/View3d.h"

#include "ui/DevicePainter.h"
#include "ui/DrawEmf.h"
#include "model/NumberText.h"
#include "model/Services.h"
#include "view/ProgramPictures.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

C3dView::C3dView(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);  // painting never erases: the buffer covers everything
    // Created in a second step so that the background style is already set when the native window
    // comes into being.
    Create(parent, id, pos, size, wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE);
    // With now set, Update paints before the call returns; otherwise the repaint waits for the
    // event loop. The first argument is ignored.
    plot_.invalidate = [this](bool, bool now) {
        InvalidatePlot();
        if (now) Update();
    };
    plot_.feedbackChanged = [this] { Refresh(false); };
    Bind(wxEVT_PAINT, &C3dView::OnPaint, this);
    Bind(wxEVT_SIZE, &C3dView::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &C3dView::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &C3dView::OnLeftUp, this);
    Bind(wxEVT_MIDDLE_DOWN, &C3dView::OnMiddleDown, this);
    Bind(wxEVT_MIDDLE_UP, &C3dView::OnMiddleUp, this);
    Bind(wxEVT_RIGHT_DOWN, &C3dView::OnRightDown, this);
    Bind(wxEVT_RIGHT_UP, &C3dView::OnRightUp, this);
    Bind(wxEVT_MOTION, &C3dView::OnMotion, this);
    Bind(wxEVT_MOUSEWHEEL, &C3dView::OnWheel, this);
    Bind(wxEVT_KEY_DOWN, &C3dView::OnKeyDown, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &C3dView::OnCaptureLost, this);
    Bind(wxEVT_LEAVE_WINDOW, &C3dView::OnLeave, this);
    const wxSize client = GetClientSize();
    clientWidth_ = client.x;
    clientHeight_ = client.y;
}

C3dView::~C3dView()
{
    // wxWidgets requires a window to give up the mouse capture before it is destroyed.
    if (HasCapture()) ReleaseMouse();
}

void C3dView::InvalidatePlot()
{
    passNeeded_ = true;
    Refresh(false);
}

DeviceRect C3dView::DrawingRect() const
{
    // Leaves out the bands above and below the plot: a client of 800 x 600 with bands of 20 and 30
    // gives top 20 and bottom 570.
    const wxSize client = GetClientSize();
    return {0, topBand_, client.x, client.y - bottomBand_};
}

void C3dView::TraceDrawBegin() const
{
    if (traceDraws_) Trace().Trace("General::OnDraw - Begin");
}

void C3dView::TraceDrawDone() const
{
    if (!traceDraws_) return;
    Trace().Trace(Format("CQUARB9View::OnDraw() ScaleFactor = %f, OffsetX = %d, OffsetY = %d",
                         static_cast<double>(plot_.ScaleFactor), plot_.OffsetX, plot_.OffsetY));
    Trace().Trace(Format("CQUARB9View::OnDraw() Vertexes = %d, Objects = %d", static_cast<int>(plot_.Vertices().size()),
                         static_cast<int>(plot_.Items().size())));
    Trace().Trace("General::OnDraw - Done");
}

void C3dView::RenderPass()
{
    const wxSize client = GetClientSize();
    // Returns with passNeeded_ still set, so a later paint with a real size makes up for the pass.
    if (client.x <= 0 || client.y <= 0) return;
    if (!buffer_.IsOk() || buffer_.GetWidth() != client.x || buffer_.GetHeight() != client.y)
        buffer_ = wxBitmap(client.x, client.y, 24);
    wxMemoryDC mem(buffer_);
    UseCrispDrawing(mem);
    const DeviceRect rect = DrawingRect();
    mem.SetPen(*wxTRANSPARENT_PEN);
    mem.SetBrush(wxBrush(ToWxColour(plot_.background)));
    mem.DrawRectangle(rect.left, rect.top, rect.Width(), rect.Height());
    CWxTextMeasure measure(mem);
    TraceDrawBegin();
    // Projection comes first because Draw works from the projected plot.
    plot_.Project();
    const DeviceDrawing drawing = plot_.Draw(measure, rect, false);
    mem.SetClippingRegion(rect.left, rect.top, rect.Width(), rect.Height());
    PaintDrawing(mem, drawing);
    mem.DestroyClippingRegion();
    TraceDrawDone();
    mem.SelectObject(wxNullBitmap);
    passNeeded_ = false;
}

void C3dView::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxSize client = GetClientSize();
    if (passNeeded_ || !buffer_.IsOk() || buffer_.GetWidth() != client.x || buffer_.GetHeight() != client.y)
        RenderPass();
    if (buffer_.IsOk()) dc.DrawBitmap(buffer_, 0, 0);
    PaintDrawing(dc, plot_.Overlay());
    if (tracking_ && band_.Width() > 0 && band_.Height() > 0) {
        // Inverting the background's 24 colour bits sets the band off from it: white 0xFFFFFF
        // gives black 0x000000.
        dc.SetPen(wxPen(ToWxColour((~plot_.background) & 0xFFFFFF), 1, wxPENSTYLE_DOT));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(band_.left, band_.top, band_.Width(), band_.Height());
    }
}

void C3dView::OnSize(wxSizeEvent& event)
{
    event.Skip();
    const wxSize client = GetClientSize();
    // A client size of 0 x 0 keeps the last real size, which band tracking and PrintPlot go on
    // using.
    if (client.x != 0 || client.y != 0) {
        clientWidth_ = client.x;
        clientHeight_ = client.y;
    }
    InvalidatePlot();
}

void C3dView::Capture()
{
    // wxWidgets stacks captures, so capturing again for a second button would need a second
    // release.
    if (!HasCapture()) CaptureMouse();
}

void C3dView::Release()
{
    if (HasCapture()) ReleaseMouse();
}

void C3dView::OnLeftDown(wxMouseEvent& event)
{
    SetFocus();
    if (tracking_) return;
    // A true result means the click was consumed, and no rotation starts. Otherwise the rotation
    // is centred on the vertex nearest to the click.
    if (HandleLeftDown(event)) return;
    const DevicePoint p{event.GetX(), event.GetY()};
    plot_.SetProjectionCentre(plot_.FindNearestVertex(p));
    Capture();
    plot_.lastMouse = p;
    plot_.rotating = 1;
}

void C3dView::OnLeftUp(wxMouseEvent&)
{
    // Only a band with a callback ends on the left button; a right-button zoom band goes on and
    // keeps the capture, as does a middle-button pan.
    if (tracking_ && bandDone_) {
        EndRubberBand(true);
        return;
    }
    if (!plot_.panning && !tracking_) Release();
    plot_.rotating = 0;
}

void C3dView::OnMiddleDown(wxMouseEvent& event)
{
    SetFocus();
    Capture();
    plot_.panPoint = {event.GetX(), event.GetY()};
    plot_.panning = 1;
}

void C3dView::OnMiddleUp(wxMouseEvent&)
{
    if (!plot_.rotating && !tracking_) Release();
    plot_.panning = 0;
}

// The callback also decides how the band ends: with one, releasing the left button ends it and
// done receives the rectangle, which is empty after a cancel; without one, the right button ends
// it and the view zooms.
void C3dView::TrackRect(DevicePoint start, bool keepAspect, std::function<void(const DeviceRect&)> done)
{
    Capture();
    tracking_ = true;
    bandKeepAspect_ = keepAspect;
    bandDone_ = std::move(done);
    bandStart_ = start;
    band_ = {start.x, start.y, start.x, start.y};
}

void C3dView::OnRightDown(wxMouseEvent& event)
{
    SetFocus();
    if (tracking_) return;
    TrackRect({event.GetX(), event.GetY()}, true, nullptr);
}

void C3dView::OnRightUp(wxMouseEvent& event)
{
    if (tracking_) {
        // A left-button band (TrackRect) ends with its own button.
        if (!bandDone_) EndRubberBand(true);
    } else {
        OnRightReleaseWithoutPress(event.GetPosition());
    }
}

void C3dView::EndMouseWork()
{
    plot_.rotating = 0;
    plot_.panning = 0;
    if (tracking_)
        EndRubberBand(false);
    else
        Release();
}

// Common end of both kinds of band. With zoom false the rectangle is empty, so a callback learns
// of the cancel and a plain band changes nothing.
void C3dView::EndRubberBand(bool zoom)
{
    tracking_ = false;
    Release();
    const DeviceRect r = zoom ? band_ : DeviceRect{};
    band_ = {};
    if (bandDone_) {
        // The callback is moved out and the member cleared before the call, so done may start
        // another band without having it wiped afterwards.
        const auto done = std::move(bandDone_);
        bandDone_ = nullptr;
        Refresh(false);
        done(r);
        return;
    }
    // A band must exceed 10 pixels both ways, so a right click with a slight slip doesn't zoom: 11
    // x 11 is tried, 10 x 200 is not. The fit request is dropped only when ZoomToRect succeeds.
    if (r.Width() > 10 && r.Height() > 10 && plot_.ZoomToRect(r)) {
        plot_.fitRequested = 0;
        InvalidatePlot();
    } else {
        Refresh(false);  // take the band away
    }
}

void C3dView::OnMotion(wxMouseEvent& event)
{
    const DevicePoint p{event.GetX(), event.GetY()};
    // While a band is tracked, neither HandleMotion nor the plot sees the motion, and a repaint is
    // requested only if the rectangle changed.
    if (tracking_) {
        const DeviceRect r = RubberBandRect(bandStart_, p, bandKeepAspect_, clientWidth_, clientHeight_);
        if (!(r == band_)) {
            band_ = r;
            Refresh(false);
        }
        return;
    }
    HandleMotion(event);
    plot_.MouseMove(p);
}

void C3dView::OnLeave(wxMouseEvent& event)
{
    event.Skip();
    HandleLeave();
}

void C3dView::OnWheel(wxMouseEvent& event)
{
    const wxPoint p = event.GetPosition();
    if (!GetClientRect().Contains(p)) return;
    // The factors are reciprocal (1.2 x 0.8333333 is about 1), so a step in and a step out cancel.
    // Each event counts as one step, however large its rotation.
    if (event.GetWheelRotation() < 0)
        plot_.ZoomAtPoint(0.8333333f, {p.x, p.y});
    else if (event.GetWheelRotation() > 0)
        plot_.ZoomAtPoint(1.2f, {p.x, p.y});
}

void C3dView::OnKeyDown(wxKeyEvent& event)
{
    if (tracking_ && event.GetKeyCode() == WXK_ESCAPE) {
        EndRubberBand(false);
        return;
    }
    // Other keys are passed on for normal processing.
    event.Skip();
}

void C3dView::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // Another window took the mouse: the drag ends; a rubber band ends with
    // the rectangle it had.
    plot_.rotating = 0;
    plot_.panning = 0;
    if (tracking_) EndRubberBand(true);
}

DeviceDrawing C3dView::DrawPlot(bool printing)
{
    // Text is measured on the window's DC, and the plot gets the whole client area, bands
    // included.
    wxClientDC dc(this);
    CWxTextMeasure measure(dc);
    plot_.Project();
    const wxSize client = GetClientSize();
    DeviceDrawing drawing = plot_.Draw(measure, {0, 0, client.x, client.y}, printing);
    passNeeded_ = true;  // the pass forgot the feedback; the window repaints too
    Refresh(false);
    return drawing;
}

// Prints the title block, then the plot in the area the block leaves. The plot is laid out at
// client size and scaled by the DC, so the page keeps the window's proportions. The result is the
// title block's error text; the plot is drawn even when there is one.
std::string C3dView::PrintPlot(wxDC& dc, const DeviceRect& marginArea, const wxSize& ppi, const std::string& path,
                               const std::string& versionLine, const TitleClock& clock)
{
    CWxTextMeasure measure(dc);
    TraceDrawBegin();
    TitleBlockResult title = PrintTitleBlock(marginArea, ppi.x, ppi.y, versionLine, path, measure, clock);
    // The logo first, in its square at the band's left; a missing picture leaves it empty.
    ProgramPicture logo;
    if (title.logo.Width() > 0 && GetProgramPicture(kProgramLogoPicture, logo))
        CDrawEmf::PaintPicture(dc, logo,
                               wxRect(title.logo.left, title.logo.top, title.logo.Width(), title.logo.Height()));
    PaintDrawing(dc, title.drawing);
    const DeviceRect area = title.plotArea;
    // At least 1, so the scale below never divides by zero.
    const int cw = std::max(clientWidth_, 1);
    const int ch = std::max(clientHeight_, 1);
    // Uniform scale of the client-sized picture into the area, centred.
    const double scale = std::min(double(area.Width()) / cw, double(area.Height()) / ch);
    if (scale > 0.0) {
        const int w = static_cast<int>(cw * scale);
        const int h = static_cast<int>(ch * scale);
        dc.SetDeviceOrigin(area.left + (area.Width() - w) / 2, area.top + (area.Height() - h) / 2);
        dc.SetUserScale(scale, scale);
        dc.SetClippingRegion(0, 0, cw, ch);
        // Created after the scale is set, so text is measured in the same client-sized units the
        // plot is drawn in.
        CWxTextMeasure plotMeasure(dc);
        plot_.Project();
        const DeviceDrawing drawing = plot_.Draw(plotMeasure, {0, topBand_, cw, ch - bottomBand_}, true);
        PaintDrawing(dc, drawing);
        dc.DestroyClippingRegion();
        // Puts the DC back to unscaled page coordinates for the caller.
        dc.SetUserScale(1.0, 1.0);
        dc.SetDeviceOrigin(0, 0);
    }
    TraceDrawDone();
    passNeeded_ = true;
    return title.error;
}

RgbImage C3dView::CaptureImage()
{
    // A size change needs no check here because OnSize has already requested a pass. The image
    // comes from the bitmap alone, without overlay or band, and stays empty if no bitmap could be
    // made.
    if (passNeeded_ || !buffer_.IsOk()) RenderPass();
    RgbImage image;
    if (!buffer_.IsOk()) return image;
    const wxImage picture = buffer_.ConvertToImage();
    image.width = picture.GetWidth();
    image.height = picture.GetHeight();
    // wxImage stores three bytes per pixel without row padding, so 100 x 50 pixels copy 15000
    // bytes.
    image.rgb.assign(picture.GetData(), picture.GetData() + std::size_t(image.width) * image.height * 3);
    return image;
}
