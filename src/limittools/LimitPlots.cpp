/*
 * Builds plain view structs for the load history, limit curve and CVA windows from the model and
 * the edit pane's selection. Each builder starts with an empty view, negates the pane's current
 * config to get the body number, resolves the selected lines and fills in what it can, returning
 * early with defaults when something is absent. For limit curves the work is split:
 * BuildLimitCurveView gives the number and title, BuildLimitCurvePlot the points. No state is held
 * here between calls.
 */
#include "limittools/LimitPlots.h"

#include "analysis/LimitResults.h"
#include "generation/Capacity.h"
#include "model/Body.h"
#include "model/LimitCurves.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/Random.h"
#include "model/ReferenceData.h"
#include "model/SectionV9.h"

#include <algorithm>

namespace {

// The pane gives a body as a negative number: config -3 is body 3. A positive config becomes
// negative here, which ResolveCurveSelection rejects, and a null selection gives 0.
int SelectedBody(IEditPaneSelection* selection) { return selection ? -selection->GetCurrentConfig() : 0; }

// Appends curves under new numbers after the plot's highest one.
class PlotBuilder {
public:
    explicit PlotBuilder(LimitPlot& plot) : plot_(plot)
    {
        // Single points carry -1 and highest_ starts at 0, so they never raise it; in a plot
        // without curves the first NewCurve returns 1.
        for (const LimitPlotPoint& p : plot_.Points) highest_ = std::max(highest_, p.Curve);
    }
    int NewCurve() { return ++highest_; }
    void Add(int curve, double x, double y, int xOffset = 0) { plot_.Points.push_back({curve, x, y, xOffset}); }

private:
    LimitPlot& plot_;
    int highest_ = 0;
};

void SetCurveTitles(LimitPlot& plot, bool tension)
{
    plot.XTitle = tension ? "Axial Elongation (inches)" : "Axial Shortening (inches)";
    plot.YTitle = tension ? "Tension Force (kips)" : "Compression Force (kips)";
}

// A group the curve dialog draws: members (a first one), a section of a shape
// class with a load-shortening curve, and a capacity.
bool Drawable(const CMemberGroup* group)
{
    // HasMembers must come first, as front() needs a non-empty list. Section is tested here
    // because the next line dereferences it.
    if (!HasMembers(group) || !group->Members->front() || !group->Section || !group->Capacity) return false;
    return LimitShapeClass(group->Section->ShapeType) >= 0;
}

} // namespace

// ---------------------------------------------------------------- load history

LoadHistoryView BuildLoadHistory(CModelData* model, IEditPaneSelection* selection, const std::string& component,
                                 bool showPoints, const std::string& currentCaption)
{
    LoadHistoryView view;
    if (!model) return view;
    const int body = SelectedBody(selection);
    if (!model->GetBody(body)) return view;

    // Adds the curves and, with showPoints, the same points again as markers numbered -1: one
    // curve of 5 points then gives 10 entries. Hover is switched on only together with the
    // markers.
    auto add = [&view, showPoints](const std::vector<GraphCurve>& curves) {
        for (const GraphCurve& curve : curves)
            for (const LimitGraphPoint& p : curve.Points) view.Plot.Points.push_back({curve.Number, p.x, p.y, 0});
        if (!showPoints) return;
        view.Hover = true;
        for (const GraphCurve& curve : curves)
            for (const LimitGraphPoint& p : curve.Points) view.Plot.Points.push_back({-1, p.x, p.y, 0});
    };
    // Member groups win over joints: when both are selected, only the member forces are drawn.
    // With neither, Mode stays -1 and the plot stays empty.
    const StringList groups = selection->GetSelectedMemberGroups();
    if (!groups.empty()) {
        view.Mode = 1;
        view.ShowCombo = false;
        view.Plot.XTitle = "Load Factor";
        view.Plot.YTitle = "Force (kips)";
        add(LoadHistoryMemberCurves(*model, body, groups));
    } else {
        const StringList joints = selection->GetSelectedJoints();
        if (!joints.empty()) {
            view.Mode = 0;
            view.ShowCombo = true;
            view.Plot.XTitle = "Load Factor";
            view.Plot.YTitle = "Displacement (in)";
            add(LoadHistoryJointCurves(*model, body, joints, DisplacementComponentFromText(component)));
        }
    }
    // Only a single selected group gets its own caption; joints, several groups or no selection
    // all end in the general text.
    view.Caption = groups.size() == 1
                       ? LoadHistoryCaption(*model, SelectedBody(selection), groups, currentCaption)
                       : std::string("Limit Load History");
    return view;
}

std::string LoadHistoryHoverCaption(int mode, bool hasPoint, double x, double y)
{
    const LimitGraphPoint point{x, y};
    return LoadHistoryPointCaption(mode == 1, hasPoint ? &point : nullptr);
}

// ---------------------------------------------------------------- Set Limit Curve

