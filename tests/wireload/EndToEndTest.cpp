// drq --calculate on the fixture document and tower (tests/fixtures/drq/): the
// program rewrites the model file, and the tower model's core opens the result
// without input errors and analyses every configuration for every load case.
#include "DrqTestSupport.h"
#include "analysis/Analysis.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/ReferenceData.h"
#include "modelfile/CheckModelFile.h"
#include "modelfile/ModelFile.h"
#include "model/WrittenValues.h"
#include "support/FakeServices.h"
#include "wireload/ModelFileUpdate.h"

#include <gtest/gtest.h>

#include <cmath>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

extern char** environ;

namespace {

struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the drq program with an argument vector (no shell).
Result RunDrq(const ScopedTempFolder& folder, std::vector<std::string> args)
{
    args.insert(args.begin(), QUARB_DRQ_PROGRAM);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string outPath = folder.File("stdout.txt");
    const std::string errPath = folder.File("stderr.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Result result;
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    result.out = ReadBytes(outPath);
    result.err = ReadBytes(errPath);
    return result;
}

std::string Fixture(const std::string& name) { return std::string(QUARB_FIXTURES_DIR) + "/drq/" + name; }

struct Copied {
    ScopedTempFolder folder;
    std::string drq = folder.File("lines.drq");
    std::string model = folder.File("tower.quarb");
    Copied()
    {
        WriteBytes(drq, ReadBytes(Fixture("lines.drq")));
        WriteBytes(model, ReadBytes(Fixture("tower.quarb")));
    }
};

} // namespace

TEST(DrqEndToEnd, CalculatedTowerOpensWithoutErrorsAndAnalyses)
{
    Copied c;
    const Result r = RunDrq(c.folder, {"--calculate", c.drq, "--type", "DC-S1"});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    // The tower's own load cases and loads go, and are named.
    EXPECT_EQ(r.out, "Calculating\n1 of 2\n2 of 2\nCalculations complete\nCondensing loads and creating model\n"
                     "Model file updated: " + c.model + "\n"
                     "Load cases removed that this run did not write (7): NESC B Heavy, NESC C Ext, ASCE74 45 Deg, "
                     "ASCE74 Long, Broken Wire, Seismic Trans, Construction\n"
                     "Earlier loads removed from the model: 54 wire loads, 4 joint loads, 2 V-string loads\n");
    EXPECT_EQ(r.err, "");

    const std::string text = ReadBytes(c.model);
    EXPECT_NE(text.find("Load Case = S101_A1; Angle = -90; Vel = 120; Type = QVR;\r\n"), std::string::npos);
    EXPECT_NE(text.find("Load Case = S102_G2;"), std::string::npos);
    EXPECT_EQ(text.find("NESC B Heavy"), std::string::npos);
    EXPECT_EQ(text.find("Joint Load"), std::string::npos);

    ScopedFakeServices services;
    const ModelFileCheckResult check = CheckModelFile(c.model);
    std::string errors;
    for (const std::string& line : check.errorListLines) errors += line + "\n";
    EXPECT_TRUE(check.passed) << errors;

    ASSERT_TRUE(LoadReferenceData());
    CModelData model;
    CModelFile file(&model);
    ASSERT_TRUE(file.LoadFile(c.model)) << (services.messages.Texts().empty() ? "" : services.messages.Texts()[0]);
    // Two structures of a lattice double-circuit light suspension in ice zone 1/2
    // at 100 mph: A1, A2, B1, B2, C, DM, E1 to E6, G1 and G2 each.
    EXPECT_EQ(model.LoadCaseCount(), 28);

    std::vector<std::string> lines;
    model.AnalysisEngine->Model = &model;
    model.AnalysisEngine->RunAnalysis([&lines](const ProgressLine& line) { lines.push_back(line.Text); });
    std::string log;
    for (const std::string& line : lines) log += line + "\n";
    ASSERT_NE(model.AnalysisEngine->ResultsValid.load(), 0) << log;
    const int solutions = model.ComponentConfigurationCount() * model.LoadCaseCount();
    EXPECT_NE(log.find("Analysis complete. Total Solutions = " + std::to_string(solutions)), std::string::npos) << log;
}

TEST(DrqEndToEnd, ListingAndCalculations)
{
    Copied c;
    const std::string original = ReadBytes(c.model);
    const std::string listing = c.folder.File("calc.txt");
    const Result r = RunDrq(c.folder, {"--calculate", c.drq, "--type", "DC-S1", "--serial", "S102", "--calculations",
                                       "--output", listing});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadBytes(listing).compare(0, 11, "***** S102 "), 0);
    EXPECT_EQ(ReadBytes(c.model), original);
}

