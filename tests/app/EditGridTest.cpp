/*
 * Fills the edit grid from model file text and checks what it then shows: cells, row keys, lines,
 * events, menus, widths and sort orders. GridFixture loads the text into a document, attaches a
 * grid and switches views with Show; what is read afterwards belongs to the latest fill, so a Show
 * has to come before the checks. HeaderClick likewise comes before a sort, since it picks the
 * column. Two groups of tests use a reference instead of written-out cells: sorting is held
 * against a plain insertion written here, and a refilled grid against a new one over the same
 * document.
 */
#include "edit/EditGridModel.h"

#include "app/ModelDocument.h"
#include "model/LabelOrder.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace {

const char* const kHeader = "QUARB Input File - Version 9\r\n"
                            "General Info = Grid; SType = Standard; Stress = ASCE10; Restraints = Auto;\r\n";

// A document read from text and a grid over it; the grid's events are recorded.
struct GridFixture {
    // Gtest's ASSERT macros return from the function and cannot be used in a constructor, so a
    // text that does not load is reported here and the test still runs on to its own checks.
    explicit GridFixture(const std::string& lines)
    {
        std::string text = kHeader;
        text += lines;
        EXPECT_TRUE(doc.File().LoadBytes(text, "grid.quarb"));
        grid.SetDocument(&doc);
        // The handler holds the fixture's address, so a fixture has to stay where it was built; a
        // copy's grid would go on recording into the old object.
        grid.RaiseEvent = [this](UpdateEvent event, std::intptr_t) { events.push_back(event); };
    }

    // The column texts of a row (cells 1 to n).
    StringList Row(int row) const
    {
        // Cell 0 is the row's key, not a column, so counting starts at 1: a joints row has 11
        // cells and gives 10 texts here.
        StringList cells;
        for (int c = 1; c < grid.CellsPerRow(); ++c) cells.push_back(grid.GetGridCell(row, c));
        return cells;
    }
    StringList Column(int column) const
    {
        // Columns are numbered from 0, as HeaderClick numbers them, and the key cell shifts them
        // by one place, so Column(0) reads cell 1.
        StringList cells;
        for (int r = 0; r < grid.Rows(); ++r) cells.push_back(grid.GetGridCell(r, column + 1));
        return cells;
    }
    // The last argument is a section number, which is not the edit type: section 9 loads edit type
    // 25. Bodies count from 1.
    void Show(int section, int body = 1) { grid.SetEditGridData(0, body, 0, section); }

    // Declared first, so the fakes are built before the document and the grid and destroyed after
    // both.
    ScopedFakeServices services;
    CModelDocument doc;
    CEditGridModel grid;
    std::vector<UpdateEvent> events;
};

struct RecordingOwner : IEditGridOwner {
    void ApplySortedLines(const StringList& lines) override { calls.push_back(lines); }
    std::vector<StringList> calls;
};

} // namespace

// ---------------------------------------------------------------- the views' rows

TEST(EditGridRows, GeneralSectionsReadKeywordsInAnyCaseAndTheLastRepeatWins)
{
    // The last material line tries near misses: F and FYY are not taken for Fy, which shows 11
    // from the lower-case fy. Of the two angles in the second load case, 7 stands because it comes
    // later.
    GridFixture f("/  A comment\r\n"
                  "Load Case = 1; Angle = 45; Vel = 90; DLF = 1.1; / ice\r\n"
                  "load case = 2; ANGLE = 5; angle = 7; Type = QVR; Profile = P1; dlfz = 0.9;\r\n"
                  "Mat = 7; Description = Steel; Code = X; E = 1; G = 2; Density = 3; Fy = 4; fu = 5; / m\r\n"
                  "Mat = 8; F = 9; FYY = 10; fy = 11;\r\n");
    f.Show(3);
    ASSERT_EQ(f.grid.Rows(), 2);
    EXPECT_EQ(f.Row(0), (StringList{"1", "45", "90", "", "", "1.1", "", "", "", " ice"}));
    EXPECT_EQ(f.Row(1), (StringList{"2", "7", "", "QVR", "P1", "", "", "", "0.9", ""}));
    f.Show(4);
    ASSERT_EQ(f.grid.Rows(), 2);
    EXPECT_EQ(f.Row(0), (StringList{"7", "Steel", "X", "1", "2", "3", "4", "5", " m"}));
    EXPECT_EQ(f.Row(1), (StringList{"8", "", "", "", "", "", "11", "", ""}));
    f.Show(2);
    ASSERT_EQ(f.grid.Rows(), 1);
    EXPECT_EQ(f.grid.GetGridCell(0, 1), "A comment");
    EXPECT_EQ(f.grid.GetAllLines(), (StringList{"A comment"}));
    f.Show(1);
    EXPECT_EQ(f.grid.GetGridCell(0, 1), f.grid.GetGridCell(0, 0)); // options: the whole line
}

// A joint without ICD shows 1 and a member without IQ shows 15, while a written value stays, even
// IQ = 0. SJ is split at its first comma over two columns.
TEST(EditGridRows, JointsAndMembersFillTheirDefaultsAndSplitTheSlopeJoints)
{
    GridFixture f("Body = B;\r\n"
                  "Joint = 1; X = 0; Y = 0; Z = 10;\r\n"
                  "joint = 2; icd = 4; x = 1; SJ = 1, 3,4; R = 0.5; / slope\r\n"
                  "Joint = 3; X = 1; X = 2; ICD = ; SJ = 7;\r\n"
                  "Member = M1; JtA = 1; JtB = 2;\r\n"
                  "Member = M2; IQ = 0; JtA = 1; JtB = 3; RelA = 1; Beta = 45; IT = 2;\r\n");
    f.Show(11);
    ASSERT_EQ(f.grid.Rows(), 3);
    EXPECT_EQ(f.Row(0), (StringList{"1", "1", "0", "0", "10", "", "", "", "", ""}));
    // The rest after the first comma as written: the blank stays, the second comma too.
    EXPECT_EQ(f.Row(1), (StringList{"2", "4", "1", "", "", "0.5", "", "1", " 3,4", " slope"}));
    // An ICD that is written but empty still shows the default 1. SJ = 7 has no comma, so the
    // second slope column stays empty.
    EXPECT_EQ(f.Row(2), (StringList{"3", "1", "2", "", "", "", "", "7", "", ""}));
    f.Show(13);
    ASSERT_EQ(f.grid.Rows(), 2);
    EXPECT_EQ(f.Row(0), (StringList{"M1", "15", "1", "", "2", "", "", "", ""}));
    EXPECT_EQ(f.Row(1), (StringList{"M2", "0", "1", "1", "3", "", "45", "2", ""}));
}

