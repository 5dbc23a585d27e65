// The capacity variation analysis: draws, repeatability across thread counts,
// its run records and member counts, and its failures.
#include "LimitTestModel.h"

#include "analysis/LimitResults.h"
#include "model/NumberText.h"
#include "model/Random.h"
#include "model/RandomData.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// One vertical bar pulled up by 100 kips (incremented), tension capacity 60
// kips varied by the set `set`: each run collapses at f x 60 / 100.
std::string TensionBar(const std::string& cva, const std::string& options = "0.5,0.1,0.0005,10,500,0.001",
                       const std::string& limit = "30,,50,60,1")
{
    // Joint 1 is pinned and joint 2 is held in X and Y, so the bar alone carries FZ and its force
    // equals the applied load. In the default options 0.5 is the starting factor, 0.1 the
    // increment, 0.0005 the increment at which the search stops, 500 the run cap and 0.001 the
    // convergence; the bounds in the tests are built from these numbers.
    return LimitModelHeader("Analysis = Truss; Limit = T; Config = 1; LC = LC1; " + cva + " Options = " + options +
                            ";") +
           Lines({"Load Case = LC1; Angle = 0; Vel = 0; DLF = 0;", "Body = B1;",
                  "Joint = 1; ICD = 4; X = 0; Y = 0; Z = 0;", "Joint = 2; ICD = 4; X = 0; Y = 0; Z = 10;",
                  "Member = A; IQ = 15; JtA = 1; JtB = 2;",
                  "Member Group = A; Section = L4x4x1/4; Mat = 1; Limit = " + limit + ";", "Support = 1; Type = Pin;",
                  "Support = 2; Type = SpecDef; TX = 0; TY = 0;", "Joint Load = LC1; Joint = 2; FZ = 100; Inc = 0,0,1;",
                  "Component Configuration = C1; Body = B1;"});
}

// Copies the records by value, so a list taken before another Run of the same model can still be
// compared with what that Run leaves behind.
std::vector<CVACLFInfo> Records(LimitTestModel& m)
{
    std::vector<CVACLFInfo> records;
    for (const auto& r : m.Config(1)->CVAList) records.push_back(*r);
    return records;
}

void ExpectSameRecords(const std::vector<CVACLFInfo>& a, const std::vector<CVACLFInfo>& b)
{
    // Guards the indexing of b below. A fatal assertion returns from this helper only, so the
    // calling test carries on after a size mismatch.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].Run, b[i].Run);
        EXPECT_EQ(a[i].Seed, b[i].Seed);
        // Bit for bit.
        EXPECT_EQ(a[i].ConstantLoadFactor, b[i].ConstantLoadFactor) << i;
        EXPECT_EQ(a[i].IncrementedLoadFactor, b[i].IncrementedLoadFactor) << i;
        EXPECT_EQ(a[i].Error, b[i].Error);
    }
}

} // namespace

