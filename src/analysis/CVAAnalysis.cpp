// The capacity variation analysis: the limit analysis of the limit
// configuration repeated once per run seed with the capacities of the groups
// that name CVA curves multiplied by factors drawn from the CVA random data.
//
// The run seeds and the configuration's load data are made first, on the
// analysis worker. The runs then go to a pool of ThreadCount() threads, each
// with its own run context (band store, member and group state, data-set cursors); a run
// reads nothing another run writes, so its result does not depend on the
// thread that made it. The analysis worker commits the results in run order as
// they come in: the run's line, its record in the configuration and the
// members it left at capacity. After a stop, the commits end at the first run
// that the stop ended, or before the first run committed after it.
#include "analysis/Analysis.h"

#include "checker/ModelChecker.h"

#include "generation/Capacity.h"
#include "model/Config.h"
#include "model/Material.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/NumberFormat.h"
#include "model/RandomGenerator.h"
#include "model/NumberText.h"
#include "model/Random.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>

namespace {

// A stop is recognised by this text alone: a run's CQuarbError counts as interrupted only when its
// message equals this string character for character, so code that ends a run on a stop must throw
// the same spelling.
constexpr const char* kInterrupted = "Analysis failed - user interupted.";

// One slot per run, filled by a worker and read by the committing thread. Only the seed is set
// before the workers start; a state other than Pending tells the commit loop that the slot is
// final.
struct CVARunResult {
    enum State { Pending, Done, NotStarted };
    State state = Pending;
    std::uint16_t seed = 0;
    double constantFactor = 0.0;
    double incrementedFactor = 0.0;
    std::string error; // empty on success
    bool failed = false;
    bool interrupted = false;
    std::vector<int> atCapacity; // member indexes (0-based)
};

} // namespace

// Returns an empty string when the curves can be used, otherwise the message to show. Curve
// numbers count data sets from 1 and 0 means no curve: with 3 sets loaded, curve 3 passes and
// curve 4 is refused.
std::string CAnalysis::CheckCVACurves()
{
    CRandom& random = *Model->RandomData;
    random.ReadRandomData();
    const int n = random.GetSetCount();
    bool someCurve = false;
    for (int i = 1; i <= Config->MemberGroupCount(); ++i) {
        const CMemberGroup* group = Config->MemberGroups.Get(i);
        if (!group) continue;
        if (group->CVACompressionCurve > n || group->CVATensionCurve > n || group->CVAFyCurve > n)
            return Format("Member Group %s has an invalid CVA curve specified", group->MemberGroup.c_str());
        // One curve on any group is enough here, even on a group without members, which RunCVA
        // later leaves out of lm.Varied.
        if (group->CVACompressionCurve || group->CVATensionCurve || group->CVAFyCurve) someCurve = true;
    }
    return someCurve ? std::string() : std::string("At least one member group must have a CVA curve specified.");
}

