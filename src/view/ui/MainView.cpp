/*
 * Connects the plot window to the core state, which decides what commands do, which tools are
 * enabled and what the panes say. A command is tried as a print step first, then as a list
 * selection, then as a plot option, and last as a command of the state; the window is repainted
 * after a change. Printing and preview draw through one printout class that switches the state's
 * load case page by page. A new application or model goes through the same sequence: reset, match
 * data, plot data, repaint.
 */
#include "view/ui/MainView.h"

#include "app/MainViewPresenter.h"
#include "app/UsersGuide.h"
#include "app/ModelToolGuard.h"
#include "ui/CommandTable.h"
#include "ui/CoreText.h"
#include "ui/Printing.h"
#include "ui/controls/SmallControls.h"
#include "ui/controls/ToolStrip.h"
#include "ui/LockedEdit.h"

#include "model/ModelData.h"
#include "model/Services.h"
#include "view/ui/DetailsWnd.h"

#include <wx/artprov.h>
#include <wx/dc.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>

namespace {

// Takes core text as UTF-8; bytes that are not valid UTF-8 give an empty string.
wxString FromCore(const std::string& s) { return wxString::FromUTF8(s.c_str()); }

// One page per load case when cycling; the view's load case comes back at the end.
class CMainViewPrintout : public wxPrintout {
public:
    // Keeps only a reference, so the view must outlive the printout and any preview that holds
    // one.
    explicit CMainViewPrintout(CMainView& view) : wxPrintout("QUARB9 plot"), view_(view) {}
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override
    {
        const int pages = view_.State().PrintPageCount();
        *minPage = 1;
        *maxPage = pages;
        *pageFrom = 1;
        *pageTo = pages;
    }
    bool HasPage(int page) override { return page >= 1 && page <= view_.State().PrintPageCount(); }
    // Called before the pages are drawn, with OnEndPrinting after them, so the load case changes
    // of PreparePrintPage stay between the two.
    void OnBeginPrinting() override { view_.State().BeginPrinting(); }
    void OnEndPrinting() override { view_.State().EndPrinting(); }
    bool OnPrintPage(int page) override
    {
        wxDC* dc = GetDC();
        if (!dc) return false;
        // Must come before the drawing: PrintPlot is given no page number and draws whatever load
        // case the state has now.
        view_.State().PreparePrintPage(page);
        printedLoadCases.push_back(view_.State().CurrentLoadCase);
        wxCoord w = 0, h = 0;
        dc->GetSize(&w, &h);
        // The page within the print margins, in the device context's units (a
        // preview draws the page smaller than the printer's pixels).
        DeviceRect area{w / 20, h / 20, w - w / 20, h - h / 20};
        int pageW = 0, pageH = 0;
        GetPageSizePixels(&pageW, &pageH);
        const PrinterMetrics metrics = PrintoutMetrics(*this);
        // The printer's resolution in the device context's units: its own on
        // the printer, scaled down with the page in a preview.
        wxSize ppi(metrics.dpiX, metrics.dpiY);
        // Without a page size or printer metrics the margins of one twentieth and the unscaled
        // resolution stay in force. The test also keeps the division by pageW from dividing by
        // zero.
        if (pageW > 0 && metrics.width > 0 && metrics.height > 0) {
            const ScreenRect m = GetPrintMargins(metrics);
            // The width ratio serves both axes. A preview 500 units wide for a page of 5000 pixels
            // gives 0.1, so a left margin of 250 becomes 25 and 600 dpi becomes 60.
            const double s = double(w) / pageW;
            area = DeviceRect{int(m.left * s), int(m.top * s), int(m.right * s), int(m.bottom * s)};
            // A very small preview could round the resolution to 0, so it is held to at least 1.
            ppi = wxSize(std::max(1, int(std::lround(metrics.dpiX * s))), std::max(1, int(std::lround(metrics.dpiY * s))));
        }
        view_.PrintPlot(*dc, area, ppi, view_.modelPath, kQuarbVersionText, view_.clock);
        return true;
    }
    std::vector<int> printedLoadCases;

private:
    CMainView& view_;
};

} // namespace

