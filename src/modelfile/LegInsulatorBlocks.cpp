/*
 * Fills a leg or insulator from the indented lines below its head line, and writes a leg's bolt
 * lines back out. The two readers split off the value and let the section code choose the field.
 * Many leg values are stored twice, as the text read and as the number or reference made from it,
 * and the bolt writers use only the texts. A change to one of the pair must therefore be made to
 * the other as well, or the written lines and the calculated values drift apart.
 */
#include "modelfile/LegInsulatorBlocks.h"

#include "model/Insulator.h"
#include "model/Leg.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "modelfile/LineKinds.h"

#include <cstdint>

namespace {

// Keeps the low 16 bits of the leading number: "12 x" gives 12, 65537 gives 1, and a parsed -1
// becomes 65535. Nothing is clamped.
std::uint16_t Low16(const std::string& text)
{
    return static_cast<std::uint16_t>(ParseLeadingInt(text) & 0xFFFF);
}

} // namespace

// A repeated sub-line overwrites what the earlier one set, except for the redundant lists, which
// grow, and the design list, which is merged element by element.
void ParseLegSubLine(CLeg& leg, const std::string& line, int section, const CModelData& model)
{
    std::string keyword;
    std::string value;
    SplitKeyValue(line, keyword, value);

    switch (section) {
    case kSectionLegTopHeight: leg.TopHeightText = value; leg.TopHeight = ParseLeadingDouble(value); break;
    case kSectionLegHeight: leg.HeightText = value; leg.Height = ParseLeadingDouble(value); break;
    case kSectionLegBottomHeight: leg.BottomHeightText = value; leg.BottomHeight = ParseLeadingDouble(value); break;
    case kSectionLegStubHeight: leg.StubHeightText = value; leg.StubHeight = ParseLeadingDouble(value); break;
    // The reference is resolved here and now, against the sections the model holds at this point
    // of the file; one added later does not change it.
    case kSectionLegSection: leg.LegText.Section = value; leg.LegSection = model.FindSection(value); break;
    case kSectionLegMaterial:
        leg.LegText.Material = value;
        // Materials are looked up by number, so only the leading digits of the text count here,
        // while sections are looked up by their whole description.
        leg.Material = model.GetMaterial(Low16(value));
        break;
    case kSectionLegPattern: leg.LegText.Pattern = value; leg.Pattern = ParseLeadingInt(value); break;
    case kSectionLegBracepoints: leg.LegText.BracePoints = value; leg.BracePoints = Low16(value); break;
    // One line for each redundant, kept in file order; the name is stored as text and not resolved
    // here.
    case kSectionLegRedundant: leg.Redundant.push_back(value); break;
    case kSectionLegBoltCount: leg.LegText.BoltCount = value; leg.BoltCount = Low16(value); break;
    case kSectionLegBoltType: leg.BoltType = value; break;
    case kSectionLegBoltShearPlanes: leg.LegText.BoltShearPlanes = value; leg.BoltShearPlanes = Low16(value); break;
    case kSectionLegBoltBearingSurfaces:
        leg.LegText.BoltBearingSurfaces = value;
        leg.BoltBearingSurfaces = Low16(value);
        break;
    case kSectionLegTensionHoles: leg.LegText.TensionHoles = value; leg.TensionHoles = ParseLeadingDouble(value); break;
    case kSectionLegDiagonalSection:
        leg.DiagonalText.Section = value;
        leg.DiagonalSection = model.FindSection(value);
        break;
    case kSectionLegDiagonalMaterial:
        leg.DiagonalText.Material = value;
        leg.DiagonalMaterial = model.GetMaterial(Low16(value));
        break;
    case kSectionLegDiagonalPattern: leg.DiagonalText.Pattern = value; leg.DiagonalPattern = ParseLeadingInt(value); break;
    case kSectionLegDiagonalBracepoints:
        leg.DiagonalText.BracePoints = value;
        leg.DiagonalBracePoints = Low16(value);
        break;
    case kSectionLegDiagonalRedundant: leg.DiagonalRedundant.push_back(value); break;
    case kSectionLegDiagonalBoltCount: leg.DiagonalText.BoltCount = value; leg.DiagonalBoltCount = Low16(value); break;
    case kSectionLegDiagonalBoltType: leg.DiagonalBoltType = value; break;
    case kSectionLegDiagonalBoltShearPlanes:
        leg.DiagonalText.BoltShearPlanes = value;
        leg.DiagonalBoltShearPlanes = Low16(value);
        break;
    case kSectionLegDiagonalBoltBearingSurfaces:
        leg.DiagonalText.BoltBearingSurfaces = value;
        leg.DiagonalBoltBearingSurfaces = Low16(value);
        break;
    case kSectionLegDiagonalTensionHoles:
        leg.DiagonalText.TensionHoles = value;
        leg.DiagonalTensionHoles = ParseLeadingDouble(value);
        break;
    // Only a lone T in either case switches the factor on; a longer word such as "TRUE" gives 0.
    case kSectionLegDiagonalStaggerFactor: leg.DiagonalStaggerFactor = ToUpper(value) == "T" ? 1 : 0; break;
    case kSectionLegDesign: {
        StringList elements;
        SplitList(value, elements);
        // Empty elements are skipped so that they keep the earlier value: "A,,C" sets Design[0]
        // and Design[2] and leaves Design[1] alone. A sixth element and beyond are ignored, which
        // keeps the index inside the five slots.
        for (std::size_t i = 0; i < elements.size() && i < 5; ++i)
            if (!elements[i].empty()) leg.Design[i] = elements[i];
        break;
    }
    // The optimization sections stay plain text with no lookup, and the limits below keep only
    // their number, not the text they came from.
    case kSectionLegOptimizationLegSection: leg.Optimization.LegSection = value; break;
    case kSectionLegOptimizationDiagonalSection: leg.Optimization.DiagonalSection = value; break;
    case kSectionLegOptimizationMaxStress: leg.Optimization.MaxStress = ParseLeadingDouble(value); break;
    case kSectionLegOptimizationLegMinKlr: leg.Optimization.LegMinklr = ParseLeadingDouble(value); break;
    case kSectionLegOptimizationDiagonalMinKlr: leg.Optimization.DiagonalMinklr = ParseLeadingDouble(value); break;
    case kSectionLegOptimizationDiagonalMinTh: leg.Optimization.DiagonalMinTh = ParseLeadingDouble(value); break;
    case kSectionLegOptimizationWBraceLimit: leg.Optimization.wBraceLimit = Low16(value); break;
    case kSectionLegComment: leg.Comment = value; break;
    default: break;
    }
}

