#include "analysis/BandedSolver.h"

#include "analysis/PanelProduct.h"
#include "model/CoreShare.h"
#include "model/ParallelJobs.h"

// The elimination is the analysis's hot loop: let the compiler vectorise it fully.
#pragma GCC optimize("O3")

#include <cblas.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace {

bool IsZeroPivot(double d, double limit) { return !(std::fabs(d) > limit); } // NaN counts as zero

// Rows eliminated together; the band's trailing update is done in blocks of as many rows.
constexpr int kPanelRows = 16;
// Load cases solved together, each on a contiguous copy.
constexpr int kSolveGroup = 8;
// A factorisation is shared among threads only when each has at least this many block
// rows and the whole costs at least this many multiply-adds (n x kd x kd).
constexpr int kMinBlockRowsPerThread = 8;
constexpr double kMinSharedWork = 5.0e6;
// Nor when the half-bandwidth is below this: a panel then updates fewer than 16 block rows,
// and handing panels between threads costs more than they share. Measured (ms, 1 thread
// against 8): 6,000 x 225 5.5 / 6.8, 12,000 x 225 11.9 / 14.7, 30,000 x 240 35 / 47, while
// 6,000 x 321 9.2 / 7.7, 144,036 x 321 231 / 197, 12,000 x 449 34 / 20, 20,000 x 600 100 / 50.
constexpr int kMinSharedHalfBandwidth = 256;
// A block row's updates are taken by the worker that owns it unless they lag this
// many panels behind the eliminated ones.
constexpr int kStealLag = 4;
// A worker owns runs of up to this many adjacent block rows, as many as leave every
// worker about two runs among the rows a panel reaches: its updates of a run then
// sweep one stretch of the band, which goes faster than rows a worker's turn apart.
constexpr int kMaxOwnedRun = 3;
// A panel's coupling with the rows below is solved in pieces of as many columns, which
// the threads share: the next panel waits on the whole.
constexpr int kPanelColumns = 128;
static_assert(kPanelColumns % kPanelRows == 0, "a piece of columns holds whole block rows");
// The back substitution after a factorisation on several threads is shared among them
// from this many band entries (equations x half-bandwidth).
constexpr double kMinSharedBackSubstitution = 2.5e5;
// How long a worker with nothing to take looks for work before it sleeps.
constexpr auto kSpinBeforeSleep = std::chrono::microseconds(50);

void CpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Waits until ready(a's value) holds: looks for kSpinBeforeSleep (calling also()
// between looks; it does some other work and says whether it found any), then
// sleeps until a changes. A wait that does not end soon leaves the core to the
// thread it waits for, when the system has put both on one core.
template <class Ready, class Also>
void SpinThenWait(std::atomic<int>& a, Ready ready, Also also)
{
    const auto until = std::chrono::steady_clock::now() + kSpinBeforeSleep;
    for (int spins = 0;; ++spins) {
        const int value = a.load(std::memory_order_acquire);
        if (ready(value)) return;
        if (also()) continue;
        // The clock is read now and then: it costs more than a look.
        if (spins % 64 == 63 && std::chrono::steady_clock::now() > until)
            a.wait(value, std::memory_order_acquire);
        else
            CpuRelax();
    }
}

template <class Ready>
void SpinThenWait(std::atomic<int>& a, Ready ready)
{
    SpinThenWait(a, ready, [] { return false; });
}

// The BLAS runs on the calling thread: the analysis gives each thread work of its own.
void UseOneBlasThread()
{
    static std::once_flag once;
    std::call_once(once, [] { openblas_set_num_threads(1); });
}

bool IsPrescribed(const std::vector<char>& prescribed, int eq)
{
    return static_cast<std::size_t>(eq) < prescribed.size() && prescribed[static_cast<std::size_t>(eq)] != 0;
}

// K(r, c), r <= c <= r + kd, lies at data[(r - 1) * kd + (c - 1)]: inside the band the
// store reads as a row-major matrix of leading dimension kd (= hb - 1).
double* At(double* data, int kd, int r, int c)
{
    return data + static_cast<std::ptrdiff_t>(r - 1) * kd + (c - 1);
}

} // namespace

