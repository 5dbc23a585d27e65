#pragma once
// CModelChecker inspects the whole model and collects coded messages ("  Error
// JT7 - Joint 5 has been repeated.", "  Warning SU2 - no supports found.") in
// two lists, errors and warnings, without stopping at the first finding. The
// model owns one checker and resets it on every rebuild, so the lists always
// describe the current model and each run happens at most once per model state:
// GetErrors runs the error checks on first request, GetWarnings the warning
// checks. An analysis refuses to run while the error list holds any line.
//
// Messages about a body or configuration are grouped under "Body %d" and
// "Configuration %d" header lines; a message equal to the list's last line is
// dropped; a run stops by itself after more than 100 errors, or when asked.
//
// The checker owns its two lists (callers get references and must not keep them
// across a reset); it owns no thread. Threads: a checker run (RunOnWorker) goes on
// the checker worker that the application object owns, the analysis runs the
// error checks on its own worker (GetErrorsForAnalysis); the application never
// lets the two run at once, and stops both before the model changes. The stop
// flag may be set from any thread. Read the lists only while no worker runs.

#include "model/Common.h"
#include "model/ProgressLine.h"
#include "model/UpdateEventSink.h"

#include <atomic>
#include <cstdint>
#include <stop_token>
#include <string>
#include <vector>

class CModelData;
class CConfig;
class CBody;

class CModelChecker {
public:
    CModelChecker();
    virtual ~CModelChecker();
    CModelChecker(const CModelChecker&) = delete;
    CModelChecker& operator=(const CModelChecker&) = delete;

    void SetModel(CModelData* model) { Model = model; }

    // The lists, running their checks first unless they already ran since the
    // last reset.
    StringList& GetErrors();
    StringList& GetWarnings();
    // Counts and lists back to empty, both kinds of checks marked as not run.
    // The stop flag and the header fields stay.
    void Reset();

    // The analysis' way in: runs the error checks unless they ran since the last
    // reset, and returns a copy of the error list.
    StringList GetErrorsForAnalysis();

    void RunErrorChecks();
    void RunWarningChecks();

    // printf-style; the one way every check reports.
    void Report(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // A finding (red in the pane), or with Black a line about the run itself.
    void AddMessage(const std::string& message, LineColour colour = LineColour::Red);
    // More than 100 errors, or a stop was asked for.
    bool IsStopped() const;

    bool ErrorsDone() const { return errorsDone_ != 0; }
    bool WarningsDone() const { return warningsDone_ != 0; }
    int GetErrorCount() const { return errorCount_; }
    int GetWarningCount() const { return warningCount_; }
    const StringList& ErrorList() const { return errors_; }
    const StringList& WarningList() const { return warnings_; }
    // The colour of a line of either list: findings red, the "Body" and
    // "Configuration" headers and the run's own notes black.
    LineColour ColourOf(const StringList& list, std::size_t index) const;

    // ---- a checker run: the error checks, then the warning checks when there is
    // no error, with its lines sent to output (which may be null). Runs on the
    // checker worker; a stop request on the token ends it early, leaving only the
    // lines sent so far, and the checks then run again on the next request.
    void RunOnWorker(IProgressOutput* output, std::stop_token stop);
    // Where the steps of the error run also go, as a cleared list with the
    // step's text, in order with the run's other lines (null: nowhere). Each
    // step is raised as EVENT_CHECKERPROGRESS as well; a pane that receives the
    // steps here ignores the posted event, which may arrive late. Set and
    // cleared by the worker job around its run.
    void SetStepOutput(IProgressOutput* output) { stepOutput_ = output; }
    // Where the steps are raised (the application's update manager; without
    // one, the installed service). Set and cleared by the worker job around its run.
    void SetEventSink(UpdateEventSink sink) { events_ = std::move(sink); }

    // ---- the check steps (each reports through Report)
    void CheckForErrors_ModelingInformation();
    void CheckForWarnings_ModelingInformation();
    void CheckForErrors_LoadCases();
    void CheckForWarnings_LoadCases();
    void CheckForErrors_Sections();
    void CheckForWarnings_Insulators();
    void CheckForErrors_Legs();
    void CheckForWarnings_Legs();
    void CheckForErrors_Configurations();
    void CheckForErrors_LimitMemberGroups();
    // Every configuration built, each leg it asks for that could not be laid
    // named (CG5: the attachment joint not found; CG6: no foot placed).
    void CheckForErrors_UnlaidLegs();
    void CheckForWarnings_RepeatedPanelMembers();
    void CheckForErrors_Bodies();
    void CheckForErrors_Joints(CConfig* body);
    void CheckForErrors_Attachments(CConfig* body);
    void CheckForErrors_Plates(CConfig* body);
    void CheckForErrors_Members(CConfig* body);
    void CheckForErrors_Supports(CConfig* body);
    void CheckForErrors_Ladders(CConfig* body);
    void CheckForErrors_Platforms(CConfig* body);
    void CheckForErrors_WireLoads(CConfig* body);
    void CheckForWarnings_MemberOverlaps(CConfig* body);
    void CheckForWarnings_Joints(CConfig* config);
    void CheckForWarnings_Supports(CConfig* body);
    void CheckForErrors_MemberGroups(CConfig* body);
    void CheckForWarnings_MemberGroups(CConfig* body);
    void CheckForErrors_WindPanels(CConfig* body);
    void CheckForWarnings_WindPanels(CConfig* body);
    void CheckForErrors_JointLoads(CConfig* body);
    void CheckForWarnings_JointLoads(CConfig* body);
    void CheckForErrors_VStringLoads(CConfig* body);

    // 1 asks the running checks to stop; cleared when an error run starts.
    std::atomic<int> bStopRun{0};
    CModelData* Model = nullptr;

private:
    bool StopRequested() const;
    static void AppendLine(StringList& list, std::vector<LineColour>& colours, std::string line, LineColour colour);
    void ResetLists();
    void RunErrorSteps();
    void RunWarningSteps();

    int warningCount_ = 0;
    int errorCount_ = 0;
    int errorMode_ = 0;
    int errorsDone_ = 0;
    StringList errors_;
    int warningsDone_ = 0;
    StringList warnings_;
    // The colour of each line of the two lists, kept beside them.
    std::vector<LineColour> errorColours_;
    std::vector<LineColour> warningColours_;
    int lastConfigurationHeader_ = 0;
    int currentConfiguration_ = 0;
    int lastBodyHeader_ = 0;
    int currentBody_ = 0;

    // The stop request of the worker run under way; none outside RunOnWorker.
    std::stop_token workerStop_;
    IProgressOutput* stepOutput_ = nullptr;
    UpdateEventSink events_;
};

// The steps of the error run, raised as the parameter of EVENT_CHECKERPROGRESS
// before each step; the pane shows the matching text.
const char* GetCheckerProgressText(std::intptr_t step);
