// The model options sheet without windows: each page reads its lines as the
// model does and writes its own format; what nobody changed comes back byte for
// byte; the list pages' Add, Edit and Delete with their insert positions,
// presets and label rules; the checks of OK; the merge of the pages' lines into
// the section; widths and the editor position in the profile; and the cross-check
// with the model's own reader after one value changed.
#include "options/OptionsSheet.h"
#include "options/OptionEditorForm.h"

#include "app/Application.h"
#include "model/Bolt.h"
#include "model/MemberDesignProfile.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/OptionLines.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Joins a file name to the fixture directory. QUARB_FIXTURES_DIR must be defined as a string
// literal when the tests are built. Wrapping it in std::string first makes the following + a
// string concatenation, not an addition of pointers.
std::string Fixture(const std::string& name) { return std::string(QUARB_FIXTURES_DIR) + "/" + name; }
// Works as Fixture does, but on the directory given by QUARB_EXAMPLES_DIR. The byte for byte test
// opens models from both places.
std::string Example(const std::string& name) { return std::string(QUARB_EXAMPLES_DIR) + "/" + name; }

// The option section of a small model with configurations and load cases.
OptionsModelSource Source()
{
    // The labels and load cases are what the analysis page offers in its boxes. Lines that name
    // something outside them, such as Config = 9, are used on purpose further down to check that
    // such values survive.
    OptionsModelSource source;
    source.configurationLabels = {"Std 10", "Std 20"};
    source.loadCases = {"LC1", "LC2"};
    // Only the code EDE gets the double angles. Any other code, an empty or unknown one included,
    // gets the three single angles. The order matters: the redundant editor falls back on the
    // first entry, L2x2x3/16 or 2L3x3x1/4, and its tests expect exactly those.
    source.sections.sections = [](const std::string& code) {
        return code == "EDE" ? StringList{"2L3x3x1/4", "2L4x4x1/4"} : StringList{"L2x2x3/16", "L3x3x1/4", "L4x4x1/4"};
    };
    // The double angles start with "2", so the prefix test at the end would miss them and they are
    // named one by one. rfind("L", 0) == 0 asks whether the text starts with L. W8x31 has a type
    // although no section list holds it, which lets a test load a redundant whose section the
    // editor cannot find in its lists.
    source.sections.shapeType = [](const std::string& description) {
        if (description == "2L3x3x1/4" || description == "2L4x4x1/4") return 7;
        if (description == "W8x31") return 10;
        return description.rfind("L", 0) == 0 ? 5 : 0;
    };
    return source;
}

// Builds a sheet on the section, lets the caller change it as a user would, and returns the merged
// lines. Validate is not called here, so the result shows what the merge writes and says nothing
// about whether OK would accept the values.
StringList CollectAfter(const StringList& section, const std::function<void(COptionsSheetPresenter&)>& change)
{
    COptionsSheetPresenter sheet(section, Source());
    change(sheet);
    return sheet.Collect();
}

} // namespace

// ---------------------------------------------------------------- General

struct GeneralCase {
    StringList lines;
    std::string id;
    // The number the page holds for SType: the cases give 1 when nothing usable is read, 2 for h,
    // 3 for C and 4 for g. When writing, 1 becomes Standard and 2 becomes Dead End.
    int type;
    // 0 is written as QVR1 and 1 as ASCE10. Only a text the page recognises moves it away from 0.
    int stress;
    // Expected states of the three restraint marks. In these cases automatic comes with both
    // others off, while b turns translational and rotational on together.
    bool translational, rotational, automatic;
};

TEST(OptionsGeneralPage, ReadsAsTheModel)
{
    // The stress text is matched without regard to case but with regard to blanks: asce10 gives 1,
    // while "ASCE 10" leaves 0. In the last case the first line sets rotational alone; the second
    // has an unknown restraint letter, so rotational stays, while its own ID B and type C (3) take
    // effect.
    const std::vector<GeneralCase> cases = {
        // No line: the model's defaults.
        {{}, "", 1, 0, true, false, false},
        {{"General Info = T1;"}, "T1", 1, 0, true, false, false},
        {{"General Info = T; SType = h;"}, "T", 2, 0, true, false, false},
        {{"General Info = T; SType = Q;"}, "T", 1, 0, true, false, false},
        {{"General Info = T; SType = g; Stress = asce10;"}, "T", 4, 1, true, false, false},
        {{"General Info = T; Stress = ASCE 10;"}, "T", 1, 0, true, false, false},
        {{"General Info = T; Restraints = Auto;"}, "T", 1, 0, false, false, true},
        {{"General Info = T; Restraints = b;"}, "T", 1, 0, true, true, false},
        {{"General Info = T; Restraints = None;"}, "T", 1, 0, false, false, false},
        // An unknown letter leaves the value before it; a later line wins.
        {{"General Info = A; Restraints = Rot;", "General Info = B; Restraints = X; SType = C;"}, "B", 3, 0, false, true, false},
    };
    for (const GeneralCase& c : cases) {
        CGeneralOptionsPresenter page;
        page.Load(c.lines);
        const std::string where = c.lines.empty() ? "(none)" : c.lines.back();
        EXPECT_EQ(page.towerId.Text, c.id) << where;
        EXPECT_EQ(page.towerType, c.type) << where;
        EXPECT_EQ(page.stressCheck, c.stress) << where;
        EXPECT_EQ(page.translational, c.translational) << where;
        EXPECT_EQ(page.rotational, c.rotational) << where;
        EXPECT_EQ(page.automatic, c.automatic) << where;
        EXPECT_EQ(page.RestraintBoxesEnabled(), !c.automatic) << where;
        // Loading sets the baseline for Changed. A line in another spelling than the page writes,
        // such as SType = h, must therefore not count as a change, or merely opening the sheet
        // would rewrite it.
        EXPECT_FALSE(page.Changed()) << where;
    }
}

// Checks the written line as a whole, since its item order and full words are the page's format,
// and then the two rules for the tower ID. BuildLine writes out items the loaded line lacked, here
// Stress = QVR1.
TEST(OptionsGeneralPage, WritesItsFormatAndChecksTheTowerId)
{
    ScopedFakeServices services;
    CGeneralOptionsPresenter page;
    page.Load({"General Info = T; SType = h; Restraints = Auto;"});
    EXPECT_EQ(page.BuildLine(), "General Info = T; SType = Dead End; Stress = QVR1; Restraints = Auto;");
    // Auto wins over a kept check mark; a changed mode back to the same line is no change.
    page.automatic = false;
    // This mark stays on after automatic is switched back, yet the line then reads Restraints =
    // Auto as it did at loading. Changed must go by the resulting line and not by the individual
    // marks, or this round trip would count as an edit.
    page.translational = true;
    EXPECT_EQ(page.BuildLine(), "General Info = T; SType = Dead End; Stress = QVR1; Restraints = Trans;");
    page.automatic = true;
    EXPECT_FALSE(page.Changed());
    // Blanks around the ID are dropped when the line is built, while those inside it would stay.
    // The text in the field itself is not what gets written.
    page.towerId.Text = "  Tower 7  ";
    EXPECT_EQ(page.BuildLine(), "General Info = Tower 7; SType = Dead End; Stress = QVR1; Restraints = Auto;");

    page.towerId.Text = std::string(30, 'x');
    // Validate returns a refusal that tests as true when something is wrong, so EXPECT_FALSE means
    // the value was accepted. Thirty characters is the last length allowed and 31 the first
    // refused.
    EXPECT_FALSE(page.Validate());
    page.towerId.Text = std::string(31, 'x');
    EXPECT_EQ(page.Validate().message, "Please enter a maximum of 30 characters.");
    // A semicolon ends an item in these lines, so an ID holding one would be cut off when the line
    // is read back, and its rest would be taken for another item.
    page.towerId.Text = "A;B";
    EXPECT_EQ(page.Validate().message, "The Tower ID may not contain \";\".");
}

// ---------------------------------------------------------------- Analysis

