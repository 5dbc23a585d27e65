#pragma once
// Gauss elimination without pivoting on the symmetric stiffness band, for a range
// of load case columns at once. Equations whose displacement a support prescribes
// are not solved: their known values in X move to the right-hand side, and back
// substitution leaves in their row of P the force the support applies to the
// structure. A (nearly) zero pivot is reported through onZeroPivot and skipped,
// so an unstable joint comes out with a zero displacement instead of stopping
// the run.
//
// The elimination is blocked: a panel of rows is eliminated among itself, then the
// rest of the band takes the panel's update through matrix-matrix products (made in
// place for whole blocks of 16 rows, the BLAS's dgemm/dtrsm on one thread for the
// others), one block row at a time. With several threads the
// block rows are shared out, each taking its updates in panel order, so the factor
// has the same bits on any number of threads. Factor and Solve are separate, so one
// factor serves any number of later solves, also from several threads at once (Solve
// only reads the factor); a load case solved alone or with others comes out with the
// same bits. CBandSolver holds nothing but scratch: one per calling thread.
//
// K is overwritten by its factor (row i keeps the eliminated K(i, i..i+hb-1), the
// diagonal being the pivot), P by the reduced right-hand side.

#include "analysis/BandMatrix.h"

#include <functional>
#include <vector>

// Pivots at or below this magnitude (or not a number) are skipped in the elimination.
inline constexpr double kZeroPivotElimination = 1.0e-7;
// Diagonals at or below this magnitude leave their displacement unsolved.
inline constexpr double kZeroPivotBackSubstitution = 1.0e-6;

struct BandSolveReport {
    int zeroPivots = 0;   // pivots skipped in the elimination
    int firstZeroPivot = 0; // the first skipped equation, 0 when none
    int threads = 1;        // the threads the elimination started
};

// What the elimination did with each equation (index 0 unused).
enum BandPivot : char { PIVOT_ELIMINATED = 0, PIVOT_PRESCRIBED = 1, PIVOT_SKIPPED = 2 };

class CBandSolver {
public:
    CBandSolver();

    // Factorises K in place. prescribed[eq] != 0 marks a prescribed equation (index 0
    // unused; may be shorter than the equation count, missing entries count as free).
    // pivots receives what became of each equation; onZeroPivot is called for each
    // skipped pivot in equation order, on the calling thread. With threads > 1 a large
    // band's block rows are shared among that many threads, with the same bits as on one.
    BandSolveReport Factor(CBandMatrix& K, const std::vector<char>& prescribed, std::vector<char>& pivots,
                           const std::function<void(int equation)>& onZeroPivot, int threads = 1);

    // F holds the factor (with its pivots) of a matrix that equals A in every row before
    // first: refactorises F for A, redoing only the rows from first's panel on, with the
    // same bits and the same warnings as Factor(A) would give.
    BandSolveReport Refactor(CBandMatrix& F, std::vector<char>& pivots, const CBandMatrix& A, int first,
                             const std::vector<char>& prescribed, const std::function<void(int equation)>& onZeroPivot,
                             int threads = 1);

    // Forward elimination and back substitution of the load case columns
    // firstColumn..lastColumn of P and X with a factor from Factor.
    void Solve(const CBandMatrix& F, const std::vector<char>& pivots, CRowMatrix& P, CRowMatrix& X, int firstColumn,
               int lastColumn);

    // Factor, then Solve of firstColumn..lastColumn, with the bits and warnings of the
    // two calls. Up to kColumnsWithFactor columns are eliminated forward panel by panel
    // as the factorisation finishes each (its rows still in cache, beside the threads'
    // updates), which leaves only the back substitution after it; more columns are
    // solved after the factorisation. The back substitution of those columns is shared
    // among the threads on a large band unless shareBack is false (other work has the
    // machine's other cores: the threads would only wait on memory and on each other).
    static constexpr int kColumnsWithFactor = 8;
    BandSolveReport FactorAndSolve(CBandMatrix& K, const std::vector<char>& prescribed, std::vector<char>& pivots,
                                   const std::function<void(int equation)>& onZeroPivot, int threads, CRowMatrix& P,
                                   CRowMatrix& X, int firstColumn, int lastColumn, bool shareBack = true);

    // A band whose half-bandwidth is below kMinSharedHalfBandwidth is eliminated on one
    // thread: each panel reaches too few block rows to share. Tests of the threaded
    // elimination on small bands share them all the same.
    void ShareNarrowBands(bool share = true) { shareNarrowBands_ = share; }

private:
    // Factor, with rowsDone as Eliminate's.
    BandSolveReport FactorRows(CBandMatrix& K, const std::vector<char>& prescribed, std::vector<char>& pivots,
                               const std::function<void(int equation)>& onZeroPivot, int threads,
                               const std::function<void(int first, int last)>& rowsDone);
    // rowsDone (may be empty) is called with each eliminated panel's first and last
    // equation, in equation order, one call at a time, once the panel's factor rows are final.
    void Eliminate(CBandMatrix& K, const std::vector<char>& prescribed, std::vector<char>& pivots,
                   const std::function<void(int equation)>& onZeroPivot, BandSolveReport& report, int threads,
                   int start, const std::function<void(int first, int last)>& rowsDone = {});
    // The columns' values side by side in rhs_ (row r of P at [r * g], of X at [(n + 1 + r) * g]), and back.
    void GatherColumns(const CRowMatrix& P, const CRowMatrix& X, int n, int firstColumn, int g);
    void ScatterColumns(CRowMatrix& P, CRowMatrix& X, int n, int firstColumn, int g) const;
    void SolveColumns(const CBandMatrix& F, const std::vector<char>& pivots, CRowMatrix& P, CRowMatrix& X,
                      int firstColumn, int columns);
    LargeArray ring_;                          // panels' U and V, by panel number modulo the ring's length
    std::vector<std::vector<double>> scratch_; // per worker: the panel's multipliers and a block product
    LargeArray rhs_;
    bool shareNarrowBands_ = false;
};

// Factor and Solve in one call, with a solver of its own.
BandSolveReport SolveBanded(CBandMatrix& K, CRowMatrix& P, CRowMatrix& X, const std::vector<char>& prescribed,
                            int firstColumn, int lastColumn, const std::function<void(int equation)>& onZeroPivot);

// R = A * B for 12 x 12 matrices stored as 13 x 13 arrays indexed from 1 (row 0 and
// column 0 unused; R is cleared completely first).
void MatrixMultiply12(double R[13][13], const double A[13][13], const double B[13][13]);
