/*
 * Analyses each configuration of a model by the displacement method. Joints are renumbered, the
 * banded stiffness K is filled, every load case gets a column in P and X, and the solution is
 * turned into member forces, reactions and equilibrium sums, which are saved in the configuration
 * before the matrices are freed. Further objects of the same class serve as lanes: one lane takes
 * a whole configuration, or one load case of a tension-only configuration. Lanes hold back their
 * lines and failures, and the hand-over on the main engine releases them in order.
 */
#include "analysis/Analysis.h"

#include "analysis/BandedSolver.h"
#include "analysis/ElementMatrices.h"
#include "analysis/EquilibriumSums.h"
#include "model/ParallelJobs.h"
#include "model/RecordPool.h"
#include "analysis/Renumber.h"
#include "checker/ModelChecker.h"
#include "model/ComponentConfiguration.h"
#include "model/Config.h"
#include "model/Joint.h"
#include "model/JointLoad.h"
#include "model/LoadCase.h"
#include "model/Material.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/NumberFormat.h"
#include "model/NumberText.h"
#include "model/Plate.h"
#include "model/SectionV9.h"
#include "model/Support.h"
#include "model/UpdateEvents.h"
#include "model/VStringLoad.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <cstring>
#include <thread>

namespace {

// A removed member keeps this small area instead of none, so CalcMemberForce still gets a force
// whose sign shows whether the member would now be in tension. With E = 29000 and a length of 120
// in, the 0.001 kip that restores it corresponds to an elongation of about 0.0004 in.
constexpr double kNominalArea = 0.01;      // in^2, a removed or hanger member in the stiffness
// Used directly as the axial stiffness of a link between two plate joints in a truss run, whatever
// their distance. A frame run gives its links element properties instead.
constexpr double kPlateLinkStiffness = 1000000.0;
// Lanes of a tension-only run each hold a band of their own: never more lanes than fit this.
constexpr double kLaneMemoryBytes = 2.0 * 1024 * 1024 * 1024;
// A linear configuration's load cases go to a thread in groups of at least this many
// (the solver's group: substituted side by side, they cost little more than one alone),
constexpr int kColumnsPerSolveThread = 8;
// or are spread over every thread on a band of at least this many coefficients (each
// substitution over it takes longer than starting a thread).
constexpr double kMinSharedSolveBand = 4.0e6;
// The tries of the joint numbering are shared among the threads from this many joints.
constexpr std::size_t kMinSharedRenumberJoints = 1024;
// The stiffness is assembled on one more thread per this many members.
constexpr int kMembersPerAssemblyThread = 512;

// The comparison is exact, so a blank value must still hold the marker itself. Zero counts as
// given: a zero in a specified-displacement support holds that direction still.
bool IsGiven(double v) { return v != kMissingValue; }

// Fills the element properties of a member from its section and material.
FrameElementProperties FrameProperties(const CMember& m, const CMaterial* mat, double A, double Ix, double Iy, double J)
{
    // The length stays in feet here, while the truss path and CalcMemberForce multiply it by 12
    // themselves. The caller chooses A, Ix, Iy and J, so one function serves both full and nominal
    // members. Without a material E and G are zero and the element has no stiffness.
    FrameElementProperties p;
    p.lengthFeet = m.Length;
    p.cx = m.Cx;
    p.cy = m.Cy;
    p.cz = m.Cz;
    p.betaDegrees = m.Beta;
    for (int i = 0; i < 3; ++i) {
        p.releaseA[i] = m.RelA[i] != 0;
        p.releaseB[i] = m.RelB[i] != 0;
    }
    p.E = mat ? mat->E : 0.0;
    p.G = mat ? mat->G : 0.0;
    p.A = A;
    p.Ix = Ix;
    p.Iy = Iy;
    p.J = J;
    return p;
}

} // namespace

CAnalysis::CAnalysis() = default;
CAnalysis::~CAnalysis() = default;

// The first positive number wins: the count fixed for this run, the Threads property, the profile
// entry, then the hardware. The hardware query may return 0 when the count is unknown; the clamp
// turns that into 1.
int CAnalysis::ThreadCount() const
{
    if (runThreads_ > 0) return runThreads_; // read once per run
    int threads = Threads;
    if (threads <= 0) threads = Profile().GetInt("Analysis", "Threads", 0);
    if (threads <= 0) threads = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(threads, 1, 256);
}

// The redirect is tested before quiet mode, so a lane records every line and the engine that
// replays it applies its own quiet setting. It also keeps lanes from appending to the model's
// output from several threads at once.
void CAnalysis::PostAnalysisMessage(const std::string& text, OutputLevel level, LineColour colour, bool evenWhenQuiet)
{
    if (redirect_) {
        redirect_(PostedLine{text, level, colour, evenWhenQuiet});
        return;
    }
    // A quiet run drops the line from both the sink and the model's stored output, not just from
    // the display.
    if (QuietMode && !evenWhenQuiet) return;
    if (sink_ && *sink_) (*sink_)(ProgressLine{text, level, colour});
    if (Model) Model->AnalysisOutput.push_back(text);
}

// Looks at this engine's own stop flag, the flag of the engine that owns this lane, and the flag
// raised when another job has failed. It throws, so callers need no return value to test. On a
// lane the exception ends in the job's slot, on the main engine it ends the run.
void CAnalysis::CheckInterrupt() const
{
    if (Interrupt.load() || (interruptSource_ && interruptSource_->load()) || (abandonSource_ && abandonSource_->load()))
        throw CQuarbError("Analysis failed - user interupted.");
}

// CVA is tested before the limit analysis, so a model with both flags set goes the CVA way. Only
// the address of the sink is kept, which is why it is cleared on each way out: the caller's
// function need not outlive this call.
void CAnalysis::RunAnalysis(const AnalysisSink& sink)
{
    sink_ = &sink;
    if (Model && Model->CVA) {
        // One run with a limit seed is that seed's run, as in any other CVA.
        RunCVAAnalysis();
        if (RaisesCompletionEvent) RaiseUpdateEvent(EVENT_ANALYSISCOMPLETE, 0);
        sink_ = nullptr;
        return;
    }
    if (Model && Model->Limit) {
        RunLimitAnalysis();
        if (RaisesCompletionEvent) RaiseUpdateEvent(EVENT_ANALYSISCOMPLETE, 0);
        sink_ = nullptr;
        return;
    }
    // RunLinear raises the completion event itself, after success. RunGuarded catches its
    // failures, so the pointer to the sink is still cleared afterwards.
    RunGuarded([this] { RunLinear(); }, nullptr);
    sink_ = nullptr;
}

// Runs one analysis and ends a failed one the same way for every kind: its error
// line, the memory freed, "Analysis Failed" and no valid results. beforeFailure
// (may be empty) keeps what a failed run must leave behind before the memory goes.
void CAnalysis::RunGuarded(const std::function<void()>& run, const std::function<void()>& beforeFailure)
{
    // The error line goes out first, then the memory is freed, then the closing line is posted. An
    // empty error line is skipped, as for an exception of unknown type that has no text to show.
    const auto fail = [this](const std::string& errorLine, const char* failedLine) {
        if (!errorLine.empty()) PostAnalysisMessage(errorLine, OutputLevel::Minimum, LineColour::Red);
        FreeAllocatedMemory();
        PostAnalysisMessage(failedLine, OutputLevel::Minimum, LineColour::Red);
        Running = 0;
        ResultsValid = 0;
        if (Model) Model->AnalysisComplete = 0;
        LogMessage("Memory - analysis complete");
    };
    try {
        run();
    } catch (const CQuarbError& e) {
        // Has to come before fail, because FreeAllocatedMemory drops the matrices, the load sums,
        // the reactions and the limit analysis state.
        if (beforeFailure) beforeFailure();
        fail(std::string("  Error - ") + e.what(), "Analysis Failed");
    } catch (const std::exception& e) {
        if (beforeFailure) beforeFailure();
        std::string text = e.what();
        // Text from a standard exception is cut to 255 characters. The text of a CQuarbError,
        // caught above, is posted whole.
        if (text.size() > 255) text.resize(255);
        fail("  Error - " + text, "Analysis Failed");
    } catch (...) {
        ShowMessage("Unhandled error encountered - analysis failed.");
        fail("", "Analysis Failed - unhandled error");
    }
}

void CAnalysis::BeginRun()
{
    LogMessage("Memory - Begining analysis");
    ResultsValid = 0;
    LargestDummyForce = 0.0;
    if (ClearInterruptOnStart) Interrupt = 0;
    Running = 1;
    // ThreadCount returns this field whenever it is positive, so it must be zero before the call.
    // Without the reset a second run would keep the first run's count even after the Threads
    // property had changed.
    runThreads_ = 0;
    runThreads_ = ThreadCount();
}

// Posts each of the checker's errors before it throws, so the user sees the complete list rather
// than the first entry. Only the throw stops the run; a caller that caught it and went on would
// analyse a model known to have errors.
void CAnalysis::CheckModelForAnalysis(const char* heading)
{
    PostAnalysisMessage(heading, OutputLevel::Minimum, LineColour::Black);
    const StringList errors = Model->Checker->GetErrorsForAnalysis();
    if (!errors.empty()) {
        for (const std::string& line : errors) PostAnalysisMessage("  " + line, OutputLevel::Minimum, LineColour::Red);
        PostAnalysisMessage("", OutputLevel::Minimum, LineColour::Black);
        throw CQuarbError("Analysis failed - errors detected.");
    }
}

// Names the first unlaid leg and stops there. A null configuration passes, so the caller has to
// refuse that case itself, as AnalyzeConfiguration does just before this call.
void CAnalysis::RequireLaidLegs(int number) const
{
    if (!Config || Config->UnlaidLegs.empty()) return;
    const UnlaidLeg& leg = Config->UnlaidLegs.front();
    throw CQuarbError(Format("Analysis failed - configuration %d: leg %s of LEG%d could not be laid.", number,
                             leg.Leg.c_str(), leg.Quadrant));
}

// The order is fixed: InitArrays empties the maps and frees the previous matrices, the renumbering
// then fills the maps and sets the half-bandwidth, and AllocateP needs both that and the equation
// count.
void CAnalysis::NumberEquations()
{
    InitArrays();
    OptimizeJointNumbers();
    CheckInterrupt();
    // Entry 0 of the table stands for no joint, hence the - 1. A table of 101 entries means 100
    // joints, so 300 equations in a truss run and 600 in a frame run.
    EquationCount = DofPerJoint * (static_cast<int>(PositionTable.size()) - 1);
    AllocateP();
    CheckInterrupt();
}

