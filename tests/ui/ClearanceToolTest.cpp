// The conductor clearance tool in the main frame on the sample tower: "Add
// Clearance" takes its joints from clicks in the plot while the other windows
// wait, the envelope of an I-string is drawn red and goes when the tool is
// closed, and the joint-picking helper lets go of its dialog however it ends.
#include "clearance/ui/ClearanceCommand.h"
#include "app/ui/MainFrame.h"
#include "ui/WxServices.h"
#include "model/Config.h"
#include "model/Joint.h"
#include "model/ModelData.h"
#include "support/FakeServices.h"
#include "clearance/ui/ClearanceToolDlg.h"
#include "view/ui/DetailsWnd.h"
#include "view/ui/ExportCommands.h"
#include "view/ui/JointPicking.h"
#include "view/ui/MainView.h"

#include "FrameTests.h"
#include "WindowTests.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/ribbon/bar.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace {

const std::filesystem::path kSample = std::filesystem::path(QUARB_EXAMPLES_DIR) / "suspension-tower.quarb";

class ClearanceWindowTest : public FakeMessagesFrameTest {
protected:
    void SetUp() override
    {
        FakeMessagesFrameTest::SetUp();
        ASSERT_TRUE(frame_->OpenModel(kSample.string()));
        view_ = frame_->View();
        Settle(5);
        view_->CaptureImage();  // a drawing pass: the plot is fitted and projected
    }
    // The screen point of a joint in the view.
    DevicePoint JointPoint(int label)
    {
        view_->CaptureImage();
        const Vertex* v = view_->State().UndeflectedVertex(label);
        EXPECT_NE(v, nullptr) << label;
        return v ? view_->Plot().ToScreen(v->px, v->py) : DevicePoint{};
    }
    void Mouse(wxEventType type, DevicePoint p)
    {
        wxMouseEvent event(type);
        event.m_x = p.x;
        event.m_y = p.y;
        event.m_leftDown = type == wxEVT_LEFT_DOWN;
        event.SetEventObject(view_);
        view_->GetEventHandler()->ProcessEvent(event);
    }
    static void Press(wxWindow* button)
    {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }
    static void Choose(wxListBox* list, int index)
    {
        list->SetSelection(index);
        wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
        event.SetInt(index);
        event.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(event);
    }
    int RedLines() const
    {
        int n = 0;
        for (const auto& item : view_->Plot().Items())
            if (auto* line = dynamic_cast<const C3DLine*>(item.get()); line && line->colour == 255 && !line->member) ++n;
        return n;
    }
    // Runs the check inside the dialog's nested loop, then ends it as `end` says.
    static void Inside(std::function<void()> check) { wxTheApp->CallAfter(std::move(check)); }

    CMainView* view_ = nullptr;
};

} // namespace

// The line entities (type 110) in an IGES file's directory section.
int IgesLineEntities(const std::string& path)
{
    std::ifstream in(path);
    int count = 0;
    for (std::string line; std::getline(in, line);)
        if (line.size() >= 73 && line.compare(0, 8, "     110") == 0 && line[72] == 'D') ++count;
    return count / 2; // two directory lines per entity
}

