// The summaries across configurations: one row per label with where each
// extreme occurs, the merge tolerances, output selection, the combined-stress
// rows, the footing rows and the tables built from the member-group rows.

#include "ResultFixture.h"
#include "analysis/ResultSummaries.h"
#include "model/SectionDataV9.h"
#include "model/Support.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

namespace {

// Two configurations of one label "G1" (same section, material, capacities):
//   configuration 1, member M: LC1 +10, LC2 -5,  LC3 +20
//   configuration 2, member M: LC1 +20, LC2 -30, LC3 0
struct TwoConfigurations : ResultFixture {
    TwoConfigurations()
    {
        for (const auto& forces : {std::vector<double>{10, -5, 20}, std::vector<double>{20, -30, 0}}) {
            CConfig& config = AddConfiguration();
            AddMember(config, AddGroup(config, "G1", 100.0, 50.0), "M", forces);
        }
    }
};

TEST(ResultSummaries, OneRowPerLabelWithWhereEachExtremeOccurs)
{
    TwoConfigurations f;
    std::vector<SummaryReportDataStruct> rows;
    f.model.GetSummaryReportData(rows);
    ASSERT_EQ(rows.size(), 1u);
    // Tension 20 in configuration 1 LC3 and in configuration 2 LC1: the first
    // configuration keeps it. Compression 30 in configuration 2 LC2.
    EXPECT_EQ(rows[0].Group, f.Config(1).MemberGroups.Get(1));
    EXPECT_DOUBLE_EQ(rows[0].MaxTension, 20.0);
    EXPECT_EQ(rows[0].TensionConfiguration, 1);
    EXPECT_EQ(rows[0].TensionLoadCase, 3);
    EXPECT_DOUBLE_EQ(rows[0].MaxCompression, 30.0);
    EXPECT_EQ(rows[0].CompressionConfiguration, 2);
    EXPECT_EQ(rows[0].CompressionLoadCase, 2);
}

TEST(ResultSummaries, OutputSelection)
{
    {
        // A deselected configuration adds nothing, though it holds the largest compression.
        TwoConfigurations f;
        f.model.ComponentConfigurations.Get(2)->OutputSelected = 0;
        std::vector<SummaryReportDataStruct> rows;
        f.model.GetSummaryReportData(rows);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_DOUBLE_EQ(rows[0].MaxCompression, 5.0);
        EXPECT_EQ(rows[0].CompressionConfiguration, 1);
        EXPECT_EQ(rows[0].CompressionLoadCase, 2);
    }
    {
        // Without LC3 the tension of 20 is configuration 2's LC1.
        TwoConfigurations f;
        f.Deselect(3);
        std::vector<SummaryReportDataStruct> rows;
        f.model.GetSummaryReportData(rows);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_DOUBLE_EQ(rows[0].MaxTension, 20.0);
        EXPECT_EQ(rows[0].TensionConfiguration, 2);
        EXPECT_EQ(rows[0].TensionLoadCase, 1);
    }
}

struct MergeCase {
    const char* name;
    double tension1, compression1, tension2, compression2;
    std::size_t rows;
};

TEST(ResultSummaries, MergeTolerances)
{
    // Compression merges within max(|Cc| x 0.0001, 0.001) of the group being
    // added, tension within 0.001. Offsets sit a tenth of the tolerance inside or outside.
    const MergeCase cases[] = {
        {"compression 1000 inside 0.1", 100, 1000, 100, 1000.09, 1},
        {"compression 1000 outside 0.1", 100, 1000, 100, 1000.11, 2},
        {"compression 5 inside 0.001", 100, 5, 100, 5.0009, 1},
        {"compression 5 outside 0.001", 100, 5, 100, 5.0011, 2},
        {"tension inside 0.001", 100, 1000, 100.0009, 1000, 1},
        {"tension outside 0.001", 100, 1000, 100.0011, 1000, 2},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResultFixture f;
        CConfig& one = f.AddConfiguration();
        f.AddMember(one, f.AddGroup(one, "G1", c.tension1, c.compression1), "M", {10, -5, 1});
        CConfig& two = f.AddConfiguration();
        f.AddMember(two, f.AddGroup(two, "G1", c.tension2, c.compression2), "M", {1, -7, 12});
        std::vector<SummaryReportDataStruct> rows;
        f.model.GetSummaryReportData(rows);
        ASSERT_EQ(rows.size(), c.rows);
        if (c.rows == 1) {
            EXPECT_DOUBLE_EQ(rows[0].MaxTension, 12.0);
            EXPECT_EQ(rows[0].TensionConfiguration, 2);
            EXPECT_DOUBLE_EQ(rows[0].MaxCompression, 7.0);
        }
    }
}

TEST(ResultSummaries, SectionOrMaterialSplitsTheLabelAndRowsAlreadyThereMerge)
{
    ResultFixture f;
    CConfig& one = f.AddConfiguration();
    f.AddMember(one, f.AddGroup(one, "G1", 100, 50), "M", {10, -5, 1});
    CConfig& two = f.AddConfiguration();
    CMemberGroup* other = f.AddGroup(two, "G1", 100, 50);
    f.sections.push_back(f.angle);
    f.sections.back().SectionId = 102;
    other->Section = &f.sections.back();
    f.AddMember(two, other, "M", {30, -5, 1});
    std::vector<SummaryReportDataStruct> rows;
    f.model.GetSummaryReportData(rows);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows[1].MaxTension, 30.0);
    // A second call appends to the rows already given, merging into them.
    f.model.GetSummaryReportData(rows);
    EXPECT_EQ(rows.size(), 2u);
}

