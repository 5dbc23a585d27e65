#pragma once
// Slots of one size for the model's most numerous records (joints and
// members), cut from large blocks. A 16,000-joint tower holds a few hundred
// thousand of them across its bodies and configurations; taken one by one from
// the general heap they are first touched a small page at a time, which costs
// more than making them. The blocks are asked of the system in huge pages where
// it offers them.
//
// A freed slot is handed to the next record of the pool, so a model that is
// rebuilt after every edit reuses the same memory; blocks are kept for the
// life of the program. Safe to use from any thread.

#include <cstddef>
#include <mutex>
#include <vector>

class RecordPool {
public:
    explicit RecordPool(std::size_t slotBytes);
    // Gives the blocks back; every slot must have been freed. The records'
    // own pools are never destroyed.
    ~RecordPool();
    RecordPool(const RecordPool&) = delete;
    RecordPool& operator=(const RecordPool&) = delete;

    std::size_t SlotBytes() const { return slotBytes_; }
    void* Allocate();
    void Free(void* slot) noexcept;

    // Slots handed out and not yet freed.
    std::size_t SlotsInUse() const;

private:
    struct FreeSlot {
        FreeSlot* next;
    };
    const std::size_t slotBytes_;
    mutable std::mutex mutex_;
    FreeSlot* free_ = nullptr;
    char* next_ = nullptr;  // the untouched rest of the newest block
    char* end_ = nullptr;
    std::size_t inUse_ = 0;
    std::vector<void*> blocks_;
};

// Under AddressSanitizer or ThreadSanitizer the records come from the general
// heap, so that a record read after it is freed is still reported.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kRecordPoolsOn = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
inline constexpr bool kRecordPoolsOn = false;
#else
inline constexpr bool kRecordPoolsOn = true;
#endif
#else
inline constexpr bool kRecordPoolsOn = true;
#endif

// Class-wide allocation through a pool, for a record class T:
//   static void* operator new(std::size_t bytes) { return PooledNew<T>(bytes); }
//   static void operator delete(void* p, std::size_t bytes) noexcept { PooledDelete<T>(p, bytes); }
// A request of another size (a class derived from T) goes to the general heap.
template <class T>
RecordPool& PoolOf()
{
    // Never destroyed: a record freed while the program ends still finds its pool.
    static RecordPool* pool = new RecordPool(sizeof(T));
    return *pool;
}

template <class T>
void* PooledNew(std::size_t bytes)
{
    if (!kRecordPoolsOn || bytes != sizeof(T)) return ::operator new(bytes);
    return PoolOf<T>().Allocate();
}

template <class T>
void PooledDelete(void* p, std::size_t bytes) noexcept
{
    if (!p) return;
    if (!kRecordPoolsOn || bytes != sizeof(T)) {
        ::operator delete(p);
        return;
    }
    PoolOf<T>().Free(p);
}
