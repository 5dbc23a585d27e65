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

#include <array>
#include <functional>

class CBoldStatic;
class CFootingDesignOptimizationDlg;
class CPlateFootingOptimizationDlg;
class wxButton;
class wxStaticText;

class CFootingDesignDlg : public CFootingToolDlg {
public:
    static constexpr int ID_RUN_OPTIMIZATION = IDC_GRILLAGE_FOOTING_RUN_OPTIMIZATION;
    explicit CFootingDesignDlg(wxWindow* parent);
    ~CFootingDesignDlg() override;

    CGrillageFootingForm& Form() { return form_; }
    CFootingFieldsPanel* Page(CGrillageFootingForm::Page page) const { return pages_[page]; }
    CBoldStatic* Result(int result) const { return results_[static_cast<std::size_t>(result)]; }
    wxStaticText* WeightText() const { return weight_; }
    wxButton* RunButton() const { return run_; }

    void Mirror();
    // The search dialog, then the question; `beforeModal` (tests) runs on the dialog before it is shown.
    void RunOptimization(const std::function<void(CFootingDesignOptimizationDlg&)>& beforeModal = {});
    void SaveInputs() override;

protected:
    const CFootingDetails& Details() const override { return form_.Details; }
    StringList InputLines() const override;

private:
    void OnChange(CGrillageFootingForm::Page page, int id);
    CGrillageFootingForm form_;
    std::array<CFootingFieldsPanel*, CGrillageFootingForm::PageCount> pages_{};
    std::array<CBoldStatic*, CGrillageFootingForm::ResultCount> results_{};
    wxStaticText* weight_ = nullptr;
    wxButton* run_ = nullptr;
};

class CPlateFootingDlg : public CFootingToolDlg {
public:
    static constexpr int ID_RUN_OPTIMIZATION = IDC_PLATE_FOOTING_RUN_OPTIMIZATION;
    explicit CPlateFootingDlg(wxWindow* parent);
    ~CPlateFootingDlg() override;

    CPlateFootingForm& Form() { return form_; }
    CFootingFieldsPanel* Page(CPlateFootingForm::Page page) const { return pages_[page]; }
    CBoldStatic* Result(int result) const { return results_[static_cast<std::size_t>(result)]; }
    wxStaticText* WeightText() const { return weight_; }
    wxButton* RunButton() const { return run_; }

    void Mirror();
    void RunOptimization(const std::function<void(CPlateFootingOptimizationDlg&)>& beforeModal = {});
    void SaveInputs() override;

protected:
    const CFootingDetails& Details() const override { return form_.Details; }
    StringList InputLines() const override;

private:
    CPlateFootingForm form_;
    std::array<CFootingFieldsPanel*, CPlateFootingForm::PageCount> pages_{};
    std::array<CBoldStatic*, CPlateFootingForm::ResultCount> results_{};
    wxStaticText* weight_ = nullptr;
    wxButton* run_ = nullptr;
};

class CPadPierDialog : public CFootingToolDlg {
public:
    explicit CPadPierDialog(wxWindow* parent);
    ~CPadPierDialog() override;

    CPadPierFootingForm& Form() { return form_; }
    CFootingFieldsPanel* Page(CPadPierFootingForm::Page page) const { return pages_[page]; }
    // In the form's result order.
    CBoldStatic* Result(int result) const { return results_[static_cast<std::size_t>(result)]; }

    void Mirror();
    void SaveInputs() override;

protected:
    const CFootingDetails& Details() const override { return form_.Details; }
    StringList InputLines() const override;

private:
    CPadPierFootingForm form_;
    std::array<CFootingFieldsPanel*, CPadPierFootingForm::PageCount> pages_{};
    std::array<CBoldStatic*, CPadPierFootingForm::ResultCount> results_{};
};
