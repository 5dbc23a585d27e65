// The leg optimisation: section choices and candidate lists, the search of one
// leg (the cached search against a plain walk of every combination), the
// limits at their boundaries, and the run over a list of legs on a worker.
#include "design/legdesigner/LegOptimization.h"
#include "model/Material.h"
#include "model/Services.h"
#include "model/Worker.h"
#include "support/FakeServices.h"

#include "LegFixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>

using namespace legtest;

namespace {

// The order of the members matters: the fake services are in place before the model is read, and
// the view refers to the model, so it is built after it and destroyed before it.
struct Sample {
    ScopedFakeServices services;
    std::unique_ptr<CModelData> model = SampleModel();
    CLegDesignModel view{*model};
};

// Limits not set here keep the defaults of LegOptimizationData. MaxStress 1.0 lets a force reach
// the full capacity. With braceLimit 1 a design must have equal brace counts on leg and diagonal,
// and with 2 the diagonal may have no more than the leg.
LegOptimizationData Limits(const char* leg, const char* diagonal, int braceLimit = 0)
{
    LegOptimizationData limits;
    limits.LegSection = leg;
    limits.DiagonalSection = diagonal;
    limits.MaxStress = 1.0;
    limits.wBraceLimit = static_cast<std::uint16_t>(braceLimit);
    return limits;
}

// The two lists the search takes, built from the choices in the limits; the last argument selects
// the diagonal rules. The lists hold bare pointers to sections, so the model and the database must
// outlive them.
struct Candidates {
    std::vector<const CSectionV9*> legs, diagonals;
    Candidates(const CLegDesignModel& view, const LegOptimizationData& limits)
    {
        BuildCandidateSectionList(view, limits.LegSection, legs, false);
        BuildCandidateSectionList(view, limits.DiagonalSection, diagonals, true);
    }
};

// The draws give whole heights and patterns within fixed ranges: top 0 to 2, height 5 to 29,
// bottom 0 or 1, leg pattern 0 or 1, diagonal pattern 0 to 3. A draw of 0.7 makes leg pattern 1,
// since 1.4 is cut to 1. The order of the draws belongs to the fixture: adding or moving one
// changes the legs that a given seed produces.
LegSpec RandomLeg(std::mt19937& random, int index)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    LegSpec s;
    s.name = "R" + std::to_string(index);
    s.top = std::floor(u(random) * 3);
    s.height = 5 + std::floor(u(random) * 25);
    s.bottom = std::floor(u(random) * 2);
    s.slope = 3 + u(random) * 6;
    s.width = 0.5 + u(random) * 1.5;
    s.legPattern = static_cast<int>(u(random) * 2);
    s.diagonalPattern = static_cast<int>(u(random) * 4);
    s.legForce = 20 + u(random) * 120;
    s.diagonalForce = 1 + u(random) * 12;
    s.stagger = u(random) < 0.5;
    s.legRedundants = {"R2"};
    return s;
}

} // namespace

// Tests each choice text against one single and one double angle, both with 3 1/2 inch legs. The
// two flags of a case are the expected answers. A choice with a width must match the width as well
// as the type, and "all" in lower case matches neither section, so the text is compared with its
// case.
TEST(LegOptimization, SectionChoices)
{
    Sample s;
    const CSectionV9& angle = *DatabaseSection("L3-1/2x3-1/2x1/4");
    const CSectionV9& doubleAngle = *DatabaseSection("2L3-1/2x3-1/2x1/4");
    struct Case {
        const char* choice;
        bool angle, doubleAngle;
    };
    const Case cases[] = {
        {"Keep selected", true, true},
        {"All", true, true},
        {"All single angles", true, false},
        {"All single angles with leg width = 3 1/2 inches", true, false},
        {"All single angles with leg width = 3 inches", false, false},
        {"All double angles with leg width = 3 1/2 inches", false, true},
        {"All double angles", false, true},
        {"All welded angles", false, false},
        {"ESE", false, false},
        {"all", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SectionMatchesChoice(angle, c.choice), c.angle) << c.choice;
        EXPECT_EQ(SectionMatchesChoice(doubleAngle, c.choice), c.doubleAngle) << c.choice;
    }
    // Pins the length of the choice list, so adding or removing a choice has to change this number
    // too.
    EXPECT_EQ(LegSectionChoices().size(), 31u);
}

