/*
 * Chooses sections by trying each candidate on a throwaway group that carries the tested group's
 * design inputs, then holding kl/r and force ratios against limits. CFullTowerSearch fills
 * ChosenSection in the rows, continuity chains first and the remaining rows after them;
 * CMemberDesignSearch ranks the adequate candidates for the judged groups. Both can take trial
 * capacities from a CTrialCapacityCache, which gives each thread a table of its own, and both
 * spread work with RunSlots. Model data built on first use has to be ready before the threads
 * start.
 */
#include "design/SectionSearch.h"

#include "generation/Capacity.h"
#include "model/Body.h"
#include "model/Material.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/MemberGroupFieldRules.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/Redundant.h"
#include "model/ReferenceData.h"
#include "model/SectionDataV9.h"
#include "model/SectionV9.h"
#include "model/Services.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>

namespace {

const char* const kDesign = "Design";

// A force over a capacity; a capacity that could not be worked out fails any force.
double Ratio(double force, double capacity)
{
    // Infinity exceeds any finite limit, while a zero force passes: force 10 over capacity 0 gives
    // infinity, force 0 over capacity 0 gives 0. A capacity that is not a number fails the
    // comparison and goes the same way.
    if (capacity > 0.0) return force / capacity;
    return force > 0.0 ? std::numeric_limits<double>::infinity() : 0.0;
}

const CSectionDataV9* DatabaseOr(const CSectionDataV9* database)
{
    return database ? database : GetSectionDatabase();
}

double ReadNumber(const std::string& name, const char* fallback)
{
    return ParseLeadingDouble(Profile().GetString(kDesign, name, fallback));
}

} // namespace

// ---------------------------------------------------------------- settings and limits

DesignSettings DesignSettings::Read()
{
    DesignSettings settings;
    settings.UseCostFactor = Profile().GetInt(kDesign, "UseCostFactor", 0) != 0 ? 1 : 0;
    settings.MaxStress = ReadNumber("MaxStress", "1.02");
    settings.MaxWorkerStress = ReadNumber("MaxWorkerStress", "10.0");
    // One setting, whatever the letter case it was written with.
    settings.MaxKlrText = Trim(Profile().GetString(kDesign, "Maxklr", "Auto"));
    settings.Avail = ParseLeadingInt(Profile().GetString(kDesign, "Avail", "2"));
    return settings;
}

bool DesignSettings::MaxKlrIsAuto() const { return ToLower(MaxKlrText) == "auto"; }

// With auto each group gets the limit of its own type; any other text is read as one number for
// all groups, so "180" gives 180 whatever the type.
double DesignSettings::MaxKlrFor(const CMemberGroup& group, StressMethodCode method) const
{
    return MaxKlrIsAuto() ? DefaultMaxKlr(group, method) : ParseLeadingDouble(MaxKlrText);
}

double DefaultMaxKlr(const CMemberGroup& group, StressMethodCode method)
{
    // TO outranks the member type: such a group gets 500 or 450 even when its type is 3, which
    // otherwise means 120.
    if (group.TO) return method == StressMethodCode::ASCE10 ? 500.0 : 450.0;
    switch (group.MType) {
    case 3:
    case -3: return 120.0;
    case 4: return 150.0;
    case 5:
    case -5:
    case 10:
    case 11:
    case 12: return 250.0;
    case 7: return 5000.0;
    default: return 200.0;
    }
}

double GetDefaultMaxKlr(const CMemberGroup* group)
{
    return group ? DefaultMaxKlr(*group, group->StressMethod) : 200.0;
}

SectionSearchLimits ProfileLimits(const CMemberGroup& group, StressMethodCode method)
{
    SectionSearchLimits limits;
    CMemberDesignProfile* profile = group.DesignProfile;
    if (profile) profile->ParseProfile();
    // A Stress or klr of 0 or less counts as not given: Stress 0.95 with klr 0 gives a limit of
    // 0.95 and the group's default kl/r.
    limits.MaxStress = profile && profile->Stress > 0.0 ? profile->Stress : 1.0;
    limits.MaxKlr = profile && profile->klr > 0.0 ? profile->klr : DefaultMaxKlr(group, method);
    limits.MinAvail = profile ? profile->Avail : 2;
    return limits;
}

// Appends to out without clearing it. The minimums are inclusive and both legs must meet minLeg:
// with minLeg 1.75 a section of legs 2.0 and 1.5 is left out, one of 1.75 and 1.75 stays in.
void GetDatabaseCandidates(SectionPointerList& out, int shapeType, int minAvail, double minLeg, double minTh,
                           const CSectionDataV9* database)
{
    database = DatabaseOr(database);
    if (!database) return;
    for (CSectionV9* section : database->GetSectionList()) {
        if (!section || section->ShapeType != shapeType) continue;
        if (section->AVAIL < minAvail || section->Leg1 < minLeg || section->Leg2 < minLeg || section->Th < minTh)
            continue;
        out.push_back(section);
    }
}

