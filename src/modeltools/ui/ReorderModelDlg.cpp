/*
 * Shows the reorder dialog and ties its controls to a dialog model that holds all the state. The
 * Reorder button starts the run on this same thread; the model calls back for new rows, and the
 * list is repainted at once. When the run returns, the buttons are shown again according to the
 * model's state. The model outlives the window, so the callback into the window is removed before
 * the command goes on to read the result.
 */
#include "modeltools/ui/ReorderModelDlg.h"

#include "app/Application.h"
#include "app/DocumentCommands.h"
#include "app/Application.h"
#include "ui/FrameHost.h"
#include "modeltools/ui/ModelToolCommands.h"
#include "ui/CommandTable.h"
#include "ui/ResourceIds.h"
#include "ui/RibbonCommands.h"
#include "ui/CoreText.h"
#include "ui/controls/QuickList.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CReorderModelDlg::CReorderModelDlg(wxWindow* parent, CReorderModelDialogModel& model)
    : wxDialog(parent, wxID_ANY, "Reorder Model"), model_(model)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* intro = new wxStaticText(this, wxID_ANY, CReorderModelDialogModel::kIntro);
    intro->Wrap(FromDIP(560));
    auto* note = new wxStaticText(this, wxID_ANY, CReorderModelDialogModel::kFrameNote);
    note->Wrap(FromDIP(560));
    sizer->Add(intro, 0, wxALL | wxEXPAND, 8);
    sizer->Add(note, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 8);

    list_ = new CQuickList(this, IDC_REORDER_MODEL_LIST, wxDefaultPosition, FromDIP(wxSize(560, 330)), wxLC_SINGLE_SEL);
    list_->AppendColumn("Operation", wxLIST_FORMAT_LEFT, FromDIP(200));
    // The two columns fill the list less 4 pixels: at 100% scaling 200 + 356 = 556 of 560.
    list_->AppendColumn("Status", wxLIST_FORMAT_LEFT, FromDIP(560) - FromDIP(200) - 4);
    // Cell texts come from the model on request, so ShowRows only has to pass on the row count.
    list_->onGetCell = [this](QuickListCell& cell) { cell.text = FromCoreText(model_.CellText(cell.row, cell.column)); };
    sizer->Add(list_, 1, wxLEFT | wxRIGHT | wxEXPAND, 8);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    reorder_ = new wxButton(this, IDC_REORDER_MODEL_REORDER, "Reorder");
    ok_ = new wxButton(this, wxID_OK, "OK");
    cancel_ = new wxButton(this, wxID_CANCEL, "Cancel");
    buttons->Add(reorder_, 0, wxRIGHT, 6);
    buttons->Add(ok_, 0, wxRIGHT, 6);
    buttons->Add(cancel_, 0);
    sizer->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 8);
    // Fitted while all three buttons are still visible, so the window has room for them;
    // ShowButtons hides some only afterwards.
    SetSizerAndFit(sizer);
    reorder_->SetDefault();

    // The callback holds this dialog's address; RunReorderModel clears it before the dialog is
    // destroyed.
    model_.RowsChanged = [this] { ShowRows(); };
    reorder_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnReorder(); });
    ShowButtons();
    CentreOnParent();
}

void CReorderModelDlg::ShowRows()
{
    // Painted at once: the run holds the user-interface thread until it ends.
    const long count = static_cast<long>(model_.Rows().size());
    // The count is set before EnsureVisible, which needs the new last row to exist. After a clear
    // the count is 0 and there is nothing to scroll to.
    list_->SetItemCount(count);
    if (count > 0) list_->EnsureVisible(count - 1); // the newest step in view
    list_->FitColumns();
    list_->Refresh();
    // Refresh only marks the list for painting; Update paints it now, without waiting for the
    // event loop that the run is blocking.
    list_->Update();
}

void CReorderModelDlg::ShowButtons()
{
    reorder_->Show(model_.ReorderShown());
    ok_->Show(model_.OkShown());
    cancel_->Show(model_.CancelShown());
    // OK takes over as the default button from Reorder, which is hidden once the run has
    // completed.
    if (model_.OkShown()) ok_->SetDefault();
    Layout();
}

void CReorderModelDlg::OnReorder()
{
    // Hidden by hand because the model is still in its Opened state here, and ShowButtons would
    // show both buttons until Reorder has begun.
    reorder_->Hide();
    cancel_->Hide();
    Layout();
    // The result is not needed: ShowButtons reads success or failure from the model's state.
    model_.Reorder();
    ShowButtons();
}

void RunReorderModel(wxWindow* parent, CApplication& app)
{
    // The enabled rule is tested here as well, so that a direct call obeys it like the ribbon
    // button.
    if (!IsDocumentCommandEnabled(app.Document(), ID_REORDER_MODEL)) return;
    // Nothing may read the model while the run reads it.
    app.RunModelTool([parent](CModelDocument& document) {
        return ReorderModelCommand(document, [parent](CReorderModelDialogModel& model) {
            CReorderModelDlg dialog(parent, model);
            const bool ok = dialog.ShowModal() == wxID_OK;
            // The model lives on in ReorderModelCommand after this dialog is gone, so a callback
            // left in place would point to a destroyed window.
            model.RowsChanged = nullptr;
            return ok;
        });
    });
}

void BindReorderModelCommand(IFrameHost& frame)
{
    // A ribbon without this button simply leaves the command unbound.
    wxRibbonButtonBar* bar = FindCommandBar(&frame.Frame(), ID_REORDER_MODEL);
    if (!bar) return;
    BindDocumentCommand(frame.Frame(), frame.App(), bar, ID_REORDER_MODEL,
                        [&frame] { RunReorderModel(&frame.Frame(), frame.App()); });
}
