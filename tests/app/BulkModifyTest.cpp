// Bulk modify without its window: the rows per record kind, the values the
// selected records share, the cell parsers with their refusals, the rewriting
// of each kind (all or nothing, unchanged lines byte for byte), the legs'
// property lines and checks, the Modify command as one undoable edit, and the
// cross-check of written lines with the model's reader and input checker.
#include "edit/BulkModify.h"

#include "app/Application.h"
#include "app/ModelDocument.h"
#include "edit/EditPanePresenter.h"
#include "model/Body.h"
#include "model/Joint.h"
#include "model/Leg.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/Platform.h"
#include "model/RecordTokenizer.h"
#include "model/Support.h"
#include "modelfile/FileCheck.h"
#include "modelfile/JointRecords.h"
#include "modelfile/LadderPlatformRecords.h"
#include "modelfile/LineKinds.h"
#include "modelfile/MemberGroupRecord.h"
#include "modelfile/ModelFile.h"
#include "modelfile/SupportRecord.h"
#include "support/FakeServices.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// The bulk fixture writes these lines ahead of its own text, so a test passes only what follows
// them. The CRLF ends are part of the text. The one bolt, B58, matters to the option list test,
// which expects it after "Default", and LC1 is the only load case.
const char* const kHeader = "QUARB Input File - Version 9\r\n"
                            "General Info = Bulk; SType = Standard; Stress = ASCE10; Restraints = Auto;\r\n"
                            "Analysis = Frame;\r\n"
                            "Bolt = B58; Diameter = 0.625; Fu = 120;\r\n"
                            "Load Case = LC1; Angle = 0; Vel = 90;\r\n";

// An application with a model opened from text, and the edit pane over it.
struct BulkFixture {
    // Writes the header and the given lines to a temporary file, opens it in the application and
    // deletes it again, since from then on the tests work on the opened document. The open is
    // checked with EXPECT because a constructor cannot use the ASSERT macros, which return from
    // the function.
    explicit BulkFixture(const std::string& lines)
    {
        const std::filesystem::path path = TempPath("bulk.quarb");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Open reads it. Binary mode keeps the "\r\n" of the literals as written.
        std::ofstream(path, std::ios::binary) << kHeader << lines;
        // Passes the pane's events on to the application's update manager, as an edit made through
        // the pane has to reach the model. The lambda holds `this`, so a fixture must stay where
        // it was built: a copy's pane would still call into the first one.
        pane.RaiseEvent = [this](UpdateEvent event, std::intptr_t param) { app.Updates().ProcessEvent(event, param); };
        ModelFileCheckResult check;
        EXPECT_TRUE(app.Open(path.string(), check));
        std::filesystem::remove(path);
    }
    // Selects the list `text` of body 1 and its rows.
    void Select(const std::string& text, std::vector<int> rows)
    {
        // Looks for the list under body 1 first, so that a list of the same name elsewhere in the
        // tree is not taken, and only then in the whole tree. FindNode gives 0 for no match. The
        // tree node is selected before the rows because the row numbers, counted from 0, refer to
        // the list just chosen.
        const int body = pane.FindNode(Format("Body 1 - %s", app.Document().Model().GetBodyName(1).c_str()));
        int node = pane.FindNode(text, body);
        if (node == 0) node = pane.FindNode(text);
        EXPECT_NE(node, 0) << text;
        pane.TreeSelected(node);
        pane.GridSelected(std::move(rows));
    }
    StringList Lines(int section)
    {
        // Reads the section's lines of body 1 from the document afresh on each call, so a test can
        // take them before and after an edit and compare the two.
        StringList lines;
        app.Document().GetFileStrings(1, section, lines);
        return lines;
    }
    BulkModifyModel Model() { return BulkModifyModelOf(app.Document()); }

    // The order of these three members matters. They are built from top to bottom and destroyed in
    // reverse, so the fakes are in place before the application starts and outlast it, and the
    // pane, which is built on the application, goes first.
    ScopedFakeServices services;
    CApplication app;
    CEditPanePresenter pane{app};
};

// The values are picked for what they share and where they differ. The three X values are equal as
// numbers, but "10.0" differs as text, so the X row shows "varies". M1 and M2 share section and
// material while M3 differs in both, and joint 1 has a comment with a "/" inside it.
const char* const kJoints = "Body = Top;\r\n"
                            "Joint = 1; X = 10; Y = 2; Z = 20; / top a/b\r\n"
                            "Joint = 2; X = 10.0; Y = 2; Z = 10;\r\n"
                            "Joint = 3; X = 10; Y = 2; Z = 0;\r\n"
                            "Member = M1; JtA = 1; JtB = 2;\r\n"
                            "Member Group = M1; Section = L3x3x1/4; Mat = 1;\r\n"
                            "Member Group = M2; Section = L3x3x1/4; Mat = 1;\r\n"
                            "Member Group = M3; Section = L4x4x1/4; Mat = 2;\r\n"
                            "Support = 3; Type = Pin;\r\n";

// The presenter's row of that name, changed to the text.
CBulkModifyPresenter& Set(CBulkModifyPresenter& p, const std::string& label, const std::string& text)
{
    // A label that is not in the catalogue gives a negative row. That is recorded as a failure and
    // the text is not set, so the test goes on without a bad index. Returning the presenter lets
    // calls be nested, as in Set(Set(p, ...), ...).
    const int row = p.FindRow(label);
    EXPECT_GE(row, 0) << label;
    if (row >= 0) p.SetText(row, text);
    return p;
}

std::vector<ModifyInfoStruct> Change(int section, const std::string& key, int index, const std::string& value)
{
    // One change as the presenter would hand it on, with the key standing in for the row's label
    // too. Index 0 means the key's whole value and n its nth comma item, counted from 1:
    // Change(14, "Plate", 3, "9") turns 1,2,3,4 into 1,2,9,4.
    return {ModifyInfoStruct{section, key, index, value, key}};
}

// Runs a parser and gives the message of its refusal, or an empty string when the cell was
// accepted. Only CBulkModifyRefusal is caught; another exception passes through and fails the
// test.
std::string Refusal(const std::function<void()>& f)
{
    try {
        f();
    } catch (const CBulkModifyRefusal& r) {
        return r.message;
    }
    return std::string();
}

} // namespace

// ---------------------------------------------------------------- catalogue

