/*
 * Checks that plate, support, ladder and platform lines survive a round trip. Each test walks a
 * table of lines: it parses a line, compares the fields, formats the record together with the
 * comment taken from the source line, compares the text exactly, then parses that text again and
 * expects the same fields. The written text is often not the text that was read, because defaults
 * are filled in, spelling is made uniform and surplus elements disappear, so the fields and not
 * the lines must agree. The tests share no state.
 */
#include "modelfile/LadderPlatformRecords.h"
#include "modelfile/PlateRecord.h"
#include "modelfile/SupportRecord.h"

#include "model/RecordTokenizer.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Stands for a value the line never gave. The arrays below are compared with ==, so this marker
// has to be a number equal to itself; a NaN would fail every support case that uses it.
constexpr double M = kMissingValue;

// The joints of a plate as the writer keeps them: empty slots close up.
std::vector<int> PlateJoints(const CPlate& p)
{
    std::vector<int> joints;
    // Dropping zeros lets a record be compared with its rewritten form: slots 10,0,12 and slots
    // 10,12 both give {10, 12}.
    for (std::uint16_t j : p.Plate)
        if (j != 0) joints.push_back(j);
    return joints;
}

struct PlateCase {
    const char* line;
    std::array<int, 8> joints;
    const char* written;
};

TEST(PlateRecords, ReadsWritesAndReadsBack)
{
    // A list of fewer than eight joints and no comment ends in a comma, which adds no joint when
    // read back. A full list ends in ";". The ninth joint of the second case is dropped on
    // reading, since there are eight slots.
    const PlateCase cases[] = {
        {"Plate = 10,11,12,13", {10, 11, 12, 13, 0, 0, 0, 0}, "Plate = 10,11,12,13,"},
        {"Plate = 1,2,3,4,5,6,7,8,9", {1, 2, 3, 4, 5, 6, 7, 8}, "Plate = 1,2,3,4,5,6,7,8;"},
        {"Plate = 10,0,12", {10, 0, 12, 0, 0, 0, 0, 0}, "Plate = 10,12,"},
        {"plate = 4, 5 ,6,", {4, 5, 6, 0, 0, 0, 0, 0}, "Plate = 4,5,6,"},
        // With a comment the list is closed by ";", so the comment stays a
        // comment and is not read as a ninth joint.
        {"Plate = 10,11,12,13; / gusset", {10, 11, 12, 13, 0, 0, 0, 0}, "Plate = 10,11,12,13; / gusset"},
        {"Plate = 1,2,3,4,5,6,7,8; / full", {1, 2, 3, 4, 5, 6, 7, 8}, "Plate = 1,2,3,4,5,6,7,8; / full"},
    };
    for (const PlateCase& c : cases) {
        SCOPED_TRACE(c.line);
        // The body number is not part of the line; the caller supplies it, so 6 only has to come
        // back unchanged.
        auto plate = ParsePlateLine(c.line, 6);
        EXPECT_EQ(plate->SourceLine, c.line);
        EXPECT_EQ(plate->BodyNumber, 6);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(plate->Plate[i], c.joints[static_cast<std::size_t>(i)]) << i;
        const std::string written = FormatPlateLine(*plate, GetLineComment(c.line));
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(GetLineComment(written), GetLineComment(c.line));
        // Slot by slot the two records may differ, as for "10,0,12", so only the joints in use and
        // their order are compared.
        EXPECT_EQ(PlateJoints(*ParsePlateLine(written, 6)), PlateJoints(*plate));
    }
}

struct SupportCase {
    const char* line;
    int joint;
    // The cases pair the codes with these words: 0 Roller, 1 Pin, 2 Fixed, 3 Spring, 4 SpecDef.
    int type;
    // In the order Tx, Ty, Tz, Rx, Ry, Rz, the same order in which the test gathers them from the
    // record.
    std::array<double, 6> values;
    const char* written;
};

TEST(SupportRecords, ReadsWritesAndReadsBack)
{
    // A given zero is not a missing value: "Rz = 0" is written out again, while the absent Ty to
    // Ry are not. Type 0 is left out of the written line, so "Support = 6;" has to read back as
    // type 0.
    const SupportCase cases[] = {
        {"support = 4; type = fixed", 4, 2, {M, M, M, M, M, M}, "Support = 4; Type = Fixed;"},
        {"Support = 5; Type = Spring; Tx = 100; Rz = 0", 5, 3, {100, M, M, M, M, 0},
         "Support = 5; Type = Spring; Tx = 100; Rz = 0;"},
        {"Support = 6; Type = Roller", 6, 0, {M, M, M, M, M, M}, "Support = 6;"},
        {"Support = 7; Type = pin; / base", 7, 1, {M, M, M, M, M, M}, "Support = 7; Type = Pin; / base"},
        {"Support = 8; Type = SpecDef; Tx = 0.5; Ty = -1; Tz = 2; Rx = 0.01; Ry = 3; Rz = 4", 8, 4,
         {0.5, -1, 2, 0.01, 3, 4}, "Support = 8; Type = SpecDef; Tx = 0.5; Ty = -1; Tz = 2; Rx = 0.01; Ry = 3; Rz = 4;"},
    };
    for (const SupportCase& c : cases) {
        SCOPED_TRACE(c.line);
        auto s = ParseSupportLine(c.line);
        EXPECT_EQ(s->SourceLine, c.line);
        EXPECT_EQ(s->Support, c.joint);
        EXPECT_EQ(s->Type, c.type);
        const std::array<double, 6> got = {s->Tx, s->Ty, s->Tz, s->Rx, s->Ry, s->Rz};
        EXPECT_EQ(got, c.values);
        const std::string written = FormatSupportLine(*s, GetLineComment(c.line));
        EXPECT_EQ(written, c.written);
        auto back = ParseSupportLine(written);
        EXPECT_EQ(back->Support, s->Support);
        EXPECT_EQ(back->Type, s->Type);
        const std::array<double, 6> again = {back->Tx, back->Ty, back->Tz, back->Rx, back->Ry, back->Rz};
        EXPECT_EQ(again, got);
    }
}

