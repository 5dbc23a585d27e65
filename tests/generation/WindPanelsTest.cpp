/*
 * Checks calculated wind panels against areas, member counts, load joints and coefficients worked
 * by hand on small structures. A case fills the configuration with joints, groups, members and
 * panel records, adds load cases where it needs them, and then asks GetWindPanels for the results,
 * which are numbered from 1. Changes to a panel record come before that call, so that the
 * calculation sees them. Two cases skip the panel record and call FindSymmetricJoints and
 * GetPanelArea directly. Lengths are in feet and member widths in inches, so the expected areas
 * divide by 12.
 */
#include "LoadFixtures.h"

#include "generation/WindCoefficients.h"
#include "model/WindPanel.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A 10 x 10 foot box tower, 10 feet high: joints 1-4 at Z = 0 and 11-14 at
// Z = 10, corners in the order (-5, 5), (5, 5), (5, -5), (-5, -5). The
// transverse face at Y = +5 is framed by legs 1-11 and 2-12 (3 inch wind
// width), struts 1-2 and 11-12 (2 inch) and a diagonal 1-12 (2 inch).
struct BoxTower : LoadFixture {
    BoxTower()
    {
        BoxJoints(10.0);
        Group("LEG", 0, 3.0);
        Group("STRUT", 0, 2.0);
        Group("DIAG", 0, 2.0);
        Member("LEG", 1, 11);
        Member("LEG", 2, 12);
        Member("STRUT", 1, 2);
        Member("STRUT", 11, 12);
        Member("DIAG", 1, 12);
        Config.BindMembersToGroups();
    }

    // Adds a record whose corners run round the face at Y = +5 and returns a plain pointer to it.
    // The configuration owns the record, so the pointer is only for adjusting fields before
    // GetWindPanels and must not be deleted.
    CWindPanel* Panel(std::uint16_t inc = WindPanelBoth, int dir = 0)
    {
        auto panel = std::make_unique<CWindPanel>();
        panel->SourceLine = "Wind Panel = 1,2,12,11;";
        const std::uint16_t corners[4] = {1, 2, 12, 11};
        std::copy(std::begin(corners), std::end(corners), std::begin(panel->WindPanel));
        panel->Inc = inc;
        panel->Dir = dir;
        CWindPanel* added = panel.get();
        Config.WindPanels.Add(std::move(panel));
        return added;
    }

    // Rebinds members added after construction.
    void Bind() { Config.BindMembersToGroups(); }
};

constexpr double kLegArea = 2 * 10.0 * 3.0 / 12.0;   // 5.0
constexpr double kStrutArea = 10.0 * 2.0 / 12.0;     // 1.6667 each
double DiagonalArea() { return std::sqrt(200.0) * 2.0 / 12.0; }

TEST(WindPanels, SquarePanelAreasAndSolidityByHand)
{
    BoxTower t;
    t.Panel();
    const CWindPanelCalc* panel = t.Config.GetWindPanels().Get(1);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->RecordLine, "Wind Panel = 1,2,12,11;");
    ASSERT_TRUE(panel->HasMemberList());
    EXPECT_EQ(panel->Members.size(), 5u);
    const double total = kLegArea + 2 * kStrutArea + DiagonalArea(); // 10.690
    EXPECT_NEAR(panel->TotalWindArea, total, 1e-12);
    EXPECT_NEAR(panel->QVRWindArea, total, 1e-12);
    EXPECT_NEAR(panel->GrossPanelArea, 100.0, 1e-12);
    EXPECT_NEAR(panel->SolidityRatio, total / 100.0, 1e-14);
    EXPECT_EQ(t.Config.WindPanelsDone, 1);
}

