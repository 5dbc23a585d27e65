/*
 * Builds the rows of one table for the data viewer out of the model and one configuration.
 * BuildReportRows clears the table, checks that the chosen type has the data it needs and passes
 * on to one fill function, which sizes the table with Init, sets its type and adds the rows.
 * Functions that may skip many rows size for the largest count first and call Init again with
 * rowsAdded. Cells are finished texts except in the member force table, which keeps numbers and
 * formats them when shown.
 */
#include "reports/dataviewer/DataViewerRows.h"

#include "analysis/LimitResults.h"
#include "analysis/MemberResults.h"
#include "analysis/RedundantDesign.h"
#include "analysis/RestraintForces.h"
#include "analysis/ResultSummaries.h"
#include "generation/Capacity.h"
#include "generation/DeadLoadData.h"
#include "generation/WindLoadCalcData.h"
#include "model/Config.h"
#include "model/Joint.h"
#include "model/LoadCase.h"
#include "model/Material.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/ModelCodes.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/SectionV9.h"
#include "model/Support.h"
#include "reports/JointLoadTables.h"
#include "reports/Report.h"
#include "reports/dataviewer/ReportTable.h"
#include "reports/dataviewer/ReportTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Row = std::vector<std::string>;

std::string F(double v) { return Format("%f", v); }
std::string F3(double v) { return Format("%.3f", v); }
std::string F5(double v) { return Format("%.5f", v); }
// Drops trailing zeros, so a yield stress of 50 reads 50 and one of 36.5 reads 36.5.
std::string G(double v) { return Format("%g", v); }
std::string D(int v) { return Format("%d", v); }

// The formats of number columns: the texts of F and D, made when a cell is shown.
std::string FNumber(double v) { return F(v); }
// Number cells hold doubles. The joint numbers put in such cells are whole, so the cast loses
// nothing.
std::string DNumber(double v) { return D(static_cast<int>(v)); }
constexpr ReportCellFormat kText{};
constexpr ReportCellFormat kFixed6{&FNumber, 6};
constexpr ReportCellFormat kWhole{&DNumber, 0};

// Groups with this MType are left out of the limit and the CVA failure tables.
constexpr int kDummyGroupType = 7;
// Applied only when the text is made, after the governing ratio has been picked, so capping cannot
// create a tie.
constexpr double kUtilizationCap = 99.999;

std::string LoadCaseLabel(const CModelData& model, int n)
{
    return model.GetLoadCaseLabel(static_cast<std::uint16_t>(n));
}

// A load case the model does not have counts as selected, so its rows are shown rather than
// silently dropped.
bool OutputSelected(const CModelData& model, int n)
{
    const CLoadCase* loadCase = model.GetLoadCase(static_cast<std::uint16_t>(n));
    return !loadCase || loadCase->OutputSelected != 0;
}

bool IsFrame(const CModelData& model) { return model.Analysis == AnalysisType::Frame; }

// Member 12 between joints 3 and 7 reads 12,(3,7). Lists of these are joined with commas as well,
// so the brackets are what tells the entries apart.
std::string MemberRef(const CMember& member)
{
    return Format("%s,(%d,%d)", member.Member.c_str(), member.JtA, member.JtB);
}

// The caller's test decides which flag values count: with v == 1, the flags 1, 0, 1 give XZ. It is
// a plain function pointer, so a lambda passed here cannot capture anything.
std::string Letters(const int flags[3], bool (*set)(int))
{
    std::string text;
    const char* names = "XYZ";
    for (int i = 0; i < 3; ++i)
        if (set(flags[i])) text += names[i];
    return text;
}

// These three accept a null group and give an empty text or 0, so a summary row without a group
// can still be shown.
std::string SectionOf(const CMemberGroup* group) { return group && group->Section ? group->Section->Description : ""; }
double FyOf(const CMemberGroup* group) { return group && group->Material ? group->Material->Fy : 0.0; }
std::string LabelOf(const CMemberGroup* group) { return group ? group->MemberGroup : ""; }

// ---------------------------------------------------------------- model tables

