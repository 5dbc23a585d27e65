// The checks of one body's records (joints, wire attachments, plates, members,
// supports, ladders, platforms, wire loads) and of one generated
// configuration's joints. The comparisons of every joint or member with every
// later one go through sorted lists and a hash table of cells, so that a tower
// of thousands of joints is checked in a fraction of the time it takes to
// generate it.

#include "checker/ModelChecker.h"

#include "generation/GenerationThreads.h"
#include "model/Body.h"
#include "model/Config.h"
#include "model/ModelData.h"
#include "model/ModelRecords.h"
#include "modelfile/JointRecords.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace {

// Joints whose later matches one job finds.
constexpr int kJointsPerMatchJob = 2048;

// Joints closer than this in each of X, Y and Z (feet) share one position.
constexpr double kSamePosition = 0.001;

// The spatial hash cell of one coordinate. Cells are twice the tolerance wide,
// so two coordinates within it lie in the same or in neighbouring cells even
// after rounding. Beyond 2^50 feet neighbouring doubles are farther apart than
// the tolerance, so there only equal values can match: they are keyed by their
// bits, outside the range of ordinary cells.
std::int64_t CellOf(double c)
{
    constexpr double kCell = 2.0 * kSamePosition;
    constexpr double kHuge = 1125899906842624.0; // 2^50
    // Below the limit the quotient stays under 2^59, well inside 64 bits. Rounding down keeps the
    // cells equally wide across zero: 0.0005 lies in cell 0 and -0.0005 in cell -1.
    if (std::fabs(c) < kHuge) return static_cast<std::int64_t>(std::floor(c / kCell));
    std::uint64_t bits = 0;
    std::memcpy(&bits, &c, sizeof bits);
    // Keys start at 2^61 and stay below 2^62, so they cannot meet ordinary cells, and stepping to
    // a neighbour or changing the sign cannot overflow. The shift drops the lowest four bits, so a
    // few different values may share a key; SamePosition sorts them out. Infinite values get a key
    // too, but their difference is not a number and never counts as the same position.
    const auto key = static_cast<std::int64_t>((std::uint64_t{1} << 61) + ((bits >> 4) & ((std::uint64_t{1} << 60) - 1)));
    return c < 0 ? -key : key;
}

struct CellKey {
    std::int64_t x, y, z;
    bool operator==(const CellKey&) const = default;
};

// Mixes the three cell numbers in unsigned arithmetic, where negative cells and overflow simply
// wrap. Two cells with the same hash cost only time, because the table still compares the full
// keys.
struct CellKeyHash {
    std::size_t operator()(const CellKey& k) const
    {
        std::uint64_t h = static_cast<std::uint64_t>(k.x) * 0x9E3779B97F4A7C15ULL;
        h ^= static_cast<std::uint64_t>(k.y) + 0x7F4A7C159E3779B9ULL + (h << 6) + (h >> 2);
        h ^= static_cast<std::uint64_t>(k.z) + 0x94D049BB133111EBULL + (h << 6) + (h >> 2);
        return static_cast<std::size_t>(h);
    }
};

// Compares axis by axis, not by distance: joints 0.0009 apart on X, Y and Z are the same position
// although they lie about 0.0016 apart in a straight line. A coordinate that is not a number makes
// the answer false.
bool SamePosition(const CJoint& a, const CJoint& b)
{
    return std::fabs(a.X - b.X) <= kSamePosition && std::fabs(a.Y - b.Y) <= kSamePosition &&
           std::fabs(a.Z - b.Z) <= kSamePosition;
}

