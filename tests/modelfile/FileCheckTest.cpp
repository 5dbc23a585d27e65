/*
 * Runs the input checker over small files on disk and over lines in memory, and mostly compares
 * the complete error list, not just its length. The usual path is text to TempFile, to
 * CFileCheck::Run, to ErrorList, where an error is two entries that Pair builds. The tests fix
 * what the rest relies on: the first line decides whether the others are looked at, line numbers
 * count blank lines, the check stops at the 101st error, and splitting the work over threads must
 * not change the list. The last two tests go one level up to CheckModelFile, which turns the list
 * into a question, and so need the fake message service.
 */
#include "modelfile/CheckModelFile.h"
#include "modelfile/FileCheck.h"

#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Case does not matter to the checker, and a version 8 header passes as well; AcceptedHeaders
// holds both.
const std::string kHeader = "QUARB Input File - Version 9";
// The same text is expected whatever is wrong with the first line.
const std::string kHeaderError = "First line in file must be \"QUARB Input File - Version 9\"";

// A model file in a fresh temporary folder, removed with the object.
class TempFile {
public:
    explicit TempFile(const std::string& bytes)
    {
        // The address tells apart objects that live at the same time, and the counter those that
        // get the same stack address one after the other.
        folder_ = std::filesystem::temp_directory_path() /
                  ("quarb_filecheck_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + "_" +
                      std::to_string(counter_++));
        std::filesystem::create_directories(folder_);
        path_ = (folder_ / "tower.quarb").string();
        // Binary mode keeps the line ends as given. In text mode Windows would write "\n" as
        // "\r\n", and the tests of the single line ends would not test them.
        std::ofstream out(path_, std::ios::binary);
        // The whole string is written, NUL bytes included. The stream closes at the end of the
        // constructor, so the checker finds a complete file.
        out << bytes;
    }
    // The path is valid only while the object lives, so it must outlive each Run that reads it.
    ~TempFile() { std::filesystem::remove_all(folder_); }
    const std::string& Path() const { return path_; }

private:
    // Shared by all the objects. A plain int is enough because they are built on the test's own
    // thread.
    static inline int counter_ = 0;
    std::filesystem::path folder_;
    std::string path_;
};

// The file is gone when this returns, but the check keeps its results. Running the returned object
// again would fail to open the file.
CFileCheck RunOn(const std::string& bytes)
{
    TempFile file(bytes);
    CFileCheck check(file.Path());
    check.Run();
    return check;
}

// The two entries of one error: Pair(5, "m", "Wire = 1") gives "Line #5 - m" and "  >Wire = 1<".
StringList Pair(int number, const std::string& message, const std::string& line)
{
    return {"Line #" + std::to_string(number) + " - " + message, "  >" + line + "<"};
}

} // namespace

// A file of no bytes is not held to the header rule. A file whose first line is empty is:
// RejectedHeadersStopTheCheck has that case.
TEST(FileCheck, EmptyFilePasses)
{
    CFileCheck check = RunOn("");
    EXPECT_EQ(check.ErrorFlag(), 0);
    EXPECT_TRUE(check.ErrorList().empty());
}

TEST(FileCheck, ErrorEntriesNameLineAndQuoteIt)
{
    std::string text = kHeader + "\r\n";
    for (int i = 2; i < 12; ++i) text += "Joint = " + std::to_string(i) + ";\r\n";
    text += "Joint = 5; ICD = 9;   \r\n";
    CFileCheck check = RunOn(text);
    EXPECT_EQ(check.ErrorFlag(), 1);
    EXPECT_EQ(check.ErrorList(), Pair(12, "Invalid ICD data - out of range", "Joint = 5; ICD = 9;"));
}

TEST(FileCheck, AcceptedHeaders)
{
    for (const char* header : {"QUARB Input File - Version 9", "quarb input file - version 9", "QUARB INPUT FILE - VERSION 8"}) {
        CFileCheck check = RunOn(std::string(header) + "\r\nJoint = 1;\r\n");
        EXPECT_EQ(check.ErrorFlag(), 0) << header;
        EXPECT_TRUE(check.ErrorList().empty()) << header;
    }
}

