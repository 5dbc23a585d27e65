/*
 * Drives the analysis pane: it turns commands and update events into starts and stops of the
 * analysis and checker runs, and turns their lines into coloured output. Worker lines go through
 * the nested poster into the list's inbox and are shown once the user-interface thread takes them,
 * while the pane's own lines are added directly after emptying that inbox. A start first stops the
 * earlier run of its kind, then clears the output, then generates the configurations and hands
 * over to the application object. The atomic closing flag is shared with the workers and cuts
 * their output off as soon as closing begins.
 */
#include "app/AnalysisPane.h"

#include "app/Application.h"
#include "checker/ModelChecker.h"
#include "model/ModelData.h"
#include "model/Services.h"

const char* const kOutputLevelEntries[3] = {"Minimum analysis output", "Normal analysis output",
                                            "Verbose analysis output"};

// The red component sits in the low byte and the blue one 16 bits up, so a plain 200 is red and
// 200 shifted by 16 is blue.
ColorRef AnalysisLineColour(LineColour colour)
{
    switch (colour) {
    case LineColour::Red: return 200;        // RGB(200, 0, 0)
    case LineColour::Blue: return 200u << 16; // RGB(0, 0, 200)
    default: return 0;
    }
}

bool AnalysisMessageStyle(int code, OutputLevel& level, LineColour& colour)
{
    if (code < ANALYSIS_MESSAGE_MINIMUM || code > ANALYSIS_MESSAGE_VERBOSE_BLUE) return false;
    // The codes form three blocks of three: the block gives the colour, the place within it the
    // level. Code 1166 has offset 4, hence level 4 % 3 = 1 and colour 4 / 3 = 1.
    const int offset = code - ANALYSIS_MESSAGE_MINIMUM;
    level = static_cast<OutputLevel>(offset % 3);
    colour = static_cast<LineColour>(offset / 3);
    return true;
}

CAnalysisPaneModel::CAnalysisPaneModel(CApplication& app, IAnalysisOutputList& output)
    : CSlotPresenter(app.Updates(), SLOT_ANALYSIS), app_(app), output_(output)
{
    output_.SetLineColours(AnalysisLineColour(LineColour::Red), AnalysisLineColour(LineColour::Blue));
    const int level = Profile().GetInt("Analysis", "Output", 1);
    if (level >= 0 && level <= 2) {
        levelIndex_ = level;
        output_.SetDisplayLevel(level);
    } else {
        // No entry selected; the list keeps its first level.
        levelIndex_ = -1;
    }
    runOnUpdate_ = Profile().GetInt("ModelChecker", "RunOnUpdate", 0) != 0;
}

CAnalysisPaneModel::~CAnalysisPaneModel() { Close(); }

void CAnalysisPaneModel::Close()
{
    if (closed_) return;
    // Set before the stop, so that lines a worker still sends while it is being waited for are
    // dropped by the poster.
    closing_ = true;
    // Both runs end before the output they write to goes.
    app_.StopWorkers();
    // Lines a run posted before the close never reach the list.
    output_.DropPosted();
    // Run on update is stored only here, whereas the output level is stored as soon as it is
    // picked.
    Profile().WriteInt("ModelChecker", "RunOnUpdate", runOnUpdate_ ? 1 : 0);
    Detach();
    defer_ = nullptr;
    closed_ = true;
}

// ---------------------------------------------------------------- lines

void CAnalysisPaneModel::Poster::Clear()
{
    // Called on worker threads, which is why the flag is atomic.
    if (!pane_.closing_.load()) pane_.output_.Posted().Clear();
}

void CAnalysisPaneModel::Poster::AddLine(const ProgressLine& line)
{
    if (!pane_.closing_.load()) pane_.output_.Posted().AddLine(line);
}

void CAnalysisPaneModel::Tick()
{
    if (!closing_) output_.TakePosted();
}

void CAnalysisPaneModel::ClearOutput()
{
    // Lines posted before the clear go with it.
    output_.TakePosted();
    output_.ClearAll();
}

void CAnalysisPaneModel::AddLine(const ProgressLine& line)
{
    // Lines the workers posted earlier go in first, so this one lands after them.
    Tick();
    output_.AddLine(line.Text, AnalysisLineColour(line.Colour), static_cast<int>(line.Level));
}

void CAnalysisPaneModel::AddPaneLine(const std::string& text)
{
    AddLine(ProgressLine{text, OutputLevel::Minimum, LineColour::Black});
}

// ---------------------------------------------------------------- runs

