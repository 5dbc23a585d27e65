// Forces worked by hand (3.14159 for pi; sin^2 of -90 degrees is 1 to 12 places):
//
// Structure 15A, lattice steel, single circuit, light suspension, ice zone 1/2,
// wind 100, one row: wire W (diameter 1 in, 1 lb/ft, one subconductor, tension
// 1000 x the weather case's number), C1 back-on-line, angle 0, TSpan 600 ft,
// VSpan 800 ft; hardware 200 lb at every attachment (100 lb to each side).
//
// A1, Ext Wind 90 - 100 mph (25.6 psf, span factor 0.7 unused below 900 ft,
//   tension of 0-25-0 = 1000 lb):
//   X = 1000 x cos 0 x 1 x 1 = 1000 lb              -> FX = 1.000
//   w = (1 + 0) / 12 x 25.6 x 1 = 2.1333 plf
//   Y = -(600 x 2.1333 x 1 x 1 + 0) = -1280 lb, but sin^2 with 3.14159 is 1 - 7e-12, so
//     Y = -1279.99999999 lb, cut toward zero           -> FY = -1.279
//   Z = -((1 x 800 + 0) x 1 + 100) x 1 = -900 lb    -> FZ = -0.900
// E1, Broken Conductor 0.67 on C1 (tension of 0-0-30 = 9000 lb):
//   X = 9000 x 0.67 = 6030 lb -> FX = 6.030; Y = 0; Z = -900 lb -> FZ = -0.900
// C, Suspension Construction (slope 4, V 1.5, tension 9000 lb, no X or Y):
//   s = 1 / sqrt(4^2 + 1) = 0.242536
//   Z = -((9000 x 1.33 x 0.242536 + 1 x 800) x 1 + 100) x 1.5
//     = -((2903.15 + 800) + 100) x 1.5 = -5704.73 lb -> FZ = -5.704
//   and the ahead-on-line Z of a construction case is 0.
#include "DrqTestSupport.h"
#include "support/FakeServices.h"
#include "wireload/WireCalculations.h"

#include <gtest/gtest.h>

