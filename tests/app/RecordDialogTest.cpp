// The record dialog host without its window: the LineType table (captions,
// Insert, the rows without a form), OK and Insert, the hint area, the saved
// position on its monitor; and the forms of the simple records through it:
// each refusal with its field and message, what an added record reads, what
// Insert clears, where picked joints go, and the lines that must come back
// unchanged (items no field reads, a comment with "/", a panel without "Dir").
#include "records/RecordDialog.h"
#include "records/RecordTables.h"
#include "model/Body.h"
#include "model/LabelOrder.h"
#include "model/ModelData.h"
#include "model/ReferenceData.h"
#include "modelfile/ModelFile.h"
#include "modelfile/MemberRecord.h"
#include "modelfile/RecordFieldEditors.h"
#include "view/RecordPictures.h"

#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The edit pane's side of Insert, recorded.
class RecordingInsertTarget : public IRecordInsertTarget {
public:
    // Keeps the calls in order, so a test can check both what was handed on and that a refused
    // Insert handed on nothing.
    void InsertRecord(int lineType, const StringList& lines) override { inserted.push_back({lineType, lines}); }
    std::vector<std::pair<int, StringList>> inserted;
};

// Turns a key and element into the index that Text and SetText take. Elements of a list item count
// from 1, single fields use 0. The check is an EXPECT because an ASSERT returns without a value
// and so does not compile in a function that returns one.
std::size_t Field(const CRecordForm& form, const std::string& key, int element = 0)
{
    const int i = form.FindField(key, element);
    EXPECT_GE(i, 0) << key << " " << element;
    return static_cast<std::size_t>(i);
}

// The tests lean on these names and their order: the body tests expect B1, B2 and B3 at positions
// 1 to 3, and the refusals and round trips use labels both inside and outside the lists.
RecordModelLists Lists()
{
    RecordModelLists lists;
    lists.loadCases = {"W0", "W90"};
    lists.bodies = {"B1", "B2", "B3"};
    lists.legs = {"L1", "L2"};
    lists.wireAttachments = {"C1", "C2"};
    lists.windProfiles = {"P1"};
    return lists;
}

} // namespace

TEST(RecordDialogHost, CaptionsInsertAndRowsWithoutAForm)
{
    ScopedFakeServices services;
    // One row of the LineType table: the caption depends on the mode, and the two flags say
    // whether a form opens and whether Insert is offered.
    struct Case {
        int lineType;
        bool editMode;
        std::string caption;
        bool child;
        bool insert;
    };
    // In these rows Insert appears in add mode only, and not for each record: joint,
    // configuration, wind panel, member, member group and ladder offer it, while material,
    // comments, body and section do not.
    const Case cases[] = {
        {22, true, "Edit Joint", true, false},
        {22, false, "Add Joint", true, true},
        {21, false, "Add Material", true, false},
        {1, true, "Edit Model Title", true, false},
        {17, false, "Add Comments", true, false},
        {16, false, "Add Configuration", true, true},
        {39, true, "Edit Configuration", true, false},
        {3, false, "Add Body", true, false},
        {38, false, "Add Wind Panel", true, true},
        {36, true, "Edit VString Load", true, false},
        // Rows without a form on this host, and a LineType the table does not list.
        {2, true, "Dialog", false, false},
        {19, false, "Dialog", false, false},
        {68, true, "Modify", false, false},
        {24, false, "Add Member", true, true},
        {26, false, "Add Member Group", true, true},
        {27, true, "Edit Member Group - Compression", true, false},
        {20, false, "Add Section", true, false},
        {33, false, "Add Ladder", true, true},
        {99, true, "Dialog", false, false},
    };
    for (const Case& c : cases) {
        // The same joint line goes to each LineType, whether or not it fits the record; the
        // caption and the flags must follow from the type and the mode alone.
        CRecordDialogPresenter host(c.lineType, c.editMode, {"Joint = 1; X = 1; Y = 1; Z = 1;"});
        EXPECT_EQ(host.Caption(), c.caption) << c.lineType;
        EXPECT_EQ(host.HasChild(), c.child) << c.lineType;
        EXPECT_EQ(host.ShowsInsert(), c.insert) << c.lineType;
        if (!c.child) {
            // OK is Cancel; nothing is written.
            EXPECT_EQ(host.Ok(), CRecordDialogPresenter::Outcome::Cancel) << c.lineType;
            // Without a form the host must give back the lines it was opened with, so a caller
            // that reads them after Cancel finds the record unchanged.
            EXPECT_EQ(host.Lines(), StringList{"Joint = 1; X = 1; Y = 1; Z = 1;"});
        }
    }
    // A row without a form is no error, not even the unlisted 99: nothing is said, unlike LineType
    // 0 in the next test.
    EXPECT_TRUE(services.messages.shown.empty());
}

// LineType 0 means that the caller set none. It acts like a row without a form, but the user is
// told.
TEST(RecordDialogHost, LineTypeZeroIsSaidAndOpensNoForm)
{
    ScopedFakeServices services;
    CRecordDialogPresenter host(0, true, {"Joint = 1; X = 1; Y = 1; Z = 1;"});
    EXPECT_FALSE(host.HasChild());
    EXPECT_EQ(host.Ok(), CRecordDialogPresenter::Outcome::Cancel);
    EXPECT_EQ(host.Lines(), StringList{"Joint = 1; X = 1; Y = 1; Z = 1;"});
    // Exactly one message after both opening and OK: the error must not be repeated when the
    // dialog is closed.
    ASSERT_EQ(services.messages.shown.size(), 1u);
    EXPECT_EQ(services.messages.shown[0].text, "CParentDialog::OnInitDialog() Error - LineType not defined.");
}

// Follows one add dialog through its life: a refused Insert, a good one, a refused OK and a good
// one. The steps build on each other, since the Insert that passes empties the label which the
// next OK then misses.
TEST(RecordDialogHost, OkSavesInsertHandsTheLinesOnAndClearsTheNextRecordsFields)
{
    ScopedFakeServices services;
    RecordingInsertTarget target;
    CRecordDialogPresenter host(22, false, {"Joint = 5; ICD = 2; X = 1; Y = 2; Z = 3; /c"}, {}, &target);
    // A reference into the host, so what is typed here is what the host's Insert and OK validate
    // and write.
    CRecordForm& form = host.Form();
    // An added joint starts from the selected one's values but not its label.
    EXPECT_EQ(form.Text(Field(form, "Joint")), "");
    EXPECT_EQ(form.Text(Field(form, "X")), "1");
    // Insert with a refused field hands nothing on and clears nothing.
    EXPECT_TRUE(host.Insert());
    EXPECT_TRUE(target.inserted.empty());
    // The starting line held a valid joint 5, so this refusal comes from the label that add mode
    // left empty.
    EXPECT_EQ(services.messages.Texts(), std::vector<std::string>{"Please enter a valid joint"});
    form.SetText(Field(form, "Joint"), "6");
    // Insert returns the refusal, which tests true when a field was refused; false therefore means
    // that the record was handed on.
    ASSERT_FALSE(host.Insert());
    ASSERT_EQ(target.inserted.size(), 1u);
    EXPECT_EQ(target.inserted[0].first, 22);
    // Items that no test step touched, such as ICD and the comment, come from the selected joint's
    // line, with the new label in its old place.
    EXPECT_EQ(target.inserted[0].second, StringList{"Joint = 6; ICD = 2; X = 1; Y = 2; Z = 3; /c"});
    EXPECT_EQ(host.InsertFocus(), form.FindField("Joint"));
    EXPECT_EQ(form.Text(Field(form, "Joint")), "");
    // The coordinates stay for the next record, so a row of similar joints needs a new label and
    // little else.
    EXPECT_EQ(form.Text(Field(form, "Z")), "3");
    // A refused OK stays; a valid one saves the lines.
    EXPECT_EQ(host.Ok(), CRecordDialogPresenter::Outcome::Stay);
    form.SetText(Field(form, "Joint"), "7");
    EXPECT_EQ(host.Ok(), CRecordDialogPresenter::Outcome::Ok);
    EXPECT_EQ(host.Lines(), StringList{"Joint = 7; ICD = 2; X = 1; Y = 2; Z = 3; /c"});
}

