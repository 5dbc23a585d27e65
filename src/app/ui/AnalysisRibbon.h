#pragma once
// The ribbon's Analysis page (run, stop, model checker, run on update; the
// limit tools) and the model tree with its line list standing in for the edit
// pane's selection until the edit pane answers it.

#include "app/LimitCurveEdits.h"
#include "app/ModelDocument.h"

#include <functional>
#include <vector>

class CAnalysisWnd;
class CApplication;
class CLimitTools;
class wxListCtrl;
class wxRibbonBar;
class wxRibbonPage;
class wxWindow;
class wxTreeCtrl;

// Binds the Analysis page's buttons (the command table's layout) within `root`
// (the ribbon); they ask the getters for the pane and the tools when used.
void BindAnalysisPage(wxWindow* root, CApplication& app, std::function<CAnalysisWnd*()> pane,
                      std::function<CLimitTools*()> tools);

// The selected tree node and the selected rows of its line list as the edit
// pane's selection: a body's list answers minus the body number, its member
// group and joint rows answer their record lines; the line list allows several
// rows. A set-curve request rewrites the selected member groups and lists the
// node's new lines with the same rows selected. A change of selection raises
// EVENT_EDITSELECTIONCHANGE (once per change, after it is complete).
class CTreeLinesSelection : public IEditPaneSelection {
public:
    CTreeLinesSelection(CApplication& app, wxTreeCtrl* tree, wxListCtrl* lines,
                        std::function<const ModelTreeNode*()> selectedNode);
    ~CTreeLinesSelection() override;

    int GetCurrentConfig() override;
    StringList GetSelectedMemberGroups() override;
    StringList GetSelectedJoints() override;
    void SetLimitList(LimitListRequest request, int n) override;

private:
    StringList SelectedLines(int section);
    std::vector<long> SelectedRows() const;
    void SelectionChanged();

    CApplication& app_;
    wxTreeCtrl* tree_;
    wxListCtrl* lines_;
    std::function<const ModelTreeNode*()> node_;
    bool changePending_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
