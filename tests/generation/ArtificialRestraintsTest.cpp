/*
 * Checks which joints of a body get an artificial restraint, in what direction and with which
 * stability flags, under truss and frame analysis. A DerivedBody reads a list of input lines, the
 * geometry step runs on it, and FindArtificialRestraints then writes its findings onto the joints,
 * where the tests read them back from joint 1. A table covers the kinds of joint; separate tests
 * cover an inclined plane, a second run on the same body and a null plate. Where a test adds
 * joints or members, it repeats the geometry step before looking for restraints again.
 */
#include "DerivedDataFixture.h"

#include "model/Common.h"
#include "model/Plate.h"

#include <cmath>
#include <memory>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Joint 1 at the origin is the joint under test; P is a primary group, S a
// secondary one.
struct RestraintCase {
    const char* name;
    std::vector<std::string> lines;
    int analysis; // 0 truss, 1 frame
    int stable[3];
    // 0 for no artificial restraint, 1 for members on one line, 2 for members in one plane. Kind 0
    // can still come with a direction: the frame joint held by its members expects kind 0 and (0,
    // 1, 0).
    int kind;
    double direction[3]; // absolute values
    int rotational;
};

// Completes the lines of one case: joint 1 goes to the front and groups P and S to the end, so a
// case lists only what is special to it.
std::vector<std::string> With(std::vector<std::string> lines)
{
    lines.push_back("Member Group = P;");
    lines.push_back("Member Group = S; MTYPE = 5;");
    lines.insert(lines.begin(), JointLine(1, 0, 0, 0));
    return lines;
}

// Members from joint 1 to joints 2 to 5 in the plane Y = 0.
std::vector<std::string> PlanarY(const std::string& relA = "", const std::vector<std::string>& more = {})
{
    // All four members name joint 1 first, so one release code reaches each of them at the joint
    // under test. The lines in more follow the members; that is how a fifth, unreleased member or
    // a plate is added.
    std::vector<std::string> lines = {JointLine(2, 10, 0, 0), JointLine(3, 0, 0, 10), JointLine(4, -10, 0, 0),
                                      JointLine(5, -5, 0, -5),  MemberLine("P", 1, 2, relA), MemberLine("P", 1, 3, relA),
                                      MemberLine("P", 1, 4, relA), MemberLine("P", 1, 5, relA)};
    lines.insert(lines.end(), more.begin(), more.end());
    return With(lines);
}

std::string OutOfPlaneJoint(int label, double degrees)
{
    // Turns the point (-10, 0, 0) towards +Y at a constant distance of 10: 2 degrees give about
    // (-9.994, 0.349, 0).
    const double r = degrees * kPi / 180.0;
    return JointLine(label, -10.0 * std::cos(r), 10.0 * std::sin(r), 0.0);
}

