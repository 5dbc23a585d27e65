// The sample towers in examples/ are what a user sees first (the suspension
// tower is the model the program opens by default), so they must open cleanly:
// no message from the store, no error from the input-file checker, and every
// record kind they are meant to show must reach the model.

#include "model/Body.h"
#include "model/ComponentConfiguration.h"
#include "model/Config.h"
#include "model/Insulator.h"
#include "model/Leg.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/ReferenceData.h"
#include "modelfile/FileCheck.h"
#include "modelfile/LineKinds.h"
#include "modelfile/ModelFile.h"
#include "model/TextFiles.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string Example(const std::string& name)
{
    return std::string(QUARB_EXAMPLES_DIR) + "/" + name;
}

const char* const kSamples[] = {"suspension-tower.quarb", "frame-model.quarb"};

StringList ReadLines(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    StringList lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

struct Document {
    CModelData model;
    CModelFile file{&model};
};

} // namespace

TEST(SampleTowers, LoadWithoutAnyMessage)
{
    ASSERT_TRUE(LoadReferenceData());
    for (const char* name : kSamples) {
        SCOPED_TRACE(name);
        ScopedFakeServices services;
        Document doc;
        EXPECT_TRUE(doc.file.LoadFile(Example(name)));
        EXPECT_TRUE(services.messages.Texts().empty())
            << (services.messages.Texts().empty() ? "" : services.messages.Texts().front());
        EXPECT_TRUE(doc.file.GetUnkeptLines().empty());
    }
}

TEST(SampleTowers, PassTheInputFileChecker)
{
    for (const char* name : kSamples) {
        SCOPED_TRACE(name);
        CFileCheck check(Example(name));
        check.Run();
        std::string errors;
        for (const std::string& entry : check.ErrorList()) errors += entry + "\n";
        EXPECT_EQ(check.ErrorFlag(), 0) << errors;
        EXPECT_GT(check.FileLines().size(), 40u);
    }
}

// Between them the two files show every line kind that the store keeps, every
// option line that the checker accepts, and every leg and insulator sub-line
// that the program writes.
TEST(SampleTowers, TogetherShowEveryKeptLineKind)
{
    std::set<int> kinds;
    std::set<int> optionKinds;
    for (const char* name : kSamples) {
        const StringList lines = ReadLines(Example(name));
        ASSERT_FALSE(lines.empty()) << name;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const int kind = ClassifyLine(lines[i]);
            kinds.insert(kind);
            if (kind == 1) optionKinds.insert(ClassifyOptionLine(lines[i]));
        }
    }
    // Not recognised, older configurations, outlines and wind areas are read
    // once and dropped by a save, so a sample that a user may save has none.
    for (int dropped : {0, 7, 10, 21}) EXPECT_EQ(kinds.count(dropped), 0u) << dropped;
    for (int kind : {1, 2, 3, 4, 5, 9, 11, 12, 13, 14, 15, 22, 23, 24, 25, 26, 27, 28, 29, 64, 65})
        EXPECT_EQ(kinds.count(kind), 1u) << "line kind " << kind;
    // Leg sub-lines 30 to 63 except 55 (a design list no writer produces).
    for (int kind = 30; kind <= 63; ++kind) {
        if (kind == 55) continue;
        EXPECT_EQ(kinds.count(kind), 1u) << "leg sub-line " << kind;
    }
    for (int kind = 66; kind <= 72; ++kind) EXPECT_EQ(kinds.count(kind), 1u) << "insulator sub-line " << kind;
    for (int option = 1; option <= 9; ++option) EXPECT_EQ(optionKinds.count(option), 1u) << "option " << option;
    EXPECT_EQ(optionKinds.count(0), 0u);
}

