// The reorder tool's line store, sorter and passes on small models, and the
// mends of the reorder run.
#include "app/ModelDocument.h"
#include "modeltools/ModelStringList.h"
#include "modeltools/ReorderModel.h"
#include "modeltools/ReorderModelCommand.h"
#include "model/Body.h"
#include "model/Joint.h"
#include "model/LabelOrder.h"
#include "model/ModelData.h"
#include "model/ModelHeader.h"
#include "model/NumberText.h"
#include "model/ReferenceData.h"
#include "modelfile/LineKinds.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <fstream>

namespace {

namespace fs = std::filesystem;

const StringList kOptions = {"General Info = Test; SType = Standard; Stress = ASCE10;",
                             "Analysis = Truss; Limit = F; Config = 1;"};

// Wraps the given records in the smallest model the tests load: options, analysis kind and one
// body. That body is number 1, which is why the tests read their results with Lines(1, ...).
// Records appended to the returned list later follow the body's own lines.
StringList Model(const StringList& body, bool frame = false)
{
    StringList lines = {"General Info = Test; SType = Standard; Stress = ASCE10;",
                        frame ? "Analysis = Frame;" : "Analysis = Truss;", "Body = B1;"};
    lines.insert(lines.end(), body.begin(), body.end());
    return lines;
}

// A run over the lines with the checker off, so small models need no groups or supports.
struct PassRun {
    // Declared ahead of reorder, so the fakes exist while the tool is constructed and are
    // destroyed only after it.
    ScopedFakeServices services;
    CReorderModel reorder;
    explicit PassRun(const StringList& lines)
    {
        // The reference data is loaded and the checker switched off before Load, so both hold from
        // the moment the lines are read.
        LoadReferenceData();
        reorder.CheckModel = false;
        reorder.Load(lines);
    }
    // Store() is called on a non-const object, so the cast lets this reader stay const. The lines
    // come back by value, a copy that later passes cannot change.
    StringList Lines(int body, int section) const { return const_cast<CReorderModel&>(reorder).Store().LinesOf(body, section); }
};

// Turns the failure of a pass into text a test can compare. A step that finishes gives an empty
// string, so a comparison with an expected message also fails when nothing was thrown. Exceptions
// of other types are not caught here and fail the test through the framework.
std::string FailureOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (const CQuarbError& e) {
        return e.what();
    }
    return std::string();
}

} // namespace

// ---------------------------------------------------------------- store and sorter

TEST(ReorderSorter, LabelOrder)
{
    // Leading digits compare as a number, so 7 and 9 come before 10, and a bare number comes
    // before the same number with a suffix. After a letter the comparison goes by characters,
    // which puts B10 before B2.
    const StringList ordered = {"7", "9", "10", "10A", "10B", "A1", "A10", "B10", "B2"};
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        // Each pair is compared both ways round, and the results must be exactly -1, 0 and 1
        // rather than just of the right sign. A comparison that is not antisymmetric shows up
        // here.
        EXPECT_EQ(CompareLabelParts(ordered[i], ordered[i]), 0);
        for (std::size_t j = i + 1; j < ordered.size(); ++j) {
            EXPECT_EQ(CompareLabelParts(ordered[i], ordered[j]), -1) << ordered[i] << " before " << ordered[j];
            EXPECT_EQ(CompareLabelParts(ordered[j], ordered[i]), 1) << ordered[j] << " after " << ordered[i];
        }
    }
}