// Positions of the joints by label and by place, to find for one joint the
// later joints that repeat its label or its position. Each list is one run of a
// sorted array (positions in joint order), found through the label itself or
// through one hash table of cells, so that building the index allocates a few
// arrays, not a list per label and per cell.
class JointIndex {
public:
    // Builds the label runs by counting and the cell runs by sorting. The index keeps a reference
    // to the body and positions in its joint list, so the body must outlive it and its joints must
    // not be changed while it is in use.
    explicit JointIndex(const CConfig& body) : body_(body), labelStart_(kLabels + 1, 0)
    {
        const int count = body.Joints.Count();
        std::vector<std::pair<CellKey, int>> cells;
        cells.reserve(static_cast<std::size_t>(count));
        for (int i = 1; i <= count; ++i) {
            const CJoint* joint = body.Joints.Get(i);
            if (!joint) continue;
            // Counts are stored one slot above the label, so that the running sum below turns them
            // into starts. For joints labelled 5, 7, 5, slot 6 holds 2 and slot 8 holds 1.
            ++labelStart_[static_cast<std::size_t>(joint->Joint) + 1];
            // A joint without usable coordinates can share no position, but it has already been
            // counted by label, so a repeated label is still found.
            if (std::isnan(joint->X) || std::isnan(joint->Y) || std::isnan(joint->Z)) continue;
            cells.push_back({{CellOf(joint->X), CellOf(joint->Y), CellOf(joint->Z)}, i});
        }
        // In the example with labels 5, 7, 5 the starts become 0 for label 5, 2 for labels 6 and
        // 7, and 3 for label 8. The run of label 5 is therefore places 0 and 1, that of label 6 is
        // empty, and that of label 7 is place 2.
        for (std::size_t l = 0; l < kLabels; ++l) labelStart_[l + 1] += labelStart_[l];
        byLabel_.resize(static_cast<std::size_t>(labelStart_[kLabels]));
        // The fill below moves these copies forward, leaving the starts themselves intact. Labels
        // 5, 7, 5 at positions 1, 2, 3 give the array 1, 3, 2.
        std::vector<int> next(labelStart_.begin(), labelStart_.end() - 1);
        for (int i = 1; i <= count; ++i)
            if (const CJoint* joint = body.Joints.Get(i))
                byLabel_[static_cast<std::size_t>(next[joint->Joint]++)] = i;

        // The position is the last sort key, so a cell's joints stand side by side and in joint
        // order.
        std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
            return std::tie(a.first.x, a.first.y, a.first.z, a.second) < std::tie(b.first.x, b.first.y, b.first.z, b.second);
        });
        byCell_.resize(cells.size());
        cellRuns_.reserve(cells.size());
        // Points to the run being extended. It stays valid while further cells are added, because
        // an unordered_map does not move its elements.
        std::pair<int, int>* run = nullptr;
        for (std::size_t t = 0; t < cells.size(); ++t) {
            byCell_[t] = cells[t].second;
            // A new cell opens an empty run at this place and the increment below moves its end,
            // which is one past the last joint. Sorted cells A, A, B give A the run 0 to 2 and B
            // the run 2 to 3.
            if (t == 0 || !(cells[t].first == cells[t - 1].first))
                run = &cellRuns_.emplace(cells[t].first, std::pair<int, int>{static_cast<int>(t), static_cast<int>(t)})
                           .first->second;
            ++run->second;
        }
    }

    // Positions after i of joints with the same label or within the tolerance,
    // in joint order.
    void LaterMatches(int i, const CJoint& joint, std::vector<int>& out) const
    {
        // The caller's vector is reused from joint to joint, so whatever it held before must go
        // first.
        out.clear();
        // The next label's start serves as this run's end. This is why the array has one slot more
        // than there are labels: label 65535 reads slot 65536.
        for (int t = labelStart_[joint.Joint]; t < labelStart_[static_cast<std::size_t>(joint.Joint) + 1]; ++t)
            if (byLabel_[static_cast<std::size_t>(t)] > i) out.push_back(byLabel_[static_cast<std::size_t>(t)]);
        if (!std::isnan(joint.X) && !std::isnan(joint.Y) && !std::isnan(joint.Z)) {
            const CellKey c{CellOf(joint.X), CellOf(joint.Y), CellOf(joint.Z)};
            // All 27 cells around the joint are searched, since a match may lie just across a
            // border: 0.0019 is in cell 0 and 0.0021 in cell 1, though they are only 0.0002 apart.
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dz = -1; dz <= 1; ++dz) {
                        auto it = cellRuns_.find({c.x + dx, c.y + dy, c.z + dz});
                        if (it == cellRuns_.end()) continue;
                        for (int t = it->second.first; t < it->second.second; ++t) {
                            const int k = byCell_[static_cast<std::size_t>(t)];
                            // Taking only later positions reports a pair once, from its earlier
                            // joint. Sharing a cell is not enough, as a cell is wider than the
                            // tolerance. The joint can be used without a null test because null
                            // entries never got into the array.
                            if (k > i && SamePosition(joint, *body_.Joints.Get(k))) out.push_back(k);
                        }
                    }
        }
        // The cells are visited in no joint order, so the matches are sorted. A later joint with
        // both the same label and the same position was found twice and must be listed once.
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }

