// The model tools in the window layer: edit and wait with a real editor process
// (a script), cancelling the wait, the remap dialog's refusals, and the analysis
// run that returns while events keep being handled.
#include "app/DocumentCommands.h"
#include "app/ui/MainFrame.h"
#include "modeltools/ui/ModelToolCommands.h"
#include "ui/WxServices.h"
#include "model/ModelData.h"
#include "model/TextEditor.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"
#include "support/TestFiles.h"

#include "FrameTests.h"
#include "WindowTests.h"
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/grid.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The windows' own services, with the messages answered by a fake: a real
// message box would wait for a user.
class ScopedFakeMessages {
public:
    ScopedFakeMessages() : previous_(CurrentServices())
    {
        ServiceSet set = previous_;
        set.messages = &fake;
        InstallServices(set);
    }
    ~ScopedFakeMessages() { InstallServices(previous_); }
    FakeMessages fake;

private:
    ServiceSet previous_;
};

class ModelToolCommandsTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // A folder whose name has blanks and quotes: the editor must get the
        // copy's path as one argument all the same.
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder_ = fs::temp_directory_path() / ("quarb tools " + std::to_string(::getpid()) + " it's \"" + test + "\"");
        fs::create_directories(folder_);
        model_ = folder_ / "tower model.quarb";
        fs::copy_file(fs::path(QUARB_EXAMPLES_DIR) / "suspension-tower.quarb", model_,
                      fs::copy_options::overwrite_existing);
    }
    void TearDown() override
    {
        Profile().WriteString(kTextEditorSection, kTextEditorName, "");
        FrameTest::TearDown();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    // An editor script; body runs with the copy's path in "$1".
    std::string WriteEditor(const std::string& body)
    {
        const fs::path script = folder_ / "editor.sh";
        std::ofstream(script, std::ios::binary) << "#!/bin/sh\n" << body;
        ::chmod(script.c_str(), 0755);
        Profile().WriteString(kTextEditorSection, kTextEditorName, script.string());
        return script.string();
    }
    // Ends a dialog that waits too long, so a broken wait fails instead of hanging.
    void Watchdog()
    {
        watchdog_.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* dialog = dynamic_cast<CEditAndWaitDlg*>(window); dialog && dialog->IsModal())
                    dialog->EndModal(wxID_CANCEL);
        });
        watchdog_.StartOnce(30000);
    }

    fs::path folder_;
    fs::path model_;
    wxTimer watchdog_;
};

} // namespace

TEST_F(ModelToolCommandsTest, EditAndWaitReloadsWhatTheEditorWroteAndUndoRestoresIt)
{
    ASSERT_TRUE(frame_->OpenModel(model_.string()));
    // The script writes how many arguments it got and the first one beside the copy.
    WriteEditor("printf '%s\\n' \"$#\" > \"$1.log\"\nprintf '%s' \"$1\" >> \"$1.log\"\n"
                "printf '\\r\\n/ edited by the script' >> \"$1\"\n");
    ScopedFakeMessages messages;
    messages.fake.answers = {MessageResult::Yes};
    const std::string original = frame_->Document().File().GetFileText();
    const std::string copy = frame_->Document().EditCopyPath();
    const fs::path log = copy + ".log";

    Watchdog();
    RunEditAndWait(frame_, frame_->Document());
    watchdog_.Stop();

    EXPECT_EQ(ReadBytes(log), "1\n" + copy) << "the path reached the editor as one argument";
    ASSERT_EQ(messages.fake.Texts(), std::vector<std::string>{"Reload file?"});
    const std::string edited = frame_->Document().File().GetFileText();
    EXPECT_NE(edited.find("/ edited by the script"), std::string::npos);
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_EQ(frame_->Document().GetPathName(), model_.string());
    EXPECT_TRUE(frame_->Document().IsModified());
    ASSERT_TRUE(frame_->Document().Undo());
    EXPECT_EQ(frame_->Document().File().GetFileText(), original);
}