TEST(ReorderSorter, CasesOfTheSort)
{
    struct Case {
        const char* name;
        StringList in;
        const char* primary;
        bool primaryNumeric;
        const char* secondary;
        bool secondaryNumeric;
        bool skipFirst;
        StringList out;
    };
    // In the first case both M1 lines tie on the label and JtA decides as a number: 5 comes before
    // 20, where text order would put 20 first. In the third the Plate line has no Joint, counts as
    // 0 and so precedes joint 1. In the fourth the line without a Member lands between label 4 and
    // label X.
    const Case cases[] = {
        {"members by label, then by JtA",
         {"Member = B10; JtA = 1;", "Member = M1; JtA = 20;", "Member = 7; JtA = 3;", "Member = M1; JtA = 5;",
          "Member = B2; JtA = 2;"},
         "Member", false, "JtA", true, false,
         {"Member = 7; JtA = 3;", "Member = B10; JtA = 1;", "Member = B2; JtA = 2;", "Member = M1; JtA = 5;",
          "Member = M1; JtA = 20;"}},
        {"equal keys keep their order",
         {"Joint = 5; X = 1;", "Joint = 2;", "Joint = 5; X = 2;", "Joint = 5; X = 3;"}, "Joint", true, "Joint", true,
         false, {"Joint = 2;", "Joint = 5; X = 1;", "Joint = 5; X = 2;", "Joint = 5; X = 3;"}},
        {"a numeric key missing sorts as 0", {"Joint = 3;", "Plate = 1,2,3;", "Joint = 1;"}, "Joint", true, "Joint", true,
         false, {"Plate = 1,2,3;", "Joint = 1;", "Joint = 3;"}},
        {"a label key missing sorts after numbered values",
         {"Member = X; JtA = 1;", "JtA = 2;", "Member = 4; JtA = 3;"}, "Member", false, "JtA", true, false,
         {"Member = 4; JtA = 3;", "JtA = 2;", "Member = X; JtA = 1;"}},
        {"the first line stays first", {"Joint = 900;", "Joint = 3;", "Joint = 1;"}, "Joint", true, "Joint", true, true,
         {"Joint = 900;", "Joint = 1;", "Joint = 3;"}},
    };
    for (const Case& c : cases) {
        ModelLineSorter sorter;
        sorter.Lines = c.in;
        sorter.PrimaryKey = c.primary;
        sorter.PrimaryNumeric = c.primaryNumeric;
        sorter.SecondaryKey = c.secondary;
        sorter.SecondaryNumeric = c.secondaryNumeric;
        // With SkipFirst the line at index 0 takes no part in the sort: joint 900 stays ahead of 1
        // and 3. The loop below therefore starts at index 1 for such a case, since the pair 900
        // and 1 would break the order.
        sorter.SkipFirst = c.skipFirst;
        EXPECT_TRUE(sorter.Sort());
        EXPECT_EQ(sorter.Lines, c.out) << c.name;
        // Compare agrees with the order: no listed line sorts after a later one.
        for (std::size_t i = c.skipFirst ? 1 : 0; i + 1 < sorter.Lines.size(); ++i)
            EXPECT_FALSE(sorter.Compare(sorter.Lines[i], sorter.Lines[i + 1])) << c.name;
    }
}

TEST(ReorderStore, ReplacingOneBodyAndSectionLeavesEverythingElse)
{
    // Body 2 has its joints on both sides of member M2, so replacing them has to deal with a
    // section that is not one unbroken run of lines. AddLine returns the position of the new line,
    // counted from 1.
    CModelStringList store;
    EXPECT_EQ(store.AddLine("Body = A;", kSectionBody, 0, 1, 0), 1);
    store.AddLine("J1", kSectionJoint, 0, 1, 0);
    store.AddLine("M1", kSectionMember, 0, 1, 0);
    store.AddLine("Body = B;", kSectionBody, 0, 2, 0);
    store.AddLine("J2a", kSectionJoint, 0, 2, 0);
    store.AddLine("M2", kSectionMember, 0, 2, 0);
    store.AddLine("J2b", kSectionJoint, 0, 2, 0);
    store.AddLine("Body = C;", kSectionBody, 0, 3, 0);
    store.AddLine("J3", kSectionJoint, 0, 3, 0);

    // The new lines go in where the first old one stood: N1 to N3 take the place of J2a, and J2b
    // behind M2 is dropped. Three lines replace two, so the lines of body 3 move down one
    // position.
    store.ReplaceLines(2, kSectionJoint, {"N1", "N2", "N3"});
    StringList all;
    for (int i = 1; i <= store.Count(); ++i) all.push_back(store.Get(i)->Text);
    EXPECT_EQ(all, (StringList{"Body = A;", "J1", "M1", "Body = B;", "N1", "N2", "N3", "M2", "Body = C;", "J3"}));

    // An empty list deletes the lines, and with them the place where a later replacement would go.
    store.ReplaceLines(2, kSectionJoint, {});
    EXPECT_TRUE(store.LinesOf(2, kSectionJoint).empty());
    store.ReplaceLines(2, kSectionJoint, {"lost"}); // nothing of body 2's joints is left to replace
    EXPECT_TRUE(store.LinesOf(2, kSectionJoint).empty());
    EXPECT_EQ(store.LinesOf(3, kSectionJoint), StringList{"J3"});
    // Positions run from 1 to Count(), so 0 gives a null pointer and not the first line.
    EXPECT_EQ(store.Get(0), nullptr);
}

// ---------------------------------------------------------------- pass 1

TEST(ReorderRemoveGeneration, JointRecordsBecomeExplicitJoints)
{
    // Joint 10 names no ICD and expands as code 1, into four corners numbered 10 to 13, with the
    // comment on the first only. Joint 30 lies halfway (R = 0.5) between joint 10 at 5, 5, 100 and
    // joint 12 at -5, -5, 100, so its explicit place is 0, 0, 100. Joint 12 exists only through
    // the expansion of record 10.
    PassRun run(Model({"Joint = 10; X = 5; Y = 5; Z = 100; / corner", "Joint = 20; ICD = 4; PS = 3; X = 1; Y = 2; Z = 90;",
                   "Joint = 30; ICD = 4; R = 0.5; SJ = 10, 12;"}));
    run.reorder.RemoveGeneration();
    EXPECT_EQ(run.Lines(1, kSectionJoint),
              (StringList{"Joint = 10; Icd = 4; X = 5; Y = 5; Z = 100; / corner",
                          "Joint = 11; Icd = 4; X = 5; Y = -5; Z = 100;",
                          "Joint = 12; Icd = 4; X = -5; Y = -5; Z = 100;",
                          "Joint = 13; Icd = 4; X = -5; Y = 5; Z = 100;",
                          "Joint = 20; PS = 2; Icd = 4; X = 1; Y = 2; Z = 90;",
                          "Joint = 30; Icd = 4; X = 0; Y = 0; Z = 100;"}));
}

