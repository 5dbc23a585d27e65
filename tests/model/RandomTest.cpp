/*
 * Follows the CVA random data from resource text to drawn numbers. LoadResourceLines supplies the
 * raw lines, LoadCVARandomData cuts out the wanted section, and CRandom turns that into numbered
 * sets that serve titles, draws and histogram bins. Sets count from 1 and are read on first need,
 * either by ReadRandomData or by a first draw or bin request. Every set keeps its own draw
 * position, which tests can store and restore. The last test leaves the resource aside and lets
 * two threads ask one CRandom for generated sets.
 */
#include "model/NumberText.h"
#include "model/Random.h"
#include "model/Resources.h"
#include "model/TextFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace {

// Uses EXPECT_TRUE because the ASSERT macros of GoogleTest return without a value and so compile
// only in void functions. After a failed load the caller still runs, with whatever lines there
// are.
StringList EmbeddedCVALines()
{
    StringList raw;
    EXPECT_TRUE(LoadResourceLines(IDR_CVA_RANDOM_DATA, raw));
    StringList lines;
    EXPECT_TRUE(LoadCVARandomData(raw, lines));
    return lines;
}

class RandomTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT has left the test early, so a resource hidden by one test cannot
    // spoil the next one that loads the embedded data.
    void TearDown() override { ClearResourceOverrides(); }
};

TEST_F(RandomTest, EmbeddedDataHoldsFiveSets)
{
    const StringList lines = EmbeddedCVALines();
    // A header keeps its full text here. CRandom takes only the part between the first and second
    // comma as title, so this set is called "Normal distribution".
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Name = 3, Normal distribution, Mean = 1.0, Std dev = 0.04"), 1);
    CRandom random(lines);
    ASSERT_TRUE(random.ReadRandomData());
    EXPECT_EQ(random.GetErrorText(), "");
    ASSERT_EQ(random.GetSetCount(), 5);

    const struct {
        const char* title;
        int count;
        double minimum;
        double maximum;
    } sets[] = {
        {"Uniform distribution 0.95 to 1.05", 20000, 0.9500025, 1.0499974},
        {"Uniform distribution 0.90 to 1.10", 10000, 0.9, 1.1},
        {"Normal distribution", 10000, 0.8396262527, 1.1382315531},
        {"50 ksi Skewed", 6438, 1.000039925, 1.637792525},
        {"36 ksi Skewed", 3394, 1.000281379, 1.388798316},
    };
    for (int i = 1; i <= 5; ++i) {
        // The array counts from 0 and the sets from 1. The bounds are compared exactly, so parsing
        // must give the same double as the literal.
        const auto& expected = sets[i - 1];
        const CRandomData* set = random.GetSet(i);
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->GetSetNumber(), i);
        EXPECT_EQ(random.GetTitle(static_cast<std::uint16_t>(i)), expected.title);
        EXPECT_EQ(set->GetValueCount(), expected.count) << i;
        EXPECT_EQ(set->GetMinimum(), expected.minimum) << i;
        EXPECT_EQ(set->GetMaximum(), expected.maximum) << i;
        // -1 means nothing drawn yet. A draw steps forward first and then reads, so the first one
        // returns value 0.
        EXPECT_EQ(set->GetDrawPosition(), -1);
    }
}

TEST_F(RandomTest, DrawsCycleThroughTheValuesInTextOrder)
{
    const StringList lines = EmbeddedCVALines();
    CRandom random(lines);
    // GetSet does not start the read, whereas GetNextValue does. The pointer must therefore be
    // fetched again after the first draw.
    const CRandomData* set = random.GetSet(1); // not read yet
    EXPECT_EQ(set, nullptr);
    const double first = random.GetNextValue(1);
    set = random.GetSet(1);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(first, set->GetValue(0));
    // Value 0 is already drawn, so this takes values 1 to 19999 and the next draw wraps to the
    // start.
    for (int i = 1; i < 20000; ++i) ASSERT_EQ(random.GetNextValue(1), set->GetValue(i)) << i;
    EXPECT_EQ(random.GetNextValue(1), first);
}

