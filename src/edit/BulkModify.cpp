// Bulk modify's values (what the selected records share), its rows and their
// changes, OK, and the edit pane's Modify command.
#include "edit/BulkModify.h"
#include "modelfile/FileCheck.h"
#include "modelfile/JointRecords.h"
#include "modelfile/MemberGroupRecord.h"

#include "app/Application.h"
#include "app/FieldBinding.h"
#include "app/LimitCurveEdits.h"
#include "app/ModelDocument.h"
#include "edit/EditPanePresenter.h"
#include "model/Leg.h"
#include "model/MemberDesignProfile.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/Platform.h"
#include "model/RecordTokenizer.h"
#include "model/SectionV9.h"
#include "modelfile/LadderPlatformRecords.h"
#include "modelfile/LineKinds.h"
#include "modelfile/RecordFieldEditors.h"
#include "modelfile/RecordItems.h"
#include "records/RecordKinds.h"

#include <exception>
#include <map>

namespace {

// Serves both as the text shown and as the marker that CompleteField, FamilyOfSection and
// CheckLegChanges test for, so they must all use this one constant.
const char* const kVaries = "varies";

// One record line split once: its items by upper-cased key (the first of a key
// wins) and its comment.
struct SplitLine {
    std::map<std::string, std::string> items;
    std::string comment;
};

SplitLine Split(const std::string& line)
{
    SplitLine split;
    // emplace leaves an existing entry alone, which is what makes the first of a repeated key win.
    // Assigning through the index operator would let the last one win.
    ForEachRecordItem(line, [&split](const std::string& key, const std::string& value) { split.items.emplace(key, value); });
    split.comment = CommentOfLine(line);
    return split;
}

// Looks up one item, or one element of a list item. keyIndex counts from 1, and 0 or less asks for
// the whole value: of the elements a, b, c, index 2 gives b and index 4 gives an empty text. A
// missing key also gives an empty text, so callers can't tell it from an empty value.
std::string ValueOf(const SplitLine& line, const std::string& key, int keyIndex)
{
    if (key == "/") return line.comment;
    const auto found = line.items.find(ToUpper(key));
    if (found == line.items.end()) return std::string();
    if (keyIndex <= 0) return found->second;
    StringList elements;
    SplitList(found->second, elements);
    return static_cast<std::size_t>(keyIndex) <= elements.size() ? Trim(elements[static_cast<std::size_t>(keyIndex) - 1])
                                                                  : std::string();
}

// Asks for the text of each record by index and stops at the first that differs from record 0. The
// comparison is of exact text, so "1" and "1.0" count as different.
template <class Text>
std::string Common(std::size_t count, Text text)
{
    // Without records there is no index 0 to ask for, so this must come before text(0).
    if (count == 0) return std::string();
    const std::string first = text(0);
    for (std::size_t i = 1; i < count; ++i)
        if (text(i) != first) return kVaries;
    return first;
}

// The member-code family of a section of the model (0 for an unknown section).
int FamilyOfSection(const CModelData* model, const std::string& description)
{
    if (!model || description == kVaries) return 0;
    const CSectionV9* section = model->FindSection(description);
    if (!section) return 0;
    // Searches backwards from the shape type to the family by trying the families in order. If two
    // families share a type, the lower number is returned.
    for (int family = 1; family <= 18; ++family)
        if (FamilyToSectionType(family) == section->ShapeType) return family;
    return 0;
}

// Identifies a catalogue row by group and label, and by key as well when one is given. The
// comparison is exact, so renaming a row in the catalogue silently turns off its handling in
// CompleteField.
bool Is(const FieldInfoStruct& f, const char* group, const char* label, const char* key = nullptr)
{
    return f.Group == group && f.Label == label && (!key || f.Key == key);
}

} // namespace

// ---------------------------------------------------------------- values

std::string CommentOfLine(const std::string& line) { return Trim(RecordComment(line)); }

