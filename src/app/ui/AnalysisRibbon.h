#pragma once
// The ribbon's "Limit / CVA" panel on the Home page, and the model tree with
// its line list standing in for the edit pane's selection until the edit pane
// answers it.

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

// Binds the Home page's "Limit / CVA" buttons (the command table's layout)
// within `root` (the ribbon); they ask the getter for the tools when used.
void BindLimitCvaPanel(wxWindow* root, CApplication& app, std::function<CLimitTools*()> tools);

