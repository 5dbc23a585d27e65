// The data viewer's row builders on small fixtures whose every shown number is
// worked out by hand (the arithmetic is in DataViewerRows.md beside this file).

#include "ReportTestModel.h"

#include "analysis/Analysis.h"
#include "analysis/BandMatrix.h"
#include "analysis/ResultSummaries.h"
#include "model/NumberText.h"
#include "modelfile/ModelFile.h"
#include "reports/dataviewer/DataViewerRows.h"
#include "reports/dataviewer/ReportTable.h"
#include "reports/dataviewer/ReportTypes.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Takes the width from the table, so a row with too many or too few columns fails the comparison
// as well. Cells are text, which means the number of decimals is checked along with the value.
std::vector<std::string> RowOf(const ReportTableStruct& table, int row)
{
    std::vector<std::string> cells;
    for (int c = 0; c < table.columns; ++c) cells.push_back(table.GetCell(row, c));
    return cells;
}

// Gives the first row whose whole cell equals the text, or -1 if there is none, so the result must
// be checked before it is used as a row where a match is not certain.
int FindRow(const ReportTableStruct& table, int column, const std::string& text)
{
    for (int r = 0; r < table.rows; ++r)
        if (table.GetCell(r, column) == text) return r;
    return -1;
}

// ---------------------------------------------------------------- analysed two-bar truss

const char* const kTwoBarTruss =
    "QUARB Input File - Version 9\r\n"
    "General Info = Two bars; SType = Standard; Stress = ASCE10; Restraints = None;\r\n"
    "Analysis = Truss;\r\n"
    "Load Case = LC1; Angle = 0; Vel = 0; DLF = 0;\r\n"
    "Body = B1;\r\n"
    "Joint = 1; ICD = 4; X = 0; Y = 0; Z = 0;\r\n"
    "Joint = 2; ICD = 4; X = 8; Y = 0; Z = 0;\r\n"
    "Joint = 3; ICD = 4; X = 4; Y = 0; Z = 3;\r\n"
    "Member = A; IQ = 15; JtA = 1; JtB = 3;\r\n"
    "Member = B; IQ = 15; JtA = 2; JtB = 3;\r\n"
    "Member Group = A; Section = L4x4x1/4; Mat = 1;\r\n"
    "Member Group = B; Section = L4x4x1/4; Mat = 1;\r\n"
    "Support = 1; Type = Pin;\r\n"
    "Support = 2; Type = Pin;\r\n"
    "Support = 3; Type = SpecDef; TY = 0;\r\n"
    "Joint Load = LC1; Joint = 3; FZ = -10;\r\n"
    "Component Configuration = C1; Body = B1;\r\n";

// Takes a model through the real path: text is loaded, analysed and turned into tables. The truss
// is two bars meeting at joint 3, 4 across and 3 up from each support, so both are 5 long and the
// forces follow from a 3-4-5 triangle. Joint 3 is held in Y because bars lying in the XZ plane
// give it no stiffness that way.
class DataViewerTwoBars : public ::testing::Test {
protected:
    // The steps depend on each other: the engine needs a loaded model, and the configuration is
    // fetched once results are there. A failed ASSERT here also keeps the test body from running,
    // so tests can use config without a check.
    void SetUp() override
    {
        ASSERT_TRUE(file->LoadBytes(kTwoBarTruss, "twobars.quarb")) << file->GetLastError();
        model->AnalysisEngine->Model = model.get();
        std::string log;
        // The progress text is gathered just to explain a failure, should the results turn out not
        // to be valid.
        model->AnalysisEngine->RunAnalysis([&log](const ProgressLine& line) { log += line.Text + "\n"; });
        ASSERT_TRUE(model->ResultsValid) << log;
        // Configurations are counted from 1.
        config = model->GetComponentConfigurationConfig(1);
        ASSERT_NE(config, nullptr);
    }
    // Expects the builder to return true, so this helper suits types it knows; the test of an
    // unknown type calls BuildReportRows directly.
    ReportTableStruct Build(int type)
    {
        ReportTableStruct table;
        EXPECT_TRUE(BuildReportRows(type, model.get(), config, table));
        return table;
    }

