// The main view's state and plot build: navigation, command states, the
// automatic deflection scale, printing per load case, the colour ramps, the
// member draw list order, the geometry of ladders, platforms, plates, V-string
// apexes and section outlines, and golden dumps of whole display lists.

#include "ViewTestModel.h"

#include "analysis/Analysis.h"
#include "generation/WindLoadCalcData.h"
#include "model/Body.h"
#include "model/ComponentConfiguration.h"
#include "model/Config.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/ReferenceData.h"
#include "model/UpdateEvents.h"
#include "model/SectionV9.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"
#include "support/SmallModels.h"
#include "view/MainViewState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <typeinfo>

namespace {

// Two configurations of body B1, three bodies.
const StringList kThreeBodies = {
    "General Info = T; SType = Standard; Stress = ASCE10;", "Analysis = Truss;",
    "Load Case = LC1; Angle = 0; Vel = 0;", "Load Case = LC2; Angle = 0; Vel = 0;",
    "Load Case = LC3; Angle = 0; Vel = 0;",
    "Body = B1;", "Joint = 1; ICD = 4; X = 0; Y = 0; Z = 0;", "Joint = 2; ICD = 4; X = 0; Y = 0; Z = 10;",
    "Body = B2;", "Joint = 1; ICD = 4; X = 0; Y = 0; Z = 0;",
    "Body = B3;", "Joint = 1; ICD = 4; X = 0; Y = 0; Z = 0;",
    "Component Configuration = First; Body = B1;", "Component Configuration = Second; Body = B1;",
};

// CurrentConfig holds both kinds of plot in one number: configurations count up from 1 and bodies
// count down from -1, so 0 names nothing. The stepping methods, the row list and the status pane
// must all agree on that numbering.
TEST(MainView, NavigationVisitsConfigurationsThenBodiesAndBack)
{
    ViewModel t;
    ASSERT_TRUE(t.Load(kThreeBodies));
    EXPECT_EQ(t.view.CurrentConfig, 1);
    // With two configurations and three bodies the ring is 1, 2, -3, -2, -1 and back to 1.
    // Stepping past the last configuration enters at the last body, because going from -3 to -1 is
    // still counting upwards.
    const int forward[] = {2, -3, -2, -1, 1};
    for (int expected : forward) {
        t.view.NextConfig();
        EXPECT_EQ(t.view.CurrentConfig, expected);
    }
    // The same ring walked the other way: 1 is left through -1, and -3 leads to the last
    // configuration, 2.
    const int backward[] = {-1, -2, -3, 2, 1};
    for (int expected : backward) {
        t.view.PreviousConfig();
        EXPECT_EQ(t.view.CurrentConfig, expected);
    }
    // The body rows come first; the row of body 2 makes the configuration -2.
    int current = -1;
    const StringList rows = t.view.ConfigurationRows(&current);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], "B1 - B1");
    EXPECT_EQ(rows[3], "C1 - First");
    // The loops ended on configuration 1. Rows count from 0 and the three bodies take rows 0 to 2,
    // so configuration 1 is row 3 + 1 - 1 = 3.
    EXPECT_EQ(current, 3);
    t.view.SelectConfigurationRow(1);
    EXPECT_EQ(t.view.CurrentConfig, -2);
    EXPECT_EQ(t.view.StatusText(kPaneConfig), "B2: B2");
    // Row 4 lies behind the three body rows, so it maps to configuration 4 - 3 + 1 = 2.
    t.view.SelectConfigurationRow(4);
    EXPECT_EQ(t.view.CurrentConfig, 2);
    EXPECT_EQ(t.view.StatusText(kPaneConfig), "C2: Second");
    // Load cases wrap both ways.
    t.view.PreviousLoadCase();
    // With three load cases, one step back from 1 gives 3 and one step on from 3 gives 1. The
    // number stays within 1 to 3.
    EXPECT_EQ(t.view.CurrentLoadCase, 3);
    t.view.NextLoadCase();
    EXPECT_EQ(t.view.CurrentLoadCase, 1);
    EXPECT_EQ(t.view.StatusText(kPaneLoadCase), "1: LC1");
}

// A model begun on its body (as File > New leaves it) that gains a
// configuration and is analysed shows that configuration's results; an edit
// that removes the plotted configuration goes back to the first one.
TEST(MainView, AnalysedConfigurationIsPlottedAndAVanishedOneGivesWayToTheFirst)
{
    ViewModel t;
    // Leaves out the last two lines, which are the two Component Configuration lines. This works
    // only while they stay at the end of kThreeBodies.
    StringList bodyOnly(kThreeBodies.begin(), kThreeBodies.end() - 2);
    ASSERT_TRUE(t.Load(bodyOnly));
    EXPECT_EQ(t.view.CurrentConfig, -1);
    StringList oneConfig = bodyOnly;
    // These lines go straight to ParseFileLines, so they need the header line in front. The lists
    // handed to Load do without it.
    oneConfig.insert(oneConfig.begin(), "QUARB Input File - Version 9");
    oneConfig.push_back("Component Configuration = First; Body = B1;");
    ASSERT_TRUE(t.file.ParseFileLines(oneConfig));
    // The new lines were parsed into the same model without another Load, so the view has to
    // adjust to them through this event.
    t.view.HandleEvent(EVENT_MESSAGE_UPDATE, 0);
    EXPECT_EQ(t.view.CurrentConfig, -1); // the body is still there
    // Without results the plot stays where the user left it.
    t.view.HandleEvent(EVENT_MESSAGE_ANALYSISCOMPLETE, 0);
    EXPECT_EQ(t.view.CurrentConfig, -1);
    // Setting the flag by hand takes the place of a real analysis. The same event that left the
    // plot at -1 a moment ago now moves it to configuration 1, so the handler's choice depends on
    // this flag.
    t.model.ResultsValid = 1;
    t.view.HandleEvent(EVENT_MESSAGE_ANALYSISCOMPLETE, 0);
    EXPECT_EQ(t.view.CurrentConfig, 1);
    EXPECT_EQ(t.view.StatusText(kPaneConfig), "C1: First");

    // Configuration 2 shown, then deleted by an edit.
    ASSERT_TRUE(t.Load(kThreeBodies));
    t.view.CurrentConfig = 2;
    StringList fewer = kThreeBodies;
    // Removes the line of configuration Second. Number 2 then names nothing, while First keeps
    // number 1 and can take over.
    fewer.pop_back();
    fewer.insert(fewer.begin(), "QUARB Input File - Version 9");
    ASSERT_TRUE(t.file.ParseFileLines(fewer));
    t.view.HandleEvent(EVENT_MESSAGE_UPDATE, 0);
    EXPECT_EQ(t.view.CurrentConfig, 1);
    // A body the user chose stays chosen across edits and analyses of it.
    t.view.CurrentConfig = -3;
    t.model.ResultsValid = 0;
    t.view.HandleEvent(EVENT_MESSAGE_UPDATE, 0);
    // -3 is body B3, which the shortened input still contains, so the update has no reason to
    // replace it.
    EXPECT_EQ(t.view.CurrentConfig, -3);
}

