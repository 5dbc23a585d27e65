/*
 * Rewrites model file lines for leg designs and for the sections chosen for member groups, then
 * reloads the model from the result. Each public rewrite runs inside RunModelTool, fetches the
 * lines into a local list, edits that list and hands it to ReloadRewritten once at the end, so the
 * document keeps its old content while rows are still being worked through. Leg blocks come from
 * one of two builders and reach the list either by a merge into the leg's existing block or by
 * replacement of the whole block. Member groups are single-line edits, found by the text of their
 * source line.
 */
#include "leg/LegRewrite.h"

#include "analysis/RedundantDesign.h"
#include "app/ModelDocument.h"
#include "app/ModelToolGuard.h"
#include "model/Material.h"
#include "model/MemberGroup.h"
#include "model/MemberGroupFieldRules.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "model/SectionV9.h"
#include "modelfile/LineKinds.h"
#include "modelfile/ModelFile.h"
#include "modelfile/RecordFieldEditors.h"

#include <algorithm>

namespace {

// A block scan ends at the first line outside this range. The kind of a "Leg =" line must
// therefore stay outside it, or the next leg would be taken as part of the current one.
bool IsLegSubLine(int kind) { return kind >= kSectionLegFirst && kind <= kSectionLegLast; }

// The leg named by a "Leg = name" line.
std::string LegNameOf(const std::string& line) { return GetKeyValue("LEG", line, 0, ""); }

// The format needs exactly one %s. Values go in as arguments, so a percent sign inside a value
// does no harm, and an empty list adds no line.
void AddLines(StringList& block, const char* format, const StringList& values)
{
    for (const std::string& value : values) block.push_back(Format(format, value.c_str()));
}

// The prefix supplies both the indentation and the trailing space: "  Leg " with four bolts gives
// "  Leg Bolt Count = 4". Counts of zero or less and an empty bolt type write nothing.
void AddMemberExtras(StringList& block, const LegMemberDesign& member, const char* prefix)
{
    const std::string p = prefix;
    if (member.BoltCount > 0) block.push_back(Format("%sBolt Count = %d", p.c_str(), member.BoltCount));
    if (!member.BoltType.empty()) block.push_back(Format("%sBolt Type = %s", p.c_str(), member.BoltType.c_str()));
    if (member.BoltShearPlanes > 0)
        block.push_back(Format("%sBolt Shear Planes = %d", p.c_str(), member.BoltShearPlanes));
    if (member.BoltBearingSurfaces > 0)
        block.push_back(Format("%sBolt Bearing Surfaces = %d", p.c_str(), member.BoltBearingSurfaces));
    if (member.TensionHoles > 0) block.push_back(Format("%sTension Holes = %g", p.c_str(), member.TensionHoles));
}

bool HasRecordKey(const std::string& line, const std::string& key)
{
    // Only the wanted key is upper-cased here, so the match relies on ForEachRecordItem passing
    // its keywords in upper case. Whole keywords are compared, so a longer key that merely
    // contains this one does not count.
    const std::string upper = ToUpper(key);
    bool found = false;
    ForEachRecordItem(line, [&](const std::string& keyword, const std::string&) { found = found || keyword == upper; });
    return found;
}

// The shared last step of the rewrites. On failure the user has already been told when false comes
// back, so callers need no message of their own.
bool ReloadRewritten(CModelDocument& document, const StringList& lines)
{
    LogMessage("CQUARB9Doc::ModifyLegs() - loading model with modified legs");
    if (document.ReloadFromLines(lines)) return true;
    ShowMessage("An unexpected error occured - no information is available.");
    return false;
}

} // namespace

