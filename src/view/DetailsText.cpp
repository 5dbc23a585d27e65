// The Details pane's report lines.

#include "view/DetailsText.h"

#include "analysis/MemberResults.h"
#include "analysis/ResultData.h"
#include "generation/Capacity.h"
#include "generation/MemberTypes.h"
#include "model/Bolt.h"
#include "model/FeetInches.h"
#include "model/Joint.h"
#include "model/Material.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/SectionV9.h"
#include "model/VectorGeometry.h"

#include <cmath>

namespace {

// Wraps the feet-and-inches text in parentheses, so that a coordinate line can show it after the
// decimal feet.
std::string Paren(double feet) { return "(" + FormatFeetInches(feet) + ")"; }

// Any text holding the "<feet|mm>" mark has to go through here; pushed straight onto the list, the
// raw mark would show in the pane.
void AddUnit(StringList& lines, const std::string& text) { lines.push_back(ResolveUnitText(text)); }

// The section and material lines common to four texts; false when the text
// ends there (no section, or no material).
bool AddSectionAndMaterial(StringList& lines, const CMemberGroup& group)
{
    // A true result is a promise to the callers that Section and Material are both set; they
    // dereference Section right afterwards without testing it again.
    if (!group.Section) {
        lines.push_back("Section not specified");
        return false;
    }
    lines.push_back(Format("Section = %s", group.Section->Description.c_str()));
    if (!group.Material) {
        lines.push_back("Material not specified");
        return false;
    }
    lines.push_back(Format("Material = %s", group.Material->Description.c_str()));
    return true;
}

// The opening lines of the capacity texts: the member group, then its section
// and material; false when the text ends there.
bool AddGroupSectionAndMaterial(StringList& lines, const CMember& member)
{
    // Without a group the member's own label stands in on the title line, and the next line says
    // that the group is missing. A true result also means the group pointer is not null.
    const CMemberGroup* group = member.MemberGroup;
    lines.push_back(Format("Member Group = %s", group ? group->MemberGroup.c_str() : member.Member.c_str()));
    if (!group) {
        lines.push_back("Member Group not specified");
        return false;
    }
    return AddSectionAndMaterial(lines, *group);
}

// Shapes whose second buckling axis is labelled z instead of y. The answer selects the labels
// (Lbz, kl/rz) and, where a ratio is worked out here, the radius Rz in place of Ry; the braced
// length itself comes from BracedLengthZ either way.
bool IsZAxisShape(int type) { return type == 2 || type == 5 || type == 6 || type == 24; }

// The slenderness lines of a capacity; with modified, the flagged ratios say
// they were raised.
void AddCapacitySlenderness(StringList& lines, const CCapacity& capacity, int type, bool modified)
{
    // The remark needs both the caller's consent and a flag of exactly 1. CompressionCapacityLines
    // passes modified as true; MemberInfoLines passes false and so lists the bare ratios.
    auto flagged = [&](const char* name, double value, int flag) {
        std::string line = Format("%s = %.3f", name, value);
        if (modified && flag == 1) line += " (modified to prevent capacity increase)";
        lines.push_back(line);
    };
    if (IsZAxisShape(type)) {
        flagged("kl/rx", capacity.KLRx, capacity.KLRxRaised);
        flagged("kl/rz", capacity.KLRz, capacity.KLRzRaised);
    } else if (type == 3 || type == 4) {
        // KLRz holds the second-axis ratio for every shape, so it is printed as kl/ry here and in
        // the last branch. Types 3 and 4 add kl/rt, and type 23 matches no branch and gets no
        // slenderness lines.
        flagged("kl/rx", capacity.KLRx, capacity.KLRxRaised);
        flagged("kl/ry", capacity.KLRz, capacity.KLRzRaised);
        lines.push_back(Format("kl/rt = %.3f", capacity.KLRt));
    } else if (type != 23) {
        flagged("kl/rx", capacity.KLRx, capacity.KLRxRaised);
        flagged("kl/ry", capacity.KLRz, capacity.KLRzRaised);
    }
}

} // namespace

// Turns the Eqx or Eqz number of a group into the curve named beside it in the compression text:
// equation 7 reads "Curve 3", while 0 to 5 and anything above 9 fall to the default.
std::string SlendernessCurveText(int equation)
{
    switch (equation) {
    case 6: return "2";
    case 7: return "3";
    case 8: return "5";
    case 9: return "6";
    default: return "1 or 4";
    }
}