TEST(OptionsAnalysisPage, ReadsAsTheModel)
{
    struct Case {
        StringList lines;
        bool frame, limit, cva;
        std::string configuration, loadCase, options;
    };
    // An Analysis value that is not understood, like X, gives a frame, whereas no line at all
    // gives a truss. Limit and CVA are on only for the single letter T in either case: True and
    // Yes leave them off. In the last case 0.2,0.3,,10 overlaid with ,0.4,0.01 gives 0.2 kept, 0.4
    // and 0.01 replaced, and 10 kept.
    const std::vector<Case> cases = {
        {{}, false, false, false, "", "", ""},
        {{"Analysis = f;"}, true, false, false, "", "", ""},
        {{"Analysis = X;"}, true, false, false, "", "", ""},
        {{"Analysis = truss; Limit = t; CVA = T;"}, false, true, true, "", "", ""},
        {{"Analysis = Truss; Limit = True; CVA = Yes;"}, false, false, false, "", "", ""},
        {{"Analysis = Truss; Config = 2; LC = Other;"}, false, false, false, "2: Std 20", "Other", ""},
        // A configuration the model lacks is kept as written.
        {{"Analysis = Truss; Config = 7;"}, false, false, false, "7", "", ""},
        // Later lines win item by item; an empty limit option keeps the one before.
        {{"Analysis = Frame; Options = 0.2,0.3,,10;", "Analysis = Truss; Options = ,0.4,0.01;"},
         false, false, false, "", "", "0.2,0.4,0.01,10"},
    };
    for (const Case& c : cases) {
        // The page gets its lists before Load, because Load needs them to turn Config = 2 into the
        // entry "2: Std 20". With two configurations, 7 finds no entry and stays a bare number.
        CAnalysisOptionsPresenter page({"Std 10", "Std 20"}, {"LC1"});
        page.Load(c.lines);
        const std::string where = c.lines.empty() ? "(none)" : c.lines.back();
        EXPECT_EQ(page.frame, c.frame) << where;
        EXPECT_EQ(page.limit, c.limit) << where;
        EXPECT_EQ(page.cva, c.cva) << where;
        EXPECT_EQ(page.configuration, c.configuration) << where;
        EXPECT_EQ(page.loadCase, c.loadCase) << where;
        EXPECT_EQ(page.limitOptions, c.options) << where;
    }
}

// Checks that items appear only when they hold something and in a fixed order. The comparison is
// on exact text, including the missing blank before CVA.
TEST(OptionsAnalysisPage, WritesItsFormat)
{
    CAnalysisOptionsPresenter page({"Std 10", "Std 20"}, {"LC1"});
    page.Load({});
    EXPECT_EQ(page.BuildLine(), "Analysis = Truss;");
    EXPECT_EQ(page.configurationItems, (StringList{"", "1: Std 10", "2: Std 20"}));
    EXPECT_EQ(page.loadCaseItems, (StringList{"", "LC1"}));
    // The box can be typed into, so a bare number must do as well as the full entry "2: Std 20".
    // Both stand for Config = 2.
    page.configuration = "2";
    page.loadCase = "Not in the model";
    page.cva = true;
    page.runs.Text = " 50 ";
    EXPECT_EQ(page.BuildLine(), "Analysis = Truss; Config = 2; LC = Not in the model;CVA = T; Runs = 50;");
    // A label without its leading number yields no Config item, as the next expected line shows.
    // LC is still written although the model lacks that load case.
    page.configuration = "Std 20";
    page.frame = true;
    page.limit = true;
    page.cva = false;
    page.runs.Text.clear();
    // The commas hold the places: 0.1 is the first option and 10 the fourth. Dropping the empty
    // ones between them would turn 10 into the second option.
    page.limitOptions = "0.1,,,10";
    EXPECT_EQ(page.BuildLine(), "Analysis = Frame; Limit = T; LC = Not in the model; Options = 0.1,,,10;");
}

TEST(OptionsAnalysisPage, CountsAreRefusedWithTheFirstFailingCheck)
{
    ScopedFakeServices services;
    // The order of the checks decides the message. 123456 is over 65000 too, but its six
    // characters are refused first; 70000 has five and so reaches the range check. 65000 is the
    // last value allowed, and an empty text means the count is not given, which is accepted.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0", "Please enter a non-zero integer."},
        {"-3", "Please enter a non-negative integer."},
        {"abc", "Please enter a valid non-negative integer."},
        {"123456", "Please enter a maximum of 5 characters."},
        {"70000", "Please enter an integer less than or equal to 65000."},
        {"65000", ""},
        {"", ""},
    };
    for (const auto& [text, message] : cases) {
        COptionsSheetPresenter sheet({"Analysis = Truss;"}, Source());
        sheet.analysis.runs.Text = text;
        // A second count that is valid by itself. It makes the page differ from its section even
        // in the case with empty runs, and the refusal must still point to the runs field.
        sheet.analysis.cvaSeed.Text = "5";
        const COptionsSheetPresenter::Refusal refusal = sheet.Validate();
        EXPECT_EQ(refusal.message, message) << text;
        if (!message.empty()) {
            EXPECT_EQ(refusal.page, COptionsSheetPresenter::kAnalysis);
            EXPECT_EQ(refusal.field, CAnalysisOptionsPresenter::kRuns);
        }
    }
    // The first page's refusal comes before any field of a later page is looked at.
    COptionsSheetPresenter sheet({"Analysis = Truss;"}, Source());
    // Both pages now hold a bad value. The sheet checks its pages in order and stops at the first
    // refusal, so only the tower ID is reported.
    sheet.general.towerId.Text = std::string(31, 'x');
    sheet.analysis.runs.Text = "0";
    const COptionsSheetPresenter::Refusal refusal = sheet.Validate();
    EXPECT_EQ(refusal.page, COptionsSheetPresenter::kGeneral);
    // The refusal is also shown to the user, so its text must be the last one the fake message
    // service recorded.
    EXPECT_EQ(services.messages.Texts().back(), "Please enter a maximum of 30 characters.");
}

// Follows the option text through the dialog: split at the commas into seven fields, checked, and
// joined again, and finally handed back to the analysis page.
TEST(OptionsLimitDialog, EmptyPlacesDefaultsAndRanges)
{
    ScopedFakeServices services;
    CLimitOptionsPresenter dialog;
    dialog.Load("0.2,,,10");
    EXPECT_EQ(dialog.fields[0].Text, "0.2");
    EXPECT_EQ(dialog.fields[3].Text, "10");
    // Empty places before the last filled field keep their commas, while those after it are
    // dropped. So the three blank fields behind 10 add nothing to the text.
    EXPECT_EQ(dialog.Text(), "0.2,,,10");
    dialog.SetDefaults();
    // The defaults fill six fields and leave the seventh blank, which is why the text ends at 0.01
    // without a further comma.
    EXPECT_EQ(dialog.Text(), "0.10,0.10,0.01,10,500,0.01");
    dialog.fields[0].Text = "0";
    EXPECT_FALSE(dialog.Validate()); // zero allowed for the starting multiplier
    // ... and for the stop multiplier (0 = none): the sample's stored options
    // pass unchanged.
    dialog.Load("0.1, 0.1, 0.01, 10, 500, 0.01, 0");
    EXPECT_FALSE(dialog.Validate());
    EXPECT_EQ(dialog.Text(), "0.1,0.1,0.01,10,500,0.01,0");
    // The limits differ by field: zero is refused for field 1 though fields 0 and 6 allow it, and
    // the two whole number fields 3 and 4 end at 100 and 10000.
    const std::vector<std::tuple<int, std::string, std::string>> refused = {
        {1, "0", "Please enter a non-zero number."},
        {3, "101", "Please enter an integer less than or equal to 100."},
        {4, "10001", "Please enter an integer less than or equal to 10000."},
        {6, "-1", "Please enter a non-negative number."},
    };
    for (const auto& [field, text, message] : refused) {
        // A new dialog with valid defaults for each case, so the one text put in is the only
        // possible reason for a refusal and the reported field is unambiguous.
        CLimitOptionsPresenter d;
        d.SetDefaults();
        d.fields[static_cast<std::size_t>(field)].Text = text;
        const FormRefusal refusal = d.Validate();
        EXPECT_EQ(refusal.field, field) << text;
        EXPECT_EQ(refusal.message, message) << text;
    }
    CAnalysisOptionsPresenter page({}, {});
    page.Load({"Analysis = Truss; Options = 1,2;"});
    // The dialog is a separate object seeded from the page's text. Edits in it reach the page only
    // through TakeLimitOptions, so a dialog that is dropped leaves the page as it was.
    CLimitOptionsPresenter fromPage = page.LimitOptionsDialog();
    fromPage.fields[2].Text = "0.5";
    page.TakeLimitOptions(fromPage);
    EXPECT_EQ(page.BuildLine(), "Analysis = Truss; Options = 1,2,0.5;");
}

// ---------------------------------------------------------------- Dead loads

