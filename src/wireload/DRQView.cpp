/*
 * Reads the document's tables for the calculation, checks them and carries out the editing
 * commands on them. The reading methods turn rows into records and throw CQuarbError for a cell
 * that breaks a rule; RunDataChecker uses some of the same readers and lists such an error as a
 * finding. The commands on a selection walk its bounding range, test the cells with Contains and
 * stay below heading row 0. Editing commands set the document's modified flag when the grid
 * reports a change. Data rows therefore start at 1 throughout, while columns start at 0.
 */
#include "wireload/DRQView.h"

#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "model/WrittenValues.h"
#include "model/Services.h"
#include "wireload/CellRules.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <unordered_set>

namespace {

// Structure List columns.
enum {
    // The order is the column order of the table, the same as in the document's headings, so a
    // name inserted here shifts all that follow. RunDataChecker also uses the distance from
    // kColSerialNumber as an index into its list of names.
    kColStructureNumber = 0, kColSerialNumber, kColTowerType, kColCrossing, kColIceZone, kColExtWindSpeed,
    kColWire, kColLocation, kColDirection, kColLineAngle, kColTSpan, kColVSpan,
};

} // namespace

// A block whose top is below its bottom, or whose left is past its right, holds no cell; a
// selection made up of such blocks is empty.
bool GridSelection::IsEmpty() const
{
    for (const GridCellRange& b : Blocks)
        if (b.TopRow <= b.BottomRow && b.LeftColumn <= b.RightColumn) return false;
    return true;
}

// The smallest range around all blocks that hold a cell. Rows 2-3 of column 1 and row 7 of column
// 4 give rows 2-7 and columns 1-4, which takes in cells that are in neither block; callers that
// walk the range have to ask Contains for each cell.
GridCellRange GridSelection::Bounds() const
{
    GridCellRange bounds{1, 1, 0, 0};
    bool any = false;
    for (const GridCellRange& b : Blocks) {
        if (b.TopRow > b.BottomRow || b.LeftColumn > b.RightColumn) continue;
        // The first usable block replaces the starting values whole. Merging with them instead
        // would stretch the range towards row 1 and column 1.
        if (!any) {
            bounds = b;
            any = true;
            continue;
        }
        bounds.TopRow = std::min(bounds.TopRow, b.TopRow);
        bounds.LeftColumn = std::min(bounds.LeftColumn, b.LeftColumn);
        bounds.BottomRow = std::max(bounds.BottomRow, b.BottomRow);
        bounds.RightColumn = std::max(bounds.RightColumn, b.RightColumn);
    }
    return bounds;
}

// Inverted blocks need no test of their own here, as no row or column can satisfy both of their
// limits.
bool GridSelection::Contains(int row, int column) const
{
    for (const GridCellRange& b : Blocks)
        if (row >= b.TopRow && row <= b.BottomRow && column >= b.LeftColumn && column <= b.RightColumn) return true;
    return false;
}

// The method is const but the grid it returns can be written: const covers the view, not the
// document it works on. The Structure List also answers for a value outside the enumeration.
CTextGrid& CDRQView::GetGrid(DrqGrid grid) const
{
    switch (grid) {
    case DrqGrid::WireDefinition: return Document.WireDefinitionGrid;
    case DrqGrid::StructureDefinition: return Document.StructureDefinitionGrid;
    case DrqGrid::StructureList: break;
    }
    return Document.StructureListGrid;
}

// Collects a structure from its first row, which must carry the serial number. With 101 in row 5,
// nothing in row 6 and 102 in row 7, rows 5 and 6 are added and row 7 ends the structure. Records
// are appended to the caller's list, and when a row throws, those already added stay there. The
// result is true even if the first row has no wire and nothing was added.
bool CDRQView::GetStructureRows(StructureRowList& list, int firstRow) const
{
    const CTextGrid& grid = Document.StructureListGrid;
    if (firstRow < 1 || firstRow >= grid.GetRowCount()) return false;
    const std::string serialNumber = Trim(grid.GetCellText(firstRow, kColSerialNumber));
    if (serialNumber.empty()) return false;
    // The table ends the last structure as an empty row would.
    for (int r = firstRow; r < grid.GetRowCount(); ++r) {
        std::unique_ptr<StructureListStruct> record = ReadStructureListRow(r, serialNumber);
        if (!record) break;
        list.push_back(std::move(record));
    }
    return true;
}

