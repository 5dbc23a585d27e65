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
#include "model/MemberGroup.h"
#include "model/MemberGroupFieldRules.h"
#include "model/ModelRecords.h"
#include "model/ParallelJobs.h"
#include "model/Services.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>
#include <string>
#include <unordered_map>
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

CConfig* CModelData::GenerateConfigurations(int config, const CConfig* stepsRun, const std::exception_ptr& stepsFailure)
{
    SetDefaultDeadLoadFactors();
    try {
        for (int i = 1; i <= ConfigurationCount(); ++i) {
            CConfig* each = Configurations.Get(i);
            if (each && !each->Generated) {
                LogMessage("General::Model database - generating config %d - Start", i);
                LogMessage("Memory - begin generating data for config %d", i);
                LogMessage("CModelData::GetConfig(int config = %d), Generating config %d", config, i);
                if (each != stepsRun)
                    RunDerivedDataSteps(*this, *each);
                else if (stepsFailure)
                    std::rethrow_exception(stepsFailure);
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

namespace {

// The legs' working joints must not outlive a configuration emptied after them.
void ForgetLegJoints(CLeg& leg)
{
    leg.TopJoint = leg.SlopeJoint = leg.LeftDiagonalJoint = leg.RightDiagonalJoint = nullptr;
    leg.FootJoint = nullptr;
}

void ForgetLegJoints(CLeg* const (&legs)[4])
{
    for (CLeg* leg : legs)
        if (leg) ForgetLegJoints(*leg);
}

// The body's records copied into the configuration, then the first pass: the leg
// attachment queries need connectivity, primary flags and member groups of the body
// copy; the body's groups keep the braced lengths of the body alone, which its own
// run found. Reads the body and the model, writes the configuration alone.
void CopyBodyInto(const CModelData& model, CComponentConfiguration& record, CBody& body, CConfig& config)
{
    record.CopyBody(&body);
    if (!config.Generated) {
        RunDerivedDataSteps(model, config, DerivedDataRun::BeforeLegs);
        TakeBodyBracedLengths(body, config);
        config.Generated = 1;
    }
}

// The record's legs generated on the configuration (their working joints are the
// legs' own: one configuration at a time). A leg that cannot be laid is kept in
// the configuration's list of unlaid legs: the attachment joints not found (a
// joint searched for beside a top joint that was not found is not named), or why
// no foot could be placed.
void LayLegs(CComponentConfiguration& record, CConfig& config, CLeg* const (&legs)[4])
{
    config.UnlaidLegs.clear();
    for (int q = 1; q <= 4; ++q) {
        CLeg* leg = legs[q - 1];
        if (!leg) continue;
        const ComponentLeg* given = record.GetLeg(q);
        const auto label = [&](int k) { return static_cast<std::uint16_t>(given->Jnt[k]); };
        leg->TopJoint = config.FindLegCornerJoint(q, label(0));
        leg->SlopeJoint = config.FindLegSlopeJoint(q, leg->TopJoint, label(1));
        leg->LeftDiagonalJoint = config.FindLegFaceJointA(q, leg->TopJoint, label(2));
        leg->RightDiagonalJoint = config.FindLegFaceJointB(q, leg->TopJoint, label(3));
        leg->FootJoint = nullptr;
        const CJoint* const found[4] = {leg->TopJoint, leg->SlopeJoint, leg->LeftDiagonalJoint, leg->RightDiagonalJoint};
        bool attached = true;
        for (int k = 0; k < 4; ++k) {
            if (found[k]) continue;
            attached = false;
            if (k == 0 || label(k) != 0 || leg->TopJoint)
                config.UnlaidLegs.push_back({q, leg->Leg, k + 1, label(k), std::string()});
        }
        if (!attached) continue;
        if (CModelData::GetPlanAngle(leg->LeftDiagonalJoint, leg->RightDiagonalJoint) > 180.0)
            std::swap(leg->LeftDiagonalJoint, leg->RightDiagonalJoint);
        if (!leg->Generate(q, &config))
            config.UnlaidLegs.push_back({q, leg->Leg, 0, 0,
                                         leg->GenerationFailure.empty() ? std::string("no foot could be placed")
                                                                        : leg->GenerationFailure});
    }
}

// Messages kept in order while several configurations are built, shown in the
// order in which building them one after the other would have shown them. Only
// OK boxes come from generation: they are answered OK meanwhile.
class KeptMessages : public IMessageService {
public:
    MessageResult Show(const std::string& text, MessageButtons buttons, MessageIcon icon) override
    {
        kept_.push_back({text, buttons, icon});
        return CautiousAnswer(buttons);
    }
    void ShowNow()
    {
        for (const Kept& each : kept_) Messages().Show(each.text, each.buttons, each.icon);
        kept_.clear();
    }

private:
    struct Kept {
        std::string text;
        MessageButtons buttons;
        MessageIcon icon;
    };
    std::vector<Kept> kept_;
};

} // namespace

void CModelData::FindComponentLegs(const CComponentConfiguration& record, CLeg* (&legs)[4]) const
{
    for (int q = 1; q <= 4; ++q) {
        legs[q - 1] = nullptr;
        const ComponentLeg* leg = record.GetLeg(q);
        if (leg && !leg->Name.empty()) legs[q - 1] = FindLeg(leg->Name);
    }
}

CComponentConfiguration* CModelData::GetComponentConfiguration(int n)
{
    if (n < 1 || n > ComponentConfigurationCount()) return nullptr;
    CComponentConfiguration* record = ComponentConfigurations.Get(n);
    if (!record) return nullptr;
    if (record->Built) return record;

    CBody* body = FindBody(record->BODY);
    if (!body) return nullptr;
    CLeg* legs[4];
    FindComponentLegs(*record, legs);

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

    try {
        CopyBodyInto(*this, *record, *body, *config);
        LayLegs(*record, *config, legs);
    } catch (...) {
        ForgetLegJoints(legs);
        config->ClearForRebuild();
        throw;
    }

    // Second pass over the complete configuration. It is run here directly, not
    // through GetConfig, whose check against the COMPONENT CONFIGURATION count
    // would refuse a configuration numbered after CONFIGURATION lines.
    config->Generated = 0;
    if (!GenerateConfigurations(config->ConfigNumber)) {
        // The failure has been shown; the next request builds it again.
        ForgetLegJoints(legs);
        config->ClearForRebuild();
        return nullptr;
    }
    record->Built = 1;
    return record;
}

// Every record's configuration, with the result of GetComponentConfiguration called
// for each record in turn: the same configurations, numbers and flags, the same
// messages in the same order, and what a failure leaves behind. The steps that only
// read the body and the model and write their own configuration (the body's copy with
// its first pass, and the second pass) run side by side, a configuration per thread;
// the rest (the bodies' generation, the list of configurations, the legs, whose
// working joints they share) runs in record order on this thread. A record that
// cannot be built stops the loop there: the ones before it are finished, the ones
// after it left as they were. When a configuration of no record waits for its second
// pass, the records are built one after the other, as GetConfig's walk over the list
// would meet them.
void CModelData::GenerateAllComponentConfigurations()
{
    const int count = ComponentConfigurationCount();
    std::vector<CComponentConfiguration*> records;
    for (int i = 1; i <= count; ++i)
        if (CComponentConfiguration* record = ComponentConfigurations.Get(i); record && !record->Built)
            records.push_back(record);
    bool sideBySide = records.size() > 1 && MachineThreads() > 1;
    for (int i = 1; sideBySide && i <= ConfigurationCount(); ++i) {
        const CConfig* config = Configurations.Get(i);
        if (!config || config->Generated) continue;
        sideBySide = std::any_of(records.begin(), records.end(),
                                 [config](const CComponentConfiguration* r) { return r->GeneratedConfig == config; });
    }
    if (!sideBySide) {
        for (int i = 1; i <= count; ++i) GetComponentConfiguration(i);
        return;
    }

    struct Build {
        CComponentConfiguration* record = nullptr;
        CBody* body = nullptr;
        CLeg* legs[4] = {nullptr, nullptr, nullptr, nullptr};
        CConfig* config = nullptr;
        std::unique_ptr<CConfig> unlisted; // made here, listed when its turn comes
        KeptMessages messages;
        std::exception_ptr copyFailure;
        bool laid = false;
        std::exception_ptr secondPassFailure;
    };
    std::vector<Build> builds(records.size());
    const std::size_t total = builds.size();
    std::size_t stopAt = total; // the record whose failure ends the loop
    std::exception_ptr stopError;

    // Bodies (generated on first use), legs and configurations, in record order.
    for (std::size_t k = 0; k < total; ++k) {
        Build& b = builds[k];
        b.record = records[k];
        ScopedThreadMessages scope(&b.messages);
        try {
            b.body = FindBody(b.record->BODY);
            if (!b.body) continue;
            FindComponentLegs(*b.record, b.legs);
            b.config = b.record->GeneratedConfig;
            if (!b.config) {
                b.unlisted = NewConfiguration("Configuration " + b.record->ComponentConfiguration);
                b.config = b.unlisted.get();
                b.record->GeneratedConfig = b.config; // CopyBody reaches it through the record
            } else {
                b.config->ClearForRebuild();
            }
        } catch (...) {
            stopAt = k;
            stopError = std::current_exception();
            break;
        }
    }

    const int threads = std::min(static_cast<int>(total), MachineThreads());
    // The body's copy and the first pass, side by side.
    RunOrderedJobs(
        static_cast<int>(stopAt), threads,
        [&](int job, int) {
            Build& b = builds[static_cast<std::size_t>(job)];
            if (!b.body || !b.config) return;
            try {
                CopyBodyInto(*this, *b.record, *b.body, *b.config);
            } catch (...) {
                b.copyFailure = std::current_exception();
            }
        },
        [](int) { return true; });

    // In record order: the configuration listed, the legs laid.
    for (std::size_t k = 0; k < stopAt; ++k) {
        Build& b = builds[k];
        if (!b.body || !b.config) continue;
        ScopedThreadMessages scope(&b.messages);
        try {
            if (b.unlisted) {
                b.record->GeneratedConfig = nullptr;
                b.config = AddConfiguration(std::move(b.unlisted));
                b.record->GeneratedConfig = b.config;
            }
            if (b.copyFailure) std::rethrow_exception(b.copyFailure);
            LayLegs(*b.record, *b.config, b.legs);
        } catch (...) {
            if (b.record->GeneratedConfig) {
                ForgetLegJoints(b.legs);
                b.config->ClearForRebuild();
            }
            stopAt = k;
            stopError = std::current_exception();
            break;
        }
        b.config->Generated = 0;
        b.laid = true;
    }
    // The records after a failure are left as the loop left them: no configuration
    // of theirs made, an earlier one empty again.
    for (std::size_t k = stopAt + (stopError ? 1 : 0); k < total; ++k) {
        Build& b = builds[k];
        if (b.unlisted) {
            b.record->GeneratedConfig = nullptr;
            b.unlisted.reset();
        } else if (b.config) {
            b.config->ClearForRebuild();
        }
    }

    // The REDUNDANT records that the groups name are read and bound here, once: the
    // second passes then only look them up.
    for (std::size_t k = 0; k < stopAt; ++k)
        if (builds[k].laid)
            for (const auto& group : builds[k].config->MemberGroups)
                if (group && IsRedundantMemberType(group->MType) && !group->Redundant.empty())
                    FindRedundant(group->Redundant);

    // A leg's working joints belong to the last configuration laid on it: a failed
    // second pass forgets only its own.
    std::unordered_map<const CLeg*, std::size_t> lastLaidOn;
    for (std::size_t k = 0; k < stopAt; ++k)
        if (builds[k].laid)
            for (const CLeg* leg : builds[k].legs)
                if (leg) lastLaidOn[leg] = k;
    const auto forgetOwnLegs = [&](std::size_t k) {
        for (CLeg* leg : builds[k].legs)
            if (leg && lastLaidOn[leg] == k) ForgetLegJoints(*leg);
    };
    // The second passes side by side; messages, trace lines and flags in record order.
    std::exception_ptr commitFailure;
    std::size_t commitFailedAt = stopAt;
    RunOrderedJobs(
        static_cast<int>(stopAt), threads,
        [&](int job, int) {
            Build& b = builds[static_cast<std::size_t>(job)];
            if (!b.laid) return;
            try {
                RunDerivedDataSteps(*this, *b.config);
            } catch (const std::exception&) {
                b.secondPassFailure = std::current_exception();
            }
        },
        [&](int job) {
            Build& b = builds[static_cast<std::size_t>(job)];
            try {
                b.messages.ShowNow();
                if (!b.laid) return true;
                // The walk that asking for this record makes, its steps already run:
                // first any configuration before it that is not generated (one whose own
                // steps failed, emptied since) has them on this thread.
                if (GenerateConfigurations(b.config->ConfigNumber, b.config, b.secondPassFailure)) {
                    b.record->Built = 1;
                } else {
                    forgetOwnLegs(static_cast<std::size_t>(job));
                    b.config->ClearForRebuild();
                }
                return true;
            } catch (...) {
                commitFailure = std::current_exception();
                commitFailedAt = static_cast<std::size_t>(job);
                return false;
            }
        });
    if (commitFailure) {
        // A message that could not be shown: this record and the later ones are left
        // empty and unbuilt, to be built again on the next request.
        for (std::size_t k = commitFailedAt; k < stopAt; ++k) {
            Build& b = builds[k];
            if (!b.laid || b.record->Built) continue;
            ForgetLegJoints(b.legs);
            b.config->ClearForRebuild();
        }
        std::rethrow_exception(commitFailure);
    }
    if (stopError) {
        // A body first used by a record after the failure was generated before the
        // failure ended the loop: its messages follow the failure's.
        for (std::size_t k = stopAt; k < total; ++k) builds[k].messages.ShowNow();
        std::rethrow_exception(stopError);
    }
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
    UnlaidLegs.clear();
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
