#pragma once
// What the report tests share: a sink that records the progress lines, a
// scratch path of the test's own, file reading and a report's text and lines.

#include "reports/Report.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

class RecordingSink : public IReportSink {
public:
    void AddLine(const std::string& line) override
    {
        std::function<void(const std::string&)> hook;
        {
            std::lock_guard lock(mutex_);
            lines_.push_back(line);
            hook = onLine;
        }
        if (hook) hook(line);
    }
    void Finished() override
    {
        std::lock_guard lock(mutex_);
        lines_.push_back("<finished>");
        finished_ = true;
        done_.notify_all();
    }
    std::vector<std::string> Lines() const
    {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    bool WaitFinished(std::chrono::milliseconds timeout = std::chrono::seconds(20))
    {
        std::unique_lock lock(mutex_);
        return done_.wait_for(lock, timeout, [this] { return finished_; });
    }
    // Called on the report's thread after each line is recorded.
    std::function<void(const std::string&)> onLine;

private:
    mutable std::mutex mutex_;
    std::condition_variable done_;
    std::vector<std::string> lines_;
    bool finished_ = false;
};

inline std::string ScratchPath(const std::string& name)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "quarb_reports";
    std::filesystem::create_directories(dir);
    std::string test = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : test)
        if (c == '/') c = '_';
    return (dir / (test + "." + name)).string();
}

// Writes the report to its path and returns the file's text without its CRs.
inline std::string CreateReportText(CReport& report)
{
    report.OpenWhenDone = false;
    RecordingSink sink;
    report.CreateReport(&sink);
    std::string text;
    for (char c : ReadBytes(report.Path))
        if (c != '\r') text += c;
    return text;
}

// The text's lines, without their ends.
inline std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

inline std::string FixturePath(const std::string& name) { return std::string(QUARB_FIXTURES_DIR) + "/reports/" + name; }
