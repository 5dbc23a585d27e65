// The record form over every field table: each table's example lines go through
// the form and come back byte for byte, each field's rule gives its message, a
// refusal names the first failing field, a line keeps the items no field reads
// and its comment, and the one edit puts the line in its row. Also the one helper
// that sets an element of a record item and the one number check.
#include "records/RecordForm.h"
#include "records/RecordTables.h"
#include "model/NumberCheck.h"
#include "modelfile/RecordFieldEditors.h"

#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// Example lines of each record kind, as the record's dialog writes them.
const std::map<std::string, std::vector<std::string>>& Examples()
{
    static const std::map<std::string, std::vector<std::string>> examples = {
        {"Joint",
         {"Joint = 12; ICD = 4; X = 10.5; Y = 10.5; Z = 60; /leg joint", "Joint = 7; X = -2; Y = 0; Z = 12.25;",
          "Joint = 30; R = 0.5; SJ = 10,20;", "Joint = 31; D = 4.5; SJ = 10,20; /on the leg"}},
        {"Plate", {"Plate = 1,2,3,4;", "Plate = 1,2,3,,5; /gusset", "Plate = 11,12,13,14,15,16,17,18;"}},
        {"Support",
         {"Support = 7; Type = Pin;", "Support = 5; Type = Spring; Tx = 100; Rz = 2.5; /soft soil",
          "Support = 9; Type = Fixed;"}},
        // The record dialogs of the simple records.
        {"WireAttachment",
         {"Wire Attachment = C1; Type = SV; Jnt1 = 101; Jnt2 = 102; Angle = 45; H = 6;",
          "Wire Attachment = P1; Type = S1; Jnt1 = 5; /phase A",
          "Wire Attachment = D; Type = D4; Jnt1 = 1; Jnt2 = 2; Jnt3 = 3; Jnt4 = 4;"}},
        {"LoadCase",
         {"Load Case = W90; Angle = 90; Vel = 100; Type = QVR;",
          "Load Case = Ice; Angle = -360; Vel = 0; Type = NESC 250B; Profile = P1; DLF = 1.1; DLFZ = 1.5; /heavy ice"}},
        {"JointLoad",
         {"Joint Load = W90; Joint = 12; FX = 1.5; Inc = 1;",
          "Joint Load = W90; Joint = 3; FY = -2; FZ = 4; Inc = 1,0,1; MX = 10; /hook",
          "Joint Load = W0; Joint = 4; FZ = 1; Inc = 0,1;"}},
        {"VStringLoad",
         {"VString Load = W90; Jnt1 = 1; Jnt2 = 2; Angle = 45; H = 6; Px = 1; Py = 2; Pz = -3; Inc = 0,0,1;",
          "VString Load = W0; Jnt1 = 7; Jnt2 = 8; Angle = 1; H = 0.5; /v"}},
        {"WireLoad", {"Wire Load = W90; Attach = C1; FX = 1; FY = 2; FZ = 3;", "Wire Load = W90; Attach = C2; /none"}},
        {"Configuration",
         {"COMPONENT CONFIGURATION = C1; BODY = B1; LEG1 = L1,101,102,103,104; LEG2 = L1; LEG3 = L1; LEG4 = L1; /example",
          "COMPONENT CONFIGURATION = C2; BODY = B1; LEG1 = L1,,102; LEG2 = ,101;"}},
        {"Body", {"Body = B2; Recover Body = B1;", "Body = B3; Recover Joint = ,12;", "Body = B4; Recover Joint = 12; /old"}},
        {"WindPanel",
         {"Wind Panel = 10,11,21,20; LdJnt = 10,11; Inc = 2; WAF = 1.2; Dir = L;", "Wind Panel = 1,2,3; Dir = T;",
          "Wind Panel = 1,2,3,4; LdJnt = 10,,12; WAF = ,2.5,1.1; /side", "Wind Panel = 5,6,7,8; Inc = 5;"}},
        {"Member",
         {"Member = 12P; IQ = 2; JtA = 10; RelA = 111; JtB = 24; Beta = 45; IT = 5; /brace",
          "Member = L; JtA = 4; JtB = 5;", "Member = 3A; IQ = 3; JtA = 1; RelB = 001;"}},
        // Member group pages and sections: a page writes the other pages' groups upper-cased.
        {"MemberGroup",
         {"Member Group = 1A; MType = 2; Cont = 1B;", "Member Group = R; MType = 10; Redundant = A; /r",
          "Member Group = 2B; Section = S1;"}},
        {"MemberGroupCompression",
         {"MEMBER GROUP = 1P; Eq = BN; Jtx = 10,12; Lz = 6.5; 2LX = T;",
          "MEMBER GROUP = 2; Eq = Auto; NI = T; Kx = 0.5; PT = T;", "MEMBER GROUP = 3; Eqx = 7; Eqz = 9; /d"}},
        {"MemberGroupTension", {"MEMBER GROUP = 1A; PT = T; OLeg = 1; Holes = 2;", "MEMBER GROUP = 1A; TO = T; /t"}},
        {"MemberGroupConnections", {"MEMBER GROUP = 1A; Bolt = ,4,1,2; Rupture = 2,,1.5;", "MEMBER GROUP = 1A;"}},
        {"MemberGroupLimit", {"MEMBER GROUP = 1A; Limit = 3,,150;", "MEMBER GROUP = 1A; Limit = ,,,,,7; DEF = 1;"}},
        {"MemberGroupOther", {"MEMBER GROUP = 1A; WindWidth = -1; NoSum = T; Design = P1;"}},
        {"Section",
         {"Section = 20001; Description = Dummy; Code = EDM; Area = 1; Ix = 2; Iy = 3; J = 0;",
          "Section = 20002; Description = 3/8 EHS; Code = EGY; Area = 0.08; WW = 0.375; Th = 0.375; RBS = 15.4; /guy"}},
        // Ladders and platforms: joints, then their values; a platform's railing is Y or N.
        {"Ladder", {"Ladder = 101,102,30,45;", "Ladder = 5,6; /rungs"}},
        {"Platform", {"Platform = 5,6,,Y;", "Platform = 5,6,12.5,N; /walkway"}},
        {"Material",
         {"Mat = 200; Description = 36 ksi steel; Code = EMS; E = 29000; G = 11200; Density = 490; Fy = 36; Fu = 58;",
          "Mat = 300; Description = Alu; Code = EMA; E = 10000; G = 3800; Density = 170; Fy = 35; Fu = 38; /6061"}},
    };
    return examples;
}

