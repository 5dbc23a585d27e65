#pragma once
// In the window tests a "File Open Errors" window (CPrintListDlg) never waits
// for a user: a modal-dialog hook, registered for the whole test program, reads
// it instead of showing it and answers OK. The last one read is kept here.

#include <wx/string.h>

struct ShownPrintList {
    int count = 0;
    wxString title;
    wxString text;
};

// The windows read so far (count) and the last one's title and text.
ShownPrintList& PrintListsShown();
