#pragma once
// The elements read from one BODY block. A body is generated on first request
// (recovery, symmetry, derived data) and then copied into every configuration
// that names it. Owned by the model's Bodies array.

#include "model/Config.h"

#include <cstdint>
#include <memory>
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

    // The element lists as they were read (joints, wire attachments, members,
    // plates, member groups, wind panels, supports, ladders, platforms, with
    // the label maps, index tables and flags their lines set; no loads),
    // copied just before generation first changed this body, when the model
    // keeps them (CModelData::KeepReadLists). Generation changes the body's
    // own records in place; these stay as read, so that a rebuild after an
    // edit of one list can take the others over instead of reading their
    // lines again. Null when the body was never generated or nothing is kept.
    std::unique_ptr<CConfig> ReadLists;
    // Fills ReadLists with a copy of the body's element lists as they are now.
    void KeepReadLists();
};