TEST(ResultSummaries, GroupsThatGetNoMemberGroupRow)
{
    ResultFixture f;
    CConfig& config = f.AddConfiguration();
    f.AddMember(config, f.AddGroup(config, "P", 100, 50), "P", {1, -1, 0});
    f.AddGroup(config, "NOSUM", 100, 50)->NoSum = 1;
    f.AddGroup(config, "DUMMY", 100, 50, 7);
    for (int mtype : {5, -5, 9, 10, 11}) f.AddGroup(config, "S" + std::to_string(mtype), 100, 50, mtype);
    f.AddGroup(config, "NOCAP", 100, 50)->Capacity = nullptr;
    // Without tension anywhere: 0, load case 0, the creating configuration.
    f.AddMember(config, f.AddGroup(config, "C", 100, 50), "C", {-1, -2, 0});
    std::vector<SummaryReportDataStruct> rows;
    f.model.GetSummaryReportData(rows);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Group->MemberGroup, "P");
    EXPECT_EQ(rows[1].Group->MemberGroup, "C");
    EXPECT_EQ(rows[1].MaxTension, 0.0);
    EXPECT_EQ(rows[1].TensionLoadCase, 0);
    EXPECT_EQ(rows[1].TensionConfiguration, 1);

    // The combined summary keeps the dummy group (it has a capacity).
    std::vector<SummaryReportFrameDataStruct> frame;
    f.model.GetSummaryReportFrameData(frame);
    ASSERT_EQ(frame.size(), 3u);
    EXPECT_EQ(frame[1].Group->MemberGroup, "DUMMY");
}

TEST(ResultSummaries, MissingComponentConfigurationStopsWithMessage)
{
    ScopedFakeServices services;
    TwoConfigurations f;
    f.model.ComponentConfigurations.Emplace()->BODY = "no such body";
    std::vector<SummaryReportDataStruct> rows;
    f.model.GetSummaryReportData(rows);
    EXPECT_EQ(rows.size(), 1u);
    ASSERT_FALSE(services.messages.shown.empty());
    EXPECT_EQ(services.messages.shown.back().text, "Error - invalid CComponentConfiguration in GetSummaryReportData");
}

TEST(ResultSummaries, SortByLabelKeepsEqualLabelsInPlace)
{
    ResultFixture f;
    CConfig& config = f.AddConfiguration();
    std::vector<SummaryReportDataStruct> rows;
    for (const char* label : {"10", "A", "9", "10"}) rows.push_back({f.AddGroup(config, label, 1, 1)});
    rows[0].MaxTension = 1.0; // the first "10"
    SortSummaryReportData(rows);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].Group->MemberGroup, "9");
    EXPECT_EQ(rows[1].Group->MemberGroup, "10");
    EXPECT_EQ(rows[1].MaxTension, 1.0);
    EXPECT_EQ(rows[2].Group->MemberGroup, "10");
    EXPECT_EQ(rows[3].Group->MemberGroup, "A");
}