SectionPointerList BuildCandidateList(const CMemberGroup& group, const CSectionDataV9* database)
{
    SectionPointerList list;
    database = DatabaseOr(database);
    // A profile alone decides the list, so one that yields nothing gives an empty list and not the
    // database choice further down. The group's own section is added even if the profile has
    // listed it already. The order counts: of candidates with equal value the full-tower search
    // takes the later.
    if (CMemberDesignProfile* profile = group.DesignProfile) {
        profile->ParseProfile();
        for (CSectionV9* section : profile->GetCandidateSections(database))
            if (section) list.push_back(section);
        if (group.Section) {
            if (profile->IsKeepSelected()) list.push_back(group.Section);
            if (profile->IsKeepSectionType())
                CMemberDesignProfile::AppendSectionsOfType(database, list, group.Section->ShapeType);
        }
        return list;
    }
    // Without a profile the search stays within the shape type of the present section, with AVAIL
    // of at least 2, legs of at least 1.75 and Th of at least 0.1875. Without a section as well
    // the list is empty.
    if (group.Section) GetDatabaseCandidates(list, group.Section->ShapeType, 2, 1.75, 0.1875, database);
    return list;
}

// ---------------------------------------------------------------- trial capacities

CMemberGroup MakeTrialGroup(const CMemberGroup& tested, const CSectionV9* section, const CMaterial* material)
{
    CMemberGroup group;
    group.MemberGroup = "A";
    // The capacity reads the group through non-const pointers but writes only the group.
    group.Section = const_cast<CSectionV9*>(section);
    group.Material = const_cast<CMaterial*>(material);
    // The fields copied from here on are the ones that CTrialCapacityCache::For puts in its key. A
    // field added here must be added there too, or two groups that differ in it would share one
    // cached capacity.
    group.BoltDiameter = tested.BoltDiameter;
    group.BracedLengthX = tested.BracedLengthX;
    group.BracedLengthZ = tested.BracedLengthZ;
    group.Eqx = tested.Eqx;
    group.Eqz = tested.Eqz;
    group.NI = tested.NI;
    group.Holes = tested.Holes;
    group.OLeg = tested.OLeg;
    group.PT = tested.PT;
    group.BoltFu = tested.BoltFu;
    group.BoltCount = tested.BoltCount;
    group.ShearPlanes = tested.ShearPlanes;
    group.BearingSurfaces = tested.BearingSurfaces;
    group.Threads = tested.Threads;
    return group;
}

TrialCapacity CalculateTrialCapacity(const CMemberGroup& tested, const CSectionV9* section, const CMaterial* material,
                                     StressMethodCode method, double defaultBoltDiameter)
{
    // A fresh group and capacity that point at each other, so the tested group and its own
    // Capacity stay as they are.
    CMemberGroup group = MakeTrialGroup(tested, section, material);
    CCapacity capacity;
    capacity.MemberGroup = &group;
    group.Capacity = &capacity;
    capacity.Calculate(method);
    capacity.CalculateTension(method, defaultBoltDiameter);
    TrialCapacity result;
    result.Klr = std::max(capacity.KLRx, capacity.KLRz);
    result.CompressionCapacity = capacity.CompressionCapacity;
    result.TensionCapacity = capacity.TensionCapacity;
    result.BoltDiameter = capacity.BoltDiameter;
    return result;
}

namespace {

// Sets only section, material and two lengths and asks for compression alone, so the result's
// tension capacity and bolt diameter keep their initial values.
TrialCapacity CalculateRedundantCapacity(double lengthX, double lengthZ, const CSectionV9* section,
                                         const CMaterial* material, StressMethodCode method)
{
    CMemberGroup group;
    group.MemberGroup = "A";
    group.Section = const_cast<CSectionV9*>(section);
    group.Material = const_cast<CMaterial*>(material);
    group.BracedLengthX = lengthX;
    group.BracedLengthZ = lengthZ;
    CCapacity capacity;
    capacity.MemberGroup = &group;
    group.Capacity = &capacity;
    capacity.Calculate(method);
    TrialCapacity result;
    result.Klr = std::max(capacity.KLRx, capacity.KLRz);
    result.CompressionCapacity = capacity.CompressionCapacity;
    return result;
}

} // namespace

bool CTrialCapacityCache::Key::operator==(const Key& other) const
{
    // Comparing bytes makes 0.0 and -0.0 different keys, which costs a repeated calculation, and
    // lets a NaN match itself. The arrays have to be filled to the end, since the unused places
    // are compared too.
    return material == other.material && method == other.method && kind == other.kind &&
           std::memcmp(values, other.values, sizeof values) == 0 && std::memcmp(codes, other.codes, sizeof codes) == 0;
}

std::size_t CTrialCapacityCache::KeyHash::operator()(const Key& key) const
{
    std::size_t h = std::hash<const void*>()(key.material);
    const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    // kind is 0 or 1, so method * 4 + kind keeps the pairs apart: method 2 gives 8 for a group and
    // 9 for a redundant.
    mix(static_cast<std::size_t>(key.method * 4 + key.kind));
    for (double v : key.values) mix(std::hash<double>()(v));
    for (int c : key.codes) mix(static_cast<std::size_t>(c));
    return h;
}

// Linear probing: returns the slot that holds the section or else the first free one on its path.
// The mask needs a size that is a power of two, which Get keeps by starting at 16 and doubling.
// The loop ends because Get leaves at least half the slots free. The table must have slots when
// this is called.
CTrialCapacityCache::Trials::Slot& CTrialCapacityCache::Trials::SlotOf(const CSectionV9* section)
{
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = (reinterpret_cast<std::uintptr_t>(section) >> 4) * 0x9e3779b97f4a7c15ULL >> 20 & mask;
    while (slots_[i].section && slots_[i].section != section) i = (i + 1) & mask;
    return slots_[i];
}

