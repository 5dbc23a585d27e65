/*
 * Input lines are fed to a CModelData as a rebuild would feed them, and the resulting bodies,
 * configurations, legs, load cases and lookups are checked. Most tests go through the helper Read,
 * which empties the model, restores defaults, parses line by line and then settles the automatic
 * restraints. Line order matters throughout, because head lines open blocks and some records look
 * back at what came before. Collections are numbered from 1, while plain arrays such as Kz and
 * RecoverJoint start at 0. Reading a collection directly shows the parsed state, whereas the
 * lookup methods may first generate or create what they return.
 */
#include "model/Body.h"
#include "model/ComponentConfiguration.h"
#include "model/ModelData.h"
#include "model/ModelRecords.h"
#include "model/UpdateEvents.h"
#include "model/Insulator.h"
#include "model/Leg.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Feeds lines to the dispatcher as a rebuild does.
void Read(CModelData& model, const StringList& lines)
{
    // A model can be read several times in one test, so bodies and options of the previous read
    // must be gone before the first new line is parsed.
    model.Clear();
    model.ResetDefaults();
    for (const std::string& line : lines) model.ParseLine(line);
    // This has to wait for the last line: the restraints depend on the analysis type, and the
    // Analysis line may follow the General Info line that asks for Auto.
    model.ApplyAutoRestraints();
}

} // namespace

TEST(ModelData, DefaultsAfterConstruction)
{
    // Declared before the model, so it is destroyed after it and the fakes are still in place
    // while the model is torn down.
    ScopedFakeServices services;
    CModelData model;
    EXPECT_EQ(model.SType, 1);
    EXPECT_DOUBLE_EQ(model.ADF, 0.00256);
    EXPECT_DOUBLE_EQ(model.Shape, 1.6);
    EXPECT_DOUBLE_EQ(model.WorkerLoad, 250.0);
    EXPECT_DOUBLE_EQ(model.WorkerSF, 1.5);
    EXPECT_DOUBLE_EQ(model.Options.StartingLoadMultiplier, 0.1);
    EXPECT_DOUBLE_EQ(model.Options.LoadMultiplierIncrement, 0.1);
    EXPECT_DOUBLE_EQ(model.Options.IncrementSizeAtStop, 0.01);
    EXPECT_EQ(model.Options.MaxTrialStiffnesses, 10);
    EXPECT_EQ(model.Options.MaxTrialSolutions, 500);
    EXPECT_DOUBLE_EQ(model.Options.MemberConvergence, 0.01);
    EXPECT_DOUBLE_EQ(model.Options.StopAtLoadMultiplier, 0.0);
    EXPECT_EQ(model.TranslationalRestraints, 1);
    EXPECT_EQ(model.RotationalRestraints, 0);
    EXPECT_EQ(model.MaterialDatabase, model.MaterialTable.get());
    // Load case numbers start at 1, so on an empty model both 0 and 1 are out of range; the label
    // comes back empty and the load case itself null.
    EXPECT_TRUE(model.GetLoadCaseLabel(0).empty());
    EXPECT_TRUE(model.GetLoadCaseLabel(1).empty());
    EXPECT_EQ(model.GetLoadCase(1), nullptr);
    EXPECT_EQ(model.FindWindProfile("x"), nullptr);
}

TEST(ModelData, AutoRestraintsSurviveARebuildWithoutARestraintsItem)
{
    ScopedFakeServices services;
    CModelData model;
    Read(model, {"General Info = T; Restraints = Auto;", "Analysis = Truss;"});
    EXPECT_EQ(model.TranslationalRestraints, 1);
    EXPECT_EQ(model.RotationalRestraints, 0);
    // Nothing here mentions restraints, yet Auto is still in force from the first read, so
    // changing Truss to Frame turns the rotational restraint from 0 to 1. Clear and ResetDefaults
    // must therefore leave AutoRestraints alone.
    Read(model, {"General Info = T;", "Analysis = Frame;"});
    EXPECT_EQ(model.AutoRestraints, 1);
    EXPECT_EQ(model.RotationalRestraints, 1);
    // Starting a new model is what drops the Auto choice, unlike a rebuild.
    model.ResetForNewModel();
    EXPECT_EQ(model.AutoRestraints, 0);
}