// Builds the lists with "All" for both roles and checks the rules a search can rely on: no metric
// sections, only the shape types of the role, weights that do not fall, and a fixed order among
// equal weights.
TEST(LegOptimization, CandidateListsAreTypedSortedAndStable)
{
    Sample s;
    std::vector<const CSectionV9*> legs, diagonals, none;
    BuildCandidateSectionList(s.view, "All", legs, false);
    BuildCandidateSectionList(s.view, "All", diagonals, true);
    BuildCandidateSectionList(s.view, "All double angles", none, false);
    ASSERT_FALSE(legs.empty());
    ASSERT_FALSE(diagonals.empty());
    EXPECT_TRUE(none.empty()) << "a double angle is no main leg";
    const auto& order = GetSectionDatabase()->GetSectionList();
    // The index of a section in the database list, found by comparing pointers. It serves as the
    // reference order for sections of equal weight.
    const auto position = [&order](const CSectionV9* x) { return std::find(order.begin(), order.end(), x) - order.begin(); };
    for (const auto* list : {&legs, &diagonals}) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const CSectionV9* x = (*list)[i];
            EXPECT_FALSE(x->Metric);
            if (list == &legs) {
                EXPECT_TRUE(x->ShapeType == 5 || x->ShapeType == 2 || x->ShapeType == 3) << x->Description;
            } else {
                EXPECT_TRUE(x->ShapeType == 5 || x->ShapeType == 7) << x->Description;
            }
            if (i == 0) continue;
            const CSectionV9* prev = (*list)[i - 1];
            ASSERT_LE(prev->Weight, x->Weight);
            // The position must grow strictly within a run of equal weights, so a section listed
            // twice would fail here as well as one that is out of order.
            if (prev->Weight == x->Weight) {
                EXPECT_LT(position(prev), position(x)) << "ties keep the file order";
            }
        }
    }
}

// OptimizePlain is the reference. One generator runs through the three brace limits, so the test
// covers twelve different legs, each walked once plainly and searched twice, with 1 and with 8
// threads.
TEST(LegOptimization, CachedSearchEqualsThePlainWalk)
{
    Sample s;
    std::mt19937 random(46);
    for (int braceLimit : {0, 1, 2}) {
        const LegOptimizationData limits = Limits("All single angles with leg width = 5 inches",
                                                  "All single angles with leg width = 2 1/2 inches", braceLimit);
        Candidates candidates(s.view, limits);
        for (int i = 0; i < 4; ++i) {
            auto leg = MakeLeg(s.view, RandomLeg(random, i));
            // A search writes its design into the leg it is given. Each one therefore gets its own
            // working copy, and the original keeps the inputs for the next.
            auto plainLeg = leg->MakeWorkingCopy();
            COptimizeLeg plain(candidates.legs, candidates.diagonals, limits, *plainLeg);
            plain.OptimizePlain();
            for (int threads : {1, 8}) {
                auto fastLeg = leg->MakeWorkingCopy();
                COptimizeLeg fast(candidates.legs, candidates.diagonals, limits, *fastLeg);
                fast.Optimize(threads);
                SCOPED_TRACE(testing::Message() << "brace limit " << braceLimit << ", leg " << i << ", threads " << threads);
                EXPECT_EQ(fast.Failed(), plain.Failed());
                EXPECT_EQ(fast.Found(), plain.Found());
                EXPECT_EQ(fast.Choice(), plain.Choice());
                EXPECT_EQ(fastLeg->NoAdequateDesign, plainLeg->NoAdequateDesign);
                EXPECT_EQ(fastLeg->Calc.LegSectionId, plainLeg->Calc.LegSectionId);
                EXPECT_EQ(fastLeg->Calc.DiagonalRedundantLabels, plainLeg->Calc.DiagonalRedundantLabels);
                // One thread tries exactly the combinations the plain walk tries;
                // more threads may try some ahead that the walk then skips.
                if (threads == 1) {
                    EXPECT_EQ(fast.Trials(), plain.Trials());
                } else {
                    EXPECT_GE(fast.Trials(), plain.Trials());
                }
            }
            // Choice describes a design only when one was found, so the brace rules are checked
            // under this condition. A leg without a design is still covered by the comparisons of
            // Failed, Found and NoAdequateDesign above.
            if (plain.Found()) {
                const auto& c = plain.Choice();
                if (braceLimit == 1) {
                    EXPECT_EQ(c.DiagonalBracePoints, c.LegBracePoints);
                }
                if (braceLimit == 2) {
                    EXPECT_LE(c.DiagonalBracePoints, c.LegBracePoints);
                }
            }
        }
    }
}

