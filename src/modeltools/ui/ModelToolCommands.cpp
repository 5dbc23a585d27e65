/*
 * Connects two ribbon commands to their tools, shows their dialogs, and lets a caller wait for an
 * analysis while events are still handled. Each command goes through the application's model-tool
 * wrapper to a Run function that prepares the data, shows a modal dialog and changes the document
 * only after wxID_OK. The edit dialog ends by a polled process or by the user's button; the remap
 * dialog ends once its grid has given a valid map. Grid column widths pass between sessions
 * through the profile.
 */
#include "modeltools/ui/ModelToolCommands.h"

#include "app/DocumentCommands.h"
#include "app/ModelDocument.h"
#include "app/ModelToolGuard.h"
#include "app/Application.h"
#include "ui/TextFit.h"
#include "ui/FrameHost.h"
#include "ui/CommandTable.h"
#include "ui/ResourceIds.h"
#include "ui/RibbonCommands.h"
#include "ui/CoreText.h"

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// Shared by the remap dialog's constructor and destructor; the keys inside it are the column
// numbers "0" and "1".
constexpr const char* kGridWidthSection = "Grid_Width";

} // namespace

// ---------------------------------------------------------------- the panel

void BindModelToolCommands(IFrameHost& frame)
{
    // The bar is looked up through one of its own buttons. Without it neither command is bound.
    wxRibbonButtonBar* bar = FindCommandBar(&frame.Frame(), ID_EDIT_EDITANDWAIT);
    if (!bar) return;
    bar->SetName(kModelToolsBarName);
    // Both rewrite the model's lines, and collecting the labels generates the
    // bodies, which no worker may read meanwhile.
    BindDocumentCommand(frame.Frame(), frame.App(), bar, ID_EDIT_EDITANDWAIT, [&frame] {
        // RunEditAndWait gives no result, so true is returned even after the user cancels.
        frame.App().RunModelTool([&frame](CModelDocument& document) {
            RunEditAndWait(&frame.Frame(), document);
            return true;
        });
    });
    BindDocumentCommand(frame.Frame(), frame.App(), bar, ID_REMAP_MEMBER_LABELS, [&frame] {
        frame.App().RunModelTool([&frame](CModelDocument& document) {
            RunRemapMemberLabels(&frame.Frame(), document);
            return true;
        });
    });
}

// ---------------------------------------------------------------- edit and wait

CEditAndWaitDlg::CEditAndWaitDlg(wxWindow* parent, EditorStart start)
    : wxDialog(parent, wxID_ANY, "Edit and Wait"), wait_(start.wait), process_(std::move(start.process)),
      timer_(this, 1)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, "Waiting for edit to complete..."), 0, wxALL, 16);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // Without a process to watch only the user can say that the edit is over.
    if (wait_ != EditWait::Process) buttons->Add(new wxButton(this, wxID_OK, "Done"), 0, wxRIGHT, 8);
    // Cancel is offered in both modes, so waiting for a process that does not end can still be
    // given up.
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    sizer->Add(buttons, 0, wxALIGN_CENTER | wxLEFT | wxRIGHT | wxBOTTOM, 16);
    SetSizerAndFit(sizer);
    CentreOnParent();
    // The id 1 must match the one given to timer_ in the constructor's initializer list, or the
    // ticks would not reach OnTimer.
    Bind(wxEVT_TIMER, &CEditAndWaitDlg::OnTimer, this, 1);
    // The process is polled ten times a second. In the other modes the timer stays off and the
    // buttons alone end the dialog.
    if (wait_ == EditWait::Process) timer_.Start(100);
}

void CEditAndWaitDlg::OnTimer(wxTimerEvent&)
{
    // A tick with no process, or with one still running, changes nothing and the wait goes on.
    if (!process_ || !process_->HasEnded()) return;
    // Stopped before the dialog ends, so that no later tick can call EndModal a second time.
    timer_.Stop();
    EndModal(wxID_OK);
}

void RunEditAndWait(wxWindow* parent, CModelDocument& document)
{
    CEditAndWait tool(document);
    if (!tool.Begin()) return;
    EditorStart start = tool.StartEditor();
    // Nothing could show the copy: the user is still asked about the reload.
    if (start.wait != EditWait::Nothing) {
        // The start data is moved because the dialog takes over the process object; start must not
        // be used after this line.
        CEditAndWaitDlg dialog(parent, std::move(start));
        // Cancel skips Finish, so the edited copy is not taken up.
        if (dialog.ShowModal() != wxID_OK) return;
    }
    tool.Finish();
}

// ---------------------------------------------------------------- remap member labels

