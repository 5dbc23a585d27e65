/*
 * Checks how the column-based configuration text becomes typed rows, first on the embedded tables
 * and then on small tables written in the tests. Load picks out the lines between BEGIN SECTION
 * and END SECTION markers; ConfigurationText and ConfigurationMark cut fields by columns counted
 * from 1, and the Find methods look rows up by label. The last test sends the embedded tables
 * through CWireCalculations for each combination of its structure lists, so a broken reference
 * between tables shows up as a calculation error. Tests that can raise a message hold a
 * ScopedFakeServices, which records it.
 */
#include "DrqTestSupport.h"
#include "model/Resources.h"
#include "model/TextFiles.h"
#include "support/FakeServices.h"
#include "wireload/DRQConfiguration.h"
#include "wireload/WireCalculations.h"

#include <gtest/gtest.h>

#include <map>

namespace {

CDRQConfiguration FromLines(const StringList& lines)
{
    CDRQConfiguration c;
    c.Load(lines);
    return c;
}

// Brings a row to an exact length, since fields are found by position. A text longer than the
// length would be cut.
std::string Pad(std::string text, std::size_t length)
{
    text.resize(length, ' ');
    return text;
}

} // namespace

TEST(DRQConfiguration, EmbeddedSectionsHaveTheirRows)
{
    const CDRQConfiguration& c = GetDRQConfiguration();
    ASSERT_EQ(c.WireData.size(), 122u);
    std::map<std::string, int> kinds;
    int common = 0;
    for (const WireDataStruct& w : c.WireData) {
        ++kinds[w.Type];
        common += w.Common;
    }
    // 98 + 14 + 10 = 122, the size asserted above, so a wire row of any other type would make one
    // of these counts fail.
    EXPECT_EQ(kinds["Conductor"], 98);
    EXPECT_EQ(kinds["Ground Wire"], 14);
    EXPECT_EQ(kinds["Fiber"], 10);
    EXPECT_EQ(common, 19);
    EXPECT_EQ(c.WireLoadDefinitions.size(), 30u);
    EXPECT_EQ(c.AnalysisLoadCaseDefinitions.size(), 66u);
    EXPECT_EQ(c.LoadCaseDefinitions.size(), 199u);

    StringList rows;
    c.GetConfigurationSection("Wire Data", rows);
    // The section comes back as raw rows, so the comparison includes the spacing: a row shifted by
    // one column is not found.
    EXPECT_NE(std::find(rows.begin(), rows.end(),
                        "Conductor     Bittern ACSR                  1.345    1.4340          X"),
              rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(),
                        "Fiber         ADSS72CC6                     0.673    0.1850          X"),
              rows.end());
}