// The section must not be null, as null marks a free slot. tested is read only on a miss in a
// table for groups and must have the inputs for which this table was looked up, otherwise its
// capacity is stored for groups unlike it.
TrialCapacity CTrialCapacityCache::Trials::Get(const CMemberGroup* tested, const CSectionV9* section)
{
    if (slots_.empty()) slots_.resize(16);
    Slot* slot = &SlotOf(section);
    if (slot->section) return slot->capacity;
    const TrialCapacity result =
        redundant_ ? CalculateRedundantCapacity(lengthX_, lengthZ_, section, material_, method_)
                   : CalculateTrialCapacity(*tested, section, material_, method_, defaultBoltDiameter_);
    // Grows before more than half the slots are used: with 16 slots, the ninth section gives 2 * 9
    // = 18 and doubles the table to 32. The kept sections are placed anew because their position
    // depends on the size.
    if (2 * (count_ + 1) > slots_.size()) {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& kept : old)
            if (kept.section) SlotOf(kept.section) = kept;
        // The slot found earlier pointed into the former array.
        slot = &SlotOf(section);
    }
    slot->section = section;
    slot->capacity = result;
    ++count_;
    return result;
}

namespace {
// Numbers start at 1 and are not given out twice, so 0 in a ThreadTable means no cache, and a new
// cache at a destroyed one's address is not taken for it.
std::atomic<unsigned long long> gCacheIdentities{0};

// The table this thread used last, and of which cache.
struct ThreadTable {
    unsigned long long identity = 0;
    CTrialCapacityCache::Table* table = nullptr;
};
thread_local ThreadTable tLastTable;
} // namespace

CTrialCapacityCache::CTrialCapacityCache() : identity_(++gCacheIdentities) {}

CTrialCapacityCache::Table& CTrialCapacityCache::TableOfThisThread()
{
    // The lock is needed only when a thread turns to another cache than last time; repeated
    // lookups in one cache pass by it. The tables sit behind pointers, so the address kept in
    // tLastTable outlives growth of the map.
    if (tLastTable.identity != identity_) {
        std::lock_guard<std::mutex> lock(mutex_);
        std::unique_ptr<Table>& table = tables_[std::this_thread::get_id()];
        if (!table) table = std::make_unique<Table>();
        tLastTable = {identity_, table.get()};
    }
    Table& table = *tLastTable.table;
    const unsigned long long clears = clears_.load(std::memory_order_acquire);
    // A Clear is carried out here, by the owning thread at its next lookup, so no thread empties a
    // table another one is using. Trials references taken before the Clear become invalid at this
    // point.
    if (table.clears != clears) {
        table.trials.clear();
        table.clears = clears;
    }
    return table;
}

CTrialCapacityCache::Trials& CTrialCapacityCache::Find(const Key& key)
{
    // The pointer keeps a Trials in place when the map grows; BestOf holds several of them while
    // it looks up more.
    std::unique_ptr<Trials>& trials = TableOfThisThread().trials[key];
    if (!trials) trials = std::make_unique<Trials>();
    return *trials;
}

// Groups with equal design inputs share one table whatever their names, so a thread works out each
// section once for all of them. The material counts by address, so a change to its values calls
// for a Clear. The result belongs to the calling thread and must not be handed to another.
CTrialCapacityCache::Trials& CTrialCapacityCache::For(const CMemberGroup& tested, const CMaterial* material,
                                                      StressMethodCode method, double defaultBoltDiameter)
{
    Key key{};
    key.material = material;
    key.method = static_cast<int>(method);
    key.kind = 0;
    const double values[8] = {tested.BoltDiameter, tested.BracedLengthX, tested.BracedLengthZ, tested.Holes,
                              tested.BoltFu, defaultBoltDiameter, 0.0, 0.0};
    std::memcpy(key.values, values, sizeof values);
    const int codes[10] = {tested.Eqx,       tested.Eqz,         tested.NI,          tested.OLeg, tested.PT,
                           tested.BoltCount, tested.ShearPlanes, tested.BearingSurfaces, tested.Threads, 0};
    std::memcpy(key.codes, codes, sizeof codes);
    Trials& trials = Find(key);
    trials.material_ = material;
    trials.method_ = method;
    trials.defaultBoltDiameter_ = defaultBoltDiameter;
    return trials;
}

CTrialCapacityCache::Trials& CTrialCapacityCache::ForRedundant(double lengthX, double lengthZ,
                                                               const CMaterial* material, StressMethodCode method)
{
    Key key{};
    key.material = material;
    key.method = static_cast<int>(method);
    // Keeps redundants apart from groups: values[0] is a length here and a bolt diameter in For,
    // so equal numbers could otherwise match.
    key.kind = 1;
    key.values[0] = lengthX;
    key.values[1] = lengthZ;
    Trials& trials = Find(key);
    trials.material_ = material;
    trials.method_ = method;
    trials.redundant_ = true;
    trials.lengthX_ = lengthX;
    trials.lengthZ_ = lengthZ;
    return trials;
}

// Only counts up; each thread's entries are released at its own next lookup, so the cost here does
// not grow with the cache.
void CTrialCapacityCache::Clear() { clears_.fetch_add(1, std::memory_order_release); }

