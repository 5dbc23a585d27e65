// The conductor clearance tool's entries and fields, and the "Add Clearance"
// dialog's choices and checks, without windows.

#include "clearance/ClearanceTool.h"
#include "model/ModelData.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Insulators I1 .. In (I-strings) and one V-string "V" at the end.
StringList ModelLines(int iStrings)
{
    StringList lines = {"QUARB Input File - Version 9", "General Info = T; SType = Standard; Stress = ASCE10;",
                        "Analysis = Truss;", "Load Case = LC1; Angle = 0; Vel = 0;"};
    for (int i = 1; i <= iStrings; ++i) {
        lines.push_back("Insulator = I" + std::to_string(i));
        lines.push_back("  Insulator IsIString = 1");
        lines.push_back("  Insulator Height = 5");
    }
    // The V-string follows the I-strings, so its position in the insulator list equals iStrings.
    // With iStrings = 1 it is index 1, and with 22 it is the 23rd insulator.
    lines.push_back("Insulator = V");
    lines.push_back("  Insulator IsIString = 0");
    lines.push_back("  Insulator Height = 3");
    lines.push_back("Body = B1;");
    lines.push_back("Joint = 1; ICD = 4; X = 0; Y = 0; Z = 0;");
    lines.push_back("Component Configuration = C1; Body = B1;");
    return lines;
}

// Declaration order matters: the fakes are constructed first and destroyed last, and the model
// exists before the file that takes its address.
struct ClearanceTool : ::testing::Test {
    ScopedFakeServices services;
    CModelData model;
    CModelFile file{&model};
    CClearanceToolModel tool;

    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // model that did not parse.
        ASSERT_TRUE(file.ParseFileLines(ModelLines(3)));
        tool.Initialise();
        // Initialise raises a change of its own. Clearing it here lets each test count from zero.
        services.events.raised.clear();
    }
    std::size_t Raised() const { return services.events.raised.size(); }
};

} // namespace

TEST_F(ClearanceTool, InitialisingEmptiesTheFieldsAndRaisesOneChange)
{
    // A second tool is used because the fixture's own was already initialised in SetUp. Both raise
    // into the same fake event list.
    CClearanceToolModel fresh;
    EXPECT_TRUE(fresh.Initialising);
    // Writing the array directly, not through SetField, plants text to be cleared without raising
    // a change, so the single event counted below comes from Initialise.
    fresh.Fields[kFieldSwingMax] = "12";
    fresh.Initialise();
    EXPECT_FALSE(fresh.Initialising);
    EXPECT_EQ(fresh.Fields[kFieldSwingMax], "");
    ASSERT_EQ(Raised(), 1u);
    EXPECT_EQ(services.events.raised[0].first, EVENT_CLEARANCECHANGE);
}

