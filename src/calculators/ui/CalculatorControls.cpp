/*
 * Gives the calculator windows a flicker-free sketch control and helpers that build their common
 * rows. A paint and Render both go through Compose, which has the derived class's Draw supply the
 * display list, so the screen and the saved image match. The helpers create controls as children
 * of the given parent and leave the layout to sizers.
 */
#include "calculators/ui/CalculatorControls.h"

#include "ui/DevicePainter.h"
#include "ui/DrawEmf.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CSketchWindow::CSketchWindow(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxWindow(parent, id, wxDefaultPosition, size, wxBORDER_SUNKEN | wxFULL_REPAINT_ON_RESIZE)
{
    // Keeps the system from erasing the background first, which would flicker; the buffer covers
    // the whole client area.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        // Created even when there is nothing to draw, since a paint handler has to make a
        // wxPaintDC.
        wxPaintDC dc(this);
        const wxBitmap buffer = Compose();
        if (buffer.IsOk()) dc.DrawBitmap(buffer, 0, 0);
    });
}

wxBitmap CSketchWindow::Compose()
{
    const wxSize client = GetClientSize();
    if (client.x <= 0 || client.y <= 0) return wxBitmap();
    wxBitmap buffer(client.x, client.y, 24);
    wxMemoryDC dc(buffer);
    UseCrispDrawing(dc);
    dc.SetFont(GetFont());
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    PaintDrawing(dc, Draw(dc, {0, 0, client.x, client.y}));
    // Releases the bitmap from the memory DC before it is handed out for drawing or conversion.
    dc.SelectObject(wxNullBitmap);
    return buffer;
}

wxImage CSketchWindow::Render()
{
    const wxBitmap buffer = Compose();
    return buffer.IsOk() ? buffer.ConvertToImage() : wxImage();
}

wxTextCtrl* AddUnitField(wxWindow* parent, wxFlexGridSizer* grid, int id, const wxString& label, const char* unit,
                         const wxString& text, int labelWidth)
{
    grid->Add(new wxStaticText(parent, wxID_ANY, label, wxDefaultPosition,
                               labelWidth > 0 ? parent->FromDIP(wxSize(labelWidth, -1)) : wxDefaultSize),
              0, wxALIGN_CENTER_VERTICAL);
    auto* edit = new wxTextCtrl(parent, id, text, wxDefaultPosition, parent->FromDIP(wxSize(90, -1)));
    grid->Add(edit, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(parent, wxID_ANY, unit), 0, wxALIGN_CENTER_VERTICAL);
    return edit;
}

wxSizer* PictureAndSketch(wxWindow* parent, int pictureWindowId, int pictureId, const wxSize& pictureSize, int orient,
                          int gap, CDrawEmf*& picture, const std::function<wxWindow*()>& makeSketch)
{
    picture = new CDrawEmf(parent, pictureWindowId, wxDefaultPosition, parent->FromDIP(pictureSize));
    picture->SetEmf(pictureId);
    auto* pair = new wxBoxSizer(orient);
    pair->Add(picture, 0, orient == wxHORIZONTAL ? wxRIGHT : wxBOTTOM, parent->FromDIP(gap));
    // Proportion 1 gives the sketch the spare length, while the picture keeps its size.
    pair->Add(makeSketch(), 1, wxEXPAND);
    return pair;
}

wxSizer* PreviewPrintButtons(wxWindow* parent, int previewId, int printId)
{
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // Takes up the free width and so pushes the buttons to the right.
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(parent, previewId, "Preview"), 0, wxRIGHT, parent->FromDIP(6));
    buttons->Add(new wxButton(parent, printId, "Print"), 0);
    return buttons;
}
