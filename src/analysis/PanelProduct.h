#pragma once
// The trailing update's block products of the band factorisation: a block row of
// 16 rows times a panel of up to 16 eliminated rows.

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