// Null means that the structure has ended: the row has no wire, or it has a serial number of its
// own that differs. An empty serial number or a repeat of the same one continues the structure. A
// cell that breaks a rule throws instead, so the two outcomes stay distinct.
std::unique_ptr<StructureListStruct> CDRQView::ReadStructureListRow(int row, const std::string& serialNumber) const
{
    const CTextGrid& grid = Document.StructureListGrid;
    if (Trim(grid.GetCellText(row, kColWire)).empty()) return nullptr;
    const std::string rowSerial = Trim(grid.GetCellText(row, kColSerialNumber));
    if (!rowSerial.empty() && rowSerial != serialNumber) return nullptr;
    auto record = std::make_unique<StructureListStruct>();
    record->StructureNumber = grid.GetCellText(row, kColStructureNumber);
    // Stays empty on continuation rows; the structure's number is not filled in.
    record->SerialNumber = rowSerial;
    record->TowerType = grid.GetCellText(row, kColTowerType);
    // Anything but N or n counts as a crossing, an empty cell included.
    record->Crossing = ToUpper(grid.GetCellText(row, kColCrossing)) == "N" ? 0 : 1;
    record->IceZone = GetCellDecimal(grid, row, kColIceZone);
    record->ExtWindSpeed = grid.GetCellText(row, kColExtWindSpeed);
    record->Wire = Trim(grid.GetCellText(row, kColWire));
    // A text that names no attachment gives code 0 and the row is still read; RunDataChecker is
    // what reports it.
    record->Location = GetLocationCode(grid.GetCellText(row, kColLocation));
    record->Direction = GetDirectionCode(grid.GetCellText(row, kColDirection));
    record->LineAngle = GetCellDecimal(grid, row, kColLineAngle);
    record->TSpan = GetCellDecimal(grid, row, kColTSpan);
    // The vertical span must not be negative and throws if it is; the line angle and transverse
    // span above take negative values.
    record->VSpan = GetCellLength(grid, row, kColVSpan, kStructureListName);
    record->Row = row;
    if (record->StructureNumber.size() > static_cast<std::size_t>(kStructureNumberMaxLength))
        throw CQuarbError(
            CellMessageMaximumLength(kStructureListName, row, kColStructureNumber, kStructureNumberMaxLength));
    return record;
}

// The first row whose label equals the text exactly is used, so later rows with the same label
// have no effect here. When none matches, the record is left as it was.
bool CDRQView::GetStructureDefinition(StructureDefinitionStruct& record, const std::string& label) const
{
    const CTextGrid& grid = Document.StructureDefinitionGrid;
    for (int r = 1; r < grid.GetRowCount(); ++r) {
        if (grid.GetCellText(r, 0) != label) continue;
        record.Label = grid.GetCellText(r, 0);
        record.Type = grid.GetCellText(r, 1);
        record.Configuration = grid.GetCellText(r, 2);
        record.Circuits = grid.GetCellText(r, 3);
        // Attachment i lies in column 4 + i: i = 0 is column 4 (C1) and i = 6 is column 10 (G1).
        // Text that is no number counts as weight 0 and does not throw.
        for (int i = 0; i < kAttachmentCount; ++i)
            record.HardwareWeight[static_cast<std::size_t>(i)] = GetCellDecimal(grid, r, 4 + i);
        record.ModelPath = grid.GetCellText(r, kModelFileColumn);
        record.Row = r;
        return true;
    }
    return false;
}

// Exact match on the first column, first row wins. A bad cell throws with the record partly
// filled, so its content must not be used after an exception.
bool CDRQView::GetWireDefinition(WireDefinitionStruct& record, const std::string& wire) const
{
    const CTextGrid& grid = Document.WireDefinitionGrid;
    for (int r = 1; r < grid.GetRowCount(); ++r) {
        if (grid.GetCellText(r, 0) != wire) continue;
        // Clears what an earlier call left in the record, which matters for the early return
        // below.
        record = WireDefinitionStruct();
        record.Wire = grid.GetCellText(r, 0);
        record.Row = r;
        // An empty name matches the first row without a label and succeeds with just Wire and Row
        // set. Its number cells are not read, since in an unused row they would throw for being
        // empty.
        if (record.Wire.empty()) return true;
        record.Diameter = GetCellLength(grid, r, 1, kWireDefinitionName);
        record.UnitWeight = GetCellNumber(grid, r, 2, false, kWireDefinitionName);
        record.Subconductors = GetCellCount(grid, r, 3, kMaxSubconductors, kWireDefinitionName);
        for (int i = 0; i < kTensionCaseCount; ++i) {
            const int column = 4 + i;
            // Columns 5 to 10 may be left empty and then give 0. Column 4 (0-25-0) and columns 11
            // and 12 (1/4-8-15 and 0-0-30) are required. An optional tension that is filled in
            // still has to be greater than zero.
            const bool emptyAllowed = column >= 5 && column <= 10;
            record.Tension[static_cast<std::size_t>(i)] =
                GetCellNumber(grid, r, column, emptyAllowed, kWireDefinitionName);
        }
        return true;
    }
    return false;
}

