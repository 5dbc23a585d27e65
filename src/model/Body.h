#pragma once
// The elements read from one BODY block. A body is generated on first request
// (recovery, symmetry, derived data) and then copied into every configuration
// that names it. Owned by the model's Bodies array.

#include "model/Config.h"

#include <cstdint>
#include <string>

class CBody : public CConfig {
public:
    CBody() = default;
    ~CBody() override = default;

    std::uint16_t BodyNumber = 0;   // index in the model's Bodies
    std::string RecoverBody;        // body whose elements this one recovers; empty = none
    std::uint16_t RecoverJoint[2] = {0, 0};
    std::uint8_t RecoveryApplied = 0;
    // Set once the derived-data steps have run over the body to their end. The
    // geometry step sets Generated itself, so a body whose later steps failed is
    // told apart from a complete one and has those steps run again.
    std::int32_t DerivedDataGenerated = 0;

    // Copies the recover body's elements above (RecoverJoint[0], strict) or at
    // and above (RecoverJoint[1], inclusive) the recover joint's elevation.
    void RecoverFromBody(CConfig* recoverBody);
};
