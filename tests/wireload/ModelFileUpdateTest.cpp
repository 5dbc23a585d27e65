/*
 * Exercises the rewrite of a QUARB model file: old load records are taken out, new load-case and
 * wire-load lines go in at anchor lines, and the result is written back with CRLF. The first tests
 * call the steps on line lists in memory; the later ones run UpdateModelFile on a file in a
 * temporary folder and compare its bytes. Fake services record the messages and supply queued
 * answers, so a refusal is checked by its return value, its message and the untouched file.
 * Refusal cases must write the file before the call, because the comparison is against those
 * bytes.
 */
#include "DrqTestSupport.h"
#include "support/FakeServices.h"
#include "wireload/ModelFileUpdate.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Sets the type alone, the one field these tests vary: "Light Suspension" has its conductor pairs
// merged, "Full Dead End" does not.
StructureDefinitionStruct Definition(const char* type)
{
    StructureDefinitionStruct d;
    d.Type = type;
    return d;
}

// Ends the last line with CRLF too, so the returned text can serve both as the file content and as
// the exact bytes expected after a refusal.
std::string Crlf(const StringList& lines)
{
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return text;
}

// The irregular spellings are deliberate test input: "load case = OLD" differs from the removal
// prefix in case only, while "Load Case=A1;" lacks the blanks around the equals sign. One Wind
// Panel line stands before the Body line and one after it, which shows which of them takes the
// wire loads. Changing the order or spelling here changes the expected results of several tests.
const StringList kModel = {
    "QUARB Input File - Version 9",
    "General Info = T; SType = Standard;",
    "load case = OLD; Angle = 0; Vel = 0;",
    "Load Case=A1;",
    "Section = 1; Description = L3x3x1/4;",
    "Joint Load = ALL; Joint = 1; FZ = -1;",
    "Wind Panel = 1,2,3; Dir = T;",
    "Body = Top;",
    "Joint = 1; X = 0; Y = 0; Z = 10;",
    "VString Load = X; Jnt1 = 1; Jnt2 = 2;",
    "Wire Load = OLD; Attach = C1; FX = 1;",
    "Wind Panel = 4,5,6; Dir = T;",
    "Component Configuration = C; Body = Top;",
};

} // namespace

TEST(ModelFileUpdate, RemovesOldLoadsAndInsertsAtTheAnchors)
{
    StringList lines = kModel;
    // The prefixes include the blanks around the equals sign and match without regard to case. So
    // "load case = OLD" goes and "Load Case=A1;" stays, as the expected list shows.
    for (const char* prefix : {"Load Case = ", "Joint Load = ", "VString Load = ", "Wire Load = "})
        RemoveLinesStartingWith(lines, prefix);
    // The new load case lands directly before the Section line, and so after the surviving "Load
    // Case=A1;".
    EXPECT_TRUE(InsertLoadCaseLines({"Load Case = S_A1;"}, lines));
    // Wire loads go before the first Wind Panel line that follows a Body line. The earlier "Wind
    // Panel = 1,2,3" is passed over because no Body line has been seen by then.
    EXPECT_TRUE(InsertWireLoadLines({"Wire Load = S_A1; Attach = C1; FX = 1.000;"}, lines));
    EXPECT_EQ(lines, (StringList{
                         "QUARB Input File - Version 9",
                         "General Info = T; SType = Standard;",
                         "Load Case=A1;",
                         "Load Case = S_A1;",
                         "Section = 1; Description = L3x3x1/4;",
                         "Wind Panel = 1,2,3; Dir = T;",
                         "Body = Top;",
                         "Joint = 1; X = 0; Y = 0; Z = 10;",
                         "Wire Load = S_A1; Attach = C1; FX = 1.000;",
                         "Wind Panel = 4,5,6; Dir = T;",
                         "Component Configuration = C; Body = Top;",
                     }));

    // Without a Section line the Body line serves as the load-case anchor, so "L" becomes element
    // 1. The wire loads then find no line to go before: only "Joint = 1;" follows Body.
    StringList bodyOnly = {"QUARB Input File - Version 9", "Body = A;", "Joint = 1;"};
    EXPECT_TRUE(InsertLoadCaseLines({"L"}, bodyOnly));
    EXPECT_EQ(bodyOnly[1], "L");
    EXPECT_FALSE(InsertWireLoadLines({"W"}, bodyOnly)); // the Body line arms the insertion only
    // With neither Section nor Body there is no load-case anchor. The call returns false and must
    // leave the list at its two lines.
    StringList none = {"QUARB Input File - Version 9", "Joint = 1;"};
    EXPECT_FALSE(InsertLoadCaseLines({"L"}, none));
    EXPECT_EQ(none.size(), 2u);
}

