#include "app/ui/QuarbApp.h"

#include "app/ui/MainFrame.h"
#include "app/ui/WxServices.h"
#include "model/ReferenceData.h"

#include <wx/cmdline.h>

CQUARB9App::CQUARB9App() = default;
CQUARB9App::~CQUARB9App() = default;

bool CQUARB9App::OnInit()
{
    SetAppName("QUARB9");
    SetVendorName("Tarnvale");
    services_ = std::make_unique<CWxServices>();
    // The reference catalogues load before any model; each failure has shown its
    // own message, and the program does not run without them.
    if (!LoadReferenceData()) return false;
    auto* frame = new CMainFrame(*services_);
    if (argc > 1)
        frame->OpenModel(argv[1]);
    else
        frame->NewModel();
    frame->Show();
    return true;
}

int CQUARB9App::OnExit()
{
    services_.reset();
    return wxApp::OnExit();
}
