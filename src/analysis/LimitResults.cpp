/*
 * Turns finished analysis results and model data into plain numbers and point lists that a window
 * or report can draw or print. The history and analysis-point functions start from record lines
 * selected in one body, look the rows up in the limit configuration and drop what belongs to
 * another body. The curve functions build a force-displacement curve from built-in coefficients,
 * the group's own scaled curve or a catalogue curve, with the group's limit capacity, when
 * nonzero, generally taking precedence over its computed one. Curves for one side come out with
 * compression flipped to positive axes, so both sides can share a graph. Missing data leads to an
 * empty or partly filled result, not to an error.
 */
#include "analysis/LimitResults.h"
#include "analysis/MemberResults.h"

#include "generation/Capacity.h"
#include "model/Body.h"
#include "model/ComponentConfiguration.h"
#include "model/Config.h"
#include "model/Joint.h"
#include "model/LimitCurves.h"
#include "model/Material.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/Random.h"
#include "model/RandomData.h"
#include "model/ReferenceData.h"
#include "model/SectionV9.h"

#include <algorithm>
#include <cmath>

// Null entries are not counted at all, while a run with an error text counts in both Runs and
// Failed but stays out of the statistics. Factors 1.2 and 1.4 plus one failed run give Runs 3,
// Failed 1, Mean 1.3 and StdDev sqrt(0.02 / 1), about 0.141.
CVASummary SummarizeCVARuns(const std::vector<std::unique_ptr<CVACLFInfo>>& runs)
{
    CVASummary s;
    std::vector<double> values;
    for (const auto& run : runs) {
        if (!run) continue;
        ++s.Runs;
        if (!run->Error.empty()) {
            ++s.Failed;
            continue;
        }
        values.push_back(run->IncrementedLoadFactor);
    }
    // With no completed run the counts are still returned and the statistics stay 0. The return
    // also protects the division by the size and the dereferenced min and max iterators below.
    if (values.empty()) return s;
    double sum = 0.0;
    for (double v : values) sum += v;
    s.Mean = sum / static_cast<double>(values.size());
    double squares = 0.0;
    for (double v : values) squares += (v - s.Mean) * (v - s.Mean);
    s.StdDev = values.size() > 1 ? std::sqrt(squares / static_cast<double>(values.size() - 1)) : 0.0;
    s.Min = *std::min_element(values.begin(), values.end());
    s.Max = *std::max_element(values.begin(), values.end());
    return s;
}

// ---------------------------------------------------------------- load history window

LimitDisplacementComponent DisplacementComponentFromText(const std::string& text)
{
    if (text == "X") return LimitDisplacementComponent::X;
    if (text == "Y") return LimitDisplacementComponent::Y;
    if (text == "Z") return LimitDisplacementComponent::Z;
    return LimitDisplacementComponent::Resultant;
}

// Groups are looked up in the limit configuration, not in the body, so the body number has to be
// compared before a group is accepted. Lines that match nothing are skipped silently.
std::vector<GraphCurve> LoadHistoryMemberCurves(CModelData& model, int body, const StringList& groupLines)
{
    std::vector<GraphCurve> curves;
    if (!model.GetBody(body)) return curves;
    CConfig* config = model.GetComponentConfigurationConfig(model.Config);
    if (!config) return curves;
    for (const std::string& line : groupLines) {
        const CMemberGroup* group = config->FindMemberGroupByLine(line);
        if (!group || group->BodyNumber != body || !group->Members) continue;
        for (const CMember* member : *group->Members) {
            if (!member || !member->LimitHistory) continue;
            GraphCurve curve;
            // Taken from the size before the push, so numbering starts at 1, runs on across groups
            // and has no gaps for members without a history.
            curve.Number = static_cast<int>(curves.size()) + 1;
            for (const LoadFactorData& p : *member->LimitHistory) curve.Points.push_back({p.LoadFactor, p.AxialForce});
            curves.push_back(std::move(curve));
        }
    }
    return curves;
}

