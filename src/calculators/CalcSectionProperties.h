#pragma once
// One section-property calculation of the section property calculator: the
// shape number (0 to 10, the index in the calculator's shape list), its
// dimensions in inches, the computed properties and the texts the calculator
// lists. Callers write ShapeType and the dimensions directly and set
// NeedsCalculation; CalculateProperties validates the shape's dimensions
// (ErrorLines) or computes its properties (ResultLines). A dimension the shape
// does not use, and a property it does not compute, hold the largest double
// (Zx and Zy: 0). A dimension that is no finite number within
// kLargestFieldValue is refused by its field's name ("Error - invalid number
// in Th field"), and dimensions whose properties come out without a finite
// value are refused as a whole: no result line, record or drawing ever holds
// an infinity or not-a-number. The calculator's form, its drawing and its printout read it;
// so does the section record page after the calculator closes with OK.
// User-interface thread only; no hidden state between calculations except
// IceArea, which survives a calculation that stops at the checks.

#include "model/Common.h"

#include <string>

// Shape numbers of the calculator.
enum SectionShape : int {
    SectionSingleAngle = 0,
    SectionDoubleAngle = 1,
    SectionWideFlange = 2,
    SectionStructuralTee = 3,
    SectionStructuralTube = 4,
    SectionPipe = 5,
    SectionRectangle = 6,
    SectionChannel = 7,
    SectionBentPlate = 8,
    SectionTwoAngleCruciform = 9,
    SectionFourAngleCruciform = 10,
};
inline constexpr int kSectionShapeCount = 11;

// The written constants of the section formulas.
inline constexpr double kSectionPi = 3.14159265359;
inline constexpr double kSectionHalfPi = 1.570796326795;
inline constexpr double kSectionQuarterPi = 0.7853981633975;

class CCalcSectionProperties {
public:
    CCalcSectionProperties();
    virtual ~CCalcSectionProperties() = default;

    void CalculateProperties();
    // Property 21 to 38 (table of the section record page); 0 for any other
    // number. Calculates first when NeedsCalculation is set.
    double GetProperty(int number);
    std::string FormatResultLine(const std::string& name, double value) const;
    // Plastic section modulus of one angle about the equal-area axis parallel
    // to leg b; a is the leg across that axis, t the thickness.
    static double AnglePlasticModulus(double a, double b, double t);

    StringList ResultLines;
    StringList ErrorLines;
    bool NeedsCalculation = true;
    std::string NumberFormat = "%#6.6g";
    int ShapeType = 0;

    // Dimensions, inches.
    double Leg1 = 0.0, Leg2 = 0.0, Th = 0.0, Fillet = 0.0;
    double A = 0.0, B = 0.0, D = 0.0, D1 = 0.0, D2 = 0.0, Spacing = 0.0;
    double Bf = 0.0, Tf = 0.0, Tw = 0.0, Radius = 0.0, IceTh = 0.0;

    // Properties: sq inch, inch, inch^4, radians, inch^3.
    double Area = 0.0, Cgx = 0.0, Cgy = 0.0, Ix = 0.0, Iy = 0.0;
    double Alpha = 0.0, TanAlpha = 0.0, Rx = 0.0, Ry = 0.0, Sx = 0.0, Sy = 0.0;
    double Rz = 0.0, WindWidth = 0.0, J = 0.0, BOverT = 0.0, Zx = 0.0, Zy = 0.0, IceArea = 0.0;

private:
    void AddLine(const char* name, double value, const char* unit);
    bool PropertiesFinite() const;
    void Check(bool violated, const char* message);
    void CheckAngleLegs(double leg1, double leg2);
    void PrincipalAxes(double ixy);
    void RadiiOfGyration();
    void IceAreaFor(double width);

    void SingleAngle();
    void DoubleAngle();
    void WideFlange();
    void StructuralTee();
    void StructuralTube();
    void Pipe();
    void Rectangle();
    void Channel();
    void BentPlate();
    void Cruciform(int angles);
};
