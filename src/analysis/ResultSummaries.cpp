// The member-group, combined-stress and footing summaries across the component
// configurations that are selected for output. The member-group rows merge
// the groups of one label whose section, material and capacities agree; a
// label index beside the row list finds the first such row in list order
// without walking the rows of other labels.

#include "analysis/ResultSummaries.h"

#include "analysis/MemberResults.h"
#include "generation/Capacity.h"
#include "model/ComponentConfiguration.h"
#include "model/Config.h"
#include "model/Joint.h"
#include "model/LoadCase.h"
#include "model/Material.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/SectionV9.h"
#include "model/Services.h"
#include "model/Support.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// Groups of this type get no row in GetSummaryReportData; GetSummaryReportFrameData does not test
// for it.
constexpr int kDummyMemberType = 7;

// Zero stands for a missing section, and below for a missing material, so two groups that both
// lack one compare as equal when rows are merged.
int SectionNumber(const CMemberGroup* group) { return group->Section ? group->Section->SectionId : 0; }
int MaterialNumber(const CMemberGroup* group) { return group->Material ? group->Material->Mat : 0; }

// Row positions by group label, in list order.
template <class Row>
std::unordered_map<std::string, std::vector<std::size_t>> IndexByLabel(const std::vector<Row>& rows)
{
    // Positions are stored rather than pointers because the row vector may move its elements when
    // it grows. Rows without a group are left out, so the merge loops can use row.Group without a
    // test.
    std::unordered_map<std::string, std::vector<std::size_t>> index;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Group) index[rows[i].Group->MemberGroup].push_back(i);
    return index;
}

// The configuration of component configuration i for a summary over the
// selected configurations: null to skip it. `stop` is set, after the message,
// when the record cannot be obtained.
CConfig* SelectedConfiguration(CModelData& model, int i, const char* operation, bool& stop)
{
    CComponentConfiguration* record = model.GetComponentConfiguration(i);
    if (!record) {
        ShowMessage("Error - invalid CComponentConfiguration in %s", operation);
        stop = true;
        return nullptr;
    }
    if (record->OutputSelected == 0) return nullptr;
    // A null from here skips the configuration just like a deselected one, without a message and
    // without ending the loop of the caller.
    return record->GetConfig();
}

double RatioSum(const CombinedStressStruct& r) { return r.AxialRatio + r.BendingRatioA + r.BendingRatioB; }

// 1 at each load case index whose record exists with its output deselected,
// read once per summary rather than once per force record.
std::vector<char> DeselectedLoadCases(const CModelData& model)
{
    // The extra element lets a load case number serve directly as the index; element 0 belongs to
    // no load case and stays 0.
    std::vector<char> deselected(static_cast<std::size_t>(model.LoadCaseCount()) + 1, 0);
    for (int i = 1; i <= model.LoadCaseCount(); ++i) {
        const CLoadCase* loadCase = model.GetLoadCase(static_cast<std::uint16_t>(i));
        deselected[static_cast<std::size_t>(i)] = loadCase && loadCase->OutputSelected == 0;
    }
    return deselected;
}

// An index past the end counts as selected, so a member with more force records than the model has
// load cases still has them all considered.
bool IsDeselected(const std::vector<char>& deselected, std::size_t i) { return i < deselected.size() && deselected[i]; }

// The combined-stress record of one force record, as
// CConfig::GetMemberCombinedStressForLoadCase makes it for a capacity whose
// four capacities are non-zero.
CombinedStressStruct CombinedRecord(const MemberForce& f, const CCapacity& c)
{
    const double P = f.Axial;
    // The sign of the axial force picks the capacity it is measured against. With capacities of
    // 200 in compression and 100 in tension, P = -50 gives -0.25, stored as ratio 0.25 with flag
    // 0, and P = 50 gives 0.5 with flag 1. A zero force counts as tension.
    const double signedRatio = P < 0.0 ? P / c.CompressionCapacity : P / c.TensionCapacity;
    CombinedStressStruct r;
    r.AxialRatio = std::fabs(signedRatio);
    r.Tension = signedRatio < 0.0 ? 0 : 1;
    // Each axis takes the larger of its two moments with the sign dropped: Max = -30 and Mbx = 20
    // against a capacity of 100 give 0.3.
    r.BendingRatioA = std::max(std::fabs(f.Max / c.MxCapacity), std::fabs(f.Mbx / c.MxCapacity));
    r.BendingRatioB = std::max(std::fabs(f.May / c.MyCapacity), std::fabs(f.Mby / c.MyCapacity));
    return r;
}

