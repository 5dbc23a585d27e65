#include "analysis/ElementMatrices.h"

#include "analysis/BandedSolver.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Assembles one frame element between joints 1 and 2 (12 equations), fixes joint 1
// and solves for a load at joint 2.
std::vector<double> SolveCantilever(const FrameElementProperties& p, int loadedDof, double load)
{
    double Kg[13][13];
    FrameElementGlobalMatrix(p, 1.0, Kg);
    CBandMatrix K;
    K.Allocate(12, 12);
    for (int i = 1; i <= 12; ++i)
        for (int j = i; j <= 12; ++j) K.Add(i, j, Kg[i][j]);
    CRowMatrix P, X;
    P.Allocate(13, 2);
    X.Allocate(13, 2);
    P(6 + loadedDof, 1) = load;
    std::vector<char> prescribed(13, 0);
    for (int e = 1; e <= 6; ++e) prescribed[static_cast<std::size_t>(e)] = 1;
    SolveBanded(K, P, X, prescribed, 1, 1, nullptr);
    std::vector<double> x(13);
    for (int e = 1; e <= 12; ++e) x[static_cast<std::size_t>(e)] = X(e, 1);
    // Equilibrium: the support forces balance the load.
    EXPECT_NEAR(P(loadedDof, 1) + load, 0.0, 1e-9 * std::fabs(load));
    return x;
}

FrameElementProperties Beam()
{
    FrameElementProperties p;
    p.lengthFeet = 10.0;
    p.cx = 1.0;
    p.E = 29000.0;
    p.G = 11200.0;
    p.A = 5.0;
    p.Ix = 40.0;
    p.Iy = 15.0;
    p.J = 1.2;
    return p;
}

} // namespace

TEST(ElementMatrices, CantileverTipDeflectionIsPL3Over3EI)
{
    const double P = 2.0, L = 120.0;
    FrameElementProperties p = Beam();
    // Global Z is the member's local z for a member along X with BETA 0: E Ix bends it.
    std::vector<double> x = SolveCantilever(p, 3, P);
    EXPECT_NEAR(x[9], P * L * L * L / (3 * p.E * p.Ix), 1e-12);
    // Global Y is the local y: E Iy.
    x = SolveCantilever(p, 2, P);
    EXPECT_NEAR(x[8], P * L * L * L / (3 * p.E * p.Iy), 1e-12);
    // Axial and torsion.
    x = SolveCantilever(p, 1, P);
    EXPECT_NEAR(x[7], P * L / (p.E * p.A), 1e-15);
    x = SolveCantilever(p, 4, P);
    EXPECT_NEAR(x[10], P * L / (p.G * p.J), 1e-15);
}

TEST(ElementMatrices, BetaNinetySwapsTheBendingAxes)
{
    FrameElementProperties p = Beam();
    p.betaDegrees = 90.0;
    const double P = 2.0, L = 120.0;
    std::vector<double> x = SolveCantilever(p, 3, P);
    EXPECT_NEAR(x[9], P * L * L * L / (3 * p.E * p.Iy), 1e-9);
}

TEST(ElementMatrices, ReleasesRemoveTheirTerms)
{
    FrameElementProperties p = Beam();
    double T[13][13], k[13][13];
    // z rotation released at both ends: no x-y bending; x-z bending and torsion stay.
    p.releaseA[2] = p.releaseB[2] = true;
    FrameElementMatrices(p, T, k, 1.0);
    for (int d : {2, 6, 8, 12}) EXPECT_EQ(k[d][d], 0.0) << d;
    EXPECT_GT(k[3][3], 0.0);
    EXPECT_GT(k[4][4], 0.0);
    // Every rotation released at both ends: axial stiffness only.
    for (int i = 0; i < 3; ++i) p.releaseA[i] = p.releaseB[i] = true;
    FrameElementMatrices(p, T, k, 2.0);
    for (int i = 1; i <= 12; ++i)
        for (int j = 1; j <= 12; ++j) {
            const bool axial = (i == 1 || i == 7) && (j == 1 || j == 7);
            if (!axial) {
                EXPECT_EQ(k[i][j], 0.0) << i << "," << j;
            }
        }
    EXPECT_DOUBLE_EQ(k[1][1], 2.0 * p.E * p.A / 120.0);
    // y rotation freed at end B only: the propped-cantilever terms of the x-z plane.
    FrameElementProperties q = Beam();
    q.releaseB[1] = true;
    FrameElementMatrices(q, T, k, 1.0);
    EXPECT_DOUBLE_EQ(k[3][3], 3 * q.E * q.Ix / (120.0 * 120.0 * 120.0));
    EXPECT_EQ(k[11][11], 0.0);
}

TEST(ElementMatrices, VerticalMemberUsesTheYAxisRotation)
{
    FrameElementProperties p = Beam();
    p.cx = 0.0;
    p.cy = 1.0;
    p.betaDegrees = 90.0;
    double T[13][13], k[13][13];
    FrameElementMatrices(p, T, k, 1.0);
    const double b = 90.0 * kDegreesToRadians;
    EXPECT_DOUBLE_EQ(T[2][1], -std::cos(b));
    EXPECT_DOUBLE_EQ(T[2][3], std::sin(b));
    EXPECT_DOUBLE_EQ(T[3][1], std::sin(b));
    EXPECT_DOUBLE_EQ(T[3][3], std::cos(b));
    EXPECT_NE(std::cos(b), 0.0);
    // A zero length gives nothing rather than infinities.
    p.lengthFeet = 0.0;
    FrameElementMatrices(p, T, k, 1.0);
    EXPECT_EQ(k[1][1], 0.0);
}

TEST(ElementMatrices, TwoBarTrussMatchesHandCalculation)
{
    // Two bars from supports at (0,0,0) and (8,0,0) ft to an apex at (4,0,3) ft;
    // a downward load W at the apex: each bar carries W / (2 sin a) in compression.
    const double E = 29000, A = 2.0, W = 10.0;
    const double L = 5.0 * 12.0, s = E * A / L;
    double k1[7][7], k2[7][7];
    TrussElementMatrix(s, 0.8, 0.0, 0.6, k1);  // support 1 -> apex
    TrussElementMatrix(s, -0.8, 0.0, 0.6, k2); // support 2 -> apex
    // Apex only: three free equations.
    CBandMatrix K;
    K.Allocate(3, 3);
    for (int i = 1; i <= 3; ++i)
        for (int j = i; j <= 3; ++j) K.Add(i, j, k1[i + 3][j + 3] + k2[i + 3][j + 3]);
    // Y has no stiffness in this plane truss: hold it with a small spring.
    K.Add(2, 2, 1.0);
    CRowMatrix P, X;
    P.Allocate(4, 2);
    X.Allocate(4, 2);
    P(3, 1) = -W;
    SolveBanded(K, P, X, {}, 1, 1, nullptr);
    const double force = W / (2 * 0.6);        // compression in each bar
    const double shortening = force * L / (E * A);
    EXPECT_NEAR(X(3, 1), -shortening / 0.6, 1e-12);
    EXPECT_NEAR(X(1, 1), 0.0, 1e-15);
}
