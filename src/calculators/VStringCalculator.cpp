/*
 * Resolves a load at the apex of a V of two legs into the force on each joint, then offers the
 * outcome as result lines, a sketch and printed text. SetText stores a text and runs
 * OnInputChange, which clears the old results, turns texts_ into values_ through ReadInputs, goes
 * on to CalculateForces only if that succeeds, and copies the sketch values last. Both steps
 * append to resultLines_ and neither empties it. Drawing and printing only read what the last pass
 * left.
 */
#include "calculators/VStringCalculator.h"

#include "generation/VStringLoads.h"
#include "model/NumberCheck.h"
#include "model/NumberText.h"
#include "model/RecordTokenizer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double kPi = 3.14159265359;
// Stands in for a zero drop from joint 1 to the apex, which would otherwise be a divisor of zero
// in the slope of leg 1.
constexpr double kSmallDrop = 1e-7;

struct FieldInfo {
    const char* label;
    const char* printName;
    const char* printUnit;
    const char* start;
    const char* error;
};

// Indexed by VStringField, so the rows must keep the order of that enum. A row left out would
// still compile, with null pointers in the last place.
const FieldInfo kFields[kVStringFieldCount] = {
    {"Jnt1 Y", "Jnt1 Y", "feet", "5", "Error - invalid number in Jnt1 Y field"},
    {"Jnt1 Z", "Jnt1 Z", "feet", "20", "Error - invalid number in Jnt1 Z field"},
    {"Jnt2 Y", "Jnt2 Y", "feet", "15", "Error - invalid number in Jnt2 Y field"},
    {"Jnt2 Z", "Jnt2 Z", "feet", "20", "Error - invalid number in Jnt2 Z field"},
    {"Angle", "Angle", "degrees", "45", "Error - invalid number in Angle field"},
    {"h", "H", "feet", "5", "Error - invalid number in H field"},
    {"Px", "Px", "kips", "10", "Error - invalid number in PX field"},
    {"Py", "Py", "kips", "10", "Error - invalid number in PY field"},
    {"Pz", "Pz", "kips", "-11", "Error - invalid number in PZ field"},
};

bool ValidField(int field) { return field >= 0 && field < kVStringFieldCount; }

// The apex: h below joint 2, h tan(angle) from it toward joint 1.
std::pair<double, double> Apex(double y1, double y2, double z2, double theta, double h)
{
    const double reach = h * std::tan(theta);
    // Equal Y counts as joint 1 on the left. With the start values reach = 5 tan 45 = 5, so the
    // apex is at Y 15 - 5 = 10 and Z 20 - 5 = 15.
    return {y1 <= y2 ? y2 - reach : y2 + reach, z2 - h};
}

} // namespace

CVStringCalculator::CVStringCalculator()
{
    // Fills the texts directly: SetText would recalculate after each one, with later texts still
    // empty.
    for (int field = 0; field < kVStringFieldCount; ++field) texts_[field] = kFields[field].start;
    OnInputChange();
}

const char* CVStringCalculator::FieldLabel(int field) { return ValidField(field) ? kFields[field].label : ""; }
const char* CVStringCalculator::PrintName(int field) { return ValidField(field) ? kFields[field].printName : ""; }
const char* CVStringCalculator::PrintUnit(int field) { return ValidField(field) ? kFields[field].printUnit : ""; }

void CVStringCalculator::SetText(int field, const std::string& text)
{
    if (!ValidField(field)) return;
    texts_[field] = text;
    OnInputChange();
}

void CVStringCalculator::OnInputChange()
{
    // Cleared first because CalculateForces sets the joint forces only on success; otherwise a
    // refused input would still show the forces of the one before.
    resultLines_.clear();
    joint1_ = {};
    joint2_ = {};
    if (ReadInputs()) CalculateForces();
    // Copied even after a refusal, with 0 for a refused field and those after it. A bad Angle text
    // leaves angle and h at 0, which puts the apex on joint 2.
    sketch_ = {values_[VStringJnt1Y], values_[VStringJnt1Z], values_[VStringJnt2Y],
               values_[VStringJnt2Z], values_[VStringAngle], values_[VStringH]};
}

