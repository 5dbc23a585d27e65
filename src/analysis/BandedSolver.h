#pragma once
// Gauss elimination without pivoting on the symmetric stiffness band, for a range
// of load case columns at once. Equations whose displacement a support prescribes
// are not solved: their known values in X move to the right-hand side, and back
// substitution leaves in their row of P the force the support applies to the
// structure. A (nearly) zero pivot is reported through onZeroPivot and skipped,
// so an unstable joint comes out with a zero displacement instead of stopping
// the run.
//
// K is overwritten by its factor, P by the reduced right-hand side. Runs on the
// caller's thread with no state of its own.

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
};

// prescribed[eq] != 0 marks a prescribed equation (index 0 unused; may be shorter
// than the equation count, missing entries count as free).
BandSolveReport SolveBanded(CBandMatrix& K, CRowMatrix& P, CRowMatrix& X, const std::vector<char>& prescribed,
                            int firstColumn, int lastColumn, const std::function<void(int equation)>& onZeroPivot);

// R = A * B for 12 x 12 matrices stored as 13 x 13 arrays indexed from 1 (row 0 and
// column 0 unused; R is cleared completely first).
void MatrixMultiply12(double R[13][13], const double A[13][13], const double B[13][13]);