// An element fills the column of its own position: an empty one leaves its column empty instead of
// pulling the rest forward, a short list leaves the last columns empty, and surplus elements such
// as the ladder's fifth are dropped.
TEST(EditGridRows, ListValuesSpreadOverTheirColumns)
{
    GridFixture f("Body = B;\r\n"
                  "Joint = 1; X = 0; Y = 0; Z = 0;\r\n"
                  "Plate = 1,2,,4,5,6,7,8,9,10;\r\n"
                  "Ladder = 1,2,0.5,N,extra;\r\n"
                  "Ladder = 3,4;\r\n"
                  "Platform = 1,2,3;\r\n"
                  "Platform = 1,2,3,n;\r\n"
                  "Platform = 1,2,3,No;\r\n"
                  "Platform = 1,2,3,y;\r\n");
    f.Show(14);
    ASSERT_EQ(f.grid.Rows(), 1);
    EXPECT_EQ(f.Row(0), (StringList{"1", "2", "", "4", "5", "6", "7", "8", ""})); // ten joints: the first eight
    f.Show(23);
    ASSERT_EQ(f.grid.Rows(), 2);
    EXPECT_EQ(f.Row(0), (StringList{"1", "2", "0.5", "N"}));
    EXPECT_EQ(f.Row(1), (StringList{"3", "4", "", ""}));
    f.Show(24);
    // The fourth platform element becomes a flag: missing shows Y, n and No both show N, and y
    // comes out as a capital Y.
    EXPECT_EQ(f.Column(3), (StringList{"Y", "N", "N", "Y"}));
}

// The general view works out three texts for a group: its type from the MType code, and its
// section and material, which can come from the line itself, from Cont or from the redundant
// named. The order of items within a line matters, because the redundant is looked up with the
// type known at that point.
TEST(EditGridRows, MemberGroupGeneralViewResolvesSectionsMaterialsAndRedundants)
{
    GridFixture f("Redundant = Def; Section = L2x2x3/16; MAT = 1;\r\n"
                  "Redundant = Bad; Section = NoSuchShape; MAT = 999;\r\n"
                  "Mat = 277; Description = Own steel; Code = X; E = 1; G = 1; Density = 1; Fy = 1; Fu = 1\r\n"
                  "Body = B;\r\n"
                  "Member Group = G1; Section = L3x3x1/4; Mat = 277; / c\r\n"
                  "Member Group = G2; Cont = G1; Section = S; Mat = 277;\r\n"
                  "Member Group = G3; Section = S; Cont = G1;\r\n"
                  "Member Group = G4; MType = 10; Redundant = Def; Section = S; Mat = 277;\r\n"
                  "Member Group = G5; MType = 12; Redundant = Nobody;\r\n"
                  "Member Group = G6; MType = 11; Redundant = Bad;\r\n"
                  "Member Group = G7; Redundant = Def; MType = 10; Mat = 4321;\r\n"
                  "Member Group = G8; MType = 13;\r\n"
                  "Member Group = G9; MType = -4; Cont = G1; MType = 10; Redundant = Def;\r\n");
    f.Show(15);
    // In these rows, error in small letters is a cell that no item filled, and Error with a
    // capital is one where a known redundant's section or material could not be found.
    ASSERT_EQ(f.grid.Rows(), 9);
    const std::string any = "Primary - Any T/C member not descr. below";
    EXPECT_EQ(f.Row(0), (StringList{"G1", "", any, "L3x3x1/4", "Own steel", " c"}));
    EXPECT_EQ(f.Row(1), (StringList{"G2", "G1", any, "Continuous", "Continuous", ""}));
    EXPECT_EQ(f.Row(2), (StringList{"G3", "G1", any, "Continuous", "Continuous", ""}));
    const StringList g4 = f.Row(3);
    EXPECT_EQ(g4[2], "Secondary - Redundant");
    EXPECT_EQ(g4[3], "L2x2x3/16");
    EXPECT_NE(g4[4], "Own steel"); // the redundant's material, not the line's
    EXPECT_FALSE(g4[4].empty());
    // An unknown redundant label changes nothing: nothing filled them.
    EXPECT_EQ(f.Row(4), (StringList{"G5", "", "Primary - Redundant", "error", "error", ""}));
    // A known redundant whose section and material cannot be resolved.
    EXPECT_EQ(f.Row(5), (StringList{"G6", "", "Secondary - Redundant X brace", "Error", "Error", ""}));
    // REDUNDANT before its MTYPE is not consulted; an unknown material number.
    EXPECT_EQ(f.Row(6), (StringList{"G7", "", "Secondary - Redundant", "error", "error", ""}));
    EXPECT_EQ(f.Row(7)[2], any);
    // A redundant replaces even a continuous group's texts.
    EXPECT_EQ(f.Row(8)[3], "L2x2x3/16");
}

// Values go into the cells unconverted, so T stays T and t stays t. A page leaves out the items of
// the other pages, which is why the same five lines are read through five views in turn.
TEST(EditGridRows, MemberGroupPagesShowTheirKeywordsAsWritten)
{
    GridFixture f("Body = B;\r\n"
                  "Member Group = G1; EQX = UC; EQZ = ON; NI = 1; JTX = 1,2; LX = 3; KX = 0.5; 2LX = T; / not shown\r\n"
                  "Member Group = G2; EQZ = ON; PT = T; TO = t; OLEG = 2; HOLES = 1;\r\n"
                  "Member Group = G3; EQX = UC; EQZ = ON; EQ = Auto; Bolt = A325,4; Rupture = 1,2,3,4,5,6;\r\n"
                  "Member Group = G4; Limit = 1,2,3,4,5,6; NoSum = T; WindWidth = -1; Design = P1;\r\n"
                  "Member Group = G5; Limit = 9,8;\r\n");
    f.Show(16);
    EXPECT_EQ(f.Row(0), (StringList{"G1", "1,2", "3", "0.5", "", "", "", "T", "UC,ON", "1"}));
    // One rule gives this column: Eqx and Eq set the cell, and Eqz is added behind a comma, or
    // alone if the cell is empty. G1 goes from UC to UC,ON; G2 has just ON; G3 reaches UC,ON and
    // is then set to Auto.
    EXPECT_EQ(f.Column(8), (StringList{"UC,ON", "ON", "Auto", "", ""}));
    f.Show(17);
    EXPECT_EQ(f.Row(1), (StringList{"G2", "T", "t", "2", "1"}));
    f.Show(18);
    // Bolt has four columns and Rupture five: A325,4 leaves two of them empty, and the sixth
    // rupture value has no column.
    EXPECT_EQ(f.Row(2), (StringList{"G3", "A325", "4", "", "", "1", "2", "3", "4", "5"}));
    f.Show(19);
    // Limit Comp, Limit Ten, Limit Curve, CVA Comp, CVA Ten, CVA Fy: elements 3, 4, 1, 2, 5, 6.
    EXPECT_EQ(f.Row(3), (StringList{"G4", "3", "4", "1", "2", "5", "6"}));
    // Limit = 9,8 holds elements 1 and 2, which belong to the third and fourth limit columns, so
    // the first two stay empty.
    EXPECT_EQ(f.Row(4), (StringList{"G5", "", "", "9", "8", "", ""}));
    f.Show(20);
    EXPECT_EQ(f.Row(3), (StringList{"G4", "T", "-1", "P1"}));
}