TEST(ReorderRemoveGeneration, MemberRecordsBecomeExplicitMembers)
{
    struct Case {
        const char* name;
        bool frame;
        std::string member;
        StringList out;
    };
    // Both records expand as code 1, so joints 10 to 13 and 20 to 23 exist for the members that
    // the IQ codes generate.
    const StringList joints = {"Joint = 10; X = 5; Y = 5; Z = 10;", "Joint = 20; X = 4; Y = 4; Z = 20;"};
    // A truss writes the lower joint first, a frame keeps the direction it generated. In M4 the
    // swap of 20 and 10 carries RelA = 100 over to RelB, so each release stays at its joint. In M5
    // the second member runs from 21 to 11: the release 011 moves to end B and Beta becomes 360 -
    // 90 = 270.
    const Case cases[] = {
        {"truss, IQ 5, ends ascending", false, "Member = M1; IQ = 5; JtA = 20; JtB = 10;",
         {"Member = M1; JtA = 10; JtB = 20;", "Member = M1; JtA = 11; JtB = 20;"}},
        {"frame, IQ 5, ends as generated", true, "Member = M1; IQ = 5; JtA = 20; JtB = 10;",
         {"Member = M1; JtA = 20; JtB = 10;", "Member = M1; JtA = 11; JtB = 20;"}},
        {"no IQ: one line", false, "Member = M2; JtA = 10; JtB = 20; Temp = 40;",
         {"Member = M2; JtA = 10; JtB = 20; Temp = 40;"}},
        {"IQ 15: one line", false, "Member = M2; IQ = 15; JtA = 20; JtB = 10;", {"Member = M2; JtA = 10; JtB = 20;"}},
        {"the comment stays on the first member", false, "Member = M3; IQ = 12; JtA = 10; JtB = 20; / chords",
         {"Member = M3; JtA = 10; JtB = 20; / chords", "Member = M3; JtA = 11; JtB = 21;"}},
        {"truss: releases move with their ends, Beta stays", false,
         "Member = M4; IQ = 5; JtA = 20; RelA = 100; JtB = 10; RelB = 011; Beta = 45;",
         {"Member = M4; JtA = 10; RelA = 011; JtB = 20; RelB = 100; Beta = 45;",
          "Member = M4; JtA = 11; RelA = 011; JtB = 20; RelB = 100; Beta = 45;"}},
        {"frame: releases and Beta stay, turned members as generated", true,
         "Member = M5; IQ = 13; JtA = 10; RelA = 011; JtB = 20; Beta = 90;",
         {"Member = M5; JtA = 10; RelA = 011; JtB = 20; Beta = 90;",
          "Member = M5; JtA = 21; JtB = 11; RelB = 011; Beta = 270;"}},
    };
    for (const Case& c : cases) {
        StringList body = joints;
        body.push_back(c.member);
        // Each case gets a new run, because RemoveGeneration rewrites the stored lines in place.
        PassRun run(Model(body, c.frame));
        run.reorder.RemoveGeneration();
        EXPECT_EQ(run.Lines(1, kSectionMember), c.out) << c.name;
    }
}

TEST(ReorderRemoveGeneration, AMemberWithAnIqOutsideTheTableEndsTheRunNamingIt)
{
    PassRun run(Model({"Joint = 10; X = 5; Y = 5; Z = 10;", "Joint = 20; X = 4; Y = 4; Z = 20;",
                   "Member = BAD7; IQ = 23; JtA = 10; JtB = 20;"}));
    const std::string failure = FailureOf([&] { run.reorder.RemoveGeneration(); });
    // rfind with position 0 can match only at the start, so this is a prefix test. The rest of the
    // message is left open.
    EXPECT_EQ(failure.rfind("Reorder Model failed - Member BAD7 has IQ 23", 0), 0u) << failure;
}

// ---------------------------------------------------------------- pass 2

