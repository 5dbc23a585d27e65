/*
 * Runs the error and warning checks over a model and gathers their findings as coloured text
 * lines. A request for a list starts its run while the done flag is still 0; the check steps pass
 * text through Report to AddMessage, which picks the list by the mode, adds headers and counts.
 * The current body and configuration numbers are shared state: a run sets them as it walks and
 * AddMessage reads them. A run that was cancelled or failed leaves its flag at 0. RunOnWorker puts
 * the two runs in sequence and forwards their lines to an output.
 */
#include "checker/ModelChecker.h"

#include "model/Body.h"
#include "model/ComponentConfiguration.h"
#include "model/Config.h"
#include "model/ModelData.h"
#include "model/ModelRecords.h"
#include "model/NumberText.h"
#include "model/Services.h"
#include "model/UpdateEvents.h"

#include <chrono>
#include <cstdarg>

namespace {

// A run reaches its error or warning list through the mode; whatever way the
// run ends (done, stopped, failed), the mode must be back to warnings so that
// the next run and later reports land in the right list.
class ErrorModeScope {
public:
    explicit ErrorModeScope(int& mode) : mode_(mode) { mode_ = 1; }
    ~ErrorModeScope() { mode_ = 0; }
    ErrorModeScope(const ErrorModeScope&) = delete;
    ErrorModeScope& operator=(const ErrorModeScope&) = delete;

private:
    int& mode_;
};

// A null pointer gives an empty string, and longer text is cut to its first 255 characters, so a
// text of 300 loses its last 45.
std::string Truncated(const char* text)
{
    std::string result = text ? text : "";
    if (result.size() > 255) result.resize(255);
    return result;
}

} // namespace

const char* GetCheckerProgressText(std::intptr_t step)
{
    // Steps arrive negated, as the error run raises them: step 3 comes in as -3 and gives the text
    // for sections. Any other number gives an empty string, not null.
    switch (step) {
    case -1: return "Checking modeling information";
    case -2: return "Checking load cases";
    case -3: return "Checking sections";
    case -4: return "Checking bodies";
    case -5: return "Checking legs";
    case -6: return "Checking configurations";
    default: return "";
    }
}

CModelChecker::CModelChecker()
{
    errors_.reserve(10);
    warnings_.reserve(10);
}

CModelChecker::~CModelChecker() = default;

void CModelChecker::AppendLine(StringList& list, std::vector<LineColour>& colours, std::string line, LineColour colour)
{
    // The colours follow the list even if a caller changed the list itself.
    colours.resize(list.size(), LineColour::Red);
    list.push_back(std::move(line));
    colours.push_back(colour);
}

// The list is recognised by its address, so a copy of the error list gets red for each line. Red
// is also the answer for an index past the colours, and for the whole list once it has become
// shorter than its colours, since the two can then no longer be paired.
LineColour CModelChecker::ColourOf(const StringList& list, std::size_t index) const
{
    const std::vector<LineColour>* colours = &list == &errors_ ? &errorColours_
                                             : &list == &warnings_ ? &warningColours_ : nullptr;
    if (!colours || index >= colours->size() || colours->size() > list.size()) return LineColour::Red;
    return (*colours)[index];
}

StringList& CModelChecker::GetErrors()
{
    // The flag stays 0 after a cancelled or failed run, so the next call runs the checks again
    // instead of handing out a partial list as final.
    if (!errorsDone_) RunErrorChecks();
    return errors_;
}

StringList& CModelChecker::GetWarnings()
{
    if (!warningsDone_) RunWarningChecks();
    return warnings_;
}

void CModelChecker::Reset() { ResetLists(); }

void CModelChecker::ResetLists()
{
    warningCount_ = 0;
    errorCount_ = 0;
    errorsDone_ = 0;
    errors_.clear();
    errorColours_.clear();
    warningsDone_ = 0;
    warnings_.clear();
    warningColours_.clear();
}

StringList CModelChecker::GetErrorsForAnalysis()
{
    if (!errorsDone_) RunErrorChecks();
    return errors_;
}

