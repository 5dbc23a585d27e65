/*
 * Searches for the lightest combination of leg section, diagonal section, brace points and
 * redundants that keeps each leg within the limits. Run gathers candidate sections by weight,
 * screens the legs and searches working copies side by side while its own thread reports progress.
 * COptimizeLeg estimates combinations from tables made in Prepare, tries the promising ones on
 * scratch records and writes the best into its leg with Apply. The designer's own legs receive a
 * new design only in Finish, which has to wait until Run has ended.
 */
#include "design/legdesigner/LegOptimization.h"

#include "design/legdesigner/LegDesignModel.h"
#include "design/legdesigner/LegWarnings.h"
#include "model/Material.h"
#include "model/MemberDesignProfile.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/Redundant.h"
#include "model/SectionDataV9.h"
#include "model/SectionV9.h"
#include "model/SearchThreadPool.h"
#include "model/Services.h"
#include "model/Worker.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// One entry of the section choice lists: the text shown and the shape and leg size it stands for.
// The text is also the key SectionMatchesChoice looks up.
struct ChoiceRule {
    std::string text;
    int shapeType;  // 0: any
    double leg1;    // 0: any
};

// "Keep selected" and "All" match every section; the search narrows "Keep
// selected" to the leg's own section. The families are those the main-leg and
// diagonal lists offer.
const std::vector<ChoiceRule>& Choices()
{
    // Built once, on the first call; the language makes that first call safe when several threads
    // reach it together.
    static const std::vector<ChoiceRule> choices = [] {
        std::vector<ChoiceRule> list = {{"Keep selected", 0, 0}, {"All", 0, 0}};
        for (const SectionFamilyEntry& family : SectionFamilies())
            if (family.uses & (kFamilyOfMainLeg | kFamilyOfDiagonal))
                list.push_back({SectionFamilyText(family), family.shapeType, family.leg});
        return list;
    }();
    return choices;
}

constexpr const char* kNoSectionsMessage =
    "Error detected - no adequate sections were found for leg %s\n\nThe cause could be related to forces that were "
    "too high for the selected section type or a diagonal thickness that was too high.";

// The shapes each list may hold: 5 and 7 for diagonals, 5, 2 and 3 for main legs.
// CalculateBracedKlr has a case for each of them, so a shape added here needs one there too.
bool AllowedType(const CSectionV9& s, bool diagonal)
{
    return diagonal ? (s.ShapeType == 5 || s.ShapeType == 7)
                    : (s.ShapeType == 5 || s.ShapeType == 2 || s.ShapeType == 3);
}

// A slenderness term whose radius (or torsion constant) is missing counts as
// endlessly slender, so the combination fails its limit instead of passing on
// a NaN.
double Term(double numerator, double denominator)
{
    return denominator > 0.0 ? numerator / denominator : kMissingValue;
}

// Runs body(thread, item) for items 0..count-1 on up to `threads` threads of
// the pool (the caller is thread 0), handing the items out in order. A helper
// that has not started by the time the caller has run out of items stays out:
// on a busy machine the system may take milliseconds to give a woken helper a
// core, longer than a batch of trials takes.
void RunItems(CSearchThreadPool* pool, int threads, int count, const std::function<void(int thread, int item)>& body)
{
    // Without helpers the items run in order on the caller as thread 0, so a body may index
    // per-thread data by thread in both paths.
    if (!pool || threads <= 1 || count <= 1) {
        for (int i = 0; i < count; ++i) body(0, i);
        return;
    }
    // Each fetch_add hands an index to exactly one thread. The body may therefore write to its
    // item without a lock, as long as other shared data is only read.
    std::atomic<int> next{0};
    pool->Share(std::min(threads, count), [&](int thread) {
        for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1)) body(thread, i);
    });
}

} // namespace

// ---------------------------------------------------------------- choices and candidates

const StringList& LegSectionChoices()
{
    static const StringList choices = [] {
        StringList list;
        for (const ChoiceRule& rule : Choices()) list.push_back(rule.text);
        return list;
    }();
    return choices;
}

// The first rule with exactly this text decides, and a text no rule has matches nothing. Leg1 is
// compared for equality, so a size that differs in the last digit is outside the family.
bool SectionMatchesChoice(const CSectionV9& section, const std::string& choice)
{
    for (const ChoiceRule& rule : Choices()) {
        if (choice != rule.text) continue;
        if (rule.shapeType != 0 && section.ShapeType != rule.shapeType) return false;
        return rule.leg1 == 0 || section.Leg1 == rule.leg1;
    }
    return false;
}

// Appends the matching sections to out, lightest first. Metric sections are left out of the
// database's part only; the model's own sections are taken whatever their Metric flag. Optimize
// relies on the weight order to end its loops early.
void BuildCandidateSectionList(const CLegDesignModel& model, const std::string& choice,
                               std::vector<const CSectionV9*>& out, bool diagonal)
{
    // Entries already in out stay where they are; only those added from here on are sorted.
    const std::size_t first = out.size();
    if (const CSectionDataV9* database = model.SectionDatabase())
        for (const CSectionV9* s : database->GetSectionList())
            if (s && !s->Metric && AllowedType(*s, diagonal) && SectionMatchesChoice(*s, choice)) out.push_back(s);
    for (const auto& s : model.Model().SectionList)
        if (AllowedType(*s, diagonal) && SectionMatchesChoice(*s, choice)) out.push_back(s.get());
    // A neighbour moves only past a strictly heavier one: equal weights keep
    // their order, database sections before the model's.
    std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                     [](const CSectionV9* a, const CSectionV9* b) { return a->Weight < b->Weight; });
}