TEST(WindPanels, AreaFactorsAndProjectionForALongitudinalPanel)
{
    // The face at X = +5 (joints 2, 3, 13, 12) seen along X: a diagonal 2-13
    // projects its full length; a member 2-12 is vertical.
    BoxTower t;
    t.Member("DIAG", 2, 13);
    t.Bind();
    CWindPanel* record = t.Panel(WindPanelBoth, 1);
    // Replaces the default corners by those of the X = +5 face. The members of the Y = +5 face
    // then drop out, except leg 2-12, which lies on the edge shared by both faces.
    const std::uint16_t corners[4] = {2, 3, 13, 12};
    std::copy(std::begin(corners), std::end(corners), std::begin(record->WindPanel));
    record->WAF[0] = 1.5; // QVR factor
    record->WAF[1] = 2.0; // additional square feet
    record->WAF[2] = 0.5; // area factor
    const CWindPanelCalc* panel = t.Config.GetWindPanels().Get(1);
    const double members = 10.0 * 3.0 / 12.0 + std::sqrt(200.0) * 2.0 / 12.0;
    EXPECT_EQ(panel->Members.size(), 2u);
    // The members give 2.5 + 2.357 = 4.857. The area factor comes first and the added area second,
    // so the total is 4.857 * 0.5 + 2.0 = 4.429. The QVR factor multiplies the whole sum: 4.429 *
    // 1.5 = 6.643.
    EXPECT_NEAR(panel->TotalWindArea, members * 0.5 + 2.0, 1e-12);
    EXPECT_NEAR(panel->QVRWindArea, (members * 0.5 + 2.0) * 1.5, 1e-12);
    EXPECT_NEAR(panel->GrossPanelArea, 100.0, 1e-12);
}

TEST(WindPanels, InclusionCodesDropEdgeMembers)
{
    // Only the struts 1-2 and 11-12 on the lower and upper edges depend on the code; the legs and
    // the diagonal stay in every row. With one strut dropped the area is 5.0 + 1.667 + 2.357 =
    // 9.024, with both dropped 7.357, and the guy code keeps both.
    const struct {
        std::uint16_t inc;
        std::size_t members;
        double area;
    } rows[] = {{WindPanelBoth, 5, kLegArea + 2 * kStrutArea + DiagonalArea()},
                {WindPanelBottomOnly, 4, kLegArea + kStrutArea + DiagonalArea()},
                {WindPanelTopOnly, 4, kLegArea + kStrutArea + DiagonalArea()},
                {WindPanelNone, 3, kLegArea + DiagonalArea()},
                {WindPanelGuy, 5, kLegArea + 2 * kStrutArea + DiagonalArea()}};
    for (const auto& row : rows) {
        BoxTower t;
        t.Panel(row.inc);
        const CWindPanelCalc* panel = t.Config.GetWindPanels().Get(1);
        EXPECT_EQ(panel->Members.size(), row.members) << row.inc;
        EXPECT_NEAR(panel->TotalWindArea, row.area, 1e-12) << row.inc;
    }
}

TEST(WindPanels, JointsNearThePlaneAndTheBoxJoinThePanel)
{
    // A sloped face: corners (-5, 5, 0), (5, 5, 0), (4, 4, 10), (-4, 4, 10);
    // its plane y = 5 - z / 10 has the unit normal (0, 10, 1) / sqrt(101).
    LoadFixture f;
    f.Joint(1, -5, 5, 0);
    f.Joint(2, 5, 5, 0);
    f.Joint(3, 4, 4, 10);
    f.Joint(4, -4, 4, 10);
    const double ny = 10.0 / std::sqrt(101.0);
    const double nz = 1.0 / std::sqrt(101.0);
    // Starts from (0, 4.5, 5), which is on the plane because 5 - 5 / 10 = 4.5, and moves along the
    // unit normal, so the distance from the face is the given number of inches. A shift along Y
    // alone would come out slightly nearer, by the factor 10 / sqrt(101).
    const auto offPlane = [&](std::uint16_t label, double inches) {
        const double d = inches / 12.0;
        f.Joint(label, 0.0, 4.5 + d * ny, 5.0 + d * nz);
    };
    offPlane(21, 1.0);                       // 1.0 inch off the face: in
    offPlane(22, 1.1);                       // 1.1 inch off: out
    // Joints 23 and 24 are moved along X and stay in the plane, so only the limits of the corner
    // box decide about them.
    f.Joint(23, 5 + 0.125 / 12.0, 5, 0);     // 1/8 inch beyond the corners: in
    f.Joint(24, 5 + 0.25 / 12.0, 5, 0);      // 1/4 inch beyond: out
    f.Joint(25, 0, 4.5, 5)->WorkValue = 1;   // made up by generation: out
    auto record = std::make_unique<CWindPanel>();
    const std::uint16_t corners[4] = {1, 2, 3, 4};
    std::copy(std::begin(corners), std::end(corners), std::begin(record->WindPanel));
    f.Config.WindPanels.Add(std::move(record));
    const CWindPanelCalc* panel = f.Config.GetWindPanels().Get(1);
    EXPECT_TRUE(panel->HasPanelJoint(21));
    EXPECT_FALSE(panel->HasPanelJoint(22));
    EXPECT_TRUE(panel->HasPanelJoint(23));
    EXPECT_FALSE(panel->HasPanelJoint(24));
    EXPECT_FALSE(panel->HasPanelJoint(25));
    EXPECT_EQ(panel->PanelJoints, (std::vector<unsigned>{1, 2, 3, 4, 21, 23}));
}