// The three ratios of a record; the tension flag stays 0.
CombinedStressStruct RatiosOnly(const CombinedStressStruct& r)
{
    CombinedStressStruct out;
    out.AxialRatio = r.AxialRatio;
    out.BendingRatioA = r.BendingRatioA;
    out.BendingRatioB = r.BendingRatioB;
    return out;
}

} // namespace

std::optional<ConnectionSummaryStruct> CModelData::MakeConnectionSummaryRow(CMemberGroup* group) const
{
    // The bolt diameter is read from the capacity record, so a group without one yields no row at
    // all rather than a partly filled one.
    if (!group || !group->Capacity) return std::nullopt;
    ConnectionSummaryStruct row;
    row.Group = group;
    const double diameter = group->Capacity->BoltDiameter;
    // Only a positive diameter goes through the conversion; zero or a negative value is passed on
    // unchanged.
    row.BoltDiameter = diameter > 0.0 ? BoltDiameterInches(diameter) : diameter;
    row.BoltFu = group->BoltFu;
    row.Bolts = group->BoltCount;
    row.ShearPlanes = group->ShearPlanes;
    row.ThreadsIncluded = group->Threads == 1 ? 1 : 0;
    row.ShearCapacity = group->BoltShearCapacity;
    row.BearingSurfaces = group->BearingSurfaces;
    row.BearingCapacity = group->BoltBearingCapacity;
    return row;
}