// The governing slenderness of a member with a brace points in the X direction and b in the other;
// n points split the length into n + 1 equal parts. For 20 ft, a 3, b 1, Rx 1.5 and Rz 1, the X
// part is 5 ft or 60 in, giving 40 (48 when staggered), and the other is 120 in, giving 120, so
// the result is 120. The lengths are in feet, hence the factor 12.
double CalculateBracedKlr(double length, int a, int b, const CSectionV9& s, bool staggered)
{
    // Equal brace counts get no increase even when the leg is staggered.
    const double f = staggered && a != b ? 1.2 : 1.0;
    const double k1 = Term((length / (a + 1)) * 12.0, s.Rx) * f;
    const double lb = length / (b + 1);
    switch (s.ShapeType) {
    case 2:
    case 5: return std::max(k1, Term(lb * 12.0, s.Rz));
    case 3: {
        // This term holds no length: with Ix + Iy 20 and J 0.2 it is 5 x sqrt(100) = 50 at any
        // bracing, so more brace points cannot bring a section under the limit when this term
        // exceeds it.
        const double ratio = Term(s.Ix + s.Iy, s.J);
        const double torsion = ratio == kMissingValue ? kMissingValue : 5.0 * std::sqrt(ratio);
        return std::max({torsion, k1, Term(lb * 12.0, s.Ry)});
    }
    case 7: return std::max(k1, Term(lb * 12.0, s.Ry));
    // Reached only by shapes that AllowedType keeps out of both candidate lists.
    default: return 1.0;
    }
}

// The lengths are the braced parts in feet, already divided by the caller, not the member's full
// length.
double CalculateBracedCapacity(const CSectionV9& section, const CMaterial& material, double lengthX, double lengthZ,
                               StressMethodCode stressMethod)
{
    return CalculateLegMemberCapacity(&section, &material, lengthX, lengthZ, stressMethod, 1).Capacity;
}

// ---------------------------------------------------------------- one leg

struct COptimizeLeg::Inputs {
    // The scratch record that Prepare measures with and the first search thread then tries
    // combinations on. Optimize moves it out, after which only the plain values of Inputs may be
    // used.
    std::unique_ptr<CLegDesignCalc> W;
    const CMaterial* legMaterial = nullptr;
    const CMaterial* diagonalMaterial = nullptr;
    // Forces, yield stresses, lengths, weight length and weight factor are read once in Prepare.
    // They do not depend on the sections or brace points being tried, so the loops need no record
    // to get at them.
    double FL = 0.0, FD = 0.0, FyL = 0.0, FyD = 0.0;
    double LL = 0.0, LW = 0.0, LD = 0.0, K = 0.0;
    StressMethodCode S = StressMethodCode::QVR1;
    bool G = false;
    // Estimated redundant weight of the leg and of the diagonal pattern for each brace point
    // count, weight factor included. The largest double marks a count for which some member has no
    // adequate redundant.
    std::array<double, kLegOptimizationBracePoints> RL{};
    std::array<double, kLegOptimizationBracePoints> RD{};
    const std::vector<const CRedundant*>* redundants = nullptr;
};

namespace {

// Step 10.5.6: the combination tried on a scratch record. False when either
// redundant sizing is impossible.
bool RunTrial(CLegDesignCalc& w, const std::vector<const CRedundant*>& redundants, int j, const CSectionV9* sL,
              const CSectionV9* sD, int k, double& legWeight, double& diagonalWeight, StringList& legLabels,
              StringList& diagonalLabels)
{
    w.LegBracePoints = static_cast<std::uint16_t>(j);
    w.LegSectionId = sL->SectionId;
    w.DiagonalSectionId = sD->SectionId;
    w.DiagonalBracePoints = static_cast<std::uint16_t>(k);
    // The inputs above have changed. Without the Reset, BuildMembers would keep the records of the
    // combination tried before.
    w.Reset();
    w.BuildMembers();
    // On a false return the weights and labels may be half filled, so callers use them only after
    // true.
    legWeight = w.SizeLegRedundants(legLabels, redundants);
    if (legWeight == kMissingValue) return false;
    diagonalWeight = w.SizeDiagonalRedundants(diagonalLabels, redundants);
    return diagonalWeight != kMissingValue;
}

// A separate record for one thread's trials. Silent is set after CopyFrom, which does not carry it
// over. The owner is carried over and still points at the searched leg.
std::unique_ptr<CLegDesignCalc> ScratchCopy(const CLegDesignCalc& c)
{
    auto w = std::make_unique<CLegDesignCalc>(c.Model());
    w->CopyFrom(c);
    w->Silent = 1;
    return w;
}

} // namespace

COptimizeLeg::COptimizeLeg(const std::vector<const CSectionV9*>& legCandidates,
                           const std::vector<const CSectionV9*>& diagonalCandidates,
                           const LegOptimizationData& limits, CLegDesignerLeg& leg)
    : legCandidates_(legCandidates), diagonalCandidates_(diagonalCandidates), limits_(limits), leg_(leg)
{
}