std::size_t CTrialCapacityCache::Size() const
{
    // The lock covers the map of tables, not their contents, so the count is to be taken while no
    // search is running. Tables not used since the last Clear count as empty.
    std::lock_guard<std::mutex> lock(mutex_);
    std::size_t n = 0;
    const unsigned long long clears = clears_.load(std::memory_order_acquire);
    for (const auto& [thread, table] : tables_)
        if (table->clears == clears)
            for (const auto& [key, trials] : table->trials) n += trials->Size();
    return n;
}

namespace {

TrialCapacity Trial(const SearchExecution& execution, const CMemberGroup& tested, const CSectionV9* section,
                    const CMaterial* material, StressMethodCode method, double defaultBoltDiameter)
{
    if (execution.Cache) return execution.Cache->Get(tested, section, material, method, defaultBoltDiameter);
    return CalculateTrialCapacity(tested, section, material, method, defaultBoltDiameter);
}

// The threads a run of that many slots takes.
int SlotThreads(const SearchExecution& execution, std::size_t count, std::size_t minPerThread)
{
    if (!execution.Pool) return 1;
    const std::size_t perThread = std::max<std::size_t>(1, minPerThread);
    // With 8 threads, 100 slots and at least 30 per thread this gives 3; 10 slots give 0, raised
    // to 1, the caller alone. A minimum of 0 is read as 1 to keep the division defined.
    return std::max(1, std::min<int>(execution.Threads, static_cast<int>(count / perThread)));
}

// Runs work(thread, i) for i in [0, count) on `threads` threads (thread 0 the
// caller's); each index once.
template <class Work>
void RunSlots(const SearchExecution& execution, int threads, std::size_t count, Work&& work)
{
    // On one thread an exception leaves at the failing slot and the rest are not run; on several
    // the other slots still run and the first exception is rethrown at the end.
    if (threads <= 1) {
        for (std::size_t i = 0; i < count; ++i) work(0, i);
        return;
    }
    // Each thread takes the slots of a range of its own through that range's
    // counter, then those left in the others' ranges: threads that shared one
    // counter would queue for it, a cache line passed from core to core. The
    // caller's thread takes every slot that the helpers do not.
    struct alignas(64) Range {
        std::atomic<std::size_t> next{0};
        std::size_t end = 0;
    };
    const auto n = static_cast<std::size_t>(threads);
    std::vector<Range> ranges(n);
    for (std::size_t t = 0; t < n; ++t) {
        // Neighbouring ranges meet without gap or overlap: 10 slots on 4 threads start at 0, 2, 5
        // and 7 and end before 2, 5, 7 and 10.
        ranges[t].next.store(t * count / n, std::memory_order_relaxed);
        ranges[t].end = (t + 1) * count / n;
    }
    std::mutex errorMutex;
    std::exception_ptr error;
    // Helpers still waking when the caller has taken the last slot stay out.
    execution.Pool->Share(threads, [&](int thread) {
        for (std::size_t k = 0; k < n; ++k) {
            Range& range = ranges[(static_cast<std::size_t>(thread) + k) % n];
            while (range.next.load(std::memory_order_relaxed) < range.end) {
                // fetch_add hands an index to one thread only. Two threads can both pass the loop
                // test for the last slot; the one that comes second gets an index at or past end
                // and moves on.
                const std::size_t i = range.next.fetch_add(1, std::memory_order_relaxed);
                if (i >= range.end) break;
                try {
                    work(thread, i);
                } catch (...) {
                    std::lock_guard<std::mutex> lock(errorMutex);
                    if (!error) error = std::current_exception();
                }
            }
        }
    });
    if (error) std::rethrow_exception(error);
}

} // namespace

// ---------------------------------------------------------------- the full-tower search

CFullTowerSearch::CFullTowerSearch(CModelData& model, const CostFactorData& costs, const DesignSettings& settings,
                                   SearchExecution execution)
    : model_(model), costs_(costs), settings_(settings), execution_(execution)
{
}

template <class Work>
void CFullTowerSearch::ForEach(std::size_t count, Work&& work)
{
    RunSlots(execution_, SlotThreads(execution_, count, execution_.MinSlotsPerThread), count,
             [&work](int, std::size_t i) { work(i); });
}

CFullTowerSearch::Prepared CFullTowerSearch::Prepare(const CMemberGroup& group)
{
    Prepared prepared;
    if (Plain())
        prepared.candidates = BuildCandidateList(group, execution_.Database);
    else
        prepared.ordered = OrderedCandidates(group);
    prepared.limits = ProfileLimits(group, group.StressMethod);
    return prepared;
}

// The serial loop takes the passing candidate of least value, the later of
// equal ones. Trying candidates by rising value (equal values latest first)
// and stopping at the first pass gives the same section with fewer tests.
// Rows whose candidate lists are built alike share one ordered list.
CFullTowerSearch::OrderKey CFullTowerSearch::OrderKeyOf(const CMemberGroup& group) const
{
    const CMemberDesignProfile* profile = group.DesignProfile;
    // The key holds what the candidate list depends on: the profile, the group's section where the
    // profile adds it or its type, or the shape type where there is no profile. The + 1 sets shape
    // type 0, which gives 1, apart from no section, which gives 0.
    OrderKey key{profile, nullptr, 0};
    if (profile && (profile->IsKeepSelected() || profile->IsKeepSectionType()))
        std::get<1>(key) = group.Section;
    else if (!profile && group.Section)
        std::get<2>(key) = group.Section->ShapeType + 1;
    return key;
}

