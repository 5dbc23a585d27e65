#pragma once
// CMaterial: one material, a row of the embedded material table or a model's own
// MAT record. Stresses and moduli in ksi, density in pounds per cubic foot. The
// object owns only its text; its table or model owns the object.

#include <cstdint>
#include <string>

// Material kinds (Code).
enum MaterialCode { MATERIAL_NONE = 0, MATERIAL_STEEL = 1, MATERIAL_ALUMINIUM = 2, MATERIAL_WOOD = 3, MATERIAL_CONCRETE = 4 };

class CMaterial {
public:
    CMaterial() = default;

    std::uint16_t Mat = 0;   // never 0 in a stored material
    std::uint16_t MRN = 0;   // table only
    std::uint16_t TDTO = 0;  // table only, never interpreted
    std::string Description;
    int Code = 0;            // MaterialCode
    double E = 0.0;          // ksi
    double G = 0.0;          // ksi
    double ThermCoef = 0.0;  // per degree
    double Density = 0.0;    // lb/ft^3
    double Fy = 0.0;         // ksi
    double Fu = 0.0;         // ksi
};

// "EMS" 1, "EMA" 2, "EMW" 3, "EMC" 4 (letter case ignored), anything else 0.
int MaterialCodeFromText(const std::string& text);
// The word of a code 1 to 4; empty for anything else.
std::string MaterialCodeToText(int code);

// Fills `material` from one fixed-column table row; false exactly when the
// material number is 0 (the later fields then untouched).
bool ParseMaterialDatabaseLine(const std::string& line, CMaterial& material);
