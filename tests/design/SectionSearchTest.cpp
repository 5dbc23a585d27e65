// Section selection: candidates, limits, the full-tower searches (single group,
// continuous chain, redundants) and the window's ranking. Sections are copies
// of catalogue angles in a small catalogue of the test's own, so that every
// case names the sections it expects; forces are set just above a named
// section's capacity, so that the lighter ones fail and the heavier pass.
#include "analysis/RedundantDesign.h"
#include "design/SectionSearch.h"
#include "generation/Capacity.h"
#include "model/Material.h"
#include "model/Member.h"
#include "model/MemberDesignProfile.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/Redundant.h"
#include "model/ReferenceData.h"
#include "model/SectionDataV9.h"
#include "model/SectionV9.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <random>
#include <set>

namespace {

// One small world per test: a model, a catalogue of four angles, one steel, and the groups,
// members and profiles that point at each other by raw address. Because of those addresses a
// fixture must stay where it was built; don't copy or move it once groups exist.
struct SearchFixture {
    SearchFixture()
    {
        steel.Mat = 1;
        steel.Code = MATERIAL_STEEL;
        steel.E = 29000.0;
        steel.G = 11200.0;
        steel.Fy = 36.0;
        steel.Fu = 58.0;
        steel.Density = 490.0;
        model.Stress = StressMethodCode::ASCE10;
        // The analysis flags are set by hand, as no analysis runs here; the tests write the forces
        // straight into the rows they search.
        model.AnalysisComplete = 1;
        model.ResultsValid = 1;
        // Rising in weight and capacity.
        Add("A1", "L2x2x3/16");
        Add("A2", "L2-1/2x2-1/2x1/4");
        Add("A3", "L3x3x1/4");
        Add("A4", "L4x4x5/16");
    }

    // A copy of a catalogue section under another name, appended to the catalogue.
    CSectionV9* Add(const std::string& name, const char* from, double weight = -1.0)
    {
        // A missing original fails the test, but the copy then starts from a default section, so
        // the helper goes on without dereferencing null.
        const CSectionV9* original = FindDatabaseSection(from);
        EXPECT_NE(original, nullptr) << from;
        auto section = std::make_unique<CSectionV9>(original ? *original : CSectionV9{});
        section->Description = name;
        // The id comes from the count before the section is added, so ids stay distinct as long as
        // sections are added and not removed.
        section->SectionId = static_cast<std::uint16_t>(1000 + database.Count());
        section->AVAIL = 2;
        // The negative default means "keep the original's weight"; a given weight changes the
        // ranking without touching the capacity data.
        if (weight >= 0.0) section->Weight = weight;
        // The pointer is taken before AddSection, which gets the unique_ptr itself and may leave
        // it empty.
        CSectionV9* raw = section.get();
        EXPECT_TRUE(database.AddSection(section));
        return raw;
    }
    CSectionV9* S(const std::string& name) { return database.FindByDescription(name); }

    // Makes a group with a single member of the same length as its braced lengths, so slenderness
    // and weight both follow from the one length given. The section named here is the group's
    // current one, which the catalogue filter and the "Keep" profiles start from.
    CMemberGroup& Group(const std::string& label, int mtype = 0, double length = 8.0, const char* section = "A3")
    {
        // Groups and members live in deques because growing one at its end leaves references to
        // earlier elements valid; a vector would break the addresses held in rows and in Members.
        CMemberGroup& group = groups.emplace_back();
        group.MemberGroup = label;
        group.MType = mtype;
        group.Section = S(section);
        group.Material = &steel;
        group.BracedLengthX = group.BracedLengthZ = length;
        group.StressMethod = model.Stress;
        // The same diameter is written out in Above; change both together, or the forces no longer
        // sit just above the capacity that the search works out.
        group.BoltDiameter = 0.625;
        group.ShearPlanes = 1;
        group.BearingSurfaces = 1;
        CMember& member = members.emplace_back();
        member.Length = length;
        member.Cx = 1.0;
        member.MemberGroup = &group;
        group.Members.Ensure().push_back(&member);
        return group;
    }

