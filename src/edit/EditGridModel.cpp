#include "edit/EditGridModel.h"

#include "model/LabelOrder.h"
#include "model/NumberText.h"
#include "model/Services.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numeric>

namespace {

// A numeric sort key: the leading number (0 without one); an empty text, an
// infinite negative and a text that is no number at all ("nan") sort lowest,
// together, in file order.
double NumericKey(const std::string& text)
{
    if (text.empty()) return -DBL_MAX;
    const double v = ParseLeadingDouble(text);
    if (std::isnan(v) || v < -DBL_MAX) return -DBL_MAX;
    return v;
}

// A key as GetAllLines hands it on: one leading "/" off, then trimmed.
std::string ListedKey(const std::string& key)
{
    if (!key.empty() && key[0] == '/') return Trim(std::string_view(key).substr(1));
    return Trim(key);
}

// The label orders are consistent (transitive) over "regular" texts: no
// negative leading number, and a "_" only after a positive number or after a
// text that begins with a letter (or a later character). A text outside them
// can make a circle ("" before "-1" before "1" before ""), where no sort agrees
// with the insertion rule.
bool IsRegularLabel(const std::string& text)
{
    if (ParseLeadingInt(text) < 0) return false;
    const std::string::size_type bar = text.find('_');
    if (bar == std::string::npos) return true;
    if (bar == 0) return false;
    const std::string head = text.substr(0, bar);
    const unsigned char first = static_cast<unsigned char>(head[0]);
    return ParseLeadingInt(head) > 0 || (first >= 'A' && first < 0x80 && ParseLeadingInt(head) == 0);
}

// The insertion rule taken literally: each row before the first row added so
// far that sorts after it (descending: before it).
std::vector<int> InsertOneByOne(const StringList& keys, int order, int (*compare)(const std::string&, const std::string&))
{
    std::vector<int> placed;
    placed.reserve(keys.size());
    for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
        const std::string& key = keys[static_cast<std::size_t>(i)];
        auto at = placed.end();
        for (auto p = placed.begin(); p != placed.end(); ++p) {
            const int c = compare(keys[static_cast<std::size_t>(*p)], key);
            if (order > 0 ? c > 0 : c < 0) {
                at = p;
                break;
            }
        }
        placed.insert(at, i);
    }
    return placed;
}

} // namespace

std::vector<int> EditGridSortOrder(const StringList& keys, int order, ColumnSort sort)
{
    std::vector<int> rows(keys.size());
    std::iota(rows.begin(), rows.end(), 0);
    if (order == 0) return rows;
    // A row goes before the first row already added that sorts after it, so rows
    // that compare equal keep file order: where the order is consistent, a stable
    // sort gives the same places in n log n.
    if (sort == ColumnSort::Numeric) {
        std::vector<double> values(keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) values[i] = NumericKey(keys[i]);
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
            const double va = values[static_cast<std::size_t>(a)];
            const double vb = values[static_cast<std::size_t>(b)];
            return order > 0 ? va < vb : va > vb;
        });
        return rows;
    }
    const auto compare = sort == ColumnSort::Label ? &CompareLabels : &CompareLabelParts;
    // Texts the label orders cannot place consistently go in one by one.
    if (!std::all_of(keys.begin(), keys.end(), IsRegularLabel)) return InsertOneByOne(keys, order, compare);
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        const int c = compare(keys[static_cast<std::size_t>(a)], keys[static_cast<std::size_t>(b)]);
        return order > 0 ? c < 0 : c > 0;
    });
    return rows;
}

void CEditGridModel::Raise(UpdateEvent event, std::intptr_t param) const
{
    RaiseUpdateEvent(RaiseEvent, event, param);
}

void CEditGridModel::SetEditGridData(int config, int body, int /*leg*/, int section)
{
    if (Suppress) return;
    editType_ = EditTypeOfSection(section);
    config_ = config;
    body_ = body;
    data_.SortOrder = 0;
    SetEditGridData();
}

void CEditGridModel::Clear()
{
    kept_.valid = false;
    kept_.spare = std::vector<std::string>();
    fileRowOf_.clear();
    shownRowOf_.clear();
    data_.Cells.clear();
    data_.Rows = 0;
    data_.CellsPerRow = 0;
    data_.LoadedEditType = 0;
    editType_ = 0;
    if (OnFilled) OnFilled();
}

void CEditGridModel::SetEditGridData()
{
    Fill();
    if (OnFilled) OnFilled();
    Raise(EVENT_EDITSELECTIONCHANGE, 0);
}

