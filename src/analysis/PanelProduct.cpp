/*
 * Works on panels of sixteen rows of a row-major matrix: it forms the product of a transposed
 * panel with another, stored or subtracted, and solves a unit lower triangular system in place,
 * optionally writing the solved rows divided by given divisors to a second panel. Each operation
 * exists for eight, four and one value at a time, and the public functions pick one by the
 * requested width or the widest the processor offers. All forms apply the same fused operations in
 * the same order to each column, so the choice changes the speed and not the bits. Any change to
 * the arithmetic of one form must therefore be made in the others too.
 */
#include "analysis/PanelProduct.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace {

// What a solve writes besides X: X / D[b] to V for the rows b of the bits of divided
// (zero in V's other rows).
struct Multipliers {
    // V is addressed like B, with ldv doubles from one row to the next.
    double* V = nullptr;
    std::ptrdiff_t ldv = 0;
    const double* D = nullptr;
    // Bit b stands for row b: a value of 5 divides rows 0 and 2 and writes zeros to the other
    // fourteen. D[b] is not read for a row whose bit is clear, so a zero divisor there does no
    // harm.
    unsigned divided = 0;
    bool stream = false; // V in whole cache lines: written past the caches
};

} // namespace

#if defined(__x86_64__)
#include <immintrin.h>

