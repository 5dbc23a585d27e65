#pragma once
// When the document's whole-model commands are enabled. The window layer asks
// on every update of its commands; the answer depends only on the document.
//
// - reports: the model has at least one body;
// - limit commands (limit report, set limit curve, set CVA curve, limit load
//   history): the model has a component configuration record and the
//   configuration of record 1 can be generated (which generates it once);
// - Reorder Model, Edit and Wait, Remap Member Labels: the model has a path
//   (it was opened or saved).
//
// The main frame also disables every command while a stop waits for a worker.

class CModelDocument;

// Command ids of the document's commands.
enum DocumentCommandId {
    ID_EDIT_EDITANDWAIT = 32814,
    ID_REORDER_MODEL = 32815,
    ID_REPORT = 32827,
    ID_REMAP_MEMBER_LABELS = 32842,
    ID_SETCVACURVE = 32886,
    ID_LIMITREPORT = 32887,
    ID_LOADHISTORY = 32888,
    ID_SETLIMITCURVE = 32889,
    ID_DESIGNREPORT = 32915,
};

// False for an id that is not one of the document's commands. The limit rule
// may generate configuration 1, so it is asked while no worker runs.
bool IsDocumentCommandEnabled(CModelDocument& document, int commandId);
