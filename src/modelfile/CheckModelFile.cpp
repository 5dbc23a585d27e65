/*
 * Turns one CFileCheck run into a result whose verdict and list lines are complete before the user
 * is asked, so the answer decides only showErrorList.
 */
#include "modelfile/CheckModelFile.h"

#include "model/Services.h"
#include "modelfile/FileCheck.h"

ModelFileCheckResult CheckModelFile(const std::string& path)
{
    ModelFileCheckResult result;
    CFileCheck check(path);
    check.Run();
    // A file that cannot be opened also sets the flag; otherwise the defaults stand: passed, with
    // no lines.
    if (check.ErrorFlag() != 1) return result;

    result.passed = false;
    result.errorListLines = {"File: " + path, "", "Errors detected during file load:", ""};
    const StringList& errors = check.ErrorList();
    result.errorListLines.insert(result.errorListLines.end(), errors.begin(), errors.end());

    const MessageResult answer = AskMessage("Errors were detected while loading the file " + path +
            ". Press OK to view a list of the errors. Press Cancel to continue without viewing errors.",
        MessageButtons::OkCancel, MessageIcon::Error);
    // Any answer but Cancel shows the list; passed stays false either way.
    result.showErrorList = answer != MessageResult::Cancel;
    return result;
}
