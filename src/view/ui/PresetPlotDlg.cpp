/*
 * Builds the title prompt and routes its OK button through OnOk, so the dialog ends with wxID_OK
 * only once SavePresetFromView has accepted the title and the values.
 */
#include "view/ui/PresetPlotDlg.h"

#include "ui/CoreText.h"
#include "ui/ResourceIds.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CPresetPlotDlg::CPresetPlotDlg(wxWindow* parent, const PlotPresetValues& values)
    : wxDialog(parent, wxID_ANY, "Add Preset Plot Option"), values_(values)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Title"), 0, wxLEFT | wxRIGHT | wxTOP, 8);
    title_ = new wxTextCtrl(this, IDC_PRESET_PLOT_TITLE, "", wxDefaultPosition, wxSize(300, -1));
    top->Add(title_, 0, wxEXPAND | wxALL, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    // The handler doesn't skip the event, so wxDialog's own OK handling, which would end the
    // dialog at once, doesn't run.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, wxID_OK);
    title_->SetFocus();
    Centre();
}

void CPresetPlotDlg::OnOk()
{
    if (!SavePresetFromView(ToCoreText(title_->GetValue()), values_)) {
        title_->SetFocus();
        return;
    }
    EndModal(wxID_OK);
}
