/*
 * Chooses which dialog serves a record kind: a function registered for the kind comes first, and
 * otherwise the shared host opens if the kind's table entry has a form. Lines come back to the
 * caller only when the dialog ends with OK.
 */
#include "records/ui/RecordDialogOpener.h"

#include "app/Application.h"
#include "records/RecordDialog.h"
#include "records/ui/RecordFormDlg.h"

CRecordDialogOpener::CRecordDialogOpener(wxWindow* parent, CApplication& app, std::function<CMainView*()> view)
    : parent_(parent), app_(app), view_(std::move(view))
{
}

void CRecordDialogOpener::Register(EditOperation kind, RecordDialogOpenFunction open) { kinds_[kind] = std::move(open); }

// Must agree with the choice Open makes, which asks it again before using the host.
bool CRecordDialogOpener::CanOpen(EditOperation lineType) const
{
    if (kinds_.count(lineType) != 0) return true;
    const RecordKind* kind = FindRecordDialogKind(static_cast<int>(lineType));
    return kind && kind->Form;
}

bool CRecordDialogOpener::Open(const RecordDialogRequest& request, IRecordInsertTarget& insert, RecordDialogResult& result)
{
    // A registered function replaces the host's dialog even for a kind that has a form there.
    const auto found = kinds_.find(request.LineType);
    if (found != kinds_.end()) return found->second(request, insert, result);
    if (request.LineType == EditOperation::None) {
        // The host says that no kind was named; nothing opens.
        CRecordDialogPresenter host(0, request.Edit, request.Lines);
        return false;
    }
    if (!CanOpen(request.LineType)) return false;
    return OpenOnHost(request, insert, result);
}

bool CRecordDialogOpener::OpenOnHost(const RecordDialogRequest& request, IRecordInsertTarget& insert,
                                     RecordDialogResult& result)
{
    // Adding, the host's Insert stores records through the pane.
    CRecordDialogPresenter presenter(static_cast<int>(request.LineType), request.Edit, request.Lines,
                                     ModelListsOf(app_.Document().Model(), request.Config),
                                     request.Edit ? nullptr : &insert);
    // Without a view function the dialog runs with a null view. Any end but OK leaves result
    // untouched.
    if (!RunRecordDialog(parent_, view_ ? view_() : nullptr, presenter)) return false;
    result.Lines = presenter.Lines();
    return true;
}