// Works in two steps for a line: find the configuration's joint to start from, then follow the
// joints generated from it. The deflections are looked up by joint label, so the line only serves
// to find the right start.
std::vector<GraphCurve> LoadHistoryJointCurves(CModelData& model, int body, const StringList& jointLines,
                                               LimitDisplacementComponent component)
{
    std::vector<GraphCurve> curves;
    if (!model.GetBody(body)) return curves;
    CConfig* config = model.GetComponentConfigurationConfig(model.Config);
    if (!config) return curves;
    const CLimitDeflectionData& d = config->LimitDeflections;
    const auto value = [component](const JointDeflectionStruct& j) {
        switch (component) {
        case LimitDisplacementComponent::X: return j.dx;
        case LimitDisplacementComponent::Y: return j.dy;
        case LimitDisplacementComponent::Z: return j.dz;
        default: return std::sqrt(j.dx * j.dx + j.dy * j.dy + j.dz * j.dz);
        }
    };
    // The limit configuration's own joint of the row's line, never a joint that
    // merely has the row's label (another body's). A configuration built from a
    // body holds copies of that body's joints, under their labels but without
    // their lines: there the row must be a joint of that body.
    CComponentConfiguration* record = model.GetComponentConfiguration(model.Config);
    // Stays null when the configuration has no record or its body is not found; then only joints
    // carrying the line in the configuration itself can match.
    CBody* built = record ? model.FindBody(record->BODY) : nullptr;
    for (const std::string& line : jointLines) {
        const CJoint* source = nullptr;     // the configuration's joint of the line
        const CJoint* definition = nullptr; // the joint whose code generated those after it
        if (const CJoint* own = config->FindJointByLine(line)) {
            // A joint found by line but belonging to another body leaves source null, and the
            // built-from-body lookup below is not tried for it.
            if (own->BodyNumber == body) source = definition = own;
        } else if (built && built->BodyNumber == body) {
            definition = built->FindJointByLine(line);
            // The line identifies the joint in the body, and that joint's label then leads to the
            // copy in the configuration. The definition remains the body's joint.
            source = definition ? config->GetJoint(definition->Joint) : nullptr;
        }
        if (!source) continue;
        // The definition stays the same while joint advances, because the generation rule belongs
        // to the starting joint and not to the ones it produced. The walk ends when no further
        // joint is returned.
        for (const CJoint* joint = source; joint; joint = config->GetNextGeneratedJoint(joint->Joint, definition)) {
            GraphCurve curve;
            curve.Number = static_cast<int>(curves.size()) + 1;
            // The two factor lists are parallel: index p in both names one recorded load step, so
            // they must have the same length.
            for (std::size_t p = 0; p < d.ConstantLoadFactors.size(); ++p) {
                const JointDeflectionStruct* j =
                    d.FindDeflection(d.ConstantLoadFactors[p], d.IncrementedLoadFactors[p], joint->Joint);
                // A step without a deflection for this joint is left out of the curve. A joint
                // with none at all still gets a numbered curve, with no points.
                if (j) curve.Points.push_back({d.IncrementedLoadFactors[p], value(*j)});
            }
            curves.push_back(std::move(curve));
        }
    }
    return curves;
}

// The group is looked up in the body here, whereas the curves come from the limit configuration,
// so the caption can name a group for which no curve was drawn.
std::string LoadHistoryCaption(CModelData& model, int body, const StringList& groupLines, const std::string& current)
{
    if (groupLines.size() != 1) return "Limit Load History";
    CBody* b = model.GetBody(body);
    if (!b) return "Limit Load History";
    const CMemberGroup* group = b->FindMemberGroupByLine(groupLines.front());
    if (!group) return current;
    return "Limit Load History, Member Group " + group->MemberGroup;
}

