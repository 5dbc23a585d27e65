// Members of a body from its MEMBER records by their IQ symmetry codes, the
// continuity of member groups, the geometry step that runs joints and members
// in order, and the value adders through which generation appends elements.
// Runs once per body (the geometry step) on the thread that asked for it.

#include "generation/SymmetryCodes.h"
#include "model/Config.h"
#include "model/ModelRecords.h"
#include "model/RecordCount.h"
#include "modelfile/ElementRecordReading.h"
#include "modelfile/RecordFieldEditors.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

constexpr EndRule A(int k = 0) { return {'A', k}; }
constexpr EndRule B(int k = 0) { return {'B', k}; }

// The members each code makes from the joint sets of its two ends.
const std::vector<IqRow>& IqTable()
{
    static const std::vector<IqRow> table = {
        {1, B(1), {{B(), A(1), true}, {A(2), B(3), true}, {B(2), A(3), false}}},
        {2, B(), {{B(1), A(), true}, {A(1), B(2), true}, {B(3), A(1), false}}},
        {3, A(1), {{A(2), A(3), false}}},
        {4, B(3), {{B(), A(3), false}, {B(2), A(1), true}, {A(2), B(1), true}}},
        {5, B(), {{B(1), A(), false}}},
        {-5, B(), {{B(3), A(), false}}},
        {6, B(), {{B(3), A(), false}, {B(1), A(1), true}, {A(1), B(2), true}}},
        {7, B(), {{B(3), A(), false}, {B(1), A(), true}, {A(), B(2), true}}},
        {8, A(3), {{A(2), A(1), true}}},
        {9, B(1), {{A(1), B(), false}}},
        {-9, B(3), {{B(), A(1), true}}},
        {10, B(3), {{A(3), B(), false}, {A(2), B(1), false}, {A(1), B(2), false}}},
        {11, B(1), {{A(3), B(), false}, {A(2), B(), true}, {A(1), B(1), true}}},
        {12, B(), {{B(1), A(1), false}}},
        {-12, B(), {{B(1), A(3), false}}},
        {13, B(), {{B(1), A(1), true}}},
        {14, B(), {{B(1), A(1), true}, {A(2), B(2), true}, {B(3), A(3), false}}},
        {15, B(), {}},
        {16, A(2), {{A(3), A(1), false}}},
        {17,
         B(1),
         {{A(1), B(), false},
          {B(1), A(2), false},
          {A(1), B(2), false},
          {B(2), A(3), false},
          {A(2), B(3), false},
          {B(3), A(), false},
          {A(3), B(), false}}},
        {18,
         B(2),
         {{B(2), A(1), false},
          {A(1), B(1), false},
          {B(1), A(2), false},
          {A(2), B(3), false},
          {B(3), A(3), false},
          {A(3), B(), false},
          {B(), A(), false}}},
        {19, B(), {{A(1), B(1), false}, {A(2), B(2), false}}},
        {20, A(1), {{A(1), A(2), false}, {A(2), A(), false}}},
        {21, B(1), {{A(1), B(2), false}, {A(2), B(), false}}},
        {22, B(2), {{A(1), B(), false}, {A(2), B(1), false}}},
    };
    return table;
}

} // namespace

const IqRow* FindIqRow(int iq)
{
    // The rows by code, made once: generation asks for every member.
    struct CodeIndex {
        int lowest = 0;
        std::vector<const IqRow*> rows;
    };
    static const CodeIndex index = [] {
        CodeIndex made;
        int highest = 0;
        for (const IqRow& row : IqTable()) {
            made.lowest = std::min(made.lowest, row.iq);
            highest = std::max(highest, row.iq);
        }
        made.rows.assign(static_cast<std::size_t>(highest - made.lowest + 1), nullptr);
        // The first row of a code is the one found, as in a search of the table.
        for (const IqRow& row : IqTable()) {
            const IqRow*& slot = made.rows[static_cast<std::size_t>(row.iq - made.lowest)];
            if (!slot) slot = &row;
        }
        return made;
    }();
    // Any int may come from a file: the offset is taken in a wider type.
    const long long at = static_cast<long long>(iq) - index.lowest;
    if (at < 0 || at >= static_cast<long long>(index.rows.size())) return nullptr;
    return index.rows[static_cast<std::size_t>(at)];
}

