/*
 * Decides which report table the pane shows and for which configuration or body, and rebuilds it
 * when the choice, the pane's visibility or the model changes. Requests end in
 * SetReportViewerData, which empties the table, settles the configuration, loads the columns and
 * lets the row builder fill the table before it is sorted. On a model update the configuration
 * list is refilled before the build, since the build relies on configIndex_ and selectedConfig_.
 * While a worker runs the rows are withheld and blanked_ remembers it, so that the message of a
 * finished analysis can bring them back.
 */
#include "app/DataViewerState.h"

#include "app/LimitCurveEdits.h"
#include "model/Body.h"
#include "model/ComponentConfiguration.h"
#include "model/Config.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/Services.h"
#include "reports/dataviewer/DataViewerRows.h"

#include <algorithm>
#include <exception>

namespace {

std::string Trimmed(const std::string& text)
{
    const char* space = " \t\r\n";
    const std::size_t first = text.find_first_not_of(space);
    // Text of nothing but blanks has to leave here: substr throws when it starts at npos.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

} // namespace

CDataViewerState::CDataViewerState(CUpdateManager& updates, Sources sources)
    : CSlotPresenter(updates, SLOT_DATA_VIEWER), updates_(updates), sources_(std::move(sources))
{
    if (!sources_.build) sources_.build = BuildReportRows;
    FillConfigurationList(false);
    // Set by hand because FillConfigurationList touches only the list, configIndex_ and
    // selectedConfig_.
    tracking_ = true;
}

CDataViewerState::~CDataViewerState() { Detach(); }

// ---------------------------------------------------------------- configurations

void CDataViewerState::FillConfigurationList(bool keepSelection)
{
    const int remembered = configIndex_;
    const int rememberedConfig = selectedConfig_;
    configItems_.assign(1, kTrackConfiguration);
    selectedConfig_ = 0;
    CModelData* model = sources_.model ? sources_.model() : nullptr;
    if (!model) {
        // Without a model the list still holds the tracking item, but -1 leaves it unselected.
        configIndex_ = -1;
        return;
    }
    // Bodies and configurations are numbered from 1, and the number in the label is the one parsed
    // back when the item is chosen.
    for (int i = 1; i <= model->BodyCount(); ++i)
        configItems_.push_back(
            Format("B%d - %s", i, Trimmed(model->GetBodyName(static_cast<std::uint16_t>(i))).c_str()));
    for (int i = 1; i <= model->ComponentConfigurationCount(); ++i)
        configItems_.push_back(Format(
            "C%d - %s", i, Trimmed(model->GetComponentConfigurationLabel(static_cast<std::uint16_t>(i))).c_str()));
    // The position is remembered, not the text. If item 7 was chosen and the list now has 6 items,
    // the choice falls back to 0, the tracking item.
    configIndex_ = keepSelection && remembered >= 0 && remembered < static_cast<int>(configItems_.size()) ? remembered
                                                                                                          : 0;
    if (!keepSelection) return;
    // An edit keeps what is shown: a fixed choice its row's record, tracking
    // the configuration the edit pane last named (a body node names none, so
    // that one stays until the pane names another).
    if (configIndex_ > 0) {
        const std::string& text = configItems_[static_cast<std::size_t>(configIndex_)];
        // "B3 - Leg" loses its first letter, parses as 3 and is stored as -3; "C3 - Leg" is stored
        // as 3.
        const int n = ParseLeadingInt(text.substr(1));
        selectedConfig_ = text[0] == 'B' ? -n : n;
    } else if (rememberedConfig > 0 && rememberedConfig <= model->ComponentConfigurationCount()) {
        // A remembered number beyond the model's present count is dropped, which leaves
        // selectedConfig_ at 0.
        selectedConfig_ = rememberedConfig;
    }
}

void CDataViewerState::ChooseConfig(int index)
{
    if (index < 0 || index >= static_cast<int>(configItems_.size())) return;
    configIndex_ = index;
    const std::string& text = configItems_[static_cast<std::size_t>(index)];
    if (text == kTrackConfiguration) {
        tracking_ = true;
        // Forgets the fixed choice, so that if the edit pane names no configuration the build gets
        // none instead of the old one.
        selectedConfig_ = 0;
        UpdateReportViewer();
        RaiseSelectionChange();
        return;
    }
    tracking_ = false;
    if (!sources_.model || !sources_.model()) return;
    const int n = ParseLeadingInt(text.substr(1));
    selectedConfig_ = text[0] == 'B' ? -n : n;
    // Rebuilds only when the configuration can be had now. Otherwise the present table stays, and
    // the listener is merely told that the choice changed.
    if (GetSelectedConfig()) {
        UpdateReportViewer();
        RaiseSelectionChange();
    } else {
        Changed();
    }
}

CConfig* CDataViewerState::GetSelectedConfig() const
{
    CModelData* model = sources_.model ? sources_.model() : nullptr;
    if (!model || selectedConfig_ == 0) return nullptr;
    // Generating a configuration reads and writes the model: never beside a worker.
    if (sources_.workerRunning && sources_.workerRunning()) return nullptr;
    try {
        if (selectedConfig_ > 0) {
            // The number may have been chosen before the model shrank, so it is checked against
            // the current count on each call, as the body number is below.
            if (selectedConfig_ > model->ComponentConfigurationCount()) return nullptr;
            return model->GetComponentConfigurationConfig(selectedConfig_);
        }
        if (-selectedConfig_ > model->BodyCount()) return nullptr;
        return model->GetBody(-selectedConfig_);
    } catch (const std::exception& e) {
        LogMessage("CReportView::GetSelectedConfig - %s", e.what());
        return nullptr;
    }
}

void CDataViewerState::ReadTrackedConfig()
{
    IEditPaneSelection* selection = sources_.selection ? sources_.selection() : nullptr;
    if (!selection) return;
    const int answer = selection->GetCurrentConfig();
    // Zero or a negative answer leaves the configuration followed so far in place.
    if (answer > 0) selectedConfig_ = answer;
}

// ---------------------------------------------------------------- building

void CDataViewerState::SetColumns(int type)
{
    CModelData* model = sources_.model ? sources_.model() : nullptr;
    columns_ = ReportColumns(type, model);
    columnsType_ = type;
    widths_.clear();
    for (const TableColumn& column : columns_)
        widths_.push_back(std::max(5, Profile().GetInt(kDataViewerSection, column.WidthKey, column.Width)));
    // A sort on a column the new set lacks no longer applies.
    if (table_.sortColumn >= static_cast<int>(columns_.size())) {
        table_.sortDirection = 0;
        table_.sortColumn = 0;
    }
}

void CDataViewerState::SetReportViewerData(int type)
{
    // Resolved before the range check, so -1 itself never counts as an invalid type.
    if (type == -1) type = table_.type;
    if (type < 0 || type >= kReportTypeCount) {
        ShowMessage("Error in SetReportViewerData - invalid ReportType.");
        table_.Clear();
        selectedRows_.clear();
        Changed();
        return;
    }
    LogMessage("CReportView::UpdateReportViewer()");
    // Emptied before anything can fail or return early, so rows of the previous report never stay
    // under a new request. The selection goes too, because its row numbers belong to the old rows.
    table_.Clear();
    selectedRows_.clear();
    CModelData* model = sources_.model ? sources_.model() : nullptr;
    // Item 0 always means tracking. This matters after a refill in which a fixed choice fell back
    // to item 0 while tracking_ was still false.
    if (configIndex_ == 0) tracking_ = true;
    if (tracking_) {
        if (!model) {
            Changed();
            return;
        }
        ReadTrackedConfig();
    }
    // Kept apart from the table's own type, so that UpdateReportViewer can repeat the request even
    // when the build below is withheld or throws.
    requestedType_ = type;
    SetColumns(type);
    // Stored as well as tested: EVENT_MESSAGE_ANALYSISCOMPLETE reads it to know that rows are
    // still owed. The columns are already set, so the pane has its headings meanwhile.
    blanked_ = sources_.workerRunning && sources_.workerRunning();
    if (!blanked_) {
        try {
            sources_.build(type, model, GetSelectedConfig(), table_);
            table_.Sort();
        } catch (const std::exception& e) {
            // The builder writes straight into table_, so an exception can leave some rows behind;
            // they are removed before the view is told.
            table_.Clear();
            LogMessage("CReportView::SetReportViewerData - %s: %s", ReportTypeName(type), e.what());
        } catch (...) {
            table_.Clear();
            LogMessage("CReportView::SetReportViewerData - %s: unexpected error", ReportTypeName(type));
        }
    }
    Changed();
    RaiseSelectionChange();
}

bool CDataViewerState::IsBold(int row, int column) const
{
    return table_.type != 0 && IsBoldCell(table_.type, column, table_.GetCell(row, column));
}

std::string CDataViewerState::CopyText() const
{
    std::vector<std::string> headings;
    for (const TableColumn& column : columns_) headings.push_back(column.Title);
    return table_.CopyText(headings);
}

// ---------------------------------------------------------------- sort

bool CDataViewerState::CanSort() const { return table_.type != 0 && sources_.model && sources_.model(); }

bool CDataViewerState::IsNumericColumn(int column) const
{
    if (table_.type == 0 || column < 0 || column >= static_cast<int>(columns_.size())) return false;
    return columns_[static_cast<std::size_t>(column)].Sort == ColumnSort::Numeric;
}

void CDataViewerState::Sort(int column, int direction)
{
    if (!CanSort()) return;
    table_.sortColumn = column;
    table_.sortDirection = direction;
    // Must be set before Sort runs, as it tells the table whether to compare the column as numbers
    // or as text.
    table_.numericSort = IsNumericColumn(column);
    table_.Sort();
    // Selected rows are display positions, and after sorting the same position can hold another
    // row.
    selectedRows_.clear();
    Changed();
}

// ---------------------------------------------------------------- selection

void CDataViewerState::SetSelectedRows(std::vector<int> rows)
{
    // Sorting comes first because unique drops only neighbouring duplicates, and because the
    // comparison with selectedRows_ depends on order. In a table of 5 rows, {4, 2, 4, 9} becomes
    // {2, 4}.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(), [this](int r) { return r < 0 || r >= table_.rows; }),
               rows.end());
    // Selecting the same rows again, in whatever order, raises no event.
    if (rows == selectedRows_) return;
    selectedRows_ = std::move(rows);
    RaiseSelectionChange();
}

