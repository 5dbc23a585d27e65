#pragma once
// The Select Output tool: a modeless window, made once by the first "Select
// Output" command and shown again by later ones, that limits the result
// summaries and the report's result sections to chosen component
// configurations and load cases (CSelectOutputChoice holds the rules). Update
// writes the choice into the model's flags and raises the analysis-complete
// event; Close selects everything again and hides the tool. Its presenter
// (CSelectOutputPresenter, app/SlotPresenters.h) sits in the update manager's
// Select Output slot, holds the choice and refills it from the model's flags
// on a load, an edit, an undo or a reload; the window shows the choice.

#include "app/SlotPresenters.h"
#include "ui/ResizableDialog.h"
#include "reports/SelectOutput.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/notebook.h>

#include <functional>

class CModelData;

class CTools_SelectOutput_Dlg : public CResizableDialog {
public:
    // `model` gives the active document's model: null model with `haveDocument`
    // false when no document is open.
    using ModelSource = CSelectOutputPresenter::ModelSource;
    CTools_SelectOutput_Dlg(wxWindow* parent, CUpdateManager& updates, ModelSource model);
    ~CTools_SelectOutput_Dlg() override;

    void OnUpdate();
    void OnAllConfigurations();
    void OnAllLoadCases();
    // Close, the close box and Esc.
    void OnCloseTool();

    wxListBox* ConfigurationList() const { return configurations_; }
    wxListBox* LoadCaseList() const { return loadCases_; }
    wxNotebook* Tabs() const { return tabs_; }
    wxCheckBox* AutoUpdate() const { return autoUpdate_; }

private:
    void ShowChoice();
    void ReadChoice();

    CSelectOutputPresenter presenter_;
    wxNotebook* tabs_ = nullptr;
    wxListBox* configurations_ = nullptr;
    wxListBox* loadCases_ = nullptr;
    wxCheckBox* autoUpdate_ = nullptr;
};
