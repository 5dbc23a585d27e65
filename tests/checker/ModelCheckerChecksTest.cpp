// The checks one at a time, on bodies built by hand with the values that
// generation would give them (error codes of unresolved joints, primary flags,
// stability, braced lengths, V-string statuses). Outside a run the checks
// report into the warning list, without headers.

#include "checker/ModelChecker.h"
#include "generation/GenerationThreads.h"
#include "model/Body.h"
#include "model/ModelData.h"
#include "model/ModelRecords.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

namespace {

// Sets the per-axis flags as generation would. In the load tests below a 0 marks an axis that
// cannot take load, so 0, 1, 0 draws messages for X and Z but not for Y.
void SetStability(CJoint& joint, int x, int y, int z, int kind)
{
    joint.Stable[0] = x;
    joint.Stable[1] = y;
    joint.Stable[2] = z;
    joint.RestraintKind = kind;
}

// The lengths are in feet while section radii are in inches, as the factor of 12 in the
// slenderness test shows. The status selects the MG5 message, if there is one.
void SetBracedLengths(CMemberGroup& group, double x, double z, int status)
{
    group.BracedLengthX = x;
    group.BracedLengthZ = z;
    group.BracedLengthStatus = static_cast<std::uint16_t>(status);
}

// Gives each test a fresh model and one body that is filled through the helpers. They add records
// by parsing text lines, then overwrite the values and links that generation would have set.
// Joints and groups must be added before the members that refer to them, because members are
// linked when they are added.
class CheckerChecks : public ::testing::Test {
protected:
    // The body is a plain fixture member that is handed straight to the checks, so its link to the
    // model, its number and its name have to be set here.
    CheckerChecks()
    {
        body.Model = &model;
        body.BodyNumber = 1;
        body.Name = "B";
    }

    // The text line carries just the label and ICD; position and primary flag are written
    // directly, so no coordinate is solved. A label already in use still adds another joint, which
    // the repeat tests rely on. The returned pointer lets a test set further fields.
    CJoint* Joint(int label, double x, double y, double z, int primary = 1)
    {
        body.AddJointLine("Joint = " + std::to_string(label) + "; ICD = 4;", 1);
        CJoint* joint = body.Joints.Last();
        joint->X = x;
        joint->Y = y;
        joint->Z = z;
        joint->PS = primary;
        return joint;
    }

    // Links the member both ways with its group and its end joints. A null group leaves it without
    // one, and an end label with no joint is skipped, so tests can build members with missing
    // ends. With repeated labels, the link goes to whichever joint GetJoint returns.
    CMember* Member(const std::string& label, int a, int b, CMemberGroup* group)
    {
        body.AddMemberLine("Member = " + label + "; JtA = " + std::to_string(a) + "; JtB = " + std::to_string(b) + ";", 1);
        CMember* member = body.Members.Last();
        member->MemberGroup = group;
        if (group) group->Members.Ensure().push_back(member);
        for (CJoint* end : {body.GetJoint(member->JtA), body.GetJoint(member->JtB)})
            if (end) end->ConnectedMembers.Ensure().push_back(member);
        return member;
    }

    // Section and material are looked up here because no generation pass does it. A section name
    // that is not found leaves the group without a section, which the hanger test uses on purpose.
    CMemberGroup* Group(const std::string& line)
    {
        body.AddMemberGroupLine(line, 1);
        CMemberGroup* group = body.MemberGroups.Last();
        group->Section = body.FindSection(group->SectionName);
        group->Material = body.GetMaterial(group->Mat);
        return group;
    }

    // Takes the check as a member pointer, so a test runs exactly one check on the body and
    // compares the complete message list, order included.
    StringList Run(void (CModelChecker::*check)(CConfig*))
    {
        // Without this, a second Run in the same test would return the first run's messages as
        // well.
        checker.Reset();
        (checker.*check)(&body);
        return checker.WarningList();
    }

