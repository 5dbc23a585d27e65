// The leg property sheet and the add-multiple-legs dialog without their
// windows: the block byte for byte, every check with its page, the redundant
// rows and their stepping, the entries a page's lists lack, the sub-lines an
// edit keeps, Insert, the series and its preview; and on the sample tower each
// leg written back reads the same, and Add Multiple is one Undo from the file.
#include "app/Application.h"
#include "leg/LegRewrite.h"
#include "app/ModelDocument.h"
#include "leg/LegSheet.h"
#include "records/RecordDialog.h"
#include "design/legdesigner/LegDiagram.h"
#include "model/Leg.h"
#include "model/ModelData.h"
#include "modelfile/LineKinds.h"
#include "modelfile/ModelFile.h"

#include "support/FakeServices.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A small catalogue: three redundants R1 to R3, three materials, two bolts.
LegSheetCatalogue Catalogue()
{
    // The lookups are lambdas that capture nothing and the lists are plain values, so the
    // catalogue can be returned by value and a test needs no open document.
    LegSheetCatalogue c;
    // Keyed by the three-letter code that starts a code entry: "ESE - Single Angle Equal Legs" is
    // looked up as "ESE". A code not listed here gives an empty list.
    c.sections = [](const std::string& code) -> StringList {
        if (code == "ESE") return {"L2x2x1/4", "L4x4x1/4", "L8x8x1/2"};
        if (code == "ESW") return {"W4x4x1/4"};
        if (code == "E4C") return {"4L4x4x1/4"};
        if (code == "EDE") return {"2L3x3x1/4"};
        return {};
    };
    // Tells the sheet which code a section from a block belongs to. Only the equal-leg single and
    // double angles are known here; any other name, such as "UNKNOWN", gives -1.
    c.sectionShape = [](const std::string& d) {
        if (d == "L2x2x1/4" || d == "L4x4x1/4" || d == "L8x8x1/2") return SectionCodeToType("ESE");
        if (d == "2L3x3x1/4") return SectionCodeToType("EDE");
        return -1;
    };
    c.materials = {"1 - 36 ksi Steel", "2 - 50 ksi Steel", "3 - 60 ksi Steel"};
    c.bolts = {"5/8 A325", "3/4 A394"};
    // Steps one place through R1 to R3 and stops at the ends: next from R3 takes min(3, 2) = 2,
    // which is R3 again, and previous from R1 stays at index 0.
    c.adjacentRedundant = [](const std::string& label, bool next) -> std::string {
        const StringList all = {"R1", "R2", "R3"};
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i] == label) return next ? all[std::min(i + 1, all.size() - 1)] : all[i == 0 ? 0 : i - 1];
        // A label outside the list, "Def" included, gives "Def" in both directions, so a row that
        // is not defined stays so when it is stepped.
        return "Def";
    };
    // Fills section and yield text for a two-character label starting with R. For "Def" it returns
    // false and leaves both outputs alone, which a redundant row shows as "Not Defined".
    c.redundantInfo = [](const std::string& label, std::string& section, std::string& fy) {
        if (label.size() != 2 || label[0] != 'R') return false;
        section = "L2x2x1/4";
        fy = "36";
        return true;
    };
    // L1 is the leg most tests edit, L2 the label that must be refused as taken, and 100_10 the
    // one the series preview must mark.
    c.legLabels = {"L1", "L2", "100_10"};
    return c;
}

// Keeps a copy of each inserted block with its line type, in call order, so a test can still read
// the lines after the sheet has cleared its own fields.
class RecordingInsertTarget : public IRecordInsertTarget {
public:
    void InsertRecord(int lineType, const StringList& lines) override { inserted.push_back({lineType, lines}); }
    std::vector<std::pair<int, StringList>> inserted;
};

std::string Text(const StringList& lines)
{
    // Every line gets a newline, the last one too, so an expected text must end with "\n" as well.
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

} // namespace

