/*
 * A table of text lines runs through the member group reader and writer in both directions. A line
 * is parsed with body number 5, checked by the case's own function and formatted again; the result
 * is compared with the expected text, then parsed once more and compared field by field with the
 * first record. The written text may differ from the input, because the writer keeps its own field
 * order and leaves out values that reading restores, yet both must give the same record. One case
 * has no expected text and ends after formatting.
 */
#include "modelfile/MemberGroupRecord.h"

#include "model/RecordTokenizer.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every field the line can set.
void ExpectSameFields(const CMemberGroup& a, const CMemberGroup& b)
{
    // SourceLine is not compared: the written line can differ from the first one in order, spacing
    // and letter case while the fields still agree.
    EXPECT_EQ(a.MemberGroup, b.MemberGroup);
    EXPECT_EQ(a.SectionName, b.SectionName);
    EXPECT_EQ(a.Mat, b.Mat);
    EXPECT_EQ(a.MType, b.MType);
    EXPECT_EQ(a.Redundant, b.Redundant);
    EXPECT_EQ(a.Cont, b.Cont);
    EXPECT_EQ(a.PT, b.PT);
    EXPECT_EQ(a.TO, b.TO);
    EXPECT_EQ(a.NoSum, b.NoSum);
    EXPECT_EQ(a.Eq, b.Eq);
    EXPECT_EQ(a.NI, b.NI);
    EXPECT_EQ(a.Eqx, b.Eqx);
    EXPECT_EQ(a.Eqz, b.Eqz);
    EXPECT_EQ(a.OLeg, b.OLeg);
    EXPECT_EQ(a.Holes, b.Holes);
    EXPECT_EQ(a.Lx, b.Lx);
    EXPECT_EQ(a.Lz, b.Lz);
    EXPECT_EQ(a.Kx, b.Kx);
    EXPECT_EQ(a.Kz, b.Kz);
    EXPECT_EQ(a.Jtx[0], b.Jtx[0]);
    EXPECT_EQ(a.Jtx[1], b.Jtx[1]);
    EXPECT_EQ(a.Jtz[0], b.Jtz[0]);
    EXPECT_EQ(a.Jtz[1], b.Jtz[1]);
    EXPECT_EQ(a.TwoLX, b.TwoLX);
    EXPECT_EQ(a.Def, b.Def);
    EXPECT_EQ(a.Bolt, b.Bolt);
    EXPECT_EQ(a.BoltCount, b.BoltCount);
    EXPECT_EQ(a.ShearPlanes, b.ShearPlanes);
    EXPECT_EQ(a.BearingSurfaces, b.BearingSurfaces);
    EXPECT_EQ(a.BoltDiameter, b.BoltDiameter);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a.Rupture[i], b.Rupture[i]) << "Rupture " << i;
    EXPECT_EQ(a.LimitCurve, b.LimitCurve);
    EXPECT_EQ(a.CVACompressionCurve, b.CVACompressionCurve);
    EXPECT_EQ(a.LimitCompressionCapacity, b.LimitCompressionCapacity);
    EXPECT_EQ(a.LimitTensionCapacity, b.LimitTensionCapacity);
    EXPECT_EQ(a.CVATensionCurve, b.CVATensionCurve);
    EXPECT_EQ(a.CVAFyCurve, b.CVAFyCurve);
    // The flag is compared along with the width, since a given width of 0 and no width at all are
    // different records.
    EXPECT_EQ(a.WindWidthGiven, b.WindWidthGiven);
    EXPECT_EQ(a.WindWidth, b.WindWidth);
    EXPECT_EQ(a.Design, b.Design);
}

struct GroupCase {
    const char* line;
    std::function<void(const CMemberGroup&)> check;
    // Null when a case has no expected text; the loop then skips both the comparison and the
    // second reading.
    const char* written;
};

