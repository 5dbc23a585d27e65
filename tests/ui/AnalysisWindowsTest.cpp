// The analysis pane and the limit tool windows in the main frame: runs fill the
// pane at its three levels in the pane's colours, the level and Run on update
// survive a restart, Stop during a capacity variation loses no line, the
// tension-only question, the limit run's load history, the curve dialogs'
// requests (with undo) and the limit report dialog. Each test saves a picture
// of its window.
#include "limittools/LimitPlots.h"
#include "app/ui/AnalysisPaneWnd.h"
#include "app/ui/AnalysisRibbon.h"
#include "reports/ui/LimitReportDlg.h"
#include "limittools/ui/LimitToolWindows.h"
#include "app/ui/MainFrame.h"
#include "support/SmallModels.h"
#include "ui/controls/QuarbGraph.h"
#include "ui/WxServices.h"
#include "ui/controls/ColorListCtrl.h"
#include "model/Body.h"
#include "model/Config.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "modelfile/EditFileStruct.h"
#include "modelfile/LineKinds.h"

#include "FrameTests.h"
#include "WindowTests.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/page.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Answers every modal box with the next answer, recording what it said.
class AnswerHook : public wxModalDialogHook {
public:
    explicit AnswerHook(std::vector<int> answers) : answers_(std::move(answers)) { Register(); }
    ~AnswerHook() override { Unregister(); }
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) texts.push_back(box->GetMessage());
        if (onEnter) return onEnter(dialog);
        if (answers_.empty()) return wxID_CANCEL;
        const int answer = answers_.front();
        answers_.erase(answers_.begin());
        return answer;
    }
    void Exit(wxDialog*) override {}
    std::vector<wxString> texts;
    std::function<int(wxDialog*)> onEnter;

private:
    std::vector<int> answers_;
};

// A picture of a window as it is drawn.
wxImage Picture(wxWindow* window)
{
    window->Raise();
    window->Refresh();
    window->Update();
    Settle();
    const wxSize size = window->GetSize();
    wxBitmap picture(size.x, size.y, 24);
    {
        wxMemoryDC memory(picture);
        wxWindowDC source(window);
        memory.Blit(0, 0, size.x, size.y, &source, 0, 0);
    }
    return picture.ConvertToImage();
}

// The picture saved beside the test program.
void SavePicture(wxWindow* window, const std::string& name)
{
    const fs::path png = fs::path(QUARB_TEST_OUTPUT_DIR) / (name + ".png");
    EXPECT_TRUE(Picture(window).SaveFile(png.string(), wxBITMAP_TYPE_PNG));
    EXPECT_TRUE(fs::exists(png));
}

const fs::path kSample = fs::path(QUARB_EXAMPLES_DIR) / "suspension-tower.quarb";

// Bar A below, bar B above, meeting at joint 2, pulled up by an incremented load.
const std::string kTwoBars = ParallelBars("0.5,0.1,0.0005,10,500,0.001");

class AnalysisWindowsTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        Settle();
        folder_ = TestFolder("quarb_analysiswindows_");
    }
    void TearDown() override
    {
        FrameTest::TearDown();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    std::string Write(const std::string& text)
    {
        const fs::path path = folder_ / "model.quarb";
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    CAnalysisWnd* Pane() { return frame_->AnalysisPane(); }
    bool WaitForRun()
    {
        if (!WaitUntil([this] { return !frame_->AnalysisRunning() && !frame_->CheckerRunning(); }, 60)) return false;
        Settle();
        return true;
    }
    // Selects a node of the body's lists in the tree and rows of its lines.
    void SelectRows(const wxString& list, const std::vector<long>& rows)
    {
        wxTreeCtrl* tree = frame_->Tree();
        wxTreeItemId found;
        std::function<void(const wxTreeItemId&)> find = [&](const wxTreeItemId& item) {
            if (!found.IsOk() && tree->GetItemText(item) == list) found = item;
            wxTreeItemIdValue cookie;
            for (wxTreeItemId c = tree->GetFirstChild(item, cookie); c.IsOk(); c = tree->GetNextChild(item, cookie))
                find(c);
        };
        find(tree->GetRootItem());
        ASSERT_TRUE(found.IsOk()) << list;
        tree->SelectItem(found);
        Settle();
        for (long row = 0; row < frame_->Lines()->GetItemCount(); ++row)
            frame_->Lines()->SetItemState(row, 0, wxLIST_STATE_SELECTED);
        for (long row : rows) frame_->Lines()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        Settle();
    }
    StringList GroupLines()
    {
        StringList lines;
        frame_->Document().GetFileStrings(1, kSectionMemberGroup, lines);
        return lines;
    }

    fs::path folder_;
};

std::map<int, int> CurvePointCounts(CQuarbGraph* graph)
{
    std::map<int, int> counts;
    for (const auto& p : graph->Data().Points()) ++counts[p.series];
    return counts;
}

} // namespace

