/*
 * Moves the section ticks between the check boxes and a LimitReportOptions. ReadBoxes and
 * WriteBoxes pair them by index, so kLimitReportSections, Sections() and boxes_ must keep the same
 * order. Both buttons' handlers read the boxes first, so the options are current before they are
 * changed or tested.
 */
#include "reports/ui/LimitReportDlg.h"

#include "model/Services.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

CLimitReportDlg::CLimitReportDlg(wxWindow* parent, bool resultsAvailable)
    : wxDialog(parent, wxID_ANY, "Limit Report"), results_(resultsAvailable)
{
    selectAll_ = new wxCheckBox(this, kLimitReportSelectAllId, "Select All");
    auto* input = new wxStaticBoxSizer(wxVERTICAL, this, "Input");
    auto* output = new wxStaticBoxSizer(wxVERTICAL, this, "Results");
    for (int i = 0; i < LimitReportOptions::kSectionCount; ++i) {
        // The table holds the input sections first: an index below kInputCount goes to the left
        // group, the rest to the right.
        const bool isInput = i < LimitReportOptions::kInputCount;
        wxStaticBoxSizer* group = isInput ? input : output;
        auto* box = new wxCheckBox(group->GetStaticBox(), kLimitReportSections[i].ControlId,
                                   kLimitReportSections[i].Text);
        boxes_[static_cast<std::size_t>(i)] = box;
        group->Add(box, 0, wxALL, 3);
        if (!isInput && !results_) box->Disable();
    }
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(input, 1, wxEXPAND | wxALL, 6);
    columns->Add(output, 1, wxEXPAND | wxALL, 6);
    auto* buttons = new wxStdDialogButtonSizer();
    buttons->AddButton(new wxButton(this, wxID_OK, "Create"));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    buttons->Realize();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(selectAll_, 0, wxALL, 9);
    sizer->Add(columns, 1, wxEXPAND);
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(sizer);
    CentreOnParent();

    selectAll_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnSelectAll(); });
    // The event is not skipped, so wxDialog's own OK handling does not close the dialog when
    // nothing is chosen.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCreate(); }, wxID_OK);
}

void CLimitReportDlg::ReadBoxes()
{
    options_.SelectAll = selectAll_->IsChecked() ? 1 : 0;
    const auto fields = options_.Sections();
    // The fields are pointers, and writing through them is what fills options_. Disabled boxes are
    // read as well.
    for (std::size_t i = 0; i < fields.size(); ++i) *fields[i] = boxes_[i]->IsChecked() ? 1 : 0;
}

void CLimitReportDlg::WriteBoxes()
{
    selectAll_->SetValue(options_.SelectAll != 0);
    const auto fields = options_.Sections();
    for (std::size_t i = 0; i < fields.size(); ++i) boxes_[i]->SetValue(*fields[i] != 0);
}

void CLimitReportDlg::OnSelectAll()
{
    // The read brings in the new state of Select All together with the present ticks, which
    // ApplySelectAll then works on.
    ReadBoxes();
    options_.ApplySelectAll(results_);
    WriteBoxes();
}

void CLimitReportDlg::OnCreate()
{
    ReadBoxes();
    if (!options_.AnySelected()) {
        AskMessage(kLimitReportNothingChosen, MessageButtons::Ok, MessageIcon::None);
        return;
    }
    // EndModal is allowed in a modal loop only; a dialog shown modelessly stores its return code
    // and hides.
    if (IsModal()) {
        EndModal(wxID_OK);
    } else {
        SetReturnCode(wxID_OK);
        Hide();
    }
}
