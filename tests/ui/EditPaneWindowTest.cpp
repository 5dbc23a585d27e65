// The Edit pane in the main frame on the sample tower: the tree fills the grid,
// a Ctrl + click near a joint in the plot selects its row, the splitter keeps its
// place from one run to the next, and a picture of the pane.
#include "FrameTests.h"
#include "WindowTests.h"

#include "app/ModelDocument.h"
#include "edit/EditPanePresenter.h"
#include "edit/ui/EditGridList.h"
#include "edit/ui/EditPaneWnd.h"
#include "ui/controls/TrackingSplitter.h"
#include "ui/controls/ToolStrip.h"
#include "model/Joint.h"
#include "model/NumberText.h"
#include "model/ReferenceData.h"
#include "modelfile/LineKinds.h"
#include "support/FakeServices.h"
#include "view/DetailsText.h"
#include "view/ui/DetailsWnd.h"
#include "view/ui/MainView.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/splitter.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>

#include <filesystem>

namespace {

class EditPaneWindowTest : public FrameTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadReferenceData());
        FrameTest::SetUp();
        Settle();
        ASSERT_TRUE(frame_->OpenModel(std::string(QUARB_EXAMPLES_DIR) + "/suspension-tower.quarb"));
        Settle();
        pane_ = frame_->EditPane();
        ASSERT_NE(pane_, nullptr);
    }
    // Selects a node as the user does: through the tree control.
    void SelectNode(int node)
    {
        ASSERT_NE(node, 0);
        const wxTreeItemId item = pane_->ItemOf(node);
        ASSERT_TRUE(item.IsOk());
        pane_->Tree()->SelectItem(item);
        Settle();
    }
    int BodyNode(int body, const char* list)
    {
        CEditPanePresenter& p = pane_->Pane();
        const int bodies = p.FindNode("Bodies");
        for (const EditTreeNode& node : p.Nodes())
            if (node.Parent == bodies && node.Text.rfind(Format("Body %d - ", body), 0) == 0) return p.FindNode(list, node.Id);
        return 0;
    }
    CEditPaneWnd* pane_ = nullptr;
};

} // namespace

TEST_F(EditPaneWindowTest, MembersOfBodyOneFillTheGrid)
{
    EXPECT_EQ(pane_->Pane().SelectedText(), "Model Options");
    SelectNode(BodyNode(1, "Members"));
    StringList lines;
    frame_->Document().GetFileStrings(1, kSectionMember, lines);
    ASSERT_GT(lines.size(), 5u);
    EXPECT_EQ(pane_->Grid()->GetItemCount(), static_cast<long>(lines.size()));
    EXPECT_EQ(pane_->Grid()->GetColumnCount(), 9);
    EXPECT_EQ(pane_->Pane().Grid().GetRowLine(0), lines[0]);
    // The member operations are enabled by the presenter once rows are selected.
    pane_->MemberTools()->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
    EXPECT_FALSE(pane_->MemberTools()->GetToolEnabled(ID_EDIT_SWAP));
    pane_->Grid()->SelectOnly(2);
    Settle();
    EXPECT_EQ(pane_->Pane().SelectedRows(), (std::vector<int>{2}));
    pane_->MemberTools()->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
    EXPECT_TRUE(pane_->MemberTools()->GetToolEnabled(ID_EDIT_SWAP));
    EXPECT_TRUE(pane_->RecordTools()->GetToolEnabled(ID_EDIT_ADD)); // the member dialog is on the record host
    // A picture of the pane.
    frame_->Raise();
    Settle();
    wxBitmap picture(pane_->GetClientSize());
    {
        wxMemoryDC memory(picture);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        const wxSize rows = pane_->Grid()->RowsWindow()->GetClientSize();
        wxBitmap grid(rows.x, rows.y, 24);
        wxMemoryDC gridDc(grid);
        pane_->Grid()->PaintRows(gridDc);
        gridDc.SelectObject(wxNullBitmap);
        const wxPoint at = pane_->ScreenToClient(pane_->Grid()->RowsWindow()->GetScreenPosition());
        memory.DrawBitmap(grid, at);
    }
    EXPECT_TRUE(picture.ConvertToImage().SaveFile(
        (std::filesystem::path(QUARB_TEST_OUTPUT_DIR) / "edit_pane.png").string(), wxBITMAP_TYPE_PNG));
}

