// The core of the limit tool windows: the LIMIT list rewrite and its requests
// through EditFile (with undo), Auto Set by slenderness, the curve dialogs'
// selection, numbers and titles, and the limit report's section rules.
#include "app/Application.h"
#include "limittools/CurveDialogData.h"
#include "app/LimitCurveEdits.h"
#include "limittools/LimitReportOptions.h"
#include "limittools/LimitPlots.h"
#include "analysis/LimitResults.h"
#include "model/Config.h"
#include "model/Member.h"
#include "model/RandomData.h"
#include "model/Random.h"
#include "generation/Capacity.h"
#include "model/Body.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "modelfile/LineKinds.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cmath>
#include <fstream>
#include <map>

#include <unistd.h>

namespace {

// Two collinear bars A (below) and B (above) meeting at joint 2, and a long
// slender brace C: three groups with different curves and slenderness.
const char* const kTwoBars =
    "QUARB Input File - Version 9\r\n"
    "General Info = Limit test; SType = Standard; Stress = ASCE10; Restraints = None;\r\n"
    "Analysis = Truss; Limit = T; Config = 1; LC = LC1; Options = 0.5,0.1,0.0005,10,500,0.001;\r\n"
    "Load Case = LC1; Angle = 0; Vel = 0; DLF = 0;\r\n"
    "Body = B1;\r\n"
    "Joint = 1; ICD = 4; X = 0; Y = 0; Z = 0;\r\n"
    "Joint = 2; ICD = 4; X = 0; Y = 0; Z = 10;\r\n"
    "Joint = 3; ICD = 4; X = 0; Y = 0; Z = 20;\r\n"
    "Joint = 4; ICD = 4; X = 40; Y = 0; Z = 10;\r\n"
    "Member = A; IQ = 15; JtA = 1; JtB = 2;\r\n"
    "Member = B; IQ = 15; JtA = 2; JtB = 3;\r\n"
    "Member = C; IQ = 15; JtA = 2; JtB = 4;\r\n"
    "Member Group = A; Section = L4x4x1/4; Mat = 1; Limit = 30,,50,60;\r\n"
    "Member Group = B; Section = L4x4x1/4; Mat = 1; Limit = 5,2; / upper bar\r\n"
    "Member Group = C; Section = L2x2x1/8; Mat = 1;\r\n"
    "Support = 1; Type = Pin;\r\n"
    "Support = 3; Type = Pin;\r\n"
    "Support = 4; Type = Pin;\r\n"
    "Support = 2; Type = SpecDef; TY = 0;\r\n"
    "Joint Load = LC1; Joint = 2; FZ = 100; Inc = 0,0,1;\r\n"
    "Component Configuration = C1; Body = B1;\r\n";

struct OpenModel {
    ScopedFakeServices services;
    CApplication app;
    std::filesystem::path path;
    explicit OpenModel(const std::string& text)
    {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        path = std::filesystem::temp_directory_path() / ("quarb_limittools_" + std::to_string(::getpid()) + "_" + test +
                                                         ".quarb");
        std::ofstream(path, std::ios::binary) << text;
        ModelFileCheckResult check;
        EXPECT_TRUE(app.Open(path.string(), check));
    }
    ~OpenModel() { std::filesystem::remove(path); }
    StringList Groups()
    {
        StringList lines;
        app.Document().GetFileStrings(1, kSectionMemberGroup, lines);
        return lines;
    }
};

} // namespace

