// Edits of the model file: every change of the model is a change of lines.
// An edit replaces lines of the store by its LineType and rebuilds the model
// from all stored lines. A request the store cannot honour (too few lines, a
// body named twice, a model that cannot be rebuilt) changes nothing.

#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/Services.h"
#include "modelfile/LineKinds.h"
#include "modelfile/ModelFile.h"
#include "modelfile/RecordFieldEditors.h"
#include "model/RecordTokenizer.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace {

bool StartsLegBlock(const std::string& line)
{
    return line.compare(0, 5, "Leg =") == 0 && line.size() >= 5;
}

// The Section code of the body list that an element-list operation replaces; 0 for other operations.
int BodyListSection(EditOperation lineType)
{
    using enum EditOperation;
    switch (lineType) {
    case Joints: case DeleteJoints: case ModifyJoints: return kSectionJoint;
    case WireAttachments: case DeleteWireAttachments: case ModifyWireAttachments: return kSectionWireAttachment;
    case Members: case DeleteMembers: case ModifyMembers: return kSectionMember;
    case Plates: case DeletePlates: case ModifyPlates: return kSectionPlate;
    case MemberGroupsGeneral: case MemberGroupsCompression: case MemberGroupsTension:
    case MemberGroupsConnections: case MemberGroupsLimitAndCva: case MemberGroupsOther:
    case DeleteMemberGroups: case ModifyMemberGroups: return kSectionMemberGroup;
    case Supports: case DeleteSupports: case ModifySupports: return kSectionSupport;
    case Ladders: case DeleteLadders: case ModifyLadders: return kSectionLadder;
    case Platforms: case DeletePlatforms: case ModifyPlatforms: return kSectionPlatform;
    case JointLoads: case DeleteJointLoads: case ModifyJointLoads: return kSectionJointLoad;
    case VStringLoads: case DeleteVStringLoads: case ModifyVStringLoads: return kSectionVStringLoad;
    case WireLoads: case DeleteWireLoads: case ModifyWireLoads: return kSectionWireLoad;
    case WindPanels: case DeleteWindPanels: case ModifyWindPanels: return kSectionWindPanel;
    default: return 0;
    }
}

// A body list's new lines. A line equal to the one it replaces at its place
// keeps that line (and the bytes it shares with the records and the undo
// snapshots); the others are copied together into one block. The body is
// marked when a new line is not of the list's kind.
void ReplaceListLines(CBodyData& body, int section, const StringList& lines)
{
    SharedLineList& list = *body.List(section);
    std::vector<bool> kept(lines.size(), false);
    std::size_t copied = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        kept[i] = i < list.size() && list[i] == lines[i];
        if (kept[i]) continue;
        copied += lines[i].size();
        if (!body.ForeignLines && ClassifyLine(lines[i]) != section) body.ForeignLines = true;
    }
    const SharedLine block = SharedLine::Filled(copied, [&](char* to) {
        std::size_t at = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (kept[i]) continue;
            std::memcpy(to + at, lines[i].data(), lines[i].size());
            at += lines[i].size();
        }
        return at;
    });
    SharedLineList next;
    next.reserve(lines.size());
    std::size_t at = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (kept[i]) {
            next.push_back(list[i]);
        } else {
            next.push_back(block.Piece(block.view().substr(at, lines[i].size())));
            at += lines[i].size();
        }
    }
    list = std::move(next);
}

// The leg block numbers named by the pane's selected rows, valid ones only.
std::vector<int> SelectedLegNumbers(const StringList& texts, int count)
{
    std::vector<int> numbers;
    for (const std::string& text : texts) {
        const int n = ParseLeadingInt(text);
        if (n >= 1 && n <= count) numbers.push_back(n);
    }
    return numbers;
}

// A LEG head line that the model counts as a new leg extension.
bool IsCountedLegHead(const std::string& line)
{
    if (ClassifyLine(line) != 29) return false;
    bool named = false;
    ForEachRecordItem(line, [&named](const std::string& keyword, const std::string&) {
        if (keyword == "LEG") named = true;
    });
    return named;
}

} // namespace

