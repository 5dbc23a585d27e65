/*
 * Feeds lines of the leg and insulator blocks to their records and checks what each leaves behind.
 * ClassifyLine turns a line into a kind number, and ParseSubLine uses that kind to choose the
 * field, looking up sections and materials through whatever model it is handed. For many fields a
 * leg keeps both the text as written and the number read from it. The bolt line methods and
 * LegLineText go the other way and turn a filled leg back into text, so they show which of the two
 * forms was kept.
 */
#include "model/Insulator.h"
#include "model/Leg.h"
#include "model/LegLines.h"
#include "model/Material.h"
#include "model/SectionV9.h"
#include "modelfile/LineKinds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stands in for the model: knows one section and one material.
struct FakeModel {
    CSectionV9* FindSection(const std::string& description) const
    {
        return description == "L4x4x1/2" ? section : nullptr;
    }
    CMaterial* GetMaterial(std::uint16_t number) const { return number == 2 ? material : nullptr; }
    // Made-up addresses, good for comparing pointers and nothing else: reading through them would
    // be undefined. Tests that need a description use real objects instead.
    CSectionV9* section = reinterpret_cast<CSectionV9*>(0x100);
    CMaterial* material = reinterpret_cast<CMaterial*>(0x200);
};

void Read(CLeg& leg, const std::vector<std::string>& lines, FakeModel* model)
{
    for (const std::string& line : lines) {
        const int kind = ClassifyLine(line);
        // A failed ASSERT leaves this helper but not the test that called it, so the checks in the
        // caller still run on a partly filled leg. Kinds 30 to 63 are the leg's sub-lines.
        ASSERT_GE(kind, 30) << line;
        ASSERT_LE(kind, 63) << line;
        leg.ParseSubLine(line, kind, model);
    }
}

} // namespace

