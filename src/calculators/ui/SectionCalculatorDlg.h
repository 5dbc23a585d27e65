#pragma once
// "Section Property Calculator": the window of CSectionCalculatorForm
// (calculators/SectionCalculatorForm.h). The shape list, the six input rows
// (the shape's rows shown from the top without gaps, "Ice Th" last), the
// sketch of the shape (a CDrawEmf), the scaled drawing of the section
// (CDrawStatic2, painting CDrawSection's display list) and the result lines;
// "Print" prints the page, "Preview" shows it first. Every change goes to the
// form, which reads and recalculates; the window converts no number itself.
//
// Two uses: the main frame's modeless tool (closing, Enter and Escape only
// hide it; it keeps its inputs), and the section record page's modal entry
// (RunSectionCalculator), which ends with OK or Cancel by the form's rule
// (EndSectionEntry: never OK while error lines stand).

#include "calculators/SectionCalculatorForm.h"
#include "calculators/ui/CalculatorControls.h"
#include "calculators/ui/CalculatorPrintout.h"
#include "ui/ResourceIds.h"

#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/window.h>

#include <array>
#include <optional>

class CDrawEmf;
class wxDC;
class wxButton;
class wxChoice;
class wxListBox;
class wxSizer;
class wxStaticText;
class wxTextCtrl;

// The section drawing control: white, a sunken edge, and 10 units inside it
// the section of Section (nothing while it is null), composed in a back
// buffer. Texts in the control's font, measured for "Z" and "A".
class CDrawStatic2 : public CSketchWindow {
public:
    CDrawStatic2(wxWindow* parent, wxWindowID id, const wxSize& size);

    CCalcSectionProperties* Section = nullptr;

    // The display list for the current client size (texts measured on dc).
    DeviceDrawing BuildDrawing();
    DeviceDrawing BuildDrawing(wxDC& dc);

protected:
    DeviceDrawing Draw(wxDC& dc, const DeviceRect& client) override;
};

class CCalcSectionPropertyDlg : public wxDialog {
public:
    static constexpr const char* kWindowName = "SectionPropertyCalculator";
    static constexpr int ID_PRINT = IDC_SECTION_CALC_PRINT;
    static constexpr int ID_PREVIEW = IDC_SECTION_CALC_PREVIEW;

    explicit CCalcSectionPropertyDlg(wxWindow* parent);

    CSectionCalculatorForm& Form() { return form_; }
    // The form's state into the controls: rows, sketch, results, drawing.
    void Mirror();

    // Ends the dialog as the user's key or the frame would: modal, with the
    // form's end code; modeless, by hiding.
    void End(SectionEntryEnd how);

    // The page's printout (the caller owns it).
    CCalculatorPrintout* MakePrintout(PrintClock clock = LocalPrintTime);
    void Print();
    void Preview();

    // Test access.
    wxChoice* ShapeList() const { return shapes_; }
    wxTextCtrl* RowEdit(int row) const { return edits_[static_cast<std::size_t>(row)]; }
    wxStaticText* RowLabel(int row) const { return labels_[static_cast<std::size_t>(row)]; }
    CDrawEmf* Sketch() const { return sketch_; }
    CDrawStatic2* Drawing() const { return drawing_; }
    wxListBox* Results() const { return results_; }

private:
    void OnShape();
    void OnRowText(int row);
    void OnCharHook(wxKeyEvent& event);
    void OnClose(wxCloseEvent& event);
    void ShowShapeSketch();

    CSectionCalculatorForm form_;
    wxChoice* shapes_ = nullptr;
    std::array<wxStaticText*, kSectionInputRows> labels_{};
    std::array<wxTextCtrl*, kSectionInputRows> edits_{};
    std::array<wxSizer*, kSectionInputRows> rowSizers_{};
    wxSizer* rows_ = nullptr;
    CDrawEmf* sketch_ = nullptr;
    CDrawStatic2* drawing_ = nullptr;
    wxListBox* results_ = nullptr;
};

// The section printout: the shape's sketch, the drawing in the print font, the
// inputs as typed and the result lines.
class CSectionPrintout : public CCalculatorPrintout {
public:
    CSectionPrintout(CSectionCalculatorForm& form, PrintClock clock = LocalPrintTime);

protected:
    void DrawBody(wxDC& dc, const CalculatorPrintLayout& layout) override;

private:
    CSectionCalculatorForm& form_;
};

// The section record page's "Calculate...": the calculator without a parent
// window, run modally. The values to take on OK; nothing on Cancel (Escape, or
// any ending while the checks refuse the section).
std::optional<SectionRecordValues> RunSectionCalculator(wxWindow* parent = nullptr);
