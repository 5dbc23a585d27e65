// Passes 5 and 6 of Reorder Model: member records with generation codes from
// runs of members of one label, and joints on straight member lines rewritten
// as slope joints of the lines' end joints.

#include "modeltools/ReorderModel.h"

#include "model/Body.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "modelfile/JointRecords.h"
#include "modelfile/LineKinds.h"
#include "modelfile/MemberRecord.h"
#include "modelfile/RecordWriting.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace {

// ---------------------------------------------------------------- pass 5


// A further member's ends as (base, offset) for each end.
struct EndSpec {
    // 'a' counts the offset from the first member's JtA, 'b' from its JtB. In writtenB, 0 makes
    // the record's JtB 0.
    char base;
    int offset;
};
// One way to fold members into a record: when the open member runs from a to b and members with
// the further ends exist as well, all of them become one record with the code iq and the written
// ends.
struct PatternRow {
    // 0 accepts any ends; otherwise b must equal a plus this number, so 3 fits a member from 1 to
    // 4.
    int condition;
    std::vector<std::pair<EndSpec, EndSpec>> further;
    int iq;
    // Rows that write b first and a second describe the same code seen from the member's other
    // end.
    EndSpec writtenA;
    EndSpec writtenB; // base 0: no JtB
};

// The rows are tried from top to bottom and the first complete one wins, so the sets of four
// members stand before the pairs; a pair tried earlier would break up a larger set. Members 1-11,
// 2-12, 3-13 and 4-14 fail the first four rows and match the fifth, which writes code 14 with JtA
// 1 and JtB 11.
const std::vector<PatternRow>& Patterns()
{
    constexpr EndSpec a{'a', 0}, a1{'a', 1}, a2{'a', 2}, a3{'a', 3};
    constexpr EndSpec b{'b', 0}, b1{'b', 1}, b2{'b', 2}, b3{'b', 3}, bm1{'b', -1}, bm2{'b', -2}, bm3{'b', -3};
    constexpr EndSpec none{0, 0};
    static const std::vector<PatternRow> rows = {
        {0, {{a, b1}, {a1, b2}, {a1, b3}}, 2, a, b},
        {0, {{a1, b}, {a2, b1}, {a3, b1}}, 2, b, a},
        {0, {{a, b3}, {a1, b1}, {a1, b2}}, 6, a, b},
        {0, {{a1, b1}, {a2, b1}, {a3, b}}, 6, b, a},
        {0, {{a1, b1}, {a2, b2}, {a3, b3}}, 14, a, b},
        {0, {{a, b1}, {a, b2}, {a, b3}}, 7, a, b},
        {0, {{a1, bm1}, {a2, b2}, {a3, b1}}, 1, a, bm1},
        {0, {{a1, bm1}, {a2, bm2}, {a3, bm3}}, 4, a, bm3},
        {0, {{a1, b}, {a2, bm1}, {a3, bm1}}, 11, a, bm1},
        {1, {{a2, a3}}, 3, a, none},
        {3, {{a1, a2}}, 8, a, none},
        {2, {{a1, a3}}, 16, a, none},
        {0, {{a1, b1}}, 12, a, b},
        {0, {{a, b3}}, -5, a, b},
        {0, {{a3, b}}, -5, b, a},
        {0, {{a, b1}}, 5, a, b},
        {0, {{a1, b}}, 5, b, a},
    };
    return rows;
}

int EndValue(const EndSpec& end, int a, int b) { return (end.base == 'a' ? a : b) + end.offset; }

// A record made by RestoreMemberRun carries zero releases and a Beta of 0 for its whole set, so a
// member with either of them set must keep its own line.
bool Foldable(const CMember* m)
{
    for (int k = 0; k < 3; ++k)
        if (m->RelA[k] != 0 || m->RelB[k] != 0) return false;
    return m->Beta == 0.0;
}

