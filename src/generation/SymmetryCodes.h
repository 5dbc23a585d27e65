#pragma once
// What the symmetry codes of JOINT and MEMBER records generate: the joints a
// joint's ICD code places beside it and the members a member's IQ code makes
// from the joint sets of its two ends. Generation builds the body from these;
// the reorder tool reads them to write generated elements out and to find the
// joint sets it folds back.

#include <optional>
#include <vector>

// The plan position (x, y) and label offset of one joint a symmetry code creates.
struct SymmetricJoint {
    int offset;
    double x;
    double y;
};

// The joints an ICD code creates for its joint at (x, y), in label order: none
// for code 4, nothing for a code without a rule. Codes 5 and 7 put their joint
// on the Y axis and create joints on the X axis at the distance g.
std::optional<std::vector<SymmetricJoint>> SymmetricJoints(int icd, double x, double y, double g);

// One end of a member in a symmetry code's table: the defining member's end A or
// B plus a label offset.
struct EndRule {
    char base; // 'A' or 'B'
    int offset;
};

struct MemberRule {
    EndRule from;
    EndRule to;
    bool flip; // BETA + 180
};

struct IqRow {
    int iq;
    EndRule definingEnd; // the defining member's new second end
    std::vector<MemberRule> generated;
};

// The row of an IQ code; null for a code without one.
const IqRow* FindIqRow(int iq);

// The joint label an end names, from the defining member's ends a and b.
inline int Resolve(const EndRule& end, int a, int b) { return (end.base == 'A' ? a : b) + end.offset; }
