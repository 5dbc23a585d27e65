// The result sections on configurations built by hand (forces, reactions and
// capacities set directly), for the cases an analysis cannot easily produce:
// footing joints with one, two and three diagonals, the summary rows, reaction
// ties, a missing load case and the output selection. The arithmetic is in
// ResultGoldens.md.

#include "ReportTestModel.h"
#include "ReportTestSupport.h"

#include "analysis/Analysis.h"
#include "model/NumberText.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

// Puts small hand-made models through the report code and compares the resulting text with fixed
// expectations. The helpers connect members, groups, joints and reactions, FootingModel assembles
// the footing case from them, and RunText turns a model and a set of flags into one string. After
// and SplitLines then cut out the part under test, so the expectations depend on exact column
// widths and line positions. Load cases, configurations and joints are numbered from 1. The bolt
// rule and the ratio rule are also called directly, without a report.
std::string RunText(CModelData& model, const ReportFlags& flags, const std::string& path)
{
    CReport report;
    report.Path = path;
    report.Model = &model;
    report.Flags = flags;
    return CreateReportText(report);
}

// The cosines and the fixed length of 10 are stored as given and are not derived from the joints,
// so joints 1 and 11 can carry four members in different directions. The axial list holds one
// force per load case, in load case order, with compression negative.
CMember* AddForcedMember(CConfig& config, const std::string& label, std::uint16_t a, std::uint16_t b,
                         CMemberGroup* group, double cx, double cy, double cz, std::vector<double> axial)
{
    CMember* member = ReportTestModel::AddMember(config, label, a, b);
    member->MemberGroup = group;
    member->Cx = cx;
    member->Cy = cy;
    member->Cz = cz;
    member->Length = 10.0;
    auto& forces = member->Forces.Ensure();
    // One slot more than there are forces: slot 0 stays empty, so the load case number is the
    // index. With {-50, 30}, load case 1 finds -50 in slot 1 and load case 2 finds 30 in slot 2.
    forces.resize(axial.size() + 1);
    for (std::size_t i = 0; i < axial.size(); ++i) {
        forces[i + 1] = std::make_unique<MemberForce>();
        forces[i + 1]->Axial = axial[i];
    }
    // The link is needed in both directions: the member names its group, and the group lists its
    // members. Without this line the group would stay empty.
    if (group) group->Members.Ensure().push_back(member);
    return member;
}

// Replaces the joint's whole member list, so call it once per joint with all its members. The
// joint must already exist, because the result of GetJoint is used without a test. The order of
// the list matters where a joint has more diagonals than the report uses.
void Connect(CConfig& config, std::uint16_t joint, std::vector<CMember*> members)
{
    config.GetJoint(joint)->ConnectedMembers.Ensure() = std::move(members);
}

// Sets the three force components only; the other fields of the reaction keep their defaults.
// Reactions are added in report order, which decides ties between equal extremes.
void AddReaction(CConfig& config, int loadCase, std::uint16_t joint, double fx, double fy, double fz)
{
    Reaction r;
    r.LoadCase = loadCase;
    r.Joint = joint;
    r.FX = fx;
    r.FY = fy;
    r.FZ = fz;
    config.Reactions.AddReaction(r);
}

