#pragma once
// The trailing update's block products of the band factorisation: a block row of
// 16 rows times a panel of up to 16 eliminated rows; and the solve of a panel's
// coupling with the rows below over its own 16 x 16 block.

// Whether the processor has the fused multiply-add and wide vectors the products use
// (asked once). Without them the factorisation calls the BLAS for these products.
bool PanelProductsAvailable();

// C(i, j) = (or, with subtract, C(i, j) -= ) sum over a < k of A(a, i) B(a, j), for
// i < 16 and j < n, where A(a, i) = A[a * lda + i], B(a, j) = B[a * ldb + j] and
// C(i, j) = C[i * ldc + j]. Each sum is one chain of fused multiply-adds in the order
// of a, from zero: the bits every thread gives, and those of the tuned BLAS's
// 16-row products on processors of this kind; without the wide products, one sum at
// a time (slowly).
void PanelProduct16(bool subtract, int n, int k, const double* A, int lda, const double* B, int ldb, double* C,
                    int ldc);

// The ways of making those products, widest first: registers of eight values, of four,
// or one sum at a time. Each gives the same bits; PanelProduct16 takes the widest the
// processor has.
enum class PanelProductWidth { Eight, Four, One };
bool PanelProductWidthAvailable(PanelProductWidth width);
void PanelProduct16(PanelProductWidth width, bool subtract, int n, int k, const double* A, int lda, const double* B,
                    int ldb, double* C, int ldc);

// X = L^-1 B in place of B, for a unit lower triangular L of 16 rows (L(b, a) =
// L[b * 16 + a], a < b; its diagonal and upper part are not read) and B of 16 rows and
// n columns (B(b, j) = B[b * ldb + j]), n a multiple of 4. Each column alone: rows 0 to
// 7 take L(b, a) X(a) off one at a time for a from 0 (fused); rows 8 to 15 first take
// off the sum over rows 0 to 7, one chain of fused multiply-adds from zero in their
// order, then rows 8 to b - 1 one at a time as above. Those are the operations, in
// that order, of the tuned BLAS's triangular solve on processors of this kind for 16
// rows and whole groups of four columns, without its call and work buffer. Every
// width gives the same bits; PanelSolve16 alone takes the widest the processor has.
void PanelSolve16(int n, const double* L, double* B, int ldb);
void PanelSolve16(PanelProductWidth width, int n, const double* L, double* B, int ldb);

// The same solve and, for each row b whose bit is set in divided, X(b, j) / D[b] written
// to V (V(b, j) = V[b * ldv + j]; zero in V's other rows): a panel's coupling solved in
// the band's own rows (ldb the band's) and its multipliers over their pivots in one pass.
// With streamV, where V starts on a cache line and ldv is a whole number of lines, V is
// written past the caches (for other threads to read: the writer need not first take
// the lines back from their caches), and the stores are complete when the call returns.
void PanelSolveScaled16(int n, const double* L, double* B, int ldb, double* V, int ldv, const double* D,
                        unsigned divided, bool streamV = false);
void PanelSolveScaled16(PanelProductWidth width, int n, const double* L, double* B, int ldb, double* V, int ldv,
                        const double* D, unsigned divided, bool streamV = false);
