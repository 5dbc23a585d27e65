#pragma once
// The structural analysis engine of a model: for every configuration it numbers
// the joints for a small bandwidth, assembles the banded stiffness (3 or 6
// degrees of freedom per joint), applies supports and loads, solves every load
// case, iterates tension-only members and stores displacements, member forces,
// reactions and applied-load totals in the configuration.
//
// Units: geometry in feet (inches inside the matrices), forces in kips, moments
// in kip-in, displacements in inches and radians.
//
// The model owns one engine. RunAnalysis runs on the analysis worker thread; the
// user-interface thread only sets the interrupt flag and reads the running and
// results-valid flags (all atomic). The engine owns its matrices while one
// configuration is analysed and frees them after it and after every failure.
//
// Threads: the load cases of a configuration with tension-only members are
// iterated on up to ThreadCount() threads, each on a lane (an engine of its own
// with its matrices, solver and tension-only state) over the same configuration;
// their progress lines and results are committed in load case order, so a run
// gives the same lines and the same bits on any number of threads. The first
// trial of every load case (all tension-only members in) shares one factor.
// A linear configuration's load cases are solved against one factor, split
// among the threads by columns.

#include "analysis/BandMatrix.h"
#include "analysis/BandedSolver.h"
#include "analysis/ElementMatrices.h"
#include "analysis/LimitRun.h"
#include "analysis/ResultData.h"
#include "model/ProgressLine.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CModelData;
class CConfig;
class CMember;
class CSectionV9;

// Receives each progress line with its level and colour. The window layer
// posts it to the analysis pane; tests record it. Called on the worker thread.
using AnalysisSink = std::function<void(const ProgressLine& line)>;

class CAnalysis {
public:
    CAnalysis();
    ~CAnalysis();
    CAnalysis(const CAnalysis&) = delete;
    CAnalysis& operator=(const CAnalysis&) = delete;

    // One complete run. Never lets an exception escape.
    void RunAnalysis(const AnalysisSink& sink);
    // A line for the sink and the model's output list; while QuietMode is set
    // only lines posted evenWhenQuiet.
    void PostAnalysisMessage(const std::string& text, OutputLevel level, LineColour colour, bool evenWhenQuiet = false);

    // Flags shared with the user-interface thread.
    std::atomic<int> Interrupt{0};
    std::atomic<int> Running{0};
    std::atomic<int> ResultsValid{0};
    // 1 while a capacity variation run makes its quiet limit runs.
    int QuietMode = 0;
    // Cleared by the caller before the worker starts, so a stop requested
    // between the start and the first check is not lost.
    bool ClearInterruptOnStart = true;
    // Threads the run may use; 0 = the "Analysis" "Threads" setting, whose default
    // (0) is every core of the machine.
    int Threads = 0;
    int ThreadCount() const;
    // Tension-only trials of a load case between two questions whether to go on.
    int TensionOnlyRunsPerQuestion = 25;
    // The run raises EVENT_ANALYSISCOMPLETE at its end; the application clears it
    // on its private copies, whose hand-over it announces itself.
    bool RaisesCompletionEvent = true;

    CModelData* Model = nullptr;
    CConfig* Config = nullptr;
    // Milliseconds of a steady clock for run times and the CVA's clock seed;
    // the system's when empty (tests inject their own).
    std::function<long long()> ClockMilliseconds;

    // ---- steps (public for the limit and CVA runs and for tests)
    void InitArrays();
    void OptimizeJointNumbers();
    void AllocateP();
    void FreeAllocatedMemory();
    void CreateK();
    void AddPlateStiffness();
    void InitLoadCase(int loadCase);
    void CreateX(int firstLoadCase, int lastLoadCase);
    void CreateP(int firstLoadCase, int lastLoadCase);
    void AddMemberLoads(int firstLoadCase, int lastLoadCase);
    void Solve(int firstLoadCase, int lastLoadCase, OutputLevel level);
    double CalcMemberForce(const CMember* member, int loadCase);
    double CalcMemberForce(const CMember* member, int loadCase, int removed);
    void CalcMemberForces(int loadCase);
    bool TensionOnlyChange(int loadCase);
    void CalcReactions(OutputLevel level);

