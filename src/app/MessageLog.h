#pragma once
// CMessageLog: the model behind the debug message pane. Every trace line is
// numbered ("%d: %s") and stored; a line belongs to the category of the first
// class name or word it contains, and the pane shows only the newest lines (at
// most the display count) of the categories switched on in the profile section
// "MessageOptions". A rebuild of the shown lines discards, for good, the stored
// lines of switched-off categories and those beyond the display count.
//
// Trace lines may come from any thread through Post; the stored and shown lines
// are touched only on the user-interface thread (Receive, TakePosted).

#include "app/LineInbox.h"
#include "model/Common.h"

#include <array>
#include <string>

class CMessageLog {
public:
    static constexpr int kCategoryCount = 10;
    // Profile keys of the switches, in switch order.
    static const std::array<const char*, kCategoryCount> kKeys;
    // The options dialog's items, in switch order.
    static const std::array<const char*, kCategoryCount> kItems;

    CMessageLog() = default;

    // The switch index of a line's category, -1 for none (never shown).
    static int Category(const std::string& line);

    // Any thread.
    void Post(std::string line) { inbox_.Post(std::move(line)); }
    CLineInbox<std::string>& Inbox() { return inbox_; }
    // User-interface thread: receives every posted line in order.
    void TakePosted();
    // User-interface thread: one line arrives.
    void Receive(const std::string& line);

    // Reads the switches and the display count from "MessageOptions", then refreshes.
    void LoadOptions();
    // What the options dialog writes: 1 or 0 per switch, the display count (0 to 100).
    // False, with the message in `error`, when the count is out of range; nothing is written then.
    static bool SaveOptions(const std::array<bool, kCategoryCount>& on, int displayCount, std::string& error);

    // Rebuilds the shown lines when they changed; true when it rebuilt.
    bool Refresh();
    // Toolbar "erase": the stored lines go and the numbering restarts.
    void EraseStored();
    // "Erase All": empties the shown list only.
    void EraseShown() { shown_.clear(); }

    const StringList& Shown() const { return shown_; }
    const StringList& Stored() const { return stored_; }
    int RunningNumber() const { return running_; }
    bool IsOn(int category) const { return category >= 0 && category < kCategoryCount && on_[category]; }
    void SetOn(int category, bool on);
    int DisplayCount() const { return displayCount_; }
    void SetDisplayCount(int count) { displayCount_ = count; }

private:
    CLineInbox<std::string> inbox_;
    std::array<bool, kCategoryCount> on_{};
    int displayCount_ = 30;
    int running_ = 0;
    StringList stored_;
    StringList shown_;
};
