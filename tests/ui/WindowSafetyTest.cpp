// The main frame's windows and the workers never meet on freed or half-written
// memory: the view holds the open model before any window hears of a new one, a
// command that throws is shown and leaves the document as it was, the Edit pane
// lists what the model holds after every edit (and a selection answers what it
// shows), and the main view stays usable while a mid-sized tower analyses (the
// stress test CI also runs under ThreadSanitizer).
#include "app/LimitCurveEdits.h"
#include "app/UpdateManager.h"
#include "edit/EditPanePresenter.h"
#include "edit/ui/EditGridList.h"
#include "edit/ui/EditPaneWnd.h"
#include "app/ui/MainFrame.h"
#include "ui/RibbonCommands.h"
#include "ui/WxServices.h"
#include "ui/CoreText.h"
#include "model/ModelData.h"
#include "modelfile/LineKinds.h"
#include "support/FakeServices.h"
#include "support/TestFiles.h"
#include "support/SyntheticTower.h"
#include "modelfile/EditFileStruct.h"
#include "view/ui/MainView.h"

#include "FrameTests.h"
#include "WindowTests.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/listctrl.h>
#include <wx/treectrl.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

const char* const kGroups =
    "QUARB Input File - Version 9\r\n"
    "General Info = Window test; SType = Standard; Stress = ASCE10; Restraints = None;\r\n"
    "Analysis = Truss;\r\n"
    "Load Case = LC1; Angle = 0; Vel = 0; DLF = 0;\r\n"
    "Body = B1;\r\n"
    "Joint = 1; ICD = 4; X = 0; Y = 0; Z = 0;\r\n"
    "Joint = 2; ICD = 4; X = 0; Y = 0; Z = 10;\r\n"
    "Joint = 3; ICD = 4; X = 0; Y = 0; Z = 20;\r\n"
    "Joint = 4; ICD = 4; X = 40; Y = 0; Z = 10;\r\n"
    "Member = A; IQ = 15; JtA = 1; JtB = 2;\r\n"
    "Member = B; IQ = 15; JtA = 2; JtB = 3;\r\n"
    "Member = C; IQ = 15; JtA = 2; JtB = 4;\r\n"
    "Member Group = A; Section = L4x4x1/4; Mat = 1;\r\n"
    "Member Group = B; Section = L4x4x1/4; Mat = 1;\r\n"
    "Member Group = C; Section = L2x2x1/8; Mat = 1;\r\n"
    "Support = 1; Type = Pin;\r\n"
    "Support = 3; Type = Pin;\r\n"
    "Support = 4; Type = Pin;\r\n"
    "Joint Load = LC1; Joint = 2; FZ = 100;\r\n"
    "Component Configuration = C1; Body = B1;\r\n";

// The real windows with fake message services over them.
class WindowSafetyTest : public FakeMessagesFrameTest {
protected:
    void TearDown() override
    {
        FakeMessagesFrameTest::TearDown();
        for (const fs::path& file : files_) fs::remove(file);
    }
    fs::path Write(const std::string& name, const std::string& text)
    {
        const fs::path path = TempPath(name);
        std::ofstream(path, std::ios::binary) << text;
        files_.push_back(path);
        return path;
    }
    // Selects body 1's member groups in the Edit pane's tree, as the user does.
    void SelectBodyGroups()
    {
        CEditPaneWnd* pane = frame_->EditPane();
        CEditPanePresenter& p = pane->Pane();
        const int bodies = p.FindNode("Bodies");
        int node = 0;
        for (const EditTreeNode& body : p.Nodes())
            if (body.Parent == bodies && body.Text.rfind("Body 1 - ", 0) == 0) node = p.FindNode("Member Groups", body.Id);
        ASSERT_NE(node, 0);
        pane->Tree()->SelectItem(pane->ItemOf(node));
        Settle();
        ASSERT_EQ(p.GetCurrentSection(), kSectionMemberGroup);
    }
    StringList Shown() const
    {
        CEditPaneWnd* pane = frame_->EditPane();
        StringList lines;
        for (long row = 0; row < pane->Grid()->GetItemCount(); ++row)
            lines.push_back(pane->Pane().Grid().GetRowLine(static_cast<int>(row)));
        return lines;
    }
    StringList DocumentGroups()
    {
        StringList lines;
        frame_->Document().GetFileStrings(1, kSectionMemberGroup, lines);
        return lines;
    }
    std::vector<fs::path> files_;
};

} // namespace

// Open and New replace the model: the view's state holds the new one before the
// first window hears of it (the Details pane's clear reaches the view, whose
// status texts read the model), and never a pick of the old one.
TEST_F(WindowSafetyTest, TheViewHoldsTheNewModelBeforeAnyWindowHearsOfIt)
{
    const fs::path path = Write("window_safety_view.quarb", kGroups);
    int heard = 0, stale = 0;
    CUpdateSlotRegistration probe(frame_->App().Updates(), SLOT_MEMBER_DESIGN, [&](UpdateMessageCode, std::intptr_t) {
        ++heard;
        const CMainViewState& state = frame_->View()->State();
        if (state.Model() != &frame_->Document().Model() || state.Details().Picks[0] != nullptr) ++stale;
    });
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(frame_->OpenModel(path.string()));
        Settle();
        // A pick of this model, which the next replace must drop.
        ASSERT_FALSE(frame_->View()->State().MemberDrawList().empty());
        frame_->View()->State().Details().Picks[0] = frame_->View()->State().MemberDrawList().front().member;
        frame_->NewModel();
        Settle();
    }
    EXPECT_EQ(heard, 4);
    EXPECT_EQ(stale, 0);
    EXPECT_EQ(frame_->View()->State().Model(), &frame_->Document().Model());
}

