// The main window and the user's files: a folder named outside ASCII (Open,
// Save As, the metafile picture, the analysis report and Edit and Wait), Save
// As that adds ".quarb" and proposes the model's own name, the printed title
// block following New and Save As, and a killed program whose unsaved model is
// offered again at the next start.
#include "app/ModelDocument.h"
#include "app/Recovery.h"
#include "app/SendMail.h"
#include "model/NumberText.h"
#include "ui/CommandTable.h"
#include "app/ui/MainFrame.h"
#include "modeltools/ui/ModelToolCommands.h"
#include "model/TextEditor.h"
#include "reports/ui/ReportCommands.h"
#include "reports/ui/ReportWindows.h"
#include "view/ui/ExportCommands.h"
#include "view/ui/PictureExportUi.h"
#include "ui/CoreText.h"
#include "model/ModelData.h"
#include "modelfile/ModelFile.h"
#include "support/TestFiles.h"
#include "view/ui/MainView.h"
#include "view/ui/ModelExportDialogs.h"

#include "FrameTests.h"
#include "WindowTests.h"
#include <gtest/gtest.h>
#include <string_view>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/modalhook.h>
#include <wx/tglbtn.h>
#include <wx/msgdlg.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

const char* const kModel = "QUARB Input File - Version 9\r\n"
                           "General Info = T; SType = Standard; Stress = ASCE10; Restraints = None;\r\n"
                           "Analysis = Truss;\r\n"
                           "Load Case = LC1; Angle = 0; Vel = 0; DLF = 0;\r\n"
                           "Body = B1;\r\n"
                           "Joint = 1; ICD = 4; X = 0; Y = 0; Z = 0;\r\n"
                           "Joint = 2; ICD = 4; X = 0; Y = 0; Z = 10;\r\n"
                           "Member = A; IQ = 15; JtA = 1; JtB = 2;\r\n"
                           "Member Group = A; Section = L4x4x1/4; Mat = 1;\r\n"
                           "Support = 1; Type = Pin;\r\n"
                           "Support = 2; Type = SpecDef; TX = 0; TY = 0;\r\n"
                           "Joint Load = LC1; Joint = 2; FZ = -5;\r\n"
                           "Component Configuration = C1; Body = B1;";

// Answers the message boxes in order (No when none is left) and keeps their texts.
class MessageAnswers : public wxModalDialogHook {
public:
    explicit MessageAnswers(std::vector<int> answers) : answers_(std::move(answers)) { Register(); }
    ~MessageAnswers() override { Unregister(); }
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) texts.push_back(box->GetMessage());
        if (answers_.empty()) return wxID_NO;
        const int answer = answers_.front();
        answers_.erase(answers_.begin());
        return answer;
    }
    void Exit(wxDialog*) override {}
    std::vector<wxString> texts;

private:
    std::vector<int> answers_;
};

// The user's model in a folder whose name is not ASCII, below a test folder of its own.
struct UserFolder {
    void MakeUserFolder(const char* prefix)
    {
        root_ = TestFolder(prefix);
        dir_ = root_ / "Türme 塔";
        fs::create_directories(dir_);
        model_ = dir_ / "tower.quarb";
        std::ofstream(model_, std::ios::binary) << kModel;
    }
    void RemoveUserFolder()
    {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path root_, dir_, model_;
};

class UserFilesWindowTest : public FrameTest, protected UserFolder {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        MakeUserFolder("quarb_user_files_");
    }
    void TearDown() override
    {
        SetSaveDialogHook({});
        FrameTest::TearDown();
        RemoveUserFolder();
    }
};

// Each modal dialog goes to `onEnter`, which answers it (wxID_NONE shows it).
class DialogAnswers : public wxModalDialogHook {
public:
    explicit DialogAnswers(std::function<int(wxDialog*)> onEnter) : onEnter_(std::move(onEnter)) { Register(); }
    ~DialogAnswers() override { Unregister(); }
    int Enter(wxDialog* dialog) override { return onEnter_(dialog); }
    void Exit(wxDialog*) override {}

private:
    std::function<int(wxDialog*)> onEnter_;
};