TEST(ReorderMapJointNumbers, LevelsFromTheTopDownAndGroupsInCodeOrder)
{
    // Joint 50 is written first but lies below joint 7, so the numbers must follow Z and not the
    // order of the lines. Each level starts at the next hundred plus one: Z = 100 gives 1 to 4, Z
    // = 90 gives 101 to 104, and so on down to 401. Member M1 comes out as 1 to 103 because the
    // truss expansion first turns 52-7 into 7-52.
    PassRun run(Model({"Joint = 50; X = 6; Y = 6; Z = 90;", "Joint = 7; X = 5; Y = 5; Z = 100;",
                   "Joint = 80; ICD = 2; X = 3; Y = 2; Z = 80;", "Joint = 90; ICD = 3; X = 3; Y = 2; Z = 70;",
                   "Joint = 95; ICD = 4; X = 3; Y = 2; Z = 60;",
                   "Member = M1; JtA = 52; JtB = 7;",
                   "Wind Panel = 7, 8, 9, 10; Dir = T; / face",
                   "Ladder = 52, 9, 25, 45;",
                   "Wire Attachment = W; Type = D2; Jnt1 = 7; Jnt2 = 8; Jnt3 = 9; Jnt4 = 10;"}));
    // Expansion comes first so that joints a record only implies, such as 8 or 52, have lines of
    // their own and get a number in the map.
    run.reorder.RemoveGeneration();
    run.reorder.MapJointNumbers();
    const auto& map = run.reorder.NumberMap(1);
    const std::pair<int, int> expected[] = {{7, 1},    {8, 2},    {9, 3},    {10, 4},   {50, 101}, {51, 102},
                                           {52, 103}, {53, 104}, {80, 201}, {81, 202}, {90, 301}, {91, 302},
                                           {95, 401}};
    for (const auto& [old, number] : expected) {
        // The presence check ends the test before at() could throw on a label that is not in the
        // map, and names that label.
        ASSERT_TRUE(map.count(static_cast<std::uint16_t>(old))) << old;
        EXPECT_EQ(map.at(static_cast<std::uint16_t>(old)), number) << old;
    }
    // Only the renumbered elements change; the blanks between them stay.
    EXPECT_EQ(run.Lines(1, kSectionMember), StringList{"Member = M1; JtA = 1; JtB = 103;"});
    EXPECT_EQ(run.Lines(1, kSectionWindPanel), StringList{"Wind Panel = 1, 2, 3, 4; Dir = T; / face"});
    // Only the first two elements of a ladder are joints: 52 becomes 103 and 9 becomes 3, while 25
    // and 45 stay as they are.
    EXPECT_EQ(run.Lines(1, kSectionLadder), StringList{"Ladder = 103, 3, 25, 45;"});
    EXPECT_EQ(run.Lines(1, kSectionWireAttachment),
              StringList{"Wire Attachment = W; Type = D2; Jnt1 = 1; Jnt2 = 2; Jnt3 = 3; Jnt4 = 4;"});
}

TEST(ReorderMapJointNumbers, GroupsOfEightAndSecondaryJoints)
{
    // Four corners and the four points midway between them, each written as a single joint and
    // already in the order code 6 lists its places. The whole level can therefore fold into one
    // record.
    const StringList eight = {"Joint = 1; ICD = 4; X = 5; Y = 5; Z = 10;",  "Joint = 2; ICD = 4; X = 5; Y = -5; Z = 10;",
                              "Joint = 3; ICD = 4; X = -5; Y = -5; Z = 10;", "Joint = 4; ICD = 4; X = -5; Y = 5; Z = 10;",
                              "Joint = 5; ICD = 4; X = 0; Y = 5; Z = 10;",  "Joint = 6; ICD = 4; X = 0; Y = -5; Z = 10;",
                              "Joint = 7; ICD = 4; X = 5; Y = 0; Z = 10;",  "Joint = 8; ICD = 4; X = -5; Y = 0; Z = 10;"};
    {
        PassRun run(Model(eight));
        run.reorder.RemoveGeneration();
        run.reorder.MapJointNumbers();
        // Numbering can change the order of the joints. In the mixed level below, old joints 7 and
        // 8 become 5 and 6, and old 5 and 6 become 7 and 8, so the lines are sorted by their new
        // numbers before they are folded.
        run.reorder.SortModelLines();
        run.reorder.RestoreJointGeneration();
        EXPECT_EQ(run.Lines(1, kSectionJoint), StringList{"Joint = 1; Icd = 6; X = 5; Y = 5; Z = 10;"});
    }
    StringList mixed = eight;
    // PS = 2 on one joint takes it out of the set of eight. The corners still form code 1 as
    // joints 1 to 4 and the pair at X = 5 and -5 forms code 2 as joints 5 and 6. The PS joint and
    // its opposite at Y = -5 stay single as 7 and 8.
    mixed[4] = "Joint = 5; ICD = 4; PS = 2; X = 0; Y = 5; Z = 10;";
    PassRun run(Model(mixed));
    run.reorder.RemoveGeneration();
    run.reorder.MapJointNumbers();
    run.reorder.SortModelLines();
    run.reorder.RestoreJointGeneration();
    EXPECT_EQ(run.Lines(1, kSectionJoint),
              (StringList{"Joint = 1; Icd = 1; X = 5; Y = 5; Z = 10;", "Joint = 5; Icd = 2; X = 5; Y = 0; Z = 10;",
                          "Joint = 7; PS = 2; Icd = 4; X = 0; Y = 5; Z = 10;",
                          "Joint = 8; Icd = 4; X = 0; Y = -5; Z = 10;"}));
}

