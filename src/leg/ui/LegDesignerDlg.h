#pragma once
// The leg extension designer's window: the legs list, five pages (Main Leg,
// Diagonals, Design, Plot, Warnings), the leg's diagram and the buttons, over
// the core CLegDesignerState, which decides everything; the window renders it.
// "Leg Extension" opens it modally from the "Design Tools" panel. The
// optimisation runs on a worker behind CLegOptimizeProgressDlg.

#include "leg/LegDesignerPrintout.h"
#include "leg/LegDesignerState.h"
#include "design/legdesigner/LegDiagram.h"
#include "model/Worker.h"

#include <wx/dialog.h>
#include <wx/print.h>
#include <wx/timer.h>

#include <memory>

class IFrameHost;
class CQuarbGraph;
class CQuickList;
class wxButton;
class wxGauge;
class wxListBox;
class wxNotebook;
class wxPropertyGrid;
class wxPropertyGridEvent;
class wxRibbonPage;
class wxSpinButton;
class wxSpinCtrl;
class wxStaticText;
class wxChoice;

// Adds "Leg Extension" to the "Design Tools" panel of the page.
void BindLegExtensionCommand(IFrameHost& frame);
// The command: refuses a model without redundants, else shows the designer.
void RunLegExtensionDesigner(IFrameHost& frame);

// Paints a CDrawStaticLeg.
class CLegDiagramCtrl : public wxWindow {
public:
    CLegDiagramCtrl(wxWindow* parent, wxWindowID id);
    CDrawStaticLeg Diagram;

private:
    void OnPaint(wxPaintEvent& event);
};

// The progress of one optimisation run: the bar, the status, Cancel. It stays
// open while the worker runs; Cancel and Esc ask the run to stop and disable
// the button; it closes once the worker has returned and every queued report
// is shown. EndModal: wxID_OK after a normal end, wxID_CANCEL after a stop.
class CLegOptimizeProgressDlg : public wxDialog {
public:
    CLegOptimizeProgressDlg(wxWindow* parent, CLegOptimizationRun& run, CLegSearchThreads& threads);
    int ShowModal() override;
    wxButton* CancelButton() const { return cancel_; }
    // Holds the run before it searches (tests: a slow optimisation).
    static std::function<void()> testHoldBeforeRun;

private:
    void OnCancel();
    void OnTimer(wxTimerEvent& event);
    void Show(const LegOptimizationProgress& progress);

    CLegOptimizationRun& run_;
    CLegSearchThreads& threads_;
    CWorker worker_;
    wxGauge* gauge_ = nullptr;
    wxStaticText* status_ = nullptr;
    wxButton* cancel_ = nullptr;
    wxTimer timer_;
    std::shared_ptr<int> pending_ = std::make_shared<int>(0);  // reports queued, not yet shown
    bool cancelled_ = false;
};

struct LegPrintPage;

// The printout: the summary page, then the detail and diagram pages of every
// leg (2n + 1 pages), with the common footer; previewed on the shared printer data.
class CLegDesignerPrintout : public wxPrintout {
public:
    explicit CLegDesignerPrintout(CLegDesignerState& state);
    void OnPreparePrinting() override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    int PageCount() const { return static_cast<int>(pages_.size()); }
    // Where the last printed page put its picture (printer pixels), if it had one.
    const std::optional<DeviceRect>& PictureSquare() const { return pictureSquare_; }

private:
    CLegDesignerState& state_;
    std::vector<LegPrintPage> pages_;
    std::optional<DeviceRect> pictureSquare_;
};

class CLegSidePage;
class CLegDesignPage;

class CLegDesignerDlg : public wxDialog {
public:
    // runAnalysis: the run that returns once the analysis has ended.
    CLegDesignerDlg(wxWindow* parent, CModelDocument& document, CUpdateManager* updates,
                    std::function<bool()> runAnalysis);
    ~CLegDesignerDlg() override;

    CLegDesignerState& State() { return state_; }
    CQuickList* LegsList() const { return list_; }
    wxNotebook* Pages() const { return pages_; }
    CLegDiagramCtrl* DiagramCtrl() const { return diagram_; }
    wxButton* RunButton() const { return run_; }
    wxListBox* WarningsList() const { return warnings_; }
    CQuarbGraph* Graph() const { return graph_; }
    CLegDesignPage* DesignPage() const { return design_; }
    CLegSidePage* SidePage(LegSide side) const;

    // The actions of the buttons (tests call them as the buttons do).
    void UpdateModel();
    void RunAnalysis();
    void Optimize(bool selectedOnly);
    void Print();
    // Close, Esc and the close box: asks with changes pending.
    void RequestClose();

    // Renders everything from the state.
    void RefreshAll();
    void RefreshDiagram();

private:
    void OnListSelection();
    void RefreshPlot();

    CLegDesignerState state_;
    std::function<bool()> runAnalysis_;
    CQuickList* list_ = nullptr;
    wxNotebook* pages_ = nullptr;
    CLegDiagramCtrl* diagram_ = nullptr;
    CLegSidePage* legPage_ = nullptr;
    CLegSidePage* diagonalPage_ = nullptr;
    CLegDesignPage* design_ = nullptr;
    CQuarbGraph* graph_ = nullptr;
    wxStaticText* hover_ = nullptr;
    wxStaticText* total_ = nullptr;
    wxListBox* warnings_ = nullptr;
    wxButton* run_ = nullptr;
    bool refreshing_ = false;
};