TEST(ModelData, BlocksDecideWhereElementLinesGo)
{
    ScopedFakeServices services;
    CModelData model;
    Read(model, {
                    "Joint = 99; X = 0; Y = 0; Z = 0;", // before any head line: ignored
                    "Body = A;",
                    "/ a comment keeps the block open",
                    "Joint = 1; X = 0; Y = 0; Z = 0;",
                    "Wind Area = 1; Area = 3;", // not in a body
                    "Leg = L",
                    "Joint = 2; X = 0; Y = 0; Z = 0;", // in a leg block: ignored
                    "  Leg Height = 12",
                    "Configuration = Old one",
                    "Joint = 3; X = 0; Y = 0; Z = 0;",
                    "Wind Area = 4; Area = 3;",
                    "Body = B;",
                    "Joint = 4; X = 0; Y = 0; Z = 0;",
                    "ADF = 0.01", // an option line ends the block
                    "Joint = 5; X = 0; Y = 0; Z = 0;",
                    "Body = C; Recover Body = A; Recover Joint = 7, 9;",
                    "Bodyx = D;", // a BODY line without its item opens a block of the previous body
                    "Joint = 6; X = 0; Y = 0; Z = 0;",
                });
    // A, B and C count; the Bodyx line adds no fourth body but does let joint 6 land in C.
    ASSERT_EQ(model.BodyCount(), 3);
    // Joint 1 is the one that counts: joint 99 precedes every head line and joint 2 falls inside
    // the leg block. The comment line between the Body line and joint 1 does not close the block.
    EXPECT_EQ(model.Bodies.Get(1)->JointCount(), 1);
    EXPECT_EQ(model.Bodies.Get(1)->WindAreaCount(), 0);
    // Joint 4 is kept; joint 5 is lost because the ADF line closed the block of B.
    EXPECT_EQ(model.Bodies.Get(2)->JointCount(), 1);
    EXPECT_EQ(model.Bodies.Get(3)->JointCount(), 1);
    EXPECT_EQ(model.Bodies.Get(3)->RecoverBody, "A");
    EXPECT_EQ(model.Bodies.Get(3)->RecoverJoint[0], 7);
    EXPECT_EQ(model.Bodies.Get(3)->RecoverJoint[1], 9);
    EXPECT_EQ(model.Bodies.Get(3)->BodyNumber, 3);
    ASSERT_EQ(model.ConfigurationCount(), 1);
    EXPECT_EQ(model.GetConfigLabel(1), " = Old one"); // the line without its first 13 characters
    EXPECT_EQ(model.Configurations.Get(1)->JointCount(), 1);
    // The same kind of Wind Area line that body A dropped is accepted here, since the open block
    // is a configuration.
    EXPECT_EQ(model.Configurations.Get(1)->WindAreaCount(), 1);
    EXPECT_DOUBLE_EQ(model.GetLeg(1)->Height, 12.0);
}