// Goes through three stages: a model with nothing loaded, a model with a single configuration, and
// then commands that change the plot directly.
TEST(MainView, CommandStatesFollowTheModel)
{
    ViewModel t;
    // Without a model everything that needs one is off and does nothing.
    t.view.SetModel(&t.model);
    // The view has a model attached here, but nothing has been loaded into it. An attached model
    // alone is not enough to enable the commands.
    EXPECT_FALSE(t.view.IsCommandEnabled(kCmdNextConfig));
    EXPECT_FALSE(t.view.IsCommandEnabled(kCmdAxis));
    EXPECT_FALSE(t.view.NextConfig());
    EXPECT_EQ(t.view.StatusText(kPaneConfig), "");
    // Asking for the check mark is more than a query: with nothing loaded, CommandCheck also sets
    // the flag back to 0. Starting from a value with all bits set makes that write visible.
    t.view.TrackLoadCase = ~0;
    EXPECT_EQ(t.view.CommandCheck(kCmdTrackLoadCase), 0);
    EXPECT_EQ(t.view.TrackLoadCase, 0);

    StringList oneConfig = kThreeBodies;
    // Drops configuration Second, which leaves one configuration beside three bodies.
    oneConfig.pop_back();
    ASSERT_TRUE(t.Load(oneConfig));
    // One configuration: no stepping even with three bodies.
    EXPECT_FALSE(t.view.IsCommandEnabled(kCmdNextConfig));
    EXPECT_FALSE(t.view.IsCommandEnabled(kCmdPreviousConfig));
    EXPECT_TRUE(t.view.IsCommandEnabled(kCmdNextLoadCase));
    EXPECT_TRUE(t.view.IsCommandEnabled(kCmdResetAll));
    // The axis takes its colour from the colour table at once.
    t.plot.axisColour = 0x123456;
    // The axis colour was first set to a marker value, so a match with the colour table afterwards
    // shows that the command itself wrote it, without waiting for a plot build.
    t.view.DoCommand(kCmdAxis);
    EXPECT_EQ(t.plot.axisColour, t.view.colours[kColorAxis]);
    EXPECT_EQ(t.view.CommandCheck(kCmdAxis), 1);
    t.view.DoCommand(kCmdRotateXZ);
    EXPECT_EQ(t.plot.A, 90);
    EXPECT_EQ(t.plot.B, 180);
}

// The scale is the screen's pixels per inch divided by the largest displacement times the plot's
// ScaleFactor. Missing results, a tiny displacement and a scale entered by the user are handled
// apart from that formula.
TEST(MainView, AutomaticDeflectionScaleDrawsTheLargestDisplacementOneInchLong)
{
    ViewModel t;
    ASSERT_TRUE(t.Load(kThreeBodies));
    const double v[3] = {0.0, 2.0, 0.0};
    EXPECT_EQ(t.view.GetAutoDeflectionScale(v), 0.0); // no results
    t.model.ResultsValid = 1;
    // The automatic scale is asked for with valid results and a deflected shape switched on.
    // Before these two lines neither was set, and the result was 0.0.
    t.view.options.DeflectedShape = 1;
    t.plot.ScaleFactor = 0.5f;
    t.view.ScreenPixelsPerInch = 96.0;
    // The largest displacement is 2.0, which covers 2.0 * 0.5 = 1 pixel unscaled. Making it 96
    // pixels, one inch, takes a factor of 96 / 1 = 96.
    EXPECT_DOUBLE_EQ(t.view.GetAutoDeflectionScale(v), 96.0);
    const double tiny[3] = {0.0, 0.0, 0.00001};
    // By the formula 0.00001 would need 96 / (0.00001 * 0.5) = 19,200,000, which would blow
    // numerical noise up to a visible shape. The fixed value 20 comes back instead.
    EXPECT_DOUBLE_EQ(t.view.GetAutoDeflectionScale(tiny), 20.0);
    t.view.options.DeflectedScaleFactor = 7.5;
    // A DeflectedScaleFactor other than zero is returned as it is, so the displacement of 2.0 no
    // longer matters.
    EXPECT_DOUBLE_EQ(t.view.GetAutoDeflectionScale(v), 7.5);
}

// The order of calls counts: BeginPrinting, then PreparePrintPage for each page, then EndPrinting.
// Each page changes CurrentLoadCase on the live view, so the load case on screen has to be put
// back at the end.
TEST(MainView, CyclingPrintShowsOnePagePerLoadCaseAndRestoresTheView)
{
    ViewModel t;
    ASSERT_TRUE(t.Load(kThreeBodies));
    t.view.PlotText = "#LC Title#";
    t.view.CurrentLoadCase = 2;
    // Without PrintCycle the current view is one page, however many load cases the model has.
    EXPECT_EQ(t.view.PrintPageCount(), 1);
    t.view.PrintCycle = 1;
    ASSERT_EQ(t.view.PrintPageCount(), 3);
    t.view.BeginPrinting();
    for (int page = 1; page <= 3; ++page) {
        // Pages count from 1 like the load cases, so page 2 shows load case 2. The title is
        // checked as well as the number because the plot has to be rebuilt for each page.
        t.view.PreparePrintPage(page);
        EXPECT_EQ(t.view.CurrentLoadCase, page);
        ASSERT_FALSE(t.plot.TitleLines().empty());
        EXPECT_EQ(t.plot.TitleLines().back().text, "LC: LC" + std::to_string(page));
    }
    t.view.EndPrinting();
    EXPECT_EQ(t.view.CurrentLoadCase, 2);
    // The title shows that EndPrinting also rebuilt the plot. Restoring the number alone would
    // leave the text of page 3, \"LC: LC3\", on the screen.
    EXPECT_EQ(t.plot.TitleLines().back().text, "LC: LC2");
}