std::string LoadHistoryPointCaption(bool forces, const LimitGraphPoint* point)
{
    if (!point) return "Load History";
    return Format(forces ? "Load History (Load Factor = %f, Force = %f)"
                         : "Load History (Load Factor = %f, Displacement = %f)",
                  point->x, point->y);
}

// ---------------------------------------------------------------- curve dialogs

namespace {

// Load-shortening coefficients (A_k in ksi, B_k) for k = 0..18 of each shape class.
constexpr double kShorteningA[3][19] = {{5.078, 16.009, 27.495, 34.958, 32.58, 27.871, 23.806, 20.294, 18.07, 16.55,
                                         15.342, 14.33, 13.6, 13.002, 12.342, 11.785, 11.29, 10.797, 10.469},
                                        {12.26, 25.183, 37.316, 29.653, 22.549, 18.743, 16.43, 14.722, 13.509, 12.14,
                                         11.533, 10.876, 10.443, 10.088, 9.733, 9.343, 9.138, 8.938, 8.639},
                                        {18.132, 33.668, 35.033, 26.847, 20.863, 17.112, 14.977, 13.152, 11.532, 10.073,
                                         9.079, 7.99, 7.331, 6.688, 6.371, 5.885, 5.571, 5.219, 4.866}};
// Stored times 1000; ComputeShorteningCurve multiplies by 0.001 in the exponent. The values are
// all negative, so a larger slenderness lowers the force at each step.
constexpr double kShorteningB[3][19] = {{-1.1417, -5.345, -7.373, -8.317, -8.07, -7.524, -6.984, -6.454, -6.141, -5.967,
                                         -5.84, -5.736, -5.71, -5.662, -5.556, -5.538, -5.529, -5.485, -5.496},
                                        {-7.576, -9.182, -10.274, -8.449, -6.832, -6.021, -5.565, -5.26, -5.064, -4.795,
                                         -4.805, -4.768, -4.812, -4.849, -4.885, -4.858, -4.949, -5.051, -5.024},
                                        {-7.94, -9.017, -8.349, -6.687, -5.577, -4.906, -4.584, -4.245, -3.912, -3.518,
                                         -3.19, -2.712, -2.487, -2.24, -2.141, -1.887, -1.812, -1.55, -1.288}};

// Null for a missing or an empty member list, so callers need only one test before using the
// member.
const CMember* FirstMember(const CMemberGroup& group)
{
    return group.Members && !group.Members->empty() ? group.Members->front() : nullptr;
}

// The branch of a curve of (displacement, load) points for one side.
void AddBranch(std::vector<LimitGraphPoint>& out, double displacement, double load, bool tension)
{
    if (tension) {
        // A point at displacement 0 passes this test and the one below, so it belongs to both
        // branches.
        if (displacement >= 0.0) out.push_back({displacement, load});
    } else if (displacement <= 0.0) {
        // Both signs are turned, so a compression point (-0.02, -30) is drawn as (0.02, 30).
        out.push_back({-displacement, -load});
    }
}

} // namespace

// The result is a row of the coefficient tables. Callers must test for -1 themselves, since
// ComputeShorteningCurve would clamp it to row 0 and return a curve anyway.
int LimitShapeClass(int sectionType)
{
    switch (sectionType) {
    case 2:
    case 5:
    case 24: return 0;
    case 6: return 1;
    case 7:
    case 8:
    case 9:
    case 25: return 2;
    default: return -1;
    }
}

// Evaluates area x A x exp(slenderness x B / 1000) for the 19 steps while tracking the peak, then
// moves the whole curve. For class 0, area 1, slenderness 0 and capacity 40, the peak is 34.958,
// the shift 5.042 and the first force 5.078 + 5.042 = 10.12.
void ComputeShorteningCurve(int shapeClass, double area, double slenderness, double capacity, double forces[19])
{
    const int c = std::clamp(shapeClass, 0, 2);
    const double s = std::min(slenderness, 300.0);
    double peak = 0.0;
    for (int k = 0; k < 19; ++k) {
        forces[k] = area * kShorteningA[c][k] * std::exp(s * kShorteningB[c][k] * 0.001);
        peak = k == 0 ? forces[k] : std::max(peak, forces[k]);
    }
    // A shift and not a scaling: differences between steps are kept, and only the peak is certain
    // to land on the capacity.
    for (int k = 0; k < 19; ++k) forces[k] += capacity - peak;
}

