#include "model/Leg.h"

#include "model/NumberText.h"
#include "model/RecordTokenizer.h"

namespace {

std::uint16_t ReadUShort(const std::string& text)
{
    return static_cast<std::uint16_t>(static_cast<unsigned int>(ParseLeadingInt(text)) & 0xFFFFu);
}

// Line kinds of the leg sub-lines, in the order of the block.
enum LegLine {
    LegTopHeight = 30,
    LegHeight,
    LegBottomHeight,
    LegStubHeight,
    LegSectionLine,
    LegMaterialLine,
    LegPatternLine,
    LegBracePoints,
    LegRedundant,
    LegBoltCount,
    LegBoltType,
    LegBoltShearPlanes,
    LegBoltBearingSurfaces,
    LegTensionHoles,
    LegDiagonalSection,
    LegDiagonalMaterial,
    LegDiagonalPattern,
    LegDiagonalBracePoints,
    LegDiagonalRedundant,
    LegDiagonalBoltCount,
    LegDiagonalBoltType,
    LegDiagonalBoltShearPlanes,
    LegDiagonalBoltBearingSurfaces,
    LegDiagonalTensionHoles,
    LegDiagonalStaggerFactor,
    LegDesign,
    LegOptimizationLegSection,
    LegOptimizationDiagonalSection,
    LegOptimizationMaxStress,
    LegOptimizationLegMinklr,
    LegOptimizationDiagonalMinklr,
    LegOptimizationDiagonalMinTh,
    LegOptimizationwBraceLimit,
    LegComment,
};

} // namespace

CLeg::CLeg()
{
    // The optimisation record starts at zero; a leg allows full stress and a
    // quarter-inch diagonal unless its sub-lines say otherwise.
    Optimization.MaxStress = 1.0;
    Optimization.DiagonalMinTh = 0.25;
}

void CLeg::ParseSubLine(const std::string& line, int lineKind, const SectionLookup& findSection,
                        const MaterialLookup& getMaterial)
{
    std::string keyword;
    std::string value;
    SplitKeyValue(line, keyword, value);
    auto section = [&](const std::string& description) -> CSectionV9* {
        return findSection ? findSection(description) : nullptr;
    };
    auto material = [&](const std::string& text) -> CMaterial* {
        // "2 - A36" from the add-multiple-legs dialog names material 2.
        return getMaterial ? getMaterial(ReadUShort(text)) : nullptr;
    };
    switch (lineKind) {
    case LegTopHeight: TopHeightText = value; TopHeight = ParseLeadingDouble(value); break;
    case LegHeight: HeightText = value; Height = ParseLeadingDouble(value); break;
    case LegBottomHeight: BottomHeightText = value; BottomHeight = ParseLeadingDouble(value); break;
    case LegStubHeight: StubHeightText = value; StubHeight = ParseLeadingDouble(value); break;
    case LegSectionLine: LegText.Section = value; LegSection = section(value); break;
    case LegMaterialLine: LegText.Material = value; Material = material(value); break;
    case LegPatternLine: LegText.Pattern = value; Pattern = ParseLeadingInt(value); break;
    case LegBracePoints: LegText.BracePoints = value; BracePoints = ReadUShort(value); break;
    case LegRedundant: Redundant.push_back(value); break;
    case LegBoltCount: LegText.BoltCount = value; BoltCount = ReadUShort(value); break;
    case LegBoltType: BoltType = value; break;
    case LegBoltShearPlanes: LegText.BoltShearPlanes = value; BoltShearPlanes = ReadUShort(value); break;
    case LegBoltBearingSurfaces:
        LegText.BoltBearingSurfaces = value;
        BoltBearingSurfaces = ReadUShort(value);
        break;
    case LegTensionHoles: LegText.TensionHoles = value; TensionHoles = ParseLeadingDouble(value); break;
    case LegDiagonalSection: DiagonalText.Section = value; DiagonalSection = section(value); break;
    case LegDiagonalMaterial: DiagonalText.Material = value; DiagonalMaterial = material(value); break;
    case LegDiagonalPattern: DiagonalText.Pattern = value; DiagonalPattern = ParseLeadingInt(value); break;
    case LegDiagonalBracePoints: DiagonalText.BracePoints = value; DiagonalBracePoints = ReadUShort(value); break;
    case LegDiagonalRedundant: DiagonalRedundant.push_back(value); break;
    case LegDiagonalBoltCount: DiagonalText.BoltCount = value; DiagonalBoltCount = ReadUShort(value); break;
    case LegDiagonalBoltType: DiagonalBoltType = value; break;
    case LegDiagonalBoltShearPlanes:
        DiagonalText.BoltShearPlanes = value;
        DiagonalBoltShearPlanes = ReadUShort(value);
        break;
    case LegDiagonalBoltBearingSurfaces:
        DiagonalText.BoltBearingSurfaces = value;
        DiagonalBoltBearingSurfaces = ReadUShort(value);
        break;
    case LegDiagonalTensionHoles:
        DiagonalText.TensionHoles = value;
        DiagonalTensionHoles = ParseLeadingDouble(value);
        break;
    case LegDiagonalStaggerFactor: DiagonalStaggerFactor = ToUpper(value) == "T" ? 1 : 0; break;
    case LegDesign: {
        StringList elements;
        SplitList(value, elements);
        for (std::size_t i = 0; i < elements.size() && i < 5; ++i) {
            if (!elements[i].empty()) Design[i] = elements[i];
        }
        break;
    }
    case LegOptimizationLegSection: Optimization.LegSection = value; break;
    case LegOptimizationDiagonalSection: Optimization.DiagonalSection = value; break;
    case LegOptimizationMaxStress: Optimization.MaxStress = ParseLeadingDouble(value); break;
    case LegOptimizationLegMinklr: Optimization.LegMinklr = ParseLeadingDouble(value); break;
    case LegOptimizationDiagonalMinklr: Optimization.DiagonalMinklr = ParseLeadingDouble(value); break;
    case LegOptimizationDiagonalMinTh: Optimization.DiagonalMinTh = ParseLeadingDouble(value); break;
    case LegOptimizationwBraceLimit: Optimization.wBraceLimit = ReadUShort(value); break;
    case LegComment: Comment = value; break;
    default: break;
    }
}

void CLeg::GetBoltLines(StringList* lines) const
{
    if (lines == nullptr) return;
    lines->clear();
    lines->push_back("  Leg Bolt Count = " + LegText.BoltCount);
    lines->push_back("  Leg Bolt Type = " + BoltType);
    lines->push_back("  Leg Bolt Shear Planes = " + LegText.BoltShearPlanes);
    lines->push_back("  Leg Bolt Bearing Surfaces = " + LegText.BoltBearingSurfaces);
    lines->push_back("  Leg Tension Holes = " + LegText.TensionHoles);
}

void CLeg::GetDiagonalBoltLines(StringList* lines) const
{
    if (lines == nullptr) return;
    lines->clear();
    lines->push_back("  Leg Diagonal Bolt Count = " + DiagonalText.BoltCount);
    lines->push_back("  Leg Diagonal Bolt Type = " + DiagonalBoltType);
    lines->push_back("  Leg Diagonal Bolt Shear Planes = " + DiagonalText.BoltShearPlanes);
    lines->push_back("  Leg Diagonal Bolt Bearing Surfaces = " + DiagonalText.BoltBearingSurfaces);
    lines->push_back("  Leg Diagonal Tension Holes = " + DiagonalText.TensionHoles);
}
