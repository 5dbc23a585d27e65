/*
 * Turns clearance entries into the line segments and points of an envelope, all in plot inches.
 * Build chooses the I-string or V-string routine for an entry. Both routines take the hanging
 * points from GetInsulatorClearancePoints in the insulator's own frame, move them to the joints
 * and pass conductor points to AddConductorRun, which continues them along the line. Results are
 * appended to lines_ and points_, so Clear must run first when an old envelope is to be replaced.
 */
#include "view/ClearanceEnvelope.h"

#include "model/Config.h"
#include "model/Insulator.h"
#include "model/Joint.h"
#include "model/ModelData.h"
#include "model/NumberText.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDegrees = 0.0174532925199;

// The joint of an entry's label in the configuration; null for a label that
// is no joint label at all.
const CJoint* EntryJoint(const CConfig& config, std::int32_t label)
{
    // The cast below keeps 16 bits, so without this test label 65537 would turn into joint 1.
    if (label < 1 || label > 0xFFFF) return nullptr;
    return config.GetJoint(static_cast<std::uint16_t>(label));
}

CCInsulatorPoint Placed(const CCInsulatorPoint& p, double x, double y, double z)
{
    // Copying the whole point first lets diameter, conductor, excluded and connect survive the
    // move.
    CCInsulatorPoint q = p;
    q.x = x;
    q.y = y;
    q.z = z;
    return q;
}

} // namespace

void GetInsulatorClearancePoints(const CModelData* model, const std::string& name,
                                 std::vector<CCInsulatorPoint>& points, bool noAttachment)
{
    const CInsulator* insulator = model ? model->FindInsulator(name) : nullptr;
    if (!insulator) return;
    const double h = 12.0 * insulator->Height;
    // The lowest point the string itself reaches: its own length, or higher
    // where a conductor or a ring hangs above that.
    double bottom = -h;
    // Values[2] counts up from the string's lower end, hence the minus h. With h = 60, a conductor
    // at 6 gives -54, and the string's line stops there instead of at -60.
    for (const InsulatorSubConductorData& sub : insulator->SubConductors) bottom = std::max(bottom, sub.Values[2] - h);
    for (const InsulatorGradingRingData& ring : insulator->GradingRings) {
        bottom = std::max(bottom, ring.Values[2] - h);
        bottom = std::max(bottom, ring.Values[5] - h);
    }
    // Both string points are excluded, so they draw the string without being measured. The second
    // one's connect refers to the point just before it, so the two must stay adjacent.
    if (!noAttachment) {
        CCInsulatorPoint top;
        top.excluded = 1;
        points.push_back(top);
        CCInsulatorPoint end;
        end.z = bottom;
        end.excluded = 1;
        end.connect = 1;
        points.push_back(end);
    }
    for (const InsulatorSubConductorData& sub : insulator->SubConductors) {
        CCInsulatorPoint p;
        p.y = sub.Values[1];
        p.z = sub.Values[2] - h;
        p.diameter = sub.Values[0];
        p.conductor = 1;
        points.push_back(p);
    }
    for (const InsulatorGradingRingData& ring : insulator->GradingRings) {
        CCInsulatorPoint first;
        first.x = ring.Values[0];
        first.y = ring.Values[1];
        first.z = ring.Values[2] - h;
        points.push_back(first);
        CCInsulatorPoint second;
        second.x = ring.Values[3];
        second.y = ring.Values[4];
        second.z = ring.Values[5] - h;
        // Joins this point to the one pushed just before it; nothing may be inserted between the
        // pair.
        second.connect = 1;
        points.push_back(second);
    }
}

void CClearanceEnvelope::Clear()
{
    lines_.clear();
    points_.clear();
}

void CClearanceEnvelope::AddLine(const CCInsulatorPoint& a, const CCInsulatorPoint& b)
{
    lines_.push_back({a.x, a.y, a.z, b.x, b.y, b.z});
}

