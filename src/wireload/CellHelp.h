#pragma once
// What Cell Help offers for a column of DRQ's tables: an explanation with an
// example, a list of values to choose from, the wire picker (Wire Definition
// Diameter and Unit Weight) or a model file to browse for. And the wire
// picker's list: the catalogue's wires of one kind, optionally the common ones.

#include "model/Common.h"
#include "wireload/DRQConfiguration.h"
#include "wireload/DRQView.h"

#include <string>
#include <vector>

enum class CellHelpKind { None, Message, List, WirePicker, ModelFile };

struct CellHelpEntry {
    CellHelpKind Kind = CellHelpKind::None;
    std::string Text;
    std::string Example; // Message
    StringList Values;   // List
};

CellHelpEntry GetCellHelp(DrqGrid grid, int column);

// The Wire names of the catalogue whose Type equals `kind` ("Conductor",
// "Ground Wire", "Fiber"), in catalogue order; only the common ones when asked.
StringList FilterWires(const CDRQConfiguration& configuration, const std::string& kind, bool commonOnly);
// The catalogue's first record of that Wire name; null when none.
const WireDataStruct* FindWireData(const CDRQConfiguration& configuration, const std::string& wire);

// Writes a value chosen in a cell help dialog into the selected cells; an
// empty choice (the dialog was cancelled) writes nothing. Returns the cells written.
int WriteCellHelpChoice(CDRQView& view, DrqGrid grid, const GridSelection& selection, const std::string& choice);