TEST(WindPanels, LoadJointsWithoutLdjntAreThePrimaryJointsSymmetricToTheCorners)
{
    BoxTower t;
    t.Joint(31, 5, -5, 0, 1, 1, 1, 0); // at a corner position but secondary: skipped
    t.Panel();
    const CWindPanelCalc* panel = t.Config.GetWindPanels().Get(1);
    std::vector<int> labels;
    for (const CJoint* joint : panel->LoadJoints) labels.push_back(joint->Joint);
    // Corners 1 and 2 share the same four symmetric joints at Z = 0, and 11 and 12 the same four
    // at Z = 10, yet each joint is listed once.
    EXPECT_EQ(labels, (std::vector<int>{1, 2, 3, 4, 11, 12, 13, 14}));
}

TEST(WindPanels, GivenLoadJointsThatExistAreUsedInOrder)
{
    BoxTower t;
    CWindPanel* record = t.Panel();
    // With load joints named, the symmetric search adds nothing: two entries come back instead of
    // eight, the unknown label leaves no gap, and the given order 12, 1 is kept.
    record->LdJnt[0] = 12;
    record->LdJnt[1] = 99; // no such joint
    record->LdJnt[2] = 1;
    const CWindPanelCalc* panel = t.Config.GetWindPanels().Get(1);
    ASSERT_EQ(panel->LoadJoints.size(), 2u);
    EXPECT_EQ(panel->LoadJoints[0]->Joint, 12);
    EXPECT_EQ(panel->LoadJoints[1]->Joint, 1);
}

TEST(WindPanels, SymmetricJointsOfAJointOnAnAxisPlaneIncludeTheTurnedOnes)
{
    LoadFixture f;
    f.Joint(1, 0, 4, 7);
    f.Joint(2, 0, -4, 7);
    f.Joint(3, 4, 0, 7);
    f.Joint(4, -4, 0, 7);
    f.Joint(5, 4, 0, 8);
    std::vector<CJoint*> joints;
    // With true, the quarter-turned positions (4, 0) and (-4, 0) count besides the mirrored one,
    // so joints 1 to 4 are found. Joint 5 is at another level and stays out.
    f.Config.FindSymmetricJoints(f.Config.GetJoint(1), joints, true);
    EXPECT_EQ(joints.size(), 4u);
    // The same vector is passed again and ends with 2 entries, not 6, so the call replaces what
    // the list held.
    f.Config.FindSymmetricJoints(f.Config.GetJoint(1), joints, false);
    ASSERT_EQ(joints.size(), 2u);
    EXPECT_EQ(joints[1]->Joint, 2);
}

TEST(WindPanels, SolidPanelTakesItsOutlineAndSolidityIsLimitedToOne)
{
    BoxTower t;
    CWindPanel* record = t.Panel(WindPanelSolid);
    record->WAF[1] = 5.0;
    record->WAF[2] = 2.0;
    const CWindPanelCalc* panel = t.Config.GetWindPanels().Get(1);
    EXPECT_FALSE(panel->HasMemberList());
    // The 10 x 10 outline takes the place of the members: 100 * 2 + 5 = 205. Against the gross
    // area of 100 that would be a solidity of 2.05, hence the limit.
    EXPECT_NEAR(panel->TotalWindArea, 100.0 * 2.0 + 5.0, 1e-12);
    EXPECT_EQ(panel->SolidityRatio, 1.0);
    EXPECT_EQ(panel->LoadJoints.size(), 8u);
}

TEST(WindPanels, PanelWithoutItsFirstThreeCornersCarriesNothing)
{
    BoxTower t;
    t.Panel()->WindPanel[2] = 99;
    const CWindPanelCalc* panel = t.Config.GetWindPanels().Get(1);
    EXPECT_FALSE(panel->HasMemberList());
    EXPECT_TRUE(panel->LoadJoints.empty());
    EXPECT_EQ(panel->TotalWindArea, 0.0);
    EXPECT_EQ(panel->GrossPanelArea, 0.0);
    EXPECT_EQ(panel->SolidityRatio, 0.0);
}

