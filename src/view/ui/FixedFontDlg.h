#pragma once
// The plot font dialog: the installed fixed-pitch faces only, a character
// height in pixels, bold and italic, with a sample. Opens on the given font;
// Chosen() is the font after OK (a face not offered stays as it was).

#include "view/DeviceDrawing.h"

#include <wx/dialog.h>

class wxCheckBox;
class wxListBox;
class wxPanel;
class wxSpinCtrl;

class CFixedFontDlg : public wxDialog {
public:
    CFixedFontDlg(wxWindow* parent, const DeviceFont& font);
    DeviceFont Chosen() const;
    wxListBox* Faces() const { return faces_; }

private:
    void UpdateSample();
    DeviceFont initial_;
    wxListBox* faces_ = nullptr;
    wxSpinCtrl* height_ = nullptr;
    wxCheckBox* bold_ = nullptr;
    wxCheckBox* italic_ = nullptr;
    wxPanel* sample_ = nullptr;
};
