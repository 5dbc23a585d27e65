// The member group checks of one body: unique labels, section and material,
// and the warnings about member types, lengths, braced lengths, slenderness
// equations, rupture data and design profiles. The limit-analysis settings are
// checked on the limit configuration itself (ModelCheckerModel.cpp).

#include "checker/ModelChecker.h"

#include "model/Config.h"
#include "model/ModelData.h"
#include "model/ModelRecords.h"

#include <unordered_map>

namespace {

// Shape codes 3 and 4 are in neither this list nor the double angle one, while the l/r equation
// test further down takes 2 to 9, 24 and 25 as angles. A new angle shape therefore has to be
// placed in each of the three tests by hand.
bool IsSingleAngle(int shape) { return shape == 2 || shape == 5 || shape == 6 || shape == 24; }
bool IsDoubleAngle(int shape) { return shape == 7 || shape == 8 || shape == 9 || shape == 25; }

// True when all eight inputs are zero, so a single K factor or a single joint number is enough to
// make it false. The warnings MG17 and MG3 rest on it: they apply to lengths the program worked
// out, not to lengths the user gave.
bool HasNoGivenBracedLength(const CMemberGroup& g)
{
    return g.Lx == 0.0 && g.Lz == 0.0 && g.Kx == 0.0 && g.Kz == 0.0 && g.Jtx[0] == 0 && g.Jtx[1] == 0 &&
           g.Jtz[0] == 0 && g.Jtz[1] == 0;
}

// The range an equation of slenderness curve `equation` suits, as its text
// names it, and the bounds beyond which it is reported (one outside the named
// range). Null when the equation has no range to check.
const char* EquationRange(int equation, bool primary, double& low, double& high)
{
    // The huge negative start means equations 6 and 7 have no working lower bound. On the null
    // return `high` is left untouched, so a caller must test the returned text before using the
    // bounds.
    low = -1.0e300;
    switch (equation) {
    case 6:
    case 7: high = 121.0; return "(0 to 120)";
    case 8:
        // Bounds lie one outside the printed range. For a primary group 119.5 and 225.5 pass,
        // while 118.9 and 226.1 are reported.
        low = 119.0;
        high = primary ? 226.0 : 291.0;
        return primary ? "(120 to 225)" : "(120 to 290)";
    case 9:
        low = 119.0;
        high = primary ? 251.0 : 331.0;
        return primary ? "(120 to 250)" : "(120 to 330)";
    default: return nullptr;
    }
}

} // namespace

void CModelChecker::CheckForErrors_MemberGroups(CConfig* body)
{
    // This first pass keeps the highest index of every label, which lets the second pass see
    // whether the same label comes again later.
    std::unordered_map<std::string, int> lastOfLabel;
    for (int i = 1; i <= body->MemberGroupCount(); ++i)
        if (const CMemberGroup* group = body->MemberGroups.Get(i)) lastOfLabel[group->MemberGroup] = i;
    for (int i = 1; i <= body->MemberGroupCount(); ++i) {
        if (IsStopped()) return;
        const CMemberGroup* group = body->MemberGroups.Get(i);
        if (!group) continue;
        const char* label = group->MemberGroup.c_str();
        // All copies but the last are reported. A label at groups 2, 5 and 9 is stored as 9, so 2
        // and 5 give a message and 9 does not.
        if (lastOfLabel[group->MemberGroup] > i) Report("  Error MG6 - Member group %s has been repeated.", label);
        // A null pointer means the name did not resolve, so the message prints the name as it was
        // entered. The repeat, section and material tests are independent, and one group can fail
        // all three.
        if (!group->Section)
            Report("  Error MG7 - Member group %s has a Section (%s) that has not been defined.", label,
                   group->SectionName.c_str());
        if (!group->Material) Report("  Error MG8 - Member group %s has a MAT (%d) that has not been defined.", label, group->Mat);
    }
}

