#pragma once
// The main frame's "Conductor Clearance" command: its button in the "Design
// Tools" panel of the Tools/Export page, and the clearance tool, kept in the
// frame's tool-window registry (made on first use, shown again on later uses,
// destroyed with the frame).

class CClearanceTool;
class IFrameHost;
class wxRibbonPage;

// Binds the command on the frame and its rule on its button's bar (the ribbon's
// "Design Tools" panel, from the command table's layout).
void BindConductorClearanceCommand(IFrameHost& frame);
// Creates the tool on first use and shows it; nothing without a model whose
// first configuration exists. Returns the tool (null when not shown).
CClearanceTool* ShowConductorClearance(IFrameHost& frame);