    // Members are built in this order and destroyed in reverse, so the services are there before
    // the model and outlast it, and the file object goes before the model it was given.
    ScopedFakeServices services;
    std::unique_ptr<CModelData> model = std::make_unique<CModelData>();
    std::unique_ptr<CModelFile> file = std::make_unique<CModelFile>(model.get());
    // Points to a configuration obtained from the model and is not freed here.
    CConfig* config = nullptr;
};

TEST_F(DataViewerTwoBars, ModelTablesShowJointsAndMembers)
{
    const ReportTableStruct members = Build(RT_MEMBERS);
    EXPECT_EQ(members.type, RT_MEMBERS);
    ASSERT_EQ(members.rows, 2);
    // The length is the root of 4 x 4 + 3 x 3, which is 5. Column 9 is filled in from the table
    // itself, so its text is left open while the cells around it are fixed.
    EXPECT_EQ(RowOf(members, 0), (std::vector<std::string>{"A", "P", "1", "", "3", "", "0.000000", "0.000000",
                                                           "5.000000", members.GetCell(0, 9), ""}));
    EXPECT_EQ(members.GetCell(1, 8), "5.000000");

    const ReportTableStruct joints = Build(RT_JOINTS);
    ASSERT_EQ(joints.rows, 3);
    // The joint is looked up by its label, so the test does not depend on the order of the rows.
    const int top = FindRow(joints, 0, "3");
    ASSERT_GE(top, 0);
    EXPECT_EQ(joints.GetCell(top, 2), "4.000000");
    EXPECT_EQ(joints.GetCell(top, 4), "3.000000");
    // Lists each member that meets at the joint, followed by its two end joints.
    EXPECT_EQ(joints.GetCell(top, 9), "A,(1,3),B,(2,3)");
    EXPECT_EQ(joints.GetCell(FindRow(joints, 0, "1"), 7), "XYZ"); // pinned
    EXPECT_EQ(joints.GetCell(top, 7), "Y");                        // TY given
}

TEST_F(DataViewerTwoBars, ResultTablesAgreeWithStatics)
{
    // Joint 3: 2 C (3/5) = 10 kips, so each bar carries C = 8.333333 kips in compression.
    const ReportTableStruct forces = Build(RT_MEMBER_FORCES);
    ASSERT_EQ(forces.columns, 5);
    ASSERT_EQ(forces.rows, 2);
    // Compression is shown as negative.
    EXPECT_EQ(RowOf(forces, 0), (std::vector<std::string>{"LC1", "A", "1", "3", "-8.333333"}));
    EXPECT_EQ(RowOf(forces, 1), (std::vector<std::string>{"LC1", "B", "2", "3", "-8.333333"}));

    // Each bar shortens by e = C L / (A E); joint 3 drops e / (3/5).
    const CMemberGroup* group = config->FindMemberGroup("A");
    // Both pointers are followed in the next step, so a group without its section or material must
    // stop the test here.
    ASSERT_TRUE(group && group->Section && group->Material);
    // 8.0 / 0.96 is the bar force of 8.333333 kips and 60.0 is the length of 5 feet in inches.
    // Area and E come from the model, so the expected value follows the section library.
    const double e = 8.0 / 0.96 * 60.0 / (group->Section->Area * group->Material->E);
    const ReportTableStruct moves = Build(RT_DISPLACEMENTS);
    ASSERT_EQ(moves.columns, 5);
    const int top = FindRow(moves, 1, "3");
    ASSERT_GE(top, 0);
    // Column 4 is the Z movement, negative because the joint goes down. The cell is rounded text,
    // hence the tolerance.
    EXPECT_NEAR(ParseLeadingDouble(moves.GetCell(top, 4)), -e / 0.6, 1e-6);
    // The two bars mirror each other, so the joint does not move sideways.
    EXPECT_NEAR(ParseLeadingDouble(moves.GetCell(top, 2)), 0.0, 1e-6);

    // The reactions balance the 10 kips down.
    const ReportTableStruct balance = Build(RT_EQUILIBRIUM);
    ASSERT_EQ(balance.rows, 1);
    // Columns 1 to 3 hold the applied force, 4 to 6 the reactions and 7 to 9 the sum of the two,
    // which is 0 in balance.
    EXPECT_EQ(balance.GetCell(0, 3), "-10.000000");
    EXPECT_EQ(balance.GetCell(0, 6), "10.000000");
    for (int c = 7; c <= 9; ++c) EXPECT_EQ(balance.GetCell(0, c), "0.000000") << c;

    // With the only load case deselected the result tables are empty.
    model->GetLoadCase(1)->OutputSelected = 0;
    EXPECT_EQ(Build(RT_MEMBER_FORCES).rows, 0);
    EXPECT_EQ(Build(RT_EQUILIBRIUM).rows, 0);
}

