// The designer's warning lines, and the sample tower's legs as the designer
// builds them and hands them back to the document's leg rewrite.
#include "leg/LegRewrite.h"
#include "app/ModelDocument.h"
#include "design/legdesigner/LegWarnings.h"
#include "model/Leg.h"
#include "model/Material.h"
#include "model/NumberText.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"
#include "support/TestFiles.h"

#include "LegFixtures.h"

#include <gtest/gtest.h>

using namespace legtest;

namespace {

// Builds designer legs from a LegSpec over the sample model and compares their warning lines with
// literal text, or with text formatted from the leg's own calculated values. Sample declares the
// model before the view made from it, so the view is destroyed first. The record tests go the
// other way: legs made from an opened document's model pass through UpdateRewriteData into
// ModifyLegs, and the rewritten document is compared with a fresh sample model and with the result
// of a second rewrite.
struct Sample {
    ScopedFakeServices services;
    std::unique_ptr<CModelData> model = SampleModel();
    CLegDesignModel view{*model};
};

// Starts from an empty list on each call, so the result holds the lines of this one leg and can be
// compared as a whole.
StringList Warnings(CLegDesignerLeg& leg)
{
    StringList lines;
    GetLegWarnings(lines, leg);
    return lines;
}

} // namespace

TEST(LegWarnings, LinesOfOneLeg)
{
    Sample s;
    struct Case {
        const char* what;
        std::function<void(LegSpec&)> change;
        // The full list in its order: a missing, extra or reordered line fails the case.
        StringList expected;
    };
    // The default forces are 50 and 5 kips, as the texts show. With width 0 both capacities are 0,
    // so 50 > 0 and 5 > 0 add capacity lines. The unused leg has force 0 as well, and 0 > 0 is
    // false, so only the "invalid ... specified" lines appear.
    const Case cases[] = {
        {"a sound leg", [](LegSpec&) {}, {}},
        {"width 0: invalid, so a positive force exceeds 0 kips",
         [](LegSpec& l) { l.width = 0; },
         {"T1 - Invalid width", "T1 - leg capacity (0 kips) is less than the leg force (50 kips)",
          "T1 - diagonal capacity (0 kips) is less than the diagonal force (5 kips)"}},
        {"an unused leg: width and slope 0",
         [](LegSpec& l) { l.width = 0; l.slope = 0; l.legForce = 0; l.diagonalForce = 0; },
         {"T1 - Invalid width", "T1 - Invalid slope", "T1 - invalid leg force specified",
          "T1 - invalid diagonal force specified"}},
        {"negative heights",
         [](LegSpec& l) { l.top = -1; l.bottom = -0.5; l.height = 9; },
         {"T1 - Invalid Top Height", "T1 - Invalid Bottom Height"}},
        {"force exactly 0: no capacity line", [](LegSpec& l) { l.legForce = 0; }, {"T1 - invalid leg force specified"}},
    };
    for (const Case& c : cases) {
        // A fresh LegSpec per case keeps one case's change out of the next.
        LegSpec legSpec;
        legSpec.legRedundants = {"R2", "R2"};
        legSpec.diagonalRedundants = {"R2", "R2", "R2"};
        c.change(legSpec);
        auto leg = MakeLeg(s.view, legSpec);
        EXPECT_EQ(Warnings(*leg), c.expected) << c.what;
    }
}

// The expected lines are formatted from the calculator's own results, so this test pins the limits
// and the wording and leaves the calculated numbers themselves open.
TEST(LegWarnings, WeakSlenderAndRedundantLines)
{
    Sample s;
    LegSpec legSpec;
    // A tall leg of light angles under a 20000 kip force goes past the leg's capacity and both
    // slenderness limits, 120 for the leg and 200 for its diagonal.
    legSpec.height = 60;
    legSpec.legSection = "L3x3x3/16";
    legSpec.diagonalSection = "L2x2x3/16";
    legSpec.legForce = 20000;
    legSpec.diagonalForce = 40;
    legSpec.legRedundants = {"Def", "Def"};
    legSpec.diagonalRedundants = {"Def", "Def", "Def"};
    auto leg = MakeLeg(s.view, legSpec);
    CLegDesignCalc& c = leg->Calc;
    const StringList lines = Warnings(*leg);
    // Matches a complete line anywhere in the list; the order is not checked here.
    const auto has = [&lines](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has(Format("T1 - leg capacity (%g kips) is less than the leg force (%g kips)", c.LegCapacity(), 20000.0)));
    EXPECT_TRUE(has(Format("T1 - leg slenderness ratio (%g) is greater than %g", c.LegKlr(), 120.0)));
    EXPECT_TRUE(has(Format("T1 - diagonal slenderness ratio (%g) is greater than %g", c.DiagonalKlr(), 200.0)));
    // The checks in the loop run only for redundants over a limit. These flags make the test fail
    // if no redundant reached the first two branches, where it would otherwise pass without
    // checking them.
    bool slender = false, weak = false;
    for (const auto* list : {&c.LegRedundants(), &c.DiagonalRedundants()})
        for (const auto& r : *list) {
            // The comparison is strict, so a ratio of exactly 250 calls for no line.
            if (r->Klr > 250) {
                slender = true;
                EXPECT_TRUE(has(Format("%s - slenderness ratio (%g) is greater than %g", r->Label.c_str(), r->Klr, 250.0)));
            }
            if (r->RequiredStrength > r->Strength) {
                weak = true;
                EXPECT_TRUE(has(Format("%s - strength (%g kips) is than (Pr %g kips)", r->Label.c_str(), r->Strength,
                                       r->RequiredStrength)));
            }
            if (r->WorkerLoadRatio > 1) {
                EXPECT_TRUE(has(Format("%s - worker load stress ratio (%g) is greater than 1.0)", r->Label.c_str(),
                                       r->WorkerLoadRatio)));
            }
        }
    EXPECT_TRUE(slender);
    EXPECT_TRUE(weak);
}

