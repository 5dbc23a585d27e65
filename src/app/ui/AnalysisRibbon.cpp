#include "app/ui/AnalysisRibbon.h"

#include "app/Application.h"
#include "app/DocumentCommands.h"
#include "app/ui/AnalysisPaneWnd.h"
#include "app/ui/LimitToolWindows.h"
#include "ui/CommandTable.h"
#include "ui/RibbonCommands.h"
#include "ui/CoreText.h"
#include "modelfile/LineKinds.h"

#include <wx/artprov.h>
#include <wx/listctrl.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/treectrl.h>

void BindAnalysisPage(wxWindow* root, CApplication& app, std::function<CAnalysisWnd*()> pane,
                      std::function<CLimitTools*()> tools)
{
    wxRibbonButtonBar* runs = FindCommandBar(root, ID_ANALYSIS_RUN);
    // Limit Report's click and rule are the report commands' (they pass through to the frame).
    wxRibbonButtonBar* limit = FindCommandBar(root, ID_LOADHISTORY);
    if (!runs || !limit) return;

    runs->Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, [pane](wxRibbonButtonBarEvent& e) {
        CAnalysisWnd* p = pane();
        if (!p) return;
        switch (e.GetId()) {
        case ID_ANALYSIS_RUN: p->RunAnalysis(); break;
        case ID_ANALYSIS_STOP: p->StopAnalysis(); break;
        case ID_ANALYSIS_MODEL_CHECKER: p->RunModelChecker(); break;
        case ID_ANALYSIS_RUN_ON_UPDATE: p->ToggleRunOnUpdate(); break;
        default: break;
        }
    });
    // The buttons follow the pane's command states.
    runs->Bind(wxEVT_UPDATE_UI, [pane](wxUpdateUIEvent& e) {
        CAnalysisWnd* p = pane();
        e.Enable(p && p->IsEnabled(e.GetId()));
        if (e.GetId() == ID_ANALYSIS_RUN_ON_UPDATE) e.Check(p && p->IsChecked(e.GetId()));
    });
    limit->Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, [tools](wxRibbonButtonBarEvent& e) {
        if (e.GetId() == ID_LIMITREPORT) {
            e.Skip();
            return;
        }
        CLimitTools* t = tools();
        if (!t) return;
        if (e.GetId() == ID_LOADHISTORY) t->ShowLoadHistory();
        if (e.GetId() == ID_SETLIMITCURVE) t->ShowSetLimitCurve();
        if (e.GetId() == ID_SETCVACURVE) t->ShowSetCVACurve();
    });
    // The document's rule (a component configuration that can be generated); the
    // pane's runs find their configurations generated already, so asking never
    // generates beside a worker.
    limit->Bind(wxEVT_UPDATE_UI, [&app](wxUpdateUIEvent& e) {
        if (e.GetId() == ID_LIMITREPORT) {
            e.Skip();
            return;
        }
        e.Enable(!app.IsStopping() && IsDocumentCommandEnabled(app.Document(), e.GetId()));
    });
}

// ---------------------------------------------------------------- the selection

CTreeLinesSelection::CTreeLinesSelection(CApplication& app, wxTreeCtrl* tree, wxListCtrl* lines,
                                         std::function<const ModelTreeNode*()> selectedNode)
    : app_(app), tree_(tree), lines_(lines), node_(std::move(selectedNode))
{
    lines_->SetSingleStyle(wxLC_SINGLE_SEL, false);
    // The list and the tree may outlive this object (the frame destroys its
    // children last): the handlers check that it is still there.
    auto changed = [this, alive = alive_](auto& e) {
        e.Skip();
        if (*alive) SelectionChanged();
    };
    tree_->Bind(wxEVT_TREE_SEL_CHANGED, [changed](wxTreeEvent& e) { changed(e); });
    // The frame lists a newly chosen node's lines afresh.
    lines_->Bind(wxEVT_LIST_DELETE_ALL_ITEMS, [changed](wxListEvent& e) { changed(e); });
    lines_->Bind(wxEVT_LIST_ITEM_SELECTED, [changed](wxListEvent& e) { changed(e); });
    lines_->Bind(wxEVT_LIST_ITEM_DESELECTED, [changed](wxListEvent& e) { changed(e); });
}

CTreeLinesSelection::~CTreeLinesSelection() { *alive_ = false; }

void CTreeLinesSelection::SelectionChanged()
{
    // A click changes several rows at once: one event after all of them.
    if (changePending_) return;
    changePending_ = true;
    lines_->CallAfter([this, alive = alive_] {
        if (!*alive) return;
        changePending_ = false;
        app_.DeliverUpdate(EVENT_EDITSELECTIONCHANGE, 0);
    });
}

int CTreeLinesSelection::GetCurrentConfig()
{
    const ModelTreeNode* node = node_ ? node_() : nullptr;
    if (!node) return 0;
    return node->Body > 0 ? -node->Body : 0;
}

std::vector<long> CTreeLinesSelection::SelectedRows() const
{
    std::vector<long> rows;
    for (long row = lines_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = lines_->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(row);
    return rows;
}

StringList CTreeLinesSelection::SelectedLines(int section)
{
    StringList selected;
    const ModelTreeNode* node = node_ ? node_() : nullptr;
    if (!node || node->Body < 1 || node->Section != section) return selected;
    // The lines the rows show: the user chose what was on the screen.
    for (long row : SelectedRows()) selected.push_back(ToCoreText(lines_->GetItemText(row)));
    return selected;
}

StringList CTreeLinesSelection::GetSelectedMemberGroups() { return SelectedLines(kSectionMemberGroup); }

StringList CTreeLinesSelection::GetSelectedJoints() { return SelectedLines(kSectionJoint); }

void CTreeLinesSelection::SetLimitList(LimitListRequest request, int n)
{
    const StringList selected = GetSelectedMemberGroups();
    const ModelTreeNode* node = node_ ? node_() : nullptr;
    if (selected.empty() || !node) return;
    const ModelTreeNode shown = *node;
    const std::vector<long> rows = SelectedRows();
    if (!ApplyLimitListRequest(app_, shown.Body, selected, request, n)) return;
    // The node's new lines, with the same rows selected.
    lines_->DeleteAllItems();
    long row = 0;
    for (const std::string& line : app_.LinesOf(shown)) lines_->InsertItem(row++, FromCoreText(line));
    for (long r : rows)
        if (r < lines_->GetItemCount()) lines_->SetItemState(r, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}
