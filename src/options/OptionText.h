#pragma once
// What every page of the model options sheet shares about option-line text:
// which lines a page owns, how a changed line keeps what no page reads, the
// refusal of characters that would break a line, and how the pages' answers go
// back into the option section without moving or touching what did not change.
//
// Stateless free functions; user-interface thread only (refusals are shown).

#include "app/FieldBinding.h"
#include "model/Common.h"

#include <set>
#include <string>
#include <vector>

// The kinds of option lines, each owned by one page (the Wind page owns three).
// The order is the order in which the sheet collects them.
enum class OptionGroup : int {
    GeneralInfo,
    Analysis,
    Bolts,
    DeadLoads,
    Redundants,
    WindProfiles,
    Adf,
    Shape,
    DesignProfiles,
    Count
};

// The group of a line, as the model recognises it (the model's own prefixes,
// without regard to case); Count for lines no page reads ("Limit", "CVA", "KLR",
// "Cap", "Nonlinear", a plain "Wind", comments...).
OptionGroup OptionGroupOf(const std::string& line);
// The positions of the section's lines of one group, in order.
std::vector<int> OptionGroupPositions(const StringList& section, OptionGroup group);

// "" when the typed text may go into a line; otherwise the message naming the
// field and the first character that would end the item or the value: ";" or
// "=", and in a list value also ",".
std::string ReservedCharacterRefusal(const std::string& fieldName, const std::string& text, bool listValue);
// Refuses the field with a message as every field validation does: recorded,
// the field's OnRefused called, the message shown. Always false.
bool RefuseField(CFieldBinding& field, const std::string& message);
// The reserved-character check on an edit field; false (refused) when it fails.
bool CheckReservedCharacters(CEditFieldModel& field, const std::string& fieldName, bool listValue);
// The number rule of the sheet's optional factor fields (dead loads, wind):
// empty, or a number above zero of at most 15 characters. False when refused.
bool ValidateOptionalFactor(CEditFieldModel& field);
// The rule of Runs and the seeds: empty, or a whole number from 1 to 65000.
bool ValidateOptionalCount(CEditFieldModel& field);
// The input check's own test of the option item that a filled field gives (the
// option kind of ClassifyOptionLine, the item's keyword and list element, 0 for
// the whole value): a value the model file would refuse (not finite, negative
// where the quantity cannot be, beyond the magnitude no tower reaches) is
// refused with the check's message. False when refused; an empty field passes.
bool CheckOptionItem(CEditFieldModel& field, int optionKind, const std::string& keyword, int element);

// The new line of a changed record followed by what the old lines held that no
// page reads: every item whose upper-case key is not in readKeys, as it stood,
// once per key (the first wins), then the first old line's trailing comment.
std::string KeepUnreadItems(const std::string& line, const StringList& oldLines, const std::set<std::string>& readKeys);

// One line a group gives back: the section's line at `origin` unchanged
// (keep), or a new text that replaces the line at origin (origin -1: a line the
// section did not have).
struct OptionOutputLine {
    int origin = -1;
    bool keep = false;
    std::string text;
};

// A group's answer: the positions of every line it read, and its lines in order.
struct OptionGroupOutput {
    OptionGroup group = OptionGroup::Count;
    std::vector<int> claimed;
    std::vector<OptionOutputLine> lines;
};

// The new option section: lines no group claimed stay where they were; a
// group's kept or replaced lines stand at their own positions, its dropped
// lines go, and its new lines follow the line before them in the group's order
// (before the first when they come first; in the place of the group's first
// old line when none is left; after the lines of the groups collected before
// it when the group had no line).
StringList MergeOptionSection(const StringList& section, const std::vector<OptionGroupOutput>& groups);

// The lines of a group that reads one line (General, Analysis, dead loads,
// ADF, Shape): unchanged, every claimed line as it stood; changed, the new
// line (keeping the unread items of the old ones) in the place of the first,
// the others dropped, or nothing when the new line is empty. Given the line
// the page wrote as it read the section (asRead), a group of one line is
// changed in place: only the items that differ from asRead are set, every
// other byte of the line stays (MergeRecordLine).
OptionGroupOutput SingleLineOutput(OptionGroup group, const StringList& section, bool changed,
                                   const std::string& line, const std::set<std::string>& readKeys,
                                   const std::string& asRead = {});

// The hint ("<name>=<explanation>") of a control of the option pages and
// editors that is not an edit field (those carry theirs), by the control's
// name: "Tower type", "Stress check", "Translational", "Rotational", "Auto",
// "Truss", "Frame", "Run limit", "Configuration", "Load case", "Run CVA",
// "Material", "Code", "Section", "Threads included", "Threads excluded",
// "Drilled", "Punched", "Auto holes", "Family", "kl/r", "Availability", "Leg",
// "Th", "Redundant label". "" for any other name.
std::string OptionControlHint(const std::string& control);