TEST(LegSheet, TheBlockByteForByte)
{
    ScopedFakeServices services;
    CLegSheetPresenter sheet(false, {}, Catalogue());
    EXPECT_EQ(sheet.Caption(), "Add Leg");
    EXPECT_TRUE(sheet.ShowsInsertAndAddMultiple());
    // Insert and Add Multiple belong to adding; a sheet opened to edit one leg offers neither.
    EXPECT_FALSE(CLegSheetPresenter(true, {"Leg = L1"}, Catalogue()).ShowsInsertAndAddMultiple());
    // A new leg: the first "ESE" section, the second material, Style A, 0 brace points, "Default".
    for (LegPage page : {LegPage::MainLeg, LegPage::Diagonals}) {
        CLegMemberPage& p = sheet.Page(page);
        EXPECT_EQ(p.code.Text(), "ESE - Single Angle Equal Legs");
        EXPECT_EQ(p.section.Text(), "L2x2x1/4");
        EXPECT_EQ(p.material.Text(), "2 - 50 ksi Steel");
        EXPECT_EQ(p.pattern.selection, 0);
        EXPECT_EQ(p.bracePoints, "0");
        EXPECT_EQ(p.boltType.Text(), "Default");
    }
    sheet.label = "L3";
    sheet.topHeight = "3";
    sheet.height = "20";
    sheet.bottomHeight = "2.5";
    sheet.stubHeight = "0";
    // SelectText picks from the list now shown. L4x4x1/4 is in the "ESE" list that the default
    // code has filled in, so no code has to be chosen first.
    sheet.Leg().section.SelectText("L4x4x1/4");
    sheet.Leg().material.SelectText("1 - 36 ksi Steel");
    sheet.Leg().SelectPattern(1);
    sheet.Leg().SetBracePoints("2");
    // The list is set directly and written as it stands: two entries give two "Leg Redundant"
    // lines in this order, while the diagonal, which has none, gets no redundant line at all.
    sheet.Leg().redundants = {"Def", "R1"};
    sheet.Diagonal().SelectPattern(1);
    // The block is read only after Ok() has accepted the sheet, and Ok() is called again after
    // each change below. ASSERT stops the test here, since a refused sheet has no block worth
    // comparing.
    ASSERT_TRUE(sheet.Ok());
    // The order of the lines is fixed, the leg's before the diagonal's and the comment last. An
    // empty field still writes its key followed by "= ", but a stagger that is off writes no line.
    EXPECT_EQ(Text(sheet.Lines()), "Leg = L3\n"
                                   "  Leg Top Height = 3\n"
                                   "  Leg Height = 20\n"
                                   "  Leg Bottom Height = 2.5\n"
                                   "  Leg Stub Height = 0\n"
                                   "  Leg Section = L4x4x1/4\n"
                                   "  Leg Material = 1 - 36 ksi Steel\n"
                                   "  Leg Pattern = 1\n"
                                   "  Leg BracePoints = 2\n"
                                   "  Leg Redundant = Def\n"
                                   "  Leg Redundant = R1\n"
                                   "  Leg Bolt Count = \n"
                                   "  Leg Bolt Type = Default\n"
                                   "  Leg Bolt Shear Planes = \n"
                                   "  Leg Bolt Bearing Surfaces = \n"
                                   "  Leg Tension Holes = \n"
                                   "  Leg Diagonal Section = L2x2x1/4\n"
                                   "  Leg Diagonal Material = 2 - 50 ksi Steel\n"
                                   "  Leg Diagonal Pattern = 1\n"
                                   "  Leg Diagonal BracePoints = 0\n"
                                   "  Leg Diagonal Bolt Count = \n"
                                   "  Leg Diagonal Bolt Type = Default\n"
                                   "  Leg Diagonal Bolt Shear Planes = \n"
                                   "  Leg Diagonal Bolt Bearing Surfaces = \n"
                                   "  Leg Diagonal Tension Holes = \n"
                                   "  Leg Comment = \n");
    sheet.stagger = true;
    sheet.label = " L4 ";  // written as typed
    ASSERT_TRUE(sheet.Ok());
    EXPECT_EQ(sheet.Lines().front(), "Leg =  L4 ");
    // The stagger line stands second from the end, between the diagonal's tension holes and the
    // comment, and appears only when the flag is set.
    EXPECT_EQ(sheet.Lines()[sheet.Lines().size() - 2], "  Leg Diagonal Stagger Factor = T");
}

TEST(LegSheet, ChecksInOrderWithTheirPages)
{
    ScopedFakeServices services;
    // Each case puts one fault into a sheet that would otherwise pass, so the refusal can only
    // come from that fault. The text in "what" names the case when a check fails.
    struct Case {
        std::string what;
        std::function<void(CLegSheetPresenter&)> set;
        LegPage page;
        int field;
        std::string message;
    };
    // The length and size cases sit just past their limits: 13 characters against 12, 41 against
    // 40, 17 brace points against 16, six digits against five. Labels are trimmed for checking, so
    // two blanks count as empty and " L2" clashes with L2. Both member pages share the same field
    // numbers, so a refusal needs its page as well.
    const Case cases[] = {
        {"13 characters", [](auto& s) { s.label = "ABCDEFGHIJKLM"; }, LegPage::General, kLegLabel,
         "Please enter a maximum of 12 characters."},
        {"empty label", [](auto& s) { s.label = "  "; }, LegPage::General, kLegLabel, "Please enter at least 1 characters."},
        {"semicolon", [](auto& s) { s.label = "A;B"; }, LegPage::General, kLegLabel, "Label may not hold \";\"."},
        {"another leg's label", [](auto& s) { s.label = " L2"; }, LegPage::General, kLegLabel,
         "The model has a leg labelled L2 already. Please enter another label."},
        {"feet and inches", [](auto& s) { s.topHeight = "10:6"; }, LegPage::General, kLegTopHeight,
         "Please enter a valid number."},
        {"empty height", [](auto& s) { s.height = ""; }, LegPage::General, kLegHeight, "Please enter a value"},
        {"negative stub", [](auto& s) { s.stubHeight = "-1"; }, LegPage::General, kLegStubHeight,
         "Please enter a non-negative number."},
        {"long comment", [](auto& s) { s.comment = std::string(41, 'c'); }, LegPage::General, kLegComment,
         "Please enter a maximum of 40 characters."},
        {"comment semicolon", [](auto& s) { s.comment = "a;b"; }, LegPage::General, kLegComment,
         "Comment may not hold \";\"."},
        {"brace points 17", [](auto& s) { s.Leg().bracePoints = "17"; }, LegPage::MainLeg, kLegBracePoints,
         "Please enter an integer less than or equal to 16."},
        {"zero bolts", [](auto& s) { s.Leg().boltCount = "0"; }, LegPage::MainLeg, kLegBoltCount,
         "Please enter a non-zero integer."},
        {"six digits", [](auto& s) { s.Leg().shearPlanes = "123456"; }, LegPage::MainLeg, kLegShearPlanes,
         "Please enter a maximum of 5 characters."},
        {"not an integer", [](auto& s) { s.Leg().bearingSurfaces = "1.5"; }, LegPage::MainLeg, kLegBearingSurfaces,
         "Please enter a valid non-negative integer."},
        {"zero holes", [](auto& s) { s.Leg().tensionHoles = "0"; }, LegPage::MainLeg, kLegTensionHoles,
         "Please enter a non-zero number."},
        {"diagonal zero bolts", [](auto& s) { s.Diagonal().boltCount = "0"; }, LegPage::Diagonals, kLegBoltCount,
         "Please enter a non-zero integer."},
    };
    // A label and four heights are enough for a sheet to pass; the sections, materials and
    // patterns missing here fall back to the sheet's defaults.
    const StringList block = {"Leg = L1", "  Leg Top Height = 3", "  Leg Height = 20", "  Leg Bottom Height = 2.5",
                              "  Leg Stub Height = 0"};
    for (const Case& c : cases) {
        // A new sheet for each case keeps one case's fault from being reported in the next.
        CLegSheetPresenter sheet(true, block, Catalogue());
        c.set(sheet);
        // Validate() only reports the first refusal; Ok() must turn the same sheet down, which the
        // last check of the loop confirms.
        const LegSheetRefusal refusal = sheet.Validate();
        EXPECT_EQ(refusal.page, c.page) << c.what;
        EXPECT_EQ(refusal.field, c.field) << c.what;
        EXPECT_EQ(refusal.message, c.message) << c.what;
        EXPECT_FALSE(sheet.Ok()) << c.what;
    }
    // Accepted: the leg keeps its own label, empty bolt fields and brace points.
    CLegSheetPresenter sheet(true, block, Catalogue());
    // An empty bolt count passes although "0" is refused above, so the non-zero rule applies only
    // to text that was entered. A refusal converts to true, so EXPECT_FALSE here means the sheet
    // was accepted.
    sheet.Diagonal().boltCount = "";
    sheet.Leg().bracePoints = "";
    EXPECT_FALSE(sheet.Validate());
    // An added leg may not take the edited one's label.
    CLegSheetPresenter add(false, block, Catalogue());
    // Label and leg height both start empty when adding, so this also shows that the label is
    // checked before the height.
    EXPECT_EQ(add.Validate().field, kLegLabel);
}

