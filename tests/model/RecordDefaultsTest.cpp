/*
 * Pins the values that model records hold straight after default construction, before any input
 * reaches them. Each test builds its records on the stack, leaves them untouched and compares
 * their fields, so the tests share no state and can run in any order. Several defaults are not
 * zero, which means that clearing a record to zero bytes is no substitute for constructing it.
 */
#include "model/Bolt.h"
#include "model/Insulator.h"
#include "model/JointLoad.h"
#include "model/Leg.h"
#include "model/LoadCase.h"
#include "model/MemberDesignProfile.h"
#include "model/ModelData.h"
#include "model/OptionLines.h"
#include "model/Redundant.h"
#include "model/VStringLoad.h"
#include "model/VectorGeometry.h"
#include "model/WindArea.h"
#include "model/WindPanel.h"
#include "model/WindProfile.h"
#include "model/WireLoad.h"

#include <gtest/gtest.h>

#include <cfloat>

TEST(RecordDefaults, LoadRecords)
{
    CLoadCase loadCase;
    // DBL_MAX stands apart from any ordinary factor, 0.0 included, so an untouched field can be
    // told from a given one. Test for it before doing arithmetic: doubling it already gives
    // infinity.
    EXPECT_EQ(loadCase.DLF, DBL_MAX);
    EXPECT_EQ(loadCase.DLFX, DBL_MAX);
    EXPECT_EQ(loadCase.DLFY, DBL_MAX);
    EXPECT_EQ(loadCase.DLFZ, DBL_MAX);
    EXPECT_EQ(loadCase.Type, 0);
    EXPECT_EQ(loadCase.OutputSelected, 1);
    EXPECT_EQ(loadCase.ProfileGiven, 0);
    for (double value : loadCase.Kz) EXPECT_EQ(value, 0.0);
    EXPECT_TRUE(loadCase.LoadCase.empty() && loadCase.Profile.empty() && loadCase.SourceLine.empty());

    CWindArea area;
    EXPECT_EQ(area.SYM, 1);
    EXPECT_EQ(area.TL, 0);
    EXPECT_EQ(area.WindArea, 0);
    EXPECT_EQ(area.Area, 0.0);

    CVStringLoad vstring;
    EXPECT_EQ(vstring.Status, 0);
    EXPECT_EQ(vstring.AngleRadians, 0.0);
    for (double force : vstring.JointForces) EXPECT_EQ(force, 0.0);
    for (int flag : vstring.Inc) EXPECT_EQ(flag, 0);

    CJointLoad joint;
    EXPECT_EQ(joint.Joint, 0);
    // One sum covers all six components: a single non-zero default, or a NaN, makes the comparison
    // fail.
    EXPECT_EQ(joint.FX + joint.FY + joint.FZ + joint.MX + joint.MY + joint.MZ, 0.0);

    CWireLoad wire;
    EXPECT_TRUE(wire.Attach.empty());

    CWindPanel panel;
    // Inside these loops joint is an array element and hides the CJointLoad record of the same
    // name above.
    for (auto joint : panel.WindPanel) EXPECT_EQ(joint, 0);
    for (auto joint : panel.LdJnt) EXPECT_EQ(joint, 0);
    EXPECT_EQ(panel.Inc, 0);
    EXPECT_EQ(panel.Dir, 0);
    for (double waf : panel.WAF) EXPECT_EQ(waf, 0.0);
}