struct LadderCase {
    const char* line;
    int jnt1, jnt2;
    double unitWeight, orientation;
    const char* written;
};

TEST(LadderRecords, ReadsWritesAndReadsBack)
{
    // A left-out unit weight reads as 25 and a left-out orientation as 0, and both are written as
    // numbers from then on. The fifth element 7 and the item Foo have no field, so they are lost
    // on writing.
    const LadderCase cases[] = {
        {"Ladder = 101, 102", 101, 102, 25, 0, "Ladder = 101, 102, 25, 0;"},
        {"Ladder = 101, 102, , 45", 101, 102, 25, 45, "Ladder = 101, 102, 25, 45;"},
        {"ladder = 1,2,30.5,-90,7; Foo = 3", 1, 2, 30.5, -90, "Ladder = 1, 2, 30.5, -90;"},
        {"Ladder = 101, 102, 25, 0; / north face", 101, 102, 25, 0, "Ladder = 101, 102, 25, 0; / north face"},
    };
    for (const LadderCase& c : cases) {
        SCOPED_TRACE(c.line);
        auto l = ParseLadderLine(c.line);
        EXPECT_EQ(l->SourceLine, c.line);
        EXPECT_EQ(l->Jnt1, c.jnt1);
        EXPECT_EQ(l->Jnt2, c.jnt2);
        EXPECT_EQ(l->UnitWeight, c.unitWeight);
        EXPECT_EQ(l->Orientation, c.orientation);
        const std::string written = FormatLadderLine(*l, GetLineComment(c.line));
        EXPECT_EQ(written, c.written);
        auto back = ParseLadderLine(written);
        EXPECT_EQ(back->Jnt1, l->Jnt1);
        EXPECT_EQ(back->Jnt2, l->Jnt2);
        EXPECT_EQ(back->UnitWeight, l->UnitWeight);
        EXPECT_EQ(back->Orientation, l->Orientation);
    }
    // A negative unit weight is written empty and reads back as the default.
    const std::string line = FormatLadderLine(1, 2, -5, 0, "");
    EXPECT_EQ(line, "Ladder = 1, 2, , 0;");
    // The empty third element is what brings the default back: -5 goes out as nothing and comes in
    // as 25.
    EXPECT_EQ(ParseLadderLine(line)->UnitWeight, 25.0);
}

struct PlatformCase {
    const char* line;
    int jnt1, jnt2;
    double unitWeight;
    // 1 when the element is left out or is y in either case; n and the unknown X both give 0.
    int railing;
    const char* written;
};

TEST(PlatformRecords, ReadsWritesAndReadsBack)
{
    // A unit weight of 0 is a real value and stays 0; only an empty or absent element becomes 125.
    const PlatformCase cases[] = {
        {"Platform = 7, 8", 7, 8, 125, 1, "Platform = 7, 8, 125, Y;"},
        {"Platform = 7, 8, 100, n", 7, 8, 100, 0, "Platform = 7, 8, 100, N;"},
        {"platform = 7,8,,y", 7, 8, 125, 1, "Platform = 7, 8, 125, Y;"},
        {"Platform = 7, 8, 0, X; / landing", 7, 8, 0, 0, "Platform = 7, 8, 0, N; / landing"},
    };
    for (const PlatformCase& c : cases) {
        SCOPED_TRACE(c.line);
        auto p = ParsePlatformLine(c.line);
        EXPECT_EQ(p->SourceLine, c.line);
        EXPECT_EQ(p->Jnt1, c.jnt1);
        EXPECT_EQ(p->Jnt2, c.jnt2);
        EXPECT_EQ(p->UnitWeight, c.unitWeight);
        EXPECT_EQ(p->Railing, c.railing);
        const std::string written = FormatPlatformLine(*p, GetLineComment(c.line));
        EXPECT_EQ(written, c.written);
        auto back = ParsePlatformLine(written);
        EXPECT_EQ(back->Jnt1, p->Jnt1);
        EXPECT_EQ(back->Jnt2, p->Jnt2);
        EXPECT_EQ(back->UnitWeight, p->UnitWeight);
        EXPECT_EQ(back->Railing, p->Railing);
    }
}

}  // namespace
