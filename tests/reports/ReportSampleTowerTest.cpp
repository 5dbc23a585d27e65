// Reports of the sample tower read from its file: every component configuration
// is built, in order, before the first section that reads configurations, so no
// section skips one; and every table is headed by its own configuration, also
// when the configurations were first built in another order.

#include "ReportTestSupport.h"
#include "generation/WindLoadCalcData.h"
#include "model/ComponentConfiguration.h"
#include "model/Config.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/ReferenceData.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

// The sample tower read from its file, and a report of it to a scratch file.
class ReportSampleTower : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadReferenceData());
        ASSERT_TRUE(file.LoadFile(std::string(QUARB_EXAMPLES_DIR) + "/suspension-tower.quarb"));
        ASSERT_EQ(model.ConfigurationCount(), 0);
    }
    void Prepare(CReport& report, const std::string& name)
    {
        report.Path = ScratchPath(name);
        report.Model = &model;
        file.GetAllLines(report.InputLines);
    }
    ScopedFakeServices services;
    CModelData model;
    CModelFile file{&model};
};

TEST_F(ReportSampleTower, EveryConfigurationIsBuiltBeforeTheSectionsReadThem)
{
    const int count = model.ComponentConfigurationCount();
    ASSERT_GT(count, 2);

    CReport report;
    Prepare(report, "sample.rpt");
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

// The windows build the configuration they show first (here the fifth, Ext15
// on its stubs): every table of the report is still headed by the
// configuration whose rows it lists, the V-string and wind loads by joint as
// the supports and joints.
TEST_F(ReportSampleTower, EachTableIsHeadedByItsOwnConfigurationWhateverWasBuiltFirst)
{
    const int count = model.ComponentConfigurationCount();
    ASSERT_EQ(count, 5);
    ASSERT_EQ(model.GetComponentConfigurationLabel(5), "Ext15-Stub");
    CComponentConfiguration* stub = model.GetComponentConfiguration(5);
    ASSERT_NE(stub, nullptr);
    ASSERT_EQ(stub->GetConfig()->ConfigNumber, 1);

    CReport report;
    Prepare(report, "built-out-of-order.rpt");
    report.Flags.Joints = report.Flags.VStringLoads = report.Flags.WindLoadsByJoint = 1;
    const std::vector<std::string> lines = SplitLines(CreateReportText(report));
    EXPECT_TRUE(services.messages.shown.empty());

    // The rows under each heading of a section, by the heading's number.
    const auto blocks = [&](const std::string& title) {
        std::map<int, std::vector<std::string>> rows;
        int current = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].rfind("Configuration ", 0) == 0) {
                current = lines[i].find(title) != std::string::npos ? std::atoi(lines[i].c_str() + 14) : 0;
                ++i; // the column header
                continue;
            }
            if (current) rows[current].push_back(lines[i]);
        }
        return rows;
    };
    const auto joints = blocks("    Joints (ft)");
    const auto winds = blocks("    Wind Loads By Joint (kips)");
    const auto vstrings = blocks("    VString Loads (feet, kips)");
    ASSERT_EQ(winds.size(), 5u);
    ASSERT_EQ(vstrings.size(), 5u);
    for (int n = 1; n <= count; ++n) {
        SCOPED_TRACE(n);
        CConfig* config = model.GetComponentConfiguration(n)->GetConfig();
        // The joints table and the wind table of one heading name the same joints.
        std::set<int> listed;
        for (const std::string& row : joints.at(n)) listed.insert(std::atoi(row.substr(0, 6).c_str()));
        std::vector<int> expected;
        const CWindLoadCalcData& wind = config->GetWindLoads();
        for (int k = 1; k <= model.LoadCaseCount(); ++k)
            if (const auto* loads = wind.GetLoadCaseLoads(k))
                for (const CWindLoadCalc& load : *loads) expected.push_back(load.Joint);
        std::vector<int> shown;
        for (const std::string& row : winds.at(n)) {
            shown.push_back(std::atoi(row.substr(15, 9).c_str()));
            EXPECT_TRUE(listed.count(shown.back())) << row;
        }
        EXPECT_EQ(shown, expected);
        const bool stubs = std::count(shown.begin(), shown.end(), 200) > 0;
        EXPECT_EQ(stubs, n == 5) << "joint 200 stands only in Ext15-Stub";
        EXPECT_EQ(vstrings.at(n).size(), static_cast<std::size_t>(config->VStringLoadCount()));
    }
}
