// What DRQ's windows decide without windows: writing cell help's choices into
// a selection, the frame's enabled rules, the Calculate Loads dialog's lists,
// refusals and output routing, the progress dialog's closing, and the run on
// its worker (a copy of the tables, a stop request that never waits, the
// program that opens the model).
#include "DrqTestSupport.h"
#include "support/FakeServices.h"
#include "wireload/CellHelp.h"
#include "wireload/DrqStates.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

namespace {

// `written` must list the cells row by row and left to right, the order in which CellsHolding
// returns them.
struct CellCase {
    const char* name;
    GridSelection selection;
    const char* text;
    std::vector<std::pair<int, int>> written; // cells that hold the text afterwards
};

// Scans the whole table from the heading row on, so a write outside the selection is found as well
// as a missing one. The text searched for must not already stand in the grid.
std::vector<std::pair<int, int>> CellsHolding(const CTextGrid& grid, const std::string& text)
{
    std::vector<std::pair<int, int>> cells;
    for (int r = 0; r < grid.GetRowCount(); ++r)
        for (int c = 0; c < grid.GetColumnCount(); ++c)
            if (grid.GetCellText(r, c) == text) cells.emplace_back(r, c);
    return cells;
}

} // namespace

TEST(DrqCellHelpWrite, WritesEverySelectedCellAndOnlyThose)
{
    // Range takes top row, left column, bottom row, right column. The Structure List ends at
    // column 12, so the range from (0,12) to (1,20) leaves one writable cell, (1,12).
    const std::vector<CellCase> cases = {
        {"three Crossing cells", GridSelection::Range(2, 3, 4, 3), "Y", {{2, 3}, {3, 3}, {4, 3}}},
        // Two blocks: the cells between them lie in the range but are not selected.
        {"two blocks", {{{2, 3, 2, 3}, {4, 4, 4, 4}}}, "Q", {{2, 3}, {4, 4}}},
        // The heading row and columns past the table are never written.
        {"heading row and beyond", GridSelection::Range(0, 12, 1, 20), "Z", {{1, 12}}},
        {"nothing selected", GridSelection{}, "X", {}},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.name);
        CDRQDoc doc;
        CDRQView view(doc);
        const int count = view.SetSelectedCellsText(DrqGrid::StructureList, c.selection, c.text);
        EXPECT_EQ(count, static_cast<int>(c.written.size()));
        EXPECT_EQ(CellsHolding(doc.StructureListGrid, c.text), c.written);
        // A selection that leads to no write must not mark the document as changed, or the user
        // would be asked to save nothing.
        EXPECT_EQ(doc.IsModified(), !c.written.empty());
    }
}

TEST(DrqCellHelpWrite, ACancelledChoiceChangesNothing)
{
    CDRQDoc doc;
    CDRQView view(doc);
    // Written straight to the grid, which leaves the modified flag alone, so the flag checked
    // below can only come from the cell help.
    doc.StructureListGrid.SetCellText(2, 3, "N");
    // An empty choice stands for a cancelled one: it returns 0 and must not blank the selected
    // cells.
    EXPECT_EQ(WriteCellHelpChoice(view, DrqGrid::StructureList, GridSelection::Range(2, 3, 4, 3), ""), 0);
    EXPECT_EQ(doc.StructureListGrid.GetCellText(2, 3), "N");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(WriteCellHelpChoice(view, DrqGrid::StructureList, GridSelection::Range(2, 3, 4, 3), "Y"), 3);
    EXPECT_EQ(CellsHolding(doc.StructureListGrid, "Y"), (std::vector<std::pair<int, int>>{{2, 3}, {3, 3}, {4, 3}}));
    EXPECT_TRUE(doc.IsModified());
}