// Insert clears what must differ in the next record, mostly labels and joints, and keeps the
// values likely to be shared. Each row names the cleared fields and one field that has to survive.
TEST(RecordDialogHost, WhatInsertClearsPerRecord)
{
    ScopedFakeServices services;
    struct Case {
        int lineType;
        std::string line;
        std::vector<std::pair<std::string, int>> cleared; // key, element; the first gets the focus
        std::pair<std::string, int> kept;
    };
    // What counts as the next record's own part differs: a load case clears its label, but a joint
    // load keeps its load case and clears the joint, because one case usually loads several
    // joints. A wire load clears the attachment in the same way.
    const Case cases[] = {
        {25, "Plate = 1,2,3,4;", {{"Plate", 1}, {"Plate", 2}, {"Plate", 3}, {"Plate", 4}}, {"/", 0}},
        {32, "Support = 5; Type = Fixed;", {{"Support", 0}}, {"Type", 0}},
        {23, "Wire Attachment = C1; Type = D4; Jnt1 = 1; Jnt2 = 2; Jnt3 = 3; Jnt4 = 4;",
         {{"Wire Attachment", 0}, {"Jnt1", 0}, {"Jnt2", 0}, {"Jnt3", 0}, {"Jnt4", 0}}, {"Type", 0}},
        {18, "Load Case = W90; Angle = 90; Vel = 100; Type = QVR;", {{"Load Case", 0}}, {"Angle", 0}},
        {35, "Joint Load = W90; Joint = 12; FX = 1.5;", {{"Joint", 0}}, {"FX", 0}},
        {36, "VString Load = W90; Jnt1 = 1; Jnt2 = 2; Angle = 45; H = 6;", {{"Jnt1", 0}, {"Jnt2", 0}}, {"Angle", 0}},
        {37, "Wire Load = W90; Attach = C1; FX = 1;", {{"Attach", 0}}, {"Wire Load", 0}},
        {38, "Wind Panel = 1,2,3,4; LdJnt = 5,6; WAF = 1.2; Dir = T;",
         {{"Wind Panel", 1}, {"Wind Panel", 4}, {"LdJnt", 1}, {"LdJnt", 2}}, {"WAF", 1}},
    };
    for (const Case& c : cases) {
        // A fresh target for each row keeps the count of inserted records at one.
        RecordingInsertTarget target;
        // Edited first so that every field holds the line's value, then added from.
        CRecordDialogPresenter host(c.lineType, false, {c.line}, Lists(), &target);
        CRecordForm& form = host.Form();
        form.ReadLines({c.line}, true);
        // Compared with the field's own earlier text instead of the item in the line, since a
        // choice field may show a caption where the line holds a code.
        const std::string keptBefore = form.Text(Field(form, c.kept.first, c.kept.second));
        ASSERT_FALSE(host.Insert()) << c.line;
        ASSERT_EQ(target.inserted.size(), 1u) << c.line;
        // The lines are made before the fields are cleared; in the other order the record handed
        // on would lack its joints.
        EXPECT_EQ(target.inserted[0].second.front(), c.line);
        // The focus goes to the first cleared field, where the user types or picks next.
        EXPECT_EQ(host.InsertFocus(), form.FindField(c.cleared.front().first, c.cleared.front().second)) << c.line;
        for (const auto& [key, element] : c.cleared)
            EXPECT_EQ(form.Text(Field(form, key, element)), "") << c.line << " " << key << element;
        EXPECT_EQ(form.Text(Field(form, c.kept.first, c.kept.second)), keptBefore) << c.line;
    }
    // The configuration offers Insert and clears nothing.
    CRecordDialogPresenter config(16, false, {"COMPONENT CONFIGURATION = C1; BODY = B1;"}, Lists());
    config.Form().SetText(Field(config.Form(), "COMPONENT CONFIGURATION"), "C2");
    // This host was given no insert target, and Insert still passes; the target is optional.
    EXPECT_FALSE(config.Insert());
    // With nothing cleared there is no field to focus, which is reported as -1, the same value
    // that stands for no field elsewhere.
    EXPECT_EQ(config.InsertFocus(), -1);
    EXPECT_EQ(config.Form().Text(Field(config.Form(), "COMPONENT CONFIGURATION")), "C2");
}

// A hint is one string, "name=text", split for the hint area. Without "=" both parts stay empty,
// so a hint without a name shows nothing there.
TEST(RecordDialogHost, HintSplitAndTheRadioChoicesOwnHints)
{
    ScopedFakeServices services;
    const HintParts comments = SplitHint("Comments=Enter comments");
    EXPECT_EQ(comments.name, "Comments");
    EXPECT_EQ(comments.text, "Enter comments");
    const HintParts none = SplitHint("Enter the title of the model");
    EXPECT_EQ(none.name, "");
    EXPECT_EQ(none.text, "");
    // The split is at the first "=" and both sides are trimmed, so a later "=" belongs to the
    // text: " X = a=b " gives "X" and "a=b".
    EXPECT_EQ(SplitHint(" X = a=b ").text, "a=b");
    // The title's hint has its name, so the hint area shows it.
    CRecordDialogPresenter title(1, true, {"Tower"});
    EXPECT_EQ(SplitHint(title.Hint(0)).name, "Title");
    EXPECT_EQ(SplitHint(title.Hint(0)).text, "Enter the title of the model");
    // The wind panel's direction shows the hint of its selected button.
    CRecordDialogPresenter panel(38, true, {"Wind Panel = 1,2,3; Dir = l;"});
    // The line has the code in lower case, and "l" still selects the Longitudinal button.
    const int dir = panel.Form().FindField("Dir");
    EXPECT_EQ(SplitHint(panel.Hint(dir)).name, "Longitudinal");
    panel.Form().SetText(static_cast<std::size_t>(dir), "Transverse");
    EXPECT_EQ(SplitHint(panel.Hint(dir)).name, "Transverse");
    // With no field focused the hint is empty, so a caller may pass on -1 without a check of its
    // own.
    EXPECT_EQ(panel.Hint(-1), "");
}