namespace {

using Index = std::ptrdiff_t;

// Subtract is a template parameter so that the choice is settled at compile time and the loops
// carry no branch.
template <bool Subtract>
__attribute__((target("avx2,fma"))) inline void Put(double* p, __m256d v)
{
    if constexpr (Subtract)
        _mm256_storeu_pd(p, _mm256_sub_pd(_mm256_loadu_pd(p), v));
    else
        _mm256_storeu_pd(p, v);
}

// Twelve columns of four rows at a time (twelve sums held in registers), then four
// columns, then one; every sum from zero through the a's in order.
template <bool Subtract>
__attribute__((target("avx2,fma"))) void Product16(int n, int k, const double* A, Index lda, const double* B, Index ldb,
                                                   double* C, Index ldc)
{
    // Four rows of three registers make twelve sums, which with three registers of B and one
    // broadcast value fill the sixteen registers of AVX2; a larger block would spill to memory.
    // With n = 30 the first loop takes 24 columns, the second 4 and the last 2.
    int j = 0;
    for (; j + 12 <= n; j += 12) {
        for (int i = 0; i < 16; i += 4) {
            __m256d c00 = _mm256_setzero_pd(), c01 = c00, c02 = c00, c10 = c00, c11 = c00, c12 = c00;
            __m256d c20 = c00, c21 = c00, c22 = c00, c30 = c00, c31 = c00, c32 = c00;
            for (int a = 0; a < k; ++a) {
                const double* b = B + a * ldb + j;
                const __m256d b0 = _mm256_loadu_pd(b), b1 = _mm256_loadu_pd(b + 4), b2 = _mm256_loadu_pd(b + 8);
                // The four values x[0] to x[3] lie side by side in row a of A but belong to four
                // different rows of the result, which is how A enters transposed without being
                // copied.
                const double* x = A + a * lda + i;
                __m256d s = _mm256_broadcast_sd(x);
                c00 = _mm256_fmadd_pd(s, b0, c00), c01 = _mm256_fmadd_pd(s, b1, c01), c02 = _mm256_fmadd_pd(s, b2, c02);
                s = _mm256_broadcast_sd(x + 1);
                c10 = _mm256_fmadd_pd(s, b0, c10), c11 = _mm256_fmadd_pd(s, b1, c11), c12 = _mm256_fmadd_pd(s, b2, c12);
                s = _mm256_broadcast_sd(x + 2);
                c20 = _mm256_fmadd_pd(s, b0, c20), c21 = _mm256_fmadd_pd(s, b1, c21), c22 = _mm256_fmadd_pd(s, b2, c22);
                s = _mm256_broadcast_sd(x + 3);
                c30 = _mm256_fmadd_pd(s, b0, c30), c31 = _mm256_fmadd_pd(s, b1, c31), c32 = _mm256_fmadd_pd(s, b2, c32);
            }
            // C is touched only here, after all k terms are summed, so each element sees a single
            // subtraction. Subtracting term by term would round differently from the other widths.
            // With k = 0 the sums are zero, which clears C or leaves its values as they are.
            double* r = C + i * ldc + j;
            Put<Subtract>(r, c00), Put<Subtract>(r + 4, c01), Put<Subtract>(r + 8, c02);
            r += ldc;
            Put<Subtract>(r, c10), Put<Subtract>(r + 4, c11), Put<Subtract>(r + 8, c12);
            r += ldc;
            Put<Subtract>(r, c20), Put<Subtract>(r + 4, c21), Put<Subtract>(r + 8, c22);
            r += ldc;
            Put<Subtract>(r, c30), Put<Subtract>(r + 4, c31), Put<Subtract>(r + 8, c32);
        }
    }
    for (; j + 4 <= n; j += 4) {
        for (int i = 0; i < 16; i += 4) {
            __m256d c0 = _mm256_setzero_pd(), c1 = c0, c2 = c0, c3 = c0;
            for (int a = 0; a < k; ++a) {
                const __m256d b0 = _mm256_loadu_pd(B + a * ldb + j);
                const double* x = A + a * lda + i;
                c0 = _mm256_fmadd_pd(_mm256_broadcast_sd(x), b0, c0);
                c1 = _mm256_fmadd_pd(_mm256_broadcast_sd(x + 1), b0, c1);
                c2 = _mm256_fmadd_pd(_mm256_broadcast_sd(x + 2), b0, c2);
                c3 = _mm256_fmadd_pd(_mm256_broadcast_sd(x + 3), b0, c3);
            }
            double* r = C + i * ldc + j;
            Put<Subtract>(r, c0), Put<Subtract>(r + ldc, c1), Put<Subtract>(r + 2 * ldc, c2),
                Put<Subtract>(r + 3 * ldc, c3);
        }
    }
    for (; j < n; ++j)
        for (int i = 0; i < 16; ++i) {
            double sum = 0.0;
            // std::fma rounds once, as the vector instructions do. A separate multiplication and
            // addition would round twice, and the last columns could then differ from the other
            // widths in their final bits.
            for (int a = 0; a < k; ++a) sum = std::fma(A[a * lda + i], B[a * ldb + j], sum);
            double* r = C + i * ldc + j;
            if constexpr (Subtract)
                *r -= sum;
            else
                *r = sum;
        }
}

template <bool Subtract>
__attribute__((target("avx512f"))) inline void Put8(double* p, __m512d v)
{
    if constexpr (Subtract)
        _mm512_storeu_pd(p, _mm512_sub_pd(_mm512_loadu_pd(p), v));
    else
        _mm512_storeu_pd(p, v);
}

// The same sums eight columns to a register: eight rows of twenty-four columns at a
// time (twenty-four sums held in registers), then sixteen rows of eight columns, then
// the last columns under a mask. Each lane's sum is the same chain as above.
template <bool Subtract>
__attribute__((target("avx512f"))) void Product16Wide(int n, int k, const double* A, Index lda, const double* B,
                                                      Index ldb, double* C, Index ldc)
{
    int j = 0;
    for (; j + 24 <= n; j += 24) {
        for (int i = 0; i < 16; i += 8) {
            // Twenty-four sums, three registers of B and one broadcast value need 28 of the 32
            // registers of AVX-512. The small loops over r are unrolled so that the array can live
            // in registers and not in memory.
            __m512d c[8][3];
#pragma GCC unroll 8
            for (int r = 0; r < 8; ++r) c[r][0] = c[r][1] = c[r][2] = _mm512_setzero_pd();
            for (int a = 0; a < k; ++a) {
                const double* b = B + a * ldb + j;
                const __m512d b0 = _mm512_loadu_pd(b), b1 = _mm512_loadu_pd(b + 8), b2 = _mm512_loadu_pd(b + 16);
                const double* x = A + a * lda + i;
#pragma GCC unroll 8
                for (int r = 0; r < 8; ++r) {
                    const __m512d s = _mm512_set1_pd(x[r]);
                    c[r][0] = _mm512_fmadd_pd(s, b0, c[r][0]);
                    c[r][1] = _mm512_fmadd_pd(s, b1, c[r][1]);
                    c[r][2] = _mm512_fmadd_pd(s, b2, c[r][2]);
                }
            }
#pragma GCC unroll 8
            for (int r = 0; r < 8; ++r) {
                double* row = C + (i + r) * ldc + j;
                Put8<Subtract>(row, c[r][0]);
                Put8<Subtract>(row + 8, c[r][1]);
                Put8<Subtract>(row + 16, c[r][2]);
            }
        }
    }
    for (; j < n; j += 8) {
        // One bit for each column still to do. With n = 29 the loop above ends at 24, five columns
        // remain and the mask is (1 << 5) - 1 = 31; a full group of eight takes all the bits.
        const __mmask8 mask = n - j >= 8 ? __mmask8(0xFF) : static_cast<__mmask8>((1u << (n - j)) - 1u);
        __m512d c[16];
#pragma GCC unroll 16
        for (int r = 0; r < 16; ++r) c[r] = _mm512_setzero_pd();
        for (int a = 0; a < k; ++a) {
            // Lanes outside the mask are neither read nor able to fault, so B may end right after
            // its last column.
            const __m512d b0 = _mm512_maskz_loadu_pd(mask, B + a * ldb + j);
            const double* x = A + a * lda;
#pragma GCC unroll 16
            for (int r = 0; r < 16; ++r) c[r] = _mm512_fmadd_pd(_mm512_set1_pd(x[r]), b0, c[r]);
        }
#pragma GCC unroll 16
        for (int r = 0; r < 16; ++r) {
            double* row = C + r * ldc + j;
            // The store is masked as well: memory to the right of column n in C keeps its
            // contents, whatever the unused lanes hold.
            if constexpr (Subtract)
                _mm512_mask_storeu_pd(row, mask, _mm512_sub_pd(_mm512_maskz_loadu_pd(mask, row), c[r]));
            else
                _mm512_mask_storeu_pd(row, mask, c[r]);
        }
    }
}

// A row's values of V, past the caches with stream (to an address on a whole register).
__attribute__((target("avx2,fma"))) inline void PutMultipliers(double* to, __m256d v, bool stream)
{
    // A streaming store faults on an address that is not a multiple of the register's size, so the
    // flag may be set only after the alignment of V and of its rows has been checked.
    if (stream)
        _mm256_stream_pd(to, v);
    else
        _mm256_storeu_pd(to, v);
}
__attribute__((target("avx512f,avx2,fma"))) inline void PutMultipliers(double* to, __m512d v, bool stream)
{
    if (stream)
        _mm512_stream_pd(to, v);
    else
        _mm512_storeu_pd(to, v);
}

// Four columns at a time, the sixteen rows' values held in registers (the loops
// unrolled whole, so that they stay there).
template <bool kMultipliers>
__attribute__((target("avx2,fma"))) void Solve16(int n, const double* L, double* B, Index ldb, const Multipliers& out)
{
    // There is no loop for leftover columns: n must be a multiple of four, or the last pass would
    // read and write beyond the panel.
    for (int j = 0; j < n; j += 4) {
        __m256d x[16];
#pragma GCC unroll 16
        // Forward substitution for the first eight rows. L is stored sixteen to a row with an
        // implied diagonal of 1, and only the entries left of the diagonal are read. With L[16] =
        // 0.5 and values 4 and 10 in rows 0 and 1 of a column, row 1 becomes 10 - 0.5 x 4 = 8.
        for (int b = 0; b < 8; ++b) {
            __m256d v = _mm256_loadu_pd(B + b * ldb + j);
#pragma GCC unroll 16
            for (int a = 0; a < b; ++a) v = _mm256_fnmadd_pd(_mm256_broadcast_sd(L + b * 16 + a), x[a], v);
            x[b] = v;
        }
#pragma GCC unroll 16
        // The last eight rows first gather what rows 0 to 7 contribute in a sum from zero and
        // subtract it once, as a subtracting product does, and only then substitute among
        // themselves. Subtracting each term directly would be equal on paper but round
        // differently, so this split at row 8 has to stay the same in all three forms.
        for (int b = 8; b < 16; ++b) {
            __m256d sum = _mm256_setzero_pd();
#pragma GCC unroll 16
            for (int a = 0; a < 8; ++a) sum = _mm256_fmadd_pd(_mm256_broadcast_sd(L + b * 16 + a), x[a], sum);
            __m256d v = _mm256_sub_pd(_mm256_loadu_pd(B + b * ldb + j), sum);
#pragma GCC unroll 16
            for (int a = 8; a < b; ++a) v = _mm256_fnmadd_pd(_mm256_broadcast_sd(L + b * 16 + a), x[a], v);
            x[b] = v;
        }
#pragma GCC unroll 16
        for (int b = 0; b < 16; ++b) {
            _mm256_storeu_pd(B + b * ldb + j, x[b]);
            // Each value is truly divided and not multiplied by a reciprocal, which would round
            // twice. For a solved value of 8 and a divisor of 2, B keeps 8 and V receives 4.
            if constexpr (kMultipliers)
                PutMultipliers(out.V + b * out.ldv + j,
                               ((out.divided >> b) & 1u) != 0 ? _mm256_div_pd(x[b], _mm256_set1_pd(out.D[b]))
                                                               : _mm256_setzero_pd(),
                               out.stream);
        }
    }
}

// The same eight columns to a register, the last four as above: each lane takes the
// same operations in the same order.
template <bool kMultipliers>
__attribute__((target("avx512f,avx2,fma"))) void Solve16Wide(int n, const double* L, double* B, Index ldb,
                                                              const Multipliers& out)
{
    int j = 0;
    for (; j + 8 <= n; j += 8) {
        __m512d x[16];
#pragma GCC unroll 16
        for (int b = 0; b < 8; ++b) {
            __m512d v = _mm512_loadu_pd(B + b * ldb + j);
#pragma GCC unroll 16
            for (int a = 0; a < b; ++a) v = _mm512_fnmadd_pd(_mm512_set1_pd(L[b * 16 + a]), x[a], v);
            x[b] = v;
        }
#pragma GCC unroll 16
        for (int b = 8; b < 16; ++b) {
            __m512d sum = _mm512_setzero_pd();
#pragma GCC unroll 16
            for (int a = 0; a < 8; ++a) sum = _mm512_fmadd_pd(_mm512_set1_pd(L[b * 16 + a]), x[a], sum);
            __m512d v = _mm512_sub_pd(_mm512_loadu_pd(B + b * ldb + j), sum);
#pragma GCC unroll 16
            for (int a = 8; a < b; ++a) v = _mm512_fnmadd_pd(_mm512_set1_pd(L[b * 16 + a]), x[a], v);
            x[b] = v;
        }
#pragma GCC unroll 16
        for (int b = 0; b < 16; ++b) {
            _mm512_storeu_pd(B + b * ldb + j, x[b]);
            if constexpr (kMultipliers)
                PutMultipliers(out.V + b * out.ldv + j,
                               ((out.divided >> b) & 1u) != 0 ? _mm512_div_pd(x[b], _mm512_set1_pd(out.D[b]))
                                                               : _mm512_setzero_pd(),
                               out.stream);
        }
    }
    // Fewer than eight columns are left, and since the narrower solve works in fours, n must be a
    // multiple of four here too: n = 12 takes eight columns above and four here.
    if (j < n) {
        Multipliers rest = out;
        // Only V moves on by j columns, because D and the bits go by row. Since j is a multiple of
        // eight doubles, or 64 bytes, an aligned V stays aligned for streaming. Without
        // multipliers V is null and must not be offset.
        if constexpr (kMultipliers) rest.V += j;
        Solve16<kMultipliers>(n - j, L, B + j, ldb, rest);
    }
}

} // namespace
#endif