// The model's own load cases and loads go with the update: what is removed
// and not written again is named, a few load cases a line, with the counts.
TEST(ModelFileUpdate, NamesTheLoadCasesAndLoadsItRemoves)
{
    StringList model = kModel;
    // This case is also among the lines to be written, so it must not be reported as lost,
    // although its old record is removed.
    model.insert(model.begin() + 2, "Load Case = S_A1; Angle = 0; Vel = 0;");
    model.insert(model.begin() + 3, "Load Case = OLD; Vel = 90;"); // named twice in the file: once here
    model.push_back("Wire Load = S_A1; Attach = C1; FY = 2;");
    model.push_back("VString Load = Y; Jnt1 = 1; Jnt2 = 2;");
    // The second argument holds the load-case lines about to be written, and labels are compared,
    // not whole lines: S_A1 counts as kept although its angle fields are gone. S_A2 is new to the
    // model and has no effect on the report.
    const RemovedModelLoads removed = FindRemovedModelLoads(model, {"Load Case = S_A1;", "Load Case = S_A2;"});
    EXPECT_EQ(removed.LoadCases, StringList{"OLD"}); // "Load Case=A1;" is no load record that goes
    // The two wire loads belong to OLD and S_A1. Both are counted as removed, but only the one of
    // OLD belongs to a load case that is not written again.
    EXPECT_EQ(removed.WireLoads, 2);
    EXPECT_EQ(removed.WireLoadsOfRemovedCases, 1);
    EXPECT_EQ(removed.JointLoads, 1);
    EXPECT_EQ(removed.VStringLoads, 2);
    EXPECT_EQ(DescribeRemovedModelLoads(removed),
              (StringList{"Load cases removed that this run did not write (1): OLD",
                          "Earlier loads removed from the model: 2 wire loads (1 of the load cases removed), 1 joint "
                          "load, 2 V-string loads"}));

    RemovedModelLoads many;
    // Twelve names show the line break: ten on the first line, then LC11 and LC12 on a
    // continuation line indented by two blanks.
    for (int i = 1; i <= 12; ++i) many.LoadCases.push_back("LC" + std::to_string(i));
    many.WireLoads = 1;
    // With one wire load, itself of a removed case, the bracketed count is left out, unlike the 2
    // and 1 above. Joint and V-string loads are zero here and are not mentioned.
    many.WireLoadsOfRemovedCases = 1;
    EXPECT_EQ(DescribeRemovedModelLoads(many),
              (StringList{"Load cases removed that this run did not write (12): LC1, LC2, LC3, LC4, LC5, LC6, LC7, "
                          "LC8, LC9, LC10",
                          "  LC11, LC12",
                          "Earlier loads removed from the model: 1 wire load"}));
    EXPECT_TRUE(DescribeRemovedModelLoads({}).empty());

    // The update itself reports what the file lost.
    ScopedFakeServices services;
    ScopedTempFolder folder;
    const std::string path = folder.File("m.quarb");
    WriteBytes(path, Crlf(model));
    // A named list is needed because the update takes the wire lines as a variable of the caller,
    // while the load-case lines can be passed as a temporary.
    StringList wires = {"Wire Load = S_A1; Attach = C1; FX = 1.000;"};
    RemovedModelLoads reported;
    ASSERT_TRUE(UpdateModelFile(path, {"Load Case = S_A1;"}, wires, Definition("Full Dead End"), &reported));
    EXPECT_EQ(reported.LoadCases, StringList{"OLD"});
    EXPECT_EQ(reported.WireLoads, 2);
}

