#pragma once
// The insulator record dialog without its window: a working copy of one
// insulator (the edited one, or a copy of the selected one with an empty label
// when adding), its label, string kind, angle, height and comment on the record
// form (records/RecordForm.h, so the record dialogs' host shows them with its hint
// area), the sub-conductor and yoke/grading ring rows, the checks and the block
// the dialog writes. The sketch is a display list on a CDraw2D canvas, rebuilt
// after every change; the window paints it.
//
// Numbers of the rows are written with "%.12g" as the record writers do, and the
// height as it stood, so that OK without a change keeps every digit.
//
// User-interface thread only.

#include "records/RecordForm.h"
#include "model/Insulator.h"
#include "view/Draw2D.h"

#include <memory>
#include <string>
#include <vector>

// An insulator block's lines ("Insulator = name" and its sub-lines) read as the
// model reads them; lines of other kinds are passed over.
CInsulator InsulatorFromBlock(const StringList& lines);

// The sketch of an insulator in inches: origin at the attachment point, y up,
// the string or V, the sub-conductors as discs of radius equal to their
// diameter and the segments as lines (their dx not drawn). Null: an empty canvas.
void BuildInsulatorSketch(const CInsulator* insulator, CDraw2D& canvas);

// A refused typed text: the field's name and what it may not hold; "" passes.
// Record items end at ";" and list elements at ",".
std::string SeparatorRefusal(const std::string& fieldName, const std::string& text, bool listElement = false);

class CInsulatorEditorPresenter {
public:
    // The fields of Form(), in table order.
    enum Field { kLabel, kStringKind, kAngle, kHeight, kComment };
    enum class Rows { SubConductors, Segments };

    // source: the insulator edited, or the one selected when adding (its label
    // is not taken); null adds a new I-string of height 0 without rows.
    // block: the edited insulator's lines as the file holds them; OK then
    // changes only what was edited in them (MergeBlockLines) and keeps every
    // other byte (items and lines no writer knows, spacing, number text).
    CInsulatorEditorPresenter(bool editMode, const CInsulator* source, StringList block = {});

    bool EditMode() const { return editMode_; }
    std::string Caption() const { return editMode_ ? "Edit Insulator" : "Add Insulator"; }
    CRecordForm& Form() { return *form_; }
    const CRecordForm& Form() const { return *form_; }
    // The working copy as the fields and rows stand (after SyncFromForm).
    const CInsulator& Insulator() const { return insulator_; }

    // What the window does after the user changed a field: the string kind,
    // angle and height go into the working copy and the sketch is rebuilt.
    void SyncFromForm();
    bool AngleEnabled() const { return !insulator_.IsIString; }
    const CDraw2D& Sketch() const { return sketch_; }

    // Rows of the two lists.
    int RowCount(Rows rows) const;
    // "Number" (from 1), then the values with "%g".
    std::string Cell(Rows rows, int row, int column) const;
    // The values of one row as the row dialog shows them ("%.12g").
    StringList RowTexts(Rows rows, int row) const;
    // The row dialog's form: "Add Conductor"/"Edit Conductor" with Diameter, dy,
    // dz; "Add Yoke/Grading Ring"/"Edit Yoke/Grading Ring" with six values.
    static RecordFormSpec RowFormSpec(Rows rows, bool edit);
    // Add: the dialog's starting texts (the first selected row's, else empty).
    StringList AddStartTexts(Rows rows, const std::vector<int>& selected) const;
    // The texts of an accepted row dialog (each read by its leading number).
    void AddRow(Rows rows, const StringList& texts);
    void ReplaceRow(Rows rows, int row, const StringList& texts);
    void DeleteRow(Rows rows, int row);

    // OK: the form's checks in order (label, angle for a V-string, height,
    // comment); on success the block is in Lines(): the file's block with the
    // edits in place when it was given, else the block as BuildBlock writes it.
    FormRefusal Ok();
    StringList BuildBlock();
    const StringList& Lines() const { return lines_; }

private:
    bool editMode_;
    CInsulator insulator_;
    std::unique_ptr<CRecordForm> form_;
    CDraw2D sketch_;
    StringList lines_;
    StringList original_;  // the block as the file holds it (edit only)
    StringList asRead_;    // what BuildBlock wrote before any edit
    // For each row, its place among the file's lines of its kind; -1 for a new row.
    std::vector<int> subOrigin_, ringOrigin_;
};
