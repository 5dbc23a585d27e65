/*
 * Checks how the model builds bodies and component configurations when they are first asked for,
 * and what remains when a build fails part way. Each test installs fake services that record
 * traces and messages, loads a small tower from text lines and asks the model for a body or
 * configuration by its number, counted from 1. Failures are brought about by services that throw,
 * put in place for an inner scope so that a later request in the same test can succeed. The last
 * tests turn the built model into text and compare building in one call with building record by
 * record.
 */
#include "GenerationTestModel.h"
#include "model/Common.h"
#include "model/Config.h"
#include "model/Leg.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <thread>

namespace {

// The counts in the tests follow from these lines. Body B1 has three joint lines and one member
// line, which grow to 12 joints and 4 members; B2 has one joint line, which grows to 4 joints.
// Record A is the only one with a leg, of height 10 under a body whose lowest joints are at Z =
// 10, so its foot is at 0.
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

// Compares whole lines, whereas TracedContaining looks for a part of a line and so suits checks
// that nothing of a kind was traced.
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
        // An empty trigger means never fail. It needs its own test, because an empty string is
        // found at the start of every line and each trace would throw.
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
    // A null argument keeps the service now in use, so a test can make traces fail and still have
    // its messages recorded by the fake underneath.
    ScopedServiceOverride(ITraceService* trace, IMessageService* messages)
    {
        ServiceSet set = CurrentServices();
        if (trace) set.trace = trace;
        if (messages) set.messages = messages;
        // InstallServices hands back the set it replaces, which the destructor puts in again.
        previous_ = InstallServices(set);
    }
    // The override must be declared after the service object it points to: it is then destroyed
    // first, and the installed set does not keep a pointer to a service that is gone.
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
    // There are two bodies, so 3 is one past the end. 65537 is 65536 + 1 and would pass for body 1
    // if the number were cut to 16 bits.
    for (int n : {0, -1, 3, 65537}) EXPECT_EQ(t.model.GetBody(n), nullptr) << n;
    EXPECT_FALSE(TracedContaining(services.trace, "GetBody"));
    // A refused number must not start the generation of the bodies that do exist.
    EXPECT_EQ(t.model.Bodies.Get(1)->Generated, 0);
}

TEST(ModelGeneration, GetBodyGeneratesEveryBodyUpToItOnce)
{
    ScopedFakeServices services;
    GenerationTestModel t;
    ASSERT_TRUE(t.Load(kTower));
    // Asking for body 2 first generates body 1, so both are complete after this one call.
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

    // Emptied so that the check below sees only what the second request traces.
    services.trace.lines.clear();
    EXPECT_EQ(t.model.GetBody(1), first);
    EXPECT_EQ(first->JointCount(), 12);
    EXPECT_FALSE(TracedContaining(services.trace, "Generating body"));
}

// A configuration's number comes from the order of requests and not from the record's position:
// record 3, asked for first, gets number 1, and record 1 gets number 2.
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
    // Asking again returns the finished record and uses up no further number, so the count stays
    // at 1.
    EXPECT_EQ(t.model.GetComponentConfiguration(3), third);
    EXPECT_EQ(t.model.ConfigurationCount(), 1);

    CComponentConfiguration* first = t.model.GetComponentConfiguration(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetConfig()->ConfigNumber, 2);
    EXPECT_EQ(t.model.GetConfig(2), first->GetConfig());
    EXPECT_EQ(first->GetConfig()->Generated, 1);
    // The leg lowers the value from the body's 10 to 10 - 10 = 0.
    EXPECT_EQ(first->GetConfig()->LowestElevation, 0.0);
}

// The upper limit is the number of component configuration records, here 3, and not the number of
// configurations made so far. So 4 is out of range and traced, while 2 is in range and still gives
// null. GetConfig creates nothing, as the count of 0 at the end shows.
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
    // Asked twice on purpose: the first attempt must leave nothing behind that the second could
    // return. The missing body also uses up no configuration number and raises no message.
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
    // The configuration made from the line has been generated as well by the time number 2 is
    // returned.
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

// A factor of zero or less, or one not entered, gives way to the default of the structure type; a
// positive one stays. The factors are read after a body has been generated, when
// DeadLoadFactorsDefaulted is set.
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

// For type Light, \"0, -1, 1.3\" gives 1.12, 1.12 and 1.3: only the first two are replaced. For
// Dead End, \"1.2\" fills the primary factor alone and the other two become 1.15.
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
    // Zero is a value the first call would have replaced. That it survives the second call shows
    // that the defaults are put in once and not on each call.
    model.DeadLoadFactors[DLF_LEG] = 0.0;
    model.SetDefaultDeadLoadFactors();
    EXPECT_EQ(model.DeadLoadFactors[DLF_LEG], 0.0);
}

