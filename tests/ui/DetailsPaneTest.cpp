// The Details pane in the main window: its mode kept in step with the view
// when the pane is hidden and shown, hover lines from the view's picks, and
// the substructure rectangle drawn with the mouse and undone by Reset Plot.
#include "app/ui/MainFrame.h"
#include "ui/WxServices.h"
#include "model/Config.h"
#include "model/Joint.h"
#include "model/ReferenceData.h"
#include "view/ui/DetailsWnd.h"
#include "view/ui/MainView.h"

#include "FrameTests.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/listbox.h>
#include "ui/controls/ToolStrip.h"

namespace {

// Fixture for the pane and the plot together. SetUp opens the tower and forces a drawing pass,
// because picks compare the mouse position with screen points that exist after drawing. The tests
// then send events to one window and check the state of both.
class DetailsPaneTest : public FrameTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadReferenceData());
        FrameTest::SetUp();
        wxTheApp->ProcessPendingEvents();
        ASSERT_TRUE(frame_->OpenModel(std::string(QUARB_EXAMPLES_DIR) + "/suspension-tower.quarb"));
        view_ = frame_->View();
        details_ = frame_->Details();
        ASSERT_NE(details_, nullptr);
        view_->Refresh(false);
        view_->Update();
        view_->CaptureImage();  // a drawing pass: every vertex has its screen point
    }
    // Sends the event straight to the view's handler with a position in client coordinates, so the
    // real pointer does not move and need not be over the window.
    void Mouse(wxEventType type, DevicePoint p, bool ctrl = false)
    {
        wxMouseEvent event(type);
        event.SetEventObject(view_);
        event.SetPosition(wxPoint(p.x, p.y));
        event.SetControlDown(ctrl);
        view_->GetEventHandler()->ProcessEvent(event);
    }
    // Counts the undeflected vertices that belong to a source object. The condition adds 0 or 1
    // per vertex, and deflected copies are left out so that a joint does not count twice.
    int JointVertices() const
    {
        int n = 0;
        for (const auto& v : view_->Plot().Vertices()) n += v->source != nullptr && v->deflected == 0;
        return n;
    }
    CMainView* view_ = nullptr;
    CDetailsWnd* details_ = nullptr;
};

} // namespace

TEST_F(DetailsPaneTest, HidingInClearance1TurnsTheViewOffAndShowingRestoresBoth)
{
    wxCommandEvent choose(wxEVT_TOOL, kDetailsClearance1);
    choose.SetEventObject(details_->ToolBar());
    details_->ToolBar()->GetEventHandler()->ProcessEvent(choose);
    EXPECT_EQ(details_->Mode(), kDetailsClearance1);
    EXPECT_EQ(view_->State().Details().DetailsMode, kDetailsClearance1);
    // Makes the toolbar ask its update handlers now, without waiting for idle time, so the tool
    // state read next is current.
    details_->ToolBar()->UpdateWindowUI();
    EXPECT_TRUE(details_->ToolBar()->GetToolState(kDetailsClearance1));

    frame_->TogglePane("details");
    EXPECT_FALSE(frame_->Panes().GetPane("details").IsShown());
    // Hiding must turn the mode off in the pane and in the view alike; otherwise the view would go
    // on picking for a pane nobody sees.
    EXPECT_EQ(details_->Mode(), kDetailsNone);
    EXPECT_EQ(view_->State().Details().DetailsMode, kDetailsNone);

    frame_->TogglePane("details");
    // No mode is chosen again here, so the pane must have remembered the one it had when it was
    // hidden.
    EXPECT_EQ(details_->Mode(), kDetailsClearance1);
    EXPECT_EQ(view_->State().Details().DetailsMode, kDetailsClearance1);
    // With the clearance tool hidden there is nothing to measure against.
    const CConfig* config = view_->State().GetCurrentConfig();
    ASSERT_NE(config, nullptr);
    Mouse(wxEVT_MOTION, {view_->GetClientSize().x / 2, view_->GetClientSize().y / 2});
    ASSERT_EQ(details_->List()->GetCount(), 1u);
    EXPECT_EQ(details_->List()->GetString(0), "Clearance not found");
}

