#pragma once
// The section property calculator's form without its window: the shape list,
// the six input rows (label, text, visibility and packed position per shape),
// the shape sketches, the reading of the row texts into the calculation and
// the results list. It owns the calculation; the window binds its controls to
// this object and repaints the drawing (CDrawSection) after every change.
// Also what the section record page reads when the calculator closes with OK,
// and the calculator's printed lines and page layout.
// User-interface thread only.

#include "calculators/CalcSectionProperties.h"
#include "calculators/CalculatorPrint.h"
#include "view/DeviceDrawing.h"

#include <array>
#include <string>
#include <vector>

inline constexpr int kSectionInputRows = 6;

// One visible input row after packing: row 0 to 5, its label and the position
// (0 = top) at which it stands.
struct SectionInputRow {
    int row = 0;
    std::string label;
    int position = 0;
};

class CSectionCalculatorForm {
public:
    CSectionCalculatorForm();

    // The names of the shape list, in ShapeType order.
    static const std::array<const char*, kSectionShapeCount>& ShapeNames();
    // The label of row 0..5 for a shape; "" when the shape hides the row.
    static const char* RowLabel(int shapeType, int row);
    // The "emf" resource of the shape's sketch; 0 for a shape outside 0 to 10.
    static int SketchId(int shapeType);

    // The shape list's selection: re-lays out the rows, reads the inputs and
    // recalculates.
    void SelectShape(int shapeType);
    // A row's text as typed; reads and recalculates as every keystroke does.
    void SetRowText(int row, const std::string& text);
    // "" for a row outside 0 to 5, as SetRowText ignores one.
    const std::string& RowText(int row) const;
    int ShapeType() const { return calculation_.ShapeType; }

    // Visible rows, top to bottom without gaps.
    std::vector<SectionInputRow> VisibleRows() const;
    // The six texts into the calculation: every shape dimension and the listed
    // properties to the largest double, the shape's rows into their
    // dimensions (a text reads as its leading number, 0 when it has none),
    // row 6 into IceTh; NeedsCalculation set.
    void ReadInputs();
    // Recalculates when needed and copies the result lines.
    void UpdateResults();
    const StringList& Results() const { return results_; }

    CCalcSectionProperties& Calculation() { return calculation_; }

private:
    CCalcSectionProperties calculation_;
    std::array<std::string, kSectionInputRows> rowTexts_;
    StringList results_;
};

// What the section record page takes from the calculation after OK: the shape,
// the dimensions as stored (largest double where the shape has none) and
// properties 21 to 25 and 28 to 35 through GetProperty.
struct SectionRecordValues {
    int shapeType = 0;
    double D = 0, D1 = 0, D2 = 0, A = 0, B = 0, Leg1 = 0, Leg2 = 0, Th = 0, Bf = 0, Tf = 0, Tw = 0;
    double Area = 0, Cgx = 0, Cgy = 0, Ix = 0, Iy = 0, Rx = 0, Ry = 0, Sx = 0, Sy = 0, Rz = 0, WindWidth = 0, J = 0,
           BOverT = 0;
};
SectionRecordValues ReadSectionRecordValues(CCalcSectionProperties& calculation);

// How the user ends the calculator when the section record page runs it
// modally: Enter and the OK command read the row texts once more first; the
// close box (or Alt+F4, or the system menu's Close) ends without that read;
// Escape cancels.
enum class SectionEntryEnd { Enter, Ok, CloseBox, Escape };
enum class SectionEntryResult { Ok, Cancel };
// The modal entry's end code. While the calculation has error lines the entry
// ends with Cancel whatever the user chose, so that dimensions the checks
// refused (whose properties hold the largest double) never reach the section
// record; a valid section ends with OK. Brings the calculation up to date.
SectionEntryResult EndSectionEntry(CSectionCalculatorForm& form, SectionEntryEnd how);

// The section calculator's printed input lines for a shape: (name, row 1..6).
std::vector<std::pair<std::string, int>> SectionPrintInputs(int shapeType);
// "Input:", one "  name = text inches" line per input as typed, an empty line,
// "Results:" and every result line after two blanks, one line height apart
// from the text origin. A form without a calculation prints its error line.
std::vector<PrintedLine> SectionPrintText(CSectionCalculatorForm* form, const CalculatorPrintLayout& layout);