// One run of members of one label becomes member lines: each pattern found from
// the first member still open is one record, every other member keeps its line.
// Members are found by their ends through an index, so a run costs time linear
// in its length.
void RestoreMemberRun(const std::vector<const CMember*>& run, StringList& lines)
{
    // Both ends go into one 64-bit key, JtA in the upper half, so a member from 1 to 12 and one
    // from 12 to 1 are different entries.
    const auto key = [](int a, int b) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
    };
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> byEnds;
    for (std::size_t k = 0; k < run.size(); ++k) byEnds[key(run[k]->JtA, run[k]->JtB)].push_back(k);
    std::vector<bool> used(run.size(), false);

    for (std::size_t first = 0; first < run.size(); ++first) {
        if (used[first]) continue;
        const CMember* o = run[first];
        const int a = o->JtA;
        const int b = o->JtB;
        used[first] = true;
        bool written = false;
        if (Foldable(o)) {
            for (const PatternRow& row : Patterns()) {
                if (row.condition != 0 && b != a + row.condition) continue;
                std::vector<std::size_t> found;
                bool all = true;
                for (const auto& [endA, endB] : row.further) {
                    const auto it = byEnds.find(key(EndValue(endA, a, b), EndValue(endB, a, b)));
                    std::size_t at = run.size();
                    if (it != byEnds.end()) {
                        for (std::size_t k : it->second) {
                            // Members found so far are not marked as used until the whole row is
                            // complete; they have to be excluded here, or one member could fill
                            // two places.
                            if (used[k] || std::find(found.begin(), found.end(), k) != found.end()) continue;
                            const CMember* m = run[k];
                            // The record has a single Temp, IT and PS for the whole set, so a
                            // member that differs from the first in one of them cannot join.
                            if (m->Temp != o->Temp || m->IT != o->IT || m->PS != o->PS || !Foldable(m)) continue;
                            at = k;
                            break;
                        }
                    }
                    if (at == run.size()) {
                        all = false;
                        break;
                    }
                    found.push_back(at);
                }
                if (!all) continue;
                StringList comments{GetLineComment(o->SourceLine.str())};
                for (std::size_t k : found) {
                    comments.push_back(GetLineComment(run[k]->SourceLine.str()));
                    used[k] = true;
                }
                const int jtA = EndValue(row.writtenA, a, b);
                const int jtB = row.writtenB.base == 0 ? 0 : EndValue(row.writtenB, a, b);
                lines.push_back(FormatMemberLineExact(o->Member, row.iq, jtA, 0, 0, 0, jtB, 0, 0, 0, 0.0, o->Temp,
                                                      o->IT, JoinComments(comments), o->PS));
                written = true;
                break;
            }
        }
        if (!written) lines.push_back(o->SourceLine.str());
    }
}

} // namespace

// Cuts each body's members into runs of consecutive equal labels and has RestoreMemberRun fold
// them. It relies on the earlier sort by label: the labels A, A, B, A would make three runs and
// fold less. The members come from the model as last rebuilt.
void CReorderModel::RestoreMemberGeneration()
{
    const std::string op = "Restoring member generation";
    Progress(op, "Working");
    const int count = model_->BodyCount();
    for (int i = 1; i <= count; ++i) {
        CConfig* body = Body(i, "Failed to find valid configuration.");
        Progress(op, Format("body %d of %d", i, count));
        StringList lines;
        std::vector<const CMember*> run;
        for (int m = 1; m <= body->MemberCount(); ++m) {
            const CMember* member = body->Members.Get(m);
            if (!member || member->BodyNumber != i) continue;
            if (!run.empty() && run.front()->Member != member->Member) {
                RestoreMemberRun(run, lines);
                run.clear();
            }
            run.push_back(member);
        }
        if (!run.empty()) RestoreMemberRun(run, lines);
        store_.ReplaceLines(i, kSectionMember, lines);
    }
    RebuildAndCheck(op);
}

// ---------------------------------------------------------------- pass 6

