// The checks of one body's wind panels, joint loads and V-string loads.

#include "checker/CheckerHelpers.h"
#include "checker/ModelChecker.h"

#include "model/Config.h"
#include "model/ModelData.h"
#include "model/ModelRecords.h"

#include <map>
#include <unordered_set>

namespace {

// A label of 0 is an unused slot. When one slot is filled, the panel's load goes to these joints
// instead of the corners, which is why both the error and the warning checks of the panels ask
// this first.
bool HasLoadJoints(const CWindPanel& panel)
{
    for (std::uint16_t label : panel.LdJnt)
        if (label) return true;
    return false;
}

// A factor of 0 counts as not given and passes. Both ends of the range are allowed: with a high of
// 3.0, the values 1.0 and 3.0 pass while 0.9 and 3.1 do not.
bool OutOfRange(double factor, double high) { return factor != 0.0 && (factor < 1.0 || factor > high); }

} // namespace

// The tests of a panel build on each other: corners must exist and be loadable, then differ from
// one another, and then four-cornered panels are tested for order. The first failure moves on to
// the next panel, so a panel gets at most one message.
void CModelChecker::CheckForErrors_WindPanels(CConfig* body)
{
    for (int i = 1; i <= body->WindPanelCount(); ++i) {
        if (IsStopped()) return;
        const CWindPanel* panel = body->WindPanels.Get(i);
        if (!panel) continue;
        const bool loadJoints = HasLoadJoints(*panel);
        const std::uint16_t* jnt = panel->WindPanel;
        // One corner: missing (WP2) or, with no load joints to take its load,
        // secondary (WP12); either ends the panel's tests.
        auto badCorner = [&](int c, const CJoint*& joint, const char* secondaryText) {
            // The joint is handed back through the reference even though the result is a plain yes
            // or no. This is how the corners array gets filled for the angle tests below, which
            // rely on all four entries being set.
            joint = body->GetJoint(jnt[c]);
            if (!joint) {
                Report("  Error WP2 - Panel number %d joint %d has not been defined.", i, jnt[c]);
                return true;
            }
            // Secondary corners are accepted when the panel names load joints, since the corners
            // then take no load themselves.
            if (joint->PS != 1 && !loadJoints) {
                Report(secondaryText, i, jnt[c]);
                return true;
            }
            return false;
        };
        const char* cannot = "  Error WP12 - Panel number %d secondary joint %d cannot be loaded.";
        const char* canNot = "  Error WP12 - Panel number %d secondary joint %d can not be loaded.";
        const CJoint* corners[4] = {};
        // The second corner is not looked up when the first one fails, which keeps the panel to a
        // single message.
        if (badCorner(0, corners[0], cannot) || badCorner(1, corners[1], cannot)) continue;
        // A guy panel has just its first two corners looked up. For the others a fourth label of 0
        // means a triangle.
        const bool fourCorners = panel->Inc != WindPanelGuy && jnt[3] != 0;
        if (panel->Inc != WindPanelGuy) {
            if (badCorner(2, corners[2], canNot)) continue;
            if (jnt[3] != 0 && badCorner(3, corners[3], canNot)) continue;
        }
        // All six pairs are compared by label. Zeros are left out, so two empty slots do not count
        // as a repeat.
        const bool repeated = (jnt[1] && jnt[1] == jnt[0]) || (jnt[2] && jnt[2] == jnt[0]) ||
                              (jnt[3] && jnt[3] == jnt[0]) || (jnt[2] && jnt[2] == jnt[1]) ||
                              (jnt[3] && jnt[3] == jnt[1]) || (jnt[3] && jnt[3] == jnt[2]);
        if (repeated) {
            Report("  Error WP1 - Panel Number %d contains repeated joint numbers.", i);
            continue;
        }
        // Three corners cannot be listed in a crossing order, so triangles and guy panels are done
        // here.
        if (!fourCorners) continue;
        const double kFlat = 0.034907; // 2 degrees
        const double a1 = GetAngleAtJoint(corners[0], corners[1], corners[2]);
        const double a2 = GetAngleAtJoint(corners[1], corners[2], corners[3]);
        const double a3 = GetAngleAtJoint(corners[2], corners[3], corners[0]);
        const double a4 = GetAngleAtJoint(corners[3], corners[0], corners[1]);
        // One angle below 2 degrees among the four ends the tests without a message, because the
        // order of nearly collinear corners cannot be judged well from angles.
        if (a1 < kFlat || a2 < kFlat || a3 < kFlat || a4 < kFlat) continue;
        // This shares its first two corners with a1 and takes the fourth corner in place of the
        // third. When a1 is the larger of the two, the corners are out of order.
        const double diagonal = GetAngleAtJoint(corners[0], corners[1], corners[3]);
        // The limit 3.12414 is about 179 degrees in radians, so an a1 within 1 degree of a
        // straight line is not judged either.
        if (a1 < 3.12414 && a1 > diagonal)
            Report("  Error WP3 - Panel Number %d joints must be specified in clockwise or counterclockwise order.", i);
    }
}