// The directions ("X", "Y", "Z") in which the supports of the configuration
// act on each joint, by joint label: all three for a pin or fixed support, the
// given ones for a support of specified displacements or springs.
std::vector<std::string> SupportDirections(const CConfig& config)
{
    // Indexed directly by joint label, so labels without a support keep an empty text.
    std::vector<std::string> directions(JointTableSize(config));
    for (const auto& support : config.Supports) {
        // A support whose joint label lies beyond the table is skipped; it would otherwise index
        // past the end.
        if (!support || support->Support >= directions.size()) continue;
        bool held[3] = {false, false, false};
        if (support->Type == CSupport::kPin || support->Type == CSupport::kFixed) {
            held[0] = held[1] = held[2] = true;
        } else if (support->Type == CSupport::kSpecDef || support->Type == CSupport::kSpring) {
            // For these types a direction counts as held when a value was given for it.
            held[0] = !IsMissing(support->Tx);
            held[1] = !IsMissing(support->Ty);
            held[2] = !IsMissing(support->Tz);
        }
        std::string& text = directions[support->Support];
        // Several supports may share a joint, so letters are merged without repeats. XZ followed
        // by a support holding Y and Z first becomes XZY, and the sort then makes it XYZ.
        for (int i = 0; i < 3; ++i)
            if (held[i] && text.find("XYZ"[i]) == std::string::npos) text += "XYZ"[i];
        std::sort(text.begin(), text.end());
    }
    return directions;
}

// One row per joint, in the order of the configuration. The connected members and the carrying
// member are written as MemberRef texts, and the support directions are worked out once, before
// the loop.
void FillJointRows(CConfig& config, ReportTableStruct& table)
{
    const std::vector<std::string> supported = SupportDirections(config);
    table.Init(config.JointCount(), 10);
    table.type = RT_JOINTS;
    for (const auto& joint : config.Joints) {
        if (!joint) continue;
        const CJoint& j = *joint;
        std::string restraint;
        const bool t = j.RestraintKind != 0, r = j.RotationalRestraint != 0;
        // Translation and rotation are judged separately, and any value other than 0 counts as
        // restrained: T for the first alone, R for the second alone, T/R for both.
        restraint = !t && !r ? "None" : (t && !r ? "T" : (!t && r ? "R" : "T/R"));
        std::string connected;
        if (j.ConnectedMembers)
            for (const CMember* member : *j.ConnectedMembers) {
                if (!member) continue;
                if (!connected.empty()) connected += ',';
                connected += MemberRef(*member);
            }
        // A joint label outside the support table gives an empty cell. The ten cells have to match
        // the column count given to Init.
        table.AddRow({D(j.Joint), j.PS != 0 ? "P" : "S", F(j.X), F(j.Y), F(j.Z), j.HasNoSlopeJoint() ? "Y" : "N",
                      restraint, j.Joint < supported.size() ? supported[j.Joint] : std::string(),
                      j.OnMember ? MemberRef(*j.OnMember) : std::string(), connected});
    }
}

// One row per member. A member without a group is kept and shows err in the class column, so it
// can be found in the table.
void FillMemberRows(CConfig& config, ReportTableStruct& table)
{
    table.Init(config.MemberCount(), 11);
    table.type = RT_MEMBERS;
    for (const auto& member : config.Members) {
        if (!member) continue;
        const CMember& m = *member;
        const CMemberGroup* group = m.MemberGroup;
        std::string on;
        if (m.JointsOnMember)
            for (const CJoint* joint : m.JointsOnMember->Joints) {
                if (!joint) continue;
                if (!on.empty()) on += ',';
                on += D(joint->Joint);
            }
        // Only a release flag of exactly 1 produces a letter; other values are shown as not
        // released.
        table.AddRow({m.Member, !group ? "err" : (group->IsPrimary() ? "P" : "S"), D(m.JtA),
                      Letters(m.RelA, [](int v) { return v == 1; }), D(m.JtB),
                      Letters(m.RelB, [](int v) { return v == 1; }), F(m.Beta), F(m.IT), F(m.Length), F(m.Weight),
                      on});
    }
}