// The sheet on the record form: the table's pages, each refusal's field on its
// own page under the label the user sees, the texts carried both ways, and a
// code or pattern picked through the form changing the presenter's lists.
TEST(LegSheetForm, RefusalsLandOnTheirPagesFieldAndPicksRefillTheLists)
{
    ScopedFakeServices services;
    const RecordFormSpec& table = LegSheetFields();
    EXPECT_EQ(table.pages, (StringList{"General", "Main Leg", "Diagonals"}));
    // The stagger box is the last field of the table, so its index plus one is the field count. A
    // field added after it breaks this check.
    ASSERT_EQ(table.fields.size(), kLegFormStagger + 1);
    struct Case {
        LegPage page;
        int field;
        const char* label;
    };
    // Brace points and tension holes appear for both member pages under the same label, so only
    // the page check in the loop tells the two form fields apart.
    const Case refusals[] = {
        {LegPage::General, kLegLabel, "Label"},           {LegPage::General, kLegTopHeight, "Top height"},
        {LegPage::General, kLegHeight, "Leg height"},     {LegPage::General, kLegBottomHeight, "Bottom height"},
        {LegPage::General, kLegStubHeight, "Stub height"}, {LegPage::General, kLegComment, "Comment"},
        {LegPage::MainLeg, kLegBracePoints, "Brace points"}, {LegPage::MainLeg, kLegBoltCount, "Number of bolts"},
        {LegPage::MainLeg, kLegShearPlanes, "Shear Planes per Bolt"},
        {LegPage::MainLeg, kLegBearingSurfaces, "Bearing Surfaces per Bolt"},
        {LegPage::MainLeg, kLegTensionHoles, "Tension holes"},
        {LegPage::Diagonals, kLegBracePoints, "Brace points"},
        {LegPage::Diagonals, kLegTensionHoles, "Tension holes"},
    };
    for (const Case& c : refusals) {
        // A refusal's page and field together give one index into the form's table. The at() call
        // throws if the index lies past the end, so a wrong mapping cannot read a stray field.
        const FieldSpec& field = table.fields.at(LegFormFieldOf(LegSheetRefusal{c.page, c.field, "x"}));
        EXPECT_EQ(field.page, static_cast<int>(c.page)) << c.label;
        EXPECT_EQ(field.label, c.label);
    }

    // The two members get different codes, a single angle for the leg and a double angle for the
    // diagonal, so a mix-up between the pages would show in the texts below.
    const StringList block = {"Leg = L1", "  Leg Top Height = 3", "  Leg Height = 20", "  Leg Bottom Height = 2.5",
                              "  Leg Stub Height = 0", "  Leg Section = L4x4x1/4", "  Leg Diagonal Section = 2L3x3x1/4",
                              "  Leg Diagonal Stagger Factor = T"};
    CLegSheetPresenter sheet(true, block, Catalogue());
    // The holder joins form and presenter: it loads the sheet's texts into the form at once,
    // passes picks on as they happen, and copies typed texts back in FromForm(). The form belongs
    // to it, so it must outlive the reference taken next.
    CLegSheetForm holder(sheet);
    CRecordForm& form = holder.Form();
    EXPECT_EQ(form.Spec().title, "Edit Leg");
    // Fields of the General page use their own numbers as form indexes; those of the two member
    // pages go through LegFormField(), which adds the page.
    EXPECT_EQ(form.Text(kLegLabel), "L1");
    EXPECT_EQ(form.Text(kLegBottomHeight), "2.5");
    EXPECT_EQ(form.Text(LegFormField(LegPage::MainLeg, kLegFormSection)), "L4x4x1/4");
    EXPECT_EQ(form.Text(LegFormField(LegPage::Diagonals, kLegFormCode)), "EDE - Double Angle Equal Legs");
    EXPECT_EQ(form.Text(LegFormField(LegPage::Diagonals, kLegFormBoltType)), "Default");
    // The form holds every value as text, so a check box reads "1" when on and "0" when off.
    EXPECT_EQ(form.Text(kLegFormStagger), "1");

    // A code picked: its sections, the first selected; the other page keeps its own.
    std::vector<std::size_t> told;
    // Set after the form has been loaded, so the list records only what the picks below report.
    holder.changed = [&told](std::size_t field) { told.push_back(field); };
    const std::size_t mainCode = LegFormField(LegPage::MainLeg, kLegFormCode);
    // Choose() acts at once: the presenter's section list and the form's combo box are both
    // refilled before it returns, with no FromForm() in between.
    form.Choose(mainCode, "ESW - Single Angle Welded");
    EXPECT_EQ(sheet.Leg().section.Text(), "W4x4x1/4");
    EXPECT_EQ(form.Text(LegFormField(LegPage::MainLeg, kLegFormSection)), "W4x4x1/4");
    EXPECT_EQ(std::get<CComboFieldModel>(form.Field(LegFormField(LegPage::MainLeg, kLegFormSection))).Items,
              StringList{"W4x4x1/4"});
    EXPECT_EQ(sheet.Diagonal().section.Text(), "2L3x3x1/4");
    // A pattern and brace points typed: the rows recount.
    form.SetText(LegFormField(LegPage::Diagonals, kLegFormBracePoints), "2");
    // The brace points typed just before must reach the presenter together with this pick, because
    // the row count depends on both the pattern and the brace points.
    form.Choose(LegFormField(LegPage::Diagonals, kLegFormPattern), "Style B with diaphagm");
    EXPECT_EQ(sheet.Diagonal().pattern.selection, 2);
    EXPECT_EQ(sheet.Diagonal().bracePoints, "2");
    // Two reports in all, one for each pick. Typing the brace points reports nothing, nor does the
    // section that was refilled after the code.
    EXPECT_EQ(told, (std::vector<std::size_t>{mainCode, LegFormField(LegPage::Diagonals, kLegFormPattern)}));
    const LegSheetCatalogue catalogue = Catalogue();
    // The expected row count comes from a page built straight from the same texts, not from a
    // written number. The check that it is above zero keeps two empty pages from passing as equal.
    LegMemberTexts styleB;
    styleB.section = "2L3x3x1/4";
    styleB.pattern = "2";
    styleB.bracePoints = "2";
    const CLegMemberPage reference(true, catalogue, styleB);
    EXPECT_EQ(sheet.Diagonal().RowCount(), reference.RowCount());
    EXPECT_GT(reference.RowCount(), 0);

    // The texts typed reach the presenter, whose check and block follow them.
    form.SetText(kLegLabel, "L7");
    form.SetText(LegFormField(LegPage::Diagonals, kLegFormBoltCount), "0");
    form.SetText(kLegFormStagger, "0");
    // Copies the typed texts into the presenter. It is called again after the bolt count is
    // corrected below, so that Ok() judges "4" and not the refused "0".
    holder.FromForm();
    EXPECT_EQ(sheet.label, "L7");
    EXPECT_FALSE(sheet.stagger);
    // L7 is a free label and the main page is in order, so the first refusal is the diagonal's
    // zero bolt count, and it must lead back to the form field that holds it.
    const LegSheetRefusal refusal = sheet.Validate();
    EXPECT_EQ(refusal.page, LegPage::Diagonals);
    EXPECT_EQ(LegFormFieldOf(refusal), LegFormField(LegPage::Diagonals, kLegFormBoltCount));
    form.SetText(LegFormField(LegPage::Diagonals, kLegFormBoltCount), "4");
    holder.FromForm();
    ASSERT_TRUE(sheet.Ok());
    EXPECT_EQ(sheet.Lines().front(), "Leg = L7");
    EXPECT_NE(std::find(sheet.Lines().begin(), sheet.Lines().end(), "  Leg Section = W4x4x1/4"), sheet.Lines().end());
    // The block the sheet started from had this line; clearing the box must remove it, not write
    // another value.
    EXPECT_EQ(std::find(sheet.Lines().begin(), sheet.Lines().end(), "  Leg Diagonal Stagger Factor = T"),
              sheet.Lines().end());
}