void CEditGridModel::Fill()
{
    const char* const failure =
        "An unexpected error occured while creating the edit grid. No specific information is available.";
    // The last fill's rows, when they were made from their lines alone for
    // this same view and that fill ended whole.
    const bool keep = kept_.valid && kept_.editType == editType_ && kept_.config == config_ && kept_.body == body_ &&
                      data_.CellsPerRow == kept_.cellsPerRow && data_.Rows >= 0 &&
                      data_.Cells.size() == static_cast<std::size_t>(data_.Rows) * static_cast<std::size_t>(data_.CellsPerRow);
    kept_.valid = false;
    kept_.fromLinesAlone = false;
    DropKeptRows();
    if (keep) {
        kept_.cells = std::move(data_.Cells);
        kept_.taken.assign(static_cast<std::size_t>(data_.Rows), 0);
        // The store of the fill before last, emptied: its room is used again.
        data_.Cells = std::move(kept_.spare);
    }
    kept_.spare = std::vector<std::string>();
    data_.Cells.clear();
    data_.Rows = 0;
    data_.CellsPerRow = 0;
    data_.LoadedEditType = 0;
    fileRowOf_.clear();
    shownRowOf_.clear();
    if (data_.SortColumn >= ColumnCount()) {
        data_.SortOrder = 0;
        data_.SortColumn = 0;
    }
    bool whole = false;
    try {
        if (editType_ < 0 || editType_ >= kEditGridViewCount) {
            ShowMessage("Error in SetEditGridData - invalid EditType.");
        } else if (editType_ != 0) {
            BuildRows();
            whole = true;
        }
    } catch (...) {
        // The rows added so far stay, with a row count that matches them.
        ShowMessage("%s", failure);
    }
    // The rows not taken go now (their store's room stays for the next fill);
    // what this fill made is kept for the next.
    kept_.cells.clear();
    kept_.spare = std::move(kept_.cells);
    DropKeptRows();
    if (editType_ <= 0 || editType_ >= kEditGridViewCount) {
        kept_.spare = std::vector<std::string>();
        return;
    }
    try {
        SortRows();
    } catch (...) {
        // Only memory can fail here; the rows then stay in file order.
        data_.SortOrder = 0;
        fileRowOf_.clear();
        shownRowOf_.clear();
        whole = false;
    }
    // A sort moves whole rows: each row is still the one its key gives.
    if (whole && kept_.fromLinesAlone) {
        kept_.valid = true;
        kept_.editType = editType_;
        kept_.config = config_;
        kept_.body = body_;
        kept_.cellsPerRow = data_.CellsPerRow;
    } else {
        kept_.spare = std::vector<std::string>();
    }
}

void CEditGridModel::DropKeptRows()
{
    kept_.cells = std::vector<std::string>();
    kept_.taken = std::vector<char>();
    kept_.next = 0;
    kept_.keyBytes = std::string();
    kept_.firstOfKey.clear();
    kept_.nextOfKey = std::vector<int>();
}

bool CEditGridModel::TakeKeptRow(std::string_view line)
{
    const std::size_t rows = kept_.taken.size();
    const std::size_t width = static_cast<std::size_t>(data_.CellsPerRow);
    if (rows == 0 || data_.CellsPerRow != kept_.cellsPerRow || width == 0) return false;
    std::size_t row = kept_.next;
    // Most lines are the next row's: an edit changes few of them.
    if (row >= rows || kept_.taken[row] || kept_.cells[row * width] != line) {
        if (kept_.nextOfKey.empty()) {
            // The keys copied once, so that the rows can be moved out while the
            // table looks them up; each key's rows chained in order.
            std::vector<std::size_t> start(rows + 1, 0);
            for (std::size_t r = 0; r < rows; ++r) start[r + 1] = start[r] + kept_.cells[r * width].size();
            kept_.keyBytes.reserve(start[rows]);
            for (std::size_t r = 0; r < rows; ++r) kept_.keyBytes += kept_.cells[r * width];
            kept_.nextOfKey.assign(rows, -1);
            kept_.firstOfKey.reserve(rows);
            for (std::size_t r = rows; r-- > 0;) {
                const std::string_view key(kept_.keyBytes.data() + start[r], start[r + 1] - start[r]);
                const auto [at, added] = kept_.firstOfKey.try_emplace(key, static_cast<int>(r));
                if (!added) {
                    kept_.nextOfKey[r] = at->second;
                    at->second = static_cast<int>(r);
                }
            }
        }
        const auto found = kept_.firstOfKey.find(line);
        if (found == kept_.firstOfKey.end()) return false;
        // The rows before the first not taken are skipped from now on.
        int first = found->second;
        while (first >= 0 && kept_.taken[static_cast<std::size_t>(first)]) first = kept_.nextOfKey[static_cast<std::size_t>(first)];
        found->second = first < 0 ? -1 : kept_.nextOfKey[static_cast<std::size_t>(first)];
        if (first < 0) return false;
        row = static_cast<std::size_t>(first);
    }
    const auto from = kept_.cells.begin() + static_cast<std::ptrdiff_t>(row * width);
    data_.Cells.insert(data_.Cells.end(), std::make_move_iterator(from),
                       std::make_move_iterator(from + static_cast<std::ptrdiff_t>(width)));
    kept_.taken[row] = 1;
    kept_.next = row + 1;
    ++data_.Rows;
    return true;
}