TEST(DrqEndToEnd, RefusalsLeaveTheModelUntouched)
{
    {
        // Not a model file.
        Copied c;
        WriteBytes(c.model, "Tarnvale File\r\nBody = A;\r\n");
        const Result r = RunDrq(c.folder, {"--calculate", c.drq, "--type", "DC-S1"});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find("is not a QUARB model file"), std::string::npos) << r.err;
        EXPECT_EQ(ReadBytes(c.model), "Tarnvale File\r\nBody = A;\r\n");
    }
    {
        // Read-only: the question is answered No without --yes, Yes with it.
        Copied c;
        const std::string original = ReadBytes(c.model);
        ASSERT_EQ(::chmod(c.model.c_str(), 0444), 0);
        Result r = RunDrq(c.folder, {"--calculate", c.drq, "--type", "DC-S1"});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find("does not have write permission"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("(answered No)"), std::string::npos);
        EXPECT_EQ(ReadBytes(c.model), original);
        r = RunDrq(c.folder, {"--calculate", c.drq, "--type", "DC-S1", "--yes"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(ReadBytes(c.model), original);
    }
    {
        // Loads that are no finite number, or beyond what the model's input check
        // takes, fail the run: exit 1, the model keeps its old loads and opens as before.
        struct Edit {
            const char* block; // the grid's block in the file
            int row;
            std::vector<int> columns;
            const char* value;
            const char* named;
            bool inProgress = false; // named in the progress lines (standard output), not in a message
        };
        const Edit edits[] = {
            {"Structure List", 1, {10}, "1e308", "Serial number S101, load case "},
            {"Structure List", 1, {11}, "1e400", "is not a finite number - Serial number S101, load case "},
            {"Wire Definition", 1, {4, 5, 6, 7, 8, 9, 10, 11, 12}, "1e300",
             "kips) is beyond 1000000000 kips, which no tower reaches and the tower model refuses"},
            // Loads the tower's input check refuses ("beyond 1000000000"), named by the cells they come from.
            {"Structure List", 1, {10}, "1e12",
             "the BOL Y load (-1181866666.751 kips) is beyond 1000000000 kips, which no tower reaches and the tower "
             "model refuses - Serial number S101, load case A1, attachment C1. It comes from Structure List "
             "Cell(1,10) TSpan = 1e12"},
            {"Structure Definition", 1, {4}, "1e13", "It comes from Structure Definition Cell(1,4) Hdwr Wt C1 = 1e13."},
            {"Wire Definition", 1, {2}, "1e10", "It comes from Structure List Cell(1,11) VSpan = "},
            // Upward wire loads, which the tower's model check refuses in every load case.
            {"Structure List", 1, {11}, "-800", "Structure List Cell(1,11) - please enter a number of zero or more",
             true},
            {"Wire Definition", 1, {1}, "-1.108",
             "Wire Definition Cell(1,1) - please enter a number of zero or more"},
        };
        for (const Edit& e : edits) {
            Copied c;
            std::string drq = ReadBytes(c.drq);
            const std::size_t block = drq.find(std::string("Begin ") + e.block);
            ASSERT_NE(block, std::string::npos);
            for (const int column : e.columns) {
                const std::string cell = Format("\n%5d%5d ", e.row, column);
                const std::size_t at = drq.find(cell, block);
                ASSERT_NE(at, std::string::npos) << cell;
                const std::size_t end = drq.find_first_of("\r\n", at + cell.size());
                drq.replace(at + cell.size(), end - at - cell.size(), e.value);
            }
            WriteBytes(c.drq, drq);
            const std::string original = ReadBytes(c.model);
            const Result r = RunDrq(c.folder, {"--calculate", c.drq, "--type", "DC-S1"});
            EXPECT_EQ(r.exitCode, 1) << e.value;
            EXPECT_NE((e.inProgress ? r.out : r.err).find(e.named), std::string::npos) << e.value << ": " << r.err;
            EXPECT_EQ(r.out.find("Model file updated"), std::string::npos) << r.out;
            EXPECT_EQ(ReadBytes(c.model), original) << e.value;
        }
    }
    {
        // Unknown tower type or serial number, and bad usage.
        Copied c;
        const std::string original = ReadBytes(c.model);
        EXPECT_EQ(RunDrq(c.folder, {"--calculate", c.drq, "--type", "X"}).exitCode, 1);
        EXPECT_EQ(RunDrq(c.folder, {"--calculate", c.drq, "--type", "DC-S1", "--serial", "S999"}).exitCode, 1);
        EXPECT_EQ(RunDrq(c.folder, {"--calculate", c.drq}).exitCode, 2);
        // Options without --calculate (no options at all open the window).
        EXPECT_EQ(RunDrq(c.folder, {"--type", "DC-S1"}).exitCode, 2);
        EXPECT_EQ(RunDrq(c.folder, {"--help"}).exitCode, 0);
        EXPECT_EQ(ReadBytes(c.model), original);
    }
    {
        // A file that is no DRQ document: its one message, then the end.
        Copied c;
        const std::string junk = c.folder.File("junk.drq");
        WriteBytes(junk, "not a wire-load document\nBegin Structure List Data\n");
        const Result r = RunDrq(c.folder, {"--calculate", junk, "--type", "T"});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, "Error - invalid file\n");
        EXPECT_EQ(r.out, "");
    }
}

