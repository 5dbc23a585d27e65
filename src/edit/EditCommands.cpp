/*
 * Turns the edit pane's toolbar commands into edits of the model file. Each command checks its own
 * enable rule, gathers the selected rows and, for add and edit, lets a record dialog produce the
 * new lines; it then fills an EditFileStruct and hands it to the application. Row positions are
 * counted in file order, while copying and storing a sort read the rows as shown. Which operation
 * a node allows comes from the record kind tables, so the commands branch mainly on legs,
 * insulators and plain rows. Paste is enabled from a cached split of the clipboard text, which has
 * to be refreshed when the clipboard changes.
 */
#include "edit/EditCommands.h"

#include "app/Application.h"
#include "app/ModelDocument.h"
#include "records/RecordKinds.h"
#include "edit/EditPanePresenter.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/Services.h"
#include "modelfile/LineKinds.h"
#include "modelfile/ModelFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The blocks of lines that a row of the node's kind stands for.
RecordBlock BlockOf(int section)
{
    // A section without a record kind gives None, so callers treat its rows as plain single lines.
    const RecordKind* kind = RecordKindOfSection(section);
    return kind ? kind->Block : RecordBlock::None;
}

} // namespace

// ---------------------------------------------------------------- pure helpers

std::string JoinClipboardLines(const StringList& lines)
{
    // The line break goes between lines and not after the last, so one copied record carries no
    // trailing break. SplitClipboardText reads the result back into the same lines, except that a
    // last line that is empty is lost.
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += lines[i];
    }
    return text;
}

// Accepts CR LF, a lone CR and a lone LF as line ends. "a\r\n\r\nb" gives "a", "" and "b": empty
// lines inside the text are kept, but a line end at the very end starts no further line.
StringList SplitClipboardText(const std::string& text)
{
    StringList lines;
    std::string line;
    bool open = false; // a line has begun that no line end closed yet
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            open = false;
            // Skips the LF of a CR LF pair, which would otherwise count as a second line end and
            // add an empty line after each record.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            continue;
        }
        line += c;
        open = true;
    }
    if (open) lines.push_back(std::move(line));
    return lines;
}

// Copies the rows and puts the whole added block after each selected one, noting where the new
// lines land. Rows A, B, C with 0 and 2 selected and X added give A, X, B, C, X and new rows 1 and
// 4. The selection must be in ascending order, because it is searched by bisection.
InsertedRows InsertAfterRows(const StringList& keys, const std::vector<int>& selected, const StringList& added)
{
    InsertedRows out;
    const int k = static_cast<int>(added.size());
    const auto place = [&] {
        // The new positions come from the size before the insert, so they have to be noted before
        // the lines are appended.
        for (int i = 0; i < k; ++i) out.NewRows.push_back(static_cast<int>(out.Lines.size()) + i);
        out.Lines.insert(out.Lines.end(), added.begin(), added.end());
    };
    // With nothing selected the block goes first, ahead of the existing rows; it also fills a list
    // that has no rows yet.
    if (selected.empty()) place();
    for (int r = 0; r < static_cast<int>(keys.size()); ++r) {
        out.Lines.push_back(keys[static_cast<std::size_t>(r)]);
        if (std::binary_search(selected.begin(), selected.end(), r)) place();
    }
    return out;
}

// Hands out the new lines to the selected rows in order. When there are fewer lines than selected
// rows, the remaining rows keep their text: A, B, C with 0 and 2 selected and only X given become
// X, B, C. Surplus lines are dropped, so the row count never changes. The selection must be
// ascending.
StringList ReplaceSelectedRows(const StringList& keys, const std::vector<int>& selected, const StringList& lines)
{
    StringList out;
    std::size_t next = 0;
    for (int r = 0; r < static_cast<int>(keys.size()); ++r) {
        const bool isSelected = std::binary_search(selected.begin(), selected.end(), r);
        out.push_back(isSelected && next < lines.size() ? lines[next++] : keys[static_cast<std::size_t>(r)]);
    }
    return out;
}

