// The record pool behind joints, members and member forces: every slot is
// distinct, aligned and reused once freed, from any thread, and the records
// that use it are created and destroyed as before.
#include "model/Joint.h"
#include "model/Member.h"
#include "model/RecordPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <thread>
#include <vector>

TEST(RecordPool, SlotsAreDistinctAlignedAndReusedOnceFreed)
{
    // Sizes below a free-list link, odd sizes and one that fills a block
    // unevenly; enough slots to need several blocks.
    for (std::size_t bytes : {std::size_t{1}, std::size_t{24}, std::size_t{216}, std::size_t{264}, std::size_t{1000}}) {
        SCOPED_TRACE(bytes);
        RecordPool pool(bytes);
        EXPECT_GE(pool.SlotBytes(), bytes);
        std::vector<void*> slots;
        std::set<void*> distinct;
        for (int i = 0; i < 20000; ++i) {
            void* slot = pool.Allocate();
            ASSERT_NE(slot, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(slot) % alignof(std::max_align_t), 0u);
            // Writing the whole slot disturbs no other slot.
            std::memset(slot, static_cast<int>(i & 0xFF), bytes);
            slots.push_back(slot);
            distinct.insert(slot);
        }
        EXPECT_EQ(distinct.size(), slots.size());
        for (std::size_t i = 0; i < slots.size(); ++i)
            ASSERT_EQ(static_cast<unsigned char*>(slots[i])[bytes - 1], static_cast<unsigned char>(i & 0xFF));
        EXPECT_EQ(pool.SlotsInUse(), slots.size());

        for (std::size_t i = 0; i < slots.size(); i += 2) pool.Free(slots[i]);
        EXPECT_EQ(pool.SlotsInUse(), slots.size() / 2);
        // The freed slots come back before any new memory is cut.
        std::set<void*> freed;
        for (std::size_t i = 0; i < slots.size(); i += 2) freed.insert(slots[i]);
        for (std::size_t i = 0; i < freed.size(); ++i) EXPECT_EQ(freed.count(pool.Allocate()), 1u);
        EXPECT_EQ(pool.SlotsInUse(), slots.size());
        pool.Free(nullptr);
        EXPECT_EQ(pool.SlotsInUse(), slots.size());
    }
}

TEST(RecordPool, ThreadsTakeAndGiveBackSlotsSideBySide)
{
    RecordPool pool(64);
    constexpr int kThreads = 4;
    constexpr int kRounds = 20000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&pool, t] {
            std::vector<std::uint64_t*> mine;
            for (int i = 0; i < kRounds; ++i) {
                auto* slot = static_cast<std::uint64_t*>(pool.Allocate());
                *slot = static_cast<std::uint64_t>(t) << 32 | static_cast<std::uint64_t>(i);
                mine.push_back(slot);
                if (i % 3 == 2) {
                    // A slot held by this thread alone keeps what it wrote.
                    std::uint64_t* last = mine.back();
                    mine.pop_back();
                    ASSERT_EQ(*last, static_cast<std::uint64_t>(t) << 32 | static_cast<std::uint64_t>(i));
                    pool.Free(last);
                }
            }
            for (std::uint64_t* slot : mine) pool.Free(slot);
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(pool.SlotsInUse(), 0u);
}

TEST(RecordPool, RecordsComeFromTheirPoolsAndGoBack)
{
    if (!kRecordPoolsOn) GTEST_SKIP() << "records come from the general heap under the sanitizers";
    const std::size_t joints = PoolOf<CJoint>().SlotsInUse();
    const std::size_t members = PoolOf<CMember>().SlotsInUse();
    const std::size_t forces = PoolOf<MemberForce>().SlotsInUse();
    {
        auto joint = std::make_unique<CJoint>();
        joint->SourceLine = "a line longer than any string kept in place";
        auto member = std::make_unique<CMember>();
        member->Member = "a label longer than any string kept in place";
        auto copy = std::make_unique<CMember>(*member);
        auto force = std::make_unique<MemberForce>();
        force->Axial = 1.5;
        EXPECT_EQ(PoolOf<CJoint>().SlotsInUse(), joints + 1);
        EXPECT_EQ(PoolOf<CMember>().SlotsInUse(), members + 2);
        EXPECT_EQ(PoolOf<MemberForce>().SlotsInUse(), forces + 1);
        EXPECT_EQ(copy->Member, member->Member);
        EXPECT_EQ(force->Axial, 1.5);
        EXPECT_EQ(force->Torsion, 0.0);
    }
    EXPECT_EQ(PoolOf<CJoint>().SlotsInUse(), joints);
    EXPECT_EQ(PoolOf<CMember>().SlotsInUse(), members);
    EXPECT_EQ(PoolOf<MemberForce>().SlotsInUse(), forces);
}

