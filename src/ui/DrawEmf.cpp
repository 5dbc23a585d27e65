#include "ui/DrawEmf.h"

#include "ui/DevicePainter.h"

#include <wx/dcclient.h>

CDrawEmf::CDrawEmf(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, id, pos, size, wxBORDER_NONE)
{
    // The control paints every pixel of its area itself: left to the toolkit's
    // erase, a window hidden and shown again may keep what the server had
    // there (black) around the picture's lines.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxPaintDC dc(this);
        Paint(dc);
    });
}

void CDrawEmf::Paint(wxDC& dc)
{
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    if (hasPicture_) PaintPicture(dc, picture_, wxRect(GetClientSize()));
}

void CDrawEmf::SetEmf(int id)
{
    if (id == id_) return;
    id_ = id;
    picture_ = ProgramPicture();
    hasPicture_ = GetProgramPicture(id, picture_);
    if (hasPicture_) ++loads_;
    Refresh();
}

void CDrawEmf::PaintPicture(wxDC& dc, const ProgramPicture& picture, const wxRect& rect)
{
    const int w = picture.bounds.Width();
    const int h = picture.bounds.Height();
    if (w <= 0 || h <= 0 || rect.width <= 0 || rect.height <= 0) return;
    double sx = 0, sy = 0;
    dc.GetUserScale(&sx, &sy);
    const wxPoint origin = dc.GetDeviceOrigin();
    // The picture's bounds onto rect, in the device context's own units.
    const double kx = double(rect.width) / w;
    const double ky = double(rect.height) / h;
    dc.SetDeviceOrigin(origin.x + dc.LogicalToDeviceXRel(rect.x) - int(picture.bounds.left * kx * sx),
                       origin.y + dc.LogicalToDeviceYRel(rect.y) - int(picture.bounds.top * ky * sy));
    dc.SetUserScale(sx * kx, sy * ky);
    PaintDrawing(dc, picture.drawing);
    dc.SetUserScale(sx, sy);
    dc.SetDeviceOrigin(origin.x, origin.y);
}