namespace {

bool SameWay(const CMember* m, const CMember* s)
{
    return std::fabs(m->Cx - s->Cx) < 0.0001 && std::fabs(m->Cy - s->Cy) < 0.0001 && std::fabs(m->Cz - s->Cz) < 0.0001;
}

bool OppositeWay(const CMember* m, const CMember* s)
{
    return std::fabs(m->Cx + s->Cx) < 0.0001 && std::fabs(m->Cy + s->Cy) < 0.0001 && std::fabs(m->Cz + s->Cz) < 0.0001;
}

// Collects the members that continue s in a straight line past both of its ends. The chain starts
// with s, then holds the members met beyond JtA and after them those beyond JtB. endA and endB
// receive the last joint reached, which is s's own end where nothing continues. inChain serves
// both walks and keeps a member from being taken twice, so the loops come to an end.
void FindStraightChain(const CConfig* body, const CMember* s, std::vector<const CMember*>& chain, int& endA, int& endB)
{
    if (!s) FailReorder("Failed to find connected members.");
    chain.assign(1, s);
    std::unordered_set<const CMember*> inChain{s};
    // walkA: walking out of the start member's end A (true) or end B (false).
    const auto walk = [&](int start, bool walkA) {
        int current = start;
        const CMember* last = s;
        for (;;) {
            const CJoint* joint = body->GetJoint(static_cast<std::uint16_t>(current));
            if (!joint || !joint->ConnectedMembers || joint->ConnectedMembers->empty())
                FailReorder("Failed to find connected members.");
            const CMember* next = nullptr;
            int far = 0;
            for (const CMember* m : *joint->ConnectedMembers) {
                if (m == last || inChain.count(m)) continue;
                const bool same = SameWay(m, s);
                const bool opposite = OppositeWay(m, s);
                // The member has to lead away from s. Walking out of JtA of a member from 1 to 2,
                // one from 5 to 1 runs the same way and touches joint 1 with its JtB, so the walk
                // goes on to 5. One from 1 to 3 running the same way lies back over s and is
                // passed by.
                if (walkA ? (same && m->JtB == current) : (opposite && m->JtB == current)) {
                    next = m;
                    far = m->JtA;
                    break;
                }
                if (walkA ? (opposite && m->JtA == current) : (same && m->JtA == current)) {
                    next = m;
                    far = m->JtB;
                    break;
                }
            }
            if (!next) return current;
            chain.push_back(next);
            inChain.insert(next);
            last = next;
            current = far;
        }
    };
    endA = walk(s->JtA, true);
    endB = walk(s->JtB, false);
}

// Cuts a line that crosses the level x down to joints of one side, the upper if it has two, else
// the lower. A joint exactly at x counts for both sides: with Z at 30, 20 and 10 and x at 20, the
// upper side has 30 and 20. Joints at 30 and 10 alone leave one on each side, and a and b become
// 0, which makes the caller drop the line.
void ClipChainAtLevel(const CConfig* body, const std::vector<const CMember*>& chain, int& a, int& b, double x)
{
    const CJoint* ja = body->GetJoint(static_cast<std::uint16_t>(a));
    const CJoint* jb = body->GetJoint(static_cast<std::uint16_t>(b));
    if (!ja || !jb) {
        a = b = 0;
        return;
    }
    if ((ja->Z < x && jb->Z < x) || (ja->Z >= x && jb->Z >= x)) return;
    std::vector<int> upper;
    std::vector<int> lower;
    for (const CMember* m : chain) {
        for (int label : {static_cast<int>(m->JtA), static_cast<int>(m->JtB)}) {
            const CJoint* j = body->GetJoint(static_cast<std::uint16_t>(label));
            if (!j) continue;
            if (j->Z >= x && std::find(upper.begin(), upper.end(), label) == upper.end()) upper.push_back(label);
            if (j->Z <= x && std::find(lower.begin(), lower.end(), label) == lower.end()) lower.push_back(label);
        }
    }
    if (upper.size() > 1) {
        a = upper.front();
        b = upper.back();
    } else if (lower.size() > 1) {
        a = lower.front();
        b = lower.back();
    } else {
        a = b = 0;
    }
}

// Whether the joints that a record with this code makes include the label.
bool GeneratesLabel(const CJoint* j, int label)
{
    const int first = j->Joint;
    switch (j->ICD) {
    case 0:
    case 1: return label >= first && label <= first + 3;
    case 2:
    case 3: return label >= first && label <= first + 1;
    case 5:
    case 6: return label >= first && label <= first + 7;
    default: return false;
    }
}

// The ICD is carried over, so the rewritten joint still stands for the joints its code adds. PS is
// read from the source line and written when it is there and not 1.
std::string JointHead(const CJoint* j)
{
    std::string line = Format("Joint = %d;", static_cast<int>(j->Joint));
    const std::string ps = GetKeyValue("PS", j->SourceLine.str(), 0, "");
    if (!ps.empty() && ParseLeadingInt(ps) != 1) line += " PS = 2;";
    return line + Format(" Icd = %d;", static_cast<int>(j->ICD));
}

} // namespace

