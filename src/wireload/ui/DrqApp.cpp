/*
 * Starts and ends the window program: RunDrqWindows installs the application object, and wxEntry
 * drives OnInit, the event loop and OnExit. The services are created before the frame, whose
 * constructor already reads the profile.
 */
#include "wireload/ui/DrqApp.h"

#include "ui/WxServices.h"
#include "ui/CoreText.h"
#include "model/Services.h"
#include "wireload/CalculationRun.h"
#include "wireload/ui/DrqFrame.h"

#include <wx/html/htmlwin.h>
#include <wx/image.h>

CDrqApp::CDrqApp() = default;
CDrqApp::~CDrqApp() = default;

bool CDrqApp::OnInit()
{
    SetAppName("drq");
    SetAppDisplayName("Tarnvale");
    wxInitAllImageHandlers();
    Services = std::make_unique<CWxServices>("drq", "Tarnvale");
    Files = std::make_unique<CWxDrqFileChooser>();
    auto* frame = new CDrqFrame(*Files);
    frame->Show();
    // The file named on the command line (the first argument that is no option).
    for (int k = 1; k < argc; ++k) {
        const wxString arg = argv[k];
        if (arg.StartsWith("-")) continue;
        frame->OpenDocument(ToCorePath(arg));
        break;
    }
    const std::string notice = NetworkFolderNotice();
    // Put off until the event loop runs, so the message doesn't hold up start-up; the text is
    // captured by copy because the local is gone by then.
    if (!notice.empty()) CallAfter([notice] { ShowMessage("%s", notice.c_str()); });
    return true;
}

int CDrqApp::OnExit()
{
    // The calculation listings the viewers were shown.
    RemoveCalculationListings();
    Services.reset();
    return wxApp::OnExit();
}

int RunDrqWindows(int argc, char** argv)
{
    wxApp::SetInstance(new CDrqApp());
    return wxEntry(argc, argv);
}