// Two load cases, configuration 1 with the four footing joints, configuration 2 without supports.
std::unique_ptr<ReportTestModel> FootingModel()
{
    auto t = std::make_unique<ReportTestModel>();
    t->model.ResultsValid = 1;
    t->AddLoadCase("LC1", 0, 0.0);
    t->AddLoadCase("LC2", 0, 0.0);
    CConfig& c = *t->AddComponentConfiguration("C1", "B", true);
    t->AddComponentConfiguration("C2", "B", true);
    // The group's number decides the role of its members in the footing table: those under -3 are
    // taken as legs and those under 6 as diagonals. Members of the group with 1 are passed over.
    CMemberGroup* legs = ReportTestModel::AddGroup(c, "LEG", -3, nullptr, nullptr);
    CMemberGroup* diagonals = ReportTestModel::AddGroup(c, "DIAG", 6, nullptr, nullptr);
    CMemberGroup* other = ReportTestModel::AddGroup(c, "OTHER", 1, nullptr, nullptr);
    // Both directions are unit vectors, and each has one horizontal component: d1 feeds only
    // Shear1 (0.5) and d2 only Shear2 (0.6). Each printed shear can therefore be traced to a
    // single diagonal.
    const double d1[3] = {0.5, 0.0, 0.8660254037844386};
    const double d2[3] = {0.0, 0.6, 0.8};
    // Each footing joint j gets a partner 10 + j for the far end of its members. Only the footing
    // joints receive supports, so the partners never appear in the table.
    for (std::uint16_t j = 1; j <= 3; ++j) {
        ReportTestModel::AddJoint(c, j, 0, 0, 0);
        ReportTestModel::AddJoint(c, static_cast<std::uint16_t>(10 + j), 0, 0, 10);
        ReportTestModel::AddSupport(c, j, 1);
    }
    // Joint 1: a member of another type, the leg, two diagonals.
    Connect(c, 1,
            {AddForcedMember(c, "X1", 1, 11, other, 1, 0, 0, {1, 1}),
             AddForcedMember(c, "L1", 1, 11, legs, 0, 0, 1, {-50, 30}),
             AddForcedMember(c, "D11", 1, 11, diagonals, d1[0], d1[1], d1[2], {10, -4}),
             AddForcedMember(c, "D12", 1, 11, diagonals, d2[0], d2[1], d2[2], {-20, 5})});
    // Joint 2: one diagonal only.
    Connect(c, 2,
            {AddForcedMember(c, "L2", 2, 12, legs, 0, 0, 1, {-1, 1}),
             AddForcedMember(c, "D21", 2, 12, diagonals, d1[0], d1[1], d1[2], {1, 1})});
    // Joint 3: three diagonals.
    Connect(c, 3,
            {AddForcedMember(c, "L3", 3, 13, legs, 0, 0, 1, {-20, 8}),
             AddForcedMember(c, "D31", 3, 13, diagonals, d1[0], d1[1], d1[2], {2, -6}),
             AddForcedMember(c, "D32", 3, 13, diagonals, d2[0], d2[1], d2[2], {-5, 10}),
             AddForcedMember(c, "D33", 3, 13, diagonals, -0.6, 0, 0.8, {7, 7})});
    // The Total Vert column is the reaction's FZ with its sign turned: 40 prints as -40.000 and
    // -25 as 25.000. It is not the sum of the member forces, which were chosen without regard to
    // equilibrium.
    AddReaction(c, 1, 1, 0, 0, 40);
    AddReaction(c, 2, 1, 0, 0, -25);
    AddReaction(c, 1, 2, 0, 0, 1);
    AddReaction(c, 2, 2, 0, 0, 1);
    AddReaction(c, 1, 3, 0, 0, 10);
    AddReaction(c, 2, 3, 0, 0, -9);
    // Joint 4: a support without members.
    ReportTestModel::AddJoint(c, 4, 0, 0, 0);
    ReportTestModel::AddSupport(c, 4, 1);
    // The reactions are there although no member is, so what stops this joint from getting a row
    // of numbers is the missing leg alone.
    AddReaction(c, 1, 4, 0, 0, 3);
    AddReaction(c, 2, 4, 0, 0, 3);
    return t;
}

// Gives the text from the first occurrence of start to the end. If start is not found the result
// is empty, so a missing section shows up as a failed comparison instead of an exception from
// substr.
std::string After(const std::string& text, const std::string& start)
{
    const std::size_t at = text.find(start);
    return at == std::string::npos ? std::string() : text.substr(at);
}

} // namespace

