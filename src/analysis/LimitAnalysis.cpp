// The limit analysis: the run driver of one limit configuration and load case,
// the run loop with its stiffness factors and load factors, and the limit-run
// variants of assembly, supports, loads and member forces.
#include "analysis/Analysis.h"

#include "analysis/BandedSolver.h"
#include "analysis/EquilibriumSums.h"
#include "checker/ModelChecker.h"
#include "generation/Capacity.h"
#include "generation/DeadLoadData.h"
#include "generation/SeismicLoadData.h"
#include "generation/VStringLoads.h"
#include "generation/WindLoadCalcData.h"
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
#include "model/SectionV9.h"
#include "model/Support.h"
#include "model/VStringLoad.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace {

// Passed to FirstEquation and thrown by AddLimitLoad, so a support or a load at an unknown joint
// ends the analysis with the same message.
constexpr const char* kNotMapped = "Analysis failed - joint not found in joint map.";

// An exact comparison with the sentinel: any other value, however small, counts as a given
// displacement component.
bool IsGiven(double v)
{
    return v != kMissingValue;
}

// Adds an element matrix to the band. The matrix `k` is 1-based, with row 0 and column 0 unused,
// and `stride` is its full row length: 7 for a truss element, 13 for a frame element. With stride
// 7, i = 0 and j = 2 read k[9], which is k[1][3].
void AddToBand(CBandMatrix& K, const int* equations, int count, const double* k, int stride)
{
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < count; ++j) {
            // The element matrix is symmetric, so each off-diagonal pair is handed over once, with
            // the row not greater than the column. For equations 4 and 10 the entry (4, 10) is
            // added and (10, 4) is skipped.
            if (equations[i] > equations[j]) continue;
            const double v = k[(i + 1) * stride + (j + 1)];
            if (v != 0.0) K.Add(equations[i], equations[j], v);
        }
}

} // namespace

// ---------------------------------------------------------------- curves

double InterpolateLimitCurve(const std::vector<LimitCurvePoint>* curve, double d)
{
    // At least five points are required. The check also covers the null pointer, so the accesses
    // to the first and last point below need no test of their own.
    if (!curve || curve->size() < 5) throw CQuarbError("Analysis failed - invalid curve data.");
    const std::vector<LimitCurvePoint>& c = *curve;
    for (std::size_t i = 0; i < c.size(); ++i) {
        // Stops at the first point that lies strictly beyond d, which relies on displacements in
        // ascending order. A d equal to a point's displacement therefore starts the next segment
        // and returns that point's load.
        if (!(c[i].Displacement > d)) continue;
        // Left of the curve the first load is held; there is no extrapolation.
        if (i == 0) return c[0].Load;
        const LimitCurvePoint& p = c[i - 1];
        const LimitCurvePoint& q = c[i];
        double D = q.Displacement - p.Displacement;
        // Two points at almost the same displacement make a near vertical step. The floor on D
        // avoids a division by almost nothing, and since d lies between the points the fraction
        // still stays within 0 to 1.
        if (std::fabs(D) < 1e-10) D = 1e-10;
        // Between (0, 0) and (0.2, 60), a d of 0.05 gives 0 + 0.05 / 0.2 * 60 = 15.
        return p.Load + (d - p.Displacement) / D * (q.Load - p.Load);
    }
    // Beyond the last point its load is held constant, however large the deformation grows.
    return c.back().Load;
}

// One secant step towards the curve: the factor is scaled by the ratio of curve load to present
// force. With factor 1.0, curve load 50 and axial force 80 the new factor is 0.625, and at the
// same deformation the member would then carry 80 * 0.625 = 50.
double UpdatedStiffnessFactor(double factor, double curveLoad, double axialForce)
{
    // Without axial force there is no ratio to scale by, and the division below would not be
    // finite.
    if (axialForce == 0.0) return factor;
    const double next = factor * std::fabs(curveLoad / axialForce);
    // A factor of 0 could not recover, because each later step multiplies it, and it would take
    // the member's stiffness out of K. Such a result, or one that is not finite, leaves the old
    // factor in place.
    return std::isfinite(next) && next > 0.0 ? next : factor;
}

// Turns a curve in relative units into kips and inches. Loads are fractions of the capacity;
// displacements are measured so that 0.05 is the elastic length change at capacity. With capacity
// 100, L = 10 ft, A = 5 and E = 29000 that change is 100 * 120 / 5 / 29000 = 0.0828 in, so a point
// at 0.1 lands at 0.1655 in. A and E must not be 0.
void ScaleLimitCurve(const std::vector<LimitCurvePoint>& points, double compression, double tension, double L, double A,
                     double E, std::vector<LimitCurvePoint>& scaled)
{
    scaled.clear();
    scaled.reserve(points.size());
    for (const LimitCurvePoint& p : points) {
        // The sign of the point's load picks the capacity for both its load and its displacement;
        // a point with zero load is scaled with the compression capacity. With positive capacities
        // the point keeps its signs.
        const double capacity = p.Load <= 0.0 ? compression : tension;
        LimitCurvePoint s;
        s.Index = p.Index;
        s.Load = p.Load * capacity;
        s.Displacement = capacity * (L * 12.0) / A / E * p.Displacement / 0.05;
        scaled.push_back(s);
    }
}

// ---------------------------------------------------------------- run context

void CLimitRunContext::Allocate(const CLimitModel& model)
{
    // The matrices are allocated again only when the model's size differs. Old contents may stay,
    // because the run loop overwrites K and clears P and X at the start of each trial.
    if (K.Equations() != model.Equations || K.HalfBandwidth() != model.HalfBandwidth)
        K.Allocate(model.Equations, model.HalfBandwidth);
    // X is always allocated together with P and to the same size, so testing P answers for both.
    if (P.Rows() != model.Rows || P.Columns() != model.Columns) {
        P.Allocate(model.Rows, model.Columns);
        X.Allocate(model.Rows, model.Columns);
    }
    const std::size_t m = model.Members.size();
    // A factor of 1.0 is the full elastic stiffness; the run loop changes it only for members that
    // follow a limit curve.
    StiffnessFactor.assign(m, 1.0);
    SavedStiffnessFactor.assign(m, 1.0);
    ConvergenceError.assign(m, 0.0);
    SavedConvergenceError.assign(m, 0.0);
    Forces.assign(m, MemberForce{});
    HasForce.assign(m, 0);
    AtCapacity.assign(m, 0);
    OwnCurve.assign(model.Groups.size(), {});
    ResetGroups(model);
}

// Gives the run its own capacities and curve references, taken from the model. The iteration reads
// these run values and not the model's, so a run can work with other values while the model it was
// prepared from stays unchanged.
void CLimitRunContext::ResetGroups(const CLimitModel& model)
{
    const std::size_t g = model.Groups.size();
    Compression.resize(g);
    Tension.resize(g);
    Curve.resize(g);
    for (std::size_t i = 0; i < g; ++i) {
        Compression[i] = model.Groups[i].Compression;
        Tension[i] = model.Groups[i].Tension;
        Curve[i] = model.Groups[i].Scaled;
    }
}