TEST(DRQConfiguration, TellingRowsOfTheEmbeddedConfiguration)
{
    const CDRQConfiguration& c = GetDRQConfiguration();
    const WireLoadDefinitionStruct* wind = c.FindWireLoadDefinition("Ext Wind 90 - 100 mph");
    // A failed lookup gives a null pointer; ASSERT ends the test here, before the fields are read
    // through it.
    ASSERT_TRUE(wind);
    EXPECT_EQ(wind->WindPressure, 25.6);
    EXPECT_EQ(wind->SpanFactor, 0.7);
    EXPECT_EQ(wind->CrossingLineWeight, 1.25);
    EXPECT_EQ(wind->TensionCase, "0-25-0In");
    const WireLoadDefinitionStruct* rime = c.FindWireLoadDefinition("Ext Rime 1/2\" ice zone");
    ASSERT_TRUE(rime);
    EXPECT_EQ(rime->WindPressure, 4.1);
    EXPECT_EQ(rime->IceThickness, 2.0);
    EXPECT_EQ(rime->IceDensity, 15.0);
    EXPECT_EQ(rime->TensionCase, "2R-4-0In");
    const WireLoadDefinitionStruct* construction = c.FindWireLoadDefinition("Suspension Construction");
    ASSERT_TRUE(construction);
    EXPECT_EQ(construction->OverloadFactorV, 1.5);
    EXPECT_EQ(construction->ConstructionSlope, 4.0);
    EXPECT_EQ(construction->TensionCase, "0-0-30In");
    const WireLoadDefinitionStruct* nesc = c.FindWireLoadDefinition("NESC");
    ASSERT_TRUE(nesc);
    EXPECT_EQ(nesc->IceThickness, 0.25);
    EXPECT_EQ(nesc->OverloadFactorT, 2.5);
    EXPECT_EQ(nesc->OverloadFactorL, 1.65);
    EXPECT_EQ(nesc->TensionCase, "0.25-8-15In");
    const WireLoadDefinitionStruct* broken = c.FindWireLoadDefinition("Broken Conductor 1.33");
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->ImpactFactor, 1.33);
    const WireLoadDefinitionStruct* unbalanced = c.FindWireLoadDefinition("Unbalanced 3/4\" Ice F");
    ASSERT_TRUE(unbalanced);
    EXPECT_EQ(unbalanced->ConstantLoadX, 6.5);
    EXPECT_EQ(unbalanced->IceThickness, 1.125);
    EXPECT_EQ(unbalanced->TensionCase, "None");
    // Load case rows write None for a side without a wire load, as the E1 row below does, so no
    // definition may answer to that name.
    EXPECT_EQ(c.FindWireLoadDefinition("None"), nullptr);

    struct Velocity {
        const char* label;
        double velocity;
        double direction;
    };
    // The number in a label is not always the velocity: A1_95 has 114, which is 1.2 x 95, while
    // the D labels have the number itself, as A1D1_95 with 95. Swapping the two groups would
    // change the wind by a fifth.
    const Velocity velocities[] = {{"A1", 120, -90},      {"A2", 120, -60},   {"A1_95", 114, -90},
                                   {"A1D1_95", 95, -90},  {"A2D2_90", 90, -60}, {"A1D1_85", 85, -90},
                                   {"B2", 56.6, -90},     {"DM", 73, -90},    {"F2", 40, -90}};
    for (const Velocity& v : velocities) {
        const AnalysisLoadCaseDefinitionStruct* a = c.FindAnalysisLoadCaseDefinition(v.label);
        ASSERT_TRUE(a) << v.label;
        EXPECT_EQ(a->Velocity, v.velocity) << v.label;
        EXPECT_EQ(a->WindDirection, v.direction) << v.label;
    }

    StringList rows;
    c.GetConfigurationSection("Load Case Definition", rows);
    // Gives the first row with this load case in columns 123 to 130 and this attachment in columns
    // 136 to 140. A missing row gives an empty string, which the size checks below then report.
    auto find = [&](const char* loadCase, const char* attachment) -> std::string {
        for (const std::string& r : rows)
            if (ConfigurationText(r, 123, 130) == loadCase && ConfigurationText(r, 136, 140) == attachment) return r;
        return {};
    };
    // Lists each marked column before the load case name, which starts at column 123. Comparing
    // the whole list catches a mark too many as well as one too few.
    auto marks = [](const std::string& row) {
        std::vector<int> columns;
        for (int col = 1; col <= 122; ++col)
            if (ConfigurationMark(row, col)) columns.push_back(col);
        return columns;
    };
    const std::string e1 = find("E1", "C1");
    // The row ends with the field in columns 166 to 190. It has no columns 191 to 200, where the
    // GF1 row names an attachment.
    EXPECT_EQ(e1.size(), 190u);
    EXPECT_EQ(marks(e1), (std::vector<int>{5, 25, 35, 60, 90, 95, 100, 105, 110, 115, 120}));
    EXPECT_EQ(ConfigurationText(e1, 141, 165), "Broken Conductor 0.67");
    EXPECT_EQ(ConfigurationText(e1, 166, 190), "None");
    const std::string gf1 = find("GF1", "F1");
    EXPECT_EQ(gf1.size(), 200u);
    EXPECT_EQ(marks(gf1), (std::vector<int>{5, 25, 35, 60, 70, 80, 90, 105, 110, 115, 120}));
    // Index 198 counts from 0, so this is columns 199 and 200: the name stands at the right end of
    // its ten-column field.
    EXPECT_EQ(gf1.substr(198), "F1");
    EXPECT_EQ(ConfigurationText(gf1, 141, 165), "Unbalanced 1/2\" Ice F");
}

TEST(DRQConfiguration, FieldsAndSections)
{
    const std::string row195 = Pad("    X", 190) + "F1   ";
    LoadCaseDefinitionStruct d;
    // The row has 190 + 5 = 195 characters, so the field 191 to 200 runs past its end. Such a
    // field reads as blank even though F1 is there; padded to 200 characters, the same row gives
    // F1.
    EXPECT_EQ(ConfigurationText(row195, 191, 200), "");
    EXPECT_EQ(ConfigurationText(Pad(row195, 200), 191, 200), "F1");
    // Column 5 is the character at index 4. Either case of X is a mark, another letter is not, and
    // a column past the end of the row counts as unmarked.
    EXPECT_EQ(ConfigurationMark("    x", 5), 1);
    EXPECT_EQ(ConfigurationMark("    Y", 5), 0);
    EXPECT_EQ(ConfigurationMark("    ", 5), 0);

    const CDRQConfiguration c = FromLines({
        "Prose before any section is ignored.",
        "BEGIN SECTION - Analysis Load Case Definition   ",
        "/ a comment",
        "A1D1_95     120       -90",
        "",
        "A1_95       114       -90",
        "     ",
        "END SECTION - Analysis Load Case Definition",
        "BEGIN SECTION - Wire Data",
        "Conductor     Bittern ACSR                  1.345    1.4340          X",
        "END SECTION - Wire Data ",
        "BEGIN SECTION - Wire Load Definition",
        "Everyday",
        "END SECTION - Wire Load Definition",
    });
    // The comment line and the empty line are dropped, but the line of five blanks is kept as a
    // row. That gives A1D1_95, A1_95 and one row with an empty label.
    ASSERT_EQ(c.AnalysisLoadCaseDefinitions.size(), 3u);
    EXPECT_EQ(c.AnalysisLoadCaseDefinitions[0].Label, "A1D1_95");
    // The row's text says 120, yet the loaded velocity is 95, the number in its label. A1_95 keeps
    // the 114 written in its row, so the replacement does not apply to every label with a number.
    EXPECT_EQ(c.AnalysisLoadCaseDefinitions[0].Velocity, 95.0);
    EXPECT_EQ(c.AnalysisLoadCaseDefinitions[0].WindDirection, -90.0);
    EXPECT_EQ(c.AnalysisLoadCaseDefinitions[1].Velocity, 114.0);
    EXPECT_EQ(c.AnalysisLoadCaseDefinitions[2].Label, "");
    // An end marker with a trailing blank does not close its section.
    StringList rows;
    c.GetConfigurationSection("Wire Data", rows);
    // The Conductor row is followed by four lines taken as data: the end marker with the blank,
    // and the begin marker, row and end marker of the next section.
    EXPECT_EQ(rows.size(), 5u);
    EXPECT_EQ(c.WireData.size(), 5u);
    EXPECT_EQ(c.WireData[0].Diameter, "1.345");
    EXPECT_EQ(c.WireData[0].UnitWeight, "1.4340");
}

