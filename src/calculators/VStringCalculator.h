#pragma once
// The V-string load calculator without its window: nine input texts (the two
// joints' Y and Z in feet, the V's angle in degrees and height h in feet, the
// load Px, Py, Pz in kips at the apex), their reading with one error line on
// the first refusal, the statics that resolve the load into the forces the two
// legs put on their joints, the result lines, the sketch of the V and the
// printed lines. The apex lies h below joint 2 and h tan(angle) from it toward
// joint 1; the V swings about the joint line into the plane of the load, and a
// leg that would have to push carries nothing. A value beyond the fields' range
// (kLargestFieldValue) is refused by its field, and forces that do not balance
// the load to a millionth are refused as unresolved. Every text change recomputes
// everything. Stores nothing. User-interface thread only.

#include "calculators/CalculatorPrint.h"
#include "view/DeviceDrawing.h"
#include "model/Common.h"

#include <array>
#include <string>

enum VStringField : int {
    VStringJnt1Y = 0,
    VStringJnt1Z,
    VStringJnt2Y,
    VStringJnt2Z,
    VStringAngle,
    VStringH,
    VStringPx,
    VStringPy,
    VStringPz,
};
inline constexpr int kVStringFieldCount = 9;

// What the sketch draws from: the joints, the angle (degrees) and h.
struct VStringSketchValues {
    double y1 = 0.0, z1 = 0.0, y2 = 0.0, z2 = 0.0, angle = 0.0, h = 0.0;
};

inline constexpr std::uint32_t kVStringJoint1Colour = Rgb(255, 0, 0);
inline constexpr std::uint32_t kVStringJoint2Colour = Rgb(0, 0, 255);

class CVStringCalculator {
public:
    // The start values, calculated.
    CVStringCalculator();

    // The label of a field in the window ("Jnt1 Y" ... "Pz"), its name on the
    // printout ("H" for h) and its unit there.
    static const char* FieldLabel(int field);
    static const char* PrintName(int field);
    static const char* PrintUnit(int field);

    void SetText(int field, const std::string& text);
    const std::string& Text(int field) const { return texts_[field]; }

    // Empties the result lines, reads, and on success calculates; then copies
    // the sketch values.
    void OnInputChange();
    // 1 when all nine texts are usable; otherwise 0 after appending the one
    // error line of the first refusal.
    int ReadInputs();
    // A text of 1 to 15 characters (blanks trimmed) that is a number.
    bool IsValidNumber(int field) const;
    double GetValue(int field) const;
    // The statics; appends the result lines, or one error line when the
    // geometry leaves the forces undetermined.
    void CalculateForces();

    const StringList& ResultLines() const { return resultLines_; }
    double Value(int field) const { return values_[field]; }
    // Forces on joint 1 and joint 2 (X, Y, Z), kips, as entered; 0 until a
    // calculation succeeds.
    const std::array<double, 3>& Joint1Force() const { return joint1_; }
    const std::array<double, 3>& Joint2Force() const { return joint2_; }
    const VStringSketchValues& SketchValues() const { return sketch_; }

    // The sketch fitted into rect (circles at the joints, lines joint 1 to the
    // apex to joint 2). With no extent, or coordinates beyond the device, it
    // draws nothing.
    static DeviceDrawing DrawSketch(const VStringSketchValues& values, const DeviceRect& rect);
    // The control's painting: white, 10 units inside the client rectangle.
    DeviceDrawing PaintSketch(const DeviceRect& client) const;
    // The printout's text: "Input:", the nine inputs as typed with their
    // units, an empty line, "Results:" and the result lines after two blanks.
    StringList PrintLines() const;
    std::vector<PrintedLine> PrintText(const CalculatorPrintLayout& layout) const
    {
        return PlaceLines(PrintLines(), layout);
    }

private:
    std::array<std::string, kVStringFieldCount> texts_;
    std::array<double, kVStringFieldCount> values_{};
    StringList resultLines_;
    std::array<double, 3> joint1_{};
    std::array<double, 3> joint2_{};
    VStringSketchValues sketch_;
};