    // Declaration order counts: the services exist before the model is built and outlive it, the
    // checker reference needs a constructed model, and the body goes away before the model it
    // points to.
    ScopedFakeServices services;
    CModelData model;
    CModelChecker& checker = *model.Checker;
    CBody body;
};

// Codes 1 to 3 name the axis that was not found, 4 means the joint was never defined, and 9 stands
// for a code without a text of its own, which falls through to JT13.
TEST_F(CheckerChecks, FlaggedJointsAreReportedByTheirCode)
{
    const int codes[] = {1, 2, 3, 4, 9};
    for (int i = 0; i < 5; ++i) {
        CJoint* joint = Joint(10 + i, 100, 100, 100);
        // Marks the joint as flagged; the code in CoordinateStatus then selects the message.
        joint->WorkValue = 1;
        joint->CoordinateStatus = static_cast<std::uint16_t>(codes[i]);
    }
    // A flagged joint is compared with nothing: the five share one position.
    EXPECT_EQ(Run(&CModelChecker::CheckForErrors_Joints),
              (StringList{"  Error JT10 - X coordinate not found for joint 10.",
                          "  Error JT10 - Y coordinate not found for joint 11.",
                          "  Error JT10 - Z coordinate not found for joint 12.", "  Error JT11 - Joint 13 was not defined.",
                          "  Error JT13 - Unexpected error for joint 14."}));
}

// The two joints labelled 4 share label and position, yet neither JT7 nor JT8 appears for them,
// because the check stops at joint 3. The message already given for joints 1 and 2 stays.
TEST_F(CheckerChecks, OverDefinedJointEndsTheJointCheckOfTheBody)
{
    Joint(1, 0, 0, 0);
    Joint(2, 0, 0, 0);
    Joint(3, 5, 0, 0)->CoordinateStatus = 5;
    Joint(4, 9, 9, 9);
    Joint(4, 9, 9, 9);
    EXPECT_EQ(Run(&CModelChecker::CheckForErrors_Joints),
              (StringList{"  Error JT8 - Joint 1 and 2 have the same coordinates.",
                          "  Error JT12 - Joint 3 can have only one coordinate specified."}));
}

// Three cases of the slope joint pair: both the same gives JT4, both missing gives JT6, and one
// missing, as in joint 21 with 5 and 99, gives no message from this check.
TEST_F(CheckerChecks, SlopeJoints)
{
    Joint(5, 0, 0, 0);
    CJoint* same = Joint(20, 1, 0, 0);
    same->SJ[0] = same->SJ[1] = 5;
    CJoint* oneMissing = Joint(21, 2, 0, 0);
    oneMissing->SJ[0] = 5;
    oneMissing->SJ[1] = 99;
    CJoint* bothMissing = Joint(22, 3, 0, 0);
    bothMissing->SJ[0] = 98;
    bothMissing->SJ[1] = 99;
    EXPECT_EQ(Run(&CModelChecker::CheckForErrors_Joints),
              (StringList{"  Error JT4 - Joint 20 slope joints JC1 and JC2 must be different.",
                          "  Error JT6 - Joint 22 invalid slope joint JC1 (or JC2)."}));
}

// The four positions differ, so the label alone can match. Three JT7 messages arise in a row, two
// from the first copy and one from the second, and collapse into one because their text is equal.
TEST_F(CheckerChecks, LabelUsedThreeTimes)
{
    Joint(7, 0, 0, 0);
    Joint(7, 1, 0, 0);
    Joint(8, 2, 0, 0);
    Joint(7, 3, 0, 0);
    // From the first copy twice (collapsed), then from the second once more.
    EXPECT_EQ(Run(&CModelChecker::CheckForErrors_Joints), (StringList{"  Error JT7 - Joint 7 has been repeated."}));
}

// The joints' later matches are found by runs of 2,048 joints side by side:
// repeats within a run, across a run's end and far apart, a label used three
// times, positions within the tolerance in neighbouring cells, give the one
// loop's messages in its order on one thread and on all.
TEST_F(CheckerChecks, RepeatsAmongThousandsOfJointsOnOneThreadAndOnAll)
{
    // Joint i at (i % 50, i / 50 % 10, i / 500): one joint per place.
    for (int i = 1; i <= 5000; ++i) Joint(i, i % 50, i / 50 % 10, i / 500);
    Joint(10, 900, 0, 0);                       // the 10th's label again, far away
    // Off by 0.0009 here and by 0.0011 for joint 6002 below, so the pair of cases pins the
    // tolerance between these two values.
    Joint(6000, 47, 0, 4.0009);                 // within tolerance of the 2,047th (47, 0, 4)
    Joint(2048, 901, 0, 0);                     // the label at the second run's start
    // Joint 10 now stands at places 10, 5,001 and 5,004. The match of the last two is found when
    // the loop reaches place 5,001, after the messages for 1000, 2047 and 2048, so it is not next
    // to the first JT7 and does not collapse.
    Joint(10, 902, 0, 0);                       // the 10th's label a third time
    Joint(6001, 0.0005, 0.0, 2.0);              // within tolerance of the 1,000th (0, 0, 2)
    Joint(6002, 0, 2 - 0.0011, 0);              // just out of tolerance of the 100th (0, 2, 0)
    // The first 10 meets both later ones (collapsed), the second the third.
    const StringList expected = {"  Error JT7 - Joint 10 has been repeated.",
                                 "  Error JT8 - Joint 1000 and 6001 have the same coordinates.",
                                 "  Error JT8 - Joint 2047 and 6000 have the same coordinates.",
                                 "  Error JT7 - Joint 2048 has been repeated.",
                                 "  Error JT7 - Joint 10 has been repeated."};
    // A limit of 1 forces a single thread and 0 lifts the limit. The setting is not part of the
    // fixture, so the test ends with it at 0 and later tests run unrestricted.
    GenerationThreadLimit() = 1;
    EXPECT_EQ(Run(&CModelChecker::CheckForErrors_Joints), expected);
    GenerationThreadLimit() = 0;
    EXPECT_EQ(Run(&CModelChecker::CheckForErrors_Joints), expected);
}

// The direction of a member does not matter: A(1,2) matches C(2,1). C is still compared with E
// after both were matched to A, so three members on the same joints give three messages.
TEST_F(CheckerChecks, MembersWithTheSameEndsEachAgainstTheLaterOnes)
{
    CMemberGroup* g = Group("Member Group = G; Section = L3-1/2x3-1/2x1/4; Mat = 1;");
    Joint(1, 0, 0, 0);
    Joint(2, 0, 0, 10);
    Joint(3, 0, 10, 10);
    Member("A", 1, 2, g);
    Member("B", 2, 3, g);
    Member("C", 2, 1, g);
    Member("D", 3, 2, g);
    Member("E", 1, 2, g);
    EXPECT_EQ(Run(&CModelChecker::CheckForErrors_Members),
              (StringList{"  Error ME9 - Member A(1,2) has the same connecting joints as member C(2,1).",
                          "  Error ME9 - Member A(1,2) has the same connecting joints as member E(1,2).",
                          "  Error ME9 - Member B(2,3) has the same connecting joints as member D(3,2).",
                          "  Error ME9 - Member C(2,1) has the same connecting joints as member E(1,2)."}));
}

// One message per member even where both ends are bad, and a flagged joint reads the same as a
// missing one. For B(3,9) the flagged JtA comes first in the member, but the missing JtB is what
// gets reported.
TEST_F(CheckerChecks, MemberEndsInTheirOrder)
{
    CMemberGroup* g = Group("Member Group = G; Section = L3-1/2x3-1/2x1/4; Mat = 1;");
    Joint(1, 0, 0, 0);
    Joint(2, 0, 0, 10);
    CJoint* flagged = Joint(3, 100, 100, 100);
    flagged->WorkValue = 1;
    flagged->CoordinateStatus = 4;
    Member("A", 9, 1, g);  // A missing
    Member("B", 3, 9, g);  // A flagged, B missing: the missing end first
    Member("C", 3, 1, g);  // A flagged
    Member("D", 1, 3, g);  // B flagged
    Member("E", 1, 2, nullptr);
    EXPECT_EQ(Run(&CModelChecker::CheckForErrors_Members),
              (StringList{"  Error ME4 - Joint JtA for member A(9,1) has not been defined.",
                          "  Error ME5 - Joint JtB for member B(3,9) has not been defined.",
                          "  Error ME4 - Joint JtA for member C(3,1) has not been defined.",
                          "  Error ME5 - Joint JtB for member D(1,3) has not been defined.",
                          "  Error ME3 - Member E(1,2) was not defined in Member Groups."}));
}

// Joint 12 has three supports and joint 13 is secondary. The SU3 for joint 12 comes after the SU5
// for joint 13, although joint 12 holds the first support. Joint 77 does not exist, and this check
// gives no message for it.
TEST_F(CheckerChecks, SupportsOnSecondaryOrRepeatedJoints)
{
    Joint(12, 0, 0, 0);
    Joint(13, 1, 0, 0, 0);
    for (const char* line : {"Support = 12; Type = Pin;", "Support = 13; Type = Pin;", "Support = 12; Type = Pin;",
                             "Support = 77; Type = Pin;", "Support = 12; Type = Pin;"})
        body.AddSupportLine(line);
    EXPECT_EQ(Run(&CModelChecker::CheckForErrors_Supports),
              (StringList{"  Error SU5 - Joint 13 must be primary.", "  Error SU3 - Joint 12 has been repeated."}));
    // Consecutive repeats collapse; the count of messages kept is what counts.
    EXPECT_EQ(checker.GetWarningCount(), 0);
}

// Member M has primary joint 3 and secondary joint 4 on it, and just joint 3 is reported. Member N
// has the same primary joint on it but belongs to a group with MType 5, so it gives nothing.
TEST_F(CheckerChecks, MemberOverlapsPrimaryJoints)
{
    CMemberGroup* g = Group("Member Group = G; Section = L3-1/2x3-1/2x1/4; Mat = 1;");
    CMemberGroup* s = Group("Member Group = S; Section = L3-1/2x3-1/2x1/4; Mat = 1; MType = 5;");
    Joint(1, 0, 0, 0);
    Joint(2, 0, 0, 10);
    CJoint* middle = Joint(3, 0, 0, 5);
    CJoint* secondary = Joint(4, 0, 0, 6, 0);
    CMember* m = Member("M", 1, 2, g);
    // The check reads this stored list, which generation would normally fill, so the joints have
    // to be entered by hand.
    m->JointsOnMember.Ensure().Joints = {middle, secondary};
    Member("N", 1, 2, s)->JointsOnMember.Ensure().Joints = {middle};
    EXPECT_EQ(Run(&CModelChecker::CheckForWarnings_MemberOverlaps),
              (StringList{"  Warning ME1 - Member M(1,2) overlaps joint 3."}));
}

// Joint 2 has M and N, but N's group has MType 5 and does not count as primary, which leaves one
// primary member and draws the warning.
TEST_F(CheckerChecks, JointWithOnePrimaryMember)
{
    CMemberGroup* g = Group("Member Group = G; Section = L3-1/2x3-1/2x1/4; Mat = 1;");
    CMemberGroup* s = Group("Member Group = S; Section = L3-1/2x3-1/2x1/4; Mat = 1; MType = 5;");
    Joint(1, 0, 0, 0);
    Joint(2, 0, 0, 10);
    Joint(3, 5, 0, 10);
    Joint(4, 9, 0, 10);
    Member("M", 1, 2, g);
    Member("N", 2, 3, s);
    Member("O", 4, 1, g);
    body.AddSupportLine("Support = 1; Type = Pin;");
    // Joint 4 has the single primary member O, and being in the plate keeps it from a warning.
    // Joints 5 and 6 need not exist for that.
    body.AddPlateLine("Plate = 4, 5, 6;", 1);
    // 1 has a support, 4 is in a plate, 3 has no primary member.
    EXPECT_EQ(Run(&CModelChecker::CheckForWarnings_Joints),
              (StringList{"  Warning JT1 - Joint 2 is connected to less than 2 primary members."}));
    // The same body gives no warning in a frame analysis, so the analysis type has to be set
    // before the check runs.
    model.Analysis = AnalysisType::Frame;
    EXPECT_EQ(Run(&CModelChecker::CheckForWarnings_Joints), StringList{});
}

// Joint 5 has no members at all, so JT1 stays away and the restraint warning stands alone.
TEST_F(CheckerChecks, ArtificialRestraintAndUnstableLoads)
{
    CJoint* joint = Joint(5, 0, 0, 10);
    SetStability(*joint, 0, 1, 0, 1);
    EXPECT_EQ(Run(&CModelChecker::CheckForWarnings_Joints),
              (StringList{"  Warning JT14 - Joint 5 will have a 3 axis artificial restraint applied."}));
    // The load acts along all three axes, but Y is flagged as stable, so the messages name X and
    // Z. Each unstable axis gets a message of its own.
    body.AddJointLoadLine("Joint Load = W; Joint = 5; FX = 1; FY = 1; FZ = -1;");
    EXPECT_EQ(Run(&CModelChecker::CheckForWarnings_JointLoads),
              (StringList{"  Warning JL1 - Load case W joint 5 is not able to support load in X direction.",
                          "  Warning JL1 - Load case W joint 5 is not able to support load in Z direction."}));
    model.Analysis = AnalysisType::Frame;
    EXPECT_EQ(Run(&CModelChecker::CheckForWarnings_JointLoads), StringList{});
}

TEST_F(CheckerChecks, WindPanelLoadJointsWithoutStiffness)
{
    // Builds the panel at Y 5: joints 1 and 2 at Z 0, then 3 and 4 at Z 10, with X alternating
    // between -5 and 5. All four can take load on every axis, so no message comes from the corners
    // themselves.
    for (int i = 0; i < 4; ++i) SetStability(*Joint(1 + i, i % 2 ? 5 : -5, 5, i < 2 ? 0 : 10), 1, 1, 1, 0);
    // The panel never names this joint. It is reported because the check also covers the joint
    // mirrored across the panel's side, and here the Y axis is the one without stiffness.
    SetStability(*Joint(5, -5, -5, 0), 1, 0, 1, 0); // mirrors joint 1
    SetStability(*Joint(6, 0, 0, 50), 0, 0, 0, 0);
    body.AddWindPanelLine("Wind Panel = 1, 2, 4, 3; Dir = T;");
    // With a load joint given, joint 6 is examined in place of the corners and their mirror
    // joints, so joint 5 is not reported a second time.
    body.AddWindPanelLine("Wind Panel = 1, 2, 4, 3; Dir = L; LdJnt = 6;");
    EXPECT_EQ(Run(&CModelChecker::CheckForWarnings_WindPanels),
              (StringList{"  Warning WP6 - Panel number 1 joint 5 can not be loaded.",
                          "  Warning WP6 - Panel number 2 joint 6 can not be loaded."}));
}

// Joints 2 and 4 are secondary. Panel 1 has both as corners but reports joint 2 alone, while panel
// 2, with corner 3 written twice, reports joint 4. Panel 3 loads primary joint 1 through LdJnt and
// passes. The two messages spell "cannot" and "can not" differently, and the comparison is exact.
TEST_F(CheckerChecks, SecondaryPanelCorners)
{
    Joint(1, 0, 0, 0);
    Joint(2, 10, 0, 0, 0);
    Joint(3, 10, 0, 10);
    Joint(4, 0, 0, 10, 0);
    body.AddWindPanelLine("Wind Panel = 1, 2, 3, 4; Dir = T;");
    body.AddWindPanelLine("Wind Panel = 1, 3, 3, 4; Dir = T;");
    body.AddWindPanelLine("Wind Panel = 1, 2, 3, 4; Dir = T; LdJnt = 1;");
    EXPECT_EQ(Run(&CModelChecker::CheckForErrors_WindPanels),
              (StringList{"  Error WP12 - Panel number 1 secondary joint 2 cannot be loaded.",
                          "  Error WP12 - Panel number 2 secondary joint 4 can not be loaded."}));
}

// Joint 1 exists but is secondary, which gives JL6. Joint 99 does not exist, and this check has no
// message for it.
TEST_F(CheckerChecks, JointLoadsOnSecondaryJoints)
{
    Joint(1, 0, 0, 0, 0);
    body.AddJointLoadLine("Joint Load = W; Joint = 1; FZ = -1;");
    body.AddJointLoadLine("Joint Load = W; Joint = 99; FZ = -1;");
    EXPECT_EQ(Run(&CModelChecker::CheckForErrors_JointLoads),
              (StringList{"  Error JL6 - Load case W joint 1 must be primary."}));
}

// Loads A to D test the joints themselves, and S1 to S8 use two good joints so that the status
// alone decides. A Jnt2 of 0, as in D, gives no message.
TEST_F(CheckerChecks, VStringLoadsByStatus)
{
    Joint(1, 0, -5, 0);
    Joint(2, 0, 5, 0);
    Joint(3, 0, 9, 0, 0);
    body.AddVStringLoadLine("VString Load = A; Jnt1 = 7; Jnt2 = 2;");
    body.AddVStringLoadLine("VString Load = B; Jnt1 = 3; Jnt2 = 2;");
    body.AddVStringLoadLine("VString Load = C; Jnt1 = 1; Jnt2 = 3;");
    body.AddVStringLoadLine("VString Load = D; Jnt1 = 1; Jnt2 = 0;");
    // Status and message numbers do not run in step: 1 gives VS6 and 2 gives VS5. Status 5 gives
    // no message, so the expected list goes from S4 to S6.
    const int statuses[] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (int status : statuses) {
        body.AddVStringLoadLine("VString Load = S" + std::to_string(status) + "; Jnt1 = 1; Jnt2 = 2;");
        body.VStringLoads.Last()->Status = static_cast<std::uint16_t>(status);
    }
    EXPECT_EQ(Run(&CModelChecker::CheckForErrors_VStringLoads),
              (StringList{"  Error VS2 - Load case A joint 7 has not been defined.",
                          "  Error VS4 - Load case B joint 3 must be primary.",
                          "  Error VS4 - Load case C joint 3 must be primary.",
                          "  Error VS6 - Load case S1 has an invalid angle specified.",
                          "  Error VS5 - Load case S2 has an invalid height specified.",
                          "  Error VS7 - Load case S3 must be in the Y-Z plane.",
                          "  Error VS8 - Load case S4 VString joint must be between Jnt1 and Jnt2.",
                          "  Error VS10 - Load case S6 Z Load must be in negative direction.",
                          "  Error VS11 - Load case S7 Jnt2 (2) must have a greater Y coordinate than Jnt1 (1).",
                          "  Error VS12 - Load case =S8, Jnt1=1, Jnt2=2, equilibrium error."}));
}

// The group with MType -4 is warned about because the analysis is set to Frame first. It stands
// before the sectionless group, otherwise its warning would not be reached.
TEST_F(CheckerChecks, FrameHangersAndSectionlessGroups)
{
    model.Analysis = AnalysisType::Frame;
    CMemberGroup* hanger = Group("Member Group = H; Section = L3-1/2x3-1/2x1/4; Mat = 1; MType = -4;");
    Joint(1, 0, 0, 0);
    Joint(2, 0, 0, 10);
    Member("H", 1, 2, hanger);
    Group("Member Group = X; Section = Nothing; Mat = 1;");
    Group("Member Group = Y; Section = L3-1/2x3-1/2x1/4; Mat = 1;");
    // The sectionless group ends the check: Y is not reached.
    EXPECT_EQ(Run(&CModelChecker::CheckForWarnings_MemberGroups),
              (StringList{"  Warning MG1 - Member group H has a Member Type of -4, which is not recommended for frame "
                          "analysis."}));
}

// Works backwards from a wanted l/r to the braced length that produces it, so the bounds can be
// tested without knowing the section's radius.
TEST_F(CheckerChecks, SlendernessEquationBounds)
{
    Joint(1, 0, 0, 0);
    Joint(2, 0, 0, 10);
    struct Case {
        const char* line;
        double slenderness; // l/r about the axis that the equation names
        const char* expected;
    };
    // The limits allow a margin of 1 beyond the range in the text: for 120 to 225, the values
    // 119.0 and 226.0 pass while 118.9 and 226.1 are reported. The last case shows 330 as the
    // upper limit with MType 5 and Eqx 9.
    const Case cases[] = {
        {"Member Group = G; Section = L3-1/2x3-1/2x1/4; Mat = 1; Eqx = 8;", 119.0, nullptr},
        {"Member Group = G; Section = L3-1/2x3-1/2x1/4; Mat = 1; Eqx = 8;", 226.0, nullptr},
        {"Member Group = G; Section = L3-1/2x3-1/2x1/4; Mat = 1; Eqx = 8;", 118.9,
         "  Warning MG11 - Member group G uses an EqX with an out of range l/rx. (120 to 225)"},
        {"Member Group = G; Section = L3-1/2x3-1/2x1/4; Mat = 1; Eqx = 8;", 226.1,
         "  Warning MG11 - Member group G uses an EqX with an out of range l/rx. (120 to 225)"},
        {"Member Group = G; Section = L3-1/2x3-1/2x1/4; Mat = 1; Eqx = 6;", 122.0,
         "  Warning MG11 - Member group G uses an EqX with an out of range l/rx. (0 to 120)"},
        {"Member Group = G; Section = L3-1/2x3-1/2x1/4; Mat = 1; Eqx = 9; MType = 5;", 332.0,
         "  Warning MG11 - Member group G uses an EqX with an out of range l/rx. (120 to 330)"},
    };
    for (const Case& c : cases) {
        // Removes the previous case's group, so that its message cannot appear in this case's
        // list.
        body.MemberGroups.Clear();
        CMemberGroup* g = Group(c.line);
        // The radius is read from the section below, so a name that is not found has to end the
        // test here.
        ASSERT_NE(g->Section, nullptr);
        // The body keeps its members between cases, so the member is created in the first case and
        // found again in the later ones. The group needs a member in its list.
        g->Members.Ensure().push_back(body.Members.Get(1) ? body.Members.Get(1) : Member("G", 1, 2, g));
        // Inverts l/r: a slenderness of 119 gives a length of 119 * Rx / 12 feet, which the check
        // turns back into 119. The Z length stays 0 and the status 0, so no MG5 message joins in.
        SetBracedLengths(*g, c.slenderness * g->Section->Rx / 12.0, 0.0, 0);
        // Takes the Z equation out of play, so any message must come from EqX.
        g->Eqz = 0;
        const StringList expected = c.expected ? StringList{c.expected} : StringList{};
        EXPECT_EQ(Run(&CModelChecker::CheckForWarnings_MemberGroups), expected) << c.line << " " << c.slenderness;
    }
}

// The lengths stay the same and only the status changes, so a difference in the output comes from
// the status alone.
TEST_F(CheckerChecks, BracedLengthStatusesAndDoubleAngleLengths)
{
    Joint(1, 0, 0, 0);
    Joint(2, 0, 0, 10);
    // Indexed by status, so it needs an entry for each value from 0 to 6. Null marks the statuses
    // without a message, 0 and 4.
    const char* texts[] = {
        nullptr,
        "  Warning MG5 - Could not calculate braced length - no members connected to member group G.",
        "  Warning MG5 - Could not calculate braced length - not enough members connected to member group G.",
        "  Warning MG5 - Could not calculate braced length - invalid connected joint to member group G.",
        nullptr,
        "  Warning MG5 - Could not calculate braced length - invalid member detected for member group G.",
        "  Warning MG5 - Could not calculate braced length - cross brace member not found for member group G.",
    };
    CMemberGroup* g = Group("Member Group = G; Section = L3-1/2x3-1/2x1/4; Mat = 1;");
    Member("G", 1, 2, g);
    for (int status = 0; status <= 6; ++status) {
        SetBracedLengths(*g, 5.0, 5.0, status);
        const StringList expected = texts[status] ? StringList{texts[status]} : StringList{};
        EXPECT_EQ(Run(&CModelChecker::CheckForWarnings_MemberGroups), expected) << status;
    }
}

} // namespace
