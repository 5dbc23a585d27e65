#include "analysis/Renumber.h"

#include "model/Common.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

struct Numbered {
    std::vector<std::uint16_t> map;
    std::vector<std::uint16_t> positions;
    std::vector<std::string> messages;
    int bandwidth = 0;
};

Numbered NumberJoints(const RenumberInput& in, int threads = 1)
{
    Numbered r;
    CRenumber renumber(in);
    renumber.Renumber(
        r.map, r.positions, [&](const std::string& m) { r.messages.push_back(m); }, threads);
    r.bandwidth = renumber.Bandwidth();
    return r;
}

// A lattice of width x height joints with width random extra couplings between
// neighbouring rows, a plate, and (when split) a second, disconnected chain; the
// active joints shuffled.
RenumberInput RandomLattice(std::mt19937& rng, int width, int height, bool split)
{
    RenumberInput in;
    auto label = [&](int i, int j) { return 1 + i * width + j; };
    for (int i = 0; i < height; ++i)
        for (int j = 0; j < width; ++j) {
            in.activeJoints.push_back(label(i, j));
            if (j + 1 < width) in.members.emplace_back(label(i, j), label(i, j + 1));
            if (i + 1 < height) in.members.emplace_back(label(i, j), label(i + 1, j));
        }
    std::uniform_int_distribution<int> row(0, height - 2), column(0, width - 1);
    for (int k = 0; k < width; ++k) {
        const int i = row(rng);
        in.members.emplace_back(label(i, column(rng)), label(i + 1, (column(rng) + 1) % width) + 0);
    }
    // Repeated couplings would be refused: keep the first of each pair.
    std::vector<std::pair<int, int>> unique;
    for (auto [a, b] : in.members) {
        if (a == b) continue;
        bool seen = false;
        for (auto [c, d] : unique) seen = seen || (c == a && d == b) || (c == b && d == a);
        if (!seen) unique.emplace_back(a, b);
    }
    in.members = unique;
    in.plates.push_back({label(0, 0), label(1, 1 % width), label(2, 0), 0, 0, 0, 0, 0});
    if (split) {
        const int first = label(height, 0);
        for (int k = 0; k < 4; ++k) in.activeJoints.push_back(first + k);
        for (int k = 0; k < 3; ++k) in.members.emplace_back(first + k, first + k + 1);
    }
    std::shuffle(in.activeJoints.begin(), in.activeJoints.end(), rng);
    return in;
}

// Every try in full, on one thread, the choice as the rule makes it: the first
// start with the smallest bandwidth, the search ending at a start below 6.
Numbered NumberFinishingEveryTry(const RenumberInput& in)
{
    CRenumber full(in);
    full.BuildConnectivity();
    Numbered r;
    auto onMessage = [&](const std::string& m) { r.messages.push_back(m); };
    int best = 10000, bestStart = 0;
    for (int start : in.activeJoints) {
        full.NumberFrom(start, r.map, r.positions, onMessage);
        full.CalcBandwidth(r.map);
        if (full.Bandwidth() < best) {
            bestStart = start;
            if (full.Bandwidth() < 6) break;
            best = full.Bandwidth();
        }
    }
    full.NumberFrom(bestStart, r.map, r.positions, onMessage);
    full.CalcBandwidth(r.map);
    r.bandwidth = full.Bandwidth();
    return r;
}

} // namespace

