/*
 * Checks the order in which labels are listed: digits compare as numbers, so A2 comes before A10,
 * and numbers come before letters. CompareLabels orders whole labels, CompareLabelParts single
 * pieces, and the last test sorts with the former.
 */
#include "model/LabelOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

TEST(LabelOrder, CompareLabelsTable)
{
    struct Case { const char* a; const char* b; int order; };
    // X1.5 follows X1.25 because the digits form a decimal number, while 2_9 precedes 2_10 because
    // the underscore separates two numbers.
    const Case cases[] = {
        {"9", "10", -1}, {"10A", "10B", -1}, {"10", "A", -1}, {"A2", "A10", -1}, {"B1", "A2", 1},
        {"A", "AB", -1}, {"A", "A0", 0}, {"X1.5", "X1.25", 1}, {"2_9", "2_10", -1}, {"3_1", "12_1", -1},
        {"L_A", "L_B", -1}, {"0", "A", -1}, {"3", "-5", -1}, {"12", "12", 0}, {"_1", "_2", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareLabels(c.a, c.b), c.order) << c.a << " vs " << c.b;
        // Swapping the labels must flip the sign, or sorting by this order would be undefined.
        EXPECT_EQ(CompareLabels(c.b, c.a), -c.order) << c.b << " vs " << c.a;
    }
}

TEST(LabelOrder, CompareLabelParts)
{
    EXPECT_EQ(CompareLabelParts("A", "A"), 0);
    EXPECT_EQ(CompareLabelParts("2x", "10x"), -1);
    EXPECT_EQ(CompareLabelParts("5", "B"), -1);
    EXPECT_EQ(CompareLabelParts("B", "5"), 1);
    EXPECT_EQ(CompareLabelParts("", "A"), -1);
    EXPECT_EQ(CompareLabelParts("AB", "A"), 1);
}

TEST(LabelOrder, SortsNumbersThenPrefixGroups)
{
    std::vector<std::string> labels = {"A10", "11", "B1", "2", "A1", "10", "1", "A2"};
    // Different labels can compare equal, as A and A0 do; a stable sort keeps those in their given
    // order.
    std::stable_sort(labels.begin(), labels.end(),
                     [](const std::string& a, const std::string& b) { return CompareLabels(a, b) < 0; });
    EXPECT_EQ(labels, (std::vector<std::string>{"1", "2", "10", "11", "A1", "A2", "A10", "B1"}));
}
