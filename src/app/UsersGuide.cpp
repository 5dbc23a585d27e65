/*
 * Looks for the guide in the program's own folder and opens it, with the same message for a
 * missing file and for a failed start.
 */
#include "app/UsersGuide.h"

#include "model/Services.h"

#include <filesystem>

const char* const kQuarbVersionText = "QUARB Version 9.1";
const char* const kUsersGuideFileName = "QUARB9 Users Guide.pdf";
const char* const kUsersGuideFailedText = "Failed to display QUARB9 Users Guide.pdf using default program.";

std::string UsersGuidePath(const std::string& programPath)
{
    return (std::filesystem::path(programPath).parent_path() / kUsersGuideFileName).string();
}

bool OpenUsersGuide(const std::string& programPath)
{
    const std::string path = UsersGuidePath(programPath);
    // A missing file is not handed to the desktop, whose own error window would follow.
    std::error_code error;
    // Passing an error code makes a path that cannot be read count as missing instead of throwing.
    if (!std::filesystem::is_regular_file(path, error) || !Shell().OpenWithDefaultProgram(path)) {
        ShowMessage("%s", kUsersGuideFailedText);
        return false;
    }
    return true;
}
