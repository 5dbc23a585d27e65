#pragma once
// The leg optimisation: for each leg, the lightest combination of main-leg
// section, diagonal section, leg and diagonal brace points (0 to 16) and
// redundants that carries the leg's forces within the run's limits.
//
// The candidate lists are built once per run and shared (read-only) by every
// leg. COptimizeLeg searches one leg on its working copy; its two searches give
// the same result bit for bit: OptimizePlain walks every combination and
// evaluates everything on the way; Optimize keeps the main leg's kl/r and
// capacity per (section, brace points) and the diagonal's per (section, leg
// brace points, diagonal brace points), leaves a loop only where the weight
// estimate would skip every remaining combination (weights ascend and the best
// only falls), and may evaluate the expensive trials of several combinations
// side by side, accepting them afterwards in enumeration order by the same rule.
//
// CLegOptimizationRun is the run over a list of the designer's legs: built on
// the user-interface thread, searched on a worker (CWorker) with a stop token
// and a progress sink, finished on the user-interface thread, where it shows
// its message and applies the results to the designer's legs by name. A stop
// applies nothing.

#include "design/legdesigner/LegDesignerLeg.h"
#include "model/Common.h"
#include "model/Leg.h"
#include "model/ModelCodes.h"

#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

class CLegDesignModel;
class CMaterial;
class CRedundant;
class CSectionV9;
class CSearchThreadPool;
class CWorker;

inline constexpr int kLegOptimizationBracePoints = 17;  // brace points 0 to 16

// The section choice texts, in the order the Design page offers them.
const StringList& LegSectionChoices();
bool SectionMatchesChoice(const CSectionV9& section, const std::string& choice);
// Appends the sections allowed for a main leg (diagonal false: shape types 5,
// 2, 3) or a diagonal (5, 7) that match the choice: the section database in
// file order without metric rows, then the model's own sections in file order;
// then sorts them stably by weight.
void BuildCandidateSectionList(const CLegDesignModel& model, const std::string& choice,
                               std::vector<const CSectionV9*>& out, bool diagonal);
double CalculateBracedKlr(double length, int a, int b, const CSectionV9& section, bool staggered);
double CalculateBracedCapacity(const CSectionV9& section, const CMaterial& material, double lengthX, double lengthZ,
                               StressMethodCode stressMethod);

// What one leg's search chose.
struct LegOptimizationChoice {
    const CSectionV9* LegSection = nullptr;
    const CSectionV9* DiagonalSection = nullptr;
    int LegBracePoints = 0;
    int DiagonalBracePoints = 0;
    StringList LegRedundants;
    StringList DiagonalRedundants;
    double Weight = kMissingValue;
    bool operator==(const LegOptimizationChoice&) const = default;
};

class COptimizeLeg {
public:
    COptimizeLeg(const std::vector<const CSectionV9*>& legCandidates,
                 const std::vector<const CSectionV9*>& diagonalCandidates, const LegOptimizationData& limits,
                 CLegDesignerLeg& leg);

    // The cached search; trialThreads above 1 evaluates trials side by side on
    // trialPool (null: a pool of this search's own).
    // Returns the leg's state afterwards (see Failed and the leg's flag).
    void Optimize(int trialThreads = 1, std::stop_token stop = {}, CSearchThreadPool* trialPool = nullptr);
    // The plain walk over every combination.
    void OptimizePlain();

    // Fills the usable section lists only; false when either is empty (or a
    // material is missing): the leg then cannot be searched.
    bool Screen();

    // No usable main-leg or diagonal section for this leg (the leg is unchanged).
    bool Failed() const { return failed_; }
    // A design was found and applied to the leg.
    bool Found() const { return found_; }
    const LegOptimizationChoice& Choice() const { return choice_; }
    const std::vector<const CSectionV9*>& UsableLegSections() const { return usableLeg_; }
    const std::vector<const CSectionV9*>& UsableDiagonalSections() const { return usableDiagonal_; }
    // Number of trials evaluated (member generation and redundant sizing).
    long long Trials() const { return trials_; }

    struct Inputs;

private:
    bool Prepare(Inputs& in);
    void Apply();

    const std::vector<const CSectionV9*>& legCandidates_;
    const std::vector<const CSectionV9*>& diagonalCandidates_;
    const LegOptimizationData& limits_;
    CLegDesignerLeg& leg_;
    bool failed_ = false;
    bool found_ = false;
    LegOptimizationChoice choice_;
    std::vector<const CSectionV9*> usableLeg_;
    std::vector<const CSectionV9*> usableDiagonal_;
    long long trials_ = 0;
};

// Why a leg cannot be searched at all (no material, no positive width, slope
// or height): the message that ends the run at it; empty when it can be.
std::string LegOptimizationBlocker(CLegDesignerLeg& leg);