private:
    // The label is used directly as an index, so labels must stay below this number.
    static constexpr std::size_t kLabels = 65536;
    const CConfig& body_;
    std::vector<int> labelStart_; // byLabel_'s run of each label
    std::vector<int> byLabel_;    // positions by label, in joint order within a label
    std::vector<int> byCell_;     // positions by cell, in joint order within a cell
    std::unordered_map<CellKey, std::pair<int, int>, CellKeyHash> cellRuns_; // byCell_'s run of each cell
};

bool IsGivenSlopeJoint(std::uint16_t label) { return label != kNoSlopeJoint; }

} // namespace

// Checks the bodies one after another: first the body's name and the load cases its wire loads
// refer to, then its records in twelve steps. A null body is skipped, and a stop ends the walk
// over the remaining bodies too.
void CModelChecker::CheckForErrors_Bodies()
{
    std::unordered_set<std::string> names;
    std::unordered_set<std::string> loadCases;
    // The labels are collected once, so that a wire load needs a single lookup and not a walk over
    // the load cases.
    for (int i = 1; i <= Model->LoadCaseCount(); ++i) loadCases.insert(Model->GetLoadCaseLabel(static_cast<std::uint16_t>(i)));
    for (int b = 1; b <= Model->BodyCount(); ++b) {
        CBody* body = Model->GetBody(b);
        if (!body) continue;
        // Set before the first report, so that the messages about this body come under its header.
        currentBody_ = b;
        // The first body with a name passes; the second and later ones are reported.
        if (!names.insert(body->Name).second) Report("  Error BD1 - Body %s has been repeated.", body->Name.c_str());
        for (int w = 1; w <= body->WireLoadCount(); ++w) {
            const CWireLoad* load = body->WireLoads.Get(w);
            if (load && !loadCases.count(load->WireLoad))
                Report("  Error BD2 - Body %s Wire Load Case %s has not been defined.", body->Name.c_str(),
                       load->WireLoad.c_str());
        }
        // The records in their fixed order, each followed by the stop test.
        for (int step = 1; step <= 12; ++step) {
            switch (step) {
            case 1: CheckForErrors_Joints(body); break;
            case 2: CheckForErrors_Attachments(body); break;
            case 3: CheckForErrors_Plates(body); break;
            case 4: CheckForErrors_Members(body); break;
            case 5: CheckForErrors_MemberGroups(body); break;
            case 6: CheckForErrors_Supports(body); break;
            case 7: CheckForErrors_WindPanels(body); break;
            case 8: CheckForErrors_Ladders(body); break;
            case 9: CheckForErrors_Platforms(body); break;
            case 10: CheckForErrors_JointLoads(body); break;
            case 11: CheckForErrors_VStringLoads(body); break;
            default: CheckForErrors_WireLoads(body); break;
            }
            // The steps return early by themselves when stopped but do not say so, so the test is
            // made again here before the next record kind is begun.
            if (IsStopped()) {
                currentBody_ = 0;
                return;
            }
        }
    }
    currentBody_ = 0;
}