std::shared_ptr<const SectionPointerList> CFullTowerSearch::BuildOrdered(const CMemberGroup& group) const
{
    const SectionPointerList list = BuildCandidateList(group, execution_.Database);
    std::vector<std::size_t> order(list.size());
    std::vector<double> values(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        order[i] = i;
        values[i] = ValueOf(list[i]);
    }
    // Values 5, 3, 3 at places 0, 1, 2 give the order 2, 1, 0: the lowest value first and the
    // later of the equal ones ahead.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (values[a] != values[b]) return values[a] < values[b];
        return a > b;
    });
    auto ordered = std::make_shared<SectionPointerList>();
    ordered->reserve(list.size());
    for (std::size_t i : order) ordered->push_back(list[i]);
    return ordered;
}

std::shared_ptr<const SectionPointerList> CFullTowerSearch::OrderedCandidates(const CMemberGroup& group)
{
    const OrderKey key = OrderKeyOf(group);
    auto found = orders_.find(key);
    if (found != orders_.end()) return found->second;
    // Once ordersFixed_ is set the map is only read, so threads can look up without a lock. A key
    // not found then gets a list of its own that is not stored.
    if (ordersFixed_) return BuildOrdered(group);
    return orders_.emplace(key, BuildOrdered(group)).first->second;
}

double CFullTowerSearch::ValueOf(const CSectionV9* section) const
{
    const double factor = settings_.UseCostFactor ? costs_.GetFactor(section) : 1.0;
    return section->Weight * factor;
}

bool CFullTowerSearch::Passes(const CMemberGroup& group, double tension, double compression,
                              const CSectionV9* section, const SectionSearchLimits& limits,
                              CTrialCapacityCache::Trials* trials)
{
    if (!group.Material) return false;
    const TrialCapacity trial =
        trials ? trials->Get(&group, section)
               : CalculateTrialCapacity(group, section, group.Material, model_.Stress, model_.DefaultBoltDiameter);
    // The limits are inclusive: a ratio equal to MaxStress passes. trials must come from a lookup
    // for this group's inputs, since a hit ignores the group passed in.
    if (trial.Klr > limits.MaxKlr) return false;
    if (Ratio(compression, trial.CompressionCapacity) > limits.MaxStress) return false;
    if (Ratio(tension, trial.TensionCapacity) > limits.MaxStress) return false;
    return true;
}

// A candidate has to pass for each row of the chain with that row's own forces and inputs, but
// under the limits and from the candidates of prepared, which for a continuity chain are the
// root's.
const CSectionV9* CFullTowerSearch::BestOf(const Prepared& prepared,
                                           const std::vector<const DesignMemberGroupStruct*>& chain)
{
    const SectionPointerList& list = prepared.candidates;
    // The cache's table of each row's trial group, looked up once.
    std::vector<CTrialCapacityCache::Trials*> trials(chain.size(), nullptr);
    if (execution_.Cache)
        for (std::size_t k = 0; k < chain.size(); ++k) {
            const CMemberGroup& group = *chain[k]->Group;
            if (group.Material)
                trials[k] = &execution_.Cache->For(group, group.Material, model_.Stress, model_.DefaultBoltDiameter);
        }
    const auto passesChain = [&](const CSectionV9* section) {
        for (std::size_t k = 0; k < chain.size(); ++k) {
            const DesignMemberGroupStruct* row = chain[k];
            if (!Passes(*row->Group, row->MaxTension, row->MaxCompression, section, prepared.limits, trials[k]))
                return false;
        }
        return true;
    };
    if (Plain()) {
        // The plain loop, in list order.
        const CSectionV9* best = nullptr;
        double bestValue = std::numeric_limits<double>::max();
        for (const CSectionV9* section : list) {
            const double value = ValueOf(section);
            // Tested before the capacities because it is cheap. Only a greater value is skipped,
            // so an equal one that passes replaces the earlier best.
            if (value > bestValue) continue;
            if (!passesChain(section)) continue;
            best = section;
            bestValue = value;
        }
        return best;
    }
    // The list rises in value, so the first to pass is the answer.
    for (const CSectionV9* section : *prepared.ordered)
        if (passesChain(section)) return section;
    return nullptr;
}

const CSectionV9* CFullTowerSearch::GetBestSection(const DesignMemberGroupStruct& row)
{
    if (!row.Group) return nullptr;
    const Prepared prepared = Prepare(*row.Group);
    return BestOf(prepared, {&row});
}

// Picks one section for a root group and the groups that name it as ContinuityRoot, and writes it
// to the root's row alone. The chains keep pointers into rows, so rows must not grow meanwhile.
void CFullTowerSearch::GetBestSectionsForContinuousGroups(std::vector<DesignMemberGroupStruct>& rows)
{
    // Chains by root label within each body: a CONT label names a group of its own body.
    struct Chain {
        std::size_t root;
        std::vector<const DesignMemberGroupStruct*> rows;
        Prepared prepared;
    };
    // The line break in the key keeps number and label apart: body 1 with label 12 and body 11
    // with label 2 would otherwise both read 112.
    std::unordered_map<std::string, std::vector<std::size_t>> byRoot;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CMemberGroup* group = rows[i].Group;
        if (group && !group->ContinuityRoot.empty())
            byRoot[std::to_string(group->BodyNumber) + '\n' + group->ContinuityRoot].push_back(i);
    }
    std::vector<Chain> chains;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CMemberGroup* group = rows[i].Group;
        if (!group || IsRedundantMemberType(group->MType)) continue;
        auto found = byRoot.find(std::to_string(group->BodyNumber) + '\n' + group->MemberGroup);
        if (found == byRoot.end()) continue;
        Chain chain;
        chain.root = i;
        chain.rows.push_back(&rows[i]);
        for (std::size_t j : found->second)
            if (j != i) chain.rows.push_back(&rows[j]);
        // A root that stands alone is left to the ordinary search of SelectSections.
        if (chain.rows.size() < 2) continue;
        chain.prepared = Prepare(*group);
        chains.push_back(std::move(chain));
    }
    // Each slot writes its own element and the rows change only after ForEach, so no thread reads
    // a row that is being written.
    std::vector<const CSectionV9*> chosen(chains.size(), nullptr);
    ForEach(chains.size(), [&](std::size_t c) { chosen[c] = BestOf(chains[c].prepared, chains[c].rows); });
    for (std::size_t c = 0; c < chains.size(); ++c)
        if (chosen[c]) rows[chains[c].root].ChosenSection = chosen[c];
}