// The threads of the leg searches, kept from one run to the next (the designer
// keeps one for its life): starting threads for each run cost more than the
// searches of a few legs. One run at a time uses it.
class CLegSearchThreads {
public:
    CLegSearchThreads();
    ~CLegSearchThreads();
    CLegSearchThreads(const CLegSearchThreads&) = delete;
    CLegSearchThreads& operator=(const CLegSearchThreads&) = delete;

    CSearchThreadPool& Legs() { return *legs_; }
    // The trial pool of leg thread i; Reserve(n) first makes those of 0..n-1.
    CSearchThreadPool* Trials(int i) { return trials_[static_cast<std::size_t>(i)].get(); }
    void Reserve(int legThreads);
    // Threads started so far, helpers of every pool.
    int StartedThreads() const;

private:
    std::unique_ptr<CSearchThreadPool> legs_;
    std::vector<std::unique_ptr<CSearchThreadPool>> trials_;
};

// Searches legs[0..count-1] side by side on `threads` threads of `pool`, each
// leg with the cached search on its own scratch records; when there are fewer
// legs than threads, each leg's trials are spread over the threads left over.
// done(i) is called on the searching thread as leg i ends. With a monitor, the
// calling thread runs monitor() instead of searching; it must return once every
// leg is done or a stop was requested. A stop leaves the legs not begun unsearched.
void OptimizeLegsSideBySide(CLegSearchThreads& pool, const std::vector<const CSectionV9*>& legCandidates,
                            const std::vector<const CSectionV9*>& diagonalCandidates,
                            const LegOptimizationData& limits, const std::vector<CLegDesignerLeg*>& legs, int threads,
                            std::stop_token stop, const std::function<void(std::size_t leg)>& done,
                            const std::function<void()>& monitor = {});

struct LegOptimizationProgress {
    int Position = 0;  // the bar: 1 .. Range
    int Range = 0;     // number of legs + 3
    std::string Status;
};
// Called on the run's thread; the window marshals it.
using LegOptimizationProgressSink = std::function<void(const LegOptimizationProgress&)>;

class CLegOptimizationRun {
public:
    enum class Outcome { NotRun, Completed, NoAdequateDesign, StoppedAtLeg, Cancelled };

    // Stores the limits in every leg, makes their working copies. The legs and
    // the model are borrowed and must not change until Finish.
    CLegOptimizationRun(const CLegDesignModel& model, const std::vector<CLegDesignerLeg*>& legs,
                        const LegOptimizationData& limits);
    ~CLegOptimizationRun();
    CLegOptimizationRun(const CLegOptimizationRun&) = delete;
    CLegOptimizationRun& operator=(const CLegOptimizationRun&) = delete;

    // The whole search, on the calling thread (a worker's) with `threads`
    // threads: legs side by side, each with its own scratch records; leg order
    // decides the outcome. A stop ends it as Cancelled. The threads come from
    // `keep` when given (it must outlive the run), else from a pool of this run.
    Outcome Run(std::stop_token stop, const LegOptimizationProgressSink& sink, int threads,
                CLegSearchThreads* keep = nullptr);
    // Run on the worker; false when the worker could not start it.
    bool Start(CWorker& worker, LegOptimizationProgressSink sink, int threads, CLegSearchThreads* keep = nullptr);

    // On the user-interface thread once the run has ended: shows the run's
    // message and, unless it was cancelled, applies the results to `targets`
    // (the designer's legs, selected or all) by name. Returns the outcome.
    Outcome Finish(const std::vector<CLegDesignerLeg*>& targets);

    Outcome GetOutcome() const { return outcome_; }
    // The message of the run's end ("" after a stop).
    const std::string& Message() const { return message_; }
    const std::vector<std::unique_ptr<CLegDesignerLeg>>& WorkingCopies() const { return copies_; }
    // Whether leg i was searched (legs after a leg that stopped the run are not).
    bool WasSearched(std::size_t i) const { return i < searched_.size() && searched_[i]; }

private:
    const CLegDesignModel& model_;
    LegOptimizationData limits_;
    std::vector<std::unique_ptr<CLegDesignerLeg>> copies_;
    std::vector<char> searched_;
    Outcome outcome_ = Outcome::NotRun;
    std::string message_;
};

// Copies the working copies' results into the designer's legs: each copy to
// the first target with the same name (none: skipped): leg section (when it
// resolves), brace points and redundant labels of the main leg and the
// diagonal. Materials, heights, patterns, forces and limits stay.
void ApplyOptimizationResults(const std::vector<std::unique_ptr<CLegDesignerLeg>>& copies,
                              const std::vector<CLegDesignerLeg*>& targets);

// The commands' checks: the message for an empty list ("" when not empty), and
// whether any leg has a leg force of exactly 0 (the run then asks first).
std::string LegOptimizationEmptyListMessage(bool selectedOnly);
bool AnyLegWithZeroForce(const std::vector<CLegDesignerLeg*>& legs);
inline constexpr const char* kZeroForceQuestion = "One or more legs were found with zero force. Continue?";
