#pragma once
// The text editor of the settings, as an argument vector: the program is the
// value of "Settings"/"TextEditor" (one argument, blanks and all), followed by
// the values of "TextEditorArgument1", "TextEditorArgument2", ... up to the
// first one that is missing or empty, followed by the file's path as its own
// last argument. Nothing here is ever given to a shell, so no character of a
// path or a setting can change what is run.

#include <string>
#include <vector>

inline constexpr const char* kTextEditorSection = "Settings";
inline constexpr const char* kTextEditorName = "TextEditor";
// Prefix of the numbered argument entries ("TextEditorArgument1", ...).
inline constexpr const char* kTextEditorArgumentPrefix = "TextEditorArgument";

// The command that opens path in the text editor; empty when the setting (or
// fallbackProgram, when the setting is missing) names no program.
std::vector<std::string> TextEditorCommand(const std::string& path, const std::string& fallbackProgram = {});