TEST(LimitListRewrite, SetsOneItemAndKeepsTheRestOfTheLine)
{
    struct Case {
        const char* line;
        int item;
        int value;
        const char* expected;
    } cases[] = {
        {"Member Group = A; Section = X; Limit = 30,,50,60;", 1, 18, "Member Group = A; Section = X; Limit = 18,,50,60;"},
        {"Member Group = A; Section = X; Limit = 30,,50,60;", 2, 4, "Member Group = A; Section = X; Limit = 30,4,50,60;"},
        {"Member Group = A; Section = X; Limit = 30,,50,60;", 5, 7,
         "Member Group = A; Section = X; Limit = 30,,50,60,7;"},
        {"Member Group = A; Section = X; Limit = 30,,50,60;", 6, 9,
         "Member Group = A; Section = X; Limit = 30,,50,60,,9;"},
        // 0 empties the item; trailing empties go, and an empty list goes with its item.
        {"Member Group = A; Section = X; Limit = 30,,50,60;", 1, 0, "Member Group = A; Section = X; Limit = ,,50,60;"},
        {"Member Group = A; Limit = 30; Section = X;", 1, 0, "Member Group = A; Section = X;"},
        {"Member Group = A; Section = X; limit=5,2;", 2, 0, "Member Group = A; Section = X; limit= 5;"},
        // No LIMIT yet: one is added before the comment, or at the end.
        {"Member Group = A; Section = X;", 1, 30, "Member Group = A; Section = X; Limit = 30;"},
        {"Member Group = A; Section = X", 2, 3, "Member Group = A; Section = X; Limit = ,3;"},
        {"Member Group = A; Section = X; / a note; Limit = 1", 1, 30,
         "Member Group = A; Section = X; Limit = 30; / a note; Limit = 1"},
        {"Member Group = A; Section = X; Limit = 5,2; / upper bar", 1, 29,
         "Member Group = A; Section = X; Limit = 29,2; / upper bar"},
        {"Member Group = A; Section = X;", 1, 0, "Member Group = A; Section = X;"},
    };
    for (const Case& c : cases) EXPECT_EQ(SetLimitListItem(c.line, c.item, c.value), c.expected) << c.line;
}

TEST(LimitListRewrite, AutoSetFollowsTheSlendernessTable)
{
    struct Case {
        double s;
        int curve;
    } cases[] = {{0.0, 3}, {90.0, 3}, {90.01, 13}, {120.0, 13}, {121.0, 18}, {150.0, 18},
                 {150.5, 29}, {300.0, 29}, {300.1, 30}, {1000.0, 30}};
    for (const Case& c : cases) EXPECT_EQ(AutoLimitCurveForSlenderness(c.s), c.curve) << c.s;

    CMemberGroup group;
    CCapacity capacity;
    capacity.KLRx = 100.0;
    capacity.KLRz = 130.0; // the larger one decides
    EXPECT_EQ(AutoLimitCurve(&group), 0) << "no capacity";
    group.Capacity = &capacity;
    EXPECT_EQ(AutoLimitCurve(&group), 18);
    group.MType = 7; // a dummy
    EXPECT_EQ(AutoLimitCurve(&group), 0);
    group.MType = 5; // secondary
    EXPECT_EQ(AutoLimitCurve(&group), 0);
    EXPECT_EQ(AutoLimitCurve(nullptr), 0);
}

TEST(LimitListRequests, SetRewritesTheSelectedRowsThroughEditFileAndUndoRestoresThem)
{
    OpenModel m(kTwoBars);
    const StringList before = m.Groups();
    ASSERT_EQ(before.size(), 3u);

    // Set 30 on group B: item 1 of its LIMIT list only.
    ASSERT_TRUE(ApplyLimitListRequest(m.app, 1, {before[1]}, LimitListRequest::LimitCurve, 30));
    StringList after = m.Groups();
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], "Member Group = B; Section = L4x4x1/4; Mat = 1; Limit = 30,2; / upper bar");
    EXPECT_EQ(after[2], before[2]);
    EXPECT_EQ(m.app.Document().Model().GetBody(1)->FindMemberGroupByLine(after[1])->LimitCurve, 30);
    EXPECT_TRUE(m.app.Document().IsModified());
    ASSERT_TRUE(m.app.Document().Undo());
    EXPECT_EQ(m.Groups(), before);

    // The three CVA items.
    struct Case {
        LimitListRequest request;
        const char* expected;
    } cases[] = {
        {LimitListRequest::CVACompression, "Member Group = A; Section = L4x4x1/4; Mat = 1; Limit = 30,7,50,60;"},
        {LimitListRequest::CVATension, "Member Group = A; Section = L4x4x1/4; Mat = 1; Limit = 30,,50,60,7;"},
        {LimitListRequest::CVAFy, "Member Group = A; Section = L4x4x1/4; Mat = 1; Limit = 30,,50,60,,7;"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(ApplyLimitListRequest(m.app, 1, {before[0]}, c.request, 7));
        EXPECT_EQ(m.Groups()[0], c.expected);
        ASSERT_TRUE(m.app.Document().Undo());
    }

    // Nothing selected, a line of no group of the body, or no such body: nothing changes.
    const std::size_t undo = m.app.Document().UndoCount();
    EXPECT_FALSE(ApplyLimitListRequest(m.app, 1, {}, LimitListRequest::LimitCurve, 3));
    EXPECT_FALSE(ApplyLimitListRequest(m.app, 1, {"Member Group = Z;"}, LimitListRequest::LimitCurve, 3));
    EXPECT_FALSE(ApplyLimitListRequest(m.app, 2, {before[0]}, LimitListRequest::LimitCurve, 3));
    EXPECT_EQ(m.app.Document().UndoCount(), undo);
    EXPECT_EQ(m.Groups(), before);
}