// Every member group view over lines whose items repeat, come in either order or in
// any letter case: a joined column (Eq with Eqx and Eqz), Cont (even empty) overriding
// Section and Mat before or after them, a redundant type's redundant, the first section
// and material, an unknown type, the comment.
TEST(EditGridRows, MemberGroupViewsShowEachCellByItsRuleWhateverTheItemsOrder)
{
    // H4 and H5 fix how a redundant ranks: once Def has filled the cells, the later Section and
    // Mat of H5 do not replace them, but the later Cont of H4 does. In H6 the type has become 1 by
    // the time Redundant is read, so it is not looked up and the empty Cont decides. H7 names the
    // redundant before its type, and 12abc is read as 12.
    GridFixture f("Redundant = Def; Section = L2x2x3/16; MAT = 1;\r\n"
                  "Mat = 277; Description = Own steel; Code = X; E = 1; G = 1; Density = 1; Fy = 1; Fu = 1\r\n"
                  "Mat = 78; Description = Other steel; Code = X; E = 1; G = 1; Density = 1; Fy = 1; Fu = 1\r\n"
                  "Body = B;\r\n"
                  "Member Group = H1; Section = A; section = B; Mat = 277; MAT = 278; Eqz = 6; Eqx = 7; / one\r\n"
                  "member group = H2; Section = A; Cont = H1; Section = B; Eq = Auto; eqz = 8; pt = F; PT = T;\r\n"
                  "Member Group = H3; MType = 99; Eqz = 5; Eqz = 9; Bolt = A325,4,1,2,9; Rupture = ,2;\r\n"
                  "Member Group = H4; MType = 10; Redundant = Def; Cont = H1; Eqx = 6; Eq = UC; Jtx = 1,2; Jtx = 3,4; "
                  "Lz = ; Limit = 1,2,3,4,5,6,7;\r\n"
                  "Member Group = H5; MType = 10; Redundant = Def; Section = X; Mat = 277; Eqy = 8; Jty = 1,2; Ly = 3;\r\n"
                  "Member Group = H6; MType = 10; MType = 1; Redundant = Def; Cont = ; NoSum = t; WindWidth = 2; "
                  "windwidth = 3; Design = ;\r\n"
                  "Member Group = H7; Redundant = Def; Mat = 277; MType = 12abc; NI = T; 2LX = x; /\r\n");
    const std::string any = "Primary - Any T/C member not descr. below";
    struct View {
        int section;
        std::vector<StringList> rows;
    };
    // Tracing the Eq column of section 16: H1 holds 6 and is then set to 7 by Eqx; H2 is set to
    // Auto and gains 8; H3 collects 5 and 9; H4 gives up 6 for UC. H5's Eqy, Jty and Ly have no
    // column there, and H4's second Jtx replaces the first. In section 18, Bolt's fifth element is
    // dropped and the empty first element of Rupture keeps its place.
    const View views[] = {
        {15,
         {{"H1", "", any, "A", "Own steel", " one"},
          {"H2", "H1", any, "Continuous", "Continuous", ""},
          {"H3", "", any, "error", "error", ""},
          {"H4", "H1", "Secondary - Redundant", "Continuous", "Continuous", ""},
          {"H5", "", "Secondary - Redundant", "L2x2x3/16", "36 ksi Steel", ""},
          {"H6", "", any, "Continuous", "Continuous", ""},
          {"H7", "", "Primary - Redundant", "error", "Own steel", ""}}},
        {16,
         {{"H1", "", "", "", "", "", "", "", "7", ""},
          {"H2", "", "", "", "", "", "", "", "Auto,8", ""},
          {"H3", "", "", "", "", "", "", "", "5,9", ""},
          {"H4", "3,4", "", "", "", "", "", "", "UC", ""},
          {"H5", "", "", "", "", "", "", "", "", ""},
          {"H6", "", "", "", "", "", "", "", "", ""},
          {"H7", "", "", "", "", "", "", "x", "", "T"}}},
        {17,
         {{"H1", "", "", "", ""},
          {"H2", "T", "", "", ""},
          {"H3", "", "", "", ""},
          {"H4", "", "", "", ""},
          {"H5", "", "", "", ""},
          {"H6", "", "", "", ""},
          {"H7", "", "", "", ""}}},
        {18,
         {{"H1", "", "", "", "", "", "", "", "", ""},
          {"H2", "", "", "", "", "", "", "", "", ""},
          {"H3", "A325", "4", "1", "2", "", "2", "", "", ""},
          {"H4", "", "", "", "", "", "", "", "", ""},
          {"H5", "", "", "", "", "", "", "", "", ""},
          {"H6", "", "", "", "", "", "", "", "", ""},
          {"H7", "", "", "", "", "", "", "", "", ""}}},
        {19,
         {{"H1", "", "", "", "", "", ""},
          {"H2", "", "", "", "", "", ""},
          {"H3", "", "", "", "", "", ""},
          {"H4", "3", "4", "1", "2", "5", "6"},
          {"H5", "", "", "", "", "", ""},
          {"H6", "", "", "", "", "", ""},
          {"H7", "", "", "", "", "", ""}}},
        {20,
         {{"H1", "", "", ""},
          {"H2", "", "", ""},
          {"H3", "", "", ""},
          {"H4", "", "", ""},
          {"H5", "", "", ""},
          {"H6", "t", "3", ""},
          {"H7", "", "", ""}}},
    };
    for (const View& view : views) {
        SCOPED_TRACE(view.section);
        f.Show(view.section);
        // Stops at a wrong row count, since reading a row that does not exist gives error texts
        // instead of failing.
        ASSERT_EQ(f.grid.Rows(), static_cast<int>(view.rows.size()));
        for (std::size_t row = 0; row < view.rows.size(); ++row)
            EXPECT_EQ(f.Row(static_cast<int>(row)), view.rows[row]) << row;
    }
}

// Codes become words here, and a value the view does not know leaves the cell as it was: with its
// default, or with what an earlier item on the line set.
TEST(EditGridRows, CodeTablesOfWindPanelsAndSupports)
{
    GridFixture f("Body = B;\r\n"
                  "Wind Panel = 1,2,3,4; LdJnt = 1,2;\r\n"
                  "Wind Panel = 1; Inc = 3; Dir = l; WAF = 1.1,2.2;\r\n"
                  "Wind Panel = 2; Inc = 5; Dir = T;\r\n"
                  "Wind Panel = 3; Inc = 7;\r\n"
                  "Wind Panel = 4; Inc = -1; Dir = L; Dir = x;\r\n"
                  "Wind Panel = 5; Inc = 2; Inc = 9;\r\n"
                  "Support = 1; Type = pin;\r\n"
                  "Support = 2; Type = SpecDef; TZ = 1;\r\n"
                  "Support = 3; Type = Roller;\r\n"
                  "Support = 4; Type = Fixed; Type = Roller;\r\n");
    f.Show(22);
    EXPECT_EQ(f.Column(2), (StringList{"Both", "None", "Guy", "Both", "Both", "Top only"}));
    // The direction defaults to T. A small l counts as L, and the x that follows L on the fifth
    // panel does not displace it.
    EXPECT_EQ(f.Column(6), (StringList{"T", "L", "T", "T", "L", "T"}));
    EXPECT_EQ(f.Row(1), (StringList{"1", "", "None", "1.1", "2.2", "", "L", ""}));
    EXPECT_EQ(f.Row(0)[1], "1,2");
    f.Show(25);
    // Roller has no text in this view: alone it leaves the cell empty, and after Fixed it leaves
    // Fixed standing.
    EXPECT_EQ(f.Column(1), (StringList{"Pin", "Spec Def", "", "Fixed"}));
    EXPECT_EQ(f.Row(1)[4], "1");
}