namespace {

// A panel's V row of m values takes whole cache lines: with the ring's slots in whole
// lines each row starts on one, so the block products read V in whole lines and the
// pieces can write it past the caches.
int VRowLength(int m)
{
    constexpr int kLine = static_cast<int>(kCacheLineBytes / sizeof(double));
    return (std::max(m, 1) + kLine - 1) / kLine * kLine;
}

// Panel q (0-based) holds rows i0..i1; it couples with the m rows after it.
struct PanelShape {
    int i0, i1, w, m, ldw;
    int ldv; // V's rows: m rounded up to whole cache lines
};

PanelShape Shape(int q, int n, int kd)
{
    PanelShape s;
    s.i0 = 1 + q * kPanelRows;
    s.i1 = std::min(s.i0 + kPanelRows - 1, n);
    s.w = s.i1 - s.i0 + 1;
    s.m = std::min(kd, n - s.i1);
    s.ldw = s.w + s.m;
    s.ldv = VRowLength(s.m);
    return s;
}

// Whether panel p's update reaches block row r (r > p): block rows start on panel boundaries.
bool Reaches(const PanelShape& p, int pIndex, int r) { return (r - pIndex - 1) * kPanelRows < p.m; }

// The panel's rows, K(i0 + a, i0 + c), as a dense w x (w + m) block (zero outside the band).
void LoadPanel(const double* data, int kd, const PanelShape& s, double* panel)
{
    std::fill(panel, panel + static_cast<std::size_t>(s.w) * s.ldw, 0.0);
    for (int a = 0; a < s.w; ++a) {
        const int last = std::min(a + kd, s.ldw - 1);
        std::memcpy(panel + static_cast<std::size_t>(a) * s.ldw + a,
                    At(const_cast<double*>(data), kd, s.i0 + a, s.i0 + a),
                    sizeof(double) * static_cast<std::size_t>(last - a + 1));
    }
}

// V: the eliminated panel rows' couplings over their pivots (zero rows for the others).
void ScalePanel(const PanelShape& s, const std::vector<char>& pivots, const double* panel, double* scaled)
{
    std::fill(scaled, scaled + static_cast<std::size_t>(s.w) * s.ldv, 0.0);
    for (int a = 0; a < s.w; ++a) {
        if (pivots[static_cast<std::size_t>(s.i0 + a)] != PIVOT_ELIMINATED) continue;
        const double* u = panel + static_cast<std::size_t>(a) * s.ldw + s.w;
        const double pivot = panel[static_cast<std::size_t>(a) * s.ldw + a];
        double* v = scaled + static_cast<std::size_t>(a) * s.ldv;
        for (int c = 0; c < s.m; ++c) v[c] = u[c] / pivot;
    }
}

// Loads the panel's own block from the band rows and eliminates it among itself: L keeps the
// multipliers, the pivots their kinds, and the panel's own w x w block goes back to
// the band. Its coupling with the rows below is left for FactorPanelColumns.
void FactorPanelBlock(double* data, int n, int kd, const PanelShape& s, const std::vector<char>& prescribed,
                      std::vector<char>& pivots, double* panel, double* L)
{
    const int w = s.w, ldw = s.ldw;
    // The block's rows, K(i0 + a, i0 + c) for c < w (zero below the diagonal and past the band).
    for (int a = 0; a < w; ++a) {
        double* row = panel + static_cast<std::size_t>(a) * ldw;
        const int last = std::min(a + kd, w - 1);
        std::fill(row, row + a, 0.0);
        std::memcpy(row + a, At(data, kd, s.i0 + a, s.i0 + a), sizeof(double) * static_cast<std::size_t>(last - a + 1));
        std::fill(row + last + 1, row + w, 0.0);
    }
    // L keeps the multipliers (unit lower, zero columns for prescribed and skipped equations).
    std::fill(L, L + static_cast<std::size_t>(w) * w, 0.0);
    for (int a = 0; a < w; ++a) {
        const int eq = s.i0 + a;
        L[static_cast<std::size_t>(a) * w + a] = 1.0;
        double* ra = panel + static_cast<std::size_t>(a) * ldw;
        pivots[static_cast<std::size_t>(eq)] = PIVOT_ELIMINATED;
        if (IsPrescribed(prescribed, eq)) {
            pivots[static_cast<std::size_t>(eq)] = PIVOT_PRESCRIBED;
            continue;
        }
        if (eq == n) continue; // the last equation eliminates nothing: back substitution judges it
        const double pivot = ra[a];
        if (IsZeroPivot(pivot, kZeroPivotElimination)) {
            pivots[static_cast<std::size_t>(eq)] = PIVOT_SKIPPED;
            continue;
        }
        for (int b = a + 1; b < w; ++b) {
            const double c = ra[b];
            if (c == 0.0) continue;
            const double f = c / pivot;
            L[static_cast<std::size_t>(b) * w + a] = f;
            double* __restrict rb = panel + static_cast<std::size_t>(b) * ldw;
            const double* __restrict src = ra;
            for (int t = b; t < w; ++t) rb[t] -= f * src[t];
        }
    }
    for (int a = 0; a < w; ++a) {
        const int last = std::min(a + kd, w - 1);
        if (last >= a)
            std::memcpy(At(data, kd, s.i0 + a, s.i0 + a), panel + static_cast<std::size_t>(a) * ldw + a,
                        sizeof(double) * static_cast<std::size_t>(last - a + 1));
    }
}

// Pieces of kPanelColumns columns of a panel's coupling with the rows below.
int PanelPieces(const PanelShape& s) { return (s.m + kPanelColumns - 1) / kPanelColumns; }

// Piece k of the panel's coupling with the rows below, after FactorPanelBlock: its
// columns loaded from the band rows, U12 = L11^-1 A12 on them (each column is solved
// on its own, so the pieces give the bits of one solve over all of them), written back
// to the band rows, and V on them. streamV: V is for other threads to read (see
// PanelSolveScaled16).
void FactorPanelColumns(double* data, int kd, const PanelShape& s, const std::vector<char>& pivots, const double* L,
                        double* panel, double* scaled, int k, bool streamV = false)
{
    const int w = s.w, m = s.m, ldw = s.ldw;
    const int c0 = k * kPanelColumns;
    const int c1 = std::min(m, c0 + kPanelColumns);
    // Where every row's band reaches the piece's last column, the piece is solved in the
    // band rows themselves and V written in the same pass (the same operations on the same
    // values as below); the block rows' updates read U there (UpdateBlockRow), so the
    // panel gets no copy of these columns.
    if (w == kPanelRows && (c1 - c0) % 4 == 0 && c1 - 1 <= kd - w && PanelProductsAvailable()) {
        double D[kPanelRows];
        unsigned divided = 0;
        for (int a = 0; a < w; ++a) {
            D[a] = panel[static_cast<std::size_t>(a) * ldw + a];
            if (pivots[static_cast<std::size_t>(s.i0 + a)] == PIVOT_ELIMINATED) divided |= 1u << a;
        }
        PanelSolveScaled16(c1 - c0, L, At(data, kd, s.i0, s.i1 + 1 + c0), kd, scaled + c0, s.ldv, D, divided, streamV);
        return;
    }
    for (int a = 0; a < w; ++a) {
        double* u = panel + static_cast<std::size_t>(a) * ldw + w;
        const int last = std::min(a + kd - w, c1 - 1); // the row's last column in the band, past the block
        if (last >= c0)
            std::memcpy(u + c0, At(data, kd, s.i0 + a, s.i1 + 1 + c0), sizeof(double) * static_cast<std::size_t>(last - c0 + 1));
        std::fill(u + std::max(c0, last + 1), u + c1, 0.0);
    }
    // A whole panel's solve on whole groups of four columns without the BLAS's call and the
    // work buffer lock the threads' pieces queue on; the same operations, so the same bits.
    if (w == kPanelRows && (c1 - c0) % 4 == 0 && PanelProductsAvailable())
        PanelSolve16(c1 - c0, L, panel + w + c0, ldw);
    else
        cblas_dtrsm(CblasRowMajor, CblasLeft, CblasLower, CblasNoTrans, CblasUnit, w, c1 - c0, 1.0, L, w,
                    panel + w + c0, ldw);
    for (int a = 0; a < w; ++a) {
        const double* u = panel + static_cast<std::size_t>(a) * ldw + w;
        const int last = std::min(a + kd - w, c1 - 1); // the row's last column in the band, past the block
        if (last >= c0)
            std::memcpy(At(data, kd, s.i0 + a, s.i1 + 1 + c0), u + c0, sizeof(double) * static_cast<std::size_t>(last - c0 + 1));
        double* v = scaled + static_cast<std::size_t>(a) * s.ldv;
        if (pivots[static_cast<std::size_t>(s.i0 + a)] != PIVOT_ELIMINATED) {
            std::fill(v + c0, v + c1, 0.0);
            continue;
        }
        const double pivot = panel[static_cast<std::size_t>(a) * ldw + a];
        for (int c = c0; c < c1; ++c) v[c] = u[c] / pivot;
    }
}

// Eliminates the panel among itself from the band rows, writes its rows back and
// leaves U (in panel) and V (in scaled) for the block rows below.
void FactorPanel(double* data, int n, int kd, const PanelShape& s, const std::vector<char>& prescribed,
                 std::vector<char>& pivots, double* panel, double* scaled, double* L)
{
    FactorPanelBlock(data, n, kd, s, prescribed, pivots, panel, L);
    for (int k = 0; k < PanelPieces(s); ++k) FactorPanelColumns(data, kd, s, pivots, L, panel, scaled, k);
}

// Panel p's update of one block row of the band after it (r0 rows past the panel):
// K(l, c) -= sum over the panel's eliminated rows a of U(a, l) U(a, c) / pivot(a).
// The same products in the same order whoever makes them and whenever.
void UpdateBlockRow(double* data, int kd, const PanelShape& p, const double* panel, const double* scaled, int r0,
                    double* product)
{
    const int w = p.w, m = p.m;
    const double* V = scaled;
    const int rb = std::min(kPanelRows, m - r0);
    // U(a, r0 + i) for i < rb: the panel's band rows, final once it is eliminated, where
    // every row's band reaches these columns; its copy past there (zero past the band).
    // Pieces of columns lie on whole block rows, so these columns are all in one piece.
    const bool inBand = r0 + rb - 1 <= kd - w;
    const double* U = inBand ? At(data, kd, p.i0, p.i1 + 1) : panel + w;
    const int ldw = inBand ? kd : p.ldw;
    const int right = m - r0 - rb;
    // A whole block row's products without the BLAS's call, copies and buffer lock
    // (which the threads' many small products queue on); the same sums, so the same bits.
    static_assert(kPanelRows == 16, "the own products take block rows of 16");
    const bool own = rb == kPanelRows && PanelProductsAvailable();
    if (own)
        PanelProduct16(false, rb, w, U + r0, ldw, V + r0, p.ldv, product, rb);
    else
        cblas_dgemm(CblasRowMajor, CblasTrans, CblasNoTrans, rb, rb, w, 1.0, U + r0, ldw, V + r0, p.ldv, 0.0, product, rb);
    for (int r = 0; r < rb; ++r) {
        double* row = At(data, kd, p.i1 + 1 + r0 + r, p.i1 + 1 + r0 + r);
        const double* t = product + static_cast<std::size_t>(r) * rb;
        for (int c = r; c < rb; ++c) row[c - r] -= t[c];
    }
    if (right > 0 && own)
        PanelProduct16(true, right, w, U + r0, ldw, V + r0 + rb, p.ldv, At(data, kd, p.i1 + 1 + r0, p.i1 + 1 + r0 + rb), kd);
    else if (right > 0)
        cblas_dgemm(CblasRowMajor, CblasTrans, CblasNoTrans, rb, right, w, -1.0, U + r0, ldw, V + r0 + rb, p.ldv, 1.0,
                    At(data, kd, p.i1 + 1 + r0, p.i1 + 1 + r0 + rb), kd);
}

} // namespace

