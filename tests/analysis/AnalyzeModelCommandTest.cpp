// The command line of analyze_model, run as a user runs it.
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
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

TEST(AnalyzeModelCommand, SectionsBelongToTheirOwnReport)
{
#ifndef QUARB_ANALYZE_MODEL
    GTEST_SKIP() << "built without the benchmark programs (analyze_model)";
#endif
    const std::filesystem::path analysis = TempPath("analysis.rpt"), limit = TempPath("limit.rpt");
    // "Joints" is a section of the analysis report only.
    const Outcome o = RunAnalyzeModel("\"" + kTower + "\" --limit --report " + Quoted(analysis) + " --limit-report " +
                                      Quoted(limit) + " --sections \"Joints\"");
    EXPECT_EQ(o.exitCode, 0) << o.err;
    const std::string analysisText = ReadBytes(analysis), limitText = ReadBytes(limit);
    EXPECT_FALSE(analysisText.empty());
    EXPECT_FALSE(limitText.empty());
    // The analysis report holds the chosen section only; the limit report all of its own.
    EXPECT_LT(analysisText.size(), limitText.size());
    std::filesystem::remove(analysis);
    std::filesystem::remove(limit);
}
