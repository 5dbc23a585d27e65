#pragma once
// The main view window: the plot of the shown configuration and load case over
// the 3D view base, its toolbar at the top and three status panes at the
// bottom (pick text, configuration, load case). Commands and their enabled
// and checked states come from the core state (CMainViewState); the update
// handlers ask it every time (no cache). Printing goes through wxPrintout:
// one page, or with the cycle flag one page per load case, the load case
// restored when printing ends.

#include "view/MainViewState.h"
#include "view/ui/View3d.h"

#include <wx/print.h>
#include <wx/weakref.h>

#include <functional>

#include <memory>

class IActiveDocument;

class wxMenu;
class CToolStrip;
class wxStaticText;
class CModelData;
class CJoint;
class CApplication;
class CMainViewPresenter;
class CDetailsWnd;

class CMainView : public C3dView {
public:
    CMainView(wxWindow* parent, wxWindowID id = wxID_ANY);
    ~CMainView() override;

    CMainViewState& State() { return state_; }
    // The view of the application's open model: its presenter fills the update
    // manager's view slot and gives the state every new model before any window
    // hears of it. Detach (before the application goes) empties the slot.
    void AttachApplication(CApplication& app);
    void DetachApplication();
    // A model of the caller's own (null for none), for a view without an
    // application; the plot is rebuilt.
    void SetModel(CModelData* model);
    // The Details pane the picks' lines and "Reset All" go to (null: none); the
    // frame links the two panes it owns.
    void SetDetailsPane(CDetailsWnd* details) { details_ = details; }
    // An update-manager message code (UpdateMessageCode) or kViewMessageDetailsMode; repaints when asked.
    void HandleEvent(int code, long lParam);
    // Runs a view command by id, as the toolbar or ribbon does.
    void RunCommand(int id);
    // Prints the plot on the default printer without the print dialog (the
    // command line's print); true when it was printed.
    bool QuickPrint();
    // The view's tools, above the plot: they wrap to the view's width.
    CToolStrip* ToolBar() const { return toolbar_; }
    wxString PaneText(int pane) const;
    // The printout of the current settings (cycle flag as set).
    wxPrintout* MakePrintout();
    // True while the print preview this view opened is on the screen.
    bool IsPreviewShown() const;
    // The plot option sheet at a page from 1 to 7, else at the page last
    // confirmed with OK; the view takes the values only after OK.
    void OpenPlotOptions(int page);
    // The preset menu: full (right double click: 30 slots and "Add...") or
    // short (a right release without a press: 20 slots).
    std::unique_ptr<wxMenu> BuildPresetMenu(bool full) const;
    // The clock of the printed title block.
    TitleClock clock = LocalTitleClock();
    std::string modelPath;
    // The document whose path names the export files (null: none); the frame
    // hands it the application's.
    void SetDocument(const IActiveDocument* document) { document_ = document; }
    const IActiveDocument* Document() const { return document_; }

    // ---- joint picking for dialogs (view/ui/JointPicking.cpp)
    // The dialog that receives picked joints (EVT_PICK_JOINT); null switches
    // picking off and removes the highlighted vertex and the selected lines.
    // While a target is set, a click on the plot picks the nearest joint
    // instead of rotating, and a hover shows it.
    void SetPickTarget(wxWindow* dialog);
    wxWindow* PickTarget() const { return pickTarget_.get(); }
    // Hover and click at a client point; false when no joint was found.
    bool PickHover(DevicePoint p);
    bool PickClick(DevicePoint p);
    void PickLeave();

protected:
    bool HandleLeftDown(const wxMouseEvent& event) override;
    void HandleMotion(const wxMouseEvent& event) override;
    void HandleLeave() override;

private:
    // The print dialog first when prompt is set; true when the printout was printed.
    bool Print(bool prompt);
    CDetailsWnd* details_ = nullptr;
    const IActiveDocument* document_ = nullptr;
    // Plot options, presets and their mouse gestures; the colours of the
    // profile at the start (PlotOptionsUi.cpp).
    void BindPlotOptionEvents();
    bool RunPlotOptionCommand(int id);
    void ShowPresetMenu(bool full, const wxPoint& at);
    void OnRightReleaseWithoutPress(const wxPoint& at) override;
    void LayoutBars();
    void RefreshPanes();
    // Takes the picking handler off the view (its destructor).
    void EndPicking();
    void Repaint();

    CMainViewState state_;
    std::unique_ptr<CMainViewPresenter> presenter_;
    CToolStrip* toolbar_ = nullptr;
    wxWindow* statusPanel_ = nullptr;
    wxStaticText* panes_[3] = {nullptr, nullptr, nullptr};
    wxWeakRef<wxWindow> pickTarget_;
    // The print preview this view opened, until it is closed.
    wxWeakRef<wxPreviewFrame> preview_;
    wxEvtHandler* pickHandler_ = nullptr;
    bool substructureCursor_ = false;
};