TEST(MainView, PlotTextPlaceholdersAndLines)
{
    ViewModel t;
    ASSERT_TRUE(t.Load(kThreeBodies));
    t.view.PlotText = "Tower #Config Title#\r\n\r\n#LC Title#\r\n";
    t.view.UpdatePlotData();
    // The text splits at its line ends into the configuration line, an empty line and the load
    // case line. The empty line in the middle is kept, but the line end after the last one does
    // not start a fourth.
    ASSERT_EQ(t.plot.TitleLines().size(), 3u);
    EXPECT_EQ(t.plot.TitleLines()[0].text, "Tower Config: First");
    EXPECT_EQ(t.plot.TitleLines()[1].text, "");
    EXPECT_EQ(t.plot.TitleLines()[2].text, "LC: LC1");
    // A body shown with the deflected shape asked for.
    t.view.CurrentConfig = -3;
    t.view.options.DeflectedShape = 1;
    t.view.UpdatePlotData();
    EXPECT_EQ(t.plot.TitleLines()[0].text, "Analysis results are available for configurations only");
    EXPECT_EQ(t.plot.TitleLines()[1].text, "Tower Config: B3");
    // A configuration that no longer exists falls back to the first one.
    t.view.CurrentConfig = 5;
    t.view.options.ForceStress_Show_Ranges = 1;
    t.view.UpdatePlotData();
    // The plot build corrects CurrentConfig itself, so a bad number is repaired even when no
    // update event came first. The notice about stresses goes at the end of the title lines.
    EXPECT_EQ(t.view.CurrentConfig, 1);
    EXPECT_EQ(t.plot.TitleLines().back().text, "Stresses are not available");
}

// The first argument is the value to colour and the last is the colour to keep when no ramp
// applies. The plain 7 used for it cannot be mistaken for a blend. The two arguments between are
// the ranges that force mode uses.
TEST(MainView, ForceAndRatioColours)
{
    ViewModel t;
    PlotOptions& o = t.view.options;
    const std::uint32_t s0 = t.view.colours[kColorStress0], s100 = t.view.colours[kColorStress100];
    // Mode 2 colours by ratio. Exactly 1.0 still belongs to the ramp and gives its end colour;
    // only a value above it gives the separate colour for overstress. Zero keeps the default
    // instead of taking the ramp's start.
    o.ForceStress_Force_Stress = 2;
    EXPECT_EQ(t.view.GetForceStressColor(1.2, 0, 0, 7), t.view.colours[kColorStressOver]);
    EXPECT_EQ(t.view.GetForceStressColor(1.0, 0, 0, 7), s100);
    EXPECT_EQ(t.view.GetForceStressColor(0.0, 0, 0, 7), 7u);
    const std::uint32_t half = t.view.GetForceStressColor(0.5, 0, 0, 7);
    // Each of the three 8-bit channels is blended by itself. The cast cuts the fraction off, so
    // channels of 0 and 255 give 127 at the middle; rounding to 128 would fail here.
    for (int shift = 0; shift < 24; shift += 8) {
        const int b0 = (s0 >> shift) & 0xFF, b1 = (s100 >> shift) & 0xFF;
        EXPECT_EQ(static_cast<int>((half >> shift) & 0xFF), static_cast<int>(b0 + (b1 - b0) * 0.5)) << shift;
    }
    // Mode 3 has a fixed yellow just below the limit: 0.97 gives that colour and no blend, while
    // 1.0 gives the same end colour as in mode 2.
    o.ForceStress_Force_Stress = 3;
    EXPECT_EQ(t.view.GetForceStressColor(0.97, 0, 0, 7), kDeflectionRatioYellow);
    EXPECT_EQ(t.view.GetForceStressColor(1.0, 0, 0, 7), s100);
    // Force mode, tension only: compression keeps the default; a range below
    // 0.0005 gives the ramp's start colour.
    o.ForceStress_Force_Stress = 1;
    o.ForceStress_Ten_Comp_Both = 0;
    EXPECT_EQ(t.view.GetForceStressColor(-3.0, 10, 10, 7), 7u);
    // The first range belongs to tension: 3.0 is measured against 0.0001 and not against 10. A
    // force equal to its range, 10.0 of 10, gives the end of the ramp.
    EXPECT_EQ(t.view.GetForceStressColor(3.0, 0.0001, 10, 7), t.view.colours[kColorForceTenMin]);
    EXPECT_EQ(t.view.GetForceStressColor(10.0, 10, 10, 7), t.view.colours[kColorForceTenMax]);
    // The argument is a code for the curve, not its number: codes 1 and 10 share one text, and
    // code 7 reads \"3\".
    EXPECT_EQ(CMainViewState::GetSlendernessCurveText(1), "1 or 4");
    EXPECT_EQ(CMainViewState::GetSlendernessCurveText(10), "1 or 4");
    EXPECT_EQ(CMainViewState::GetSlendernessCurveText(7), "3");
}

// The X-braced panel with its members' forces set by hand.
const StringList kPanel = XBracedPanelLines({
    .definitions = {"Mat = 250; Description = A572-65; Code = EMS; E = 29000; G = 11200; Density = 490; Fy = 65; Fu = 80",
                    "Section = 20001; Description = BOX1; Code = ESE; Area = 2; Leg1 = 4; Leg2 = 4; Th = 0.25",
                    "Load Case = LC1; Angle = 90; Vel = 0;"},
    .attachments = {},
    .groups = {"Member Group = L; MTYPE = 3; Section = BOX1; Mat = 250;",
               "Member Group = H; MTYPE = 3; Section = BOX1; Mat = 250;",
               "Member Group = D; MTYPE = 2; Section = BOX1; Mat = 250;"},
    .tail = {"Component Configuration = C1; Body = B;"},
});