// Builds the block for a leg that carries resolved section and material pointers; a null pointer
// leaves its line out. ModifyLegs passes the result to the merge together with the leg's
// ReadBlock, so a change in wording or number format here also shows up as a change against the
// block as read.
StringList BuildLegDesignerBlock(const LegDataStruct& leg)
{
    StringList block;
    block.push_back("Leg = " + leg.Name);
    // %g keeps six significant digits, so a height of 123.45678 is written as 123.457.
    block.push_back(Format("  Leg Top Height = %g", leg.TopHeight));
    block.push_back(Format("  Leg Height = %g", leg.Height));
    block.push_back(Format("  Leg Bottom Height = %g", leg.BottomHeight));
    block.push_back(Format("  Leg Stub Height = %g", leg.StubHeight));
    if (leg.LegSection) block.push_back("  Leg Section = " + leg.LegSection->Description);
    if (leg.LegMaterial) block.push_back(Format("  Leg Material = %d", static_cast<int>(leg.LegMaterial->Mat)));
    block.push_back(Format("  Leg Pattern = %d", leg.LegPattern));
    block.push_back(Format("  Leg BracePoints = %d", static_cast<int>(leg.LegBracePoints)));
    AddLines(block, "  Leg Redundant = %s", leg.LegRedundants);
    // Bolt lines are copied as whole lines, unlike the redundants above, so they must already hold
    // their key and indentation.
    block.insert(block.end(), leg.LegBoltLines.begin(), leg.LegBoltLines.end());
    if (leg.DiagonalSection) block.push_back("  Leg Diagonal Section = " + leg.DiagonalSection->Description);
    if (leg.DiagonalMaterial)
        block.push_back(Format("  Leg Diagonal Material = %d", static_cast<int>(leg.DiagonalMaterial->Mat)));
    block.push_back(Format("  Leg Diagonal Pattern = %d", leg.DiagonalPattern));
    block.push_back(Format("  Leg Diagonal BracePoints = %d", static_cast<int>(leg.DiagonalBracePoints)));
    AddLines(block, "  Leg Diagonal Redundant = %s", leg.DiagonalRedundants);
    block.insert(block.end(), leg.DiagonalBoltLines.begin(), leg.DiagonalBoltLines.end());
    const LegOptimizationData& o = leg.Optimization;
    block.push_back("  Leg Optimization LegSection = " + o.LegSection);
    block.push_back("  Leg Optimization DiagonalSection = " + o.DiagonalSection);
    block.push_back(Format("  Leg Optimization MaxStress = %f", o.MaxStress));
    block.push_back(Format("  Leg Optimization LegMinklr = %f", o.LegMinklr));
    block.push_back(Format("  Leg Optimization DiagonalMinklr = %f", o.DiagonalMinklr));
    block.push_back(Format("  Leg Optimization DiagonalMinTh = %f", o.DiagonalMinTh));
    block.push_back(Format("  Leg Optimization wBraceLimit = %d", static_cast<int>(o.wBraceLimit)));
    block.push_back(std::string("  Leg Diagonal Stagger Factor = ") + (leg.DiagonalStagger ? "T" : "F"));
    return block;
}

// Builds the block for a leg of a design set. The top, bottom and stub heights are texts shared by
// the whole set and are written unchanged; only the leg height belongs to the single design.
StringList BuildAddedLegBlock(const CLegDesign& design, const LegDesignSetStruct& set, const CModelData& model)
{
    StringList block;
    block.push_back("Leg = " + design.Name);
    block.push_back("  Leg Top Height = " + set.TopHeight);
    block.push_back(Format("  Leg Height = %g", design.Height));
    block.push_back("  Leg Bottom Height = " + set.BottomHeight);
    block.push_back("  Leg Stub Height = " + set.StubHeight);
    if (design.Leg.Section) block.push_back("  Leg Section = " + design.Leg.Section->Description);
    // The design holds just a material number. It is looked up for its description, and a number
    // the model does not know leaves the line out.
    if (const CMaterial* material = model.GetMaterial(design.Leg.Material))
        block.push_back(
            Format("  Leg Material = %d - %s", static_cast<int>(design.Leg.Material), material->Description.c_str()));
    block.push_back(Format("  Leg BracePoints = %d", static_cast<int>(design.Leg.BracePoints)));
    AddLines(block, "  Leg Redundant = %s", design.Leg.Redundants);
    AddMemberExtras(block, design.Leg, "  Leg ");
    if (design.Diagonal.Section) block.push_back("  Leg Diagonal Section = " + design.Diagonal.Section->Description);
    if (const CMaterial* material = model.GetMaterial(design.Diagonal.Material))
        block.push_back(Format("  Leg Diagonal Material = %d - %s", static_cast<int>(design.Diagonal.Material),
                               material->Description.c_str()));
    block.push_back(Format("  Leg Diagonal Pattern = %d", design.DiagonalPattern));
    block.push_back(Format("  Leg Diagonal BracePoints = %d", static_cast<int>(design.Diagonal.BracePoints)));
    AddLines(block, "  Leg Diagonal Redundant = %s", design.Diagonal.Redundants);
    AddMemberExtras(block, design.Diagonal, "  Leg Diagonal ");
    return block;
}

// Removes every block of the named leg and inserts the new one once, where the first old block
// stood or before the first component configuration line, whichever comes first. With lines A,
// "Leg = L10", a section line, a design line and B, kept becomes A, B with insertAt 1, and the
// result is A, the new block, the design line, B.
void PlaceLegBlock(StringList& lines, const std::string& legName, const StringList& block)
{
    // Lines are matched by their kind, not by their letter case: a file may
    // write "LEG = L10" or "  LEG DESIGN", and its old block must still go.
    StringList kept;
    kept.reserve(lines.size() + block.size());
    StringList carried;
    std::size_t insertAt = std::string::npos;
    bool inOldBlock = false;
    for (std::string& line : lines) {
        const int kind = ClassifyLine(line);
        if (inOldBlock) {
            if (IsLegSubLine(kind)) {
                // Design and comment lines are the only old sub-lines that survive; the builders
                // do not write them, so they would be lost otherwise.
                if (kind == kSectionLegDesign || kind == kSectionLegComment) carried.push_back(std::move(line));
                continue;
            }
            // No continue here: the line that ends a block must still pass the tests below, since
            // it may open another block of the same leg or be the configuration line.
            inOldBlock = false;
        }
        if (kind == kSectionLeg && LegNameOf(line) == legName) {
            // The position counts lines in kept, not in lines. It stays valid because kept only
            // grows at its end until the insertion.
            if (insertAt == std::string::npos) insertAt = kept.size();
            inOldBlock = true;
            continue;
        }
        if (kind == kSectionComponentConfiguration && insertAt == std::string::npos) insertAt = kept.size();
        kept.push_back(std::move(line));
    }
    // With neither an old block nor a configuration line, the new block goes to the end.
    if (insertAt == std::string::npos) insertAt = kept.size();
    StringList whole = block;
    whole.insert(whole.end(), carried.begin(), carried.end());
    kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(insertAt), whole.begin(), whole.end());
    lines = std::move(kept);
}