TEST(BulkModifyCatalogue, RowsPerSectionAndSharedKeys)
{
    // The number of rows by section number. A section that is not listed must have no rows and
    // report no catalogue, and 16 to 20 are looked up as 15. So section 17 has to give 40 rows and
    // section 10 none.
    const std::map<int, std::size_t> rows = {{3, 10},  {11, 10}, {12, 9},  {13, 9},  {14, 9},  {15, 40}, {22, 18},
                                             {23, 4},  {24, 4},  {25, 9},  {26, 12}, {27, 12}, {28, 6},  {29, 26}};
    for (int section = 0; section <= 35; ++section) {
        const auto found = rows.find(section >= 16 && section <= 20 ? 15 : section);
        const std::size_t expected = found == rows.end() ? 0 : found->second;
        EXPECT_EQ(BuildFieldCatalogue(section, nullptr, {}).size(), expected) << section;
        EXPECT_EQ(HasBulkModifyCatalogue(section), expected > 0) << section;
    }
    // The five member-group views share the member groups' rows.
    const auto groups = BuildFieldCatalogue(15, nullptr, {});
    for (int section = 16; section <= 20; ++section) {
        const auto view = BuildFieldCatalogue(section, nullptr, {});
        for (std::size_t i = 0; i < groups.size(); ++i) EXPECT_EQ(view[i].Label, groups[i].Label);
    }
    // Several rows can write into one key, each into its own comma item. The row's KeyIndex says
    // which item, so the order of the labels here is the order of the values on the line.
    struct Shared {
        int section;
        std::string key;
        std::vector<std::string> labels; // index 1, 2, ...
    };
    // With "Bolt" the second label is "Bolts - Number", so its value becomes item 2 of the Bolt
    // list. Moving a label without its index would send the user's value to a neighbouring item.
    const std::vector<Shared> shared = {
        {11, "SJ", {"Slope joint 1", "Slope joint 2"}},
        {14, "Plate", {"Plate Joint 1", "Plate Joint 2", "Plate Joint 3", "Plate Joint 4", "Plate Joint 5", "Plate Joint 6", "Plate Joint 7", "Plate Joint 8"}},
        {15, "Bolt", {"Bolt Type", "Bolts - Number", "Bolts - Shear Planes", "Bolts - Bearing Surfaces"}},
        {15, "Rupture", {"Rupture - shear holes", "Rupture - tension holes", "Rupture - end distance", "Rupture - edge distance", "Rupture - spacing"}},
        {15, "Limit", {"Limit curve", "CVA compression curve", "Limit Compression Capacity", "Limit Tension Capacity", "CVA Tension curve", "CVA Fy curve"}},
    };
    for (const Shared& s : shared) {
        std::vector<std::string> labels;
        for (const FieldInfoStruct& f : BuildFieldCatalogue(s.section, nullptr, {})) {
            if (f.Key != s.key) continue;
            // The label is added after this check, so the size plus one is the index due next: the
            // first row of a key must have 1, the second 2, with no gap or repeat.
            EXPECT_EQ(f.KeyIndex, static_cast<int>(labels.size()) + 1) << f.Label;
            labels.push_back(f.Label);
        }
        EXPECT_EQ(labels, s.labels) << s.key;
    }
    // The groups of the members, in the order of their first row.
    std::vector<std::string> names;
    // No lines and an empty model are enough here, because the groups come from the catalogue and
    // not from the selection.
    CBulkModifyPresenter members(13, {}, {});
    for (const auto& run : members.Groups()) names.push_back(run.name);
    EXPECT_EQ(names, (std::vector<std::string>{"General", "Orientation", "Rarely used", "Misc"}));
}

TEST(BulkModifyCatalogue, OptionListsAndModelLists)
{
    // A leading bar stands for an empty first option, while a trailing bar adds nothing, and a
    // repeated option is kept once. A text of one bar is therefore a list with one empty option,
    // which differs from a list without options.
    EXPECT_EQ(SplitChoices("|a|b"), (StringList{"", "a", "b"}));
    EXPECT_EQ(SplitChoices("|"), (StringList{""}));
    EXPECT_EQ(SplitChoices("a|b|"), (StringList{"a", "b"}));
    EXPECT_EQ(SplitChoices("|a|a"), (StringList{"", "a"}));
    EXPECT_TRUE(SplitChoices("").empty());

    const auto legs = BuildFieldCatalogue(29, nullptr, {"1 - 36 ksi Steel", "9 - Own"});
    // A label that is not found gives a list holding "missing", so the comparison fails with a
    // readable text and cannot pass by matching an empty list.
    const auto find = [&legs](const std::string& label) {
        for (const FieldInfoStruct& f : legs)
            if (f.Label == label) return SplitChoices(f.Choices);
        return StringList{"missing"};
    };
    // Without bolts only the empty option and "Default"; materials after the empty option.
    EXPECT_EQ(find("Leg Bolt Type"), (StringList{"", "Default"}));
    EXPECT_EQ(find("Diagonal Material"), (StringList{"", "1 - 36 ksi Steel", "9 - Own"}));

    BulkFixture f("Body = Top;\r\nJoint = 1; X = 0; Y = 0; Z = 0;\r\n");
    // With a model at hand its bolts follow the two fixed options. The header defines B58 alone,
    // so exactly one name is added.
    const auto withModel = BuildFieldCatalogue(29, &f.app.Document().Model(), {});
    for (const FieldInfoStruct& field : withModel)
        if (field.Label == "Diagonal Bolt Type") {
            EXPECT_EQ(SplitChoices(field.Choices), (StringList{"", "Default", "B58"}));
        }
}

// ---------------------------------------------------------------- gathering

TEST(BulkModifyGathering, CommonValuesOfLines)
{
    // The value is shown when the lines agree on it and "varies" when they do not; without lines
    // it is empty. Index 0 takes the whole value and index n the nth item, trimmed, so index 2 of
    // "1, 2 ,3" is "2". The key "/" stands for the comment, and a line without one differs from a
    // line that has one.
    struct Case {
        std::string key;
        int index;
        StringList lines;
        std::string expected;
    };
    const std::vector<Case> cases = {
        // Texts are compared, not numbers.
        {"X", 0, {"Joint = 1; X = 10;", "Joint = 2; X = 10.0;"}, "varies"},
        {"X", 0, {"Joint = 1; X = 10;", "Joint = 2; X = 10;"}, "10"},
        {"X", 0, {}, ""},
        // Keys match in any letter case; the first of a repeated key counts.
        {"Vel", 0, {"Load Case = A; vel = 90;"}, "90"},
        {"Vel", 0, {"Load Case = A; Vel = 90; Vel = 100;"}, "90"},
        // An index beyond the list is empty.
        {"Wind Panel", 4, {"Wind Panel = 1,2,3;"}, ""},
        {"Wind Panel", 2, {"Wind Panel = 1, 2 ,3;"}, "2"},
        // The comment after the first "; /", whole.
        {"/", 0, {"Joint = 1; / see a/b"}, "see a/b"},
        {"/", 0, {"Joint = 1; / x", "Joint = 2;"}, "varies"},
    };
    for (const Case& c : cases) EXPECT_EQ(GetCommonFieldValue(c.key, c.index, c.lines), c.expected) << c.key;
}

