#include "LoadFixtures.h"

#include "model/WindPanel.h"
#include "view/PictureSketch.h"
#include "view/RecordPictures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A 10 x 10 x 10 foot box: joints 1-4 at Z = 0, 11-14 at Z = 10. Panel 1 is the
// transverse face at Y = +5 loading joints 1 and 2 (solid: area 100 square
// feet); panel 2 the longitudinal face at X = +5 loading joints 2 and 3 (solid).
struct WindBox : LoadFixture {
    WindBox()
    {
        BoxJoints(10.0);
        AddPanel({1, 2, 12, 11}, 0, {1, 2});
        AddPanel({2, 3, 13, 12}, 1, {2, 3});
    }
    void AddPanel(std::initializer_list<std::uint16_t> corners, int dir, std::initializer_list<std::uint16_t> loads)
    {
        auto panel = std::make_unique<CWindPanel>();
        std::copy(corners.begin(), corners.end(), std::begin(panel->WindPanel));
        std::copy(loads.begin(), loads.end(), std::begin(panel->LdJnt));
        panel->Inc = WindPanelSolid;
        panel->Dir = dir;
        Config.WindPanels.Add(std::move(panel));
    }
};

constexpr double kRad = 0.0174532925199;

// QVR: V^2 ADF SHAPE f A / n trig Kz / 1000, with A = 100, n = 2, Kz = 1.
double QvrShare(double v, double angle, double f, bool longitudinal)
{
    const double trig = longitudinal ? std::cos(angle * kRad) : std::sin(angle * kRad);
    return v * v * 0.00256 * 1.6 * f * 100.0 / 2.0 * trig * 1.0 / 1000.0;
}

TEST(WindLoads, QvrRaisesThirtyAndSixtyDegreeWinds)
{
    const struct {
        double angle, f;
    } rows[] = {{30, 1.125}, {60, 1.125}, {120, 1.125}, {150, 1.125}, {45, 1.0}, {0, 1.0}, {180, 1.0}, {-30, 1.125}};
    for (const auto& row : rows) {
        WindBox t;
        t.LoadCase("Q", WindTypeQVR, row.angle, 90.0);
        const CWindLoadCalcData& loads = t.Config.GetWindLoads();
        EXPECT_NEAR(loads.GetTransverseLoad(1, 1), row.angle == 0 || row.angle == 180 ? 0.0 : QvrShare(90, row.angle, row.f, false),
                    1e-12)
            << row.angle;
        EXPECT_NEAR(loads.GetLongitudinalLoad(3, 1), QvrShare(90, row.angle, row.f, true), 1e-12) << row.angle;
    }
}

TEST(WindLoads, AxisWindsLeaveTheCrossPanelWithoutEntries)
{
    WindBox t;
    t.LoadCase("ZERO", WindTypeQVR, 0.0, 90.0);
    t.LoadCase("NINETY", WindTypeQVR, 90.0, 90.0);
    const CWindLoadCalcData& loads = t.Config.GetWindLoads();
    // At 0 degrees the transverse panel has sin 0 = 0; at 90 the longitudinal
    // one has cos of the converted angle, about 4e-12 of its force: dropped.
    for (const CWindLoadCalc& load : *loads.GetLoadCaseLoads(1)) EXPECT_EQ(load.Transverse, 0.0);
    for (const CWindLoadCalc& load : *loads.GetLoadCaseLoads(2)) EXPECT_EQ(load.Longitudinal, 0.0);
    EXPECT_EQ(loads.GetLoadCaseLoads(1)->size(), 2u);
    EXPECT_EQ(loads.GetLoadCaseLoads(2)->size(), 2u);
}

