// The checks of the model as a whole: modelling information, load cases,
// sections, insulators, legs, component configurations, the limit
// configuration's member groups and repeated members of the wind panels.

#include "checker/CheckerHelpers.h"
#include "checker/ModelChecker.h"
#include "generation/WindPanelCalcData.h"
#include "model/Body.h"
#include "model/ComponentConfiguration.h"
#include "model/Config.h"
#include "model/LimitCurves.h"
#include "model/ModelData.h"
#include "model/ModelRecords.h"
#include "model/NumberText.h"
#include "model/ReferenceData.h"
#include "model/Services.h"

#include <cmath>
#include <set>
#include <string>
#include <unordered_set>

// Refused input lines are listed first, one message for each. The limit settings are then tested
// if a limit analysis is asked for, and the CVA settings last, whether or not the limit tests
// found anything.
void CModelChecker::CheckForErrors_ModelingInformation()
{
    LogMessage("CModelChecker::CheckForErrors_ModelingInformation()");
    // The model read these lines without a value the input check refuses: it is
    // not the model the file describes until the line is mended.
    for (const std::string& line : Model->RefusedValueLines) {
        if (IsStopped()) return;
        Report("  Error MO16 - A value of this line is refused by the input check and left out: %s", line.c_str());
    }
    if (Model->Limit) {
        // Without curves, or with an empty error text, there is nothing to report here. Single
        // curve numbers are tested later, group by group, in CheckForErrors_LimitMemberGroups.
        const CLimitCurves* curves = GetLimitCurves();
        if (curves && !curves->GetErrorText().empty())
            Report("Error MO9 - Limit Curve Error - %s.", curves->GetErrorText().c_str());
        if (!Model->IsComponentConfigurationIndexValid(Model->Config)) Report("Error MO10 - Invalid Limit configuration.");
        // The search ends at the first matching label. Letter case matters, and a model without
        // load cases leaves the flag false and gets MO11.
        bool found = false;
        for (int i = 1; i <= Model->LoadCaseCount() && !found; ++i)
            found = Model->GetLoadCaseLabel(static_cast<std::uint16_t>(i)) == Model->LC;
        if (!found) Report("Error MO11 - Invalid Limit load case.");
    }
    // The two CVA tests are independent: a CVA analysis with no limit run and 0 runs gets both
    // MO12 and MO13.
    if (Model->CVA && !Model->Limit) Report("Error MO12 - Run Limit must be specified for a CVA analysis.");
    if (Model->CVA && Model->Runs == 0) Report("Error MO13 - A CVA analysis requires the number of runs to be set.");
}

void CModelChecker::CheckForWarnings_ModelingInformation()
{
    // Starting from 0 means that a first section of zero weight is already reported as out of
    // order.
    double previousWeight = 0.0;
    for (int i = 1; i <= Model->RedundantCount(); ++i) {
        CRedundant* record = Model->Redundants.Get(i);
        if (!record) continue;
        const std::string label = record->ParseRedundant().Redundant;
        const CRedundant* redundant = Model->FindRedundant(label);
        // A label that does not resolve to a section leaves the previous weight as it was, so the
        // next usable record is compared with the last usable one.
        if (!redundant || !redundant->Section) continue;
        const double weight = redundant->Section->Weight;
        // Weights must rise strictly, and each is compared with the one before it, not with the
        // highest so far. For 2.5, 3.1, 3.1, 2.8, 2.9 the second 3.1 and the 2.8 are reported,
        // while 2.9 passes because it follows 2.8.
        if (previousWeight >= weight) Report("Warning MO1 - Redundant %s weight is out of order.", label.c_str());
        previousWeight = weight;
    }
    const bool truss = Model->Analysis == AnalysisType::Truss;
    if (!truss) Report("Warning MO5 - Bending stress calculations are limited to M/S and may be unconservative.");
    // The restraint settings are tested for a truss alone; any other analysis gets MO5 and neither
    // of these two.
    if (truss && !Model->TranslationalRestraints) Report("Warning MO3 - Translational Restraints will not be applied.");
    if (truss && Model->RotationalRestraints) Report("Warning MO4 - Rotational Restraints will be ignored.");
    if (Model->DefaultBoltDiameter <= 0.0) Report("Warning MO15 - default bolt size not specified.");
}

