/*
 * Runs the edit commands (add, edit, delete, cut, copy, paste, sort, undo) through the edit pane
 * against a real application and model file; the record dialogs and the clipboard are fakes.
 * CommandFixture writes a small model or takes the sample tower, opens it and registers the
 * commands. A test then sets what the dialog will answer, selects a tree node and grid rows, runs
 * a command, and reads the stored lines back from the document. Setting the answer and the
 * selection has to come before the command, since both are read while it runs. The first group of
 * tests needs no fixture and checks the line, row and table helpers alone.
 */
#include "edit/EditCommands.h"

#include "app/Application.h"
#include "app/ModelDocument.h"
#include "edit/EditPanePresenter.h"
#include "model/Body.h"
#include "model/Config.h"
#include "model/ComponentConfiguration.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "modelfile/LineKinds.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

// The dialogs: which kinds exist, and what OK gives back.
class FakeOpener : public IRecordDialogOpener {
public:
    // Membership in kinds is the whole rule, so a fresh opener opens nothing, and a test takes a
    // dialog away by erasing its kind.
    bool CanOpen(EditOperation lineType) const override { return kinds.count(lineType) != 0; }
    bool Open(const RecordDialogRequest& request, IRecordInsertTarget& insert, RecordDialogResult& result) override
    {
        // Recorded before the outcome is known, so a cancelled dialog counts in requests too and
        // tests can check what it was given.
        requests.push_back(request);
        // The dialog's Insert button, pressed while it is open.
        for (const StringList& lines : inserts) insert.InsertRecord(static_cast<int>(request.LineType), lines);
        // Cancel is decided after the inserts, so records inserted while the dialog was open stay
        // in the model. The result is left untouched.
        if (!ok) return false;
        result.Lines = answer;
        // The wish to add multiple is reported only when the request was not in that mode already,
        // so a caller that opens again with AddMultiple set gets false and the chain of dialogs
        // ends.
        result.AddMultiple = addMultiple && !request.AddMultiple;
        return true;
    }
    std::set<EditOperation> kinds;
    std::vector<RecordDialogRequest> requests;
    // One entry is the lines of one press of Insert. They are played again at each Open, so a test
    // that opens a second dialog has to replace or clear them first.
    std::vector<StringList> inserts;
    // Given back at each OK until a test replaces it.
    StringList answer;
    bool ok = true;
    bool addMultiple = false;
};

// A clipboard of one string. With open set to false it plays a clipboard that cannot be opened:
// SetText fails and keeps the old text, GetText gives an empty string.
class FakeClipboard : public IEditClipboard {
public:
    bool SetText(const std::string& value) override
    {
        if (!open) return false;
        text = value;
        return true;
    }
    std::string GetText() override { return open ? text : std::string(); }
    std::string text;
    bool open = true;
};

// Ends with a line end, so the fixture can append a test's records directly behind it.
const char* const kHeader = "QUARB Input File - Version 9\r\n"
                            "General Info = Cmd; SType = Standard; Stress = ASCE10; Restraints = Auto;\r\n"
                            "Analysis = Frame;\r\n"
                            "Load Case = LC1; Angle = 0; Vel = 90;\r\n";

// Joints 1 to 6 stand in rows 0 to 5, so row r holds joint r + 1. JointLines repeats these lines
// letter for letter; change both together or the comparisons fail.
const char* const kJoints = "Body = Top;\r\n"
                            "Joint = 1; X = 0; Y = 0; Z = 20;\r\n"
                            "Joint = 2; X = 1; Y = 1; Z = 10;\r\n"
                            "Joint = 3; X = 2; Y = 2; Z = 0;\r\n"
                            "Joint = 4; X = 2; Y = 2; Z = 5;\r\n"
                            "Joint = 5; X = 2; Y = 2; Z = 6;\r\n"
                            "Joint = 6; X = 2; Y = 2; Z = 7;\r\n"
                            "Member = M1; JtA = 1; JtB = 2;\r\n"
                            "Member Group = M1; Section = L3x3x1/4; Mat = 1;\r\n"
                            "Support = 3; Type = Pin;\r\n";

// An application with a model, the pane over it and its commands.
struct CommandFixture {
    // Text after the fixed header, or empty for the sample tower.
    explicit CommandFixture(const std::string& lines = {})
    {
        std::filesystem::path path;
        if (lines.empty()) {
            path = std::string(QUARB_EXAMPLES_DIR) + "/suspension-tower.quarb";
        } else {
            path = TempPath("commands.quarb");
            // Binary mode keeps each "\r\n" as written, where text mode on Windows would make it
            // "\r\r\n". The stream is a temporary, so the file is closed and complete before Open
            // reads it.
            std::ofstream(path, std::ios::binary) << kHeader << lines;
        }
        // Connects the pane to the application's update manager. Done before Open, so an event
        // raised during loading takes the same way as a later one.
        pane.RaiseEvent = [this](UpdateEvent event, std::intptr_t param) { app.Updates().ProcessEvent(event, param); };
        ModelFileCheckResult check;
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a constructor. After
        // a failed open the lines below still run, and the test shows further failures.
        EXPECT_TRUE(app.Open(path.string(), check));
        // Only the temporary file is removed; with empty lines the path is the sample in the
        // examples directory, which must stay.
        if (!lines.empty()) std::filesystem::remove(path);
        // Ties the commands to the pane, so tests can go through pane.RunCommand with a command id
        // as well as call the command object.
        commands.Register();
        // Makes the operation numbers 2 to 39 openable in one go. A test about a kind without a
        // dialog erases it afterwards.
        for (int kind = 2; kind <= 39; ++kind) opener.kinds.insert(static_cast<EditOperation>(kind));
    }
    // Selects a tree node by its text and then grid rows. Texts such as "Joints" belong to a body,
    // so a body number from 1 up limits the search to that body's node; rows count from 0. A
    // missing node ends only this helper, not the calling test, because ASSERT returns from the
    // function it stands in.
    void Select(const std::string& text, std::vector<int> rows = {}, int body = 0)
    {
        int under = 0;
        if (body > 0)
            under = pane.FindNode(Format("Body %d - %s", body,
                                         app.Document().Model().GetBodyName(static_cast<std::uint16_t>(body)).c_str()));
        const int node = pane.FindNode(text, under);
        ASSERT_NE(node, 0) << text;
        // A node that is selected already is not selected again, so a test can sort the grid and
        // then pick rows of the sorted view.
        if (node != pane.SelectedNode()) pane.TreeSelected(node);
        pane.GridSelected(std::move(rows));
    }
    // Reads the document's stored lines, not the grid, so it shows what an edit really wrote. Body
    // is 0 for lists of the whole model: Lines(0, 3) gives the load cases, Lines(1, 11) the joints
    // of body 1. The result is a copy and does not follow later edits.
    StringList Lines(int body, int section)
    {
        StringList lines;
        app.Document().GetFileStrings(body, section, lines);
        return lines;
    }
    std::string FileText() { return app.Document().File().GetFileText(); }

