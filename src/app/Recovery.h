#pragma once
// Unsaved work kept against a crash. While a modified model is open, its text
// is written every few minutes (through the safe writer) to a recovery file of
// this process under the XDG state folder; a clean exit, a save, or closing
// the model without saving removes it. A file left by a process that is no
// longer running is what the next start offers to open again.
//
// A recovery file is the model's path on its first line (empty for a model
// never saved), then the model file's text.

#include <ctime>
#include <string>
#include <vector>

// How often the open, modified model is copied.
inline constexpr int kRecoveryIntervalSeconds = 180;

// "$XDG_STATE_HOME/quarb9", else "$HOME/.local/state/quarb9".
std::string RecoveryFolder();

struct RecoveredModel {
    std::string CopyPath;   // the recovery file
    std::string ModelPath;  // where the model was (empty: never saved)
    std::string Text;       // the model file's text
    std::time_t Written = 0;
};

class CRecoveryCopy {
public:
    // The recovery file of this process (its id in the name, so programs
    // running side by side never share one).
    CRecoveryCopy();
    ~CRecoveryCopy() = default;

    // Writes the copy; false (nothing shown: the user is at work) when it could not.
    bool Write(const std::string& modelPath, const std::string& text);
    // Removes the copy when there is one.
    void Remove();
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Copies left by programs that are no longer running, oldest first. Files
// that cannot be read are skipped.
std::vector<RecoveredModel> FindRecoveredModels();
// "Open the recovered copy of <model path or Untitled> from <date and time>?",
// followed by what each answer does (Yes opens, No deletes, Cancel keeps).
std::string RecoveryQuestion(const RecoveredModel& recovered);