TEST_F(ClearanceWindowTest, AddClearanceTakesClickedJointsWhileTheOtherWindowsWait)
{
    CClearanceTool* tool = ShowConductorClearance(*frame_);
    ASSERT_NE(tool, nullptr);
    Settle(5);
    // The V-string of the middle arm hangs between joints 94 and 160.
    const DevicePoint at94 = JointPoint(94);
    const DevicePoint at160 = JointPoint(160);
    CAddClearance dialog(tool, &frame_->Document().Model(), view_);
    bool checked = false;
    Inside([&] {
        EXPECT_TRUE(dialog.IsShown());
        EXPECT_EQ(view_->PickTarget(), &dialog);
        // Only the dialog and the plot take input.
        EXPECT_FALSE(frame_->Ribbon()->IsEnabled());
        EXPECT_FALSE(frame_->Tree()->IsEnabled());
        EXPECT_FALSE(frame_->Lines()->IsEnabled());
        EXPECT_FALSE(frame_->DebugList()->IsEnabled());
        EXPECT_FALSE(tool->IsEnabled());
        EXPECT_TRUE(view_->IsEnabled());
        EXPECT_TRUE(dialog.IsEnabled());
        EXPECT_TRUE(dialog.Joint1()->IsEnabled());
        // A real click on the Edit pane's tree selects nothing.
        wxRect item;
        wxTreeItemIdValue cookie;
        const wxTreeItemId before = frame_->Tree()->GetSelection();
        // The first of the root's nodes that is not the selected one.
        wxTreeItemId child = frame_->Tree()->GetFirstChild(frame_->Tree()->GetRootItem(), cookie);
        if (child.IsOk() && child == before) child = frame_->Tree()->GetNextChild(frame_->Tree()->GetRootItem(), cookie);
        ASSERT_TRUE(child.IsOk());
        ASSERT_NE(child, before);
        ASSERT_TRUE(frame_->Tree()->GetBoundingRect(child, item, true));
        const wxPoint at = frame_->Tree()->ClientToScreen(item.GetPosition() + wxPoint(item.width / 2, item.height / 2));
        wxUIActionSimulator sim;
        sim.MouseMove(at);
        Settle(5);
        sim.MouseClick();
        Settle(5);
        EXPECT_EQ(frame_->Tree()->GetSelection(), before);
        EXPECT_TRUE(dialog.IsShown());
        // Idle-time updates of the frame's windows leave them disabled.
        wxTheApp->ProcessIdle();
        EXPECT_FALSE(frame_->Tree()->IsEnabled());
        EXPECT_FALSE(frame_->Ribbon()->IsEnabled());
        // The frame's close box waits for the dialog.
        EXPECT_FALSE(frame_->Close());
        EXPECT_TRUE(dialog.IsShown());

        // The first insulator is an I-string: "Joint 2" waits until a V-string is chosen.
        ASSERT_EQ(dialog.Insulators()->GetString(0), "I-138");
        EXPECT_FALSE(dialog.Joint2()->IsEnabled());
        Choose(dialog.Insulators(), 1);
        EXPECT_TRUE(dialog.Joint2()->IsEnabled());

        // Hovering near a joint shows it in the pick pane.
        Mouse(wxEVT_MOTION, at94);
        EXPECT_EQ(view_->PaneText(kPanePick), "94");
        // ... and its description in the Details pane, while the pane itself takes no input.
        ASSERT_NE(frame_->Details(), nullptr);
        ASSERT_GT(frame_->Details()->List()->GetCount(), 0u);
        EXPECT_EQ(frame_->Details()->List()->GetString(0), "Joint = 94");
        EXPECT_FALSE(frame_->Details()->IsEnabled());
        EXPECT_EQ(view_->Plot().HighlightedVertex(), view_->State().UndeflectedVertex(94));
        // A click near joint 94 fills "Joint 1" and moves the focus to "Joint 2"; the plot does not turn.
        const int a = view_->Plot().A, b = view_->Plot().B;
        Mouse(wxEVT_LEFT_DOWN, at94);
        Mouse(wxEVT_MOTION, {at94.x + 40, at94.y + 30});
        Mouse(wxEVT_LEFT_UP, {at94.x + 40, at94.y + 30});
        EXPECT_EQ(view_->Plot().rotating, 0);
        EXPECT_EQ(view_->Plot().A, a);
        EXPECT_EQ(view_->Plot().B, b);
        EXPECT_EQ(dialog.Joint1()->GetValue(), "94");
        EXPECT_EQ(dialog.FocusedField(), CAddClearanceModel::kJoint2);
        EXPECT_EQ(wxWindow::FindFocus(), dialog.Joint2());
        // The next click goes to "Joint 2", and the focus back to "Joint 1".
        Mouse(wxEVT_LEFT_DOWN, at160);
        Mouse(wxEVT_LEFT_UP, at160);
        EXPECT_EQ(dialog.Joint2()->GetValue(), "160");
        EXPECT_EQ(dialog.Joint1()->GetValue(), "94");
        EXPECT_EQ(dialog.FocusedField(), CAddClearanceModel::kJoint1);
        // Leaving the plot empties the pick pane.
        Mouse(wxEVT_LEAVE_WINDOW, {-5, -5});
        EXPECT_EQ(view_->PaneText(kPanePick), "");
        EXPECT_EQ(frame_->Details()->List()->GetCount(), 0u);
        checked = true;
        Press(dialog.FindWindow(wxID_OK));
    });
    EXPECT_EQ(RunJointPickDialog(dialog, view_), wxID_OK);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_EQ(dialog.Model().ChosenInsulator, "V-138");
    EXPECT_EQ(dialog.Model().Joint1Text, "94");
    EXPECT_EQ(dialog.Model().Joint2Text, "160");

    // Afterwards every window takes input again and a click turns the plot.
    EXPECT_EQ(view_->PickTarget(), nullptr);
    EXPECT_EQ(view_->Plot().HighlightedVertex(), nullptr);
    EXPECT_TRUE(frame_->Ribbon()->IsEnabled());
    EXPECT_TRUE(frame_->Tree()->IsEnabled());
    EXPECT_TRUE(tool->IsEnabled());
    Mouse(wxEVT_LEFT_DOWN, at94);
    EXPECT_EQ(view_->Plot().rotating, 1);
    Mouse(wxEVT_LEFT_UP, at94);
    EXPECT_EQ(view_->Plot().rotating, 0);
}