TEST(OptionsDeadLoadPage, LayoutOfTheLine)
{
    // The five texts are the three factors, the worker load and the worker safety factor. Inner
    // empty factors keep their comma, as in ",1.2", trailing ones vanish, and an item with nothing
    // in it is left out. With all five blank there is no line at all.
    const std::vector<std::pair<std::array<const char*, 5>, std::string>> cases = {
        {{"", "", "", "", ""}, ""},
        {{"", "1.2", "", "", ""}, "Dead Load Factors = ,1.2;"},
        {{"1.1", "", "1.3", "", ""}, "Dead Load Factors = 1.1,,1.3;"},
        {{"", "", "", "300", "2"}, "Worker Load = 300; Worker SF = 2;"},
        {{"", "", "", "", "2"}, "Worker SF = 2;"},
        {{"1", "2", "3", "4", "5"}, "Dead Load Factors = 1,2,3; Worker Load = 4; Worker SF = 5;"},
    };
    for (const auto& [texts, line] : cases) {
        CDeadLoadOptionsPresenter page;
        for (std::size_t i = 0; i < 5; ++i) page.fields[i].Text = texts[i];
        EXPECT_EQ(page.BuildLine(), line);
        // The page reads back what it wrote, and so does the model.
        CDeadLoadOptionsPresenter again;
        // An empty result stands for no line, so the page is given an empty list and not a list
        // holding one empty line.
        again.Load(line.empty() ? StringList{} : StringList{line});
        EXPECT_EQ(again.BuildLine(), line);
        CModelData model;
        if (!line.empty()) model.ParseOptionLine(line);
        // texts[4][0] is the terminating zero when the C string is empty. In that case the item
        // was not written, and the model must still have its defaults, 1.5 for the safety factor
        // and 250 for the load.
        EXPECT_EQ(model.WorkerSF, texts[4][0] ? ParseLeadingDouble(texts[4]) : 1.5) << line;
        EXPECT_EQ(model.WorkerLoad, texts[3][0] ? ParseLeadingDouble(texts[3]) : 250.0) << line;
    }
    // Several lines: read in order, later items winning, an empty place back to
    // blank, a place the later list lacks as it was.
    CDeadLoadOptionsPresenter page;
    // The second list ,1.25 clears the first factor 1.1, replaces 1.2 and leaves 1.3 since it ends
    // before that place. This differs from the limit options of the analysis page, where an empty
    // place keeps the earlier value.
    page.Load({"Dead Load Factors = 1.1,1.2,1.3; Worker Load = 300;", "Worker Load = 350; Dead Load Factors = ,1.25;"});
    EXPECT_EQ(page.BuildLine(), "Dead Load Factors = ,1.25,1.3; Worker Load = 350;");
}

// The checks run through the whole sheet, so that the page number is tested along with the field
// and the message.
TEST(OptionsDeadLoadPage, FactorsAreCheckedWhenThePageChanged)
{
    ScopedFakeServices services;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0", "Please enter a non-zero number."},
        {"-1", "Please enter a non-negative number."},
        {"1.2.3", "Please enter a valid number."},
        {"1234567890123456", "Please enter a maximum of 15 characters."},
    };
    for (const auto& [text, message] : cases) {
        COptionsSheetPresenter sheet({}, Source());
        sheet.deadLoads.fields[2].Text = text;
        const COptionsSheetPresenter::Refusal refusal = sheet.Validate();
        EXPECT_EQ(refusal.page, COptionsSheetPresenter::kDeadLoads) << text;
        EXPECT_EQ(refusal.field, 2) << text;
        EXPECT_EQ(refusal.message, message) << text;
    }
    // A value the file holds does not block OK while the page is unchanged.
    COptionsSheetPresenter sheet({"Dead Load Factors = 0; Worker SF = abc;"}, Source());
    // Changes another page, so there is something to accept while the dead load page is as loaded.
    // Its 0 and abc would be refused if the user had typed them.
    sheet.general.towerId.Text = "New";
    EXPECT_FALSE(sheet.Validate());
}

// ---------------------------------------------------------------- Wind

TEST(OptionsWindPage, InsertPositionsAndTheEditorSeed)
{
    struct Case {
        std::vector<int> selection;
        int newRow;
        std::string seedC1;
    };
    const StringList section = {"Wind Profile = A; Kz = 1, 2, 3, 4, 5, 0;", "Wind Profile = B; Kz = 6, 7, 8, 9, 10;",
                                "Wind Profile = C; Kz = 11, 12, 13, 14, 15, 1;"};
    // With no row selected or several, the new row goes to the top and the editor starts blank.
    // With one row it goes right below and starts with that row's terms: row 2 gives place 3 and
    // c1 = 11.
    const std::vector<Case> cases = {{{}, 0, ""}, {{2}, 3, "11"}, {{1}, 2, "6"}, {{0, 2}, 0, ""}};
    for (const Case& c : cases) {
        CWindOptionsPresenter page;
        page.Load(section);
        page.selection = c.selection;
        // BeginAdd only prepares an editor. The list does not change until FinishAdd, which also
        // makes the new row the selection. The label is left empty even when the terms are copied,
        // so the user has to name the new profile.
        CWindProfileEditorPresenter editor = page.BeginAdd();
        EXPECT_EQ(editor.fields[0].Text, "");
        EXPECT_EQ(editor.fields[1].Text, c.seedC1);
        editor.fields[0].Text = "NEW";
        // Fills the first five terms because the blank seed leaves them empty. The sixth, the base
        // elevation, may stay as it was seeded.
        for (int i = 1; i <= 5; ++i) editor.fields[static_cast<std::size_t>(i)].Text = "1";
        page.FinishAdd(editor);
        ASSERT_EQ(page.rows.size(), 4u);
        EXPECT_EQ(page.CellText(c.newRow, 0), "NEW");
        EXPECT_EQ(page.selection, std::vector<int>{c.newRow});
    }
    // A profile with fewer terms shows them empty and comes back with empty places.
    CWindOptionsPresenter page;
    page.Load(section);
    EXPECT_EQ(page.CellText(1, 6), "");
    EXPECT_EQ(CWindOptionsPresenter::FormatRow(page.rows[1].values), "Wind Profile = B; Kz = 6, 7, 8, 9, 10, ;");
}

// Checks what a preset overwrites, the order of the editor's checks, and which fields may be
// blank.
TEST(OptionsWindPage, EditorPresetsAndChecks)
{
    ScopedFakeServices services;
    CWindProfileEditorPresenter editor;
    // A blank profile with only a base elevation; false opens the editor for adding. The preset
    // then fills the five terms and must leave both the label and the 12.5 alone.
    editor.Load({"", "", "", "", "", "", "12.5"}, false);
    editor.ApplyPreset(32851);
    EXPECT_EQ(editor.Values(), (std::array<std::string, 7>{"", "2.01", "1200", "2", "7.0", "33", "12.5"}));
    EXPECT_EQ(editor.Validate().message, "Please enter a valid label");
    // Each case spoils one field of an otherwise valid row. A term may not be blank, as field 3
    // shows. The base elevation may be, as the loaded row has none, but a text given there must
    // still be a number.
    const std::vector<std::tuple<int, std::string, std::string>> cases = {
        {0, "ABCDEFGHIJKLM", "Please enter a maximum of 12 characters."},
        {0, "A=B", "The Label may not contain \"=\"."},
        {3, "", "Please enter a value"},
        {4, "x", "Please enter a valid number."},
        {6, "y", "Please enter a valid number."},
    };
    for (const auto& [field, text, message] : cases) {
        CWindProfileEditorPresenter e;
        e.Load({"W", "2.01", "900", "2", "9.5", "15", ""}, true);
        EXPECT_EQ(e.Caption(), "Edit Wind Profile");
        e.fields[static_cast<std::size_t>(field)].Text = text;
        const FormRefusal refusal = e.Validate();
        EXPECT_EQ(refusal.field, field) << text;
        EXPECT_EQ(refusal.message, message) << text;
    }
    // Zero terms and a negative c2 or base elevation are terms.
    CWindProfileEditorPresenter e;
    e.Load({"W", "0", "0", "-2", "9.5", "15", "-20"}, true);
    EXPECT_FALSE(e.Validate());
}