TEST_F(ClearanceTool, AddingUsesTheDefaultsOrCopiesTheSelectedEntrysFields)
{
    // The joints arrive as text. "17" becomes 17, and the empty second joint becomes 0.
    tool.Add("I1", "17", "");
    ASSERT_EQ(tool.Entries().size(), 1u);
    // This refers to the entry object itself, so the edits made through SetField further down can
    // be read from it without fetching it again.
    const auto& first = *tool.Entries()[0];
    EXPECT_EQ(first.Joint1, 17);
    EXPECT_EQ(first.Joint2, 0);
    EXPECT_EQ(first.SwingSteps, 10);
    EXPECT_EQ(tool.Lines(), StringList{"17 - I1"});
    EXPECT_EQ(tool.Selection(), 0);
    // The fields show the defaults: reals "%g", the steps "%d".
    const std::string shown[] = {"-30", "30", "10", "15", "25", "0", "-240", "240", "6", "0"};
    for (int f = 0; f < kClearanceFieldCount; ++f) EXPECT_EQ(tool.Fields[static_cast<std::size_t>(f)], shown[f]) << f;
    // Adding selects the entry and fills ten fields, yet that counts as one change, because
    // filling does not go through SetField.
    EXPECT_EQ(Raised(), 1u);

    // Typing changes the selected entry: leading numbers, 0 for text that is none.
    tool.SetField(kFieldSwingMax, "42.5deg");
    // The steps are an integer, so reading stops at the point: "7.9" gives 7 and is not rounded to
    // 8.
    tool.SetField(kFieldSwingSteps, "7.9");
    tool.SetField(kFieldRangeStep, "abc");
    EXPECT_EQ(first.SwingMax, 42.5);
    EXPECT_EQ(first.SwingSteps, 7);
    EXPECT_EQ(first.RangeStep, 0.0);
    // One change from Add and one from each of the three SetField calls make four. The unreadable
    // "abc" raises one too.
    EXPECT_EQ(Raised(), 4u);

    // A second entry copies what is on screen, not the defaults.
    tool.Add("V", "5", "6");
    ASSERT_EQ(tool.Entries().size(), 2u);
    const auto& second = *tool.Entries()[1];
    // The swing values come from the fields of the entry selected before the call, while the
    // joints come from the arguments.
    EXPECT_EQ(second.SwingMax, 42.5);
    EXPECT_EQ(second.SwingSteps, 7);
    EXPECT_EQ(second.Joint2, 6);
    EXPECT_EQ(tool.Selection(), 1);
    EXPECT_EQ(tool.Lines(), (StringList{"17 - I1", "5 - V"}));
    // The field was typed as "42.5deg". Selecting the new entry rewrites it from the stored
    // number, so the suffix is gone.
    EXPECT_EQ(tool.Fields[kFieldSwingMax], "42.5");
}

TEST_F(ClearanceTool, TypingWithoutASelectionChangesNoEntryButStillRaisesTheChange)
{
    tool.Add("I1", "1", "");
    // Add left the new entry selected. Selecting -1 drops that selection and empties the fields.
    tool.Select(-1);
    EXPECT_EQ(tool.Fields[kFieldSwingMax], "");
    services.events.raised.clear();
    tool.SetField(kFieldSwingMax, "50");
    // 30 is the default the entry was added with. The typed 50 had no entry to go to.
    EXPECT_EQ(tool.Entries()[0]->SwingMax, 30.0);
    EXPECT_EQ(Raised(), 1u);
    // Filling the fields neither reads back nor raises.
    tool.Select(0);
    // Selecting the entry overwrites the stray "50" with the stored value. The event count stays
    // at the one raised by SetField.
    EXPECT_EQ(tool.Fields[kFieldSwingMax], "30");
    EXPECT_EQ(Raised(), 1u);
    EXPECT_FALSE(tool.Initialising);
    EXPECT_FALSE(tool.Updating);
}

TEST_F(ClearanceTool, DeletingKeepsThePositionOrTakesTheNewLastLine)
{
    EXPECT_FALSE(tool.DeleteSelected());
    EXPECT_EQ(services.messages.Texts(), std::vector<std::string>{"Please select an insulator to delete."});
    // The same insulator may be added several times, so the joint number is what tells these four
    // lines apart.
    for (const char* j : {"1", "2", "3", "4"}) tool.Add("I1", j, "");
    // Index 2 is the entry with joint 3. Its distinct value shows later that the fields were
    // refilled after the deletion, not left as they were.
    tool.Entries()[2]->SwingMax = 11;
    // A middle line: the same position, now the next entry, shown in the fields.
    tool.Select(1);
    services.events.raised.clear();
    EXPECT_TRUE(tool.DeleteSelected());
    EXPECT_EQ(tool.Lines(), (StringList{"1 - I1", "3 - I1", "4 - I1"}));
    // Removing index 1 from joints 1, 2, 3, 4 leaves 1, 3, 4. Index 1 is now joint 3, whose
    // SwingMax is 11.
    EXPECT_EQ(tool.Selection(), 1);
    EXPECT_EQ(tool.Fields[kFieldSwingMax], "11");
    EXPECT_EQ(Raised(), 1u);
    // The last line: the new last line.
    tool.Select(2);
    EXPECT_TRUE(tool.DeleteSelected());
    // Index 2 was the last of three lines. Only 0 and 1 remain, so the selection falls back to 1.
    EXPECT_EQ(tool.Selection(), 1);
    EXPECT_EQ(tool.SelectedEntry()->Joint1, 3);
    // No Select is needed between these calls, since each deletion leaves a line selected until
    // the list is empty and the selection becomes -1.
    tool.DeleteSelected();
    tool.DeleteSelected();
    EXPECT_EQ(tool.Selection(), -1);
    EXPECT_TRUE(tool.Lines().empty());
    EXPECT_EQ(tool.Fields[kFieldSwingMin], "");
}

