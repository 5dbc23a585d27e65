#pragma once
// DRQ's own settings in the profile.

#include <string>

// A folder whose reachability the program reports at start-up. Empty (the
// default) means no check.
inline constexpr const char* kNetworkFolderEntry = "Network Folder";

std::string GetNetworkFolder();
// True when a network folder is set and cannot be reached.
bool IsNetworkFolderUnreachable();