// First finds the best design, then works out that design's own values and uses each as the limit.
// The same design must come back when the limit equals the value, and must not when the limit is
// the next double above it.
TEST(LegOptimization, LimitsAcceptEquality)
{
    Sample s;
    LegOptimizationData limits = Limits("All single angles with leg width = 5 inches",
                                        "All single angles with leg width = 2 1/2 inches");
    Candidates candidates(s.view, limits);
    LegSpec legSpec;
    legSpec.height = 12;
    legSpec.legForce = 60;
    auto leg = MakeLeg(s.view, legSpec);
    // The search runs on a copy, so that leg still holds the starting inputs when the lengths are
    // read below and when rerun copies it.
    auto first = leg->MakeWorkingCopy();
    COptimizeLeg search(candidates.legs, candidates.diagonals, limits, *first);
    search.Optimize();
    ASSERT_TRUE(search.Found());
    const LegOptimizationChoice best = search.Choice();
    const int j = best.LegBracePoints, k = best.DiagonalBracePoints;
    CLegDesignCalc& c = leg->Calc;
    const double ll = c.GetValue(CLegDesignCalc::kLegLength);
    const double ld = c.GetValue(CLegDesignCalc::kDiagonalLength);
    // These values are compared for exact equality with what the search computes, so they have to
    // come from the same functions with the same arguments. For the diagonal the larger brace
    // count goes first: j = 1 and k = 2 are passed as 2 and 1.
    const double kL = CalculateBracedKlr(ll, j, j, *best.LegSection, false);
    const double kD = CalculateBracedKlr(ld, std::max(j, k), std::min(j, k), *best.DiagonalSection, false);
    // j brace points divide the leg into j + 1 equal parts, so a length of 8 with one brace point
    // gives 4 in both directions. The ratio is the leg force over the capacity at that length.
    const double ratioL =
        legSpec.legForce / CalculateBracedCapacity(*best.LegSection, *c.LegMaterial(), ll / (j + 1), ll / (j + 1),
                                                StressMethodCode::ASCE10);

    // Repeats the whole search on a new copy with other limits. Found is not asked: past a limit
    // the search may end with another design or with none, and the cases only require that it is
    // not best.
    const auto rerun = [&](const LegOptimizationData& l) {
        auto copy = leg->MakeWorkingCopy();
        COptimizeLeg again(candidates.legs, candidates.diagonals, l, *copy);
        again.Optimize();
        return again.Choice();
    };
    struct Case {
        const char* what;
        std::function<void(LegOptimizationData&, double)> set;
        double atLimit;
    };
    const Case cases[] = {
        {"LegMinklr", [](LegOptimizationData& l, double v) { l.LegMinklr = v; }, kL},
        {"DiagonalMinklr", [](LegOptimizationData& l, double v) { l.DiagonalMinklr = v; }, kD},
        {"DiagonalMinTh", [](LegOptimizationData& l, double v) { l.DiagonalMinTh = v; }, best.DiagonalSection->Th},
    };
    // Each case starts from the original limits, so only one of them is tight at a time and a
    // change in the result can be put down to that one.
    for (const Case& cs : cases) {
        LegOptimizationData at = limits;
        cs.set(at, cs.atLimit);
        EXPECT_EQ(rerun(at), best) << cs.what << " equal to the design's value is accepted";
        LegOptimizationData past = limits;
        // nextafter gives the closest double above the value; 1e9 only sets the direction. Any
        // larger step could hide a comparison that is off by a rounding error.
        cs.set(past, std::nextafter(cs.atLimit, 1e9));
        EXPECT_NE(rerun(past), best) << cs.what << " just past it is not";
    }
    // Here only equality is tested, and only the leg's section and brace points are compared, so
    // this check says nothing about the diagonal that goes with them.
    LegOptimizationData stress = limits;
    stress.MaxStress = ratioL;
    const LegOptimizationChoice atStress = rerun(stress);
    EXPECT_EQ(atStress.LegSection, best.LegSection) << "a ratio equal to MaxStress passes";
    EXPECT_EQ(atStress.LegBracePoints, best.LegBracePoints);

    // An area exactly F / Fy keeps the section usable.
    auto exact = MakeLeg(s.view, legSpec);
    exact->Calc.BuildGeometry();
    // The list is sorted by weight, so its front is the lightest candidate and the one to drop out
    // first as the force grows.
    const double area = candidates.legs.front()->Area;
    // area * fy is rounded and can land on either side of the true limit. The first loop steps
    // down until the quotient fits the area and the second steps up to the last force that does,
    // so the very next double is sure to be too much. With area 4.75 and Fy 36 the start is 171.
    const double fy = exact->Calc.LegMaterial()->Fy;
    // The largest force whose F / Fy is still at most the area.
    double force = area * fy;
    while (force / fy > area) force = std::nextafter(force, 0.0);
    while (std::nextafter(force, 1e9) / fy <= area) force = std::nextafter(force, 1e9);
    exact->Calc.LegForce = force;
    COptimizeLeg screen(candidates.legs, candidates.diagonals, limits, *exact);
    ASSERT_TRUE(screen.Screen());
    EXPECT_EQ(screen.UsableLegSections().front(), candidates.legs.front());
    // The search object works on this same leg, so the new force is seen by the second Screen.
    // That call has to build its list afresh; if it kept the earlier entries, the dropped section
    // would still be at the front.
    exact->Calc.LegForce = std::nextafter(force, 1e9);
    ASSERT_TRUE(screen.Screen());
    EXPECT_NE(screen.UsableLegSections().front(), candidates.legs.front());
}

