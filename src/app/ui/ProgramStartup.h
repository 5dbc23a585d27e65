#pragma once
// QUARB9's start-up behind the splash screen (the work of the application
// object's OnInit): the steps of app/Startup.h with the windows' part of
// their work, the command line's new, open or print, and what follows the
// splash (the catalogues' messages, a command-line error, the no-warranty
// notice and the recovered models).
//
// Every message of start-up stays answerable for as long as the user takes:
// the splash, which closes itself on its timer, is never a message box's
// parent (see CSplashScreenEx).

#include <chrono>
#include <memory>
#include <string>
#include <vector>

class CMainFrame;
class CWxServices;

struct ProgramStartupOptions {
    // The splash closes itself this long after it was shown.
    int splashMilliseconds = 2000;
    // How long the command line's print waits for the print service to name a printer.
    std::chrono::milliseconds printerWait = std::chrono::seconds(10);
};

struct ProgramStartupResult {
    // The main window is shown and the program runs on.
    bool running = false;
    // The program's exit status when it does not run on: 0 after a command-line
    // print that was printed, nonzero after any failure.
    int exitCode = 1;
    CMainFrame* frame = nullptr;  // the main window while running; null otherwise
    // Not running, but the main window was made and is being destroyed: the
    // main loop must run until it has gone, and then ends.
    bool frameClosing = false;
};

// Starts the program for `arguments` (without the program's name). The
// services are created into `services` (the caller keeps them for the
// program's life). When the program does not run on, no window stays.
ProgramStartupResult StartQuarbProgram(std::unique_ptr<CWxServices>& services, const std::vector<std::string>& arguments,
                                       const ProgramStartupOptions& options = {});