// Record 2 is B on body B1 and names no leg, so nothing is added to the 12 joints and 4 members
// taken from the body.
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
        // The trigger is a line traced inside the geometry step, after joints have already been
        // added. Only the trace service is replaced, so the error text still reaches the recorded
        // messages.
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
    // Joint 21 is entered with ICD 5 and X = 5, and generation sets its X to 0; the value shows
    // that the repeated run did its work on the restored joints.
    EXPECT_EQ(body->GetJoint(21)->X, 0.0);
}

TEST(ModelGeneration, BodyWhoseLaterStepsFailedIsNotCountedAsGenerated)
{
    ScopedFakeServices services;
    GenerationTestModel t;
    StringList lines = kTower;
    // Index 7 is the line that opens body B2, so the new group still belongs to B1.
    lines.insert(lines.begin() + 7, "Member Group = G3; Limit = 3;");
    ASSERT_TRUE(t.Load(lines));
    CBody* body = t.model.Bodies.Get(1);
    // As a failure after the geometry step leaves it: geometry made, derived
    // data not.
    body->GenerateGeometry();
    const int joints = body->JointCount();
    ASSERT_EQ(body->Generated, 1);
    ASSERT_EQ(body->DerivedDataGenerated, 0);

    // Generated is already 1 here. GetBody has to look at DerivedDataGenerated as well, or it
    // would return a body without derived data.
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
        // The configuration has been made from its body and leg when this line is traced, so the
        // failure falls between the two passes.
        FailingTrace failing("generating config 1 - Start");
        ScopedServiceOverride override(&failing, nullptr);
        EXPECT_EQ(t.model.GetComponentConfiguration(1), nullptr);
    }
    EXPECT_EQ(services.messages.Texts(),
              std::vector<std::string>{"Unexpected error in 'CModelData::GetConfig(int config)' - boom"});
    CComponentConfiguration* record = t.model.ComponentConfigurations.Get(1);
    EXPECT_EQ(record->Built, 0);
    // The configuration object stays, emptied, and keeps its number for the next attempt.
    ASSERT_NE(record->GetConfig(), nullptr);
    EXPECT_EQ(record->GetConfig()->JointCount(), 0);
    // The leg's working joints point into the configuration's joint list. They must be cleared
    // when that list is emptied, or they would point at joints that no longer exist.
    EXPECT_EQ(t.model.FindLeg("L1")->FootJoint, nullptr);
    EXPECT_EQ(t.model.FindLeg("L1")->TopJoint, nullptr);

    // The next request builds it whole, into the same configuration number.
    ASSERT_EQ(t.model.GetComponentConfiguration(1), record);
    EXPECT_EQ(record->GetConfig()->ConfigNumber, 1);
    // Twelve joints come from the body and one is added by the leg.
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
        // Here the error reaches the caller, unlike a failing trace, which ends in a message and a
        // null result: the message service itself is what fails.
        EXPECT_THROW(t.model.GetComponentConfiguration(1), CQuarbError);
    }
    CComponentConfiguration* record = t.model.ComponentConfigurations.Get(1);
    EXPECT_EQ(record->Built, 0);
    // The joints and members already copied from the body are removed again, so the next attempt
    // cannot add them a second time.
    EXPECT_EQ(record->GetConfig()->JointCount(), 0);
    EXPECT_EQ(record->GetConfig()->MemberCount(), 0);

    ASSERT_EQ(t.model.GetComponentConfiguration(1), record);
    // The leg cannot be generated and adds no joint, so the count is 12 and not 13. The record
    // still counts as built once its message has been shown.
    EXPECT_EQ(record->GetConfig()->JointCount(), 12);
    EXPECT_EQ(record->GetConfig()->MemberCount(), 4);
    // The one message is from the second request; during the first, the failing box stood in place
    // of the recording one.
    EXPECT_EQ(services.messages.shown.size(), 1u);
}

TEST(ModelGeneration, MessagesOfAWorkerThreadGoThroughTheMessageService)
{
    ScopedFakeServices services;
    GenerationTestModel t;
    ASSERT_TRUE(t.Load({"Body = B;", "Joint = 1; X = 1; Y = 1; Z = 1;", "Component Configuration = A; Body = B;"}));
    // A code no file gives the model (the model reads no ICD out of its range), as the
    // joint's record could hold it.
    t.model.Bodies.Get(1)->Joints.Get(1)->ICD = 12;
    CComponentConfiguration* record = nullptr;
    // The worker writes record through a reference, so it may be read only after the join. The
    // services installed by this thread must serve the worker too, or the message would not be
    // recorded.
    std::thread worker([&] { record = t.model.GetComponentConfiguration(1); });
    worker.join();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(services.messages.Texts(), std::vector<std::string>{"Error generating ICD = 12"});
}

