#pragma once
// The member design tools' windows: "Member Optimization" (modeless, follows
// the edit pane's selection), its "Options" (the cost factors), "Full Tower
// Optimization" (modal, one run at a time) and the "Member Capacity
// Calculator" (modeless, with a one-page printout). They only show what their
// core states hold (memberdesign/MemberOptimisationState.h, design/FullTowerOptimisation.h,
// memberdesign/CapacityCalculatorState.h) and hand the user's actions back.
//
// The commands: "Member Optimization" (32783) and "Full Tower Optimizaton"
// (32922) on "Design Tools", enabled with a model whose first configuration
// exists; "Member Capacity" (32830) on "Analysis Tools". The modeless tools
// live in the frame's tool-window registry (made once, moved back onto the
// screen and raised on every command, hidden when closed).

#include "memberdesign/CapacityCalculatorState.h"
#include "app/SlotPresenters.h"
#include "memberdesign/FullTowerHost.h"
#include "memberdesign/MemberOptimisationState.h"
#include "design/FullTowerOptimisation.h"
#include "ui/Printing.h"
#include "ui/ResizableDialog.h"

#include <wx/dialog.h>
#include <wx/print.h>

#include <functional>
#include <memory>
#include <vector>

class CApplication;
class CColorListCtrl;
class CQuickList;
class IFrameHost;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxListBox;
class wxNotebook;
class wxRadioButton;
class wxRibbonButtonBar;
class wxRibbonPage;
class wxTextCtrl;

// Runs an analysis and returns when it has ended.
using AnalysisWait = std::function<void()>;

// "Member Optimization - Options": the cost factor settings.
class CMemberDesignOptionsDlg : public wxDialog {
public:
    explicit CMemberDesignOptionsDlg(wxWindow* parent);
    // Writes the settings (OK).
    void Save();
    wxCheckBox* UseCost() const { return useCost_; }
    wxTextCtrl* Factor(int i) const { return factors_[static_cast<std::size_t>(i)]; }

private:
    wxCheckBox* useCost_ = nullptr;
    std::vector<wxTextCtrl*> factors_;
};

class CMemberDesignDlg : public CResizableDialog, public IMemberOptimisationView {
public:
    CMemberDesignDlg(wxWindow* parent, CApplication& app, std::function<IEditPaneSelection*()> selection,
                     AnalysisWait wait);
    ~CMemberDesignDlg() override;

    // IMemberOptimisationView
    bool IsShown() const override { return wxDialog::IsShown(); }
    void Hide() override { wxDialog::Hide(); }
    void Refresh() override;

    CMemberOptimisationState& State() { return *state_; }
    CQuickList* List() const { return list_; }
    wxButton* UpdateRunButton() const { return updateRun_; }
    wxButton* UpdateOnlyButton() const { return updateOnly_; }
    // The buttons' actions (the tests call them as the buttons do).
    void OnUpdateOnly();
    void OnUpdateAndRun();
    void OnOptions();

private:
    void EnableButtons(bool enable);
    int SelectedRow() const;

    std::unique_ptr<CMemberOptimisationState> state_;
    AnalysisWait wait_;
    CQuickList* list_ = nullptr;
    wxButton* updateRun_ = nullptr;
    wxButton* updateOnly_ = nullptr;
    wxButton* options_ = nullptr;
    wxButton* close_ = nullptr;
};

class CFullTowerOptimizationDlg : public CResizableDialog {
public:
    CFullTowerOptimizationDlg(wxWindow* parent, CApplication& app, AnalysisWait wait);
    ~CFullTowerOptimizationDlg() override;

    CFullTowerOptimisation& Run() { return *run_; }
    CColorListCtrl* Lines() const { return lines_; }
    wxButton* RunButton() const { return run_button_; }
    wxButton* CloseButton() const { return close_; }
    wxButton* OptionsButton() const { return options_; }
    // "Run Optimization" / "Cancel Optimization".
    void OnRunOptimization();

private:
    std::unique_ptr<CApplicationFullTowerHost> host_;
    std::unique_ptr<CFullTowerOptimisation> run_;
    CTrialCapacityCache cache_;
    CSearchThreadPool pool_{SearchExecution::HelperSpin};
    CColorListCtrl* lines_ = nullptr;
    wxButton* run_button_ = nullptr;
    wxButton* options_ = nullptr;
    wxButton* close_ = nullptr;
};

class CCapacityDlg : public wxDialog {
public:
    CCapacityDlg(wxWindow* parent, CApplication& app);

    CCapacityCalculatorState& State() { return state_; }
    wxNotebook* Tabs() const { return tabs_; }
    wxListBox* Results(int tab) const { return lists_[static_cast<std::size_t>(tab)]; }
    wxChoice* Code() const { return code_; }
    wxChoice* Section() const { return section_; }
    wxTextCtrl* LengthX() const { return lengthX_; }
    wxRadioButton* Asce() const { return asce_; }
    // Reads the controls, recalculates and shows the lists.
    void Recalculate();
    void FillSections();
    // A printout of the page (the Print button shows it in the print dialog).
    wxPrintout* MakePrintout(PrintClock clock = LocalPrintTime);

private:
    void ShowLists();

    CCapacityCalculatorState state_;
    CCapacityToolPresenter presenter_;
    wxChoice* code_ = nullptr;
    wxChoice* section_ = nullptr;
    wxChoice* material_ = nullptr;
    wxRadioButton* qvr_ = nullptr;
    wxRadioButton* asce_ = nullptr;
    wxChoice* eqx_ = nullptr;
    wxChoice* eqz_ = nullptr;
    wxTextCtrl* lengthX_ = nullptr;
    wxTextCtrl* lengthZ_ = nullptr;
    wxCheckBox* primaryTension_ = nullptr;
    wxChoice* oleg_ = nullptr;
    wxChoice* bolt_ = nullptr;
    wxTextCtrl* holes_ = nullptr;
    wxNotebook* tabs_ = nullptr;
    std::vector<wxListBox*> lists_;
};

// The capacity calculator's one page.
class CCapacityPrintout : public wxPrintout {
public:
    CCapacityPrintout(const CCapacityCalculatorState& state, PrintClock clock);
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool HasPage(int page) override { return page == 1; }
    bool OnPrintPage(int page) override;
    // What the last page drew.
    const std::vector<CapacityPrintText>& Drawn() const { return drawn_; }

private:
    const CCapacityCalculatorState& state_;
    PrintClock clock_;
    std::vector<CapacityPrintText> drawn_;
};

// Binds the three commands on the frame and the two optimisations' rule on
// the "Design Tools" bar that holds them.
void BindMemberDesignCommands(IFrameHost& frame);
// The commands: each shows its tool (null when not shown).
CMemberDesignDlg* ShowMemberOptimization(IFrameHost& frame);
CCapacityDlg* ShowMemberCapacity(IFrameHost& frame);
// Shows the modal dialog; returns its result.
int ShowFullTowerOptimization(IFrameHost& frame);
