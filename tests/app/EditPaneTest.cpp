/*
 * Runs the edit pane presenter against a real application and model, with only the view and the
 * outside services faked. Each test builds a fixture that opens a model, from text written to a
 * temporary file or from the sample tower, and logs the events the presenter raises before handing
 * them on to the application. A typical test picks a tree node, then grid rows in the list that
 * node loads, then sends a command, edit or pick. Results are read back from the presenter, from
 * the values the view recorded, or from the document's own lines, so wrong text in the model shows
 * even when the grid looks right.
 */
#include "edit/EditPanePresenter.h"

#include "app/Application.h"
#include "app/ModelDocument.h"
#include "model/Body.h"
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

namespace {

// The tests' own lines are appended straight after this text, so it must end with a line break.
// Its two load cases are the rows that the load case checks select from.
const char* const kHeader = "QUARB Input File - Version 9\r\n"
                            "General Info = Pane; SType = Standard; Stress = ASCE10; Restraints = Auto;\r\n"
                            "Analysis = Frame;\r\n"
                            "Load Case = LC1; Angle = 0; Vel = 90;\r\n"
                            "Load Case = LC2; Angle = 90; Vel = 90;\r\n";

// Keeps just the last value of each call. The exception is top, which works the other way: a test
// sets it and the presenter reads it through GridTopRow. The -1 defaults tell "not called yet"
// apart from row 0.
class FakePaneView : public IEditPaneView {
public:
    void TreeRebuilt() override { ++rebuilt; }
    void ShowTreeSelection(int node) override { shownNode = node; }
    void ShowGridSelection(const std::vector<int>& rows) override { shownRows = rows; }
    int GridTopRow() const override { return top; }
    void ScrollGridTo(int row) override { scrolledTo = row; }
    void EnsureGridRowVisible(int row) override { visible = row; }
    int rebuilt = 0;
    int shownNode = 0;
    std::vector<int> shownRows;
    int top = 0;
    int scrolledTo = -1;
    int visible = -1;
};

// An application with a model opened from text, and the pane presenter over it.
struct PaneFixture {
    // With sample set, lines is ignored and the example is opened in place; for that reason the
    // removal at the end is skipped for it.
    explicit PaneFixture(const std::string& lines, bool sample = false)
    {
        std::filesystem::path path;
        if (sample) {
            path = std::string(QUARB_EXAMPLES_DIR) + "/suspension-tower.quarb";
        } else {
            path = TempPath("pane.quarb");
            // The unnamed stream is destroyed at the end of this statement, which flushes and
            // closes the file before Open reads it. Binary mode keeps each \r\n as written; text
            // mode on Windows would turn it into \r\r\n.
            std::ofstream(path, std::ios::binary) << kHeader << lines;
        }
        // The view and the event hook are set before Open, so what the pane reports while the
        // model loads is recorded too. The first test relies on this when it compares shownNode
        // without having selected anything.
        pane.SetView(&view);
        // The event is logged before it is passed on, so an outer event stands ahead of those
        // raised while it is processed. The lambda holds this, so a fixture must not be copied or
        // moved.
        pane.RaiseEvent = [this](UpdateEvent event, std::intptr_t param) {
            events.emplace_back(event, param);
            app.Updates().ProcessEvent(event, param);
        };
        ModelFileCheckResult check;
        // ASSERT_TRUE cannot be used in a constructor because it returns from the function. After
        // a failed open the test body therefore still runs, and its later failures follow from
        // this one.
        EXPECT_TRUE(app.Open(path.string(), check));
        if (!sample) std::filesystem::remove(path);
    }
    // FindNode answers 0 when nothing matches. Leaving under at 0 searches below the top level as
    // well, which is how "Body 2 - Legs" is found inside "Bodies".
    int Select(const std::string& text, int under = 0)
    {
        const int node = pane.FindNode(text, under);
        EXPECT_NE(node, 0) << text;
        pane.TreeSelected(node);
        return node;
    }
    // Names such as "Members" occur under every body, so the search starts at the body's own node.
    // That node's label is built from the number and the model's present name, and so stays right
    // after a rename. The body must exist: a 0 from the inner search would widen the outer one to
    // the whole tree.
    int SelectInBody(int body, const std::string& text)
    {
        return Select(text, pane.FindNode(Format("Body %d - %s", body,
                                                 app.Document().Model().GetBodyName(static_cast<std::uint16_t>(body)).c_str())));
    }
    // Counts since events was last cleared; opening and selecting log events too, so clear it just
    // before the step being measured.
    int Count(UpdateEvent event) const
    {
        int n = 0;
        for (const auto& e : events) n += e.first == event;
        return n;
    }
    StringList Lines(int body, int section)
    {
        StringList lines;
        app.Document().GetFileStrings(body, section, lines);
        return lines;
    }

