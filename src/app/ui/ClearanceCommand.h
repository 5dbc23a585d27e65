#pragma once
// The main frame's "Conductor Clearance" command: its button in the "Design
// Tools" panel of the Tools/Export page, and the clearance tool, kept in the
// frame's tool-window registry (made on first use, shown again on later uses,
// destroyed with the frame).

class CClearanceTool;
class IFrameHost;
class wxRibbonPage;

// Adds the button to the page's "Design Tools" panel (made when the page has
// none yet) and binds the command on the frame. Call before the ribbon is realised.
void AddConductorClearanceCommand(IFrameHost& frame, wxRibbonPage* tools);
// Creates the tool on first use and shows it; nothing without a model whose
// first configuration exists. Returns the tool (null when not shown).
CClearanceTool* ShowConductorClearance(IFrameHost& frame);
