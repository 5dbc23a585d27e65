#pragma once
// CDataViewerState: the Data viewer pane without its window. It keeps the
// configuration list ("Track configuration", then "B%d - %s" per body and
// "C%d - %s" per component configuration), the chosen configuration or body
// (or, while tracking, the one selected in the edit pane), the requested
// report type, the shown table with its columns and widths, the sort, the
// selected rows, and answers the update manager in the data viewer's slot.
//
// A build never reads the model while a worker (the analysis, a limit or CVA
// run, the model checker) may be changing it: the table is then empty, showing
// its type's empty text, and is built again when the analysis completes. A
// build that fails leaves an empty table of 0 rows and writes its message to
// the debug pane.
//
// Every rebuild and every change of the selected rows raises
// EVENT_VIEWERSELECTIONCHANGE, on which the main view asks SelectedLabels().
// User-interface thread only.

#include "app/SlotPresenter.h"
#include "model/Common.h"
#include "reports/dataviewer/ReportTable.h"
#include "reports/dataviewer/ReportTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CConfig;
class CModelData;
class IEditPaneSelection;

inline constexpr const char* kTrackConfiguration = "Track configuration";

class CDataViewerState : public CSlotPresenter {
public:
    struct Sources {
        // The open model; null without a document.
        std::function<CModelData*()> model;
        // True while a worker may change the model.
        std::function<bool()> workerRunning;
        // The edit pane's selection (null: none to follow).
        std::function<IEditPaneSelection*()> selection;
        // The row builder; BuildReportRows unless replaced (tests make it fail).
        std::function<bool(int type, CModelData* model, CConfig* config, ReportTableStruct& table)> build;
    };
    // Takes the data viewer's slot and fills the configuration list (tracking).
    CDataViewerState(CUpdateManager& updates, Sources sources);
    ~CDataViewerState() override;
    CDataViewerState(const CDataViewerState&) = delete;
    CDataViewerState& operator=(const CDataViewerState&) = delete;

    // Called after the table, its columns or the lists changed.
    std::function<void()> onChanged;

    // ---- configuration list
    const StringList& ConfigItems() const { return configItems_; }
    // The combo's selected item; -1 none.
    int ConfigIndex() const { return configIndex_; }
    // The user chose an item: "Track configuration" tracks the edit pane, a body
    // or configuration item fixes the choice and rebuilds when it can be had.
    void ChooseConfig(int index);
    bool Tracking() const { return tracking_; }
    // > 0 a configuration number, < 0 minus a body number, 0 none.
    int SelectedConfig() const { return selectedConfig_; }
    // The configuration or body the configuration-bound types show; null when
    // none is chosen or it cannot be had.
    CConfig* GetSelectedConfig() const;

    // ---- report type
    // The type combo's item (the type last requested).
    int RequestedType() const { return requestedType_; }
    // The user chose a type in the combo.
    void ChooseType(int type) { SetReportViewerData(type); }
    // Builds the columns and rows of a type; -1 stands for the table's type.
    void SetReportViewerData(int type);
    // Rebuilds the type of the combo.
    void UpdateReportViewer() { SetReportViewerData(requestedType_); }

    // ---- the shown table
    const ReportTableStruct& Table() const { return table_; }
    // The columns shown and their widths (the profile's, at least 5 pixels).
    const std::vector<TableColumn>& Columns() const { return columns_; }
    const std::vector<int>& Widths() const { return widths_; }
    std::string EmptyText() const { return ReportEmptyText(columnsType_); }
    std::string Cell(int row, int column) const { return table_.GetCell(row, column); }
    bool IsBold(int row, int column) const;
    // The table's text for the clipboard: header line and rows in shown order.
    std::string CopyText() const;

    // ---- sort
    // A header menu is offered: the table holds a type and a model is open.
    bool CanSort() const;
    bool IsNumericColumn(int column) const;
    // Sorts the rows on the column: direction 1 ascending, -1 descending.
    void Sort(int column, int direction);

    // ---- selected rows (display rows)
    void SetSelectedRows(std::vector<int> rows);
    const std::vector<int>& SelectedRows() const { return selectedRows_; }
    // The labels of the selected rows in ascending row order (the member or
    // group label column of the type; none for types without one).
    StringList SelectedLabels() const;

    // ---- column widths: writes the shown widths under the columns' keys in
    // "ReportViewer"; false (writing nothing) for a type or layout that keeps none.
    bool SaveColumnWidths(const std::vector<int>& widths);

    // ---- the pane shown or hidden (directly: by the user, not with its parent)
    void Shown();
    void Hidden(bool direct);

    // IUpdateWindow
    void OnUpdateMessage(UpdateMessageCode code, std::intptr_t param) override;

private:
    void FillConfigurationList(bool keepSelection);
    void ReadTrackedConfig();
    void SetColumns(int type);
    void RaiseSelectionChange();
    void Changed();

    CUpdateManager& updates_; // raises the viewer's selection change
    Sources sources_;
    StringList configItems_;
    int configIndex_ = -1;
    bool tracking_ = false;
    int selectedConfig_ = 0;
    int requestedType_ = 0;
    int columnsType_ = 0;
    bool blanked_ = false; // the last build met a running worker
    ReportTableStruct table_;
    std::vector<TableColumn> columns_;
    std::vector<int> widths_;
    std::vector<int> selectedRows_;
};