TEST(ModelData, MaterialsSectionsAndLoadCaseLabels)
{
    ScopedFakeServices services;
    CModelData model;
    Read(model, {
                    "Mat = 900; Description = First; Code = EMS; E = 29000; Fy = 50",
                    "Mat = 900; Description = Second; Code = EMS; E = 29000; Fy = 60",
                    "Section = 65001; Description = MySec; Code = ESE; Area = 1",
                    "Section = 65002; Description = MySec; Code = ESE; Area = 2",
                    "Body = A;",
                    "Joint Load = L0; Joint = 1; FZ = -1;",
                    "Load Case = L1; Angle = 0; Vel = 0;",
                    "Load Case = L2; Angle = 0; Vel = 0;",
                    "Body = B;",
                    "Joint Load = all; Joint = 3; FZ = -1;",
                    "VString Load = L3; Jnt1 = 1; Jnt2 = 2;",
                    "Wire Load = L1; Attach = W1; FZ = -2;",
                });
    // Both lines carry number 900; the first stays and the second is dropped, so Fy remains 50
    // rather than 60.
    EXPECT_EQ(model.MaterialCount(), 1);
    ASSERT_NE(model.GetMaterial(900), nullptr);
    EXPECT_DOUBLE_EQ(model.GetMaterial(900)->Fy, 50.0);
    // A repeated description is handled differently from a repeated material number: the second
    // section stays in SectionList and can be found by its id, but SectionCount leaves it out and
    // a warning and a checker error are recorded.
    EXPECT_EQ(model.SectionCount(), 1);
    EXPECT_EQ(model.SectionList.size(), 2u);
    EXPECT_EQ(model.SectionWarnings, (StringList{"Section 65002 - MySec description has been repeated"}));
    ASSERT_NE(model.FindSectionById(65002), nullptr);
    EXPECT_EQ(model.FindSectionById(65002)->Description, "MySec");
    const StringList& errors = model.GetCheckerErrors();
    EXPECT_NE(std::find(errors.begin(), errors.end(), "  Error SE1 - Section 65002 - MySec description has been repeated."),
              errors.end());

    // The ALL joint load covers the labels gathered before it and adds none itself.
    EXPECT_EQ(model.LoadCaseLabels, (StringList{"L0", "L1", "L2", "L3"}));
    // Body B gets three loads on joint 3 from its single ALL line, one each for L0, L1 and L2. L0
    // was gathered in body A, so labels are shared between bodies. L3 appears after the ALL line
    // and gets no load, and the later Wire Load on L1 does not list that label twice.
    const CBody* b = model.Bodies.Get(2);
    ASSERT_EQ(b->JointLoadCount(), 3);
    EXPECT_EQ(b->JointLoads.Get(1)->JointLoad, "L0");
    EXPECT_EQ(b->JointLoads.Get(3)->JointLoad, "L2");
    EXPECT_EQ(b->JointLoads.Get(3)->Joint, 3);
}

TEST(ModelData, LoadCaseWindProfiles)
{
    ScopedFakeServices services;
    CModelData model;
    Read(model, {
                    "Wind Profile = P1; Kz = 3.0, 700, 2.0, 8.0, 20, 5;",
                    "Wind Profile = P2; Kz = 4.0;",
                    "Load Case = A; Type = ASCE74 Exp C; Profile = P1;",
                    "Load Case = B; Type = ASCE74 Exp C; Profile = Unknown;",
                    "Load Case = C; Type = NESC 250C;",
                    "Load Case = D; Type = QVR; Profile = Nope;",
                });
    // The six numbers of P1 go to Kz in the order written, so the first, 3.0, is Kz[0] and the
    // last, 5, is Kz[5].
    EXPECT_DOUBLE_EQ(model.GetLoadCase(1)->Kz[0], 3.0);
    EXPECT_DOUBLE_EQ(model.GetLoadCase(1)->Kz[5], 5.0);
    // An unknown name finds nothing (not the last profile): the built-in profile applies.
    EXPECT_DOUBLE_EQ(model.GetLoadCase(2)->Kz[0], 2.01);
    EXPECT_DOUBLE_EQ(model.GetLoadCase(2)->Kz[1], 900.0);
    EXPECT_DOUBLE_EQ(model.GetLoadCase(2)->Kz[4], 33.0);
    // The built-in profile depends on the load case type: Kz[4] is 15 for NESC 250C, against 33
    // for ASCE74 Exp C above.
    EXPECT_DOUBLE_EQ(model.GetLoadCase(3)->Kz[4], 15.0);
    // A QVR load case takes no profile at all, neither a built-in one nor the unknown one it
    // names, so its values stay 0.
    EXPECT_DOUBLE_EQ(model.GetLoadCase(4)->Kz[0], 0.0);
    EXPECT_EQ(model.GetLoadCase(4)->ProfileGiven, 0);
    // The two lookups differ on a miss: FindWindProfile falls back to the last profile, here P2,
    // while FindWindProfileExact returns null. Load cases need the exact behaviour, or case B
    // would have received 4.0 from P2.
    EXPECT_EQ(model.FindWindProfile("Unknown"), model.WindProfiles.Get(2));
    EXPECT_EQ(model.FindWindProfileExact("Unknown"), nullptr);
    EXPECT_EQ(model.GetWindProfileName(1), "P1");
}