TEST_F(ClearanceWindowTest, AnIStringEntryDrawsItsEnvelopeRedAndClosingTheToolRemovesIt)
{
    EXPECT_EQ(RedLines(), 0);
    CClearanceTool* tool = ShowConductorClearance(*frame_);
    ASSERT_NE(tool, nullptr);
    Settle(5);
    // "Add..." through its dialog: the lower arm's I-string at joint 150, OK.
    Inside([&] {
        auto* dialog = dynamic_cast<CAddClearance*>(wxGetTopLevelParent(wxWindow::FindWindowById(1437)));
        ASSERT_NE(dialog, nullptr);
        dialog->Joint1()->SetValue("150");
        Press(dialog->FindWindow(wxID_OK));
    });
    tool->RunAdd();
    ASSERT_EQ(tool->List()->GetCount(), 1u);
    EXPECT_EQ(tool->List()->GetString(0), "150 - I-138");
    EXPECT_EQ(tool->Field(kFieldSwingSteps)->GetValue(), "10");
    // 11 swing positions, each with the string, the ring and 80 run segments.
    EXPECT_EQ(view_->State().ClearanceLines().size(), 11u * 82u);
    EXPECT_EQ(RedLines(), 11 * 82);
    // The envelope hangs from joint 150.
    const CJoint* joint = view_->State().GetCurrentConfig()->GetJoint(150);
    ASSERT_NE(joint, nullptr);
    EXPECT_DOUBLE_EQ(view_->State().ClearanceLines()[0].x2, joint->X * 12);
    EXPECT_DOUBLE_EQ(view_->State().ClearanceLines()[0].z2, joint->Z * 12);

    // Typing a field redraws: 4 swing steps give 5 positions.
    tool->Field(kFieldSwingSteps)->SetValue("4");
    EXPECT_EQ(RedLines(), 5 * 82);
    // The 3D IGES export carries the envelope as lines of its own.
    const std::string withEnvelope = (std::filesystem::temp_directory_path() /
                                      ("clearance_" + std::to_string(::getpid()) + "_with.igs")).string();
    ASSERT_TRUE(RunExportCommand(*view_, kCmdExportIgs3D, [&](const std::string&, const std::string&,
                                                              const std::string&) { return withEnvelope; }));
    const int envelopeLines = IgesLineEntities(withEnvelope);
    std::filesystem::remove(withEnvelope);

    // The spin button beside "Max" steps the field's whole number within -90 to 90.
    auto spinUp = [&](int field) {
        wxWindow* spin = tool->Field(field)->GetNextSibling();
        ASSERT_NE(dynamic_cast<wxSpinButton*>(spin), nullptr);
        wxSpinEvent event(wxEVT_SPIN_UP, spin->GetId());
        event.SetEventObject(spin);
        spin->GetEventHandler()->ProcessEvent(event);
    };
    spinUp(kFieldSwingMax);
    EXPECT_EQ(tool->Field(kFieldSwingMax)->GetValue(), "31");
    EXPECT_EQ(tool->Model().SelectedEntry()->SwingMax, 31.0);
    tool->Field(kFieldSwingMax)->SetValue("89.5");
    spinUp(kFieldSwingMax);
    spinUp(kFieldSwingMax);
    EXPECT_EQ(tool->Field(kFieldSwingMax)->GetValue(), "90");
    // The measured clearance shows in the caption.
    const std::string inches = "4.2";
    tool->SetClearanceValue(&inches);
    EXPECT_EQ(tool->GetTitle(), "Clearances - 4.2 inches");
    tool->SetClearanceValue(nullptr);
    EXPECT_EQ(tool->GetTitle(), "Clearances");

    // The close box hides the tool and the envelope goes; the command brings both back.
    tool->Close();
    Settle(5);
    EXPECT_FALSE(tool->IsShown());
    EXPECT_EQ(RedLines(), 0);
    EXPECT_TRUE(view_->State().ClearancePoints().empty());
    const std::string without = (std::filesystem::temp_directory_path() /
                                 ("clearance_" + std::to_string(::getpid()) + "_without.igs")).string();
    ASSERT_TRUE(RunExportCommand(*view_, kCmdExportIgs3D, [&](const std::string&, const std::string&,
                                                              const std::string&) { return without; }));
    EXPECT_EQ(envelopeLines - IgesLineEntities(without), 5 * 82);
    std::filesystem::remove(without);
    EXPECT_EQ(ShowConductorClearance(*frame_), tool);
    EXPECT_EQ(RedLines(), 5 * 82);
    EXPECT_EQ(tool->List()->GetCount(), 1u);

    // Delete empties the list and the plot.
    tool->RunDelete();
    EXPECT_EQ(tool->List()->GetCount(), 0u);
    EXPECT_EQ(RedLines(), 0);
    tool->RunDelete();
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Please select an insulator to delete."});
}