TEST(BulkModifyGathering, DisplayTextsOfCodes)
{
    // Rows that hold a code show the text for it, so the two D4 lines read "Deadend - Four Joint".
    // A code that is left out still has a meaning: a group without MType shows the text of an
    // ordinary primary member, not an empty cell.
    struct Case {
        int section;
        std::string label;
        StringList lines;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {12, "Type", {"Wire Attachment = A; Type = D4;", "Wire Attachment = B; Type = D4;"}, "Deadend - Four Joint"},
        {12, "Type", {"Wire Attachment = A; Type = D4;", "Wire Attachment = B; Type = S1;"}, "varies"},
        // The railing as the model reads it: "Y" or no railing element includes it.
        {24, "Include Railing", {"Platform = 1, 2, 125, Y;", "Platform = 3, 4, 125, Y;"}, "Include Railing"},
        {24, "Include Railing", {"Platform = 1, 2, 125;", "Platform = 3, 4;"}, "Include Railing"},
        {24, "Include Railing", {"Platform = 1, 2, 125, N;"}, "Do not include railing"},
        {24, "Include Railing", {"Platform = 1, 2, 125, Y;", "Platform = 3, 4, 125, N;"}, "varies"},
        {22, "Member Inclusions", {"Wind Panel = 1,2,3,4; Inc = 4;"}, "Solid"},
        {22, "Panel Direction", {"Wind Panel = 1,2,3,4; Dir = L;"}, "Longitudinal"},
        {15, "Member Type", {"Member Group = A; MType = -5; Section = L3x3x1/4;"}, "Secondary - in leg extension"},
        {15, "Member Type", {"Member Group = A; MType = 12; Redundant = R1;"}, "Primary - Redundant"},
        {15, "Member Type", {"Member Group = A; Section = L3x3x1/4;"}, "Primary - Any T/C member not described below"},
        {15, "Member Type", {"Member Group = A; MType = 2;", "Member Group = B; MType = 3;"}, "varies"},
        {15, "Material", {"Member Group = A; Section = L3x3x1/4; Mat = 3;"}, "3 - Third"},
        {15, "Material", {"Member Group = A; Section = L3x3x1/4; Mat = 7;"}, "7"},
    };
    BulkModifyModel model;
    // Mat = 3 has to find "3 - Third" and not "30 - Thirtieth", so the number before the dash must
    // match as a whole and not as a prefix. Mat = 7 has no entry in this list and is shown as the
    // bare number.
    model.materials = {"1 - First", "3 - Third", "30 - Thirtieth"};
    for (const Case& c : cases) {
        CBulkModifyPresenter p(c.section, c.lines, model);
        const int row = p.FindRow(c.label);
        ASSERT_GE(row, 0) << c.label;
        EXPECT_EQ(p.Text(row), c.expected) << c.label << " " << c.lines.front();
        // Filling the rows must not mark them as changed. Ok writes what is marked, so gathered
        // texts that counted as changes would rewrite lines the user only looked at.
        EXPECT_FALSE(p.IsChanged(row));
    }
}

TEST(BulkModifyGathering, CodeFamilyAndSectionOptions)
{
    BulkFixture f(kJoints);
    const StringList groups = f.Lines(15);
    ASSERT_EQ(groups.size(), 3u);
    // Two groups sharing an equal-leg angle: the code of its family, the family's sections as options.
    CBulkModifyPresenter same(15, {groups[0], groups[1]}, f.Model());
    const int code = same.FindRow("Code");
    // Row numbers depend on the catalogue and not on the selected lines, so this one is used again
    // below for the second presenter, which is of the same section.
    const int section = same.FindRow("Section");
    EXPECT_EQ(same.Text(code), "ESE - Single Angle Equal Legs");
    EXPECT_EQ(same.Text(section), "L3x3x1/4");
    EXPECT_TRUE(same.IsList(section));
    const StringList options = same.Options(section);
    EXPECT_EQ(options.front(), "");
    // L4x4x1/4 is on neither of the two selected lines, so finding it shows that the options are
    // those of the whole family and not just the sections in the selection.
    EXPECT_NE(std::find(options.begin(), options.end(), "L4x4x1/4"), options.end());
    // Different sections: both rows vary and the section takes typed text.
    CBulkModifyPresenter mixed(15, groups, f.Model());
    EXPECT_EQ(mixed.Text(mixed.FindRow("Code")), "varies");
    EXPECT_EQ(mixed.Text(mixed.FindRow("Section")), "varies");
    EXPECT_FALSE(mixed.IsList(mixed.FindRow("Section")));
    // A list row showing "varies" offers it first until another option is picked.
    const int material = mixed.FindRow("Material");
    EXPECT_EQ(mixed.Text(material), "varies");
    EXPECT_EQ(mixed.Options(material).front(), "varies");
    // Option 0 is "varies" at this point, so index 2 is a real choice. Once it is picked the row
    // has one value for the selection and the placeholder has no more use.
    mixed.SetText(material, mixed.Options(material)[2]);
    EXPECT_NE(mixed.Options(material).front(), "varies");

    // Picking a code refills the section row without counting as a change.
    mixed.SetText(mixed.FindRow("Code"), "ESE - Single Angle Equal Legs");
    EXPECT_TRUE(mixed.IsList(section));
    EXPECT_NE(mixed.Text(section), "varies");
    EXPECT_FALSE(mixed.IsChanged(section));
    StringList lines;
    std::string message;
    // Putting the material back to the text it was gathered with takes back the change made above.
    // What remains is the picked code, and NoChange shows that a code by itself writes nothing: it
    // only narrows the list of sections.
    mixed.SetText(material, "varies");
    EXPECT_EQ(mixed.Ok(lines, message), CBulkModifyPresenter::OkResult::NoChange);
    // The user then picks the shown section: that is a change of every group.
    mixed.SetText(section, mixed.Text(section));
    // The text is the same as before the call, yet the row now counts as changed. The program had
    // put that section there as a suggestion, and setting it is what makes it the user's choice.
    // Without this difference a user could not accept the suggested section.
    EXPECT_TRUE(mixed.IsChanged(section));
    ASSERT_EQ(mixed.Ok(lines, message), CBulkModifyPresenter::OkResult::Lines) << message;
    for (const std::string& line : lines) EXPECT_EQ(GetFieldValue("Section", 0, line), mixed.Text(section));
}

