/*
 * Holds the rules that join a member group's fields, as small functions over integers and enums
 * and as function-local static tables. SectionSourceOf builds on IsRedundantMemberType, the two
 * equation code functions are inverses of each other, and MemberGroupFieldRuleOf searches the
 * table that MemberGroupFieldRules returns. The tables are built on the first call and handed out
 * by const reference.
 */
#include "model/MemberGroupFieldRules.h"

bool IsRedundantMemberType(int mtype) { return mtype == 10 || mtype == 11 || mtype == 12; }

GroupSectionSource SectionSourceOf(int mtype, bool continuous)
{
    // The redundant test comes first: type 10 with continuous true gives Redundant, not
    // Continuous.
    if (IsRedundantMemberType(mtype)) return GroupSectionSource::Redundant;
    return continuous ? GroupSectionSource::Continuous : GroupSectionSource::Own;
}

const std::array<BracingAxis, 2>& BracingAxes()
{
    // The keyword arrays are indexed by BracingKind, so their order must follow that enum. The X
    // axis has null Y forms, which a reader must test for.
    static const std::array<BracingAxis, 2> axes = {{
        {"X", {"Jtx", "Lx", "Kx"}, {nullptr, nullptr, nullptr}},
        {"Z", {"Jtz", "Lz", "Kz"}, {"Jty", "Ly", "Ky"}},
    }};
    return axes;
}

const std::array<BracingKind, kBracingKindCount>& BracingPrecedence()
{
    static const std::array<BracingKind, kBracingKindCount> order = {BracingKind::Length, BracingKind::Ratio,
                                                                     BracingKind::Joints};
    return order;
}

// Restraint 1 with eccentricity 2 gives 2 + 3 + 2 = 7; back, 7 - 2 = 5 gives 5 / 3 = 1 and 5 % 3 =
// 2. Arguments must be 0 to 2, or codes collide: (0, 3) and (1, 0) both give 5.
int ConnectionEquationCode(int endRestraint, int eccentricity) { return 2 + 3 * endRestraint + eccentricity; }

bool ConnectionOfEquationCode(int code, int& endRestraint, int& eccentricity)
{
    // A refused code leaves both outputs as the caller had them.
    if (code < 2 || code > 10) return false;
    endRestraint = (code - 2) / 3;
    eccentricity = (code - 2) % 3;
    return true;
}

const std::vector<MemberGroupFieldRule>& MemberGroupFieldRules()
{
    using Id = MemberGroupFieldRuleId;
    static const std::vector<MemberGroupFieldRule> rules = {
        {Id::RedundantType, "MType, Redundant, Section, Mat",
         "A redundant type (10, 11, 12) takes its section and material from the redundant it names, "
         "\"Def\" when it is given none; the page then writes the Redundant and no Section or Mat.",
         "", ""},
        {Id::Continuous, "Cont, Section, Mat",
         "A continuous group takes its section and material from the group its Cont names; the page then "
         "writes the Cont and no Section or Mat, and refuses an empty Cont.",
         "Invalid integer in Cont field", "Please enter a valid label"},
        {Id::Bracing, "Jtx, Lx, Kx; Jtz, Lz, Kz (Jty, Ly, Ky)",
         "One braced length per axis: two joints, a length or a ratio; where a line gives more than one, the "
         "joints override the ratio, the ratio the length. An edit of one kind drops the axis's others.",
         "Invalid value in Lx field", "Please enter two joints separated by a comma."},
        {Id::Equations, "Eq, Eqx, Eqz (Eqy)",
         "One equation mode: Auto or a connection code is the Eq item, which overrides the direct equations in "
         "the analysis; the direct equations are Eqx and Eqz (6 to 9 on the page). An edit of one mode drops "
         "the other.",
         "Invalid integer in Eqx field", ""},
    };
    return rules;
}

const MemberGroupFieldRule& MemberGroupFieldRuleOf(MemberGroupFieldRuleId id)
{
    for (const MemberGroupFieldRule& rule : MemberGroupFieldRules())
        if (rule.id == id) return rule;
    // An id without a row gets the first rule, so the table must not be empty.
    return MemberGroupFieldRules().front();
}
