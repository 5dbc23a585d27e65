/*
 * Runs the section calculator's window on screen, on paper and as a modal entry. A new shape or a
 * keystroke goes to form_, which recalculates, and Mirror then copies the form's state back into
 * the controls and asks for a repaint. The drawing control and the printout refer to that same
 * form, so screen and page show one calculation. Enter, Escape, OK, Cancel and the close box all
 * meet in End, which closes a modal dialog with a code and merely hides a modeless one.
 * RunSectionCalculator wraps the modal case and reads the values out before the dialog is gone.
 */
#include "calculators/ui/SectionCalculatorDlg.h"

#include "ui/ResizableDialog.h"
#include "ui/CoreText.h"
#include "calculators/DrawSection.h"
#include "ui/DevicePainter.h"
#include "ui/DrawEmf.h"
#include "ui/ResourceIds.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// The edits of rows 1 to 6 and their labels.
constexpr int kEditIds[kSectionInputRows] = {IDC_SECTION_CALC_EDIT1, IDC_SECTION_CALC_EDIT2, IDC_SECTION_CALC_EDIT3, IDC_SECTION_CALC_EDIT4, IDC_SECTION_CALC_EDIT5, IDC_SECTION_CALC_EDIT6};
// Runs parallel to kEditIds: entry k of both belongs to input row k, so the order must change in
// both together.
constexpr int kLabelIds[kSectionInputRows] = {IDC_SECTION_CALC_LABEL1, IDC_SECTION_CALC_LABEL2, IDC_SECTION_CALC_LABEL3, IDC_SECTION_CALC_LABEL4, IDC_SECTION_CALC_LABEL5, IDC_SECTION_CALC_LABEL6};

} // namespace

// ---- the drawing control

CDrawStatic2::CDrawStatic2(wxWindow* parent, wxWindowID id, const wxSize& size) : CSketchWindow(parent, id, size) {}

// Gives the display list without a paint event. Text can only be measured on a DC, so a one-pixel
// bitmap supplies one; it needs the control's font set, or the extents would be those of the
// default font.
DeviceDrawing CDrawStatic2::BuildDrawing()
{
    wxBitmap scratch(1, 1, 24);
    wxMemoryDC dc(scratch);
    dc.SetFont(GetFont());
    return BuildDrawing(dc);
}

DeviceDrawing CDrawStatic2::BuildDrawing(wxDC& dc)
{
    const wxSize client = GetClientSize();
    DeviceDrawing drawing;
    // The fill comes first because items are painted in list order; with Section null it is also
    // the whole drawing.
    drawing.items.push_back(DeviceFill{{0, 0, client.x, client.y}, kDeviceWhite});
    if (!Section) return drawing;
    const wxSize z = dc.GetTextExtent("Z");
    SectionTextMetrics metrics;
    metrics.zWidth = z.x;
    metrics.zHeight = z.y;
    metrics.lineHeight = dc.GetTextExtent("A").y;
    // The last two values are edges, not a width and height: a client area of 500 by 400 gives 10,
    // 10, 490, 390.
    const DeviceRect inner{10, 10, client.x - 10, client.y - 10};
    for (DeviceItem& item : CDrawSection().Draw(*Section, inner, metrics, false).items)
        drawing.items.push_back(std::move(item));
    return drawing;
}

// The rectangle passed in is not used, since BuildDrawing asks the control for its client size
// itself.
DeviceDrawing CDrawStatic2::Draw(wxDC& dc, const DeviceRect&) { return BuildDrawing(dc); }

// ---- the dialog

