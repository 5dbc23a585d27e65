/*
 * Pins down how a raw line is recognised before its items are read. ClassifyLine sorts a line into
 * a section by its leading text, and ClassifyOptionLine gives the finer kind for option lines. The
 * other tests cover the mapping between section type numbers and three-letter family codes, and
 * the header line that names the file version. Letter case is ignored throughout, but spaces
 * count.
 */
#include "modelfile/LineKinds.h"

#include <gtest/gtest.h>

TEST(LineKinds, ClassifyLinePrefixes)
{
    struct Case { const char* line; int section; };
    // Longer prefixes must win over shorter ones: "Joint Load" is not a Joint line, while
    // "JOINTLOAD" lacks the space and falls back to Joint. A prefix need not end at a word
    // boundary, so "LEGEND" is a Leg line. Leg and insulator sub-lines need exactly two leading
    // spaces; with one or three, "Leg Top Height" is unknown. "Wire" alone is unknown, whereas
    // "Wind" alone is an option.
    const Case cases[] = {
        {"Joint Load = 1; Case = A;", kSectionJointLoad}, {"joint load = 1;", kSectionJointLoad},
        {"Joint = 1;", kSectionJoint}, {"JOINTLOAD = 1", kSectionJoint},
        {"Member Group = 3;", kSectionMemberGroup}, {"Member = 3;", kSectionMember},
        {"Wind Profile = P1;", kSectionOption}, {"Wind Area = 1;", kSectionWindArea},
        {"Wind Panel = 1;", kSectionWindPanel}, {"Wind = 1;", kSectionOption},
        {"Wire Attachment = 1;", kSectionWireAttachment}, {"Wire Load = 1;", kSectionWireLoad},
        {"Wire = 1;", kSectionUnknown},
        {"  Leg Top Height = 1;", kSectionLegTopHeight}, {" Leg Top Height = 1;", kSectionUnknown},
        {"   Leg Top Height = 1;", kSectionUnknown},
        {"  LEG DESIGN = 1;", kSectionLegDesign}, {"  Leg Diagonal Stagger Factor = 1", kSectionLegDiagonalStaggerFactor},
        {"  LEG COMMENT = x", kSectionLegComment}, {"  LEG OPTIMIZATION WBRACELIMIT = 1", kSectionLegOptimizationWBraceLimit},
        {"Leg = 10;", kSectionLeg}, {"LEGEND", kSectionLeg}, {"Bodyguard", kSectionBody},
        {"/ comment", kSectionComment}, {" / comment", kSectionUnknown}, {"", kSectionUnknown},
        {"     ", kSectionUnknown},
        {"Component Configuration = 1;", kSectionComponentConfiguration},
        {"Configuration = 1;", kSectionConfiguration},
        {"Worker = 1;", kSectionOption}, {"Worker Load = 1;", kSectionOption},
        {"Material = 1;", kSectionMaterial}, {"Mat = 1;", kSectionMaterial},
        {"VString Load = 1;", kSectionVStringLoad}, {"Section = 1;", kSectionSection},
        {"Load Case = 1; Angle = -90; Vel = 0;", kSectionLoadCase}, {"Outline = 1", kSectionOutline},
        {"Plate = 1", kSectionPlate}, {"Support = 1", kSectionSupport}, {"Ladder = 1", kSectionLadder},
        {"Platform = 1", kSectionPlatform}, {"Insulator = 1", kSectionInsulator},
        {"  Insulator Type = 1", kSectionInsulatorType}, {"  INSULATOR COMMENT", kSectionInsulatorComment},
        {"  INSULATOR", kSectionUnknown}, {"LE", kSectionUnknown}, {"CVA = 1", kSectionOption},
        {"General Info = Tower ID;", kSectionOption}, {"Dead Load Factors = 1", kSectionOption},
        {"KLR", kSectionOption},
    };
    for (const Case& c : cases) EXPECT_EQ(ClassifyLine(c.line), c.section) << '"' << c.line << '"';
}

