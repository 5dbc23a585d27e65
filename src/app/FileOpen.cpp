/*
 * Recognizes old files by extension, proposes the new file's name and runs the conversion, turning
 * its outcome into true or a message and false.
 */
#include "app/FileOpen.h"

#include "model/NumberText.h"
#include "model/Services.h"
#include "modelfile/Version8Conversion.h"

#include <filesystem>

bool IsOldModelFile(const std::string& path)
{
    return ToLower(std::filesystem::path(path).extension().string()) == ".qrb";
}

std::string ConvertedFileName(const std::string& oldPath)
{
    return std::filesystem::path(oldPath).stem().string() + ".quarb";
}

bool ConvertOldModelFile(const std::string& oldPath, const std::string& newPath)
{
    std::string reason;
    bool converted = false;
    try {
        converted = ConvertVersion8File(oldPath, newPath, &reason);
    } catch (const std::exception& e) {
        // An exception fills the same reason text as a reported failure, so both reach the user
        // through one message.
        reason = e.what();
    }
    if (converted) return true;
    if (reason.empty()) reason = "no specific information is available.";
    ShowMessage("The file %s could not be converted - %s", oldPath.c_str(), reason.c_str());
    return false;
}