CBandSolver::CBandSolver() { UseOneBlasThread(); }

BandSolveReport CBandSolver::Factor(CBandMatrix& K, const std::vector<char>& prescribed, std::vector<char>& pivots,
                                    const std::function<void(int equation)>& onZeroPivot, int threads)
{
    return FactorRows(K, prescribed, pivots, onZeroPivot, threads, {});
}

BandSolveReport CBandSolver::FactorRows(CBandMatrix& K, const std::vector<char>& prescribed,
                                        std::vector<char>& pivots, const std::function<void(int equation)>& onZeroPivot,
                                        int threads, const std::function<void(int first, int last)>& rowsDone)
{
    BandSolveReport report;
    const int n = K.Equations();
    pivots.assign(static_cast<std::size_t>(std::max(n, 0)) + 1, PIVOT_ELIMINATED);
    if (n <= 0) return report;
    Eliminate(K, prescribed, pivots, onZeroPivot, report, threads, 1, rowsDone);
    return report;
}

BandSolveReport CBandSolver::Refactor(CBandMatrix& F, std::vector<char>& pivots, const CBandMatrix& A, int first,
                                      const std::vector<char>& prescribed,
                                      const std::function<void(int equation)>& onZeroPivot, int threads)
{
    BandSolveReport report;
    const int n = F.Equations();
    const int kd = F.HalfBandwidth() - 1;
    if (n <= 0) return report;
    // Rows before the changed row's panel keep their factor and their warnings.
    const int start = first > n ? n + 1 : 1 + (std::max(first, 1) - 1) / kPanelRows * kPanelRows;
    for (int eq = 1; eq < start; ++eq)
        if (pivots[static_cast<std::size_t>(eq)] == PIVOT_SKIPPED) {
            if (report.zeroPivots++ == 0) report.firstZeroPivot = eq;
            if (onZeroPivot) onZeroPivot(eq);
        }
    if (start > n) return report;
    std::memcpy(F.Row(start), A.Row(start), sizeof(double) * static_cast<std::size_t>(n - start + 1) * (kd + 1));
    Eliminate(F, prescribed, pivots, onZeroPivot, report, threads, start);
    return report;
}

