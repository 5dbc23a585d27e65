#include "model/MemberDesignProfile.h"
#include "model/OptionLines.h"
#include "model/SectionDataV9.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Descriptions(const SectionPointerList& list)
{
    std::vector<std::string> out;
    for (const CSectionV9* section : list) out.push_back(section->Description);
    return out;
}

// A catalogue small enough to know every answer: single angles, double angles,
// welded and cruciform angles interleaved so that order and filters show.
class SmallCatalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        Add("L4x4x1/2", 5, 4, 4, 0.5, 3);
        Add("2L4x4x1/2", 7, 4, 4, 0.5, 2);
        Add("L4x3x1/2", 5, 4, 3, 0.5, 3);
        Add("L5x5x1/2", 5, 5, 5, 0.5, 2);
        Add("L4x4x1/4", 5, 4, 4, 0.25, 1);
        Add("SW10x10", 2, 10, 10, 0.75, 2);
        Add("4L6x6x1/2", 3, 6, 6, 0.5, 2);
        Add("L4x4x3/8", 5, 4, 4, 0.375, 2);
        Add("2L3x3x1/4", 7, 3, 3, 0.25, 2);
        Add("L3x3x1/4", 5, 3, 3, 0.25, 2);
        Add("L4x4x5/8 metric", 24, 4, 4, 0.625, 3);
    }

    void Add(const char* description, int type, double leg1, double leg2, double th, int avail)
    {
        auto section = std::make_unique<CSectionV9>();
        section->Description = description;
        section->ShapeType = type;
        section->Leg1 = leg1;
        section->Leg2 = leg2;
        section->Th = th;
        section->AVAIL = static_cast<std::uint16_t>(avail);
        ASSERT_TRUE(database.AddSection(section)) << description;
    }

    std::vector<std::string> Candidates(const std::string& line)
    {
        profile = ReadDesignProfileRecord(line);
        return Descriptions(profile->GetCandidateSections(&database));
    }

    CSectionDataV9 database;
    std::unique_ptr<CMemberDesignProfile> profile;
};

using Names = std::vector<std::string>;

} // namespace

TEST_F(SmallCatalogue, FamiliesAndFilters)
{
    struct Case {
        const char* line;
        Names expected;
    };
    const Case cases[] = {
        {"Profile = P; SectionFamily = ESE; Avail = 0", {"L4x4x1/2", "L4x3x1/2", "L5x5x1/2", "L4x4x1/4", "L4x4x3/8", "L3x3x1/4"}},
        // Both legs must equal the width: L4x3 is left out.
        {"Profile = P; SectionFamily = ESE4; Avail = 0", {"L4x4x1/2", "L4x4x1/4", "L4x4x3/8"}},
        {"Profile = P; SectionFamily = ESE4; Avail = 3", {"L4x4x1/2"}},
        {"Profile = P; SectionFamily = ESE4", {"L4x4x1/2", "L4x4x3/8"}},
        {"Profile = P; SectionFamily = ESE4; Avail = 0; Th = 0.375", {"L4x4x1/2", "L4x4x3/8"}},
        {"Profile = P; SectionFamily = ESE; Avail = 0; Leg = 4.5", {"L5x5x1/2"}},
        // All single angles before all double angles.
        {"Profile = P; SectionFamily = ESEEDE",
         {"L4x4x1/2", "L4x3x1/2", "L5x5x1/2", "L4x4x3/8", "L3x3x1/4", "2L4x4x1/2", "2L3x3x1/4"}},
        {"Profile = P; SectionFamily = EDE3", {"2L3x3x1/4"}},
        {"Profile = P; SectionFamily = ESW10", {"SW10x10"}},
        {"Profile = P; SectionFamily = ESW12", {}},
        {"Profile = P; SectionFamily = E4L", {"4L6x6x1/2"}},
        {"Profile = P; SectionFamily = E4L6", {"4L6x6x1/2"}},
        // No family given, an unknown family, a family in other letter case, keep.
        {"Profile = P; Avail = 0", {}},
        {"Profile = P; SectionFamily = ese4; Avail = 0", {}},
        {"Profile = P; SectionFamily = Keep selected; Avail = 0", {}},
        {"Profile = P; SectionFamily = Keep section type; Avail = 0", {}},
        // The family under "Section", as some files write it; "SectionFamily"
        // wins when a line has both, even when empty.
        {"Profile = P; Section = ESE4; Avail = 0", {"L4x4x1/2", "L4x4x1/4", "L4x4x3/8"}},
        {"Profile = P; Section = EDE3; SectionFamily = ESW10", {"SW10x10"}},
        {"Profile = P; SectionFamily = ; Section = ESE4; Avail = 0", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Candidates(c.line), c.expected);
        EXPECT_EQ(profile->CandidatesBuilt, 1);
    }
}