// Keeps the candidates whose area could carry the force at yield, and fails when either list ends
// up empty. It needs only the geometry, so Run uses it to find a hopeless leg before any search
// starts. Each call starts from empty lists.
bool COptimizeLeg::Screen()
{
    CLegDesignCalc& c = leg_.Calc;
    failed_ = found_ = false;
    usableLeg_.clear();
    usableDiagonal_.clear();
    c.BuildGeometry();
    const CMaterial* legMaterial = c.LegMaterial();
    const CMaterial* diagonalMaterial = c.DiagonalMaterial();
    // Without a material there is no Fy for the area filter: like a leg without
    // usable sections (the run names the cause before it gets here).
    if (!legMaterial || !diagonalMaterial) {
        failed_ = true;
        return false;
    }
    const double FL = c.LegForce;
    const double FD = c.DiagonalForce;
    const double FyL = legMaterial->Fy;
    const double FyD = diagonalMaterial->Fy;
    // An id of 0 means that the list is not narrowed.
    const int keepLeg = limits_.LegSection == "Keep selected" ? c.LegSectionId : 0;
    const int keepDiagonal = limits_.DiagonalSection == "Keep selected" ? c.DiagonalSectionId : 0;
    // A force of 100 kips at 50 ksi needs 2 square inches: a section with exactly 2 stays, one
    // with 1.9 goes. Order is kept, so the usable lists remain sorted by weight.
    for (const CSectionV9* s : legCandidates_)
        if ((keepLeg == 0 || s->SectionId == keepLeg) && FL / FyL <= s->Area) usableLeg_.push_back(s);
    for (const CSectionV9* s : diagonalCandidates_)
        if (s->Th >= limits_.DiagonalMinTh && (keepDiagonal == 0 || s->SectionId == keepDiagonal) &&
            FD / FyD <= s->Area)
            usableDiagonal_.push_back(s);
    failed_ = usableLeg_.empty() || usableDiagonal_.empty();
    return !failed_;
}

// Gathers everything both searches read: the usable sections, the fixed values and the redundant
// weight tables. On false there is nothing to search and the leg's design is as it was.
bool COptimizeLeg::Prepare(Inputs& in)
{
    CLegDesignCalc& c = leg_.Calc;
    LogMessage("Leg Ext::Running Optimization - %s", c.Name.c_str());
    trials_ = 0;
    in.W = ScratchCopy(c);
    if (!Screen()) return false;
    in.FL = c.LegForce;
    in.FD = c.DiagonalForce;
    in.legMaterial = c.LegMaterial();
    in.diagonalMaterial = c.DiagonalMaterial();
    in.FyL = in.legMaterial->Fy;
    in.FyD = in.diagonalMaterial->Fy;
    // The lengths below are computed parts of W, so they are read after these two calls and before
    // the table loop resets W.
    in.W->CalculateLegCapacity();
    in.W->CalculateDiagonalCapacity();
    in.LL = in.W->LegLength();
    in.LW = in.W->LegWeightLength();
    in.LD = in.W->DiagonalLength();
    in.S = c.StressMethod;
    in.G = c.Stagger != 0;
    in.K = c.WeightFactor;

    // A leg without a model gets an empty redundant list, which leaves both tables at the missing
    // value, so no combination is tried.
    const CLegDesignModel* model = c.Model();
    static const std::vector<const CRedundant*> none;
    in.redundants = model ? &model->Redundants() : &none;
    const auto& redundants = *in.redundants;
    in.RL.fill(kMissingValue);
    in.RD.fill(kMissingValue);
    // FindAdequateRedundant gives up at a candidate without a section, so when the very first has
    // none no member can be sized and the tables stay missing.
    if (!redundants.empty() && redundants.front()->Section) {
        CLegDesignCalc& w = *in.W;
        const auto table = [&](const CLegPatternJointsAndMembers* instance) {
            if (!instance) return 0.0;
            double sum = 0.0;
            for (const auto& member : instance->GetMembers()) {
                // A member with an end that is not a placed joint has no usable length and adds
                // nothing to the estimate.
                if (!instance->FindPoint(member.From) || !instance->FindPoint(member.To)) continue;
                const double length = GetDistance(member.FromPoint.x, member.FromPoint.y, member.FromPoint.z,
                                                   member.ToPoint.x, member.ToPoint.y, member.ToPoint.z);
                const CRedundant* r = w.FindAdequateRedundant(member, redundants, length);
                // One member without an adequate redundant rules out the whole brace point count.
                // A redundant that is returned has a section, so the next line needs no check.
                if (!r) return kMissingValue;
                sum += length * r->Section->Weight;
            }
            return in.K * sum;
        };
        for (int i = 0; i < kLegOptimizationBracePoints; ++i) {
            // Both patterns get the same count merely to fill two tables in one pass; the searches
            // combine RL of one count with RD of another.
            w.LegBracePoints = static_cast<std::uint16_t>(i);
            w.DiagonalBracePoints = static_cast<std::uint16_t>(i);
            w.Reset();
            // The table reads only the placed patterns: generating W's redundant
            // records here would change nothing that is read later (every trial
            // resets W), so only the geometry is built.
            w.BuildGeometry();
            in.RL[i] = table(w.LegPatternInstance());
            in.RD[i] = table(w.DiagonalPatternInstance());
        }
    }
    // Assume failure until Apply clears it, so that a search that ends or is stopped without a
    // choice leaves the leg marked.
    leg_.NoAdequateDesign = 1;
    return true;
}

