/*
 * Reads a folder path from the profile on each call and tests whether it exists.
 */
#include "wireload/DrqSettings.h"

#include "model/Services.h"
#include "wireload/CalculationRun.h"

#include <filesystem>

std::string GetNetworkFolder() { return Profile().GetString(kDrqSettingsSection, kNetworkFolderEntry, ""); }

bool IsNetworkFolderUnreachable()
{
    const std::string folder = GetNetworkFolder();
    if (folder.empty()) return false;
    // With an error code, exists returns false instead of throwing.
    std::error_code ec;
    return !std::filesystem::exists(folder, ec);
}