TEST(ReorderMapJointNumbers, AReferenceWithoutANewNumberEndsTheRun)
{
    // Element lines name joints that generation makes up when missing; a wire
    // attachment's third joint is not one of them.
    PassRun run(Model({"Joint = 7; X = 5; Y = 5; Z = 100;",
                       "Wire Attachment = W; Type = D2; Jnt1 = 7; Jnt2 = 8; Jnt3 = 300;"}));
    run.reorder.RemoveGeneration();
    const std::string failure = FailureOf([&] { run.reorder.MapJointNumbers(); });
    // The message must name both the old joint label and the field that refers to it, so a user
    // can find the record.
    EXPECT_NE(failure.find("Joint 300 named by Jnt3"), std::string::npos) << failure;
}

TEST(ReorderMapJointNumbers, NumbersAbove65000EndTheRun)
{
    // 650 levels of one joint start the last level at 64901; a level of 120
    // joints there would pass 65000.
    StringList body;
    // Each joint has a Z of its own and so makes a level of its own. The last of the 649 lies at Z
    // = 1352, above the levels added below it.
    for (int k = 0; k < 649; ++k) body.push_back(Format("Joint = %d; ICD = 4; X = 1; Y = 2; Z = %d;", k + 1, 2000 - k));
    // All these lie at Z = 1 and form level 650. Numbered from 64901 they would reach 65020, so
    // the limit is passed inside a level.
    for (int k = 0; k < 120; ++k)
        body.push_back(Format("Joint = %d; ICD = 4; X = %d; Y = 3; Z = 1;", 1000 + k, k + 1));
    PassRun run(Model(body));
    run.reorder.RemoveGeneration();
    EXPECT_EQ(FailureOf([&] { run.reorder.MapJointNumbers(); }),
              "Reorder Model failed - joint numbers expanded beyond valid range.");

    // Cutting back to 649 lines drops the crowded level. Z = 0 then becomes level 650 and takes
    // 64901, and Z = -1 would be level 651 starting at 65001. Here the start of a level passes the
    // limit, not the count of joints in it.
    body.resize(649);
    body.push_back("Joint = 5000; ICD = 4; X = 1; Y = 2; Z = 0;");
    body.push_back("Joint = 5001; ICD = 4; X = 1; Y = 2; Z = -1;");
    PassRun starts(Model(body));
    starts.reorder.RemoveGeneration();
    EXPECT_EQ(FailureOf([&] { starts.reorder.MapJointNumbers(); }),
              "Reorder Model failed - joint numbers expanded beyond valid range.");
}

TEST(ReorderMapJointNumbers, ComponentConfigurationLegJointsTakeTheirBodysNumbers)
{
    // Both joints expand as code 1, and the new numbers are 1 to 4 for joints 7 to 10 and 101 to
    // 104 for 20 to 23. In LEG1 the first element is a label and stays, and the four behind it are
    // joints. LEG2 names no joints and must come through as written.
    StringList lines = Model({"Joint = 7; X = 5; Y = 5; Z = 100;", "Joint = 20; X = 6; Y = 6; Z = 90;"});
    lines.push_back("Component Configuration = C1; Body = B1; LEG1 = L1, 20, 21, 7, 8; LEG2 = L1; / hill");
    PassRun run(lines);
    run.reorder.RemoveGeneration();
    run.reorder.MapJointNumbers();
    EXPECT_EQ(run.reorder.Store().LinesOfSection(kSectionComponentConfiguration),
              StringList{"Component Configuration = C1; Body = B1; LEG1 = L1, 101, 102, 1, 2; LEG2 = L1; / hill"});

    // Body B1 has no joint 99, so the record cannot be renumbered and the run must end instead of
    // keeping the old label.
    lines.back() = "Component Configuration = C1; Body = B1; LEG1 = L1, 20, 21, 7, 99;";
    PassRun stale(lines);
    stale.reorder.RemoveGeneration();
    EXPECT_NE(FailureOf([&] { stale.reorder.MapJointNumbers(); }).find("Joint 99 named by LEG1"), std::string::npos);
}

// ---------------------------------------------------------------- passes 4 and 7