TEST(WindLoads, NegativeAngleReversesTransverseAndHalfTurnReversesLongitudinal)
{
    WindBox t;
    t.LoadCase("P", WindTypeQVR, 45.0, 80.0);
    t.LoadCase("N", WindTypeQVR, -45.0, 80.0);
    t.LoadCase("B", WindTypeQVR, 180.0, 80.0);
    const CWindLoadCalcData& loads = t.Config.GetWindLoads();
    EXPECT_NEAR(loads.GetTransverseLoad(1, 2), -loads.GetTransverseLoad(1, 1), 1e-15);
    EXPECT_NEAR(loads.GetLongitudinalLoad(3, 2), loads.GetLongitudinalLoad(3, 1), 1e-15);
    EXPECT_NEAR(loads.GetLongitudinalLoad(3, 3), -QvrShare(80, 0, 1.0, true), 1e-12);
}

TEST(WindLoads, SharedJointSumsThePanelsEntries)
{
    WindBox t;
    t.LoadCase("Q", WindTypeQVR, 45.0, 100.0);
    const CWindLoadCalcData& loads = t.Config.GetWindLoads();
    const double transverse = QvrShare(100, 45, 1.0, false);
    const double longitudinal = QvrShare(100, 45, 1.0, true);
    // Joint 2 is a load joint of both panels: two entries, one of each component.
    EXPECT_EQ(loads.GetLoadCaseLoads(1)->size(), 4u);
    EXPECT_NEAR(loads.GetTransverseLoad(2, 1), transverse, 1e-12);
    EXPECT_NEAR(loads.GetLongitudinalLoad(2, 1), longitudinal, 1e-12);

    std::vector<WindJointTotal> totals{{9, 1.0, 0.0}};
    loads.GetJointTotals(1, totals);
    ASSERT_EQ(totals.size(), 4u); // the caller's row stays first
    EXPECT_EQ(totals[0].Joint, 9);
    EXPECT_EQ(totals[1].Joint, 1);
    EXPECT_EQ(totals[2].Joint, 2);
    EXPECT_NEAR(totals[2].Transverse, transverse, 1e-12);
    EXPECT_NEAR(totals[2].Longitudinal, longitudinal, 1e-12);
    EXPECT_EQ(totals[3].Joint, 3);
    loads.GetJointTotals(2, totals); // no such load case: unchanged
    EXPECT_EQ(totals.size(), 4u);
    EXPECT_EQ(loads.GetLoadCaseLoads(0), nullptr);
    EXPECT_EQ(loads.GetLoadCaseLoads(2), nullptr);
}

TEST(WindLoads, NescAndAsceUseTheirCoefficients)
{
    WindBox t;
    t.LoadCase("B", WindTypeNesc250B, 90.0, 100.0);
    t.LoadCase("E", WindTypeAsce74ExpC, 90.0, 100.0)->ApplyDefaultWindProfile();
    t.LoadCase("N", WindTypeNone, 90.0, 100.0);
    const CWindLoadCalcData& loads = t.Config.GetWindLoads();
    const CWindPanelCalc* panel = t.Config.GetWindPanels().Get(1);
    // NESC 250B: no profile, Kz = 1, Gt = 1, Cf = 3.2, A = 100, two joints.
    EXPECT_NEAR(loads.GetTransverseLoad(1, 1), 0.00256 * 1.0 * 100.0 * 100.0 * 1.0 * std::sin(90 * kRad) * 3.2 * 100.0 / 2.0 / 1000.0,
                1e-12);
    const double asce = 0.00256 * panel->GetKz(2) * 100.0 * 100.0 * panel->GetGustFactor(2) * std::sin(90 * kRad) *
                        panel->GetForceCoefficient(2) * 100.0 / 2.0 / 1000.0;
    EXPECT_NEAR(loads.GetTransverseLoad(2, 2), asce, 1e-12);
    EXPECT_EQ(panel->GetForceCoefficient(2), 1.3 + 0.7 * 1.0); // solid: solidity 1
    EXPECT_EQ(loads.GetLoadCaseLoads(3), nullptr);
    EXPECT_EQ(t.Config.WindLoadsDone, 1);
}