// Ends a dialog still open once `step` has run on its modal loop, so that a
// step that leaves it open fails instead of hanging.
void RunThenEnd(wxDialog* dialog, std::function<void()> step)
{
    dialog->CallAfter([dialog, step] {
        step();
        if (dialog->IsModal()) {
            ADD_FAILURE() << "the dialog " << dialog->GetTitle() << " stayed open";
            dialog->EndModal(wxID_CANCEL);
        }
    });
}

// The frame over the model in "Türme 塔", with the messages and the desktop's
// programs answered by fakes: no editor, viewer or message box really opens.
class UserFilesCommandsTest : public FakeMessagesFrameTest, protected UserFolder {
protected:
    void InstallFakes(ServiceSet& set) override { set.shell = &shell_; }
    void SetUp() override
    {
        FakeMessagesFrameTest::SetUp();
        MakeUserFolder("quarb_user_commands_");
        ASSERT_TRUE(frame_->OpenModel(FromCorePath(model_.string())));
        ASSERT_EQ(frame_->Document().GetPathName(), model_.string());
    }
    void TearDown() override
    {
        SetSaveDialogHook({});
        Profile().WriteString(kTextEditorSection, kTextEditorName, "");
        FakeMessagesFrameTest::TearDown();
        RemoveUserFolder();
    }
    FakeShell shell_;
};

} // namespace

TEST_F(UserFilesCommandsTest, TheMetafilePictureGoesToTheModelsFolder)
{
    std::vector<std::pair<wxString, wxString>> offered;
    SetSaveDialogHook([&](const wxString& folder, const wxString& name) {
        offered.push_back({folder, name});
        return FromCorePath((dir_ / "塔 picture").string());
    });
    DialogAnswers answers([](wxDialog* dialog) {
        auto* emf = dynamic_cast<CSelectEMF*>(dialog);
        if (!emf) return static_cast<int>(wxID_CANCEL);
        RunThenEnd(emf, [emf] {
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            emf->ProcessWindowEvent(ok);
        });
        return static_cast<int>(wxID_NONE);
    });
    ASSERT_TRUE(WaitUntil([&] { return frame_->View()->State().IsModelLoaded(); }));
    ASSERT_TRUE(RunExportCommand(*frame_->View(), kCmdExportEmf));
    // The prompt proposes the model's folder and name, and ".emf" is added.
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].first, FromCorePath(dir_.string()));
    EXPECT_EQ(offered[0].second, wxString("tower.emf"));
    const std::string picture = ReadBytes(dir_ / "塔 picture.emf");
    ASSERT_GE(picture.size(), 44u);
    EXPECT_EQ(picture.substr(40, 4), " EMF") << "the file is no enhanced metafile";
    EXPECT_TRUE(messages_.Texts().empty()) << messages_.Texts()[0];
}

TEST_F(UserFilesCommandsTest, TheAnalysisReportIsWrittenBesideTheModelAndShown)
{
    DialogAnswers answers([](wxDialog* dialog) {
        if (auto* choice = dynamic_cast<CReportDlg*>(dialog)) {
            RunThenEnd(choice, [choice] {
                choice->SelectAllButton()->SetValue(true);
                choice->OnSelectAll();
                choice->OnCreate();
            });
            return static_cast<int>(wxID_NONE);
        }
        if (auto* progress = dynamic_cast<CReportThreadDlg*>(dialog)) {
            // Closed once the report has ended (the watchdog of WaitUntil keeps it finite).
            progress->CallAfter([progress] {
                EXPECT_TRUE(WaitUntil([progress] { return !progress->Running(); }));
                progress->OnStopClose();
            });
            return static_cast<int>(wxID_NONE);
        }
        return static_cast<int>(wxID_CANCEL);
    });
    ASSERT_TRUE(frame_->Reports().ReportsEnabled());
    frame_->Reports().RunAnalysisReport();
    const fs::path report = dir_ / "tower.rpt";
    EXPECT_EQ(shell_.opened, std::vector<std::string>{report.string()});
    EXPECT_NE(ReadBytes(report).find("Joint"), std::string::npos);
}

