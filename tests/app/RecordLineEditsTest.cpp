// What the edit paths write into a record line: an edit changes the items it
// edits in place and keeps every other byte (bulk modify, Remap Member Labels,
// the record form); a comment comes back as typed or is refused; and a line the
// input check would refuse is refused at OK (bulk modify, the record form, the
// document's edit) with the check's message, nothing written.
#include "app/ModelDocument.h"
#include "records/RecordForm.h"
#include "records/RecordTables.h"
#include "modeltools/RemapMemberLabels.h"
#include "edit/BulkModify.h"
#include "leg/InsulatorEditor.h"
#include "leg/LegSheet.h"
#include "options/OptionsSheet.h"
#include "edit/EditCommands.h"
#include "modeltools/ReorderModel.h"
#include "model/MemberGroupFieldRules.h"
#include "model/RecordTokenizer.h"
#include "modelfile/EditFileStruct.h"
#include "modelfile/FileCheck.h"
#include "modelfile/LineKinds.h"
#include "modelfile/LoadCaseRecord.h"
#include "modelfile/ModelFile.h"
#include "modelfile/RecordFieldEditors.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

ModifyInfoStruct Change(int section, const std::string& key, int index, const std::string& value)
{
    return {section, key, index, value, key};
}

} // namespace

// ---------------------------------------------------------------- in place

TEST(RecordLineMerge, SetsOnlyTheChangedItemsAndElementsInPlace)
{
    struct Case {
        const char* line;
        const char* before;
        const char* after;
        const char* expected;
    };
    const Case cases[] = {
        // Unchanged items keep their own text, order and spacing; an unknown item stays.
        {"Joint = 5;X=1e3 ; KEEP = me; Z = 2; /c/d", "Joint = 5; X = 1000; Z = 2;", "Joint = 5; X = 1000; Z = 7;",
         "Joint = 5;X=1e3 ; KEEP = me; Z = 7; /c/d"},
        // One element of a list item.
        {"Bolt = A325 , 4,1,1;", "Bolt = A325,4,1,1;", "Bolt = A325,6,1,1;", "Bolt = A325 , 6,1,1;"},
        // An item the writer adds goes after the last item, before the comment.
        {"Joint = 5; X = 1; /note", "Joint = 5; X = 1;", "Joint = 5; X = 1; Y = 2;", "Joint = 5; X = 1; Y = 2; /note"},
        {"Joint = 5; X = 1", "Joint = 5; X = 1;", "Joint = 5; X = 1; Y = 2;", "Joint = 5; X = 1; Y = 2"},
        // An item the writer drops is removed, every copy of it.
        {"Joint = 5; ICD = 2; X = 1; ICD = 2; /n", "Joint = 5; ICD = 2; X = 1;", "Joint = 5; X = 1;", "Joint = 5; X = 1; /n"},
        // A key repeated: the last one, which the reader keeps, is set.
        {"Joint = 5; X = 1; X = 3;", "Joint = 5; X = 3;", "Joint = 5; X = 4;", "Joint = 5; X = 1; X = 4;"},
        // A list whose length changes is written whole.
        {"SJ = 5, 7;", "SJ = 5,7;", "SJ = 5;", "SJ = 5;"},
    };
    for (const Case& c : cases) EXPECT_EQ(MergeRecordLine(c.line, c.before, c.after), c.expected) << c.line;
}

TEST(RecordLineMerge, SetsAndRemovesTheCommentAfterTheItems)
{
    EXPECT_EQ(SetRecordComment("Joint = 5; X = 1; /old", "new one"), "Joint = 5; X = 1; / new one");
    EXPECT_EQ(SetRecordComment("Joint = 5; X = 1;", "a/b"), "Joint = 5; X = 1; / a/b");
    EXPECT_EQ(SetRecordComment("Joint = 5; X = 1", "n"), "Joint = 5; X = 1; / n");
    // Only the comment the record shows is replaced or removed: its other comment
    // spans are the user's text and stay.
    EXPECT_EQ(SetRecordComment("Joint = 5; / a/b; X = 1; /c", ""), "Joint = 5; / a/b; X = 1;");
    EXPECT_EQ(SetRecordComment("Joint = 5; / use 5/8 bolts; X = 1; Y = 2; Z = 3; / note", "new note"),
              "Joint = 5; / use 5/8 bolts; X = 1; Y = 2; Z = 3; / new note");
    // Without a trailing comment the first comment item is the one shown; the new
    // comment goes after the items, where it cannot swallow them.
    EXPECT_EQ(SetRecordComment("Joint = 5; /a/b; X = 1; /c/d", "new"), "Joint = 5; X = 1; /c/d; / new");
    // A comment holding a "/" is no trailing comment: it goes before the comment items left.
    EXPECT_EQ(SetRecordComment("Joint = 5; / use 5/8 bolts; X = 1; / note", "see 3/4"),
              "Joint = 5; / see 3/4; / use 5/8 bolts; X = 1;");
    for (const std::string line : {"Joint = 5; / use 5/8 bolts; X = 1; / note", "Joint = 5; /a/b; X = 1; /c/d",
                                   "Joint = 5; X = 1;"})
        for (const std::string comment : {"new", "see 3/4", "a / b"}) {
            const std::string written = SetRecordComment(line, comment);
            EXPECT_EQ(Trim(RecordComment(written)), comment) << written;
            EXPECT_EQ(GetKeyValue("X", written, 0, ""), "1") << written;
        }
}

