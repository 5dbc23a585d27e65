/*
 * Renames member labels in a model's text lines and reloads the model from the result.
 * BuildRemapMap turns the grid's rows into an old-to-new map or refuses them, and
 * RemapMemberLabels then runs RemapModelLines over a copy of the document's lines. A renamed
 * record is parsed, formatted once before and once after the change, and the two texts are merged
 * into the original line. An empty string from the line functions means that the line stays as it
 * is.
 */
#include "modeltools/RemapMemberLabels.h"

#include "app/ModelDocument.h"
#include "app/ModelToolGuard.h"
#include "model/Body.h"
#include "model/Config.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "modelfile/LineKinds.h"
#include "modelfile/MemberGroupRecord.h"
#include "modelfile/MemberRecord.h"
#include "modelfile/ModelFile.h"
#include "modelfile/RecordFieldEditors.h"

#include <set>
#include <unordered_set>

namespace {

// The new label of an old one; "" when it is not renamed.
const std::string& NewLabelOf(const LabelMap& map, const std::string& label)
{
    // Returned by reference, so the empty label has to outlive the call; a found label refers into
    // the map and lasts as long as its entry.
    static const std::string none;
    const auto it = map.find(label);
    return it == map.end() ? none : it->second;
}

} // namespace

StringList CollectMemberGroupLabels(CModelData& model)
{
    StringList labels;
    // Membership is all that is asked of this set; the order of the result comes from labels,
    // where a label is appended at its first sight.
    std::unordered_set<std::string> seen;
    for (int b = 1; b <= model.BodyCount(); ++b) {
        CConfig* body = model.GetBody(b);
        if (!body) continue;
        StringList bodyLabels;
        body->GetMemberGroupLabels(bodyLabels);
        for (std::string& label : bodyLabels)
            if (seen.insert(label).second) labels.push_back(std::move(label));
    }
    return labels;
}

std::string RemapMemberLine(const std::string& line, const LabelMap& map)
{
    std::unique_ptr<CMember> member = ParseMemberLine(line, 1);
    if (!member) return std::string();
    const std::string& renamed = NewLabelOf(map, member->Member);
    if (renamed.empty()) return std::string();
    // Must be formatted before the label is assigned: the merge is handed the old and the new
    // text, and formatted later both would be the same.
    const std::string before = FormatMemberLine(*member, std::string());
    member->Member = renamed;
    // Only the label changes: every other item and the comment stay as written.
    return MergeRecordLine(line, before, FormatMemberLine(*member, std::string()));
}

std::string RemapMemberGroupLine(const std::string& line, const LabelMap& map)
{
    std::unique_ptr<CMemberGroup> group = ParseMemberGroupLine(line, 1);
    if (!group) return std::string();
    // Both labels are looked up before either is assigned. With the map A to B and B to A, a group
    // A whose Cont is B becomes a group B whose Cont is A.
    const std::string& label = NewLabelOf(map, group->MemberGroup);
    const std::string& cont = group->Cont.empty() ? std::string() : NewLabelOf(map, group->Cont);
    if (label.empty() && cont.empty()) return std::string();
    const std::string before = FormatMemberGroupLine(*group, std::string());
    if (!label.empty()) group->MemberGroup = label;
    if (!cont.empty()) group->Cont = cont;
    // Only the labels change: every other item and the comment stay as written.
    return MergeRecordLine(line, before, FormatMemberGroupLine(*group, std::string()));
}

void RemapModelLines(StringList& lines, const LabelMap& map)
{
    for (std::string& line : lines) {
        const int kind = ClassifyLine(line);
        std::string rewritten;
        if (kind == kSectionMember)
            rewritten = RemapMemberLine(line, map);
        else if (kind == kSectionMemberGroup)
            rewritten = RemapMemberGroupLine(line, map);
        if (!rewritten.empty()) line = std::move(rewritten);
    }
}

bool BuildRemapMap(const std::vector<RemapRow>& rows, LabelMap& map, std::string& error)
{
    map.clear();
    error.clear();
    for (const RemapRow& row : rows) {
        const std::string label = Trim(row.NewLabel);
        if (label.empty()) continue;
        if (label.size() > 12) {
            error = Format("The label %s is invalid. Please enter a maximum of 12 characters.", label.c_str());
            return false;
        }
        // These characters end an item, a keyword, a list element or the record
        // itself: the label would not read back as written.
        if (label.find_first_of(";=/,") != std::string::npos) {
            error =
                Format("The label %s is invalid. A label may not hold \";\", \"=\", \"/\" or \",\".", label.c_str());
            return false;
        }
        if (label != row.OldLabel) map[row.OldLabel] = label;
    }
    // Two groups under one label would become one group when the model is read.
    std::map<std::string, std::string> ownerOf;
    // Checks the labels as they will stand after all renames, so swapping A and B passes. Renaming
    // A to B while another row keeps B is refused: B is first owned by A and then claimed by B
    // itself.
    for (const RemapRow& row : rows) {
        const std::string& renamed = NewLabelOf(map, row.OldLabel);
        const std::string& label = renamed.empty() ? row.OldLabel : renamed;
        const auto [it, inserted] = ownerOf.emplace(label, row.OldLabel);
        // Rows repeating one old label do not clash with each other, as owner and claimant are the
        // same.
        if (!inserted && it->second != row.OldLabel) {
            error = Format("The label %s would be given to two member groups, %s and %s. Please enter a label that "
                           "no other member group has.",
                           label.c_str(), it->second.c_str(), row.OldLabel.c_str());
            map.clear();
            return false;
        }
    }
    return true;
}

bool RemapMemberLabels(CModelDocument& document, const LabelMap& map)
{
    if (map.empty()) return false;
    return RunModelTool([&] {
        StringList lines;
        document.File().GetAllLines(lines);
        // Kept for the comparison below, because RemapModelLines does not report whether it
        // changed a line; equal lists skip the reload.
        const StringList before = lines;
        RemapModelLines(lines, map);
        if (lines == before) return false;
        LogMessage("CQUARB9Doc::OnRemapMemberLabels() - loading remapped model");
        if (document.ReloadFromLines(lines)) return true;
        ShowMessage("An unexpected error occured - no information is available.");
        return false;
    });
}