void CFullTowerSearch::PrepareRedundants()
{
    // The helpers reach this too. SelectSections has run it beforehand, so for them it returns
    // here and redundants_ is only read.
    if (redundantsPrepared_) return;
    redundantsPrepared_ = true;
    for (int i = 1; i <= model_.RedundantCount(); ++i) {
        CRedundant* redundant = model_.Redundants.Get(i);
        if (!redundant) continue;
        redundant->ParseRedundant();
        // Pointers not yet set are looked up by name and stored in the model's redundant itself;
        // one that still lacks a section or material is left out. The list keeps the model's
        // order, on which the choice of GetBestRedundantSection depends.
        if (!redundant->Section) redundant->Section = model_.FindSection(redundant->SectionName);
        if (!redundant->Material) redundant->Material = model_.GetMaterial(redundant->MAT);
        if (redundant->Section && redundant->Material) redundants_.emplace_back(redundant->Section, redundant->Material);
    }
}

// Returns the first redundant in model order that is adequate, which need not be the lightest. The
// group is judged by its first member: without one, or with a length that is not positive, there
// is no section.
const CSectionV9* CFullTowerSearch::GetBestRedundantSection(const DesignMemberGroupStruct& row)
{
    const CMemberGroup* group = row.Group;
    if (!group || !group->Members || group->Members->empty()) return nullptr;
    const CMember* first = group->Members->front();
    if (!first || !(first->Length > 0.0)) return nullptr;
    PrepareRedundants();
    double minLeg = 1.5, maxStress = 1.0, minTh = 0.125, maxKlr = 250.0;
    if (CMemberDesignProfile* profile = group->DesignProfile) {
        profile->ParseProfile();
        // Values of 0 or less read as in the other searches: no minimum, Stress
        // 1.0 and the default kl/r rule.
        minLeg = std::max(0.0, profile->Leg);
        minTh = std::max(0.0, profile->Th);
        maxStress = profile->Stress > 0.0 ? profile->Stress : 1.0;
        maxKlr = profile->klr > 0.0 ? profile->klr : DefaultMaxKlr(*group, group->StressMethod);
    }
    // A braced length of 0 falls back to the member's length: 0 and 6 give 6.
    const double lx = group->BracedLengthX > 0.0 ? group->BracedLengthX : first->Length;
    const double lz = group->BracedLengthZ > 0.0 ? group->BracedLengthZ : first->Length;
    for (const auto& [section, material] : redundants_) {
        if (section->Leg1 < minLeg || section->Leg2 < minLeg || section->Th < minTh) continue;
        const TrialCapacity trial =
            execution_.Cache ? execution_.Cache->GetRedundant(lx, lz, section, material, model_.Stress)
                             : CalculateRedundantCapacity(lx, lz, section, material, model_.Stress);
        // Tested before the division below. Unlike in Ratio, a capacity of 0 fails here even
        // without a force.
        if (trial.Klr > maxKlr || !(trial.CompressionCapacity > 0.0)) continue;
        if (row.MaxCompression / trial.CompressionCapacity > maxStress) continue;
        return section;
    }
    return nullptr;
}

CFullTowerSearch::Outcome CFullTowerSearch::SelectSections(std::vector<DesignMemberGroupStruct>& rows,
                                                           const std::atomic<bool>* cancel)
{
    const auto cancelled = [cancel] { return cancel && cancel->load(); };
    // The helpers wake while the candidate lists are prepared.
    if (SlotThreads(execution_, rows.size(), execution_.MinSlotsPerThread) > 1)
        execution_.Pool->Rouse(execution_.Threads);
    // Lazily built model data is built here, before helpers read it.
    for (const DesignMemberGroupStruct& row : rows) {
        // The later steps use row.Group without a test, so a row without a group ends the search
        // before any row is changed.
        if (!row.Group) return Outcome::MissingGroup;
        if (CMemberDesignProfile* profile = row.Group->DesignProfile) {
            profile->ParseProfile();
            profile->GetCandidateSections(DatabaseOr(execution_.Database));
        }
    }
    PrepareRedundants();
    if (!Plain()) {
        for (const DesignMemberGroupStruct& row : rows) OrderedCandidates(*row.Group);
        ordersFixed_ = true;
    }
    GetBestSectionsForContinuousGroups(rows);
    if (cancelled()) return Outcome::Cancelled;
    std::vector<const CSectionV9*> chosen(rows.size(), nullptr);
    // char, not bool: vector<bool> packs its elements into shared words, and threads writing
    // neighbouring rows would disturb each other.
    std::vector<char> set(rows.size(), 0);
    std::atomic<bool> stopped{false};
    ForEach(rows.size(), [&](std::size_t i) {
        // stopped records that at least one row was passed over, so the outcome is Cancelled and
        // no result of this loop is copied to the rows.
        if (stopped.load() || cancelled()) {
            stopped = true;
            return;
        }
        const DesignMemberGroupStruct& row = rows[i];
        if (IsRedundantMemberType(row.Group->MType)) {
            chosen[i] = GetBestRedundantSection(row);
            // Set even when the search found nothing, so a null choice overwrites what the row
            // held.
            set[i] = 1;
        } else if (!row.ChosenSection && row.Group->Cont.empty()) {
            // A group continuous with another takes the root's section through CONT.
            chosen[i] = GetBestSection(row);
            set[i] = 1;
        }
    });
    if (stopped.load() || cancelled()) return Outcome::Cancelled;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (set[i]) rows[i].ChosenSection = chosen[i];
    return Outcome::Done;
}