// Adds a definition row for every tower type in use that has none, in the order of first use,
// until the table is full. With types A, B, A, C in the list and B defined in row 1, A goes to row
// 2 and C to row 3 if those rows have no label. The modified flag is not touched.
void CDRQView::AddMissingStructureDefinitions()
{
    const CTextGrid& list = Document.StructureListGrid;
    CTextGrid& definitions = Document.StructureDefinitionGrid;
    StringList towerTypes;
    std::unordered_set<std::string> seen;
    for (int r = 1; r < list.GetRowCount(); ++r) {
        const std::string& type = list.GetCellText(r, kColTowerType);
        if (!type.empty() && seen.insert(type).second) towerTypes.push_back(type);
    }
    std::unordered_set<std::string> labels;
    for (int r = 1; r < definitions.GetRowCount(); ++r) labels.insert(definitions.GetCellText(r, 0));
    // Moves forward and is not reset between types, because the rows before it are known to have
    // labels. The row just filled is passed by the same test on the next round.
    int freeRow = 1;
    for (const std::string& type : towerTypes) {
        if (labels.count(type)) continue;
        while (freeRow < definitions.GetRowCount() && !definitions.GetCellText(freeRow, 0).empty()) ++freeRow;
        // The table is full, so the remaining types are left out without a message.
        if (freeRow >= definitions.GetRowCount()) break;
        // Free means that the label is empty; other cells of the row keep their text.
        definitions.SetCellText(freeRow, 0, type);
    }
}