LimitCurveView BuildLimitCurveView(CModelData* model, IEditPaneSelection* selection, bool tension)
{
    LimitCurveView view;
    // Set before the early returns, so that even an empty plot has the axis titles of the chosen
    // type. Only these titles are filled in view.Plot; the points come from BuildLimitCurvePlot.
    SetCurveTitles(view.Plot, tension);
    if (!model || !selection) return view;
    const int body = SelectedBody(selection);
    const CurveSelection chosen = ResolveCurveSelection(*model, body, selection->GetSelectedMemberGroups());
    if (!chosen.Body) return view;
    view.HasBody = true;
    view.Common = CommonLimitCurve(chosen);
    view.Title = LimitCurveTitle(chosen, view.Common);
    view.CurveText = LimitCurveEditText(view.Common);
    return view;
}

LimitPlot BuildLimitCurvePlot(CModelData* model, IEditPaneSelection* selection, bool tension, int xOffset, int curve)
{
    LimitPlot plot;
    SetCurveTitles(plot, tension);
    if (!model || !selection) return plot;
    const int body = SelectedBody(selection);
    const CurveSelection chosen = ResolveCurveSelection(*model, body, selection->GetSelectedMemberGroups());
    if (!chosen.Body) return plot;
    PlotBuilder builder(plot);
    // The groups' own curves and the last limit analysis's points.
    for (CMemberGroup* group : chosen.Groups) {
        if (!Drawable(group)) continue;
        // The analytic curve is a shortening curve, so it is left out for tension; the analysis
        // points below are added for both types.
        if (!tension) {
            const std::vector<LimitGraphPoint> analytic = AnalyticShorteningCurve(*group);
            const int n = builder.NewCurve();
            // The first point stays in place while the rest move: with xOffset 15, point 0 gets 0
            // and points 1, 2 and on get 15.
            for (std::size_t i = 0; i < analytic.size(); ++i)
                builder.Add(n, analytic[i].x, analytic[i].y, i == 0 ? 0 : xOffset);
        }
        for (const LimitGraphPoint& p : LimitAnalysisPoints(*model, body, group->SourceLine, tension)) builder.Add(-1, p.x, p.y);
    }
    // The chosen curve scaled to each group.
    if (curve != 0) {
        for (CMemberGroup* group : chosen.Groups) {
            // This test is weaker than Drawable, so a group skipped above can still be tried here,
            // and its failure ends up in Reason.
            if (!HasMembers(group)) continue;
            std::vector<LimitGraphPoint> points;
            try {
                points = LimitCurveForGroup(*group, curve, tension);
            } catch (const CQuarbError& e) {
                // A group the curve cannot be scaled to: its reason instead of its curve.
                if (plot.Reason.empty()) plot.Reason = e.what();
                // One failing group does not stop the others; the loop goes on and only the first
                // reason is kept.
                continue;
            }
            // Checked before NewCurve, so a group without points uses up no curve number.
            if (points.empty()) continue;
            const int n = builder.NewCurve();
            for (const LimitGraphPoint& p : points) builder.Add(n, p.x, p.y);
        }
    }
    return plot;
}

int LimitCurveSpinMaximum()
{
    const CLimitCurves* curves = GetLimitCurves();
    return curves && curves->GetCurveCount() > 0 ? curves->GetCurveCount() : 60;
}

// ---------------------------------------------------------------- Set CVA Curve

CVACurveView BuildCVACurveView(CModelData* model, IEditPaneSelection* selection, CVASetType type)
{
    CVACurveView view;
    // Refresh stays false here, which tells CSetCVACurve::Rebuild to leave the typed number alone.
    if (!model || !selection || selection->GetCurrentConfig() == 0) return view;
    view.Refresh = true;
    const StringList lines = selection->GetSelectedMemberGroups();
    const CurveSelection chosen = ResolveCurveSelection(*model, SelectedBody(selection), lines);
    view.CurveText = CVACurveEditText(CommonCVASet(chosen, type), !lines.empty());
    return view;
}

CVAHistogramView BuildCVAHistogram(CModelData* model, IEditPaneSelection* selection, int set,
                                   const std::string& currentTitle)
{
    CVAHistogramView view;
    view.Plot.XTitle = "Factor";
    view.Plot.YTitle = "Occurrences";
    view.Title = currentTitle;
    if (!model || !model->RandomData) return view;
    CRandom& random = *model->RandomData;
    // The whole outline is one curve, number 1.
    for (const LimitGraphPoint& p : CVAHistogramOutline(random, set)) view.Plot.Points.push_back({1, p.x, p.y, 0});
    view.SetCount = random.GetSetCount();
    // The range check runs before the number is narrowed to 16 bits. With 12 sets, 0 and 13 both
    // give an empty title.
    view.SetTitle = set >= 1 && set <= view.SetCount ? random.GetTitle(static_cast<std::uint16_t>(set)) : std::string();
    if (selection) {
        const StringList lines = selection->GetSelectedMemberGroups();
        view.Title = CVACurveTitle(ResolveCurveSelection(*model, SelectedBody(selection), lines), currentTitle);
    }
    return view;
}
