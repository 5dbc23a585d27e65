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

