// The member design tools on the sample tower: the full tower optimisation run
// (its lines, the chain written on its root's line only, one undo step,
// checker errors, cancel during either analysis), the member optimisation
// window's state (rows, title, Update Only on one and on several groups, a
// failing search) and the member capacity calculator (inputs, lists, the
// ASCE 10-97 column formula, the printed page).
#include "analysis/RedundantDesign.h"
#include "app/Application.h"
#include "memberdesign/CapacityCalculatorState.h"
#include "memberdesign/FullTowerHost.h"
#include "app/LimitCurveEdits.h"
#include "memberdesign/MemberOptimisationState.h"
#include "app/ModelDocument.h"
#include "design/FullTowerOptimisation.h"
#include "design/SectionSearch.h"
#include "model/Body.h"
#include "model/MaterialData.h"
#include "model/Material.h"
#include "model/MemberGroup.h"
#include "model/MemberGroupFieldRules.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "model/ReferenceData.h"
#include "model/SectionDataV9.h"
#include "model/SectionV9.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// The sample tower opened in an application; removes its copy at the end.
struct SampleApp {
    // edit: a change of the sample's text before it is opened.
    explicit SampleApp(const std::function<void(std::string&)>& edit = {}) : path(TempPath("design-tower.quarb"))
    {
        // The overwrite option replaces a copy left behind by an interrupted run. Without it
        // copy_file would throw on the existing file, and the test would fail before the sample is
        // opened.
        fs::copy_file(fs::path(QUARB_EXAMPLES_DIR) / "suspension-tower.quarb", path,
                      fs::copy_options::overwrite_existing);
        // An empty std::function tests false, so a SampleApp made without an argument opens the
        // sample exactly as it was copied.
        if (edit) {
            std::string text = ReadBytes(path);
            edit(text);
            // The unnamed stream closes at the end of the statement, so the edited text is on disk
            // before Open reads the path. Binary mode keeps the line ends as ReadBytes found them.
            std::ofstream(path, std::ios::binary) << text;
        }
        ModelFileCheckResult check;
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function and so
        // does not compile in a constructor. A failed open is reported here and the test body
        // still runs.
        EXPECT_TRUE(app.Open(path.string(), check));
    }
    ~SampleApp()
    {
        // The error_code overload reports a failed removal through ec instead of throwing, which a
        // destructor must not do. The application is still alive at this point, since members are
        // destroyed after the destructor's body.
        std::error_code ec;
        fs::remove(path, ec);
    }
    std::string Text() { return app.Document().File().GetFileText(); }
    // The member group line of the first body with that label.
    std::string GroupLine(const std::string& label)
    {
        // The lines come from the file text, not from the model, so the result is the line exactly
        // as written. An unknown label gives an empty string, and two unknown labels would
        // therefore compare equal.
        StringList lines;
        app.Document().File().GetAllLines(lines);
        for (const std::string& line : lines)
            if (GetKeyValue("MEMBER GROUP", line, 0, "") == label) return line;
        return {};
    }
    void Analyse()
    {
        // The second callback hands over the updates posted while the call waits. The assertion is
        // fatal only to Analyse itself: on failure the caller goes on, so a test sees the failure
        // reported but is not stopped by it.
        ASSERT_TRUE(app.RunAnalysisAndWait([](const ProgressLine&) {}, [this] { app.Updates().DeliverPosted(); }));
    }
    // The declaration order matters. The fake services are built before the application and
    // destroyed after it, so the application finds them in place for its whole life.
    ScopedFakeServices services;
    fs::path path;
    CApplication app;
};

// Every catalogue section offered to the searches while it lives, whatever
// availability code the catalogue gives it: the full tower runs below then find
// a section for every group the tower's forces allow.
class ScopedAvailability {
public:
    ScopedAvailability()
    {
        // The sections belong to the shared database, so this changes the catalogue for whatever
        // else uses it meanwhile. The old codes are kept in list order, one for each section.
        for (CSectionV9* section : GetSectionDatabase()->GetSectionList()) {
            kept_.push_back(section->AVAIL);
            section->AVAIL = 2;
        }
    }
    ~ScopedAvailability()
    {
        // Codes go back by position, so the list must keep its order while this object lives. The
        // double bound stops at the shorter of the two lists, and a section added meanwhile keeps
        // the code it has.
        const std::vector<CSectionV9*>& sections = GetSectionDatabase()->GetSectionList();
        for (std::size_t i = 0; i < sections.size() && i < kept_.size(); ++i) sections[i]->AVAIL = kept_[i];
    }
    // A copy would write the kept codes back a second time, possibly over changes made after the
    // first restore, so copying is ruled out.
    ScopedAvailability(const ScopedAvailability&) = delete;
    ScopedAvailability& operator=(const ScopedAvailability&) = delete;

private:
    // Element i belongs to section i of the database list. There is no other link between a code
    // and its section.
    std::vector<std::uint16_t> kept_;
};

