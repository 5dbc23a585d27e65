#include "analysis/BandedSolver.h"
#include "analysis/PanelProduct.h"
#include "model/CoreShare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <random>
#include <vector>

namespace {

using Dense = std::vector<std::vector<double>>;

// A random symmetric positive-definite matrix whose couplings stay inside the band.
Dense RandomBandedSpd(int n, int hb, std::mt19937& rng)
{
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    Dense a(static_cast<std::size_t>(n + 1), std::vector<double>(static_cast<std::size_t>(n + 1), 0.0));
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= std::min(n, i + hb - 1); ++j) a[i][j] = a[j][i] = u(rng);
    for (int i = 1; i <= n; ++i) {
        double sum = 0;
        for (int j = 1; j <= n; ++j)
            if (j != i) sum += std::fabs(a[i][j]);
        a[i][i] = sum + 1.0 + std::fabs(u(rng));
    }
    return a;
}

void Fill(CBandMatrix& K, const Dense& a, int n, int hb)
{
    K.Allocate(n, hb);
    for (int i = 1; i <= n; ++i)
        for (int j = i; j <= std::min(n, i + hb - 1); ++j) K.Add(i, j, a[i][j]);
}

// Dense Gaussian elimination with partial pivoting: the reference answer.
std::vector<double> DenseSolve(Dense a, std::vector<double> b)
{
    const int n = static_cast<int>(b.size()) - 1;
    for (int c = 1; c <= n; ++c) {
        int p = c;
        for (int r = c + 1; r <= n; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
        std::swap(a[p], a[c]);
        std::swap(b[p], b[c]);
        for (int r = c + 1; r <= n; ++r) {
            double f = a[r][c] / a[c][c];
            for (int k = c; k <= n; ++k) a[r][k] -= f * a[c][k];
            b[r] -= f * b[c];
        }
    }
    std::vector<double> x(static_cast<std::size_t>(n + 1), 0.0);
    for (int r = n; r >= 1; --r) {
        double s = b[r];
        for (int k = r + 1; k <= n; ++k) s -= a[r][k] * x[k];
        x[r] = s / a[r][r];
    }
    return x;
}

// The equations listed (those from 1 to n) prescribed; from `unstableFrom` equations on
// (when n passes it), equation n / 3 left without any stiffness at all.
std::vector<char> PrescribeAndUnsettle(Dense& a, int n, std::initializer_list<int> listed, int unstableFrom)
{
    std::vector<char> prescribed(static_cast<std::size_t>(n) + 1, 0);
    for (int eq : listed)
        if (eq >= 1 && eq <= n) prescribed[static_cast<std::size_t>(eq)] = 1;
    if (n > unstableFrom)
        for (int j = 1; j <= n; ++j) a[n / 3][j] = a[j][n / 3] = 0.0;
    return prescribed;
}

// P and X of n equations and load case columns 1 to `columns`: random loads, and
// random displacements of the prescribed equations.
void RandomLoadColumns(CRowMatrix& P, CRowMatrix& X, int n, int columns, const std::vector<char>& prescribed,
                       std::mt19937& rng)
{
    std::uniform_real_distribution<double> u(-10.0, 10.0);
    P.Allocate(n + 1, columns + 1);
    X.Allocate(n + 1, columns + 1);
    for (int col = 1; col <= columns; ++col)
        for (int r = 1; r <= n; ++r) {
            P(r, col) = u(rng);
            if (prescribed[static_cast<std::size_t>(r)]) X(r, col) = 0.01 * u(rng);
        }
}

} // namespace

TEST(BandedSolver, MatchesDenseSolverOnRandomSpdSystems)
{
    std::mt19937 rng(12345);
    const int sizes[][2] = {{1, 1}, {2, 2}, {10, 3}, {37, 7}, {120, 18}, {60, 60}};
    for (const auto& size : sizes) {
        const int n = size[0], hb = size[1], lc = 3;
        Dense a = RandomBandedSpd(n, hb, rng);
        CBandMatrix K;
        Fill(K, a, n, hb);
        CRowMatrix P, X;
        P.Allocate(n + 1, lc + 1);
        X.Allocate(n + 1, lc + 1);
        std::uniform_real_distribution<double> u(-10.0, 10.0);
        std::vector<std::vector<double>> rhs(lc + 1, std::vector<double>(static_cast<std::size_t>(n + 1), 0.0));
        for (int c = 1; c <= lc; ++c)
            for (int r = 1; r <= n; ++r) P(r, c) = rhs[c][r] = u(rng);
        BandSolveReport rep = SolveBanded(K, P, X, {}, 1, lc, nullptr);
        EXPECT_EQ(rep.zeroPivots, 0);
        for (int c = 1; c <= lc; ++c) {
            std::vector<double> ref = DenseSolve(a, rhs[c]);
            for (int r = 1; r <= n; ++r) EXPECT_NEAR(X(r, c), ref[r], 1e-10 * (1 + std::fabs(ref[r]))) << n << " " << r;
        }
    }
}

