/*
 * Writes a desktop entry and a MIME package into the user's data folder and starts the desktop's
 * tools where their caches lag behind. RegisterModelFileType writes both files first and refreshes
 * afterwards, because the refresh compares modification times. A file that already holds the right
 * text is left untouched, so a repeated start with current caches launches no tool.
 */
#include "app/DesktopRegistration.h"

#include "model/SafeFile.h"
#include "model/Services.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// The Exec value of a program path: bare when it holds only plain
// characters, else quoted with the desktop entry's escapes (a backslash
// inside the quotes is itself escaped once more by the string rules).
std::string ExecProgram(const std::string& program)
{
    // An empty path does not count as plain and comes out as a pair of quotes.
    bool plain = !program.empty();
    for (char c : program) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                        c == '.' || c == '_' || c == '-' || c == '+';
        plain = plain && ok;
    }
    if (plain) return program;
    std::string quoted = "\"";
    for (char c : program) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += "\\\\";
        // In an Exec line a percent sign starts a field code such as %f, so a literal one is
        // doubled: "50%" becomes "50%%".
        if (c == '%') quoted += '%';
        quoted += c;
    }
    return quoted + "\"";
}

std::string ReadWhole(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as empty text, which callers treat like one with other
    // content.
    if (!in) return {};
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool WriteIfChanged(const fs::path& path, const std::string& text)
{
    std::error_code ec;
    // Skipping the write also preserves the modification time; rewriting the same text would make
    // the file newer than its cache and start the tool needlessly.
    if (fs::is_regular_file(path, ec) && ReadWhole(path) == text) return true;
    // The error code is not examined, because a folder that could not be made shows up as a failed
    // write just below.
    fs::create_directories(path.parent_path(), ec);
    std::string error;
    if (WriteFileSafely(path.string(), text, error)) return true;
    LogMessage("CQUARB9App - the file type could not be registered: %s: %s", path.string().c_str(), error.c_str());
    return false;
}

} // namespace

std::string DesktopDataFolder()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as if it were not set.
    if (data && *data == '/') return data;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/share";
}

std::string DesktopEntryText(const std::string& program)
{
    // The MimeType here has to equal the type defined by MimePackageText, or the desktop would not
    // link the files to the program; both use kQuarbMimeType. The desktop replaces %f with the
    // path of the file to open.
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=QUARB9\n"
           "GenericName=Transmission Tower Analysis\n"
           "Comment=Analysis and design of lattice steel transmission towers\n"
           "Exec=" +
           ExecProgram(program) +
           " %f\n"
           "Terminal=false\n"
           "Categories=Science;Engineering;\n"
           "MimeType=" +
           std::string(kQuarbMimeType) + ";\n";
}

std::string MimePackageText()
{
    // The glob recognises a model by its name and the magic by its opening bytes, so a model saved
    // under another extension can still be identified.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"" +
           std::string(kQuarbMimeType) +
           "\">\n"
           "    <comment>QUARB model file</comment>\n"
           "    <sub-class-of type=\"text/plain\"/>\n"
           "    <glob pattern=\"*.quarb\"/>\n"
           "    <magic priority=\"60\">\n"
           "      <match type=\"string\" value=\"QUARB Input File - Version 9\" offset=\"0\"/>\n"
           "    </magic>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

bool RegisterModelFileType(const std::string& programPath)
{
    const fs::path data = DesktopDataFolder();
    // Each result has its own variable, so a failure of the first file does not keep the second
    // from being written, as a joined && would.
    const bool entry = WriteIfChanged(data / "applications" / "quarb9.desktop", DesktopEntryText(programPath));
    const bool mime = WriteIfChanged(data / "mime" / "packages" / "quarb9.xml", MimePackageText());
    RefreshDesktopDatabases(data.string());
    return entry && mime;
}

std::string FindProgramOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    // A name containing a slash is already a path and is not searched for.
    if (name.empty() || name.find('/') != std::string::npos || !path) return {};
    const std::string folders = path;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type end = folders.find(':', start);
        // For "/usr/bin:/bin" the first pass takes 8 characters from 0, and the second starts at
        // 9, finds no colon and takes the rest.
        const std::string folder = folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Only absolute folders: an empty or relative entry would name the
        // current folder, which is nobody's choice of program here.
        if (!folder.empty() && folder[0] == '/') {
            const std::string candidate = folder + "/" + name;
            std::error_code ec;
            // Folders commonly carry execute permission too, so access alone would accept one. The
            // first match in PATH order wins.
            if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        if (end == std::string::npos) return {};
        start = end + 1;
    }
}

namespace {

// A cache that is missing, or older than a file it is built from.
bool Stale(const fs::path& cache, const fs::path& source)
{
    std::error_code ec;
    const auto built = fs::last_write_time(cache, ec);
    // A cache whose time cannot be read counts as missing and gets built.
    if (ec) return true;
    const auto written = fs::last_write_time(source, ec);
    // Without a readable source there is nothing to rebuild from, and equal times count as up to
    // date.
    return !ec && written > built;
}

// Whether the desktop entries' cache already lists the program's entry.
bool ListsEntry(const fs::path& cache)
{
    return ReadWhole(cache).find("quarb9.desktop") != std::string::npos;
}

} // namespace

int RefreshDesktopDatabases(const std::string& dataFolder)
{
    const fs::path data = dataFolder;
    int started = 0;
    const auto refresh = [&started](const char* tool, const fs::path& folder) {
        const std::string program = FindProgramOnPath(tool);
        if (program.empty()) return;
        if (Shell().StartProgram({program, folder.string()}))
            ++started;
        else
            LogMessage("CQUARB9App - %s could not be started", tool);
    };
    const fs::path mime = data / "mime";
    if (Stale(mime / "mime.cache", mime / "packages" / "quarb9.xml")) refresh(kMimeDatabaseTool, mime);
    const fs::path applications = data / "applications";
    const fs::path entries = applications / "mimeinfo.cache";
    // Time alone is not enough for this cache: it can be newer than the entry and still not list
    // it, for instance when it was built before an older file was copied in.
    if (Stale(entries, applications / "quarb9.desktop") || !ListsEntry(entries))
        refresh(kDesktopDatabaseTool, applications);
    // Counts tools launched, not finished, so the caches may still be out of date when this
    // returns.
    return started;
}
