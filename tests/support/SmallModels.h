#pragma once
// The small models that several suites read from model file lines, built in one
// place so that each suite names only what it adds.

#include "model/Common.h"

// The X-braced panel: body B with joints 1 and 2 (pinned) at the foot and 3 and
// 4 on top, all in the plane Y = 0 (8 ft wide, 6 ft high); legs L (two 6 ft
// members), the strut H (8 ft) and the X brace D (two 10 ft diagonals crossing
// at mid-length). A truss under ASCE 10 for a Standard tower.
struct XBracedPanelParts {
    // Materials, sections, bolts and load cases, after the option lines.
    StringList definitions;
    // Element lines of the body between its joints and its members (wire
    // attachments).
    StringList attachments;
    // The three MEMBER GROUP lines, for L, H and D.
    StringList groups;
    // Lines after the supports (loads, component configurations).
    StringList tail;
};
StringList XBracedPanelLines(const XBracedPanelParts& parts);

// A 10 ft square truss panel in the plane Y = 0, pinned at its foot, with a
// tension-only X brace and a push of 10 kips along X at the top: one diagonal goes
// into compression, so the second tension-only trial differs from the first.
extern const char* const kTensionOnlyPanel;

// A 10 ft W6x15 frame beam along X, fixed at joint 1, with a load of 1 kip down
// at its free end (joint 2).
extern const char* const kCantileverBeam;

// Header, options and a truss analysis line of a limit-analysis model; the
// caller adds the rest.
std::string LimitModelHeader(const std::string& analysis);

// The lines, each ended by CR LF.
std::string Lines(const StringList& lines);

// A joint between two collinear vertical bars, pinned above and below and
// held sideways: a load up along Z stretches bar A and shortens bar B, so
// the pair carries at most A's tension plus B's compression capacity.
std::string ParallelBars(const std::string& options, const std::string& load = "FZ = 100; Inc = 0,0,1;");

// Three bars meeting at a joint held sideways, with compression, tension and
// yield stress variation, so runs differ in which bar governs.
std::string ThreeBars(const std::string& cva);