TEST(BandedSolver, PrescribedEquationsGiveTheirValuesAndSupportForces)
{
    std::mt19937 rng(7);
    const int n = 30, hb = 6;
    Dense a = RandomBandedSpd(n, hb, rng);
    std::vector<char> prescribed(n + 1, 0);
    prescribed[1] = prescribed[2] = prescribed[17] = prescribed[30] = 1;
    std::vector<double> given(n + 1, 0.0), load(n + 1, 0.0);
    given[1] = 0.5;
    given[17] = -0.25;
    for (int r = 1; r <= n; ++r)
        if (!prescribed[r]) load[r] = std::sin(r);

    CBandMatrix K;
    Fill(K, a, n, hb);
    CRowMatrix P, X;
    P.Allocate(n + 1, 2);
    X.Allocate(n + 1, 2);
    for (int r = 1; r <= n; ++r) {
        P(r, 1) = load[r];
        if (prescribed[r]) X(r, 1) = given[r];
    }
    SolveBanded(K, P, X, prescribed, 1, 1, nullptr);

    // Reference: solve the free equations with the prescribed values moved across.
    std::vector<int> freeEq;
    for (int r = 1; r <= n; ++r)
        if (!prescribed[r]) freeEq.push_back(r);
    const int f = static_cast<int>(freeEq.size());
    Dense af(f + 1, std::vector<double>(f + 1, 0.0));
    std::vector<double> bf(f + 1, 0.0);
    for (int i = 1; i <= f; ++i) {
        bf[i] = load[freeEq[i - 1]];
        for (int r = 1; r <= n; ++r)
            if (prescribed[r]) bf[i] -= a[freeEq[i - 1]][r] * given[r];
        for (int j = 1; j <= f; ++j) af[i][j] = a[freeEq[i - 1]][freeEq[j - 1]];
    }
    std::vector<double> xf = DenseSolve(af, bf);
    std::vector<double> x = given;
    for (int i = 1; i <= f; ++i) x[freeEq[i - 1]] = xf[i];

    for (int r = 1; r <= n; ++r) EXPECT_NEAR(X(r, 1), x[r], 1e-10) << r;
    // The support force of a prescribed equation is what the row needs beyond its load.
    for (int r = 1; r <= n; ++r) {
        if (!prescribed[r]) continue;
        double row = 0;
        for (int c = 1; c <= n; ++c) row += a[r][c] * x[c];
        EXPECT_NEAR(P(r, 1), row - load[r], 1e-9) << r;
    }
}

TEST(BandedSolver, ZeroPivotsAreReportedAndLeaveTheirDisplacementUnsolved)
{
    // Equation 2 has no stiffness at all; equation 5 (the last) neither, and the
    // last equation is never reported. A diagonal of 5e-7 is eliminated without a
    // warning but its displacement stays unsolved.
    const int n = 5;
    CBandMatrix K;
    K.Allocate(n, 2);
    K.Add(1, 1, 2.0);
    K.Add(3, 3, 5e-7);
    K.Add(4, 4, 4.0);
    K.Add(5, 5, 0.0);
    CRowMatrix P, X;
    P.Allocate(n + 1, 2);
    X.Allocate(n + 1, 2);
    for (int r = 1; r <= n; ++r) P(r, 1) = 1.0;
    std::vector<int> warned;
    BandSolveReport rep = SolveBanded(K, P, X, {}, 1, 1, [&](int eq) { warned.push_back(eq); });
    EXPECT_EQ(warned, (std::vector<int>{2}));
    EXPECT_EQ(rep.firstZeroPivot, 2);
    EXPECT_DOUBLE_EQ(X(1, 1), 0.5);
    EXPECT_EQ(X(2, 1), 0.0);
    EXPECT_EQ(X(3, 1), 0.0);
    EXPECT_DOUBLE_EQ(X(4, 1), 0.25);
    EXPECT_EQ(X(5, 1), 0.0);
}

TEST(BandedSolver, SeveralColumnsAtOnceEqualOneByOne)
{
    std::mt19937 rng(99);
    const int n = 40, hb = 9, lc = 4;
    Dense a = RandomBandedSpd(n, hb, rng);
    CBandMatrix K;
    CRowMatrix P, X;
    Fill(K, a, n, hb);
    P.Allocate(n + 1, lc + 1);
    X.Allocate(n + 1, lc + 1);
    for (int c = 1; c <= lc; ++c)
        for (int r = 1; r <= n; ++r) P(r, c) = r * c % 7 - 3.0;
    CRowMatrix Pall = P;
    SolveBanded(K, Pall, X, {}, 1, lc, nullptr);
    for (int c = 1; c <= lc; ++c) {
        CBandMatrix K1;
        CRowMatrix P1 = P, X1;
        Fill(K1, a, n, hb);
        X1.Allocate(n + 1, lc + 1);
        SolveBanded(K1, P1, X1, {}, c, c, nullptr);
        for (int r = 1; r <= n; ++r) EXPECT_DOUBLE_EQ(X1(r, c), X(r, c));
    }
}