void CModelChecker::CheckForErrors_Joints(CConfig* body)
{
    // Built completely before the jobs start. LaterMatches only reads it, so the jobs can share it
    // without a lock.
    const JointIndex index(*body);
    // Every joint's later matches are found first, runs of joints side by side;
    // the messages then come in joint order as one loop gives them.
    const int count = body->Joints.Count();
    // Joints are numbered from 1, so slot 0 stays unused. The vector has its full size before the
    // jobs start, and a job writes only the slots of the joints it was given.
    std::vector<std::vector<int>> later(static_cast<std::size_t>(count) + 1);
    ForEachItemRun(count, kJointsPerMatchJob, [&](int first, int last) {
        std::vector<int> found;
        for (int i = first; i <= last; ++i)
            if (const CJoint* joint = body->Joints.Get(i)) {
                // The search clears the vector itself, so one per job serves its whole run. Only
                // joints with matches get a copy, which leaves the usual slot empty and without an
                // allocation.
                index.LaterMatches(i, *joint, found);
                if (!found.empty()) later[static_cast<std::size_t>(i)] = found;
            }
    });
    for (int i = 1; i <= count; ++i) {
        if (IsStopped()) return;
        const CJoint* joint = body->Joints.Get(i);
        if (!joint) continue;
        const int label = joint->Joint;
        // A joint with this mark gets one message chosen by its status, 1 to 3 naming X, Y or Z,
        // and none of the tests below, which need its coordinates and label.
        if (joint->WorkValue) {
            switch (joint->CoordinateStatus) {
            case 1: Report("  Error JT10 - X coordinate not found for joint %d.", label); break;
            case 2: Report("  Error JT10 - Y coordinate not found for joint %d.", label); break;
            case 3: Report("  Error JT10 - Z coordinate not found for joint %d.", label); break;
            case 4: Report("  Error JT11 - Joint %d was not defined.", label); break;
            default: Report("  Error JT13 - Unexpected error for joint %d.", label); break;
            }
            continue;
        }
        if (joint->CoordinateStatus == 5) {
            Report("  Error JT12 - Joint %d can have only one coordinate specified.", label);
            return;
        }
        // Labels 1 to 65000 pass. A joint with an invalid label is still checked further, so it
        // may be reported again below.
        if (label == 0 || label > 65000) Report("  Error JT2 - Invalid joint label %d.", label);
        const std::uint16_t jc1 = joint->SJ[0], jc2 = joint->SJ[1];
        if (IsGivenSlopeJoint(jc1) && IsGivenSlopeJoint(jc2)) {
            if (jc1 == jc2) Report("  Error JT4 - Joint %d slope joints JC1 and JC2 must be different.", label);
            if (!body->GetJoint(jc1) && !body->GetJoint(jc2))
                Report("  Error JT6 - Joint %d invalid slope joint JC1 (or JC2).", label);
        }
        if (IsStopped()) return;
        // One message for each later match. Three joints labelled 5 give three equal reports, of
        // which AddMessage keeps one as long as nothing else is reported in between.
        for (int k : later[static_cast<std::size_t>(i)]) {
            const CJoint* other = body->Joints.Get(k);
            // The label is compared first, so a joint repeated with both label and position is
            // reported as repeated and not as sharing coordinates.
            if (other->Joint == joint->Joint)
                Report("  Error JT7 - Joint %d has been repeated.", label);
            else
                Report("  Error JT8 - Joint %d and %d have the same coordinates.", label, other->Joint);
        }
        if (IsStopped()) return;
    }
}

// Gives an attachment at most one message: a repeated label, an unknown type or its first
// undefined joint, tested in that order.
void CModelChecker::CheckForErrors_Attachments(CConfig* body)
{
    std::unordered_set<std::string> labels;
    for (int i = 1; i <= body->WireAttachmentCount(); ++i) {
        if (IsStopped()) return;
        const CWireAttachment* attachment = body->WireAttachments.Get(i);
        if (!attachment) continue;
        const char* label = attachment->WireAttachment.c_str();
        // The first attachment with a label is checked in full; a later one with the same label is
        // only reported as repeated.
        if (!labels.insert(attachment->WireAttachment).second) {
            Report("  Error AT1 - Label %s has been defined more than once. Each label must be unique.", label);
            continue;
        }
        const std::string& type = attachment->Type;
        // Zero stands for a type not in the table. For a known type this is how many of the four
        // joints are looked at: with 2, Jnt3 and Jnt4 may hold anything.
        int tested = 0;
        for (const AttachmentTypeEntry& known : AttachmentTypes())
            if (type == known.code) tested = known.joints;
        if (tested == 0) {
            Report("  Error AT2 - Invalid Type for attachment %s.", label);
            continue;
        }
        const std::uint16_t joints[4] = {attachment->Jnt1, attachment->Jnt2, attachment->Jnt3, attachment->Jnt4};
        for (int j = 0; j < tested; ++j) {
            if (body->GetJoint(joints[j])) continue;
            Report("  Error AT3 - Joint Jnt%d (%d) for attachment %s has not been defined.", j + 1, joints[j], label);
            break;
        }
    }
}