// Runs the checks one after another and gathers their findings in that order. An exception ends
// the run: what was found so far stays, its message becomes the last entry, and the later checks
// are not made.
StringList CDRQView::RunDataChecker() const
{
    StringList findings;
    const CTextGrid& list = Document.StructureListGrid;
    const int rowCount = list.GetRowCount();
    try {
        // Wires used without a definition (the empty text included).
        StringList wires;
        std::unordered_set<std::string> seen;
        for (int r = 1; r < rowCount; ++r) {
            const std::string& wire = list.GetCellText(r, kColWire);
            if (seen.insert(wire).second) wires.push_back(wire);
        }
        // The record itself is thrown away. The call tests whether the wire is defined and,
        // through its exceptions, whether the definition's cells are valid. The empty name passes
        // as long as the definitions have a row without a label.
        for (const std::string& wire : wires) {
            WireDefinitionStruct scratch;
            if (!GetWireDefinition(scratch, wire))
                findings.push_back(Format(
                    "The wire '%s' was used in the Structure List but a matching Wire Definition was not found.",
                    wire.c_str()));
        }

        // Missing values on the first rows of structures.
        static const char* const kMissingNames[] = {"Serial Number", "Tower Type", "Crossing", "Ice Zone",
                                                    "Ext Wind Speed"};
        for (int r = 1; r < rowCount; ++r) {
            const std::string& number = list.GetCellText(r, kColStructureNumber);
            if (number.empty()) {
                const std::string& serial = list.GetCellText(r, kColSerialNumber);
                if (!serial.empty())
                    findings.push_back(Format(
                        "Serial Number'%s' was used in the Structure List without a matching Structure Number.",
                        serial.c_str()));
                // Without a structure number the row is no first row, so its other columns may be
                // empty.
                continue;
            }
            // Columns 1 to 5 map to entries 0 to 4 of the names: column 3, for example, gives
            // "Crossing".
            for (int c = kColSerialNumber; c <= kColExtWindSpeed; ++c) {
                if (list.GetCellText(r, c).empty())
                    findings.push_back(Format("Structure Number'%s' was used in the Structure List without a "
                                              "matching %s.",
                                              number.c_str(), kMissingNames[c - kColSerialNumber]));
            }
        }

        // Serial numbers become load-case names in the model file: the record
        // syntax's reserved characters would break its lines, and a serial number
        // of two structures would give each load case twice.
        std::map<std::string, int> firstRowOfSerial;
        for (int r = 1; r < rowCount; ++r) {
            const std::string serial = Trim(list.GetCellText(r, kColSerialNumber));
            if (serial.empty()) continue;
            if (!IsRecordLabel(serial, serial.size()))
                findings.push_back(Format("%s Cell(%d,%d) - the Serial Number '%s' may not hold ';', '/' or a "
                                          "control character",
                                          kStructureListName, r, kColSerialNumber, serial.c_str()));
            // A continuation row may repeat its structure's serial number, so just the rows with a
            // structure number are compared for duplicates.
            if (Trim(list.GetCellText(r, kColStructureNumber)).empty()) continue;
            // emplace leaves an existing entry alone, so the first row is what gets named: 101 in
            // rows 3, 9 and 14 gives two findings, both pointing to row 3.
            const auto [first, added] = firstRowOfSerial.emplace(serial, r);
            if (!added)
                findings.push_back(Format("%s Cell(%d,%d) - the Serial Number '%s' is already used by the structure "
                                          "in row %d",
                                          kStructureListName, r, kColSerialNumber, serial.c_str(), first->second));
        }

        // Locations that name no attachment, on rows with a direction.
        std::string serial;
        for (int r = 1; r < rowCount; ++r) {
            const std::string& rowSerial = list.GetCellText(r, kColSerialNumber);
            // Continuation rows inherit the last serial number seen; rows above the first one are
            // skipped by the test below.
            if (!rowSerial.empty()) serial = rowSerial;
            const std::string& location = list.GetCellText(r, kColLocation);
            if (!serial.empty() && !list.GetCellText(r, kColDirection).empty() && GetLocationCode(location) == 0)
                findings.push_back(Format("Structure Serial Number '%s' uses an invalid wire location (%s).",
                                          serial.c_str(), location.c_str()));
        }

        // An attachment row repeating the location of its structure's first row.
        std::string trackedSerial;
        std::string trackedLocation;
        std::string trackedDirection;
        for (int r = 1; r < rowCount; ++r) {
            const std::string& rowSerial = list.GetCellText(r, kColSerialNumber);
            const std::string& location = list.GetCellText(r, kColLocation);
            const std::string& direction = list.GetCellText(r, kColDirection);
            // A row with a serial number becomes the one to compare with and is not tested itself.
            // Later rows are compared with this row, not with one another.
            if (!rowSerial.empty()) {
                trackedSerial = rowSerial;
                trackedLocation = location;
                trackedDirection = direction;
                continue;
            }
            // An empty row has no attachment to repeat.
            if (trackedSerial.empty() || location.empty() || location != trackedLocation) continue;
            // BOTH on either side overlaps any direction: if the first row has C1 with BOTH, a
            // later C1 row is reported whatever its direction.
            if (direction == trackedDirection || ToUpper(direction) == "BOTH" || ToUpper(trackedDirection) == "BOTH")
                findings.push_back(Format("Structure serial Number %s attachment %s has been repeated ",
                                          trackedSerial.c_str(), trackedLocation.c_str()));
        }

        // Vertical spans and wire diameters below zero, which the calculation
        // refuses (the tower's model check would refuse every load case).
        for (int r = 1; r < rowCount; ++r) {
            // A row without a wire ends a structure and is not read by the calculation, so its
            // span does not matter.
            if (Trim(list.GetCellText(r, kColWire)).empty()) continue;
            // GetCellDecimal does not apply the length rule, so several bad rows can be listed in
            // one run; GetCellLength would throw at the first.
            if (GetCellDecimal(list, r, kColVSpan) < 0.0)
                findings.push_back(CellMessageNotNegative(kStructureListName, r, kColVSpan));
        }
        const CTextGrid& wireGrid = Document.WireDefinitionGrid;
        for (int r = 1; r < wireGrid.GetRowCount(); ++r) {
            // Covers what the wire check at the top does not reach: definitions that the list does
            // not use, and further rows with a name already defined above.
            if (wireGrid.GetCellText(r, 0).empty()) continue;
            if (GetCellDecimal(wireGrid, r, 1) < 0.0)
                findings.push_back(CellMessageNotNegative(kWireDefinitionName, r, 1));
        }

        // Model paths that do not exist.
        const CTextGrid& definitions = Document.StructureDefinitionGrid;
        for (int r = 1; r < definitions.GetRowCount(); ++r) {
            const std::string& path = definitions.GetCellText(r, kModelFileColumn);
            if (path.empty()) continue;
            std::error_code ec;
            // With the error_code a lookup that fails counts as not found instead of ending the
            // checks.
            if (!std::filesystem::exists(ResolveModelPath(path), ec))
                findings.push_back(Format("Structure type %s path %s was not found",
                                          definitions.GetCellText(r, 0).c_str(), path.c_str()));
        }

        // Stands inside the try block, so it is added when all checks have run to the end and
        // found nothing.
        if (findings.empty()) findings.push_back("No errors detected");
    } catch (const CQuarbError& e) {
        findings.push_back(e.what());
    } catch (const std::exception& e) {
        findings.push_back(std::string(e.what()).substr(0, 255));
    }
    return findings;
}