// "Keep selected" matches every section when the candidate list is built, so the restriction to
// the leg's own section only comes in Screen, where the leg is known. The three legs have a
// section from the list, no section, and one that the list cannot contain.
TEST(LegOptimization, KeepSelected)
{
    Sample s;
    LegSpec legSpec;
    legSpec.legSection = "L5x5x1/2";
    auto leg = MakeLeg(s.view, legSpec);
    LegOptimizationData keep = Limits("Keep selected", "All single angles with leg width = 2 1/2 inches");
    Candidates candidates(s.view, keep);
    COptimizeLeg search(candidates.legs, candidates.diagonals, keep, *leg);
    ASSERT_TRUE(search.Screen());
    ASSERT_EQ(search.UsableLegSections().size(), 1u);
    EXPECT_EQ(search.UsableLegSections().front()->Description, "L5x5x1/2");

    LegSpec none = legSpec;
    none.legSection = nullptr;  // id 0: no restriction
    auto open = MakeLeg(s.view, none);
    COptimizeLeg all(candidates.legs, candidates.diagonals, keep, *open);
    ASSERT_TRUE(all.Screen());
    EXPECT_GT(all.UsableLegSections().size(), 10u);

    LegSpec wrongType = legSpec;
    // A double angle is not allowed as a main leg, so the candidates do not include it and nothing
    // is left to keep.
    wrongType.legSection = "2L5x5x1/2";
    auto de = MakeLeg(s.view, wrongType);
    COptimizeLeg fails(candidates.legs, candidates.diagonals, keep, *de);
    EXPECT_FALSE(fails.Screen());
    // Optimize after a failed Screen reports Failed but leaves NoAdequateDesign at 0. That flag is
    // for a leg that was searched in vain, as in WithoutRedundantsNoLegHasADesign.
    fails.Optimize();
    EXPECT_TRUE(fails.Failed());
    EXPECT_EQ(de->NoAdequateDesign, 0) << "a leg without usable sections is not searched";
}

