#pragma once
// CAnalysisWnd: the Analysis / Model Checker pane of the main frame. A toolbar
// (Run Model Checker, Run on update, Run Analysis, Stop Analysis) with the
// output-level combo box beside it, over the coloured output list. Everything
// it decides is CAnalysisPaneModel's (app/AnalysisPane.h); the window only
// binds controls to it. The frame must close the pane (ClosePane) before the
// application object goes.

#include "ui/CommandTable.h"
#include "ui/ResourceIds.h"
#include "app/AnalysisPane.h"

#include <wx/panel.h>

#include <memory>
#include <vector>

class CApplication;
class CColorListCtrl;
class wxChoice;
class wxToolBar;

// The pane's controls; its commands are in the command table (ui/CommandTable.h).
enum AnalysisPaneControl {
    ID_ANALYSIS_OUTPUT_LIST = IDC_ANALYSIS_OUTPUT_LIST,
    ID_ANALYSIS_OUTPUT_LEVEL = IDC_ANALYSIS_OUTPUT_LEVEL,
};

class CAnalysisWnd : public wxPanel {
public:
    CAnalysisWnd(wxWindow* parent, CApplication& app);
    ~CAnalysisWnd() override;

    CAnalysisPaneModel& Pane() { return *pane_; }
    CColorListCtrl* List() const { return list_; }
    wxChoice* LevelCombo() const { return level_; }
    wxToolBar* Tools() const { return tools_; }

    void RunAnalysis() { pane_->StartAnalysis(); }
    void StopAnalysis() { pane_->StopAnalysis(); }
    void RunModelChecker() { pane_->StartModelChecker(); }
    void ToggleRunOnUpdate() { pane_->ToggleRunOnUpdate(); }
    // Stops both runs and leaves the application; nothing reaches it afterwards.
    void ClosePane();

    // The command states the toolbar and the ribbon show.
    bool IsEnabled(int command) const;
    bool IsChecked(int command) const;

private:
    class ListOutput;
    CColorListCtrl* list_ = nullptr;
    wxToolBar* tools_ = nullptr;
    wxChoice* level_ = nullptr;
    std::unique_ptr<ListOutput> output_;
    std::unique_ptr<CAnalysisPaneModel> pane_;
};
