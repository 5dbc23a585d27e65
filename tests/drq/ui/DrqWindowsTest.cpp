// DRQ's windows under Xvfb: the frame over a copy of the sample, editing,
// saving, row commands, column widths, cell help, the calculation run with its
// progress, Cancel and failures, printing and a picture of every tab. The
// dialogs are answered through wxModalDialogHook, the file dialogs and the
// shell through fakes; the profile is the windows' own, in a folder of this run.
#include "ui/WxServices.h"
#include "ui/CoreText.h"
#include "ui/SavePrompt.h"
#include "support/FakeServices.h"
#include "support/TestFiles.h"
#include "ui/LayoutCheck.h"
#include "ui/WindowTests.h"
#include "wireload/DrqTestSupport.h"
#include "model/NumberText.h"
#include "wireload/CellHelp.h"
#include "wireload/DRQConfiguration.h"
#include "wireload/DrqSettings.h"
#include "model/Services.h"
#include "wireload/ui/DrqCalculateDlgs.h"
#include "wireload/ui/DrqCellHelpDlgs.h"
#include "wireload/ui/DrqFrame.h"
#include "wireload/ui/DrqPrintout.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcps.h>
#include <wx/filehistory.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/notebook.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <clocale>
#include <condition_variable>
#include <filesystem>
#include <mutex>

// Drives a real CDrqFrame through opening, editing, calculating and printing, and checks both the
// widgets and the bytes on disk. The DrqWindowTest fixture owns the fakes, puts the message and
// shell fakes into the service set, opens the frame and undoes this afterwards. A modal dialog
// blocks its caller, so a test sets the hook's handler before the command that opens one; the
// handler queues the user's actions, which run once the dialog's own loop is going. main starts
// the toolkit by hand after moving the profile to a temporary folder.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// The tests read these files as the reference and do their writing on copies.
std::string Example(const std::string& name) { return std::string(QUARB_EXAMPLES_DIR) + "/drq/" + name; }

// The file dialogs, answered from queues.
class FakeFiles : public IDrqFileChooser {
public:
    std::string ChooseDocumentToOpen(wxWindow*) override { return Next(opens); }
    std::string ChooseDocumentToSave(wxWindow*, const std::string&) override { return Next(saves); }
    std::string ChooseListing(wxWindow*, const std::string& defaultPath) override
    {
        // Keeps the proposed path, so a test can check what the user would have been offered.
        listingDefaults.push_back(defaultPath);
        return Next(listings);
    }
    std::string ChooseModelFile(wxWindow*) override { return Next(models); }
    // One queue for each kind of question, filled by the test before the command that asks.
    std::deque<std::string> opens, saves, listings, models;
    StringList listingDefaults;

private:
    // Takes answers in the order they were queued. An empty queue gives an empty string, since
    // front and pop_front on an empty deque are undefined.
    static std::string Next(std::deque<std::string>& queue)
    {
        if (queue.empty()) return {};
        std::string next = queue.front();
        queue.pop_front();
        return next;
    }
};

// Each modal dialog goes to `onEnter`, which answers it (or wxID_NONE to show it).
class DialogHook : public wxModalDialogHook {
public:
    // Registered for as long as the object lives, so as a fixture member it sees the modal dialogs
    // of the whole test.
    DialogHook() { Register(); }
    ~DialogHook() override { Unregister(); }
    // A result other than wxID_NONE becomes the result of ShowModal and the dialog is not shown.
    // Without a handler the answer is Cancel, so an unexpected dialog cannot leave the test
    // waiting for a user.
    int Enter(wxDialog* dialog) override
    {
        entered.push_back(dialog->GetTitle());
        return onEnter ? onEnter(dialog) : wxID_CANCEL;
    }
    // The toolkit calls this only for dialogs that were really shown, that is after Enter returned
    // wxID_NONE.
    void Exit(wxDialog* dialog) override
    {
        if (onExit) onExit(dialog);
    }
    std::function<int(wxDialog*)> onEnter;
    std::function<void(wxDialog*)> onExit;
    std::vector<wxString> entered;
};

// Runs `step` on the dialog's modal loop until it returns true.
void Repeat(wxDialog* dialog, std::function<bool()> step)
{
    // Each try is an event queued on the dialog. When the step returns false, a 5 ms pause and a
    // new event follow, so the dialog handles its other events between tries. The step is captured
    // by value because the caller has returned by the time it runs. There is no limit on the
    // tries: a step has to become true or end the dialog.
    dialog->CallAfter([dialog, step] {
        if (step()) return;
        wxMilliSleep(5);
        Repeat(dialog, step);
    });
}

// The windows' services with fake messages and shell.
class DrqWindowTest : public ::testing::Test {
protected:
    // The window services come first and are then the current set. Copying that set and replacing
    // two entries leaves the others, such as the profile, real. InstallServices returns the set it
    // replaced, which TearDown needs. The frame is opened last, so it starts with the fakes in
    // place.
    void SetUp() override
    {
        services_ = std::make_unique<CWxServices>("drq", "Tarnvale");
        ServiceSet set = CurrentServices();
        set.messages = &messages_;
        set.shell = &shell_;
        previous_ = InstallServices(set);
        OpenFrame();
    }
    // Undoes SetUp in reverse: the frame closes while the fakes are still installed, and the
    // earlier set is put back before the services it points into are destroyed. The worker hook is
    // static and may hold references to a finished test's locals, so it is cleared for the next
    // test.
    void TearDown() override
    {
        CloseFrame();
        InstallServices(previous_);
        services_.reset();
        CCalculationProgressDlg::WorkerLineHook() = nullptr;
    }
    void OpenFrame()
    {
        // Not held by a smart pointer, because the toolkit deletes a top-level window itself after
        // it is closed.
        frame_ = new CDrqFrame(files_);
        frame_->Show();
        Settle();
    }
    // Does nothing without a frame, so a test may close it early. Closing only schedules the
    // deletion of a top-level window; the pending and idle events are run by hand so that the
    // frame is gone before another one opens or the services go away.
    void CloseFrame()
    {
        if (!frame_) return;
        frame_->Close(true);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        frame_ = nullptr;
    }
    // The sample and its model, copied into a folder of the test.
    std::string CopySample()
    {
        // Both files go into one folder under their own names. Calculation runs then write to this
        // tower.quarb, and the example stays unchanged for comparison.
        WriteBytes(folder_.File("sample.drq"), ReadBytes(Example("sample.drq")));
        WriteBytes(folder_.File("tower.quarb"), ReadBytes(Example("tower.quarb")));
        return folder_.File("sample.drq");
    }
    wxGrid* Grid(DrqGrid grid) { return frame_->Grid(grid); }
    // Chooses the first tower type and every structure, and shows the run until it ends.
    void AnswerCalculateLoads(std::function<void(CCalculationProgressDlg*)> whileShown = {})
    {
        // Stored now and called later, once for each modal dialog of the run: first the choice of
        // structures, then the progress, and on failure the error list.
        hook_.onEnter = [this, whileShown](wxDialog* dialog) {
            if (auto* choose = dynamic_cast<CCalculateLoadsDlg*>(dialog)) {
                // The hook is entered before the dialog runs its loop, so the choices are queued
                // and take effect after wxID_NONE lets the dialog open.
                choose->CallAfter([choose] {
                    choose->ChooseTowerType(0);
                    choose->TowerGrid()->SelectAll();
                    choose->Accept();
                });
                return static_cast<int>(wxID_NONE);
            }
            if (auto* progress = dynamic_cast<CCalculationProgressDlg*>(dialog)) {
                // A callback given by the test replaces the default closing, so it has to see to
                // it that the progress dialog ends.
                if (whileShown) {
                    whileShown(progress);
                } else {
                    Repeat(progress, [progress] {
                        // A run that has not begun is also not running. Waiting until there are
                        // lines as well tells "finished" from "not started yet".
                        if (progress->State().IsRunning() || progress->State().GetLines().empty()) return false;
                        progress->RequestClose();
                        return true;
                    });
                }
                return static_cast<int>(wxID_NONE);
            }
            if (auto* errors = dynamic_cast<CCalculationErrorDlg*>(dialog)) {
                // The error list is read and answered with OK without being shown.
                for (unsigned k = 0; k < errors->List()->GetCount(); ++k)
                    errorLines_.push_back(ToCoreText(errors->List()->GetString(k)));
                return static_cast<int>(wxID_OK);
            }
            return static_cast<int>(wxID_CANCEL);
        };
    }