// Gives the rows that stay after a delete, in their old order; the selection must be ascending
// here too.
StringList UnselectedRows(const StringList& keys, const std::vector<int>& selected)
{
    StringList out;
    for (int r = 0; r < static_cast<int>(keys.size()); ++r)
        if (!std::binary_search(selected.begin(), selected.end(), r)) out.push_back(keys[static_cast<std::size_t>(r)]);
    return out;
}

// ---------------------------------------------------------------- tables

// Each reads the row of the node's kind (records/RecordKinds.h).

EditOperation AddOperationOf(int section)
{
    const RecordKind* kind = RecordKindOfSection(section);
    return kind ? kind->Add : EditOperation::None;
}

// Finds the edit operation from the node's text instead of its section. Exact texts are tried over
// all kinds before any prefix, so a kind with a matching prefix cannot take a node that another
// kind names exactly.
EditOperation EditOperationOfNode(const std::string& text)
{
    // Node texts compare exactly here; a body node's text begins with its kind's prefix.
    for (const RecordKind& kind : RecordKinds())
        if (kind.NodeText && text == kind.NodeText) return kind.Edit;
    for (const RecordKind& kind : RecordKinds())
        if (kind.NodePrefix && text.compare(0, std::strlen(kind.NodePrefix), kind.NodePrefix) == 0) return kind.Edit;
    return EditOperation::None;
}

EditOperation DeleteOperationOf(int section)
{
    const RecordKind* kind = RecordKindOfSection(section);
    return kind ? kind->Remove : EditOperation::None;
}

EditOperation PasteOperationOf(int section)
{
    const RecordKind* kind = RecordKindOfSection(section);
    return kind ? kind->Paste : EditOperation::None;
}

EditOperation SortOperationOf(int section)
{
    const RecordKind* kind = RecordKindOfSection(section);
    return kind ? kind->Sort : EditOperation::None;
}

bool IsClipboardSection(int section)
{
    const RecordKind* kind = RecordKindOfSection(section);
    return kind && kind->Clipboard;
}

// Tells whether a line of this kind may be pasted into the section. With head set, only the
// section's own line kind counts; without it, lines inside a block (BlockFirst to BlockLast, both
// included) pass as well. CanPaste asks for a head, while Paste filters the single lines without
// that demand.
bool IsPastedKind(int section, int lineKind, bool head)
{
    const RecordKind* kind = RecordKindOfSection(section);
    if (!kind || !kind->Clipboard) return false;
    return lineKind == kind->LineKind ||
           (!head && kind->Block != RecordBlock::None && lineKind >= kind->BlockFirst && lineKind <= kind->BlockLast);
}

// Builds legs from start upwards by increment without passing stop. Start 10, increment 2.5 and
// stop 15 give heights 10, 12.5 and 15; increment 4 gives 10 and 14, as 18 is beyond the stop. A
// start above the stop gives an empty list. A zero or negative increment never reaches a higher
// stop, so the leg limit is what ends the loop.
std::vector<AddedLeg> AddMultipleLegSeries(double bodyHeight, double start, double increment, double stop)
{
    std::vector<AddedLeg> legs;
    for (int k = 0; static_cast<int>(legs.size()) < kAddMultipleLegsLimit; ++k) {
        // Computed from the start each time instead of adding to the previous height, so rounding
        // errors do not build up along the series.
        const double height = start + k * increment;
        // Written as a negated comparison so that a height or stop that is not a number also ends
        // the loop.
        if (!(stop >= height)) break;
        AddedLeg leg;
        leg.Height = height;
        // Both heights lose their fraction in the label: body 30.5 with leg 12.5 gives "30_12".
        leg.Label = Format("%d_%d", static_cast<int>(bodyHeight), static_cast<int>(height));
        legs.push_back(std::move(leg));
        // The leg that reaches the stop height is the last.
        if (height >= stop) break;
    }
    return legs;
}

// ---------------------------------------------------------------- the commands

namespace {

// Matches the exact spelling, with one space and this case. Paste uses it both to find the first
// whole block and to count the legs it adds, so the two must keep the same test.
bool StartsLegBlockLine(const std::string& line) { return line.compare(0, 5, "Leg =") == 0; }

} // namespace

