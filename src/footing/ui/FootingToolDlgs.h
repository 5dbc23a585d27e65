#pragma once
// The three footing tool windows over their form models (footing/*Form.h),
// which are their presenters: "Grillage Footing Design" (CFootingDesignDlg),
// "Plate Footing Design" (CPlateFootingDlg) and "Pad & Pier Footing Design"
// (CPadPierDialog). Each is made once by the main frame with the frame as
// parent; every keystroke goes to the form, which validates, recalculates and
// saves its page, and the window mirrors the form: the fields, the result texts
// in bold when they fail, the Details list and the picture of the focused
// field. The grillage and plate tools run their searches in a modal dialog
// (footing/ui/FootingSearchDlgs.h) and offer to take the result over.

#include "footing/GrillageFootingForm.h"
#include "footing/PadPierFootingForm.h"
#include "footing/PlateFootingForm.h"
#include "footing/ui/FootingToolPages.h"
#include "ui/ResourceIds.h"

#include <functional>

class CFootingDesignOptimizationDlg;
class CPlateFootingOptimizationDlg;
class wxButton;
class wxStaticText;

class CFootingDesignDlg : public CFootingToolDlg {
public:
    static constexpr int ID_RUN_OPTIMIZATION = IDC_GRILLAGE_FOOTING_RUN_OPTIMIZATION;
    explicit CFootingDesignDlg(wxWindow* parent);
    ~CFootingDesignDlg() override;

    CGrillageFootingForm& Form() { return static_cast<CGrillageFootingForm&>(FootingForm()); }
    wxStaticText* WeightText() const { return weight_; }
    wxButton* RunButton() const { return run_; }

    void Mirror() override;
    // The search dialog, then the question; `beforeModal` (tests) runs on the dialog before it is shown.
    void RunOptimization(const std::function<void(CFootingDesignOptimizationDlg&)>& beforeModal = {});

private:
    wxStaticText* weight_ = nullptr;
    wxButton* run_ = nullptr;
};

class CPlateFootingDlg : public CFootingToolDlg {
public:
    static constexpr int ID_RUN_OPTIMIZATION = IDC_PLATE_FOOTING_RUN_OPTIMIZATION;
    explicit CPlateFootingDlg(wxWindow* parent);
    ~CPlateFootingDlg() override;

    CPlateFootingForm& Form() { return static_cast<CPlateFootingForm&>(FootingForm()); }
    wxStaticText* WeightText() const { return weight_; }
    wxButton* RunButton() const { return run_; }

    void Mirror() override;
    void RunOptimization(const std::function<void(CPlateFootingOptimizationDlg&)>& beforeModal = {});

private:
    wxStaticText* weight_ = nullptr;
    wxButton* run_ = nullptr;
};

// Its results in the form's result order.
class CPadPierDialog : public CFootingToolDlg {
public:
    explicit CPadPierDialog(wxWindow* parent);
    ~CPadPierDialog() override;

    CPadPierFootingForm& Form() { return static_cast<CPadPierFootingForm&>(FootingForm()); }
};