// Three legs in a row of which only the middle one cannot be searched. A must be searched and
// applied, B must stop the run, and C must stay untouched, whether the run has 1 thread or 8.
TEST(LegOptimization, TheRunStopsAtALegWithoutSectionsAndKeepsLegOrder)
{
    Sample s;
    std::vector<std::unique_ptr<CLegDesignerLeg>> owned;
    LegSpec a;
    a.name = "A";
    LegSpec b = a;
    b.name = "B";
    b.width = 0;  // cannot be searched: the message names the width
    LegSpec c = a;
    c.name = "C";
    for (const LegSpec* legSpec : {&a, &b, &c}) owned.push_back(MakeLeg(s.view, *legSpec));
    std::vector<CLegDesignerLeg*> legs{owned[0].get(), owned[1].get(), owned[2].get()};
    const int cBefore = owned[2]->Calc.LegSectionId;
    for (int threads : {1, 8}) {
        // The legs are not rebuilt between the two passes, so the second starts from the A that
        // the first Finish has already changed. The expectations therefore compare A with the
        // working copy of the same run and not with a fixed section.
        CLegOptimizationRun run(s.view, legs, Limits("All single angles", "All single angles"));
        EXPECT_EQ(run.Run({}, {}, threads), CLegOptimizationRun::Outcome::StoppedAtLeg);
        EXPECT_TRUE(run.WasSearched(0));
        EXPECT_FALSE(run.WasSearched(1));
        EXPECT_FALSE(run.WasSearched(2));
        EXPECT_EQ(run.Message(), "Error detected - no adequate sections were found for leg B\n\n"
                                 "The leg width (0 ft) is not above 0.");
        // Drops what earlier passes have shown, so that the comparison after Finish sees this
        // run's message alone.
        s.services.messages.shown.clear();
        run.Finish(legs);
        EXPECT_EQ(s.services.messages.Texts(), StringList{run.Message()});
        EXPECT_EQ(legs[0]->Calc.LegSectionId, run.WorkingCopies()[0]->Calc.LegSectionId) << "A is applied";
        EXPECT_EQ(legs[2]->Calc.LegSectionId, cBefore) << "C keeps its values";
        EXPECT_EQ(legs[2]->Data.Optimization.LegSection, "All single angles") << "the limits stay in every leg";
    }
    // A choice that matches nothing stops at the first leg with the Part's message.
    CLegOptimizationRun nothing(s.view, legs, Limits("ESE", "ESE"));
    // B still has no width, yet A is named: with no candidates at all the first leg in the list
    // already fails, and the run reports the first failure in leg order.
    EXPECT_EQ(nothing.Run({}, {}, 4), CLegOptimizationRun::Outcome::StoppedAtLeg);
    EXPECT_EQ(nothing.Message(),
              "Error detected - no adequate sections were found for leg A\n\nThe cause could be related to forces "
              "that were too high for the selected section type or a diagonal thickness that was too high.");
}

TEST(LegOptimization, WithoutRedundantsNoLegHasADesign)
{
    ScopedFakeServices services;
    StringList lines;
    // rfind with start 0 can only match at the beginning of the line, which makes it a prefix
    // test. SampleModel can add lines but not leave any out, so the model is put together by hand
    // below.
    for (const std::string& line : SampleLines())
        if (line.rfind("Redundant =", 0) != 0) lines.push_back(line);
    CModelData model;
    model.Clear();
    model.ResetDefaults();
    for (const std::string& line : lines) model.ParseLine(line);
    CLegDesignModel view(model);
    auto leg = MakeLeg(view, LegSpec{});
    const int before = leg->Calc.LegSectionId;
    std::vector<CLegDesignerLeg*> legs{leg.get()};
    CLegOptimizationRun run(view, legs, Limits("All single angles", "All single angles"));
    // Unlike a leg that stops the run, this one passes the screening and is searched, but no
    // combination meets the limits. The outcome differs, the working copy is flagged with 1, and
    // Finish leaves the leg's section as it was.
    EXPECT_EQ(run.Run({}, {}, 2), CLegOptimizationRun::Outcome::NoAdequateDesign);
    EXPECT_EQ(run.WorkingCopies()[0]->NoAdequateDesign, 1);
    run.Finish(legs);
    // The message names the leg; its present design has no warning of its own.
    EXPECT_EQ(services.messages.Texts(),
              StringList{"An adequate design was not found for one or more legs.\n\nLeg T1: no combination of "
                         "sections, brace points and redundants met the limits (its present design shows no warning)"});
    EXPECT_EQ(leg->Calc.LegSectionId, before);
}