TEST(ModelFileUpdate, MergesConductorPairs)
{
    // The C2 pair adds up to FX = 1 - 1 = 0, which is dropped, and FY = -2 - 2 = -4. The G1 lines
    // are equal but stay separate, since only conductor attachments merge. The C3 sums 0.0004 and
    // 0.0001 are zero at three decimals, so neither field is left. Of the three C4 lines the first
    // two give FZ = -2 and the third stays alone: lines merge in pairs, not into a running total.
    StringList lines = {
        "Wire Load = 15A_A1; Attach = C2; FX = 1.000; FY = -2.000;",
        "Wire Load = 15A_A1; Attach = C2; FX = -1.000; FY = -2.000;",
        "Wire Load = 15A_A1; Attach = G1; FY = -1.000;",
        "Wire Load = 15A_A1; Attach = G1; FY = -1.000;",
        "Wire Load = 15A_A1; Attach = C3; FX = 0.0004;",
        "Wire Load = 15A_A1; Attach = C3; FZ = 0.0001;",
        "Wire Load = 15A_A1; Attach = C4; FZ = -1.000;",
        "Wire Load = 15A_A1; Attach = C4; FZ = -1.000;",
        "Wire Load = 15A_A1; Attach = C4; FZ = -1.000;",
    };
    MergeConductorWireLoads(lines);
    EXPECT_EQ(lines, (StringList{
                         "Wire Load = 15A_A1; Attach = C2; FY = -4.000;",
                         "Wire Load = 15A_A1; Attach = G1; FY = -1.000;",
                         "Wire Load = 15A_A1; Attach = G1; FY = -1.000;",
                         "Wire Load = 15A_A1; Attach = C3;",
                         "Wire Load = 15A_A1; Attach = C4; FZ = -2.000;",
                         "Wire Load = 15A_A1; Attach = C4; FZ = -1.000;",
                     }));
    // The field name is matched without regard to case and the value is trimmed, so "attach" finds
    // "C1" despite the blank before the semicolon.
    EXPECT_EQ(GetModelLineValue("attach", "Wire Load = X; Attach = C1 ; FX = 2 / comment; FY = 3"), "C1");
    // Text after the slash is a comment, so the FY that stands there is not found and the result
    // is empty.
    EXPECT_EQ(GetModelLineValue("FY", "Wire Load = X; Attach = C1; FX = 2 / comment; FY = 3"), "");
}

TEST(ModelFileUpdate, WritesTheFileWithCrLf)
{
    ScopedFakeServices services;
    ScopedTempFolder folder;
    const std::string path = folder.File("t.quarb");
    WriteBytes(path, Crlf(kModel));
    // Two equal conductor lines on a suspension type become one with FY = -2 - 2 = -4, which the
    // text search below expects between the Joint line and the second Wind Panel.
    StringList wires = {"Wire Load = S_A1; Attach = C2; FY = -2.000;", "Wire Load = S_A1; Attach = C2; FY = -2.000;"};
    ASSERT_TRUE(UpdateModelFile(path, {"Load Case = S_A1;"}, wires, Definition("Light Suspension")));
    const std::string text = ReadBytes(path);
    EXPECT_NE(text.find("Load Case = S_A1;\r\nSection = 1;"), std::string::npos);
    EXPECT_NE(text.find("Joint = 1; X = 0; Y = 0; Z = 10;\r\nWire Load = S_A1; Attach = C2; FY = -4.000;\r\nWind Panel = 4"),
              std::string::npos);
    // The old load case and the old wire load both carry this label, so one search covers the
    // removal of both.
    EXPECT_EQ(text.find("OLD"), std::string::npos);
    EXPECT_TRUE(services.messages.shown.empty());

    // Dead ends are not merged.
    WriteBytes(path, Crlf(kModel));
    // The file and the wire list are both set up again, so this call starts from the old loads and
    // two separate lines, whatever the first call did to them.
    wires = {"Wire Load = S_A1; Attach = C2; FY = -2.000;", "Wire Load = S_A1; Attach = C2; FY = -2.000;"};
    ASSERT_TRUE(UpdateModelFile(path, {"Load Case = S_A1;"}, wires, Definition("Full Dead End")));
    EXPECT_EQ(wires.size(), 2u);
}

