/*
 * Renumbers the joints of a model body by body from the top down and writes its records back in
 * compact form. Run drives the passes over two shared states: store_, the text lines tagged with
 * section and body, and model_, the model parsed from them. New lines go to store_, and model_
 * catches up in Rebuild, so the order of the passes decides which labels it shows. Generated
 * joints and members are first written out singly, then renumbered, sorted and folded into coded
 * records again. A failure throws through FailReorder, and Run then returns no lines.
 */
#include "modeltools/ReorderModel.h"

#include "generation/SymmetryCodes.h"
#include "model/Body.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/ModelData.h"
#include "model/ModelHeader.h"
#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "modelfile/ElementRecordReading.h"
#include "modelfile/LineKinds.h"
#include "modelfile/MemberRecord.h"
#include "modelfile/ModelFile.h"
#include "modelfile/RecordFieldEditors.h"
#include "modelfile/RecordWriting.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// Load puts the header in front of the lines and Rebuild does so again; ResultLines uses this test
// to drop it, so that it neither doubles nor reaches the caller.
bool IsVersionLine(const std::string& line) { return ToUpper(line) == ToUpper(kModelFileHeader); }

std::string BodyOf(int b, int count) { return Format("Body %d of %d", b, count); }

std::string JoinList(const StringList& elements)
{
    std::string joined;
    for (std::size_t i = 0; i < elements.size(); ++i) joined += (i ? "," : "") + elements[i];
    return joined;
}

// Where generation puts the joints a set of code 1, 2, 3, 5, 6 or 7 adds to its
// first joint; a set of code 5 or 7 stands on the Y axis at the distance Y.
std::vector<SymmetricJoint> SetPlaces(int code, const CJoint* first)
{
    return *SymmetricJoints(code, first->X, first->Y, first->Y);
}

} // namespace

// ---------------------------------------------------------------- helpers

void FailReorder(const std::string& text) { throw CQuarbError("Reorder Model failed - " + text); }

std::string Number13(double value) { return FormatWrittenNumber("%.13g", value); }

// Trims the comments, drops empty ones and repeats, and keeps the order in which they are first
// met: "leg", "", "leg" and "base" give "leg, base".
std::string JoinComments(const StringList& comments)
{
    StringList kept;
    for (const std::string& comment : comments) {
        std::string text = Trim(comment);
        if (text.empty() || std::find(kept.begin(), kept.end(), text) != kept.end()) continue;
        kept.push_back(std::move(text));
    }
    std::string joined;
    for (const std::string& text : kept) joined += (joined.empty() ? "" : ", ") + text;
    return joined;
}

std::string JoinRecordItems(const StringList& items, const std::string& comment)
{
    std::string line;
    for (const std::string& item : items) line += (line.empty() ? "" : " ") + item + ";";
    return AppendComment(line, comment);
}

// Writes the joint as a record of its own: Icd 4 is the code that JointsPerRecord counts as one
// joint. PS is left out unless it is 0, and RecordPrimaryFlags reads a missing PS as 1, so the
// flag survives being written and read. A null joint gives an empty line.
std::string ExplicitJointLine(const CJoint* joint, const std::string& comment)
{
    if (!joint) return std::string();
    std::string line = Format("Joint = %d;", static_cast<int>(joint->Joint));
    if (joint->PS == 0) line += " PS = 2;";
    line += " Icd = 4;";
    line += " X = " + Number13(joint->X) + "; Y = " + Number13(joint->Y) + "; Z = " + Number13(joint->Z) + ";";
    return AppendComment(line, comment);
}

std::string JointRecordLine(const CJoint* joint, const std::string& comment)
{
    if (!joint) return std::string();
    std::string line = Format("Joint = %d;", static_cast<int>(joint->Joint));
    if (joint->PS == 0) line += " PS = 2;";
    line += Format(" Icd = %d;", static_cast<int>(joint->ICD));
    if (!IsMissing(joint->X)) line += " X = " + Number13(joint->X) + ";";
    if (!IsMissing(joint->Y)) line += " Y = " + Number13(joint->Y) + ";";
    if (!IsMissing(joint->Z)) line += " Z = " + Number13(joint->Z) + ";";
    if (joint->SJ[0] != kNoSlopeJoint && joint->SJ[1] != kNoSlopeJoint)
        line += Format(" SJ = %d, %d;", static_cast<int>(joint->SJ[0]), static_cast<int>(joint->SJ[1]));
    return AppendComment(line, comment);
}