TEST(CVAAnalysis, EachRunCollapsesAtItsDrawnCapacity)
{
    ScopedFakeServices services;
    LimitTestModel m(TensionBar("CVA = T; Runs = 24; CVA Seed = 1234;"));
    ASSERT_TRUE(m.Run(4)) << m.Log();
    const std::vector<CVACLFInfo> runs = Records(m);
    // The code below reads runs[0] and divides by the count less one, so a wrong count has to end
    // the test here.
    ASSERT_EQ(runs.size(), 24u);
    const CRandomData* set = m.model->RandomData->GetSet(1);
    ASSERT_NE(set, nullptr);
    std::vector<double> expected;
    bool distinct = false;
    for (const CVACLFInfo& r : runs) {
        // The outer modulo wraps the last position round to the first value. With a set of 100
        // values, seed 1234 gives position 34 and reads value 35, while seed 99 gives 99 + 1 = 100
        // and reads value 0.
        EXPECT_TRUE(r.Error.empty()) << r.Error;
        // The first draw of a run is the value after position seed mod size.
        const double f = set->GetValue((r.Seed % set->GetValueCount() + 1) % set->GetValueCount());
        const double collapse = f * 60.0 / 100.0;
        expected.push_back(collapse);
        // A run may overshoot by the relative convergence of 0.001. For f = 0.9 the collapse is at
        // 0.54 and the highest accepted factor is 0.54054.
        EXPECT_LE(r.IncrementedLoadFactor, collapse * 1.001 + 1e-12) << r.Run;
        // The search stops short of collapse by up to two stop increments plus the convergence.
        // For a collapse at 0.54 the lowest accepted factor is 0.54 - 0.001 - 0.00054 = 0.53846.
        EXPECT_GE(r.IncrementedLoadFactor, collapse - 2 * 0.0005 - 0.001 * collapse) << r.Run;
        EXPECT_EQ(r.ConstantLoadFactor, 1.0);
        // The bounds above would also hold if all the runs shared one seed, so at least one result
        // has to differ from the first.
        distinct = distinct || r.IncrementedLoadFactor != runs[0].IncrementedLoadFactor;
        EXPECT_TRUE(m.Logged(Format("  %d: Seed = %d, Load Factors = %f, %f", r.Run, r.Seed, r.ConstantLoadFactor,
                                    r.IncrementedLoadFactor)));
    }
    EXPECT_TRUE(distinct);
    double mean = 0.0;
    for (double v : expected) mean += v;
    mean /= static_cast<double>(expected.size());
    double squares = 0.0;
    for (double v : expected) squares += (v - mean) * (v - mean);
    // This is the sample deviation, dividing by 23 for 24 runs; dividing by 24 would give a
    // slightly smaller figure.
    const double sd = std::sqrt(squares / static_cast<double>(expected.size() - 1));
    const CVASummary summary = SummarizeCVARuns(m.Config(1)->CVAList);
    EXPECT_EQ(summary.Runs, 24);
    EXPECT_EQ(summary.Failed, 0);
    // The expected mean uses exact collapse factors, while the runs end slightly below them, by up
    // to 0.00154 for a collapse at 0.54. The tolerance is of that order.
    EXPECT_NEAR(summary.Mean, mean, 0.0015);
    EXPECT_NEAR(summary.StdDev, sd, 0.0015);
    EXPECT_LE(summary.Min, summary.Mean);
    EXPECT_GE(summary.Max, summary.Mean);
    // The bar ends every run at its capacity.
    EXPECT_EQ(m.Config(1)->Members.Get(1)->CVACount, 24);
    EXPECT_TRUE(m.Logged("CVA seed = 1234"));
    EXPECT_TRUE(m.Logged("Capacity Variation Analysis complete"));
    EXPECT_EQ(m.Engine().QuietMode, 0);
    EXPECT_EQ(m.Engine().Running.load(), 0);
    // The varied capacity belongs to the runs: the group keeps its own.
    EXPECT_EQ(m.Config(1)->MemberGroups.Get(1)->LimitTensionCapacity, 60.0);
    // Calling back() on an empty list is undefined, so this check has to be fatal.
    ASSERT_FALSE(services.events.raised.empty());
    EXPECT_EQ(services.events.raised.back().first, 2);
}

TEST(CVAAnalysis, ASeededAnalysisRepeatsBitForBitOnAnyNumberOfThreads)
{
    ScopedFakeServices services;
    LimitTestModel m(ThreeBars("CVA = T; Runs = 16; CVA Seed = 77;"));
    ASSERT_TRUE(m.Run(1)) << m.Log();
    const std::vector<CVACLFInfo> one = Records(m);
    std::vector<int> counts;
    // Members are numbered from 1 and counts from 0, hence the i - 1 in the comparison below. The
    // counts are copied because the same model is analysed again.
    for (int i = 1; i <= 3; ++i) counts.push_back(m.Config(1)->Members.Get(i)->CVACount);
    ASSERT_EQ(one.size(), 16u);
    bool varied = false;
    for (const CVACLFInfo& r : one) varied = varied || r.IncrementedLoadFactor != one[0].IncrementedLoadFactor;
    // If the runs all gave the same factor, records committed in the wrong order could pass
    // unnoticed, so the comparison needs varied results.
    ASSERT_TRUE(varied) << m.Log();
    // The model is reused, so this also shows that nothing carries over from one analysis to the
    // next. Three threads cannot share 16 runs evenly, and the final 1 repeats the baseline after
    // the threaded analyses.
    for (int threads : {8, 3, 1}) {
        SCOPED_TRACE(threads);
        ASSERT_TRUE(m.Run(threads)) << m.Log();
        ExpectSameRecords(Records(m), one);
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(m.Config(1)->Members.Get(i)->CVACount, counts[static_cast<std::size_t>(i - 1)]);
    }
}