// The search in its simplest form, on one thread: every combination is checked in turn, cheap
// tests first, and only one whose estimate beats the best so far costs a full trial. Optimize
// follows the same order and rule, so a change to a check here must be made there as well.
void COptimizeLeg::OptimizePlain()
{
    Inputs in;
    if (!Prepare(in)) return;
    CLegDesignCalc& w = *in.W;
    double best = kMissingValue;
    LegOptimizationChoice remembered;
    StringList legLabels, diagonalLabels;
    for (const CSectionV9* sL : usableLeg_) {
        for (int j = 0; j < kLegOptimizationBracePoints; ++j) {
            // A missing estimate must be skipped here; added to another weight it would no longer
            // be recognisable as missing.
            if (in.RL[j] == kMissingValue) continue;
            const double kL = CalculateBracedKlr(in.LL, j, j, *sL, false);
            // The upper limit is inclusive: 120 passes and 120.1 does not. The user's minimum
            // discards sections that are stockier than wanted.
            if (kL > 120.0 || kL < limits_.LegMinklr) continue;
            const double capL =
                CalculateBracedCapacity(*sL, *in.legMaterial, in.LL / (j + 1), in.LL / (j + 1), in.S);
            if (in.FL / capL > limits_.MaxStress) continue;
            const double wL = in.LW * sL->Weight;
            for (const CSectionV9* sD : usableDiagonal_) {
                // With j 2, a limit of 1 allows only k 2, a limit of 2 allows k 0 to 2 through the
                // test below, and another value allows every k.
                const int kFirst = limits_.wBraceLimit == 1 ? j : 0;
                const int kLast = limits_.wBraceLimit == 1 ? j : kLegOptimizationBracePoints - 1;
                for (int k = kFirst; k <= kLast; ++k) {
                    if (limits_.wBraceLimit == 2 && k > j) continue;
                    if (in.RD[k] == kMissingValue) continue;
                    const double kD = CalculateBracedKlr(in.LD, std::max(j, k), std::min(j, k), *sD, in.G);
                    if (kD > 200.0 || kD < limits_.DiagonalMinklr) continue;
                    const double a = in.LD / (j + 1);
                    const double b = in.LD / (k + 1);
                    double hi = std::max(a, b);
                    const double lo = std::min(a, b);
                    if (in.G && hi - lo > 0.01) hi = 1.2 * hi;
                    const double capD = CalculateBracedCapacity(*sD, *in.diagonalMaterial, hi, lo, in.S);
                    if (in.FD / capD > limits_.MaxStress) continue;
                    const double wD = in.LD * sD->Weight;
                    // One leg and two diagonals. With LW 20, LD 22, section weights 10 and 4 and K
                    // 1.1 this is (200 + 176) x 1.1 = 413.6; redundant estimates of 30 and 20 make
                    // 463.6, so the trial is skipped once best is 463.6 or less.
                    const double M = (wL + 2.0 * wD) * in.K;
                    if (M + in.RL[j] + in.RD[k] >= best) continue;
                    double legWeight = 0.0, diagonalWeight = 0.0;
                    ++trials_;
                    if (!RunTrial(w, *in.redundants, j, sL, sD, k, legWeight, diagonalWeight, legLabels,
                                  diagonalLabels))
                        continue;
                    // The trial replaces the two table estimates by the weights of the redundants
                    // actually chosen for these sections; M stays the same.
                    const double total = M + legWeight + diagonalWeight;
                    // Strictly lighter only: of equal totals the first one found stays, which
                    // makes the order of the loops part of the result.
                    if (total < best) {
                        best = total;
                        remembered = {sL, sD, j, k, legLabels, diagonalLabels, total};
                    }
                }
            }
        }
    }
    if (best == kMissingValue) return;
    choice_ = std::move(remembered);
    Apply();
}

