#pragma once
// Section selection for member groups: the candidates a group may take, the
// limits a candidate must meet and the searches that judge candidates with
// the member capacity of a trial group against the analysis forces.
//
// - CFullTowerSearch keeps one section per design member group row: the
//   lightest (or cheapest) adequate candidate of a single group, of a root
//   group together with every group continuous with it, or the first adequate
//   redundant definition of a redundant group.
// - CMemberDesignSearch ranks every adequate candidate of the group selected in
//   the member optimisation window, judged against that group and every group
//   continuous with it.
//
// Neither changes the model. Candidates and rows are judged in parallel into
// slots and taken in list order, so the results equal those of the plain
// serial loops; trial capacities are cached per section, material and trial
// group data in a CTrialCapacityCache, which the owner clears whenever the
// model changes. Lazily built model data (design profile candidate lists,
// redundant definitions) is prepared on the calling thread before any helper
// runs. The searches are called from one thread at a time.

#include "analysis/RedundantDesign.h"
#include "model/CostFactorData.h"
#include "model/MemberDesignProfile.h"
#include "model/ModelCodes.h"
#include "model/SearchThreadPool.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <vector>

class CModelData;
class CMemberGroup;
class CMember;
class CSectionV9;
class CSectionDataV9;
class CMaterial;

// The member design values of the user's "Design" settings, read once per search.
struct DesignSettings {
    int UseCostFactor = 0;
    double MaxStress = 1.02;       // redundant dialog search
    double MaxWorkerStress = 10.0; // redundant dialog search
    std::string MaxKlrText = "Auto";
    int Avail = 2; // minimum availability of the redundant dialog search

    static DesignSettings Read();
    // "Auto" in any letter case.
    bool MaxKlrIsAuto() const;
    // The kl/r limit of a group: the default rule when Auto, else the number.
    double MaxKlrFor(const CMemberGroup& group, StressMethodCode method) const;
};

// The kl/r limit used when no design profile gives one; the tension-only flag
// is tested first, with the stress method given (the group's own copy by default).
double GetDefaultMaxKlr(const CMemberGroup* group);
double DefaultMaxKlr(const CMemberGroup& group, StressMethodCode method);

// Appends, in database order, the sections of the shape type with at least
// that availability, both legs at least minLeg and thickness at least minTh.
void GetDatabaseCandidates(SectionPointerList& out, int shapeType, int minAvail, double minLeg, double minTh,
                           const CSectionDataV9* database = nullptr);

// The candidate list of a group: its design profile's own list, then the
// "Keep selected" or "Keep section type" additions; without a profile the
// database's sections of the current section's type with AVAIL >= 2, legs >=
// 1.75 in and thickness >= 0.1875 in. Empty for a group without a resolved
// section and without a profile.
SectionPointerList BuildCandidateList(const CMemberGroup& group, const CSectionDataV9* database = nullptr);

// The limits of a search of one group.
struct SectionSearchLimits {
    double MaxStress = 1.0;
    double MaxKlr = 200.0;
    double MaxWorkerStress = 10.0;
    int MinAvail = 0;
    double MinLeg = 0.0;
    double MinTh = 0.0;
};
// Profile Stress (1.0 when <= 0 or no profile) and klr (the default rule when
// <= 0 or no profile).
SectionSearchLimits ProfileLimits(const CMemberGroup& group, StressMethodCode method);

// The capacity of a candidate for one tested group, as the searches read it.
struct TrialCapacity {
    double Klr = 0.0;                 // larger effective slenderness of both axes
    double CompressionCapacity = 0.0; // kips
    double TensionCapacity = 0.0;     // kips
    double BoltDiameter = 0.0;        // the diameter the tension calculation used
};

// The trial group of a test: label "A", the candidate and material, and the
// tested group's bolt, braced length, equation, NI, holes, outstanding leg, PT
// and bolt data; everything else at its default.
CMemberGroup MakeTrialGroup(const CMemberGroup& tested, const CSectionV9* section, const CMaterial* material);
TrialCapacity CalculateTrialCapacity(const CMemberGroup& tested, const CSectionV9* section, const CMaterial* material,
                                     StressMethodCode method, double defaultBoltDiameter);

// Trial capacities by section, material and trial group data. Safe to use
// from several threads at once; Clear whenever the model changes, while no
// search uses the cache. Each thread keeps a table of its own (a shared table's
// locks cost more than the capacities), so a capacity may be worked out once
// per thread.
class CTrialCapacityCache {
public:
    // The capacities of one trial group (the tested group's trial data, the
    // material and the method) by section, for the thread that asked for them:
    // used by that thread only, valid until Clear.
    class Trials {
    public:
        // tested: a group of this trial data (none for a redundant trial).
        TrialCapacity Get(const CMemberGroup* tested, const CSectionV9* section);
        std::size_t Size() const { return count_; }