// Splits the whole line on each call. Gather calls Split and ValueOf itself so that many rows can
// share one split.
std::string GetFieldValue(const std::string& key, int keyIndex, const std::string& line)
{
    return ValueOf(Split(line), key, keyIndex);
}

std::string GetCommonFieldValue(const std::string& key, int keyIndex, const StringList& lines)
{
    return Common(lines.size(), [&](std::size_t i) { return GetFieldValue(key, keyIndex, lines[i]); });
}

namespace {

// A diagonal pattern code's text: the text at its place among the leg item's choices
// (the empty first choice aside), which the rows' change writes back as the code;
// the first text for any other code.
std::string DiagonalPatternText(int code)
{
    const RecordItemDescription* item =
        FindDescribedItem(*DescribedItemsOfSection(kSectionLeg), ToUpper("Diagonal Pattern"));
    const StringList texts = SplitChoices(item ? item->choices : "");
    if (texts.size() < 2) return std::string();
    // Place 0 is the empty choice, so code n sits at place n + 1. With four texts, code 2 gives
    // place 3, while code 3 or -1 falls back to place 1.
    const auto at = code >= 0 && static_cast<std::size_t>(code) + 1 < texts.size() ? code + 1 : 1;
    return texts[static_cast<std::size_t>(at)];
}

} // namespace

// Reads the leg's field behind a row label, whatever the label's case. An unknown label gives an
// empty text, which Gather would then show as a value shared by all the legs, so a new leg row
// needs its line here.
std::string GetLegFieldText(const std::string& label, const CLeg& leg)
{
    const std::string l = ToUpper(label);
    if (l == "LABEL") return leg.Leg;
    if (l == "TOP HEIGHT") return leg.TopHeightText;
    if (l == "LEG HEIGHT") return leg.HeightText;
    if (l == "BOTTOM HEIGHT") return leg.BottomHeightText;
    if (l == "STUB HEIGHT") return leg.StubHeightText;
    if (l == "COMMENT") return leg.Comment;
    if (l == "LEG SECTION") return leg.LegText.Section;
    if (l == "LEG MATERIAL") return leg.LegText.Material;
    if (l == "LEG BRACE POINTS") return leg.LegText.BracePoints;
    if (l == "NUMBER OF LEG BOLTS") return leg.LegText.BoltCount;
    if (l == "LEG BOLT TYPE") return leg.BoltType;
    if (l == "SHEAR PLANES PER LEG BOLT") return leg.LegText.BoltShearPlanes;
    if (l == "BEARING SURFACES PER LEG BOLT") return leg.LegText.BoltBearingSurfaces;
    if (l == "LEG TENSION HOLES") return leg.LegText.TensionHoles;
    if (l == "DIAGONAL SECTION") return leg.DiagonalText.Section;
    if (l == "DIAGONAL MATERIAL") return leg.DiagonalText.Material;
    if (l == "DIAGONAL PATTERN") return DiagonalPatternText(ParseLeadingInt(Trim(leg.DiagonalText.Pattern)));
    if (l == "DIAGONAL BRACE POINTS") return leg.DiagonalText.BracePoints;
    if (l == "NUMBER OF DIAGONAL BOLTS") return leg.DiagonalText.BoltCount;
    if (l == "DIAGONAL BOLT TYPE") return leg.DiagonalBoltType;
    if (l == "SHEAR PLANES PER DIAGONAL BOLT") return leg.DiagonalText.BoltShearPlanes;
    if (l == "BEARING SURFACES PER DIAGONAL BOLT") return leg.DiagonalText.BoltBearingSurfaces;
    if (l == "DIAGONAL TENSION HOLES") return leg.DiagonalText.TensionHoles;
    // Any flag other than 0 reads as "T".
    if (l == "USE 1.2 FACTOR FOR STAGGER") return leg.DiagonalStaggerFactor == 0 ? "F" : "T";
    return std::string();
}