// Walks the combinations in OptimizePlain's order but stops loops early, remembers the diagonal
// checks and runs trials in batches on several threads. The candidate lists must be sorted by
// weight, because the early exits assume that whatever follows is at least as heavy. A trial
// thread count below 1 counts as 1.
void COptimizeLeg::Optimize(int trialThreads, std::stop_token stop, CSearchThreadPool* trialPool)
{
    Inputs in;
    if (!Prepare(in)) return;
    const auto& limits = limits_;
    const int nD = static_cast<int>(usableDiagonal_.size());
    constexpr int kB = kLegOptimizationBracePoints;

    // The diagonal's checks depend on (section, j, k) only: 0 unknown, 1 pass, 2 fail.
    std::vector<signed char> diagonalPass(static_cast<std::size_t>(nD) * kB * kB, 0);
    const auto diagonalPasses = [&](int d, int j, int k) {
        // The table is indexed by section, then j, then k, and is filled on demand. The check does
        // not involve the leg section, so its result serves every later leg. Only the searching
        // thread reads and writes it, never a trial inside a batch, so it needs no lock.
        signed char& state = diagonalPass[(static_cast<std::size_t>(d) * kB + j) * kB + k];
        if (state == 0) {
            const CSectionV9& sD = *usableDiagonal_[d];
            const double kD = CalculateBracedKlr(in.LD, std::max(j, k), std::min(j, k), sD, in.G);
            bool pass = !(kD > 200.0 || kD < limits.DiagonalMinklr);
            if (pass) {
                const double a = in.LD / (j + 1);
                const double b = in.LD / (k + 1);
                double hi = std::max(a, b);
                const double lo = std::min(a, b);
                if (in.G && hi - lo > 0.01) hi = 1.2 * hi;
                const double capD = CalculateBracedCapacity(sD, *in.diagonalMaterial, hi, lo, in.S);
                pass = !(in.FD / capD > limits.MaxStress);
            }
            state = pass ? 1 : 2;
        }
        return state == 1;
    };

    // The cuts need estimates that never fall along the lists: a positive weight
    // factor and lengths and weights that are not negative.
    bool cuts = in.K > 0.0 && in.LW >= 0.0 && in.LD >= 0.0;
    // The lightest diagonal, together with the smallest table entries below, gives the estimate
    // that can end the walk over leg sections.
    double minDiagonalWeight = kMissingValue;
    for (const CSectionV9* s : usableLeg_) cuts = cuts && s->Weight >= 0.0;
    for (const CSectionV9* s : usableDiagonal_) {
        cuts = cuts && s->Weight >= 0.0;
        minDiagonalWeight = std::min(minDiagonalWeight, s->Weight);
    }
    double minRL = kMissingValue, minRD = kMissingValue;
    for (int i = 0; i < kB; ++i) {
        minRL = std::min(minRL, in.RL[i]);
        minRD = std::min(minRD, in.RD[i]);
        // A negative entry switches the early exits off; the search then visits every combination,
        // as OptimizePlain does.
        cuts = cuts && in.RL[i] >= 0.0 && in.RD[i] >= 0.0;
    }

    // Scratch records, one per trial thread (the first is the prepared one).
    const int threads = std::max(1, trialThreads);
    std::vector<std::unique_ptr<CLegDesignCalc>> scratch;
    // in.W is null from here on. Trials use scratch[thread], so no two threads share a record.
    scratch.push_back(std::move(in.W));
    for (int t = 1; t < threads; ++t) scratch.push_back(ScratchCopy(leg_.Calc));
    // Without a pool of the caller's, one for this leg (its threads start on the first batch).
    std::unique_ptr<CSearchThreadPool> ownPool;
    if (threads > 1 && !trialPool) {
        ownPool = std::make_unique<CSearchThreadPool>();
        trialPool = ownPool.get();
    }

    // One gathered combination with room for its trial's result. The thread that runs it writes
    // only here and in its own scratch record, and the searching thread reads it after the whole
    // batch has ended.
    struct Pending {
        int d = 0;
        int k = 0;
        double M = 0.0;
        bool ok = false;
        double legWeight = 0.0;
        double diagonalWeight = 0.0;
        StringList legLabels;
        StringList diagonalLabels;
    };
    std::vector<Pending> batch;
    // With one thread each trial is judged before the next is gathered. Four threads gather up to
    // eight, so some run that a better one in the same batch would have ruled out.
    const std::size_t batchSize = threads == 1 ? 1 : static_cast<std::size_t>(threads) * 2;

    double best = kMissingValue;
    LegOptimizationChoice remembered;
    bool stopped = false;

    // Evaluates the gathered trials side by side, then takes them in order by
    // the search's rule against the best as it stands when each one's turn comes.
    const auto flush = [&](const CSectionV9* sL, int j) {
        if (batch.empty()) return;
        RunItems(trialPool, threads, static_cast<int>(batch.size()), [&](int thread, int item) {
            Pending& p = batch[static_cast<std::size_t>(item)];
            p.ok = RunTrial(*scratch[static_cast<std::size_t>(thread)], *in.redundants, j, sL, usableDiagonal_[p.d],
                            p.k, p.legWeight, p.diagonalWeight, p.legLabels, p.diagonalLabels);
        });
        // Counts the trials run, including those the loop below drops, so the number can exceed
        // that of a search on one thread.
        trials_ += static_cast<long long>(batch.size());
        for (Pending& p : batch) {
            // The best may have fallen since this trial was gathered. Without the second test, a
            // trial whose estimate is too high but whose real weight is low could win, and the
            // design would depend on the number of threads.
            if (p.M + in.RL[j] + in.RD[p.k] >= best) continue;
            if (!p.ok) continue;
            const double total = p.M + p.legWeight + p.diagonalWeight;
            if (total < best) {
                best = total;
                remembered = {sL, usableDiagonal_[p.d], j, p.k, p.legLabels, p.diagonalLabels, total};
            }
        }
        batch.clear();
        // Only the two outer loops read this flag, so the current brace point count is finished
        // before the search ends.
        if (stop.stop_requested()) stopped = true;
    };

    for (const CSectionV9* sL : usableLeg_) {
        if (stopped) break;
        const double wL = in.LW * sL->Weight;
        // Every later combination weighs at least this much: leave the walk.
        if (cuts && (wL + 2.0 * (in.LD * minDiagonalWeight)) * in.K + minRL + minRD >= best) break;
        for (int j = 0; j < kB && !stopped; ++j) {
            if (in.RL[j] == kMissingValue) continue;
            const double kL = CalculateBracedKlr(in.LL, j, j, *sL, false);
            if (kL > 120.0 || kL < limits.LegMinklr) continue;
            const double capL = CalculateBracedCapacity(*sL, *in.legMaterial, in.LL / (j + 1), in.LL / (j + 1), in.S);
            if (in.FL / capL > limits.MaxStress) continue;
            const int kFirst = limits.wBraceLimit == 1 ? j : 0;
            const int kLast = limits.wBraceLimit == 1 ? j : kB - 1;
            for (int d = 0; d < nD; ++d) {
                const CSectionV9* sD = usableDiagonal_[d];
                const double wD = in.LD * sD->Weight;
                const double M = (wL + 2.0 * wD) * in.K;
                // Heavier diagonals follow: none of them can pass the estimate.
                if (cuts && M + in.RL[j] + minRD >= best) break;
                for (int k = kFirst; k <= kLast; ++k) {
                    if (limits.wBraceLimit == 2 && k > j) continue;
                    if (in.RD[k] == kMissingValue) continue;
                    if (!diagonalPasses(d, j, k)) continue;
                    if (M + in.RL[j] + in.RD[k] >= best) continue;
                    Pending pending;
                    pending.d = d;
                    pending.k = k;
                    pending.M = M;
                    batch.push_back(std::move(pending));
                    if (batch.size() >= batchSize) flush(sL, j);
                }
            }
            // Everything in a batch shares sL and j, so the remainder has to be judged before
            // either changes.
            flush(sL, j);
        }
    }
    // A stopped search discards even a valid choice; the leg keeps its inputs and stays marked as
    // without a design.
    if (stopped || best == kMissingValue) return;
    choice_ = std::move(remembered);
    Apply();
}

