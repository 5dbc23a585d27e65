// The leg extension designer's state on the sample tower's three legs: forces
// from the analysis, the selection across reloads, pending changes through
// edits, optimisation and write-back, the close question, the pages' common
// values and edits, the Design page's limits and the Plot page's curves.
#include "analysis/ResultSummaries.h"
#include "app/Application.h"
#include "leg/LegDesignerPrintout.h"
#include "leg/LegDesignerState.h"
#include "app/ModelDocument.h"
#include "design/legdesigner/LegDesignModel.h"
#include "design/legdesigner/LegWarnings.h"
#include "model/Leg.h"
#include "model/MemberGroup.h"
#include "model/NumberText.h"
#include "model/Redundant.h"
#include "modelfile/ModelFile.h"
#include "model/ModelData.h"
#include "model/SectionV9.h"
#include "model/Services.h"
#include "support/FakeServices.h"
#include "support/TestFiles.h"

#include "view/ProgramPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The sample tower opened in an application of its own, optionally analysed.
struct Designer {
    // `from` .. `to`: a text of the sample replaced before it opens.
    explicit Designer(bool analyse, const std::string& from = "", const std::string& to = "")
    {
        path = TempPath("legdesigner.quarb");
        fs::copy_file(fs::path(QUARB_EXAMPLES_DIR) / "suspension-tower.quarb", path,
                      fs::copy_options::overwrite_existing);
        if (!from.empty()) {
            std::string text = ReadBytes(path);
            const std::size_t at = text.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            if (at != std::string::npos) text.replace(at, from.size(), to);
            std::ofstream(path, std::ios::binary) << text;
        }
        ModelFileCheckResult check;
        EXPECT_TRUE(app.Open(path.string(), check));
        if (analyse) Analyse();
        state = std::make_unique<CLegDesignerState>(app.Document(), &app.Updates());
        state->LoadLegs();
    }
    ~Designer()
    {
        state.reset();
        std::error_code ec;
        fs::remove(path, ec);
        fs::remove(app.Document().EditCopyPath(), ec);
    }
    bool Analyse()
    {
        return app.RunAnalysisAndWait([](const ProgressLine&) {}, [this] { app.Updates().DeliverPosted(); });
    }
    std::string Text() { return app.Document().File().GetFileText(); }

    ScopedFakeServices services;
    fs::path path;
    CApplication app;
    std::unique_ptr<CLegDesignerState> state;
};

// The lines of a leg's block in a model text: its "Leg =" line and the sub-lines after it.
std::vector<std::string> LegBlock(const std::string& text, const std::string& leg)
{
    std::vector<std::string> block;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "Leg = " + leg) block.push_back(line);
        else if (!block.empty() && line.rfind("  Leg ", 0) == 0) block.push_back(line);
        else if (!block.empty()) break;
    }
    return block;
}

SummaryReportDataStruct Row(CMemberGroup& group, double compression)
{
    SummaryReportDataStruct row;
    row.Group = &group;
    row.MaxCompression = compression;
    return row;
}

} // namespace

TEST(LegDesignerState, SummaryForceTakesTheFirstRowOfTheLabel)
{
    CMemberGroup a, b, c;
    a.MemberGroup = "L10_L";
    b.MemberGroup = "L10_L";
    c.MemberGroup = "L10_D";
    const std::vector<SummaryReportDataStruct> rows = {Row(a, 12.5), Row(b, 40.0), Row(c, -3.25)};
    EXPECT_EQ(LegSummaryForce(rows, "L10_L"), 12.5);
    EXPECT_EQ(LegSummaryForce(rows, "L10_D"), 3.25);
    EXPECT_EQ(LegSummaryForce(rows, "l10_L"), 0.0) << "case-sensitive";
    EXPECT_EQ(LegSummaryForce(rows, "L15_L"), 0.0);
}

