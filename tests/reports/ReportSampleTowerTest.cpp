// A report of the sample tower read from its file, before any configuration
// was generated: every component configuration is built, in order, before the
// first section that reads configurations, so no section skips one.

#include "ReportTestSupport.h"
#include "model/ComponentConfiguration.h"
#include "model/Config.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/ReferenceData.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

TEST(ReportSampleTower, EveryConfigurationIsBuiltBeforeTheSectionsReadThem)
{
    ASSERT_TRUE(LoadReferenceData());
    ScopedFakeServices services;
    CModelData model;
    CModelFile file(&model);
    ASSERT_TRUE(file.LoadFile(std::string(QUARB_EXAMPLES_DIR) + "/suspension-tower.quarb"));
    const int count = model.ComponentConfigurationCount();
    ASSERT_GT(count, 2);
    ASSERT_EQ(model.ConfigurationCount(), 0);

    CReport report;
    report.Path = ScratchPath("sample.rpt");
    report.Model = &model;
    file.GetAllLines(report.InputLines);
    report.Flags.Supports = report.Flags.JointLoads = report.Flags.VStringLoads = 1;
    report.Flags.WindLoadsByJoint = report.Flags.MemberCapacities = report.Flags.MemberDetails = 1;
    report.OpenWhenDone = false;
    RecordingSink sink;
    report.CreateReport(&sink);
    EXPECT_EQ(sink.Lines().back(), "Report file creation complete.");
    EXPECT_TRUE(services.messages.shown.empty());

    ASSERT_EQ(model.ConfigurationCount(), count);
    const std::string text = ReadBytes(report.Path);
    for (int n = 1; n <= count; ++n) {
        SCOPED_TRACE(n);
        CComponentConfiguration* record = model.GetComponentConfiguration(n);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->GetConfig()->ConfigNumber, n);
        // Built: the column header follows the heading, and the supports are listed.
        EXPECT_NE(text.find(Format("Configuration %d    Supports Report (inches, kips, radians)\r\n"
                                   "  Type       Jnt",
                                   n)),
                  std::string::npos);
        EXPECT_NE(text.find(Format("Configuration %d    VString Loads (feet, kips)", n)), std::string::npos);
        EXPECT_NE(text.find(Format("Configuration %d    Wind Loads By Joint (kips)", n)), std::string::npos);
    }
    EXPECT_EQ(text.find(Format("Configuration %d    VString", count + 1)), std::string::npos);
}
