#include "modelfile/LineKinds.h"

#include "model/NumberText.h"

#include <algorithm>
#include <cstring>

namespace {

struct Prefix {
    const char* text;
    int code;
};

// Order matters: the first prefix that matches wins, so longer keywords come
// before the shorter ones they begin with ("WIND AREA" before "WIND", "JOINT
// LOAD" before "JOINT", the leg sub-lines before "LEG").
constexpr Prefix kLinePrefixes[] = {
    {"GENERAL INFO", kSectionOption},
    {"WIND PROFILE", kSectionOption},
    {"ADF", kSectionOption},
    {"SHAPE", kSectionOption},
    {"BOLT", kSectionOption},
    {"ANALYSIS", kSectionOption},
    {"REDUNDANT", kSectionOption},
    {"PROFILE", kSectionOption},
    {"WIND AREA", kSectionWindArea},
    {"WIND PANEL", kSectionWindPanel},
    {"WIND", kSectionOption},
    {"NONLINEAR", kSectionOption},
    {"DEAD LOAD FACTORS", kSectionOption},
    {"WORKER", kSectionOption},
    {"CAP", kSectionOption},
    {"KLR", kSectionOption},
    {"LIMIT", kSectionOption},
    {"CVA", kSectionOption},
    {"LOAD CASE", kSectionLoadCase},
    {"MAT", kSectionMaterial},
    {"SECTION", kSectionSection},
    {"CONFIGURATION", kSectionConfiguration},
    {"OUTLINE", kSectionOutline},
    {"JOINT LOAD", kSectionJointLoad},
    {"JOINT", kSectionJoint},
    {"WIRE ATTACHMENT", kSectionWireAttachment},
    {"MEMBER GROUP", kSectionMemberGroup},
    {"MEMBER", kSectionMember},
    {"PLATE", kSectionPlate},
    {"SUPPORT", kSectionSupport},
    {"LADDER", kSectionLadder},
    {"PLATFORM", kSectionPlatform},
    {"VSTRING", kSectionVStringLoad},
    {"WIRE LOAD", kSectionWireLoad},
    {"BODY", kSectionBody},
    {"  LEG TOP HEIGHT", kSectionLegTopHeight},
    {"  LEG HEIGHT", kSectionLegHeight},
    {"  LEG BOTTOM HEIGHT", kSectionLegBottomHeight},
    {"  LEG STUB HEIGHT", kSectionLegStubHeight},
    {"  LEG SECTION", kSectionLegSection},
    {"  LEG MATERIAL", kSectionLegMaterial},
    {"  LEG PATTERN", kSectionLegPattern},
    {"  LEG BRACEPOINTS", kSectionLegBracepoints},
    {"  LEG REDUNDANT", kSectionLegRedundant},
    {"  LEG BOLT COUNT", kSectionLegBoltCount},
    {"  LEG BOLT TYPE", kSectionLegBoltType},
    {"  LEG BOLT SHEAR PLANES", kSectionLegBoltShearPlanes},
    {"  LEG BOLT BEARING SURFACES", kSectionLegBoltBearingSurfaces},
    {"  LEG TENSION HOLES", kSectionLegTensionHoles},
    {"  LEG DIAGONAL SECTION", kSectionLegDiagonalSection},
    {"  LEG DIAGONAL MATERIAL", kSectionLegDiagonalMaterial},
    {"  LEG DIAGONAL PATTERN", kSectionLegDiagonalPattern},
    {"  LEG DIAGONAL BRACEPOINTS", kSectionLegDiagonalBracepoints},
    {"  LEG DIAGONAL REDUNDANT", kSectionLegDiagonalRedundant},
    {"  LEG DIAGONAL BOLT COUNT", kSectionLegDiagonalBoltCount},
    {"  LEG DIAGONAL BOLT TYPE", kSectionLegDiagonalBoltType},
    {"  LEG DIAGONAL BOLT SHEAR PLANES", kSectionLegDiagonalBoltShearPlanes},
    {"  LEG DIAGONAL BOLT BEARING SURFACES", kSectionLegDiagonalBoltBearingSurfaces},
    {"  LEG DIAGONAL TENSION HOLES", kSectionLegDiagonalTensionHoles},
    {"  LEG DESIGN", kSectionLegDesign},
    {"  LEG DIAGONAL STAGGER FACTOR", kSectionLegDiagonalStaggerFactor},
    {"  LEG OPTIMIZATION LEGSECTION", kSectionLegOptimizationLegSection},
    {"  LEG OPTIMIZATION DIAGONALSECTION", kSectionLegOptimizationDiagonalSection},
    {"  LEG OPTIMIZATION MAXSTRESS", kSectionLegOptimizationMaxStress},
    {"  LEG OPTIMIZATION LEGMINKLR", kSectionLegOptimizationLegMinKlr},
    {"  LEG OPTIMIZATION DIAGONALMINKLR", kSectionLegOptimizationDiagonalMinKlr},
    {"  LEG OPTIMIZATION DIAGONALMINTH", kSectionLegOptimizationDiagonalMinTh},
    {"  LEG OPTIMIZATION WBRACELIMIT", kSectionLegOptimizationWBraceLimit},
    {"  LEG COMMENT", kSectionLegComment},
    {"LEG", kSectionLeg},
    {"COMPONENT CONFIGURATION", kSectionComponentConfiguration},
    {"INSULATOR", kSectionInsulator},
    {"  INSULATOR TYPE", kSectionInsulatorType},
    {"  INSULATOR ISISTRING", kSectionInsulatorIsiString},
    {"  INSULATOR VSTRING ANGLE", kSectionInsulatorVStringAngle},
    {"  INSULATOR HEIGHT", kSectionInsulatorHeight},
    {"  INSULATOR SUB", kSectionInsulatorSub},
    {"  INSULATOR GRADING RING", kSectionInsulatorGradingRing},
    {"  INSULATOR COMMENT", kSectionInsulatorComment},
};

constexpr Prefix kOptionPrefixes[] = {
    {"GENERAL INFO", kOptionGeneralInfo},
    {"DEAD LOAD FACTORS", kOptionLoadFactors},
    {"WORKER LOAD", kOptionLoadFactors},
    // A line that holds only the worker load's safety factor begins with it.
    {"WORKER SF", kOptionLoadFactors},
    {"WIND PROFILE", kOptionWindProfile},
    {"ADF", kOptionAdf},
    {"SHAPE", kOptionShape},
    {"BOLT", kOptionBolt},
    {"ANALYSIS", kOptionAnalysis},
    {"REDUNDANT", kOptionRedundant},
    {"PROFILE", kOptionProfile},
};

struct FamilyCode {
    int shapeType;
    const char* code;
};

// Codes read back to the first shape type of their family.
constexpr FamilyCode kFamilyCodes[] = {
    {1, "EDM"}, {2, "ESW"}, {3, "E4C"}, {4, "E2C"}, {5, "ESE"}, {6, "ESU"}, {7, "EDE"}, {8, "EDL"},
    {9, "EDS"}, {10, "EWF"}, {14, "ECH"}, {16, "ETE"}, {19, "EPP"}, {20, "ETS"}, {21, "ETR"}, {23, "EGY"},
    {24, "MSE"}, {25, "MDE"},
};

// Whether the line begins with the keyword of the given length, ASCII letters
// compared without case, from character `from` on (the ones before it are
// known to match). A line shorter than the keyword never matches it.
bool HasPrefix(std::string_view line, const char* prefix, std::size_t length, std::size_t from)
{
    if (line.size() < length) return false;
    for (std::size_t i = from; i < length; ++i) {
        char c = line[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != prefix[i]) return false;
    }
    return true;
}

// The first prefix of the table that the line begins with; `fallback` when none.
// Only the prefixes that begin with the line's first character (upper-cased)
// are tried, in table order, so the first match is the same as over the whole
// table.
template <std::size_t N>
int FirstPrefixCode(std::string_view line, const Prefix (&table)[N], int fallback)
{
    // Per first character, the table indices that begin with it, in order;
    // and each prefix's length.
    struct Index {
        unsigned char count[256] = {};
        unsigned char entries[256][N] = {};
        unsigned char length[N] = {};
    };
    static const Index index = [&table] {
        Index built;
        for (std::size_t i = 0; i < N; ++i) {
            const auto first = static_cast<unsigned char>(table[i].text[0]);
            built.entries[first][built.count[first]++] = static_cast<unsigned char>(i);
            built.length[i] = static_cast<unsigned char>(std::strlen(table[i].text));
        }
        return built;
    }();
    if (line.empty()) return fallback;
    char c = line[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const auto first = static_cast<unsigned char>(c);
    // The first character matches every prefix tried.
    for (unsigned char k = 0; k < index.count[first]; ++k) {
        const unsigned char entry = index.entries[first][k];
        if (HasPrefix(line, table[entry].text, index.length[entry], 1)) return table[entry].code;
    }
    return fallback;
}

} // namespace

int ClassifyLine(const std::string& line)
{
    if (!line.empty() && line[0] == '/') return kSectionComment;
    return FirstPrefixCode(line, kLinePrefixes, kSectionUnknown);
}

int LegBlockLineKind(const std::string& keyword)
{
    const int subLine = ClassifyLine("  " + keyword + " = 1");
    if (subLine >= kSectionLegFirst && subLine <= kSectionLegLast) return subLine;
    return ClassifyLine(keyword + " = 1") == kSectionLeg ? kSectionLeg : kSectionUnknown;
}

int ClassifyOptionLine(const std::string& line)
{
    return FirstPrefixCode(line, kOptionPrefixes, kOptionOther);
}

std::string SectionTypeToCode(int shapeType)
{
    switch (shapeType) {
    case 11: case 12: case 13: shapeType = 10; break;
    case 15: shapeType = 14; break;
    case 17: case 18: shapeType = 16; break;
    case 22: shapeType = 20; break;
    default: break;
    }
    for (const FamilyCode& f : kFamilyCodes)
        if (f.shapeType == shapeType) return f.code;
    return std::string();
}

int SectionCodeToType(const std::string& code)
{
    if (code.size() != 3) return 0;
    const std::string upper = ToUpper(code);
    for (const FamilyCode& f : kFamilyCodes)
        if (upper == f.code) return f.shapeType;
    return 0;
}

