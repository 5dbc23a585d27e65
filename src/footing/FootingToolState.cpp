/*
 * Decides whether a search may start, what its dialog shows meanwhile and whether the design it
 * found goes into the form. Begin takes the phase from Idle to Running, Close from Running to
 * Stopping, and RunEnded brings it back to Idle. The controls and texts are worked out afresh from
 * the phase and the last progress report, so they hold no state of their own.
 */
#include "footing/FootingToolState.h"

#include "footing/FootingText.h"
#include "model/Services.h"

#include <algorithm>

bool CanRunOptimization(const CFootingForm& form) { return form.AllInputsValid(); }

namespace {
bool UserTakesDesign()
{
    return AskMessage("Update with optimized design?", MessageButtons::YesNo, MessageIcon::Question) ==
           MessageResult::Yes;
}
} // namespace

bool OfferOptimizedDesign(CGrillageFootingForm& form, const GrillageDesign& design)
{
    if (!UserTakesDesign()) return false;
    form.ApplyOptimizedDesign(design);
    return true;
}

bool OfferOptimizedDesign(CPlateFootingForm& form, const PlateDesign& design)
{
    if (!UserTakesDesign()) return false;
    form.ApplyOptimizedDesign(design);
    return true;
}

bool CFootingSearchState::Begin()
{
    if (phase_ != FootingSearchPhase::Idle || !settingsValid_) return false;
    phase_ = FootingSearchPhase::Running;
    // Clears the last run's figures, or the dialog would open with an old best weight.
    progress_ = FootingSearchProgress{};
    return true;
}

CFootingSearchState::CloseAction CFootingSearchState::Close()
{
    switch (phase_) {
    case FootingSearchPhase::Idle: return CloseAction::EndDialog;
    // The phase stays Stopping until RunEnded, so a second click asks for nothing more.
    case FootingSearchPhase::Running: phase_ = FootingSearchPhase::Stopping; return CloseAction::StopRun;
    case FootingSearchPhase::Stopping: return CloseAction::None;
    }
    return CloseAction::None;
}

bool CFootingSearchState::RunEnded()
{
    // Read before the phase goes back to Idle, which would lose whether the run was stopped.
    const bool stopped = phase_ == FootingSearchPhase::Stopping;
    phase_ = FootingSearchPhase::Idle;
    ranOnce_ = true;
    return stopped;
}

void CFootingSearchState::Progress(const FootingSearchProgress& progress)
{
    if (phase_ == FootingSearchPhase::Idle) return;  // a late report of an ended run
    progress_ = progress;
}

FootingSearchControls CFootingSearchState::Controls() const
{
    FootingSearchControls c;
    c.cancelLabel = ranOnce_ ? "Close" : "Cancel";
    if (phase_ == FootingSearchPhase::Idle) {
        c.beginEnabled = settingsValid_;
        return c;
    }
    c.settingsShown = c.beginShown = c.countShown = false;
    c.beginEnabled = false;
    c.progressShown = true;
    c.cancelLabel = "Cancel";
    c.cancelEnabled = phase_ == FootingSearchPhase::Running;
    return c;
}

int CFootingSearchState::Percent() const
{
    if (progress_.total <= 0) return 0;
    // The clamp keeps the bar within 0 to 100, and the division drops the fraction: 1,234 of 5,000
    // gives 24.
    const long long done = std::clamp(progress_.done, 0LL, progress_.total);
    return static_cast<int>(done * 100 / progress_.total);
}

std::string CFootingSearchState::ProgressText() const
{
    if (phase_ == FootingSearchPhase::Stopping) return "Stopping ...";
    return countedItems_ + " searched = " + FormatThousands(std::min(progress_.done, progress_.total)) + " of " +
           FormatThousands(progress_.total);
}

std::string CFootingSearchState::BestText() const
{
    if (progress_.bestWeight == kMissingValue) return "Working ...";
    return FormatFootingText("Best weight = %0.0f pounds", progress_.bestWeight);
}
