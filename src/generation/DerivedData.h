#pragma once
// The derived data of a body or configuration: one fixed sequence of fourteen
// steps (groups and member lists, joint connectivity, primary joints, member
// geometry, joints on members, artificial restraints, group properties, dead
// loads, brace levels, braced lengths, capacities, wire loads, V-string loads,
// limit curves). Every caller runs all of them, in this order, with nothing in
// between, so the order lives in one place.
//
// Runs on the thread that asked for the configuration; takes no lock. An
// exception of a step passes to the caller with the steps before it done.

class CModelData;
class CConfig;

// The dead load factors come from the model (defaulted by the caller first).
void RunDerivedDataSteps(const CModelData& model, CConfig& config);
