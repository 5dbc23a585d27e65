/*
 * Checks that SECTION and MAT lines survive the trip from text to fields and back to text. Lines
 * are parsed into a CSectionV9 or CMaterial, compared field by field, written again and parsed
 * once more. Written lines also go through CFileCheck, because the writer has to satisfy both the
 * reader and the stricter input checker. The tables pin down the derived wind width, the mapping
 * of codes to numbers, the 16-bit wrap of identifiers and the values that the writer leaves out.
 */
#include "modelfile/SectionRecords.h"

#include "modelfile/FileCheck.h"

#include "model/NumberText.h"
#include "model/RecordTokenizer.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

// Ends without a semicolon so that the tests can append further items such as "; WW = 3.5".
const char* kAngleLine = "Section = 20001; Description = L4x4x1/4 custom; Code = ESE; Area = 1.94; Leg1 = 4; Leg2 = 4; Th = 0.25";

CSectionV9 ReadSection(const std::string& line)
{
    CSectionV9 s;
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. After a failed parse the section is still returned and the caller's checks
    // run on it.
    EXPECT_EQ(ParseSectionLine(line, s), 1);
    return s;
}

// What the input-file checker says of a SECTION or MAT line (empty: it passes).
StringList CheckerFindings(const std::string& line, bool material)
{
    // A new checker for each call, so the returned list holds findings for this one line only.
    CFileCheck check;
    if (material)
        check.CheckMaterialLine(line, 1);
    else
        check.CheckSectionLine(line, 1);
    return check.ErrorList();
}

void ExpectSameSection(const CSectionV9& a, const CSectionV9& b, const std::string& where)
{
    EXPECT_EQ(a.SectionId, b.SectionId) << where;
    EXPECT_EQ(a.Description, b.Description) << where;
    EXPECT_EQ(a.ShapeType, b.ShapeType) << where;
    EXPECT_EQ(a.Family, b.Family) << where;
    // Pointers to members let one loop compare all these numbers. A failure prints the index in
    // this table, counted from 0, so "field 10" is WindWidth. The comparison is exact, with no
    // tolerance, so it suits only values that the written digits reproduce fully; a NaN in both
    // sections would also fail. A new numeric field must be added here or the round trip does not
    // cover it.
    const double CSectionV9::*fields[] = {&CSectionV9::Area,  &CSectionV9::X,      &CSectionV9::Y,    &CSectionV9::Ix,
                                          &CSectionV9::Iy,    &CSectionV9::J,      &CSectionV9::Rx,   &CSectionV9::Ry,
                                          &CSectionV9::Sx,    &CSectionV9::Sy,     &CSectionV9::WindWidth,
                                          &CSectionV9::Leg1,  &CSectionV9::Leg2,   &CSectionV9::Th,   &CSectionV9::Rz,
                                          &CSectionV9::bt,    &CSectionV9::Depth,  &CSectionV9::bf,   &CSectionV9::tf,
                                          &CSectionV9::tw,    &CSectionV9::Height, &CSectionV9::Width, &CSectionV9::RBS};
    for (std::size_t i = 0; i < std::size(fields); ++i) EXPECT_EQ(a.*fields[i], b.*fields[i]) << where << " field " << i;
}

}  // namespace

TEST(SectionRecord, ExampleLineReadsIntoFields)
{
    const CSectionV9 s = ReadSection(kAngleLine);
    EXPECT_EQ(s.SectionId, 20001);
    EXPECT_EQ(s.Description, "L4x4x1/4 custom");
    EXPECT_EQ(s.ShapeType, 5);
    EXPECT_EQ(s.Family, 3);
    EXPECT_DOUBLE_EQ(s.Area, 1.94);
    EXPECT_DOUBLE_EQ(s.Th, 0.25);
    // The line gives no WW, so this width is derived from the legs.
    EXPECT_DOUBLE_EQ(s.WindWidth, 4.0);
    EXPECT_EQ(s.Metric, 0);
}