// Drops the error flags but keeps order and count, so an index found in the texts also addresses
// the matching FullTowerLine. The tests use that to get from a text to its flag.
std::vector<std::string> Texts(const std::vector<FullTowerLine>& lines)
{
    std::vector<std::string> out;
    for (const FullTowerLine& line : lines) out.push_back(line.Text);
    return out;
}

} // namespace

// ---------------------------------------------------------------- full tower

TEST(FullTowerOptimisation, RunsTheStepsWritesOneUndoStepAndTheChainOnItsRootOnly)
{
    SampleApp sample;
    // Declared after the sample and so destroyed before it: the catalogue codes are restored while
    // the application still exists.
    ScopedAvailability available;
    const std::string original = sample.Text();
    const std::string leg1b = sample.GroupLine("LEG1B");
    int analyses = 0;
    // The host calls this function whenever the run asks for an analysis. Counting here shows how
    // many analyses really took place, independently of the lines the run reports.
    CApplicationFullTowerHost host(sample.app, [&] {
        ++analyses;
        sample.Analyse();
    });
    CFullTowerOptimisation run(host);
    CTrialCapacityCache cache;
    CSearchThreadPool pool;
    // Execution holds the addresses of the cache and the pool, so both must stay alive through
    // each Run call, including the second one further down.
    run.Execution = SearchExecution{3, &cache, &pool};
    run.Run();
    const std::vector<std::string> lines = Texts(run.Lines());
    // Nine fixed lines, the stress ratio line and the completion line make 11. The check is fatal
    // because the indexing below relies on that count.
    ASSERT_EQ(lines.size(), 11u) << ::testing::PrintToString(lines);
    const std::vector<std::string> expected = {"Getting model data",
                                               "Checking for errors",
                                               "Checking for analysis results",
                                               "Running analysis",
                                               "Developing member group list",
                                               "Determining optimal member group sections for all bodies",
                                               "Updating member group sections",
                                               "Running analysis",
                                               "Finding maximum axial stress ratio"};
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 9), expected);
    // The ratio depends on the computed forces, so the line is tested by its beginning only: rfind
    // with position 0 can match nowhere but at the start.
    EXPECT_EQ(lines[9].rfind("Maximum axial stress ratio = ", 0), 0u) << lines[9];
    EXPECT_EQ(lines.back(), kFullTowerComplete);
    // One analysis because the freshly opened sample has no results, and one more after the new
    // sections are written.
    EXPECT_EQ(analyses, 2);
    for (const FullTowerLine& line : run.Lines()) EXPECT_FALSE(line.Error) << line.Text;

    // LEG1 carries the chain's section; LEG1B keeps its line and takes it through CONT.
    EXPECT_NE(sample.Text(), original);
    EXPECT_EQ(sample.GroupLine("LEG1B"), leg1b);
    CBody* body = sample.app.Document().Model().GetBody(1);
    ASSERT_NE(body, nullptr);
    const CMemberGroup* leg1 = body->FindMemberGroup("LEG1");
    const CMemberGroup* cont = body->FindMemberGroup("LEG1B");
    ASSERT_TRUE(leg1 && cont && leg1->Section && cont->Section);
    // Compared by description. The line of LEG1B was just shown to be unchanged, so its section
    // can agree with that of LEG1 only by following the continuity.
    EXPECT_EQ(cont->Section->Description, leg1->Section->Description);

    // However many group lines were rewritten, one Undo has to bring back the whole text, which
    // the next two checks confirm.
    ASSERT_EQ(sample.app.Document().UndoCount(), 1u);
    ASSERT_TRUE(sample.app.Document().Undo());
    EXPECT_EQ(sample.Text(), original);

    // Analysed already: no first analysis line.
    sample.Analyse();
    // With results at hand the run skips its first analysis, and only the one after the write is
    // left. The count of 1 also shows that Run starts its lines afresh: lines kept from the first
    // run would bring it to 3.
    run.Run();
    const std::vector<std::string> again = Texts(run.Lines());
    EXPECT_EQ(std::count(again.begin(), again.end(), "Running analysis"), 1) << ::testing::PrintToString(again);
}