// The text must match an entry exactly, including case. Text that matches no entry gives 0.
int GetMemberTypeCode(const std::string& text)
{
    for (const MemberTypeEntry& type : MemberTypes())
        if (text == type.text) return type.code;
    return 0;
}

std::string MemberTypeText(int code) { return MemberTypeOf(code).text; }

int MemberCodeFamily(const std::string& code)
{
    // Compares the code with the first three characters of each family's text. The size test keeps
    // an empty or short code from matching a family text that is itself shorter than three
    // characters.
    for (int family = 1; family <= 18; ++family)
        if (std::string(SectionFamilyText(family)).compare(0, 3, code) == 0 && code.size() == 3) return family;
    return 0;
}

// The result holds a plain pointer to the document's model, so the document must outlive it and
// any presenter made from it.
BulkModifyModel BulkModifyModelOf(CModelDocument& document)
{
    BulkModifyModel model;
    model.model = &document.Model();
    document.GetMaterialList(model.materials);
    return model;
}

// ---------------------------------------------------------------- the presenter

CBulkModifyPresenter::CBulkModifyPresenter(int section, StringList selected, BulkModifyModel model)
    : section_(section), model_(std::move(model)), selected_(std::move(selected))
{
    // The catalogue comes first because Gather fills the values of its rows, and the copies below
    // are taken from those values. fields_, shown_, text_, coupled_ and userSet_ all run in
    // parallel by row number and must keep the same length.
    fields_ = BuildFieldCatalogue(section_, model_.model, model_.materials);
    Gather(selected_);
    for (const FieldInfoStruct& field : fields_) shown_.push_back(field.Value);
    // Starting with equal texts means that no row counts as changed until SetText is called.
    text_ = shown_;
    coupled_.assign(fields_.size(), false);
    userSet_.assign(fields_.size(), false);
}

// Gives each row the value its records share, then lets CompleteField turn it into display text.
// In the leg section the selected texts are leg numbers looked up in the model. In other sections
// they are the record lines themselves.
void CBulkModifyPresenter::Gather(const StringList& selected)
{
    if (section_ == kSectionLeg) {
        std::vector<const CLeg*> legs;
        for (const std::string& text : selected) {
            // A number the model has no leg for is skipped, so the common value is taken over the
            // legs that were found.
            const CLeg* leg = model_.model ? model_.model->GetLeg(ParseLeadingInt(Trim(text))) : nullptr;
            if (leg) legs.push_back(leg);
        }
        for (FieldInfoStruct& field : fields_) {
            std::string label = field.Label;
            // The two code rows have no text of their own in a leg. They start from the section's
            // description, from which CompleteField derives the code.
            if (field.Key == "Section3") label = "Leg Section";
            if (field.Key == "Section4") label = "Diagonal Section";
            field.Value = Common(legs.size(), [&](std::size_t i) { return GetLegFieldText(label, *legs[i]); });
            CompleteField(field);
        }
        return;
    }
    // Each line is split once, whatever the number of rows.
    std::vector<SplitLine> lines;
    lines.reserve(selected.size());
    for (const std::string& line : selected) lines.push_back(Split(line));
    for (FieldInfoStruct& field : fields_) {
        if (section_ == kSectionPlatform && field.Label == "Include Railing") {
            // As the model reads the flag: "Y", or no railing element at all, includes it.
            field.Value = Common(selected.size(), [&](std::size_t i) {
                return ParsePlatformLine(selected[i])->Railing ? std::string("Include Railing") : std::string("Do not include railing");
            });
        } else {
            // "Section2" is the key of the code row, not of an item in the line. It reads the same
            // "Section" item as the section row, and CompleteField then reduces it to the family.
            const std::string key = field.Key == "Section2" ? "Section" : field.Key;
            field.Value = Common(lines.size(), [&](std::size_t i) { return ValueOf(lines[i], key, field.KeyIndex); });
        }
        CompleteField(field);
    }
}