TEST(LegSheet, RedundantRowsStepAndHighlight)
{
    ScopedFakeServices services;
    CLegSheetPresenter sheet(false, {}, Catalogue());
    CLegMemberPage& leg = sheet.Leg();
    leg.SetBracePoints("2");
    // With the first pattern, two brace points give four redundant rows. Rows count from 0 but
    // member names from 1, so row 3 of leg extension 10A is "10A_L4".
    ASSERT_EQ(leg.RowCount(), 4);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(leg.Cell("10A", row, 0), "10A_L" + std::to_string(row + 1));
    // Column 0 is the member name, 1 the redundant's label, 2 its section and 3 its yield
    // strength. The redundant list is still empty here, and a row without an entry reads "Def".
    EXPECT_EQ(leg.Cell("10A", 0, 1), "Def");
    EXPECT_EQ(leg.Cell("10A", 0, 2), "Not Defined");
    leg.SetBracePoints("0");
    EXPECT_EQ(leg.RowCount(), 0);

    // Stepping the third row of a one-entry list pads with "Def" first.
    leg.SetBracePoints("3");
    leg.redundants = {"R1"};
    // Rows are given as indexes from 0. After the padding the third entry is "Def", and stepping
    // "Def" gives "Def" again, so the step itself leaves no trace.
    leg.Step({2}, true);
    EXPECT_EQ(leg.redundants, (StringList{"R1", "Def", "Def"}));
    // Forward and back through the model's list, clamped at its ends.
    leg.Step({0}, true);
    EXPECT_EQ(leg.redundants[0], "R2");
    // From R2 the first step back gives R1 and the second stays there, so this covers the lower
    // end of the list.
    leg.Step({0}, false);
    leg.Step({0}, false);
    EXPECT_EQ(leg.redundants[0], "R1");
    EXPECT_EQ(leg.Cell("L", 0, 2), "L2x2x1/4");
    EXPECT_EQ(leg.Cell("L", 0, 3), "36");
    // Fewer brace points keep the extra entries, and the sheet writes them all.
    leg.SetBracePoints("1");
    EXPECT_EQ(leg.redundants.size(), 3u);
    // A new pattern keeps the redundants.
    leg.SelectPattern(1);
    EXPECT_EQ(leg.redundants.size(), 3u);

    // Two selected rows: both members thick in the sketch.
    leg.SelectPattern(0);
    leg.SetBracePoints("2");
    CDrawStaticLeg sketch;
    // The rows are passed out of order, and the sketch's names come back ascending: row 1 is "L2"
    // and row 3 is "L4". The sketch's names carry no leg label in front.
    sheet.UpdateSketch(sketch, LegPage::MainLeg, {3, 1});
    EXPECT_EQ(sketch.HighlightedLegMembers, (StringList{"L2", "L4"}));
    int thick = 0;
    // A highlighted member is drawn with pen width 3, and each comparison adds 0 or 1. A count of
    // two means one thick line for each chosen member and no other line that wide.
    for (const auto& line : sketch.Canvas().Lines()) thick += line.penWidth == 3;
    EXPECT_EQ(thick, 2);
    // The same sketch is used again on purpose: an empty selection has to clear the highlight left
    // by the call before.
    sheet.UpdateSketch(sketch, LegPage::Diagonals, {});
    EXPECT_TRUE(sketch.HighlightedLegMembers.empty());
}

