/*
 * Checks how the cost factors are loaded from the profile, saved to it and turned into a factor
 * for one section. Each test first puts up fake services, because constructing the factors reads
 * the "Design" entries of the profile; whatever a test stores there must be in place before that.
 * Save writes the same entries back, and GetFactor then works from the values held in the object.
 */
#include "model/CostFactorData.h"
#include "model/SectionV9.h"

#include "support/FakeServices.h"

#include <gtest/gtest.h>

TEST(CostFactorData, DefaultsFromAnEmptyProfile)
{
    ScopedFakeServices services;
    CostFactorData factors;
    EXPECT_EQ(factors.Flag, 0);
    EXPECT_EQ(factors.SizeFactor8, 1.5);
    EXPECT_EQ(factors.SizeFactor6, 1.35);
    EXPECT_EQ(factors.SizeFactor5, 1.2);
    EXPECT_EQ(factors.SizeFactor4, 1.0);
    EXPECT_EQ(factors.AvailabilityFactor, 1.125);
    EXPECT_EQ(factors.StitchFactor, 1.05);
    EXPECT_EQ(factors.WeldedAngleFactor, 3.0);
}

TEST(CostFactorData, StoredValuesAndTheirFallbacks)
{
    ScopedFakeServices services;
    auto& values = services.profile.values;
    // Of these entries 1.75 is the one taken. Zero, a negative number, text that is no number and
    // NaN leave the default, and so does an entry under another heading than "Design".
    values[{"Design", "SizeFactor8"}] = "1.75";
    values[{"Design", "StitchFactor"}] = "0";
    values[{"Design", "AvailabilityFactor"}] = "cheap";
    values[{"Design", "WeldedAngleFactor"}] = "-2";
    values[{"Design", "SizeFactor4"}] = "nan";
    values[{"Other", "SizeFactor6"}] = "9";
    CostFactorData factors;
    EXPECT_EQ(factors.SizeFactor8, 1.75);
    EXPECT_EQ(factors.StitchFactor, 1.05);
    EXPECT_EQ(factors.AvailabilityFactor, 1.125);
    EXPECT_EQ(factors.WeldedAngleFactor, 3.0);
    EXPECT_EQ(factors.SizeFactor4, 1.0);
    EXPECT_EQ(factors.SizeFactor6, 1.35);
}

TEST(CostFactorData, TableRoundTripsThroughTheProfile)
{
    ScopedFakeServices services;
    CostFactorData written;
    written.SizeFactor8 = 1.6;
    written.SizeFactor6 = 1.4;
    written.SizeFactor5 = 1.25;
    written.SizeFactor4 = 1.05;
    written.AvailabilityFactor = 1.2;
    written.StitchFactor = 1.1;
    written.WeldedAngleFactor = 2.75;
    written.Save();
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ((services.profile.values[{"Design", "WeldedAngleFactor"}]), "2.75");
    CostFactorData read;
    // Exact comparison: the saved text must carry enough digits for 1.6 to come back as the same
    // double.
    EXPECT_EQ(read.SizeFactor8, 1.6);
    EXPECT_EQ(read.SizeFactor6, 1.4);
    EXPECT_EQ(read.SizeFactor5, 1.25);
    EXPECT_EQ(read.SizeFactor4, 1.05);
    EXPECT_EQ(read.AvailabilityFactor, 1.2);
    EXPECT_EQ(read.StitchFactor, 1.1);
    EXPECT_EQ(read.WeldedAngleFactor, 2.75);
}

TEST(CostFactorData, FactorBySizeAndShape)
{
    ScopedFakeServices services;
    CostFactorData f;
    f.SizeFactor8 = 8;
    f.SizeFactor6 = 6;
    f.SizeFactor5 = 5;
    f.SizeFactor4 = 4;
    f.AvailabilityFactor = 3;
    f.StitchFactor = 2;
    f.WeldedAngleFactor = 7;
    EXPECT_EQ(f.GetFactor(nullptr), 0.0);

    struct Case {
        int type;
        double leg;
        double factor;
    };
    // A size limit allows 0.0001 over: leg 6.0001 still takes factor 6, 6.00011 takes 8. Types 3,
    // 4, 7 and 25 multiply by the stitch factor, type 6 by the availability factor, 8 and 9 by
    // both, so type 8 with leg 6.5 gives 8 x 2 x 3 = 48. Type 2 takes the welded factor 7, not the
    // 8 of its leg.
    const Case cases[] = {
        {5, 6.0, 6},     {5, 6.5, 8},     {5, 6.0001, 6},  {5, 6.00011, 8}, {5, 5.0, 5},   {5, 4.0001, 4},
        {5, 4.5, 5},     {24, 3.0, 4},    {2, 10.0, 7},    {3, 8.0, 16},    {4, 5.5, 12},  {7, 4.0, 8},
        {25, 7.0, 16},   {6, 5.0, 15},    {8, 6.5, 48},    {9, 3.0, 24},    {10, 8.0, 1},  {1, 0.0, 1},
    };
    for (const Case& c : cases) {
        CSectionV9 section;
        section.ShapeType = c.type;
        section.Leg1 = c.leg;
        EXPECT_EQ(f.GetFactor(&section), c.factor) << "type " << c.type << " leg " << c.leg;
    }
}
