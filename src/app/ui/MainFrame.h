#pragma once
// The main window: the model tree on the left, the lines of the selected part of
// the model in the middle, the analysis output and the debug messages below.
// It talks only to the application object: its commands, its model browser and
// its update manager; the colours of output lines come with the lines.

#include "app/Application.h"

#include <wx/aui/aui.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/treectrl.h>

#include <functional>
#include <memory>

class CWxServices;
class CMainView;

class CMainFrame : public wxFrame {
public:
    explicit CMainFrame(CWxServices& services);
    ~CMainFrame() override;

    bool OpenModel(const wxString& path);
    void NewModel();
    // Test access.
    wxTreeCtrl* Tree() const { return tree_; }
    wxListCtrl* Lines() const { return lines_; }
    CMainView* View() const { return view_; }
    wxListCtrl* AnalysisOutput() const { return output_; }
    CModelDocument& Document() { return app_->Document(); }
    CApplication& App() { return *app_; }
    void RunAnalysis();
    void RunModelChecker();
    bool AnalysisRunning() const { return app_->IsAnalysisRunning(); }
    bool CheckerRunning() const { return app_->IsCheckerRunning(); }

private:
    void BuildMenus();
    void RebuildTree();
    void ShowLines(const ModelTreeNode& node);
    void AddOutputLine(const ProgressLine& line);
    void OnUpdateEvent(UpdateEvent event, std::intptr_t param);
    void StopWorkers();

    CWxServices& services_;
    wxAuiManager aui_;
    wxTreeCtrl* tree_ = nullptr;
    wxListCtrl* lines_ = nullptr;
    // The plot of the open model, in the centre.
    CMainView* view_ = nullptr;
    void ShowModelInView();
    wxListCtrl* output_ = nullptr;
    wxListCtrl* messages_ = nullptr;
    std::unique_ptr<CApplication> app_;
    // Declared after app_, so it leaves the update manager before the manager goes.
    std::unique_ptr<CUpdateRegistration> updates_;
    std::vector<ModelTreeNode> nodes_; // flattened, indexed by the tree items' data
    // Asks to save a modified model; false when the user cancelled.
    std::function<bool()> saveModified_;
    // A worker's lines, handed to the user-interface thread.
    class PaneOutput : public IProgressOutput {
    public:
        explicit PaneOutput(CMainFrame& frame) : frame_(frame) {}
        void Clear() override;
        void AddLine(const ProgressLine& line) override;

    private:
        CMainFrame& frame_;
    };
    PaneOutput paneOutput_{*this};
};