    // Each profile has its own heap allocation, so the returned pointer outlives growth of the
    // vector. SourceLine must be filled first, since ParseProfile takes no argument and works from
    // it.
    CMemberDesignProfile* Profile(const std::string& line)
    {
        auto& profile = profiles.emplace_back(std::make_unique<CMemberDesignProfile>());
        profile->SourceLine = line;
        profile->ParseProfile();
        return profile.get();
    }

    // A compression just above the section's capacity for the group.
    double Above(const CMemberGroup& group, const char* section)
    {
        // The 0.1% excess makes the named section fail while the next heavier one passes. The
        // capacity depends on the group, so set the group's lengths and bolts before calling this.
        return 1.001 * CalculateTrialCapacity(group, S(section), &steel, model.Stress, 0.625).CompressionCapacity;
    }

    // One thread, no cache and no helper pool: the plain loops that the threaded and cached runs
    // are compared with.
    SearchExecution Plain() { return SearchExecution{1, nullptr, nullptr, &database}; }
    CFullTowerSearch Search(int useCost = 0)
    {
        DesignSettings settings;
        settings.UseCostFactor = useCost;
        return CFullTowerSearch(model, costs, settings, Plain());
    }

    // Members are built in this order and destroyed in reverse, so the fake services exist before
    // the model and outlive it.
    ScopedFakeServices services;
    CModelData model;
    CSectionDataV9 database;
    CMaterial steel;
    CostFactorData costs;
    std::deque<CMemberGroup> groups;
    std::deque<CMember> members;
    std::vector<std::unique_ptr<CMemberDesignProfile>> profiles;
};

// Turns a null choice into "none", so a case table can expect "no section" in the same way as a
// named one.
std::string Name(const CSectionV9* section) { return section ? section->Description : "none"; }

} // namespace

TEST(SectionLimits, DefaultKlrRule)
{
    // The fields are the group's TO and MType, the stress method, and the limit expected from
    // them.
    struct Case {
        int to, mtype;
        StressMethodCode method;
        double limit;
    };
    // TO 1 is judged before MType: with MType 3 it gives 500 or 450 by stress method, not 120.
    // With TO 0 the sign of MType does not matter (3 and -3 give 120, 5 and -5 give 250), and
    // types without a limit of their own, such as 0 and 9, get 200.
    const Case cases[] = {
        {1, 3, StressMethodCode::ASCE10, 500}, {1, 3, StressMethodCode::QVR1, 450}, {0, 3, StressMethodCode::ASCE10, 120},
        {0, -3, StressMethodCode::QVR1, 120},  {0, 4, StressMethodCode::QVR1, 150},  {0, 5, StressMethodCode::QVR1, 250},
        {0, -5, StressMethodCode::QVR1, 250},  {0, 11, StressMethodCode::QVR1, 250}, {0, 7, StressMethodCode::QVR1, 5000},
        {0, 0, StressMethodCode::QVR1, 200},   {0, 9, StressMethodCode::QVR1, 200},
    };
    for (const Case& c : cases) {
        CMemberGroup group;
        group.TO = c.to;
        group.MType = c.mtype;
        group.StressMethod = c.method;
        EXPECT_EQ(GetDefaultMaxKlr(&group), c.limit) << "TO " << c.to << " MTYPE " << c.mtype;
    }
    // The settings' "Auto" is read in any letter case; a number is taken as it is.
    CMemberGroup legs;
    // Type 3 has the limit 120 by the rule, which differs from both the general 200 and the 180
    // typed below, so each result shows where it came from.
    legs.MType = 3;
    for (const char* text : {"Auto", "auto", "AUTO"}) {
        DesignSettings settings;
        settings.MaxKlrText = text;
        EXPECT_EQ(settings.MaxKlrFor(legs, StressMethodCode::QVR1), 120.0) << text;
    }
    DesignSettings number;
    number.MaxKlrText = "180";
    EXPECT_EQ(number.MaxKlrFor(legs, StressMethodCode::QVR1), 180.0);
}

