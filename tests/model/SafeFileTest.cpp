#include "model/SafeFile.h"

#include "support/FakeServices.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sched.h>
#include <set>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void Put(const fs::path& path, const std::string& bytes, mode_t mode = 0644)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    fs::permissions(path, static_cast<fs::perms>(mode));
}

mode_t Bits(const fs::path& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

std::set<std::string> Names(const fs::path& folder)
{
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) names.insert(entry.path().filename().string());
    return names;
}

class Folder {
public:
    Folder() : path_(TempPath("folder"))
    {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~Folder()
    {
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// Runs body in a child process that has a mount namespace of its own, with a
// small tmpfs mounted on folder (read-only after prepare when asked). Gives
// the body's complaint ("" when it passed), or "unavailable" when the system
// lets this process mount nothing.
std::string InPrivateTmpfs(const fs::path& folder, bool readOnly, const std::function<void()>& prepare,
                           const std::function<std::string()>& body)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return "unavailable";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        auto answer = [&](const std::string& text, int code) {
            (void)!::write(pipeEnds[1], text.data(), text.size());
            ::_exit(code);
        };
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (::unshare(CLONE_NEWNS) != 0) {
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) answer("unavailable", 77);
            std::ofstream("/proc/self/setgroups") << "deny";
            std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
            std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
        }
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0)
            answer("unavailable", 77);
        prepare();
        if (readOnly && ::mount("tmpfs", folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, "size=64k") != 0)
            answer("unavailable", 77);
        answer(body(), 0);
    }
    ::close(pipeEnds[1]);
    std::string text;
    char buffer[512];
    ssize_t n;
    while ((n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return text;
}

// What one write should leave: success or the reason, the target's bytes and
// the folder's names (so no temporary or look-alike of a user's file remains).
struct WriteCase {
    const char* name;
    std::function<fs::path(const fs::path& folder)> prepare;  // gives the path written
    SafeWrite mode;
    bool succeeds;
    const char* reason;  // part of the error text on failure
    std::function<void(const fs::path& folder)> check;
};

} // namespace