// Combined records (capacities 100 / 50, bending 200 / 100):
//   configuration 1: LC1 P +40 Max 20 -> T 0.4 + 0.1 = 0.5;  LC2 P -10 -> C 0.2
//   configuration 2: LC1 P +10 -> T 0.1;  LC2 P -30 May 20 -> C 0.6 + 0.2 = 0.8
TEST(ResultSummaries, CombinedSummaryMergesOnExactCapacities)
{
    ResultFixture f;
    for (int i = 0; i < 2; ++i) {
        CConfig& config = f.AddConfiguration();
        CMemberGroup* g = f.AddGroup(config, "G1", 100, 50);
        g->Capacity->MxCapacity = 200;
        g->Capacity->MyCapacity = 100;
        CMember* m = f.AddMember(config, g, "M", i == 0 ? std::vector<double>{40, -10, 0} : std::vector<double>{10, -30, 0});
        if (i == 0) f.Force(m, 1).Max = 20;
        if (i == 1) f.Force(m, 2).May = 20;
    }
    std::vector<SummaryReportFrameDataStruct> rows;
    f.model.GetSummaryReportFrameData(rows);
    ASSERT_EQ(rows.size(), 1u);
    const SummaryReportFrameDataStruct& r = rows[0];
    EXPECT_DOUBLE_EQ(r.Tension.Ratios.AxialRatio, 0.4);
    EXPECT_DOUBLE_EQ(r.Tension.Ratios.BendingRatioA, 0.1);
    EXPECT_EQ(r.Tension.Ratios.Tension, 0); // ratios only
    EXPECT_EQ(r.Tension.Configuration, 1);
    EXPECT_EQ(r.Tension.LoadCase, 1);
    EXPECT_DOUBLE_EQ(r.Compression.Ratios.AxialRatio, 0.6);
    EXPECT_EQ(r.Compression.Configuration, 2);
    EXPECT_EQ(r.Compression.LoadCase, 2);
    EXPECT_DOUBLE_EQ(r.Combined.Ratios.AxialRatio + r.Combined.Ratios.BendingRatioB, 0.8);
    EXPECT_EQ(r.Combined.Ratios.Tension, 0); // the complete record
    EXPECT_EQ(r.Combined.Configuration, 2);
    EXPECT_EQ(r.Combined.LoadCase, 2);

    // A compression capacity off by 1e-9 kips is a second row here.
    f.Config(2).MemberGroups.Get(1)->Capacity->CompressionCapacity = 50 + 1e-9;
    rows.clear();
    f.model.GetSummaryReportFrameData(rows);
    EXPECT_EQ(rows.size(), 2u);
}

// One support at joint 1 with a leg (MTYPE -3) straight up and two leg
// diagonals (MTYPE 6): one at 45 degrees to the leg, one at 30 degrees.
//   LC1: FZ +50; diagonals +10 and -20 -> h = 10 cos 45 = 7.0711, -20 cos 60 = -10
//   LC2: FZ -30 (uplift 30); diagonals -4 and +8 -> -2.8284, +4
//   LC3: FZ 0 counts as uplift 0; no diagonal records
TEST(ResultSummaries, FootingRowsByHand)
{
    ResultFixture f;
    CConfig& config = f.AddConfiguration();
    f.AddJoint(config, 1, 0, 0, 0);
    f.AddJoint(config, 2, 0, 0, 10);
    f.AddJoint(config, 3, 10, 0, 10);
    f.AddJoint(config, 4, 0, 5, 5 * std::sqrt(3.0));
    f.AddMember(config, f.AddGroup(config, "LEG", 100, 50, -3), "LEG", {-40, 20, kNoRecord}, 1, 2);
    CMemberGroup* diagonals = f.AddGroup(config, "DIAG", 100, 50, 6);
    f.AddMember(config, diagonals, "D1", {10, -4, kNoRecord}, 1, 3);
    f.AddMember(config, diagonals, "D2", {-20, 8, kNoRecord}, 1, 4);
    CSupport support;
    support.Support = 1;
    config.AddSupportCopy(&support);
    for (const auto& [lc, fz] : {std::pair{1, 50.0}, std::pair{2, -30.0}, std::pair{3, 0.0}}) {
        Reaction r;
        r.LoadCase = lc;
        r.Joint = 1;
        r.FZ = fz;
        r.FX = 3.0;
        r.FY = 4.0 * lc;
        config.Reactions.AddReaction(r);
    }

    std::vector<FootingSummaryDataStruct> rows;
    f.model.GetFootingSummaryData(rows);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Configuration, 1);
    EXPECT_EQ(rows[0].LoadCase, "LC1");
    EXPECT_DOUBLE_EQ(rows[0].MaxCompression, 50.0);
    EXPECT_EQ(rows[0].MaxUplift, 0.0);
    EXPECT_NEAR(rows[0].MaxShear, 10 * std::sqrt(0.5), 1e-9);
    EXPECT_NEAR(rows[0].MinShear, -10.0, 1e-9);
    EXPECT_EQ(rows[1].MaxCompression, 0.0);
    EXPECT_DOUBLE_EQ(rows[1].MaxUplift, 30.0);
    EXPECT_NEAR(rows[1].MaxShear, 4.0, 1e-9);
    EXPECT_NEAR(rows[1].MinShear, -4 * std::sqrt(0.5), 1e-9);
    EXPECT_EQ(rows[2].MaxUplift, 0.0);
    EXPECT_EQ(rows[2].MaxShear, 0.0);

    EXPECT_DOUBLE_EQ(f.model.GetMaxFootingCompression(), 50.0);
    EXPECT_DOUBLE_EQ(f.model.GetMaxFootingUplift(), 30.0);
    EXPECT_NEAR(f.model.GetMaxFootingShear(), 10.0, 1e-9);
    // Reaction shear sqrt(3^2 + (4 lc)^2): 5 in LC1, 12.37 in LC3 (FZ 0 passes both filters).
    EXPECT_DOUBLE_EQ(f.model.GetMaxReactionShear(1), std::sqrt(9.0 + 144.0));
    EXPECT_DOUBLE_EQ(f.model.GetMaxReactionShear(2), std::sqrt(9.0 + 144.0));
    EXPECT_DOUBLE_EQ(f.model.GetMaxReactionShear(0), std::sqrt(9.0 + 144.0));

    // A deselected load case gets no row; without an analysis there are none.
    f.Deselect(2);
    rows.clear();
    f.model.GetFootingSummaryData(rows);
    EXPECT_EQ(rows.size(), 2u);
    f.model.AnalysisComplete = 0;
    rows.clear();
    f.model.GetFootingSummaryData(rows);
    EXPECT_TRUE(rows.empty());
}

