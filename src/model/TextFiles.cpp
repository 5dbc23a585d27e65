/*
 * Turns embedded texts, files and profile entries into lists of strings and back. Reading splits
 * bytes by two different rules: embedded texts merge a run of line ends into one, while text files
 * keep their blank lines. Writing joins the lines into one buffer, hands it over in a single call
 * and turns a reported failure into an exception. The recent-file history is read whole, changed
 * in memory and written back whole; the clock that stamps it is shared state behind a mutex.
 */
#include "model/TextFiles.h"

#include "model/NumberFormat.h"
#include "model/NumberText.h"
#include "model/Resources.h"
#include "model/SafeFile.h"
#include "model/Services.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

namespace {

const char* const kRecentSection = "RecentlyUsedFiles";

std::mutex g_clockMutex;
RecentFileClock g_clock;

std::int64_t Now()
{
    // The installed clock runs with this mutex held, so it must not call SetRecentFileClock
    // itself.
    std::lock_guard lock(g_clockMutex);
    if (g_clock) return g_clock();
    return static_cast<std::int64_t>(std::time(nullptr));
}

std::string RecentValueName(int number) { return Format("File %d", number); }

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// The file name part of a path: after the last folder separator of either kind.
std::string LastComponent(const std::string& path)
{
    const std::string::size_type sep = path.find_last_of("/\\:");
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

// Gives an empty text for 0, so a stream that failed without setting errno adds no misleading
// reason to the message.
std::string SystemErrorText(int error)
{
    return error ? std::string(" (") + std::strerror(error) + ")" : std::string();
}

} // namespace

bool SplitResourceText(std::string_view bytes, StringList& lines)
{
    // The limit applies to the full size, before the cut at the zero byte; exactly 1024000 bytes
    // is already refused.
    if (bytes.size() >= kResourceSizeLimit) {
        ShowMessage("Error loading file - unexpected file size.");
        return false;
    }
    const std::string_view::size_type nul = bytes.find('\0');
    if (nul != std::string_view::npos) bytes = bytes.substr(0, nul);
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = pos;
        while (end < bytes.size() && !IsLineEnd(bytes[end])) ++end;
        // Appends without clearing, so lines already in the list stay. "a\r\n\r\nb" adds "a" and
        // "b".
        lines.emplace_back(bytes.substr(pos, end - pos));
        pos = end;
        while (pos < bytes.size() && IsLineEnd(bytes[pos])) ++pos;
    }
    return true;
}

bool LoadResourceLines(int number, StringList& lines)
{
    std::string_view bytes;
    if (!GetResourceBytes(number, bytes) || bytes.empty()) return false;
    return SplitResourceText(bytes, lines);
}

void ReadTextFile(const std::string& path, StringList& lines)
{
    lines.clear();
    // Cleared first so that an error left by an earlier call is not reported as the reason for
    // this one.
    errno = 0;
    // Binary mode leaves CR and LF untranslated for the loop below, which tells the three line
    // ends apart itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw CQuarbError("Unable to open file " + path + SystemErrorText(errno));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw CQuarbError("Unable to read file " + path);
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = pos;
        while (end < text.size() && !IsLineEnd(text[end])) ++end;
        // Blank lines are kept here: "a\n\nb" gives "a", "" and "b". A line end that closes the
        // file adds no further empty line.
        lines.push_back(text.substr(pos, end - pos));
        // One line end: CR LF, LF or CR.
        if (end < text.size() && text[end] == '\r') {
            ++end;
            if (end < text.size() && text[end] == '\n') ++end;
        } else if (end < text.size()) {
            ++end;
        }
        pos = end;
    }
}

void WriteFileAtomically(const std::string& path, std::string_view bytes, SafeWrite mode)
{
    std::string error;
    if (!WriteFileSafely(path, bytes, error, mode)) throw CQuarbError("Unable to write file " + path + " (" + error + ")");
}

