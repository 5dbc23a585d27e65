// The whole linear analysis against CalculiX on lattice towers made by a small
// generator: truss displacements and reactions agree to the round-off of the
// printed results; frame results agree within what shear deformation (which
// CalculiX's brick-expanded beams include and the frame element leaves out)
// explains for members of these proportions.
#include "analysis/Analysis.h"
#include "model/ComponentConfiguration.h"
#include "model/JointLoad.h"
#include "model/Support.h"
#include "model/Config.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "modelfile/ModelFile.h"
#include "support/CalculixRunner.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>

namespace {

struct TowerSpec {
    int levels = 5;
    double baseHalfWidth = 8.0; // feet
    double topHalfWidth = 3.0;
    double panelHeight = 6.0;
    bool frame = false;
    unsigned seed = 1;
};

constexpr double kBar = 2.0; // the members are solid square bars, 2 in x 2 in

// A tapered square tower: four corner joints per level, legs, horizontals, one
// plan diagonal per level, X-bracing in every face; pinned (truss) or fixed
// (frame) feet; two load cases at the top. Joint positions are jittered so that
// no member lies exactly along an axis.
std::string MakeTower(const TowerSpec& s)
{
    std::mt19937 rng(s.seed);
    std::uniform_real_distribution<double> jitter(-0.2, 0.2);
    std::string t = "QUARB Input File - Version 9\r\n";
    t += "General Info = Crosscheck; SType = Standard; Stress = ASCE10; Restraints = None;\r\n";
    t += s.frame ? "Analysis = Frame;\r\n" : "Analysis = Truss;\r\n";
    t += "Load Case = LC1; Angle = 0; Vel = 0; DLF = 0;\r\n";
    t += "Load Case = LC2; Angle = 0; Vel = 0; DLF = 0;\r\n";
    const double a = kBar;
    t += Format("Section = 20001; Description = BAR2; Code = EDM; Area = %.12g; Ix = %.12g; Iy = %.12g; J = %.12g;\r\n",
                a * a, a * a * a * a / 12, a * a * a * a / 12, 0.1406 * a * a * a * a);
    t += "Body = B1;\r\n";
    auto label = [](int level, int corner) { return 10 * (level + 1) + corner; };
    const double sx[4] = {1, 1, -1, -1}, sy[4] = {1, -1, -1, 1};
    for (int k = 0; k <= s.levels; ++k) {
        const double w = s.baseHalfWidth + (s.topHalfWidth - s.baseHalfWidth) * k / s.levels;
        for (int c = 0; c < 4; ++c)
            t += Format("Joint = %d; ICD = 4; X = %.12g; Y = %.12g; Z = %.12g;\r\n", label(k, c),
                        sx[c] * w + (k ? jitter(rng) : 0.0), sy[c] * w + (k ? jitter(rng) : 0.0),
                        k * s.panelHeight + (k ? jitter(rng) : 0.0));
    }
    int n = 0;
    auto member = [&](int a, int b) { t += Format("Member = M; IQ = 15; JtA = %d; JtB = %d;\r\n", a, b), ++n; };
    for (int k = 0; k < s.levels; ++k) {
        for (int c = 0; c < 4; ++c) {
            const int d = (c + 1) % 4;
            member(label(k, c), label(k + 1, c));         // leg
            member(label(k, c), label(k + 1, d));         // face diagonals
            member(label(k, d), label(k + 1, c));
            member(label(k + 1, c), label(k + 1, d));     // horizontal
        }
        member(label(k + 1, k % 2), label(k + 1, k % 2 + 2)); // plan diagonal
    }
    t += "Member Group = M; Section = BAR2; Mat = 1;\r\n";
    for (int c = 0; c < 4; ++c) t += Format("Support = %d; Type = %s;\r\n", label(0, c), s.frame ? "Fixed" : "Pin");
    for (int c = 0; c < 4; ++c)
        t += Format("Joint Load = LC1; Joint = %d; FX = 1.5; FY = -0.5; FZ = -4;\r\n", label(s.levels, c));
    t += Format("Joint Load = LC2; Joint = %d; FY = 3; FZ = 1;\r\n", label(s.levels, 1));
    t += "Component Configuration = C1; Body = B1;";
    return t;
}

void CompareWithCalculix(const TowerSpec& tower, double tolerance)
{
    ScopedFakeServices services;
    CModelData model;
    CModelFile file(&model);
    ASSERT_TRUE(file.LoadBytes(MakeTower(tower), "tower.quarb"));
    model.AnalysisEngine->Model = &model;
    std::string log;
    model.AnalysisEngine->RunAnalysis([&](const ProgressLine& line) { log += line.Text + "\n"; });
    ASSERT_EQ(model.AnalysisEngine->ResultsValid.load(), 1) << log;
    EXPECT_EQ(log.find("zero resistance"), std::string::npos) << log;
    CConfig* config = model.GetComponentConfiguration(1)->GetConfig();

    for (int lc = 1; lc <= 2; ++lc) {
        CcxModel ccx;
        ccx.frame = tower.frame;
        for (int i = 1; i <= config->JointCount(); ++i) {
            const CJoint* j = config->Joints.Get(i);
            ccx.nodes.push_back({j->Joint, j->X * 12, j->Y * 12, j->Z * 12});
        }
        for (int i = 1; i <= config->MemberCount(); ++i) {
            const CMember* m = config->Members.Get(i);
            CcxElement e{i, m->JtA, m->JtB, kBar * kBar, 29000.0};
            e.thickness1 = e.thickness2 = kBar;
            e.G = 11200.0;
            // Any direction across the member will do for a square bar.
            const double c[3] = {m->Cx, m->Cy, m->Cz};
            const double up[3] = {0, 0, 1}, side[3] = {1, 0, 0};
            const double* ref = std::fabs(c[2]) > 0.9 ? side : up;
            e.orientation = {c[1] * ref[2] - c[2] * ref[1], c[2] * ref[0] - c[0] * ref[2], c[0] * ref[1] - c[1] * ref[0]};
            ccx.elements.push_back(e);
        }
        for (int i = 1; i <= config->SupportCount(); ++i)
            ccx.supports.push_back({config->Supports.Get(i)->Support, 1, tower.frame ? 6 : 3});
        for (int i = 1; i <= config->JointLoadCount(); ++i) {
            const CJointLoad* l = config->JointLoads.Get(i);
            if (l->JointLoad != model.GetLoadCaseLabel(static_cast<std::uint16_t>(lc))) continue;
            if (l->FX) ccx.loads.push_back({l->Joint, 1, l->FX});
            if (l->FY) ccx.loads.push_back({l->Joint, 2, l->FY});
            if (l->FZ) ccx.loads.push_back({l->Joint, 3, l->FZ});
        }
        std::string error;
        const std::string dir =
            (std::filesystem::temp_directory_path() / ("quarb_ccx_tower_" + std::to_string(tower.seed))).string();
        auto result = RunCalculix(ccx, dir, Format("lc%d", lc), &error);
        ASSERT_TRUE(result) << error;

        double largest = 0;
        for (const auto& [id, u] : result->displacement)
            for (double v : u) largest = std::max(largest, std::fabs(v));
        ASSERT_GT(largest, 0.0);
        for (const auto& [id, u] : result->displacement) {
            const JointDisplacementStruct d = config->Displacements.GetDisplacement(id, lc);
            EXPECT_NEAR(d.dx, u[0], tolerance * largest) << "joint " << id << " load case " << lc;
            EXPECT_NEAR(d.dy, u[1], tolerance * largest) << "joint " << id << " load case " << lc;
            EXPECT_NEAR(d.dz, u[2], tolerance * largest) << "joint " << id << " load case " << lc;
        }
        // CalculiX reports the force on the structure's supports with the
        // opposite sign to our reactions (force of the support on the structure).
        double largestReaction = 0;
        for (const auto& [id, f] : result->reaction)
            for (double v : f) largestReaction = std::max(largestReaction, std::fabs(v));
        for (int i = 1; i <= config->SupportCount(); ++i) {
            const int joint = config->Supports.Get(i)->Support;
            const Reaction* r = config->Reactions.FindReaction(joint, lc);
            ASSERT_NE(r, nullptr);
            const auto& f = result->reaction.at(joint);
            EXPECT_NEAR(r->FX, f[0], tolerance * largestReaction) << joint;
            EXPECT_NEAR(r->FY, f[1], tolerance * largestReaction) << joint;
            EXPECT_NEAR(r->FZ, f[2], tolerance * largestReaction) << joint;
        }
    }
}

} // namespace

TEST(TowerCrosscheck, TrussTowersAgreeWithCalculix)
{
    if (!CalculixAvailable()) GTEST_SKIP() << "ccx is not installed (scripts/setup.sh installs calculix-ccx)";
    for (unsigned seed : {1u, 2u, 3u}) {
        TowerSpec tower;
        tower.seed = seed;
        tower.levels = 3 + static_cast<int>(seed);
        // CalculiX prints seven significant digits.
        CompareWithCalculix(tower, 1e-6);
    }
}

TEST(TowerCrosscheck, FrameTowerAgreesWithCalculixWithinShearDeformation)
{
    if (!CalculixAvailable()) GTEST_SKIP() << "ccx is not installed (scripts/setup.sh installs calculix-ccx)";
    TowerSpec tower;
    tower.frame = true;
    tower.levels = 4;
    tower.seed = 7;
    // Bars 2 in deep on members 5 to 17 ft long: shear adds well under 1% to
    // bending deflections; 2% of the largest displacement covers it.
    CompareWithCalculix(tower, 0.02);
}