void CEditGridModel::BeginRows(int cellsPerRow, std::size_t expectedRows)
{
    data_.LoadedEditType = editType_;
    data_.CellsPerRow = cellsPerRow;
    data_.Rows = 0;
    data_.Cells.clear();
    data_.Cells.reserve(expectedRows * static_cast<std::size_t>(cellsPerRow));
}

void CEditGridModel::AddGridRow(std::vector<std::string> cells)
{
    cells.resize(static_cast<std::size_t>(data_.CellsPerRow));
    for (std::string& cell : cells) data_.Cells.push_back(std::move(cell));
    ++data_.Rows;
}

void CEditGridModel::SortRows()
{
    if (data_.SortOrder == 0 || data_.Rows < 2) return;
    const std::size_t width = static_cast<std::size_t>(data_.CellsPerRow);
    const std::size_t keyCell = static_cast<std::size_t>(data_.SortColumn + 1);
    if (keyCell >= width) return;
    StringList keys(static_cast<std::size_t>(data_.Rows));
    for (std::size_t r = 0; r < keys.size(); ++r) keys[r] = data_.Cells[r * width + keyCell];
    const ColumnSort sort = data_.NumericSort ? ColumnSort::Numeric
                            : data_.LabelSort ? ColumnSort::Label
                                              : ColumnSort::Text;
    const std::vector<int> order = EditGridSortOrder(keys, data_.SortOrder, sort);
    std::vector<std::string> sorted;
    sorted.reserve(data_.Cells.size());
    for (int source : order)
        for (std::size_t c = 0; c < width; ++c)
            sorted.push_back(std::move(data_.Cells[static_cast<std::size_t>(source) * width + c]));
    data_.Cells = std::move(sorted);
    fileRowOf_ = order;
    shownRowOf_.assign(order.size(), 0);
    for (std::size_t shown = 0; shown < order.size(); ++shown)
        shownRowOf_[static_cast<std::size_t>(order[shown])] = static_cast<int>(shown);
}

int CEditGridModel::FileRow(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= fileRowOf_.size()) return row;
    return fileRowOf_[static_cast<std::size_t>(row)];
}

int CEditGridModel::ShownRow(int fileRow) const
{
    if (fileRow < 0 || static_cast<std::size_t>(fileRow) >= shownRowOf_.size()) return fileRow;
    return shownRowOf_[static_cast<std::size_t>(fileRow)];
}

StringList CEditGridModel::GetFileOrderLines() const
{
    StringList lines(static_cast<std::size_t>(std::max(0, data_.Rows)));
    for (int r = 0; r < data_.Rows; ++r) {
        const int place = FileRow(r);
        if (place >= 0 && place < data_.Rows) lines[static_cast<std::size_t>(place)] = GetRowLine(r);
    }
    return lines;
}

std::vector<int> CEditGridModel::FileRows(const std::vector<int>& rows) const
{
    std::vector<int> places;
    places.reserve(rows.size());
    for (int row : rows)
        if (row >= 0 && row < data_.Rows) places.push_back(FileRow(row));
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    return places;
}

int CEditGridModel::ColumnWidth(int column) const
{
    const EditGridView& view = View();
    if (column < 0 || column >= static_cast<int>(view.Columns.size())) return kEditGridMinColumnWidth;
    const TableColumn& c = view.Columns[static_cast<std::size_t>(column)];
    return std::max(kEditGridMinColumnWidth, Profile().GetInt(kEditGridProfileSection, c.WidthKey, c.Width));
}