TEST_F(DetailsPaneTest, HoverInJointModeListsTheJointAndResetAllTurnsThePaneOff)
{
    details_->ChooseMode(kDetailsJoint);
    const CConfig* config = view_->State().GetCurrentConfig();
    ASSERT_NE(config, nullptr);
    // The last joint is read at the position JointCount(), so positions in this list count from 1.
    const int label = config->Joints.Get(config->JointCount())->Joint;
    const Vertex* v = view_->State().UndeflectedVertex(label);
    ASSERT_NE(v, nullptr);
    // The vertex's plot coordinates go through the same ToScreen mapping as the drawing, so the
    // pointer lands exactly on the joint.
    Mouse(wxEVT_MOTION, view_->Plot().ToScreen(v->px, v->py));
    ASSERT_EQ(details_->List()->GetCount(), 8u);
    EXPECT_EQ(details_->List()->GetString(0), wxString::Format("Joint = %d", label));
    EXPECT_EQ(view_->PaneText(kPanePick), wxString::Format("%d", label));
    // Leaving the view takes the highlight away.
    EXPECT_NE(view_->Plot().HighlightedVertex(), nullptr);
    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    view_->GetEventHandler()->ProcessEvent(leave);
    EXPECT_EQ(view_->Plot().HighlightedVertex(), nullptr);
    view_->RunCommand(kCmdResetAll);
    EXPECT_EQ(details_->Mode(), kDetailsNone);
    EXPECT_EQ(details_->List()->GetCount(), 0u);
}

TEST_F(DetailsPaneTest, SubstructureRectangleHidesTheJointsOutsideAndResetPlotShowsThem)
{
    const int all = JointVertices();
    ASSERT_GT(all, 4);
    // A rectangle round the lower third of the plot.
    const wxSize client = view_->GetClientSize();
    const DeviceRect r = view_->DrawingRect();
    // The rectangle spans nearly the whole width and the bottom third. With a drawing area 300
    // high that ends at 600, it runs from y = 600 - 100 = 500 to 599.
    const DevicePoint from{1, r.bottom - r.Height() / 3}, to{client.x - 1, r.bottom - 1};
    int inside = 0;
    for (const auto& vertex : view_->Plot().Vertices()) {
        if (!vertex->source || vertex->deflected) continue;
        const DevicePoint s = view_->Plot().ToScreen(vertex->px, vertex->py);
        // The left and top edges count as inside, the right and bottom ones as outside. A joint
        // exactly on an edge is therefore counted once by this rule, which the view's own
        // selection has to match.
        inside += s.x >= from.x && s.x < to.x && s.y >= from.y && s.y < to.y;
    }
    ASSERT_GT(inside, 0);
    // With the check before it, this makes sure the rectangle really divides the joints. If it
    // held none or all of them, the later comparison would prove nothing.
    ASSERT_LT(inside, all);

    // Arms the pick for one rectangle: the flag is 1 until the button is released and 0
    // afterwards, so the next drag is an ordinary one.
    view_->RunCommand(kCmdSubstructure);
    EXPECT_EQ(view_->State().SubstructurePicking, 1);
    Mouse(wxEVT_LEFT_DOWN, from);
    EXPECT_EQ(view_->Plot().rotating, 0);  // a rectangle, not a rotation
    Mouse(wxEVT_MOTION, to);
    Mouse(wxEVT_LEFT_UP, to);
    EXPECT_EQ(view_->State().SubstructurePicking, 0);
    EXPECT_EQ(JointVertices(), inside);

    view_->RunCommand(kCmdResetPlot);
    EXPECT_EQ(JointVertices(), all);
    // After it a press rotates again.
    Mouse(wxEVT_LEFT_DOWN, {client.x / 2, client.y / 2});
    // The counterpart of the check during the pick: the same press now starts a rotation, so the
    // view has left rectangle mode.
    EXPECT_EQ(view_->Plot().rotating, 1);
    Mouse(wxEVT_LEFT_UP, {client.x / 2, client.y / 2});
}