TEST(DrqCellHelpWrite, ThePickedWireFillsDiameterAndUnitWeightOfTheSelectedRows)
{
    struct Case {
        const char* name;
        GridSelection selection;
        std::vector<int> rows;
    };
    // A selected cell in column 1 or 2 is enough to fill both columns of its row. In the last case
    // row 3 is selected only in column 0, so it receives neither value.
    const std::vector<Case> cases = {
        {"Diameter of rows 2 to 4", GridSelection::Range(2, 1, 4, 1), {2, 3, 4}},
        {"Unit Weight of row 5", GridSelection::Cell(5, 2), {5}},
        // A row whose selected cell is in neither column is left alone.
        {"Diameter of row 2, Wire of row 3", {{{2, 1, 2, 1}, {3, 0, 3, 0}}}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDRQDoc doc;
        CDRQView view(doc);
        view.SetPickedWire(c.selection, "1.108", "1.094");
        std::vector<std::pair<int, int>> diameters, weights;
        for (int r : c.rows) {
            diameters.emplace_back(r, 1);
            weights.emplace_back(r, 2);
        }
        EXPECT_EQ(CellsHolding(doc.WireDefinitionGrid, "1.108"), diameters);
        EXPECT_EQ(CellsHolding(doc.WireDefinitionGrid, "1.094"), weights);
        EXPECT_TRUE(doc.IsModified());
    }
}

TEST(DrqFrameState, EnabledRulesFollowTheSelection)
{
    struct Case {
        const char* name;
        int tab;
        GridSelection selection;
        bool cellHelp;
        bool rows;
        const char* pane;
    };
    // Cell help needs the selected cells to lie in one column, in however many blocks; row editing
    // needs them to lie in one row. The pane shows a position only for a single cell, and the Data
    // Checker tab turns everything off even with a cell selected.
    const std::vector<Case> cases = {
        {"one cell", 0, GridSelection::Cell(3, 2), true, true, "(3,2)"},
        {"two rows of one column", 1, GridSelection::Range(3, 2, 4, 2), true, false, ""},
        {"two columns of one row", 2, GridSelection::Range(3, 2, 3, 3), false, true, ""},
        {"two blocks in two rows", 0, {{{3, 2, 3, 2}, {5, 2, 5, 2}}}, true, false, ""},
        {"nothing selected", 0, GridSelection{}, false, false, ""},
        {"the Data Checker tab", kDataCheckerTab, GridSelection::Cell(3, 2), false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDrqFrameState state;
        state.SelectedTab = c.tab;
        state.Selection = c.selection;
        EXPECT_EQ(state.CanCellHelp(), c.cellHelp);
        EXPECT_EQ(state.CanEditRows(), c.rows);
        // SelectedRow is 0, the heading row's index, whenever rows cannot be edited, so callers
        // must not take it for a data row.
        EXPECT_EQ(state.SelectedRow(), c.rows ? 3 : 0);
        EXPECT_EQ(state.RowColumnText(), c.pane);
    }
    CDrqFrameState state;
    EXPECT_EQ(state.Title(), "Untitled - Tarnvale");
    state.PathName = "/data/lines/sample.drq";
    EXPECT_EQ(state.Title(), "sample.drq - Tarnvale");
}

namespace {

// Types A (two structures, model "a.quarb"), B (no model) and C (unused).
struct TwoTypes {
    ScopedTempFolder folder;
    CDRQDoc doc;
    // The view refers to the document, so `doc` has to be declared before it.
    CDRQView view{doc};
    TwoTypes()
    {
        // Saving gives the document a path inside the folder, and the relative "a.quarb" is
        // resolved against that folder.
        doc.OnSaveDocument(folder.File("d.drq"));
        SetStructureType(doc, 1, "A", "Full Dead End", "Lattice Steel", "Single", "a.quarb");
        SetStructureType(doc, 2, "B", "Full Dead End", "Lattice Steel", "Single");
        // Row 3 of the definitions stays blank, so the list of tower types has to pass over a gap
        // to find C.
        SetStructureType(doc, 4, "C", "Full Dead End", "Lattice Steel", "Single");
        SetRow(doc.StructureListGrid, 1, {"1/1", "S1", "A", "N", "0.5", "100", "W", "C1", "BOL", "2"});
        // Without a structure or serial number this row continues S1; it must not be counted as a
        // tower of its own.
        SetRow(doc.StructureListGrid, 2, {"", "", "", "", "", "", "W", "C2", "BOL"});
        SetRow(doc.StructureListGrid, 3, {"1/2", "S2", "B", "Y", "1", "90", "W", "C1", "AOL", "5"});
        SetRow(doc.StructureListGrid, 4, {"1/3", "S3", "A", "Y", "0.75", "85", "W", "C1", "AOL", "7"});
    }
};

} // namespace

TEST(DrqCalculateLoadsState, ListsTheStructuresOfTheChosenType)
{
    TwoTypes t;
    CCalculateLoadsState state(t.view);
    EXPECT_EQ(state.TowerTypes(), (StringList{"A", "B", "C"}));
    EXPECT_EQ(state.CountText(), "Tower count = 0");
    state.ChooseTowerType(0);
    ASSERT_EQ(state.Rows().size(), 2u);
    // The six cells are columns 0 to 4 of the grid row followed by column 9, hence "2" after
    // "0.5".
    EXPECT_EQ(state.Rows()[0].Cells, (std::array<std::string, 6>{"1/1", "S1", "A", "N", "0.5", "2"}));
    // SourceRow is the row in the Structure List, not the position in this filtered list: the
    // second tower shown comes from row 4.
    EXPECT_EQ(state.Rows()[1].SourceRow, 4);
    EXPECT_EQ(state.CountText(), "Tower count = 2");
    state.ChooseTowerType(2);
    EXPECT_TRUE(state.Rows().empty());
    EXPECT_EQ(state.CountText(), "Tower count = 0");
}

TEST(DrqCalculateLoadsState, RefusesWithoutTypeOrStructuresAndKeepsGridOrder)
{
    TwoTypes t;
    CCalculateLoadsState state(t.view);
    // Accept returns the refusal to show, or an empty string once the request is filled in. The
    // missing tower type is reported before the selection is looked at.
    EXPECT_EQ(state.Accept({0}), "Please select a tower type.");
    state.ChooseTowerType(0);
    EXPECT_EQ(state.Accept({}), "Please select one or more towers to analyze.");
    // Only positions 0 and 1 exist for type A. Position 7 is ignored, which leaves nothing
    // selected.
    EXPECT_EQ(state.Accept({7}), "Please select one or more towers to analyze.");
    state.DisplayCalculations = true;
    EXPECT_EQ(state.Accept({1, 0}), "");
    EXPECT_EQ(state.Request().TowerType, "A");
    // The positions arrive as 1, 0 but the request holds grid rows in ascending order, so the
    // towers are calculated in the order of the table.
    EXPECT_EQ(state.Request().SelectedRows, (std::vector<int>{1, 4}));
    EXPECT_TRUE(state.Request().DisplayCalculations);
}

TEST(DrqCalculateLoadsState, RoutesTheResult)
{
    TwoTypes t;
    struct Case {
        int type;
        bool calculations;
        DrqOutput output;
    };
    // Asking for the calculations takes precedence over the model. Without it, a type that has a
    // model path goes to the model file and a type without one to the load listing.
    const std::vector<Case> cases = {
        {0, false, DrqOutput::ModelFile},
        {1, false, DrqOutput::LoadListing},
        {0, true, DrqOutput::CalculationListing},
        {1, true, DrqOutput::CalculationListing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.calculations);
        CCalculateLoadsState state(t.view);
        state.ChooseTowerType(c.type);
        state.DisplayCalculations = c.calculations;
        EXPECT_EQ(state.Output(), c.output);
    }
    CCalculateLoadsState state(t.view);
    state.ChooseTowerType(0);
    // The path is put together from the document's folder and the type's entry; no a.quarb exists
    // on disk here.
    EXPECT_EQ(state.ModelPath(), t.folder.File("a.quarb"));
    EXPECT_EQ(state.DefaultListingPath(), t.folder.File("DRQ.LoadData"));
}

TEST(DrqCalculationProgressState, CancelAsksTheRunToStopAndClosesAtItsEnd)
{
    CCalculationProgressState state;
    state.Started();
    EXPECT_FALSE(state.OkEnabled());
    // While the run goes, the first Close only asks for the stop and the dialog stays open. A
    // second one does nothing, so the stop is requested once.
    EXPECT_EQ(state.Close(), CCalculationProgressState::Action::RequestStop);
    EXPECT_EQ(state.Close(), CCalculationProgressState::Action::None);
    // RunEnded returns whether the dialog should close now: yes after the requested stop, no after
    // a finished run, where the user closes it with OK.
    EXPECT_TRUE(state.RunEnded(false));

    CCalculationProgressState finished;
    finished.Started();
    EXPECT_FALSE(finished.RunEnded(true)); // the lines stay for the user to read
    EXPECT_TRUE(finished.OkEnabled());
    EXPECT_TRUE(finished.Wrote());
    EXPECT_EQ(finished.Close(), CCalculationProgressState::Action::Close);
}

namespace {

// The tests of stopped runs compare the model file with these bytes to show that nothing was
// written.
const char* const kModel = "QUARB Input File - Version 9\r\nLoad Case = OLD;\r\nSection = 1;\r\nBody = A;\r\n"
                           "Wind Panel = 1,2,3;\r\n";

// Holds the run at "1 of 3" until released; records the lines and the end.
class GateSink : public ICalculationRunSink {
public:
    // Runs on the thread that does the calculation, so blocking here holds the run itself at a
    // known point.
    void AddProgressLine(const std::string& line) override
    {
        std::unique_lock lock(Mutex);
        Lines.push_back(line);
        if (line == "1 of 3") {
            Reached = true;
            Changed.notify_all();
            // The wait gives up the mutex, which lets the test thread call Release. If Released is
            // already true the wait returns at once, which is how the tests that need no gate use
            // this class.
            Changed.wait(lock, [this] { return Released; });
        }
    }
    void ShowCalculationErrors(const StringList&) override {}
    void RunEnded(bool wrote) override
    {
        std::lock_guard lock(Mutex);
        Ended = true;
        Wrote = wrote;
        Changed.notify_all();
    }
    // Returns only once the run has reported "1 of 3"; a run that fails before that line would
    // leave the test waiting here.
    void WaitReached()
    {
        std::unique_lock lock(Mutex);
        Changed.wait(lock, [this] { return Reached; });
    }
    void Release()
    {
        std::lock_guard lock(Mutex);
        Released = true;
        Changed.notify_all();
    }
    // Because Ended is set and read under the mutex, what the worker stored before it is visible
    // to the test afterwards. That is why the tests read Lines and Wrote without a lock, but only
    // after this call.
    void WaitEnded()
    {
        std::unique_lock lock(Mutex);
        Changed.wait(lock, [this] { return Ended; });
    }

    std::mutex Mutex;
    std::condition_variable Changed;
    StringList Lines;
    bool Reached = false, Released = false, Ended = false, Wrote = false;
};

// Three structures of one type with a model file, ready to run. The member order matters: `view`
// needs `doc`, and `model` needs `folder`.
struct ThreeOfT {
    ScopedTempFolder folder;
    CDRQDoc doc;
    CDRQView view{doc};
    std::string model = folder.File("t.quarb");
    CalculationRunRequest request;
    ThreeOfT()
    {
        WriteBytes(model, kModel);
        // Gives the document its path, so that the "t.quarb" in the definition below means the
        // file just written.
        doc.OnSaveDocument(folder.File("d.drq"));
        SetStandardWire(doc, 1, "W");
        SetStructureType(doc, 1, "T", "Full Dead End", "Lattice Steel", "Single", "t.quarb");
        for (int i = 0; i < 3; ++i)
            SetRow(doc.StructureListGrid, 1 + i,
                   {"1", ("S" + std::to_string(i + 1)).c_str(), "T", "N", "0.5", "100", "W", "C1", "BOL", "0", "600", "800"});
        request.TowerType = "T";
        request.SelectedRows = {1, 2, 3};
        request.OpenResult = true;
    }
};

} // namespace

TEST(DrqWorkerRun, ReadsTheTablesAsTheyWereAtItsStart)
{
    ScopedFakeServices services;
    ThreeOfT s;
    GateSink sink;
    CCalculationRun run(s.view, GetDRQConfiguration(), sink);
    run.Start(s.request);
    // At "1 of 3" the worker is under way with two structures still to come, so the tables can be
    // emptied beneath it.
    sink.WaitReached();
    // The user edits (here: empties) the tables while the run goes.
    s.doc.ClearGrids();
    sink.Release();
    sink.WaitEnded();
    EXPECT_TRUE(sink.Wrote);
    EXPECT_EQ(sink.Lines.back(), "Running model");
    // S3 is calculated after the tables were cleared; its load cases can be in the file only if
    // the run worked on its own copy.
    EXPECT_NE(ReadBytes(s.model).find("Load Case = S3_"), std::string::npos);
}

TEST(DrqWorkerRun, AStopRequestReturnsAtOnceAndTheRunEndsStopped)
{
    ScopedFakeServices services;
    ThreeOfT s;
    GateSink sink;
    CCalculationRun run(s.view, GetDRQConfiguration(), sink);
    run.Start(s.request);
    sink.WaitReached();
    run.RequestStop(); // the run is still held: a waiting request would never return
    EXPECT_TRUE(run.IsRunning());
    sink.Release();
    sink.WaitEnded();
    EXPECT_FALSE(sink.Wrote);
    // The stop is noticed between structures: the first was already announced, and "2 of 3" never
    // appears.
    EXPECT_EQ(sink.Lines, (StringList{"Calculating", "1 of 3", "Calculations stopped"}));
    EXPECT_EQ(ReadBytes(s.model), kModel);
}

TEST(DrqWorkerRun, TheModelOpensInTheGivenProgramElseTheDefaultOne)
{
    for (const bool starts : {true, false}) {
        SCOPED_TRACE(starts);
        ScopedFakeServices services;
        services.shell.startResult = starts;
        ThreeOfT s;
        s.request.ModelProgram = "/opt/quarb/quarb9";
        GateSink sink;
        // Run does its work before it returns, so nobody could call Release in the meantime; the
        // gate has to be open beforehand.
        sink.Released = true;
        CCalculationRun run(s.view, GetDRQConfiguration(), sink);
        ASSERT_TRUE(run.Run(s.request));
        ASSERT_EQ(services.shell.started.size(), 1u);
        // The start is attempted and recorded in both cases. Only when it fails is the model
        // handed to the default program, so the user never gets it opened twice.
        EXPECT_EQ(services.shell.started[0], (std::vector<std::string>{"/opt/quarb/quarb9", s.model}));
        EXPECT_EQ(services.shell.opened, starts ? std::vector<std::string>{} : std::vector<std::string>{s.model});
    }
}

TEST(DrqWorkerRun, CalculationListingsGoIntoAFolderOfTheirOwn)
{
    // Each call makes a new folder, so two listings can share the file name DRQ.LoadData without
    // overwriting each other.
    const std::string first = NewCalculationListingPath();
    const std::string second = NewCalculationListingPath();
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    // Both inside the program's one temporary folder.
    const std::filesystem::path program = CalculationListingFolder();
    ASSERT_FALSE(program.empty());
    for (const std::string& path : {first, second}) {
        const std::filesystem::path p(path);
        EXPECT_EQ(p.filename(), "DRQ.LoadData");
        EXPECT_EQ(p.parent_path().parent_path(), program);
        // Only the folder is created; the file appears when the listing is written.
        EXPECT_FALSE(std::filesystem::exists(p));
        struct stat info {};
        ASSERT_EQ(stat(p.parent_path().c_str(), &info), 0);
        // Other users may neither list nor enter the folder.
        EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
    // A listing nobody needs goes at once; the rest with the program's folder.
    WriteBytes(first, "listing");
    // Removes the listing together with its own folder and leaves the second listing's folder in
    // place.
    RemoveCalculationListing(first);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(first).parent_path()));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(second).parent_path()));
    RemoveCalculationListing("/tmp"); // never a folder that is not a listing's own
    EXPECT_TRUE(std::filesystem::exists("/tmp"));
    RemoveCalculationListings();
    EXPECT_FALSE(std::filesystem::exists(program));
    // Asking for the folder does not create it again: after the removal the path is empty.
    EXPECT_TRUE(CalculationListingFolder().empty());
}