// Works in two steps: first it adds the model's own names to the choices, then it replaces the raw
// value from the record with the option text that stands for it. A value that finds no match stays
// as it was read.
void CBulkModifyPresenter::CompleteField(FieldInfoStruct& f)
{
    const CModelData* model = model_.model;
    const bool varies = f.Value == kVaries;
    if (Is(f, "Vary Wind with Height", "Profile", "Profile") && model) {
        // The model numbers its profiles from 1 to the count inclusive, as it does the bolts and
        // design profiles below.
        for (int n = 1; n <= model->WindProfileCount(); ++n)
            f.Choices += "|" + model->GetWindProfileName(static_cast<std::uint16_t>(n));
    } else if (Is(f, "Connections", "Bolt Type", "Bolt") && model) {
        for (int n = 1; n <= model->BoltCount(); ++n) f.Choices += "|" + model->GetBoltLabel(static_cast<std::uint16_t>(n));
    } else if (Is(f, "Other", "Design Profile") && model) {
        for (int n = 1; n <= model->DesignProfileCount(); ++n)
            if (const CMemberDesignProfile* profile = model->GetDesignProfile(static_cast<std::uint16_t>(n)))
                f.Choices += "|" + profile->Profile;
    }
    // Placed after the lists are filled, so a row whose records differ still offers the model's
    // names, but before the conversions, which need one real value.
    if (varies) {
        // The code rows still need their section rows' options: none while the sections vary.
        return;
    }
    // Replaces a material number with the list entry that begins with the same number: "3" becomes
    // the entry starting with 3. The blank test keeps an empty value empty, whatever number it
    // parses to.
    const auto material = [&f, this] {
        const int number = StringToUShort(f.Value);
        for (const std::string& entry : model_.materials)
            if (ParseLeadingInt(entry) == number && !Trim(f.Value).empty()) {
                f.Value = entry;
                return;
            }
    };
    // Turns a section description into its family text and fills the matching section row with
    // that family's sections. If the family is not among those allowed for the row, both rows are
    // left alone.
    const auto code = [&f, model, this](std::initializer_list<int> families, const char* sectionRow) {
        const int family = FamilyOfSection(model, f.Value);
        for (int allowed : families)
            if (family == allowed) {
                f.Value = SectionFamilyText(family);
                FillSectionChoices(sectionRow, family);
                return;
            }
    };
    if (!f.OptionCodes.empty()) {
        // A code shows as its option ("BN": "Normal eccentricities - Both ends restrained").
        const StringList options = SplitChoices(f.Choices);
        // Options and codes are paired by position, so their order in the catalogue must agree. A
        // null code marks an option that is never matched, and the shorter of the two lists ends
        // the search.
        for (std::size_t k = 0; k < options.size() && k < f.OptionCodes.size(); ++k)
            if (f.OptionCodes[k] && SameKeyword(f.OptionCodes[k], Trim(f.Value))) {
                f.Value = options[k];
                break;
            }
    } else if (Is(f, "Main Leg", "Leg Code", "Section3")) {
        code({2, 3, 15}, "Leg Section");
    } else if (Is(f, "Main Leg", "Leg Material", "Mat") || Is(f, "Diagonals", "Diagonal Material", "Mat") ||
               Is(f, "General", "Material", "Mat")) {
        material();
    } else if (Is(f, "Diagonals", "Diagonal Code", "Section4")) {
        code({3, 5}, "Diagonal Section");
    } else if (Is(f, "General", "Member Type")) {
        f.Value = MemberTypeText(ParseLeadingInt(Trim(f.Value)));
    } else if (Is(f, "General", "Code", "Section2")) {
        code({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}, "Section");
    }
}

void CBulkModifyPresenter::FillSectionChoices(const std::string& row, int family)
{
    for (FieldInfoStruct& field : fields_) {
        // The key is tested as well as the label, so only the row that holds the section itself is
        // filled, not a code row derived from it.
        if (field.Label != row || field.Key != "Section") continue;
        field.Choices.clear();
        if (!model_.model) return;
        StringList sections;
        model_.model->GetSectionListByFamily(family, sections);
        // The model's own sections come last in the list: shown first.
        for (auto it = sections.rbegin(); it != sections.rend(); ++it) field.Choices += "|" + *it;
        return;
    }
}

