#pragma once
// The model checker: coded errors and warnings about a whole model (repeated
// labels, section messages, missing references). The model owns one and resets
// it before every rebuild; the checks run on first request of each list. The
// checks themselves arrive with the analysis subsystem: until then both lists
// stay as the checks leave them, and the calls keep their final form.

#include "model/Common.h"

class CModelData;

class CModelChecker {
public:
    void SetModel(CModelData* model) { Model = model; }
    // Empties both lists and marks both kinds of checks as not run.
    void Reset()
    {
        Errors.clear();
        Warnings.clear();
        ErrorsChecked = false;
        WarningsChecked = false;
    }
    StringList& GetErrors();
    StringList& GetWarnings();

    CModelData* Model = nullptr;
    StringList Errors;
    StringList Warnings;
    bool ErrorsChecked = false;
    bool WarningsChecked = false;

private:
    void RunErrorChecks();
    void RunWarningChecks();
};