TEST(ModelData, OptionRecordsAndLookups)
{
    ScopedFakeServices services;
    CModelData model;
    Read(model, {
                    "Bolt = B1, 0.75, 120, Y, , , , D, N;",
                    "Bolt = B2, 0.875, 105, N, , , , P, Y;",
                    "Redundant = R1; MAT = 2;",
                    "Redundant = R2; MAT = 2;",
                    "Redundant = R3; MAT = 2;",
                    "Profile = Prof1; Section Family = ESE;",
                });
    EXPECT_EQ(model.FindBolt("B1"), model.Bolts.Get(1));
    // An unknown bolt name yields the last bolt, not null, so a caller cannot use the result to
    // test whether a name exists.
    EXPECT_EQ(model.FindBolt("none"), model.Bolts.Get(2));
    EXPECT_DOUBLE_EQ(model.DefaultBoltDiameter, 0.875);
    EXPECT_EQ(model.GetBoltLabel(2), "B2");
    EXPECT_EQ(model.RedundantLabels, (StringList{"R1", "R2", "R3"}));
    // Stepping stays inside the list: from R1 it moves on to R2, but from R3, the last, it returns
    // R3 again. A label that is not in the list gives Def.
    EXPECT_EQ(model.GetAdjacentRedundantLabel("R1", 0), "R1");
    EXPECT_EQ(model.GetAdjacentRedundantLabel("R1", 1), "R2");
    EXPECT_EQ(model.GetAdjacentRedundantLabel("R3", 1), "R3");
    EXPECT_EQ(model.GetAdjacentRedundantLabel("R9", 1), "Def");
    ASSERT_NE(model.FindRedundant("R2"), nullptr);
    EXPECT_EQ(model.FindRedundant("R2")->MAT, 2);
    EXPECT_EQ(model.DesignProfileCount(), 1);
    EXPECT_NE(model.FindDesignProfile(model.GetDesignProfile(1)->Profile), nullptr);
}

TEST(ModelData, GenerationOnFirstRequest)
{
    ScopedFakeServices services;
    CModelData model;
    Read(model, {
                    "General Info = T; SType = Light;",
                    "Dead Load Factors = 1.3, , 0",
                    "Body = Top;",
                    "Body = Bottom;",
                    "Component Configuration = C1; Body = Bottom; LEG1 = L1, 1, 2, 3, 4, 5; LEG3 = L3;",
                    "Component Configuration = C2; Body = Missing;",
                });
    // Bodies are numbered 1 and 2 here, so 0 and 3 lie just outside either end and give null.
    EXPECT_EQ(model.GetBody(0), nullptr);
    EXPECT_EQ(model.GetBody(3), nullptr);
    CBody* bottom = model.FindBody("Bottom");
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(bottom->Generated, 1);
    EXPECT_EQ(model.Bodies.Get(1)->Generated, 1); // bodies before it first
    EXPECT_DOUBLE_EQ(model.DeadLoadFactors[DLF_PRIMARY], 1.3);
    // The blank item and the explicit 0 of the input line both end as 1.12, so a factor of zero
    // cannot be entered this way.
    EXPECT_DOUBLE_EQ(model.DeadLoadFactors[DLF_SECONDARY], 1.12);
    EXPECT_DOUBLE_EQ(model.DeadLoadFactors[DLF_LEG], 1.12);

    EXPECT_EQ(model.GetComponentConfigurationLeg(1, 1), "L1");
    EXPECT_EQ(model.GetComponentConfigurationLeg(1, 3), "L3");
    // LEG2 and LEG4 were not given either; a leg without an item has an empty label.
    EXPECT_EQ(model.GetComponentConfigurationLeg(1, 5), "");
    // The label L1 is stored apart from its joints, so Jnt[3] is the fourth number after it, 4.
    // Legs counts from 0 and LEG1 is Legs[0].
    EXPECT_EQ(model.ComponentConfigurations.Get(1)->Legs[0].Jnt[3], 4);
    EXPECT_EQ(model.ComponentConfigurations.Get(1)->GetConfig(), nullptr);

    // GetConfig generates configurations already created; the record creates it.
    EXPECT_EQ(model.GetConfig(1), nullptr);
    ASSERT_NE(model.GetComponentConfiguration(1), nullptr);
    CConfig* config = model.GetConfig(1);
    ASSERT_NE(config, nullptr);
    // The name keeps the blank in front of it, so a comparison with plain C1 would fail.
    EXPECT_EQ(config->Name, " C1");
    EXPECT_EQ(model.ConfigurationCount(), 1);
    EXPECT_EQ(model.GetConfig(1), config); // built once
    EXPECT_EQ(model.GetConfig(2), nullptr);
    EXPECT_EQ(model.GetConfig(3), nullptr);
    // Validity is judged against the two component records, not against the one configuration
    // built so far. Index 2 is therefore valid although GetConfig(2) has just returned null, and
    // callers still have to check the pointer.
    EXPECT_FALSE(model.IsConfigIndexValid(3));
    EXPECT_TRUE(model.IsConfigIndexValid(2));
}