bool CDRQView::DeleteRow(DrqGrid grid, int row)
{
    // A row that the grid refuses leaves the modified flag unchanged; InsertRow follows the same
    // rule.
    if (!GetGrid(grid).DeleteRow(row)) return false;
    Document.SetModifiedFlag();
    return true;
}

bool CDRQView::InsertRow(DrqGrid grid, int row)
{
    if (!GetGrid(grid).InsertRow(row)) return false;
    Document.SetModifiedFlag();
    return true;
}

// Writes one text into the selected cells and returns how many writes the grid accepted. Row 0 is
// left out even when selected.
int CDRQView::SetSelectedCellsText(DrqGrid grid, const GridSelection& selection, const std::string& text)
{
    CTextGrid& table = GetGrid(grid);
    const GridCellRange range = selection.Bounds();
    int written = 0;
    // Only cells of the table: a selection reaching past it writes nothing there.
    const int lastRow = std::min(range.BottomRow, table.GetRowCount() - 1);
    const int lastColumn = std::min(range.RightColumn, table.GetColumnCount() - 1);
    for (int r = std::max(1, range.TopRow); r <= lastRow; ++r)
        for (int c = std::max(0, range.LeftColumn); c <= lastColumn; ++c)
            if (selection.Contains(r, c) && table.SetCellText(r, c, text)) ++written;
    if (written > 0) Document.SetModifiedFlag();
    return written;
}

// A row is picked when its diameter or its unit weight cell is selected, and then both are
// written: rows 4 to 6 selected in column 2 alone give up to six writes. A selection in other
// columns picks nothing.
int CDRQView::SetPickedWire(const GridSelection& selection, const std::string& diameter, const std::string& unitWeight)
{
    CTextGrid& table = Document.WireDefinitionGrid;
    const GridCellRange range = selection.Bounds();
    const int lastRow = std::min(range.BottomRow, table.GetRowCount() - 1);
    auto picked = [&](int r) { return selection.Contains(r, 1) || selection.Contains(r, 2); };
    int written = 0;
    for (int r = std::max(1, range.TopRow); r <= lastRow; ++r)
        if (picked(r) && table.SetCellText(r, 1, diameter)) ++written;
    for (int r = std::max(1, range.TopRow); r <= lastRow; ++r)
        if (picked(r) && table.SetCellText(r, 2, unitWeight)) ++written;
    if (written > 0) Document.SetModifiedFlag();
    return written;
}

// Gives one line per row and one tab between columns for the whole bounding range, with unselected
// cells left empty so that the columns stay aligned. Cells (2,1) "a" and (3,2) "b" give
// "a\t\n\tb\n". When this is pasted, the empty places clear the cells they fall on.
std::string CDRQView::CopyCells(DrqGrid grid, const GridSelection& selection) const
{
    const CTextGrid& table = GetGrid(grid);
    const GridCellRange range = selection.Bounds();
    std::string text;
    for (int r = std::max(1, range.TopRow); r <= range.BottomRow && r < table.GetRowCount(); ++r) {
        for (int c = std::max(0, range.LeftColumn); c <= range.RightColumn && c < table.GetColumnCount(); ++c) {
            if (c > std::max(0, range.LeftColumn)) text += '\t';
            if (selection.Contains(r, c)) text += table.GetCellText(r, c);
        }
        text += '\n';
    }
    return text;
}

// Cells that are already empty are not counted, so clearing a blank area returns 0 and does not
// mark the document as modified.
int CDRQView::ClearCells(DrqGrid grid, const GridSelection& selection)
{
    CTextGrid& table = GetGrid(grid);
    const GridCellRange range = selection.Bounds();
    int cleared = 0;
    for (int r = std::max(1, range.TopRow); r <= range.BottomRow && r < table.GetRowCount(); ++r)
        for (int c = std::max(0, range.LeftColumn); c <= range.RightColumn && c < table.GetColumnCount(); ++c)
            if (selection.Contains(r, c) && !table.GetCellText(r, c).empty() && table.SetCellText(r, c, "")) ++cleared;
    if (cleared > 0) Document.SetModifiedFlag();
    return cleared;
}

