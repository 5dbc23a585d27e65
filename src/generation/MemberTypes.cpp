/*
 * Looks up a member type's text and picks its dead load factor, first sorting the type into a kind
 * so that one switch holds the grouping.
 */
#include "generation/MemberTypes.h"

#include "modelfile/MemberGroupRecord.h"

const char* GetMemberTypeDescription(int mtype) { return MemberTypeOf(mtype).text; }

DeadLoadFactorKind GetDeadLoadFactorKind(int mtype)
{
    // The sign counts: -3 is a leg, while 3 falls to the default and is primary.
    switch (mtype) {
    case 5:
    case -5:
    case 10:
    case 11:
        return DeadLoadFactorKind::Secondary;
    case 6:
    case -3:
        return DeadLoadFactorKind::Leg;
    case 7:
        return DeadLoadFactorKind::None;
    default:
        // Secondary X braces (9) carry weight like primary members.
        return DeadLoadFactorKind::Primary;
    }
}

double SelectDeadLoadFactor(int mtype, double legFactor, double primaryFactor, double secondaryFactor)
{
    switch (GetDeadLoadFactorKind(mtype)) {
    case DeadLoadFactorKind::Secondary: return secondaryFactor;
    case DeadLoadFactorKind::Leg: return legFactor;
    case DeadLoadFactorKind::None: return 0.0;
    case DeadLoadFactorKind::Primary: break;
    }
    // Primary breaks out to here, so type 9 gets primaryFactor.
    return primaryFactor;
}
