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

// Storage for the band and the analysis's other large arrays: from 2 MB on they are
// asked of the system in huge pages where it offers them (fresh memory is otherwise
// first touched, and zeroed, a small page at a time, and each small page costs the
// system a few microseconds: a band of hundreds of megabytes, or the few megabytes of
// a load matrix, would take that many times over); smaller ones start on a cache line
// like the large. Same interface as std::allocator,
// except that resize without a value leaves the new elements unwritten: the band
// clears its memory itself, on several threads when it is large.
template <class T>
struct BandAllocator {
    using value_type = T;
    BandAllocator() = default;
    template <class U>
    BandAllocator(const BandAllocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t count);
    void deallocate(T* p, std::size_t count) noexcept;
    template <class U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(static_cast<Args&&>(args)...);
    }
    template <class U>
    bool operator==(const BandAllocator<U>&) const noexcept
    {
        return true;
    }
};
// Bytes from which the band is asked for in huge pages.
inline constexpr std::size_t kHugePageBytes = std::size_t(2) << 20;
// The processor's cache line, on which every array of this storage starts.
inline constexpr std::size_t kCacheLineBytes = 64;
void* AllocateBandBytes(std::size_t bytes);
void FreeBandBytes(void* p, std::size_t bytes) noexcept;
template <class T>
T* BandAllocator<T>::allocate(std::size_t count)
{
    return static_cast<T*>(AllocateBandBytes(count * sizeof(T)));
}
template <class T>
void BandAllocator<T>::deallocate(T* p, std::size_t count) noexcept
{
    FreeBandBytes(p, count * sizeof(T));
}

// An array of doubles in that storage.
using LargeArray = std::vector<double, BandAllocator<double>>;

class CBandMatrix {
public:
    // Sizes the band and clears it. threads > 1 clears a large band on as many threads:
    // the system clears fresh pages as they are first written, and that is most of the
    // time of allocating hundreds of megabytes.
    void Allocate(int equations, int halfBandwidth, int threads = 1);
    void Free();
    void Zero(int threads = 1);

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
    std::vector<double, BandAllocator<double>> data_;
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
    LargeArray data_;
};