TEST(LegSheet, EntriesTheListsLackAreKeptAndOtherSubLinesStay)
{
    ScopedFakeServices services;
    const StringList block = {"Leg = L1",
                              "  Leg Top Height = 3",
                              "  Leg Height = 20",
                              "  Leg Bottom Height = 2.5",
                              "  Leg Stub Height = 0",
                              "  Leg Section = 2L3x3x1/4",
                              "  Leg Material = 7 - Odd Steel",
                              "  Leg Pattern = 1",
                              "  Leg BracePoints = 1",
                              "  Leg Bolt Type = 7/8 A490",
                              "  Leg Diagonal Section = UNKNOWN",
                              "  Leg Diagonal Material = 3",
                              "  Leg Diagonal Bolt Type = 3/4 A394",
                              "  Leg Design = 1, 2, 3, 4, 5",
                              "  Leg Optimization MaxStress = 0.9",
                              "  Leg Comment = kept"};
    CLegSheetPresenter sheet(true, block, Catalogue());
    // A double angle on the main-leg page, a material and a bolt the lists lack:
    // extra selected entries, written back.
    EXPECT_EQ(sheet.Leg().code.Text(), "ESE - Single Angle Equal Legs");
    // The main-leg page has no code for a double angle, so its code stays at the default while the
    // section is held as an added entry.
    EXPECT_EQ(sheet.Leg().section.Text(), "2L3x3x1/4");
    EXPECT_EQ(sheet.Leg().material.Text(), "7 - Odd Steel");
    EXPECT_EQ(sheet.Leg().boltType.Text(), "7/8 A490");
    EXPECT_EQ(sheet.Diagonal().section.Text(), "UNKNOWN");
    // The block gives only the number, which is enough to find "3 - 60 ksi Steel" in the list. The
    // unedited block below still has to come back with the bare "3".
    EXPECT_EQ(sheet.Diagonal().material.Text(), "3 - 60 ksi Steel");
    EXPECT_EQ(sheet.Diagonal().boltType.Text(), "3/4 A394");
    ASSERT_TRUE(sheet.Ok());
    // Nothing edited: the block as it stood, the designer's lines in their places.
    EXPECT_EQ(sheet.Lines(), block);
    // An edit writes the lines it changes and leaves the others where they stand.
    sheet.height = "25";
    ASSERT_TRUE(sheet.Ok());
    StringList edited = block;
    edited[2] = "  Leg Height = 25";
    EXPECT_EQ(sheet.Lines(), edited);
    // A picked code leaves the kept entry; an added leg does not carry the designer's lines.
    sheet.Leg().SelectCode(0);
    // Code 0 on the main-leg page is "ESW", so the default "ESE" is not the first entry of that
    // list. Picking a code replaces the whole section list and drops the added entry.
    EXPECT_EQ(sheet.Leg().section.Text(), "W4x4x1/4");
    CLegSheetPresenter add(false, block, Catalogue());
    add.label = "L9";
    add.height = "20";
    ASSERT_TRUE(add.Ok());
    EXPECT_EQ(add.Lines().back(), "  Leg Comment = kept");
    // A double angle on the diagonal page finds its own code.
    CLegSheetPresenter diagonal(true, {"Leg = L1", "  Leg Diagonal Section = 2L3x3x1/4"}, Catalogue());
    EXPECT_EQ(diagonal.Diagonal().code.Text(), "EDE - Double Angle Equal Legs");
    // Selection 0 shows that the section was found in the "EDE" list itself and not put in as an
    // extra entry.
    EXPECT_EQ(diagonal.Diagonal().section.selection, 0);
}

// Add starts from the selected leg, without what is the new leg's own; Edit
// shows the leg as it is.
TEST(LegSheet, AddTakesTheSelectedLegsValuesButItsOwn)
{
    ScopedFakeServices services;
    // Every field that Add is meant to drop has a text here, so an empty result below proves that
    // it was dropped and not merely missing from the start.
    const StringList block = {"Leg = L1",
                              "  Leg Top Height = 3",
                              "  Leg Height = 20",
                              "  Leg Bottom Height = 2.5",
                              "  Leg Stub Height = 0.5",
                              "  Leg Section = L4x4x1/4",
                              "  Leg Material = 1 - 36 ksi Steel",
                              "  Leg Pattern = 1",
                              "  Leg BracePoints = 2",
                              "  Leg Redundant = Def",
                              "  Leg Bolt Count = 4",
                              "  Leg Bolt Type = Default",
                              "  Leg Bolt Shear Planes = 2",
                              "  Leg Bolt Bearing Surfaces = 1",
                              "  Leg Tension Holes = 3",
                              "  Leg Diagonal Pattern = 1",
                              "  Leg Diagonal Bolt Count = 2",
                              "  Leg Diagonal Tension Holes = 1.5",
                              "  Leg Diagonal Stagger Factor = T",
                              "  Leg Comment = north"};
    // The first argument tells Edit (true) from Add (false); the block is the same in both calls,
    // so each difference comes from that flag alone.
    const LegBlockTexts edit = LegSheetStartTexts(true, block);
    EXPECT_EQ(edit.label, "L1");
    EXPECT_EQ(edit.height, "20");
    EXPECT_EQ(edit.leg.pattern, "1");
    EXPECT_TRUE(edit.stagger);

    const LegBlockTexts add = LegSheetStartTexts(false, block);
    // Its own: label, leg height, patterns, bolt counts, tension holes, stagger.
    for (const std::string* own : {&add.label, &add.height, &add.leg.pattern, &add.leg.boltCount,
                                   &add.leg.tensionHoles, &add.diagonal.pattern, &add.diagonal.boltCount,
                                   &add.diagonal.tensionHoles})
        EXPECT_EQ(*own, "");
    EXPECT_FALSE(add.stagger);
    // Copied: the other heights, the comment, section, material, brace points,
    // redundants, bolt type, shear planes and bearing surfaces.
    EXPECT_EQ(add.topHeight, "3");
    EXPECT_EQ(add.bottomHeight, "2.5");
    EXPECT_EQ(add.stubHeight, "0.5");
    EXPECT_EQ(add.comment, "north");
    EXPECT_EQ(add.leg.section, "L4x4x1/4");
    EXPECT_EQ(add.leg.material, "1 - 36 ksi Steel");
    EXPECT_EQ(add.leg.bracePoints, "2");
    EXPECT_EQ(add.leg.redundants, StringList{"Def"});
    EXPECT_EQ(add.leg.shearPlanes, "2");
    EXPECT_EQ(add.leg.bearingSurfaces, "1");

    // The sheet opened to add: an empty label and leg height, the first patterns.
    CLegSheetPresenter sheet(false, block, Catalogue());
    EXPECT_EQ(sheet.label, "");
    EXPECT_EQ(sheet.height, "");
    EXPECT_EQ(sheet.topHeight, "3");
    // The pattern text was dropped, and an empty pattern text selects the first style, although
    // the source leg has pattern 1.
    EXPECT_EQ(sheet.Leg().pattern.selection, 0);
    EXPECT_EQ(sheet.Diagonal().pattern.selection, 0);
    EXPECT_EQ(sheet.Leg().section.Text(), "L4x4x1/4");
    EXPECT_FALSE(sheet.stagger);
}

