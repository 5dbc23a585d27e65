#pragma once
// A synthetic lattice tower as model-file text, for benchmarks and cross-check
// tests: square bodies of braced panels whose joints and members are written
// with symmetry codes (so generation has real work), optional leg extensions
// from the leg patterns, component configurations of every body with every leg,
// load cases with joint loads at the top, and a truss or frame analysis.
//
// Plan: each level is a square of half width w (feet) with its four corners,
// the four face centres (a corner joint of code 6) and faceDivisions / 2 - 1
// further joints on each half face (code 1). Per level that is
// 4 x faceDivisions joints; per panel 12 x faceDivisions members (verticals,
// one diagonal per face segment, the lower level's horizontals) plus two plan
// diagonals. The defaults give about 2,000 joints and 6,000 members per body.
//
// Same options, same bytes: the text holds no dates or random numbers.

#include <string>

struct SyntheticTowerOptions {
    int panels = 40;           // braced panels per body, stacked from Z = 0 upwards (at least 1)
    int faceDivisions = 12;    // segments along each face of a level; even, at least 2
    int bodies = 1;            // BODY blocks; body k is body 1 with panels 5 % taller per step
    int legs = 2;              // LEG blocks of heights 5, 7.5, 10 ... feet; 0 puts pinned or fixed
                               // supports under the four bottom corners of every body instead
    int loadCases = 3;         // LOAD CASE records, each with joint loads on the four top corners
    bool frame = false;        // "Analysis = Frame;" (6 degrees of freedom per joint) or Truss
    bool tensionOnly = false;  // the face diagonals' groups are tension-only (TO = T)
    double baseHalfWidth = 15; // half width of the bottom level, feet
    double topHalfWidth = 4;   // half width of the top level, feet
    double panelHeight = 5;    // height of one panel of body 1, feet
    // Limit analysis of configuration 1 and load case LC1 with these Options
    // (empty: none): every group gets limit curve 30 (elastic, then plastic at
    // its capacity) and CVA data sets (legs compression 3, verticals and plan
    // braces compression 2, plan braces and diagonals tension 2 and 1,
    // horizontals yield stress 5), and LC1's horizontal loads are incremented.
    std::string limitOptions;
    // Every joint and member written out as a record of its own (joints ICD = 4,
    // members IQ = 15) instead of by symmetry codes: the same tower, with about
    // four times the lines, as a model exported from another program reads.
    bool explicitRecords = false;
};

// The whole model file, header line first, lines ended by CR LF.
std::string MakeSyntheticTower(const SyntheticTowerOptions& options = {});

// The counts the text will generate into, for checks and benchmark labels.
struct SyntheticTowerCounts {
    int jointsPerBody = 0;
    int membersPerBody = 0;
    int configurations = 0; // COMPONENT CONFIGURATION records
};
SyntheticTowerCounts CountSyntheticTower(const SyntheticTowerOptions& options = {});