TEST(SectionRecord, WindWidth)
{
    struct Case {
        std::string line;
        double windWidth;
    };
    const std::string angle = kAngleLine;
    // A width that is missing, negative or NaN is replaced by one derived from the shape. For
    // double angles that is twice Leg2: EDE with legs 4 and 3 gives 2 * 3 = 6, and MDE with 100
    // and 80 gives 160. E4C gives 2 * 4 = 8 from Leg1, and EGY takes Th. With an unknown code such
    // as XYZ there is nothing to derive from, and the width is 0.
    const Case cases[] = {
        {angle + "; WW = 3.5", 3.5},
        {angle + "; WindWidth = 3.5", 3.5},
        {angle + "; windwidth = 3.5", 3.5},
        {angle + "; WW = -1", 4.0},
        {angle + "; WW = abc", 0.0},  // a given value, read as 0, is kept
        {angle + "; WW = 0", 0.0},    // kept: a written 0 must read back as 0
        {"Section = 1; Code = EDE; Leg1 = 4; Leg2 = 3", 6.0},
        {"Section = 1; Code = E4C; Leg1 = 4", 8.0},
        {"Section = 1; Code = EWF; bf = 8; Depth = 10", 10.0},
        {"Section = 1; Code = EPP; Width = 6.625", 6.625},
        {"Section = 1; Code = ETR; Height = 6; Width = 4", 6.0},
        {"Section = 1; Code = EGY; Th = 0.5", 0.5},
        {"Section = 1; Code = EDM", 0.0},
        {"Section = 1; Code = MDE; Leg1 = 100; Leg2 = 80", 160.0},
        {"Section = 1; Code = XYZ; Leg1 = 100", 0.0},
        {"Section = 1; Code = ESE; Leg1 = 5; Leg2 = 3; WW = nan", 5.0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(ReadSection(c.line).WindWidth, c.windWidth) << c.line;
}

TEST(SectionRecord, CodesAndNumbers)
{
    EXPECT_EQ(ReadSection("Section = 1; Code = ese; Leg1 = 4").ShapeType, 5);  // letter case ignored
    EXPECT_EQ(ReadSection("Section = 1; Code = ese; Leg1 = 4").WindWidth, 4.0);
    // An unrecognised code does not make the parse fail; shape type and family are simply 0.
    EXPECT_EQ(ReadSection("Section = 1; Code = EBS").ShapeType, 0);
    EXPECT_EQ(ReadSection("Section = 1; Code = EBS").Family, 0);
    // The identifier keeps its low 16 bits: 70000 - 65536 = 4464.
    EXPECT_EQ(ReadSection("Section = 70000").SectionId, 4464);
    // Keys match in any letter case, and the later unknown code XX does not undo the 14 set by
    // ECH. A repeated Area below behaves differently: its last value wins.
    EXPECT_EQ(ReadSection("section = 5; CODE = ECH; code = XX").ShapeType, 14);
    const CSectionV9 metric = ReadSection("Section = 1; Code = MSE; Leg1 = 100; Leg2 = 100; Th = 10; Area = 19.2");
    EXPECT_EQ(metric.ShapeType, 24);
    EXPECT_EQ(metric.Family, 17);
    EXPECT_DOUBLE_EQ(metric.Leg1, 100.0);  // no unit conversion
    EXPECT_DOUBLE_EQ(metric.Area, 19.2);
    // The metric code selects its own shape type and family but leaves this flag at 0.
    EXPECT_EQ(metric.Metric, 0);
    const CSectionV9 later = ReadSection("Section = 1; Area = 1; Area = 2; Unknown = 5; / note");
    EXPECT_DOUBLE_EQ(later.Area, 2.0);
}

TEST(SectionRecord, WriterGivesTheExpectedText)
{
    const CSectionV9 s = ReadSection(kAngleLine);
    // The derived width is written out as WW = 4 although the source line had none, so the next
    // read takes it as given.
    EXPECT_EQ(WriteSectionLine(s, ""),
              "Section = 20001; Description = L4x4x1/4 custom; Code = ESE; Area = 1.94; WW = 4; Leg1 = 4; Leg2 = 4; "
              "Th = 0.25;");
    EXPECT_EQ(WriteSectionLine(s, "  top  "),
              "Section = 20001; Description = L4x4x1/4 custom; Code = ESE; Area = 1.94; WW = 4; Leg1 = 4; Leg2 = 4; "
              "Th = 0.25; / top");
    CSectionV9 bare;
    // Section and WW are written even when 0, while other zero fields and an empty description or
    // code are left out. Without the written WW = 0 a reader would derive a width for shapes that
    // have one.
    EXPECT_EQ(WriteSectionLine(bare, " "), "Section = 0; WW = 0;");
    CSectionV9 odd;
    odd.SectionId = 20002;
    // A semicolon separates items, so inside a description it must become a comma or the text
    // would be split on reading.
    odd.Description = "a;b";
    odd.ShapeType = 22;
    odd.Height = 6.625;
    odd.Width = 6.625;
    // A negative width is omitted, since the checker refuses it; the reader then derives one.
    odd.WindWidth = -2;
    odd.Ix = -1.23456789012e-05;
    EXPECT_EQ(WriteSectionLine(odd, ""),
              "Section = 20002; Description = a,b; Code = ETS; Ix = -1.23456789e-05; Height = 6.625; Width = 6.625;");
}

TEST(SectionRecord, WrittenLinesReadBackAndPassTheChecker)
{
    // The checker does refuse what the writer avoids.
    EXPECT_FALSE(CheckerFindings("Section = 1; WindWidth = 3;", false).empty());
    // This number has 18 characters, over the limit of 15. The writer shortens it to
    // -1.23456789e-05, which has exactly 15.
    EXPECT_FALSE(CheckerFindings("Section = 1; Ix = -1.23456789012e-05;", false).empty());
    EXPECT_FALSE(CheckerFindings("Section = 1; Ix = -0;", false).empty());
    EXPECT_FALSE(CheckerFindings("Section = 1; WW = -2;", false).empty());
    struct Case {
        std::string line;
        bool exact;  // every value has at most twelve digits and fits the checker's 15 characters
    };
    // The WW = 0 case would fail if the writer skipped zeros, because the second read would derive
    // 4. The inexact cases lose digits on the first write: 123456789012345 fits 15 characters but
    // has more than twelve digits.
    const Case cases[] = {
        {kAngleLine, true},
        {std::string(kAngleLine) + "; WW = 0", true},
        {std::string(kAngleLine) + "; WW = 3.5", true},
        {"Section = 20010; Description = Custom W; Code = EWF; Area = 4.43; Ix = 29.1; Iy = 9.32; J = 0.101; "
         "Rx = 2.56; Ry = 1.45; Sx = 9.72; Sy = 3.11; Depth = 5.99; bf = 5.99; tf = 0.26; tw = 0.23",
         true},
        {"Section = 20011; Description = 2L custom; Code = EDL; Area = 26.2; X = 6.1875; Y = 2.65; Ix = 162; "
         "Iy = 166.0625; Rz = 1.28; bt = 8; Leg1 = 8; Leg2 = 6; Th = 1",
         true},
        {"Section = 20012; Description = Guy; Code = EGY; Area = 0.0382; Th = 0.25; RBS = 6.65", true},
        {"Section = 65000; Description = Metric; Code = MDE; Leg1 = 100; Leg2 = 100; Th = 10; Rz = 1.95", true},
        {"Section = 20016; Code = E2C; Leg1 = 3", true},
        {"Section = 20017; Code = ese; Leg1 = 3; Leg2 = 2", true},
        {"Section = 20018; Code = EDS; Leg1 = 3; Leg2 = 2; Area = 1e-05; Ix = 1.23456789012", true},
        {"Section = 20013; Description = Pipe; Code = EPP; Area = 1.234567890123456; Width = 3.5", false},
        {"Section = 20014; Description = Tube; Code = ETR; Height = 8; Width = 4; Ix = 123456789012345", false},
        {"Section = 20015; Description = Tiny; Code = EDM; Area = 0.000012345678901234; Ix = -0.000123456789012",
         false},
    };
    for (const Case& c : cases) {
        const CSectionV9 first = ReadSection(c.line);
        const std::string written = WriteSectionLine(first, "comment");
        const CSectionV9 second = ReadSection(written);
        // Inexact lines skip only this comparison with the source values; from the first written
        // text onward they too must be stable.
        if (c.exact) ExpectSameSection(first, second, written);
        // Once written, a line reads back to exactly the fields that write it again.
        const std::string again = WriteSectionLine(second, "comment");
        EXPECT_EQ(again, written);
        ExpectSameSection(second, ReadSection(again), again);
        EXPECT_EQ(GetLineComment(written), " comment");
        EXPECT_TRUE(CheckerFindings(written, false).empty()) << written;
    }
}

TEST(MaterialRecord, ExampleLineReadsAndWritesBack)
{
    const std::string line =
        "Mat = 250; Description = A572-65; Code = EMS; E = 29000; G = 11200; Density = 490; Fy = 65; Fu = 80";
    CMaterial m;
    EXPECT_EQ(ParseMaterialLine(line, m), 1);
    EXPECT_EQ(m.Mat, 250);
    EXPECT_EQ(m.Description, "A572-65");
    EXPECT_EQ(m.Code, MATERIAL_STEEL);
    EXPECT_DOUBLE_EQ(m.E, 29000);
    EXPECT_DOUBLE_EQ(m.G, 11200);
    EXPECT_DOUBLE_EQ(m.Density, 490);
    EXPECT_DOUBLE_EQ(m.Fy, 65);
    EXPECT_DOUBLE_EQ(m.Fu, 80);
    EXPECT_EQ(m.MRN, 0);
    // The example already lists its items in the writer's order, so only the closing semicolon is
    // added.
    EXPECT_EQ(WriteMaterialLine(m, ""), line + ";");
    EXPECT_EQ(WriteMaterialLine(m, "grade 65"), line + "; / grade 65");
}

TEST(MaterialRecord, ResultsAndCodes)
{
    struct Case {
        const char* line;
        int result;
        int code;
    };
    // The result is 0 when the number is missing or 0, yet the other items are still stored: the
    // second case fails but has code 2. An unknown code alone does not fail; it gives code 0.
    const Case cases[] = {
        {"Mat = 0; E = 29000", 0, 0},
        {"E = 29000; Code = EMA", 0, 2},
        {"Mat = 300; Code = ems", 1, 1},  // letter case ignored
        {"Mat = 300; Code = emw", 1, 3},
        {"Mat = 300; Code = EMC", 1, 4},
        {"Mat = 300; Code = XYZ", 1, 0},
        {"mat = 65836", 1, 0},  // 300 after the low 16 bits
    };
    for (const Case& c : cases) {
        CMaterial m;
        EXPECT_EQ(ParseMaterialLine(c.line, m), c.result) << c.line;
        EXPECT_EQ(m.Code, c.code) << c.line;
    }
    CMaterial wrapped;
    ParseMaterialLine("Mat = 65836", wrapped);
    EXPECT_EQ(wrapped.Mat, 300);
}

TEST(MaterialRecord, WrittenLinesReadBackAndPassTheChecker)
{
    // These values fit the written digits, so the comparisons below can be exact. They also cover
    // a key containing a space, a number above 32767 and a line with nothing but its number.
    const std::string lines[] = {
        "Mat = 250; Description = A572-65; Code = EMS; E = 29000; G = 11200; Density = 490; Fy = 65; Fu = 80",
        "Mat = 200; Description = Alu; Code = ema; E = 10600; G = 3900; Therm Coef = 1.28e-05; Density = 173",
        "Mat = 65000; Code = EMW; Fy = 0.123456789012",
        "Mat = 400",
    };
    for (const std::string& line : lines) {
        CMaterial first;
        // A failure here ends the whole test, not just this line, since nothing after it makes
        // sense without a parsed material.
        ASSERT_EQ(ParseMaterialLine(line, first), 1) << line;
        const std::string written = WriteMaterialLine(first, "");
        CMaterial second;
        EXPECT_EQ(ParseMaterialLine(written, second), 1) << written;
        EXPECT_EQ(second.Mat, first.Mat);
        EXPECT_EQ(second.Description, first.Description);
        EXPECT_EQ(second.Code, first.Code);
        EXPECT_EQ(second.E, first.E);
        EXPECT_EQ(second.G, first.G);
        EXPECT_EQ(second.ThermCoef, first.ThermCoef);
        EXPECT_EQ(second.Density, first.Density);
        EXPECT_EQ(second.Fy, first.Fy);
        EXPECT_EQ(second.Fu, first.Fu);
        EXPECT_TRUE(CheckerFindings(written, true).empty()) << written;
    }
    // A material number 0 stays 0 (and the reader then drops the material).
    CMaterial zero;
    zero.E = 29000;
    EXPECT_EQ(WriteMaterialLine(zero, ""), "Mat = 0; E = 29000;");
    CMaterial back;
    EXPECT_EQ(ParseMaterialLine(WriteMaterialLine(zero, ""), back), 0);
    EXPECT_EQ(back.Mat, 0);
    // Values that are no number are left out rather than written as "nan".
    CMaterial odd;
    odd.Mat = 300;
    // The product overflows to infinity, and the writer drops the whole item instead of writing a
    // zero.
    odd.Fy = DBL_MAX * 10;
    EXPECT_EQ(WriteMaterialLine(odd, ""), "Mat = 300;");
}