TEST_F(RandomTest, StoredStartPositionsGiveRepeatableDraws)
{
    const StringList lines = EmbeddedCVALines();
    CRandom a(lines);
    CRandom b(lines);
    ASSERT_TRUE(a.ReadRandomData());
    ASSERT_TRUE(b.ReadRandomData());
    for (CRandom* r : {&a, &b}) {
        // 1234 lies inside every set, the shortest having 3394 values.
        for (int s = 1; s <= 5; ++s) r->GetSet(s)->SetDrawPosition(1234);
    }
    for (int i = 0; i < 5000; ++i) {
        // Takes the sets in turn, 1000 draws each. Every set moves from value 1235 to 2234, so
        // none wraps here.
        const auto set = static_cast<std::uint16_t>(1 + i % 5);
        ASSERT_EQ(a.GetNextValue(set), b.GetNextValue(set)) << i;
    }

    CRandomData* set5 = a.GetSet(5);
    // 3393 is the last index of 3394 values, so the next draw wraps to value 0.
    set5->SetDrawPosition(3393);
    EXPECT_EQ(a.GetNextValue(5), set5->GetValue(0));
    set5->SetDrawPosition(0);
    EXPECT_EQ(a.GetNextValue(5), set5->GetValue(1));
    set5->SetDrawPosition(70000); // beyond the last value
    EXPECT_EQ(a.GetNextValue(5), set5->GetValue(0));
    // Adding one to INT_MAX overflows a signed int, so the position has to be checked against the
    // count before it is stepped.
    set5->SetDrawPosition(INT_MAX);
    EXPECT_EQ(a.GetNextValue(5), set5->GetValue(0));
    // Positions below -1 do not wrap; the draw reports a missing value.
    set5->SetDrawPosition(-5);
    EXPECT_EQ(a.GetNextValue(5), kMissingValue);
}

TEST_F(RandomTest, InvalidSetsAndBins)
{
    const StringList lines = EmbeddedCVALines();
    CRandom random(lines);
    // Set 0 never throws: it gives a missing value, an empty title and a zero bin. Set 6, past the
    // end, throws only for a draw.
    EXPECT_EQ(random.GetNextValue(0), kMissingValue);
    EXPECT_EQ(random.GetTitle(0), "");
    EXPECT_EQ(random.GetTitle(6), "");
    EXPECT_EQ(random.GetHistogramBin(0, 3), 0.0);
    EXPECT_EQ(random.GetHistogramBin(6, 3), 0.0);
    EXPECT_THROW(random.GetNextValue(6), CQuarbError);
    // Bins run from 0 to 14. A bin outside that range throws when the set exists.
    EXPECT_THROW(random.GetHistogramBin(1, 15), CQuarbError);
    EXPECT_THROW(random.GetHistogramBin(1, -1), CQuarbError);
    try {
        random.GetNextValue(6);
    } catch (const CQuarbError& e) {
        EXPECT_EQ(std::string(e.what()), "CVA data set 6 does not exist");
    }
}

TEST_F(RandomTest, HistogramCountsEveryValueOnce)
{
    const StringList lines = EmbeddedCVALines();
    CRandom random(lines);
    for (std::uint16_t s = 1; s <= 5; ++s) {
        // Has to come before GetSet, which returns null until the sets are read. This call also
        // brings the histogram of the set up to date and returns the lower bound of the bin.
        const double lowest = random.GetHistogramBin(s, 0);
        const CRandomData* set = random.GetSet(s);
        ASSERT_TRUE(set->IsHistogramCurrent());
        EXPECT_EQ(lowest, set->GetMinimum());
        // Fifteen equal bins span the values. Set 2 runs from 0.9 to 1.1, so its width is about
        // 0.0133 and bin 14 starts near 1.0867.
        const double width = (set->GetMaximum() - set->GetMinimum()) / 15;
        EXPECT_DOUBLE_EQ(random.GetHistogramBin(s, 14), set->GetMinimum() + 14 * width);
        int total = 0;
        for (int bin = 0; bin < 15; ++bin) total += set->GetBinCount(bin);
        EXPECT_EQ(total, set->GetValueCount());
        // By plain division the maximum falls at index 15, one past the end, so it has to be
        // counted in bin 14.
        EXPECT_GE(set->GetBinCount(14), 1); // the maximum
    }
}

TEST_F(RandomTest, HistogramOfEqualValuesPutsAllInTheLastBin)
{
    // Minimum and maximum coincide, so the bin width is zero and cannot be divided by. Each value
    // equals the maximum and goes to bin 14.
    const StringList lines{"Name = 1, Flat", "1.0", "1.0", "1.0"};
    CRandom random(lines);
    EXPECT_EQ(random.GetHistogramBin(1, 0), 1.0);
    EXPECT_EQ(random.GetSet(1)->GetBinCount(14), 3);
    EXPECT_EQ(random.GetSet(1)->GetBinCount(0), 0);
}