// Meant to run inside RunGuarded: each failure on the way is a throw, and the cleanup, the closing
// line and the reset of the flags happen there. Counters that add up over the configurations are
// zeroed here, once per run.
void CAnalysis::RunLinear()
{
    LogMessage("General::RunAnalysis - Start");
    LogMessage("CAnalysis::RunAnalysis(CAnalysisWnd* pThreadWnd)");
    Solutions = 0;
    TensionOnly = 0;
    BeginRun();
    const auto start = std::chrono::steady_clock::now();

    if (!Model) throw CQuarbError("Analysis failed - invalid pointer to Model Data.");
    // Only a run that ends with results marks them complete; until then the
    // summaries that ask the flag list no rows.
    Model->AnalysisComplete = 0;
    PostAnalysisMessage("Gathering model data.", OutputLevel::Minimum, LineColour::Black);
    // Old results go before the model is checked, so a run refused by the checker leaves none
    // behind that belong to an earlier state of the model.
    if (Model->ResultsValid) {
        PostAnalysisMessage("Deleting existing output.", OutputLevel::Normal, LineColour::Black);
        Model->ClearAnalysisResults();
        PostAnalysisMessage("", OutputLevel::Normal, LineColour::Black);
    }

    CheckModelForAnalysis("Checking for errors");

    LoadCaseCount = Model->LoadCaseCount();
    // A truss joint has three translations; a frame joint has three rotations after them. Equation
    // numbers, support handling and load entry all depend on this value, so it must not change
    // between numbering and the last result.
    DofPerJoint = Model->Analysis == AnalysisType::Truss ? 3 : 6;
    EquilibriumMax = Equilibrium{};

    const int configurations = Model->ComponentConfigurationCount();
    AnalyzeConfigurations(configurations);

    PostEquilibriumLines();
    PostAnalysisMessage("", OutputLevel::Minimum, LineColour::Black);
    PostAnalysisMessage(Format("Analysis complete. Total Solutions = %d", Solutions), OutputLevel::Minimum, LineColour::Black);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    PostAnalysisMessage(Format("Analysis run time = %.2f seconds", seconds), OutputLevel::Verbose, LineColour::Black);

    Running = 0;
    ResultsValid = 1;
    Model->AnalysisComplete = 1;
    LogMessage("Memory - analysis complete");
    // Raised after both flags are set, so a listener that reads them in response finds the run
    // complete.
    if (RaisesCompletionEvent) RaiseUpdateEvent(EVENT_ANALYSISCOMPLETE, 0);
    LogMessage("General::RunAnalysis - Done");
}

// A configuration lane only notes the value, and the hand-over applies it in configuration order.
// Writing to the model directly would let several threads set the flag at once and a later
// configuration overtake an earlier one.
void CAnalysis::SetModelResultsValid(int value)
{
    if (configLane_)
        configLane_->modelResultsValid = value;
    else
        Model->ResultsValid = value;
}

// Configurations without tension-only members are independent of each other: with
// several threads each is analysed on a lane of its own, its lines, trace and flags
// kept and handed over in configuration order, so the output is the serial one. A
// failed configuration ends the run there, and any later one that was already
// analysed gives its results back. Tension-only configurations stay serial: their
// load cases use the threads, and their question must come after every earlier line.
void CAnalysis::AnalyzeConfigurations(int configurations)
{
    // One missing or tension-only configuration sends the whole run down the serial path. When the
    // loop finishes with the answer still true, the configuration records have all been fetched
    // once on this thread before any lane asks for them.
    bool independent = configurations > 1 && ThreadCount() > 1;
    for (int c = 1; independent && c <= configurations; ++c) {
        CComponentConfiguration* record = Model->GetComponentConfiguration(c);
        CConfig* config = record ? record->GetConfig() : nullptr;
        if (!config || config->HasTensionOnlyGroup) independent = false;
    }
    if (!independent) {
        for (int c = 1; c <= configurations; ++c) AnalyzeConfiguration(c);
        return;
    }

    // With 16 threads and 3 configurations there are 3 lanes of 5 threads each. With 4 threads and
    // 10 configurations there are 4 lanes of one thread, each taking a new configuration when it
    // is done with the last.
    const int threads = std::min(ThreadCount(), configurations);
    // What one configuration leaves for the hand-over: its held-back lines and flags, its failure
    // if it had one, and the totals to merge. done stays false for a configuration that no lane
    // has finished with, and such a one has nothing to clean up.
    struct ConfigSlot {
        ConfigLaneState state;
        std::exception_ptr failure;
        int solutions = 0;
        Equilibrium equilibriumMax;
        double largestDummyForce = 0.0;
        bool done = false;
    };
    // Sized once, before any job starts: jobs and redirect functions hold references into this
    // vector, and growing it would leave them dangling.
    std::vector<ConfigSlot> slots(static_cast<std::size_t>(configurations));
    std::vector<std::unique_ptr<CAnalysis>> lanes;
    // A lane goes straight to AnalyzeConfiguration, past RunLinear and BeginRun. Whatever those
    // two set up and the analysis reads has to be copied here, including the load case count, the
    // unknowns per joint and the thread count.
    for (int t = 0; t < threads; ++t) {
        auto lane = std::make_unique<CAnalysis>();
        lane->Model = Model;
        lane->QuietMode = QuietMode;
        lane->interruptSource_ = &Interrupt;
        lane->LoadCaseCount = LoadCaseCount;
        lane->DofPerJoint = DofPerJoint;
        // The threads left over share each configuration's factorisation and solves.
        lane->runThreads_ = std::max(1, ThreadCount() / threads);
        lanes.push_back(std::move(lane));
    }
    std::atomic<int> abandon{0};
    for (auto& lane : lanes) lane->abandonSource_ = &abandon;
    std::exception_ptr failure;
    int failedAt = 0;

    RunOrderedJobs(
        configurations, threads,
        [&](int job, int laneIndex) {
            CAnalysis& lane = *lanes[static_cast<std::size_t>(laneIndex)];
            ConfigSlot& slot = slots[static_cast<std::size_t>(job)];
            lane.configLane_ = &slot.state;
            lane.redirect_ = [&slot](const PostedLine& line) { slot.state.lines.push_back(line); };
            // A lane serves several configurations in turn, so its totals start again for each.
            // Otherwise the hand-over would add earlier configurations a second time.
            lane.Solutions = 0;
            lane.EquilibriumMax = Equilibrium{};
            lane.LargestDummyForce = 0.0;
            try {
                lane.AnalyzeConfiguration(job + 1);
            } catch (...) {
                // The exception is stored instead of leaving the job, so it can take effect at
                // this configuration's turn, after the lines of the configurations before it.
                slot.failure = std::current_exception();
            }
            slot.done = true;
            slot.solutions = lane.Solutions;
            slot.equilibriumMax = lane.EquilibriumMax;
            slot.largestDummyForce = lane.LargestDummyForce;
            // The function refers to this job's slot, so it is taken away before the lane goes on
            // to another job.
            lane.redirect_ = nullptr;
            lane.configLane_ = nullptr;
        },
        [&](int job) {
            ConfigSlot& slot = slots[static_cast<std::size_t>(job)];
            for (const PostedLine& line : slot.state.lines)
                PostAnalysisMessage(line.text, line.level, line.colour, line.evenWhenQuiet);
            for (const std::string& text : slot.state.log) LogMessage("%s", text.c_str());
            // Clearing comes after the lines are posted, because it also empties the model's
            // output. This is the order of a serial run, where the lines are already out when
            // FailNotFinite drops the results. The error line itself follows later from
            // RunGuarded.
            if (slot.state.clearResults) {
                CComponentConfiguration* record = Model->GetComponentConfiguration(job + 1);
                if (CConfig* config = record ? record->GetConfig() : nullptr) config->ClearAnalysisResults();
            }
            // A negative value means the configuration never set the flag, so the model's own
            // value stays.
            if (slot.state.modelResultsValid >= 0) Model->ResultsValid = slot.state.modelResultsValid;
            slot.state = ConfigLaneState{};
            if (slot.failure) {
                failure = slot.failure;
                failedAt = job + 1;
                // The other lanes see this at their next CheckInterrupt and stop with an exception
                // of their own. Returning false ends the hand-over, so nothing of theirs is
                // posted.
                abandon = 1;
                return false;
            }
            Solutions += slot.solutions;
            // The residuals and the dummy force keep the largest value, while solutions are
            // summed. The merged totals therefore do not depend on which lane took which
            // configuration.
            KeepLargest(EquilibriumMax, slot.equilibriumMax);
            LargestDummyForce = std::max(LargestDummyForce, slot.largestDummyForce);
            return true;
        });
    if (!failure) return;
    // A serial run would not have reached the configurations after the failed one
    // (nor touched the model's output lines for them).
    const auto output = Model->AnalysisOutput;
    // A configuration counts as done even when it was abandoned or failed halfway, so
    // displacements or reactions it had already saved are removed too.
    for (int c = failedAt + 1; c <= configurations; ++c) {
        if (!slots[static_cast<std::size_t>(c - 1)].done) continue;
        CComponentConfiguration* record = Model->GetComponentConfiguration(c);
        if (CConfig* config = record ? record->GetConfig() : nullptr) config->ClearAnalysisResults();
    }
    Model->AnalysisOutput = output;
    std::rethrow_exception(failure);
}

// Takes one configuration from numbering to saved results. CreateX has to precede Solve because it
// marks the prescribed equations, and P must survive until CalcReactions, which reads support
// forces from it. The results are handed to the configuration before FreeAllocatedMemory, after
// which neither the matrices nor the joint maps exist.
void CAnalysis::AnalyzeConfiguration(int c)
{
    PostAnalysisMessage(Format("Analyzing configuration %d", c), OutputLevel::Minimum, LineColour::Black);
    CheckInterrupt();
    CComponentConfiguration* record = Model->GetComponentConfiguration(c);
    Config = record ? record->GetConfig() : nullptr;
    if (!Config) throw CQuarbError("Analysis failed - invalid pointer to Configuration data.");
    RequireLaidLegs(c);
    TensionOnly = Config->HasTensionOnlyGroup;

    NumberEquations();
    PostAnalysisMessage("  Creating matrices P[], K[], & X[].", OutputLevel::Normal, LineColour::Black);
    const int n = LoadCaseCount;
    const bool memberLoads = Config->HasIT || Config->HasTemp;

    // Without tension-only members one factorisation serves all load cases, so they are solved
    // together. Otherwise the stiffness can differ from one load case to the next; RunTensionOnly
    // then does these steps for each and puts the columns back into X and P, so both branches go
    // on alike.
    if (!TensionOnly) {
        CreateK();
        CheckInterrupt();
        CreateX(1, n);
        CheckInterrupt();
        CreateP(1, n);
        CheckInterrupt();
        if (memberLoads) AddMemberLoads(1, n);
        Solve(1, n, OutputLevel::Normal);
        CheckInterrupt();
        CalcMemberForces(0);
    } else {
        RunTensionOnly();
    }
    // Checked before anything is saved and before the model's results are marked valid. Reactions
    // do not exist yet and get a check of their own below.
    CheckFiniteSolution();
    SetModelResultsValid(1);

    PostAnalysisMessage("  Saving displacements.", OutputLevel::Normal, LineColour::Black);
    // The rows of X follow the optimised joint order, not the joint labels, so the joint map has
    // to go along with them.
    Config->Displacements.Set(X, DofPerJoint == 3, JointMap);
    CheckInterrupt();

    PostAnalysisMessage("  Saving reactions.", OutputLevel::Verbose, LineColour::Black);
    CalcReactions(OutputLevel::Normal);
    CheckFiniteReactions();
    for (const Reaction& r : Reactions) Config->Reactions.AddReaction(r);
    CheckInterrupt();

    // Needs the reactions and the applied load sums of this configuration, both of which
    // FreeAllocatedMemory empties two statements later.
    SaveEquilibrium();
    // Each load case counts as one solution: two configurations with three load cases give 6.
    Solutions += n;
    FreeAllocatedMemory();
    PostAnalysisMessage("", OutputLevel::Normal, LineColour::Black);
}

