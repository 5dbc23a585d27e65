/*
 * Turns option lines of a model file into editable table rows and back, for wind profiles,
 * redundants, bolts and design profiles. Load reads a group's lines into rows that remember their
 * line position and their loaded values. A Begin call fills an editor from a row, the editor's
 * texts are validated, and the matching Finish call writes them back at the current selection,
 * which must not change in between. Save then keeps untouched lines, merges edits into their old
 * lines and formats new rows; it needs the same section lines that Load saw, because rows refer to
 * them by index.
 */
#include "options/OptionListPages.h"

#include "modelfile/LineKinds.h"
#include "modelfile/RecordFieldEditors.h"

#include "model/MemberDesignProfile.h"
#include "model/NumberText.h"
#include "model/Redundant.h"
#include "model/RecordTokenizer.h"
#include "model/Services.h"

#include <algorithm>

namespace {

bool SameNoCase(const std::string& a, const std::string& b) { return ToUpper(a) == ToUpper(b); }

// Both sides are trimmed and compared without case, so " def" counts as the same label as "DEF".
bool HasLabel(const std::vector<std::string>& labels, const std::string& label)
{
    return std::any_of(labels.begin(), labels.end(),
                       [&label](const std::string& other) { return SameNoCase(Trim(other), Trim(label)); });
}

// Carries the binding's latest refusal together with the field number, so it is built directly
// after the check that failed.
FormRefusal Refused(int field, const CFieldBinding& binding) { return {field, binding.LastRefusal}; }

// The label check of the bolt and profile editors: 1 to maxChars characters,
// no reserved character, no other row's label.
bool ValidateRowLabel(CEditFieldModel& field, int maxChars, const std::vector<std::string>& others, const char* kind)
{
    // The checks run from the text alone to the other rows, and the first failure ends them, so
    // the user gets one message at a time.
    if (!field.ValidateLabel(maxChars)) return false;
    if (!CheckReservedCharacters(field, "Label", std::string(kind) == "bolt")) return false;
    // The caller must leave the edited row's own label out of others, or an unchanged label would
    // be refused as a duplicate of itself.
    if (HasLabel(others, field.Text))
        return RefuseField(field, Format("Another %s already has the label \"%s\".", kind, Trim(field.Text).c_str()));
    return true;
}

// The keys of a PROFILE line, in writing order, as the model reads them (the
// section family under "SectionFamily", read also from "Section").
const char* const kProfileKeys[7] = {"Profile", "SectionFamily", "Stress", "klr", "Avail", "Leg", "Th"};

// These key sets name the items that a page's reader takes from a line. They are in upper case and
// go to RowOutput, which passes them on when it writes a new row.
const std::set<std::string>& WindKeys()
{
    static const std::set<std::string> keys = {"WIND PROFILE", "KZ"};
    return keys;
}
const std::set<std::string>& RedundantKeys()
{
    static const std::set<std::string> keys = {"REDUNDANT", "SECTION", "MAT"};
    return keys;
}
const std::set<std::string>& BoltKeys()
{
    static const std::set<std::string> keys = {"BOLT"};
    return keys;
}
// Must cover the names in kProfileKeys; a key added there for reading and writing belongs here as
// well.
const std::set<std::string>& ProfileKeys()
{
    // "Section" is the family's key that some files carry; the model reads it
    // when "SectionFamily" is missing.
    static const std::set<std::string> keys = {"PROFILE", "SECTIONFAMILY", "SECTION", "STRESS", "KLR", "AVAIL", "LEG", "TH"};
    return keys;
}

template <std::size_t N>
std::array<std::string, N> TrimmedTexts(const std::array<CEditFieldModel, N>& fields)
{
    // The fields keep their text as typed; only the copies are trimmed.
    std::array<std::string, N> texts;
    for (std::size_t i = 0; i < N; ++i) texts[i] = Trim(fields[i].Text);
    return texts;
}

// Places the selected entry of a choice list by its text (any case); a text the
// list lacks is added as an extra entry. Empty text selects nothing.
int SelectOrAdd(StringList& items, const std::string& text, const std::function<bool(const std::string&)>& matches)
{
    // With items "0", "1", "2", the text "1" gives index 1, while "5" is appended and gives index
    // 3. An index of -1 means that nothing is selected.
    if (text.empty()) return -1;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (matches(items[i])) return static_cast<int>(i);
    items.push_back(text);
    return static_cast<int>(items.size()) - 1;
}

} // namespace

// ---------------------------------------------------------------- the list page

template <std::size_t N>
void COptionListPage<N>::DeleteSelected()
{
    // Rows are erased from the highest index down, so the remaining indexes stay right. With rows
    // A, B, C, D and selection 1 and 3, D goes first and then B; in rising order, index 3 would be
    // out of range after B had gone.
    std::vector<int> chosen = selection;
    std::sort(chosen.rbegin(), chosen.rend());
    for (int row : chosen) {
        if (row < 0 || row >= static_cast<int>(rows.size())) continue;
        rows.erase(rows.begin() + row);
        // Recorded apart from the row count, since a later add can bring the count back to what
        // was loaded.
        deleted_ = true;
    }
    // The old indexes would now point at other rows or past the end.
    selection.clear();
}

template <std::size_t N>
void COptionListPage<N>::StoreWidths() const
{
    // Nothing is stored before LoadWidths has set both pointers, so a page that was not loaded
    // cannot overwrite saved widths.
    if (!widthSection_ || !columns_) return;
    // Bounded by both lists, so a widths list of another length cannot lead past either end.
    for (std::size_t i = 0; i < columns_->size() && i < widths.size(); ++i)
        Profile().WriteInt(widthSection_, (*columns_)[i].WidthKey, widths[i]);
}

template <std::size_t N>
void COptionListPage<N>::LoadRows(const StringList& section, OptionGroup group,
                                  const std::function<std::array<std::string, N>(const std::string&)>& read)
{
    // Rows, selection and deletion mark all start afresh, so loading again drops unsaved edits.
    rows.clear();
    selection.clear();
    deleted_ = false;
    for (int position : OptionGroupPositions(section, group)) {
        Row row;
        // The row keeps two copies of its texts: values is what gets edited, loaded stays as read.
        // The origin is the line's index in the section.
        row.values = read(section[static_cast<std::size_t>(position)]);
        row.loaded = row.values;
        row.origin = position;
        rows.push_back(row);
    }
    loadedCount_ = static_cast<int>(rows.size());
}

template <std::size_t N>
void COptionListPage<N>::LoadWidths(const char* profileSection, const std::vector<TableColumn>& columns)
{
    // Only the pointers are kept, so the section name and the column table must outlive the page.
    // The pages here pass string literals and function-level statics.
    widthSection_ = profileSection;
    columns_ = &columns;
    widths.clear();
    // The column's built-in width is the default when the profile has no entry, as with 80 for the
    // wind table's Label.
    for (const TableColumn& column : columns)
        widths.push_back(Profile().GetInt(profileSection, column.WidthKey, column.Width));
}