// Every number of the option pages and their editors passes the model file's own
// rules, the input check's test of its item: a value the file would refuse (beyond
// the magnitude no tower reaches, negative where the quantity cannot be) is refused
// on its field with the check's message, and nothing is written.
TEST(OptionsSheet, NumbersTheModelFileRefusesAreRefusedOnTheirFields)
{
    ScopedFakeServices services;
    struct Case {
        const char* what;
        // Holds the whole run of a case as a function, which creates its own sheet or editor when
        // called. No value from one case can then cause the refusal of another.
        std::function<FormRefusal()> validate;
        int field;
        std::string message;
    };
    // Wraps a change to the sheet as a check. set is captured by value because the returned
    // function runs long after this call has ended. The page number is dropped on the way: the
    // cases compare only the field number within the page and the message.
    const auto sheetField = [](std::function<void(COptionsSheetPresenter&)> set) {
        return [set]() {
            COptionsSheetPresenter sheet({"Analysis = Truss;", "ADF = 0.00256"}, Source());
            set(sheet);
            const COptionsSheetPresenter::Refusal refusal = sheet.Validate();
            return FormRefusal{refusal.field, refusal.message};
        };
    };
    // Starts from a row that passes every check and replaces a single field, so the refusal must
    // come from that text.
    const auto profile = [](int field, const char* text) {
        return [field, text]() {
            CWindProfileEditorPresenter editor;
            editor.Load({"W", "2.01", "900", "2", "9.5", "15", ""}, true);
            editor.fields[static_cast<std::size_t>(field)].Text = text;
            return editor.Validate();
        };
    };
    const auto limit = [](int field, const char* text) {
        return [field, text]() {
            CLimitOptionsPresenter dialog;
            dialog.SetDefaults();
            dialog.fields[static_cast<std::size_t>(field)].Text = text;
            return dialog.Validate();
        };
    };
    const auto bolt = [](int field, const char* text) {
        return [field, text]() {
            CBoltEditorPresenter editor;
            // This array has nine places, the letters for threads and default among them. The
            // editor's fields are only its edit boxes, so the two are not numbered alike; the
            // cases use the named constants for the boxes.
            const std::array<std::string, 9> row = {"B", "0.625", "120", "Y", "1.5", "1", "1.25", "", "N"};
            editor.Load(&row, true, {});
            editor.fields[static_cast<std::size_t>(field)].Text = text;
            return editor.Validate();
        };
    };
    // The upper bound belongs to the item: 1 for ADF, 1000 for Shape and the factors, 1000000 for
    // loads and heights. Negative c1, Zg, Alpha or Zmin values fall under a sign rule with its own
    // message. Runs with 99999999 never gets as far as a range, since its eight characters are
    // refused first.
    const std::vector<Case> cases = {
        {"ADF", sheetField([](COptionsSheetPresenter& s) { s.wind.adf.Text = "1e308"; }), CWindOptionsPresenter::kAdf,
         "Invalid ADF data - beyond 1, which no tower reaches."},
        {"Shape", sheetField([](COptionsSheetPresenter& s) { s.wind.shape.Text = "1e6"; }),
         CWindOptionsPresenter::kShape, "Invalid Shape data - beyond 1000, which no tower reaches."},
        {"dead load factor", sheetField([](COptionsSheetPresenter& s) { s.deadLoads.fields[1].Text = "5000"; }), 1,
         "Invalid Dead Load Factors (secondary) data - beyond 1000, which no tower reaches."},
        {"worker load", sheetField([](COptionsSheetPresenter& s) { s.deadLoads.fields[3].Text = "1e7"; }), 3,
         "Invalid Worker Load data - beyond 1000000, which no tower reaches."},
        {"worker load safety factor", sheetField([](COptionsSheetPresenter& s) { s.deadLoads.fields[4].Text = "1e4"; }),
         4, "Invalid Worker SF data - beyond 1000, which no tower reaches."},
        {"runs", sheetField([](COptionsSheetPresenter& s) { s.analysis.runs.Text = "99999999"; }),
         CAnalysisOptionsPresenter::kRuns, "Please enter a maximum of 5 characters."},
        {"c1", profile(1, "-2.01"), 1, "Invalid value in Kz (c1) field."},
        {"Zg", profile(2, "1e7"), 2, "Invalid Kz (Zg) data - beyond 1000000, which no tower reaches."},
        {"Alpha", profile(4, "-9.5"), 4, "Invalid value in Kz (Alpha) field."},
        {"Zmin", profile(5, "-15"), 5, "Invalid value in Kz (Zmin) field."},
        {"base elevation", profile(6, "2e6"), 6,
         "Invalid Kz (base elevation) data - beyond 1000000, which no tower reaches."},
        {"starting load multiplier", limit(0, "1e5"), 0,
         "Invalid Options (starting load multiplier) data - beyond 1000, which no tower reaches."},
        {"member convergence", limit(5, "5000"), 5,
         "Invalid Options (member convergence) data - beyond 1000, which no tower reaches."},
        {"bolt diameter", bolt(CBoltEditorPresenter::kDiameter, "2000"), CBoltEditorPresenter::kDiameter,
         "Invalid Bolt (diameter) data - beyond 1000, which no tower reaches."},
        {"bolt Fu", bolt(CBoltEditorPresenter::kFu, "1e5"), CBoltEditorPresenter::kFu,
         "Invalid Bolt (Fu) data - beyond 1000, which no tower reaches."},
        {"bolt end distance", bolt(CBoltEditorPresenter::kEnd, "1e4"), CBoltEditorPresenter::kEnd,
         "Invalid Bolt (end distance) data - beyond 1000, which no tower reaches."},
    };
    for (const Case& c : cases) {
        const FormRefusal refusal = c.validate();
        EXPECT_TRUE(refusal) << c.what;
        EXPECT_EQ(refusal.field, c.field) << c.what;
        EXPECT_EQ(refusal.message, c.message) << c.what;
    }
    // Within the rules every page passes.
    COptionsSheetPresenter sheet({"Analysis = Truss;"}, Source());
    sheet.wind.adf.Text = "0.00256";
    sheet.wind.shape.Text = "4";
    sheet.deadLoads.fields[3].Text = "300";
    EXPECT_FALSE(sheet.Validate());
    // profile and bolt return a function, and the second pair of brackets runs it. Without them
    // the test would look at the function object and not at a refusal.
    EXPECT_FALSE(profile(2, "1200")());
    EXPECT_FALSE(bolt(CBoltEditorPresenter::kFu, "150")());
}

// The editor's fields as the record form's host shows them: a field per edit
// box with its label and hint, texts carried both ways, never checked by the form.
TEST(OptionsWindPage, TheEditorsFormCarriesItsFields)
{
    ScopedFakeServices services;
    CWindProfileEditorPresenter editor;
    editor.Load({"W", "2.01", "900", "2", "9.5", "15", ""}, true);
    std::vector<OptionEditorField> fields;
    // Each form field takes the address of the editor's own field. The editor must therefore
    // outlive the form and stay where it is in memory while the form is in use.
    for (std::size_t i = 0; i < editor.fields.size(); ++i)
        fields.push_back({CWindProfileEditorPresenter::Labels()[i], &editor.fields[i]});
    COptionEditorForm form(editor.Caption(), fields);
    const RecordFormSpec& table = form.Form().Spec();
    EXPECT_EQ(table.title, "Edit Wind Profile");
    ASSERT_EQ(table.fields.size(), 7u);
    EXPECT_EQ(table.fields[6].label, "Base elevation");
    EXPECT_EQ(table.fields[1].hint, "c1=Enter the term in the equation");
    EXPECT_EQ(form.Form().Text(4), "9.5");
    // A typed text reaches the presenter as typed; the presenter's preset comes back.
    form.Form().SetText(0, "");
    // 5:6 is no valid number and the label is empty, yet the form accepts both. Checking is the
    // presenter's task, so that its messages and their order hold wherever the editor is shown.
    form.Form().SetText(2, "5:6");
    EXPECT_FALSE(form.Form().Validate());
    // Texts move between form and presenter only when asked: FromForm takes the typed ones over
    // before Validate, and ToForm shows what a preset changed. Without the first call the
    // presenter would check its old texts.
    form.FromForm();
    EXPECT_EQ(editor.fields[2].Text, "5:6");
    EXPECT_EQ(editor.Validate().message, "Please enter a valid label");
    editor.ApplyPreset(32853);
    form.ToForm();
    // The preset replaced the typed 5:6 with its own 700, while the label stays empty because
    // presets do not touch it.
    EXPECT_EQ(form.Form().Text(2), "700");
    EXPECT_EQ(form.Form().Text(0), "");
}

// ---------------------------------------------------------------- Redundants

TEST(OptionsRedundantPage, LabelsAreProposedAndNeverRenumbered)
{
    // Def is tried first, then the letters in order. Taken labels are compared without regard to
    // case, so def blocks Def, and a gap is filled before the end of the list is extended: with
    // Def and B taken, A is next.
    const std::vector<std::pair<std::vector<std::string>, std::string>> labels = {
        {{}, "Def"},
        {{"Def"}, "A"},
        {{"def", "A", "B"}, "C"},
        {{"Def", "B"}, "A"},
    };
    for (const auto& [taken, next] : labels) EXPECT_EQ(CRedundantOptionsPresenter::FirstFreeLabel(taken), next);
    std::vector<std::string> all = {"Def"};
    // With Def and all 26 letters taken, the search goes on with two letters, AA and then AB.
    for (char c = 'A'; c <= 'Z'; ++c) all.push_back(std::string(1, c));
    EXPECT_EQ(CRedundantOptionsPresenter::FirstFreeLabel(all), "AA");
    all.push_back("AA");
    EXPECT_EQ(CRedundantOptionsPresenter::FirstFreeLabel(all), "AB");

    // Loads the same kind of record in three spellings: with keys, with keys in other case, and as
    // a plain list. All must end in the same three columns of label, section and material.
    CRedundantOptionsPresenter page(Source().sections);
    page.Load({"Redundant = Def; Section = L3x3x1/4; MAT = 1;", "REDUNDANT = A; SECTION = L4x4x1/4; mat = 2;",
               "Redundant = B, 2L3x3x1/4, 1;"});
    ASSERT_EQ(page.rows.size(), 3u);
    EXPECT_EQ(page.rows[2].values, (std::array<std::string, 3>{"B", "2L3x3x1/4", "1"}));
    // Deletes the row Def. The other rows must keep the labels A and B, since a label is a name
    // that other parts of a model may use and not a row number.
    page.selection = {0};
    page.DeleteSelected();
    EXPECT_EQ(page.CellText(0, 0), "A");
    EXPECT_EQ(page.CellText(1, 0), "B");
    // Add proposes the first free label with the last row's section and material.
    CRedundantEditorPresenter editor = page.BeginAdd();
    EXPECT_EQ(editor.label, "Def");
    // Index 1 of the section codes is the one that lists the double angles. The editor finds it
    // from the section it was given, 2L3x3x1/4, which is in that list.
    EXPECT_EQ(editor.code, 1);
    EXPECT_EQ(editor.Values(), (std::array<std::string, 3>{"Def", "2L3x3x1/4", "1"}));
    page.FinishAdd(editor);
    // Def was free again after the deletion and is proposed first. The new row still goes to the
    // end of the list, whatever its label.
    EXPECT_EQ(page.CellText(2, 0), "Def");
    EXPECT_EQ(page.selection, std::vector<int>{2});
}