void CModelChecker::Report(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    // The text is fully formatted before AddMessage sees it, so the comparison with the last line
    // and the search for the counted words work on the final message.
    const std::string message = FormatV(format, args);
    va_end(args);
    AddMessage(message);
}

void CModelChecker::AddMessage(const std::string& message, LineColour colour)
{
    StringList& target = errorMode_ == 1 ? errors_ : warnings_;
    std::vector<LineColour>& colours = errorMode_ == 1 ? errorColours_ : warningColours_;
    // This test comes before the headers and counts, so a dropped message adds neither. Only the
    // last line is compared: A, B, A keeps both A lines, while A, A keeps one.
    if (!target.empty() && target.back() == message) return;
    auto add = [&target, &colours](std::string line, LineColour lineColour) {
        AppendLine(target, colours, std::move(line), lineColour);
    };
    // A header is written only when a message needs it, so with findings in body 2 alone just
    // "Body 2" appears. The number 0 means that no body is being checked and gives no header.
    if (currentBody_ != lastBodyHeader_ && currentBody_ > 0) {
        add(Format("Body %d", currentBody_), LineColour::Black);
        lastBodyHeader_ = currentBody_;
    }
    if (currentConfiguration_ != lastConfigurationHeader_ && currentConfiguration_ > 0) {
        add(Format("Configuration %d", currentConfiguration_), LineColour::Black);
        lastConfigurationHeader_ = currentConfiguration_;
    }
    add(message, colour);
    // Counting goes by the text, so a check's message must contain "Error " with its space to
    // bring the run nearer to its limit. "Run canceled." contains neither word and leaves both
    // counts alone.
    if (message.find("Error ") != std::string::npos) ++errorCount_;
    if (message.find("Warning ") != std::string::npos) ++warningCount_;
}

bool CModelChecker::StopRequested() const { return bStopRun.load() == 1 || workerStop_.stop_requested(); }

// The hundredth error still lets the run go on; the hundred and first stops it. The error count
// also ends a warning run, as both kinds of checks ask this question.
bool CModelChecker::IsStopped() const { return errorCount_ > 100 || StopRequested(); }

// ---------------------------------------------------------------- the error run

void CModelChecker::RunErrorChecks()
{
    LogMessage("General::ModelChecker Error Check - Start");
    LogMessage("CModelChecker::RunErrorChecks()");
    ErrorModeScope mode(errorMode_);
    // Only the flag is cleared here. A stop request on the worker's token still holds, so a run
    // cancelled just before this point ends at its next stop test.
    bStopRun = 0;
    errors_.clear();
    errorColours_.clear();
    lastConfigurationHeader_ = currentConfiguration_ = 0;
    lastBodyHeader_ = currentBody_ = 0;
    if (!Model) {
        // Written straight to the list, so it is not counted. The done flag stays 0, and a request
        // made after a model has been set runs the checks.
        AppendLine(errors_, errorColours_, "Error - Invalid pointer to model.", LineColour::Red);
        return;
    }
    // An exception becomes one more line after the findings made so far. RunErrorSteps sets the
    // done flag as nearly its last act, so a step that throws leaves the run marked as not done.
    try {
        RunErrorSteps();
    } catch (const std::exception& e) {
        Report("  Error - %s", Truncated(e.what()).c_str());
    } catch (const std::string& text) {
        Report("  Error - %s", text.c_str());
    } catch (const char* text) {
        Report("  Error - %s", text ? text : "");
    } catch (...) {
        Report("  Error - unknown");
    }
    currentBody_ = 0;
    currentConfiguration_ = 0;
}