TEST(LegDesignerState, ForcesComeFromTheAnalysisAndAreZeroWithoutResults)
{
    Designer d(false);
    ASSERT_EQ(d.state->LegCount(), 3u);
    for (std::size_t row = 0; row < 3; ++row) {
        EXPECT_EQ(d.state->CellText(row, 2), "0.000");
        EXPECT_EQ(d.state->CellText(row, 3), "0.000");
    }
    EXPECT_EQ(d.state->CellText(0, 0), "L10");
    EXPECT_EQ(d.state->CellText(0, 1), "10");

    // The analysis-complete message rebuilds the records with the summary's forces.
    ASSERT_TRUE(d.Analyse());
    CModelData& model = d.app.Document().Model();
    ASSERT_TRUE(model.AnalysisComplete);
    std::vector<SummaryReportDataStruct> rows;
    model.GetSummaryReportData(rows);
    for (std::size_t row = 0; row < 3; ++row) {
        const std::string name = d.state->Leg(row).Name();
        EXPECT_EQ(d.state->Leg(row).Calc.LegForce, LegSummaryForce(rows, name + "_L")) << name;
        EXPECT_EQ(d.state->Leg(row).Calc.DiagonalForce, LegSummaryForce(rows, name + "_D")) << name;
        EXPECT_EQ(d.state->CellText(row, 2), Format("%.3f", LegSummaryForce(rows, name + "_L")));
        EXPECT_GT(d.state->Leg(row).Calc.LegForce, 0.0) << name << ": its generated main leg group carries load";
        EXPECT_GT(d.state->Leg(row).Calc.DiagonalForce, 0.0) << name;
    }
}

TEST(LegDesignerState, WithoutRedundantsTheDesignerDoesNotOpen)
{
    CModelData model;
    model.Clear();
    model.ResetDefaults();
    EXPECT_EQ(CLegDesignerState::OpenRefusal(model), kNoRedundantsMessage);
    model.ParseLine("Redundant = Def; Section = L2x2x3/16; MAT = 1;");
    EXPECT_EQ(CLegDesignerState::OpenRefusal(model), "");
}