template <std::size_t N>
bool COptionListPage<N>::RowsChanged() const
{
    // The flag and the count catch removed rows; the comparison below catches added and edited
    // ones.
    if (deleted_ || static_cast<int>(rows.size()) != loadedCount_) return true;
    // Texts are compared, not edits counted: a value changed from "900" to "1200" and back to
    // "900" leaves the row unchanged.
    return std::any_of(rows.begin(), rows.end(),
                       [](const Row& row) { return row.origin < 0 || row.values != row.loaded; });
}

template <std::size_t N>
OptionGroupOutput COptionListPage<N>::RowOutput(OptionGroup group, const StringList& section, bool pageChanged,
                                                const std::function<std::string(const Row&)>& format,
                                                const std::function<bool(const Row&)>& rowChanged,
                                                const std::set<std::string>& readKeys) const
{
    OptionGroupOutput output;
    output.group = group;
    output.claimed = OptionGroupPositions(section, group);
    // An unchanged page gives back its positions marked as kept and does not format them, so the
    // lines stay as they were written.
    if (!pageChanged) {
        for (int position : output.claimed) output.lines.push_back({position, true, {}});
        return output;
    }
    // Output follows the order of the rows, so a row inserted between two others also lands
    // between their lines.
    for (const Row& row : rows) {
        // On a changed page the decision is made again for each row, so editing one row does not
        // rewrite its neighbours.
        if (row.origin >= 0 && !rowChanged(row)) {
            output.lines.push_back({row.origin, true, {}});
            continue;
        }
        if (row.origin >= 0) {
            // A row read from a line: the items it changed, in place.
            Row asRead = row;
            // The old line is merged with two formatted texts, one of the loaded values and one of
            // the current values. Their difference shows which items were edited, so both must
            // come from the same format function.
            asRead.values = row.loaded;
            output.lines.push_back(
                {row.origin, false, MergeRecordLine(section[static_cast<std::size_t>(row.origin)], format(asRead), format(row))});
            continue;
        }
        // A row without an origin has no old line to merge with, so its text is written out in
        // full.
        output.lines.push_back({row.origin, false, KeepUnreadItems(format(row), {}, readKeys)});
    }
    return output;
}

// The template's members are defined in this source file, so the sizes in use must be instantiated
// here for other files to link: 3 for redundants, 7 for wind and design profiles, 9 for bolts. A
// page with another number of values needs its own line.
template class COptionListPage<3>;
template class COptionListPage<7>;
template class COptionListPage<9>;

// ---------------------------------------------------------------- Wind

const std::vector<CWindProfileEditorPresenter::Preset>& CWindProfileEditorPresenter::Presets()
{
    // The five texts are c1, Zg, c2, Alpha and Zmin, in the order of fields 1 to 5. The number in
    // front is the command that ApplyPreset looks for.
    static const std::vector<Preset> presets = {
        {32850, "QVR", {"2.01", "900", "2", "9.5", "15"}},
        {32851, "ASCE 74 Exp B", {"2.01", "1200", "2", "7.0", "33"}},
        {32852, "ASCE 74 Exp C", {"2.01", "900", "2", "9.5", "33"}},
        {32853, "ASCE 74 Exp D", {"2.01", "700", "2", "11.5", "33"}},
    };
    return presets;
}

const std::array<const char*, 7>& CWindProfileEditorPresenter::Labels()
{
    // The position of a name here is its index in fields and in a row's values; the hints, the
    // columns and FormatRow use the same order.
    static const std::array<const char*, 7> labels = {"Label", "c1", "Zg", "c2", "Alpha", "Zmin", "Base elevation"};
    return labels;
}

CWindProfileEditorPresenter::CWindProfileEditorPresenter()
{
    // A hint consists of a title, an equals sign and the explanation; its index must match the
    // field's.
    static const char* const kHints[7] = {
        "Label=Enter the label for the Wind Profile",
        "c1=Enter the term in the equation",
        "Zg=Enter the gradient height in feet",
        "c2=Enter the term in the equation",
        "Alpha=Enter the power law exponent",
        "Zmin=Enter the term in the equation (feet)",
        "Base elevation=Enter the elevation at the supports to use when calculating height (feet). This value is "
        "typically 0."};
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i].HintText = kHints[i];
}

void CWindProfileEditorPresenter::Load(const std::array<std::string, 7>& row, bool edit)
{
    // For an add, the six numbers of the given row stay as a starting point, but the label is
    // cleared so that the copy has to be named.
    edit_ = edit;
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i].Text = row[i];
    if (!edit) fields[0].Text.clear();
}

void CWindProfileEditorPresenter::ApplyPreset(int command)
{
    for (const Preset& preset : Presets()) {
        if (preset.command != command) continue;
        // Terms are shifted by one to skip the label: terms[0], "2.01", goes to fields[1]. The
        // label and the base elevation in fields[6] keep what they hold, and an unknown command
        // changes nothing.
        for (std::size_t i = 0; i < preset.terms.size(); ++i) fields[i + 1].Text = preset.terms[i];
        return;
    }
}

FormRefusal CWindProfileEditorPresenter::Validate()
{
    if (!fields[0].ValidateLabel(12) || !CheckReservedCharacters(fields[0], "Label", false)) return Refused(0, fields[0]);
    // The first refused field ends the loop, and its number goes back with the refusal so that the
    // caller can tell which field it was.
    for (int i = 1; i <= 6; ++i) {
        CEditFieldModel& field = fields[static_cast<std::size_t>(i)];
        // The five terms always, the base elevation when one is typed; then the
        // model file's own rule of each (c1, Zg, Alpha and Zmin not negative).
        if (!field.ValidateNumber(i == 6, true, true, true) || !CheckOptionItem(field, kOptionWindProfile, "Kz", i))
            return Refused(i, field);
    }
    // An empty refusal means that all seven fields were accepted.
    return {};
}

std::array<std::string, 7> CWindProfileEditorPresenter::Values() const { return TrimmedTexts(fields); }

const std::vector<TableColumn>& CWindOptionsPresenter::Columns()
{
    // Each entry holds the heading, the default width and the profile key. The key can differ from
    // the heading, as "BaseElev" does from "Base Elev", and changing a key loses the stored width.
    static const std::vector<TableColumn> columns = {{"Label", 80, "Label"}, {"C1", 60, "C1"},
                                                     {"Zg", 60, "Zg"},       {"C2", 60, "C2"},
                                                     {"Alpha", 60, "Alpha"}, {"Zmin", 60, "ZMin"},
                                                     {"Base Elev", 80, "BaseElev"}};
    return columns;
}