namespace {

// What building the configurations leaves behind, as text: for each record its flag
// and configuration (number, name, flags, joints, members, groups' braced lengths and
// derived data), the list of configurations, the legs' working joints, and the
// messages shown, in order.
std::string BuiltState(CModelData& model, const FakeMessages& messages)
{
    std::ostringstream out;
    // Seventeen significant digits tell any two different doubles apart; with the stream's default
    // of six, small differences would be lost in the text.
    out.precision(17);
    // Joints are written by label, as the two models compared hold them at different addresses.
    const auto label = [](const CJoint* joint) { return joint ? std::to_string(joint->Joint) : std::string("-"); };
    for (int i = 1; i <= model.ComponentConfigurationCount(); ++i) {
        const CComponentConfiguration* record = model.ComponentConfigurations.Get(i);
        out << "record " << i << " built " << record->Built << "\n";
        // Read straight from the record: asking through GetComponentConfiguration would build it
        // and change the state being described.
        const CConfig* config = record->GeneratedConfig;
        if (!config) continue;
        out << " config " << config->ConfigNumber << " '" << config->Name << "' generated " << config->Generated
            << " lowest " << config->LowestElevation << "\n";
        for (const auto& joint : config->Joints)
            out << " joint " << joint->Joint << " " << joint->X << " " << joint->Y << " " << joint->Z << " primary "
                << joint->PS << " on " << (joint->OnMember ? joint->OnMember->Member : "-") << " connected "
                << (joint->ConnectedMembers ? joint->ConnectedMembers->size() : 0) << "\n";
        for (const auto& member : config->Members)
            out << " member " << member->Member << " " << member->JtA << "-" << member->JtB << " length "
                << member->Length << " dead load factor " << member->DeadLoadFactor << "\n";
        for (const auto& group : config->MemberGroups)
            out << " group " << group->MemberGroup << " braced " << group->BracedLengthX << " "
                << group->BracedLengthZ << " section " << (group->Section ? "yes" : "no") << "\n";
    }
    for (int i = 1; i <= model.ConfigurationCount(); ++i)
        out << "configuration " << i << " '" << model.Configurations.Get(i)->Name << "'\n";
    // Legs are shared between records, so their working joints depend on which record was built
    // last and would reveal a different order.
    for (const auto& leg : model.Legs)
        out << "leg " << leg->Leg << " top " << label(leg->TopJoint) << " foot " << label(leg->FootJoint) << "\n";
    for (const std::string& text : messages.Texts()) out << "message " << text << "\n";
    return out.str();
}

struct SideBySideCase {
    const char* name;
    std::vector<std::string> extraLines;
    const char* failingTrace; // a trace line that fails, or null
};

class GenerateEveryConfiguration : public ::testing::TestWithParam<SideBySideCase> {};

// Records on two bodies, legs shared by two records, a record without a body and a
// leg that cannot be generated (its slope joint is level with its corner).
StringList SideBySideTower(const SideBySideCase& c)
{
    StringList lines = kTower;
    // With the three records of the tower these are numbers 4 to 8. L1 serves records 1 and 4, and
    // L2 serves 4, 6 and 8. Record 5 has no body and takes no configuration number, so from there
    // on record and configuration numbers differ: record 6 gets configuration 5.
    lines.insert(lines.end(), {"Leg = L2", "  Leg Height = 12", "  Leg Pattern = 9", "  Leg Diagonal Pattern = 9",
                               "Component Configuration = D; Body = B1; LEG1 = L2, 0, 1, 0, 0; LEG2 = L1, 0, 1, 0, 0;",
                               "Component Configuration = E; Body = Nobody;",
                               "Component Configuration = F; Body = B1; LEG3 = L2, 0, 23, 0, 0;",
                               "Component Configuration = G; Body = B2;",
                               "Component Configuration = H; Body = B1; LEG2 = L2, 0, 1, 0, 0;"});
    lines.insert(lines.end(), c.extraLines.begin(), c.extraLines.end());
    return lines;
}

} // namespace

