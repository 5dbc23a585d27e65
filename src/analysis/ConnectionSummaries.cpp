// The connection, rupture and stitch-length tables (built from the
// member-group summary, so they follow its output selection and merging), and
// the redundant and worker-load tables (which scan every configuration).

#include "analysis/ResultSummaries.h"

#include "generation/Capacity.h"
#include "model/ComponentConfiguration.h"
#include "model/Config.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/SectionDataV9.h"
#include "model/SectionV9.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// Groups of this type are left out of the worker-load table.
constexpr int kDummyMemberType = 7;
// Groups of this type enter the redundant table even when IsPrimary() holds for them.
constexpr int kPrimaryRedundant = 12;
// The largest vertical direction cosine of a member a worker may stand on (45 degrees).
constexpr double kWorkerLoadMaxCz = 0.707107;

// Decides which groups get a stitch-length row; a shape type not listed here gets none.
bool IsStitchedSection(int shapeType)
{
    switch (shapeType) {
    case SHAPE_CRUCIFORM:
    case SHAPE_TWO_ANGLE_MODEL:
    case SHAPE_DOUBLE_EQUAL:
    case SHAPE_DOUBLE_LONG:
    case SHAPE_DOUBLE_SHORT:
    case SHAPE_METRIC_DOUBLE: return true;
    default: return false;
    }
}

bool Within(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; }

} // namespace

// Rows are appended in summary order and the caller's existing rows are kept. The row builder sees
// just the group, so the force and ratio, which come from the summary, are filled in here.
void CModelData::GetConnectionSummaryData(std::vector<ConnectionSummaryStruct>& rows)
{
    std::vector<SummaryReportDataStruct> summary;
    GetSummaryReportData(summary);
    for (const SummaryReportDataStruct& s : summary) {
        CMemberGroup* group = s.Group;
        // Written as a negated comparison so that NaN capacities are rejected along with zero and
        // negative ones.
        if (!group || !(group->BoltShearCapacity > 0.0) || !(group->BoltBearingCapacity > 0.0)) continue;
        std::optional<ConnectionSummaryStruct> row = MakeConnectionSummaryRow(group);
        if (!row) continue;
        row->MaxForce = s.MaxTension >= s.MaxCompression ? s.MaxTension : s.MaxCompression;
        // The weaker of shear and bearing governs. Tension 60 and compression 45 against
        // capacities 80 and 100 give force 60 and ratio 60 / 80 = 0.75.
        const double capacity = std::min(row->ShearCapacity, row->BearingCapacity);
        row->StressRatio = capacity > 0.0 ? row->MaxForce / capacity : 0.0;
        rows.push_back(*row);
    }
}

void CModelData::GetRuptureSummaryData(std::vector<RuptureSummaryStruct>& rows)
{
    std::vector<SummaryReportDataStruct> summary;
    GetSummaryReportData(summary);
    for (const SummaryReportDataStruct& s : summary) {
        CMemberGroup* group = s.Group;
        // The positive capacity required here keeps the division below from a zero divisor. Only
        // tension is compared: 30 against 120 gives 0.25.
        if (!group || !(group->RuptureCapacity > 0.0) || !group->Section) continue;
        rows.push_back({group, group->RuptureCapacity, s.MaxTension, s.MaxTension / group->RuptureCapacity});
    }
}

void CModelData::GetStitchLengthData(std::vector<StitchLengthStruct>& rows)
{
    std::vector<SummaryReportDataStruct> summary;
    GetSummaryReportData(summary);
    for (const SummaryReportDataStruct& s : summary) {
        CMemberGroup* group = s.Group;
        if (!group || !group->Section || !group->Capacity || !IsStitchedSection(group->Section->ShapeType)) continue;
        const CCapacity& capacity = *group->Capacity;
        const int shape = group->Section->ShapeType;
        StitchLengthStruct row;
        row.Group = group;
        row.KlrCrit = std::max(capacity.KLRx, capacity.KLRz);
        // KLRt counts for these two shapes alone. With KLRx 80, KLRz 100 and KLRt 120, a cruciform
        // takes 120 and a double angle takes 100.
        if (shape == SHAPE_CRUCIFORM || shape == SHAPE_TWO_ANGLE_MODEL) row.KlrCrit = std::max(row.KlrCrit, capacity.KLRt);
        row.ThreeQuarterKlrCrit = 0.75 * row.KlrCrit;
        const CSectionV9* angle = FindSingleAngle(group->Section->Leg1, group->Section->Leg2, group->Section->Th);
        // An Rz of -1 marks a group whose single angle was not found; its length then comes out
        // negative too, and the row is still listed. Otherwise a critical ratio of 100 with Rz 0.8
        // gives 75 * 0.8 = 60.
        row.Rz = angle ? angle->Rz : -1.0;
        row.MaxStitchLength = row.ThreeQuarterKlrCrit * row.Rz;
        rows.push_back(row);
    }
}