TEST(ReportResults, FootingJointsWithOneTwoAndThreeDiagonals)
{
    ScopedFakeServices services;
    auto t = FootingModel();
    ReportFlags flags;
    flags.FootingLoads = 1;
    const std::string text = RunText(t->model, flags, ScratchPath("footing.rpt"));
    // Joint 1 in LC1: Shear1 = 10 * 0.5 = 5, Shear2 = -20 * 0.6 = -12, resultant = sqrt(25 + 144)
    // = 13. X1 comes first in the list with a force of 1 along x; counting it would make Shear1 6.
    // Joint 3 uses its first two diagonals: 2 * 0.5 = 1, -5 * 0.6 = -3, sqrt(10) = 3.162. Joints 2
    // and 4 print a message and their number, and stay out of the extremes: the 0.5 from D21 would
    // otherwise be the smallest resultant.
    const std::string expected =
        "Configuration 1    Footing Loads Report\n"
        "    Load Case  Joint       Leg                     Resultant     Total\n"
        "                         Force    Shear1    Shear2     Shear      Vert\n"
        "          LC1      1   -50.000     5.000   -12.000    13.000   -40.000\n"
        "    Error - two diagoanl members were not found connecting to the following support joint (MType = Leg "
        "Diagonal)\n"
        "          LC1      2\n"
        "    Error - more than two diagonal members were found connected to the following support joint (MType = Leg "
        "Diagonal)\n"
        "          LC1      3   -20.000     1.000    -3.000     3.162   -10.000\n"
        "    Error - a leg member was not found connecting to the following support joint (MType = Main Leg in Leg "
        "Extension)\n"
        "          LC1      4\n"
        "          LC2      1    30.000    -2.000     3.000     3.606    25.000\n"
        "    Error - two diagoanl members were not found connecting to the following support joint (MType = Leg "
        "Diagonal)\n"
        "          LC2      2\n"
        "    Error - more than two diagonal members were found connected to the following support joint (MType = Leg "
        "Diagonal)\n"
        "          LC2      3     8.000    -3.000     6.000     6.708     9.000\n"
        "    Error - a leg member was not found connecting to the following support joint (MType = Main Leg in Leg "
        "Extension)\n"
        "          LC2      4\n"
        "\n"
        "    Maximums\n"
        "      Leg Force     30.000\n"
        "      Shear1        5.000\n"
        "      Shear2        6.000\n"
        "      Resultant     13.000\n"
        "      TotalVert     25.000\n"
        "\n"
        "\n"
        "    Minimums\n"
        "      Leg Force     -50.000\n"
        "      Shear1        -3.000\n"
        "      Shear2        -12.000\n"
        "      Resultant     3.162\n"
        "      TotalVert     -40.000\n"
        "\n"
        "\n"
        "Configuration 2    Footing Loads Report\n"
        "    Load Case  Joint       Leg                     Resultant     Total\n"
        "                         Force    Shear1    Shear2     Shear      Vert\n"
        "\n"
        "    Maximums\n"
        "      Leg Force     none\n"
        "      Shear1        none\n"
        "      Shear2        none\n"
        "      Resultant     none\n"
        "      TotalVert     none\n"
        "\n"
        "\n"
        "    Minimums\n"
        "      Leg Force     none\n"
        "      Shear1        none\n"
        "      Shear2        none\n"
        "      Resultant     none\n"
        "      TotalVert     none\n"
        "\n"
        "\n"
        "\n"
        "\n"
        "\n"
        "    Maximums for all configurations\n"
        "      Leg Force     30.000\n"
        "      Shear1        5.000\n"
        "      Shear2        6.000\n"
        "      Resultant     13.000\n"
        "      TotalVert     25.000\n"
        "\n"
        "\n"
        "    Minimums for all configurations\n"
        "      Leg Force     -50.000\n"
        "      Shear1        -3.000\n"
        "      Shear2        -12.000\n"
        "      Resultant     3.162\n"
        "      TotalVert     -40.000\n"
        "\n"
        "\n";
    EXPECT_EQ(After(text, "Configuration 1    Footing Loads Report"), expected);
    // Configuration 2 has no rows, so its extremes have no values to start from and must print as
    // none.
    EXPECT_EQ(text.find("nan"), std::string::npos);

    // Deselected load case and configuration: nothing of them, and no all-configuration
    // block is left out because the model still holds two configurations.
    t->model.GetLoadCase(1)->OutputSelected = 0;
    t->model.GetComponentConfiguration(2)->OutputSelected = 0;
    // The same model is used again, so this second run also relies on the first one leaving the
    // model's forces and reactions unchanged.
    const std::string selected = RunText(t->model, flags, ScratchPath("footing-selected.rpt"));
    EXPECT_EQ(selected.find("          LC1"), std::string::npos);
    EXPECT_EQ(selected.find("Configuration 2"), std::string::npos);
    // The remaining load case keeps its own number and values; 30.000 is the second force of L1,
    // not the first.
    EXPECT_NE(selected.find("          LC2      1    30.000"), std::string::npos);
}