// Only references are kept, so the pane, the opener and the clipboard must outlive this object.
// Nothing is hooked up until Register is called.
CEditCommands::CEditCommands(CEditPanePresenter& pane, IRecordDialogOpener& opener, IEditClipboard& clipboard)
    : pane_(pane), opener_(opener), clipboard_(clipboard)
{
}

// The registered functions capture this object. They are replaced by empty ones here so that the
// pane cannot call into it after it is gone; an id added in Register needs its place in this list
// too.
CEditCommands::~CEditCommands()
{
    pane_.OnSortedLines = nullptr;
    for (int id : {ID_EDIT_ADD, ID_EDIT_EDIT, ID_EDIT_DELETE, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_UNDO})
        pane_.RegisterCommand(id, nullptr, nullptr);
}

void CEditCommands::Register()
{
    pane_.RegisterCommand(ID_EDIT_ADD, [this] { return CanAdd(); }, [this] { return Add(); });
    pane_.RegisterCommand(ID_EDIT_EDIT, [this] { return CanEdit(); }, [this] { return Edit(); });
    pane_.RegisterCommand(ID_EDIT_DELETE, [this] { return CanDelete(); }, [this] { return Delete(); });
    // Cut needs both rules, since it copies first and then deletes the same rows.
    pane_.RegisterCommand(ID_EDIT_CUT, [this] { return CanCopy() && CanDelete(); }, [this] { return Cut(); });
    pane_.RegisterCommand(ID_EDIT_COPY, [this] { return CanCopy(); }, [this] { return Copy(); });
    pane_.RegisterCommand(ID_EDIT_PASTE, [this] { return CanPaste(); }, [this] { return Paste(); });
    pane_.RegisterCommand(ID_EDIT_UNDO, [this] { return CanUndo(); }, [this] { return Undo(); });
    // The lines passed along are ignored: StoreSortedRows reads the new order from the grid
    // itself.
    pane_.OnSortedLines = [this](const StringList&) { StoreSortedRows(); };
}

// The edits work on the file's order: a sort that is only shown (a section
// without a store for its order) must not reach the file through them.
StringList CEditCommands::RowKeys() const { return pane_.Grid().GetFileOrderLines(); }

// Translates the pane's shown rows into file rows, so the result indexes RowKeys and not the grid
// as displayed.
std::vector<int> CEditCommands::SelectedRows() const { return pane_.Grid().FileRows(pane_.SelectedRows()); }

// The way back from SelectedRows: a file row is mapped to its shown row before the grid is asked
// for its text.
std::string CEditCommands::FileRowLine(int fileRow) const
{
    return pane_.Grid().GetRowLine(pane_.Grid().ShownRow(fileRow));
}

int CEditCommands::LegCount() const { return pane_.App().Document().File().LegBlockCount(); }

int CEditCommands::InsulatorCount() const { return pane_.App().Document().Model().InsulatorCount(); }

// Reads the number that begins the first selected row's line, which is how leg and insulator rows
// name their block. Block numbers count from 1, so the 0 returned for no selection matches none,
// and the insert paths turn it into "after the last".
int CEditCommands::FirstSelectedNumber() const
{
    const std::vector<int> rows = SelectedRows();
    return rows.empty() ? 0 : ParseLeadingInt(FileRowLine(rows.front()));
}

// Starts an edit from the tree's current node and adds the selected file rows. Callers pass action
// 1 for adding, 2 for editing, 3 for deleting and 6 for pasting or a stored sort; several then
// overwrite the body, leg or row fields.
EditFileStruct CEditCommands::SelectionEdit(EditOperation lineType, int section, int action) const
{
    EditFileStruct edit = pane_.Tree().MakeEdit(lineType, section, action);
    edit.SelectedRows = SelectedRows();
    return edit;
}

// Captures the rows, selection and tree position as they are before the dialog opens. An open
// dialog can insert records, so the commands for plain rows read the rows and the selection again
// afterwards instead of using this copy.
RecordDialogRequest CEditCommands::MakeRequest(EditOperation lineType, bool edit) const
{
    RecordDialogRequest request;
    request.LineType = lineType;
    request.Edit = edit;
    request.SectionLines = RowKeys();
    request.SelectedRows = SelectedRows();
    request.Config = pane_.GetCurrentConfig();
    request.Body = pane_.GetCurrentBody();
    request.Leg = pane_.GetCurrentLeg();
    request.Section = pane_.GetCurrentSection();
    return request;
}