TEST(WindPanels, PanelArea)
{
    LoadFixture f;
    const CJoint* a = f.Joint(1, 0, 0, 0);
    const CJoint* b = f.Joint(2, 4, 2, 0);
    const CJoint* c = f.Joint(3, 4, 6, 3);
    const CJoint* d = f.Joint(4, 0, 6, 3);
    EXPECT_NEAR(GetPanelArea(a, b, c, d, false), 12.0, 1e-12); // X-Z: 4 x 3 rectangle
    // In Y-Z the points are (0, 0), (2, 0), (6, 3) and (6, 3), a triangle with base 2 and height
    // 3.
    EXPECT_NEAR(GetPanelArea(a, b, c, d, true), 3.0, 1e-12);   // Y-Z: c and d coincide, a triangle
    EXPECT_NEAR(GetPanelArea(a, b, c, nullptr, false), 6.0, 1e-12);
    EXPECT_EQ(GetPanelArea(a, nullptr, c, d, false), 0.0);
}

TEST(WindPanels, PerLoadCaseHeightFactorsAndCoefficients)
{
    BoxTower t;
    t.Panel();
    t.LoadCase("NONE");
    CLoadCase* asce = t.LoadCase("ASCE", WindTypeAsce74ExpC, 90.0, 100.0);
    asce->ApplyDefaultWindProfile();
    CLoadCase* nesc = t.LoadCase("NESC", WindTypeNesc250C, 90.0, 100.0);
    nesc->ApplyDefaultWindProfile();
    nesc->Kz[KzBaseElev] = 40.0; // panel centre 5 ft + 40 ft above the base
    t.LoadCase("QVR", WindTypeQVR);
    const CWindPanelCalc* panel = t.Config.GetWindPanels().Get(1);

    // Load cases are read by number in the order added: 1 NONE, 2 ASCE, 3 NESC, 4 QVR.
    EXPECT_EQ(panel->GetKz(1), 1.0);
    EXPECT_EQ(panel->GetForceCoefficient(1), 1.0);
    // ASCE: the panel centre at 5 ft rises to Zmin 33 ft.
    EXPECT_EQ(panel->GetHeight(2), 33.0);
    EXPECT_NEAR(panel->GetKz(2), 2.01 * std::pow(33.0 / 900.0, 2.0 / 9.5), 1e-12);
    EXPECT_NEAR(panel->GetForceCoefficient(2), 4.1 - 5.2 * panel->SolidityRatio, 1e-12);
    EXPECT_NEAR(panel->GetGustFactor(2), Asce74GustFactor(10.0, GetAsce74Exposure(WindTypeAsce74ExpC)), 1e-15);
    // NESC 250C: Kz from 0.67 of the structure height (10 ft), whatever the panel height.
    EXPECT_EQ(panel->GetHeight(3), 45.0);
    EXPECT_NEAR(panel->GetKz(3), 2.01 * std::pow(6.7 / 900.0, 2.0 / 9.5), 1e-12);
    EXPECT_EQ(panel->GetForceCoefficient(3), 3.2);
    EXPECT_NEAR(panel->GetGustFactor(3), NescGustFactor(10.0), 1e-15);
    EXPECT_EQ(panel->GetForceCoefficient(4), 1.6);
    EXPECT_EQ(panel->GetGustFactor(4), 1.0);
    // Out of range reads 1.0.
    EXPECT_EQ(panel->GetKz(0), 1.0);
    EXPECT_EQ(panel->GetGustFactor(5), 1.0);
}

TEST(WindPanels, StructureWithoutPrimaryJointsGivesFiniteCoefficients)
{
    BoxTower t;
    // Clears the primary mark on every joint after the tower is built, which leaves the members
    // and the panel outline as they were.
    for (const auto& joint : t.Config.Joints) joint->PS = 0;
    t.Panel();
    t.LoadCase("NESC", WindTypeNesc250C, 90.0, 100.0)->ApplyDefaultWindProfile();
    t.LoadCase("ASCE", WindTypeAsce74ExpB, 90.0, 100.0)->ApplyDefaultWindProfile();
    const CWindPanelCalc* panel = t.Config.GetWindPanels().Get(1);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_TRUE(std::isfinite(panel->GetKz(i))) << i;
        EXPECT_TRUE(std::isfinite(panel->GetGustFactor(i))) << i;
    }
    EXPECT_TRUE(panel->LoadJoints.empty()); // no primary joint can take the force
}

} // namespace