// Appends to the caller's list instead of replacing it. Rows already there are indexed first, so
// groups met now can merge into them and raise their maxima. Configurations are taken in ascending
// order, and a group either updates the first matching row or opens a new one, so the row order
// follows the first appearance of each distinct group.
void CModelData::GetSummaryReportData(std::vector<SummaryReportDataStruct>& rows)
{
    auto index = IndexByLabel(rows);
    const std::vector<char> deselected = DeselectedLoadCases(*this);
    bool stop = false;
    // When a configuration record cannot be obtained the loop ends here, and the rows gathered up
    // to then stay in the list.
    for (int i = 1; i <= ComponentConfigurationCount() && !stop; ++i) {
        CConfig* config = SelectedConfiguration(*this, i, "GetSummaryReportData", stop);
        if (!config) continue;
        const auto configNumber = static_cast<std::int16_t>(i);
        for (int j = 1; j <= config->MemberGroupCount(); ++j) {
            CMemberGroup* group = config->MemberGroups.Get(j);
            if (!group || !group->IsPrimary() || group->NoSum || group->MType == kDummyMemberType || !group->Capacity)
                continue;

            // One pass over each member's records gives its largest tension
            // and compression among the selected load cases, first wins.
            double tension = 0.0, compression = 0.0;
            int tensionCase = 0, compressionCase = 0;
            if (group->Members) {
                for (const CMember* member : *group->Members) {
                    if (!member || !member->Forces) continue;
                    const auto& forces = *member->Forces;
                    // Both maxima start at zero and need a strictly larger value, so a zero force
                    // never sets a load case, and case 0 means that no such force was found. Axial
                    // forces 10, -4, 10, -7 in cases 1 to 4 give T = 10 in case 1 and C = 7 in
                    // case 4.
                    double T = 0.0, C = 0.0;
                    int tCase = 0, cCase = 0;
                    for (std::size_t k = 1; k < forces.size(); ++k) {
                        const MemberForce* f = forces[k].get();
                        if (!f || IsDeselected(deselected, k)) continue;
                        const double P = f->Axial;
                        if (P >= 0.0 && P > T) {
                            T = P;
                            tCase = static_cast<int>(k);
                        }
                        if (P <= 0.0 && -P > C) {
                            C = -P;
                            cCase = static_cast<int>(k);
                        }
                    }
                    // The strict comparison also settles ties between members: the first member in
                    // the group's list keeps its load case.
                    if (T > tension) {
                        tension = T;
                        tensionCase = tCase;
                    }
                    if (C > compression) {
                        compression = C;
                        compressionCase = cCase;
                    }
                }
            }

            const double Tc = group->Capacity->TensionCapacity;
            const double Cc = group->Capacity->CompressionCapacity;
            // The compression capacities may differ by 0.01 percent, but the allowance never drops
            // below 0.001: a capacity of 50 allows 0.005, while 5 would give 0.0005 and gets
            // 0.001. Tension capacities are compared with the fixed 0.001.
            const double compressionTolerance = std::max(std::fabs(Cc) * 0.0001, 0.001);
            SummaryReportDataStruct* match = nullptr;
            // For a label not met before this creates an empty list, which the new row's position
            // joins further down.
            auto& same = index[group->MemberGroup];
            for (std::size_t r : same) {
                SummaryReportDataStruct& row = rows[r];
                // The comparison is with the group that opened the row, not with the one merged
                // last, so a chain of small differences cannot carry a row away from its first
                // capacities.
                const CCapacity* rc = row.Group->Capacity;
                if (SectionNumber(row.Group) != SectionNumber(group) || MaterialNumber(row.Group) != MaterialNumber(group))
                    continue;
                const double rowTc = rc ? rc->TensionCapacity : 0.0;
                const double rowCc = rc ? rc->CompressionCapacity : 0.0;
                if (std::fabs(rowTc - Tc) <= 0.001 && std::fabs(rowCc - Cc) <= compressionTolerance) {
                    // The pointer into rows is good only until the vector grows. That holds here
                    // because the matching branch leaves the iteration before anything is
                    // appended.
                    match = &row;
                    break;
                }
            }
            if (match) {
                // On equal forces the row keeps the configuration and load case it already has.
                // Load case and configuration change together with the maximum, so the three
                // always describe one record.
                if (tension > match->MaxTension) {
                    match->MaxTension = tension;
                    match->TensionConfiguration = configNumber;
                    match->TensionLoadCase = static_cast<std::int16_t>(tensionCase);
                }
                if (compression > match->MaxCompression) {
                    match->MaxCompression = compression;
                    match->CompressionConfiguration = configNumber;
                    match->CompressionLoadCase = static_cast<std::int16_t>(compressionCase);
                }
                continue;
            }
            // The configuration number is set even when the group has no tension or compression; a
            // load case of 0 beside a zero maximum marks that.
            SummaryReportDataStruct row;
            row.Group = group;
            row.MaxTension = tension;
            row.TensionConfiguration = configNumber;
            row.TensionLoadCase = static_cast<std::int16_t>(tensionCase);
            row.MaxCompression = compression;
            row.CompressionConfiguration = configNumber;
            row.CompressionLoadCase = static_cast<std::int16_t>(compressionCase);
            // The connection figures come once, from the group that opens the row. Groups merged
            // into it later raise the forces but leave these as they are.
            if (const auto connection = MakeConnectionSummaryRow(group)) {
                row.Bolts = connection->Bolts;
                row.ShearPlanes = connection->ShearPlanes;
                row.BearingSurfaces = connection->BearingSurfaces;
                row.ShearCapacity = connection->ShearCapacity;
                row.BearingCapacity = connection->BearingCapacity;
            }
            // Must come before the append: at this point the size of rows is exactly the position
            // the new row is about to get.
            same.push_back(rows.size());
            rows.push_back(row);
        }
    }
}

