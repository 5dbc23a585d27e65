// Start-up: the command line, the steps with their status lines in order, a
// failing step that ends start-up, and the model file type registered with
// the desktop under the XDG data folder (a test folder here).

#include "app/DesktopRegistration.h"
#include "app/Startup.h"
#include "support/FakeServices.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// XDG_DATA_HOME pointed at a folder of the test's own for its lifetime.
class ScopedDataHome {
public:
    ScopedDataHome()
    {
        const char* old = std::getenv("XDG_DATA_HOME");
        if (old) old_ = old;
        had_ = old != nullptr;
        folder_ = fs::temp_directory_path() / ("quarb_xdg_data_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        ::setenv("XDG_DATA_HOME", folder_.c_str(), 1);
    }
    ~ScopedDataHome()
    {
        if (had_)
            ::setenv("XDG_DATA_HOME", old_.c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    const fs::path& Folder() const { return folder_; }

private:
    fs::path folder_;
    std::string old_;
    bool had_ = false;
};

// Runs a program (an argument vector, no shell) to its end; its standard
// output, or "failed" when it did not run or ended with a nonzero status.
std::string RunProgram(std::vector<std::string> args, const fs::path& output)
{
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    int status = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "failed";
    return ReadText(output);
}

// PATH set to one folder for the scope's lifetime.
class ScopedPath {
public:
    explicit ScopedPath(const std::string& path) : old_(std::getenv("PATH") ? std::getenv("PATH") : "")
    {
        ::setenv("PATH", path.c_str(), 1);
    }
    ~ScopedPath() { ::setenv("PATH", old_.c_str(), 1); }

private:
    std::string old_;
};

} // namespace

TEST(Startup, TheRegistrationTakesEffectOnceTheDesktopsDatabasesAreRefreshed)
{
    ScopedFakeServices services;
    ScopedDataHome home;
    {
        // Without the tools: the files are written, nothing is started, nothing said.
        ScopedPath none((home.Folder() / "no-tools").string());
        ASSERT_TRUE(RegisterModelFileType("/opt/quarb/bin/quarb9"));
        EXPECT_TRUE(services.shell.started.empty());
        EXPECT_TRUE(services.messages.shown.empty());
    }
    const std::string mimeTool = FindProgramOnPath(kMimeDatabaseTool);
    const std::string desktopTool = FindProgramOnPath(kDesktopDatabaseTool);
    if (mimeTool.empty() || desktopTool.empty())
        GTEST_SKIP() << "update-mime-database (shared-mime-info) or update-desktop-database (desktop-file-utils) "
                        "is not installed; scripts/setup.sh installs both";

    // The next start refreshes both caches of the user's folder, as argument vectors.
    ASSERT_TRUE(RegisterModelFileType("/opt/quarb/bin/quarb9"));
    const fs::path mime = home.Folder() / "mime";
    const fs::path applications = home.Folder() / "applications";
    ASSERT_EQ(services.shell.started, (std::vector<std::vector<std::string>>{{mimeTool, mime.string()},
                                                                               {desktopTool, applications.string()}}));
    EXPECT_TRUE(services.messages.shown.empty());
    // What the tools then make: the desktop finds the type by the name and
    // the program by the type.
    const fs::path output = home.Folder() / "output.txt";
    for (const auto& argv : services.shell.started) ASSERT_NE(RunProgram(argv, output), "failed") << argv[0];
    EXPECT_NE(ReadText(mime / "globs2").find("application/x-quarb:*.quarb"), std::string::npos);
    EXPECT_TRUE(fs::exists(mime / "mime.cache"));
    EXPECT_NE(ReadText(applications / "mimeinfo.cache").find("application/x-quarb=quarb9.desktop;"),
              std::string::npos);
    if (!FindProgramOnPath("gio").empty()) {
        const fs::path model = home.Folder() / "tower.quarb";
        std::ofstream(model) << "QUARB Input File - Version 9\r\n";
        EXPECT_NE(RunProgram({"gio", "info", "-a", "standard::content-type", model.string()}, output)
                      .find("standard::content-type: application/x-quarb"),
                  std::string::npos);
    }

    // Fresh caches are left alone at the next start.
    services.shell.started.clear();
    ASSERT_TRUE(RegisterModelFileType("/opt/quarb/bin/quarb9"));
    EXPECT_TRUE(services.shell.started.empty());
}

TEST(Startup, CommandLineAsksForNewOpenOrPrint)
{
    using K = StartupRequest::Kind;
    struct Case {
        std::vector<std::string> args;
        K kind;
        std::string path;
        bool error;
    };
    const Case cases[] = {
        {{}, K::New, "", false},
        {{"/towers/a.quarb"}, K::Open, "/towers/a.quarb", false},
        {{"a.quarb", "ignored"}, K::Open, "a.quarb", false},
        {{"-p", "/towers/a.quarb"}, K::Print, "/towers/a.quarb", false},
        {{"--print", "b.quarb"}, K::Print, "b.quarb", false},
        {{"/p", "c.quarb"}, K::Print, "c.quarb", false},
        {{"/p"}, K::New, "", true},
        {{"--print", ""}, K::New, "", true},
        {{"--frobnicate"}, K::New, "", true},
        {{"/path/to/p"}, K::Open, "/path/to/p", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args[0]);
        const StartupRequest request = ParseStartupCommandLine(c.args);
        EXPECT_EQ(request.kind, c.kind);
        EXPECT_EQ(request.path, c.path);
        EXPECT_EQ(!request.error.empty(), c.error) << request.error;
    }
}

TEST(Startup, EachStepShowsItsStatusLineBeforeItsWork)
{
    ScopedFakeServices services;
    std::vector<std::string> events;
    auto record = [&](const char* name) {
        return [&events, name] {
            events.push_back(std::string("work ") + name);
            return true;
        };
    };
    StartupWork work;
    work.initialiseSettings = record("settings");
    work.contextMenus = record("menus");
    work.keyboard = record("keyboard");
    work.tooltips = record("tooltips");
    work.registerTemplates = record("templates");
    work.parseCommandLine = record("parse");
    work.registerFileType = record("file type");
    work.processCommandLine = record("command line");
    work.showMainWindow = record("show");
    work.acceptDroppedFiles = record("drop");
    ASSERT_TRUE(RunStartupSteps(ProgramStartupSteps(work),
                                [&](const std::string& status) { events.push_back(status); }));
    const std::vector<std::string> expected = {
        "Initializing rich edit controls...",
        "work settings",
        "Initializing context menu manager...",
        "work menus",
        "Initializing keyboard manager...",
        "work keyboard",
        "Initializing tooltip manager...",
        "work tooltips",
        "Registering templates...",
        "work templates",
        "Parsing command line",
        "work parse",
        "Enabling shell open",
        "work file type",
        "Loading section property database...",
        "Loading Limit data...",
        "Loading CVA data...",
        "Loading leg pattern data...",
        "work command line",
        "Displaying main window",
        "work show",
        "Accepting drag and drop files",
        "work drop",
    };
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(services.messages.shown.empty());
}

TEST(Startup, AFailingStepEndsStartUpBeforeTheNextStatusLine)
{
    std::vector<std::string> statuses;
    bool shown = false;
    StartupWork work;
    work.registerFileType = [] { return true; };
    work.processCommandLine = [] { return false; };
    work.showMainWindow = [&] { return shown = true; };
    EXPECT_FALSE(RunStartupSteps(ProgramStartupSteps(work), [&](const std::string& s) { statuses.push_back(s); }));
    EXPECT_FALSE(shown);
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.back(), "Loading leg pattern data...");
}

TEST(Startup, TheModelFileTypeIsRegisteredUnderTheXdgDataFolder)
{
    ScopedFakeServices services;
    ScopedDataHome home;
    EXPECT_EQ(DesktopDataFolder(), home.Folder().string());
    ASSERT_TRUE(RegisterModelFileType("/opt/quarb/bin/quarb9"));
    const fs::path entry = home.Folder() / "applications" / "quarb9.desktop";
    const fs::path mime = home.Folder() / "mime" / "packages" / "quarb9.xml";
    EXPECT_EQ(ReadText(entry), DesktopEntryText("/opt/quarb/bin/quarb9"));
    EXPECT_NE(ReadText(entry).find("Exec=/opt/quarb/bin/quarb9 %f\n"), std::string::npos);
    EXPECT_NE(ReadText(entry).find("MimeType=application/x-quarb;\n"), std::string::npos);
    EXPECT_EQ(ReadText(mime), MimePackageText());
    EXPECT_NE(ReadText(mime).find("<glob pattern=\"*.quarb\"/>"), std::string::npos);

    // The files shipped with the sources are the same, but for the program's path.
    const fs::path shipped = fs::path(QUARB_SOURCE_DIR) / "resources" / "desktop";
    EXPECT_EQ(ReadText(shipped / "quarb9.desktop"), DesktopEntryText("quarb9"));
    EXPECT_EQ(ReadText(shipped / "quarb9.xml"), MimePackageText());

    // A path with spaces and quotes is quoted as the desktop entry rules say.
    EXPECT_NE(DesktopEntryText("/home/a b/\"q\"$/quarb9").find("Exec=\"/home/a b/\\\\\"q\\\\\"\\\\$/quarb9\" %f\n"),
              std::string::npos);
    // Registering again over unchanged files keeps them; a folder standing
    // in a file's place fails quietly (the debug pane says why).
    EXPECT_TRUE(RegisterModelFileType("/opt/quarb/bin/quarb9"));
    fs::remove(mime);
    fs::create_directories(mime / "blocked");
    EXPECT_FALSE(RegisterModelFileType("/opt/quarb/bin/quarb9"));
    EXPECT_TRUE(services.messages.shown.empty());
}