void GetLegBlock(int n, StringList& out, const StringList& lines)
{
    out.clear();
    int count = 0;
    for (const std::string& line : lines) {
        if (StartsLegBlock(line)) ++count;
        if (count > n) break;
        if (count == n) out.push_back(line);
    }
}

bool ReplaceLegBlockValue(StringList& block, const std::string& line)
{
    const std::string key = GetTextBeforeEquals(line);
    const std::string value = GetTextAfterEquals(line);
    const std::string upperKey = ToUpper(key);
    for (std::string& old : block) {
        const std::string oldKey = GetTextBeforeEquals(old);
        if (ToUpper(oldKey) != upperKey) continue;
        std::size_t indent = 0;
        while (indent < old.size() && IsSpace(old[indent])) ++indent;
        old = std::string(indent, ' ') + oldKey + " = " + value;
        return true;
    }
    return false;
}

void ModifyLegBlock(StringList& block, const StringList& lines)
{
    for (const std::string& line : lines)
        if (!ReplaceLegBlockValue(block, line)) block.push_back("  " + line);
}

// Pasted or edited leg lines may hold a LEG head line inside a block (the paste
// splits only at "Leg =" exactly). The edit pane numbers legs as the model
// counts them, so each block must begin with exactly one counted head line, or
// a leg number would name the wrong block.
void CModelFile::AlignLegBlocks()
{
    std::vector<StringList> blocks;
    for (StringList& block : legs_) {
        for (std::string& line : block) {
            if (blocks.empty() || IsCountedLegHead(line)) blocks.emplace_back();
            blocks.back().push_back(std::move(line));
        }
    }
    legs_ = std::move(blocks);
}

void CModelFile::InsertInsulatorLines(int after, const StringList& lines)
{
    if (after <= 0) {
        insulators_.insert(insulators_.begin(), lines.begin(), lines.end());
        return;
    }
    int count = 0;
    for (std::size_t i = 0; i < insulators_.size(); ++i) {
        if (ClassifyLine(insulators_[i]) == 65 && ++count > after) {
            insulators_.insert(insulators_.begin() + static_cast<std::ptrdiff_t>(i), lines.begin(), lines.end());
            return;
        }
    }
    insulators_.insert(insulators_.end(), lines.begin(), lines.end());
}

bool CModelFile::EditFile(const EditFileStruct* edit)
{
    LogMessage("CQUARBDoc::EditFile - 1");
    if (!edit || !model_) return false;

    Store before = Snapshot();
    bool rebuild = false;
    if (!ApplyEdit(*edit, rebuild)) {
        Restore(std::move(before));
        if (edit->LineType == EditOperation::ReplaceFile) RebuildModel(); // its failed parse had emptied the model
        return false;
    }
    if (!rebuild) return true;
    AlignLegBlocks();
    if (Rebuild(edit->Body, BodyListSection(edit->LineType))) return true;

    // The new lines make a model the program cannot hold: put the old lines back.
    const std::string error = lastError_;
    Restore(std::move(before));
    RebuildModel();
    ShowMessage("%s", error.c_str());
    return false;
}

