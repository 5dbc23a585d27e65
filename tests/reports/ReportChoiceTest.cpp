// The section choice of the two report dialogs, the report commands' enabled
// rule and the Select Output tool's lists, without windows.

#include "ReportTestModel.h"

#include "reports/ReportChoice.h"
#include "reports/SelectOutput.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <cstring>

// Each dialog kind is built twice. Without results, Select All has to leave the result boxes
// clear; with results, it has to tick every box. The expected number ticked without results is the
// total less the result boxes: 21 - 9 = 12 for Analysis and 16 - 7 = 9 for Limit.
TEST(ReportChoice, ResultBoxesNeedResultsAndSelectAllHonoursThat)
{
    struct Case {
        ReportKind kind;
        int boxes, resultBoxes;
    };
    for (const Case c : {Case{ReportKind::Analysis, 21, 9}, Case{ReportKind::Limit, 16, 7}}) {
        CReportChoice without(c.kind, false);
        // A wrong total ends the test here, because the expected sums below are derived from it.
        ASSERT_EQ(without.Count(), c.boxes);
        without.SelectAll(true);
        int ticked = 0, enabled = 0;
        for (int i = 0; i < without.Count(); ++i) {
            ticked += without.IsChecked(i);
            enabled += without.IsEnabled(i);
        }
        EXPECT_EQ(ticked, c.boxes - c.resultBoxes);
        EXPECT_EQ(enabled, c.boxes - c.resultBoxes);
        // A disabled box cannot be ticked by hand either.
        const int log = without.IndexOfId(1227);
        // The same id is used for both kinds, so it has to be a result box in each of them.
        without.SetChecked(log, true);
        EXPECT_FALSE(without.IsChecked(log));

        CReportChoice with(c.kind, true);
        with.SelectAll(true);
        for (int i = 0; i < with.Count(); ++i) EXPECT_TRUE(with.IsChecked(i)) << i;
        // Clearing starts from a choice with every box ticked, so a single box left over would
        // show in AnyChecked.
        with.SelectAll(false);
        EXPECT_FALSE(with.AnyChecked());
    }
}

// Ticks everything in each dialog and looks at the flags that come out. The analysis flags are
// compared as a complete set; the limit flags are checked through those that must stay 0 and three
// that must be set.
TEST(ReportChoice, FlagsOfEachDialog)
{
    CReportChoice analysis(ReportKind::Analysis, true);
    analysis.SelectAll(true);
    ReportFlags a = analysis.Flags();
    ReportFlags all = ReportFlags::All();
    // These four sections belong to the limit dialog, so they are taken out of the full set to get
    // the exact expectation for the analysis dialog.
    all.LimitConstantLoads = all.LimitIncrementedLoads = all.LimitMemberPerformanceCurves = 0;
    all.LimitMemberForceDeflection = 0;
    // The comparison covers the raw bytes of the struct, so a flag that All() sets but no analysis
    // box does fails here. It relies on ReportFlags having no padding between its values.
    EXPECT_EQ(std::memcmp(&a, &all, sizeof a), 0);

    CReportChoice limit(ReportKind::Limit, true);
    limit.SelectAll(true);
    const ReportFlags l = limit.Flags();
    EXPECT_EQ(l.CoverPage, 0);
    EXPECT_EQ(l.MemberDetails, 0);
    // With flags of 0 or 1 the sum is 0 only if each of the eight is 0. The sum of 3 below works
    // the same way: all three flags must be set.
    EXPECT_EQ(l.JointLoads + l.VStringLoads + l.WindPanels + l.WindLoadsByJoint + l.MemberForces +
                  l.MemberCapacities + l.SummaryReport + l.MemberSummary,
              0);
    EXPECT_EQ(l.LimitMemberForceDeflection + l.LimitMemberPerformanceCurves + l.JointDisplacements, 3);
    // The std::string makes this a comparison of text, even where the messages are plain char
    // pointers.
    EXPECT_NE(std::string(analysis.EmptyChoiceMessage()), limit.EmptyChoiceMessage());
}

// Ticks boxes from a comma-separated list. The first list has a leading blank, a label in lower
// case and a comma with nothing after it, and has to be accepted in full.
TEST(ReportChoice, SectionsByLabel)
{
    CReportChoice choice(ReportKind::Analysis, false);
    std::string error;
    EXPECT_TRUE(choice.TickLabels(" joints, Member Capacities ,", error)) << error;
    EXPECT_TRUE(choice.IsChecked(choice.IndexOfId(1240)));
    EXPECT_TRUE(choice.IsChecked(choice.IndexOfId(1229)));
    // The choice was built without results, so a known result section is refused with a message of
    // its own, different from the one for a label that no box has.
    EXPECT_FALSE(choice.TickLabels("Reactions", error));
    EXPECT_EQ(error, "section \"Reactions\" needs analysis results");
    EXPECT_FALSE(choice.TickLabels("Footing", error));
    EXPECT_EQ(error, "unknown section \"Footing\"");
}

