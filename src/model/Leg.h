#pragma once
// One leg extension of the model (a LEG block): heights in feet, the section,
// material, bracing pattern, brace points, redundants and bolts of the main leg
// member and of its diagonals, the limits of the leg optimisation, and a comment.
// Most settings are kept twice: the value text exactly as it stood in its
// sub-line (so the leg designer can write it back unchanged) and the converted
// value. Sections, materials and joints are borrowed: the catalogue or the model
// owns the sections and materials, the configuration being built owns the
// joints. Owned by the model; built on the user-interface thread.

#include "model/Common.h"
#include "model/RecordLookups.h"

#include <cstdint>
#include <string>
#include <vector>

class CSectionV9;
class CMaterial;
class CJoint;
class CConfig;

struct LegOptimizationData {
    std::string LegSection;
    std::string DiagonalSection;
    // Stress ratio limit.
    double MaxStress = 0.0;
    double LegMinklr = 0.0;
    double DiagonalMinklr = 0.0;
    // Inches.
    double DiagonalMinTh = 0.0;
    std::uint16_t wBraceLimit = 0;
};

// The value texts of one leg member's sub-lines, as written.
struct LegTexts {
    std::string Section;
    std::string Material;
    std::string Pattern = "0";
    std::string BracePoints;
    std::string BoltCount;
    std::string BoltShearPlanes;
    std::string BoltBearingSurfaces;
    std::string TensionHoles;
};

class CLeg {
public:
    CLeg();

    std::string Leg;
    // Texts of TopHeight, Height, BottomHeight, StubHeight.
    std::string TopHeightText;
    std::string HeightText;
    std::string BottomHeightText;
    std::string StubHeightText;
    // Texts of the main leg's and the diagonals' settings.
    LegTexts LegText;
    LegTexts DiagonalText;
    // The five LEG DESIGN list elements.
    std::string Design[5];
    LegOptimizationData Optimization;

    double TopHeight = 0.0;
    double Height = 0.0;
    double BottomHeight = 0.0;
    double StubHeight = 0.0;

    CSectionV9* LegSection = nullptr;
    CMaterial* Material = nullptr;
    std::int32_t Pattern = 0;
    std::uint16_t BracePoints = 0;
    StringList Redundant;
    std::uint16_t BoltCount = 0;
    // Bolt label or "Default", kept as text only.
    std::string BoltType;
    std::uint16_t BoltShearPlanes = 0;
    std::uint16_t BoltBearingSurfaces = 0;
    double TensionHoles = 2.0;
    // Use the factor 1.2 on lx/rx for staggered diagonal bracing.
    std::int32_t DiagonalStaggerFactor = 0;

    CSectionV9* DiagonalSection = nullptr;
    CMaterial* DiagonalMaterial = nullptr;
    std::int32_t DiagonalPattern = 0;
    std::uint16_t DiagonalBracePoints = 0;
    StringList DiagonalRedundant;
    std::uint16_t DiagonalBoltCount = 0;
    std::string DiagonalBoltType;
    std::uint16_t DiagonalBoltShearPlanes = 0;
    std::uint16_t DiagonalBoltBearingSurfaces = 0;
    double DiagonalTensionHoles = 1.0;

    std::string Comment;

    // Reads one sub-line of the leg's block; the line kind (30 to 63) decides the
    // setting, a code outside them does nothing. Sections and materials are
    // looked up while the line is read.
    void ParseSubLine(const std::string& line, int lineKind, const SectionLookup& findSection,
                      const MaterialLookup& getMaterial);
    template <class Model>
    void ParseSubLine(const std::string& line, int lineKind, Model* model)
    {
        ParseSubLine(line, lineKind, SectionLookupOf(model), MaterialLookupOf(model));
    }

    // The five bolt sub-lines of the main leg or of the diagonals, from the kept
    // texts (a setting never given writes an empty value). Nothing for a null list.
    void GetBoltLines(StringList* lines) const;
    void GetDiagonalBoltLines(StringList* lines) const;

    // Scratch of generation while it builds the leg into one configuration;
    // rewritten each time, all borrowed.
    std::vector<CJoint*> GenerationJoints[5];
    CJoint* TopJoint = nullptr;
    CJoint* SlopeJoint = nullptr;
    CJoint* LeftDiagonalJoint = nullptr;
    CJoint* RightDiagonalJoint = nullptr;
    void* GenerationPointers[2] = {nullptr, nullptr};
    // Leg slope |dZ/dY| from the top joint to the slope joint (kMissingValue
    // when they share Y) and leg half width (feet).
    double GenerationValues[2] = {0.0, 0.0};
    // The joint at the foot of the extension in the configuration being built.
    CJoint* FootJoint = nullptr;

    // Builds the extension into config in plan quadrant 1 to 4 from the four
    // attachment joints set above. False when an attachment joint is missing, and,
    // with a message, when no foot can be placed (a slope joint level with the
    // top joint, a leg without height): GenerationFailure then says why.
    bool Generate(int quadrant, CConfig* config);
    // Why the last Generate placed no foot ("" when it did, or lacked a joint).
    std::string GenerationFailure;
    void AddMainMembers(CConfig* config);
    void AddSupport(CConfig* config);
    void AddWindPanels(CConfig* config);
    void AddLegPatternMembers(CConfig* config);
    void AddDiagonalPatternMembers(CConfig* config);
    // Entry n (1-based) of the REDUNDANT or DIAGONAL REDUNDANT list; "Def" past its end.
    std::string GetLegRedundant(int n) const;
    std::string GetDiagonalRedundant(int n) const;
};