// The worker starts no program: the written model waits for the window
// thread, which opens it once.
TEST(DrqWorkerRun, TheWorkerLeavesTheOpeningToTheCaller)
{
    ScopedFakeServices services;
    ThreeOfT s;
    GateSink sink;
    sink.Released = true;
    CCalculationRun run(s.view, GetDRQConfiguration(), sink);
    s.request.ModelProgram = "/opt/quarb/quarb9";
    ASSERT_TRUE(run.Start(s.request));
    sink.WaitEnded();
    // RunEnded is reported from the worker itself, so the thread may still be finishing. Waiting
    // here makes the checks below final, and a stop asked for after the end does not take back the
    // written result.
    run.StopAndWait();
    ASSERT_TRUE(sink.Wrote);
    EXPECT_TRUE(services.shell.started.empty());
    EXPECT_TRUE(services.shell.opened.empty());
    EXPECT_TRUE(run.OpenWrittenResult());
    EXPECT_EQ(services.shell.started, (std::vector<std::vector<std::string>>{{"/opt/quarb/quarb9", s.model}}));
    // The first call used up the pending result; a second one must not start another program.
    EXPECT_FALSE(run.OpenWrittenResult()); // once
    EXPECT_EQ(services.shell.started.size(), 1u);
}

TEST(DrqClipboardCells, CopyCutAndPasteAsTabSeparatedLines)
{
    CDRQDoc doc;
    CDRQView view(doc);
    SetRow(doc.StructureListGrid, 2, {"1/1", "S1", "A"});
    SetRow(doc.StructureListGrid, 3, {"1/2", "S2", "B"});
    const GridSelection block = GridSelection::Range(2, 1, 3, 2);
    // Every line ends with a line feed, the last one too.
    EXPECT_EQ(view.CopyCells(DrqGrid::StructureList, block), "S1\tA\nS2\tB\n");
    EXPECT_FALSE(doc.IsModified());

    // Pasted at the last column: the cells past the table are dropped; CR LF ends a line.
    EXPECT_EQ(view.PasteCells(DrqGrid::StructureList, 5, 11, "x\ty\tz\r\n\tq\n"), 3);
    // Of the first line, x and y land in columns 11 and 12 and z falls off the table. The second
    // line's blank first field meets an already blank cell and is not counted, which gives the 3:
    // x, y and q.
    EXPECT_EQ(doc.StructureListGrid.GetCellText(5, 11), "x");
    EXPECT_EQ(doc.StructureListGrid.GetCellText(5, 12), "y");
    EXPECT_EQ(doc.StructureListGrid.GetCellText(6, 11), "");
    EXPECT_EQ(doc.StructureListGrid.GetCellText(6, 12), "q");
    EXPECT_TRUE(doc.IsModified());

    EXPECT_EQ(view.ClearCells(DrqGrid::StructureList, block), 4);
    EXPECT_EQ(view.CopyCells(DrqGrid::StructureList, block), "\t\n\t\n");
    // Column 0 lies outside the block and keeps its text.
    EXPECT_EQ(doc.StructureListGrid.GetCellText(2, 0), "1/1");
}

