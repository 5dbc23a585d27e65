/*
 * Shows the configurations and load cases in two multi-select lists and passes the user's pick to
 * the presenter. Data runs both ways through the one choice object the presenter hands out by
 * reference: ShowChoice copies it into the lists when the presenter reports a change, and
 * ReadChoice copies the selections back just before Apply. Row i of a list stands for entry i of
 * the matching vectors, so the lists must keep the vectors' order. The All buttons select every
 * row of their list and then take the same path as Update.
 */
#include "reports/ui/SelectOutputDlg.h"

#include "ui/TextFit.h"
#include "ui/CoreText.h"
#include "model/ModelData.h"
#include "model/Services.h"
#include "ui/ResourceIds.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CTools_SelectOutput_Dlg::CTools_SelectOutput_Dlg(wxWindow* parent, CUpdateManager& updates, ModelSource model)
    : CResizableDialog(parent, "Select Output", kSelectOutputSection), presenter_(updates, std::move(model))
{
    auto* hint = new wxStaticText(this, IDC_SELECT_OUTPUT_HINT,
                                  "Use this tool to limit summary results to specific configurations and load cases. "
                                  "After selecting what you want displayed, click the Update button to  update the "
                                  "plot and Data Viewer.");
    // Breaks the label at 360 pixels; left unwrapped, its best size would be one long line and
    // would widen the dialog.
    hint->Wrap(360);
    auto* closeHint = new wxStaticText(this, IDC_SELECT_OUTPUT_CLOSE_HINT,
                                       "Close this dialog to restore summary results to all configurations and load "
                                       "cases.");
    closeHint->Wrap(360);
    tabs_ = new wxNotebook(this, IDC_SELECT_OUTPUT_TABS);
    auto* configurationPage = new wxPanel(tabs_);
    auto* loadCasePage = new wxPanel(tabs_);
    // With wxLB_EXTENDED, SetSelection adds a row to the selection instead of replacing it, which
    // ShowChoice and the All buttons rely on.
    configurations_ = new wxListBox(configurationPage, IDC_SELECT_OUTPUT_CONFIGURATIONS, wxDefaultPosition, wxSize(340, 200), 0, nullptr,
                                    wxLB_EXTENDED);
    loadCases_ = new wxListBox(loadCasePage, IDC_SELECT_OUTPUT_LOAD_CASES, wxDefaultPosition, wxSize(340, 200), 0, nullptr, wxLB_EXTENDED);
    auto* allConfigurations = new wxButton(configurationPage, IDC_SELECT_OUTPUT_ALL_CONFIGURATIONS, "All Configurations");
    auto* allLoadCases = new wxButton(loadCasePage, IDC_SELECT_OUTPUT_ALL_LOAD_CASES, "All Load Cases");
    for (auto [page, list, button] : {std::tuple<wxPanel*, wxListBox*, wxButton*>{configurationPage, configurations_,
                                                                                allConfigurations},
                                      std::tuple<wxPanel*, wxListBox*, wxButton*>{loadCasePage, loadCases_,
                                                                                allLoadCases}}) {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(list, 1, wxEXPAND | wxALL, 2);
        sizer->Add(button, 0, wxALIGN_CENTER | wxALL, 4);
        page->SetSizer(sizer);
    }
    tabs_->AddPage(configurationPage, "Configurations");
    tabs_->AddPage(loadCasePage, "Load Cases");
    FitBookTabs(*tabs_);
    auto* update = new wxButton(this, IDC_SELECT_OUTPUT_UPDATE, "Update");
    auto* close = new wxButton(this, wxID_CANCEL, "Close");
    update->SetDefault();
    autoUpdate_ = new wxCheckBox(this, IDC_SELECT_OUTPUT_AUTO_UPDATE, "Update on change");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(autoUpdate_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    buttons->Add(update, 0, wxALL, 4);
    buttons->Add(close, 0, wxALL, 4);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(hint, 0, wxEXPAND | wxALL, 4);
    sizer->Add(tabs_, 1, wxEXPAND | wxALL, 4);
    sizer->Add(closeHint, 0, wxEXPAND | wxALL, 4);
    sizer->Add(buttons, 0, wxALIGN_CENTER);
    SetSizer(sizer);
    FinishLayout();

    // Off when the profile holds no value; OnCloseTool writes the setting back.
    autoUpdate_->SetValue(Profile().GetInt(kSelectOutputSection, kSelectOutputAutoUpdate, 0) != 0);
    // Set before Start, and after the lists exist, so a change reported from Start onwards can be
    // shown.
    presenter_.onChanged = [this](UpdateMessageCode) { ShowChoice(); };
    presenter_.Start();

    update->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnUpdate(); });
    allConfigurations->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAllConfigurations(); });
    allLoadCases->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAllLoadCases(); });
    for (wxListBox* list : {configurations_, loadCases_})
        list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
            if (autoUpdate_->GetValue()) OnUpdate();
        });
    // Neither close handler skips its event, so wxDialog's own handling does not run and the
    // window is left to OnCloseTool.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCloseTool(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCloseTool(); });
}