// The first part lets a run finish on a worker and checks its progress reports and designs. The
// second stops a run on the same legs midway and checks that nothing was applied and no message
// shown.
TEST(LegOptimization, RunsOnAWorkerWithProgressAndACancelThatAppliesNothing)
{
    Sample s;
    std::mt19937 random(7);
    std::vector<std::unique_ptr<CLegDesignerLeg>> owned;
    std::vector<CLegDesignerLeg*> legs;
    for (int i = 0; i < 3; ++i) {
        owned.push_back(MakeLeg(s.view, RandomLeg(random, i)));
        legs.push_back(owned.back().get());
    }
    const LegOptimizationData limits = Limits("All single angles with leg width = 5 inches",
                                              "All single angles with leg width = 2 1/2 inches");
    {
        CLegOptimizationRun run(s.view, legs, limits);
        // The sink writes to this vector from the run, so it is declared before the worker and
        // outlives it. It has no lock and is read only after WaitFor has returned true.
        std::vector<LegOptimizationProgress> seen;
        CWorker worker;
        ASSERT_TRUE(run.Start(worker, [&seen](const LegOptimizationProgress& p) { seen.push_back(p); }, 8));
        ASSERT_TRUE(worker.WaitFor(std::chrono::seconds(120)));
        ASSERT_GE(seen.size(), 4u);
        EXPECT_EQ(seen[0].Position, 2);
        EXPECT_EQ(seen[0].Status, "Getting list of possible legs based on optimization limits...");
        EXPECT_EQ(seen[1].Position, 3);
        EXPECT_EQ(seen[2].Status, "Optimizing leg R0");
        // One 3 is the position reported just before the first leg, the other is the number of
        // legs. The last report has to fill the range exactly.
        EXPECT_EQ(seen.back().Position, 3 + 3);
        EXPECT_EQ(seen.back().Range, 3 + 3);
        // Each leg's result is the plain walk's.
        Candidates candidates(s.view, limits);
        // Finish is not called in this block, so the legs still hold their inputs. The plain walk
        // can start from them here, and so can the cancelled run below.
        for (std::size_t i = 0; i < legs.size(); ++i) {
            auto copy = legs[i]->MakeWorkingCopy();
            COptimizeLeg plain(candidates.legs, candidates.diagonals, limits, *copy);
            plain.OptimizePlain();
            EXPECT_EQ(run.WorkingCopies()[i]->Calc.LegSectionId, copy->Calc.LegSectionId);
            EXPECT_EQ(run.WorkingCopies()[i]->Calc.DiagonalBracePoints, copy->Calc.DiagonalBracePoints);
            EXPECT_EQ(run.WorkingCopies()[i]->Calc.LegRedundantLabels, copy->Calc.LegRedundantLabels);
        }
    }
    // Cancel: the sink holds the run until the owner stops the worker.
    const int before = legs[0]->Calc.LegSectionId;
    const std::uint16_t bracesBefore = legs[0]->Calc.LegBracePoints;
    CLegOptimizationRun run(s.view, legs, limits);
    // Set by the sink and polled by the test on its own thread, hence atomic.
    std::atomic<bool> entered{false};
    CWorker worker;
    ASSERT_TRUE(run.Start(worker,
                          [&entered](const LegOptimizationProgress&) {
                              // Holding the first report keeps the run from ending before Stop is
                              // called. Without the wait a fast run could complete first, and the
                              // outcome would not be Cancelled.
                              entered = true;
                              while (!WorkerStopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                          },
                          8));
    while (!entered) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Called only once the sink has been entered, so the stop hits a run in progress and not one
    // that has yet to begin.
    worker.Stop();
    s.services.messages.shown.clear();
    EXPECT_EQ(run.Finish(legs), CLegOptimizationRun::Outcome::Cancelled);
    EXPECT_TRUE(s.services.messages.Texts().empty());
    EXPECT_EQ(legs[0]->Calc.LegSectionId, before);
    EXPECT_EQ(legs[0]->Calc.LegBracePoints, bracesBefore);
}

// The designer keeps its search threads from one run to the next: runs of
// several legs and of one leg (whose trials then go side by side) on the same
// kept threads give the plain walk's designs, and the threads started stay
// within what the largest run needs, however many runs follow.
TEST(LegOptimization, KeptThreadsServeRunAfterRunWithThePlainWalksDesigns)
{
    Sample s;
    std::mt19937 random(48);
    std::vector<std::unique_ptr<CLegDesignerLeg>> owned;
    for (int i = 0; i < 3; ++i) owned.push_back(MakeLeg(s.view, RandomLeg(random, i)));
    const LegOptimizationData limits = Limits("All single angles with leg width = 5 inches",
                                              "All single angles with leg width = 2 1/2 inches");
    Candidates candidates(s.view, limits);
    // Declared outside the loops, so the same threads are handed to all nine runs.
    CLegSearchThreads keep;
    struct Case {
        std::size_t legs;
        int threads;
    };
    // Three legs on 8: 3 searchers beside the monitor, 1 trial helper each;
    // one leg on 8: 1 searcher with 7 trial helpers (on whichever trial pool).
    const int mostEverNeeded = 3 + 7 + 1 + 1;
    for (int round = 0; round < 3; ++round) {
        // The cases change the shape of the run each time: several legs with threads to spare, one
        // leg with many helpers, then fewer threads than legs. The next round goes back to the
        // first shape on the threads that are left.
        for (const Case& c : {Case{3, 8}, Case{1, 8}, Case{3, 2}}) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", " << c.legs << " legs on " << c.threads);
            std::vector<CLegDesignerLeg*> legs;
            for (std::size_t i = 0; i < c.legs; ++i) legs.push_back(owned[i].get());
            CLegOptimizationRun run(s.view, legs, limits);
            EXPECT_EQ(run.Run({}, {}, c.threads, &keep), CLegOptimizationRun::Outcome::Completed);
            for (std::size_t i = 0; i < legs.size(); ++i) {
                // The runs are never finished into the legs, so each round starts from the same
                // inputs and the plain walk stays a fair reference.
                auto copy = legs[i]->MakeWorkingCopy();
                COptimizeLeg plain(candidates.legs, candidates.diagonals, limits, *copy);
                plain.OptimizePlain();
                const CLegDesignCalc& got = run.WorkingCopies()[i]->Calc;
                EXPECT_EQ(got.LegSectionId, copy->Calc.LegSectionId);
                EXPECT_EQ(got.DiagonalSectionId, copy->Calc.DiagonalSectionId);
                EXPECT_EQ(got.LegBracePoints, copy->Calc.LegBracePoints);
                EXPECT_EQ(got.DiagonalBracePoints, copy->Calc.DiagonalBracePoints);
                EXPECT_EQ(got.LegRedundantLabels, copy->Calc.LegRedundantLabels);
                EXPECT_EQ(got.DiagonalRedundantLabels, copy->Calc.DiagonalRedundantLabels);
            }
        }
        EXPECT_GT(keep.StartedThreads(), 0);
        EXPECT_LE(keep.StartedThreads(), mostEverNeeded);
    }
}