// Right-looking blocked elimination by block rows: block row r takes the updates of
// the panels before it in panel order, then is eliminated as panel r. On one thread
// each panel, once eliminated, updates the block rows after it. With several threads
// any thread takes any block row that has updates ready (the first such row first:
// the next panel to eliminate waits on it), applies them in panel order, and
// eliminates it when it has them all; a row is held by one thread at a time. Every
// entry thus takes the same updates, each the same product, in the same order as on
// one thread, and a thread the system holds back keeps no other work waiting. The
// elimination of a panel is what every later panel waits on: the solve of its
// coupling with the rows below is cut in pieces of columns, which the workers take
// between their rows' updates (each column is solved alone, so the bits are those of
// one solve). The
// panels' U and V live in a ring of slots: when panel r is eliminated every block
// row before it is done, so the slot of the panel a ring's length before is free.
// The panels before start (Refactor) pass on, from their factor rows, what they
// passed on to the rows from start in the factorisation. rowsDone takes each panel's
// rows after the panels before it, on the thread that eliminated it (which has them in
// its cache), while the next panel is eliminated.
void CBandSolver::Eliminate(CBandMatrix& K, const std::vector<char>& prescribed, std::vector<char>& pivots,
                            const std::function<void(int equation)>& onZeroPivot, BandSolveReport& report,
                            int threads, int start, const std::function<void(int first, int last)>& rowsDone)
{
    const int n = K.Equations();
    const int kd = K.HalfBandwidth() - 1;
    double* data = K.Data();
    const int panels = (n + kPanelRows - 1) / kPanelRows;
    const int firstPanel = (start - 1) / kPanelRows;
    const int reach = (kd + kPanelRows - 1) / kPanelRows; // block rows a panel updates at most
    const std::size_t panelSize = static_cast<std::size_t>(kPanelRows) * static_cast<std::size_t>(kPanelRows + kd);
    const std::size_t scaledSize = static_cast<std::size_t>(kPanelRows) * static_cast<std::size_t>(VRowLength(kd));
    const int slots = std::min(reach + 2, panels);
    if (panels - firstPanel < 2 * kMinBlockRowsPerThread ||
        static_cast<double>(n - start + 1) * kd * kd < kMinSharedWork ||
        (kd + 1 < kMinSharedHalfBandwidth && !shareNarrowBands_))
        threads = 1;
    threads = std::clamp(threads, 1, std::max(1, (panels - firstPanel) / kMinBlockRowsPerThread));
    // Fewer while the system has lately held threads of this program back (see CoreShare.h).
    const int wanted = threads;
    threads = SharedThreads(threads);
    report.threads = threads;

    // Every slot is sized before the run: the workers allocate nothing.
    const std::size_t slotSize = panelSize + scaledSize;
    ring_.resize(static_cast<std::size_t>(slots) * slotSize, 0.0);
    scratch_.resize(static_cast<std::size_t>(threads));
    for (auto& s : scratch_) s.resize(static_cast<std::size_t>(kPanelRows) * kPanelRows * 2);
    auto panelOf = [&](int q) { return ring_.data() + static_cast<std::size_t>(q % slots) * slotSize; };
    auto scaledOf = [&](int q) { return panelOf(q) + panelSize; }; // on a cache line: the sizes are whole lines
    auto update = [&](int p, int r, double* product) {
        const PanelShape s = Shape(p, n, kd);
        if (Reaches(s, p, r)) UpdateBlockRow(data, kd, s, panelOf(p), scaledOf(p), (r - p - 1) * kPanelRows, product);
    };

    // Panels before start that reach the rows from start, from their factor rows.
    int firstSource = firstPanel;
    for (int q = std::max(0, firstPanel - reach - 1); q < firstPanel; ++q) {
        const PanelShape s = Shape(q, n, kd);
        if (!Reaches(s, q, firstPanel)) continue;
        firstSource = std::min(firstSource, q);
        LoadPanel(data, kd, s, panelOf(q));
        ScalePanel(s, pivots, panelOf(q), scaledOf(q));
    }

    if (threads == 1) {
        double* L = scratch_[0].data();
        double* product = L + kPanelRows * kPanelRows;
        for (int p = firstSource; p < firstPanel; ++p)
            for (int r = firstPanel; r <= std::min(panels - 1, p + reach); ++r) update(p, r, product);
        for (int p = firstPanel; p < panels; ++p) {
            FactorPanel(data, n, kd, Shape(p, n, kd), prescribed, pivots, panelOf(p), scaledOf(p), L);
            if (rowsDone) rowsDone(p * kPanelRows + 1, std::min(n, (p + 1) * kPanelRows));
            for (int r = p + 1; r <= std::min(panels - 1, p + reach); ++r) update(p, r, product);
        }
    } else {
        // Per block row from firstPanel: twice the next panel whose update it takes,
        // plus one while a thread holds it.
        std::vector<std::atomic<int>> rows(static_cast<std::size_t>(panels - firstPanel));
        for (int r = firstPanel; r < panels; ++r)
            rows[static_cast<std::size_t>(r - firstPanel)].store(2 * std::max(firstSource, r - reach - 1),
                                                                std::memory_order_relaxed);
        std::atomic<int> eliminated{firstPanel}; // panels before this one are eliminated
        // The panel being eliminated shares the pieces of its coupling with the rows below:
        // (panel + 1) << 32 | next piece while they are open, 0 otherwise. One panel at a
        // time, so its multipliers have one home.
        std::atomic<std::uint64_t> pieces{0};
        std::atomic<int> piecesDone{0};
        std::vector<double> panelL(static_cast<std::size_t>(kPanelRows) * kPanelRows);
        // Takes open pieces of the panel being eliminated until none is left; whether it took any.
        auto help = [&] {
            bool helped = false;
            std::uint64_t ticket = pieces.load(std::memory_order_acquire);
            while (ticket != 0) {
                const int q = static_cast<int>(ticket >> 32) - 1;
                const int k = static_cast<int>(ticket & 0xffffffffu);
                const PanelShape s = Shape(q, n, kd);
                if (k >= PanelPieces(s)) break;
                if (!pieces.compare_exchange_weak(ticket, ticket + 1, std::memory_order_acq_rel,
                                                  std::memory_order_acquire))
                    continue;
                FactorPanelColumns(data, kd, s, pivots, panelL.data(), panelOf(q), scaledOf(q), k, true);
                if (piecesDone.fetch_add(1, std::memory_order_release) + 1 == PanelPieces(s)) piecesDone.notify_one();
                helped = true;
                ticket = pieces.load(std::memory_order_acquire);
            }
            return helped;
        };
        // Eliminates panel r, its pieces shared with the workers that look for them.
        auto eliminate = [&](int r) {
            const PanelShape s = Shape(r, n, kd);
            FactorPanelBlock(data, n, kd, s, prescribed, pivots, panelOf(r), panelL.data());
            const int count = PanelPieces(s);
            if (count == 0) return;
            piecesDone.store(0, std::memory_order_relaxed);
            pieces.store((static_cast<std::uint64_t>(r) + 1) << 32, std::memory_order_release);
            help();
            // The last pieces are in other workers' hands: wait for them a while, then sleep
            // until the last one ends (a worker the system holds back with a piece gets a core).
            SpinThenWait(piecesDone, [&](int finished) { return finished >= count; });
            pieces.store(0, std::memory_order_relaxed);
        };
        // The eliminated panels' rows go to rowsDone in panel order, one thread at a time:
        // whoever finds some waiting while no other thread passes them on. No thread waits
        // for another here, so a thread held back while it passes rows on delays only the
        // rows after them, which the calling thread passes on at the end if need be.
        // (Sequentially consistent: a thread that stops passing and one that has just
        // eliminated a panel never both miss the panel.)
        std::atomic<int> passed{firstPanel}; // panels before this one went to rowsDone
        std::atomic<bool> passing{false};
        auto pass = [&] {
            while (!passing.exchange(true)) {
                int p = passed.load(std::memory_order_relaxed);
                for (const int e = eliminated.load(); p < e; ++p)
                    rowsDone(p * kPanelRows + 1, std::min(n, (p + 1) * kPanelRows));
                passed.store(p, std::memory_order_relaxed);
                passing.store(false);
                if (eliminated.load() <= p) return;
            }
        };
        // Takes block row r when it has updates ready, applies them in panel order and
        // eliminates it when it has them all. lagging: take it only when its next panel is
        // at least kStealLag panels behind the eliminated ones.
        auto take = [&](int r, int done, bool lagging, double* product) {
            std::atomic<int>& row = rows[static_cast<std::size_t>(r - firstPanel)];
            int state = row.load(std::memory_order_acquire);
            // Held, eliminated already, or its next panel is not eliminated yet.
            if ((state & 1) != 0 || state / 2 > r || (state / 2 < r && state / 2 >= done)) return false;
            if (lagging && state / 2 > done - kStealLag) return false;
            if (!row.compare_exchange_strong(state, state + 1, std::memory_order_acquire)) return false;
            int p = state / 2;
            while (p < r && p < eliminated.load(std::memory_order_acquire)) {
                update(p++, r, product);
                if (p < r) help(); // the next panel first
            }
            if (p < r) {
                row.store(2 * p, std::memory_order_release);
                return true;
            }
            // Every update is in: p == r == the next panel to eliminate.
            eliminate(r);
            row.store(2 * r + 2, std::memory_order_release);
            eliminated.store(r + 1);
            eliminated.notify_all();
            // After the panels before it (a few microseconds each), on the thread that has
            // this panel's rows in its cache, unless another thread passes rows on now.
            if (rowsDone) pass();
            return true;
        };
        // Block row r is worker ((r - firstPanel) / run) % threads's own: it alone takes the
        // row's updates while it keeps up, so the row stays in its core's cache as the panels
        // pass over it. Any worker takes the next row to eliminate (the panels wait on it) and
        // the rows of a worker the system holds back, once they lag kStealLag panels.
        // A worker that finds the system holding it back leaves (never the last one): the
        // others take its rows as their own from then on, as they take those of a worker
        // that has not started yet, and no panel waits for it again.
        // A worker with nothing to take looks for pieces and for the next panel a while
        // (a panel comes every few tens of microseconds), then sleeps until it comes.
        const int run = std::clamp((reach + 1) / (2 * threads), 1, kMaxOwnedRun);
        auto owner = [&](int r) { return (r - firstPanel) / run % threads; };
        std::vector<std::atomic<bool>> working(static_cast<std::size_t>(threads)); // started and not left
        std::atomic<int> present{0};
        std::atomic<int> left{0};
        auto mine = [&](int worker, int r) {
            const int o = owner(r);
            return o == worker || !working[static_cast<std::size_t>(o)].load(std::memory_order_relaxed);
        };
        auto leave = [&](int worker) {
            for (int p = present.load(); p > 1;)
                if (present.compare_exchange_weak(p, p - 1)) {
                    working[static_cast<std::size_t>(worker)].store(false, std::memory_order_relaxed);
                    left.fetch_add(1, std::memory_order_relaxed);
                    return true;
                }
            return false;
        };
        auto work = [&](int worker) {
            double* product = scratch_[static_cast<std::size_t>(worker)].data() + kPanelRows * kPanelRows;
            CHeldBackWatch& watch = ThreadHeldBackWatch();
            present.fetch_add(1);
            working[static_cast<std::size_t>(worker)].store(true, std::memory_order_relaxed);
            bool leaving = false; // found held back: leaves at the next point with nothing to take
            for (;;) {
                help();
                const int done = eliminated.load(std::memory_order_acquire);
                if (done >= panels) break;
                if (!leaving) leaving = watch.HeldBack();
                // Only rows within a panel's reach of the eliminated ones can have updates ready.
                const int last = std::min(panels - 1, done + reach + 1);
                bool worked = take(done, done, false, product);
                for (int r = done + 1; r <= last && !worked; ++r)
                    if (mine(worker, r)) worked = take(r, done, false, product);
                for (int r = done + 1; r <= last && !worked; ++r)
                    if (!mine(worker, r)) worked = take(r, done, true, product);
                if (worked) continue;
                // Nothing to take. A worker held back leaves only here: it holds no row, and
                // a row it gave back with updates still to apply it has just looked at again
                // (leaving at once, such a row would wait for a panel that needs it).
                if (leaving) {
                    if (leave(worker)) return;
                    leaving = false; // the last one at work stays
                }
                // Wait for the next panel (a held row's thread looks again itself).
                SpinThenWait(eliminated, [&](int now) { return now != done; }, help);
            }
            working[static_cast<std::size_t>(worker)].store(false, std::memory_order_relaxed);
            present.fetch_sub(1);
        };
        RunOrderedJobs(threads, threads, [&](int job, int) { work(job); }, [](int) { return true; });
        if (rowsDone) pass(); // what a thread held back while passing rows on left
        if (left.load() > 0) ReportHeldBack(wanted, threads - left.load());
    }

    // The skipped pivots are told in equation order, on the calling thread.
    for (int eq = start; eq <= n; ++eq)
        if (pivots[static_cast<std::size_t>(eq)] == PIVOT_SKIPPED) {
            if (report.zeroPivots++ == 0) report.firstZeroPivot = eq;
            if (onZeroPivot) onZeroPivot(eq);
        }
}

