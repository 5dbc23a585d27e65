#include "analysis/BandMatrix.h"

#include "model/ParallelJobs.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

void* AllocateBandBytes(std::size_t bytes)
{
#ifdef __linux__
    if (bytes >= kHugePageBytes) {
        const std::size_t rounded = (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
        void* p = std::aligned_alloc(kHugePageBytes, rounded);
        if (!p) throw std::bad_alloc();
        madvise(p, rounded, MADV_HUGEPAGE); // advice only: small pages if refused
        return p;
    }
#endif
    // On a cache line, as the huge pages are, so that rows laid out in whole lines start on one.
    if (void* p = std::aligned_alloc(kCacheLineBytes, (std::max<std::size_t>(bytes, 1) + kCacheLineBytes - 1) /
                                                          kCacheLineBytes * kCacheLineBytes))
        return p;
    throw std::bad_alloc();
}

void FreeBandBytes(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Bytes a thread clears at least when a band is cleared on several.
constexpr std::size_t kClearBytesPerThread = std::size_t(16) << 20;

void Clear(double* data, std::size_t count, int threads)
{
    const std::size_t bytes = count * sizeof(double);
    threads = static_cast<int>(std::clamp<std::size_t>(bytes / kClearBytesPerThread, 1,
                                                        static_cast<std::size_t>(std::max(threads, 1))));
    if (threads == 1) {
        std::fill(data, data + count, 0.0);
        return;
    }
    // Whole huge pages per thread, so that no page is first touched by two.
    const std::size_t perPage = kHugePageBytes / sizeof(double);
    const std::size_t pages = (count + perPage - 1) / perPage;
    RunOrderedJobs(
        threads, threads,
        [&](int job, int) {
            const std::size_t from = std::min(count, pages * static_cast<std::size_t>(job) / threads * perPage);
            const std::size_t to = std::min(count, pages * static_cast<std::size_t>(job + 1) / threads * perPage);
            std::fill(data + from, data + to, 0.0);
        },
        [](int) { return true; });
}

} // namespace

void CBandMatrix::Allocate(int equations, int halfBandwidth, int threads)
{
    n_ = std::max(equations, 0);
    hb_ = std::max(halfBandwidth, 1);
    const std::size_t count = static_cast<std::size_t>(n_) * static_cast<std::size_t>(hb_);
    if (count > data_.capacity()) decltype(data_)().swap(data_); // no copy of the old band into the new
    data_.resize(count); // unwritten: cleared below
    Clear(data_.data(), count, threads);
}

void CBandMatrix::Free()
{
    n_ = 0;
    hb_ = 0;
    decltype(data_)().swap(data_);
}

void CBandMatrix::Zero(int threads) { Clear(data_.data(), data_.size(), threads); }

bool CBandMatrix::Add(int row, int col, double v)
{
    if (row > col) std::swap(row, col);
    if (row < 1 || col > n_ || col - row >= hb_) return false;
    (*this)(row, col - row + 1) += v;
    return true;
}

double CBandMatrix::Get(int row, int col) const
{
    if (row > col) std::swap(row, col);
    if (row < 1 || col > n_ || col - row >= hb_) return 0.0;
    return (*this)(row, col - row + 1);
}

void CRowMatrix::Allocate(int rows, int columns)
{
    rows_ = std::max(rows, 0);
    columns_ = std::max(columns, 0);
    data_.assign(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_), 0.0);
}

void CRowMatrix::Free()
{
    rows_ = 0;
    columns_ = 0;
    LargeArray().swap(data_);
}

void CRowMatrix::ZeroColumn(int column)
{
    if (column < 0 || column >= columns_) return;
    for (int r = 0; r < rows_; ++r) (*this)(r, column) = 0.0;
}