bool CModelFile::ApplyEdit(const EditFileStruct& edit, bool& rebuild)
{
    const StringList& lines = edit.Lines;
    const EditOperation type = edit.LineType;
    const int code = static_cast<int>(type);
    using enum EditOperation;
    rebuild = ((code >= static_cast<int>(Options) && code < static_cast<int>(ReplaceFile)) || type == ReorderLegBlocks) &&
              type != Comments && type != Unused19 && type != ModifyInsulators;

    auto bodySet = [&](int n) -> CBodyData* {
        return n >= 1 && n <= static_cast<int>(bodies_.size()) ? &bodies_[static_cast<std::size_t>(n - 1)] : nullptr;
    };

    if (const int section = BodyListSection(type)) {
        if (CBodyData* body = bodySet(edit.Body)) ReplaceListLines(*body, section, lines);
        return true;
    }

    switch (type) {
    case Options: options_ = lines; return true;
    case BodyOrder: {
        const std::set<std::string> distinct(lines.begin(), lines.end());
        if (distinct.size() != lines.size()) return false; // a body would sit in two places
        std::vector<CBodyData> next;
        std::vector<bool> taken(bodies_.size(), false);
        for (const std::string& line : lines) {
            bool found = false;
            for (std::size_t i = 0; i < bodies_.size(); ++i) {
                if (!taken[i] && bodies_[i].BodyLine == line) {
                    next.push_back(std::move(bodies_[i]));
                    taken[i] = true;
                    found = true;
                    break;
                }
            }
            if (!found) {
                CBodyData body;
                body.BodyLine = line;
                next.push_back(std::move(body));
            }
        }
        bodies_ = std::move(next);
        return true;
    }
    case BodyLine:
        if (lines.empty()) return false;
        if (CBodyData* body = bodySet(edit.Body)) body->BodyLine = lines.front();
        return true;
    case DeleteBodies:
    case KeepBodies: {
        const std::set<std::string> named(lines.begin(), lines.end());
        const bool keepNamed = type == KeepBodies;
        std::erase_if(bodies_, [&](const CBodyData& body) { return named.contains(body.BodyLine) != keepNamed; });
        return true;
    }
    case InsertLegBlock: {
        const int count = LegBlockCount();
        if (edit.Leg < 0 || edit.Leg > count) return true;
        // Leg 0 puts the block first, count puts it last, 1..count-1 after block Leg.
        legs_.insert(legs_.begin() + edit.Leg, lines);
        return true;
    }
    case ReplaceLegBlock:
        if (edit.Leg >= 1 && edit.Leg <= LegBlockCount()) legs_[static_cast<std::size_t>(edit.Leg - 1)] = lines;
        return true;
    case PasteLegBlocks: {
        const int count = LegBlockCount();
        if (edit.Leg < 0 || edit.Leg > count) return true;
        // The pasted blocks keep their order: each goes after the one placed before it.
        std::size_t position = edit.Leg == 0 ? legs_.size() : static_cast<std::size_t>(edit.Leg);
        for (int n = 1;; ++n) {
            StringList block;
            GetLegBlock(n, block, lines);
            if (block.empty()) break;
            legs_.insert(legs_.begin() + static_cast<std::ptrdiff_t>(position), std::move(block));
            ++position;
        }
        return true;
    }
    case DeleteLegBlocks: {
        // Delete from the highest number down so the lower numbers stay valid;
        // a number selected twice deletes one block.
        std::vector<int> numbers = SelectedLegNumbers(edit.SelectedLegs, LegBlockCount());
        std::sort(numbers.begin(), numbers.end());
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
        for (auto it = numbers.rbegin(); it != numbers.rend(); ++it)
            legs_.erase(legs_.begin() + (*it - 1));
        return true;
    }
    case RebuildOnly: return true;
    case BodyLines:
        if (lines.size() < bodies_.size()) return false;
        for (std::size_t i = 0; i < bodies_.size(); ++i) bodies_[i].BodyLine = lines[i];
        return true;
    case InsertInsulator: InsertInsulatorLines(edit.Insulator, lines); return true;
    case ReplaceInsulator: {
        std::size_t first = 0, last = 0;
        if (InsulatorBlockRange(edit.Insulator, first, last)) {
            insulators_.erase(insulators_.begin() + static_cast<std::ptrdiff_t>(first),
                              insulators_.begin() + static_cast<std::ptrdiff_t>(last));
            insulators_.insert(insulators_.begin() + static_cast<std::ptrdiff_t>(first), lines.begin(), lines.end());
        } else {
            insulators_.insert(insulators_.end(), lines.begin(), lines.end());
        }
        return true;
    }
    case DeleteInsulator: {
        // From the highest number down, so the lower numbers stay valid; a
        // number given twice deletes one block.
        std::vector<int> numbers = edit.Insulators;
        if (numbers.empty()) numbers.push_back(edit.Insulator);
        std::sort(numbers.begin(), numbers.end());
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
        for (auto it = numbers.rbegin(); it != numbers.rend(); ++it) {
            std::size_t first = 0, last = 0;
            if (InsulatorBlockRange(*it, first, last))
                insulators_.erase(insulators_.begin() + static_cast<std::ptrdiff_t>(first),
                                  insulators_.begin() + static_cast<std::ptrdiff_t>(last));
        }
        return true;
    }
    case Configurations: case DeleteComponentConfigurations: case DeleteConfigurations:
        configurations_ = lines;
        return true;
    case Comments: comments_ = lines; return true;
    case LoadCases: case DeleteLoadCases: case ModifyLoadCases: loadCases_ = lines; return true;
    case Sections: case DeleteSections: sections_ = lines; return true;
    case Materials: case DeleteMaterials: materials_ = lines; return true;
    case ModifyLegBlocks:
        for (const int n : SelectedLegNumbers(edit.SelectedLegs, LegBlockCount()))
            ModifyLegBlock(legs_[static_cast<std::size_t>(n - 1)], lines);
        return true;
    case ReorderLegBlocks: {
        // Lines name every block exactly once; anything else would lose or
        // double a leg, so it is refused.
        const int count = LegBlockCount();
        if (static_cast<int>(lines.size()) != count) return false;
        std::vector<StringList> next;
        std::vector<bool> taken(legs_.size(), false);
        for (const std::string& line : lines) {
            const int n = ParseLeadingInt(line);
            if (n < 1 || n > count || taken[static_cast<std::size_t>(n - 1)]) return false;
            taken[static_cast<std::size_t>(n - 1)] = true;
            next.push_back(legs_[static_cast<std::size_t>(n - 1)]);
        }
        legs_ = std::move(next);
        return true;
    }
    case ReplaceFile: {
        StringList file;
        file.reserve(lines.size() + 1);
        file.emplace_back(kModelFileHeader);
        file.insert(file.end(), lines.begin(), lines.end());
        // ParseFileLines clears and resets the model and rebuilds it from the
        // filed lines; on failure EditFile puts the old lines back.
        if (!ParseFileLines(file)) return false;
        return true;
    }
    default: return true; // Unused19, ModifyInsulators and codes outside 2 to 71 change nothing
    }
}