// The base class is built first, so its plot already exists when state_ is given it.
CMainView::CMainView(wxWindow* parent, wxWindowID id) : C3dView(parent, id), state_(Plot())
{
    traceDraws_ = true;
    toolbar_ = new CToolStrip(this);
    // Its tools are the command table's (ui/CommandTable.h).
    AddCommandTools(toolbar_, ViewToolbarLayout());
    statusPanel_ = new wxPanel(this);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    for (auto& pane : panes_) {
        // Without auto-resize a pane keeps the width the sizer gave it when its text changes.
        pane = new wxStaticText(statusPanel_, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
        sizer->Add(pane, 1, wxEXPAND | wxLEFT | wxRIGHT, 4);
    }
    statusPanel_->SetSizer(sizer);

    Plot().invalidate = [this](bool, bool) { InvalidatePlot(); };
    // The pane is looked up at each call, so it may be linked or unlinked later; without one the
    // lines are dropped.
    state_.Details().DetailsSink = [this](const StringList& lines) {
        if (details_) details_->ShowLines(&lines);
    };
    Plot().fitAlways = 1;
    // Falls back to 96 when the display reports no resolution.
    state_.ScreenPixelsPerInch = GetDPI().x > 0 ? GetDPI().x : 96;
    Plot().background = state_.colours[kColorBackground];

    // The commands' one guard: an exception is shown, never let out.
    toolbar_->Bind(wxEVT_TOOL, [this](wxCommandEvent& e) { RunGuardedCommand([this, id = e.GetId()] { RunCommand(id); }); });
    toolbar_->Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
        const int id = e.GetId();
        e.Enable(state_.IsCommandEnabled(id));
        // Only these ids are given a check state; the other tools are just enabled or greyed.
        if (id == kCmdAxis || id == kCmdFitAlways || id == kCmdSubstructure || id == kCmdTrackConfig ||
            id == kCmdTrackLoadCase)
            e.Check(state_.CommandCheck(id) != 0);
        // Update events also come at idle time, so the panes catch up with state changes that did
        // not go through Repaint().
        RefreshPanes();
    });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        LayoutBars();
        e.Skip();
    });
    LayoutBars();
    BindPlotOptionEvents();
}

// The presenter goes first because it refers to state_ and calls Repaint(). The picking handler
// has to come off before the window base is destroyed, as wxWidgets expects no pushed handlers by
// then. The plot's callback captures this view, so it is cleared too.
CMainView::~CMainView()
{
    presenter_.reset();
    EndPicking();
    Plot().invalidate = nullptr;
}

void CMainView::LayoutBars()
{
    if (!toolbar_ || !statusPanel_) return;
    const wxSize client = GetClientSize();
    // The tools' rows at the view's width.
    const int toolHeight = toolbar_->HeightFor(client.x);
    // Text height plus 6 pixels of padding. With a client height of 600 and a result of 22, the
    // panel sits at y = 578.
    const int statusHeight = panes_[0]->GetBestSize().y + 6;
    toolbar_->SetSize(0, 0, client.x, toolHeight);
    statusPanel_->SetSize(0, client.y - statusHeight, client.x, statusHeight);
    statusPanel_->Layout();
    // The bands tell the base view how much height the bars take; they are set before the plot is
    // invalidated so that the next paint uses them.
    topBand_ = toolHeight;
    bottomBand_ = statusHeight;
    InvalidatePlot();
}

void CMainView::RefreshPanes()
{
    const int ids[3] = {kPanePick, kPaneConfig, kPaneLoadCase};
    for (int i = 0; i < 3; ++i) {
        const wxString text = FromCore(state_.StatusText(ids[i]));
        // This runs on every tool update, so a label is set only when its text differs, which
        // saves needless repaints.
        if (panes_[i]->GetLabel() != text) panes_[i]->SetLabel(text);
    }
}

wxString CMainView::PaneText(int pane) const
{
    // Relies on the three pane ids being consecutive from kPanePick, in the order RefreshPanes()
    // lists them. Any other id gives an empty string.
    const int index = pane - kPanePick;
    return index >= 0 && index < 3 ? panes_[index]->GetLabel() : wxString();
}

void CMainView::Repaint()
{
    RefreshPanes();
    InvalidatePlot();
}

void CMainView::AttachApplication(CApplication& app)
{
    // The old presenter must be gone before the new one is built. Assigning directly would destroy
    // it afterwards, and it could then empty the update manager slot the new one had just filled.
    presenter_.reset();
    presenter_ = std::make_unique<CMainViewPresenter>(app, state_, [this] { Repaint(); });
    state_.ResetAll();
    state_.UpdateMatchData();
    state_.UpdatePlotData();
    Repaint();
}

void CMainView::DetachApplication()
{
    // With the presenter gone no further model can arrive through it; then the state lets go of
    // the application's model.
    presenter_.reset();
    state_.ReplaceModel(nullptr);
}

void CMainView::SetModel(CModelData* model)
{
    state_.SetModel(model);
    state_.ResetAll();
    state_.UpdateMatchData();
    state_.UpdatePlotData();
    Repaint();
}

void CMainView::HandleEvent(int code, long lParam)
{
    state_.HandleEvent(code, lParam);
    Repaint();
}