    // The order of these members matters. The fake services come first, so they are in place
    // before the application is built and outlive it; the commands come last because they are
    // built from the pane, the opener and the clipboard.
    ScopedFakeServices services;
    CApplication app;
    CEditPanePresenter pane{app};
    FakeOpener opener;
    FakeClipboard clipboard;
    CEditCommands commands{pane, opener, clipboard};
};

// Labels 1 to 6 give the joint lines of kJoints, and 0 gives the joint 9 line that the tests use
// as the new record. JointLines({2, 0}) is joint 2 followed by joint 9. A label above 6 would read
// past the table.
StringList JointLines(std::initializer_list<int> labels)
{
    StringList lines;
    static const char* const kAll[] = {"Joint = 1; X = 0; Y = 0; Z = 20;", "Joint = 2; X = 1; Y = 1; Z = 10;",
                                       "Joint = 3; X = 2; Y = 2; Z = 0;",  "Joint = 4; X = 2; Y = 2; Z = 5;",
                                       "Joint = 5; X = 2; Y = 2; Z = 6;",  "Joint = 6; X = 2; Y = 2; Z = 7;"};
    for (int label : labels) lines.push_back(label > 0 ? kAll[label - 1] : "Joint = 9; X = 9; Y = 9; Z = 9;");
    return lines;
}

// What the generated model holds of one configuration: every joint's label and
// place, every member's label and joints.
std::multiset<std::string> GeneratedShape(CModelData& model, int configuration)
{
    // A multiset ignores the order of joints and members but still notices one that is lost or
    // doubled. An unknown configuration gives an empty shape.
    std::multiset<std::string> shape;
    CConfig* config = model.GetComponentConfigurationConfig(configuration);
    if (!config) return shape;
    // These arrays count from 1 and can have empty places, which are skipped. Coordinates are
    // compared at six significant digits.
    for (int n = 1; n <= config->GetJointArray().Count(); ++n)
        if (const CJoint* joint = config->GetJointArray()[n])
            shape.insert(Format("J%d %.6g %.6g %.6g", joint->Joint, joint->X, joint->Y, joint->Z));
    for (int n = 1; n <= config->GetMemberArray().Count(); ++n)
        if (const CMember* member = config->GetMemberArray()[n])
            shape.insert(Format("M%s %d %d", member->Member.c_str(), member->JtA, member->JtB));
    return shape;
}

} // namespace

// ---------------------------------------------------------------- pure helpers

TEST(EditCommandLines, ClipboardTextSplitsAtEveryLineEnd)
{
    // A "\r\n" pair is one line end, while a lone "\r" or "\n" is one by itself. That is why
    // "a\r\r\nb" has two line ends and an empty line between them.
    struct Case {
        const char* text;
        StringList lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},       // no empty last line
        {"a\nb\n", {"a", "b"}},           // LF only
        {"a\rb", {"a", "b"}},             // CR only
        {"a\r\n\r\nb", {"a", "", "b"}},   // two line ends in a row: an empty line
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
    };
    for (const Case& c : cases) {
        const StringList lines = SplitClipboardText(c.text);
        EXPECT_EQ(lines, c.lines) << c.text;
        for (const std::string& line : lines) EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
    }
    EXPECT_EQ(JoinClipboardLines({"a", "b"}), "a\r\nb");
    // An empty line in the middle survives the round trip. An empty last line is not covered,
    // since the split drops the empty piece behind a final line end.
    EXPECT_EQ(SplitClipboardText(JoinClipboardLines({"x", "", "y"})), (StringList{"x", "", "y"}));
}

TEST(EditCommandLines, AddedLinesFollowEachSelectedRowAndTheirRowsAreKnown)
{
    const StringList keys{"r0", "r1", "r2", "r3", "r4", "r5"};
    // Selected rows count in the old list, result rows in the new one. With rows 2 and 5 selected
    // and one line added, the first copy lands at 2 + 1 = 3 and the second at 5 + 1 + 1 = 7,
    // pushed one further by the first.
    struct Case {
        std::vector<int> selected;
        StringList added;
        StringList lines;
        std::vector<int> rows;
    } cases[] = {
        {{}, {"n"}, {"n", "r0", "r1", "r2", "r3", "r4", "r5"}, {0}},
        {{2, 5}, {"n"}, {"r0", "r1", "r2", "n", "r3", "r4", "r5", "n"}, {3, 7}},
        {{0, 1}, {"n"}, {"r0", "n", "r1", "n", "r2", "r3", "r4", "r5"}, {1, 3}},
        {{4}, {"a", "b", "c"}, {"r0", "r1", "r2", "r3", "r4", "a", "b", "c", "r5"}, {5, 6, 7}},
        {{}, {"a", "b"}, {"a", "b", "r0", "r1", "r2", "r3", "r4", "r5"}, {0, 1}},
    };
    for (const Case& c : cases) {
        const InsertedRows out = InsertAfterRows(keys, c.selected, c.added);
        EXPECT_EQ(out.Lines, c.lines);
        EXPECT_EQ(out.NewRows, c.rows);
        // The added lines are repeated as a whole behind each selected row, so new row i holds
        // added line i modulo their number.
        for (std::size_t i = 0; i < out.NewRows.size(); ++i)
            EXPECT_EQ(out.Lines[static_cast<std::size_t>(out.NewRows[i])], c.added[i % c.added.size()]);
    }
    EXPECT_EQ(InsertAfterRows({}, {}, {"n"}).Lines, (StringList{"n"}));
    // Replacement lines pair with the selected rows in order. A line too many ("z") is dropped,
    // and with a line too few the unpaired row 3 keeps its old text.
    EXPECT_EQ(ReplaceSelectedRows(keys, {1, 3}, {"x", "y", "z"}), (StringList{"r0", "x", "r2", "y", "r4", "r5"}));
    EXPECT_EQ(ReplaceSelectedRows(keys, {1, 3}, {"x"}), (StringList{"r0", "x", "r2", "r3", "r4", "r5"}));
    EXPECT_EQ(UnselectedRows(keys, {0, 5}), (StringList{"r1", "r2", "r3", "r4"}));
}