std::string MemberTitle(const CMember& member)
{
    return Format("Member = %s (%d,%d)", member.Member.c_str(), member.JtA, member.JtB);
}

// ------------------------------------------------------------------ joints

StringList JointDetailsLines(const CJoint& joint)
{
    // Builds the whole record from the joint alone, with no model or load case, so it does not
    // depend on analysis results.
    StringList lines;
    lines.push_back(Format("Joint = %d", joint.Joint));
    lines.push_back(Format("ICD = %d", joint.ICD));
    lines.push_back(joint.PS == 1 ? "PS = Primary" : "PS = Secondary");
    // The coordinate is printed with up to 15 significant digits, then again as feet and inches.
    // The temporary string from Paren lives until the whole call has ended, so its c_str() stays
    // valid while Format reads it.
    AddUnit(lines, Format("X = %.15g <feet|mm> %s", joint.X, Paren(joint.X).c_str()));
    AddUnit(lines, Format("Y = %.15g <feet|mm> %s", joint.Y, Paren(joint.Y).c_str()));
    AddUnit(lines, Format("Z = %.15g <feet|mm> %s", joint.Z, Paren(joint.Z).c_str()));
    for (int i = 0; i < 2; ++i) {
        // kNoSlopeJoint marks an empty slot and must be tested before printing, or the marker
        // would appear as a joint number. Slots count from 0, their labels from 1.
        if (joint.SJ[i] == kNoSlopeJoint)
            lines.push_back(Format("Slope Joint %d = Not Specified", i + 1));
        else
            lines.push_back(Format("Slope Joint %d = %d", i + 1, joint.SJ[i]));
    }
    return lines;
}

// Covers the three stages of the measurement: nothing picked and nothing under the mouse (empty
// list), a joint under the mouse but none fixed (prompt), and a fixed joint (full report).
StringList JointDistanceLines(const CJoint* first, const CJoint* current)
{
    StringList lines;
    if (!first) {
        if (!current) return lines;
        lines.push_back("Left click to select first joint");
        lines.push_back(Format("Joint = %d", current->Joint));
        return lines;
    }
    // With no joint under the mouse the fixed joint is measured against itself, so the report
    // keeps its shape with zero differences.
    const CJoint& j = current ? *current : *first;
    // The differences run from the fixed joint to the current one and keep their signs; a current
    // joint with a smaller Z gives a negative dz and negative slopes.
    const double dx = j.X - first->X, dy = j.Y - first->Y, dz = j.Z - first->Z;
    lines.push_back(Format("Distance from joint = %d to Joint %d", first->Joint, j.Joint));
    lines.push_back(Format("dx = %.9g feet (%s)", dx, FormatFeetInches(dx).c_str()));
    lines.push_back(Format("dy = %.9g feet (%s)", dy, FormatFeetInches(dy).c_str()));
    lines.push_back(Format("dz = %.9g feet (%s)", dz, FormatFeetInches(dz).c_str()));
    lines.push_back("");
    lines.push_back(Format("dz/dx = %.9g", dz / dx));
    lines.push_back(Format("dz/dy = %.9g", dz / dy));
    const double total = VectorLength(dx, dy, dz);
    lines.push_back(Format("Total = %.9g feet (%s)", total, FormatFeetInches(total).c_str()));
    lines.push_back("");
    // The slope as the horizontal run per 12 inches of rise.
    const double s = dz / std::sqrt(dx * dx + dy * dy);
    // 1/s is the run in feet for one foot of rise, which FormatFeetInches turns into inches per
    // 12. With dx = 3, dy = 4 and dz = 10 the run is 5, s is 2 and 1/s is 0.5 feet, so the slope
    // is 6 inches in 12.
    lines.push_back(Format("dz / sqrt(dx x dx + dy x dy) = %.9g (%s : 12)", s, FormatFeetInches(1.0 / s).c_str()));
    return lines;
}

// Before the click the prompt asks for a joint; afterwards it names the fixed joint and asks for
// the member.
StringList JointMemberPromptLines(const CJoint* first)
{
    if (!first) return {"Left click to select joint"};
    return {Format("Joint = %d", first->Joint), "Move mouse to indicate member"};
}

// Both ends are in feet, so no factor of 12 is needed here, unlike ClearanceValue, which mixes
// inches and feet.
double JointPointDistance(const CJoint& joint, const DetailsPoint& point)
{
    return GetDistance(joint.X, joint.Y, joint.Z, point.x, point.y, point.z);
}