// A missing configuration or results that are not valid leave a table of type 0 instead of the
// requested type. The same table object is passed each time, so the later checks also cover one
// that has been used before.
TEST_F(DataViewerTwoBars, NothingWithoutResultsOrConfiguration)
{
    EXPECT_EQ(Build(RT_ANALYSIS_LOG).type, RT_ANALYSIS_LOG);
    ReportTableStruct table;
    BuildReportRows(RT_MEMBERS, model.get(), nullptr, table);
    EXPECT_EQ(table.type, 0);
    EXPECT_EQ(table.rows, 0);
    model->ResultsValid = 0;
    BuildReportRows(RT_MEMBER_FORCES, model.get(), config, table);
    EXPECT_EQ(table.type, 0);
    // A type the builder does not know is reported by its return value, and the table has no rows.
    EXPECT_FALSE(BuildReportRows(23, model.get(), config, table));
    EXPECT_EQ(table.rows, 0);
}

// ---------------------------------------------------------------- hand-built results

// One configuration C1 of body B1 with load case LC1, built record by record.
struct HandModel {
    // Owns the model that the tables are built from; the tests add their joints, members and loads
    // through it.
    ReportTestModel m;
    CConfig* config = nullptr;
    // Groups are given the address of this section and material, so a test can change a value here
    // and see it in the next table.
    CSectionV9 section;
    CMaterial material;

    // No analysis runs: ResultsValid is set by hand and each test stores the results it needs. An
    // area of 1 and an E of 30000 keep the worked numbers short.
    HandModel()
    {
        m.AddLoadCase("LC1", 0, 1.0);
        m.AddBody("B1");
        config = m.AddComponentConfiguration("C1", "B1", true);
        m.model.ResultsValid = 1;
        section.Description = "SEC";
        section.Area = 1.0;
        material.E = 30000.0;
        material.Fy = 36.0;
    }
    // Ignores the builder's return value, so a refused table shows up in the checks on its rows.
    ReportTableStruct Build(int type)
    {
        ReportTableStruct table;
        BuildReportRows(type, &m.model, config, table);
        return table;
    }
    // Displacements of load case 1 for joints 1..n from their (dx, dy, dz).
    void SetDisplacements(const std::vector<std::array<double, 3>>& moves)
    {
        // Row and column 0 stay unused. Joint n has its three directions in rows 3(n - 1) + 1
        // onwards, so dz of joint 2 is in row 6, and column 1 belongs to load case 1. The map
        // takes a joint's position, counted from 1, to its place in the matrix, here the same
        // number.
        CRowMatrix X;
        X.Allocate(static_cast<int>(moves.size()) * 3 + 1, 2);
        std::vector<std::uint16_t> map{0};
        for (std::size_t j = 0; j < moves.size(); ++j) {
            map.push_back(static_cast<std::uint16_t>(j + 1));
            for (int k = 0; k < 3; ++k) X(static_cast<int>(j) * 3 + 1 + k, 1) = moves[j][static_cast<std::size_t>(k)];
        }
        config->Displacements.Set(X, true, map);
    }
    // Adds a member between joints 1 and 2 and returns it, so that a test can go on to set its
    // group and length.
    CMember* ForceMember(const std::string& label, MemberForce force)
    {
        CMember* member = ReportTestModel::AddMember(*config, label, 1, 2);
        // Load cases count from 1, so the empty entry at index 0 puts the force at index 1.
        member->Forces.Ensure().push_back(nullptr);
        member->Forces->push_back(std::make_unique<MemberForce>(force));
        return member;
    }
};

