/*
 * Hands out fixed-size slots cut from large blocks and takes them back on a linked list threaded
 * through the freed slots themselves. Allocation tries that list first, then the rest of the
 * newest block, then a new block. One mutex per pool guards the list, the block pointers and the
 * count. GatheredRecordFrees sits in front of the pools: it collects a thread's frees and returns
 * them in batches.
 */
#include "model/RecordPool.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

// One block: a huge page where the system gives them.
constexpr std::size_t kBlockBytes = std::size_t(2) << 20;
constexpr std::size_t kSlotAlign = alignof(std::max_align_t);

void* NewBlock()
{
    void* block = std::aligned_alloc(kBlockBytes, kBlockBytes);
    if (!block) throw std::bad_alloc();
#ifdef __linux__
    madvise(block, kBlockBytes, MADV_HUGEPAGE); // advice only: small pages if refused
#endif
    return block;
}

} // namespace

// A slot must hold a FreeSlot link once freed, and its size is rounded up so that every slot in a
// block stays aligned: with an alignment of 16, 40 bytes become 48.
RecordPool::RecordPool(std::size_t slotBytes)
    : slotBytes_((std::max(slotBytes, sizeof(FreeSlot)) + kSlotAlign - 1) / kSlotAlign * kSlotAlign)
{
}

RecordPool::~RecordPool()
{
    for (void* block : blocks_) std::free(block);
}

void* RecordPool::Allocate()
{
    // A slot larger than a block is never pooled.
    if (slotBytes_ > kBlockBytes) return ::operator new(slotBytes_);
    std::lock_guard<std::mutex> lock(mutex_);
    if (free_) {
        FreeSlot* slot = free_;
        free_ = slot->next;
        ++inUse_;
        return slot;
    }
    // Both pointers start null, so the first call also comes here. A tail too short for a slot is
    // left unused: 48-byte slots leave 32 bytes of each block.
    if (static_cast<std::size_t>(end_ - next_) < slotBytes_) {
        // Room for the pointer is made first, so push_back cannot throw and lose the new block.
        blocks_.reserve(blocks_.size() + 1);
        char* block = static_cast<char*>(NewBlock());
        blocks_.push_back(block);
        next_ = block;
        end_ = block + kBlockBytes;
    }
    void* slot = next_;
    next_ += slotBytes_;
    ++inUse_;
    return slot;
}

void RecordPool::AllocateMany(void** out, std::size_t count)
{
    if (slotBytes_ > kBlockBytes) {
        for (std::size_t i = 0; i < count; ++i) out[i] = ::operator new(slotBytes_);
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    std::size_t taken = 0;
    for (; taken < count && free_; ++taken) {
        out[taken] = free_;
        free_ = free_->next;
    }
    for (; taken < count; ++taken) {
        if (static_cast<std::size_t>(end_ - next_) < slotBytes_) {
            try {
                blocks_.reserve(blocks_.size() + 1);
                char* block = static_cast<char*>(NewBlock());
                blocks_.push_back(block);
                next_ = block;
                end_ = block + kBlockBytes;
            } catch (...) {
                // Nothing is kept half-taken: the slots already taken go back.
                for (std::size_t i = taken; i-- > 0;) {
                    // Slots just cut from a block go on the free list too, as next_ is not moved
                    // back. Going backwards puts out[0] at the head again.
                    auto* freed = static_cast<FreeSlot*>(out[i]);
                    freed->next = free_;
                    free_ = freed;
                }
                throw;
            }
        }
        out[taken] = next_;
        next_ += slotBytes_;
    }
    // Counted only once all slots are taken, so a throw above leaves the count right.
    inUse_ += count;
}

void RecordPool::FreeMany(void* const* slots, std::size_t count) noexcept
{
    if (slotBytes_ > kBlockBytes) {
        for (std::size_t i = 0; i < count; ++i) ::operator delete(slots[i]);
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Last first, so the next records take them in the order they were set aside.
    for (std::size_t i = count; i-- > 0;) {
        auto* freed = static_cast<FreeSlot*>(slots[i]);
        freed->next = free_;
        free_ = freed;
    }
    inUse_ -= count;
}

// The slot's first bytes are overwritten with the link, so the record must already be destroyed.
void RecordPool::Free(void* slot) noexcept
{
    if (!slot) return;
    if (slotBytes_ > kBlockBytes) {
        ::operator delete(slot);
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    auto* freed = static_cast<FreeSlot*>(slot);
    freed->next = free_;
    free_ = freed;
    --inUse_;
}

// Slots set aside or gathered but not yet returned count as in use; those larger than a block are
// not counted.
std::size_t RecordPool::SlotsInUse() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return inUse_;
}

namespace {

thread_local GatheredRecordFrees* t_gatheredFrees = nullptr;

} // namespace

GatheredRecordFrees::GatheredRecordFrees()
{
    if (t_gatheredFrees) return;
    t_gatheredFrees = this;
    owner_ = true;
}

// Must run on the thread that made the object, since it resets that thread's pointer. Until then
// the gathered slots cannot be reused.
GatheredRecordFrees::~GatheredRecordFrees()
{
    if (!owner_) return;
    t_gatheredFrees = nullptr;
    for (PoolSlots& each : pools_) each.pool->FreeMany(each.slots.data(), each.slots.size());
}

GatheredRecordFrees* GatheredRecordFrees::OfThisThread() noexcept { return t_gatheredFrees; }

bool GatheredRecordFrees::Gather(RecordPool& pool, void* slot) noexcept
{
    try {
        for (PoolSlots& each : pools_)
            if (each.pool == &pool) {
                each.slots.push_back(slot);
                return true;
            }
        // If the push_back after this one fails, the empty entry stays behind harmlessly: the
        // destructor returns zero slots for it.
        pools_.push_back(PoolSlots{&pool, {}});
        pools_.back().slots.push_back(slot);
        return true;
    } catch (...) {
        return false;
    }
}