TEST(SectionCandidates, WithoutProfileTheCatalogueFilterAndWithProfileItsListAndKeepRules)
{
    // A1 to A4 pass the filter already. Each rejected section below breaks one condition alone, so
    // a wrong list points at the condition that failed.
    SearchFixture f;
    // Edges of the filter: availability 2, legs 1.75 in, thickness 3/16 in, same shape type.
    CSectionV9* lowAvail = f.Add("B-avail1", "L3x3x1/4");
    lowAvail->AVAIL = 1;
    CSectionV9* thin = f.Add("B-thin", "L3x3x1/4");
    thin->Th = 0.18;
    CSectionV9* narrow = f.Add("B-narrow", "L3x3x1/4");
    // One short leg is enough to reject a section, even though the other is still 3 in.
    narrow->Leg2 = 1.74;
    CSectionV9* edge = f.Add("B-edge", "L3x3x1/4");
    // Exactly on the leg and thickness limits at once, and still expected in the list: the limits
    // are inclusive.
    edge->Leg1 = edge->Leg2 = 1.75;
    edge->Th = 0.1875;
    f.Add("B-double", "2L3x3x1/4");

    // Keeps the list's order, so the comparisons check the order of the candidates as well as
    // which they are.
    auto names = [](const SectionPointerList& list) {
        std::vector<std::string> out;
        for (const CSectionV9* s : list) out.push_back(Name(s));
        return out;
    };
    CMemberGroup& plain = f.Group("G");
    EXPECT_EQ(names(BuildCandidateList(plain, &f.database)),
              (std::vector<std::string>{"A1", "A2", "A3", "A4", "B-edge"}));

    CMemberGroup& kept = f.Group("K", 0, 8.0, "A2");
    kept.DesignProfile = f.Profile("Profile = K; SectionFamily = Keep selected; Stress = 1; klr = 0; Avail = 1;");
    EXPECT_EQ(names(BuildCandidateList(kept, &f.database)), (std::vector<std::string>{"A2"}));

    // The double angle is left out because its type differs from A2's. B-avail1 stays in, although
    // the profile line says Avail = 2.
    CMemberGroup& type = f.Group("T", 0, 8.0, "A2");
    type.DesignProfile = f.Profile("Profile = T; SectionFamily = Keep section type; Stress = 1; klr = 0; Avail = 2;");
    EXPECT_EQ(names(BuildCandidateList(type, &f.database)),
              (std::vector<std::string>{"A1", "A2", "A3", "A4", "B-avail1", "B-thin", "B-narrow", "B-edge"}))
        << "every section of the type, unfiltered";

    CMemberGroup& none = f.Group("N");
    // Without a section there is no shape type to match, and without a profile no list to read, so
    // nothing is left to try.
    none.Section = nullptr;
    EXPECT_TRUE(BuildCandidateList(none, &f.database).empty()) << "no section, no profile: no candidate";
}