void CBandSolver::Solve(const CBandMatrix& F, const std::vector<char>& pivots, CRowMatrix& P, CRowMatrix& X,
                        int firstColumn, int lastColumn)
{
    const int n = F.Equations();
    if (n <= 0 || firstColumn > lastColumn) return;
    SolveColumns(F, pivots, P, X, firstColumn, lastColumn - firstColumn + 1);
}

namespace {

// Two load cases' values side by side (g++'s vector extension: each lane takes the
// same IEEE operation as a scalar would, so the bits are those of one column alone).
typedef double Pair __attribute__((vector_size(16), aligned(8)));

inline Pair LoadPair(const double* p)
{
    Pair v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void StorePair(double* p, Pair v) { std::memcpy(p, &v, sizeof v); }

// The forward elimination and back substitution of a group of G load cases stored
// side by side (pc[r * G + j], xc likewise), G known to the compiler so that the
// group's values and sums stay in registers: the band is read once per group and
// the back substitution's G sums run as independent chains. Each value takes the
// operations of the one-column loops, in the same order.
//
// Forward: rows after i take K(i, l) times row i's load over its pivot (times its given
// displacement when prescribed), for i from first to last in order.
template <int G>
void ForwardGroup(const CBandMatrix& F, const std::vector<char>& pivots, double* pc, const double* xc, int first,
                  int last)
{
    constexpr int kPairs = G / 2;
    constexpr bool kOdd = (G % 2) != 0;
    const int n = F.Equations();
    const int hb = F.HalfBandwidth();
    last = std::min(last, n - 1);
    for (int i = first; i <= last; ++i) {
        const char kind = pivots[static_cast<std::size_t>(i)];
        if (kind == PIVOT_SKIPPED) continue;
        const int reach = std::min(hb - 1, n - i);
        const double* __restrict ki = F.Row(i);
        const double* own = (kind == PIVOT_PRESCRIBED ? xc : pc) + static_cast<std::size_t>(i) * G;
        double* __restrict p = pc + static_cast<std::size_t>(i + 1) * G;
        if constexpr (G == 1) {
            const double y0 = kind == PIVOT_PRESCRIBED ? own[0] : own[0] / ki[0];
            for (int k = 0; k < reach; ++k) p[k] -= ki[1 + k] * y0;
        } else {
            Pair y[kPairs > 0 ? kPairs : 1];
            double yLast = 0.0;
            const Pair pivot = {ki[0], ki[0]};
            for (int q = 0; q < kPairs; ++q) y[q] = kind == PIVOT_PRESCRIBED ? LoadPair(own + 2 * q) : LoadPair(own + 2 * q) / pivot;
            if constexpr (kOdd) yLast = kind == PIVOT_PRESCRIBED ? own[G - 1] : own[G - 1] / ki[0];
            for (int k = 0; k < reach; ++k) {
                const double c = ki[1 + k];
                const Pair cc = {c, c};
                double* pk = p + static_cast<std::size_t>(k) * G;
                for (int q = 0; q < kPairs; ++q) StorePair(pk + 2 * q, LoadPair(pk + 2 * q) - cc * y[q]);
                if constexpr (kOdd) pk[G - 1] -= c * yLast;
            }
        }
    }
}

// One term K(i, j) x(j) of a row's sums of a group of G load cases.
template <int G>
inline void AddBackTerm(Pair* s, double& sLast, double c, const double* xj)
{
    constexpr int kPairs = G / 2;
    const Pair cc = {c, c};
    for (int q = 0; q < kPairs; ++q) s[q] += cc * LoadPair(xj + 2 * q);
    if constexpr ((G % 2) != 0) sLast += c * xj[G - 1];
}

// The R rows' sums of a group of G load cases, in registers: from `from` (R x G values,
// row by row) or zero, and back.
template <int G, int R>
struct BackSums {
    static constexpr int kPairs = G / 2;
    Pair s[R][kPairs > 0 ? kPairs : 1];
    double last[R];
    explicit BackSums(const double* from)
    {
#pragma GCC unroll 8
        for (int b = 0; b < R; ++b) {
            for (int q = 0; q < kPairs; ++q) s[b][q] = from ? LoadPair(from + b * G + 2 * q) : Pair{0.0, 0.0};
            last[b] = from && (G % 2) != 0 ? from[b * G + G - 1] : 0.0;
        }
    }
    void Add(int b, double c, const double* xj) { AddBackTerm<G>(s[b], last[b], c, xj); }
    void Store(int b, double* to) const
    {
        for (int q = 0; q < kPairs; ++q) StorePair(to + 2 * q, s[b][q]);
        if constexpr ((G % 2) != 0) to[G - 1] = last[b];
    }
};

// Rows lo to lo + R - 1 add the terms of the displacements jLow to jHigh (all after
// them, all done) that their bands reach, farthest first: the terms only some rows
// reach, then those all reach side by side.
template <int G, int R>
inline void AddBackTerms(const CBandMatrix& F, const double* xc, int lo, int jLow, int jHigh, BackSums<G, R>& sums)
{
    const int n = F.Equations();
    const int hb = F.HalfBandwidth();
    const double* k[R];
    int reach[R];
#pragma GCC unroll 8
    for (int b = 0; b < R; ++b) {
        k[b] = F.Row(lo + b);
        reach[b] = std::min({lo + b + hb - 1, n, jHigh});
    }
    // reach[0] is the nearest of the rows' last terms.
    const int shared = std::max(reach[0], jLow - 1);
#pragma GCC unroll 8
    for (int b = 0; b < R; ++b)
        for (int j = reach[b]; j > shared; --j) sums.Add(b, k[b][j - lo - b], xc + static_cast<std::size_t>(j) * G);
    for (int j = reach[0]; j >= jLow; --j) {
        const double* xj = xc + static_cast<std::size_t>(j) * G;
#pragma GCC unroll 8
        for (int b = 0; b < R; ++b) sums.Add(b, k[b][j - lo - b], xj);
    }
}

// AddBackTerms on sums kept in memory (R x G values, row by row), read and written back.
template <int G, int R>
inline void AddBackTermsKept(const CBandMatrix& F, const double* xc, int lo, int jLow, int jHigh, double* kept)
{
    BackSums<G, R> sums(kept);
    AddBackTerms<G, R>(F, xc, lo, jLow, jHigh, sums);
    for (int b = 0; b < R; ++b) sums.Store(b, kept + static_cast<std::size_t>(b) * G);
}

// Back substitution of rows lo to lo + R - 1, every row after them up to `last` done
// and its terms not yet in the sums (from `from`, or zero), the terms past `last` in
// them: the terms of rows top + 1 to last first, then row by row, last first, the
// block's own, each row then solved.
template <int G, int R>
inline void BackRows(const CBandMatrix& F, const std::vector<char>& pivots, double* pc, double* xc, int lo, int last,
                     const double* from)
{
    const int top = lo + R - 1;
    BackSums<G, R> sums(from);
    AddBackTerms<G, R>(F, xc, lo, top + 1, last, sums);
    const int n = F.Equations();
    const int hb = F.HalfBandwidth();
#pragma GCC unroll 8
    for (int b = R - 1; b >= 0; --b) {
        const int r = lo + b;
        const double* kr = F.Row(r);
        for (int j = std::min({top, r + hb - 1, n}); j > r; --j) sums.Add(b, kr[j - r], xc + static_cast<std::size_t>(j) * G);
        double sum[G];
        sums.Store(b, sum);
        double* pr = pc + static_cast<std::size_t>(r) * G;
        double* xr = xc + static_cast<std::size_t>(r) * G;
        if (pivots[static_cast<std::size_t>(r)] == PIVOT_PRESCRIBED) {
            for (int j = 0; j < G; ++j) pr[j] = kr[0] * xr[j] + sum[j] - pr[j];
        } else if (!IsZeroPivot(kr[0], kZeroPivotBackSubstitution)) {
            for (int j = 0; j < G; ++j) xr[j] = (pr[j] - sum[j]) / kr[0];
        }
    }
}

// Rows in register blocks: as many as keep their sums and a displacement in registers.
template <int G>
constexpr int kBackRows = G <= 2 ? 8 : G <= 4 ? 4 : 2;

// Back substitution of rows first to top, every row after them up to `last` done and
// its terms not in the sums (sums: the rows' G values each from row `first`, or null
// for zero), the terms past `last` in them; register blocks from the top.
template <int G>
void BackRange(const CBandMatrix& F, const std::vector<char>& pivots, double* pc, double* xc, int first, int top,
               int last, const double* sums)
{
    constexpr int R = kBackRows<G>;
    auto at = [&](int row) { return sums ? sums + static_cast<std::size_t>(row - first) * G : nullptr; };
    for (; top - R + 1 >= first; top -= R) BackRows<G, R>(F, pivots, pc, xc, top - R + 1, last, at(top - R + 1));
    for (; top >= first; --top) BackRows<G, 1>(F, pivots, pc, xc, top, last, at(top));
}

// Back substitution: each row's sum over the displacements after it, term by term
// from the farthest to the nearest, in blocks of rows whose sums stay in registers
// (so a row need not wait for the row after it but for its last terms).
template <int G>
void BackGroup(const CBandMatrix& F, const std::vector<char>& pivots, double* pc, double* xc)
{
    BackRange<G>(F, pivots, pc, xc, 1, F.Equations(), F.Equations(), nullptr);
}

// Rows of the back substitution a thread takes at a time when it is shared. A block's
// own rows are solved one after another and the block before waits on them, so small
// blocks keep that chain short; the terms of the rows already done are read in long
// runs all the same (BackGroupShared). On the 16,000-joint frame's band on 8 threads,
// blocks of 8, 16 and 24 rows took 15 to 22 ms, 48 rows 23 to 26 and 128 rows 37 to 39.
constexpr int kBackShareRows = 16;

// The back substitution on several threads, with the bits of BackGroup: blocks of
// kBackShareRows rows are taken from the last. A block's rows add the terms of the rows
// after them that their bands reach, farthest first, each time all the rows done by
// then (most are when the block is taken: each row's terms then lie in one run of the
// band, which the memory streams, where a run per later block kept the threads waiting
// on the memory), then solve their own rows. Each row's sum takes its terms in the
// order of BackGroup, however they are divided.
template <int G>
void BackGroupShared(const CBandMatrix& F, const std::vector<char>& pivots, double* pc, double* xc, int threads,
                     int wanted)
{
    constexpr int B = kBackShareRows;
    constexpr int R = kBackRows<G>;
    static_assert(B % R == 0, "a block holds whole register blocks");
    const int n = F.Equations();
    const int hb = F.HalfBandwidth();
    const int blocks = (n + B - 1) / B;
    std::vector<double> scratch(static_cast<std::size_t>(threads) * B * G);
    std::atomic<int> next{blocks - 1}; // the next block to take, from the last
    // Rows from this one on are done. A block tells its first row once it has acquired the
    // row after its last, so whoever acquires a value sees every row from it on.
    std::atomic<int> doneFrom{n + 1};
    // A thread the system holds back stops taking blocks (never the last one): the blocks
    // before the one it holds would wait for it each time.
    std::atomic<int> present{0};
    std::atomic<int> left{0};
    RunOrderedJobs(
        threads, threads,
        [&](int, int lane) {
            double* sums = scratch.data() + static_cast<std::size_t>(lane) * B * G;
            CHeldBackWatch& watch = ThreadHeldBackWatch();
            present.fetch_add(1);
            for (;;) {
                if (watch.HeldBack()) {
                    bool leaving = false;
                    for (int p = present.load(); p > 1 && !leaving;) leaving = present.compare_exchange_weak(p, p - 1);
                    if (leaving) {
                        left.fetch_add(1, std::memory_order_relaxed);
                        return;
                    }
                }
                const int b = next.fetch_sub(1, std::memory_order_relaxed);
                if (b < 0) break;
                const int first = b * B + 1;
                const int top = std::min(n, first + B - 1);
                std::fill_n(sums, static_cast<std::size_t>(B) * G, 0.0);
                auto at = [&](int row) { return sums + static_cast<std::size_t>(row - first) * G; };
                // The rows from pending down to top + 1 are still to add.
                for (int pending = std::min(n, top + hb - 1); pending > top;) {
                    SpinThenWait(doneFrom, [&](int done) { return done <= pending; });
                    const int jLow = std::max(doneFrom.load(std::memory_order_acquire), top + 1);
                    int lo = first;
                    for (; lo + R - 1 <= top; lo += R) AddBackTermsKept<G, R>(F, xc, lo, jLow, pending, at(lo));
                    for (; lo <= top; ++lo) AddBackTermsKept<G, 1>(F, xc, lo, jLow, pending, at(lo));
                    pending = jLow - 1;
                }
                BackRange<G>(F, pivots, pc, xc, first, top, top, sums);
                doneFrom.store(first, std::memory_order_release);
                doneFrom.notify_all();
            }
            present.fetch_sub(1);
        },
        [](int) { return true; });
    if (left.load() > 0) ReportHeldBack(wanted, threads - left.load());
}

template <int... Sizes>
void ForwardAnyGroup(int g, const CBandMatrix& F, const std::vector<char>& pivots, double* pc, const double* xc,
                     int first, int last, std::integer_sequence<int, Sizes...>)
{
    ((g == Sizes + 1 ? ForwardGroup<Sizes + 1>(F, pivots, pc, xc, first, last) : void()), ...);
}

template <int... Sizes>
void BackAnyGroup(int g, const CBandMatrix& F, const std::vector<char>& pivots, double* pc, double* xc,
                  std::integer_sequence<int, Sizes...>)
{
    ((g == Sizes + 1 ? BackGroup<Sizes + 1>(F, pivots, pc, xc) : void()), ...);
}

template <int... Sizes>
void BackAnyGroupShared(int g, const CBandMatrix& F, const std::vector<char>& pivots, double* pc, double* xc,
                        int threads, int wanted, std::integer_sequence<int, Sizes...>)
{
    ((g == Sizes + 1 ? BackGroupShared<Sizes + 1>(F, pivots, pc, xc, threads, wanted) : void()), ...);
}

constexpr auto kGroupSizes = std::make_integer_sequence<int, kSolveGroup>{};

// Values in each of a group's two copies (P's columns, then X's): rows 0 to n, g to a row.
std::size_t GroupSize(int n, int g) { return (static_cast<std::size_t>(n) + 1) * static_cast<std::size_t>(g); }

} // namespace

// In groups of load case columns copied side by side (row r of the group holds its
// columns' values together), so that each band row is read once per group. Every
// value takes the same operations in the same order whatever its group and the
// group's size, so solving load cases together or one by one gives the same bits.
void CBandSolver::SolveColumns(const CBandMatrix& F, const std::vector<char>& pivots, CRowMatrix& P, CRowMatrix& X,
                               int firstColumn, int columns)
{
    const int n = F.Equations();
    for (int c0 = 0; c0 < columns; c0 += kSolveGroup) {
        const int g = std::min(kSolveGroup, columns - c0);
        GatherColumns(P, X, n, firstColumn + c0, g);
        double* pc = rhs_.data(); // P(r, c0 + j) at pc[r * g + j]
        double* xc = pc + GroupSize(n, g); // X likewise
        ForwardAnyGroup(g, F, pivots, pc, xc, 1, n - 1, kGroupSizes);
        BackAnyGroup(g, F, pivots, pc, xc, kGroupSizes);
        ScatterColumns(P, X, n, firstColumn + c0, g);
    }
}

void CBandSolver::GatherColumns(const CRowMatrix& P, const CRowMatrix& X, int n, int firstColumn, int g)
{
    const std::size_t size = GroupSize(n, g);
    rhs_.resize(2 * size); // unwritten: every row but 0 is copied in below
    double* pc = rhs_.data();
    double* xc = pc + size;
    std::fill_n(pc, g, 0.0); // row 0, unused
    std::fill_n(xc, g, 0.0);
    for (int r = 1; r <= n; ++r) {
        std::memcpy(pc + static_cast<std::size_t>(r) * g, P.Row(r) + firstColumn, sizeof(double) * g);
        std::memcpy(xc + static_cast<std::size_t>(r) * g, X.Row(r) + firstColumn, sizeof(double) * g);
    }
}

void CBandSolver::ScatterColumns(CRowMatrix& P, CRowMatrix& X, int n, int firstColumn, int g) const
{
    const double* pc = rhs_.data();
    const double* xc = pc + GroupSize(n, g);
    for (int r = 1; r <= n; ++r) {
        std::memcpy(P.Row(r) + firstColumn, pc + static_cast<std::size_t>(r) * g, sizeof(double) * g);
        std::memcpy(X.Row(r) + firstColumn, xc + static_cast<std::size_t>(r) * g, sizeof(double) * g);
    }
}

// The forward elimination of each panel's rows is the same operations in the same
// order as Solve's (row after row), only done while the factorisation goes on.
BandSolveReport CBandSolver::FactorAndSolve(CBandMatrix& K, const std::vector<char>& prescribed,
                                            std::vector<char>& pivots,
                                            const std::function<void(int equation)>& onZeroPivot, int threads,
                                            CRowMatrix& P, CRowMatrix& X, int firstColumn, int lastColumn,
                                            bool shareBack)
{
    const int g = lastColumn - firstColumn + 1;
    const int n = K.Equations();
    if (g < 1 || g > kColumnsWithFactor || n <= 0) {
        const BandSolveReport report = Factor(K, prescribed, pivots, onZeroPivot, threads);
        Solve(K, pivots, P, X, firstColumn, lastColumn);
        return report;
    }
    static_assert(kColumnsWithFactor <= kSolveGroup, "the columns eliminated with the factor make one group");
    GatherColumns(P, X, n, firstColumn, g);
    double* pc = rhs_.data();
    double* xc = pc + GroupSize(n, g);
    const BandSolveReport report =
        FactorRows(K, prescribed, pivots, onZeroPivot, threads,
                   [&](int first, int last) { ForwardAnyGroup(g, K, pivots, pc, xc, first, last, kGroupSizes); });
    // As many threads as the factorisation left at work, or fewer (see CoreShare.h); none
    // when the factorisation was not shared (a narrow band).
    const int backThreads = report.threads > 1 ? SharedThreads(threads) : 1;
    if (shareBack && backThreads > 1 && static_cast<double>(n) * K.HalfBandwidth() >= kMinSharedBackSubstitution)
        BackAnyGroupShared(g, K, pivots, pc, xc, backThreads, threads, kGroupSizes);
    else
        BackAnyGroup(g, K, pivots, pc, xc, kGroupSizes);
    ScatterColumns(P, X, n, firstColumn, g);
    return report;
}

BandSolveReport SolveBanded(CBandMatrix& K, CRowMatrix& P, CRowMatrix& X, const std::vector<char>& prescribed,
                            int firstColumn, int lastColumn, const std::function<void(int equation)>& onZeroPivot)
{
    CBandSolver solver;
    std::vector<char> pivots;
    const BandSolveReport report = solver.Factor(K, prescribed, pivots, onZeroPivot);
    if (firstColumn <= lastColumn) solver.Solve(K, pivots, P, X, firstColumn, lastColumn);
    return report;
}

void MatrixMultiply12(double R[13][13], const double A[13][13], const double B[13][13])
{
    std::memset(R, 0, sizeof(double) * 13 * 13);
    for (int i = 1; i <= 12; ++i)
        for (int k = 1; k <= 12; ++k) {
            const double a = A[i][k];
            if (a == 0.0) continue;
            for (int j = 1; j <= 12; ++j) R[i][j] += a * B[k][j];
        }
}