void CClearanceEnvelope::Build(const CConfig& config, const std::vector<const CConductorClearancePlotInfo_V9*>& entries)
{
    const CModelData* model = config.Model;
    if (!model) return;
    for (const CConductorClearancePlotInfo_V9* entry : entries) {
        if (!entry) continue;
        const CInsulator* insulator = model->FindInsulator(entry->InsulatorName);
        if (!insulator) continue;
        if (insulator->IsIString != 0)
            AddIString(config, *entry);
        else
            AddVString(config, *entry);
    }
}

void CClearanceEnvelope::AddConductorRun(const CCInsulatorPoint& c, double x0, const CConductorClearancePlotInfo_V9& entry)
{
    const double lo = std::clamp(entry.RangeMin, -kRangeLimit, kRangeLimit);
    const double hi = std::clamp(entry.RangeMax, -kRangeLimit, kRangeLimit);
    // A step of 1 inch or less becomes 1, which with the clamped range keeps a run to 2000
    // segments at most.
    const double step = entry.RangeStep > 1.0 ? entry.RangeStep : 1.0;
    if (!(hi > lo)) return;
    // Each side takes half the line angle plus the departure angle: 20 and 5 degrees give a turn
    // of 15 degrees.
    const double turn = std::tan((entry.LineAngle / 2.0 + entry.DepartureAngle) * kDegrees);
    const double slopePositive = std::tan(entry.SlopePositive * kDegrees);
    const double slopeNegative = std::tan(entry.SlopeNegative * kDegrees);
    // The conductor at offset o along the line: it turns away from +Y by the
    // line angle on both sides of x0 and drops by the side's slope.
    auto at = [&](double o) {
        CCInsulatorPoint p = Placed(c, c.x + o, c.y, c.z);
        const double dx = c.x + o - x0;
        if (dx < 0.0) {
            // dx is negative here, so adding moves the point towards -Y just as the subtraction
            // does on the other side. With turn 0.1, dx = -100 and dx = 100 both lower y by 10.
            p.y += dx * turn;
            p.z += dx * slopeNegative;
        } else if (dx > 0.0) {
            p.y -= dx * turn;
            p.z += dx * slopePositive;
        }
        return p;
    };
    // Offsets are counted from lo, so no rounding piles up along the run.
    for (long i = 0;; ++i) {
        const double o = lo + static_cast<double>(i) * step;
        if (!(o < hi)) break;
        // The last segment is cut at hi: a range of 0 to 10 with step 4 gives segments 0-4, 4-8
        // and 8-10, and points at 0, 4, 8 and 10.
        const double e = std::min(o + step, hi);
        const CCInsulatorPoint from = at(o);
        AddLine(from, at(e));
        points_.push_back(from);
        if (e >= hi) {
            CCInsulatorPoint last = at(hi);
            last.excluded = 0;
            points_.push_back(last);
            break;
        }
    }
}