// Load cases are substituted in groups held side by side: whatever the width of the
// call (and so the groups' sizes, odd or even, one group or several), each column
// gets the bits it gets alone, the support forces of prescribed equations and the
// untouched displacement of an unstable one included.
TEST(BandedSolver, AnyGroupOfColumnsGivesTheBitsOfOneByOne)
{
    struct Case {
        int n, hb;
    };
    const Case cases[] = {{1, 1}, {2, 2}, {30, 1}, {60, 60}, {200, 7}, {300, 45}};
    const int lc = 11;
    std::mt19937 rng(21);
    for (const Case& b : cases) {
        SCOPED_TRACE(::testing::Message() << "n " << b.n << " hb " << b.hb);
        Dense a = RandomBandedSpd(b.n, b.hb, rng);
        const std::vector<char> prescribed = PrescribeAndUnsettle(a, b.n, {1, b.n / 2, b.n - 3}, 20);
        CBandMatrix F;
        Fill(F, a, b.n, b.hb);
        CBandSolver solver;
        solver.ShareNarrowBands(); // these tests share small bands too
        std::vector<char> pivots;
        solver.Factor(F, prescribed, pivots, nullptr);
        CRowMatrix P, X;
        P.Allocate(b.n + 1, lc + 2);
        X.Allocate(b.n + 1, lc + 2);
        for (int c = 1; c <= lc; ++c)
            for (int r = 1; r <= b.n; ++r) {
                P(r, c) = std::sin(0.7 * r + 1.3 * c);
                if (prescribed[static_cast<std::size_t>(r)]) X(r, c) = 0.01 * std::cos(r * c);
            }
        CRowMatrix P1 = P, X1 = X;
        for (int c = 1; c <= lc; ++c) solver.Solve(F, pivots, P1, X1, c, c);
        for (int width = 2; width <= lc; ++width) {
            SCOPED_TRACE(::testing::Message() << width << " columns a call");
            CRowMatrix Pw = P, Xw = X;
            for (int c = 1; c <= lc; c += width) solver.Solve(F, pivots, Pw, Xw, c, std::min(lc, c + width - 1));
            for (int r = 1; r <= b.n; ++r)
                for (int c = 1; c <= lc; ++c) {
                    ASSERT_EQ(std::memcmp(&Xw(r, c), &X1(r, c), sizeof(double)), 0) << "X row " << r << " column " << c;
                    ASSERT_EQ(std::memcmp(&Pw(r, c), &P1(r, c), sizeof(double)), 0) << "P row " << r << " column " << c;
                }
            for (int r = 1; r <= b.n; ++r) ASSERT_EQ(Xw(r, lc + 1), 0.0); // a column outside the calls
        }
    }
}

// The substitutions' order, written out one value at a time: the forward elimination
// passes each row's load over its pivot (its given displacement when prescribed) on
// to the rows after it in row order; the back substitution sums each row's terms
// from the farthest displacement in its band to the nearest. The solver takes rows in
// blocks, so bands narrower and wider than a block, counts of rows that leave a part
// block, and groups of 1, 3 and 8 columns must all give these bits.
TEST(BandedSolver, BackSubstitutionSumsEachRowFromItsFarthestTermToItsNearest)
{
    struct Case {
        int n, hb;
    };
    const Case cases[] = {{1, 1}, {7, 3}, {9, 9}, {37, 5}, {64, 40}, {101, 13}, {203, 70}};
    std::mt19937 rng(5);
    for (const Case& c : cases) {
        Dense a = RandomBandedSpd(c.n, c.hb, rng);
        const std::vector<char> prescribed = PrescribeAndUnsettle(a, c.n, {1, 4, c.n / 2, c.n - 1}, 30);
        CBandMatrix F;
        Fill(F, a, c.n, c.hb);
        CBandSolver solver;
        solver.ShareNarrowBands();
        std::vector<char> pivots;
        solver.Factor(F, prescribed, pivots, nullptr);
        for (int columns : {1, 3, 8}) {
            SCOPED_TRACE(::testing::Message() << "n " << c.n << " hb " << c.hb << ", " << columns << " columns");
            CRowMatrix P, X;
            RandomLoadColumns(P, X, c.n, columns, prescribed, rng);
            CRowMatrix Pw = P, Xw = X;
            solver.Solve(F, pivots, P, X, 1, columns);
            for (int col = 1; col <= columns; ++col) {
                std::vector<double> p(static_cast<std::size_t>(c.n) + 1), x(static_cast<std::size_t>(c.n) + 1);
                for (int r = 1; r <= c.n; ++r) p[r] = Pw(r, col), x[r] = Xw(r, col);
                for (int i = 1; i < c.n; ++i) {
                    if (pivots[i] == PIVOT_SKIPPED) continue;
                    const double y = pivots[i] == PIVOT_PRESCRIBED ? x[i] : p[i] / F(i, 1);
                    for (int j = i + 1; j <= std::min(c.n, i + c.hb - 1); ++j) p[j] -= F(i, j - i + 1) * y;
                }
                for (int r = c.n; r >= 1; --r) {
                    double sum = 0.0;
                    for (int j = std::min(c.n, r + c.hb - 1); j > r; --j) sum += F(r, j - r + 1) * x[j];
                    if (pivots[r] == PIVOT_PRESCRIBED)
                        p[r] = F(r, 1) * x[r] + sum - p[r];
                    else if (std::fabs(F(r, 1)) > kZeroPivotBackSubstitution)
                        x[r] = (p[r] - sum) / F(r, 1);
                }
                for (int r = 1; r <= c.n; ++r) {
                    ASSERT_EQ(std::memcmp(&X(r, col), &x[r], sizeof(double)), 0) << "X row " << r << " column " << col;
                    ASSERT_EQ(std::memcmp(&P(r, col), &p[r], sizeof(double)), 0) << "P row " << r << " column " << col;
                }
            }
        }
    }
}