TEST(BulkModifyGathering, LegValuesFromTheModel)
{
    // Legs are gathered differently from the other kinds. The selection is a list of leg numbers,
    // counted from 1, and the values come from the model, because a leg is a block of sub-lines
    // and not one record line. Leg 3 gives no pattern here, so its pattern differs from that of
    // leg 1.
    BulkFixture f(std::string("Body = Top;\r\nJoint = 1; X = 1; Y = 1; Z = 10;\r\n") +
                  "Leg = L1\r\n  Leg Top Height = 3\r\n  Leg Height = 20\r\n  Leg Diagonal Pattern = 2\r\n"
                  "Leg = L2\r\n  Leg Top Height = 5\r\n  Leg Height = 20\r\n  Leg Diagonal Pattern = 2\r\n"
                  "Leg = L3\r\n  Leg Top Height = 3\r\n  Leg Height = 30\r\n");
    ASSERT_EQ(f.app.Document().Model().LegCount(), 3);
    // Legs 1 and 3 share a top height; a number beyond the legs is ignored.
    CBulkModifyPresenter p(29, {"1", "3", "9"}, f.Model());
    EXPECT_EQ(p.Text(p.FindRow("Top Height")), "3");
    EXPECT_EQ(p.Text(p.FindRow("Leg Height")), "varies");
    EXPECT_EQ(p.Text(p.FindRow("Diagonal Pattern")), "varies");
    CBulkModifyPresenter two(29, {"1", "2"}, f.Model());
    EXPECT_EQ(two.Text(two.FindRow("Diagonal Pattern")), "Style B with diaphagm");
    EXPECT_EQ(two.Text(two.FindRow("Top Height")), "varies");
}

TEST(BulkModifyGathering, DiagonalPatternTextsWriteBackTheirCodes)
{
    CLeg leg;
    // These texts work as keys as well as labels: the index is the code, and writing looks the
    // code up again by the text. The spelling therefore has to be the same in both directions, or
    // a picked style would no longer be turned into its number.
    const char* const texts[] = {"Style A with diaphagm", "Style A without diaphagm", "Style B with diaphagm",
                                 "Style B without diaphagm"};
    for (int code = 0; code < 4; ++code) {
        leg.DiagonalText.Pattern = std::to_string(code);
        const std::string text = GetLegFieldText("Diagonal Pattern", leg);
        EXPECT_EQ(text, texts[code]);
        EXPECT_EQ(BuildLegPropertyLines({{29, "Diagonal Pattern", 0, text, "Diagonal Pattern"}}),
                  StringList{Format("Leg Diagonal Pattern = %d", code)});
    }
    // Any other code, or none, shows the first style.
    for (const char* other : {"", "4", "-1", "x", " 7"}) {
        leg.DiagonalText.Pattern = other;
        // The label is written in lower case on purpose, as field names are matched in either
        // letter case. The values tried cover no code, codes just outside 0 to 3, and text that is
        // no code.
        EXPECT_EQ(GetLegFieldText("diagonal pattern", leg), texts[0]) << other;
    }
}

// ---------------------------------------------------------------- parsers

TEST(BulkModifyCells, Numbers)
{
    // The cell is applied to a field that already holds `current`, because a cell starting with
    // "=" is an operation on the old value. A refused cell must leave that old value standing.
    struct Case {
        double current;
        std::string cell;
        double expected;   // when accepted
        std::string error; // a part of the message when refused
    };
    // "=/4" on 10 gives 2.5, and "=-2.5" subtracts, so 1 becomes -1.5. An operator without a
    // number is taken as 0 for "=+", which leaves 4, and for "=/", which is then a division by
    // zero, while "=*" is refused. "varies" keeps the value and may have blanks around it, but its
    // letter case counts.
    const std::vector<Case> reals = {
        {10, "=/4", 2.5, ""},          {7, "=*0.5", 3.5, ""},   {1, "=-2.5", -1.5, ""},  {4, "=+", 4, ""},
        {4, "=+ 2", 6, ""},            {0, "1e3", 1000, ""},    {5, "", -7, ""},         {5, "  varies ", 5, ""},
        {5, "=/", 0, "Division by zero."}, {5, "=/0", 0, "Division by zero."},
        {5, "abc", 0, "\"abc\" is not a number."}, {5, "12ft", 0, "\"12ft\""}, {5, "Varies", 0, "\"Varies\""},
        {5, "=*", 0, "is not a number"}, {5, "=+x", 0, "is not a number"},
    };
    for (const Case& c : reals) {
        double field = c.current;
        // The -7 is what an empty cell puts into the field. It is unlike the other results in the
        // table, so the empty case cannot pass by chance with the old value or 0.
        const std::string message = Refusal([&] { ParseCellReal(field, c.cell, -7, "Z Coordinate"); });
        if (c.error.empty()) {
            EXPECT_EQ(message, "") << c.cell;
            EXPECT_DOUBLE_EQ(field, c.expected) << c.cell;
        } else {
            EXPECT_NE(message.find(c.error), std::string::npos) << c.cell << ": " << message;
            // Searching backwards from position 0 tests for a prefix: the message must begin with
            // the name of the row, so the user can tell which cell was refused.
            EXPECT_EQ(message.rfind("Z Coordinate: ", 0), 0u) << message;
            EXPECT_EQ(field, c.current) << c.cell;
        }
    }
    // The limit is on the result, not on what was typed: 40000 doubled is 80000 and 3 less 5 is
    // negative. 65000 plus 1 would still fit into 16 bits but is refused, so joint numbers end
    // below the range of the type. A fraction is cut off, 2.9 giving 2, and an empty cell gives 0.
    const std::vector<Case> joints = {
        {65000, "=+1", 0, "Integer out of range."}, {40000, "=*2", 0, "Integer out of range."},
        {3, "=-5", 0, "Integer out of range."},     {3, "2.9", 2, ""}, {3, "", 0, ""}, {3, "=+65", 68, ""},
        {3, "7x", 0, "is not a number"},
    };
    for (const Case& c : joints) {
        std::uint16_t field = static_cast<std::uint16_t>(c.current);
        const std::string message = Refusal([&] { ParseCellUShort(field, c.cell, "Joint"); });
        // An empty text is found in every string, hence the second condition. For an accepted cell
        // both sides are false and the field's value on the next line decides.
        EXPECT_EQ(message.find(c.error) != std::string::npos && !c.error.empty(), !c.error.empty()) << c.cell << message;
        EXPECT_EQ(field, c.error.empty() ? c.expected : c.current) << c.cell;
    }
    int iq = 10;
    // The fraction is cut towards zero: -3.5 gives -3, where rounding down would give -4.
    ParseCellInt(iq, "-3.5", "IQ");
    EXPECT_EQ(iq, -3);
}

