#pragma once
// CSectionV9: one steel section, both a row of the embedded section database and
// a section that a model defines with a SECTION record.
//
// All properties are in inch-pound units: weight in pounds per foot, area in
// square inches, lengths in inches, moments of inertia in inches to the fourth,
// section moduli in inches cubed, RBS in kips. Metric catalogue rows are
// converted when they are read (Metric then stays 1 to say where they came from);
// nothing else converts section properties. The object owns only its text; the
// table or model that created it owns the object, and everyone else borrows it.
// Not synchronised: filled on the user-interface thread, read-only afterwards.

#include <cstdint>
#include <string>
#include <vector>

// Shape types (1 to 25) and member-code families (1 to 18).
enum SectionShapeType {
    SHAPE_DUMMY = 1,
    SHAPE_WELDED_ANGLE = 2,
    SHAPE_CRUCIFORM = 3,
    SHAPE_TWO_ANGLE_MODEL = 4,
    SHAPE_SINGLE_EQUAL = 5,
    SHAPE_SINGLE_UNEQUAL = 6,
    SHAPE_DOUBLE_EQUAL = 7,
    SHAPE_DOUBLE_LONG = 8,
    SHAPE_DOUBLE_SHORT = 9,
    SHAPE_W = 10,
    SHAPE_M = 11,
    SHAPE_S = 12,
    SHAPE_HP = 13,
    SHAPE_CHANNEL = 14,
    SHAPE_MC = 15,
    SHAPE_WT = 16,
    SHAPE_MT = 17,
    SHAPE_ST = 18,
    SHAPE_PIPE = 19,
    SHAPE_SQUARE_TUBE = 20,
    SHAPE_RECT_TUBE = 21,
    SHAPE_ROUND_TUBE = 22,
    SHAPE_GUY = 23,
    SHAPE_METRIC_SINGLE = 24,
    SHAPE_METRIC_DOUBLE = 25,
};

class CSectionV9 {
public:
    CSectionV9() = default;

    bool IsType(int t1) const;
    bool IsType(int t1, int t2) const;
    bool IsType(int t1, int t2, int t3) const;
    bool IsType(int t1, int t2, int t3, int t4) const;
    bool IsType(int t1, int t2, int t3, int t4, int t5) const;
    bool IsType(int t1, int t2, int t3, int t4, int t5, int t6, int t7, int t8, int t9) const;

    std::uint16_t SectionId = 0;  // 0 = none
    std::uint16_t MID = 0;        // stored, never interpreted
    std::uint16_t AVAIL = 0;      // availability code (0, 1, 2 in the catalogue)
    std::string Description;
    int ShapeType = 0;
    int Family = 0;
    std::uint8_t Metric = 0;      // 1: a metric catalogue row, converted on reading

    double Weight = 0.0;  // lb/ft
    double Area = 0.0;    // in^2
    double K = 0.0;       // in
    double X = 0.0;       // in
    double Y = 0.0;       // in
    double Ix = 0.0;      // in^4
    double Iy = 0.0;      // in^4
    double J = 0.0;       // in^4
    double Rx = 0.0;      // in
    double Ry = 0.0;      // in
    double Sx = 0.0;      // in^3
    double Sy = 0.0;      // in^3
    double WindWidth = 0.0;  // in
    double Leg1 = 0.0;    // in
    double Leg2 = 0.0;    // in
    double Th = 0.0;      // in
    double Rz = 0.0;      // in
    double bt = 0.0;      // ratio
    double Depth = 0.0;   // in
    double bf = 0.0;      // in
    double tf = 0.0;      // in
    double tw = 0.0;      // in
    double e0 = 0.0;      // in
    double Height = 0.0;  // in
    double Width = 0.0;   // in
    double RBS = 0.0;     // kips
    double WallTh = 0.0;  // in
    double OutDia = 0.0;  // in
    double Dia = 0.0;     // in
};

// The member-code family a section of that shape type receives (0 for 4, 22 and
// unknown types), and the shape type a family leads to (0 for unknown families).
int SectionTypeToFamily(int shapeType);
int FamilyToSectionType(int family);
// The member code text of a family, "EDM - Dummy" (1) to "MDE - Metric Double
// Angle Equal Legs" (18); empty for any other number.
const char* SectionFamilyText(int family);
// The texts of families 1 to 18, in order: the lists the member code is chosen from.
const std::vector<std::string>& SectionFamilyTexts();

// Fills `section` from one fixed-column catalogue row (metric rows converted);
// false when the row's code is not valid, the fields after the code then untouched.
bool ParseSectionRecord(const std::string& line, CSectionV9& section);