TEST_F(EditPaneWindowTest, ACtrlClickNearAJointSelectsItsRow)
{
    CMainView* view = frame_->View();
    // Details in joint mode: a Ctrl + click picks joints.
    wxCommandEvent choose(wxEVT_TOOL, kDetailsJoint);
    choose.SetEventObject(frame_->Details()->ToolBar());
    frame_->Details()->ToolBar()->GetEventHandler()->ProcessEvent(choose);
    view->Refresh(false);
    view->Update();
    view->CaptureImage();
    const CJoint* joint = nullptr;
    DevicePoint at{0, 0};
    for (const auto& vertex : view->Plot().Vertices()) {
        if (!vertex->source || vertex->deflected) continue;
        joint = static_cast<const CJoint*>(vertex->source);
        at = view->Plot().ToScreen(vertex->px, vertex->py);
        break;
    }
    ASSERT_NE(joint, nullptr);
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetEventObject(view);
    click.SetPosition(wxPoint(at.x, at.y));
    click.SetControlDown(true);
    view->GetEventHandler()->ProcessEvent(click);
    Settle();
    CEditPanePresenter& p = pane_->Pane();
    EXPECT_EQ(p.SelectedText(), "Joints");
    ASSERT_EQ(p.SelectedRows().size(), 1u);
    EXPECT_EQ(ParseLeadingInt(p.Grid().GetGridCell(p.SelectedRows()[0], 1)), joint->Joint);
    EXPECT_EQ(pane_->Grid()->GetSelectedItems(), p.SelectedRows());
    EXPECT_EQ(pane_->Tree()->GetSelection(), pane_->ItemOf(p.SelectedNode()));
}

// A plain click selects only the clicked row, also after an edit that set the
// selection itself (Delete selects the row after the deleted one): it must not
// add to that selection, or a second Delete would cut both rows.
TEST_F(EditPaneWindowTest, APlainClickAfterAnEditSelectsOnlyTheClickedRow)
{
    SelectNode(BodyNode(1, "Joints"));
    CQuickList* grid = pane_->Grid();
    CEditPanePresenter& p = pane_->Pane();
    ASSERT_GT(grid->GetItemCount(), 12);
    const int first = 3;
    const int second = grid->GetItemCount() - 3;
    // A plain left click on a row, as the list's rows window receives it.
    const auto click = [&](int row) {
        grid->EnsureVisible(row);
        Settle();
        wxRect rect;
        ASSERT_TRUE(grid->GetItemRect(row, rect));
        const wxPoint at = rect.GetPosition() + wxPoint(rect.width / 4, rect.height / 2) - grid->RowsOffset();
        for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            wxMouseEvent event(type);
            event.SetPosition(at);
            event.m_leftDown = type == wxEVT_LEFT_DOWN;
            event.SetEventObject(grid->RowsWindow());
            grid->RowsWindow()->GetEventHandler()->ProcessEvent(event);
        }
        Settle();
    };
    click(first);
    ASSERT_EQ(grid->GetSelectedItems(), (std::vector<int>{first}));
    ASSERT_EQ(p.SelectedRows(), (std::vector<int>{first}));
    const int rows = grid->GetItemCount();
    ASSERT_TRUE(p.RunCommand(ID_EDIT_DELETE));
    Settle();
    ASSERT_EQ(grid->GetItemCount(), rows - 1);
    click(second);
    EXPECT_EQ(grid->GetSelectedItems(), (std::vector<int>{second}));
    EXPECT_EQ(p.SelectedRows(), (std::vector<int>{second}));
    // A click on a row of the selection the edit left behind selects that row alone too.
    grid->SetSelectedItems({1, 2});
    Settle();
    click(2);
    EXPECT_EQ(grid->GetSelectedItems(), (std::vector<int>{2}));
}

namespace {

// A mouse event of the splitter's own window at (x, 10).
void SendMouse(CTrackingSplitter* splitter, wxEventType type, int x, bool leftDown)
{
    wxMouseEvent e(type);
    e.SetEventObject(splitter);
    e.SetId(splitter->GetId());
    e.m_x = x;
    e.m_y = 10;
    e.m_leftDown = leftDown;
    splitter->GetEventHandler()->ProcessEvent(e);
}

} // namespace