    ScopedTempFolder folder_;
    FakeMessages messages_;
    FakeShell shell_;
    FakeFiles files_;
    DialogHook hook_;
    StringList errorLines_;
    std::unique_ptr<CWxServices> services_;
    // The set that the fakes replaced. Its shell is the window services' own, which one test below
    // installs again.
    ServiceSet previous_;
    // Null between CloseFrame and the next frame; a derived fixture may put a frame of its own
    // here.
    CDrqFrame* frame_ = nullptr;
};

// Runs the drq program with an argument vector, its output thrown away; its exit code.
int RunDrq(std::vector<std::string> args)
{
    // By convention the first argument is the program's own path. It goes in before the pointers
    // are taken, because inserting into the vector later would leave them dangling.
    args.insert(args.begin(), QUARB_DRQ_PROGRAM);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    // The argument array must end with a null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors 1 and 2 are opened on /dev/null in the child, which leaves the test's own output
    // alone.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // Stays -1 if the program cannot be started or is ended by a signal, so a comparison with 0
    // fails in both cases.
    int code = -1;
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFEXITED(status)) code = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    return code;
}

} // namespace

TEST_F(DrqWindowTest, TheSampleOpensWithItsRowsAndNoErrors)
{
    ASSERT_TRUE(frame_->OpenDocument(CopySample()));
    EXPECT_EQ(frame_->GetTitle(), "sample.drq - Tarnvale");
    // The window's rows start at 0 below the heading, while the document's grid counts the heading
    // as row 0. Window cell (0, 1) is therefore document cell (1, 1).
    EXPECT_EQ(Grid(DrqGrid::StructureList)->GetCellValue(0, 1), "S101");
    EXPECT_EQ(Grid(DrqGrid::StructureList)->GetCellValue(2, 1), "S102");
    EXPECT_EQ(Grid(DrqGrid::StructureList)->GetColLabelValue(3), "Crossing\n(Y/N)");
    EXPECT_EQ(Grid(DrqGrid::StructureDefinition)->GetCellValue(0, 0), "DC-S1");
    frame_->SelectTab(kDataCheckerTab);
    ASSERT_EQ(frame_->CheckerList()->GetCount(), 1u);
    EXPECT_EQ(frame_->CheckerList()->GetString(0), "No errors detected");
    EXPECT_FALSE(frame_->Document().IsModified());

    // The enabled rules and the pane follow the grid's selection.
    frame_->SelectTab(0);
    wxGrid* grid = Grid(DrqGrid::StructureList);
    grid->SetGridCursor(4, 2);
    // Enabled states are normally refreshed when the program is idle; here they are refreshed at
    // once so they can be checked.
    frame_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(frame_->GetToolBar()->GetToolEnabled(kIdDeleteRow));
    // The pane counts rows from 1 and takes the column as it is, so the cursor at (4, 2) reads
    // (5,2).
    EXPECT_EQ(frame_->GetStatusBar()->GetStatusText(kStatusRowColumn), "(5,2)");
    // The lock-key indicators sit between the message and the cell, each
    // showing its name while its key is on.
    ASSERT_EQ(frame_->GetStatusBar()->GetFieldsCount(), 5);
    // The expected text follows the real key state, so the test passes on a display where Num Lock
    // is on.
    EXPECT_EQ(frame_->GetStatusBar()->GetStatusText(kStatusCaps), wxGetKeyState(WXK_CAPITAL) ? "CAPS" : "");
    EXPECT_EQ(frame_->GetStatusBar()->GetStatusText(kStatusNum), wxGetKeyState(WXK_NUMLOCK) ? "NUM" : "");
    EXPECT_EQ(frame_->GetStatusBar()->GetStatusText(kStatusScroll), wxGetKeyState(WXK_SCROLL) ? "SCRL" : "");
    // With two rows selected there is no single cell to name, so the pane is empty and deleting a
    // row is disabled, while cell help still applies to the block.
    grid->SelectBlock(4, 2, 5, 2);
    frame_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(frame_->GetToolBar()->GetToolEnabled(kIdDeleteRow));
    EXPECT_TRUE(frame_->GetToolBar()->GetToolEnabled(kIdCellHelp));
    EXPECT_EQ(frame_->GetStatusBar()->GetStatusText(kStatusRowColumn), "");
}

