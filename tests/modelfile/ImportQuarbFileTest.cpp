/*
 * Checks how old QUARB input lines are turned into version 9 lines by running small inputs through
 * CImportQuarbFile and comparing the resulting text exactly. Most tests go through Convert, which
 * parses the old lines with a section list and then writes the new ones; LinesStartingWith narrows
 * the result to one kind of line. Parsing has to come before writing, because WriteLines takes no
 * old lines and works from what ParseLines stored in the object. The last two tests drive the
 * object directly, to cover a second parse and the section lookup when no list is passed.
 */
#include "modelfile/ImportQuarbFile.h"

#include "model/ReferenceData.h"
#include "model/SectionDataV9.h"
#include "model/SectionV9.h"

#include <gtest/gtest.h>

#include <string>

namespace {

StringList Convert(const StringList& oldLines, const ImportSectionList& sections = {})
{
    CImportQuarbFile conversion;
    conversion.ParseLines(oldLines, sections);
    StringList newLines;
    // Seeds the output with a stale entry, so any test that compares the whole result also proves
    // that WriteLines replaces the caller's list instead of appending to it.
    newLines.push_back("left over from the caller");
    conversion.WriteLines(newLines);
    return newLines;
}

// The new lines that start with `prefix`, in order.
StringList LinesStartingWith(const StringList& lines, const std::string& prefix)
{
    // The match is case-sensitive and starts at column one. "MEMBER" therefore also picks up
    // "MEMBER GROUP" lines, and "/" finds only comments standing on their own line, not those
    // trailing an item.
    StringList found;
    for (const std::string& line : lines)
        if (line.compare(0, prefix.size(), prefix) == 0) found.push_back(line);
    return found;
}

} // namespace

TEST(ImportQuarbFile, EmptyOldFileGivesHeaderGeneralAndAnalysisLines)
{
    EXPECT_EQ(Convert({}), (StringList{"QUARB Input File - Version 9", "General Info = ;", "Analysis = ;"}));
}

// The diameter is matched by value, since ".625" and "0.625" both select the 5/8 row, while "1",
// an empty value and "7/8" select none and produce no line. Only the exact text "1" for XThreads
// gives Y as the fourth field; "1.0", "Y", "0" and empty all give N.
TEST(ImportQuarbFile, BoltLineFollowsTheOldDiameterAndThreads)
{
    struct Case {
        const char* bolt;
        const char* xthreads;
        const char* expected;  // "" when no bolt line is written
    };
    // Number formatting is part of the expectation: the two 3/4 rows differ in their second field,
    // 0.750 with Y and 0.75 with N, so tidying the digits in the converter would fail here.
    const Case cases[] = {
        {"0.875", "1", "Bolt = 7/8, 0.875, 92.5, Y, 2.250, 1.250, 1.375, N, Y;"},
        {"0.875", "0", "Bolt = 7/8, 0.875, 92.5, N, 2.250, 1.250, 1.375, N, Y;"},
        {"0.75", "1", "Bolt = 3/4, 0.750, 92.5, Y, 1.875, 1.125, 1.25, N, Y;"},
        {"0.750", "", "Bolt = 3/4, 0.75, 92.5, N, 1.875, 1.125, 1.25, N, Y;"},
        {"0.625", "1", "Bolt = 5/8, 0.625, 92.5, Y, 1.500, 0.8125, 1.00, N, Y;"},
        {".625", "Y", "Bolt = 5/8, 0.625, 92.5, N, 1.500, 0.8125, 1.00, N, Y;"},
        {"0.5", "1", "Bolt = 1/2, 0.500, 92.5, Y, 1.250, 0.750, 0.875, N, Y;"},
        {"0.5", "1.0", "Bolt = 1/2, 0.500, 92.5, N, 1.250, 0.750, 0.875, N, Y;"},
        {"1", "1", ""},
        {"", "1", ""},
        {"7/8", "1", ""},
    };
    for (const Case& c : cases) {
        const std::string general = std::string("General Info = Truss; Bolt = ") + c.bolt + "; BoltFu = 92.5; XThreads = " +
                                    c.xthreads + ";";
        const StringList bolts = LinesStartingWith(Convert({general}), "Bolt");
        if (*c.expected)
            EXPECT_EQ(bolts, StringList{c.expected}) << general;
        else
            EXPECT_TRUE(bolts.empty()) << general;
    }
}