StringList JointMemberDistanceLines(const CJoint* first, const CMember* member, const DetailsPoint* point)
{
    // Group and section are checked along with the picks because the second line reads the
    // section's description.
    if (!first || !member || !point || !member->MemberGroup || !member->MemberGroup->Section) return {};
    const double distance = JointPointDistance(*first, *point);
    return {Format("Joint %d", first->Joint),
            Format("Member %s (%d,%d) - %s", member->Member.c_str(), member->JtA, member->JtB,
                   member->MemberGroup->Section->Description.c_str()),
            Format("Distance = %.3f feet (%s)", distance, FormatFeetInches(distance).c_str())};
}

// Follows the same stages as JointDistanceLines: empty, prompt with the member under the mouse,
// then the measurement from the fixed member.
StringList MemberAngleLines(const CMember* first, const CMember* current)
{
    if (!first) {
        if (!current) return {};
        return {"Left click to select first member", MemberTitle(*current)};
    }
    const CMember& m = current ? *current : *first;
    // The three lines read as one sentence, with "= L" leading to the degrees on the last line.
    // Without a current member, the fixed one is compared with itself.
    return {Format("Angle from member %s (%d,%d)", first->Member.c_str(), first->JtA, first->JtB),
            Format("to member %s (%d,%d) = L", m.Member.c_str(), m.JtA, m.JtB),
            Format("%.3f degrees", first->GetAngleTo(&m))};
}

StringList JointDisplacementLines(const CModelData* model, bool hasConfig, int loadCase, const CJoint& joint,
                                  const JointDisplacementStruct& d)
{
    // The order matters: a missing model is reported even when there is no configuration, while a
    // model without a configuration yields an empty list.
    if (!model) return {"Invalid Joint"};
    if (!hasConfig) return {};
    StringList lines;
    // The range test comes before the narrowing to 16 bits; otherwise a load case of 65537 would
    // wrap to 1 and show the wrong label. An out-of-range case leaves the label empty and the
    // report goes on.
    const std::string label = loadCase >= 1 && loadCase <= model->LoadCaseCount()
                                  ? model->GetLoadCaseLabel(static_cast<std::uint16_t>(loadCase))
                                  : std::string();
    lines.push_back(Format("Load Case = %s", label.c_str()));
    lines.push_back(Format("Joint = %d", joint.Joint));
    // A secondary joint ends the report here, before the validity of the results is looked at and
    // before d is read.
    if (joint.PS == 0) {
        lines.push_back("Secondary joint");
        return lines;
    }
    // The values in d are printed only when the model says its results are valid, so stale or
    // unset numbers do not reach the pane.
    if (!model->ResultsValid) {
        lines.push_back("Joint Displacements not available");
        return lines;
    }
    lines.push_back(Format("dX = %f inches", d.dx));
    lines.push_back(Format("dY = %f inches", d.dy));
    lines.push_back(Format("dZ = %f inches", d.dz));
    // Rotations are listed for a frame analysis alone; for other analysis types the report stops
    // at the three translations.
    if (model->Analysis == AnalysisType::Frame) {
        lines.push_back(Format("rX = %f radians", d.rx));
        lines.push_back(Format("rY = %f radians", d.ry));
        lines.push_back(Format("rZ = %f radians", d.rz));
    }
    return lines;
}

// ------------------------------------------------------------------ clearance

DetailsPoint ProjectOntoMemberLine(const double p[3], const CJoint& a, const CJoint& b, const CMember& member)
{
    const DetailsPoint start{a.X, a.Y, a.Z};
    // The stored length is used and not worked out from a and b, so Length and the direction
    // cosines must agree with the two joints passed in.
    const double length = member.Length;
    // Written as a negated comparison so that NaN is caught together with zero and negative
    // lengths; isfinite then removes infinity. This has to come before the division by length.
    if (!(length > 0.0) || !std::isfinite(length)) return start;
    // The dot product of A to P with A to B, divided by the length, is the distance along the
    // member in feet; dividing by 12 brings the point from inches to feet. With A at the origin, B
    // at (10, 0, 0) and p = (48, 24, 0), the sum is 4 x 10 = 40 and t is 4, giving the point (4,
    // 0, 0).
    const double t = ((p[0] / 12.0 - a.X) * (b.X - a.X) + (p[1] / 12.0 - a.Y) * (b.Y - a.Y) +
                      (p[2] / 12.0 - a.Z) * (b.Z - a.Z)) /
                     length;
    // Again negated, so a NaN from the clearance point ends at joint A instead of passing both
    // tests and spreading into the result.
    if (!(t > 0.0)) return start;
    // Past the end the joint's own coordinates are returned, which avoids rounding from the
    // cosines.
    if (t >= length) return {b.X, b.Y, b.Z};
    return {a.X + t * member.Cx, a.Y + t * member.Cy, a.Z + t * member.Cz};
}

