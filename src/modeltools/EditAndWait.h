#pragma once
// Edit and wait: the model is written to its ".qrw" copy beside the model
// file, the user edits the copy in a text editor while a waiting dialog runs,
// and then chooses whether the edited copy becomes the model. The reload is one
// undoable step; a copy the model file store refuses changes nothing.
//
// The editor is the text editor of the settings (model/TextEditor.h), started
// with the copy's path as its own argument, and the dialog waits for its
// process to end. Without one the copy opens with the desktop's program, which
// returns at once, so the dialog waits for the user's "Done" instead.
//
// The window layer runs the dialog between Begin and Finish (Cancel skips
// Finish: the copy then stays beside the model). User-interface thread only.

#include "model/Services.h"

#include <memory>
#include <string>

class CModelDocument;

// How the waiting dialog knows that the edit is over.
enum class EditWait {
    Process,  // the editor's process ends
    UserDone, // the user presses "Done"
    Nothing,  // nothing could show the copy: the dialog ends at once
};

struct EditorStart {
    EditWait wait = EditWait::Nothing;
    std::unique_ptr<IRunningProgram> process; // set for EditWait::Process
};

class CEditAndWait {
public:
    explicit CEditAndWait(CModelDocument& document) : document_(document) {}

    // Writes the copy; false (its message shown) when the model has no path or
    // the copy could not be written.
    bool Begin();
    const std::string& CopyPath() const { return copyPath_; }

    // Opens the copy: the settings' editor, watched; else the desktop's program;
    // else "The edit file could not be displayed. ..." and nothing to wait for.
    EditorStart StartEditor() const;

    // After the dialog ended with OK: asks "Reload file?". Yes reloads the model
    // from the copy and deletes it (the copy stays when it was refused); No
    // deletes the copy. True when the model was reloaded.
    bool Finish();

private:
    void DeleteCopy() const;

    CModelDocument& document_;
    std::string copyPath_;
};