TEST(FindArtificialRestraints, KindsDirectionsAndStability)
{
    // In the frame rows, four unreleased member ends hold joint 1 (kind 0), a single one keeps the
    // restraint but clears the rotational flag, and none sets that flag. A spring adds to Stable
    // but leaves the kind at 1 or 2. The half-degree row expects the normal (sin 0.5, cos 0.5, 0),
    // perpendicular to members 1-3 and 1-4, so the tilted member still shapes the plane.
    const RestraintCase cases[] = {
        {"pin support",
         With({JointLine(2, 10, 0, 0), JointLine(3, -10, 0, 0), MemberLine("P", 1, 2), MemberLine("P", 3, 1),
               "Support = 1; Type = Pin;"}),
         0, {1, 1, 1}, 0, {0, 0, 0}, 0},
        {"fixed support, no members", With({"Support = 1; Type = Fixed;", "Plate = 1, 9;"}), 0, {1, 1, 1}, 0,
         {0, 0, 0}, 0},
        {"spring giving Tz, one member",
         With({JointLine(2, 10, 0, 0), MemberLine("P", 1, 2), "Support = 1; Type = Spring; TZ = 100;"}), 0,
         {0, 0, 1}, 0, {0, 0, 0}, 0},
        {"two collinear members",
         With({JointLine(2, 10, 0, 0), JointLine(3, -10, 0, 0), MemberLine("P", 1, 2), MemberLine("P", 3, 1)}), 0,
         {0, 0, 0}, 1, {0, 0, 0}, 0},
        {"collinear members and a spring giving Tx",
         With({JointLine(2, 10, 0, 0), JointLine(3, -10, 0, 0), MemberLine("P", 1, 2), MemberLine("P", 3, 1),
               "Support = 1; Type = Spring; TX = 100;"}),
         0, {1, 0, 0}, 1, {0, 0, 0}, 0},
        {"four members in the plane Y = 0", PlanarY(), 0, {1, 0, 1}, 2, {0, 1, 0}, 0},
        {"planar in Z = 0 with a spring giving Tz",
         With({JointLine(2, 10, 0, 0), JointLine(3, 0, 10, 0), MemberLine("P", 1, 2), MemberLine("P", 1, 3),
               "Support = 1; Type = Spring; TZ = 100;"}),
         0, {1, 1, 1}, 2, {0, 0, 1}, 0},
        {"third member 2 degrees out of the plane",
         With({JointLine(2, 10, 0, 0), JointLine(3, 0, 0, 10), OutOfPlaneJoint(4, 2.0), MemberLine("P", 1, 2),
               MemberLine("P", 1, 3), MemberLine("P", 1, 4)}),
         0, {1, 1, 1}, 0, {0, 0, 0}, 0},
        {"third member half a degree out of the plane",
         With({JointLine(2, 10, 0, 0), JointLine(3, 0, 0, 10), OutOfPlaneJoint(4, 0.5), MemberLine("P", 1, 2),
               MemberLine("P", 1, 3), MemberLine("P", 1, 4)}),
         0, {1, 0, 1}, 2, {0.00872653549837, 0.99996192306417, 0}, 0},
        {"frame: planar joint held by unreleased members", PlanarY(), 1, {1, 0, 1}, 0, {0, 1, 0}, 0},
        {"frame: planar joint of released members", PlanarY("111"), 1, {1, 0, 1}, 2, {0, 1, 0}, 1},
        {"frame: one unreleased member end", PlanarY("111", {MemberLine("P", 1, 2)}), 1, {1, 0, 1}, 2, {0, 1, 0},
         0},
        {"frame: partly released ends do not join rigidly", PlanarY("010"), 1, {1, 0, 1}, 2, {0, 1, 0}, 1},
        {"frame: a plate holds the planar joint", PlanarY("111", {"Plate = 1, 2, 3;"}), 1, {1, 0, 1}, 0,
         {0, 1, 0}, 0},
        {"truss: planar joint keeps its spring", PlanarY(), 0, {1, 0, 1}, 2, {0, 1, 0}, 0},
        {"secondary members only",
         With({JointLine(2, 10, 0, 0), JointLine(3, 0, 0, 10), MemberLine("S", 1, 2), MemberLine("S", 1, 3)}), 0,
         {0, 0, 0}, 0, {0, 0, 0}, 0},
        {"members without a group are not counted",
         With({JointLine(2, 10, 0, 0), JointLine(3, 0, 0, 10), MemberLine("P", 1, 2), MemberLine("NONE", 1, 3)}),
         0, {0, 0, 0}, 0, {0, 0, 0}, 0},
        {"a coincident joint gives no direction",
         With({JointLine(2, 0, 0, 0), JointLine(3, 10, 0, 0), JointLine(4, 0, 0, 10), MemberLine("P", 1, 3),
               MemberLine("P", 1, 4), MemberLine("P", 1, 2), MemberLine("P", 1, 1)}),
         0, {1, 0, 1}, 2, {0, 1, 0}, 0},
    };
    for (const RestraintCase& c : cases) {
        SCOPED_TRACE(c.name);
        DerivedBody b(c.lines, c.analysis);
        b.RunGeometry();
        b.body->FindArtificialRestraints();
        const CJoint& joint = b.Joint(1);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(joint.Stable[i], c.stable[i]) << "axis " << i;
        EXPECT_EQ(joint.RestraintKind, c.kind);
        // Coordinates pass through six-decimal text: about 1e-7 in a direction.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(std::fabs(joint.RestraintDirection[i]), c.direction[i], 1e-6);
        EXPECT_EQ(joint.RotationalRestraint, c.rotational);
    }
}

