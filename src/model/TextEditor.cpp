/*
 * Builds the argument vector that opens a file in the configured editor, reading the program and
 * its numbered arguments from the profile.
 */
#include "model/TextEditor.h"

#include "model/Services.h"

std::vector<std::string> TextEditorCommand(const std::string& path, const std::string& fallbackProgram)
{
    const std::string program = Profile().GetString(kTextEditorSection, kTextEditorName, fallbackProgram);
    if (program.empty()) return {};
    std::vector<std::string> argv{program};
    // A bounded walk: a profile cannot make the command grow without end.
    for (int n = 1; n <= 64; ++n) {
        const std::string argument =
            Profile().GetString(kTextEditorSection, kTextEditorArgumentPrefix + std::to_string(n), "");
        // A gap ends the list: with entries 1 and 3 set, only the first is passed.
        if (argument.empty()) break;
        argv.push_back(argument);
    }
    argv.push_back(path);
    return argv;
}
