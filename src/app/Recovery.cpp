/*
 * Keeps a crash copy of the open model, one file per process, and finds the copies that ended
 * processes left behind. The constructor fixes the path from the process id, Write replaces the
 * file's content and Remove deletes it. At a later start FindRecoveredModels takes the id back out
 * of each file name and passes over copies whose process still runs. Write and FindRecoveredModels
 * share the file layout, and the constructor and OwnerOf share the name's layout, so each pair
 * must change together.
 */
#include "app/Recovery.h"

#include "model/SafeFile.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char* const kPrefix = "recovery-";
const char* const kSuffix = ".quarb-recovery";

// The process id in a recovery file's name; 0 when the name is no such file.
long OwnerOf(const std::string& name)
{
    const std::string prefix = kPrefix, suffix = kSuffix;
    // At least one character must stand between prefix and suffix, which also keeps the length in
    // the substr below from wrapping. "recovery-4711.quarb-recovery" has 28 characters, 9 of
    // prefix and 15 of suffix, which leaves the 4 of "4711".
    if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // strtol would also take a sign or leading blanks; only plain digits count as an id here.
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return std::strtol(digits.c_str(), nullptr, 10);
}

bool IsRunning(long pid)
{
    // kill() reads 0 and negative numbers as process groups, so they must not reach it.
    if (pid <= 0) return false;
    if (pid == static_cast<long>(::getpid())) return true;
    // Signal 0 delivers nothing and only tests that the process exists. EPERM means it exists but
    // belongs to another user, so it counts as running.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace

std::string RecoveryFolder()
{
    const char* state = std::getenv("XDG_STATE_HOME");
    // A relative value is ignored and the HOME rule applies, so the folder does not depend on the
    // current directory.
    if (state && *state == '/') return std::string(state) + "/quarb9";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/state/quarb9";
}

CRecoveryCopy::CRecoveryCopy()
    : path_(RecoveryFolder() + "/" + kPrefix + std::to_string(static_cast<long>(::getpid())) + kSuffix)
{
}

bool CRecoveryCopy::Write(const std::string& modelPath, const std::string& text)
{
    std::error_code ec;
    // The error code stands in for an exception and is not looked at; the result comes from the
    // write alone.
    fs::create_directories(fs::path(path_).parent_path(), ec);
    std::string bytes;
    bytes.reserve(modelPath.size() + 1 + text.size());
    bytes += modelPath;
    bytes += '\n';
    bytes += text;
    std::string error;
    return WriteFileSafely(path_, bytes, error);
}

void CRecoveryCopy::Remove()
{
    std::error_code ec;
    // A file that is not there is no error for fs::remove, so this may be called when nothing was
    // written.
    fs::remove(path_, ec);
}

std::vector<RecoveredModel> FindRecoveredModels()
{
    std::vector<RecoveredModel> found;
    std::error_code ec;
    // A folder that does not exist sets ec and gives an empty range, so the first start finds
    // nothing.
    for (const auto& entry : fs::directory_iterator(RecoveryFolder(), ec)) {
        const std::string name = entry.path().filename().string();
        const long owner = OwnerOf(name);
        if (owner == 0 || IsRunning(owner)) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        if (!in) continue;
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string::size_type lineEnd = bytes.find('\n');
        // Without a line end the path cannot be told from the text, so the file is passed over. An
        // empty first line is valid and gives an empty ModelPath.
        if (lineEnd == std::string::npos) continue;
        RecoveredModel model;
        model.CopyPath = entry.path().string();
        model.ModelPath = bytes.substr(0, lineEnd);
        model.Text = bytes.substr(lineEnd + 1);
        struct stat st {};
        // When stat fails, Written stays 0 and the copy sorts as the oldest.
        if (::stat(model.CopyPath.c_str(), &st) == 0) model.Written = st.st_mtime;
        found.push_back(std::move(model));
    }
    std::sort(found.begin(), found.end(),
              [](const RecoveredModel& a, const RecoveredModel& b) { return a.Written < b.Written; });
    return found;
}

std::string RecoveryQuestion(const RecoveredModel& recovered)
{
    char when[64] = "";
    std::tm local {};
    if (localtime_r(&recovered.Written, &local)) std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", &local);
    const std::string model = recovered.ModelPath.empty() ? std::string("Untitled") : recovered.ModelPath;
    return "Open the recovered copy of " + model + " from " + when +
           "?\n\nYes opens it. No deletes the recovered copy for good. Cancel keeps it and asks again at the next start.";
}
