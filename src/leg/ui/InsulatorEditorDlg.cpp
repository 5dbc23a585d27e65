/*
 * Shows the insulator editor as a record form dialog with an added panel: two row lists with their
 * buttons, and a sketch beside them. The presenter holds the data; the panel asks it for cell
 * texts and hands it row changes as they are made. A change of string kind, angle or height goes
 * from the controls through the form to the presenter before the sketch is repainted. Rows are
 * added and edited in a second, smaller record form dialog opened over the first.
 */
#include "leg/ui/InsulatorEditorDlg.h"

#include "records/ui/RecordFormDlg.h"
#include "ui/CoreText.h"
#include "ui/DevicePainter.h"
#include "ui/controls/QuickList.h"

#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

using Rows = CInsulatorEditorPresenter::Rows;

// The slot of a row kind in the two-element arrays of titles, columns, lists and buttons.
int Index(Rows rows) { return rows == Rows::SubConductors ? 0 : 1; }

} // namespace

CSketchCtrl::CSketchCtrl(wxWindow* parent, const CDraw2D& canvas, const wxSize& size)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, size, wxBORDER_SUNKEN | wxFULL_REPAINT_ON_RESIZE), canvas_(canvas)
{
    // wxAutoBufferedPaintDC requires this style; the system then no longer erases the background,
    // so Render fills the whole client area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(this);
        Render(dc, GetClientSize());
    });
}

void CSketchCtrl::Render(wxDC& dc, const wxSize& client) const
{
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(*wxWHITE_PEN);
    dc.DrawRectangle(0, 0, client.x, client.y);
    // The sketch keeps 10 pixels from the edge on every side.
    PaintDrawing(dc, canvas_.Draw(DeviceRect{10, 10, client.x - 10, client.y - 10}));
}

// The panel is a child of the host's first page and binds to the host's field controls, so that
// page and those controls must exist before it is built.
CInsulatorPanel::CInsulatorPanel(CRecordFormDlg& host, CInsulatorEditorPresenter& presenter)
    : wxWindow(host.Page(0), wxID_ANY), host_(host), presenter_(presenter)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    const char* const titles[2] = {"Conductors", "Yoke / Grading Ring"};
    const std::vector<std::pair<const char*, int>> columns[2] = {
        {{"Number", 50}, {"Diameter", 80}, {"dy", 80}, {"dz", 80}},
        {{"Number", 50}, {"from dx", 55}, {"from dy", 55}, {"from dz", 55}, {"to dx", 45}, {"to dy", 45}, {"to dz", 45}}};
    const char* const empty[2] = {"No conductors found", "No Grading rings / Yokes found"};
    for (Rows rows : {Rows::SubConductors, Rows::Segments}) {
        const int n = Index(rows);
        column->Add(new wxStaticText(this, wxID_ANY, titles[n]), 0, wxTOP, n ? 8 : 0);
        auto* list = new CQuickList(this, wxID_ANY, wxDefaultPosition, wxSize(360, 110));
        for (const auto& [name, width] : columns[n]) list->AppendColumn(name, wxLIST_FORMAT_CENTRE, width);
        list->SetEmptyText(empty[n]);
        // The list holds no texts of its own: each cell is fetched from the presenter when needed,
        // so after a row change the item count must be set again, which Reload does.
        list->onGetCell = [this, rows](QuickListCell& cell) {
            cell.text = FromCoreText(presenter_.Cell(rows, cell.row, cell.column));
        };
        list->onDoubleClick = [this, rows] { EditRow(rows); };
        lists_[n] = list;
        column->Add(list, 1, wxEXPAND);
        auto* buttons = new wxBoxSizer(wxHORIZONTAL);
        const char* const labels[3] = {"Add", "Edit", "Delete"};
        for (int b = 0; b < 3; ++b) {
            auto* button = new wxButton(this, wxID_ANY, labels[b]);
            button->Bind(wxEVT_BUTTON, [this, rows, b](wxCommandEvent&) {
                if (b == 0) AddRow(rows);
                else if (b == 1) EditRow(rows);
                else DeleteRow(rows);
            });
            buttons_[n][b] = button;
            buttons->Add(button, 0, wxRIGHT, 6);
        }
        column->Add(buttons, 0, wxTOP, 4);
        Reload(rows);
    }
    row->Add(column, 1, wxEXPAND);
    sketch_ = new CSketchCtrl(this, presenter_.Sketch(), wxSize(240, 240));
    row->Add(sketch_, 0, wxLEFT, 8);
    SetSizer(row);

    // The fields the sketch follows, and the angle field's state.
    using Field = CInsulatorEditorPresenter::Field;
    host_.Control(Field::kStringKind)->Bind(wxEVT_RADIOBOX, [this](wxCommandEvent& e) {
        FieldsChanged();
        e.Skip();
    });
    for (Field field : {Field::kAngle, Field::kHeight})
        host_.Control(field)->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
            FieldsChanged();
            e.Skip();
        });
    // No event has fired yet, so the angle field's first state is set by hand.
    host_.Control(Field::kAngle)->Enable(presenter_.AngleEnabled());
}