void CModelChecker::CheckForWarnings_WindPanels(CConfig* body)
{
    // These flags describe the load cases of the whole model, not of this body, and decide which
    // of WP5, WP10 and WP11 can appear.
    bool wind = false, oblique = false;
    for (int i = 1; i <= Model->LoadCaseCount(); ++i) {
        if (IsStopped()) return;
        const CLoadCase* loadCase = Model->GetLoadCase(static_cast<std::uint16_t>(i));
        if (!loadCase || !IsWindLoadCase(*loadCase)) continue;
        wind = true;
        // An angle off the 90 degree directions sets the flag: 45 / 90 = 0.5 has a fraction, 180 /
        // 90 = 2 has none.
        if (HasFraction(loadCase->Angle / 90.0)) oblique = true;
    }
    if (wind && body->WindPanelCount() == 0)
        Report("  Warning WP5 - Wind panels have not been defined. Wind loads will not be calculated.");
    const bool truss = Model->Analysis == AnalysisType::Truss;
    bool transverse = false, longitudinal = false;
    std::vector<CJoint*> symmetric;
    for (int i = 1; i <= body->WindPanelCount(); ++i) {
        if (IsStopped()) return;
        const CWindPanel* panel = body->WindPanels.Get(i);
        if (!panel) continue;
        // Any value other than 1 counts as transverse. The direction is noted before the corner
        // test, so a panel whose first corner is undefined still counts as defined for WP10 and
        // WP11.
        const bool isLongitudinal = panel->Dir == 1;
        (isLongitudinal ? longitudinal : transverse) = true;
        // The error check reports this missing corner as WP2, so the panel is passed over quietly
        // here.
        if (!body->GetJoint(panel->WindPanel[0])) continue;
        if (truss) {
            // The load goes along Y on a transverse panel and along X on a
            // longitudinal one; a joint without stiffness there cannot take it.
            auto test = [&](const CJoint* joint) {
                if (!joint->Stable[isLongitudinal ? 0 : 1])
                    Report("  Warning WP6 - Panel number %d joint %d can not be loaded.", i, joint->Joint);
            };
            if (HasLoadJoints(*panel)) {
                for (std::uint16_t label : panel->LdJnt)
                    if (label)
                        if (const CJoint* joint = body->GetJoint(label)) test(joint);
            } else {
                std::vector<const CJoint*> collected;
                // Joints found from different corners can be the same, so a label is collected the
                // first time it is met and tested once. The separate vector keeps the messages in
                // corner order, which the unordered set would not.
                std::unordered_set<std::uint16_t> seen;
                for (std::uint16_t label : panel->WindPanel) {
                    const CJoint* corner = body->GetJoint(label);
                    if (!corner) continue;
                    body->FindSymmetricJoints(corner, symmetric, true);
                    for (const CJoint* joint : symmetric)
                        if (joint && seen.insert(joint->Joint).second) collected.push_back(joint);
                }
                for (const CJoint* joint : collected) test(joint);
            }
        }
        // With SType 3 the first factor may go up to 4.0 and the third is not looked at; otherwise
        // both are held to 3.0. A first factor of 3.5 thus passes in one case and is reported in
        // the other.
        if (Model->SType == 3) {
            if (OutOfRange(panel->WAF[0], 4.0)) Report("  Warning WP8 - Panel number %d - Unexpected wind area factor.", i);
        } else {
            if (OutOfRange(panel->WAF[0], 3.0)) Report("  Warning WP8 - Panel number %d - Unexpected wind area factor.", i);
            if (OutOfRange(panel->WAF[2], 3.0)) Report("  Warning WP8 - Panel number %d - Unexpected wind area factor.", i);
        }
    }
    // A missing transverse panel matters for any wind case, a missing longitudinal one just for
    // oblique wind. A body with no panels at all gets WP10 in addition to WP5.
    if (wind) {
        if (!transverse) Report("  Warning WP10 - no transverse wind panels have been defined.");
        if (!longitudinal && oblique) Report("  Warning WP11 - no longitudinal wind panels have been defined.");
    }
}

void CModelChecker::CheckForErrors_JointLoads(CConfig* body)
{
    const bool truss = Model->Analysis == AnalysisType::Truss;
    // A duplicate is a second JOINT LOAD record for one load case and joint.
    // The joint loads that generation makes from wire loads (no source line)
    // add to a record's load on the same joint by design: they are neither
    // counted nor reported.
    std::map<std::pair<std::string, std::uint16_t>, int> earlier;
    for (int i = 1; i <= body->JointLoadCount(); ++i) {
        if (IsStopped()) return;
        const CJointLoad* load = body->JointLoads.Get(i);
        if (!load) continue;
        // The count is read before it is raised: the first record of a load case and joint gets 0,
        // the second 1, the third 2. Loads without a source line get 0 and leave the map alone.
        const int before = load->SourceLine.empty() ? 0 : earlier[{load->JointLoad, load->Joint}]++;
        const CJoint* joint = body->GetJoint(load->Joint);
        if (!joint) continue;
        const char* label = load->JointLoad.c_str();
        // There is one message for every earlier record, so three equal records give 0 + 1 + 2 = 3
        // messages, one for each pair.
        for (int k = 0; k < before; ++k) Report("  Error JL3 - Load case %s joint %d has been duplicated.", label, load->Joint);
        if (truss && (load->MX != 0.0 || load->MY != 0.0 || load->MZ != 0.0))
            Report("  Error JL5 - Load case %s joint %d can not have moment applied.", label, load->Joint);
        if (joint->PS != 1) Report("  Error JL6 - Load case %s joint %d must be primary.", label, load->Joint);
    }
}