// Gathers the dead, joint, V-string and wind loads of every joint for each load case and writes
// them side by side with their totals. The per-joint tables are made once and refilled for each
// load case, so a load case must not see what the one before left in them.
void FillJointLoadRows(CModelData& model, CConfig& config, ReportTableStruct& table)
{
    CDeadLoadData& dead = config.GetDeadLoads();
    CWindLoadCalcData& wind = config.GetWindLoads();
    const int loadCases = model.LoadCaseCount();
    // Room for each joint in each load case, the most there can be.
    table.Init(config.JointCount() * loadCases, 14);
    // Built once, so each load case finds its loads by label without going through all loads
    // again.
    const LoadIndex index(config);
    const std::size_t size = JointTableSize(config);
    JointTable joints(size), vstrings(size), winds(size);
    std::vector<char> seen(size, 0);
    for (int n = 1; n <= loadCases; ++n) {
        const std::string label = LoadCaseLabel(model, n);
        // The first joint load of each joint with this label; then every V-string
        // load of this label on both of its joints.
        joints.Clear();
        std::fill(seen.begin(), seen.end(), 0);
        if (auto it = index.JointLoads.find(label); it != index.JointLoads.end())
            for (const CJointLoad* load : it->second) {
                // A second joint load with the same joint and label is ignored rather than added.
                // Labels outside the tables are skipped before seen is indexed.
                if (load->Joint >= size || seen[load->Joint]) continue;
                seen[load->Joint] = 1;
                joints.Add(load->Joint, load->FX, load->FY, load->FZ);
            }
        vstrings.Clear();
        if (auto it = index.VStringLoads.find(label); it != index.VStringLoads.end())
            for (const CVStringLoad* load : it->second) {
                const double* f = load->JointForces;
                // The six forces are two triples, the first for Jnt1 and the second for Jnt2.
                vstrings.Add(load->Jnt1, f[0], f[1], f[2]);
                vstrings.Add(load->Jnt2, f[3], f[4], f[5]);
            }
        FillWind(winds, &wind, n);
        for (const auto& joint : config.Joints) {
            if (!joint) continue;
            const std::uint16_t j = joint->Joint;
            // A joint label outside the tables reads as zero joint, V-string and wind load; its
            // dead load is still looked up.
            const bool in = j < size;
            // The sign is turned here, so that the Z total can simply add d to the other Z loads.
            const double d = -dead.GetJointLoad(j);
            const double jx = in ? joints.X[j] : 0.0, jy = in ? joints.Y[j] : 0.0, jz = in ? joints.Z[j] : 0.0;
            const double vx = in ? vstrings.X[j] : 0.0, vy = in ? vstrings.Y[j] : 0.0, vz = in ? vstrings.Z[j] : 0.0;
            // The first wind value goes into the Y total and the second into the X total. With wt
            // = 2, wl = 3 and no other load, the totals read X 3 and Y 2.
            const double wt = in ? winds.X[j] : 0.0, wl = in ? winds.Y[j] : 0.0;
            // The single loads are tested, not the totals, so a joint whose loads cancel out still
            // gets its row.
            if (d == 0.0 && jx == 0.0 && jy == 0.0 && jz == 0.0 && vx == 0.0 && vy == 0.0 && vz == 0.0 && wt == 0.0 &&
                wl == 0.0)
                continue;
            table.AddRow({label, D(j), F(d), F(jx), F(jy), F(jz), F(vx), F(vy), F(vz), F(wt), F(wl), F(jx + vx + wl),
                          F(jy + vy + wt), F(d + jz + vz)});
        }
    }
    // The rows skipped above are known only now, so the table is cut to those added.
    table.Init(table.rowsAdded, 14);
    table.type = RT_JOINT_LOADS;
}

// The weight is shown times 1000: a TotalWeight of 1.25 reads 1250.0.
void FillWeightRows(CConfig& config, ReportTableStruct& table)
{
    std::vector<std::unique_ptr<SectionWeightRow>> rows;
    config.SumWeightBySection(rows);
    table.Init(static_cast<int>(rows.size()), 4);
    table.type = RT_WEIGHT;
    for (const auto& row : rows)
        table.AddRow({row->Description, G(row->Fy), F3(row->TotalLength), Format("%.1f", row->TotalWeight * 1000.0)});
}

void FillStiffnessRows(CConfig& config, ReportTableStruct& table)
{
    std::vector<MemberStiffnessStruct> rows;
    config.GetMemberStiffnessData(rows);
    table.Init(static_cast<int>(rows.size()), 8);
    table.type = RT_STIFFNESS;
    for (const MemberStiffnessStruct& r : rows)
        table.AddRow({r.Member, F5(r.StiffnessFactor), D(r.JointA), F5(r.SumA), r.RestrainedA, D(r.JointB),
                      F5(r.SumB), r.RestrainedB});
}

// Returns before Init and before the type is set when there is no finished analysis or no output,
// which leaves the table as BuildReportRows cleared it.
void FillLogRows(CModelData& model, ReportTableStruct& table)
{
    if (!model.AnalysisComplete || model.AnalysisOutput.empty()) return;
    table.Init(static_cast<int>(model.AnalysisOutput.size()), 1);
    table.type = RT_ANALYSIS_LOG;
    for (const std::string& line : model.AnalysisOutput) table.AddRow({line});
}

// ---------------------------------------------------------------- analysis results