TEST(ReportResults, ReactionTiesAndTheExtremesAtZeroVerticalForce)
{
    ScopedFakeServices services;
    ReportTestModel t;
    t.model.ResultsValid = 1;
    // The load cases are named with letters and the configuration with a number, so the last two
    // columns of a row cannot be confused: the 1 is the configuration, not the joint. MinX comes
    // from joint 3 and still prints 1.
    t.AddLoadCase("A", 0, 0.0);
    t.AddLoadCase("B", 0, 0.0);
    CConfig& c = *t.AddComponentConfiguration("C1", "X", true);
    // Two equal largest FX (first in report order wins); a horizontal reaction
    // with FZ exactly 0 counts for MaxXYC; uplift for MaxXYU.
    AddReaction(c, 1, 1, 4, 3, 0);   // H = 5, FZ = 0
    AddReaction(c, 2, 2, 4, -1, -2); // ties MaxX with the first
    AddReaction(c, 2, 3, -1, 0, 7);
    ReportFlags flags;
    flags.Reactions = 1;
    const auto lines = SplitLines(After(RunText(t.model, flags, ScratchPath("ties.rpt")), "               Reaction"));
    // One heading line and eight rows of extremes. The indexes below count from the heading, so a
    // row added or moved shifts them.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[1], "         MinX    -1.000         1         B");
    EXPECT_EQ(lines[2], "         MaxX     4.000         1         A");
    EXPECT_EQ(lines[3], "         MinY    -1.000         1         B");
    EXPECT_EQ(lines[5], "         MinZ    -2.000         1         B");
    // Joint 3 also has FZ >= 0 but a horizontal force of only 1, so the 5 of the first reaction
    // wins here. If FZ = 0 did not count, the row would show 1.000 from load case B.
    EXPECT_EQ(lines[7], "       MaxXYC     5.000         1         A");
    EXPECT_EQ(lines[8], "       MaxXYU     4.123         1         B"); // sqrt(16 + 1)
}