TEST(LegSheet, InsertAddsLegsAndClearsLabelAndHeight)
{
    ScopedFakeServices services;
    // The sheet gets only a pointer to the target, so the target is declared first and outlives
    // it.
    RecordingInsertTarget target;
    CLegSheetPresenter sheet(false, {"Leg = L1", "  Leg Top Height = 3", "  Leg Height = 20",
                                     "  Leg Bottom Height = 0", "  Leg Stub Height = 0"},
                             Catalogue(), &target);
    sheet.label = "N1";
    sheet.height = "20";
    // Insert() returns a refusal, so false means the leg was sent. The sheet then stays ready for
    // the next leg: label and leg height are emptied and the other fields keep their texts.
    EXPECT_FALSE(sheet.Insert());
    EXPECT_TRUE(sheet.label.empty());
    EXPECT_TRUE(sheet.height.empty());
    EXPECT_EQ(sheet.topHeight, "3");
    sheet.label = "N2";
    sheet.height = "25";
    EXPECT_FALSE(sheet.Insert());
    // The label just inserted is taken.
    sheet.label = "N1";
    sheet.height = "30";
    // N1 is not among the catalogue's labels, so the sheet itself must remember what it has
    // inserted. The count of two below shows that the refused leg never reached the target.
    EXPECT_EQ(sheet.Insert().field, kLegLabel);
    ASSERT_EQ(target.inserted.size(), 2u);
    EXPECT_EQ(target.inserted[0].first, static_cast<int>(EditOperation::InsertLegBlock));
    EXPECT_EQ(target.inserted[0].second[0], "Leg = N1");
    EXPECT_EQ(target.inserted[1].second[2], "  Leg Height = 25");
}

TEST(AddMultipleLegs, SeriesPreviewAndChecks)
{
    ScopedFakeServices services;
    struct Case {
        std::string body, start, increment, stop;
        StringList labels;  // empty: refused
    };
    // Steps run from start while they do not pass stop: 10 to 28 by 5 ends at 25, because 30 would
    // be too high. Labels drop fractions, so body 100.9 with height 10.5 gives 100_10. An
    // increment of 0 works when start equals stop. Refused are a start above the stop, an empty
    // start, and 0 to 100 by 1, which would make 101 legs.
    const Case cases[] = {
        {"100", "10", "5", "30", {"100_10", "100_15", "100_20", "100_25", "100_30"}},
        {"100", "10", "5", "28", {"100_10", "100_15", "100_20", "100_25"}},
        {"100", "12", "0", "12", {"100_12"}},
        {"100.9", "10.5", "1", "10.5", {"100_10"}},
        {"100", "30", "5", "10", {}},
        {"100", "0", "1", "100", {}},
        {"100", "", "1", "10", {}},
    };
    for (const Case& c : cases) {
        CAddMultipleLegsPresenter dialog(Catalogue());
        dialog.body = c.body;
        dialog.start = c.start;
        dialog.increment = c.increment;
        dialog.stop = c.stop;
        std::vector<LegSeriesEntry> series;
        // A refused series must also leave the list empty, since the labels gathered from it are
        // compared with an empty list.
        EXPECT_EQ(dialog.BuildSeries(series), !c.labels.empty()) << c.start << " " << c.stop;
        StringList labels;
        for (const auto& entry : series) labels.push_back(entry.label);
        EXPECT_EQ(labels, c.labels);
    }
    CAddMultipleLegsPresenter dialog(Catalogue());
    dialog.topHeight = "3";
    dialog.bottomHeight = "0";
    dialog.stubHeight = "1";
    dialog.body = "100";
    dialog.start = "0";
    dialog.increment = "1";
    dialog.stop = "99";
    std::vector<LegSeriesEntry> series;
    ASSERT_TRUE(dialog.BuildSeries(series));
    // 0 to 99 by 1 is exactly 100 legs and is accepted; moving the stop to 100 makes 101, which
    // Validate() reports as a message.
    EXPECT_EQ(series.size(), 100u);
    EXPECT_FALSE(dialog.Validate());
    dialog.stop = "100";
    EXPECT_EQ(dialog.Validate().message, "Error - could not create leg extension labels");
    // Heights are start + k increments: ten steps of 0.1 reach the stop.
    dialog.stop = "1";
    dialog.increment = "0.1";
    // Adding 0.1 ten times in doubles ends just below 1.0, while 0 + 10 * 0.1 gives 1.0. The list
    // still held 100 entries from before, so a size of 11 also shows that BuildSeries() starts it
    // afresh.
    ASSERT_TRUE(dialog.BuildSeries(series));
    ASSERT_EQ(series.size(), 11u);
    EXPECT_DOUBLE_EQ(series.back().height, 1.0);
    // ... but their labels repeat: refused, naming the label.
    EXPECT_EQ(dialog.Validate().message,
              "The series gives the label 100_0 to more than one leg. Please use whole-foot steps.");
    // The field checks come first; increment and stop refuse zero.
    dialog.increment = "0";
    // Fields are numbered as in the form's table: 0 is the top height, 4 the start and 5 the
    // increment. BuildSeries() takes an increment of 0 when start equals stop, but Validate()
    // refuses it before the series is looked at.
    FormRefusal refusal = dialog.Validate();
    EXPECT_EQ(refusal.field, 5);
    EXPECT_EQ(refusal.message, "Please enter a non-zero number.");
    dialog.increment = "5";
    dialog.topHeight = "";
    refusal = dialog.Validate();
    EXPECT_EQ(refusal.field, 0);
    EXPECT_EQ(refusal.message, "Please enter a value");
    // The preview marks a label the model has.
    dialog.topHeight = "3";
    dialog.start = "5";
    dialog.stop = "10";
    // 100_10 is among the catalogue's labels. Unlike the single-leg sheet, which refuses a label
    // in use, the series only marks it as replacing the model's leg.
    EXPECT_EQ(dialog.Preview(), (StringList{"100_5", "100_10 (replaces the model's leg)"}));
    // Defaults of the dialog: the main "ESE" code, the diagonal "ESE", the second material.
    EXPECT_EQ(dialog.mainSection.Text(), "L2x2x1/4");
    EXPECT_EQ(dialog.diagonalCode.Text(), "ESE - Single Angle Equal Legs");
    EXPECT_EQ(dialog.mainMaterial.Text(), "2 - 50 ksi Steel");
    dialog.SelectDiagonalCode(1);
    EXPECT_EQ(dialog.diagonalSection.Text(), "2L3x3x1/4");
}