// Two monitors side by side, the second starting at x = 1600 and lower in height than the first.
// The saved point is the dialog's top left corner; its size of 400 by 300 is passed in and never
// changed by the move.
TEST(RecordDialogHost, SavedPositionIsPulledOntoItsNearestMonitor)
{
    ScopedFakeServices services;
    const std::vector<ScreenRect> monitors = {{0, 0, 1600, 1200}, {1600, 0, 2880, 1024}};
    // Odd values that no placement would give, so an untouched rectangle can be told from a
    // computed one.
    ScreenRect rect{1, 2, 3, 4};
    // No position saved: the dialog keeps its centred place.
    EXPECT_FALSE(SavedRecordDialogPlacement(monitors, 400, 300, rect));
    EXPECT_EQ(rect, (ScreenRect{1, 2, 3, 4}));
    services.profile.WriteInt("EditWindows", "LocationX", 100);
    // One coordinate alone is not a position: both must have been saved before a placement is
    // returned.
    EXPECT_FALSE(SavedRecordDialogPlacement(monitors, 400, 300, rect));
    struct Case {
        int x, y;
        ScreenRect expected;
    };
    // In the second row the dialog would reach 3100 by 1200; the monitor ends at 2880 by 1024, so
    // it moves to 2880 - 400 = 2480 and 1024 - 300 = 724. The last row lies beyond both monitors
    // and comes back onto the second, the nearer one, keeping its y of 100.
    const Case cases[] = {
        {100, 50, {100, 50, 500, 350}},
        {2700, 900, {2480, 724, 2880, 1024}},  // off the second monitor's corner: back onto it, size kept
        {-900, -40, {0, 0, 400, 300}},
        {5000, 100, {2480, 100, 2880, 400}},
    };
    for (const Case& c : cases) {
        // Written through the same function that the dialog uses, so saving and reading are
        // checked to agree on the profile entries.
        SaveRecordDialogPosition(c.x, c.y);
        ASSERT_TRUE(SavedRecordDialogPlacement(monitors, 400, 300, rect));
        EXPECT_EQ(rect, c.expected) << c.x << "," << c.y;
    }
}

// A joint picked in the view goes into the focused field if that field takes joints, otherwise
// into the first joint field. Pick returns the field to focus next, so repeated picks walk round
// the record's joints.
TEST(RecordDialogForms, PicksFillTheJointFieldsInTheirCycle)
{
    ScopedFakeServices services;
    struct Case {
        int lineType;
        std::pair<std::string, int> focused;  // "" none
        std::pair<std::string, int> filled;   // "" ignored
        std::pair<std::string, int> next;
    };
    // The cycle can run over several items: after the fourth Wind Panel joint comes the first
    // LdJnt, and after the eighth LdJnt the first panel joint again. A leg's first element is its
    // label, so its joints run from 2 to 5, and LEG4 leads back to LEG1. The plate's comment is
    // the exception here: a pick made there is dropped, while the wind panel's comment sends it to
    // the first joint.
    const Case cases[] = {
        {22, {"", 0}, {"SJ", 1}, {"SJ", 2}},
        {22, {"SJ", 2}, {"SJ", 2}, {"SJ", 1}},
        {22, {"Joint", 0}, {"SJ", 1}, {"SJ", 2}},
        {25, {"Plate", 8}, {"Plate", 8}, {"Plate", 1}},
        {25, {"/", 0}, {"", 0}, {"", 0}},
        {32, {"Tx", 0}, {"Support", 0}, {"Support", 0}},
        {23, {"Jnt4", 0}, {"Jnt4", 0}, {"Jnt1", 0}},
        {23, {"Angle", 0}, {"Jnt1", 0}, {"Jnt2", 0}},
        {35, {"FX", 0}, {"Joint", 0}, {"Joint", 0}},
        {36, {"Jnt2", 0}, {"Jnt2", 0}, {"Jnt1", 0}},
        {38, {"Wind Panel", 4}, {"Wind Panel", 4}, {"LdJnt", 1}},
        {38, {"LdJnt", 8}, {"LdJnt", 8}, {"Wind Panel", 1}},
        {38, {"/", 0}, {"Wind Panel", 1}, {"Wind Panel", 2}},
        {16, {"LEG1", 5}, {"LEG1", 5}, {"LEG2", 2}},
        {16, {"LEG4", 5}, {"LEG4", 5}, {"LEG1", 2}},
        {16, {"BODY", 0}, {"LEG1", 2}, {"LEG1", 3}},
        {3, {"Recover Joint", 2}, {"Recover Joint", 2}, {"Recover Joint", 1}},
        {3, {"Body", 0}, {"Recover Joint", 1}, {"Recover Joint", 2}},
    };
    for (const Case& c : cases) {
        // Opened in add mode without lines, so the joint fields start empty and a picked number
        // can only come from Pick.
        CRecordDialogPresenter host(c.lineType, false, {}, Lists());
        CRecordForm& form = host.Form();
        // No focus is passed as -1, as it is when the user has not yet entered the form.
        const int focused = c.focused.first.empty() ? -1 : form.FindField(c.focused.first, c.focused.second);
        const int next = host.Pick(4711, focused);
        if (c.filled.first.empty()) {
            EXPECT_EQ(next, -1) << c.lineType;
            // A pick that is ignored must leave no trace, so each field of the form is searched
            // for the number.
            for (std::size_t i = 0; i < form.FieldCount(); ++i) EXPECT_NE(form.Text(i), "4711");
            continue;
        }
        EXPECT_EQ(form.Text(Field(form, c.filled.first, c.filled.second)), "4711")
            << c.lineType << " " << c.filled.first << c.filled.second;
        EXPECT_EQ(next, form.FindField(c.next.first, c.next.second)) << c.lineType << " " << c.focused.first;
    }
    // The material and the loads without joints take no picks.
    for (int lineType : {21, 18, 37}) {
        CRecordDialogPresenter host(lineType, false, {}, Lists());
        EXPECT_EQ(host.Pick(3, -1), -1) << lineType;
    }
}