TEST(ModelData, ClearAsksNoWindowToStopAndResultsFlags)
{
    ScopedFakeServices services;
    CModelData model;
    Read(model, {"Body = A;", "Component Configuration = C; Body = A;"});
    model.GetComponentConfiguration(1);
    model.AnalysisOutput = {"line"};
    model.ResultsValid = 1;
    model.AnalysisComplete = 1;
    // Output text and the validity flag are reset, but AnalysisComplete keeps its 1, so the two
    // flags cannot stand in for each other.
    model.ClearAnalysisResults();
    EXPECT_TRUE(model.AnalysisOutput.empty());
    EXPECT_EQ(model.ResultsValid, 0);
    EXPECT_EQ(model.AnalysisComplete, 1);

    // Emptied so that what follows shows the effects of Clear alone, not those of reading the
    // lines.
    services.events.raised.clear();
    services.trace.lines.clear();
    model.Clear();
    // The model owns no worker: whoever owns them stops them before a Clear.
    EXPECT_TRUE(services.events.raised.empty());
    ASSERT_FALSE(services.trace.lines.empty());
    EXPECT_EQ(services.trace.lines.front(), "Memory - begin deleting CModelData");
    EXPECT_EQ(model.ConfigurationCount(), 0);
    EXPECT_EQ(model.GetBodyName(1), "");
}

TEST(ModelData, PlanAngle)
{
    CJoint a, b;
    a.X = 1;
    a.Y = 0;
    b.X = 0;
    b.Y = 1;
    // Seen from the origin, a lies at 0 degrees and b at 90, so going from a to b is 90. Swapping
    // the arguments gives 270, not -90: the angle is directed and not negative here. A null joint
    // gives exactly 0.
    EXPECT_NEAR(CModelData::GetPlanAngle(&a, &b), 90.0, 1e-9);
    EXPECT_NEAR(CModelData::GetPlanAngle(&b, &a), 270.0, 1e-9);
    EXPECT_EQ(CModelData::GetPlanAngle(nullptr, &a), 0.0);
}

