/*
 * Shows the load history, Set Limit Curve and Set CVA Curve windows around one shared graph.
 * Update messages and control events lead to Render or straight to a redraw, where a builder from
 * LimitPlots turns the current model and selection into a view that is copied into the controls
 * and, through ShowPlot, the graph. The base class handles hiding, layout and plotting, while the
 * derived classes supply Rebuild. CLimitTools opens the windows, and the Set buttons send the
 * number to the edit pane.
 */
#include "limittools/ui/LimitToolWindows.h"

#include "app/Application.h"
#include "ui/ResourceIds.h"
#include "ui/ToolWindows.h"
#include "ui/controls/QuarbGraph.h"
#include "ui/CoreText.h"
#include "model/ModelData.h"
#include "model/NumberText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

int IntOf(const wxTextCtrl* edit) { return edit ? ParseLeadingInt(ToCoreText(edit->GetValue())) : 0; }

} // namespace

// ---------------------------------------------------------------- shared

CLimitToolWindow::CLimitToolWindow(wxWindow* parent, CApplication& app, SelectionSource selection,
                                   const wxString& title, const std::string& profileSection, int slot)
    : CResizableDialog(parent, title, profileSection), app_(app), selection_(std::move(selection)),
      presenter_(app.Updates(), slot, [this] { return IsShown(); })
{
    graph_ = new CQuarbGraph(this, IDC_LIMIT_GRAPH, wxDefaultPosition, wxSize(440, 300));
    // Close and the window's own close box hide it; the command shows it again.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        // A close that cannot be vetoed has to go through, so the event is passed on to the
        // default handling.
        if (!e.CanVeto()) {
            e.Skip();
            return;
        }
        // With the veto the window object survives with its controls and their state, ready for
        // the next ShowTool.
        e.Veto();
        Hide();
    });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Hide(); }, wxID_CANCEL);
    // Updates enter through Render, not Rebuild, so that the visibility test and the hide message
    // apply to them as well.
    presenter_.onChanged = [this](UpdateMessageCode code) { Render(code); };
}

// The presenter's callbacks capture this, so it is detached before the window's members go.
CLimitToolWindow::~CLimitToolWindow() { presenter_.Detach(); }

// The address of a reference, so callers here get no null pointer.
CModelData* CLimitToolWindow::Model() { return &app_.Document().Model(); }

void CLimitToolWindow::ShowTool()
{
    // Show has to come before Render, which returns at once while the window is hidden.
    Show();
    Raise();
    Render(EVENT_MESSAGE_UPDATE);
}

void CLimitToolWindow::Render(UpdateMessageCode code)
{
    // Updates that arrive while the window is hidden are dropped. Nothing is lost by that, since
    // ShowTool rebuilds everything from the current model and selection.
    if (!IsShown()) return;
    // The hide message ends here and does not reach Rebuild. The graph is emptied as well, so the
    // hidden window keeps no points of the old data.
    if (code == EVENT_MESSAGE_HIDE) {
        Hide();
        graph_->ClearData();
        graph_->Refresh();
        return;
    }
    Rebuild(code);
}

void CLimitToolWindow::LayOutWithRow(wxSizer* row)
{
    // Derived constructors call this last, once their row is filled. The graph has proportion 1
    // and takes all spare height; the row has 0 and keeps its own.
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(graph_, 1, wxEXPAND | wxALL, 6);
    sizer->Add(row, 0, wxEXPAND);
    SetSizer(sizer);
    FinishLayout();
}

void CLimitToolWindow::ShowPlot(const LimitPlot& plot)
{
    // Points are appended below, so without the clear the previous plot would remain under the new
    // one.
    graph_->ClearData();
    graph_->xTitle = FromCoreText(plot.XTitle);
    graph_->yTitle = FromCoreText(plot.YTitle);
    for (const LimitPlotPoint& p : plot.Points) graph_->Data().AddPoint(p.Curve, p.X, p.Y, p.XOffset);
    graph_->Refresh();
}

// ---------------------------------------------------------------- Limit Load History