// Each row is a line as it might stand in a model file, opened for editing and checked without
// being saved. An empty field name marks a line that must pass, which sets the limit next to a
// refused one: an angle of 400 is refused, -360 is not.
TEST(RecordDialogForms, EachRefusalWithItsFieldAndMessage)
{
    struct Case {
        int lineType;
        std::string line;
        std::string field;  // key of the refused field, "" accepted
        int element;
        std::string message;
    };
    const std::string position =
        "Please enter values for X, Y, and Z, or specify Jnt 1 and Jnt 2 along with one of X, Y, Z, K, or D.";
    // The order of the checks decides which message appears. Mat 123456 fails on its length before
    // its range, and Mat 0 as a zero before the lower limit of 200. A wire attachment needs one
    // joint for S1, two for S2, D2 and SV, and four for D4; yet a joint that the type does not
    // need must still be a number if given, as "Jnt2 = x" shows. Load joints may have a gap at the
    // second, but not at the first.
    const Case cases[] = {
        {22, "Joint = 1; X = 1; Y = 1; Z = 1; R = 10:6;", "R", 0, "Please enter a valid number."},
        {22, "Joint = 1; X = 1; Y = 2;", "X", 0, position},
        {22, "Joint = 1; SJ = 4,5; D = 2;", "", 0, ""},
        {32, "Support = 4; Type = SpecDef;", "Tx", 0, "Please enter at least one value for Tx, Ty, Tz, Rx, Ry, or Rz."},
        {25, "Plate = 1,2;", "Plate", 3, "Please enter a valid joint"},
        // Wire attachments: the joints and the V-string's values by type.
        {23, "Wire Attachment = ABCDEFGHIJKLM; Type = S1; Jnt1 = 1;", "Wire Attachment", 0,
         "Please enter a maximum of 12 characters."},
        {23, "Wire Attachment = C1; Type = S1; Jnt1 = 1;", "", 0, ""},
        {23, "Wire Attachment = C1; Type = S2; Jnt1 = 1;", "Jnt2", 0, "Please enter a valid joint"},
        {23, "Wire Attachment = C1; Type = D2; Jnt1 = 1; Jnt2 = 2;", "", 0, ""},
        {23, "Wire Attachment = C1; Type = D4; Jnt1 = 1; Jnt2 = 2; Jnt3 = 3;", "Jnt4", 0, "Please enter a valid joint"},
        {23, "Wire Attachment = C1; Type = SV; Jnt1 = 1; Jnt2 = 2; Angle = 90; H = 6;", "Angle", 0,
         "Please enter a value less than or equal to 89.000000."},
        {23, "Wire Attachment = C1; Type = SV; Jnt1 = 1; Jnt2 = 2; Angle = 45;", "H", 0, "Please enter a value"},
        {23, "Wire Attachment = C1; Type = S1; Jnt1 = 1; Jnt2 = x;", "Jnt2", 0,
         "Please enter an integer between 1 and 65000"},
        // Load cases.
        {18, "Load Case = W/90; Angle = 0; Vel = 0; Type = NONE;", "Load Case", 0, "The slash character is not allowed."},
        {18, "Load Case = ABCDEFGHIJKLMNOP; Angle = 0; Vel = 0;", "Load Case", 0,
         "Please enter a maximum of 15 characters."},
        {18, "Load Case = W; Angle = 400; Vel = 0;", "Angle", 0, "Please enter a value less than or equal to 360.000000."},
        {18, "Load Case = W; Angle = -360; Vel = 0;", "", 0, ""},
        {18, "Load Case = W; Vel = 0;", "Angle", 0, "Please enter a value"},
        {18, "Load Case = W; Angle = 0; Vel = -1;", "Vel", 0, "Please enter a non-negative number."},
        {18, "Load Case = W; Angle = 0; Vel = 1; Profile = ABCDEFGHIJKLM;", "Profile", 0,
         "Please enter a maximum of 12 characters."},
        {35, "Joint Load = W/1; Joint = 1;", "Joint Load", 0, "The slash character is not allowed."},
        {36, "VString Load = W; Jnt1 = 1; Jnt2 = 2; Angle = 0; H = 1;", "Angle", 0, "Please enter a non-zero number."},
        {36, "VString Load = W; Jnt1 = 1; Jnt2 = 2; Angle = 90; H = 1;", "Angle", 0,
         "Please enter a value less than or equal to 89.000000."},
        {37, "Wire Load = W; Attach = C1; FX = =;", "FX", 0, "Please enter a valid number."},
        {37, "Wire Load = W; Attach = ABCDEFGHIJKLM;", "Attach", 0, "Please enter a maximum of 12 characters."},
        {37, "Wire Load = W;", "Attach", 0, "Please enter at least 1 characters."},
        // Configurations and bodies.
        {16, "COMPONENT CONFIGURATION = " + std::string(41, 'c') + "; BODY = B1;", "COMPONENT CONFIGURATION", 0,
         "Please enter a maximum of 40 characters."},
        {16, "COMPONENT CONFIGURATION = C; BODY = B1; LEG2 = ABCDEFGHIJKLM;", "LEG2", 1,
         "Please enter a maximum of 12 characters."},
        {3, "Body = B9; Recover Joint = 1,2;", "Recover Joint", 1,
         "Plaese provide a value for Recovery Jnt 1 or Recovery Jnt 2 but not both."},
        // Wind panels and materials.
        {38, "Wind Panel = 1,2,3; LdJnt = ,,12;", "LdJnt", 1, "Please enter a value for Load Jnt 1"},
        {38, "Wind Panel = 1,2,3; LdJnt = 10,,12;", "", 0, ""},
        {38, "Wind Panel = 1,2,3; WAF = 1,0;", "WAF", 2, "Please enter a non-zero number."},
        {21, "Mat = 199; Description = D; E = 1; G = 1; Density = 1; Fy = 1; Fu = 1;", "Mat", 0,
         "Please enter an integer greater than or equal to 200."},
        {21, "Mat = 65001; Description = D; E = 1; G = 1; Density = 1; Fy = 1; Fu = 1;", "Mat", 0,
         "Please enter an integer less than or equal to 65000."},
        {21, "Mat = 123456; Description = D;", "Mat", 0, "Please enter a maximum of 5 characters."},
        {21, "Mat = 0; Description = D;", "Mat", 0, "Please enter a non-zero integer."},
        {21, "Mat = 200; Description = ABCDEFGHIJKLMNOPQRSTUVW;", "Description", 0,
         "Please enter a maximum of 22 characters."},
        {21, "Mat = 200; E = 1;", "Description", 0, "Please enter at least 1 characters."},
        {21, "Mat = 200; Description = D; E = 0;", "E", 0, "Please enter a non-zero number."},
    };
    for (const Case& c : cases) {
        // New services for each row, because the messages are compared as a whole list further
        // down.
        ScopedFakeServices services;
        CRecordDialogPresenter host(c.lineType, true, {c.line}, Lists());
        // Validate both shows the message and returns it with the refused field, so the caller has
        // only to set the focus.
        const FormRefusal refusal = host.Form().Validate();
        if (c.field.empty()) {
            EXPECT_FALSE(refusal) << c.line << ": " << refusal.message;
            continue;
        }
        ASSERT_TRUE(refusal) << c.line;
        EXPECT_EQ(refusal.field, host.Form().FindField(c.field, c.element)) << c.line << ": " << refusal.message;
        EXPECT_EQ(refusal.message, c.message) << c.line;
        // One message per check: validation stops at the first refused field instead of listing
        // them all.
        EXPECT_EQ(services.messages.Texts(), std::vector<std::string>{c.message}) << c.line;
    }
}

