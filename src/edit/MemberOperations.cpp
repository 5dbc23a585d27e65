#include "edit/MemberOperations.h"

#include "generation/SymmetryCodes.h"
#include "model/Config.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "modelfile/MemberRecord.h"
#include "modelfile/RecordFieldEditors.h"
#include "modelfile/RecordWriting.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The line's items that `keep` accepts, each as written, ";" after each, one
// blank between; then `tail` (items of its own, with its leading blank), then
// the comment by the one comment rule.
template <class Keep>
std::string RewriteItems(const std::string& line, Keep keep, const std::string& tail)
{
    StringList items;
    SplitRecord(line, items);
    std::string result;
    for (const std::string& item : items) {
        std::string keyword;
        std::string value;
        SplitKeyValue(item, keyword, value);
        if (keyword == "/" || !keep(ToUpper(keyword), value)) continue;
        if (!result.empty()) result += ' ';
        result += item + ";";
    }
    result += tail;
    const std::string comment = Trim(RecordComment(line));
    if (!comment.empty()) result += " /" + comment;
    return result;
}

std::uint16_t Label16(const std::string& text) { return static_cast<std::uint16_t>(ParseLeadingInt(text) & 0xFFFF); }

// The member of the body that the line defines: the first of this body whose
// source line is the line.
const CMember* MemberOfLine(const std::string& line, const CConfig* body, int bodyNumber)
{
    if (!body) return nullptr;
    for (int i = 1; i <= body->MemberCount(); ++i) {
        const CMember* member = body->Members.Get(i);
        if (member && member->BodyNumber == bodyNumber && member->SourceLine == line) return member;
    }
    return nullptr;
}

// The members an IQ code's row makes from the defining member's ends a and b (the
// defining one included), each as its two joints, lower first, in order.
std::vector<std::pair<int, int>> MembersOfCode(const IqRow& row, int a, int b)
{
    const auto ends = [](int from, int to) { return std::pair{std::min(from, to), std::max(from, to)}; };
    std::vector<std::pair<int, int>> made{ends(a, Resolve(row.definingEnd, a, b))};
    for (const MemberRule& rule : row.generated) made.push_back(ends(Resolve(rule.from, a, b), Resolve(rule.to, a, b)));
    std::sort(made.begin(), made.end());
    return made;
}

// Whether a swap of the defining member's ends keeps what its IQ code makes: the
// code's members from the ends swapped are its members from the ends as they
// are (ends far apart, so that no label offset meets the other end by chance).
// A code without a row makes no copies.
bool SwapKeepsGeneration(int iq)
{
    const IqRow* row = FindIqRow(iq);
    constexpr int kEndA = 100;
    constexpr int kEndB = 200;
    return !row || MembersOfCode(*row, kEndA, kEndB) == MembersOfCode(*row, kEndB, kEndA);
}

} // namespace

std::string RotateMemberLine(const std::string& line, double angle)
{
    double beta = 0.0;
    RewriteItems(line, [&](const std::string& keyword, const std::string& value) {
        if (keyword == "BETA") beta = ParseLeadingDouble(value);
        return true;
    }, std::string());
    if (!std::isfinite(beta)) return line;
    // The remainder first, so a huge Beta turns in one step.
    double turned = std::fmod(std::fmod(beta, 360.0) + angle, 360.0);
    if (turned < 0.0) turned += 360.0;
    if (turned >= 360.0) turned -= 360.0;
    return RewriteItems(line, [](const std::string& keyword, const std::string&) { return keyword != "BETA"; },
                        " Beta = " + FormatWrittenNumber("%g", turned) + ";");
}

std::string TrussMemberLine(const std::string& line)
{
    return RewriteItems(line,
                        [](const std::string& keyword, const std::string&) { return keyword != "RELA" && keyword != "RELB"; },
                        " RelA = 111; RelB = 111;");
}

std::string FrameMemberLine(const std::string& line)
{
    return RewriteItems(line,
                        [](const std::string& keyword, const std::string&) { return keyword != "RELA" && keyword != "RELB"; },
                        std::string());
}