// Cuts the rows into runs of neighbours with the same group name. Rows of groups A, A, B give A
// from row 0 with 2 rows and B from row 2 with 1. A group whose rows are not adjacent would appear
// as two runs.
std::vector<CBulkModifyPresenter::GroupRun> CBulkModifyPresenter::Groups() const
{
    std::vector<GroupRun> runs;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (runs.empty() || runs.back().name != fields_[i].Group)
            runs.push_back(GroupRun{fields_[i].Group, static_cast<int>(i), 0});
        ++runs.back().count;
    }
    return runs;
}

// at() throws for a row outside the catalogue. That includes the -1 FindRow returns for no match,
// which the cast turns into a huge index.
bool CBulkModifyPresenter::IsList(int row) const { return !fields_.at(static_cast<std::size_t>(row)).Choices.empty(); }

StringList CBulkModifyPresenter::Options(int row) const
{
    StringList options = SplitChoices(fields_.at(static_cast<std::size_t>(row)).Choices);
    const std::string& text = Text(row);
    bool present = false;
    for (const std::string& option : options) present = present || option == text;
    // A list shows its text even when no option holds it ("varies" until another is picked).
    if (!present && !options.empty()) options.insert(options.begin(), text);
    return options;
}

// A row counts as changed when its text differs from the one first shown, or when a code row reset
// it and the user has set it since. The second case matters when the user picks the very option
// already on display: the texts are equal, yet the pick must be written.
bool CBulkModifyPresenter::IsChanged(int row) const
{
    const auto r = static_cast<std::size_t>(row);
    return text_.at(r) != shown_.at(r) || (coupled_.at(r) && userSet_.at(r));
}

bool CBulkModifyPresenter::AnyChanged() const
{
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (IsChanged(static_cast<int>(i))) return true;
    return false;
}

int CBulkModifyPresenter::FindRow(const std::string& label) const
{
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].Label == label) return static_cast<int>(i);
    return -1;
}

// Stores the user's text and, for a code row, rebuilds the list of the section row that depends on
// it. Returns true only when that second row was changed too, so the caller knows that more than
// the edited row is out of date.
bool CBulkModifyPresenter::SetText(int row, const std::string& text)
{
    const auto r = static_cast<std::size_t>(row);
    text_.at(r) = text;
    userSet_.at(r) = true;
    const std::string& label = fields_[r].Label;
    const char* sectionRow = label == "Code" ? "Section" : label == "Leg Code" ? "Leg Section"
                                                       : label == "Diagonal Code" ? "Diagonal Section" : nullptr;
    // A text of fewer than three characters can't hold a code. It is still kept as the row's text,
    // but the section row stays untouched.
    if (!sectionRow || text.size() <= 2) return false;
    const std::string code = text.substr(0, 3);
    const int target = FindRow(sectionRow);
    if (target < 0) return false;
    const auto t = static_cast<std::size_t>(target);
    FieldInfoStruct& field = fields_[t];
    field.Choices.clear();
    if (model_.model) {
        StringList sections;
        model_.model->GetSectionList(SectionCodeToType(code), code == "MSE" || code == "MDE" ? 1 : 0, sections);
        // Names already added are skipped. As the list is walked from its end, the last of several
        // equal names decides the position.
        StringList added;
        for (auto it = sections.rbegin(); it != sections.rend(); ++it) {
            bool present = false;
            for (const std::string& a : added) present = present || a == *it;
            if (present) continue;
            // The bar goes only between names, so the first choice is a real section and can be
            // shown below.
            field.Choices += (added.empty() ? "" : "|") + *it;
            added.push_back(*it);
        }
    }
    // The code only narrows the choice: the section row shows its first option
    // and changes nothing until the user picks a section.
    const StringList options = SplitChoices(field.Choices);
    // Both texts are set together and userSet_ is cleared, otherwise IsChanged would report the
    // row. A section picked before the code was changed is dropped here.
    text_[t] = shown_[t] = options.empty() ? std::string() : options.front();
    coupled_[t] = true;
    userSet_[t] = false;
    return true;
}