CRemapMemberLabelsDlg::CRemapMemberLabelsDlg(wxWindow* parent, const StringList& labels)
    : CResizableDialog(parent, "Remap member labels", "RemapMemberLabels")
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* text = new wxStaticText(
        this, wxID_ANY,
        "Use this dialog to assist with changing Member labels and Member Group labels at the same time. Enter the "
        "new labels below for all labels that are to be changed. Leave the value blank to not change the label.");
    // Wrapped at the grid's initial width, 360, so the text does not make the dialog wider than
    // the grid.
    text->Wrap(360);
    sizer->Add(text, 0, wxALL | wxEXPAND, 8);

    grid_ = new wxGrid(this, IDC_REMAP_MEMBER_LABELS_GRID, wxDefaultPosition, wxSize(360, 300));
    grid_->CreateGrid(static_cast<int>(labels.size()), 2);
    grid_->SetColLabelValue(0, "Old Label");
    grid_->SetColLabelValue(1, "New Label");
    grid_->HideRowLabels();
    grid_->SetDefaultCellAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    grid_->SetDefaultRenderer(new wxGridCellAutoWrapStringRenderer);
    // Row r keeps labels[r] in its first column, locked, because Remap reads the old label back
    // from that cell.
    for (std::size_t row = 0; row < labels.size(); ++row) {
        const int r = static_cast<int>(row);
        grid_->SetCellValue(r, 0, FromCoreText(labels[row]));
        grid_->SetReadOnly(r, 0);
    }
    for (int col = 0; col < 2; ++col) {
        // The default 0 stands for no stored width: a missing, zero or negative value becomes 170,
        // so two fresh columns take 340 of the grid's 360.
        const int width = Profile().GetInt(kGridWidthSection, std::to_string(col), 0);
        grid_->SetColSize(col, width > 0 ? width : 170);
    }
    FitGridColumns(*grid_, {});
    grid_->ForceRefresh();
    sizer->Add(grid_, 1, wxLEFT | wxRIGHT | wxEXPAND, 8);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, IDC_REMAP_MEMBER_LABELS_REMAP, "Remap"), 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    sizer->Add(buttons, 0, wxALIGN_CENTER | wxALL, 8);
    SetSizer(sizer);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Remap(); }, IDC_REMAP_MEMBER_LABELS_REMAP);
    FinishLayout();
}

CRemapMemberLabelsDlg::~CRemapMemberLabelsDlg()
{
    // Widths are saved however the dialog ended, Cancel included. The grid is still alive here
    // because wxWidgets destroys child windows in the base class destructors, which run after this
    // body.
    for (int col = 0; col < 2; ++col)
        Profile().WriteInt(kGridWidthSection, std::to_string(col), grid_->GetColSize(col));
}

bool CRemapMemberLabelsDlg::Remap()
{
    // A cell still being edited counts with what it holds.
    if (grid_->IsCellEditControlEnabled()) grid_->SaveEditControlValue();
    // Rows with a blank new label are passed on too; leaving them out is not done here.
    std::vector<RemapRow> rows;
    for (int r = 0; r < grid_->GetNumberRows(); ++r)
        rows.push_back({ToCoreText(grid_->GetCellValue(r, 0)), ToCoreText(grid_->GetCellValue(r, 1))});
    std::string error;
    // On a refusal the dialog stays open with the grid as typed, so the user can correct the label
    // and press Remap again.
    if (!BuildRemapMap(rows, map_, error)) {
        ShowMessage("%s", error.c_str());
        return false;
    }
    // EndModal is valid only for a modal dialog; the test lets Remap also be called on one that is
    // not shown modally.
    if (IsModal()) EndModal(wxID_OK);
    return true;
}

void RunRemapMemberLabels(wxWindow* parent, CModelDocument& document)
{
    StringList labels;
    // Collecting the labels runs under its own guard, and a false result ends the command before
    // any dialog appears.
    if (!RunModelTool([&] {
            labels = CollectMemberGroupLabels(document.Model());
            return true;
        }))
        return;
    CRemapMemberLabelsDlg dialog(parent, labels);
    if (dialog.ShowModal() != wxID_OK) return;
    // Map() refers to a member of the dialog, so the dialog has to live until this call returns.
    RemapMemberLabels(document, dialog.Map());
}

// ---------------------------------------------------------------- analysis for the design tools

bool RunAnalysisAndWait(IFrameHost& frame)
{
    return frame.App().RunAnalysisAndWait(
        [&frame] {
            // The start is judged by whether the worker has a thread afterwards, since RunAnalysis
            // is called here without using a result.
            frame.RunAnalysis();
            return frame.App().AnalysisWorker().HasThread();
        },
        [] {
            // Events are handled on the innermost active loop, which may be a modal dialog's. The
            // application's own Yield is the fallback when no loop is active; its argument true
            // makes a nested call return quietly.
            if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
                loop->YieldFor(wxEVT_CATEGORY_ALL);
            else if (wxTheApp)
                wxTheApp->Yield(true);
        });
}