// ---------------------------------------------------------------- the window's search

double TrialMemberWeight(const CSectionV9& section, const CMaterial& material, double lengthFeet, double deadLoadFactor)
{
    // A factor of 0 counts as not given. Weight 10 over 5 feet with factor 1 gives 10 / 12 / 1000
    // * 60 = 0.05.
    const double f = deadLoadFactor != 0.0 ? deadLoadFactor : 1.0;
    if (material.Code == 1 && section.Weight != 0.0) return section.Weight / 12.0 / 1000.0 * (lengthFeet * 12.0) * f;
    // From density and area instead: density 490, area 2 and 5 feet give 490 / 1728 / 1000 * 2 *
    // 60, about 0.034. 1728 is 12 cubed, cubic inches in a cubic foot.
    return material.Density / 1728.0 / 1000.0 * section.Area * (lengthFeet * 12.0) * f;
}

CMemberDesignSearch::CMemberDesignSearch(CModelData& model, const CostFactorData& costs, SearchExecution execution)
    : model_(model), costs_(costs), execution_(execution)
{
}

double CMemberDesignSearch::RankKey(const SectionDesignResult& result) const
{
    return UseCostFactor ? result.Weight * costs_.GetFactor(result.Section) : result.Weight;
}

std::unique_ptr<SectionDesignResult> CMemberDesignSearch::EvaluateSection(const CSectionV9* section,
                                                                          const CMaterial* material)
{
    auto result = std::make_unique<SectionDesignResult>();
    if (!Evaluate(section, material, nullptr, *result)) return nullptr;
    return result;
}

// Judges one section for all groups together: the weights add up, the other figures keep the
// largest over the groups. out can be half filled when the answer is false, so it counts only
// after true.
bool CMemberDesignSearch::Evaluate(const CSectionV9* section, const CMaterial* material, TrialsOfGroups* trials,
                                   SectionDesignResult& out)
{
    if (!section || !material || section->AVAIL < Limits.MinAvail) return false;
    SectionDesignResult* result = &out;
    *result = SectionDesignResult{};
    result->Section = section;
    result->Material = material;
    // The tables depend on group, method and material, not on the section, so a run of candidates
    // with one material looks them up once per thread.
    if (trials && trials->Material != material) {
        // The cache's table of each judged group's trials with this material, looked up once.
        trials->Material = material;
        trials->Groups.assign(Groups.size(), nullptr);
        if (execution_.Cache)
            for (std::size_t k = 0; k < Groups.size(); ++k)
                if (Groups[k].Group)
                    trials->Groups[k] = &execution_.Cache->For(*Groups[k].Group, material, model_.Stress,
                                                               model_.DefaultBoltDiameter);
    }
    for (std::size_t k = 0; k < Groups.size(); ++k) {
        const JudgedGroup& judged = Groups[k];
        if (!judged.Group) return false;
        const CMemberGroup& group = *judged.Group;
        CTrialCapacityCache::Trials* groupTrials = trials ? trials->Groups[k] : nullptr;
        const TrialCapacity trial =
            groupTrials ? groupTrials->Get(&group, section)
                        : Trial(execution_, group, section, material, model_.Stress, model_.DefaultBoltDiameter);
        // The kl/r limit binds each judged group, the stress limit only primary ones; the others
        // still enter their ratios in the result.
        if (trial.Klr > Limits.MaxKlr) return false;
        const double tension = Ratio(judged.Tension, trial.TensionCapacity);
        const double compression = Ratio(judged.Compression, trial.CompressionCapacity);
        if (group.IsPrimary() && (tension > Limits.MaxStress || compression > Limits.MaxStress)) return false;
        result->StressRatio = std::max({result->StressRatio, tension, compression});
        result->Klr = std::max(result->Klr, trial.Klr);
        const CMember* first = judged.FirstMember;
        // The first member stands for the whole group: 4 members of 0.05 add 0.2. Without it
        // length and weight are 0 and the worker check is left out.
        const double length = first ? first->Length : 0.0;
        const double weight = TrialMemberWeight(*section, *material, length, first ? first->DeadLoadFactor : 0.0);
        const std::size_t members = group.Members ? group.Members->size() : 0;
        result->Weight += static_cast<double>(members) * weight;
        if (first) {
            // The ratio the member shows with its own section, for the candidate.
            const double worker =
                first->GetWorkerLoadRatioWith(*section, *material, model_.WorkerLoad, model_.WorkerSF);
            if (worker > Limits.MaxWorkerStress) return false;
            result->WorkerStress = std::max(result->WorkerStress, worker);
        }
        result->Bolts = std::max(result->Bolts, BoltsRequired(&model_, group, section, material, trial.BoltDiameter,
                                                               judged.Tension, judged.Compression));
    }
    return true;
}