TEST(FullTowerOptimisation, CheckerErrorsAndCancelStopTheRun)
{
    struct Case {
        const char* name;
        int cancelAtAnalysis; // 0 none; 1 or 2 the analysis during which cancel is pressed
        bool checkerError;
        bool textChanged;
        const char* last;
        // Counts the stopping line too. A checker error ends the run after two steps, giving 3
        // lines. A cancel in the first analysis follows four steps, giving 5, and in the second
        // eight steps, giving 9.
        std::size_t lineCount;
    };
    const Case cases[] = {
        {"checker errors change nothing", 0, true, false, "Error - correct model errors before running optimization",
         3},
        {"cancel during the first analysis", 1, false, false, kFullTowerCancelled, 5},
        {"cancel during the second analysis: sections stay", 2, false, true, kFullTowerCancelled, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleApp sample;
        ScopedAvailability available;
        const std::string original = sample.Text();
        // The error is put straight into the model's list, so the file text stays as it was and
        // the later text comparison still tells whether the run wrote anything.
        if (c.checkerError) sample.app.Document().Model().GetCheckerErrors().push_back("  Error JT7 - test");
        int analyses = 0;
        // The host needs its analysis function before the run can be built on the host. The
        // function therefore reaches the run through this pointer, which is set before Run is
        // called.
        CFullTowerOptimisation* running = nullptr;
        CApplicationFullTowerHost host(sample.app, [&] {
            ++analyses;
            // Local to one analysis. The delivery callback may be called many times during it, and
            // this flag makes sure that Cancel is pressed once.
            bool cancelled = false;
            sample.app.RunAnalysisAndWait([](const ProgressLine&) {},
                                          [&] {
                                              // The user presses Cancel while the analysis runs.
                                              if (analyses == c.cancelAtAnalysis && !cancelled &&
                                                  sample.app.IsAnalysisRunning()) {
                                                  cancelled = true;
                                                  running->Cancel();
                                              }
                                              sample.app.Updates().DeliverPosted();
                                          });
            // A quick analysis can finish before the callback sees it running. Cancel is then
            // pressed here, before control returns to the run, so the outcome does not depend on
            // timing. With cancelAtAnalysis 0 this is never true, as the count is at least 1.
            if (analyses == c.cancelAtAnalysis && !cancelled) running->Cancel();
        });
        CFullTowerOptimisation run(host);
        running = &run;
        run.Run();
        const std::vector<std::string> lines = Texts(run.Lines());
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), c.last) << ::testing::PrintToString(lines);
        EXPECT_TRUE(run.Lines().back().Error);
        EXPECT_EQ(lines.size(), c.lineCount) << ::testing::PrintToString(lines);
        // The sections are written between the two analyses. A cancel during the second one
        // therefore finds the text already changed, and the run does not take the change back.
        EXPECT_EQ(sample.Text() != original, c.textChanged);
        EXPECT_FALSE(sample.app.IsAnalysisRunning());
    }
}

// Groups for which no candidate is adequate (here a design profile no section
// meets: kl/r at most 1) are named after the search, in red; they keep their
// lines, the others are written and the run completes.
TEST(FullTowerOptimisation, GroupsLeftWithoutAnAdequateSectionAreNamed)
{
    SampleApp sample([](std::string& text) {
        // Replaces the first occurrence only. The fatal check leaves just this helper when the
        // text is missing, so a changed sample shows up as a failure naming the text that was not
        // found.
        const auto replace = [&text](const std::string& from, const std::string& to) {
            const std::size_t at = text.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            text.replace(at, from.size(), to);
        };
        replace("Profile = DLEG;",
                "Profile = TIGHT; SectionFamily = ESE; Stress = 1.0; klr = 1; Avail = 1; Leg = 0; Th = 0.1875;\n"
                "Profile = DLEG;");
        // The replaced text does not name its group. That it belongs to BR3 is checked below,
        // where the saved line must hold the new design item.
        replace("Section = L3x3x1/4; Mat = 1; Eq = UN; Kz = 0.5; OLeg = 1; Bolt = 5/8 A394,2,1,1; Design = D1;",
                "Section = L3x3x1/4; Mat = 1; Eq = UN; Kz = 0.5; OLeg = 1; Bolt = 5/8 A394,2,1,1; Design = TIGHT;");
        replace("Member Group = H80; Section = L3x3x3/16; Mat = 1; Eq = UN; Bolt = 5/8 A394,2,1,1;",
                "Member Group = H80; Section = L3x3x3/16; Mat = 1; Eq = UN; Bolt = 5/8 A394,2,1,1; Design = TIGHT;");
    });
    ScopedAvailability available;
    const std::string original = sample.Text();
    const std::string br3 = sample.GroupLine("BR3"), h80 = sample.GroupLine("H80");
    ASSERT_NE(br3.find("Design = TIGHT"), std::string::npos);
    CApplicationFullTowerHost host(sample.app, [&] { sample.Analyse(); });
    CFullTowerOptimisation run(host);
    run.Run();
    const std::vector<FullTowerLine>& lines = run.Lines();
    const std::vector<std::string> texts = Texts(lines);
    // Both groups share one line, in the order BR3, H80. The neighbours checked below place it
    // after the search and before the write, so the user reads it while the remaining groups are
    // still being written.
    const auto named = std::find(texts.begin(), texts.end(),
                                 "No adequate section was found for member groups BR3, H80; their sections are unchanged");
    ASSERT_NE(named, texts.end()) << ::testing::PrintToString(texts);
    EXPECT_TRUE(lines[static_cast<std::size_t>(named - texts.begin())].Error);
    EXPECT_EQ(*(named - 1), "Determining optimal member group sections for all bodies");
    EXPECT_EQ(*(named + 1), "Updating member group sections");
    EXPECT_EQ(texts.back(), kFullTowerComplete);
    // The naming line is the single error line. A group without an adequate section is reported in
    // red but does not turn the run into a failed one, which is why the last line is still the
    // completion text.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const FullTowerLine& l) { return l.Error; }), 1);
    EXPECT_EQ(sample.GroupLine("BR3"), br3);
    EXPECT_EQ(sample.GroupLine("H80"), h80);
    EXPECT_NE(sample.Text(), original) << "the others are designed";
}