void FillDisplacementRows(CModelData& model, CConfig& config, ReportTableStruct& table)
{
    const CDisplacementData& data = config.Displacements;
    // Rotations exist as columns only for a frame analysis. The column count, the extra cells
    // below and the closing Init all follow this one flag.
    const bool rotations = IsFrame(model);
    const int columns = rotations ? 8 : 5;
    table.Init(model.LoadCaseCount() * config.JointCount(), columns);
    for (int n = 1; n <= model.LoadCaseCount(); ++n) {
        if (!OutputSelected(model, n)) continue;
        const std::string label = LoadCaseLabel(model, n);
        for (const auto& joint : config.Joints) {
            // Joints with PS 0, shown as S in the joint table, get no displacement row.
            if (!joint || joint->PS == 0) continue;
            const JointDisplacementStruct d = data.GetDisplacement(joint->Joint, n);
            // The displacement carries its own load case number; when that is not n, there is no
            // result for this joint and case, and a row would show values that do not belong to
            // it.
            if (d.LoadCase != n) continue;
            Row row{label, D(joint->Joint), F(d.dx), F(d.dy), F(d.dz)};
            if (rotations) row.insert(row.end(), {F(d.rx), F(d.ry), F(d.rz)});
            table.AddRow(row);
        }
    }
    table.Init(table.rowsAdded, columns);
    table.type = RT_DISPLACEMENTS;
}

// A row per member and load case: a 5,000-joint frame with 40 load cases has more
// than half a million, so the forces are kept as numbers and shown through F.
void FillMemberForceRows(CModelData& model, CConfig& config, ReportTableStruct& table)
{
    const bool frame = IsFrame(model);
    const int columns = frame ? 14 : 5;
    // One row per member and analysed load case: size by what the members hold.
    std::size_t expected = 0;
    // Element 0 of Forces is not used below, so this sum is slightly more than the rows needed,
    // and the closing Init trims it.
    for (const auto& member : config.Members)
        if (member && member->Forces) expected += member->Forces->size();
    std::vector<ReportCellFormat> formats(static_cast<std::size_t>(columns), kFixed6);
    // The first two columns are texts, the load case and the member, and the next two the joint
    // numbers. The rest keep six decimals.
    formats[0] = formats[1] = kText;
    formats[2] = formats[3] = kWhole;
    // The first Init sets up the columns without rows, then the formats go in, and the second Init
    // makes room for the rows.
    table.Init(0, columns);
    table.SetFormats(formats);
    table.Init(static_cast<int>(expected), columns);
    // Each load case label and member label is added to the table's texts once
    // and its rows name it.
    std::vector<std::uint32_t> labels(static_cast<std::size_t>(model.LoadCaseCount()) + 1, 0);
    std::vector<char> shown(labels.size(), 0);
    // At most one text per load case in the list and one per member is expected, so reserving that
    // many avoids regrowing the list.
    table.texts.reserve(table.texts.size() + labels.size() + static_cast<std::size_t>(config.MemberCount()));
    // Starts at 1 because labels and shown are indexed by load case number. A load case not
    // selected for output adds no text.
    for (std::size_t n = 1; n < labels.size(); ++n) {
        shown[n] = OutputSelected(model, static_cast<int>(n)) ? 1 : 0;
        if (shown[n]) labels[n] = table.AddText(LoadCaseLabel(model, static_cast<int>(n)));
    }
    for (const auto& member : config.Members) {
        if (!member || !member->Forces) continue;
        // An empty Forces gives -1, so the loop below does not run.
        const int last = static_cast<int>(member->Forces->size()) - 1;
        const double a = member->JtA, b = member->JtB;
        std::uint32_t name = 0;
        bool named = false;
        for (int n = 1; n <= last; ++n) {
            // A member may hold forces for more load cases than the model lists. Those lie beyond
            // the labels vector and are tested and labelled one by one.
            const bool inList = static_cast<std::size_t>(n) < labels.size();
            if (inList ? !shown[static_cast<std::size_t>(n)] : !OutputSelected(model, n)) continue;
            const MemberForce* f = MemberForceAt(member.get(), n);
            if (!f) continue;
            // The name is added with the first row shown, so a member without rows leaves no
            // unused text behind.
            if (!named) {
                name = table.AddText(member->Member);
                named = true;
            }
            const std::uint32_t caseLabel =
                inList ? labels[static_cast<std::size_t>(n)] : table.AddText(LoadCaseLabel(model, n));
            // Torsion and moments are divided by 12, so a stored 120 reads 10; axial forces and
            // shears are shown as stored.
            if (frame)
                table.AddTextRow({caseLabel, name},
                                 {a, b, f->Axial, f->Torsion / 12.0, f->Max / 12.0, f->May / 12.0, f->Mbx / 12.0,
                                  f->Mby / 12.0, f->Vax, f->Vay, f->Vbx, f->Vby});
            else
                table.AddTextRow({caseLabel, name}, {a, b, f->Axial});
        }
    }
    table.Init(table.rowsAdded, columns);
    table.type = RT_MEMBER_FORCES;
}