TEST(LegOptimization, CommandChecks)
{
    Sample s;
    EXPECT_EQ(LegOptimizationEmptyListMessage(true), "Please select one or more legs to optimize.");
    EXPECT_EQ(LegOptimizationEmptyListMessage(false), "Error - no legs found.");
    LegSpec zero;
    // Only the leg force is 0; the diagonal keeps its default of 5. One such leg in the list is
    // enough for the answer true.
    zero.legForce = 0;
    auto a = MakeLeg(s.view, LegSpec{});
    auto b = MakeLeg(s.view, zero);
    EXPECT_FALSE(AnyLegWithZeroForce({a.get()}));
    EXPECT_TRUE(AnyLegWithZeroForce({a.get(), b.get()}));
}

// There is one result and two legs, and the leg with the matching name comes second. Matching by
// position would change N2 instead of N1.
TEST(LegOptimization, ResultsApplyByName)
{
    Sample s;
    LegSpec legSpec;
    legSpec.name = "N1";
    auto target = MakeLeg(s.view, legSpec);
    auto other = MakeLeg(s.view, legSpec);
    other->Calc.SetText(CLegDesignCalc::kName, "N2");
    std::vector<std::unique_ptr<CLegDesignerLeg>> copies;
    copies.push_back(target->MakeWorkingCopy());
    copies.back()->Calc.LegSectionId = SectionId("L6x6x1/2");
    copies.back()->Calc.LegBracePoints = 3;
    copies.back()->Calc.LegRedundantLabels = {"R3", "R3"};
    copies.back()->Calc.DiagonalBracePoints = 2;
    copies.back()->Calc.LegForce = 999;  // forces are not results
    copies.back()->Calc.Reset();
    ApplyOptimizationResults(copies, {other.get(), target.get()});
    EXPECT_EQ(target->Calc.LegSectionId, SectionId("L6x6x1/2"));
    EXPECT_EQ(target->Calc.LegBracePoints, 3);
    EXPECT_EQ(target->Calc.DiagonalBracePoints, 2);
    EXPECT_EQ(target->Calc.LegRedundantLabels, (StringList{"R3", "R3"}));
    EXPECT_EQ(target->Calc.LegForce, 50);
    // The section pointer in Data has to follow the new id, not just the id in Calc.
    EXPECT_EQ(target->Data.LegSection, DatabaseSection("L6x6x1/2"));
    EXPECT_EQ(other->Calc.LegBracePoints, 1) << "another name is left alone";
}

