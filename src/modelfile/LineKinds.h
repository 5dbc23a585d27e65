#pragma once
// The kind of a model-file line (its Section code), the sub-kind of option
// lines, the three-letter section family codes and the header line test.
// Stateless free functions; the codes below are fixed because the store, the
// edit records and the edit pane all file lines by them.

#include "model/ModelHeader.h"

#include <string>

// Section codes of model-file lines. 6, 8 and 16 to 20 belong to no line kind.
enum SectionCode : int {
    kSectionUnknown = 0,
    kSectionOption = 1,
    kSectionComment = 2,
    kSectionLoadCase = 3,
    kSectionMaterial = 4,
    kSectionSection = 5,
    kSectionConfiguration = 7,
    kSectionBody = 9,
    kSectionOutline = 10,
    kSectionJoint = 11,
    kSectionWireAttachment = 12,
    kSectionMember = 13,
    kSectionPlate = 14,
    kSectionMemberGroup = 15,
    kSectionWindArea = 21,
    kSectionWindPanel = 22,
    kSectionLadder = 23,
    kSectionPlatform = 24,
    kSectionSupport = 25,
    kSectionJointLoad = 26,
    kSectionVStringLoad = 27,
    kSectionWireLoad = 28,
    kSectionLeg = 29,
    // Leg block sub-lines ("  LEG ..."), 30 to 63.
    kSectionLegTopHeight = 30,
    kSectionLegHeight = 31,
    kSectionLegBottomHeight = 32,
    kSectionLegStubHeight = 33,
    kSectionLegSection = 34,
    kSectionLegMaterial = 35,
    kSectionLegPattern = 36,
    kSectionLegBracepoints = 37,
    kSectionLegRedundant = 38,
    kSectionLegBoltCount = 39,
    kSectionLegBoltType = 40,
    kSectionLegBoltShearPlanes = 41,
    kSectionLegBoltBearingSurfaces = 42,
    kSectionLegTensionHoles = 43,
    kSectionLegDiagonalSection = 44,
    kSectionLegDiagonalMaterial = 45,
    kSectionLegDiagonalPattern = 46,
    kSectionLegDiagonalBracepoints = 47,
    kSectionLegDiagonalRedundant = 48,
    kSectionLegDiagonalBoltCount = 49,
    kSectionLegDiagonalBoltType = 50,
    kSectionLegDiagonalBoltShearPlanes = 51,
    kSectionLegDiagonalBoltBearingSurfaces = 52,
    kSectionLegDiagonalTensionHoles = 53,
    kSectionLegDiagonalStaggerFactor = 54,
    kSectionLegDesign = 55,
    kSectionLegOptimizationLegSection = 56,
    kSectionLegOptimizationDiagonalSection = 57,
    kSectionLegOptimizationMaxStress = 58,
    kSectionLegOptimizationLegMinKlr = 59,
    kSectionLegOptimizationDiagonalMinKlr = 60,
    kSectionLegOptimizationDiagonalMinTh = 61,
    kSectionLegOptimizationWBraceLimit = 62,
    kSectionLegComment = 63,
    kSectionLegFirst = 30,
    kSectionLegLast = 63,
    kSectionComponentConfiguration = 64,
    kSectionInsulator = 65,
    // Insulator block sub-lines ("  INSULATOR ..."), 66 to 72.
    kSectionInsulatorType = 66,
    kSectionInsulatorIsiString = 67,
    kSectionInsulatorVStringAngle = 68,
    kSectionInsulatorHeight = 69,
    kSectionInsulatorSub = 70,
    kSectionInsulatorGradingRing = 71,
    kSectionInsulatorComment = 72,
    kSectionInsulatorFirst = 66,
    kSectionInsulatorLast = 72,
};

// Sub-kinds of option lines (ClassifyOptionLine).
enum OptionLineKind : int {
    kOptionOther = 0,
    kOptionGeneralInfo = 1,
    kOptionLoadFactors = 2, // "DEAD LOAD FACTORS", "WORKER LOAD" and "WORKER SF"
    kOptionWindProfile = 3,
    kOptionAdf = 4,
    kOptionShape = 5,
    kOptionBolt = 6,
    kOptionAnalysis = 7,
    kOptionRedundant = 8,
    kOptionProfile = 9,
};

// The Section code of one line (0 when the line is of no known kind).
int ClassifyLine(const std::string& line);
// The Section code of a leg block's line by its keyword ("Leg Top Height", "Leg"): a
// sub-line's, written indented, or the label line's (0 for neither).
int LegBlockLineKind(const std::string& keyword);
// The sub-kind (0 to 9) of a line of Section code 1.
int ClassifyOptionLine(const std::string& line);

// Family code written for a shape type; "" for a type without one.
std::string SectionTypeToCode(int shapeType);
// Shape type read from a family code (three characters, letter case ignored);
// 0 for any other text.
int SectionCodeToType(const std::string& code);

