/*
 * Draws the graph and finds the data point nearest to the mouse. Painting and mouse moves both
 * start with LayOut, which works out the plot rectangle and the data transform afresh from the
 * client size, the fonts and the data, so neither relies on an earlier call. A mouse move stores
 * the point it found in data coordinates and asks for a repaint, which turns them back into pixels
 * to mark the spot.
 */
#include "ui/controls/QuarbGraph.h"

#include "ui/ResizableDialog.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

namespace {
wxFont GraphFont(int points) { return wxFont(wxFontInfo(points).Family(wxFONTFAMILY_TELETYPE).FaceName(CourierNewFace())); }
} // namespace

CQuarbGraph::CQuarbGraph(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, id, pos, size, wxFULL_REPAINT_ON_RESIZE)
{
    // wxAutoBufferedPaintDC requires this style, which leaves the erasing to OnPaint.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CQuarbGraph::OnPaint, this);
    Bind(wxEVT_MOTION, &CQuarbGraph::OnMouse, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        Refresh();
        e.Skip();
    });
}

void CQuarbGraph::ClearData()
{
    // No repaint is requested here; the old picture stays until the next one.
    data_.Clear();
    highlighted_.reset();
}

// Keeps room for one line of numbers and one of titles at the left and at the bottom. With heights
// 14 and 16 in a 300 by 200 client, left is 30 and bottom 170, so the plot is {30, 3, 267, 167}.
// The dc is left with the title font.
void CQuarbGraph::LayOut(wxDC& dc)
{
    const wxSize client = GetClientSize();
    dc.SetFont(GraphFont(9));
    hNumber_ = dc.GetTextExtent("0.000").y;
    dc.SetFont(GraphFont(10));
    hTitle_ = dc.GetTextExtent("Title").y;
    const int left = hTitle_ + hNumber_, top = 3, right = client.x - 3, bottom = client.y - hTitle_ - hNumber_;
    plot_ = {left, top, right - left, bottom - top};
    transform_ = ComputeGraphTransform(data_, plot_);
}

const WindowRect& CQuarbGraph::PlotRect()
{
    wxClientDC dc(this);
    LayOut(dc);
    return plot_;
}

void CQuarbGraph::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize client = GetClientSize();
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    const wxFont numbers = GraphFont(9), titles = GraphFont(10);
    LayOut(dc);
    const int hNumber = hNumber_;
    const int L = 0, R = client.x, B = client.y;
    const int left = plot_.x, top = plot_.y, right = plot_.x + plot_.width, bottom = plot_.y + plot_.height;

    dc.SetPen(wxPen(*wxBLACK, 2));
    dc.DrawLine(left, bottom, right, bottom);
    dc.DrawLine(left, bottom, left, bottom + 3);
    dc.DrawLine(right, bottom, right, bottom + 3);
    dc.DrawLine(left, bottom, left, top);
    dc.DrawLine(left, bottom, left - 3, bottom);
    dc.DrawLine(left, top + 1, left - 3, top + 1);

    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(*wxBLACK);
    dc.SetFont(titles);
    const wxSize xt = dc.GetTextExtent(xTitle);
    dc.DrawText(xTitle, (left + R) / 2 - xt.x / 2, B - xt.y);
    const wxSize yt = dc.GetTextExtent(yTitle);
    // Text turned by 90 degrees runs upwards from its start, so half its length is added to centre
    // it.
    dc.DrawRotatedText(yTitle, L, (top + bottom) / 2 + yt.x / 2, 90);

    const GraphLabels labels = GraphAxisLabels(data_, xFormat, yFormat);
    dc.SetFont(numbers);
    if (!labels.minX.empty()) {
        dc.DrawText(labels.minX, left, bottom);
        dc.DrawText(labels.maxX, R - dc.GetTextExtent(labels.maxX).x, bottom);
    }
    if (!labels.minY.empty()) {
        dc.DrawRotatedText(labels.minY, left - hNumber, bottom, 90);
        dc.DrawRotatedText(labels.maxY, left - hNumber, top + dc.GetTextExtent(labels.maxY).x, 90);
    }

    if (transform_.valid) {
        // The margin of 3 pixels lets circles on the plot's edge show whole.
        wxDCClipper clip(dc, wxRect(left - 3, top - 3, right - left + 6, bottom - top + 6));
        dc.SetPen(wxPen(wxColour(0, 0, 255), 1));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        // Points of one series must follow each other: a new number only moves the pen, and a
        // single point (-1) draws a circle and breaks the line. Series 0, 0, -1, 0 give one line,
        // one circle and a new start.
        int series = -1;
        wxPoint pen;
        for (const GraphPoint& p : data_.Points()) {
            const GraphScreenPoint s = GraphToScreen(transform_, p);
            if (p.series == -1) {
                dc.DrawEllipse(s.x - 2, s.y - 2, 5, 5);
                series = -1;
            } else if (p.series == series) {
                dc.DrawLine(pen, wxPoint(s.x, s.y));
            } else {
                series = p.series;
            }
            pen = wxPoint(s.x, s.y);
        }
        if (highlighted_) {
            const GraphScreenPoint s = GraphToScreen(transform_, {-1, highlighted_->first, highlighted_->second, 0});
            dc.SetBrush(*wxRED_BRUSH);
            dc.DrawEllipse(s.x - 2, s.y - 2, 5, 5);
        }
    }
}

void CQuarbGraph::OnMouse(wxMouseEvent& event)
{
    event.Skip();
    if (!onPointHover) return;
    highlighted_.reset();
    {
        // The block ends the client dc before the owner's callback runs.
        wxClientDC dc(this);
        LayOut(dc);
    }
    const int index = GraphNearestPoint(data_, transform_, plot_, event.GetX(), event.GetY());
    if (index < 0) {
        onPointHover(std::nullopt);
        return;
    }
    const GraphPoint& p = data_.Points()[static_cast<std::size_t>(index)];
    highlighted_ = std::make_pair(p.x, p.y);
    Refresh();
    onPointHover(highlighted_);
}
