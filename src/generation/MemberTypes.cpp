#include "generation/MemberTypes.h"

const char* GetMemberTypeDescription(int mtype)
{
    switch (mtype) {
    case 2: return "Primary - T/C X bracing";
    case 3: return "Primary - Main leg above leg extension";
    case -3: return "Primary - Main leg in leg extension";
    case 4: return "Primary - Main comp cross arm & ground wire peaks";
    case -4: return "Primary - Hanger in cross arm";
    case 5: return "Secondary - above leg extension";
    case -5: return "Secondary - in leg extension";
    case 6: return "Primary - Leg diagonal";
    case 7: return "Primary - Dummy member";
    case 8: return "Primary - Guy Wire";
    case 9: return "Secondary - Xbrace";
    case 10: return "Secondary - Redundant";
    case 11: return "Secondary - Redundant X brace";
    case 12: return "Primary - Redundant";
    default: return "Primary - Any T/C member not described below";
    }
}

DeadLoadFactorKind GetDeadLoadFactorKind(int mtype)
{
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
    return primaryFactor;
}