// An unedited field must not rewrite its item, even where its text differs from what the line
// holds. Otherwise opening a record and pressing OK would change the user's file.
TEST(RecordDialogForms, LinesComeBackAsWrittenAndKeepWhatNoFieldOwns)
{
    ScopedFakeServices services;
    // Saved unchanged, a line comes back byte for byte: items no field reads,
    // comments holding "/", values the fields show otherwise (a direction "X",
    // a type "QQ", an increment "1,,1", codes in lower case) and items the
    // record means without (no Dir, Type, Code or BODY).
    const std::pair<int, std::string> unchanged[] = {
        {22, "Joint = 5; PS = 1; X = 1; Y = 2; Z = 3; Q = a,b; /c"},
        {22, "Joint = 5; X = 1; Y = 2; Z = 3; PS = 1;"},
        {22, "Joint = 5; X = 1; Y = 2; Z = 3; /see 1/2 in"},
        {32, "Support = 5; Type = Pin; /a/b"},
        {38, "Wind Panel = 1,2,3; Dir = T; /N/S face"},
        {38, "Wind Panel = 1,2,3,4;"},
        {38, "Wind Panel = 1,2,3; Dir = t;"},
        {38, "Wind Panel = 1,2,3; Dir = l;"},
        {38, "Wind Panel = 1,2,3; Dir = X;"},
        {38, "Wind Panel = 1,2,3; Inc = 7;"},
        {38, "Wind Panel = 1,2,3; Inc = 0;"},
        {23, "Wire Attachment = C1; Type = sv; Jnt1 = 1; Jnt2 = 2; Angle = 45; H = 6;"},
        {23, "Wire Attachment = C1; Type = QQ; Jnt1 = 1;"},
        {23, "Wire Attachment = C1; Jnt1 = 1;"},
        {21, "Mat = 201; Description = A; Code = ema; E = 1; G = 1; Density = 1; Fy = 1; Fu = 1;"},
        {21, "Mat = 201; Description = A; E = 1; G = 1; Density = 1; Fy = 1; Fu = 1;"},
        {35, "Joint Load = W90; Joint = 1; Inc = 1,0,1;"},
        {35, "Joint Load = W90; Joint = 1; Inc = 1,,1;"},
        {35, "Joint Load = W90; Joint = 1; Inc = 0,1,0;"},
        {36, "VString Load = W0; Jnt1 = 1; Jnt2 = 2; Angle = 45; H = 1; Inc = 1,1,1;"},
        {16, "COMPONENT CONFIGURATION = C1; LEG2 = ,101;"},
        {16, "COMPONENT CONFIGURATION = C1; BODY = b2; LEG1 = l1,,102;"},
        {3, "Body = B4; Recover Joint = ,12;"},
        {18, "Load Case = W0; Angle = 0; Vel = 0;"},
        {18, "Load Case = W0; Angle = 0; Vel = 0; Type = nesc 250c; Profile = p1;"},
    };
    for (const auto& [lineType, line] : unchanged) {
        // Edit mode, since add mode would empty the label and OK would be refused.
        CRecordDialogPresenter host(lineType, true, {line}, Lists());
        ASSERT_EQ(host.Ok(), CRecordDialogPresenter::Outcome::Ok) << line << ": " << ::testing::PrintToString(services.messages.Texts());
        EXPECT_EQ(host.Lines(), StringList{line}) << line;
    }
    // An edited field writes its item as the record writes it, in the item's
    // place (the element of a list in its place); the rest stays as it stood.
    struct Edit {
        int lineType;
        std::string line;
        std::string key;
        int element;
        std::string text;
        std::string written;
    };
    // An edited choice is written as its code, so "Longitudinal" becomes L. A list keeps its other
    // elements: setting the second of "1,,1" gives "1,1,1". An item that the line lacked is added
    // behind the last one, and the uneven spacing of the items before it stays.
    const Edit edits[] = {
        {38, "Wind Panel = 1,2,3; Dir = t; /N/S face", "Dir", 0, "Longitudinal", "Wind Panel = 1,2,3; Dir = L; /N/S face"},
        {38, "Wind Panel = 1,2,3; WAF = 2; Dir = X;", "WAF", 1, "1.5", "Wind Panel = 1,2,3; WAF = 1.5; Dir = X;"},
        {35, "Joint Load = W90; Joint = 1; Inc = 1,,1;", "Inc", 2, "1", "Joint Load = W90; Joint = 1; Inc = 1,1,1;"},
        {35, "Joint Load = W90;Joint=1 ; FZ = 2.50;", "FX", 0, "3", "Joint Load = W90;Joint=1 ; FZ = 2.50; FX = 3;"},
        {23, "Wire Attachment = C1; Type = sv; Jnt1 = 1; Jnt2 = 2; Angle = 45; H = 6;", "H", 0, "7",
         "Wire Attachment = C1; Type = sv; Jnt1 = 1; Jnt2 = 2; Angle = 45; H = 7;"},
        {16, "COMPONENT CONFIGURATION = C1; BODY = b2; LEG1 = l1,,102;", "LEG1", 3, "103",
         "COMPONENT CONFIGURATION = C1; BODY = b2; LEG1 = l1,,103;"},
        {18, "Load Case = W0; Angle = 0; Vel = 0; Type = nesc 250c; Profile = p1; /x", "Vel", 0, "90",
         "Load Case = W0; Angle = 0; Vel = 90; Type = nesc 250c; Profile = p1; /x"},
    };
    for (const Edit& e : edits) {
        CRecordDialogPresenter host(e.lineType, true, {e.line}, Lists());
        host.Form().SetText(Field(host.Form(), e.key, e.element), e.text);
        ASSERT_EQ(host.Ok(), CRecordDialogPresenter::Outcome::Ok) << e.line << ": " << ::testing::PrintToString(services.messages.Texts());
        EXPECT_EQ(host.Lines(), StringList{e.written}) << e.line;
    }
    // Covers both loops above: no line, edited or not, may have caused a message.
    EXPECT_TRUE(services.messages.shown.empty());
    // A check box reads the increments back: X and Z set.
    CRecordDialogPresenter load(35, true, {"Joint Load = W90; Joint = 1; Inc = 1,0,1;"}, Lists());
    const CRecordForm& form = load.Form();
    // The three boxes are joined to one string, so "101" says in a single check that the first and
    // third are set and the second is not.
    EXPECT_EQ(form.Text(Field(form, "Inc", 1)) + form.Text(Field(form, "Inc", 2)) + form.Text(Field(form, "Inc", 3)), "101");
}

