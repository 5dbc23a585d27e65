#pragma once
// One COMPONENT CONFIGURATION record: which body and which up to four leg
// extensions make a configuration. Its configuration is built on first request
// (CModelData::GetComponentConfiguration) and belongs to the model's
// Configurations array; this record only borrows it, and the model.
//
// Leg position n is plan quadrant n: 1 -X +Y, 2 +X +Y, 3 +X -Y, 4 -X -Y.

#include <cstdint>
#include <string>

class CBody;
class CConfig;
class CModelData;

struct ComponentLeg {
    std::string Name;
    // Top-of-leg, slope, left diagonal and right diagonal joints; 0 = found by generation.
    std::int32_t Jnt[4] = {0, 0, 0, 0};
};

class CComponentConfiguration {
public:
    CConfig* GetConfig() const { return GeneratedConfig; }
    // Copies the generated body into this record's configuration (joints with
    // defined coordinates, plates, members, groups, loads, supports, ladders,
    // platforms, wind panels; no wire attachments, wire loads or wind areas).
    // A member copy keeps the number of the block its line stands in: the body's
    // for the members the body generated.
    void CopyBody(CBody* body);
    // Leg position 1 to 4; null for any other.
    const ComponentLeg* GetLeg(int quadrant) const
    {
        return quadrant >= 1 && quadrant <= 4 ? &Legs[quadrant - 1] : nullptr;
    }

    std::string ComponentConfiguration; // the label
    std::string BODY;
    ComponentLeg Legs[4];               // LEG1 .. LEG4
    std::int32_t Built = 0;
    CConfig* GeneratedConfig = nullptr;
    CModelData* Model = nullptr;
    std::int32_t OutputSelected = 1;
};