// A legal but huge load or coordinate can overflow the solution. Such a run
// fails, naming the load case and the first joint or member concerned, rather
// than report infinite or not-a-number results as an analysis.
void CAnalysis::FailNotFinite(int loadCase, const std::string& what)
{
    // Dropping results also empties the model's output lines: a lane leaves that
    // to the hand-over, in its place among the lines.
    if (configLane_)
        configLane_->clearResults = true;
    else
        Config->ClearAnalysisResults();
    // The statement after this always throws. The finite checks depend on that: they have no
    // return or break after calling this function.
    SetModelResultsValid(0);
    throw CQuarbError("Analysis failed - load case " + Model->GetLoadCaseLabel(static_cast<std::uint16_t>(loadCase)) +
                      " gives " + what + " that are not finite.");
}

// Walks the load cases in order and the equations within each, so the failure names the first load
// case concerned. The member forces are tested as well, since multiplying a finite displacement by
// a large stiffness can still overflow.
void CAnalysis::CheckFiniteSolution()
{
    for (int lc = 1; lc <= LoadCaseCount; ++lc)
        for (int eq = 1; eq <= EquationCount; ++eq)
            if (!std::isfinite(X(eq, lc))) {
                // Turns an equation back into a joint position. In a frame run equation 14 gives
                // 13 / 6 + 1 = 3, the third joint in solver order, and the table then gives its
                // label.
                const std::size_t position = static_cast<std::size_t>((eq - 1) / DofPerJoint + 1);
                const int joint = position < PositionTable.size() ? PositionTable[position] : 0;
                FailNotFinite(lc, Format("displacements (joint %d)", joint));
            }
    for (int i = 1; i <= Config->MemberCount(); ++i) {
        const CMember* member = Config->Members.Get(i);
        // Members outside the primary groups may have no forces, and single load case entries may
        // be empty; both are passed over. Entry 0 is skipped because load cases count from 1.
        if (!member || !member->Forces) continue;
        for (std::size_t lc = 1; lc < member->Forces->size(); ++lc) {
            const MemberForce* f = (*member->Forces)[lc].get();
            if (!f) continue;
            for (double v : {f->Axial, f->Torsion, f->Vax, f->Vay, f->Max, f->May, f->AxialAtA, f->TorsionAtB, f->Vbx,
                             f->Vby, f->Mbx, f->Mby})
                if (!std::isfinite(v)) FailNotFinite(static_cast<int>(lc), "member forces (member " + member->Member + ")");
        }
    }
}

// A second check is needed because a spring reaction is stiffness times displacement, which can
// overflow although both factors are finite.
void CAnalysis::CheckFiniteReactions()
{
    for (const Reaction& r : Reactions)
        for (double v : {r.FX, r.FY, r.FZ, r.MX, r.MY, r.MZ})
            if (!std::isfinite(v)) FailNotFinite(r.LoadCase, Format("reactions (joint %d)", r.Joint));
}

// A lane has flags of its own, because several lanes work on the same member records with
// different members removed. An empty vector means that this engine uses the flag in the member
// itself.
int CAnalysis::RemovedOf(int index, const CMember* member) const
{
    if (!localRemoved_.empty()) return localRemoved_[static_cast<std::size_t>(index)];
    return member->Removed;
}

// Must write to the place RemovedOf reads from. If a lane wrote to the member, another load case's
// trial would see its change.
void CAnalysis::SetRemoved(int index, CMember* member, int value)
{
    if (!localRemoved_.empty())
        localRemoved_[static_cast<std::size_t>(index)] = static_cast<char>(value);
    else
        member->Removed = value;
}

// A lane analyses load cases of this engine's configuration: same numbering and
// band, matrices of its own holding one load case column.
void CAnalysis::PrepareLane(CAnalysis& lane) const
{
    // Copies the numbering instead of repeating it, so equation numbers mean the same on the lane
    // and on its owner. The results can then be copied back row by row.
    lane.Model = Model;
    lane.Config = Config;
    lane.QuietMode = QuietMode;
    lane.TensionOnlyRunsPerQuestion = TensionOnlyRunsPerQuestion;
    lane.interruptSource_ = &Interrupt;
    lane.LoadCaseCount = LoadCaseCount;
    lane.DofPerJoint = DofPerJoint;
    lane.TensionOnly = TensionOnly;
    lane.EquationCount = EquationCount;
    lane.HalfBandwidth = HalfBandwidth;
    lane.PositionTable = PositionTable;
    lane.JointMap = JointMap;
    lane.AppliedLoads.assign(static_cast<std::size_t>(LoadCaseCount) + 1, Equilibrium{});
    // Rows and columns count from 1, so two columns are allocated to hold one load case, and one
    // row more than there are equations.
    lane.P.Allocate(EquationCount + 1, 2);
    lane.X.Allocate(EquationCount + 1, 2);
    lane.K.Allocate(EquationCount, HalfBandwidth);
    // The extra entry makes the vector non-empty even for a configuration without members.
    // RemovedOf and SetRemoved use exactly that to tell a lane from the main engine.
    lane.localRemoved_.assign(static_cast<std::size_t>(Config->MemberCount()) + 1, 0);
}

// Repeats solve and check until no tension-only member changes state. It returns true with the
// results in the slot, or false when the run limit is reached and this engine may not ask the
// user. The slot keeps the run count, the limit and the flags, so another engine can carry on from
// the same trial.
bool CAnalysis::IterateLoadCase(int lc, LoadCaseSlot& slot, const SharedFactor* shared, bool allowQuestion)
{
    // Puts this load case in column 1 of the lane's small matrices. The copy into the slot at the
    // end reads that column.
    ColumnBase = lc - 1;
    LargestDummyForce = 0.0;
    const bool memberLoads = Config->HasIT || Config->HasTemp;
    const std::string label = Model->GetLoadCaseLabel(static_cast<std::uint16_t>(lc));
    if (slot.runs == 0) {
        CheckInterrupt();
        PostAnalysisMessage("  Analyzing load case " + label, OutputLevel::Verbose, LineColour::Black);
        // Every load case starts with all tension-only members in.
        for (int i = 1; i <= Config->MemberCount(); ++i) {
            CMember* member = Config->Members.Get(i);
            if (!member) throw CQuarbError("Analysis failed - invalid pointer to member.");
            if (!member->MemberGroup) throw CQuarbError("Analysis failed - invalid pointer to member group.");
            // Members outside tension-only groups keep the state they have. The tension-only ones
            // are put back in, whatever the last analysis left, so the result does not depend on
            // earlier runs.
            localRemoved_[static_cast<std::size_t>(i)] = static_cast<char>(member->Removed);
            if (member->MemberGroup->IsPrimary() && member->MemberGroup->TO) localRemoved_[static_cast<std::size_t>(i)] = 0;
        }
        // At least one run is allowed even for a setting of zero or less; otherwise the question
        // would come before the first trial.
        slot.limit = std::max(1, TensionOnlyRunsPerQuestion);
    } else {
        localRemoved_ = slot.removed;
    }
    sharedSource_ = shared;
    for (;;) {
        // With 10 runs per question, the question comes after run 10 and, if answered yes, again
        // after run 20.
        if (slot.runs >= slot.limit) {
            if (!allowQuestion) {
                // The question waits until every line before it is shown.
                slot.removed = localRemoved_;
                slot.waitingForQuestion = true;
                return false;
            }
            // A stop requested meanwhile answers the question "No" at once.
            CheckInterrupt();
            const std::string question = Format(
                "A solution to the analysis could not be found after %d runs. Would you like to try an "
                "additional %d runs?",
                slot.runs, std::max(1, TensionOnlyRunsPerQuestion));
            if (AskMessage(question, MessageButtons::YesNo, MessageIcon::Question) != MessageResult::Yes ||
                Interrupt.load() || (interruptSource_ && interruptSource_->load()))
                throw CQuarbError("Analysis failed - could not find tension only solution.");
            slot.limit += std::max(1, TensionOnlyRunsPerQuestion);
        }
        ++slot.runs;
        // Only the first run may use the shared factor, because only then are the removed flags
        // the ones it was built with. An engine that resumes after the question has runs behind it
        // and skips this path.
        const bool sharedTrial = slot.runs == 1 && shared;
        // Must be set before InitLoadCase, which leaves K alone when it is set, and before Solve,
        // which then reads the shared factor instead of K.
        trialFactor_ = sharedTrial ? shared : nullptr;
        InitLoadCase(lc);
        CheckInterrupt();
        if (sharedTrial)
            PostAnalysisMessage("  Creating stiffness matrix K[].", OutputLevel::Verbose, LineColour::Black);
        else
            CreateK();
        CheckInterrupt();
        CreateX(lc, lc);
        CheckInterrupt();
        CreateP(lc, lc);
        CheckInterrupt();
        if (memberLoads) AddMemberLoads(lc, lc);
        Solve(lc, lc, OutputLevel::Normal);
        trialFactor_ = nullptr;
        CheckInterrupt();
        // A change of state is already written into the flags here, so the next pass builds K and
        // the loads from the new set.
        if (!TensionOnlyChange(lc)) break;
        PostAnalysisMessage("  Tension only member stiffness changed - reanalyzing load case " + label + ".", OutputLevel::Normal,
                            LineColour::Black);
        PostAnalysisMessage("", OutputLevel::Normal, LineColour::Black);
    }
    PostAnalysisMessage("  Tension only solution found for load case " + label + ".", OutputLevel::Normal, LineColour::Black);
    PostAnalysisMessage("", OutputLevel::Normal, LineColour::Black);
    // Runs only once the flags have settled, so the forces belong to the same stiffness as the
    // displacements.
    CalcMemberForces(lc);

    slot.waitingForQuestion = false;
    slot.removed = localRemoved_;
    // The lane's matrices are reused for its next load case, so the finished columns move into the
    // slot, where they wait for their turn in the hand-over.
    slot.x.resize(static_cast<std::size_t>(EquationCount) + 1);
    slot.p.resize(static_cast<std::size_t>(EquationCount) + 1);
    for (int r = 0; r <= EquationCount; ++r) {
        slot.x[static_cast<std::size_t>(r)] = X(r, 1);
        slot.p[static_cast<std::size_t>(r)] = P(r, 1);
    }
    slot.applied = AppliedLoads[static_cast<std::size_t>(lc)];
    slot.largestDummyForce = LargestDummyForce;
    return true;
}

