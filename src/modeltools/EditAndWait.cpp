/*
 * Lets the user edit the model as text: a copy is written, opened in an editor, and read back or
 * dropped. Begin must come first, because it hands over the path that the later steps share in
 * copyPath_.
 */
#include "modeltools/EditAndWait.h"

#include "app/ModelDocument.h"
#include "model/TextEditor.h"

#include <filesystem>

bool CEditAndWait::Begin() { return document_.WriteEditCopy(copyPath_); }

EditorStart CEditAndWait::StartEditor() const
{
    EditorStart start;
    const std::vector<std::string> command = TextEditorCommand(copyPath_);
    if (!command.empty()) {
        start.process = Shell().StartWatchedProgram(command);
        if (start.process) {
            start.wait = EditWait::Process;
            return start;
        }
        // Only logged, since the desktop's program is still tried below.
        LogMessage("CEditAndWait - the text editor of the settings could not be started: %s", command[0].c_str());
    }
    if (Shell().OpenWithDefaultProgram(copyPath_)) {
        start.wait = EditWait::UserDone;
        return start;
    }
    ShowMessage("The edit file could not be displayed. Please verify that the \"qrw\" file extension has been "
                "associated with a text file editor.");
    return start;
}

bool CEditAndWait::Finish()
{
    if (AskMessage("Reload file?", MessageButtons::YesNo, MessageIcon::Question) != MessageResult::Yes) {
        DeleteCopy();
        return false;
    }
    // A refused copy has shown why and stays for the user to mend.
    if (!document_.ReloadFromFile(copyPath_)) return false;
    DeleteCopy();
    return true;
}

void CEditAndWait::DeleteCopy() const
{
    std::error_code ec;
    // remove also returns false, without an error code, when the file no longer exists, so that
    // case shows the message too.
    if (!std::filesystem::remove(copyPath_, ec) || ec) ShowMessage("Delete edit file failed.");
}