bool CModelFile::IsFiledAsRead() const
{
    if (!model_) return false;
    const auto all = [](const StringList& lines, auto filed) {
        return std::all_of(lines.begin(), lines.end(), [&filed](const std::string& line) { return filed(ClassifyLine(line)); });
    };
    const auto is = [](int section) { return [section](int kind) { return kind == section; }; };
    if (!all(options_, is(kSectionOption)) || !all(loadCases_, is(kSectionLoadCase)) ||
        !all(sections_, is(kSectionSection)) || !all(materials_, is(kSectionMaterial)))
        return false;
    // A comment is stored with its "/" when it was read.
    if (!std::all_of(comments_.begin(), comments_.end(), [](const std::string& line) {
            return !line.empty() && line[0] == '/' && ClassifyLine(line) == kSectionComment;
        }))
        return false;
    if (!all(insulators_, [](int kind) { return kind >= kSectionInsulator && kind <= kSectionInsulatorLast; }))
        return false;
    // Every BODY line made a body, and each list holds its own kind only.
    if (model_->BodyCount() != static_cast<int>(bodies_.size())) return false;
    for (const CBodyData& body : bodies_)
        if (body.BodyLine.empty() || body.ForeignLines || ClassifyLine(body.BodyLine) != kSectionBody) return false;
    // Each leg block opens with the one line that counts as a new leg.
    if (model_->LegCount() != static_cast<int>(legs_.size())) return false;
    for (const StringList& block : legs_) {
        for (std::size_t i = 0; i < block.size(); ++i) {
            const int kind = ClassifyLine(block[i]);
            if (kind < kSectionLeg || kind > kSectionLegLast || IsCountedLegHead(block[i]) != (i == 0)) return false;
        }
        if (block.empty()) return false;
    }
    return model_->ComponentConfigurationCount() == static_cast<int>(configurations_.size()) &&
           all(configurations_, is(kSectionComponentConfiguration));
}