// The load cases of a configuration with tension-only members, each iterated
// until its tension-only members settle, on as many lanes as threads.
void CAnalysis::RunTensionOnly()
{
    // Works in three stages: prepare what the lanes share, factor the first trial once, then
    // iterate the load cases side by side. The hand-over copies their columns into this engine's X
    // and P in load case order, and there a failure or a question takes its place among the lines.
    const int n = LoadCaseCount;
    CheckInterrupt();
    if (n <= 0) return;

    // What the lanes read of the configuration is made now, before they share it.
    bool shareable = true;
    try {
        Config->GetSeismicLoads();
        Config->GetDeadLoads();
        Config->GetWindLoads();
        Config->GetVStringLoads();
    } catch (...) {
        shareable = false; // the failure comes again, in its place, on one thread
    }
    for (int i = 1; i <= Config->MemberCount(); ++i) {
        CMember* member = Config->Members.Get(i);
        if (!member || !member->MemberGroup || !member->MemberGroup->IsPrimary()) continue;
        // The force lists get their full length before the lanes start. Each lane then fills only
        // the entry of its own load case; a list that grew during the run would move while another
        // lane was writing to it.
        auto& forces = member->Forces.Ensure();
        if (forces.size() < static_cast<std::size_t>(n) + 1) forces.resize(static_cast<std::size_t>(n) + 1);
    }

    int threads = shareable ? std::min(ThreadCount(), n) : 1;
    // For 6,000 equations and a half-bandwidth of 300 this is 28.8 million bytes, so the limit
    // allows 74 - 1 = 73 lanes. The - 1 leaves one share free, and the shared factor below holds a
    // band as well. A band too large for the limit still gets one lane.
    const double bandBytes = 2 * 8.0 * EquationCount * std::max(HalfBandwidth, 1); // matrix and factor
    threads = std::max(1, std::min(threads, static_cast<int>(kLaneMemoryBytes / std::max(bandBytes, 1.0)) - 1));

    // The first trial of every load case has all tension-only members in: one factor serves them all.
    std::unique_ptr<SharedFactor> shared;
    {
        CAnalysis lane;
        PrepareLane(lane);
        // Its lines are dropped, since each load case posts the same steps in its own first trial.
        // Zero pivots are collected instead and repeated as warnings by every Solve that uses the
        // factor.
        lane.redirect_ = [](const PostedLine&) {};
        try {
            for (int i = 1; i <= Config->MemberCount(); ++i) {
                CMember* member = Config->Members.Get(i);
                if (!member || !member->MemberGroup) throw CQuarbError("invalid member");
                // This must stay the same rule as at the start of IterateLoadCase. The first trial
                // uses the factor without comparing flags, so a difference would solve the wrong
                // structure without any message.
                lane.localRemoved_[static_cast<std::size_t>(i)] = static_cast<char>(member->Removed);
                if (member->MemberGroup->IsPrimary() && member->MemberGroup->TO)
                    lane.localRemoved_[static_cast<std::size_t>(i)] = 0;
            }
            lane.CreateK();
            // Called for the prescribed flags that the factorisation needs. They do not depend on
            // the load case: the loop in CreateX marks the same equations for each column.
            lane.CreateX(1, 1);
            shared = std::make_unique<SharedFactor>();
            // Kept with the factor so RefactorTrial can tell how far a later set of flags still
            // agrees with it.
            shared->removed = lane.localRemoved_;
            shared->K = std::move(lane.K);
            // The full thread count is used here because no load case lane is running yet.
            lane.solver_.Factor(shared->K, lane.Prescribed, shared->pivots,
                                [&](int equation) { shared->zeroPivots.push_back(equation); }, ThreadCount());
        } catch (...) {
            shared.reset(); // each trial then builds its own matrix and meets the fault in its place
        }
    }

    std::vector<std::unique_ptr<CAnalysis>> lanes;
    for (int t = 0; t < threads; ++t) {
        lanes.push_back(std::make_unique<CAnalysis>());
        PrepareLane(*lanes.back());
    }
    // Once a load case fails, the lanes drop what they hold: it would never be shown.
    std::atomic<int> abandon{0};
    for (auto& lane : lanes) lane->abandonSource_ = &abandon;
    std::unique_ptr<CAnalysis> questionLane;
    std::vector<LoadCaseSlot> slots(static_cast<std::size_t>(n));
    std::exception_ptr failure;

    RunOrderedJobs(
        n, threads,
        [&](int job, int laneIndex) {
            CAnalysis& lane = *lanes[static_cast<std::size_t>(laneIndex)];
            LoadCaseSlot& slot = slots[static_cast<std::size_t>(job)];
            lane.redirect_ = [&slot](const PostedLine& line) { slot.lines.push_back(line); };
            try {
                // A lane may not ask the user: lines of earlier load cases could still be waiting.
                // It stops at the limit and leaves the question to the hand-over.
                lane.IterateLoadCase(job + 1, slot, shared.get(), false);
            } catch (...) {
                slot.failure = std::current_exception();
            }
        },
        [&](int job) {
            const int lc = job + 1;
            LoadCaseSlot& slot = slots[static_cast<std::size_t>(job)];
            for (const PostedLine& line : slot.lines) PostAnalysisMessage(line.text, line.level, line.colour, line.evenWhenQuiet);
            // Emptied before a possible question, because the engine that goes on after it posts
            // its lines directly.
            slot.lines.clear();
            if (slot.failure) {
                failure = slot.failure;
                abandon = 1;
                return false;
            }
            if (slot.waitingForQuestion) {
                // Every line before the question is shown: ask it here and go on on this thread.
                try {
                    // A separate engine is used because the lanes may be busy with later load
                    // cases. It is made at the first question and kept for later ones. Its last
                    // factor may come from another load case, which does no harm: the factor
                    // depends on the removed flags, not on the loads.
                    if (!questionLane) {
                        questionLane = std::make_unique<CAnalysis>();
                        PrepareLane(*questionLane);
                    }
                    questionLane->redirect_ = [this](const PostedLine& line) {
                        PostAnalysisMessage(line.text, line.level, line.colour, line.evenWhenQuiet);
                    };
                    questionLane->IterateLoadCase(lc, slot, shared.get(), true);
                } catch (...) {
                    failure = std::current_exception();
                    abandon = 1;
                    return false;
                }
            }
            // This engine's matrices hold all load cases, so the slot's single column goes to
            // column lc. CalcReactions and the saving of displacements then work as they do after
            // a linear solve.
            for (int r = 0; r <= EquationCount; ++r) {
                X(r, lc) = slot.x[static_cast<std::size_t>(r)];
                P(r, lc) = slot.p[static_cast<std::size_t>(r)];
            }
            AppliedLoads[static_cast<std::size_t>(lc)] = slot.applied;
            LargestDummyForce = std::max(LargestDummyForce, slot.largestDummyForce);
            // Reached only when no load case has failed. After a failure the members keep the
            // flags they had before the run.
            if (lc == n) {
                // The members keep the tension-only state of the last load case.
                for (int i = 1; i <= Config->MemberCount(); ++i)
                    if (CMember* member = Config->Members.Get(i)) member->Removed = slot.removed[static_cast<std::size_t>(i)];
            }
            // Gives the slot's columns and flags back at once, instead of holding them until the
            // last load case is done.
            slot = LoadCaseSlot{};
            return true;
        });
    if (failure) std::rethrow_exception(failure);
}

// Adds up the reactions of each load case and sets them against the applied loads. Balanced forces
// cancel, so what remains is solution error. The largest residual of each component is kept over
// the load cases and, because the record is reset only at the start of a run, over the
// configurations as well.
void CAnalysis::ComputeEquilibriumResiduals()
{
    for (int lc = 1; lc <= LoadCaseCount; ++lc) {
        Equilibrium sum;
        for (const Reaction& r : Reactions) {
            if (r.LoadCase != lc) continue;
            const CJoint* joint = Config->GetJoint(r.Joint);
            const double x = joint ? joint->X : 0.0, y = joint ? joint->Y : 0.0, z = joint ? joint->Z : 0.0;
            sum.X += r.FX;
            sum.Y += r.FY;
            sum.Z += r.FZ;
            // Moments are taken about the origin, with 12 turning feet into inches. An upward
            // reaction of 2 at y = 10 adds 12 x 10 x 2 = 240 to MX. The applied sums must use the
            // same origin, units and signs for the two to cancel.
            sum.MX += 12 * y * r.FZ - 12 * z * r.FY + r.MX;
            sum.MY += 12 * z * r.FX - 12 * x * r.FZ + r.MY;
            sum.MZ += 12 * x * r.FY - 12 * y * r.FX + r.MZ;
        }
        const Equilibrium& applied = AppliedLoads[static_cast<std::size_t>(lc)];
        Equilibrium residual;
        residual.X = std::fabs(sum.X + applied.X);
        residual.Y = std::fabs(sum.Y + applied.Y);
        residual.Z = std::fabs(sum.Z + applied.Z);
        residual.MX = std::fabs(sum.MX + applied.MX);
        residual.MY = std::fabs(sum.MY + applied.MY);
        residual.MZ = std::fabs(sum.MZ + applied.MZ);
        KeepLargest(EquilibriumMax, residual);
    }
}

// The configuration receives the applied load sums, one per load case and in load case order. The
// residuals go into EquilibriumMax for the closing summary.
void CAnalysis::SaveEquilibrium()
{
    PostAnalysisMessage("  Calculating equilibrium error.", OutputLevel::Verbose, LineColour::Black);
    ComputeEquilibriumResiduals();
    CheckInterrupt();
    for (int lc = 1; lc <= LoadCaseCount; ++lc)
        Config->Equilibrium.AddEquilibrium(AppliedLoads[static_cast<std::size_t>(lc)]);
}

void CAnalysis::PostEquilibriumLines()
{
    PostEquilibriumSummary([this](const std::string& text, OutputLevel level, LineColour colour) {
        PostAnalysisMessage(text, level, colour);
    }, EquilibriumMax, LargestDummyForce);
}

// ---------------------------------------------------------------- numbering and storage

void CAnalysis::InitArrays()
{
    PostAnalysisMessage("  Initializing arrays", OutputLevel::Verbose, LineColour::Black);
    JointMap.clear();
    // Entry 0 is a placeholder, so positions start at 1 and a 0 in the joint map can mean that a
    // joint is not part of the analysis.
    PositionTable.assign(1, 0);
    P.Free();
    K.Free();
    X.Free();
    // Indexed by load case from 1, so entry 0 stays unused.
    AppliedLoads.assign(static_cast<std::size_t>(LoadCaseCount) + 1, Equilibrium{});
}

// Describes the structure to the renumbering as joints and the ties between them. A tie left out
// here would let its stiffness terms fall outside the band, so this list has to cover whatever
// CreateK couples: primary members and plate joints.
void CAnalysis::OptimizeJointNumbers()
{
    PostAnalysisMessage("  Optimizing joint numbers.", OutputLevel::Verbose, LineColour::Black);
    RenumberInput input;
    for (int i = 1; i <= Config->JointCount(); ++i) {
        const CJoint* joint = Config->Joints.Get(i);
        if (joint && joint->PS) input.activeJoints.push_back(joint->Joint);
    }
    for (int i = 1; i <= Config->MemberCount(); ++i) {
        const CMember* member = Config->Members.Get(i);
        if (!member) throw CQuarbError("Renumber joints failed - invalid pointer to member.");
        if (!member->MemberGroup) throw CQuarbError("Renumber joints failed - invalid pointer to member group.");
        // Members outside the primary groups add no stiffness in CreateK, so they must not widen
        // the band either.
        if (!member->MemberGroup->IsPrimary()) continue;
        if (!Config->GetJoint(member->JtA) || !Config->GetJoint(member->JtB))
            throw CQuarbError("Renumber joints failed - invalid pointer to joint.");
        input.members.emplace_back(member->JtA, member->JtB);
    }
    for (int i = 1; i <= Config->PlateCount(); ++i) {
        const CPlate* plate = Config->Plates.Get(i);
        if (!plate) throw CQuarbError("Analysis failed - invalid pointer to plate.");
        std::array<int, 8> labels{};
        // A plate has up to eight joints; a label of 0 marks an empty place and is passed on as it
        // is.
        for (int k = 0; k < 8; ++k) {
            labels[static_cast<std::size_t>(k)] = plate->Plate[k];
            if (plate->Plate[k] && !Config->GetJoint(plate->Plate[k]))
                throw CQuarbError("Renumber joints failed - invalid pointer to joint.");
        }
        input.plates.push_back(labels);
    }
    CRenumber renumber(input);
    renumber.Renumber(
        JointMap, PositionTable,
        [this](const std::string& line) { PostAnalysisMessage(line, OutputLevel::Verbose, LineColour::Black); },
        input.activeJoints.size() >= kMinSharedRenumberJoints && !LoadCaseLane() ? ThreadCount() : 1);
    // The renumbering counts in joints and the solver in equations. A joint bandwidth of 10
    // becomes 30 in a truss run and 60 in a frame run.
    HalfBandwidth = DofPerJoint * renumber.Bandwidth();
    PostAnalysisMessage(Format("    Bandwidth = %d.", HalfBandwidth), OutputLevel::Verbose, LineColour::Black);
}

