#pragma once
// The files a test writes and reads: a temporary path of the running test's own
// and a file's bytes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

// The file's bytes as they are on disk; empty when it cannot be read.
inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A file name in the temporary folder of the running test and process's own:
// ctest runs tests side by side, and other checkouts may run the same tests at
// the same time.
inline std::filesystem::path TempPath(const std::string& name)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string test = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : test)
        if (c == '/') c = '_';
    return std::filesystem::temp_directory_path() / ("quarb_" + std::to_string(::getpid()) + "_" + test + "_" + name);
}

#include "model/SafeFile.h"

#include <cerrno>

// Makes one step of every safe write fail with an errno while it lives: the
// way a test stands for a full disk or a failing device it cannot make.
class ScopedWriteFailure {
public:
    explicit ScopedWriteFailure(SafeWriteStep step, int error = ENOSPC)
    {
        previous_ = SetSafeWriteFault([step, error](SafeWriteStep at) { return at == step ? error : 0; });
    }
    ~ScopedWriteFailure() { SetSafeWriteFault(std::move(previous_)); }
    ScopedWriteFailure(const ScopedWriteFailure&) = delete;
    ScopedWriteFailure& operator=(const ScopedWriteFailure&) = delete;

private:
    SafeWriteFault previous_;
};
