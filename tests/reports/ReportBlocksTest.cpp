// Report sections of a model whose configurations were generated out of record
// order: configuration numbers (slots in the order of generation) and component
// configuration numbers (record numbers) differ there, and each section must
// say which tower and which block it prints.

#include "ReportTestSupport.h"
#include "generation/DeadLoadData.h"
#include "model/ComponentConfiguration.h"
#include "model/Config.h"
#include "model/ModelData.h"
#include "model/NumberFormat.h"
#include "model/NumberText.h"
#include "model/ReferenceData.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"
#include "support/SmallModels.h"

#include <gtest/gtest.h>

namespace {

// Body 1, B0: a 5 ft bar loaded at joint 8. Body 2, B1: joint 1 and its mirror 2
// at the foot, joint 3 and its mirror 4 on top, member A and the mirror A the
// body generates, loaded at joint 3. Component configuration 1 (the limit
// configuration) is B1, 2 is B0.
std::string BlocksModel()
{
    return LimitModelHeader("Analysis = Truss; Limit = T; Config = 1; LC = LC1;") +
           Lines({"Load Case = LC1; Angle = 0; Vel = 0; DLF = 0;", "Body = B0;",
                  "Joint = 7; ICD = 4; X = 0; Y = 0; Z = 0;", "Joint = 8; ICD = 4; X = 0; Y = 0; Z = 5;",
                  "Member = M; IQ = 15; JtA = 7; JtB = 8;", "Member Group = M; Section = L4x4x1/4; Mat = 1;",
                  "Support = 7; Type = Pin;", "Joint Load = LC1; Joint = 8; FX = 4; FZ = -9; Inc = 0,0,1;",
                  "Body = B1;", "Joint = 1; ICD = 2; X = 5; Y = 0; Z = 0;", "Joint = 3; ICD = 2; X = 5; Y = 0; Z = 10;",
                  "Member = A; IQ = 12; JtA = 1; JtB = 3;", "Member Group = A; Section = L4x4x1/4; Mat = 1;",
                  "Support = 1; Type = Pin;", "Support = 2; Type = Pin;",
                  "Joint Load = LC1; Joint = 3; FX = 3; FZ = 100; Inc = 0,0,1;",
                  "Component Configuration = C1; Body = B1;", "Component Configuration = C2; Body = B0;"});
}

struct BlocksReport {
    ScopedFakeServices services;
    CModelData model;
    CModelFile file{&model};
    std::string text;

    explicit BlocksReport(const ReportFlags& flags)
    {
        EXPECT_TRUE(LoadReferenceData());
        EXPECT_TRUE(file.LoadBytes(BlocksModel(), "blocks.quarb")) << file.GetLastError();
        // The view showed C2 first: its configuration takes slot 1.
        EXPECT_NE(model.GetComponentConfigurationConfig(2), nullptr);
        CReport report;
        report.Path = ScratchPath("blocks.rpt");
        report.Model = &model;
        file.GetAllLines(report.InputLines);
        report.Flags = flags;
        report.OpenWhenDone = false;
        RecordingSink sink;
        report.CreateReport(&sink);
        EXPECT_EQ(sink.Lines().back(), "Report file creation complete.");
        text = ReadBytes(report.Path);
    }
    bool Has(const std::string& lines) const { return text.find(lines) != std::string::npos; }
};

std::string Row(const std::string& loadCase, int joint, std::initializer_list<double> values)
{
    std::string row = FormatColumnText(13, "%s", loadCase) + FormatColumnInt(7, "%d", joint);
    for (double v : values) row += Format("%10.3f", v);
    return row + "\r\n";
}

} // namespace

// The limit load sections print the tower the limit analysis ran on: component
// configuration 1, not the configuration that happens to be generated first.
TEST(ReportBlocks, EveryLimitSectionReadsTheLimitComponentConfiguration)
{
    ReportFlags flags;
    flags.LimitConstantLoads = flags.LimitIncrementedLoads = 1;
    BlocksReport r(flags);
    ASSERT_EQ(r.model.GetConfig(1), r.model.GetComponentConfigurationConfig(2));
    EXPECT_TRUE(r.Has("Configuration 1    LIMIT Incremented Loads Report (kips)\r\n"
                      "\r\n"
                      "                             Joint/VString\r\n"
                      "    Load Case  Joint         X         Y         Z\r\n" +
                      Row("LC1", 3, {0.0, 0.0, 100.0})))
        << r.text;
    CConfig* tower = r.model.GetComponentConfigurationConfig(1);
    ASSERT_NE(tower, nullptr);
    // Joint 3 is held by no support: the members' weight goes to the pinned feet.
    EXPECT_EQ(tower->GetDeadLoads().GetJointLoad(3), 0.0);
    EXPECT_TRUE(r.Has(Row("LC1", 3, {0.0, 3.0, 0.0, 0.0, 0.0, 0.0, 3.0, 0.0, 0.0}))) << r.text;
    // Nothing of the other tower (B0's loaded joint 8).
    EXPECT_FALSE(r.Has(FormatColumnText(13, "%s", "LC1") + FormatColumnInt(7, "%d", 8))) << r.text;
}

// "Config =" of a configuration's member is the number of the block its line
// stands in: body 2 for B1's member and the member B1 generated, body 1 for B0's.
TEST(ReportBlocks, ConfigOfAMemberIsItsBlockNumber)
{
    ReportFlags flags;
    flags.Members = flags.MemberDetails = 1;
    BlocksReport r(flags);
    const std::size_t first = r.text.find("Configuration 1    Members\r\n");
    const std::size_t second = r.text.find("Configuration 2    Members\r\n");
    ASSERT_NE(first, std::string::npos) << r.text;
    ASSERT_NE(second, std::string::npos) << r.text;
    const auto configLines = [](const std::string& block) {
        std::vector<std::string> lines;
        const std::string caption = "                     Config = ";
        for (std::size_t p = block.find(caption); p != std::string::npos; p = block.find(caption, p + 1))
            lines.push_back(block.substr(p, block.find("\r\n", p) - p));
        return lines;
    };
    EXPECT_EQ(configLines(r.text.substr(first, second - first)),
              std::vector<std::string>(2, "                     Config =                  2"));
    EXPECT_EQ(configLines(r.text.substr(second, r.text.find("\r\n\r\n", second) - second)),
              std::vector<std::string>(1, "                     Config =                  1"));
}