TEST_F(AnalysisWindowsTest, PaneRunsTheSampleTowerAtItsThreeLevelsAndKeepsItsSettings)
{
    ASSERT_TRUE(frame_->OpenModel(kSample.string()));
    CAnalysisWnd* pane = Pane();
    // The pane's own toolbar carries its commands (the ribbon has no page of them).
    for (int id : {ID_ANALYSIS_RUN, ID_ANALYSIS_STOP, ID_ANALYSIS_MODEL_CHECKER, ID_ANALYSIS_RUN_ON_UPDATE})
        EXPECT_NE(pane->Tools()->FindById(id), nullptr) << id;
    for (size_t i = 0; i < frame_->Ribbon()->GetPageCount(); ++i)
        EXPECT_NE(frame_->Ribbon()->GetPage(i)->GetLabel(), "Analysis");
    EXPECT_TRUE(pane->IsEnabled(ID_ANALYSIS_RUN));
    EXPECT_FALSE(pane->IsEnabled(ID_ANALYSIS_STOP));

    // Run from the pane's toolbar.
    wxCommandEvent run(wxEVT_TOOL, ID_ANALYSIS_RUN);
    pane->Tools()->GetEventHandler()->ProcessEvent(run);
    EXPECT_FALSE(pane->IsEnabled(ID_ANALYSIS_RUN));
    EXPECT_FALSE(pane->IsEnabled(ID_ANALYSIS_MODEL_CHECKER));
    ASSERT_TRUE(WaitForRun());
    EXPECT_TRUE(pane->IsEnabled(ID_ANALYSIS_RUN));
    EXPECT_FALSE(pane->IsEnabled(ID_ANALYSIS_STOP));

    CColorListCtrl* list = pane->List();
    const std::vector<ColorListLine> kept = list->Model().Kept();
    ASSERT_GT(kept.size(), 20u);
    // Each entry of the combo shows exactly the lines of its levels, in the pane's colours.
    for (int level = 0; level <= 2; ++level) {
        SCOPED_TRACE(level);
        pane->LevelCombo()->SetSelection(level);
        wxCommandEvent pick(wxEVT_CHOICE, pane->LevelCombo()->GetId());
        pick.SetInt(level);
        pane->LevelCombo()->GetEventHandler()->ProcessEvent(pick);
        std::vector<const ColorListLine*> expected;
        for (const ColorListLine& line : kept)
            if (line.Level <= level) expected.push_back(&line);
        ASSERT_EQ(list->GetItemCount(), static_cast<long>(expected.size()));
        for (std::size_t row = 0; row < expected.size(); ++row) {
            ASSERT_EQ(list->GetItemText(static_cast<long>(row)), wxString(expected[row]->Text)) << row;
            const ColorRef c = expected[row]->Colour;
            EXPECT_TRUE(c == 0 || c == 200u || c == 200u * 65536u) << row;
        }
    }
    bool blue = false;
    for (long row = 0; row < list->GetItemCount(); ++row)
        if (list->GetItemText(row).StartsWith("Maximum force in dummy member"))
            blue = list->GetItemTextColour(row) == wxColour(0, 0, 200);
    EXPECT_TRUE(blue);
    SavePicture(pane, "analysis_pane");

    // Run on update: on, it checks at once; the level and the switch survive a restart.
    wxCommandEvent onUpdate(wxEVT_TOOL, ID_ANALYSIS_RUN_ON_UPDATE);
    pane->Tools()->GetEventHandler()->ProcessEvent(onUpdate);
    EXPECT_TRUE(pane->IsChecked(ID_ANALYSIS_RUN_ON_UPDATE));
    ASSERT_TRUE(WaitForRun());
    CloseFrame();
    OpenFrame();
    Settle();
    EXPECT_EQ(Pane()->LevelCombo()->GetSelection(), 2);
    EXPECT_EQ(Pane()->List()->DisplayLevel(), 2);
    EXPECT_TRUE(Pane()->IsChecked(ID_ANALYSIS_RUN_ON_UPDATE));
    // An edit re-checks the model.
    ASSERT_TRUE(frame_->OpenModel(kSample.string()));
    ASSERT_TRUE(WaitForRun());
    EditFileStruct edit;
    edit.LineType = EditOperation::RebuildOnly;
    ASSERT_TRUE(frame_->Document().EditFile(edit));
    // The check starts once the edit's broadcast is over.
    EXPECT_EQ(Pane()->List()->GetItemCount(), 0);
    Settle();
    ASSERT_TRUE(WaitForRun());
    ASSERT_GT(Pane()->List()->GetItemCount(), 0);
    EXPECT_NE(Pane()->List()->GetItemText(Pane()->List()->GetItemCount() - 1), "Model checker stopped.");
    wxCommandEvent off(wxEVT_TOOL, ID_ANALYSIS_RUN_ON_UPDATE);
    Pane()->Tools()->GetEventHandler()->ProcessEvent(off);
    ASSERT_TRUE(WaitForRun());
    Pane()->Pane().SetOutputLevel(1);

    // Without component configurations Run is disabled.
    ASSERT_TRUE(frame_->OpenModel(Write("QUARB Input File - Version 9\r\n"
                                        "General Info = T; SType = Standard; Stress = ASCE10; Restraints = None;\r\n"
                                        "Analysis = Truss;\r\nBody = B1;\r\nJoint = 1; ICD = 4; X = 0; Y = 0; Z = 0;\r\n")));
    EXPECT_FALSE(Pane()->IsEnabled(ID_ANALYSIS_RUN));
    EXPECT_TRUE(Pane()->IsEnabled(ID_ANALYSIS_MODEL_CHECKER));
}