    // The declaration order matters. The fakes are in place before the application is built and
    // outlive it, and the pane is destroyed before both the view and the application it refers to.
    ScopedFakeServices services;
    CApplication app;
    FakePaneView view;
    CEditPanePresenter pane{app};
    std::vector<std::pair<UpdateEvent, std::intptr_t>> events;
};

// Rows and numbers here are used throughout: body 1 has five joints, so its grid rows run from 0
// to 4. Body 2 defines only joint 20 and member M3, but also holds joints 1 and 2 and member M1
// recovered from body 1. Beta = 300 on M2 makes a further 90 degrees pass the full circle.
const char* const kTwoBodies = "Body = Top;\r\n"
                               "Joint = 1; X = 0; Y = 0; Z = 20;\r\n"
                               "Joint = 2; X = 1; Y = 1; Z = 10;\r\n"
                               "Joint = 3; X = 2; Y = 2; Z = 0;\r\n"
                               "Joint = 4; X = 2; Y = 2; Z = 5;\r\n"
                               "Joint = 5; X = 2; Y = 2; Z = 6;\r\n"
                               "Member = M1; JtA = 1; JtB = 2;\r\n"
                               "Member = M2; JtA = 2; JtB = 3; Beta = 300;\r\n"
                               "Member Group = M1; Section = L3x3x1/4; Mat = 1;\r\n"
                               "Member Group = M2; Section = L3x3x1/4; Mat = 1;\r\n"
                               "Support = 3; Type = Pin;\r\n"
                               "Body = Legs; Recover Body = Top; Recover Joint = ,2;\r\n"
                               "Joint = 20; X = 3; Y = 3; Z = 0;\r\n"
                               "Member = M3; JtA = 2; JtB = 20;\r\n";

} // namespace

TEST(EditPane, TheTreeFollowsTheModelAndSelectsModelOptions)
{
    PaneFixture f(kTwoBodies);
    std::vector<std::string> top;
    for (const EditTreeNode& node : f.pane.Nodes())
        if (node.Parent == 0) top.push_back(node.Text);
    EXPECT_EQ(top, (std::vector<std::string>{"Model Options", "Comments", "Load Cases", "Materials", "Sections",
                                             "Insulators", "Bodies", "Legs", "Configurations"}));
    const int body2 = f.pane.FindNode("Body 2 - Legs");
    ASSERT_NE(body2, 0);
    std::vector<std::string> children;
    for (const EditTreeNode& node : f.pane.Nodes())
        if (node.Parent == body2) children.push_back(node.Text);
    EXPECT_EQ(children, (std::vector<std::string>{"Joints", "Wire Attachments", "Plates", "Members", "Member Groups",
                                                  "Wind Panels", "Ladders", "Platforms", "Supports", "Joint Loads",
                                                  "VString Loads", "Wire Loads"}));
    // Not one of the direct children listed above: this node lies below "Member Groups", so the
    // search has to go down from there.
    EXPECT_NE(f.pane.FindNode("Limit/CVA", f.pane.FindNode("Member Groups", body2)), 0);
    // Nothing has been selected by the test yet; opening a model selects this node by itself and
    // loads its grid.
    EXPECT_EQ(f.pane.SelectedText(), "Model Options");
    EXPECT_EQ(f.pane.Grid().LoadedEditType(), 1);
    EXPECT_EQ(f.view.shownNode, f.pane.SelectedNode());
    // A body named Legs is a body node: "Body" is tested before "Leg".
    f.Select("Body 2 - Legs");
    EXPECT_EQ(f.pane.GetCurrentSection(), 9);
    EXPECT_EQ(f.pane.GetCurrentBody(), 2);
    // A body node gives -2, which differs from the 0 that "Configurations" gives when its rows do
    // not name a single configuration.
    EXPECT_EQ(f.pane.GetCurrentConfig(), -2);
    // The selected node is not the body node itself, yet the body number must still come out as 2,
    // from the branch the node is in.
    f.SelectInBody(2, "Compression");
    EXPECT_EQ(f.pane.GetCurrentSection(), 16);
    EXPECT_EQ(f.pane.GetCurrentBody(), 2);
    // The match ignores case and does not need the whole node text: "Configuration X" is accepted
    // although the tree says "Configurations". Unknown text gives 0.
    EXPECT_EQ(CEditPanePresenter::SectionOfNodeText("legs"), 29);
    EXPECT_EQ(CEditPanePresenter::SectionOfNodeText("Configuration X"), 7);
    EXPECT_EQ(CEditPanePresenter::SectionOfNodeText("Nothing"), 0);
}