// A comment typed in the record form or in bulk modify keeps the line's other
// comment spans (before, "use 5/8 bolts" was lost with the old comment).
TEST(RecordComments, ATypedCommentKeepsTheLineOtherCommentSpans)
{
    ScopedFakeServices services;
    const std::string line = "Joint = 5; / use 5/8 bolts; X = 1; Y = 2; Z = 3; / note";
    const std::string expected = "Joint = 5; / use 5/8 bolts; X = 1; Y = 2; Z = 3; / new note";

    CRecordForm form(JointFormSpec());
    form.Read(line);
    form.SetText(static_cast<std::size_t>(form.FindField("/")), "new note");
    ASSERT_FALSE(form.Validate());
    EXPECT_EQ(form.BuildLine(), expected);

    EXPECT_EQ(ModifyRecordLine(11, line, {Change(11, "/", 0, "new note")}), expected);
}

TEST(BulkModifyInPlace, KeepsEveryItemTheWriterDoesNotKnowAndUnchangedNumbersText)
{
    // The member group writer knows neither KLR, Threads nor EqY.
    const std::string group =
        "Member Group = 1A; MType = 1; Section = L3x3x1/4; Mat = 1; KLR = 120; Threads = Y; EqY = 2; Lx = 4; /keep me";
    EXPECT_EQ(ModifyRecordLine(15, group, {Change(15, "Lx", 0, "5")}),
              "Member Group = 1A; MType = 1; Section = L3x3x1/4; Mat = 1; KLR = 120; Threads = Y; EqY = 2; Lx = 5; "
              "/keep me");
    // Only Z changes: X keeps all its digits.
    EXPECT_EQ(ModifyRecordLine(11, "Joint = 3; X = 123456.123456789; Y = 2; Z = 1;", {Change(11, "Z", 0, "4")}),
              "Joint = 3; X = 123456.123456789; Y = 2; Z = 4;");
    // An operation on every record: each line's other items untouched.
    EXPECT_EQ(ModifyRecordLine(26, "Joint Load = W; Joint = 4; FX = 1.50; FZ = 2; /x", {Change(26, "FZ", 0, "=*3")}),
              "Joint Load = W; Joint = 4; FX = 1.50; FZ = 6; /x");
}

// One braced length per axis: a kind given in bulk replaces the axis's other kinds (and
// their Y forms), as the compression page writes one; before, joints or a ratio typed for
// a group with a length were dropped without a word (the line came back unchanged).
TEST(BulkModifyInPlace, ABracedLengthGivenReplacesTheAxisOtherKinds)
{
    struct Case {
        std::string line;
        std::vector<ModifyInfoStruct> changes;
        std::string written;
    };
    const std::string head = "Member Group = G; Section = S; Mat = 1;";
    const Case cases[] = {
        {head + " Lx = 5; /c", {Change(15, "Jtx", 0, "3,4")}, head + " Jtx = 3,4; /c"},
        {head + " Lx = 5; Lz = 4;", {Change(15, "kx", 0, "0.8")}, head + " Lz = 4; Kx = 0.8;"},
        {head + " Kz = 0.5; Ly = 3;", {Change(15, "Jtz", 0, "7,8")}, head + " Jtz = 7,8;"},
        {head + " Ly = 3; Jtz = 1,2;", {Change(15, "Lz", 0, "5")}, head + " Lz = 5;"},
        // A line giving two kinds: the one typed stays, alone.
        {head + " Lx = 5; Jtx = 1,2;", {Change(15, "Lx", 0, "6")}, head + " Lx = 6;"},
        {head + " Lx = 5; Jtx = 1,2;", {Change(15, "kx", 0, "0.5")}, head + " Kx = 0.5;"},
        // Rows of several kinds at once: the one the analysis applies last (the joints).
        {head + " Lz = 2;", {Change(15, "Lx", 0, "6"), Change(15, "Jtx", 0, "1,2")}, head + " Lz = 2; Jtx = 1,2;"},
        // An emptied kind or an unchanged row drops nothing else.
        {head + " Jtx = 3,4; Lz = 5;", {Change(15, "Jtx", 0, "")}, head + " Lz = 5;"},
        {head + " Lx = 5; Jtz = 1,2;", {Change(15, "Lz", 0, "varies")}, head + " Lx = 5; Jtz = 1,2;"},
    };
    for (const Case& c : cases) {
        const std::string written = ModifyRecordLine(15, c.line, c.changes);
        EXPECT_EQ(written, c.written) << c.line;
        EXPECT_EQ(WrittenLineRefusal(written), "") << written;
    }
}

// One equation mode: an Eq (Auto or a connection code) overrides the direct equations in
// the analysis, so a direct equation typed in bulk for a group with an Eq replaces it, and
// an Eq typed replaces the direct ones, as the compression page writes one mode; before,
// "Eqx = 7" was added beside "Eq = UC" and the analysis went on using UC.
TEST(BulkModifyInPlace, AnEquationModeGivenReplacesTheOtherMode)
{
    struct Case {
        std::string line;
        std::vector<ModifyInfoStruct> changes;
        std::string written;
    };
    const std::string head = "Member Group = G; Section = S; Mat = 1;";
    const Case cases[] = {
        {head + " Eq = UC; /c", {Change(15, "Eqx", 0, "7")}, head + " Eqx = 7; /c"},
        {head + " Eq = Auto; Eqy = 8;", {Change(15, "Eqz", 0, "6")}, head + " Eqz = 6;"},
        {head + " Eqx = 7; Eqz = 8;", {Change(15, "Eq", 0, "Concentric - Unrestrained")}, head + " Eq = UC;"},
        {head + " Eqx = 7; Eqy = 8;", {Change(15, "Eq", 0, "Auto")}, head + " Eq = Auto;"},
        // An Eq emptied, a direct equation of 0 or "varies": no mode given, nothing else dropped.
        {head + " Eq = UC; Eqx = 7;", {Change(15, "Eq", 0, "")}, head + " Eqx = 7;"},
        {head + " Eq = UC; Eqz = 8;", {Change(15, "Eqx", 0, "varies")}, head + " Eq = UC; Eqz = 8;"},
    };
    for (const Case& c : cases) {
        const std::string written = ModifyRecordLine(15, c.line, c.changes);
        EXPECT_EQ(written, c.written) << c.line;
        EXPECT_EQ(WrittenLineRefusal(written), "") << written;
    }
}

