#pragma once
// The model file type registered with the desktop at start-up: a shared-MIME
// type for ".quarb" files and a desktop entry that opens them with this
// program, both written under the user's XDG data folder ($XDG_DATA_HOME, or
// ~/.local/share). The same two files ship in resources/desktop/ for a
// system-wide installation (there the program is found on the PATH).

#include <string>

inline constexpr const char* kQuarbMimeType = "application/x-quarb";

// The user's XDG data folder.
std::string DesktopDataFolder();
// The desktop entry; `program` is the Exec command (a path is quoted).
std::string DesktopEntryText(const std::string& program);
// The shared-MIME package that defines the ".quarb" type.
std::string MimePackageText();

// Writes <data>/applications/quarb9.desktop and <data>/mime/packages/quarb9.xml
// where they are missing or differ, each whole or not at all. A failure is
// written to the debug pane only: start-up goes on without the registration.
// The desktop reads neither file itself but the caches built from them, so
// RefreshDesktopDatabases follows.
bool RegisterModelFileType(const std::string& programPath);

// The desktop's tools that rebuild those caches (update-mime-database from
// shared-mime-info, update-desktop-database from desktop-file-utils).
inline constexpr const char* kMimeDatabaseTool = "update-mime-database";
inline constexpr const char* kDesktopDatabaseTool = "update-desktop-database";

// Rebuilds the caches of the user's data folder that are missing or older
// than the files written there, each with its tool started as an argument
// vector (`<tool> <data>/mime`, `<tool> <data>/applications`) without waiting
// for it. A tool that is not on the PATH is skipped without a word. Gives how
// many tools were started.
int RefreshDesktopDatabases(const std::string& dataFolder);

// The full path of an executable file named `name` in a folder of $PATH;
// empty when there is none.
std::string FindProgramOnPath(const std::string& name);