// Tests whether the joints in j are what a record with this code would generate from j[0]: labels
// counting up by one, the same flag, exactly the same Z, and X and Y within 0.0001 of the
// generated places. For code 1 on joint 101, the next entries must be 102, 103 and 104. The flags
// come from primary when it is given, else from PS. A null entry where a joint is needed fails the
// set; a code outside the list passes once j[0] is there.
bool IsJointSet(int code, const CJoint* const j[8], const int* primary)
{
    const auto ps = [&](int k) { return primary ? primary[k] : j[k]->PS; };
    const CJoint* j0 = j[0];
    if (!j0) return false;
    switch (code) {
    case 1:
    case 2:
    case 3:
    case 6: break;
    case 5:
    case 7:
        if (j0->X != 0.0) return false;
        break;
    default: return true;
    }
    const std::vector<SymmetricJoint> places = SetPlaces(code, j0);
    for (std::size_t k = 0; k < places.size(); ++k) {
        const CJoint* jk = j[k + 1];
        if (!jk) return false;
        if (static_cast<int>(jk->Joint) != static_cast<int>(j0->Joint) + static_cast<int>(k) + 1) return false;
        if (ps(static_cast<int>(k) + 1) != ps(0) || jk->Z != j0->Z) return false;
        if (std::fabs(jk->X - places[k].x) > 0.0001 || std::fabs(jk->Y - places[k].y) > 0.0001) return false;
    }
    return true;
}

// Renumbers the elements firstElement to lastElement, counted from 1, of the item with this key.
// With positions 2 to 5 and a map of 5 to 101 and 6 to 102, LEG1 = N,5,6 becomes LEG1 = N,101,102;
// the name in position 1 is not looked at. A joint number without an entry in the map throws,
// because a reference left at its old number could point at another joint. A line without the key
// comes back unchanged.
std::string RenumberField(const std::string& line, const std::string& key,
                          const std::unordered_map<std::uint16_t, int>& map, int firstElement, int lastElement)
{
    StringList items;
    SplitRecord(line, items);
    std::string before;
    std::string after;
    for (const std::string& item : items) {
        std::string keyword;
        std::string value;
        SplitKeyValue(item, keyword, value);
        if (ToUpper(keyword) != ToUpper(key)) continue;
        StringList elements;
        SplitList(value, elements);
        StringList renumbered = elements;
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const int position = static_cast<int>(i) + 1;
            if (elements[i].empty() || position < firstElement || position > lastElement) continue;
            const int label = ParseLeadingInt(elements[i]);
            // 0 and 65535 name no joint.
            if (label <= 0 || label >= 0xFFFF) continue;
            const auto it = map.find(static_cast<std::uint16_t>(label));
            if (it == map.end())
                FailReorder(Format("Joint %d named by %s in the line \"%s\" has no new number.", label, key.c_str(),
                            QuotedLine(line).c_str()));
            renumbered[i] = Format("%d", it->second);
        }
        // The item the readers keep (the last of its key) is the one renumbered.
        before = key + " = " + JoinList(elements) + ";";
        after = key + " = " + JoinList(renumbered) + ";";
    }
    if (before == after) return line;
    // Only the renumbered elements change, in their places.
    return MergeRecordLine(line, before, after);
}

// Lists which item of which section names joints; an item left out would keep its old numbers.
// ReplaceJointNumbers applies the rows one after another to the same lines, so a key may stand
// once per section: a second round would map the new numbers again. LEG1 to LEG4 are handled
// apart, in RenumberComponentConfigurations.
const std::vector<ReorderJointKey>& ReorderJointKeys()
{
    // A ladder and a platform name two joints, then a weight and an angle or a railing.
    static const std::vector<ReorderJointKey> keys = {
        {kSectionBody, "Recover Joint"},  {kSectionJoint, "Joint"},         {kSectionJoint, "SJ"},
        {kSectionWireAttachment, "Jnt1"}, {kSectionWireAttachment, "Jnt2"}, {kSectionWireAttachment, "Jnt3"},
        {kSectionWireAttachment, "Jnt4"}, {kSectionPlate, "Plate"},         {kSectionMember, "JtA"},
        {kSectionMember, "JtB"},          {kSectionMemberGroup, "Jtx"},     {kSectionMemberGroup, "Jtz"},
        {kSectionWindPanel, "Wind Panel"}, {kSectionWindPanel, "LdJnt"},    {kSectionLadder, "Ladder", 1, 2},
        {kSectionPlatform, "Platform", 1, 2}, {kSectionSupport, "Support"}, {kSectionJointLoad, "Joint"},
        {kSectionVStringLoad, "Jnt1"},    {kSectionVStringLoad, "Jnt2"},
    };
    return keys;
}

// Puts the lower joint number into JtA. The items JtA = 12; JtB = 3; RelA = 1,0,0 turn into JtA =
// 3; JtB = 12; RelB = 1,0,0, so the releases stay with their joint. Equal ends are left as they
// are.
std::string OrderedMemberEnds(const std::string& line)
{
    const std::string jtA = Trim(GetKeyValue("JtA", line, 0, ""));
    const std::string jtB = Trim(GetKeyValue("JtB", line, 0, ""));
    const int a = ReadRecordLabel(jtA);
    const int b = ReadRecordLabel(jtB);
    if (!(b < a)) return line;
    // The ends change places, each with its releases; nothing else moves.
    const std::string relA = Trim(GetKeyValue("RelA", line, 0, ""));
    const std::string relB = Trim(GetKeyValue("RelB", line, 0, ""));
    auto ends = [](const std::string& first, const std::string& second, const std::string& releaseA,
                   const std::string& releaseB) {
        std::string items = "JtA = " + first + "; JtB = " + second + ";";
        if (!releaseA.empty()) items += " RelA = " + releaseA + ";";
        if (!releaseB.empty()) items += " RelB = " + releaseB + ";";
        return items;
    };
    return MergeRecordLine(line, ends(jtA, jtB, relA, relB), ends(Format("%d", b), Format("%d", a), relB, relA));
}

