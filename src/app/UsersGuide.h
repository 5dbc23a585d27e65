#pragma once
// The About box's version text and the users guide beside the program, tested
// without a display.

#include <string>

extern const char* const kQuarbVersionText;     // "QUARB Version 9.1"
extern const char* const kUsersGuideFileName;   // "QUARB9 Users Guide.pdf"
extern const char* const kUsersGuideFailedText; // shown when it cannot be opened
// The users guide beside the program file (`programPath` is the program's own path).
std::string UsersGuidePath(const std::string& programPath);
// Opens the users guide with the shell's default program; shows the failure
// message through the message service when that fails. Returns success.
bool OpenUsersGuide(const std::string& programPath);
