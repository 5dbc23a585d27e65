#pragma once
// "VString Load Calculator": the window of CVStringCalculator
// (calculators/VStringCalculator.h). The nine edits in their group boxes, the
// result lines, picture 322 and the sketch of the V (CDrawStaticVString,
// painting the calculator's PaintSketch); "Print" prints the page, "Preview"
// shows it first. Every keystroke goes to the calculator, which reads and
// recalculates; the window converts no number itself. Closing only hides it.

#include "calculators/VStringCalculator.h"
#include "calculators/ui/CalculatorPrintout.h"

#include "calculators/ui/CalculatorControls.h"
#include "ui/ResourceIds.h"

#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/window.h>

#include <array>

class CDrawEmf;
class wxListBox;
class wxTextCtrl;

// The sketch control: white, a sunken edge and the V 10 units inside it.
class CDrawStaticVString : public CSketchWindow {
public:
    CDrawStaticVString(wxWindow* parent, wxWindowID id, const wxSize& size, const CVStringCalculator& calculator);

protected:
    DeviceDrawing Draw(wxDC& dc, const DeviceRect& client) override;

private:
    const CVStringCalculator& calculator_;
};

class CVStringDlg : public wxDialog {
public:
    static constexpr const char* kWindowName = "VStringLoadCalculator";
    static constexpr int ID_PRINT = IDC_VSTRING_PRINT;
    static constexpr int ID_PREVIEW = IDC_VSTRING_PREVIEW;

    explicit CVStringDlg(wxWindow* parent);

    CVStringCalculator& Calculator() { return calculator_; }
    void Mirror();

    // The page's printout (the caller owns it).
    CCalculatorPrintout* MakePrintout(PrintClock clock = LocalPrintTime);
    void Print();
    void Preview();

    // Test access.
    wxTextCtrl* Edit(int field) const { return edits_[static_cast<std::size_t>(field)]; }
    wxListBox* Results() const { return results_; }
    CDrawEmf* Picture() const { return picture_; }
    CDrawStaticVString* Sketch() const { return sketch_; }

private:
    CVStringCalculator calculator_;
    std::array<wxTextCtrl*, kVStringFieldCount> edits_{};
    wxListBox* results_ = nullptr;
    CDrawEmf* picture_ = nullptr;
    CDrawStaticVString* sketch_ = nullptr;
};

// The V-string printout: picture 322, the sketch for the printer's square and
// the calculator's print lines.
class CVStringPrintout : public CCalculatorPrintout {
public:
    CVStringPrintout(const CVStringCalculator& calculator, PrintClock clock = LocalPrintTime);

protected:
    void DrawBody(wxDC& dc, const CalculatorPrintLayout& layout) override;

private:
    const CVStringCalculator& calculator_;
};