bool CVStringCalculator::IsValidNumber(int field) const
{
    return CheckNumberText(texts_[field], {false, true, true}) == NumberProblem::None;
}

double CVStringCalculator::GetValue(int field) const { return ParseLeadingDouble(texts_[field]); }

int CVStringCalculator::ReadInputs()
{
    values_ = {};
    for (int field = 0; field < kVStringFieldCount; ++field) {
        // A number beyond the fields' range (1e308 feet) passes the text rule
        // but leaves the statics without meaning: it is refused alike.
        if (!IsValidNumber(field) || !IsFieldValueInRange(GetValue(field))) {
            resultLines_.emplace_back(kFields[field].error);
            return 0;
        }
        values_[field] = GetValue(field);
    }
    // Reached only with all nine numbers in values_, so the sketch still gets the full geometry
    // after one of these refusals. The first match wins.
    const char* refusal = nullptr;
    if (values_[VStringAngle] <= 0.0)
        refusal = "Error - Angle must be greater than 0 degrees";
    else if (values_[VStringAngle] >= 90.0)
        refusal = "Error - Angle must be less than 90 degrees";
    else if (values_[VStringH] <= 0.0)
        refusal = "Error - H must be greater than 0";
    else if (values_[VStringPz] >= 0.0)
        refusal = "Error - PZ must be less than 0";
    if (refusal) {
        resultLines_.emplace_back(refusal);
        return 0;
    }
    return 1;
}