void CModelChecker::CheckForWarnings_MemberGroups(CConfig* body)
{
    const bool frame = Model->Analysis != AnalysisType::Truss;
    for (int i = 1; i <= body->MemberGroupCount(); ++i) {
        if (IsStopped()) return;
        const CMemberGroup* group = body->MemberGroups.Get(i);
        if (!group) continue;
        // The rest of the loop works through a reference to the section, so it must exist. A group
        // without one ends the whole method, not just its own turn; the error check reports it as
        // MG7.
        if (!group->Section) return;
        const CSectionV9& section = *group->Section;
        const int shape = section.ShapeType;
        const char* label = group->MemberGroup.c_str();
        const bool primary = group->IsPrimary();
        // Besides choosing between MG4 and the length test, this flag guards the calls to front()
        // below, which need a list that is not empty.
        const bool hasMembers = group->Members && !group->Members->empty();

        if (frame && group->MType == -4 && hasMembers) {
            for (const CMember* member : *group->Members)
                if (member && member->IsFrameMember()) {
                    Report("  Warning MG1 - Member group %s has a Member Type of -4, which is not recommended for "
                           "frame analysis.",
                           label);
                    // One frame member is enough, so the group is reported once however many it
                    // holds.
                    break;
                }
        }
        // Shape 1 is expected with member type 7, the type the limit check calls a dummy member.
        if (group->MType != 7 && shape == 1) Report("  Warning MG2 - Member group %s has an unexpected member type.", label);
        if (!hasMembers) {
            Report("  Warning MG4 - Members were not defined for member group %s.", label);
        } else if (HasNoGivenBracedLength(*group) && group->MType != 7) {
            const std::vector<CMember*>& members = *group->Members;
            // Lengths are compared with the first member, not with their neighbours, so small
            // differences cannot add up along the list. A null first member counts as length 0,
            // and any positive length after it then gives the warning.
            const double first = members.front() ? members.front()->Length : 0.0;
            for (std::size_t m = 1; m < members.size(); ++m) {
                if (!members[m]) continue;
                const double length = members[m]->Length;
                // The tolerance is 1% of the other member's length. With a first length of 10.0, a
                // member of 10.05 allows 9.9495 to 10.1505 and passes; one of 10.2 needs at least
                // 10.098 and is reported.
                if (first < 0.99 * length || first > 1.01 * length) {
                    Report("  Warning MG17 - Member Group %s has inconsistent lengths.", label);
                    break;
                }
            }
        }
        if (shape == 8 && primary && HasNoGivenBracedLength(*group) &&
            group->BracedLengthX != group->BracedLengthZ)
            Report("  Warning MG3 - Calculated braced lengths might not be conservative for member group %s.", label);
        if (group->MType == 8 && !group->TO)
            Report("  Warning MG9 - Member Group %s was specified as a Guy Wire but was not specified as tension only.",
                   label);
        // The status was set before this check and is just turned into text here. A value without
        // a case, such as 4, gives no message.
        switch (group->BracedLengthStatus) {
        case 1:
            Report("  Warning MG5 - Could not calculate braced length - no members connected to member group %s.", label);
            break;
        case 2:
            Report("  Warning MG5 - Could not calculate braced length - not enough members connected to member group "
                   "%s.",
                   label);
            break;
        case 3:
            Report("  Warning MG5 - Could not calculate braced length - invalid connected joint to member group %s.",
                   label);
            break;
        case 5:
            Report("  Warning MG5 - Could not calculate braced length - invalid member detected for member group %s.",
                   label);
            break;
        case 6:
            Report("  Warning MG5 - Could not calculate braced length - cross brace member not found for member group "
                   "%s.",
                   label);
            break;
        default: break;
        }
        // Slenderness equations, about x and then about z (rz of a single
        // angle, ry of any other shape). A radius of 0 gives no ratio to judge.
        struct Axis {
            int equation;
            double length;
            double r;
            const char* name;
        };
        // Each row carries its own message ending, so one loop serves both axes. The radius and
        // the EqZ or EqY wording are chosen by the same shape test and must change together.
        const Axis axes[2] = {
            {group->Eqx, group->BracedLengthX, section.Rx, "EqX with an out of range l/rx."},
            {group->Eqz, group->BracedLengthZ, IsSingleAngle(shape) ? section.Rz : section.Ry,
             IsSingleAngle(shape) ? "EqZ with an out of range l/rz." : "EqY with an out of range l/ry."},
        };
        for (const Axis& axis : axes) {
            double low = 0.0, high = 0.0;
            const char* range = EquationRange(axis.equation, primary, low, high);
            // The null test has to come first, because the bounds mean nothing without a range,
            // and the radius test keeps the division below from dividing by zero.
            if (!range || axis.r <= 0.0) continue;
            // A length of 10.5 with a radius of 1.0 gives 126, which is too high for equation 7
            // (limit 121) but within equation 8 (from 119).
            const double slenderness = axis.length * 12.0 / axis.r;
            if (slenderness < low || slenderness > high)
                Report("  Warning MG11 - Member group %s uses an %s %s", label, axis.name, range);
        }
        // The loop above does not look at the shape, so a group that is no angle can get MG11 as
        // well as this warning.
        if ((group->Eqx != 0 || group->Eqz != 0) && !((shape >= 2 && shape <= 9) || shape == 24 || shape == 25))
            Report("  Warning MG18 - Member group %s has an l/r equation specified. l/r equations are valid only for "
                   "angles.",
                   label);
        const double shearHoles = group->Rupture[0], tensionHoles = group->Rupture[1];
        if (shearHoles != 0.0 || tensionHoles != 0.0) {
            // OLEG 1 or 2 names the one connected leg; 0 or not given is a
            // connection on both legs.
            if (IsSingleAngle(shape)) {
                if (group->OLeg <= 0)
                    Report("  Warning MG21 - Member group %s has rupture data specified. Rupture calculations are not "
                           "available for members connected on both legs.",
                           label);
            } else if (!IsDoubleAngle(shape)) {
                Report("  Warning MG19 - Member group %s has rupture data specified. Rupture calculations are for "
                       "single and double angles only.",
                       label);
            }
        }
        // Comparing the two truth values finds the case where exactly one is given: 2 and 0 is
        // reported, 2 and 2 or 0 and 0 is not. It can come on top of MG19 or MG21.
        if ((shearHoles != 0.0) != (tensionHoles != 0.0))
            Report("  Warning MG20 - Member group %s has partial rupture data specified. Number of Shear Holes and "
                   "Number of Tension Holes must both be specified.",
                   label);
        // An empty name means no profile was asked for. A name with a null pointer beside it is
        // one that did not resolve.
        if (!group->Design.empty() && !group->DesignProfile)
            Report("  Warning MG22 - Member group %s design profile %s was not found.", label, group->Design.c_str());
    }
}