// Grid rows count from 0 and the numbers answered count from 1, so row 1 gives 2. The answer is 0
// when no row is selected, as checked for bodies and load cases, or when several are, as checked
// for configurations.
TEST(EditPane, TheSelectionGivesBodyConfigurationLegAndLoadCase)
{
    std::string configurations = kTwoBodies;
    configurations += "Leg = L1\r\nLeg = L2\r\n";
    // Twelve configurations are needed to reach a two-digit number: row 11 reads "C12: Name12" and
    // must give 12, where reading one digit would give 1.
    for (int n = 1; n <= 12; ++n) configurations += Format("Component Configuration = Name%d; Body = Top;\r\n", n);
    PaneFixture f(configurations);
    f.Select("Bodies");
    EXPECT_EQ(f.pane.GetCurrentBody(), 0);
    f.pane.GridSelected({1});
    EXPECT_EQ(f.pane.GetCurrentBody(), 2);
    f.Select("Configurations");
    f.pane.GridSelected({10, 11});
    EXPECT_EQ(f.pane.GetCurrentConfig(), 0);
    f.pane.GridSelected({11});
    EXPECT_EQ(f.pane.Grid().GetGridCell(11, 1), "C12: Name12");
    EXPECT_EQ(f.pane.GetCurrentConfig(), 12);
    f.Select("Legs");
    f.pane.GridSelected({1});
    EXPECT_EQ(f.pane.GetCurrentLeg(), 2);
    f.Select("Load Cases");
    EXPECT_EQ(f.pane.GetCurrentLoadCase(), 0);
    f.pane.GridSelected({1});
    EXPECT_EQ(f.pane.GetCurrentLoadCase(), 2);
}

// A selection counts as changed by the set of rows, not by their order, and listeners are told
// once per change however many rows it covers.
TEST(EditPane, OneSelectionEventPerChange)
{
    PaneFixture f(kTwoBodies);
    f.SelectInBody(1, "Joints");
    // Drops what the opening and the tree selection logged, so the counts below belong to the two
    // grid calls alone.
    f.events.clear();
    f.pane.GridSelected({0, 1, 2}); // a range in one event
    f.pane.GridSelected({2, 1, 0}); // the same selection again
    EXPECT_EQ(f.Count(EVENT_EDITSELECTIONCHANGE), 1);
    EXPECT_EQ(f.Count(EVENT_CONFIGCHANGE), 1);
    f.events.clear();
    f.SelectInBody(2, "Members");
    // Moving to another list is one change as well, even though it also empties the row selection.
    EXPECT_EQ(f.Count(EVENT_EDITSELECTIONCHANGE), 1);
    EXPECT_TRUE(f.pane.SelectedRows().empty());
}