bool CEditCommands::ApplyEdit(EditFileStruct& edit) { return pane_.App().ApplyEdit(edit); }

// ---- enable rules

bool CEditCommands::CanAdd() const
{
    if (!pane_.Node(pane_.SelectedNode())) return false;
    const std::string text = pane_.SelectedText();
    // The four-letter test shuts out single body nodes but not "Bodies", which differs at its
    // fourth letter.
    if (text == "Model Options" || text == "Comments" || text.compare(0, 4, "Body") == 0) return false;
    const EditOperation kind = AddOperationOf(pane_.GetCurrentSection());
    return kind != EditOperation::None && opener_.CanOpen(kind);
}

bool CEditCommands::CanEdit() const
{
    if (!pane_.Node(pane_.SelectedNode())) return false;
    const std::string text = pane_.SelectedText();
    const EditOperation kind = EditOperationOfNode(text);
    // A kind that the opener has no dialog for stays disabled, even when the tables name an edit
    // operation.
    if (kind == EditOperation::None || !opener_.CanOpen(kind)) return false;
    // These two nodes are edited as a whole, so no row has to be selected; other nodes need
    // exactly one.
    if (text == "Model Options" || text == "Comments") return true;
    return pane_.SelectedRows().size() == 1;
}

bool CEditCommands::CanDelete() const
{
    if (!pane_.Node(pane_.SelectedNode())) return false;
    const std::string text = pane_.SelectedText();
    if (text == "Model Options" || text == "Comments") return false;
    if (DeleteOperationOf(pane_.GetCurrentSection()) == EditOperation::None) return false;
    // The "Bodies" node passes without a selected row; the others need at least one.
    return text == "Bodies" || !pane_.SelectedRows().empty();
}

bool CEditCommands::CanCopy() const
{
    return pane_.Node(pane_.SelectedNode()) && !pane_.SelectedRows().empty() &&
           IsClipboardSection(pane_.GetCurrentSection());
}

// Allows at most one selected row, so the pasted lines have a single place to go. Only the first
// cached clipboard line is tested, and it must be a head line of this section's kind; the other
// lines are sorted out in Paste.
bool CEditCommands::CanPaste() const
{
    if (!pane_.Node(pane_.SelectedNode()) || pane_.SelectedRows().size() > 1) return false;
    const int section = pane_.GetCurrentSection();
    if (PasteOperationOf(section) == EditOperation::None || clipboardLines_.empty()) return false;
    return IsPastedKind(section, ClassifyLine(clipboardLines_.front()), true);
}

// Unlike the other rules this one asks for no selected node, because the undo steps belong to the
// document.
bool CEditCommands::CanUndo() const { return !pane_.App().IsStopping() && pane_.App().Document().UndoCount() > 0; }

// ---- Add

bool CEditCommands::Add()
{
    if (!CanAdd()) return false;
    const int section = pane_.GetCurrentSection();
    const EditOperation kind = AddOperationOf(section);
    RecordDialogRequest request = MakeRequest(kind, false);
    // Taken before the dialog opens, to offer it the selected lines as a starting point.
    const std::vector<int> selected = SelectedRows();

    if (kind == EditOperation::InsertLegBlock) return AddLeg(std::move(request));

    if (kind == EditOperation::InsertInsulator) {
        // The insulator dialog gets the selected rows' lines as shown in the list, not the blocks
        // stored in the file.
        for (int row : selected) request.Lines.push_back(FileRowLine(row));
        RecordDialogResult result;
        if (!opener_.Open(request, *this, result) || result.Lines.empty()) return false;
        // After the insulator of the first selected row, else after the last.
        const int count = InsulatorCount();
        // Number and count are both read after the dialog has closed, so the place fits the model
        // as it is then.
        int after = FirstSelectedNumber();
        if (after < 1 || after > count) after = count;
        EditFileStruct edit = SelectionEdit(EditOperation::InsertInsulator, 6, 1);
        edit.Leg = 0;
        edit.Insulator = after;
        edit.Lines = result.Lines;
        const auto added = std::count_if(result.Lines.begin(), result.Lines.end(),
                                         [](const std::string& line) { return ClassifyLine(line) == kSectionInsulator; });
        // Insulators count from 1 and rows from 0, so the number of the insulator before is also
        // the row of the first new one: two added after insulator 3 select rows 3 and 4.
        for (int i = 0; i < added; ++i) edit.SelectedRowsAfter.push_back(after + i);
        return ApplyEdit(edit);
    }

    for (int row : selected) request.Lines.push_back(FileRowLine(row));
    RecordDialogResult result;
    if (!opener_.Open(request, *this, result) || result.Lines.empty()) return false;
    // The selection may have changed while the dialog was open (its Insert).
    const InsertedRows rows = InsertAfterRows(RowKeys(), SelectedRows(), {result.Lines.front()});
    EditFileStruct edit = SelectionEdit(kind, section, 1);
    edit.Lines = rows.Lines;
    edit.SelectedRowsAfter = rows.NewRows;
    return ApplyEdit(edit);
}

