/*
 * Maps a table and a zero-based column to the help that the cell offers, and supports the wire
 * picker and the writing of a chosen value. GetCellHelp passes the column to one function per
 * table, and each answers with an entry whose Kind tells the caller which other fields count.
 * FilterWires and FindWireData search the configuration's wire catalogue, and WriteCellHelpChoice
 * hands the choice to the view.
 */
#include "wireload/CellHelp.h"

namespace {

CellHelpEntry Message(const char* text, const char* example) { return {CellHelpKind::Message, text, example, {}}; }
CellHelpEntry List(const char* text, StringList values) { return {CellHelpKind::List, text, {}, std::move(values)}; }

// The case numbers are the column positions of the Structure List, so a column moved or inserted
// there needs the same change here. A column outside 0 to 12 gets the default entry, whose Kind is
// None.
CellHelpEntry StructureListHelp(int column)
{
    switch (column) {
    case 0: return Message("Enter the unique structure number.", "1/1, 1/2, 17/5");
    case 1: return Message("Enter the unique structure serial number.", "ABC1, ABC2, MJD435");
    case 2:
        return Message("Enter the structure type. Note that each unique structure type must be defined under "
                       "Structure Definition.",
                       "4D1, 15A, MA1W");
    case 3: return List("Enter N or Y to indicate if this is a crossing.", {"N", "Y"});
    case 4: return List("Enter one of the following values to specify the ice zone.", {"0.5", "0.75", "1"});
    case 5: return List("Enter one of the following values to specify the extreme wind speed.", {"85", "90", "95", "100"});
    case 6: return Message("Enter the label for the attached wire.", "Pheas 16.7 1200RS.");
    case 7: {
        // The choices come from the shared location table, so a text added there, with its count,
        // is offered here without a change.
        StringList values;
        for (int i = 0; i < kLocationTextCount; ++i) values.push_back(GetLocationTexts()[i]);
        return List("Enter one of the following values to indicate the wire attachment location.", values);
    }
    case 8: return List("Enter one of the following values to wire direction.", {"BOL", "AOL", "BOTH"});
    case 9: return Message("Enter the line angle in degrees.", "0, 12.3, -33.4.");
    case 10: return Message("Enter the transverse span (wind span) in feet.", "502, 1201.3, -33.4.");
    case 11: return Message("Enter the vertical span (weight span) in feet.", "502, 1201.3, -33.4.");
    case 12: return Message("Enter a comment if desired", "");
    default: return {};
    }
}

CellHelpEntry WireDefinitionHelp(int column)
{
    if (column == 0) return Message("Enter the unique wire label.", "Pheas 16.7 1200RS, 1/2EHS 8.5 1100RS");
    // These columns carry no text, since the Kind alone tells the caller to show the picker.
    if (column == 1 || column == 2) return {CellHelpKind::WirePicker, {}, {}, {}};
    if (column == 3) return Message("Enter the number of subconductors.", "1, 2, 3");
    // Nine tension columns share one text; column 13 and beyond fall through to the empty entry.
    if (column >= 4 && column <= 12) return Message("Enter the horizontal wire tension in pounds.", "12345");
    return {};
}

CellHelpEntry StructureDefinitionHelp(int column)
{
    if (column == 0) return Message("Enter the unique structure label.", "4D1, 15A");
    if (column == 1)
        return List("Enter one of the following values to specify the type of structure.",
                    {"Full Dead End", "Strain Dead End", "Light Suspension", "Medium Suspension", "Heavy Suspension"});
    if (column == 2)
        return List("Enter one of the following values to specify the structure configuration.",
                    {"Lattice Steel", "Wood Pole", "Steel Pole"});
    if (column == 3)
        return List("Enter one of the following values to specify the number of circuits.", {"Single", "Double"});
    if (column >= 4 && column <= 9) return Message("Enter the weight of the conductor hardware in pounds.", "200, 1200");
    if (column == 10 || column == 11) return Message("Enter the weight of the ground wire hardware in pounds.", "50, 100");
    if (column >= 12 && column <= 20) return Message("Enter the weight of the fiber hardware in pounds.", "50, 100");
    // Tested after the ranges above, so this is reached only while kModelFileColumn lies outside
    // columns 0 to 20.
    if (column == kModelFileColumn) return {CellHelpKind::ModelFile, {}, {}, {}};
    return {};
}

} // namespace

// The switch has no default, which lets a compiler warn when a new table is added without help.
// The return after it covers values outside the enumeration.
CellHelpEntry GetCellHelp(DrqGrid grid, int column)
{
    switch (grid) {
    case DrqGrid::StructureList: return StructureListHelp(column);
    case DrqGrid::WireDefinition: return WireDefinitionHelp(column);
    case DrqGrid::StructureDefinition: return StructureDefinitionHelp(column);
    }
    return {};
}

StringList FilterWires(const CDRQConfiguration& configuration, const std::string& kind, bool commonOnly)
{
    StringList names;
    for (const WireDataStruct& w : configuration.WireData)
        if (w.Type == kind && (!commonOnly || w.Common != 0)) names.push_back(w.Wire);
    return names;
}

const WireDataStruct* FindWireData(const CDRQConfiguration& configuration, const std::string& wire)
{
    for (const WireDataStruct& w : configuration.WireData)
        if (w.Wire == wire) return &w;
    return nullptr;
}

int WriteCellHelpChoice(CDRQView& view, DrqGrid grid, const GridSelection& selection, const std::string& choice)
{
    // Because empty means cancelled, this function can't be used to clear cells.
    if (choice.empty()) return 0;
    return view.SetSelectedCellsText(grid, selection, choice);
}