// The member point is scaled to inches before subtracting. For e = (48, 24, 0), p = (4, 0, 0) and
// a diameter of 2, the centre distance is 24 and the clearance 23. The result is negative when the
// member point lies inside the radius.
double ClearanceValue(const double e[3], double diameter, const DetailsPoint& p)
{
    return VectorLength(e[0] - 12.0 * p.x, e[1] - 12.0 * p.y, e[2] - 12.0 * p.z) - diameter / 2.0;
}

StringList ClearanceReportLines(const CMember* member, const double* e, double diameter, const DetailsPoint* p)
{
    if (!member || !e || !p) return {"Clearance not found"};
    // A member without a group still gets its clearance; only the section name stays empty.
    const std::string section = member->MemberGroup ? member->MemberGroup->GetSectionName() : std::string();
    return {Format("Member %s (%d,%d) - %s", member->Member.c_str(), member->JtA, member->JtB, section.c_str()),
            Format("Clearance = %.1f inches", ClearanceValue(e, diameter, *p))};
}

// ------------------------------------------------------------------ members

StringList MemberDetailsLines(const CMember* member, int mode, const CModelData* model, int loadCase, bool showJoints)
{
    if (!member) return {"Invalid Member"};
    // Caught ahead of the mode switch, so every mode gives the same two lines for a member without
    // a group; showJoints decides whether the title names the end joints.
    if (!member->MemberGroup) {
        return {showJoints ? MemberTitle(*member) : Format("Member Group = %s", member->Member.c_str()),
                "Member Group not specified"};
    }
    // A mode with no member text, such as the joint or clearance modes, falls to the default and
    // yields an empty list.
    switch (mode) {
    case kDetailsMemberInfo: return MemberInfoLines(*member, model);
    case kDetailsMemberForce: return MemberForceLines(*member, model, loadCase);
    case kDetailsCompression: return CompressionCapacityLines(*member);
    case kDetailsTension: return TensionCapacityLines(*member);
    case kDetailsConnection: return ConnectionCapacityLines(*member);
    default: return {};
    }
}

// The model serves only the worker load line at the end; everything else comes from the member,
// its group and its section.
StringList MemberInfoLines(const CMember& member, const CModelData* model)
{
    StringList lines{MemberTitle(member)};
    const CMemberGroup* group = member.MemberGroup;
    if (!group) {
        lines.push_back("Member Group not specified");
        return lines;
    }
    lines.push_back(GetMemberTypeDescription(group->MType));
    if (!AddSectionAndMaterial(lines, *group)) return lines;
    const CSectionV9& section = *group->Section;
    const int type = section.ShapeType;
    const bool primary = group->IsPrimary();
    const double length = member.Length;
    AddUnit(lines, Format("Length = %.3f <feet|mm>", length));

    const double lbx = group->BracedLengthX;
    // The braced length for the second axis, whichever letter it is shown with: Lbz for the z-axis
    // shapes, Lby for the others.
    const double lb2 = group->BracedLengthZ;
    // Type 7 skips the braced lengths when primary; a secondary group of type 7 still lists them
    // below.
    if (primary && group->MType == 7) {
        lines.push_back("Dummy Member");
    } else {
        // Type 23 has no second-axis line at all, and its Lbx appears only for a secondary group.
        if (!primary || type != 23) {
            // Zero means that no braced length was calculated, and the test also keeps it out of
            // the division. A member 12 feet long with Lbx = 4 shows 1/kx = 3.
            if (lbx == 0.0)
                lines.push_back("Lbx = not calculated");
            else
                AddUnit(lines, Format("Lbx = %.3f <feet|mm>, 1/kx = %.3f", lbx, length / lbx));
        }
        if (IsZAxisShape(type)) {
            if (lb2 == 0.0)
                lines.push_back("Lbz = not calculated");
            else
                AddUnit(lines, Format("Lbz = %.3f <feet|mm>, 1/kz = %.3f", lb2, length / lb2));
        } else if (type != 23) {
            if (lb2 == 0.0)
                lines.push_back("Lby = not calculated");
            else
                AddUnit(lines, Format("Lby = %.3f <feet|mm>, 1/ky = %.3f", lb2, length / lb2));
        }
    }

    // Slenderness from a calculated capacity is preferred. Without one, a secondary group gets
    // ratios worked out from its braced lengths, and a primary group gets none.
    if (group->Capacity) {
        if (group->MType != 7) AddCapacitySlenderness(lines, *group->Capacity, type, false);
    } else if (!primary) {
        if (IsZAxisShape(type)) {
            // The factor 12 turns the braced length from feet to inches to match the radius: 5
            // feet with Rx = 1.5 gives 60 / 1.5 = 40.
            lines.push_back(Format("kl/rx = %.3f", lbx * 12.0 / section.Rx));
            lines.push_back(Format("kl/rz = %.3f", lb2 * 12.0 / section.Rz));
        } else if (type != 23) {
            lines.push_back(Format("kl/rx = %.3f", lbx * 12.0 / section.Rx));
            lines.push_back(Format("kl/ry = %.3f", lb2 * 12.0 / section.Ry));
        }
    }
    if (!primary) lines.push_back("Secondary");
    if (model && model->BodyCount() > 0)
        lines.push_back(Format("Worker load stress ratio = %.3f", member.GetWorkerLoadRatio(model->WorkerLoad, model->WorkerSF)));
    // Weight is held in kips, hence the factor of 1000 for pounds. The dead load factor is just
    // shown in the label; this line does not multiply by it.
    lines.push_back(Format("Weight (x %.3f) = %.3f lbs", member.DeadLoadFactor, member.Weight * 1000.0));
    return lines;
}