// ---------------------------------------------------------------- the run

CReorderModel::CReorderModel(ReorderProgressSink progress)
    : progress_(std::move(progress)), model_(std::make_unique<CModelData>()),
      file_(std::make_unique<CModelFile>(model_.get()))
{
}

CReorderModel::~CReorderModel() = default;

void CReorderModel::Progress(const std::string& operation, const std::string& status)
{
    if (progress_) progress_(operation, status);
}

// maps_ is indexed by body number with slot 0 unused. A body outside it, or a call before
// MapJointNumbers has sized it, gets the empty map instead of a failure.
const std::unordered_map<std::uint16_t, int>& CReorderModel::NumberMap(int body) const
{
    static const std::unordered_map<std::uint16_t, int> kEmpty;
    return body >= 1 && body < static_cast<int>(maps_.size()) ? maps_[static_cast<std::size_t>(body)] : kEmpty;
}

StringList CReorderModel::Run(CModelData& openModel, const StringList& openLines)
{
    Progress("Initializing", "Working");
    // The open model is asked for its checker errors and nothing else; the passes work on a model
    // of their own, parsed from openLines.
    if (!openModel.GetCheckerErrors().empty()) FailReorder("Model checker errors detected.");
    Load(openLines);
    Progress("Initializing", "Completed");
    // RemoveGeneration and MapJointNumbers change store_ without a rebuild, so both still read the
    // old labels from model_. SortModelLines rebuilds it with the new ones.
    RemoveGeneration();
    MapJointNumbers();
    SortModelLines();
    // Does not rebuild either: RestoreMemberGeneration still sees the sorted model with single
    // joints, and its rebuild afterwards brings the joint records folded here into model_ for
    // OptimizeKeyJoints.
    RestoreJointGeneration();
    RestoreMemberGeneration();
    OptimizeKeyJoints();
    RestoreJointICDs();
    StringList result = ResultLines();
    if (result.empty()) FailReorder("Failed to copy model string list.");
    return result;
}

void CReorderModel::Load(const StringList& lines)
{
    StringList withHeader;
    withHeader.reserve(lines.size() + 1);
    withHeader.emplace_back(kModelFileHeader);
    withHeader.insert(withHeader.end(), lines.begin(), lines.end());
    model_ = std::make_unique<CModelData>();
    file_ = std::make_unique<CModelFile>(model_.get());
    if (!file_->ParseFileLines(withHeader)) FailReorder("model manager parse failed.");
    store_.RemoveAll();
    int legs = 0;
    int bodies = 0;
    int configurations = 0;
    // A counter steps before its line is added, so a body line bears its own number and the lines
    // after it share that number until the next body line; lines ahead of the first body get 0.
    for (const std::string& line : withHeader) {
        const int section = ClassifyLine(line);
        if (section == kSectionLeg) ++legs;
        if (section == kSectionBody) ++bodies;
        if (section == kSectionComponentConfiguration) ++configurations;
        store_.AddLine(line, section, configurations, bodies, legs);
    }
}

StringList CReorderModel::ResultLines() const
{
    StringList lines;
    for (int i = 1; i <= store_.Count(); ++i) {
        const std::string& text = store_.Get(i)->Text;
        if (!IsVersionLine(text)) lines.push_back(text);
    }
    return lines;
}

void CReorderModel::Check()
{
    if (!CheckModel) return;
    if (!model_->Checker) FailReorder("Invalid pointer to model checker errors.");
    if (!model_->GetCheckerErrors().empty()) FailReorder("Model checker errors detected.");
}

// Parses into new objects and takes them over once this has worked, so a failed parse leaves
// model_ as it was. Pointers to bodies, joints and members obtained before the call are dead
// afterwards.
void CReorderModel::Rebuild()
{
    StringList lines = ResultLines();
    lines.insert(lines.begin(), kModelFileHeader);
    auto model = std::make_unique<CModelData>();
    auto file = std::make_unique<CModelFile>(model.get());
    if (!file->ParseFileLines(lines)) FailReorder("model manager parse failed.");
    // file_ was built on the old model's pointer and is replaced first, so it is gone before the
    // model it refers to.
    file_ = std::move(file);
    model_ = std::move(model);
}

void CReorderModel::RebuildAndCheck(const std::string& operation)
{
    Progress(operation, "Checking for errors");
    // Check looks at model_ as it stands, so the rebuild has to come first for the new lines to be
    // judged.
    Rebuild();
    Check();
    Progress(operation, "Completed");
}