TEST(FullTowerSearch, SingleGroupCases)
{
    // Each case runs one group through GetBestSection; "none" stands for a null result.
    struct Case {
        const char* name;
        int mtype;
        double length;
        const char* failing; // compression just above this section's capacity (null: no force)
        const char* profile; // null: none
        int useCost;
        const char* expected;
    };
    // A force just above A2's capacity rules out A1 and A2, so A3 is the lightest that passes.
    // With Stress = 0.5 only half of each capacity counts: A3 then fails under the same force and
    // A4 is chosen. In the two 30 ft cases no force is given, so slenderness alone decides: 360 in
    // at a limit of 200 needs a radius of 1.8 in if k is 1. "Keep selected" holds to the group's
    // A3 even where the lighter A2 would do, and gives none rather than moving up to A4.
    const Case cases[] = {
        {"lightest adequate", 0, 8, "A2", nullptr, 0, "A3"},
        {"nothing adequate", 0, 8, "A4", nullptr, 0, "none"},
        {"profile Stress 0 and klr 0 read as 1.0 and the rule", 0, 8, "A2",
         "Profile = Z; SectionFamily = ESE; Stress = 0; klr = 0; Avail = 1;", 0, "A3"},
        {"profile stress limit lowers what passes", 0, 8, "A2",
         "Profile = Z; SectionFamily = ESE; Stress = 0.5; klr = 0; Avail = 1;", 0, "A4"},
        {"slenderness past 200 rejects all", 0, 30, nullptr, nullptr, 0, "none"},
        {"MTYPE 7 allows kl/r 5000", 7, 30, nullptr, nullptr, 0, "A1"},
        {"secondary group without forces: lightest within 250", 5, 6, nullptr, nullptr, 0, "A1"},
        {"Keep selected, adequate", 0, 8, "A1", "Profile = K; SectionFamily = Keep selected; Stress = 1;", 0, "A3"},
        {"Keep selected, inadequate", 0, 8, "A3", "Profile = K; SectionFamily = Keep selected; Stress = 1;", 0,
         "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case keeps groups, profiles and sections of one case out of the
        // next.
        SearchFixture f;
        CMemberGroup& group = f.Group("G", c.mtype, c.length);
        if (c.profile) group.DesignProfile = f.Profile(c.profile);
        DesignMemberGroupStruct row;
        row.Group = &group;
        // With no failing section the row keeps its default forces, and the slenderness limit is
        // left to decide.
        if (c.failing) row.MaxCompression = f.Above(group, c.failing);
        EXPECT_EQ(Name(f.Search(c.useCost).GetBestSection(row)), c.expected);
    }
}

TEST(FullTowerSearch, CostFactorsAndTies)
{
    SearchFixture f;
    // C5 has 5 in legs (size factor 1.20) and is lighter than A4 (4 in, 1.00).
    f.Add("C5", "L5x5x5/16", f.S("A4")->Weight * 0.9);
    // C5 weighs 0.9 of A4, so by weight it wins. With the factors it counts 0.9 x 1.2 = 1.08
    // against 1.00 for A4, so A4 wins.
    f.costs.SizeFactor4 = 1.0;
    f.costs.SizeFactor5 = 1.2;
    CMemberGroup& group = f.Group("G");
    DesignMemberGroupStruct row;
    row.Group = &group;
    // A1 to A3 fail under this force, which leaves the choice between A4 and C5.
    row.MaxCompression = f.Above(group, "A3");
    EXPECT_EQ(Name(f.Search(0).GetBestSection(row)), "C5");
    EXPECT_EQ(Name(f.Search(1).GetBestSection(row)), "A4");

    // Two adequate candidates of equal weight: the later one wins here, the
    // earlier one ranks first in the window.
    SearchFixture t;
    // Equal to A3 in weight and capacity but later in the catalogue, so only the tie rule can
    // separate the two.
    t.Add("A3-twin", "L3x3x1/4");
    CMemberGroup& g = t.Group("G");
    DesignMemberGroupStruct r;
    r.Group = &g;
    r.MaxCompression = t.Above(g, "A2");
    EXPECT_EQ(Name(t.Search().GetBestSection(r)), "A3-twin");

    CMemberDesignSearch ranking(t.model, t.costs, t.Plain());
    ranking.Groups.push_back({&g, g.Members->front(), 0.0, r.MaxCompression});
    ranking.SelectMembers();
    // The assertions on Selected and on the size stop the test before Ranked is read past its end.
    ASSERT_TRUE(ranking.Selected);
    ASSERT_GE(ranking.Ranked.size(), 3u);
    EXPECT_EQ(Name(ranking.Ranked[0].Section), "A3");
    EXPECT_EQ(Name(ranking.Ranked[1].Section), "A3-twin");
    EXPECT_EQ(Name(ranking.Ranked[2].Section), "A4");
}

TEST(FullTowerSearch, ChainsAreDesignedAsOneAndAFailingChainFallsBackToTheRoot)
{
    // The root's own force is just above A1 in both cases; only the continuous group's force
    // changes.
    struct Case {
        const char* name;
        const char* contFailing; // the continuous group's compression is just above this capacity
        const char* root;        // the root's section after the whole pass
    };
    // In the first case the root alone would need A2, but the chain must also carry a force above
    // A3, so A4 goes to the root. In the second even A4 fails for the chain, and the root falls
    // back to A2, the lightest that carries its own force.
    const Case cases[] = {
        {"the chain needs the heavier section", "A3", "A4"},
        {"nothing fits the chain: the root from its own forces", "A4", "A2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SearchFixture f;
        CMemberGroup& root = f.Group("LEG1");
        CMemberGroup& cont = f.Group("LEG1B");
        // Cont names the group this one continues, ContinuityRoot the group at the head of the
        // chain. In a chain of two both are LEG1.
        cont.Cont = "LEG1";
        cont.ContinuityRoot = "LEG1";
        CMemberGroup& other = f.Group("LEG2");
        other.BodyNumber = 2; // another body's group does not join the chain
        other.ContinuityRoot = "LEG1";
        std::vector<DesignMemberGroupStruct> rows(3);
        rows[0].Group = &root;
        rows[0].MaxCompression = f.Above(root, "A1");
        rows[1].Group = &cont;
        rows[1].MaxCompression = f.Above(cont, c.contFailing);
        rows[2].Group = &other;
        // The search writes its choices into the rows passed in, so they are read from there
        // afterwards.
        ASSERT_EQ(f.Search().SelectSections(rows), CFullTowerSearch::Outcome::Done);
        EXPECT_EQ(Name(rows[0].ChosenSection), c.root);
        EXPECT_EQ(rows[1].ChosenSection, nullptr) << "the continuous group keeps its line";
    }
}

TEST(FullTowerSearch, RedundantsTakeTheFirstAdequateDefinition)
{
    // Compression is a plain force here, not a multiple of a capacity: 1.0 is small enough for
    // every definition and 1e9 too much for all.
    struct Case {
        const char* name;
        const char* profile;
        double compression;
        const char* expected;
    };
    // The minimum leg of 3.5 in passes over A3 with 3 in legs and A1 with 2 in legs, so A4 is
    // reached although it comes last.
    const Case cases[] = {
        {"first adequate wins over a later lighter one", nullptr, 1.0, "A3"},
        {"too much for every definition", nullptr, 1e9, "none"},
        {"profile zeros read as the other searches do", "Profile = R; SectionFamily = ESE; Stress = 0; klr = 0;", 1.0,
         "A3"},
        {"profile minimum leg passes over the first", "Profile = R; SectionFamily = ESE; Leg = 3.5; klr = 0;", 1.0,
         "A4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SearchFixture f;
        // The order is the point of the test: A3 stands before the lighter A1, so a search for the
        // lightest would give A1 and fail the first case.
        for (const char* section : {"A3", "A1", "A4"}) {
            CRedundant* redundant = f.model.Redundants.Emplace();
            redundant->SourceLine = std::string("Redundant = R") + section + "; Section = " + section + "; Mat = 1;";
            redundant->ParseRedundant();
            // Section and Material are set after the parse, so they point at the fixture's own
            // catalogue and steel whatever the parse left in them.
            redundant->Section = f.S(section);
            redundant->Material = &f.steel;
        }
        CMemberGroup& group = f.Group("RH", 10, 4.0);
        if (c.profile) group.DesignProfile = f.Profile(c.profile);
        DesignMemberGroupStruct row;
        row.Group = &group;
        row.MaxCompression = c.compression;
        // The candidates are the model's redundant definitions, not the catalogue filter used by
        // GetBestSection.
        EXPECT_EQ(Name(f.Search().GetBestRedundantSection(row)), c.expected);
    }
}

TEST(MemberDesignSearch, JudgesEveryGroupAndReportsWeightBoltsAndWorkerStress)
{
    SearchFixture f;
    CMemberGroup& primary = f.Group("P");
    CMemberGroup& secondary = f.Group("S", 5, 6.0);
    CMemberGroup& welded = f.Group("W", 0, 6.0);
    // A negative bolt diameter marks the group as welded, for which the search must report 0
    // bolts.
    welded.BoltDiameter = -1.0;
    struct Case {
        const char* name;
        CMemberGroup* group;
        double compression;
        const char* lightest;
        int bolts;
    };
    // The secondary group gets a compression no section could carry and still takes A1, which
    // shows that its force is left out of the judgement. A bolt count of -1 means the case does
    // not check it.
    const Case cases[] = {
        {"primary: stress decides", &primary, f.Above(primary, "A2"), "A3", -1},
        {"secondary: kl/r and worker stress only", &secondary, 1e6, "A1", -1},
        {"welded: no bolts", &welded, 1.0, "A1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMemberDesignSearch search(f.model, f.costs, f.Plain());
        search.Groups.push_back({c.group, c.group->Members->front(), 0.0, c.compression});
        search.SelectMembers();
        ASSERT_FALSE(search.Ranked.empty());
        const SectionDesignResult& best = search.Ranked.front();
        EXPECT_EQ(Name(best.Section), c.lightest);
        // One member: weight per foot x its length, in kips.
        EXPECT_NEAR(best.Weight, best.Section->Weight * c.group->Members->front()->Length / 1000.0, 1e-12);
        EXPECT_GT(best.WorkerStress, 0.0);
        if (c.bolts >= 0) {
            EXPECT_EQ(best.Bolts, c.bolts);
        }
    }
    // A continuous group joins the judgement: the heavier of the two needs decides.
    CMemberDesignSearch chain(f.model, f.costs, f.Plain());
    // Alone, the first group would need A2; the second needs A4. One section must serve both, so
    // A4 comes first in the ranking.
    chain.Groups.push_back({&primary, primary.Members->front(), 0.0, f.Above(primary, "A1")});
    CMemberGroup& cont = f.Group("PB");
    chain.Groups.push_back({&cont, cont.Members->front(), 0.0, f.Above(cont, "A3")});
    chain.SelectMembers();
    ASSERT_FALSE(chain.Ranked.empty());
    EXPECT_EQ(Name(chain.Ranked.front().Section), "A4");
    // Two members of 8 ft each, one per group: the weight covers every group in the search, not
    // just the first.
    EXPECT_NEAR(chain.Ranked.front().Weight, 2 * f.S("A4")->Weight * 8.0 / 1000.0, 1e-12);
    // Threads and the cache rank alike, to the last candidate.
    CTrialCapacityCache cache;
    // Declared after the cache and so destroyed before it. Both are kept over all three thread
    // counts, so later runs meet capacities stored by earlier ones.
    CSearchThreadPool pool(SearchExecution::HelperSpin);
    for (int threads : {1, 3, 8}) {
        SearchExecution execution{threads, &cache, &pool, &f.database};
        // Lets a thread's share be as small as one candidate; the catalogue here has only four
        // sections to divide.
        execution.MinCandidatesPerThread = 1;
        CMemberDesignSearch fast(f.model, f.costs, execution);
        fast.Groups = chain.Groups;
        fast.SelectMembers();
        ASSERT_EQ(fast.Ranked.size(), chain.Ranked.size()) << threads << " threads";
        for (std::size_t i = 0; i < chain.Ranked.size(); ++i) {
            // Pointers can be compared because all runs use the same catalogue. Weight and stress
            // ratio are compared exactly, without a tolerance: sharing the work must not change
            // even the last digit.
            EXPECT_EQ(fast.Ranked[i].Section, chain.Ranked[i].Section) << threads << " threads, rank " << i;
            EXPECT_EQ(fast.Ranked[i].Weight, chain.Ranked[i].Weight);
            EXPECT_EQ(fast.Ranked[i].StressRatio, chain.Ranked[i].StressRatio);
            EXPECT_EQ(fast.Ranked[i].Bolts, chain.Ranked[i].Bolts);
        }
    }
}

TEST(MemberDesignSearch, BoltsFollowShearAndBearing)
{
    SearchFixture f;
    CMemberGroup& group = f.Group("G");
    group.BoltFu = 120.0;
    group.Threads = 1;
    const CSectionV9& s = *f.S("A3");
    // One 5/8 in bolt in single shear: 0.62 x 120 x 0.226 = 16.8 kips; bearing
    // 58 x 1.5 x 0.625 x 0.25 = 13.6 kips governs.
    const double bearing = 58.0 * 1.5 * 0.625 * s.Th;
    EXPECT_EQ(BoltsRequired(&f.model, group, &s, &f.steel, 0.625, 0.0, 3.0 * bearing - 0.01), 3);
    // Just over three bolts rounds up to four. The force is given in the other argument this time,
    // so both arguments are shown to count.
    EXPECT_EQ(BoltsRequired(&f.model, group, &s, &f.steel, 0.625, 3.0 * bearing + 0.01, 0.0), 4);
    CMaterial noFu = f.steel;
    // Without Fu there is no bearing capacity to divide by; the result is the "not evaluated"
    // value, not a bolt count. The steel is copied first so that the fixture's own stays whole.
    noFu.Fu = 0.0;
    EXPECT_EQ(BoltsRequired(&f.model, group, &s, &noFu, 0.625, 1.0, 1.0), kBoltsNotEvaluated);
}

// Helpers and the capacity cache give the plain loops' sections exactly.
TEST(FullTowerSearch, ParallelCachedSearchEqualsThePlainLoopsOnRandomTowers)
{
    // Fixed seeds make a failure repeatable with the same standard library; the distributions may
    // give other numbers with another one.
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        SearchFixture f;
        // The twin puts ties into the search, so a run that joins the threads' results in the
        // wrong order would show up as a different name.
        f.Add("A3-twin", "L3x3x1/4");
        f.Add("A5", "L5x5x3/8");
        f.Add("A6", "L6x6x3/8");
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> length(3.0, 14.0);
        std::uniform_real_distribution<double> force(0.0, 60.0);
        // Of ten equally likely values, 0 makes a secondary group, 1 a group of type 3 and 2 a
        // continuous group; the rest are of type 0.
        std::uniform_int_distribution<int> kind(0, 9);
        const char* sections[] = {"A1", "A2", "A3", "A4"};
        std::vector<DesignMemberGroupStruct> rows;
        for (int i = 0; i < 120; ++i) {
            const int k = kind(random);
            CMemberGroup& group = f.Group("G" + std::to_string(i), k == 0 ? 5 : (k == 1 ? 3 : 0), length(random),
                                          sections[i % 4]);
            group.BodyNumber = static_cast<std::uint16_t>(1 + i % 3);
            // The first row has no group before it, and rows.back() needs one.
            if (k == 2 && i > 0) {
                // continuous with the group before it
                group.Cont = rows.back().Group->MemberGroup;
                // A chain may run over several groups: if G5 continues G4 and G6 continues G5,
                // both have the root G4, taken from the group before when that one is itself
                // continuous.
                group.ContinuityRoot = rows.back().Group->ContinuityRoot.empty() ? group.Cont
                                                                                 : rows.back().Group->ContinuityRoot;
                // Replaces the body number given above; a group in another body would not join the
                // chain.
                group.BodyNumber = rows.back().Group->BodyNumber;
            }
            DesignMemberGroupStruct row;
            row.Group = &group;
            row.MaxCompression = force(random);
            row.MaxTension = force(random);
            rows.push_back(row);
        }
        // The searches work on copies, so each run starts from rows without a chosen section.
        std::vector<DesignMemberGroupStruct> plain = rows;
        ASSERT_EQ(f.Search().SelectSections(plain), CFullTowerSearch::Outcome::Done);
        CTrialCapacityCache cache;
        CSearchThreadPool pool(SearchExecution::HelperSpin);
        // Both settings share one cache, so what it holds must not depend on the cost factors.
        for (int useCost : {0, 1}) {
            DesignSettings settings;
            settings.UseCostFactor = useCost;
            std::vector<DesignMemberGroupStruct> serial = rows;
            CFullTowerSearch(f.model, f.costs, settings, f.Plain()).SelectSections(serial);
            // One thread with the cache, and 4 and 8 threads that share even
            // these few rows; the cache is kept from run to run.
            for (int threads : {1, 4, 8}) {
                SearchExecution execution{threads, &cache, &pool, &f.database};
                execution.MinSlotsPerThread = 1;
                std::vector<DesignMemberGroupStruct> fast = rows;
                CFullTowerSearch(f.model, f.costs, settings, execution).SelectSections(fast);
                for (std::size_t i = 0; i < rows.size(); ++i)
                    EXPECT_EQ(Name(fast[i].ChosenSection), Name(serial[i].ChosenSection))
                        << "row " << i << ", " << threads << " threads";
            }
        }
        // Shows that the cache was really used; without this an idle cache would pass the
        // comparison too.
        EXPECT_GT(cache.Size(), 0u);
    }
}

TEST(FullTowerSearch, CancelIsSeenBetweenRows)
{
    SearchFixture f;
    std::vector<DesignMemberGroupStruct> rows(3);
    for (auto& row : rows) row.Group = &f.Group("G");
    // Already set before the search starts, so no row may receive a section.
    std::atomic<bool> cancel{true};
    EXPECT_EQ(f.Search().SelectSections(rows, &cancel), CFullTowerSearch::Outcome::Cancelled);
    for (const auto& row : rows) EXPECT_EQ(row.ChosenSection, nullptr);
    // A row without a group ends the search with its own outcome rather than a crash or a skipped
    // row.
    rows.push_back(DesignMemberGroupStruct{});
    EXPECT_EQ(f.Search().SelectSections(rows), CFullTowerSearch::Outcome::MissingGroup);
}

// Clear empties every thread's table, also those of helpers that are not
// running: a search after a change of a section's values judges the new values.
TEST(FullTowerSearch, ACapacityCachedBeforeAClearIsWorkedOutAgain)
{
    SearchFixture f;
    std::vector<DesignMemberGroupStruct> rows;
    for (int i = 0; i < 16; ++i) {
        CMemberGroup& group = f.Group("G" + std::to_string(i));
        DesignMemberGroupStruct row;
        row.Group = &group;
        // Worked out before A3 is changed and taken from A2, so the forces stay the same in all
        // the searches below.
        row.MaxCompression = f.Above(group, "A2");
        rows.push_back(row);
    }
    CTrialCapacityCache cache;
    CSearchThreadPool pool(SearchExecution::HelperSpin);
    SearchExecution execution{4, &cache, &pool, &f.database};
    execution.MinSlotsPerThread = 1;
    // Searches a fresh copy of the rows and returns the set of chosen names. A set with one name
    // means that all 16 rows agree, so a single stale capacity in one thread adds a second name.
    const auto search = [&](bool clear) {
        if (clear) cache.Clear();
        std::vector<DesignMemberGroupStruct> fast = rows;
        CFullTowerSearch(f.model, f.costs, DesignSettings{}, execution).SelectSections(fast);
        std::set<std::string> chosen;
        for (const auto& row : fast) chosen.insert(Name(row.ChosenSection));
        return chosen;
    };
    // The first search fills the cache with the capacities of the unchanged A3.
    EXPECT_EQ(search(false), std::set<std::string>{"A3"});
    // A3 loses most of its area: A4 is the lightest adequate now.
    f.S("A3")->Area *= 0.2;
    // The weight is left as it was, so A3 is still lighter than A4 and a stale capacity would
    // bring it back as the choice.
    f.S("A3")->Rx *= 0.2;
    f.S("A3")->Rz *= 0.2;
    // Repeated because the rows may fall to different threads from run to run.
    for (int run = 0; run < 3; ++run) EXPECT_EQ(search(true), std::set<std::string>{"A4"}) << run;
    std::vector<DesignMemberGroupStruct> plain = rows;
    // The search without a cache confirms that A4 follows from the new values themselves.
    f.Search().SelectSections(plain);
    EXPECT_EQ(Name(plain.front().ChosenSection), "A4");
}