// Adds one leg, with the block of the first selected leg as the dialog's starting point. When the
// dialog asks for a series instead, it is opened a second time in that mode. False then only means
// that this method applied no edit itself.
bool CEditCommands::AddLeg(RecordDialogRequest request)
{
    const int seed = FirstSelectedNumber();
    if (!pane_.SelectedRows().empty()) {
        // A row whose number has no block in the file is refused before a dialog opens.
        const StringList* block = pane_.App().Document().File().GetLegBlockLines(seed);
        if (!block) {
            ShowMessage("%s", kInvalidLegMessage);
            return false;
        }
        request.Lines = *block;
        request.Leg = seed;
    }
    RecordDialogResult result;
    if (!opener_.Open(request, *this, result)) return false;
    if (result.AddMultiple) {
        request.AddMultiple = true;
        RecordDialogResult series;
        opener_.Open(request, *this, series);
        return false; // the dialog applied its series itself
    }
    if (result.Lines.empty()) return false;
    // Counted after the dialog has closed, since its Insert may have added legs through
    // InsertRecord meanwhile.
    const int count = LegCount();
    // After the leg of the first selected row, else after the last leg.
    int after = FirstSelectedNumber();
    if (pane_.SelectedRows().empty() || after < 1 || after > count) after = count;
    EditFileStruct edit = SelectionEdit(EditOperation::InsertLegBlock, kSectionLeg, 1);
    edit.Body = 0;
    edit.Leg = after;
    edit.Lines = result.Lines;
    edit.SelectedRows.clear();
    edit.SelectedRowsAfter = {after};
    return ApplyEdit(edit);
}

// ---- Edit

