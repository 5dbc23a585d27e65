// The model's side of generation: which bodies and configurations are
// generated when, in which order, and what a failure leaves behind. The how
// (geometry, legs, recovery, derived data) lives in the files beside this one.
//
// Runs on whichever thread asks first (user-interface thread or a worker); no
// lock, since an edit stops every worker before it rebuilds the model.

#include "generation/DerivedData.h"
#include "model/Body.h"
#include "model/ComponentConfiguration.h"
#include "model/Config.h"
#include "model/Leg.h"
#include "model/ModelData.h"
#include "model/ModelRecords.h"
#include "model/Services.h"

#include <exception>
#include <memory>
#include <vector>
#include <string>
#include <utility>

namespace {

// A message box shows at most this much of an exception's text.
constexpr std::size_t kMaxErrorText = 255;

std::string ShortErrorText(const std::exception& e)
{
    std::string text = e.what();
    if (text.size() > kMaxErrorText) text.resize(kMaxErrorText);
    return text;
}

// What the geometry step changes in a body, taken before it runs: a step cut
// short is undone, so that the next request generates the body from its
// records once more instead of over a half-generated copy of them.
// Of the member records the step changes only the second end of each defining
// member, and it appends members: those ends and the count are kept, not the
// records. The joints are kept whole.
class GeometrySnapshot {
public:
    explicit GeometrySnapshot(const CConfig& body)
        : jointIndex_(body.JointIndex), memberCount_(body.Members.Count()), highestJointLabel_(body.HighestJointLabel),
          hasIT_(body.HasIT), hasTemp_(body.HasTemp)
    {
        joints_.reserve(static_cast<std::size_t>(body.Joints.Count()));
        for (const auto& joint : body.Joints) joints_.push_back(*joint);
        secondEnds_.reserve(static_cast<std::size_t>(memberCount_));
        for (const auto& member : body.Members) secondEnds_.push_back(member ? member->JtB : 0);
        for (const auto& group : body.MemberGroups)
            groups_.push_back({group->Mat, group->SectionName, group->ContinuityRoot});
    }

    void Restore(CConfig& body) const
    {
        body.Joints.Clear();
        for (const CJoint& joint : joints_) body.Joints.Add(std::make_unique<CJoint>(joint));
        body.JointIndex = jointIndex_;
        body.HighestJointLabel = highestJointLabel_;
        body.MemberMap.clear();
        while (body.Members.Count() > memberCount_) body.Members.RemoveAt(body.Members.Count());
        for (int i = 1; i <= body.Members.Count(); ++i) {
            CMember* member = body.Members.Get(i);
            if (!member) continue;
            member->JtB = secondEnds_[static_cast<std::size_t>(i - 1)];
            body.MemberMap.try_emplace(member->Member, member);
        }
        body.HasIT = hasIT_;
        body.HasTemp = hasTemp_;
        for (int i = 1; i <= body.MemberGroupCount() && i <= static_cast<int>(groups_.size()); ++i) {
            CMemberGroup* group = body.MemberGroups.Get(i);
            const GroupValues& values = groups_[static_cast<std::size_t>(i - 1)];
            group->Mat = values.mat;
            group->SectionName = values.section;
            group->ContinuityRoot = values.root;
        }
        body.LowestElevation = 0.0;
        body.Generated = 0;
    }

private:
    struct GroupValues {
        std::uint16_t mat;
        std::string section;
        std::string root;
    };
    std::vector<CJoint> joints_;
    std::vector<std::uint16_t> secondEnds_;
    std::vector<GroupValues> groups_;
    std::vector<std::uint16_t> jointIndex_;
    int memberCount_;
    std::uint16_t highestJointLabel_;
    std::int32_t hasIT_;
    std::int32_t hasTemp_;
};

void GenerateBodyGeometry(CBody& body)
{
    const GeometrySnapshot before(body);
    try {
        body.GenerateGeometry();
    } catch (...) {
        before.Restore(body);
        throw;
    }
}

} // namespace