TEST(RemapInPlace, RenamesTheLabelsAndKeepsTheRest)
{
    const std::string group =
        "Member Group = LEG1; Cont = LEG2; Section = L3x3x1/4; KLR = 120; Threads = Y; BoltFu = 120; Ly = 3.25; /g";
    EXPECT_EQ(RemapMemberGroupLine(group, {{"LEG1", "L1"}, {"LEG2", "L2"}}),
              "Member Group = L1; Cont = L2; Section = L3x3x1/4; KLR = 120; Threads = Y; BoltFu = 120; Ly = 3.25; /g");
    EXPECT_EQ(RemapMemberLine("Member = LEG1; JtA = 1; JtB = 2; Beta = 45.000; /m a/b", {{"LEG1", "L1"}}),
              "Member = L1; JtA = 1; JtB = 2; Beta = 45.000; /m a/b");
}

// ---------------------------------------------------------------- comments

TEST(RecordComments, AStorableCommentComesBackWholeAndChangesNoItem)
{
    const std::string line = "Load Case = W; Angle = 90; Vel = 100; Type = QVR;";
    for (const std::string comment : {"gust / see note", "a; b = c", "x = 1", "5/8 bolts, see sheet 2"}) {
        ASSERT_EQ(CommentRefusal(comment), "") << comment;
        const std::string written = ModifyRecordLine(3, line, {Change(3, "/", 0, comment)});
        EXPECT_EQ(CommentOfLine(written), comment) << written;
        EXPECT_EQ(Trim(RecordComment(written)), comment) << written;
        EXPECT_EQ(ParseLoadCaseLine(written)->Vel, 100.0) << written;
        EXPECT_TRUE(CheckModelFileLine(written, kSectionLoadCase).empty()) << written;
    }
}

TEST(RecordComments, ACommentThatWouldSplitTheLineIsRefusedByEveryWriter)
{
    ScopedFakeServices services;
    for (const std::string comment : {"gust / see note; Vel = 1", "see / note; x = 1", "a / b; c = d", "a; /b"}) {
        EXPECT_NE(CommentRefusal(comment), "") << comment;
        std::string field = "old";
        EXPECT_THROW(ParseCellComment(field, comment, "Comment"), CBulkModifyRefusal) << comment;
        EXPECT_EQ(field, "old");

        CRecordForm form(LoadCaseFormSpec());
        form.Read("Load Case = W; Angle = 90; Vel = 100; Type = QVR;");
        form.SetText(static_cast<std::size_t>(form.FindField("/")), comment);
        const FormRefusal refusal = form.Validate();
        EXPECT_TRUE(refusal) << comment;
        EXPECT_EQ(refusal.field, form.FindField("/"));
    }
    EXPECT_NE(CommentRefusal("two\nlines"), "");
}

// ---------------------------------------------------------------- the input check at OK

TEST(BulkModifyInputCheck, ALineTheInputCheckRefusesIsRefusedAtOk)
{
    ScopedFakeServices services;
    struct Case {
        int section;
        const char* line;
        const char* row;
        const char* text;
    };
    const Case cases[] = {
        {11, "Joint = 1; X = 1; Y = 1; Z = 1;", "X Coordinate", "=*1e300"},
        {11, "Joint = 1; X = 1; Y = 1; Z = 1;", "X Coordinate", "2000000"},
        {11, "Joint = 1; X = 1; Y = 1; Z = 1;", "ICD", "4567"},
        {11, "Joint = 3; R = 0.5; SJ = 1,2;", "Slope joint 1", ""},
        {13, "Member = M1; JtA = 1; JtB = 2;", "IQ", "65000"},
        {15, "Member Group = A; Section = L3x3x1/4;", "Label", ""},
        {15, "Member Group = A; Section = L3x3x1/4;", "Label", "ABCDEFGHIJKLMNOPQRST"},
        {24, "Platform = 1, 2, 125;", "Jnt1", "0"},
        {26, "Joint Load = W; Joint = 4; FZ = 2;", "Z Force", "1e308"},
    };
    for (const Case& c : cases) {
        CBulkModifyPresenter p(c.section, {c.line}, {});
        const int row = p.FindRow(c.row);
        ASSERT_GE(row, 0) << c.row;
        p.SetText(row, c.text);
        StringList lines;
        std::string message;
        EXPECT_EQ(p.Ok(lines, message), CBulkModifyPresenter::OkResult::Refused) << c.line << " " << c.row;
        EXPECT_TRUE(lines.empty());
        EXPECT_FALSE(message.empty());
    }
}

TEST(BulkModifyInputCheck, ALegLabelThatWouldSplitItsLineIsRefused)
{
    EXPECT_NE(WrittenLineRefusal("Leg = L2;X"), "");
    EXPECT_EQ(WrittenLineRefusal("Leg = L2"), "");
    EXPECT_EQ(WrittenLineRefusal("Leg = A;"), "");
}

