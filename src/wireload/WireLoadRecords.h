#pragma once
// The row records that DRQ's readers build from its three tables (the Structure
// List, the Wire Definitions and the Structure Definitions), and the attachment
// location codes of the Structure List.
//
// Units as the user types them: spans in feet, angles in degrees, diameters in
// inches, unit weights in pounds per foot, tensions and hardware weights in
// pounds. The records are plain values owned by whoever asked for them.

#include <array>
#include <string>

// Location codes of the Structure List's Location column ("C123" is 1 ... "F9"
// is 21); 0 for any other text.
enum LocationCode : int {
    kLocationNone = 0,
    kLocationC123 = 1,
    kLocationC456 = 2,
    kLocationC123456 = 3,
    kLocationC1 = 4, // C2 to C6 follow: 5 to 9
    kLocationG12 = 10,
    kLocationG1 = 11,
    kLocationG2 = 12,
    kLocationF1 = 13, // F2 to F9 follow: 14 to 21
};

// Direction codes of the Structure List's Direction column.
enum DirectionCode : int { kDirectionNone = 0, kDirectionBOL = 1, kDirectionAOL = 2, kDirectionBoth = 3 };

// One attachment row of a structure.
struct StructureListStruct {
    std::string StructureNumber; // as typed
    std::string SerialNumber;    // trimmed
    std::string TowerType;       // as typed
    int Crossing = 1;            // 0 only for "N" in any case
    double IceZone = 0.0;
    std::string ExtWindSpeed; // as typed
    std::string Wire;         // trimmed
    int Location = kLocationNone;
    int Direction = kDirectionNone;
    double LineAngle = 0.0;
    double TSpan = 0.0;
    double VSpan = 0.0;
    int Row = 0; // the Structure List row it was read from
};

// The nine weather cases of the tension columns, in column order.
inline constexpr int kTensionCaseCount = 9;

struct WireDefinitionStruct {
    std::string Wire;
    double Diameter = 0.0;
    double UnitWeight = 0.0;
    int Subconductors = 0;
    std::array<double, kTensionCaseCount> Tension{};
    int Row = 0; // the Wire Definition row it was read from
};

// Hardware weights in the order C1 to C6, G1, G2, F1 to F9.
inline constexpr int kAttachmentCount = 17;

struct StructureDefinitionStruct {
    std::string Label;
    std::string Type;          // "Full Dead End" ... "Heavy Suspension"
    std::string Configuration; // "Lattice Steel", "Wood Pole", "Steel Pole"
    std::string Circuits;      // "Single", "Double"
    std::array<double, kAttachmentCount> HardwareWeight{};
    std::string ModelPath;
    int Row = 0; // the Structure Definition row it was read from
};

// The location code of a Location text (letter case ignored, no trimming).
int GetLocationCode(const std::string& text);
// The direction code of a Direction text (letter case ignored, no trimming).
int GetDirectionCode(const std::string& text);
// The 21 location texts in code order ("C123" first).
const char* const* GetLocationTexts();
inline constexpr int kLocationTextCount = 21;