// Add mode starts from the selected record, so the dialog empties what identifies that record and
// keeps the rest as a proposal.
TEST(RecordDialogForms, AnAddedRecordReadsWhatItsDialogReadsInAddMode)
{
    ScopedFakeServices services;
    struct Case {
        int lineType;
        std::string line;
        std::string empty;  // a field that starts empty (key)
        std::string kept;   // a field that keeps the line's value (key), "" none
    };
    const Case cases[] = {
        {22, "Joint = 5; X = 1; Y = 2; Z = 3;", "Joint", "X"},
        {25, "Plate = 1,2,3; /c", "Plate", ""},
        {32, "Support = 5; Type = Fixed;", "Support", "Type"},
        {18, "Load Case = W0; Angle = 10; Vel = 0;", "Load Case", "Angle"},
        {38, "Wind Panel = 1,2,3; WAF = 2;", "Wind Panel", "WAF"},
        {21, "Mat = 201; Description = A;", "Mat", "Description"},
        {16, "COMPONENT CONFIGURATION = C1; BODY = B2;", "COMPONENT CONFIGURATION", "BODY"},
    };
    for (const Case& c : cases) {
        CRecordDialogPresenter host(c.lineType, false, {c.line}, Lists());
        const CRecordForm& form = host.Form();
        // Rows that name no kept field pass this check from the start.
        bool keptOne = c.kept.empty();
        for (std::size_t i = 0; i < form.FieldCount(); ++i) {
            // Compared by key instead of index, so each element of a list item such as Plate has
            // to be empty, not just the first.
            if (form.Spec().fields[i].key == c.empty) {
                EXPECT_EQ(form.Text(i), "") << c.line;
            }
            // One filled element is enough, since a list such as WAF may have others that the line
            // leaves empty.
            if (form.Spec().fields[i].key == c.kept && !form.Text(i).empty()) keptOne = true;
        }
        EXPECT_TRUE(keptOne) << c.line;
    }
    // A plate added from a selected one starts empty, comment and all.
    CRecordDialogPresenter plate(25, false, {"Plate = 1,2,3; Extra = 1; /c"});
    // The first three fields are the plate's joints 1 to 3. The later ones stay empty and are not
    // written, so the line ends after the 6.
    plate.Form().SetText(0, "4");
    plate.Form().SetText(1, "5");
    plate.Form().SetText(2, "6");
    ASSERT_EQ(plate.Ok(), CRecordDialogPresenter::Outcome::Ok);
    // The unknown item Extra goes as well: nothing of the selected plate's line is carried over,
    // in contrast to the joint, whose added record keeps its comment.
    EXPECT_EQ(plate.Lines(), StringList{"Plate = 4,5,6;"});
}

// A body may recover only from one that stands before it, and no two bodies may share a label.
// Both rules depend on where the dialog was opened, given by treeSelection: a negative value -n
// stands for body n.
TEST(RecordDialogForms, BodiesRecoverOnlyFromEarlierBodiesAndKeepTheirLabelsUnique)
{
    ScopedFakeServices services;
    struct ListCase {
        bool editMode;
        int treeSelection;
        std::vector<std::string> offered;
    };
    // An edited body 3 is offered the two before it and body 1 none. A body added at body 2 is
    // offered that one too, since the new one follows it. With a positive selection an added body
    // is offered the whole list. The blank entry, always first, means no recovery.
    const ListCase lists[] = {
        {true, -3, {"", "B1", "B2"}},
        {true, -1, {""}},
        {false, -2, {"", "B1", "B2"}},
        {false, 4, {"", "B1", "B2", "B3"}},
        {true, 0, {""}},
    };
    for (const ListCase& c : lists) {
        RecordModelLists modelLists = Lists();
        modelLists.treeSelection = c.treeSelection;
        CRecordDialogPresenter host(3, c.editMode, {}, modelLists);
        // The get throws if the field is not a combo box, so a changed kind of field fails the
        // test here.
        const auto& combo = std::get<CComboFieldModel>(host.Form().Field(Field(host.Form(), "Recover Body")));
        EXPECT_EQ(combo.Items, c.offered) << c.editMode << " " << c.treeSelection;
    }
    struct LabelCase {
        bool editMode;
        int treeSelection;
        std::string label;
        bool refused;
    };
    // The comparison ignores outer blanks but not case: " B1" is a duplicate of B1, "b1" is a new
    // label.
    const LabelCase labels[] = {
        {false, 0, "B1", true},
        {false, 0, " B1", true},  // a leading blank slips no duplicate past the check
        {false, 0, "b1", false},
        {true, -2, "B2", false},  // an edited body keeps its own name
        {true, -2, "B1", true},   // but takes no other body's
        {false, 0, "B4", false},
    };
    for (const LabelCase& c : labels) {
        // Messages pile up over the rows; clearing them gives each label an empty list.
        services.messages.shown.clear();
        RecordModelLists modelLists = Lists();
        modelLists.treeSelection = c.treeSelection;
        CRecordDialogPresenter host(4, c.editMode, {"Body = " + c.label + ";"}, modelLists);
        // Set as if typed, so the label reaches the check with its leading blank whatever the form
        // made of the line in either mode.
        host.Form().SetText(Field(host.Form(), "Body"), c.label);
        const FormRefusal refusal = host.Form().Validate();
        EXPECT_EQ(static_cast<bool>(refusal), c.refused) << "'" << c.label << "'";
        if (c.refused) {
            EXPECT_EQ(refusal.field, host.Form().FindField("Body"));
            EXPECT_EQ(refusal.message, "The provided label already exists. Plaese provide a unique label");
        }
    }
}

// These two records have no items: their lines are plain text, so "/" and ";" have no meaning in
// them. Lines are joined with a line feed for display and split again on OK.
TEST(RecordDialogForms, CommentsAndTitleAreLinesOfText)
{
    ScopedFakeServices services;
    struct Case {
        StringList lines;
        std::string text;    // as the dialog shows it
        std::string typed;   // what the user leaves ("" keeps text)
        StringList written;
    };
    // A leading empty line is dropped on reading, one in the middle is kept. A break at the end
    // closes the last line and adds none: "a\r\nb\r\n" gives two lines, while a lone "\n" gives
    // one empty line.
    const Case cases[] = {
        {{"first", "", "third"}, "first\n\nthird", "", {"first", "", "third"}},
        {{"", "second"}, "second", "", {"second"}},
        {{}, "", "", {}},
        {{"a"}, "a", "a\r\nb\r\n", {"a", "b"}},
        {{"a"}, "a", "\n", {""}},
        {{"a"}, "a", "x/y; z\n\nw", {"x/y; z", "", "w"}},
    };
    for (const Case& c : cases) {
        CRecordDialogPresenter host(17, true, c.lines);
        EXPECT_EQ(host.Form().Text(0), c.text);
        // The typed text cannot stand for an emptied field, since "" means here that the text is
        // left as it was.
        if (!c.typed.empty()) host.Form().SetText(0, c.typed);
        ASSERT_EQ(host.Ok(), CRecordDialogPresenter::Outcome::Ok);
        EXPECT_EQ(host.Lines(), c.written) << c.text;
    }
    // The title: its first line, checked trimmed, written as typed; then the comment lines.
    CRecordDialogPresenter title(1, true, {"Tower 1", "", "note"});
    EXPECT_EQ(title.Form().Text(0), "Tower 1");
    EXPECT_EQ(title.Form().Text(1), "note");
    // 44 characters with the blanks but 40 without them, exactly the limit. The check passes on
    // the trimmed text, and the blanks are written all the same.
    title.Form().SetText(0, "  " + std::string(40, 't') + "  ");
    ASSERT_EQ(title.Ok(), CRecordDialogPresenter::Outcome::Ok);
    // The empty line between title and note was dropped when the comment was read, so it is not
    // written back.
    EXPECT_EQ(title.Lines(), (StringList{"  " + std::string(40, 't') + "  ", "note"}));
    title.Form().SetText(0, std::string(41, 't'));
    EXPECT_EQ(title.Ok(), CRecordDialogPresenter::Outcome::Stay);
    // Three blanks count as nothing once trimmed, so this fails on the minimum and not on the
    // maximum.
    title.Form().SetText(0, "   ");
    EXPECT_EQ(title.Ok(), CRecordDialogPresenter::Outcome::Stay);
    EXPECT_EQ(services.messages.Texts(), (std::vector<std::string>{"Please enter a maximum of 40 characters.",
                                                                   "Please enter at least 1 characters."}));
}