TEST(CVAAnalysis, LimitSeedsRunCountsAndTheRunRecords)
{
    ScopedFakeServices services;
    {
        // One run with a limit seed is that seed's run.
        LimitTestModel m(TensionBar("CVA = T; Runs = 1; CVA Seed = 5; Limit Seed = 4321;"));
        ASSERT_TRUE(m.Run()) << m.Log();
        const std::vector<CVACLFInfo> runs = Records(m);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].Seed, 4321);
        // The search starts at 0.5, so a larger result shows that it advanced. That needs a drawn
        // f above 0.5 / 0.6, about 0.833.
        EXPECT_GT(runs[0].IncrementedLoadFactor, 0.5);
    }
    {
        // A limit seed with several runs: every run draws alike.
        LimitTestModel m(TensionBar("CVA = T; Runs = 3; CVA Seed = 5; Limit Seed = 4321;"));
        ASSERT_TRUE(m.Run()) << m.Log();
        const std::vector<CVACLFInfo> runs = Records(m);
        ASSERT_EQ(runs.size(), 3u);
        for (const CVACLFInfo& r : runs) {
            EXPECT_EQ(r.Seed, 4321);
            EXPECT_EQ(r.IncrementedLoadFactor, runs[0].IncrementedLoadFactor);
        }
    }
    {
        // Seeds beyond the set's size do not all start at its first value.
        LimitTestModel a(TensionBar("CVA = T; Runs = 1; Limit Seed = 40001;"));
        LimitTestModel b(TensionBar("CVA = T; Runs = 1; Limit Seed = 50001;"));
        ASSERT_TRUE(a.Run());
        ASSERT_TRUE(b.Run());
        // The seeds differ by 10000, so with a set whose size divides 10000 both would start at
        // the same position and give equal factors. The check depends on the size of set 1.
        EXPECT_NE(Records(a)[0].IncrementedLoadFactor, Records(b)[0].IncrementedLoadFactor);
    }
    {
        // Every run fails at the run cap, keeps the factors it reached, and is counted.
        LimitTestModel m(TensionBar("CVA = T; Runs = 3; CVA Seed = 9;", "0.5,0.1,0.0005,10,2,0.001"));
        // Run still succeeds here: a run that reaches its cap is recorded with its error and does
        // not fail the whole analysis. The 2 in the options is that cap.
        ASSERT_TRUE(m.Run()) << m.Log();
        const std::vector<CVACLFInfo> runs = Records(m);
        ASSERT_EQ(runs.size(), 3u);
        for (const CVACLFInfo& r : runs) {
            EXPECT_EQ(r.Error, "Analysis failed - maximum number of runs exceeded.");
            EXPECT_TRUE(m.Logged(Format("  %d: Seed = %d, Error - %s", r.Run, r.Seed, r.Error.c_str())));
            EXPECT_GT(r.IncrementedLoadFactor, 0.0);
        }
        EXPECT_TRUE(m.Logged("Warning - 3 runs could not be completed due to errors"));
        // The bar's count covers completed runs, so three failed runs leave it at 0 although they
        // kept load factors.
        EXPECT_EQ(m.Config(1)->Members.Get(1)->CVACount, 0);
        EXPECT_EQ(SummarizeCVARuns(m.Config(1)->CVAList).Failed, 3);
    }
}