// Gives the member results for load case 1 only. The old list is replaced, so a second call leaves
// no earlier forces behind.
void SetForce(CMember* member, double axial)
{
    member->Forces.reset(std::make_unique<std::vector<std::unique_ptr<MemberForce>>>());
    // Forces is indexed by load case number, which starts at 1. The empty slot 0 keeps load case 1
    // at index 1.
    member->Forces->push_back(nullptr);
    member->Forces->push_back(std::make_unique<MemberForce>());
    (*member->Forces)[1]->Axial = axial;
}

TEST(MainView, SortedForceLabelsFollowTheUnlabelledMembers)
{
    ViewModel t;
    ASSERT_TRUE(t.Load(kPanel));
    CConfig* config = t.view.GetCurrentConfig();
    ASSERT_NE(config, nullptr);
    // The forces array has five entries and Members.Get counts from 1 to 5, so the test stops here
    // if the panel ever has a different number of members.
    ASSERT_EQ(config->MemberCount(), 5);
    const double forces[] = {2.0, -5.0, 3.0, 0.0, 0.0};
    for (int i = 1; i <= 5; ++i) SetForce(config->Members.Get(i), forces[i - 1]);
    // The forces set by hand are used for colours and labels only once the model says that its
    // results are valid.
    t.model.ResultsValid = 1;
    t.view.options.ForceStress_Force_Stress = 1;
    t.view.UpdatePlotData();
    const auto& list = t.view.MemberDrawList();
    ASSERT_EQ(list.size(), 5u);
    // Members 4 and 5 carry no force and so get no label. They come first, the higher number ahead
    // of the lower.
    EXPECT_EQ(list[0].member, config->Members.Get(5));
    EXPECT_EQ(list[1].member, config->Members.Get(4));
    // The labelled members follow by falling size of the force without its sign: 5, 3, 2. The
    // label drops the sign, but value keeps it, so compression is still known to be -5.0.
    EXPECT_EQ(list[2].label, "5.000");
    EXPECT_DOUBLE_EQ(list[2].value, -5.0);
    EXPECT_EQ(list[3].label, "3.000");
    EXPECT_EQ(list[4].label, "2.000");
    // Both shapes: one undeflected plain item and one deflected coloured item
    // per member; the weight counts each member once.
    t.view.options.DeflectedShape = 2;
    t.view.options.Load_ShowWeight = 1;
    t.view.UpdatePlotData();
    EXPECT_EQ(t.view.MemberDrawList().size(), 10u);
    double weight = 0.0;
    for (const auto& m : config->Members) weight += m->Weight;
    // The draw list now holds 10 items for 5 members, so a weight added up over that list would
    // come out twice as large as this sum.
    EXPECT_EQ(t.plot.TitleLines().back().text, Format("Total Weight = %3.3f kips", weight));
}

TEST(MainView, SectionOutlineOfAnAngleAlongZ)
{
    ViewModel t;
    // Input lengths are in feet and the plot works in inches, so M is 8.3333 * 12 = 100 inches
    // long. Joint 3 lies on joint 1, which gives member Z no length and therefore no direction.
    ASSERT_TRUE(t.Load({"General Info = T; SType = Standard; Stress = ASCE10;", "Analysis = Truss;",
                        "Load Case = LC1; Angle = 0; Vel = 0;", "Body = B;",
                        "Joint = 1; ICD = 4; X = 0; Y = 0; Z = 0;", "Joint = 2; ICD = 4; X = 0; Y = 0; Z = 8.3333333333333333;",
                        "Joint = 3; ICD = 4; X = 0; Y = 0; Z = 0;",
                        "Member = M; JtA = 1; JtB = 2;", "Member = Z; JtA = 1; JtB = 3;",
                        "Member Group = M;", "Member Group = Z;", "Component Configuration = C1; Body = B;"}));
    CConfig* config = t.view.GetCurrentConfig();
    ASSERT_NE(config, nullptr);
    CSectionV9 angle;
    angle.ShapeType = 5;
    angle.Leg1 = 4;
    angle.Leg2 = 3;
    angle.Th = 0.5;
    angle.X = 1.0;
    angle.Y = 1.25;
    for (const auto& m : config->Members) {
        ASSERT_NE(m->MemberGroup, nullptr);
        // The groups only point at the local section, so each plot build that draws it has to
        // happen while angle is in scope.
        m->MemberGroup->Section = &angle;
    }
    t.view.options.Member_Draw_AllSections = 1;
    t.view.options.Member_Draw_Shrink = 0;
    t.view.UpdatePlotData();
    // Joints 1 to 3, then the outline of M: its first point and the heel.
    const auto& vertices = t.plot.Vertices();
    ASSERT_GE(vertices.size(), 3u + 12u);
    // The heel lies at x = 1.25, the section's Y, and at y = -1.0, its negative X. The first point
    // is the tip of the 4-inch leg: 1.25 - 4 = -2.75.
    EXPECT_NEAR(vertices[3]->x, -2.75f, 1e-5);
    EXPECT_NEAR(vertices[3]->y, -1.0f, 1e-5);
    EXPECT_NEAR(vertices[3]->z, 0.0f, 1e-5);
    // Each outline point adds two vertices, one for each end of the member, so point i at the
    // first end has index 3 + 2 * i. The heel is point 5, index 13. Six points at two ends make
    // the 12 vertices counted below.
    EXPECT_NEAR(vertices[3 + 2 * 5]->x, 1.25f, 1e-5); // the heel (-X, -Y) at the first end
    EXPECT_NEAR(vertices[3 + 2 * 5]->y, -1.0f, 1e-5);
    // The zero-length member Z got its line but no outline: no more vertices
    // and none that is not a number.
    EXPECT_EQ(vertices.size(), 3u + 12u);
    for (const auto& v : vertices) EXPECT_TRUE(std::isfinite(v->x) && std::isfinite(v->y) && std::isfinite(v->z));
    // With shrink the outlines sit at 12.5 and 87.5 inches.
    t.view.options.Member_Draw_Shrink = 1;
    t.view.UpdatePlotData();
    // Shrink takes an eighth of the length off each end: 100 / 8 = 12.5, and 100 - 12.5 = 87.5.
    // Vertices 3 and 4 are the two ends of the first outline point.
    EXPECT_NEAR(t.plot.Vertices()[3]->z, 12.5f, 1e-4);
    EXPECT_NEAR(t.plot.Vertices()[4]->z, 87.5f, 1e-4);
}

