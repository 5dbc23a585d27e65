/*
 * Builds the options dialog from the profile section "MessageOptions" and hands the edited state
 * to CMessageLog::SaveOptions. The constructor fills the controls once and binds the buttons;
 * Apply reads them back when OK is pressed. The check list's row number is also the category index
 * into kItems, kKeys and the array Apply saves, so the rows must stay in that order.
 */
#include "app/ui/MessageOptionsDlg.h"

#include "app/MessageLog.h"
#include "model/NumberText.h"
#include "model/Services.h"
#include "ui/ResourceIds.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CMessageOptionsDlg::CMessageOptionsDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Message Options")
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, "Include messages for:"), 0, wxALL, 8);
    items_ = new wxCheckListBox(this, IDC_MESSAGE_OPTIONS_ITEMS);
    for (int i = 0; i < CMessageLog::kCategoryCount; ++i) {
        items_->Append(CMessageLog::kItems[static_cast<std::size_t>(i)]);
        // Only a stored 1 ticks the row; a missing key reads as 0 and leaves it unticked.
        items_->Check(static_cast<unsigned>(i),
                      Profile().GetInt("MessageOptions", CMessageLog::kKeys[static_cast<std::size_t>(i)], 0) == 1);
    }
    sizer->Add(items_, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    auto* clear = new wxButton(this, IDC_MESSAGE_OPTIONS_CLEAR, "Clr");
    sizer->Add(clear, 0, wxALL, 8);
    auto* countRow = new wxBoxSizer(wxHORIZONTAL);
    countRow->Add(new wxStaticText(this, wxID_ANY, "Display count"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    count_ = new wxTextCtrl(this, IDC_MESSAGE_OPTIONS_COUNT, wxString::Format("%d", Profile().GetInt("MessageOptions", "DisplayCount", 30)));
    countRow->Add(count_, 0);
    sizer->Add(countRow, 0, wxALL, 8);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(sizer);

    clear->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        for (unsigned i = 0; i < items_->GetCount(); ++i) items_->Check(i, false);
    });
    // The event is not skipped, so wxDialog's own OK handling does not run and a refused count
    // keeps the dialog open.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (Apply()) EndModal(wxID_OK);
    }, wxID_OK);
}

bool CMessageOptionsDlg::Apply()
{
    std::array<bool, CMessageLog::kCategoryCount> on{};
    for (int i = 0; i < CMessageLog::kCategoryCount; ++i) on[static_cast<std::size_t>(i)] = items_->IsChecked(static_cast<unsigned>(i));
    const std::string text = Trim(std::string(count_->GetValue().utf8_str()));
    std::size_t used = 0;
    const long count = ParseLong(text, &used);
    std::string error;
    // The whole trimmed text must be consumed: "30x" is refused if parsing stops after 2 of its 3
    // characters. The bounds also make the cast to int lossless.
    const bool integer = !text.empty() && used == text.size() && count >= -1 && count <= 101;
    if (!integer || !CMessageLog::SaveOptions(on, static_cast<int>(count), error)) {
        ShowMessage("%s", error.empty() ? "Please enter an integer between 0 and 100." : error.c_str());
        count_->SetFocus();
        count_->SelectAll();
        return false;
    }
    return true;
}