    // ---- limit analysis (the model's limit configuration and load case)
    void RunLimitAnalysis();
    // The run loop on the engine's own run (after the limit analysis's set-up).
    void RunLimitLoop();
    // The run loop on any run: a prepared limit model is required.
    void RunLimitLoop(CLimitRunContext& run);
    bool CheckMemberConvergence(CLimitRunContext& run);
    // Axial deformation of member i (1-based), inches, elongation positive.
    double GetMemberDeformation(const CLimitRunContext& run, int member) const;
    void CalculateLimitMemberForces(CLimitRunContext& run);
    // Throws, naming the load factors and the joint or member, when the run's
    // solution or a member force is infinite or not a number; such a run's
    // forces are dropped so that nothing keeps them. `what` ends the message.
    void CheckFiniteLimitRun(CLimitRunContext& run);
    [[noreturn]] void FailNotFiniteLimit(CLimitRunContext& run, const std::string& what);
    void CreateLimitK(CLimitRunContext& run);
    void CreateLimitX(CLimitRunContext& run);
    void CreateLimitP(CLimitRunContext& run, const std::string& loadCase, double constantFactor,
                      double incrementedFactor);
    // True when the configuration has an incremented load component of the load case.
    bool FindIncrementedLoad(const std::string& loadCase);
    void ClearMemberResults();
    // Clears the results of every configuration when the model holds any.
    void DeleteExistingOutput();
    // Sets the load case count; the index of the limit load case, 0 when none.
    int FindLimitLoadCase();
    // Builds the limit model of the configuration from the prepared joint
    // numbering and matrices (AllocateP); the scaled curves of the groups are
    // made here, on the calling thread.
    void PrepareLimitModel();
    const CLimitModel* GetLimitModel() const { return limitModel_.get(); }
    const CLimitRunContext* GetLimitRun() const { return limitRun_.get(); }

    // ---- capacity variation analysis
    void RunCVAAnalysis();
    // Empty when the configuration's CVA curves are usable, else the error text.
    std::string CheckCVACurves();
    // Draws one run's factors from the run's cursors and varies its groups.
    void ApplyCapacityVariation(CLimitRunContext& run);

    // ---- limit run state
    int CurrentLoadCaseColumn = 0;
    double ConstantLoadFactor = 1.0;
    double IncrementedLoadFactor = 1.0;
    // Runs of the last limit run loop, and the CVA seed of the last CVA.
    int LimitRuns = 0;
    int CVASeedUsed = 0;

    // ---- state
    std::vector<std::uint16_t> PositionTable; // position -> joint label (entry 0 unused)
    std::vector<std::uint16_t> JointMap;      // joint label -> position, 0 = not analysed
    int EquationCount = 3;
    int HalfBandwidth = 0;
    int LoadCaseCount = 0;
    int DofPerJoint = 3;
    int TensionOnly = 0;
    CRowMatrix P, X;
    CBandMatrix K;
    std::vector<char> Prescribed;
    Equilibrium EquilibriumMax;
    std::vector<Equilibrium> AppliedLoads; // by load case, slot 0 unused
    std::vector<Reaction> Reactions;
    double LargestDummyForce = 0.0;
    int Solutions = 0;

    // A progress line as posted, before the quiet-mode filter.
    struct PostedLine {
        std::string text;
        OutputLevel level = OutputLevel::Minimum;
        LineColour colour = LineColour::Black;
        bool evenWhenQuiet = false;
    };
    // A factor that the first trials of every load case share (read only).
    struct SharedFactor {
        CBandMatrix K;
        std::vector<char> pivots;
        std::vector<int> zeroPivots; // equations whose warning each solve repeats
        std::vector<char> removed;   // the tension-only state it is the factor of
    };

private:
    // What one load case of a tension-only configuration hands back to the configuration.
    struct LoadCaseSlot {
        std::vector<PostedLine> lines;
        std::exception_ptr failure;
        bool waitingForQuestion = false; // stopped at the tension-only question
        int runs = 0, limit = 0;
        std::vector<char> removed; // the tension-only state reached
        std::vector<double> x, p;  // the load case's column of X and P
        Equilibrium applied;
        double largestDummyForce = 0.0;
    };
    void RunTensionOnly();
    void SolveLinear(int first, int last);
    // One load case's tension-only iteration on this lane, from slot's state; false when
    // it stopped at the question (only while questions are not allowed).
    bool IterateLoadCase(int lc, LoadCaseSlot& slot, const SharedFactor* shared, bool allowQuestion);
    void PrepareLane(CAnalysis& lane) const;
    int Col(int loadCase) const { return loadCase - ColumnBase; }
    int RemovedOf(int index, const CMember* member) const;
    void SetRemoved(int index, CMember* member, int value);