std::vector<LimitGraphPoint> AnalyticShorteningCurve(const CMemberGroup& group)
{
    std::vector<LimitGraphPoint> points;
    const CMember* first = FirstMember(group);
    if (!first || !group.Section || !group.Capacity) return points;
    const int shapeClass = LimitShapeClass(group.Section->ShapeType);
    if (shapeClass < 0) return points;
    const CCapacity& capacity = *group.Capacity;
    // Picks the axis with the larger slenderness ratio, X on a tie, so that the braced length
    // below belongs to the same axis as klr.
    const bool aboutX = capacity.KLRx >= capacity.KLRz;
    const double klr = std::max(capacity.KLRx, capacity.KLRz);
    const double Lu = aboutX ? group.BracedLengthX : group.BracedLengthZ;
    // A limit capacity of 0 means none was given, and the computed capacity is used.
    const double Pc =
        group.LimitCompressionCapacity != 0.0 ? group.LimitCompressionCapacity : capacity.CompressionCapacity;
    double forces[19];
    ComputeShorteningCurve(shapeClass, group.Section->Area, klr, Pc, forces);
    const double L = first->Length;
    // The origin is added separately, as the 19 forces start at the first step and the shift would
    // otherwise move the curve's start off zero.
    points.push_back({0.0, 0.0});
    for (int k = 0; k < 19; ++k) {
        const int j = k + 1;
        // The steps run from 0.05 to 0.95, multiplied by member length over braced length. With L
        // = 20 and Lu = 10 the first x is 0.05 x 240 / 120 = 0.1. Without a positive braced length
        // the plain fraction is used, which avoids a division by zero.
        const double x = Lu > 0.0 ? j / 20.0 * (L * 12.0) / (Lu * 12.0) : j / 20.0;
        points.push_back({x, forces[k]});
    }
    return points;
}

// Zeros are passed over and do not make a selection mixed: {0, 3, 3} gives 3, {3, 0, 5} gives -1,
// and {0, 0} or an empty list gives 0.
int CommonCurveNumber(const std::vector<int>& numbers)
{
    int n = 0;
    for (int number : numbers) {
        if (n == -1) break;
        if (number == 0) continue;
        if (n == 0)
            n = number;
        else if (n != number)
            n = -1;
    }
    return n;
}

std::vector<LimitGraphPoint> LimitCurveForGroup(CMemberGroup& group, int curve, bool tension)
{
    std::vector<LimitGraphPoint> points;
    if (curve == 0) return points;
    const CCapacity* capacity = group.Capacity;
    // The group's own curve goes through its own scaling with both capacities, 0 when it has none.
    // If no scaled curve comes back the result is empty; the catalogue is not tried instead.
    if (curve == group.LimitCurve) {
        const std::vector<LimitCurvePoint>* scaled = group.GetScaledLimitCurve(
            capacity ? capacity->CompressionCapacity : 0.0, capacity ? capacity->TensionCapacity : 0.0);
        if (scaled)
            for (const LimitCurvePoint& p : *scaled) AddBranch(points, p.Displacement, p.Load, tension);
        return points;
    }
    const CMember* first = FirstMember(group);
    if (!first || !group.Section || !group.Material || !capacity) return points;
    double P;
    if (tension)
        P = group.LimitTensionCapacity != 0.0 ? group.LimitTensionCapacity : capacity->TensionCapacity;
    else
        P = group.LimitCompressionCapacity != 0.0 ? group.LimitCompressionCapacity : capacity->CompressionCapacity;
    // The axial deformation at capacity, with the length turned from feet into inches. L = 10, P =
    // 29, A = 1 and E = 29000 give 120 x 29 / 29000 = 0.12. A zero area or E yields inf or nan
    // here, which the isfinite test below catches.
    const double D = first->Length * 12.0 * P / group.Section->Area / group.Material->E;
    const CLimitCurves* catalogue = GetLimitCurves();
    if (!catalogue || !std::isfinite(D)) return points;
    std::vector<const CurvePoint*> curvePoints;
    catalogue->GetCurvePoints(curve, curvePoints);
    for (const CurvePoint* p : curvePoints) {
        // Catalogue displacements are normalised so that 0.05 stands for the deformation at
        // capacity: with D = 0.12, a displacement of 0.025 is drawn at 0.06. Loads are fractions
        // of P.
        const double x = p->displacement * D / 0.05;
        const double y = P * p->load;
        if (tension) {
            if (p->displacement >= 0.0) points.push_back({x, y});
        } else if (p->displacement <= 0.0) {
            points.push_back({-x, -y});
        }
    }
    return points;
}