void CAnalysis::AllocateP()
{
    const int n = EquationCount;
    // P and X together take two columns per load case, K one per unit of half-bandwidth. With 3
    // load cases, a half-bandwidth of 300 and 6,000 equations: 306 x 6000 x 8 / 1024000 = 14.344.
    // The placeholder row and column are left out of this figure.
    const double megabytes = (2.0 * LoadCaseCount + HalfBandwidth) * n * 8.0 / 1024000.0;
    PostAnalysisMessage(Format("  Allocating %.3f Mb memory.", megabytes), OutputLevel::Verbose, LineColour::Black);
    // P, then K, then X. Each matrix is one block of its rows laid end to end (no table
    // of rows to allocate first): a refused block is the trace of its rows' columns,
    // naming the matrix and the bytes asked, and what was allocated before is freed.
    struct Matrix {
        const char* step;
        long long bytes;
        std::function<void()> allocate;
    };
    // Computed in 64 bits: 60,000 equations with a half-bandwidth of 5,000 need 2.4 billion bytes,
    // more than an int can hold.
    const auto bytes = [](long long rows, long long columns) { return rows * columns * 8; };
    const Matrix matrices[] = {
        {"AllocateP", bytes(n + 1, LoadCaseCount + 1), [&] { P.Allocate(n + 1, LoadCaseCount + 1); }},
        {"AllocateK", bytes(n, std::max(HalfBandwidth, 1)),
         [&] { K.Allocate(n, HalfBandwidth, LoadCaseLane() ? 1 : ThreadCount()); }},
        {"AllocateX", bytes(n + 1, LoadCaseCount + 1), [&] { X.Allocate(n + 1, LoadCaseCount + 1); }},
    };
    for (const Matrix& matrix : matrices) {
        try {
            matrix.allocate();
        } catch (const std::bad_alloc&) {
            // The matrices are released before the trace is formatted and the exception is built,
            // since both may need memory themselves.
            P.Free();
            K.Free();
            X.Free();
            const std::string trace =
                Format("CAnalysis::%s - could not allocate memory (columns) - %lld bytes", matrix.step, matrix.bytes);
            if (configLane_) configLane_->log.push_back(trace);
            else LogMessage("%s", trace.c_str());
            // Turned into the engine's own exception, so the run ends with a plain message instead
            // of the library's text.
            throw CQuarbError("Analysis failed - could not allocate memory.");
        }
    }
}

// Runs after every successful configuration and again from RunGuarded when a run fails, so each
// item may already be empty. With the joint map gone, Position refuses any label until the next
// numbering.
void CAnalysis::FreeAllocatedMemory()
{
    PostAnalysisMessage("  Freeing allocated memory.", OutputLevel::Verbose, LineColour::Black);
    if (configLane_)
        configLane_->log.push_back("Memory - Freeing PKX memory in analysis");
    else
        LogMessage("Memory - Freeing PKX memory in analysis");
    P.Free();
    K.Free();
    X.Free();
    Prescribed.clear();
    AppliedLoads.clear();
    Reactions.clear();
    limitModel_.reset();
    limitRun_.reset();
    PositionTable.clear();
    JointMap.clear();
}

// Maps a joint label to its place in the solver's order. Zero, a label beyond the table and a
// joint that is not analysed all throw with the caller's text, so no caller can go on with
// equation numbers that belong to another joint.
int CAnalysis::Position(int label, const char* failure) const
{
    if (label <= 0 || static_cast<std::size_t>(label) >= JointMap.size() || JointMap[static_cast<std::size_t>(label)] == 0)
        throw CQuarbError(failure);
    return JointMap[static_cast<std::size_t>(label)];
}

int CAnalysis::FirstEquation(int label, const char* failure) const
{
    // Positions and equations both count from 1. Position 3 starts at equation 7 in a truss run
    // and at 13 in a frame run.
    return (Position(label, failure) - 1) * DofPerJoint + 1;
}

// ---------------------------------------------------------------- stiffness

void CAnalysis::AddElement(const int* equations, int count, const double* k, int stride, int rowFrom, int rowTo)
{
    // k is a matrix with an unused row 0 and column 0, laid out row by row. With a stride of 7, i
    // = 0 and j = 3 read k[1][4] at offset 11.
    for (int i = 0; i < count; ++i) {
        // Rows outside the range belong to another thread. Skipping them is what lets several
        // threads add to K without a lock.
        if (equations[i] < rowFrom || equations[i] > rowTo) continue;
        for (int j = 0; j < count; ++j) {
            // K holds the upper half of a symmetric matrix. The skipped entry is added when i and
            // j come round the other way.
            if (equations[i] > equations[j]) continue;
            const double v = k[(i + 1) * stride + (j + 1)];
            if (v != 0.0) K.Add(equations[i], equations[j], v);
        }
    }
}

// The element's 12 unknowns are the six of end A followed by the six of end B. The equation list
// has to keep that order to match the rows of k.
void CAnalysis::AddFrameElement(const FrameElementProperties& p, int ea, int eb, int rowFrom, int rowTo)
{
    double k[13][13];
    FrameElementGlobalMatrix(p, 1.0, k);
    int eq[12];
    for (int d = 0; d < 6; ++d) {
        eq[d] = ea + d;
        eq[6 + d] = eb + d;
    }
    AddElement(eq, 12, &k[0][0], 13, rowFrom, rowTo);
}

// Expects a member CreateK has accepted: its group is present and its length is above zero, since
// the length is a divisor here. A removed member or one of type -4 gets the nominal area, and type
// 8 gets none at all in that case.
void CAnalysis::AddMemberStiffness(int index, int ea, int eb, int rowFrom, int rowTo)
{
    const CMember* member = Config->Members.Get(index);
    const CMemberGroup* group = member->MemberGroup;
    const double L = member->Length * 12.0;
    const CMaterial* material = group->Material;
    const CSectionV9* section = group->Section;
    const double E = material ? material->E : 0.0;
    const bool nominal = group->MType == -4 || RemovedOf(index, member);
    if (DofPerJoint == 3) {
        double s;
        // An area of 3.75 in^2 with E = 29000 over 10 ft gives 3.75 x 29000 / 120 = 906 per inch.
        // The nominal area gives about 2.4.
        if (nominal)
            s = group->MType == 8 ? 0.0 : kNominalArea * E / L;
        else
            s = (section ? section->Area : 0.0) * E / L;
        double k[7][7];
        TrussElementMatrix(s, member->Cx, member->Cy, member->Cz, k);
        const int eq[6] = {ea, ea + 1, ea + 2, eb, eb + 1, eb + 2};
        AddElement(eq, 6, &k[0][0], 7, rowFrom, rowTo);
    } else {
        // A nominal frame member keeps only its axial stiffness; bending and torsion are zero, so
        // it adds no resistance to rotation of its joints.
        FrameElementProperties p =
            nominal ? FrameProperties(*member, material, group->MType == 8 ? 0.0 : kNominalArea, 0, 0, 0)
                    : FrameProperties(*member, material, section ? section->Area : 0.0, section ? section->Ix : 0.0,
                                      section ? section->Iy : 0.0, section ? section->J : 0.0);
        AddFrameElement(p, ea, eb, rowFrom, rowTo);
    }
}

// The members are checked and numbered in member order first. Their stiffness is
// then added with the band's rows shared among the threads: each thread adds the
// entries of its own rows, every member in member order, so each entry takes the
// same additions in the same order on any thread count. Plates, restraints and
// springs follow on the calling thread.
void CAnalysis::CreateK()
{
    // Only adds to K, so the matrix has to be zero on entry. A repeated tension-only trial gets
    // that from InitLoadCase.
    PostAnalysisMessage("  Creating stiffness matrix K[].", OutputLevel::Verbose, LineColour::Black);
    const char* notMapped = "Analysis joints failed - joint not found in joint map.";
    // A member that passed the checks, with the first equation of each end. The threads then need
    // no lookup that could throw, and a fault is reported for the first bad member on any thread
    // count.
    struct Placed {
        int index, ea, eb;
    };
    std::vector<Placed> placed;
    placed.reserve(static_cast<std::size_t>(std::max(Config->MemberCount(), 0)));
    for (int i = 1; i <= Config->MemberCount(); ++i) {
        const CMember* member = Config->Members.Get(i);
        if (!member) throw CQuarbError("Analysis failed - invalid pointer to member.");
        const CMemberGroup* group = member->MemberGroup;
        if (!group) throw CQuarbError("Analysis failed - invalid pointer to member group.");
        if (!group->IsPrimary()) continue;
        if (!Config->GetJoint(member->JtA) || !Config->GetJoint(member->JtB))
            throw CQuarbError("Analysis failed - invalid pointer to joint.");
        const int ea = FirstEquation(member->JtA, notMapped);
        const int eb = FirstEquation(member->JtB, notMapped);
        if (member->Length * 12.0 <= 0.0) continue; // a member of no length adds no stiffness (the checker reports it)
        placed.push_back({i, ea, eb});
    }

    // 6,000 members allow 6000 / 512 = 11 threads at most, and fewer than 1,024 stay on the
    // calling thread.
    const int threads = std::clamp(LoadCaseLane() ? 1 : ThreadCount(), 1,
                                   std::max(1, static_cast<int>(placed.size()) / kMembersPerAssemblyThread));
    if (threads == 1) {
        for (const Placed& m : placed) AddMemberStiffness(m.index, m.ea, m.eb, 1, EquationCount);
    } else {
        std::vector<std::exception_ptr> failures(static_cast<std::size_t>(threads));
        const long long n = EquationCount;
        RunOrderedJobs(
            threads, threads,
            [&](int job, int) {
                // Neighbouring ranges meet without gap or overlap. With 5,904 equations on 4
                // threads, job 0 takes rows 1 to 1476 and job 1 rows 1477 to 2952. n is 64 bits
                // wide, so the product cannot overflow.
                const int from = static_cast<int>(1 + n * job / threads);
                const int to = static_cast<int>(n * (job + 1) / threads);
                try {
                    for (const Placed& m : placed) {
                        // A member whose ends lie in two ranges is worked out by both threads, and
                        // AddElement lets each keep its own rows. The test only saves the work for
                        // members that have no row in the range.
                        const bool mine = (m.ea <= to && m.ea + DofPerJoint - 1 >= from) ||
                                          (m.eb <= to && m.eb + DofPerJoint - 1 >= from);
                        if (mine) AddMemberStiffness(m.index, m.ea, m.eb, from, to);
                    }
                } catch (...) {
                    failures[static_cast<std::size_t>(job)] = std::current_exception();
                }
            },
            [](int) { return true; });
        // The failures are looked at once the jobs are over, and in job order, so no thread is
        // still adding to K when the exception leaves.
        for (const std::exception_ptr& failure : failures)
            if (failure) std::rethrow_exception(failure);
    }
    AddPlateStiffness();
    AddRestraintAndSpringStiffness();
}