// Building every configuration at once (side by side where the machine has the
// cores) leaves what asking for each record in turn leaves, messages in the same
// order included.
TEST_P(GenerateEveryConfiguration, LeavesWhatBuildingThemOneByOneLeaves)
{
    const SideBySideCase& c = GetParam();
    std::string oneByOne, atOnce;
    for (bool together : {false, true}) {
        // Services and model are new for each way of building, so neither the messages nor the
        // legs of the first run can affect the second.
        ScopedFakeServices services;
        GenerationTestModel t;
        ASSERT_TRUE(t.Load(SideBySideTower(c)));
        {
            // Without a trigger the object does nothing, and the override is then given null and
            // keeps the fake trace.
            FailingTrace failing(c.failingTrace ? c.failingTrace : "");
            ScopedServiceOverride override(c.failingTrace ? &failing : nullptr, nullptr);
            if (together)
                t.model.GenerateAllComponentConfigurations();
            else
                for (int i = 1; i <= t.model.ComponentConfigurationCount(); ++i) t.model.GetComponentConfiguration(i);
        }
        (together ? atOnce : oneByOne) = BuiltState(t.model, services.messages);
    }
    EXPECT_EQ(atOnce, oneByOne);
    // Equal texts would prove little if both runs had built nothing. Record 1 uses the first body,
    // and the triggers concern the second body or configuration, so it is built in every case.
    EXPECT_NE(oneByOne.find("record 1 built 1"), std::string::npos) << oneByOne;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GenerateEveryConfiguration,
    ::testing::Values(SideBySideCase{"AllBuilt", {}, nullptr},
                      // The second pass of the second configuration fails, and so does every
                      // later one, which first tries the emptied second once more.
                      SideBySideCase{"SecondPassFails", {}, "generating config 2 - Start"},
                      // The second body's generation fails on the first record that uses it.
                      SideBySideCase{"LaterBodyFails", {}, "Generating body 2 complete"},
                      // A configuration of its own waits for its second pass: one by one.
                      SideBySideCase{"ConfigurationLineFirst", {"Configuration = Old"}, nullptr}),
    [](const ::testing::TestParamInfo<SideBySideCase>& info) { return std::string(info.param.name); });

// A message that cannot be shown ends the build; what it leaves is built again whole
// on the next request.
TEST(ModelGeneration, MessageThatCannotBeShownLeavesConfigurationsToBuildAgain)
{
    std::string expected;
    {
        ScopedFakeServices services;
        GenerationTestModel t;
        // The empty braces give a case without extra lines or trigger; the function reads only the
        // extra lines.
        ASSERT_TRUE(t.Load(SideBySideTower({})));
        for (int i = 1; i <= t.model.ComponentConfigurationCount(); ++i) t.model.GetComponentConfiguration(i);
        // Messages are left out of the comparison on both sides, because the interrupted run shows
        // its messages in a different course of events. What remains is the state of the model
        // alone.
        services.messages.shown.clear();
        expected = BuiltState(t.model, services.messages);
    }
    ScopedFakeServices services;
    GenerationTestModel t;
    ASSERT_TRUE(t.Load(SideBySideTower({})));
    {
        FailingMessages failing;
        ScopedServiceOverride override(nullptr, &failing);
        // The message raised by the leg of record 6, whose slope joint is level with its corner,
        // cannot be shown and ends the call.
        EXPECT_THROW(t.model.GenerateAllComponentConfigurations(), CQuarbError);
    }
    for (int i = 1; i <= t.model.ComponentConfigurationCount(); ++i) {
        const CComponentConfiguration* record = t.model.ComponentConfigurations.Get(i);
        // Two kinds of record are passed over: finished ones, and those without a configuration,
        // such as record 5 with its unknown body. The others must be empty and not partly filled.
        if (record->Built || !record->GeneratedConfig) continue;
        EXPECT_EQ(record->GeneratedConfig->JointCount(), 0) << i;
        EXPECT_EQ(record->GeneratedConfig->Generated, 0) << i;
    }
    // No leg keeps a working joint of a configuration emptied again.
    const auto inBuiltConfiguration = [&](const CJoint* joint) {
        for (int i = 1; i <= t.model.ComponentConfigurationCount(); ++i) {
            const CComponentConfiguration* record = t.model.ComponentConfigurations.Get(i);
            if (!record->Built) continue;
            // Only addresses are compared. The leg's joint is never read through its pointer, so
            // the check works even for a joint that no longer exists.
            for (const auto& each : record->GeneratedConfig->Joints)
                if (each.get() == joint) return true;
        }
        return false;
    };
    for (const auto& leg : t.model.Legs) {
        EXPECT_TRUE(!leg->TopJoint || inBuiltConfiguration(leg->TopJoint)) << leg->Leg;
        EXPECT_TRUE(!leg->FootJoint || inBuiltConfiguration(leg->FootJoint)) << leg->Leg;
    }
    // The second call completes the records left over. The text compared includes configuration
    // numbers and the legs' joints, so the numbering and the last user of each leg must come out
    // as in an undisturbed build.
    t.model.GenerateAllComponentConfigurations();
    services.messages.shown.clear();
    EXPECT_EQ(BuiltState(t.model, services.messages), expected);
}