TEST(RecordPool, SlotsTakenAtOnceMatchThoseTakenOneByOne)
{
    // A pool with freed slots on its list and a block partly used: taking
    // slots at once hands out the same slots in the same order, across the
    // end of a block, and giving them back at once restores the list.
    constexpr std::size_t kBytes = 200;
    constexpr std::size_t kCount = 15000; // more than one 2 MB block holds
    RecordPool one(kBytes);
    RecordPool many(kBytes);
    std::vector<void*> a;
    std::vector<void*> b;
    for (int i = 0; i < 100; ++i) {
        a.push_back(one.Allocate());
        b.push_back(many.Allocate());
    }
    for (int i = 0; i < 100; i += 3) {
        one.Free(a[static_cast<std::size_t>(i)]);
        many.Free(b[static_cast<std::size_t>(i)]);
    }
    std::vector<std::ptrdiff_t> byOne;
    std::vector<std::ptrdiff_t> byMany;
    std::vector<void*> taken(kCount);
    many.AllocateMany(taken.data(), kCount);
    for (std::size_t i = 0; i < kCount; ++i) {
        // Offsets from each pool's first slot: the pools' blocks lie apart.
        byOne.push_back(static_cast<char*>(one.Allocate()) - static_cast<char*>(a[1]));
        byMany.push_back(static_cast<char*>(taken[i]) - static_cast<char*>(b[1]));
    }
    // Offsets into a second block depend on where the system put it; compare
    // the slots from the first block and the freed list only.
    const std::size_t firstBlock = (std::size_t(2) << 20) / many.SlotBytes() - 100 + 34;
    for (std::size_t i = 0; i < firstBlock; ++i) ASSERT_EQ(byOne[i], byMany[i]) << i;
    EXPECT_EQ(one.SlotsInUse(), many.SlotsInUse());
    EXPECT_EQ(std::set<void*>(taken.begin(), taken.end()).size(), kCount);

    many.FreeMany(taken.data() + 10, kCount - 10);
    EXPECT_EQ(many.SlotsInUse(), 100 - 34 + 10u);
    for (std::size_t i = 10; i < 20; ++i) EXPECT_EQ(many.Allocate(), taken[i]);
}

TEST(RecordPool, ReservedSlotsServeTheNextRecordsAndTheRestGoBack)
{
    if (!kRecordPoolsOn) GTEST_SKIP() << "records come from the general heap under the sanitizers";
    const std::size_t before = PoolOf<CJoint>().SlotsInUse();
    std::vector<std::unique_ptr<CJoint>> joints;
    {
        const ReservedRecordSlots<CJoint> reserved(10);
        EXPECT_EQ(PoolOf<CJoint>().SlotsInUse(), before + 10);
        {
            // A second reservation on the same thread sets nothing aside.
            const ReservedRecordSlots<CJoint> inner(5);
            EXPECT_EQ(PoolOf<CJoint>().SlotsInUse(), before + 10);
        }
        for (int i = 0; i < 4; ++i) joints.push_back(std::make_unique<CJoint>());
        // Another thread's records do not take this thread's slots.
        std::thread other([] { auto joint = std::make_unique<CJoint>(); });
        other.join();
        // Records taken from the reserved slots were counted when they were set aside.
        EXPECT_EQ(PoolOf<CJoint>().SlotsInUse(), before + 10);
    }
    EXPECT_EQ(PoolOf<CJoint>().SlotsInUse(), before + 4);
    // More records than reserved: the rest come one by one.
    {
        const ReservedRecordSlots<CJoint> reserved(2);
        for (int i = 0; i < 5; ++i) joints.push_back(std::make_unique<CJoint>());
    }
    EXPECT_EQ(PoolOf<CJoint>().SlotsInUse(), before + 9);
    std::set<CJoint*> distinct;
    for (const auto& joint : joints) distinct.insert(joint.get());
    EXPECT_EQ(distinct.size(), joints.size());
    joints.clear();
    EXPECT_EQ(PoolOf<CJoint>().SlotsInUse(), before);
}