CWindOptionsPresenter::CWindOptionsPresenter()
{
    // The key is also the keyword that FactorLine writes, so it has to be set before Load builds
    // the loaded lines.
    adf.Key = "ADF";
    shape.Key = "Shape";
    adf.HintText = "Air Density Factor=Enter the air density factor to use when calculating wind load. Leave this "
                   "field blank to use the default value of 0.00256.";
    shape.HintText = "Shape Factor=Enter the shape factor to use when calculating wind load. Leave this field blank "
                     "to use the default value of 1.6.";
}

void CWindOptionsPresenter::Load(const StringList& section)
{
    // The widths and the rows are separate: this call touches only the table's layout.
    LoadWidths("WindProfiles", Columns());
    LoadRows(section, OptionGroup::WindProfiles, [](const std::string& line) {
        std::array<std::string, 7> values;
        ForEachRecordItem(line, [&values](const std::string& keyword, const std::string& value) {
            if (keyword == "WIND PROFILE") {
                values[0] = value;
            } else if (keyword == "KZ") {
                StringList elements;
                SplitList(value, elements);
                // The list is shifted by one place, since values[0] is the label: "Kz = 2.01, 900,
                // 2, 9.5, 15, 0" puts "2.01" in values[1] and "0" in values[6]. Empty elements
                // leave their value as it is, and elements after the sixth are ignored.
                for (std::size_t i = 0; i < elements.size() && i < 6; ++i)
                    if (!elements[i].empty()) values[i + 1] = elements[i];
            }
        });
        return values;
    });
    // Cleared first, because a section without these lines would otherwise leave the texts of the
    // previous load.
    adf.Text.clear();
    shape.Text.clear();
    // When several lines of the group carry the key, the last one read wins.
    for (int position : OptionGroupPositions(section, OptionGroup::Adf))
        ForEachRecordItem(section[static_cast<std::size_t>(position)], [this](const std::string& k, const std::string& v) {
            if (k == "ADF") adf.Text = v;
        });
    for (int position : OptionGroupPositions(section, OptionGroup::Shape))
        ForEachRecordItem(section[static_cast<std::size_t>(position)], [this](const std::string& k, const std::string& v) {
            if (k == "SHAPE") shape.Text = v;
        });
    // Taken in the same form that Changed and Save compare with, so spaces around a factor do not
    // count as a change.
    loadedAdf_ = FactorLine(adf);
    loadedShape_ = FactorLine(shape);
}

std::string CWindOptionsPresenter::CellText(int row, int column) const
{
    // A cell outside the table gives empty text, so the caller needs no range check.
    if (row < 0 || row >= static_cast<int>(rows.size()) || column < 0 || column >= 7) return std::string();
    return rows[static_cast<std::size_t>(row)].values[static_cast<std::size_t>(column)];
}

CWindProfileEditorPresenter CWindOptionsPresenter::BeginAdd() const
{
    CWindProfileEditorPresenter editor;
    const int selected = SingleSelection();
    // One selected row serves as the template for the new one; otherwise the editor starts with
    // seven empty texts.
    editor.Load(selected >= 0 ? rows[static_cast<std::size_t>(selected)].values : std::array<std::string, 7>{}, false);
    return editor;
}

void CWindOptionsPresenter::FinishAdd(const CWindProfileEditorPresenter& editor)
{
    const int selected = SingleSelection();
    // The new row goes directly below the single selected one, or to the top when there is none.
    // With row 2 selected it becomes row 3.
    const int at = selected >= 0 ? selected + 1 : 0;
    Row row;
    row.values = editor.Values();
    rows.insert(rows.begin() + at, row);
    // The new row becomes the selection, so a following add lands below it and rows added in turn
    // keep their order.
    selection = {at};
}

bool CWindOptionsPresenter::BeginEdit(CWindProfileEditorPresenter& editor) const
{
    const int selected = SingleSelection();
    // Without exactly one usable row the editor is left untouched and false is returned.
    if (selected < 0 || selected >= static_cast<int>(rows.size())) return false;
    editor.Load(rows[static_cast<std::size_t>(selected)].values, true);
    return true;
}

void CWindOptionsPresenter::FinishEdit(const CWindProfileEditorPresenter& editor)
{
    const int selected = SingleSelection();
    if (selected < 0 || selected >= static_cast<int>(rows.size())) return;
    // Only the values are replaced. The origin and the loaded texts stay, so that Save can merge
    // the edit into the row's old line.
    rows[static_cast<std::size_t>(selected)].values = editor.Values();
}

FormRefusal CWindOptionsPresenter::Validate()
{
    // The air density factor is checked first, so its refusal is the one reported when both
    // factors are wrong.
    if (!ValidateOptionalFactor(adf) || !CheckOptionItem(adf, kOptionAdf, "ADF", 0)) return Refused(kAdf, adf);
    if (!ValidateOptionalFactor(shape) || !CheckOptionItem(shape, kOptionShape, "Shape", 0))
        return Refused(kShape, shape);
    return {};
}

std::string CWindOptionsPresenter::FactorLine(const CEditFieldModel& field) const
{
    // A typed " 1.6 " for the shape gives "Shape = 1.6;", and a blank field gives an empty line,
    // which stands for the default factor.
    const std::string text = Trim(field.Text);
    return text.empty() ? std::string() : field.Key + " = " + text + ";";
}

bool CWindOptionsPresenter::Changed() const
{
    // Either factor alone is enough to mark the page as changed, even when no row was touched.
    return RowsChanged() || FactorLine(adf) != loadedAdf_ || FactorLine(shape) != loadedShape_;
}

std::string CWindOptionsPresenter::FormatRow(const std::array<std::string, 7>& v)
{
    // The label and the six terms fill two items in the order that Load reads them, for example
    // "Wind Profile = W1; Kz = 2.01, 900, 2, 9.5, 15, 0;".
    return Format("Wind Profile = %s; Kz = %s, %s, %s, %s, %s, %s;", v[0].c_str(), v[1].c_str(), v[2].c_str(),
                  v[3].c_str(), v[4].c_str(), v[5].c_str(), v[6].c_str());
}

std::vector<OptionGroupOutput> CWindOptionsPresenter::Save(const StringList& section) const
{
    static const std::set<std::string> adfKeys = {"ADF"};
    static const std::set<std::string> shapeKeys = {"SHAPE"};
    std::vector<OptionGroupOutput> groups;
    // The three groups carry their own change marks, so editing a factor leaves the wind profile
    // lines as they are.
    groups.push_back(RowOutput(
        OptionGroup::WindProfiles, section, RowsChanged(), [](const Row& row) { return FormatRow(row.values); },
        [](const Row& row) { return row.values != row.loaded; }, WindKeys()));
    // The loaded line is passed beside the new one, so the output can be worked out from the
    // difference.
    groups.push_back(SingleLineOutput(OptionGroup::Adf, section, FactorLine(adf) != loadedAdf_, FactorLine(adf), adfKeys, loadedAdf_));
    groups.push_back(
        SingleLineOutput(OptionGroup::Shape, section, FactorLine(shape) != loadedShape_, FactorLine(shape), shapeKeys, loadedShape_));
    return groups;
}

