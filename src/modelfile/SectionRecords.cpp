#include "modelfile/SectionRecords.h"

#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "modelfile/LineKinds.h"
#include "modelfile/RecordWriting.h"

#include <algorithm>
#include <cmath>

namespace {

// The input-file checker accepts a number of at most 15 characters. "%.12g" can
// give up to 18 ("-1.23456789012e-05"), so such a value is written with fewer
// digits; every value a person types, and every catalogue figure, fits.
constexpr std::size_t kCheckerNumberLength = 15;

std::string AppendReal(const std::string& line, const char* keyText, double value, bool always)
{
    // Infinite and not-a-number values are no section or material property;
    // they are left out and read back as 0.
    if (!std::isfinite(value)) return line;
    if (value == 0.0) value = 0.0;  // never "-0", which the checker refuses as a number
    for (int digits = 12; digits > 1; --digits) {
        const std::string format = Format("%%.%dg;", digits);
        if (FormatDouble(format, value).size() <= kCheckerNumberLength + 1)
            return AppendNumberField(line, keyText, format, value, always);
    }
    return AppendNumberField(line, keyText, "%.1g;", value, always);
}

// A description is one item: a ";" in it would end the item and turn the rest
// into stray items, so it is written as ",".
std::string DescriptionText(const std::string& description)
{
    std::string text = WriteLabel(description);
    std::replace(text.begin(), text.end(), ';', ',');
    return text;
}

double DefaultWindWidth(const CSectionV9& s)
{
    switch (s.ShapeType) {
    case 1:
        return 0.0;
    case 2: case 5: case 6: case 24:
        return std::max(s.Leg1, s.Leg2);
    case 3: case 4:
        return 2.0 * s.Leg1;
    case 7: case 8: case 9: case 25:
        return std::max(2.0 * s.Leg2, s.Leg1);
    case 10: case 11: case 12: case 13: case 14: case 15: case 16: case 17: case 18:
        return std::max(s.bf, s.Depth);
    case 19:
        return s.Width;
    case 20: case 21: case 22:
        return std::max(s.Height, s.Width);
    case 23:
        return s.Th;
    default:
        return s.WindWidth;
    }
}

}  // namespace

int ParseSectionLine(const std::string& line, CSectionV9& section)
{
    bool windWidthGiven = false;
    ForEachRecordItem(line, [&](const std::string& key, const std::string& value) {
        if (key == "SECTION") {
            section.SectionId = static_cast<std::uint16_t>(ParseLeadingInt(value));
        } else if (key == "DESCRIPTION") {
            section.Description = Trim(value);
        } else if (key == "CODE") {
            const int shapeType = SectionCodeToType(Trim(value));
            if (shapeType != 0) section.ShapeType = shapeType;
        } else if (key == "WW" || key == "WINDWIDTH") {
            section.WindWidth = ParseLeadingDouble(value);
            windWidthGiven = true;
        } else {
            static const struct {
                const char* key;
                double CSectionV9::*field;
            } kReals[] = {
                {"AREA", &CSectionV9::Area}, {"X", &CSectionV9::X},         {"Y", &CSectionV9::Y},
                {"IX", &CSectionV9::Ix},     {"IY", &CSectionV9::Iy},       {"J", &CSectionV9::J},
                {"RX", &CSectionV9::Rx},     {"RY", &CSectionV9::Ry},       {"SX", &CSectionV9::Sx},
                {"SY", &CSectionV9::Sy},     {"LEG1", &CSectionV9::Leg1},   {"LEG2", &CSectionV9::Leg2},
                {"TH", &CSectionV9::Th},     {"RZ", &CSectionV9::Rz},       {"BT", &CSectionV9::bt},
                {"DEPTH", &CSectionV9::Depth}, {"BF", &CSectionV9::bf},     {"TF", &CSectionV9::tf},
                {"TW", &CSectionV9::tw},     {"HEIGHT", &CSectionV9::Height}, {"WIDTH", &CSectionV9::Width},
                {"RBS", &CSectionV9::RBS},
            };
            for (const auto& r : kReals) {
                if (key == r.key) {
                    section.*(r.field) = ParseLeadingDouble(value);
                    break;
                }
            }
        }
    });
    // A wind width the line gives is kept, 0 included (a member that catches no
    // wind); only a missing, negative or unreadable one takes the shape's default.
    const bool usable = section.WindWidth >= 0.0;
    if (!usable || (section.WindWidth == 0.0 && !windWidthGiven)) section.WindWidth = DefaultWindWidth(section);
    section.Family = SectionTypeToFamily(section.ShapeType);
    return 1;
}

