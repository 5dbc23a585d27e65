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