TEST(BulkModifyCells, FlagsReleasesPairsAndTexts)
{
    // The field starts at 5, which no accepted flag produces, so it shows that "varies" left it
    // alone. An empty cell means off, the same as 0.
    const std::vector<std::pair<std::string, int>> flags = {{"", 0}, {"0", 0}, {"False", 0}, {"false", 0},
                                                            {"1", 1}, {"True", 1}, {"true", 1}, {"varies", 5}};
    for (const auto& [cell, expected] : flags) {
        int field = 5;
        ParseCellBool(field, cell, "X Increment");
        EXPECT_EQ(field, expected) << cell;
    }
    int flag = 0;
    EXPECT_EQ(Refusal([&] { ParseCellBool(flag, "yes", "X Increment"); }), "X Increment: \"yes\" is not 0, 1, True or False.");

    // The starting release is 010. Unlike a flag, an empty cell leaves it as it is, just as
    // "varies" does. Other texts need exactly three characters, each 0 or 1.
    const std::vector<std::pair<std::string, std::string>> releases = {
        {"101", "101"}, {"", "010"}, {"varies", "010"},
        {"10", "Invalid release - 3 characters required."}, {"1010", "Invalid release - 3 characters required."},
        {"1x1", "Invalid release - value must be 0 or 1."},
    };
    for (const auto& [cell, expected] : releases) {
        int r[3] = {0, 1, 0};
        const std::string message = Refusal([&] { ParseCellRelease(r, cell, "Rel A"); });
        // The first seven characters are the row name and its separator, "Rel A: ", so the table
        // can list the bare messages.
        const std::string got = message.empty() ? Format("%d%d%d", r[0], r[1], r[2]) : message.substr(7);
        EXPECT_EQ(got, expected) << cell;
        if (!message.empty()) {
            // "1x1" starts with a valid 1, but the release is still 010: the characters are
            // checked before the first of them is stored.
            EXPECT_EQ(Format("%d%d%d", r[0], r[1], r[2]), "010");
        }
    }

    // Starting from 7,8, one number sets the first joint and clears the second, so "5" gives 5,0.
    // An empty cell clears only the first and gives 0,8. The "=" operations are not offered for
    // pairs, and a third number or one too large for a joint is refused.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"5", "5,0"}, {"5, 9", "5,9"}, {"", "0,8"}, {"varies", "7,8"}, {"1,2,3", "refused"}, {"=+1", "refused"},
        {"5,x", "refused"}, {"70000", "refused"},
    };
    for (const auto& [cell, expected] : pairs) {
        std::uint16_t p[2] = {7, 8};
        const std::string message = Refusal([&] { ParseCellJointPair(p, cell, "Braced Length X - by joints"); });
        EXPECT_EQ(message.empty() ? Format("%d,%d", p[0], p[1]) : "refused", expected) << cell;
    }
    // On the line an emptied pair is left out, the other axis stays.
    const std::string emptied =
        ModifyRecordLine(15, "Member Group = G1; Jtx = 3,4; Jtz = 5,6;", Change(15, "Jtx", 0, ""));
    // The default "none" tells a key that is absent from one that is present with an empty value.
    // Here the key itself has to be gone.
    EXPECT_EQ(GetKeyValue("Jtx", emptied, 0, "none"), "none") << emptied;
    EXPECT_EQ(GetKeyValue("Jtz", emptied, 0, ""), "5,6") << emptied;

    // ";" and "=" separate the items of a line, so a value containing one would be read back as
    // something else. A comma is a fault only where the value is one item of a list, which the
    // last argument says. A comment runs to the end of the line and may contain both signs.
    std::string text = "old";
    EXPECT_NE(Refusal([&] { ParseCellText(text, "a;b", "Label"); }), "");
    EXPECT_NE(Refusal([&] { ParseCellText(text, "a=b", "Label"); }), "");
    EXPECT_NE(Refusal([&] { ParseCellText(text, "a,b", "Bolt Type", true); }), "");
    EXPECT_EQ(text, "old");
    ParseCellText(text, " a,b ", "Label");
    EXPECT_EQ(text, "a,b");
    std::string comment = "old";
    ParseCellComment(comment, "a=b; c d", "Comment");
    EXPECT_EQ(comment, "a=b; c d");
    // After a ";", a "/" would make the rest a comment of its own: the record's comment would read "a=b".
    EXPECT_NE(Refusal([&] { ParseCellComment(comment, "a=b; c/d", "Comment"); }), "");
    EXPECT_NE(Refusal([&] { ParseCellComment(comment, "a\nb", "Comment"); }), "");
}

// ---------------------------------------------------------------- apply

TEST(BulkModifyApply, OneFieldPerKind)
{
    struct Case {
        int section;
        std::string line;
        std::vector<ModifyInfoStruct> changes;
        std::string key; // the item that must read back as `value`
        int index;
        std::string value;
    };
    // A change may give the display text, which is written as its code: "Solid" becomes 4 and "Do
    // not include railing" becomes N. "=+2.5" is worked out from the line's own Z, so 20 becomes
    // 22.5. "Py" finds the key PY, and the plate list is written with a comma after its last
    // joint.
    const std::vector<Case> cases = {
        {11, "Joint = 1; X = 10; Y = 2; Z = 20; / top a/b", Change(11, "Z", 0, "12"), "Z", 0, "12"},
        {11, "Joint = 1; X = 10; Y = 2; Z = 20;", Change(11, "Z", 0, "=+2.5"), "Z", 0, "22.5"},
        {3, "Load Case = A; Angle = 0; Vel = 90; DLF = 1.1;", Change(3, "DLF", 0, ""), "DLF", 0, ""},
        {3, "Load Case = A; Angle = 0; Vel = 90;", Change(3, "Type", 0, "NESC 250B"), "Type", 0, "NESC 250B"},
        {12, "Wire Attachment = W1; Type = S1; Jnt1 = 4;", Change(12, "Type", 0, "Deadend - Four Joint"), "Type", 0, "D4"},
        {13, "Member = M1; JtA = 1; JtB = 2;", Change(13, "RelB", 0, "101"), "RelB", 0, "101"},
        {14, "Plate = 1,2,3,4;", Change(14, "Plate", 3, "9"), "Plate", 0, "1,2,9,4,"},
        {15, "Member Group = A; Section = L3x3x1/4; Mat = 1;", Change(15, "Bolt", 2, "4"), "Bolt", 2, "4"},
        {22, "Wind Panel = 1,2,3,4; Inc = 0;", Change(22, "Inc", 0, "Solid"), "Inc", 0, "4"},
        {23, "Ladder = 1, 2, 25, 0;", Change(23, "Ladder", 4, "90"), "Ladder", 4, "90"},
        {24, "Platform = 1, 2, 125, Y;", Change(24, "Platform", 4, "Do not include railing"), "Platform", 4, "N"},
        {25, "Support = 3; Type = SpecDef; Tx = 0.5;", Change(25, "Tx", 0, ""), "Tx", 0, ""},
        {25, "Support = 3; Type = Pin;", Change(25, "Type", 0, "Fixed"), "Type", 0, "Fixed"},
        {26, "Joint Load = LC1; Joint = 3; FX = 1;", Change(26, "INC", 2, "True"), "INC", 2, "1"},
        {27, "VString Load = LC1; Jnt1 = 1; Jnt2 = 2; PX = 1;", Change(27, "Py", 0, "-2"), "PY", 0, "-2"},
        {28, "Wire Load = LC1; Attach = W1; FX = 1;", Change(28, "Attach", 0, "W2"), "Attach", 0, "W2"},
    };
    for (const Case& c : cases) {
        const std::string out = ModifyRecordLine(c.section, c.line, c.changes);
        EXPECT_EQ(GetFieldValue(c.key, c.index, out), c.value) << c.line << " -> " << out;
        // The new line must still be recognised as its own kind, because the reader sorts records
        // by this test and would otherwise file the line under another kind or drop it.
        EXPECT_EQ(ClassifyLine(out), c.section == 15 ? 15 : c.section) << out;
        // The rest reads back as it was: apply the old value again and nothing differs.
        EXPECT_EQ(CommentOfLine(out), CommentOfLine(c.line)) << out;
    }
}

