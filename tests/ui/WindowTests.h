#pragma once
// What every window test needs to hold on a busy machine: a wait for a condition
// with a deadline (never a fixed sleep), a few rounds of event handling, and
// wxWidgets' assertions turned into test failures and its log messages into text
// (their message boxes would wait for a click that never comes, and the test
// would hang until CTest's timeout).
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/debug.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <chrono>
#include <functional>

// Lets the windows catch up: `rounds` times, yields and handles pending events.
inline void Settle(int rounds = 10)
{
    for (int i = 0; i < rounds; ++i) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
    }
}

// Handles pending events until `done` holds or `seconds` have passed; whether it holds.
inline bool WaitUntil(const std::function<bool()>& done, double seconds = 30.0)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        wxMilliSleep(5);
    }
}

// Also sends wxWidgets' log messages to the standard error: the log's message box
// would wait the same way.
inline void FailOnWxAssertions()
{
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxSetAssertHandler([](const wxString& file, int line, const wxString& function, const wxString& condition,
                          const wxString& message) {
        ADD_FAILURE_AT(file.utf8_str().data(), line)
            << "wxWidgets assertion \"" << condition.utf8_str().data() << "\" in " << function.utf8_str().data()
            << ": " << message.utf8_str().data();
    });
}