void WriteTextFile(const std::string& path, const StringList& lines, SafeWrite mode, LineEnd end)
{
    const std::string_view ending = end == LineEnd::Lf ? std::string_view("\n") : std::string_view("\r\n");
    std::string bytes;
    std::size_t size = 0;
    // The exact size is summed first so that the buffer is allocated once: "ab" and "c" with CR LF
    // take 4 + 3 = 7 bytes.
    for (const std::string& line : lines) size += line.size() + ending.size();
    bytes.reserve(size);
    for (const std::string& line : lines) {
        bytes += line;
        bytes += ending;
    }
    WriteFileAtomically(path, bytes, mode);
}

// Columns count from 1 and both ends are included. A short line is padded with blanks, so columns
// 4 to 7 of "ABCDE" give "DE" and two blanks; a range that starts below 1 or runs backwards gives
// an empty text.
std::string ReadColumnText(const std::string& line, int first, int last)
{
    if (first < 1 || last < first) return std::string();
    std::string padded = line;
    if (padded.size() < static_cast<std::size_t>(last)) padded.resize(static_cast<std::size_t>(last), ' ');
    return padded.substr(static_cast<std::size_t>(first) - 1, static_cast<std::size_t>(last - first) + 1);
}

double ReadColumnReal(const std::string& line, int first, int last)
{
    return ParseLeadingDouble(ReadColumnText(line, first, last));
}

int ReadColumnInt(const std::string& line, int first, int last)
{
    return ParseLeadingInt(ReadColumnText(line, first, last));
}

RecentFileClock SetRecentFileClock(RecentFileClock clock)
{
    std::lock_guard lock(g_clockMutex);
    RecentFileClock previous = std::move(g_clock);
    g_clock = std::move(clock);
    return previous;
}

void AddRecentFile(const std::string& path)
{
    StringList history;
    ReadRecentFiles(history);
    const std::string entry = FormatColumnInt(12, "%ld", static_cast<long>(Now())) + path;
    StringList updated;
    // The new entry goes first and older entries for the same path are dropped, so a reopened file
    // moves to the front. Paths are compared from offset 12, behind the time stamp, and must match
    // exactly, case included. The size test comes first because compare throws when the offset
    // lies beyond the end.
    updated.reserve(history.size() + 1);
    updated.push_back(entry);
    for (const std::string& old : history)
        if (!(old.size() >= 12 && old.compare(12, std::string::npos, path) == 0)) updated.push_back(old);
    if (updated.size() > static_cast<std::size_t>(kRecentFileLimit)) updated.resize(kRecentFileLimit);
    WriteRecentFiles(updated);
}

void ReadRecentFiles(StringList& history)
{
    history.clear();
    IProfileService& profile = Profile();
    for (int n = 1; n <= kRecentFileLimit; ++n) {
        // Empty slots are skipped, so the list closes up over gaps and an index in it need not
        // match the value's number.
        std::string value = profile.GetString(kRecentSection, RecentValueName(n), std::string());
        if (!value.empty()) history.push_back(std::move(value));
    }
}

void WriteRecentFiles(const StringList& history)
{
    IProfileService& profile = Profile();
    // Old values are blanked first; otherwise a list shorter than the stored one would leave stale
    // entries behind its end.
    for (int n = 1; n <= kRecentFileLimit; ++n)
        if (!profile.GetString(kRecentSection, RecentValueName(n), std::string()).empty())
            profile.WriteString(kRecentSection, RecentValueName(n), std::string());
    int number = 0;
    for (const std::string& entry : history) {
        if (entry.empty()) continue;
        // Empty entries were skipped before this count, so the stored numbers run on without gaps.
        if (++number > kRecentFileLimit) break;
        profile.WriteString(kRecentSection, RecentValueName(number), entry);
    }
}

// The result is in lower case and includes the dot: "A.TAR.GZ" gives ".gz". Dots in folder names
// do not count.
std::string GetFileExtension(const std::string& path)
{
    const std::string name = LastComponent(path);
    const std::string::size_type dot = name.rfind('.');
    if (dot == std::string::npos) return std::string();
    return ToLower(name.substr(dot));
}

// Cuts at the same last dot as GetFileExtension but keeps the case, so "A.TAR.GZ" gives "A.TAR"
// and ".cfg" gives an empty name.
std::string GetFileBaseName(const std::string& path)
{
    const std::string name = LastComponent(path);
    const std::string::size_type dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}
