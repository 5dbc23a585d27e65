#pragma once
// The leg property sheet and the add-multiple-legs dialog without their windows.
//
// CLegSheetPresenter holds one leg block as the three pages show it: the
// general page's texts, and per member page (main leg, diagonals) the code,
// section, material, pattern and bolt type lists with their selections, the
// brace points, the redundant list and the bolt texts. It checks the pages in
// their order (the first refusal with its page and field), writes the block
// (the sheet's lines, then the sub-lines it does not write, as they stood), and
// keeps the redundant rows: one per member label of the pattern at its brace
// points, stepped through the model's redundants with "<>".
//
// A stored section, material or bolt type that a page's list lacks shows as an
// extra selected entry and is written back unless the user picks another.
// Labels stay unique among the model's legs.
//
// CAddMultipleLegsPresenter describes a series of legs (heights S + k·I up to
// the stop), previews its labels and makes the set the leg rewrite writes.
//
// Everything reads the model through LegSheetCatalogue, so the presenters are
// tested without a document. User-interface thread only.

#include "records/RecordForm.h"
#include "model/LegDesignData.h"

#include <functional>
#include <string>
#include <vector>

class CDrawStaticLeg;
class CModelDocument;
class IRecordInsertTarget;

// What the leg pages read of the open model.
struct LegSheetCatalogue {
    // The section descriptions of a code ("ESE"): the database's, then the model's.
    std::function<StringList(const std::string& code)> sections;
    // The shape type of a section the model knows (-1 when unknown).
    std::function<int(const std::string& description)> sectionShape;
    StringList materials;  // "%d - %s"
    StringList bolts;      // the model's bolt labels, in order
    // The label of the redundant after (next true) or before a named one, clamped;
    // "Def" when the name is no redundant of the model.
    std::function<std::string(const std::string& label, bool next)> adjacentRedundant;
    // The section description and Fy of a redundant; false when the model has none.
    std::function<bool(const std::string& label, std::string& section, std::string& fy)> redundantInfo;
    // The labels of the model's legs (the edited one included), trimmed.
    StringList legLabels;
};
LegSheetCatalogue LegSheetCatalogueOf(CModelDocument& document);

enum class LegPage { General = 0, MainLeg = 1, Diagonals = 2 };

// One member page's values as texts.
struct LegMemberTexts {
    std::string section, material, pattern, bracePoints;
    StringList redundants;
    std::string boltCount, boltType, shearPlanes, bearingSurfaces, tensionHoles;
};

// One leg block's values.
struct LegBlockTexts {
    std::string label, topHeight, height, bottomHeight, stubHeight, comment;
    LegMemberTexts leg, diagonal;
    bool stagger = false;
    // The block's sub-lines the sheet does not write (the designer's), in order.
    StringList otherLines;
};
LegBlockTexts LegBlockTextsFromLines(const StringList& block);
// What the sheet starts from: the block's values when editing; when adding,
// those of the selected leg without what is the new leg's own (label, leg
// height, patterns, bolt counts, tension holes, stagger factor).
LegBlockTexts LegSheetStartTexts(bool editMode, const StringList& block);
// The lines of leg block n (from 1) among a file's lines: its "Leg =" line and
// the leg sub-lines after it; empty when there is no such block.
StringList LegBlockLines(const StringList& lines, int n);

// One combo list with its selection (-1 none).
struct LegChoice {
    StringList items;
    int selection = -1;
    std::string Text() const;
    void SelectText(const std::string& text);  // exact; -1 when absent
};

class CLegMemberPage {
public:
    CLegMemberPage(bool diagonal, const LegSheetCatalogue& catalogue, const LegMemberTexts& values);

    bool Diagonal() const { return diagonal_; }
    LegChoice code, section, material, pattern, boltType;
    std::string bracePoints;  // the plain integer the arrows write
    StringList redundants;
    std::string boltCount, shearPlanes, bearingSurfaces, tensionHoles;

    // A new code: its sections, the first selected.
    void SelectCode(int index);
    void SelectPattern(int index);
    void SetBracePoints(const std::string& text);
    // The pattern type of the leg pattern data (main leg: index; diagonals: 100 + index).
    int PatternType() const;
    int BracePointCount() const;