TEST_F(RandomTest, EmptySetGivesNoValuesAndZeroBounds)
{
    // The first header has neither title nor values, and the next header ends its set. The keyword
    // matches in either case, and text after the title is dropped.
    const StringList lines{"Name = 1", "NAME = 2, Two, ignored", "0.5"};
    CRandom random(lines);
    ASSERT_TRUE(random.ReadRandomData());
    ASSERT_EQ(random.GetSetCount(), 2);
    EXPECT_EQ(random.GetTitle(1), "");
    EXPECT_EQ(random.GetTitle(2), "Two");
    EXPECT_EQ(random.GetNextValue(1), kMissingValue);
    for (int bin = 0; bin < 15; ++bin) {
        EXPECT_EQ(random.GetHistogramBin(1, bin), 0.0);
        EXPECT_EQ(random.GetSet(1)->GetBinCount(bin), 0);
    }
    EXPECT_EQ(random.GetNextValue(2), 0.5);
    // With a single value every draw wraps back to it.
    EXPECT_EQ(random.GetNextValue(2), 0.5);
}

TEST_F(RandomTest, ValueBeforeTheFirstHeaderFailsOnce)
{
    const StringList lines{"1.02", "Name = 1, One", "1.0"};
    CRandom random(lines);
    EXPECT_FALSE(random.ReadRandomData());
    EXPECT_EQ(random.GetErrorText(), "Invalid pointer to Random Data");
    // A failed read still counts as done: the second call returns true without trying again, no
    // sets exist, and the error text stays until Clear.
    EXPECT_TRUE(random.ReadRandomData());
    EXPECT_EQ(random.GetSetCount(), 0);
    EXPECT_EQ(random.GetErrorText(), "Invalid pointer to Random Data");
    random.Clear();
    EXPECT_FALSE(random.IsLoaded());
    EXPECT_EQ(random.GetErrorText(), "");
}

TEST(LoadCVARandomDataTest, CopiesTheLinesBetweenBeginAndEnd)
{
    const StringList raw{"intro", "Name = 9, skipped", "begin section - cva random data", "Name = 1, A",
                         "0.9",   "END SECTION - CVA RANDOM DATA", "1.5"};
    StringList lines{"old"};
    EXPECT_TRUE(LoadCVARandomData(raw, lines));
    EXPECT_EQ(lines, (StringList{"Name = 1, A", "0.9"}));

    // Without a begin line the result is empty, yet the call succeeds and the old content of the
    // list is gone.
    EXPECT_TRUE(LoadCVARandomData({"Name = 1, A", "0.9"}, lines));
    EXPECT_TRUE(lines.empty());

    // Markers match in any case but need their full text, so a bare "end section" is data. With no
    // end line the section runs to the last line.
    EXPECT_TRUE(LoadCVARandomData({"BEGIN SECTION - CVA Random Data", "1", "end section", "2"}, lines));
    EXPECT_EQ(lines, (StringList{"1", "end section", "2"}));
}

TEST_F(RandomTest, MissingResourceCannotBeRead)
{
    HideResource(IDR_CVA_RANDOM_DATA);
    StringList raw;
    EXPECT_FALSE(LoadResourceLines(IDR_CVA_RANDOM_DATA, raw));
    SetResourceOverride(IDR_CVA_RANDOM_DATA, "");
    EXPECT_FALSE(LoadResourceLines(IDR_CVA_RANDOM_DATA, raw));
}

} // namespace

// The CVA worker and the curve dialog may both ask for the sets first: they are
// read once, and no caller sees them before the read has ended.
TEST(RandomReadOnce, ASecondCallerSeesEverySetOrWaits)
{
    // The read must last long enough for the other thread to arrive while it is running. Timing
    // varies, hence the repeated attempts.
    constexpr int kSets = 4000;
    StringList lines;
    for (int s = 1; s <= kSets; ++s) {
        lines.push_back(Format("Name = %d, Set %d", s, s));
        for (int v = 0; v < 6; ++v) lines.push_back(Format("%d.5", v));
    }
    for (int attempt = 0; attempt < 5; ++attempt) {
        SCOPED_TRACE(attempt);
        // One caller waits until the sets count as read; the other reads.
        {
            CRandom random(lines);
            int seen = -1;
            std::thread dialog([&] {
                while (!random.IsLoaded()) std::this_thread::yield();
                random.ReadRandomData();
                seen = random.GetSetCount();
            });
            EXPECT_TRUE(random.ReadRandomData());
            // Joining first makes the write to seen visible here; reading it earlier would be a
            // data race.
            dialog.join();
            EXPECT_EQ(seen, kSets);
        }
        // Both ask at once.
        {
            CRandom random(lines);
            // Each thread writes its own element, so no lock is needed before the join.
            int counts[2] = {-1, -1};
            std::thread worker([&] {
                random.ReadRandomData();
                counts[0] = random.GetSetCount();
            });
            random.ReadRandomData();
            counts[1] = random.GetSetCount();
            worker.join();
            EXPECT_EQ(counts[0], kSets);
            EXPECT_EQ(counts[1], kSets);
            EXPECT_EQ(random.GetSet(kSets)->GetValueCount(), 6);
        }
    }
}