// Artificial restraints and spring supports, added after the members and plates.
void CAnalysis::AddRestraintAndSpringStiffness()
{
    const char* notMapped = "Analysis joints failed - joint not found in joint map.";
    if (Model->TranslationalRestraints) {
        for (int i = 1; i <= Config->JointCount(); ++i) {
            const CJoint* joint = Config->Joints.Get(i);
            if (!joint || joint->RestraintKind == 0) continue;
            // A restrained joint outside the analysis is passed over. FirstEquation would throw
            // for it and end the run.
            if (static_cast<std::size_t>(joint->Joint) >= JointMap.size() || JointMap[joint->Joint] == 0) continue;
            const int e = FirstEquation(joint->Joint, notMapped);
            const double r = kTranslationalRestraintStiffness;
            if (joint->RestraintKind == 1) {
                // Kind 1 holds the joint in all three directions, so only diagonal terms arise.
                for (int d = 0; d < 3; ++d) K.Add(e + d, e + d, r);
            } else if (joint->RestraintKind == 2) {
                // Kind 2 resists movement along one direction only. With the direction (0.6, 0.8,
                // 0) the terms are 0.36 r, 0.48 r and 0.64 r, which leave movement at right angles
                // to it free. The inner loop starts at a because K stores only the upper half.
                const double* dir = joint->RestraintDirection;
                for (int a = 0; a < 3; ++a)
                    for (int b = a; b < 3; ++b) K.Add(e + a, e + b, r * dir[a] * dir[b]);
            }
        }
    }
    if (DofPerJoint == 6 && Model->RotationalRestraints) {
        for (int i = 1; i <= Config->JointCount(); ++i) {
            const CJoint* joint = Config->Joints.Get(i);
            if (!joint || !joint->PS || joint->RotationalRestraint != 1) continue;
            if (static_cast<std::size_t>(joint->Joint) >= JointMap.size() || JointMap[joint->Joint] == 0) continue;
            const int e = FirstEquation(joint->Joint, notMapped);
            for (int d = 3; d < 6; ++d) K.Add(e + d, e + d, kRotationalRestraintStiffness);
        }
    }
    for (int i = 1; i <= Config->SupportCount(); ++i) {
        const CSupport* support = Config->Supports.Get(i);
        if (!support) continue;
        // Looked up before the type is tested, so a support of any type at a joint outside the
        // analysis ends the run.
        const int e = FirstEquation(support->Support, "Analysis failed - joint not found in joint map.");
        if (support->Type != CSupport::kSpring) continue;
        const double values[6] = {support->Tx, support->Ty, support->Tz, support->Rx, support->Ry, support->Rz};
        // A truss run reads only the first three values; rotational springs have no equation
        // there. A blank value adds nothing. Supports of the other types add no stiffness: CreateX
        // prescribes their displacements.
        for (int d = 0; d < DofPerJoint; ++d)
            if (IsGiven(values[d])) K.Add(e + d, e + d, values[d]);
    }
}

// Stands in for a plate by stiff links between each pair of its joints: four joints give 6 links,
// eight give 28.
void CAnalysis::AddPlateStiffness()
{
    const char* notMapped = "Analysis failed - joint not found in joint map.";
    for (int i = 1; i <= Config->PlateCount(); ++i) {
        const CPlate* plate = Config->Plates.Get(i);
        if (!plate) throw CQuarbError("Analysis failed - invalid pointer to plate.");
        for (int a = 0; a < 8; ++a) {
            if (!plate->Plate[a]) continue;
            for (int b = a + 1; b < 8; ++b) {
                if (!plate->Plate[b]) continue;
                const CJoint* ja = Config->GetJoint(plate->Plate[a]);
                const CJoint* jb = Config->GetJoint(plate->Plate[b]);
                if (!ja || !jb) throw CQuarbError("Analysis failed - invalid pointer to joint.");
                const int ea = FirstEquation(ja->Joint, notMapped);
                const int eb = FirstEquation(jb->Joint, notMapped);
                const double dx = jb->X - ja->X, dy = jb->Y - ja->Y, dz = jb->Z - ja->Z;
                const double D = std::sqrt(dx * dx + dy * dy + dz * dz);
                // Two joints at the same point have no direction, and the divisions below would
                // give values that are not numbers.
                if (D == 0.0) continue;
                if (DofPerJoint == 3) {
                    double k[7][7];
                    TrussElementMatrix(kPlateLinkStiffness, dx / D, dy / D, dz / D, k);
                    const int eq[6] = {ea, ea + 1, ea + 2, eb, eb + 1, eb + 2};
                    AddElement(eq, 6, &k[0][0], 7);
                } else {
                    // Both ends are joined rigidly, since no releases are set, so the link carries
                    // rotation as well as translation between the joints.
                    FrameElementProperties p;
                    p.lengthFeet = D;
                    p.cx = dx / D;
                    p.cy = dy / D;
                    p.cz = dz / D;
                    p.E = p.G = 1000000.0;
                    p.A = 1000.0;
                    p.Ix = p.Iy = p.J = 1000.0;
                    AddFrameElement(p, ea, eb);
                }
            }
        }
    }
}

// ---------------------------------------------------------------- supports and loads

void CAnalysis::InitLoadCase(int loadCase)
{
    // Needed before every trial: AddLoad and AddMemberLoads add to what is there. Without the
    // reset, the second trial of a load case would carry its loads twice.
    PostAnalysisMessage("  Initializing P, K, & X arrays for load case " +
                            Model->GetLoadCaseLabel(static_cast<std::uint16_t>(loadCase)) + ".",
                        OutputLevel::Verbose, LineColour::Black);
    P.ZeroColumn(Col(loadCase));
    X.ZeroColumn(Col(loadCase));
    if (!trialFactor_) K.Zero(LoadCaseLane() ? 1 : ThreadCount()); // a trial on the shared factor leaves K alone
    if (static_cast<std::size_t>(loadCase) < AppliedLoads.size())
        AppliedLoads[static_cast<std::size_t>(loadCase)] = Equilibrium{};
}

void CAnalysis::CreateX(int first, int last)
{
    // Writes known displacements into X and marks their equations, so Solve can tell them from
    // unknowns. Spring supports leave no mark here, because their effect is in K. The flags are
    // rebuilt on every call and hold for all columns alike.
    PostAnalysisMessage("  Creating displacement matrix X[].", OutputLevel::Verbose, LineColour::Black);
    Prescribed.assign(static_cast<std::size_t>(EquationCount) + 1, 0);
    for (int i = 1; i <= Config->SupportCount(); ++i) {
        const CSupport* support = Config->Supports.Get(i);
        if (!support) continue;
        const int base = FirstEquation(support->Support, "Analysis failed - joint not found in joint map.") - 1;
        int type = support->Type;
        if (type == CSupport::kFixed && DofPerJoint == 3) {
            PostAnalysisMessage(Format("  Warning - a fixed support at joint %d was analyzed as a pin.", support->Support),
                                OutputLevel::Minimum, LineColour::Blue);
            // Not just a matter of the message: with three equations per joint, rows base + 4 to
            // base + 6 belong to the next joint, and a fixed support would hold that one too.
            type = CSupport::kPin;
        }
        const double values[6] = {support->Tx, support->Ty, support->Tz, support->Rx, support->Ry, support->Rz};
        for (int m = first; m <= last; ++m) {
            if (type == CSupport::kPin || type == CSupport::kFixed) {
                const int count = type == CSupport::kPin ? 3 : 6;
                for (int c = 1; c <= count; ++c) {
                    X(base + c, Col(m)) = 0.0;
                    Prescribed[static_cast<std::size_t>(base + c)] = 1;
                }
            } else if (type == CSupport::kSpecDef) {
                for (int c = 1; c <= DofPerJoint; ++c) {
                    // A direction left blank stays unknown and is solved for, so such a support
                    // can move one way and be held in another.
                    if (!IsGiven(values[c - 1])) continue;
                    X(base + c, Col(m)) = values[c - 1];
                    Prescribed[static_cast<std::size_t>(base + c)] = 1;
                }
            }
        }
    }
}

// Adds to the joint's rows, so several loads at one joint accumulate. The same load also goes into
// the load case total that ComputeEquilibriumResiduals compares with the reactions; a load written
// to P by another way would show up there as an error unless its resultant is zero.
void CAnalysis::AddLoad(int label, int loadCase, double fx, double fy, double fz, double mx, double my, double mz,
                        bool moments)
{
    const CJoint* joint = Config->GetJoint(static_cast<std::uint16_t>(label));
    // Loads at joints that are not analysed are refused (the model checker reports them beforehand).
    if (!joint) throw CQuarbError("Analysis failed - joint not found in joint map.");
    const int base = FirstEquation(label, "Analysis failed - joint not found in joint map.") - 1;
    const int column = Col(loadCase);
    P(base + 1, column) += fx;
    P(base + 2, column) += fy;
    P(base + 3, column) += fz;
    if (moments && DofPerJoint == 6) {
        P(base + 4, column) += mx;
        P(base + 5, column) += my;
        P(base + 6, column) += mz;
    }
    if (static_cast<std::size_t>(loadCase) >= AppliedLoads.size())
        throw CQuarbError("Analysis failed - load case out of range.");
    Equilibrium& t = AppliedLoads[static_cast<std::size_t>(loadCase)];
    AddAppliedLoad(t, joint->X, joint->Y, joint->Z, fx, fy, fz, mx, my, mz, moments);
}

void CAnalysis::CreateP(int first, int last)
{
    PostAnalysisMessage("  Creating load matrix P[].", OutputLevel::Verbose, LineColour::Black);
    // Joint loads.
    for (int j = first; j <= last; ++j) {
        // Loads name their load case by label, so the column number is turned into a label once
        // and compared with each load.
        const std::string label = Model->GetLoadCaseLabel(static_cast<std::uint16_t>(j));
        for (int i = 1; i <= Config->JointLoadCount(); ++i) {
            const CJointLoad* load = Config->JointLoads.Get(i);
            if (!load || load->JointLoad != label) continue;
            AddLoad(load->Joint, j, load->FX, load->FY, load->FZ, load->MX, load->MY, load->MZ, true);
        }
    }
    AddConfigurationLoadData(first, last);
    // V-string loads, resolved into forces on their two joints.
    Config->GetVStringLoads();
    {
        for (int c = first; c <= last; ++c) {
            const std::string label = Model->GetLoadCaseLabel(static_cast<std::uint16_t>(c));
            for (int i = 1; i <= Config->VStringLoadCount(); ++i) {
                const CVStringLoad* load = Config->VStringLoads.Get(i);
                if (!load || load->VStringLoad != label) continue;
                // An end whose joint is not in this configuration is skipped. AddLoad would throw
                // for it, so the test lets the other end still receive its force.
                if (Config->GetJoint(load->Jnt1))
                    AddLoad(load->Jnt1, c, load->JointForces[0], load->JointForces[1], load->JointForces[2], 0, 0, 0,
                            false);
                if (Config->GetJoint(load->Jnt2))
                    AddLoad(load->Jnt2, c, load->JointForces[3], load->JointForces[4], load->JointForces[5], 0, 0, 0,
                            false);
            }
        }
    }
}

