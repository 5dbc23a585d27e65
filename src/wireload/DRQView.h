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