void CModelChecker::RunErrorSteps()
{
    bool completed = true;
    for (int step = 1; step <= 6 && completed; ++step) {
        if (stepOutput_) {
            stepOutput_->Clear();
            stepOutput_->AddLine(ProgressLine{GetCheckerProgressText(-step), OutputLevel::Minimum, LineColour::Black});
        }
        // The step goes out before its check starts, so that the text shown names the work under
        // way.
        RaiseUpdateEvent(events_, EVENT_CHECKERPROGRESS, -step);
        switch (step) {
        case 1: CheckForErrors_ModelingInformation(); break;
        case 2: CheckForErrors_LoadCases(); break;
        case 3: CheckForErrors_Sections(); break;
        case 4: CheckForErrors_Bodies(); break;
        case 5: CheckForErrors_Legs(); break;
        default: CheckForErrors_Configurations(); break;
        }
        // The stop test follows the step, so a run that is stopped skips the remaining steps and
        // the walk over configurations but still reaches the closing lines below.
        if (IsStopped()) completed = false;
    }
    if (completed) {
        for (int i = 1; i <= Model->ComponentConfigurationCount(); ++i) {
            currentConfiguration_ = i;
            if (StopRequested()) {
                // Cancelled: no closing line, and the checks run again on the
                // next request.
                LogMessage("CModelChecker bStopRun == TRUE");
                return;
            }
            LogMessage("CModelChecker::RunErrorChecks() CurrentConfiguration = %d", i);
            if (IsStopped()) break;
        }
    }
    currentConfiguration_ = 0;
    currentBody_ = 0;
    // Excess errors are tested before the stop request. A run with 101 errors therefore counts as
    // done even if a stop was asked for as well, and is not repeated until a reset.
    if (errorCount_ > 100) {
        AppendLine(errors_, errorColours_, "Run stopped - excess errors detected.", LineColour::Black);
    } else if (StopRequested()) {
        // A cancelled run keeps its partial list for the pane to show, but is
        // not taken for a finished check: the next request runs it again, so an
        // analysis never refuses to run on "Run canceled." alone.
        AddMessage("Run canceled.", LineColour::Black);
        return;
    }
    errorsDone_ = 1;
    LogMessage("General::ModelChecker Error Check - Done");
}

// ---------------------------------------------------------------- the warning run

void CModelChecker::RunWarningChecks()
{
    LogMessage("General::ModelChecker Warning Check - Start");
    LogMessage("CModelChecker::RunWarningChecks()");
    errorMode_ = 0;
    warnings_.clear();
    warningColours_.clear();
    lastConfigurationHeader_ = currentConfiguration_ = 0;
    lastBodyHeader_ = currentBody_ = 0;
    if (!Model) {
        AppendLine(warnings_, warningColours_, "Warning - Invalid pointer to model.", LineColour::Red);
        return;
    }
    // The done flag is set after this block, not inside RunWarningSteps, so each handler must
    // return; falling through would mark a failed run as finished.
    try {
        RunWarningSteps();
    } catch (const std::exception& e) {
        Report("  Warning - %s", Truncated(e.what()).c_str());
        currentBody_ = currentConfiguration_ = 0;
        return;
    } catch (const std::string& text) {
        Report("  Warning - %s", text.c_str());
        currentBody_ = currentConfiguration_ = 0;
        return;
    } catch (const char* text) {
        Report("  Warning - %s", text ? text : "");
        currentBody_ = currentConfiguration_ = 0;
        return;
    } catch (...) {
        Report("  Warning - unknown");
        currentBody_ = currentConfiguration_ = 0;
        return;
    }
    currentBody_ = 0;
    currentConfiguration_ = 0;
    // A warning run ended by a stop request is not a finished one either.
    if (StopRequested()) return;
    warningsDone_ = 1;
    LogMessage("General::ModelChecker Warning Check - Done");
}