TEST(DRQConfiguration, MissingOrOversizedResource)
{
    ScopedFakeServices services;
    StringList lines;
    // A missing resource only makes the read return false; no message is shown for it.
    HideResource(kDrqConfigurationResource);
    EXPECT_FALSE(ReadConfigurationResource(lines));
    EXPECT_TRUE(services.messages.shown.empty());
    // A text of exactly the limit is already refused, so the largest accepted size is one less.
    // Unlike a missing resource, this one is reported.
    SetResourceOverride(kDrqConfigurationResource, std::string(kResourceSizeLimit, 'x'));
    EXPECT_FALSE(ReadConfigurationResource(lines));
    EXPECT_EQ(services.messages.Texts(), std::vector<std::string>{"Error loading file - unexpected file size."});
    // No scope object restores the resource, so it is done by hand. The checks above use EXPECT,
    // so a failure there still reaches this call, and the last read shows that the embedded text
    // is back.
    ClearResourceOverrides();
    EXPECT_TRUE(ReadConfigurationResource(lines));
}

// Every structure the tables can describe gets load cases, and every selected
// row names load cases and wire loads that exist.
TEST(DRQConfiguration, CheckFindsNothingForAnyStructure)
{
    ScopedFakeServices services;
    const char* const kinds[] = {"Lattice Steel", "Wood Pole", "Steel Pole"};
    const char* const circuits[] = {"Single", "Double"};
    const char* const types[] = {"Full Dead End", "Strain Dead End", "Light Suspension", "Medium Suspension",
                                 "Heavy Suspension"};
    const char* const zones[] = {"0.5", "0.75", "1"};
    const char* const winds[] = {"85", "90", "95", "100"};
    // 3 kinds x 2 circuits x 5 types x 3 zones x 4 winds = 360 runs, each with its own document
    // and calculator so that nothing carries over.
    for (const char* kind : kinds)
        for (const char* circuit : circuits)
            for (const char* type : types)
                for (const char* zone : zones)
                    for (const char* wind : winds) {
                        CDRQDoc doc;
                        CDRQView view(doc);
                        SetStandardWire(doc, 1, "W");
                        SetStructureType(doc, 1, "T", type, kind, circuit);
                        SetRow(doc.StructureListGrid, 1, {"1", "S1", "T", "N", zone, wind, "W", "C123456", "BOTH", "0",
                                                          "800", "900"});
                        // Blank leading cells make rows 2 and 3 continue the structure of row 1.
                        // Together the rows supply C1 to C6, G1, G2 and F1 in both directions, so
                        // load case rows that require one of these attachments are exercised too.
                        SetRow(doc.StructureListGrid, 2, {"", "", "", "", "", "", "W", "G12", "BOTH", "0", "800", "900"});
                        SetRow(doc.StructureListGrid, 3, {"", "", "", "", "", "", "W", "F1", "BOTH", "0", "800", "900"});
                        CWireCalculations calc(view, GetDRQConfiguration());
                        calc.Calculate(1);
                        const std::string where = std::string(kind) + "/" + circuit + "/" + type + "/" + zone + "/" + wind;
                        EXPECT_EQ(calc.ErrorFlag, 0) << where;
                        EXPECT_TRUE(calc.Errors.empty()) << where;
                        EXPECT_FALSE(calc.LoadCaseLines.empty()) << where;
                        EXPECT_FALSE(calc.WireLoadLines.empty()) << where;
                    }
    // One fake service spans all the runs, so a message from any of them fails here. The streamed
    // text is evaluated only on failure, when the list has a first entry.
    EXPECT_TRUE(services.messages.shown.empty()) << services.messages.Texts().front();
}
