#pragma once
// The leg, insulator, ladder and platform dialogs on the record-dialog opener:
// the leg sheet for the leg blocks (its "Add Multiple" runs the
// add-multiple-legs dialog and the document's leg rewrite at once), the
// insulator dialog for the insulator blocks, and the record dialogs' host for
// ladders and platforms, whose joints are typed or picked in the plot.

class CApplication;
class CMainView;
class CRecordDialogOpenerTable;
class wxWindow;

void RegisterLegAndFittingDialogs(CRecordDialogOpenerTable& opener, wxWindow* parent, CApplication& app,
                                  CMainView* view);
