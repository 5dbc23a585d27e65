// What the footing tools' windows ask the core: when a search may start, the
// question that takes a found design over, and the search dialogs' run states.
#include "footing/FootingToolState.h"
#include "footing/FootingText.h"
#include "model/ReferenceData.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

namespace {

// A field that is empty or no number keeps the search from starting; a valid
// one again allows it. Each tool, each kind of refused text.
TEST(FootingToolState, RunOptimizationOnlyWhileEveryFieldPasses)
{
    ScopedFakeServices services;
    CGrillageFootingForm grillage(GetSectionDatabase());
    grillage.LoadPages();
    CPlateFootingForm plate(GetSectionDatabase());
    plate.LoadPages();
    EXPECT_TRUE(CanRunOptimization(grillage));
    EXPECT_TRUE(CanRunOptimization(plate));
    struct Case {
        int grillageId, plateId;
        const char* text;
    } cases[] = {
        {GrillageField::Uplift, PlateField::Uplift, ""},
        {GrillageField::Uplift, PlateField::Uplift, "abc"},
        {GrillageField::Compression, PlateField::Compression, "-5"},
        {GrillageField::StubSlope, PlateField::StubSlope, "0"},
        {GrillageField::PlateFy, PlateField::BoltEdgeDistance, "1234567890.12345"},
    };
    for (const Case& c : cases) {
        const std::string g = grillage.Text(c.grillageId), p = plate.Text(c.plateId);
        grillage.SetText(c.grillageId, c.text);
        plate.SetText(c.plateId, c.text);
        EXPECT_FALSE(CanRunOptimization(grillage)) << c.grillageId << " '" << c.text << "'";
        EXPECT_FALSE(CanRunOptimization(plate)) << c.plateId << " '" << c.text << "'";
        grillage.SetText(c.grillageId, g);
        plate.SetText(c.plateId, p);
        EXPECT_TRUE(CanRunOptimization(grillage));
        EXPECT_TRUE(CanRunOptimization(plate));
    }
    // A zero shear plate passes: it means none.
    grillage.SetText(GrillageField::PlateHeight, "0");
    plate.SetText(PlateField::PlateHeight, "0");
    EXPECT_TRUE(CanRunOptimization(grillage));
    EXPECT_TRUE(CanRunOptimization(plate));
    // The check writes nothing into the Details list.
    grillage.Recalculate();
    const StringList listing = grillage.Details.CalculationList;
    grillage.SetText(GrillageField::Uplift, "");
    EXPECT_FALSE(CanRunOptimization(grillage));
    EXPECT_EQ(grillage.Details.CalculationList, listing);
}

// Yes writes the design into every field and the profile; No changes nothing,
// neither the fields nor the profile.
TEST(FootingToolState, UpdateWithOptimizedDesignYesAppliesAndSavesNoChangesNothing)
{
    for (MessageResult answer : {MessageResult::Yes, MessageResult::No}) {
        ScopedFakeServices services;
        CPlateFootingForm plate(GetSectionDatabase());
        plate.LoadPages();
        CGrillageFootingForm grillage(GetSectionDatabase());
        grillage.LoadPages();
        const auto profileBefore = services.profile.values;
        const std::string plateDepth = plate.Text(PlateField::Depth);
        const std::string grillageDepth = grillage.Text(GrillageField::Depth);

        services.messages.answers = {answer, answer};
        const PlateDesign p{10.25, 48.0, "L5x5x1/2", 24.0, 10.0, 0.25, 250.0};
        const GrillageDesign g{9.5, 8.25, 36.0, 12.0, 0.375, "L6x6x3/4", "W8x15", 6, "W12x26", 0.0, 3000.0};
        const bool yes = answer == MessageResult::Yes;
        EXPECT_EQ(OfferOptimizedDesign(plate, p), yes);
        EXPECT_EQ(OfferOptimizedDesign(grillage, g), yes);
        ASSERT_EQ(services.messages.shown.size(), 2u);
        for (const ShownMessage& m : services.messages.shown) {
            EXPECT_EQ(m.text, "Update with optimized design?");
            EXPECT_EQ(m.buttons, MessageButtons::YesNo);
        }
        auto& v = services.profile.values;
        if (yes) {
            EXPECT_EQ(plate.Text(PlateField::Depth), "10.25");
            EXPECT_EQ(plate.Text(PlateField::Plate), "48\"");
            EXPECT_EQ(plate.Text(PlateField::StubSection), "L5x5x1/2");
            EXPECT_EQ((v[{"Plate Footing", "Depth"}]), "10.25");
            EXPECT_EQ((v[{"Plate Footing", "Plate"}]), "48\"");
            EXPECT_EQ((v[{"Plate Footing", "StubSection"}]), "L5x5x1/2");
            EXPECT_EQ((v[{"Plate Footing", "PlateThickness"}]), "0.25");
            EXPECT_EQ(grillage.Text(GrillageField::Depth), "9.5");
            EXPECT_EQ(grillage.Text(GrillageField::PadSection), "W8x15");
            EXPECT_EQ(grillage.Text(GrillageField::PadCount), "6");
            EXPECT_EQ((v[{"Footing Design", "Width"}]), "8.25");
            EXPECT_EQ((v[{"Footing Design", "PadSection"}]), "W8x15");
            EXPECT_EQ((v[{"Footing Design", "CrossbeamSection"}]), "W12x26");
            EXPECT_EQ((v[{"Footing Design", "PlateThickness"}]), "0.375");
        } else {
            EXPECT_EQ(plate.Text(PlateField::Depth), plateDepth);
            EXPECT_EQ(grillage.Text(GrillageField::Depth), grillageDepth);
            EXPECT_EQ(v, profileBefore);
        }
    }
}

// Which controls each run state shows, what Cancel and the close box do in it,
// and how the run's end is taken.
TEST(FootingSearchState, EachRunStateShowsItsControls)
{
    CFootingSearchState state("Candidates");
    using P = FootingSearchPhase;
    using A = CFootingSearchState::CloseAction;
    struct Expected {
        bool settings, begin, beginEnabled, count, progress, cancelEnabled;
        const char* cancel;
    };
    auto expect = [&](const Expected& e, const char* when) {
        const FootingSearchControls c = state.Controls();
        EXPECT_EQ(c.settingsShown, e.settings) << when;
        EXPECT_EQ(c.beginShown, e.begin) << when;
        EXPECT_EQ(c.beginEnabled, e.beginEnabled) << when;
        EXPECT_EQ(c.countShown, e.count) << when;
        EXPECT_EQ(c.progressShown, e.progress) << when;
        EXPECT_EQ(c.cancelEnabled, e.cancelEnabled) << when;
        EXPECT_EQ(c.cancelLabel, e.cancel) << when;
    };
    const Expected idle{true, true, true, true, false, true, "Cancel"};
    const Expected running{false, false, false, false, true, true, "Cancel"};
    const Expected stopping{false, false, false, false, true, false, "Cancel"};
    const Expected ended{true, true, true, true, false, true, "Close"};

    expect(idle, "opened");
    // A refused range disables Begin, and Begin does nothing then.
    state.SetSettingsValid(false);
    expect({true, true, false, true, false, true, "Cancel"}, "refused range");
    EXPECT_FALSE(state.Begin());
    EXPECT_EQ(state.Phase(), P::Idle);
    state.SetSettingsValid(true);

    ASSERT_TRUE(state.Begin());
    EXPECT_EQ(state.Phase(), P::Running);
    expect(running, "running");
    EXPECT_FALSE(state.Begin());
    EXPECT_EQ(state.ProgressText(), "Candidates searched = 0 of 0");
    EXPECT_EQ(state.BestText(), "Working ...");
    state.Progress({1234, 5000, kMissingValue});
    EXPECT_EQ(state.Percent(), 24);
    EXPECT_EQ(state.ProgressText(), "Candidates searched = 1,234 of 5,000");
    state.Progress({5000, 5000, 181.64});
    EXPECT_EQ(state.Percent(), 100);
    EXPECT_EQ(state.BestText(), "Best weight = 182 pounds");

    // A run that ends by itself: the settings again, Cancel reads "Close".
    EXPECT_FALSE(state.RunEnded());
    expect(ended, "ended");
    // A late report of the ended run changes nothing.
    state.Progress({1, 10, 5.0});
    EXPECT_EQ(state.Percent(), 100);
    EXPECT_EQ(state.Close(), A::EndDialog);

    // Cancel (or the close box) mid-run stops the worker and waits for it; the
    // dialog ends when the run returns, and a second Cancel does nothing more.
    ASSERT_TRUE(state.Begin());
    EXPECT_EQ(state.Percent(), 0);
    expect(running, "second run");
    EXPECT_EQ(state.Close(), A::StopRun);
    EXPECT_EQ(state.Phase(), P::Stopping);
    expect(stopping, "stopping");
    EXPECT_EQ(state.ProgressText(), "Stopping ...");
    EXPECT_EQ(state.Close(), A::None);
    EXPECT_TRUE(state.RunEnded());
    EXPECT_EQ(state.Phase(), P::Idle);
}

} // namespace