TEST(EditGridRows, LoadsConfigurationsAndBodies)
{
    GridFixture f("Load Case = 1;\r\n"
                  "Body = Top;\r\n"
                  "Joint = 1; X = 0; Y = 0; Z = 0;\r\n"
                  "Joint = 10; X = 0; Y = 0; Z = 0;\r\n"
                  "Joint Load = 1; Joint = 1; fx = 2; INC = 1,0,1; / jl\r\n"
                  "VString Load = 1; Jnt1 = 1; Jnt2 = 10; Angle = 30; H = 2; PX = 1; PY = 2; PZ = 3; Inc = 1;\r\n"
                  "Wire Load = 1; Attach = A; FZ = -3;\r\n"
                  "Body = Low; Recover Body = Top; Recover Joint = 1,10,12; / b\r\n"
                  "Joint = 20; X = 0; Y = 0; Z = 0;\r\n"
                  "Leg = L1\r\n"
                  "Component Configuration = One; Body = Top; LEG1 = L1;\r\n"
                  "Component Configuration; Body = Top;\r\n"
                  "Component Configuration = Three; Body = Low; LEG4 = L1;\r\n");
    f.Show(26);
    EXPECT_EQ(f.Row(0), (StringList{"1", "1", "2", "", "", "1,0,1", "", "", "", " jl"}));
    f.Show(27);
    EXPECT_EQ(f.Row(0), (StringList{"1", "1", "10", "30", "2", "1", "2", "3", "1", ""}));
    f.Show(28);
    EXPECT_EQ(f.Row(0), (StringList{"1", "A", "", "", "-3", ""}));
    f.Show(64);
    // The number counts configuration lines, not named ones, so the third is C3 although the
    // second, which has no name, shows an empty cell.
    EXPECT_EQ(f.Column(0), (StringList{"C1: One", "", "C3: Three"}));
    EXPECT_EQ(f.Row(2), (StringList{"C3: Three", "Low", "", "", "", "L1", ""}));
    f.Show(8);
    ASSERT_EQ(f.grid.Rows(), 2);
    EXPECT_EQ(f.Row(1), (StringList{"Low", "Top", "1", "10", " b"}));
    f.Show(9, 2);
    ASSERT_EQ(f.grid.Rows(), 1);
    EXPECT_EQ(f.Row(0)[0], "Low");
    f.Show(9, 7); // no such body
    EXPECT_EQ(f.grid.Rows(), 0);
    // A body number past the last gives an empty grid, but the view itself is still switched.
    EXPECT_EQ(f.grid.LoadedEditType(), 25);
}

TEST(EditGridRows, LegsAndInsulatorsComeFromTheModel)
{
    GridFixture f("Mat = 277; Description = Own steel; Code = X; E = 1; G = 1; Density = 1; Fy = 1; Fu = 1\r\n"
                  "Insulator = I1\r\n"
                  "  Insulator Height = 5.5\r\n"
                  "  Insulator Sub = 1\r\n"
                  "  Insulator Sub = 2\r\n"
                  "  Insulator Sub = 3\r\n"
                  "Insulator = I2\r\n"
                  "Body = B;\r\n"
                  "Leg = L1\r\n"
                  "Leg = Long\r\n"
                  "  Leg Top Height = 20\r\n"
                  "  Leg Section = NoSuchShape\r\n"
                  "  Leg Material = 277\r\n"
                  "  Leg Pattern = 1\r\n"
                  "  Leg Diagonal Pattern = 3\r\n"
                  "  Leg Diagonal Stagger Factor = T\r\n"
                  "  Leg Comment = note\r\n"
                  "Leg = P2\r\n"
                  "  Leg Pattern = 2\r\n");
    f.Show(6);
    ASSERT_EQ(f.grid.Rows(), 2);
    EXPECT_EQ(f.Row(0), (StringList{"I1", "5.5", "3", ""}));
    EXPECT_EQ(f.Row(1), (StringList{"I2", "", "0", ""}));
    // The key is the insulator's number counted from 1, not a line of text as in the comments
    // view; an insulator spans several lines.
    EXPECT_EQ(f.grid.GetRowLine(1), "2");
    f.Show(29);
    ASSERT_EQ(f.grid.Rows(), 3);
    // A leg without sub-lines.
    EXPECT_EQ(f.Row(0), (StringList{"L1", "", "", "", "", "Error", "Error", "A", "0", "Error", "Error", "AwD", "0",
                                    "F", ""}));
    EXPECT_EQ(f.Row(1), (StringList{"Long", "20", "", "", "", "Error", "Own steel", "B", "0", "Error", "Error", "BwoD",
                                    "0", "T", "note"}));
    EXPECT_EQ(f.Row(2)[7], ""); // pattern code 2 has no text
    EXPECT_EQ(f.grid.GetRowLine(1), "2");
}