TEST(OptionsRedundantPage, TheEditorKeepsWhatItsListsLack)
{
    CRedundantEditorPresenter empty(Source().sections);
    empty.Load({"Def", "", "2"}, false);
    EXPECT_EQ(empty.Caption(), "Add Redundant");
    // With no section given, the editor takes the first one its list offers, so the values never
    // go out with a blank section.
    EXPECT_EQ(empty.Values(), (std::array<std::string, 3>{"Def", "L2x2x3/16", "2"}));

    CRedundantEditorPresenter editor(Source().sections);
    // Neither the section nor the material is in the editor's lists. Both must come back
    // unchanged, or opening and closing the editor would alter the record; material 3 is added as
    // the last entry for this.
    editor.Load({"R", "W8x31", "3"}, true);
    EXPECT_EQ(editor.Caption(), "Edit Redundant");
    EXPECT_EQ(editor.materials.back(), "3");
    EXPECT_EQ(editor.Values(), (std::array<std::string, 3>{"R", "W8x31", "3"}));
    editor.SelectMaterial(0);
    // Choosing a code replaces the section by the first one listed for it. This is the point at
    // which the unlisted W8x31 is given up, because the user asked for another kind.
    editor.SelectCode(1);
    EXPECT_EQ(editor.Values(), (std::array<std::string, 3>{"R", "2L3x3x1/4", "1"}));
}

// ---------------------------------------------------------------- Bolts

TEST(OptionsBoltPage, TheEditorReadsLettersAsTheModel)
{
    struct Case {
        std::string line;
        int threads, holes;
    };
    // Threads is 0 for Y and 1 for N; holes is 0 for d, 1 for p and 2 for an empty place. The last
    // line stops after the strength, and its missing places must read just like empty ones.
    const std::vector<Case> cases = {
        {"Bolt = B, 0.5, 120, y, , , , d, N;", 0, 0},
        {"Bolt = B, 0.5, 120, N, , , , p, N;", 1, 1},
        {"Bolt = B, 0.5, 120, Y, , , , , N;", 0, 2},
        {"Bolt = B, 0.5, 120;", 0, 2}, // an empty place keeps the model's default
    };
    for (const Case& c : cases) {
        CBoltOptionsPresenter page;
        page.Load({c.line});
        page.selection = {0};
        CBoltEditorPresenter editor;
        ASSERT_TRUE(page.BeginEdit(editor));
        EXPECT_EQ(editor.threads, c.threads) << c.line;
        EXPECT_EQ(editor.holes, c.holes) << c.line;
        // What the editor writes reads back the same in the model.
        auto model = ReadBoltRecord(c.line);
        // Compares through the model's reader and not as text, since the editor writes out places
        // the short line left off. What counts is that threads and hole flags mean the same as
        // before.
        auto written = ReadBoltRecord(page.FormatRow(editor.Values()));
        EXPECT_EQ(written->ThreadsExcluded, model->ThreadsExcluded) << c.line;
        EXPECT_EQ(written->Drilled, model->Drilled) << c.line;
        EXPECT_EQ(written->Punched, model->Punched) << c.line;
    }
    CBoltOptionsPresenter page;
    page.Load({"Bolt = B, 0.5, 120, Y, , , , , N;"});
    // The list shows A where the record has an empty hole place. It is only for display: the
    // written line keeps the place empty.
    EXPECT_EQ(page.CellText(0, 7), "A");
}

// Follows the default bolt through every change of the list. The page holds the default as a label
// apart from the rows, so it has to be kept in step when rows are added, renamed or deleted.
TEST(OptionsBoltPage, TheDefaultSurvivesAddEditAndDelete)
{
    CBoltOptionsPresenter page;
    page.Load({"Bolt = B1, 0.5, 120, Y, , , , , N;", "Bolt = B2, 0.625, 120, Y, , , , , y;",
               "Bolt = A0, 0.75, 120, Y, , , , , N;"});
    EXPECT_EQ(page.defaultLabel, "B2");
    // The box lists the labels in sorted order, not in row order, so its index must not be used as
    // a row number. B2 is row 1 but entry 2, and entry 1 is B1 in row 0.
    EXPECT_EQ(page.DefaultBoxItems(), (StringList{"A0", "B1", "B2"}));
    EXPECT_EQ(page.DefaultBoxSelection(), 2);
    page.SelectDefault(1); // B1
    // Add after the one selected row, copying it but not its default mark.
    page.selection = {0};
    // B1 is the default at this point, and the new row is a copy of it. The mark is set to N in
    // the copy, because two bolts would otherwise claim to be the default.
    CBoltEditorPresenter editor = page.BeginAdd();
    EXPECT_EQ(editor.Values()[8], "N");
    editor.fields[0].Text = "C9";
    page.FinishAdd(editor);
    EXPECT_EQ(page.CellText(1, 0), "C9");
    EXPECT_EQ(page.defaultLabel, "B1");
    // Renaming the default bolt keeps it the default.
    page.selection = {0};
    ASSERT_TRUE(page.BeginEdit(editor));
    editor.fields[0].Text = "B1X";
    page.FinishEdit(editor);
    EXPECT_EQ(page.defaultLabel, "B1X");
    // The rows are now B1X, C9, B2 and A0, so this deletes B2, which the file had marked as
    // default. The default chosen since then must not change.
    page.selection = {2};
    page.DeleteSelected();
    EXPECT_EQ(page.defaultLabel, "B1X");
    // The row came from a line ending in N. The Y written here follows from the default label at
    // the time of writing, not from the letter that was loaded.
    EXPECT_EQ(page.FormatRow(page.rows[0].values), "Bolt = B1X, 0.5, 120, Y, , , , , Y;");
    EXPECT_EQ(page.FormatRow(page.rows[1].values), "Bolt = C9, 0.5, 120, Y, , , , , N;");
    // Deleting the default leaves none.
    page.selection = {0};
    page.DeleteSelected();
    EXPECT_EQ(page.defaultLabel, "");
    EXPECT_EQ(page.DefaultBoxSelection(), -1);
}

TEST(OptionsBoltPage, InsertPositionsPresetsAndLabels)
{
    ScopedFakeServices services;
    const StringList section = {"Bolt = B1, 0.5, 120, Y, , , , , N;", "Bolt = B2, 0.625, 120, Y, , , , , N;"};
    // The same placing as for wind profiles: below a single selected row, otherwise at the top.
    // {1} gives row 2, while {0, 1} gives row 0.
    const std::vector<std::pair<std::vector<int>, int>> positions = {{{}, 0}, {{0}, 1}, {{1}, 2}, {{0, 1}, 0}};
    for (const auto& [selection, at] : positions) {
        CBoltOptionsPresenter page;
        page.Load(section);
        page.selection = selection;
        CBoltEditorPresenter editor = page.BeginAdd();
        if (selection.size() > 1) {
            // With several rows selected nothing is copied and the threads choice stays open,
            // shown as -1. The preset applied next sets it to N.
            EXPECT_EQ(editor.threads, -1);
        }
        editor.ApplyPreset(32816);
        // A preset fills the label as well, unlike the wind presets, but leaves the default mark.
        // The expected array therefore takes the last value from the editor itself.
        EXPECT_EQ(editor.Values(), (std::array<std::string, 9>{"QVR Legacy 3/4", "0.750", "75.0", "N", "1.875",
                                                                "1.125", "1.250", "", editor.defaultValue}));
        EXPECT_FALSE(editor.Validate());
        page.FinishAdd(editor);
        EXPECT_EQ(page.CellText(at, 0), "QVR Legacy 3/4");
    }
    // B1 is being edited, so only the label of the other row is taken, and b2 counts as the same
    // label. A comma would split the record into one more place. Field 3 is already a number box,
    // as the threads letter is a choice and not among the fields.
    const std::vector<std::tuple<int, std::string, std::string>> refused = {
        {0, "B2", "Another bolt already has the label \"B2\"."},
        {0, "b2", "Another bolt already has the label \"b2\"."},
        {0, "A,B", "The Label may not contain \",\"."},
        {0, "   ", "Please enter a valid label"},
        {0, std::string(16, 'L'), "Please enter a maximum of 15 characters."},
        {1, "", "Please enter a value"},
        {3, "0", "Please enter a non-zero number."},
    };
    for (const auto& [field, text, message] : refused) {
        CBoltOptionsPresenter page;
        page.Load(section);
        page.selection = {0};
        CBoltEditorPresenter editor;
        ASSERT_TRUE(page.BeginEdit(editor));
        editor.fields[static_cast<std::size_t>(field)].Text = text;
        const FormRefusal refusal = editor.Validate();
        EXPECT_EQ(refusal.field, field) << text;
        EXPECT_EQ(refusal.message, message) << text;
    }
    CBoltEditorPresenter editor;
    // The longest label allowed and only the diameter and strength filled in: the remaining
    // numbers may stay blank, and the record then leaves their places empty.
    const std::array<std::string, 9> row = {std::string(15, 'L'), "1", "2", "Y", "", "", "", "", "N"};
    editor.Load(&row, false, {});
    EXPECT_FALSE(editor.Validate());
}