// The side a member falls on is decided by its change of length and not by the sign of its force.
// Members lacking a joint in the selected body or a force for the load case are left out one by
// one.
std::vector<LimitGraphPoint> LimitAnalysisPoints(CModelData& model, int body, const std::string& groupLine, bool tension)
{
    std::vector<LimitGraphPoint> points;
    if (!model.AnalysisComplete || !model.Limit) return points;
    CBody* selected = model.GetBody(body);
    CConfig* config = model.GetComponentConfigurationConfig(model.Config);
    if (!selected || !config) return points;
    const CMemberGroup* group = config->FindMemberGroupByLine(groupLine);
    if (!group || group->BodyNumber != body || !group->Members || group->Members->empty()) return points;
    int lc = 0;
    // Translates the label in model.LC into a load case number. Numbers start at 1, so 0 can mean
    // not found, and the first matching label ends the search.
    for (int i = 1; i <= model.LoadCaseCount() && lc == 0; ++i)
        if (model.GetLoadCaseLabel(static_cast<std::uint16_t>(i)) == model.LC) lc = i;
    if (lc == 0) return points;
    for (const CMember* member : *group->Members) {
        if (!member || !selected->GetJoint(member->JtA) || !selected->GetJoint(member->JtB)) continue;
        const JointDisplacementStruct a = config->Displacements.GetDisplacement(member->JtA, lc);
        const JointDisplacementStruct b = config->Displacements.GetDisplacement(member->JtB, lc);
        // The relative displacement of the two ends projected on (Cx, Cy, Cz), positive for
        // elongation. A difference of (0.3, 0.4, 0) with (0.6, 0.8, 0) gives 0.18 + 0.32 = 0.5.
        const double d = (b.dx - a.dx) * member->Cx + (b.dy - a.dy) * member->Cy + (b.dz - a.dz) * member->Cz;
        // A change of exactly 0 passes for either side.
        if (tension ? d < 0.0 : d > 0.0) continue;
        // Forces are indexed by the load case number itself, so the list must be longer than lc.
        if (!member->Forces || member->Forces->size() <= static_cast<std::size_t>(lc)) continue;
        const MemberForce* force = (*member->Forces)[static_cast<std::size_t>(lc)].get();
        if (force) points.push_back({std::fabs(d), std::fabs(force->Axial)});
    }
    return points;
}