// Writes the remembered combination into the searched leg. It is called only after a trial became
// the best, so both section pointers are set. Reset comes after all the inputs, so that the next
// computation sees the new design as a whole.
void COptimizeLeg::Apply()
{
    CLegDesignCalc& c = leg_.Calc;
    c.LegBracePoints = static_cast<std::uint16_t>(choice_.LegBracePoints);
    c.LegSectionId = choice_.LegSection->SectionId;
    c.DropLegSection();
    c.DiagonalSectionId = choice_.DiagonalSection->SectionId;
    c.DropDiagonalSection();
    c.DiagonalBracePoints = static_cast<std::uint16_t>(choice_.DiagonalBracePoints);
    c.LegRedundantLabels = choice_.LegRedundants;
    c.DiagonalRedundantLabels = choice_.DiagonalRedundants;
    c.Reset();
    leg_.NoAdequateDesign = 0;
    found_ = true;
}

// Names the first reason a leg cannot be searched at all, or returns an empty text. BuildGeometry
// must come first, since the material pointers are resolved there.
std::string LegOptimizationBlocker(CLegDesignerLeg& leg)
{
    CLegDesignCalc& c = leg.Calc;
    c.BuildGeometry();
    std::string head = Format(kNoSectionsMessage, c.Name.c_str());
    // Keeps the sentence that names the leg and cuts the general advice after the blank line,
    // which the specific cause then replaces.
    head.erase(head.find("\n\n"));
    const double height = c.TopHeight + c.Height + c.BottomHeight;
    std::string cause;
    // The order matters: the yield stress tests read through pointers that the first two tests
    // have shown to be set. The negated comparisons catch a NaN as well as 0 and below.
    if (!c.LegMaterial())
        cause = Format("The leg material (%d) is not defined.", c.LegMaterialNumber);
    else if (!c.DiagonalMaterial())
        cause = Format("The diagonal material (%d) is not defined.", c.DiagonalMaterialNumber);
    else if (!(c.LegMaterial()->Fy > 0.0))
        cause = Format("The leg material (%d) has no yield stress.", c.LegMaterialNumber);
    else if (!(c.DiagonalMaterial()->Fy > 0.0))
        cause = Format("The diagonal material (%d) has no yield stress.", c.DiagonalMaterialNumber);
    else if (!(c.Width > 0.0))
        cause = Format("The leg width (%g ft) is not above 0.", c.Width);
    else if (!(c.Slope > 0.0))
        cause = Format("The leg slope (%g) is not above 0.", c.Slope);
    else if (!(height > 0.0))
        cause = Format("The leg height (%g ft) is not above 0.", height);
    return cause.empty() ? std::string() : head + "\n\n" + cause;
}

// ---------------------------------------------------------------- legs side by side

CLegSearchThreads::CLegSearchThreads() : legs_(std::make_unique<CSearchThreadPool>()) {}
CLegSearchThreads::~CLegSearchThreads() = default;

// Grows to the requested number of trial pools and never shrinks, so pools kept between runs are
// used again.
void CLegSearchThreads::Reserve(int legThreads)
{
    while (static_cast<int>(trials_.size()) < legThreads) trials_.push_back(std::make_unique<CSearchThreadPool>());
}

int CLegSearchThreads::StartedThreads() const
{
    int count = legs_->HelperCount();
    for (const auto& pool : trials_) count += pool->HelperCount();
    return count;
}

// Shares the threads between legs and the trials inside each leg, then hands the legs out one at a
// time. Each leg is written by one thread only, so the list must not hold the same leg twice. The
// candidate lists and limits are shared by all the searches and must stay unchanged until the call
// returns.
void OptimizeLegsSideBySide(CLegSearchThreads& pool, const std::vector<const CSectionV9*>& legCandidates,
                            const std::vector<const CSectionV9*>& diagonalCandidates,
                            const LegOptimizationData& limits, const std::vector<CLegDesignerLeg*>& legs, int threads,
                            std::stop_token stop, const std::function<void(std::size_t leg)>& done,
                            const std::function<void()>& monitor)
{
    const int count = static_cast<int>(legs.size());
    // With a monitor the call goes on even for no legs, so that its caller still gets its report.
    if (count == 0 && !monitor) return;
    threads = std::max(1, threads);
    const int legThreads = std::max(1, std::min(threads, count));
    // Eight threads and three legs give three searches with two trial threads each, leaving two
    // unused; eight threads and one leg give one search with eight.
    const int trialThreads = std::max(1, threads / legThreads);
    // Thread t of the leg pool searches; with a monitor, thread 0 is the caller's
    // and only monitors, so the searchers are 1..legThreads.
    const int first = monitor ? 1 : 0;
    // Thread numbers run up to legThreads when there is a monitor, and Trials is indexed by that
    // number, so one pool more is needed; the monitor's own stays idle.
    pool.Reserve(legThreads + first);
    std::atomic<int> next{0};
    // The legs go through one counter, so without a monitor the caller's thread
    // finishes them alone when the system is slow to give a helper a core.
    const auto legsWork = [&](int thread) {
        if (monitor && thread == 0) {
            monitor();
            return;
        }
        CSearchThreadPool* trials = trialThreads > 1 ? pool.Trials(thread) : nullptr;
        for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
            if (stop.stop_requested()) break;
            CLegDesignerLeg& leg = *legs[static_cast<std::size_t>(i)];
            COptimizeLeg search(legCandidates, diagonalCandidates, limits, leg);
            search.Optimize(trialThreads, stop, trials);
            // Also called for a search that a stop cut short, so it says that the leg was handled,
            // not that a design was found.
            if (done) done(static_cast<std::size_t>(i));
        }
    };
    // The monitoring caller takes no legs, so the helpers have to do the work; Share may leave a
    // late helper out, which is harmless only when the caller searches too.
    if (monitor)
        pool.Legs().Run(legThreads + first, legsWork);
    else
        pool.Legs().Share(legThreads, legsWork);
}