TEST(RecordFormInputCheck, LabelsAndValuesThatWouldNotReadBackAreRefusedAtOk)
{
    ScopedFakeServices services;
    struct Case {
        RecordFormSpec (*formSpec)();
        const char* line;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {LoadCaseFormSpec, "Load Case = W; Angle = 90; Vel = 100; Type = QVR;", "Load Case", "W; Vel = 999"},
        {MemberFormSpec, "Member = M1; JtA = 1; JtB = 2;", "Member", "M1;IQ=3"},
        {JointFormSpec, "Joint = 1; X = 1; Y = 1; Z = 1;", "X", "1e308"},
        {LadderFormSpec, "Ladder = 1, 2, 10;", "Ladder", "1e308"},
        {JointLoadFormSpec, "Joint Load = W; Joint = 4; FZ = 2;", "FZ", "1e308"},
    };
    for (const Case& c : cases) {
        CRecordForm form(c.formSpec());
        form.Read(c.line);
        int field = form.FindField(c.key);
        if (field < 0) field = form.FindField(c.key, 3);
        ASSERT_GE(field, 0) << c.key;
        form.SetText(static_cast<std::size_t>(field), c.text);
        EXPECT_TRUE(form.Validate()) << c.line << " " << c.text;
    }
}

TEST(InputCheckBounds, LoadsUnitWeightsAndLegHeightsBeyondAnyTowerNameTheLine)
{
    const StringList errors = CheckModelFileLine("Joint Load = W; Joint = 4; FZ = 1e308;", kSectionJointLoad, 7);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("Line #7"), std::string::npos);
    EXPECT_NE(errors.front().find("Fz"), std::string::npos);
    EXPECT_TRUE(CheckModelFileLine("Joint Load = W; Joint = 4; FZ = -25000;", kSectionJointLoad).empty());
    EXPECT_FALSE(CheckModelFileLine("Ladder = 1, 2, 1e308;", kSectionLadder).empty());
    EXPECT_TRUE(CheckModelFileLine("Ladder = 1, 2, 10, 90;", kSectionLadder).empty());
    EXPECT_FALSE(CheckModelFileLine("  Leg Height = 1e308", kSectionLegHeight).empty());
    EXPECT_TRUE(CheckModelFileLine("  Leg Height = 10", kSectionLegHeight).empty());
}

// ---------------------------------------------------------------- every kind x every writer

namespace {

// A line of each kind with every item its reader takes, then comment bytes
// holding "/", ";" and "=". Ladders, platforms and wind panels report comment
// items, so theirs is one trailing comment.
struct KindLine {
    int section;
    std::string line;
    std::string tail;
};

const std::vector<KindLine>& KindLines()
{
    const std::string items = " / see a=b; /c";
    const std::string trailing = " /see a = b; c";
    static const std::vector<KindLine> lines = {
        {3, "Load Case = W90; Angle = 90; Vel = 100; Type = QVR; Profile = P1; DLF = 1.1; DLFX = 1; DLFY = 1.00; DLFZ = 1.5;", items},
        {11, "Joint = 12; ICD = 4; PS = 2; X = 10.50; Y = 1e1; Z = 60; SJ = 10,20;", items},
        {11, "Joint = 13; R = 0.5; SJ = 10,20;", items},
        {12, "Wire Attachment = C1; Type = SV; Jnt1 = 101; Jnt2 = 102; Angle = 45.0; H = 6;", items},
        {13, "Member = 12P; IQ = 2; JtA = 10; RelA = 111; JtB = 24; RelB = 001; Beta = 45; IT = 5.0;", items},
        {14, "Plate = 1,2,3,4,5,6,7,8;", items},
        {15, "Member Group = 1A; MType = 1; Section = L3x3x1/4; Mat = 1; Lx = 4.0; Lz = 4; Holes = 1; "
             "Bolt = A325,2,1,1;", items},
        {22, "Wind Panel = 10,11,21,20; LdJnt = 10,11; Inc = 2; WAF = 1.2; Dir = L;", trailing},
        {23, "Ladder = 1, 2, 10, 90;", trailing},
        {24, "Platform = 1, 2, 125, Y;", trailing},
        {25, "Support = 5; Type = Spring; Tx = 100; Ty = 1e2; Tz = 0.50; Rx = -1; Ry = 0; Rz = 2.5;", items},
        {26, "Joint Load = W90; Joint = 3; FX = 1.50; FY = -2; FZ = 4; Inc = 1,0,1; MX = 10; MY = 1; MZ = 2;", items},
        {27, "VString Load = W90; Jnt1 = 1; Jnt2 = 2; Angle = 45; H = 6; Px = 1; Py = 2.0; Pz = -3; Inc = 0,0,1;", items},
        {28, "Wire Load = W90; Attach = C1; FX = 1; FY = 2.50; FZ = 3;", items},
    };
    return lines;
}

// The texts a user may type into a row, the first to try first: the other options
// of a choice row from its last (a T/F row's the one it does not hold, "True" where the
// line leaves the item out), else a value of the row's kind that differs from the line's.
StringList TypedTexts(const FieldInfoStruct& row, const std::string& shown)
{
    if (row.Choices == "|True|False") return {shown == "T" ? "False" : "True"};
    if (!row.Choices.empty()) {
        const StringList options = SplitChoices(row.Choices);
        StringList typed;
        for (auto it = options.rbegin(); it != options.rend(); ++it)
            if (!it->empty() && *it != shown) typed.push_back(*it);
        return typed;
    }
    static const std::map<std::string, std::string> byKey = {
        {"LOAD CASE", "NEW"}, {"WIRE ATTACHMENT", "NEW"}, {"MEMBER", "NEW"}, {"MEMBER GROUP", "NEW"},
        {"CONT", "NEW"}, {"JOINT LOAD", "NEW"}, {"VSTRING LOAD", "NEW"}, {"WIRE LOAD", "NEW"},
        {"ATTACH", "NEW"}, {"PROFILE", "NEW"}, {"DESIGN", "NEW"}, {"SECTION", "L4x4x1/4"},
        {"RELA", "010"}, {"RELB", "010"}, {"JTX", "5, 9"}, {"JTZ", "5, 9"}, {"/", "new a=b note"},
    };
    const auto found = byKey.find(ToUpper(row.Key));
    if (found != byKey.end()) return {found->second};
    if (ToUpper(row.Key) == "BOLT" && row.KeyIndex == 1) return {"A394"};
    if (ToUpper(row.Key) == "INC" && row.KeyIndex > 0) return {shown == "1" ? "0" : "1"}; // a load's increment flag
    return {shown == "7" ? "8" : "7"};
}

// The items of `before` other than the edited keys' stand in `after` byte for
// byte and in their order, and so do the comment bytes unless the comment was
// edited.
void ExpectKept(const std::string& before, const std::string& tail, const std::string& after,
                const std::vector<std::string>& keys)
{
    std::vector<std::string> upperKeys;
    for (const std::string& key : keys) upperKeys.push_back(ToUpper(key));
    const auto edited = [&](const std::string& key) {
        return std::find(upperKeys.begin(), upperKeys.end(), ToUpper(key)) != upperKeys.end();
    };
    // A group made continuous or redundant takes its section and material from
    // the other group or the redundant: its writer drops them on purpose.
    const bool dropsSection = StartsWithNoCase(after, "Member Group") && (edited("CONT") || edited("MTYPE"));
    StringList was;
    StringList now;
    SplitRecord(before, was);
    SplitRecord(after, now);
    auto at = now.begin();
    for (const std::string& item : was) {
        std::string itemKey;
        std::string value;
        SplitKeyValue(item, itemKey, value);
        if (edited(itemKey)) continue;
        if (dropsSection && (ToUpper(itemKey) == "SECTION" || ToUpper(itemKey) == "MAT")) continue;
        const auto found = std::find(at, now.end(), item);
        EXPECT_NE(found, now.end()) << item << " lost or moved in " << after;
        if (found != now.end()) at = found + 1;
    }
    if (!edited("/")) {
        ASSERT_GE(after.size(), tail.size());
        EXPECT_EQ(after.substr(after.size() - tail.size()), tail) << after;
    }
}

void ExpectKept(const std::string& before, const std::string& tail, const std::string& after, const std::string& key)
{
    ExpectKept(before, tail, after, std::vector<std::string>{key});
}

} // namespace