void CModelChecker::CheckForErrors_LoadCases()
{
    LogMessage("CModelChecker::CheckForErrors_LoadCases()");
    if (Model->LoadCaseCount() == 0) Report("Error LC3 - At least 1 load case must be specified.");
    // Serves twice: the failed insert finds repeated labels in the first loop, and the finished
    // set is the list of defined labels for the loads of all bodies below. The first loop must
    // therefore be complete before the second starts.
    std::unordered_set<std::string> labels;
    for (int i = 1; i <= Model->LoadCaseCount(); ++i) {
        if (IsStopped()) return;
        const std::string label = Model->GetLoadCaseLabel(static_cast<std::uint16_t>(i));
        if (!labels.insert(label).second) Report("Error LC2 - Load case %s has been duplicated.", label.c_str());
        // The word is refused in any letter case because joint loads may use ALL in place of a
        // load case label, and a load case of that name could not be told apart from it.
        if (ToUpper(label) == "ALL") Report("Error LC9 - Load case '%s' is an invalid load case label.", label.c_str());
    }
    for (int b = 1; b <= Model->BodyCount(); ++b) {
        CBody* body = Model->GetBody(b);
        if (!body) continue;
        if (IsStopped()) return;
        for (int j = 1; j <= body->JointLoadCount(); ++j) {
            const CJointLoad* load = body->JointLoads.Get(j);
            if (!load) continue;
            // ALL is accepted in any letter case, but other labels must match exactly, so w1 does
            // not find W1. Every record with an unknown label gets its own message, even if the
            // label was reported before.
            if (ToUpper(load->JointLoad) != "ALL" && !labels.count(load->JointLoad))
                Report("Error LC4 - Load case %s has been used in Joint Loads but has not been defined.",
                       load->JointLoad.c_str());
        }
        for (int j = 1; j <= body->VStringLoadCount(); ++j) {
            if (IsStopped()) return;
            const CVStringLoad* load = body->VStringLoads.Get(j);
            // V-string loads have no exception for ALL; here it is treated like any other label.
            if (load && !labels.count(load->VStringLoad))
                Report("Error LC5 - Load case %s has been used in VString Loads but has not been defined.",
                       load->VStringLoad.c_str());
        }
    }
}

void CModelChecker::CheckForWarnings_LoadCases()
{
    bool windFound = false;
    for (int i = 1; i <= Model->LoadCaseCount(); ++i) {
        if (IsStopped()) return;
        const CLoadCase* loadCase = Model->GetLoadCase(static_cast<std::uint16_t>(i));
        if (!loadCase) continue;
        if (IsWindLoadCase(*loadCase)) windFound = true;
        // An angle of 45 gives 45 / 30 = 1.5 and is reported; 60 gives 2 and passes. Other wind
        // types are not held to this step.
        if (loadCase->Type == WindTypeQVR && HasFraction(loadCase->Angle / 30.0))
            Report("Warning LC1 - Load case %s should use angles as multiples of 30.", loadCase->LoadCase.c_str());
    }
    // A stop leaves the loop by returning, so this is reached after all load cases were seen.
    if (!windFound) Report("Warning LC9 - Wind loads will not be included.");
}

void CModelChecker::CheckForErrors_Sections()
{
    LogMessage("CModelChecker::CheckForErrors_Sections()");
    // The texts were collected before this check runs and are passed on as they stand, each as an
    // error in spite of the name of the list.
    for (const std::string& text : Model->SectionWarnings) Report("  Error SE1 - %s.", text.c_str());
}

void CModelChecker::CheckForWarnings_Insulators()
{
    LogMessage("CModelChecker::CheckForWarnings_Insulators()");
    std::unordered_set<std::string> names;
    for (int i = 1; i <= Model->InsulatorCount(); ++i) {
        const CInsulator* insulator = Model->GetInsulator(i);
        if (!insulator) continue;
        if (IsStopped()) return;
        // The first insulator of a name passes and the later ones are reported, the other way
        // round from member groups, where the last copy is the one that passes.
        if (!names.insert(insulator->Insulator).second)
            Report("  Warning IN1 - Insulator %s has been repeated.", insulator->Insulator.c_str());
    }
}