TEST(LineKinds, ClassifyOptionLine)
{
    struct Case { const char* line; int kind; };
    // There is no unknown kind here: a comment, an empty line or an unlisted keyword gives
    // kOptionOther. "Worker Load" counts as load factors but plain "Worker" does not, although
    // ClassifyLine puts both in the option section.
    const Case cases[] = {
        {"General Info = x", kOptionGeneralInfo}, {"Dead Load Factors = 1", kOptionLoadFactors},
        {"worker load = 1", kOptionLoadFactors}, {"Worker = 1", kOptionOther}, {"Wind Profile = P", kOptionWindProfile},
        {"Wind = 1", kOptionOther}, {"ADF = 1", kOptionAdf}, {"Shape = 1", kOptionShape}, {"Bolt = 1", kOptionBolt},
        {"Analysis = 1", kOptionAnalysis}, {"Redundant = 1", kOptionRedundant}, {"Profile = 1", kOptionProfile},
        {"CVA = 1", kOptionOther}, {"/ General Info", kOptionOther}, {"", kOptionOther},
    };
    for (const Case& c : cases) EXPECT_EQ(ClassifyOptionLine(c.line), c.kind) << c.line;
}

TEST(LineKinds, SectionFamilyCodes)
{
    // Several types share a code, for example 10 to 13 are all EWF, and 20 and 22 are both ETS.
    // Numbers outside 1 to 25 have no code.
    const std::pair<int, const char*> written[] = {
        {1, "EDM"}, {2, "ESW"}, {3, "E4C"}, {4, "E2C"}, {5, "ESE"}, {6, "ESU"}, {7, "EDE"}, {8, "EDL"},
        {9, "EDS"}, {10, "EWF"}, {11, "EWF"}, {12, "EWF"}, {13, "EWF"}, {14, "ECH"}, {15, "ECH"},
        {16, "ETE"}, {17, "ETE"}, {18, "ETE"}, {19, "EPP"}, {20, "ETS"}, {21, "ETR"}, {22, "ETS"},
        {23, "EGY"}, {24, "MSE"}, {25, "MDE"}, {0, ""}, {26, ""}, {-1, ""},
    };
    for (const auto& [type, code] : written) {
        EXPECT_EQ(SectionTypeToCode(type), code) << type;
        if (*code) {
            // The round trip starts from the code, since the type cannot always be recovered: 22
            // gives ETS, ETS gives 20, and 20 gives ETS again.
            EXPECT_EQ(SectionTypeToCode(SectionCodeToType(code)), code) << code;
        }
    }
    // A shared code resolves to its lowest type, so ETS is 20 and EWF is 10. The code must match
    // in full without trimming, and 0 means no match.
    EXPECT_EQ(SectionCodeToType("ETS"), 20);
    EXPECT_EQ(SectionCodeToType("ets"), 20);
    EXPECT_EQ(SectionCodeToType("Ewf"), 10);
    EXPECT_EQ(SectionCodeToType("ETS "), 0);
    EXPECT_EQ(SectionCodeToType(" ETS"), 0);
    EXPECT_EQ(SectionCodeToType(""), 0);
    EXPECT_EQ(SectionCodeToType("XYZ"), 0);
}

TEST(LineKinds, HeaderLine)
{
    // The header must match as a whole line; a single space before or after it is enough to reject
    // it. Versions 8 and 9 are accepted, and IsVersion8HeaderLine tells them apart.
    EXPECT_TRUE(IsValidHeaderLine("QUARB Input File - Version 9"));
    EXPECT_TRUE(IsValidHeaderLine("quarb input file - version 9"));
    EXPECT_TRUE(IsValidHeaderLine("QUARB INPUT FILE - VERSION 8"));
    EXPECT_FALSE(IsValidHeaderLine("QUARB Input File - Version 9 "));
    EXPECT_FALSE(IsValidHeaderLine(" QUARB Input File - Version 9"));
    EXPECT_FALSE(IsValidHeaderLine("QUARB Input File - Version 7"));
    EXPECT_FALSE(IsValidHeaderLine(""));
    EXPECT_TRUE(IsVersion8HeaderLine("quarb input file - version 8"));
    EXPECT_FALSE(IsVersion8HeaderLine("QUARB Input File - Version 9"));
}
