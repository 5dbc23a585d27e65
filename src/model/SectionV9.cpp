/*
 * Turns fixed-column catalogue rows into sections and maps between shape types, member-code
 * families and the family texts. One shape table drives both the reading of a row's code and the
 * family the section receives. Parsing takes the identity and metric flag first, resolves the code
 * with that flag, reads the common properties, then hands five shared columns to fields that
 * depend on the shape type. Metric rows are converted last, so callers receive inch-pound values
 * whatever the row's origin. The family lookups use small fixed tables and return zero or an empty
 * text for numbers outside them.
 */
#include "model/SectionV9.h"

#include "model/NumberText.h"
#include "model/TextFiles.h"

#include <cstring>

namespace {

// A code alone does not identify a row of this table: "SE" is type 5 without the metric flag and
// type 24 with it, and "DE" is 7 or 25 in the same way. Shape types are unique, so a search by
// type finds at most one entry.
struct ShapeInfo {
    const char* code;  // catalogue code
    int shapeType;
    int family;
    bool metric;
};

// The catalogue codes, their shape types and the family each type receives.
constexpr ShapeInfo kShapes[] = {
    {"DM", 1, 1, false},   {"SW", 2, 2, false},   {"4L", 3, 15, false},  {"SE", 5, 3, false},
    {"SU", 6, 4, false},   {"DE", 7, 5, false},   {"DL", 8, 6, false},   {"DS", 9, 7, false},
    {"WF", 10, 8, false},  {"M", 11, 8, false},   {"S", 12, 8, false},   {"HP", 13, 8, false},
    {"CH", 14, 9, false},  {"MC", 15, 9, false},  {"WT", 16, 10, false}, {"MT", 17, 10, false},
    {"ST", 18, 10, false}, {"PP", 19, 11, false}, {"TS", 20, 12, false}, {"TR", 21, 13, false},
    {"RD", 22, 0, false},  {"GY", 23, 14, false}, {"SE", 24, 17, true},  {"DE", 25, 18, true},
};

// Metric rows: kg/m, cm2, mm, cm4, cm, cm3 to lb/ft, in2, in, in4, in, in3.
constexpr double kWeightFactor = 0.671969;
// The only conversion that divides: 64.516 cm2 / 6.4516 gives 10 in2.
constexpr double kAreaDivisor = 6.4516;
// For values in millimetres, 25.4 mm giving 1 in; the radius factor is ten times larger because
// radii of gyration arrive in centimetres.
constexpr double kLengthFactor = 0.03937007874015748;
constexpr double kInertiaFactor = 0.0240250961;
constexpr double kRadiusFactor = 0.3937007874;
constexpr double kModulusFactor = 0.06102374409;

// Matches the code exactly, so the caller trims it first. A code with the wrong flag is unknown:
// "WF" on a metric row gives 0, as the table has metric entries only for "SE" and "DE".
int CatalogueCodeToType(const std::string& code, bool metric)
{
    for (const ShapeInfo& s : kShapes)
        if (s.metric == metric && code == s.code) return s.shapeType;
    return 0;
}

}  // namespace

bool CSectionV9::IsType(int t1) const { return ShapeType == t1; }
bool CSectionV9::IsType(int t1, int t2) const { return IsType(t1) || IsType(t2); }
bool CSectionV9::IsType(int t1, int t2, int t3) const { return IsType(t1, t2) || IsType(t3); }
bool CSectionV9::IsType(int t1, int t2, int t3, int t4) const { return IsType(t1, t2, t3) || IsType(t4); }
bool CSectionV9::IsType(int t1, int t2, int t3, int t4, int t5) const { return IsType(t1, t2, t3, t4) || IsType(t5); }
// Splits nine types into the five- and four-type overloads, which reduce step by step to the
// single comparison.
bool CSectionV9::IsType(int t1, int t2, int t3, int t4, int t5, int t6, int t7, int t8, int t9) const
{
    return IsType(t1, t2, t3, t4, t5) || IsType(t6, t7, t8, t9);
}

// Several types share a family, so this cannot be undone exactly: types 10 to 13 all give family
// 8, which FamilyToSectionType turns back into 10.
int SectionTypeToFamily(int shapeType)
{
    for (const ShapeInfo& s : kShapes)
        if (s.shapeType == shapeType) return s.family;
    return 0;
}

const char* SectionFamilyText(int family)
{
    // Indexed directly by family number, with the empty text holding place 0; a new family needs
    // its text here, its type in FamilyToSectionType and both upper limits of 18 raised.
    static constexpr const char* kTexts[] = {"",
                                             "EDM - Dummy",
                                             "ESW - Single Angle Welded",
                                             "ESE - Single Angle Equal Legs",
                                             "ESU - Single Angle Unequal Legs",
                                             "EDE - Double Angle Equal Legs",
                                             "EDL - Double Angle Long Legs Back to Back",
                                             "EDS - Double Angle Short Legs Back to Back",
                                             "EWF - W Shapes",
                                             "ECH - Channels",
                                             "ETE - Tees",
                                             "EPP - Pipes",
                                             "ETS - Square Tubes",
                                             "ETR - Rectangular Tubes",
                                             "EGY - Guy Wires",
                                             "E4C - 4 Angle Cruciform",
                                             "E2C - 2 Angle Cruciform",
                                             "MSE - Metric Single Angle Equal Legs",
                                             "MDE - Metric Double Angle Equal Legs"};
    if (family < 1 || family > 18) return kTexts[0];
    return kTexts[family];
}