// The checker accepts exactly the first lines that the model file store accepts:
// trailing blanks or tabs make the header wrong for both.
TEST(FileCheck, RejectedHeadersStopTheCheck)
{
    for (const std::string& header : {kHeader + " ", kHeader + "\t", " " + kHeader, std::string(),
             std::string("QUARB Input File - Version 10")}) {
        // Both lines after the header are wrong too. They must not be reported, which shows that
        // the check ends at the first line.
        CFileCheck check = RunOn(header + "\r\nJoint = 0;\r\nFoo\r\n");
        EXPECT_EQ(check.ErrorFlag(), 1) << header;
        EXPECT_EQ(check.ErrorList(), StringList{kHeaderError}) << header;
    }
}

TEST(FileCheck, MissingFile)
{
    CFileCheck check((std::filesystem::temp_directory_path() / "quarb_no_such_folder" / "none.quarb").string());
    check.Run();
    EXPECT_EQ(check.ErrorFlag(), 1);
    EXPECT_EQ(check.ErrorList(), StringList{"Failed to open file."});

    // A folder exists, and on some platforms it can even be opened like a file, but it must give
    // the same message as a missing file.
    CFileCheck folder(std::filesystem::temp_directory_path().string());
    folder.Run();
    EXPECT_EQ(folder.ErrorList(), StringList{"Failed to open file."});
}

TEST(FileCheck, BlankLinesKeepTheirNumbers)
{
    for (const std::string& eol : {std::string("\r\n"), std::string("\n"), std::string("\r")}) {
        const std::string text = kHeader + eol + eol + "Joint = 1;" + eol + "   \t" + eol + "Wire = 1" + eol;
        CFileCheck check = RunOn(text);
        EXPECT_EQ(check.ErrorList(), Pair(5, "Unknown line type detected", "Wire = 1"));
    }
}

TEST(FileCheck, HeaderTextOnALaterLineIsUnknown)
{
    // The last line has no line end and must still be checked.
    CFileCheck check = RunOn(kHeader + "\r\n" + kHeader);
    EXPECT_EQ(check.ErrorList(), Pair(2, "Unknown line type detected", kHeader));
}

// A long physical line is one line: member group lines often pass 511 characters.
TEST(FileCheck, LongLineIsOneLine)
{
    // Repeating a field is allowed, so the line can grow past 600 characters without an error. The
    // wrong Kz is put at the very end, where it is found only if the whole line is read.
    std::string group = "Member Group = G1; MType = 1;";
    while (group.size() < 600) group += " Lx = 12.5; Kx = 1;";
    std::string badGroup = group + " Kz = -1;";
    const std::string text = kHeader + "\r\n" + group + "\r\n" + badGroup + "\r\nJoint = 0;\r\n";
    CFileCheck check = RunOn(text);
    // Numbers 3 and 4 hold only if neither long line is cut in pieces. FileLines has four entries,
    // so the last line end does not open a fifth line.
    StringList expected = Pair(3, "Invalid value in Kz field", badGroup);
    const StringList joint = Pair(4, "Invalid Joint label data - out of range", "Joint = 0;");
    expected.insert(expected.end(), joint.begin(), joint.end());
    EXPECT_EQ(check.ErrorList(), expected);
    EXPECT_EQ(check.FileLines().size(), 4u);
}

TEST(FileCheck, LineOfExactly511CharactersIsOneLine)
{
    std::string line = "/";
    line.resize(511, 'c');
    CFileCheck check = RunOn(kHeader + "\n" + line + "\nWire\n");
    EXPECT_EQ(check.ErrorList(), Pair(3, "Unknown line type detected", "Wire"));
}

// Like the model file store, the text ends at a NUL byte; the checker reports it
// at the line that held it, after that line's own errors.
TEST(FileCheck, NulEndsTheTextAndIsReported)
{
    // The NUL is added as a string of one character, because inside a literal it would end the
    // text when converted to std::string. Neither "Wire" may be reported, as both stand behind it.
    const std::string text = kHeader + "\r\nJoint = 0;" + std::string(1, '\0') + "Wire\r\nWire\r\n";
    CFileCheck check = RunOn(text);
    StringList expected = Pair(2, "Invalid Joint label data - out of range", "Joint = 0;");
    const StringList nul = Pair(2, "Invalid character (NUL) - the rest of the file is not read", "Joint = 0;");
    expected.insert(expected.end(), nul.begin(), nul.end());
    EXPECT_EQ(check.ErrorList(), expected);
    EXPECT_EQ(check.FileLines().size(), 2u);

    // With nothing before the NUL the quoted text is empty, so the second entry is "  ><".
    CFileCheck atLineStart = RunOn(kHeader + "\r\n" + std::string(1, '\0') + "Wire\r\n");
    EXPECT_EQ(atLineStart.ErrorList(), Pair(2, "Invalid character (NUL) - the rest of the file is not read", ""));
}

