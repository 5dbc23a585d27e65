/*
 * Exercises file replacement on a real file system: one-call writes through WriteFileSafely,
 * streamed writes through CSafeFile, the clean-up of abandoned temporaries, file stamps and the
 * questions asked about save names. Most write tests follow one path: fill a scratch Folder,
 * write, then compare the target's bytes, its permission bits and the names in the folder, where a
 * forgotten temporary would show. Disk trouble is produced twice, by injected error codes and by a
 * tiny or read-only tmpfs mounted in a child process. What the tests share is the file system
 * itself, so each Folder is emptied before and after use.
 */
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
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Sets the mode in a separate step because the umask would cut bits from a mode given at creation.
// The stream is a temporary that closes at the end of its statement, so the bytes are on file
// before a mode such as 0444 takes writing away.
void Put(const fs::path& path, const std::string& bytes, mode_t mode = 0644)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    fs::permissions(path, static_cast<fs::perms>(mode));
}

// Gives the permission, set-id and sticky bits without the file type. For a missing file stat
// leaves the zeroed structure alone and the result is 0.
mode_t Bits(const fs::path& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// Names starting with a dot are included, which is how a forgotten temporary is noticed. A folder
// that cannot be read gives an empty set instead of an exception.
std::set<std::string> Names(const fs::path& folder)
{
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) names.insert(entry.path().filename().string());
    return names;
}

// A scratch folder that lives as long as the object. The constructor clears whatever an earlier
// run left under the same path, so the name sets compared in the tests start from nothing.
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
        // Entries cannot be removed from a folder without owner write and search permission, so
        // these are given back first. The error code keeps the destructor from throwing.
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
    // The namespace change and the mounts happen in the child alone and vanish when it exits, so
    // the parent has nothing to unmount.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        // Leaves through _exit so that the child, a copy of the test process, runs no exit
        // handlers and no destructors; a normal return would let its copy of Folder delete the
        // parent's folder and would carry on with the remaining tests.
        auto answer = [&](const std::string& text, int code) {
            (void)!::write(pipeEnds[1], text.data(), text.size());
            ::_exit(code);
        };
        // Both ids are read before unshare, because inside a new user namespace they read as the
        // overflow id until the maps are written.
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        // A privileged process may make a mount namespace directly. Others need a user namespace
        // along with it, in which they are mapped to root and so may mount.
        if (::unshare(CLONE_NEWNS) != 0) {
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) answer("unavailable", 77);
            // The kernel refuses an unprivileged write to gid_map until setgroups has been denied,
            // so this comes before the group map.
            std::ofstream("/proc/self/setgroups") << "deny";
            std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
            std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
        }
        // Mounts are made private first; with shared propagation the tmpfs would also appear in
        // the parent's namespace.
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0)
            answer("unavailable", 77);
        // Runs after the mount, since the tmpfs hides what the folder held before, and ahead of
        // the read-only remount, after which the old file could no longer be created.
        prepare();
        if (readOnly && ::mount("tmpfs", folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, "size=64k") != 0)
            answer("unavailable", 77);
        answer(body(), 0);
    }
    ::close(pipeEnds[1]);
    // Reading ends when the last write end is closed, which is why the parent closes its own copy
    // first. The pipe is drained before waitpid so that a long answer cannot block the child while
    // the parent waits for it.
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
    // Shown by SCOPED_TRACE, so a failed check inside a shared lambda can be traced to its case.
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
    // The CR LF pairs show that bytes pass through without line-end translation.
    const std::string fresh = "new bytes\r\nsecond line\r\n";
    const std::vector<WriteCase> cases = {
        {"new file", [](const fs::path& f) { return f / "tower.quarb"; }, SafeWrite::RefuseReadOnly, true, "",
         [&](const fs::path& f) {
             EXPECT_EQ(ReadBytes(f / "tower.quarb"), fresh);
             // The umask can be read only by setting it, so the second call puts the old value
             // back. With a mask of 022 the new file should have 0666 & ~022 = 0644.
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
             // The first link is relative and resolves against its own folder, the second is
             // absolute and points at the first, so the write has to follow a chain of both kinds.
             fs::create_symlink("real/tower.quarb", f / "link.quarb");
             fs::create_symlink(f / "link.quarb", f / "link2.quarb");
             return f / "link2.quarb";
         },
         SafeWrite::RefuseReadOnly, true, "",
         [&](const fs::path& f) {
             // Renaming a temporary onto the path as given would turn the link into a plain file
             // and leave the old bytes in the real one.
             EXPECT_TRUE(fs::is_symlink(f / "link.quarb"));
             EXPECT_TRUE(fs::is_symlink(f / "link2.quarb"));
             EXPECT_EQ(ReadBytes(f / "real" / "tower.quarb"), fresh);
             EXPECT_EQ(Bits(f / "real" / "tower.quarb"), 0600u);
             EXPECT_EQ(Names(f), (std::set<std::string>{"real", "link.quarb", "link2.quarb"}));
             EXPECT_EQ(Names(f / "real"), (std::set<std::string>{"tower.quarb"}));
         }},
        {"symbolic link that loops cannot be followed and stays a link",
         [](const fs::path& f) {
             // Each link names the other, so following them never reaches a file. The checks want
             // both links still in place and no file made under either name.
             fs::create_symlink("b.quarb", f / "a.quarb");
             fs::create_symlink("a.quarb", f / "b.quarb");
             return f / "a.quarb";
         },
         SafeWrite::ReplaceReadOnly, false, kLoopingLinkError,
         [&](const fs::path& f) {
             EXPECT_TRUE(fs::is_symlink(f / "a.quarb"));
             EXPECT_TRUE(fs::is_symlink(f / "b.quarb"));
             EXPECT_EQ(fs::read_symlink(f / "a.quarb"), "b.quarb");
             EXPECT_EQ(Names(f), (std::set<std::string>{"a.quarb", "b.quarb"}));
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
             // Agreeing to the replacement covers the bytes alone: the mode 0444 has to be carried
             // over to the new contents.
             EXPECT_EQ(ReadBytes(f / "tower.quarb"), fresh);
             EXPECT_EQ(Bits(f / "tower.quarb"), 0444u);
         }},
        {"folder that vanished",
         [](const fs::path& f) {
             // The folder is made and removed again, so the path is well formed but its parent is
             // missing. The empty name set also shows that the write does not create the parent.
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
        // A text left from earlier must not survive: success has to clear it, and a failure has to
        // put its own reason there.
        std::string error = "stale";
        EXPECT_EQ(WriteFileSafely(target.string(), fresh, error, c.mode), c.succeeds) << error;
        if (c.succeeds)
            EXPECT_EQ(error, "");
        else
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        c.check(folder.Path());
    }
}

// Fails one step at a time through an injected error code. Whichever step breaks, the old bytes
// and mode must stay, no temporary may remain, and the error must be exactly the system's text for
// the code.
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
            // The injected failure is bound to this block, so it is gone before the results are
            // read and before the next step is tried.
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
    // Builds the body that runs in the child. It reports by text, since a failed EXPECT there
    // would be recorded in the child's copy of the test state and lost. The inner lambda copies
    // bytes and reason because both parameters are gone once tryWrite returns; target and folder
    // outlive the call and are held by reference.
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
        // Read while the first writer is still open: written pieces must not show in the target
        // before Commit.
        EXPECT_EQ(ReadBytes(target), "old report");
        // Dropped without Commit: a stopped report.
    }
    EXPECT_EQ(ReadBytes(target), "old report");
    EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{"report.rpt"}));
    // A second writer on the same path also shows that the dropped one left nothing that blocks a
    // new write.
    CSafeFile file;
    ASSERT_TRUE(file.Open(target.string()));
    ASSERT_TRUE(file.Write("new "));
    ASSERT_TRUE(file.Write("report"));
    ASSERT_TRUE(file.Commit()) << file.Error();
    EXPECT_EQ(ReadBytes(target), "new report");
    EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{"report.rpt"}));
}