TEST(LimitListRequests, AutoSetTakesEachGroupsCurveFromItsSlenderness)
{
    OpenModel m(kTwoBars);
    const StringList before = m.Groups();
    CBody* body = m.app.Document().Model().GetBody(1);
    ASSERT_NE(body, nullptr);
    std::vector<int> expected;
    for (const std::string& line : before) {
        const CMemberGroup* group = body->FindMemberGroupByLine(line);
        ASSERT_NE(group, nullptr);
        ASSERT_NE(group->Capacity, nullptr) << line;
        expected.push_back(AutoLimitCurveForSlenderness(std::max(group->Capacity->KLRx, group->Capacity->KLRz)));
    }
    // The long thin brace and the short bars land in different rows of the table.
    EXPECT_NE(expected[0], expected[2]);
    ASSERT_TRUE(ApplyLimitListRequest(m.app, 1, before, LimitListRequest::LimitCurveAuto, 0));
    body = m.app.Document().Model().GetBody(1);
    const StringList after = m.Groups();
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(body->FindMemberGroupByLine(after[i])->LimitCurve, expected[i]) << after[i];
}

TEST(CurveDialogs, CommonNumbersTitlesAndEditTexts)
{
    OpenModel m(kTwoBars);
    CModelData& model = m.app.Document().Model();
    const StringList lines = m.Groups();

    // Two groups with curves 30 and 5: mixed, empty edit, plain title.
    CurveSelection both = ResolveCurveSelection(model, 1, {lines[0], lines[1]});
    ASSERT_EQ(both.Groups.size(), 2u);
    EXPECT_EQ(CommonLimitCurve(both), -1);
    EXPECT_EQ(LimitCurveEditText(CommonLimitCurve(both)), "");
    EXPECT_EQ(LimitCurveTitle(both, -1), "Set Limit Curve");
    // One group with curve 0: the title names it with curve 0, and the edit is empty.
    CurveSelection c = ResolveCurveSelection(model, 1, {lines[2]});
    EXPECT_EQ(CommonLimitCurve(c), 0);
    EXPECT_EQ(LimitCurveTitle(c, 0), "Set Limit Curve, Member Group C, Curve 0");
    EXPECT_EQ(LimitCurveEditText(0), "");
    CurveSelection a = ResolveCurveSelection(model, 1, {lines[0]});
    EXPECT_EQ(LimitCurveTitle(a, CommonLimitCurve(a)), "Set Limit Curve, Member Group A, Curve 30");
    EXPECT_EQ(LimitCurveEditText(30), "30");
    // A group with 0 does not mix: A and C share 30.
    EXPECT_EQ(CommonLimitCurve(ResolveCurveSelection(model, 1, {lines[0], lines[2]})), 30);

    // CVA compression sets: B has 2, A none.
    CurveSelection b = ResolveCurveSelection(model, 1, {lines[1]});
    EXPECT_EQ(CommonCVASet(b, CVASetType::Compression), 2);
    EXPECT_EQ(CommonCVASet(b, CVASetType::Tension), 0);
    EXPECT_EQ(CVACurveTitle(b, "x"), "Set CVA Curve, Member Group B");
    EXPECT_EQ(CVACurveEditText(2, true), "2");
    EXPECT_EQ(CVACurveEditText(0, true), "0");
    EXPECT_EQ(CVACurveEditText(5, false), "0");
    EXPECT_EQ(CVACurveEditText(-1, true), "");
    // One line without a body, and one line the body does not hold.
    EXPECT_EQ(CVACurveTitle(ResolveCurveSelection(model, 0, {lines[1]}), "x"),
              "Error - pModelData->GetBody(Body) failed");
    EXPECT_EQ(CVACurveTitle(ResolveCurveSelection(model, 1, {"Member Group = Z;"}), "Set CVA Curve, Member Group B"),
              "Set CVA Curve, Member Group B");
    EXPECT_EQ(CVACurveTitle(both, "x"), "Set CVA Curve");
}

