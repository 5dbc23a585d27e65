#pragma once
// The plot's export commands on the main view (ids 32832 to 32839, declared in
// ui/CommandTable.h): BMP, EMF, IGS 2D, IGS 3D, DXF 2D, DXF 3D, SAP 2000 and
// Joints & Members, and the
// Export panel of the ribbon's Tools/Export page that runs them on the view.
// Every export reads the view's own plot and configuration; the writers are
// the core's (view/export).

#include "ui/CommandTable.h"
#include "view/ui/ModelExportDialogs.h"

#include <functional>

class CMainView;
class wxRibbonPage;
class wxWindow;

inline bool IsExportCommand(int id) { return id >= kCmdExportBitmap && id <= kCmdExportJointsMembers; }

// Runs an export command on the view; false when id is none. The file names
// are asked through prompt (a save dialog when it is empty). The commands that
// need a model (every one but BMP and DXF) do nothing without one.
bool RunExportCommand(CMainView& view, int id, const SaveFilePrompt& prompt = {});

// Adds the "Export" panel (BMP, EMF, IGS 2D, IGS 3D, DXF 2D, DXF 3D, SAP 2000,
// Joints & Members) to the page; its buttons run on the view view() returns.
void AddExportPanel(wxRibbonPage* page, wxWindow* frame, std::function<CMainView*()> view);
