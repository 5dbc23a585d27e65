#pragma once
// The four list pages of the model options sheet and their editors, without
// windows: Wind (wind profiles, with the air density and shape factors),
// Redundants, Bolts (with the default bolt) and Design Profiles. Each page holds
// one row of texts per line of its kind, in line order; Add, Edit and Delete
// change the rows (the window runs the editor between Begin and Finish), and on
// the sheet's OK the page gives its lines back: an untouched page and every
// unchanged row exactly as they stood, a changed or new row in the page's format
// in its place (keeping the items no page reads), a deleted row's line gone.
// Column widths come from the profile when the page loads and go back only on
// the sheet's OK.
//
// Rows read as the model reads the lines (later items win, list elements by
// position, letters in any case). User-interface thread only.

#include "app/FieldBinding.h"
#include "records/RecordForm.h"
#include "options/OptionText.h"
#include "model/Common.h"
#include "model/TableColumn.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

// One row of a list page: its texts, the position of its line in the option
// section (-1 for a row added here) and the texts it was read with.
template <std::size_t N>
struct OptionRow {
    std::array<std::string, N> values;
    int origin = -1;
    std::array<std::string, N> loaded;
};

// What every list page shares: rows, selection, widths.
template <std::size_t N>
class COptionListPage {
public:
    using Row = OptionRow<N>;
    std::vector<Row> rows;
    // The selected rows, ascending (the window mirrors the list's selection here).
    std::vector<int> selection;
    // The current column widths (the window writes them back before OK).
    std::vector<int> widths;

    int SingleSelection() const { return selection.size() == 1 ? selection.front() : -1; }
    // Deletes the selected rows; nothing without a selection.
    void DeleteSelected();
    // Writes the current widths to the page's profile section (the sheet's OK only).
    void StoreWidths() const;

protected:
    void LoadRows(const StringList& section, OptionGroup group,
                  const std::function<std::array<std::string, N>(const std::string&)>& read);
    void LoadWidths(const char* profileSection, const std::vector<TableColumn>& columns);
    // Rows added or deleted, or a row's texts changed.
    bool RowsChanged() const;
    // The group's lines: unchanged rows kept, the others formatted (with the
    // unread items of their old line).
    OptionGroupOutput RowOutput(OptionGroup group, const StringList& section, bool pageChanged,
                                const std::function<std::string(const Row&)>& format,
                                const std::function<bool(const Row&)>& rowChanged,
                                const std::set<std::string>& readKeys) const;
    int loadedCount_ = 0;
    bool deleted_ = false;
    const char* widthSection_ = nullptr;
    const std::vector<TableColumn>* columns_ = nullptr;
};

// ---------------------------------------------------------------- Wind

// The wind profile editor: a label and the six terms of kz.
class CWindProfileEditorPresenter {
public:
    struct Preset {
        int command;
        const char* name;
        std::array<const char*, 5> terms; // c1, Zg, c2, Alpha, Zmin
    };
    static const std::vector<Preset>& Presets();
    static const std::array<const char*, 7>& Labels();

    CWindProfileEditorPresenter();
    // Fills the fields from a row (add mode keeps every value but the label).
    void Load(const std::array<std::string, 7>& row, bool edit);
    bool Editing() const { return edit_; }
    std::string Caption() const { return edit_ ? "Edit Wind Profile" : "Add Wind Profile"; }
    // Sets c1, Zg, c2, Alpha and Zmin; the label and base elevation stay.
    void ApplyPreset(int command);
    // A label of 1 to 12 characters and five numeric terms, always; a numeric
    // base elevation when one is typed.
    FormRefusal Validate();
    std::array<std::string, 7> Values() const;

    // Label, c1, Zg, c2, Alpha, Zmin, Base elevation.
    std::array<CEditFieldModel, 7> fields;

private:
    bool edit_ = false;
};

class CWindOptionsPresenter : public COptionListPage<7> {
public:
    static const std::vector<TableColumn>& Columns();
    CWindOptionsPresenter();

    CEditFieldModel adf;
    CEditFieldModel shape;

    void Load(const StringList& section);
    std::string CellText(int row, int column) const;