void CModelChecker::CheckForWarnings_JointLoads(CConfig* body)
{
    const bool truss = Model->Analysis == AnalysisType::Truss;
    // Holds the label of the last JL2 message, so a run of upward loads in one load case is
    // reported once. Loads in the order A, A, B, A still give three messages, because A returns
    // after B.
    std::string lastUpward;
    for (int i = 1; i <= body->JointLoadCount(); ++i) {
        if (IsStopped()) return;
        const CJointLoad* load = body->JointLoads.Get(i);
        if (!load) continue;
        const CJoint* joint = body->GetJoint(load->Joint);
        if (!joint) continue;
        const char* label = load->JointLoad.c_str();
        // Entries 0, 1 and 2 of Stable belong to X, Y and Z, and a load can fail in more than one
        // direction. Secondary joints are left out here; they already get the error JL6.
        if (truss && joint->PS == 1 && !joint->WorkValue) {
            if (load->FX != 0.0 && !joint->Stable[0])
                Report("  Warning JL1 - Load case %s joint %d is not able to support load in X direction.", label,
                       load->Joint);
            if (load->FY != 0.0 && !joint->Stable[1])
                Report("  Warning JL1 - Load case %s joint %d is not able to support load in Y direction.", label,
                       load->Joint);
            if (load->FZ != 0.0 && !joint->Stable[2])
                Report("  Warning JL1 - Load case %s joint %d is not able to support load in Z direction.", label,
                       load->Joint);
        }
        // SType 2 is exempt from the upward load warning. The test stands outside the truss block,
        // so it applies to other kinds of analysis too.
        if (Model->SType != 2 && load->FZ > 0.0 && load->JointLoad != lastUpward) {
            Report("  Warning JL2 - Load case %s has load in the positive Z direction.", label);
            lastUpward = load->JointLoad;
        }
    }
}

void CModelChecker::CheckForErrors_VStringLoads(CConfig* body)
{
    for (int i = 1; i <= body->VStringLoadCount(); ++i) {
        if (IsStopped()) return;
        const CVStringLoad* load = body->VStringLoads.Get(i);
        if (!load) continue;
        const char* label = load->VStringLoad.c_str();
        // This error does not end the tests. A load that names the same undefined joint twice gets
        // both VS1 and VS2.
        if (load->Jnt2 == load->Jnt1) Report("  Error VS1 - Load case %s Jt1 and Jt2 must be different joints.", label);
        const CJoint* j1 = body->GetJoint(load->Jnt1);
        // From here on every failure ends the tests of this load, so at most one more message
        // follows a possible VS1.
        if (!j1) {
            Report("  Error VS2 - Load case %s joint %d has not been defined.", label, load->Jnt1);
            continue;
        }
        if (j1->PS != 1) {
            Report("  Error VS4 - Load case %s joint %d must be primary.", label, load->Jnt1);
            continue;
        }
        const CJoint* j2 = body->GetJoint(load->Jnt2);
        if (!j2) continue;
        if (j2->PS != 1) {
            Report("  Error VS4 - Load case %s joint %d must be primary.", label, load->Jnt2);
            continue;
        }
        // The status is looked at after both joints are known to exist and to be primary, so a
        // joint error hides a status error. Values without a case, such as 5, give no message.
        switch (load->Status) {
        case 1: Report("  Error VS6 - Load case %s has an invalid angle specified.", label); break;
        case 2: Report("  Error VS5 - Load case %s has an invalid height specified.", label); break;
        case 3: Report("  Error VS7 - Load case %s must be in the Y-Z plane.", label); break;
        case 4: Report("  Error VS8 - Load case %s VString joint must be between Jnt1 and Jnt2.", label); break;
        case 6: Report("  Error VS10 - Load case %s Z Load must be in negative direction.", label); break;
        case 7:
            Report("  Error VS11 - Load case %s Jnt2 (%d) must have a greater Y coordinate than Jnt1 (%d).", label,
                   load->Jnt2, load->Jnt1);
            break;
        case 8:
            Report("  Error VS12 - Load case =%s, Jnt1=%d, Jnt2=%d, equilibrium error.", label, load->Jnt1, load->Jnt2);
            break;
        default: break;
        }
    }
}