// ---------------------------------------------------------------- Design profiles

TEST(OptionsProfilePage, FamiliesAndAbsentKeys)
{
    ScopedFakeServices services;
    struct Case {
        std::string stored;
        std::string selectedEntry;
    };
    // The stored code is found in the list without regard to case and shown as the full entry. ese
    // therefore comes back in the spelling of the list once the editor's values are taken.
    const std::vector<Case> families = {
        {"ESE", "ESE - All single angles"},
        {"ese", "ESE - All single angles"},
        {"Keep selected", "Keep selected"},
        {"ESE35", "ESE35 - All single angles with leg width = 3 1/2 inches"},
        {"Unknown7", "Unknown7"}, // kept as an extra entry
        {"", ""},
    };
    for (const Case& c : families) {
        CDesignProfileEditorPresenter editor;
        const std::array<std::string, 7> row = {"P", c.stored, "", "", "", "", ""};
        editor.Load(&row, true, {});
        // An empty stored family leaves the index at -1, which must not be used to look into the
        // list. It stands for no choice and is written as an empty value.
        const std::string shown = editor.family < 0 ? "" : editor.families[static_cast<std::size_t>(editor.family)];
        EXPECT_EQ(shown, c.selectedEntry) << c.stored;
        EXPECT_EQ(editor.Values()[1], c.stored.empty() ? "" : CDesignProfileEditorPresenter::FamilyCode(c.selectedEntry));
    }
    // Absent keys stay absent, blank fields leave theirs out: the model's defaults apply.
    EXPECT_EQ(CDesignProfileOptionsPresenter::FormatRow({"P", "", "", "", "", "", ""}), "Profile = P;");
    // A field holding only a blank counts as empty, so Stress, given as " ", is left out just like
    // the truly empty one.
    EXPECT_EQ(CDesignProfileOptionsPresenter::FormatRow({"P", "ESE4", " ", "200", "3", "", " "}),
              "Profile = P; SectionFamily = ESE4; klr = 200; Avail = 3;");
    CMemberDesignProfile profile;
    profile.SourceLine = CDesignProfileOptionsPresenter::FormatRow({"P", "", "", "", "", "", ""});
    // Reading a line with nothing but the label gives the model's own values, 1.0 for Stress and 2
    // for Avail. Writing empty items, or values of the page's choosing, would take that decision
    // away from the model.
    profile.ParseProfile();
    EXPECT_EQ(profile.Stress, 1.0);
    EXPECT_EQ(profile.Avail, 2);

    // An availability the list lacks is kept.
    CDesignProfileEditorPresenter editor;
    const std::array<std::string, 7> row = {"P", "EDE", "0.9", "150", "3", "2.0", "0.25"};
    // False opens the editor for adding: everything is copied from the row except the label, which
    // must be new. The list holds the labels in use, and p is refused because P is among them.
    editor.Load(&row, false, {"P"});
    EXPECT_EQ(editor.Caption(), "Add Member Profile");
    EXPECT_EQ(editor.fields[CDesignProfileEditorPresenter::kLabel].Text, "");
    editor.fields[CDesignProfileEditorPresenter::kLabel].Text = "p";
    EXPECT_EQ(editor.Validate().message, "Another profile already has the label \"p\".");
    editor.fields[CDesignProfileEditorPresenter::kLabel].Text = "ABCDEFGHIJKL";
    EXPECT_FALSE(editor.Validate());
    EXPECT_EQ(editor.Values(), (std::array<std::string, 7>{"ABCDEFGHIJKL", "EDE", "0.9", "150", "3", "2.0", "0.25"}));
    editor.fields[CDesignProfileEditorPresenter::kLabel].Text = "ABCDEFGHIJKLM";
    EXPECT_EQ(editor.Validate().message, "Please enter a maximum of 12 characters.");
    editor.fields[CDesignProfileEditorPresenter::kLabel].Text = "Q";
    editor.fields[CDesignProfileEditorPresenter::kStress].Text = "1;";
    EXPECT_EQ(editor.Validate().message, "The Stress may not contain \";\".");
}

TEST(OptionsProfilePage, TheFamilyIsReadFromEitherKeyAndWrittenAsSectionFamily)
{
    CDesignProfileOptionsPresenter page;
    const StringList section = {"Profile = P1; Section = ESE4; Stress = 0.9;", "Profile = P2; SectionFamily = EDE;"};
    page.Load(section);
    ASSERT_EQ(page.rows.size(), 2u);
    EXPECT_EQ(page.CellText(0, 1), "ESE4");
    EXPECT_EQ(page.CellText(1, 1), "EDE");
    CDesignProfileEditorPresenter editor;
    page.selection = {0};
    ASSERT_TRUE(page.BeginEdit(editor));
    EXPECT_EQ(editor.families[static_cast<std::size_t>(editor.family)],
              "ESE4 - All single angles with leg width = 4 inches");
    editor.fields[CDesignProfileEditorPresenter::kStress].Text = "0.8";
    page.FinishEdit(editor);
    StringList lines;
    // Save returns an entry for each line, marked keep if the file's line is to stand as it is.
    // The marker text makes kept lines visible in the comparison, where a line rewritten to the
    // same text would otherwise look equal.
    for (const OptionOutputLine& line : page.Save(section).lines) lines.push_back(line.keep ? "(kept)" : line.text);
    // The family was not edited: its item stays as the file spells it.
    EXPECT_EQ(lines, (StringList{"Profile = P1; Section = ESE4; Stress = 0.8;", "(kept)"}));
    // An edited family is set in the item the line has, and reads back.
    page.Load(section);
    page.selection = {0};
    ASSERT_TRUE(page.BeginEdit(editor));
    // Takes the last entry of the list, which is not the ESE4 the record has, without tying the
    // test to a particular family.
    editor.family = static_cast<int>(editor.families.size()) - 1;
    const std::string family = editor.families[static_cast<std::size_t>(editor.family)];
    page.FinishEdit(editor);
    const OptionGroupOutput output = page.Save(section);
    ASSERT_FALSE(output.lines.front().keep);
    CDesignProfileOptionsPresenter again;
    again.Load({output.lines.front().text});
    ASSERT_EQ(again.rows.size(), 1u);
    // The entries read as code, blank, dash, description. Comparing the start of the entry with
    // the code read back plus one blank makes sure that the whole code was written and not just
    // the beginning of a longer one.
    EXPECT_EQ(family.substr(0, again.CellText(0, 1).size() + 1), again.CellText(0, 1) + " ") << output.lines.front().text;
    EXPECT_EQ(output.lines.front().text.find("SectionFamily"), std::string::npos) << output.lines.front().text;
}

TEST(OptionsProfilePage, AddCopiesTheFirstSelectedRowAndAppends)
{
    CDesignProfileOptionsPresenter page;
    page.Load({"Profile = P1; SectionFamily = ESE4; Stress = 0.9;", "Profile = P2; Stress = ;", "Profile = P3;"});
    // Profiles are appended at the end even when rows are selected, unlike wind profiles and
    // bolts. The new line holds only its label, since the copied row has no values to pass on.
    page.selection = {2, 1};
    CDesignProfileEditorPresenter editor = page.BeginAdd();
    EXPECT_EQ(editor.fields[CDesignProfileEditorPresenter::kLabel].Text, "");
    editor.fields[CDesignProfileEditorPresenter::kLabel].Text = "P4";
    page.FinishAdd(editor);
    EXPECT_EQ(page.rows.back().values[0], "P4");
    // An edited row changes only what was edited: the file's "Stress = ;" stays as it stood.
    page.selection = {1};
    ASSERT_TRUE(page.BeginEdit(editor));
    editor.fields[CDesignProfileEditorPresenter::kKlr].Text = "150";
    page.FinishEdit(editor);
    StringList lines;
    // Save is given the very lines the page was loaded from, as it needs them to tell which rows
    // are unchanged and to set single items in the others. In P2 only klr is added, behind the
    // empty Stress item.
    for (const OptionOutputLine& line : page.Save({"Profile = P1; SectionFamily = ESE4; Stress = 0.9;",
                                                   "Profile = P2; Stress = ;", "Profile = P3;"})
                                            .lines)
        lines.push_back(line.keep ? "(kept)" : line.text);
    EXPECT_EQ(lines, (StringList{"(kept)", "Profile = P2; Stress = ; klr = 150;", "(kept)", "Profile = P4;"}));
}