std::vector<LimitGraphPoint> CVAHistogramOutline(CRandom& random, int set)
{
    std::vector<LimitGraphPoint> points;
    // Has to come before the range check, which relies on the set count of the data read here.
    random.ReadRandomData();
    if (set < 1 || set > random.GetSetCount()) return points;
    const std::uint16_t n = static_cast<std::uint16_t>(set);
    // The first bar's width is used for all bars, so the bins are taken to be equally wide.
    const double w = random.GetHistogramBin(n, 1) - random.GetHistogramBin(n, 0);
    const CRandomData* data = random.GetSet(set);
    for (int i = 0; i < CRandomData::kBinCount; ++i) {
        const double l = random.GetHistogramBin(n, i);
        const double c = data ? data->GetBinCount(i) : 0.0;
        // Goes up the left edge, across and down the right edge. A bar at 0.9 with width 0.02 and
        // count 5 gives (0.9, 0), (0.9, 5), (0.92, 5), (0.92, 0). A missing data set gives bars of
        // height 0.
        points.push_back({l, 0.0});
        points.push_back({l, c});
        points.push_back({l + w, c});
        points.push_back({l + w, 0.0});
    }
    return points;
}

// Fills the result in stages and returns at the first one that cannot be done, so HasCapacity,
// HasForce and Rated tell which fields are meaningful. Read Norm, DeflectionRatio and Flag only
// when Rated is set.
LimitMemberRating RateLimitMember(const CConfig& config, const CMember& member, const CMemberGroup& group,
                                  int loadCase)
{
    LimitMemberRating r;
    const CCapacity* capacity = group.Capacity;
    if (capacity) {
        r.HasCapacity = true;
        r.CompressionCapacity =
            group.LimitCompressionCapacity != 0.0 ? group.LimitCompressionCapacity : capacity->CompressionCapacity;
        r.TensionCapacity =
            group.LimitTensionCapacity != 0.0 ? group.LimitTensionCapacity : capacity->TensionCapacity;
    }
    const MemberForce* force = loadCase > 0 ? MemberForceAt(&member, loadCase) : nullptr;
    if (!force) return r;
    r.HasForce = true;
    r.Force = force->Axial;
    const JointDisplacementStruct a = config.Displacements.GetDisplacement(member.JtA, loadCase);
    const JointDisplacementStruct b = config.Displacements.GetDisplacement(member.JtB, loadCase);
    r.Delta = (b.dx - a.dx) * member.Cx + (b.dy - a.dy) * member.Cy + (b.dz - a.dz) * member.Cz;
    if (!capacity) return r;
    // A Delta of 0 counts as compression. The absolute value keeps the sign of the compression
    // capacity out of Norm, whose sign on that side then comes from Delta.
    const double P = r.Delta > 0.0 ? r.TensionCapacity : std::fabs(r.CompressionCapacity);
    const double A = group.Section ? group.Section->Area : 0.0;
    const double E = group.Material ? group.Material->E : 0.0;
    if (P == 0.0 || member.Length == 0.0 || A == 0.0 || E == 0.0) return r;
    const double atCapacity = P * member.Length * 12.0 / (A * E);
    // The zero tests above do not cover overflow or underflow in the division, which could still
    // give inf or 0 here.
    if (!std::isfinite(atCapacity) || atCapacity == 0.0) return r;
    // Puts the deformation on the scale where 0.05 is the deformation at capacity: Delta -0.06
    // with 0.12 at capacity gives -0.025.
    const double norm = r.Delta * 0.05 / atCapacity;
    if (!std::isfinite(norm)) return r;
    r.Rated = true;
    r.Norm = norm;
    r.DeflectionRatio = config.GetMemberDeflectionRatio(&member, loadCase, 2);
    // An unusable ratio is replaced by 0 but does not withdraw the rating.
    if (!std::isfinite(r.DeflectionRatio)) r.DeflectionRatio = 0.0;
    // Beyond 0.05 the member has passed its deformation at capacity; above 0.045, which is 90
    // percent of it, it is near. A norm of -0.06 reads as shortening if the group has a limit
    // curve and as an overstressed elastic member if not.
    if (std::fabs(norm) > 0.05)
        r.Flag = group.LimitCurve != 0 ? (norm > 0.0 ? "Large Axial Elongation" : "Large Axial Shortening")
                                       : "Overstressed Elastic Member";
    else if (std::fabs(norm) > 0.045)
        r.Flag = "Near Capacity";
    return r;
}