// The elimination works in panels of rows: bands wider and narrower than a panel,
// with prescribed equations and unstable ones inside panels and on their edges,
// must give the dense answer of the free equations, the support forces and the
// zero-pivot warnings in equation order.
TEST(BandedSolver, PanelsWithPrescribedAndUnstableEquationsMatchTheDenseSolution)
{
    std::mt19937 rng(2024);
    const int cases[][2] = {{200, 3}, {300, 33}, {257, 64}, {400, 100}, {97, 97}};
    for (const auto& size : cases) {
        const int n = size[0], hb = size[1], lc = 5;
        SCOPED_TRACE(::testing::Message() << n << " x " << hb);
        Dense a = RandomBandedSpd(n, hb, rng);
        // Equations with no stiffness at all: couplings and diagonal cleared.
        std::vector<char> unstable(n + 1, 0);
        for (int eq : {31, 32, 64, 65, 150}) {
            if (eq >= n) continue;
            unstable[eq] = 1;
            for (int c = 1; c <= n; ++c) a[eq][c] = a[c][eq] = 0.0;
        }
        std::vector<char> prescribed(n + 1, 0);
        for (int eq : {1, 33, 40, 96, 97, 128, 190, n})
            if (eq <= n && !unstable[eq]) prescribed[eq] = 1;
        CBandMatrix K;
        Fill(K, a, n, hb);
        CRowMatrix P, X;
        P.Allocate(n + 1, lc + 1);
        X.Allocate(n + 1, lc + 1);
        std::uniform_real_distribution<double> u(-10.0, 10.0);
        for (int c = 1; c <= lc; ++c)
            for (int r = 1; r <= n; ++r) {
                if (prescribed[r]) X(r, c) = 0.01 * u(rng);
                else if (!unstable[r]) P(r, c) = u(rng);
            }
        const CRowMatrix given = X, load = P;
        std::vector<int> warned;
        SolveBanded(K, P, X, prescribed, 1, lc, [&](int eq) { warned.push_back(eq); });
        std::vector<int> expectedWarnings;
        for (int eq = 1; eq < n; ++eq)
            if (unstable[eq]) expectedWarnings.push_back(eq);
        EXPECT_EQ(warned, expectedWarnings);

        std::vector<int> freeEq;
        for (int r = 1; r <= n; ++r)
            if (!prescribed[r] && !unstable[r]) freeEq.push_back(r);
        const int f = static_cast<int>(freeEq.size());
        for (int c = 1; c <= lc; ++c) {
            Dense af(f + 1, std::vector<double>(f + 1, 0.0));
            std::vector<double> bf(f + 1, 0.0);
            for (int i = 1; i <= f; ++i) {
                const int row = freeEq[i - 1];
                bf[i] = load(row, c);
                for (int r = 1; r <= n; ++r)
                    if (prescribed[r]) bf[i] -= a[row][r] * given(r, c);
                for (int j = 1; j <= f; ++j) af[i][j] = a[row][freeEq[j - 1]];
            }
            const std::vector<double> xf = DenseSolve(af, bf);
            std::vector<double> x(n + 1, 0.0);
            for (int r = 1; r <= n; ++r)
                if (prescribed[r]) x[r] = given(r, c);
            for (int i = 1; i <= f; ++i) x[freeEq[i - 1]] = xf[i];
            for (int r = 1; r <= n; ++r) ASSERT_NEAR(X(r, c), x[r], 1e-10 * (1 + std::fabs(x[r]))) << r;
            for (int r = 1; r <= n; ++r) {
                if (!prescribed[r]) continue;
                double row = 0;
                for (int k = 1; k <= n; ++k) row += a[r][k] * x[k];
                EXPECT_NEAR(P(r, c), row - load(r, c), 1e-8 * (1 + std::fabs(row))) << r;
            }
        }
    }
}

// One factor serves later solves: the same bits as factor and solve together, and
// a second solver context reading the same factor gets them too.
TEST(BandedSolver, OneFactorServesLaterSolvesFromAnyContext)
{
    std::mt19937 rng(5);
    const int n = 180, hb = 40, lc = 3;
    Dense a = RandomBandedSpd(n, hb, rng);
    std::vector<char> prescribed(n + 1, 0);
    prescribed[2] = prescribed[70] = 1;
    CRowMatrix P, X;
    P.Allocate(n + 1, lc + 1);
    X.Allocate(n + 1, lc + 1);
    for (int c = 1; c <= lc; ++c)
        for (int r = 1; r <= n; ++r) P(r, c) = std::cos(r * c);
    CBandMatrix K;
    Fill(K, a, n, hb);
    CRowMatrix Pa = P, Xa = X;
    SolveBanded(K, Pa, Xa, prescribed, 1, lc, nullptr);

    CBandMatrix F;
    Fill(F, a, n, hb);
    CBandSolver factorer, other;
    factorer.ShareNarrowBands();
    other.ShareNarrowBands();
    std::vector<char> pivots;
    factorer.Factor(F, prescribed, pivots, nullptr);
    for (int c = 1; c <= lc; ++c) {
        CRowMatrix Pc = P, Xc = X;
        (c % 2 ? factorer : other).Solve(F, pivots, Pc, Xc, c, c);
        for (int r = 1; r <= n; ++r) {
            ASSERT_EQ(Xc(r, c), Xa(r, c)) << r;
            ASSERT_EQ(Pc(r, c), Pa(r, c)) << r;
        }
    }
}