// The application's host with a write-back that is refused, as the application
// refuses a model tool while a stop is pending or when the reload fails.
class RefusingFullTowerHost : public CApplicationFullTowerHost {
public:
    using CApplicationFullTowerHost::CApplicationFullTowerHost;
    // Does not forward to the base class, so the document stays untouched. It records that the run
    // asked and how many rows it brought.
    bool ModifyMemberGroupSections(const std::vector<DesignMemberGroupStruct>& rows) override
    {
        ++asked;
        offered = rows.size();
        return false;
    }
    int asked = 0;
    std::size_t offered = 0;
};

TEST(FullTowerOptimisation, ARefusedWriteBackEndsTheRunWithAnErrorNotComplete)
{
    SampleApp sample;
    // Analysed beforehand, so the run has no need of a first analysis. The counter in the host
    // must then stay at 0, because the only other analysis would follow a successful write.
    sample.Analyse();
    const std::string original = sample.Text();
    int analyses = 0;
    RefusingFullTowerHost host(sample.app, [&] {
        ++analyses;
        sample.Analyse();
    });
    CFullTowerOptimisation run(host);
    run.Run();
    const std::vector<std::string> lines = Texts(run.Lines());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(host.asked, 1);
    // Rows were really on offer, so the run ends because of the refusal and not because there was
    // nothing to write.
    EXPECT_GT(host.offered, 0u);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), kFullTowerComplete), 0) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines.back(), kFullTowerWriteFailed) << ::testing::PrintToString(lines);
    EXPECT_TRUE(run.Lines().back().Error);
    EXPECT_EQ(lines[lines.size() - 2], "Updating member group sections");
    EXPECT_EQ(analyses, 0) << "no analysis of a model that did not change";
    EXPECT_EQ(sample.Text(), original);
    EXPECT_EQ(sample.app.Document().UndoCount(), 0u);
}

// ---------------------------------------------------------------- member optimisation

namespace {

// The edit pane's answers: the selected node and rows; the rewrites are recorded.
class FakeSelection : public IEditPaneSelection {
public:
    int GetCurrentConfig() override { return node; }
    StringList GetSelectedMemberGroups() override { return lines; }
    StringList GetSelectedJoints() override { return {}; }
    void SetLimitList(LimitListRequest, int) override {}
    int GetSelectedMemberCount() override { return static_cast<int>(lines.size()); }
    // Information is given for exactly one selected line. None or several give an empty string.
    std::string GetSelectedMemberInfo() override { return lines.size() == 1 ? lines.front() : std::string(); }
    // Stored as a batch of one, so that tests read a single edit and a joint edit alike: the outer
    // index is the call, the inner one the group.
    void SetDesignMemberGroup(const DesignedMemberGroup& design) override { written.push_back({design}); }
    void SetDesignMemberGroups(const std::vector<DesignedMemberGroup>& designs) override { written.push_back(designs); }

    int node = -1;
    StringList lines;
    std::vector<std::vector<DesignedMemberGroup>> written;
};

struct OptimisationFixture : SampleApp {
    // The base class opens the sample before the state takes the application's updates. The two
    // functions handed to the state look up model and selection when called, so they follow later
    // changes.
    explicit OptimisationFixture(const std::function<void(std::string&)>& edit = {})
        : SampleApp(edit),
          state(app.Updates(), {[this] { return &app.Document().Model(); }, [this] { return &selection; }})
    {
        Analyse();
    }
    void Select(const StringList& labels)
    {
        selection.lines.clear();
        // An unknown label adds an empty line, because GroupLine finds nothing. A test that needs
        // a line of a group the file lacks has to set the selection's lines itself.
        for (const std::string& label : labels) selection.lines.push_back(GroupLine(label));
        // The fake selection announces nothing, so the message is sent by hand. Without it the
        // state would not be told that the selection changed.
        state.OnUpdateMessage(EVENT_MESSAGE_EDITSELECTIONCHANGE, 0);
    }
    // Declared before the state, which holds a function returning its address, and so destroyed
    // after it.
    FakeSelection selection;
    CMemberOptimisationState state;
};

} // namespace