// ---------------------------------------------------------------- the sample tower

namespace {

// Opens a temporary copy of the example model, so that edits never touch the example itself, and
// removes the copy and the document's edit copy when the test ends.
struct SampleTower {
    SampleTower()
    {
        path = TempPath("legsheet.quarb");
        // A copy left behind by an earlier run is overwritten, so each test starts from the
        // example's own text.
        fs::copy_file(fs::path(QUARB_EXAMPLES_DIR) / "suspension-tower.quarb", path, fs::copy_options::overwrite_existing);
        ModelFileCheckResult check;
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(app.Open(path.string(), check));
    }
    ~SampleTower()
    {
        // The error_code forms of remove() do not throw, which matters in a destructor, and a file
        // that is already gone is no failure. The document can still be asked for its path, since
        // members are destroyed after this body.
        std::error_code ec;
        fs::remove(path, ec);
        fs::remove(app.Document().EditCopyPath(), ec);
    }
    std::string FileText() { return app.Document().File().GetFileText(); }
    // The lines of leg block n (from 1).
    StringList LegBlock(int n)
    {
        StringList lines;
        const std::string text = FileText();
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(at, end - at);
            // Splitting at '\n' leaves the '\r' of a Windows line ending behind; it is cut off
            // here so the lines compare equal with those the sheet writes.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            at = end + 1;
        }
        return LegBlockLines(lines, n);
    }

    // Members are built in this order and destroyed in reverse, so the fake services are there
    // before the application and outlast it.
    ScopedFakeServices services;
    fs::path path;
    CApplication app;
};

LegTexts Texts(const CLeg& leg, bool diagonal) { return diagonal ? leg.DiagonalText : leg.LegText; }

} // namespace

TEST(LegSheetOnTheSampleTower, EachLegWrittenBackReadsTheSame)
{
    SampleTower tower;
    CModelData& model = tower.app.Document().Model();
    const int count = model.LegCount();
    // With two legs or more, the loop also replaces a block that follows one already rewritten.
    ASSERT_GE(count, 2);
    for (int n = 1; n <= count; ++n) {
        // A copy, because ApplyEdit() changes the model; the leg is fetched again afterwards for
        // the comparison.
        const CLeg before = *model.GetLeg(n);
        // Read from the file text afresh each time round, since the earlier replacements are
        // already in it.
        const StringList block = tower.LegBlock(n);
        CLegSheetPresenter sheet(true, block, LegSheetCatalogueOf(tower.app.Document()));
        ASSERT_TRUE(sheet.Ok()) << block[0];
        EditFileStruct edit;
        edit.LineType = EditOperation::ReplaceLegBlock;
        edit.Leg = n;
        edit.Lines = sheet.Lines();
        ASSERT_TRUE(tower.app.ApplyEdit(edit));
        const CLeg& after = *tower.app.Document().Model().GetLeg(n);
        EXPECT_EQ(after.Leg, before.Leg);
        EXPECT_EQ(after.HeightText, before.HeightText);
        EXPECT_EQ(after.TopHeightText, before.TopHeightText);
        EXPECT_EQ(after.StubHeightText, before.StubHeightText);
        for (bool diagonal : {false, true}) {
            // std::tie keeps references, so both sets of texts need named copies that live through
            // the comparison.
            const LegTexts a = Texts(after, diagonal), b = Texts(before, diagonal);
            EXPECT_EQ(std::tie(a.Section, a.Material, a.Pattern, a.BracePoints, a.BoltCount, a.TensionHoles),
                      std::tie(b.Section, b.Material, b.Pattern, b.BracePoints, b.BoltCount, b.TensionHoles))
                << before.Leg << diagonal;
        }
        EXPECT_EQ(after.Redundant, before.Redundant);
        EXPECT_EQ(after.DiagonalRedundant, before.DiagonalRedundant);
        EXPECT_EQ(after.BoltType, before.BoltType);
        EXPECT_EQ(after.DiagonalStaggerFactor, before.DiagonalStaggerFactor);
        // The sheet has no field for the optimization values; they survive only because an edit
        // keeps the sub-lines it does not own.
        EXPECT_EQ(after.Optimization.MaxStress, before.Optimization.MaxStress);
        EXPECT_EQ(after.Optimization.DiagonalMinTh, before.Optimization.DiagonalMinTh);
        EXPECT_EQ(after.Comment, before.Comment);
    }
}