bool CAnalysisPaneModel::StartAnalysis()
{
    if (closing_) return false;
    // The stop applies the old run's last lines, so the clear has to come after it.
    StopAnalysis();
    ClearOutput();
    try {
        // Generated here, on this thread, before the worker reads them.
        app_.Document().Model().GenerateAllComponentConfigurations();
        // The same poster takes both the lines and the checker's steps, so the two share one inbox
        // and keep their order.
        return app_.RunAnalysis([this](const ProgressLine& line) { poster_.AddLine(line); }, &poster_);
    } catch (const std::exception& e) {
        AskMessage(std::string("Error - ") + e.what(), MessageButtons::Ok, MessageIcon::Error);
    } catch (...) {
        AskMessage("An unexpected error occured while running the analysis. No specific information is available.",
                    MessageButtons::Ok, MessageIcon::Error);
    }
    return false;
}

void CAnalysisPaneModel::StopAnalysis()
{
    app_.StopAnalysis();
    // The lines the run sent before it ended still appear.
    Tick();
}

bool CAnalysisPaneModel::StartModelChecker()
{
    if (closing_) return false;
    StopModelChecker();
    ClearOutput();
    try {
        // Generated here, on this thread, before the worker reads them.
        app_.Document().Model().GenerateAllComponentConfigurations();
        // RunChecker stops every worker first, so an analysis under way ends here too.
        return app_.RunChecker(&poster_);
    } catch (const std::exception& e) {
        AskMessage(std::string("Error - ") + e.what(), MessageButtons::Ok, MessageIcon::Error);
    }
    return false;
}

void CAnalysisPaneModel::StopModelChecker()
{
    // Without a run to stop, the output stays as it is. Callers that go on to start or reset clear
    // the message added below.
    if (!app_.StopChecker()) return;
    ClearOutput();
    if (!closing_) AddPaneLine("Model checker stopped.");
}

void CAnalysisPaneModel::ResetForUpdate()
{
    StopAnalysis();
    StopModelChecker();
    ClearOutput();
    if (!runOnUpdate_) return;
    if (!defer_) {
        StartModelChecker();
        return;
    }
    // The conditions are tested again when the deferred call runs, because the pane may be closing
    // or the option off by then.
    defer_([this] {
        if (!closing_ && runOnUpdate_) StartModelChecker();
    });
}

void CAnalysisPaneModel::ToggleRunOnUpdate()
{
    runOnUpdate_ = !runOnUpdate_;
    if (runOnUpdate_) StartModelChecker();
}

void CAnalysisPaneModel::SetOutputLevel(int index)
{
    if (index < 0 || index > 2) return;
    levelIndex_ = index;
    Tick();
    output_.SetDisplayLevel(index);
    Profile().WriteInt("Analysis", "Output", index);
}

// ---------------------------------------------------------------- command states

bool CAnalysisPaneModel::IsAnalysisRunning() const { return app_.IsAnalysisRunning(); }
bool CAnalysisPaneModel::IsCheckerRunning() const { return app_.IsCheckerRunning(); }

bool CAnalysisPaneModel::CanRunAnalysis() const
{
    // A running checker does not block the command, since starting an analysis stops it.
    if (closing_ || app_.IsStopping() || app_.IsAnalysisRunning()) return false;
    return app_.Document().Model().ComponentConfigurationCount() > 0;
}

bool CAnalysisPaneModel::CanStopAnalysis() const { return !closing_ && app_.IsAnalysisRunning(); }

bool CAnalysisPaneModel::CanRunModelChecker() const
{
    // A running checker is no obstacle: starting again stops it and begins afresh.
    return !closing_ && !app_.IsStopping() && !app_.IsAnalysisRunning();
}

// ---------------------------------------------------------------- updates

void CAnalysisPaneModel::OnUpdateMessage(UpdateMessageCode code, std::intptr_t param)
{
    if (closing_) return;
    switch (code) {
    case EVENT_MESSAGE_CLEAR_ALL:
        StopAnalysis();
        ClearOutput();
        break;
    case EVENT_MESSAGE_UPDATE:
    case EVENT_MESSAGE_LOADFILE:
    case EVENT_MESSAGE_EDIT:
    case EVENT_MESSAGE_UNDO: ResetForUpdate(); break;
    // Only steps -6 to -1 are shown, each replacing the output before it; a value such as 0
    // changes nothing.
    case EVENT_MESSAGE_CHECKERPROGRESS:
        // A run that hands its steps to the pane's output has shown them in order.
        if (param >= -6 && param <= -1 && !app_.StepsRouted()) {
            // After everything posted before the step.
            ClearOutput();
            AddPaneLine(GetCheckerProgressText(param));
        }
        break;
    default: break;
    }
}

void CAnalysisPaneModel::OnStopRequest(int message)
{
    if (message == WM_STOP_ANALYSIS) StopAnalysis();
    if (message == WM_STOP_MODEL_CHECKER) StopModelChecker();
}