TEST(Config, JointTableAndLookups)
{
    ScopedFakeServices services;
    CModelData model;
    Read(model, {
                    "Body = A;",
                    "Joint = 10; X = 0; Y = 0; Z = 0;",
                    "Joint = 250; X = 1; Y = 0; Z = 0;",
                    "Joint = 10; X = 2; Y = 0; Z = 0;",
                    "Member = M1; JtA = 10; JtB = 250;",
                    "Member = M1; JtA = 250; JtB = 10;",
                    "Member Group = G1; Mat = 1;",
                    "Member Group = G1; Mat = 2;",
                });
    CBody* body = model.Bodies.Get(1);
    EXPECT_EQ(body->GetJoint(0), nullptr);
    EXPECT_EQ(body->GetJoint(251), nullptr);
    ASSERT_NE(body->GetJoint(10), nullptr);
    EXPECT_DOUBLE_EQ(body->GetJoint(10)->X, 2.0); // the later joint of the label
    EXPECT_EQ(body->GetJoint(10)->FullyDefined, 1);
    // Both members are named M1, so the end joints decide, and their order counts: 10 to 250 is
    // the first member, 250 to 10 the second.
    EXPECT_EQ(body->FindMember("M1", 10, 250), body->Members.Get(1));
    EXPECT_EQ(body->FindMember("M1", 250, 10), body->Members.Get(2));
    EXPECT_EQ(body->FindMember("M1", 10, 11), nullptr);
    // Duplicates resolve in opposite ways: the member map keeps the first M1, while the group
    // lookup returns the later G1.
    EXPECT_EQ(body->MemberMap.at("M1"), body->Members.Get(1));
    EXPECT_EQ(body->FindMemberGroup("G1"), body->MemberGroups.Get(2));
    EXPECT_EQ(body->FindJointByLine("Joint = 250; X = 1; Y = 0; Z = 0;"), body->Joints.Get(2));

    CJoint* added = body->AddJoint(0, 5, 5, 5);
    ASSERT_NE(added, nullptr);
    // Label 0 asks for a free label, which is one above the highest in use: 250 + 1 = 251.
    EXPECT_EQ(added->Joint, 251);
    EXPECT_EQ(added->ICD, 4);
    // A missing coordinate refuses the joint altogether, and null is returned.
    EXPECT_EQ(body->AddJoint(7, kMissingValue, 0, 0), nullptr);

    const int groups = body->MemberGroupCount();
    // The copy carries the name G1, which the body already has, so nothing is added.
    body->AddMemberGroupCopy(body->MemberGroups.Get(1));
    EXPECT_EQ(body->MemberGroupCount(), groups);
}

TEST(Config, LegCornerJoint)
{
    ScopedFakeServices services;
    CModelData model;
    Read(model, {
                    "Body = A;",
                    "Joint = 1; X = -1; Y = 5; Z = 10;",
                    "Joint = 2; X = -5; Y = 1; Z = 0;",
                    "Joint = 3; X = -2; Y = 2; Z = 5;",
                    "Joint = 4; X = 0; Y = 5; Z = 5;",
                });
    CBody* body = model.Bodies.Get(1);
    // Joint 3 at (-2, 2) has equal distances from both axes and is chosen although joint 2 lies
    // lower. With 1 as the second argument the answer is joint 1, which has the greatest Z.
    EXPECT_EQ(body->FindLegCornerJoint(1, 0), body->GetJoint(3));
    EXPECT_EQ(body->FindLegCornerJoint(1, 1), body->GetJoint(1));
    EXPECT_EQ(body->FindLegCornerJoint(2, 0), nullptr);
    EXPECT_EQ(body->FindLegFaceJointA(1, body->GetJoint(1), 0), nullptr);
    CJoint* top = body->GetJoint(1);
    // At Z = 10 joint 1 had no other joint at its height and the face lookup gave null. Lowered to
    // 5 it is level with joints 3 and 4, and joint 4, which also shares Y = 5, is found. The
    // lookup works from current coordinates, not from those read.
    top->Z = 5;
    EXPECT_EQ(body->FindLegFaceJointA(1, top, 0), body->GetJoint(4));
}