// Gives each body the level at which its lines are clipped. Bodies after the first use the Z of
// their first joint; body 1 uses the highest of its own last joint and the first joints of the
// others. With 60 for body 1's last joint and 50 for body 2's first, the levels are 60 and 50.
void CReorderModel::OptimizeKeyJoints()
{
    const std::string op = "Optimizing key joints";
    Progress(op, "Working");
    const int count = model_->BodyCount();
    std::vector<double> levels(static_cast<std::size_t>(count) + 1, 0.0);
    double levelOfFirst = -DBL_MAX;
    for (int i = 1; i <= count; ++i) {
        CConfig* body = Body(i, "Failed to find valid body.");
        const CJoint* joint = body->JointCount() == 0 ? nullptr
                                                      : body->Joints.Get(i == 1 ? body->JointCount() : 1);
        if (!joint) FailReorder("Failed to find valid recovery joint.");
        levelOfFirst = std::max(levelOfFirst, joint->Z);
        if (i > 1) levels[static_cast<std::size_t>(i)] = joint->Z;
    }
    if (count >= 1) levels[1] = levelOfFirst;
    for (int j = 1; j <= count; ++j) OptimizeBodyKeyJoints(j, levels[static_cast<std::size_t>(j)]);
    RebuildAndCheck(op);
}