CShowLoadHistory::CShowLoadHistory(wxWindow* parent, CApplication& app, SelectionSource selection)
    : CLimitToolWindow(parent, app, std::move(selection), "Limit Load History", "LoadHistory", SLOT_LOAD_HISTORY)
{
    showPoints_ = new wxCheckBox(this, IDC_LOAD_HISTORY_SHOW_POINTS, "Show Points");
    component_ = new wxChoice(this, IDC_LOAD_HISTORY_COMPONENT);
    for (const char* item : {"X", "Y", "Z", "Resultant"}) component_->Append(item);
    // Index 3 is "Resultant". Rebuild passes the item's text, not its index, so a changed item
    // text must still suit DisplacementComponentFromText.
    component_->SetSelection(3);
    auto* close = new wxButton(this, wxID_CANCEL, "Close");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddStretchSpacer();
    row->Add(showPoints_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    row->Add(component_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    row->Add(close, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    // Starts hidden because the component matters only for joint displacements; Rebuild shows it
    // when the view asks for it. It is already in the row, so showing it needs no more than a
    // Layout.
    component_->Hide();
    LayOutWithRow(row);

    showPoints_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Render(EVENT_MESSAGE_UPDATE); });
    component_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Render(EVENT_MESSAGE_UPDATE); });
    // Turns the optional point into a pointer to two doubles, or null when the pointer is over no
    // point. The array lives only for the call, so OnGraphPointHover must not keep the address.
    graph_->onPointHover = [this](std::optional<std::pair<double, double>> point) {
        if (!point) {
            OnGraphPointHover(nullptr);
            return;
        }
        const double xy[2] = {point->first, point->second};
        OnGraphPointHover(xy);
    };
}

void CShowLoadHistory::Rebuild(UpdateMessageCode)
{
    // No hovering until a rebuild with markers allows it again.
    hover_ = false;
    const LoadHistoryView view = BuildLoadHistory(Model(), Selection(), ToCoreText(component_->GetStringSelection()),
                                                  showPoints_->IsChecked(), ToCoreText(GetTitle()));
    ShowPlot(view.Plot);
    // Mode -1 means that neither groups nor joints gave a plot; the last mode and the combo's
    // visibility then stay as they were.
    if (view.Mode >= 0) {
        mode_ = view.Mode;
        // Layout runs only when the visibility really changes, as a hidden control gives up its
        // place in the row.
        if (component_->IsShown() != view.ShowCombo) {
            component_->Show(view.ShowCombo);
            Layout();
        }
    }
    // Comes after mode_ is updated, so a hover caption matches the forces or displacements now
    // drawn.
    hover_ = view.Hover;
    if (!view.Caption.empty()) SetTitle(FromCoreText(view.Caption));
}

void CShowLoadHistory::OnGraphPointHover(const double* xy)
{
    // Without markers the title belongs to Rebuild, and hovering must not overwrite it.
    if (!hover_) return;
    const std::string caption = LoadHistoryHoverCaption(mode_, xy != nullptr, xy ? xy[0] : 0.0, xy ? xy[1] : 0.0);
    // Hover calls can repeat for the same point, so the title is set only when its text changes.
    if (ToCoreText(GetTitle()) != caption) SetTitle(FromCoreText(caption));
}

// ---------------------------------------------------------------- Set Limit Curve

