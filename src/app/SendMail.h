#pragma once
// File > Send: the model file as it is on disk goes, as an attachment, into a
// new mail of the desktop's mail program (xdg-email, from xdg-utils). Nothing
// is saved first.

#include <string>

inline constexpr const char* kSendMailProgram = "xdg-email";

// True when the mail program started with the file attached. A model never
// saved, a file that is gone, or a mail program that did not start is told
// with a message and gives false.
bool SendModelByMail(const std::string& path);