bool CEditCommands::Edit()
{
    if (!CanEdit()) return false;
    const std::string text = pane_.SelectedText();
    const EditOperation kind = EditOperationOfNode(text);
    RecordDialogRequest request = MakeRequest(kind, true);
    CModelDocument& document = pane_.App().Document();
    const std::vector<int> selected = SelectedRows();

    if (kind == EditOperation::ReplaceLegBlock) return EditLeg(std::move(request));

    if (kind == EditOperation::Options) {
        document.GetFileStrings(0, 1, request.Lines);
        RecordDialogResult result;
        // Unlike the record edits below, an empty result is stored too, so every option line can
        // be removed; only a dialog that reports failure stops here.
        if (!opener_.Open(request, *this, result)) return false;
        EditFileStruct edit = SelectionEdit(EditOperation::Options, kSectionOption, 2);
        edit.Lines = result.Lines;
        return ApplyEdit(edit);
    }
    if (kind == EditOperation::Comments) {
        request.Lines = pane_.Grid().GetAllLines();
        RecordDialogResult result;
        // Here too an empty result is stored and clears the comments. Of each returned line just
        // one slash is taken off, so "//a" is kept as "/a".
        if (!opener_.Open(request, *this, result)) return false;
        EditFileStruct edit = SelectionEdit(EditOperation::Comments, kSectionComment, 2);
        // Stored without their leading "/", which the store writes on the way out.
        for (const std::string& line : result.Lines)
            edit.Lines.push_back(!line.empty() && line[0] == '/' ? line.substr(1) : line);
        return ApplyEdit(edit);
    }
    if (kind == EditOperation::ReplaceInsulator) {
        // Fixed before the dialog opens, so the result goes back to the insulator that was shown
        // even if the selection moves meanwhile.
        const int number = FirstSelectedNumber();
        request.Insulator = number;
        request.Leg = 0;
        document.File().GetInsulatorLines(number, request.Lines);
        RecordDialogResult result;
        if (!opener_.Open(request, *this, result) || result.Lines.empty()) return false;
        EditFileStruct edit = SelectionEdit(EditOperation::ReplaceInsulator, 6, 2);
        edit.Leg = 0;
        edit.Insulator = number;
        edit.Lines = result.Lines;
        edit.SelectedRows.clear();
        return ApplyEdit(edit);
    }

    if (selected.empty()) return false; // the selected row is no longer in the grid
    request.Lines.push_back(FileRowLine(selected.front()));
    RecordDialogResult result;
    if (!opener_.Open(request, *this, result) || result.Lines.empty()) return false;
    const RecordKind* node = RecordKindOfSection(pane_.GetCurrentSection());
    // The edit goes to the section that holds the lines, which can differ from the section of the
    // selected view.
    const int section = node ? node->StoreSection : 0;
    // "Bodies" lists every BODY line: its edit stores them all.
    const EditOperation stored = text == "Bodies" ? EditOperation::BodyLines : kind;
    EditFileStruct edit = SelectionEdit(stored, section, 2);
    // Rows and selection are read together after the dialog, so the positions fit the lines they
    // index.
    edit.Lines = ReplaceSelectedRows(RowKeys(), SelectedRows(), result.Lines);
    return ApplyEdit(edit);
}

bool CEditCommands::EditLeg(RecordDialogRequest request)
{
    // Kept for both the lookup and the store, so the block read is the block replaced.
    const int number = FirstSelectedNumber();
    const StringList* block = pane_.App().Document().File().GetLegBlockLines(number);
    if (!block) {
        ShowMessage("%s", kInvalidLegMessage);
        return false;
    }
    request.Lines = *block;
    request.Leg = number;
    RecordDialogResult result;
    if (!opener_.Open(request, *this, result) || result.Lines.empty()) return false;
    EditFileStruct edit = SelectionEdit(EditOperation::ReplaceLegBlock, kSectionLeg, 2);
    edit.Body = 0;
    edit.Leg = number;
    edit.Lines = result.Lines;
    edit.SelectedRows.clear();
    return ApplyEdit(edit);
}

// ---- Delete

bool CEditCommands::Delete()
{
    if (!CanDelete()) return false;
    const int section = pane_.GetCurrentSection();
    const EditOperation kind = DeleteOperationOf(section);
    const std::vector<int> selected = SelectedRows();
    // Same file order as the selection above, so each selected row indexes its own line here.
    const StringList keys = RowKeys();
    EditFileStruct edit = SelectionEdit(kind, section, 3);
    // The kinds differ in what they send: insulators go by number, bodies by the lines to remove,
    // and the rest by the lines that stay. With A, B, C and the middle row selected, bodies send B
    // and plain records send A and C; legs send both the chosen rows and the remaining ones.
    switch (kind) {
    case EditOperation::DeleteInsulator:
        // Every selected insulator goes (the store removes them from the highest down).
        for (int row : selected) edit.Insulators.push_back(ParseLeadingInt(keys[static_cast<std::size_t>(row)]));
        edit.Insulator = edit.Insulators.empty() ? 0 : edit.Insulators.front();
        break;
    case EditOperation::DeleteBodies:
        for (int row : selected) edit.Lines.push_back(keys[static_cast<std::size_t>(row)]);
        break;
    case EditOperation::DeleteLegBlocks:
        for (int row : selected) edit.SelectedLegs.push_back(keys[static_cast<std::size_t>(row)]);
        edit.Lines = UnselectedRows(keys, selected);
        break;
    default: edit.Lines = UnselectedRows(keys, selected); break;
    }
    return ApplyEdit(edit);
}

// ---- the clipboard