TEST_F(DrqWindowTest, AnEditSetsModifiedAndSaveWritesTheCoresBytes)
{
    const std::string path = CopySample();
    ASSERT_TRUE(frame_->OpenDocument(path));
    // The bytes C3 A9 are the UTF-8 form of the letter that the document stores as the single byte
    // E9, so the edit also exercises the conversion between window and document.
    Grid(DrqGrid::StructureList)->SetCellValue(0, 12, wxString::FromUTF8("edited \xC3\xA9"));
    EXPECT_TRUE(frame_->Document().IsModified());
    ASSERT_TRUE(frame_->Save());
    EXPECT_FALSE(frame_->Document().IsModified());

    // The same edit made on the document class without a window gives the expected bytes. Window
    // row 0 is row 1 here.
    CDRQDoc expected;
    ASSERT_TRUE(expected.OnOpenDocument(Example("sample.drq")));
    expected.StructureListGrid.SetCellText(1, 12, "edited \xE9"); // Windows-1252
    EXPECT_EQ(ReadBytes(path), expected.StoreText());
}

TEST_F(DrqWindowTest, InsertedRowsAreSavedAndReadBack)
{
    const std::string path = CopySample();
    ASSERT_TRUE(frame_->OpenDocument(path));
    wxGrid* grid = Grid(DrqGrid::StructureList);
    grid->SetGridCursor(0, 0);
    frame_->InsertRow();
    EXPECT_EQ(grid->GetNumberRows(), 2500); // 2,501 rows with the heading
    // The new row takes the cursor's place at row 0 and moves S101 down to row 1, which is row 2
    // in the document read back below.
    EXPECT_EQ(grid->GetCellValue(1, 1), "S101");
    EXPECT_TRUE(frame_->Document().IsModified());
    // Window row 2499 is the last one, found again as document row 2500.
    grid->SetCellValue(2499, 12, "last row");
    ASSERT_TRUE(frame_->Save());

    CDRQDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(path));
    EXPECT_EQ(reread.StructureListGrid.GetRowCount(), 2501);
    EXPECT_EQ(reread.StructureListGrid.GetCellText(2500, 12), "last row");
    EXPECT_EQ(reread.StructureListGrid.GetCellText(2, 1), "S101");
}

TEST_F(DrqWindowTest, AnOversizedFileLeavesTheWindowAsItWas)
{
    ASSERT_TRUE(frame_->OpenDocument(CopySample()));
    // An unsaved edit made first shows whether the failed open replaced the document or cleared
    // its modified flag.
    Grid(DrqGrid::StructureList)->SetCellValue(0, 12, "kept");
    const std::string big = folder_.File("big.drq");
    // The first line is 14 bytes, so the file has 10,240,014 bytes. It starts with a heading line,
    // and the message shows that the size is what gets it refused.
    WriteBytes(big, "Tarnvale File\n" + std::string(10240000, 'x'));
    EXPECT_FALSE(frame_->OpenDocument(big));
    EXPECT_EQ(messages_.Texts().back(), "Error loading file - unexpected file size.");
    EXPECT_EQ(frame_->GetTitle(), "sample.drq - Tarnvale");
    EXPECT_EQ(Grid(DrqGrid::StructureList)->GetCellValue(0, 12), "kept");
    EXPECT_EQ(Grid(DrqGrid::StructureList)->GetCellValue(0, 1), "S101");
    EXPECT_TRUE(frame_->Document().IsModified());
    frame_->Document().SetModifiedFlag(false); // no save question at the end
}

TEST_F(DrqWindowTest, DraggedColumnWidthsSurviveARestart)
{
    Grid(DrqGrid::WireDefinition)->SetColSize(3, 177);
    Grid(DrqGrid::StructureDefinition)->SetColSize(21, 311);
    // The services stay alive while the frame is closed and opened again, so the new frame reads
    // the profile that the old one wrote.
    CloseFrame();
    OpenFrame();
    EXPECT_EQ(Grid(DrqGrid::WireDefinition)->GetColSize(3), 177);
    EXPECT_EQ(Grid(DrqGrid::StructureDefinition)->GetColSize(21), 311);
}

TEST_F(DrqWindowTest, CellHelpWritesTheChosenValueIntoEverySelectedCell)
{
    wxGrid* grid = Grid(DrqGrid::StructureList);
    // The arguments are top row, left column, bottom row and right column: rows 1 to 3 of column
    // 3.
    grid->SelectBlock(1, 3, 3, 3);
    hook_.onEnter = [](wxDialog* dialog) {
        auto* list = dynamic_cast<CCellHelpListDlg*>(dialog);
        if (!list) return static_cast<int>(wxID_CANCEL);
        list->CallAfter([list] {
            list->List()->SetSelection(list->List()->FindString("Y"));
            list->Accept();
        });
        return static_cast<int>(wxID_NONE);
    };
    frame_->CellHelp();
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(grid->GetCellValue(r, 3), "Y") << r;
    // The row just above the block must stay empty, which shows that only the selection was
    // written.
    EXPECT_EQ(grid->GetCellValue(0, 3), "");
    EXPECT_TRUE(frame_->Document().IsModified());

    // Cancel writes nothing.
    frame_->Document().SetModifiedFlag(false);
    grid->SelectBlock(5, 3, 6, 3);
    hook_.onEnter = [](wxDialog*) { return static_cast<int>(wxID_CANCEL); };
    frame_->CellHelp();
    EXPECT_EQ(grid->GetCellValue(5, 3), "");
    EXPECT_FALSE(frame_->Document().IsModified());

    // The wire picker fills Diameter and Unit Weight of the selected rows.
    frame_->SelectTab(1);
    wxGrid* wires = Grid(DrqGrid::WireDefinition);
    wires->SelectBlock(1, 1, 3, 1);
    // Written by the handler through a reference. CellHelp returns only after the dialog has
    // closed, so the variable outlives each use.
    std::string picked;
    hook_.onEnter = [&picked](wxDialog* dialog) {
        auto* picker = dynamic_cast<CWirePickerDlg*>(dialog);
        if (!picker) return static_cast<int>(wxID_CANCEL);
        picker->CallAfter([picker, &picked] {
            picker->List()->SetSelection(0);
            // Taken before Accept, while the list still exists. The label then looks up the
            // expected wire data in the same configuration the picker was filled from.
            picked = ToCoreText(picker->List()->GetString(0));
            picker->Accept();
        });
        return static_cast<int>(wxID_NONE);
    };
    frame_->CellHelp();
    const WireDataStruct* data = FindWireData(GetDRQConfiguration(), picked);
    ASSERT_NE(data, nullptr);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(wires->GetCellValue(r, 1), FromCoreText(Trim(data->Diameter))) << r;
        EXPECT_EQ(wires->GetCellValue(r, 2), FromCoreText(Trim(data->UnitWeight))) << r;
    }
    // Row 4 lies just below the selected block.
    EXPECT_EQ(wires->GetCellValue(4, 1), "");
    frame_->Document().SetModifiedFlag(false);
}

