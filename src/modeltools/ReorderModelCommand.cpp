/*
 * Runs the reorder of a model and, on OK, replaces the document's lines with the result. The
 * command first turns away a model that cannot be checked or has checker errors, then hands a
 * dialog model to the caller's dialog function. That function starts the run, during which
 * progress reports become rows and the state moves from Opened through Running to Completed or
 * Failed. The document is edited after the dialog has returned, so the run itself only produces
 * lines held in the dialog model.
 */
#include "modeltools/ReorderModelCommand.h"

#include "app/ModelDocument.h"
#include "app/ModelToolGuard.h"
#include "modeltools/ReorderModel.h"
#include "model/ModelData.h"
#include "model/Services.h"
#include "modelfile/EditFileStruct.h"
#include "modelfile/ModelFile.h"

namespace {

const char* const kUnexpected = "An unexpected error occured. No specific information is available.";

} // namespace

void CReorderModelDialogModel::SetProgress(const std::string& operation, const std::string& status)
{
    // Only the last row is compared: "Scan" 1, "Scan" 2, "Sort" 1, "Scan" 3 gives three rows, the
    // first showing 2 and the last a new "Scan" row.
    if (operation.empty()) rows_.clear();
    else if (!rows_.empty() && rows_.back().Operation == operation) rows_.back().Status = status;
    else rows_.push_back({operation, status});
    if (RowsChanged) RowsChanged();
}

std::string CReorderModelDialogModel::CellText(int row, int column) const
{
    if (row < 0 || row >= static_cast<int>(rows_.size())) return "error";
    const ReorderProgressRow& r = rows_[static_cast<std::size_t>(row)];
    return column == 0 ? r.Operation : r.Status;
}

void CReorderModelDialogModel::AddFailureRow(const std::string& text)
{
    // The single space is not empty, so it adds a blank separator row where an empty operation
    // would clear the list.
    SetProgress(" ", "");
    SetProgress("Reorder model", text);
}

bool CReorderModelDialogModel::Reorder()
{
    // Any state but Opened is refused, so a second call after a completed or failed run returns
    // false and leaves the earlier rows and result alone.
    if (state_ != State::Opened) return false;
    state_ = State::Running;
    SetProgress("", "");
    result_.clear();
    try {
        CReorderModel run([this](const std::string& op, const std::string& status) { SetProgress(op, status); });
        // The run gets its own copy of the lines beside the model.
        StringList lines;
        document_.File().GetAllLines(lines);
        result_ = run.Run(document_.Model(), lines);
        SetProgress(" ", "");
        SetProgress("Reorder model", "Completed normally");
        state_ = State::Completed;
        return true;
    } catch (const CQuarbError& e) {
        result_.clear();
        state_ = State::Failed;
        ShowMessage("Error - %s", e.what());
        AddFailureRow(e.what());
    } catch (const std::exception& e) {
        result_.clear();
        state_ = State::Failed;
        ShowMessage("Error - %s", std::string(e.what()).substr(0, 255).c_str());
    } catch (...) {
        result_.clear();
        state_ = State::Failed;
        AddFailureRow(kUnexpected);
        ShowMessage("%s", kUnexpected);
    }
    return false;
}

bool ReorderModelCommand(CModelDocument& document, const std::function<bool(CReorderModelDialogModel&)>& runDialog)
{
    return RunModelTool([&] {
        if (!document.Model().Checker) FailReorder("Invalid pointer to model checker errors.");
        if (!document.Model().GetCheckerErrors().empty()) FailReorder("Model checker errors detected.");
        CReorderModelDialogModel dialog(document);
        // A missing dialog function, a cancelled dialog and an OK without a completed run all
        // leave here, before any edit is made.
        if (!runDialog || !runDialog(dialog) || !dialog.Completed()) return false;
        EditFileStruct edit;
        edit.LineType = EditOperation::ReplaceFile;
        edit.EditAction = 9;
        edit.Lines = dialog.ResultLines();
        return document.EditFile(edit);
    });
}
