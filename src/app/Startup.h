#pragma once
// The program's start-up: its command line, and its steps in their fixed
// order behind the splash screen, each announced by its status line before
// its work. The window layer supplies the work of the steps that need
// windows; the catalogue steps are the reference data's own.

#include <functional>
#include <string>
#include <vector>

// What the command line asks for: a new model, a model file to open, or a
// model file to print on the default printer (the program then ends).
struct StartupRequest {
    enum class Kind { New, Open, Print };
    Kind kind = Kind::New;
    std::string path;
    // An option the program does not know, or a print request without a
    // file; start-up says so and goes on with a new model.
    std::string error;
};

// The command line's print when no printer answers (the model's path and the
// seconds waited fill it); the program then ends with a nonzero status.
inline constexpr const char* kNoPrinterText =
    "%s was not printed: no printer is set up on this computer (the print service named none within %d "
    "seconds). Set up a printer, or open the model and print it to a file from the Print dialog.";

// Arguments after the program's name: "FILE" opens it; "-p FILE",
// "--print FILE" or "/p FILE" prints it. Later arguments are ignored.
StartupRequest ParseStartupCommandLine(const std::vector<std::string>& arguments);

// One step: its status line (empty: none is shown) and its work, false when
// start-up cannot go on (the work has said why).
struct StartupStep {
    std::string status;
    std::function<bool()> work;
};

// The work of the steps that belong to the window layer, in the order they run.
struct StartupWork {
    std::function<bool()> initialiseSettings;    // the profile, the recent-file list
    std::function<bool()> contextMenus;          // menu and keyboard services of the toolkit
    std::function<bool()> keyboard;
    std::function<bool()> tooltips;
    std::function<bool()> registerTemplates;     // the services the frame and document use
    std::function<bool()> parseCommandLine;
    std::function<bool()> registerFileType;      // the model file type with the desktop
    std::function<bool()> processCommandLine;    // creates the frame: new model, open or print
    std::function<bool()> showMainWindow;
    std::function<bool()> acceptDroppedFiles;
    // Runs each catalogue step's loading (null: directly); start-up keeps
    // their failure messages until the splash has gone.
    std::function<bool(const std::function<bool()>&)> runCatalogueStep;
};

// The program's steps, in order. The four catalogue steps load the reference
// data (each failure shows its own message); a null work does nothing.
std::vector<StartupStep> ProgramStartupSteps(const StartupWork& work);

// Runs the steps in order: each step's status (when it has one) goes to
// `status` before its work; the first work that fails ends the run (false).
bool RunStartupSteps(const std::vector<StartupStep>& steps, const std::function<void(const std::string&)>& status);