void CMemberDesignSearch::Rank(const std::vector<std::pair<const CSectionV9*, const CMaterial*>>& candidates)
{
    // The plain loop inserts each adequate candidate after every one of equal or lower key.
    const auto insert = [this](SectionDesignResult&& result) {
        const double key = RankKey(result);
        // Goes before the first entry of higher key: into 1, 2, 3 a second 2 goes between 2 and 3.
        auto at = std::find_if(Ranked.begin(), Ranked.end(),
                               [&](const SectionDesignResult& r) { return RankKey(r) > key; });
        Ranked.insert(at, std::move(result));
    };
    if (execution_.Threads <= 1 && !execution_.Cache) {
        for (const auto& [section, material] : candidates)
            if (std::unique_ptr<SectionDesignResult> result = EvaluateSection(section, material))
                insert(std::move(*result));
        return;
    }
    // Judged side by side into slots, then sorted stably by key, which gives
    // the plain loop's order (Ranked starts empty).
    std::vector<SectionDesignResult> slots(candidates.size());
    std::vector<char> adequate(candidates.size(), 0);
    const int threads = SlotThreads(execution_, candidates.size(), execution_.MinCandidatesPerThread);
    // One set for each thread number, because cached tables belong to the thread that looked them
    // up.
    std::vector<TrialsOfGroups> trials(static_cast<std::size_t>(threads));
    RunSlots(execution_, threads, candidates.size(), [&](int thread, std::size_t i) {
        adequate[i] = Evaluate(candidates[i].first, candidates[i].second, &trials[static_cast<std::size_t>(thread)],
                               slots[i]);
    });
    std::vector<std::pair<double, std::size_t>> order;
    // The sort needs keys that can be ordered, which a NaN breaks, and it can replace insertion
    // only while Ranked is empty.
    bool comparable = Ranked.empty();
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (adequate[i]) {
            order.emplace_back(RankKey(slots[i]), i);
            comparable = comparable && !std::isnan(order.back().first);
        }
    if (!comparable) {
        // A key that is not a number: inserted as the plain loop does.
        for (const auto& [key, i] : order) insert(std::move(slots[i]));
        return;
    }
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Ranked.reserve(order.size());
    for (const auto& [key, i] : order) Ranked.push_back(std::move(slots[i]));
}

void CMemberDesignSearch::SelectRedundants(const DesignSettings& settings)
{
    const CMemberGroup& group = *Groups.front().Group;
    // The limits come from the settings here, not from the group's profile. Starting from a fresh
    // object drops what an earlier selection left.
    Limits = SectionSearchLimits{};
    Limits.MaxStress = settings.MaxStress;
    Limits.MaxWorkerStress = settings.MaxWorkerStress;
    Limits.MaxKlr = settings.MaxKlrFor(group, model_.Stress);
    Limits.MinAvail = settings.Avail;
    std::vector<std::pair<const CSectionV9*, const CMaterial*>> candidates;
    for (int i = 1; i <= model_.RedundantCount(); ++i) {
        CRedundant* redundant = model_.Redundants.Get(i);
        if (!redundant) continue;
        redundant->ParseRedundant();
        if (!redundant->Section) redundant->Section = model_.FindSection(redundant->SectionName);
        if (!redundant->Material) redundant->Material = model_.GetMaterial(redundant->MAT);
        if (redundant->Section && redundant->Material) candidates.emplace_back(redundant->Section, redundant->Material);
    }
    Rank(candidates);
}

void CMemberDesignSearch::SelectMembers(std::string* error)
{
    // Without a first group the previous ranking and Selected stay as they are.
    if (Groups.empty() || !Groups.front().Group) return;
    Ranked.clear();
    Selected = false;
    try {
        const DesignSettings settings = DesignSettings::Read();
        UseCostFactor = settings.UseCostFactor;
        const CMemberGroup& group = *Groups.front().Group;
        const bool analysed = model_.AnalysisComplete == 1 && model_.ResultsValid == 1;
        if (group.IsPrimary() && !analysed) {
            // A primary group is designed from the forces of an analysis only.
            Selected = true;
            return;
        }
        if (IsRedundantMemberType(group.MType)) {
            SelectRedundants(settings);
            Selected = true;
            return;
        }
        Limits = ProfileLimits(group, model_.Stress);
        // Without a material the ranking stays empty, yet the selection counts as done.
        if (group.Material) {
            std::vector<std::pair<const CSectionV9*, const CMaterial*>> candidates;
            for (CSectionV9* section : BuildCandidateList(group, execution_.Database)) candidates.emplace_back(section, group.Material);
            Rank(candidates);
        }
        Selected = true;
    } catch (const std::exception& e) {
        // Marked done with no ranking, so that the error is shown once.
        Ranked.clear();
        Selected = true;
        if (error) *error = e.what();
    } catch (...) {
        Ranked.clear();
        Selected = true;
        if (error) *error = "An unexpected error occured while selecting member sections.";
    }
}