// One row per selected load case and restrained joint. The force is not stored but worked out from
// the joint's displacement in that load case.
void FillRestraintForceRows(CModelData& model, CConfig& config, ReportTableStruct& table)
{
    table.type = RT_RESTRAINT_FORCES;
    // Leaves with the type set but no rows when the model has no translational restraints.
    if (!model.TranslationalRestraints) return;
    table.Init(model.LoadCaseCount() * config.JointCount(), 6);
    for (int n = 1; n <= model.LoadCaseCount(); ++n) {
        if (!OutputSelected(model, n)) continue;
        const std::string label = LoadCaseLabel(model, n);
        for (const auto& joint : config.Joints) {
            // Only kinds 1 and 2 give a restraint force, although the joint table marks any kind
            // other than 0 with T.
            if (!joint || joint->PS == 0 || (joint->RestraintKind != 1 && joint->RestraintKind != 2)) continue;
            const RestraintForce f =
                ArtificialRestraintForce(*joint, config.Displacements.GetDisplacement(joint->Joint, n));
            table.AddRow({label, D(joint->Joint), F(f.FX), F(f.FY), F(f.FZ), F(f.Resultant)});
        }
    }
    table.Init(table.rowsAdded, 6);
    table.type = RT_RESTRAINT_FORCES;
}

// Sets the applied loads of each load case against the summed reactions. The last three columns
// are load plus reaction and come out near 0 when the two balance: a load of -50 and reactions of
// 50 give 0.
void FillEquilibriumRows(CModelData& model, CConfig& config, ReportTableStruct& table)
{
    const std::vector<Equilibrium>& loads = config.Equilibrium.Rows();
    const int loadCases = model.LoadCaseCount();
    // The reactions summed per load case in one pass.
    std::vector<double> rx(static_cast<std::size_t>(loadCases) + 1), ry(rx.size()), rz(rx.size());
    // A reaction with a load case outside the range is left out, as it would index outside the
    // sums.
    for (const Reaction& r : config.Reactions.Reactions())
        if (r.LoadCase >= 1 && r.LoadCase <= loadCases) {
            const std::size_t k = static_cast<std::size_t>(r.LoadCase);
            rx[k] += r.FX;
            ry[k] += r.FY;
            rz[k] += r.FZ;
        }
    table.Init(loadCases, 10);
    table.type = RT_EQUILIBRIUM;
    for (int n = 1; n <= loadCases; ++n) {
        // A load case without an equilibrium entry has nothing to show.
        if (!OutputSelected(model, n) || static_cast<std::size_t>(n) > loads.size()) continue;
        // The equilibrium list starts at 0 while the sums start at 1, so load case 1 pairs
        // loads[0] with rx[1].
        const Equilibrium& e = loads[static_cast<std::size_t>(n) - 1];
        const std::size_t k = static_cast<std::size_t>(n);
        table.AddRow({LoadCaseLabel(model, n), F(e.X), F(e.Y), F(e.Z), F(rx[k]), F(ry[k]), F(rz[k]), F(rx[k] + e.X),
                      F(ry[k] + e.Y), F(rz[k] + e.Z)});
    }
    table.Init(table.rowsAdded, 10);
}

// ---------------------------------------------------------------- summaries

} // namespace

// Gives the largest of four ratios with the letter of what governs: compression, tension, bolt
// shear or bearing. With compression 30 of 40, tension 20 of 50, 4 bolts, shear capacity 25 and
// bearing capacity 60, the ratios are 0.75, 0.4, 1.2 and 0.5, and the text is 1.200S. A null
// capacity counts as 0, so a row with force then reads 99.999.
std::string AxialUtilizationText(const SummaryReportDataStruct& row, const CCapacity* capacity)
{
    const double C = SummaryRatio(std::fabs(row.MaxCompression), capacity ? capacity->CompressionCapacity : 0.0);
    const double T = SummaryRatio(std::fabs(row.MaxTension), capacity ? capacity->TensionCapacity : 0.0);
    double S = 0.0, B = 0.0;
    // Without bolts S and B stay 0, so they cannot govern over a member force.
    if (row.Bolts >= 1) {
        const double force = std::max(std::fabs(row.MaxTension), std::fabs(row.MaxCompression));
        S = row.ShearCapacity > 0.0 ? force / row.ShearCapacity : 0.0;
        B = row.BearingCapacity > 0.0 ? force / row.BearingCapacity : 0.0;
    }
    const double U = std::max({C, T, S, B});
    const std::pair<double, const char*> ratios[] = {{C, "%.3fC"}, {T, "%.3fT"}, {S, "%.3fS"}, {B, "%.3fB"}};
    // The exact comparison works because U is a copy of one of the four. The order settles ties, C
    // before T before S before B. The empty text after the loop is reached only when a ratio is
    // not a number.
    for (const auto& [value, format] : ratios)
        if (value == U) return Format(format, std::min(U, kUtilizationCap));
    return "";
}

