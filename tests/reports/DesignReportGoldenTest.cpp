// The design report's View file against goldens worked out by hand
// (tests/fixtures/reports/README.md, "Design report"): every summary of the
// small truss, and the combined stress summary of the small frame.

#include "DesignReportTestModel.h"

#include "analysis/Analysis.h"
#include "model/ReferenceData.h"
#include "modelfile/ModelFile.h"
#include "reports/DesignReport.h"
#include "support/FakeServices.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

std::string Golden(const std::string& name) { return ReadBytes(std::string(QUARB_FIXTURES_DIR) + "/reports/" + name); }

// View's file for the choice, read back.
std::string ViewFile(CModelData& model, CDesignReportChoice& choice)
{
    const std::filesystem::path path = TempPath("design.rpt");
    EXPECT_TRUE(choice.View(&model, path.string()));
    const std::string bytes = ReadBytes(path);
    std::filesystem::remove(path);
    return bytes;
}

} // namespace

TEST(DesignReportGolden, TrussEverySummary)
{
    auto t = DesignReportTestModel::Truss();
    ScopedFakeServices services;
    CDesignReportChoice choice;
    choice.SelectAll();
    const std::string golden = Golden("design-truss.rpt");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(ViewFile(t->model, choice), golden);
    // View twice rewrites the same file with the same text.
    EXPECT_EQ(ViewFile(t->model, choice), golden);
    EXPECT_TRUE(services.messages.Texts().empty());
}

TEST(DesignReportGolden, FrameCombinedStressListsOnlyGroupsWithFrameMembers)
{
    auto t = DesignReportTestModel::Frame();
    ScopedFakeServices services;
    CDesignReportChoice choice;
    choice.SetChecked(3, true);
    EXPECT_EQ(ViewFile(t->model, choice), Golden("design-frame.rpt"));
}

// The sample tower as a user would take it: read, analysed, every summary
// viewed. Each of the nine summaries has its title and rows.
TEST(DesignReportGolden, AnalysedSampleTowerGivesNineSummaries)
{
    ASSERT_TRUE(LoadReferenceData());
    ScopedFakeServices services;
    CModelData model;
    CModelFile file(&model);
    ASSERT_TRUE(file.LoadFile(std::string(QUARB_EXAMPLES_DIR) + "/suspension-tower.quarb"));
    model.AnalysisEngine->Model = &model;
    model.AnalysisEngine->RunAnalysis([](const ProgressLine&) {});
    ASSERT_TRUE(model.ResultsValid);
    CDesignReportChoice choice;
    choice.SelectAll();
    const StringList lines = choice.ViewText(&model);
    for (const char* title : {"Member Group Summary", "Utilization Summary", "Member Detail Summary",
                              "Combined Stress Summary", "Connection Summary", "Rupture Summary", "Redundants",
                              "Footing Load Summary", "Body Weights"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), title), lines.end()) << title;
    for (int i : {0, 1, 2, 7, 8}) {
        ASSERT_NE(choice.Table(i), nullptr) << i;
        EXPECT_GT(choice.Table(i)->RowCount(), 0) << i;
    }
    EXPECT_TRUE(services.messages.Texts().empty());
}