TEST(EditCommandLines, AddMultipleLegsSeries)
{
    const auto heights = [](const std::vector<AddedLeg>& legs) {
        std::vector<double> out;
        for (const AddedLeg& leg : legs) out.push_back(leg.Height);
        return out;
    };
    // The last three arguments are start, step and end. From 10 in steps of 5 the next height
    // after 20 would be 25, beyond 22, so the series has three legs.
    const std::vector<AddedLeg> series = AddMultipleLegSeries(100, 10, 5, 22);
    EXPECT_EQ(heights(series), (std::vector<double>{10, 15, 20}));
    EXPECT_EQ(series.front().Label, "100_10");
    EXPECT_EQ(series.back().Label, "100_20");
    // An end that is hit exactly belongs to the series.
    EXPECT_EQ(heights(AddMultipleLegSeries(100, 10, 5, 20)), (std::vector<double>{10, 15, 20}));
    // A step of 0 would never pass the end, so the series is cut off at 100 legs.
    EXPECT_EQ(AddMultipleLegSeries(100, 10, 0, 20).size(), 100u);
    // A start above the end gives no legs, so a caller must not take front() without checking.
    EXPECT_TRUE(AddMultipleLegSeries(100, 25, 5, 20).empty());
    // Both parts of the label are cut to whole numbers, not rounded: 100.7 becomes 100 and 10.9
    // becomes 10.
    EXPECT_EQ(AddMultipleLegSeries(100.7, 10.9, 1, 10.9).front().Label, "100_10");
    // Heights come from the start and the step, so a long series does not drift.
    const std::vector<AddedLeg> fine = AddMultipleLegSeries(0, 0, 0.1, 9.9);
    // From 0 to 9.9 in steps of 0.1 are 100 heights, n * 0.1 for n from 0 to 99. Adding 0.1 again
    // and again would gather rounding errors by the last one.
    ASSERT_EQ(fine.size(), 100u);
    EXPECT_DOUBLE_EQ(fine.back().Height, 99 * 0.1);
}

TEST(EditCommandLines, TablesOfTheCommands)
{
    // None means that the section has no such command. The names are no guide to the use: section
    // 7 adds and pastes with DeleteComponentConfigurations and removes with DeleteConfigurations,
    // so the two must not be swapped.
    struct Case {
        int section;
        EditOperation add, remove, paste, sort;
    } cases[] = {
        {3, EditOperation::LoadCases, EditOperation::DeleteLoadCases, EditOperation::LoadCases, EditOperation::ModifyLoadCases},
        {5, EditOperation::Sections, EditOperation::DeleteSections, EditOperation::Sections, EditOperation::None},
        {6, EditOperation::InsertInsulator, EditOperation::DeleteInsulator, EditOperation::InsertInsulator, EditOperation::None},
        {7, EditOperation::DeleteComponentConfigurations, EditOperation::DeleteConfigurations,
         EditOperation::DeleteComponentConfigurations, EditOperation::None},
        {8, EditOperation::BodyOrder, EditOperation::KeepBodies, EditOperation::None, EditOperation::None},
        {9, EditOperation::None, EditOperation::DeleteBodies, EditOperation::None, EditOperation::None},
        {11, EditOperation::Joints, EditOperation::DeleteJoints, EditOperation::Joints, EditOperation::ModifyJoints},
        {15, EditOperation::MemberGroupsGeneral, EditOperation::DeleteMemberGroups, EditOperation::MemberGroupsGeneral,
         EditOperation::ModifyMemberGroups},
        {17, EditOperation::None, EditOperation::DeleteMemberGroups, EditOperation::None, EditOperation::ModifyMemberGroups},
        {25, EditOperation::Supports, EditOperation::DeleteSupports, EditOperation::Supports, EditOperation::ModifySupports},
        {29, EditOperation::InsertLegBlock, EditOperation::DeleteLegBlocks, EditOperation::PasteLegBlocks,
         EditOperation::ReorderLegBlocks},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AddOperationOf(c.section), c.add) << c.section;
        EXPECT_EQ(DeleteOperationOf(c.section), c.remove) << c.section;
        EXPECT_EQ(PasteOperationOf(c.section), c.paste) << c.section;
        EXPECT_EQ(SortOperationOf(c.section), c.sort) << c.section;
    }
    // The list of bodies and a single body's node share one operation; the number and name in a
    // body node's text play no part.
    EXPECT_EQ(EditOperationOfNode("Bodies"), EditOperation::BodyLine);
    EXPECT_EQ(EditOperationOfNode("Body 3 - Legs"), EditOperation::BodyLine);
    EXPECT_EQ(EditOperationOfNode("Limit/CVA"), EditOperation::MemberGroupsLimitAndCva);
    EXPECT_EQ(EditOperationOfNode("Insulators"), EditOperation::ReplaceInsulator);
    EXPECT_EQ(EditOperationOfNode("joints"), EditOperation::None); // node texts compare exactly
}

// ---------------------------------------------------------------- enable rules