TEST(LegWarnings, TheDesignerListsEveryLegOrSaysNone)
{
    Sample s;
    LegSpec sound;
    sound.legRedundants = {"R2", "R2"};
    sound.diagonalRedundants = {"R2", "R2", "R2"};
    auto a = MakeLeg(s.view, sound);
    EXPECT_EQ(GetDesignerWarnings({a.get()}), StringList{"No warnings detected"});
    LegSpec bad = sound;
    bad.name = "T2";
    bad.slope = 0;
    auto b = MakeLeg(s.view, bad);
    LegSpec worse = bad;
    // A copy of the bad leg under another name, so the two legs differ only in their label.
    worse.name = "T3";
    auto c = MakeLeg(s.view, worse);
    // The sound leg comes first and adds nothing, so T3 must open the list and T2 must close it.
    // Sorting by name would swap them.
    const StringList lines = GetDesignerWarnings({a.get(), c.get(), b.get()});
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().substr(0, 2), "T3") << "legs in list order, not sorted";
    EXPECT_EQ(lines.back().substr(0, 2), "T2");
}

TEST(LegDesignerRecords, SampleLegsAreValidAndRewriteUnchanged)
{
    ScopedFakeServices services;
    const auto path = TempPath("tower.quarb");
    // Works on a copy because ModifyLegs changes the document; overwriting lets a copy left by a
    // stopped run be replaced.
    std::filesystem::copy_file(std::filesystem::path(QUARB_EXAMPLES_DIR) / "suspension-tower.quarb", path,
                               std::filesystem::copy_options::overwrite_existing);
    CModelDocument doc;
    ModelFileCheckResult check;
    ASSERT_TRUE(doc.Open(path.string(), check));
    // Collects the document's lines that begin with "Leg", with or without a two-space indent, in
    // file order. rfind with position 0 is a prefix test.
    const auto legBlocks = [&doc] {
        StringList lines, legs;
        doc.File().GetAllLines(lines);
        for (const std::string& line : lines)
            if (line.rfind("Leg", 0) == 0 || line.rfind("  Leg", 0) == 0) legs.push_back(line);
        return legs;
    };
    // Generates the component configurations before making the view, then builds one designer leg
    // for each leg of the model. The view goes out through the parameter because the legs are
    // built on it and it has to outlive them.
    const auto records = [&doc](std::unique_ptr<CLegDesignModel>& view) {
        CModelData& model = doc.Model();
        model.GenerateAllComponentConfigurations();
        view = std::make_unique<CLegDesignModel>(model);
        std::vector<std::unique_ptr<CLegDesignerLeg>> legs;
        // Legs are numbered from 1, and a number without a leg is passed over.
        for (int i = 1; i <= model.LegCount(); ++i)
            if (const CLeg* leg = model.GetLeg(i)) legs.push_back(MakeLegDesignerLeg(*view, *leg, 100, 10));
        return legs;
    };
    std::unique_ptr<CLegDesignModel> view;
    auto legs = records(view);
    ASSERT_EQ(legs.size(), 3u);
    std::vector<LegDataStruct> data;
    for (const auto& leg : legs) {
        // The geometry is built before validity, width, slope and weight are read from the
        // calculator.
        leg->Calc.BuildGeometry();
        EXPECT_FALSE(leg->Calc.IsInvalid()) << leg->Name();
        EXPECT_GT(leg->Calc.Width, 0.0);
        EXPECT_GT(leg->Calc.Slope, 0.0);
        EXPECT_GT(leg->Calc.GetValue(CLegDesignCalc::kTotalWeight), 0.0);
        data.push_back(leg->UpdateRewriteData());
    }
    const StringList before = legBlocks();
    // Compares two separate models by value: sections by description, materials by number. An
    // ASSERT in here leaves only this lambda, not the test.
    const auto sameLegs = [](const CModelData& a, const CModelData& b) {
        ASSERT_EQ(a.LegCount(), b.LegCount());
        for (int i = 1; i <= a.LegCount(); ++i) {
            const CLeg& x = *a.GetLeg(i);
            const CLeg& y = *b.GetLeg(i);
            EXPECT_EQ(x.Leg, y.Leg);
            EXPECT_EQ(x.Height, y.Height);
            EXPECT_EQ(x.LegSection->Description, y.LegSection->Description);
            EXPECT_EQ(x.Material->Mat, y.Material->Mat);
            EXPECT_EQ(x.DiagonalSection->Description, y.DiagonalSection->Description);
            EXPECT_EQ(x.DiagonalMaterial->Mat, y.DiagonalMaterial->Mat);
            EXPECT_EQ(x.Pattern, y.Pattern);
            EXPECT_EQ(x.BracePoints, y.BracePoints);
            EXPECT_EQ(x.DiagonalPattern, y.DiagonalPattern);
            EXPECT_EQ(x.DiagonalBracePoints, y.DiagonalBracePoints);
            EXPECT_EQ(x.DiagonalStaggerFactor, y.DiagonalStaggerFactor);
            // Compares all eight label positions, whatever number the leg's pattern uses.
            for (int n = 1; n <= 8; ++n) {
                EXPECT_EQ(x.GetLegRedundant(n), y.GetLegRedundant(n)) << x.Leg << " " << n;
                EXPECT_EQ(x.GetDiagonalRedundant(n), y.GetDiagonalRedundant(n)) << x.Leg << " " << n;
            }
            StringList xb, yb;
            x.GetBoltLines(&xb);
            y.GetBoltLines(&yb);
            EXPECT_EQ(xb, yb);
        }
    };
    // Loaded apart from the document, so the rewrite below cannot touch the reference.
    auto original = SampleModel();
    ASSERT_TRUE(ModifyLegs(doc, data));
    EXPECT_TRUE(services.messages.Texts().empty());
    sameLegs(*original, doc.Model());
    // The records of the rewritten model write the very same blocks again.
    const StringList once = legBlocks();
    // A second view of its own: reusing the first variable would destroy the view that the first
    // legs were built on.
    std::unique_ptr<CLegDesignModel> again;
    auto second = records(again);
    std::vector<LegDataStruct> secondData;
    for (const auto& leg : second) secondData.push_back(leg->UpdateRewriteData());
    ASSERT_TRUE(ModifyLegs(doc, secondData));
    EXPECT_EQ(legBlocks(), once);
    // The first rewrite does change the text, so stability is checked between the first and second
    // rewrite and not against the file as opened.
    EXPECT_NE(before, once) << "materials are written by number only";
    // With an error code, remove does not throw, so a file that is already gone cannot fail the
    // test.
    std::error_code ec;
    std::filesystem::remove(path, ec);
    std::filesystem::remove(doc.EditCopyPath(), ec);
}

