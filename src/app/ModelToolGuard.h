#pragma once
// How the whole-model tools (remap member labels, the leg and member-group
// rewrite, reorder) end a failure: no exception leaves the command. A text the
// work throws is shown as "Error - " and the text; any other standard exception
// as "Error - " and at most 255 characters of its own message; anything else
// with a fixed text.

#include "model/Common.h"
#include "model/Services.h"

#include <exception>
#include <string>
#include <utility>

template <class Work>
bool RunModelTool(Work&& work)
{
    try {
        return std::forward<Work>(work)();
    } catch (const CQuarbError& e) {
        ShowMessage("Error - %s", e.what());
    } catch (const std::exception& e) {
        ShowMessage("Error - %s", std::string(e.what()).substr(0, 255).c_str());
    } catch (...) {
        ShowMessage("An unexpected error occured. No specific information is available.");
    }
    return false;
}

// The one guard of the window commands: every command handler and the event
// loop's last resort (an exception no handler caught) end a failure the same
// way, by showing it; the document's edits read into fresh stores, so a
// command that throws leaves the model as it was.
template <class Command>
void RunGuardedCommand(Command&& command)
{
    RunModelTool([&] {
        std::forward<Command>(command)();
        return true;
    });
}

// The exception under way (inside a catch block) shown as RunModelTool shows it.
inline void ShowCurrentException()
{
    const std::exception_ptr failure = std::current_exception();
    if (!failure) return;
    RunModelTool([&]() -> bool { std::rethrow_exception(failure); });
}