StringList CEditCommands::SelectedRecordLines() const
{
    // Walks the rows as shown, so a sorted list is copied in the order the user sees. A leg or
    // insulator row stands for its whole block, which is fetched by the row's number; a leg number
    // without a block adds nothing.
    const int section = pane_.GetCurrentSection();
    const CModelFile& file = pane_.App().Document().File();
    StringList lines;
    for (int row : pane_.SelectedRows()) {
        const std::string key = pane_.Grid().GetRowLine(row);
        if (BlockOf(section) == RecordBlock::Leg) {
            if (const StringList* block = file.GetLegBlockLines(ParseLeadingInt(key)))
                lines.insert(lines.end(), block->begin(), block->end());
        } else if (BlockOf(section) == RecordBlock::Insulator) {
            StringList block;
            file.GetInsulatorLines(ParseLeadingInt(key), block);
            lines.insert(lines.end(), block.begin(), block.end());
        } else {
            lines.push_back(key);
        }
    }
    return lines;
}

bool CEditCommands::Copy()
{
    if (!CanCopy()) return false;
    const std::string text = JoinClipboardLines(SelectedRecordLines());
    // When the clipboard refuses the text, the cached lines stay as they were and Cut deletes
    // nothing.
    if (!clipboard_.SetText(text)) return false;
    // Updates the cache at once, so that Paste is enabled by the copied lines.
    ClipboardChanged(text);
    return true;
}

bool CEditCommands::Cut()
{
    // Both rules are checked before the copy; otherwise a cut that cannot delete would still
    // overwrite the clipboard.
    if (!CanCopy() || !CanDelete()) return false;
    // Nothing is deleted that did not reach the clipboard.
    if (!Copy()) return false;
    return Delete();
}

// Keeps the split text so that CanPaste can be asked often without reading the clipboard each
// time.
void CEditCommands::ClipboardChanged(const std::string& text) { clipboardLines_ = SplitClipboardText(text); }

bool CEditCommands::Paste()
{
    if (!CanPaste()) return false;
    // CanPaste judged the cached lines; the text is read afresh here, and what follows uses only
    // the new lines.
    const std::string text = clipboard_.GetText();
    ClipboardChanged(text);
    const int section = pane_.GetCurrentSection();
    StringList lines;
    int leftOut = 0;
    // Lines of other kinds are dropped and counted for the message at the end; blank lines are
    // dropped without being counted.
    for (const std::string& line : clipboardLines_) {
        if (IsPastedKind(section, ClassifyLine(line), false)) lines.push_back(line);
        else if (!Trim(line).empty()) ++leftOut;
    }
    // Leg and insulator lines need their block's head line before them.
    if (BlockOf(section) == RecordBlock::Leg)
        while (!lines.empty() && !StartsLegBlockLine(lines.front())) {
            // Drops block lines whose head was not copied. Two such lines ahead of the first "Leg
            // =" line add 2 to the count, and if no head follows nothing is left to paste.
            lines.erase(lines.begin());
            ++leftOut;
        }
    if (BlockOf(section) == RecordBlock::Insulator)
        while (!lines.empty() && ClassifyLine(lines.front()) != kSectionInsulator) {
            lines.erase(lines.begin());
            ++leftOut;
        }
    bool applied = false;
    if (!lines.empty()) {
        const EditOperation kind = PasteOperationOf(section);
        const std::vector<int> selected = SelectedRows();
        EditFileStruct edit = SelectionEdit(kind, section, 6);
        if (BlockOf(section) == RecordBlock::Leg) {
            const int count = LegCount();
            int after = FirstSelectedNumber();
            if (selected.empty() || after < 1 || after > count) after = count;
            edit.Body = 0;
            edit.Leg = after;
            edit.Lines = lines;
            edit.SelectedRows.clear();
            // One head line stands for one leg, however many lines its block has. Two heads pasted
            // after leg 3 select rows 3 and 4.
            const auto added = std::count_if(lines.begin(), lines.end(), StartsLegBlockLine);
            for (int i = 0; i < added; ++i) edit.SelectedRowsAfter.push_back(after + i);
        } else if (BlockOf(section) == RecordBlock::Insulator) {
            const int count = InsulatorCount();
            int after = FirstSelectedNumber();
            if (selected.empty() || after < 1 || after > count) after = count;
            // Pasted insulators are stored like added ones, so the paste action set above is
            // replaced.
            edit.EditAction = 1;
            edit.Leg = 0;
            edit.Insulator = after;
            edit.Lines = lines;
            const auto added = std::count_if(lines.begin(), lines.end(),
                                             [](const std::string& line) { return ClassifyLine(line) == kSectionInsulator; });
            for (int i = 0; i < added; ++i) edit.SelectedRowsAfter.push_back(after + i);
        } else {
            // With no row selected the pasted lines go to the top of the list, while legs and
            // insulators go to the end of theirs.
            InsertedRows rows = InsertAfterRows(RowKeys(), selected, lines);
            edit.Lines = std::move(rows.Lines);
            edit.SelectedRowsAfter = std::move(rows.NewRows);
        }
        applied = ApplyEdit(edit);
    }
    // Reported after the edit, and also when no line was usable, so the user learns why nothing
    // was pasted.
    if (leftOut == 1) ShowMessage("1 line on the Clipboard was left out: it is not a record of this list.");
    else if (leftOut > 1) ShowMessage("%d lines on the Clipboard were left out: they are not records of this list.", leftOut);
    return applied;
}

