#include "GenerationTestModel.h"
#include "model/Common.h"
#include "model/Config.h"
#include "model/Leg.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace {

const StringList kTower = {
    "Analysis = Truss;",
    "Body = B1;",
    "Joint = 1; X = 4; Y = 4; Z = 20;",
    "Joint = 11; X = 5; Y = 5; Z = 10;",
    "Joint = 21; ICD = 5; X = 5; Y = 5; Z = 10;",
    "Member = C1; IQ = 14; JtA = 1; JtB = 11;",
    "Member Group = C1; Section = L4x4x1/2;",
    "Body = B2;",
    "Joint = 31; X = 3; Y = 3; Z = 5;",
    "Leg = L1",
    "  Leg Height = 10",
    "  Leg Pattern = 9",
    "  Leg Diagonal Pattern = 9",
    "Component Configuration = A; Body = B1; LEG2 = L1, 0, 1, 0, 0;",
    "Component Configuration = B; Body = B1;",
    "Component Configuration = C; Body = B2;",
};

bool Traced(const FakeTrace& trace, const std::string& text)
{
    return std::find(trace.lines.begin(), trace.lines.end(), text) != trace.lines.end();
}

bool TracedContaining(const FakeTrace& trace, const std::string& part)
{
    return std::any_of(trace.lines.begin(), trace.lines.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

// A trace that fails when a line containing the trigger is written: a stand-in
// for any failure deep inside generation.
class FailingTrace : public ITraceService {
public:
    explicit FailingTrace(std::string trigger) : trigger_(std::move(trigger)) {}
    void Trace(const std::string& line) override
    {
        if (!trigger_.empty() && line.find(trigger_) != std::string::npos) throw CQuarbError("boom");
    }
    std::string trigger_;
};

// A message box that fails: a stand-in for a failure during leg generation.
class FailingMessages : public IMessageService {
public:
    MessageResult Show(const std::string&, MessageButtons, MessageIcon) override { throw CQuarbError("no box"); }
};

// Replaces some services for a scope, on top of ScopedFakeServices.
class ScopedServiceOverride {
public:
    ScopedServiceOverride(ITraceService* trace, IMessageService* messages)
    {
        ServiceSet set = CurrentServices();
        if (trace) set.trace = trace;
        if (messages) set.messages = messages;
        previous_ = InstallServices(set);
    }
    ~ScopedServiceOverride() { InstallServices(previous_); }

private:
    ServiceSet previous_;
};

} // namespace

TEST(ModelGeneration, InvalidBodyNumbersGiveNullAndTraceNothing)
{
    ScopedFakeServices services;
    GenerationTestModel t;
    ASSERT_TRUE(t.Load(kTower));
    for (int n : {0, -1, 3, 65537}) EXPECT_EQ(t.model.GetBody(n), nullptr) << n;
    EXPECT_FALSE(TracedContaining(services.trace, "GetBody"));
    EXPECT_EQ(t.model.Bodies.Get(1)->Generated, 0);
}

TEST(ModelGeneration, GetBodyGeneratesEveryBodyUpToItOnce)
{
    ScopedFakeServices services;
    GenerationTestModel t;
    ASSERT_TRUE(t.Load(kTower));
    CBody* second = t.model.GetBody(2);
    ASSERT_NE(second, nullptr);
    CBody* first = t.model.Bodies.Get(1);
    EXPECT_EQ(first->Generated, 1);
    EXPECT_EQ(first->DerivedDataGenerated, 1);
    EXPECT_EQ(first->JointCount(), 12);
    EXPECT_EQ(first->LowestElevation, 10.0);
    EXPECT_EQ(second->JointCount(), 4);
    EXPECT_TRUE(Traced(services.trace, "General::Model database - generating body 1 - Start"));
    EXPECT_TRUE(Traced(services.trace, "CModelData::GetBody(int body = 2), Generating body 1"));
    EXPECT_TRUE(Traced(services.trace, "CModelData::GetBody(int body = 2), Generating body 2 complete"));
    EXPECT_TRUE(Traced(services.trace, "General::Model database - generating body 2 - Done"));

    services.trace.lines.clear();
    EXPECT_EQ(t.model.GetBody(1), first);
    EXPECT_EQ(first->JointCount(), 12);
    EXPECT_FALSE(TracedContaining(services.trace, "Generating body"));
}

TEST(ModelGeneration, ConfigurationsAreNumberedInTheOrderAsked)
{
    ScopedFakeServices services;
    GenerationTestModel t;
    ASSERT_TRUE(t.Load(kTower));
    CComponentConfiguration* third = t.model.GetComponentConfiguration(3);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->Built, 1);
    EXPECT_EQ(third->GetConfig()->ConfigNumber, 1);
    EXPECT_EQ(third->GetConfig()->Name, " C");
    EXPECT_EQ(t.model.GetConfigLabel(1), " C");
    EXPECT_EQ(t.model.GetComponentConfiguration(3), third);
    EXPECT_EQ(t.model.ConfigurationCount(), 1);

    CComponentConfiguration* first = t.model.GetComponentConfiguration(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetConfig()->ConfigNumber, 2);
    EXPECT_EQ(t.model.GetConfig(2), first->GetConfig());
    EXPECT_EQ(first->GetConfig()->Generated, 1);
    EXPECT_EQ(first->GetConfig()->LowestElevation, 0.0);
}

