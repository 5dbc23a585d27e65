#pragma once
// The edit pane's record commands without a window: Add, Edit, Delete, Copy,
// Cut, Paste, Undo, the Insert of an open record dialog and the store of a
// sort. Each change builds the complete new lines of one section (or one leg or
// insulator block) and makes exactly one edit through CApplication::ApplyEdit,
// so it is one undo step; the edit names the rows to select when the grid is
// filled again (exactly the new rows after an add, an insert or a paste).
//
// Dialogs are opened through IRecordDialogOpener: a record kind whose dialog is
// not registered keeps its Add and Edit disabled. The clipboard is reached
// through IEditClipboard; Paste's enable rule reads the copy of the clipboard's
// text the window hands in when the pane gets the focus or the clipboard
// changes, never the clipboard itself.
//
// User-interface thread only.

#include "records/RecordDialog.h"
#include "records/RecordOpener.h"
#include "model/Common.h"
#include "modelfile/EditFileStruct.h"

#include <string>
#include <vector>

class CEditPanePresenter;

// The system clipboard as the pane uses it: Unicode text, one record line per line.
class IEditClipboard {
public:
    virtual ~IEditClipboard() = default;
    // Empties the clipboard and places the text; false when it could not be opened.
    virtual bool SetText(const std::string& text) = 0;
    // The clipboard's text; empty when it holds none or cannot be opened.
    virtual std::string GetText() = 0;
};

// ---- the lines of a command, as pure functions of the grid's row keys

// Copied lines joined by CR LF, no line end after the last.
std::string JoinClipboardLines(const StringList& lines);
// Clipboard text split into lines at CR LF, a lone CR or a lone LF; a line end
// at the very end gives no empty last line, two in a row give an empty line.
StringList SplitClipboardText(const std::string& text);

// A section's lines with `added` placed after each selected row (before every
// row when none is selected), and the rows the added lines then take.
struct InsertedRows {
    StringList Lines;
    std::vector<int> NewRows;
};
InsertedRows InsertAfterRows(const StringList& keys, const std::vector<int>& selected, const StringList& added);
// Each selected row's key replaced by the next of `lines` (a row with no line
// left keeps its key; lines beyond the selected rows are dropped).
StringList ReplaceSelectedRows(const StringList& keys, const std::vector<int>& selected, const StringList& lines);
// The keys of the rows that are not selected, in order.
StringList UnselectedRows(const StringList& keys, const std::vector<int>& selected);

// ---- the tables of the commands, by the selected node's Section

// The dialog Add opens (None: Add does nothing on the node).
EditOperation AddOperationOf(int section);
// The dialog Edit opens, by the node's text compared exactly (None: nothing).
EditOperation EditOperationOfNode(const std::string& nodeText);
// The store operation of Delete (None: Delete does nothing).
EditOperation DeleteOperationOf(int section);
// The store operation of Paste (None: Paste does nothing).
EditOperation PasteOperationOf(int section);
// The store operation that takes a sorted view's new order; None for views
// that sort for display only.
EditOperation SortOperationOf(int section);
// Sections whose rows may be copied, cut and pasted.
bool IsClipboardSection(int section);
// Whether a line (its ClassifyLine code) may be pasted on the node: its own
// kind, a component configuration on "Configurations", a line of an insulator
// or leg block on "Insulators" or "Legs". `head` asks for the block's first
// line only (Paste's enable rule reads the clipboard's first line).
bool IsPastedKind(int section, int lineKind, bool head);

// Add Multiple Legs: the legs of a series from the start height by the
// increment while the stop height is not passed (the leg that reaches or
// passes it is the last), at most 100. Each leg's label is the body height and
// the leg height, each truncated to an integer, as "%d_%d". Heights are
// start + k * increment, so no rounding drifts along a long series.
struct AddedLeg {
    std::string Label;
    double Height = 0.0;
};
inline constexpr int kAddMultipleLegsLimit = 100;
std::vector<AddedLeg> AddMultipleLegSeries(double bodyHeight, double start, double increment, double stop);

// The message of an invalid leg number (Edit or Add on "Legs").
inline constexpr const char* kInvalidLegMessage = "An unexpected error occured - invalid leg";

class CEditCommands : public IRecordInsertTarget {
public:
    CEditCommands(CEditPanePresenter& pane, IRecordDialogOpener& opener, IEditClipboard& clipboard);
    ~CEditCommands() override;
    CEditCommands(const CEditCommands&) = delete;
    CEditCommands& operator=(const CEditCommands&) = delete;

    // Registers Add, Edit, Delete, Cut, Copy, Paste and Undo with the pane and
    // takes the pane's sorts.
    void Register();

    // ---- enable rules
    bool CanAdd() const;
    bool CanEdit() const;
    bool CanDelete() const;
    bool CanCopy() const;
    bool CanPaste() const;
    bool CanUndo() const;

    // ---- the commands; true when an edit was made (Copy: when text was placed)
    bool Add();
    bool Edit();
    bool Delete();
    bool Copy();
    bool Cut();
    bool Paste();
    bool Undo();

    // The copy of the clipboard's text that Paste's rule reads; the window
    // refreshes it on focus and when the clipboard changes.
    void ClipboardChanged(const std::string& text);
    const StringList& ClipboardLines() const { return clipboardLines_; }

    // IRecordInsertTarget: the Insert button of an open record dialog.
    void InsertRecord(int lineType, const StringList& lines) override;

    // A sort of the grid: its rows, top to bottom, in their new order.
    void StoreSortedRows();

private:
    // The copied lines of the selected rows (leg and insulator blocks whole).
    StringList SelectedRecordLines() const;
    // Every row's key in the file's order, and the selected rows' file places
    // (ascending): a sort that is only shown leaves the file's order as it was.
    StringList RowKeys() const;
    std::vector<int> SelectedRows() const;
    std::string FileRowLine(int fileRow) const;
    // The tree's edit at the selected place, with the grid's selected rows.
    EditFileStruct SelectionEdit(EditOperation lineType, int section, int action) const;
    RecordDialogRequest MakeRequest(EditOperation lineType, bool edit) const;
    bool ApplyEdit(EditFileStruct& edit);
    bool AddLeg(RecordDialogRequest request);
    bool EditLeg(RecordDialogRequest request);
    int LegCount() const;
    int InsulatorCount() const;
    int FirstSelectedNumber() const;

    CEditPanePresenter& pane_;
    IRecordDialogOpener& opener_;
    IEditClipboard& clipboard_;
    StringList clipboardLines_;
};