TEST(Renumber, ChainFromItsFirstJointHasBandwidthTwo)
{
    RenumberInput in;
    in.activeJoints = {1, 2, 3, 4, 5};
    in.members = {{1, 2}, {2, 3}, {3, 4}, {4, 5}};
    Numbered r = NumberJoints(in);
    EXPECT_EQ(r.bandwidth, 2);
    EXPECT_EQ(r.positions, (std::vector<std::uint16_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(r.map[5], 5);
    EXPECT_TRUE(r.messages.empty());
}

TEST(Renumber, CandidateOrderFollowsTheInsertionRule)
{
    // Joint 1's neighbours 10, 20, 30 have 1, 3 and 2 unnumbered neighbours of their own.
    // Inserted in that order the list reads 30, 10, 20, and positions are given from
    // its tail: 20, 10, 30.
    RenumberInput in;
    in.activeJoints = {1, 10, 20, 30, 21, 22, 31};
    in.members = {{1, 10}, {1, 20}, {1, 30}, {20, 21}, {20, 22}, {30, 31}};
    RenumberInput one = in;
    CRenumber renumber(one);
    renumber.BuildConnectivity();
    std::vector<std::uint16_t> map, positions;
    renumber.NumberFrom(1, map, positions, nullptr);
    ASSERT_GE(positions.size(), 5u);
    EXPECT_EQ(positions[2], 20);
    EXPECT_EQ(positions[3], 10);
    EXPECT_EQ(positions[4], 30);
}

TEST(Renumber, DisconnectedPartFollowsInJointOrder)
{
    RenumberInput in;
    in.activeJoints = {1, 2, 3, 7, 8};
    in.members = {{1, 2}, {2, 3}, {8, 7}};
    Numbered r = NumberJoints(in);
    EXPECT_EQ(r.positions, (std::vector<std::uint16_t>{0, 1, 2, 3, 7, 8}));
    ASSERT_FALSE(r.messages.empty());
    EXPECT_EQ(r.messages.back(), "  Adding disconnected joints");
}

TEST(Renumber, Failures)
{
    RenumberInput repeated;
    repeated.activeJoints = {1, 2};
    repeated.members = {{1, 2}, {2, 1}};
    try {
        NumberJoints(repeated);
        FAIL();
    } catch (const CQuarbError& e) {
        EXPECT_STREQ(e.what(), "Renumber joints failed - repeated member connectivity.");
    }

    RenumberInput empty;
    try {
        NumberJoints(empty);
        FAIL();
    } catch (const CQuarbError& e) {
        EXPECT_STREQ(e.what(), "Renumber joints failed - renumber joint not found.");
    }

    // A plate edge that repeats a member is no failure.
    RenumberInput plate;
    plate.activeJoints = {1, 2, 3};
    plate.members = {{1, 2}};
    plate.plates = {{1, 2, 3, 0, 0, 0, 0, 0}};
    EXPECT_NO_THROW(NumberJoints(plate));
}

TEST(Renumber, KeepsTheStartWithTheSmallestBandwidth)
{
    // A star of seven leaves tried hub first: the hub gives bandwidth 8, leaf 1
    // gives 7 (hub second), and the later leaves, equally good, do not replace it.
    RenumberInput in;
    in.activeJoints = {5, 1, 2, 3, 4, 6, 7, 8};
    for (int leaf : {1, 2, 3, 4, 6, 7, 8}) in.members.push_back({5, leaf});
    Numbered r = NumberJoints(in);
    EXPECT_EQ(r.positions[1], 1);
    EXPECT_EQ(r.positions[2], 5);
    EXPECT_EQ(r.bandwidth, 7);
}

// Tries that are given up early, on one thread or shared among several, never
// change the choice: on lattices with extra random couplings, a plate and a second,
// disconnected part, the numbering and the progress lines equal those of finishing
// every try. Wide lattices never go below 6; narrow ones do, at a start somewhere
// in the shuffled order, which ends the search there.
TEST(Renumber, GivingUpHopelessStartsKeepsTheNumberingOfFinishingEveryTry)
{
    struct Case {
        int width, height;
    };
    const Case cases[] = {{3, 12}, {4, 12}, {5, 12}, {6, 12}, {7, 12}, {8, 12},
                          {4, 60}, {9, 40}, {1, 50}, {2, 30}, {2, 80}};
    std::mt19937 rng(17);
    int trial = 0, belowSix = 0;
    for (const Case& c : cases) {
        for (int repeat = 0; repeat < 3; ++repeat, ++trial) {
            SCOPED_TRACE(testing::Message() << "width " << c.width << " height " << c.height << " trial " << trial);
            const RenumberInput in = RandomLattice(rng, c.width, c.height, trial % 2 == 1);
            const Numbered full = NumberFinishingEveryTry(in);
            if (full.bandwidth < 6) ++belowSix;
            for (int threads : {1, 2, 3, 8}) {
                SCOPED_TRACE(threads);
                const Numbered r = NumberJoints(in, threads);
                EXPECT_EQ(r.bandwidth, full.bandwidth);
                EXPECT_EQ(r.positions, full.positions);
                EXPECT_EQ(r.map, full.map);
                EXPECT_EQ(r.messages, full.messages);
            }
        }
    }
    // Both ways of ending the search are met.
    EXPECT_GT(belowSix, 0);
    EXPECT_LT(belowSix, trial);
}

// Plates couple joints that members do not, repeat members' couplings and may name
// a joint twice (a coupling of the joint with itself): the tries' counts of
// unnumbered neighbours still give the numbering of finishing every try.
TEST(Renumber, PlatesRepeatingJointsAndMembersKeepTheNumberingOfFinishingEveryTry)
{
    struct Case {
        int width, height;
    };
    const Case cases[] = {{3, 12}, {5, 20}, {8, 12}, {2, 30}};
    std::mt19937 rng(29);
    int trial = 0;
    for (const Case& c : cases) {
        for (int repeat = 0; repeat < 2; ++repeat, ++trial) {
            SCOPED_TRACE(testing::Message() << "width " << c.width << " height " << c.height << " trial " << trial);
            RenumberInput in = RandomLattice(rng, c.width, c.height, trial % 2 == 1);
            auto label = [&](int i, int j) { return 1 + i * c.width + j; };
            const int top = c.height - 1, mid = c.height / 2;
            in.plates.push_back({label(top, 0), label(top, 0), label(top - 1, c.width - 1), label(top - 2, 0), 0, 0, 0, 0});
            in.plates.push_back({label(mid, 0), 0, label(mid + 1, 0), label(mid, c.width - 1), label(mid - 1, c.width - 1),
                                 label(mid + 2, c.width / 2), 0, label(mid - 2, 0)});
            const Numbered full = NumberFinishingEveryTry(in);
            for (int threads : {1, 3, 8}) {
                SCOPED_TRACE(threads);
                const Numbered r = NumberJoints(in, threads);
                EXPECT_EQ(r.bandwidth, full.bandwidth);
                EXPECT_EQ(r.positions, full.positions);
                EXPECT_EQ(r.map, full.map);
                EXPECT_EQ(r.messages, full.messages);
            }
        }
    }
}

// The search ends at the first start below 6 even when a later, smaller start
// finishes first on another thread. Two chains: from a start on the long one the
// short one follows in the scrambled order of its joints (bandwidth 9); from the
// short one's middle joint 3, from its end joint 2, the long one following in
// chain order. Sixteen starts on the long chain come first, then the middle joint,
// which ends the search with 3, then the end joint, likely tried at the same time.
TEST(Renumber, FirstStartBelowSixEndsTheSearchOnAnyThreadCount)
{
    RenumberInput in;
    // The long chain long enough that sixteen tries on it outlast starting a thread.
    const int longChain = 3000;
    for (int label = 1; label < longChain; ++label) in.members.emplace_back(label, label + 1);
    for (int label = 5001; label < 5010; ++label) in.members.emplace_back(label, label + 1);
    for (int label = 1; label <= 16; ++label) in.activeJoints.push_back(label);
    for (int label : {5005, 5001, 5008, 5003, 5010, 5006, 5002, 5009, 5004, 5007}) in.activeJoints.push_back(label);
    for (int label = 17; label <= longChain; ++label) in.activeJoints.push_back(label);
    const Numbered full = NumberFinishingEveryTry(in);
    ASSERT_EQ(full.bandwidth, 3);
    ASSERT_EQ(full.positions[1], 5005);
    for (int threads : {1, 2, 8}) {
        for (int repeat = 0; repeat < 20; ++repeat) {
            SCOPED_TRACE(testing::Message() << threads << " threads, run " << repeat);
            const Numbered r = NumberJoints(in, threads);
            EXPECT_EQ(r.bandwidth, full.bandwidth);
            EXPECT_EQ(r.positions, full.positions);
            EXPECT_EQ(r.messages, full.messages);
        }
    }
}

namespace {

// A lattice tower: levels of joints round a ring (ring joints per level), each joint
// joined to the next round its ring and to the joint above, one diagonal per face
// panel (every other panel leaning the other way), optionally a second, disconnected
// chain; the active joints in level order or shuffled.
RenumberInput RingTower(std::mt19937& rng, int ring, int levels, bool shuffled, bool split)
{
    RenumberInput in;
    auto label = [&](int level, int j) { return 1 + level * ring + (j % ring); };
    for (int level = 0; level < levels; ++level)
        for (int j = 0; j < ring; ++j) {
            in.activeJoints.push_back(label(level, j));
            if (ring > 2 || j + 1 < ring) in.members.emplace_back(label(level, j), label(level, j + 1));
            if (level + 1 < levels) {
                in.members.emplace_back(label(level, j), label(level + 1, j));
                if (ring > 2 && (level + j) % 2 == 0) in.members.emplace_back(label(level, j), label(level + 1, j + 1));
            }
        }
    if (split) {
        const int first = label(levels, 0);
        for (int k = 0; k < 5; ++k) in.activeJoints.push_back(first + k);
        for (int k = 0; k < 4; ++k) in.members.emplace_back(first + k, first + k + 1);
    }
    if (shuffled) std::shuffle(in.activeJoints.begin(), in.activeJoints.end(), rng);
    return in;
}

} // namespace

// Every start's whole numbering has at least the bandwidth its bound gives, so leaving
// out the starts whose bound reaches the best so far keeps the choice; on towers the
// bound leaves out many starts, and the numbering equals that of finishing every try.
TEST(Renumber, StartsLeftOutByTheirLowestBandwidthKeepTheNumberingOfFinishingEveryTry)
{
    struct Case {
        int ring, levels;
        bool shuffled, split;
    };
    const Case cases[] = {{4, 40, false, false}, {4, 40, true, false},  {8, 30, false, true}, {8, 30, true, true},
                          {12, 25, false, false}, {2, 60, true, false}, {3, 50, false, true}, {6, 12, true, false},
                          {1, 40, false, false}};
    std::mt19937 rng(41);
    int leftOut = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ring " << c.ring << " levels " << c.levels << (c.shuffled ? " shuffled" : "")
                                        << (c.split ? " split" : ""));
        const RenumberInput in = RingTower(rng, c.ring, c.levels, c.shuffled, c.split);
        CRenumber full(in);
        full.BuildConnectivity();
        const std::vector<int> lowest = full.LowestBandwidths();
        ASSERT_EQ(lowest.size(), in.activeJoints.size());
        const Numbered best = NumberFinishingEveryTry(in);
        std::vector<std::uint16_t> map, positions;
        for (std::size_t i = 0; i < in.activeJoints.size(); ++i) {
            full.NumberFrom(in.activeJoints[i], map, positions, nullptr);
            full.CalcBandwidth(map);
            EXPECT_GE(full.Bandwidth(), lowest[i]) << "start " << in.activeJoints[i];
            if (lowest[i] > best.bandwidth) ++leftOut;
        }
        for (int threads : {1, 3, 8}) {
            SCOPED_TRACE(threads);
            const Numbered r = NumberJoints(in, threads);
            EXPECT_EQ(r.bandwidth, best.bandwidth);
            EXPECT_EQ(r.positions, best.positions);
            EXPECT_EQ(r.map, best.map);
            EXPECT_EQ(r.messages, best.messages);
        }
    }
    EXPECT_GT(leftOut, 0);
}
