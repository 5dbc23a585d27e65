// CConfig's line adders: each reads one element line with its record reader
// and appends the record, keeping the configuration's maps and index tables.
// Their bodies live beside the readers so that the model includes nothing of
// the model file layer.

#include "model/Config.h"

#include "model/ModelData.h"
#include "model/ModelRecords.h"
#include "model/RecordCount.h"
#include "modelfile/JointRecords.h"
#include "modelfile/LadderPlatformRecords.h"
#include "modelfile/LoadRecords.h"
#include "modelfile/MemberGroupRecord.h"
#include "modelfile/MemberRecord.h"
#include "modelfile/PlateRecord.h"
#include "modelfile/SupportRecord.h"
#include "modelfile/WindRecords.h"

void CConfig::AddJointLine(const std::string& line, int body, const SharedLine* shared)
{
    AddJoint(ParseJointLine(line, body, shared), body);
}

void CConfig::AddJoint(std::unique_ptr<CJoint> joint, int body)
{
    joint->BodyNumber = static_cast<std::uint16_t>(body);
    joint->FullyDefined = !IsMissing(joint->X) && !IsMissing(joint->Y) && !IsMissing(joint->Z) ? 1 : 0;
    const std::uint16_t label = joint->Joint;
    IndexJoint(label, AppendRecord(Joints, std::move(joint), "joint"));
}

void CConfig::AddWireAttachmentLine(const std::string& line, int body)
{
    AppendRecord(WireAttachments, ParseWireAttachmentLine(line, body), "wire attachment");
}

void CConfig::AddMemberLine(const std::string& line, int body, const SharedLine* shared)
{
    AddMember(ParseMemberLine(line, body, shared), body);
}

void CConfig::AddMember(std::unique_ptr<CMember> member, int body, bool labelLater)
{
    member->BodyNumber = static_cast<std::uint16_t>(body);
    // A label given later goes into the map with the others (IndexMemberLabels).
    AppendNewMember(std::move(member), labelLater);
}

void CConfig::IndexMemberLabels()
{
    MemberMap.clear();
    // Room for every label at once: the map is not rehashed as it grows.
    MemberMap.reserve(static_cast<std::size_t>(Members.Count()));
    for (const auto& member : Members)
        if (member) MemberMap.try_emplace(member->Member, member.get());
}

void CConfig::AddPlateLine(const std::string& line, int body)
{
    AppendRecord(Plates, ParsePlateLine(line, body), "plate");
}

void CConfig::AddMemberGroupLine(const std::string& line, int body)
{
    std::unique_ptr<CMemberGroup> group = ParseMemberGroupLine(line, body);
    CMemberGroup* added = group.get();
    AppendRecord(MemberGroups, std::move(group), "member group");
    MemberGroupMap[added->MemberGroup] = added;
    if (added->TO) HasTensionOnlyGroup = 1;
    if (!added->IsPrimary()) HasSecondaryGroup = 1;
}

void CConfig::AddSupportLine(const std::string& line)
{
    std::unique_ptr<CSupport> support = ParseSupportLine(line);
    const std::uint16_t joint = support->Support;
    SetIndexTableEntry(SupportIndex, joint, AppendRecord(Supports, std::move(support), "support"));
}

void CConfig::AddLadderLine(const std::string& line)
{
    AppendRecord(Ladders, ParseLadderLine(line), "ladder");
}

void CConfig::AddPlatformLine(const std::string& line)
{
    AppendRecord(Platforms, ParsePlatformLine(line), "platform");
}

std::string CConfig::AddJointLoadLine(const std::string& line)
{
    std::unique_ptr<CJointLoad> load = ParseJointLoadLine(line);
    const std::string label = load->JointLoad;
    std::vector<std::unique_ptr<CJointLoad>> loads;
    if (IsAllLoadCasesLabel(label)) {
        // One joint load per load case known so far.
        static const StringList kNoLabels;
        loads = ExpandJointLoadLine(line, Model ? Model->LoadCaseLabels : kNoLabels);
    } else {
        loads.push_back(std::move(load));
    }
    for (auto& each : loads) {
        const std::uint16_t joint = each->Joint;
        SetIndexTableEntry(JointLoadIndex, joint, AppendRecord(JointLoads, std::move(each), "joint load"));
    }
    // ALL names no load case of its own, so it never enters the label list.
    return LoadCaseLabelForList(label);
}

std::string CConfig::AddVStringLoadLine(const std::string& line)
{
    std::unique_ptr<CVStringLoad> load = ParseVStringLoadLine(line);
    const std::string label = load->VStringLoad;
    AppendRecord(VStringLoads, std::move(load), "V-string load");
    return label;
}

std::string CConfig::AddWireLoadLine(const std::string& line)
{
    std::unique_ptr<CWireLoad> load = ParseWireLoadLine(line);
    const std::string label = load->WireLoad;
    AppendRecord(WireLoads, std::move(load), "wire load");
    return label;
}

void CConfig::AddWindAreaLine(const std::string& line)
{
    std::unique_ptr<CWindArea> area = ParseWindAreaLine(line);
    const std::uint16_t number = area->WindArea;
    SetIndexTableEntry(WindAreaIndex, number, AppendRecord(WindAreas, std::move(area), "wind area"));
}

void CConfig::AddWindPanelLine(const std::string& line)
{
    AppendRecord(WindPanels, ParseWindPanelLine(line), "wind panel");
}