TEST_F(ModelToolCommandsTest, CancellingTheWaitLeavesTheCopyAndTheModel)
{
    ASSERT_TRUE(frame_->OpenModel(model_.string()));
    // An editor that stays open until the test lets it go.
    WriteEditor("i=0\nwhile [ ! -e \"$1.go\" ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done\n: > \"$1.gone\"\n");
    ScopedFakeMessages messages;
    const std::string original = frame_->Document().File().GetFileText();
    const std::string copy = frame_->Document().EditCopyPath();
    bool cancelled = false;
    wxTimer cancel;
    // Looks for the waiting dialog until it is there, however long it takes to come.
    cancel.Bind(wxEVT_TIMER, [&cancelled](wxTimerEvent&) {
        if (cancelled) return;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<CEditAndWaitDlg*>(window); dialog && dialog->IsModal()) {
                EXPECT_EQ(dialog->Wait(), EditWait::Process);
                cancelled = true;
                dialog->EndModal(wxID_CANCEL);
            }
    });
    cancel.Start(100);
    Watchdog();
    RunEditAndWait(frame_, frame_->Document());
    watchdog_.Stop();
    cancel.Stop();

    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(fs::exists(copy));
    EXPECT_TRUE(messages.fake.Texts().empty()) << "no reload question after Cancel";
    EXPECT_EQ(frame_->Document().File().GetFileText(), original);
    EXPECT_EQ(frame_->Document().UndoCount(), 0u);
    // Lets the editor go (it looks for the file every 50 ms) and waits until it
    // has gone, before the test's folder is removed.
    std::ofstream(copy + ".go") << "";
    EXPECT_TRUE(WaitUntil([&] { return fs::exists(copy + ".gone"); }));
}

TEST_F(ModelToolCommandsTest, TheRemapDialogKeepsARefusedLabelOpenAndRemembersItsColumns)
{
    ASSERT_TRUE(frame_->OpenModel(model_.string()));
    ScopedFakeMessages messages;
    Profile().WriteInt("Grid_Width", "0", 123);
    auto* dialog = new CRemapMemberLabelsDlg(frame_, {"LEG1", "LEG1B", "BR1"});
    wxGrid* grid = dialog->Grid();
    ASSERT_EQ(grid->GetNumberRows(), 3);
    EXPECT_EQ(grid->GetColLabelValue(0), "Old Label");
    EXPECT_EQ(grid->GetColLabelValue(1), "New Label");
    EXPECT_EQ(grid->GetCellValue(1, 0), "LEG1B");
    EXPECT_TRUE(grid->IsReadOnly(1, 0));
    EXPECT_FALSE(grid->IsReadOnly(1, 1));
    EXPECT_EQ(grid->GetColSize(0), 123);

    grid->SetCellValue(0, 1, "LEG1B");
    EXPECT_FALSE(dialog->Remap());
    EXPECT_EQ(messages.fake.Texts().back(),
              "The label LEG1B would be given to two member groups, LEG1 and LEG1B. Please enter a label that no "
              "other member group has.");
    grid->SetCellValue(0, 1, "A/B");
    EXPECT_FALSE(dialog->Remap());
    grid->SetCellValue(0, 1, "MAIN1");
    EXPECT_TRUE(dialog->Remap());
    EXPECT_EQ(dialog->Map(), (LabelMap{{"LEG1", "MAIN1"}}));
    grid->SetColSize(1, 211);
    delete dialog;
    EXPECT_EQ(Profile().GetInt("Grid_Width", "1", 0), 211);
}

TEST_F(ModelToolCommandsTest, TheToolsAreEnabledOnlyForAModelWithAPath)
{
    // The buttons ask their bar, as the ribbon does when it updates them.
    wxWindow* bar = wxWindow::FindWindowByName(kModelToolsBarName, frame_);
    ASSERT_NE(bar, nullptr);
    const auto enabled = [bar](int id) {
        wxUpdateUIEvent event(id);
        event.SetEventObject(bar);
        bar->ProcessWindowEvent(event);
        return event.GetEnabled();
    };
    frame_->NewModel();
    EXPECT_FALSE(enabled(ID_EDIT_EDITANDWAIT));
    EXPECT_FALSE(enabled(ID_REMAP_MEMBER_LABELS));
    ASSERT_TRUE(frame_->OpenModel(model_.string()));
    EXPECT_TRUE(enabled(ID_EDIT_EDITANDWAIT));
    EXPECT_TRUE(enabled(ID_REMAP_MEMBER_LABELS));
}

TEST_F(ModelToolCommandsTest, RunAnalysisAndWaitReturnsWithResultsWhileEventsAreHandled)
{
    ASSERT_TRUE(frame_->OpenModel(model_.string()));
    bool handled = false;
    wxTheApp->CallAfter([&handled] { handled = true; });
    ASSERT_TRUE(RunAnalysisAndWait(*frame_));
    EXPECT_TRUE(handled) << "an event queued before the wait was handled during it";
    EXPECT_FALSE(frame_->AnalysisRunning());
    EXPECT_TRUE(frame_->App().HasAnalysisResults());
    EXPECT_GT(frame_->AnalysisOutput()->GetItemCount(), 0) << "the pane's lines arrived during the wait";
}