// Row 0 shows the group with its current section and the candidates start at row 1. The columns
// read here are 1 for the stress ratio and 4 for the weight, counted from 0.
TEST(MemberOptimisation, RanksTheSelectedGroupAndUpdateOnlyWritesTheChosenRow)
{
    OptimisationFixture f;
    f.Select({"BR1"});
    EXPECT_EQ(f.state.Title().rfind("Member Design - Member Group BR1 (Primary), kl/r max (Auto) = 200", 0), 0u)
        << f.state.Title();
    EXPECT_EQ(f.state.CellText(0, 0), "BR1 - L6x6x3/8");
    ASSERT_NE(f.state.CellText(1, 0), "");
    // Ranked by weight, lightest first.
    double previous = 0.0;
    int rows = 0;
    // Stops at the first empty row, so rows ends as the number of candidates. With 5 candidates,
    // rows is 5 and rows + 1 names the first row without one.
    for (int r = 1; r < kMemberOptimisationRows && !f.state.CellText(r, 0).empty(); ++r, ++rows) {
        const double weight = ParseLeadingDouble(f.state.CellText(r, 4));
        EXPECT_GE(weight, previous) << "row " << r;
        previous = weight;
        EXPECT_LE(ParseLeadingDouble(f.state.CellText(r, 1)), 1.0) << "row " << r;
    }
    EXPECT_EQ(f.state.SearchCount(), 1) << "painting cells does not repeat the search";

    EXPECT_FALSE(f.state.UpdateOnly(0)) << "row 0 writes nothing";
    EXPECT_FALSE(f.state.UpdateOnly(-1)) << "no row writes nothing";
    EXPECT_FALSE(f.state.UpdateOnly(rows + 1)) << "an empty row writes nothing";
    const std::string chosen = f.state.CellText(2, 0);
    // Row 2 is taken rather than row 1, so that a state writing the lightest candidate whatever
    // row it is given would be caught.
    ASSERT_TRUE(f.state.UpdateOnly(2));
    ASSERT_EQ(f.selection.written.size(), 1u);
    ASSERT_EQ(f.selection.written[0].size(), 1u);
    EXPECT_EQ(f.selection.written[0][0].Section, chosen);
    EXPECT_EQ(f.selection.written[0][0].Material, 1);
    EXPECT_EQ(f.selection.written[0][0].GroupLine, f.GroupLine("BR1"));
}

// One section shows one set of values: row 0 (the current section) and the
// candidate row of the same section agree, the worker-load stress of an X
// brace (its two members share the worker at their crossing) and the bolts
// among them; a group on the model's default bolt (no bolt of its own, so no
// shear planes or bearing surfaces given) has its bolts worked out, not 99.
TEST(MemberOptimisation, TheCurrentSectionShowsTheValuesOfItsCandidateRow)
{
    OptimisationFixture f([](std::string& text) {
        const std::string bolt = " Bolt = 5/8 A394,2,1,1; Design = D1;";
        const std::size_t at = text.find("Member Group = BR2;");
        ASSERT_NE(at, std::string::npos);
        // The search for the bolt starts at the BR2 label, because other groups carry the same
        // bolt text and a search from the top could change one of them.
        const std::size_t item = text.find(bolt, at);
        ASSERT_NE(item, std::string::npos);
        text.replace(item, bolt.size(), " Design = D1;");
    });
    ASSERT_EQ(f.GroupLine("BR2").find("Bolt"), std::string::npos);
    f.Select({"BR2"});
    ASSERT_EQ(f.state.CellText(0, 0), "BR2 - L3-1/2x3-1/2x1/4");
    // 0 stands for not found. It cannot be mistaken for a hit, as row 0 is the current section and
    // candidates are looked for from row 1.
    int same = 0;
    for (int r = 1; r < kMemberOptimisationRows && !f.state.CellText(r, 0).empty(); ++r) {
        EXPECT_NE(f.state.CellText(r, 7), "99") << f.state.CellText(r, 0);
        if (f.state.CellText(r, 0) == "L3-1/2x3-1/2x1/4") same = r;
    }
    ASSERT_GT(same, 0) << "the current section is a candidate";
    EXPECT_NE(f.state.CellText(0, 7), "99");
    // Column 0 is left out because row 0 puts the group's label before the section there. Column
    // 8, the cost factor, is not compared.
    for (int column : {1, 2, 3, 4, 5, 6, 7})
        EXPECT_EQ(f.state.CellText(same, column), f.state.CellText(0, column)) << "column " << column;
}

TEST(MemberOptimisation, RowZeroExplainsWhatCannotBeDesigned)
{
    struct Case {
        const char* name;
        int node;
        const char* label;
        std::string row0;
    };
    const Case cases[] = {
        {"a configuration's group", 1, "BR1", kSelectMemberGroup},
        {"a continuous group", -1, "LEG1B", "Continuous with LEG1"},
        {"a line of no group", -1, "NOSUCH", kSelectMemberGroup},
    };
    // A new fixture for each case, so the record of written designs starts empty and nothing
    // selected earlier can show through.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OptimisationFixture f;
        f.selection.node = c.node;
        f.Select({c.label});
        if (std::string(c.label) == "NOSUCH") {
            f.selection.lines = {"Member Group = NOSUCH; Section = L3x3x1/4;"};
            f.state.OnUpdateMessage(EVENT_MESSAGE_EDITSELECTIONCHANGE, 0);
        }
        EXPECT_EQ(f.state.CellText(0, 0), c.row0);
        for (int column = 1; column < 9; ++column) EXPECT_EQ(f.state.CellText(0, column), "");
        EXPECT_EQ(f.state.CellText(1, 0), "");
        EXPECT_FALSE(f.state.UpdateOnly(1));
        EXPECT_TRUE(f.selection.written.empty());
    }
}