// An enabled Run button looks enabled: the strongest colour of its picture
// stands out from the toolbar as much as the enabled Model Checker's does, and
// far more than the disabled Stop button's. The toolbar's pictures, left to
// right, are the checker's tick, Run on update, the separator, Run and Stop.
TEST_F(AnalysisWindowsTest, AnEnabledRunButtonLooksEnabled)
{
    ASSERT_TRUE(frame_->OpenModel(kSample.string()));
    wxToolBar* bar = Pane()->Tools();
    bar->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
    Settle();
    ASSERT_TRUE(bar->GetToolEnabled(ID_ANALYSIS_RUN));
    ASSERT_TRUE(bar->GetToolEnabled(ID_ANALYSIS_MODEL_CHECKER));
    ASSERT_FALSE(bar->GetToolEnabled(ID_ANALYSIS_STOP));
    SavePicture(bar, "analysis_pane_toolbar");
    const wxImage image = Picture(bar);
    // The toolbar's own colour: the commonest one.
    std::map<unsigned long, int> counts;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            ++counts[(static_cast<unsigned long>(image.GetRed(x, y)) << 16) | (image.GetGreen(x, y) << 8) |
                     image.GetBlue(x, y)];
    const unsigned long back =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    const int br = static_cast<int>(back >> 16), bg = static_cast<int>((back >> 8) & 255), bb = static_cast<int>(back & 255);
    // Each column's largest difference from it; runs of columns that differ are the pictures.
    std::vector<int> column(static_cast<std::size_t>(image.GetWidth()), 0);
    for (int x = 0; x < image.GetWidth(); ++x)
        for (int y = 0; y < image.GetHeight(); ++y)
            column[static_cast<std::size_t>(x)] =
                std::max(column[static_cast<std::size_t>(x)], std::abs(image.GetRed(x, y) - br) +
                                                                  std::abs(image.GetGreen(x, y) - bg) +
                                                                  std::abs(image.GetBlue(x, y) - bb));
    std::vector<std::pair<int, int>> pictures; // width, strongest difference
    for (int x = 0; x < image.GetWidth();) {
        if (column[static_cast<std::size_t>(x)] == 0) {
            ++x;
            continue;
        }
        std::pair<int, int> run{0, 0};
        for (; x < image.GetWidth() && column[static_cast<std::size_t>(x)] != 0; ++x) {
            ++run.first;
            run.second = std::max(run.second, column[static_cast<std::size_t>(x)]);
        }
        if (run.first > 3) pictures.push_back(run); // the separator is a line
    }
    ASSERT_GE(pictures.size(), 4u);
    const int checker = pictures[0].second, run = pictures[2].second, stop = pictures[3].second;
    EXPECT_GE(run, checker) << "Run " << run << ", Model Checker " << checker;
    EXPECT_GE(10 * run, 18 * stop) << "Run " << run << ", Stop (disabled) " << stop;
}

