#pragma once
// The connection rupture tool without its window: the thickness, Fy and Fu
// texts, the hole-damage choice, the hole rows (the master copy of the holes,
// texts as entered, numbered from 1), the result and details texts, the
// segment list and the sketch of holes and path. Every change recalculates
// from the rows; a text counts as its leading number (0 when it has none), and
// a value that is no finite number in range, or a negative thickness, Fy, Fu
// or diameter, is refused: the result text names the field
// ("Error - invalid number in Fy field") and nothing is calculated. The window binds its controls to this object and asks the user for
// hole texts itself. Keeps nothing in the profile. User-interface thread only.

#include "view/Draw2D.h"
#include "calculators/RuptureCalcs.h"

#include <string>
#include <vector>

struct RuptureHoleRow {
    std::string number;  // "1", "2", ...
    std::string x;
    std::string y;
    std::string diameter;
};

class CRuptureTool {
public:
    // The defaults and the three default holes, recalculated: the window as it
    // opens.
    CRuptureTool();

    void SetThicknessText(const std::string& text);
    void SetFyText(const std::string& text);
    void SetFuText(const std::string& text);
    void SetHoleDamage(bool include);

    // The Add button after its dialog's OK.
    void AddHole(const std::string& x, const std::string& y, const std::string& diameter);
    // Edit and Delete act on the selected row (-1: none). Without a selection
    // they show "Please select an item to edit" or "... to delete" and change
    // nothing. The window checks first with CanEdit before it opens the hole
    // dialog.
    bool CanEdit(int selectedRow) const;
    bool EditHole(int selectedRow, const std::string& x, const std::string& y, const std::string& diameter);
    bool DeleteHole(int selectedRow);
    // The segment list's selection: its entry text (empty when none).
    void SelectSegment(const std::string& label);

    void Recalculate();

    const std::string& ThicknessText() const { return thicknessText_; }
    const std::string& FyText() const { return fyText_; }
    const std::string& FuText() const { return fuText_; }
    bool HoleDamage() const { return holeDamage_; }
    const std::vector<RuptureHoleRow>& Rows() const { return rows_; }
    const std::string& ResultText() const { return resultText_; }
    const std::string& DetailsText() const { return detailsText_; }
    const std::vector<std::string>& SegmentLabels() const { return segmentLabels_; }
    const RuptureCalcs& Calculation() const { return calcs_; }
    const CDraw2D& Sketch() const { return sketch_; }
    // The sketch fitted into the control's client rectangle, 10 units inside
    // its edges, on white.
    DeviceDrawing DrawSketch(const DeviceRect& client) const;

private:
    // The first refused field's message; "" when every value may be used.
    std::string Refusal() const;
    void AddHoleRow(const std::string& x, const std::string& y, const std::string& diameter);
    void LoadHolesFromList();
    void BuildSketch();
    void AddCircle(double x, double y, double radius);
    bool ValidRow(int row) const { return row >= 0 && row < static_cast<int>(rows_.size()); }

    std::string thicknessText_ = "0.1875";
    std::string fyText_ = "50";
    std::string fuText_ = "65";
    bool holeDamage_ = true;
    std::string resultText_;
    std::string detailsText_;
    std::vector<RuptureHoleRow> rows_;
    std::vector<std::string> segmentLabels_;
    RuptureCalcs calcs_;
    CDraw2D sketch_;
};
