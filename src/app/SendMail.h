#pragma once
// File > Send: the model file as it is on disk goes, as an attachment, into a
// new mail of the desktop's mail program (xdg-email, from xdg-utils). Nothing
// is saved first.

#include <string>

inline constexpr const char* kSendMailProgram = "xdg-email";

// True when the mail program started with the file attached. A model never
// saved, a file that is gone, or a mail program that did not start is told
// with a message and gives false. When the mail program ends having failed
// (no mail program set up on the desktop, or one that refused the file), the
// user is told that the model was not handed to a mail program and where the
// file is (kMailNotHandedText).
bool SendModelByMail(const std::string& path);

// The message after a mail program that failed: the program, its exit status
// and the model's path fill it.
inline constexpr const char* kMailNotHandedText =
    "The model could not be handed to a mail program: %s ended with status %d (no mail program is set up on "
    "the desktop, or it refused the file). Nothing was sent. The model file is %s; attach it to a mail yourself.";