// ---------------------------------------------------------------- the run

CLegOptimizationRun::CLegOptimizationRun(const CLegDesignModel& model, const std::vector<CLegDesignerLeg*>& legs,
                                         const LegOptimizationData& limits)
    : model_(model), limits_(limits)
{
    for (CLegDesignerLeg* leg : legs) {
        // Stored in the caller's leg before the copy is made, so both carry the limits of this
        // run.
        leg->Data.Optimization = limits;
        copies_.push_back(leg->MakeWorkingCopy());
    }
    searched_.assign(copies_.size(), 0);
}

CLegOptimizationRun::~CLegOptimizationRun() = default;

CLegOptimizationRun::Outcome CLegOptimizationRun::Run(std::stop_token stop, const LegOptimizationProgressSink& sink,
                                                      int threads, CLegSearchThreads* keep)
{
    const int n = static_cast<int>(copies_.size());
    // The range is n + 3: the start is 1, the two candidate lists are 2 and 3, and each leg adds
    // one. Four legs end at 7, the full range.
    LegOptimizationProgress progress{1, n + 3, ""};
    const auto report = [&](const std::string& status) {
        progress.Status = status;
        if (sink) sink(progress);
    };
    // Set in advance, so that each early return below reports a cancelled run without further
    // work.
    outcome_ = Outcome::Cancelled;
    message_.clear();
    if (stop.stop_requested()) return outcome_;
    ++progress.Position;
    report("Getting list of possible legs based on optimization limits...");
    std::vector<const CSectionV9*> legCandidates, diagonalCandidates;
    BuildCandidateSectionList(model_, limits_.LegSection, legCandidates, false);
    if (stop.stop_requested()) return outcome_;
    ++progress.Position;
    report("Getting list of possible diagonals based on optimization limits...");
    BuildCandidateSectionList(model_, limits_.DiagonalSection, diagonalCandidates, true);

    // Leg order decides: the first leg that cannot be searched ends the run, and
    // the legs after it are not searched.
    int searchable = n;
    std::string stopMessage;
    for (int i = 0; i < n && searchable == n; ++i) {
        CLegDesignerLeg& leg = *copies_[static_cast<std::size_t>(i)];
        std::string blocker = LegOptimizationBlocker(leg);
        if (blocker.empty()) {
            // The cheap part of the search: are there candidates that pass the filters?
            if (COptimizeLeg(legCandidates, diagonalCandidates, limits_, leg).Screen()) continue;
            blocker = Format(kNoSectionsMessage, leg.Name().c_str());
        }
        // Also ends the loop. If the third of five legs is blocked, searchable is 2: the first two
        // are searched and keep their results, and the run ends as StoppedAtLeg with this message.
        searchable = i;
        stopMessage = blocker;
    }

    std::mutex mutex;
    std::condition_variable changed;
    int done = 0;
    std::vector<char> finished(static_cast<std::size_t>(n), 0);
    std::vector<CLegDesignerLeg*> legs;
    for (int i = 0; i < searchable; ++i) legs.push_back(copies_[static_cast<std::size_t>(i)].get());
    // The bar steps once per leg searched; the status names the first leg still
    // under way. This thread only reports; the pool's threads search.
    const auto monitor = [&] {
        // The first leg is named at once, however soon it ends.
        int shown = -1;
        if (searchable > 0) {
            shown = 0;
            progress.Position = 3;
            report("Optimizing leg " + copies_.front()->Name());
        }
        std::unique_lock lock(mutex);
        while (done < searchable && !stop.stop_requested()) {
            // Legs can end out of order: while the first still runs, the end of the second changes
            // nothing shown; once the first ends, the third is named and the position moves by
            // two.
            int first = 0;
            while (first < searchable && finished[static_cast<std::size_t>(first)]) ++first;
            if (first != shown && first < searchable) {
                shown = first;
                progress.Position = 3 + done;
                const std::string status = "Optimizing leg " + copies_[static_cast<std::size_t>(first)]->Name();
                // The sink runs without the lock, so a slow one does not hold up a searcher that
                // is reporting its leg as done.
                lock.unlock();
                report(status);
                lock.lock();
            }
            // A stop request does not signal this condition, so the timeout bounds how long a
            // cancelled run keeps waiting here.
            changed.wait_for(lock, std::chrono::milliseconds(100));
        }
    };
    std::unique_ptr<CLegSearchThreads> own;
    if (!keep) {
        own = std::make_unique<CLegSearchThreads>();
        keep = own.get();
    }
    OptimizeLegsSideBySide(
        *keep, legCandidates, diagonalCandidates, limits_, legs, threads, stop,
        [&](std::size_t i) {
            std::lock_guard lock(mutex);
            finished[i] = 1;
            ++done;
            changed.notify_all();
        },
        monitor);
    // Tested again after all searches have returned: a stop during any of them discards the whole
    // run, including legs already finished.
    if (stop.stop_requested()) return outcome_ = Outcome::Cancelled;
    for (int i = 0; i < searchable; ++i) searched_[static_cast<std::size_t>(i)] = 1;
    progress.Position = 3 + searchable;
    report("");
    if (searchable < n) {
        message_ = stopMessage;
        return outcome_ = Outcome::StoppedAtLeg;
    }
    // Reached only when every leg was searchable, so all the copies have been through a search.
    const bool anyFailed = std::any_of(copies_.begin(), copies_.end(),
                                       [](const auto& leg) { return leg->NoAdequateDesign != 0; });
    message_ = anyFailed ? "An adequate design was not found for one or more legs." : "Optimization completed normally.";
    // Each leg without a design, with the first warning of the design it keeps
    // (the cause, such as a redundant too slender, is otherwise only on the
    // Warnings page).
    if (anyFailed) message_ += "\n";
    for (const auto& leg : copies_) {
        if (!leg->NoAdequateDesign) continue;
        StringList warnings;
        GetLegWarnings(warnings, *leg);
        // "<leg> - ..." says the leg's name once only; a redundant's warning keeps its label.
        const std::string own = leg->Name() + " - ";
        // rfind with position 0 tests only the beginning of the text, so a leg name further inside
        // a warning is left alone.
        if (!warnings.empty() && warnings.front().rfind(own, 0) == 0) warnings.front().erase(0, own.size());
        message_ += "\n" + (warnings.empty()
                                 ? Format("Leg %s: no combination of sections, brace points and redundants met the limits "
                                          "(its present design shows no warning)",
                                          leg->Name().c_str())
                                 : Format("Leg %s: %s", leg->Name().c_str(), warnings.front().c_str()));
    }
    return outcome_ = anyFailed ? Outcome::NoAdequateDesign : Outcome::Completed;
}