CQuickList* CInsulatorPanel::List(Rows rows) const { return lists_[Index(rows)]; }

wxWindow* CInsulatorPanel::Button(Rows rows, int which) const { return buttons_[Index(rows)][which]; }

// The order matters: the presenter must have the new values before it is asked whether the angle
// applies and before the sketch repaints.
void CInsulatorPanel::FieldsChanged()
{
    host_.ReadControls();
    presenter_.SyncFromForm();
    host_.Control(CInsulatorEditorPresenter::kAngle)->Enable(presenter_.AngleEnabled());
    sketch_->Refresh();
}

void CInsulatorPanel::Reload(Rows rows)
{
    CQuickList* list = List(rows);
    list->SetItemCount(presenter_.RowCount(rows));
    list->FitColumns();
    list->Refresh();
    // The constructor reloads both lists before it creates the sketch, hence the test.
    if (sketch_) sketch_->Refresh();
}

// Carries texts both ways: they fill the fields in order, and surplus fields or texts are passed
// over. On OK they are replaced by one text per field; on cancel they stay untouched.
bool CInsulatorPanel::RunRowDialog(Rows rows, bool edit, StringList& texts)
{
    CRecordForm form(CInsulatorEditorPresenter::RowFormSpec(rows, edit));
    for (std::size_t i = 0; i < form.FieldCount() && i < texts.size(); ++i) form.SetText(i, texts[i]);
    CRecordFormDlg dialog(&host_, form, "InsulatorRowDialog");
    if (dialog.ShowModal() != wxID_OK) return false;
    texts.clear();
    for (std::size_t i = 0; i < form.FieldCount(); ++i) texts.push_back(form.Text(i));
    return true;
}

void CInsulatorPanel::AddRow(Rows rows)
{
    CQuickList* list = List(rows);
    StringList texts = presenter_.AddStartTexts(rows, list->GetSelectedItems());
    if (!RunRowDialog(rows, false, texts)) return;
    presenter_.AddRow(rows, texts);
    Reload(rows);
    // Rows count from 0, so with 3 rows after the add, row 2 is selected and scrolled into view.
    const int last = presenter_.RowCount(rows) - 1;
    list->SelectOnly(last);
    list->EnsureVisible(last);
}

// Serves the Edit button and a double click; does nothing unless exactly one row is selected.
void CInsulatorPanel::EditRow(Rows rows)
{
    const std::vector<int> selected = List(rows)->GetSelectedItems();
    if (selected.size() != 1) return;
    StringList texts = presenter_.RowTexts(rows, selected[0]);
    if (!RunRowDialog(rows, true, texts)) return;
    presenter_.ReplaceRow(rows, selected[0], texts);
    Reload(rows);
}

void CInsulatorPanel::DeleteRow(Rows rows)
{
    const std::vector<int> selected = List(rows)->GetSelectedItems();
    if (selected.size() != 1) return;
    presenter_.DeleteRow(rows, selected[0]);
    // Otherwise the selection could stay on the same index, which now belongs to the following row
    // or lies past the end.
    List(rows)->DeselectAll();
    Reload(rows);
}

// Returns true only when the dialog closed with OK and the presenter's Ok gave back nothing that
// tests true. Row changes reach the presenter at once, so after a false return it may already hold
// some of them.
bool RunInsulatorEditor(wxWindow* parent, CInsulatorEditorPresenter& presenter)
{
    CRecordFormDlg dialog(parent, presenter.Form(), "InsulatorDialog");
    // The lists and the sketch keep their own width; the fields take the rest.
    dialog.Page(0)->GetSizer()->Add(new CInsulatorPanel(dialog, presenter), 0, wxEXPAND | wxALL, 4);
    // The panel was added after the dialog was built, so the size is worked out again.
    dialog.Fit();
    dialog.CentreOnScreen();
    if (RunAtSavedPosition(dialog, [&dialog] { return dialog.ShowModal(); }) != wxID_OK) return false;
    presenter.SyncFromForm();
    return !presenter.Ok();
}
