#pragma once
// A small x-y graph: numbered series drawn as polylines, single points as small
// circles, both axes scaled to the data's extents and labelled at their ends;
// the data point nearest to the mouse is marked red and reported. The data, the
// transform, the labels and the nearest point are the core's (app/LineGraph.h).

#include "app/LineGraph.h"

#include <wx/window.h>

#include <functional>
#include <optional>
#include <utility>

class CQuarbGraph : public wxWindow {
public:
    CQuarbGraph(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);

    wxString xTitle, yTitle;
    std::string xFormat = "%.3f", yFormat = "%.3f";
    // Told the highlighted point's (x, y) on every mouse move, or nothing when
    // the cursor is outside the plot.
    std::function<void(std::optional<std::pair<double, double>>)> onPointHover;

    CLineGraphData& Data() { return data_; }
    void AddPoint(double x, double y) { data_.AddPoint(-1, x, y, 0); }
    void ClearData();
    // The plot rectangle for the window's present size and fonts.
    const WindowRect& PlotRect();

private:
    // Places the plot rectangle and the data's transform in the client area; the
    // mouse needs them also before the first paint.
    void LayOut(wxDC& dc);
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);

    CLineGraphData data_;
    GraphTransform transform_;
    WindowRect plot_;
    // Sizes of the axis numbers and titles from the last lay-out.
    int hNumber_ = 0, hTitle_ = 0;
    std::optional<std::pair<double, double>> highlighted_;
};
