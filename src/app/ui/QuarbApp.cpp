#include "app/ui/QuarbApp.h"

#include "app/ui/AboutDlg.h"
#include "app/ui/MainFrame.h"
#include "ui/CoreText.h"
#include "ui/WxServices.h"
#include "view/MainViewState.h"
#include "view/ui/MainView.h"
#include "app/ModelToolGuard.h"
#include "app/DesktopRegistration.h"
#include "app/Startup.h"
#include "app/StartupNotice.h"
#include "model/BackgroundRelease.h"
#include "model/ReferenceData.h"
#include "model/Services.h"

#include <wx/image.h>
#include <wx/stdpaths.h>

CQUARB9App::CQUARB9App() = default;
CQUARB9App::~CQUARB9App() = default;

bool CQUARB9App::OnInit()
{
    SetAppName("QUARB9");
    SetVendorName("Kestrane");
    wxInitAllImageHandlers();
    // The splash closes itself after two seconds; every step below reaches it only
    // through the weak reference, so a closed splash is never touched.
    wxWeakRef<CSplashScreenEx> splash = new CSplashScreenEx;
    Yield();

    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(ToCorePath(argv[i]));
    StartupRequest request;
    CMainFrame* frame = nullptr;
    bool printed = false;
    StartupWork work;
    work.initialiseSettings = [this] {
        services_ = std::make_unique<CWxServices>();
        return true;
    };
    work.parseCommandLine = [&] {
        request = ParseStartupCommandLine(arguments);
        if (!request.error.empty()) LogMessage("CQUARB9App - %s", request.error.c_str());
        return true;
    };
    work.registerFileType = [] {
        RegisterModelFileType(ToCorePath(wxStandardPaths::Get().GetExecutablePath()));
        return true;
    };
    work.processCommandLine = [&] {
        frame = new CMainFrame(*services_);
        switch (request.kind) {
        case StartupRequest::Kind::New: frame->NewModel(); return true;
        case StartupRequest::Kind::Open:
            // A file that does not open has said why; the program goes on with a new model.
            if (!frame->OpenChosenFile(FromCorePath(request.path))) frame->NewModel();
            return true;
        case StartupRequest::Kind::Print:
            // Printed on the default printer without the dialog; then the program ends.
            if (frame->OpenModel(FromCorePath(request.path)) && frame->View()) frame->View()->RunCommand(kCmdQuickPrint);
            printed = true;
            return false;
        }
        return false;
    };
    work.showMainWindow = [&] { return frame->Show(); };
    work.acceptDroppedFiles = [&] {
        frame->DragAcceptFiles(true);
        return true;
    };

    // The catalogues' failure messages are shown once the splash has gone.
    std::vector<std::string> messages;
    work.runCatalogueStep = [&messages](const std::function<bool()>& load) {
        return RunKeepingMessages(load, messages);
    };
    const bool started = RunStartupSteps(
        ProgramStartupSteps(work), [&splash](const std::string& status) { SplashStatus(splash, FromCoreText(status)); });
    SplashClose(splash);
    for (const std::string& text : messages) ShowMessage("%s", text.c_str());
    if (!started) {
        // The frame goes with the services it uses still there; the loop then ends.
        if (frame) frame->Destroy();
        return printed && frame;
    }
    if (!request.error.empty()) ShowMessage("%s", request.error.c_str());
    ShowNoWarrantyNoticeIfNeeded();
    frame->OfferRecoveredModels();
    return true;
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