TEST(ReportResults, SummaryRowsBoltsLettersCapAndOrder)
{
    ScopedFakeServices services;
    ReportTestModel t;
    t.model.ResultsValid = 1;
    // Used for a group whose own bolt diameter is 0, which here is group A.
    t.model.DefaultBoltDiameter = 0.75;
    t.AddLoadCase("LC1", 0, 0.0);
    t.AddLoadCase("LC2", 0, 0.0);
    CConfig& c = *t.AddComponentConfiguration("C1", "X", true);
    CSectionV9 angle;
    angle.Description = "L3x3x1/4";
    angle.ShapeType = 2;
    angle.Th = 0.25;
    angle.Area = 1.44;
    angle.Rx = 0.93;
    angle.Ry = 0.93;
    angle.Rz = 0.0; // "n/a" for l/r about z
    CMaterial steel;
    steel.Fy = 36.0;
    steel.Fu = 58.0;
    steel.E = 29000.0;
    // One row per member group with the input for one member. Compression and tension are
    // magnitudes; the sign is applied when the member is made.
    struct Group {
        const char* label;
        double compressionCapacity, tensionCapacity, compression, tension;
        int bolts;
        double shear, bearing, boltSize;
    };
    // Met in the order E, C, A, D, B; printed sorted.
    const Group groups[] = {
        {"E", 0.0, 30.0, 5.0, 0.0, 0, 0, 0, -1.0},
        {"C", 1.0, 30.0, 150.0, 0.0, 0, 0, 0, 0.7},
        {"A", 20.0, 20.0, 10.0, 10.0, 0, 0, 0, 0.0},
        {"D", 30.0, 30.0, 0.0, 6.0, 1, 10.0, 10.0, 0.75},
        {"B", 20.0, 20.0, 4.0, 10.0, 2, 20.0, 40.0, 0.75},
    };
    // Each member gets a joint pair of its own, 1-2, 3-4 and so on up to 9-10, so no two members
    // meet.
    std::uint16_t joint = 1;
    for (const Group& g : groups) {
        CMemberGroup* group = ReportTestModel::AddGroup(c, g.label, 1, &angle, &steel);
        CCapacity* capacity = ReportTestModel::AddCapacity(c, group);
        capacity->CompressionCapacity = g.compressionCapacity;
        capacity->TensionCapacity = g.tensionCapacity;
        group->BoltCount = static_cast<std::uint16_t>(g.bolts);
        group->ShearPlanes = 1;
        group->BoltShearCapacity = g.shear;
        group->BoltBearingCapacity = g.bearing;
        group->BoltDiameter = g.boltSize;
        // Load case 1 holds the compression as a negative force and load case 2 the tension, so
        // each member has its two governing forces in different load cases.
        AddForcedMember(c, g.label, joint, static_cast<std::uint16_t>(joint + 1), group, 0, 0, 1, {-g.compression, g.tension});
        joint = static_cast<std::uint16_t>(joint + 2);
    }
    ReportFlags flags;
    flags.MemberSummary = flags.SummaryReport = flags.MemberDetails = 1;
    const std::string text = RunText(t.model, flags, ScratchPath("summary.rpt"));

    // Member summary: rows in the order met; bolts by the rule.
    const auto summary = SplitLines(text);
    std::vector<std::string> boltLines, names;
    for (const std::string& line : summary) {
        // The prefix is 19 characters long, and what follows it is the bolt count alone.
        if (line.rfind("  Bolts Required = ", 0) == 0) boltLines.push_back(line.substr(19));
        // Other lines may begin with the same word, so the ratio text is required as well. The
        // names keep the order E, C, A, D, B, which makes index 0 member E and index 2 member A.
        if (line.rfind("Member ", 0) == 0 && line.find("Stress Ratio") != std::string::npos) names.push_back(line);
    }
    // E: size -1 -> 0; C: 0.7 -> 99; A: 0 -> default 0.75, 10 kips / 16.3125 -> 1; D: 6 / 16.3125 -> 1; B: 1.
    EXPECT_EQ(boltLines, (std::vector<std::string>{"0", "99", "1", "1", "1"}));
    ASSERT_EQ(names.size(), 5u);
    // E has a compression of 5 and a compression capacity of 0. The ratio takes the cap of 99.999
    // instead of a division by zero.
    EXPECT_EQ(names[0], "Member E, L3x3x1/4, Fy = 36.0, Stress Ratio = 99.999");
    EXPECT_EQ(names[2], "Member A, L3x3x1/4, Fy = 36.0, Stress Ratio = 0.500");
    EXPECT_NE(text.find("    Z axis:  r = 0.000, l = 0.0 ft, l/r = n/a, eq = 0, kl/r = 0.0\n"), std::string::npos);
    // Both searches cover the whole text and look for bare letters, so a word such as
    // "information" in one of these sections would match too.
    EXPECT_EQ(text.find("inf"), std::string::npos);
    EXPECT_EQ(text.find("nan"), std::string::npos);

    // Member table: sorted by label, the utilization letter last.
    const auto table = SplitLines(After(text, "Summary Report - Member Table"));
    ASSERT_GE(table.size(), 8u);
    // A: 10 / 20 = 0.5 in compression and tension, and compression keeps the tie. B: tension 10 /
    // 20 = 0.5 beats compression 4 / 20 = 0.2. C: 150 / 1 is cut to the cap. D: 6 / 10 = 0.6 for
    // shear and bearing alike, above tension 6 / 30 = 0.2, and shear keeps the tie. E has no
    // compression capacity and gets the cap.
    const char* expected[] = {"     0.500C", "     0.500T", "    99.999C", "     0.600S", "    99.999C"};
    const char* labels[] = {"A", "B", "C", "D", "E"};
    for (int i = 0; i < 5; ++i) {
        // The title and two heading lines come first, so the rows are at 3 to 7.
        const std::string& row = table[static_cast<std::size_t>(3 + i)];
        EXPECT_EQ(row.substr(0, 12), std::string(11, ' ') + labels[i]) << row;
        // The last 12 characters are one blank and the ratio column of 11 characters with its
        // letter.
        EXPECT_EQ(row.substr(row.size() - 12), std::string(" ") + expected[i]) << row;
    }
    // A connection of 0 bolts leaves 36 blanks; D shows its bolts and the smaller capacity.
    EXPECT_NE(table[6].find("        1        1        0     10.0"), std::string::npos) << table[6];
    // Second table.
    const auto second = SplitLines(After(text, "Summary Report - Member, Force, Size, Bolts Table"));
    ASSERT_EQ(second.size(), 7u);
    // The final 0 is the group's own BoltCount. It differs from the member summary, where the rule
    // worked out 1 bolt for the same member.
    EXPECT_EQ(second[2], "           A     10.0  L3x3x1/4                                0");
}