TEST(ResultSummaries, ConnectionRuptureAndStitchRows)
{
    ResultFixture f;
    CConfig& config = f.AddConfiguration();
    // Bolted group: shear 30, bearing 24; tension 12 equals compression 12,
    // so the max force is the tension and the ratio 12 / 24.
    CMemberGroup* bolted = f.AddGroup(config, "B", 100, 50);
    bolted->BoltCount = 2;
    bolted->ShearPlanes = 1;
    bolted->BearingSurfaces = 1;
    bolted->BoltShearCapacity = 30;
    bolted->BoltBearingCapacity = 24;
    bolted->Threads = 1;
    bolted->RuptureCapacity = 48;
    f.AddMember(config, bolted, "B", {12, -12, 0});
    // Bolts but no shear capacity: no connection row.
    CMemberGroup* noShear = f.AddGroup(config, "N", 100, 50);
    noShear->BoltCount = 2;
    noShear->BoltBearingCapacity = 24;
    f.AddMember(config, noShear, "N", {1, -1, 0});

    std::vector<ConnectionSummaryStruct> connections;
    f.model.GetConnectionSummaryData(connections);
    ASSERT_EQ(connections.size(), 1u);
    EXPECT_EQ(connections[0].Group, bolted);
    EXPECT_EQ(connections[0].ThreadsIncluded, 1);
    EXPECT_DOUBLE_EQ(connections[0].MaxForce, 12.0);
    EXPECT_DOUBLE_EQ(connections[0].StressRatio, 0.5);

    std::vector<RuptureSummaryStruct> rupture;
    f.model.GetRuptureSummaryData(rupture);
    ASSERT_EQ(rupture.size(), 1u);
    EXPECT_DOUBLE_EQ(rupture[0].StressRatio, 0.25);

    // Stitch lengths: a double angle of a catalogued single angle, one whose
    // angle is not catalogued (rz -1), and a metric double angle.
    CSectionDataV9 database;
    CSectionV9 single;
    single.Description = "L2x2x1/4";
    single.ShapeType = SHAPE_SINGLE_EQUAL;
    single.Leg1 = single.Leg2 = 2.0;
    single.Th = 0.25;
    single.Rz = 0.391;
    auto owned = std::make_unique<CSectionV9>(single);
    ASSERT_TRUE(database.AddSection(owned));
    f.model.SectionDatabase = &database;
    struct Stitched {
        const char* label;
        int shape;
        double leg;
        double rz;
    };
    for (const Stitched& s : {Stitched{"DE", SHAPE_DOUBLE_EQUAL, 2.0, 0.391}, Stitched{"DX", SHAPE_DOUBLE_EQUAL, 2.5, -1.0},
                              Stitched{"MDE", SHAPE_METRIC_DOUBLE, 2.005, 0.391}}) {
        f.sections.push_back(f.angle);
        CSectionV9& section = f.sections.back();
        section.ShapeType = s.shape;
        section.Leg1 = section.Leg2 = s.leg;
        section.Th = 0.25;
        section.SectionId = static_cast<std::uint16_t>(200 + f.sections.size());
        CMemberGroup* g = f.AddGroup(config, s.label, 100, 50);
        g->Section = &section;
        g->Capacity->KLRx = 80;
        g->Capacity->KLRz = 120;
        f.AddMember(config, g, s.label, {1, -1, 0});
    }
    std::vector<StitchLengthStruct> stitches;
    f.model.GetStitchLengthData(stitches);
    ASSERT_EQ(stitches.size(), 3u);
    for (std::size_t i = 0; i < stitches.size(); ++i) {
        SCOPED_TRACE(stitches[i].Group->MemberGroup);
        EXPECT_DOUBLE_EQ(stitches[i].KlrCrit, 120.0);
        EXPECT_DOUBLE_EQ(stitches[i].ThreeQuarterKlrCrit, 90.0);
    }
    EXPECT_DOUBLE_EQ(stitches[0].MaxStitchLength, 90 * 0.391);
    EXPECT_DOUBLE_EQ(stitches[1].Rz, -1.0);
    EXPECT_DOUBLE_EQ(stitches[1].MaxStitchLength, -90.0);
    EXPECT_DOUBLE_EQ(stitches[2].Rz, 0.391);
}