// A factorisation shared among threads gives the bits of one thread, whatever the
// band's shape: narrow and full bands, equation counts off the panels' edges, a
// single equation, with prescribed equations and unstable ones (their warnings too).
TEST(BandedSolver, FactorOnSeveralThreadsEqualsOneBitForBit)
{
    struct Case {
        int n, hb;
    };
    // A panel's coupling is solved in pieces of 128 columns: one piece whole (hb 129), a
    // piece of 16 columns after a whole one (145), two whole (257). The widest bands have
    // the threads own runs of adjacent block rows (700 x 300, 1200 x 400, 777 x 777).
    const Case cases[] = {{1, 1},     {15, 3},     {16, 16},   {17, 17},    {100, 100},  {333, 1},
                          {700, 300}, {1000, 17},  {1000, 160}, {1601, 96}, {2000, 120}, {1200, 400},
                          {777, 777}, {600, 129},  {1000, 145}, {900, 257}};
    std::mt19937 rng(8);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "n " << c.n << " hb " << c.hb);
        Dense a = RandomBandedSpd(c.n, c.hb, rng);
        const std::vector<char> prescribed = PrescribeAndUnsettle(a, c.n, {5, c.n / 2, c.n - 20}, 40);
        std::vector<double> reference;
        std::vector<char> referencePivots;
        std::vector<int> referenceWarnings;
        // 16: more workers than cores, so some are held back and others take their rows.
        for (int threads : {1, 2, 8, 16}) {
            SCOPED_TRACE(::testing::Message() << threads << " threads");
            CBandMatrix K;
            Fill(K, a, c.n, c.hb);
            CBandSolver solver;
            solver.ShareNarrowBands();
            std::vector<char> pivots;
            std::vector<int> warnings;
            solver.Factor(K, prescribed, pivots, [&](int eq) { warnings.push_back(eq); }, threads);
            std::vector<double> bits(K.Data(), K.Data() + static_cast<std::size_t>(c.n) * c.hb);
            if (threads == 1) {
                reference = bits;
                referencePivots = pivots;
                referenceWarnings = warnings;
                if (c.n > 40) {
                    EXPECT_FALSE(warnings.empty());
                }
                continue;
            }
            EXPECT_EQ(pivots, referencePivots);
            EXPECT_EQ(warnings, referenceWarnings);
            EXPECT_EQ(std::memcmp(bits.data(), reference.data(), sizeof(double) * bits.size()), 0);
        }
    }
}

// The forward elimination taken panel by panel while the band is factorised gives the
// bits of Factor then Solve: factor, displacements, support forces, pivots and warnings,
// on one thread and shared, for one to eight load cases (and nine, solved after),
// across panels' edges, with prescribed equations and an unstable one. The two widest
// bands share their back substitution, the second with a short last block of rows.
TEST(BandedSolver, ForwardEliminationWithTheFactorGivesTheBitsOfFactorThenSolve)
{
    struct Case {
        int n, hb;
    };
    const Case cases[] = {{1, 1}, {17, 17}, {333, 1}, {1000, 160}, {1601, 96}, {1200, 400}, {1213, 333}};
    std::mt19937 rng(12);
    std::uniform_real_distribution<double> u(-10.0, 10.0);
    for (const Case& c : cases) {
        Dense a = RandomBandedSpd(c.n, c.hb, rng);
        const std::vector<char> prescribed = PrescribeAndUnsettle(a, c.n, {1, 16, 17, c.n / 2, c.n - 3}, 40);
        for (int columns : {1, 3, 8, 9})
            for (int threads : {1, 2, 8, 16}) {
                SCOPED_TRACE(::testing::Message() << "n " << c.n << " hb " << c.hb << ", " << columns
                                                  << " load cases, " << threads << " threads");
                const int first = 2, last = first + columns - 1; // a column before them stays
                CRowMatrix P, X;
                P.Allocate(c.n + 1, last + 2);
                X.Allocate(c.n + 1, last + 2);
                for (int col = 1; col <= last + 1; ++col)
                    for (int r = 1; r <= c.n; ++r) {
                        P(r, col) = u(rng);
                        if (prescribed[static_cast<std::size_t>(r)]) X(r, col) = 0.01 * u(rng);
                    }
                CRowMatrix P2 = P, X2 = X;
                CBandMatrix K, K2;
                Fill(K, a, c.n, c.hb);
                Fill(K2, a, c.n, c.hb);
                CBandSolver apart, together;
                apart.ShareNarrowBands();
                together.ShareNarrowBands();
                std::vector<char> pivots, pivots2;
                std::vector<int> warnings, warnings2;
                apart.Factor(K, prescribed, pivots, [&](int eq) { warnings.push_back(eq); }, threads);
                apart.Solve(K, pivots, P, X, first, last);
                together.FactorAndSolve(K2, prescribed, pivots2, [&](int eq) { warnings2.push_back(eq); }, threads, P2,
                                        X2, first, last);
                EXPECT_EQ(pivots2, pivots);
                EXPECT_EQ(warnings2, warnings);
                EXPECT_EQ(std::memcmp(K2.Data(), K.Data(), sizeof(double) * static_cast<std::size_t>(c.n) * c.hb), 0);
                for (int r = 1; r <= c.n; ++r)
                    for (int col = 1; col <= last + 1; ++col) {
                        ASSERT_EQ(std::memcmp(&P2(r, col), &P(r, col), sizeof(double)), 0) << "P row " << r << " column " << col;
                        ASSERT_EQ(std::memcmp(&X2(r, col), &X(r, col), sizeof(double)), 0) << "X row " << r << " column " << col;
                    }
            }
    }
}