    private:
        friend class CTrialCapacityCache;
        const CMaterial* material_ = nullptr;
        StressMethodCode method_{};
        double defaultBoltDiameter_ = 0.0;
        bool redundant_ = false;
        double lengthX_ = 0.0;
        double lengthZ_ = 0.0;
        // Open addressing by section, at most half full.
        struct Slot {
            const CSectionV9* section = nullptr;
            TrialCapacity capacity;
        };
        std::vector<Slot> slots_;
        std::size_t count_ = 0;
        Slot& SlotOf(const CSectionV9* section);
    };

    Trials& For(const CMemberGroup& tested, const CMaterial* material, StressMethodCode method,
                double defaultBoltDiameter);
    // Redundant trials: braced lengths only, compression only.
    Trials& ForRedundant(double lengthX, double lengthZ, const CMaterial* material, StressMethodCode method);

    TrialCapacity Get(const CMemberGroup& tested, const CSectionV9* section, const CMaterial* material,
                      StressMethodCode method, double defaultBoltDiameter)
    {
        return For(tested, material, method, defaultBoltDiameter).Get(&tested, section);
    }
    TrialCapacity GetRedundant(double lengthX, double lengthZ, const CSectionV9* section, const CMaterial* material,
                               StressMethodCode method)
    {
        return ForRedundant(lengthX, lengthZ, material, method).Get(nullptr, section);
    }
    void Clear();
    std::size_t Size() const;

    struct Key {
        const void* material;
        int method;
        int kind; // 0 a full trial, 1 a redundant trial
        double values[8];
        int codes[10];
        bool operator==(const Key& other) const;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    CTrialCapacityCache();
    CTrialCapacityCache(const CTrialCapacityCache&) = delete;
    CTrialCapacityCache& operator=(const CTrialCapacityCache&) = delete;

    // A thread's table, emptied by its own thread when it finds that the cache
    // was cleared since (its count of Clears is behind the cache's).
    struct Table {
        unsigned long long clears = 0;
        std::unordered_map<Key, std::unique_ptr<Trials>, KeyHash> trials;
    };

private:
    Trials& Find(const Key& key);
    Table& TableOfThisThread();
    // Each thread remembers its table with the cache's identity, so that it
    // takes the lock only for its first lookup ever; Clear only counts, and
    // never waits for a thread or touches its table.
    const unsigned long long identity_;
    std::atomic<unsigned long long> clears_{0};
    mutable std::mutex mutex_;
    std::unordered_map<std::thread::id, std::unique_ptr<Table>> tables_;
};

// How a search spreads its work: helper threads and the capacity cache. One
// thread without a cache runs the plain loops (every candidate in list order);
// otherwise candidates are tried by rising value and the first adequate one
// is taken, which is the same section.
struct SearchExecution {
    int Threads = 1;
    CTrialCapacityCache* Cache = nullptr;
    CSearchThreadPool* Pool = nullptr;
    // The section database the candidates come from; the application's when null.
    const CSectionDataV9* Database = nullptr;
    // Full-tower rows and window candidates each thread must have before more
    // threads take part: a round of helpers costs a few microseconds, a row
    // about one, a candidate of the window a fifth of one.
    std::size_t MinSlotsPerThread = 16;
    std::size_t MinCandidatesPerThread = 64;
    // How long the helpers of a search's pool stay awake after a round: the
    // searches are short and come in runs (chains, then rows; one ranking
    // after another), and waking a sleeping helper takes longer than a search.
    static constexpr std::chrono::microseconds HelperSpin{500};
};

// The full-tower search.
class CFullTowerSearch {
public:
    CFullTowerSearch(CModelData& model, const CostFactorData& costs, const DesignSettings& settings,
                     SearchExecution execution = {});

    // The best adequate section of the row's group judged with the row's own
    // forces; later candidates win ties; null when none.
    const CSectionV9* GetBestSection(const DesignMemberGroupStruct& row);
    // Sets the section of every row whose group heads a chain of continuous
    // groups of its body, when one section is adequate for the whole chain.
    void GetBestSectionsForContinuousGroups(std::vector<DesignMemberGroupStruct>& rows);
    // The first adequate redundant definition's section for a row of member
    // type 10, 11 or 12; null when none.
    const CSectionV9* GetBestRedundantSection(const DesignMemberGroupStruct& row);