// Writes the joints between the ends of a straight line as slope joints of these ends. The new
// records gather in lines and replace the body's joint records at the end, so the distances are
// measured on the coordinates of the last rebuild.
void CReorderModel::OptimizeBodyKeyJoints(int a, double level)
{
    CConfig* body = Body(a, "Failed to find valid body.");
    const int count = model_->BodyCount();
    Progress("Optimizing key joints", Format("Config %d of %d", a, count));
    std::vector<const CMember*> members;
    for (int m = 1; m <= body->MemberCount(); ++m)
        if (const CMember* member = body->Members.Get(m)) members.push_back(member);
    std::unordered_set<const CMember*> used;
    std::map<int, std::string> lines; // joint label -> its new line

    for (const CMember* m : members) {
        if (used.count(m)) continue;
        std::vector<const CMember*> chain;
        int A = 0;
        int B = 0;
        FindStraightChain(body, m, chain, A, B);
        if (A != 0 && B != 0) ClipChainAtLevel(body, chain, A, B, level);
        // A line dropped here is not marked as used, so its other members may still start a search
        // of their own.
        if (A == 0 || B == 0) continue;
        std::vector<int> interior;
        const auto collect = [&](int label) {
            if (label == A || label == B) return;
            if (std::find(interior.begin(), interior.end(), label) == interior.end()) interior.push_back(label);
        };
        for (const CMember* c : chain) {
            collect(c->JtA);
            collect(c->JtB);
            if (c->JointsOnMember)
                for (const CJoint* on : c->JointsOnMember->Joints)
                    if (on) collect(on->Joint);
        }
        for (const CMember* c : chain) used.insert(c);

        const CJoint* ja = body->GetJoint(static_cast<std::uint16_t>(A));
        const CJoint* jb = body->GetJoint(static_cast<std::uint16_t>(B));
        if (!ja || !jb) continue;
        for (int label : interior) {
            const CJoint* j = body->GetJoint(static_cast<std::uint16_t>(label));
            if (!j || j->SourceLine.empty() || j->BodyNumber != a) continue;
            // A record that makes A or B itself cannot be placed by them; its position would
            // depend on its own result.
            if (GeneratesLabel(j, A) || GeneratesLabel(j, B)) continue;
            // A distance of 0.01 gives 0.12 below and passes; 0.011 gives 0.132 and stops the
            // whole reorder.
            const double off = ja->GetDistanceFromLine(jb, j);
            // Written so that a distance that is no number (a line too long to
            // measure) fails too, instead of making a slope joint of the joint.
            if (IsMissing(off) || !(off * 12.0 < 0.125)) FailReorder("slope joint error > 0.125 inches found.");

            const std::string comment = GetLineComment(j->SourceLine.str());
            const std::string slope = Format(" SJ = %d,%d;", A, B);
            // The coordinate in which the line extends furthest is written, as one that hardly
            // changes along the line would not fix the point. Spans of 3 in X, 0 in Y and 20 in Z
            // choose Z.
            const double dX = std::fabs(ja->X - jb->X);
            const double dY = std::fabs(ja->Y - jb->Y);
            const double dZ = std::fabs(ja->Z - jb->Z);
            std::string coordinate = JointHead(j);
            if (dY >= dZ && dY >= dX) coordinate += " Y = " + Number13(j->Y) + ";";
            else if (dX >= dZ && dX >= dY) coordinate += " X = " + Number13(j->X) + ";";
            else coordinate += " Z = " + Number13(j->Z) + ";";
            coordinate = AppendComment(coordinate + slope, comment);

            std::string fraction;
            const double p = ja->GetDistanceTo(jb);
            static const std::pair<double, const char*> kFractions[] = {
                {0.25, " R = 0.25;"},      {0.5, " R = 0.50;"},        {0.75, " R = 0.75;"},
                {0.3333333, " R = 0.333333;"}, {0.6666667, " R = 0.666667;"}};
            // Without length, all fractions would be the same point. On a line from Z 0 to 40 with
            // equal X and Y at both ends, a joint at Z 10 matches 0.25 and gets R = 0.25 in place
            // of its coordinate.
            if (p > 0.0) {
                for (const auto& [f, text] : kFractions) {
                    const double px = ja->X + f * (jb->X - ja->X);
                    const double py = ja->Y + f * (jb->Y - ja->Y);
                    const double pz = ja->Z + f * (jb->Z - ja->Z);
                    if (std::fabs(j->X - px) <= 0.0001 && std::fabs(j->Y - py) <= 0.0001 &&
                        std::fabs(j->Z - pz) <= 0.0001)
                        fraction = AppendComment(JointHead(j) + text + slope, comment);
                }
            }

            const auto stored = lines.find(label);
            if (stored == lines.end()) {
                lines[label] = fraction.empty() ? coordinate : fraction;
                continue;
            }
            // The joint lies on an earlier line as well, and the record naming the longer line
            // stays: after a line of length 20, one of 35 replaces it and one of 20 does not.
            const std::unique_ptr<CJoint> earlier = ParseJointLine(stored->second, a);
            const CJoint* e1 = body->GetJoint(earlier->SJ[0]);
            const CJoint* e2 = body->GetJoint(earlier->SJ[1]);
            const double earlierLength = e1 && e2 ? e1->GetDistanceTo(e2) : 0.0;
            if (p > earlierLength) stored->second = coordinate;
        }
    }

    StringList out;
    for (int i = 1; i <= body->JointCount(); ++i) {
        const CJoint* j = body->Joints.Get(i);
        if (!j || j->SourceLine.empty() || j->BodyNumber != a) continue;
        const auto it = lines.find(j->Joint);
        out.push_back(it != lines.end() ? it->second : j->SourceLine.str());
    }
    store_.ReplaceLines(a, kSectionJoint, out);
}