// The leg view's cells by what each sub-line holds: heights as written, a section or material
// by its description ("Error" when none), patterns by their letters (none beyond them), brace
// points as 16-bit labels, the stagger flag as T or F, the comment whole.
TEST(EditGridRows, LegCellsShowWhatTheirSubLinesHold)
{
    struct LegCells {
        const char* lines;
        StringList cells;
    };
    // Numbers are read up to the first character that does not fit: pattern 1x is 1 and shows B,
    // and brace points x are 0. Brace points keep 16 bits, so 65535 survives and 70000 becomes
    // 70000 - 65536 = 4464. A missing diagonal pattern shows AwD, 1 to 3 show AwoD, BwD and BwoD,
    // and 4 shows nothing. For the stagger flag t counts as T, but Y as F.
    const std::vector<LegCells> cases = {
        {"Leg = H\r\n  Leg Top Height = 12.50\r\n  Leg Height = 1e1\r\n  Leg Bottom Height = 3 ft\r\n"
         "  Leg Stub Height = x\r\n",
         {"H", "12.50", "1e1", "3 ft", "x", "Error", "Error", "A", "0", "Error", "Error", "AwD", "0", "F", ""}},
        {"Leg = P\r\n  Leg Pattern = -1\r\n  Leg BracePoints = 65535\r\n  Leg Diagonal Pattern = 1\r\n"
         "  Leg Diagonal BracePoints = 70000\r\n",
         {"P", "", "", "", "", "Error", "Error", "", "65535", "Error", "Error", "AwoD", "4464", "F", ""}},
        {"Leg = D\r\n  Leg Diagonal Material = 277\r\n  Leg Diagonal Pattern = 2\r\n"
         "  Leg Diagonal Stagger Factor = t\r\n  Leg BracePoints = x\r\n  Leg Comment = a; b = c / d\r\n",
         {"D", "", "", "", "", "Error", "Error", "A", "0", "Error", "Own steel", "BwD", "0", "T", "a; b = c / d"}},
        {"Leg = E\r\n  Leg Pattern = 1x\r\n  Leg Diagonal Pattern = 4\r\n  Leg Diagonal Stagger Factor = Y\r\n"
         "  Leg Material = 78\r\n  Leg Diagonal BracePoints = 16\r\n",
         {"E", "", "", "", "", "Error", "Error", "B", "0", "Error", "Error", "", "16", "F", ""}},
        {"Leg = S\r\n  Leg Section = L3x3x1/4\r\n  Leg Diagonal Section = L2x2x1/8\r\n  Leg Diagonal Pattern = 3\r\n",
         {"S", "", "", "", "", "L3x3x1/4", "Error", "A", "0", "L2x2x1/8", "Error", "BwoD", "0", "F", ""}},
    };
    for (const LegCells& c : cases) {
        GridFixture f(std::string("Mat = 277; Description = Own steel; Code = X; E = 1; G = 1; Density = 1; Fy = 1; "
                                  "Fu = 1\r\nBody = B;\r\n") +
                      c.lines);
        f.Show(29);
        ASSERT_EQ(f.grid.Rows(), 1) << c.lines;
        EXPECT_EQ(f.Row(0), c.cells) << c.lines;
    }
}

// The text belongs to the section asked for, not to the data, so it has to change at a Show that
// fills no rows. The member group sections 15 and 20 share one text, and 99, which has no view of
// its own, gets the general one.
TEST(EditGridRows, EveryEmptyViewShowsItsOwnText)
{
    GridFixture f("Body = B;\r\n");
    const std::pair<int, const char*> cases[] = {
        {3, "No load cases found"},   {4, "No materials found"},       {5, "No sections found"},
        {6, "No insulators found"},   {11, "No joints found"},         {12, "No attachments found"},
        {14, "No plates found"},      {13, "No members found"},        {15, "No member groups found"},
        {20, "No member groups found"}, {22, "No wind panels found"},  {25, "No supports found"},
        {23, "No ladders found"},     {24, "No platforms found"},      {26, "No joint loads found"},
        {27, "No vstring loads found"}, {28, "No wire loads found"},   {29, "No legs found"},
        {64, "No configurations found"}, {2, "No Comments found"},     {99, "No Modeling Information found"},
    };
    for (const auto& [section, text] : cases) {
        f.Show(section);
        EXPECT_EQ(f.grid.Rows(), 0) << section;
        // Compares the characters: both sides are C strings, and EXPECT_EQ would compare their
        // addresses.
        EXPECT_STREQ(f.grid.View().EmptyText, text) << section;
    }
}

// ---------------------------------------------------------------- mends

TEST(EditGridMends, ACommentHoldingASlashShowsWhole)
{
    GridFixture f("Body = B;\r\n"
                  "Joint = 1; X = 0; Y = 0; Z = 0; / brace 1/2 of leg\r\n"
                  "Joint = 2; X = 0; Y = 0; Z = 0; / plain\r\n"
                  "Joint = 3; X = 0; Y = 0; Z = 0;  / two blanks\r\n");
    f.Show(11);
    // The comment starts at the first slash, so the one in 1/2 stays part of the text. Of the
    // three, joint 2 alone keeps the blank behind its slash.
    EXPECT_EQ(f.Column(9), (StringList{"brace 1/2 of leg", " plain", "two blanks"}));
}

// The row count is checked three ways: against the Body lines the document returns, against the
// size of the cell store at six cells a row, and by looking for error texts, which a row counted
// beyond the filled cells would show.
TEST(EditGridMends, TheBodiesViewCountsTheBodyLinesItReads)
{
    GridFixture f("Body = A;\r\nJoint = 1; X = 0; Y = 0; Z = 0;\r\nBody = B;\r\nBody = C;\r\n");
    StringList lines;
    f.doc.GetFileStrings(0, 9, lines);
    f.Show(8);
    EXPECT_EQ(f.grid.Rows(), static_cast<int>(lines.size()));
    EXPECT_EQ(f.grid.Data().Cells.size(), lines.size() * 6u);
    for (int r = 0; r < f.grid.Rows(); ++r)
        for (const std::string& cell : f.Row(r)) EXPECT_NE(cell, "error");
}

namespace {

// Fails on the third row it is given.
class FailingGrid : public CEditGridModel {
protected:
    // The fill hands its rows over through this call, one at a time. Throwing before the base
    // class is reached means the third row leaves no cells behind. A fourth row would pass, so
    // ending with two rows also shows that the fill stopped.
    void AddGridRow(std::vector<std::string> cells) override
    {
        if (++added_ == 3) throw std::runtime_error("out of memory");
        CEditGridModel::AddGridRow(std::move(cells));
    }

private:
    int added_ = 0;
};

} // namespace

// An exception in mid-fill has to leave a usable grid: whole rows kept, one message shown, and the
// selection event and OnFilled still sent, so that listeners hear of the shorter grid.
TEST(EditGridMends, AFailedFillKeepsTheRowsFilledSoFar)
{
    GridFixture f("Body = B;\r\n"
                  "Joint = 1; X = 0; Y = 0; Z = 0;\r\nJoint = 2; X = 0; Y = 0; Z = 0;\r\n"
                  "Joint = 3; X = 0; Y = 0; Z = 0;\r\nJoint = 4; X = 0; Y = 0; Z = 0;\r\n");
    FailingGrid grid;
    grid.SetDocument(&f.doc);
    int events = 0;
    int filled = 0;
    grid.RaiseEvent = [&](UpdateEvent event, std::intptr_t) { events += event == EVENT_EDITSELECTIONCHANGE; };
    grid.OnFilled = [&] { ++filled; };
    f.services.messages.shown.clear();
    grid.SetEditGridData(0, 1, 0, 11);
    EXPECT_EQ(grid.Rows(), 2);
    // Two whole rows of a key and ten columns, 22 cells, with no part of the third.
    EXPECT_EQ(grid.Data().Cells.size(), 2u * 11u);
    EXPECT_EQ(grid.GetGridCell(1, 1), "2");
    EXPECT_EQ(grid.GetGridCell(2, 1), "error");
    ASSERT_EQ(f.services.messages.Texts().size(), 1u);
    EXPECT_EQ(f.services.messages.Texts()[0],
              "An unexpected error occured while creating the edit grid. No specific information is available.");
    EXPECT_EQ(events, 1);
    EXPECT_EQ(filled, 1);
}

// ---------------------------------------------------------------- sorting

