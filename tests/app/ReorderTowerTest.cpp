// Reorder Model over whole towers: the reordered model is the same structure
// (joints within 1/8 inch, members under their new numbers, reactions), keeps
// every comment, and one Undo gives back the model's bytes.
#include "app/ModelDocument.h"
#include "modeltools/ReorderModel.h"
#include "modeltools/ReorderModelCommand.h"
#include "analysis/Analysis.h"
#include "model/Config.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/ModelData.h"
#include "model/RecordTokenizer.h"
#include "model/ReferenceData.h"
#include "modelfile/CheckModelFile.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"
#include "support/SyntheticTower.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>

namespace {

namespace fs = std::filesystem;

// The directory macros must be defined by the build as string literals; std::string is built from
// them before the rest is appended.
std::string Fixture(const std::string& name) { return std::string(QUARB_FIXTURES_DIR) + "/reorder/" + name; }
std::string Example(const std::string& name) { return std::string(QUARB_EXAMPLES_DIR) + "/" + name; }

// The trailing comments and comment lines of a model's lines, sorted.
StringList Comments(const StringList& lines)
{
    StringList comments;
    for (const std::string& line : lines) {
        // A line that is wholly a comment is kept in one piece, commas included. Only trailing
        // comments are split, since folding joins those.
        if (!line.empty() && line[0] == '/') {
            comments.push_back(line);
            continue;
        }
        StringList parts;
        std::string comment = GetLineComment(line);
        SplitList(comment, parts); // folded records join their comments with ", "
        for (std::string& part : parts)
            if (!part.empty()) comments.push_back(part);
    }
    // Sorting takes the position of the lines out of the comparison. Duplicates stay in the list,
    // so losing one of two equal comments still shows.
    std::sort(comments.begin(), comments.end());
    return comments;
}

// Old joint label -> new joint label of every joint of one configuration,
// matched by place within 1/8 inch. Fails the test when a joint has no match.
std::map<int, int> MatchJoints(CConfig& before, CConfig& after)
{
    std::map<int, int> map;
    EXPECT_EQ(before.JointCount(), after.JointCount());
    for (const auto& joint : before.Joints) {
        const CJoint* match = after.FindJointAt(joint->X, joint->Y, joint->Z);
        // A joint without a match is reported and skipped, so one run lists every such joint. It
        // gets no entry in the map, which Members() and the reaction check have to allow for.
        if (!match) {
            ADD_FAILURE() << "joint " << joint->Joint << " at " << joint->X << ", " << joint->Y << ", " << joint->Z
                          << " is missing after the reorder";
            continue;
        }
        // Coordinates are in feet, and the factor 12 brings the distance to inches for the 1/8
        // inch limit.
        EXPECT_LT(std::hypot(match->X - joint->X, match->Y - joint->Y, match->Z - joint->Z) * 12.0, 0.125);
        map[joint->Joint] = match->Joint;
    }
    return map;
}

using MemberKey = std::tuple<std::string, int, int>;

// Lists the members as label, lower joint and higher joint, sorted, so neither the order of the
// lines nor a member's direction matters. With a map the old joints are first translated to new
// ones; without one the labels are taken as they stand.
std::vector<MemberKey> Members(CConfig& config, const std::map<int, int>* map)
{
    std::vector<MemberKey> keys;
    for (const auto& m : config.Members) {
        int a = m->JtA;
        int b = m->JtB;
        if (map) {
            // An old joint that has no new number becomes negative. Such a key matches no member
            // of the reordered model, so the lists differ instead of at() throwing.
            a = map->count(a) ? map->at(a) : -a;
            b = map->count(b) ? map->at(b) : -b;
        }
        keys.emplace_back(m->Member, std::min(a, b), std::max(a, b));
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Every configuration of after is the configuration of before renumbered.
std::vector<std::map<int, int>> ExpectSameStructure(CModelData& before, CModelData& after)
{
    // Entry n - 1 belongs to configuration n. A configuration that is null on either side still
    // adds an empty map, so the entries behind it keep their places.
    std::vector<std::map<int, int>> maps;
    EXPECT_EQ(before.ComponentConfigurationCount(), after.ComponentConfigurationCount());
    for (int n = 1; n <= before.ComponentConfigurationCount(); ++n) {
        CConfig* c0 = before.GetComponentConfigurationConfig(n);
        CConfig* c1 = after.GetComponentConfigurationConfig(n);
        EXPECT_EQ(c0 == nullptr, c1 == nullptr) << "configuration " << n;
        if (!c0 || !c1) {
            maps.emplace_back();
            continue;
        }
        maps.push_back(MatchJoints(*c0, *c1));
        EXPECT_EQ(Members(*c0, &maps.back()), Members(*c1, nullptr)) << "configuration " << n;
    }
    return maps;
}

bool Analyse(CModelData& model)
{
    // The engine is pointed at this model before it runs. Progress is discarded, and the return
    // value tells whether the run left valid results.
    model.AnalysisEngine->Model = &model;
    model.AnalysisEngine->RunAnalysis([](const ProgressLine&) {});
    return model.AnalysisEngine->ResultsValid.load() != 0;
}

// Needs the maps from ExpectSameStructure to find each old reaction under its joint's new number.
// It returns void because the fatal assertions require that; one that fails ends this function,
// not the calling test.
void ExpectSameReactions(CModelData& before, CModelData& after, const std::vector<std::map<int, int>>& maps)
{
    ASSERT_TRUE(Analyse(before));
    ASSERT_TRUE(Analyse(after));
    int compared = 0;
    for (int n = 1; n <= before.ComponentConfigurationCount(); ++n) {
        CConfig* c0 = before.GetComponentConfigurationConfig(n);
        CConfig* c1 = after.GetComponentConfigurationConfig(n);
        if (!c0 || !c1) continue;
        // The largest force component of the configuration sets one tolerance for all its
        // reactions: with 50 as the largest, values may differ by 0.05. A tolerance relative to
        // each value would be too tight for components near zero.
        double scale = 0.0;
        for (const Reaction& r : c0->Reactions.Reactions())
            scale = std::max({scale, std::fabs(r.FX), std::fabs(r.FY), std::fabs(r.FZ)});
        for (const Reaction& r : c0->Reactions.Reactions()) {
            const auto it = maps[static_cast<std::size_t>(n - 1)].find(r.Joint);
            ASSERT_NE(it, maps[static_cast<std::size_t>(n - 1)].end());
            const Reaction* s = c1->Reactions.FindReaction(it->second, r.LoadCase);
            ASSERT_NE(s, nullptr) << "reaction at joint " << r.Joint << " load case " << r.LoadCase;
            // Within 0.1 % of the largest reaction component.
            EXPECT_NEAR(s->FX, r.FX, 1e-3 * scale);
            EXPECT_NEAR(s->FY, r.FY, 1e-3 * scale);
            EXPECT_NEAR(s->FZ, r.FZ, 1e-3 * scale);
            ++compared;
        }
        // The loop looks only from the old reactions to the new, so equal counts are needed to
        // rule out extra ones.
        EXPECT_EQ(c0->Reactions.Reactions().size(), c1->Reactions.Reactions().size());
    }
    // Without this the test would pass when no configuration had reactions to compare.
    EXPECT_GT(compared, 0);
}

// Opens a temporary copy of a model, so the source file is never written, and records its text and
// lines before the reorder for the later comparisons. The destructor deletes the copy.
struct ReorderedTower {
    ScopedFakeServices services;
    CModelDocument doc;
    std::string before;
    StringList beforeLines;
    fs::path copy;

    explicit ReorderedTower(const std::string& source)
    {
        LoadReferenceData();
        copy = fs::temp_directory_path() / ("quarb-reorder-" + fs::path(source).filename().string());
        // Overwriting lets a run succeed even when an earlier one ended without deleting its copy.
        fs::copy_file(source, copy, fs::copy_options::overwrite_existing);
        ModelFileCheckResult check;
        EXPECT_TRUE(doc.Open(copy.string(), check));
        EXPECT_TRUE(check.passed);
        before = doc.File().GetFileText();
        doc.File().GetAllLines(beforeLines);
    }
    ~ReorderedTower() { fs::remove(copy); }

    bool Reorder()
    {
        // The callback plays the user. Only Reorder is offered at first; after the run Reorder is
        // gone, Cancel is shown, and OK appears only if the run succeeded. The result is handed
        // back to the command as the user's answer.
        return ReorderModelCommand(doc, [](CReorderModelDialogModel& dialog) {
            EXPECT_TRUE(dialog.ReorderShown());
            EXPECT_FALSE(dialog.OkShown());
            const bool ok = dialog.Reorder();
            EXPECT_FALSE(dialog.ReorderShown());
            EXPECT_TRUE(dialog.CancelShown());
            EXPECT_EQ(dialog.OkShown(), ok);
            return ok;
        });
    }
};

} // namespace

TEST(ReorderTower, TheCodedTowerIsTheSameTowerUnderNewNumbersAndUndoGivesBackItsBytes)
{
    ReorderedTower tower(Fixture("coded-tower.quarb"));
    ASSERT_TRUE(tower.Reorder()) << ::testing::PrintToString(tower.services.messages.Texts());
    // The whole reorder must count as a single step, or one Undo would not bring the bytes back at
    // the end.
    EXPECT_EQ(tower.doc.UndoCount(), 1u);
    EXPECT_TRUE(tower.doc.IsModified());
    StringList after;
    tower.doc.File().GetAllLines(after);
    EXPECT_NE(after, tower.beforeLines);
    EXPECT_EQ(Comments(after), Comments(tower.beforeLines));

    // The joints come back as records with codes, numbered from the top.
    const StringList joints = [&] {
        StringList lines;
        tower.doc.File().GetFileStrings(1, 11, lines);
        return lines;
    }();
    ASSERT_FALSE(joints.empty());
    // Code 2 mirrors X, so this one record stands for joints 1 and 2 at X = 1.5 and -1.5.
    EXPECT_EQ(joints.front(), "Joint = 1; Icd = 2; X = 1.5; Y = 0; Z = 34; / peaks");

    // The reordered file loads without input errors and passes the checker.
    const fs::path saved = fs::temp_directory_path() / "quarb-reorder-coded-saved.quarb";
    // Saving goes to another path, so the copy on disk still holds the model as it was and can be
    // loaded below as the original.
    ASSERT_TRUE(tower.doc.Save(saved.string()));
    EXPECT_TRUE(CheckModelFile(saved.string()).passed);
    EXPECT_TRUE(tower.doc.Model().GetCheckerErrors().empty()) << ::testing::PrintToString(tower.doc.Model().GetCheckerErrors());

    CModelData original;
    CModelFile originalFile(&original);
    ASSERT_TRUE(originalFile.LoadFile(tower.copy.string()));
    CModelData reordered;
    CModelFile reorderedFile(&reordered);
    ASSERT_TRUE(reorderedFile.LoadFile(saved.string()));
    fs::remove(saved);
    const auto maps = ExpectSameStructure(original, reordered);
    ExpectSameReactions(original, reordered, maps);

    // Undo comes last because it would take away the reordered state the checks above look at.
    ASSERT_TRUE(tower.doc.Undo());
    EXPECT_EQ(tower.doc.File().GetFileText(), tower.before);
    // Compares with the fixture's raw bytes too, which shows that opening the file did not itself
    // change the text.
    EXPECT_EQ(tower.before, ReadBytes(Fixture("coded-tower.quarb")));
}

TEST(ReorderTower, TheSampleTowersAreReorderedIntoTheSameStructure)
{
    for (const char* name : {"suspension-tower.quarb", "frame-model.quarb"}) {
        SCOPED_TRACE(name);
        ReorderedTower tower(Example(name));
        ASSERT_TRUE(tower.Reorder()) << ::testing::PrintToString(tower.services.messages.Texts());
        StringList after;
        tower.doc.File().GetAllLines(after);
        EXPECT_EQ(Comments(after), Comments(tower.beforeLines));
        EXPECT_TRUE(tower.doc.Model().GetCheckerErrors().empty());
        CModelData original;
        CModelFile originalFile(&original);
        ASSERT_TRUE(originalFile.LoadFile(Example(name)));
        // Compares against the document's live model, without a save and reload in between.
        const auto maps = ExpectSameStructure(original, tower.doc.Model());
        ExpectSameReactions(original, tower.doc.Model(), maps);
        ASSERT_TRUE(tower.doc.Undo());
        EXPECT_EQ(tower.doc.File().GetFileText(), tower.before);
    }
}

TEST(ReorderTower, TheSyntheticTowerWithLegExtensionsIsTheSameStructure)
{
    for (const bool frame : {false, true}) {
        SCOPED_TRACE(frame ? "frame" : "truss");
        SyntheticTowerOptions options;
        options.frame = frame;
        options.panels = 6;
        options.faceDivisions = 4;
        options.legs = 2;
        options.loadCases = 2;
        const fs::path source = fs::temp_directory_path() / "quarb-reorder-synthetic-source.quarb";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before it is copied. Binary mode keeps the line ends as generated.
        std::ofstream(source, std::ios::binary) << MakeSyntheticTower(options);
        {
            // The copy's name gets a prefix of its own, so it does not collide with the source in
            // the same directory. The inner block ends the tower, and deletes its copy, before the
            // source is removed.
            ReorderedTower tower(source.string());
            ASSERT_TRUE(tower.Reorder()) << ::testing::PrintToString(tower.services.messages.Texts());
            CModelData original;
            CModelFile originalFile(&original);
            ASSERT_TRUE(originalFile.LoadFile(source.string()));
            const auto maps = ExpectSameStructure(original, tower.doc.Model());
            ExpectSameReactions(original, tower.doc.Model(), maps);
            StringList after;
            tower.doc.File().GetAllLines(after);
            EXPECT_LT(after.size(), tower.beforeLines.size() * 2); // folded back, not left explicit
        }
        fs::remove(source);
    }
}