TEST(BulkModifyApply, MendsOfAbsentValuesCommentsAndUnchangedLines)
{
    // An emptied coordinate is absent, never 0.
    const std::string joint = ModifyRecordLine(11, "Joint = 1; X = 10; Y = 2; Z = 20;", Change(11, "Y", 0, ""));
    EXPECT_TRUE(IsMissing(ParseJointLine(joint, 1)->Y)) << joint;
    // Ladder and platform lines keep their comment, "/" and all.
    const std::string ladder = ModifyRecordLine(23, "Ladder = 1, 2, 25, 0; / rear a/b", Change(23, "Ladder", 1, "5"));
    EXPECT_EQ(CommentOfLine(ladder), "rear a/b");
    EXPECT_EQ(ParseLadderLine(ladder)->Jnt1, 5);
    const std::string platform = ModifyRecordLine(24, "Platform = 1, 2, 125, Y; / deck", Change(24, "Platform", 3, ""));
    EXPECT_EQ(CommentOfLine(platform), "deck");
    EXPECT_DOUBLE_EQ(ParsePlatformLine(platform)->UnitWeight, 125.0) << platform;
    // A line none of whose fields changes comes back byte for byte.
    for (const std::string& line : {std::string("Joint = 1;  X = 10.0 ;Z=20; ICD = 1;"), std::string("joint = 7; x = 1")})
        EXPECT_EQ(ModifyRecordLine(11, line, Change(11, "X", 0, "varies")), line);
    // Here the values are compared as numbers, unlike in the gathering, where "10" and "10.0"
    // vary. Typing 10 over 10.0 changes nothing, so the user's own notation stays.
    EXPECT_EQ(ModifyRecordLine(11, "Joint = 1; X = 10.0;", Change(11, "X", 0, "10")), "Joint = 1; X = 10.0;");
    // Turned redundant: the redundant form with the default name, no section or material.
    const std::string group =
        ModifyRecordLine(15, "Member Group = A; Section = L3x3x1/4; Mat = 1;", Change(15, "MType", 0, "Secondary - Redundant"));
    EXPECT_EQ(GetFieldValue("Redundant", 0, group), "Def") << group;
    EXPECT_EQ(GetFieldValue("MType", 0, group), "10");
    EXPECT_EQ(GetFieldValue("Section", 0, group), "");
}

TEST(BulkModifyApply, AllOrNothingOverTheSelection)
{
    StringList joints;
    // Nine of the ten joints could take "=+1"; only the fourth, at 65000, goes over the limit.
    // That one refusal has to empty the whole result, or half of a selection would be renumbered.
    for (int n = 1; n <= 10; ++n) joints.push_back(Format("Joint = %d; X = 1; Y = 2; Z = 3;", n == 4 ? 65000 : n));
    CBulkModifyPresenter p(11, joints, {});
    Set(p, "Joint", "=+1");
    StringList lines;
    std::string message;
    EXPECT_EQ(p.Ok(lines, message), CBulkModifyPresenter::OkResult::Refused);
    EXPECT_EQ(message, "Joint: Integer out of range.");
    EXPECT_TRUE(lines.empty());
    // A text that is no number names the row and the text.
    Set(Set(p, "Joint", "varies"), "X Coordinate", "12ft");
    EXPECT_EQ(p.Ok(lines, message), CBulkModifyPresenter::OkResult::Refused);
    EXPECT_EQ(message, "X Coordinate: \"12ft\" is not a number.");
    // No changed row: nothing to apply; changed back counts as unchanged.
    Set(p, "X Coordinate", "1");
    EXPECT_FALSE(p.AnyChanged());
    EXPECT_EQ(p.Ok(lines, message), CBulkModifyPresenter::OkResult::NoChange);
    // One field on three of the lines changes only that field.
    CBulkModifyPresenter three(11, {joints[0], joints[1], joints[2]}, {});
    Set(three, "Z Coordinate", "12");
    ASSERT_EQ(three.Ok(lines, message), CBulkModifyPresenter::OkResult::Lines);
    ASSERT_EQ(lines.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // The records are compared after parsing, not as text, since a rewritten line may be laid
        // out differently while its other values must stay equal.
        const auto before = ParseJointLine(joints[i], 1);
        const auto after = ParseJointLine(lines[i], 1);
        EXPECT_DOUBLE_EQ(after->Z, 12.0);
        EXPECT_EQ(after->Joint, before->Joint);
        EXPECT_DOUBLE_EQ(after->X, before->X);
        EXPECT_DOUBLE_EQ(after->Y, before->Y);
    }
}

// ---------------------------------------------------------------- legs

