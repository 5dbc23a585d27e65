/*
 * Keeps an ordered list of paths in memory and copies it to and from numbered profile keys; Add
 * and Remove touch only memory, so Save must follow for a change to last.
 */
#include "app/RecentFiles.h"

#include "model/NumberText.h"
#include "model/Services.h"

#include <algorithm>

namespace {
const char* const kRecentSection = "Recent File List";
std::string RecentKey(int n) { return Format("File%d", n); }
} // namespace

void CRecentFiles::Load()
{
    entries_.clear();
    for (int n = 1; n <= MaxEntries; ++n) {
        const std::string path = Profile().GetString(kRecentSection, RecentKey(n), "");
        // Skipping closes gaps: with File2 empty, File3 becomes the second entry. The comparison
        // is exact, so paths differing in case both stay.
        if (path.empty() || std::find(entries_.begin(), entries_.end(), path) != entries_.end()) continue;
        entries_.push_back(path);
    }
}

void CRecentFiles::Save() const
{
    // Runs over every key, not just the filled ones, so that paths of an earlier, longer list do
    // not return at the next Load.
    for (int n = 1; n <= MaxEntries; ++n)
        Profile().WriteString(kRecentSection, RecentKey(n),
                              n <= static_cast<int>(entries_.size()) ? entries_[n - 1] : std::string());
}

void CRecentFiles::Add(const std::string& path)
{
    if (path.empty()) return;
    Remove(path);
    entries_.insert(entries_.begin(), path);
    if (entries_.size() > static_cast<std::size_t>(MaxEntries)) entries_.resize(MaxEntries);
}

void CRecentFiles::Remove(const std::string& path)
{
    entries_.erase(std::remove(entries_.begin(), entries_.end(), path), entries_.end());
}