TEST(ReorderJointSets, TheSetsOfEachCode)
{
    struct Case {
        const char* name;
        int code;
        std::vector<std::array<double, 3>> places; // x, y, z of joints N, N+1, ...
        bool isSet;
    };
    // Code 2 mirrors a place in X and code 3 in Y, so the same pair cannot pass for both. Code 6
    // is the four corners of code 1 followed by the four midpoints, and code 7 is code 5 followed
    // by the four diagonal places. Coordinates must match exactly: a Z off by 1e-9 already breaks
    // the set.
    const Case cases[] = {
        {"code 1", 1, {{5, 5, 9}, {5, -5, 9}, {-5, -5, 9}, {-5, 5, 9}}, true},
        {"code 1 with one Z 1e-9 off", 1, {{5, 5, 9}, {5, -5, 9}, {-5, -5, 9 + 1e-9}, {-5, 5, 9}}, false},
        {"code 2", 2, {{3, 2, 9}, {-3, 2, 9}}, true},
        {"code 3", 3, {{3, 2, 9}, {3, -2, 9}}, true},
        {"code 3 is not code 2", 2, {{3, 2, 9}, {3, -2, 9}}, false},
        {"code 5", 5, {{0, 4, 9}, {0, -4, 9}, {4, 0, 9}, {-4, 0, 9}}, true},
        {"code 7", 7, {{0, 4, 9}, {0, -4, 9}, {4, 0, 9}, {-4, 0, 9}, {2, 2, 9}, {-2, -2, 9}, {2, -2, 9}, {-2, 2, 9}}, true},
        {"code 6", 6, {{5, 5, 9}, {5, -5, 9}, {-5, -5, 9}, {-5, 5, 9}, {0, 5, 9}, {0, -5, 9}, {5, 0, 9}, {-5, 0, 9}}, true},
        {"code 6 short of a joint", 6, {{5, 5, 9}, {5, -5, 9}, {-5, -5, 9}, {-5, 5, 9}}, false},
    };
    for (const Case& c : cases) {
        // The vector gets its full size at once, because set holds pointers to its elements and
        // growth would leave them dangling.
        std::vector<CJoint> joints(c.places.size());
        // Slots without a joint stay null. The short code 6 case depends on this: slots 4 to 7 are
        // null and the answer must be false.
        const CJoint* set[8] = {};
        for (std::size_t k = 0; k < c.places.size(); ++k) {
            joints[k].Joint = static_cast<std::uint16_t>(101 + k);
            joints[k].X = c.places[k][0];
            joints[k].Y = c.places[k][1];
            joints[k].Z = c.places[k][2];
            set[k] = &joints[k];
        }
        EXPECT_EQ(IsJointSet(c.code, set), c.isSet) << c.name;
    }
    // Labels must follow one another.
    CJoint a, b;
    // The places are a proper code 3 pair, 3, 2 and 3, -2 at the same Z. Only the gap between
    // labels 5 and 7 can make the answer false.
    a.Joint = 5, a.X = 3, a.Y = 2, a.Z = 1;
    b.Joint = 7, b.X = 3, b.Y = -2, b.Z = 1;
    const CJoint* apart[8] = {&a, &b};
    EXPECT_FALSE(IsJointSet(3, apart));
}

TEST(ReorderRestoreJointGeneration, FoldedRecordsKeepTheCommentsOfTheirJoints)
{
    // The four joints lie on the axes and fold into code 5, whose single record takes Y = 4 from
    // the first pair and X = 4 from the second. The comments of joints 1 and 3 are joined with a
    // comma in the order of the joints.
    PassRun run(Model({"Joint = 1; ICD = 4; X = 0; Y = 4; Z = 9; / north", "Joint = 2; ICD = 4; X = 0; Y = -4; Z = 9;",
                   "Joint = 3; ICD = 4; X = 4; Y = 0; Z = 9; / east", "Joint = 4; ICD = 4; X = -4; Y = 0; Z = 9;"}));
    run.reorder.RemoveGeneration();
    run.reorder.MapJointNumbers();
    run.reorder.SortModelLines();
    run.reorder.RestoreJointGeneration();
    EXPECT_EQ(run.Lines(1, kSectionJoint), StringList{"Joint = 1; Icd = 5; X = 4; Y = 4; Z = 9; / north, east"});
}

TEST(ReorderRestoreJointICDs, ConsecutiveRecordsOfASetBecomeTheFirstRecordWithItsCode)
{
    // Joint 1 has no coordinates of its own. It lies a quarter of the way from joint 9 at Z = 1 to
    // joint 10 at Z = 33, so Z = 1 + 0.25 * 32 = 9, which completes the corners given by joints 2
    // to 4. The folded record keeps R and SJ and only its code changes. Joints 9 and 10 share X
    // and Y and stay single.
    PassRun run(Model({"Joint = 1; Icd = 4; R = 0.25; SJ = 9,10; / a", "Joint = 2; Icd = 4; X = 5; Y = -5; Z = 9;",
                       "Joint = 3; Icd = 4; X = -5; Y = -5; Z = 9; / c", "Joint = 4; Icd = 4; X = -5; Y = 5; Z = 9;",
                       "Joint = 9; Icd = 4; X = 5; Y = 5; Z = 1;", "Joint = 10; Icd = 4; X = 5; Y = 5; Z = 33;"}));
    run.reorder.RestoreJointICDs();
    EXPECT_EQ(run.Lines(1, kSectionJoint),
              (StringList{"Joint = 1; ICD = 1; R = 0.25; SJ = 9,10; / a, c", "Joint = 9; Icd = 4; X = 5; Y = 5; Z = 1;",
                          "Joint = 10; Icd = 4; X = 5; Y = 5; Z = 33;"}));
}

