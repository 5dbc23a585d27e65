/*
 * Checks how a model file is read, stored, saved and refused. Text goes into a CModelFile from the
 * small fixture, from bytes in memory or from a file in a temporary folder, and the tests then
 * look at four results: the model, the stored lines, the unkept lines and the messages shown.
 * Document ties a model to its store, and a ScopedFakeServices stands before every Document so
 * that messages and events land in lists the test can read. The expected texts are exact, so a
 * change of wording, line order or line ends in the store shows up here. The later tests read one
 * large text on one thread and on several and compare both outcomes as plain strings.
 */
#include "model/Body.h"
#include "model/ComponentConfiguration.h"
#include "model/ModelData.h"
#include "model/ModelRecords.h"
#include "model/NumberText.h"
#include "model/UpdateEvents.h"
#include "modelfile/FileCheck.h"
#include "modelfile/ModelFile.h"
#include "model/Resources.h"
#include "model/TextFiles.h"
#include "support/FakeServices.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// The build has to define QUARB_FIXTURES_DIR. Wrapping it in a std::string first makes the + join
// strings instead of adding to a pointer.
std::string Fixture(const char* name) { return std::string(QUARB_FIXTURES_DIR) + "/" + name; }

// Replaces whatever the file held. The stream closes when the function returns, so the bytes can
// be read back or loaded straight afterwards.
void WriteBytes(const fs::path& path, const std::string& bytes)
{
    // Binary mode keeps CR, LF and NUL bytes as given; text mode on Windows would turn each LF
    // into CR LF and spoil the tests of line ends and sizes. Since the bytes come as a
    // std::string, NULs inside them are written too.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A folder for one test, removed with its contents at the end of the scope, also when an ASSERT
// leaves the test early.
class TempDir {
public:
    TempDir()
    {
        // The running test's name keeps the folders of different tests apart. It is asked from
        // current_test_info(), which is null outside a running test, so a TempDir can only be made
        // inside one.
        path = fs::temp_directory_path() /
               ("quarb-modelfile-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The same name can come up again in a later run, so leftovers of a run that was cut short
        // are cleared first. The directory count after a save relies on an empty start.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    fs::path path;
};

// The order of the members matters: the store is given the model's address, so the model is built
// before it and destroyed after it. A copied Document would have a store that still points at the
// first one's model.
struct Document {
    CModelData model;
    CModelFile file{&model};
};

// The lines of the small fixture as a save writes them: grouped by kind.
const StringList kSmallSaved = {
    "General Info = Test Tower; SType = Standard; Stress = ASCE10; Restraints = Auto;",
    "Analysis = Frame;",
    "Wind Profile = P1; Kz = 2.5, 800, 2.0, 9.0, 30, 0;",
    "ADF = 0.003",
    "/ Test tower for the model file store",
    "/ Legs follow",
    "Load Case = LC1; Type = ASCE74 Exp C; Angle = 0; Vel = 90; Profile = P1;",
    "Load Case = LC2; Type = QVR; Angle = 90; Vel = 80;",
    "Mat = 250; Description = A572-65; Code = EMS; E = 29000; G = 11200; Density = 490; Fy = 65; Fu = 80",
    "Insulator = I1",
    "  Insulator Height = 5",
    "  Insulator Sub = 1.1",
    "Body = Top;",
    "Joint = 1; X = 0; Y = 0; Z = 100;",
    "Joint = 2; X = 5; Y = 5; Z = 90;",
    "Joint = 3; X = -5; Y = 5; Z = 90;",
    "Joint = 4; X = 0; Y = 0; Z = 80;",
    "Member = M1; JtA = 1; JtB = 2;",
    "Member Group = G1; Section = L3X3X1/4; Mat = 250;",
    "Support = 2; Type = Pin;",
    "Joint Load = LC1; Joint = 1; FZ = -100;",
    "Joint Load = ALL; Joint = 2; FZ = -5;",
    "Body = Bottom;",
    "Joint = 10; X = 10; Y = 10; Z = 0;",
    "Joint = 11; X = 1; Y = 1; Z = 1;",
    "Leg = L1",
    "  Leg Top Height = 20",
    "  Leg Bolt Count = 4",
    "Leg = L2",
    "  Leg Height = 30",
    "Component Configuration = C1; Body = Top; LEG1 = L1; LEG2 = L2, 5, 6;",
};

// Everything a test compares between two models read from the same lines.
std::string Describe(CModelData& m)
{
    std::string s;
    // One key=value pair goes on each line, so that a failed comparison of two descriptions points
    // to the entry that differs.
    auto add = [&](const std::string& k, const std::string& v) { s += k + "=" + v + "\n"; };
    add("bodies", std::to_string(m.BodyCount()));
    // Bodies are numbered from 1 in Get(), and the upper bound is included.
    for (int b = 1; b <= m.BodyCount(); ++b) {
        CBody* body = m.Bodies.Get(b);
        add("body", body->Name + " j" + std::to_string(body->JointCount()) + " m" + std::to_string(body->MemberCount()) +
                        " g" + std::to_string(body->MemberGroupCount()) + " s" + std::to_string(body->SupportCount()) +
                        " jl" + std::to_string(body->JointLoadCount()));
        // Labels are listed in the order the body holds them, so a changed order counts as a
        // difference as much as a lost joint does.
        for (const auto& joint : body->Joints) add("joint", std::to_string(joint->Joint));
        for (const auto& load : body->JointLoads) add("load", load->JointLoad + "@" + std::to_string(load->Joint));
    }
    for (const std::string& label : m.LoadCaseLabels) add("lc-label", label);
    // The first Kz value and the ProfileGiven flag tell whether the load case found its wind
    // profile, which a count of load cases would not show.
    for (const auto& lc : m.LoadCases)
        add("lc", lc->LoadCase + " c1=" + std::to_string(lc->Kz[0]) + " given=" + std::to_string(lc->ProfileGiven));
    add("legs", std::to_string(m.LegCount()));
    add("insulators", std::to_string(m.InsulatorCount()));
    add("ccs", std::to_string(m.ComponentConfigurationCount()));
    add("configs", std::to_string(m.ConfigurationCount()));
    add("materials", std::to_string(m.MaterialCount()));
    add("profiles", std::to_string(m.WindProfileCount()));
    add("adf", std::to_string(m.ADF));
    // The three flags run together as digits: the small fixture with Restraints = Auto gives 111.
    add("restraints", std::to_string(m.TranslationalRestraints) + std::to_string(m.RotationalRestraints) +
                          std::to_string(m.AutoRestraints));
    return s;
}

} // namespace

// Loads the fixture once and checks the model record by record. Counts that later lines index into
// are asserted, so a short list ends the test instead of being read past its end.
TEST(ModelFile, SmallFixtureLoadsWithItsCountsAndLabels)
{
    ScopedFakeServices services;
    Document doc;
    ASSERT_TRUE(doc.file.LoadFile(Fixture("small.quarb")));
    CModelData& m = doc.model;

    ASSERT_EQ(m.BodyCount(), 2);
    EXPECT_EQ(m.GetBodyName(1), "Top");
    EXPECT_EQ(m.GetBodyName(2), "Bottom");
    // Joint 3 follows an option line and joint 4 an old CONFIGURATION line: the
    // store files both with body Top, and so does the model.
    EXPECT_EQ(m.Bodies.Get(1)->JointCount(), 4);
    EXPECT_EQ(m.Bodies.Get(1)->MemberCount(), 1);
    EXPECT_EQ(m.Bodies.Get(1)->MemberGroupCount(), 1);
    EXPECT_EQ(m.Bodies.Get(1)->SupportCount(), 1);
    // Joint 11 follows the COMPONENT CONFIGURATION line: the last body keeps it.
    EXPECT_EQ(m.Bodies.Get(2)->JointCount(), 2);
    // The old CONFIGURATION line makes no configuration; it is one of the unkept lines checked at
    // the end of this test.
    EXPECT_EQ(m.ConfigurationCount(), 0);

    // The ALL joint load expands over both load cases and is no label itself.
    EXPECT_EQ(m.LoadCaseLabels, (StringList{"LC1", "LC2"}));
    // One load is given for LC1 and one for ALL, which becomes a load for LC1 and one for LC2: 1 +
    // 2 = 3.
    EXPECT_EQ(m.Bodies.Get(1)->JointLoadCount(), 3);

    // The wind profile follows its load case in the file and is still found.
    ASSERT_EQ(m.LoadCaseCount(), 2);
    // 2.5 is the first Kz value of profile P1, which LC1 names. LC1 gives no Kz list of its own.
    EXPECT_DOUBLE_EQ(m.GetLoadCase(1)->Kz[0], 2.5);
    EXPECT_EQ(m.GetLoadCase(1)->ProfileGiven, 1);

    EXPECT_EQ(m.LegCount(), 2);
    EXPECT_EQ(m.GetLegName(2), "L2");
    EXPECT_DOUBLE_EQ(m.GetLeg(1)->TopHeight, 20.0);
    EXPECT_EQ(m.GetLeg(1)->BoltCount, 4);
    EXPECT_DOUBLE_EQ(m.GetLeg(2)->Height, 30.0);
    ASSERT_EQ(m.InsulatorCount(), 1);
    EXPECT_DOUBLE_EQ(m.GetInsulator(1)->Height, 5.0);
    ASSERT_EQ(m.GetInsulator(1)->SubConductors.size(), 1u);
    // The indented line "Insulator Sub = 1.1" becomes one entry of the list, with its number as
    // the first value.
    EXPECT_DOUBLE_EQ(m.GetInsulator(1)->SubConductors[0].Values[0], 1.1);
    ASSERT_EQ(m.ComponentConfigurationCount(), 1);
    EXPECT_EQ(m.GetComponentConfigurationLabel(1), "C1");
    EXPECT_EQ(m.GetComponentConfigurationBody(1), "Top");
    // This getter counts both configurations and legs from 1, while the Legs array used below
    // counts from 0, so LEG2 is leg 2 here and Legs[1] there.
    EXPECT_EQ(m.GetComponentConfigurationLeg(1, 2), "L2");
    // In "LEG2 = L2, 5, 6" the leg's name comes first and the two joint numbers after it fill
    // Jnt[0] and Jnt[1].
    EXPECT_EQ(m.ComponentConfigurations.Get(1)->Legs[1].Jnt[0], 5);
    EXPECT_EQ(m.ComponentConfigurations.Get(1)->Legs[1].Jnt[1], 6);
    EXPECT_EQ(m.MaterialCount(), 1);
    EXPECT_DOUBLE_EQ(m.ADF, 0.003);
    // The single word Auto on the General Info line switches on all three restraint flags.
    EXPECT_EQ(m.AutoRestraints, 1);
    EXPECT_EQ(m.TranslationalRestraints, 1);
    EXPECT_EQ(m.RotationalRestraints, 1);

    // Unkept lines are listed and the user is warned once, naming them.
    ASSERT_EQ(doc.file.GetUnkeptLines().size(), 4u);
    // Unkept lines stand in file order under the number they had in the file, so entry 0 is the
    // first one met and entry 3 the last.
    EXPECT_EQ(doc.file.GetUnkeptLines()[0].LineNumber, 16);
    EXPECT_EQ(doc.file.GetUnkeptLines()[0].Text, "not a record line");
    EXPECT_EQ(doc.file.GetUnkeptLines()[3].Text, "Outline = 1, 2, 3");
    ASSERT_EQ(services.messages.shown.size(), 1u);
    EXPECT_EQ(services.messages.shown[0].icon, MessageIcon::Warning);
    // The search looks for one line's text within the message and leaves the wording around it
    // free.
    EXPECT_NE(services.messages.shown[0].text.find("Line 20: Configuration = Old"), std::string::npos);
}

TEST(ModelFile, SaveRegroupsLinesWithCrLfAndReopensToTheSameModel)
{
    ScopedFakeServices services;
    TempDir dir;
    Document first;
    ASSERT_TRUE(first.file.LoadFile(Fixture("small.quarb")));
    StringList lines;
    // The list leaves out the header, which is why kSmallSaved starts at General Info and the
    // expected file text below adds the header itself.
    first.file.GetAllLines(lines);
    EXPECT_EQ(lines, kSmallSaved);

    const fs::path saved = dir.path / "saved.quarb";
    ASSERT_TRUE(first.file.SaveFile(saved.string()));
    std::string expected = "QUARB Input File - Version 9";
    // CR LF is put in front of each line, not behind it, so the saved file ends with its last
    // record and has no closing line end.
    for (const std::string& line : kSmallSaved) expected += "\r\n" + line;
    EXPECT_EQ(ReadBytes(saved), expected);
    // The default-made iterator marks the end of the folder, so the distance is its number of
    // entries. A count of 1 shows that the save leaves no helper file beside its result.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), {}), 1);
    // The open warned about the four unkept lines; the first save says they are gone, once.
    ASSERT_EQ(services.messages.shown.size(), 2u);
    // rfind with position 0 can only match at the very start, which makes it a test for the
    // beginning of the message.
    EXPECT_EQ(services.messages.shown[1].text.rfind("4 line(s) of the file as it was opened", 0), 0u);
    // The second save must be silent: the message count stays at 2, one from the open and one from
    // the first save.
    ASSERT_TRUE(first.file.SaveFile(saved.string()));
    EXPECT_EQ(services.messages.shown.size(), 2u);

    // A second model and store read the saved file, so nothing of the first document can make the
    // comparison succeed.
    Document second;
    ASSERT_TRUE(second.file.LoadFile(saved.string()));
    StringList reread;
    second.file.GetAllLines(reread);
    // Lines that are already grouped must keep their order when read again; otherwise each save
    // would shuffle the file.
    EXPECT_EQ(reread, kSmallSaved);
    EXPECT_EQ(Describe(second.model), Describe(first.model));
    EXPECT_TRUE(second.file.GetUnkeptLines().empty());

    // The first rebuild gives the model that the open gave.
    const std::string opened = Describe(first.model);
    // The description was taken as a string before this call, so the rebuild cannot change what it
    // is compared with.
    ASSERT_TRUE(first.file.RebuildModel());
    EXPECT_EQ(Describe(first.model), opened);
}

// Makes one save fail on purpose and checks that the target keeps its old bytes and that the
// message says so.
TEST(ModelFile, FailedSaveLeavesThePreviousFileUntouched)
{
    ScopedFakeServices services;
    TempDir dir;
    Document doc;
    ASSERT_TRUE(doc.file.LoadFile(Fixture("small.quarb")));
    const fs::path target = dir.path / "model.quarb";
    // The earlier contents are no model text, so even a partial overwrite would be seen.
    WriteBytes(target, "previous contents");
    // The disk fills while the file is written.
    {
        // The simulated failure lasts for this block only. Its error code ENOSPC is what puts "No
        // space left on device" into the message expected below.
        ScopedWriteFailure failure(SafeWriteStep::Write, ENOSPC);
        EXPECT_FALSE(doc.file.SaveFile(target.string()));
    }
    EXPECT_EQ(ReadBytes(target), "previous contents");
    ASSERT_FALSE(services.messages.shown.empty());
    EXPECT_EQ(services.messages.shown.back().text,
              "Error saving file " + target.string() +
                  " - No space left on device. The file on disk has not been changed.");

    // Saving into a folder that does not exist fails the same way.
    EXPECT_FALSE(doc.file.SaveFile((dir.path / "missing" / "x.quarb").string()));
}

// Covers what is checked before any record is read: the file's extension, its size, and then its
// first line.
TEST(ModelFile, ExtensionSizeAndHeaderChecks)
{
    ScopedFakeServices services;
    TempDir dir;
    Document doc;
    const std::string header = "QUARB Input File - Version 9\r\nGeneral Info = T;";

    // The extension is matched without regard to case. The same bytes are written under three
    // names here, so only the name decides between reading and refusing.
    WriteBytes(dir.path / "a.QUARB", header);
    EXPECT_TRUE(doc.file.LoadFile((dir.path / "a.QUARB").string()));
    WriteBytes(dir.path / "a.qrw", header);
    EXPECT_TRUE(doc.file.LoadFile((dir.path / "a.qrw").string()));
    // Files that load without trouble show no message at all, so the count below starts at 0.
    EXPECT_TRUE(services.messages.shown.empty());

    WriteBytes(dir.path / "a.qrb", header);
    EXPECT_FALSE(doc.file.LoadFile((dir.path / "a.qrb").string()));
    ASSERT_EQ(services.messages.shown.size(), 1u);
    EXPECT_EQ(services.messages.shown[0].text,
              "This file does not appear to be in a supported format. Please check the file type and change the "
              "file extension.");

    // A file of exactly 64 MiB is refused; one byte less is read.
    // (The text ends at the first NUL byte, so only the header is parsed.)
    std::string big = header;
    // The text grows to the limit with NUL bytes, so the size check is met while the text that can
    // be parsed stays the short header.
    big.resize(kModelFileSizeLimit, '\0');
    WriteBytes(dir.path / "big.quarb", big);
    EXPECT_FALSE(doc.file.LoadFile((dir.path / "big.quarb").string()));
    EXPECT_EQ(services.messages.shown.back().text, "Error loading file - unexpected file size.");
    // One byte below the limit passes, so the limit itself is the first size refused.
    big.resize(kModelFileSizeLimit - 1);
    WriteBytes(dir.path / "big.quarb", big);
    EXPECT_TRUE(doc.file.LoadFile((dir.path / "big.quarb").string()));
    fs::remove(dir.path / "big.quarb");

    // Every refusal says why: an empty file, text that is no model, a wrong header.
    const std::string noHeader = "Error loading file - line %d: the first line must be \"QUARB Input File - Version "
                                 "9\".\n  >%s<";
    // A single path serves all rows, because the message for a file without text quotes it.
    const std::string path = (dir.path / "h.quarb").string();
    const std::pair<std::string, std::string> refused[] = {
        {"", "Error loading file - " + path + " holds no text."},
        {std::string("\0\x01\x02", 3), "Error loading file - " + path + " holds no text."},
        {"\r\nQUARB Input File - Version 9", Format(noHeader.c_str(), 1, "")},
        {"QUARB Input File - Version 9 \r\nJoint = 1;", Format(noHeader.c_str(), 1, "QUARB Input File - Version 9 ")},
        {"QUARB Input File - Version 7", Format(noHeader.c_str(), 1, "QUARB Input File - Version 7")},
        {"\x8f\xa3garbage\xff", Format(noHeader.c_str(), 1, "\x8f\xa3garbage\xff")},
    };
    // Counting from before each load shows that a refusal brings exactly one message, not a chain
    // of them.
    for (const auto& [text, message] : refused) {
        const std::size_t before = services.messages.shown.size();
        WriteBytes(dir.path / "h.quarb", text);
        EXPECT_FALSE(doc.file.LoadFile(path)) << text;
        ASSERT_EQ(services.messages.shown.size(), before + 1) << text;
        EXPECT_EQ(services.messages.shown.back().text, message);
    }
    // The header is read without regard to case and version 8 is accepted too, while the stored
    // text always comes out with the version 9 header and CR LF between lines.
    WriteBytes(dir.path / "h.quarb", "quarb input file - version 8\nBody = B;\nJoint = 1;");
    EXPECT_TRUE(doc.file.LoadFile((dir.path / "h.quarb").string()));
    EXPECT_EQ(doc.file.GetFileText(), "QUARB Input File - Version 9\r\nBody = B;\r\nJoint = 1;");

    EXPECT_FALSE(doc.file.LoadFile((dir.path / "absent.quarb").string()));
}

TEST(ModelFile, LineEndsBlankLinesAndNul)
{
    StringList lines;
    // CR, LF and CR LF each end a line, and the blank lines between b and c are dropped.
    SplitModelText("a\rb\n\n\r\nc\r\n", lines);
    EXPECT_EQ(lines, (StringList{"a", "b", "c"}));
    lines.clear();
    // The length of 7 carries the text past its NUL; a plain literal would stop there by itself
    // and prove nothing. The splitter ends at the NUL, so b is the last line.
    SplitModelText(std::string_view("a\nb\0c\nd", 7), lines);
    EXPECT_EQ(lines, (StringList{"a", "b"}));
    lines.clear();
    // A blank line is dropped anywhere but at the start. Keeping the first as an empty string lets
    // the header check refuse a file whose first line is blank.
    SplitModelText("\r\na", lines);
    EXPECT_EQ(lines, (StringList{"", "a"}));

    // Lone CRs before an LF further on, and the line numbers messages name.
    struct Case {
        std::string_view text;
        StringList lines;
        // The number of each kept line as counted in the text, with dropped blank lines included
        // in the count.
        std::vector<int> numbers;
    };
    const Case cases[] = {
        {"a\rb\r\rc\nd\r\ne", {"a", "b", "c", "d", "e"}, {1, 2, 4, 5, 6}},
        {"a\r\r\r", {"a"}, {1}},
        {"\n\n\nx\ry", {"", "x", "y"}, {1, 4, 5}},
        {"", {}, {}},
        {"one line", {"one line"}, {1}},
    };
    for (const Case& c : cases) {
        StringList got;
        std::vector<int> numbers;
        // The third argument is optional. When it is given, it has to stay in step with the lines,
        // one number for each.
        SplitModelText(c.text, got, &numbers);
        EXPECT_EQ(got, c.lines) << c.text;
        EXPECT_EQ(numbers, c.numbers) << c.text;
    }
}

// A record line that needs an owner fails the whole load if no owner came before it, and leaves
// both the model and the store empty.
TEST(ModelFile, MisplacedLinesFailWithAMessageNamingTheLine)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    // A joint with no BODY line before it, a leg property with no LEG line, and a joint after
    // "BodyX", which is not taken for a BODY line and so opens no body.
    const Case cases[] = {
        {"QUARB Input File - Version 9\nGeneral Info = T;\nJoint = 1; X = 0;", "line 3"},
        {"QUARB Input File - Version 9\n  Leg Height = 3", "line 2"},
        {"QUARB Input File - Version 9\nBodyX = 1;\nJoint = 1;", "line 3"},
    };
    for (const Case& c : cases) {
        // Services and document are new for each case, so the single message found belongs to this
        // case.
        ScopedFakeServices services;
        Document doc;
        EXPECT_FALSE(doc.file.LoadBytes(c.text, "m.quarb")) << c.text;
        ASSERT_EQ(services.messages.shown.size(), 1u) << c.text;
        EXPECT_NE(services.messages.shown[0].text.find(c.expected), std::string::npos) << services.messages.shown[0].text;
        // General Info was read before the failure in the first case, yet nothing may stay behind:
        // no body here and no stored line below.
        EXPECT_EQ(doc.model.BodyCount(), 0);
        StringList all;
        doc.file.GetAllLines(all);
        EXPECT_TRUE(all.empty());
    }
}

// "Bodi = B;" is no known line, so it opens no body and is listed as unkept. Joint 2 behind it
// then goes to body A, which ends up with two joints, and the joint line itself is kept in the
// store.
TEST(ModelFile, BodyLineWithoutItsNameDoesNotOverwriteAnotherBody)
{
    ScopedFakeServices services;
    Document doc;
    ASSERT_TRUE(doc.file.LoadBytes("QUARB Input File - Version 9\nBody = A;\nJoint = 1;\nBodi = B;\nJoint = 2;",
                                   "m.quarb"));
    EXPECT_EQ(doc.file.GetFileText(), "QUARB Input File - Version 9\r\nBody = A;\r\nJoint = 1;\r\nJoint = 2;");
    ASSERT_EQ(doc.file.GetUnkeptLines().size(), 1u);
    EXPECT_EQ(doc.file.GetUnkeptLines()[0].Text, "Bodi = B;");
    EXPECT_EQ(doc.model.Bodies.Get(1)->JointCount(), 2);
}

// Loads two files into the same document. What the first one set and the second does not mention
// has to return to its default.
TEST(ModelFile, OpeningAnotherFileStartsFromTheDefaults)
{
    ScopedFakeServices services;
    Document doc;
    ASSERT_TRUE(doc.file.LoadBytes("QUARB Input File - Version 9\nGeneral Info = A; Restraints = Auto;\nADF = 0.5",
                                   "a.quarb"));
    EXPECT_EQ(doc.model.AutoRestraints, 1);
    // Both flags are set by hand, so the zeros checked after the second load can only come from
    // that load.
    doc.model.ResultsValid = 1;
    doc.model.AnalysisComplete = 1;
    ASSERT_TRUE(doc.file.LoadBytes("QUARB Input File - Version 9\nGeneral Info = B;", "b.quarb"));
    EXPECT_EQ(doc.model.AutoRestraints, 0);
    EXPECT_EQ(doc.model.ResultsValid, 0);
    EXPECT_EQ(doc.model.AnalysisComplete, 0);
    // 0.00256 is the default; the first file had set 0.5 and the second has no ADF line.
    EXPECT_DOUBLE_EQ(doc.model.ADF, 0.00256);
    EXPECT_EQ(doc.model.GeneralInfo, "B");
    StringList all;
    doc.file.GetAllLines(all);
    // The store is replaced as well: neither the ADF line nor the first General Info line remains.
    EXPECT_EQ(all, (StringList{"General Info = B;"}));
}

TEST(ModelFile, ClearEmptiesTheModelWithoutAStopEvent)
{
    ScopedFakeServices services;
    Document doc;
    ASSERT_TRUE(doc.file.LoadFile(Fixture("small.quarb")));
    // Forgets the events raised up to here, so that any event found below comes from Clear()
    // alone.
    services.events.raised.clear();
    doc.file.Clear();
    EXPECT_TRUE(services.events.raised.empty());
    EXPECT_EQ(doc.model.BodyCount(), 0);
}

// The store and the input checker name the same line: the file's own number,
// blank lines and every kind of line end counted.
TEST(ModelFile, MessagesNameTheFilesOwnLineNumbers)
{
    ScopedFakeServices services;
    TempDir dir;
    Document doc;
    // A file on disk is needed here rather than LoadBytes, because the input checker is given a
    // path.
    const std::string path = (dir.path / "numbers.quarb").string();
    // The JOINT on line 6 comes before any BODY line; CR CR LF ends two lines, so
    // the unknown line is line 8 for the store and the checker alike.
    WriteBytes(dir.path / "numbers.quarb", "QUARB Input File - Version 9\r\n\r\nGeneral Info = T;\r\n\r\n\n"
                                            "Joint = 1; X = 0; Y = 0; Z = 0;\r\r\nStrange line\r\n");
    EXPECT_FALSE(doc.file.LoadFile(path));
    ASSERT_FALSE(services.messages.shown.empty());
    // Only the first 32 characters are compared: the fixed opening, the line number and the start
    // of the wording.
    EXPECT_EQ(services.messages.shown.back().text.substr(0, 32), "Error loading file - line 6: thi");
    CFileCheck check(path);
    check.Run();
    ASSERT_GE(check.ErrorList().size(), 1u);
    EXPECT_EQ(check.ErrorList()[0].substr(0, 9), "Line #8 -");
    // The same layout with a BODY line in place of the joint, so the load succeeds and the unknown
    // line is listed as unkept, still under number 8.
    WriteBytes(dir.path / "numbers.quarb", "QUARB Input File - Version 9\r\n\r\nGeneral Info = T;\r\n\r\n\n"
                                            "Body = B;\r\r\nStrange line\r\n");
    services.messages.shown.clear();
    EXPECT_TRUE(doc.file.LoadFile(path));
    ASSERT_EQ(doc.file.GetUnkeptLines().size(), 1u);
    EXPECT_EQ(doc.file.GetUnkeptLines()[0].LineNumber, 8);

    WriteBytes(dir.path / "numbers.quarb", "QUARB Input File - Version 9\n\nGeneral Info = T;\r\n\r\n"
                                            "Wind Area = 1;\n\rBody = B;\r\n");
    services.messages.shown.clear();
    EXPECT_TRUE(doc.file.LoadFile(path));
    ASSERT_EQ(doc.file.GetUnkeptLines().size(), 1u);
    EXPECT_EQ(doc.file.GetUnkeptLines()[0].LineNumber, 5);
    ASSERT_EQ(services.messages.shown.size(), 1u);
    // The line feed in the search text shows that every unkept line starts a row of its own in the
    // message, at least from the row above it on.
    EXPECT_NE(services.messages.shown[0].text.find("\nLine 5: Wind Area = 1;"), std::string::npos);
}

// A file beyond the size limit is refused before it is read, and a quoted line
// is cut with a mark.
TEST(ModelFile, HugeFilesAndLinesAreRefusedWithAShortMessage)
{
    ScopedFakeServices services;
    TempDir dir;
    Document doc;
    const auto huge = dir.path / "huge.quarb";
    {
        // The block closes the stream before the file is resized, so the header is already on disk
        // and cannot be written over the new size.
        std::ofstream out(huge, std::ios::binary);
        out << "QUARB Input File - Version 9\r\n";
    }
    // 73,000,000 bytes lie above the limit of 64 MiB, which is 67,108,864 bytes.
    fs::resize_file(huge, 73u * 1000u * 1000u); // sparse: nothing is written
    EXPECT_FALSE(doc.file.LoadFile(huge.string()));
    ASSERT_EQ(services.messages.shown.size(), 1u);
    EXPECT_EQ(services.messages.shown[0].text, "Error loading file - unexpected file size.");
    CFileCheck check(huge.string());
    check.Run();
    EXPECT_EQ(check.ErrorList(), StringList{"Failed to read file - unexpected file size."});

    // About 8.4 million digits, still well below the file size limit, so the file is read. The
    // load then fails because the joint has no BODY line before it, and the message has to quote
    // the long line.
    const std::string longLine = "Joint = 1; X = " + std::string(8u << 20, '1') + ";";
    WriteBytes(dir.path / "long.quarb", "QUARB Input File - Version 9\r\n" + longLine);
    EXPECT_FALSE(doc.file.LoadFile((dir.path / "long.quarb").string()));
    ASSERT_EQ(services.messages.shown.size(), 2u);
    const std::string& message = services.messages.shown[1].text;
    EXPECT_LT(message.size(), 1200u);
    // The last five characters show the cut: a digit of the number, the three dots and the closing
    // mark of the quotation.
    EXPECT_EQ(message.substr(message.size() - 5), "1...<");
    CFileCheck longCheck((dir.path / "long.quarb").string());
    longCheck.Run();
    // The checker quotes lines as well and has to keep its entries as short.
    for (const std::string& entry : longCheck.ErrorList()) EXPECT_LT(entry.size(), 1200u);
}

TEST(ModelFile, GetFileStringsBySection)
{
    ScopedFakeServices services;
    Document doc;
    ASSERT_TRUE(doc.file.LoadFile(Fixture("small.quarb")));
    // Returns a new list for each call, so no answer can hold lines of an earlier one.
    auto strings = [&](int config, int section) {
        StringList out;
        doc.file.GetFileStrings(config, section, out);
        return out;
    };
    // Number 0 does not mean the same for each section: section 11 gives nothing for it but two
    // lines for body 2, while section 9 gives the lines of both bodies.
    EXPECT_TRUE(strings(0, 11).empty());
    EXPECT_EQ(strings(0, 9), (StringList{"Body = Top;", "Body = Bottom;"}));
    EXPECT_EQ(strings(2, 9), (StringList{"Body = Bottom;"}));
    // A number past the last body gives an empty list and no error.
    EXPECT_TRUE(strings(3, 9).empty());
    EXPECT_EQ(strings(2, 11).size(), 2u);
    // Three lines of leg L1 and two of leg L2; the indented property lines count along with the
    // LEG lines.
    EXPECT_EQ(strings(0, 29).size(), 5u);
    EXPECT_EQ(strings(0, 2), (StringList{"/ Test tower for the model file store", "/ Legs follow"}));
    EXPECT_EQ(strings(1, 64).size(), 1u);
    EXPECT_TRUE(strings(2, 64).empty());
    EXPECT_TRUE(strings(0, 21).empty());
    StringList insulator;
    doc.file.GetInsulatorLines(1, insulator);
    // The INSULATOR line itself and its two indented lines.
    EXPECT_EQ(insulator.size(), 3u);
}

TEST(ModelFile, CommentsGetTheirSlashOnTheWayOut)
{
    ScopedFakeServices services;
    Document doc;
    ASSERT_TRUE(doc.file.LoadBytes("QUARB Input File - Version 9\n/x", "a.quarb"));
    EditFileStruct edit;
    // The edit replaces the stored comments as a whole: /x is gone afterwards. A missing slash is
    // added, also to an empty line, and one already there is not doubled.
    edit.LineType = EditOperation::Comments;
    edit.Lines = {"", "plain", "/kept"};
    EXPECT_TRUE(doc.file.EditFile(&edit));
    StringList all;
    doc.file.GetAllLines(all);
    EXPECT_EQ(all, (StringList{"/", "/plain", "/kept"}));
}

// Feeds broken text to the reader. Whether a row loads is left open; what counts is that no
// exception comes out of the load, the rebuild or the generation.
TEST(ModelFile, MalformedLinesNeverThrowPastTheStore)
{
    // Each row mixes several kinds of damage: empty names and values, stray separators, lists with
    // too many elements, bytes that are no text, and numbers out of range. For example, 1e999 is
    // too large for a double and 99999999999999999999 too large for a 64-bit integer.
    const char* bodies[] = {
        "Body = ;\nJoint = ;;;===;\nMember = ,,,,;\nMember Group = G; Limit = 99999999999999999999;",
        "Body = A;\nJoint = -5; X = 1e999; Y = nan; Z = ;\nSupport = 70000;\nJoint Load = ALL; Joint = 65535;",
        "Leg = \n  Leg Design = ,,,,,,,,\n  Leg Material = 99999999999\n  Leg Pattern = x",
        "Insulator = \n  Insulator Grading Ring = 1,2,3,4,5,6,7,8\n  Insulator Sub = ",
        "Component Configuration = ; LEG1 = ; LEG5 = a, 1; Body = \nWind Profile = ; Kz = ,,,,,,,,,\nBolt =",
        "Section = ; Description = ; Code = XYZ;\nMat = ; Fy = x\nLoad Case = ; Type = nonsense; Profile = ;",
        "\x01\x02\xff\xfe garbage\n=\n;\n/\n  \n  LEG\n  INSULATOR",
    };
    for (const char* body : bodies) {
        ScopedFakeServices services;
        Document doc;
        const std::string text = std::string("QUARB Input File - Version 9\n") + body;
        // Starts as false, so if the load throws, the steps below are skipped and not run on a
        // half-read model.
        bool loaded = false;
        EXPECT_NO_THROW(loaded = doc.file.LoadBytes(text, "m.quarb")) << body;
        if (loaded) {
            EXPECT_NO_THROW(doc.file.RebuildModel());
            EXPECT_NO_THROW(doc.model.GenerateAllComponentConfigurations());
        }
    }
}

TEST(ModelFile, NewDocumentFromTheEmbeddedTemplate)
{
    ScopedFakeServices services;
    Document doc;
    StringList lines;
    ASSERT_TRUE(LoadResourceLines(IDR_NEW_MODEL_TEMPLATE, lines));
    // The lines are handed to the parser directly and not through a load, so the test clears the
    // document itself first.
    doc.file.Clear();
    ASSERT_TRUE(doc.file.ParseFileLines(lines));
    EXPECT_EQ(doc.model.LoadCaseLabels, (StringList{"1"}));
    EXPECT_EQ(doc.model.BoltCount(), 1);
    EXPECT_DOUBLE_EQ(doc.model.DefaultBoltDiameter, 0.625);
    EXPECT_EQ(doc.model.Stress, StressMethodCode::ASCE10);
    EXPECT_EQ(doc.model.AutoRestraints, 1);
    // Unlike the small fixture, where Auto sets all three restraint flags, the template leaves the
    // rotational one at 0.
    EXPECT_EQ(doc.model.RotationalRestraints, 0);
    StringList all;
    doc.file.GetAllLines(all);
    // The template's first line is its header, which the store does not list, so the comparison
    // starts at the second line.
    EXPECT_EQ(all, StringList(lines.begin() + 1, lines.end()));
}

namespace {

// What a read leaves: its result, the messages, the stored text and the unkept
// lines, and every joint and member record of the bodies and configurations
// with the maps and flags their lines set.
struct ReadOutcome {
    bool loaded = false;
    std::vector<std::string> messages;
    std::string stored;
    std::vector<std::string> unkept;
    std::vector<std::string> records;
    bool operator==(const ReadOutcome&) const = default;
};

// Writes a body's or configuration's joints and members as text, one string for each record, then
// a summary and the joint index. Text is compared instead of numbers because a value that is no
// number never equals itself, but its printed form does.
void ListRecords(const CConfig& config, const char* what, int number, std::vector<std::string>& out)
{
    // snprintf cuts a record that does not fit, so only its first 511 characters would be
    // compared. The lines built below stay far shorter.
    char text[512];
    // %.17g prints enough digits to tell any two different doubles apart, so a coordinate that
    // differs in its last bit between two reads is noticed.
    for (int i = 1; i <= config.Joints.Count(); ++i) {
        const CJoint& j = *config.Joints.Get(i);
        std::snprintf(text, sizeof text, "%s %d joint %u %.17g %.17g %.17g body %u defined %d |%s|", what, number,
                      j.Joint, j.X, j.Y, j.Z, j.BodyNumber, j.FullyDefined, j.SourceLine.str().c_str());
        out.emplace_back(text);
    }
    for (int i = 1; i <= config.Members.Count(); ++i) {
        const CMember& m = *config.Members.Get(i);
        // "first" is 1 for the record that the label map points to. With a label given twice, this
        // shows which of the two records the map holds. at() throws if a member's label is missing
        // from the map.
        std::snprintf(text, sizeof text, "%s %d member %s %u %u %.17g %.17g body %u first %d |%s|", what, number,
                      m.Member.c_str(), m.JtA, m.JtB, m.IT, m.Temp, m.BodyNumber,
                      config.MemberMap.at(m.Member) == &m ? 1 : 0, m.SourceLine.str().c_str());
        out.emplace_back(text);
    }
    std::snprintf(text, sizeof text, "%s %d labels %zu IT %d Temp %d joint index %zu", what, number,
                  config.MemberMap.size(), config.HasIT, config.HasTemp, config.JointIndex.size());
    out.emplace_back(text);
    // JointIndex is looked up by joint label. Entries of 0 are passed over, so only labels in use
    // are listed; the summary above still compares the full size.
    for (std::size_t label = 0; label < config.JointIndex.size(); ++label)
        if (config.JointIndex[label] != 0) out.push_back(std::to_string(label) + " at " + std::to_string(config.JointIndex[label]));
}

// Reads the text with a model, store and services of its own, so two reads share nothing. All
// results are copied out as values and strings, since the document is gone when the function
// returns.
ReadOutcome ReadOnThreads(const std::string& text, int threads)
{
    ScopedFakeServices services;
    Document doc;
    // Set before the load, as it governs how that load is done.
    doc.file.SetReadThreads(threads);
    ReadOutcome outcome;
    outcome.loaded = doc.file.LoadBytes(text, "m.quarb");
    outcome.messages = services.messages.Texts();
    outcome.stored = doc.file.GetFileText();
    for (const UnkeptLine& line : doc.file.GetUnkeptLines())
        outcome.unkept.push_back(std::to_string(line.LineNumber) + ": " + line.Text);
    for (int b = 1; b <= doc.model.BodyCount(); ++b) ListRecords(*doc.model.Bodies.Get(b), "body", b, outcome.records);
    for (int c = 1; c <= doc.model.ConfigurationCount(); ++c)
        ListRecords(*doc.model.Configurations.Get(c), "configuration", c, outcome.records);
    return outcome;
}

// Two bodies of joints and members (some joints without Z, some members with
// IT or Temp, some member labels given twice), comments and unknown lines
// among them, a configuration block with joints, and joint and member lines
// after a LEG line, which belong to no body.
std::vector<std::string> ManyLineTowerLines()
{
    std::vector<std::string> lines = {"QUARB Input File - Version 9", "General Info = T;", "Body = A;"};
    // Adds all joints first and then as many members, each from joint m to joint m + 1. The last
    // member thus names a joint the body does not have, such as 2501 in body A.
    auto body = [&lines](int joints, int first) {
        for (int j = first; j < first + joints; ++j) {
            // Every seventh joint has no Z item at all, so the reading of a missing coordinate is
            // compared as well.
            lines.push_back("Joint = " + std::to_string(j) + "; X = " + std::to_string(j * 0.5) + "; Y = -" +
                            std::to_string(j) + (j % 7 == 0 ? ";" : "; Z = " + std::to_string(100 - j * 0.01) + ";"));
            if (j % 500 == 0) lines.push_back("/ joints up to " + std::to_string(j));
        }
        for (int m = first; m < first + joints; ++m) {
            // Member 11 is written as M8, a label that member 8 of the same body already has.
            const int label = m % 11 == 0 ? m - 3 : m;
            lines.push_back("Member = M" + std::to_string(label) + "; JtA = " + std::to_string(m) + "; JtB = " +
                            std::to_string(m + 1) + (m % 5 == 0 ? "; IT = 1.5" : "") + (m % 9 == 0 ? "; Temp = 20" : "") + ";");
            // Unknown lines at 700, 1400 and so on have to be listed as unkept in the same order,
            // whichever thread looked at them.
            if (m % 700 == 0) lines.push_back("Strange line " + std::to_string(m));
        }
    };
    // The bodies use joints 1 to 2500, 3001 to 4000 and 5001 to 5300, so no joint label occurs in
    // two of them.
    body(2500, 1);
    lines.push_back("Body = B;");
    body(1000, 3001);
    lines.push_back("Configuration = 1;");
    lines.push_back("Joint = 9001; X = 1; Y = 2; Z = 3;");
    lines.push_back("Member = C1; JtA = 9001; JtB = 9002;");
    lines.push_back("Body = C;");
    body(300, 5001);
    lines.push_back("Leg = L1");
    lines.push_back("  Leg Top Height = 20");
    lines.push_back("Joint = 9500; X = 1; Y = 1; Z = 1;");
    lines.push_back("Member = L1; JtA = 9500; JtB = 1;");
    return lines;
}

std::string JoinedLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

} // namespace

// A large file is read on several threads (its lines' kinds and its joint and
// member records ahead of their turn); the model, the store and the messages
// are those of a read on one thread, and a line that cannot be filed is named
// as there.
TEST(ModelFile, ReadOnSeveralThreadsGivesTheModelOfOne)
{
    const std::vector<std::string> tower = ManyLineTowerLines();
    // The tower has 7,623 lines. If it shrank below the bound, the test could pass by comparing
    // reads that all ran on one thread.
    ASSERT_GT(tower.size(), 7200u); // read on several threads
    struct Case {
        const char* name;
        std::size_t at;      // a line put in before this line of the tower (0: none)
        std::string line;
        bool loaded;
        const char* message; // found in the last message
    };
    const Case cases[] = {
        {"the tower as it is", 0, "", true, "not part of the model"},
        {"a leg line with no LEG line before it, far down", 3100, "  Leg Top Height = 3", false, "line 3101:"},
        {"a leg line at the first line of a run", 1025, "  Leg Top Height = 3", false, "line 1026:"},
        {"a joint among the members far down", 4000, "Joint = 9999; X = 1; Y = 1; Z = 1;", true, ""},
        {"a BODY line without its name between the runs", 2049, "Body = ;", true, ""},
        // Read without the values the input check refuses, ahead on the threads as in turn.
        {"a joint labelled 0 far down", 2200, "Joint = 0; X = 1; Y = 1; Z = 1;", true, ""},
        {"a joint with a coordinate that is no number", 1500, "Joint = 9998; X = nan; Y = 1; Z = 1;", true, ""},
        {"a member with an end beyond any label", 4100, "Member = M9; JtA = 70000; JtB = 1; IT = inf;", true, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = tower;
        if (c.at > 0) lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(c.at), c.line);
        const std::string text = JoinedLines(lines);
        // The read on one thread is the reference. It is checked against the case's own
        // expectations first, so that two reads that are wrong in the same way do not pass for a
        // match.
        const ReadOutcome one = ReadOnThreads(text, 1);
        EXPECT_EQ(one.loaded, c.loaded) << c.name;
        // An empty expected text means that the messages of this case are only compared between
        // the reads.
        if (*c.message) {
            ASSERT_FALSE(one.messages.empty()) << c.name;
            EXPECT_NE(one.messages.back().find(c.message), std::string::npos) << c.name << ": " << one.messages.back();
        }
        if (c.loaded) {
            // The three bodies alone have 3,800 joints and 3,800 members; with the summaries and
            // index entries the list must be longer than 7,600.
            EXPECT_GT(one.records.size(), 7600u) << c.name;
        }
        for (int threads : {2, 5, 8}) {
            const ReadOutcome several = ReadOnThreads(text, threads);
            EXPECT_EQ(several.loaded, one.loaded) << c.name << ", " << threads << " threads";
            EXPECT_EQ(several.messages, one.messages) << c.name << ", " << threads << " threads";
            EXPECT_EQ(several.stored, one.stored) << c.name << ", " << threads << " threads";
            EXPECT_EQ(several.unkept, one.unkept) << c.name << ", " << threads << " threads";
            // Compared inside EXPECT_TRUE, so a failure does not print two lists of thousands of
            // records.
            EXPECT_TRUE(several.records == one.records) << c.name << ", " << threads << " threads";
        }
    }
}

// A file the input check refuses lines of stays open, but the model holds none of
// the values refused: a record whose label is refused is left out, a refused item
// reads as if the line lacked it, a refused list element as if it were empty. The
// store keeps every line as it stands, so a save loses nothing, and generation
// meets no value that is no number.
TEST(ModelFile, TheModelHoldsNoValueTheInputCheckRefuses)
{
    ScopedFakeServices services;
    const std::string text = "QUARB Input File - Version 9\r\n"
                             "Analysis = Frame; Runs = 99999999; CVA Seed = 7;\r\n"
                             "ADF = nan\r\n"
                             "Wind Profile = P; Kz = 2.01, nan, 2, 9.5, 15;\r\n"
                             "Dead Load Factors = 1.2, -1, 1.3; Worker Load = 300;\r\n"
                             "Body = B;\r\n"
                             "Joint = 0; X = 1; Y = 1; Z = 10;\r\n"
                             "Joint = 1; ICD = 4; X = 5; Y = 5; Z = 0;\r\n"
                             "Joint = 2; ICD = 4; X = 4; Y = 4; Z = 10; / top\r\n"
                             "Joint = 3; X = 1e7; Y = 0; Z = 20;\r\n"
                             "Member = L; IQ = 14; JtA = 1; JtB = 2;\r\n"
                             "Member Group = L; Section = L3X3X1/4; Lx = nan; Kx = 0.5;\r\n"
                             "Support = 1; Type = Pin;\r\n"
                             "Component Configuration = C; Body = B;";
    Document doc;
    ASSERT_TRUE(doc.file.LoadBytes(text, "refused.quarb"));
    // Makes sure that the input check really refuses something in this text; without that, the
    // expectations below would say little. The lambda is there because GetAllLines fills a list
    // instead of returning one.
    ASSERT_FALSE(CheckModelFileLines([&] {
                     StringList lines;
                     doc.file.GetAllLines(lines);
                     return lines;
                 }()).empty());

    CModelData& model = doc.model;
    // Options: a refused item as if left out, the line's other items read.
    EXPECT_EQ(model.Analysis, AnalysisType::Frame);
    // Runs = 99999999 is refused and reads as 0, but the valid CVA Seed behind it on the same line
    // still arrives.
    EXPECT_EQ(model.Runs, 0);
    EXPECT_EQ(model.CVASeed, 7);
    EXPECT_DOUBLE_EQ(model.ADF, 0.00256);
    ASSERT_EQ(model.WindProfileCount(), 1);
    const CWindProfile& profile = *model.WindProfiles.Get(1);
    EXPECT_DOUBLE_EQ(profile.Kz[0], 2.01);
    // A refused element keeps its place in the list: the nan at index 1 reads as 0, and 9.5 stays
    // at index 3 and does not move up.
    EXPECT_DOUBLE_EQ(profile.Kz[1], 0.0);
    EXPECT_DOUBLE_EQ(profile.Kz[3], 9.5);
    // The factors 1.2, -1, 1.3 are stored at indexes 1, 2 and 0 in that order, so the refused -1
    // shows as 0 at index 2.
    EXPECT_DOUBLE_EQ(model.DeadLoadFactors[1], 1.2);
    EXPECT_DOUBLE_EQ(model.DeadLoadFactors[2], 0.0);
    EXPECT_DOUBLE_EQ(model.DeadLoadFactors[0], 1.3);
    EXPECT_DOUBLE_EQ(model.WorkerLoad, 300.0);

    // Records: no joint 0; joint 3 without its X; the group without its Lx.
    CBody* body = model.Bodies.Get(1);
    ASSERT_NE(body, nullptr);
    for (const auto& joint : body->Joints) EXPECT_NE(joint->Joint, 0);
    ASSERT_NE(body->GetJoint(3), nullptr);
    // X = 1e7 is refused and counts as not given, which differs from a coordinate of 0. The joint
    // itself and its Z stay.
    EXPECT_TRUE(IsMissing(body->GetJoint(3)->X));
    EXPECT_DOUBLE_EQ(body->GetJoint(3)->Z, 20.0);
    const CMemberGroup* group = body->FindMemberGroup("L");
    ASSERT_NE(group, nullptr);
    EXPECT_DOUBLE_EQ(group->Lx, 0.0);
    EXPECT_DOUBLE_EQ(group->Kx, 0.5);
    // A line read as it stands keeps itself as its record's source line.
    EXPECT_EQ(body->GetJoint(2)->SourceLine.str(), "Joint = 2; ICD = 4; X = 4; Y = 4; Z = 10; / top");

    // The checker names every line read without a refused value: no analysis runs
    // on a model that is not the one its file describes.
    const StringList& errors = model.GetCheckerErrors();
    // The whole entry has to match, from its two leading blanks to the complete line as the file
    // has it.
    for (const char* line : {"Analysis = Frame; Runs = 99999999; CVA Seed = 7;", "ADF = nan",
                             "Joint = 0; X = 1; Y = 1; Z = 10;",
                             "Member Group = L; Section = L3X3X1/4; Lx = nan; Kx = 0.5;"})
        EXPECT_NE(std::find(errors.begin(), errors.end(),
                            std::string("  Error MO16 - A value of this line is refused by the input check and left "
                                        "out: ") + line),
                  errors.end())
            << line;

    // Generation meets finite values only.
    ASSERT_NE(model.GetBody(1), nullptr);
    for (const auto& each : body->MemberGroups) {
        // Null entries are passed over before their lengths are read.
        if (!each) continue;
        EXPECT_TRUE(std::isfinite(each->BracedLengthX)) << each->MemberGroup;
        EXPECT_TRUE(std::isfinite(each->BracedLengthZ)) << each->MemberGroup;
    }
    ASSERT_NE(model.GetComponentConfiguration(1), nullptr);

    // Every line is kept as it stood.
    StringList lines;
    doc.file.GetAllLines(lines);
    // The lines are looked up character by character, refused values included, because a save
    // writes these stored lines back.
    for (const char* line : {"ADF = nan", "Joint = 0; X = 1; Y = 1; Z = 10;", "Joint = 3; X = 1e7; Y = 0; Z = 20;",
                             "Member Group = L; Section = L3X3X1/4; Lx = nan; Kx = 0.5;"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

// A record count past its limit stops the read at the line that passes it, on
// any number of threads.
TEST(ModelFile, TooManyJointsAreRefusedAtTheSameLineOnSeveralThreads)
{
    // The labels run from 1 to 60000 and then start again, up to 5536, so it is the number of
    // joint records that passes the limit and not the size of a label.
    std::vector<std::string> lines = {"QUARB Input File - Version 9", "Body = A;"};
    for (int j = 0; j < 65536; ++j) lines.push_back("Joint = " + std::to_string(j % 60000 + 1) + "; X = 1;");
    // This line comes after the one that stops the read, so its member must not show up in any
    // record.
    lines.push_back("Member = M1; JtA = 1; JtB = 2;");
    const std::string text = JoinedLines(lines);
    const ReadOutcome one = ReadOnThreads(text, 1);
    EXPECT_FALSE(one.loaded);
    ASSERT_EQ(one.messages.size(), 1u);
    EXPECT_EQ(one.messages[0].substr(0, 86),
              "Error loading file - line 65538: The model holds more than 65,535 joint records; QUARB");
    // The refused read leaves nothing behind, not even the 65,535 joints that were within the
    // limit.
    EXPECT_TRUE(one.records.empty());
    const ReadOutcome several = ReadOnThreads(text, 6);
    EXPECT_EQ(several.loaded, one.loaded);
    EXPECT_EQ(several.messages, one.messages);
    EXPECT_EQ(several.stored, one.stored);
    EXPECT_TRUE(several.records == one.records);
}
