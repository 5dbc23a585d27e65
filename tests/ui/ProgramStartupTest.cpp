// The program's start-up as a user meets it: a model named on the command line
// whose messages are answered only after the splash has closed itself, and the
// command line's print on a computer without a printer.
#include "app/ModelDocument.h"
#include "app/Startup.h"
#include "app/ui/AboutDlg.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProgramStartup.h"
#include "model/NumberText.h"
#include "support/TestFiles.h"
#include "ui/WxServices.h"

#include "WindowTests.h"
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/toplevel.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

const char* const kGoodModel = "QUARB Input File - Version 9\r\n"
                               "General Info = T; SType = Standard; Stress = ASCE10; Restraints = Auto;\r\n"
                               "Analysis = Truss;\r\n"
                               "Load Case = 1; Angle = -90; Vel = 0;";

CSplashScreenEx* ShownSplash()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* splash = dynamic_cast<CSplashScreenEx*>(window)) return splash;
    return nullptr;
}

// Answers each message box of start-up only once the splash has closed itself
// (its timer fired and the window was deleted), keeping the box's text and
// whether the splash was its parent. Other dialogs (the error list) are cancelled.
class LateAnswers : public wxModalDialogHook {
public:
    explicit LateAnswers(std::vector<int> answers) : answers_(std::move(answers)) { Register(); }
    ~LateAnswers() override { Unregister(); }
    int Enter(wxDialog* dialog) override
    {
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        if (!box) return wxID_CANCEL;
        texts.push_back(box->GetMessage());
        wxWeakRef<CSplashScreenEx> splash = ShownSplash();
        if (splash && box->GetParent() == splash.get()) parentedBySplash = true;
        // The user takes a while: the splash's timer fires meanwhile.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (splash && std::chrono::steady_clock::now() < until) {
            wxTheApp->Yield(true);
            wxTheApp->ProcessPendingEvents();
            wxTheApp->ProcessIdle();
            wxMilliSleep(10);
        }
        if (splash) splashStayed = true;
        if (answers_.empty()) return wxID_OK;
        const int answer = answers_.front();
        answers_.erase(answers_.begin());
        return answer;
    }
    void Exit(wxDialog*) override {}
    std::vector<wxString> texts;
    bool parentedBySplash = false;
    bool splashStayed = false;

private:
    std::vector<int> answers_;
};

class ProgramStartupTest : public ::testing::Test {
protected:
    // Start-up registers the file type under the XDG data folder: one of the test's own.
    void SetUp() override
    {
        folder_ = TestFolderOfItsOwn();
        if (const char* data = std::getenv("XDG_DATA_HOME")) oldData_ = data, hadData_ = true;
        ::setenv("XDG_DATA_HOME", (folder_ / "data").c_str(), 1);
    }
    void TearDown() override
    {
        if (hadData_)
            ::setenv("XDG_DATA_HOME", oldData_.c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        std::error_code ec;
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(folder_, ec);
    }
    static fs::path TestFolderOfItsOwn()
    {
        const fs::path folder = TempPath("startup");
        fs::remove_all(folder);
        fs::create_directories(folder);
        return folder;
    }
    fs::path folder_;
    std::string oldData_;
    bool hadData_ = false;
};

} // namespace

TEST_F(ProgramStartupTest, EveryMessageOfAModelOpenedAtStartUpIsAnsweredAfterTheSplashHasGone)
{
    const struct {
        const char* name;
        std::string text;
        bool readOnly;
        std::vector<int> answers;
        const char* message;  // the start of the first message
        bool opened;          // the program runs on with this model (else a new one)
    } cases[] = {
        {"errors.quarb", "QUARB Input File - Version 9\r\nGeneral Info = E; SType = Standard;\r\nLoad Case = 1; Bogus = 3;\r\n",
         false, {wxID_CANCEL}, "Errors were detected while loading the file ", false},
        {"readonly.quarb", kGoodModel, true, {wxID_NO}, "The file ", false},
        {"notmodel.quarb", "nothing of a model\r\n", false, {wxID_OK}, "Error loading file - line 1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = folder_ / c.name;
        std::ofstream(path, std::ios::binary) << c.text;
        if (c.readOnly) ::chmod(path.c_str(), 0444);
        std::unique_ptr<CWxServices> services;
        ProgramStartupResult result;
        {
            LateAnswers answers(c.answers);
            // A short splash, so that a user who takes longer is quickly had.
            ProgramStartupOptions options;
            options.splashMilliseconds = 300;
            result = StartQuarbProgram(services, {path.string()}, options);
            ASSERT_FALSE(answers.texts.empty());
            EXPECT_TRUE(answers.texts[0].StartsWith(c.message)) << answers.texts[0];
            EXPECT_FALSE(answers.parentedBySplash) << "a message box took the splash, which closes itself, as its parent";
            EXPECT_FALSE(answers.splashStayed) << "the splash did not close itself";
        }
        // The program goes on: its window is shown with the model, or a new one.
        ASSERT_TRUE(result.running);
        ASSERT_NE(result.frame, nullptr);
        EXPECT_TRUE(result.frame->IsShown());
        EXPECT_EQ(result.frame->Document().GetPathName(), c.opened ? path.string() : std::string());
        EXPECT_EQ(ShownSplash(), nullptr);
        result.frame->Document().SetModifiedFlag(false);
        result.frame->Destroy();
        Settle();
        wxTheApp->ProcessIdle();
        services.reset();
    }
}

TEST_F(ProgramStartupTest, TheCommandLinesPrintWithoutAPrinterSaysWhyAndFailsInBoundedTime)
{
    // A desktop without a print service: the toolkit's settings of the child
    // offer only the print-to-file backend, so no printer is ever found, on this
    // machine or on one where printers are set up, and none of the print
    // service's own threads start.
    const fs::path settings = folder_ / "config" / "gtk-3.0";
    fs::create_directories(settings);
    std::ofstream(settings / "settings.ini", std::ios::binary) << "[Settings]\ngtk-print-backends=file\n";
    const fs::path model = folder_ / "tower.quarb";
    std::ofstream(model, std::ios::binary) << kGoodModel;
    const fs::path errors = folder_ / "stderr.txt";

    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "XDG_CONFIG_HOME=", 16) != 0) environment.emplace_back(*entry);
    environment.push_back("XDG_CONFIG_HOME=" + (folder_ / "config").string());
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    std::string program = QUARB_PROGRAM, option = "--print", file = model.string();
    std::vector<char*> argv = {program.data(), option.data(), file.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    ASSERT_EQ(::posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The program waits ten seconds for a printer; a minute is plenty for the rest.
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    pid_t ended = 0;
    while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "quarb9 --print was still waiting for a printer after a minute";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(ReadBytes(errors).find("quarb9: " + Format(kNoPrinterText, model.string().c_str(), 10)),
              std::string::npos)
        << ReadBytes(errors);
    // Nothing of the model was changed.
    EXPECT_EQ(ReadBytes(model), kGoodModel);
}
