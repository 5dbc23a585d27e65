/*
 * Sorts option lines into groups, checks typed values before they can enter a line, and rebuilds
 * the option section from the groups' answers. SingleLineOutput finds a group's lines through
 * OptionGroupPositions and answers with an OptionGroupOutput; MergeOptionSection then weaves such
 * answers into the old section, using positions in that same section as the common key. The checks
 * on a field end in RefuseField, which returns false so that a check can return its result
 * directly. Apart from the constant table of hints, nothing is kept between calls.
 */
#include "options/OptionText.h"

#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "model/Services.h"
#include "modelfile/FileCheck.h"
#include "modelfile/LineKinds.h"
#include "modelfile/RecordFieldEditors.h"

#include <algorithm>
#include <map>

// The option kinds of the model file are mapped one to one onto groups, so a kind without a case
// here falls to Count and its lines are claimed by no group. MergeOptionSection then leaves those
// lines where they stand.
OptionGroup OptionGroupOf(const std::string& line)
{
    switch (ClassifyOptionLine(line)) {
    case kOptionGeneralInfo: return OptionGroup::GeneralInfo;
    case kOptionLoadFactors: return OptionGroup::DeadLoads;
    case kOptionWindProfile: return OptionGroup::WindProfiles;
    case kOptionAdf: return OptionGroup::Adf;
    case kOptionShape: return OptionGroup::Shape;
    case kOptionBolt: return OptionGroup::Bolts;
    case kOptionAnalysis: return OptionGroup::Analysis;
    case kOptionRedundant: return OptionGroup::Redundants;
    case kOptionProfile: return OptionGroup::DesignProfiles;
    default: return OptionGroup::Count;
    }
}

// The positions come out ascending, so the first one is the group's topmost line, which
// SingleLineOutput relies on for the place of a changed line. Asking for OptionGroup::Count would
// return the lines that no page reads.
std::vector<int> OptionGroupPositions(const StringList& section, OptionGroup group)
{
    std::vector<int> positions;
    for (std::size_t i = 0; i < section.size(); ++i)
        if (OptionGroupOf(section[i]) == group) positions.push_back(static_cast<int>(i));
    return positions;
}

std::string ReservedCharacterRefusal(const std::string& fieldName, const std::string& text, bool listValue)
{
    // A "/" inside a value reads as text ("3/4 A325", "L2x2x3/16"); only ";"
    // and "=" (and "," between list elements) end what was typed.
    const std::string reserved = listValue ? ";=," : ";=";
    // The earliest reserved character is the one named, not the first in the reserved set: "a,b=c"
    // reports "," for a list value and "=" for a single value.
    const std::string::size_type at = text.find_first_of(reserved);
    if (at == std::string::npos) return std::string();
    return Format("The %s may not contain \"%c\".", fieldName.c_str(), text[at]);
}

bool RefuseField(CFieldBinding& field, const std::string& message)
{
    // The message is recorded even for a quiet field, so a caller can still read the reason; Quiet
    // holds back only the callback and the message box.
    field.LastRefusal = message;
    if (field.Quiet) return false;
    // The callback runs before the message, so the page and the control in question are already in
    // view while the user reads it.
    if (field.OnRefused) field.OnRefused(message);
    // The message goes in as an argument and not as the format, so a "%" within it is shown as it
    // is.
    ShowMessage("%s", message.c_str());
    return false;
}

bool CheckReservedCharacters(CEditFieldModel& field, const std::string& fieldName, bool listValue)
{
    const std::string refusal = ReservedCharacterRefusal(fieldName, field.Text, listValue);
    return refusal.empty() || RefuseField(field, refusal);
}

bool ValidateOptionalFactor(CEditFieldModel& field) { return field.ValidateNumber(true, false, false, true); }

bool ValidateOptionalCount(CEditFieldModel& field)
{
    if (field.IsEmpty()) return true;
    return field.ValidateNonNegativeInteger(true, false, true) && field.ValidateIntegerRange(0, 65000);
}

bool CheckOptionItem(CEditFieldModel& field, int optionKind, const std::string& keyword, int element)
{
    if (field.IsEmpty()) return true;
    // The value is tested without its surrounding blanks, and the closing full stop of the shown
    // sentence is added here.
    const std::string refusal = OptionValueRefusal(optionKind, keyword, element, Trim(field.Text));
    return refusal.empty() || RefuseField(field, refusal + ".");
}