TEST(FileCheck, HundredErrorsAreCheckedToTheEnd)
{
    std::string text = kHeader + "\r\n";
    for (int i = 0; i < 100; ++i) text += "Joint = 0;\r\n";
    text += "Joint = 1;\r\n";
    CFileCheck check = RunOn(text);
    ASSERT_EQ(check.ErrorList().size(), 200u);
    EXPECT_EQ(check.ErrorList()[198], "Line #101 - Invalid Joint label data - out of range");
    EXPECT_EQ(check.ErrorList()[199], "  >Joint = 0;<");
}

TEST(FileCheck, TheHundredAndFirstErrorEndsTheCheck)
{
    std::string text = kHeader + "\r\n";
    // 99 errors fill entries 0 to 197. In the next line the label is the 100th error and ICD the
    // 101st. Then come the two entries of the unexpected error and the closing text: 198 + 2 + 2 +
    // 2 + 1 = 205. PS and the line after it are not reported.
    for (int i = 0; i < 99; ++i) text += "Joint = 0;\r\n";
    text += "Joint = 0; ICD = 0; PS = 9;\r\nJoint = 0;\r\n";
    CFileCheck check = RunOn(text);
    const StringList& list = check.ErrorList();
    ASSERT_EQ(list.size(), 205u);
    EXPECT_EQ(check.ErrorFlag(), 1);
    const std::string line = "Joint = 0; ICD = 0; PS = 9;";
    EXPECT_EQ(list[198], "Line #101 - Invalid Joint label data - out of range");
    EXPECT_EQ(list[200], "Line #101 - Invalid ICD data - out of range");
    EXPECT_EQ(list[201], "  >" + line + "<");
    EXPECT_EQ(list[202], "Line #101 - An unexpected error occured");
    EXPECT_EQ(list[203], "  >" + line + "<");
    EXPECT_EQ(list[204], "    Unexpected error - File check stopped - Too many errors detected");
}

// Runs of lines are checked side by side; the list must be the one loop's, entry
// for entry, wherever the runs begin: errors spread over runs, the limit reached
// inside a run or just at its end, a NUL, entries left by an earlier check.
TEST(FileCheck, RunsOnThreadsGiveTheOneLoopsList)
{
    // Each round is a good line, the bad line and a blank line, so the runs begin at different
    // kinds of line and the numbers depend on blanks being counted: the bad lines are 3, 6, 9 and
    // so on.
    const auto errors = [](int count, const std::string& bad) {
        std::string text = kHeader + "\r\n";
        for (int i = 0; i < count; ++i) text += "Joint = 1; X = 0;\r\n" + bad + "\r\n\r\n";
        return text + "Joint = 2;\r\n";
    };
    // The 99 rounds give one error each, since the member line passes. The next line holds the
    // 100th and 101st errors, so the check must stop in the middle of a line, with lines left over
    // for other runs.
    std::string stopInside = kHeader + "\r\n";
    for (int i = 0; i < 99; ++i) stopInside += "Joint = 0;\r\nMember = 1; JtA = 1;\r\n";
    stopInside += "Joint = 0; ICD = 0; PS = 9;\r\nJoint = 0;\r\nJoint = 0;\r\n";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"no error", errors(40, "Member = 1; JtA = 1; JtB = 2;")},
        {"errors in every run", errors(30, "Joint = 0;")},
        {"unknown lines", errors(20, "Wire nothing")},
        {"exactly the limit", errors(100, "Joint = 0;")},
        {"one past the limit", errors(101, "Joint = 0;")},
        {"far past the limit", errors(300, "Joint = 0; ICD = 9;")},
        {"stopped inside a line", stopInside},
        {"a NUL", errors(12, "Joint = 0;") + "Joint = 0;" + std::string(1, '\0') + "Joint = 0;\r\n"},
    };
    for (const auto& c : cases) {
        TempFile file(c.text);
        // With earlier at 1 each object runs twice. In the case of exactly one hundred errors the
        // second pass then goes over the limit at its first error.
        for (const int earlier : {0, 1}) {
            // An earlier check's entries stay in front and count towards the limit.
            CFileCheck loop(file.Path());
            // One thread is the reference for the lists below.
            loop.SetThreads(1);
            for (int i = 0; i <= earlier; ++i) loop.Run();
            // Run lengths go from 1, a cut at each line, to 4096, more than the longest text here,
            // which has 902 lines and so fits in one run.
            for (const int threads : {2, 3, 8})
                for (const int perRun : {1, 2, 3, 7, 64, 4096}) {
                    CFileCheck runs(file.Path());
                    runs.SetThreads(threads, perRun);
                    for (int i = 0; i <= earlier; ++i) runs.Run();
                    EXPECT_EQ(runs.ErrorList(), loop.ErrorList())
                        << c.what << ", " << threads << " threads, runs of " << perRun << ", earlier " << earlier;
                    EXPECT_EQ(runs.ErrorFlag(), loop.ErrorFlag()) << c.what;
                }
        }
    }
}