const std::vector<std::string>& SectionFamilyTexts()
{
    // Built once, on the first call, and shared by later callers; C++ makes this initialisation
    // thread-safe. Entry 0 is family 1, so a position in the list is the family number minus one.
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> list;
        for (int family = 1; family <= 18; ++family) list.emplace_back(SectionFamilyText(family));
        return list;
    }();
    return texts;
}

int FamilyToSectionType(int family)
{
    // One representative type per family, at the family's own index: 9 gives 14 and 15 gives 3.
    // Family 16 gives 4, a type absent from the shape table, so that one does not map back.
    static constexpr int kTypes[] = {0, 1, 2, 5, 6, 7, 8, 9, 10, 14, 16, 19, 20, 21, 23, 3, 4, 24, 25};
    if (family < 1 || family > 18) return 0;
    return kTypes[family];
}

bool ParseSectionRecord(const std::string& line, CSectionV9& section)
{
    // The cast keeps the low 16 bits, so a number of 65537 would be stored as 1.
    section.SectionId = static_cast<std::uint16_t>(ReadColumnInt(line, 1, 7));
    section.MID = static_cast<std::uint16_t>(ReadColumnInt(line, 8, 14));
    section.AVAIL = static_cast<std::uint16_t>(ReadColumnInt(line, 15, 19));
    section.Description = Trim(ReadColumnText(line, 20, 47));
    // Must be read before the code below, whose meaning depends on it.
    section.Metric = Trim(ReadColumnText(line, 48, 50)) == "M" ? 1 : 0;

    const int shapeType = CatalogueCodeToType(Trim(ReadColumnText(line, 51, 55)), section.Metric == 1);
    // By now the numbers, description and metric flag have been overwritten, so a refused section
    // is partly filled and should not be used as a result.
    if (shapeType == 0) return false;
    section.ShapeType = shapeType;

    section.Weight = ReadColumnReal(line, 56, 65);
    section.Area = ReadColumnReal(line, 66, 75);
    section.K = ReadColumnReal(line, 76, 85);
    section.X = ReadColumnReal(line, 86, 95);
    section.Y = ReadColumnReal(line, 96, 105);
    section.Ix = ReadColumnReal(line, 106, 115);
    section.Iy = ReadColumnReal(line, 116, 125);
    section.J = ReadColumnReal(line, 126, 135);
    section.Rx = ReadColumnReal(line, 136, 145);
    section.Ry = ReadColumnReal(line, 146, 155);
    section.Sx = ReadColumnReal(line, 156, 165);
    section.Sy = ReadColumnReal(line, 166, 175);
    section.WindWidth = ReadColumnReal(line, 176, 185);

    // Columns 186 to 235 mean different things for different shapes, so they are read into neutral
    // names and assigned by type. Fields outside the chosen case keep what the section held
    // before; pass a freshly constructed one to have them zero.
    const double f1 = ReadColumnReal(line, 186, 195);
    const double f2 = ReadColumnReal(line, 196, 205);
    const double f3 = ReadColumnReal(line, 206, 215);
    const double f4 = ReadColumnReal(line, 216, 225);
    const double f5 = ReadColumnReal(line, 226, 235);
    switch (shapeType) {
    case 2: case 3: case 5: case 6: case 7: case 8: case 9: case 24: case 25:
        section.Leg1 = f1;
        section.Leg2 = f2;
        section.Th = f3;
        section.Rz = f4;
        section.bt = f5;
        break;
    case 10: case 11: case 12: case 13: case 16: case 17: case 18:
        section.Depth = f1;
        section.bf = f2;
        section.tf = f3;
        section.tw = f4;
        break;
    // Same order as the group above, plus a fifth value, e0, that only these two types take.
    case 14: case 15:
        section.Depth = f1;
        section.bf = f2;
        section.tf = f3;
        section.tw = f4;
        section.e0 = f5;
        break;
    // Wall thickness comes first here and for the tubes below, ahead of the outer dimensions.
    case 19:
        section.WallTh = f1;
        section.OutDia = f2;
        break;
    case 20: case 21: case 22:
        section.WallTh = f1;
        section.Height = f2;
        section.Width = f3;
        break;
    case 23:
        section.RBS = f1;
        section.Dia = f2;
        break;
    // Reached by type 1, for which the five values are ignored.
    default:
        break;
    }

    // Only types 24 and 25 can get here, and both take the angle case, so Leg1, Leg2, Th and Rz
    // are the only shape-dependent fields to convert. Each was just read from the row and is
    // scaled once. bt is a ratio and stays as read. A metric case added for another shape must
    // have its own dimensions converted here too.
    if (section.Metric == 1) {
        section.Weight *= kWeightFactor;
        section.Area /= kAreaDivisor;
        for (double* length : {&section.K, &section.X, &section.Y, &section.WindWidth, &section.Leg1, &section.Leg2,
                               &section.Th})
            *length *= kLengthFactor;
        for (double* inertia : {&section.Ix, &section.Iy, &section.J}) *inertia *= kInertiaFactor;
        for (double* radius : {&section.Rx, &section.Ry, &section.Rz}) *radius *= kRadiusFactor;
        for (double* modulus : {&section.Sx, &section.Sy}) *modulus *= kModulusFactor;
    }

    section.Family = SectionTypeToFamily(shapeType);
    return true;
}
