#pragma once
// The no-warranty notice of start-up. It is tied to a network folder of the
// settings ("Settings"/"Network Folder"): where that folder cannot be reached,
// the notice is shown once, after the splash screen has gone. The folder is
// empty by default, and an empty folder means no check and no notice. The
// notice never stops start-up.

#include <functional>
#include <string>
#include <vector>

inline constexpr const char* kNoticeSettingsSection = "Settings";
inline constexpr const char* kNetworkFolderName = "Network Folder";
extern const char* const kNoWarrantyNotice;

// True when a network folder is set and cannot be reached.
bool ShouldShowNoWarrantyNotice();
// Shows the notice when ShouldShowNoWarrantyNotice; true when it was shown.
bool ShowNoWarrantyNoticeIfNeeded();

// Start-up work that runs while the splash screen is up: what it would show is
// kept and returned instead, so that the caller shows it once the splash has
// gone (a message box behind the splash could not be seen). Returns the work's
// result. A question gets the cautious answer.
bool RunKeepingMessages(const std::function<bool()>& work, std::vector<std::string>& messages);