    // The redundant rows (0 to 100) and their cells: "label_member", the row's
    // redundant ("Def" past the list), its section and Fy ("Not Defined").
    int RowCount() const { return rowCount_; }
    std::string Cell(const std::string& legLabel, int row, int column) const;
    const StringList& MemberLabels() const { return memberLabels_; }
    // Steps the redundants of the rows (ascending) to the next or previous one.
    void Step(std::vector<int> rows, bool next);
    // The members of the selected rows, for the sketch's highlights.
    StringList Highlights(const std::vector<int>& rows) const;

    LegMemberTexts Values() const;

private:
    void FillSections();
    void Refresh();

    bool diagonal_;
    const LegSheetCatalogue& catalogue_;
    StringList memberLabels_;
    int rowCount_ = 0;
};

struct LegSheetRefusal {
    LegPage page = LegPage::General;
    int field = -1;  // LegSheetField
    std::string message;
    explicit operator bool() const { return field >= 0; }
};

// The checked fields, in the order the sheet checks them.
enum LegSheetField {
    kLegLabel, kLegTopHeight, kLegHeight, kLegBottomHeight, kLegStubHeight, kLegComment,
    kLegBracePoints, kLegBoltCount, kLegShearPlanes, kLegBearingSurfaces, kLegTensionHoles,
};

class CLegSheetPresenter {
public:
    // block: the edited leg's lines, or the selected leg's when adding (empty: defaults).
    // An edit's OK changes only what was edited in the block (MergeBlockLines):
    // items and lines the sheet does not know, spacing and number text stay.
    CLegSheetPresenter(bool editMode, const StringList& block, LegSheetCatalogue catalogue,
                       IRecordInsertTarget* insertTarget = nullptr);

    bool EditMode() const { return editMode_; }
    std::string Caption() const { return editMode_ ? "Edit Leg" : "Add Leg"; }
    bool ShowsInsertAndAddMultiple() const { return !editMode_; }

    // The general page's texts (as typed).
    std::string label, topHeight, height, bottomHeight, stubHeight, comment;
    CLegMemberPage& Page(LegPage page) { return page == LegPage::Diagonals ? diagonal_ : leg_; }
    CLegMemberPage& Leg() { return leg_; }
    CLegMemberPage& Diagonal() { return diagonal_; }
    bool stagger = false;

    // The checks in order; the first refusal (its message shown).
    LegSheetRefusal Validate();
    // The block as the pages stand (26 or 27 lines, then the kept sub-lines).
    StringList BuildBlock() const;
    // OK: validates and builds; true when Lines() hold the block (an edit's in place).
    bool Ok();
    // Insert: validates, hands the block to the pane, then empties the label
    // and leg height for the next leg. The refusal, if any.
    LegSheetRefusal Insert();
    const StringList& Lines() const { return lines_; }

    // The sketch: the fixed leg with both pages' patterns and brace points, the
    // members of the page's selected rows drawn thick.
    void UpdateSketch(CDrawStaticLeg& sketch, LegPage page, const std::vector<int>& selectedRows) const;

private:
    LegSheetRefusal Refuse(LegPage page, int field, const std::string& message) const;

    bool editMode_;
    LegSheetCatalogue catalogue_;
    IRecordInsertTarget* insertTarget_;
    std::string editedLabel_;
    std::string storedComment_;
    StringList otherLines_;
    StringList original_;  // the edited block as the file holds it
    StringList asRead_;    // BuildBlock before any edit
    CLegMemberPage leg_;
    CLegMemberPage diagonal_;
    StringList lines_;
};

// ---------------------------------------------------------------- the sheet's form

