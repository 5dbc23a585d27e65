#pragma once
// Sections, materials and member groups for the capacity tests: real rows of
// the embedded section catalogue where they fit, small constructed sections
// where a case needs a value no catalogue row has.

#include "generation/Capacity.h"
#include "model/Material.h"
#include "model/MemberGroup.h"
#include "model/SectionDataV9.h"
#include "model/SectionV9.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace capacity_test {

inline const CSectionDataV9& Catalogue()
{
    static CSectionDataV9 table;
    static const bool loaded = table.LoadSectionDatabase();
    EXPECT_TRUE(loaded);
    return table;
}

// A copy of the catalogue row with that description; an empty section (and a
// failure) when the catalogue has no such row.
inline CSectionV9 Catalogued(const std::string& description)
{
    const CSectionV9* section = Catalogue().FindByDescription(description);
    EXPECT_NE(section, nullptr) << description;
    return section ? *section : CSectionV9{};
}

// A pipe-shaped section (not an angle, so its second axis is y) whose radii of
// gyration are 1.5 inches: a braced length of n/8 feet gives L/r = n exactly.
inline CSectionV9 Pipe(double bt, double area = 2.0)
{
    CSectionV9 s;
    s.Description = "Test pipe";
    s.ShapeType = SHAPE_PIPE;
    s.Area = area;
    s.Rx = 1.5;
    s.Ry = 1.5;
    s.Rz = 1.5;
    s.bt = bt;
    s.Th = 0.25;
    s.Sx = 1.0;
    s.Sy = 1.0;
    return s;
}

inline CMaterial Steel(double fy, double fu = 58.0, double e = 29000.0)
{
    CMaterial m;
    m.Mat = 1;
    m.Code = MATERIAL_STEEL;
    m.Fy = fy;
    m.Fu = fu;
    m.E = e;
    return m;
}

inline CMaterial Aluminium(double fy = 40.0, double fu = 45.0, double e = 10600.0)
{
    CMaterial m;
    m.Mat = 101;
    m.Code = MATERIAL_ALUMINIUM;
    m.Fy = fy;
    m.Fu = fu;
    m.E = e;
    return m;
}

// One member group with its own section, material and capacity, linked both
// ways as the capacities step links them.
struct GroupUnderTest {
    CSectionV9 section;
    CMaterial material;
    CMemberGroup group;
    CCapacity capacity;

    GroupUnderTest(const CSectionV9& s, const CMaterial& m, double lbx = 5.0, double lbz = 5.0)
        : section(s), material(m)
    {
        group.MemberGroup = "G1";
        group.MType = 2;
        group.Section = &section;
        group.Material = &material;
        group.BracedLengthX = lbx;
        group.BracedLengthZ = lbz;
        group.Capacity = &capacity;
        capacity.MemberGroup = &group;
    }
    GroupUnderTest(const GroupUnderTest&) = delete;
    GroupUnderTest& operator=(const GroupUnderTest&) = delete;
};

// Expected values below come from hand arithmetic printed to 10 or more
// significant digits, so they match to a relative 1e-9.
inline void ExpectClose(double expected, double actual, const std::string& what)
{
    EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << what;
}

} // namespace capacity_test
