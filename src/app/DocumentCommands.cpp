/*
 * Answers by grouping ids that share a condition on the model or on the document's path; other ids
 * are disabled.
 */
#include "app/DocumentCommands.h"

#include "app/ModelDocument.h"
#include "model/ModelData.h"

bool IsDocumentCommandEnabled(CModelDocument& document, int commandId)
{
    CModelData& model = document.Model();
    switch (commandId) {
    case ID_REPORT:
    case ID_DESIGNREPORT: return model.BodyCount() >= 1;
    case ID_LIMITREPORT:
    case ID_SETLIMITCURVE:
    case ID_SETCVACURVE:
    case ID_LOADHISTORY:
        // The count is tested first, so configuration 1 is requested only when a record exists.
        return model.ComponentConfigurationCount() >= 1 && model.GetComponentConfigurationConfig(1) != nullptr;
    case ID_REORDER_MODEL:
    case ID_EDIT_EDITANDWAIT:
    case ID_REMAP_MEMBER_LABELS: return !document.GetPathName().empty();
    default: return false;
    }
}