StringList MemberForceLines(const CMember& member, const CModelData* model, int loadCase)
{
    StringList lines{MemberTitle(member)};
    // A member without a group counts as primary, so missing forces are then reported as not
    // available and not explained by a secondary member.
    const bool primary = !member.MemberGroup || member.MemberGroup->IsPrimary();
    if (!member.Forces) {
        lines.push_back(primary ? "Member forces not available" : "Secondary member");
        return lines;
    }
    // Having a Forces record is not enough: this load case may have no entry in it, so the pointer
    // is tested before use.
    const MemberForce* force = MemberForceAt(&member, loadCase);
    if (!force) {
        lines.push_back("Member forces not available");
        return lines;
    }
    const MemberForce& f = *force;
    const std::string label = model ? model->GetLoadCaseLabel(static_cast<std::uint16_t>(loadCase)) : std::string();
    lines.push_back(Format("Load Case = %s", label.c_str()));
    // Negative axial force is compression, and exactly zero is also labelled compression.
    const char* sense = f.Axial <= 0.0 ? "compression" : "tension";
    // One non-zero torsion, shear or moment at either end is enough for the full list. The
    // comparison is exact, so even a tiny residue switches from the single "Member force" line to
    // the long form.
    const bool bending = f.Torsion != 0.0 || f.Vax != 0.0 || f.Vay != 0.0 || f.Max != 0.0 || f.May != 0.0 ||
                         f.TorsionAtB != 0.0 || f.Vbx != 0.0 || f.Vby != 0.0 || f.Mbx != 0.0 || f.Mby != 0.0;
    if (!bending) {
        lines.push_back(Format("Member force = %.3f kips (%s)", f.Axial, sense));
        return lines;
    }
    const int a = member.JtA, b = member.JtB;
    lines.push_back(Format("Axial = %.3f kips (%s)", f.Axial, sense));
    // Max and May are the moments about x and y at end A, not maxima; Mbx and Mby are those at end
    // B. The number in brackets is the joint label of that end.
    lines.push_back(Format("Mx (%d) = %.3f kip in", a, f.Max));
    lines.push_back(Format("My (%d) = %.3f kip in", a, f.May));
    lines.push_back(Format("Mx (%d) = %.3f kip in", b, f.Mbx));
    lines.push_back(Format("My (%d) = %.3f kip in", b, f.Mby));
    lines.push_back(Format("Vx (%d) = %.3f kip", a, f.Vax));
    lines.push_back(Format("Vy (%d) = %.3f kip", a, f.Vay));
    lines.push_back(Format("Vx (%d) = %.3f kip", b, f.Vbx));
    lines.push_back(Format("Vy (%d) = %.3f kip", b, f.Vby));
    lines.push_back(Format("Tor (%d) = %.3f kip in", a, f.Torsion));
    lines.push_back(Format("Tor (%d) = %.3f kip in", b, f.TorsionAtB));
    return lines;
}

