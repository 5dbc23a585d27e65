#pragma once
// CDrawEmf: a static picture control that shows one of the program's stored
// pictures (view/ProgramPictures.h), stretched to its client area as a static
// metafile control does, on its own background. An unknown number leaves it
// without a picture.

#include "view/ProgramPictures.h"

#include <wx/window.h>

class wxDC;

class CDrawEmf : public wxWindow {
public:
    CDrawEmf(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize);

    // Shows picture id; nothing when it is the one shown already.
    void SetEmf(int id);
    int EmfId() const { return id_; }
    bool HasPicture() const { return hasPicture_; }
    // How many times a picture was loaded (a repeated SetEmf loads nothing).
    int Loads() const { return loads_; }
    bool AcceptsFocus() const override { return false; }

    // Paints the control's area: its background, then its picture (the paint
    // handler calls this; tests paint into a bitmap of the control's size).
    void Paint(wxDC& dc);
    // Paints the picture stretched into rect.
    static void PaintPicture(wxDC& dc, const ProgramPicture& picture, const wxRect& rect);

private:
    int id_ = 0;
    bool hasPicture_ = false;
    int loads_ = 0;
    ProgramPicture picture_;
};
