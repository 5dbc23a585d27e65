#include "app/ui/QuarbApp.h"

#include "app/ModelToolGuard.h"
#include "app/ui/ProgramStartup.h"
#include "model/BackgroundRelease.h"
#include "ui/CoreText.h"
#include "ui/WxServices.h"

#include <wx/image.h>

#include <string>
#include <vector>

CQUARB9App::CQUARB9App() = default;
CQUARB9App::~CQUARB9App() = default;

bool CQUARB9App::OnInit()
{
    SetAppName("QUARB9");
    SetVendorName("Kestrane");
    wxInitAllImageHandlers();
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(ToCorePath(argv[i]));
    const ProgramStartupResult result = StartQuarbProgram(services_, arguments);
    exitCode_ = result.exitCode;
    // A main window that is being closed ends the main loop once it has gone;
    // the program then ends with start-up's status (OnRun).
    return result.running || result.frameClosing;
}

int CQUARB9App::OnRun()
{
    const int loop = wxApp::OnRun();
    return loop != 0 ? loop : exitCode_;
}

bool CQUARB9App::OnExceptionInMainLoop()
{
    ShowCurrentException();
    return true;
}

void CQUARB9App::OnUnhandledException() { ShowCurrentException(); }

int CQUARB9App::OnExit()
{
    // Records still being freed on the release thread trace through the services.
    WaitForBackgroundReleases();
    services_.reset();
    return wxApp::OnExit();
}