// The dialog's form carries the presenter's texts and lists both ways, and a
// code picked in the form refills that member's sections, the first selected.
TEST(AddMultipleLegs, FormCarriesThePresenterAndACodeRefillsItsSections)
{
    ScopedFakeServices services;
    CAddMultipleLegsPresenter presenter(Catalogue());
    presenter.body = "100";
    CAddMultipleLegsForm form(presenter);
    CRecordForm& f = form.Form();
    ASSERT_EQ(f.FieldCount(), 14u);
    EXPECT_EQ(f.Text(3), "100");
    EXPECT_EQ(f.Label(kAddLegsMainCode), "Code");
    EXPECT_EQ(f.Hint(kAddLegsDiagonalCode), "Diagonal code=Select the code to reduce the number of available sections");
    EXPECT_EQ(f.Text(kAddLegsMainCode + 1), presenter.mainSection.Text());
    for (const std::size_t code : {kAddLegsMainCode, kAddLegsDiagonalCode}) {
        SCOPED_TRACE(code);
        // Bound by reference to the presenter's own lists, so the checks after Choose() see what
        // the pick changed.
        const LegChoice& codes = code == kAddLegsMainCode ? presenter.mainCode : presenter.diagonalCode;
        ASSERT_GE(codes.items.size(), 2u);
        // Takes an entry that is not selected now, so the pick is a real change. Its first three
        // characters are the code the catalogue is asked for.
        const std::string other = codes.items[codes.selection == 0 ? 1 : 0];
        const StringList expected = Catalogue().sections(other.substr(0, 3));
        ASSERT_FALSE(expected.empty());
        f.Choose(code, other);
        EXPECT_EQ(codes.Text(), other);
        const LegChoice& sections = code == kAddLegsMainCode ? presenter.mainSection : presenter.diagonalSection;
        EXPECT_EQ(sections.items, expected);
        EXPECT_EQ(sections.selection, 0);
        EXPECT_EQ(std::get<CComboFieldModel>(f.Field(code + 1)).Items, expected);
        EXPECT_EQ(f.Text(code + 1), expected.front());
    }
    f.SetText(0, "3");
    // The material comes right after the section, two fields past the code. These texts reach the
    // presenter only with FromForm(), unlike a picked code.
    f.SetText(kAddLegsMainCode + 2, "3 - 60 ksi Steel");
    f.SetText(13, presenter.pattern.items.back());
    form.FromForm();
    EXPECT_EQ(presenter.topHeight, "3");
    EXPECT_EQ(presenter.mainMaterial.Text(), "3 - 60 ksi Steel");
    EXPECT_EQ(presenter.pattern.selection, static_cast<int>(presenter.pattern.items.size()) - 1);
    // The heights stand in "Dimensions", each member's lists in a group of its
    // own, the pattern with the diagonal's.
    const std::pair<std::size_t, const char*> opened[] = {
        {0, "Dimensions"}, {kAddLegsMainCode, "Main Leg"}, {kAddLegsDiagonalCode, "Diagonal"}};
    // Only the first field of a group carries the group's name and the rest leave it empty. The
    // index moves on each time a group opens, so the list above must stay in field order.
    std::size_t next = 0;
    for (std::size_t i = 0; i < f.FieldCount(); ++i) {
        const bool opens = next < std::size(opened) && opened[next].first == i;
        EXPECT_EQ(AddMultipleLegsFields().fields[i].group, opens ? opened[next].second : "") << "field " << i;
        if (opens) ++next;
    }
    // The presenter checks with the table's rules: the increment refuses zero.
    EXPECT_EQ(FieldRefusal(AddMultipleLegsFields().fields[5], "0"), "Please enter a non-zero number.");
    // The start height may be 0, and an empty string means the field is accepted.
    EXPECT_EQ(FieldRefusal(AddMultipleLegsFields().fields[4], "0"), "");
}

TEST(LegSheetOnTheSampleTower, AddMultipleIsOneUndoFromTheFile)
{
    SampleTower tower;
    // Taken after opening, so the comparison at the end is with the text the document itself held
    // before the legs were added.
    const std::string original = tower.FileText();
    const int legs = tower.app.Document().Model().LegCount();
    CAddMultipleLegsPresenter dialog(LegSheetCatalogueOf(tower.app.Document()));
    dialog.topHeight = "0";
    dialog.bottomHeight = "0";
    dialog.stubHeight = "1.5";
    dialog.body = "100";
    dialog.start = "10";
    dialog.increment = "5";
    dialog.stop = "20";
    dialog.mainSection.SelectText("L8x8x1/2");
    ASSERT_FALSE(dialog.Validate());
    CModelData& model = tower.app.Document().Model();
    // The set needs section records, not names, so the caller passes a lookup into the open model.
    // Heights 10, 15 and 20 make three designs.
    const LegDesignSetStruct set = dialog.BuildSet([&model](const std::string& d) { return model.FindSection(d); });
    ASSERT_EQ(set.Designs.size(), 3u);
    // All three legs are written within one tool run, which is what makes them a single undo step.
    ASSERT_TRUE(tower.app.RunModelTool([&set](CModelDocument& document) { return ModifyLegs(document, set); }));
    // Three legs more means that none of the labels was in the model already; a replaced leg would
    // not raise the count.
    EXPECT_EQ(tower.app.Document().Model().LegCount(), legs + 3);
    ASSERT_TRUE(tower.app.Undo());
    EXPECT_EQ(tower.FileText(), original);
}