// The edits are only announced to the pane, never applied, so the joint list keeps its five rows
// and each case depends on the edit's type and action alone. Action 1 moves the selected rows down
// by one, {1, 3} to {2, 4}, and selects row 0 when none was selected. Action 2 keeps the rows for
// joints but clears them for ladders and platforms, so the type has to be looked at too.
TEST(EditPane, RowsSelectedAgainAfterAnEdit)
{
    PaneFixture f(kTwoBodies);
    f.SelectInBody(1, "Joints");
    struct Case {
        EditOperation type;
        int action;
        std::vector<int> before;
        std::vector<int> after;
    };
    const Case cases[] = {
        {EditOperation::WindPanels, 1, {1, 3}, {2, 4}},
        {EditOperation::Joints, 1, {}, {0}},
        {EditOperation::Joints, 2, {1, 3}, {1, 3}},
        {EditOperation::Joints, 6, {1, 3}, {}},
        {EditOperation::Ladders, 2, {1}, {}},
        {EditOperation::Platforms, 2, {1}, {}},
        {EditOperation::DeleteJoints, 3, {2}, {2}},
        {EditOperation::ModifyJoints, 2, {0, 4}, {0, 4}},
        {EditOperation::ReplaceFile, 2, {1}, {}},
    };
    for (const Case& c : cases) {
        // Set anew for each case, since the rows left by the previous case would otherwise carry
        // over.
        f.pane.GridSelected(c.before);
        EditFileStruct edit;
        edit.LineType = c.type;
        edit.EditAction = c.action;
        // The event parameter is the address of a local struct passed as an integer, so the struct
        // must live until the call returns.
        f.pane.OnUpdateMessage(EVENT_MESSAGE_EDIT, reinterpret_cast<std::intptr_t>(&edit));
        EXPECT_EQ(f.pane.SelectedRows(), c.after) << static_cast<int>(c.type) << " " << c.action;
        EXPECT_EQ(f.view.shownRows, c.after);
    }
    // Rows past the list are left out.
    f.pane.GridSelected({4});
    EditFileStruct add;
    add.LineType = EditOperation::Joints;
    add.EditAction = 1;
    // Row 4 is the last of five. Moved down by one it becomes row 5, which the unchanged list does
    // not have, so no row stays selected.
    f.pane.OnUpdateMessage(EVENT_MESSAGE_EDIT, reinterpret_cast<std::intptr_t>(&add));
    EXPECT_TRUE(f.pane.SelectedRows().empty());
}

// An undo must bring back the place where the edit was made, not just the text: the tree node, the
// rows and the loaded grid all return although the user has moved on.
TEST(EditPane, UndoPutsTheTreeAndRowsBack)
{
    PaneFixture f(kTwoBodies);
    f.SelectInBody(2, "Members");
    f.pane.GridSelected({0});
    f.view.top = 0;
    // M3 has no Beta, which counts as 0, so the command adds the item with the value 90.
    ASSERT_TRUE(f.pane.RunCommand(ID_EDIT_ROTATE_PLUS90));
    EXPECT_EQ(f.Lines(2, kSectionMember), (StringList{"Member = M3; JtA = 2; JtB = 20; Beta = 90;"}));
    // Somewhere else, then undo: "Members" of body 2 is selected again, the rest collapsed.
    f.Select("Load Cases");
    // Undo is called on the document, not on the pane, so the pane has to follow through the
    // application's updates.
    ASSERT_TRUE(f.app.Document().Undo());
    EXPECT_EQ(f.Lines(2, kSectionMember), (StringList{"Member = M3; JtA = 2; JtB = 20;"}));
    const EditTreeNode* selected = f.pane.Node(f.pane.SelectedNode());
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->Text, "Members");
    EXPECT_EQ(f.pane.Node(selected->Parent)->Text, "Body 2 - Legs");
    EXPECT_EQ(f.pane.SelectedRows(), (std::vector<int>{0}));
    EXPECT_EQ(f.pane.Grid().LoadedEditType(), 10);
    for (const EditTreeNode& node : f.pane.Nodes()) {
        // Only the selected node's parent and "Bodies" above it may be open. "Members" itself
        // stays closed, as does every other branch.
        const bool onTheWay = node.Id == selected->Parent || node.Text == "Bodies";
        EXPECT_EQ(node.Expanded, onTheWay) << node.Text;
    }
    // After the undo a body edit still finds "Bodies": the body subtrees follow.
    f.Select("Bodies");
    f.pane.GridSelected({1});
    EditFileStruct rename;
    rename.LineType = EditOperation::BodyLine;
    rename.Body = 2;
    // 9 is the section number that selecting a body node gives in the first test.
    rename.Section = 9;
    rename.Lines = {"Body = Lower; Recover Body = Top; Recover Joint = ,2;"};
    ASSERT_TRUE(f.app.ApplyEdit(rename));
    // The old label must be gone as well; finding both would mean the renamed body's subtree was
    // added beside the old one.
    EXPECT_NE(f.pane.FindNode("Body 2 - Lower"), 0);
    EXPECT_EQ(f.pane.FindNode("Body 2 - Legs"), 0);
    EXPECT_EQ(f.pane.SelectedText(), "Bodies");
}