// The sketch is chosen from the current field values, so it must change when they do; the buttons
// act on the form directly and return the field to focus.
TEST(RecordDialogForms, SketchesFollowTheFormAndTheFormsOwnButtons)
{
    ScopedFakeServices services;
    CRecordDialogPresenter joint(22, true, {"Joint = 1; ICD = 4; X = 1; Y = 2; Z = 3; R = 1; SJ = 4,5;"});
    // The sketches lie in the order of the ICD codes, starting with 1: ICD 4 is the first picture
    // + 3, and ICD 1, set below, is the first picture itself.
    EXPECT_EQ(joint.Form().Picture(), kJointGenerationPicture + 3);
    // "Clear..." empties the position and focuses X.
    const FormButton& clear = joint.Form().Spec().buttons.at(0);
    // Called with the form as its argument, because the button belongs to the specification and
    // not to one form.
    EXPECT_EQ(clear.action(joint.Form()), joint.Form().FindField("X"));
    joint.Form().SetText(Field(joint.Form(), "ICD"), "1");
    joint.Form().SetText(Field(joint.Form(), "Joint"), "2");
    // A valid label has just been typed, so the refusal can only come from the cleared position.
    ASSERT_EQ(joint.Ok(), CRecordDialogPresenter::Outcome::Stay);  // no position any more
    EXPECT_EQ(joint.Form().Picture(), kJointGenerationPicture);
    CRecordDialogPresenter support(32, true, {"Support = 1; Type = Spring; Tx = 1;"});
    EXPECT_EQ(support.Form().Picture(), kSupportSpringPicture);
    CRecordDialogPresenter panel(38, true, {"Wind Panel = 1,2,3; Inc = 2;"});
    // Here the offset is the increment itself, so 2 gives + 2, unlike the ICD sketches, which
    // start from 1.
    EXPECT_EQ(panel.Form().Picture(), kWindPanelFirstPicture + 2);
    CRecordDialogPresenter loadCase(18, true, {});
    EXPECT_EQ(loadCase.Form().Picture(), kLoadCasePicture);
    // Every sketch exists.
    for (int id : {362, 368, 370, 371, 372, 373, 399, 404, 405}) {
        ProgramPicture picture;
        EXPECT_TRUE(GetProgramPicture(id, picture)) << id;
        // An entry that is found but draws nothing would pass the first check, hence the second.
        EXPECT_FALSE(picture.drawing.items.empty()) << id;
    }
    // "36 ksi Steel" fills the properties and keeps the number and comment.
    CRecordDialogPresenter material(21, true, {"Mat = 200; /mine"});
    // The button only fills the fields; the line is not written until OK, which validates them
    // like typed values.
    material.Form().Spec().buttons.at(0).action(material.Form());
    ASSERT_EQ(material.Ok(), CRecordDialogPresenter::Outcome::Ok);
    // (The code the button picks is the one a material without Code has.)
    EXPECT_EQ(material.Lines(), StringList{"Mat = 200; Description = 36 ksi steel; E = 29000; G = 11200; "
                                           "Density = 490; Fy = 36; Fu = 58; /mine"});
}

// The member form offers a fixed set of IQ options, but a file may hold other codes. Such a code
// must survive a save and give way as soon as the user picks an option.
TEST(MemberForm, OptionsReleasesAndWhatNoOptionOffers)
{
    ScopedFakeServices services;
    struct Case {
        // An empty second string means that the line must come back as it is.
        std::string line;
        std::string written;
    };
    // Default values are neither added nor removed: a line without IQ gets none, and a written IQ
    // of 15 or RelA of 000 stays, although both mean the same as leaving them out.
    const Case cases[] = {
        // No IQ reads as 15 and writes none; releases are three digits.
        {"Member = L; JtA = 4; JtB = 5;", ""},
        {"Member = 12P; IQ = 2; JtA = 10; RelA = 111; JtB = 24; Beta = 45; IT = 5; /brace", ""},
        {"Member = 1; JtA = 1; RelA = 101; JtB = 2;", ""},
        {"Member = 1; JtA = 1; RelA = 000; JtB = 2;", ""},
        {"Member = 1; IQ = 15; JtA = 1; JtB = 2;", ""},
        {"Member = 1; IQ = -12; JtA = 1; JtB = 2;", ""},
        // A code no option offers, and Temp, stay as written.
        {"Member = 7; IQ = 19; JtA = 1; JtB = 2; Temp = 40; /t", "Member = 7; IQ = 19; JtA = 1; JtB = 2; Temp = 40; /t"},
        {"Member = 7; IQ = 99; JtA = 1; JtB = 2;", ""},
        // JtB may stay empty for the options of JtA's copies only.
        {"Member = 3A; IQ = 3; JtA = 1;", ""},
        {"Member = 3A; IQ = 20; JtA = 1;", ""},
    };
    for (const Case& c : cases) {
        CRecordDialogPresenter host(24, true, {c.line}, Lists());
        ASSERT_EQ(host.Ok(), CRecordDialogPresenter::Outcome::Ok) << c.line << ::testing::PrintToString(services.messages.Texts());
        EXPECT_EQ(host.Lines(), StringList{c.written.empty() ? c.line : c.written}) << c.line;
    }
    // The user picks an option: the kept code goes.
    CRecordDialogPresenter host(24, true, {"Member = 7; IQ = 19; JtA = 1; JtB = 2;"}, Lists());
    CRecordForm& form = host.Form();
    // Code gives what the line holds, even where no option of the list matches it and there is no
    // caption to show.
    EXPECT_EQ(form.Code(Field(form, "IQ")), "19");
    // Member sketches also start from code 1, so 19 is the first picture + 18, and 3 below is + 2.
    EXPECT_EQ(form.Picture(), kMemberOptionPicture + 18);
    form.SetText(Field(form, "IQ"), "Pairs: IQ = 3");
    EXPECT_EQ(form.Picture(), kMemberOptionPicture + 2);
    // The releases are one field for each digit. Setting the second of three writes 010, with the
    // untouched ones filled up as 0.
    form.SetText(Field(form, "RelB", 2), "1");
    ASSERT_EQ(host.Ok(), CRecordDialogPresenter::Outcome::Ok);
    EXPECT_EQ(host.Lines(), StringList{"Member = 7; IQ = 3; JtA = 1; JtB = 2; RelB = 010;"});
    // With IQ 2 an empty JtB is refused; Beta 400 too.
    struct Refusal {
        std::string line;
        std::string key;
        std::string message;
    };
    // The first row is the counterpart of the lines above with IQ 3 and 20: the same empty JtB is
    // refused for IQ 2.
    const Refusal refusals[] = {
        {"Member = 1; IQ = 2; JtA = 1;", "JtB", "Please enter a valid joint"},
        {"Member = 1; JtA = 1; JtB = 2; Beta = 400;", "Beta", "Please enter a value less than or equal to 360.000000."},
        {"Member = ABCDEFGHIJKLM; JtA = 1; JtB = 2;", "Member", "Please enter a maximum of 12 characters."},
        {"Member = A/B; JtA = 1; JtB = 2;", "Member", "The slash character is not allowed."},
        {"Member = 1; JtB = 2;", "JtA", "Please enter a valid joint"},
    };
    for (const Refusal& r : refusals) {
        services.messages.shown.clear();
        CRecordDialogPresenter refused(24, true, {r.line}, Lists());
        const FormRefusal refusal = refused.Form().Validate();
        ASSERT_TRUE(refusal) << r.line;
        EXPECT_EQ(refusal.field, refused.Form().FindField(r.key)) << r.line;
        EXPECT_EQ(refusal.message, r.message);
    }
}