// ---------------------------------------------------------------- the sheet

TEST(OptionsSheet, UntouchedSectionsComeBackByteForByteWithoutAnEdit)
{
    // Each model gets its own fake services and application, so messages and saved settings of one
    // cannot influence the next. The fixture is there to bring in all kinds of option lines.
    for (const std::string& path :
         {Example("suspension-tower.quarb"), Example("frame-model.quarb"), Fixture("options-all-kinds.quarb")}) {
        ScopedFakeServices services;
        // Queues the answer No for questions that opening the model may ask, since no user is
        // there to give one.
        services.messages.answers.assign(4, MessageResult::No);
        CApplication app;
        ModelFileCheckResult check;
        ASSERT_TRUE(app.Open(path, check)) << path;
        const StringList section = OptionSectionOf(app.Document());
        ASSERT_FALSE(section.empty()) << path;
        COptionsSheetPresenter sheet(section, OptionsModelSourceOf(app.Document()));
        EXPECT_EQ(sheet.Collect(), section) << path;
        // A change taken back is no change.
        sheet.general.towerId.Text += "x";
        sheet.general.towerId.Text.pop_back();
        // Remembers the chosen entry, selects none and goes back to it. The bolt lines must
        // compare as unchanged after this, just as the tower ID does after a letter is added and
        // removed.
        const int chosen = sheet.bolts.DefaultBoxSelection();
        sheet.bolts.SelectDefault(-1);
        sheet.bolts.SelectDefault(chosen);
        const std::size_t undo = app.Document().UndoCount();
        COptionsSheetPresenter::Refusal refusal;
        // Applying succeeds although there is nothing to write. It must not leave an undo step, or
        // the user would have to undo something that never changed the model.
        ASSERT_TRUE(ApplyOptionsSheet(app, sheet, refusal)) << path;
        EXPECT_EQ(app.Document().UndoCount(), undo) << path;
        EXPECT_EQ(OptionSectionOf(app.Document()), section) << path;
    }
}

// Runs a change from the page through the merge and the document into the model. The expected
// section is built from the original one, so each line not named below is required to stay as it
// was.
TEST(OptionsSheet, AChangeRewritesOnlyItsLinesInPlace)
{
    ScopedFakeServices services;
    services.messages.answers.assign(4, MessageResult::No);
    CApplication app;
    ModelFileCheckResult check;
    ASSERT_TRUE(app.Open(Fixture("options-all-kinds.quarb"), check));
    const StringList section = OptionSectionOf(app.Document());
    COptionsSheetPresenter sheet(section, OptionsModelSourceOf(app.Document()));
    // The fixture as the pages read it.
    EXPECT_EQ(sheet.general.towerId.Text, "Second ID");
    EXPECT_EQ(sheet.general.towerType, 2);
    EXPECT_TRUE(sheet.general.rotational);
    EXPECT_EQ(sheet.bolts.defaultLabel, "B2");
    EXPECT_EQ(sheet.wind.adf.Text, "0.003");
    EXPECT_EQ(sheet.deadLoads.BuildLine(), "Dead Load Factors = 1.1,,1.3; Worker Load = 300; Worker SF = 2.5;");

    // One wind profile added after P1, the general line changed.
    sheet.wind.selection = {0};
    // P1 is the one selected row, so the new profile starts with its five terms. Its Note item is
    // no field of the page and does not go into the new line.
    CWindProfileEditorPresenter editor = sheet.wind.BeginAdd();
    editor.fields[0].Text = "P9";
    sheet.wind.FinishAdd(editor);
    sheet.general.towerId.Text = "Third";
    StringList expected = section;
    // The general line takes the first one's place, keeping its comment; the second goes.
    expected[0] = "General Info = Third; SType = Dead End; Stress = ASCE10; Restraints = Rot; / the first general line";
    // The second general line is removed before the search for P1, because erasing from a vector
    // makes iterators behind that point unusable.
    expected.erase(expected.begin() + 1);
    const auto p1 = std::find(expected.begin(), expected.end(), "Wind Profile = P1; Kz = 2.5, 800, 2.0, 9.0, 30; Note = spare;");
    ASSERT_NE(p1, expected.end());
    expected.insert(p1 + 1, "Wind Profile = P9; Kz = 2.5, 800, 2.0, 9.0, 30, ;");
    EXPECT_EQ(sheet.Collect(), expected);

    const std::size_t undo = app.Document().UndoCount();
    COptionsSheetPresenter::Refusal refusal;
    ASSERT_TRUE(ApplyOptionsSheet(app, sheet, refusal));
    // Both changes, on two pages, become a single undo step, so one undo takes back the whole OK.
    EXPECT_EQ(app.Document().UndoCount(), undo + 1);
    EXPECT_EQ(OptionSectionOf(app.Document()), expected);
    // The model was read again from the new section, and the names follow the order of the lines:
    // P9 stands directly after P1.
    EXPECT_EQ(app.Document().Model().WindProfileNames, (StringList{"P1", "P9", "P2"}));
    EXPECT_EQ(app.Document().Model().GeneralInfo, "Third");
}

TEST(OptionsSheet, OneChangedValueLeavesTheModelsOtherValues)
{
    // Each case: the section, a change, and the model's reading compared field by field.
    struct Case {
        StringList section;
        std::function<void(COptionsSheetPresenter&)> change;
    };
    // The sections hold values the pages would not write themselves, like SType = x, Restraints =
    // q or a configuration 9 that the source lacks. The change always touches another item, so
    // these must still mean the same to the model afterwards.
    const std::vector<Case> cases = {
        {{"General Info = T; SType = Heavy; Stress = asce10; Restraints = b; Color = red;"},
         [](COptionsSheetPresenter& s) { s.general.towerId.Text = "U"; }},
        {{"General Info = T; SType = x; Restraints = q;"}, [](COptionsSheetPresenter& s) { s.general.towerId.Text = "U"; }},
        {{"Analysis = frame; Limit = t; Config = 9; LC = L1; Options = 0.2,,0.02,12; CVA = t; Runs = 20; CVA Seed = 3;"},
         [](COptionsSheetPresenter& s) { s.analysis.limitSeed.Text = "7"; }},
        {{"Analysis = T; Options = 0.3;", "Analysis = Truss; Options = ,0.4;"},
         [](COptionsSheetPresenter& s) { s.analysis.runs.Text = "5"; }},
        {{"Bolt = B1, 0.625, 120, y, 1.5, 0.8, 1.0, d, Y;", "bolt = B2, 0.75, 120, N, , , , p, n;"},
         [](COptionsSheetPresenter& s) {
             s.bolts.selection = {1};
             CBoltEditorPresenter e;
             s.bolts.BeginEdit(e);
             e.fields[CBoltEditorPresenter::kFu].Text = "105";
             s.bolts.FinishEdit(e);
         }},
        {{"Profile = P1; SectionFamily = ESE4; Stress = 0.9; klr = 200; Avail = 1; Leg = 2.0; Th = 0.25;"},
         [](COptionsSheetPresenter& s) {
             s.profiles.selection = {0};
             CDesignProfileEditorPresenter e;
             s.profiles.BeginEdit(e);
             e.fields[CDesignProfileEditorPresenter::kTh].Text = "0.3125";
             s.profiles.FinishEdit(e);
         }},
    };
    for (const Case& c : cases) {
        CModelData before;
        CModelData after;
        for (const std::string& line : c.section) before.ParseOptionLine(line);
        const StringList lines = CollectAfter(c.section, c.change);
        // Makes sure the change had an effect. If the lines were still the same, all comparisons
        // below would hold without proving anything.
        ASSERT_NE(lines, c.section) << c.section.front();
        for (const std::string& line : lines) after.ParseOptionLine(line);
        const std::string where = c.section.front();
        // The items the cases change on purpose, which are the tower ID, the limit seed, the runs,
        // a bolt's Fu and a profile's Th, are left out of the comparison.
        EXPECT_EQ(before.SType, after.SType) << where;
        EXPECT_EQ(before.Stress, after.Stress) << where;
        EXPECT_EQ(before.TranslationalRestraints, after.TranslationalRestraints) << where;
        EXPECT_EQ(before.RotationalRestraints, after.RotationalRestraints) << where;
        EXPECT_EQ(before.AutoRestraints, after.AutoRestraints) << where;
        EXPECT_EQ(before.Analysis, after.Analysis) << where;
        EXPECT_EQ(before.Limit, after.Limit) << where;
        EXPECT_EQ(before.Config, after.Config) << where;
        EXPECT_EQ(before.LC, after.LC) << where;
        EXPECT_EQ(before.CVA, after.CVA) << where;
        EXPECT_EQ(before.CVASeed, after.CVASeed) << where;
        EXPECT_EQ(before.Options.StartingLoadMultiplier, after.Options.StartingLoadMultiplier) << where;
        EXPECT_EQ(before.Options.LoadMultiplierIncrement, after.Options.LoadMultiplierIncrement) << where;
        EXPECT_EQ(before.Options.IncrementSizeAtStop, after.Options.IncrementSizeAtStop) << where;
        EXPECT_EQ(before.Options.MaxTrialStiffnesses, after.Options.MaxTrialStiffnesses) << where;
        ASSERT_EQ(before.BoltCount(), after.BoltCount()) << where;
        // The model's collections count from 1, so the loop includes the count itself. The
        // assertion before it keeps the second collection from being read past its end.
        for (int i = 1; i <= before.BoltCount(); ++i) {
            const CBolt& a = *before.Bolts[i];
            const CBolt& b = *after.Bolts[i];
            EXPECT_EQ(a.Bolt, b.Bolt) << where;
            EXPECT_EQ(a.Diameter, b.Diameter) << where;
            EXPECT_EQ(a.ThreadsExcluded, b.ThreadsExcluded) << where;
            EXPECT_EQ(a.Spacing, b.Spacing) << where;
            EXPECT_EQ(a.Drilled, b.Drilled) << where;
            EXPECT_EQ(a.Punched, b.Punched) << where;
            EXPECT_EQ(a.IsDefault, b.IsDefault) << where;
        }
        ASSERT_EQ(before.DesignProfiles.Count(), after.DesignProfiles.Count()) << where;
        for (int i = 1; i <= before.DesignProfiles.Count(); ++i) {
            const CMemberDesignProfile& a = *before.DesignProfiles[i];
            const CMemberDesignProfile& b = *after.DesignProfiles[i];
            EXPECT_EQ(a.SectionFamily, b.SectionFamily) << where;
            EXPECT_EQ(a.Stress, b.Stress) << where;
            EXPECT_EQ(a.klr, b.klr) << where;
            EXPECT_EQ(a.Avail, b.Avail) << where;
            EXPECT_EQ(a.Leg, b.Leg) << where;
        }
    }
}