// The body number is passed negated, so -2 stands for body 2. The pane may still end up in another
// body, because an item is edited where its line stands, not where it was picked.
TEST(EditPane, APickedJointSelectsItsLineUnderTheBodyThatDefinesIt)
{
    PaneFixture f(kTwoBodies);
    CModelData& model = f.app.Document().Model();
    CBody* legs = model.GetBody(2);
    ASSERT_NE(legs, nullptr);
    // Joint 1 of body 2 was recovered from body 1.
    const CJoint* recovered = legs->GetJoint(1);
    ASSERT_NE(recovered, nullptr);
    // Body 2 holds this joint but has no line for it, so the selection lands on body 1's "Joints".
    EXPECT_TRUE(f.pane.SelectInEditPane(WM_EDIT_SELECTJOINT, -2, recovered));
    EXPECT_EQ(f.pane.SelectedText(), "Joints");
    EXPECT_EQ(f.pane.GetCurrentBody(), 1);
    ASSERT_EQ(f.pane.SelectedRows().size(), 1u);
    EXPECT_EQ(f.pane.Grid().GetGridCell(f.pane.SelectedRows()[0], 1), "1");
    // Its own joint stays in its own body; a member and its group likewise.
    EXPECT_TRUE(f.pane.SelectInEditPane(WM_EDIT_SELECTJOINT, -2, legs->GetJoint(20)));
    EXPECT_EQ(f.pane.GetCurrentBody(), 2);
    const CMember* m3 = legs->FindMember("M3", 2, 20);
    ASSERT_NE(m3, nullptr);
    EXPECT_TRUE(f.pane.SelectInEditPane(WM_EDIT_SELECTMEMBER, -2, m3));
    EXPECT_EQ(f.pane.SelectedText(), "Members");
    EXPECT_EQ(f.pane.Grid().GetRowLine(f.pane.SelectedRows().at(0)), "Member = M3; JtA = 2; JtB = 20;");
    const CMember* m1 = legs->FindMember("M1", 1, 2);
    ASSERT_NE(m1, nullptr);
    // M1 was taken from body 2, but its group line is in body 1, so the "Tension" node selected is
    // the one under body 1.
    EXPECT_TRUE(f.pane.SelectInEditPane(WM_EDIT_SELECTTENSIONGROUP, -2, m1));
    EXPECT_EQ(f.pane.SelectedText(), "Tension");
    EXPECT_EQ(f.pane.GetCurrentBody(), 1);
    EXPECT_FALSE(f.pane.SelectInEditPane(WM_EDIT_SELECTJOINT, -2, nullptr));
}