TEST(CVAAnalysis, FailuresEndTheAnalysisWithInvalidResults)
{
    ScopedFakeServices services;
    struct Case {
        std::string limit, error;
    } cases[] = {
        {"30,,50,60,9", "Error - Analysis failed - Member Group A has an invalid CVA curve specified"},
        {"30,,50,60", "Error - Analysis failed - At least one member group must have a CVA curve specified."},
    };
    for (const Case& c : cases) {
        LimitTestModel m(TensionBar("CVA = T; Runs = 3; CVA Seed = 9;", "0.5,0.1,0.0005,10,500,0.001", c.limit));
        EXPECT_FALSE(m.Run());
        EXPECT_TRUE(m.Logged(c.error)) << m.Log();
        EXPECT_TRUE(m.Logged("CVA Analysis Failed"));
        // The seed line is logged after the curves have been checked, so its absence shows that
        // the analysis ended before any run was drawn.
        EXPECT_FALSE(m.Logged("CVA seed = 9"));
        EXPECT_EQ(m.Engine().QuietMode, 0);
        EXPECT_EQ(m.Engine().Running.load(), 0);
        EXPECT_EQ(m.Engine().ResultsValid.load(), 0);
    }
    {
        // Unreadable random data: its error, and nothing run.
        const StringList bad = {"0.97", "NAME = 1, Late"};
        LimitTestModel m(TensionBar("CVA = T; Runs = 3; CVA Seed = 9;"));
        // The data is replaced after the model has been built, so the fault is met by Run and not
        // while the model text is read.
        m.model->RandomData = std::make_unique<CRandom>(bad);
        EXPECT_FALSE(m.Run());
        EXPECT_TRUE(m.Logged("Invalid pointer to Random Data")) << m.Log();
        EXPECT_FALSE(m.Logged("Checking model."));
        EXPECT_EQ(m.Engine().QuietMode, 0);
        EXPECT_EQ(m.Engine().Running.load(), 0);
    }
    // Both strings are matched as prefixes of progress lines. The first comes before any run is
    // reported, the second when run 2 is reported.
    for (const std::string stopAt : {"CVA seed = 3", "  2: Seed"}) {
        // A stop before the runs or during them: the runs are committed in
        // order up to the stop (the run it ended included); then the analysis
        // fails.
        LimitTestModel m(ThreeBars("CVA = T; Runs = 40; CVA Seed = 3;"));
        CAnalysis& engine = m.Engine();
        // The engine is driven directly because the test needs its own progress callback; the
        // model and thread count must therefore be set by hand.
        engine.Model = m.model.get();
        engine.Threads = 2;
        engine.RunAnalysis([&](const ProgressLine& l) {
            // The line is stored before the stop is requested, so the Logged checks below also see
            // the line that triggered it.
            m.lines.emplace_back(LineCode(l), l.Text);
            if (l.Text.rfind(stopAt, 0) == 0) engine.Interrupt = 1;
        });
        EXPECT_EQ(engine.ResultsValid.load(), 0);
        EXPECT_EQ(engine.Running.load(), 0);
        EXPECT_TRUE(m.Logged("Error - Analysis failed - user interupted.")) << m.Log();
        EXPECT_TRUE(m.Logged("CVA Analysis Failed"));
        EXPECT_FALSE(m.Logged("Capacity Variation Analysis complete"));
        const std::vector<CVACLFInfo> runs = Records(m);
        // Only the first prefix begins with C, so this picks the stop before the runs, which must
        // leave no records.
        if (stopAt[0] == 'C') {
            EXPECT_TRUE(runs.empty());
            continue;
        }
        // Run 3 is committed only when the stop ended it.
        ASSERT_GE(runs.size(), 2u);
        ASSERT_LE(runs.size(), 3u);
        // Two threads may finish runs out of order, yet the records must be numbered 1, 2, 3
        // without a gap.
        for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].Run, static_cast<int>(i) + 1);
        EXPECT_TRUE(runs[0].Error.empty());
        EXPECT_TRUE(runs[1].Error.empty());
        if (runs.size() == 3u) {
            EXPECT_EQ(runs[2].Error, "Analysis failed - user interupted.");
        }
    }
}
