#pragma once
#include <wx/app.h>

#include <memory>

class CWxServices;
class CMainFrame;

class CQUARB9App : public wxApp {
public:
    CQUARB9App();
    ~CQUARB9App() override;
    bool OnInit() override;
    // The main loop's status, or start-up's when the loop ended without one.
    int OnRun() override;
    int OnExit() override;
    // An exception that left an event handler: shown, and the program goes on.
    bool OnExceptionInMainLoop() override;
    void OnUnhandledException() override;

private:
    std::unique_ptr<CWxServices> services_;
    int exitCode_ = 0;
};