TEST(EditPane, ARecoverCycleAnswersNotFound)
{
    // Each body recovers from the other (the first's recovery is refused:
    // its recover body comes later), and both hold the undefined joint 99.
    PaneFixture f("Body = A; Recover Body = B; Recover Joint = 1;\r\n"
                  "Joint = 1; X = 0; Y = 0; Z = 0;\r\n"
                  "Member = M1; JtA = 1; JtB = 99;\r\n"
                  "Body = B; Recover Body = A; Recover Joint = 1;\r\n"
                  "Joint = 2; X = 0; Y = 0; Z = 1;\r\n"
                  "Member = M2; JtA = 2; JtB = 99;\r\n"
                  "Body = C; Recover Body = C;\r\n"
                  "Joint = 5; X = 0; Y = 0; Z = 1;\r\n"
                  "Member = M5; JtA = 5; JtB = 99;\r\n");
    CModelData& model = f.app.Document().Model();
    // Following the recover links from body 2 leads to body 1 and back to 2; body 3 leads straight
    // to itself. No body on either path defines joint 99, so a search that stopped only on finding
    // it would never end.
    for (int body : {2, 3}) {
        CBody* b = model.GetBody(body);
        ASSERT_NE(b, nullptr);
        // GetJoint gives an object even though no Joint line defines 99: the member that names it
        // is enough. Being non-null therefore does not mean that a joint has a line to select.
        CJoint* undefined = b->GetJoint(99);
        ASSERT_NE(undefined, nullptr) << body;
        ModelItemRefStruct ref;
        ref.Item = undefined;
        ref.Body = body;
        EXPECT_FALSE(FindJointSource(model, ref)) << body;
        EXPECT_FALSE(f.pane.SelectInEditPane(WM_EDIT_SELECTJOINT, -body, undefined));
    }
}