// ---------------------------------------------------------------- pass 5

TEST(ReorderRestoreMemberGeneration, PatternsOfOneLabelBecomeRecords)
{
    struct Case {
        const char* name;
        StringList members;
        StringList out;
    };
    // Lines of one label fold only where their joints fit a pattern and their other values agree.
    // In the Temp case the first two lines stay, and the remaining pair 11-22 and 11-23 still
    // folds as IQ 5. M4 and M5 use 10-20 with 11-20, the ends IQ 5 expands to in pass 1, so it is
    // the release or Beta on one of them that keeps them apart.
    const Case cases[] = {
        {"pattern 1 gives IQ 2",
         {"Member = M1; JtA = 10; JtB = 20; / one", "Member = M1; JtA = 10; JtB = 21;", "Member = M1; JtA = 11; JtB = 22;",
          "Member = M1; JtA = 11; JtB = 23; / four"},
         {"Member = M1; IQ = 2; JtA = 10; JtB = 20; / one, four"}},
        {"pattern 10 gives IQ 3 without JtB", {"Member = M2; JtA = 5; JtB = 6;", "Member = M2; JtA = 7; JtB = 8;"},
         {"Member = M2; IQ = 3; JtA = 5;"}},
        {"another Temp breaks pattern 1",
         {"Member = M1; JtA = 10; JtB = 20;", "Member = M1; JtA = 10; JtB = 21; Temp = 30;",
          "Member = M1; JtA = 11; JtB = 22;", "Member = M1; JtA = 11; JtB = 23;"},
         {"Member = M1; JtA = 10; JtB = 20;", "Member = M1; JtA = 10; JtB = 21; Temp = 30;",
          "Member = M1; IQ = 5; JtA = 11; JtB = 22;"}},
        {"no pattern keeps every line",
         {"Member = M3; JtA = 10; JtB = 20;", "Member = M3; JtA = 13; JtB = 30;"},
         {"Member = M3; JtA = 10; JtB = 20;", "Member = M3; JtA = 13; JtB = 30;"}},
        {"released members are not folded",
         {"Member = M4; JtA = 10; RelA = 011; JtB = 20;", "Member = M4; JtA = 11; JtB = 20;"},
         {"Member = M4; JtA = 10; RelA = 011; JtB = 20;", "Member = M4; JtA = 11; JtB = 20;"}},
        {"turned members are not folded", {"Member = M5; JtA = 10; JtB = 20; Beta = 90;", "Member = M5; JtA = 11; JtB = 20;"},
         {"Member = M5; JtA = 10; JtB = 20; Beta = 90;", "Member = M5; JtA = 11; JtB = 20;"}},
    };
    for (const Case& c : cases) {
        StringList body;
        // Gives every joint the cases name an explicit line. X and Z repeat the label, so no two
        // joints share a place.
        for (int j : {5, 6, 7, 8, 10, 11, 12, 13, 20, 21, 22, 23, 30})
            body.push_back(Format("Joint = %d; ICD = 4; X = %d; Y = 1; Z = %d;", j, j, j));
        body.insert(body.end(), c.members.begin(), c.members.end());
        PassRun run(Model(body));
        run.reorder.RestoreMemberGeneration();
        EXPECT_EQ(run.Lines(1, kSectionMember), c.out) << c.name;
    }
}

// ---------------------------------------------------------------- pass 6

TEST(ReorderOptimizeKeyJoints, JointsOnAStraightLegBecomeSlopeJoints)
{
    // The leg runs from joint 1 at Z = 40 to joint 301 at Z = 0. Joint 101 at Z = 30 is 10 / 40 =
    // 0.25 of the way down and is written with R. Joint 201 at Z = 16 is 24 / 40 = 0.6 down, where
    // X = 4 + 0.6 * 4 = 6.4, and is written with its Z. The end joints keep their lines untouched.
    PassRun run(Model({"Joint = 1; ICD = 4; X = 4; Y = 4; Z = 40; / top", "Joint = 101; ICD = 4; X = 5; Y = 5; Z = 30; / quarter",
                   "Joint = 201; ICD = 4; X = 6.4; Y = 6.4; Z = 16;", "Joint = 301; ICD = 4; X = 8; Y = 8; Z = 0;",
                   "Member = L; JtA = 1; JtB = 101;", "Member = L; JtA = 101; JtB = 201;",
                   "Member = L; JtA = 201; JtB = 301;"}));
    run.reorder.OptimizeKeyJoints();
    EXPECT_EQ(run.Lines(1, kSectionJoint),
              (StringList{"Joint = 1; ICD = 4; X = 4; Y = 4; Z = 40; / top",
                          "Joint = 101; Icd = 4; R = 0.25; SJ = 1,301; / quarter",
                          "Joint = 201; Icd = 4; Z = 16; SJ = 1,301;", "Joint = 301; ICD = 4; X = 8; Y = 8; Z = 0;"}));
}