TEST(MemberGroupRecords, ReadsWritesAndReadsBack)
{
    // In the expected texts Mat goes with Section: a group written with a section shows Mat even
    // when the input leaves it out, then as 1, and a group written without one, such as G3, shows
    // no Mat.
    const GroupCase cases[] = {
        {"Member Group = G1; Section = L3x3x3/8; Mat = 2; Lx = 10.5; Jtz = 101,105; Eq = uc; Eqx = 6",
         [](const CMemberGroup& g) {
             EXPECT_EQ(g.SectionName, "L3x3x3/8");
             EXPECT_EQ(g.Mat, 2);
             EXPECT_EQ(g.Lx, 10.5);
             EXPECT_EQ(g.Jtz[0], 101);
             EXPECT_EQ(g.Jtz[1], 105);
             // The word is matched without regard to case, so uc reads as 2 and is written as UC.
             EXPECT_EQ(g.Eq, 2);
             EXPECT_EQ(g.Eqx, 6);
         },
         "Member Group = G1; Section = L3x3x3/8; Mat = 2; Eq = UC; Eqx = 6; Lx = 10.5; Jtz = 101,105;"},
        {"Member Group = G2; MType = 10; Redundant = R1; Section = L2x2x1/8; Mat = 3",
         [](const CMemberGroup& g) {
             EXPECT_EQ(g.Redundant, "R1");
             // The line gives a section and material 3, but with MType 10 and a redundant name
             // both are dropped on reading, so neither is written back.
             EXPECT_EQ(g.SectionName, "");
             EXPECT_EQ(g.Mat, 0);
         },
         "Member Group = G2; MType = 10; Redundant = R1;"},
        {"Member Group = G3; Cont = G1; MType = 9", [](const CMemberGroup& g) { EXPECT_EQ(g.Cont, "G1"); },
         "Member Group = G3; Cont = G1; MType = 9;"},
        {"Member Group = G4; Section = S; TO = t; PT = Y; NoSum = TRUE; NI = T; 2LX = t; Design = D1",
         [](const CMemberGroup& g) {
             EXPECT_EQ(g.TO, 1);
             // T counts in either case, so TO = t gives 1, but Y and the full word TRUE leave PT
             // and NoSum at 0 and both vanish from the written line.
             EXPECT_EQ(g.PT, 0);
             EXPECT_EQ(g.NoSum, 0);
             EXPECT_EQ(g.NI, 1);
             EXPECT_EQ(g.TwoLX, 1);
         },
         "Member Group = G4; Section = S; Mat = 1; NI = T; TO = T; Design = D1; 2LX = T;"},
        {"Member Group = G5; Section = S; Bolt = weld", [](const CMemberGroup& g) {
             EXPECT_EQ(g.Bolt, "weld");
             // A weld reads as a diameter of -1, unlike the 0 of a bolt given without a diameter,
             // and the bare word is written back.
             EXPECT_EQ(g.BoltDiameter, -1.0);
         },
         "Member Group = G5; Section = S; Mat = 1; Bolt = weld;"},
        {"Member Group = G6; Section = S; Bolt = A325,4", [](const CMemberGroup& g) {
             EXPECT_EQ(g.Bolt, "A325");
             EXPECT_EQ(g.BoltCount, 4);
             // Values missing from the end of the list read as 0, and the writer leaves such
             // trailing zeros off again.
             EXPECT_EQ(g.ShearPlanes, 0);
             EXPECT_EQ(g.BoltDiameter, 0.0);
         },
         "Member Group = G6; Section = S; Mat = 1; Bolt = A325,4;"},
        {"Member Group = G7; Section = S; Rupture = ,,1.5", [](const CMemberGroup& g) {
             // Commas hold the positions: two empty places read as 0, 1.5 lands at index 2, and
             // the zeros before it are written as empty places.
             EXPECT_EQ(g.Rupture[0], 0.0);
             EXPECT_EQ(g.Rupture[2], 1.5);
         },
         "Member Group = G7; Section = S; Mat = 1; Rupture = ,,1.5;"},
        {"Member Group = G8; Section = S; Limit = 3,0,25.5,30; WindWidth = 2.5", [](const CMemberGroup& g) {
             EXPECT_EQ(g.LimitCurve, 3);
             // The second position is given as 0 and comes back empty, so 3,0,25.5,30 is written
             // as 3,,25.5,30 with the later values still in place.
             EXPECT_EQ(g.LimitCompressionCapacity, 25.5);
             EXPECT_EQ(g.LimitTensionCapacity, 30.0);
             EXPECT_EQ(g.WindWidthGiven, 1);
             EXPECT_EQ(g.WindWidth, 2.5);
         },
         "Member Group = G8; Section = S; Mat = 1; Limit = 3,,25.5,30; WindWidth = 2.5;"},
        {"Member Group = G9; Section = S; Limit = 1,2,3,4,5,6,7", [](const CMemberGroup& g) {
             // Positions two, five and six hold the CVA curves; the seventh value has no field and
             // is ignored, so the written list ends at 6.
             EXPECT_EQ(g.CVACompressionCurve, 2);
             EXPECT_EQ(g.CVATensionCurve, 5);
             EXPECT_EQ(g.CVAFyCurve, 6);
         },
         "Member Group = G9; Section = S; Mat = 1; Limit = 1,2,3,4,5,6;"},
        {"Member Group = G10; Section = S; OLeg = 1; Holes = 2; Bolt = A325,4,1,2", [](const CMemberGroup& g) {
             // The record must tell a given 0 from an absent OLeg: G11 writes OLeg = 0, while
             // groups without the field write nothing.
             EXPECT_EQ(g.OLeg, 1);
             EXPECT_EQ(g.Holes, 2.0);
             EXPECT_EQ(g.BearingSurfaces, 2);
         },
         "Member Group = G10; Section = S; Mat = 1; OLeg = 1; Holes = 2; Bolt = A325,4,1,2;"},
        {"Member Group = G11; Section = S; OLeg = 0", [](const CMemberGroup& g) { EXPECT_EQ(g.OLeg, 0); },
         "Member Group = G11; Section = S; Mat = 1; OLeg = 0;"},
        {"Member Group = G12; Section = S; Kx = 0.5; Jtx = 1,2; Lz = 4; Kz = 1; Eq = bogus",
         [](const CMemberGroup& g) {
             EXPECT_EQ(g.Kx, 0.5);
             // An unknown word for Eq reads as 0 and the rest of the line is still used.
             EXPECT_EQ(g.Eq, 0);
         },
         nullptr},
        {"Member Group = G13; Section = S; Jtx = 7,8; Eqz = 9; Eq = BN; MType = -3; Rupture = 1,2,3,4,5",
         [](const CMemberGroup& g) { EXPECT_EQ(g.Jtx[1], 8); },
         "Member Group = G13; MType = -3; Section = S; Mat = 1; Eq = BN; Eqz = 9; Jtx = 7,8; "
         "Rupture = 1,2,3,4,5;"},
        // Fields the writer used to lose: Def, a given wind width of 0, a
        // material of 0 and a redundant name on a group of another type.
        {"Member Group = G14; Section = S; Mat = 0; WindWidth = 0; Def = 4", [](const CMemberGroup& g) {
             EXPECT_EQ(g.Def, 4);
             EXPECT_EQ(g.WindWidthGiven, 1);
         },
         "Member Group = G14; Section = S; Mat = 0; WindWidth = 0; Def = 4;"},
        {"Member Group = G15; MType = 5; Redundant = R2; 2LX = T; Cont = G1",
         [](const CMemberGroup& g) { EXPECT_EQ(g.Redundant, "R2"); },
         "Member Group = G15; MType = 5; Redundant = R2; Cont = G1; 2LX = T;"},
        {"Member Group = G16; Cont = G1; Section = S2; Mat = 0; Eq = Auto; Bolt = ,2; / cross arm",
         [](const CMemberGroup& g) {
             // An empty name does not shift the list: the 2 after the comma is still the count.
             EXPECT_EQ(g.Bolt, "");
             EXPECT_EQ(g.BoltCount, 2);
         },
         "Member Group = G16; Cont = G1; Section = S2; Mat = 0; Eq = Auto; Bolt = ,2; / cross arm"},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.line);
        auto group = ParseMemberGroupLine(c.line, 5);
        EXPECT_EQ(group->SourceLine, c.line);
        EXPECT_EQ(group->BodyNumber, 5);
        c.check(*group);
        // The comment is cut from the original line and handed to the writer separately, which
        // puts it after the last field, as in G16.
        const std::string written = FormatMemberGroupLine(*group, GetLineComment(c.line));
        // EXPECT_EQ expands to a complete if/else of its own, so the else below still belongs to
        // the test of c.written.
        if (c.written) EXPECT_EQ(written, c.written);
        else continue;  // a group with a length and a ratio keeps only one of them
        // This second reading catches a value that the writer drops although reading would not
        // restore it.
        ExpectSameFields(*ParseMemberGroupLine(written, 5), *group);
    }
}

}  // namespace
