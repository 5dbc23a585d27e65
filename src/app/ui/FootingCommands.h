#pragma once
// The main frame's three footing tools on the "Design Tools" panel of the
// Tools/Export page: "Grillage Footing" (32785), "Plate Footing" (32773) and
// "Pad && Pier Footing" (32923). Each tool window is made on its first command
// with the frame as parent in the frame's tool-window registry, shown again
// (moved back onto the screen, raised) on every later one, hidden by its own
// close, and destroyed with the frame (saving its pages). The tools need no
// model, so the commands are always enabled (except while a stop waits for a
// worker, as every command of the frame). The ids are the command table's
// (ui/CommandTable.h).

class IFrameHost;
class CFootingDesignDlg;
class CPadPierDialog;
class CPlateFootingDlg;
class wxRibbonPage;

// Adds the three buttons to the page's "Design Tools" panel (made when the page
// has none yet) and binds their commands on the frame. Call before the ribbon
// is realised.
void AddFootingCommands(IFrameHost& frame, wxRibbonPage* tools);

// Each shows its tool, made on first use, and returns it.
CFootingDesignDlg* ShowGrillageFooting(IFrameHost& frame);
CPlateFootingDlg* ShowPlateFooting(IFrameHost& frame);
CPadPierDialog* ShowPadPierFooting(IFrameHost& frame);
// The tool when it was made, else null.
CFootingDesignDlg* FindGrillageFooting(IFrameHost& frame);
CPlateFootingDlg* FindPlateFooting(IFrameHost& frame);
CPadPierDialog* FindPadPierFooting(IFrameHost& frame);
