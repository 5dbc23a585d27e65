#pragma once
// A model read from lines given in a test, the way a document reads a file.

#include "model/Body.h"
#include "model/ComponentConfiguration.h"
#include "model/ModelData.h"
#include "model/ModelRecords.h"
#include "modelfile/ModelFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

struct GenerationTestModel {
    CModelData model;
    CModelFile file{&model};

    // Reads the lines after a version-9 header; false when the store refused them.
    bool Load(const StringList& lines)
    {
        StringList all{"QUARB Input File - Version 9"};
        all.insert(all.end(), lines.begin(), lines.end());
        return file.ParseFileLines(all);
    }
};

// A joint's place, for table comparisons.
struct JointPlace {
    int label;
    double x;
    double y;
    double z;
};

inline void ExpectJointAt(const CConfig& config, const JointPlace& expected, double tolerance = 1e-12)
{
    const CJoint* joint = config.GetJoint(static_cast<std::uint16_t>(expected.label));
    ASSERT_NE(joint, nullptr) << "joint " << expected.label;
    EXPECT_NEAR(joint->X, expected.x, tolerance) << "X of joint " << expected.label;
    EXPECT_NEAR(joint->Y, expected.y, tolerance) << "Y of joint " << expected.label;
    EXPECT_NEAR(joint->Z, expected.z, tolerance) << "Z of joint " << expected.label;
}

// No joint of the configuration holds a coordinate that is not a finite number.
inline bool AllJointsFinite(const CConfig& config)
{
    for (const auto& joint : config.Joints)
        if (!std::isfinite(joint->X) || !std::isfinite(joint->Y) || !std::isfinite(joint->Z)) return false;
    return true;
}