// The worker's function holds this object and the keep pointer, so both must outlive it. The
// outcome is not returned here; Finish reads it once the worker has ended.
bool CLegOptimizationRun::Start(CWorker& worker, LegOptimizationProgressSink sink, int threads,
                                CLegSearchThreads* keep)
{
    return worker.Start(
        [this, sink = std::move(sink), threads, keep](std::stop_token stop) { Run(stop, sink, threads, keep); });
}

// Shows the message and hands the designs to the caller's legs. A run that stopped at a leg or
// left some without a design is still applied: those legs bring back the inputs they were copied
// with.
CLegOptimizationRun::Outcome CLegOptimizationRun::Finish(const std::vector<CLegDesignerLeg*>& targets)
{
    if (outcome_ == Outcome::Cancelled || outcome_ == Outcome::NotRun) return outcome_;
    if (!message_.empty()) ShowMessage("%s", message_.c_str());
    ApplyOptimizationResults(copies_, targets);
    return outcome_;
}

// Pairs copies and targets by name, so names must be unique: with duplicates the first target
// receives every result. A copy whose leg is gone is passed over.
void ApplyOptimizationResults(const std::vector<std::unique_ptr<CLegDesignerLeg>>& copies,
                              const std::vector<CLegDesignerLeg*>& targets)
{
    for (const auto& copy : copies) {
        const auto found = std::find_if(targets.begin(), targets.end(),
                                        [&copy](const CLegDesignerLeg* t) { return t->Name() == copy->Name(); });
        if (found == targets.end()) continue;
        CLegDesignCalc& r = copy->Calc;
        CLegDesignCalc& d = (*found)->Calc;
        // Resolves the section pointers, which are null after the search's Reset. A section that
        // cannot be resolved leaves the target's own id in place.
        r.BuildGeometry();
        if (const CSectionV9* s = r.LegSection()) d.LegSectionId = s->SectionId;
        d.LegBracePoints = r.LegBracePoints;
        d.LegRedundantLabels = r.LegRedundantLabels;
        if (const CSectionV9* s = r.DiagonalSection()) d.DiagonalSectionId = s->SectionId;
        d.DiagonalBracePoints = r.DiagonalBracePoints;
        d.DiagonalRedundantLabels = r.DiagonalRedundantLabels;
        // Drops what was computed for the old design before the rewrite data is filled from the
        // new one.
        d.Reset();
        (*found)->UpdateRewriteData();
    }
}

std::string LegOptimizationEmptyListMessage(bool selectedOnly)
{
    return selectedOnly ? "Please select one or more legs to optimize." : "Error - no legs found.";
}

// A leg force of 0 lets any section through the area filter, since 0 / Fy is 0, so strength plays
// no part in the choice of the main leg.
bool AnyLegWithZeroForce(const std::vector<CLegDesignerLeg*>& legs)
{
    return std::any_of(legs.begin(), legs.end(), [](const CLegDesignerLeg* leg) { return leg->Calc.LegForce == 0.0; });
}