TEST(LegDesignerRecords, ALegThatCannotBeComputedKeepsItsRedundantsForTheRewrite)
{
    Sample s;
    LegSpec legSpec;
    legSpec.width = 0;  // invalid: no redundant records
    legSpec.legRedundants = {"R2", "R3"};
    legSpec.diagonalRedundants = {"R4"};
    auto leg = MakeLeg(s.view, legSpec);
    // Asks for the rewrite data although the leg is invalid: the labels must come back exactly as
    // given, without "Def" added, or a rewrite would change the leg's redundants.
    const LegDataStruct& data = leg->UpdateRewriteData();
    EXPECT_TRUE(leg->Calc.IsInvalid());
    EXPECT_EQ(data.LegRedundants, (StringList{"R2", "R3"}));
    EXPECT_EQ(data.DiagonalRedundants, StringList{"R4"});
    EXPECT_EQ(data.LegSection, DatabaseSection("L8x8x1/2")) << "resolved before the checks";

    legSpec.width = 1;  // valid: one line per record, "Def" past the given labels
    auto valid = MakeLeg(s.view, legSpec);
    // This leg has three diagonal records but one label was given, so R4 is followed by two "Def"
    // entries.
    EXPECT_EQ(valid->UpdateRewriteData().DiagonalRedundants, (StringList{"R4", "Def", "Def"}));
}