void CClearanceEnvelope::AddIString(const CConfig& config, const CConductorClearancePlotInfo_V9& entry)
{
    const CJoint* joint = EntryJoint(config, entry.Joint1);
    if (!joint) return;
    std::vector<CCInsulatorPoint> insulator;
    GetInsulatorClearancePoints(config.Model, entry.InsulatorName, insulator, false);
    const double jx = joint->X * 12.0, jy = joint->Y * 12.0, jz = joint->Z * 12.0;

    const double lo = std::min(entry.SwingMin, entry.SwingMax) * kDegrees;
    const double hi = std::max(entry.SwingMin, entry.SwingMax) * kDegrees;
    // n steps make n + 1 positions: -30 to 30 degrees in 10 steps is 6 degrees a step and 11
    // positions.
    const int n = std::clamp<std::int32_t>(entry.SwingSteps, 1, kMaxSwingSteps);
    const double step = (hi - lo) / n;

    std::vector<CCInsulatorPoint> rotated(insulator.size());
    double a = lo;
    for (;;) {
        // Within half a step of hi the angle becomes exactly hi, so rounding in the repeated
        // addition cannot lose the last position. With equal limits the step is 0 and the loop
        // ends after one position.
        if (step / 2.0 > std::fabs(hi - a)) a = hi;
        // About the frame's x axis: a positive angle swings a point below the
        // attachment towards -Y.
        for (std::size_t k = 0; k < insulator.size(); ++k) {
            const CCInsulatorPoint& p = insulator[k];
            const double r = std::sqrt(p.y * p.y + p.z * p.z);
            // The angle is measured from +z, so a point straight below has 180 degrees. One 60
            // below, swung by 30, lands at y = -30 and z of about -52 from the joint.
            const double phi = std::atan2(p.y, p.z) + a;
            rotated[k] = Placed(p, jx + p.x, jy + r * std::sin(phi), jz + r * std::cos(phi));
        }
        for (std::size_t k = 1; k < rotated.size(); ++k)
            if (rotated[k].connect) AddLine(rotated[k], rotated[k - 1]);
        points_.insert(points_.end(), rotated.begin(), rotated.end());
        for (const CCInsulatorPoint& p : rotated)
            if (p.conductor) AddConductorRun(p, jx, entry);
        if (a >= hi) break;
        a += step;
        if (a > hi + step / 10.0) break;
    }
}

void CClearanceEnvelope::AddVString(const CConfig& config, const CConductorClearancePlotInfo_V9& entry)
{
    const CJoint* j1 = EntryJoint(config, entry.Joint1);
    const CJoint* j2 = EntryJoint(config, entry.Joint2);
    const CInsulator* insulator = config.Model ? config.Model->FindInsulator(entry.InsulatorName) : nullptr;
    if (!j1 || !j2 || !insulator) return;
    double angle = ParseLeadingDouble(insulator->VStringAngle);
    // An angle of zero or less falls back to 45 degrees.
    if (angle <= 0.0) angle = 45.0;
    const double theta = angle * 3.14159265359 / 180.0;
    const double h = 12.0 * insulator->Height;

    // The conductor attachment: the lower end of the legs, below joint 2.
    CCInsulatorPoint apex;
    apex.x = j2->X * 12.0;
    // Joint 2 alone fixes the apex: with h = 60 and 45 degrees it lies 60 below that joint and 60
    // towards -Y. Joint 1 only supplies the top of the other leg.
    apex.y = j2->Y * 12.0 - h * std::tan(theta);
    apex.z = j2->Z * 12.0 - h;
    CCInsulatorPoint top2;
    top2.x = j2->X * 12.0;
    top2.y = j2->Y * 12.0;
    top2.z = j2->Z * 12.0;
    CCInsulatorPoint top1;
    top1.x = j1->X * 12.0;
    top1.y = j1->Y * 12.0;
    top1.z = j1->Z * 12.0;
    AddLine(top2, apex);
    AddLine(top1, apex);

    std::vector<CCInsulatorPoint> hanging;
    // The legs are already drawn above, so the straight string is left out.
    GetInsulatorClearancePoints(config.Model, entry.InsulatorName, hanging, true);
    // Frame points are measured from the insulator's lower end.
    for (std::size_t k = 0; k < hanging.size(); ++k) {
        const CCInsulatorPoint& p = hanging[k];
        // Adding h undoes the shift made in the insulator frame: a conductor 6 above the lower end
        // comes out 6 above the apex. Going upwards through the list, the previous point is
        // already placed when a line is drawn to it.
        hanging[k] = Placed(p, apex.x + p.x, apex.y + p.y, apex.z + p.z + h);
        if (k > 0 && hanging[k].connect) AddLine(hanging[k], hanging[k - 1]);
    }
    points_.insert(points_.end(), hanging.begin(), hanging.end());
    for (const CCInsulatorPoint& p : hanging)
        if (p.conductor) AddConductorRun(p, apex.x, entry);
}