void CModelData::SetDefaultDeadLoadFactors()
{
    if (DeadLoadFactorsDefaulted) return;
    // Light 1.12; Standard, Dead End and Crossing 1.15; General and any other code 1.1.
    double fallback = 1.1;
    if (SType == 0)
        fallback = 1.12;
    else if (SType >= 1 && SType <= 3)
        fallback = 1.15;
    for (double& factor : DeadLoadFactors)
        if (!(factor > 0.0)) factor = fallback;
    DeadLoadFactorsDefaulted = 1;
}

CBody* CModelData::GetBody(int body)
{
    if (body < 1 || body > BodyCount()) return nullptr;
    SetDefaultDeadLoadFactors();
    try {
        for (int i = 1; i <= BodyCount(); ++i) {
            CBody* each = Bodies.Get(i);
            // The lists as read are copied before recovery or the geometry
            // step first changes them; a body whose generation was cut short
            // keeps the copy taken before its first try.
            if (KeepReadLists && !each->ReadLists && !each->RecoveryApplied && !each->Generated &&
                !each->DerivedDataGenerated)
                each->KeepReadLists();
            RecoverBody(each);
            if (!each->Generated || !each->DerivedDataGenerated) {
                LogMessage("General::Model database - generating body %d - Start", i);
                LogMessage("Memory - begin generating data for body %d", i);
                LogMessage("CModelData::GetBody(int body = %d), Generating body %d", body, i);
                // The geometry step sets Generated itself; when only the later
                // steps failed before, the geometry stays as it was made.
                if (!each->Generated) GenerateBodyGeometry(*each);
                RunDerivedDataSteps(*this, *each);
                each->Generated = 1;
                each->DerivedDataGenerated = 1;
                LogMessage("CModelData::GetBody(int body = %d), Generating body %d complete", body, i);
                LogMessage("Memory - end generating data for body %d", i);
                LogMessage("General::Model database - generating body %d - Done", i);
            }
            if (i == body) break;
        }
    } catch (const std::exception& e) {
        ShowMessage("Unexpected error in 'CModelData::GetBody(int body)' - %s", ShortErrorText(e).c_str());
        return nullptr;
    }
    return Bodies.Get(body);
}

CConfig* CModelData::GetConfig(int config)
{
    LogMessage("CModelData::Model database - GetConfig %d", config);
    if (!IsConfigIndexValid(config)) return nullptr;
    return GenerateConfigurations(config);
}

CConfig* CModelData::GenerateConfigurations(int config)
{
    SetDefaultDeadLoadFactors();
    try {
        for (int i = 1; i <= ConfigurationCount(); ++i) {
            CConfig* each = Configurations.Get(i);
            if (each && !each->Generated) {
                LogMessage("General::Model database - generating config %d - Start", i);
                LogMessage("Memory - begin generating data for config %d", i);
                LogMessage("CModelData::GetConfig(int config = %d), Generating config %d", config, i);
                RunDerivedDataSteps(*this, *each);
                each->Generated = 1;
                each->LowestElevation = each->GetLowestElevation();
            }
            if (i == config) break;
        }
    } catch (const std::exception& e) {
        ShowMessage("Unexpected error in 'CModelData::GetConfig(int config)' - %s", ShortErrorText(e).c_str());
        return nullptr;
    }
    return Configurations.Get(config);
}

CConfig* CModelData::GetComponentConfigurationConfig(int n)
{
    CComponentConfiguration* record = GetComponentConfiguration(n);
    return record ? record->GetConfig() : nullptr;
}

void CModelData::GenerateConfigurationData(CComponentConfiguration* record)
{
    if (!record || !record->GeneratedConfig || record->GeneratedConfig->Generated) return;
    RunDerivedDataSteps(*this, *record->GeneratedConfig);
    record->GeneratedConfig->Generated = 1;
}

