#include "analysis/ModelChecker.h"

#include "model/ModelData.h"
#include "model/NumberText.h"

StringList& CModelChecker::GetErrors()
{
    if (!ErrorsChecked) {
        RunErrorChecks();
        ErrorsChecked = true;
    }
    return Errors;
}

StringList& CModelChecker::GetWarnings()
{
    if (!WarningsChecked) {
        RunWarningChecks();
        WarningsChecked = true;
    }
    return Warnings;
}

// Only the checks that need nothing beyond the model's own lists are here yet;
// the element checks join them with the analysis subsystem.
void CModelChecker::RunErrorChecks()
{
    if (!Model) return;
    for (const std::string& message : Model->SectionWarnings)
        Errors.push_back(Format("  Error SE1 - %s.", message.c_str()));
}

void CModelChecker::RunWarningChecks() {}