TEST(LimitReportOptions, SelectAllAndTheEmptySelection)
{
    // Without results Select All checks only the nine input sections.
    LimitReportOptions options;
    options.SelectAll = 1;
    options.ApplySelectAll(false);
    const auto sections = options.Sections();
    for (int i = 0; i < LimitReportOptions::kSectionCount; ++i)
        EXPECT_EQ(*sections[static_cast<std::size_t>(i)], i < LimitReportOptions::kInputCount ? 1 : 0)
            << kLimitReportSections[i].Text;
    EXPECT_TRUE(options.AnySelected());
    // With results every section follows it, on and off.
    options.ApplySelectAll(true);
    for (const int* field : options.Sections()) EXPECT_EQ(*field, 1);
    options.SelectAll = 0;
    options.ApplySelectAll(true);
    EXPECT_FALSE(options.AnySelected());
    // Select All alone selects no report.
    options.SelectAll = 1;
    EXPECT_FALSE(options.AnySelected());
    options.Equilibrium = 1;
    EXPECT_TRUE(options.AnySelected());
    EXPECT_EQ(kLimitReportSections[0].ControlId, 1237);
    EXPECT_STREQ(kLimitReportSections[15].Text, "Equilibrium");
}

namespace {

// The edit pane's answers, as a test sets them.
class FakeSelection : public IEditPaneSelection {
public:
    int current = 0;
    StringList groups, joints;
    std::vector<std::pair<LimitListRequest, int>> requests;
    int GetCurrentConfig() override { return current; }
    StringList GetSelectedMemberGroups() override { return groups; }
    StringList GetSelectedJoints() override { return joints; }
    void SetLimitList(LimitListRequest request, int n) override { requests.emplace_back(request, n); }
};

// The curves of a plot by number, single points under -1.
std::map<int, std::vector<LimitPlotPoint>> Curves(const LimitPlot& plot)
{
    std::map<int, std::vector<LimitPlotPoint>> curves;
    for (const LimitPlotPoint& p : plot.Points) curves[p.Curve].push_back(p);
    return curves;
}

bool RunAnalysis(CApplication& app)
{
    CModelData& model = app.Document().Model();
    model.AnalysisEngine->Model = &model;
    model.AnalysisEngine->RunAnalysis([](const ProgressLine&) {});
    return app.HasAnalysisResults();
}

} // namespace