CConfig* CReorderModel::Body(int b, const char* failure)
{
    CConfig* body = model_->GetBody(b);
    if (!body) FailReorder(failure);
    return body;
}

// ---------------------------------------------------------------- pass 1

namespace {

// Counts the record's own joint together with those its code adds. Codes without a case, 0, 1 and
// 5 among them, count four.
int JointsPerRecord(int icd)
{
    switch (icd) {
    case 2:
    case 3: return 2;
    case 4: return 1;
    case 6:
    case 7: return 8;
    case 8: return 3;
    default: return 4;
    }
}

} // namespace

// Spreads the PS of a joint record over the labels its code makes: Joint 5 with PS 2 and ICD 6
// sets 5 to 12 to 0. A label keeps the value of the first record that makes it, and joints that no
// record covers get 1. Labels beyond 65535 are cut off, as the cast would wrap them to low
// numbers.
std::unordered_map<std::uint16_t, int> RecordPrimaryFlags(const CConfig& body)
{
    std::unordered_map<std::uint16_t, int> flags;
    for (const auto& joint : body.Joints) {
        if (!joint || joint->SourceLine.empty()) continue;
        const std::string ps = GetKeyValue("PS", joint->SourceLine.str(), 0, "");
        const int primary = ps.empty() || ParseLeadingInt(ps) == 1 ? 1 : 0;
        const int n = JointsPerRecord(joint->ICD);
        for (int k = 0; k < n && joint->Joint + k <= 0xFFFF; ++k)
            flags.try_emplace(static_cast<std::uint16_t>(joint->Joint + k), primary);
    }
    for (const auto& joint : body.Joints)
        if (joint) flags.try_emplace(joint->Joint, 1);
    return flags;
}

// Writes generated joints and members as records of their own, so that later passes can renumber
// and sort them one by one. Joint positions are taken from model_, while members are worked out
// again from their record through the rules of its IQ.
void CReorderModel::RemoveGeneration()
{
    const std::string op = "Removing joint & member generation";
    Progress(op, "Working");
    const bool frame = model_->Analysis != AnalysisType::Truss;
    const int count = model_->BodyCount();
    for (int b = 1; b <= count; ++b) {
        CConfig* body = Body(b, "Failed to find valid body.");
        Progress(op, BodyOf(b, count));

        StringList joints;
        const auto primary = RecordPrimaryFlags(*body);
        for (int i = 1; i <= body->JointCount(); ++i) {
            const CJoint* joint = body->Joints.Get(i);
            if (!joint || joint->BodyNumber != b) continue;
            const int n = JointsPerRecord(joint->ICD);
            // The record's comment stays with its first joint.
            const std::string comment = GetLineComment(joint->SourceLine.str());
            for (int k = 0; k < n; ++k) {
                const int label = static_cast<int>(joint->Joint) + k;
                if (label > 0xFFFF) break;
                const CJoint* made = body->GetJoint(static_cast<std::uint16_t>(label));
                if (!made) continue;
                CJoint explicitJoint;
                explicitJoint.Joint = made->Joint;
                explicitJoint.X = made->X;
                explicitJoint.Y = made->Y;
                explicitJoint.Z = made->Z;
                explicitJoint.PS = primary.count(made->Joint) ? primary.at(made->Joint) : 1;
                std::string line = ExplicitJointLine(&explicitJoint, k == 0 ? comment : std::string());
                if (!line.empty()) joints.push_back(std::move(line));
            }
        }
        store_.ReplaceLines(b, kSectionJoint, joints);

        StringList members;
        for (int i = 1; i <= body->MemberCount(); ++i) {
            const CMember* member = body->Members.Get(i);
            if (!member || member->BodyNumber != b) continue;
            const std::unique_ptr<CMember> record = ParseMemberLine(member->SourceLine.str(), b);
            const IqRow* row = FindIqRow(record->IQ);
            if (!row)
                FailReorder(Format("Member %s has IQ %d, which generates no members. Correct the member and run the "
                            "reorder again.",
                            record->Member.c_str(), record->IQ));
            // The record's own member first, then the members its code adds.
            std::vector<MemberRule> rules{{{'A', 0}, row->definingEnd, false}};
            rules.insert(rules.end(), row->generated.begin(), row->generated.end());
            const int a = record->JtA;
            const int bb = record->JtB;
            const std::string comment = GetLineComment(member->SourceLine.str());
            for (std::size_t k = 0; k < rules.size(); ++k) {
                const MemberRule& rule = rules[k];
                int endA = Resolve(rule.from, a, bb);
                int endB = Resolve(rule.to, a, bb);
                // The record's own member keeps its releases end for end; an added
                // member takes the releases of the end it was made from.
                const int* relA = k == 0 || rule.from.base == 'A' ? record->RelA : record->RelB;
                const int* relB = k == 0 ? record->RelB : (rule.to.base == 'A' ? record->RelA : record->RelB);
                double beta = record->Beta;
                // A frame keeps every member turned as generation turned it; in a
                // truss the turn means nothing and the record's Beta is kept.
                if (frame && rule.flip) beta += 180.0;
                // The release pointers change places with the ends, so the releases stay with
                // their joints. relA and relB point into the record, whose own values the swap
                // leaves unchanged for the next rule.
                if (!frame && endB < endA) {
                    std::swap(endA, endB);
                    std::swap(relA, relB);
                }
                members.push_back(FormatMemberLineExact(record->Member, 15, endA, relA[0], relA[1], relA[2], endB,
                                                        relB[0], relB[1], relB[2], beta, record->Temp, record->IT,
                                                        k == 0 ? comment : std::string(), record->PS));
            }
        }
        store_.ReplaceLines(b, kSectionMember, members);
    }
    Progress(op, "Checking for errors");
    Check();
    Progress(op, "Completed");
}