// The enabled rule is approached step by step: no model, a model without a body, then one with a
// body, which is enabled. From that state either of the two flags alone has to disable the
// command.
TEST(ReportChoice, CommandsWaitForTheAnalysisAndTheChecker)
{
    ReportTestModel t;
    EXPECT_FALSE(ReportCommandEnabled(nullptr, false, false));
    EXPECT_FALSE(ReportCommandEnabled(&t.model, false, false)); // no body
    t.AddBody("B");
    EXPECT_TRUE(ReportCommandEnabled(&t.model, false, false));
    EXPECT_FALSE(ReportCommandEnabled(&t.model, true, false));
    EXPECT_FALSE(ReportCommandEnabled(&t.model, false, true));
}

// One choice and one model go through fill, a refused apply, an accepted apply, a refill and
// close. The steps build on each other, since each checks flags left by the one before, so their
// order matters.
TEST(SelectOutput, RefilledListsSelectNothingAndCloseRestoresTheFlags)
{
    ScopedFakeServices services;
    ReportTestModel t;
    t.AddLoadCase("LC1", 0, 0.0);
    t.AddLoadCase("LC2", 0, 0.0);
    t.AddComponentConfiguration("Tall", "B", true);
    t.AddComponentConfiguration("Short", "B", true);
    t.model.ComponentConfigurationLabels = {"", "Tall", "Short"}; // 1-based, as the file reader keeps them
    CSelectOutputChoice choice;
    choice.Fill(&t.model, true);
    EXPECT_EQ(choice.Configurations, (std::vector<std::string>{"C1 - Tall", "C2 - Short"}));
    EXPECT_EQ(choice.LoadCases, (std::vector<std::string>{"1 - LC1", "2 - LC2"}));
    // A refill selects nothing, whatever the flags.
    EXPECT_EQ(choice.ConfigurationSelected, (std::vector<char>{0, 0}));
    EXPECT_EQ(choice.LoadCaseSelected, (std::vector<char>{0, 0}));

    choice.ConfigurationSelected = {0, 0};
    // A refused Apply must not touch the model: configuration 1 still has its flag set afterwards.
    EXPECT_EQ(choice.Apply(&t.model, true), "Please select at least one configuration to display.");
    EXPECT_EQ(t.model.ComponentConfigurations.Get(1)->OutputSelected, 1);

    // One configuration and no load case is accepted.
    choice.ConfigurationSelected = {0, 1};
    choice.LoadCaseSelected = {0, 0};
    EXPECT_EQ(choice.Apply(&t.model, true), "");
    // The selection lists start at 0 and the model at 1, so {0, 1} clears configuration 1 and
    // keeps configuration 2.
    EXPECT_EQ(t.model.ComponentConfigurations.Get(1)->OutputSelected, 0);
    EXPECT_EQ(t.model.GetLoadCase(2)->OutputSelected, 0);
    choice.Fill(&t.model, true);
    EXPECT_EQ(choice.ConfigurationSelected, (std::vector<char>{0, 0}));
    EXPECT_EQ(t.model.ComponentConfigurations.Get(2)->OutputSelected, 1) << "a refill leaves the flags";

    // Close has to undo what the accepted Apply wrote: the flags cleared above are 1 again, and
    // both load cases are selected in the list.
    choice.Close(&t.model);
    EXPECT_EQ(choice.LoadCaseSelected, (std::vector<char>{1, 1}));
    EXPECT_EQ(t.model.ComponentConfigurations.Get(1)->OutputSelected, 1);
    EXPECT_EQ(t.model.GetLoadCase(1)->OutputSelected, 1);

    // Without a model the error text takes the place of the list entries. The second argument
    // decides which list and which wording are checked here.
    choice.Fill(nullptr, false);
    EXPECT_EQ(choice.Configurations, (std::vector<std::string>{"Error - invalid pDoc"}));
    choice.Fill(nullptr, true);
    EXPECT_EQ(choice.LoadCases, (std::vector<std::string>{"Error - invalid pModelData"}));
    EXPECT_EQ(choice.Apply(nullptr, true), "Please select at least one configuration to display.");
}