// The list arrives without a selection, whatever the toolkit does with the
// focus as it opens: OK before a pick asks for one and writes nothing.
TEST_F(DrqWindowTest, CellHelpListStartsWithNothingSelected)
{
    wxGrid* grid = Grid(DrqGrid::StructureList);
    const wxString before = grid->GetCellValue(1, 3);
    grid->SelectBlock(1, 3, 2, 3);
    // Neither a list position nor wxNOT_FOUND, which is -1, so the test also fails if the step
    // never gets to read the selection.
    int selectionSeen = -2;
    hook_.onEnter = [&selectionSeen](wxDialog* dialog) {
        auto* list = dynamic_cast<CCellHelpListDlg*>(dialog);
        if (!list) return static_cast<int>(wxID_CANCEL);
        // Shared because each repeat copies the step; a plain counter captured by value would
        // start over in the copies.
        auto waited = std::make_shared<int>(0);
        // Past the opening's focus and show events, as a user would be.
        Repeat(list, [list, waited, &selectionSeen] {
            // Tries before the dialog is shown do not count, because the test stops at the first
            // condition. The step goes on at the 40th counted try, after 39 pauses of 5 ms or
            // about 0.2 seconds.
            if (!list->IsShown() || ++*waited < 40) return false;
            selectionSeen = list->List()->GetSelection();
            list->Accept();
            // Accept without a selection shows the message and leaves the dialog open, so it has
            // to be ended here or CellHelp would not return. The check keeps EndModal from being
            // called on a dialog that has already closed.
            if (list->IsModal()) list->EndModal(wxID_CANCEL);
            return true;
        });
        return static_cast<int>(wxID_NONE);
    };
    frame_->CellHelp();
    EXPECT_EQ(selectionSeen, wxNOT_FOUND);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, "Please select a value.");
    EXPECT_EQ(grid->GetCellValue(1, 3), before);
    EXPECT_FALSE(frame_->Document().IsModified());
}

// A tower type typed into the Structure List, its edit still open, is in the
// Structure Definition list as soon as that tab is chosen.
TEST_F(DrqWindowTest, ChoosingStructureDefinitionCommitsTheOpenEditFirst)
{
    ASSERT_TRUE(frame_->OpenDocument(CopySample()));
    frame_->SelectTab(static_cast<int>(DrqGrid::StructureList));
    wxGrid* list = Grid(DrqGrid::StructureList);
    list->SetGridCursor(0, 2);
    // From here the typed text lives only in the edit control; the grid's cell gets it when the
    // edit is committed.
    list->EnableCellEditControl();
    ASSERT_TRUE(list->IsCellEditControlEnabled());
    // GetCellEditor adds a reference that the caller has to give back. The grid keeps its own, so
    // the control stays valid after DecRef.
    wxGridCellEditor* editor = list->GetCellEditor(0, 2);
    auto* text = dynamic_cast<wxTextCtrl*>(editor->GetControl());
    editor->DecRef();
    ASSERT_NE(text, nullptr);
    text->SetValue("NEWTYPE");
    frame_->SelectTab(static_cast<int>(DrqGrid::StructureDefinition));
    EXPECT_EQ(list->GetCellValue(0, 2), "NEWTYPE");
    wxGrid* definitions = Grid(DrqGrid::StructureDefinition);
    // Looks through all rows, because what matters is that the type is listed and not where.
    bool listed = false;
    for (int r = 0; r < definitions->GetNumberRows(); ++r) listed = listed || definitions->GetCellValue(r, 0) == "NEWTYPE";
    EXPECT_TRUE(listed);
    frame_->Document().SetModifiedFlag(false);
}

// A file named relative to the current folder goes into the recent list with
// its absolute path.
TEST_F(DrqWindowTest, ARelativePathIsRememberedAbsolute)
{
    const std::string path = CopySample();
    const fs::path before = fs::current_path();
    // The current folder belongs to the whole process. It is restored before the assertion, since
    // a failing ASSERT_TRUE returns at once and would leave later tests in a folder that is
    // deleted.
    fs::current_path(folder_.Path);
    const bool opened = frame_->OpenDocument("./sample.drq");
    fs::current_path(before);
    ASSERT_TRUE(opened);
    EXPECT_EQ(ToCoreText(frame_->History().GetHistoryFile(0)), path);
    EXPECT_EQ(frame_->Document().GetPathName(), path);
}

TEST_F(DrqWindowTest, CalculateOnACopyWritesWhatTheCommandLineWrites)
{
    const std::string path = CopySample();
    ASSERT_TRUE(frame_->OpenDocument(path));
    AnswerCalculateLoads();
    frame_->CalculateLoads();
    const std::string model = folder_.File("tower.quarb");
    // The window lists the tower's own load cases and loads that went.
    EXPECT_EQ(frame_->LastRunLines(),
              (StringList{"Calculating", "1 of 2", "2 of 2", "Calculations complete",
                          "Condensing loads and creating model", "Model file updated: " + model,
                          "Load cases removed that this run did not write (7): NESC B Heavy, NESC C Ext, ASCE74 45 "
                          "Deg, ASCE74 Long, Broken Wire, Seismic Trans, Construction",
                          "Earlier loads removed from the model: 54 wire loads, 4 joint loads, 2 V-string loads",
                          "Running model"}));
    // The fake shell records the model being opened, and exactly once.
    EXPECT_EQ(shell_.opened, StringList{model});

    // The command line starts from its own untouched copies, because the window's run has already
    // rewritten the model in the first folder.
    ScopedTempFolder other;
    WriteBytes(other.File("sample.drq"), ReadBytes(Example("sample.drq")));
    WriteBytes(other.File("tower.quarb"), ReadBytes(Example("tower.quarb")));
    // DC-S1 is the first tower type, the same one that the window run picks by its position 0.
    ASSERT_EQ(RunDrq({"--calculate", other.File("sample.drq"), "--type", "DC-S1"}), 0);
    EXPECT_EQ(ReadBytes(model), ReadBytes(other.File("tower.quarb")));
    // Shows that the run changed the model; two runs that did nothing would also give equal files.
    EXPECT_NE(ReadBytes(model), ReadBytes(Example("tower.quarb")));
}