// Threads that find the system holding them back leave the work to the others (never
// the last one), at their first look or later, while others have not started yet: the
// factor, pivots and warnings, and the load cases' forward elimination with the factor
// and shared back substitution, keep the bits of one thread.
namespace {
std::atomic<int> heldBackLooks{0};
std::atomic<int> heldBackEvery{1};
bool HeldBackNow() { return ++heldBackLooks % heldBackEvery.load() == 0; }
} // namespace

TEST(BandedSolver, ThreadsLeavingHeldBackKeepTheBitsOfOneThread)
{
    struct Case {
        int n, hb;
    };
    // Narrow and wide bands (the widest with runs of block rows owned), a short last block.
    const Case cases[] = {{1000, 160}, {1601, 96}, {1200, 400}, {1213, 333}};
    std::mt19937 rng(85);
    for (const Case& c : cases) {
        Dense a = RandomBandedSpd(c.n, c.hb, rng);
        const std::vector<char> prescribed = PrescribeAndUnsettle(a, c.n, {1, 16, 17, c.n / 2, c.n - 3}, 40);
        const int first = 1, last = 3;
        CRowMatrix P, X;
        RandomLoadColumns(P, X, c.n, last, prescribed, rng);
        CBandMatrix K;
        Fill(K, a, c.n, c.hb);
        CRowMatrix P1 = P, X1 = X;
        CBandSolver one;
        one.ShareNarrowBands();
        std::vector<char> pivots;
        std::vector<int> warnings;
        one.FactorAndSolve(K, prescribed, pivots, [&](int eq) { warnings.push_back(eq); }, 1, P1, X1, first, last);
        // Every look, every third, every 40th: all but one leave at once, or along the way.
        for (int every : {1, 3, 40})
            for (int threads : {2, 8, 16}) {
                SCOPED_TRACE(::testing::Message() << "n " << c.n << " hb " << c.hb << ", held back every " << every
                                                  << " looks, " << threads << " threads");
                ResetSharedThreads();
                heldBackLooks = 0;
                heldBackEvery = every;
                SetHeldBackProbe(HeldBackNow);
                CBandMatrix K2, K3;
                Fill(K2, a, c.n, c.hb);
                Fill(K3, a, c.n, c.hb);
                CRowMatrix P2 = P, X2 = X;
                CBandSolver shared, alone;
                shared.ShareNarrowBands();
                alone.ShareNarrowBands();
                std::vector<char> pivots2, pivots3;
                std::vector<int> warnings2, warnings3;
                shared.FactorAndSolve(K2, prescribed, pivots2, [&](int eq) { warnings2.push_back(eq); }, threads, P2, X2,
                                      first, last);
                ResetSharedThreads();
                alone.Factor(K3, prescribed, pivots3, [&](int eq) { warnings3.push_back(eq); }, threads);
                SetHeldBackProbe(nullptr);
                ResetSharedThreads();
                EXPECT_GT(heldBackLooks.load(), 0);
                EXPECT_EQ(pivots2, pivots);
                EXPECT_EQ(pivots3, pivots);
                EXPECT_EQ(warnings2, warnings);
                EXPECT_EQ(warnings3, warnings);
                const std::size_t bytes = sizeof(double) * static_cast<std::size_t>(c.n) * c.hb;
                EXPECT_EQ(std::memcmp(K2.Data(), K.Data(), bytes), 0);
                EXPECT_EQ(std::memcmp(K3.Data(), K.Data(), bytes), 0);
                for (int r = 1; r <= c.n; ++r)
                    for (int col = first; col <= last; ++col) {
                        ASSERT_EQ(std::memcmp(&P2(r, col), &P1(r, col), sizeof(double)), 0) << "P row " << r << " column " << col;
                        ASSERT_EQ(std::memcmp(&X2(r, col), &X1(r, col), sizeof(double)), 0) << "X row " << r << " column " << col;
                    }
            }
    }
}

