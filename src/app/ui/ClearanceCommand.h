#pragma once
// The main frame's "Conductor Clearance" command: its button in the "Design
// Tools" panel of the Tools/Export page, and the clearance tool it creates on
// first use, shows again on later uses and deletes with the frame.

class CMainFrame;
class CClearanceTool;
class wxRibbonPage;

// Adds the button to the page's "Design Tools" panel (made when the page has
// none yet) and binds the command on the frame. Call before the ribbon is realised.
void AddConductorClearanceCommand(CMainFrame& frame, wxRibbonPage* tools);
// Creates the tool on first use and shows it; nothing without a model whose
// first configuration exists. Returns the tool (null when not shown).
CClearanceTool* ShowConductorClearance(CMainFrame& frame);
// The tool when it was created, else null.
CClearanceTool* FindConductorClearance(const CMainFrame& frame);
// Deletes the tool; the frame calls this before its application object goes,
// since the tool is registered with its update manager.
void DestroyConductorClearance(CMainFrame& frame);