TEST(ModelFileUpdate, RefusalsLeaveTheFileByteIdentical)
{
    struct Case {
        const char* name;
        std::string bytes;
        // Tells a missing file from an empty one: both cases have empty bytes, but only the second
        // is written to disk.
        bool create;
        const char* message;
    };
    // The last two cases separate the anchors. Without Section or Body the load cases already
    // fail; with Body they find their place and the wire loads fail afterwards. The file must be
    // unchanged even then, so nothing may be written before both insertions have succeeded.
    const Case cases[] = {
        {"missing", "", false, "was not found"},
        {"empty", "", true, "is not a QUARB model file"},
        {"not a model", "Tarnvale File\r\nBody = A;\r\n", true, "is not a QUARB model file"},
        {"no load-case anchor", "QUARB Input File - Version 9\r\nLoad Case = OLD;\r\nJoint = 1;\r\n", true,
         "to place the load cases before"},
        {"no wire-load anchor", "QUARB Input File - Version 9\r\nLoad Case = OLD;\r\nBody = A;\r\nJoint = 1;\r\n", true,
         "to place the wire loads before"},
    };
    for (const Case& c : cases) {
        ScopedFakeServices services;
        ScopedTempFolder folder;
        const std::string path = folder.File("m.quarb");
        if (c.create) WriteBytes(path, c.bytes);
        StringList wires = {"Wire Load = S_A1; Attach = C1; FX = 1.000;"};
        EXPECT_FALSE(UpdateModelFile(path, {"Load Case = S_A1;"}, wires, Definition("Full Dead End"))) << c.name;
        if (c.create) EXPECT_EQ(ReadBytes(path), c.bytes) << c.name;
        else EXPECT_FALSE(std::filesystem::exists(path));
        // Must stop the test on failure, because the next line reads the first message.
        ASSERT_EQ(services.messages.shown.size(), 1u) << c.name;
        EXPECT_NE(services.messages.shown[0].text.find(c.message), std::string::npos) << services.messages.shown[0].text;
    }
}

TEST(ModelFileUpdate, ReadOnlyFileAsksFirst)
{
    ScopedTempFolder folder;
    const std::string path = folder.File("ro.quarb");
    const std::string original = Crlf(kModel);
    // Both answers use the same path, so the mode is set back to 0644 at the end of each pass;
    // otherwise the next WriteBytes would meet a read-only file.
    for (const MessageResult answer : {MessageResult::No, MessageResult::Yes}) {
        ScopedFakeServices services;
        WriteBytes(path, original);
        // The mode is changed only after the content has been written, since the file has to be
        // writable until then.
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
        // The answer is queued before the call, which asks its question while it runs.
        services.messages.answers.push_back(answer);
        StringList wires = {"Wire Load = S_A1; Attach = C1; FX = 1.000;"};
        const bool written = UpdateModelFile(path, {"Load Case = S_A1;"}, wires, Definition("Full Dead End"));
        ASSERT_EQ(services.messages.shown.size(), 1u);
        EXPECT_EQ(services.messages.shown[0].buttons, MessageButtons::YesNo);
        EXPECT_EQ(services.messages.shown[0].text,
                  "The file " + path + " does not have write permission. The file permissions must be changed to "
                                       "read - write. Do you wish to continue?\n");
        struct stat st {};
        // The mode is read here, before the chmod at the end of the pass would overwrite what the
        // update left behind.
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        if (answer == MessageResult::No) {
            EXPECT_FALSE(written);
            EXPECT_EQ(ReadBytes(path), original);
            EXPECT_EQ(st.st_mode & 0777, 0444u);
        } else {
            EXPECT_TRUE(written);
            EXPECT_NE(ReadBytes(path).find("Load Case = S_A1;"), std::string::npos);
            // After a Yes the file stays writable for its owner; the read-only mode is not put
            // back once the update is done.
            EXPECT_EQ(st.st_mode & 0777, 0644u);
        }
        ::chmod(path.c_str(), 0644);
    }
}