TEST(ResultSummaries, RedundantAndWorkerLoadRows)
{
    ResultFixture f;
    f.angle.Sx = 1.0;
    f.angle.Sy = 1.0;
    f.angle.Weight = 4.9;
    for (int i = 0; i < 2; ++i) {
        CConfig& config = f.AddConfiguration();
        f.AddJoint(config, 1, 0, 0, 0);
        f.AddJoint(config, 2, 10, 0, 0);
        f.AddJoint(config, 3, 10, 0, 10);
        // S: 45 degrees in configuration 1; steeper but with a longer
        // horizontal span (a larger ratio if it counted) in configuration 2.
        if (i == 0)
            f.AddJoint(config, 4, 20, 0, 20);
        else
            f.AddJoint(config, 4, 30, 0, 40);
        CMemberGroup* redundant = f.AddGroup(config, "R", 10, 5, 10);
        redundant->Capacity->KLRx = 150;
        redundant->Capacity->KLRz = 170;
        f.AddMember(config, redundant, "R", {}, 1, 2);
        f.AddMember(config, f.AddGroup(config, "PR", 10, 5, 12), "PR", {}, 2, 3);
        f.AddMember(config, f.AddGroup(config, "S", 10, 5, 1), "S", {}, 3, 4);
    }
    std::vector<RedundantSummaryStruct> redundants;
    f.model.GetRedundantSummaryData(redundants);
    // One row per label, section and material, from the first configuration.
    ASSERT_EQ(redundants.size(), 2u);
    EXPECT_EQ(redundants[0].Group, f.Config(1).MemberGroups.Get(1));
    EXPECT_DOUBLE_EQ(redundants[0].GoverningKlr, 170.0);
    const double horizontal = f.Config(1).Members.Get(1)->GetWorkerLoadRatio(250.0, 1.5);
    EXPECT_GT(horizontal, 0.0);
    EXPECT_DOUBLE_EQ(redundants[0].WorkerLoadRatio, horizontal);
    EXPECT_EQ(redundants[1].Group->MemberGroup, "PR");
    // Another material object for configuration 2's "R": a row of its own.
    f.materials.push_back(f.steel);
    f.Config(2).MemberGroups.Get(1)->Material = &f.materials.back();
    redundants.clear();
    f.model.GetRedundantSummaryData(redundants);
    ASSERT_EQ(redundants.size(), 3u);
    EXPECT_EQ(redundants[2].Group, f.Config(2).MemberGroups.Get(1));

    std::vector<WorkerLoadSummaryStruct> workers;
    f.model.GetWorkerLoadSummaryData(workers);
    // R horizontal; PR vertical never counts; S at exactly 45 degrees in
    // configuration 1 counts, steeper in configuration 2 does not.
    ASSERT_EQ(workers.size(), 2u);
    EXPECT_EQ(workers[0].Group->MemberGroup, "R");
    EXPECT_EQ(workers[1].Group->MemberGroup, "S");
    const double at45 = f.Config(1).Members.Get(3)->GetWorkerLoadRatio(250.0, 1.5);
    EXPECT_GT(f.Config(2).Members.Get(3)->GetWorkerLoadRatio(250.0, 1.5), at45);
    EXPECT_DOUBLE_EQ(workers[1].WorkerLoadRatio, at45);
}

} // namespace