// A later General Info line replaces the earlier one completely: nothing of First, Light or QVR1
// survives. Its ID becomes the new General Info value, while its old value, Truss, moves to the
// Analysis line. Old Worker SF, Wind Profile, ADF, Shape, Bolt and Analysis lines leave no trace.
TEST(ImportQuarbFile, GeneralLinesCarryTheOldValuesAndTheLastGeneralInfoWins)
{
    const StringList lines = Convert({
        "General Info = Frame; ID = First; SType = Light; Stress = QVR1;",
        "general info = Truss; id = Second; restraints = Both; / tower note",
        "Dead Load Factors = 1, 1, 1;",
        "Dead Load Factors = 1.2, 1.1, 1.05;",
        "Worker SF = 2;",
        "Worker Load = 250;",
        "Wind Profile = Old; Kz = 1;",
        "ADF = 0.003;",
        "Shape = 1.5;",
        "Bolt = 3/4, 0.75;",
        "Analysis = Frame;",
        "CVA = T; Runs = 5; / cva note",
        "Limit = T / not a trailing comment",
    });
    // Limit items precede CVA items on the Analysis line although the old file had them the other
    // way round. The slash after "Limit = T" stays in the value because no semicolon comes before
    // it, whereas "/ cva note" follows one and is split off as a comment.
    EXPECT_EQ(lines, (StringList{
                         "QUARB Input File - Version 9",
                         "General Info = Second; Restraints = Both; / tower note",
                         "Dead Load Factors = 1.2, 1.1, 1.05;",
                         "Worker Load = 250;",
                         "Analysis = Truss; Limit = T / not a trailing comment; CVA = T; Runs = 5;",
                         "/ cva note",
                     }));
}

// Both old lines are merged into one Analysis line, so a comment left in the middle would turn the
// CVA items after it into comment text. It is moved to its own line, and the semicolon missing
// after "Runs = 100" is supplied.
TEST(ImportQuarbFile, LimitCommentDoesNotSwallowTheCvaItems)
{
    const StringList lines = Convert({
        "General Info = Truss;",
        "Limit = T; Config = 2; / run the limit analysis",
        "CVA = T; Runs = 100",
    });
    EXPECT_EQ(LinesStartingWith(lines, "Analysis"),
              StringList{"Analysis = Truss; Limit = T; Config = 2; CVA = T; Runs = 100;"});
    EXPECT_EQ(LinesStartingWith(lines, "/"), StringList{"/ run the limit analysis"});
}

// Profiles are shared by the text of Kz, not its value: D reuses Profile 1 because its text equals
// A's, but 1.0 and 1.00 get separate profiles. E has no Kz, so it gets no Profile item and uses up
// no number, which leaves 4 for F.
TEST(ImportQuarbFile, WindProfilesAreNumberedAndWrittenInTheOrderTheyWereMade)
{
    const StringList lines = Convert({
        "Load Case = A; Kz = 9.5, 900;",
        "Load Case = B; Kz = 1.0;",
        "Load Case = C; Kz = 1.00;",
        "Load Case = D; Kz = 9.5, 900;",
        "Load Case = E; Angle = 30;",
        "Load Case = F; Kz = 0.5;",
    });
    EXPECT_EQ(LinesStartingWith(lines, "Wind Profile"), (StringList{
                                                            "Wind Profile = Profile 1; Kz = 9.5, 900;",
                                                            "Wind Profile = Profile 2; Kz = 1.0;",
                                                            "Wind Profile = Profile 3; Kz = 1.00;",
                                                            "Wind Profile = Profile 4; Kz = 0.5;",
                                                        }));
    EXPECT_EQ(LinesStartingWith(lines, "Load Case"), (StringList{
                                                         "Load Case = A; Type = NONE; Profile = Profile 1;",
                                                         "Load Case = B; Type = NONE; Profile = Profile 2;",
                                                         "Load Case = C; Type = NONE; Profile = Profile 3;",
                                                         "Load Case = D; Type = NONE; Profile = Profile 1;",
                                                         "Load Case = E; Angle = 30; Type = NONE;",
                                                         "Load Case = F; Type = NONE; Profile = Profile 4;",
                                                     }));
}