TEST(MemberOptimisation, UpdateOnlyOnSeveralGroupsWritesOneEditAndNamesThoseLeftUnchanged)
{
    OptimisationFixture f;
    f.Select({"BR1", "LEG1B", "LEG2"});
    EXPECT_EQ(f.state.Title(), kMultipleGroupsSelected);
    EXPECT_EQ(f.state.CellText(0, 0), kMultipleGroupsSelected);
    // With several groups selected, no row needs to be chosen: -1 is accepted here, while the same
    // call writes nothing for a single group.
    ASSERT_TRUE(f.state.UpdateOnly(-1));
    ASSERT_EQ(f.selection.written.size(), 1u);
    // Three groups are selected but two designs are written, in the order of the selection. LEG1B
    // is continuous with LEG1 and has no section of its own to set, so it is named in the message
    // instead.
    ASSERT_EQ(f.selection.written[0].size(), 2u);
    EXPECT_EQ(f.selection.written[0][0].GroupLine, f.GroupLine("BR1"));
    EXPECT_EQ(f.selection.written[0][1].GroupLine, f.GroupLine("LEG2"));
    EXPECT_NE(f.state.LastUnchanged().find("LEG1B"), std::string::npos) << f.state.LastUnchanged();
    EXPECT_EQ(f.services.messages.Texts(), std::vector<std::string>{f.state.LastUnchanged()});
}

TEST(MemberOptimisation, AFailingSearchShowsItsErrorOnceAndLeavesAnEmptyRanking)
{
    OptimisationFixture f;
    // Replaced before the selection, so the first search already uses it. It leaves one result
    // behind before throwing, which shows that a half-built ranking is dropped and not displayed.
    f.state.runSearch = [](CMemberDesignSearch& search, std::string*) {
        search.Ranked.push_back(SectionDesignResult{});
        throw std::runtime_error("broken");
    };
    f.Select({"BR1"});
    // Reads the cells as repeated painting would. If the state did not remember that the search
    // had failed, each pass would search again and show the message again.
    for (int pass = 0; pass < 3; ++pass)
        for (int r = 0; r < kMemberOptimisationRows; ++r)
            for (int c = 0; c < 9; ++c) f.state.CellText(r, c);
    EXPECT_EQ(f.state.SearchCount(), 1);
    EXPECT_EQ(f.state.CellText(1, 0), "");
    EXPECT_EQ(f.services.messages.Texts(), std::vector<std::string>{"  Error - broken"});
}

// The sample tower is built of ordinary single angles and most of its groups
// have no design profile: such a group's candidates are the catalogue's stocked
// sections (AVAIL 2) of its section's type, and there are plenty.
TEST(MemberOptimisation, GroupsWithoutAProfileFindStockedAnglesInBothSearches)
{
    // The catalogue's own availability codes apply here, as no ScopedAvailability is made. The
    // test would prove nothing about stocked sections if the codes were overridden.
    OptimisationFixture f;
    f.Select({"H20"});
    ASSERT_NE(f.state.CellText(1, 0), "") << "Member Optimization lists no candidate";
    for (int r = 1; r < kMemberOptimisationRows && !f.state.CellText(r, 0).empty(); ++r)
        EXPECT_EQ(f.state.CellText(r, 2), "2") << f.state.CellText(r, 0);

    CModelData& model = f.app.Document().Model();
    std::vector<DesignMemberGroupStruct> rows;
    model.GetDesignMemberGroupList(f.app.Document().File(), rows);
    CFullTowerSearch search(model, CostFactorData(), DesignSettings::Read());
    ASSERT_EQ(search.SelectSections(rows), CFullTowerSearch::Outcome::Done);
    std::vector<std::string> designed;
    for (const DesignMemberGroupStruct& row : rows) {
        const CMemberGroup& group = *row.Group;
        // Groups with a profile, continuous groups, redundants and groups without a section are
        // passed over, since the rule tested here covers just the remaining ones.
        if (group.DesignProfile || !group.Cont.empty() || IsRedundantMemberType(group.MType) || !group.Section)
            continue;
        designed.push_back(group.MemberGroup);
        ASSERT_NE(row.ChosenSection, nullptr) << group.MemberGroup << ": no adequate section";
        EXPECT_EQ(row.ChosenSection->ShapeType, SHAPE_SINGLE_EQUAL) << group.MemberGroup;
        EXPECT_EQ(row.ChosenSection->AVAIL, 2) << group.MemberGroup;
    }
    // The loop would pass if its filter let no group through. Requiring these two names makes sure
    // that it looked at real groups.
    EXPECT_NE(std::find(designed.begin(), designed.end(), "H20"), designed.end());
    EXPECT_NE(std::find(designed.begin(), designed.end(), "CB1"), designed.end());
}