TEST_F(ClearanceWindowTest, PickingEndsWithItsDialogHoweverItEnds)
{
    // Any record dialog: the helper is the same for all of them.
    auto makeDialog = [&] {
        auto* dialog = new wxDialog(frame_, wxID_ANY, "Record");
        auto* combo = new wxComboBox(dialog, 77, "", wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_DROPDOWN);
        combo->Append("LC1");
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(combo);
        dialog->SetSizerAndFit(sizer);
        return dialog;
    };
    int picked = 0;
    const DevicePoint at150 = JointPoint(150);

    // Destroyed while it waits: no target is left, and a click turns the plot
    // instead of reaching a dialog that is gone.
    wxDialog* gone = makeDialog();
    gone->Bind(EVT_PICK_JOINT, [&](wxCommandEvent& e) { picked = e.GetInt(); });
    Inside([&] {
        Mouse(wxEVT_LEFT_DOWN, at150);
        Mouse(wxEVT_LEFT_UP, at150);
        EXPECT_EQ(picked, 150);
        // A dropped-down list pauses picking until it closes up.
        wxWindow* combo = gone->FindWindow(77);
        wxCommandEvent drop(wxEVT_COMBOBOX_DROPDOWN, 77);
        drop.SetEventObject(combo);
        combo->GetEventHandler()->ProcessEvent(drop);
        EXPECT_EQ(view_->PickTarget(), nullptr);
        picked = 0;
        Mouse(wxEVT_LEFT_DOWN, at150);
        EXPECT_EQ(picked, 0);
        EXPECT_EQ(view_->Plot().rotating, 1);
        Mouse(wxEVT_LEFT_UP, at150);
        wxCommandEvent close(wxEVT_COMBOBOX_CLOSEUP, 77);
        close.SetEventObject(combo);
        combo->GetEventHandler()->ProcessEvent(close);
        EXPECT_EQ(view_->PickTarget(), gone);
        delete gone;
    });
    EXPECT_EQ(RunJointPickDialog(*gone, view_), wxID_CANCEL);
    EXPECT_EQ(view_->PickTarget(), nullptr);
    EXPECT_TRUE(frame_->Ribbon()->IsEnabled());
    picked = 0;
    Mouse(wxEVT_LEFT_DOWN, at150);
    EXPECT_EQ(view_->Plot().rotating, 1);
    Mouse(wxEVT_LEFT_UP, at150);
    EXPECT_EQ(picked, 0);

    // The close box: Cancel, and the target is cleared.
    wxDialog* closed = makeDialog();
    Inside([&] { closed->Close(); });
    EXPECT_EQ(RunJointPickDialog(*closed, view_), wxID_CANCEL);
    EXPECT_EQ(view_->PickTarget(), nullptr);
    closed->Destroy();

    // "Add Clearance" cancelled, and one whose OK finds no joint stays open
    // and picks again.
    CClearanceTool* tool = ShowConductorClearance(*frame_);
    ASSERT_NE(tool, nullptr);
    CAddClearance add(tool, &frame_->Document().Model(), view_);
    Inside([&] {
        Press(add.FindWindow(wxID_OK));
        EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Please enter a valid joint"});
        EXPECT_TRUE(add.IsShown());
        EXPECT_EQ(view_->PickTarget(), &add);
        Press(add.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(RunJointPickDialog(add, view_), wxID_CANCEL);
    EXPECT_EQ(view_->PickTarget(), nullptr);
    EXPECT_EQ(tool->List()->GetCount(), 0u);
}