std::string KeepUnreadItems(const std::string& line, const StringList& oldLines, const std::set<std::string>& readKeys)
{
    std::string result = line;
    // Upper-case keys already carried over. The set spans all the old lines, so with X=5 in the
    // first line and x=7 in the second, X=5 is kept and x=7 is dropped.
    std::set<std::string> kept;
    StringList items;
    std::string key;
    std::string value;
    for (const std::string& old : oldLines) {
        SplitRecord(old, items);
        for (const std::string& item : items) {
            SplitKeyValue(item, key, value);
            const std::string upper = ToUpper(Trim(key));
            // The tests run in this order so that a key enters the set only when its item is
            // really carried over. A "/" item is left out because the comment is put back once,
            // after the loop.
            if (upper == "/" || readKeys.count(upper) || !kept.insert(upper).second) continue;
            if (!result.empty()) result += ' ';
            result += item + ";";
        }
    }
    if (!oldLines.empty()) {
        // Only the first old line's comment survives when several lines become one. It has to come
        // last, because an item appended after the "/" would become part of the comment.
        const std::string comment = RecordComment(oldLines.front());
        if (!comment.empty()) result += " /" + comment;
    }
    return result;
}

StringList MergeOptionSection(const StringList& section, const std::vector<OptionGroupOutput>& groups)
{
    const int count = static_cast<int>(section.size());
    std::vector<bool> claimed(static_cast<std::size_t>(count), false);
    // What stands at each old position (in place of its line), and what comes
    // before position i (index count: at the end).
    std::vector<StringList> at(static_cast<std::size_t>(count));
    // One entry more than the section has lines, so that new lines can also go behind the last
    // line.
    std::vector<StringList> before(static_cast<std::size_t>(count) + 1);
    // Highest position claimed by the groups handled so far; -1 puts the lines of a group without
    // old lines at the top of the section.
    int lastOfEarlierGroups = -1;
    for (const OptionGroupOutput& group : groups) {
        for (int position : group.claimed)
            if (position >= 0 && position < count) claimed[static_cast<std::size_t>(position)] = true;
        // A kept line is taken from the section by its origin, so its text field is not looked at
        // and may stay empty.
        auto textOf = [&section](const OptionOutputLine& line) {
            return line.keep ? section[static_cast<std::size_t>(line.origin)] : line.text;
        };
        auto anchored = [count](const OptionOutputLine& line) { return line.origin >= 0 && line.origin < count; };
        // New lines before the group's first anchored line go in front of it.
        const auto firstAnchored = std::find_if(group.lines.begin(), group.lines.end(), anchored);
        StringList leading;
        for (auto it = group.lines.begin(); it != firstAnchored; ++it) leading.push_back(textOf(*it));
        if (firstAnchored != group.lines.end()) {
            StringList& target = before[static_cast<std::size_t>(firstAnchored->origin)];
            target.insert(target.end(), leading.begin(), leading.end());
            int anchor = -1;
            for (auto it = firstAnchored; it != group.lines.end(); ++it) {
                // A line without an origin keeps the anchor of the line before it and so follows
                // that line. The first pass always sets the anchor, since the loop starts at an
                // anchored line.
                if (anchored(*it)) anchor = it->origin;
                at[static_cast<std::size_t>(anchor)].push_back(textOf(*it));
            }
        } else if (!leading.empty()) {
            // Nothing of the group is left in place: its old first line's place,
            // else after the groups collected before it.
            int place = -1;
            // The lowest claimed position is searched for, so this step does not need the claimed
            // list to be sorted.
            for (int position : group.claimed)
                if (position >= 0 && position < count && (place < 0 || position < place)) place = position;
            if (place < 0) place = lastOfEarlierGroups + 1;
            StringList& target = before[static_cast<std::size_t>(place)];
            target.insert(target.end(), leading.begin(), leading.end());
        }
        // Updated only after the group is placed, so that a group is never measured against its
        // own lines.
        for (int position : group.claimed) lastOfEarlierGroups = std::max(lastOfEarlierGroups, position);
    }
    StringList merged;
    merged.reserve(section.size());
    // Runs one step past the last line to emit what was collected for the end of the section.
    for (int i = 0; i <= count; ++i) {
        const StringList& lead = before[static_cast<std::size_t>(i)];
        merged.insert(merged.end(), lead.begin(), lead.end());
        if (i == count) break;
        if (!claimed[static_cast<std::size_t>(i)]) {
            merged.push_back(section[static_cast<std::size_t>(i)]);
        } else {
            const StringList& own = at[static_cast<std::size_t>(i)];
            merged.insert(merged.end(), own.begin(), own.end());
        }
    }
    return merged;
}