void CEditGridModel::SaveColumnWidths(const std::vector<int>& widths) const
{
    if (data_.LoadedEditType <= 0 || data_.LoadedEditType >= kEditGridViewCount) return;
    const EditGridView& view = EditGridViewOf(data_.LoadedEditType);
    const std::size_t n = std::min(widths.size(), view.Columns.size());
    for (std::size_t i = 0; i < n; ++i) Profile().WriteInt(kEditGridProfileSection, view.Columns[i].WidthKey, widths[i]);
}

std::string CEditGridModel::GetGridCell(int row, int cell) const
{
    const long long index = static_cast<long long>(row) * data_.CellsPerRow + cell;
    if (row < 0 || cell < 0 || index < 0) return std::string();
    if (cell >= data_.CellsPerRow || index >= static_cast<long long>(data_.Cells.size())) return "error";
    return data_.Cells[static_cast<std::size_t>(index)];
}

bool CEditGridModel::IsNumericColumn(int column) const
{
    const EditGridView& view = EditGridViewOf(data_.LoadedEditType);
    return data_.LoadedEditType > 0 && column >= 0 && column < static_cast<int>(view.Columns.size()) &&
           view.Columns[static_cast<std::size_t>(column)].Sort == ColumnSort::Numeric;
}

bool CEditGridModel::IsLabelColumn(int column) const
{
    const EditGridView& view = EditGridViewOf(data_.LoadedEditType);
    return data_.LoadedEditType > 0 && column >= 0 && column < static_cast<int>(view.Columns.size()) &&
           view.Columns[static_cast<std::size_t>(column)].Sort == ColumnSort::Label;
}

std::vector<HeaderMenuItem> CEditGridModel::HeaderClick(int column)
{
    if (data_.LoadedEditType == 0 || column < 0) return {};
    clickedColumn_ = column;
    return HeaderMenuItems(HeaderMenuOf(data_.LoadedEditType, column));
}

void CEditGridModel::Sort(int order)
{
    if (clickedColumn_ < 0 || data_.LoadedEditType == 0) return;
    data_.SortOrder = order;
    data_.SortColumn = clickedColumn_;
    data_.NumericSort = IsNumericColumn(clickedColumn_);
    data_.LabelSort = IsLabelColumn(clickedColumn_);
    SetEditGridData();
    data_.SortOrder = 0;
    if (owner_) owner_->ApplySortedLines(GetAllLines());
}

void CEditGridModel::RunHeaderCommand(int command, const std::vector<int>& widths)
{
    switch (command) {
    case kEditGridSortAscending: SortAscending(); break;
    case kEditGridSortDescending: SortDescending(); break;
    case kEditGridSaveColumnWidths: SaveColumnWidths(widths); break;
    default: break;
    }
}

StringList CEditGridModel::GetSelectedLines(const std::vector<int>& selected) const
{
    std::vector<int> rows = selected;
    std::sort(rows.begin(), rows.end());
    StringList lines;
    for (int row : rows)
        if (row >= 0 && row < data_.Rows) lines.push_back(GetGridCell(row, 0));
    return lines;
}

std::string CEditGridModel::GetRowLine(int row) const
{
    if (row < 0 || row >= data_.Rows) return std::string();
    return GetGridCell(row, 0);
}

std::string CEditGridModel::GetSelectedCell(const std::vector<int>& selected, int cell) const
{
    if (selected.size() != 1) return std::string();
    const int row = selected.front();
    if (row < 0 || row >= data_.Rows || cell < 0 || cell >= data_.CellsPerRow) return std::string();
    return GetGridCell(row, cell);
}

StringList CEditGridModel::GetAllLines() const
{
    StringList lines;
    lines.reserve(static_cast<std::size_t>(data_.Rows));
    for (int row = 0; row < data_.Rows; ++row) lines.push_back(ListedKey(GetGridCell(row, 0)));
    return lines;
}

std::vector<int> CEditGridModel::SelectNewRows(StringList oldKeys) const
{
    // From the bottom up: a row that matches the last old key not yet matched
    // was there before; any other row is new. Keys compare as GetAllLines gives them.
    std::vector<int> rows;
    for (int row = data_.Rows - 1; row >= 0; --row) {
        const std::string last = oldKeys.empty() ? std::string() : oldKeys.back();
        if (ListedKey(GetGridCell(row, 0)) != last) rows.push_back(row);
        else if (!oldKeys.empty()) oldKeys.pop_back();
    }
    std::reverse(rows.begin(), rows.end());
    return rows;
}