// Gives a plate at most one message. The slots are read in order, and the first joint that is
// undefined or repeated ends the plate.
void CModelChecker::CheckForErrors_Plates(CConfig* body)
{
    for (int i = 1; i <= body->PlateCount(); ++i) {
        if (IsStopped()) return;
        const CPlate* plate = body->Plates.Get(i);
        if (!plate) continue;
        int count = 0;
        bool reported = false;
        for (int s = 0; s < 8 && !reported; ++s) {
            const std::uint16_t label = plate->Plate[s];
            // A zero slot is empty. It is skipped rather than taken as the end, so joints after a
            // gap still count.
            if (!label) continue;
            ++count;
            if (!body->GetJoint(label)) {
                Report("  Error PL1 - Joint %d has not been defined.", label);
                reported = true;
                break;
            }
            // Only later slots are compared, since earlier ones have already been compared with
            // this one. A plate with joints 1, 2, 1 is reported at its first slot.
            for (int t = s + 1; t < 8; ++t)
                if (plate->Plate[t] == label) {
                    Report("  Error PL4 - Joint %d has been repeated.", label);
                    reported = true;
                    break;
                }
        }
        // The count is complete only when no finding ended the loop early. Slots 4, 0, 9 with the
        // rest empty give 2 joints and this message.
        if (!reported && count < 3) Report("  Error PL3 - Plates require at least 3 joints.");
    }
}

void CModelChecker::CheckForErrors_Members(CConfig* body)
{
    // Members by their pair of end joints, whichever end comes first: positions
    // sorted by that pair, then by position, so that the members after one with
    // the same ends follow it in the order.
    auto endsKey = [](const CMember& m) {
        // The smaller label goes into the upper 16 bits, so the direction of the member does not
        // matter: ends 7 and 3 and ends 3 and 7 both give 3 * 65536 + 7 = 196615.
        const std::uint16_t a = std::min(m.JtA, m.JtB), b = std::max(m.JtA, m.JtB);
        return (static_cast<std::uint32_t>(a) << 16) | b;
    };
    std::vector<std::pair<std::uint32_t, int>> byEnds;
    byEnds.reserve(static_cast<std::size_t>(body->MemberCount()));
    for (int i = 1; i <= body->MemberCount(); ++i)
        if (const CMember* member = body->Members.Get(i)) byEnds.push_back({endsKey(*member), i});
    std::sort(byEnds.begin(), byEnds.end());
    // Leads from a member's position back to its place in the sorted list. Null members keep 0,
    // which is never read because the loop below skips them.
    std::vector<int> placeOf(static_cast<std::size_t>(body->MemberCount()) + 1, 0);
    for (std::size_t t = 0; t < byEnds.size(); ++t) placeOf[static_cast<std::size_t>(byEnds[t].second)] = static_cast<int>(t);

    for (int i = 1; i <= body->MemberCount(); ++i) {
        if (IsStopped()) return;
        const CMember* member = body->Members.Get(i);
        if (!member) continue;
        const CJoint* a = body->GetJoint(member->JtA);
        const CJoint* b = body->GetJoint(member->JtB);
        const char* label = member->Member.c_str();
        const int jtA = member->JtA, jtB = member->JtB;
        const bool aMissing = !a, bMissing = !b;
        // The order of the tests keeps null joints from being read: a is used only once it is
        // known to exist. With JtA unresolved and JtB missing, the message is the one for JtB.
        if (aMissing || (!bMissing && a->WorkValue)) {
            Report("  Error ME4 - Joint JtA for member %s(%d,%d) has not been defined.", label, jtA, jtB);
            continue;
        }
        if (bMissing || b->WorkValue) {
            Report("  Error ME5 - Joint JtB for member %s(%d,%d) has not been defined.", label, jtA, jtB);
            continue;
        }
        // From here on both joints exist. The tests go on one at a time, and the first that fails
        // ends this member.
        if (a->Joint == b->Joint) {
            Report("  Error ME6 - Member %s(%d,%d) has the same starting and ending joints.", label, jtA, jtB);
            continue;
        }
        if (!member->MemberGroup) {
            Report("  Error ME3 - Member %s(%d,%d) was not defined in Member Groups.", label, jtA, jtB);
            continue;
        }
        // The limits themselves, -360 and 360, are accepted.
        if (member->Beta < -360.0 || member->Beta > 360.0) {
            Report("  Error ME8 - Member %s(%d,%d) has an invalid rotation angle.", label, jtA, jtB);
            continue;
        }
        const std::uint32_t key = endsKey(*member);
        // Starts one place after the member itself and ends with the first different key. Three
        // members between the same joints give three messages: first with second, first with
        // third, second with third. The other member may be one whose own checks fail, for example
        // because it has no member group.
        for (std::size_t t = static_cast<std::size_t>(placeOf[static_cast<std::size_t>(i)]) + 1;
             t < byEnds.size() && byEnds[t].first == key; ++t) {
            const CMember* other = body->Members.Get(byEnds[t].second);
            Report("  Error ME9 - Member %s(%d,%d) has the same connecting joints as member %s(%d,%d).", label, jtA,
                   jtB, other->Member.c_str(), other->JtA, other->JtB);
        }
    }
}

