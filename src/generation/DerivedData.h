#pragma once
// The derived data of a body or configuration: one fixed sequence of fourteen
// steps (groups and member lists, joint connectivity, primary joints, member
// geometry, joints on members, artificial restraints, group properties, dead
// loads, brace levels, braced lengths, capacities, wire loads, V-string loads,
// limit curves). Every caller runs them in this order, with nothing in between
// (the first of a configuration's two runs leaves one out, below), so the order
// lives in one place.
//
// Runs on the thread that asked for the configuration; takes no lock. An
// exception of a step passes to the caller with the steps before it done.
//
// A configuration built from a body with legs runs the sequence twice: once
// over the copy of the body, before its legs are added (the legs find their
// attachment joints through its connectivity, and the braced lengths it gives
// the body's groups are kept), and once more over the whole configuration. The
// run before the legs leaves out the joint stability step: every joint's
// stability is worked out again by the second run, and nothing reads it in
// between (it serves dead loads, the analysis, the checker and the views).

class CModelData;
class CConfig;

enum class DerivedDataRun {
    Complete,
    // The first run over a configuration, before its legs: no joint stability.
    BeforeLegs,
};

// The dead load factors come from the model (defaulted by the caller first).
void RunDerivedDataSteps(const CModelData& model, CConfig& config, DerivedDataRun run = DerivedDataRun::Complete);