namespace {

// The same solve one value at a time, for processors without the wide registers.
void PortableSolve16(int n, const double* L, double* B, std::ptrdiff_t ldb, const Multipliers* out)
{
    for (int j = 0; j < n; ++j) {
        double x[16];
        for (int b = 0; b < 16; ++b) {
            double v = B[b * ldb + j];
            // a is shared by the two loops: for rows 8 to 15 the second one goes on at 8 after the
            // gathered sum, while for rows 0 to 7 it starts at 0. This repeats the split of the
            // vector forms.
            int a = 0;
            if (b >= 8) {
                double sum = 0.0;
                for (; a < 8; ++a) sum = std::fma(L[b * 16 + a], x[a], sum);
                v -= sum;
            }
            // The factor is negated inside the fused operation, which gives the same single
            // rounding as the vector instruction for a negated product.
            for (; a < b; ++a) v = std::fma(-L[b * 16 + a], x[a], v);
            x[b] = v;
        }
        for (int b = 0; b < 16; ++b) {
            B[b * ldb + j] = x[b];
            if (!out) continue;
            out->V[b * out->ldv + j] = ((out->divided >> b) & 1u) != 0 ? x[b] / out->D[b] : 0.0;
        }
    }
}

// The same sums one at a time, for processors without the wide products.
void PortableProduct16(bool subtract, int n, int k, const double* A, int lda, const double* B, int ldb, double* C,
                       int ldc)
{
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < n; ++j) {
            // The casts below widen the row offset before it is multiplied, so that a large panel
            // does not overflow int.
            double sum = 0.0;
            for (int a = 0; a < k; ++a)
                sum = std::fma(A[static_cast<std::ptrdiff_t>(a) * lda + i], B[static_cast<std::ptrdiff_t>(a) * ldb + j],
                               sum);
            double* r = C + static_cast<std::ptrdiff_t>(i) * ldc + j;
            *r = subtract ? *r - sum : sum;
        }
}

} // namespace