// Collects the changed rows in catalogue order, each with the key and element index needed to find
// its item and the label used in messages.
std::vector<ModifyInfoStruct> CBulkModifyPresenter::Changes() const
{
    std::vector<ModifyInfoStruct> changes;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (!IsChanged(static_cast<int>(i))) continue;
        changes.push_back(ModifyInfoStruct{section_, fields_[i].Key, fields_[i].KeyIndex, text_[i], fields_[i].Label});
    }
    return changes;
}

// Tests the new leg values by key and returns the first refusal, led by the row's label. An empty
// text means that nothing was refused.
std::string CBulkModifyPresenter::CheckLegChanges(const std::vector<ModifyInfoStruct>& changes) const
{
    for (const ModifyInfoStruct& change : changes) {
        if (Trim(change.Value) == kVaries) continue;
        CEditFieldModel field;
        // The reason for a failed check is read from LastRefusal below and returned as text.
        field.Quiet = true;
        field.Text = change.Value;
        const std::string key = ToUpper(change.Key);
        bool ok = true;
        if (key == "LABEL") {
            ok = field.ValidateMaxLength(12) && field.ValidateNotEmpty();
            if (ok) {
                // No two legs may share a label.
                const std::string label = Trim(change.Value);
                // Several legs can't share one label, so this is refused before any comparison
                // with the model.
                if (selected_.size() > 1)
                    return Format("%s: %d legs cannot all take the label \"%s\".", change.Label.c_str(),
                                  static_cast<int>(selected_.size()), label.c_str());
                // The selected leg is left out of the search, so it may take its own label again,
                // for instance in another case. Labels are compared trimmed and without regard to
                // case: " a1 " is refused if another leg has "A1".
                const int own = selected_.empty() ? 0 : ParseLeadingInt(Trim(selected_.front()));
                for (int n = 1; model_.model && n <= model_.model->LegCount(); ++n) {
                    const CLeg* leg = model_.model->GetLeg(n);
                    if (n != own && leg && ToUpper(Trim(leg->Leg)) == ToUpper(label))
                        return Format("%s: leg %d already has the label \"%s\".", change.Label.c_str(), n, label.c_str());
                }
            }
        } else if (key == "TOP HEIGHT" || key == "LEG HEIGHT" || key == "BOTTOM HEIGHT" || key == "STUB HEIGHT") {
            ok = field.ValidateNumber(false, false, true, false);
        } else if (key == "COMMENT") {
            ok = field.ValidateMaxLength(40);
        } else if (key == "LEG BRACE POINTS" || key == "DIAGONAL BRACE POINTS") {
            const std::string text = Trim(change.Value);
            // Text that is not an integer is refused here with its own message. A blank or an
            // integer goes on to the range check, which runs from 0 to 16.
            if (!text.empty() && !IsInteger(text)) {
                field.LastRefusal = "Please enter a valid non-negative integer.";
                ok = false;
            } else {
                ok = field.ValidateIntegerRange(0, 16);
            }
        } else if (key == "NUMBER OF LEG BOLTS" || key == "SHEAR PLANES PER LEG BOLT" ||
                   key == "BEARING SURFACES PER LEG BOLT" || key == "NUMBER OF DIAGONAL BOLTS" ||
                   key == "SHEAR PLANES PER DIAGONAL BOLT" || key == "BEARING SURFACES PER DIAGONAL BOLT") {
            ok = field.ValidateNonNegativeInteger(true, false, false);
        } else if (key == "LEG TENSION HOLES" || key == "DIAGONAL TENSION HOLES") {
            ok = field.ValidateNumber(true, false, false, false);
        }
        if (!ok) return change.Label + ": " + field.LastRefusal;
        if (change.Value.find_first_of("\r\n") != std::string::npos)
            return change.Label + ": a value may not hold a line break.";
    }
    return std::string();
}