StringList CDataViewerState::SelectedLabels() const
{
    StringList labels;
    const int column = SelectedLabelColumn(table_.type);
    if (column < 0) return labels;
    for (int row : selectedRows_) labels.push_back(table_.GetCell(row, column));
    return labels;
}

// ---------------------------------------------------------------- widths

bool CDataViewerState::SaveColumnWidths(const std::vector<int>& widths)
{
    // One width per shown column is required, since widths are paired with profile keys by
    // position; a mismatch is refused before anything is written.
    if (table_.type == 0 || widths.size() != columns_.size() ||
        !CanSaveWidths(table_.type, static_cast<int>(columns_.size())))
        return false;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        // The profile receives the width as given, while the copy in memory is held to at least 5:
        // a width of 3 is written as 3 and kept as 5. SetColumns applies the same minimum when it
        // reads the value back.
        Profile().WriteInt(kDataViewerSection, columns_[i].WidthKey, widths[i]);
        widths_[i] = std::max(5, widths[i]);
    }
    return true;
}

// ---------------------------------------------------------------- show and hide

// An empty "None" stays as it is: showing or hiding it changes nothing.
void CDataViewerState::Shown()
{
    if (requestedType_ != 0 || table_.type != 0) SetReportViewerData(requestedType_);
}

void CDataViewerState::Hidden(bool direct)
{
    // When the pane disappears only along with its parent, the table is kept; a direct hide
    // replaces it with type 0.
    if (direct && (requestedType_ != 0 || table_.type != 0)) SetReportViewerData(0);
}