namespace {

void FillAxialSummaryRows(CModelData& model, ReportTableStruct& table)
{
    std::vector<SummaryReportDataStruct> rows;
    model.GetSummaryReportData(rows);
    table.Init(static_cast<int>(rows.size()), 18);
    table.type = RT_SUMMARY_AXIAL;
    for (const SummaryReportDataStruct& r : rows) {
        const CCapacity* capacity = r.Group ? r.Group->Capacity : nullptr;
        const double tc = capacity ? capacity->TensionCapacity : 0.0;
        const double cc = capacity ? capacity->CompressionCapacity : 0.0;
        // The two ratio cells divide the forces with their sign, while the last column works with
        // absolute values.
        Row row{LabelOf(r.Group), SectionOf(r.Group), G(FyOf(r.Group)), F3(r.MaxTension), F3(tc),
                D(r.TensionConfiguration), LoadCaseLabel(model, r.TensionLoadCase), F3(SummaryRatio(r.MaxTension, tc)),
                F3(r.MaxCompression), F3(cc), D(r.CompressionConfiguration),
                LoadCaseLabel(model, r.CompressionLoadCase), F3(SummaryRatio(r.MaxCompression, cc))};
        if (r.Bolts >= 1) {
            const double shear = std::max(r.ShearCapacity, 0.0), bearing = std::max(r.BearingCapacity, 0.0);
            row.insert(row.end(),
                       {D(r.Bolts), D(r.ShearPlanes), D(r.BearingSurfaces), Format("%.1f", std::min(shear, bearing))});
        } else {
            // Four empty cells keep the utilization in the last column: 13 + 4 + 1 = 18.
            row.insert(row.end(), 4, std::string());
        }
        row.push_back(AxialUtilizationText(r, capacity));
        table.AddRow(row);
    }
}

// Combined stresses are listed for a frame analysis only; otherwise the table stays cleared,
// without type or rows.
void FillCombinedSummaryRows(CModelData& model, ReportTableStruct& table)
{
    if (!IsFrame(model)) return;
    std::vector<SummaryReportFrameDataStruct> rows;
    model.GetSummaryReportFrameData(rows);
    table.Init(static_cast<int>(rows.size()), 10);
    table.type = RT_SUMMARY_COMBINED;
    for (const SummaryReportFrameDataStruct& r : rows) {
        // Rows without a group and groups without frame members are skipped, which is why Init is
        // repeated at the end.
        if (!r.Group || r.Group->HasFrameMembers() != 1) continue;
        const CombinedStressStruct& s = r.Combined.Ratios;
        // The seventh cell is the sum of the three ratios: 0.4, 0.2 and 0.1 give 0.700.
        table.AddRow({LabelOf(r.Group), SectionOf(r.Group), G(FyOf(r.Group)), F3(s.AxialRatio), F3(s.BendingRatioA),
                      F3(s.BendingRatioB), F3(s.AxialRatio + s.BendingRatioA + s.BendingRatioB),
                      s.Tension == 1 ? "T" : "C", D(r.Combined.Configuration), LoadCaseLabel(model, r.Combined.LoadCase)});
    }
    table.Init(table.rowsAdded, 10);
}

void FillWorkerLoadRows(CModelData& model, ReportTableStruct& table)
{
    std::vector<WorkerLoadSummaryStruct> rows;
    model.GetWorkerLoadSummaryData(rows);
    table.Init(static_cast<int>(rows.size()), 2);
    table.type = RT_WORKER_LOAD;
    for (const WorkerLoadSummaryStruct& r : rows) table.AddRow({LabelOf(r.Group), F3(r.WorkerLoadRatio)});
}

void FillConnectionRows(CModelData& model, ReportTableStruct& table)
{
    std::vector<ConnectionSummaryStruct> rows;
    model.GetConnectionSummaryData(rows);
    table.Init(static_cast<int>(rows.size()), 12);
    table.type = RT_CONNECTION;
    // The letter names the smaller capacity: shear 20 against bearing 30 gives S. Equal capacities
    // give B.
    for (const ConnectionSummaryStruct& r : rows)
        table.AddRow({LabelOf(r.Group), SectionOf(r.Group), F3(r.BoltDiameter), F3(r.BoltFu), D(r.Bolts),
                      D(r.ShearPlanes), r.ThreadsIncluded == 1 ? "Y" : "N", F3(r.ShearCapacity),
                      D(r.BearingSurfaces), F3(r.BearingCapacity), F3(r.MaxForce),
                      Format(r.BearingCapacity > r.ShearCapacity ? "%.3fS" : "%.3fB", r.StressRatio)});
}

void FillRuptureRows(CModelData& model, ReportTableStruct& table)
{
    std::vector<RuptureSummaryStruct> rows;
    model.GetRuptureSummaryData(rows);
    table.Init(static_cast<int>(rows.size()), 5);
    table.type = RT_RUPTURE;
    for (const RuptureSummaryStruct& r : rows)
        table.AddRow({LabelOf(r.Group), SectionOf(r.Group), F3(r.RuptureCapacity), F3(r.MaxTension), F3(r.StressRatio)});
}

void FillStitchRows(CModelData& model, ReportTableStruct& table)
{
    std::vector<StitchLengthStruct> rows;
    model.GetStitchLengthData(rows);
    table.Init(static_cast<int>(rows.size()), 6);
    table.type = RT_STITCH;
    for (const StitchLengthStruct& r : rows) {
        // A negative Rz marks a row without a usable radius. Both cells that depend on it read
        // err, while the two slenderness values are still shown.
        const bool none = r.Rz < 0.0;
        table.AddRow({LabelOf(r.Group), SectionOf(r.Group), F3(r.KlrCrit), F3(r.ThreeQuarterKlrCrit),
                      none ? "err" : F3(r.Rz), none ? "err" : F3(r.MaxStitchLength)});
    }
}

void FillFootingRows(CModelData& model, ReportTableStruct& table)
{
    std::vector<FootingSummaryDataStruct> rows;
    model.GetFootingSummaryData(rows);
    table.Init(static_cast<int>(rows.size()), 6);
    table.type = RT_FOOTING;
    for (const FootingSummaryDataStruct& r : rows)
        table.AddRow({D(r.Configuration), r.LoadCase, F3(r.MaxCompression), F3(r.MaxUplift), F3(r.MaxShear),
                      F3(r.MinShear)});
}

void FillSecondaryMemberRows(CModelData& model, ReportTableStruct& table)
{
    std::vector<SecondaryMemberSummaryStruct> rows;
    model.GetSecondaryMemberSummaryData(rows);
    table.Init(static_cast<int>(rows.size()), 10);
    table.type = RT_SECONDARY;
    for (const SecondaryMemberSummaryStruct& r : rows)
        table.AddRow({r.Label, r.Section, r.BracedMember, F3(r.BracedForce), F3(r.BracedKlr), F3(r.Pr),
                      F3(r.RequiredStrength), F3(r.Capacity), F3(r.StressRatio), D(r.Configuration)});
}

void FillRedundantRows(CModelData& model, ReportTableStruct& table)
{
    std::vector<RedundantSummaryStruct> rows;
    model.GetRedundantSummaryData(rows);
    table.Init(static_cast<int>(rows.size()), 5);
    table.type = RT_REDUNDANTS;
    // Section and material may be missing; the row then shows an empty description and a yield
    // stress of 0.
    for (const RedundantSummaryStruct& r : rows)
        table.AddRow({LabelOf(r.Group), r.Section ? r.Section->Description : std::string(),
                      G(r.Material ? r.Material->Fy : 0.0), Format("%.1f", r.GoverningKlr), F3(r.WorkerLoadRatio)});
}

// ---------------------------------------------------------------- limit and CVA

void FillLimitRows(CModelData& model, CConfig& config, ReportTableStruct& table)
{
    // The limit load case is found by comparing labels with model.LC, and the first match counts.
    // When none matches, 0 is passed on to RateLimitMember.
    int limitCase = 0;
    for (int n = 1; n <= model.LoadCaseCount() && limitCase == 0; ++n)
        if (LoadCaseLabel(model, n) == model.LC) limitCase = n;
    table.Init(config.MemberCount(), 11);
    table.type = RT_LIMIT;
    for (const auto& member : config.Members) {
        if (!member) continue;
        // All eleven cells start empty, so whatever cannot be rated stays blank without disturbing
        // the columns.
        Row row(11);
        row[0] = member->Member;
        row[1] = D(member->JtA);
        row[2] = D(member->JtB);
        const CMemberGroup* group = member->MemberGroup;
        // A member without a group keeps its row with name and joints only. Members of secondary
        // or dummy groups get no row.
        if (group) {
            if (!group->IsPrimary() || group->MType == kDummyGroupType) continue;
            row[3] = D(group->LimitCurve);
            const LimitMemberRating rating = RateLimitMember(config, *member, *group, limitCase);
            if (rating.HasCapacity) {
                // Compression capacity is shown negative: 40 reads -40.000, next to a positive
                // tension capacity.
                row[4] = F3(-rating.CompressionCapacity);
                row[5] = F3(rating.TensionCapacity);
            }
            // A group without a capacity shows its curve only.
            if (rating.HasCapacity && rating.HasForce) {
                row[6] = F3(rating.Force);
                row[7] = F5(rating.Delta);
            }
            if (rating.Rated) {
                row[8] = F5(rating.Norm);
                row[9] = F5(rating.DeflectionRatio);
                row[10] = rating.Flag;
            }
        }
        table.AddRow(row);
    }
    // Drops the room kept for members that were passed over.
    table.Init(table.rowsAdded, 11);
}

void FillCVALoadFactorRows(CConfig& config, ReportTableStruct& table)
{
    table.Init(static_cast<int>(config.CVAList.size()), 4);
    table.type = RT_CVA_FACTORS;
    for (const auto& run : config.CVAList)
        if (run)
            table.AddRow({D(run->Run), D(run->Seed), F(run->ConstantLoadFactor), F(run->IncrementedLoadFactor)});
    table.Init(table.rowsAdded, 4);
}

// Shows how often each primary member was counted in CVACount and what share of the runs that is:
// 5 of 20 runs gives 25.000. The count is made a double before the division, as whole-number
// division would lose the fraction.
void FillCVAFailureRows(CModelData& model, CConfig& config, ReportTableStruct& table)
{
    table.Init(config.MemberCount(), 5);
    table.type = RT_CVA_FAILURES;
    for (const auto& member : config.Members) {
        const CMemberGroup* group = member ? member->MemberGroup : nullptr;
        // A null member ends up with a null group, so this one test covers both. Groups without a
        // capacity are left out too.
        if (!group || !group->IsPrimary() || group->MType == kDummyGroupType || !group->Capacity) continue;
        // Without runs there is no share to show.
        const std::string share =
            model.Runs > 0 ? F3(static_cast<double>(member->CVACount) / model.Runs * 100.0) : std::string("n/a");
        table.AddRow({member->Member, D(member->JtA), D(member->JtB), D(member->CVACount), share});
    }
    table.Init(table.rowsAdded, 5);
}

} // namespace