// ---- Insert from an open dialog

void CEditCommands::InsertRecord(int lineType, const StringList& lines)
{
    // The dialog stays open while it inserts, so the tree selection can have changed and is
    // checked anew on each call.
    if (lines.empty() || !pane_.Node(pane_.SelectedNode())) return;
    const auto kind = static_cast<EditOperation>(lineType);
    const int section = pane_.GetCurrentSection();
    if (kind == EditOperation::InsertLegBlock) {
        const int count = LegCount();
        int after = FirstSelectedNumber();
        // A selected row names a leg only while a leg list is shown; in another view its number
        // means something else, so the leg goes to the end.
        if (BlockOf(section) != RecordBlock::Leg || pane_.SelectedRows().empty() || after < 1 || after > count) after = count;
        EditFileStruct edit = SelectionEdit(kind, section, 1);
        edit.Body = 0;
        edit.Leg = after;
        edit.Lines = lines;
        edit.SelectedRows.clear();
        // The new row is selected only when the leg list is the one shown.
        if (BlockOf(section) == RecordBlock::Leg) edit.SelectedRowsAfter = {after};
        ApplyEdit(edit);
        return;
    }
    // Only the kinds whose dialog offers Insert insert from it.
    const RecordKind* dialog = RecordKindOfDialog(lineType);
    if (!dialog || !dialog->InsertWhenAdding) return;
    // The new line after each selected row, or first.
    const InsertedRows rows = InsertAfterRows(RowKeys(), SelectedRows(), {lines.front()});
    EditFileStruct edit = SelectionEdit(kind, section, 1);
    edit.Lines = rows.Lines;
    edit.SelectedRowsAfter = rows.NewRows;
    ApplyEdit(edit);
}

// ---- Undo

bool CEditCommands::Undo()
{
    if (!CanUndo()) return false;
    return pane_.App().Undo();
}

// ---- a sort's new order

void CEditCommands::StoreSortedRows()
{
    if (!pane_.Node(pane_.SelectedNode())) return;
    const int section = pane_.GetCurrentSection();
    // Anything but None also proves that the section has a record kind, which is why its
    // StoreSection is read below without a null check.
    const EditOperation kind = SortOperationOf(section);
    if (kind == EditOperation::None) return; // shown sorted, stored as it was
    // Every row once, in the grid's new (shown) order, whatever rows are selected.
    EditFileStruct edit = SelectionEdit(kind, RecordKindOfSection(section)->StoreSection, 6);
    const CEditGridModel& grid = pane_.Grid();
    edit.Lines.clear();
    // Takes the shown order on purpose: here it becomes the file's order, whereas the other edits
    // avoid it by using RowKeys.
    for (int r = 0; r < grid.Rows(); ++r) edit.Lines.push_back(grid.GetRowLine(r));
    edit.SelectedRows.clear();
    if (BlockOf(section) == RecordBlock::Leg) edit.Leg = 0;
    ApplyEdit(edit);
}