TEST_F(AnalysisWindowsTest, StopDuringACapacityVariationLosesNoLineAndClosingDuringARunIsSafe)
{
    // Long enough that a busy machine cannot starve this thread until the run ends
    // (500 runs take well under half a second); the stop comes after 30 lines.
    const std::string text = ThreeBars("CVA = T; Runs = 20000; CVA Seed = 3;");
    ASSERT_TRUE(frame_->OpenModel(Write(text)));
    frame_->Document().Model().AnalysisEngine->Threads = 1;
    CAnalysisWnd* pane = Pane();
    pane->LevelCombo()->SetSelection(2);
    pane->Pane().SetOutputLevel(2);
    pane->RunAnalysis();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (pane->List()->Model().Kept().size() < 30 && frame_->AnalysisRunning() &&
           std::chrono::steady_clock::now() < until)
        wxTheApp->Yield(true);
    ASSERT_TRUE(frame_->AnalysisRunning()) << "the run ended before it could be stopped";
    // Stop as the ribbon's command.
    wxCommandEvent stop(wxEVT_MENU, ID_STOP_ANALYSIS);
    frame_->GetEventHandler()->ProcessEvent(stop);
    EXPECT_FALSE(frame_->AnalysisRunning());
    const std::vector<ColorListLine>& kept = pane->List()->Model().Kept();
    ASSERT_GE(kept.size(), 2u);
    EXPECT_EQ(kept.back().Text, "CVA Analysis Failed");
    bool interrupted = false;
    for (const ColorListLine& line : kept) interrupted = interrupted || line.Text == "Error - Analysis failed - user interupted.";
    EXPECT_TRUE(interrupted);
    EXPECT_TRUE(pane->IsEnabled(ID_ANALYSIS_RUN));
    SavePicture(pane, "analysis_pane_stopped");

    // Closing the window during a run stops it first.
    pane->RunAnalysis();
    wxTheApp->Yield(true);
    frame_->Close(true);
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    frame_ = nullptr;
}

TEST_F(AnalysisWindowsTest, TensionOnlyQuestionYesRunsMoreAndNoFails)
{
    const std::string text = kTensionOnlyPanel;
    for (int answer : {wxID_YES, wxID_NO}) {
        SCOPED_TRACE(answer);
        ASSERT_TRUE(frame_->OpenModel(Write(text)));
        // The frame settles at its second trial: a question after every trial.
        frame_->Document().Model().AnalysisEngine->TensionOnlyRunsPerQuestion = 1;
        AnswerHook hook({answer});
        Pane()->RunAnalysis();
        ASSERT_TRUE(WaitForRun());
        ASSERT_EQ(hook.texts.size(), 1u);
        EXPECT_TRUE(hook.texts[0].StartsWith("A solution to the analysis could not be found after 1 runs."));
        bool solved = false, red = false;
        CColorListCtrl* list = Pane()->List();
        Pane()->Pane().SetOutputLevel(2);
        for (long row = 0; row < list->GetItemCount(); ++row) {
            if (list->GetItemText(row) == "  Tension only solution found for load case LC1.") solved = true;
            if (list->GetItemText(row) == "  Error - Analysis failed - could not find tension only solution.")
                red = list->GetItemTextColour(row) == wxColour(200, 0, 0);
        }
        EXPECT_EQ(solved, answer == wxID_YES);
        EXPECT_EQ(red, answer == wxID_NO);
    }
    SavePicture(Pane(), "analysis_pane_tension_only");

    // Stop while the question waits for this thread: it is answered No and never shown.
    ASSERT_TRUE(frame_->OpenModel(Write(text)));
    frame_->Document().Model().AnalysisEngine->TensionOnlyRunsPerQuestion = 1;
    AnswerHook hook({wxID_YES});
    Pane()->RunAnalysis();
    // No events meanwhile: the question stays queued for this thread.
    wxMilliSleep(300);
    Pane()->StopAnalysis();
    EXPECT_FALSE(frame_->AnalysisRunning());
    Settle();
    EXPECT_TRUE(hook.texts.empty());
    ASSERT_GT(Pane()->List()->GetItemCount(), 0);
    EXPECT_EQ(Pane()->List()->GetItemText(Pane()->List()->GetItemCount() - 1), "Analysis Failed");
}