// The real open path, no fake shell: when the run hands its result over, the
// window thread starts the model program (here a script that writes down its
// argument). Started from the worker, the toolkit's process start would assert.
TEST_F(DrqWindowTest, TheWrittenModelStartsARealProgramFromTheWindowThread)
{
    ASSERT_TRUE(frame_->OpenDocument(CopySample()));
    const std::string marker = folder_.File("opened.txt");
    const std::string program = folder_.File("harmless-quarb9");
    // The script writes its argument to a temporary name and then renames it. The marker therefore
    // appears complete, and the wait below cannot read a half-written file.
    WriteBytes(program, "#!/bin/sh\nprintf '%s' \"$1\" > \"$1.opened\"\nmv \"$1.opened\" \"" + marker + "\"\n");
    ASSERT_EQ(::chmod(program.c_str(), 0755), 0);
    // Makes the choices on the state class directly, so that the request can be given the script
    // as its model program.
    CCalculateLoadsState choose(frame_->View());
    choose.ChooseTowerType(0);
    std::vector<int> all;
    for (int k = 0; k < static_cast<int>(choose.Rows().size()); ++k) all.push_back(k);
    ASSERT_EQ(choose.Accept(all), "");
    CalculationRunRequest request = choose.Request();
    request.OpenResult = true;
    request.ModelProgram = program;

    // Only the shell becomes real again. The messages stay fake, which lets the test check
    // afterwards that none was shown.
    ServiceSet real = CurrentServices();
    real.shell = previous_.shell; // the window services' own shell
    const ServiceSet faked = InstallServices(real);
    hook_.onEnter = [](wxDialog* dialog) {
        if (auto* progress = dynamic_cast<CCalculationProgressDlg*>(dialog)) {
            Repeat(progress, [progress] {
                if (progress->State().IsRunning() || progress->State().GetLines().empty()) return false;
                progress->RequestClose();
                return true;
            });
            return static_cast<int>(wxID_NONE);
        }
        return static_cast<int>(wxID_CANCEL);
    };
    bool opened = false;
    {
        // The dialog lives in its own block, so it is destroyed while the real shell is still
        // installed; its result is read before that.
        CCalculationProgressDlg progress(frame_, frame_->View(), request);
        progress.ShowModal();
        opened = progress.ResultOpened();
    }
    InstallServices(faked);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(messages_.shown.empty());
    const std::string model = folder_.File("tower.quarb");
    // The program runs apart from the test, so its file may come later. The wait ends as soon as
    // the file exists and gives up after 1000 turns of 10 ms, about ten seconds.
    for (int waited = 0; waited < 1000 && !fs::exists(marker); ++waited) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    EXPECT_EQ(ReadBytes(marker), model);
    EXPECT_TRUE(shell_.opened.empty());
    EXPECT_TRUE(shell_.started.empty());
}

// "Display Load Calculations": the listing goes into the program's temporary
// folder; one that no viewer shows is removed at once, the others at exit.
TEST_F(DrqWindowTest, CalculationListingsLeaveNoFolderBehind)
{
    ASSERT_TRUE(frame_->OpenDocument(CopySample()));
    // Used twice: the same run with the listing box ticked, once with a viewer that fails to start
    // and once with one that starts.
    const auto runWithListing = [this] {
        hook_.onEnter = [](wxDialog* dialog) {
            if (auto* choose = dynamic_cast<CCalculateLoadsDlg*>(dialog)) {
                choose->CallAfter([choose] {
                    choose->ChooseTowerType(0);
                    choose->TowerGrid()->SelectAll();
                    choose->DisplayCalculations()->SetValue(true);
                    choose->Accept();
                });
                return static_cast<int>(wxID_NONE);
            }
            if (auto* progress = dynamic_cast<CCalculationProgressDlg*>(dialog)) {
                Repeat(progress, [progress] {
                    if (progress->State().IsRunning() || progress->State().GetLines().empty()) return false;
                    progress->RequestClose();
                    return true;
                });
                return static_cast<int>(wxID_NONE);
            }
            return static_cast<int>(wxID_CANCEL);
        };
        frame_->CalculateLoads();
    };
    // The viewer does not start: nothing needs the listing.
    shell_.openResult = false;
    runWithListing();
    ASSERT_EQ(shell_.opened.size(), 1u);
    const fs::path failed = shell_.opened[0];
    // Each listing sits in a folder of its own below the common listing folder, hence two steps
    // up. After the failure the listing's own folder must be gone.
    EXPECT_EQ(failed.parent_path().parent_path(), fs::path(CalculationListingFolder()));
    EXPECT_FALSE(fs::exists(failed.parent_path()));
    // Drops the messages of the failed run before the second one.
    messages_.shown.clear();
    // Shown: it stays while the program runs, and goes with the program's folder.
    shell_.openResult = true;
    runWithListing();
    ASSERT_EQ(shell_.opened.size(), 2u);
    const fs::path shown = shell_.opened[1];
    EXPECT_FALSE(ReadBytes(shown.string()).empty());
    // Called by hand here; it removes the common folder with the listings that were kept for a
    // viewer.
    RemoveCalculationListings();
    EXPECT_FALSE(fs::exists(shown.parent_path().parent_path()));
}

TEST_F(DrqWindowTest, CancelStopsTheRunAfterTheStructureInProgress)
{
    ASSERT_TRUE(frame_->OpenDocument(CopySample()));
    std::mutex mutex;
    std::condition_variable changed;
    bool reached = false, released = false;
    // Holds the worker inside the line "2 of 2" until the test releases it, so Cancel is sure to
    // arrive while the second structure is in progress, however fast the machine is.
    CCalculationProgressDlg::WorkerLineHook() = [&](const std::string& line) {
        if (line != "2 of 2") return;
        std::unique_lock lock(mutex);
        reached = true;
        // The condition is checked under the lock, so neither an early release nor a spurious
        // wake-up can go wrong.
        changed.wait(lock, [&] { return released; });
    };
    bool cancelled = false;
    AnswerCalculateLoads([&](CCalculationProgressDlg* progress) {
        // The dialog pointer is captured by value because this callback returns before the step
        // runs; the other names refer to the test's locals, which last until the run is over.
        Repeat(progress, [&, progress] {
            {
                // The lock is given up at the end of this block. The mutex is not recursive, so
                // locking it again below while still holding it would hang.
                std::lock_guard lock(mutex);
                if (!reached) return false;
            }
            if (!cancelled) {
                progress->RequestClose(); // Cancel: asks, never waits
                cancelled = true;
                // The worker is still held at this point, so the dialog must still be open: the
                // request returned without waiting for the run.
                EXPECT_TRUE(progress->IsModal());
                std::lock_guard lock(mutex);
                // Set only after the request to stop, so the worker finds that request when it
                // goes on.
                released = true;
                changed.notify_all();
            }
            return true; // the dialog now closes by itself when the run ends
        });
    });
    frame_->CalculateLoads();
    EXPECT_TRUE(cancelled);
    ASSERT_FALSE(frame_->LastRunLines().empty());
    EXPECT_EQ(frame_->LastRunLines().back(), "Calculations stopped");
    // A stopped run leaves the model byte for byte as it was.
    EXPECT_EQ(ReadBytes(folder_.File("tower.quarb")), ReadBytes(Example("tower.quarb")));
    EXPECT_TRUE(shell_.opened.empty());
}