void CVStringCalculator::CalculateForces()
{
    double y1 = values_[VStringJnt1Y], z1 = values_[VStringJnt1Z];
    double y2 = values_[VStringJnt2Y], z2 = values_[VStringJnt2Z];
    double theta = values_[VStringAngle] * kPi / 180.0;
    double h = values_[VStringH];
    const double px = values_[VStringPx], py = values_[VStringPy], pz = values_[VStringPz];

    // Joint 1 to the left from here on; theta and h describe the leg to joint 2.
    const bool exchanged = y1 > y2;
    if (exchanged) {
        // Must run before the swap: it finds the apex from the joints as entered, then measures
        // the leg to entered joint 1, which becomes the right-hand one. Joints at Y 15 and 5, both
        // at Z 20, with 45 degrees and h 5 give an apex at Y 10, Z 15, so h = 20 - 15 = 5 and
        // theta = atan(5 / 5) = 45 degrees.
        const auto [ay, az] = Apex(y1, y2, z2, theta, h);
        h = z1 - az;
        theta = std::fabs(std::atan((y1 - ay) / h));
        std::swap(y1, y2);
        std::swap(z1, z2);
    }
    // Joints one above the other, or at one point, leave the joint line
    // without a slope.
    if (y1 == y2) {
        resultLines_.emplace_back("Error - Jnt1 Y and Jnt2 Y must be different");
        return;
    }

    const double dy = y2 - y1;
    const double dz = z2 - z1;
    // Drop from joint 1 to the apex; negative when the apex is the higher of the two.
    double h1 = h - dz;
    if (h1 == 0.0) h1 = kSmallDrop;
    // The horizontal run from joint 1 to the apex over its drop: (10 - 5) / 5 with the start
    // values, so 45 degrees.
    const double phi1 = std::atan((dy - h * std::tan(theta)) / h1);
    const double alpha = std::atan(dz / dy);
    // The legs' angles from the normal to the joint line.
    const double u = std::tan(phi1 - alpha);
    const double v = std::tan(theta + alpha);
    const double c = std::cos(alpha);
    const double s = std::sin(alpha);
    const double vertical = -pz;
    // Load normal to the joint line in the vertical plane, and along it from
    // joint 1 toward joint 2; F is the normal load in the plane the V swings to.
    const double C = c * vertical + s * py;
    const double D = c * py - s * vertical;
    const double F = std::sqrt(C * C + px * px);
    // Solves a1 + a2 = F and u a1 - v a2 = D, the balance across and along the joint line. The
    // start values give u = v = 1, C = 11, D = 10 and F = sqrt(221) = 14.866, so a1 = 24.866 / 2 =
    // 12.433 and a2 = 4.866 / 2 = 2.433.
    const double a1 = (F * v + D) / (u + v);
    const double a2 = (F * u - D) / (u + v);
    const double K = u * a1;
    const double G = v * a2;
    // C / F takes the part of each normal force that lies in the vertical plane; the rest acts
    // along X.
    const double F1 = a1 * C / F;
    const double F2 = a2 * C / F;
    // The X share of each leg's normal force, a Px / F (= Px F1 / C without
    // dividing by a normal load that may be zero).
    std::array<double, 3> j1 = {px * a1 / F, c * K + s * F1, s * K - c * F1};
    // Turning by alpha brings the forces back to Y and Z. The start values give j1 = (8.363,
    // 12.433, -9.200) and j2 = (1.637, -2.433, -1.800), which add up to the load (10, 10, -11).
    std::array<double, 3> j2 = {px * a2 / F, -(c * G - s * F2), -(s * G + c * F2)};

    // A zero F or u + v arrives here as a NaN or an infinity, so the divisions above have no
    // checks of their own.
    const double all[] = {u, v, a1, a2, K, G, F1, F2, j1[0], j1[1], j1[2], j2[0], j2[1], j2[2]};
    // Forces that are no numbers, or that balance the load only to within
    // more than a millionth of it (a V so flat that the legs' shares are lost
    // in rounding), are no result.
    const double load = std::max({1.0, std::fabs(px), std::fabs(py), std::fabs(pz)});
    const double balance[] = {j1[0] + j2[0] - px, j1[1] + j2[1] - py, j1[2] + j2[2] - pz};
    bool resolved = std::all_of(std::begin(all), std::end(all), [](double value) { return std::isfinite(value); });
    // For the start load the limit is 11 * 1e-6 = 1.1e-5 kips on each axis.
    for (double error : balance) resolved = resolved && std::fabs(error) <= 1e-6 * load;
    if (!resolved) {
        resultLines_.emplace_back("Error - the V-string forces cannot be resolved for this geometry and load");
        return;
    }

    // A leg that would have to push carries nothing; a leg square to the joint
    // line (K or G zero) still carries its share.
    const double magnitude = std::sqrt(px * px + py * py + pz * pz);
    // Tested before the swap back, while j1 still means the left joint. If both tests hold, the
    // second assignment stands and j1 takes the whole load.
    if (IsSlackVStringLeg(a1, K, F1, magnitude)) {
        j1 = {0.0, 0.0, 0.0};
        j2 = {px, py, pz};
    }
    if (IsSlackVStringLeg(a2, G, F2, magnitude)) {
        j1 = {px, py, pz};
        j2 = {0.0, 0.0, 0.0};
    }
    // Returns to the joints as entered, which the result lines and the stored forces refer to.
    if (exchanged) std::swap(j1, j2);
    joint1_ = j1;
    joint2_ = j2;

    const double leg1 = std::sqrt(j1[0] * j1[0] + j1[1] * j1[1] + j1[2] * j1[2]);
    const double leg2 = std::sqrt(j2[0] * j2[0] + j2[1] * j2[1] + j2[2] * j2[2]);
    resultLines_.push_back(Format("Jnt1 X Force = %6.6f kips", j1[0]));
    resultLines_.push_back(Format("Jnt1 Y Force = %6.6f kips", j1[1]));
    resultLines_.push_back(Format("Jnt1 Z Force = %6.6f kips", j1[2]));
    resultLines_.push_back(Format("VString 1 Force = %6.6f kips", leg1));
    resultLines_.emplace_back();
    resultLines_.push_back(Format("Jnt2 X Force = %6.6f kips", j2[0]));
    resultLines_.push_back(Format("Jnt2 Y Force = %6.6f kips", j2[1]));
    resultLines_.push_back(Format("Jnt2 Z Force = %6.6f kips", j2[2]));
    resultLines_.push_back(Format("VString 2 Force = %6.6f kips", leg2));
    resultLines_.emplace_back();
    // What rounding leaves over; exactly 0 when one leg has taken the whole load.
    resultLines_.push_back(Format("Equilbrium error X,Y,Z = %g, %g, %g kips", j1[0] + j2[0] - px, j1[1] + j2[1] - py,
                                  j1[2] + j2[2] - pz));
}