// ---------------------------------------------------------------- pass 2

namespace {

bool SamePlace(const CJoint* j, double x, double y) { return std::fabs(j->X - x) <= 0.0001 && std::fabs(j->Y - y) <= 0.0001; }

// Numbers the joints of one level so that joints forming a symmetric set get consecutive labels,
// which is what IsJointSet asks for when the sets are folded again. The map and the counter belong
// to the caller and are written through references, and the level is held by reference too, so all
// three must outlive the object.
class LevelNumbering {
public:
    LevelNumbering(const std::vector<CJoint*>& level, const std::unordered_map<std::uint16_t, int>& primary,
                   std::unordered_map<std::uint16_t, int>& map, int& n)
        : level_(level), map_(map), n_(n), numbered_(level.size(), false)
    {
        for (const CJoint* joint : level) primary_.push_back(primary.count(joint->Joint) ? primary.at(joint->Joint) : 1);
    }

    void Number()
    {
        // The next number ending in 01.
        n_ += 1;
        while (n_ % 100 != 1) {
            ++n_;
            if (n_ > kReorderLevelStartLimit) FailReorder("joint numbers expanded beyond valid range.");
        }
        if (n_ > kReorderLevelStartLimit) FailReorder("joint numbers expanded beyond valid range.");
        // Sets of eight are given out first, then sets of four, pairs and single joints; begun
        // with the small ones, a set of eight would be used up in parts. Code 7, like code 5
        // below, needs its first joint on the Y axis, hence the test of X.
        for (std::size_t d = 0; d < level_.size(); ++d) {
            if (numbered_[d]) continue;
            if (Group(d, SetPlaces(6, level_[d]))) continue;
            if (level_[d]->X == 0.0) Group(d, SetPlaces(7, level_[d]));
        }
        for (std::size_t d = 0; d < level_.size(); ++d) {
            if (numbered_[d]) continue;
            if (Group(d, SetPlaces(1, level_[d]))) continue;
            if (level_[d]->X == 0.0) Group(d, SetPlaces(5, level_[d]));
        }
        for (std::size_t d = 0; d < level_.size(); ++d) {
            if (numbered_[d]) continue;
            if (!Group(d, SetPlaces(2, level_[d]))) Group(d, SetPlaces(3, level_[d]));
        }
        for (std::size_t d = 0; d < level_.size(); ++d)
            if (!numbered_[d]) Give({d});
    }

private:
    // Numbers the joint d and the joints at the places, in that order, when
    // every place holds a joint of d's primary flag not numbered yet.
    bool Group(std::size_t d, const std::vector<SymmetricJoint>& places)
    {
        // Members are collected first and numbered together at the end, so a set with an empty
        // place leaves nothing changed and the next code can be tried.
        std::vector<std::size_t> members{d};
        for (const SymmetricJoint& place : places) {
            std::size_t found = level_.size();
            for (std::size_t k = 0; k < level_.size(); ++k) {
                // Excluding the members found so far keeps one joint from filling two places, as
                // could happen where a joint on a mirror line is its own image.
                if (numbered_[k] || std::find(members.begin(), members.end(), k) != members.end()) continue;
                if (primary_[k] != primary_[d] || !SamePlace(level_[k], place.x, place.y)) continue;
                found = k;
                break;
            }
            if (found == level_.size()) return false;
            members.push_back(found);
        }
        Give(members);
        return true;
    }

    void Give(const std::vector<std::size_t>& members)
    {
        for (std::size_t k : members) {
            if (n_ > kReorderJointNumberLimit) FailReorder("joint numbers expanded beyond valid range.");
            numbered_[k] = true;
            map_[level_[k]->Joint] = n_++;
        }
    }

    const std::vector<CJoint*>& level_;
    std::unordered_map<std::uint16_t, int>& map_;
    int& n_;
    std::vector<bool> numbered_;
    std::vector<int> primary_;
};

} // namespace

