/*
 * Drives one optimisation from the checks to the final ratio as a fixed sequence in RunSteps,
 * which Run wraps against re-entry and exceptions. Add stores each line and hands it to the
 * listener at once; CancelCheck runs between the steps and ends the sequence when the flag is set.
 * The model and file pointers belong to the host, which is asked for them again after the first
 * analysis because it may have replaced them.
 */
#include "design/FullTowerOptimisation.h"

#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/NumberText.h"

#include <algorithm>
#include <exception>

std::vector<std::string> GroupsWithoutSection(const std::vector<DesignMemberGroupStruct>& rows)
{
    std::vector<std::string> labels;
    for (const DesignMemberGroupStruct& row : rows) {
        // A group continuous with another takes that group's section.
        if (!row.Group || row.ChosenSection || !row.Group->Cont.empty()) continue;
        // Rows of different bodies can carry the same label; labels A, B, A give A, B.
        if (std::find(labels.begin(), labels.end(), row.Group->MemberGroup) == labels.end())
            labels.push_back(row.Group->MemberGroup);
    }
    return labels;
}

CFullTowerOptimisation::CFullTowerOptimisation(IFullTowerHost& host) : host_(host) {}

void CFullTowerOptimisation::Add(const std::string& text, bool error)
{
    lines_.push_back({text, error});
    // The listener gets a reference into lines_, which a later Add can invalidate when the vector
    // grows.
    if (onLine) onLine(lines_.back());
}

// Writes the line on every call that finds the flag set, so the caller must return at once or the
// line appears twice.
bool CFullTowerOptimisation::CancelCheck()
{
    if (!cancel_.load()) return false;
    Add(kFullTowerCancelled, true);
    return true;
}

void CFullTowerOptimisation::Cancel()
{
    // Only the first request of a run reaches the host; without a run the flag stays untouched.
    if (!running_ || cancel_.exchange(true)) return;
    host_.StopAnalysis();
}

void CFullTowerOptimisation::Run()
{
    // The host handles events while it waits for an analysis, so a handler can call Run again.
    if (running_) return;
    running_ = true;
    cancel_ = false;
    lines_.clear();
    try {
        RunSteps();
    } catch (const std::exception& e) {
        Add(std::string("Error - ") + e.what(), true);
    }
    running_ = false;
}

void CFullTowerOptimisation::RunSteps()
{
    Add("Getting model data");
    CModelData* model = host_.Model();
    const CModelFile* file = host_.File();
    if (!model || !file) {
        Add("Error - getting model data failed", true);
        return;
    }
    if (CancelCheck()) return;

    Add("Checking for errors");
    if (!model->GetCheckerErrors().empty()) {
        Add("Error - correct model errors before running optimization", true);
        return;
    }
    if (CancelCheck()) return;

    Add("Checking for analysis results");
    if (!(model->AnalysisComplete == 1 && model->ResultsValid == 1)) {
        Add("Running analysis");
        host_.RunAnalysisAndWait();
        // The analysis may have replaced nothing, but the host is asked again.
        model = host_.Model();
        file = host_.File();
        if (!model || !file) {
            Add("Error - getting model data failed", true);
            return;
        }
    }
    if (CancelCheck()) return;

    Add("Developing member group list");
    // The search's helpers wake while the list is made.
    if (Execution.Pool && Execution.Threads > 1) Execution.Pool->Rouse(Execution.Threads);
    std::vector<DesignMemberGroupStruct> rows;
    model->GetDesignMemberGroupList(*file, rows);
    if (CancelCheck()) return;

    Add("Determining optimal member group sections for all bodies");
    CFullTowerSearch search(*model, Costs, DesignSettings::Read(), Execution);
    switch (search.SelectSections(rows, &cancel_)) {
    case CFullTowerSearch::Outcome::MissingGroup: Add("Error - failed to determine optimal sections", true); return;
    // The flag that stopped the search is still set, so the next CancelCheck writes the line.
    case CFullTowerSearch::Outcome::Cancelled:
    case CFullTowerSearch::Outcome::Done: break;
    }
    if (CancelCheck()) return;
    const std::vector<std::string> unchanged = GroupsWithoutSection(rows);
    if (!unchanged.empty()) {
        std::string names;
        for (const std::string& name : unchanged) names += (names.empty() ? "" : ", ") + name;
        Add("No adequate section was found for member groups " + names + "; their sections are unchanged", true);
    }

    Add("Updating member group sections");
    const bool written = host_.ModifyMemberGroupSections(rows);
    // The rows and the cache hold addresses of groups, sections and materials, which a reload may
    // free, so both are emptied even when the write was refused.
    rows.clear();
    if (Execution.Cache) Execution.Cache->Clear();
    // A refused write-back (a stop pending, a reload that failed) leaves the
    // model as it was: the run ends there and says so.
    if (!written) {
        Add(kFullTowerWriteFailed, true);
        return;
    }
    if (CancelCheck()) return;

    Add("Running analysis");
    host_.RunAnalysisAndWait();
    if (CancelCheck()) return;

    Add("Finding maximum axial stress ratio");
    model = host_.Model();
    if (model) Add(Format("Maximum axial stress ratio = %.3f", model->GetMaxAxialStressRatio()));

    // Catches a cancel that came during the last step.
    if (cancel_.load())
        Add(kFullTowerCancelled, true);
    else
        Add(kFullTowerComplete);
}