TEST_F(UserFilesCommandsTest, EditAndWaitHandsTheCopysPathUnchangedToTheEditorOrTheDesktop)
{
    const std::string copy = (dir_ / "tower.qrw").string();
    struct Case {
        const char* what;
        std::string editor; // the text editor of the settings (empty: none)
    };
    const Case cases[] = {{"the settings' editor", "/opt/editor of the test/edit"}, {"the desktop's program", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Profile().WriteString(kTextEditorSection, kTextEditorName, c.editor);
        shell_.watched.clear();
        shell_.opened.clear();
        messages_.shown.clear();
        messages_.answers = {MessageResult::Yes};
        bool waited = false;
        DialogAnswers answers([&](wxDialog* dialog) {
            auto* wait = dynamic_cast<CEditAndWaitDlg*>(dialog);
            if (!wait) return static_cast<int>(wxID_CANCEL);
            waited = true;
            // The copy the editor was given is there, at that very path.
            EXPECT_EQ(ReadBytes(copy), frame_->Document().File().GetFileText());
            // The watched editor has ended at once; the desktop's program waits for "Done".
            if (wait->Wait() == EditWait::UserDone) return static_cast<int>(wxID_OK);
            return static_cast<int>(wxID_NONE);
        });
        RunEditAndWait(frame_, frame_->Document());
        EXPECT_TRUE(waited);
        if (c.editor.empty()) {
            EXPECT_TRUE(shell_.watched.empty());
            EXPECT_EQ(shell_.opened, std::vector<std::string>{copy});
        } else {
            EXPECT_EQ(shell_.watched, (std::vector<std::vector<std::string>>{{c.editor, copy}}));
            EXPECT_TRUE(shell_.opened.empty());
        }
        EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Reload file?"});
        // The edited copy came back into the model under its own path and is gone.
        EXPECT_FALSE(fs::exists(copy));
        EXPECT_EQ(frame_->Document().GetPathName(), model_.string());
    }
}

TEST_F(UserFilesWindowTest, AFolderOutsideAsciiOpensAndSaveAsAddsTheExtensionAndMovesTheTitleBlock)
{
    MessageAnswers answers({});
    ASSERT_TRUE(frame_->OpenModel(FromCorePath(model_.string())));
    EXPECT_EQ(frame_->Document().GetPathName(), model_.string());
    EXPECT_EQ(frame_->View()->modelPath, model_.string());
    EXPECT_EQ(frame_->GetTitle(), wxString("tower.quarb - QUARB9"));

    // Save As proposes the model's own folder and name; "copy" becomes "copy.quarb".
    std::vector<std::pair<wxString, wxString>> offered;
    SetSaveDialogHook([&](const wxString& folder, const wxString& name) {
        offered.push_back({folder, name});
        return FromCorePath((dir_ / "copy").string());
    });
    ASSERT_TRUE(frame_->SaveAs());
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].first, FromCorePath(dir_.string()));
    EXPECT_EQ(offered[0].second, wxString("tower.quarb"));
    const fs::path copy = dir_ / "copy.quarb";
    ASSERT_TRUE(fs::exists(copy));
    EXPECT_FALSE(fs::exists(dir_ / "copy"));
    EXPECT_EQ(frame_->Document().GetPathName(), copy.string());
    // The printed title block names the file the model now is.
    EXPECT_EQ(frame_->View()->modelPath, copy.string());
    EXPECT_EQ(frame_->GetTitle(), wxString("copy.quarb - QUARB9"));

    // What Save As wrote, Open takes back.
    frame_->NewModel();
    EXPECT_EQ(frame_->View()->modelPath, "");
    EXPECT_EQ(frame_->GetTitle(), wxString("Untitled - QUARB9"));
    ASSERT_TRUE(frame_->OpenModel(FromCorePath(copy.string())));
    EXPECT_EQ(frame_->Document().Model().LoadCaseCount(), 1);
    EXPECT_TRUE(answers.texts.empty()) << answers.texts[0];
}