// Builds the map from old to new labels for each body, then rewrites the lines. The maps come
// first for all bodies because a body's recover joint and the component configurations are
// renumbered with the map of the body they name. A body that takes over numbers needs the
// recovered body's map already filled, so the recovered one has to have the lower number.
void CReorderModel::MapJointNumbers()
{
    const std::string op = "Mapping new joint numbers";
    Progress(op, "Working");
    const int count = model_->BodyCount();
    maps_.assign(static_cast<std::size_t>(count) + 1, {});
    for (int a = 1; a <= count; ++a) {
        CConfig* config = Body(a, "Failed to find valid body.");
        auto* body = static_cast<CBody*>(config);
        Progress(op, BodyOf(a, count));
        std::unordered_map<std::uint16_t, int>& map = maps_[static_cast<std::size_t>(a)];

        const std::unordered_map<std::uint16_t, int>* recoverMap = nullptr;
        const CBody* recover = body->RecoverBody.empty() ? nullptr : model_->FindBody(body->RecoverBody);
        if (recover && recover->BodyNumber >= 1 && recover->BodyNumber < maps_.size())
            recoverMap = &maps_[recover->BodyNumber];
        // DBL_MAX stands for no shared level, and LevelNumbering then numbers the whole body.
        // Otherwise c becomes the Z of the recover joint, RecoverJoint[1] if it is set, else
        // RecoverJoint[0], and levels at or above it take over the recovered body's numbers.
        double c = DBL_MAX;
        if (a > 1 && recover) {
            const std::uint16_t label = body->RecoverJoint[1] != 0 ? body->RecoverJoint[1] : body->RecoverJoint[0];
            if (label != 0)
                if (const CJoint* joint = body->GetJoint(label)) c = joint->Z;
        }

        // Highest first; within a level the outermost first; at one radius the
        // quadrants (+X, +Y), (+X, -Y), (-X, -Y), (-X, +Y).
        std::vector<CJoint*> joints;
        for (int i = 1; i <= body->JointCount(); ++i)
            if (CJoint* joint = body->Joints.Get(i)) joints.push_back(joint);
        const auto radius = [](const CJoint* j) { return std::sqrt(j->X * j->X + j->Y * j->Y); };
        // Both signs are turned so that the order starts at +X, +Y: the points (1, 1), (1, -1),
        // (-1, -1) and (-1, 1) give about -2.36, -0.79, 0.79 and 2.36.
        const auto angle = [](const CJoint* j) { return std::atan2(-j->X, -j->Y); };
        std::stable_sort(joints.begin(), joints.end(), [&](const CJoint* p, const CJoint* q) {
            if (std::fabs(p->Z - q->Z) < 0.0001) {
                const double rp = radius(p);
                const double rq = radius(q);
                if (rp - rq > 0.0001) return true;
                if (std::fabs(rp - rq) <= 0.0001) return angle(p) < angle(q);
                return p->Z > q->Z;
            }
            return p->Z > q->Z;
        });

        const auto primary = RecordPrimaryFlags(*body);
        // The count starts anew in each body: without shared levels, a first level of eight joints
        // gets 1 to 8 and the next level begins at 101.
        int n = 0;
        std::size_t start = 0;
        while (start < joints.size()) {
            std::size_t end = start + 1;
            while (end < joints.size() && joints[end]->Z == joints[start]->Z) ++end;
            const std::vector<CJoint*> level(joints.begin() + static_cast<std::ptrdiff_t>(start),
                                             joints.begin() + static_cast<std::ptrdiff_t>(end));
            const bool last = end == joints.size();
            if (level.front()->Z >= c) {
                for (const CJoint* joint : level) {
                    // A shared joint unknown to the recovered body has no number to take over, and
                    // a number of its own would break the match between the two bodies, so the run
                    // stops.
                    if (!recoverMap || recoverMap->find(joint->Joint) == recoverMap->end()) {
                        if (last && recoverMap)
                            FailReorder(Format("Failed to find renumbered joint. Joint %d was not found in body %d.",
                                        static_cast<int>(joint->Joint), a - 1));
                        FailReorder(Format("Failed to find renumbered joint. Joint %d was not found in the recovered body.",
                                    static_cast<int>(joint->Joint)));
                    }
                    const int number = recoverMap->at(joint->Joint);
                    map[joint->Joint] = number;
                    // n then holds the highest number taken over, and the first level below starts
                    // at the next number ending in 01 beyond it.
                    n = std::max(n, number);
                }
            } else {
                // Afterwards n is the next number to give.
                LevelNumbering(level, primary, map, n).Number();
            }
            start = end;
        }
    }
    Progress(op, "Completed");

    const std::string replacing = "Replacing joint numbers";
    Progress(replacing, "Working");
    for (int k = 1; k <= count; ++k) {
        Progress(replacing, BodyOf(k, count));
        ReplaceJointNumbers(k);
    }
    RenumberComponentConfigurations();
}

