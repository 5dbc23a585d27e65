// The element matrices and the banded solver against CalculiX on small frames.
#include "analysis/BandedSolver.h"
#include "analysis/ElementMatrices.h"
#include "support/CalculixRunner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

TEST(ElementCrosscheck, CantileverFrameAgreesWithCalculix)
{
    if (!CalculixAvailable()) GTEST_SKIP() << "ccx is not installed (scripts/setup.sh installs calculix-ccx)";
    // A 10 ft cantilever along X, fixed at joint 1, loaded at joint 2 in Y and Z.
    FrameElementProperties p;
    p.lengthFeet = 10.0;
    p.cx = 1.0;
    p.E = 29000.0;
    p.G = 11200.0;
    // A solid 2 in (along Y) by 4 in (along Z) bar.
    const double a = 2.0, b = 4.0;
    p.A = a * b;
    p.Ix = a * b * b * b / 12.0; // bends under loads along Z
    p.Iy = b * a * a * a / 12.0; // bends under loads along Y
    p.J = 0.229 * b * a * a * a;
    const double Fy = 1.5, Fz = -2.0, Fx = 3.0;

    double Kg[13][13];
    FrameElementGlobalMatrix(p, 1.0, Kg);
    CBandMatrix K;
    K.Allocate(12, 12);
    for (int i = 1; i <= 12; ++i)
        for (int j = i; j <= 12; ++j) K.Add(i, j, Kg[i][j]);
    CRowMatrix P, X;
    P.Allocate(13, 2);
    X.Allocate(13, 2);
    P(7, 1) = Fx;
    P(8, 1) = Fy;
    P(9, 1) = Fz;
    std::vector<char> prescribed(13, 0);
    for (int e = 1; e <= 6; ++e) prescribed[static_cast<std::size_t>(e)] = 1;
    SolveBanded(K, P, X, prescribed, 1, 1, nullptr);

    CcxModel m;
    m.frame = true;
    m.nodes = {{1, 0, 0, 0}, {2, 120, 0, 0}};
    CcxElement e{1, 1, 2, p.A, p.E};
    e.thickness1 = a; // local 1 along global Y
    e.thickness2 = b;
    e.G = p.G;
    e.orientation = {0, 1, 0};
    m.elements = {e};
    m.supports = {{1, 1, 6}};
    m.loads = {{2, 1, Fx}, {2, 2, Fy}, {2, 3, Fz}};
    std::string error;
    auto dir = (std::filesystem::temp_directory_path() / "quarb_ccx_cantilever").string();
    auto r = RunCalculix(m, dir, "cantilever", &error);
    ASSERT_TRUE(r) << error;
    const auto& u = r->displacement.at(2);
    // Shear deformation (in CalculiX's bricks) adds a fraction of order (d/L)^2 to the
    // bending deflection: for a 4 in deep bar 120 in long, well under 1%.
    EXPECT_NEAR(X(7, 1), u[0], 1e-3 * std::fabs(u[0]));
    EXPECT_NEAR(X(8, 1), u[1], 0.01 * std::fabs(u[1]));
    EXPECT_NEAR(X(9, 1), u[2], 0.01 * std::fabs(u[2]));
}