// Every row of every kind, the material included (a number, without the model's
// list), is written: a row whose change no line carried (an item its kind's reader,
// writer or bulk modify does not know) stops the test.
TEST(RecordWritersRoundTrip, BulkModifyOfEachCatalogueRowChangesOnlyThatItem)
{
    ScopedFakeServices services;
    for (const KindLine& k : KindLines()) {
        const std::string line = k.line + k.tail;
        ASSERT_EQ(WrittenLineRefusal(line), "") << line;
        const std::vector<FieldInfoStruct> rows = BuildFieldCatalogue(k.section, nullptr, {});
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const FieldInfoStruct& row = rows[r];
            if (row.Key == "Section2") continue; // a code row: it only narrows the section row
            CBulkModifyPresenter p(k.section, {line}, {});
            const int at = p.FindRow(row.Label);
            ASSERT_GE(at, 0);
            const std::string shown = p.Text(at);
            // An option the record's own rules refuse here (Guy for a panel of four
            // joints) is refused at OK: the next one is tried.
            std::string typed;
            StringList lines;
            std::string message;
            auto result = CBulkModifyPresenter::OkResult::NoChange;
            for (const std::string& text : TypedTexts(row, shown)) {
                typed = text;
                p.SetText(at, typed);
                result = p.Ok(lines, message);
                if (result != CBulkModifyPresenter::OkResult::Refused ||
                    message.find("cannot be written as it stands") == std::string::npos)
                    break;
            }
            SCOPED_TRACE(line + " | " + row.Label + " = " + typed);
            ASSERT_EQ(result, CBulkModifyPresenter::OkResult::Lines) << message;
            ASSERT_EQ(lines.size(), 1u);
            // A braced length of one kind replaces the other kinds of its axis.
            std::vector<std::string> edited{row.Key};
            for (const BracingAxis& axis : BracingAxes())
                for (const char* key : axis.keywords)
                    if (k.section == 15 && ToUpper(key) == ToUpper(row.Key))
                        edited.insert(edited.end(), axis.keywords.begin(), axis.keywords.end());
            ExpectKept(line, k.tail, lines[0], edited);
            if (row.KeyIndex > 0 && shown.empty()) {
                // A list's writer packs its elements: a new one joins the list.
                StringList elements;
                SplitList(GetFieldValue(row.Key, 0, lines[0]), elements);
                EXPECT_NE(std::find(elements.begin(), elements.end(), typed), elements.end()) << lines[0];
            } else {
                // (A flag left out reads 0: the writer drops trailing 0 flags, and a T/F item
                // shows as written, F left out; a joint pair is written without the blank after
                // its comma.)
                const std::string got = CBulkModifyPresenter(k.section, lines, {}).Text(at);
                std::string unspaced = typed;
                unspaced.erase(std::remove(unspaced.begin(), unspaced.end(), ' '), unspaced.end());
                EXPECT_TRUE(got == typed || (typed == "0" && got.empty()) || (typed == "True" && got == "T") ||
                            (typed == "False" && got.empty()) ||
                            (typed.find(", ") != std::string::npos && got == unspaced))
                    << got << " in " << lines[0];
            }
            EXPECT_EQ(WrittenLineRefusal(lines[0]), "");
        }
    }
}

