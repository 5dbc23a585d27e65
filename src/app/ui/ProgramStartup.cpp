#include "app/ui/ProgramStartup.h"

#include "app/DesktopRegistration.h"
#include "app/Startup.h"
#include "app/StartupNotice.h"
#include "app/ui/AboutDlg.h"
#include "app/ui/MainFrame.h"
#include "model/NumberText.h"
#include "model/Services.h"
#include "ui/CoreText.h"
#include "ui/PrinterSearch.h"
#include "ui/WxServices.h"
#include "view/ui/MainView.h"

#include <wx/app.h>
#include <wx/stdpaths.h>

#include <cstdio>

namespace {

// The command line's print: the model on the default printer without a
// dialog. Without a printer (or a print service) it says why on the standard
// error and fails instead of waiting for one for ever; no message box waits
// for an answer (a script may be printing many models).
bool PrintFromCommandLine(CMainFrame& frame, const std::string& path, std::chrono::milliseconds wait)
{
    if (!frame.OpenModel(FromCorePath(path)) || !frame.View()) return false;
    const PrinterSearchResult printer = FindDefaultPrinter(wait);
    if (!printer.found) {
        const int seconds = static_cast<int>((wait.count() + 999) / 1000);
        std::fprintf(stderr, "quarb9: %s\n", Format(kNoPrinterText, path.c_str(), seconds).c_str());
        return false;
    }
    if (frame.View()->QuickPrint()) return true;
    std::fprintf(stderr, "quarb9: %s was not printed on %s.\n", path.c_str(), printer.printer.c_str());
    return false;
}

} // namespace

ProgramStartupResult StartQuarbProgram(std::unique_ptr<CWxServices>& services, const std::vector<std::string>& arguments,
                                       const ProgramStartupOptions& options)
{
    ProgramStartupResult result;
    // The splash closes itself on its timer; every step below reaches it only
    // through the weak reference, so a closed splash is never touched.
    wxWeakRef<CSplashScreenEx> splash = new CSplashScreenEx(options.splashMilliseconds);
    wxTheApp->Yield();

    StartupRequest request;
    CMainFrame* frame = nullptr;
    bool printing = false;
    bool printed = false;
    StartupWork work;
    work.initialiseSettings = [&services] {
        services = std::make_unique<CWxServices>();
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
        frame = new CMainFrame(*services);
        switch (request.kind) {
        case StartupRequest::Kind::New: frame->NewModel(); return true;
        case StartupRequest::Kind::Open:
            // A file that does not open has said why; the program goes on with a new model.
            if (!frame->OpenChosenFile(FromCorePath(request.path))) frame->NewModel();
            return true;
        case StartupRequest::Kind::Print:
            // Printed on the default printer without the dialog; then the program ends.
            printing = true;
            printed = PrintFromCommandLine(*frame, request.path, options.printerWait);
            return false;
        }
        return false;
    };
    work.showMainWindow = [&] { return frame->Show(); };
    work.acceptDroppedFiles = [&] {
        // The frame accepts them from its construction on; a second call would
        // trip the toolkit's assertion.
        if (!frame->GetDropTarget()) frame->DragAcceptFiles(true);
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
        // The frame goes (once events are handled again) with the services it
        // uses still there; the main loop then ends.
        if (frame) frame->Destroy();
        result.frameClosing = frame != nullptr;
        result.exitCode = printing && printed ? 0 : 1;
        return result;
    }
    if (!request.error.empty()) ShowMessage("%s", request.error.c_str());
    ShowNoWarrantyNoticeIfNeeded();
    frame->OfferRecoveredModels();
    result.running = true;
    result.exitCode = 0;
    result.frame = frame;
    return result;
}
