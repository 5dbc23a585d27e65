#pragma once
// What the load history window and the two curve dialogs draw, as plain data
// their windows copy into the graph control: numbered curves and single points
// (curve -1), axis titles, the caption and the curve edit's text. Built from the
// edit pane's selection (IEditPaneSelection) and the open model, on the
// user-interface thread, from nothing on every update.

#include "limittools/CurveDialogData.h"
#include "app/LimitCurveEdits.h"

#include <string>
#include <vector>

class CModelData;

struct LimitPlotPoint {
    int Curve = -1; // -1: a single point, drawn as a small circle
    double X = 0.0;
    double Y = 0.0;
    int XOffset = 0; // pixels
};

struct LimitPlot {
    std::vector<LimitPlotPoint> Points;
    std::string XTitle, YTitle;
    // Why a selected group has no curve to draw (the first such group's
    // reason, as the curve's scaling gives it); empty when every curve is drawn.
    std::string Reason;
};

// ---- load history window

struct LoadHistoryView {
    LimitPlot Plot;
    // 1 member forces, 0 joint displacements, -1 neither (the mode is kept).
    int Mode = -1;
    bool ShowCombo = false;
    // The points are also markers and hovering reports them.
    bool Hover = false;
    // The caption to set; empty leaves it as it is.
    std::string Caption;
};
// component: the combo box's text ("X", "Y", "Z", "Resultant").
LoadHistoryView BuildLoadHistory(CModelData* model, IEditPaneSelection* selection, const std::string& component,
                                 bool showPoints, const std::string& currentCaption);

// The caption while the pointer is over a point of mode 1 (forces) or 0
// (displacements); "Load History" without a point.
std::string LoadHistoryHoverCaption(int mode, bool hasPoint, double x, double y);

// ---- Set Limit Curve

struct LimitCurveView {
    LimitPlot Plot;
    bool HasBody = false;
    int Common = 0;         // the common curve number (0 none, -1 mixed)
    std::string Title;      // empty: unchanged
    std::string CurveText;  // the curve edit (only when HasBody)
};
// The whole refresh: titles, the groups' analytic curves and own curves
// (compression), their limit-analysis points, and the common number's title.
LimitCurveView BuildLimitCurveView(CModelData* model, IEditPaneSelection* selection, bool tension);
// The graph after the curve or the shift changed: the groups' curves (analytic
// ones shifted by xOffset pixels, their first point excepted), their points,
// then curve `curve` scaled to each group.
LimitPlot BuildLimitCurvePlot(CModelData* model, IEditPaneSelection* selection, bool tension, int xOffset, int curve);
// The curve spin's upper bound: the catalogue's curve count (60 without one).
int LimitCurveSpinMaximum();

// ---- Set CVA Curve

struct CVACurveView {
    bool Refresh = false;   // false: nothing changes (no document or no node)
    std::string CurveText;
};
CVACurveView BuildCVACurveView(CModelData* model, IEditPaneSelection* selection, CVASetType type);
struct CVAHistogramView {
    LimitPlot Plot;
    int SetCount = 0;       // the spin's upper bound
    std::string SetTitle;   // "" for an invalid number
    std::string Title;
};
CVAHistogramView BuildCVAHistogram(CModelData* model, IEditPaneSelection* selection, int set,
                                   const std::string& currentTitle);
