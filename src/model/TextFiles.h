#pragma once
// Embedded texts, plain text files, fixed-column catalogue fields, the
// recent-file history and path parts.

#include "model/Common.h"
#include "model/SafeWriteMode.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Resources must be smaller than this many bytes.
inline constexpr std::size_t kResourceSizeLimit = 1024000;

// Appends the lines of embedded text `number`; false when it is missing, empty
// or too large (the last also shows "Error loading file - unexpected file size.").
bool LoadResourceLines(int number, StringList& lines);
// The same size limit and splitting rules on bytes already in memory: the text
// ends at the first zero byte, any run of CR and LF ends a line (so blank lines
// vanish), the last line needs no line end. Empty bytes give true and no lines.
bool SplitResourceText(std::string_view bytes, StringList& lines);

// Reads every line of a text file (CR LF, LF or CR line ends). A missing or
// unreadable file is an error: CQuarbError with a message naming the path.
void ReadTextFile(const std::string& path, StringList& lines);
// How each written line ends: CR LF for the model-side files (exports, the
// converted model, DRQ's files), LF for the design report's view file.
enum class LineEnd { CrLf, Lf };
// Writes every line followed by its line end through WriteFileAtomically, so a
// failure throws and leaves the old file whole.
void WriteTextFile(const std::string& path, const StringList& lines, SafeWrite mode = SafeWrite::RefuseReadOnly,
                   LineEnd end = LineEnd::CrLf);
// WriteFileSafely (model/SafeFile.h) that throws: the target is either the old
// file or the whole new one; a failure throws CQuarbError "Unable to write
// file <path> (<reason>)".
void WriteFileAtomically(const std::string& path, std::string_view bytes, SafeWrite mode = SafeWrite::RefuseReadOnly);

double ReadColumnReal(const std::string& line, int first, int last);
int ReadColumnInt(const std::string& line, int first, int last);
std::string ReadColumnText(const std::string& line, int first, int last);

// Profile section "RecentlyUsedFiles", values "File 1" (newest) to "File 100",
// each a 12-character right-aligned time stamp (seconds since 1970) and the path.
inline constexpr int kRecentFileLimit = 100;
void AddRecentFile(const std::string& path);
// The clock AddRecentFile stamps entries with (seconds since 1970); tests
// install their own. An empty function restores the system clock. Returns the
// clock that was installed before.
using RecentFileClock = std::function<std::int64_t()>;
RecentFileClock SetRecentFileClock(RecentFileClock clock);
void ReadRecentFiles(StringList& history);
void WriteRecentFiles(const StringList& history);

std::string GetFileExtension(const std::string& path);
std::string GetFileBaseName(const std::string& path);
