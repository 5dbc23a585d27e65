#include "app/ui/AnalysisRibbon.h"

#include "app/Application.h"
#include "app/DocumentCommands.h"
#include "app/ui/AnalysisPaneWnd.h"
#include "limittools/ui/LimitToolWindows.h"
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

void BindLimitCvaPanel(wxWindow* root, CApplication& app, std::function<CLimitTools*()> tools)
{
    // Limit Report's click and rule are the report commands' (they pass through to the frame).
    wxRibbonButtonBar* limit = FindCommandBar(root, ID_LOADHISTORY);
    if (!limit) return;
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