namespace {

struct Fixture {
    CDRQDoc doc;
    CDRQView view{doc};
    Fixture(const char* type = "Light Suspension", const char* circuits = "Single", const char* zone = "0.5",
            const char* wind = "100", const char* serial = "15A")
    {
        SetStandardWire(doc, 1, "W");
        SetStructureType(doc, 1, "T", type, "Lattice Steel", circuits);
        SetRow(doc.StructureListGrid, 1, {"1", serial, "T", "N", zone, wind, "W", "C1", "BOL", "0", "600", "800"});
    }
};

bool Has(const StringList& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

StringList Starting(const StringList& lines, const std::string& prefix)
{
    StringList found;
    for (const std::string& l : lines)
        if (l.compare(0, prefix.size(), prefix) == 0) found.push_back(l);
    return found;
}

} // namespace

TEST(WireCalculations, HandWorkedLinesOfALightSuspension)
{
    ScopedFakeServices services;
    Fixture f;
    CWireCalculations calc(f.view, GetDRQConfiguration());
    calc.TypeSuffix = 1;
    calc.Calculate(1);
    ASSERT_EQ(calc.ErrorFlag, 0);
    EXPECT_EQ(calc.LoadCaseLines,
              (StringList{"Load Case = 15A_A1; Angle = -90; Vel = 120; Type = QVR;",
                          "Load Case = 15A_A2; Angle = -60; Vel = 120; Type = QVR;",
                          "Load Case = 15A_B1; Angle = -90; Vel = 40; Type = QVR;",
                          "Load Case = 15A_B2; Angle = -90; Vel = 56.6; Type = QVR;",
                          "Load Case = 15A_C; Angle = -90; Vel = 0; Type = QVR;",
                          "Load Case = 15A_DM; Angle = -90; Vel = 73; Type = QVR;",
                          "Load Case = 15A_E1; Angle = -90; Vel = 0; Type = QVR;",
                          "Load Case = 15A_E2; Angle = -90; Vel = 0; Type = QVR;",
                          "Load Case = 15A_E3; Angle = -90; Vel = 0; Type = QVR;"}));
    EXPECT_EQ(Starting(calc.WireLoadLines, "Wire Load = 15A_A1;"),
              StringList{"Wire Load = 15A_A1; Attach = C1; FX = 1.000; FY = -1.279; FZ = -0.900;"});
    EXPECT_EQ(Starting(calc.WireLoadLines, "Wire Load = 15A_E1;"),
              StringList{"Wire Load = 15A_E1; Attach = C1; FX = 6.030; FZ = -0.900;"});
    EXPECT_EQ(Starting(calc.WireLoadLines, "Wire Load = 15A_C;"),
              StringList{"Wire Load = 15A_C; Attach = C1; FZ = -5.704;"});
    EXPECT_TRUE(Has(calc.Listing, "  BOL X = (1000.0 lbs x cos(0.000) x 1.000 x 1.000 + 0.000) x 1.0 = 1000 lbs"));
    EXPECT_TRUE(Has(calc.Listing, "  BOL Z = ((800.0 ft x 1.000 plf + 9000.0 lbs x 1.33 x 0.2425) x 1.0 + 100.0 lbs) "
                                  "x 1.500 = -5705 lbs"));
    EXPECT_TRUE(Has(calc.Listing, "  AOL Z = 0.0 lbs") == false); // no AOL row: the wire is missing instead
    EXPECT_TRUE(Has(calc.Listing, "  AOL Wire Load Definition was not found. AOL X = 0.0 lbs"));
    EXPECT_TRUE(Has(calc.Listing, "***** 15A  Maximum Span for all wires is 600.000000 feet. A span Factor = 1.000 "
                                  "will be used for all wires."));
    EXPECT_TRUE(services.messages.shown.empty());

    // A second call for the same structure changes nothing until the run clears Done.
    const StringList listing = calc.Listing;
    calc.Calculate(1);
    EXPECT_EQ(calc.Listing.size(), listing.size());
}

TEST(WireCalculations, BrokenConductorClaimsItsAttachmentBeforeTheAllRow)
{
    ScopedFakeServices services;
    Fixture f;
    SetRow(f.doc.StructureListGrid, 2, {"", "", "", "", "", "", "W", "C2", "AOL", "0", "500", "700"});
    CWireCalculations calc(f.view, GetDRQConfiguration());
    calc.Calculate(1);
    ASSERT_EQ(calc.ErrorFlag, 0);
    // C1: Broken Conductor 0.67 back-on-line only; C2: Everyday on both sides, of
    // which only the ahead-on-line side has a wire (X = -1 x 9000, Z = -(700 + 100)).
    EXPECT_EQ(Starting(calc.WireLoadLines, "Wire Load = 15A_E1;"),
              (StringList{"Wire Load = 15A_E1; Attach = C1; FX = 6.030; FZ = -0.900;",
                          "Wire Load = 15A_E1; Attach = C2; FX = -9.000; FZ = -0.800;"}));
    EXPECT_EQ(Starting(calc.Listing, "15A, Loadcase = E1"),
              (StringList{"15A, Loadcase = E1, Attachment = C1", "15A, Loadcase = E1, Attachment = C2"}));
}

TEST(WireCalculations, RequiredAttachmentDropsRows)
{
    ScopedFakeServices services;
    Fixture f;
    SetRow(f.doc.StructureListGrid, 2, {"", "", "", "", "", "", "W", "F1", "BOL", "0", "500", "700"});
    CWireCalculations calc(f.view, GetDRQConfiguration());
    calc.Calculate(1);
    ASSERT_EQ(calc.ErrorFlag, 0);
    EXPECT_TRUE(Has(calc.LoadCaseLines, "Load Case = 15A_GF1; Angle = -90; Vel = 0;"));
    EXPECT_TRUE(Starting(calc.LoadCaseLines, "Load Case = 15A_GF3").empty());
    EXPECT_TRUE(Starting(calc.LoadCaseLines, "Load Case = 15A_G1").empty());
    // GF1: the F1 row claims F1 (Ice F back-on-line, 6.5 x 0.5 / 0.75 = 4.33 kips),
    // so the later ALL_F row does not; C1 gets Ice C (8.67 kips).
    EXPECT_EQ(Starting(calc.WireLoadLines, "Wire Load = 15A_GF1;").size(), 2u);
}

TEST(WireCalculations, BothDirectionsHalveTheRowAndSpanFactor)
{
    ScopedFakeServices services;
    {
        Fixture f;
        SetRow(f.doc.StructureListGrid, 1, {"1", "15A", "T", "N", "0.5", "100", "W", "C123", "BOTH", "10", "800", "600"});
        CWireCalculations calc(f.view, GetDRQConfiguration());
        calc.Calculate(1);
        ASSERT_EQ(calc.ErrorFlag, 0);
        EXPECT_EQ(calc.Attachments, (StringList{"C1", "C2", "C3"}));
        EXPECT_DOUBLE_EQ(calc.MaxSpan, 800.0);
        // A1 back-on-line: 1000 lb x cos 5 deg; Y = -(400 x 2.1333 + 1000 x sin 5 deg) = -940.5 lb;
        // Z = -(300 + 100) lb.
        EXPECT_TRUE(Has(calc.WireLoadLines, "Wire Load = 15A_A1; Attach = C2; FX = 0.996; FY = -0.940; FZ = -0.400;"));
        EXPECT_TRUE(Has(calc.WireLoadLines, "Wire Load = 15A_A1; Attach = C2; FX = -0.996; FY = -0.940; FZ = -0.400;"));
    }
    {
        // Longest spans 600 + 350 = 950 ft: factor 0.7, except at C1 of a double circuit.
        Fixture f("Light Suspension", "Double");
        SetRow(f.doc.StructureListGrid, 1, {"1", "15A", "T", "N", "0.5", "100", "W", "C123456", "BOL", "0", "600", "800"});
        SetRow(f.doc.StructureListGrid, 2, {"", "", "", "", "", "", "W", "C123456", "AOL", "0", "350", "800"});
        CWireCalculations calc(f.view, GetDRQConfiguration());
        calc.Calculate(1);
        ASSERT_EQ(calc.ErrorFlag, 0);
        EXPECT_EQ(calc.Listing.front(), "***** 15A  Maximum Span for all wires is 950.000000 feet. A span Factor = "
                                        "0.700 will be used for all wires when appropriate.");
        // Y = -(600 x 2.1333 x f): f = 1 at C1 (-1279.999 lb), 0.7 at C2 (-895.999 lb), cut toward zero.
        EXPECT_TRUE(Has(calc.WireLoadLines, "Wire Load = 15A_A1; Attach = C1; FX = 1.000; FY = -1.279; FZ = -0.900;"));
        EXPECT_TRUE(Has(calc.WireLoadLines, "Wire Load = 15A_A1; Attach = C2; FX = 1.000; FY = -0.895; FZ = -0.900;"));
    }
}

TEST(WireCalculations, DeadEndVelocityAndNameLength)
{
    ScopedFakeServices services;
    {
        Fixture f("Full Dead End", "Single", "0.5", "95", "4D1");
        CWireCalculations calc(f.view, GetDRQConfiguration());
        calc.TypeSuffix = 1;
        calc.Calculate(1);
        ASSERT_EQ(calc.ErrorFlag, 0);
        EXPECT_TRUE(Has(calc.LoadCaseLines, "Load Case = 4D1_A1D1_95; Angle = -90; Vel = 95; Type = QVR;"));
    }
    {
        Fixture f("Light Suspension", "Single", "0.5", "95", "ABCDEFGHIJ");
        CWireCalculations calc(f.view, GetDRQConfiguration());
        StringList shown;
        calc.ShowErrors = [&](const StringList& errors) { shown = errors; };
        calc.Calculate(1);
        EXPECT_EQ(calc.ErrorFlag, 1);
        EXPECT_TRUE(calc.LoadCaseLines.size() > 0);
        EXPECT_TRUE(calc.WireLoadLines.empty());
        EXPECT_EQ(shown, (StringList{"Error detected while creating load case strings - the load case "
                                     "'ABCDEFGHIJ_A1_95' exceeds 15 characters",
                                     "Error detected while creating load case strings - the load case "
                                     "'ABCDEFGHIJ_A2_95' exceeds 15 characters"}));
    }
    {
        Fixture f("Light Suspension", "Single", "0.5", "100", "ABCDEFGHIJ");
        CWireCalculations calc(f.view, GetDRQConfiguration());
        calc.Calculate(1);
        EXPECT_EQ(calc.ErrorFlag, 0); // ABCDEFGHIJ_A1 ... ABCDEFGHIJ_DM have at most 13 characters
    }
}

TEST(WireCalculations, KindComesFromTheConfigurationColumn)
{
    ScopedFakeServices services;
    Fixture f;
    SetStructureType(f.doc, 1, "T", "Light Suspension", "Wood Pole", "Single");
    CWireCalculations calc(f.view, GetDRQConfiguration());
    calc.Calculate(1);
    ASSERT_EQ(calc.ErrorFlag, 0);
    EXPECT_EQ(calc.StructureClass, kWoodPoleSingle);
    EXPECT_TRUE(Starting(calc.LoadCaseLines, "Load Case = 15A_A2").empty()); // A2 is lattice steel only
    EXPECT_TRUE(Starting(calc.LoadCaseLines, "Load Case = 15A_E1").empty());
    EXPECT_EQ(ClassifyStructureKind("steel pole", "DOUBLE"), kSteelPoleDouble);
    EXPECT_EQ(ClassifyConfiguration("strain deadend"), kStrainDeadEnd);
    EXPECT_EQ(ClassifyConfiguration(""), kFullDeadEnd);
}

TEST(WireCalculations, FailuresAreShownOnce)
{
    struct Case {
        const char* location;
        const char* wire;
        const char* message;
    };
    const Case cases[] = {
        {"C7", "W", "Error - location not found (15A)"},
        {"C1", "X", "Error - BOL wire definition not found (X)"},
    };
    for (const Case& c : cases) {
        ScopedFakeServices services;
        Fixture f;
        SetRow(f.doc.StructureListGrid, 1, {"1", "15A", "T", "N", "0.5", "100", c.wire, c.location, "BOL", "0", "600", "800"});
        CWireCalculations calc(f.view, GetDRQConfiguration());
        calc.Calculate(1);
        EXPECT_EQ(calc.ErrorFlag, 1);
        EXPECT_EQ(calc.Done, 0);
        EXPECT_EQ(services.messages.Texts(), std::vector<std::string>{c.message});
    }
    ScopedFakeServices services;
    Fixture f;
    f.doc.StructureListGrid.SetCellText(1, 10, "0");
    CWireCalculations calc(f.view, GetDRQConfiguration());
    calc.Calculate(1);
    EXPECT_EQ(services.messages.Texts(),
              std::vector<std::string>{"Error - invalid BOL TSpan (0) - Serial number 15A, load case A1, attachment C1"});
}

// A side of -40 lb is kept (above 0.1 lb) but writes no line (0.040 kips is not
// above 0.05); a side below 0.1 lb in all three is not kept.
TEST(WireCalculations, SmallForces)
{
    ScopedFakeServices services;
    auto row = [](const char* label, double x, double impact, double v) {
        std::string line = label;
        line.resize(25, ' ');
        char buffer[256];
        std::snprintf(buffer, sizeof buffer, "%5g%5s%5s%10g%10g%10g%10g%10g%10g%10g%10g%10g%10s%10s%10s%-15s", x, "",
                      "", 0.0, 0.0, 0.0, 1.0, impact, v, 1.0, 1.0, 0.0, "1.00", "1.00", "1.00", "None");
        return line + buffer;
    };
    CDRQConfiguration c;
    std::string lcd(122, ' ');
    lcd[4] = lcd[24] = lcd[59] = lcd[89] = lcd[119] = 'X';
    lcd += "Z1           C1   Small                    Tiny                     ";
    c.Load({"BEGIN SECTION - Wire Load Definition", row("Small", -0.04, 0.0, 0.0), row("Tiny", 0.00005, 0.0, 0.0),
            "END SECTION - Wire Load Definition", "BEGIN SECTION - Analysis Load Case Definition",
            "Z1            0       -90", "END SECTION - Analysis Load Case Definition",
            "BEGIN SECTION - Load Case Definition", lcd, "END SECTION - Load Case Definition"});
    Fixture f;
    SetRow(f.doc.StructureListGrid, 1, {"1", "15A", "T", "N", "0.5", "100", "W", "C1", "BOTH", "0", "600", "800"});
    CWireCalculations calc(f.view, c);
    calc.Calculate(1);
    ASSERT_EQ(calc.ErrorFlag, 0);
    ASSERT_EQ(calc.WireLoads.size(), 1u);
    EXPECT_DOUBLE_EQ(calc.WireLoads[0].X, -40.0);
    EXPECT_TRUE(calc.WireLoadLines.empty());
}