// The type is running state: NONE until a panel Wind line sets it, then kept until another one
// changes it. "Wind = Area" leaves QVR in force, and "Wind Profile" is not mistaken for a Wind
// line. The load case's own Type and DLF items are dropped.
TEST(ImportQuarbFile, WindLineSetsTheTypeOfTheLoadCasesAfterIt)
{
    const StringList lines = Convert({
        "Load Case = 1; Vel = 90; DLF = 1.1; Type = Extreme;",
        "Wind = Panel - ASCE74;",
        "Load Case = 2;",
        "Wind Profile = P; Kz = 1;",
        "Load Case = 3;",
        "WIND = panel - qvr; / panels",
        "Load Case = 4; / last case ",
        "Wind = Area;",
        "Load Case = 5;",
    });
    // Type is inserted ahead of the trailing comment of case 4, since anything after the slash
    // would be read as comment.
    EXPECT_EQ(LinesStartingWith(lines, "Load Case"), (StringList{
                                                         "Load Case = 1; Vel = 90; Type = NONE;",
                                                         "Load Case = 2; Type = ASCE74 Exp C;",
                                                         "Load Case = 3; Type = ASCE74 Exp C;",
                                                         "Load Case = 4; Type = QVR; / last case",
                                                         "Load Case = 5; Type = QVR;",
                                                     }));
    EXPECT_EQ(LinesStartingWith(lines, "/"), StringList{"/ panels"});
}

// The Joint Load line contains both "Joint = 7" and a PS item, yet it passes through unchanged.
// The recover joint comes from the real joint line with a PS item, 12, whose PS is then removed
// from the rebuilt line. Joint 13 has no PS and is not considered.
TEST(ImportQuarbFile, JointLoadIsNeitherRebuiltNorTakenAsTheRecoverJoint)
{
    const StringList lines = Convert({
        "Configuration Top",
        "Joint = 1; Z = 100;",
        "Configuration Bottom",
        "Joint Load = ALL; Joint = 7; PS = 3; Fx = 10; / load",
        "joint = 12; Z = 0; ps = 2; / base",
        "Joint = 13; Z = 0;",
    });
    EXPECT_EQ(lines, (StringList{
                         "QUARB Input File - Version 9",
                         "General Info = ;",
                         "Analysis = ;",
                         "Body = Top;",
                         "JOINT = 1; Z = 100;",
                         "Body = Bottom; Recover Body = Top; Recover Joint = 12;",
                         "Joint Load = ALL; Joint = 7; PS = 3; Fx = 10; / load",
                         "JOINT = 12; Z = 0; / base",
                         "JOINT = 13; Z = 0;",
                         "COMPONENT CONFIGURATION = Top; BODY = Top;",
                         "COMPONENT CONFIGURATION = Bottom; BODY = Bottom;",
                     }));
}

// TEMP disappears and Sec = 7 is replaced by the name found in the given section list, but the
// comment remains at the end of each line.
TEST(ImportQuarbFile, RebuiltElementLinesKeepTheirComments)
{
    const StringList lines = Convert(
        {
            "Configuration C",
            "Member = 5; JtA = 1; JtB = 2; TEMP = 60; / brace",
            "Member Group = G; Sec = 7; Mat = 2; / arm",
        },
        {{7, "L2x2x3/16"}});
    EXPECT_EQ(LinesStartingWith(lines, "MEMBER"), (StringList{
                                                      "MEMBER = 5; JTA = 1; JTB = 2; / brace",
                                                      "MEMBER GROUP = G; Section = L2x2x3/16; MAT = 2; / arm",
                                                  }));
}

// Lookups follow file order, so group 1 finds nothing for 20001 while group 2, after the
// definition, gets Custom A. An old section is refused if its number (1001) or its description
// (L3x3x1/4) is already in the reference list. Section numbers wrap at 16 bits: 70001 - 65536 =
// 4465, which is why group 5 finds Custom C.
TEST(ImportQuarbFile, SectionNumbersResolveAgainstReferenceAndEarlierOldSections)
{
    // The entry numbered 0 shows that zero means no section: group 6 asks for 0 and still gets an
    // empty name, not W8x10.
    const ImportSectionList reference = {{1001, "L2x2x1/8"}, {0, "W8x10"}, {1002, "L3x3x1/4"}};
    const StringList lines = Convert(
        {
            "Configuration C",
            "Member Group = 1; Sec = 20001;",
            "Section = 20001; Description = Custom A; Code = ESE;",
            "Section = 1001; Description = Custom B;",
            "Section = 20002; Description = L3x3x1/4;",
            "Section = 70001; Description = Custom C;",
            "Member Group = 2; Sec = 20001;",
            "Member Group = 3; Sec = 1001;",
            "Member Group = 4; Sec = 20002;",
            "Member Group = 5; Sec = 4465;",
            "Member Group = 6; Sec = 0;",
            "Member Group = 7; Mat = 3;",
            "Member Group = 8; Sec = 1002; sec = 1001;",
        },
        reference);
    // Group 7 has no Sec item and so gets no Section item, unlike the empty one written for an
    // unresolved number. In group 8 both Sec items are rewritten with the name of the first
    // number, 1002.
    EXPECT_EQ(LinesStartingWith(lines, "MEMBER GROUP"), (StringList{
                                                            "MEMBER GROUP = 1; Section = ;",
                                                            "MEMBER GROUP = 2; Section = Custom A;",
                                                            "MEMBER GROUP = 3; Section = L2x2x1/8;",
                                                            "MEMBER GROUP = 4; Section = ;",
                                                            "MEMBER GROUP = 5; Section = Custom C;",
                                                            "MEMBER GROUP = 6; Section = ;",
                                                            "MEMBER GROUP = 7; MAT = 3;",
                                                            "MEMBER GROUP = 8; Section = L3x3x1/4; Section = L3x3x1/4;",
                                                        }));
    // Every old SECTION line is carried over, refused or not.
    EXPECT_EQ(LinesStartingWith(lines, "Section").size(), 4u);
}