TEST(MemberOptimisation, TitleReadsMaxklrAutoInAnyCase)
{
    struct Case {
        const char* setting;
        const char* suffix;
    };
    const Case cases[] = {{"auto", ", kl/r max (Auto) = 200"}, {"AUTO", ", kl/r max (Auto) = 200"},
                          {"150", ", kl/r max = 150"}};
    for (const Case& c : cases) {
        OptimisationFixture f;
        f.services.profile.WriteString("Design", "Maxklr", c.setting);
        f.Select({"BR1"});
        const std::string title = f.state.Title();
        // Only the end of the title is compared, because the setting shows there and the front
        // holds the group's name.
        EXPECT_EQ(title.substr(title.size() - std::string(c.suffix).size()), c.suffix) << title;
    }
}

// ---------------------------------------------------------------- capacity calculator

namespace {

struct CalculatorFixture {
    CalculatorFixture() : sample(), state([this] { return &sample.app.Document().Model(); }) {}
    // Selects the section and material by text.
    void Choose(const std::string& section)
    {
        const StringList& list = state.Sections();
        const auto at = std::find(list.begin(), list.end(), section);
        ASSERT_NE(at, list.end()) << section;
        // Inputs gives direct access to the stored values, so a change takes effect on the lines
        // only after Recalculate.
        state.Inputs().SectionIndex = static_cast<int>(at - list.begin());
        state.Recalculate();
    }
    SampleApp sample;
    CCapacityCalculatorState state;
};

// Reads the number that directly follows the prefix on the first matching line. A missing line is
// a failure and gives 0, as a fatal assertion cannot be used in a function returning a value.
double LineValue(const StringList& lines, const std::string& prefix)
{
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0) return ParseLeadingDouble(line.substr(prefix.size()));
    ADD_FAILURE() << "no line " << prefix;
    return 0.0;
}

} // namespace

TEST(CapacityCalculator, CompressionOfOneAngleFollowsTheAsceColumnFormula)
{
    CalculatorFixture f;
    f.state.Inputs().Asce = true;
    f.Choose("L3x3x1/4");
    const CSectionV9& s = *FindDatabaseSection("L3x3x1/4");
    CMaterialData table;
    const CMaterial& m = *table.FindMaterial(ParseLeadingInt(f.state.Materials()[0]));
    // The formula below takes Fy as the critical stress, which holds only under this width to
    // thickness limit. For Fy = 36 ksi the limit is 80 / 6 = 13.3.
    ASSERT_LT(s.bt, 80.0 / std::sqrt(m.Fy)) << "a compact angle: Fcr = Fy";
    // The slenderness at which the two column formulas meet. With E = 29000 and Fy = 36 ksi it is
    // 3.1416 * sqrt(1611.1), about 126.
    const double Cc = std::numbers::pi * std::sqrt(2.0 * m.E / m.Fy);
    // The lengths reach both branches. With rz near 0.59 inches, 4 feet gives kl/r = 48 / 0.59 =
    // 81 and 14 feet gives 168 / 0.59 = 285, on either side of a Cc of about 126.
    for (double feet : {4.0, 8.0, 14.0}) {
        SCOPED_TRACE(feet);
        f.state.Inputs().LengthX = f.state.Inputs().LengthZ = Format("%g", feet);
        f.state.Recalculate();
        const double klr = std::max(feet * 12.0 / s.Rx, feet * 12.0 / s.Rz);
        // Both branches give Fy / 2 at kl/r = Cc, so the choice at the boundary does not matter.
        // The length is in feet and the radii in inches, hence the factor 12 above.
        const double Fa = klr <= Cc ? (1.0 - 0.5 * (klr / Cc) * (klr / Cc)) * m.Fy
                                    : std::numbers::pi * std::numbers::pi * m.E / (klr * klr);
        const StringList& lines = f.state.CompressionLines();
        // The values are read back from formatted text, so they are compared to one part in a
        // thousand rather than exactly.
        EXPECT_NEAR(LineValue(lines, "Cc = "), Cc, 1e-3 * Cc);
        EXPECT_NEAR(LineValue(lines, "Fa = "), Fa, 1e-3 * Fa);
        EXPECT_NEAR(LineValue(lines, "Compression capacity = "), Fa * s.Area, 1e-3 * Fa * s.Area);
    }
    EXPECT_EQ(f.state.PrintTitle(), "Member Capacity Calculator - based on ASCE 10 - 97 techniques");
    f.state.Inputs().Asce = false;
    EXPECT_EQ(f.state.PrintTitle(), "Member Capacity Calculator - based on QVR techniques");
}