// The model is not used, since no insulator value refers to a section or material.
void ParseInsulatorSubLine(CInsulator& insulator, const std::string& line, int section, const CModelData&)
{
    std::string keyword;
    std::string value;
    SplitKeyValue(line, keyword, value);

    switch (section) {
    // Any number other than 0 counts as yes and is stored as 1, so "2" gives 1.
    case kSectionInsulatorIsiString: insulator.IsIString = ParseLeadingInt(value) != 0 ? 1 : 0; break;
    case kSectionInsulatorVStringAngle: insulator.VStringAngle = value; break;
    case kSectionInsulatorHeight:
        insulator.HeightText = value;
        insulator.Height = ParseLeadingDouble(value);
        break;
    case kSectionInsulatorSub: {
        StringList elements;
        SplitList(value, elements);
        InsulatorSubConductorData sub;
        // Elements past the third are ignored and a short list leaves the remaining values as
        // constructed. An empty element is parsed like any other here, not skipped as in the leg's
        // design list. Each line adds a new entry.
        for (std::size_t i = 0; i < elements.size() && i < 3; ++i) sub.Values[i] = ParseLeadingDouble(elements[i]);
        insulator.SubConductors.push_back(sub);
        break;
    }
    case kSectionInsulatorGradingRing: {
        StringList elements;
        SplitList(value, elements);
        InsulatorGradingRingData ring;
        // Same rule as for the sub-conductors, with six values for each ring.
        for (std::size_t i = 0; i < elements.size() && i < 6; ++i) ring.Values[i] = ParseLeadingDouble(elements[i]);
        insulator.GradingRings.push_back(ring);
        break;
    }
    case kSectionInsulatorComment: insulator.Comment = value; break;
    default: break; // INSULATOR TYPE is recognised but sets nothing
    }
}

// Writing the kept texts rather than the numbers gives back each value as it was read, for
// instance a count with trailing words. A value that was never set still gets its line, with
// nothing after the equals sign, so the result has five lines in a fixed order.
void GetLegBoltLines(const CLeg& leg, StringList* lines)
{
    if (!lines) return;
    lines->clear();
    lines->push_back("  Leg Bolt Count = " + leg.LegText.BoltCount);
    lines->push_back("  Leg Bolt Type = " + leg.BoltType);
    lines->push_back("  Leg Bolt Shear Planes = " + leg.LegText.BoltShearPlanes);
    lines->push_back("  Leg Bolt Bearing Surfaces = " + leg.LegText.BoltBearingSurfaces);
    lines->push_back("  Leg Tension Holes = " + leg.LegText.TensionHoles);
}

// The diagonal's counterpart of GetLegBoltLines, with the same order of lines; it also empties the
// list first, so the two cannot be collected in one list by calling them in turn.
void GetLegDiagonalBoltLines(const CLeg& leg, StringList* lines)
{
    if (!lines) return;
    lines->clear();
    lines->push_back("  Leg Diagonal Bolt Count = " + leg.DiagonalText.BoltCount);
    lines->push_back("  Leg Diagonal Bolt Type = " + leg.DiagonalBoltType);
    lines->push_back("  Leg Diagonal Bolt Shear Planes = " + leg.DiagonalText.BoltShearPlanes);
    lines->push_back("  Leg Diagonal Bolt Bearing Surfaces = " + leg.DiagonalText.BoltBearingSurfaces);
    lines->push_back("  Leg Diagonal Tension Holes = " + leg.DiagonalText.TensionHoles);
}