// A command whose work throws ends with its message; the program and the
// document go on as they were.
TEST_F(WindowSafetyTest, ACommandThatThrowsIsShownAndKeepsTheDocument)
{
    const fs::path path = Write("window_safety_throw.quarb", kGroups);
    ASSERT_TRUE(frame_->OpenModel(path.string()));
    const StringList before = DocumentGroups();
    constexpr int kThrowing = 39001;
    BindCommand(*frame_, kThrowing, [] { throw CQuarbError("the command failed"); });
    wxCommandEvent menu(wxEVT_MENU, kThrowing);
    EXPECT_NO_THROW(frame_->GetEventHandler()->ProcessEvent(menu));
    BindCommand(*frame_, kThrowing + 1, [] { throw std::runtime_error("a library failed"); });
    wxCommandEvent other(wxEVT_MENU, kThrowing + 1);
    EXPECT_NO_THROW(frame_->GetEventHandler()->ProcessEvent(other));
    EXPECT_EQ(messages_.Texts(), (std::vector<std::string>{"Error - the command failed", "Error - a library failed"}));
    EXPECT_EQ(DocumentGroups(), before);
    EXPECT_EQ(frame_->Document().GetPathName(), path.string());
}

// After an edit that reorders the member groups the Edit pane lists them as the
// model holds them, and Set Limit Curve rewrites the group of the row chosen.
TEST_F(WindowSafetyTest, TheEditPaneFollowsEditsAndASelectionAnswersWhatItShows)
{
    const fs::path path = Write("window_safety_edit.quarb", kGroups);
    ASSERT_TRUE(frame_->OpenModel(path.string()));
    Settle();
    SelectBodyGroups();
    const StringList groups = DocumentGroups();
    ASSERT_EQ(Shown(), groups);

    // The groups in the opposite order, as one edit.
    EditFileStruct edit;
    edit.LineType = EditOperation::MemberGroupsLimitAndCva;
    edit.Body = 1;
    edit.Lines = StringList(groups.rbegin(), groups.rend());
    edit.Config = -1;
    edit.Section = kSectionMemberGroup;
    edit.EditAction = 2;
    ASSERT_TRUE(frame_->App().ApplyEdit(edit));
    Settle();
    ASSERT_EQ(DocumentGroups(), edit.Lines);
    EXPECT_EQ(Shown(), edit.Lines);

    // The first row, whatever it shows, is the group that gets the curve.
    frame_->EditPane()->Grid()->SelectOnly(0);
    Settle();
    const std::string chosen = Shown()[0];
    ASSERT_EQ(frame_->EditSelection()->GetSelectedMemberGroups(), StringList{chosen});
    frame_->EditSelection()->SetLimitList(LimitListRequest::LimitCurve, 7);
    Settle();
    const StringList after = DocumentGroups();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0], SetLimitListItem(chosen, 1, 7));
    EXPECT_EQ(after[1], edit.Lines[1]);
    EXPECT_EQ(after[2], edit.Lines[2]);
    EXPECT_EQ(Shown(), after);

    // Undo lists the lines before the curve again.
    ASSERT_TRUE(frame_->App().Undo());
    Settle();
    EXPECT_EQ(Shown(), edit.Lines);
}

// The main view driven hard (next load case, the deflected shape, the Member
// force hover) while a mid-sized tower analyses: no window reads what the worker
// writes, and the view shows the results once they are handed over.
TEST_F(WindowSafetyTest, TheMainViewStaysUsableWhileATowerAnalyses)
{
    SyntheticTowerOptions options;
    options.panels = 16;
    options.faceDivisions = 8;
    options.loadCases = 4;
    const fs::path path = Write("window_safety_tower.quarb", MakeSyntheticTower(options));
    ASSERT_TRUE(frame_->OpenModel(path.string()));
    Settle();
    CMainView* view = frame_->View();
    CMainViewState& state = view->State();
    state.Details().DetailsMode = kDetailsMemberForce;
    frame_->RunAnalysis();
    ASSERT_TRUE(frame_->AnalysisRunning() || frame_->App().ResultsPending());
    const wxSize size = view->GetClientSize();
    int rounds = 0;
    auto drive = [&] {
        view->RunCommand(kCmdNextLoadCase);
        state.options.DeflectedShape = rounds % 2;
        state.UpdatePlotData();
        for (int i = 0; i < 8; ++i)
            state.Details().ShowDetailsAt({(size.x * (i + 1)) / 9, (size.y * ((rounds + i) % 7 + 1)) / 8});
        (void)state.StatusText(kPaneLoadCase);
        (void)state.HasResults();
        ++rounds;
    };
    ASSERT_TRUE(WaitUntil([&] {
        drive();
        return !frame_->AnalysisRunning() && !frame_->App().ResultsPending();
    }, 300.0));
    EXPECT_GT(rounds, 0);
    EXPECT_TRUE(frame_->App().HasAnalysisResults());
    EXPECT_EQ(state.Model(), &frame_->Document().Model());
    // The deflected shape of the results now shown.
    state.options.DeflectedShape = 1;
    state.UpdatePlotData();
    EXPECT_TRUE(state.HasResults());
    EXPECT_FALSE(state.MemberDrawList().empty());
}