CComponentConfiguration* CModelData::GetComponentConfiguration(int n)
{
    if (n < 1 || n > ComponentConfigurationCount()) return nullptr;
    CComponentConfiguration* record = ComponentConfigurations.Get(n);
    if (!record) return nullptr;
    if (record->Built) return record;

    CBody* body = FindBody(record->BODY);
    if (!body) return nullptr;

    CLeg* legs[4] = {nullptr, nullptr, nullptr, nullptr};
    for (int q = 1; q <= 4; ++q) {
        const ComponentLeg* leg = record->GetLeg(q);
        if (leg && !leg->Name.empty()) legs[q - 1] = FindLeg(leg->Name);
    }

    CConfig* config = record->GeneratedConfig;
    if (!config) {
        config = AddConfiguration("Configuration " + record->ComponentConfiguration);
        if (!config) return nullptr;
        record->GeneratedConfig = config;
    } else {
        // An earlier build was cut short: start again from an empty configuration
        // rather than copy the body a second time over what it left.
        config->ClearForRebuild();
    }

    // The legs' working joints must not outlive a configuration emptied below.
    const auto forgetLegJoints = [&legs] {
        for (CLeg* leg : legs) {
            if (!leg) continue;
            leg->TopJoint = leg->SlopeJoint = leg->LeftDiagonalJoint = leg->RightDiagonalJoint = nullptr;
            leg->FootJoint = nullptr;
        }
    };

    try {
        record->CopyBody(body);
        // First pass: the leg attachment queries need connectivity, primary
        // flags and member groups of the body copy; the body's groups keep the
        // braced lengths of the body alone, which its own run found.
        if (!config->Generated) {
            RunDerivedDataSteps(*this, *config, DerivedDataRun::BeforeLegs);
            TakeBodyBracedLengths(*body, *config);
            config->Generated = 1;
        }

        for (int q = 1; q <= 4; ++q) {
            CLeg* leg = legs[q - 1];
            if (!leg) continue;
            const ComponentLeg* given = record->GetLeg(q);
            const auto label = [&](int k) { return static_cast<std::uint16_t>(given->Jnt[k]); };
            leg->TopJoint = config->FindLegCornerJoint(q, label(0));
            leg->SlopeJoint = config->FindLegSlopeJoint(q, leg->TopJoint, label(1));
            leg->LeftDiagonalJoint = config->FindLegFaceJointA(q, leg->TopJoint, label(2));
            leg->RightDiagonalJoint = config->FindLegFaceJointB(q, leg->TopJoint, label(3));
            leg->FootJoint = nullptr;
            if (GetPlanAngle(leg->LeftDiagonalJoint, leg->RightDiagonalJoint) > 180.0)
                std::swap(leg->LeftDiagonalJoint, leg->RightDiagonalJoint);
            leg->Generate(q, config);
        }
    } catch (...) {
        forgetLegJoints();
        config->ClearForRebuild();
        throw;
    }

    // Second pass over the complete configuration. It is run here directly, not
    // through GetConfig, whose check against the COMPONENT CONFIGURATION count
    // would refuse a configuration numbered after CONFIGURATION lines.
    config->Generated = 0;
    if (!GenerateConfigurations(config->ConfigNumber)) {
        // The failure has been shown; the next request builds it again.
        forgetLegJoints();
        config->ClearForRebuild();
        return nullptr;
    }
    record->Built = 1;
    return record;
}

void CConfig::ClearForRebuild()
{
    // A configuration being built holds no results; the model's output list
    // (which ReleaseElements would empty) belongs to a run that may be going on.
    JointIndex.clear();
    SupportIndex.clear();
    JointLoadIndex.clear();
    WindAreaIndex.clear();
    MemberMap.clear();
    MemberGroupMap.clear();
    Members.Clear();
    Joints.Clear();
    WireAttachments.Clear();
    Plates.Clear();
    MemberGroups.Clear();
    Supports.Clear();
    Ladders.Clear();
    Platforms.Clear();
    JointLoads.Clear();
    VStringLoads.Clear();
    WireLoads.Clear();
    WindAreas.Clear();
    WindPanels.Clear();
    Capacities.Clear();
    CVAList.clear();
    HighestJointLabel = 0;
    HasIT = 0;
    HasTemp = 0;
    HasTensionOnlyGroup = 0;
    HasSecondaryGroup = 0;
    Generated = 0;
    LowestElevation = 0.0;
    DeadLoadsDone = 0;
    DeadLoads = CDeadLoadData();
    SeismicLoadsDone = 0;
    SeismicLoads = CSeismicLoadData();
    WindPanelsDone = 0;
    WindPanelData = CWindPanelCalcData();
    WindLoadsDone = 0;
    WindLoads = CWindLoadCalcData();
    VStringLoadsDone = 0;
    VStringData = CVStringCalcData();
}