// Element lines before the first Configuration belong to no body and are dropped. A Configuration
// without a name still opens a body with an empty name, and blanks around a name are trimmed. The
// old Component Configuration line is discarded, as those lines are generated anew, one per body,
// at the end.
TEST(ImportQuarbFile, ConfigurationNamesAndDroppedLines)
{
    const StringList lines = Convert({
        "Joint = 1; Z = 5;",
        "Member = 1; JtA = 1; JtB = 2;",
        "Configuration",
        "Joint = 2;",
        "Configuration    Padded Name   ",
        "Wind Area = 1;",
        "Ladder = 1;",
        "Platform = 1;",
        "Body = B;",
        "Outline = 1;",
        "Leg = A;",
        "  LEG HEIGHT = 10;",
        "Component Configuration = X; Body = Y;",
        "Insulator = I;",
        "Nonlinear = Y;",
        "Plate = 1; Joints = 1,2,3;",
        "",
        "unknown line",
        "QUARB Input File - Version 8",
    });
    EXPECT_EQ(lines, (StringList{
                         "QUARB Input File - Version 9",
                         "General Info = ;",
                         "Analysis = ;",
                         "Body = ;",
                         "JOINT = 2;",
                         "Body = Padded Name;",
                         "Plate = 1; Joints = 1,2,3;",
                         "COMPONENT CONFIGURATION = ; BODY = ;",
                         "COMPONENT CONFIGURATION = Padded Name; BODY = Padded Name;",
                     }));
}

// Reusing one object must not mix two files: after the second call only B remains, and joint 1 of
// the first file is gone.
TEST(ImportQuarbFile, ParseLinesStartsAFreshSetOfConfigurations)
{
    CImportQuarbFile conversion;
    conversion.ParseLines({"Configuration A", "Joint = 1;"}, {});
    conversion.ParseLines({"Configuration B"}, {});
    // Stops the test on a wrong count, so the indexing below never touches an empty list.
    ASSERT_EQ(conversion.Configurations().size(), 1u);
    EXPECT_EQ(conversion.Configurations()[0]->Name, "B");
    EXPECT_EQ(conversion.Configurations()[0]->RecoverJointFlag, 0);
}

// Calling ParseLines without a section list makes the numbers resolve against the application's
// own database, which therefore has to be available to the test program.
TEST(ImportQuarbFile, WithoutGivenSectionsTheApplicationDatabaseResolvesNumbers)
{
    const CSectionDataV9* database = GetSectionDatabase();
    ASSERT_NE(database, nullptr);
    // A section with a nonzero number is needed because 0 never resolves to a name.
    const CSectionV9* numbered = nullptr;
    for (const CSectionV9* section : database->GetSectionList())
        if (section->SectionId != 0) {
            numbered = section;
            break;
        }
    ASSERT_NE(numbered, nullptr);
    EXPECT_EQ(DatabaseImportSections().size(), database->GetSectionList().size());

    CImportQuarbFile conversion;
    conversion.ParseLines({"Configuration C", "Member Group = 1; Sec = " + std::to_string(numbered->SectionId) + ";"});
    StringList lines;
    conversion.WriteLines(lines);
    EXPECT_EQ(LinesStartingWith(lines, "MEMBER GROUP"),
              StringList{"MEMBER GROUP = 1; Section = " + numbered->Description + ";"});
}