// A matrix changed only from some row on refactorises from that row's panel with the
// bits and warnings of a whole factorisation: a change at the start, inside a panel,
// on a panel's edge, near the end and nowhere, with prescribed and unstable equations.
TEST(BandedSolver, RefactorFromAChangedRowEqualsAWholeFactorisation)
{
    std::mt19937 rng(21);
    const int n = 400;
    // 300: wide enough that each of 3 threads owns runs of adjacent block rows.
    for (int hb : {7, 40, 150, 300}) {
        Dense a = RandomBandedSpd(n, hb, rng);
        for (int c = 1; c <= n; ++c) a[90][c] = a[c][90] = 0.0; // unstable before every change below but one
        std::vector<char> prescribed(n + 1, 0);
        prescribed[3] = prescribed[200] = prescribed[333] = 1;
        CBandMatrix F;
        Fill(F, a, n, hb);
        CBandSolver solver;
        solver.ShareNarrowBands();
        std::vector<char> pivots;
        solver.Factor(F, prescribed, pivots, nullptr);
        for (int first : {1, 50, 97, 112, 113, 300, 399, n + 1}) {
            SCOPED_TRACE(::testing::Message() << "hb " << hb << " first " << first);
            Dense b = a;
            std::uniform_real_distribution<double> u(0.5, 1.5);
            for (int i = first; i <= std::min(n, first + 5); ++i) {
                b[i][i] *= u(rng);
                for (int j = i + 1; j <= std::min(n, i + hb - 1); ++j) b[i][j] = b[j][i] = b[i][j] * u(rng);
            }
            CBandMatrix whole, changed;
            Fill(whole, b, n, hb);
            Fill(changed, b, n, hb);
            std::vector<char> wholePivots;
            std::vector<int> wholeWarnings, warnings;
            solver.Factor(whole, prescribed, wholePivots, [&](int eq) { wholeWarnings.push_back(eq); });
            for (int threads : {1, 3, 8}) {
                SCOPED_TRACE(::testing::Message() << threads << " threads");
                CBandMatrix G = F;
                std::vector<char> gPivots = pivots;
                warnings.clear();
                solver.Refactor(G, gPivots, changed, first, prescribed, [&](int eq) { warnings.push_back(eq); },
                                threads);
                EXPECT_EQ(gPivots, wholePivots);
                EXPECT_EQ(warnings, wholeWarnings);
                EXPECT_EQ(std::memcmp(G.Data(), whole.Data(), sizeof(double) * static_cast<std::size_t>(n) * hb), 0);
            }
        }
    }
}

TEST(BandedSolver, MatrixMultiply12)
{
    double A[13][13] = {}, B[13][13] = {}, R[13][13];
    for (int i = 0; i < 13; ++i)
        for (int j = 0; j < 13; ++j) R[i][j] = 99;
    for (int i = 1; i <= 12; ++i) {
        B[i][i] = 2.0;
        for (int j = 1; j <= 12; ++j) A[i][j] = i * 100 + j;
    }
    MatrixMultiply12(R, A, B);
    EXPECT_EQ(R[0][0], 0.0);
    EXPECT_EQ(R[3][5], 2.0 * 305);
    EXPECT_EQ(R[12][12], 2.0 * 1212);
}

// The block products: every sum one chain of fused multiply-adds from zero in the
// order of the panel's rows, for every width of a panel and every length of a block
// row's stretch (the twelve-, four- and one-column steps and their joins), stored or
// taken off, between neighbours that must stay untouched; in registers of eight
// values (twenty-four-, eight- and masked last columns), of four, and one at a time,
// each way the processor has.
TEST(PanelProduct, EachSumIsOneChainInThePanelsOrder)
{
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    auto value = [&] { return u(rng) * std::exp(20.0 * u(rng)); };
    for (PanelProductWidth width : {PanelProductWidth::Eight, PanelProductWidth::Four, PanelProductWidth::One}) {
        if (!PanelProductWidthAvailable(width)) continue;
        for (int k : {1, 2, 7, 15, 16})
            for (int n : {1, 3, 4, 5, 7, 8, 9, 11, 12, 13, 16, 23, 24, 25, 28, 31, 32, 33, 47, 48, 320, 739})
                for (bool subtract : {false, true}) {
                    SCOPED_TRACE(testing::Message() << "width " << static_cast<int>(width) << ", k " << k << ", n " << n
                                                    << (subtract ? ", taken off" : ", stored"));
                    const int lda = 16 + 5, ldb = n + 3, ldc = n + 2;
                    std::vector<double> A(static_cast<std::size_t>(k) * lda), B(static_cast<std::size_t>(k) * ldb);
                    std::vector<double> C(static_cast<std::size_t>(16) * ldc);
                    for (double& x : A) x = value();
                    for (double& x : B) x = value();
                    for (double& x : C) x = value();
                    std::vector<double> expected = C;
                    for (int i = 0; i < 16; ++i)
                        for (int j = 0; j < n; ++j) {
                            double sum = 0.0;
                            for (int a = 0; a < k; ++a)
                                sum = std::fma(A[static_cast<std::size_t>(a) * lda + i], B[static_cast<std::size_t>(a) * ldb + j], sum);
                            double& c = expected[static_cast<std::size_t>(i) * ldc + j];
                            c = subtract ? c - sum : sum;
                        }
                    PanelProduct16(width, subtract, n, k, A.data(), lda, B.data(), ldb, C.data(), ldc);
                    EXPECT_EQ(0, std::memcmp(C.data(), expected.data(), sizeof(double) * C.size()));
                }
    }
}