TEST(BulkModifyLegs, PropertyLinesAndChecks)
{
    // Six changes give four lines. The leg code only serves to choose a section and is not
    // written, and "Style C" is no known pattern, so it is left out and not written as a wrong
    // code. The known style is found although it is typed in lower case.
    const std::vector<ModifyInfoStruct> changes = {
        {29, "Top Height", 0, "12", "Top Height"},
        {29, "Section3", 0, "ESE - Single Angle Equal Legs", "Leg Code"},
        {29, "Section", 2, "L3x3x1/4", "Diagonal Section"},
        {29, "Diagonal Pattern", 0, "style b without diaphagm", "Diagonal Pattern"},
        {29, "Diagonal Pattern", 0, "Style C", "Diagonal Pattern"},
        {29, "Diagonal Stagger", 0, "T", "Use 1.2 factor for stagger"},
    };
    EXPECT_EQ(BuildLegPropertyLines(changes),
              (StringList{"Leg Top Height = 12", "Leg Diagonal Section = L3x3x1/4", "Leg Diagonal Pattern = 3",
                          "Leg Diagonal Stagger Factor = T"}));

    BulkFixture f(std::string("Body = Top;\r\nJoint = 1; X = 1; Y = 1; Z = 10;\r\n") +
                  "Leg = L1\r\n  Leg Top Height = 3\r\n  Leg Height = 20\r\n  Leg Bolt Count = 4\r\n"
                  "Leg = L2\r\n  Leg Top Height = 5\r\n  Leg Height = 20\r\n"
                  "Leg = L3\r\n  Leg Top Height = 3\r\n  Leg Height = 30\r\n");
    struct Check {
        StringList legs;
        std::string row;
        std::string text;
        std::string message; // "" accepted
    };
    // A label must be unique in any letter case, so "l2" collides with L2, but a leg may keep its
    // own. The long label has 13 letters, one more than allowed. A number may be required, as for
    // the top height, or optional, as for the bolts, where an empty cell is accepted although 0 is
    // refused.
    const std::vector<Check> checks = {
        {{"1", "2"}, "Label", "LX", "Label: 2 legs cannot all take the label \"LX\"."},
        {{"1"}, "Label", "l2", "Label: leg 2 already has the label \"l2\"."},
        {{"1"}, "Label", "L1", ""},
        {{"1"}, "Label", "ABCDEFGHIJKLM", "Label: Please enter a maximum of 12 characters."},
        {{"1", "2"}, "Top Height", "abc", "Top Height: Please enter a valid number."},
        {{"1", "2"}, "Top Height", "-1", "Top Height: Please enter a non-negative number."},
        {{"1", "2"}, "Top Height", "", "Top Height: Please enter a value"},
        {{"1", "2"}, "Leg Brace Points", "17", "Leg Brace Points: Please enter an integer less than or equal to 16."},
        {{"1", "2"}, "Number of Leg Bolts", "0", "Number of Leg Bolts: Please enter a non-zero integer."},
        {{"1", "2"}, "Number of Leg Bolts", "", ""},
        {{"1", "2"}, "Diagonal Tension Holes", "x", "Diagonal Tension Holes: Please enter a valid number."},
    };
    for (const Check& c : checks) {
        CBulkModifyPresenter p(29, c.legs, f.Model());
        Set(p, c.row, c.text);
        StringList lines;
        std::string message;
        const auto result = p.Ok(lines, message);
        EXPECT_EQ(message, c.message) << c.row << " " << c.text;
        // Accepted means anything but Refused. Giving leg 1 the label it already has may well end
        // as NoChange, so the test does not insist on Lines.
        EXPECT_EQ(result == CBulkModifyPresenter::OkResult::Refused, !c.message.empty());
    }
}

TEST(BulkModifyLegs, TopHeightOnThreeLegsThroughThePane)
{
    BulkFixture f(std::string("Body = Top;\r\nJoint = 1; X = 1; Y = 1; Z = 10;\r\n") +
                  "Leg = L1\r\n  Leg Top Height = 3\r\n  Leg Height = 20\r\n  Leg Bolt Count = 4\r\n"
                  "Leg = L2\r\n  Leg Top Height = 5\r\n  Leg Height = 20\r\n"
                  "Leg = L3\r\n  Leg Height = 30\r\n");
    f.Select("Legs", {0, 1, 2});
    // The callback takes the place of the dialog. It gets the filled presenter, makes the user's
    // changes and hands back the lines; its result says whether there is something to apply.
    RegisterBulkModifyCommand(f.pane, [](CBulkModifyPresenter& p, StringList& lines) {
        Set(p, "Top Height", "12");
        std::string message;
        return p.Ok(lines, message) == CBulkModifyPresenter::OkResult::Lines;
    });
    const std::size_t undo = f.app.Document().UndoCount();
    ASSERT_TRUE(f.pane.CommandEnabled(ID_EDIT_MODIFY));
    ASSERT_TRUE(f.pane.RunCommand(ID_EDIT_MODIFY));
    EXPECT_EQ(f.app.Document().UndoCount(), undo + 1);
    CModelData& model = f.app.Document().Model();
    ASSERT_EQ(model.LegCount(), 3);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(model.GetLeg(n)->TopHeightText, "12") << n;
    // The heights are the change; this and the next check make sure the other sub-lines of the
    // legs were carried over and not replaced along with it.
    EXPECT_EQ(model.GetLeg(3)->HeightText, "30");
    EXPECT_EQ(model.GetLeg(1)->LegText.BoltCount, "4");
    // Leg 3 had no top height sub-line: it is appended to its block.
    StringList all;
    f.app.Document().File().GetAllLines(all);
    const auto l3 = std::find(all.begin(), all.end(), "Leg = L3");
    ASSERT_NE(l3, all.end());
    EXPECT_EQ(*(l3 + 1), "  Leg Height = 30");
    EXPECT_EQ(*(l3 + 2), "  Leg Top Height = 12");
}

// ---------------------------------------------------------------- the command

// The materials and the model's sections have no rows to modify: the command
// stays disabled there, and a dialog opened on them shows an empty grid whose
// OK changes nothing.
TEST(BulkModifyCommand, ListsWithoutACatalogueGiveAnEmptyGrid)
{
    ScopedFakeServices services;
    for (const auto& [section, line] : {std::pair<int, std::string>{4, "Material = 1; Description = A36;"},
                                        std::pair<int, std::string>{5, "Section = 20001; Description = Plate;"}}) {
        EXPECT_FALSE(HasBulkModifyCatalogue(section)) << section;
        CBulkModifyPresenter p(section, {line}, {});
        EXPECT_TRUE(p.Fields().empty()) << section;
        EXPECT_TRUE(p.Groups().empty()) << section;
        StringList lines;
        std::string message;
        EXPECT_EQ(p.Ok(lines, message), CBulkModifyPresenter::OkResult::NoChange) << section;
        EXPECT_TRUE(lines.empty());
    }
}

