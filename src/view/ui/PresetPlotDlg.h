#pragma once
// "Add Preset Plot Option": asks for a title and saves the view's options,
// copied in before the dialog runs, as a preset in the lowest free slot. An
// empty title keeps the dialog open; the title need not be unique.

#include "view/PlotPresets.h"

#include <wx/dialog.h>

class wxTextCtrl;

class CPresetPlotDlg : public wxDialog {
public:
    CPresetPlotDlg(wxWindow* parent, const PlotPresetValues& values);
    wxTextCtrl* Title() const { return title_; }
    // OK: saves and closes, or keeps the dialog open on an empty title.
    void OnOk();

private:
    PlotPresetValues values_;
    wxTextCtrl* title_ = nullptr;
};