// Initial tension and temperature enter as a pair of forces on the member's joints.
// CalcMemberForce adds the same F back to the elastic force, so the two formulas have to stay
// alike.
void CAnalysis::AddMemberLoads(int first, int last)
{
    PostAnalysisMessage("  Adding member loads to P[].", OutputLevel::Verbose, LineColour::Black);
    for (int i = 1; i <= Config->MemberCount(); ++i) {
        const CMember* member = Config->Members.Get(i);
        if (!member) throw CQuarbError("Analysis joints failed - invalid pointer to member.");
        const CMemberGroup* group = member->MemberGroup;
        if (!group) throw CQuarbError("Analysis joints failed - invalid pointer to member group.");
        // A removed tension-only member brings no initial force, just as CalcMemberForce leaves it
        // out of the result.
        if (!group->IsPrimary() || (member->IT == 0.0 && member->Temp == 0.0) || RemovedOf(i, member)) continue;
        double F = member->IT;
        // Warming pushes the joints apart, hence the minus sign. A rise of 50 with a coefficient
        // of 0.0000065, an area of 2 and E = 29000 gives F = -18.85. Between joints that cannot
        // move, that is the whole member force.
        if (member->Temp != 0.0 && group->Material && group->Section)
            F -= member->Temp * group->Material->ThermCoef * group->Section->Area * group->Material->E;
        const char* notMapped = "Analysis failed - joint not found in joint map.";
        const int a = FirstEquation(member->JtA, notMapped);
        const int b = FirstEquation(member->JtB, notMapped);
        const double c[3] = {member->Cx, member->Cy, member->Cz};
        for (int m = first; m <= last; ++m)
            for (int d = 0; d < 3; ++d) {
                // The direction runs from A to B, so a positive F pulls the two joints together.
                // The pair has no resultant force or moment, which is why it need not go into the
                // applied load sums.
                P(a + d, Col(m)) += F * c[d];
                P(b + d, Col(m)) -= F * c[d];
            }
    }
}

// There are three ways to a solution: the shared factor on the first trial of a load case, a
// partial refactorisation on later trials, and a whole factorisation of K otherwise. X holds the
// prescribed displacements on entry and the full solution afterwards.
void CAnalysis::Solve(int first, int last, OutputLevel level)
{
    PostAnalysisMessage(Format("  Solving %d equations.", EquationCount * (last - first + 1)), level, LineColour::Black);
    static const char* const kDirections[6] = {
        "translation in the X direction", "translation in the Y direction", "translation in the Z direction",
        "rotation about the X axis",      "rotation about the Y axis",      "rotation about the Z axis"};
    auto warn = [&](int equation) {
        // The inverse of FirstEquation. With six unknowns per joint, equation 14 gives position 19
        // / 6 = 3 and component 14 - 12 = 2, translation in the Y direction.
        const int position = (equation + DofPerJoint - 1) / DofPerJoint;
        const int component = equation - DofPerJoint * (position - 1);
        const int label = static_cast<std::size_t>(position) < PositionTable.size() ? PositionTable[static_cast<std::size_t>(position)] : 0;
        PostAnalysisMessage(Format("    Warning - Joint %d has zero resistance to %s", label, kDirections[component - 1]),
                            OutputLevel::Minimum, LineColour::Red);
    };
    if (const SharedFactor* shared = trialFactor_) {
        // The factor of this very matrix was made once for every load case: its
        // warnings are this solve's own.
        trialFactor_ = nullptr;
        for (int equation : shared->zeroPivots) warn(equation);
        solver_.Solve(shared->K, shared->pivots, P, X, Col(first), Col(last));
        return;
    }
    if (sharedSource_) {
        // A lane refactorises only from the first equation whose stiffness changed
        // since a factor it has (the same bits as a whole factorisation).
        RefactorTrial(warn);
        solver_.Solve(factor_, factorPivots_, P, X, Col(first), Col(last));
        return;
    }
    // A lane is one of many threads already: it factorises on its own.
    const int threads = LoadCaseLane() ? 1 : ThreadCount();
    // A small number of columns goes through together with the factorisation, which spares a
    // second pass over the band. More columns than that wait for the finished factor and are then
    // solved in groups.
    if (last - first + 1 <= CBandSolver::kColumnsWithFactor) {
        // The load cases' forward elimination goes along with the factorisation; the
        // back substitution is shared among the threads unless other configurations
        // are analysed beside this one (as in SolveLinear).
        solver_.FactorAndSolve(K, Prescribed, pivots_, warn, threads, P, X, Col(first), Col(last), !configLane_);
        return;
    }
    // The factor replaces the stiffness in K, so K must be filled again before it can be factored
    // a second time.
    solver_.Factor(K, Prescribed, pivots_, warn, threads);
    SolveLinear(first, last);
}

// The first equation of the members whose tension-only state differs between two sets of flags.
int CAnalysis::FirstChangedEquation(const std::vector<char>& a, const std::vector<char>& b) const
{
    // The starting value, one beyond the last equation, is returned when the flags agree, and it
    // means that the whole factor can be kept. A member between equations 31 and 58 gives 31: rows
    // 1 to 30 of the factor do not depend on it.
    int first = EquationCount + 1;
    for (int i = 1; i <= Config->MemberCount(); ++i) {
        if (a[static_cast<std::size_t>(i)] == b[static_cast<std::size_t>(i)]) continue;
        const CMember* member = Config->Members.Get(i);
        if (!member) continue;
        const char* notMapped = "Analysis failed - joint not found in joint map.";
        first = std::min({first, FirstEquation(member->JtA, notMapped), FirstEquation(member->JtB, notMapped)});
    }
    return first;
}

void CAnalysis::RefactorTrial(const std::function<void(int equation)>& warn)
{
    // Start from whichever factor differs later: the lane's last one or the shared one.
    const int fromOwn = factorValid_ ? FirstChangedEquation(localRemoved_, factorRemoved_) : 0;
    // If the lane's last factor agrees up to equation 200 and the shared one up to 50, the lane's
    // is kept and the work starts at 200. If the shared one agrees up to 400, its first 399 rows
    // are copied and the work starts there. A tie keeps the lane's own and saves the copy.
    const int fromShared = FirstChangedEquation(localRemoved_, sharedSource_->removed);
    const int first = std::max(fromOwn, fromShared);
    if (!factorValid_ || fromShared > fromOwn) {
        // Refactor rebuilds every row from the first changed one out of K: only the
        // rows before it are taken from the shared factor.
        const CBandMatrix& from = sharedSource_->K;
        if (factor_.Equations() != from.Equations() || factor_.HalfBandwidth() != from.HalfBandwidth())
            factor_.Allocate(from.Equations(), from.HalfBandwidth());
        // When nothing differs, first is one beyond the last equation and all rows are copied.
        // When equation 1 is affected, the count is 0 and nothing is.
        const int rows = std::min(first, from.Equations() + 1) - 1;
        if (rows > 0)
            std::memcpy(factor_.Row(1), from.Row(1),
                        sizeof(double) * static_cast<std::size_t>(rows) * static_cast<std::size_t>(from.HalfBandwidth()));
        factorPivots_ = sharedSource_->pivots;
    }
    solver_.Refactor(factor_, factorPivots_, K, first, Prescribed, warn, 1);
    // Must match the factor just built: the next trial compares its flags with these to decide
    // which rows it may keep.
    factorRemoved_ = localRemoved_;
    factorValid_ = true;
}

// The load case columns against the factor in K, split among threads in column
// groups when there are many (each column's bits do not depend on its group).
void CAnalysis::SolveLinear(int first, int last)
{
    const int columns = last - first + 1;
    // 20 columns give 2 groups. Fewer than 8 give 0, which leads to the single-threaded solve
    // below unless the band is large.
    int groups = columns / kColumnsPerSolveThread;
    // On a large band the columns are spread over every thread, each thread's share
    // substituted side by side as one group: on an idle machine three load cases finish
    // sooner on three threads than as one group on one (at about twice the CPU time).
    // Not when other configurations are analysed side by side with this one: then each
    // column alone reads the whole band from memory once more, and their threads
    // together wait on memory longer than one group takes.
    if (static_cast<double>(K.Equations()) * K.HalfBandwidth() >= kMinSharedSolveBand && !configLane_)
        groups = columns;
    int threads = LoadCaseLane() ? 1 : std::min(ThreadCount(), groups);
    if (threads <= 1) {
        solver_.Solve(K, pivots_, P, X, Col(first), Col(last));
        return;
    }
    // Each thread gets a solver of its own. The factor and the pivots are shared, and the column
    // ranges do not overlap.
    std::vector<CBandSolver> solvers(static_cast<std::size_t>(threads));
    RunOrderedJobs(
        threads, threads,
        [&](int job, int lane) {
            // 20 columns on 2 threads are split into 1 to 10 and 11 to 20. There are never more
            // threads than columns, so no range is empty.
            const int from = first + columns * job / threads;
            const int to = first + columns * (job + 1) / threads - 1;
            solvers[static_cast<std::size_t>(lane)].Solve(K, pivots_, P, X, Col(from), Col(to));
        },
        [](int) { return true; });
}

// ---------------------------------------------------------------- results

double CAnalysis::CalcMemberForce(const CMember* member, int loadCase)
{
    // Uses the flag in the member record. Code on a load case lane has to call the other form with
    // the lane's own flag, since the member may say something else.
    return CalcMemberForce(member, loadCase, member ? member->Removed : 0);
}

// Gives the axial force, positive in tension: the elastic force from the change in length plus the
// initial force. A removed member has no initial force and counts with the nominal area, which
// leaves a small force that TensionOnlyChange can judge.
double CAnalysis::CalcMemberForce(const CMember* member, int loadCase, int removed)
{
    if (!member || !member->MemberGroup) return 0.0;
    const CMemberGroup* group = member->MemberGroup;
    const CMaterial* material = group->Material;
    const CSectionV9* section = group->Section;
    const double E = material ? material->E : 0.0;
    double F0 = 0.0;
    if (!removed) {
        F0 = member->IT;
        if (member->Temp != 0.0 && material && section) F0 -= member->Temp * material->ThermCoef * section->Area * E;
    }
    if (!Config->GetJoint(member->JtA) || !Config->GetJoint(member->JtB))
        throw CQuarbError("CalcMemberForce failed - invalid pointer to joint.");
    const char* notMapped = "Analysis failed - joint not found in joint map.";
    const int a = FirstEquation(member->JtA, notMapped);
    const int b = FirstEquation(member->JtB, notMapped);
    const int c = Col(loadCase);
    // The movement of end B relative to end A, along the member. Positive means the member has
    // become longer.
    const double delta = (X(b, c) - X(a, c)) * member->Cx + (X(b + 1, c) - X(a + 1, c)) * member->Cy +
                         (X(b + 2, c) - X(a + 2, c)) * member->Cz;
    double area = section ? section->Area : 0.0;
    if (group->MType == -4 || removed) area = group->MType == 8 ? 0.0 : kNominalArea;
    // Such a member added no stiffness in CreateK either, and the length is a divisor in the next
    // statement.
    if (member->Length <= 0.0) return F0;
    // An elongation of 0.05 in on 3.75 in^2 with E = 29000 over 10 ft gives 0.05 x 3.75 x 29000 /
    // 120 = 45.3 kips.
    return delta * area * E / (12.0 * member->Length) + F0;
}