TEST(ReorderOptimizeKeyJoints, AJointOnTwoChainsTakesTheLongerOne)
{
    // Joint 5 halves a 10 ft horizontal chain (met first) and lies on a 20 ft vertical one.
    PassRun run(Model({"Joint = 1; ICD = 4; X = 0; Y = 0; Z = 20;", "Joint = 3; ICD = 4; X = -5; Y = 0; Z = 10;",
                       "Joint = 5; ICD = 4; X = 0; Y = 0; Z = 10; / node", "Joint = 7; ICD = 4; X = 5; Y = 0; Z = 10;",
                       "Joint = 9; ICD = 4; X = 0; Y = 0; Z = 0;", "Member = H; JtA = 3; JtB = 5;",
                       "Member = H; JtA = 5; JtB = 7;", "Member = V; JtA = 1; JtB = 5;", "Member = V; JtA = 5; JtB = 9;"}));
    run.reorder.OptimizeKeyJoints();
    const StringList joints = run.Lines(1, kSectionJoint);
    // The size is asserted first because the next line indexes the third joint.
    ASSERT_EQ(joints.size(), 5u);
    EXPECT_EQ(joints[2], "Joint = 5; Icd = 4; Z = 10; SJ = 1,9; / node");
}

TEST(ReorderOptimizeKeyJoints, AJointOffItsLineEndsTheRun)
{
    // Joint 101 lies on member L (within its half inch) but 0.2 inch off its line.
    PassRun run(Model({"Joint = 1; ICD = 4; X = 0; Y = 0; Z = 40;", "Joint = 101; ICD = 4; X = 4.016343; Y = 0; Z = 20.003269;",
                       "Joint = 301; ICD = 4; X = 8; Y = 0; Z = 0;", "Member = L; JtA = 1; JtB = 301;",
                       "Member Group = L; Section = L3x3x1/4; Mat = 1;"}));
    // Joint 101 is 0.016343 and 0.003269 ft in X and Z from the middle of the chain at 4, 0, 20,
    // square to the line. That is 0.016667 ft or 0.2 inch, more than the 0.125 allowed.
    EXPECT_EQ(FailureOf([&] { run.reorder.OptimizeKeyJoints(); }),
              "Reorder Model failed - slope joint error > 0.125 inches found.");

    // A chain too long to measure (its length overflows): the distance of joint
    // 101 from its line is no number, which must end the run, not make joint 101
    // a slope joint and move it. No model file gives such joints (the model reads
    // no coordinate beyond the input check's bound): they are put into the
    // working model's records as read.
    PassRun far(Model({"Joint = 1; ICD = 4; X = -1; Y = 0; Z = 10;", "Joint = 101; ICD = 4; X = 0; Y = 0; Z = 10;",
                       "Joint = 301; ICD = 4; X = 1; Y = 0; Z = 10;", "Member = L; JtA = 1; JtB = 101;",
                       "Member = L; JtA = 101; JtB = 301;"}));
    CBody& body = *far.reorder.WorkingModel().Bodies.Get(1);
    // The span from -1e308 to 1e308 is 2e308, beyond the largest double of about 1.8e308, so it
    // becomes infinite. Comparisons with a not-a-number value are false, so a check that only asks
    // whether the distance is greater than the limit would let this joint pass.
    body.GetJoint(1)->X = -1e308;
    body.GetJoint(301)->X = 1e308;
    EXPECT_EQ(FailureOf([&] { far.reorder.OptimizeKeyJoints(); }),
              "Reorder Model failed - slope joint error > 0.125 inches found.");
}

TEST(ReorderOptimizeKeyJoints, ABodyWithoutJointsEndsTheRun)
{
    StringList lines = Model({"Joint = 1; ICD = 4; X = 0; Y = 0; Z = 40;"});
    // Starts a second body with no lines of its own. Body B1 has a joint, so the failure comes
    // from the empty body.
    lines.push_back("Body = Empty;");
    PassRun run(lines);
    EXPECT_EQ(FailureOf([&] { run.reorder.OptimizeKeyJoints(); }),
              "Reorder Model failed - Failed to find valid recovery joint.");
}
