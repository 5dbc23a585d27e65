#pragma once
// The derived data of a body or configuration: one fixed sequence of fourteen
// steps (groups and member lists, joint connectivity, primary joints, member
// geometry, joints on members, artificial restraints, group properties, dead
// loads, brace levels, braced lengths, capacities, wire loads, V-string loads,
// limit curves). Every caller runs them in this order, with nothing in between
// (the first of a configuration's two runs runs only the first three, below),
// so the order lives in one place.
//
// Runs on the thread that asked for the configuration; takes no lock. An
// exception of a step passes to the caller with the steps before it done.
//
// A configuration built from a body with legs runs the sequence twice: once
// over the copy of the body, before its legs are added, and once more over the
// whole configuration. The legs find their attachment joints through the
// copy's member groups, connectivity and primary joints, so the run before
// the legs makes only those. Every other step empties what it builds and is
// run again by the second run, with one exception: a braced length already
// known is kept (BracedLengths.cpp), so the body's groups keep the lengths
// worked out over the body alone. Those are the lengths the body's own run
// found, since the copy holds the same joints, members, plates, groups and
// supports: they are taken from the body (TakeBodyBracedLengths) instead of
// being worked out a second time.

class CModelData;
class CConfig;

enum class DerivedDataRun {
    Complete,
    // The first run over a configuration, before its legs: member groups,
    // joint connectivity and primary joints only.
    BeforeLegs,
};

// The dead load factors come from the model (defaulted by the caller first).
void RunDerivedDataSteps(const CModelData& model, CConfig& config, DerivedDataRun run = DerivedDataRun::Complete);

// After the run before the legs over `copy`, a copy of the generated `body`
// (CComponentConfiguration::CopyBody): gives the copy's groups the braced
// lengths, their status and crossing offsets that the body's own run found.
// When the copy's groups are not the body's, one for one in the same order
// and with the same labels, works them out over the copy instead, as the
// complete run does. Debug builds always work them out and check them against
// the body's.
void TakeBodyBracedLengths(const CConfig& body, CConfig& copy);