TEST(FindArtificialRestraints, DirectionIsTheUnitNormalOfAnInclinedPlane)
{
    // The plane x = z through joint 1: normal (1, 0, -1) / sqrt 2.
    DerivedBody b(With({JointLine(2, 10, 0, 10), JointLine(3, 0, 10, 0), JointLine(4, -3, -4, -3),
                        MemberLine("P", 1, 2), MemberLine("P", 1, 3), MemberLine("P", 1, 4)}));
    b.RunGeometry();
    b.body->FindArtificialRestraints();
    const CJoint& joint = b.Joint(1);
    EXPECT_EQ(joint.RestraintKind, 2);
    const double* n = joint.RestraintDirection;
    // Whole-number coordinates survive the six-decimal text exactly, hence 1e-12 here against 1e-6
    // in the table.
    EXPECT_NEAR(std::hypot(n[0], n[1], n[2]), 1.0, 1e-12);
    EXPECT_NEAR(std::fabs(n[0]), std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(n[1], 0.0, 1e-12);
    EXPECT_NEAR(n[0], -n[2], 1e-12);
    // X and Z both cross the plane at 45 degrees, so neither counts as held; Y lies in it.
    EXPECT_EQ(joint.Stable[0], 0);
    EXPECT_EQ(joint.Stable[1], 1);
    EXPECT_EQ(joint.Stable[2], 0);
}

TEST(FindArtificialRestraints, ASecondRunStartsFromScratch)
{
    DerivedBody b(With({JointLine(2, 10, 0, 0), JointLine(3, -10, 0, 0), MemberLine("P", 1, 2),
                        MemberLine("P", 3, 1)}));
    b.RunGeometry();
    b.body->FindArtificialRestraints();
    EXPECT_EQ(b.Joint(1).RestraintKind, 1);
    // A third member out of the line: the joint becomes planar.
    b.model.ParseLine(JointLine(4, 0, 0, 10));
    b.model.ParseLine(MemberLine("P", 1, 4));
    b.RunGeometry();
    b.body->FindArtificialRestraints();
    EXPECT_EQ(b.Joint(1).RestraintKind, 2);
    EXPECT_EQ(b.Joint(1).Stable[1], 0);
    // The same two members leave all three flags at 0 in the table, so this 1 has to come from the
    // second run.
    EXPECT_EQ(b.Joint(1).Stable[0], 1);
}

TEST(FindArtificialRestraints, AnEmptyPlateSlotFailsTheFrameStep)
{
    DerivedBody b(PlanarY("111"), 1);
    b.RunGeometry();
    // The null goes in after the geometry step, so the restraint step is the first to meet it.
    b.body->Plates.Add(nullptr);
    try {
        b.body->FindArtificialRestraints();
        // FAIL returns from the test, so the truss half below runs only once the expected error
        // was caught.
        FAIL() << "no error";
    } catch (const CQuarbError& error) {
        EXPECT_STREQ(error.what(), "Analysis failed - invalid pointer to plate.");
    }
    // A truss analysis never looks at the plates that way.
    b.model.Analysis = AnalysisType::Truss;
    EXPECT_NO_THROW(b.body->FindArtificialRestraints());
}

}  // namespace