OptionGroupOutput SingleLineOutput(OptionGroup group, const StringList& section, bool changed,
                                   const std::string& line, const std::set<std::string>& readKeys,
                                   const std::string& asRead)
{
    // The claimed positions are filled in on every path, because a claimed position without an
    // output line is what makes MergeOptionSection drop the old line.
    OptionGroupOutput output;
    output.group = group;
    output.claimed = OptionGroupPositions(section, group);
    if (!changed) {
        for (int position : output.claimed) output.lines.push_back({position, true, {}});
        return output;
    }
    // Claimed but without lines: all old lines of the group disappear from the section.
    if (line.empty()) return output;
    StringList old;
    for (int position : output.claimed) old.push_back(section[static_cast<std::size_t>(position)]);
    // The origin -1 marks a line the section did not have; its place is then chosen in
    // MergeOptionSection.
    const int origin = output.claimed.empty() ? -1 : output.claimed.front();
    // An edit in place needs exactly one old line to compare with. With several old lines, or
    // without asRead, the line is written anew and the unread items are gathered from all of them.
    if (old.size() == 1 && !asRead.empty()) {
        output.lines.push_back({origin, false, MergeRecordLine(old.front(), asRead, line)});
        return output;
    }
    output.lines.push_back({origin, false, KeepUnreadItems(line, old, readKeys)});
    return output;
}

std::string OptionControlHint(const std::string& control)
{
    // Built once, on the first call. The keys are names within the program and not the shown
    // captions: the restraint box and the bolt hole button both read "Auto", so the latter is
    // looked up as "Auto holes", and the profile editor's "Section" list as "Family".
    static const std::map<std::string, std::string> hints = {
        {"Tower type", "Tower type=Enter the type of tower. This is used primarily to determine the default dead load "
                       "factors"},
        {"Stress check", "Stress check=Select the stress check method to use"},
        {"Translational", "Translational restraints=Select to have translational restraints applied where needed"},
        {"Rotational", "Rotational restraints=Select to have rotational restraints applied where needed"},
        {"Auto", "Auto restraints=Select to automatically determine if restraints are needed and have them "
                 "automatically applied"},
        {"Truss", "Truss=Select the type of analysis to use. Truss = axial forces only and 3 degrees of freedom per "
                  "joint"},
        {"Frame", "Frame=Select the type of analysis to use. Frame = axial, bending, and torsion forces and 6 degrees "
                  "of freedom per joint"},
        {"Run limit", "Run Limit=Select this option to perform a Limit analysis"},
        {"Configuration", "Limit Configuration=Select the configuration label to perform a Limit analysis on"},
        {"Load case", "Limit Loadcase=Select the load case label to perform a Limit analysis on"},
        {"Run CVA", "Run CVA=Select this option to perform a Capacity Variation Analysis. Note that the Run Limit "
                    "Analysis option must also be set."},
        {"Redundant label", "Label=The label can not be modified"},
        {"Material", "Material=Select the material to use for this redundant"},
        {"Code", "Code=Select the code to reduce the number of available sections"},
        {"Section", "Section=Select the section to use for this redundant"},
        {"Threads included", "Threads included=Select to indicate that the threads are included in the shear plane"},
        {"Threads excluded", "Threads excluded=Select to indicate that the threads are excluded from the shear plane"},
        {"Drilled", "Drilled holes=Select to indicate that the bolt holes are drilled"},
        {"Punched", "Punched holes=Select to indicate that the bolt holes are punched"},
        {"Auto holes", "Auto=Select to automatically determine if the bolt holes are punched or drilled based on the "
                       "material thickness"},
        {"Family", "Section=Select the section to use"},
        {"Availability", "Availability=Select the section availability (default = 2)"},
    };
    const auto it = hints.find(control);
    return it == hints.end() ? std::string() : it->second;
}