// Scans the section list and returns the first match, so list order decides between sections
// within tolerance of each other. The legs may come in either order: 4 by 3 finds 3 by 4. Null
// means no database or no match.
const CSectionV9* CModelData::FindSingleAngle(double leg1, double leg2, double thickness) const
{
    if (!SectionDatabase) return nullptr;
    constexpr double kTolerance = 0.01;
    for (const CSectionV9* section : SectionDatabase->GetSectionList()) {
        if (!section) continue;
        const int shape = section->ShapeType;
        if (shape != SHAPE_SINGLE_EQUAL && shape != SHAPE_SINGLE_UNEQUAL && shape != SHAPE_METRIC_SINGLE) continue;
        if (!Within(section->Th, thickness, kTolerance)) continue;
        const bool straight = Within(section->Leg1, leg1, kTolerance) && Within(section->Leg2, leg2, kTolerance);
        const bool crossed = Within(section->Leg1, leg2, kTolerance) && Within(section->Leg2, leg1, kTolerance);
        if (straight || crossed) return section;
    }
    return nullptr;
}

void CModelData::GetRedundantSummaryData(std::vector<RedundantSummaryStruct>& rows)
{
    // Maps a group label to the numbers of its rows, seeded with rows the caller already holds so
    // that these are not repeated. Row numbers stay valid when the vector reallocates, which
    // pointers would not.
    std::unordered_map<std::string, std::vector<std::size_t>> index;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Group) index[rows[i].Group->MemberGroup].push_back(i);
    for (int i = 1; i <= ComponentConfigurationCount(); ++i) {
        CComponentConfiguration* record = GetComponentConfiguration(i);
        CConfig* config = record ? record->GetConfig() : nullptr;
        if (!config) continue;
        for (int j = 1; j <= config->MemberGroupCount(); ++j) {
            CMemberGroup* group = config->MemberGroups.Get(j);
            if (!group || (group->IsPrimary() && group->MType != kPrimaryRedundant)) continue;
            auto& same = index[group->MemberGroup];
            // A row is a duplicate when label, material and section all agree. A label that
            // appears with two sections in different configurations therefore gets two rows, and a
            // further group equal to either is skipped.
            const bool listed = std::any_of(same.begin(), same.end(), [&](std::size_t r) {
                return rows[r].Material == group->Material && rows[r].Section == group->Section;
            });
            if (listed) continue;
            RedundantSummaryStruct row;
            row.Group = group;
            row.Section = group->Section;
            row.Material = group->Material;
            // A group without a capacity record is still listed, with the row's default in this
            // field.
            if (group->Capacity) row.GoverningKlr = std::max(group->Capacity->KLRx, group->Capacity->KLRz);
            // The first member stands for the whole group here, unlike the worker-load table,
            // which takes the largest ratio among the members.
            if (group->Members && !group->Members->empty() && group->Members->front())
                row.WorkerLoadRatio = group->Members->front()->GetWorkerLoadRatio(WorkerLoad, WorkerSF);
            // The row number must be taken before the push, while the size still equals the new
            // row's position.
            same.push_back(rows.size());
            rows.push_back(row);
        }
    }
}

void CModelData::GetWorkerLoadSummaryData(std::vector<WorkerLoadSummaryStruct>& rows)
{
    // One row per label, whatever the section or material. If the caller's rows repeat a label,
    // emplace keeps the first.
    std::unordered_map<std::string, std::size_t> index;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Group) index.emplace(rows[i].Group->MemberGroup, i);
    for (int i = 1; i <= ConfigurationCount(); ++i) {
        CConfig* config = GetConfig(i);
        if (!config) continue;
        for (int j = 1; j <= config->MemberGroupCount(); ++j) {
            CMemberGroup* group = config->MemberGroups.Get(j);
            if (!group || group->MType == kDummyMemberType || !group->Members) continue;
            double ratio = 0.0;
            for (const CMember* member : *group->Members)
                if (member && std::fabs(member->Cz) <= kWorkerLoadMaxCz)
                    ratio = std::max(ratio, member->GetWorkerLoadRatio(WorkerLoad, WorkerSF));
            // The ratio stays zero when no member is flat enough or none gives a positive value,
            // and such groups get no row.
            if (ratio == 0.0) continue;
            const auto found = index.find(group->MemberGroup);
            if (found != index.end()) {
                WorkerLoadSummaryStruct& row = rows[found->second];
                // Later configurations can only raise the ratio. With 0.4 in the first and 0.7 in
                // the second, the row shows 0.7 but still points to the first configuration's
                // group.
                row.WorkerLoadRatio = std::max(row.WorkerLoadRatio, ratio);
                continue;
            }
            index.emplace(group->MemberGroup, rows.size());
            rows.push_back({group, ratio});
        }
    }
}
