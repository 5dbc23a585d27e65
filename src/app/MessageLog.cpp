/*
 * Turns trace lines into the filtered list shown by the debug pane. Posted lines wait in the inbox
 * until TakePosted hands them to Receive, which numbers and stores each one and calls Refresh to
 * rebuild the shown list. SaveOptions writes only the profile, so a log takes up the new choices
 * at its next LoadOptions. SetOn and SetDisplayCount do not refresh; the caller or the next
 * received line does.
 */
#include "app/MessageLog.h"

#include "model/NumberText.h"
#include "model/Services.h"

#include <algorithm>
#include <deque>

const std::array<const char*, CMessageLog::kCategoryCount> CMessageLog::kKeys = {
    "ModelData", "Document", "View", "ModelChecker", "Analysis", "Edit", "Memory", "Process", "Leg Ext",
    "GeneralProcess"};

const std::array<const char*, CMessageLog::kCategoryCount> CMessageLog::kItems = {
    " ModelData", " Document", " View",    " ModelChecker", " Analysis",
    " Edit",      " Memory",   " Process", " Leg Ext",      " General processes"};

namespace {

// These values index kKeys, kItems and on_, so all four must keep the same order.
enum { kModelData, kDocument, kView, kModelChecker, kAnalysis, kEdit, kMemory, kProcess, kLegExt, kGeneral };

const char* const kOptionsSection = "MessageOptions";

} // namespace

int CMessageLog::Category(const std::string& line)
{
    // Tested in this order: the first text found decides.
    static const std::pair<const char*, int> kTexts[] = {
        {"CModelData::", kModelData},     {"CQUARB9Doc::", kDocument}, {"CQUARB9View::", kView},
        {"CView2D::", kView},             {"CView3D::", kView},        {"CList3D::", kView},
        {"CModelChecker::", kModelChecker}, {"CAnalysis::", kAnalysis}, {"CModelEdit::", kEdit},
        {"Memory", kMemory},              {"Process", kProcess},       {"General::", kGeneral},
        {"Leg Ext::", kLegExt},
    };
    // The text may stand anywhere in the line, so the number prefix does no harm. A line with both
    // "CAnalysis::" and "Process" counts as Analysis, which is tested earlier.
    for (const auto& [text, category] : kTexts)
        if (line.find(text) != std::string::npos) return category;
    return -1;
}

void CMessageLog::TakePosted()
{
    // Take releases the inbox's lock before the loop starts, so other threads can post meanwhile;
    // their lines wait for the next call.
    for (const std::string& line : inbox_.Take()) Receive(line);
}

void CMessageLog::Receive(const std::string& line)
{
    // Counts lines that the filter then drops too, so the shown numbers can have gaps.
    ++running_;
    stored_.push_back(Format("%d: %s", running_, line.c_str()));
    Refresh();
}

void CMessageLog::SetOn(int category, bool on)
{
    if (category >= 0 && category < kCategoryCount) on_[static_cast<std::size_t>(category)] = on;
}

void CMessageLog::LoadOptions()
{
    // Only a stored 1 switches a category on; a missing key reads as 0, off.
    for (int i = 0; i < kCategoryCount; ++i)
        on_[static_cast<std::size_t>(i)] = Profile().GetInt(kOptionsSection, kKeys[static_cast<std::size_t>(i)], 0) == 1;
    displayCount_ = std::clamp(Profile().GetInt(kOptionsSection, "DisplayCount", 30), 0, 100);
    Refresh();
}

bool CMessageLog::SaveOptions(const std::array<bool, kCategoryCount>& on, int displayCount, std::string& error)
{
    if (displayCount < 0 || displayCount > 100) {
        error = "Please enter an integer between 0 and 100.";
        return false;
    }
    for (int i = 0; i < kCategoryCount; ++i)
        Profile().WriteInt(kOptionsSection, kKeys[static_cast<std::size_t>(i)], on[static_cast<std::size_t>(i)] ? 1 : 0);
    Profile().WriteInt(kOptionsSection, "DisplayCount", displayCount);
    error.clear();
    return true;
}

bool CMessageLog::Refresh()
{
    if (std::none_of(on_.begin(), on_.end(), [](bool on) { return on; })) {
        // The stored lines stay for a later switch.
        const bool changed = !shown_.empty();
        shown_.clear();
        return changed;
    }
    StringList filtered;
    for (const std::string& line : stored_)
        if (IsOn(Category(line))) filtered.push_back(line);
    // Nothing to do when the filtered lines are already shown and fit the display count. Lines of
    // switched-off categories then stay in stored_ until a later rebuild.
    if (!filtered.empty() && filtered.size() == shown_.size() &&
        static_cast<std::size_t>(std::max(displayCount_, 0)) >= filtered.size() && filtered == shown_)
        return false;
    std::deque<std::string> kept;
    for (auto it = filtered.rbegin(); it != filtered.rend() && static_cast<int>(kept.size()) < displayCount_; ++it)
        kept.push_front(*it);
    stored_.assign(kept.begin(), kept.end());
    shown_ = stored_;
    return true;
}

void CMessageLog::EraseStored()
{
    stored_.clear();
    running_ = 0;
    // With nothing stored, Refresh empties the shown list whether or not a category is on.
    Refresh();
}