TEST(EditPane, RequestsOfTheDesignAndLimitTools)
{
    PaneFixture f("Redundant = Def; Section = L2x2x3/16; MAT = 1;\r\n"
                  "Body = B;\r\n"
                  "Joint = 1; X = 0; Y = 0; Z = 10;\r\nJoint = 2; X = 0; Y = 0; Z = 0;\r\n"
                  "Member = G1; JtA = 1; JtB = 2;\r\n"
                  "Member Group = G1; Section = L3x3x1/4; Jtx = 1,2; Mat = 1; / first\r\n"
                  "Member Group = G2; MType = 10; Redundant = R9; Jtz = 2;\r\n"
                  "Member Group = G3; Cont = G1; / a/b\r\n"
                  "Member Group = G4; Section = L4x4x1/4; Mat = 1;\r\n");
    f.SelectInBody(1, "Member Groups");
    const StringList lines = f.Lines(1, kSectionMemberGroup);
    f.pane.GridSelected({0, 1, 2});
    EXPECT_EQ(f.pane.GetSelectedMemberCount(), 3);
    EXPECT_EQ(f.pane.GetSelectedMemberGroups(), (StringList{lines[0], lines[1], lines[2]}));
    // The info text is given for a single row only; with three selected it is empty. Further down,
    // one selected row gives its whole line.
    EXPECT_EQ(f.pane.GetSelectedMemberInfo(), "");
    std::vector<std::uint16_t> joints;
    f.pane.GetMatchJoints(joints);
    // Jtx of G1 gives 1 and 2, Jtz of G2 gives 2 again, and G3 has no joints to add. Duplicates
    // are kept, in row order.
    EXPECT_EQ(joints, (std::vector<std::uint16_t>{1, 2, 2}));
    StringList members;
    f.pane.GetMatchMembers(members);
    EXPECT_EQ(members, (StringList{"G1", "G2", "G3"}));

    // Several designed groups: items in place, missing ones appended, comment last;
    // a redundant type takes the redundant of its section and material.
    f.pane.SetDesignMemberGroups({{"L5x5x1/2", 3, lines[0]}, {"L2x2x3/16", 1, lines[1]}, {"L6x6x1", 2, lines[2]}});
    StringList after = f.Lines(1, kSectionMemberGroup);
    // The slash in L5x5x1/2 does not begin the comment. The space after the comment's own slash is
    // lost when the line is written back.
    EXPECT_EQ(after[0], "Member Group = G1; Section = L5x5x1/2; Jtx = 1,2; Mat = 3; /first");
    // The designed L2x2x3/16 with material 1 equals the redundant Def at the top of the model, so
    // its name replaces R9. No Section or Mat item is written to this line.
    EXPECT_EQ(after[1], "Member Group = G2; MType = 10; Redundant = Def; Jtz = 2;");
    // G3 had neither item, so both are added after Cont and ahead of the comment, whose inner
    // slash in a/b is kept.
    EXPECT_EQ(after[2], "Member Group = G3; Cont = G1; Section = L6x6x1; Mat = 2; /a/b");
    EXPECT_EQ(after[3], lines[3]);
    EXPECT_EQ(f.pane.SelectedRows(), (std::vector<int>{0, 1, 2}));

    // An empty section: the message, and the group keeps its line.
    f.services.messages.shown.clear();
    // From here until the default material case, row 3 is the target. Its line is still as loaded,
    // because only rows 0 to 2 were designed.
    f.pane.GridSelected({3});
    f.pane.SetDesignMemberGroups({{"", 3, after[3]}});
    ASSERT_EQ(f.services.messages.Texts().size(), 1u);
    EXPECT_EQ(f.services.messages.Texts()[0], "Section is empty for " + after[3]);
    EXPECT_EQ(f.Lines(1, kSectionMemberGroup)[3], after[3]);

    // A material nobody has: the message, and the default material 1.
    f.services.messages.shown.clear();
    f.pane.GridSelected({0});
    f.pane.SetDesignMemberGroups({{"L5x5x1/2", 999, after[0]}});
    ASSERT_EQ(f.services.messages.Texts().size(), 1u);
    EXPECT_EQ(f.services.messages.Texts()[0], "Could not find Material defined as 999. Setting to default.");
    // The new section is still taken when the material is unknown; only the material falls back to
    // 1.
    EXPECT_EQ(f.Lines(1, kSectionMemberGroup)[0], "Member Group = G1; Section = L5x5x1/2; Jtx = 1,2; Mat = 1; /first");
    // Puts material 3 back, so the line again equals the one held in after.
    f.pane.SetDesignMemberGroups({{"L5x5x1/2", 3, f.Lines(1, kSectionMemberGroup)[0]}});
    EXPECT_EQ(f.Lines(1, kSectionMemberGroup)[0], after[0]);
    f.pane.GridSelected({3});

    // One designed group.
    EXPECT_EQ(f.pane.GetSelectedMemberInfo(), after[3]);
    f.pane.SetDesignMemberGroup({"L3x3x3/8", 2, after[3]});
    // (the record field editor writes the other keys in capitals)
    EXPECT_EQ(f.Lines(1, kSectionMemberGroup)[3], "MEMBER GROUP = G4; SECTION = L3x3x3/8; Mat = 2;");

    // The curve requests reach the limit edits with the grid's rows.
    f.pane.GridSelected({0, 3});
    // The curve goes into the fifth place of Limit, hence four empty items before the 7. The plain
    // limit curve used at the end goes into the first place and gives "Limit = 3;".
    f.pane.SetLimitList(LimitListRequest::CVATension, 7);
    after = f.Lines(1, kSectionMemberGroup);
    EXPECT_NE(after[0].find("Limit = ,,,,7;"), std::string::npos) << after[0];
    EXPECT_NE(after[3].find("Limit = ,,,,7;"), std::string::npos) << after[3];
    EXPECT_EQ(after[1].find("LIMIT"), std::string::npos);

    // On "Compression" the design requests change nothing; the curves still work.
    f.SelectInBody(1, "Compression");
    // Row 1 of this list is the second group line of the body, the same index as in "Member
    // Groups", so both can be checked against the same section.
    f.pane.GridSelected({1});
    const StringList before = f.Lines(1, kSectionMemberGroup);
    f.pane.SetDesignMemberGroup({"L9x9x1", 1, before[1]});
    EXPECT_EQ(f.Lines(1, kSectionMemberGroup), before);
    f.pane.SetLimitList(LimitListRequest::LimitCurve, 3);
    EXPECT_NE(f.Lines(1, kSectionMemberGroup)[1].find("Limit = 3;"), std::string::npos);
}

