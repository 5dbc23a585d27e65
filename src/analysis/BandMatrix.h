#pragma once
// Storage of the analysis matrices of one configuration.
//
// CBandMatrix holds the upper half of the symmetric stiffness band: row r
// (1-based equation number) keeps the coefficients K(r, r), K(r, r+1), ...,
// K(r, r+hb-1) contiguously, hb = half-bandwidth including the diagonal. Entries
// whose column passes the equation count stay 0. The rows lie back to back, so
// the whole store is also LAPACK's lower band layout (AB with LDAB = hb) for the
// same matrix: a benchmark can hand it to dpbtrf unchanged.
//
// CRowMatrix holds P (loads) and X (displacements): row r, column lc (load case,
// 1-based); row 0 and column 0 are kept so that indexes read as in the engine.
//
// Units: kip/in, kip, kip-in/rad in K; kips and kip-in in P; inches and radians in X.
// Owned by the analysis of one configuration; touched only by its worker thread.

#include <cstddef>
#include <vector>

class CBandMatrix {
public:
    void Allocate(int equations, int halfBandwidth);
    void Free();
    void Zero();

    int Equations() const { return n_; }
    int HalfBandwidth() const { return hb_; }
    bool IsAllocated() const { return !data_.empty() || n_ > 0; }

    // j = 1 is the diagonal; j = k is the coupling with equation r + k - 1.
    double& operator()(int r, int j) { return data_[Offset(r) + static_cast<std::size_t>(j - 1)]; }
    double operator()(int r, int j) const { return data_[Offset(r) + static_cast<std::size_t>(j - 1)]; }
    double* Row(int r) { return data_.data() + Offset(r); }
    const double* Row(int r) const { return data_.data() + Offset(r); }

    // Adds v to K(row, col) for any pair of equations inside the band (either
    // order); returns false when the pair lies outside it.
    bool Add(int row, int col, double v);
    // The full symmetric coefficient (0 outside the band).
    double Get(int row, int col) const;

    double* Data() { return data_.data(); }

private:
    std::size_t Offset(int r) const { return static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(hb_); }
    int n_ = 0;
    int hb_ = 0;
    std::vector<double> data_;
};

class CRowMatrix {
public:
    void Allocate(int rows, int columns);
    void Free();
    void ZeroColumn(int column);

    int Rows() const { return rows_; }
    int Columns() const { return columns_; }

    double& operator()(int r, int c) { return data_[Index(r, c)]; }
    double operator()(int r, int c) const { return data_[Index(r, c)]; }
    double* Row(int r) { return data_.data() + Index(r, 0); }
    const double* Row(int r) const { return data_.data() + Index(r, 0); }

private:
    std::size_t Index(int r, int c) const
    {
        return static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(c);
    }
    int rows_ = 0;
    int columns_ = 0;
    std::vector<double> data_;
};