// onChanged captures this and fills the lists, so the presenter is detached while the members and
// child windows still exist.
CTools_SelectOutput_Dlg::~CTools_SelectOutput_Dlg() { presenter_.Detach(); }

void CTools_SelectOutput_Dlg::ShowChoice()
{
    const CSelectOutputChoice& choice = presenter_.Choice();
    for (auto [list, items, selected] :
         {std::tuple<wxListBox*, const std::vector<std::string>*, const std::vector<char>*>{
              configurations_, &choice.Configurations, &choice.ConfigurationSelected},
          std::tuple<wxListBox*, const std::vector<std::string>*, const std::vector<char>*>{
              loadCases_, &choice.LoadCases, &choice.LoadCaseSelected}}) {
        // Holds back repainting while the list is emptied and refilled; each Freeze needs its
        // Thaw.
        list->Freeze();
        list->Clear();
        for (const std::string& item : *items) list->Append(FromCoreText(item));
        // Clear left no row selected, so only set flags need a call: flags 1, 0, 1 select rows 0
        // and 2.
        for (std::size_t i = 0; i < selected->size(); ++i)
            if ((*selected)[i]) list->SetSelection(static_cast<int>(i));
        list->Thaw();
    }
}

// Overwrites every flag from the row of the same index, so it is valid only while the lists still
// show the current choice, as ShowChoice left them.
void CTools_SelectOutput_Dlg::ReadChoice()
{
    CSelectOutputChoice& choice = presenter_.Choice();
    for (std::size_t i = 0; i < choice.ConfigurationSelected.size(); ++i)
        choice.ConfigurationSelected[i] = configurations_->IsSelected(static_cast<int>(i)) ? 1 : 0;
    for (std::size_t i = 0; i < choice.LoadCaseSelected.size(); ++i)
        choice.LoadCaseSelected[i] = loadCases_->IsSelected(static_cast<int>(i)) ? 1 : 0;
}

void CTools_SelectOutput_Dlg::OnUpdate()
{
    // Apply takes no arguments and works from the presenter's choice, so the selections must be
    // copied there first.
    ReadChoice();
    presenter_.Apply();
}

void CTools_SelectOutput_Dlg::OnAllConfigurations()
{
    // Selecting from code sends no wxEVT_LISTBOX, so OnUpdate is called outright, whatever the
    // "Update on change" box says. It reads both lists, so the load case selection is kept.
    for (unsigned i = 0; i < configurations_->GetCount(); ++i) configurations_->SetSelection(static_cast<int>(i));
    OnUpdate();
}

void CTools_SelectOutput_Dlg::OnAllLoadCases()
{
    for (unsigned i = 0; i < loadCases_->GetCount(); ++i) loadCases_->SetSelection(static_cast<int>(i));
    OnUpdate();
}

void CTools_SelectOutput_Dlg::OnCloseTool()
{
    presenter_.Close();
    Profile().WriteInt(kSelectOutputSection, kSelectOutputAutoUpdate, autoUpdate_->GetValue() ? 1 : 0);
    // Hidden, not destroyed: the lists and the presenter stay alive for the next showing.
    Hide();
}
