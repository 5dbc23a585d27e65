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
    // The same for count slots at once, under one lock: out receives them in
    // the order Allocate would have handed them out one by one.
    void AllocateMany(void** out, std::size_t count);
    void FreeMany(void* const* slots, std::size_t count) noexcept;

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

// Slots of T's pool set aside for this thread (see ReservedRecordSlots).
struct ReservedSlotRun {
    void** next = nullptr;
    void** end = nullptr;
};

template <class T>
ReservedSlotRun& ReservedSlotsOf()
{
    thread_local ReservedSlotRun run;
    return run;
}

template <class T>
void* PooledNew(std::size_t bytes)
{
    if (!kRecordPoolsOn || bytes != sizeof(T)) return ::operator new(bytes);
    ReservedSlotRun& run = ReservedSlotsOf<T>();
    if (run.next != run.end) return *run.next++;
    return PoolOf<T>().Allocate();
}

// While one lives, the pooled records freed on its thread are gathered and
// go back to their pools when it ends, under one lock per pool instead of one
// per record (FreeMany): for a thread that frees a whole model while others
// take slots from the same pools. One at a time per thread: a second one made
// while the first lives gathers nothing. A slot that cannot be gathered (no
// memory for the list) goes back at once.
class GatheredRecordFrees {
public:
    GatheredRecordFrees();
    ~GatheredRecordFrees();
    GatheredRecordFrees(const GatheredRecordFrees&) = delete;
    GatheredRecordFrees& operator=(const GatheredRecordFrees&) = delete;

    // The one gathering on this thread, or null.
    static GatheredRecordFrees* OfThisThread() noexcept;
    // Keeps slot for pool; false when it could not (the caller frees it).
    bool Gather(RecordPool& pool, void* slot) noexcept;

private:
    struct PoolSlots {
        RecordPool* pool;
        std::vector<void*> slots;
    };
    std::vector<PoolSlots> pools_;
    bool owner_ = false;
};

template <class T>
void PooledDelete(void* p, std::size_t bytes) noexcept
{
    if (!p) return;
    if (!kRecordPoolsOn || bytes != sizeof(T)) {
        ::operator delete(p);
        return;
    }
    if (GatheredRecordFrees* gathered = GatheredRecordFrees::OfThisThread())
        if (gathered->Gather(PoolOf<T>(), p)) return;
    PoolOf<T>().Free(p);
}

// While one lives, the next count records of T made on this thread take slots
// taken from T's pool at once (one lock instead of one per record); the slots
// it did not hand out go back to the pool when it ends. For a loop that makes
// many records of one kind. One at a time per kind and thread: a second one
// made while the first lives sets nothing aside.
template <class T>
class ReservedRecordSlots {
public:
    explicit ReservedRecordSlots(std::size_t count)
    {
        ReservedSlotRun& run = ReservedSlotsOf<T>();
        if (!kRecordPoolsOn || count == 0 || run.next != nullptr) return;
        slots_.resize(count);
        PoolOf<T>().AllocateMany(slots_.data(), count);
        run.next = slots_.data();
        run.end = slots_.data() + count;
        owner_ = true;
    }
    ~ReservedRecordSlots()
    {
        if (!owner_) return;
        ReservedSlotRun& run = ReservedSlotsOf<T>();
        PoolOf<T>().FreeMany(run.next, static_cast<std::size_t>(run.end - run.next));
        run = ReservedSlotRun{};
    }
    ReservedRecordSlots(const ReservedRecordSlots&) = delete;
    ReservedRecordSlots& operator=(const ReservedRecordSlots&) = delete;

private:
    std::vector<void*> slots_;
    bool owner_ = false;
};

// Takes the next `count` slots of T set aside for this thread (by a
// ReservedRecordSlots) out of its run, for records to be made on other
// threads (RecordSlotsForThread): the first slot taken, or nullptr when fewer
// than `count` are left, in which case none is taken.
template <class T>
void** TakeReservedRecordSlots(std::size_t count)
{
    ReservedSlotRun& run = ReservedSlotsOf<T>();
    if (run.next == nullptr || static_cast<std::size_t>(run.end - run.next) < count) return nullptr;
    void** first = run.next;
    run.next += count;
    return first;
}

// While one lives, the records of T made on this thread take the slots
// [first, end) in order, and then slots of the pool; the slots it did not
// hand out go back to the pool when it ends, and the thread's own reserved
// slots, if any, are its again. With first null it sets nothing aside. So
// records made on several threads can take the slots that one thread took in
// a row: each the slot a loop on one thread would have given it.
template <class T>
class RecordSlotsForThread {
public:
    RecordSlotsForThread(void** first, void** end)
    {
        if (!kRecordPoolsOn || first == nullptr) return;
        ReservedSlotRun& run = ReservedSlotsOf<T>();
        saved_ = run;
        run.next = first;
        run.end = end;
        owner_ = true;
    }
    ~RecordSlotsForThread()
    {
        if (!owner_) return;
        ReservedSlotRun& run = ReservedSlotsOf<T>();
        if (run.next != run.end) PoolOf<T>().FreeMany(run.next, static_cast<std::size_t>(run.end - run.next));
        run = saved_;
    }
    RecordSlotsForThread(const RecordSlotsForThread&) = delete;
    RecordSlotsForThread& operator=(const RecordSlotsForThread&) = delete;

private:
    ReservedSlotRun saved_;
    bool owner_ = false;
};