long long CAnalysis::NowMilliseconds() const
{
    // A clock set by the caller takes precedence. The fallback is a steady clock with an arbitrary
    // origin, so only differences between two readings have a meaning.
    if (ClockMilliseconds) return ClockMilliseconds();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void CAnalysis::PostLimit(const CLimitRunContext& run, const char* text, OutputLevel level, LineColour colour)
{
    // Quiet runs post nothing. Callers that format their text first test Quiet themselves, which
    // also spares the formatting.
    if (!run.Quiet) PostAnalysisMessage(text, level, colour);
}

// ---------------------------------------------------------------- preparation

int CAnalysis::FindLimitLoadCase()
{
    // Refreshes LoadCaseCount as well, which later sizes the columns of P and X and the applied
    // load totals.
    LoadCaseCount = Model->LoadCaseCount();
    for (int i = 1; i <= LoadCaseCount; ++i)
        if (Model->GetLoadCaseLabel(static_cast<std::uint16_t>(i)) == Model->LC) return i;
    // Load cases count from 1, so 0 is free to mean that no label matches; RunLimit turns it into
    // an error.
    return 0;
}

void CAnalysis::DeleteExistingOutput()
{
    // Without valid results there is nothing to delete, and the messages are left out too.
    if (!Model->ResultsValid) return;
    PostAnalysisMessage("Deleting existing output.", OutputLevel::Normal, LineColour::Black);
    for (int c = 1; c <= Model->ComponentConfigurationCount(); ++c) {
        CConfig* config = Model->GetComponentConfigurationConfig(c);
        if (!config) continue;
        // Config moves along with the loop and ends at the last configuration found; RunLimit sets
        // it to the analysed one before anything is built from it.
        Config = config;
        config->ClearAnalysisResults();
    }
    Model->ResultsValid = 0;
    PostAnalysisMessage("", OutputLevel::Normal, LineColour::Black);
}

// Tells whether raising the incremented factor would change the load vector at all. Only joint
// loads and V-string loads carry increment flags, so only those are searched, and the first hit is
// enough.
bool CAnalysis::FindIncrementedLoad(const std::string& loadCase)
{
    for (int i = 1; i <= Config->JointLoadCount(); ++i) {
        const CJointLoad* load = Config->JointLoads.Get(i);
        if (!load || load->JointLoad != loadCase) continue;
        // A flag on a zero component does not count: FX = 0 with its flag set and FZ = -10 without
        // one is no incremented load.
        if ((load->FX != 0.0 && load->Inc[0]) || (load->FY != 0.0 && load->Inc[1]) || (load->FZ != 0.0 && load->Inc[2]))
            return true;
    }
    Config->GetVStringLoads();
    for (int i = 1; i <= Config->VStringLoadCount(); ++i) {
        const CVStringLoad* load = Config->VStringLoads.Get(i);
        if (!load || load->VStringLoad != loadCase) continue;
        if ((load->PX != 0.0 && load->Inc[0]) || (load->PY != 0.0 && load->Inc[1]) || (load->PZ != 0.0 && load->Inc[2]))
            return true;
    }
    return false;
}

void CAnalysis::ClearMemberResults()
{
    for (int i = 1; i <= Config->MemberCount(); ++i)
        if (CMember* member = Config->Members.Get(i)) member->ClearResults();
}

void CAnalysis::PrepareLimitModel()
{
    // Built in a local object and handed to limitModel_ only at the very end, so an exception on
    // the way leaves the member as it was.
    auto model = std::make_unique<CLimitModel>();
    CLimitModel& lm = *model;
    lm.Column = CurrentLoadCaseColumn;
    lm.Equations = EquationCount;
    lm.HalfBandwidth = HalfBandwidth;
    // Equations and load cases count from 1, so each dimension has one extra entry and index 0
    // stays unused.
    lm.Rows = EquationCount + 1;
    lm.Columns = LoadCaseCount + 1;
    lm.MemberLoads = Config->HasIT || Config->HasTemp;

    // Groups; their curves follow the members, which say which groups the run analyses.
    lm.Groups.resize(static_cast<std::size_t>(Config->MemberGroupCount()));
    // Each group keeps the slot of its number less one, even when its pointer is null, so a group
    // index stays valid for the run's capacity and curve arrays as well.
    for (int i = 1; i <= Config->MemberGroupCount(); ++i) {
        CMemberGroup* group = Config->MemberGroups.Get(i);
        LimitGroupData& g = lm.Groups[static_cast<std::size_t>(i - 1)];
        g.Group = group;
        if (!group) continue;
        g.Primary = group->IsPrimary();
        g.HasCurve = group->LimitCurve != 0;
        const CCapacity* capacity = group->Capacity;
        g.HasCapacity = capacity != nullptr;
        g.CapacityCompression = capacity ? capacity->CompressionCapacity : 0.0;
        g.CapacityTension = capacity ? capacity->TensionCapacity : 0.0;
        g.Points = group->LimitCurvePoints.get();
    }
    // Maps a group pointer to its slot, so that each member finds its group without a search
    // through the list.
    std::unordered_map<const CMemberGroup*, int> groupIndex;
    for (std::size_t k = 0; k < lm.Groups.size(); ++k)
        if (lm.Groups[k].Group) groupIndex.emplace(lm.Groups[k].Group, static_cast<int>(k));
    // Members.
    lm.Members.resize(static_cast<std::size_t>(Config->MemberCount()));
    for (int i = 1; i <= Config->MemberCount(); ++i) {
        CMember* member = Config->Members.Get(i);
        if (!member) throw CQuarbError("Analysis failed - invalid pointer to member.");
        LimitMemberData& m = lm.Members[static_cast<std::size_t>(i - 1)];
        m.Member = member;
        const CMemberGroup* group = member->MemberGroup;
        if (!group) throw CQuarbError("Analysis failed - invalid pointer to member group.");
        const auto found = groupIndex.find(group);
        // A member whose group is not in the configuration's list gets no index here. Later steps
        // recognise this by a negative Group; CalculateLimitMemberForces treats it as an error.
        if (found != groupIndex.end()) {
            m.Group = found->second;
            lm.Groups[static_cast<std::size_t>(found->second)].HasMembers = true;
        }
        m.Primary = group->IsPrimary();
        m.HasCurve = group->LimitCurve != 0;
        // Dummy members are left out of the count at capacity, and their largest force is tracked
        // separately for the summary.
        m.Dummy = group->MType == 7;
        m.CountsAtCapacity = m.Primary && !m.Dummy && group->Capacity != nullptr;
        m.Length = member->Length;
        m.Area = group->Section ? group->Section->Area : 0.0;
        m.E = group->Material ? group->Material->E : 0.0;
        m.Cx = member->Cx;
        m.Cy = member->Cy;
        m.Cz = member->Cz;
        // Members that are not primary get no equations, so they add no stiffness and receive no
        // force record. Their deformation reads as 0 in GetMemberDeformation.
        if (!m.Primary) continue;
        if (!Config->GetJoint(member->JtA) || !Config->GetJoint(member->JtB))
            throw CQuarbError("Analysis failed - invalid pointer to joint.");
        m.EquationA = FirstEquation(member->JtA, "Analysis joints failed - joint not found in joint map.");
        m.EquationB = FirstEquation(member->JtB, "Analysis joints failed - joint not found in joint map.");
        // The frame properties are gathered once here because the element matrices are formed
        // again in each trial, first for K and then for the member forces. A truss run needs only
        // length, area, E and cosines.
        if (DofPerJoint == 6) {
            const CSectionV9* section = group->Section;
            FrameElementProperties& p = m.Frame;
            p.lengthFeet = member->Length;
            p.cx = member->Cx;
            p.cy = member->Cy;
            p.cz = member->Cz;
            p.betaDegrees = member->Beta;
            for (int r = 0; r < 3; ++r) {
                p.releaseA[r] = member->RelA[r] != 0;
                p.releaseB[r] = member->RelB[r] != 0;
            }
            p.E = group->Material ? group->Material->E : 0.0;
            p.G = group->Material ? group->Material->G : 0.0;
            p.A = section ? section->Area : 0.0;
            p.Ix = section ? section->Ix : 0.0;
            p.Iy = section ? section->Iy : 0.0;
            p.J = section ? section->J : 0.0;
            // Axial preload, tension positive: initial tension less the force of a restrained
            // temperature rise. With IT = 10, Temp = 50, ThermCoef = 0.0000065, A = 5 and E =
            // 29000 it is 10 - 47.125 = -37.125. CreateLimitP puts the same quantity on the
            // joints, so the two expressions must change together.
            m.F0 = member->IT;
            if (member->Temp != 0.0 && group->Material && section)
                m.F0 -= member->Temp * group->Material->ThermCoef * section->Area * group->Material->E;
        }
    }

    // The scaled curves, built here, once, on this thread, for the groups the run
    // analyses; building one fills the group's zero limit capacities.
    for (LimitGroupData& g : lm.Groups) {
        CMemberGroup* group = g.Group;
        if (!group) continue;
        if (g.HasCurve && g.Primary && g.HasMembers)
            g.Scaled = group->GetScaledLimitCurve(g.CapacityCompression, g.CapacityTension);
        // Must follow the curve's construction, which may have just set these capacities. A limit
        // capacity that is still 0 falls back to the group's ordinary capacity.
        g.Compression =
            group->LimitCompressionCapacity != 0.0 ? group->LimitCompressionCapacity : g.CapacityCompression;
        g.Tension = group->LimitTensionCapacity != 0.0 ? group->LimitTensionCapacity : g.CapacityTension;
        // The group's first member lends its length to the whole group; a group without members
        // gets 0.
        const CMember* first = (group->Members && !group->Members->empty()) ? group->Members->front() : nullptr;
        g.CurveLength = first ? first->Length : 0.0;
        g.CurveArea = group->Section ? group->Section->Area : 0.0;
        g.CurveModulus = group->Material ? group->Material->E : 0.0;
    }

    // The stiffness no stiffness factor scales.
    K.Zero();
    // Plates, restraints and springs stay linear through the whole run, so their stiffness is
    // assembled once and kept as the start of each trial's K. Member stiffness must not enter
    // here, or CreateLimitK would add it a second time.
    AddPlateStiffness();
    AddRestraintAndSpringStiffness();
    lm.BaseK.assign(K.Data(),
                    K.Data() + static_cast<std::size_t>(EquationCount) * static_cast<std::size_t>(HalfBandwidth));

    // Supports of the limit column, as CreateX sets them.
    lm.Prescribed.assign(static_cast<std::size_t>(EquationCount) + 1, 0);
    lm.PrescribedX.assign(static_cast<std::size_t>(EquationCount) + 1, 0.0);
    for (int i = 1; i <= Config->SupportCount(); ++i) {
        const CSupport* support = Config->Supports.Get(i);
        if (!support) continue;
        // The equation just before the joint's first, so that components can count from 1. If the
        // first equation is 13, base is 12 and k = 1 to 6 addresses 13 to 18.
        const int base = FirstEquation(support->Support, kNotMapped) - 1;
        int type = support->Type;
        // A truss joint has only three equations; prescribing six would reach into those of the
        // next joint. The warning is stored rather than posted, and CreateLimitX posts it in the
        // first trial.
        if (type == CSupport::kFixed && DofPerJoint == 3) {
            lm.SupportWarnings.push_back(
                Format("  Warning - a fixed support at joint %d was analyzed as a pin.", support->Support));
            type = CSupport::kPin;
        }
        const double values[6] = {support->Tx, support->Ty, support->Tz, support->Rx, support->Ry, support->Rz};
        if (type == CSupport::kPin || type == CSupport::kFixed) {
            const int count = type == CSupport::kPin ? 3 : 6;
            for (int k = 1; k <= count; ++k) {
                lm.PrescribedX[static_cast<std::size_t>(base + k)] = 0.0;
                lm.Prescribed[static_cast<std::size_t>(base + k)] = 1;
            }
        } else if (type == CSupport::kSpecDef) {
            // Only the components given are prescribed; the others stay free. The bound
            // DofPerJoint leaves out the rotations in a truss run.
            for (int k = 1; k <= DofPerJoint; ++k) {
                if (!IsGiven(values[k - 1])) continue;
                lm.PrescribedX[static_cast<std::size_t>(base + k)] = values[k - 1];
                lm.Prescribed[static_cast<std::size_t>(base + k)] = 1;
            }
        }
    }

    // The load data every run reads, made now rather than by a run.
    Config->GetDeadLoads();
    Config->GetSeismicLoads();
    Config->GetWindLoads();
    Config->GetVStringLoads();
    limitModel_ = std::move(model);
}

// ---------------------------------------------------------------- assembly, supports, loads

void CAnalysis::CreateLimitK(CLimitRunContext& run)
{
    CheckInterrupt();
    PostLimit(run, "  Creating modified stiffness matrix K[].", OutputLevel::Verbose, LineColour::Black);
    const CLimitModel& lm = *limitModel_;
    // Replaces whatever the previous trial left in K, so member stiffness does not pile up over
    // the trials. The copy relies on the run's matrix having been allocated with the model's
    // equation count and half bandwidth.
    std::memcpy(run.K.Data(), lm.BaseK.data(), lm.BaseK.size() * sizeof(double));
    for (std::size_t i = 0; i < lm.Members.size(); ++i) {
        const LimitMemberData& m = lm.Members[i];
        // A member of zero length would divide by zero below. It adds no stiffness, and
        // CalculateLimitMemberForces gives it no axial force from deformation either.
        if (!m.Primary || m.Length <= 0.0) continue;
        const double f = run.StiffnessFactor[i];
        const int ea = m.EquationA, eb = m.EquationB;
        if (DofPerJoint == 3) {
            // Axial stiffness in kips per inch, reduced by the member's factor; 12 turns the
            // length from feet into inches. With E = 29000, f = 0.5, A = 5 and L = 10 it is 72500
            // / 120 = 604.2.
            const double s = m.E * f * m.Area / (m.Length * 12.0);
            double k[7][7];
            TrussElementMatrix(s, m.Cx, m.Cy, m.Cz, k);
            const int eq[6] = {ea, ea + 1, ea + 2, eb, eb + 1, eb + 2};
            AddToBand(run.K, eq, 6, &k[0][0], 7);
        } else {
            double k[13][13];
            FrameElementGlobalMatrix(m.Frame, f, k);
            int eq[12];
            for (int d = 0; d < 6; ++d) {
                // The element order is the six components at end A, then the six at end B; the
                // rows and columns of the frame matrix follow the same order.
                eq[d] = ea + d;
                eq[6 + d] = eb + d;
            }
            AddToBand(run.K, eq, 12, &k[0][0], 13);
        }
    }
}

void CAnalysis::CreateLimitX(CLimitRunContext& run)
{
    CheckInterrupt();
    PostLimit(run, "  Creating displacement matrix X[].", OutputLevel::Verbose, LineColour::Black);
    const CLimitModel& lm = *limitModel_;
    // RunLimitLoop sets FirstX once per loop, so the warnings appear in the first trial and are
    // not repeated in the later ones.
    if (run.FirstX) {
        for (const std::string& warning : lm.SupportWarnings)
            PostLimit(run, warning.c_str(), OutputLevel::Minimum, LineColour::Blue);
        run.FirstX = false;
    }
    // Writes only the prescribed entries. The run loop has cleared X before, and SolveLimit passes
    // the same flags to the factorisation.
    for (int r = 1; r <= lm.Equations; ++r)
        if (lm.Prescribed[static_cast<std::size_t>(r)])
            run.X(r, lm.Column) = lm.PrescribedX[static_cast<std::size_t>(r)];
}

void CAnalysis::AddLimitLoad(CLimitRunContext& run, int label, double fx, double fy, double fz, double mx, double my,
                             double mz, bool moments)
{
    // The joint itself is needed for its coordinates, from which the applied moments about the
    // origin are formed.
    const CJoint* joint = Config->GetJoint(static_cast<std::uint16_t>(label));
    if (!joint) throw CQuarbError(kNotMapped);
    const int base = FirstEquation(label, kNotMapped) - 1;
    const int c = limitModel_->Column;
    run.P(base + 1, c) += fx;
    run.P(base + 2, c) += fy;
    run.P(base + 3, c) += fz;
    // A truss joint has three equations, so base + 4 would already belong to another joint. The
    // applied totals below take the moments whatever the number of equations.
    if (moments && DofPerJoint == 6) {
        run.P(base + 4, c) += mx;
        run.P(base + 5, c) += my;
        run.P(base + 6, c) += mz;
    }
    // Kept alongside P because the equilibrium check compares totals, not equations. A load FZ =
    // -10 at x = 20 ft, with y and z 0, adds 12 * (0 - 20 * -10) = 2400 kip in to MY.
    Equilibrium& t = run.Applied;
    AddAppliedLoad(t, joint->X, joint->Y, joint->Z, fx, fy, fz, mx, my, mz, moments);
}

// The loads of the limit load case: each force component of a joint or V-string
// load times the incremented factor when its increment flag is set, else times
// the constant factor; the configuration's load data (directional dead loads,
// dead loads without the load case's DLF, wind) times the constant factor. At
// factors (1, 1) this is the linear load vector of the load case when its DLF
// is 1 or not given.
void CAnalysis::CreateLimitP(CLimitRunContext& run, const std::string& label, double cf, double inc)
{
    // Everything below adds to P and to the applied totals, so both must be zero on entry;
    // RunLimitLoop clears them before each trial.
    CheckInterrupt();
    PostLimit(run, "  Creating load matrix P[].", OutputLevel::Verbose, LineColour::Black);
    const int c = limitModel_->Column;
    for (int i = 1; i <= Config->JointLoadCount(); ++i) {
        const CJointLoad* load = Config->JointLoads.Get(i);
        if (!load || load->JointLoad != label) continue;
        AddLimitLoad(run, load->Joint, load->FX * (load->Inc[0] ? inc : cf), load->FY * (load->Inc[1] ? inc : cf),
                     load->FZ * (load->Inc[2] ? inc : cf), load->MX, load->MY, load->MZ, true);
    }
    for (const CSeismicLoad& e : Config->GetSeismicLoads().GetEntries()) {
        // Seismic loads carry the number of their load case and not its label. It is compared with
        // the limit column, which is that same 1-based number.
        if (e.LoadCase != c) continue;
        AddLimitLoad(run, e.Joint, e.FX * cf, e.FY * cf, e.FZ * cf, 0, 0, 0, false);
    }
    // The dead loads at the constant factor alone: the load case's DLF is not
    // applied in a limit run, whose factors are the loads' only multipliers.
    for (const CDeadLoad& e : Config->GetDeadLoads().GetEntries()) {
        // Entries at joints the configuration does not have are skipped here, since AddLimitLoad
        // would throw for them. The weight acts downwards, along negative Z.
        if (e.Weight == 0.0 || !Config->GetJoint(e.Joint)) continue;
        AddLimitLoad(run, e.Joint, 0.0, 0.0, -(e.Weight * cf), 0, 0, 0, false);
    }
    if (const std::vector<CWindLoadCalc>* loads = Config->GetWindLoads().GetLoadCaseLoads(c)) {
        for (const CWindLoadCalc& e : *loads) {
            // As with the dead loads, an entry for an unknown joint is passed over instead of
            // ending the analysis.
            if (!Config->GetJoint(e.Joint)) continue;
            AddLimitLoad(run, e.Joint, e.Longitudinal * cf, e.Transverse * cf, 0.0, 0, 0, 0, false);
        }
    }
    for (int i = 1; i <= Config->VStringLoadCount(); ++i) {
        const CVStringLoad* load = Config->VStringLoads.Get(i);
        if (!load || load->VStringLoad != label) continue;
        // Works on a copy, so the stored load keeps its unfactored values for the next trial. Each
        // component gets its factor before the load is resolved into joint forces, because the
        // components may have different factors.
        CVStringLoad copy;
        copy.Jnt1 = load->Jnt1;
        copy.Jnt2 = load->Jnt2;
        copy.Angle = load->Angle;
        copy.H = load->H;
        copy.PX = load->PX * (load->Inc[0] ? inc : cf);
        copy.PY = load->PY * (load->Inc[1] ? inc : cf);
        copy.PZ = load->PZ * (load->Inc[2] ? inc : cf);
        const CJoint* j1 = Config->GetJoint(copy.Jnt1);
        const CJoint* j2 = Config->GetJoint(copy.Jnt2);
        ResolveVStringLoad(copy, j1, j2);
        // The first three joint forces belong to Jnt1 and the last three to Jnt2. An end without a
        // joint in the configuration receives nothing.
        if (j1)
            AddLimitLoad(run, copy.Jnt1, copy.JointForces[0], copy.JointForces[1], copy.JointForces[2], 0, 0, 0, false);
        if (j2)
            AddLimitLoad(run, copy.Jnt2, copy.JointForces[3], copy.JointForces[4], copy.JointForces[5], 0, 0, 0, false);
    }
    if (limitModel_->MemberLoads) {
        PostLimit(run, "  Adding member loads to P[].", OutputLevel::Verbose, LineColour::Black);
        for (const LimitMemberData& m : limitModel_->Members) {
            const CMember* member = m.Member;
            if (!m.Primary || (member->IT == 0.0 && member->Temp == 0.0)) continue;
            const CMemberGroup* group = member->MemberGroup;
            // The same preload as F0 in PrepareLimitModel, for truss members too. Neither load
            // factor multiplies it, so it acts in full in each trial, even when both factors are
            // 0.
            double F = member->IT;
            if (member->Temp != 0.0 && group->Material && group->Section)
                F -= member->Temp * group->Material->ThermCoef * group->Section->Area * group->Material->E;
            const double cosines[3] = {m.Cx, m.Cy, m.Cz};
            // A tension pulls the two ends towards each other: end A along the member's direction,
            // end B against it. The pair cancels in force and in moment, so it goes straight into
            // P and not into the applied totals.
            for (int d = 0; d < 3; ++d) {
                run.P(m.EquationA + d, c) += F * cosines[d];
                run.P(m.EquationB + d, c) -= F * cosines[d];
            }
        }
    }
}

void CAnalysis::SolveLimit(CLimitRunContext& run)
{
    const int c = limitModel_->Column;
    if (!run.Quiet)
        PostAnalysisMessage(Format("  Solving %d equations.", EquationCount), OutputLevel::Verbose, LineColour::Black);
    static const char* const kDirections[6] = {"translation in the X direction", "translation in the Y direction",
                                               "translation in the Z direction", "rotation about the X axis",
                                               "rotation about the Y axis",      "rotation about the Z axis"};
    // Factor must come before Solve, which uses the factored K together with its pivots. The
    // function passed in is given the equation number of a direction without resistance and turns
    // it into a warning; quiet runs ignore it.
    run.Solver.Factor(
        run.K, limitModel_->Prescribed, run.Pivots,
        [&](int equation) {
            if (run.Quiet) return;
            // Turns an equation number back into joint and direction. With six equations per
            // joint, equation 8 gives position (8 + 5) / 6 = 2 and component 8 - 6 = 2, the
            // translation in Y. A position outside the table is reported as joint 0.
            const int position = (equation + DofPerJoint - 1) / DofPerJoint;
            const int component = equation - DofPerJoint * (position - 1);
            const int label = static_cast<std::size_t>(position) < PositionTable.size()
                                  ? PositionTable[static_cast<std::size_t>(position)]
                                  : 0;
            PostAnalysisMessage(
                Format("    Warning - Joint %d has zero resistance to %s", label, kDirections[component - 1]),
                OutputLevel::Minimum, LineColour::Red);
        },
        run.FactorThreads);
    // The limit load case is the only column with loads, so the range runs from c to c.
    run.Solver.Solve(run.K, run.Pivots, run.P, run.X, c, c);
}

// ---------------------------------------------------------------- forces and convergence

double CAnalysis::GetMemberDeformation(const CLimitRunContext& run, int member) const
{
    // The change of length in inches, lengthening positive: the displacement of B relative to A,
    // projected on the member's original direction. `member` counts from 1. A relative movement of
    // 0.03 in X and 0.04 in Y along cosines 0.6 and 0.8 gives 0.018 + 0.032 = 0.05.
    const LimitMemberData& m = limitModel_->Members[static_cast<std::size_t>(member - 1)];
    // Without a group or without equations there is no deformation to read, and row 0 of X is no
    // equation.
    if (m.Group < 0 || m.EquationA == 0 || m.EquationB == 0) return 0.0;
    const int c = limitModel_->Column;
    const int a = m.EquationA, b = m.EquationB;
    return (run.X(b, c) - run.X(a, c)) * m.Cx + (run.X(b + 1, c) - run.X(a + 1, c)) * m.Cy +
           (run.X(b + 2, c) - run.X(a + 2, c)) * m.Cz;
}

void CAnalysis::CalculateLimitMemberForces(CLimitRunContext& run)
{
    PostLimit(run, "  Calculating member forces.", OutputLevel::Verbose, LineColour::Black);
    const CLimitModel& lm = *limitModel_;
    const int c = lm.Column;
    for (std::size_t i = 0; i < lm.Members.size(); ++i) {
        const LimitMemberData& m = lm.Members[i];
        if (!m.Member) throw CQuarbError("Analysis failed - invalid pointer to member.");
        // Tested before the primary check, so a member without a listed group stops the run even
        // if it would not be analysed.
        if (m.Group < 0) throw CQuarbError("Analysis failed - invalid pointer to member group.");
        if (!m.Primary) continue;
        MemberForce record;
        const double d = GetMemberDeformation(run, static_cast<int>(i) + 1);
        const double k = run.StiffnessFactor[i];
        // Force from deformation with the same reduced stiffness that went into K, tension
        // positive. With k = 0.5, A = 5, E = 29000, d = 0.05 and L = 10 it is 3625 / 120 = 30.2
        // kips.
        const double P = m.Length > 0.0 ? k * m.Area * m.E * d / (12.0 * m.Length) : 0.0;
        if (DofPerJoint == 3) {
            record.Axial = P;
        } else {
            double T[13][13], ke[13][13];
            // The matrices must be formed with the factor K was assembled with, so the forces are
            // taken before any factor is updated. T turns the joint displacements into member
            // axes, and ke then gives the end forces.
            FrameElementMatrices(m.Frame, T, ke, k);
            double u[13] = {}, tu[13] = {}, f[13] = {};
            for (int e = 0; e < 6; ++e) {
                u[1 + e] = run.X(m.EquationA + e, c);
                u[7 + e] = run.X(m.EquationB + e, c);
            }
            for (int r = 1; r <= 12; ++r)
                for (int q = 1; q <= 12; ++q) tu[r] += T[r][q] * u[q];
            for (int r = 1; r <= 12; ++r)
                for (int q = 1; q <= 12; ++q) f[r] += ke[r][q] * tu[q];
            const double F0 = m.F0;
            // Entries 1 to 6 are the forces at end A and 7 to 12 those at end B. A tension is
            // positive at B and negative at A, so the preload is added at B and subtracted at A:
            // f[7] = 30, f[1] = -30 and F0 = 10 give 40 and -40.
            record.Axial = f[7] + F0;
            record.Torsion = f[4];
            record.Vax = f[2];
            record.Vay = f[3];
            record.Max = f[5];
            record.May = f[6];
            record.AxialAtA = f[1] - F0;
            record.TorsionAtB = f[4];
            record.Vbx = f[8];
            record.Vby = f[9];
            record.Mbx = f[11];
            record.Mby = f[12];
        }
        run.Forces[i] = record;
        run.HasForce[i] = 1;
        // Uses the force from deformation alone, without the preload, and keeps a maximum over the
        // members and over the trials until RunLimitLoop resets it.
        if (m.Dummy) run.LargestDummyForce = std::max(run.LargestDummyForce, std::fabs(P));
    }
}

void CAnalysis::FailNotFiniteLimit(CLimitRunContext& run, const std::string& what)
{
    // Withdraws the force records before throwing, so that a later CommitLimitMembers clears the
    // members' results and stores no unusable forces.
    std::fill(run.HasForce.begin(), run.HasForce.end(), 0);
    throw CQuarbError(Format("Analysis failed - load factors %f, %f give ", run.ConstantLoadFactor,
                             run.IncrementedLoadFactor) +
                      what + ".");
}

void CAnalysis::CheckFiniteLimitRun(CLimitRunContext& run)
{
    // Runs after each solution and before its convergence is judged, so a trial with values that
    // are not finite is neither recorded as good nor used to update factors. Displacements come
    // first because the forces follow from them.
    const CLimitModel& lm = *limitModel_;
    for (int eq = 1; eq <= lm.Equations; ++eq)
        if (!std::isfinite(run.X(eq, lm.Column))) {
            // Equations count from 1: with three per joint, equation 7 gives 6 / 3 + 1 = 3, the
            // third position in the table.
            const std::size_t position = static_cast<std::size_t>((eq - 1) / DofPerJoint + 1);
            const int joint = position < PositionTable.size() ? PositionTable[position] : 0;
            FailNotFiniteLimit(run, Format("displacements (joint %d) that are not finite", joint));
        }
    for (std::size_t i = 0; i < lm.Members.size(); ++i) {
        if (!run.HasForce[i]) continue;
        const MemberForce& f = run.Forces[i];
        for (double v : {f.Axial, f.Torsion, f.Vax, f.Vay, f.Max, f.May, f.AxialAtA, f.TorsionAtB, f.Vbx, f.Vby, f.Mbx,
                         f.Mby})
            if (!std::isfinite(v))
                FailNotFiniteLimit(run, "member forces (member " + lm.Members[i].Member->Member + ") that are not finite");
    }
}

bool CAnalysis::CheckMemberConvergence(CLimitRunContext& run)
{
    // Compares each member's axial force with its curve load at the same deformation, as a
    // fraction of the group's capacity. Members without a curve stay linear and do not take part.
    // The errors are kept, because RunLimitLoop picks the members to update from them.
    const CLimitModel& lm = *limitModel_;
    double largest = 0.0;
    for (std::size_t i = 0; i < lm.Members.size(); ++i) {
        const LimitMemberData& m = lm.Members[i];
        if (!m.Primary || !m.HasCurve || m.Group < 0) continue;
        const std::size_t g = static_cast<std::size_t>(m.Group);
        const double d = GetMemberDeformation(run, static_cast<int>(i) + 1);
        const double F = InterpolateLimitCurve(run.Curve[g], d);
        // The direction of the deformation picks the capacity; its sign does not matter, as the
        // error is an absolute value.
        const double cap = d < 0.0 ? -run.Compression[g] : run.Tension[g];
        if (!run.HasForce[i])
            throw CQuarbError(Format("Error - Member %s (%d,%d) - member force not found.", m.Member->Member.c_str(),
                                     m.Member->JtA, m.Member->JtB));
        // With axial force 80, curve load 78 and capacity 100 the error is 0.02. A capacity of
        // almost 0 gives no usable scale, so such a member counts as converged.
        const double error = std::fabs(cap) < 0.001 ? 0.0 : std::fabs((run.Forces[i].Axial - F) / cap);
        // A curve load that is not finite would make an error that no comparison
        // rejects: such a run is no run at all.
        if (!std::isfinite(error))
            FailNotFiniteLimit(run, "a convergence error (member " + m.Member->Member + ") that is not finite");
        run.ConvergenceError[i] = error;
        // Limit and error are fractions and only the message shows percent: 0.02 is posted as
        // 2.000000%.
        if (error > run.MemberConvergence)
            if (!run.Quiet)
                PostAnalysisMessage(Format("    Member %s (%d,%d) conv. err = %f%%", m.Member->Member.c_str(),
                                           m.Member->JtA, m.Member->JtB, error * 100.0),
                                    OutputLevel::Verbose, LineColour::Black);
        largest = std::max(largest, error);
    }
    if (!run.Quiet)
        PostAnalysisMessage(Format("  Maximum member convergence error = %f%%", largest * 100.0), OutputLevel::Verbose,
                            LineColour::Black);
    // An error equal to the limit passes. The update in RunLimitLoop takes only errors above it,
    // so after a failed check at least one member qualifies for a new factor.
    return largest <= run.MemberConvergence;
}

// ---------------------------------------------------------------- run loop

void CAnalysis::RunLimitLoop()
{
    // The context is created and sized once and then used again; the loop itself resets the
    // factors, errors and counters it keeps there.
    if (!limitRun_) {
        limitRun_ = std::make_unique<CLimitRunContext>();
        limitRun_->Allocate(*limitModel_);
        limitRun_->FactorThreads = ThreadCount();
    }
    RunLimitLoop(*limitRun_);
    // Copied only when the loop returns normally; after an exception these members keep their
    // former values.
    LimitRuns = limitRun_->Runs;
    ConstantLoadFactor = limitRun_->ConstantLoadFactor;
    IncrementedLoadFactor = limitRun_->IncrementedLoadFactor;
}

void CAnalysis::RecordGoodRun(CLimitRunContext& run)
{
    // Appends to the configuration and to the members, which other runs can share; that is why
    // RunLimitLoop calls it only for runs that are not quiet. Each good run adds one point, so the
    // histories must be emptied before an analysis starts.
    const int c = limitModel_->Column;
    Config->LimitDeflections.RecordDeflections(c, run.ConstantLoadFactor, run.IncrementedLoadFactor, run.X,
                                               DofPerJoint == 3, JointMap);
    for (std::size_t i = 0; i < limitModel_->Members.size(); ++i) {
        if (!run.HasForce[i]) continue;
        limitModel_->Members[i].Member->LimitHistory.Ensure().push_back(
            LoadFactorData{run.IncrementedLoadFactor, run.Forces[i].Axial});
    }
}

void CAnalysis::CountMembersAtCapacity(CLimitRunContext& run)
{
    const CLimitModel& lm = *limitModel_;
    for (std::size_t i = 0; i < lm.Members.size(); ++i) {
        // Cleared before the skips below, so a member that does not count cannot keep a mark from
        // earlier.
        run.AtCapacity[i] = 0;
        const LimitMemberData& m = lm.Members[i];
        if (!m.CountsAtCapacity || m.Group < 0) continue;
        const std::size_t g = static_cast<std::size_t>(m.Group);
        const LimitGroupData& group = lm.Groups[g];
        // A run capacity of 0 means none is set, and the group's ordinary capacity is used
        // instead.
        const double c = run.Compression[g] != 0.0 ? run.Compression[g] : group.CapacityCompression;
        const double t = run.Tension[g] != 0.0 ? run.Tension[g] : group.CapacityTension;
        const double e = GetMemberDeformation(run, static_cast<int>(i) + 1);
        const double cap = e > 0.0 ? t : std::fabs(c);
        const double elastic = cap * m.Length * 12.0 / (m.Area * m.E);
        // The deformation in the relative units of the limit curves, where 0.05 is the elastic
        // length change at capacity; the threshold 0.045 is 90% of it. With capacity 100, L = 10,
        // A = 5 and E = 29000 that change is 0.0828 in: a deformation of 0.08 measures 0.0483 and
        // counts, 0.07 measures 0.0423 and does not.
        const double measure = std::fabs(e * 0.05 / elastic);
        // A capacity or length of 0 makes the elastic change 0 and the measure not finite; such a
        // member is not marked.
        if (std::isfinite(measure) && measure >= 0.045) run.AtCapacity[i] = 1;
    }
}

// Solves trial after trial. A bad trial updates stiffness factors at the same loads; a good one
// saves its state and raises the load. When the stiffness trials run out, the loop returns to the
// last good state with half the increment, until the increment is small enough or the stop
// multiplier is reached. One final solution then leaves its matrices and forces in `run`.
void CAnalysis::RunLimitLoop(CLimitRunContext& run)
{
    const LimitAnalysisOptions& o = Model->Options;
    run.ConstantLoadFactor = Model->ConstantLoadFactor;
    run.IncrementedLoadFactor = o.StartingLoadMultiplier;
    run.MaxTrialStiffnesses = o.MaxTrialStiffnesses;
    run.MaxTrialSolutions = o.MaxTrialSolutions;
    // The options are copied because the loop halves the increment, and the model's own settings
    // must survive for the next analysis.
    run.LoadMultiplierIncrement = o.LoadMultiplierIncrement;
    run.IncrementSizeAtStop = o.IncrementSizeAtStop;
    run.MemberConvergence = o.MemberConvergence;
    run.StopAtLoadMultiplier = o.StopAtLoadMultiplier;
    run.LastGoodConstantLoadFactor = 0.0;
    run.LastGoodIncrementedLoadFactor = 0.0;
    std::fill(run.StiffnessFactor.begin(), run.StiffnessFactor.end(), 1.0);
    std::fill(run.SavedStiffnessFactor.begin(), run.SavedStiffnessFactor.end(), 1.0);
    std::fill(run.ConvergenceError.begin(), run.ConvergenceError.end(), 0.0);
    std::fill(run.SavedConvergenceError.begin(), run.SavedConvergenceError.end(), 0.0);
    std::fill(run.AtCapacity.begin(), run.AtCapacity.end(), 0);
    run.FirstX = true;
    run.Runs = 0;
    run.LargestDummyForce = 0.0;
    // Counts the trials since the last good run, while run.Runs counts all of them.
    int trials = 0;
    bool goodSeen = false;
    bool finalRun = false;
    const CLimitModel& lm = *limitModel_;
    const std::string label = Model->LC;

    for (;;) {
        ++run.Runs;
        ++trials;
        // The bound that ends the loop when no load level converges: with a maximum of 100, the
        // start of trial 101 throws.
        if (run.Runs > run.MaxTrialSolutions) throw CQuarbError("Analysis failed - maximum number of runs exceeded.");
        if (!run.Quiet)
            PostAnalysisMessage(Format("  Beginning run %d - Load factors = %f, %f", run.Runs, run.ConstantLoadFactor,
                                       run.IncrementedLoadFactor),
                                OutputLevel::Verbose, LineColour::Black);
        // Loads are accumulated and supports write only some entries, so both matrices must start
        // each trial at zero.
        for (int r = 0; r < lm.Rows; ++r) {
            double* p = run.P.Row(r);
            double* x = run.X.Row(r);
            std::fill(p, p + lm.Columns, 0.0);
            std::fill(x, x + lm.Columns, 0.0);
        }
        std::fill(run.HasForce.begin(), run.HasForce.end(), 0);
        run.Applied = Equilibrium{};
        // The summary is to show the dummy force of the final solution, so the maximum gathered
        // over the earlier trials is dropped. A quiet run keeps the maximum over all its trials.
        if (finalRun && !run.Quiet) run.LargestDummyForce = 0.0;
        PostLimit(run, "  Creating matrices P[], K[], & X[].", OutputLevel::Verbose, LineColour::Black);
        // All three must be ready before SolveLimit. Their order also fixes that of the messages.
        CreateLimitK(run);
        CreateLimitX(run);
        CreateLimitP(run, label, run.ConstantLoadFactor, run.IncrementedLoadFactor);
        SolveLimit(run);
        CheckInterrupt();
        CalculateLimitMemberForces(run);
        CheckFiniteLimitRun(run);
        // The final trial repeats the last good load factors and stiffness factors, so its
        // convergence is not judged again and it is not recorded a second time.
        if (finalRun) break;

        if (CheckMemberConvergence(run)) {
            if (!run.Quiet)
                PostAnalysisMessage(Format("%d: Good run at load factors = %f, %f", run.Runs, run.ConstantLoadFactor,
                                           run.IncrementedLoadFactor),
                                    OutputLevel::Normal, LineColour::Black);
            goodSeen = true;
            run.LastGoodConstantLoadFactor = run.ConstantLoadFactor;
            run.LastGoodIncrementedLoadFactor = run.IncrementedLoadFactor;
            // Load factors, stiffness factors and errors are saved together, because the return to
            // this state below needs all of them to match.
            run.SavedStiffnessFactor = run.StiffnessFactor;
            run.SavedConvergenceError = run.ConvergenceError;
            trials = 0;
            if (!run.Quiet) RecordGoodRun(run);
            // The exact comparison works because the step below assigns the stop value itself when
            // it would pass it. From 1.9 with increment 0.25 and stop 2.0, the sum 2.15 becomes
            // 2.0.
            if (run.StopAtLoadMultiplier > 0.0 && run.IncrementedLoadFactor == run.StopAtLoadMultiplier) {
                if (!run.Quiet)
                    PostAnalysisMessage(Format("Stopping analysis at Load Factor = %f", run.IncrementedLoadFactor),
                                        OutputLevel::Normal, LineColour::Black);
                finalRun = true;
            } else if (run.ConstantLoadFactor >= 1.0) {
                run.IncrementedLoadFactor += run.LoadMultiplierIncrement;
                if (run.StopAtLoadMultiplier > 0.0 && run.IncrementedLoadFactor > run.StopAtLoadMultiplier)
                    run.IncrementedLoadFactor = run.StopAtLoadMultiplier;
            } else {
                // Reached when the constant factor is below 1, for instance after both factors
                // were set to zero. It rises by the same increment but stops at exactly 1: 0.9 +
                // 0.25 becomes 1.0.
                run.ConstantLoadFactor = std::min(run.ConstantLoadFactor + run.LoadMultiplierIncrement, 1.0);
            }
            continue;
        }

        if (!run.Quiet)
            PostAnalysisMessage(Format("%d: Bad Run - Load factors = %f, %f", run.Runs, run.ConstantLoadFactor,
                                       run.IncrementedLoadFactor),
                                OutputLevel::Verbose, LineColour::Black);
        // With a maximum of 5, bad trials 1 to 4 each update the factors and the fifth gives up
        // this load level.
        if (trials < run.MaxTrialStiffnesses) {
            // New stiffness factors from the curve at the present deformation. A
            // member without axial force, or a factor that would become 0 or not
            // finite, keeps its factor.
            for (std::size_t i = 0; i < lm.Members.size(); ++i) {
                const LimitMemberData& m = lm.Members[i];
                if (!m.Primary || !m.HasCurve || m.Group < 0) continue;
                // Members within the limit keep their factor; only those that missed it move
                // towards their curve. X and the forces still belong to the trial just judged, so
                // both values below describe the same state.
                if (!(run.ConvergenceError[i] > run.MemberConvergence)) continue;
                const double F = InterpolateLimitCurve(run.Curve[static_cast<std::size_t>(m.Group)],
                                                       GetMemberDeformation(run, static_cast<int>(i) + 1));
                run.StiffnessFactor[i] = UpdatedStiffnessFactor(run.StiffnessFactor[i], F, run.Forces[i].Axial);
            }
        } else if (goodSeen) {
            // With increment 0.1 and a stop size of 0.03, the first failure gives 0.05 and goes
            // on; the second gives 0.025, and the next trial is the final one.
            run.LoadMultiplierIncrement /= 2.0;
            if (!run.Quiet)
                PostAnalysisMessage(
                    Format(" Solution not found - adjusting load factor increment to %f", run.LoadMultiplierIncrement),
                    OutputLevel::Normal, LineColour::Black);
            if (run.IncrementSizeAtStop >= run.LoadMultiplierIncrement) finalRun = true;
            PostLimit(run, "  Restoring load factors to last good run", OutputLevel::Verbose, LineColour::Black);
            // The next trial solves the last good state again. If it is not the final one, its
            // success sets the trial count back to 0 and the load then rises by the halved
            // increment.
            run.ConstantLoadFactor = run.LastGoodConstantLoadFactor;
            run.IncrementedLoadFactor = run.LastGoodIncrementedLoadFactor;
            // The factors of the failed trials belong to a higher load level and must not be
            // carried back to the lower one.
            run.StiffnessFactor = run.SavedStiffnessFactor;
            run.ConvergenceError = run.SavedConvergenceError;
        } else {
            PostLimit(run,
                      " Solution not found at minimum load factor - setting constant and incremented load factors "
                      "to zero",
                      OutputLevel::Normal, LineColour::Black);
            // No state to return to exists yet, so the search starts again from zero load. Once
            // that converges, the constant factor climbs to 1 first and the incremented factor
            // follows.
            run.ConstantLoadFactor = 0.0;
            run.IncrementedLoadFactor = 0.0;
        }
    }
    // Only quiet runs mark the members at capacity; the marks rest on the displacements of the
    // final solution.
    if (run.Quiet) CountMembersAtCapacity(run);
}

// ---------------------------------------------------------------- the limit analysis

void CAnalysis::CommitLimitMembers(const CLimitRunContext& run)
{
    // Writes one run's outcome into the shared member objects. It must also work after a run that
    // broke off, so it tolerates an absent model, null members and force arrays shorter than the
    // member list.
    if (!limitModel_) return;
    const int c = limitModel_->Column;
    for (std::size_t i = 0; i < limitModel_->Members.size(); ++i) {
        CMember* member = limitModel_->Members[i].Member;
        if (!member || i >= run.HasForce.size()) continue;
        member->StiffnessFactor = run.StiffnessFactor[i];
        member->SavedStiffnessFactor = run.SavedStiffnessFactor[i];
        member->ConvergenceError = run.ConvergenceError[i];
        member->SavedConvergenceError = run.SavedConvergenceError[i];
        // Earlier results go first, so a member without a force record ends up with none instead
        // of with old values.
        member->ClearResults();
        if (!run.HasForce[i]) continue;
        auto& forces = member->Forces.Ensure();
        // Forces are indexed by load case number, so the limit case needs its column plus one
        // entries; the other slots stay empty.
        if (forces.size() < static_cast<std::size_t>(c) + 1) forces.resize(static_cast<std::size_t>(c) + 1);
        forces[static_cast<std::size_t>(c)] = std::make_unique<MemberForce>(run.Forces[i]);
    }
}

void CAnalysis::RunLimitAnalysis()
{
    // The second function stores the state the context holds when RunLimit did not get to do so
    // itself. It tests the context because RunLimit can throw well before RunLimitLoop creates
    // one.
    RunGuarded([this] { RunLimit(); }, [this] {
        if (limitRun_) CommitLimitMembers(*limitRun_);
    });
}

void CAnalysis::RunLimit()
{
    LogMessage("CAnalysis::RunLimitAnalysis(CAnalysisWnd* pThreadWnd)");
    BeginRun();
    const long long start = NowMilliseconds();
    if (!Model) throw CQuarbError("Analysis failed - invalid pointer to Model Data.");
    // Set to 1 only in the last steps, so an exception anywhere in between leaves the analysis
    // marked as not complete.
    Model->AnalysisComplete = 0;

    DeleteExistingOutput();
    // Histories and deflections grow run by run, and a run that ended without
    // results (failed or stopped) kept its own: each run starts them afresh.
    for (const auto& config : Model->Configurations)
        if (config) config->ClearLimitHistories();
    CurrentLoadCaseColumn = FindLimitLoadCase();
    if (CurrentLoadCaseColumn == 0) throw CQuarbError("Analysis failed - Load case not found.");
    // Must be known before the equations are numbered, since it sets how many each joint gets and
    // with that the layout of K, P and X.
    DofPerJoint = Model->Analysis == AnalysisType::Truss ? 3 : 6;

    CheckModelForAnalysis("Checking model.");

    const LimitAnalysisOptions& o = Model->Options;
    PostAnalysisMessage("", OutputLevel::Minimum, LineColour::Black);
    EquilibriumMax = Equilibrium{};
    PostAnalysisMessage(
        Format("Running Limit Analysis on Configuration %d, Load Case %s", Model->Config, Model->LC.c_str()),
        OutputLevel::Minimum, LineColour::Black);
    PostAnalysisMessage("", OutputLevel::Normal, LineColour::Black);
    PostAnalysisMessage(Format("  Starting Load Multiplier  = %f", o.StartingLoadMultiplier), OutputLevel::Verbose,
                        LineColour::Black);
    PostAnalysisMessage(Format("  Load Multiplier Increment = %f", o.LoadMultiplierIncrement), OutputLevel::Verbose,
                        LineColour::Black);
    PostAnalysisMessage(Format("  Increment Size at Stop    = %f", o.IncrementSizeAtStop), OutputLevel::Verbose,
                        LineColour::Black);
    PostAnalysisMessage(Format("  Max Trial Stiffnesses     = %d", o.MaxTrialStiffnesses), OutputLevel::Verbose,
                        LineColour::Black);
    PostAnalysisMessage(Format("  Max Trial Solutions       = %d", o.MaxTrialSolutions), OutputLevel::Verbose,
                        LineColour::Black);
    PostAnalysisMessage(Format("  Member Convergence        = %f", o.MemberConvergence), OutputLevel::Verbose,
                        LineColour::Black);
    // A value of 0 means no stop multiplier, so the line is left out; the run loop likewise tests
    // for a value above 0.
    if (o.StopAtLoadMultiplier != 0.0)
        PostAnalysisMessage(Format("  Stop at Load Multiplier   = %f", o.StopAtLoadMultiplier), OutputLevel::Verbose,
                            LineColour::Black);
    PostAnalysisMessage("", OutputLevel::Verbose, LineColour::Black);
    CheckInterrupt();

    Config = Model->GetComponentConfigurationConfig(Model->Config);
    if (!Config) throw CQuarbError("Analysis failed - invalid pointer to Configuration data.");
    RequireLaidLegs(Model->Config);
    // Without such a load, raising the incremented factor would change nothing, so the run ends
    // here before any matrix is built.
    if (!FindIncrementedLoad(Model->LC)) throw CQuarbError("Analysis failed - incremented load not found.");

    // Numbering comes first because PrepareLimitModel reads the equation count, the half bandwidth
    // and each joint's first equation.
    NumberEquations();
    PrepareLimitModel();

    RunLimitLoop();
    CLimitRunContext& run = *limitRun_;
    // Stores the final factors and forces in the members before the displacements and reactions
    // are saved.
    CommitLimitMembers(run);
    LargestDummyForce = run.LargestDummyForce;

    PostAnalysisMessage("", OutputLevel::Minimum, LineColour::Black);
    PostAnalysisMessage(
        Format("Limit Analysis Complete - Load Factors = %f, %f", ConstantLoadFactor, IncrementedLoadFactor),
        OutputLevel::Minimum, LineColour::Black);
    PostAnalysisMessage("", OutputLevel::Minimum, LineColour::Black);

    // The final run's matrices become the engine's for the results steps.
    std::swap(P, run.P);
    std::swap(X, run.X);
    Prescribed = limitModel_->Prescribed;
    // One entry for each load case, counted from 1; all but the limit case stay zero because only
    // that case was solved.
    AppliedLoads.assign(static_cast<std::size_t>(LoadCaseCount) + 1, Equilibrium{});
    AppliedLoads[static_cast<std::size_t>(CurrentLoadCaseColumn)] = run.Applied;

    PostAnalysisMessage("  Saving displacements.", OutputLevel::Verbose, LineColour::Black);
    Config->Displacements.Set(X, DofPerJoint == 3, JointMap);
    CheckInterrupt();
    PostAnalysisMessage("  Saving reactions.", OutputLevel::Verbose, LineColour::Black);
    CalcReactions(OutputLevel::Verbose);
    for (const Reaction& r : Reactions) Config->Reactions.AddReaction(r);
    CheckInterrupt();
    SaveEquilibrium();
    // Set once displacements, reactions and equilibrium are all stored. The next analysis reads it
    // in DeleteExistingOutput to decide whether there is output to remove.
    Model->ResultsValid = 1;
    // `run` refers to the context and is not used below this point; keep any further use of it
    // above this call.
    FreeAllocatedMemory();

    PostAnalysisMessage("", OutputLevel::Normal, LineColour::Black);
    PostEquilibriumLines();
    PostAnalysisMessage("", OutputLevel::Minimum, LineColour::Black);
    PostAnalysisMessage("Analysis complete.", OutputLevel::Minimum, LineColour::Black);
    // Measured from the beginning of RunLimit, so the time includes the model check and the saving
    // of results.
    const double seconds = static_cast<double>(NowMilliseconds() - start) / 1000.0;
    PostAnalysisMessage(Format("Analysis run time = %.2f seconds", seconds), OutputLevel::Verbose, LineColour::Black);

    Running = 0;
    ResultsValid = 1;
    Model->AnalysisComplete = 1;
    LogMessage("Memory - analysis complete");
}