// Replaces the run's capacities of the varied groups by the starting ones times drawn factors.
// Groups naming the same data set share its cursor and get successive values, so the order of
// lm.Varied, and of Fy, compression and tension within a group, decides which factor goes where.
// Reordering them changes the results for a given seed.
void CAnalysis::ApplyCapacityVariation(CLimitRunContext& run)
{
    const CLimitModel& lm = *limitModel_;
    const CRandom& random = *Model->RandomData;
    // The next value of a data set from this run's own cursor, cycling.
    const auto draw = [&](std::uint16_t set) -> double {
        const CRandomData* data = random.GetSet(set);
        // Cursors has one element more than there are data sets, with index 0 unused, so a set
        // number can index it directly. An unknown or empty set yields kMissingValue and moves no
        // cursor.
        if (!data || data->GetValueCount() == 0 || set >= run.Cursors.size()) return kMissingValue;
        int& position = run.Cursors[set];
        // The cursor moves before it is read, so a run's first factor is the value after its
        // starting position. With 5 values and seed 13 the cursor starts at 13 % 5 = 3; the first
        // draw reads position 4, the next wraps to position 0.
        long long next = static_cast<long long>(position) + 1;
        if (next >= data->GetValueCount() || next < 0) next = 0;
        position = static_cast<int>(next);
        return data->GetValue(position);
    };
    for (const MemberCapacityInfo& info : lm.Varied) {
        const std::size_t gi = static_cast<std::size_t>(info.Group);
        const LimitGroupData& gd = lm.Groups[gi];
        const CMemberGroup* g = gd.Group;
        if (g->CVAFyCurve) {
            // Drawn before the material is looked at, so a group without one still uses up a value
            // and later draws from the set stay where they were.
            const double f = draw(g->CVAFyCurve);
            if (g->Material) {
                // The changed Fy goes into local copies of the material and the group, because the
                // model's own objects are shared by all the runs. The copied group points at the
                // local material, so neither may be used beyond this block.
                CMaterial material = *g->Material;
                material.Fy *= f;
                CMemberGroup varied(*g);
                varied.Material = &material;
                CCapacity capacity;
                capacity.MemberGroup = &varied;
                capacity.CalculateTension(Model->Stress, Model->DefaultBoltDiameter);
                capacity.Calculate(Model->Stress);
                run.Compression[gi] = capacity.CompressionCapacity;
                run.Tension[gi] = capacity.TensionCapacity;
            }
        }
        // A capacity curve scales the starting capacity and replaces what the Fy curve gave. With
        // a start of 100, an Fy result of 90 and a factor of 1.1, the run uses 110, not 99.
        if (g->CVACompressionCurve) run.Compression[gi] = draw(g->CVACompressionCurve) * info.CompressionCapacity;
        if (g->CVATensionCurve) run.Tension[gi] = draw(g->CVATensionCurve) * info.TensionCapacity;
        if (gd.Points && gd.Scaled) {
            // A capacity of exactly zero is replaced by the group's curve capacity before scaling.
            // This also changes the capacity the run itself keeps.
            if (run.Compression[gi] == 0.0) run.Compression[gi] = gd.CapacityCompression;
            if (run.Tension[gi] == 0.0) run.Tension[gi] = gd.CapacityTension;
            ScaleLimitCurve(*gd.Points, run.Compression[gi], run.Tension[gi], gd.CurveLength, gd.CurveArea,
                            gd.CurveModulus, run.OwnCurve[gi]);
            // The run is pointed at its own scaled curve; gd.Points stays the common source from
            // which each run scales afresh.
            run.Curve[gi] = &run.OwnCurve[gi];
        }
    }
}

// Turns whatever RunCVA throws into messages and frees the memory. RunCVA clears Running itself
// only when it completes, so Running still set at the end marks an exception or an early return,
// and the results are then declared invalid.
void CAnalysis::RunCVAAnalysis()
{
    QuietMode = 1;
    try {
        RunCVA();
    } catch (const CQuarbError& e) {
        PostAnalysisMessage(std::string("Error - ") + e.what(), OutputLevel::Minimum, LineColour::Red, true);
        PostAnalysisMessage("CVA Analysis Failed", OutputLevel::Minimum, LineColour::Red, true);
        FreeAllocatedMemory();
    } catch (const std::exception& e) {
        std::string text = e.what();
        if (text.size() > 255) text.resize(255);
        PostAnalysisMessage("Error - " + text, OutputLevel::Minimum, LineColour::Red, true);
        PostAnalysisMessage("CVA Analysis Failed", OutputLevel::Minimum, LineColour::Red, true);
        FreeAllocatedMemory();
    } catch (...) {
        PostAnalysisMessage("CVA Analysis Failed - unhandled error", OutputLevel::Minimum, LineColour::Red, true);
        FreeAllocatedMemory();
    }
    QuietMode = 0;
    if (Running.load()) {
        // An unfinished CVA leaves no valid results.
        Running = 0;
        ResultsValid = 0;
        LogMessage("Memory - CVA analysis complete");
    }
}

