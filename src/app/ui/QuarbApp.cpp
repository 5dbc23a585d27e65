#include "app/ui/QuarbApp.h"

#include "app/ui/AboutDlg.h"
#include "app/ui/MainFrame.h"
#include "ui/WxServices.h"
#include "app/ModelToolGuard.h"
#include "app/StartupNotice.h"
#include "model/ReferenceData.h"

#include <wx/image.h>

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
    SplashStatus(splash, "Initializing settings...");
    services_ = std::make_unique<CWxServices>();
    // The reference catalogues load before any model; each failure has shown its
    // own message (after the splash has gone), and the program does not run without them.
    SplashStatus(splash, "Loading section property database...");
    if (!LoadReferenceData()) {
        SplashClose(splash);
        return false;
    }
    auto* frame = new CMainFrame(*services_);
    if (argc > 1)
        frame->OpenChosenFile(argv[1]);
    else
        frame->NewModel();
    SplashStatus(splash, "Displaying main window");
    frame->Show();
    SplashStatus(splash, "Accepting drag and drop files");
    SplashClose(splash);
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
    services_.reset();
    return wxApp::OnExit();
}