// Turns the changes into lines without altering the presenter, so the user can correct a refused
// value and try again. lines is filled only for the result Lines, and message only for Refused.
CBulkModifyPresenter::OkResult CBulkModifyPresenter::Ok(StringList& lines, std::string& message) const
{
    lines.clear();
    message.clear();
    const std::vector<ModifyInfoStruct> changes = Changes();
    if (changes.empty()) return OkResult::NoChange;
    if (section_ == kSectionLeg) {
        message = CheckLegChanges(changes);
        if (!message.empty()) return OkResult::Refused;
        lines = BuildLegPropertyLines(changes);
        // Each leg line as the input check reads it, before any leg takes it.
        for (const std::string& line : lines) {
            // One refused line empties the whole list, so the caller never gets a part of the
            // legs.
            message = WrittenLineRefusal(line);
            if (!message.empty()) {
                lines.clear();
                return OkResult::Refused;
            }
        }
        return lines.empty() ? OkResult::NoChange : OkResult::Lines;
    }
    try {
        // Built in a local list, so lines stays empty if a later check refuses. The loop below
        // pairs old and new lines by index, which relies on one rewritten line for each selected
        // one, in the same order.
        StringList rewritten = ModifyRecordLines(section_, selected_, changes);
        if (rewritten == selected_) return OkResult::NoChange;
        // A changed line must pass the input check's test of its kind, or the
        // model would refuse it at the next open: nothing is written then.
        for (std::size_t i = 0; i < rewritten.size(); ++i) {
            // Lines the change left as they were are not tested, so they can't block the edit of
            // the others.
            if (rewritten[i] == selected_[i]) continue;
            message = WrittenLineRefusal(rewritten[i], selected_[i]);
            if (!message.empty()) return OkResult::Refused;
        }
        lines = std::move(rewritten);
        return OkResult::Lines;
    } catch (const CBulkModifyRefusal& refusal) {
        // A refusal raised on purpose is shown in its own words. Other exceptions get a prefix,
        // and both paths end in Refused.
        message = refusal.message;
    } catch (const std::exception& e) {
        message = std::string("Unexpected error - ") + e.what();
    }
    return OkResult::Refused;
}

// ---------------------------------------------------------------- the command

bool RunBulkModify(IEditPaneSelection& pane, const BulkModifyModel& model, const BulkModifyShow& show)
{
    // The presenter takes its section and lines from the pane once, here. A false result from
    // show, or no show function at all, leaves the pane untouched. Otherwise the lines show filled
    // in are handed to the pane.
    CBulkModifyPresenter presenter(pane.GetSection(), pane.GetSelectedLines(), model);
    StringList lines;
    if (!show || !show(presenter, lines)) return false;
    pane.SetProperties(lines);
    return true;
}

bool RunBulkModify(CEditPanePresenter& pane, const BulkModifyModel& model, const BulkModifyShow& show)
{
    return RunBulkModify(pane.Queries(), model, show);
}

void RegisterBulkModifyCommand(CEditPanePresenter& pane, BulkModifyShow show)
{
    // Both functions hold the pane by reference, so it must outlive the registered command. The
    // first one requires a selected row and a section that has a catalogue.
    pane.RegisterCommand(
        ID_EDIT_MODIFY,
        [&pane] { return !pane.SelectedRows().empty() && HasBulkModifyCatalogue(pane.GetCurrentSection()); },
        [&pane, show = std::move(show)] {
            // The model data is gathered anew on each run, so materials and sections match the
            // document as it is at that moment.
            return RunBulkModify(pane, BulkModifyModelOf(pane.App().Document()), show);
        });
}