namespace {

// A file as a killed write leaves it, last changed `age` seconds ago.
void PutAged(const fs::path& path, const std::string& bytes, int age)
{
    // The write comes first because it renews the modification time that is then set back.
    // utimensat is called without flags, so it follows a symbolic link.
    Put(path, bytes);
    const timespec times[2] = {{::time(nullptr) - age, 0}, {::time(nullptr) - age, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

} // namespace

// Tells real leftovers from look-alikes by varying one property at a time: name, kind, age, lock
// and folder. A leftover to be removed has the prefix and six letters or digits, is a regular
// file, is old, is held by nobody and lies beside the target.
TEST(SafeFile, TheNextWriteRemovesOnlyTheLeftoversOfKilledWrites)
{
    Folder folder;
    const fs::path& f = folder.Path();
    const fs::path elsewhere = f / "elsewhere";
    fs::create_directories(elsewhere);
    // Two writes killed an hour ago, beside the target.
    PutAged(f / ".quarb-write-a1B2c3", std::string(4096, 'x'), 3600);
    PutAged(f / ".quarb-write-ZZZZZZ", "half a model", 3600);
    // What only looks like them stays: other names, a folder, a link, a file
    // changed a moment ago, one that a running write holds, and a leftover in
    // another folder.
    PutAged(f / ".quarb-write-abc", "user's", 3600);
    // Seven characters follow the prefix here and three in the line above; the next two names lack
    // the leading dot or contain an underscore.
    PutAged(f / ".quarb-write-abcdefg", "user's", 3600);
    PutAged(f / "quarb-write-abcdef", "user's", 3600);
    PutAged(f / ".quarb-write-ab_def", "user's", 3600);
    // The names of the folder and the link fit the pattern, six characters after the prefix, so it
    // is their kind that must save them.
    fs::create_directories(f / ".quarb-write-folder");
    fs::create_symlink("tower.quarb", f / ".quarb-write-link01");
    // Put without ageing leaves the present time on the file, and this alone sets it apart from
    // the two that are removed.
    Put(f / ".quarb-write-fresh1", "being written");
    PutAged(f / ".quarb-write-held01", "being written", 3600);
    // A flock lock belongs to the open file description, so it also conflicts with a descriptor
    // opened later in this same process. It lasts until held is closed after the write.
    const int held = ::open((f / ".quarb-write-held01").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    PutAged(elsewhere / ".quarb-write-a1B2c3", "another folder's", 3600);
    Put(f / "tower.quarb", "old");

    std::string error;
    ASSERT_TRUE(WriteFileSafely((f / "tower.quarb").string(), "new", error)) << error;
    ::close(held);
    EXPECT_EQ(ReadBytes(f / "tower.quarb"), "new");
    // Compared with what was set up, just the two hour-old files with fitting names are gone.
    EXPECT_EQ(Names(f), (std::set<std::string>{"tower.quarb", "elsewhere", ".quarb-write-abc", ".quarb-write-abcdefg",
                                               "quarb-write-abcdef", ".quarb-write-ab_def", ".quarb-write-folder",
                                               ".quarb-write-link01", ".quarb-write-fresh1", ".quarb-write-held01"}));
    EXPECT_EQ(Names(elsewhere), (std::set<std::string>{".quarb-write-a1B2c3"}));

    // A write under way holds its file: another write beside it leaves it
    // alone even once it is old, and the first still commits. (Opening it
    // took the file let go above for a leftover.)
    CSafeFile slow;
    ASSERT_TRUE(slow.Open((f / "report.rpt").string()));
    EXPECT_FALSE(fs::exists(f / ".quarb-write-held01"));
    ASSERT_TRUE(slow.Write("first"));
    // The test does not know the name of the temporary that slow writes to, so it looks by shape:
    // 13 characters of prefix and six more make 19. Rewriting in place keeps the same file and
    // therefore its lock. The fresh file is skipped because ageing it would make it a leftover,
    // and the link because the write would follow it into tower.quarb.
    for (const auto& entry : fs::directory_iterator(f)) {
        const std::string name = entry.path().filename().string();
        if (name.size() == 19 && name.rfind(".quarb-write-", 0) == 0 && name != ".quarb-write-fresh1" &&
            name != ".quarb-write-link01")
            PutAged(entry.path(), "first", 3600);
    }
    // The result counts removed files. The temporary of slow is now an hour old, so 0 means that
    // its lock protected it.
    EXPECT_EQ(RemoveWriteLeftovers(f.string()), 0);
    ASSERT_TRUE(slow.Commit()) << slow.Error();
    EXPECT_EQ(ReadBytes(f / "report.rpt"), "first");
}

TEST(SafeFile, AStampTellsAFileChangedOrReplacedSinceItWasTaken)
{
    Folder folder;
    const fs::path target = folder.Path() / "tower.quarb";
    EXPECT_FALSE(StampOf(target.string()).exists);
    // A file that did not exist when the stamp was taken has not "changed".
    EXPECT_FALSE(ChangedSince(target.string(), StampOf(target.string())));
    Put(target, "one");
    FileStamp stamp = StampOf(target.string());
    EXPECT_TRUE(stamp.exists);
    EXPECT_FALSE(ChangedSince(target.string(), stamp));
    // Replaced by another writer with bytes of the same length.
    std::string error;
    // Both contents are three bytes long, so the size cannot give the replacement away.
    ASSERT_TRUE(WriteFileSafely(target.string(), "two", error));
    EXPECT_TRUE(ChangedSince(target.string(), stamp));
    stamp = StampOf(target.string());
    // Changed in place with bytes of the same length (a later modification time).
    {
        // Writing t over the first letter of "two" leaves even the contents equal, so the change
        // has to be told by the modification time.
        std::fstream in(target, std::ios::in | std::ios::out | std::ios::binary);
        in.seekp(0);
        in << "t";
    }
    // Sets the time a full second past the stamp, because the write above may fall within the same
    // clock tick as the stamp.
    const timespec later[2] = {{stamp.modifiedSeconds + 1, 0}, {stamp.modifiedSeconds + 1, 0}};
    ::utimensat(AT_FDCWD, target.c_str(), later, 0);
    EXPECT_TRUE(ChangedSince(target.string(), stamp));
    // Gone since: nothing of anybody's would be replaced.
    fs::remove(target);
    EXPECT_FALSE(ChangedSince(target.string(), stamp));
}

TEST(SaveNames, TheExtensionIsAddedBeforeAnyQuestionAndOnlyWhenMissing)
{
    // The cases cover an extension matched without regard to case, a suffix such as .v2 that is
    // part of the name, a dot in a folder name that does not count, and non-ASCII names that pass
    // through unchanged.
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
    // The typed name has no extension and no such file exists; the question arises because the
    // completed name tower.dxf does. The queued answers are used in order, No for this call and
    // Yes for the next.
    EXPECT_FALSE(ConfirmReplacingFile(WithFileExtension((folder.Path() / "tower").string(), "dxf")));
    EXPECT_TRUE(ConfirmReplacingFile(existing.string()));
    ASSERT_EQ(services.messages.shown.size(), 2u);
    EXPECT_EQ(services.messages.shown[0].text,
              "The file " + existing.string() + " already exists. Do you want to replace it?");
    EXPECT_EQ(services.messages.shown[0].buttons, MessageButtons::YesNo);
}
