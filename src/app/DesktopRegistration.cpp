#include "app/DesktopRegistration.h"

#include "model/SafeFile.h"
#include "model/Services.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// The Exec value of a program path: bare when it holds only plain
// characters, else quoted with the desktop entry's escapes (a backslash
// inside the quotes is itself escaped once more by the string rules).
std::string ExecProgram(const std::string& program)
{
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
        if (c == '%') quoted += '%';
        quoted += c;
    }
    return quoted + "\"";
}

std::string ReadWhole(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool WriteIfChanged(const fs::path& path, const std::string& text)
{
    std::error_code ec;
    if (fs::is_regular_file(path, ec) && ReadWhole(path) == text) return true;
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
    if (data && *data == '/') return data;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/share";
}

std::string DesktopEntryText(const std::string& program)
{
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
    const bool entry = WriteIfChanged(data / "applications" / "quarb9.desktop", DesktopEntryText(programPath));
    const bool mime = WriteIfChanged(data / "mime" / "packages" / "quarb9.xml", MimePackageText());
    return entry && mime;
}
