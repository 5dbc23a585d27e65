// The bulk modify window on a small model, with the edit pane's requests
// answered by a fake: three joints show their groups expanded and "varies" where
// they differ; Z set to 12 and OK give three lines with Z = 12 as one undo step;
// a refused cell keeps the dialog open with its message; a code choice refills
// "Section" and changes no section; a picture of the dialog.
#include "FrameTests.h"
#include "WindowTests.h"
#include "app/Application.h"
#include "app/LimitCurveEdits.h"
#include "edit/EditPanePresenter.h"
#include "edit/ui/BulkModifyDlg.h"
#include "edit/ui/EditPaneWnd.h"
#include "model/Body.h"
#include "model/Joint.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "modelfile/JointRecords.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/propgrid/propgrid.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

const char* const kModel = "QUARB Input File - Version 9\r\n"
                           "General Info = Bulk; SType = Standard; Stress = ASCE10; Restraints = Auto;\r\n"
                           "Analysis = Frame;\r\n"
                           "Load Case = LC1; Angle = 0; Vel = 90;\r\n"
                           "Body = Top;\r\n"
                           "Joint = 1; X = 10; Y = 2; Z = 20;\r\n"
                           "Joint = 2; X = 10.0; Y = 2; Z = 10;\r\n"
                           "Joint = 3; X = 10; Y = 2; Z = 0;\r\n"
                           "Member = M1; JtA = 1; JtB = 2;\r\n"
                           "Member = M2; JtA = 2; JtB = 3;\r\n"
                           "Member Group = M1; Section = L3x3x1/4; Mat = 1;\r\n"
                           "Member Group = M2; Section = L4x4x1/4; Mat = 1;\r\n"
                           "Support = 3; Type = Pin;\r\n";

// Answers the dialog's requests for the pane: the Section and lines it was
// given; the new lines go on to the real pane, which applies them.
class FakePane : public IEditPaneSelection {
public:
    FakePane(CEditPanePresenter& pane, int section) : pane_(pane), section_(section) {}
    int GetCurrentConfig() override { return 0; }
    StringList GetSelectedMemberGroups() override { return {}; }
    StringList GetSelectedJoints() override { return {}; }
    void SetLimitList(LimitListRequest, int) override {}
    int GetSection() override { return section_; }
    StringList GetSelectedLines() override { return pane_.SelectedLines(); }
    void SetProperties(const StringList& lines) override
    {
        received.push_back(lines);
        pane_.SetProperties(lines);
    }
    std::vector<StringList> received;

private:
    CEditPanePresenter& pane_;
    int section_;
};

// Message boxes are answered with OK and recorded; the dialog runs the test's action.
class ModifyHook : public wxModalDialogHook {
public:
    ModifyHook() { Register(); }
    ~ModifyHook() override { Unregister(); }
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
            texts.push_back(box->GetMessage());
            return wxID_OK;
        }
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
    std::vector<wxString> texts;
};

void SavePicture(wxWindow* window, const std::string& name)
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
    const fs::path png = fs::path(QUARB_TEST_OUTPUT_DIR) / (name + ".png");
    EXPECT_TRUE(picture.ConvertToImage().SaveFile(png.string(), wxBITMAP_TYPE_PNG));
}

class BulkModifyDialogTest : public FrameTest {
protected:
    void OpenModel()
    {
        const fs::path path = TempPath("bulk.quarb");
        std::ofstream(path, std::ios::binary) << kModel;
        ModelFileCheckResult check;
        ASSERT_TRUE(frame_->App().Open(path.string(), check));
        fs::remove(path);
        Settle();
    }
    // Selects rows of a list of body 1 in the frame's edit pane.
    void Select(const std::string& list, std::vector<int> rows)
    {
        CEditPanePresenter& pane = frame_->EditPane()->Pane();
        const int body = pane.FindNode("Body 1 - Top");
        const int node = pane.FindNode(list, body);
        ASSERT_NE(node, 0) << list;
        pane.TreeSelected(node);
        pane.GridSelected(std::move(rows));
        Settle();
    }
    // The value row of a presenter row, found by its label.
    static wxPGProperty* RowNamed(CBulkModifyDlg* dialog, const std::string& label)
    {
        const int row = dialog->Presenter().FindRow(label);
        EXPECT_GE(row, 0) << label;
        return row >= 0 ? dialog->Row(row) : nullptr;
    }
    // What the user does: a new text, or the list option with that text.
    static void SetRow(CBulkModifyDlg* dialog, const std::string& label, const wxString& text)
    {
        wxPGProperty* property = RowNamed(dialog, label);
        ASSERT_NE(property, nullptr);
        if (property->GetChoices().IsOk() && property->GetChoices().GetCount() > 0)
            dialog->Grid()->ChangePropertyValue(property, wxVariant(static_cast<long>(property->GetChoices().Index(text))));
        else
            dialog->Grid()->ChangePropertyValue(property, wxVariant(text));
    }
};

} // namespace

