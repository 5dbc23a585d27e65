#pragma once
// Conversion of a version-8 model file (".qrb") into a new version-9 model
// file. The File Open command asks the user and the file names first; this is
// the file work behind it. Runs on the user-interface thread.

#include "modelfile/ImportQuarbFile.h"

#include <string>

// Reads the old file, converts its lines (old section numbers resolved against
// the application's section database) and writes the new file. Returns false,
// with the reason in `errorText` when given, when the old file cannot be read
// or the new one cannot be written; the new file is written through a
// temporary file, so a failure leaves no new file or the one that was there.
bool ConvertVersion8File(const std::string& oldPath, const std::string& newPath, std::string* errorText = nullptr);
// The same with the reference sections given by the caller.
bool ConvertVersion8File(const std::string& oldPath, const std::string& newPath,
                         const ImportSectionList& referenceSections, std::string* errorText = nullptr);