// Ladder, platform, plate, joint load and V-string load of one body.
const StringList kFittings = {
    "General Info = T; SType = Standard; Stress = ASCE10;", "Analysis = Truss;",
    "Load Case = LC1; Angle = 0; Vel = 0;",
    "Body = B;",
    "Joint = 1; ICD = 4; X = 0; Y = 0; Z = 0;", "Joint = 2; ICD = 4; X = 0; Y = 0; Z = 10;",
    "Joint = 3; ICD = 4; X = 0; Y = 0; Z = 20;", "Joint = 4; ICD = 4; X = 4; Y = 2; Z = 20;",
    "Joint = 5; ICD = 4; X = 5; Y = 0; Z = 3;",
    "Joint = 6; ICD = 4; X = 0; Y = 5; Z = 30;", "Joint = 7; ICD = 4; X = 0; Y = 0; Z = 30;",
    "Joint = 8; ICD = 4; X = 0; Y = 0; Z = 10;",
    "Ladder = 1, 2, 25, 0;", "Ladder = 1, 5, 25, 0;", "Ladder = 2, 8, 25, 0;",
    "Platform = 3, 4, 125, N;",
    "Plate = 1, 2, 4, 3;",
    "Joint Load = LC1; Joint = 2; FZ = -5;",
    "VString Load = LC1; Jnt1 = 7; Jnt2 = 6; Angle = 45; H = 10; PZ = -4;",
    "Component Configuration = C1; Body = B;",
};

// Returns the items of one class in the order in which the plot holds them. The plot keeps
// ownership, and the next UpdatePlotData replaces its items, so a result must be fetched again
// after each build.
template <class T>
std::vector<const T*> ItemsOf(const C3DPlot& plot)
{
    std::vector<const T*> out;
    for (const auto& item : plot.Items())
        if (const T* t = dynamic_cast<const T*>(item.get())) out.push_back(t);
    return out;
}

TEST(MainView, LaddersPlatformsPlatesAndLoads)
{
    ViewModel t;
    ASSERT_TRUE(t.Load(kFittings));
    t.view.UpdatePlotData();
    int rails = 0, rungs = 0, platformLines = 0, plateLines = 0;
    std::vector<float> rungHeights;
    for (const C3DLine* line : ItemsOf<C3DLine>(t.plot)) {
        // The order of these tests decides the count. Plates are told by their dotted pen before
        // any height is looked at, and the platform by its height of 20 ft = 240 inches. Only then
        // can a level line be taken for a rung.
        if (line->style == kPenDot) {
            ++plateLines;
        } else if (line->v1->z == 240.0f && line->v2->z == 240.0f) {
            ++platformLines;
        } else if (line->v1->z == line->v2->z) {
            ++rungs;
            rungHeights.push_back(line->v1->z);
            EXPECT_FLOAT_EQ(line->v1->y, 8.0f);
            EXPECT_FLOAT_EQ(line->v2->y, -8.0f);
        } else {
            ++rails;
        }
    }
    // The vertical ladder: 2 rails, rungs at 4, 16, ..., 112 inches; the flat
    // one and the one of coinciding joints draw nothing.
    EXPECT_EQ(rungs, 10);
    ASSERT_FALSE(rungHeights.empty());
    EXPECT_FLOAT_EQ(rungHeights.front(), 4.0f);
    EXPECT_FLOAT_EQ(rungHeights.back(), 112.0f);
    EXPECT_EQ(rails, 2);
    // Outline 4, 2 lines parallel to x and 11 parallel to y.
    EXPECT_EQ(platformLines, 4 + 2 + 11);
    EXPECT_EQ(plateLines, 6);
    // The ladder between the coinciding joints 2 and 8 has no length, so a direction worked out
    // from it would put values that are not numbers into the vertices.
    for (const auto& v : t.plot.Vertices()) EXPECT_TRUE(std::isfinite(v->x) && std::isfinite(v->y) && std::isfinite(v->z));

    // The joint load arrow and the V-string apex.
    t.view.options.Load_Joint = 1;
    t.view.options.Load_VString = 1;
    t.view.UpdatePlotData();
    const auto arrows = ItemsOf<C3DArrow>(t.plot);
    ASSERT_EQ(arrows.size(), 2u);
    // The sign of FZ = -5 goes into the arrow's direction, and the text shows the amount without
    // it.
    EXPECT_EQ(arrows[0]->direction, kDirMinusZ);
    EXPECT_EQ(arrows[0]->text, "5.0");
    EXPECT_FLOAT_EQ(arrows[0]->size, 1.0f);
    // The apex hangs H = 10 ft below the joints at 30 ft, so z is 20 ft. At 45 degrees a 10 ft
    // drop goes with a 10 ft offset: from joint 6 at y = 5 past joint 7 to 5 - 10 = -5.
    EXPECT_FLOAT_EQ(arrows[1]->vertex->x, 0.0f);
    EXPECT_FLOAT_EQ(arrows[1]->vertex->y, -5.0f * 12);
    EXPECT_FLOAT_EQ(arrows[1]->vertex->z, 20.0f * 12);
    // Arrow sizes are relative to the largest load shown. The joint load of 5 has size 1, and the
    // V-string load of 4 has 4 / 5 = 0.8.
    EXPECT_FLOAT_EQ(arrows[1]->size, 4.0f / 5.0f);
}

TEST(MainView, JointLabelsBeyondTheVisibilityTableCountAsShown)
{
    ViewModel t;
    ASSERT_TRUE(t.Load({"General Info = T; SType = Standard; Stress = ASCE10;", "Analysis = Truss;",
                        "Load Case = LC1; Angle = 0; Vel = 0;", "Body = B;",
                        "Joint = 1; ICD = 4; X = 0; Y = 0; Z = 0;", "Joint = 2; ICD = 4; X = 0; Y = 0; Z = 10;",
                        "Component Configuration = C1; Body = B;"}));
    CConfig* config = t.view.GetCurrentConfig();
    ASSERT_NE(config, nullptr);
    // Get takes the position in the list, not the joint number, so this renames the second joint
    // and leaves its coordinates alone.
    config->Joints.Get(2)->Joint = 65500; // as a file with input errors leaves it
    t.view.SetSubstructure({1});
    t.view.options.Joint_Label_All = 1;
    t.view.options.UpdateDerived();
    t.view.UpdatePlotData();
    const auto labels = ItemsOf<C3DLabel>(t.plot);
    // Joint 1 is in the substructure, and 65500 lies beyond the table and so counts as shown. Had
    // the second joint kept number 2, the substructure would have hidden it and left one label.
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[1]->text, "65500");
    EXPECT_TRUE(t.view.IsJointVisible(65535));
    EXPECT_FALSE(t.view.IsJointVisible(2));
}