// Compares the two lines through the model file's own reader, so the test holds for the member's
// meaning and not just for the text.
TEST(MemberForm, ALineWithAnUnofferedCodeAndTempReadsBackAsTheSameMember)
{
    ScopedFakeServices services;
    const std::string line = "Member = 12P; IQ = 19; JtA = 10; RelA = 101; JtB = 24; RelB = 010; Beta = 45; "
                             "IT = 5; Temp = 40; PS = 2; /brace 1/2";
    CRecordDialogPresenter host(24, true, {line}, Lists());
    ASSERT_EQ(host.Ok(), CRecordDialogPresenter::Outcome::Ok);
    const auto before = ParseMemberLine(line, 1);
    const auto after = ParseMemberLine(host.Lines().front(), 1);
    // Both results are tested before they are read through below; a line that does not parse gives
    // an empty one.
    ASSERT_TRUE(before && after);
    EXPECT_EQ(after->Member, before->Member);
    EXPECT_EQ(after->IQ, before->IQ);
    EXPECT_EQ(after->PS, before->PS);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(after->RelA[k], before->RelA[k]) << k;
        EXPECT_EQ(after->RelB[k], before->RelB[k]) << k;
    }
    EXPECT_EQ(after->Beta, before->Beta);
    EXPECT_EQ(after->Temp, before->Temp);
    EXPECT_EQ(after->IT, before->IT);
    // Only the first slash starts the comment, so the one in 1/2 is part of its text.
    EXPECT_EQ(RecordComment(host.Lines().front()), "brace 1/2");
    EXPECT_EQ(host.Form().Picture(), kMemberOptionPicture + 18);
}

// The two joints form a cycle of their own. A pick made from another field starts it again at JtA,
// even when both are already filled.
TEST(MemberForm, PicksGoIntoJtAThenJtBAndInsertClearsBoth)
{
    ScopedFakeServices services;
    RecordingInsertTarget target;
    CRecordDialogPresenter host(24, false, {"Member = 5; IQ = 2; JtA = 1; JtB = 2; Beta = 10;"}, Lists(), &target);
    CRecordForm& form = host.Form();
    const int jtA = form.FindField("JtA"), jtB = form.FindField("JtB");
    EXPECT_EQ(host.Pick(11, jtA), jtB);
    EXPECT_EQ(host.Pick(12, jtB), jtA);
    // The focus is on Beta, so joint 13 replaces the 11 from the first pick, while JtB keeps its
    // 12.
    EXPECT_EQ(host.Pick(13, form.FindField("Beta")), jtB);
    EXPECT_EQ(form.Text(Field(form, "JtA")), "13");
    EXPECT_EQ(form.Text(Field(form, "JtB")), "12");
    ASSERT_FALSE(host.Insert());
    EXPECT_EQ(target.inserted.at(0).second, StringList{"Member = 5; IQ = 2; JtA = 13; JtB = 12; Beta = 10;"});
    EXPECT_EQ(host.InsertFocus(), jtA);
    // Joined and compared with an empty string, so one check covers both fields.
    EXPECT_EQ(form.Text(Field(form, "JtA")) + form.Text(Field(form, "JtB")), "");
    // The member's label stays after Insert, unlike the joint's, so the user has to change it for
    // the next member.
    EXPECT_EQ(form.Text(Field(form, "Member")), "5");
    // Every option has its sketch.
    for (const auto& [family, codes] : MemberOptionFamilies())
        for (int code : codes) {
            ProgramPicture picture;
            EXPECT_TRUE(GetProgramPicture(MemberOptionPicture(code), picture)) << family << " " << code;
        }
    // Checks the whole range by number as well, which also covers sketches that no offered option
    // leads to.
    for (int id = 374; id <= 398; ++id) {
        ProgramPicture picture;
        EXPECT_TRUE(GetProgramPicture(id, picture)) << id;
    }
}

// Opening a form does not generate the model's bodies: the member labels and
// wire attachments that need a generated body are made when a form asks.
TEST(RecordDialogHost, ModelListsGenerateNoBodyUntilAFormAsks)
{
    ScopedFakeServices services;
    LoadReferenceData();
    CModelData model;
    CModelFile file(&model);
    ASSERT_TRUE(file.LoadFile(std::string(QUARB_EXAMPLES_DIR) + "/suspension-tower.quarb"));
    ASSERT_GE(model.BodyCount(), 1);
    // Without this the later checks would prove nothing: loading the file must not have generated
    // the body already.
    ASSERT_EQ(model.Bodies.Get(1)->Generated, 0);

    CRecordDialogPresenter joint(22, true, {"Joint = 1; X = 1; Y = 1; Z = 0;"}, ModelListsOf(model, -1), nullptr);
    // A joint form has no use for member labels, so even a complete opening leaves the body as it
    // was.
    EXPECT_EQ(model.Bodies.Get(1)->Generated, 0);

    CRecordDialogPresenter member(24, true, {"Member = X1; JtA = 1; JtB = 2;"}, ModelListsOf(model, -1), nullptr);
    // Asking for the choices is what makes the labels. The lists reach into the model at that
    // moment, so the model has to outlive the form.
    const StringList labels = member.Form().Choices(ChoiceSource::MemberLabels);
    EXPECT_EQ(model.Bodies.Get(1)->Generated, 1);
    ASSERT_FALSE(labels.empty());
    // The order is that of CompareLabels, not plain string order, which would for example put "10"
    // before "9".
    EXPECT_TRUE(std::is_sorted(labels.begin(), labels.end(),
                               [](const std::string& a, const std::string& b) { return CompareLabels(a, b) < 0; }));
    // Looks at neighbours only, which is enough because equal labels stand together in the sorted
    // list.
    EXPECT_EQ(std::adjacent_find(labels.begin(), labels.end()), labels.end());
    // Asked again, the same list.
    EXPECT_EQ(member.Form().Choices(ChoiceSource::MemberLabels), labels);
}