void CConfig::GenerateGeometry()
{
    GenerateJoints();
    GenerateMembers();
    ResolveContinuousGroups();
    AddUndefinedJoints();
    LowestElevation = GetLowestElevation();
    Generated = 1;
}

CMember* CConfig::AddMember(const std::string& sourceLine, const std::string& label, int iq, std::uint16_t ps,
                            std::uint16_t jtA, const int relA[3], std::uint16_t jtB, const int relB[3], double beta,
                            double temp, double it)
{
    auto member = std::make_unique<CMember>();
    if (!sourceLine.empty()) member->SourceLine = sourceLine;
    SetNewMemberValues(*member, label, iq, ps, jtA, relA, jtB, relB, beta, temp, it);
    return AppendNewMember(std::move(member));
}

void CConfig::SetNewMemberValues(CMember& member, const std::string& label, int iq, std::uint16_t ps,
                                 std::uint16_t jtA, const int relA[3], std::uint16_t jtB, const int relB[3],
                                 double beta, double temp, double it)
{
    member.Member = label;
    member.IQ = iq;
    member.PS = ps;
    member.JtA = jtA;
    member.JtB = jtB;
    // A new member's releases are 0: only given ones are copied.
    if (relA) std::copy_n(relA, 3, member.RelA);
    if (relB) std::copy_n(relB, 3, member.RelB);
    if (beta > 360.0) beta -= 360.0;
    if (beta < -360.0) beta += 360.0;
    member.Beta = beta;
    member.Temp = temp;
    member.IT = it;
}

CMember* CConfig::AppendNewMember(std::unique_ptr<CMember> member)
{
    // The members of one label mostly follow one another: when the last member
    // has this label, the map holds it already (every member's label is in it).
    const CMember* last = Members.Count() > 0 ? Members.Get(Members.Count()) : nullptr;
    const bool listed = last && SameMemberLabel(last->Member, member->Member);
    return AppendNewMember(std::move(member), listed);
}

CMember* CConfig::AppendNewMember(std::unique_ptr<CMember> member, bool sameLabelAsLast)
{
    CMember* added = member.get();
    AppendRecord(Members, std::move(member), "member");
    if (!sameLabelAsLast) MemberMap.try_emplace(added->Member, added);
    if (added->IT != 0.0) HasIT = 1;
    if (added->Temp != 0.0) HasTemp = 1;
    return added;
}

void CConfig::GenerateMembers()
{
    const int count = MemberCount();
    for (int i = 1; i <= count; ++i) {
        CMember* member = Members.Get(i);
        if (!member) continue;
        const IqRow* row = FindIqRow(member->IQ);
        if (!row) continue;
        const std::uint16_t a = member->JtA;
        const std::uint16_t b = member->JtB;
        member->JtB = Resolve(row->definingEnd, a, b);
        // A code that makes no members (15, most of a large tower) is done.
        if (row->generated.empty()) continue;
        // Copy what AddMember needs: appending may move nothing we hold, but the
        // defining member's values are read once, before any change.
        const std::string label = member->Member;
        const std::uint16_t ps = member->PS;
        const double beta = member->Beta;
        const double temp = member->Temp;
        const double it = member->IT;
        int relA[3];
        int relB[3];
        for (int k = 0; k < 3; ++k) {
            relA[k] = member->RelA[k];
            relB[k] = member->RelB[k];
        }
        for (const MemberRule& rule : row->generated) {
            AddMember(std::string(), label, 0, ps, Resolve(rule.from, a, b), rule.from.base == 'A' ? relA : relB,
                      Resolve(rule.to, a, b), rule.to.base == 'A' ? relA : relB, rule.flip ? beta + 180.0 : beta,
                      temp, it);
        }
    }
}