// The count is the force divided by the smaller of two bolt capacities, rounded up: 2.45 gives 3.
// In the last case the force is exactly twice the governing capacity and the answer stays 2, so an
// exact multiple must not be pushed up by rounding noise. The result 99 marks input for which no
// count can be worked out, while a size of -1 means 0 bolts.
TEST(ReportResults, BoltsRequiredRule)
{
    struct Case {
        double size, defaultSize;
        int shape;
        double fu, fy, th, force;
        int bolts;
    };
    const Case cases[] = {
        {0.75, 0.0, 2, 58, 36, 0.25, 40, 3},   // 40 / min(22.46136, 16.3125) = 2.45
        {0.0, 0.75, 2, 58, 36, 0.25, 40, 3},   // 0: the model's default
        {-1.0, 0.75, 2, 58, 36, 0.25, 40, 0},  // no bolts
        {0.7, 0.75, 2, 58, 36, 0.25, 40, 99},  // not in the table
        {0.75, 0.0, 10, 58, 36, 0.25, 40, 99}, // a shape without bolts
        {0.75, 0.0, 1, 58, 36, 0.25, 40, 99},
        {0.75, 0.0, 25, 58, 0, 0.25, 40, 99},  // no Fy
        {1.0, 0.0, 24, 58, 36, 1.0, 40.986959999999996 * 2, 2}, // shear governs exactly
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoltsRequired(c.size, c.defaultSize, c.shape, c.fu, c.fy, c.th, c.force), c.bolts)
            << c.size << " " << c.shape;
    // A force against no capacity gives the cap, but a force of 0 gives 0 even when the capacity
    // is not positive. The force therefore has to be considered before the capacity.
    EXPECT_EQ(SummaryRatio(5.0, 0.0), 99.999);
    EXPECT_EQ(SummaryRatio(0.0, -1.0), 0.0);
    EXPECT_EQ(SummaryRatio(5.0, 10.0), 0.5);
}
