#pragma once
// The core's services on top of wxWidgets, for QUARB9 and DRQ alike (it needs
// only the base library): message boxes (marshalled to the
// user-interface thread when a worker asks), trace lines, the settings profile
// (a config file under the user's config folder), update events and the desktop's
// default programs.

#include "model/Services.h"

#include <wx/string.h>

#include <functional>
#include <memory>
#include <string>

class wxConfigBase;

class CWxServices {
public:
    // The program's name names its profile file; the caption titles its message boxes.
    explicit CWxServices(const wxString& programName = "quarb9", const wxString& caption = "QUARB9");
    ~CWxServices();
    CWxServices(const CWxServices&) = delete;
    CWxServices& operator=(const CWxServices&) = delete;

    // The profile file: "<program>/<program>.ini" under $XDG_CONFIG_HOME, else ~/.config.
    static wxString ProfileFile(const wxString& programName = "quarb9");
    wxString ProfilePath() const;

    // Receivers on the user-interface thread; set by the main frame.
    std::function<void(const std::string&)> onTrace;
    std::function<void(UpdateEvent event, std::intptr_t param)> onEvent;
    // An event raised on a worker thread, called on that thread (the update
    // manager posts it); without it the event is queued to onEvent.
    std::function<void(UpdateEvent event, std::intptr_t param)> onWorkerEvent;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    ServiceSet previous_;
};
