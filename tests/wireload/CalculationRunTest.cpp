#include "DrqTestSupport.h"
#include "support/FakeServices.h"
#include "wireload/CalculationRun.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

const char* const kModel = "QUARB Input File - Version 9\r\nLoad Case = OLD;\r\nSection = 1;\r\nBody = A;\r\n"
                           "Wind Panel = 1,2,3;\r\n";

class RecordingSink : public ICalculationRunSink {
public:
    void AddProgressLine(const std::string& line) override
    {
        {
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
    std::function<void(const std::string&)> OnLine;
    StringList Errors;

private:
    std::mutex Mutex;
    StringList Lines;
};

// Three structures of type T whose model file is `model`.
struct ThreeStructures {
    ScopedTempFolder folder;
    CDRQDoc doc;
    CDRQView view{doc};
    std::string model = folder.File("t.quarb");
    CalculationRunRequest request;

    explicit ThreeStructures(const std::string& modelPath = "t.quarb")
    {
        if (!modelPath.empty()) model = folder.File(modelPath);
        WriteBytes(model, kModel);
        doc.OnSaveDocument(folder.File("d.drq"));
        SetStandardWire(doc, 1, "W");
        SetStructureType(doc, 1, "T", "Full Dead End", "Lattice Steel", "Single", modelPath);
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
    ScopedFakeServices services;
    ThreeStructures s;
    s.request.OpenResult = true;
    RecordingSink sink;
    CCalculationRun run(s.view, GetDRQConfiguration(), sink);
    ASSERT_TRUE(run.Run(s.request));
    EXPECT_EQ(sink.Progress(), (StringList{"Calculating", "1 of 3", "2 of 3", "3 of 3", "Calculations complete",
                                           "Condensing loads and creating model", "Running model"}));
    const std::string text = ReadBytes(s.model);
    EXPECT_NE(text.find("Load Case = S1_A1; Angle = -90; Vel = 120; Type = QVR;\r\n"), std::string::npos);
    EXPECT_NE(text.find("Load Case = S3_DMD2;"), std::string::npos);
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
    s.doc.StructureListGrid.SetCellText(2, 7, "C7");
    RecordingSink sink;
    CCalculationRun run(s.view, GetDRQConfiguration(), sink);
    EXPECT_FALSE(run.Run(s.request));
    EXPECT_EQ(sink.Progress(), (StringList{"Calculating", "1 of 3", "2 of 3", "Calculations failed - error detected."}));
    EXPECT_EQ(services.messages.Texts(), std::vector<std::string>{"Error - location not found (S2)"});
    EXPECT_EQ(ReadBytes(s.model), kModel);

    // A refused cell read by the run itself.
    s.doc.StructureListGrid.SetCellText(2, 7, "C1");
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
    EXPECT_FALSE(run.IsRunning());
    EXPECT_FALSE(run.Succeeded());
    EXPECT_EQ(sink.Progress(), (StringList{"Calculating", "1 of 3", "Calculations stopped"}));
    EXPECT_EQ(ReadBytes(s.model), kModel);
}

TEST(CalculationRun, ListingsGoWhereTheUserChose)
{
    {
        ScopedFakeServices services;
        services.profile.values[{kDrqSettingsSection, kDrqViewerEntry}] = "/usr/bin/viewer";
        ThreeStructures s("");
        s.request.OpenResult = true;
        RecordingSink sink;
        CCalculationRun run(s.view, GetDRQConfiguration(), sink);
        ASSERT_TRUE(run.Run(s.request));
        const std::string text = ReadBytes(s.request.ListingPath);
        EXPECT_EQ(text.compare(0, 24, "Load Case = S1_A1; Angle"), 0);
        EXPECT_NE(text.find(";\r\n\r\nWire Load = S1_A1; Attach = C1;"), std::string::npos);
        EXPECT_EQ(services.shell.started, (std::vector<std::vector<std::string>>{{"/usr/bin/viewer", s.request.ListingPath}}));
    }
    {
        // The calculations instead of the loads; the model file is not touched.
        ScopedFakeServices services;
        ThreeStructures s;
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
