/*
 * Holds the decisions behind the frame, the Calculate Loads dialog and the progress dialog as
 * plain state that windows query. The frame derives its commands from the selected tab and the
 * bounds of the selection. The dialog state goes from a chosen type to grid rows to an accepted
 * request, and the progress state tracks a run from start through a possible stop to its end.
 */
#include "wireload/DrqStates.h"

#include "model/NumberText.h"

#include <filesystem>

std::string CDrqFrameState::Title() const
{
    const std::string name = PathName.empty() ? "Untitled" : std::filesystem::path(PathName).filename().string();
    return name + " - " + kDrqTitle;
}

std::optional<DrqGrid> CDrqFrameState::VisibleGrid() const
{
    switch (SelectedTab) {
    case 0: return DrqGrid::StructureList;
    case 1: return DrqGrid::WireDefinition;
    case 2: return DrqGrid::StructureDefinition;
    default: return std::nullopt;
    }
}

// Judged by the bounding rectangle, so separate blocks at rows 2 and 5 of one column still
// qualify. The heading row is not excluded here, unlike in SelectedRow.
bool CDrqFrameState::CanCellHelp() const
{
    if (!VisibleGrid() || Selection.IsEmpty()) return false;
    const GridCellRange b = Selection.Bounds();
    return b.LeftColumn == b.RightColumn;
}

bool CDrqFrameState::CanEditRows() const { return SelectedRow() > 0; }

// 0 can stand for "no row" because table row 0 is the heading, which may be neither deleted nor
// inserted before.
int CDrqFrameState::SelectedRow() const
{
    if (!VisibleGrid() || Selection.IsEmpty()) return 0;
    const GridCellRange b = Selection.Bounds();
    return b.TopRow == b.BottomRow && b.TopRow >= 1 ? b.TopRow : 0;
}

std::string CDrqFrameState::RowColumnText() const
{
    if (!VisibleGrid() || Selection.IsEmpty()) return {};
    const GridCellRange b = Selection.Bounds();
    if (b.TopRow != b.BottomRow || b.LeftColumn != b.RightColumn) return {};
    return Format("(%d,%d)", b.TopRow, b.LeftColumn);
}

// The types are read once, here; the view is kept by reference and must outlive this object.
CCalculateLoadsState::CCalculateLoadsState(const CDRQView& view) : View(view), Types(view.GetTowerTypes()) {}

void CCalculateLoadsState::ChooseTowerType(int index)
{
    // Cleared before the index is checked, so an index out of range leaves an empty grid and no
    // chosen type.
    GridRows.clear();
    Chosen = index >= 0 && index < static_cast<int>(Types.size()) ? index : -1;
    if (Chosen < 0) return;
    const CTextGrid& list = View.GetDocument().StructureListGrid;
    // Table columns in the order of TowerGridRow::Cells; the last cell, Line Angle, comes from
    // column 9.
    static constexpr int kColumns[6] = {0, 1, 2, 3, 4, 9};
    for (const int row : View.GetStructuresOfType(Types[Chosen])) {
        TowerGridRow gridRow;
        for (int k = 0; k < 6; ++k) gridRow.Cells[k] = list.GetCellText(row, kColumns[k]);
        gridRow.SourceRow = row;
        GridRows.push_back(std::move(gridRow));
    }
}

std::string CCalculateLoadsState::CountText() const
{
    return Format("Tower count = %d", static_cast<int>(GridRows.size()));
}

std::string CCalculateLoadsState::Accept(const std::vector<int>& selectedGridRows)
{
    if (Chosen < 0) return "Please select a tower type.";
    Run = CalculationRunRequest();
    Run.TowerType = Types[Chosen];
    // In grid order, whatever order the rows were selected in.
    std::vector<bool> selected(GridRows.size(), false);
    // Flags drop duplicates and indices outside the grid: with source rows 4, 7 and 9, a selection
    // of {2, 0, 2} yields 4 and 9.
    for (const int k : selectedGridRows)
        if (k >= 0 && k < static_cast<int>(GridRows.size())) selected[k] = true;
    for (std::size_t k = 0; k < GridRows.size(); ++k)
        if (selected[k]) Run.SelectedRows.push_back(GridRows[k].SourceRow);
    if (Run.SelectedRows.empty()) return "Please select one or more towers to analyze.";
    Run.DisplayCalculations = DisplayCalculations;
    return {};
}

// Looks at the current choice and flag, not at the accepted request, so changing either after
// Accept can make the two disagree.
DrqOutput CCalculateLoadsState::Output() const
{
    if (DisplayCalculations) return DrqOutput::CalculationListing;
    return ModelPath().empty() ? DrqOutput::LoadListing : DrqOutput::ModelFile;
}

std::string CCalculateLoadsState::ModelPath() const
{
    if (Chosen < 0) return {};
    StructureDefinitionStruct definition;
    if (!View.GetStructureDefinition(definition, Types[Chosen])) return {};
    return View.ResolveModelPath(definition.ModelPath);
}

std::string CCalculateLoadsState::DefaultListingPath() const
{
    const std::string& document = View.GetDocument().GetPathName();
    if (document.empty()) return "DRQ.LoadData";
    return (std::filesystem::path(document).parent_path() / "DRQ.LoadData").string();
}

// True only if Close asked for a stop during the run, whether or not the run wrote its result.
bool CCalculationProgressState::RunEnded(bool wrote)
{
    Running = false;
    Written = wrote;
    return Stopping;
}

// During a run the first call returns RequestStop and further ones None, so the stop is requested
// once. Stopping is never reset, so each run needs a new object.
CCalculationProgressState::Action CCalculationProgressState::Close()
{
    if (!Running) return Action::Close;
    if (Stopping) return Action::None;
    Stopping = true;
    return Action::RequestStop;
}
