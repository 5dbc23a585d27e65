// The band's storage: whatever its memory's history (fresh from the system, kept
// from a band as large or larger, cleared on one thread or several), a band comes
// out of Allocate all zero, and every coefficient of it can be written and read back.
#include "analysis/BandMatrix.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <utility>
#include <vector>

namespace {

// Counts the coefficients that are not zero.
std::size_t NonZero(const CBandMatrix& K)
{
    std::size_t count = 0;
    for (int r = 1; r <= K.Equations(); ++r)
        for (int j = 1; j <= K.HalfBandwidth(); ++j)
            if (K(r, j) != 0.0) ++count;
    return count;
}

// Writes a value of its own into every coefficient and checks each reads back.
void WriteEveryCoefficient(CBandMatrix& K)
{
    for (int r = 1; r <= K.Equations(); ++r)
        for (int j = 1; j <= K.HalfBandwidth(); ++j) K(r, j) = r * 1000.0 + j;
    for (int r = 1; r <= K.Equations(); ++r)
        for (int j = 1; j <= K.HalfBandwidth(); ++j) ASSERT_EQ(K(r, j), r * 1000.0 + j) << r << ", " << j;
}

struct AllocateCase {
    const char* what;
    std::vector<std::pair<int, int>> sizes; // equations, half-bandwidth of each Allocate in turn
    int threads;
};

// Small bands come from the heap; bands of 2 MB and more are asked for in huge
// pages; 5,000,000 coefficients (40 MB) are cleared on several threads.
const AllocateCase kCases[] = {
    {"small, kept", {{50, 7}, {50, 7}, {30, 5}}, 1},
    {"small grown", {{50, 7}, {400, 9}}, 1},
    {"huge pages, kept at the same size", {{20000, 40}, {20000, 40}}, 1},
    {"huge pages, kept for a smaller band", {{20000, 40}, {9999, 33}}, 1},
    {"huge pages, grown", {{20000, 40}, {30011, 41}, {30011, 41}}, 1},
    {"small, then huge pages, then small in their memory", {{50, 7}, {20000, 40}, {50, 7}}, 1},
    {"huge pages, on several threads", {{50000, 100}, {50000, 100}, {41003, 97}}, 4},
    {"huge pages, not a whole one", {{262145, 1}, {262145, 1}}, 3},
};

TEST(BandMatrix, AllocateGivesAZeroBandWhateverItsMemoryHeld)
{
    for (const AllocateCase& c : kCases) {
        SCOPED_TRACE(c.what);
        CBandMatrix K;
        for (const auto& [equations, halfBandwidth] : c.sizes) {
            K.Allocate(equations, halfBandwidth, c.threads);
            ASSERT_EQ(K.Equations(), equations);
            ASSERT_EQ(K.HalfBandwidth(), halfBandwidth);
            EXPECT_EQ(NonZero(K), 0u);
            WriteEveryCoefficient(K);
        }
        K.Free();
        EXPECT_FALSE(K.IsAllocated());
        // Freed and taken again: fresh memory once more.
        K.Allocate(c.sizes.front().first, c.sizes.front().second, c.threads);
        EXPECT_EQ(NonZero(K), 0u);
        WriteEveryCoefficient(K);
        K.Zero(c.threads);
        EXPECT_EQ(NonZero(K), 0u);
    }
}

// Copies and moves keep the coefficients and give back their memory once.
TEST(BandMatrix, CopiesAndMovesOfALargeBandKeepTheirCoefficients)
{
    CBandMatrix a;
    a.Allocate(20000, 40);
    a(1, 1) = 1.5;
    a(20000, 40) = -2.5;
    CBandMatrix b = a;
    b(1, 1) = 7.0;
    EXPECT_EQ(a(1, 1), 1.5);
    EXPECT_EQ(b(20000, 40), -2.5);
    CBandMatrix c = std::move(b);
    EXPECT_EQ(c(1, 1), 7.0);
    EXPECT_EQ(c(20000, 40), -2.5);
    a = c;
    EXPECT_EQ(a(1, 1), 7.0);
    a.Allocate(20000, 40);
    EXPECT_EQ(NonZero(a), 0u);
    EXPECT_EQ(c(20000, 40), -2.5);
}

} // namespace