TEST(ModelGeneration, GetConfigChecksAgainstTheRecordCount)
{
    ScopedFakeServices services;
    GenerationTestModel t;
    ASSERT_TRUE(t.Load(kTower));
    EXPECT_EQ(t.model.GetConfig(4), nullptr);
    EXPECT_TRUE(Traced(services.trace, "CModelData::Model database - GetConfig 4"));
    // Valid, but not created yet.
    EXPECT_EQ(t.model.GetConfig(2), nullptr);
    EXPECT_EQ(t.model.GetConfig(0), nullptr);
    EXPECT_EQ(t.model.ConfigurationCount(), 0);
}

TEST(ModelGeneration, InvalidOrBodilessComponentConfigurationsGiveNull)
{
    ScopedFakeServices services;
    GenerationTestModel t;
    StringList lines = kTower;
    lines.push_back("Component Configuration = D; Body = Nobody;");
    ASSERT_TRUE(t.Load(lines));
    for (int n : {0, -1, 5}) EXPECT_EQ(t.model.GetComponentConfiguration(n), nullptr) << n;
    EXPECT_EQ(t.model.GetComponentConfiguration(4), nullptr);
    EXPECT_EQ(t.model.GetComponentConfiguration(4), nullptr);
    EXPECT_EQ(t.model.ConfigurationCount(), 0);
    EXPECT_TRUE(services.messages.shown.empty());
}

TEST(ModelGeneration, ConfigurationNumberedAfterConfigurationLinesGetsItsSecondPass)
{
    ScopedFakeServices services;
    GenerationTestModel t;
    ASSERT_TRUE(t.Load(kTower));
    // A configuration made from a CONFIGURATION line takes number 1.
    ASSERT_NE(t.model.AddConfiguration("Configuration = Old"), nullptr);
    CComponentConfiguration* record = t.model.GetComponentConfiguration(1);
    ASSERT_NE(record, nullptr);
    CConfig* config = record->GetConfig();
    EXPECT_EQ(config->ConfigNumber, 2);
    EXPECT_EQ(config->Generated, 1);
    // The second pass stored the elevation of the leg's foot.
    EXPECT_EQ(config->LowestElevation, 0.0);
    EXPECT_EQ(t.model.Configurations.Get(1)->Generated, 1);
}

namespace {

struct DeadLoadCase {
    const char* stype;
    const char* factors; // primary, secondary, leg; null for no record
    double primary;
    double secondary;
    double leg;
};

class DeadLoadFactorDefaults : public ::testing::TestWithParam<DeadLoadCase> {};

} // namespace