TEST(SafeFile, EveryTargetIsWrittenWholeOrLeftAsItWas)
{
    const std::string fresh = "new bytes\r\nsecond line\r\n";
    const std::vector<WriteCase> cases = {
        {"new file", [](const fs::path& f) { return f / "tower.quarb"; }, SafeWrite::RefuseReadOnly, true, "",
         [&](const fs::path& f) {
             EXPECT_EQ(ReadBytes(f / "tower.quarb"), fresh);
             const mode_t mask = ::umask(022);
             ::umask(mask);
             EXPECT_EQ(Bits(f / "tower.quarb"), 0666 & ~mask);
             EXPECT_EQ(Names(f), (std::set<std::string>{"tower.quarb"}));
         }},
        {"existing file keeps its bits",
         [](const fs::path& f) {
             Put(f / "tower.quarb", "old", 0640);
             return f / "tower.quarb";
         },
         SafeWrite::RefuseReadOnly, true, "",
         [&](const fs::path& f) {
             EXPECT_EQ(ReadBytes(f / "tower.quarb"), fresh);
             EXPECT_EQ(Bits(f / "tower.quarb"), 0640u);
             EXPECT_EQ(Names(f), (std::set<std::string>{"tower.quarb"}));
         }},
        {"symbolic link is written through",
         [](const fs::path& f) {
             fs::create_directories(f / "real");
             Put(f / "real" / "tower.quarb", "old", 0600);
             fs::create_symlink("real/tower.quarb", f / "link.quarb");
             fs::create_symlink(f / "link.quarb", f / "link2.quarb");
             return f / "link2.quarb";
         },
         SafeWrite::RefuseReadOnly, true, "",
         [&](const fs::path& f) {
             EXPECT_TRUE(fs::is_symlink(f / "link.quarb"));
             EXPECT_TRUE(fs::is_symlink(f / "link2.quarb"));
             EXPECT_EQ(ReadBytes(f / "real" / "tower.quarb"), fresh);
             EXPECT_EQ(Bits(f / "real" / "tower.quarb"), 0600u);
             EXPECT_EQ(Names(f), (std::set<std::string>{"real", "link.quarb", "link2.quarb"}));
             EXPECT_EQ(Names(f / "real"), (std::set<std::string>{"tower.quarb"}));
         }},
        {"read-only file is refused",
         [](const fs::path& f) {
             Put(f / "tower.quarb", "old", 0444);
             return f / "tower.quarb";
         },
         SafeWrite::RefuseReadOnly, false, "read-only",
         [&](const fs::path& f) {
             EXPECT_EQ(ReadBytes(f / "tower.quarb"), "old");
             EXPECT_EQ(Names(f), (std::set<std::string>{"tower.quarb"}));
         }},
        {"read-only file replaced when the user agreed stays read-only",
         [](const fs::path& f) {
             Put(f / "tower.quarb", "old", 0444);
             return f / "tower.quarb";
         },
         SafeWrite::ReplaceReadOnly, true, "",
         [&](const fs::path& f) {
             EXPECT_EQ(ReadBytes(f / "tower.quarb"), fresh);
             EXPECT_EQ(Bits(f / "tower.quarb"), 0444u);
         }},
        {"folder that vanished",
         [](const fs::path& f) {
             fs::create_directories(f / "gone");
             const fs::path target = f / "gone" / "tower.quarb";
             fs::remove(f / "gone");
             return target;
         },
         SafeWrite::RefuseReadOnly, false, "No such file or directory",
         [&](const fs::path& f) { EXPECT_EQ(Names(f), std::set<std::string>{}); }},
        {"a folder where the file should be",
         [](const fs::path& f) {
             fs::create_directories(f / "tower.quarb");
             return f / "tower.quarb";
         },
         SafeWrite::ReplaceReadOnly, false, "Is a directory",
         [&](const fs::path& f) { EXPECT_TRUE(fs::is_directory(f / "tower.quarb")); }},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        const fs::path target = c.prepare(folder.Path());
        std::string error = "stale";
        EXPECT_EQ(WriteFileSafely(target.string(), fresh, error, c.mode), c.succeeds) << error;
        if (c.succeeds)
            EXPECT_EQ(error, "");
        else
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        c.check(folder.Path());
    }
}

TEST(SafeFile, FailuresOfTheDiskLeaveTheOldBytes)
{
    // Each step failing as a full disk or a failing device would.
    const std::pair<SafeWriteStep, int> faults[] = {
        {SafeWriteStep::CreateTemporary, EACCES},
        {SafeWriteStep::Write, ENOSPC},
        {SafeWriteStep::Sync, EIO},
        {SafeWriteStep::Rename, EXDEV},
    };
    for (const auto& [step, code] : faults) {
        SCOPED_TRACE(std::strerror(code));
        Folder folder;
        Put(folder.Path() / "tower.quarb", "old bytes", 0640);
        std::string error;
        {
            ScopedWriteFailure failure(step, code);
            EXPECT_FALSE(WriteFileSafely((folder.Path() / "tower.quarb").string(), "new bytes", error));
        }
        EXPECT_EQ(error, std::strerror(code));
        EXPECT_EQ(ReadBytes(folder.Path() / "tower.quarb"), "old bytes");
        EXPECT_EQ(Bits(folder.Path() / "tower.quarb"), 0640u);
        EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{"tower.quarb"}));
    }
}