bool PanelProductWidthAvailable(PanelProductWidth width)
{
#if defined(__x86_64__)
    // The processor is asked once, on the first call, and the answers are kept. One value at a
    // time is available everywhere; on other architectures it is the only width reported.
    static const bool eight = __builtin_cpu_supports("avx512f");
    static const bool four = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    if (width == PanelProductWidth::Eight) return eight;
    if (width == PanelProductWidth::Four) return four;
#endif
    return width == PanelProductWidth::One;
}

bool PanelProductsAvailable() { return PanelProductWidthAvailable(PanelProductWidth::Four); }

namespace {

// The widest way the processor has (asked once).
PanelProductWidth Widest()
{
    static const PanelProductWidth widest = [] {
        // The order of the list matters: the wider width comes first and the first available one
        // is taken.
        for (PanelProductWidth width : {PanelProductWidth::Eight, PanelProductWidth::Four})
            if (PanelProductWidthAvailable(width)) return width;
        return PanelProductWidth::One;
    }();
    return widest;
}

} // namespace

void PanelProduct16(PanelProductWidth width, bool subtract, int n, int k, const double* A, int lda, const double* B,
                    int ldb, double* C, int ldc)
{
#if defined(__x86_64__)
    // A width the processor lacks is not an error: eight falls back to four and four to the
    // portable loop. The result is the same, so a caller can name any width without asking first.
    if (width == PanelProductWidth::Eight && PanelProductWidthAvailable(width)) {
        if (subtract)
            Product16Wide<true>(n, k, A, lda, B, ldb, C, ldc);
        else
            Product16Wide<false>(n, k, A, lda, B, ldb, C, ldc);
        return;
    }
    if (width != PanelProductWidth::One && PanelProductWidthAvailable(PanelProductWidth::Four)) {
        if (subtract)
            Product16<true>(n, k, A, lda, B, ldb, C, ldc);
        else
            Product16<false>(n, k, A, lda, B, ldb, C, ldc);
        return;
    }
#endif
    (void)width;
    PortableProduct16(subtract, n, k, A, lda, B, ldb, C, ldc);
}