TEST(FileCheck, SecondRunAppends)
{
    TempFile file(kHeader + "\r\nJoint = 0;\r\n");
    CFileCheck check(file.Path());
    check.Run();
    check.Run();
    // One error is two entries, and the second run adds the same two behind them. The list is not
    // cleared by Run.
    EXPECT_EQ(check.ErrorList().size(), 4u);
    EXPECT_EQ(check.ErrorFlag(), 1);
}

TEST(FileCheck, LinesInMemory)
{
    // Lines in memory carry no header.
    EXPECT_TRUE(CheckModelFileLines({"Joint = 1; X = 0;", "", "Member = 1; JtA = 1; JtB = 2;"}).empty());
    // Numbering starts at 2 unless told otherwise, as if a header stood before the lines, so the
    // third line is number 4. The empty line counts.
    EXPECT_EQ(CheckModelFileLines({"Joint = 1;", "", "Joint = 0;  "}),
        Pair(4, "Invalid Joint label data - out of range", "Joint = 0;"));
    // Checked by the validator of the kind given, whatever the line begins with.
    EXPECT_EQ(CheckModelFileLine("Joint = 0;", 13, 9), Pair(9, "Invalid field descriptor - JOINT", "Joint = 0;"));

    // One line can reach the limit too; it ends as a file would.
    std::string plate = "Plate = 1";
    // 121 joints where 8 are allowed: each one past the eighth is an error of its own, 113 in all,
    // so a single line passes the limit of one hundred.
    for (int i = 0; i < 120; ++i) plate += ",1";
    const StringList list = CheckModelFileLine(plate, 14);
    ASSERT_EQ(list.size(), 205u);
    EXPECT_EQ(list[204], "    Unexpected error - File check stopped - Too many errors detected");
}

TEST(CheckModelFile, PassingFileShowsNothing)
{
    // Must exist before CheckModelFile is called, so that its message goes to the fake and not to
    // a window.
    ScopedFakeServices services;
    TempFile file(kHeader + "\r\nJoint = 1;\r\n");
    const ModelFileCheckResult result = CheckModelFile(file.Path());
    EXPECT_TRUE(result.passed);
    EXPECT_FALSE(result.showErrorList);
    EXPECT_TRUE(result.errorListLines.empty());
    EXPECT_TRUE(services.messages.shown.empty());
}

TEST(CheckModelFile, ErrorsAskAndListThem)
{
    for (MessageResult answer : {MessageResult::Ok, MessageResult::Cancel}) {
        ScopedFakeServices services;
        // The answer is put in place first, because the question is asked inside the call.
        services.messages.answers.push_back(answer);
        TempFile file(kHeader + "\r\nJoint = 0;\r\n");
        const ModelFileCheckResult result = CheckModelFile(file.Path());
        EXPECT_FALSE(result.passed);
        // The answer decides only whether the list is to be shown. The lines themselves are filled
        // in for both answers, as the comparison below requires.
        EXPECT_EQ(result.showErrorList, answer == MessageResult::Ok);
        ASSERT_EQ(services.messages.shown.size(), 1u);
        const ShownMessage& shown = services.messages.shown[0];
        EXPECT_EQ(shown.text, "Errors were detected while loading the file " + file.Path() +
                                  ". Press OK to view a list of the errors. Press Cancel to continue without "
                                  "viewing errors.");
        EXPECT_EQ(shown.buttons, MessageButtons::OkCancel);
        EXPECT_EQ(shown.icon, MessageIcon::Error);
        // Four heading lines, two of them empty, come before the checker's own entries.
        EXPECT_EQ(result.errorListLines,
            (StringList{"File: " + file.Path(), "", "Errors detected during file load:", "",
                "Line #2 - Invalid Joint label data - out of range", "  >Joint = 0;<"}));
    }
}
