/*
 * Hands a saved model file to the desktop's mail program. An empty path, a missing file or a
 * failed start is reported at once, a nonzero exit status through a callback when the program
 * ends.
 */
#include "app/SendMail.h"

#include "model/Services.h"

#include <sys/stat.h>

bool SendModelByMail(const std::string& path)
{
    if (path.empty()) {
        ShowMessage("The model has not been saved yet. Save it before sending it by mail.");
        return false;
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        ShowMessage("The file %s could not be found, so it cannot be sent by mail.", path.c_str());
        return false;
    }
    // The path is captured by value, so the callback does not depend on the caller's string still
    // being there.
    const auto ended = [path](int status) {
        if (status != 0) ShowMessage(kMailNotHandedText, kSendMailProgram, status, path.c_str());
    };
    if (Shell().StartProgramThen({kSendMailProgram, "--attach", path}, ended)) return true;
    ShowMessage("The mail program could not be started. Sending mail needs %s (from the package xdg-utils) and a "
                "mail program set up on the desktop.",
                kSendMailProgram);
    return false;
}