// Works like GetSummaryReportData, appending to and merging with the caller's rows, but ranks
// records by the sum of the axial and the two bending ratios instead of by axial force. Each row
// therefore holds three governing records, for tension, compression and either, each with its own
// configuration and load case.
void CModelData::GetSummaryReportFrameData(std::vector<SummaryReportFrameDataStruct>& rows)
{
    auto index = IndexByLabel(rows);
    const std::vector<char> deselected = DeselectedLoadCases(*this);
    bool stop = false;
    for (int i = 1; i <= ComponentConfigurationCount() && !stop; ++i) {
        CConfig* config = SelectedConfiguration(*this, i, "GetSummaryReportFrameData", stop);
        if (!config) continue;
        const auto configNumber = static_cast<std::int16_t>(i);
        for (int j = 1; j <= config->MemberGroupCount(); ++j) {
            CMemberGroup* group = config->MemberGroups.Get(j);
            if (!group || !group->IsPrimary() || group->NoSum || !group->Capacity) continue;

            // The governing tension, compression and combined records of the
            // group (modes 6, 7 and 5 of the member query), from one visit of
            // each load case of each member.
            CombinedStressStruct bestTension{}, bestCompression{}, bestCombined{};
            int tensionCase = 0, compressionCase = 0, combinedCase = 0;
            const CMember* combinedMember = nullptr;
            // A capacity without all four values gives only neutral records,
            // which never replace a best.
            const CCapacity& capacity = *group->Capacity;
            // CombinedRecord divides by all four of these, so a single zero rules out its use for
            // the group's own members. Such a group still gets a row, with zero ratios unless a
            // member that belongs to another group supplies some.
            const bool rated = capacity.MxCapacity != 0.0 && capacity.MyCapacity != 0.0 &&
                               capacity.CompressionCapacity != 0.0 && capacity.TensionCapacity != 0.0;
            if (group->Members) {
                for (const CMember* member : *group->Members) {
                    if (!member || !member->Forces) continue;
                    // The member's own group rates its records (the listed group, but for
                    // a member that has since moved to another).
                    const bool own = member->MemberGroup == group;
                    if (own && !rated) continue;
                    CombinedStressStruct t{0.0, 1, 0.0, 0.0}, c{0.0, 1, 0.0, 0.0}, s{0.0, 1, 0.0, 0.0};
                    int tCase = 0, cCase = 0, sCase = 0;
                    const auto& forces = *member->Forces;
                    for (std::size_t k = 1; k < forces.size(); ++k) {
                        const MemberForce* f = forces[k].get();
                        if (!f || IsDeselected(deselected, k)) continue;
                        const int lc = static_cast<int>(k);
                        // The quick path must give the same figures as the query of the
                        // configuration, since members of one group can go through either and are
                        // then compared with each other.
                        const CombinedStressStruct r = own ? CombinedRecord(*f, capacity)
                                                           : config->GetMemberCombinedStressForLoadCase(member, lc);
                        const double sum = RatioSum(r);
                        // One record can win two of the three contests. Sums of 0.4 in tension,
                        // 0.7 in compression and 0.6 in tension for cases 1 to 3 leave s at 0.7
                        // from case 2, t at 0.6 from case 3 and c at 0.7 from case 2.
                        if (sum > RatioSum(s)) {
                            s = r;
                            sCase = lc;
                        }
                        if (sum > RatioSum(t) && r.Tension == 1) {
                            t = r;
                            tCase = lc;
                        }
                        if (sum > RatioSum(c) && r.Tension == 0) {
                            c = r;
                            cCase = lc;
                        }
                    }
                    if (t.Tension == 1 && RatioSum(t) > RatioSum(bestTension)) {
                        bestTension = t;
                        tensionCase = tCase;
                    }
                    if (c.Tension == 0 && RatioSum(c) > RatioSum(bestCompression)) {
                        bestCompression = c;
                        compressionCase = cCase;
                    }
                    if (RatioSum(s) > RatioSum(bestCombined)) {
                        bestCombined = s;
                        combinedCase = sCase;
                        combinedMember = member;
                    }
                }
            }
            // Builds the combined block only when it is needed, for a new row or one that is
            // beaten. It refers to the locals of this iteration, so it cannot be kept for later.
            // Without a governing member the block carries just the configuration number.
            const auto combinedRecord = [&]() {
                CombinedStressCase block;
                block.Configuration = configNumber;
                if (combinedMember) {
                    // The query takes the load case by pointer, so it works on a copy and the
                    // block stores whatever value the call leaves there.
                    int lc = combinedCase;
                    block.Ratios = config->GetMemberCombinedStress(combinedMember, &lc, 5);
                    block.LoadCase = lc;
                }
                return block;
            };

            const double Tc = group->Capacity->TensionCapacity;
            const double Cc = group->Capacity->CompressionCapacity;
            SummaryReportFrameDataStruct* match = nullptr;
            auto& same = index[group->MemberGroup];
            for (std::size_t r : same) {
                SummaryReportFrameDataStruct& row = rows[r];
                const CCapacity* rc = row.Group->Capacity;
                // Capacities must be exactly equal here, unlike the tolerance in
                // GetSummaryReportData: tension capacities of 100 and 100.0005 can share a row
                // there but make two rows here. A row whose group has no capacity never matches.
                if (SectionNumber(row.Group) == SectionNumber(group) && MaterialNumber(row.Group) == MaterialNumber(group) &&
                    rc && rc->TensionCapacity == Tc && rc->CompressionCapacity == Cc) {
                    match = &row;
                    break;
                }
            }
            if (match) {
                if (RatioSum(bestTension) > RatioSum(match->Tension.Ratios)) {
                    match->Tension.Ratios = RatiosOnly(bestTension);
                    match->Tension.Configuration = configNumber;
                    match->Tension.LoadCase = tensionCase;
                }
                if (RatioSum(bestCompression) > RatioSum(match->Compression.Ratios)) {
                    match->Compression.Ratios = RatiosOnly(bestCompression);
                    match->Compression.Configuration = configNumber;
                    match->Compression.LoadCase = compressionCase;
                }
                // The block is replaced as a whole, so ratios, configuration and load case stay
                // together.
                if (RatioSum(match->Combined.Ratios) < RatioSum(bestCombined)) match->Combined = combinedRecord();
                continue;
            }
            SummaryReportFrameDataStruct row;
            row.Group = group;
            row.Tension.Ratios = RatiosOnly(bestTension);
            row.Tension.Configuration = configNumber;
            row.Tension.LoadCase = tensionCase;
            row.Compression.Ratios = RatiosOnly(bestCompression);
            row.Compression.Configuration = configNumber;
            row.Compression.LoadCase = compressionCase;
            row.Combined = combinedRecord();
            same.push_back(rows.size());
            rows.push_back(row);
        }
    }
}