// Lays out the text from the given cell, tabs moving right and line ends moving down: "a\tb\nc\n"
// at (3,2) puts a in (3,2), b in (3,3) and c in (4,2). The final line end does not start another
// row. Rows and columns beyond the table are dropped, and the result counts cells whose text
// changed.
int CDRQView::PasteCells(DrqGrid grid, int row, int column, const std::string& text)
{
    CTextGrid& table = GetGrid(grid);
    int changed = 0;
    int r = std::max(1, row);
    std::size_t start = 0;
    while (start < text.size() && r < table.GetRowCount()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        int c = std::max(0, column);
        std::size_t cellStart = 0;
        // Runs at least once, so an empty line still pastes one empty cell and clears the one at
        // the starting column.
        for (;;) {
            const std::size_t tab = line.find('\t', cellStart);
            const std::string cell = line.substr(cellStart, tab == std::string::npos ? std::string::npos : tab - cellStart);
            // Skipping equal text keeps the count, and with it the modified flag, to real changes.
            if (c < table.GetColumnCount() && table.GetCellText(r, c) != cell && table.SetCellText(r, c, cell)) ++changed;
            ++c;
            if (tab == std::string::npos) break;
            cellStart = tab + 1;
        }
        ++r;
        // A CR LF pair ends one line.
        start = end;
        if (start < text.size() && text[start] == '\r') ++start;
        if (start < text.size() && text[start] == '\n') ++start;
    }
    if (changed > 0) Document.SetModifiedFlag();
    return changed;
}

// Labels come in table order, as typed, and a label that stands in two rows is listed twice.
StringList CDRQView::GetTowerTypes() const
{
    StringList types;
    const CTextGrid& definitions = Document.StructureDefinitionGrid;
    for (int r = 1; r < definitions.GetRowCount(); ++r) {
        const std::string& label = definitions.GetCellText(r, 0);
        if (!label.empty()) types.push_back(label);
    }
    return types;
}

std::vector<int> CDRQView::GetStructuresOfType(const std::string& towerType) const
{
    std::vector<int> rows;
    const CTextGrid& list = Document.StructureListGrid;
    // Without this an empty type would match all the rows that have none.
    if (towerType.empty()) return rows;
    for (int r = 1; r < list.GetRowCount(); ++r)
        if (list.GetCellText(r, kColTowerType) == towerType) rows.push_back(r);
    return rows;
}

// Prints the types in the order of the definitions table, not of the list. A type that no row uses
// still gets its label line, without serial numbers below it.
StringList CDRQView::BuildPrintLines() const
{
    StringList lines;
    lines.push_back("Tower type     Serial number          Stress          Uplift / Capacity");
    lines.push_back(std::string(85, '-'));
    const CTextGrid& definitions = Document.StructureDefinitionGrid;
    const CTextGrid& list = Document.StructureListGrid;
    // Serial numbers by tower type (as typed), in Structure List order.
    std::map<std::string, StringList> serials;
    // Grouping the list once here spares a pass over it for each definition row.
    for (int s = 1; s < list.GetRowCount(); ++s) {
        const std::string& type = list.GetCellText(s, kColTowerType);
        if (!type.empty()) serials[type].push_back(list.GetCellText(s, kColSerialNumber));
    }
    for (int r = 1; r < definitions.GetRowCount(); ++r) {
        const std::string label = Trim(definitions.GetCellText(r, 0));
        if (label.empty()) continue;
        lines.emplace_back();
        lines.push_back(label);
        auto it = serials.find(label);
        if (it == serials.end()) continue;
        for (const std::string& serial : it->second) lines.push_back(std::string(16, ' ') + serial);
    }
    return lines;
}

// A relative path is taken from the folder of the document's file: with /jobs/a.drq, towers/t1
// becomes /jobs/towers/t1. An empty or absolute path is returned unchanged, and so is a relative
// one while the document has no file yet. Parts such as ".." stay in the result.
std::string CDRQView::ResolveModelPath(const std::string& modelPath) const
{
    namespace fs = std::filesystem;
    const fs::path path(modelPath);
    if (modelPath.empty() || path.is_absolute() || Document.GetPathName().empty()) return modelPath;
    return (fs::path(Document.GetPathName()).parent_path() / path).string();
}
