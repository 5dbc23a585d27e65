// The edit pane's record commands in the main frame: the keys of the pane (Delete
// cuts through the system clipboard, Ctrl+Z takes it back, Ctrl+A adds), Ctrl+Z
// from the plot after a whole-file edit, and a picture of the pane.
#include "FrameTests.h"
#include "WindowTests.h"

#include "app/Application.h"
#include "app/ModelDocument.h"
#include "edit/EditCommands.h"
#include "edit/EditPanePresenter.h"
#include "modeltools/ReorderModelCommand.h"
#include "edit/ui/EditGridList.h"
#include "edit/ui/EditPaneWnd.h"
#include "options/ui/ModelOptionsSheet.h"
#include "records/ui/RecordFormDlg.h"
#include "model/NumberText.h"
#include "model/ReferenceData.h"
#include "modelfile/LineKinds.h"
#include "modelfile/ModelFile.h"
#include "ui/CommandTable.h"
#include "ui/CoreText.h"
#include "view/ui/MainView.h"
#include "ui/OpenWindows.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/modalhook.h>
#include <wx/ribbon/bar.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <functional>

namespace {

// Fixture for tests that type into the main frame. Each test calls Open with its own model, since
// they use different files, and pane_ is null until then. Keys go to the focused window, so a test
// sets the focus and lets events settle before it calls Type.
class EditCommandsWindowTest : public FrameTest {
protected:
    void Open(const std::string& path)
    {
        ASSERT_TRUE(LoadReferenceData());
        Settle();
        ASSERT_TRUE(frame_->OpenModel(path));
        Settle();
        pane_ = frame_->EditPane();
        ASSERT_NE(pane_, nullptr);
        // Simulated keys go to the active window, so the frame has to be in front before anything
        // is typed.
        frame_->Raise();
        Settle();
    }
    void SelectNode(int node)
    {
        // 0 means that a node was not found, as BodyNode returns it, and there is no tree item to
        // select for it.
        ASSERT_NE(node, 0);
        pane_->Tree()->SelectItem(pane_->ItemOf(node));
        Settle();
    }
    // Finds a list under one body, for example "Joints" under "Body 1 - ...". The same list name
    // can occur under several bodies, so the search is limited to the children of the matching
    // node. Returns 0 when the body does not exist.
    int BodyNode(int body, const char* list)
    {
        CEditPanePresenter& p = pane_->Pane();
        const int bodies = p.FindNode("Bodies");
        // rfind with position 0 tests for a prefix. The " - " is part of it, so that body 1 does
        // not match "Body 10 - ".
        for (const EditTreeNode& node : p.Nodes())
            if (node.Parent == bodies && node.Text.rfind(Format("Body %d - ", body), 0) == 0) return p.FindNode(list, node.Id);
        return 0;
    }
    // A key as the user types it, to the window with the focus.
    void Type(int key, int modifiers = wxMOD_NONE)
    {
        wxUIActionSimulator sim;
        sim.Char(key, modifiers);
        Settle();
    }
    // Reads body 1's joint lines from the document and not from the grid, so the tests check the
    // model text itself.
    StringList Joints()
    {
        StringList lines;
        frame_->Document().GetFileStrings(1, kSectionJoint, lines);
        return lines;
    }
    CEditPaneWnd* pane_ = nullptr;
};

// Records the title of each record form that opens and cancels it. It registers itself for its own
// lifetime, so it must be declared before the key that opens the dialog is typed.
class AddDialogHook : public wxModalDialogHook {
public:
    AddDialogHook() { Register(); }
    ~AddDialogHook() override { Unregister(); }
    int Enter(wxDialog* dialog) override
    {
        auto* record = dynamic_cast<CRecordFormDlg*>(dialog);
        if (!record) return wxID_NONE;
        titles.push_back(ToCoreText(record->GetTitle()));
        // EndModal needs a running modal loop, which does not exist yet while Enter is called.
        // CallAfter queues it, and wxID_NONE lets the dialog open, so the loop starts and then
        // runs the cancel.
        record->CallAfter([record] { record->EndModal(wxID_CANCEL); });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
    std::vector<std::string> titles;
};

// Returns an empty string both when the clipboard can't be opened and when it holds no text.
std::string ClipboardText()
{
    wxClipboardLocker lock;
    if (!lock) return {};
    wxTextDataObject data;
    if (!wxTheClipboard->GetData(data)) return {};
    return ToCoreText(data.GetText());
}

} // namespace

TEST_F(EditCommandsWindowTest, DeleteCutsAJointRowAndCtrlZBringsItBack)
{
    Open(std::string(QUARB_EXAMPLES_DIR) + "/suspension-tower.quarb");
    SelectNode(BodyNode(1, "Joints"));
    const StringList before = Joints();
    ASSERT_GT(before.size(), 4u);
    pane_->Grid()->SelectOnly(2);
    // The rows are a child window of the grid, and the keys must arrive there for the pane to take
    // them as record commands.
    pane_->Grid()->RowsWindow()->SetFocus();
    Settle();
    ASSERT_EQ(pane_->Pane().SelectedRows(), (std::vector<int>{2}));

    Type(WXK_DELETE);
    // Delete is a cut: the line removed from the model must be on the system clipboard, exactly as
    // it stood in the file.
    EXPECT_EQ(ClipboardText(), before[2]);
    StringList cut = before;
    cut.erase(cut.begin() + 2);
    EXPECT_EQ(Joints(), cut);
    EXPECT_EQ(pane_->Grid()->GetItemCount(), static_cast<long>(cut.size()));
    // The toolbar follows: Undo is on, and Paste reads the joint just cut.
    pane_->RecordTools()->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
    // These states are fresh because the update handlers were run just above; otherwise they would
    // change at the next idle time.
    EXPECT_TRUE(pane_->RecordTools()->GetToolEnabled(ID_EDIT_UNDO));
    EXPECT_TRUE(pane_->RecordTools()->GetToolEnabled(ID_EDIT_PASTE));
    EXPECT_EQ(pane_->Commands().ClipboardLines(), StringList{before[2]});

    Type('Z', wxMOD_CONTROL);
    EXPECT_EQ(Joints(), before);
    EXPECT_EQ(pane_->Pane().SelectedText(), "Joints");
    // Undo brings back the selection as well as the text. The presenter and the grid each hold the
    // selected rows, so both are checked.
    EXPECT_EQ(pane_->Pane().SelectedRows(), (std::vector<int>{2}));
    EXPECT_EQ(pane_->Grid()->GetSelectedItems(), (std::vector<int>{2}));
    EXPECT_EQ(frame_->Document().UndoCount(), 0u);

    // A picture of the pane with its toolbars.
    wxBitmap picture(pane_->GetClientSize());
    {
        wxMemoryDC memory(picture);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        for (wxWindow* child : {static_cast<wxWindow*>(pane_->RecordTools()), static_cast<wxWindow*>(pane_->Tree())}) {
            wxClientDC source(child);
            const wxSize size = child->GetClientSize();
            // Converts the child's corner from screen to pane coordinates, so each part lands in
            // the picture where it stands in the pane.
            const wxPoint at = pane_->ScreenToClient(child->GetScreenPosition());
            memory.Blit(at.x, at.y, size.x, size.y, &source, 0, 0);
        }
        const wxSize rows = pane_->Grid()->RowsWindow()->GetClientSize();
        wxBitmap grid(rows.x, rows.y, 24);
        wxMemoryDC gridDc(grid);
        pane_->Grid()->PaintRows(gridDc);
        // A bitmap can't be drawn while it is still selected into a DC, so it is released before
        // DrawBitmap uses it.
        gridDc.SelectObject(wxNullBitmap);
        memory.DrawBitmap(grid, pane_->ScreenToClient(pane_->Grid()->RowsWindow()->GetScreenPosition()));
    }
    EXPECT_TRUE(picture.ConvertToImage().SaveFile(
        (std::filesystem::path(QUARB_TEST_OUTPUT_DIR) / "edit_pane_commands.png").string(), wxBITMAP_TYPE_PNG));
}

TEST_F(EditCommandsWindowTest, CtrlZInThePlotTakesBackReorderModel)
{
    Open(std::string(QUARB_FIXTURES_DIR) + "/reorder/coded-tower.quarb");
    const std::string original = frame_->Document().File().GetFileText();
    ASSERT_TRUE(frame_->App().RunModelTool([](CModelDocument& document) {
        return ReorderModelCommand(document, [](CReorderModelDialogModel& model) { return model.Reorder(); });
    }));
    Settle();
    // Makes sure the command changed the text; without a change the undo comparison below would
    // succeed without any undo.
    ASSERT_NE(frame_->Document().File().GetFileText(), original);
    frame_->View()->SetFocus();
    Settle();
    // Proves that the key goes to the plot and not to the edit pane, which is the point of this
    // test.
    ASSERT_EQ(wxWindow::FindFocus(), frame_->View());
    Type('Z', wxMOD_CONTROL);
    EXPECT_EQ(frame_->Document().File().GetFileText(), original);
    EXPECT_EQ(frame_->Document().UndoCount(), 0u);
}

TEST_F(EditCommandsWindowTest, CtrlAOpensTheAddDialog)
{
    Open(std::string(QUARB_EXAMPLES_DIR) + "/suspension-tower.quarb");
    SelectNode(pane_->Pane().FindNode("Load Cases"));
    pane_->Tree()->SetFocus();
    Settle();
    const std::string before = frame_->Document().File().GetFileText();
    AddDialogHook hook;
    Type('A', wxMOD_CONTROL);
    EXPECT_EQ(hook.titles, (std::vector<std::string>{"Add Load Case"}));
    // Cancelled: nothing changed, and the tree still shows the load cases.
    EXPECT_EQ(frame_->Document().File().GetFileText(), before);
    EXPECT_EQ(pane_->Pane().SelectedText(), "Load Cases");
    // On "Model Options" Ctrl+A is no command: no dialog opens.
    SelectNode(pane_->Pane().FindNode("Model Options"));
    pane_->Tree()->SetFocus();
    Settle();
    Type('A', wxMOD_CONTROL);
    // The count is still the one from the first Ctrl+A, so the second opened no record form.
    EXPECT_EQ(hook.titles.size(), 1u);
}

TEST_F(EditCommandsWindowTest, TheModelOptionsNodeOpensTheOptionsSheet)
{
    Open(std::string(QUARB_EXAMPLES_DIR) + "/suspension-tower.quarb");
    ASSERT_EQ(pane_->Pane().SelectedText(), "Model Options");
    CModelDocument& document = frame_->Document();
    // The ribbon's own entry is gone: the node is the way in.
    EXPECT_EQ(FindCommandBar(frame_->Ribbon(), 32961), nullptr);
    // The pass without a change comes first, because the undo count is not reset in between:
    // accepting unchanged options must leave it at 0, and the edit must then raise it to 1.
    for (const bool change : {false, true}) {
        // RunCommand blocks while the sheet is open, so the answer is queued beforehand and runs
        // inside the sheet's own event loop.
        wxTheApp->CallAfter([change] {
            CModelOptionsSheet* sheet = NewestTopLevel<CModelOptionsSheet>();
            ASSERT_NE(sheet, nullptr);
            if (change)
                sheet->PageAs<CGeneralPageWnd>(COptionsSheetPresenter::kGeneral)->towerId->ChangeValue("Renamed");
            EXPECT_TRUE(sheet->Accept());
        });
        // Edit on the node, as a double click on the grid runs it.
        EXPECT_EQ(pane_->Pane().RunCommand(ID_EDIT_EDIT), change);
        Settle();
        EXPECT_EQ(document.UndoCount(), change ? 1u : 0u);
    }
    StringList options;
    document.GetFileStrings(0, 1, options);
    bool renamed = false;
    // The new name must be on the General Info line; the same word on another option line does not
    // count.
    for (const std::string& line : options) renamed = renamed || (ClassifyOptionLine(line) == kOptionGeneralInfo && line.find("Renamed") != std::string::npos);
    EXPECT_TRUE(renamed);
}
