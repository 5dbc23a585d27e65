/*
 * Runs the V-string load calculator's window and its printed page. Each keystroke in an edit is
 * stored in calculator_ under its field number, and Mirror then rebuilds the result list and has
 * the sketch repainted. Sketch control and printout hold references to that one calculator, so
 * they show its current state and depend on the dialog staying alive. Closing the window hides it
 * and keeps the inputs, unless the close cannot be refused.
 */
#include "calculators/ui/VStringDlg.h"

#include "ui/ResizableDialog.h"
#include "ui/CoreText.h"
#include "ui/ResourceIds.h"
#include "view/CalculatorPictures.h"
#include "ui/DevicePainter.h"
#include "ui/DrawEmf.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Indexed by field number, like kUnits and edits_; entry 4, for example, is the angle, whose unit
// is "Degrees". A new or moved field needs the same change in both tables.
constexpr int kEditIds[kVStringFieldCount] = {IDC_VSTRING_JOINT1_Y, IDC_VSTRING_JOINT1_Z, IDC_VSTRING_JOINT2_Y, IDC_VSTRING_JOINT2_Z, IDC_VSTRING_ANGLE, IDC_VSTRING_H, IDC_VSTRING_PX, IDC_VSTRING_PY, IDC_VSTRING_PZ};
constexpr const char* kUnits[kVStringFieldCount] = {"feet", "feet", "feet", "feet", "Degrees",
                                                    "feet", "kips", "kips", "kips"};

} // namespace

// ---- sketch

CDrawStaticVString::CDrawStaticVString(wxWindow* parent, wxWindowID id, const wxSize& size,
                                       const CVStringCalculator& calculator)
    : CSketchWindow(parent, id, size), calculator_(calculator)
{
}

// The DC is not needed here: the calculator composes the sketch from the client rectangle alone.
DeviceDrawing CDrawStaticVString::Draw(wxDC&, const DeviceRect& client) { return calculator_.PaintSketch(client); }

// ---- the calculator