// Two open transverse panels sharing member B and a solid three-joint panel.
const StringList kWindPanels = {
    "General Info = T; SType = Standard; Stress = ASCE10;", "Analysis = Truss;",
    "Load Case = LC1; Angle = 0; Vel = 0;",
    "Body = B;",
    "Joint = 1; ICD = 4; X = 0; Y = 0; Z = 0;", "Joint = 2; ICD = 4; X = 10; Y = 0; Z = 0;",
    "Joint = 3; ICD = 4; X = 10; Y = 0; Z = 10;", "Joint = 4; ICD = 4; X = 0; Y = 0; Z = 10;",
    "Joint = 5; ICD = 4; X = 20; Y = 0; Z = 0;", "Joint = 6; ICD = 4; X = 20; Y = 0; Z = 10;",
    "Member = A; JtA = 1; JtB = 2;", "Member = B; JtA = 2; JtB = 3;", "Member = C; JtA = 3; JtB = 4;",
    "Member = D; JtA = 4; JtB = 1;", "Member = E; JtA = 2; JtB = 5;", "Member = F; JtA = 5; JtB = 6;",
    "Member = G; JtA = 6; JtB = 3;",
    "Wind Panel = 1, 2, 3, 4; Inc = 0; Dir = T;",
    "Wind Panel = 2, 5, 6, 3; Inc = 0; Dir = T;",
    "Wind Panel = 1, 2, 3; Inc = 4; Dir = T;",
    "Component Configuration = C1; Body = B;",
};

TEST(MainView, WindPanelsOpenSolidAndRepeated)
{
    ViewModel t;
    ASSERT_TRUE(t.Load(kWindPanels));
    PlotOptions& o = t.view.options;
    o.Transverse = 1;
    o.Label = 1;
    t.view.UpdatePlotData();
    const std::uint32_t panelColour = t.view.colours[kColorTWindPanel];
    int panelLines = 0;
    // Panel lines are picked out by colour and width together, so that the ordinary lines of the
    // same members are not counted.
    for (const C3DLine* line : ItemsOf<C3DLine>(t.plot))
        if (line->colour == panelColour && line->width == 2) ++panelLines;
    // Member B borders both open panels and is drawn once for each of them, which is why the count
    // is 8 and not 7.
    EXPECT_EQ(panelLines, 8); // four members in each open panel
    const auto polygons = ItemsOf<C3DPolygon>(t.plot);
    ASSERT_EQ(polygons.size(), 3u);
    // The open panels carry their label on an unfilled outline.
    EXPECT_EQ(polygons[0]->noFill, 1);
    EXPECT_EQ(polygons[0]->text, "1.000");
    EXPECT_EQ(polygons[1]->noFill, 1);
    // The solid panel without an area factor: filled, 1.000, its missing fourth
    // corner repeats the third.
    EXPECT_EQ(polygons[2]->noFill, 0);
    EXPECT_EQ(polygons[2]->fillColour, panelColour);
    EXPECT_EQ(polygons[2]->text, "1.000");
    // The two corners are the same vertex, not just two vertices at equal coordinates. A
    // three-joint panel thus still fills all four corners of the polygon.
    EXPECT_EQ(polygons[2]->corners[3], polygons[2]->corners[2]);
    EXPECT_EQ(polygons[2]->textColour, t.view.colours[kColorWindPanelLabel]);

    // Repeated: only B, the member of both open panels, is drawn, and no label.
    o.Repeated = 1;
    t.view.UpdatePlotData();
    EXPECT_TRUE(ItemsOf<C3DPolygon>(t.plot).empty());
    std::vector<const C3DLine*> repeated;
    for (const C3DLine* line : ItemsOf<C3DLine>(t.plot))
        if (line->colour == panelColour && line->width == 2) repeated.push_back(line);
    ASSERT_EQ(repeated.size(), 1u);
    // B joins joints 2 and 3, both at X = 10 ft, which is 120 inches in the plot. Having both ends
    // there tells it from the other members.
    EXPECT_FLOAT_EQ(repeated[0]->v1->x, 120.0f);
    EXPECT_FLOAT_EQ(repeated[0]->v2->x, 120.0f);

    // Only longitudinal panels asked for, or a deflected shape without results: nothing.
    for (int step = 0; step < 2; ++step) {
        // o refers to the view's own options, so this assignment clears Repeated, Label and
        // Transverse from the steps above before one case is set up.
        o = PlotOptions{};
        if (step == 0) o.Longitudinal = 1;
        else o.Transverse = 1, o.DeflectedShape = 1;
        // In step 0 the model has only panels with Dir = T, so asking for longitudinal ones finds
        // none. In step 1 the panels match, but no analysis has been run for the deflected shape.
        t.view.UpdatePlotData();
        EXPECT_TRUE(ItemsOf<C3DPolygon>(t.plot).empty()) << step;
        for (const C3DLine* line : ItemsOf<C3DLine>(t.plot)) EXPECT_NE(line->width, 2) << step;
    }
}

// ---------------------------------------------------------------- golden dumps

std::string Hex(std::uint32_t c) { return Format("%06X", c); }
// Three decimals keep small rounding differences out of the golden files. The sign survives,
// though: -0.0001 prints as -0.000 and does not match 0.000.
std::string Pt(const Vertex* v) { return Format("(%.3f, %.3f, %.3f)", v->x, v->y, v->z); }