    // ---- lane state: a lane redirects its lines, keeps its own tension-only flags
    // (by member index, used when not empty) and its P and X hold one load case.
    std::function<void(const PostedLine&)> redirect_;
    std::vector<char> localRemoved_;
    int ColumnBase = 0;
    const std::atomic<int>* interruptSource_ = nullptr;
    const std::atomic<int>* abandonSource_ = nullptr;
    const SharedFactor* trialFactor_ = nullptr; // used by the next Solve instead of factorising K
    CBandSolver solver_;
    std::vector<char> pivots_;
    int runThreads_ = 0; // the thread count of the current run
    // A lane's own factor, of the tension-only state factorRemoved_, and the shared
    // factor's state, for refactorising only what a trial changed.
    void RefactorTrial(const std::function<void(int equation)>& warn);
    int FirstChangedEquation(const std::vector<char>& a, const std::vector<char>& b) const;
    const SharedFactor* sharedSource_ = nullptr;
    std::vector<char> factorRemoved_;
    CBandMatrix factor_;
    std::vector<char> factorPivots_;
    bool factorValid_ = false;

    // What every run starts from: no results and no dummy force yet, the
    // interrupt cleared when asked, running, its thread count read once.
    void BeginRun();
    // The model checker's errors for an analysis under `heading`; a model with
    // errors lists them and fails the run.
    void CheckModelForAnalysis(const char* heading);
    // Config itself (component configuration `number`), failing the run when it
    // lacks a leg its record asks for: it is not the tower to analyse.
    void RequireLaidLegs(int number) const;
    // The configuration's joints numbered, its equation count and its load matrix.
    void NumberEquations();
    void RunLinear();
    void RunGuarded(const std::function<void()>& run, const std::function<void()>& beforeFailure);
    long long NowMilliseconds() const;
    void RunLimit();
    void RunCVA();
    void PostLimit(const CLimitRunContext& run, const char* text, OutputLevel level, LineColour colour);
    void AddLimitLoad(CLimitRunContext& run, int label, double fx, double fy, double fz, double mx, double my,
                      double mz, bool moments);
    void SolveLimit(CLimitRunContext& run);
    void RecordGoodRun(CLimitRunContext& run);
    void CountMembersAtCapacity(CLimitRunContext& run);
    // Writes the run's final member forces and stiffness factors into the members.
    void CommitLimitMembers(const CLimitRunContext& run);
    void AddRestraintAndSpringStiffness();
    std::unique_ptr<CLimitModel> limitModel_;
    std::unique_ptr<CLimitRunContext> limitRun_;
    void AnalyzeConfiguration(int c);
    void AnalyzeConfigurations(int configurations);
    // What a configuration analysed on a lane of its own hands back in order.
    struct ConfigLaneState {
        std::vector<PostedLine> lines;
        std::vector<std::string> log; // trace lines
        int modelResultsValid = -1;    // the model's results flag as the configuration set it, -1 untouched
        bool clearResults = false;     // the configuration's results are to be dropped (a failed run)
    };
    ConfigLaneState* configLane_ = nullptr;
    // A lane of one load case runs on one thread; a configuration's lane has threads of its own.
    bool LoadCaseLane() const { return redirect_ && !configLane_; }
    void SetModelResultsValid(int value);
    void CheckInterrupt() const;
    int Position(int label, const char* failure) const;
    int FirstEquation(int label, const char* failure) const;
    void AddLoad(int label, int loadCase, double fx, double fy, double fz, double mx, double my, double mz,
                 bool moments);
    // Adds an element's stiffness (the upper triangle of k, 1-based with the given
    // stride) to the band, only the entries in rows rowFrom to rowTo.
    void AddElement(const int* equations, int count, const double* k, int stride, int rowFrom = 1,
                    int rowTo = 1 << 30);
    // A frame element between the joints whose first equations are ea and eb.
    void AddFrameElement(const FrameElementProperties& p, int ea, int eb, int rowFrom = 1, int rowTo = 1 << 30);
    // Member index's forces in load cases first to last; a dummy member's largest
    // force raises largestDummyForce.
    void CalcMemberForcesOf(int index, int first, int last, double& largestDummyForce);
    // Member index's stiffness, its joints' first equations ea and eb, in rows rowFrom to rowTo.
    void AddMemberStiffness(int index, int ea, int eb, int rowFrom, int rowTo);
    // The equilibrium step of a configuration's run, linear or limit: each load
    // case's residual (reactions plus applied loads) kept in EquilibriumMax, then
    // the applied totals into the configuration's results.
    void SaveEquilibrium();
    void ComputeEquilibriumResiduals();
    // The closing summary of the largest residuals and dummy member force.
    void PostEquilibriumLines();
    // Throw (after dropping the configuration's results) when a solution, member
    // force or reaction is infinite or not a number.
    void CheckFiniteSolution();
    void CheckFiniteReactions();
    [[noreturn]] void FailNotFinite(int loadCase, const std::string& what);
    // Dead, directional dead and wind loads of the configuration's load data.
    void AddConfigurationLoadData(int first, int last);
    const AnalysisSink* sink_ = nullptr;
};