TEST(BulkModifyCommand, ThreeJointsAsOneUndoableEdit)
{
    BulkFixture f(kJoints);
    f.Select("Joints", {});
    // This callback would accept at once, so the command can be disabled only because no rows are
    // selected.
    RegisterBulkModifyCommand(f.pane, [](CBulkModifyPresenter&, StringList&) { return true; });
    EXPECT_FALSE(f.pane.CommandEnabled(ID_EDIT_MODIFY)); // no rows
    f.Select("Joints", {0, 1, 2});
    std::string shownX;
    // Registering again replaces the callback above. The lambda notes the X text that the dialog
    // would show, for the check after the command has run.
    RegisterBulkModifyCommand(f.pane, [&shownX](CBulkModifyPresenter& p, StringList& lines) {
        shownX = p.Text(p.FindRow("X Coordinate"));
        Set(p, "Z Coordinate", "12");
        std::string message;
        return p.Ok(lines, message) == CBulkModifyPresenter::OkResult::Lines;
    });
    const StringList before = f.Lines(11);
    const std::size_t undo = f.app.Document().UndoCount();
    ASSERT_TRUE(f.pane.RunCommand(ID_EDIT_MODIFY));
    EXPECT_EQ(shownX, "varies");
    EXPECT_EQ(f.app.Document().UndoCount(), undo + 1);
    const StringList after = f.Lines(11);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_DOUBLE_EQ(ParseJointLine(after[i], 1)->Z, 12.0) << after[i];
        EXPECT_EQ(CommentOfLine(after[i]), CommentOfLine(before[i]));
    }
    EXPECT_EQ(CommentOfLine(after[0]), "top a/b");
    // The lines checked above are the file's side of the edit. The model has to hold the new
    // height as well, which shows that the edit was read back into it.
    for (int n = 1; n <= 3; ++n) EXPECT_DOUBLE_EQ(f.app.Document().Model().GetBody(1)->GetJoint(static_cast<std::uint16_t>(n))->Z, 12.0);
    // One undo takes it all back.
    ASSERT_TRUE(f.app.Document().Undo());
    EXPECT_EQ(f.Lines(11), before);

    // OK with no changed row applies no edit.
    RegisterBulkModifyCommand(f.pane, [](CBulkModifyPresenter& p, StringList& lines) {
        // Ok gives NoChange here, so the callback returns false. The command then reports that
        // nothing was done and leaves no empty step for the user to undo.
        std::string message;
        return p.Ok(lines, message) == CBulkModifyPresenter::OkResult::Lines;
    });
    const std::size_t undoNow = f.app.Document().UndoCount();
    EXPECT_FALSE(f.pane.RunCommand(ID_EDIT_MODIFY));
    EXPECT_EQ(f.app.Document().UndoCount(), undoNow);
}

// ---------------------------------------------------------------- cross-check

TEST(BulkModifyCrossCheck, SampleTowersBackByteForByteAndChangedLinesReadBack)
{
    for (const char* name : {"suspension-tower.quarb", "frame-model.quarb"}) {
        std::ifstream in(std::string(QUARB_EXAMPLES_DIR) + "/" + name, std::ios::binary);
        std::string text;
        int checked = 0;
        int number = 0;
        while (std::getline(in, text)) {
            ++number;
            // The file is read in binary mode and getline removes only the "\n", so the "\r" has
            // to go before the line is classified and compared.
            if (!text.empty() && text.back() == '\r') text.pop_back();
            const int section = ClassifyLine(text);
            // Legs are left out because their presenter takes leg numbers and not record lines.
            // Skipped lines have already been counted, so the number given to the checker is still
            // the line's place in the file.
            if (!HasBulkModifyCatalogue(section) || section == 29) continue;
            // Unchanged: the line as it stood.
            CBulkModifyPresenter p(section, {text}, {});
            StringList lines;
            std::string message;
            EXPECT_EQ(p.Ok(lines, message), CBulkModifyPresenter::OkResult::NoChange);
            EXPECT_EQ(ModifyRecordLine(section, text, Change(section, "/", 0, "varies")), text);
            // Changed: the comment, which every kind writes; the line reads back
            // as its kind with its fields and the input checker finds no new fault.
            const std::string changed = ModifyRecordLine(section, text, Change(section, "/", 0, "bulk note"));
            EXPECT_EQ(CommentOfLine(changed), "bulk note") << changed;
            // The written line reads back to the same record: written again, it comes back as it is.
            EXPECT_EQ(ModifyRecordLine(section, changed, Change(section, "/", 0, "bulk note")), changed);
            // Each text gets a checker of its own, so that the faults of one do not add to the
            // other's list. A sample line may have faults when checked alone, without the rest of
            // its file; the changed line just must not have more.
            CFileCheck before;
            before.RunOnLine(text, section, number);
            CFileCheck after;
            after.RunOnLine(changed, section, number);
            EXPECT_LE(after.ErrorList().size(), before.ErrorList().size()) << changed;
            ++checked;
        }
        // Without this the test would also pass if the file could not be opened or no line was
        // recognised, as the loop would then check nothing.
        EXPECT_GT(checked, 10) << name;
    }
}

TEST(BulkModifyCrossCheck, WrittenValuesReadBackInTheModel)
{
    BulkFixture f(kJoints);
    struct Case {
        int section;
        std::string list;
        std::string row;
        std::string text;
    };
    // The cases run one after another on the same model, so the edits add up. The member groups
    // get their joint pair first and become redundant afterwards, and the checks at the end expect
    // both to be there.
    const std::vector<Case> cases = {
        {11, "Joints", "X Coordinate", "=*2"},
        {15, "Member Groups", "Braced Length X - by joints", "1,2"},
        {15, "Member Groups", "Member Type", "Secondary - Redundant"},
        {25, "Supports", "Tx", "0.25"},
        {13, "Members", "Rel A", "111"},
    };
    for (const Case& c : cases) {
        // The lines are fetched again for each case, since an earlier one may have rewritten them.
        // All rows are selected, which is why the written lines can later be compared with the
        // whole list.
        const StringList lines = f.Lines(c.section);
        std::vector<int> rows;
        for (std::size_t i = 0; i < lines.size(); ++i) rows.push_back(static_cast<int>(i));
        f.Select(c.list, rows);
        CBulkModifyPresenter p(c.section, f.pane.SelectedLines(), f.Model());
        Set(p, c.row, c.text);
        StringList out;
        std::string message;
        ASSERT_EQ(p.Ok(out, message), CBulkModifyPresenter::OkResult::Lines) << c.row << message;
        for (std::size_t i = 0; i < out.size(); ++i) {
            CFileCheck check;
            check.RunOnLine(out[i], c.section, 1);
            EXPECT_EQ(check.ErrorFlag(), 0) << out[i];
        }
        // Applies the lines through the pane, as the command does with accepted ones. Reading the
        // same texts back shows that the document stored them as written.
        f.pane.SetProperties(out);
        EXPECT_EQ(f.Lines(c.section), out) << c.row;
    }
    CModelData& model = f.app.Document().Model();
    // "=*2" was worked out on the joint's own value, so 10 became 20. M2 is looked at as one group
    // out of the three that were changed together.
    EXPECT_DOUBLE_EQ(model.GetBody(1)->GetJoint(1)->X, 20.0);
    const CMemberGroup* group = model.GetBody(1)->FindMemberGroup("M2");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Jtx[0], 1);
    EXPECT_EQ(group->Jtx[1], 2);
    EXPECT_EQ(group->MType, 10);
    EXPECT_EQ(group->Redundant, "Def");
}