// Writes the title lines and then one line for each item, in the plot's own order. A change in
// drawing order alone therefore changes the dump, even when the same items are drawn.
std::string Dump(const C3DPlot& plot)
{
    std::ostringstream out;
    for (const StringInfo& t : plot.TitleLines()) out << "title " << Hex(t.colour) << " \"" << t.text << "\"\n";
    for (const auto& item : plot.Items()) {
        const C3DObject* o = item.get();
        // The first cast that succeeds picks the format. A class derived from one of these has to
        // be tested ahead of its base, or it is written as the base.
        if (auto* l = dynamic_cast<const C3DLine*>(o))
            out << "line " << Hex(l->colour) << " w" << l->width << " s" << l->style << " " << Pt(l->v1) << " " << Pt(l->v2) << "\n";
        else if (auto* a = dynamic_cast<const C3DArrow*>(o))
            out << "arrow " << Hex(a->colour) << " d" << a->direction << Format(" size %.3f", a->size) << " " << Pt(a->vertex)
                << " \"" << a->text << "\" " << Hex(a->textColour) << "\n";
        else if (auto* lb = dynamic_cast<const C3DLabel*>(o))
            out << "label " << Hex(lb->colour) << " " << Pt(lb->vertex) << " \"" << lb->text << "\"\n";
        else if (auto* ll = dynamic_cast<const C3DLineLabel*>(o))
            out << "linelabel " << Hex(ll->colour) << " " << Pt(ll->v1) << " " << Pt(ll->v2) << " \"" << ll->text << "\"\n";
        else if (auto* h = dynamic_cast<const C3DHighLight*>(o))
            out << "highlight " << Hex(h->highlightColour) << " " << Pt(h->vertex) << " dot" << h->dot << " box" << h->box << "\n";
        else if (auto* s = dynamic_cast<const C3DSupport*>(o))
            out << "support " << Hex(s->colour) << " " << Pt(s->vertex) << " type" << s->type << "\n";
        else if (auto* p = dynamic_cast<const C3DPolyLine*>(o)) {
            // A polyline is written as its number of points and its first point only, so a change
            // in a later point does not show in the dump.
            out << "polyline " << Hex(p->colour) << " n" << p->vertices.size();
            if (!p->vertices.empty()) out << " " << Pt(p->vertices.front());
            out << "\n";
        } else if (auto* q = dynamic_cast<const C3DPolygon*>(o))
            out << "polygon " << Hex(q->fillColour) << (q->noFill ? " nofill " : " filled ") << Pt(q->corners[0]) << " "
                << Pt(q->corners[1]) << " " << Pt(q->corners[2]) << " " << Pt(q->corners[3]) << " \"" << q->text << "\" "
                << Hex(q->textColour) << "\n";
        else
            out << "item " << typeid(*o).name() << "\n";
    }
    return out.str();
}

// Compares with tests/view/golden/<name>.txt; QUARB_UPDATE_GOLDEN=1 writes it.
void ExpectGolden(const std::string& name, const std::string& text)
{
    const std::string path = std::string(QUARB_SOURCE_DIR) + "/tests/view/golden/" + name + ".txt";
    // It only matters that the variable is set; its value is not read, so 0 writes the files too.
    // In this mode nothing is compared.
    if (std::getenv("QUARB_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << text;
        return;
    }
    // Both directions use binary mode, so that line ends are compared exactly as Dump wrote them
    // on each platform.
    std::ifstream in(path, std::ios::binary);
    // A fatal check ends only this function. The calling test goes on to its next dump, so one run
    // can report several missing files.
    ASSERT_TRUE(in) << "missing golden file " << path;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(text, expected.str()) << "golden " << name;
}

TEST(MainViewGolden, FittingsWithLoadsTotalsAndCentre)
{
    ViewModel t;
    ASSERT_TRUE(t.Load(kFittings));
    PlotOptions& o = t.view.options;
    o.Load_Joint = o.Load_VString = o.Load_Dead = o.Load_ShowTotals = o.Load_ShowCenter = o.Load_ShowWeight = 1;
    o.Joint_Label_All = 1;
    o.UpdateDerived();
    t.view.UpdatePlotData();
    ExpectGolden("fittings_loads", Dump(t.plot));
}

// Works on the example file instead of lines in the test, and can run the real analysis.
// LoadSample has to succeed before Analyse is called.
struct SampleTower : ViewModel {
    bool LoadSample()
    {
        // Each step ends the load on failure. The view gets the model and is reset only after both
        // reads succeeded, so it is not set up on a half-loaded model.
        if (!LoadReferenceData()) return false;
        if (!file.LoadFile(std::string(QUARB_EXAMPLES_DIR) + "/suspension-tower.quarb")) return false;
        view.SetModel(&model);
        view.ResetAll();
        return true;
    }
    bool Analyse()
    {
        model.AnalysisEngine->Model = &model;
        model.AnalysisEngine->RunAnalysis([](const ProgressLine&) {});
        // This is the engine's own flag, read once RunAnalysis has returned. The tests above set
        // the flag of the model instead.
        return model.AnalysisEngine->ResultsValid.load() != 0;
    }
};

TEST(MainViewGolden, SampleTower)
{
    SampleTower t;
    ASSERT_TRUE(t.LoadSample());
    PlotOptions& o = t.view.options;
    o.Joint_Label_All = 1;
    o.Supports_Pin = o.Supports_Fixed = 1;
    o.Member_Label_All = 1;
    o.UpdateDerived();
    t.view.UpdatePlotData();
    ExpectGolden("sample_undeflected_labels", Dump(t.plot));

    // The options carry over from the first dump: the supports stay on and only the labels are
    // switched off, so the second file still shows supports beside the section outlines.
    o.Member_Draw_AllSections = 1;
    o.Member_Label_All = 0;
    o.Joint_Label_All = 0;
    o.UpdateDerived();
    t.view.UpdatePlotData();
    ExpectGolden("sample_sections", Dump(t.plot));

    // The two dumps above show the tower without results. The analysis comes here because the
    // force, stress and reaction plots below depend on it.
    ASSERT_TRUE(t.Analyse());
    o = PlotOptions{};
    o.DeflectedShape = 2;
    // A fixed factor keeps the dump independent of the screen's pixels per inch and the plot's
    // scale, which the automatic scale would bring in.
    o.DeflectedScaleFactor = 50;
    o.ForceStress_Force_Stress = 1;
    o.ForceStress_Show_Ranges = 1;
    o.DisplayMaxDisplacements = 1;
    t.view.UpdatePlotData();
    ExpectGolden("sample_both_forces", Dump(t.plot));

    o = PlotOptions{};
    o.ForceStress_Force_Stress = 2;
    o.ForceStress_Show_Ranges = 1;
    o.ShowReactions = 1;
    o.ReactionsLabel = 1;
    o.Load_Joint = o.Load_Dead = o.Load_ShowTotals = o.Load_ShowWeight = o.Load_ShowCenter = 1;
    t.view.UpdatePlotData();
    ExpectGolden("sample_stress_reactions_loads", Dump(t.plot));
}

TEST(MainViewGolden, SampleTowerWind)
{
    SampleTower t;
    ASSERT_TRUE(t.LoadSample());
    PlotOptions& o = t.view.options;
    o.Transverse = o.Longitudinal = 1;
    o.Label = 2;
    t.view.CurrentLoadCase = 3; // a load case with a wind profile: Kz varies with height
    t.view.UpdatePlotData();
    ExpectGolden("sample_wind_panels", Dump(t.plot));
    t.view.CurrentLoadCase = 1;

    // The wind loads of the first load case, with labels and totals; the
    // totals are the sums of the configuration's wind loads by joint.
    o = PlotOptions{};
    // The plot is back on load case 1, and both the arrows and the totals are taken from
    // CurrentLoadCase. Left at 3, the test would compare another load case.
    o.Load_Wind = o.Load_Label = o.Load_ShowTotals = 1;
    o.Load_Constant = 1;
    t.view.UpdatePlotData();
    ExpectGolden("sample_wind_loads", Dump(t.plot));
    CConfig* config = t.view.GetCurrentConfig();
    ASSERT_NE(config, nullptr);
    std::vector<WindJointTotal> totals;
    config->GetWindLoads().GetJointTotals(t.view.CurrentLoadCase, totals);
    double x = 0, y = 0;
    // Longitudinal sums give the X of the title line and transverse sums its Y. Swapping them
    // would still compile and would show only in the text compared below.
    for (const WindJointTotal& w : totals) x += w.Longitudinal, y += w.Transverse;
    ASSERT_FALSE(t.plot.TitleLines().empty());
    EXPECT_EQ(t.plot.TitleLines().back().text, Format("Wind load total X = %3.3f, Y = %3.3f kips", x, y));
    // Guards against an empty match: if no wind load had been generated, title and sums would
    // agree on zero and the comparison above would prove nothing.
    EXPECT_NE(y, 0.0);
    int windArrows = 0;
    for (const C3DArrow* a : ItemsOf<C3DArrow>(t.plot))
        if (a->colour == t.view.colours[kColorWindLoads]) ++windArrows;
    EXPECT_GT(windArrows, 0);
}

} // namespace