DeviceDrawing CVStringCalculator::DrawSketch(const VStringSketchValues& in, const DeviceRect& rect)
{
    DeviceDrawing drawing;
    const double theta = in.angle * kPi / 180.0;
    const auto [ay, az] = Apex(in.y1, in.y2, in.z2, theta, in.h);
    const double minY = std::min({in.y1, in.y2, ay}), maxY = std::max({in.y1, in.y2, ay});
    const double minZ = std::min({in.z1, in.z2, az}), maxZ = std::max({in.z1, in.z2, az});
    // One scale for both axes keeps the angles true. The start V spans 10 by 5 feet, so a 200 by
    // 200 rectangle gives min(20, 40) = 20. A single zero extent yields infinity and leaves the
    // choice to the other axis.
    const double scale = std::min(std::fabs(rect.Width() / (maxY - minY)), std::fabs(rect.Height() / (maxZ - minZ)));
    if (!std::isfinite(scale)) return drawing;
    const int midX = (rect.left + rect.right) / 2;
    const int midY = (rect.top + rect.bottom) / 2;
    const double centreY = 0.5 * (minY + maxY), centreZ = 0.5 * (minZ + maxZ);
    const auto map = [&](double y, double z, DevicePoint& p) {
        // Z grows upward and device y downward, hence the minus.
        return ToDeviceUnits(midX + (y - centreY) * scale, p.x) && ToDeviceUnits(midY - (z - centreZ) * scale, p.y);
    };
    DevicePoint j1, j2, apex;
    if (!map(in.y1, in.z1, j1) || !map(in.y2, in.z2, j2) || !map(ay, az, apex)) return drawing;
    const int r = std::max(rect.Width(), rect.Height()) / 35;
    // The fit above uses the joint centres, so a circle at the edge reaches r beyond rect; the
    // inset in PaintSketch leaves room for it.
    drawing.items.push_back(DeviceEllipse{{j1.x - r, j1.y - r, j1.x + r + 1, j1.y + r + 1}, kVStringJoint1Colour});
    drawing.items.push_back(DeviceEllipse{{j2.x - r, j2.y - r, j2.x + r + 1, j2.y + r + 1}, kVStringJoint2Colour});
    drawing.items.push_back(DeviceLine{j1, apex});
    drawing.items.push_back(DeviceLine{apex, j2});
    return drawing;
}

DeviceDrawing CVStringCalculator::PaintSketch(const DeviceRect& client) const
{
    DeviceDrawing drawing;
    drawing.items.push_back(DeviceFill{client, kDeviceWhite});
    const DeviceRect inner{client.left + 10, client.top + 10, client.right - 10, client.bottom - 10};
    // The temporary drawing lives until the loop ends, so its items can be moved out.
    for (DeviceItem& item : DrawSketch(sketch_, inner).items) drawing.items.push_back(std::move(item));
    return drawing;
}

StringList CVStringCalculator::PrintLines() const
{
    StringList lines{"Input:"};
    // Prints the texts and not values_, so a refused entry appears as typed, with its error under
    // the results.
    for (int field = 0; field < kVStringFieldCount; ++field)
        lines.push_back(Format("  %s = %s %s", kFields[field].printName, texts_[field].c_str(), kFields[field].printUnit));
    lines.emplace_back();
    lines.emplace_back("Results:");
    for (const std::string& line : resultLines_) lines.push_back("  " + line);
    return lines;
}
