#include "analysis/BandedSolver.h"

// The elimination is the analysis's hot loop: let the compiler vectorise it fully.
#pragma GCC optimize("O3")

#include <cblas.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

bool IsZeroPivot(double d, double limit) { return !(std::fabs(d) > limit); } // NaN counts as zero

// Rows eliminated together; the band's trailing update is done in blocks of as many rows.
constexpr int kPanelRows = 16;
// Load cases solved together, each on a contiguous copy.
constexpr int kSolveGroup = 8;
// A trailing update is shared among threads only when it has at least this many block rows.
constexpr int kBlocksPerCrew = 24;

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

// Threads that share out the block rows of one trailing update after another: the
// calling thread works too, and Run returns when every block is done. Between
// updates the helpers wait spinning for a short while (the next update follows in
// microseconds), then asleep.
class CBandCrew {
public:
    explicit CBandCrew(int threads)
    {
        for (int id = 1; id < threads; ++id) helpers_.emplace_back([this, id] { Serve(id); });
    }
    ~CBandCrew()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            quit_ = true;
            generation_.fetch_add(1);
        }
        wake_.notify_all();
        for (std::thread& t : helpers_) t.join();
    }
    void Run(int blocks, const std::function<void(int block, int worker)>& body)
    {
        // A helper takes a block only with a ticket of this update's generation, so
        // one still leaving the last update never takes or counts one of this.
        body_ = &body;
        blocks_ = blocks;
        done_.store(0);
        long generation;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            generation = generation_.load() + 1;
            ticket_.store(static_cast<long long>(generation) << 32);
            generation_.store(generation);
        }
        if (sleeping_.load() > 0) wake_.notify_all();
        Work(0, generation);
        while (done_.load() < blocks) std::this_thread::yield();
    }

private:
    void Serve(int id)
    {
        long seen = 0;
        for (;;) {
            bool fresh = false;
            for (int spin = 0; spin < 2000 && !fresh; ++spin) {
                fresh = generation_.load() != seen;
                if (!fresh) std::this_thread::yield();
            }
            if (!fresh) {
                std::unique_lock<std::mutex> lock(mutex_);
                sleeping_.fetch_add(1);
                wake_.wait(lock, [&] { return generation_.load() != seen; });
                sleeping_.fetch_sub(1);
            }
            seen = generation_.load();
            if (quit_) return;
            Work(id, seen);
        }
    }
    void Work(int id, long generation)
    {
        for (;;) {
            long long ticket = ticket_.load();
            if ((ticket >> 32) != generation) return;
            const int block = static_cast<int>(ticket & 0xffffffffLL);
            if (block >= blocks_) return;
            if (!ticket_.compare_exchange_weak(ticket, ticket + 1)) continue;
            (*body_)(block, id);
            done_.fetch_add(1);
        }
    }
    std::vector<std::thread> helpers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::atomic<const std::function<void(int, int)>*> body_{nullptr};
    std::atomic<int> blocks_{0}, done_{0}, sleeping_{0};
    std::atomic<long long> ticket_{0};
    std::atomic<long> generation_{0};
    std::atomic<bool> quit_{false};
};

CBandSolver::CBandSolver() { UseOneBlasThread(); }

BandSolveReport CBandSolver::Factor(CBandMatrix& K, const std::vector<char>& prescribed, std::vector<char>& pivots,
                                    const std::function<void(int equation)>& onZeroPivot, int threads)
{
    BandSolveReport report;
    const int n = K.Equations();
    pivots.assign(static_cast<std::size_t>(std::max(n, 0)) + 1, PIVOT_ELIMINATED);
    if (n <= 0) return report;
    std::unique_ptr<CBandCrew> crew = MakeCrew(K, threads);
    Eliminate(K, prescribed, pivots, onZeroPivot, report, crew.get(), 1);
    return report;
}