void CModelChecker::CheckForErrors_Supports(CConfig* body)
{
    // How many supports have been seen so far for a joint label.
    std::unordered_map<std::uint16_t, int> earlier;
    for (int j = 1; j <= body->SupportCount(); ++j) {
        if (IsStopped()) return;
        const CSupport* support = body->Supports.Get(j);
        if (!support) continue;
        // Takes the number of earlier supports on this joint, 0 for a new label, and then counts
        // this one. It stands before the tests below so that a support they skip is still counted
        // for later ones.
        const int before = earlier[support->Support]++;
        const CJoint* joint = body->GetJoint(support->Support);
        if (!joint) continue;
        if (joint->PS != 1) {
            Report("  Error SU5 - Joint %d must be primary.", support->Support);
            continue;
        }
        // One report for each earlier support, so the third on a joint reports twice. The lines
        // are equal and adjacent, and AddMessage keeps one.
        for (int k = 0; k < before; ++k) Report("  Error SU3 - Joint %d has been repeated.", support->Support);
    }
}

// Compares the horizontal distance between the two joints with their difference in height. A run
// of 3 in X and 4 in Y is 5 long: with a height of 4 the ladder is reported, with 6 it passes. The
// sign of the height does not matter.
void CModelChecker::CheckForErrors_Ladders(CConfig* body)
{
    for (int i = 1; i <= body->LadderCount(); ++i) {
        if (IsStopped()) return;
        const CLadder* ladder = body->Ladders.Get(i);
        if (!ladder) continue;
        const CJoint* a = body->GetJoint(ladder->Jnt1);
        const CJoint* b = body->GetJoint(ladder->Jnt2);
        // Only the first missing joint is named, and the slope is computed only when both exist.
        if (!a)
            Report("  Error LD1 - Ladder joint %d was not defined.", ladder->Jnt1);
        else if (!b)
            Report("  Error LD1 - Ladder joint %d was not defined.", ladder->Jnt2);
        else if (std::sqrt((a->X - b->X) * (a->X - b->X) + (a->Y - b->Y) * (a->Y - b->Y)) > std::fabs(a->Z - b->Z))
            Report("  Error LD2 - Ladder (%d, %d) slope must be greater than 45 degrees.", ladder->Jnt1, ladder->Jnt2);
    }
}

void CModelChecker::CheckForErrors_Platforms(CConfig* body)
{
    for (int i = 1; i <= body->PlatformCount(); ++i) {
        if (IsStopped()) return;
        const CPlatform* platform = body->Platforms.Get(i);
        if (!platform) continue;
        const CJoint* a = body->GetJoint(platform->Jnt1);
        const CJoint* b = body->GetJoint(platform->Jnt2);
        if (!a)
            Report("  Error PF1 - Platform joint %d was not defined.", platform->Jnt1);
        else if (!b)
            Report("  Error PF1 - Platform joint %d was not defined.", platform->Jnt2);
        else if (std::fabs(a->Z - b->Z) * 12.0 > 1.0)
            Report("  Error PF2 - Platform (%d, %d) Z coordinates must be equal.", platform->Jnt1, platform->Jnt2);
    }
}