TEST(SafeFile, AFullAndAReadOnlyFileSystemLeaveTheOldBytes)
{
    Folder folder;
    const fs::path target = folder.Path() / "tower.quarb";
    const auto prepare = [&] { Put(target, "old bytes", 0644); };
    const auto tryWrite = [&](const std::string& bytes, const char* reason) {
        return [&, bytes, reason]() -> std::string {
            std::string error;
            if (WriteFileSafely(target.string(), bytes, error)) return "the write succeeded";
            if (error.find(reason) == std::string::npos) return "reason: " + error;
            if (ReadBytes(target) != "old bytes") return "old bytes lost";
            if (Names(folder.Path()) != std::set<std::string>{"tower.quarb"}) return "a file was left behind";
            return "";
        };
    };
    // 64 KiB of tmpfs cannot take 1 MiB.
    const std::string full = InPrivateTmpfs(folder.Path(), false, prepare,
                                            tryWrite(std::string(1 << 20, 'x'), "No space left on device"));
    const std::string readOnly =
        InPrivateTmpfs(folder.Path(), true, prepare, tryWrite("new bytes", "Read-only file system"));
    if (full == "unavailable" || readOnly == "unavailable")
        GTEST_SKIP() << "no mount namespace here; the injected failures stand for these";
    EXPECT_EQ(full, "");
    EXPECT_EQ(readOnly, "");
}

TEST(SafeFile, StreamedWriteReplacesOnlyOnCommit)
{
    Folder folder;
    const fs::path target = folder.Path() / "report.rpt";
    Put(target, "old report");
    {
        CSafeFile file;
        ASSERT_TRUE(file.Open(target.string()));
        ASSERT_TRUE(file.Write("half "));
        EXPECT_EQ(ReadBytes(target), "old report");
        // Dropped without Commit: a stopped report.
    }
    EXPECT_EQ(ReadBytes(target), "old report");
    EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{"report.rpt"}));
    CSafeFile file;
    ASSERT_TRUE(file.Open(target.string()));
    ASSERT_TRUE(file.Write("new "));
    ASSERT_TRUE(file.Write("report"));
    ASSERT_TRUE(file.Commit()) << file.Error();
    EXPECT_EQ(ReadBytes(target), "new report");
    EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{"report.rpt"}));
}

TEST(SaveNames, TheExtensionIsAddedBeforeAnyQuestionAndOnlyWhenMissing)
{
    const struct {
        const char* typed;
        const char* extension;
        const char* final;
    } cases[] = {
        {"/d/tower", "dxf", "/d/tower.dxf"},      {"/d/x.EMF", "emf", "/d/x.EMF"},
        {"/d/tower.v2", "igs", "/d/tower.v2.igs"}, {"/d.dxf/tower", "dxf", "/d.dxf/tower.dxf"},
        {"/d/Türme/塔", "bmp", "/d/Türme/塔.bmp"},
    };
    for (const auto& c : cases) EXPECT_EQ(WithFileExtension(c.typed, c.extension), c.final) << c.typed;
    // A model keeps .quarb or .qrw in any case; anything else gets .quarb.
    EXPECT_EQ(WithModelExtension("/d/tower"), "/d/tower.quarb");
    EXPECT_EQ(WithModelExtension("/d/tower.QUARB"), "/d/tower.QUARB");
    EXPECT_EQ(WithModelExtension("/d/tower.qrw"), "/d/tower.qrw");
    EXPECT_EQ(WithModelExtension("/d/tower.txt"), "/d/tower.txt.quarb");
}

TEST(SaveNames, AnExistingFinalNameIsReplacedOnlyWhenTheUserAgrees)
{
    ScopedFakeServices services;
    Folder folder;
    const fs::path existing = folder.Path() / "tower.dxf";
    Put(existing, "old");
    // A new name asks nothing.
    EXPECT_TRUE(ConfirmReplacingFile((folder.Path() / "other.dxf").string()));
    EXPECT_TRUE(services.messages.shown.empty());
    // The name the extension made is the one asked about.
    services.messages.answers = {MessageResult::No, MessageResult::Yes};
    EXPECT_FALSE(ConfirmReplacingFile(WithFileExtension((folder.Path() / "tower").string(), "dxf")));
    EXPECT_TRUE(ConfirmReplacingFile(existing.string()));
    ASSERT_EQ(services.messages.shown.size(), 2u);
    EXPECT_EQ(services.messages.shown[0].text,
              "The file " + existing.string() + " already exists. Do you want to replace it?");
    EXPECT_EQ(services.messages.shown[0].buttons, MessageButtons::YesNo);
}