StringList CompressionCapacityLines(const CMember& member)
{
    const CMemberGroup* group = member.MemberGroup;
    StringList lines;
    // From here on the group, its section and its material are known to exist.
    if (!AddGroupSectionAndMaterial(lines, member)) return lines;
    const CSectionV9& section = *group->Section;
    const int type = section.ShapeType;
    AddUnit(lines, Format("Length = %.3f <feet|mm>", member.Length));

    // Equation 1 is automatic, and its text depends on the member type, where the negative types
    // -4 and -5 share the text of 4 and 5. A value outside 0 to 10 adds no line.
    switch (group->Eq) {
    case 0: lines.push_back("Equation = None"); break;
    case 1:
        switch (group->MType) {
        case 2: lines.push_back("Equation = Auto (Concentric/Normal - One end restrained)"); break;
        case 4:
        case 6:
        case -4: lines.push_back("Equation = Auto (Normal eccentricities - Both ends restrained)"); break;
        case 5:
        case -5: lines.push_back("Equation = Auto (Equation = Normal eccentricities - Unrestrained)"); break;
        default: lines.push_back("Equation = Auto (Concentric - Unrestrained)"); break;
        }
        break;
    case 2: lines.push_back("Equation = Concentric - Unrestrained"); break;
    case 3: lines.push_back("Equation = Concentric/Normal - Unrestrained"); break;
    case 4: lines.push_back("Equation = Normal eccentricities - Unrestrained"); break;
    case 5: lines.push_back("Equation = Concentric - One end restrained"); break;
    case 6: lines.push_back("Equation = Concentric/Normal - One end restrained"); break;
    case 7: lines.push_back("Equation = Normal eccentricities - One end restrained"); break;
    case 8: lines.push_back("Equation = Concentric - Both ends restrained"); break;
    case 9: lines.push_back("Equation = Concentric/Normal - Both ends restrained"); break;
    case 10: lines.push_back("Equation = Normal eccentricities - Both ends restrained"); break;
    default: break;
    }

    // Unlike MemberInfoLines, this applies to type 7 whether the group is primary or secondary.
    if (group->MType == 7) {
        lines.push_back("Dummy Member");
    } else if (type != 23) {
        const double lbx = group->BracedLengthX;
        const double lb2 = group->BracedLengthZ;
        // Zero again stands for a length not calculated. Otherwise the ratio is in inches over
        // inches: 6 feet with Rx = 1.2 gives 72 / 1.2 = 60, and an Eqx of 7 adds "Curve 3".
        if (lbx == 0.0)
            lines.push_back("Lbx = not calculated");
        else
            AddUnit(lines, Format("Lbx = %.3f <feet|mm>, l/rx = %.3f, Eqx = %d (Curve %s)", lbx, lbx * 12.0 / section.Rx,
                                  group->Eqx, SlendernessCurveText(group->Eqx).c_str()));
        const bool z = IsZAxisShape(type);
        // The radius must follow the same choice as the label, or a line marked l/ry would show a
        // ratio taken about z.
        const double r2 = z ? section.Rz : section.Ry;
        // Both format strings below take the same arguments in the same order; a change to one has
        // to be made in the other. Eqz is printed as Eqy for shapes without a z axis.
        if (lb2 == 0.0)
            lines.push_back(z ? "Lbz = not calculated" : "Lby = not calculated");
        else
            AddUnit(lines, Format(z ? "Lbz = %.3f <feet|mm>, l/rz = %.3f, Eqz = %d (Curve %s)"
                                    : "Lby = %.3f <feet|mm>, l/ry = %.3f, Eqy = %d (Curve %s)",
                                  lb2, lb2 * 12.0 / r2, group->Eqz, SlendernessCurveText(group->Eqz).c_str()));
    }

    if (group->Capacity && group->MType != 7) {
        const CCapacity& capacity = *group->Capacity;
        AddCapacitySlenderness(lines, capacity, type, true);
        // Type 23 has no column stresses to show, yet its compression capacity still follows.
        if (type != 23) {
            lines.push_back(Format("Cc = %.3f", capacity.Cc));
            lines.push_back(Format("Fa = %.3f ksi", capacity.Fa));
        }
        lines.push_back(Format("Compression Capacity = %.3f kips", capacity.CompressionCapacity));
    }
    return lines;
}