TEST_F(DrqWindowTest, AReadOnlyModelAnsweredNoIsNotWritten)
{
    ASSERT_TRUE(frame_->OpenDocument(CopySample()));
    const std::string model = folder_.File("tower.quarb");
    ASSERT_EQ(::chmod(model.c_str(), 0444), 0);
    // Queued before the run, as the answer to the question about the read-only file.
    messages_.answers.push_back(MessageResult::No);
    AnswerCalculateLoads();
    frame_->CalculateLoads();
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].buttons, MessageButtons::YesNo);
    // The run ends at this step: no "Model file updated" line follows, and the shell is not asked
    // to open anything.
    EXPECT_EQ(frame_->LastRunLines().back(), "Condensing loads and creating model");
    EXPECT_EQ(ReadBytes(model), ReadBytes(Example("tower.quarb")));
    EXPECT_TRUE(shell_.opened.empty());
}

TEST_F(DrqWindowTest, AnErrorInTheSecondOfThreeStructuresWritesNothing)
{
    ASSERT_TRUE(frame_->OpenDocument(CopySample()));
    // A third structure after the two of the sample, and the second one's wire unknown.
    wxGrid* grid = Grid(DrqGrid::StructureList);
    // Finds the last row with an entry in column 6, the wire column, so the new structure goes
    // directly below the existing ones.
    int last = 0;
    for (int r = 0; r < grid->GetNumberRows(); ++r)
        if (!grid->GetCellValue(r, 6).empty()) last = r;
    // Copies the 13 columns of the first row; the next line gives the copy a label of its own.
    for (int c = 0; c < 13; ++c) grid->SetCellValue(last + 1, c, grid->GetCellValue(0, c));
    grid->SetCellValue(last + 1, 1, "S103");
    // Window row 2 is S102, the second structure. The wire name matches no definition, so the
    // error comes after the first structure has been calculated.
    grid->SetCellValue(2, 6, "Nowhere");
    AnswerCalculateLoads();
    frame_->CalculateLoads();
    const StringList lines = frame_->LastRunLines();
    // Guards the access to lines[2]: the list begins with "Calculating", "1 of 3", "2 of 3".
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[2], "2 of 3");
    EXPECT_EQ(lines.back(), "Calculations failed - error detected.");
    // The results of the first structure must not reach the file either.
    EXPECT_EQ(ReadBytes(folder_.File("tower.quarb")), ReadBytes(Example("tower.quarb")));
    EXPECT_TRUE(shell_.opened.empty());
    frame_->Document().SetModifiedFlag(false);
}

TEST_F(DrqWindowTest, ALoadListingGoesWhereTheUserChose)
{
    ASSERT_TRUE(frame_->OpenDocument(CopySample()));
    // With this cell empty the run asks for a listing file instead of updating the model.
    Grid(DrqGrid::StructureDefinition)->SetCellValue(0, 21, "");
    const std::string listing = folder_.File("chosen.LoadData");
    files_.listings.push_back(listing);
    AnswerCalculateLoads();
    frame_->CalculateLoads();
    // The proposed path lies in the document's own folder.
    EXPECT_EQ(files_.listingDefaults, StringList{folder_.File("DRQ.LoadData")});
    EXPECT_NE(ReadBytes(listing).find("Load Case = S101_"), std::string::npos);
    EXPECT_EQ(shell_.opened, StringList{listing});
    frame_->Document().SetModifiedFlag(false);
}

TEST_F(DrqWindowTest, TheRecentFileListKeepsNineFilesAcrossARestart)
{
    const std::string bytes = ReadBytes(Example("sample.drq"));
    // Ten files for nine places: the oldest, f1, drops out. The newest comes first, so position 0
    // is f10 and position 8 is f2.
    for (int k = 1; k <= 10; ++k) {
        const std::string path = folder_.File("f" + std::to_string(k) + ".drq");
        WriteBytes(path, bytes);
        ASSERT_TRUE(frame_->OpenDocument(path));
    }
    EXPECT_EQ(frame_->History().GetCount(), 9u);
    EXPECT_EQ(ToCoreText(frame_->History().GetHistoryFile(0)), folder_.File("f10.drq"));
    // The new frame has to restore both the files and their order from the profile.
    CloseFrame();
    OpenFrame();
    ASSERT_EQ(frame_->History().GetCount(), 9u);
    EXPECT_EQ(ToCoreText(frame_->History().GetHistoryFile(0)), folder_.File("f10.drq"));
    EXPECT_EQ(ToCoreText(frame_->History().GetHistoryFile(8)), folder_.File("f2.drq"));
}

// The system's file choices (the save prompt answered through its test hook)
// over a folder named outside ASCII.
class DrqUserFilesTest : public DrqWindowTest {
protected:
    // The base fixture opens a frame on the fake file chooser, so that frame is closed and
    // replaced by one on the real chooser. The hook notes what the prompt proposes and answers
    // from the queue.
    void SetUp() override
    {
        DrqWindowTest::SetUp();
        CloseFrame();
        frame_ = new CDrqFrame(systemFiles_);
        frame_->Show();
        Settle();
        dir_ = fs::path(folder_.Path) / "Türme 塔";
        fs::create_directories(dir_);
        SetSaveDialogHook([this](const wxString& folder, const wxString& name) {
            offered.push_back({folder, name});
            if (typed.empty()) return wxString();
            const wxString answer = typed.front();
            typed.pop_front();
            return answer;
        });
    }
    // The hook refers to this object, so it is taken out before the base class closes the frame
    // and the object goes away.
    void TearDown() override
    {
        SetSaveDialogHook({});
        DrqWindowTest::TearDown();
    }
    // The path as a user would type it at the prompt, converted from the file system's bytes to
    // window text.
    wxString InFolder(const std::string& name) const { return FromCorePath((dir_ / name).string()); }

    CWxDrqFileChooser systemFiles_;
    fs::path dir_;
    // The folder and the name proposed at each prompt, in order.
    std::vector<std::pair<wxString, wxString>> offered;
    std::deque<wxString> typed; // what the user types at each prompt (empty: cancel)
};