// Looks only at the attachment a wire load names. Its load case has been checked in
// CheckForErrors_Bodies, which does so before this step.
void CModelChecker::CheckForErrors_WireLoads(CConfig* body)
{
    for (int i = 1; i <= body->WireLoadCount(); ++i) {
        if (IsStopped()) return;
        const CWireLoad* load = body->WireLoads.Get(i);
        if (load && !body->FindWireAttachment(load->Attach))
            Report("  Error WL1 - Attachment %s has not been defined.", load->Attach.c_str());
    }
}

void CModelChecker::CheckForWarnings_MemberOverlaps(CConfig* body)
{
    for (int i = 1; i <= body->MemberCount(); ++i) {
        if (IsStopped()) return;
        const CMember* member = body->Members.Get(i);
        // Only members of a primary group are of interest, and a member without a list of joints
        // lying on it has nothing to report.
        if (!member || !member->MemberGroup || !member->MemberGroup->IsPrimary() || !member->JointsOnMember) continue;
        for (const CJoint* joint : member->JointsOnMember->Joints)
            if (joint && joint->PS == 1)
                Report("  Warning ME1 - Member %s(%d,%d) overlaps joint %d.", member->Member.c_str(), member->JtA,
                       member->JtB, joint->Joint);
    }
}

void CModelChecker::CheckForWarnings_Supports(CConfig* body)
{
    // For other kinds of analysis there is nothing to warn about.
    if (Model->Analysis != AnalysisType::Truss) return;
    for (int i = 1; i <= body->SupportCount(); ++i) {
        if (IsStopped()) return;
        const CSupport* support = body->Supports.Get(i);
        if (!support) continue;
        const double rotations[3] = {support->Rx, support->Ry, support->Rz};
        bool ignored = false;
        for (double r : rotations) {
            // For this type any rotation that is given counts, even 0, while for a spring a 0 is
            // the same as none. A given Rx of 0 therefore warns here but not in the spring case
            // below.
            if (support->Type == CSupport::kSpecDef && !IsMissing(r)) ignored = true;
            if (support->Type == CSupport::kSpring && !IsMissing(r) && r != 0.0) ignored = true;
        }
        // Reported after the loop, so a support with several such rotations gives one warning.
        if (ignored) Report("  Warning SU1 - Joint %d has rotational supports that will be ignored.", support->Support);
    }
}

// Works on a generated configuration, so supports, members and plates are the ones it contains and
// not those of a single body.
void CModelChecker::CheckForWarnings_Joints(CConfig* config)
{
    // Gathered once, so that the test at the end of the loop is a lookup for each joint.
    std::unordered_set<std::uint16_t> supported;
    for (int i = 1; i <= config->SupportCount(); ++i)
        if (const CSupport* support = config->Supports.Get(i)) supported.insert(support->Support);
    const bool truss = Model->Analysis == AnalysisType::Truss;
    for (int i = 1; i <= config->JointCount(); ++i) {
        if (IsStopped()) return;
        const CJoint* joint = config->Joints.Get(i);
        if (!joint) continue;
        // Reported for any kind of analysis, unlike the member count below, which is for trusses.
        if (joint->RestraintKind == 1)
            Report("  Warning JT14 - Joint %d will have a 3 axis artificial restraint applied.", joint->Joint);
        if (IsStopped()) return;
        if (!truss || joint->PS != 1 || !joint->ConnectedMembers) continue;
        int primaryMembers = 0;
        for (const CMember* member : *joint->ConnectedMembers) {
            if (member && member->MemberGroup && member->MemberGroup->IsPrimary()) ++primaryMembers;
            // Two are enough to settle the question, so the rest of a long member list is not
            // walked.
            if (primaryMembers == 2) break;
        }
        // Warns when exactly one primary member meets the joint and neither a support nor a plate
        // holds it. The plate test comes last because it walks the plates, and the earlier
        // conditions spare most joints that cost.
        if (primaryMembers == 1 && !supported.count(joint->Joint) && !config->IsJointInPlate(joint->Joint))
            Report("  Warning JT1 - Joint %d is connected to less than 2 primary members.", joint->Joint);
    }
}