TEST(EditCommands, EnableRules)
{
    CommandFixture f;
    f.clipboard.text = "Joint = 7; X = 0; Y = 0; Z = 1;";
    // The fake clipboard sends no notice of a change, so the test reports the new text itself
    // before Paste is judged.
    f.commands.ClipboardChanged(f.clipboard.text);
    // Edit works on one record, so two selected rows turn it off while Delete and Copy stay on.
    // Model Options needs no row because it is edited as a whole. Paste also looks at the kind of
    // the clipboard's line: the joint fits the Joints list but not Members.
    struct Case {
        const char* node;
        int body;
        std::vector<int> rows;
        bool add, edit, remove, copy, paste;
    } cases[] = {
        {"Model Options", 0, {}, false, true, false, false, false},
        {"Comments", 0, {}, false, true, false, false, false},
        {"Bodies", 0, {}, true, false, true, false, false},
        {"Bodies", 0, {0}, true, true, true, false, false},
        {"Body 1 - Std", 0, {0}, false, true, true, false, false},
        {"Joints", 1, {}, true, false, false, false, true},
        {"Joints", 1, {2}, true, true, true, true, true},
        {"Joints", 1, {2, 5}, true, false, true, true, false}, // Paste takes at most one row
        {"Members", 1, {0}, true, true, true, true, false},    // a joint on the clipboard
        {"Compression", 1, {0}, false, true, true, true, false},
        {"Legs", 0, {1}, true, true, true, true, false},
        {"Configurations", 0, {}, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        f.Select(c.node, c.rows, c.body);
        SCOPED_TRACE(c.node + std::string(" rows ") + std::to_string(c.rows.size()));
        EXPECT_EQ(f.commands.CanAdd(), c.add);
        EXPECT_EQ(f.commands.CanEdit(), c.edit);
        EXPECT_EQ(f.commands.CanDelete(), c.remove);
        EXPECT_EQ(f.commands.CanCopy(), c.copy);
        EXPECT_EQ(f.commands.CanPaste(), c.paste);
        // The pane's own state for the command id has to agree with the command object, since
        // RunCommand goes by way of the pane.
        EXPECT_EQ(f.pane.CommandEnabled(ID_EDIT_PASTE), c.paste);
    }
    // A kind without its dialog keeps Add and Edit off, and a disabled command never runs.
    f.opener.kinds.erase(EditOperation::Joints);
    f.Select("Joints", {2}, 1);
    EXPECT_FALSE(f.commands.CanAdd());
    EXPECT_FALSE(f.commands.CanEdit());
    EXPECT_FALSE(f.pane.RunCommand(ID_EDIT_ADD));
    EXPECT_TRUE(f.opener.requests.empty());
    f.opener.kinds.erase(EditOperation::Options);
    f.Select("Model Options");
    EXPECT_FALSE(f.commands.CanEdit());
    // Undo follows the document's list.
    EXPECT_FALSE(f.commands.CanUndo());
}

// ---------------------------------------------------------------- Add, Edit, Delete

TEST(EditCommands, AddOnJointsPutsTheNewLineAfterEachSelectedRowAndSelectsBothCopies)
{
    CommandFixture f(kJoints);
    f.opener.answer = JointLines({0});
    f.Select("Joints", {1, 4}, 1);
    ASSERT_TRUE(f.pane.RunCommand(ID_EDIT_ADD));
    ASSERT_EQ(f.opener.requests.size(), 1u);
    const RecordDialogRequest& request = f.opener.requests.front();
    EXPECT_EQ(request.LineType, EditOperation::Joints);
    EXPECT_FALSE(request.Edit);
    EXPECT_EQ(request.Lines, JointLines({2, 5})); // the selected rows start the dialog
    // Rows 1 and 4 hold joints 2 and 5. The first copy lands at row 1 + 1 = 2 and moves the rest
    // down, so the second lands at 4 + 1 + 1 = 6. Both copies are one edit and so one undo.
    EXPECT_EQ(f.Lines(1, 11), JointLines({1, 2, 0, 3, 4, 5, 0, 6}));
    EXPECT_EQ(f.pane.SelectedRows(), (std::vector<int>{2, 6}));
    EXPECT_EQ(f.app.Document().UndoCount(), 1u);

    // No row selected: the new line comes first and is selected.
    f.Select("Joints", {}, 1);
    ASSERT_TRUE(f.commands.Add());
    EXPECT_EQ(f.Lines(1, 11).front(), JointLines({0}).front());
    EXPECT_EQ(f.pane.SelectedRows(), (std::vector<int>{0}));

    // Cancel changes nothing.
    f.opener.ok = false;
    const std::string before = f.FileText();
    EXPECT_FALSE(f.commands.Add());
    EXPECT_EQ(f.FileText(), before);
}

TEST(EditCommands, EditReplacesTheSelectedRecordAndCommentsReplaceTheWholeList)
{
    CommandFixture f(std::string("/ first note\r\n/second\r\n") + kJoints);
    f.opener.answer = {"Joint = 4; X = 2; Y = 2; Z = 50;"};
    f.Select("Joints", {3}, 1);
    ASSERT_TRUE(f.commands.Edit());
    EXPECT_EQ(f.opener.requests.back().Lines, JointLines({4}));
    EXPECT_TRUE(f.opener.requests.back().Edit);
    EXPECT_EQ(f.Lines(1, 11)[3], "Joint = 4; X = 2; Y = 2; Z = 50;");
    EXPECT_EQ(f.Lines(1, 11).size(), 6u);

    // Comments: the dialog gets every comment without its "/", and its lines
    // become the comment list; a save writes "/" in front again.
    f.Select("Comments");
    f.opener.answer = {"new note", "/ kept", ""};
    ASSERT_TRUE(f.commands.Edit());
    EXPECT_EQ(f.opener.requests.back().LineType, EditOperation::Comments);
    EXPECT_EQ(f.opener.requests.back().Lines, (StringList{"first note", "second"}));
    // One leading "/" is taken off a line before it is stored, so "/ kept" becomes " kept" with
    // its space. The empty line stays a comment of its own and is saved as a bare "/".
    EXPECT_EQ(f.Lines(0, 2), (StringList{"new note", " kept", ""}));
    const std::string text = f.FileText();
    EXPECT_NE(text.find("\r\n/new note\r\n/ kept\r\n/\r\n"), std::string::npos) << text;
}

TEST(EditCommands, ModelOptionsNodeOpensTheSheetThroughTheOpener)
{
    CommandFixture f;
    const StringList options = f.Lines(0, 1);
    f.Select("Model Options");
    // OK without a change: the sheet answers false and no edit is made.
    f.opener.ok = false;
    EXPECT_FALSE(f.pane.RunCommand(ID_EDIT_EDIT));
    ASSERT_EQ(f.opener.requests.size(), 1u);
    EXPECT_EQ(f.opener.requests[0].LineType, EditOperation::Options);
    // No row is selected here, yet the dialog gets the whole option section.
    EXPECT_EQ(f.opener.requests[0].Lines, options);
    EXPECT_EQ(f.app.Document().UndoCount(), 0u);
    // A changed section is one edit of the option lines.
    StringList changed = options;
    changed.push_back("Shape = 1.7");
    f.opener.ok = true;
    f.opener.answer = changed;
    ASSERT_TRUE(f.pane.RunCommand(ID_EDIT_EDIT));
    EXPECT_EQ(f.Lines(0, 1), changed);
    EXPECT_EQ(f.app.Document().UndoCount(), 1u);
}

TEST(EditCommands, DeleteBySection)
{
    CommandFixture f;
    struct Case {
        const char* node;
        int body;
        std::vector<int> rows;
        int config; // lines read back (GetFileStrings)
        int section;
    } cases[] = {
        {"Load Cases", 0, {0, 2}, 0, 3},
        {"Joints", 1, {1}, 1, 11},
        {"Members", 1, {0, 3}, 1, 13},
        {"Compression", 1, {0}, 1, 15},
        {"Configurations", 0, {4}, 0, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        f.Select(c.node, c.rows, c.body);
        // Read just before the delete, because the cases run one after another on the same model
        // and an earlier one has already changed it.
        StringList expected = f.Lines(c.config, c.section);
        // Erased from the last row to the first, since each erase moves the lines behind it up and
        // would spoil higher row numbers.
        for (auto it = c.rows.rbegin(); it != c.rows.rend(); ++it) expected.erase(expected.begin() + *it);
        ASSERT_TRUE(f.pane.RunCommand(ID_EDIT_DELETE));
        EXPECT_EQ(f.Lines(c.config, c.section), expected);
    }
    // Several insulators go together; the others keep their blocks. A third
    // insulator first: a copy of the first at the end.
    f.Select("Insulators", {0});
    ASSERT_TRUE(f.commands.Copy());
    // With no row selected a pasted insulator goes to the end, which makes it the third and puts
    // the selection on row 2.
    f.Select("Insulators", {});
    ASSERT_TRUE(f.commands.Paste());
    const int insulators = f.app.Document().Model().InsulatorCount();
    ASSERT_EQ(insulators, 3);
    EXPECT_EQ(f.pane.SelectedRows(), (std::vector<int>{2}));
    StringList second;
    // Insulators count from 1 here and grid rows from 0, so this is row 1, the one left standing
    // when rows 0 and 2 go. It must then come back as insulator 1.
    f.app.Document().File().GetInsulatorLines(2, second);
    f.Select("Insulators", {0, 2});
    ASSERT_TRUE(f.commands.Delete());
    EXPECT_EQ(f.app.Document().Model().InsulatorCount(), insulators - 2);
    StringList first;
    f.app.Document().File().GetInsulatorLines(1, first);
    EXPECT_EQ(first, second);
    // Two legs: both blocks go.
    f.Select("Legs", {0, 2});
    // GetLegBlockLines gives a pointer, so the lines are copied out before the delete changes the
    // file's blocks.
    const StringList kept = *f.app.Document().File().GetLegBlockLines(2);
    ASSERT_TRUE(f.commands.Delete());
    ASSERT_EQ(f.app.Document().File().LegBlockCount(), 1);
    EXPECT_EQ(*f.app.Document().File().GetLegBlockLines(1), kept);
    // A body node deletes its body set.
    const int bodies = f.app.Document().Model().BodyCount();
    f.Select("Body 2 - Ext15", {0});
    ASSERT_TRUE(f.commands.Delete());
    EXPECT_EQ(f.app.Document().Model().BodyCount(), bodies - 1);
}

// ---------------------------------------------------------------- the clipboard

TEST(EditCommands, CopyTakesLinesOrWholeBlocks)
{
    CommandFixture f;
    f.Select("Joints", {1, 4}, 1);
    const StringList joints = f.Lines(1, 11);
    ASSERT_TRUE(f.pane.RunCommand(ID_EDIT_COPY));
    EXPECT_EQ(f.clipboard.text, joints[1] + "\r\n" + joints[4]);

    f.Select("Legs", {0, 2});
    ASSERT_TRUE(f.commands.Copy());
    const CModelFile& file = f.app.Document().File();
    // One grid row is a whole leg of several lines: rows 0 and 2 stand for blocks 1 and 3, and
    // their lines go to the clipboard one block behind the other.
    StringList blocks = *file.GetLegBlockLines(1);
    blocks.insert(blocks.end(), file.GetLegBlockLines(3)->begin(), file.GetLegBlockLines(3)->end());
    EXPECT_EQ(f.clipboard.text, JoinClipboardLines(blocks));
    EXPECT_EQ(f.commands.ClipboardLines(), blocks);

    // A clipboard that cannot be opened: nothing copied, and Cut deletes nothing.
    f.clipboard.open = false;
    f.Select("Joints", {1}, 1);
    // Cut passes the failed copy on as its own failure. Deleting all the same would lose the
    // joint, because no copy of it would exist.
    EXPECT_FALSE(f.commands.Cut());
    EXPECT_EQ(f.Lines(1, 11), joints);
}

TEST(EditCommands, PastePlacesTheLinesAndSelectsExactlyTheNewRows)
{
    CommandFixture f(kJoints);
    const auto paste = [&](const std::string& text) {
        f.clipboard.text = text;
        f.commands.ClipboardChanged(text);
        return f.commands.Paste();
    };
    // Three joints after row 4 (LF line ends), then at the top.
    f.Select("Joints", {3}, 1);
    // Row 3 holds joint 4, so the new lines take rows 4 to 6 and joints 5 and 6 move behind them.
    // The final "\n" does not add a fourth, empty record.
    ASSERT_TRUE(paste("Joint = 7; X = 7;\nJoint = 8; X = 8;\nJoint = 9; X = 9;\n"));
    StringList expected = JointLines({1, 2, 3, 4});
    expected.insert(expected.end(), {"Joint = 7; X = 7;", "Joint = 8; X = 8;", "Joint = 9; X = 9;"});
    expected.insert(expected.end(), {JointLines({5})[0], JointLines({6})[0]});
    EXPECT_EQ(f.Lines(1, 11), expected);
    EXPECT_EQ(f.pane.SelectedRows(), (std::vector<int>{4, 5, 6}));

    f.Select("Joints", {}, 1);
    ASSERT_TRUE(paste("Joint = 10; X = 1;"));
    EXPECT_EQ(f.Lines(1, 11).front(), "Joint = 10; X = 1;");
    EXPECT_EQ(f.pane.SelectedRows(), (std::vector<int>{0}));

    // A member line after a joint line is left out, and the user is told.
    f.services.messages.shown.clear();
    f.Select("Joints", {0}, 1);
    const std::size_t members = f.Lines(1, 13).size();
    // Of the four lines only the member is refused and counted in the message; the empty line is
    // dropped without being counted. The paste still succeeds, and the two joints stand directly
    // behind each other in rows 1 and 2.
    ASSERT_TRUE(paste("Joint = 11; X = 1;\r\nMember = M9; JtA = 1; JtB = 2;\r\n\r\nJoint = 12; X = 2;"));
    const StringList joints = f.Lines(1, 11);
    EXPECT_EQ(joints[1], "Joint = 11; X = 1;");
    EXPECT_EQ(joints[2], "Joint = 12; X = 2;");
    EXPECT_EQ(f.Lines(1, 13).size(), members);
    ASSERT_EQ(f.services.messages.shown.size(), 1u);
    EXPECT_EQ(f.services.messages.shown[0].text, "1 line on the Clipboard was left out: it is not a record of this list.");
    for (const std::string& line : joints) EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
}

TEST(EditCommands, PastedLegBlocksEachBecomeALegAfterTheSelectedOne)
{
    CommandFixture f;
    CModelFile& file = f.app.Document().File();
    const StringList first = *file.GetLegBlockLines(1);
    const StringList second = *file.GetLegBlockLines(2);
    const StringList third = *file.GetLegBlockLines(3);
    f.Select("Legs", {0, 1});
    ASSERT_TRUE(f.commands.Copy());
    // After leg 2: the copies become legs 3 and 4, each a block of its own.
    f.Select("Legs", {1});
    ASSERT_TRUE(f.commands.Paste());
    // Three legs and two pasted ones make five. The copies take places 3 and 4, and the old third
    // leg moves to 5.
    ASSERT_EQ(file.LegBlockCount(), 5);
    EXPECT_EQ(*file.GetLegBlockLines(3), first);
    EXPECT_EQ(*file.GetLegBlockLines(4), second);
    EXPECT_EQ(*file.GetLegBlockLines(5), third);
    EXPECT_EQ(f.pane.SelectedRows(), (std::vector<int>{2, 3}));
    // None selected: at the end.
    f.Select("Legs", {});
    // Leg blocks differ here from line lists such as joints, where a paste with no selected row
    // goes to the top.
    ASSERT_TRUE(f.commands.Paste());
    ASSERT_EQ(file.LegBlockCount(), 7);
    EXPECT_EQ(*file.GetLegBlockLines(7), second);
    EXPECT_EQ(f.pane.SelectedRows(), (std::vector<int>{5, 6}));
    // Legs' clipboard on the joints: Paste is off.
    f.Select("Joints", {}, 1);
    EXPECT_FALSE(f.commands.CanPaste());
}

TEST(EditCommands, InsertFromAnOpenDialogAddsEachRecord)
{
    CommandFixture f;
    const StringList before = f.Lines(0, 64);
    // "Add Configuration" with Insert pressed twice, then Cancel.
    f.opener.ok = false;
    f.opener.inserts = {{"Component Configuration = New-1; Body = Std; LEG1 = L10;"},
                        {"Component Configuration = New-2; Body = Std; LEG1 = L15;"}};
    f.Select("Configurations", {});
    // Add reports the cancelled dialog with false although two records went in. Each Insert was an
    // edit of its own, hence two undo entries below.
    EXPECT_FALSE(f.commands.Add());
    const StringList after = f.Lines(0, 64);
    ASSERT_EQ(after.size(), before.size() + 2);
    // The second went after the first, which Insert had selected.
    EXPECT_EQ(after[0], f.opener.inserts[0][0]);
    EXPECT_EQ(after[1], f.opener.inserts[1][0]);
    EXPECT_EQ(f.app.Document().Model().ComponentConfigurationCount(), static_cast<int>(before.size()) + 2);
    EXPECT_EQ(f.app.Document().UndoCount(), 2u);

    // A joint inserted with rows 1 and 3 selected goes after both.
    f.opener.inserts = {{"Joint = 901; X = 0; Y = 0; Z = 0;"}};
    f.Select("Joints", {0, 2}, 1);
    const StringList joints = f.Lines(1, 11);
    f.commands.Add();
    const StringList now = f.Lines(1, 11);
    ASSERT_EQ(now.size(), joints.size() + 2);
    // The copy behind row 0 is at row 1. The one behind row 2 is at 2 + 1 + 1 = 4, moved down once
    // by the first.
    EXPECT_EQ(now[1], "Joint = 901; X = 0; Y = 0; Z = 0;");
    EXPECT_EQ(now[4], "Joint = 901; X = 0; Y = 0; Z = 0;");
}

// ---------------------------------------------------------------- sorts

TEST(EditCommands, ASortStoresEveryRecordOnceInItsNewOrder)
{
    CommandFixture f;
    f.Select("Joints", {2, 5}, 1);
    const StringList before = f.Lines(1, 11);
    // The header click picks the column and SortDescending then sorts by it. Together they leave a
    // single undo entry.
    f.pane.Grid().HeaderClick(0);
    f.pane.Grid().SortDescending();
    const StringList after = f.Lines(1, 11);
    // Compared without order: each line must still be there as often as before, whichever rows
    // were selected during the sort.
    EXPECT_EQ(std::multiset<std::string>(after.begin(), after.end()),
              std::multiset<std::string>(before.begin(), before.end()));
    EXPECT_NE(after, before);
    EXPECT_EQ(f.app.Document().UndoCount(), 1u);
    // The file's order is the grid's shown order.
    for (int r = 0; r < f.pane.Grid().Rows(); ++r) EXPECT_EQ(f.pane.Grid().GetRowLine(r), after[static_cast<std::size_t>(r)]);

    // Sections have no store for a sort: shown sorted, stored as they were.
    f.Select("Sections", {});
    f.pane.Grid().HeaderClick(0);
    f.pane.Grid().SortDescending();
    // Still the one entry of the joint sort, so sorting the sections made no edit.
    EXPECT_EQ(f.app.Document().UndoCount(), 1u);
}

// A sort that is only shown (configurations have no store for it) is not
// written by the next edit: Edit, Add and Delete work on the file's order.
TEST(EditCommands, EditsOfAViewSortedForDisplayKeepTheFileOrder)
{
    struct Case {
        const char* name;
        int command;
        const char* answer; // what the dialog gives back; "" = the row unchanged
    };
    const Case cases[] = {
        {"edit unchanged", ID_EDIT_EDIT, ""},
        {"edit changed", ID_EDIT_EDIT, "Component Configuration = Std-9; Body = Std; LEG1 = L15; LEG2 = L20; LEG3 = L20; LEG4 = L20;"},
        {"add after", ID_EDIT_ADD, "Component Configuration = New; Body = Std; LEG1 = L10;"},
        {"delete", ID_EDIT_DELETE, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new application, so it starts from the unsorted file and an empty undo
        // list.
        CommandFixture f;
        const StringList before = f.Lines(0, kSectionComponentConfiguration);
        ASSERT_GE(before.size(), 5u);
        f.Select("Configurations", {});
        f.pane.Grid().HeaderClick(0); // the label
        f.pane.Grid().SortDescending();
        ASSERT_EQ(f.app.Document().UndoCount(), 0u) << "the sort itself is only shown";
        // The first configuration that the sort shows in another place.
        std::size_t place = 0;
        // Here place counts in the file and shown in the sorted grid. They have to differ,
        // otherwise an edit that wrongly used the grid's row number in the file would pass
        // unnoticed.
        int shown = -1;
        for (; place < before.size() && shown < 0; ++place)
            for (int r = 0; r < f.pane.Grid().Rows(); ++r)
                if (f.pane.Grid().GetRowLine(r) == before[place] && r != static_cast<int>(place)) shown = r;
        ASSERT_GE(shown, 0) << "the sort moves a configuration";
        // The outer loop's ++place ran once more after the match was found, so this steps back to
        // the matching record.
        --place;
        const std::string picked = before[place];
        f.Select("Configurations", {shown});
        // An empty answer stands for OK without a change: the dialog gives back the picked line,
        // and the file must keep its order all the same.
        f.opener.answer = {*c.answer ? std::string(c.answer) : picked};
        ASSERT_TRUE(f.pane.RunCommand(c.command));
        StringList expected = before;
        // Only one of the three changes below runs in a case, so the iterator is not used after an
        // insert or erase has made it invalid.
        const auto at = expected.begin() + static_cast<std::ptrdiff_t>(place);
        if (c.command == ID_EDIT_EDIT) expected[place] = f.opener.answer.front();
        if (c.command == ID_EDIT_ADD) expected.insert(at + 1, f.opener.answer.front());
        if (c.command == ID_EDIT_DELETE) expected.erase(at);
        EXPECT_EQ(f.Lines(0, kSectionComponentConfiguration), expected);
        if (c.command == ID_EDIT_EDIT) {
            ASSERT_EQ(f.opener.requests.size(), 1u);
            EXPECT_EQ(f.opener.requests[0].Lines, StringList{picked});
            // The dialog gets the section in the file's order, even though the grid shows it
            // sorted.
            EXPECT_EQ(f.opener.requests[0].SectionLines, before);
        }
        // After the edit the rows come in the file's order.
        if (c.command != ID_EDIT_DELETE) {
            EXPECT_EQ(f.pane.Grid().GetRowLine(static_cast<int>(place)), expected[place]);
        }
    }
}

TEST(EditCommands, SortingLegsReordersWholeBlocks)
{
    CommandFixture f;
    CModelData& model = f.app.Document().Model();
    std::vector<std::multiset<std::string>> shapes;
    // Configurations name their legs by label, as in LEG1 = L10, so moving leg blocks must not
    // change what is generated. The shapes are taken before the sort for the comparison
    // afterwards.
    for (int c = 1; c <= model.ComponentConfigurationCount(); ++c) shapes.push_back(GeneratedShape(model, c));
    CModelFile& file = f.app.Document().File();
    std::vector<StringList> blocks;
    for (int n = 1; n <= file.LegBlockCount(); ++n) blocks.push_back(*file.GetLegBlockLines(n));

    f.Select("Legs", {0});
    f.pane.Grid().HeaderClick(0); // the label
    f.pane.Grid().SortDescending();
    ASSERT_EQ(file.LegBlockCount(), 3);
    // The sample's three legs stand in rising order of label, so the descending sort turns the
    // blocks round and the middle one stays in place.
    EXPECT_EQ(*file.GetLegBlockLines(1), blocks[2]);
    EXPECT_EQ(*file.GetLegBlockLines(2), blocks[1]);
    EXPECT_EQ(*file.GetLegBlockLines(3), blocks[0]);
    for (int c = 1; c <= model.ComponentConfigurationCount(); ++c)
        EXPECT_EQ(GeneratedShape(model, c), shapes[static_cast<std::size_t>(c - 1)]) << c;
    EXPECT_EQ(f.app.Document().UndoCount(), 1u);
    // An order that would lose or double a block is refused, and nothing changes.
    for (const StringList& numbers : {StringList{"1", "1", "2"}, StringList{"1", "2"}, StringList{"3", "2", "4"}}) {
        // The lines of this operation are block numbers from 1 in their new order. The first list
        // doubles block 1 and loses block 3, the second is too short, and the third names a block
        // 4 where there are three.
        EditFileStruct edit;
        edit.LineType = EditOperation::ReorderLegBlocks;
        edit.Lines = numbers;
        EXPECT_FALSE(f.app.ApplyEdit(edit));
        EXPECT_EQ(*file.GetLegBlockLines(1), blocks[2]);
        EXPECT_EQ(file.LegBlockCount(), 3);
    }
    EXPECT_EQ(f.app.Document().UndoCount(), 1u);
}

// ---------------------------------------------------------------- undo, end to end

TEST(EditCommands, TwentyCommandsThenTwentyUndosGiveTheFileBack)
{
    CommandFixture f;
    const std::string original = f.FileText();
    int made = 0;
    // Counts the edits made, so that the total can be held against the undo list. A step that
    // fails is reported with its number, and the test goes on.
    const auto step = [&](bool applied) {
        EXPECT_TRUE(applied) << "step " << made + 1;
        ++made;
    };
    f.opener.answer = {"Joint = 801; X = 1; Y = 2; Z = 3;"};
    for (int i = 0; i < 4; ++i) {
        f.Select("Joints", {i}, 1);
        step(f.pane.RunCommand(ID_EDIT_ADD));
    }
    f.Select("Joints", {1}, 1);
    step(f.pane.RunCommand(ID_EDIT_CUT));
    f.Select("Joints", {5}, 1);
    step(f.pane.RunCommand(ID_EDIT_PASTE));
    f.Select("Members", {0, 1}, 1);
    step(f.pane.RunCommand(ID_EDIT_DELETE));
    f.Select("Legs", {1});
    // Copy changes nothing in the document, so copy and paste together count as one step.
    step(f.pane.RunCommand(ID_EDIT_COPY) && f.pane.RunCommand(ID_EDIT_PASTE));
    f.Select("Legs", {0});
    step(f.pane.RunCommand(ID_EDIT_DELETE));
    f.Select("Insulators", {0});
    // The first insulator is cut and then pasted with no row selected, so it comes back at the
    // end. Undo therefore has to restore its place as well as its lines.
    step(f.pane.RunCommand(ID_EDIT_CUT));
    f.Select("Insulators", {});
    step(f.pane.RunCommand(ID_EDIT_PASTE));
    f.opener.answer = {"Component Configuration = Z; Body = Std; LEG1 = L10;"};
    f.Select("Configurations", {1});
    step(f.pane.RunCommand(ID_EDIT_ADD));
    f.Select("Load Cases", {2});
    step(f.pane.RunCommand(ID_EDIT_DELETE));
    f.opener.answer = {"Load Case = Extra; Angle = 0; Vel = 10;"};
    f.Select("Load Cases", {});
    step(f.pane.RunCommand(ID_EDIT_ADD));
    f.Select("Member Groups", {0}, 1);
    step(f.pane.RunCommand(ID_EDIT_CUT));
    f.Select("Joints", {0, 3}, 1);
    f.pane.Grid().HeaderClick(0);
    f.pane.Grid().SortDescending();
    // A sort through the grid gives no result to check, so it is counted by hand. Had it stored
    // nothing, the undo count below would fall short.
    ++made;
    f.Select("Legs", {});
    f.pane.Grid().HeaderClick(0);
    f.pane.Grid().SortDescending();
    ++made;
    f.opener.answer = {"Joint = 1; X = 0; Y = 0; Z = 99;"};
    f.Select("Joints", {0}, 1);
    step(f.pane.RunCommand(ID_EDIT_EDIT));
    f.opener.answer = {"comment one"};
    f.Select("Comments");
    step(f.pane.RunCommand(ID_EDIT_EDIT));
    f.Select("Wire Loads", {0}, 1);
    step(f.pane.RunCommand(ID_EDIT_DELETE));
    // Both numbers are asserted because the undo loop relies on them: a command that left no
    // entry, or two, would make the final comparison meaningless.
    ASSERT_EQ(made, 20);
    ASSERT_EQ(f.app.Document().UndoCount(), 20u);
    EXPECT_NE(f.FileText(), original);

    // Stops at the first undo that fails and prints its index, which counts back from the last
    // command.
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(f.pane.RunCommand(ID_EDIT_UNDO)) << i;
    EXPECT_EQ(f.FileText(), original);
    EXPECT_FALSE(f.pane.CommandEnabled(ID_EDIT_UNDO));
    EXPECT_FALSE(f.pane.RunCommand(ID_EDIT_UNDO));
    // The text equals the original again, yet the document still counts as modified; undoing the
    // edits does not clear that mark.
    EXPECT_TRUE(f.app.Document().IsModified());
}

TEST(EditCommands, UndoPutsTheTreeAndRowsBack)
{
    CommandFixture f(kJoints);
    f.Select("Joints", {2}, 1);
    const int node = f.pane.SelectedNode();
    const std::string text = f.pane.SelectedText();
    ASSERT_TRUE(f.pane.RunCommand(ID_EDIT_DELETE));
    // Moves away from the joints first, so the old node and row can only come back through the
    // undo itself.
    f.Select("Load Cases", {});
    ASSERT_TRUE(f.pane.RunCommand(ID_EDIT_UNDO));
    EXPECT_EQ(f.pane.SelectedText(), text);
    // A node number kept from before an undo is therefore no longer usable; find the node again by
    // its text.
    EXPECT_NE(f.pane.SelectedNode(), node); // the tree was built again from the snapshot
    EXPECT_EQ(f.pane.SelectedRows(), (std::vector<int>{2}));
    EXPECT_EQ(f.Lines(1, 11), JointLines({1, 2, 3, 4, 5, 6}));
}