TEST_F(BulkModifyDialogTest, ThreeJointsZSetOneUndoStep)
{
    OpenModel();
    ModifyHook hook;
    CApplication& app = frame_->App();
    Select("Joints", {0, 1, 2});
    FakePane fake(frame_->EditPane()->Pane(), 11);
    const std::size_t undo = app.Document().UndoCount();

    bool ran = false;
    wxTheApp->CallAfter([&] {
        CBulkModifyDlg* dialog = CBulkModifyDlg::Active();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetTitle(), "Modify");
        wxPropertyGrid* grid = dialog->Grid();
        // Groups expanded; "varies" where the joints differ.
        for (wxPropertyGridIterator it = grid->GetIterator(wxPG_ITERATE_CATEGORIES); !it.AtEnd(); ++it)
            EXPECT_TRUE((*it)->IsExpanded()) << (*it)->GetLabel();
        EXPECT_EQ(RowNamed(dialog, "X Coordinate")->GetValueAsString(), "varies");
        EXPECT_EQ(RowNamed(dialog, "Y Coordinate")->GetValueAsString(), "2");
        EXPECT_EQ(RowNamed(dialog, "Z Coordinate")->GetValueAsString(), "varies");

        // A refused cell: the message names the row; the dialog stays open.
        SetRow(dialog, "Z Coordinate", "12ft");
        EXPECT_FALSE(dialog->Accept());
        ASSERT_EQ(hook.texts.size(), 1u);
        EXPECT_EQ(hook.texts[0], "Z Coordinate: \"12ft\" is not a number.");
        EXPECT_TRUE(dialog->IsModal());

        SetRow(dialog, "Z Coordinate", "12");
        EXPECT_TRUE(RowNamed(dialog, "Z Coordinate")->HasFlag(wxPG_PROP_MODIFIED));
        EXPECT_FALSE(RowNamed(dialog, "Y Coordinate")->HasFlag(wxPG_PROP_MODIFIED));
        SavePicture(dialog, "bulk-modify-joints");
        ran = true;
        EXPECT_TRUE(dialog->Accept());
    });
    EXPECT_TRUE(RunBulkModify(fake, BulkModifyModelOf(app.Document()), [this](CBulkModifyPresenter& p, StringList& lines) {
        return ShowBulkModifyDialog(frame_, p, lines);
    }));
    EXPECT_TRUE(ran);
    ASSERT_EQ(fake.received.size(), 1u);
    ASSERT_EQ(fake.received[0].size(), 3u);
    for (const std::string& line : fake.received[0]) EXPECT_DOUBLE_EQ(ParseJointLine(line, 1)->Z, 12.0) << line;
    EXPECT_EQ(app.Document().UndoCount(), undo + 1);
    for (std::uint16_t n = 1; n <= 3; ++n) EXPECT_DOUBLE_EQ(app.Document().Model().GetBody(1)->GetJoint(n)->Z, 12.0);
}

TEST_F(BulkModifyDialogTest, CodeChoiceRefillsSectionAndChangesNothing)
{
    OpenModel();
    ModifyHook hook;
    CApplication& app = frame_->App();
    Select("Member Groups", {0, 1});
    FakePane fake(frame_->EditPane()->Pane(), 15);
    const std::size_t undo = app.Document().UndoCount();
    // The pane's own Modify command is there and enabled with rows selected.
    EXPECT_TRUE(frame_->EditPane()->Pane().CommandEnabled(ID_EDIT_MODIFY));

    bool ran = false;
    wxTheApp->CallAfter([&] {
        CBulkModifyDlg* dialog = CBulkModifyDlg::Active();
        ASSERT_NE(dialog, nullptr);
        wxPGProperty* section = RowNamed(dialog, "Section");
        EXPECT_EQ(section->GetValueAsString(), "varies");
        SetRow(dialog, "Code", "ESE - Single Angle Equal Legs");
        section = RowNamed(dialog, "Section");
        Settle();
        // The section row became a list in its place: still one row of that name.
        int sections = 0;
        for (wxPropertyGridIterator it = dialog->Grid()->GetIterator(); !it.AtEnd(); ++it)
            sections += (*it)->GetLabel() == "Section";
        EXPECT_EQ(sections, 1);
        EXPECT_GT(section->GetChoices().GetCount(), 1u);
        EXPECT_NE(section->GetValueAsString(), "varies");
        EXPECT_FALSE(section->HasFlag(wxPG_PROP_MODIFIED));
        SavePicture(dialog, "bulk-modify-member-groups");
        ran = true;
        // Only the code changed: OK closes without an edit.
        EXPECT_TRUE(dialog->Accept());
    });
    EXPECT_FALSE(RunBulkModify(fake, BulkModifyModelOf(app.Document()), [this](CBulkModifyPresenter& p, StringList& lines) {
        return ShowBulkModifyDialog(frame_, p, lines);
    }));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(fake.received.empty());
    EXPECT_TRUE(hook.texts.empty());
    EXPECT_EQ(app.Document().UndoCount(), undo);
}
