// The command line of analyze_model, run as a user runs it.
#include "support/SmallModels.h"
#include "support/SyntheticTower.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

Outcome RunAnalyzeModel([[maybe_unused]] const std::string& arguments)
{
    Outcome outcome;
#ifdef QUARB_ANALYZE_MODEL
    const std::filesystem::path out = TempPath("stdout.txt"), err = TempPath("stderr.txt");
    const std::string command = std::string("\"") + QUARB_ANALYZE_MODEL + "\" " + arguments + " > \"" + out.string() +
                                "\" 2> \"" + err.string() + "\"";
    const int status = std::system(command.c_str());
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = ReadBytes(out);
    outcome.err = ReadBytes(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
#endif
    return outcome;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

const std::string kTower = std::string(QUARB_EXAMPLES_DIR) + "/suspension-tower.quarb";

} // namespace

TEST(AnalyzeModelCommand, HelpAndRefusalsSayWhatIsWrongOnce)
{
#ifndef QUARB_ANALYZE_MODEL
    GTEST_SKIP() << "built without the benchmark programs (analyze_model)";
#endif
    for (const char* help : {"--help", "-h", "\"x.quarb\" --help"}) {
        SCOPED_TRACE(help);
        const Outcome o = RunAnalyzeModel(help);
        EXPECT_EQ(o.exitCode, 0);
        EXPECT_EQ(o.out.rfind("usage: analyze_model MODEL.quarb", 0), 0u) << o.out;
        EXPECT_EQ(o.err, "");
    }

    // A file the model store refuses: its reason, and no empty "Error - " line.
    const std::filesystem::path notModel = TempPath("notes.quarb");
    std::ofstream(notModel) << "not a model\r\n";
    const Outcome refused = RunAnalyzeModel(Quoted(notModel));
    std::filesystem::remove(notModel);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_FALSE(refused.err.empty());
    for (const std::string& line : Lines(refused.err)) EXPECT_NE(line, "Error - ");

    // A limit report of a linear run is refused before anything runs or is written.
    const std::filesystem::path report = TempPath("limit.rpt");
    const Outcome linear = RunAnalyzeModel("\"" + kTower + "\" --limit-report " + Quoted(report));
    EXPECT_EQ(linear.exitCode, 2);
    EXPECT_EQ(linear.err, "analyze_model: --limit-report needs a limit run (--limit or --cva)\n");
    EXPECT_FALSE(std::filesystem::exists(report));
}

// A report's bytes without its "Analysis run time" line, the one line that two
// runs of the same model may write differently.
static std::string WithoutRunTime(const std::string& report)
{
    std::string kept;
    std::size_t start = 0;
    while (start < report.size()) {
        std::size_t end = report.find('\n', start);
        end = end == std::string::npos ? report.size() : end + 1;
        if (report.compare(start, 17, "Analysis run time") != 0) kept.append(report, start, end - start);
        start = end;
    }
    return kept;
}

TEST(AnalyzeModelCommand, SectionsBelongToTheirOwnReport)
{
#ifndef QUARB_ANALYZE_MODEL
    GTEST_SKIP() << "built without the benchmark programs (analyze_model)";
#endif
    const std::filesystem::path model = TempPath("bars.quarb");
    std::ofstream(model, std::ios::binary) << ParallelBars("1,0.1,0.01,10,500,0.01");
    const std::filesystem::path both1 = TempPath("both.rpt"), both2 = TempPath("both-limit.rpt");
    const std::filesystem::path alone1 = TempPath("alone.rpt"), alone2 = TempPath("alone-limit.rpt");
    // "Joints" is a label of the analysis report; the limit report takes all of its own.
    const Outcome both = RunAnalyzeModel(Quoted(model) + " --limit --report " + Quoted(both1) + " --limit-report " +
                                         Quoted(both2) + " --sections \"Joints\"");
    EXPECT_EQ(both.exitCode, 0) << both.err;
    const Outcome alone = RunAnalyzeModel(Quoted(model) + " --limit --report " + Quoted(alone1) + " --sections Joints");
    EXPECT_EQ(alone.exitCode, 0) << alone.err;
    const Outcome limitAlone = RunAnalyzeModel(Quoted(model) + " --limit --limit-report " + Quoted(alone2));
    EXPECT_EQ(limitAlone.exitCode, 0) << limitAlone.err;
    EXPECT_FALSE(ReadBytes(both1).empty());
    EXPECT_EQ(WithoutRunTime(ReadBytes(both1)), WithoutRunTime(ReadBytes(alone1)));
    EXPECT_FALSE(ReadBytes(both2).empty());
    EXPECT_EQ(WithoutRunTime(ReadBytes(both2)), WithoutRunTime(ReadBytes(alone2)));
    for (const auto& p : {model, both1, both2, alone1, alone2}) std::filesystem::remove(p);
}

// A frame tower whose band is wide enough for its factorisation to be shared among
// threads: the CSV files of every result are the same bytes on 1 and on 8 threads
// (the steps before the analysis also on one thread against the machine's cores).
TEST(AnalyzeModelCommand, CsvOnEightThreadsEqualsOneByteForByte)
{
#ifndef QUARB_ANALYZE_MODEL
    GTEST_SKIP() << "built without the benchmark programs (analyze_model)";
#endif
    SyntheticTowerOptions o;
    o.faceDivisions = 12;
    o.panels = 20;
    o.legs = 0; // one configuration: the threads go to its factorisation
    o.loadCases = 3;
    o.frame = true;
    const std::filesystem::path model = TempPath("tower.quarb");
    std::ofstream(model, std::ios::binary) << MakeSyntheticTower(o);
    const std::filesystem::path one = TempPath("one"), eight = TempPath("eight");
    const Outcome a = RunAnalyzeModel(Quoted(model) + " --threads 1 --step-threads 1 --csv " + Quoted(one));
    const Outcome b = RunAnalyzeModel(Quoted(model) + " --threads 8 --csv " + Quoted(eight));
    EXPECT_EQ(a.exitCode, 0) << a.err;
    EXPECT_EQ(b.exitCode, 0) << b.err;
    for (const char* name : {"displacements.csv", "member_forces.csv", "reactions.csv"}) {
        SCOPED_TRACE(name);
        const std::string bytes = ReadBytes(one / name);
        EXPECT_GT(bytes.size(), 1000u);
        EXPECT_TRUE(bytes == ReadBytes(eight / name));
    }
    std::filesystem::remove(model);
    std::filesystem::remove_all(one);
    std::filesystem::remove_all(eight);
}
