/*
 * Loads the built-in catalogues the way start-up does and checks both outcomes: a silent success
 * with working lookups, and a stop with a single message when one catalogue is hidden. The first
 * test goes through the application-wide LoadReferenceData and its getters; the second gives each
 * case a CReferenceData of its own, which has loaded nothing before.
 */
#include "model/ReferenceData.h"

#include "model/LegPatternData.h"
#include "model/LimitCurves.h"
#include "model/Resources.h"
#include "model/SectionDataV9.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

TEST(ReferenceData, LoadsEveryCatalogueSilently)
{
    ScopedFakeServices services;
    ASSERT_TRUE(LoadReferenceData());
    EXPECT_TRUE(services.messages.shown.empty());
    EXPECT_GT(GetSectionDatabase()->Count(), 100u);
    EXPECT_EQ(GetLimitCurves()->GetCurveCount(), 60);
    EXPECT_FALSE(GetCVALines().empty());
    ASSERT_NE(FindDatabaseSection("L4x4x1/4"), nullptr);
    EXPECT_EQ(FindDatabaseSection("no such section"), nullptr);
    // A second start-up call keeps the catalogues (and every pointer into them).
    CSectionV9* angle = FindDatabaseSection("L4x4x1/4");
    ASSERT_TRUE(LoadReferenceData());
    EXPECT_EQ(FindDatabaseSection("L4x4x1/4"), angle);
}

TEST(ReferenceData, EachMissingCatalogueStopsStartUpWithItsMessage)
{
    struct Case {
        int resource;
        const char* message;
    };
    const Case cases[] = {
        {IDR_SECTION_DATABASE, "Failed to load section database. Reinstall Quarb to correct."},
        {IDR_LIMIT_CURVES, "Failed to load Limit data. Reinstall Quarb to correct."},
        {IDR_CVA_RANDOM_DATA, "Failed to load CVA data. Reinstall Quarb to correct."},
        {IDR_LEG_PATTERNS, "Failed to load leg pattern data. Reinstall Quarb to correct."},
    };
    for (const Case& c : cases) {
        ScopedFakeServices services;
        HideResource(c.resource);
        CReferenceData data;
        EXPECT_FALSE(data.Load()) << c.resource;
        // The override outlives both data and services, so it has to be lifted inside the loop;
        // otherwise the next case would start with two catalogues hidden.
        ClearResourceOverrides();
        EXPECT_EQ(services.messages.Texts(), std::vector<std::string>{c.message});
    }
}