class RecordFormTables : public ::testing::TestWithParam<RecordTable> {};

TEST_P(RecordFormTables, ExampleLinesComeBackByteForByteAndPass)
{
    ScopedFakeServices services;
    const RecordTable& table = GetParam();
    const auto examples = Examples().find(table.name);
    ASSERT_NE(examples, Examples().end()) << "every table brings example lines: " << table.name;
    for (const std::string& line : examples->second) {
        CRecordForm form(table.fieldSpec());
        form.Read(line);
        EXPECT_FALSE(form.Validate()) << line;
        EXPECT_EQ(form.BuildLine(), line);
    }
    EXPECT_TRUE(services.messages.shown.empty());
}

// Texts each rule refuses, with the message the rule gives, derived from the
// field's fieldSpec so that every field of every table is covered.
std::vector<std::pair<std::string, std::string>> RefusedTexts(const FieldSpec& field)
{
    std::vector<std::pair<std::string, std::string>> cases;
    const FieldRule& rule = field.rule;
    switch (field.kind) {
    case FieldKind::Number:
        if (!rule.allowEmpty) cases.push_back({"", "Please enter a value"});
        cases.push_back({"12a", "Please enter a valid number."});
        cases.push_back({"1234567890123456", "Please enter a maximum of 15 characters."});
        if (!rule.allowNegative) cases.push_back({"-1", "Please enter a non-negative number."});
        if (!rule.allowZero) cases.push_back({"0", "Please enter a non-zero number."});
        break;
    case FieldKind::Joint:
        if (!rule.allowEmpty) cases.push_back({"", "Please enter a valid joint"});
        cases.push_back({"65001", "Please enter an integer between 1 and 65000"});
        cases.push_back({"x", "Please enter an integer between 1 and 65000"});
        break;
    case FieldKind::Comment:
        if (rule.maxChars > 0)
            cases.push_back({std::string(static_cast<std::size_t>(rule.maxChars) + 1, 'c'),
                             "Please enter a maximum of " + std::to_string(rule.maxChars) + " characters."});
        break;
    case FieldKind::Label:
        if (!rule.allowEmpty) cases.push_back({"", "Please enter a valid label"});
        break;
    default:
        break;
    }
    return cases;
}

