#pragma once
// The plot's export commands on the main view (ids 32832 to 32839): BMP, EMF,
// IGS 2D, IGS 3D, DXF 2D, DXF 3D, SAP 2000 and Joints & Members, and the
// Export panel of the ribbon's Tools/Export page that runs them on the view.
// Every export reads the view's own plot and configuration; the writers are
// the core's (view/export).

#include "view/ui/ModelExportDialogs.h"

#include <functional>

class CMainView;
class wxRibbonPage;
class wxWindow;

enum ExportCommandId : int {
    kCmdExportBitmap = 32832,
    kCmdExportEmf = 32833,
    kCmdExportIgs2D = 32834,
    kCmdExportIgs3D = 32835,
    kCmdExportDxf2D = 32836,
    kCmdExportDxf3D = 32837,
    kCmdExportSap2000 = 32838,
    kCmdExportJointsMembers = 32839,
};

inline bool IsExportCommand(int id) { return id >= kCmdExportBitmap && id <= kCmdExportJointsMembers; }

// Runs an export command on the view; false when id is none. The file names
// are asked through prompt (a save dialog when it is empty). The commands that
// need a model (every one but BMP and DXF) do nothing without one.
bool RunExportCommand(CMainView& view, int id, const SaveFilePrompt& prompt = {});

// Adds the "Export" panel (BMP, EMF, IGS 2D, IGS 3D, DXF 2D, DXF 3D, SAP 2000,
// Joints & Members) to the page; its buttons run on the view view() returns.
void AddExportPanel(wxRibbonPage* page, wxWindow* frame, std::function<CMainView*()> view);
