#pragma once
// The check that follows the opening of a model file: runs the input-file
// checker on the path and, when it finds errors, asks the user whether to see
// them. The window that shows the list belongs to the window layer; this core
// part only decides and hands it the list's lines.

#include "model/Common.h"

#include <string>

struct ModelFileCheckResult {
    // False when the checker found errors: the open is then reported as failed,
    // while the document keeps the model it has read.
    bool passed = true;
    // The user chose OK: show errorListLines in the "File Open Errors" window.
    bool showErrorList = false;
    // "File: <path>", "", "Errors detected during file load:", "", then every
    // entry of the checker's error list; empty when the file passed.
    StringList errorListLines;
};

// Title of the window that shows ModelFileCheckResult::errorListLines.
inline constexpr const char* kFileOpenErrorsTitle = "File Open Errors";

ModelFileCheckResult CheckModelFile(const std::string& path);
