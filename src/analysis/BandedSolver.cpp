#include "analysis/BandedSolver.h"

// The elimination is the analysis's hot loop: let the compiler vectorise it fully.
#pragma GCC optimize("O3")

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
bool IsZeroPivot(double d, double limit) { return !(std::fabs(d) > limit); } // NaN counts as zero
} // namespace

BandSolveReport SolveBanded(CBandMatrix& K, CRowMatrix& P, CRowMatrix& X, const std::vector<char>& prescribed,
                            int firstColumn, int lastColumn, const std::function<void(int equation)>& onZeroPivot)
{
    BandSolveReport report;
    const int n = K.Equations();
    const int hb = K.HalfBandwidth();
    if (n <= 0 || firstColumn > lastColumn) return report;
    const int columns = lastColumn - firstColumn + 1;
    auto isPrescribed = [&](int eq) {
        return static_cast<std::size_t>(eq) < prescribed.size() && prescribed[static_cast<std::size_t>(eq)] != 0;
    };

    // Forward elimination.
    for (int i = 1; i < n; ++i) {
        const int lastRow = std::min(i + hb - 1, n);
        const double* ki = K.Row(i);
        if (isPrescribed(i)) {
            const double* xi = X.Row(i) + firstColumn;
            for (int l = i + 1; l <= lastRow; ++l) {
                const double c = ki[l - i];
                if (c == 0.0) continue;
                double* pl = P.Row(l) + firstColumn;
                for (int m = 0; m < columns; ++m) pl[m] -= c * xi[m];
            }
            continue;
        }
        const double pivot = ki[0];
        if (IsZeroPivot(pivot, kZeroPivotElimination)) {
            if (report.zeroPivots++ == 0) report.firstZeroPivot = i;
            if (onZeroPivot) onZeroPivot(i);
            continue;
        }
        const double* pi = P.Row(i) + firstColumn;
        for (int l = i + 1; l <= lastRow; ++l) {
            const double c = ki[l - i];
            if (c == 0.0) continue;
            const double f = -c / pivot;
            double* pl = P.Row(l) + firstColumn;
            for (int m = 0; m < columns; ++m) pl[m] += f * pi[m];
            // Row l's coefficients K(l, l..i+hb-1) take f times row i's K(i, l..i+hb-1).
            double* __restrict kl = K.Row(l);
            const double* __restrict src = ki + (l - i);
            const int count = i + hb - l;
            for (int t = 0; t < count; ++t) kl[t] += f * src[t];
        }
    }

    // Back substitution.
    std::vector<double> s(static_cast<std::size_t>(columns));
    for (int g = n; g >= 1; --g) {
        std::fill(s.begin(), s.end(), 0.0);
        const double* kg = K.Row(g);
        const int reach = std::min(hb - 1, n - g);
        for (int k = 1; k <= reach; ++k) {
            const double c = kg[k];
            if (c == 0.0) continue;
            const double* xk = X.Row(g + k) + firstColumn;
            for (int m = 0; m < columns; ++m) s[static_cast<std::size_t>(m)] += c * xk[m];
        }
        double* pg = P.Row(g) + firstColumn;
        double* xg = X.Row(g) + firstColumn;
        if (isPrescribed(g)) {
            for (int m = 0; m < columns; ++m) pg[m] = kg[0] * xg[m] + s[static_cast<std::size_t>(m)] - pg[m];
        } else if (!IsZeroPivot(kg[0], kZeroPivotBackSubstitution)) {
            for (int m = 0; m < columns; ++m) xg[m] = (pg[m] - s[static_cast<std::size_t>(m)]) / kg[0];
        }
    }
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