// The sheet's field table: the General page's six fields (LegSheetField order),
// then each member page's ten (code, section, material, pattern, brace points,
// bolt count, bolt type, shear planes, bearing surfaces, tension holes), the
// Diagonals page ending with the stagger box. Labels, hints and the rules the
// presenter checks with stand here; the window is the record form's host.
const RecordFormSpec& LegSheetFields();
constexpr std::size_t kLegFormMemberFirst = 6;  // the Main Leg page's first field
constexpr std::size_t kLegFormMemberFields = 10;
constexpr std::size_t kLegFormStagger = kLegFormMemberFirst + 2 * kLegFormMemberFields;
// A member page's fields by their place on the page (from 0).
enum LegMemberFormField {
    kLegFormCode, kLegFormSection, kLegFormMaterial, kLegFormPattern, kLegFormBracePoints,
    kLegFormBoltCount, kLegFormBoltType, kLegFormShearPlanes, kLegFormBearingSurfaces, kLegFormTensionHoles,
};
std::size_t LegFormField(LegPage page, int memberField);
// The form's field of a refusal (its page's field).
std::size_t LegFormFieldOf(const LegSheetRefusal& refusal);

// The sheet on the record form: the table above, its texts carried between
// the form and the presenter, which keeps its lists and its rules. A code
// picked refills its page's sections, a pattern picked recounts its rows
// (then `changed` tells the window). OK asks the presenter (its order, its
// messages, the page of a refusal).
class CLegSheetForm {
public:
    explicit CLegSheetForm(CLegSheetPresenter& sheet);
    CLegSheetForm(const CLegSheetForm&) = delete;
    CLegSheetForm& operator=(const CLegSheetForm&) = delete;

    CRecordForm& Form() { return form_; }
    CLegSheetPresenter& Sheet() { return sheet_; }
    // The presenter's values into the form, and the form's back.
    void ToForm();
    void FromForm();
    // Told after a pick changed the presenter (the field picked).
    std::function<void(std::size_t field)> changed;

private:
    void Picked(std::size_t field);

    CLegSheetPresenter& sheet_;
    CRecordForm form_;
};

// ---------------------------------------------------------------- add multiple

struct LegSeriesEntry {
    std::string label;
    double height = 0.0;
};

class CAddMultipleLegsPresenter {
public:
    explicit CAddMultipleLegsPresenter(LegSheetCatalogue catalogue);

    std::string topHeight, bottomHeight, stubHeight, body, start, increment, stop;
    LegChoice mainCode, mainSection, mainMaterial, diagonalCode, diagonalSection, diagonalMaterial, pattern;
    void SelectMainCode(int index);
    void SelectDiagonalCode(int index);

    // The series; false when it cannot be built (a field empty, start above
    // stop, an increment not above 0 with start and stop apart, more than 100 legs).
    bool BuildSeries(std::vector<LegSeriesEntry>& series) const;
    // The preview: the labels, a label the model has marked as replacing its leg.
    StringList Preview() const;
    // OK's checks: the seven fields in order, the series, then repeated labels.
    // The refused field (0 top ... 6 stop; 7 the series) and its message.
    FormRefusal Validate();
    // The set for the leg rewrite, after Validate passed; sections from the model.
    LegDesignSetStruct BuildSet(const std::function<const CSectionV9*(const std::string&)>& findSection) const;

private:
    LegSheetCatalogue catalogue_;
};

// The dialog's field table: the seven heights (top, bottom, stub, body, start,
// increment, stop; the order OK checks them in), then the main leg's code,
// section and material, the diagonal's, and the diagonal pattern. Labels,
// hints and the heights' rules stand here; the window is the record form's host.
const RecordFormSpec& AddMultipleLegsFields();
constexpr std::size_t kAddLegsHeights = 7;
constexpr std::size_t kAddLegsMainCode = 7;
constexpr std::size_t kAddLegsDiagonalCode = 10;

// The dialog on the record form: the table above, its texts carried between
// the form and the presenter, which keeps its lists and its rules. A code
// picked refills its sections (the first selected).
class CAddMultipleLegsForm {
public:
    explicit CAddMultipleLegsForm(CAddMultipleLegsPresenter& presenter);
    CAddMultipleLegsForm(const CAddMultipleLegsForm&) = delete;
    CAddMultipleLegsForm& operator=(const CAddMultipleLegsForm&) = delete;

    CRecordForm& Form() { return form_; }
    CAddMultipleLegsPresenter& Presenter() { return presenter_; }
    void ToForm();
    void FromForm();

private:
    void Picked(std::size_t field);

    CAddMultipleLegsPresenter& presenter_;
    CRecordForm form_;
};