// Helpers for the trailing updates, when the band is wide enough to share them out.
std::unique_ptr<CBandCrew> CBandSolver::MakeCrew(const CBandMatrix& K, int threads)
{
    products_.resize(static_cast<std::size_t>(std::max(threads, 1)));
    if (threads > 1 && K.HalfBandwidth() - 1 >= kBlocksPerCrew * kPanelRows) return std::make_unique<CBandCrew>(threads);
    return nullptr;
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
    std::unique_ptr<CBandCrew> crew = MakeCrew(F, threads);
    // The panels before start pass on to the rows from start what they passed on to them
    // in the factorisation: the same products from the same factor rows.
    double* data = F.Data();
    for (int i0 = std::max(1, start - kd - kPanelRows); i0 < start; i0 += kPanelRows) {
        if ((i0 - 1) % kPanelRows != 0) i0 = 1 + (i0 - 1) / kPanelRows * kPanelRows;
        const int i1 = std::min(i0 + kPanelRows - 1, n);
        const int w = i1 - i0 + 1;
        const int m = std::min(kd, n - i1);
        if (m == 0 || i1 + m < start) continue;
        const int ldw = w + m;
        panel_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(ldw), 0.0);
        for (int a = 0; a < w; ++a) {
            const int last = std::min(a + kd, ldw - 1);
            std::memcpy(&panel_[static_cast<std::size_t>(a) * ldw + a], At(data, kd, i0 + a, i0 + a),
                        sizeof(double) * static_cast<std::size_t>(last - a + 1));
        }
        UpdateTrailing(F, pivots, i0, i1, crew.get(), start);
    }
    Eliminate(F, prescribed, pivots, onZeroPivot, report, crew.get(), start);
    return report;
}

void CBandSolver::Eliminate(CBandMatrix& K, const std::vector<char>& prescribed, std::vector<char>& pivots,
                            const std::function<void(int equation)>& onZeroPivot, BandSolveReport& report,
                            CBandCrew* crew, int start)
{
    const int n = K.Equations();
    const int kd = K.HalfBandwidth() - 1;
    double* data = K.Data();
    for (int i0 = start; i0 <= n; i0 += kPanelRows) {
        const int i1 = std::min(i0 + kPanelRows - 1, n);
        const int w = i1 - i0 + 1;
        const int m = std::min(kd, n - i1); // rows below the panel that it couples with
        const int ldw = w + m;

        // The panel's rows, K(i0 + a, i0 + c), as a dense w x (w + m) block (zero outside the band).
        panel_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(ldw), 0.0);
        for (int a = 0; a < w; ++a) {
            const int last = std::min(a + kd, ldw - 1);
            std::memcpy(&panel_[static_cast<std::size_t>(a) * ldw + a], At(data, kd, i0 + a, i0 + a),
                        sizeof(double) * static_cast<std::size_t>(last - a + 1));
        }
        // Eliminate within the panel; lower_ keeps the multipliers (unit lower, zero
        // columns for prescribed and skipped equations).
        lower_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(w), 0.0);
        std::vector<double>& L = lower_;
        for (int a = 0; a < w; ++a) {
            const int eq = i0 + a;
            L[static_cast<std::size_t>(a) * w + a] = 1.0;
            double* ra = &panel_[static_cast<std::size_t>(a) * ldw];
            pivots[static_cast<std::size_t>(eq)] = PIVOT_ELIMINATED;
            if (IsPrescribed(prescribed, eq)) {
                pivots[static_cast<std::size_t>(eq)] = PIVOT_PRESCRIBED;
                continue;
            }
            if (eq == n) continue; // the last equation eliminates nothing: back substitution judges it
            const double pivot = ra[a];
            if (IsZeroPivot(pivot, kZeroPivotElimination)) {
                pivots[static_cast<std::size_t>(eq)] = PIVOT_SKIPPED;
                if (report.zeroPivots++ == 0) report.firstZeroPivot = eq;
                if (onZeroPivot) onZeroPivot(eq);
                continue;
            }
            for (int b = a + 1; b < w; ++b) {
                const double c = ra[b];
                if (c == 0.0) continue;
                const double f = c / pivot;
                L[static_cast<std::size_t>(b) * w + a] = f;
                double* __restrict rb = &panel_[static_cast<std::size_t>(b) * ldw];
                const double* __restrict src = ra;
                for (int t = b; t < w; ++t) rb[t] -= f * src[t];
            }
        }
        if (m > 0) {
            // The panel's coupling with the rows below: U12 = L11^-1 A12.
            cblas_dtrsm(CblasRowMajor, CblasLeft, CblasLower, CblasNoTrans, CblasUnit, w, m, 1.0, L.data(), w,
                        panel_.data() + w, ldw);
        }
        for (int a = 0; a < w; ++a) {
            const int last = std::min(a + kd, ldw - 1);
            std::memcpy(At(data, kd, i0 + a, i0 + a), &panel_[static_cast<std::size_t>(a) * ldw + a],
                        sizeof(double) * static_cast<std::size_t>(last - a + 1));
        }
        if (m == 0) continue;
        UpdateTrailing(K, pivots, i0, i1, crew, 0);
    }
}