    // Add: one selected row seeds the editor and the new row follows it;
    // otherwise an empty editor and the new row goes first.
    CWindProfileEditorPresenter BeginAdd() const;
    void FinishAdd(const CWindProfileEditorPresenter& editor);
    // Edit: only with exactly one row selected (false otherwise).
    bool BeginEdit(CWindProfileEditorPresenter& editor) const;
    void FinishEdit(const CWindProfileEditorPresenter& editor);

    enum Field { kAdf, kShape };
    FormRefusal Validate();
    bool Changed() const;
    // The wind profile, ADF and Shape groups; the widths go to the profile.
    std::vector<OptionGroupOutput> Save(const StringList& section) const;
    static std::string FormatRow(const std::array<std::string, 7>& values);

private:
    std::string FactorLine(const CEditFieldModel& field) const;
    std::string loadedAdf_;
    std::string loadedShape_;
    int addAt_ = 0;
};

// ---------------------------------------------------------------- Redundants

// The model's lists the redundant editor shows: the sections of a code ("ESE",
// "EDE") and the shape type of a section description (0 when unknown).
struct RedundantSectionSource {
    std::function<StringList(const std::string& code)> sections;
    std::function<int(const std::string& description)> shapeType;
};

class CRedundantEditorPresenter {
public:
    static const std::array<const char*, 2>& MaterialItems();
    static const std::array<const char*, 2>& CodeItems();

    explicit CRedundantEditorPresenter(RedundantSectionSource source = {});
    // Label, section, material. A section or material the lists lack is shown
    // as an extra entry, selected, and kept unless the user picks another.
    void Load(const std::array<std::string, 3>& row, bool edit);
    std::string Caption() const { return edit_ ? "Edit Redundant" : "Add Redundant"; }
    // The Code box's selection changed: its sections, the first selected.
    void SelectCode(int code);
    void SelectSection(int index);
    void SelectMaterial(int index);
    std::array<std::string, 3> Values() const;

    std::string label; // read-only
    StringList materials;
    int material = 1;
    int code = 0;
    StringList sections;
    int section = -1;

private:
    RedundantSectionSource source_;
    bool edit_ = false;
};

class CRedundantOptionsPresenter : public COptionListPage<3> {
public:
    static const std::vector<TableColumn>& Columns();
    // The label Add proposes: the first of "Def", "A" to "Z", "AA", "AB"... that
    // no row has (letter case ignored); never empty.
    static std::string FirstFreeLabel(const std::vector<std::string>& labels);

    explicit CRedundantOptionsPresenter(RedundantSectionSource source = {});
    void Load(const StringList& section);
    std::string CellText(int row, int column) const;

    // Add always appends: the next free label with the last row's section and
    // material ("MAT = 2" on an empty page).
    CRedundantEditorPresenter BeginAdd() const;
    void FinishAdd(const CRedundantEditorPresenter& editor);
    bool BeginEdit(CRedundantEditorPresenter& editor) const;
    void FinishEdit(const CRedundantEditorPresenter& editor);

    bool Changed() const { return RowsChanged(); }
    OptionGroupOutput Save(const StringList& section) const;
    static std::string FormatRow(const std::array<std::string, 3>& values);

private:
    RedundantSectionSource source_;
};

// ---------------------------------------------------------------- Bolts

class CBoltEditorPresenter {
public:
    struct Preset {
        int command;
        const char* menu;
        const char* size;
        std::array<const char*, 6> values; // label, diameter, Fu, spacing, edge, end
        bool threadsIncluded;
    };
    static const std::vector<Preset>& Presets();
    // The preset menu's sub-menus, in order.
    static const std::array<const char*, 3>& PresetMenus();

    CBoltEditorPresenter() = default;
    // The seed: a row's nine values, or none (several rows selected: nothing set).
    void Load(const std::array<std::string, 9>* row, bool edit, std::vector<std::string> otherLabels);
    std::string Caption() const { return edit_ ? "Edit Bolt" : "Add Bolt"; }
    void ApplyPreset(int command);
    // Label of 1 to 15 characters (no ",", ";" or "=") that no other row has;
    // Diameter and Fu numbers above zero; the distances empty or above zero.
    FormRefusal Validate();
    std::array<std::string, 9> Values() const;

