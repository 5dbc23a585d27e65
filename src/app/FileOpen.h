#pragma once
// The decisions of the File Open command: which files are opened as they are
// and which are version-8 files (".qrb", whatever the letter case) that must be
// converted into a new ".quarb" file first, the name proposed for the new file,
// and the conversion itself. The dialogs belong to the window layer.

#include <string>

inline constexpr const char* kOpenFileFilter = "Quarb Files (*.Quarb,*.qrb)|*.Quarb;*.qrb||";
inline constexpr const char* kConvertOldFileQuestion =
    "This file was created with a previous version of QUARB. The file must be converted and saved in the new format "
    "before continuing.";

// True for a version-8 file (extension ".qrb" compared lower-cased).
bool IsOldModelFile(const std::string& path);
// The old file's name without folder and extension, followed by ".quarb".
std::string ConvertedFileName(const std::string& oldPath);
// Converts the old file into the new one. On failure the reason is shown
// ("The file <old> could not be converted - <reason>") and false returned; the
// caller then opens nothing.
bool ConvertOldModelFile(const std::string& oldPath, const std::string& newPath);
