#pragma once
// DRQ's window program: the services on wxWidgets with DRQ's own profile, the
// main frame with a file named on the command line, and the start-up notice.

#include <wx/app.h>

#include <memory>

class CWxServices;
class CWxDrqFileChooser;

class CDrqApp : public wxApp {
public:
    CDrqApp();
    ~CDrqApp() override;
    bool OnInit() override;
    int OnExit() override;

private:
    std::unique_ptr<CWxServices> Services;
    std::unique_ptr<CWxDrqFileChooser> Files;
};

// Runs the window program (wxEntry with CDrqApp).
int RunDrqWindows(int argc, char** argv);
