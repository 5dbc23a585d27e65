#pragma once
// CLegPatternDefinition: one face arrangement of a leg pattern for one number of
// brace points. Joints are placed by a ratio along the line between two ends
// (reference points "1" top of leg, "2" top right diagonal, "3" top left
// diagonal, "4" support, or earlier joints); members join two such ends.
//
// Owned by its CLegPattern; filled while the catalogue loads, read-only after.

#include "model/Common.h"

#include <map>
#include <string>
#include <vector>

class CLegPatternDefinition {
public:
    struct JointData {
        std::string Label;
        std::string From;
        std::string To;
        double Ratio = 0.0;
    };
    struct MemberData {
        std::string Label;
        std::string Face; // "L", "R" or "D"
        std::string kz;   // "X", "2" or "" (kz = 1)
        std::string kx;   // "" for kx = 1, else the factor
        std::string From;
        std::string To;
    };

    // Reads one "  Joint =" or "  Member =" line; false for any other line, a
    // repeated joint label or a member end that is neither "1" to "4" nor a
    // joint read before.
    bool ReadLine(const std::string& line);

    // Joints in the order their lines were read.
    const std::vector<JointData>& GetJoints() const { return joints_; }
    const JointData* FindJoint(const std::string& label) const;
    const std::vector<MemberData>& GetMembers() const { return members_; }
    const StringList& GetMemberLabels() const { return memberLabels_; }
    int GetMemberLabelCount() const { return static_cast<int>(memberLabels_.size()); }
    // Distinct labels among the members of one face ("" counts all members).
    int CountMemberLabels(const std::string& face) const;

    // Whether a "Brace Points =" line of the data selected this definition.
    bool IsDefined() const { return defined_; }
    void SetDefined() { defined_ = true; }

private:
    bool ReadJoint(const std::string& value);
    bool ReadMember(const std::string& value);

    std::vector<JointData> joints_;
    std::map<std::string, std::size_t> jointIndex_;
    std::vector<MemberData> members_;
    StringList memberLabels_;
    bool defined_ = false;
};
