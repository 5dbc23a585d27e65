#pragma once
// CAnalysisPaneModel: everything the analysis pane decides, without a window.
// It starts and stops the analysis and the model checker through the
// application object, keeps the pane's coloured output (CColorListModel) with
// its output level, re-runs the checker after model updates when Run on update
// is on, and answers the update manager as the analysis pane (its slot).
//
// Lines from the workers travel through the output list's inbox: the workers
// post, and the user-interface thread applies everything posted in one go (the
// list's TakePosted, woken once per batch), so a run of any length costs the
// event queue at most one wake-up at a time. The step texts of the checker's
// error run travel the same way, so they are never shown after lines that the
// checker wrote later.
//
// A stop waits for the worker without handling events (CWorker), then applies
// the lines the run sent before it ended; once the pane is closing, lines sent
// are dropped, and nothing reaches a window that is gone.
//
// User-interface thread only, except the output's IProgressOutput side.

#include "app/ColorList.h"
#include "app/SlotPresenter.h"
#include "model/ProgressLine.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

class CApplication;

// The colour of a line of the pane's output: black, RGB(200, 0, 0) or RGB(0, 0, 200).
ColorRef AnalysisLineColour(LineColour colour);

// The progress codes of an analysis message (1162 to 1170) as level and colour;
// false for any other code.
inline constexpr int ANALYSIS_MESSAGE_MINIMUM = 1162;
inline constexpr int ANALYSIS_MESSAGE_VERBOSE_BLUE = 1170;
bool AnalysisMessageStyle(int code, OutputLevel& level, LineColour& colour);

// The entries of the output-level combo box, in index order (index = level).
extern const char* const kOutputLevelEntries[3];

// The pane's output list as the pane drives it: the window's coloured list
// control, or the plain model (CColorListOutput) without a window.
class IAnalysisOutputList {
public:
    virtual ~IAnalysisOutputList() = default;
    // Any thread: posted, applied by TakePosted.
    virtual IProgressOutput& Posted() = 0;
    // User-interface thread.
    virtual void TakePosted() = 0;
    // Forgets what was posted and not yet applied.
    virtual void DropPosted() = 0;
    virtual void ClearAll() = 0;
    virtual void AddLine(const std::string& text, ColorRef colour, int level) = 0;
    virtual void SetDisplayLevel(int level) = 0;
    virtual void SetLineColours(ColorRef red, ColorRef blue) = 0;
    virtual const CColorListModel& Model() const = 0;
};

class CColorListOutput : public IAnalysisOutputList {
public:
    IProgressOutput& Posted() override { return model_; }
    void TakePosted() override { model_.TakePosted(); }
    void DropPosted() override { model_.Inbox().Take(); }
    void ClearAll() override { model_.ClearAll(); }
    void AddLine(const std::string& text, ColorRef colour, int level) override { model_.AddLine(text, colour, level); }
    void SetDisplayLevel(int level) override { model_.SetDisplayLevel(level); }
    void SetLineColours(ColorRef red, ColorRef blue) override { model_.SetLineColours(red, blue); }
    const CColorListModel& Model() const override { return model_; }
    CColorListModel& Lines() { return model_; }

private:
    CColorListModel model_;
};

class CAnalysisPaneModel : public CSlotPresenter {
public:
    // Reads the profile ("Analysis"/"Output", "ModelChecker"/"RunOnUpdate"),
    // gives the list the pane's colours and takes the update manager's
    // analysis-pane slot. The list outlives the pane model.
    CAnalysisPaneModel(CApplication& app, IAnalysisOutputList& output);
    // Close(), when not done yet.
    ~CAnalysisPaneModel() override;
    CAnalysisPaneModel(const CAnalysisPaneModel&) = delete;
    CAnalysisPaneModel& operator=(const CAnalysisPaneModel&) = delete;

    const CColorListModel& Output() const { return output_.Model(); }
    // Applies what the workers posted (the list also does it by itself).
    // Nothing once closing.
    void Tick();

    // How the re-check after an update is started: later, once the broadcast
    // under way has ended (the window posts it to its own thread), so no window
    // that the same update rebuilds reads the model while the checker generates
    // it. Without one it starts at once.
    void SetDeferrer(std::function<void(std::function<void()>)> defer) { defer_ = std::move(defer); }

    // ---- commands
    // Stops a previous run, clears the output and starts the analysis of the
    // document's model. False when nothing started.
    bool StartAnalysis();
    // Interrupts the analysis, waits for it and applies its last lines.
    void StopAnalysis();
    // Stops a previous check, clears the output and starts the model checker.
    bool StartModelChecker();
    // Stops the checker; when a checker run (ended or not) was there, the output
    // becomes "Model checker stopped.".
    void StopModelChecker();
    // Stops both runs, clears the output, and re-runs the checker when Run on
    // update is on.
    void ResetForUpdate();
    // Turns Run on update over; turning it on runs the checker at once.
    void ToggleRunOnUpdate();
    bool RunOnUpdate() const { return runOnUpdate_; }

    // ---- output level: the combo box's index (-1: no entry selected)
    int OutputLevelIndex() const { return levelIndex_; }
    // The user picked an entry: the list shows that level, and the profile keeps it.
    void SetOutputLevel(int index);

    // ---- command states
    bool CanRunAnalysis() const;
    bool CanStopAnalysis() const;
    bool CanRunModelChecker() const;
    bool IsAnalysisRunning() const;
    bool IsCheckerRunning() const;

    // Lines the pane itself adds (black, level 0); the open's error list.
    void AddLine(const ProgressLine& line);
    void AddPaneLine(const std::string& text);

    // The pane goes: both runs are stopped, lines still waiting are dropped,
    // Run on update is written to the profile and the slot is emptied.
    void Close();
    bool IsClosing() const { return closing_; }

    // IUpdateWindow
    void OnUpdateMessage(UpdateMessageCode code, std::intptr_t param) override;
    void OnStopRequest(int message) override;

private:
    // The output as the workers see it: posted to the list until the pane closes.
    class Poster : public IProgressOutput {
    public:
        explicit Poster(CAnalysisPaneModel& pane) : pane_(pane) {}
        void Clear() override;
        void AddLine(const ProgressLine& line) override;

    private:
        CAnalysisPaneModel& pane_;
    };
    void ClearOutput();

    CApplication& app_;
    IAnalysisOutputList& output_;
    Poster poster_{*this};
    std::function<void(std::function<void()>)> defer_;
    int levelIndex_ = 1;
    bool runOnUpdate_ = false;
    std::atomic<bool> closing_{false};
    bool closed_ = false;
};