// Members are checked in member order first; their forces, each member's own,
// are then worked out with the members shared among the threads.
void CAnalysis::CalcMemberForces(int loadCase)
{
    PostAnalysisMessage("  Calculating member forces.", OutputLevel::Normal, LineColour::Black);
    // A number below 1 stands for all load cases, as after a linear solve. A tension-only lane
    // passes its single load case.
    const int first = loadCase < 1 ? 1 : loadCase;
    const int last = loadCase < 1 ? LoadCaseCount : loadCase;
    const char* notMapped = "Analysis failed - joint not found in joint map.";
    std::vector<int> primary;
    primary.reserve(static_cast<std::size_t>(std::max(Config->MemberCount(), 0)));
    for (int i = 1; i <= Config->MemberCount(); ++i) {
        CMember* member = Config->Members.Get(i);
        if (!member) throw CQuarbError("Analysis failed - invalid pointer to member.");
        const CMemberGroup* group = member->MemberGroup;
        if (!group) throw CQuarbError("Analysis failed - invalid pointer to member group.");
        if (!group->IsPrimary()) continue;
        if (!Config->GetJoint(member->JtA) || !Config->GetJoint(member->JtB))
            throw CQuarbError("CalcMemberForce failed - invalid pointer to joint.");
        // The results are not used: the calls are made for their exception, so a joint that is not
        // mapped is reported in member order before the threads start.
        FirstEquation(member->JtA, notMapped);
        FirstEquation(member->JtB, notMapped);
        primary.push_back(i);
    }
    const int count = static_cast<int>(primary.size());
    const int threads = std::clamp(LoadCaseLane() ? 1 : ThreadCount(), 1, std::max(1, count / kMembersPerAssemblyThread));
    // Each thread takes the slots of the force records it makes from their pool at once:
    // one lock per thread instead of one per record, which every thread of every
    // configuration's lane would queue for.
    const auto records = [&](long long members) {
        return static_cast<std::size_t>(members) * static_cast<std::size_t>(std::max(last - first + 1, 0));
    };
    if (threads == 1) {
        const ReservedRecordSlots<MemberForce> slots(records(count));
        for (int i : primary) CalcMemberForcesOf(i, first, last, LargestDummyForce);
        return;
    }
    // Each thread keeps its own maximum. They are merged after the jobs, so the threads never
    // write to the same value.
    std::vector<double> largest(static_cast<std::size_t>(threads), 0.0);
    std::vector<std::exception_ptr> failures(static_cast<std::size_t>(threads));
    RunOrderedJobs(
        threads, threads,
        [&](int job, int) {
            const long long from = static_cast<long long>(count) * job / threads;
            const long long to = static_cast<long long>(count) * (job + 1) / threads;
            try {
                const ReservedRecordSlots<MemberForce> slots(records(to - from));
                for (long long k = from; k < to; ++k)
                    CalcMemberForcesOf(primary[static_cast<std::size_t>(k)], first, last,
                                       largest[static_cast<std::size_t>(job)]);
            } catch (...) {
                failures[static_cast<std::size_t>(job)] = std::current_exception();
            }
        },
        [](int) { return true; });
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
    for (double value : largest) LargestDummyForce = std::max(LargestDummyForce, value);
}

// Writes only to this member's force list and to the maximum passed in, which is why different
// members can be handled on different threads.
void CAnalysis::CalcMemberForcesOf(int i, int first, int last, double& largestDummyForce)
{
    CMember* member = Config->Members.Get(i);
    const CMemberGroup* group = member->MemberGroup;
    auto& forces = member->Forces.Ensure();
    for (int j = first; j <= last; ++j) {
        auto record = std::make_unique<MemberForce>();
        const int removed = RemovedOf(i, member);
        // Worked out in a frame run too, where the dummy force at the end of the loop still needs
        // it.
        const double x = CalcMemberForce(member, j, removed);
        if (DofPerJoint == 3) {
            record->Axial = x;
        } else {
            const bool nominal = group->MType == -4 || removed;
            const CSectionV9* section = group->Section;
            double F0 = 0.0;
            FrameElementProperties p;
            if (nominal) {
                p = FrameProperties(*member, group->Material, group->MType == 8 ? 0.0 : kNominalArea, 0, 0, 0);
            } else {
                p = FrameProperties(*member, group->Material, section ? section->Area : 0.0,
                                    section ? section->Ix : 0.0, section ? section->Iy : 0.0,
                                    section ? section->J : 0.0);
                // The element matrices know nothing of the initial force, so it is added to the
                // end forces by hand below. Nominal members skip this and keep zero.
                F0 = member->IT;
                if (member->Temp != 0.0 && group->Material && section)
                    F0 -= member->Temp * group->Material->ThermCoef * section->Area * group->Material->E;
            }
            double T[13][13], k[13][13];
            FrameElementMatrices(p, T, k, 1.0);
            const char* notMapped = "Analysis failed - joint not found in joint map.";
            const int a = FirstEquation(member->JtA, notMapped);
            const int b = FirstEquation(member->JtB, notMapped);
            double u[13] = {}, tu[13] = {}, f[13] = {};
            for (int d = 0; d < 6; ++d) {
                // Entries 1 to 6 are the movements of end A and 7 to 12 those of end B, in global
                // directions. T turns them into the member's own axes, and k then gives the end
                // forces in those axes.
                u[1 + d] = X(a + d, Col(j));
                u[7 + d] = X(b + d, Col(j));
            }
            for (int r = 1; r <= 12; ++r)
                for (int c = 1; c <= 12; ++c) tu[r] += T[r][c] * u[c];
            for (int r = 1; r <= 12; ++r)
                for (int c = 1; c <= 12; ++c) f[r] += k[r][c] * tu[c];
            // The end forces act on the member, so tension is positive at B and negative at A.
            // With 10 from the displacements and an initial force of 2, Axial is 12 and AxialAtA
            // is -12.
            record->Axial = f[7] + F0;
            record->Torsion = f[4];
            record->Vax = f[2];
            record->Vay = f[3];
            record->Max = f[5];
            record->May = f[6];
            record->AxialAtA = f[1] - F0;
            record->TorsionAtB = f[4];
            record->Vbx = f[8];
            record->Vby = f[9];
            record->Mbx = f[11];
            record->Mby = f[12];
        }
        // During a tension-only run the list already has its full length and this does nothing. In
        // a linear run only the thread that owns the member gets here.
        if (forces.size() < static_cast<std::size_t>(j) + 1) forces.resize(static_cast<std::size_t>(j) + 1);
        forces[static_cast<std::size_t>(j)] = std::move(record);
        if (group->MType == 7) largestDummyForce = std::max(largestDummyForce, std::fabs(x));
    }
}

// Judges every tension-only member by the solution just found and returns whether another trial is
// needed. All changes of one pass are made together, before the structure is solved again.
bool CAnalysis::TensionOnlyChange(int loadCase)
{
    bool changed = false;
    for (int i = 1; i <= Config->MemberCount(); ++i) {
        CMember* member = Config->Members.Get(i);
        if (!member) throw CQuarbError("TensionOnlyChange failed - invalid pointer to member.");
        const CMemberGroup* group = member->MemberGroup;
        if (!group) throw CQuarbError("TensionOnlyChange failed - invalid pointer to member group.");
        if (!group->IsPrimary() || !group->TO) continue;
        const int removed = RemovedOf(i, member);
        const double x = CalcMemberForce(member, loadCase, removed);
        // The small band around zero keeps rounding from switching a nearly unloaded member in and
        // out for ever. A force that is not a number fails both tests, so the loop ends and
        // CheckFiniteSolution reports it.
        if (!removed && x < -0.001) {
            SetRemoved(i, member, 1);
            PostAnalysisMessage(Format("  Tension only member %s (%d,%d) removed (%.3f kips).", member->Member.c_str(),
                                       member->JtA, member->JtB, x),
                                OutputLevel::Normal, LineColour::Black);
            changed = true;
        } else if (removed && x > 0.001) {
            SetRemoved(i, member, 0);
            PostAnalysisMessage(Format("  Tension only member %s (%d,%d) restored (%.3f kips).", member->Member.c_str(),
                                       member->JtA, member->JtB, x),
                                OutputLevel::Normal, LineColour::Black);
            changed = true;
        }
    }
    return changed;
}

// Adds one record per support and load case, with zeros for free directions. P has to be as Solve
// left it: at prescribed equations it is read as the support force.
void CAnalysis::CalcReactions(OutputLevel level)
{
    PostAnalysisMessage("  Calculating support reactions.", level, LineColour::Black);
    for (int i = 1; i <= Config->SupportCount(); ++i) {
        const CSupport* support = Config->Supports.Get(i);
        if (!support) continue;
        const int base = FirstEquation(support->Support, "Analysis failed - joint not found in joint map.") - 1;
        const int type = support->Type;
        // Relies on the type constants from pin to specified displacement being consecutive; a
        // support of any other type yields no reaction.
        if (type < CSupport::kPin || type > CSupport::kSpecDef) continue;
        const double given[6] = {support->Tx, support->Ty, support->Tz, support->Rx, support->Ry, support->Rz};
        for (int lc = 1; lc <= LoadCaseCount; ++lc) {
            Reaction r;
            r.LoadCase = lc;
            r.Joint = support->Support;
            double v[6] = {0, 0, 0, 0, 0, 0};
            if (type == CSupport::kPin || type == CSupport::kFixed) {
                // A fixed support in a truss run has just three equations, and a fourth would read
                // the next joint's row.
                const int count = (type == CSupport::kFixed && DofPerJoint == 6) ? 6 : 3;
                for (int c = 0; c < count; ++c) v[c] = P(base + 1 + c, lc);
            } else if (type == CSupport::kSpring) {
                // A spring's equation is solved like any free one, so its force comes from the
                // displacement: a stiffness of 50 and a movement of 0.2 give -10, against the
                // movement.
                for (int c = 0; c < DofPerJoint; ++c)
                    if (IsGiven(given[c])) v[c] = -given[c] * X(base + 1 + c, lc);
            } else {
                for (int c = 0; c < DofPerJoint; ++c)
                    if (IsGiven(given[c])) v[c] = P(base + 1 + c, lc);
            }
            r.FX = v[0];
            r.FY = v[1];
            r.FZ = v[2];
            r.MX = v[3];
            r.MY = v[4];
            r.MZ = v[5];
            Reactions.push_back(r);
        }
    }
}
