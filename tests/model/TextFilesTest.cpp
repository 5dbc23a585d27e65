/*
 * Covers reading and writing lines of text, from embedded resources and from disk, along with
 * fixed-column fields, the recent file history and path splitting. Resources, the history store,
 * the clock and write failures are replaced by test doubles, and guard objects undo the resource
 * and clock changes when a test ends. Disk tests work in a temporary folder of their own. The two
 * line readers differ: the resource loader appends to the list and collapses repeated line ends,
 * while the file reader replaces the list and keeps empty lines.
 */
#include "model/TextFiles.h"

#include "model/Resources.h"
#include "support/FakeServices.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

constexpr int kTestResource = 9901;
const char* const kSection = "RecentlyUsedFiles";

// The folder name joins the random seed and the test name, which keeps tests of one run apart.
// Leftovers under the same name are removed first, so counts of directory entries start from zero.
class TempFolder {
public:
    TempFolder()
    {
        path_ = std::filesystem::temp_directory_path() /
                ("quarb_textfiles_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder()
    {
        // Taking an error code keeps a failed removal from throwing out of the destructor, which
        // would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::string Stored(const std::map<std::pair<std::string, std::string>, std::string>& values, const char* name)
{
    auto it = values.find({kSection, name});
    return it == values.end() ? std::string("<none>") : it->second;
}

// Runs in the destructor because a failed ASSERT returns from the test early, and a leftover
// override would reach later tests.
struct ResourceGuard {
    ~ResourceGuard() { ClearResourceOverrides(); }
};

// Declare this after the variable its clock captures by reference. It is then destroyed first, and
// the earlier clock is back before that variable goes away.
struct ClockGuard {
    explicit ClockGuard(RecentFileClock clock) : previous(SetRecentFileClock(std::move(clock))) {}
    ~ClockGuard() { SetRecentFileClock(previous); }
    RecentFileClock previous;
};

} // namespace

TEST(TextFiles, ResourceLines)
{
    ScopedFakeServices services;
    ResourceGuard guard;
    SetResourceOverride(kTestResource, std::string("first\r\n\r\n\r\nsecond\rthird\n\nlast"));
    StringList lines = {"kept"};
    ASSERT_TRUE(LoadResourceLines(kTestResource, lines));
    EXPECT_EQ(lines, (StringList{"kept", "first", "second", "third", "last"}));

    // A text that begins with a line end gives one empty first line; a zero byte ends the text.
    SetResourceOverride(kTestResource, std::string("\r\nA\r\n\0B\r\n", 8));
    lines.clear();
    ASSERT_TRUE(LoadResourceLines(kTestResource, lines));
    EXPECT_EQ(lines, (StringList{"", "A"}));

    SetResourceOverride(kTestResource, std::string());
    EXPECT_FALSE(LoadResourceLines(kTestResource, lines));
    HideResource(kTestResource);
    EXPECT_FALSE(LoadResourceLines(kTestResource, lines));
    EXPECT_FALSE(LoadResourceLines(kTestResource + 1, lines));
    EXPECT_TRUE(services.messages.shown.empty());
}

TEST(TextFiles, ResourceSizeLimit)
{
    ScopedFakeServices services;
    ResourceGuard guard;
    // One byte below the limit still loads. The line end at index 10 leaves kResourceSizeLimit - 1
    // - 11 bytes for the second line, which is the limit less 12.
    std::string bytes(kResourceSizeLimit - 1, 'x');
    bytes[10] = '\n';
    SetResourceOverride(kTestResource, bytes);
    StringList lines;
    ASSERT_TRUE(LoadResourceLines(kTestResource, lines));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].size(), kResourceSizeLimit - 12);
    EXPECT_TRUE(services.messages.shown.empty());

    // A resource of exactly the limit is refused with a message and adds no lines, unlike an empty
    // or hidden one, which fails silently.
    SetResourceOverride(kTestResource, std::string(kResourceSizeLimit, 'x'));
    lines.clear();
    EXPECT_FALSE(LoadResourceLines(kTestResource, lines));
    EXPECT_TRUE(lines.empty());
    ASSERT_EQ(services.messages.shown.size(), 1u);
    EXPECT_EQ(services.messages.shown[0].text, "Error loading file - unexpected file size.");
    EXPECT_EQ(services.messages.shown[0].buttons, MessageButtons::Ok);
}

TEST(TextFiles, WriteThenReadLines)
{
    TempFolder folder;
    const std::string path = folder.File("lines.txt");
    WriteTextFile(path, StringList{"one", "", "three;  / x"});
    EXPECT_EQ(ReadBytes(path), "one\r\n\r\nthree;  / x\r\n");
    // A single directory entry shows that no temporary file was left beside the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);

    StringList lines = {"stale"};
    ReadTextFile(path, lines);
    EXPECT_EQ(lines, (StringList{"one", "", "three;  / x"}));

    // LF, CR and a last line without an end read the same way.
    std::ofstream(path, std::ios::binary) << "a\nb\rc\r\n\nd";
    ReadTextFile(path, lines);
    EXPECT_EQ(lines, (StringList{"a", "b", "c", "", "d"}));

    // Writing again replaces the whole file.
    WriteTextFile(path, StringList{"x"});
    EXPECT_EQ(ReadBytes(path), "x\r\n");

    // LF alone when asked for.
    WriteTextFile(path, StringList{"one", "", "three"}, SafeWrite::RefuseReadOnly, LineEnd::Lf);
    EXPECT_EQ(ReadBytes(path), "one\n\nthree\n");
}

TEST(TextFiles, MissingFileIsAnErrorAndStaysMissing)
{
    TempFolder folder;
    const std::string path = folder.File("absent.txt");
    StringList lines = {"stale"};
    try {
        ReadTextFile(path, lines);
        FAIL() << "no error for a missing file";
    } catch (const CQuarbError& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
    }
    // The stale line is gone even though the read failed, so callers cannot count on keeping their
    // old list.
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(TextFiles, FailedWriteLeavesTheOldFile)
{
    TempFolder folder;
    // The target is a folder: the rename fails and nothing half-written remains.
    const std::string folderTarget = folder.File("sub");
    std::filesystem::create_directories(std::filesystem::path(folderTarget) / "inner");
    EXPECT_THROW(WriteTextFile(folderTarget, StringList{"a"}), CQuarbError);
    // The one entry left is sub itself, so the temporary file was removed after the failure.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
    EXPECT_TRUE(std::filesystem::is_directory(folderTarget));

    // The temporary file cannot be created: the old file keeps every byte and
    // the message gives the system's reason.
    const std::string target = folder.File("model.quarb");
    WriteFileAtomically(target, "old\r\nlines");
    {
        ScopedWriteFailure failure(SafeWriteStep::CreateTemporary, EACCES);
        try {
            WriteTextFile(target, StringList{"new"});
            ADD_FAILURE() << "no error";
        } catch (const CQuarbError& e) {
            EXPECT_EQ(std::string(e.what()), "Unable to write file " + target + " (Permission denied)");
        }
    }
    EXPECT_EQ(ReadBytes(target), "old\r\nlines");

    // A folder that does not exist.
    EXPECT_THROW(WriteTextFile(folder.File("no/such/file.txt"), StringList{"a"}), CQuarbError);
}

// Columns count from 1 and include both ends. Columns 1 to 5 hold "  12." and give 12.0, and a
// number stops at the first character that does not fit, so "  34xyz" gives 34. Text past the end
// of the line is padded with blanks to the full width, which reads as zero for numbers. A first
// column of 0 or a reversed range gives an empty text.
TEST(TextFiles, ColumnFields)
{
    const std::string line = "  12.5  34xyz";
    EXPECT_EQ(ReadColumnText(line, 1, 6), "  12.5");
    EXPECT_DOUBLE_EQ(ReadColumnReal(line, 1, 6), 12.5);
    EXPECT_DOUBLE_EQ(ReadColumnReal(line, 1, 5), 12.0);
    EXPECT_EQ(ReadColumnInt(line, 7, 13), 34);
    EXPECT_EQ(ReadColumnText(line, 12, 16), "yz   ");
    EXPECT_EQ(ReadColumnText("ab", 5, 8), "    ");
    EXPECT_DOUBLE_EQ(ReadColumnReal("ab", 5, 8), 0.0);
    EXPECT_EQ(ReadColumnInt("ab", 5, 8), 0);
    EXPECT_EQ(ReadColumnText("abc", 0, 2), "");
    EXPECT_EQ(ReadColumnText("abc", 3, 2), "");
}

TEST(TextFiles, RecentFileHistory)
{
    ScopedFakeServices services;
    std::int64_t now = 1700000000;
    ClockGuard clock([&now] { return now; });

    AddRecentFile("/models/a.quarb");
    now += 10;
    AddRecentFile("/models/b.quarb");
    now += 10;
    AddRecentFile("/models/a.quarb"); // saved again: one entry, at the head, newer stamp
    now += 10;
    AddRecentFile("/models/A.quarb"); // letter case makes a different file
    auto& values = services.profile.values;
    // An entry is the time right-aligned in 12 characters, followed directly by the path. The
    // newest entry is File 1.
    EXPECT_EQ(Stored(values, "File 1"), "  1700000030/models/A.quarb");
    EXPECT_EQ(Stored(values, "File 2"), "  1700000020/models/a.quarb");
    EXPECT_EQ(Stored(values, "File 3"), "  1700000010/models/b.quarb");
    EXPECT_EQ(Stored(values, "File 4"), "<none>");

    StringList history;
    ReadRecentFiles(history);
    EXPECT_EQ(history.size(), 3u);
}

TEST(TextFiles, RecentFileHistoryKeepsAHundred)
{
    ScopedFakeServices services;
    std::int64_t now = 5;
    ClockGuard clock([&now] { return now; });
    // A gap in the stored numbers is skipped when read.
    services.profile.values[{kSection, "File 7"}] = "           1/old.quarb";
    // The clock moves before each call, so file i is stamped 5 + i: 6 for the first and 105 for
    // the last. The old entry with stamp 1 would be number 101 and drops out.
    for (int i = 1; i <= 100; ++i) {
        ++now;
        AddRecentFile("/m/" + std::to_string(i) + ".quarb");
    }
    StringList history;
    ReadRecentFiles(history);
    ASSERT_EQ(history.size(), 100u);
    EXPECT_EQ(history.front(), "         105/m/100.quarb");
    EXPECT_EQ(history.back(), "           6/m/1.quarb"); // the oldest model file pushed out
    EXPECT_EQ(services.profile.values.count({kSection, "File 101"}), 0u);
    for (const std::string& entry : history) EXPECT_EQ(entry.find("old.quarb"), std::string::npos);
}

TEST(TextFiles, WriteRecentFilesClearsOldNumbers)
{
    ScopedFakeServices services;
    auto& values = services.profile.values;
    values[{kSection, "File 1"}] = "x";
    values[{kSection, "File 5"}] = "y";
    // The empty string takes no number, so first becomes File 1. File 5 lies past the new end and
    // is blanked, since a leftover value would come back as history on the next read.
    WriteRecentFiles(StringList{"", "first", "second"});
    EXPECT_EQ(Stored(values, "File 1"), "first");
    EXPECT_EQ(Stored(values, "File 2"), "second");
    EXPECT_EQ(Stored(values, "File 5"), "");
}

// Both slash and backslash separate folders, and only the last dot after the final separator
// starts an extension. The extension comes back in lower case with its dot, while the base name
// keeps its case, so m.tar.GZ has the extension .gz.
TEST(TextFiles, PathParts)
{
    EXPECT_EQ(GetFileExtension("/a/b/Model.QUARB"), ".quarb");
    EXPECT_EQ(GetFileExtension("/a.b/model"), "");
    EXPECT_EQ(GetFileExtension("C:\\a\\m.Qrw"), ".qrw");
    EXPECT_EQ(GetFileExtension("/a/m.tar.GZ"), ".gz");
    EXPECT_EQ(GetFileBaseName("/a/b/Model.QUARB"), "Model");
    EXPECT_EQ(GetFileBaseName("/a.b/model"), "model");
    EXPECT_EQ(GetFileBaseName("C:\\a\\m.tar.gz"), "m.tar");
    EXPECT_EQ(GetFileBaseName(""), "");
}