TEST(RecordWritersRoundTrip, RecordFormAndRemapKeepWhatTheyDoNotEdit)
{
    ScopedFakeServices services;
    for (const RecordTable& table : RecordTables()) {
        for (const KindLine& k : KindLines()) {
            const std::string line = k.line + k.tail;
            CRecordForm form(table.fieldSpec());
            if (ClassifyLine(line) != ClassifyLine(k.line) || form.Spec().buildLines) continue;
            // The form whose first field reads the line's keyword.
            if (form.FieldCount() == 0 || GetKeyValue(form.Spec().fields[0].key, line, 0, "\x01") == "\x01") continue;
            form.Read(line);
            for (std::size_t i = 0; i < form.FieldCount(); ++i) {
                const FieldSpec& field = form.Spec().fields[i];
                if (field.flags & kFieldStatic) continue;
                CRecordForm edited(table.fieldSpec());
                edited.Read(line);
                if (!edited.Shown(i)) continue; // nothing to type into
                // A "#" field is one the page writes itself: the item of its name
                // (a family code picks the section).
                const bool own = !field.key.empty() && field.key[0] == '#';
                std::string key = field.kind == FieldKind::Comment ? "/" : own ? field.key.substr(1) : field.key;
                if (key == "Code") key = "Section";
                std::string typed = field.kind == FieldKind::Comment ? "new a=b note"
                                    : field.kind == FieldKind::Label ? "NEW"
                                    : field.kind == FieldKind::Check  ? (edited.Text(i) == "1" ? "0" : "1")
                                                                      : "7";
                if (field.kind == FieldKind::Choice && !field.items.empty()) typed = field.items.back();
                edited.SetText(i, typed);
                services.messages.shown.clear();
                if (edited.Validate()) continue; // a value this record refuses for its own reasons
                const std::string written = edited.BuildLine();
                SCOPED_TRACE(table.name + ": " + field.key + " = " + typed);
                ExpectKept(line, k.tail, written, key);
                EXPECT_EQ(WrittenLineRefusal(written), "") << written;
                if (own) continue;
                // The edited field reads back what was typed (as the form writes it).
                CRecordForm again(table.fieldSpec());
                again.Read(written);
                EXPECT_EQ(again.Code(i), edited.Code(i)) << written;
            }
        }
    }
    for (const KindLine& k : KindLines()) {
        if (k.section != 13 && k.section != 15) continue;
        const std::string line = k.line + k.tail;
        const std::string label = GetKeyValue(k.section == 13 ? "Member" : "Member Group", line, 0, "");
        const std::string remapped = k.section == 13 ? RemapMemberLine(line, {{label, "NEW"}})
                                                     : RemapMemberGroupLine(line, {{label, "NEW"}});
        ExpectKept(line, k.tail, remapped, k.section == 13 ? "Member" : "Member Group");
        EXPECT_EQ(WrittenLineRefusal(remapped), "") << remapped;
    }
}

TEST(RecordWritersRoundTrip, PasteKeepsTheLineAndReorderChangesOnlyTheJointsItRenumbers)
{
    ScopedFakeServices services;
    // Joint n becomes 1000 - n: new numbers everywhere, and a member's ends change places.
    std::unordered_map<std::uint16_t, int> map;
    for (int n = 1; n < 500; ++n) map[static_cast<std::uint16_t>(n)] = 1000 - n;
    for (const KindLine& k : KindLines()) {
        const std::string line = k.line + k.tail;
        SCOPED_TRACE(line);
        // Copy and paste: the clipboard gives the line back whole, into its own section.
        EXPECT_EQ(SplitClipboardText(JoinClipboardLines({line})), StringList{line});
        EXPECT_TRUE(IsPastedKind(k.section, ClassifyLine(line), true));
        EXPECT_EQ(WrittenLineRefusal(line), "");

        std::string renumbered = line;
        std::vector<std::string> keys;
        for (const ReorderJointKey& key : ReorderJointKeys()) {
            if (key.section != ClassifyLine(line) || GetKeyValue(key.key, line, 0, "\x01") == "\x01") continue;
            renumbered = RenumberField(renumbered, key.key, map, key.firstElement, key.lastElement);
            keys.push_back(key.key);
            StringList was;
            StringList now;
            SplitList(GetKeyValue(key.key, line, 0, ""), was);
            SplitList(GetKeyValue(key.key, renumbered, 0, ""), now);
            ASSERT_EQ(was.size(), now.size()) << renumbered;
            for (std::size_t e = 0; e < was.size(); ++e) {
                const int position = static_cast<int>(e) + 1;
                const bool joint = position >= key.firstElement && position <= key.lastElement && !was[e].empty();
                EXPECT_EQ(now[e], joint ? std::to_string(1000 - ParseLeadingInt(was[e])) : was[e]) << renumbered;
            }
        }
        if (ClassifyLine(line) == kSectionMember) {
            renumbered = OrderedMemberEnds(renumbered);
            keys.insert(keys.end(), {"RelA", "RelB"});
            EXPECT_EQ(GetKeyValue("JtA", renumbered, 0, ""), "976") << renumbered;
            EXPECT_EQ(GetKeyValue("RelA", renumbered, 0, ""), "001") << renumbered;
            EXPECT_EQ(GetKeyValue("RelB", renumbered, 0, ""), "111") << renumbered;
        }
        ExpectKept(line, k.tail, renumbered, keys);
        EXPECT_EQ(WrittenLineRefusal(renumbered), "") << renumbered;
    }
}