// DRQ's refusal of a load and the tower model's input check draw the line at
// the same number (kModelLoadBound, which both take from the shared base): a
// wire load line that one takes the other takes.
TEST(DrqEndToEnd, DrqAndTheModelsInputCheckShareTheLoadBound)
{
    ScopedFakeServices services;
    const std::string tower = ReadBytes(Fixture("tower.quarb"));
    const std::string anchor = "Wire Load = NESC B Heavy; Attach = C1-A;";
    const std::size_t at = tower.find(anchor);
    ASSERT_NE(at, std::string::npos);
    for (const char* value : {"999999999.999", "1000000000.000", "-1000000000.000", "1000000000.001",
                              "-1000000000.001", "1000000001", "2363733333.502"}) {
        const std::string line = "Wire Load = NESC B Heavy; Attach = C1-A; FY = " + std::string(value) + ";";
        const bool drqTakes = FindRefusedLoadLine({}, {line}).empty();
        ScopedTempFolder folder;
        const std::string path = folder.File("bound.quarb");
        WriteBytes(path, tower.substr(0, at) + line + "\r\n" + tower.substr(at));
        const ModelFileCheckResult check = CheckModelFile(path);
        std::string errors;
        for (const std::string& error : check.errorListLines) errors += error + "\n";
        EXPECT_EQ(drqTakes, check.passed) << value << "\n" << errors;
        EXPECT_EQ(drqTakes, std::fabs(std::stod(value)) <= kModelLoadBound) << value;
        if (!check.passed) {
            EXPECT_NE(errors.find("beyond 1000000000"), std::string::npos) << errors;
        }
    }
}