// The solve of a panel's coupling over its own block: each value takes off the rows
// before it in the order written out here (rows 8 to 15 the first eight as one sum from
// zero), with multipliers of zero among them as the prescribed and skipped equations
// leave; columns past n and the multipliers' upper part stay unread or untouched. The
// solve that also divides X by the pivots gives the same X, and in V each divided row's
// quotients and zero in the others.
TEST(PanelSolve, EachValueTakesTheRowsBeforeInTheSolvesOrder)
{
    std::mt19937 rng(9);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    auto value = [&] { return u(rng) * std::exp(20.0 * u(rng)); };
    for (PanelProductWidth width : {PanelProductWidth::Eight, PanelProductWidth::Four, PanelProductWidth::One}) {
        if (!PanelProductWidthAvailable(width)) continue;
        for (int n : {4, 8, 12, 16, 64, 124, 128})
            for (bool zeros : {false, true}) {
                SCOPED_TRACE(testing::Message() << "width " << static_cast<int>(width) << ", n " << n
                                                << (zeros ? ", zero multipliers" : ""));
                std::vector<double> L(16 * 16, std::nan(""));
                for (int b = 0; b < 16; ++b)
                    for (int a = 0; a < b; ++a) L[static_cast<std::size_t>(b) * 16 + a] = zeros && (a % 3 == 1 || b == 9) ? 0.0 : value();
                const int ldb = n + 3;
                std::vector<double> B(static_cast<std::size_t>(16) * ldb);
                for (double& x : B) x = value();
                std::vector<double> expected = B;
                for (int j = 0; j < n; ++j)
                    for (int b = 0; b < 16; ++b) {
                        auto X = [&](int r) { return expected[static_cast<std::size_t>(r) * ldb + j]; };
                        double v = X(b);
                        int a = 0;
                        if (b >= 8) {
                            double sum = 0.0;
                            for (; a < 8; ++a) sum = std::fma(L[static_cast<std::size_t>(b) * 16 + a], X(a), sum);
                            v -= sum;
                        }
                        for (; a < b; ++a) v = std::fma(-L[static_cast<std::size_t>(b) * 16 + a], X(a), v);
                        expected[static_cast<std::size_t>(b) * ldb + j] = v;
                    }
                const std::vector<double> given = B;
                PanelSolve16(width, n, L.data(), B.data(), ldb);
                EXPECT_EQ(0, std::memcmp(B.data(), expected.data(), sizeof(double) * B.size()));

                double D[16];
                for (double& d : D) d = value();
                const unsigned divided = zeros ? 0xB5F3u : 0xFFFFu;
                // V streamed past the caches where its rows lie on whole cache lines.
                for (bool stream : {false, true}) {
                    SCOPED_TRACE(stream ? "V streamed" : "V stored");
                    const int ldv = stream ? (n + 1 + 7) / 8 * 8 : n + 1;
                    const double unset = -7.0; // left where nothing is to be written
                    std::vector<double> store(static_cast<std::size_t>(16) * ldv + 8, unset);
                    double* V = store.data();
                    while (reinterpret_cast<std::uintptr_t>(V) % 64 != 0) ++V;
                    std::vector<double> X = given, expectedV = store;
                    for (int b = 0; b < 16; ++b)
                        for (int j = 0; j < n; ++j) {
                            const double x = expected[static_cast<std::size_t>(b) * ldb + j];
                            expectedV[static_cast<std::size_t>(V - store.data()) + static_cast<std::size_t>(b) * ldv + j] =
                                ((divided >> b) & 1u) != 0 ? x / D[b] : 0.0;
                        }
                    PanelSolveScaled16(width, n, L.data(), X.data(), ldb, V, ldv, D, divided, stream);
                    EXPECT_EQ(0, std::memcmp(X.data(), expected.data(), sizeof(double) * X.size()));
                    EXPECT_EQ(0, std::memcmp(store.data(), expectedV.data(), sizeof(double) * store.size()));
                }
            }
    }
}

// A band whose panels reach fewer than 16 block rows is eliminated on one thread
// whatever the threads asked (handing its panels between threads costs more than
// they share); a wider one is shared, and so is a narrow one when asked.
TEST(BandedSolver, NarrowBandsAreEliminatedOnOneThread)
{
    struct Case {
        int n, hb;
        bool share;
        bool shared;
    };
    const Case cases[] = {{2000, 225, false, false}, {2000, 255, false, false}, {2000, 256, false, true},
                          {2000, 321, false, true},  {2000, 225, true, true}};
    std::mt19937 rng(256);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "n " << c.n << " hb " << c.hb << (c.share ? ", narrow bands shared" : ""));
        ResetSharedThreads();
        Dense a = RandomBandedSpd(c.n, c.hb, rng);
        CBandMatrix K;
        Fill(K, a, c.n, c.hb);
        CBandSolver solver;
        solver.ShareNarrowBands(c.share);
        std::vector<char> pivots;
        const BandSolveReport report = solver.Factor(K, {}, pivots, {}, 8);
        if (c.shared)
            EXPECT_GT(report.threads, 1);
        else
            EXPECT_EQ(report.threads, 1);
    }
}