// Run as a program of its own by the test below: opens the model named in
// QUARB_RECOVERY_CHILD, changes it, lets the recovery timer write its copy
// and then waits to be killed.
TEST_F(UserFilesWindowTest, RecoveryChildProgram)
{
    const char* model = std::getenv("QUARB_RECOVERY_CHILD");
    if (!model) GTEST_SKIP() << "started only by KilledProgramOffersItsUnsavedModelAtTheNextStart";
    ASSERT_TRUE(frame_->OpenModel(FromCorePath(model)));
    StringList lines;
    frame_->Document().File().GetAllLines(lines);
    lines.erase(lines.begin());
    lines.push_back("Load Case = LC2; Angle = 90; Vel = 0; DLF = 0;");
    ASSERT_TRUE(frame_->Document().ReloadFromLines(lines));
    frame_->SetRecoveryInterval(100);
    WaitUntil([&] { return fs::exists(frame_->RecoveryCopy().Path()); }, 60);
    // No more copies: a kill in the middle of one would leave its temporary
    // file in the folder the parent checks.
    frame_->SetRecoveryInterval(60 * 60 * 1000);
    for (;;) {
        Settle(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// A copy left by a program that is gone (its id names no running process):
// Cancel keeps it for the next start, No deletes it, and the question says so.
TEST_F(UserFilesWindowTest, RecoveredCopyStaysUntilTheUserDeletesItKnowingly)
{
    const fs::path state = root_ / "state";
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
    fs::create_directories(state / "quarb9");
    const fs::path copy = state / "quarb9" / "recovery-999999999.quarb-recovery";
    std::ofstream(copy, std::ios::binary) << model_.string() << "\n" << kModel;
    {
        MessageAnswers answers({wxID_CANCEL});
        frame_->OfferRecoveredModels();
        ASSERT_EQ(answers.texts.size(), 1u);
        EXPECT_NE(answers.texts[0].Find("No deletes the recovered copy"), wxNOT_FOUND) << answers.texts[0];
        EXPECT_NE(answers.texts[0].Find("Cancel keeps it"), wxNOT_FOUND) << answers.texts[0];
        EXPECT_TRUE(fs::exists(copy));
        EXPECT_EQ(frame_->Document().GetPathName(), "");
    }
    {
        MessageAnswers answers({wxID_NO});
        frame_->OfferRecoveredModels();
        EXPECT_EQ(answers.texts.size(), 1u);
        EXPECT_FALSE(fs::exists(copy));
    }
    ::unsetenv("XDG_STATE_HOME");
}

TEST_F(UserFilesWindowTest, KilledProgramOffersItsUnsavedModelAtTheNextStart)
{
    const fs::path state = root_ / "state";
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
    const fs::path copies = state / "quarb9";
    for (const int answer : {wxID_NO, wxID_YES}) {
        SCOPED_TRACE(answer == wxID_YES ? "Yes" : "No");
        // The program runs, its model is changed, and it is killed.
        const std::string self = fs::read_symlink("/proc/self/exe").string();
        const std::string filter = "--gtest_filter=UserFilesWindowTest.RecoveryChildProgram";
        const std::string env = "QUARB_RECOVERY_CHILD=" + model_.string();
        std::vector<char*> argv = {const_cast<char*>(self.c_str()), const_cast<char*>(filter.c_str()), nullptr};
        std::vector<char*> envp;
        // The child runs its one test whichever shard of the program this test runs in.
        for (char** e = environ; *e; ++e) {
            const std::string_view entry(*e);
            if (!entry.starts_with("GTEST_TOTAL_SHARDS=") && !entry.starts_with("GTEST_SHARD_INDEX="))
                envp.push_back(*e);
        }
        envp.push_back(const_cast<char*>(env.c_str()));
        envp.push_back(nullptr);
        pid_t child = 0;
        ASSERT_EQ(::posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
        const fs::path copy = copies / ("recovery-" + std::to_string(child) + ".quarb-recovery");
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!fs::exists(copy) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Let the rename finish before the kill; the copy is whole either way.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(fs::exists(copy)) << "the running program wrote no recovery copy";

        // The next start.
        CloseFrame();
        OpenFrame();
        MessageAnswers answers({answer});
        frame_->OfferRecoveredModels();
        ASSERT_EQ(answers.texts.size(), 1u);
        EXPECT_TRUE(answers.texts[0].StartsWith("Open the recovered copy of " + FromCorePath(model_.string()) + " from "))
            << answers.texts[0];
        EXPECT_FALSE(fs::exists(copy));
        if (answer == wxID_YES) {
            EXPECT_EQ(frame_->Document().GetPathName(), model_.string());
            EXPECT_TRUE(frame_->Document().IsModified());
            EXPECT_EQ(frame_->Document().Model().LoadCaseCount(), 2);
            // The model file itself was never touched.
            EXPECT_EQ(ReadBytes(model_), kModel);
        } else {
            EXPECT_EQ(frame_->Document().GetPathName(), "");
        }
    }
    // Closing without saving leaves no copy behind.
    frame_->Document().SetModifiedFlag(false);
    CloseFrame();
    EXPECT_TRUE(fs::is_empty(copies));
    ::unsetenv("XDG_STATE_HOME");
}

TEST_F(UserFilesWindowTest, EverySavePutsTheFileAtTheHeadOfRecentDocuments)
{
    // Another model heads the list when the program starts.
    const std::string other = (root_ / "other.quarb").string();
    CloseFrame();
    Profile().WriteString("Recent File List", "File1", other);
    for (int n = 2; n <= CRecentFiles::MaxEntries; ++n)
        Profile().WriteString("Recent File List", "File" + std::to_string(n), "");
    OpenFrame();
    ASSERT_FALSE(frame_->RecentDocumentLabels().empty());
    EXPECT_EQ(frame_->RecentDocumentLabels()[0], "&1 " + FromCorePath(other));

    // The model comes in without the frame's Open (as the recovered copy does),
    // is changed and saved with a plain Save.
    MessageAnswers answers({});
    ModelFileCheckResult check;
    ASSERT_TRUE(frame_->Document().Open(model_.string(), check));
    frame_->Document().SetModifiedFlag();
    wxCommandEvent save(wxEVT_MENU, wxID_SAVE);
    frame_->GetEventHandler()->ProcessEvent(save);
    EXPECT_FALSE(frame_->Document().IsModified());
    const std::vector<wxString> labels = frame_->RecentDocumentLabels();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0], "&1 " + FromCorePath(model_.string()));
    EXPECT_EQ(labels[1], "&2 " + FromCorePath(other));
    // Kept for the next start too.
    EXPECT_EQ(Profile().GetString("Recent File List", "File1", ""), model_.string());
    EXPECT_TRUE(answers.texts.empty());
}

namespace {

// The frame over the windows' own shell (programs really start), the message
// boxes answered by a fake; a folder of the test's own comes first on PATH.
class RealShellFrameTest : public FakeMessagesFrameTest, protected UserFolder {
protected:
    void SetUp() override
    {
        FakeMessagesFrameTest::SetUp();
        MakeUserFolder("quarb_real_shell_");
        bin_ = root_ / "bin";
        fs::create_directories(bin_);
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        ::setenv("PATH", (bin_.string() + ":" + oldPath_).c_str(), 1);
    }
    void TearDown() override
    {
        ::setenv("PATH", oldPath_.c_str(), 1);
        FakeMessagesFrameTest::TearDown();
        RemoveUserFolder();
    }
    // An executable script in the test's bin folder.
    void PutProgram(const std::string& name, const std::string& script)
    {
        std::ofstream(bin_ / name, std::ios::binary) << "#!/bin/sh\n" << script;
        fs::permissions(bin_ / name, fs::perms::owner_all);
    }
    fs::path bin_;
    std::string oldPath_;
};

} // namespace

TEST_F(RealShellFrameTest, SendSaysSoWhenNoMailProgramTakesTheModel)
{
    // The desktop without a mail program: xdg-email fails as it does there.
    PutProgram("xdg-email", "echo \"xdg-email: no method available for opening 'mailto:'\" >&2\nexit 3\n");
    ASSERT_TRUE(frame_->OpenModel(FromCorePath(model_.string())));
    messages_.shown.clear();
    wxCommandEvent send(wxEVT_MENU, ID_FILE_SEND_MAIL);
    frame_->GetEventHandler()->ProcessEvent(send);
    ASSERT_TRUE(WaitUntil([&] { return !messages_.Texts().empty(); }, 30.0)) << "the failure was never told";
    const std::string text = messages_.Texts()[0];
    EXPECT_EQ(text, Format(kMailNotHandedText, "xdg-email", 3, model_.string().c_str()));
    EXPECT_EQ(ReadBytes(model_), kModel);

    // A mail program that takes the file: nothing more is said.
    PutProgram("xdg-email", "exit 0\n");
    messages_.shown.clear();
    frame_->GetEventHandler()->ProcessEvent(send);
    const auto quiet = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    WaitUntil([&] { return std::chrono::steady_clock::now() > quiet; }, 10.0);
    EXPECT_TRUE(messages_.Texts().empty());
}
