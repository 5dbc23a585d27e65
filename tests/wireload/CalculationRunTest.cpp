/*
 * Exercises a load calculation end to end on a temporary folder: a document with three structures
 * goes in, and model or listing bytes, progress lines, messages and shell calls come out. A test
 * builds the fake services and the fixture, edits grid cells or the request, then calls Run, or
 * Start followed by StopAndWait. The failure tests share one rule: the model file must match its
 * initial bytes exactly unless the whole run succeeds. The threaded tests hold the worker inside
 * the sink's callback, so the moment of the stop does not depend on timing.
 */
#include "DrqTestSupport.h"
#include "support/FakeServices.h"
#include "wireload/CalculationRun.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

namespace {

// The starting model has one load case, OLD, which a successful run has to drop, and geometry
// lines that have to survive. Tests compare the file with this text byte for byte, so the CRLF
// endings matter.
const char* const kModel = "QUARB Input File - Version 9\r\nLoad Case = OLD;\r\nSection = 1;\r\nBody = A;\r\n"
                           "Wind Panel = 1,2,3;\r\n";

// Start reports from a worker thread, so Lines is locked on both write and read. Errors has no
// lock and is read only after Run has returned.
class RecordingSink : public ICalculationRunSink {
public:
    void AddProgressLine(const std::string& line) override
    {
        {
            // The lock ends with this inner block, before OnLine runs. A callback that blocks
            // would otherwise hold the mutex, and one that calls Progress() would lock it twice.
            std::lock_guard lock(Mutex);
            Lines.push_back(line);
        }
        if (OnLine) OnLine(line);
    }
    void ShowCalculationErrors(const StringList& errors) override { Errors = errors; }
    StringList Progress()
    {
        std::lock_guard lock(Mutex);
        return Lines;
    }
    // Runs on the thread that reports the line and may block it. It is not guarded, so set it
    // before Start.
    std::function<void(const std::string&)> OnLine;
    StringList Errors;

private:
    std::mutex Mutex;
    StringList Lines;
};

// Three structures of type T whose model file is `model`.
struct ThreeStructures {
    // Members initialise in this order: model needs folder, and view needs doc. Moving folder
    // below model would use it before it is built.
    ScopedTempFolder folder;
    CDRQDoc doc;
    CDRQView view{doc};
    std::string model = folder.File("t.quarb");
    CalculationRunRequest request;

    // modelPath is both the file name on disk and the path stored in the structure type. An empty
    // one leaves the type without a model, so the result goes to ListingPath; t.quarb is still
    // written, but nothing in the document names it.
    explicit ThreeStructures(const std::string& modelPath = "t.quarb")
    {
        if (!modelPath.empty()) model = folder.File(modelPath);
        WriteBytes(model, kModel);
        // Saving places the document in the same folder as the model. The type below stores only a
        // bare name such as "t.quarb", which the run has to resolve to that folder.
        doc.OnSaveDocument(folder.File("d.drq"));
        SetStandardWire(doc, 1, "W");
        SetStructureType(doc, 1, "T", "Full Dead End", "Lattice Steel", "Single", modelPath);
        // i = 0 fills grid row 1 with serial S1, up to row 3 with S3. Tests later overwrite cells
        // by column, counted from 0: 1 is the serial, 7 the attachment C1, 10 and 11 the spans 600
        // and 800.
        for (int i = 0; i < 3; ++i)
            SetRow(doc.StructureListGrid, 1 + i,
                   {"1", ("S" + std::to_string(i + 1)).c_str(), "T", "N", "0.5", "100", "W", "C1", "BOL", "0", "600", "800"});
        request.TowerType = "T";
        request.SelectedRows = {1, 2, 3};
        request.ListingPath = folder.File("DRQ.LoadData");
    }
};

} // namespace