StringList TensionCapacityLines(const CMember& member)
{
    const CMemberGroup* group = member.MemberGroup;
    StringList lines;
    if (!AddGroupSectionAndMaterial(lines, member)) return lines;
    // Dummy members end before the length and the capacity test, so they do not report a missing
    // capacity.
    if (group->MType == 7) {
        lines.push_back("Dummy");
        return lines;
    }
    const CSectionV9& section = *group->Section;
    const int type = section.ShapeType;
    AddUnit(lines, Format("Length = %g <feet|mm>", member.Length));
    if (!group->Capacity) {
        lines.push_back("Tension capacity not available");
        return lines;
    }
    const CCapacity& capacity = *group->Capacity;
    // Type 23 shows the breaking strength from the section in place of bolt, hole and area lines;
    // the tension capacity closes both forms.
    if (type == 23) {
        lines.push_back(Format("Rated Breaking Strength = %.3f kips", section.RBS));
    } else {
        lines.push_back(Format("Bolt Size = %.3f inches", capacity.BoltDiameter));
        lines.push_back(Format("Hole Size = %.3f inches", capacity.HoleDiameter));
        lines.push_back(Format("Number of Holes = %.3f", capacity.Holes));
        const int leg = capacity.OutstandingLeg;
        // A leg line is given for these shapes alone. Zero means both legs; types 5, 7, 24 and 25
        // treat any other value as one leg, while 6, 8 and 9 tell long (1) from short (2) and add
        // nothing for other values.
        if (type == 5 || type == 6 || type == 7 || type == 8 || type == 9 || type == 24 || type == 25) {
            if (leg == 0)
                lines.push_back("Outsatnding Leg = Bolted on both legs");
            else if (type == 5 || type == 7 || type == 24 || type == 25)
                lines.push_back("Outsatnding Leg = Bolted on one leg");
            else if (leg == 1)
                lines.push_back("Outsatnding Leg = Bolted on long leg");
            else if (leg == 2)
                lines.push_back("Outsatnding Leg = Bolted on short leg");
        }
        lines.push_back(Format("Gross Area = %.3f sq in", section.Area));
        lines.push_back(Format("Net Area = %.3f sq in", capacity.NetArea));
        lines.push_back(Format("Ft = %.3f ksi", capacity.Ft));
    }
    lines.push_back(Format("Tension Capacity = %.3f kips", capacity.TensionCapacity));
    return lines;
}

StringList ConnectionCapacityLines(const CMember& member)
{
    const CMemberGroup* group = member.MemberGroup;
    StringList lines;
    if (!AddGroupSectionAndMaterial(lines, member)) return lines;
    // The capacity record acts as a gate here: none of its fields are printed, since the figures
    // below come from the group and its bolt.
    if (!group->Capacity) {
        lines.push_back("Capacity not specified");
        return lines;
    }
    if (!group->BoltRecord) {
        lines.push_back("Bolt not specified");
        return lines;
    }
    // The pointer refers to the bolt record's own string, so it stays valid while the lines are
    // built.
    const char* bolt = group->BoltRecord->Bolt.c_str();
    // A thread code other than 0, 1 or 2 leaves out the bolt's name, but the remaining lines still
    // follow.
    switch (group->Threads) {
    case 1: lines.push_back(Format("Bolt = %s threads included in shear plane", bolt)); break;
    case 2: lines.push_back(Format("Bolt = %s threads excluded from shear plane", bolt)); break;
    case 0: lines.push_back(Format("Bolt = %s threads undefined", bolt)); break;
    default: break;
    }
    lines.push_back(Format("Bolt diameter = %.3f inches", group->BoltDiameter));
    lines.push_back(Format("NBolts = %d", group->BoltCount));
    lines.push_back(Format("Shear Planes = %d", group->ShearPlanes));
    // The shear and bearing capacities are shown as stored in the group; nothing is calculated
    // from the bolt count or the number of planes here.
    lines.push_back(Format("Shear Capacity = %.3f kips", group->BoltShearCapacity));
    lines.push_back(Format("Bearing Surfaces = %d", group->BearingSurfaces));
    lines.push_back(Format("Bearing Capacity = %.3f kips", group->BoltBearingCapacity));
    return lines;
}