TEST_F(ClearanceTool, UpdatesDropEntriesWhoseInsulatorIsGoneAndALoadDropsAll)
{
    tool.Add("I1", "1", "");
    // Add does not check the name against the model, so an entry for an unknown insulator stays
    // until the next model update.
    tool.Add("GONE", "2", "");
    tool.Add("V", "3", "4");
    tool.OnModelUpdate(&model);
    EXPECT_EQ(tool.Lines(), (StringList{"1 - I1", "3 - V"}));
    // V was selected at index 2 as the last one added. With the middle entry dropped it stands at
    // 1 and is still the selected line.
    EXPECT_EQ(tool.Selection(), 1);
    // A null model counts as one without insulators, so no entry survives.
    tool.OnModelUpdate(nullptr);
    EXPECT_TRUE(tool.Entries().empty());
    tool.Add("I1", "1", "");
    tool.OnLoadFile();
    EXPECT_TRUE(tool.Entries().empty());
    EXPECT_EQ(tool.Selection(), -1);
}

TEST_F(ClearanceTool, TheViewBorrowsTheEntriesOnlyWhileTheToolIsVisible)
{
    tool.Add("I1", "1", "");
    std::vector<const CConductorClearancePlotInfo_V9*> borrowed;
    // While hidden, the tool reports false and leaves the caller's vector empty, although it holds
    // an entry.
    EXPECT_FALSE(tool.GetClearanceList(borrowed));
    EXPECT_TRUE(borrowed.empty());
    tool.Visible = true;
    EXPECT_TRUE(tool.GetClearanceList(borrowed));
    ASSERT_EQ(borrowed.size(), 1u);
    // The same address shows that the view gets pointers to the tool's own entries, not copies.
    // The tool keeps ownership, so a borrowed pointer must not outlive its entry.
    EXPECT_EQ(borrowed[0], tool.Entries()[0].get());
    const std::string value = "12.5";
    EXPECT_EQ(CClearanceToolModel::Caption(&value), "Clearances - 12.5 inches");
    EXPECT_EQ(CClearanceToolModel::Caption(nullptr), "Clearances");
}

TEST(AddClearance, ListsTheFirstTwentyInsulatorsAndUsesJointTwoForVStringsOnly)
{
    ScopedFakeServices services;
    CModelData model;
    CModelFile file{&model};
    ASSERT_TRUE(file.ParseFileLines(ModelLines(22)));
    CAddClearanceModel dialog(&model);
    // 22 I-strings and the V-string make 23 insulators. The list stops at 20, so I21, I22 and V
    // are not offered.
    ASSERT_EQ(dialog.Insulators.size(), 20u);
    EXPECT_EQ(dialog.Insulators.front(), "I1");
    EXPECT_EQ(dialog.Insulators.back(), "I20");
    EXPECT_EQ(dialog.Selection, 0);
    EXPECT_FALSE(dialog.Joint2Enabled());

    CModelData small;
    CModelFile smallFile{&small};
    ASSERT_TRUE(smallFile.ParseFileLines(ModelLines(1)));
    CAddClearanceModel v(&small);
    ASSERT_EQ(v.Insulators, (StringList{"I1", "V"}));
    v.Select(1);
    EXPECT_TRUE(v.Joint2Enabled());
    // The list has two entries, so 7 is out of range and becomes no selection instead of being
    // clamped to the last one.
    v.Select(7);
    EXPECT_EQ(v.Selection, -1);
    // Joint 2 is disabled by a selected I-string. With nothing selected it stays enabled, just as
    // for a V-string.
    EXPECT_TRUE(v.Joint2Enabled());
}

