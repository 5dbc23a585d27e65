#pragma once
// The leg sheet, the add-multiple-legs dialog and the insulator dialog on the
// edit pane's dialog registry. The leg sheet answers the leg blocks' Add and
// Edit; when its "Add Multiple" closes it, the result says so and the pane asks
// again with AddMultiple set: the series dialog then runs the document's leg
// rewrite itself (one undoable step). Ladders and platforms need nothing here:
// their forms are on the record dialogs' host, which the registry opens.

class CRecordDialogOpener;

void RegisterLegAndFittingDialogs(CRecordDialogOpener& opener);
