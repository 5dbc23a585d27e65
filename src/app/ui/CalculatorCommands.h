#pragma once
// The main frame's three calculator commands on the "Analysis Tools" panel of
// the Tools/Export page: "Section Property" (32782), "V-String Load" (32786)
// and "Connection Rupture" (32831). Each tool window is made on its first
// command with the frame as parent in the frame's tool-window registry, shown
// again (moved back onto the screen, raised) on every later one, hidden by its
// own close, and destroyed with the frame. The calculators need no model, so the commands are always enabled
// (except while a stop waits for a worker, as every command of the frame).

class IFrameHost;
class CCalcSectionPropertyDlg;
class CRuptureDlg;
class CVStringDlg;
class wxRibbonButtonBar;

inline constexpr int ID_SECTION_PROPERTY = 32782;
inline constexpr int ID_VSTRING_LOAD = 32786;
inline constexpr int ID_CONNECTION_RUTURE = 32831;

// Adds the three buttons to the bar and binds their commands on the frame.
// Call before the ribbon is realised.
void AddCalculatorCommands(IFrameHost& frame, wxRibbonButtonBar* bar);

// Each shows its tool, made on first use, and returns it.
CCalcSectionPropertyDlg* ShowSectionCalculator(IFrameHost& frame);
CVStringDlg* ShowVStringCalculator(IFrameHost& frame);
CRuptureDlg* ShowRuptureTool(IFrameHost& frame);
// The tool when it was made, else null.
CCalcSectionPropertyDlg* FindSectionCalculator(IFrameHost& frame);
CVStringDlg* FindVStringCalculator(IFrameHost& frame);
CRuptureDlg* FindRuptureTool(IFrameHost& frame);