TEST(RecordDefaults, LegAndInsulator)
{
    CLeg leg;
    EXPECT_EQ(leg.TensionHoles, 2.0);
    EXPECT_EQ(leg.DiagonalTensionHoles, 1.0);
    // The pattern text starts as "0", in step with the numeric Pattern of 0 checked below, while
    // the section and brace point texts start empty.
    EXPECT_EQ(leg.LegText.Pattern, "0");
    EXPECT_EQ(leg.DiagonalText.Pattern, "0");
    EXPECT_TRUE(leg.LegText.Section.empty() && leg.DiagonalText.BracePoints.empty());
    // CLeg itself supplies this 1.0 and the 0.25 on the next line; the optimization struct alone
    // starts both at zero, as the bare one below shows.
    EXPECT_EQ(leg.Optimization.MaxStress, 1.0);
    EXPECT_EQ(leg.Optimization.DiagonalMinTh, 0.25);
    EXPECT_EQ(leg.Optimization.LegMinklr, 0.0);
    EXPECT_EQ(leg.Optimization.DiagonalMinklr, 0.0);
    EXPECT_EQ(leg.Optimization.wBraceLimit, 0);
    // A new leg points to no section and no material, so these four pointers must be set before
    // they are followed.
    EXPECT_EQ(leg.LegSection, nullptr);
    EXPECT_EQ(leg.Material, nullptr);
    EXPECT_EQ(leg.DiagonalSection, nullptr);
    EXPECT_EQ(leg.DiagonalMaterial, nullptr);
    EXPECT_EQ(leg.Pattern, 0);
    EXPECT_EQ(leg.BracePoints, 0);
    EXPECT_EQ(leg.DiagonalStaggerFactor, 0);
    EXPECT_TRUE(leg.Redundant.empty() && leg.DiagonalRedundant.empty());
    EXPECT_EQ(leg.TopHeight + leg.Height + leg.BottomHeight + leg.StubHeight, 0.0);

    LegOptimizationData bare;
    EXPECT_EQ(bare.MaxStress, 0.0);
    EXPECT_EQ(bare.DiagonalMinTh, 0.0);

    CInsulator insulator;
    EXPECT_EQ(insulator.IsIString, 1);
    EXPECT_TRUE(insulator.SubConductors.empty());
    EXPECT_TRUE(insulator.GradingRings.empty());
    EXPECT_EQ(insulator.Height, 0.0);

    InsulatorGradingRingData ring;
    for (double value : ring.Values) EXPECT_EQ(value, 0.0);
    InsulatorSubConductorData sub;
    for (double value : sub.Values) EXPECT_EQ(value, 0.0);
    dblPoint3D point;
    EXPECT_EQ(point.x + point.y + point.z, 0.0);
}

TEST(RecordDefaults, OptionRecords)
{
    CBolt bolt;
    EXPECT_EQ(bolt.ThreadsExcluded, 0);
    EXPECT_EQ(bolt.Drilled, 0);
    EXPECT_EQ(bolt.Punched, 0);
    // Hole making is automatic by default, which fits with neither Drilled nor Punched being set.
    EXPECT_EQ(bolt.AutoHoles, 1);
    EXPECT_EQ(bolt.IsDefault, 0);

    CRedundant redundant;
    EXPECT_EQ(redundant.MAT, 0);
    EXPECT_EQ(redundant.Section, nullptr);
    EXPECT_EQ(redundant.Material, nullptr);
    EXPECT_EQ(redundant.IsRead, 0);

    CMemberDesignProfile profile;
    EXPECT_EQ(profile.Stress, 1.0);
    EXPECT_EQ(profile.klr, 0.0);
    EXPECT_EQ(profile.Avail, 2);
    EXPECT_EQ(profile.Leg, 0.0);
    EXPECT_EQ(profile.Th, 0.0);
    // Both state flags start at zero, so a fresh profile counts as neither read nor having its
    // candidates built.
    EXPECT_EQ(profile.IsRead, 0);
    EXPECT_EQ(profile.CandidatesBuilt, 0);

    CWindProfile wind;
    for (double value : wind.Kz) EXPECT_EQ(value, 0.0);

    CModelData options;
    EXPECT_EQ(options.SType, 1);
    // Such decimals have no exact binary form. The comparison holds because the default is the
    // same double as the literal; a computed value such as 0.3 - 0.2 for 0.1 would fail.
    EXPECT_EQ(options.ADF, 0.00256);
    EXPECT_EQ(options.Shape, 1.6);
    EXPECT_EQ(options.WorkerLoad, 250.0);
    EXPECT_EQ(options.WorkerSF, 1.5);
    // Of the restraint settings only the translational one starts switched on.
    EXPECT_EQ(options.TranslationalRestraints, 1);
    EXPECT_EQ(options.RotationalRestraints, 0);
    EXPECT_EQ(options.AutoRestraints, 0);
    EXPECT_EQ(options.IncludeDeadLoads, 1);
    EXPECT_EQ(options.ConstantLoadFactor, 1.0);
    EXPECT_EQ(options.Options.StartingLoadMultiplier, 0.1);
    EXPECT_EQ(options.Options.LoadMultiplierIncrement, 0.1);
    EXPECT_EQ(options.Options.IncrementSizeAtStop, 0.01);
    EXPECT_EQ(options.Options.MaxTrialStiffnesses, 10);
    EXPECT_EQ(options.Options.MaxTrialSolutions, 500);
    EXPECT_EQ(options.Options.MemberConvergence, 0.01);
    EXPECT_EQ(options.Options.StopAtLoadMultiplier, 0.0);
}
