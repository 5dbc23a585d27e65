#pragma once
// What DRQ's view decides, without windows: the row readers through which the
// calculation takes structures, wires and structure types out of the tables,
// the data checker, the row commands, the tower-type lists of the Calculate
// Loads dialog and the lines of the printed report.
//
// Borrows the document, which outlives it. The readers only read cell texts, so
// a calculation run may call them on its worker while the tables are not edited.

#include "model/Common.h"
#include "wireload/DRQDoc.h"
#include "wireload/WireLoadRecords.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

inline constexpr const char* kStructureListName = "Structure List";
inline constexpr const char* kWireDefinitionName = "Wire Definition";
inline constexpr const char* kStructureDefinitionName = "Structure Definition";
// A Structure Number longer than this is refused when its row is read.
inline constexpr int kStructureNumberMaxLength = 20;
// A load case name ("serial_loadcase") longer than this is refused: the model
// file's labels hold 15 characters.
inline constexpr std::size_t kLoadCaseNameMaxLength = 15;
// More subconductors than this in one wire is a typing error, not a bundle.
inline constexpr int kMaxSubconductors = 100;

using StructureRowList = std::vector<std::unique_ptr<StructureListStruct>>;

enum class DrqGrid { StructureList, WireDefinition, StructureDefinition };

// A rectangle of table cells, rows and columns inclusive (table rows: the
// heading row is 0).
struct GridCellRange {
    int TopRow = 0;
    int LeftColumn = 0;
    int BottomRow = -1;
    int RightColumn = -1;
};

// The selected cells of one table: one or more rectangles, which a window may
// build with the control key. With no block nothing is selected.
struct GridSelection {
    std::vector<GridCellRange> Blocks;

    static GridSelection Cell(int row, int column) { return {{{row, column, row, column}}}; }
    static GridSelection Range(int topRow, int leftColumn, int bottomRow, int rightColumn)
    {
        return {{{topRow, leftColumn, bottomRow, rightColumn}}};
    }
    bool IsEmpty() const;
    // The smallest rectangle holding every block; empty (top > bottom) when none.
    GridCellRange Bounds() const;
    bool Contains(int row, int column) const;
};

class CDRQView {
public:
    explicit CDRQView(CDRQDoc& document) : Document(document) {}

    CDRQDoc& GetDocument() const { return Document; }
    CTextGrid& GetGrid(DrqGrid grid) const;

    // The rows of the structure whose first row is `firstRow`: that row and each
    // following row with a Wire and no other Serial Number, up to the table's
    // last row. False when the first row lies outside the table or has no Serial
    // Number. A Structure Number of more than 20 characters throws its cell message.
    bool GetStructureRows(StructureRowList& list, int firstRow) const;
    // One attachment row; null when it has no Wire or another Serial Number.
    std::unique_ptr<StructureListStruct> ReadStructureListRow(int row, const std::string& serialNumber) const;
    // The first Structure Definition row whose Label equals `label` exactly.
    bool GetStructureDefinition(StructureDefinitionStruct& record, const std::string& label) const;
    // The first Wire Definition row whose Wire equals `wire` exactly; its numbers
    // pass the cell rules (a refused cell throws its message).
    bool GetWireDefinition(WireDefinitionStruct& record, const std::string& wire) const;

    // Puts every Tower Type of the Structure List that has no definition into
    // the first empty Label of the Structure Definitions (the modified flag stays).
    void AddMissingStructureDefinitions();
    // The findings of the data checker, in the order found; "No errors detected"
    // when there is none.
    StringList RunDataChecker() const;

    // Row commands on a data row; the document is marked modified.
    bool DeleteRow(DrqGrid grid, int row);
    bool InsertRow(DrqGrid grid, int row);

    // Cell help's write: every cell of the selection's rectangle that is itself
    // selected (data rows only) gets `text`; the document is marked modified
    // when a cell was written. Returns the number of cells written.
    int SetSelectedCellsText(DrqGrid grid, const GridSelection& selection, const std::string& text);
    // The wire picker's write into the Wire Definitions: for each row of the
    // selection's rectangle whose Diameter or Unit Weight cell is selected, the
    // diameter goes into Diameter, then, in a second pass over the same rows,
    // the unit weight into Unit Weight. Returns the number of cells written.
    int SetPickedWire(const GridSelection& selection, const std::string& diameter, const std::string& unitWeight);

    // Cut, Copy and Paste: the selection's rectangle as lines of tab-separated
    // cells (each line ends with "\n"); cutting empties the selected cells;
    // pasting puts lines and cells from (row, column) on, dropping what falls
    // outside the table. Both mark the document modified when a cell changed.
    std::string CopyCells(DrqGrid grid, const GridSelection& selection) const;
    int ClearCells(DrqGrid grid, const GridSelection& selection);
    int PasteCells(DrqGrid grid, int row, int column, const std::string& text);

    // The non-empty Labels of the Structure Definitions, in table order.
    StringList GetTowerTypes() const;
    // The Structure List rows whose Tower Type equals `towerType` exactly.
    std::vector<int> GetStructuresOfType(const std::string& towerType) const;

    // The printed report: the heading, then each structure type with the serial
    // numbers of its structures.
    StringList BuildPrintLines() const;

    // A Model Path as the file system should see it: a relative path is taken
    // relative to the document's folder.
    std::string ResolveModelPath(const std::string& modelPath) const;

private:
    CDRQDoc& Document;
};
