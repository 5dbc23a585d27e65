#pragma once
// How the whole-model tools (remap member labels, the leg and member-group
// rewrite) end a failure: no exception leaves the command. A text the work
// throws is shown as "Error - " and the text; any other standard exception as
// "Error - " and its own message; anything else with a fixed text.

#include "model/Common.h"
#include "model/Services.h"

#include <exception>
#include <utility>

template <class Work>
bool RunModelTool(Work&& work)
{
    try {
        return std::forward<Work>(work)();
    } catch (const std::exception& e) {
        ShowMessage("Error - %s", e.what());
    } catch (...) {
        ShowMessage("An unexpected error occured. No specific information is available.");
    }
    return false;
}