// Dragging the bar moves a band; the panes move on release, and Escape during a
// drag leaves them where they were.
TEST_F(EditPaneWindowTest, TheSplitterDragsABandAndMovesThePanesOnRelease)
{
    CTrackingSplitter* splitter = pane_->Splitter();
    const int start = splitter->GetSashPosition();
    splitter->SetSashPosition(120);
    Settle();
    const int treeWidth = pane_->Tree()->GetSize().x;
    ASSERT_EQ(splitter->GetSashPosition(), 120);

    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "release");
        SendMouse(splitter, wxEVT_LEFT_DOWN, 121, true);
        SendMouse(splitter, wxEVT_MOTION, 161, true);
        SendMouse(splitter, wxEVT_MOTION, 181, true);
        Settle(2);
        // The band follows the mouse; the bar and the panes stay.
        EXPECT_TRUE(splitter->IsTracking());
        EXPECT_TRUE(splitter->TrackerBand()->IsShown());
        EXPECT_EQ(splitter->TrackerBand()->GetPosition().x, 180);
        EXPECT_EQ(splitter->GetSashPosition(), 120);
        EXPECT_EQ(pane_->Tree()->GetSize().x, treeWidth);
        if (escape) {
            wxKeyEvent key(wxEVT_CHAR_HOOK);
            key.m_keyCode = WXK_ESCAPE;
            key.SetEventObject(pane_);
            pane_->GetEventHandler()->ProcessEvent(key);
            EXPECT_FALSE(splitter->IsTracking());
            EXPECT_FALSE(splitter->HasCapture());
        }
        SendMouse(splitter, wxEVT_LEFT_UP, 181, false);
        Settle();
        EXPECT_FALSE(splitter->TrackerBand()->IsShown());
        EXPECT_EQ(splitter->GetSashPosition(), escape ? 120 : 180);
        EXPECT_EQ(pane_->Tree()->GetSize().x, escape ? treeWidth : treeWidth + 60);
        splitter->SetSashPosition(120);
        Settle();
    }
    // The band stays 50 pixels from either edge.
    SendMouse(splitter, wxEVT_LEFT_DOWN, 121, true);
    SendMouse(splitter, wxEVT_MOTION, 1, true);
    EXPECT_EQ(splitter->TrackerBand()->GetPosition().x, 50);
    SendMouse(splitter, wxEVT_LEFT_UP, 1, false);
    Settle();
    EXPECT_EQ(splitter->GetSashPosition(), 50);
    splitter->SetSashPosition(start);
    Settle();
}

TEST_F(EditPaneWindowTest, TheSplitterKeepsItsPlaceFromOneRunToTheNext)
{
    FakeProfile profile;
    ServiceSet withFake = CurrentServices();
    withFake.profile = &profile;
    const ServiceSet before = InstallServices(withFake);
    CloseFrame();
    OpenFrame();
    Settle();
    // First run: the default.
    EXPECT_EQ(frame_->EditPane()->Splitter()->GetSashPosition(), 100);
    frame_->EditPane()->Splitter()->SetSashPosition(137);
    Settle();
    CloseFrame();
    EXPECT_EQ(profile.GetInt("splt\\init_v1231", "VertSplitPos", 0), 137);
    OpenFrame();
    Settle();
    EXPECT_EQ(frame_->EditPane()->Splitter()->GetSashPosition(), 137);
    EXPECT_EQ(frame_->EditPane()->Splitter()->GetMinimumPaneSize(), 50);
    CloseFrame();
    InstallServices(before);
    OpenFrame();
}

// A new user finds the plot's load case tools at first start and shows the load
// case selected in the Load Cases list: "Track" of the Load Case group stands in
// view on the plot's tool strip; with it on, the selected row's load case is the
// plot's (and its status pane's); before it, a selection leaves the plot as it was.
TEST_F(EditPaneWindowTest, TrackLoadCaseShowsTheLoadCaseSelectedInTheList)
{
    CMainView* view = frame_->View();
    CToolStrip* tools = view->ToolBar();
    ASSERT_TRUE(tools->HasTool(kCmdTrackLoadCase));
    const wxRect track = tools->GetToolRect(kCmdTrackLoadCase);
    EXPECT_TRUE(wxRect(tools->GetClientSize()).Contains(track)) << "Track Load Case is out of view";
    EXPECT_GE(tools->GetSize().y, tools->HeightFor(tools->GetSize().x));
    EXPECT_EQ(tools->GetToolShortHelp(kCmdTrackLoadCase), "Track Load Case");

    SelectNode(pane_->Pane().FindNode("Load Cases"));
    ASSERT_GE(pane_->Grid()->GetItemCount(), 3);
    pane_->Grid()->SetSelectedItems({2});
    Settle();
    EXPECT_EQ(view->State().CurrentLoadCase, 1) << "no tracking: the plot keeps its load case";

    tools->UpdateWindowUI();
    ASSERT_TRUE(tools->GetToolEnabled(kCmdTrackLoadCase));
    tools->ClickTool(kCmdTrackLoadCase);
    Settle();
    tools->UpdateWindowUI();
    EXPECT_TRUE(tools->GetToolState(kCmdTrackLoadCase));
    EXPECT_EQ(view->State().CurrentLoadCase, 3);
    pane_->Grid()->SetSelectedItems({1});
    Settle();
    EXPECT_EQ(view->State().CurrentLoadCase, 2);
    view->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(view->PaneText(kPaneLoadCase).StartsWith("2: ")) << view->PaneText(kPaneLoadCase);
}