// Appends one row for each selected pair of configuration and load case, holding the extremes over
// the supports of that configuration. Until AnalysisComplete is set the list is left untouched,
// which the three maximum queries below see as no rows.
void CModelData::GetFootingSummaryData(std::vector<FootingSummaryDataStruct>& rows)
{
    if (!AnalysisComplete) return;
    bool stop = false;
    for (int i = 1; i <= ComponentConfigurationCount() && !stop; ++i) {
        CConfig* config = SelectedConfiguration(*this, i, "GetFootingSummaryData", stop);
        if (!config) continue;
        for (int j = 1; j <= LoadCaseCount(); ++j) {
            const CLoadCase* loadCase = GetLoadCase(static_cast<std::uint16_t>(j));
            // Only a load case that exists and is deselected is passed over; one without a record
            // still gets its row.
            if (loadCase && loadCase->OutputSelected == 0) continue;
            FootingSummaryDataStruct row;
            row.Configuration = i;
            row.LoadCase = GetLoadCaseLabel(static_cast<std::uint16_t>(j));
            for (int k = 1; k <= config->SupportCount(); ++k) {
                const CSupport* support = config->Supports.Get(k);
                // A missing support, joint or reaction ends the walk over the supports, not the
                // row: it is still appended with what the earlier supports gave.
                if (!support) break;
                const CJoint* joint = config->GetJoint(support->Support);
                if (!joint) break;
                const Reaction* reaction = config->Reactions.FindReaction(support->Support, j);
                if (!reaction) break;
                // A reaction is the force on the structure, so FZ = 30 means the footing is
                // pressed with 30, and FZ = -12 is stored as an uplift of 12.
                if (reaction->FZ > 0.0)
                    row.MaxCompression = std::max(row.MaxCompression, reaction->FZ);
                else
                    row.MaxUplift = std::max(row.MaxUplift, -reaction->FZ);

                // The horizontal components of the two leg diagonals' forces
                // at the foot of the leg.
                const CMember* leg = nullptr;
                const CMember* diagonals[2] = {nullptr, nullptr};
                if (joint->ConnectedMembers) {
                    for (const CMember* member : *joint->ConnectedMembers) {
                        if (!member || !member->MemberGroup) continue;
                        // The first member of type -3 serves as the leg and the first two of type
                        // 6 as the diagonals, in the order of the joint's member list; further
                        // ones are ignored.
                        if (member->MemberGroup->MType == -3 && !leg) leg = member;
                        if (member->MemberGroup->MType == 6) {
                            if (!diagonals[0])
                                diagonals[0] = member;
                            else if (!diagonals[1])
                                diagonals[1] = member;
                        }
                    }
                }
                const MemberForce* f1 = MemberForceAt(diagonals[0], j);
                const MemberForce* f2 = MemberForceAt(diagonals[1], j);
                // All three members need a force record for this load case. Otherwise the support
                // adds nothing to the shears, though its compression or uplift has already been
                // counted.
                if (leg && f1 && f2 && MemberForceAt(leg, j)) {
                    const double a1 = leg->GetAngleTo(diagonals[0]);
                    const double a2 = leg->GetAngleTo(diagonals[1]);
                    // The angles are in degrees, and 57.2957795132 is 180 / pi. The cosine of 90 -
                    // a equals the sine of a, so the product is the part of the force at right
                    // angles to the leg: an axial force of 10 at 30 degrees gives 5.
                    const double h1 = f1->Axial * std::cos((90.0 - a1) / 57.2957795132);
                    const double h2 = f2->Axial * std::cos((90.0 - a2) / 57.2957795132);
                    // The signs of the axial forces are kept, so the two fields hold the highest
                    // and the lowest value rather than magnitudes.
                    row.MaxShear = std::max({row.MaxShear, h1, h2});
                    row.MinShear = std::min({row.MinShear, h1, h2});
                }
            }
            rows.push_back(std::move(row));
        }
    }
}