// ---------------------------------------------------------------- Redundants

const std::array<const char*, 2>& CRedundantEditorPresenter::MaterialItems()
{
    // Values writes only the part before " - ", so that part must stay the number that Load
    // recognises.
    static const std::array<const char*, 2> items = {"1 - 36 ksi Steel", "2 - 50 ksi Steel"};
    return items;
}

const std::array<const char*, 2>& CRedundantEditorPresenter::CodeItems()
{
    // The index is the value of code: 0 lists the ESE sections and 1 the EDE sections.
    static const std::array<const char*, 2> items = {"ESE - Single Angle Equal Legs", "EDE - Double Angle Equal Legs"};
    return items;
}

CRedundantEditorPresenter::CRedundantEditorPresenter(RedundantSectionSource source) : source_(std::move(source))
{
    materials.assign(MaterialItems().begin(), MaterialItems().end());
}

void CRedundantEditorPresenter::SelectCode(int newCode)
{
    // Another index, such as the -1 of an empty selection, keeps the current code and its
    // sections.
    if (newCode < 0 || newCode > 1) return;
    code = newCode;
    sections = source_.sections ? source_.sections(newCode == 1 ? "EDE" : "ESE") : StringList{};
    // Changing the code puts the selection on the first section of the new list, or on -1 when the
    // list is empty, so a section must be chosen after the code.
    section = sections.empty() ? -1 : 0;
}

void CRedundantEditorPresenter::SelectSection(int index)
{
    if (index >= 0 && index < static_cast<int>(sections.size())) section = index;
}

void CRedundantEditorPresenter::SelectMaterial(int index)
{
    if (index >= 0 && index < static_cast<int>(materials.size())) material = index;
}

void CRedundantEditorPresenter::Load(const std::array<std::string, 3>& row, bool edit)
{
    edit_ = edit;
    label = row[0];
    // Restored from the fixed items, because an earlier load may have added an entry of its own.
    materials.assign(MaterialItems().begin(), MaterialItems().end());
    const std::string mat = Trim(row[2]);
    // "1" is entry 0, and "2" or a blank is entry 1. Any other text, such as "3", is appended as
    // entry 2; the matcher returns false because the known numbers have been dealt with already.
    if (mat == "1") material = 0;
    else if (mat == "2" || mat.empty()) material = 1;
    else material = SelectOrAdd(materials, mat, [](const std::string&) { return false; });
    const std::string name = Trim(row[1]);
    // Shape type 7 selects the EDE list. A blank name, a missing lookup function and all other
    // types select ESE.
    const int shapeType = name.empty() || !source_.shapeType ? 0 : source_.shapeType(name);
    SelectCode(shapeType == 7 ? 1 : 0);
    // A redundant without a section keeps the first entry that SelectCode has just chosen.
    if (name.empty()) return;
    const std::string upper = ToUpper(name);
    for (std::size_t i = 0; i < sections.size(); ++i) {
        // Compares only the beginning, without case: the first section that starts with the row's
        // name is taken, so the order of the list decides between several candidates.
        if (ToUpper(sections[i]).compare(0, upper.size(), upper) == 0) {
            section = static_cast<int>(i);
            return;
        }
    }
    // A section the lists lack stays the redundant's own.
    sections.push_back(name);
    // The appended name is selected, so Values writes the section back as it was read.
    section = static_cast<int>(sections.size()) - 1;
}

std::array<std::string, 3> CRedundantEditorPresenter::Values() const
{
    // An index of -1 gives empty text, as when the section list is empty.
    std::string sectionText = section >= 0 && section < static_cast<int>(sections.size()) ? sections[static_cast<std::size_t>(section)] : "";
    std::string mat = material >= 0 && material < static_cast<int>(materials.size()) ? materials[static_cast<std::size_t>(material)] : "";
    // "2 - 50 ksi Steel" is cut to "2"; an added entry such as "3" has no dash and is used whole.
    const std::string::size_type dash = mat.find(" - ");
    if (dash != std::string::npos) mat = mat.substr(0, dash);
    return {label, sectionText, Trim(mat)};
}

const std::vector<TableColumn>& CRedundantOptionsPresenter::Columns()
{
    // The keys carry a prefix that sets them apart by table, and they name the stored widths.
    static const std::vector<TableColumn> columns = {{"Label", 60, "Redundants_Label"},
                                                     {"Section", 180, "Redundants_Section"},
                                                     {"Material", 80, "Redundants_Material"}};
    return columns;
}

std::string CRedundantOptionsPresenter::FirstFreeLabel(const std::vector<std::string>& labels)
{
    // "Def" is offered until a row has it in any case; after that come the letters.
    if (!HasLabel(labels, "Def")) return "Def";
    for (std::size_t n = 1;; ++n) {
        // Letters counted as A..Z, AA..ZZ, AAA...: n in bijective base 26.
        std::string label;
        // Digits come out from the last to the first, so each is put in front. For n = 28, (28 -
        // 1) % 26 = 1 gives B and k becomes 27 / 26 = 1, which gives A: the label is "AB".
        // Likewise 26 gives "Z" and 27 gives "AA".
        for (std::size_t k = n; k > 0; k = (k - 1) / 26) label.insert(label.begin(), static_cast<char>('A' + (k - 1) % 26));
        if (!HasLabel(labels, label)) return label;
    }
}

// The source is kept to be handed to the editors that BeginAdd and BeginEdit create.
CRedundantOptionsPresenter::CRedundantOptionsPresenter(RedundantSectionSource source) : source_(std::move(source)) {}

void CRedundantOptionsPresenter::Load(const StringList& section)
{
    LoadWidths("Redundants", Columns());
    LoadRows(section, OptionGroup::Redundants, [](const std::string& line) {
        std::string label;
        std::string sectionName;
        std::uint16_t mat = 0;
        CRedundant::ReadFields(line, label, sectionName, mat);
        // The material as written (the model reads its number).
        std::string matText = GetKeyValue("MAT", line, 0, "");
        // The written text comes first, so its form survives; the number read by the model is used
        // only when there is no text, and 0 counts as no material.
        if (matText.empty() && mat != 0) matText = std::to_string(mat);
        return std::array<std::string, 3>{label, sectionName, matText};
    });
}

std::string CRedundantOptionsPresenter::CellText(int row, int column) const
{
    if (row < 0 || row >= static_cast<int>(rows.size()) || column < 0 || column >= 3) return std::string();
    return rows[static_cast<std::size_t>(row)].values[static_cast<std::size_t>(column)];
}