TEST_F(AnalysisWindowsTest, LimitRunAndItsLoadHistory)
{
    ASSERT_TRUE(frame_->OpenModel(Write(kTwoBars)));
    Pane()->RunAnalysis();
    ASSERT_TRUE(WaitForRun());
    // The load factors, then (as every limit run ends) the equilibrium summary and "Analysis complete.".
    Pane()->Pane().SetOutputLevel(1);
    std::vector<std::string> shown;
    for (const ColorListLine& line : Pane()->List()->Model().Shown())
        if (!line.Text.empty()) shown.push_back(line.Text);
    const auto factors = std::find_if(shown.begin(), shown.end(), [](const std::string& text) {
        return text.rfind("Limit Analysis Complete - Load Factors = ", 0) == 0;
    });
    ASSERT_NE(factors, shown.end());
    EXPECT_EQ(shown.end() - factors, 6);
    EXPECT_EQ(shown.back(), "Analysis complete.");

    // The body's two groups selected: one curve per member with its recorded points.
    SelectRows("Member Groups", {0, 1});
    CShowLoadHistory* history = frame_->LimitTools()->ShowLoadHistory();
    Settle();
    auto counts = CurvePointCounts(history->Graph());
    ASSERT_EQ(counts.size(), 2u);
    const CConfig* limit = frame_->Document().Model().GetComponentConfigurationConfig(1);
    EXPECT_EQ(counts[1], static_cast<int>(limit->Members.Get(1)->LimitHistory->size()));
    EXPECT_EQ(history->Graph()->yTitle, "Force (kips)");
    EXPECT_EQ(history->GetTitle(), "Limit Load History");
    EXPECT_FALSE(history->Component()->IsShown());

    // Show Points: hovering a point sets the caption; off the points it is "Load History".
    history->ShowPoints()->SetValue(true);
    wxCommandEvent check(wxEVT_CHECKBOX, history->ShowPoints()->GetId());
    history->ShowPoints()->GetEventHandler()->ProcessEvent(check);
    const auto& first = history->Graph()->Data().Points().front();
    history->Graph()->onPointHover(std::make_pair(first.x, first.y));
    EXPECT_EQ(history->GetTitle(), wxString::Format("Load History (Load Factor = %f, Force = %f)", first.x, first.y));
    history->Graph()->onPointHover(std::nullopt);
    EXPECT_EQ(history->GetTitle(), "Load History");
    SavePicture(history, "load_history");

    // Joint rows: the joint's curve, with the X/Y/Z/Resultant combo.
    SelectRows("Joints", {1});
    counts = CurvePointCounts(history->Graph());
    EXPECT_GE(counts.size(), 1u);
    EXPECT_GT(counts[1], 1);
    EXPECT_TRUE(history->Component()->IsShown());
    EXPECT_EQ(history->Graph()->yTitle, "Displacement (in)");
    EXPECT_EQ(history->Mode(), 0);

    // Another node of the tree, with no body: the graph empties at once.
    SelectRows("Load Cases", {});
    EXPECT_TRUE(history->Graph()->Data().Points().empty());

    // A file load hides it.
    ASSERT_TRUE(frame_->OpenModel(Write(kTwoBars)));
    Settle();
    EXPECT_FALSE(history->IsShown());
    EXPECT_TRUE(history->Graph()->Data().Points().empty());
}

