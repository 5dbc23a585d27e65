#pragma once
// The Select Output tool: a modeless window, made once by the first "Select
// Output" command and shown again by later ones, that limits the result
// summaries and the report's result sections to chosen component
// configurations and load cases (CSelectOutputChoice holds the rules). Update
// writes the choice into the model's flags and raises the analysis-complete
// event; Close selects everything again and hides the tool. It sits in the
// update manager's Select Output slot and refills its lists from the model's
// flags on a load, an edit, an undo or a reload.

#include "app/UpdateManager.h"
#include "ui/ResizableDialog.h"
#include "reports/SelectOutput.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/notebook.h>

#include <functional>

class CModelData;

class CTools_SelectOutput_Dlg : public CResizableDialog, public IUpdateWindow {
public:
    // `model` gives the active document's model: null model with `haveDocument`
    // false when no document is open.
    using ModelSource = std::function<CModelData*(bool& haveDocument)>;
    CTools_SelectOutput_Dlg(wxWindow* parent, CUpdateManager& updates, ModelSource model);
    ~CTools_SelectOutput_Dlg() override;

    void OnUpdate();
    void OnAllConfigurations();
    void OnAllLoadCases();
    // Close, the close box and Esc.
    void OnCloseTool();
    void OnUpdateMessage(UpdateMessageCode code, std::intptr_t param) override;

    wxListBox* ConfigurationList() const { return configurations_; }
    wxListBox* LoadCaseList() const { return loadCases_; }
    wxNotebook* Tabs() const { return tabs_; }
    wxCheckBox* AutoUpdate() const { return autoUpdate_; }

private:
    void FillLists();
    void ShowChoice();
    void ReadChoice();

    CUpdateManager& updates_;
    ModelSource model_;
    CSelectOutputChoice choice_;
    wxNotebook* tabs_ = nullptr;
    wxListBox* configurations_ = nullptr;
    wxListBox* loadCases_ = nullptr;
    wxCheckBox* autoUpdate_ = nullptr;
};