TEST(LegOptimization, EqualTotalsGoToTheFirstInOrder)
{
    Sample s;
    // A model section identical to a database one but for its id weighs the same,
    // so every combination with it ties with the database section's.
    const CSectionV9* original = DatabaseSection("L2-1/2x2-1/2x3/16");
    auto twin = std::make_unique<CSectionV9>(*original);
    twin->SectionId = 65001;
    twin->Description = "Twin";
    // The bare pointer is taken before the twin is moved into the model. The move passes on
    // ownership and leaves the object where it is, so the pointer stays valid as long as the model
    // holds it.
    const CSectionV9* copy = twin.get();
    s.model->SectionList.push_back(std::move(twin));
    // Shows that the id leads to the twin and not to another section, without which the tie below
    // would prove nothing.
    ASSERT_EQ(s.view.FindSectionById(65001), copy);
    const LegOptimizationData limits = Limits("All single angles with leg width = 5 inches", "All");
    std::vector<const CSectionV9*> legs;
    BuildCandidateSectionList(s.view, limits.LegSection, legs, false);
    // Both orders are tried because a tie settled by id, name or address could agree with one of
    // them by chance, but not with both.
    for (const auto& order : {std::vector<const CSectionV9*>{original, copy}, std::vector<const CSectionV9*>{copy, original}}) {
        auto leg = MakeLeg(s.view, LegSpec{});
        COptimizeLeg search(legs, order, limits, *leg);
        // With four threads the second section may be finished before the first. The tie must
        // still go by the order of the list and not by time.
        search.Optimize(4);
        ASSERT_TRUE(search.Found());
        EXPECT_EQ(search.Choice().DiagonalSection, order.front()) << "the one reached first wins a tie";
        auto plainLeg = MakeLeg(s.view, LegSpec{});
        COptimizeLeg plain(legs, order, limits, *plainLeg);
        plain.OptimizePlain();
        EXPECT_EQ(plain.Choice(), search.Choice());
    }
}

// Each case spoils one input of a valid leg and expects the message to name that value. The height
// case sets top, height and bottom to 0 together, since their sum is what counts; the stub keeps
// its 0.5 and does not help. The last case changes nothing and expects an empty text, which means
// the leg can be searched.
TEST(LegOptimization, LegsThatCannotBeSearchedNameTheValue)
{
    Sample s;
    struct Case {
        std::function<void(LegSpec&)> change;
        const char* cause;
    };
    const Case cases[] = {
        {[](LegSpec& l) { l.legMaterial = 99; }, "The leg material (99) is not defined."},
        {[](LegSpec& l) { l.diagonalMaterial = 0; }, "The diagonal material (0) is not defined."},
        {[](LegSpec& l) { l.width = -1; }, "The leg width (-1 ft) is not above 0."},
        {[](LegSpec& l) { l.slope = 0; }, "The leg slope (0) is not above 0."},
        {[](LegSpec& l) { l.top = 0; l.height = 0; l.bottom = 0; }, "The leg height (0 ft) is not above 0."},
        {[](LegSpec&) {}, ""},
    };
    for (const Case& c : cases) {
        // A new LegSpec for each case keeps one case's bad value out of the next.
        LegSpec legSpec;
        c.change(legSpec);
        auto leg = MakeLeg(s.view, legSpec);
        const std::string blocker = LegOptimizationBlocker(*leg);
        if (*c.cause == '\0') {
            EXPECT_EQ(blocker, "");
        } else {
            EXPECT_EQ(blocker, std::string("Error detected - no adequate sections were found for leg T1\n\n") + c.cause);
        }
    }
}