// Takes the checks of the whole model first, then those of each body, then those of the
// configurations, with a stop test after each check. The current numbers may be left set on an
// early return, since RunWarningChecks clears them.
void CModelChecker::RunWarningSteps()
{
    CheckForWarnings_ModelingInformation();
    if (IsStopped()) return;
    CheckForWarnings_LoadCases();
    if (IsStopped()) return;
    CheckForWarnings_Insulators();
    if (IsStopped()) return;
    CheckForWarnings_Legs();
    if (IsStopped()) return;
    CheckForWarnings_RepeatedPanelMembers();
    if (IsStopped()) return;
    for (int b = 1; b <= Model->BodyCount(); ++b) {
        currentBody_ = b;
        CBody* body = Model->GetBody(b);
        if (!body) break;
        CheckForWarnings_MemberOverlaps(body);
        if (IsStopped()) return;
        CheckForWarnings_MemberGroups(body);
        if (IsStopped()) return;
        CheckForWarnings_Supports(body);
        if (IsStopped()) return;
        CheckForWarnings_WindPanels(body);
        if (IsStopped()) return;
        CheckForWarnings_JointLoads(body);
        if (IsStopped()) return;
    }
    // Without this the configuration messages could be put under the header of the last body.
    currentBody_ = 0;
    // The count grows while the walk generates configurations.
    for (int i = 1; i <= Model->ConfigurationCount(); ++i) {
        currentConfiguration_ = i;
        CComponentConfiguration* record = Model->GetComponentConfiguration(i);
        CConfig* config = record ? record->GetConfig() : nullptr;
        if (!config) continue;
        CheckForWarnings_Joints(config);
        if (IsStopped()) break;
        if (config->SupportCount() == 0) Report("  Warning SU2 - no supports found.");
        if (IsStopped()) break;
    }
}

// ---------------------------------------------------------------- the worker

void CModelChecker::RunOnWorker(IProgressOutput* output, std::stop_token stop)
{
    const auto start = std::chrono::steady_clock::now();
    // The token is stored before the first stop test, as StopRequested reads it from here and the
    // checks themselves do not receive it.
    workerStop_ = std::move(stop);
    bStopRun = 0;
    // Each way out must drop the token. A stop request left in it would also cancel later runs
    // that do not come through the worker.
    auto finish = [this] { workerStop_ = std::stop_token(); };
    auto clear = [output] {
        if (output) output->Clear();
    };
    auto note = [output](const std::string& line) {
        if (output) output->AddLine(ProgressLine{line, OutputLevel::Minimum, LineColour::Black});
    };
    auto show = [this, output](const StringList& list, std::size_t index) {
        if (output) output->AddLine(ProgressLine{list[index], OutputLevel::Minimum, ColourOf(list, index)});
    };
    try {
        if (!Model) {
            finish();
            return;
        }
        // The reset sets both done flags to 0, so the two requests below really run their checks.
        ResetLists();
        clear();
        if (StopRequested()) return finish();
        note("Checking model for errors");
        if (StopRequested()) return finish();
        const StringList& errors = GetErrors();
        // A cancelled run returns its partial list, so the stop test must come before the output
        // is cleared and the list is shown.
        if (StopRequested()) return finish();
        clear();
        // Any line in the error list, not just a counted error, keeps the warning checks from
        // running.
        if (!errors.empty()) {
            for (std::size_t i = 0; i < errors.size(); ++i) {
                if (StopRequested()) return finish();
                show(errors, i);
            }
        } else {
            if (StopRequested()) return finish();
            note("Checking model for warnings");
            if (StopRequested()) return finish();
            const StringList& warnings = GetWarnings();
            if (StopRequested()) return finish();
            clear();
            if (!warnings.empty()) {
                for (std::size_t i = 0; i < warnings.size(); ++i) {
                    if (StopRequested()) return finish();
                    show(warnings, i);
                }
            } else {
                if (StopRequested()) return finish();
                note("No errors or warnings detected.");
            }
        }
    } catch (...) {
        // The checks turn their own failures into messages; this guards the
        // output sink, since nothing may leave a worker thread.
    }
    // Reached by a run that went to its end or threw, not by a stopped one, which has already
    // returned. A run of 1500 ms is logged as 1.50 seconds.
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    finish();
    LogMessage("CModelChecker:: CModelCheckerWnd::run() run time = %.2f seconds", ms / 1000.0);
}

// ---------------------------------------------------------------- helpers of the checks

bool CConfig::IsJointInPlate(std::uint16_t label) const
{
    // Walks the plates from the first and stops at the first one that has the joint, so a joint in
    // no plate costs the full walk.
    for (int i = 1; i <= Plates.Count(); ++i) {
        const CPlate* plate = Plates.Get(i);
        if (plate && plate->HasJoint(label)) return true;
    }
    return false;
}