// ---------------------------------------------------------------- updates

void CDataViewerState::OnUpdateMessage(UpdateMessageCode code, std::intptr_t param)
{
    switch (code) {
    case EVENT_MESSAGE_CLEAR_ALL:
        table_.type = 0;
        // Refilled before the build so that selectedConfig_ no longer holds a number from the
        // closed model.
        FillConfigurationList(false);
        SetReportViewerData(0);
        break;
    case EVENT_MESSAGE_UPDATE:
        FillConfigurationList(true);
        SetReportViewerData(table_.type);
        break;
    case EVENT_MESSAGE_ANALYSISCOMPLETE:
        // A table left empty while the worker ran is built now, whatever its type.
        if (blanked_) UpdateReportViewer();
        else if (RebuiltAfterAnalysis(table_.type)) UpdateReportViewer();
        break;
    case EVENT_MESSAGE_CONFIGCHANGE: {
        // The parameter is the configuration chosen (minus a body number), as the view reads it.
        if (param > 0 && tracking_ && RebuiltOnTrackedConfigChange(table_.type)) UpdateReportViewer();
        break;
    }
    default: break;
    }
}

void CDataViewerState::RaiseSelectionChange() { updates_.ProcessEvent(EVENT_VIEWERSELECTIONCHANGE); }

void CDataViewerState::Changed()
{
    // The callback is optional, and calling an empty std::function would throw.
    if (onChanged) onChanged();
}