TEST(LegInsulatorBlocks, SubLines)
{
    ScopedFakeServices services;
    CModelData model;
    Read(model, {
                    "Leg = L",
                    "  Leg Bolt Count = 4",
                    "  Leg Diagonal Stagger Factor = t",
                    "  Leg Redundant = R1",
                    "  Leg Redundant = R2",
                    "  Leg Section = NotThere",
                    "Insulator = I",
                    "  Insulator Sub = 1.1",
                    "  Insulator Type = whatever",
                    "  Insulator IsIString = 0",
                });
    const CLeg* leg = model.GetLeg(1);
    // Each leg item is held twice, as the text entered and as the value derived from it.
    EXPECT_EQ(leg->LegText.BoltCount, "4");
    EXPECT_EQ(leg->BoltCount, 4);
    EXPECT_DOUBLE_EQ(leg->TensionHoles, 2.0);
    EXPECT_EQ(leg->DiagonalStaggerFactor, 1);
    EXPECT_EQ(leg->Redundant, (StringList{"R1", "R2"}));
    // The entered name survives even when no such section exists; the pointer is then null and
    // must be checked.
    EXPECT_EQ(leg->LegText.Section, "NotThere");
    EXPECT_EQ(leg->LegSection, nullptr);
    StringList lines;
    leg->GetBoltLines(&lines);
    // The lines are written from the entered texts, not from the values: Tension Holes is blank
    // here although TensionHoles holds 2.0.
    EXPECT_EQ(lines, (StringList{"  Leg Bolt Count = 4", "  Leg Bolt Type = ", "  Leg Bolt Shear Planes = ",
                                 "  Leg Bolt Bearing Surfaces = ", "  Leg Tension Holes = "}));
    // A null list is accepted and simply ignored.
    leg->GetBoltLines(nullptr);

    const CInsulator* insulator = model.GetInsulator(1);
    ASSERT_EQ(insulator->SubConductors.size(), 1u);
    EXPECT_DOUBLE_EQ(insulator->SubConductors[0].Values[0], 1.1);
    // The Sub line gives one number; a value it does not supply reads as 0.
    EXPECT_DOUBLE_EQ(insulator->SubConductors[0].Values[2], 0.0);
    EXPECT_EQ(insulator->IsIString, 0);
}

TEST(Config, SumWeightBySectionGroupsBySectionAndFy)
{
    ScopedFakeServices services;
    CModelData model;
    Read(model, {"Body = A;", "Member = M1; JtA = 1; JtB = 2;", "Member = M2; JtA = 2; JtB = 3;",
                 "Member = M3; JtA = 3; JtB = 4;", "Member = M4; JtA = 4; JtB = 5;", "Member Group = G1;",
                 "Member Group = G2;"});
    CBody* body = model.Bodies.Get(1);
    CSectionV9 section;
    section.Description = "L2X2X1/8";
    CMaterial mild, strong;
    mild.Fy = 36.0;
    strong.Fy = 50.0;
    CMemberGroup* g1 = body->MemberGroups.Get(1);
    CMemberGroup* g2 = body->MemberGroups.Get(2);
    g1->Section = g2->Section = &section;
    g1->Material = &mild;
    g2->Material = &strong;
    // Powers of two make every sum unique, so a total reveals exactly which members went into it.
    const double lengths[] = {1.0, 2.0, 4.0, 8.0};
    for (int i = 1; i <= 4; ++i) {
        CMember* member = body->Members.Get(i);
        // M2 goes to the stronger group and M4 to none; M1 and M3 share the mild one.
        member->MemberGroup = i == 2 ? g2 : i == 4 ? nullptr : g1;
        member->Length = lengths[i - 1];
        member->Weight = 10.0 * lengths[i - 1];
    }
    std::vector<std::unique_ptr<SectionWeightRow>> rows;
    body->SumWeightBySection(rows);
    // Section and description are the same throughout, so Fy alone separates the rows. M1 and M3
    // give 1 + 4 = 5 in length and 10 + 40 = 50 in weight, M2 gives the row of length 2, and M4,
    // having no group, is left out.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->Description, "L2X2X1/8");
    EXPECT_DOUBLE_EQ(rows[0]->Fy, 36.0);
    EXPECT_DOUBLE_EQ(rows[0]->TotalLength, 5.0);
    EXPECT_DOUBLE_EQ(rows[0]->TotalWeight, 50.0);
    EXPECT_DOUBLE_EQ(rows[1]->Fy, 50.0);
    EXPECT_DOUBLE_EQ(rows[1]->TotalLength, 2.0);
}