// The band after panel i0..i1 (held in panel_ as eliminated): K(l, c) -= sum over the
// panel's eliminated rows a of U(a, l) U(a, c) / pivot(a), for the rows l from fromRow on.
void CBandSolver::UpdateTrailing(CBandMatrix& K, const std::vector<char>& pivots, int i0, int i1, CBandCrew* crew,
                                 int fromRow)
{
    const int n = K.Equations();
    const int kd = K.HalfBandwidth() - 1;
    double* data = K.Data();
    const int w = i1 - i0 + 1;
    const int m = std::min(kd, n - i1);
    const int ldw = w + m;
    {
        scaled_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(m), 0.0);
        for (int a = 0; a < w; ++a) {
            if (pivots[static_cast<std::size_t>(i0 + a)] != PIVOT_ELIMINATED) continue;
            const double* u = &panel_[static_cast<std::size_t>(a) * ldw + w];
            const double pivot = panel_[static_cast<std::size_t>(a) * ldw + a];
            double* v = &scaled_[static_cast<std::size_t>(a) * m];
            for (int c = 0; c < m; ++c) v[c] = u[c] / pivot;
        }
        const double* U = panel_.data() + w;
        const double* V = scaled_.data();
        // Block rows of the trailing band are independent: each is the same product
        // whichever thread makes it.
        auto blockRow = [&](int block, int worker) {
            const int r0 = block * kPanelRows;
            const int rb = std::min(kPanelRows, m - r0);
            std::vector<double>& product = products_[static_cast<std::size_t>(worker)];
            product.resize(static_cast<std::size_t>(rb) * static_cast<std::size_t>(rb));
            cblas_dgemm(CblasRowMajor, CblasTrans, CblasNoTrans, rb, rb, w, 1.0, U + r0, ldw, V + r0, m, 0.0,
                        product.data(), rb);
            for (int r = 0; r < rb; ++r) {
                double* row = At(data, kd, i1 + 1 + r0 + r, i1 + 1 + r0 + r);
                const double* t = &product[static_cast<std::size_t>(r) * rb];
                for (int c = r; c < rb; ++c) row[c - r] -= t[c];
            }
            const int right = m - r0 - rb;
            if (right > 0)
                cblas_dgemm(CblasRowMajor, CblasTrans, CblasNoTrans, rb, right, w, -1.0, U + r0, ldw, V + r0 + rb, m,
                            1.0, At(data, kd, i1 + 1 + r0, i1 + 1 + r0 + rb), kd);
        };
        // Block rows start on panel boundaries, so a block lies wholly before fromRow or not.
        const int skip = fromRow > i1 + 1 ? (fromRow - i1 - 1 + kPanelRows - 1) / kPanelRows : 0;
        const int blocks = (m + kPanelRows - 1) / kPanelRows;
        if (crew && blocks - skip >= kBlocksPerCrew)
            crew->Run(blocks - skip, [&](int block, int worker) { blockRow(block + skip, worker); });
        else
            for (int block = skip; block < blocks; ++block) blockRow(block, 0);
    }
}

void CBandSolver::Solve(const CBandMatrix& F, const std::vector<char>& pivots, CRowMatrix& P, CRowMatrix& X,
                        int firstColumn, int lastColumn)
{
    const int n = F.Equations();
    if (n <= 0 || firstColumn > lastColumn) return;
    SolveColumns(F, pivots, P, X, firstColumn, lastColumn - firstColumn + 1);
}