namespace {

// The leg's block in the lines edited in place: the changes from the block as read
// to the new block merged into the file's block where it stands. False when the
// lines hold no block of that leg.
bool EditLegBlockInPlace(StringList& lines, const std::string& legName, const StringList& asRead,
                         const StringList& block)
{
    std::size_t first = 0;
    while (first < lines.size() && !(ClassifyLine(lines[first]) == kSectionLeg && LegNameOf(lines[first]) == legName))
        ++first;
    if (first == lines.size()) return false;
    // The end index is one past the last sub-line, so a leg with only its "Leg =" line gives a
    // block of one line.
    std::size_t end = first + 1;
    while (end < lines.size() && IsLegSubLine(ClassifyLine(lines[end]))) ++end;
    // Copied out before the erase below, because the merge needs the file's own wording of the
    // block.
    const StringList original(lines.begin() + static_cast<std::ptrdiff_t>(first),
                              lines.begin() + static_cast<std::ptrdiff_t>(end));
    const StringList merged = MergeBlockLines(original, asRead, block);
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(first), lines.begin() + static_cast<std::ptrdiff_t>(end));
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(first), merged.begin(), merged.end());
    return true;
}

} // namespace

// All legs are edited in the same list, so each one sees the changes of those before it and the
// model is reloaded just once.
bool ModifyLegs(CModelDocument& document, const std::vector<LegDataStruct>& legs)
{
    return RunModelTool([&] {
        StringList lines;
        document.File().GetAllLines(lines);
        for (const LegDataStruct& leg : legs) {
            const StringList block = BuildLegDesignerBlock(leg);
            // Without a block as read, or when the lines hold no block of that name, the leg falls
            // through to full placement.
            if (!leg.ReadBlock.empty() && EditLegBlockInPlace(lines, leg.Name, leg.ReadBlock, block)) continue;
            PlaceLegBlock(lines, leg.Name, block);
        }
        return ReloadRewritten(document, lines);
    });
}

bool ModifyLegs(CModelDocument& document, const LegDesignSetStruct& set)
{
    return RunModelTool([&] {
        for (const CLegDesign& design : set.Designs) {
            // All designs are checked before any line is fetched, so a missing section in the last
            // one still stops the whole write.
            if (design.Leg.Section) continue;
            ShowMessage("The leg %s has no leg section. No leg has been written.", design.Name.c_str());
            return false;
        }
        StringList lines;
        document.File().GetAllLines(lines);
        for (const CLegDesign& design : set.Designs)
            PlaceLegBlock(lines, design.Name, BuildAddedLegBlock(design, set, document.Model()));
        return ReloadRewritten(document, lines);
    });
}

// Rows that cannot be applied are skipped one by one while the others go ahead, and the reload
// follows even if none was applied.
bool ModifyMemberGroupSections(CModelDocument& document, const std::vector<DesignMemberGroupStruct>& rows)
{
    return RunModelTool([&] {
        StringList lines;
        document.File().GetAllLines(lines);
        for (const DesignMemberGroupStruct& row : rows) {
            if (!row.ChosenSection || !row.Group) continue;
            const CMemberGroup& group = *row.Group;
            // The search needs the exact source text. Once a row has altered its line, a second
            // row for the same group no longer matches that line.
            const auto line = std::find(lines.begin(), lines.end(), group.SourceLine);
            if (line == lines.end()) {
                LogMessage("CQUARB9Doc::ModifyMemberGroupSections() - member group %s is not in the model, passed "
                           "over",
                           group.MemberGroup.c_str());
                continue;
            }
            std::string key = "Section";
            std::string value = row.ChosenSection->Description;
            // A redundant's group names a redundant label instead of a section, so the chosen
            // section is translated into the label of a redundant with that section and material.
            // The lookup uses the model as it was before this rewrite.
            if (IsRedundantMemberType(group.MType)) {
                key = "Redundant";
                // A redundant's group reads its material from the redundant it names.
                const std::uint16_t material = group.Material ? group.Material->Mat : group.Mat;
                value = document.Model().FindRedundantLabel(value, material);
                if (value.empty()) {
                    LogMessage("CQUARB9Doc::ModifyMemberGroupSections() - no redundant of section %s for member "
                               "group %s, passed over",
                               row.ChosenSection->Description.c_str(), group.MemberGroup.c_str());
                    continue;
                }
            }
            // A record without the item gets it, so the choice is never lost.
            *line = HasRecordKey(*line, key) ? ReplaceRecordField(*line, key, key, value)
                                             : SetRecordListItem(*line, key, 1, value);
        }
        return ReloadRewritten(document, lines);
    });
}