TEST(SampleTowers, SuspensionTowerReadsIntoTheModel)
{
    ASSERT_TRUE(LoadReferenceData());
    ScopedFakeServices services;
    Document doc;
    ASSERT_TRUE(doc.file.LoadFile(Example("suspension-tower.quarb")));
    CModelData& m = doc.model;

    ASSERT_EQ(m.BodyCount(), 2);
    EXPECT_EQ(m.GetBodyName(1), "Std");
    EXPECT_EQ(m.GetBodyName(2), "Ext15");
    EXPECT_EQ(m.Bodies.Get(2)->RecoverBody, "Std");
    EXPECT_EQ(m.LegCount(), 3);
    EXPECT_EQ(m.InsulatorCount(), 2);
    ASSERT_EQ(m.ComponentConfigurationCount(), 5);
    EXPECT_EQ(m.GetComponentConfigurationBody(4), "Std");
    EXPECT_EQ(m.GetComponentConfigurationLeg(4, 1), "L20");
    EXPECT_EQ(m.GetComponentConfigurationBody(5), "Ext15");
    EXPECT_EQ(m.LoadCaseCount(), 7);
    EXPECT_EQ(m.WindProfileCount(), 2);
    EXPECT_EQ(m.BoltCount(), 3);
    EXPECT_EQ(m.RedundantCount(), 4);
    EXPECT_EQ(m.DesignProfileCount(), 2);
    EXPECT_EQ(m.MaterialCount(), 1);
    EXPECT_EQ(m.SectionCount(), 1);

    // Every leg finds its sections and materials in the catalogues.
    for (int n = 1; n <= m.LegCount(); ++n) {
        const CLeg* leg = m.Legs.Get(n);
        ASSERT_NE(leg, nullptr);
        SCOPED_TRACE(leg->Leg);
        EXPECT_NE(leg->LegSection, nullptr);
        EXPECT_NE(leg->Material, nullptr);
        EXPECT_NE(leg->DiagonalSection, nullptr);
        EXPECT_NE(leg->DiagonalMaterial, nullptr);
    }

    // Every member group of the bodies names a section the model can find,
    // directly, through a redundant definition or through a continuous group.
    for (int b = 1; b <= m.BodyCount(); ++b) {
        CBody* body = m.Bodies.Get(b);
        for (const auto& group : body->MemberGroups) {
            SCOPED_TRACE(group->MemberGroup);
            if (!group->Redundant.empty() || !group->Cont.empty()) continue;
            EXPECT_NE(m.FindSection(group->SectionName), nullptr);
            EXPECT_NE(m.GetMaterial(group->Mat), nullptr);
        }
    }
}

TEST(SampleTowers, FrameModelReadsIntoTheModel)
{
    ASSERT_TRUE(LoadReferenceData());
    ScopedFakeServices services;
    Document doc;
    ASSERT_TRUE(doc.file.LoadFile(Example("frame-model.quarb")));
    CModelData& m = doc.model;
    EXPECT_EQ(m.Analysis, AnalysisType::Frame);
    EXPECT_EQ(m.BodyCount(), 1);
    EXPECT_EQ(m.ComponentConfigurationCount(), 1);
    CBody* body = m.Bodies.Get(1);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->SupportCount(), 2);
    EXPECT_EQ(body->PlateCount(), 2);
    for (const auto& group : body->MemberGroups) {
        SCOPED_TRACE(group->MemberGroup);
        EXPECT_NE(m.FindSection(group->SectionName), nullptr);
        EXPECT_NE(m.GetMaterial(group->Mat), nullptr);
    }
}

// A user who opens a sample and saves it gets a file that the program groups
// by kind; that file must read back into the same model and still pass the
// checker, and a second save must not change it again.
TEST(SampleTowers, SaveAndReopenKeepTheModel)
{
    ASSERT_TRUE(LoadReferenceData());
    for (const char* name : kSamples) {
        SCOPED_TRACE(name);
        ScopedFakeServices services;
        Document first;
        ASSERT_TRUE(first.file.LoadFile(Example(name)));
        const std::string saved = first.file.GetFileText();

        const std::filesystem::path path =
            std::filesystem::temp_directory_path() /
            ("quarb-sample-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + name);
        ASSERT_TRUE(first.file.SaveFile(path.string()));

        Document second;
        ASSERT_TRUE(second.file.LoadFile(path.string()));
        EXPECT_EQ(second.file.GetFileText(), saved);
        EXPECT_EQ(second.model.BodyCount(), first.model.BodyCount());
        for (int b = 1; b <= first.model.BodyCount(); ++b) {
            EXPECT_EQ(second.model.Bodies.Get(b)->JointCount(), first.model.Bodies.Get(b)->JointCount());
            EXPECT_EQ(second.model.Bodies.Get(b)->MemberCount(), first.model.Bodies.Get(b)->MemberCount());
            EXPECT_EQ(second.model.Bodies.Get(b)->MemberGroupCount(), first.model.Bodies.Get(b)->MemberGroupCount());
        }
        EXPECT_EQ(second.model.LegCount(), first.model.LegCount());
        EXPECT_EQ(second.model.InsulatorCount(), first.model.InsulatorCount());
        EXPECT_EQ(second.model.ComponentConfigurationCount(), first.model.ComponentConfigurationCount());
        EXPECT_EQ(second.model.LoadCaseCount(), first.model.LoadCaseCount());

        CFileCheck check(path.string());
        check.Run();
        EXPECT_EQ(check.ErrorFlag(), 0);
        EXPECT_TRUE(services.messages.Texts().empty());
        std::filesystem::remove(path);
    }
}