TEST(LegDesignerState, TheSelectionIsKeptByRowAcrossAReload)
{
    Designer d(false);
    EXPECT_EQ(d.state->Selection(), (std::vector<std::size_t>{0})) << "nothing selected before: row 0";
    d.state->SetSelection({2, 1, 7});
    EXPECT_EQ(d.state->Selection(), (std::vector<std::size_t>{1, 2}));
    d.state->LoadLegs();
    EXPECT_EQ(d.state->Selection(), (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(d.state->SingleSelection(), nullptr);
    d.state->SetSelection({2});
    EXPECT_EQ(d.state->SingleSelection(), &d.state->Leg(2));
}

TEST(LegDesignerState, EditsMakeChangesPendingAndAWriteBackClearsThem)
{
    Designer d(true);
    const double force = d.state->Leg(0).Calc.LegForce;
    EXPECT_STREQ(d.state->RunButtonCaption(), "Run Analysis");
    d.state->SetSelection({0});
    d.state->SetBracePoints(LegSide::Leg, "3");
    EXPECT_TRUE(d.state->Modified());
    EXPECT_STREQ(d.state->RunButtonCaption(), "Update and Run");

    const CLegDesignModel* before = d.state->DesignModel();
    const std::string text = d.Text();
    ASSERT_TRUE(d.state->UpdateModel());
    // Written in place: the edited leg's lines the edit leaves as they were stand as
    // written (the material's description, the comment, the order), and the legs the
    // designer did not change come back byte for byte.
    const std::vector<std::string> l10 = LegBlock(d.Text(), "L10");
    EXPECT_NE(std::find(l10.begin(), l10.end(), "  Leg BracePoints = 3"), l10.end());
    for (const char* kept : {"  Leg Material = 2 - 50 ksi Steel", "  Leg Diagonal Material = 1 - 36 ksi Steel",
                                    "  Leg Stub Height = 1.5", "  Leg Optimization MaxStress = 1.000000"})
        EXPECT_NE(std::find(l10.begin(), l10.end(), kept), l10.end()) << kept;
    ASSERT_FALSE(l10.empty());
    EXPECT_EQ(l10.back(), "  Leg Comment = 10 ft leg extension");
    for (const char* other : {"L15", "L20"}) EXPECT_EQ(LegBlock(d.Text(), other), LegBlock(text, other)) << other;
    EXPECT_FALSE(d.state->Modified());
    EXPECT_STREQ(d.state->RunButtonCaption(), "Run Analysis");
    EXPECT_EQ(d.app.Document().Model().FindLeg("L10")->BracePoints, 3);
    // The records keep their inputs and forces and look everything up in the
    // reloaded model.
    CLegDesignerLeg& leg = d.state->Leg(0);
    EXPECT_EQ(leg.Calc.LegForce, force);
    EXPECT_EQ(leg.Calc.LegBracePoints, 3);
    EXPECT_NE(d.state->DesignModel(), before);
    EXPECT_EQ(leg.Calc.Model(), d.state->DesignModel());
    leg.Calc.BuildGeometry();
    EXPECT_FALSE(leg.Calc.IsInvalid());
    for (const CRedundant* r : d.state->DesignModel()->Redundants()) {
        const auto& own = d.app.Document().Model().FindRedundant(r->Redundant);
        EXPECT_EQ(own, r);
    }
    EXPECT_EQ(d.app.Document().UndoCount(), 1u) << "one undo step";
}

TEST(LegDesignerState, AFailedWriteBackKeepsTheChangesPending)
{
    Designer d(false);
    const std::string before = d.Text();
    d.state->SetSelection({0});
    d.state->SetPattern(LegSide::Leg, "Style B");
    ASSERT_TRUE(d.state->Modified());
    int writes = 0;
    d.state->WriteLegs = [&writes](CModelDocument&, const std::vector<LegDataStruct>& legs) {
        ++writes;
        EXPECT_EQ(legs.size(), 3u);
        EXPECT_EQ(legs[0].LegPattern, 1);
        return false;
    };
    EXPECT_FALSE(d.state->UpdateModel());
    EXPECT_TRUE(d.state->Modified());
    EXPECT_STREQ(d.state->RunButtonCaption(), "Update and Run");
    // Yes to the close question with a refused write keeps the window and the edits.
    d.services.messages.answers.push_back(MessageResult::Yes);
    EXPECT_FALSE(d.state->RequestClose());
    EXPECT_TRUE(d.state->Modified());
    // Run Analysis does not run on a refused write.
    bool ran = false;
    EXPECT_FALSE(d.state->RunAnalysis([&ran] { return ran = true; }));
    EXPECT_FALSE(ran);
    EXPECT_EQ(writes, 3);
    EXPECT_EQ(d.Text(), before);
    EXPECT_EQ(d.state->Leg(0).Data.LegPattern, 1) << "the edit stays";
}

TEST(LegDesignerState, CloseAndEscAskWithChangesPending)
{
    struct Case {
        MessageResult answer;
        bool closes;
        bool written;
    };
    for (const Case& c : {Case{MessageResult::Yes, true, true}, Case{MessageResult::No, true, false},
                          Case{MessageResult::Cancel, false, false}}) {
        Designer d(false);
        const std::string before = d.Text();
        EXPECT_TRUE(d.state->RequestClose()) << "nothing pending: no question";
        EXPECT_TRUE(d.services.messages.Texts().empty());
        d.state->SetBracePoints(LegSide::Diagonal, "2");
        d.services.messages.answers.push_back(c.answer);
        EXPECT_EQ(d.state->RequestClose(), c.closes);
        ASSERT_EQ(d.services.messages.Texts().size(), 1u);
        EXPECT_EQ(d.services.messages.Texts()[0], "Update model?");
        EXPECT_EQ(d.Text() != before, c.written);
        EXPECT_EQ(d.state->Modified(), !c.written);
    }
}

TEST(LegDesignerState, PagesShowCommonValuesAndApplyEditsToEverySelectedLeg)
{
    Designer d(false);
    d.state->SetSelection({0, 1, 2});
    const LegPageCommon before = d.state->Common(LegSide::Leg);
    EXPECT_EQ(d.state->RedundantRows(LegSide::Leg), 0) << "the grid has rows for one leg only";
    EXPECT_EQ(d.state->SummaryTexts(LegSide::Leg)[0].Text, "");

    d.state->SetBracePoints(LegSide::Leg, "25");
    for (std::size_t row = 0; row < 3; ++row) {
        EXPECT_EQ(d.state->Leg(row).Calc.LegBracePoints, 16);
        EXPECT_EQ(d.state->Leg(row).Data.LegBracePoints, 16);
    }
    EXPECT_EQ(d.state->Common(LegSide::Leg).BracePoints, 16);
    d.state->SetPattern(LegSide::Diagonal, "Style B without diaphagm");
    EXPECT_EQ(d.state->Common(LegSide::Diagonal).Pattern, 3);
    EXPECT_EQ(d.state->Leg(1).Calc.DiagonalPatternName, "Diagonal B Without Diaphragm");
    d.state->SetMaterial(LegSide::Leg, 1);
    EXPECT_EQ(d.state->Common(LegSide::Leg).Material, 1);
    EXPECT_EQ(d.state->Common(LegSide::Leg).SectionId, before.SectionId) << "a material keeps the section";
    d.state->SetSection(LegSide::Leg, "L6x6x1/2");
    EXPECT_EQ(d.state->Common(LegSide::Leg).SectionDescription, "L6x6x1/2");
    const LegPageCommon kept = d.state->Common(LegSide::Leg);
    d.state->SetSection(LegSide::Leg, "No such section");
    EXPECT_EQ(d.state->Common(LegSide::Leg).SectionId, kept.SectionId);

    // Legs that differ: -1.
    d.state->SetSelection({0});
    d.state->SetBracePoints(LegSide::Leg, "2");
    d.state->SetSelection({0, 1});
    EXPECT_EQ(d.state->Common(LegSide::Leg).BracePoints, -1);
    EXPECT_EQ(d.state->Common(LegSide::Leg).Material, 1);
}

TEST(LegDesignerState, SteppingARedundantPadsWithDefAndStepsInTheModelsOrder)
{
    Designer d(false);
    d.state->SetSelection({1});
    CLegDesignCalc& c = d.state->Leg(1).Calc;
    c.LegRedundantLabels = {"R2"};
    c.Reset();
    d.state->StepRedundants(LegSide::Leg, {2}, -1);
    EXPECT_EQ(c.LegRedundantLabels, (StringList{"R2", "Def", "R2"}));
    d.state->StepRedundants(LegSide::Leg, {0}, +1);
    EXPECT_EQ(c.LegRedundantLabels, (StringList{"Def", "Def", "R2"}));
    EXPECT_TRUE(d.state->Modified());
    // Several legs: nothing steps.
    d.state->SetSelection({0, 1});
    d.state->StepRedundants(LegSide::Leg, {0}, -1);
    EXPECT_EQ(c.LegRedundantLabels, (StringList{"Def", "Def", "R2"}));
}

TEST(LegDesignerState, GridAndDetailsOfTheSingleLeg)
{
    Designer d(false);
    d.state->SetSelection({0});
    const int rows = d.state->RedundantRows(LegSide::Leg);
    ASSERT_GT(rows, 0);
    EXPECT_EQ(d.state->RedundantCell(LegSide::Leg, 0, 0).rfind("L10_", 0), 0u);
    EXPECT_EQ(d.state->RedundantCell(LegSide::Leg, rows, 0), "error");
    const auto details = d.state->DetailTexts(LegSide::Leg, 0);
    ASSERT_EQ(details.size(), 9u);
    EXPECT_EQ(details[0].Text.rfind("Label = L10_", 0), 0u);
    EXPECT_EQ(d.state->DetailTexts(LegSide::Leg, rows), std::vector<LegPageText>(9));
    const auto summary = d.state->SummaryTexts(LegSide::Leg);
    EXPECT_EQ(summary[0].Text.rfind("Capacity = ", 0), 0u);
    EXPECT_FALSE(summary[0].Bold) << "no force";
    EXPECT_EQ(summary[2].Text.rfind("Total leg weight = ", 0), 0u);
}

// The sample tower's L10: the total weight counts the leg, one leg diagonal and
// the redundants of both faces, and the page, the plot and the printout all
// show that one figure.
TEST(LegDesignerState, TheTotalWeightCountsOneDiagonalOnEveryView)
{
    Designer d(false);
    d.state->SetSelection({0});
    CLegDesignCalc& c = d.state->Leg(0).Calc;
    ASSERT_EQ(d.state->Leg(0).Name(), "L10");
    const double total = c.GetTotalWeight();
    EXPECT_NEAR(total, (c.LegWeight() + c.DiagonalWeight() + c.RedundantWeight()) * c.WeightFactor, 1e-9);
    EXPECT_EQ(Format("%.1f", total), "546.0");
    EXPECT_EQ(d.state->SummaryTexts(LegSide::Leg)[2].Text, "Total leg weight = 546.0 lbs");
    const LegPlot plot = BuildLegPlot({&d.state->Leg(0)});
    ASSERT_EQ(plot.Points.size(), 2u);
    EXPECT_DOUBLE_EQ(plot.Points[1].Weight, total);
    const auto pages = BuildLegPrintout(*d.state->DesignModel(), {&d.state->Leg(0)});
    ASSERT_GE(pages.size(), 2u);
    EXPECT_NE(pages[1].Lines[1].find("Weight: 546 pounds"), std::string::npos) << pages[1].Lines[1];
}

TEST(LegDesignerState, DesignPageLimitsLoadReadAndCountAsPending)
{
    LegOptimizationData limits;
    limits.MaxStress = 1.02;
    limits.LegMinklr = 40;
    limits.DiagonalMinklr = 45.5;
    limits.wBraceLimit = 2;
    const LegLimitTexts shown;
    LegLimitTexts t = LoadLegLimitTexts(limits, shown);
    EXPECT_EQ(t.MaxStress, "1.020");
    EXPECT_EQ(t.LegMinklr, "40");
    EXPECT_EQ(t.DiagonalMinklr, "45.5");
    EXPECT_EQ(t.DiagonalMinTh, "0");
    EXPECT_EQ(t.BraceLimit, "Diagonal brace points <= leg brace points");
    EXPECT_EQ(t.LegSection, shown.LegSection) << "an empty text keeps what was shown";
    // Never set: numbers 0 load, sections and the stress limit keep what was shown.
    t = LoadLegLimitTexts(LegOptimizationData{"", "", 0.0, 0.0, 0.0, 0.0, 0}, shown);
    EXPECT_EQ(t.MaxStress, "1.000");
    EXPECT_EQ(t.LegMinklr, "0");
    EXPECT_EQ(t.BraceLimit, "No limit");

    Designer d(false);
    d.state->SetSelection({0, 2});
    ASSERT_FALSE(d.state->Modified());
    const std::string shownMinklr = d.state->LimitTexts().LegMinklr;
    EXPECT_FALSE(d.state->SetLimitText(kLimitLegMinklr, "abc"));
    EXPECT_EQ(d.services.messages.Texts(), (StringList{"Please enter a valid number."}));
    EXPECT_EQ(d.state->LimitTexts().LegMinklr, shownMinklr) << "the previous value stays";
    EXPECT_FALSE(d.state->Modified());
    EXPECT_TRUE(d.state->SetLimitText(kLimitBraceLimit, "No staggered bracing"));
    EXPECT_TRUE(d.state->SetLimitText(kLimitLegSection, "All single angles with leg width = 8 inches"));
    EXPECT_TRUE(d.state->Modified()) << "limits reach the model only with the legs";
    for (std::size_t row : {0u, 2u}) {
        const LegOptimizationData& o = d.state->Leg(row).Data.Optimization;
        EXPECT_EQ(o.wBraceLimit, 1);
        EXPECT_EQ(o.LegSection, "All single angles with leg width = 8 inches");
        // L10's limits, shown since the designer opened on it, reach L20 too.
        EXPECT_EQ(o.DiagonalMinTh, 0.1875) << "every value of the grid is copied";
        EXPECT_EQ(o.MaxStress, 1.0) << "every value of the grid is copied";
    }
    EXPECT_TRUE(d.state->SetLimitText(kLimitBraceLimit, "typed"));
    EXPECT_EQ(d.state->Limits().wBraceLimit, 0);
}

// The Design page shows the selected leg's limits from the start (row 0 selected
// on opening), and after a reload the first selected leg's: an optimisation then
// copies those limits, not the page's initial ones, into the legs.
TEST(LegDesignerState, OpeningAndReloadingLoadTheFirstSelectedLegsLimits)
{
    Designer d(false);
    ASSERT_EQ(d.state->LegCount(), 3u);
    ASSERT_EQ(d.state->Selection(), (std::vector<std::size_t>{0}));
    const LegLimitTexts initial;
    EXPECT_EQ(d.state->LimitTexts(), LoadLegLimitTexts(d.state->Leg(0).Data.Optimization, initial));
    // L10: thickness 0.1875, no brace limit, stress 1 (the initial texts say 0.25, "No staggered bracing", 30).
    EXPECT_EQ(d.state->Limits().DiagonalMinTh, 0.1875);
    EXPECT_EQ(d.state->Limits().wBraceLimit, 0);
    EXPECT_EQ(d.state->Limits().LegMinklr, 0.0);

    d.state->SetSelection({2, 0});
    d.state->LoadLegs();
    ASSERT_EQ(d.state->Selection(), (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(d.state->Limits().DiagonalMinTh, 0.1875) << "the first selected leg: L10";
    d.state->SetSelection({2});
    d.state->LoadLegs();
    // L20: brace limit 2, stress 0.95, thickness 0.25.
    EXPECT_EQ(d.state->Limits().wBraceLimit, 2);
    EXPECT_EQ(d.state->Limits().MaxStress, 0.95);
    EXPECT_EQ(d.state->Limits().DiagonalMinTh, 0.25);
    EXPECT_FALSE(d.state->Modified()) << "loading limits is no edit";
}

TEST(LegDesignerState, PlotFamiliesFollowTheNamePrefixesInOrder)
{
    Designer d(false);
    const auto curves = [&d](std::vector<std::string> names) {
        std::vector<CLegDesignerLeg*> legs;
        for (std::size_t i = 0; i < names.size(); ++i) {
            d.state->Leg(i).Calc.Name = names[i];
            legs.push_back(&d.state->Leg(i));
        }
        std::vector<int> out;
        const LegPlot plot = BuildLegPlot(legs);
        for (const LegPlotPoint& p : plot.Points) out.push_back(p.Curve);
        return out;
    };
    EXPECT_EQ(curves({"10_0", "10_5", "20_0"}), (std::vector<int>{0, 1, 1, 2}));
    EXPECT_EQ(curves({"10_0", "20_0", "10_5"}), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(curves({"A", "10_0", "B"}), (std::vector<int>{0, 0, 1, 1}));

    const LegPlot none = BuildLegPlot({});
    EXPECT_EQ(none.Points.size(), 1u);
    EXPECT_EQ(none.TotalText, "Total weight of all selected legs = 0 lbs");
    EXPECT_EQ(LegPlotHoverText({}, 0.0, 0.0), "Leg = , Weight = 0 pounds");

    std::vector<CLegDesignerLeg*> legs = {&d.state->Leg(0), &d.state->Leg(1)};
    const LegPlot plot = BuildLegPlot(legs);
    const LegPlotPoint& p = plot.Points[2];
    EXPECT_GT(p.Weight, 0.0);
    EXPECT_EQ(FindLegAtPoint(legs, p.Height, p.Weight), d.state->Leg(1).Name());
    EXPECT_EQ(plot.TotalText,
              Format("Total weight of all selected legs = %.0f lbs", plot.Points[1].Weight + plot.Points[2].Weight));
}

TEST(LegDesignerState, AnOptimisationMakesChangesPendingAndCancelChangesNothing)
{
    Designer d(false);
    d.state->SetSelection({});
    EXPECT_EQ(d.state->PrepareOptimization(true), nullptr);
    EXPECT_EQ(d.services.messages.Texts(), (StringList{"Please select one or more legs to optimize."}));
    d.services.messages.shown.clear();
    // Without results every force is 0: the question comes first; No ends it.
    d.services.messages.answers.push_back(MessageResult::No);
    EXPECT_EQ(d.state->PrepareOptimization(false), nullptr);
    EXPECT_EQ(d.services.messages.Texts(), (StringList{kZeroForceQuestion}));
    EXPECT_FALSE(d.state->Modified());

    d.state->SetSelection({0});
    ASSERT_TRUE(d.state->SetLimitText(kLimitLegSection, "All single angles"));
    ASSERT_TRUE(d.state->SetLimitText(kLimitDiagonalSection, "All single angles"));
    CLegDesignerLeg& leg = d.state->Leg(0);
    leg.Calc.LegForce = 60;
    leg.Calc.DiagonalForce = 4;
    leg.Calc.Reset();
    auto run = d.state->PrepareOptimization(true);
    ASSERT_NE(run, nullptr);
    run->Run({}, {}, 4, &d.state->SearchThreads());
    const auto outcome = d.state->FinishOptimization(*run, true);
    EXPECT_NE(outcome, CLegOptimizationRun::Outcome::Cancelled);
    EXPECT_TRUE(d.state->Modified());
    EXPECT_STREQ(d.state->RunButtonCaption(), "Update and Run");
}

// A leg for which no combination passes keeps its design: the message names it
// with the first warning of that design, and with nothing changed the designer
// offers no update.
TEST(LegDesignerState, ALegWithoutADesignIsNamedWithItsWarningAndNothingIsOffered)
{
    // The first redundant without a section: no redundant can be sized.
    Designer d(false, "Redundant = Def; Section = L2x2x3/16;", "Redundant = Def; Section = NOSUCH;");
    ASSERT_GT(d.state->LegCount(), 0u);
    d.state->SetSelection({0});
    d.state->LoadLimits();
    // A force beyond the present leg's capacity, within the largest angles' area.
    CLegDesignerLeg& leg = d.state->Leg(0);
    leg.Calc.LegForce = 500;
    leg.Calc.DiagonalForce = 4;
    leg.Calc.Reset();
    StringList warnings;
    GetLegWarnings(warnings, leg);
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings.front().find("leg capacity"), std::string::npos) << warnings.front();
    EXPECT_FALSE(d.state->Modified());
    auto run = d.state->PrepareOptimization(true);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->Run({}, {}, 4, &d.state->SearchThreads()), CLegOptimizationRun::Outcome::NoAdequateDesign);
    EXPECT_EQ(d.state->FinishOptimization(*run, true), CLegOptimizationRun::Outcome::NoAdequateDesign);
    EXPECT_EQ(d.services.messages.Texts(),
              (StringList{"An adequate design was not found for one or more legs.\n\nLeg " + leg.Name() + ": " +
                          warnings.front().substr(leg.Name().size() + 3)}));
    EXPECT_FALSE(d.state->Modified());
    EXPECT_STREQ(d.state->RunButtonCaption(), "Run Analysis");
}

// As a new user takes it: the sample tower analysed, every leg optimised with
// the limits the first leg loads into the Design page; every leg gets a design.
TEST(LegDesignerState, TheAnalysedSampleTowerOptimisesEveryLeg)
{
    Designer d(true);
    d.state->SetSelection({0});
    d.state->LoadLimits();
    EXPECT_EQ(d.state->LimitTexts().LegSection, "All single angles");
    EXPECT_EQ(d.state->LimitTexts().DiagonalSection, "All single angles");
    auto run = d.state->PrepareOptimization(false);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->Run({}, {}, 4, &d.state->SearchThreads()), CLegOptimizationRun::Outcome::Completed)
        << run->Message();
    EXPECT_EQ(d.state->FinishOptimization(*run, false), CLegOptimizationRun::Outcome::Completed);
    EXPECT_EQ(d.services.messages.Texts(), (StringList{"Optimization completed normally."}));
    for (std::size_t row = 0; row < 3; ++row) EXPECT_EQ(run->WorkingCopies()[row]->NoAdequateDesign, 0);
}

TEST(LegDesignerState, ThePrintoutHasASummaryPageAndTwoPagesPerLeg)
{
    Designer d(false);
    const std::vector<CLegDesignerLeg*> legs = d.state->AllLegs();
    // A record whose redundant the model lacks: "error" and "n/a", no division by 0.
    d.state->Leg(1).Calc.LegRedundantLabels = {"Zed", "Zed"};
    d.state->Leg(1).Calc.Reset();
    const auto pages = BuildLegPrintout(*d.state->DesignModel(), legs);
    ASSERT_EQ(pages.size(), 7u);
    EXPECT_EQ(pages[0].Title, "QUARB Version 9.1 Leg Extension Design");
    EXPECT_EQ(pages[0].Lines[1], "Redundants");
    EXPECT_EQ(pages[0].Lines[2], "    Name    Fy                           Section");
    EXPECT_EQ(pages[0].Lines[4], "     Def    36 ksi                     L2x2x3/16");
    // Without results every force is 0: the warnings say so.
    EXPECT_NE(std::find(pages[0].Lines.begin(), pages[0].Lines.end(), "  L10 - invalid leg force specified"),
              pages[0].Lines.end());
    for (std::size_t k = 0; k < 3; ++k) {
        const LegPrintPage& detail = pages[2 * k + 1];
        const LegPrintPage& diagram = pages[2 * k + 2];
        EXPECT_EQ(detail.Title, "Leg: " + legs[k]->Name());
        EXPECT_EQ(detail.Diagram, nullptr);
        EXPECT_EQ(diagram.Diagram, legs[k]);
        EXPECT_EQ(detail.Lines[3].rfind("Main Leg  ", 0), 0u);
        EXPECT_EQ(detail.Lines[5], kLegPrintHeading1);
    }
    const StringList& l15 = pages[3].Lines;
    const auto zed = std::find_if(l15.begin(), l15.end(), [](const std::string& line) {
        return line.find("  Zed") != std::string::npos;
    });
    ASSERT_NE(zed, l15.end());
    EXPECT_EQ(zed->size(), 86u);
    EXPECT_NE(zed->find("               error"), std::string::npos);
    EXPECT_EQ(zed->substr(78), "     n/a");
    // Every row of a record with a redundant ends in its ratio.
    const StringList& l10 = pages[1].Lines;
    EXPECT_EQ(l10[8].size(), 86u) << l10[8];

    // Only the summary page ends with the dimension sketch.
    EXPECT_EQ(pages[0].Picture, kLegDimensionsPicture);
    for (std::size_t k = 1; k < pages.size(); ++k) EXPECT_EQ(pages[k].Picture, 0) << k;

    // No legs: one page that ends with "No warnings detected" and the sketch.
    const auto alone = BuildLegPrintout(*d.state->DesignModel(), {});
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(alone[0].Lines.back(), "  No warnings detected");
    EXPECT_EQ(alone[0].Picture, kLegDimensionsPicture);
}

// The sketch's square: a third of the larger side, or the room left below the
// text, and nothing once that is no more than a tenth of the larger side.
TEST(LegDesignerState, ThePrintoutsPictureTakesTheRoomLeftAndIsLeftOutWhenSmall)
{
    struct Case {
        DeviceRect layout;
        int y;
        int side;  // 0: no picture
    };
    const DeviceRect portrait{50, 40, 850, 1040};    // 800 x 1000
    const DeviceRect landscape{50, 40, 1050, 840};   // 1000 x 800
    const Case cases[] = {
        {portrait, 100, 333},    // a third of 1000
        {portrait, 840, 200},    // the room left
        {portrait, 939, 101},    // just above a tenth
        {portrait, 940, 0},      // a tenth exactly: left out
        {portrait, 1100, 0},     // below the layout
        {landscape, 100, 333},
        {landscape, 700, 140},
        {landscape, 740, 0},
    };
    for (const Case& c : cases) {
        const auto square = LegPrintPictureSquare(c.layout, c.y);
        if (c.side == 0) {
            EXPECT_FALSE(square) << c.y;
            continue;
        }
        ASSERT_TRUE(square) << c.y;
        EXPECT_EQ(*square, (DeviceRect{c.layout.left, c.y, c.layout.left + c.side, c.y + c.side})) << c.y;
    }
}
