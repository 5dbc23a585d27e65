// Start-up: the command line, the steps with their status lines in order, a
// failing step that ends start-up, and the model file type registered with
// the desktop under the XDG data folder (a test folder here).

#include "app/DesktopRegistration.h"
#include "app/Startup.h"
#include "support/FakeServices.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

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

} // namespace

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