CRedundantEditorPresenter CRedundantOptionsPresenter::BeginAdd() const
{
    std::vector<std::string> labels;
    for (const Row& row : rows) labels.push_back(row.values[0]);
    // The first redundant starts with no section and material "2"; later ones copy both from the
    // last row, whatever is selected.
    std::array<std::string, 3> seed = {FirstFreeLabel(labels), "", "2"};
    if (!rows.empty()) {
        seed[1] = rows.back().values[1];
        seed[2] = rows.back().values[2];
    }
    CRedundantEditorPresenter editor(source_);
    editor.Load(seed, false);
    return editor;
}

void CRedundantOptionsPresenter::FinishAdd(const CRedundantEditorPresenter& editor)
{
    Row row;
    row.values = editor.Values();
    // Redundants are appended at the end, unlike wind profiles and bolts, which go below the
    // selected row.
    rows.push_back(row);
    selection = {static_cast<int>(rows.size()) - 1};
}

bool CRedundantOptionsPresenter::BeginEdit(CRedundantEditorPresenter& editor) const
{
    const int selected = SingleSelection();
    if (selected < 0 || selected >= static_cast<int>(rows.size())) return false;
    // A new editor replaces whatever the caller's object held, so nothing from an earlier edit
    // carries over.
    editor = CRedundantEditorPresenter(source_);
    editor.Load(rows[static_cast<std::size_t>(selected)].values, true);
    return true;
}

void CRedundantOptionsPresenter::FinishEdit(const CRedundantEditorPresenter& editor)
{
    const int selected = SingleSelection();
    if (selected < 0 || selected >= static_cast<int>(rows.size())) return;
    // The line position and the loaded values are left alone, which makes Save treat this as an
    // edit in place.
    rows[static_cast<std::size_t>(selected)].values = editor.Values();
}

std::string CRedundantOptionsPresenter::FormatRow(const std::array<std::string, 3>& v)
{
    // All three items are written even when a value is empty.
    return Format("Redundant = %s; Section = %s; MAT = %s;", v[0].c_str(), v[1].c_str(), v[2].c_str());
}

OptionGroupOutput CRedundantOptionsPresenter::Save(const StringList& section) const
{
    // The page has no settings besides its rows, so RowsChanged alone decides whether the lines
    // are rewritten.
    return RowOutput(
        OptionGroup::Redundants, section, RowsChanged(), [](const Row& row) { return FormatRow(row.values); },
        [](const Row& row) { return row.values != row.loaded; }, RedundantKeys());
}

// ---------------------------------------------------------------- Bolts

const std::vector<CBoltEditorPresenter::Preset>& CBoltEditorPresenter::Presets()
{
    // The six texts are label, diameter, Fu, spacing, edge distance and end distance, in field
    // order; the last value tells whether the threads are included. The threads are not among the
    // texts, so these positions differ from those of a bolt line.
    static const std::vector<Preset> presets = {
        {32807, "QVR A325T", "1/2\"", {"QVR A325 1/2", "0.500", "120.0", "1.250", "0.750", "0.875"}, true},
        {32808, "QVR A325T", "5/8\"", {"QVR A325 5/8", "0.625", "120.0", "1.500", "0.8125", "1.000"}, true},
        {32809, "QVR A325T", "3/4\"", {"QVR A325 3/4", "0.750", "120.0", "1.875", "1.125", "1.250"}, true},
        {32810, "QVR A325T", "7/8\"", {"QVR A325 7/8", "0.875", "120.0", "2.250", "1.250", "1.375"}, true},
        {32826, "QVR Legacy", "1/2\"", {"QVR Legacy 1/2", "0.500", "75.0", "1.250", "0.750", "0.875"}, false},
        {32813, "QVR Legacy", "5/8\"", {"QVR Legacy 5/8", "0.625", "75.0", "1.500", "0.8125", "1.000"}, false},
        {32816, "QVR Legacy", "3/4\"", {"QVR Legacy 3/4", "0.750", "75.0", "1.875", "1.125", "1.250"}, false},
        {32818, "QVR Legacy", "7/8\"", {"QVR Legacy 7/8", "0.875", "75.0", "2.250", "1.250", "1.375"}, false},
        {32820, "A394 Type 1", "1/2\"", {"A394 T1 1/2", "0.500", "120.0", "1.250", "0.750", "0.875"}, true},
        {32821, "A394 Type 1", "5/8\"", {"A394 T1 5/8", "0.625", "120.0", "1.5625", "0.875", "1.125"}, true},
        {32822, "A394 Type 1", "3/4\"", {"A394 T1 3/4", "0.750", "120.0", "1.875", "1.000", "1.250"}, true},
        {32823, "A394 Type 1", "7/8\"", {"A394 T1 7/8", "0.875", "120.0", "2.250", "1.125", "1.500"}, true},
    };
    return presets;
}

const std::array<const char*, 3>& CBoltEditorPresenter::PresetMenus()
{
    // These are the names in the presets' second member; a preset for a new menu needs its name
    // added here as well.
    static const std::array<const char*, 3> menus = {"QVR A325T", "QVR Legacy", "A394 Type 1"};
    return menus;
}

void CBoltEditorPresenter::Load(const std::array<std::string, 9>* row, bool edit, std::vector<std::string> otherLabels)
{
    static const char* const kHints[6] = {"Label=Enter the label for this bolt",
                                          "Diameter=Enter the bolt diameter (inches)",
                                          "Fu=Enter the ultimate bolt strength (ksi)",
                                          "Spacing=Enter the default spacing between bolts (inches)",
                                          "Edge distance=Enter the default bolt edge distance (inches)",
                                          "End distance=Enter the default bolt end distance (inches)"};
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i].HintText = kHints[i];
    edit_ = edit;
    otherLabels_ = std::move(otherLabels);
    // Without a row the hints, the mode and the labels are set, but the texts and choices stay as
    // the new editor has them.
    if (!row) return;
    const std::array<std::string, 9>& v = *row;
    // Maps the six edit boxes to a row's nine values. Places 3, 7 and 8 are left out because they
    // hold the threads, the holes and the default mark, so the spacing in box 3 comes from v[4].
    const std::size_t places[6] = {0, 1, 2, 4, 5, 6};
    for (std::size_t i = 0; i < 6; ++i) fields[i].Text = v[places[i]];
    // As the model reads a bolt: threads are excluded unless "Y" (any case), and
    // an empty value keeps the model's default, included; "D" or "P" in any case.
    threads = v[3].empty() || SameNoCase(v[3], "Y") ? 0 : 1;
    // Anything but "D" or "P", an empty value included, becomes choice 2, which Values writes back
    // as empty.
    holes = SameNoCase(v[7], "D") ? 0 : SameNoCase(v[7], "P") ? 1 : 2;
    // The editor shows no control for the default mark; it only carries the text so that Values
    // can return it.
    defaultValue = v[8];
}