    // The whole pass of a run: chains, then row by row the redundant rows
    // (always) and every other row without a section that is not continuous
    // with another group. False when a row has no member group or the cancel
    // flag was seen (polled between rows).
    enum class Outcome { Done, MissingGroup, Cancelled };
    Outcome SelectSections(std::vector<DesignMemberGroupStruct>& rows, const std::atomic<bool>* cancel = nullptr);

private:
    struct Prepared {
        SectionPointerList candidates; // the plain loops': in list order
        std::shared_ptr<const SectionPointerList> ordered; // the others': in trial order
        SectionSearchLimits limits;
    };
    bool Plain() const { return execution_.Threads <= 1 && !execution_.Cache; }
    Prepared Prepare(const CMemberGroup& group);
    std::shared_ptr<const SectionPointerList> OrderedCandidates(const CMemberGroup& group);
    double ValueOf(const CSectionV9* section) const;
    bool Passes(const CMemberGroup& group, double tension, double compression, const CSectionV9* section,
                const SectionSearchLimits& limits, CTrialCapacityCache::Trials* trials);
    const CSectionV9* BestOf(const Prepared& prepared,
                             const std::vector<const DesignMemberGroupStruct*>& chain);
    void PrepareRedundants();
    template <class Work>
    void ForEach(std::size_t count, Work&& work);

    CModelData& model_;
    CostFactorData costs_;
    DesignSettings settings_;
    SearchExecution execution_;
    std::vector<std::pair<CSectionV9*, CMaterial*>> redundants_;
    bool redundantsPrepared_ = false;
    // Candidate lists in trial order by what they are built from: the design
    // profile, the group's own section where the profile keeps it, and the
    // section type where the group has no profile.
    // Filled before the rows are spread over threads and only read while they
    // are; a list missing then is built for its row alone.
    using OrderKey = std::tuple<const void*, const void*, int>;
    OrderKey OrderKeyOf(const CMemberGroup& group) const;
    std::shared_ptr<const SectionPointerList> BuildOrdered(const CMemberGroup& group) const;
    std::map<OrderKey, std::shared_ptr<const SectionPointerList>> orders_;
    bool ordersFixed_ = false;
};

// One adequate candidate of the window's ranking.
struct SectionDesignResult {
    const CSectionV9* Section = nullptr;
    double Weight = 0.0; // kips, every member of the judged groups
    const CMaterial* Material = nullptr;
    double StressRatio = 0.0;
    double Klr = 0.0;
    double WorkerStress = 0.0;
    int Bolts = 0;
    std::string Line; // the member group line it is written to
};

// A judged group of the window's search: the group with its first member and forces.
struct JudgedGroup {
    const CMemberGroup* Group = nullptr;
    const CMember* FirstMember = nullptr;
    double Tension = 0.0;
    double Compression = 0.0;
};

// The window's search of one selected group.
class CMemberDesignSearch {
public:
    CMemberDesignSearch(CModelData& model, const CostFactorData& costs, SearchExecution execution = {});

    // The judged groups: the selected group first.
    std::vector<JudgedGroup> Groups;
    // The ranking, lightest (or cheapest) first; ties keep the earlier candidate first.
    std::vector<SectionDesignResult> Ranked;
    bool Selected = false;
    SectionSearchLimits Limits;
    int UseCostFactor = 0;

    // Fills Ranked (replacing it) for the selected group; marks it selected
    // unless an error ended the search (the error is returned in error).
    void SelectMembers(std::string* error = nullptr);
    // The judgement of one section; null when it fails.
    std::unique_ptr<SectionDesignResult> EvaluateSection(const CSectionV9* section, const CMaterial* material);
    // The key the ranking sorts by.
    double RankKey(const SectionDesignResult& result) const;
    const CostFactorData& Costs() const { return costs_; }

private:
    // The cache's trials of each judged group with one material, for one thread.
    struct TrialsOfGroups {
        const CMaterial* Material = nullptr;
        std::vector<CTrialCapacityCache::Trials*> Groups;
    };
    // EvaluateSection into out; trials may be null.
    bool Evaluate(const CSectionV9* section, const CMaterial* material, TrialsOfGroups* trials,
                  SectionDesignResult& out);
    void SelectRedundants(const DesignSettings& settings);
    void Rank(const std::vector<std::pair<const CSectionV9*, const CMaterial*>>& candidates);

    CModelData& model_;
    CostFactorData costs_;
    SearchExecution execution_;
};

// The weight in kips of one member of length L (feet) and dead-load factor f
// (1 when 0) with the section and material: by the section's weight per foot
// for steel with a weight, else by density and area.
double TrialMemberWeight(const CSectionV9& section, const CMaterial& material, double lengthFeet, double deadLoadFactor);
