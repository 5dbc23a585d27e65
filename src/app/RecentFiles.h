#pragma once
// The recent documents of the File page: the program's own list, tested
// without a display. User-interface thread only.

#include <string>
#include <vector>

// The program's own list of recently used model files, newest first, kept in
// the profile section "Recent File List" as "File1" to "File16".
class CRecentFiles {
public:
    static constexpr int MaxEntries = 16;
    // Reads the list from the profile (empty entries and duplicates skipped).
    void Load();
    // Writes the whole list to the profile (emptied entries written empty).
    void Save() const;
    // Puts `path` first; an entry equal to it moves up; the oldest beyond 16 drops.
    void Add(const std::string& path);
    void Remove(const std::string& path);
    const std::vector<std::string>& Entries() const { return entries_; }

private:
    std::vector<std::string> entries_;
};