CSetLimitCurve::CSetLimitCurve(wxWindow* parent, CApplication& app, SelectionSource selection)
    : CLimitToolWindow(parent, app, std::move(selection), "Set Limit Curve", "SetLimitCurve", SLOT_LIMIT_CURVE)
{
    curve_ = new wxTextCtrl(this, IDC_SET_LIMIT_CURVE_NUMBER, "", wxDefaultPosition, wxSize(50, -1));
    curveSpin_ = new wxSpinButton(this, IDC_SET_LIMIT_CURVE_CURVE_SPIN, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    // From the first showing: 0 to the catalogue's number of curves.
    curveSpin_->SetRange(0, LimitCurveSpinMaximum());
    type_ = new wxChoice(this, IDC_SET_LIMIT_CURVE_TYPE);
    type_->Append("Compression");
    type_->Append("Tension");
    // Index 0 is Compression and 1 is Tension; Tension() relies on this order.
    type_->SetSelection(0);
    shift_ = new wxTextCtrl(this, IDC_SET_LIMIT_CURVE_SHIFT, "0", wxDefaultPosition, wxSize(40, -1));
    shiftSpin_ = new wxSpinButton(this, IDC_SET_LIMIT_CURVE_SHIFT_SPIN, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    // One step is worth 3 pixels, so the spin covers -99 to 99 pixels. The range binds only the
    // spin, not a number typed into the edit.
    shiftSpin_->SetRange(-33, 33);
    shiftSpin_->SetValue(0);
    auto* autoSet = new wxButton(this, IDC_SET_LIMIT_CURVE_AUTO_SET, "Auto Set");
    auto* set = new wxButton(this, IDC_SET_LIMIT_CURVE_SET, "Set");

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, IDC_SET_CURVE_LABEL, "Curve"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    row->Add(curve_, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(curveSpin_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(set, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    row->Add(autoSet, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    reason_ = new wxStaticText(this, wxID_ANY, "");
    row->Add(reason_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    row->Add(type_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    row->AddStretchSpacer();
    row->Add(new wxStaticText(this, IDC_SET_LIMIT_CURVE_SHIFT_LABEL, "Shift"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    row->Add(shift_, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(shiftSpin_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    LayOutWithRow(row);

    // SetValue sends this event and ChangeValue does not. The spin handlers below use SetValue so
    // that a click redraws just as typing does, while Rebuild uses ChangeValue to stay silent.
    curve_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Redraw(); });
    shift_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        // The factor turns steps into pixels: a shift of 5 gives an offset of 15. offset_ must be
        // set before Redraw, which reads it.
        offset_ = 3 * IntOf(shift_);
        Redraw();
    });
    curveSpin_->Bind(wxEVT_SPIN, [this](wxSpinEvent& e) { curve_->SetValue(wxString::Format("%d", e.GetPosition())); });
    shiftSpin_->Bind(wxEVT_SPIN, [this](wxSpinEvent& e) { shift_->SetValue(wxString::Format("%d", e.GetPosition())); });
    // A change of type goes through the full rebuild, so it also resets the shift and, with a body
    // selected, replaces a typed curve number by the groups' common one.
    type_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Render(EVENT_MESSAGE_UPDATE); });
    set->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSet(); });
    autoSet->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAutoSet(); });
}

// No selection (-1) counts as compression.
bool CSetLimitCurve::Tension() const { return type_->GetSelection() == 1; }

void CSetLimitCurve::Rebuild(UpdateMessageCode)
{
    // The shift returns to 0 on every refresh.
    shiftSpin_->SetValue(0);
    // ChangeValue sends no text event, so the handler that computes offset_ does not run and the
    // offset is zeroed by hand below. It also avoids a redraw with the old curve number.
    shift_->ChangeValue("0");
    offset_ = 0;
    const LimitCurveView view = BuildLimitCurveView(Model(), Selection(), Tension());
    // Without a body the typed number stays.
    if (view.HasBody) {
        curve_->ChangeValue(FromCoreText(view.CurveText));
        // For no curve (0) or mixed curves (-1) the edit is empty, and the spin keeps its last
        // position.
        if (view.Common > 0) curveSpin_->SetValue(view.Common);
    }
    if (!view.Title.empty()) SetTitle(FromCoreText(view.Title));
    // The single redraw of a rebuild, made once the number and the offset are both up to date.
    Redraw();
}

void CSetLimitCurve::Redraw()
{
    const LimitPlot plot = BuildLimitCurvePlot(Model(), Selection(), Tension(), offset_, IntOf(curve_));
    ShowPlot(plot);
    // Runs on each edit of the number or shift, so the label is touched only when the reason
    // differs. An empty reason clears the previous one.
    if (reason_->GetLabel() != FromCoreText(plot.Reason)) reason_->SetLabel(FromCoreText(plot.Reason));
}

void CSetLimitCurve::OnSet()
{
    IEditPaneSelection* selection = Selection();
    // Nothing is sent without a selected member group. The window does not redraw itself here; it
    // only passes the number to the edit pane.
    if (selection && !selection->GetSelectedMemberGroups().empty())
        selection->SetLimitList(LimitListRequest::LimitCurve, IntOf(curve_));
}

void CSetLimitCurve::OnAutoSet()
{
    // Same condition as OnSet, but the request carries 0 and ignores the number in the edit.
    IEditPaneSelection* selection = Selection();
    if (selection && !selection->GetSelectedMemberGroups().empty())
        selection->SetLimitList(LimitListRequest::LimitCurveAuto, 0);
}

// ---------------------------------------------------------------- Set CVA Curve

CSetCVACurve::CSetCVACurve(wxWindow* parent, CApplication& app, SelectionSource selection)
    : CLimitToolWindow(parent, app, std::move(selection), "Set CVA Curve", "SetCVACurve", SLOT_CVA_CURVE)
{
    curve_ = new wxTextCtrl(this, IDC_SET_CVA_CURVE_NUMBER, "", wxDefaultPosition, wxSize(50, -1));
    curveSpin_ = new wxSpinButton(this, IDC_SET_CVA_CURVE_SPIN, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    // The number of sets is not known yet; DrawHistogram sets the real upper bound on each call.
    curveSpin_->SetRange(0, 0);
    auto* set = new wxButton(this, IDC_SET_CVA_CURVE_SET, "Set");
    // The fixed size keeps the label's width when set titles of different lengths follow one
    // another.
    setTitle_ = new wxStaticText(this, IDC_SET_CVA_CURVE_SET_TITLE, "", wxDefaultPosition, wxSize(160, -1), wxST_NO_AUTORESIZE);
    type_ = new wxChoice(this, IDC_SET_CVA_CURVE_TYPE);
    // The order must match CVASetType and kRequests in OnSet, since the selected index is used
    // directly for both.
    for (const char* item : {"Compression", "Tension", "Fy"}) type_->Append(item);
    type_->SetSelection(0);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, IDC_SET_CURVE_LABEL, "Curve"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    row->Add(curve_, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(curveSpin_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(set, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    row->Add(setTitle_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    row->Add(type_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    LayOutWithRow(row);

    // Typing redraws only the histogram. A rebuild here would replace the typed number with the
    // groups' common one.
    curve_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { DrawHistogram(); });
    curveSpin_->Bind(wxEVT_SPIN, [this](wxSpinEvent& e) { curve_->SetValue(wxString::Format("%d", e.GetPosition())); });
    type_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Render(EVENT_MESSAGE_UPDATE); });
    set->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSet(); });
}

void CSetCVACurve::Rebuild(UpdateMessageCode)
{
    // With no selection GetSelection returns -1, which max turns into 0, Compression.
    const CVACurveView view =
        BuildCVACurveView(Model(), Selection(), static_cast<CVASetType>(std::max(0, type_->GetSelection())));
    // ChangeValue raises no text event, hence the explicit DrawHistogram below, which also runs
    // when the number was left alone.
    if (view.Refresh) curve_->ChangeValue(FromCoreText(view.CurveText));
    DrawHistogram();
}

void CSetCVACurve::DrawHistogram()
{
    const int set = IntOf(curve_);
    const CVAHistogramView view = BuildCVAHistogram(Model(), Selection(), set, ToCoreText(GetTitle()));
    // The range is set before the value, which has to lie inside it. With 12 sets, a typed 15
    // leaves the spin where it was and shows no set title, but the edit keeps the 15.
    curveSpin_->SetRange(0, view.SetCount);
    if (set >= 0 && set <= view.SetCount) curveSpin_->SetValue(set);
    setTitle_->SetLabel(FromCoreText(view.SetTitle));
    // The builder was given the current title and returns it when it has no better one, so this
    // can be set without a test.
    SetTitle(FromCoreText(view.Title));
    ShowPlot(view.Plot);
}

void CSetCVACurve::OnSet()
{
    IEditPaneSelection* selection = Selection();
    if (!selection || selection->GetSelectedMemberGroups().empty()) return;
    static const LimitListRequest kRequests[3] = {LimitListRequest::CVACompression, LimitListRequest::CVATension,
                                                  LimitListRequest::CVAFy};
    // The clamp keeps an index of -1 inside the table, as Compression.
    selection->SetLimitList(kRequests[std::clamp(type_->GetSelection(), 0, 2)], IntOf(curve_));
}

// ---------------------------------------------------------------- holder

CLimitTools::CLimitTools(wxWindow* parent, CApplication& app, CToolWindows& windows, SelectionSource selection)
    : parent_(parent), app_(app), windows_(windows), selection_(std::move(selection))
{
}

// The calls below are what instantiate this template, so its body can stay in the source file.
template <class T>
T* CLimitTools::Show()
{
    // Open receives a function that makes the window, not a finished one. Each window gets its own
    // copy of selection_.
    T& window = windows_.Open<T>([this] { return new T(parent_, app_, selection_); });
    // Called on every request, so a window that was hidden earlier comes back, is raised and shows
    // the current selection.
    window.ShowTool();
    return &window;
}

CShowLoadHistory* CLimitTools::ShowLoadHistory() { return Show<CShowLoadHistory>(); }
CSetLimitCurve* CLimitTools::ShowSetLimitCurve() { return Show<CSetLimitCurve>(); }
CSetCVACurve* CLimitTools::ShowSetCVACurve() { return Show<CSetCVACurve>(); }
