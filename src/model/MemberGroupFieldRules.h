#pragma once
// The rules between the fields of one member group record, stated once. The
// member group pages, the edit grid's section and material cells, bulk modify,
// the generation, the redundant design, the section search and the leg
// rewrite ask them here. `MemberGroupFieldRules()` lists them, each with the
// items it joins and the messages it is refused with today: the input check's,
// where the input check tests the rule's items, and the page's where it
// differs. A new rule between member group fields is one row there and, where
// code must follow it, one function here.

#include <array>
#include <string>
#include <vector>

// ---- where a group's section and material come from

// A member type whose groups take their section and material from the
// redundant they name (MType 10, 11 and 12).
bool IsRedundantMemberType(int mtype);
// The redundant a group takes when it is given a redundant type without one.
inline constexpr const char* kDefaultRedundant = "Def";

// Where the general page takes a group's section and material from: a
// redundant type from its redundant; otherwise, when the group is continuous,
// from the group it names; otherwise from its own Section and Mat.
enum class GroupSectionSource { Own, Continuous, Redundant };
GroupSectionSource SectionSourceOf(int mtype, bool continuous);

// ---- braced lengths

// One axis's braced length is one of three kinds, the compression page's
// buttons in their order: two joints, a length in feet, a ratio of the
// member's length.
enum class BracingKind { Joints = 0, Length = 1, Ratio = 2 };
inline constexpr int kBracingKindCount = 3;
struct BracingAxis {
    const char* name;                                      // "X", "Z"
    std::array<const char*, kBracingKindCount> keywords;   // by kind: "Jtx", "Lx", "Kx"
    std::array<const char*, kBracingKindCount> yKeywords;  // the Y forms read as the axis (Z): "Jty" ...; null for X
};
// The X axis, then the Z axis (its Y forms with it).
const std::array<BracingAxis, 2>& BracingAxes();
// The kinds in the order the analysis applies them where a line gives more
// than one for an axis, each later one overriding: the length, the ratio, the
// joints. The page shows the one the analysis uses.
const std::array<BracingKind, kBracingKindCount>& BracingPrecedence();

// ---- equations

// The compression page's equation modes, in the order of its buttons.
enum class EquationMode { Auto = 0, Direct = 1, Connections = 2 };
// The Eq code (2 to 10, `EquationWord` in modelfile/MemberGroupRecord.h) of an
// end restraint (0 unrestrained, 1 one end, 2 both ends) and an eccentricity
// (0 concentric, 1 concentric/normal, 2 normal); and back (false for Auto, 1,
// or a code outside 2 to 10).
int ConnectionEquationCode(int endRestraint, int eccentricity);
bool ConnectionOfEquationCode(int code, int& endRestraint, int& eccentricity);
// The direct equations the page lists (6 to 9 after "Not Specified"); the
// input check takes 0 and 5 as well.
inline constexpr int kFirstListedEquation = 6;
inline constexpr int kLastListedEquation = 9;

// ---- the table

enum class MemberGroupFieldRuleId { RedundantType, Continuous, Bracing, Equations };
struct MemberGroupFieldRule {
    MemberGroupFieldRuleId id;
    const char* items;         // the keywords the rule joins
    const char* rule;          // what it says
    const char* checkMessage;  // the input check's message for the rule's items ("" none)
    const char* pageMessage;   // the page's refusal under the rule, where it differs ("" none)
};
const std::vector<MemberGroupFieldRule>& MemberGroupFieldRules();
const MemberGroupFieldRule& MemberGroupFieldRuleOf(MemberGroupFieldRuleId id);