TEST(CalculationRun, UpdatesTheModelFileOfARelativePath)
{
    // Declared first and so destroyed last: the fakes stay in place for as long as the fixture and
    // the run exist.
    ScopedFakeServices services;
    ThreeStructures s;
    s.request.OpenResult = true;
    RecordingSink sink;
    CCalculationRun run(s.view, GetDRQConfiguration(), sink);
    ASSERT_TRUE(run.Run(s.request));
    // The model's own load case OLD goes, and the progress says so.
    EXPECT_EQ(sink.Progress(), (StringList{"Calculating", "1 of 3", "2 of 3", "3 of 3", "Calculations complete",
                                           "Condensing loads and creating model",
                                           "Model file updated: " + s.model,
                                           "Load cases removed that this run did not write (1): OLD",
                                           "Running model"}));
    const std::string text = ReadBytes(s.model);
    // Load case names join serial and case, so S1 with case A1 gives S1_A1. That is why serials
    // must be unique and fit for the model's syntax.
    EXPECT_NE(text.find("Load Case = S1_A1; Angle = -90; Vel = 120; Type = QVR;\r\n"), std::string::npos);
    EXPECT_NE(text.find("Load Case = S3_DMD2;"), std::string::npos);
    // Wire loads belong directly after the Body line, ahead of the Wind Panel line that followed
    // it in the initial model.
    EXPECT_NE(text.find("Body = A;\r\nWire Load = S1_A1; Attach = C1;"), std::string::npos);
    EXPECT_EQ(text.find("OLD"), std::string::npos);
    EXPECT_EQ(services.shell.opened, std::vector<std::string>{s.model});
}

TEST(CalculationRun, LongModelExtensionInAnyCaseMarksTheLoadCases)
{
    for (const char* name : {"T.QUARB", "t.qrb"}) {
        ScopedFakeServices services;
        ThreeStructures s(name);
        RecordingSink sink;
        CCalculationRun run(s.view, GetDRQConfiguration(), sink);
        ASSERT_TRUE(run.Run(s.request)) << name;
        const bool suffix = std::string(name) == "T.QUARB";
        // The line end is part of the searched text. For t.qrb the match needs CRLF straight after
        // "Vel = 120;", so a stray Type suffix fails the test just as a missing one does for
        // T.QUARB.
        EXPECT_EQ(ReadBytes(s.model).find("Load Case = S1_A1; Angle = -90; Vel = 120;" +
                                          std::string(suffix ? " Type = QVR;\r\n" : "\r\n")) != std::string::npos,
                  true)
            << name;
    }
}

TEST(CalculationRun, AnErrorInTheSecondStructureWritesNothing)
{
    ScopedFakeServices services;
    ThreeStructures s;
    // C7 is not a location of this structure. The error stops the run at "2 of 3", and since S1
    // was already calculated by then, the unchanged model shows that results are not written
    // structure by structure.
    s.doc.StructureListGrid.SetCellText(2, 7, "C7");
    RecordingSink sink;
    CCalculationRun run(s.view, GetDRQConfiguration(), sink);
    EXPECT_FALSE(run.Run(s.request));
    EXPECT_EQ(sink.Progress(), (StringList{"Calculating", "1 of 3", "2 of 3", "Calculations failed - error detected."}));
    EXPECT_EQ(services.messages.Texts(), std::vector<std::string>{"Error - location not found (S2)"});
    EXPECT_EQ(ReadBytes(s.model), kModel);

    // A refused cell read by the run itself.
    s.doc.StructureListGrid.SetCellText(2, 7, "C1");
    // 21 characters is one over the limit of 20. Unlike the location error, this one is expected
    // as a progress line.
    s.doc.StructureListGrid.SetCellText(2, 0, std::string(21, 'x'));
    RecordingSink sink2;
    CCalculationRun run2(s.view, GetDRQConfiguration(), sink2);
    EXPECT_FALSE(run2.Run(s.request));
    EXPECT_EQ(sink2.Progress(), (StringList{"Calculating", "1 of 3", "2 of 3",
                                            "Error Structure List Cell(2,0) - please enter a maximum of 20 characters",
                                            "Calculations failed - error detected."}));
    EXPECT_EQ(ReadBytes(s.model), kModel);
}