TEST_P(RecordFormTables, EveryRuleGivesItsMessageOnItsField)
{
    const RecordTable& table = GetParam();
    const RecordFormSpec fieldSpec = table.fieldSpec();
    const std::string valid = Examples().at(table.name).front();
    for (std::size_t i = 0; i < fieldSpec.fields.size(); ++i) {
        // A field whose rule holds only on a condition (a wire attachment's Jnt3)
        // refuses, without it, what an optional entry of its kind refuses.
        FieldSpec relaxed = fieldSpec.fields[i];
        relaxed.rule = FieldRule{true, true, true};
        const bool conditional = std::any_of(fieldSpec.conditions.begin(), fieldSpec.conditions.end(),
                                             [i](const auto& c) { return c.first == static_cast<int>(i) && c.second.when; });
        for (const auto& [text, message] : RefusedTexts(fieldSpec.fields[i])) {
            if (conditional && FieldRefusal(relaxed, text).empty()) continue;
            EXPECT_EQ(FieldRefusal(fieldSpec.fields[i], text), message) << table.name << " field " << i << " '" << text << "'";
            // Through the form: the refusal names this field, shows its message once and focuses it.
            ScopedFakeServices services;
            CRecordForm form(fieldSpec);
            form.Read(valid);
            int focused = -1;
            form.Binding(i).OnRefused = [&focused, i](const std::string&) { focused = static_cast<int>(i); };
            form.SetText(i, text);
            // Every refusal at once: this field's alone, nothing shown, the text as typed.
            const std::vector<FormRefusal> all = form.Refusals();
            ASSERT_EQ(all.size(), 1u) << table.name << " field " << i << " '" << text << "'";
            EXPECT_EQ(all[0].field, static_cast<int>(i));
            EXPECT_EQ(all[0].message, message);
            EXPECT_EQ(focused, -1);
            EXPECT_TRUE(services.messages.Texts().empty());
            EXPECT_EQ(form.Text(i), text);
            const FormRefusal refusal = form.Validate();
            EXPECT_EQ(refusal.field, static_cast<int>(i)) << table.name << " '" << text << "'";
            EXPECT_EQ(refusal.message, message);
            EXPECT_EQ(focused, static_cast<int>(i));
            EXPECT_EQ(services.messages.Texts(), std::vector<std::string>{message});
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllTables, RecordFormTables, ::testing::ValuesIn(RecordTables()),
                         [](const ::testing::TestParamInfo<RecordTable>& info) { return info.param.name; });

TEST(RecordForm, RecordRulesAndConversionsOfTheJointAndSupportTables)
{
    ScopedFakeServices services;
    struct Case {
        RecordFormSpec (*fieldSpec)();
        std::string line;
        std::string field;  // refused field's key ("" when accepted)
        std::string message;
        std::string written; // the line written when accepted
    };
    const std::string position =
        "Please enter values for X, Y, and Z, or specify Jnt 1 and Jnt 2 along with one of X, Y, Z, K, or D.";
    const Case cases[] = {
        {&JointFormSpec, "Joint = 1; X = 1; Y = 2;", "X", position, ""},
        {&JointFormSpec, "Joint = 1; SJ = 4,5; D = 2;", "", "", "Joint = 1; SJ = 4,5; D = 2;"},
        {&JointFormSpec, "Joint = 1; SJ = 4; Z = 3;", "X", position, ""},
        // Feet and inches become feet on X; the ratio takes no feet and inches.
        {&JointFormSpec, "Joint = 2; X = 10:6; Y = 0; Z = 1;", "", "", "Joint = 2; X = 10.5; Y = 0; Z = 1;"},
        {&JointFormSpec, "Joint = 2; X = 1; Y = 0; Z = 1; R = 10:6;", "R", "Please enter a valid number.", ""},
        // ICD outside 1 to 7 reads as the nearest tab and, left alone, stays as written.
        {&JointFormSpec, "Joint = 3; ICD = 9; X = 1; Y = 1; Z = 1;", "", "", "Joint = 3; ICD = 9; X = 1; Y = 1; Z = 1;"},
        {&JointFormSpec, "Joint = 3; ICD = 0; X = 1; Y = 1; Z = 1;", "", "", "Joint = 3; ICD = 0; X = 1; Y = 1; Z = 1;"},
        {&SupportFormSpec, "Support = 4; Type = Spring;", "Tx", "Please enter at least one value for Tx, Ty, Tz, Rx, Ry, or Rz.", ""},
        {&SupportFormSpec, "Support = 7;", "", "", "Support = 7;"},
        {&SupportFormSpec, "Support = 7; Type = fixed;", "", "", "Support = 7; Type = fixed;"},
        {&PlateFormSpec, "Plate = 1,2;", "Plate", "Please enter a valid joint", ""},
    };
    for (const Case& c : cases) {
        services.messages.shown.clear();
        CRecordForm form(c.fieldSpec());
        form.Read(c.line);
        const FormRefusal refusal = form.Validate();
        if (c.field.empty()) {
            EXPECT_FALSE(refusal) << c.line << ": " << refusal.message;
            EXPECT_EQ(form.BuildLine(), c.written);
        } else {
            ASSERT_TRUE(refusal) << c.line;
            EXPECT_EQ(form.Spec().fields[static_cast<std::size_t>(refusal.field)].key, c.field) << c.line;
            EXPECT_EQ(refusal.message, c.message);
            EXPECT_EQ(services.messages.Texts(), std::vector<std::string>{c.message});
        }
    }
}

TEST(RecordForm, UnreadItemsAndTheCommentAreKeptAndTheEditPutsTheLineInItsRow)
{
    ScopedFakeServices services;
    CRecordForm form(SupportFormSpec());
    // An edit sets its item in its place; a key no field reads stays, as it
    // stood, and so does the comment.
    form.Read("Support = 5; Type = Pin; Future = a,b; Tx = 1; /keep me");
    form.SetText(static_cast<std::size_t>(form.FindField("Tx")), "2");
    EXPECT_EQ(form.BuildLine(), "Support = 5; Type = Pin; Future = a,b; Tx = 2; /keep me");

    RecordPlace place;
    place.lines = {"Support = 1; Type = Pin;", "Support = 5; Type = Pin; Future = a,b; Tx = 1; /keep me",
                   "Support = 9; Type = Fixed;"};
    place.row = 1;
    place.body = 2;
    EditFileStruct edit = form.MakeEdit(place);
    EXPECT_EQ(edit.LineType, EditOperation::Supports);
    EXPECT_EQ(edit.Body, 2);
    EXPECT_EQ(edit.Lines, (StringList{"Support = 1; Type = Pin;", "Support = 5; Type = Pin; Future = a,b; Tx = 2; /keep me",
                                      "Support = 9; Type = Fixed;"}));
    EXPECT_EQ(edit.SelectedRows, std::vector<int>{1});

    // A new record goes before its row, written whole (the fields' items, the
    // kept ones, the comment); into an empty part it is the only line.
    place.insert = true;
    place.row = 3;
    edit = form.MakeEdit(place);
    ASSERT_EQ(edit.Lines.size(), 4u);
    EXPECT_EQ(edit.Lines[3], "Support = 5; Type = Pin; Tx = 2; Future = a,b; /keep me");
    place.lines.clear();
    place.row = 0;
    EXPECT_EQ(form.MakeEdit(place).Lines, StringList{"Support = 5; Type = Pin; Tx = 2; Future = a,b; /keep me"});
}

// A wind panel written anew names its direction, transverse too ("Dir = T;"),
// while an edit of an older line without the item keeps that line as it stood.
TEST(RecordForm, ANewWindPanelAlwaysNamesItsDirection)
{
    ScopedFakeServices services;
    CRecordForm added(WindPanelFormSpec());
    const auto joint1 = static_cast<std::size_t>(added.FindField("Wind Panel", 1));
    added.ReadLines({}, false);
    added.SetText(joint1, "1");
    added.SetText(joint1 + 1, "2");
    added.SetText(joint1 + 2, "3");
    ASSERT_FALSE(added.Validate());
    EXPECT_EQ(added.BuildLine(), "Wind Panel = 1,2,3; Dir = T;");

    // Added from a selected older line: a new line, written whole (its joints typed anew).
    CRecordForm copied(WindPanelFormSpec());
    copied.ReadLines({"Wind Panel = 4,5,6; Inc = 2;"}, false);
    for (int n = 1; n <= 3; ++n)
        copied.SetText(static_cast<std::size_t>(copied.FindField("Wind Panel", n)), std::to_string(n + 6));
    EXPECT_EQ(copied.BuildLine(), "Wind Panel = 7,8,9; Inc = 2; Dir = T;");

    // An edit of the older line sets only what it changes.
    CRecordForm edited(WindPanelFormSpec());
    edited.ReadLines({"Wind Panel = 4,5,6; Inc = 2;"}, true);
    EXPECT_EQ(edited.BuildLine(), "Wind Panel = 4,5,6; Inc = 2;");
    edited.SetText(static_cast<std::size_t>(edited.FindField("Dir")), "Longitudinal");
    EXPECT_EQ(edited.BuildLine(), "Wind Panel = 4,5,6; Inc = 2; Dir = L;");
}

// A fixed choice that takes typing: its items sorted, an entry the list lacks
// kept as typed, an item typed selected, the text's rule checked; without the
// flag the list is only picked from.
TEST(RecordForm, AChoiceThatTakesTypingKeepsATypedEntry)
{
    FieldSpec field;
    field.key = "klr";
    field.label = "kl/r";
    field.kind = FieldKind::Choice;
    field.flags = kFieldTyped;
    field.items = {"250", " ", "120"};
    field.rule.allowEmpty = true;
    RecordFormSpec table;
    table.title = "Typed";
    table.fields = {field};
    CRecordForm form(table);
    const auto& list = std::get<CComboFieldModel>(form.Field(0));
    EXPECT_EQ(list.Items, (StringList{" ", "120", "250"}));
    form.SetText(0, "175");
    EXPECT_EQ(form.Text(0), "175");
    EXPECT_EQ(list.Selection, -1);
    form.SetText(0, "250");
    EXPECT_EQ(list.Selection, 2);
    EXPECT_EQ(form.Text(0), "250");
    EXPECT_FALSE(PicksFromListOnly(field));
    EXPECT_TRUE(FieldRefusal(field, "175").empty());
    EXPECT_FALSE(FieldRefusal(field, "1;").empty());
    field.flags = 0;
    EXPECT_TRUE(PicksFromListOnly(field));
    EXPECT_TRUE(FieldRefusal(field, "1;").empty());
}

// A field with its own check (a tool's rule with its own messages) refuses by
// it alone: every message in the list of every refusal, the first through
// Validate, shown once, on the field.
TEST(RecordForm, AFieldsOwnCheckGivesItsOwnMessages)
{
    FieldSpec cone;
    cone.key = "Cone";
    cone.label = "Soil cone";
    cone.kind = FieldKind::Number;
    cone.ownCheck = [](const std::string& text, StringList& messages) {
        const double value = std::atof(text.c_str());
        if (text.empty() || value < 0) messages.push_back("Invalid value found in Soil Cone field");
        if (value < 0 || value > 45) messages.push_back("Invalid value found in Soil Cone field (valid range = 0 - 45)");
    };
    FieldSpec depth;
    depth.key = "Depth";
    depth.label = "Depth";
    RecordFormSpec table;
    table.title = "Own";
    table.fields = {depth, cone};
    // Lines of its own: no record line for the input check.
    table.buildLines = [](CRecordForm&) { return StringList{}; };
    const std::string field = "Invalid value found in Soil Cone field";
    const std::string range = "Invalid value found in Soil Cone field (valid range = 0 - 45)";
    struct Case {
        const char* text;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"30", {}},
        {"0", {}},  // the kind's rule (no zero) is not asked
        {"50", {range}},
        {"-5", {field, range}},
        {"", {field}},
    };
    for (const Case& k : cases) {
        ScopedFakeServices services;
        CRecordForm form(table);
        form.SetText(0, "12");
        int focused = -1;
        form.Binding(1).OnRefused = [&focused](const std::string&) { focused = 1; };
        form.SetText(1, k.text);
        std::vector<std::string> listed;
        for (const FormRefusal& refusal : form.Refusals()) {
            EXPECT_EQ(refusal.field, 1) << k.text;
            listed.push_back(refusal.message);
        }
        EXPECT_EQ(listed, k.messages) << k.text;
        EXPECT_TRUE(services.messages.Texts().empty());
        const std::string first = k.messages.empty() ? std::string() : k.messages.front();
        EXPECT_EQ(FieldRefusal(cone, k.text), first) << k.text;
        const FormRefusal refusal = form.Validate();
        EXPECT_EQ(refusal.message, first) << k.text;
        EXPECT_EQ(refusal.field, k.messages.empty() ? -1 : 1) << k.text;
        EXPECT_EQ(focused, k.messages.empty() ? -1 : 1) << k.text;
        EXPECT_EQ(services.messages.Texts(), k.messages.empty() ? std::vector<std::string>{} : std::vector<std::string>{first});
    }
}

TEST(RecordItemElement, OneHelperSetsAnElementAndKeepsTheComment)
{
    struct Case {
        std::string line;
        std::string key;
        int n;
        ItemKeySpelling spelling;
        bool found;
        std::string expected;
    };
    const Case cases[] = {
        {"SJ = 1,2; /note", "SJ", 2, ItemKeySpelling::Caller, true, "SJ = 1,5; /note"},
        {"Joint = 1;  sj = 1", "SJ", 4, ItemKeySpelling::Caller, true, "Joint = 1; SJ = 1,,,5;"},
        {"Joint = 1;  sj = 1", "SJ", 3, ItemKeySpelling::Line, true, "Joint = 1; sj = 1,,5;"},
        {"Limit = 4", "LIMIT", 0, ItemKeySpelling::Line, true, "Limit = 4,5;"},
        {"Joint = 1; /c", "SJ", 1, ItemKeySpelling::Caller, false, "Joint = 1; /c"},
    };
    for (const Case& c : cases) {
        std::string line = c.line;
        EXPECT_EQ(SetRecordItemElement(line, c.key, c.n, "5", c.spelling), c.found) << c.line;
        EXPECT_EQ(line, c.expected) << c.line;
    }
    // The comment: the trailing one, else the item that reads as "/".
    EXPECT_EQ(RecordComment("A = 1; /tail"), "tail");
    EXPECT_EQ(RecordComment("A = 1;/note; B = 2;"), "note");
    EXPECT_EQ(RecordComment("A = 1;"), "");
}

TEST(NumberCheck, OneCheckForEveryNumberField)
{
    struct Case {
        const char* text;
        NumberRule rule;
        NumberProblem problem;
    };
    const Case cases[] = {
        {"", {}, NumberProblem::Empty},
        {"  ", {true}, NumberProblem::None},
        {"1234567890123456", {}, NumberProblem::TooLong},
        {"123456789012345", {}, NumberProblem::None},
        {"1e", {}, NumberProblem::NotNumber},
        {"-2", {}, NumberProblem::Negative},
        {"-2", {false, true}, NumberProblem::None},
        {"0", {false, true}, NumberProblem::Zero},
        {" 0 ", {false, false, true}, NumberProblem::None},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckNumberText(c.text, c.rule), c.problem) << "'" << c.text << "'";
    EXPECT_STREQ(NumberProblemMessage(NumberProblem::Zero), "Please enter a non-zero number.");
}

} // namespace
