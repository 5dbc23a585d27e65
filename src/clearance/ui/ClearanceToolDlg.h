#pragma once
// The conductor clearance tool's windows. CClearanceTool ("Clearances") is the
// modeless tool: the list of clearance entries, "Add..." and "Delete", and the
// ten parameter fields of the selected entry, mirroring CClearanceToolModel
// (clearance/ClearanceTool.h). It lends its entries to the main view while it is
// shown; closing it only hides it, and showing or hiding it makes the view
// draw or drop the envelope. Its presenter (CClearanceToolPresenter,
// clearance/ClearancePresenter.h) sits in the clearance slot and updates the model; the
// window mirrors it when told. CAddClearance ("Add Clearance") chooses an
// insulator of the model and its joints; it runs through the joint-picking
// helper, so its joints can be clicked in the plot.

#include "ui/CommandTable.h"
#include "clearance/ClearanceTool.h"

#include <wx/dialog.h>
#include <wx/weakref.h>

#include <array>
#include <memory>

class CApplication;
class CMainView;
class CClearanceToolPresenter;
class wxButton;
class wxListBox;
class wxTextCtrl;

class CClearanceTool : public wxDialog {
public:
    static constexpr const char* kWindowName = "ConductorClearanceTool";

    CClearanceTool(wxWindow* parent, CApplication& app, CMainView* view);
    ~CClearanceTool() override;

    CClearanceToolModel& Model() { return model_; }
    // The measured clearance in inches for the caption; null restores it.
    void SetClearanceValue(const std::string* inches);
    // Test access.
    wxListBox* List() const { return list_; }
    wxTextCtrl* Field(int field) const { return fields_[static_cast<std::size_t>(field)]; }
    wxButton* AddButton() const { return add_; }
    wxButton* DeleteButton() const { return delete_; }
    // Runs "Add..." as its button does.
    void RunAdd();
    void RunDelete();

private:
    void Mirror();

    CApplication& app_;
    wxWeakRef<CMainView> view_;
    CClearanceToolModel model_;
    std::unique_ptr<CClearanceToolPresenter> presenter_;
    wxListBox* list_ = nullptr;
    wxButton* add_ = nullptr;
    wxButton* delete_ = nullptr;
    std::array<wxTextCtrl*, kClearanceFieldCount> fields_{};
};

class CAddClearance : public wxDialog {
public:
    CAddClearance(wxWindow* parent, const CModelData* model, CMainView* view);
    ~CAddClearance() override;

    const CAddClearanceModel& Model() const { return model_; }
    // The joint field a picked joint goes to (the one that last had the focus).
    CAddClearanceModel::Field FocusedField() const { return focused_; }
    // Test access.
    wxListBox* Insulators() const { return list_; }
    wxTextCtrl* Joint1() const { return joint1_; }
    wxTextCtrl* Joint2() const { return joint2_; }

private:
    void ApplySelectionRule();
    void FocusField(CAddClearanceModel::Field field);
    void OnPickJoint(wxCommandEvent& event);
    void OnOk();
    void ClearPickTarget();

    CAddClearanceModel model_;
    wxWeakRef<CMainView> view_;
    CAddClearanceModel::Field focused_ = CAddClearanceModel::kNone;
    wxListBox* list_ = nullptr;
    wxTextCtrl* joint1_ = nullptr;
    wxTextCtrl* joint2_ = nullptr;
};