void CAnalysis::RunCVA()
{
    ResultsValid = 0;
    if (ClearInterruptOnStart) Interrupt = 0;
    // Set ahead of the checks, so that each early exit below leaves it for RunCVAAnalysis to
    // clear.
    Running = 1;
    const long long start = NowMilliseconds();
    PostAnalysisMessage("Beginning Capacity Variation Analysis", OutputLevel::Minimum, LineColour::Black, true);
    if (!Model) throw CQuarbError("Analysis failed - invalid pointer to Model Data.");
    Model->AnalysisComplete = 0;

    CRandom& random = *Model->RandomData;
    if (!random.IsLoaded()) {
        PostAnalysisMessage("Reading random data", OutputLevel::Minimum, LineColour::Black, true);
        random.ReadRandomData();
        int points = 0;
        for (int i = 1; i <= random.GetSetCount(); ++i)
            if (const CRandomData* set = random.GetSet(i)) points += set->GetValueCount();
        PostAnalysisMessage(Format("  %d points read in %d data sets", points, random.GetSetCount()),
                            OutputLevel::Minimum, LineColour::Black, true);
    }
    random.ReadRandomData();
    if (!random.GetErrorText().empty()) {
        PostAnalysisMessage(random.GetErrorText(), OutputLevel::Minimum, LineColour::Red, true);
        return; // RunCVAAnalysis clears the flags
    }

    // Earlier output is deleted before the model is checked, so it is gone even when the analysis
    // then stops on an error.
    DeleteExistingOutput();
    CurrentLoadCaseColumn = FindLimitLoadCase();
    if (CurrentLoadCaseColumn == 0) throw CQuarbError("Analysis failed - Load case not found.");
    DofPerJoint = Model->Analysis == AnalysisType::Truss ? 3 : 6;
    PostAnalysisMessage("Checking model.", OutputLevel::Minimum, LineColour::Black, true);
    const StringList errors = Model->Checker->GetErrorsForAnalysis();
    if (!errors.empty()) {
        for (const std::string& line : errors)
            PostAnalysisMessage("  " + line, OutputLevel::Minimum, LineColour::Red, true);
        PostAnalysisMessage("", OutputLevel::Minimum, LineColour::Black, true);
        throw CQuarbError("Analysis failed - errors detected.");
    }
    CheckInterrupt();

    Config = Model->GetComponentConfigurationConfig(Model->Config);
    if (!Config) throw CQuarbError("Analysis failed - invalid pointer to Configuration data.");
    RequireLaidLegs(Model->Config);
    if (!FindIncrementedLoad(Model->LC)) throw CQuarbError("Analysis failed - incremented load not found.");
    const std::string curves = CheckCVACurves();
    if (!curves.empty()) throw CQuarbError("Analysis failed - " + curves);

    InitArrays();
    Config->ClearAnalysisResults();
    OptimizeJointNumbers();
    CheckInterrupt();
    // PositionTable has one entry more than the joints counted here: 11 entries at 6 degrees of
    // freedom give 60 equations.
    EquationCount = DofPerJoint * (static_cast<int>(PositionTable.size()) - 1);
    AllocateP();
    CheckInterrupt();
    PrepareLimitModel();
    // The engine's matrices are not used by the runs, which own theirs.
    P.Free();
    K.Free();
    X.Free();

    // The varied groups with their capacities of the start.
    CLimitModel& lm = *limitModel_;
    for (std::size_t i = 0; i < lm.Groups.size(); ++i) {
        const LimitGroupData& g = lm.Groups[i];
        if (!g.Group || !g.Primary || !g.HasMembers) continue;
        if (!g.Group->CVACompressionCurve && !g.Group->CVATensionCurve && !g.Group->CVAFyCurve) continue;
        // The capacities are stored as copies, so every run multiplies the same starting values
        // and factors do not build up from run to run.
        lm.Varied.push_back(MemberCapacityInfo{static_cast<int>(i), g.Compression, g.Tension});
    }

    // The seeds of every run, drawn before any run starts.
    SeedRandomSeed(static_cast<unsigned>(NowMilliseconds() % 65000));
    // A CVASeed of 0 asks for a seed of the moment. The one used is kept in CVASeedUsed and
    // posted, so that it can be entered as CVASeed to draw the same run seeds again.
    const int cvaSeed = Model->CVASeed != 0 ? Model->CVASeed : GetRandomSeed();
    CVASeedUsed = cvaSeed;
    PostAnalysisMessage(Format("CVA seed = %d", cvaSeed), OutputLevel::Minimum, LineColour::Black, true);
    RandomUniformState uniform;
    // The generator is started with the negated seed and that first value is dropped; the run
    // seeds begin with the second draw.
    std::int32_t seedWord = -cvaSeed;
    GetRandomUniform(seedWord, uniform);
    const int runs = Model->Runs;
    std::vector<CVARunResult> results(static_cast<std::size_t>(runs));
    // A non-zero LimitSeed is given to every run and nothing is drawn. Otherwise a uniform value
    // of 0.25 gives seed 16250; the factor 65000 keeps values up to 1 within 16 bits.
    for (CVARunResult& r : results)
        r.seed = Model->LimitSeed != 0
                     ? Model->LimitSeed
                     : static_cast<std::uint16_t>(static_cast<int>(GetRandomUniform(seedWord, uniform) * 65000.0));

    // The runs.
    std::mutex mutex;
    std::condition_variable changed;
    int nextRun = 0;
    // Each worker takes the lowest run not yet handed out until none is left, reusing one context
    // for all its runs. No exception may leave this function, since that would terminate the
    // program, so failures become part of the run's result.
    const auto work = [&]() {
        CLimitRunContext run;
        run.Quiet = true;
        bool allocated = false;
        for (;;) {
            int i;
            {
                std::lock_guard lock(mutex);
                if (nextRun >= runs) return;
                i = nextRun++;
                // The worker that sees the stop settles all remaining runs at once: taking index 6
                // of 10, it marks 6 to 9 NotStarted, so the commit loop cannot wait for them
                // forever. Runs already handed out still report their own outcome.
                if (Interrupt.load()) {
                    for (int k = i; k < runs; ++k)
                        results[static_cast<std::size_t>(k)].state = CVARunResult::NotStarted;
                    nextRun = runs;
                    changed.notify_all();
                    return;
                }
            }
            CVARunResult outcome;
            outcome.seed = results[static_cast<std::size_t>(i)].seed;
            try {
                // Allocation waits for the first run so that a lack of memory can be reported as
                // that run's error. The flag then stays false, and the worker tries again with its
                // next run.
                if (!allocated) {
                    run.Allocate(lm);
                    run.Cursors.assign(static_cast<std::size_t>(random.GetSetCount()) + 1, 0);
                    allocated = true;
                }
            } catch (const std::bad_alloc&) {
                outcome.failed = true;
                outcome.error = "Analysis failed - could not allocate memory.";
                outcome.state = CVARunResult::Done;
                {
                    std::lock_guard lock(mutex);
                    results[static_cast<std::size_t>(i)] = std::move(outcome);
                }
                changed.notify_all();
                continue;
            }
            // The context still holds the capacities and curve pointers of the worker's previous
            // run. They must be reset before the variation is applied, or the result would depend
            // on which runs this thread made earlier.
            run.ResetGroups(lm);
            for (std::size_t s = 1; s < run.Cursors.size(); ++s) {
                const CRandomData* set = random.GetSet(static_cast<int>(s));
                const int count = set ? set->GetValueCount() : 0;
                // Every cursor is restarted from the seed alone, for the same reason. An empty set
                // gets 0, which avoids a division by zero.
                run.Cursors[s] = count > 0 ? outcome.seed % count : 0;
            }
            try {
                ApplyCapacityVariation(run);
                RunLimitLoop(run);
                // Reached only when the limit loop returns normally, so a failed run carries no
                // members at capacity.
                for (std::size_t m = 0; m < run.AtCapacity.size(); ++m)
                    if (run.AtCapacity[m]) outcome.atCapacity.push_back(static_cast<int>(m));
            } catch (const CQuarbError& e) {
                outcome.failed = true;
                outcome.error = e.what();
                outcome.interrupted = outcome.error == kInterrupted;
            } catch (const std::exception& e) {
                outcome.failed = true;
                outcome.error = e.what();
                if (outcome.error.size() > 255) outcome.error.resize(255);
                // The record in CVAList has no failure flag of its own, only the error text, so a
                // failed run must not leave it empty.
                if (outcome.error.empty()) outcome.error = "Unknown error";
            } catch (...) {
                outcome.failed = true;
                outcome.error = "unhandled error";
            }
            // Taken from failed runs too; the factors are then whatever the context held when the
            // run ended.
            outcome.constantFactor = run.ConstantLoadFactor;
            outcome.incrementedFactor = run.IncrementedLoadFactor;
            outcome.state = CVARunResult::Done;
            {
                std::lock_guard lock(mutex);
                // The result is moved in whole under the lock, state included, so the commit loop
                // never sees a slot partly filled.
                results[static_cast<std::size_t>(i)] = std::move(outcome);
            }
            changed.notify_all();
        }
    };

    runThreads_ = 0;
    runThreads_ = ThreadCount();
    // At least one thread and no more than there are runs: 8 threads for 3 runs become 3.
    const int threads = std::max(1, std::min(runThreads_, runs));
    std::vector<std::thread> pool;
    // Covers the exits by exception: destroying a joinable std::thread would terminate the
    // program. It is declared after everything the workers refer to, so it joins them before those
    // objects go, and before RunCVAAnalysis frees the limit model.
    struct Joiner {
        std::vector<std::thread>& pool;
        std::mutex& mutex;
        int& nextRun;
        int runs;
        ~Joiner()
        {
            {
                std::lock_guard lock(mutex);
                nextRun = runs; // no new runs after a failure of the commit
            }
            for (std::thread& t : pool)
                if (t.joinable()) t.join();
        }
    } joiner{pool, mutex, nextRun, runs};
    // Even one thread runs beside this one, so that the lines of the runs
    // appear as they are committed.
    if (runs > 0)
        for (int t = 0; t < threads; ++t) pool.emplace_back(work);

    // Commit in run order.
    int failed = 0;
    for (int i = 0; i < runs; ++i) {
        CVARunResult r;
        {
            std::unique_lock lock(mutex);
            // Runs may finish in any order: a result that comes early waits in its slot until the
            // runs before it are committed. The lock is released before anything is posted, so the
            // workers are not held up by messages.
            changed.wait(lock, [&] { return results[static_cast<std::size_t>(i)].state != CVARunResult::Pending; });
            if (results[static_cast<std::size_t>(i)].state == CVARunResult::NotStarted) throw CQuarbError(kInterrupted);
            r = std::move(results[static_cast<std::size_t>(i)]);
        }
        // A stop ends the analysis where a run made one after another would
        // next have looked at it: before this run, unless the stop ended it.
        if (Interrupt.load() && !r.interrupted) throw CQuarbError(kInterrupted);
        const int number = i + 1;
        if (!r.failed) {
            PostAnalysisMessage(
                Format("  %d: Seed = %d, Load Factors = %f, %f", number, r.seed, r.constantFactor, r.incrementedFactor),
                OutputLevel::Minimum, LineColour::Black, true);
            // Members are counted here, on the committing thread, and not by the workers, so the
            // increments need no lock.
            for (int m : r.atCapacity)
                if (CMember* member = lm.Members[static_cast<std::size_t>(m)].Member) ++member->CVACount;
        } else {
            PostAnalysisMessage(Format("  %d: Seed = %d, Error - %s", number, r.seed, r.error.c_str()),
                                OutputLevel::Minimum, LineColour::Red, true);
            ++failed;
        }
        // Failed runs are recorded as well, with their error text, so the list keeps one entry for
        // each committed run.
        auto info = std::make_unique<CVACLFInfo>();
        info->Run = number;
        info->Seed = r.seed;
        info->ConstantLoadFactor = r.constantFactor;
        info->IncrementedLoadFactor = r.incrementedFactor;
        info->Error = r.error;
        Config->CVAList.push_back(std::move(info));
        ConstantLoadFactor = r.constantFactor;
        IncrementedLoadFactor = r.incrementedFactor;
        // Thrown only after the record is made, so the run that the stop ended is the last one in
        // the list.
        if (r.interrupted) throw CQuarbError(kInterrupted);
    }

    // A worker may still be on its way out after delivering the last result, so all are joined
    // before the memory they read is freed.
    for (std::thread& t : pool) t.join();
    FreeAllocatedMemory();
    PostAnalysisMessage("Capacity Variation Analysis complete", OutputLevel::Minimum, LineColour::Black, true);
    if (failed > 0)
        PostAnalysisMessage(Format("Warning - %d runs could not be completed due to errors", failed),
                            OutputLevel::Minimum, LineColour::Red, true);
    const double seconds = static_cast<double>(NowMilliseconds() - start) / 1000.0;
    if (seconds < 60.0)
        PostAnalysisMessage(Format("Analysis run time = %.2f seconds", seconds), OutputLevel::Minimum,
                            LineColour::Black, true);
    else
        PostAnalysisMessage(Format("Analysis run time = %.2f minutes", seconds / 60.0), OutputLevel::Minimum,
                            LineColour::Black, true);
    QuietMode = 0;
    // Clearing Running here makes RunCVAAnalysis skip its handling of an unfinished analysis. The
    // results count as valid even if some runs failed, since those failures are recorded with the
    // runs.
    Running = 0;
    ResultsValid = 1;
    LogMessage("Memory - CVA analysis complete");
}