// Returns false only for a type outside the known range. Missing data is no failure: the result is
// then true with an empty table. The table is cleared first in each case, so rows of an earlier
// choice never remain.
bool BuildReportRows(int type, CModelData* model, CConfig* config, ReportTableStruct& table)
{
    table.Clear();
    if (type < 0 || type >= kReportTypeCount) return false;
    if (type == RT_NONE || !model) return true;
    CModelData& m = *model;
    // Asked only for displacements, member forces, restraint forces and equilibrium. The other
    // types go ahead without it, needing only the model and, for some, a configuration.
    const bool results = m.ResultsValid != 0;
    switch (type) {
    case RT_JOINTS: if (config) FillJointRows(*config, table); break;
    case RT_MEMBERS: if (config) FillMemberRows(*config, table); break;
    case RT_JOINT_LOADS: if (config) FillJointLoadRows(m, *config, table); break;
    case RT_ANALYSIS_LOG: FillLogRows(m, table); break;
    case RT_DISPLACEMENTS: if (config && results) FillDisplacementRows(m, *config, table); break;
    case RT_MEMBER_FORCES: if (config && results) FillMemberForceRows(m, *config, table); break;
    case RT_RESTRAINT_FORCES:
        // The type first, also without results: a table chosen before the
        // analysis is rebuilt when the results arrive.
        table.type = RT_RESTRAINT_FORCES;
        if (config && results) FillRestraintForceRows(m, *config, table);
        break;
    case RT_EQUILIBRIUM: if (config && results) FillEquilibriumRows(m, *config, table); break;
    case RT_SUMMARY_AXIAL: FillAxialSummaryRows(m, table); break;
    case RT_SUMMARY_COMBINED: FillCombinedSummaryRows(m, table); break;
    case RT_WEIGHT: if (config) FillWeightRows(*config, table); break;
    case RT_LIMIT: if (config) FillLimitRows(m, *config, table); break;
    case RT_CVA_FACTORS: if (config) FillCVALoadFactorRows(*config, table); break;
    case RT_CVA_FAILURES: if (config) FillCVAFailureRows(m, *config, table); break;
    case RT_WORKER_LOAD: FillWorkerLoadRows(m, table); break;
    case RT_CONNECTION: FillConnectionRows(m, table); break;
    case RT_RUPTURE: FillRuptureRows(m, table); break;
    case RT_STITCH: FillStitchRows(m, table); break;
    case RT_FOOTING: FillFootingRows(m, table); break;
    case RT_SECONDARY: FillSecondaryMemberRows(m, table); break;
    case RT_STIFFNESS: if (config) FillStiffnessRows(*config, table); break;
    case RT_REDUNDANTS: FillRedundantRows(m, table); break;
    default: break;
    }
    return true;
}