void CReorderModel::RenumberKey(int body, int section, const std::string& key,
                                const std::unordered_map<std::uint16_t, int>& map, int firstElement, int lastElement)
{
    StringList lines = store_.LinesOf(body, section);
    if (lines.empty()) return;
    for (std::string& line : lines) line = RenumberField(line, key, map, firstElement, lastElement);
    store_.ReplaceLines(body, section, lines);
}

void CReorderModel::ReplaceJointNumbers(int k)
{
    CConfig* config = Body(k, "Failed to find valid body.");
    auto* body = static_cast<CBody*>(config);
    const auto& map = maps_[static_cast<std::size_t>(k)];
    // The recover joint is a joint of the recover body.
    const CBody* recover = body->RecoverBody.empty() ? nullptr : model_->FindBody(body->RecoverBody);
    const auto& recoverMap = recover ? NumberMap(recover->BodyNumber) : map;
    for (const ReorderJointKey& key : ReorderJointKeys()) {
        // The key of the body section names a joint of the recovered body and is looked up in that
        // body's map. The other keys, and a body that recovers none, use the map of body k.
        const bool recovered = key.section == kSectionBody;
        RenumberKey(k, key.section, key.key, recovered && !recoverMap.empty() ? recoverMap : map, key.firstElement,
                    key.lastElement);
    }
    // Comes after the renumbering, since the comparison of the ends has to see the new numbers.
    OrderMemberEnds(k);
}

void CReorderModel::RenumberComponentConfigurations()
{
    // LEG1 to LEG4 name a leg and then four joints of the configuration's body.
    StringList lines = store_.LinesOfSection(kSectionComponentConfiguration);
    if (lines.empty()) return;
    for (std::string& line : lines) {
        // A line whose legs name no joint above 0 is left alone, so its Body does not have to be
        // found. The count starts at 1 to pass over the leg's name.
        bool names = false;
        for (const char* key : {"LEG1", "LEG2", "LEG3", "LEG4"}) {
            StringList elements;
            SplitList(GetKeyValue(key, line, 0, ""), elements);
            for (std::size_t i = 1; i < elements.size(); ++i)
                if (ParseLeadingInt(elements[i]) > 0) names = true;
        }
        if (!names) continue;
        const CBody* body = model_->FindBody(Trim(GetKeyValue("Body", line, 0, "")));
        if (!body)
            FailReorder(Format("The body of the component configuration line \"%s\" was not found.", QuotedLine(line).c_str()));
        const auto& map = NumberMap(body->BodyNumber);
        for (const char* key : {"LEG1", "LEG2", "LEG3", "LEG4"}) line = RenumberField(line, key, map, 2, 5);
    }
    // Configuration lines all sit after the last body; their tags are kept.
    int i = 0;
    // The list is built anew, entry by entry. i counts the configuration lines alone and so relies
    // on LinesOfSection having returned them in store order.
    CModelStringList next;
    for (int e = 1; e <= store_.Count(); ++e) {
        const CModelStringList::StringData* entry = store_.Get(e);
        const std::string& text = entry->Section == kSectionComponentConfiguration ? lines[static_cast<std::size_t>(i++)]
                                                                                   : entry->Text;
        next.AddLine(text, entry->Section, entry->ComponentConfiguration, entry->Body, entry->Leg);
    }
    store_ = std::move(next);
}

void CReorderModel::OrderMemberEnds(int k)
{
    StringList lines = store_.LinesOf(k, kSectionMember);
    if (lines.empty()) return;
    for (std::string& line : lines) line = OrderedMemberEnds(line);
    store_.ReplaceLines(k, kSectionMember, lines);
}

// ---------------------------------------------------------------- pass 3

void CReorderModel::SortModelLines()
{
    const std::string op = "Sorting";
    Progress(op, "Working");
    struct Row {
        int section;
        const char* text;
        const char* primary;
        bool primaryNumeric;
        const char* secondary;
        bool secondaryNumeric;
    };
    // The sort prepares the later passes: joints in number order put symmetric sets side by side
    // for WalkJointSets, and members by label, then by JtA, form the runs that
    // RestoreMemberGeneration folds. Number keys are marked as numeric because as text 101 would
    // come before 2.
    static const Row rows[] = {
        {kSectionJoint, "Body %d of %d, Joints", "Joint", true, "Joint", true},
        {kSectionMember, "Body %d of %d, Members", "Member", false, "JtA", true},
        {kSectionMemberGroup, "Body %d of %d, Member Groups", "Member Group", false, "Member Group", false},
        {kSectionWindPanel, "Body %d of %d, Wind Panels", "Dir", false, "Wind Panel", false},
        {kSectionSupport, "Body %d of %d, Supports", "Support", true, "Type", false},
        {kSectionJointLoad, "Body %d of %d, Joint Loads", "Joint Load", false, "Joint", true},
        {kSectionVStringLoad, "Body %d of %d, VString Loads", "VString Load", false, "Jnt1", true},
    };
    const int count = model_->BodyCount();
    for (int i = 1; i <= count; ++i) {
        Body(i, "Failed to find valid configuration.");
        for (const Row& row : rows) {
            Progress(op, Format(row.text, i, count));
            ModelLineSorter sorter;
            sorter.Lines = store_.LinesOf(i, row.section);
            if (sorter.Lines.empty()) continue;
            sorter.PrimaryKey = row.primary;
            sorter.PrimaryNumeric = row.primaryNumeric;
            sorter.SecondaryKey = row.secondary;
            sorter.SecondaryNumeric = row.secondaryNumeric;
            // After body 1 the first joint line is kept out of the sort; OptimizeKeyJoints later
            // takes the first joint of such a body for its level.
            sorter.SkipFirst = row.section == kSectionJoint && i > 1;
            sorter.Sort();
            store_.ReplaceLines(i, row.section, sorter.Lines);
        }
    }
    RebuildAndCheck(op);
}