std::string SwapMemberLine(const std::string& line, const CConfig* body, int bodyNumber)
{
    const std::uint16_t jtA = Label16(GetKeyValue("JtA", line, 0, ""));
    const std::uint16_t jtB = Label16(GetKeyValue("JtB", line, 0, ""));
    const int iq = ParseLeadingInt(GetKeyValue("IQ", line, 0, ""));
    if (jtA == 0 || jtB == 0 || !SwapKeepsGeneration(iq)) return line;
    const CMember* member = MemberOfLine(line, body, bodyNumber);
    if (!member) return line;
    return FormatMemberLineExact(member->Member, iq, jtB, member->RelB[0], member->RelB[1], member->RelB[2], jtA,
                                 member->RelA[0], member->RelA[1], member->RelA[2], member->Beta, member->Temp,
                                 member->IT, Trim(RecordComment(line)), member->PS);
}

StringList ExpandJointLine(const std::string& line, const CConfig* body)
{
    if (!body) return {line};
    const std::uint16_t label = Label16(GetKeyValue("JOINT", line, 0, ""));
    const CJoint* joint = label ? body->GetJoint(label) : nullptr;
    // The joint and those its ICD code places beside it, at the labels that follow.
    const auto placed = joint ? SymmetricJoints(joint->ICD, 0.0, 0.0, 0.0) : std::nullopt;
    if (!placed) return {line};
    const int count = 1 + static_cast<int>(placed->size());
    // The record's comment and PS stay with its first joint.
    const std::string comment = Trim(RecordComment(line));
    const std::string ps = GetKeyValue("PS", line, 0, "");
    StringList lines;
    for (int k = 0; k < count; ++k) {
        const int n = label + k;
        const CJoint* made = n <= 0xFFFF ? body->GetJoint(static_cast<std::uint16_t>(n)) : nullptr;
        if (!made) continue;
        std::string text = Format("Joint = %d;", n);
        if (!ps.empty()) text += " PS = " + ps + ";";
        text += " Icd = 4; X = " + FormatWrittenNumber("%.13g", made->X) + "; Y = " +
                FormatWrittenNumber("%.13g", made->Y) + "; Z = " + FormatWrittenNumber("%.13g", made->Z) + ";";
        if (k == 0 && !comment.empty()) text += " /" + comment;
        lines.push_back(std::move(text));
    }
    if (lines.empty()) return {line};
    return lines;
}

StringList ExpandMemberLine(const std::string& line, const CConfig* body, int bodyNumber)
{
    const CMember* member = MemberOfLine(line, body, bodyNumber);
    if (!member) return {line};
    const IqRow* row = FindIqRow(member->IQ);
    if (!row) return {line};
    const int a = Label16(GetKeyValue("JtA", line, 0, ""));
    const int b = Label16(GetKeyValue("JtB", line, 0, ""));
    // The defining member as generation keeps it (its own releases end for end),
    // then the copies its code adds, each end with the releases of the end it
    // derives from.
    std::vector<MemberRule> rules{{{'A', 0}, row->definingEnd, false}};
    rules.insert(rules.end(), row->generated.begin(), row->generated.end());
    const std::string comment = Trim(RecordComment(line));
    StringList lines;
    for (std::size_t k = 0; k < rules.size(); ++k) {
        const MemberRule& rule = rules[k];
        const int* relA = k == 0 || rule.from.base == 'A' ? member->RelA : member->RelB;
        const int* relB = k == 0 ? member->RelB : (rule.to.base == 'A' ? member->RelA : member->RelB);
        const double beta = rule.flip ? member->Beta + 180.0 : member->Beta;
        lines.push_back(FormatMemberLineSorted(member->Member, 0, Resolve(rule.from, a, b), relA[0], relA[1], relA[2],
                                               Resolve(rule.to, a, b), relB[0], relB[1], relB[2], beta, member->Temp,
                                               member->IT, 1, k == 0 ? comment : std::string(), member->PS));
    }
    return lines;
}