// Main leg and diagonal are tested separately, so a leg can fail on both. In the redundant lists
// an empty label is an unused entry, and a missing label is reported as often as it is listed.
void CModelChecker::CheckForErrors_Legs()
{
    std::unordered_set<std::string> names;
    for (int i = 1; i <= Model->LegCount() && !IsStopped(); ++i) {
        const CLeg* leg = Model->GetLeg(i);
        if (!leg) continue;
        const char* name = leg->Leg.c_str();
        if (!names.insert(leg->Leg).second) Report("  Error LG1 - Leg %s has been repeated.", name);
        // The material is tested once the section is there, so a main leg lacking both gets LG3
        // alone. The diagonal follows the same pattern with LG4 and LG6.
        if (!leg->LegSection)
            Report("  Error LG3 - Leg %s main leg section has not been defined.", name);
        else if (!leg->Material)
            Report("  Error LG5 - Leg %s main leg material has not been defined.", name);
        if (!leg->DiagonalSection)
            Report("  Error LG4 - Leg %s diagonal section has not been defined.", name);
        else if (!leg->DiagonalMaterial)
            Report("  Error LG6 - Leg %s diagonal material has not been defined.", name);
        // The diagonals' redundants are named by the leg as much as the main
        // leg's, and fail the same way in generation when they are missing.
        for (const StringList* list : {&leg->Redundant, &leg->DiagonalRedundant})
            for (const std::string& label : *list)
                if (!label.empty() && !Model->FindRedundant(label))
                    Report("  Error LG2 - Leg %s redundant %s has not been defined.", name, label.c_str());
    }
}

void CModelChecker::CheckForWarnings_Legs()
{
    // Starts with the names of all legs and loses one entry whenever a configuration uses it. What
    // is left at the end was not used.
    StringList names;
    for (int i = 1; i <= Model->LegCount(); ++i) names.push_back(Model->GetLegName(static_cast<std::uint16_t>(i)));
    for (int j = 1; j <= Model->ComponentConfigurationCount(); ++j) {
        // A stop returns without any warning, since the remaining names may still be used by
        // configurations not yet looked at.
        if (IsStopped()) return;
        for (int quadrant = 1; quadrant <= 4; ++quadrant) {
            const std::string leg = Model->GetComponentConfigurationLeg(static_cast<std::uint16_t>(j), quadrant);
            for (auto it = names.begin(); it != names.end(); ++it)
                if (*it == leg) {
                    // Erasing makes the iterator invalid, so the break must follow at once. One
                    // use removes one entry: a leg name listed twice but used in a single quadrant
                    // stays in the list once and is reported.
                    names.erase(it);
                    break;
                }
        }
        // Once all names are gone, further configurations cannot change the result.
        if (names.empty()) break;
    }
    for (const std::string& name : names)
        Report("  Warning LG3 - Leg %s has not been used in any configurations.", name.c_str());
}

void CModelChecker::CheckForErrors_Configurations()
{
    if (Model->ComponentConfigurationCount() == 0) Report("  Error CG4 - At least one configuration must be defined.");
    std::unordered_set<std::string> labels;
    for (int i = 1; i <= Model->ComponentConfigurationCount(); ++i) {
        if (IsStopped()) return;
        const auto n = static_cast<std::uint16_t>(i);
        const std::string label = Model->GetComponentConfigurationLabel(n);
        // The number is printed beside the label because the label alone cannot tell repeated
        // configurations apart.
        if (!labels.insert(label).second)
            Report("  Error CG1 - Configuration %d:%s has been repeated.", i, label.c_str());
        const std::string bodyName = Model->GetComponentConfigurationBody(n);
        if (!Model->FindBody(bodyName))
            Report("  Error CG2 - Configuration %d:%s body %s has not been defined.", i, label.c_str(),
                   bodyName.c_str());
        for (int quadrant = 1; quadrant <= 4; ++quadrant) {
            const std::string leg = Model->GetComponentConfigurationLeg(n, quadrant);
            // An empty name is a quadrant without a leg and is no error.
            if (!leg.empty() && !Model->FindLeg(leg))
                Report("  Error CG3 - Configuration %d:%s leg %s has not been defined.", i, label.c_str(),
                       leg.c_str());
        }
    }
    // Both helpers ask configurations for their CConfig, so the order of the two calls decides
    // which one is asked for first. Keep the limit check in front.
    if (!IsStopped()) CheckForErrors_LimitMemberGroups();
    if (!IsStopped()) CheckForErrors_UnlaidLegs();
}