// ---------------------------------------------------------------- passes 4 and 7

void CReorderModel::WalkJointSets(int b, bool restoreIcdOnly)
{
    // Walks the joints in list order and tries each one that has a line of its own as the start of
    // a set. With restoreIcdOnly false, a set becomes a newly written record; with true, the first
    // joint's line is kept and given the code, so slope items written by OptimizeKeyJoints
    // survive. The walk then jumps past the whole set, whose other lines are dropped.
    CConfig* body = Body(b, "Failed to find valid body.");
    StringList lines;
    const auto primary = RecordPrimaryFlags(*body);
    const auto flag = [&](const CJoint* j) { return j && primary.count(j->Joint) ? primary.at(j->Joint) : 1; };
    const int count = body->JointCount();
    int i = 1;
    while (i <= count) {
        const CJoint* joint = body->Joints.Get(i);
        if (!joint || joint->SourceLine.empty() || joint->BodyNumber != b) {
            ++i;
            continue;
        }
        const CJoint* set[8] = {joint, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
        for (int k = 1; k < 8; ++k) set[k] = i + k <= count ? body->Joints.Get(i + k) : nullptr;
        int flags[8];
        for (int k = 0; k < 8; ++k) flags[k] = flag(set[k]);
        int code = 0;
        // Larger sets come first, eight joints for 6 and 7, four for 5 and 1, two for 2 and 3, so
        // that a set of eight is not cut into smaller ones.
        for (int candidate : {6, 7, 5, 1, 2, 3}) {
            if (IsJointSet(candidate, set, flags)) {
                code = candidate;
                break;
            }
        }
        if (code == 0) {
            lines.push_back(joint->SourceLine.str());
            ++i;
            continue;
        }
        const int size = JointsPerRecord(code);
        // The comments of every joint of the set stay with its one record.
        StringList comments;
        for (int k = 0; k < size; ++k)
            if (set[k]) comments.push_back(GetLineComment(set[k]->SourceLine.str()));
        const std::string comment = JoinComments(comments);
        if (restoreIcdOnly) {
            // The code goes into the line's ICD field; every other item stays as it is.
            StringList items;
            SplitRecord(joint->SourceLine.str(), items);
            bool placed = false;
            for (std::string& item : items) {
                std::string keyword;
                std::string value;
                SplitKeyValue(item, keyword, value);
                if (ToUpper(keyword) != "ICD") continue;
                item = Format("ICD = %d", code);
                placed = true;
            }
            if (!placed) items.insert(items.begin() + (items.empty() ? 0 : 1), Format("ICD = %d", code));
            lines.push_back(JoinRecordItems(items, comment));
        } else {
            CJoint record;
            record.Joint = joint->Joint;
            record.PS = flags[0];
            // For codes 5 and 7 the joint stands at X 0 and its Y is the distance, so a joint at X
            // 0, Y 12.5 is written with X = 12.5 and Y = 12.5.
            record.X = code == 5 || code == 7 ? joint->Y : joint->X;
            record.Y = joint->Y;
            record.Z = joint->Z;
            record.SJ[0] = joint->SJ[0];
            record.SJ[1] = joint->SJ[1];
            record.ICD = static_cast<std::uint16_t>(code);
            lines.push_back(JointRecordLine(&record, comment));
        }
        i += size;
    }
    store_.ReplaceLines(b, kSectionJoint, lines);
}

void CReorderModel::RestoreJointGeneration()
{
    const std::string op = "Restoring joint generation";
    Progress(op, "Working");
    const int count = model_->BodyCount();
    for (int b = 1; b <= count; ++b) {
        Progress(op, BodyOf(b, count));
        WalkJointSets(b, false);
    }
    Progress(op, "Completed");
}

// Works on the model as rebuilt at the end of OptimizeKeyJoints; the lines go to store_ and from
// there straight into Run's result.
void CReorderModel::RestoreJointICDs()
{
    const std::string op = "Restoring joint ICDs";
    Progress(op, "Working");
    const int count = model_->BodyCount();
    for (int b = 1; b <= count; ++b) {
        Progress(op, BodyOf(b, count));
        WalkJointSets(b, true);
    }
    Progress(op, "Completed");
}