// The new lines are paired with the selected rows in order, and the shorter of the two ends the
// pairing. Nothing is inserted or removed, so the list keeps its length.
TEST(EditPane, BulkModifyReplacesTheSelectedRowsInOrder)
{
    PaneFixture f(kTwoBodies);
    f.SelectInBody(1, "Joints");
    const StringList lines = f.Lines(1, kSectionJoint);
    EXPECT_EQ(f.pane.GetSection(), 11);
    f.pane.GridSelected({1, 3});
    EXPECT_EQ(f.pane.GetSelectedLines(), (StringList{lines[1], lines[3]}));
    // Fewer lines than rows: the rest keep theirs.
    f.pane.SetProperties({"Joint = 2; X = 9; Y = 9; Z = 10;"});
    StringList after = f.Lines(1, kSectionJoint);
    EXPECT_EQ(after, (StringList{lines[0], "Joint = 2; X = 9; Y = 9; Z = 10;", lines[2], lines[3], lines[4]}));
    // More lines than rows: the extra ones are not used.
    f.pane.GridSelected({0, 4});
    f.pane.SetProperties({"Joint = 1; X = 1; Y = 1; Z = 20;", "Joint = 5; X = 5; Y = 5; Z = 6;", "Joint = 77;"});
    after = f.Lines(1, kSectionJoint);
    ASSERT_EQ(after.size(), 5u);
    EXPECT_EQ(after[0], "Joint = 1; X = 1; Y = 1; Z = 20;");
    EXPECT_EQ(after[4], "Joint = 5; X = 5; Y = 5; Z = 6;");
    // One step for each SetProperties call, however many rows it replaced: the second call changed
    // two lines and still counts once.
    EXPECT_EQ(f.app.Document().UndoCount(), 2u);
}

// Each command must be undoable on its own, and the selection must survive it, since the three
// commands run one after another on the same row without selecting it again.
TEST(EditPane, MemberOperationsAreOneEditEach)
{
    PaneFixture f(kTwoBodies);
    f.SelectInBody(1, "Joints");
    // Swapping is not offered on joints even when asked for, while expanding depends on the rows:
    // it is off with none selected and on with one.
    EXPECT_FALSE(f.pane.CommandEnabled(ID_EDIT_SWAP));
    EXPECT_FALSE(f.pane.CommandEnabled(ID_EDIT_EXPAND)); // no row
    f.pane.GridSelected({0});
    EXPECT_TRUE(f.pane.CommandEnabled(ID_EDIT_EXPAND));
    EXPECT_FALSE(f.pane.RunCommand(ID_EDIT_TRUSS)); // a disabled command never runs
    f.SelectInBody(1, "Members");
    f.pane.GridSelected({1});
    const std::size_t undo = f.app.Document().UndoCount();
    ASSERT_TRUE(f.pane.RunCommand(ID_EDIT_ROTATE_PLUS90));
    ASSERT_TRUE(f.pane.RunCommand(ID_EDIT_TRUSS));
    ASSERT_TRUE(f.pane.RunCommand(ID_EDIT_SWAP));
    EXPECT_EQ(f.app.Document().UndoCount(), undo + 3);
    // M2 starts as JtA = 2, JtB = 3, Beta = 300. Rotating gives 390, which wraps to 30; the truss
    // command puts a release of 111 after each joint; the swap then exchanges joints 2 and 3.
    EXPECT_EQ(f.Lines(1, kSectionMember),
              (StringList{"Member = M1; JtA = 1; JtB = 2;", "Member = M2; JtA = 3; RelA = 111; JtB = 2; RelB = 111; Beta = 30;"}));
    EXPECT_EQ(f.pane.SelectedRows(), (std::vector<int>{1}));
}

// Goes through every node of a complete model, where the short texts above leave many lists empty.
TEST(EditPane, TheSampleTowerFillsEveryNode)
{
    PaneFixture f("", true);
    int rows = 0;
    for (const EditTreeNode& node : f.pane.Nodes()) {
        f.pane.TreeSelected(node.Id);
        EXPECT_EQ(f.pane.SelectedNode(), node.Id);
        rows += f.pane.Grid().Rows();
    }
    // A lower bound, not an exact count: it fails if the lists stay largely empty, while smaller
    // changes to the sample do not matter.
    EXPECT_GT(rows, 300);
    f.SelectInBody(1, "Members");
    // The member list shows one grid row for each line of the section, which is what lets the
    // other tests use a row number as an index into Lines.
    EXPECT_EQ(f.pane.Grid().Rows(), static_cast<int>(f.Lines(1, kSectionMember).size()));
}
