#pragma once
// One edit of the model file: the complete new lines of the part being changed
// and the operation (LineType) that puts them in place. The caller constructs
// it (integers 0, lists empty), fills it, hands it to CModelFile::EditFile and
// frees it; the store copies what it needs.

#include "model/Common.h"

#include <vector>

struct EditFileStruct {
    int LineType = 0;     // the operation code
    StringList Lines;     // the new lines
    int Body = 0;         // body set from 1 (code 4 and the element-list codes)
    int Leg = 0;          // leg block or insert position (codes 6, 7, 8)
    int Insulator = 0;    // insulator block or insert position (codes 13, 14, 15)
    // The first-column texts of the edit pane's selected leg rows, top to bottom
    // (each a leg block number), for codes 9 (delete) and 70 (modify). The pane
    // fills them; the store never asks a window.
    StringList SelectedLegs;

    // Not read by the store; they travel with the edit event to the panes.
    int Config = 0;
    int Section = 0;
    int EditAction = 0;
    std::vector<int> SelectedRows;
    std::vector<int> SelectedRowsAfter;
};