TEST(RecordPool, SlotsTakenOnOneThreadServeRecordsMadeOnOthersInOrder)
{
    if (!kRecordPoolsOn) GTEST_SKIP() << "records come from the general heap under the sanitizers";
    const std::size_t before = PoolOf<CMember>().SlotsInUse();
    std::vector<std::unique_ptr<CMember>> members(12);
    {
        const ReservedRecordSlots<CMember> reserved(13);
        // More than are left: none is taken.
        EXPECT_EQ(TakeReservedRecordSlots<CMember>(14), nullptr);
        void** slots = TakeReservedRecordSlots<CMember>(10);
        ASSERT_NE(slots, nullptr);
        const std::vector<void*> expected(slots, slots + 10);
        // Three threads, each a run of the slots; the last makes one record
        // fewer than its run holds, and the slot left goes back to the pool.
        const int runs[3][2] = {{0, 4}, {4, 8}, {8, 10}};
        std::vector<std::thread> threads;
        for (const auto& run : runs) {
            threads.emplace_back([&, run] {
                const RecordSlotsForThread<CMember> use(slots + run[0], slots + run[1]);
                const int made = run[1] == 10 ? run[1] - run[0] - 1 : run[1] - run[0];
                for (int i = run[0]; i < run[0] + made; ++i)
                    members[static_cast<std::size_t>(i)] = std::make_unique<CMember>();
            });
        }
        for (std::thread& thread : threads) thread.join();
        for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(static_cast<void*>(members[i].get()), expected[i]) << i;
        EXPECT_EQ(PoolOf<CMember>().SlotsInUse(), before + 12);
        // On the thread that reserved them: the given slot first, then the
        // two of its own left, once the given one is done with.
        void** one = TakeReservedRecordSlots<CMember>(1);
        ASSERT_NE(one, nullptr);
        void* const given = *one;
        {
            const RecordSlotsForThread<CMember> use(one, one + 1);
            members[9] = std::make_unique<CMember>();
        }
        EXPECT_EQ(static_cast<void*>(members[9].get()), given);
        members[10] = std::make_unique<CMember>();
        members[11] = std::make_unique<CMember>();
        // With no slots given, a thread's records come from the pool as before.
        std::thread plain([] {
            const RecordSlotsForThread<CMember> use(nullptr, nullptr);
            auto member = std::make_unique<CMember>();
        });
        plain.join();
        // Every record made here came from the slots set aside.
        EXPECT_EQ(PoolOf<CMember>().SlotsInUse(), before + 12);
    }
    std::set<CMember*> distinct;
    for (const auto& member : members) distinct.insert(member.get());
    EXPECT_EQ(distinct.size(), members.size());
    members.clear();
    EXPECT_EQ(PoolOf<CMember>().SlotsInUse(), before);
}

TEST(RecordPool, FreesGatheredOnAThreadGoBackWhenTheGatheringEnds)
{
    if (!kRecordPoolsOn) GTEST_SKIP() << "records come from the general heap under the sanitizers";
    const std::size_t joints = PoolOf<CJoint>().SlotsInUse();
    const std::size_t members = PoolOf<CMember>().SlotsInUse();
    std::vector<std::unique_ptr<CJoint>> madeJoints;
    std::vector<std::unique_ptr<CMember>> madeMembers;
    for (int i = 0; i < 50; ++i) {
        madeJoints.push_back(std::make_unique<CJoint>());
        madeMembers.push_back(std::make_unique<CMember>());
    }
    std::set<void*> freed;
    for (const auto& joint : madeJoints) freed.insert(joint.get());
    {
        GatheredRecordFrees gathered;
        EXPECT_EQ(GatheredRecordFrees::OfThisThread(), &gathered);
        {
            // A second one on the same thread gathers nothing of its own.
            GatheredRecordFrees inner;
            EXPECT_EQ(GatheredRecordFrees::OfThisThread(), &gathered);
            madeJoints.clear();
        }
        // Still held: the slots go back when the first one ends.
        EXPECT_EQ(PoolOf<CJoint>().SlotsInUse(), joints + 50);
        madeMembers.clear();
        EXPECT_EQ(PoolOf<CMember>().SlotsInUse(), members + 50);
        // Another thread frees at once.
        std::thread([] {
            EXPECT_EQ(GatheredRecordFrees::OfThisThread(), nullptr);
            auto joint = std::make_unique<CJoint>();
        }).join();
        EXPECT_EQ(PoolOf<CJoint>().SlotsInUse(), joints + 50);
    }
    EXPECT_EQ(GatheredRecordFrees::OfThisThread(), nullptr);
    EXPECT_EQ(PoolOf<CJoint>().SlotsInUse(), joints);
    EXPECT_EQ(PoolOf<CMember>().SlotsInUse(), members);
    // The gathered slots are handed out again, and nothing twice.
    std::set<void*> again;
    std::vector<std::unique_ptr<CJoint>> remade;
    for (int i = 0; i < 50; ++i) {
        remade.push_back(std::make_unique<CJoint>());
        again.insert(remade.back().get());
    }
    EXPECT_EQ(again.size(), 50u);
    EXPECT_EQ(again, freed);
}