TEST_F(AnalysisWindowsTest, CurveDialogsSetTheSelectedGroupsCurves)
{
    ASSERT_TRUE(frame_->OpenModel(Write(kTwoBars)));
    const StringList before = GroupLines();
    SelectRows("Member Groups", {1});
    CSetLimitCurve* dialog = frame_->LimitTools()->ShowSetLimitCurve();
    Settle();
    EXPECT_EQ(dialog->GetTitle(), "Set Limit Curve, Member Group B, Curve 30");
    EXPECT_EQ(dialog->CurveEdit()->GetValue(), "30");
    int lo = -1, hi = -1;
    lo = dialog->CurveSpin()->GetMin();
    hi = dialog->CurveSpin()->GetMax();
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 60);
    EXPECT_FALSE(dialog->Graph()->Data().Points().empty());
    SavePicture(dialog, "set_limit_curve");

    // Set 29: item 1 of B's list, and undo restores it.
    dialog->CurveEdit()->SetValue("29");
    dialog->OnSet();
    Settle();
    StringList after = GroupLines();
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], "Member Group = B; Section = L4x4x1/4; Mat = 1; Limit = 29,,50,60;");
    EXPECT_EQ(dialog->GetTitle(), "Set Limit Curve, Member Group B, Curve 29");
    ASSERT_TRUE(frame_->Document().Undo());
    EXPECT_EQ(GroupLines(), before);

    // Auto Set follows the slenderness table.
    Settle();
    SelectRows("Member Groups", {0, 1});
    dialog->OnAutoSet();
    Settle();
    CModelData& model = frame_->Document().Model();
    for (const std::string& line : GroupLines()) {
        const CMemberGroup* group = model.GetBody(1)->FindMemberGroupByLine(line);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->LimitCurve, AutoLimitCurve(group)) << line;
    }
    EXPECT_EQ(dialog->GetTitle(), "Set Limit Curve");

    // Set CVA Curve: the histogram of a data set, and Set writes its item.
    SelectRows("Member Groups", {0});
    CSetCVACurve* cva = frame_->LimitTools()->ShowSetCVACurve();
    Settle();
    cva->CurveEdit()->SetValue("1");
    const auto& points = cva->Graph()->Data().Points();
    ASSERT_EQ(points.size(), 60u);
    double sum = 0.0;
    for (std::size_t bar = 0; bar < 15; ++bar) sum += points[4 * bar + 1].y;
    EXPECT_GT(sum, 0.0);
    EXPECT_FALSE(cva->SetTitleLabel()->GetLabel().empty());
    EXPECT_EQ(cva->GetTitle(), "Set CVA Curve, Member Group A");
    SavePicture(cva, "set_cva_curve");
    cva->Type()->SetSelection(1);
    cva->CurveEdit()->ChangeValue("4");
    cva->OnSet();
    Settle();
    EXPECT_EQ(GroupLines()[0].find("Limit = "), GroupLines()[0].rfind("Limit = "));
    EXPECT_NE(GroupLines()[0].find(",4;"), std::string::npos) << GroupLines()[0];
}

TEST_F(AnalysisWindowsTest, LimitReportDialogSelectAllAndTheEmptySelection)
{
    AnswerHook hook({});
    bool inputOnly = false, stayed = false;
    hook.onEnter = [&](wxDialog* shown) -> int {
        if (auto* box = dynamic_cast<wxMessageDialog*>(shown)) {
            (void)box;
            return wxID_OK;
        }
        auto* dialog = dynamic_cast<CLimitReportDlg*>(shown);
        if (!dialog) return wxID_CANCEL;
        // Without results: the nine input sections only; the result boxes stay off.
        dialog->SelectAllBox()->SetValue(true);
        dialog->OnSelectAll();
        inputOnly = true;
        for (int i = 0; i < LimitReportOptions::kSectionCount; ++i) {
            const bool input = i < LimitReportOptions::kInputCount;
            inputOnly = inputOnly && dialog->SectionBox(i)->IsChecked() == input &&
                        dialog->SectionBox(i)->IsEnabled() == input;
        }
        dialog->Show();
        SavePicture(dialog, "limit_report");
        dialog->Hide();
        // Every section cleared by hand, Select All still set: Create says so and stays.
        for (int i = 0; i < LimitReportOptions::kSectionCount; ++i) dialog->SectionBox(i)->SetValue(false);
        dialog->OnCreate();
        stayed = dialog->IsModal() || dialog->GetReturnCode() != wxID_OK;
        return wxID_CANCEL;
    };
    CLimitReportDlg dialog(frame_, false);
    EXPECT_EQ(dialog.GetTitle(), "Limit Report");
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(inputOnly);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(hook.texts.size(), 1u);
    EXPECT_EQ(hook.texts[0], "Please select a report to create or select cancel to close without creating a report.");

    // With results one section is enough.
    hook.texts.clear();
    hook.onEnter = [&](wxDialog* shown) -> int {
        auto* dialog = dynamic_cast<CLimitReportDlg*>(shown);
        if (!dialog) return wxID_OK;
        EXPECT_TRUE(dialog->SectionBox(15)->IsEnabled());
        dialog->SectionBox(15)->SetValue(true);
        dialog->OnCreate();
        return dialog->GetReturnCode();
    };
    CLimitReportDlg withResults(frame_, true);
    EXPECT_EQ(withResults.ShowModal(), wxID_OK);
    EXPECT_EQ(withResults.Options().Equilibrium, 1);
    EXPECT_EQ(withResults.Options().InputFile, 0);
    EXPECT_TRUE(hook.texts.empty());
}
