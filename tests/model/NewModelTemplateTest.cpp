#include "model/Resources.h"
#include "model/TextFiles.h"

#include <gtest/gtest.h>

// A new model starts from these five lines, the version-9 header first.
TEST(NewModelTemplate, HoldsTheFiveLinesOfANewModel)
{
    StringList lines;
    ASSERT_TRUE(LoadResourceLines(IDR_NEW_MODEL_TEMPLATE, lines));
    const StringList expected = {
        "QUARB Input File - Version 9",
        "General Info = Tower ID; SType = Standard; Stress = ASCE10; Restraints = Auto;",
        "Analysis = Truss;",
        "Bolt = QVR A325 5/8, 0.625, 120.0, Y, 1.500, 0.8125, 1.000, , Y;",
        "Load Case = 1; Angle = -90; Vel = 0;",
    };
    EXPECT_EQ(lines, expected);
}
