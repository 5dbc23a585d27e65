/*
 * Turns the command line into a request and the start-up work into an ordered list of steps, then
 * runs such a list. ProgramStartupSteps only builds the list, pairing each status text with a
 * function; nothing is loaded or shown until RunStartupSteps walks it. The first step that returns
 * false stops the walk.
 */
#include "app/Startup.h"

#include "model/ReferenceData.h"

StartupRequest ParseStartupCommandLine(const std::vector<std::string>& arguments)
{
    // The request starts as New, and the error returns below leave it so, with an empty path and
    // only the error text set.
    StartupRequest request;
    if (arguments.empty()) return request;
    const std::string& first = arguments[0];
    // The print options are tested before the general "-" check, which would otherwise refuse "-p"
    // as unknown.
    if (first == "-p" || first == "--print" || first == "/p") {
        if (arguments.size() < 2 || arguments[1].empty()) {
            request.error = "The print request " + first + " names no model file.";
            return request;
        }
        request.kind = StartupRequest::Kind::Print;
        request.path = arguments[1];
        return request;
    }
    // A path may begin with "/"; only a "-" marks an option.
    if (first.size() > 1 && first[0] == '-') {
        request.error = "The option " + first + " is not known; the program starts with a new model.";
        return request;
    }
    if (first.empty()) return request;
    request.kind = StartupRequest::Kind::Open;
    request.path = first;
    return request;
}

std::vector<StartupStep> ProgramStartupSteps(const StartupWork& work)
{
    auto catalogue = [&work](ReferenceCatalogue which) -> std::function<bool()> {
        // The loader and its wrapper hold copies of what they need, so the steps stay valid after
        // `work` is gone.
        std::function<bool()> load = [which] { return LoadReferenceCatalogue(which); };
        if (!work.runCatalogueStep) return load;
        return [run = work.runCatalogueStep, load] { return run(load); };
    };
    // The list's order is the order of execution: the catalogues load before the command line is
    // processed, so a model opened there finds that loading already done.
    return {
        {"Initializing rich edit controls...", work.initialiseSettings},
        {"Initializing context menu manager...", work.contextMenus},
        {"Initializing keyboard manager...", work.keyboard},
        {"Initializing tooltip manager...", work.tooltips},
        {"Registering templates...", work.registerTemplates},
        {"Parsing command line", work.parseCommandLine},
        {"Enabling shell open", work.registerFileType},
        {"Loading section property database...", catalogue(ReferenceCatalogue::Sections)},
        {"Loading Limit data...", catalogue(ReferenceCatalogue::LimitCurves)},
        {"Loading CVA data...", catalogue(ReferenceCatalogue::CvaData)},
        {"Loading leg pattern data...", catalogue(ReferenceCatalogue::LegPatterns)},
        {"", work.processCommandLine},
        {"Displaying main window", work.showMainWindow},
        {"Accepting drag and drop files", work.acceptDroppedFiles},
    };
}

bool RunStartupSteps(const std::vector<StartupStep>& steps, const std::function<void(const std::string&)>& status)
{
    for (const StartupStep& step : steps) {
        if (!step.status.empty() && status) status(step.status);
        // A step without work counts as done. After a failure the later steps are neither
        // announced nor run.
        if (step.work && !step.work()) return false;
    }
    return true;
}