TEST(AddClearance, PickedJointsFillTheFocusedFieldAndMoveTheFocus)
{
    CAddClearanceModel dialog(nullptr);
    // With no field focused, the joint goes to joint 1. The return value is the field to focus
    // next, so repeated picks alternate between the two.
    EXPECT_EQ(dialog.PickJoint(12, CAddClearanceModel::kNone), CAddClearanceModel::kJoint2);
    EXPECT_EQ(dialog.Joint1.Text, "12");
    EXPECT_EQ(dialog.PickJoint(34, CAddClearanceModel::kJoint2), CAddClearanceModel::kJoint1);
    EXPECT_EQ(dialog.Joint2.Text, "34");
    // A pick replaces the text of its field: 56 takes the place of 12, and joint 2 keeps its 34.
    EXPECT_EQ(dialog.PickJoint(56, CAddClearanceModel::kJoint1), CAddClearanceModel::kJoint2);
    EXPECT_EQ(dialog.Joint1.Text, "56");
    EXPECT_EQ(dialog.Joint2.Text, "34");
}

TEST(AddClearance, OkChecksTheInsulatorThenTheJointsInOrder)
{
    ScopedFakeServices services;
    CModelData model;
    CModelFile file{&model};
    ASSERT_TRUE(file.ParseFileLines(ModelLines(1)));

    // A model without insulators.
    CAddClearanceModel none(nullptr);
    // Both joints are empty here as well, but the insulator is checked first and only its message
    // comes last in the list.
    EXPECT_EQ(none.Validate(), CAddClearanceModel::kInsulatorList);
    EXPECT_EQ(services.messages.Texts().back(), "Please select an insulator");

    // One OK press: the choice and joint texts entered, the field that should be refused, and its
    // message. A null message marks input that is accepted.
    struct Case {
        int insulator;
        const char* joint1;
        const char* joint2;
        CAddClearanceModel::Field refused;
        const char* message;
    };
    // Insulator 0 is the I-string I1 and 1 is V. Empty text gets the "valid joint" message, while
    // text that is no number or lies outside 1 to 65000, such as 70000 or 0, gets the range
    // message.
    const Case cases[] = {
        {0, "", "", CAddClearanceModel::kJoint1, "Please enter a valid joint"},
        {0, "x1", "", CAddClearanceModel::kJoint1, "Please enter an integer between 1 and 65000"},
        {0, "70000", "", CAddClearanceModel::kJoint1, "Please enter an integer between 1 and 65000"},
        {0, "5", "", CAddClearanceModel::kNone, nullptr},  // an I-string needs no joint 2
        {1, "5", "", CAddClearanceModel::kJoint2, "Please enter a valid joint"},
        {1, "5", "0", CAddClearanceModel::kJoint2, "Please enter an integer between 1 and 65000"},
        {1, "5", "6", CAddClearanceModel::kNone, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.insulator << " '" << c.joint1 << "' '" << c.joint2 << "'");
        // Messages pile up in the shared fake, so they are cleared for each case. The comparison
        // below then demands exactly one message, or none.
        services.messages.shown.clear();
        CAddClearanceModel dialog(&model);
        dialog.Select(c.insulator);
        dialog.Joint1.Text = c.joint1;
        dialog.Joint2.Text = c.joint2;
        EXPECT_EQ(dialog.Validate(), c.refused);
        if (c.message) {
            EXPECT_EQ(services.messages.Texts(), std::vector<std::string>{c.message});
        } else {
            EXPECT_TRUE(services.messages.shown.empty());
            // Accepted input is copied into the Chosen and Text results, which are separate from
            // the edit fields read by the check.
            EXPECT_EQ(dialog.ChosenInsulator, dialog.Insulators[static_cast<std::size_t>(c.insulator)]);
            EXPECT_EQ(dialog.Joint1Text, c.joint1);
        }
    }
}
