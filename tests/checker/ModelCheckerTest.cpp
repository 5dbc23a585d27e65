/*
 * Reads the clean lines into an empty model and expects both of the checker's lists, errors and
 * warnings, to be empty.
 */
#include "CheckerTestModel.h"

#include "checker/ModelChecker.h"
#include "model/ModelData.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

TEST(ModelChecker, CleanModelGivesNoMessage)
{
    ScopedFakeServices services;
    CModelData model;
    ReadCheckerModel(model, CleanModelLines());
    EXPECT_EQ(model.GetCheckerErrors(), StringList{});
    EXPECT_EQ(model.GetCheckerWarnings(), StringList{});
}