void CConfig::ResolveContinuousGroups()
{
    bool unresolved = true;
    bool changed = true;
    int passes = 0;
    while (unresolved && changed && passes <= 100) {
        unresolved = false;
        changed = false;
        ++passes;
        for (const auto& group : MemberGroups) {
            if (!group || group->Cont.empty()) continue;
            const CMemberGroup* other = FindMemberGroup(group->Cont);
            if (!other) continue;
            group->Mat = other->Mat;
            group->SectionName = other->SectionName;
            group->ContinuityRoot = other->ContinuityRoot.empty() ? other->MemberGroup : other->ContinuityRoot;
            if (group->Mat == 0 || group->SectionName.empty())
                unresolved = true;
            else
                changed = true;
        }
    }
}

CMember* CConfig::GetGeneratingMember(CMember* member) const
{
    if (!member) return nullptr;
    if (!member->SourceLine.empty()) return member;
    const CMemberGroup* group = member->MemberGroup;
    if (!group || !group->Members) return nullptr;
    for (CMember* candidate : *group->Members) {
        if (!candidate || candidate->SourceLine.empty()) continue;
        const IqRow* row = FindIqRow(candidate->IQ);
        // Code 15 makes no members; nothing else can come from it.
        if (!row || row->iq == 15) continue;
        // The record's own ends, before the geometry step rewrote its second end.
        const std::uint16_t a = ReadRecordLabel(GetRecordValue(candidate->SourceLine.str(), "JTA"));
        const std::uint16_t b = ReadRecordLabel(GetRecordValue(candidate->SourceLine.str(), "JTB"));
        const auto matches = [&](std::uint16_t from, std::uint16_t to) {
            return member->JtA == from && member->JtB == to;
        };
        if (matches(a, Resolve(row->definingEnd, a, b))) return candidate;
        for (const MemberRule& rule : row->generated)
            if (matches(Resolve(rule.from, a, b), Resolve(rule.to, a, b))) return candidate;
    }
    return nullptr;
}

void CConfig::AddSupport(std::uint16_t joint, std::uint16_t type)
{
    auto support = std::make_unique<CSupport>();
    support->Support = joint;
    support->Type = type;
    SetIndexTableEntry(SupportIndex, joint, AppendRecord(Supports, std::move(support), "support"));
}

void CConfig::AddWindPanel(const std::uint16_t panelJoints[4], std::uint16_t inc, std::int32_t direction, double wafX,
                           double wafY, double wafZ, const std::uint16_t loadJoints[8])
{
    auto panel = std::make_unique<CWindPanel>();
    for (int k = 0; k < 4; ++k) panel->WindPanel[k] = panelJoints ? panelJoints[k] : 0;
    for (int k = 0; k < 8; ++k) panel->LdJnt[k] = loadJoints ? loadJoints[k] : 0;
    panel->Inc = inc;
    panel->Dir = direction;
    panel->WAF[0] = wafX;
    panel->WAF[1] = wafY;
    panel->WAF[2] = wafZ;
    AppendRecord(WindPanels, std::move(panel), "wind panel");
}

void CConfig::AddWireAttachment(const std::string& label, int body, const std::string& type, int jnt1, int jnt2,
                                int jnt3, int jnt4, double angle, double h)
{
    auto attachment = std::make_unique<CWireAttachment>();
    attachment->WireAttachment = label;
    attachment->BodyNumber = static_cast<std::uint16_t>(body);
    attachment->Type = type;
    attachment->Jnt1 = static_cast<std::uint16_t>(jnt1);
    attachment->Jnt2 = static_cast<std::uint16_t>(jnt2);
    attachment->Jnt3 = static_cast<std::uint16_t>(jnt3);
    attachment->Jnt4 = static_cast<std::uint16_t>(jnt4);
    attachment->Angle = angle;
    attachment->H = h;
    AppendRecord(WireAttachments, std::move(attachment), "wire attachment");
}
