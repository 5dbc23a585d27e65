// Wire loads and V-string loads of a configuration: the wire loads of each
// attachment become joint loads (or a V-string load for a V-string
// attachment), then every V-string load is resolved onto its two joints.

#include "generation/VStringLoads.h"
#include "model/Config.h"
#include "model/Joint.h"
#include "model/JointLoad.h"
#include "model/LoadCase.h"
#include "model/ModelData.h"
#include "model/VStringLoad.h"
#include "model/WireAttachment.h"
#include "model/WireLoad.h"

#include <array>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

struct SideSums {
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
    bool IsZero() const { return X == 0.0 && Y == 0.0 && Z == 0.0; }
    void Add(double x, double y, double z)
    {
        X += x;
        Y += y;
        Z += z;
    }
};

// Slots 0, 1 hold side 1 (the positive X side of a double attachment), slots
// 2, 3 side 2.
std::array<std::uint16_t, 4> AttachmentSlots(const CConfig& config, const CWireAttachment& attachment)
{
    std::array<std::uint16_t, 4> slots = {attachment.Jnt1, attachment.Jnt2, attachment.Jnt3, attachment.Jnt4};
    const std::string& type = attachment.Type;
    if (type == "S2" || type == "D2") {
        const CJoint* one = config.GetJoint(attachment.Jnt1);
        const CJoint* two = config.GetJoint(attachment.Jnt2);
        if (one && two && two->X > one->X) std::swap(slots[0], slots[1]);
    } else if (type == "D4") {
        const CJoint* joints[4];
        for (int k = 0; k < 4; ++k) joints[k] = config.GetJoint(slots[static_cast<std::size_t>(k)]);
        if (joints[0] && joints[1] && joints[2] && joints[3]) {
            const std::array<std::uint16_t, 4> given = slots;
            slots = {0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                const std::size_t side = joints[k]->X >= 0.0 ? 0 : 2;
                slots[slots[side] == 0 ? side : side + 1] = given[static_cast<std::size_t>(k)];
            }
        }
    }
    return slots;
}

void AddWireJointLoad(CConfig& config, const std::string& loadCase, std::uint16_t joint, const SideSums& sums)
{
    // A slot without joint label has nowhere to put the load; the model
    // checker reports the attachment's missing joint.
    if (joint == 0) return;
    CJointLoad load;
    load.JointLoad = loadCase;
    load.Joint = joint;
    load.FX = sums.X;
    load.FY = sums.Y;
    load.FZ = sums.Z;
    config.AddJointLoadCopy(&load);
}

// Joint loads on the labelled slots of one side, sharing the sums when both hold a label.
void AddSideLoads(CConfig& config, const std::string& loadCase, std::uint16_t first, std::uint16_t second,
                  SideSums sums)
{
    const double divisor = first != 0 && second != 0 ? 2.0 : 1.0;
    sums.X /= divisor;
    sums.Y /= divisor;
    sums.Z /= divisor;
    AddWireJointLoad(config, loadCase, first, sums);
    AddWireJointLoad(config, loadCase, second, sums);
}

} // namespace

void CConfig::DistributeWireLoads()
{
    if (WireAttachments.IsEmpty() || WireLoads.IsEmpty()) return;
    // The wire loads of each attachment label in file order, so that each
    // attachment and load case scans only its own loads.
    std::unordered_map<std::string, std::vector<const CWireLoad*>> byAttachment;
    for (const auto& wireLoad : WireLoads)
        if (wireLoad) byAttachment[wireLoad->Attach].push_back(wireLoad.get());

    const int loadCases = Model ? Model->LoadCaseCount() : 0;
    // New loads are appended to the arrays being read below; take the
    // attachments as they are now.
    const int attachments = WireAttachmentCount();
    for (int a = 1; a <= attachments; ++a) {
        const CWireAttachment* attachment = WireAttachments.Get(a);
        if (!attachment) continue;
        const auto found = byAttachment.find(attachment->WireAttachment);
        if (found == byAttachment.end()) continue;
        const std::string& type = attachment->Type;
        const bool single = type == "S1" || type == "SV" || type == "D1";
        const bool split = type == "D2" || type == "D4" || type == "S2";
        if (!single && !split) continue;
        const std::array<std::uint16_t, 4> slots = AttachmentSlots(*this, *attachment);

        for (int i = 1; i <= loadCases; ++i) {
            const CLoadCase* loadCase = Model->GetLoadCase(static_cast<std::uint16_t>(i));
            if (!loadCase) continue;
            const std::string& label = loadCase->LoadCase;
            SideSums side1;
            SideSums side2;
            for (const CWireLoad* wireLoad : found->second) {
                if (wireLoad->WireLoad != label) continue;
                if (single) {
                    side1.Add(wireLoad->FX, wireLoad->FY, wireLoad->FZ);
                } else if (wireLoad->FX > 0.0) {
                    side1.Add(wireLoad->FX, wireLoad->FY, wireLoad->FZ);
                } else if (wireLoad->FX < 0.0) {
                    side2.Add(wireLoad->FX, wireLoad->FY, wireLoad->FZ);
                } else {
                    side1.Add(0.0, wireLoad->FY / 2.0, wireLoad->FZ / 2.0);
                    side2.Add(0.0, wireLoad->FY / 2.0, wireLoad->FZ / 2.0);
                }
            }
            if (type == "S2") {
                // A single-joint pair carries the net longitudinal pull on one joint.
                const double net = side1.X + side2.X;
                side1.X = net >= 0.0 ? net : 0.0;
                side2.X = net >= 0.0 ? 0.0 : net;
            }

            if (!side1.IsZero()) {
                if (type == "SV") {
                    CVStringLoad vstring;
                    vstring.VStringLoad = label;
                    vstring.Jnt1 = slots[0];
                    vstring.Jnt2 = slots[1];
                    vstring.Angle = attachment->Angle;
                    vstring.H = attachment->H;
                    vstring.PX = side1.X;
                    vstring.PY = side1.Y;
                    vstring.PZ = side1.Z;
                    AddVStringLoadCopy(&vstring);
                } else if (type == "D4") {
                    AddSideLoads(*this, label, slots[0], slots[1], side1);
                } else {
                    AddWireJointLoad(*this, label, slots[0], side1);
                }
            }
            if (!side2.IsZero()) {
                if (type == "D4")
                    AddSideLoads(*this, label, slots[2], slots[3], side2);
                else if (type == "S2" || type == "D2")
                    AddWireJointLoad(*this, label, slots[1], side2);
            }
        }
    }
}

void CConfig::CalculateVStringLoads()
{
    for (const auto& load : VStringLoads)
        if (load) ResolveVStringLoad(*load, GetJoint(load->Jnt1), GetJoint(load->Jnt2));
    VStringLoadsDone = 1;
}

CVStringCalcData& CConfig::GetVStringLoads()
{
    if (!VStringLoadsDone) CalculateVStringLoads();
    return VStringData;
}