void CBoltEditorPresenter::ApplyPreset(int command)
{
    for (const Preset& preset : Presets()) {
        if (preset.command != command) continue;
        // A preset replaces the label too, and resets the holes to choice 2. The default mark is
        // not touched.
        for (std::size_t i = 0; i < 6; ++i) fields[i].Text = preset.values[i];
        threads = preset.threadsIncluded ? 0 : 1;
        holes = 2;
        return;
    }
}

FormRefusal CBoltEditorPresenter::Validate()
{
    // A bolt label may have 15 characters, where wind and design profile labels stop at 12.
    if (!ValidateRowLabel(fields[kLabel], 15, otherLabels_, "bolt")) return Refused(kLabel, fields[kLabel]);
    // The fields' elements of the bolt line: label, diameter, Fu, threads, spacing,
    // edge, end distance.
    static const int kElement[6] = {1, 2, 3, 5, 6, 7};
    for (int i : {kDiameter, kFu, kSpacing, kEdge, kEnd}) {
        CEditFieldModel& field = fields[static_cast<std::size_t>(i)];
        // Diameter and Fu must be filled in; spacing, edge and end distance may stay blank. A
        // typed number then also has to meet the rule for its place in the bolt line.
        if (!field.ValidateNumber(i != kDiameter && i != kFu, false, false, true) ||
            !CheckOptionItem(field, kOptionBolt, "Bolt", kElement[i]))
            return Refused(i, field);
    }
    return {};
}

std::array<std::string, 9> CBoltEditorPresenter::Values() const
{
    const auto t = TrimmedTexts(fields);
    // The reverse of Load: the spacing t[3] returns to place 4, behind the threads. Thread choice
    // 0 is "Y" and 1 is "N"; hole choices 0, 1 and 2 become "D", "P" and empty.
    return {t[0], t[1], t[2], threads == 0 ? "Y" : "N", t[3], t[4], t[5], holes == 0 ? "D" : holes == 1 ? "P" : "",
            defaultValue};
}

const std::vector<TableColumn>& CBoltOptionsPresenter::Columns()
{
    // Eight columns for nine values: the ninth, the default mark, is shown through the default box
    // and not in the table.
    static const std::vector<TableColumn> columns = {
        {"Label", 60, "Bolt_Label"},          {"Diameter", 60, "Bolt_D"},      {"Fu", 50, "Bolt_Fu"},
        {"Inc Threads", 80, "Bolt_IncThr"},   {"Spacing", 60, "Bolt_Spacing"}, {"Edge Dist", 60, "Bolt_Edge"},
        {"End Dist", 60, "Bolt_End"},         {"Drilled", 50, "Bolt_Drilled"}};
    return columns;
}

CBoltOptionsPresenter::CBoltOptionsPresenter() = default;

void CBoltOptionsPresenter::Load(const StringList& section)
{
    LoadWidths("Bolt", Columns());
    LoadRows(section, OptionGroup::Bolts, [](const std::string& line) {
        std::array<std::string, 9> values;
        ForEachRecordItem(line, [&values](const std::string& keyword, const std::string& value) {
            if (keyword != "BOLT") return;
            StringList elements;
            SplitList(value, elements);
            // "Bolt = B1, 0.625, 120" fills places 0 to 2 and leaves the other six empty. Elements
            // after the ninth are ignored.
            for (std::size_t i = 0; i < elements.size() && i < 9; ++i)
                if (!elements[i].empty()) values[i] = elements[i];
        });
        return values;
    });
    // The model's default bolt: the last one marked "Y" (any case).
    defaultLabel.clear();
    for (const Row& row : rows)
        if (SameNoCase(row.values[8], "Y")) defaultLabel = row.values[0];
    // Kept for comparison, because changing the default need not change the values of a row.
    loadedDefault_ = defaultLabel;
}

std::string CBoltOptionsPresenter::CellText(int row, int column) const
{
    if (row < 0 || row >= static_cast<int>(rows.size()) || column < 0 || column >= 8) return std::string();
    const std::string& value = rows[static_cast<std::size_t>(row)].values[static_cast<std::size_t>(column)];
    // An empty value in the Drilled column is shown as "A"; the row itself keeps the empty text.
    return column == 7 && value.empty() ? "A" : value;
}

StringList CBoltOptionsPresenter::DefaultBoxItems() const
{
    StringList items;
    // Only identical labels are merged; labels that differ in case stay separate entries, since
    // the default is found by exact text.
    for (const Row& row : rows)
        if (std::find(items.begin(), items.end(), row.values[0]) == items.end()) items.push_back(row.values[0]);
    // Sorted without case, and stable, so that labels differing only in case keep the order of
    // their rows.
    std::stable_sort(items.begin(), items.end(),
                     [](const std::string& a, const std::string& b) { return ToUpper(a) < ToUpper(b); });
    return items;
}

int CBoltOptionsPresenter::DefaultBoxSelection() const
{
    // An index of -1 means no default; the same comes back when the label is no longer among the
    // rows.
    if (defaultLabel.empty()) return -1;
    const StringList items = DefaultBoxItems();
    const auto it = std::find(items.begin(), items.end(), defaultLabel);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

void CBoltOptionsPresenter::SelectDefault(int boxIndex)
{
    // The index refers to the sorted list and not to the rows, so the same list is built again
    // here. An index outside it clears the default.
    const StringList items = DefaultBoxItems();
    defaultLabel = boxIndex >= 0 && boxIndex < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(boxIndex)] : "";
}

std::vector<std::string> CBoltOptionsPresenter::LabelsExcept(int except) const
{
    // Passing -1 leaves nothing out, which suits an add; an edit passes its own row.
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (static_cast<int>(i) != except) labels.push_back(rows[i].values[0]);
    return labels;
}

CBoltEditorPresenter CBoltOptionsPresenter::BeginAdd() const
{
    CBoltEditorPresenter editor;
    const int selected = SingleSelection();
    // There are three starts. With no selection, empty values are loaded, which sets threads to
    // included and holes to choice 2. One selected row is copied. Several selected rows load
    // nothing, and the editor keeps its initial state.
    if (selection.empty()) {
        const std::array<std::string, 9> empty{};
        editor.Load(&empty, false, LabelsExcept(-1));
    } else if (selected >= 0) {
        std::array<std::string, 9> seed = rows[static_cast<std::size_t>(selected)].values;
        // The copy must not take over the default mark of the bolt it was made from.
        seed[8] = "N";
        editor.Load(&seed, false, LabelsExcept(-1));
    } else {
        editor.Load(nullptr, false, LabelsExcept(-1));
    }
    return editor;
}

