#pragma once
// The document's model tools in the window layer: the "Model Tools" ribbon
// panel (Edit and Wait, Remap Member Labels), their dialogs, and the analysis
// run that the design tools wait for. The work itself is core code
// (modeltools/EditAndWait.h, modeltools/RemapMemberLabels.h, app/Application.h).

#include "modeltools/EditAndWait.h"
#include "modeltools/RemapMemberLabels.h"
#include "ui/ResizableDialog.h"

#include <wx/dialog.h>
#include <wx/timer.h>

class IFrameHost;
class CModelDocument;
class wxGrid;
class wxRibbonPage;

// Binds the panel's commands (with their enabled rules) on the frame, whose
// ribbon holds their buttons; called while the frame builds its ribbon.
void BindModelToolCommands(IFrameHost& frame);
// The window name of the panel's button bar.
inline constexpr const char* kModelToolsBarName = "modeltools";

// The commands, as the ribbon runs them.
void RunEditAndWait(wxWindow* parent, CModelDocument& document);
void RunRemapMemberLabels(wxWindow* parent, CModelDocument& document);

// Runs an analysis of the open model in the analysis pane and returns when it
// has ended, handling every event meanwhile (the design tools read the results
// afterwards). False when no run started.
bool RunAnalysisAndWait(IFrameHost& frame);

// "Edit and Wait": waits for the editor's process, or for the user's "Done"
// when the copy was opened with the desktop's program. Ends with wxID_OK when
// the edit is over, wxID_CANCEL when the user cancelled.
class CEditAndWaitDlg : public wxDialog {
public:
    CEditAndWaitDlg(wxWindow* parent, EditorStart start);
    EditWait Wait() const { return wait_; }

private:
    void OnTimer(wxTimerEvent& event);
    EditWait wait_;
    std::unique_ptr<IRunningProgram> process_;
    wxTimer timer_;
};

// "Remap member labels": a grid of the old labels with a column for the new
// ones. "Remap" builds the map; a refused label shows its message and keeps
// the dialog open. The column widths live in the profile section "Grid_Width".
class CRemapMemberLabelsDlg : public CResizableDialog {
public:
    CRemapMemberLabelsDlg(wxWindow* parent, const StringList& labels);
    ~CRemapMemberLabelsDlg() override;
    const LabelMap& Map() const { return map_; }
    wxGrid* Grid() const { return grid_; }
    // What the "Remap" button does: true (and the dialog ends with OK) when
    // every new label was accepted.
    bool Remap();

private:
    wxGrid* grid_ = nullptr;
    LabelMap map_;
};