TEST(LoadHistory, MemberAndJointCurvesOfALimitRun)
{
    OpenModel m(kTwoBars);
    CModelData& model = m.app.Document().Model();
    FakeSelection selection;
    // Nothing selected: an empty graph, empty titles, the caption kept.
    LoadHistoryView view = BuildLoadHistory(&model, &selection, "Resultant", false, "Limit Load History");
    EXPECT_TRUE(view.Plot.Points.empty());
    EXPECT_TRUE(view.Plot.XTitle.empty());
    EXPECT_TRUE(view.Caption.empty());
    EXPECT_EQ(view.Mode, -1);

    // The body and its groups, before any limit run: titles but no curve.
    const StringList groups = m.Groups();
    selection.current = -1;
    selection.groups = {groups[0], groups[1]};
    view = BuildLoadHistory(&model, &selection, "Resultant", false, "x");
    EXPECT_TRUE(view.Plot.Points.empty());
    EXPECT_EQ(view.Plot.XTitle, "Load Factor");
    EXPECT_EQ(view.Plot.YTitle, "Force (kips)");
    EXPECT_EQ(view.Caption, "Limit Load History");

    ASSERT_TRUE(RunAnalysis(m.app));
    // One curve per member with a load history, in line and member order.
    view = BuildLoadHistory(&model, &selection, "Resultant", false, "x");
    auto curves = Curves(view.Plot);
    ASSERT_EQ(curves.size(), 2u);
    const CConfig* limit = model.GetComponentConfigurationConfig(model.Config);
    ASSERT_NE(limit, nullptr);
    EXPECT_EQ(curves[1].size(), limit->Members.Get(1)->LimitHistory->size());
    EXPECT_GT(curves[1].size(), 2u);
    EXPECT_FALSE(view.Hover);
    // Show Points: the same points again as markers, and hovering reports them.
    view = BuildLoadHistory(&model, &selection, "Resultant", true, "x");
    EXPECT_TRUE(view.Hover);
    EXPECT_EQ(Curves(view.Plot)[-1].size(), curves[1].size() + curves[2].size());
    // One group names itself in the caption.
    selection.groups = {groups[1]};
    view = BuildLoadHistory(&model, &selection, "Resultant", false, "x");
    EXPECT_EQ(view.Caption, "Limit Load History, Member Group B");
    EXPECT_EQ(Curves(view.Plot).size(), 1u);

    // Joint rows: the joint's curve of the chosen component, and the combo shows.
    selection.groups.clear();
    StringList jointLines;
    m.app.Document().GetFileStrings(1, kSectionJoint, jointLines);
    selection.joints = {jointLines[1]}; // joint 2, the loaded one
    view = BuildLoadHistory(&model, &selection, "Z", false, "x");
    EXPECT_EQ(view.Mode, 0);
    EXPECT_TRUE(view.ShowCombo);
    EXPECT_EQ(view.Plot.YTitle, "Displacement (in)");
    curves = Curves(view.Plot);
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_GT(curves.begin()->second.size(), 1u);
    // Up along Z: the Z component and the resultant agree, X is 0.
    const LoadHistoryView x = BuildLoadHistory(&model, &selection, "X", false, "x");
    const LoadHistoryView r = BuildLoadHistory(&model, &selection, "Resultant", false, "x");
    ASSERT_EQ(r.Plot.Points.size(), view.Plot.Points.size());
    for (std::size_t i = 0; i < r.Plot.Points.size(); ++i) {
        EXPECT_NEAR(r.Plot.Points[i].Y, std::fabs(view.Plot.Points[i].Y), 1e-12);
        EXPECT_NEAR(x.Plot.Points[i].Y, 0.0, 1e-12);
    }
    EXPECT_EQ(LoadHistoryPointCaption(true, nullptr), "Load History");
}