TEST(DocumentInputCheck, AnEditWritingALineTheInputCheckRefusesChangesNothing)
{
    ScopedFakeServices services;
    CModelDocument doc;
    ASSERT_TRUE(doc.New());
    StringList before;
    doc.File().GetAllLines(before);
    // What paste, the leg sheet or a design write-back hands over goes through the same test.
    const std::pair<EditOperation, std::string> refused[] = {
        {EditOperation::LoadCases, "Load Case = W; Angle = 0; Vel = 90; Bogus = 1;"},
        {EditOperation::JointLoads, "Joint Load = W; Joint = 0; FZ = 1;"},
        {EditOperation::JointLoads, "Joint Load = W; Joint = 1; FZ = 1e308;"},
    };
    for (const auto& [operation, line] : refused) {
        EditFileStruct edit;
        edit.LineType = operation;
        edit.Body = 1;
        edit.Lines = {line};
        services.messages.shown.clear();
        EXPECT_FALSE(doc.EditFile(edit)) << line;
        ASSERT_EQ(services.messages.shown.size(), 1u) << line;
        EXPECT_NE(services.messages.Texts().front().find(line), std::string::npos);
        StringList after;
        doc.File().GetAllLines(after);
        EXPECT_EQ(after, before) << line;
    }
    EditFileStruct good;
    good.LineType = EditOperation::LoadCases;
    good.Lines = {"Load Case = W; Angle = 0; Vel = 90; / see / note"};
    EXPECT_TRUE(doc.EditFile(good));
}