// The load case dialog's picture draws the wind as the loads act: its arrow
// points the way the panels' forces push the tower, and its arc measures the
// angle from +X toward +Y. The forces are checked against hand numbers: QVR at
// 30 degrees and 100 mph on a 100 square foot solid panel shared by two joints,
// 100^2 x 0.00256 x 1.6 x 1.125 x 100 / 2 / 1000 = 2.304 kips, of which a
// transverse panel takes sin 30 = 0.5 (1.152 kips toward +Y) and a longitudinal
// one cos 30 (1.9953 kips toward +X).
TEST(WindLoads, TheLoadCasePictureShowsTheWayTheLoadsPush)
{
    ProgramPicture picture;
    ASSERT_TRUE(GetRecordPicture(kLoadCasePicture, picture));
    const auto lines = picture.drawing.All<DeviceLine>();
    const auto length = [](const DeviceLine& l) { return std::hypot(l.to.x - l.from.x, l.to.y - l.from.y); };
    // The wind arrow: the longest solid line in the loads' green; the centre:
    // where the dotted axes cross.
    const DeviceLine* arrow = nullptr;
    int cx = 0, cy = 0;
    for (const DeviceLine& l : lines) {
        if (l.colour == picture_sketch::kDimension && l.style == kPenDot) {
            if (l.from.y == l.to.y) cy = l.from.y;
            if (l.from.x == l.to.x) cx = l.from.x;
        }
        if (l.colour == kDeviceBlack || l.colour == picture_sketch::kDimension || l.style != kPenSolid) continue;
        if (!arrow || length(l) > length(*arrow)) arrow = &l;
    }
    ASSERT_NE(arrow, nullptr);
    // Plan directions: x to the right, y up the page.
    const double planX = arrow->to.x - arrow->from.x, planY = arrow->from.y - arrow->to.y;
    const double shown = std::atan2(planY, planX) * 180.0 / picture_sketch::kPi;
    EXPECT_NEAR(shown, kLoadCasePictureAngle, 1.5);

    WindBox t;
    t.LoadCase("Q", WindTypeQVR, kLoadCasePictureAngle, 100.0);
    const CWindLoadCalcData& loads = t.Config.GetWindLoads();
    const double transverse = loads.GetTransverseLoad(1, 1);
    const double longitudinal = loads.GetLongitudinalLoad(3, 1);
    EXPECT_NEAR(transverse, 1.152, 1e-9);
    EXPECT_NEAR(longitudinal, 1.9953, 1e-4);
    // The arrow and the loads point the same way.
    EXPECT_GT(planX * longitudinal, 0.0);
    EXPECT_GT(planY * transverse, 0.0);
    EXPECT_NEAR(std::atan2(transverse, longitudinal) * 180.0 / picture_sketch::kPi, shown, 1.5);

    // The arc (solid blue, with its arrow head) runs from +X to the arrow's direction.
    double from = 360.0, to = -360.0;
    for (const DeviceLine& l : lines) {
        if (l.colour != picture_sketch::kDimension || l.style != kPenSolid) continue;
        for (const DevicePoint& p : {l.from, l.to}) {
            const double a = std::atan2(cy - p.y, p.x - cx) * 180.0 / picture_sketch::kPi;
            from = std::min(from, a);
            to = std::max(to, a);
        }
    }
    EXPECT_NEAR(from, 0.0, 1.5);
    EXPECT_NEAR(to, shown, 2.0);
}

TEST(WindLoads, TinyForcesAreDropped)
{
    WindBox t;
    t.LoadCase("Q", WindTypeQVR, 45.0, 1.0); // 0.0001448 kips per joint: kept
    t.LoadCase("R", WindTypeQVR, 45.0, 0.8); // 0.0000927: dropped
    const CWindLoadCalcData& loads = t.Config.GetWindLoads();
    EXPECT_NE(loads.GetLoadCaseLoads(1), nullptr);
    EXPECT_EQ(loads.GetLoadCaseLoads(2), nullptr);
}

} // namespace