// While the print preview is shown, Print and Quick Print print from it and
// Print Preview closes it; otherwise each does its own work.
TEST(MainView, PrintCommandsGoToAShownPreview)
{
    ViewModel t;
    using Step = CMainViewState::PrintStep;
    // One row for each command, with the step expected while the preview is closed and the one
    // expected while it is shown.
    struct Case {
        int id;
        Step closed, shown;
    } cases[] = {
        {kCmdPrint, Step::Print, Step::PreviewPrint},
        {kCmdQuickPrint, Step::QuickPrint, Step::PreviewQuickPrint},
        {kCmdPrintPreview, Step::OpenPreview, Step::ClosePreview},
        {kCmdPrintPreviewCycle, Step::OpenPreview, Step::RaisePreview},
        {kCmdAxis, Step::None, Step::None},
    };
    for (const Case& c : cases) {
        t.view.PreviewShown = 0;
        EXPECT_EQ(t.view.PrintCommandStep(c.id), c.closed) << c.id;
        // The check mark of Print Preview follows PreviewShown alone, so it is looked at in each
        // round, whichever command the row is about.
        EXPECT_EQ(t.view.CommandCheck(kCmdPrintPreview), 0);
        t.view.PreviewShown = 1;
        // The cycling preview command differs from the plain one here: it brings the shown preview
        // to the front and does not close it. A command that has nothing to do with printing gives
        // None in both states.
        EXPECT_EQ(t.view.PrintCommandStep(c.id), c.shown) << c.id;
        EXPECT_EQ(t.view.CommandCheck(kCmdPrintPreview), 1);
    }
}

// A member whose JtB names no joint (99) is not drawn, and no vertex lies
// beyond the joints the model has: the tower keeps its size in the plot.
TEST(MainView, AMemberWithoutBothJointsIsNotDrawn)
{
    const StringList lines = {
        "General Info = T; SType = Standard; Stress = ASCE10;", "Analysis = Truss;",
        "Load Case = LC1; Angle = 0; Vel = 0;", "Body = B;",
        "Joint = 1; ICD = 4; X = 0; Y = 0; Z = 0;", "Joint = 2; ICD = 4; X = 0; Y = 0; Z = 10;",
        "Member = A; IQ = 15; JtA = 1; JtB = 2;", "Member = B; IQ = 15; JtA = 1; JtB = 99;",
        "Component Configuration = C1; Body = B;",
    };
    // The same body is plotted once through configuration 1 and once directly as body -1, so the
    // faulty member must be left out on both ways to the plot. The trace adds the number to a
    // failure message.
    for (const int config : {1, -1}) {
        SCOPED_TRACE(config);
        ViewModel t;
        ASSERT_TRUE(t.Load(lines));
        t.view.CurrentConfig = config;
        t.view.options.Member_Label_All = 1;
        t.view.UpdatePlotData();
        const auto drawn = ItemsOf<C3DLine>(t.plot);
        // Only A, from joint 1 to joint 2, remains. Member labels are switched on as well, so the
        // labelling also meets the member without a second joint.
        EXPECT_EQ(drawn.size(), 1u);

        for (const auto& v : t.plot.Vertices()) {
            // The higher joint is at Z = 10 ft, so 120 inches bounds each coordinate. A vertex
            // made up for joint 99 far away would enlarge the extent of the plot even if no line
            // used it.
            EXPECT_LE(std::fabs(v->x), 10 * 12.0f);
            EXPECT_LE(std::fabs(v->y), 10 * 12.0f);
            EXPECT_LE(std::fabs(v->z), 10 * 12.0f);
        }
    }
}