TEST(CapacityCalculator, InputsAndTheirMessages)
{
    struct Case {
        const char* name;
        std::function<void(CapacityCalculatorInputs&)> set;
        std::string compressionFirst; // the first compression line
        std::string tensionLine;      // a line the tension list holds
    };
    const Case cases[] = {
        {"braced length 0", [](auto& in) { in.LengthX = "0"; }, "Invalid value in X Braced Length field.",
         "Invalid value in X Braced Length field."},
        {"Z not a number", [](auto& in) { in.LengthZ = "ten"; }, "Invalid value in Z Braced Length field.",
         "Invalid value in Z Braced Length field."},
        {"only the first failing input", [](auto& in) { in.LengthX = "-1", in.BoltSize = "x"; },
         "Invalid value in X Braced Length field.", "Invalid value in X Braced Length field."},
        {"bolt size", [](auto& in) { in.BoltSize = "big"; }, "Invalid value in Bolt Size field.",
         "Invalid value in Bolt Size field."},
        {"weld", [](auto& in) { in.BoltSize = "Weld"; }, "lx = 10 feet", "Bolt Size = -1 inches"},
        {"long leg", [](auto& in) { in.OutstandingLeg = 1; }, "lx = 10 feet", "Outstanding Leg = bolted on long leg"},
        {"short leg", [](auto& in) { in.OutstandingLeg = 2; }, "lx = 10 feet",
         "Outstanding Leg = bolted on short leg"},
        {"both legs", [](auto& in) { in.OutstandingLeg = 0; }, "lx = 10 feet",
         "Outstanding Leg = bolted on both legs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalculatorFixture f;
        f.Choose("L3x3x1/4");
        c.set(f.state.Inputs());
        // The case changed the inputs after Choose had already calculated, so the lines have to be
        // worked out again. The cases that leave the lengths alone expect the default, lx = 10
        // feet.
        f.state.Recalculate();
        ASSERT_FALSE(f.state.CompressionLines().empty());
        EXPECT_EQ(f.state.CompressionLines().front(), c.compressionFirst);
        const StringList& tension = f.state.TensionLines();
        EXPECT_NE(std::find(tension.begin(), tension.end(), c.tensionLine), tension.end())
            << ::testing::PrintToString(tension);
    }
}

TEST(CapacityCalculator, SectionListAndLookup)
{
    CalculatorFixture f;
    // The model's own section of the family comes last in the model's list, so first here, and is found.
    ASSERT_FALSE(f.state.Sections().empty());
    EXPECT_EQ(f.state.Sections().front(), "L3-1/2x3-1/2x3/16");
    EXPECT_EQ(f.state.SectionLines().front(), "L3-1/2x3-1/2x3/16");
    EXPECT_EQ(f.state.SectionLines().size(), 13u) << "a single angle has rz and b/t";
    EXPECT_EQ(f.state.MaterialLines().size(), 5u);

    // Without a document the list is empty and nothing is found.
    ScopedFakeServices services;
    // The cast gives the function a CModelData pointer as its return type. A bare nullptr would
    // make it return nullptr_t.
    CCapacityCalculatorState alone([] { return static_cast<CModelData*>(nullptr); });
    EXPECT_TRUE(alone.Sections().empty());
    EXPECT_EQ(alone.CompressionLines(), StringList{"Failed to find valid section"});
    EXPECT_EQ(alone.TensionLines(), StringList{"Failed to find valid section"});

    // The printed page: two columns with their headings, lines one line height apart.
    const std::vector<CapacityPrintText> page = f.state.PrintPage(100, 200, 1000, 10, 6);
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(page[0].Text, f.state.PrintTitle());
    const auto find = [&](const std::string& text) {
        for (const CapacityPrintText& t : page)
            if (t.Text == text) return t;
        ADD_FAILURE() << text;
        return CapacityPrintText{};
    };
    EXPECT_EQ(find("Section Properties").Y, 220);
    EXPECT_EQ(find("Compression").X, 600);
    EXPECT_EQ(find(f.state.SectionLines()[0]).X, 112);
    EXPECT_EQ(find(f.state.SectionLines()[0]).Y, 240);
    // The 13 section lines start at 240 and take 10 each, to 370. The next heading stands two line
    // heights lower, at 390, and its first line at 410. A change in the number of section lines
    // moves both.
    EXPECT_EQ(find("Material Properties").Y, 240 + 13 * 10 + 20);
    EXPECT_EQ(find(f.state.MaterialLines()[0]).Y, 240 + 13 * 10 + 40);
}

// The member optimisation list's columns as the window shows them: title,
// width and alignment.
TEST(MemberOptimisationState, ColumnsAsTheListShowsThem)
{
    std::string shown;
    // Joined into one string, so a single comparison covers the order as well as the texts. The
    // order matters to callers of CellText, who address columns by number.
    for (const auto& c : MemberOptimisationColumns())
        shown += c.Title + "|" + std::to_string(c.Width) + "|" + (c.Alignment == kAlignRight ? "R" : "L") + ";";
    EXPECT_EQ(shown, "Member|150|L;Stress Ratio|80|R;Avail.|40|R;Fy (ksi)|50|R;Weight (lbs)|70|R;kl/r|40|R;"
                     "Worker Stress|80|R;Bolts|40|R;Cost Factor|80|R;");
}