// Built after the limit configuration, the configurations take the numbers an
// analysis that follows the checks would give them.
void CModelChecker::CheckForErrors_UnlaidLegs()
{
    // Indexed by MissingJoint - 1, so the order of the texts must follow the joint numbers 1 to 4.
    static const char* const kJointRoles[4] = {"top of leg joint", "slope joint", "left diagonal joint",
                                               "right diagonal joint"};
    for (int i = 1; i <= Model->ComponentConfigurationCount(); ++i) {
        if (IsStopped()) return;
        const auto n = static_cast<std::uint16_t>(i);
        if (!Model->FindBody(Model->GetComponentConfigurationBody(n))) continue; // CG2 says so
        const CComponentConfiguration* record = Model->GetComponentConfiguration(i);
        const CConfig* config = record ? record->GetConfig() : nullptr;
        if (!config) continue;
        const std::string label = Model->GetComponentConfigurationLabel(n);
        for (const UnlaidLeg& leg : config->UnlaidLegs) {
            // A number from 1 to 4 names the joint that was not found and also keeps the index
            // into kJointRoles in range. Any other value means the leg failed for another reason,
            // and its Failure text is printed instead.
            if (leg.MissingJoint >= 1 && leg.MissingJoint <= 4) {
                // A joint given by number is named by it, otherwise by its role. With MissingJoint
                // 2, a label of 45 prints "Jnt2 (joint 45)" and a label of 0 prints "Jnt2 (slope
                // joint)".
                const std::string joint = leg.Label != 0 ? Format("joint %d", static_cast<int>(leg.Label))
                                                         : std::string(kJointRoles[leg.MissingJoint - 1]);
                Report("  Error CG5 - Configuration %d:%s LEG%d leg %s cannot be attached - Jnt%d (%s) was not found.",
                       i, label.c_str(), leg.Quadrant, leg.Leg.c_str(), leg.MissingJoint, joint.c_str());
            } else {
                Report("  Error CG6 - Configuration %d:%s LEG%d leg %s cannot be generated - %s.", i, label.c_str(),
                       leg.Quadrant, leg.Leg.c_str(), leg.Failure.c_str());
            }
        }
    }
}