void CMainView::RunCommand(int id)
{
    using PrintStep = CMainViewState::PrintStep;
    // The user may have closed the preview since the last command, so the flag is renewed before
    // the state picks the print step.
    state_.PreviewShown = IsPreviewShown() ? 1 : 0;
    const PrintStep step = state_.PrintCommandStep(id);
    switch (step) {
    case PrintStep::OpenPreview: {
        if (id == kCmdPrintPreview) Trace().Trace("CQUARB9View::OnFilePrintplot()");
        // Set before the preview asks for its pages, because the flag decides between one page and
        // one per load case.
        state_.PrintCycle = id == kCmdPrintPreviewCycle ? 1 : 0;
        wxPrintDialogData data(SharedPrintData());
        // One printout draws the preview and the other prints from it. The preview owns both, so
        // deleting it on failure frees them as well.
        auto* preview = new wxPrintPreview(MakePrintout(), MakePrintout(), &data);
        if (!preview->IsOk()) {
            delete preview;
            return;
        }
        auto* frame = new wxPreviewFrame(preview, wxGetTopLevelParent(this), "Print Preview");
        frame->Initialize();
        frame->Show();
        // The frame owns the preview and destroys itself when closed; the weak reference then
        // becomes null by itself.
        preview_ = frame;
        return;
    }
    // This step and the next three use preview_ unchecked, relying on the state to choose them
    // only while PreviewShown is 1.
    case PrintStep::ClosePreview: preview_->Close(); return;
    case PrintStep::RaisePreview: preview_->Raise(); return;
    case PrintStep::PreviewPrint:
    case PrintStep::PreviewQuickPrint:
        // As the preview's own Print button: its printout, its cycle flag.
        if (wxPrintPreviewBase* preview = preview_->GetControlBar()->GetPrintPreview())
            preview->Print(step == PrintStep::PreviewPrint);
        return;
    case PrintStep::Print:
    case PrintStep::QuickPrint: Print(step == PrintStep::Print); return;
    case PrintStep::None: break;
    }
    switch (id) {
    case kCmdSelectConfig:
    case kCmdSelectLoadCase: {
        // The rows and the choice are the state's; the list dialog only asks.
        const bool configuration = id == kCmdSelectConfig;
        int current = -1;
        const StringList rows = configuration ? state_.ConfigurationRows(&current) : state_.LoadCaseRows(&current);
        // With nothing to choose from, no dialog opens.
        if (rows.empty()) return;
        CListDlg dialog(this, configuration ? "Select Configuration" : "Select Load Case");
        for (const std::string& row : rows) dialog.items.push_back(FromCoreText(row));
        dialog.selectedIndex = current;
        if (dialog.ShowModal() != wxID_OK) return;
        if (configuration ? state_.SelectConfigurationRow(dialog.selectedIndex)
                          : state_.SelectLoadCaseRow(dialog.selectedIndex))
            Repaint();
        return;
    }
    default:
        if (RunPlotOptionCommand(id)) return;
        if (state_.DoCommand(id)) {
            // The plot keeps its own background colour, so after a reset it is copied from the
            // state again, as in the constructor.
            if (id == kCmdResetPlot || id == kCmdResetAll) Plot().background = state_.colours[kColorBackground];
            if (id == kCmdResetAll && details_) details_->Reset();
            Repaint();
        }
        return;
    }
}

// The caller takes ownership: Print() holds it in a unique_ptr, and a preview deletes the ones it
// is given.
wxPrintout* CMainView::MakePrintout() { return new CMainViewPrintout(*this); }

bool CMainView::Print(bool prompt)
{
    wxPrintDialogData data(SharedPrintData());
    wxPrinter printer(&data);
    std::unique_ptr<wxPrintout> printout(MakePrintout());
    if (!printer.Print(this, printout.get(), prompt)) return false;
    // Reached only after a successful print, so a cancelled or failed one leaves the shared
    // printer settings as they were.
    SharedPrintData() = printer.GetPrintDialogData().GetPrintData();
    return true;
}

bool CMainView::QuickPrint() { return Print(false); }

// A closed frame can linger until idle time before it is deleted, so a live pointer alone does not
// prove that the preview is open.
bool CMainView::IsPreviewShown() const { return preview_ && !preview_->IsBeingDeleted() && preview_->IsShown(); }

// ---------------------------------------------------------------- mouse

bool CMainView::HandleLeftDown(const wxMouseEvent& event)
{
    const DevicePoint p{event.GetX(), event.GetY()};
    // Ctrl is tested first, so it wins even while a substructure drag is awaited. Returning true
    // marks the press as used here; false leaves it to the base view.
    if (event.ControlDown()) {
        state_.Details().EditPaneSelect(p);
        RefreshPanes();
        return true;
    }
    if (state_.SubstructurePicking) {
        TrackRect(p, false, [this](const DeviceRect& r) {
            state_.SelectSubstructure(r);
            SetCursor(wxNullCursor);
            Repaint();
            // Updates the tools at once, so that their checks follow the state without waiting for
            // idle time.
            if (toolbar_) toolbar_->UpdateWindowUI();
        });
        return true;
    }
    state_.Details().DetailsClick(p);
    RefreshPanes();
    return false;
}

void CMainView::HandleMotion(const wxMouseEvent& event)
{
    // The substructure cursor while the next drag picks a substructure.
    const bool cross = state_.SubstructurePicking != 0;
    // Acts only when the mode has changed, so the cursor is not set again on every mouse move.
    if (cross != substructureCursor_) {
        substructureCursor_ = cross;
        SetCursor(cross ? wxCursor(wxCURSOR_CROSS) : wxNullCursor);
    }
    // No details are looked up while a drag holds the mouse or when the details mode is off.
    if (HasCapture() || state_.Details().DetailsMode == kDetailsNone) return;
    state_.Details().ShowDetailsAt({event.GetX(), event.GetY()});
    RefreshPanes();
}

void CMainView::HandleLeave() { state_.Details().MouseLeave(); }
