// The main window and the user's files: a folder named outside ASCII, Save As
// that adds ".quarb" and proposes the model's own name, the printed title
// block following New and Save As, and a killed program whose unsaved model
// is offered again at the next start.
#include "app/ModelDocument.h"
#include "app/Recovery.h"
#include "app/ui/MainFrame.h"
#include "ui/CoreText.h"
#include "model/ModelData.h"
#include "modelfile/ModelFile.h"
#include "support/TestFiles.h"
#include "view/ui/MainView.h"
#include "view/ui/ModelExportDialogs.h"

#include "FrameTests.h"
#include "WindowTests.h"
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/modalhook.h>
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

class UserFilesWindowTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        root_ = fs::temp_directory_path() / ("quarb_user_files_" + std::to_string(::getpid()));
        dir_ = root_ / "Türme 塔";
        fs::create_directories(dir_);
        model_ = dir_ / "tower.quarb";
        std::ofstream(model_, std::ios::binary) << kModel;
    }
    void TearDown() override
    {
        SetSaveDialogHook({});
        FrameTest::TearDown();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path root_, dir_, model_;
};

} // namespace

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
    for (;;) {
        Settle(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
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
        for (char** e = environ; *e; ++e) envp.push_back(*e);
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