TEST(OptionsSheet, MergeKeepsUnreadLinesAndPlacesNewOnes)
{
    // Limit, Wind and KLR at the start of a line belong to no page. They serve as fixed points
    // that show where the merge puts the lines it writes.
    const StringList section = {"Limit = 1", "Bolt = A, 1, 1;", "Wind = x", "Bolt = B, 1, 1;", "KLR = 3"};
    // Delete both bolts, add one: it takes the first bolt's place.
    StringList lines = CollectAfter(section, [](COptionsSheetPresenter& s) {
        s.bolts.selection = {0, 1};
        s.bolts.DeleteSelected();
        // Both rows are gone, so there is nothing to copy. The written bolt shows the editor's own
        // starting values: threads Y, empty distances and hole, and no default mark.
        CBoltEditorPresenter e = s.bolts.BeginAdd();
        e.fields[0].Text = "C";
        e.fields[1].Text = "1";
        e.fields[2].Text = "2";
        s.bolts.FinishAdd(e);
    });
    EXPECT_EQ(lines, (StringList{"Limit = 1", "Bolt = C, 1, 2, Y, , , , , N;", "Wind = x", "KLR = 3"}));
    // New groups follow the groups collected before them; an empty page writes nothing.
    lines = CollectAfter(section, [](COptionsSheetPresenter& s) {
        s.deadLoads.fields[4].Text = "2";
        s.general.towerId.Text = "T";
    });
    // The general page is collected first, so its new line goes to the top. The dead load line
    // goes behind Bolt = B, the last line of a group collected before it, and so stands ahead of
    // KLR, which no page reads.
    EXPECT_EQ(lines, (StringList{"General Info = T; SType = Standard; Stress = QVR1; Restraints = Trans;", "Limit = 1",
                                 "Bolt = A, 1, 1;", "Wind = x", "Bolt = B, 1, 1;", "Worker SF = 2;", "KLR = 3"}));
    // A factor emptied removes its line.
    lines = CollectAfter({"ADF = 0.003; / kept?", "Shape = 1.7"}, [](COptionsSheetPresenter& s) { s.wind.adf.Text = ""; });
    EXPECT_EQ(lines, (StringList{"Shape = 1.7"}));
    // A changed factor is set in its line, the rest of the line as it stood.
    lines = CollectAfter({"ADF = 0.003", "Shape =  1.7  ; / dry"}, [](COptionsSheetPresenter& s) { s.wind.shape.Text = " 1.8 "; });
    EXPECT_EQ(lines, (StringList{"ADF = 0.003", "Shape =  1.8  ; / dry"}));
}

TEST(OptionsSheet, WidthsGoToTheProfileOnlyOnOk)
{
    ScopedFakeServices services;
    // Stores one width beforehand, so the sheet has to take 77 from the profile for this column
    // and its own default of 80 for a column without an entry.
    services.profile.values[{"Bolt", "Bolt_Fu"}] = "77";
    COptionsSheetPresenter sheet({}, Source());
    EXPECT_EQ(sheet.bolts.widths[2], 77);
    EXPECT_EQ(sheet.wind.widths[0], 80);
    sheet.bolts.widths[2] = 90;
    sheet.profiles.widths[6] = 33;
    EXPECT_EQ(services.profile.values.size(), 1u); // nothing before OK (Cancel writes nothing)
    sheet.analysis.runs.Text = "0";
    EditFileStruct edit;
    // Starts as true so that the accepted call below has to set it to false itself. A variable
    // that was false from the start would hide a missing assignment.
    bool hasEdit = true;
    EXPECT_TRUE(sheet.Accept(edit, hasEdit)); // refused: still nothing
    EXPECT_EQ(services.profile.values.size(), 1u);
    // Back to the empty text the sheet was opened with, so the sheet has no edit left. The widths
    // are written all the same, as they do not depend on a change of the section.
    sheet.analysis.runs.Text = "";
    EXPECT_FALSE(sheet.Accept(edit, hasEdit));
    EXPECT_FALSE(hasEdit);
    EXPECT_EQ(services.profile.values[std::make_pair(std::string("Bolt"), std::string("Bolt_Fu"))], "90");
    EXPECT_EQ(services.profile.values[std::make_pair(std::string("Profile"), std::string("Profile_Th"))], "33");
    // Widths nobody touched are written too, with the defaults 80 and 180. After an OK the profile
    // therefore holds entries for columns the user never resized.
    EXPECT_EQ(services.profile.values[std::make_pair(std::string("WindProfiles"), std::string("BaseElev"))], "80");
    EXPECT_EQ(services.profile.values[std::make_pair(std::string("Redundants"), std::string("Redundants_Section"))], "180");
}

TEST(OptionsSheet, TheEditorPositionIsReadClampedAndWrittenAfterAMove)
{
    ScopedFakeServices services;
    // Two monitors side by side, the right one starting at x 1600 and only 1024 high. The
    // rectangles are given as left, top, right and bottom.
    const std::vector<ScreenRect> monitors = {{0, 0, 1600, 1200}, {1600, 0, 2880, 1024}};
    ScreenRect rect{10, 10, 510, 410};
    // With nothing stored, Place reports false and leaves the rectangle alone, so the caller has
    // to choose a position by other means.
    EXPECT_FALSE(CEditorPosition::Place(monitors, rect));
    EXPECT_EQ(rect, (ScreenRect{10, 10, 510, 410}));
    {
        CEditorPosition position;
        position.Store();
        EXPECT_TRUE(services.profile.values.empty()); // never moved: nothing written
        // The saved corner is still on the right monitor, but a window of 500 by 400 placed there
        // would reach to 3200 and 1300, beyond its edges.
        position.Moved(2700, 900);
        position.Store();
    }
    // A position off the monitors comes back onto the nearest one, size kept.
    EXPECT_TRUE(CEditorPosition::Place(monitors, rect));
    // The window is pushed back to the monitor's right and lower edge: 2880 less 500 gives 2380,
    // and 1024 less 400 gives 624.
    EXPECT_EQ(rect, (ScreenRect{2380, 624, 2880, 1024}));
    // With this value in one coordinate the position counts as not saved, although the other one
    // is still stored.
    services.profile.values[{"EditWindows", "LocationY"}] = "-10000";
    EXPECT_FALSE(CEditorPosition::Place(monitors, rect));

    // Without a saved position the sheet stands at the pane's top right, and
    // never left of screen x 0.
    EXPECT_EQ(CEditorPosition::BesidePane({100, 80, 700, 900}, {0, 0, 500, 400}), (ScreenRect{200, 80, 700, 480}));
    EXPECT_EQ(CEditorPosition::BesidePane({0, 30, 300, 900}, {50, 50, 550, 450}), (ScreenRect{0, 30, 500, 430}));
}