// Builds the whole footing summary anew on each call, so the result follows the current output
// selection; a caller that needs several maxima does better to fetch the rows once. Gives 0 when
// there are no rows.
double CModelData::GetMaxFootingCompression()
{
    std::vector<FootingSummaryDataStruct> rows;
    GetFootingSummaryData(rows);
    double most = 0.0;
    for (const auto& row : rows) most = std::max(most, row.MaxCompression);
    return most;
}

// The result is a magnitude, as the rows hold uplift with its sign already turned; 0 means that no
// row shows any.
double CModelData::GetMaxFootingUplift()
{
    std::vector<FootingSummaryDataStruct> rows;
    GetFootingSummaryData(rows);
    double most = 0.0;
    for (const auto& row : rows) most = std::max(most, row.MaxUplift);
    return most;
}

double CModelData::GetMaxFootingShear()
{
    std::vector<FootingSummaryDataStruct> rows;
    GetFootingSummaryData(rows);
    double most = 0.0;
    // Both extremes are needed because the shears carry signs: a MaxShear of 4 with a MinShear of
    // -9 gives 9.
    for (const auto& row : rows) most = std::max({most, std::fabs(row.MaxShear), std::fabs(row.MinShear)});
    return most;
}

// Reads the stored reactions directly instead of the footing summary, so neither the output
// selection nor AnalysisComplete matters here. Filter 1 leaves out reactions with negative FZ and
// filter 2 those with positive FZ; a reaction with FZ = 0 passes both, and any other filter value
// lets everything through.
double CModelData::GetMaxReactionShear(int filter)
{
    double most = 0.0;
    for (int i = 1; i <= ConfigurationCount(); ++i) {
        const CConfig* config = GetConfig(i);
        if (!config) continue;
        for (const Reaction& r : config->Reactions.Reactions()) {
            if (filter == 1 && r.FZ < 0.0) continue;
            if (filter == 2 && r.FZ > 0.0) continue;
            // The horizontal resultant, so its direction is lost: FX = 3 and FY = -4 give 5.
            most = std::max(most, std::sqrt(r.FX * r.FX + r.FY * r.FY));
        }
    }
    return most;
}