void PanelProduct16(bool subtract, int n, int k, const double* A, int lda, const double* B, int ldb, double* C,
                    int ldc)
{
    PanelProduct16(Widest(), subtract, n, k, A, lda, B, ldb, C, ldc);
}

namespace {

void Solve(PanelProductWidth width, int n, const double* L, double* B, std::ptrdiff_t ldb, const Multipliers* out)
{
#if defined(__x86_64__)
    // Stands in for the reference parameter when no multipliers are wanted. The false
    // instantiations never read it, which is why its null pointers are harmless.
    const Multipliers none;
    if (width == PanelProductWidth::Eight && PanelProductWidthAvailable(width)) {
        if (out)
            Solve16Wide<true>(n, L, B, ldb, *out);
        else
            Solve16Wide<false>(n, L, B, ldb, none);
        return;
    }
    if (width != PanelProductWidth::One && PanelProductWidthAvailable(PanelProductWidth::Four)) {
        if (out)
            Solve16<true>(n, L, B, ldb, *out);
        else
            Solve16<false>(n, L, B, ldb, none);
        return;
    }
#endif
    (void)width;
    PortableSolve16(n, L, B, ldb, out);
}

} // namespace

void PanelSolve16(PanelProductWidth width, int n, const double* L, double* B, int ldb)
{
    Solve(width, n, L, B, ldb, nullptr);
}

void PanelSolve16(int n, const double* L, double* B, int ldb) { Solve(Widest(), n, L, B, ldb, nullptr); }

void PanelSolveScaled16(PanelProductWidth width, int n, const double* L, double* B, int ldb, double* V, int ldv,
                        const double* D, unsigned divided, bool streamV)
{
    Multipliers out{V, ldv, D, divided};
#if defined(__x86_64__)
    // Streaming is a request that holds only if every row of V starts on a 64-byte line, so both
    // the address and the row distance are checked. A distance of 24 doubles is 192 bytes and
    // qualifies; with 20 doubles row 1 would start 160 bytes in, so ordinary stores are used and
    // the values are the same.
    out.stream = streamV && reinterpret_cast<std::uintptr_t>(V) % 64 == 0 && ldv % 8 == 0;
#else
    (void)streamV;
#endif
    Solve(width, n, L, B, ldb, &out);
#if defined(__x86_64__)
    if (out.stream) _mm_sfence(); // the streamed stores are seen before whatever the caller publishes
#endif
}

void PanelSolveScaled16(int n, const double* L, double* B, int ldb, double* V, int ldv, const double* D,
                        unsigned divided, bool streamV)
{
    PanelSolveScaled16(Widest(), n, L, B, ldb, V, ldv, D, divided, streamV);
}