// In groups of load case columns copied side by side (row r of the group holds its
// columns' values together), so that each band row is read once per group. Every
// value takes the same operations in the same order whatever its group and the
// group's size, so solving load cases together or one by one gives the same bits.
void CBandSolver::SolveColumns(const CBandMatrix& F, const std::vector<char>& pivots, CRowMatrix& P, CRowMatrix& X,
                               int firstColumn, int columns)
{
    const int n = F.Equations();
    const int hb = F.HalfBandwidth();
    for (int c0 = 0; c0 < columns; c0 += kSolveGroup) {
        const int g = std::min(kSolveGroup, columns - c0);
        const std::size_t size = (static_cast<std::size_t>(n) + 1) * static_cast<std::size_t>(g);
        rhs_.resize(2 * size + 2 * static_cast<std::size_t>(g));
        double* pc = rhs_.data();        // P(r, c0 + j) at pc[r * g + j]
        double* xc = pc + size;          // X likewise
        double* y = xc + size;           // per column: what row i passes on
        double* sum = y + g;
        for (int r = 1; r <= n; ++r) {
            std::memcpy(pc + static_cast<std::size_t>(r) * g, P.Row(r) + firstColumn + c0, sizeof(double) * g);
            std::memcpy(xc + static_cast<std::size_t>(r) * g, X.Row(r) + firstColumn + c0, sizeof(double) * g);
        }

        // Forward: rows after i take K(i, l) times row i's load over its pivot
        // (times its given displacement when prescribed).
        for (int i = 1; i < n; ++i) {
            const char kind = pivots[static_cast<std::size_t>(i)];
            if (kind == PIVOT_SKIPPED) continue;
            const int reach = std::min(hb - 1, n - i);
            const double* __restrict ki = F.Row(i);
            for (int j = 0; j < g; ++j)
                y[j] = kind == PIVOT_PRESCRIBED ? xc[static_cast<std::size_t>(i) * g + j]
                                                : pc[static_cast<std::size_t>(i) * g + j] / ki[0];
            double* __restrict p = pc + static_cast<std::size_t>(i + 1) * g;
            if (g == 1) {
                const double y0 = y[0];
                for (int k = 0; k < reach; ++k) p[k] -= ki[1 + k] * y0;
            } else {
                for (int k = 0; k < reach; ++k) {
                    const double c = ki[1 + k];
                    double* __restrict pk = p + static_cast<std::size_t>(k) * g;
                    for (int j = 0; j < g; ++j) pk[j] -= c * y[j];
                }
            }
        }

        // Back substitution: each row's sum over the displacements after it, term by term.
        for (int r = n; r >= 1; --r) {
            const double* __restrict kr = F.Row(r);
            const int reach = std::min(hb - 1, n - r);
            const double* __restrict x = xc + static_cast<std::size_t>(r + 1) * g;
            if (g == 1) {
                double s = 0.0;
                for (int k = 0; k < reach; ++k) s += kr[1 + k] * x[k];
                sum[0] = s;
            } else {
                for (int j = 0; j < g; ++j) sum[j] = 0.0;
                for (int k = 0; k < reach; ++k) {
                    const double c = kr[1 + k];
                    const double* __restrict xk = x + static_cast<std::size_t>(k) * g;
                    for (int j = 0; j < g; ++j) sum[j] += c * xk[j];
                }
            }
            double* pr = pc + static_cast<std::size_t>(r) * g;
            double* xr = xc + static_cast<std::size_t>(r) * g;
            if (pivots[static_cast<std::size_t>(r)] == PIVOT_PRESCRIBED) {
                for (int j = 0; j < g; ++j) pr[j] = kr[0] * xr[j] + sum[j] - pr[j];
            } else if (!IsZeroPivot(kr[0], kZeroPivotBackSubstitution)) {
                for (int j = 0; j < g; ++j) xr[j] = (pr[j] - sum[j]) / kr[0];
            }
        }

        for (int r = 1; r <= n; ++r) {
            std::memcpy(P.Row(r) + firstColumn + c0, pc + static_cast<std::size_t>(r) * g, sizeof(double) * g);
            std::memcpy(X.Row(r) + firstColumn + c0, xc + static_cast<std::size_t>(r) * g, sizeof(double) * g);
        }
    }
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