TEST_P(DeadLoadFactorDefaults, ReplaceFactorsOfZeroOrLess)
{
    ScopedFakeServices services;
    const DeadLoadCase& c = GetParam();
    GenerationTestModel t;
    StringList lines = {std::string("General Info = T; SType = ") + c.stype + ";"};
    if (c.factors) lines.push_back(std::string("Dead Load Factors = ") + c.factors + ";");
    lines.insert(lines.end(), kTower.begin(), kTower.end());
    ASSERT_TRUE(t.Load(lines));
    ASSERT_NE(t.model.GetBody(1), nullptr);
    EXPECT_EQ(t.model.DeadLoadFactors[DLF_PRIMARY], c.primary);
    EXPECT_EQ(t.model.DeadLoadFactors[DLF_SECONDARY], c.secondary);
    EXPECT_EQ(t.model.DeadLoadFactors[DLF_LEG], c.leg);
    EXPECT_EQ(t.model.DeadLoadFactorsDefaulted, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeadLoadFactorDefaults,
                         ::testing::Values(DeadLoadCase{"Light", "0, -1, 1.3", 1.12, 1.12, 1.3},
                                           DeadLoadCase{"Light", nullptr, 1.12, 1.12, 1.12},
                                           DeadLoadCase{"Standard", nullptr, 1.15, 1.15, 1.15},
                                           DeadLoadCase{"Dead End", "1.2", 1.2, 1.15, 1.15},
                                           DeadLoadCase{"Crossing", nullptr, 1.15, 1.15, 1.15},
                                           DeadLoadCase{"General", nullptr, 1.1, 1.1, 1.1}));

TEST(ModelGeneration, UnknownStructureTypeDefaultsToOnePointOneOncePerRebuild)
{
    ScopedFakeServices services;
    CModelData model;
    model.SType = 9;
    model.SetDefaultDeadLoadFactors();
    EXPECT_EQ(model.DeadLoadFactors[DLF_LEG], 1.1);
    model.DeadLoadFactors[DLF_LEG] = 0.0;
    model.SetDefaultDeadLoadFactors();
    EXPECT_EQ(model.DeadLoadFactors[DLF_LEG], 0.0);
}

TEST(ModelGeneration, RecordWithoutLegsIsTheBodyCopy)
{
    ScopedFakeServices services;
    GenerationTestModel t;
    ASSERT_TRUE(t.Load(kTower));
    CComponentConfiguration* record = t.model.GetComponentConfiguration(2);
    ASSERT_NE(record, nullptr);
    CConfig* config = record->GetConfig();
    EXPECT_EQ(config->JointCount(), t.model.Bodies.Get(1)->JointCount());
    EXPECT_EQ(config->MemberCount(), t.model.Bodies.Get(1)->MemberCount());
    EXPECT_EQ(config->Generated, 1);
}

TEST(ModelGeneration, FailureInsideTheGeometryStepIsShownAndGivesNull)
{
    ScopedFakeServices services;
    GenerationTestModel t;
    ASSERT_TRUE(t.Load(kTower));
    {
        FailingTrace failing("completed generating");
        ScopedServiceOverride override(&failing, nullptr);
        EXPECT_EQ(t.model.GetBody(1), nullptr);
    }
    EXPECT_EQ(services.messages.Texts(),
              std::vector<std::string>{"Unexpected error in 'CModelData::GetBody(int body)' - boom"});
    CBody* body = t.model.Bodies.Get(1);
    EXPECT_EQ(body->Generated, 0);
    EXPECT_EQ(body->DerivedDataGenerated, 0);
    // The step cut short was undone: the next request generates the body once.
    EXPECT_EQ(body->JointCount(), 3);
    ASSERT_EQ(t.model.GetBody(1), body);
    EXPECT_EQ(body->JointCount(), 12);
    EXPECT_EQ(body->MemberCount(), 4);
    EXPECT_EQ(body->GetJoint(21)->X, 0.0);
}

TEST(ModelGeneration, BodyWhoseLaterStepsFailedIsNotCountedAsGenerated)
{
    ScopedFakeServices services;
    GenerationTestModel t;
    StringList lines = kTower;
    lines.insert(lines.begin() + 7, "Member Group = G3; Limit = 3;");
    ASSERT_TRUE(t.Load(lines));
    CBody* body = t.model.Bodies.Get(1);
    // As a failure after the geometry step leaves it: geometry made, derived
    // data not.
    body->GenerateGeometry();
    const int joints = body->JointCount();
    ASSERT_EQ(body->Generated, 1);
    ASSERT_EQ(body->DerivedDataGenerated, 0);

    ASSERT_EQ(t.model.GetBody(1), body);
    EXPECT_EQ(body->JointCount(), joints) << "the geometry is not made twice";
    EXPECT_EQ(body->DerivedDataGenerated, 1);
    // The last derived-data step ran: the group has its limit curve.
    EXPECT_TRUE(static_cast<bool>(body->FindMemberGroup("G3")->LimitCurvePoints));
}

TEST(ModelGeneration, FailedSecondPassLeavesNoHalfBuiltConfiguration)
{
    ScopedFakeServices services;
    GenerationTestModel t;
    ASSERT_TRUE(t.Load(kTower));
    {
        FailingTrace failing("generating config 1 - Start");
        ScopedServiceOverride override(&failing, nullptr);
        EXPECT_EQ(t.model.GetComponentConfiguration(1), nullptr);
    }
    EXPECT_EQ(services.messages.Texts(),
              std::vector<std::string>{"Unexpected error in 'CModelData::GetConfig(int config)' - boom"});
    CComponentConfiguration* record = t.model.ComponentConfigurations.Get(1);
    EXPECT_EQ(record->Built, 0);
    ASSERT_NE(record->GetConfig(), nullptr);
    EXPECT_EQ(record->GetConfig()->JointCount(), 0);
    EXPECT_EQ(t.model.FindLeg("L1")->FootJoint, nullptr);
    EXPECT_EQ(t.model.FindLeg("L1")->TopJoint, nullptr);

    // The next request builds it whole, into the same configuration number.
    ASSERT_EQ(t.model.GetComponentConfiguration(1), record);
    EXPECT_EQ(record->GetConfig()->ConfigNumber, 1);
    EXPECT_EQ(record->GetConfig()->JointCount(), 13);
    EXPECT_EQ(record->GetConfig()->Generated, 1);
    EXPECT_EQ(t.model.ConfigurationCount(), 1);
}

TEST(ModelGeneration, BuildCutShortIsStartedAgainFromNothing)
{
    ScopedFakeServices services;
    GenerationTestModel t;
    StringList lines = kTower;
    // Slope joint 23 is level with corner 11: the leg raises a message.
    std::replace(lines.begin(), lines.end(), std::string("Component Configuration = A; Body = B1; LEG2 = L1, 0, 1, 0, 0;"),
                 std::string("Component Configuration = A; Body = B1; LEG2 = L1, 0, 23, 0, 0;"));
    ASSERT_TRUE(t.Load(lines));
    {
        FailingMessages failing;
        ScopedServiceOverride override(nullptr, &failing);
        EXPECT_THROW(t.model.GetComponentConfiguration(1), CQuarbError);
    }
    CComponentConfiguration* record = t.model.ComponentConfigurations.Get(1);
    EXPECT_EQ(record->Built, 0);
    EXPECT_EQ(record->GetConfig()->JointCount(), 0);
    EXPECT_EQ(record->GetConfig()->MemberCount(), 0);

    ASSERT_EQ(t.model.GetComponentConfiguration(1), record);
    EXPECT_EQ(record->GetConfig()->JointCount(), 12);
    EXPECT_EQ(record->GetConfig()->MemberCount(), 4);
    EXPECT_EQ(services.messages.shown.size(), 1u);
}

TEST(ModelGeneration, MessagesOfAWorkerThreadGoThroughTheMessageService)
{
    ScopedFakeServices services;
    GenerationTestModel t;
    ASSERT_TRUE(t.Load({"Body = B;", "Joint = 1; ICD = 12; X = 1; Y = 1; Z = 1;",
                        "Component Configuration = A; Body = B;"}));
    CComponentConfiguration* record = nullptr;
    std::thread worker([&] { record = t.model.GetComponentConfiguration(1); });
    worker.join();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(services.messages.Texts(), std::vector<std::string>{"Error generating ICD = 12"});
}