TEST(LegBlock, SubLinesFillTheLeg)
{
    FakeModel model;
    CLeg leg;
    Read(leg,
         {"  Leg Top Height = 120.5", "  Leg Height = 20 ft", "  Leg Bottom Height = 100", "  Leg Stub Height = 1.5",
          "  Leg Section = L4x4x1/2", "  Leg Material = 2 - A572-50", "  Leg Pattern = 1", "  Leg BracePoints = 70003",
          "  Leg Redundant = R1", "  Leg Redundant = R2", "  Leg Bolt Type = Default", "  Leg Tension Holes = 1.5",
          "  Leg Diagonal Section = L9x9", "  Leg Diagonal Material = 7", "  Leg Diagonal Pattern = 3",
          "  Leg Diagonal BracePoints = 2", "  Leg Diagonal Redundant = D1", "  Leg Diagonal Bolt Count = 2",
          "  Leg Diagonal Bolt Type = 5/8", "  Leg Diagonal Bolt Shear Planes = 1",
          "  Leg Diagonal Bolt Bearing Surfaces = 1", "  Leg Diagonal Tension Holes = x",
          "  Leg Diagonal Stagger Factor = t", "  Leg Design = A, , C, D, E, F",
          "  Leg Optimization LegSection = L5x5x1/2", "  Leg Optimization DiagonalSection = L3x3x1/4",
          "  Leg Optimization MaxStress = 0.95", "  Leg Optimization LegMinklr = 60",
          "  Leg Optimization DiagonalMinklr = 80", "  Leg Optimization DiagonalMinTh = 0.1875",
          "  Leg Optimization wBraceLimit = 3", "  Leg Comment = leg A"},
         &model);
    EXPECT_EQ(leg.TopHeightText, "120.5");
    EXPECT_EQ(leg.TopHeight, 120.5);
    EXPECT_EQ(leg.HeightText, "20 ft");
    // The number is read from the front of the text, and the unit after it stays in the text
    // alone.
    EXPECT_EQ(leg.Height, 20.0);
    EXPECT_EQ(leg.BottomHeight, 100.0);
    EXPECT_EQ(leg.StubHeight, 1.5);
    EXPECT_EQ(leg.LegText.Section, "L4x4x1/2");
    EXPECT_EQ(leg.LegSection, model.section);
    EXPECT_EQ(leg.LegText.Material, "2 - A572-50");
    EXPECT_EQ(leg.Material, model.material);
    EXPECT_EQ(leg.Pattern, 1);
    // Labels are held in 16 bits: 70003 - 65536 = 4467.
    EXPECT_EQ(leg.BracePoints, 4467);
    EXPECT_EQ(leg.Redundant, (StringList{"R1", "R2"}));
    EXPECT_EQ(leg.BoltType, "Default");
    EXPECT_EQ(leg.TensionHoles, 1.5);
    // Not found: the text stays, no reference.
    EXPECT_EQ(leg.DiagonalText.Section, "L9x9");
    EXPECT_EQ(leg.DiagonalSection, nullptr);
    EXPECT_EQ(leg.DiagonalMaterial, nullptr);
    EXPECT_EQ(leg.DiagonalPattern, 3);
    EXPECT_EQ(leg.DiagonalBracePoints, 2);
    EXPECT_EQ(leg.DiagonalRedundant, (StringList{"D1"}));
    EXPECT_EQ(leg.DiagonalBoltCount, 2);
    EXPECT_EQ(leg.DiagonalBoltType, "5/8");
    EXPECT_EQ(leg.DiagonalBoltShearPlanes, 1);
    EXPECT_EQ(leg.DiagonalBoltBearingSurfaces, 1);
    // Text that is no number reads as 0, yet the text itself is kept and comes back in the bolt
    // lines below.
    EXPECT_EQ(leg.DiagonalTensionHoles, 0.0);
    EXPECT_EQ(leg.DiagonalStaggerFactor, 1);
    // The line has six elements and the leg holds five, so F is dropped; the blank second element
    // stays empty.
    const std::string design[5] = {"A", "", "C", "D", "E"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(leg.Design[i], design[i]);
    EXPECT_EQ(leg.Optimization.LegSection, "L5x5x1/2");
    EXPECT_EQ(leg.Optimization.DiagonalSection, "L3x3x1/4");
    EXPECT_EQ(leg.Optimization.MaxStress, 0.95);
    EXPECT_EQ(leg.Optimization.LegMinklr, 60.0);
    EXPECT_EQ(leg.Optimization.DiagonalMinklr, 80.0);
    EXPECT_EQ(leg.Optimization.DiagonalMinTh, 0.1875);
    EXPECT_EQ(leg.Optimization.wBraceLimit, 3);
    EXPECT_EQ(leg.Comment, "leg A");

    StringList diagonal;
    leg.GetDiagonalBoltLines(&diagonal);
    EXPECT_EQ(diagonal, (StringList{"  Leg Diagonal Bolt Count = 2", "  Leg Diagonal Bolt Type = 5/8",
                                    "  Leg Diagonal Bolt Shear Planes = 1", "  Leg Diagonal Bolt Bearing Surfaces = 1",
                                    "  Leg Diagonal Tension Holes = x"}));

    // Read into the same leg, so this shows what a later line changes: the empty first element
    // leaves A in place, and B fills the empty slot.
    Read(leg, {"  Leg Diagonal Stagger Factor = F", "  Leg Design = , B"}, &model);
    EXPECT_EQ(leg.DiagonalStaggerFactor, 0);
    EXPECT_EQ(leg.Design[0], "A");
    EXPECT_EQ(leg.Design[1], "B");
}

// What each line of the block gave the leg, read back through the leg's line table: kept
// texts as written, numbers without a kept text as "%.12g", codes, labels and flags as their
// integers, sections and materials by description or "Error", lists joined by ",".
TEST(LegBlock, EachLineReadsBackAsTheViewsShowIt)
{
    // Unlike FakeModel, this one points to real records, because reading a line back takes the
    // description from the section or material.
    struct DescribedModel {
        CSectionV9* FindSection(const std::string& description) const
        {
            return description == "L4x4x1/2" ? section : nullptr;
        }
        CMaterial* GetMaterial(std::uint16_t number) const { return number == 2 ? material : nullptr; }
        CSectionV9* section = nullptr;
        CMaterial* material = nullptr;
    };
    CSectionV9 section;
    section.Description = "L4x4x1/2 (angle)";
    CMaterial material;
    material.Description = "A572-50";
    // The members are filled in the order they are declared, section first and then material.
    DescribedModel model{&section, &material};

    struct ReadBack {
        std::vector<std::string> lines;  // read into a new leg; the last line's kind is read back
        const char* text;
    };
    // Tension holes of 1.50 keep their last zero because the text is held, while a maximum stress
    // of 0.950 comes back as 0.95 because only the number is. A brace limit of 65536 loses its
    // upper bits and reads 0.
    const std::vector<ReadBack> cases = {
        {{"  Leg Top Height = 120.50"}, "120.50"},
        {{"  Leg Stub Height = 2 ft"}, "2 ft"},
        {{"  Leg Section = L4x4x1/2"}, "L4x4x1/2 (angle)"},
        {{"  Leg Diagonal Section = L9x9"}, "Error"},
        {{"  Leg Material = 2 - A572-50"}, "A572-50"},
        {{"  Leg Diagonal Material = 3"}, "Error"},
        {{"  Leg Pattern = 1x"}, "1"},
        {{"  Leg Diagonal Pattern = -2"}, "-2"},
        {{"  Leg BracePoints = 70003"}, "4467"},
        {{"  Leg Redundant = R1", "  Leg Redundant = R2"}, "R1,R2"},
        {{"  Leg Bolt Type = Default"}, "Default"},
        {{"  Leg Tension Holes = 1.50"}, "1.50"},
        {{"  Leg Diagonal Stagger Factor = t"}, "1"},
        {{"  Leg Diagonal Stagger Factor = Y"}, "0"},
        {{"  Leg Design = A, , C, D, E, F"}, "A,,C,D,E"},
        {{"  Leg Optimization MaxStress = 0.950 x"}, "0.95"},
        {{"  Leg Optimization wBraceLimit = 65536"}, "0"},
        {{"  Leg Comment = a; b = c / d"}, "a; b = c / d"},
    };
    for (const ReadBack& c : cases) {
        CLeg leg;
        // Lines are read in order into one leg, so two redundants gather in its list before the
        // last line's kind is read back.
        for (const std::string& line : c.lines) leg.ParseSubLine(line, ClassifyLine(line), &model);
        EXPECT_EQ(LegLineText(leg, ClassifyLine(c.lines.back())), c.text) << c.lines.back();
    }

    // A leg's label and its values before any sub-line; no text for a kind outside the block.
    CLeg leg;
    leg.Leg = "L7";
    // Fields with a kept text show nothing until a line is read, while plain numbers show their
    // defaults, such as 0.25. The five design elements give four commas even when empty. The kinds
    // just before and just after the block must give no text.
    const std::vector<std::pair<int, const char*>> unread = {
        {kLegLabelLine, "L7"},
        {ClassifyLine("  Leg Height = 1"), ""},
        {ClassifyLine("  Leg Pattern = 1"), "0"},
        {ClassifyLine("  Leg Optimization MaxStress = 1"), "1"},
        {ClassifyLine("  Leg Optimization DiagonalMinTh = 1"), "0.25"},
        {ClassifyLine("  Leg Diagonal Tension Holes = 1"), ""},
        {ClassifyLine("  Leg Design = 1"), ",,,,"},
        {kLegLabelLine - 1, ""},
        {ClassifyLine("  Leg Comment = x") + 1, ""},
    };
    for (const auto& [kind, text] : unread) EXPECT_EQ(LegLineText(leg, kind), text) << kind;
}

TEST(LegBlock, BoltLinesFromKeptTexts)
{
    CLeg leg;
    Read(leg, {"  Leg Bolt Count = 4"}, nullptr);
    EXPECT_EQ(leg.LegText.BoltCount, "4");
    EXPECT_EQ(leg.BoltCount, 4);
    // The number is 2 although no tension holes line was read; its text is empty, so the line
    // written back ends at the equals sign.
    EXPECT_EQ(leg.TensionHoles, 2.0);
    // The old entry must be gone afterwards: the list is replaced, not added to.
    StringList lines = {"old"};
    leg.GetBoltLines(&lines);
    EXPECT_EQ(lines, (StringList{"  Leg Bolt Count = 4", "  Leg Bolt Type = ", "  Leg Bolt Shear Planes = ",
                                 "  Leg Bolt Bearing Surfaces = ", "  Leg Tension Holes = "}));
    // A null list is accepted and nothing is written.
    leg.GetBoltLines(nullptr);
    leg.GetDiagonalBoltLines(nullptr);
    // No model: nothing is resolved, nothing fails; an unknown kind does nothing.
    Read(leg, {"  Leg Section = L4x4x1/2"}, nullptr);
    EXPECT_EQ(leg.LegSection, nullptr);
    // The kind decides, not the words: 64 is one past the leg's last kind, so the comment in the
    // text is not stored. The cast names a model type, which a bare nullptr does not.
    leg.ParseSubLine("  Leg Comment = x", 64, static_cast<FakeModel*>(nullptr));
    EXPECT_TRUE(leg.Comment.empty());
}

// What odd sub-lines leave in a leg: values left out, keywords in any case, text after the
// number, labels beyond 16 bits, repeated lines.
TEST(LegBlock, OddSubLines)
{
    struct OddCase {
        const char* name;
        std::vector<std::string> lines;
        // A plain function pointer is enough because the lambdas below capture nothing; each gets
        // the model so that it can compare references with it.
        void (*check)(const CLeg&, const FakeModel&);
    };
    const std::vector<OddCase> cases = {
        {"values left out",
         {"  Leg Height =", "  Leg Tension Holes =", "  Leg Pattern =", "  Leg Optimization MaxStress =",
          "  Leg Diagonal Bolt Count =", "  Leg Section =", "  Leg Redundant ="},
         [](const CLeg& leg, const FakeModel&) {
             EXPECT_EQ(leg.HeightText, "");
             EXPECT_EQ(leg.Height, 0.0);
             // A value left out is read as 0 and replaces the default: tension holes go from 2 to
             // 0 and the maximum stress from 1 to 0.
             EXPECT_EQ(leg.TensionHoles, 0.0);
             EXPECT_EQ(leg.LegText.Pattern, "");
             EXPECT_EQ(leg.Optimization.MaxStress, 0.0);
             EXPECT_EQ(leg.DiagonalText.BoltCount, "");
             EXPECT_EQ(leg.LegSection, nullptr);
             // An empty redundant line still adds an entry to the list.
             EXPECT_EQ(leg.Redundant, StringList{""});
         }},
        {"keywords in any case, blanks around values",
         {"  LEG HEIGHT =  20.5 ", "  leg diagonal stagger factor =  t ", "  Leg BOLT type =  5/8 "},
         [](const CLeg& leg, const FakeModel&) {
             EXPECT_EQ(leg.HeightText, "20.5");
             EXPECT_EQ(leg.Height, 20.5);
             EXPECT_EQ(leg.DiagonalStaggerFactor, 1);
             EXPECT_EQ(leg.BoltType, "5/8");
         }},
        {"text after the number is kept, the number read",
         {"  Leg Top Height = 120 ft / top; x = 1", "  Leg Comment = a / b; c = d", "  Leg Material = 2 - A36",
          "  Leg Diagonal Material = A36"},
         [](const CLeg& leg, const FakeModel& model) {
             // Slashes and semicolons belong to the value and do not end it.
             EXPECT_EQ(leg.TopHeightText, "120 ft / top; x = 1");
             EXPECT_EQ(leg.TopHeight, 120.0);
             EXPECT_EQ(leg.Comment, "a / b; c = d");
             EXPECT_EQ(leg.LegText.Material, "2 - A36");
             EXPECT_EQ(leg.Material, model.material);
             EXPECT_EQ(leg.DiagonalText.Material, "A36");
             // A material is found by its leading number, so a name alone is kept as text without
             // a reference.
             EXPECT_EQ(leg.DiagonalMaterial, nullptr);
         }},
        {"labels keep their low 16 bits, a pattern its sign",
         {"  Leg BracePoints = 70003", "  Leg Bolt Count = -1", "  Leg Pattern = -3",
          "  Leg Optimization wBraceLimit = 65537"},
         [](const CLeg& leg, const FakeModel&) {
             EXPECT_EQ(leg.BracePoints, 4467);
             EXPECT_EQ(leg.LegText.BracePoints, "70003");
             // A count is unsigned and 16 bits wide, so -1 becomes 65535, whereas a pattern keeps
             // its sign. For the brace limit, 65537 - 65536 = 1.
             EXPECT_EQ(leg.BoltCount, 65535);
             EXPECT_EQ(leg.Pattern, -3);
             EXPECT_EQ(leg.Optimization.wBraceLimit, 1);
         }},
        {"a repeated line: the later value wins, redundants add up, design elements fill in",
         {"  Leg Diagonal Stagger Factor = T", "  Leg Diagonal Stagger Factor = True", "  Leg Height = 1",
          "  Leg Height = 2", "  Leg Diagonal Redundant = D1", "  Leg Diagonal Redundant = D1",
          "  Leg Design = A,,C", "  Leg Design = , B,", "  Leg Optimization LegSection =  L5 "},
         [](const CLeg& leg, const FakeModel&) {
             // The second line decides, and the word True does not set the flag as the single
             // letter t does.
             EXPECT_EQ(leg.DiagonalStaggerFactor, 0);
             EXPECT_EQ(leg.Height, 2.0);
             EXPECT_EQ(leg.DiagonalRedundant, (StringList{"D1", "D1"}));
             // The two lines merge by place: A,,C fills the first and third, then B goes into the
             // second, and the empty elements around it leave A and C alone.
             EXPECT_EQ(leg.Design[0], "A");
             EXPECT_EQ(leg.Design[1], "B");
             EXPECT_EQ(leg.Design[2], "C");
             EXPECT_EQ(leg.Design[3], "");
             EXPECT_EQ(leg.Optimization.LegSection, "L5");
         }},
    };
    for (const OddCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model and leg for each case, since lines add to what a leg already holds.
        FakeModel model;
        CLeg leg;
        Read(leg, c.lines, &model);
        c.check(leg, model);
    }
}

TEST(InsulatorBlock, SubLinesFillTheInsulator)
{
    CInsulator insulator;
    const std::vector<std::string> lines = {
        "  Insulator Type = V", "  Insulator VString Angle = 45", "  Insulator Height = 12.5 ft",
        "  Insulator Sub = 1.1", "  Insulator Sub = 1.2, 0.5, -0.5, 9", "  Insulator Grading Ring = 1, 2, 3, 4, 5, 6, 7",
        "  Insulator Grading Ring =", "  Insulator Comment = note"};
    for (const std::string& line : lines) {
        const int kind = ClassifyLine(line);
        // The insulator's sub-lines have kinds of their own, 66 to 72, apart from those of the
        // leg.
        ASSERT_GE(kind, 66) << line;
        ASSERT_LE(kind, 72) << line;
        insulator.ParseSubLine(line, kind, static_cast<FakeModel*>(nullptr));
    }
    EXPECT_EQ(insulator.IsIString, 1);
    EXPECT_EQ(insulator.VStringAngle, "45");
    EXPECT_EQ(insulator.HeightText, "12.5 ft");
    EXPECT_EQ(insulator.Height, 12.5);
    // Each Sub line adds an entry. Values missing from a line are 0, as the second value of the
    // first entry shows.
    ASSERT_EQ(insulator.SubConductors.size(), 2u);
    EXPECT_EQ(insulator.SubConductors[0].Values[0], 1.1);
    EXPECT_EQ(insulator.SubConductors[0].Values[1], 0.0);
    EXPECT_EQ(insulator.SubConductors[1].Values[2], -0.5);
    // A grading ring line without values still adds a ring, filled with zeros.
    ASSERT_EQ(insulator.GradingRings.size(), 2u);
    EXPECT_EQ(insulator.GradingRings[0].Values[5], 6.0);
    EXPECT_EQ(insulator.GradingRings[1].Values[0], 0.0);
    EXPECT_EQ(insulator.Comment, "note");

    // No model is passed, as an insulator's lines can be read without one.
    insulator.ParseSubLine("  Insulator IsIString = 0", 67);
    EXPECT_EQ(insulator.IsIString, 0);
    // Any flag value other than 0 tried here is stored as 1, so 2 does not survive as written.
    insulator.ParseSubLine("  Insulator IsIString = 2", 67);
    EXPECT_EQ(insulator.IsIString, 1);
}