CCalcSectionPropertyDlg::CCalcSectionPropertyDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Section Property Calculator", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, kWindowName)
{
    auto* inputs = new wxBoxSizer(wxVERTICAL);
    inputs->Add(new wxStaticText(this, wxID_ANY, "Input (inch)"), 0, wxBOTTOM, FromDIP(6));
    wxArrayString names;
    for (const char* name : CSectionCalculatorForm::ShapeNames()) names.Add(name);
    shapes_ = new wxChoice(this, IDC_SECTION_CALC_SHAPES, wxDefaultPosition, FromDIP(wxSize(170, -1)), names);
    inputs->Add(shapes_, 0, wxBOTTOM, FromDIP(8));
    rows_ = new wxBoxSizer(wxVERTICAL);
    for (int row = 0; row < kSectionInputRows; ++row) {
        const std::size_t k = static_cast<std::size_t>(row);
        labels_[k] = new wxStaticText(this, kLabelIds[row], "", wxDefaultPosition, FromDIP(wxSize(60, -1)));
        edits_[k] = new wxTextCtrl(this, kEditIds[row], FromCoreText(form_.RowText(row)), wxDefaultPosition,
                                   FromDIP(wxSize(95, -1)));
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        line->Add(labels_[k], 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(6));
        line->Add(edits_[k], 0, wxALIGN_CENTER_VERTICAL);
        rows_->Add(line, 0, wxBOTTOM, FromDIP(3));
        rowSizers_[k] = line;
        // Bound after the edit has received its first text, so construction cannot run OnRowText;
        // that would call Mirror while results_ and drawing_ are still null. The row is captured
        // by value because the loop variable is gone when the event comes.
        edits_[k]->Bind(wxEVT_TEXT, [this, row](wxCommandEvent&) { OnRowText(row); });
        // Focus in one of the first five rows shows the shape's sketch again.
        if (row < kSectionInputRows - 1)
            edits_[k]->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
                ShowShapeSketch();
                // Without Skip the native edit would miss its own focus handling, such as showing
                // the caret.
                e.Skip();
            });
    }
    inputs->Add(rows_, 0);

    sketch_ = new CDrawEmf(this, IDC_SECTION_CALC_SKETCH, wxDefaultPosition, FromDIP(wxSize(200, 200)));
    auto* upper = new wxBoxSizer(wxHORIZONTAL);
    upper->Add(inputs, 0, wxRIGHT, FromDIP(12));
    upper->Add(sketch_, 0);

    results_ = new wxListBox(this, IDC_SECTION_CALC_RESULTS, wxDefaultPosition, FromDIP(wxSize(380, 380)), 0, nullptr,
                             wxLB_SINGLE | wxLB_HSCROLL);
    // The family is named beside the face so that a system without that face still chooses a
    // fixed-pitch font.
    results_->SetFont(wxFont(wxFontInfo(9).Family(wxFONTFAMILY_TELETYPE).FaceName(CourierNewFace())));
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(upper, 0, wxBOTTOM, FromDIP(8));
    left->Add(new wxStaticText(this, wxID_ANY, "Results"), 0, wxBOTTOM, FromDIP(4));
    left->Add(results_, 1, wxEXPAND);

    drawing_ = new CDrawStatic2(this, IDC_SECTION_CALC_DRAWING, FromDIP(wxSize(500, 500)));
    // Points at the form's own calculation, not a copy, so a Refresh is enough to show new
    // results.
    drawing_->Section = &form_.Calculation();
    wxSizer* buttons = PreviewPrintButtons(this, ID_PREVIEW, ID_PRINT);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(drawing_, 1, wxEXPAND);
    right->Add(buttons, 0, wxEXPAND | wxTOP, FromDIP(8));

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(left, 0, wxEXPAND | wxALL, FromDIP(8));
    top->Add(right, 1, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, FromDIP(8));
    SetSizer(top);

    shapes_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnShape(); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Print(); }, ID_PRINT);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Preview(); }, ID_PREVIEW);
    // These handlers do not skip, so wxDialog's default treatment of OK and Cancel does not run
    // and End alone decides what happens.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { End(SectionEntryEnd::Ok); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { End(SectionEntryEnd::Escape); }, wxID_CANCEL);
    Bind(wxEVT_CHAR_HOOK, &CCalcSectionPropertyDlg::OnCharHook, this);
    Bind(wxEVT_CLOSE_WINDOW, &CCalcSectionPropertyDlg::OnClose, this);

    // As it opens: "Single Angle", its rows, sketch 329 and the default angle's lines.
    // Sized with all six rows shown, so that every shape's rows fit.
    Fit();
    shapes_->SetSelection(form_.ShapeType());
    Mirror();
    Centre();
}

// Safe to call after any change of the form, because nothing in it raises an event that leads back
// to the form.
void CCalcSectionPropertyDlg::Mirror()
{
    for (int row = 0; row < kSectionInputRows; ++row) {
        const std::size_t k = static_cast<std::size_t>(row);
        const std::string label = CSectionCalculatorForm::RowLabel(form_.ShapeType(), row);
        labels_[k]->SetLabel(FromCoreText(label));
        // An empty label means the shape has no such row. If rows 3 and 4 are empty, the line of
        // row 5 moves up directly below row 2 at the next layout.
        rows_->Show(rowSizers_[k], !label.empty(), true);
        // Texts the user is typing stay as they are; the form holds the same.
        const wxString text = FromCoreText(form_.RowText(row));
        // ChangeValue, unlike SetValue, sends no wxEVT_TEXT; otherwise OnRowText would call Mirror
        // again from inside Mirror. Skipping equal texts also keeps the caret where the user is
        // typing.
        if (edits_[k]->GetValue() != text) edits_[k]->ChangeValue(text);
    }
    rows_->Layout();
    Layout();
    if (shapes_->GetSelection() != form_.ShapeType()) shapes_->SetSelection(form_.ShapeType());
    ShowShapeSketch();
    // Frozen while it is emptied and refilled, which happens on each keystroke and would flicker.
    results_->Freeze();
    results_->Clear();
    for (const std::string& line : form_.Results()) results_->Append(FromCoreText(line));
    results_->Thaw();
    drawing_->Refresh();
}