void CBoltOptionsPresenter::FinishAdd(const CBoltEditorPresenter& editor)
{
    const int selected = SingleSelection();
    // With no single row selected the bolt goes to the top; otherwise it goes directly below the
    // selected one.
    const int at = selected >= 0 ? selected + 1 : 0;
    Row row;
    row.values = editor.Values();
    rows.insert(rows.begin() + at, row);
    selection = {at};
}

bool CBoltOptionsPresenter::BeginEdit(CBoltEditorPresenter& editor) const
{
    const int selected = SingleSelection();
    if (selected < 0 || selected >= static_cast<int>(rows.size())) return false;
    editor = CBoltEditorPresenter();
    // The bolt's own label is left out of the others, so it can be kept while other values change.
    editor.Load(&rows[static_cast<std::size_t>(selected)].values, true, LabelsExcept(selected));
    return true;
}

void CBoltOptionsPresenter::FinishEdit(const CBoltEditorPresenter& editor)
{
    const int selected = SingleSelection();
    if (selected < 0 || selected >= static_cast<int>(rows.size())) return;
    Row& row = rows[static_cast<std::size_t>(selected)];
    // Copied before the values are replaced, because the test for a rename needs the label from
    // before the edit.
    const std::string oldLabel = row.values[0];
    row.values = editor.Values();
    // The default follows its bolt when the bolt is renamed.
    if (!defaultLabel.empty() && oldLabel == defaultLabel && row.values[0] != oldLabel) {
        // The default moves only when no other row still has the old label. If default "B1" is
        // renamed to "B2" and another "B1" remains, the default stays "B1".
        const auto others = LabelsExcept(selected);
        if (std::find(others.begin(), others.end(), oldLabel) == others.end()) defaultLabel = row.values[0];
    }
}

void CBoltOptionsPresenter::DeleteSelected()
{
    // The rows must be gone before the labels are collected, or the deleted default would still be
    // found.
    COptionListPage<9>::DeleteSelected();
    const auto labels = LabelsExcept(-1);
    // The default is cleared only when no remaining row has its label.
    if (std::find(labels.begin(), labels.end(), defaultLabel) == labels.end()) defaultLabel.clear();
}

// Choosing another default counts as a change although it leaves the rows as they were.
bool CBoltOptionsPresenter::Changed() const { return RowsChanged() || defaultLabel != loadedDefault_; }

std::string CBoltOptionsPresenter::FormatRow(const std::array<std::string, 9>& v) const
{
    // The mark is worked out from defaultLabel and not from v[8], which may still hold what was
    // loaded.
    const bool isDefault = !defaultLabel.empty() && v[0] == defaultLabel;
    return Format("Bolt = %s, %s, %s, %s, %s, %s, %s, %s, %s;", v[0].c_str(), v[1].c_str(), v[2].c_str(),
                  v[3].c_str(), v[4].c_str(), v[5].c_str(), v[6].c_str(), v[7].c_str(), isDefault ? "Y" : "N");
}

OptionGroupOutput CBoltOptionsPresenter::Save(const StringList& section) const
{
    // Uses Changed instead of RowsChanged, since a new default alone must also be written.
    return RowOutput(
        OptionGroup::Bolts, section, Changed(), [this](const Row& row) { return FormatRow(row.values); },
        [this](const Row& row) {
            // A row is rewritten when it gains or loses the default mark. Moving the default from
            // B1 to B2 changes both lines, although neither row's values differ from what was
            // loaded.
            const bool wasDefault = SameNoCase(row.loaded[8], "Y");
            const bool isDefault = !defaultLabel.empty() && row.values[0] == defaultLabel;
            return row.values != row.loaded || wasDefault != isDefault;
        },
        BoltKeys());
}

// ---------------------------------------------------------------- Design Profiles

const std::vector<std::string>& CDesignProfileEditorPresenter::FamilyItems()
{
    // Built once, on first use: two fixed entries, then those families whose use bits include
    // design profiles, written as code, " - " and description.
    static const std::vector<std::string> items = [] {
        std::vector<std::string> list = {"Keep selected", "Keep section type"};
        for (const SectionFamilyEntry& family : SectionFamilies())
            if (family.uses & kFamilyOfProfile) list.push_back(std::string(family.code) + " - " + SectionFamilyText(family));
        return list;
    }();
    return items;
}

std::string CDesignProfileEditorPresenter::FamilyCode(const std::string& entry)
{
    const std::string::size_type dash = entry.find(" - ");
    // An entry of the form "code - description" gives its code. One without a dash, such as "Keep
    // selected", is its own code.
    return Trim(dash == std::string::npos ? entry : entry.substr(0, dash));
}

CDesignProfileEditorPresenter::CDesignProfileEditorPresenter()
{
    static const char* const kHints[5] = {
        "Label=Enter the label for this Member Profile (12 characters max)",
        "Stress=Enter the maximum stress ratio (default = 1.0)",
        "kl/r=Enter the maximum kl/r to use (default = varies by member group type)",
        "Leg=Enter the minimum leg dimension (default = 1.5 inches)",
        "Th=Enter the minimum thickness (default = 0.125 inches)"};
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i].HintText = kHints[i];
    // The lists are copied into the editor because Load may append a value that is found in a row
    // only.
    families.assign(FamilyItems().begin(), FamilyItems().end());
    availabilities = {"0", "1", "2"};
    // The blank first entry lets the user take a value back; Values trims it to empty and
    // FormatRow then leaves the item out.
    klrItems = {" ", "120", "150", "200", "250"};
    legItems = {" ", "1.5", "1.75", "2.0", "2.5"};
    thItems = {" ", "0.125", "0.1875", "0.25"};
}

void CDesignProfileEditorPresenter::Load(const std::array<std::string, 7>* row, bool edit,
                                         std::vector<std::string> otherLabels)
{
    edit_ = edit;
    otherLabels_ = std::move(otherLabels);
    // Without a row the texts and both selections keep their initial state.
    if (row) {
        const std::array<std::string, 7>& v = *row;
        fields[kLabel].Text = v[0];
        fields[kStress].Text = v[2];
        fields[kKlr].Text = v[3];
        fields[kLeg].Text = v[5];
        fields[kTh].Text = v[6];
        // The row holds only the family's code, so it is compared with the code part of the
        // entries. An unknown code is appended as it stands, which lets it survive an edit of
        // other fields.
        family = SelectOrAdd(families, v[1], [&v](const std::string& entry) { return SameNoCase(FamilyCode(entry), v[1]); });
        availability = SelectOrAdd(availabilities, v[4], [&v](const std::string& item) { return SameNoCase(item, v[4]); });
    }
    // A new profile copies the rest of the row but needs a label of its own.
    if (!edit) fields[kLabel].Text.clear();
}

