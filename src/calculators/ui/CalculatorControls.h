#pragma once
// What the calculator windows share: the sketch control (CSketchWindow, the
// base of the section drawing and the rupture and V-string sketches), a field
// line of a grid (label, edit, unit), the explanatory picture beside its
// sketch, and the Preview / Print buttons.

#include "view/DeviceDrawing.h"

#include <wx/image.h>
#include <wx/window.h>

#include <functional>

class CDrawEmf;
class wxDC;
class wxFlexGridSizer;
class wxSizer;
class wxTextCtrl;

// A sketch control: a sunken edge and a display list composed in a back
// buffer of the client size, on white, with the control's font (texts are
// measured on the buffer). A paint copies the buffer to the screen.
class CSketchWindow : public wxWindow {
public:
    CSketchWindow(wxWindow* parent, wxWindowID id, const wxSize& size);

    // The picture that a paint copies to the screen; invalid for an empty client.
    wxImage Render();
    bool AcceptsFocus() const override { return false; }

protected:
    // The display list for the client rectangle (texts measured on dc).
    virtual DeviceDrawing Draw(wxDC& dc, const DeviceRect& client) = 0;

private:
    wxBitmap Compose();
};

// A label, an edit (90 wide) and its unit on one line of a three-column grid;
// a labelWidth above 0 gives every label that width.
wxTextCtrl* AddUnitField(wxWindow* parent, wxFlexGridSizer* grid, int id, const wxString& label, const char* unit,
                         const wxString& text, int labelWidth = -1);

// The explanatory picture (a CDrawEmf of pictureSize showing pictureId), made
// first, and the sketch that makeSketch makes beside it (wxHORIZONTAL) or below
// it (wxVERTICAL), `gap` apart, the sketch taking the room left. The picture
// comes back through `picture`.
wxSizer* PictureAndSketch(wxWindow* parent, int pictureWindowId, int pictureId, const wxSize& pictureSize, int orient,
                          int gap, CDrawEmf*& picture, const std::function<wxWindow*()>& makeSketch);

// "Preview" and "Print" at the right of a row.
wxSizer* PreviewPrintButtons(wxWindow* parent, int previewId, int printId);