TEST(CurveDialogs, LimitCurvePlotAfterALimitRunAndTheCVAHistogram)
{
    OpenModel m(kTwoBars);
    CModelData& model = m.app.Document().Model();
    ASSERT_TRUE(RunAnalysis(m.app));
    const StringList groups = m.Groups();
    FakeSelection selection;
    selection.current = -1;
    selection.groups = {groups[0]};

    const LimitCurveView view = BuildLimitCurveView(&model, &selection, false);
    EXPECT_TRUE(view.HasBody);
    EXPECT_EQ(view.Title, "Set Limit Curve, Member Group A, Curve 30");
    EXPECT_EQ(view.CurveText, "30");
    // Compression: the analytic curve (20 points), the bar's point if it shortened,
    // and curve 30 scaled to the group.
    LimitPlot plot = BuildLimitCurvePlot(&model, &selection, false, 0, 30);
    EXPECT_EQ(plot.XTitle, "Axial Shortening (inches)");
    auto curves = Curves(plot);
    ASSERT_TRUE(curves.count(1));
    EXPECT_EQ(curves[1].size(), 20u);
    ASSERT_TRUE(curves.count(2));
    // A shift of -33 moves every analytic point but the first 99 pixels left.
    plot = BuildLimitCurvePlot(&model, &selection, false, -99, 30);
    curves = Curves(plot);
    EXPECT_EQ(curves[1][0].XOffset, 0);
    for (std::size_t i = 1; i < curves[1].size(); ++i) EXPECT_EQ(curves[1][i].XOffset, -99);
    // Tension: no analytic curve, the stretched bar A's point and the tension branch.
    plot = BuildLimitCurvePlot(&model, &selection, true, 0, 30);
    EXPECT_EQ(plot.YTitle, "Tension Force (kips)");
    curves = Curves(plot);
    EXPECT_EQ(curves.count(-1), 1u);
    ASSERT_EQ(curves.size(), 2u);
    for (const LimitPlotPoint& p : curves.rbegin()->second) EXPECT_GE(p.X, 0.0);
    EXPECT_EQ(LimitCurveSpinMaximum(), 60);

    // The CVA histogram: 15 bars of four points whose heights sum to the set's size.
    const CVAHistogramView histogram = BuildCVAHistogram(&model, &selection, 1, "Set CVA Curve");
    ASSERT_GT(histogram.SetCount, 1);
    ASSERT_EQ(histogram.Plot.Points.size(), 60u);
    double sum = 0.0;
    for (int bar = 0; bar < 15; ++bar) sum += histogram.Plot.Points[static_cast<std::size_t>(4 * bar + 1)].Y;
    EXPECT_EQ(sum, model.RandomData->GetSet(1)->GetValueCount());
    EXPECT_FALSE(histogram.SetTitle.empty());
    EXPECT_EQ(histogram.Title, "Set CVA Curve, Member Group A");
    const CVAHistogramView beyond = BuildCVAHistogram(&model, &selection, histogram.SetCount + 1, "t");
    EXPECT_TRUE(beyond.Plot.Points.empty());
    EXPECT_TRUE(beyond.SetTitle.empty());
    // No node selected: the CVA dialog leaves its edit alone.
    selection.current = 0;
    EXPECT_FALSE(BuildCVACurveView(&model, &selection, CVASetType::Compression).Refresh);
    selection.current = -1;
    EXPECT_EQ(BuildCVACurveView(&model, &selection, CVASetType::Compression).CurveText, "0");
}

// Set Limit Curve on a group the curve cannot be scaled to (no section, so no
// area): the plot names the group's reason and still draws the other groups.
TEST(CurveDialogs, AGroupTheCurveCannotBeScaledToGivesItsReason)
{
    std::string text = kTwoBars;
    const std::string memberC = "Member = C; IQ = 15; JtA = 2; JtB = 4;\r\n";
    const std::string groupC = "Member Group = C; Section = L2x2x1/8; Mat = 1;\r\n";
    text.insert(text.find(memberC) + memberC.size(), "Member = D; IQ = 15; JtA = 3; JtB = 4;\r\n");
    text.insert(text.find(groupC) + groupC.size(), "Member Group = D; Mat = 1; Limit = 30;\r\n");
    OpenModel m(text);
    const StringList groups = m.Groups();
    ASSERT_EQ(groups.size(), 4u);
    FakeSelection selection;
    selection.current = -1;
    selection.groups = {groups[0], groups[3]};
    LimitPlot plot;
    ASSERT_NO_THROW(plot = BuildLimitCurvePlot(&m.app.Document().Model(), &selection, false, 0, 30));
    EXPECT_EQ(plot.Reason, "Member Group D - the limit curve needs a member, a section with an area and a material "
                           "with a modulus");
    // Group A's analytic curve and its scaled curve 30 are still drawn.
    EXPECT_EQ(Curves(plot).size(), 2u);
    selection.groups = {groups[0]};
    EXPECT_EQ(BuildLimitCurvePlot(&m.app.Document().Model(), &selection, false, 0, 30).Reason, "");
}