namespace {

// A user-interface thread that never answers: the question waits the way the
// window layer makes a worker wait.
class UnansweredQuestions : public IMessageService {
public:
    MessageResult Show(const std::string& text, MessageButtons buttons, MessageIcon) override
    {
        // Plain notices are answered at once; only a real question is left hanging.
        if (buttons == MessageButtons::Ok) return MessageResult::Ok;
        // The promise stays alive for as long as the wait. Were it destroyed earlier, the future
        // would become ready with a broken-promise error instead of staying unanswered.
        std::promise<MessageResult> never;
        std::future<MessageResult> answer = never.get_future();
        // Set just before the wait, so that the test requests the stop only after the question has
        // come up.
        asked = true;
        const MessageResult result = AwaitAnswer(answer, buttons);
        given = static_cast<int>(result);
        return result;
    }
    // Both are written on the worker and read on the test's thread, hence atomic. -1 means that no
    // answer has been given yet.
    std::atomic<bool> asked{false};
    std::atomic<int> given{-1};
};

} // namespace

TEST(DrqWorkerRun, AQuestionPendingWhenTheStopIsRequestedIsAnsweredNo)
{
    ScopedFakeServices services;
    UnansweredQuestions ui;
    // Replaces only the message service and keeps the other fakes.
    ServiceSet set = CurrentServices();
    set.messages = &ui;
    const ServiceSet previous = InstallServices(set);
    {
        // The inner block ends the run, its sink and the files before the previous services are
        // put back.
        ThreeOfT s;
        ASSERT_EQ(::chmod(s.model.c_str(), 0444), 0); // the write-permission question
        GateSink sink;
        sink.Released = true;
        CCalculationRun run(s.view, GetDRQConfiguration(), sink);
        run.Start(s.request);
        while (!ui.asked) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        run.RequestStop();
        sink.WaitEnded();
        // The stop request has to release the worker from the question, and the answer must be No:
        // a Yes would allow the read-only model to be overwritten.
        EXPECT_EQ(ui.given.load(), static_cast<int>(MessageResult::No));
        EXPECT_FALSE(sink.Wrote);
        EXPECT_EQ(ReadBytes(s.model), kModel);
    }
    // The installed set points at the local `ui`, so it has to be replaced before the function
    // returns.
    InstallServices(previous);
}