void CCalcSectionPropertyDlg::ShowShapeSketch()
{
    const int id = CSectionCalculatorForm::SketchId(form_.ShapeType());
    // An id of 0 leaves the previous picture standing.
    if (id != 0) sketch_->SetEmf(id);
}

void CCalcSectionPropertyDlg::OnShape()
{
    const int shape = shapes_->GetSelection();
    // Keeps wxNOT_FOUND, which is -1, from reaching the form as a shape number.
    if (shape == wxNOT_FOUND) return;
    form_.SelectShape(shape);
    Mirror();
}

void CCalcSectionPropertyDlg::OnRowText(int row)
{
    form_.SetRowText(row, ToCoreText(edits_[static_cast<std::size_t>(row)]->GetValue()));
    Mirror();
}

void CCalcSectionPropertyDlg::End(SectionEntryEnd how)
{
    // EndModal may only be called while ShowModal is running, so this test must come first.
    if (IsModal()) {
        // The form has the last word: its result, not the key pressed, selects the return code,
        // and anything other than Ok becomes wxID_CANCEL.
        const SectionEntryResult result = EndSectionEntry(form_, how);
        Mirror();
        EndModal(result == SectionEntryResult::Ok ? wxID_OK : wxID_CANCEL);
        return;
    }
    // The tool: Enter and OK read the rows once more; every ending only hides.
    if (how == SectionEntryEnd::Enter || how == SectionEntryEnd::Ok) {
        // Read first, then update, so that the result lines come from the values just read. Escape
        // and the close box skip this and hide the window as it stands.
        form_.ReadInputs();
        form_.UpdateResults();
        Mirror();
    }
    Hide();
}

// The hook sees a key before the focused control does. Returning without Skip consumes it; the
// other keys must be skipped or nothing could be typed into the edits.
void CCalcSectionPropertyDlg::OnCharHook(wxKeyEvent& event)
{
    switch (event.GetKeyCode()) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        // Enter on a button presses the button.
        if (dynamic_cast<wxButton*>(FindFocus())) break;
        End(SectionEntryEnd::Enter);
        return;
    case WXK_ESCAPE: End(SectionEntryEnd::Escape); return;
    default: break;
    }
    event.Skip();
}

void CCalcSectionPropertyDlg::OnClose(wxCloseEvent& event)
{
    // A close that cannot be refused, such as Close(true), goes on to the default handling.
    // Otherwise the veto keeps the window alive and End hides it or ends the modal loop.
    if (!event.CanVeto()) {
        event.Skip();
        return;
    }
    event.Veto();
    End(SectionEntryEnd::CloseBox);
}

CCalculatorPrintout* CCalcSectionPropertyDlg::MakePrintout(PrintClock clock)
{
    // The printout keeps a reference to form_, so it must not outlive this dialog.
    return new CSectionPrintout(form_, std::move(clock));
}

void CCalcSectionPropertyDlg::Print() { PrintCalculatorPage(this, MakePrintout()); }

void CCalcSectionPropertyDlg::Preview()
{
    // Two separate objects, because a wxWidgets preview shows pages from one printout and prints
    // from the other.
    PreviewCalculatorPage(this, MakePrintout(), MakePrintout(), "Section Property Calculator");
}

// ---- the printout

CSectionPrintout::CSectionPrintout(CSectionCalculatorForm& form, PrintClock clock)
    : CCalculatorPrintout("QUARB9", std::move(clock)), form_(form)
{
}

void CSectionPrintout::DrawBody(wxDC& dc, const CalculatorPrintLayout& layout)
{
    DrawPicture(dc, CSectionCalculatorForm::SketchId(form_.ShapeType()), layout.pictureSquare);
    // The drawing in the print font, framed two units wide.
    SectionTextMetrics metrics;
    // Measured on the printing DC, as the screen's extents would not match the print font.
    const wxSize z = dc.GetTextExtent("Z");
    metrics.zWidth = z.x;
    metrics.zHeight = z.y;
    metrics.lineHeight = dc.GetTextExtent("A").y;
    // Painting the drawing may leave another font and other text settings on the DC, so the font
    // is kept here and put back, with background mode and colour, before the lines are written.
    const wxFont font = dc.GetFont();
    PaintDrawing(dc, CDrawSection().Draw(form_.Calculation(), layout.drawingSquare, metrics, true));
    dc.SetFont(font);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(*wxBLACK);
    DrawLines(dc, SectionPrintText(&form_, layout));
}

std::optional<SectionRecordValues> RunSectionCalculator(wxWindow* parent)
{
    // A new dialog each time, so no inputs carry over from an earlier call. It lives on the stack,
    // and the values are read while it still exists.
    CCalcSectionPropertyDlg dialog(parent);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return ReadSectionRecordValues(dialog.Form().Calculation());
}