TEST_F(SmallCatalogue, ListIsBuiltOnceAndBorrowsTheSections)
{
    profile = ReadDesignProfileRecord("Profile = P; SectionFamily = ESE4; Avail = 0");
    const SectionPointerList& first = profile->GetCandidateSections(&database);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0], database.FindByDescription("L4x4x1/2"));
    // A second request returns the same list, even from another catalogue.
    CSectionDataV9 empty;
    EXPECT_EQ(&profile->GetCandidateSections(&empty), &first);
    EXPECT_EQ(profile->GetCandidateSections(&empty).size(), 3u);

    // No catalogue at all: an empty list, not a failure.
    auto lonely = ReadDesignProfileRecord("Profile = P; SectionFamily = ESE");
    EXPECT_TRUE(lonely->GetCandidateSections(nullptr).empty());
}

TEST_F(SmallCatalogue, SectionsOfType)
{
    SectionPointerList list;
    CMemberDesignProfile::AddSectionsOfType(&database, list, 7, 0);
    EXPECT_EQ(Descriptions(list), (Names{"2L4x4x1/2", "2L3x3x1/4"}));
    CMemberDesignProfile::AppendSectionsOfType(&database, list, 2);
    EXPECT_EQ(Descriptions(list), (Names{"2L4x4x1/2", "2L3x3x1/4", "SW10x10"}));
    SectionPointerList legs;
    CMemberDesignProfile::AddSectionsOfType(&database, legs, 5, 3);
    EXPECT_EQ(Descriptions(legs), (Names{"L3x3x1/4"}));
}

TEST(MemberDesignProfileCatalogue, SingleAnglesOfTheShippedCatalogue)
{
    CSectionDataV9 database;
    ASSERT_TRUE(database.LoadSectionDatabase());

    // The shipped 4-inch equal-leg angles of availability 1 or more, in catalogue order.
    auto profile = ReadDesignProfileRecord("Profile = P4; SectionFamily = ESE4; Avail = 1");
    EXPECT_EQ(Descriptions(profile->GetCandidateSections(&database)),
              (Names{"L4x4x3/4", "L4x4x5/8", "L4x4x1/2", "L4x4x7/16", "L4x4x3/8", "L4x4x5/16", "L4x4x1/4"}));

    auto thick = ReadDesignProfileRecord("Profile = P4; SectionFamily = ESE4; Avail = 1; Th = 0.4");
    EXPECT_EQ(Descriptions(thick->GetCandidateSections(&database)),
              (Names{"L4x4x3/4", "L4x4x5/8", "L4x4x1/2", "L4x4x7/16"}));

    // By default (Avail 2) the stocked ones: all but the rarer 7/16 in thickness.
    auto byDefault = ReadDesignProfileRecord("Profile = P4; SectionFamily = ESE4");
    EXPECT_EQ(Descriptions(byDefault->GetCandidateSections(&database)),
              (Names{"L4x4x3/4", "L4x4x5/8", "L4x4x1/2", "L4x4x3/8", "L4x4x5/16", "L4x4x1/4"}));

    // ESEEDE: every single angle (type 5) of the catalogue, then every double
    // angle (type 7), each group in catalogue order.
    auto both = ReadDesignProfileRecord("Profile = PA; SectionFamily = ESEEDE; Avail = 0");
    const SectionPointerList& candidates = both->GetCandidateSections(&database);
    SectionPointerList expected;
    for (CSectionV9* section : database.GetSectionList())
        if (section->ShapeType == 5) expected.push_back(section);
    const std::size_t singles = expected.size();
    for (CSectionV9* section : database.GetSectionList())
        if (section->ShapeType == 7) expected.push_back(section);
    EXPECT_GT(singles, 0u);
    EXPECT_GT(expected.size(), singles);
    EXPECT_EQ(candidates, expected);
}
