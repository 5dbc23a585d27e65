#pragma once
// Helpers of the footing tests: golden listings in tests/fixtures/footing/ and
// a small section catalogue for the searches.

#include "footing/FootingSection.h"
#include "model/Common.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

inline std::string FootingFixturePath(const std::string& name)
{
    return std::string(QUARB_FIXTURES_DIR) + "/footing/" + name;
}

inline StringList ReadFixtureLines(const std::string& name)
{
    std::ifstream in(FootingFixturePath(name), std::ios::binary);
    StringList lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Compares a listing with its golden file line by line. With QUARB_WRITE_GOLDEN
// set the file is written instead (then checked by hand against the note).
inline void ExpectGoldenListing(const StringList& actual, const std::string& name)
{
    if (std::getenv("QUARB_WRITE_GOLDEN")) {
        std::ofstream out(FootingFixturePath(name), std::ios::binary);
        for (const std::string& line : actual) out << line << '\n';
        return;
    }
    const StringList expected = ReadFixtureLines(name);
    ASSERT_FALSE(expected.empty()) << name;
    EXPECT_EQ(actual.size(), expected.size()) << name;
    for (std::size_t i = 0; i < std::min(actual.size(), expected.size()); ++i)
        EXPECT_EQ(actual[i], expected[i]) << name << " line " << i + 1;
}