// The groups a limit analysis would meet are those of the limit configuration
// itself (its body's groups and those of its legs), so that is where the limit
// settings are checked; the messages go under that configuration's header.
void CModelChecker::CheckForErrors_LimitMemberGroups()
{
    // Returns quietly when no limit analysis is asked for or the configuration index is invalid;
    // the latter is reported as MO10 by the modelling information check.
    if (!Model->Limit || !Model->IsComponentConfigurationIndexValid(Model->Config)) return;
    CComponentConfiguration* record = Model->GetComponentConfiguration(Model->Config);
    CConfig* config = record ? record->GetConfig() : nullptr;
    if (!config) return;
    // Set after the last early return, and it must be back at 0 before the method ends, or later
    // messages would go under this configuration's header.
    currentConfiguration_ = Model->Config;
    bool hasCurve = false;
    bool stopped = false;
    for (int i = 1; i <= config->MemberGroupCount(); ++i) {
        // Leaves by break and not by return, so that the reset of currentConfiguration_ at the end
        // is still reached.
        if (IsStopped()) {
            stopped = true;
            break;
        }
        const CMemberGroup* group = config->MemberGroups.Get(i);
        if (!group) continue;
        const char* label = group->MemberGroup.c_str();
        // A curve number of 0 means that none was given.
        if (group->LimitCurve != 0) {
            if (!IsLimitCurveDefined(group->LimitCurve))
                Report("  Error MG12 - Member group %s has an invalid Limit curve %d.", label, group->LimitCurve);
            if (group->MType == 7)
                Report("  Error MG16 - Member group %s is defined as a dummy member. Dummy members can not have a "
                       "Limit curve specified.",
                       label);
            // An invalid curve number counts as well, so a wrong number gives MG12 without the
            // message that no group has a curve.
            hasCurve = true;
        }
        // This test and the two on the member type do not exclude each other: a tension only guy
        // wire gets both MG13 and MG15.
        if (group->TO)
            Report("  Error MG13 - Member group %s is defined as tension only. This option is not allowed for a Limit "
                   "analysis.",
                   label);
        if (group->MType == -4)
            Report("  Error MG14 - Member group %s is defined as hanger in cross arm. This option is not allowed for a "
                   "Limit analysis.",
                   label);
        if (group->MType == 8)
            Report("  Error MG15 - Member group %s is defined as guy wire. This option is not allowed for a Limit "
                   "analysis.",
                   label);
    }
    // After a stop some groups were not looked at and might have a curve, so the message is held
    // back. A configuration with no groups does get it.
    if (!stopped && !hasCurve) Report("  Error MG16 - At least one Member group must have a Limit curve specified.");
    currentConfiguration_ = 0;
}

void CModelChecker::CheckForWarnings_RepeatedPanelMembers()
{
    // The result concerns the whole model, so its warnings belong to no configuration.
    currentConfiguration_ = 0;
    double worst[2] = {0.0, 0.0}; // transverse, longitudinal
    int worstBody[2] = {0, 0};
    for (int b = 1; b <= Model->BodyCount(); ++b) {
        CBody* body = Model->GetBody(b);
        // Leaving here skips the warnings at the end, because a worst case taken from some of the
        // bodies would not hold for the model.
        if (!body || IsStopped()) return;
        // Both sets start empty for every body, and there is one for each direction. A member
        // loaded by a transverse and a longitudinal panel is therefore not a repeat.
        std::unordered_set<const CMember*> met[2];
        int repeated[2] = {0, 0};
        // The members each panel loads, exactly as the wind panel calculation counts them.
        CWindPanelCalcData& panels = body->GetWindPanels();
        for (int i = 1; i <= panels.Count(); ++i) {
            const CWindPanelCalc* panel = panels.Get(i);
            if (!panel) continue;
            const int kind = panel->Longitudinal != 0 ? 1 : 0;
            for (const WindPanelMember& record : panel->Members)
                if (record.Member && !met[kind].insert(record.Member).second) ++repeated[kind];
        }
        for (int kind = 0; kind < 2; ++kind) {
            // Repeats are measured against distinct members. If panels list A, B, C, A, A, there
            // are 3 distinct members and 2 repeats, which gives 66.7%; a single member listed
            // three times gives 200%. The empty test avoids dividing by zero.
            const double percentage =
                met[kind].empty() ? 0.0 : static_cast<double>(repeated[kind]) / static_cast<double>(met[kind].size()) * 100.0;
            // The strict comparison keeps the first body when two are equally bad.
            if (percentage > worst[kind]) {
                worst[kind] = percentage;
                worstBody[kind] = b;
            }
        }
    }
    // Exactly 5% is still accepted: 2 repeats among 40 distinct members give no warning, 3 give
    // 7.5% and do. At most one warning appears for each direction, naming the worst body.
    if (worst[0] > 5.0)
        Report("Warning WP11 - Repeated members in transverse wind panels exceed 5%% (%.3f%%). Body %d is worst case.",
               worst[0], worstBody[0]);
    if (worst[1] > 5.0)
        Report("Warning WP12 - Repeated members in longitudinal wind panels exceed 5%% (%.3f%%). Body %d is worst "
               "case.",
               worst[1], worstBody[1]);
}
