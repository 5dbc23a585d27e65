#pragma once
// What the leg extension designer and the add-multiple-legs command hand to the
// document's leg rewrite (leg/LegRewrite.h): plain records owned by the caller
// and only read by the rewrite. Sections and materials are borrowed from the
// catalogues or the model. Heights in feet.

#include "model/Common.h"
#include "model/Leg.h"

#include <cstdint>
#include <string>
#include <vector>

class CSectionV9;
class CMaterial;

// The leg designer's record of one leg. The sections, materials, redundants
// and stagger flag are the designer's working values, brought up to date by
// the designer before it asks for the rewrite.
struct LegDataStruct {
    std::string Name;
    double TopHeight = 0.0;
    double Height = 0.0;
    double BottomHeight = 0.0;
    double StubHeight = 0.0;
    std::int32_t LegPattern = 0;
    std::uint16_t LegBracePoints = 0;
    std::int32_t DiagonalPattern = 0;
    std::uint16_t DiagonalBracePoints = 0;
    // Ready sub-lines as the designer took them from the model's leg
    // (CLeg::GetBoltLines, CLeg::GetDiagonalBoltLines).
    StringList LegBoltLines;
    StringList DiagonalBoltLines;
    LegOptimizationData Optimization;

    const CSectionV9* LegSection = nullptr;
    const CMaterial* LegMaterial = nullptr;
    const CSectionV9* DiagonalSection = nullptr;
    const CMaterial* DiagonalMaterial = nullptr;
    StringList LegRedundants;
    StringList DiagonalRedundants;
    bool DiagonalStagger = false;
    // The leg's block as the rewrite writes it (BuildLegDesignerBlock) for the leg as
    // the designer read it from the model: the rewrite then sets in the file's block
    // only what differs from it. Empty: the whole block is written anew.
    StringList ReadBlock;
};

// The main leg member or the diagonals of one added leg.
struct LegMemberDesign {
    std::uint16_t Material = 0;
    const CSectionV9* Section = nullptr;
    std::uint16_t BracePoints = 0;
    StringList Redundants;
    int BoltCount = 0;
    std::string BoltType;
    int BoltShearPlanes = 0;
    int BoltBearingSurfaces = 0;
    double TensionHoles = 0.0;
};

// One leg of an add-multiple-legs run; its leg section is required.
class CLegDesign {
public:
    std::string Name;
    double Height = 0.0;
    LegMemberDesign Leg;
    LegMemberDesign Diagonal;
    std::int32_t DiagonalPattern = 0;
};

// An add-multiple-legs run: the height texts as the user typed them, shared by
// every leg of the run.
struct LegDesignSetStruct {
    std::string TopHeight;
    std::string BottomHeight;
    std::string StubHeight;
    std::vector<CLegDesign> Designs;
};