CVStringDlg::CVStringDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "VString Load Calculator", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, kWindowName)
{
    auto* intro = new wxStaticText(this, wxID_ANY,
                                   "This tool converts v-string loads to the attaching joints. Loads are "
                                   "automatically calculated as the information is entered.");
    intro->Wrap(FromDIP(520));

    // Four groups of fields; the third group's caption repeats the second's.
    const struct {
        // Both ends of a range are included, and together the ranges must cover each field once: 2
        // + 2 + 2 + 3 make the nine. A field left out would have a null entry in edits_.
        const char* caption;
        int first, last;
    } groups[] = {{"Jnt 1 coordinates", VStringJnt1Y, VStringJnt1Z},
                  {"Jnt 2 coordinates", VStringJnt2Y, VStringJnt2Z},
                  {"Jnt 2 coordinates", VStringAngle, VStringH},
                  {"Loads", VStringPx, VStringPz}};
    auto* inputs = new wxBoxSizer(wxVERTICAL);
    for (const auto& group : groups) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, group.caption);
        auto* grid = new wxFlexGridSizer(3, FromDIP(wxSize(6, 4)));
        for (int field = group.first; field <= group.last; ++field) {
            const std::size_t k = static_cast<std::size_t>(field);
            // The static box, not the dialog, is the parent of the fields, as wxWidgets advises
            // for controls inside a wxStaticBoxSizer.
            edits_[k] = AddUnitField(box->GetStaticBox(), grid, kEditIds[field], CVStringCalculator::FieldLabel(field),
                                     kUnits[field], FromCoreText(calculator_.Text(field)), 50);
            // The handler is attached once the edit holds its starting text, so Mirror is not
            // reached before the list and sketch exist. It captures the field number by value,
            // since the loop variable does not live on.
            edits_[k]->Bind(wxEVT_TEXT, [this, field](wxCommandEvent&) {
                calculator_.SetText(field, ToCoreText(edits_[static_cast<std::size_t>(field)]->GetValue()));
                Mirror();
            });
        }
        box->Add(grid, 0, wxALL, FromDIP(4));
        inputs->Add(box, 0, wxEXPAND | wxBOTTOM, FromDIP(4));
    }

    // The lambda creates the sketch and stores it in sketch_ in one step; Mirror uses that pointer
    // without a null check.
    wxSizer* pictures = PictureAndSketch(this, IDC_VSTRING_PICTURE, kVStringPicture, wxSize(240, 240), wxVERTICAL, 6, picture_, [this] {
        return sketch_ = new CDrawStaticVString(this, IDC_VSTRING_SKETCH, FromDIP(wxSize(240, 200)), calculator_);
    });

    auto* upper = new wxBoxSizer(wxHORIZONTAL);
    upper->Add(inputs, 0, wxRIGHT, FromDIP(10));
    upper->Add(pictures, 1, wxEXPAND);

    // Short enough that the window fits a screen 800 pixels tall; the list scrolls.
    results_ = new wxListBox(this, IDC_VSTRING_RESULTS, wxDefaultPosition, FromDIP(wxSize(520, 150)), 0, nullptr,
                             wxLB_SINGLE | wxLB_HSCROLL);
    results_->SetFont(wxFont(wxFontInfo(9).Family(wxFONTFAMILY_TELETYPE).FaceName(CourierNewFace())));
    wxSizer* buttons = PreviewPrintButtons(this, ID_PREVIEW, ID_PRINT);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(intro, 0, wxALL, FromDIP(8));
    top->Add(upper, 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(8));
    top->Add(new wxStaticText(this, wxID_ANY, "Results"), 0, wxLEFT | wxTOP, FromDIP(8));
    top->Add(results_, 1, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(8));
    top->Add(buttons, 0, wxEXPAND | wxALL, FromDIP(8));
    // The window is sized before Mirror fills the list, so the length of the result lines has no
    // influence on it.
    SetSizerAndFit(top);
    Centre();

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Print(); }, ID_PRINT);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Preview(); }, ID_PREVIEW);
    // Closing, Escape and Enter only hide the tool.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        const int key = e.GetKeyCode();
        // Enter hides the window only when the focus is not on a button; on "Print" or "Preview"
        // the key is skipped and presses that button. With no focused window the cast gives null,
        // and Enter hides.
        if (key == WXK_ESCAPE ||
            ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !dynamic_cast<wxButton*>(FindFocus()))) {
            Hide();
            return;
        }
        e.Skip();
    });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        // A forced close must pass through to the default handling; vetoing is allowed only when
        // CanVeto says so.
        if (!e.CanVeto()) {
            e.Skip();
            return;
        }
        e.Veto();
        Hide();
    });
    // Comes last because it needs both results_ and sketch_; it shows the results of the
    // calculator's starting values.
    Mirror();
}

// Writes only what is derived from the inputs. The edits are left alone, as they are the source of
// the texts, so typing is not disturbed and no text event comes back.
void CVStringDlg::Mirror()
{
    results_->Freeze();
    results_->Clear();
    for (const std::string& line : calculator_.ResultLines()) results_->Append(FromCoreText(line));
    results_->Thaw();
    sketch_->Refresh();
}

CCalculatorPrintout* CVStringDlg::MakePrintout(PrintClock clock)
{
    // Refers to calculator_ and copies none of its values, so the page shows the state at the time
    // of drawing.
    return new CVStringPrintout(calculator_, std::move(clock));
}

void CVStringDlg::Print() { PrintCalculatorPage(this, MakePrintout()); }

void CVStringDlg::Preview()
{
    // One printout is for the preview's pages, the other for printing from it; they cannot be the
    // same object.
    PreviewCalculatorPage(this, MakePrintout(), MakePrintout(), "VString Load Calculator");
}

// ---- the printout

CVStringPrintout::CVStringPrintout(const CVStringCalculator& calculator, PrintClock clock)
    : CCalculatorPrintout("QUARB9", std::move(clock)), calculator_(calculator)
{
}

// Picture first, then sketch, then text. The sketch is composed anew for the printer's square from
// the current values, not scaled from the screen's drawing.
void CVStringPrintout::DrawBody(wxDC& dc, const CalculatorPrintLayout& layout)
{
    DrawPicture(dc, kVStringPicture, layout.pictureSquare);
    // Kept because painting the sketch can change the DC's font; the lines below need the print
    // font again, on a transparent background so that they do not blot out what lies beneath.
    const wxFont font = dc.GetFont();
    PaintDrawing(dc, CVStringCalculator::DrawSketch(calculator_.SketchValues(), layout.drawingSquare));
    dc.SetFont(font);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(*wxBLACK);
    DrawLines(dc, calculator_.PrintText(layout));
}