// Moments are stored in kip-inches and divided by 12 for display: 120 becomes 10 and -6 becomes
// -0.5. The shear is a force and stays at 2.5. A frame has 14 columns here, where the truss has 5.
TEST(DataViewerRows, FrameMomentsShowInKipFeet)
{
    HandModel h;
    h.m.model.Analysis = AnalysisType::Frame;
    MemberForce force;
    force.Max = 120.0; // kip-in
    force.Torsion = -6.0;
    force.Vax = 2.5;
    h.ForceMember("M", force);
    const ReportTableStruct table = h.Build(RT_MEMBER_FORCES);
    ASSERT_EQ(table.rows, 1);
    ASSERT_EQ(table.columns, 14);
    EXPECT_EQ(table.GetCell(0, 5), "-0.500000");
    EXPECT_EQ(table.GetCell(0, 6), "10.000000");
    EXPECT_EQ(table.GetCell(0, 10), "2.500000");
}

TEST(DataViewerRows, RestraintForcesFollowTheSpringOfTheAnalysis)
{
    HandModel h;
    h.m.model.TranslationalRestraints = 1;
    // Held along one slanted direction, the unit vector (0.6, 0.8, 0), so it resists just the part
    // of the movement that lies along it.
    CJoint* oblique = ReportTestModel::AddJoint(*h.config, 1, 0, 0, 0);
    oblique->RestraintKind = 2;
    oblique->RestraintDirection[0] = 0.6;
    oblique->RestraintDirection[1] = 0.8;
    CJoint* held = ReportTestModel::AddJoint(*h.config, 2, 1, 0, 0);
    held->RestraintKind = 1;
    ReportTestModel::AddJoint(*h.config, 3, 2, 0, 0, 0)->RestraintKind = 1; // secondary: no row
    // Joint 3 moves as much as the others, so its missing row is not due to a lack of movement.
    h.SetDisplacements({{1.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {1.0, 0.0, 0.0}});
    const ReportTableStruct table = h.Build(RT_RESTRAINT_FORCES);
    // For joint 1 the spring force is 0.2416667 x 0.6 = 0.145, which splits into 0.145 x 0.6 =
    // 0.087 in X and 0.145 x 0.8 = 0.116 in Y. Joint 2 moves its full inch against the spring and
    // gets 0.241667.
    ASSERT_EQ(table.rows, 2);
    // k (u . d) u with k = 0.2416667 kips/in and u . d = 0.6.
    EXPECT_EQ(RowOf(table, 0),
              (std::vector<std::string>{"LC1", "1", "0.087000", "0.116000", "0.000000", "0.145000"}));
    EXPECT_EQ(RowOf(table, 1),
              (std::vector<std::string>{"LC1", "2", "0.241667", "0.000000", "0.000000", "0.241667"}));
    // With the restraints switched off in the model, the joints' own settings no longer give rows.
    h.m.model.TranslationalRestraints = 0;
    EXPECT_EQ(h.Build(RT_RESTRAINT_FORCES).rows, 0);
}

TEST(DataViewerRows, EquilibriumSkipsLoadCasesWithoutAnEntry)
{
    HandModel h;
    h.m.AddLoadCase("LC2", 0, 1.0);
    // The single entry belongs to the first load case, as entries are matched by their position.
    h.config->Equilibrium.AddEquilibrium({0.0, 0.0, -4.0});
    h.config->Reactions.AddReaction({1, 1, 0.0, 0.0, 1.5});
    h.config->Reactions.AddReaction({1, 2, 0.0, 0.0, 2.5});
    // The first number of a reaction is its load case. This one belongs to LC2, so the 9.0 must
    // not enter the LC1 sum of 1.5 + 2.5 = 4.
    h.config->Reactions.AddReaction({2, 2, 0.0, 0.0, 9.0});
    const ReportTableStruct table = h.Build(RT_EQUILIBRIUM);
    ASSERT_EQ(table.rows, 1); // LC2 has no equilibrium entry
    EXPECT_EQ(RowOf(table, 0), (std::vector<std::string>{"LC1", "0.000000", "0.000000", "-4.000000", "0.000000",
                                                         "0.000000", "4.000000", "0.000000", "0.000000", "0.000000"}));
}

TEST(DataViewerRows, VStringLoadsCountOnBothJoints)
{
    HandModel h;
    for (std::uint16_t j = 1; j <= 4; ++j) ReportTestModel::AddJoint(*h.config, j, j, 0, 0);
    ReportTestModel::AddJointLoad(*h.config, "LC1", 1, 10.0, 0, 0, 0, 0, 0);
    ReportTestModel::AddJointLoad(*h.config, "LC1", 1, 99.0, 0, 0, 0, 0, 0); // not the first: not shown
    // The first three forces act on joint a and the last three on joint b.
    auto vstring = [&](const std::string& label, std::uint16_t a, std::uint16_t b, std::array<double, 6> f) {
        CVStringLoad* load = h.config->VStringLoads.Emplace();
        load->VStringLoad = label;
        load->Jnt1 = a;
        load->Jnt2 = b;
        for (int i = 0; i < 6; ++i) load->JointForces[i] = f[static_cast<std::size_t>(i)];
    };
    vstring("LC1", 1, 2, {1, 2, 3, 4, 5, 6});
    // Both ends sit on the same joint, so it must receive both halves: 1 + 2 = 3 in each
    // direction.
    vstring("LC1", 3, 3, {1, 1, 1, 2, 2, 2});
    vstring("lc1", 2, 4, {100, 100, 100, 100, 100, 100}); // another label: not counted
    const ReportTableStruct table = h.Build(RT_JOINT_LOADS);
    ASSERT_EQ(table.rows, 3); // joint 4 carries nothing in LC1
    using V = std::vector<std::string>;
    // Columns 3 to 5 come from the joint load, 6 to 8 from the V-strings, and the last three are
    // the totals: 10 + 1 = 11 in X.
    EXPECT_EQ(RowOf(table, 0), (V{"LC1", "1", "0.000000", "10.000000", "0.000000", "0.000000", "1.000000", "2.000000",
                                  "3.000000", "0.000000", "0.000000", "11.000000", "2.000000", "3.000000"}));
    EXPECT_EQ(RowOf(table, 1), (V{"LC1", "2", "0.000000", "0.000000", "0.000000", "0.000000", "4.000000", "5.000000",
                                  "6.000000", "0.000000", "0.000000", "4.000000", "5.000000", "6.000000"}));
    EXPECT_EQ(RowOf(table, 2), (V{"LC1", "3", "0.000000", "0.000000", "0.000000", "0.000000", "3.000000", "3.000000",
                                  "3.000000", "0.000000", "0.000000", "3.000000", "3.000000", "3.000000"}));
}

// One movement of the far joint with the normalised value and the flag it must lead to.
struct LimitCase {
    const char* name;
    double delta; // inches, joint 2 along X
    // Decides the wording for a member shortened past its capacity: with the same -1.2, curve 0
    // gives the elastic text and curve 2 the large shortening.
    int curve;
    const char* norm;
    const char* flag;
};

class DataViewerLimit : public ::testing::TestWithParam<LimitCase> {};

// The member is 10 feet long and lies along X with joint 1 fixed, so Delta is simply the movement
// of joint 2. The force of 12.5 is 0.05 of the capacity of 250, and D is 1 inch, which makes the
// expected values easy to follow.
TEST_P(DataViewerLimit, NormAndFlag)
{
    const LimitCase& c = GetParam();
    HandModel h;
    // Names the load case that the limit table is built for.
    h.m.model.LC = "LC1";
    ReportTestModel::AddJoint(*h.config, 1, 0, 0, 0);
    ReportTestModel::AddJoint(*h.config, 2, 10, 0, 0);
    CMemberGroup* group = ReportTestModel::AddGroup(*h.config, "G", 0, &h.section, &h.material);
    group->LimitCurve = static_cast<std::uint16_t>(c.curve);
    CCapacity* capacity = ReportTestModel::AddCapacity(*h.config, group);
    capacity->TensionCapacity = 250.0;
    capacity->CompressionCapacity = 250.0;
    MemberForce force;
    force.Axial = 12.5;
    CMember* member = h.ForceMember("M", force);
    member->MemberGroup = group;
    member->Length = 10.0;
    member->Cx = 1.0;
    h.SetDisplacements({{0.0, 0.0, 0.0}, {c.delta, 0.0, 0.0}});
    // D = P L 12 / (A E) = 250 x 10 x 12 / (1 x 30000) = 1 inch, so Norm = 0.05 Delta.
    const ReportTableStruct table = h.Build(RT_LIMIT);
    ASSERT_EQ(table.rows, 1);
    EXPECT_EQ(table.GetCell(0, 3), std::to_string(c.curve));
    // The compression capacity is stored as a positive number and shown with a minus sign.
    EXPECT_EQ(table.GetCell(0, 4), "-250.000");
    EXPECT_EQ(table.GetCell(0, 5), "250.000");
    EXPECT_EQ(table.GetCell(0, 6), "12.500");
    EXPECT_EQ(table.GetCell(0, 8), c.norm);
    EXPECT_EQ(table.GetCell(0, 10), c.flag);

    // Without area the deformation at capacity is 0: the cells after Delta stay empty.
    h.section.Area = 0.0;
    // Dividing by a deformation of 0 has no meaning, so the norm and what follows from it are left
    // blank, while Delta depends on the joints alone and is still shown.
    const ReportTableStruct bare = h.Build(RT_LIMIT);
    EXPECT_NE(bare.GetCell(0, 7), "");
    for (int col = 8; col <= 10; ++col) EXPECT_EQ(bare.GetCell(0, col), "") << col;
}

// The second movement lies a hair below 0.9 and gets no flag although its norm rounds to 0.04500,
// so the flag is judged on the unrounded value. The names become part of the test names, where
// GoogleTest allows letters and digits but no blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataViewerLimit,
    ::testing::Values(LimitCase{"AtCapacity", 1.0, 2, "0.05000", "Near Capacity"},
                      LimitCase{"NinetyPercent", 0.8999999999999999, 2, "0.04500", ""},
                      LimitCase{"ShorteningInelastic", -1.2, 2, "-0.06000", "Large Axial Shortening"},
                      LimitCase{"ShorteningElastic", -1.2, 0, "-0.06000", "Overstressed Elastic Member"},
                      LimitCase{"Elongation", 1.2, 2, "0.06000", "Large Axial Elongation"}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

// The share is the failures over the runs in percent: 3 / 20 gives 15.000. It is worked out when
// the table is built, so setting Runs to 0 afterwards changes the cell to "n/a" instead of
// dividing by 0.
TEST(DataViewerRows, CVAFailureShares)
{
    HandModel h;
    CMemberGroup* group = ReportTestModel::AddGroup(*h.config, "G", 0, &h.section, &h.material);
    ReportTestModel::AddCapacity(*h.config, group);
    CMember* member = ReportTestModel::AddMember(*h.config, "M", 1, 2);
    member->MemberGroup = group;
    member->CVACount = 3;
    CMemberGroup* dummy = ReportTestModel::AddGroup(*h.config, "D", 7, &h.section, &h.material);
    ReportTestModel::AddCapacity(*h.config, dummy);
    ReportTestModel::AddMember(*h.config, "D", 1, 2)->MemberGroup = dummy; // dummies never show
    h.m.model.Runs = 20;
    ReportTableStruct table = h.Build(RT_CVA_FAILURES);
    ASSERT_EQ(table.rows, 1);
    EXPECT_EQ(RowOf(table, 0), (std::vector<std::string>{"M", "1", "2", "3", "15.000"}));
    h.m.model.Runs = 0;
    table = h.Build(RT_CVA_FAILURES);
    EXPECT_EQ(table.GetCell(0, 4), "n/a");
    EXPECT_EQ(h.Build(RT_CVA_FACTORS).rows, 0);
}

// Forces and capacities of one group with the text expected for them: the governing ratio to three
// decimals and a letter for what governs, C for compression, T for tension, S for bolt shear and B
// for bearing.
struct UtilizationCase {
    const char* name;
    double tension, tensionCapacity, compression, compressionCapacity;
    // With 1 or 2 bolts, a force of 40 on a shear capacity of 50 gives 0.800 alike, so the
    // capacity is not multiplied by this count.
    int bolts;
    double shear, bearing;
    const char* text;
};

class DataViewerUtilization : public ::testing::TestWithParam<UtilizationCase> {};

// The text depends on the summary row and the capacity alone, so no model is needed.
TEST_P(DataViewerUtilization, LetterAndValue)
{
    const UtilizationCase& c = GetParam();
    SummaryReportDataStruct row;
    row.MaxTension = c.tension;
    row.MaxCompression = c.compression;
    row.Bolts = c.bolts;
    row.ShearCapacity = c.shear;
    row.BearingCapacity = c.bearing;
    CCapacity capacity;
    capacity.TensionCapacity = c.tensionCapacity;
    capacity.CompressionCapacity = c.compressionCapacity;
    EXPECT_EQ(AxialUtilizationText(row, &capacity), c.text);
}

// Bolts are checked against the larger axial force: 40 / 50 = 0.8 beats 40 / 100 in tension. On a
// tie compression goes before tension and shear before bearing. Ratios stop at 99.999, as for 150
// / 1, and a force without tension capacity gets that value too. A shear or bearing capacity of 0
// is passed over instead, and with no force at all the result is 0.000C.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataViewerUtilization,
    ::testing::Values(UtilizationCase{"CompressionWinsTie", 85, 100, 85, 100, 0, 0, 0, "0.850C"},
                      UtilizationCase{"BoltShearGoverns", 40, 100, 30, 100, 1, 50, 100, "0.800S"},
                      UtilizationCase{"ShearWinsTieWithBearing", 40, 100, 30, 100, 2, 50, 50, "0.800S"},
                      UtilizationCase{"BearingGoverns", 40, 100, 30, 100, 2, 100, 50, "0.800B"},
                      UtilizationCase{"CappedAt99999", 0, 100, 150, 1, 0, 0, 0, "99.999C"},
                      UtilizationCase{"NoCapacityUnderForce", 5, 0, 0, 100, 0, 0, 0, "99.999T"},
                      UtilizationCase{"ZeroShearCapacityNeverGoverns", 40, 100, 0, 100, 1, 0, 0, "0.400T"},
                      UtilizationCase{"NothingAtAll", 0, 0, 0, 0, 0, 0, 0, "0.000C"}),
    [](const ::testing::TestParamInfo<UtilizationCase>& info) { return std::string(info.param.name); });

} // namespace