int ParseMaterialLine(const std::string& line, CMaterial& material)
{
    ForEachRecordItem(line, [&material](const std::string& key, const std::string& value) {
        if (key == "MAT") {
            material.Mat = static_cast<std::uint16_t>(ParseLeadingInt(value));
        } else if (key == "DESCRIPTION") {
            material.Description = Trim(value);
        } else if (key == "CODE") {
            const int code = MaterialCodeFromText(Trim(value));
            if (code != MATERIAL_NONE) material.Code = code;
        } else if (key == "E") {
            material.E = ParseLeadingDouble(value);
        } else if (key == "G") {
            material.G = ParseLeadingDouble(value);
        } else if (key == "THERM COEF") {
            material.ThermCoef = ParseLeadingDouble(value);
        } else if (key == "DENSITY") {
            material.Density = ParseLeadingDouble(value);
        } else if (key == "FY") {
            material.Fy = ParseLeadingDouble(value);
        } else if (key == "FU") {
            material.Fu = ParseLeadingDouble(value);
        }
    });
    return material.Mat != 0 ? 1 : 0;
}

std::string WriteSectionLine(const CSectionV9& s, const std::string& comment)
{
    std::string line = AppendIntegerField("", "Section = ", kIntegerItemFormat, s.SectionId, true);
    const std::string description = DescriptionText(s.Description);
    if (!description.empty()) line += " Description = " + description + ";";
    const std::string code = SectionTypeToCode(s.ShapeType);
    if (!code.empty()) line += " Code = " + code + ";";
    line = AppendReal(line, " Area = ", s.Area, false);
    line = AppendReal(line, " X = ", s.X, false);
    line = AppendReal(line, " Y = ", s.Y, false);
    line = AppendReal(line, " Ix = ", s.Ix, false);
    line = AppendReal(line, " Iy = ", s.Iy, false);
    line = AppendReal(line, " J = ", s.J, false);
    line = AppendReal(line, " Rx = ", s.Rx, false);
    line = AppendReal(line, " Ry = ", s.Ry, false);
    line = AppendReal(line, " Sx = ", s.Sx, false);
    line = AppendReal(line, " Sy = ", s.Sy, false);
    // Written whenever it can be read back as itself: a wind width of 0 would
    // otherwise turn into the shape's default. The checker refuses a negative
    // one, which the reader replaces by the default anyway.
    if (s.WindWidth >= 0.0) line = AppendReal(line, " WW = ", s.WindWidth, true);
    line = AppendReal(line, " Leg1 = ", s.Leg1, false);
    line = AppendReal(line, " Leg2 = ", s.Leg2, false);
    line = AppendReal(line, " Th = ", s.Th, false);
    line = AppendReal(line, " Rz = ", s.Rz, false);
    line = AppendReal(line, " bt = ", s.bt, false);
    line = AppendReal(line, " Depth = ", s.Depth, false);
    line = AppendReal(line, " bf = ", s.bf, false);
    line = AppendReal(line, " tf = ", s.tf, false);
    line = AppendReal(line, " tw = ", s.tw, false);
    line = AppendReal(line, " Height = ", s.Height, false);
    line = AppendReal(line, " Width = ", s.Width, false);
    line = AppendReal(line, " RBS = ", s.RBS, false);
    return AppendComment(line, comment);
}

std::string WriteMaterialLine(const CMaterial& m, const std::string& comment)
{
    std::string line = AppendIntegerField("", "Mat = ", kIntegerItemFormat, m.Mat, true);
    const std::string description = DescriptionText(m.Description);
    if (!description.empty()) line += " Description = " + description + ";";
    const std::string code = MaterialCodeToText(m.Code);
    if (!code.empty()) line += " Code = " + code + ";";
    line = AppendReal(line, " E = ", m.E, false);
    line = AppendReal(line, " G = ", m.G, false);
    line = AppendReal(line, " Therm Coef = ", m.ThermCoef, false);
    line = AppendReal(line, " Density = ", m.Density, false);
    line = AppendReal(line, " Fy = ", m.Fy, false);
    line = AppendReal(line, " Fu = ", m.Fu, false);
    return AppendComment(line, comment);
}