// Lines the model's input check would refuse never reach the file: the whole
// update is refused, the old loads stay, and the message shows the line.
TEST(ModelFileUpdate, LinesTheModelWouldRefuseLeaveTheFileAsItWas)
{
    struct Case {
        const char* what;
        StringList loadCases;
        StringList wires;
        const char* definition;
        const char* reason; // empty: written
    };
    // A semicolon ends a field, so "S;1_A1" leaves "1_A1" as a stray field. "100000000000.000" has
    // 12 + 1 + 3 = 16 characters, one too many. "-1000000000.000" and "-1000000000.001" both have
    // 15, so the width check passes and the bound alone separates them. Two forces of 600000000
    // are each within the bound, but merge to 1200000000 and are refused, so the check has to come
    // after merging. That case needs "Light Suspension", as a dead end would keep the two lines
    // apart.
    const Case cases[] = {
        {"plain", {"Load Case = S_A1; Angle = 0; Vel = 90; Type = QVR;"}, {"Wire Load = S_A1; Attach = C1; FX = 1.000;"},
         "Full Dead End", ""},
        {"';' in a serial", {"Load Case = S;1_A1; Angle = 0;"}, {}, "Full Dead End", "'1_A1' is no field of the record"},
        {"'/' in a serial", {"Load Case = S_A1;"}, {"Wire Load = S/1_A1; Attach = C1; FX = 1.000;"}, "Full Dead End",
         "the WIRE LOAD label 'S/1_A1'"},
        {"a name of 16 characters", {"Load Case = S1234567890123_A1;"}, {}, "Full Dead End",
         "the LOAD CASE label 'S1234567890123_A1'"},
        {"a load case twice", {"Load Case = S_A1;", "Load Case = S_A1;"}, {}, "Full Dead End",
         "the load case is named twice"},
        {"a force of 16 characters", {"Load Case = S_A1;"}, {"Wire Load = S_A1; Attach = C1; FX = 100000000000.000;"},
         "Full Dead End", "the FX value is no finite number of at most 15 characters"},
        {"a force that is no number", {"Load Case = S_A1;"}, {"Wire Load = S_A1; Attach = C1; FY = -inf;"},
         "Full Dead End", "the FY value"},
        // Each conductor line fits; their merged sum does not.
        {"a merged sum too wide",
         {"Load Case = S_A1;"},
         {"Wire Load = S_A1; Attach = C1; FZ = -99999999999.999;", "Wire Load = S_A1; Attach = C1; FZ = -99999999999.999;"},
         "Light Suspension", "the FZ value"},
        // The input check's load bound: at it written, beyond it refused, also a merged sum.
        {"a force at the model's bound", {"Load Case = S_A1;"},
         {"Wire Load = S_A1; Attach = C1; FY = -1000000000.000;"}, "Full Dead End", ""},
        {"a force beyond the model's bound", {"Load Case = S_A1;"},
         {"Wire Load = S_A1; Attach = C1; FY = -1000000000.001;"}, "Full Dead End",
         "the FY value is beyond 1000000000 kips, which no tower reaches"},
        {"a merged sum beyond the bound",
         {"Load Case = S_A1;"},
         {"Wire Load = S_A1; Attach = C1; FX = 600000000.000;", "Wire Load = S_A1; Attach = C1; FX = 600000000.000;"},
         "Light Suspension", "the FX value is beyond 1000000000 kips"},
    };
    for (const Case& c : cases) {
        ScopedFakeServices services;
        ScopedTempFolder folder;
        const std::string path = folder.File("m.quarb");
        WriteBytes(path, Crlf(kModel));
        // The table is const and the update needs a list it may change, so each case works on a
        // copy.
        StringList wires = c.wires;
        const bool written = UpdateModelFile(path, c.loadCases, wires, Definition(c.definition));
        // An empty reason marks a case that must be written; the refusal checks below do not apply
        // to it.
        if (*c.reason == '\0') {
            EXPECT_TRUE(written) << c.what;
            continue;
        }
        EXPECT_FALSE(written) << c.what;
        EXPECT_EQ(ReadBytes(path), Crlf(kModel)) << c.what;
        ASSERT_EQ(services.messages.shown.size(), 1u) << c.what;
        const std::string& text = services.messages.shown[0].text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << c.what << ": " << text;
        EXPECT_NE(text.find("was not changed"), std::string::npos) << text;
    }
}