    enum Field { kLabel, kDiameter, kFu, kSpacing, kEdge, kEnd };
    std::array<CEditFieldModel, 6> fields;
    int threads = -1; // 0 Included, 1 Excluded, -1 none
    int holes = -1;   // 0 Drilled, 1 Punched, 2 Auto, -1 none
    std::string defaultValue;

private:
    bool edit_ = false;
    std::vector<std::string> otherLabels_;
};

class CBoltOptionsPresenter : public COptionListPage<9> {
public:
    static const std::vector<TableColumn>& Columns();
    CBoltOptionsPresenter();

    void Load(const StringList& section);
    std::string CellText(int row, int column) const;

    // The default bolt: a label ("" for none); the box lists the rows' labels
    // sorted, each once, and keeps the choice through Add, Edit and Delete.
    std::string defaultLabel;
    StringList DefaultBoxItems() const;
    int DefaultBoxSelection() const;
    void SelectDefault(int boxIndex);

    // Add: no row selected gives an empty bolt, one row its copy (not the
    // default), several an empty editor; the new row goes after the one selected
    // row, else first.
    CBoltEditorPresenter BeginAdd() const;
    void FinishAdd(const CBoltEditorPresenter& editor);
    bool BeginEdit(CBoltEditorPresenter& editor) const;
    void FinishEdit(const CBoltEditorPresenter& editor);
    void DeleteSelected();

    bool Changed() const;
    OptionGroupOutput Save(const StringList& section) const;
    // The row's line with its ninth value from the default choice.
    std::string FormatRow(const std::array<std::string, 9>& values) const;

private:
    std::vector<std::string> LabelsExcept(int row) const;
    std::string loadedDefault_;
    int addAt_ = 0;
};

// ---------------------------------------------------------------- Design Profiles

class CDesignProfileEditorPresenter {
public:
    static const std::vector<std::string>& FamilyItems();
    // The code of a family entry: its text before " - ", trimmed.
    static std::string FamilyCode(const std::string& entry);

    CDesignProfileEditorPresenter();
    // Add mode empties the label; a family or availability the lists lack is
    // shown as an extra entry and kept.
    void Load(const std::array<std::string, 7>* row, bool edit, std::vector<std::string> otherLabels);
    std::string Caption() const { return edit_ ? "Edit Member Profile" : "Add Member Profile"; }
    // Label of 1 to 12 characters that no other row has; no typed value holds
    // ";" or "=".
    FormRefusal Validate();
    std::array<std::string, 7> Values() const;

    enum Field { kLabel, kStress, kKlr, kLeg, kTh };
    // Label, Stress, kl/r, Leg, Th (the three last are combo boxes that take typing).
    std::array<CEditFieldModel, 5> fields;
    StringList families;
    int family = -1;
    StringList availabilities;
    int availability = -1;
    StringList klrItems;
    StringList legItems;
    StringList thItems;

private:
    bool edit_ = false;
    std::vector<std::string> otherLabels_;
};

class CDesignProfileOptionsPresenter : public COptionListPage<7> {
public:
    static const std::vector<TableColumn>& Columns();
    CDesignProfileOptionsPresenter();

    void Load(const StringList& section);
    std::string CellText(int row, int column) const;

    // Add copies the first selected row but its label and appends.
    CDesignProfileEditorPresenter BeginAdd() const;
    void FinishAdd(const CDesignProfileEditorPresenter& editor);
    bool BeginEdit(CDesignProfileEditorPresenter& editor) const;
    void FinishEdit(const CDesignProfileEditorPresenter& editor);

    bool Changed() const { return RowsChanged(); }
    OptionGroupOutput Save(const StringList& section) const;
    // "Profile = <label>;" and each other item only when its value is not empty,
    // so that the model's defaults apply to the ones left out.
    static std::string FormatRow(const std::array<std::string, 7>& values);

private:
    std::vector<std::string> LabelsExcept(int row) const;
};