TEST(CalculationRun, StopsBetweenStructuresOnItsWorker)
{
    ScopedFakeServices services;
    ThreeStructures s;
    RecordingSink sink;
    // Two flags form a handshake: the worker sets reached and waits, the test sets release. They
    // are atomic because both threads use them without a lock.
    std::atomic<bool> reached{false};
    std::atomic<bool> release{false};
    sink.OnLine = [&](const std::string& line) {
        if (line != "1 of 3") return;
        reached = true;
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    CCalculationRun run(s.view, GetDRQConfiguration(), sink);
    run.Start(s.request);
    while (!reached) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The stop is requested before the first structure may finish.
    run.StopAndWait([&] { release = true; });
    // StopAndWait has returned, so the worker is done and the progress list is final. Structure 1
    // was allowed to finish, but "2 of 3" must not appear.
    EXPECT_FALSE(run.IsRunning());
    EXPECT_FALSE(run.Succeeded());
    EXPECT_EQ(sink.Progress(), (StringList{"Calculating", "1 of 3", "Calculations stopped"}));
    EXPECT_EQ(ReadBytes(s.model), kModel);
}

TEST(CalculationRun, ListingsGoWhereTheUserChose)
{
    {
        ScopedFakeServices services;
        // With a viewer configured, the listing is expected as the argument of that program,
        // recorded in started rather than opened.
        services.profile.values[{kDrqSettingsSection, kDrqViewerEntry}] = "/usr/bin/viewer";
        ThreeStructures s("");
        s.request.OpenResult = true;
        RecordingSink sink;
        CCalculationRun run(s.view, GetDRQConfiguration(), sink);
        ASSERT_TRUE(run.Run(s.request));
        const std::string text = ReadBytes(s.request.ListingPath);
        // 24 is the length of the expected text, so the listing has to begin with the first load
        // case and no heading.
        EXPECT_EQ(text.compare(0, 24, "Load Case = S1_A1; Angle"), 0);
        EXPECT_NE(text.find(";\r\n\r\nWire Load = S1_A1; Attach = C1;"), std::string::npos);
        EXPECT_EQ(services.shell.started, (std::vector<std::vector<std::string>>{{"/usr/bin/viewer", s.request.ListingPath}}));
    }
    {
        // The calculations instead of the loads; the model file is not touched.
        ScopedFakeServices services;
        ThreeStructures s;
        // The type still names a model here; this flag alone sends the output to the listing.
        s.request.DisplayCalculations = true;
        RecordingSink sink;
        CCalculationRun run(s.view, GetDRQConfiguration(), sink);
        ASSERT_TRUE(run.Run(s.request));
        EXPECT_EQ(ReadBytes(s.request.ListingPath).compare(0, 10, "***** S1  "), 0);
        EXPECT_EQ(ReadBytes(s.model), kModel);
        EXPECT_TRUE(services.shell.opened.empty());
    }
    {
        // A listing that cannot be written gets a message and no viewer.
        ScopedFakeServices services;
        ThreeStructures s("");
        // The parent folders do not exist, so the file cannot be created. OpenResult is set to
        // show that a failed write also suppresses the viewer.
        s.request.ListingPath = s.folder.File("no/such/folder/DRQ.LoadData");
        s.request.OpenResult = true;
        RecordingSink sink;
        CCalculationRun run(s.view, GetDRQConfiguration(), sink);
        EXPECT_FALSE(run.Run(s.request));
        EXPECT_EQ(services.messages.shown.size(), 1u);
        EXPECT_TRUE(services.shell.opened.empty());
        EXPECT_TRUE(services.shell.started.empty());
    }
}

// Cells that make a load the model cannot hold: the run fails, names where the
// load comes from, and leaves the model as it was (its old loads included).
TEST(CalculationRun, LoadsTheModelWouldRefuseWriteNothing)
{
    struct Case {
        const char* what;
        std::function<void(CDRQDoc&)> edit;
        const char* named; // part of the message that names the structure, load case or attachment
    };
    // The inner lambda captures value by copy because the parameter is gone when the edit runs;
    // the literals it points to last for the whole program. Columns 4 to 12 are all filled, so
    // whichever of these tensions a load case uses is out of range.
    const auto tensions = [](const char* value) {
        return [value](CDRQDoc& doc) {
            for (int c = 4; c <= 12; ++c) doc.WireDefinitionGrid.SetCellText(1, c, value);
        };
    };
    // The inputs fail at different stages. 1e12 is a finite number whose load passes the bound,
    // while 1e400 exceeds the range of a double and turns up as an infinite load. 2147483648 is
    // one more than a 32-bit int holds, and 0.5 would truncate to zero subconductors; both must be
    // refused as outside 1 to 100.
    const Case cases[] = {
        {"serial with ';'", [](CDRQDoc& doc) { doc.StructureListGrid.SetCellText(2, 1, "S;2"); }, "'S;2_A1' holds ';'"},
        {"serial with '/'", [](CDRQDoc& doc) { doc.StructureListGrid.SetCellText(2, 1, "S/2"); }, "'S/2_A1' holds ';'"},
        {"two structures, one serial", [](CDRQDoc& doc) { doc.StructureListGrid.SetCellText(3, 1, "S1"); },
         "load case S1_A1 would be written twice: the structures in Structure List rows 1 and 3"},
        // Beyond the model's load bound (kModelLoadBound kips, the input check's
        // own number): the message names the cells the load comes from.
        {"tension too wide", tensions("1e14"), "is beyond 1000000000 kips, which no tower reaches and the tower "
                                               "model refuses - Serial number S1, load case A1, attachment C1"},
        {"tension of 300 digits", tensions("1e300"), "Wire Definition Cell(1,"},
        {"TSpan 1e12", [](CDRQDoc& doc) { doc.StructureListGrid.SetCellText(1, 10, "1e12"); },
         "It comes from Structure List Cell(1,10) TSpan = 1e12, Wire Definition Cell(1,1) Diameter = "},
        {"VSpan 1e12", [](CDRQDoc& doc) { doc.StructureListGrid.SetCellText(1, 11, "1e12"); },
         "It comes from Structure List Cell(1,11) VSpan = 1e12, Wire Definition Cell(1,2) Unit Weight = "},
        {"hardware weight 1e13", [](CDRQDoc& doc) { doc.StructureDefinitionGrid.SetCellText(1, 4, "1e13"); },
         "It comes from Structure Definition Cell(1,4) Hdwr Wt C1 = 1e13."},
        {"unit weight 1e10", [](CDRQDoc& doc) { doc.WireDefinitionGrid.SetCellText(1, 2, "1e10"); },
         "Wire Definition Cell(1,2) Unit Weight = 1e10"},
        {"TSpan 1e308", [](CDRQDoc& doc) { doc.StructureListGrid.SetCellText(1, 10, "1e308"); },
         "- Serial number S1, load case "},
        {"VSpan 1e400", [](CDRQDoc& doc) { doc.StructureListGrid.SetCellText(1, 11, "1e400"); },
         "Z load (-inf lbs) is not a finite number - Serial number S1, load case A1, attachment C1"},
        {"subconductors 2^31", [](CDRQDoc& doc) { doc.WireDefinitionGrid.SetCellText(1, 3, "2147483648"); },
         "Wire Definition Cell(1,3) - please enter a number from 1 to 100"},
        {"half a subconductor", [](CDRQDoc& doc) { doc.WireDefinitionGrid.SetCellText(1, 3, "0.5"); },
         "Wire Definition Cell(1,3) - please enter a number from 1 to 100"},
    };
    for (const Case& c : cases) {
        ScopedFakeServices services;
        ThreeStructures s;
        c.edit(s.doc);
        RecordingSink sink;
        CCalculationRun run(s.view, GetDRQConfiguration(), sink);
        EXPECT_FALSE(run.Run(s.request)) << c.what;
        // Depending on the case, the text arrives as a message, in the error list or as a progress
        // line. Joining all three lets the table state what is said without fixing where.
        std::string said;
        for (const std::string& t : services.messages.Texts()) said += t + "\n";
        for (const std::string& t : sink.Errors) said += t + "\n";
        for (const std::string& t : sink.Progress()) said += t + "\n";
        EXPECT_NE(said.find(c.named), std::string::npos) << c.what << "\n" << said;
        EXPECT_EQ(sink.Progress().back(), "Calculations failed - error detected.") << c.what;
        EXPECT_EQ(ReadBytes(s.model), kModel) << c.what;
    }
}

// "nan", "inf" and hexadecimal text in a hardware weight are no numbers: the
// weight is 0, as for any other text, and no vertical load is lost.
TEST(CalculationRun, HardwareWeightThatIsNoNumberCountsAsZero)
{
    // Each call uses a new fixture, so results differ only through the weight. EXPECT_TRUE is
    // needed here: ASSERT_TRUE contains a plain return, which does not compile in a lambda that
    // returns a string.
    auto modelWith = [](const char* weight) {
        ScopedFakeServices services;
        ThreeStructures s;
        s.doc.StructureDefinitionGrid.SetCellText(1, 4, weight); // C1
        RecordingSink sink;
        CCalculationRun run(s.view, GetDRQConfiguration(), sink);
        EXPECT_TRUE(run.Run(s.request)) << weight;
        return ReadBytes(s.model);
    };
    const std::string zero = modelWith("0");
    // Makes sure the baseline really has wire loads with a vertical part. Otherwise the
    // comparisons below could pass on files that all lack them.
    ASSERT_NE(zero.find("Wire Load = S1_A1; Attach = C1; FX"), std::string::npos);
    ASSERT_NE(zero.find(" FZ = "), std::string::npos);
    // The standard strtod accepts the first five texts, reading 0x10 as 16, so a plain conversion
    // would let them through; "abc" is the ordinary non-number.
    for (const char* weight : {"nan", "NAN", "inf", "-inf", "0x10", "abc"}) EXPECT_EQ(modelWith(weight), zero) << weight;
}

TEST(CalculationRun, StartThatGetsNoWorkerSaysSo)
{
    ScopedFakeServices services;
    ThreeStructures s;
    RecordingSink sink;
    std::atomic<bool> reached{false};
    std::atomic<bool> release{false};
    sink.OnLine = [&](const std::string& line) {
        if (line != "1 of 3") return;
        reached = true;
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    CCalculationRun run(s.view, GetDRQConfiguration(), sink);
    ASSERT_TRUE(run.Start(s.request));
    while (!reached) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // While the first run is being stopped, a second start gets no worker.
    bool startedWhileStopping = true;
    // Limits the second Start to one attempt, however often StopAndWait invokes the callback. That
    // attempt comes before release is set, while the first worker is still held and the stop
    // cannot have completed.
    bool asked = false;
    run.StopAndWait([&] {
        if (!asked) {
            asked = true;
            startedWhileStopping = run.Start(s.request);
        }
        release = true;
    });
    // The flag starts as true, so this also fails if the callback never ran.
    EXPECT_FALSE(startedWhileStopping);
    EXPECT_FALSE(run.IsRunning());
    EXPECT_EQ(services.messages.Texts(), std::vector<std::string>{"Error - the calculation could not be started (a "
                                                                  "stop is still in progress). Nothing was written."});
    EXPECT_EQ(ReadBytes(s.model), kModel);
}