namespace {

const char* const kSortJoints = "Body = B;\r\n"
                                "Joint = 1; X = 10; Y = 0; Z = 0;\r\n"
                                "Joint = 2; Y = 0; Z = 0;\r\n"
                                "Joint = 3; X = 2; Y = 0; Z = 0;\r\n"
                                "Joint = 4; X = abc; Y = 0; Z = 0;\r\n"
                                "Joint = 5; X = 2; Y = 0; Z = 0;\r\n";

} // namespace

TEST(EditGridSort, NumericColumnsBothWaysAndTheNextFillInFileOrder)
{
    GridFixture f(kSortJoints);
    RecordingOwner owner;
    f.grid.SetOwner(&owner);
    f.Show(11);
    // The click also picks the column for the sorts that follow. Columns count from 0, and the
    // joint label and ICD come before X.
    ASSERT_EQ(f.grid.HeaderClick(2)[0].Text, "Sort Ascending (1,2,3)"); // "X"
    f.grid.SortAscending();
    // The sort keys are 10, empty, 2, 0 for abc, and 2 again. Empty ranks below the numbers, so
    // the rows come as 2, 4, 3, 5, 1, and joints 3 and 5, which tie, stay in file order.
    EXPECT_EQ(f.Column(0), (StringList{"2", "4", "3", "5", "1"}));
    ASSERT_EQ(owner.calls.size(), 1u);
    EXPECT_EQ(owner.calls[0], f.grid.GetAllLines());
    f.grid.SortDescending();
    // Not the ascending order turned round: the tied joints 3 and 5 keep their file order in this
    // direction too.
    EXPECT_EQ(f.Column(0), (StringList{"1", "3", "5", "4", "2"}));
    // Without arguments the last view is filled again, and the sort does not carry over to it.
    f.grid.SetEditGridData();
    EXPECT_EQ(f.Column(0), (StringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(f.events.size(), 4u); // one selection change per fill
}

TEST(EditGridSort, TextAndLabelColumns)
{
    GridFixture f("Load Case = 10; Type = A;\r\nLoad Case = 9; Type = 10;\r\nLoad Case = A; Type = 9;\r\n"
                  "Body = B;\r\n"
                  "Member = 10; JtA = 1;\r\nMember = A2; JtA = 1;\r\nMember = 9; JtA = 1;\r\nMember = A10; JtA = 1;\r\n"
                  "Member = x; Jtb = 1;\r\n");
    f.Show(3);
    f.grid.HeaderClick(3); // "Type", a label column
    f.grid.SortAscending();
    // Labels compare digits as numbers and put them before letters, so 9 comes before 10 and 10
    // before A.
    EXPECT_EQ(f.Column(3), (StringList{"9", "10", "A"}));
    f.Show(13);
    f.grid.HeaderClick(0);
    f.grid.SortAscending();
    EXPECT_EQ(f.Column(0), (StringList{"9", "10", "A2", "A10", "x"}));
    f.grid.HeaderClick(8); // "Comment": text, all empty: file order
    // A sort starts from file order, not from the order on screen: with nothing to tell the rows
    // apart in this column, the label sort made just before is gone.
    f.grid.SortDescending();
    EXPECT_EQ(f.Column(0), (StringList{"10", "A2", "9", "A10", "x"}));
    EXPECT_EQ(CompareLabelParts("9", "10"), -1);
    EXPECT_EQ(CompareLabelParts("10", "A"), -1);
}

namespace {

// The insertion rule taken literally: each row goes before the first row added
// so far whose key sorts after it (descending: before it), else at the end.
std::vector<int> LiteralInsertion(const StringList& keys, int order, ColumnSort sort)
{
    // Holds row numbers in display order. For each new row it is searched from the front, which is
    // slow but easy to check by eye.
    std::vector<int> placed;
    for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
        const std::string& key = keys[static_cast<std::size_t>(i)];
        std::size_t at = placed.size();
        for (std::size_t j = 0; j < placed.size(); ++j) {
            const std::string& row = keys[static_cast<std::size_t>(placed[j])];
            bool before = false;
            if (sort == ColumnSort::Numeric) {
                // When descending, a row with an empty key is not compared at all, so empty rows
                // gather at the end in file order.
                if (order < 0 && key.empty()) break; // straight to the end
                // An empty text ranks as the lowest double, so it comes before 0 and the negative
                // numbers when ascending, whereas a text such as abc counts as 0.
                const double r = row.empty() ? -DBL_MAX : ParseLeadingDouble(row);
                const double k = key.empty() ? -DBL_MAX : ParseLeadingDouble(key);
                // The comparison is strict, so equal keys leave the new row behind the earlier
                // one. Ascending with 2, empty, 2: row 0 is placed, row 1 goes before it because 2
                // is greater than -DBL_MAX, and row 2 finds nothing greater and goes last, giving
                // 1, 0, 2.
                before = order > 0 ? r > k : r < k;
            } else {
                const int c = sort == ColumnSort::Label ? CompareLabels(row, key) : CompareLabelParts(row, key);
                before = order > 0 ? c > 0 : c < 0;
            }
            if (before) {
                // The first match decides. Where the label order is not consistent, later rows may
                // still sort before the key, so a library sort over the same comparison could give
                // another order.
                at = j;
                break;
            }
        }
        placed.insert(placed.begin() + static_cast<long>(at), i);
    }
    return placed;
}

} // namespace

TEST(EditGridSort, TheSortGivesTheOrderOfALiteralInsertion)
{
    // The seed is fixed and the values are taken with % from a generator whose sequence the
    // standard lays down, so a failing trial comes back on the next run.
    std::mt19937 random(20261215);
    const std::string numbers[] = {"", "0", "-1", "2.5", "10", "1e3", "abc", "07", "3x", "-0.5", "2", "1E-2"};
    const std::string pieces[] = {"", "1", "2", "10", "9", "A", "B", "a", "_", ".", "X1", "0", " ", "07", "5.5"};
    const std::string circles[] = {"-1", "._", "_2", "-"}; // texts the label orders cannot place consistently
    for (int trial = 0; trial < 200; ++trial) {
        const int n = 1 + static_cast<int>(random() % 60);
        StringList numeric, labels;
        for (int i = 0; i < n; ++i) {
            numeric.push_back(numbers[random() % std::size(numbers)]);
            std::string label;
            for (int k = static_cast<int>(random() % 4); k > 0; --k) label += pieces[random() % std::size(pieces)];
            // In every fourth trial about one label in eight starts with one of these texts; the
            // other trials keep to labels joined from the pieces.
            if (trial % 4 == 3 && random() % 8 == 0) label = circles[random() % std::size(circles)] + label;
            labels.push_back(label);
        }
        for (int order : {1, -1}) {
            ASSERT_EQ(EditGridSortOrder(numeric, order, ColumnSort::Numeric),
                      LiteralInsertion(numeric, order, ColumnSort::Numeric));
            ASSERT_EQ(EditGridSortOrder(labels, order, ColumnSort::Label),
                      LiteralInsertion(labels, order, ColumnSort::Label));
            ASSERT_EQ(EditGridSortOrder(labels, order, ColumnSort::Text),
                      LiteralInsertion(labels, order, ColumnSort::Text));
        }
    }
}

// ---------------------------------------------------------------- layout and helpers

TEST(EditGridLayout, WidthsComeFromTheProfileAndGoBack)
{
    GridFixture f(kSortJoints);
    f.services.profile.values[{"Edit", "Joint_X"}] = "3";
    f.services.profile.values[{"Edit", "Joint_Y"}] = "120";
    f.Show(11);
    EXPECT_EQ(f.grid.ColumnWidth(2), 5);   // under 5 comes back 5
    EXPECT_EQ(f.grid.ColumnWidth(3), 120);
    EXPECT_EQ(f.grid.ColumnWidth(9), 150); // no value: the default
    std::vector<int> widths(10, 50);
    widths[0] = 77;
    f.grid.HeaderClick(0);
    f.grid.RunHeaderCommand(kEditGridSaveColumnWidths, widths);
    // The first column's key is plain Joint, with no column name behind it as in Joint_X.
    EXPECT_EQ(f.services.profile.values[(std::pair<std::string, std::string>{"Edit", "Joint"})], "77");
    EXPECT_EQ(f.grid.ColumnWidth(0), 77);
    f.Show(99); // view 0 saves nothing
    f.services.profile.values.clear();
    f.grid.SaveColumnWidths(widths);
    EXPECT_TRUE(f.services.profile.values.empty());
}

// The menu follows the kind of column. A label column such as the load case Type shares the text
// menu, the columns tried in sections 8 and 9 offer just the widths item, and section 99 has no
// menu.
TEST(EditGridLayout, TheHeaderMenuOfEachViewAndColumn)
{
    GridFixture f("Load Case = 1;\r\nBody = B;\r\n");
    struct Case {
        int section, column;
        HeaderMenuKind menu;
    };
    const Case cases[] = {
        {3, 1, HeaderMenuKind::Numeric}, {3, 3, HeaderMenuKind::Text},     {8, 0, HeaderMenuKind::WidthsOnly},
        {9, 4, HeaderMenuKind::WidthsOnly}, {11, 9, HeaderMenuKind::Text}, {11, 0, HeaderMenuKind::Numeric},
        {29, 9, HeaderMenuKind::Numeric}, {29, 5, HeaderMenuKind::Text},   {99, 0, HeaderMenuKind::None},
    };
    for (const Case& c : cases) {
        f.Show(c.section);
        EXPECT_EQ(f.grid.HeaderClick(c.column), HeaderMenuItems(c.menu)) << c.section << " " << c.column;
    }
    EXPECT_EQ(HeaderMenuItems(HeaderMenuKind::Text)[0].Text, "Sort Ascending (A-Z)");
    EXPECT_EQ(HeaderMenuItems(HeaderMenuKind::WidthsOnly).size(), 1u);
}

TEST(EditGridLayout, SelectionHelpers)
{
    GridFixture f("/A\r\n/B\r\n/C\r\n/ X\r\n");
    f.Show(2);
    // A cell is returned for a selection of one row; two selected rows have no single answer and
    // give an empty text.
    EXPECT_EQ(f.grid.GetSelectedCell({1, 2}, 1), "");
    EXPECT_EQ(f.grid.GetSelectedCell({1}, 1), "B");
    // A cell number past the view's columns gives an empty text, as does a row outside the grid
    // for GetRowLine below.
    EXPECT_EQ(f.grid.GetSelectedCell({1}, 2), "");
    EXPECT_EQ(f.grid.GetRowLine(-1), "");
    EXPECT_EQ(f.grid.GetRowLine(4), "");
    // Selected lines come back in row order, 0 then 2, not in the order of the selection.
    EXPECT_EQ(f.grid.GetSelectedLines({2, 0}), (StringList{f.grid.GetRowLine(0), f.grid.GetRowLine(2)}));
    // Rows A, B, C, X against the old A, X, B, C: ... and the other way round.
    EXPECT_EQ(f.grid.SelectNewRows({"A", "B", "C"}), (std::vector<int>{3}));
    // The argument holds the lines from before, and the result is the rows not among them: with A
    // and C known, rows 1 and 3 are new.
    EXPECT_EQ(f.grid.SelectNewRows({"A", "C"}), (std::vector<int>{1, 3}));
    EXPECT_EQ(f.grid.SelectNewRows({}), (std::vector<int>{0, 1, 2, 3}));
}

TEST(EditGridLayout, SelectNewRowsFindsTheRowThatCameBetween)
{
    GridFixture f("Body = B;\r\nJoint = 1; X = 0; Y = 0; Z = 0;\r\nJoint = 9; X = 0; Y = 0; Z = 0;\r\n"
                  "Joint = 2; X = 0; Y = 0; Z = 0;\r\nJoint = 3; X = 0; Y = 0; Z = 0;\r\n");
    f.Show(11);
    // The old lines are taken from the grid itself and one is left out, which makes joint 9 in row
    // 1 the new row between known ones.
    const StringList all = f.grid.GetAllLines();
    EXPECT_EQ(f.grid.SelectNewRows({all[0], all[2], all[3]}), (std::vector<int>{1}));
}

// ---------------------------------------------------------------- the sample towers

TEST(EditGridSamples, EveryViewOfEveryBodyFillsWithoutAnErrorCell)
{
    for (const char* name : {"suspension-tower.quarb", "frame-model.quarb"}) {
        ScopedFakeServices services;
        CModelDocument doc;
        ModelFileCheckResult check;
        ASSERT_TRUE(doc.Open(std::string(QUARB_EXAMPLES_DIR) + "/" + name, check)) << name;
        services.messages.shown.clear();
        CEditGridModel grid;
        grid.SetDocument(&doc);
        grid.RaiseEvent = [](UpdateEvent, std::intptr_t) {};
        int rows = 0;
        // Bodies count from 1, so BodyCount is included; body 0 is filled as well. The types start
        // at 1, which leaves out view 0.
        for (int body = 0; body <= doc.Model().BodyCount(); ++body)
            for (int type = 1; type < kEditGridViewCount; ++type) {
                // SectionOfEditType turns the type into a section number, and the next check makes
                // sure the fill maps it back to the same type.
                grid.SetEditGridData(body == 0 ? 0 : -body, body, 0, SectionOfEditType(type));
                ASSERT_EQ(grid.LoadedEditType(), type);
                rows += grid.Rows();
                for (int r = 0; r < grid.Rows(); ++r)
                    for (int c = 0; c < grid.CellsPerRow(); ++c)
                        EXPECT_NE(grid.GetGridCell(r, c), "error") << name << " view " << type << " row " << r;
            }
        // Without this the test could pass on views that came out empty.
        EXPECT_GT(rows, 100) << name;
        EXPECT_TRUE(services.messages.shown.empty()) << name;
    }
}

// ---------------------------------------------------------------- rows of unchanged lines kept

namespace {

struct RefillCase {
    const char* name;
    const char* before; // the lines the grid shows first
    const char* after;  // the lines read in their place
    int section;        // the view shown before and after
    int between = 0;    // a view shown in between (0: none)
    bool sortedFirst = false; // the first fill sorted by the view's second column
};

// The cells of every row of a grid, keys included.
std::vector<StringList> AllCells(const CEditGridModel& grid)
{
    // Includes cell 0, which GridFixture::Row leaves out, as a reused row must also carry the
    // right key.
    std::vector<StringList> rows;
    for (int r = 0; r < grid.Rows(); ++r) {
        StringList cells;
        for (int c = 0; c < grid.CellsPerRow(); ++c) cells.push_back(grid.GetGridCell(r, c));
        rows.push_back(cells);
    }
    return rows;
}

// Joints 3 and 4 differ in their label alone, so a row taken from the wrong one of them shows in
// the key and the first column.
const char* const kRefillJoints = "Body = B;\r\n"
                                  "Joint = 1; X = 0; Y = 0; Z = 10;\r\n"
                                  "Joint = 2; X = 1; SJ = 1, 3,4; / slope\r\n"
                                  "Joint = 3; X = 2; Y = 0; Z = 0;\r\n"
                                  "Joint = 4; X = 2; Y = 0; Z = 0;\r\n"
                                  "Joint = 5; X = 5; Y = 5; Z = 5;\r\n"
                                  "Member = M1; JtA = 1; JtB = 2;\r\n"
                                  "Member = M2; JtA = 2; JtB = 3;\r\n";

// Joints 3 and 5 changed, 2 deleted, 6 added at the top, a line twice.
const char* const kRefillJointsEdited = "Body = B;\r\n"
                                        "Joint = 6; X = 6; Y = 6; Z = 6; / new\r\n"
                                        "Joint = 1; X = 0; Y = 0; Z = 10;\r\n"
                                        "Joint = 3; X = 2.5; Y = 0; Z = 0;\r\n"
                                        "Joint = 4; X = 2; Y = 0; Z = 0;\r\n"
                                        "Joint = 4; X = 2; Y = 0; Z = 0;\r\n"
                                        "Joint = 5; ICD = 2; X = 5; Y = 5; Z = 5;\r\n"
                                        "Member = M1; JtA = 1; JtB = 2;\r\n"
                                        "Member = M2; JtA = 2; JtB = 3;\r\n";

const char* const kRefillJointsReversed = "Body = B;\r\n"
                                          "Joint = 5; X = 5; Y = 5; Z = 5;\r\n"
                                          "Joint = 4; X = 2; Y = 0; Z = 0;\r\n"
                                          "Joint = 3; X = 2; Y = 0; Z = 0;\r\n"
                                          "Joint = 2; X = 1; SJ = 1, 3,4; / slope\r\n"
                                          "Joint = 1; X = 0; Y = 0; Z = 10;\r\n";

// The material the group's line names changes its description, the line does not change.
const char* const kRefillGroups = "Mat = 277; Description = Own steel; Code = X; E = 1; G = 1; Density = 1; Fy = 1; Fu = 1\r\n"
                                  "Body = B;\r\n"
                                  "Member Group = G1; Section = L3x3x1/4; Mat = 277; / c\r\n"
                                  "Member Group = G2; Section = L2x2x1/4; Mat = 277;\r\n";
// The group lines are equal to those before, but a row kept for that reason would still show Own
// steel where a first fill shows Other steel.
const char* const kRefillGroupsRenamed =
    "Mat = 277; Description = Other steel; Code = X; E = 1; G = 1; Density = 1; Fy = 1; Fu = 1\r\n"
    "Body = B;\r\n"
    "Member Group = G1; Section = L3x3x1/4; Mat = 277; / c\r\n"
    "Member Group = G2; Section = L2x2x1/4; Mat = 277;\r\n";

std::vector<RefillCase> RefillCases()
{
    // The cases start the refill from different old rows: those of the same view, those left after
    // another view was shown in between, and sorted ones. The new lines may match the old ones,
    // repeat them, reorder them or hold no joint at all.
    return {
        {"joints changed, deleted, added and repeated", kRefillJoints, kRefillJointsEdited, 11},
        {"joints reversed", kRefillJoints, kRefillJointsReversed, 11},
        {"nothing changed", kRefillJoints, kRefillJoints, 11},
        {"every joint gone", kRefillJoints, "Body = B;\r\nMember = M1; JtA = 1; JtB = 2;\r\n", 11},
        {"joints after the members' view", kRefillJoints, kRefillJointsEdited, 11, 13},
        {"joints after a sorted fill", kRefillJoints, kRefillJointsEdited, 11, 0, true},
        {"members after a joints' view of the same lines", kRefillJoints, kRefillJoints, 13, 11},
        {"member groups whose material changed", kRefillGroups, kRefillGroupsRenamed, 15},
        {"materials", kRefillGroups, kRefillGroupsRenamed, 4},
    };
}

} // namespace

// A refill after the lines changed shows what a grid filling the view for the
// first time shows, whatever rows it could take from the fill before.
TEST(EditGridRefill, EveryRowAsAFirstFillShowsIt)
{
    for (const RefillCase& c : RefillCases()) {
        SCOPED_TRACE(c.name);
        GridFixture f(c.before);
        RecordingOwner owner;
        f.grid.SetOwner(&owner);
        f.Show(c.section);
        // Leaves the rows out of file order when the text is read again, so the refill cannot
        // count on old positions.
        if (c.sortedFirst) {
            f.grid.HeaderClick(1);
            f.grid.SortDescending();
        }
        if (c.between != 0) {
            f.Show(c.between);
            f.Show(c.section);
        }
        std::string text = kHeader;
        text += c.after;
        // Loads into the same document object, so the grid's pointer to it still holds and no new
        // SetDocument is needed.
        ASSERT_TRUE(f.doc.File().LoadBytes(text, "grid.quarb"));
        f.grid.SetEditGridData();
        // A new grid has no earlier rows to take, so its fill of the same document is the
        // reference.
        CEditGridModel first;
        first.SetDocument(&f.doc);
        first.RaiseEvent = [](UpdateEvent, std::intptr_t) {};
        first.SetEditGridData(0, 1, 0, c.section);
        EXPECT_EQ(f.grid.Rows(), first.Rows());
        EXPECT_EQ(AllCells(f.grid), AllCells(first));
        // A later sort starts from the file order, so that has to match as well as the cells
        // shown.
        EXPECT_EQ(f.grid.GetFileOrderLines(), first.GetFileOrderLines());
        // And again with nothing changed, and once more sorted.
        f.grid.SetEditGridData();
        EXPECT_EQ(AllCells(f.grid), AllCells(first));
        // The chosen column belongs to the grid, so both need their own click before the sort.
        f.grid.HeaderClick(0);
        first.HeaderClick(0);
        f.grid.SortAscending();
        first.SortAscending();
        EXPECT_EQ(AllCells(f.grid), AllCells(first));
    }
}