TEST_F(DrqUserFilesTest, AFolderOutsideAsciiOpensSavesAndAsksBeforeReplacing)
{
    const std::string original = (dir_ / "塔 sample.drq").string();
    WriteBytes(original, ReadBytes(Example("sample.drq")));
    ASSERT_TRUE(frame_->OpenDocument(original));
    EXPECT_EQ(frame_->GetTitle(), FromCorePath("塔 sample.drq") + " - " + kDrqTitle);
    EXPECT_EQ(frame_->History().GetHistoryFile(0), FromCorePath(original));

    // Save As proposes the document's own folder and name; "copy" becomes "copy.drq".
    typed = {InFolder("copy")};
    ASSERT_TRUE(frame_->SaveAs());
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].first, FromCorePath(dir_.string()));
    EXPECT_EQ(offered[0].second, FromCorePath("塔 sample.drq"));
    const std::string copy = (dir_ / "copy.drq").string();
    EXPECT_EQ(ReadBytes(copy), frame_->Document().StoreText());
    // The extension is added before the file is written, so no file without it may appear.
    EXPECT_FALSE(fs::exists(dir_ / "copy"));
    EXPECT_EQ(frame_->Document().GetPathName(), copy);
    EXPECT_EQ(frame_->GetTitle(), wxString("copy.drq - ") + kDrqTitle);
    EXPECT_TRUE(messages_.shown.empty());

    // The extension typed in capitals is kept as typed.
    typed = {InFolder("UPPER.DRQ")};
    ASSERT_TRUE(frame_->SaveAs());
    EXPECT_TRUE(fs::exists(dir_ / "UPPER.DRQ"));
    EXPECT_FALSE(fs::exists(dir_ / "UPPER.DRQ.drq"));

    // "copy" again names an existing file: the user is asked. No shows the
    // prompt again, and cancelling it writes nothing.
    const std::string replaceQuestion = "The file " + copy + " already exists. Do you want to replace it?";
    const std::string readOnlyQuestion = "The file " + copy + " is read-only. Do you want to replace it?";
    WriteBytes(copy, "the user's own file");
    struct Case {
        const char* what;
        bool readOnly;
        // One answer for each question. A read-only file gets two questions, so replacing it takes
        // Yes twice.
        std::deque<MessageResult> answers;
        std::vector<std::string> questions;
        bool replaced;
    };
    const Case cases[] = {
        {"No, then cancel", false, {MessageResult::No}, {replaceQuestion}, false},
        {"Yes", false, {MessageResult::Yes}, {replaceQuestion}, true},
        {"read-only, No", true, {MessageResult::Yes, MessageResult::No}, {replaceQuestion, readOnlyQuestion}, false},
        {"read-only, Yes", true, {MessageResult::Yes, MessageResult::Yes}, {replaceQuestion, readOnlyQuestion}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(copy, "the user's own file");
        ::chmod(copy.c_str(), c.readOnly ? 0444 : 0644);
        // Starts each case from the original document. After a successful replacement the window
        // would otherwise already be on the copy.
        ASSERT_TRUE(frame_->OpenDocument(original));
        messages_.shown.clear();
        messages_.answers = c.answers;
        offered.clear();
        // The empty second entry cancels the prompt if it comes back.
        typed = {InFolder("copy"), wxString()};
        EXPECT_EQ(frame_->SaveAs(), c.replaced);
        EXPECT_EQ(messages_.Texts(), c.questions);
        // No to the first question brings the prompt back, which is then cancelled.
        EXPECT_EQ(offered.size(), c.answers.front() == MessageResult::No ? 2u : 1u);
        if (c.replaced) {
            EXPECT_EQ(ReadBytes(copy), frame_->Document().StoreText());
            EXPECT_EQ(frame_->Document().GetPathName(), copy);
        } else {
            EXPECT_EQ(ReadBytes(copy), "the user's own file");
            // A refused save leaves the document under its old path as well.
            EXPECT_EQ(frame_->Document().GetPathName(), original);
        }
    }

    // The model file's column holds the path's bytes, so the data checker finds the model.
    ASSERT_TRUE(frame_->OpenDocument(original));
    WriteBytes((dir_ / "塔 tower.quarb").string(), ReadBytes(Example("tower.quarb")));
    const std::string model = (dir_ / "塔 tower.quarb").string();
    Grid(DrqGrid::StructureDefinition)->SetCellValue(0, kModelFileColumn, FromCorePath(model));
    // Window row 0 is document row 1. The document holds the path's own bytes, and reading the
    // cell back has to give the same text as was entered.
    EXPECT_EQ(frame_->Document().StructureDefinitionGrid.GetCellText(1, kModelFileColumn), model);
    EXPECT_EQ(Grid(DrqGrid::StructureDefinition)->GetCellValue(0, kModelFileColumn), FromCorePath(model));
    frame_->SelectTab(kDataCheckerTab);
    ASSERT_GT(frame_->CheckerList()->GetCount(), 0u);
    EXPECT_EQ(frame_->CheckerList()->GetString(0), "No errors detected");
    frame_->Document().SetModifiedFlag(false);

    // After a restart the recent list opens the file again.
    CloseFrame();
    // Made here and not through OpenFrame, which would use the fake file chooser.
    frame_ = new CDrqFrame(systemFiles_);
    frame_->Show();
    Settle();
    ASSERT_GT(frame_->History().GetCount(), 0u);
    EXPECT_EQ(frame_->History().GetHistoryFile(0), FromCorePath(original));
    // Sends the command of the first recent-file entry straight to the frame, as choosing it from
    // the menu would.
    wxCommandEvent recent(wxEVT_MENU, wxID_FILE1);
    frame_->ProcessWindowEvent(recent);
    EXPECT_EQ(frame_->Document().GetPathName(), original);
    EXPECT_EQ(frame_->GetTitle(), FromCorePath("塔 sample.drq") + " - " + kDrqTitle);
}

TEST_F(DrqWindowTest, TheNetworkNoticeNamesAnUnreachableFolderOnly)
{
    Profile().WriteString(kDrqSettingsSection, kNetworkFolderEntry, folder_.Path);
    EXPECT_EQ(NetworkFolderNotice(), "");
    // Only the path is formed; the folder is never created, so it cannot be reached.
    const std::string gone = folder_.File("gone");
    Profile().WriteString(kDrqSettingsSection, kNetworkFolderEntry, gone);
    EXPECT_NE(NetworkFolderNotice().find("The network folder " + gone + " cannot be reached."), std::string::npos);
    Profile().WriteString(kDrqSettingsSection, kNetworkFolderEntry, "");
    EXPECT_EQ(NetworkFolderNotice(), "");
}