TEST(DocumentInputCheck, OnlyTheLinesAnEditWritesAnewAreTested)
{
    ScopedFakeServices services;
    const std::string held = "Load Case = W; Angle = 0; Vel = 90; Bogus = 1;"; // refused, but read with the file
    const std::string plain = "Load Case = X; Angle = 0; Vel = 90;";
    struct Case {
        const char* name;
        StringList lines;
        bool applied;
    };
    const Case cases[] = {
        {"the held line kept, blanks around it", {"  " + held + " ", plain}, true},
        {"the held line twice", {held, held, plain}, true},
        {"the held line kept in another place", {plain, held}, true},
        {"a new line with the same failure, nothing it replaces had it", {held, plain, "Load Case = Y; Angle = 0; Vel = 90; Bogus = 1;"}, false},
        {"a new line refused", {held, "Load Case = X; Angle = 0; Vel = 90; Bogus = 2;"}, false},
        {"a new good line", {held, plain, "Load Case = Z; Angle = 0; Vel = 90;"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CModelDocument doc;
        ASSERT_TRUE(doc.New());
        StringList lines;
        doc.File().GetAllLines(lines);
        lines.push_back(held);
        lines.push_back(plain);
        ASSERT_TRUE(doc.ReloadFromLines(lines));
        StringList loadCases;
        doc.GetFileStrings(0, kSectionLoadCase, loadCases);
        ASSERT_NE(std::find(loadCases.begin(), loadCases.end(), held), loadCases.end());
        EditFileStruct edit;
        edit.LineType = EditOperation::LoadCases;
        edit.Lines = c.lines;
        services.messages.shown.clear();
        EXPECT_EQ(doc.EditRefusal(edit).empty(), c.applied);
        EXPECT_EQ(doc.EditFile(edit), c.applied);
        EXPECT_EQ(services.messages.shown.size(), c.applied ? 0u : 1u);
    }
}

TEST(InsulatorInputCheck, ADimensionBeyondAnyInsulatorIsRefused)
{
    for (const auto rows : {CInsulatorEditorPresenter::Rows::SubConductors, CInsulatorEditorPresenter::Rows::Segments}) {
        const RecordFormSpec formSpec = CInsulatorEditorPresenter::RowFormSpec(rows, true);
        for (const FieldSpec& field : formSpec.fields) {
            EXPECT_NE(FieldRefusal(field, "1e308"), "") << field.label;
            EXPECT_EQ(FieldRefusal(field, "-1.25"), "") << field.label;
        }
    }
}

// The block editors (insulator, leg sheet, options) write their lines in place:
// each row is an edit of a block the file holds, and the block it must give,
// byte for byte (unknown items and lines, spacing, number text, comments kept).
TEST(RecordWritersRoundTrip, BlockEditorsChangeOnlyTheLinesAndItemsEdited)
{
    ScopedFakeServices services;
    using P = CInsulatorEditorPresenter;
    const StringList insulator = {"Insulator = V1;  Extra = 7 / first",
                                  "  Insulator Type = 3",
                                  "  Insulator IsIString = 0",
                                  "  Insulator VString Angle = 30.0",
                                  "  Insulator Height =  10.123456789",
                                  "  Insulator Sub = 1.23456789 ,  9.0, -3; / sub one",
                                  "  Insulator Sub = 2, 0, 0",
                                  "  Insulator Grading Ring = 0, -1.5, 24, 0, 1.5, 24",
                                  "  Insulator Comment = twin"};
    const auto withLine = [&](std::size_t at, const std::string& line) {
        StringList block = insulator;
        block[at] = line;
        return block;
    };
    struct Row {
        std::string name;
        std::function<StringList()> edit;  // runs the editor on the block, OK, its lines
        StringList expected;
    };
    const auto insulatorEdit = [&](const std::function<void(P&)>& change) {
        return [&insulator, change]() {
            const CInsulator source = InsulatorFromBlock(insulator);
            P editor(true, &source, insulator);
            change(editor);
            if (const FormRefusal refusal = editor.Ok()) return StringList{"refused: " + refusal.message};
            return editor.Lines();
        };
    };
    const StringList leg = {"Leg =  L1",
                            "  Leg Top Height =  3.50",
                            "  Leg Height = 20.0",
                            "  Leg Bottom Height = 2.5",
                            "  Leg Stub Height = 0",
                            "  Leg Section = L4x4x1/4",
                            "  Leg Material = 1 - 36 ksi Steel",
                            "  Leg Pattern = 1",
                            "  Leg BracePoints = 2",
                            "  Leg Redundant = Def",
                            "  Leg Redundant = R1",
                            "  Leg Bolt Count = 4",
                            "  Leg Bolt Type = Default",
                            "  Leg Bolt Shear Planes = 1",
                            "  Leg Bolt Bearing Surfaces = 1",
                            "  Leg Tension Holes = 1",
                            "  Leg Diagonal Section = L2x2x1/4",
                            "  Leg Diagonal Material = 2 - 50 ksi Steel",
                            "  Leg Diagonal Pattern = 1",
                            "  Leg Diagonal BracePoints = 0",
                            "  Leg Diagonal Bolt Count = ",
                            "  Leg Diagonal Bolt Type = Default",
                            "  Leg Diagonal Bolt Shear Planes = ",
                            "  Leg Diagonal Bolt Bearing Surfaces = ",
                            "  Leg Diagonal Tension Holes = ",
                            "  Leg Comment = as built"};
    CModelDocument document;
    ASSERT_TRUE(document.New());
    const auto legEdit = [&](const std::function<void(CLegSheetPresenter&)>& change) {
        return [&leg, &document, change]() {
            CLegSheetPresenter sheet(true, leg, LegSheetCatalogueOf(document));
            change(sheet);
            if (const LegSheetRefusal refusal = sheet.Validate()) return StringList{"refused: " + refusal.message};
            if (!sheet.Ok()) return StringList{"refused"};
            return sheet.Lines();
        };
    };
    const auto legWith = [&](std::size_t at, const std::string& line) {
        StringList block = leg;
        block[at] = line;
        return block;
    };
    const StringList options = {"General Info = T1;  SType =  Standard;  Stress = QVR1; Restraints = Trans; / mine",
                                "ADF = 0.003", "Shape =  1.7  ; / dry"};
    const auto optionsEdit = [&](const std::function<void(COptionsSheetPresenter&)>& change) {
        return [&options, change]() {
            COptionsSheetPresenter sheet(options);
            change(sheet);
            return sheet.Collect();
        };
    };
    StringList withNewRow = insulator;
    withNewRow.insert(withNewRow.begin() + 7, "  Insulator Sub = 4, 5, 6");
    StringList withoutFirstSub = withLine(5, "  Insulator Sub = 2, 0, 0");
    withoutFirstSub.erase(withoutFirstSub.begin() + 6);
    const Row rows[] = {
        {"insulator unchanged", insulatorEdit([](P&) {}), insulator},
        {"insulator height", insulatorEdit([](P& e) { e.Form().SetText(P::kHeight, "12:6"); }),
         withLine(4, "  Insulator Height =  12.5")},
        {"insulator label", insulatorEdit([](P& e) { e.Form().SetText(P::kLabel, "V2"); }),
         withLine(0, "Insulator = V2;  Extra = 7 / first")},
        {"insulator one element of a sub-conductor",
         insulatorEdit([](P& e) { e.ReplaceRow(P::Rows::SubConductors, 0, {"1.23456789", "8", "-3"}); }),
         withLine(5, "  Insulator Sub = 1.23456789 ,  8, -3; / sub one")},
        {"insulator last element before the line's comment",
         insulatorEdit([](P& e) { e.ReplaceRow(P::Rows::SubConductors, 0, {"1.23456789", "9", "0"}); }),
         withLine(5, "  Insulator Sub = 1.23456789 ,  9.0, 0; / sub one")},
        {"insulator comment", insulatorEdit([](P& e) { e.Form().SetText(P::kComment, "pair"); }),
         withLine(8, "  Insulator Comment = pair")},
        {"insulator new sub-conductor", insulatorEdit([](P& e) { e.AddRow(P::Rows::SubConductors, {"4", "5", "6"}); }),
         withNewRow},
        {"insulator first sub-conductor deleted", insulatorEdit([](P& e) { e.DeleteRow(P::Rows::SubConductors, 0); }),
         withoutFirstSub},
        {"leg unchanged", legEdit([](CLegSheetPresenter&) {}), leg},
        {"leg height", legEdit([](CLegSheetPresenter& s) { s.height = "25"; }), legWith(2, "  Leg Height = 25")},
        {"leg label", legEdit([](CLegSheetPresenter& s) { s.label = "L9"; }),
         legWith(0, "Leg =  L9")},
        {"leg bolt count", legEdit([](CLegSheetPresenter& s) { s.Leg().boltCount = "6"; }),
         legWith(11, "  Leg Bolt Count = 6")},
        {"options unchanged", optionsEdit([](COptionsSheetPresenter&) {}), options},
        {"options tower id", optionsEdit([](COptionsSheetPresenter& s) { s.general.towerId.Text = "T2"; }),
         {"General Info = T2;  SType =  Standard;  Stress = QVR1; Restraints = Trans; / mine", "ADF = 0.003",
          "Shape =  1.7  ; / dry"}},
        {"options shape factor", optionsEdit([](COptionsSheetPresenter& s) { s.wind.shape.Text = "1.8"; }),
         {options[0], "ADF = 0.003", "Shape =  1.8  ; / dry"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const StringList got = row.edit();
        EXPECT_EQ(got, row.expected);
        for (const std::string& line : got) EXPECT_EQ(WrittenLineRefusal(line), "") << line;
    }
}
