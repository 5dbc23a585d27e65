/*
 * Turns one fixed-column row of the material table into a CMaterial and translates between
 * material code numbers and their three-letter words, both directions going through one word
 * array.
 */
#include "model/Material.h"

#include "model/NumberText.h"
#include "model/TextFiles.h"

namespace {
// The position sets the code: index 0 is code 1, so "EMW" at index 2 is 3, matching MaterialCode.
constexpr const char* kCodeWords[] = {"EMS", "EMA", "EMW", "EMC"};
}

int MaterialCodeFromText(const std::string& text)
{
    // Keywords are matched without regard to case everywhere else; the code
    // word follows the same rule so that "ems" is steel, not "no material".
    const std::string upper = ToUpper(text);
    for (int i = 0; i < 4; ++i)
        if (upper == kCodeWords[i]) return i + 1;
    return MATERIAL_NONE;
}

std::string MaterialCodeToText(int code)
{
    if (code < 1 || code > 4) return std::string();
    return kCodeWords[code - 1];
}

bool ParseMaterialDatabaseLine(const std::string& line, CMaterial& material)
{
    material.Mat = static_cast<std::uint16_t>(ReadColumnInt(line, 1, 5));
    if (material.Mat == 0) return false;
    material.MRN = static_cast<std::uint16_t>(ReadColumnInt(line, 6, 10));
    material.TDTO = static_cast<std::uint16_t>(ReadColumnInt(line, 11, 15));
    material.Description = Trim(ReadColumnText(line, 16, 51));
    // An unknown code word gives MATERIAL_NONE and the row is still accepted; only material number
    // 0 rejects a row.
    material.Code = MaterialCodeFromText(ReadColumnText(line, 54, 56));
    material.E = ReadColumnReal(line, 57, 66);
    material.G = ReadColumnReal(line, 67, 76);
    material.ThermCoef = ReadColumnReal(line, 77, 86);
    material.Density = ReadColumnReal(line, 87, 96);
    material.Fy = ReadColumnReal(line, 97, 106);
    material.Fu = ReadColumnReal(line, 107, 116);
    return true;
}