namespace {

// The report printed into a PostScript file, at a fixed time; its bytes
// without the creation date line, and the page count.
std::string PrintToPostScript(const StringList& lines, const std::string& path, int& pages)
{
    wxPrintData data;
    data.SetPrintMode(wxPRINT_MODE_FILE);
    data.SetFilename(path);
    // A fixed paper size keeps the page breaks independent of the machine's default.
    data.SetPaperId(wxPAPER_LETTER);
    wxPostScriptDC dc(data);
    // The clock is passed in, so the printed time is fixed. Years count from 1900 and months from
    // 0: 126, 11 and 14 give 12/14/2026, and hour 13 with minute 5 prints as 1:05 PM.
    CDrqPrintout printout(lines, [] {
        std::tm t{};
        t.tm_year = 126;
        t.tm_mon = 11;
        t.tm_mday = 14;
        t.tm_hour = 13;
        t.tm_min = 5;
        return std::optional<std::tm>(t);
    });
    const wxSize ppi = dc.GetPPI();
    printout.SetPPIPrinter(ppi.x, ppi.y);
    printout.SetPPIScreen(96, 96);
    const wxSize size = dc.GetSize();
    printout.SetPageSizePixels(size.x, size.y);
    printout.SetPaperRectPixels(wxRect(0, 0, size.x, size.y));
    printout.SetDC(&dc);
    dc.StartDoc("Tarnvale");
    printout.OnPreparePrinting();
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    printout.OnBeginPrinting();
    // The page numbers include both ends of the range.
    for (int page = from; page <= to; ++page) {
        dc.StartPage();
        printout.OnPrintPage(page);
        dc.EndPage();
    }
    printout.OnEndPrinting();
    dc.EndDoc();
    pages = maxPage;
    std::string text = ReadBytes(path);
    const std::size_t date = text.find("%%CreationDate");
    // Removes the text up to the end of its line but keeps the line break. The date changes from
    // run to run, and two outputs could not be compared with it in place.
    if (date != std::string::npos) text.erase(date, text.find('\n', date) - date);
    return text;
}

} // namespace

TEST_F(DrqWindowTest, EmptyGridsPrintOnePageTheSameInAGermanLocale)
{
    // Built once and printed twice, so a difference can come only from the printing.
    const StringList lines = frame_->View().BuildPrintLines();
    int pages = 0;
    const std::string english = PrintToPostScript(lines, folder_.File("c.ps"), pages);
    EXPECT_EQ(pages, 1);
    EXPECT_NE(english.find("Page 1 of 1"), std::string::npos);
    EXPECT_NE(english.find("12/14/2026 1:05 PM"), std::string::npos);
    EXPECT_NE(english.find("Tower type"), std::string::npos);

    // Copied into a string, because a later setlocale call may overwrite the text that the pointer
    // refers to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // On failure setlocale returns null and changes nothing, so the test can be skipped without
    // restoring the locale.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale";
    int germanPages = 0;
    const std::string german = PrintToPostScript(lines, folder_.File("d.ps"), germanPages);
    // Restored before the comparisons. German numbers use a decimal comma, which PostScript does
    // not read as a number; equal bytes show that the locale did not get into the output.
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(germanPages, 1);
    EXPECT_EQ(german, english);
}

TEST_F(DrqWindowTest, APictureOfEveryTab)
{
    ASSERT_TRUE(frame_->OpenDocument(CopySample()));
    for (int tab = 0; tab < kDrqTabCount; ++tab) {
        frame_->SelectTab(tab);
        frame_->Raise();
        frame_->Refresh();
        // Refresh only marks the window for painting; Update paints it now, so that the picture
        // does not show the previous tab.
        frame_->Update();
        Settle();
        const wxSize size = frame_->GetClientSize();
        wxBitmap picture(size.x, size.y, 24);
        {
            // The block ends the memory DC's hold on the bitmap before it is converted to an
            // image.
            wxMemoryDC memory(picture);
            wxClientDC source(frame_);
            memory.Blit(0, 0, size.x, size.y, &source, 0, 0);
        }
        const fs::path png = fs::path(QUARB_TEST_OUTPUT_DIR) / ("drq_tab" + std::to_string(tab) + ".png");
        EXPECT_TRUE(picture.ConvertToImage().SaveFile(png.string(), wxBITMAP_TYPE_PNG));
    }
}

// Every window of DRQ looked at (ui/LayoutCheck.h) on the sample: the frame's
// tabs, the dialogs of the cell help, Calculate Loads with its error list, and
// About. Pictures go to tests/windows/ of the build. The Type column shows its
// longest value whole.
TEST_F(DrqWindowTest, EveryWindowIsLaidOut)
{
    ASSERT_TRUE(frame_->OpenDocument(CopySample()));
    Settle();
    ExpectLaidOut(frame_, "drq_main");
    wxGrid* structures = Grid(DrqGrid::StructureDefinition);
    // The column must be at least 8 pixels wider than its longest text.
    EXPECT_GE(structures->GetColSize(1), structures->GetTextExtent("Light Suspension").x + 8);

    // Lays the window out without running it modally, then destroys it. Deletion can wait for the
    // event loop, so events are run before the next window is made.
    const auto look = [](wxWindow* window, const std::string& name) {
        ExpectLaidOut(window, name);
        window->Destroy();
        Settle(2);
    };
    look(new CDrqAboutDlg(frame_), "drq_about");
    look(new CCellHelpMessageDlg(frame_, "Enter the unique structure label.", "4D1, 15A"), "drq_cell_help_message");
    const CellHelpEntry types = GetCellHelp(DrqGrid::StructureDefinition, 1);
    look(new CCellHelpListDlg(frame_, types.Text, types.Values), "drq_cell_help_list");
    look(new CWirePickerDlg(frame_, GetDRQConfiguration()), "drq_wire_picker");
    look(new CCalculateLoadsDlg(frame_, frame_->View()), "drq_calculate_loads");
    look(new CCalculationErrorDlg(frame_, {"Structure 4D1: the model file was not found.", "Nothing was written."}),
         "drq_calculation_errors");
}

// Starts the toolkit without its main loop; the tests pump events themselves. The result is kept
// until the toolkit is shut down and the temporary profile is removed.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests ends here, before the toolkit starts, so it needs no display.
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    // The windows' profile goes to a folder of this run, never to the user's.
    const auto config = fs::temp_directory_path() / ("drq_ui_config_" + std::to_string(::getpid()));
    fs::create_directories(config);
    ::setenv("XDG_CONFIG_HOME", (config / "config").c_str(), 1);
    ::setenv("HOME", config.c_str(), 1);
    // The variables above are set before the toolkit starts, so that it finds the temporary folder
    // when it looks for the user's.
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv)) return 1;
    wxTheApp->CallOnInit();
    FailOnWxAssertions();
    // The PNG handler must be there before a test saves a picture.
    wxInitAllImageHandlers();
    const int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    std::error_code ignored;
    // A failed removal is ignored, so it cannot change the result of the tests.
    fs::remove_all(config, ignored);
    return result;
}