FormRefusal CDesignProfileEditorPresenter::Validate()
{
    if (!ValidateRowLabel(fields[kLabel], 12, otherLabels_, "profile")) return Refused(kLabel, fields[kLabel]);
    static const char* const kNames[5] = {"Label", "Stress", "kl/r", "Leg", "Th"};
    // Stress, kl/r, Leg and Th are checked for reserved characters only; they are not required and
    // not tested as numbers here.
    for (int i = kStress; i <= kTh; ++i)
        if (!CheckReservedCharacters(fields[static_cast<std::size_t>(i)], kNames[i], false))
            return Refused(i, fields[static_cast<std::size_t>(i)]);
    return {};
}

std::array<std::string, 7> CDesignProfileEditorPresenter::Values() const
{
    // The list entry is reduced to its code again, which is the form that a row and a line hold.
    const std::string familyText = family >= 0 && family < static_cast<int>(families.size()) ? FamilyCode(families[static_cast<std::size_t>(family)]) : "";
    const std::string availText = availability >= 0 && availability < static_cast<int>(availabilities.size()) ? availabilities[static_cast<std::size_t>(availability)] : "";
    // The order is that of kProfileKeys, which FormatRow depends on.
    return {Trim(fields[kLabel].Text), familyText, Trim(fields[kStress].Text), Trim(fields[kKlr].Text),
            availText, Trim(fields[kLeg].Text), Trim(fields[kTh].Text)};
}

const std::vector<TableColumn>& CDesignProfileOptionsPresenter::Columns()
{
    static const std::vector<TableColumn> columns = {
        {"Label", 60, "Profile_Label"}, {"Section", 160, "Profile_Section"}, {"Stress", 50, "Profile_Stress"},
        {"kl/r", 40, "Profile_klr"},    {"Avail", 40, "Profile_Avail"},      {"Leg", 60, "Profile_Leg"},
        {"Th", 60, "Profile_Th"}};
    return columns;
}

CDesignProfileOptionsPresenter::CDesignProfileOptionsPresenter() = default;

void CDesignProfileOptionsPresenter::Load(const StringList& section)
{
    LoadWidths("Profile", Columns());
    LoadRows(section, OptionGroup::DesignProfiles, [](const std::string& line) {
        std::array<std::string, 7> values;
        // Items are looked up by name, so their order in the line does not matter and a missing
        // one gives empty text.
        for (std::size_t i = 0; i < 7; ++i) values[i] = GetKeyValue(kProfileKeys[i], line, 0, "");
        // Replaces the plain lookup for the family, because the family may stand under either of
        // two keys.
        values[1] = ProfileFamilyValue(line, "");
        return values;
    });
}

std::string CDesignProfileOptionsPresenter::CellText(int row, int column) const
{
    // Positions outside the seven columns or the rows give empty text.
    if (row < 0 || row >= static_cast<int>(rows.size()) || column < 0 || column >= 7) return std::string();
    return rows[static_cast<std::size_t>(row)].values[static_cast<std::size_t>(column)];
}

std::vector<std::string> CDesignProfileOptionsPresenter::LabelsExcept(int except) const
{
    // As on the bolt page, -1 collects all labels and a row index leaves that row out.
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (static_cast<int>(i) != except) labels.push_back(rows[i].values[0]);
    return labels;
}

CDesignProfileEditorPresenter CDesignProfileOptionsPresenter::BeginAdd() const
{
    CDesignProfileEditorPresenter editor;
    // With several rows selected the topmost serves as the template: selection 4, 2 copies row 2.
    // The other pages look at a single selection or at the last row.
    const int first = selection.empty() ? -1 : *std::min_element(selection.begin(), selection.end());
    editor.Load(first >= 0 && first < static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(first)].values : nullptr,
                false, LabelsExcept(-1));
    return editor;
}

void CDesignProfileOptionsPresenter::FinishAdd(const CDesignProfileEditorPresenter& editor)
{
    Row row;
    row.values = editor.Values();
    // Added at the end and then selected, whichever row served as the template.
    rows.push_back(row);
    selection = {static_cast<int>(rows.size()) - 1};
}

bool CDesignProfileOptionsPresenter::BeginEdit(CDesignProfileEditorPresenter& editor) const
{
    const int selected = SingleSelection();
    if (selected < 0 || selected >= static_cast<int>(rows.size())) return false;
    // Starts from a new editor so that entries added to the choice lists for another row do not
    // remain.
    editor = CDesignProfileEditorPresenter();
    editor.Load(&rows[static_cast<std::size_t>(selected)].values, true, LabelsExcept(selected));
    return true;
}

void CDesignProfileOptionsPresenter::FinishEdit(const CDesignProfileEditorPresenter& editor)
{
    const int selected = SingleSelection();
    if (selected < 0 || selected >= static_cast<int>(rows.size())) return;
    // The loaded texts stay beside the new ones, so putting an old value back makes the row count
    // as unchanged.
    rows[static_cast<std::size_t>(selected)].values = editor.Values();
}

std::string CDesignProfileOptionsPresenter::FormatRow(const std::array<std::string, 7>& v)
{
    std::string line = "Profile = " + v[0] + ";";
    // Empty items are left out: label "P1" with only Stress "1.0" and Avail "2" gives "Profile =
    // P1; Stress = 1.0; Avail = 2;".
    for (std::size_t i = 1; i < 7; ++i)
        if (!Trim(v[i]).empty()) line += std::string(" ") + kProfileKeys[i] + " = " + Trim(v[i]) + ";";
    return line;
}

OptionGroupOutput CDesignProfileOptionsPresenter::Save(const StringList& section) const
{
    return RowOutput(
        OptionGroup::DesignProfiles, section, RowsChanged(),
        [&section](const Row& row) {
            // RowOutput calls this twice for an edited row, with the loaded and with the current
            // values. The key is chosen from the old line, not from the values, so both texts name
            // the family alike and can be compared item by item.
            std::string line = FormatRow(row.values);
            // A line that names its family under "Section" keeps that key, so
            // that an edit in place sets the one item the line has.
            if (row.origin >= 0 && static_cast<std::size_t>(row.origin) < section.size()) {
                const std::string& old = section[static_cast<std::size_t>(row.origin)];
                const std::string key = "SectionFamily = ";
                const std::size_t at = line.find(key);
                // The fallback text handed to GetKeyValue tells a missing key from one with an
                // empty value. The key is replaced only when the old line lacks "SectionFamily"
                // and has "Section"; a row without a family has nothing to replace.
                if (at != std::string::npos && GetKeyValue("SectionFamily", old, 0, "\x01") == "\x01" &&
                    GetKeyValue("Section", old, 0, "\x01") != "\x01")
                    line.replace(at, key.size(), "Section = ");
            }
            return line;
        },
        [](const Row& row) { return row.values != row.loaded; }, ProfileKeys());
}
