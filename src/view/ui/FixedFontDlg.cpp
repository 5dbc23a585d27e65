/*
 * Builds the font dialog's controls from a starting DeviceFont and turns their state back into
 * one. The starting font is never altered: Chosen() lays the controls' values over a copy of it on
 * each call. A change in a control only marks the sample for repainting, and its paint handler
 * asks Chosen() again, so the sample shows the font the caller would get.
 */
#include "view/ui/FixedFontDlg.h"

#include "ui/DevicePainter.h"

#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/fontenum.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstdlib>

CFixedFontDlg::CFixedFontDlg(wxWindow* parent, const DeviceFont& font)
    : wxDialog(parent, wxID_ANY, "Font"), initial_(font)
{
    wxArrayString names = wxFontEnumerator::GetFacenames(wxFONTENCODING_SYSTEM, true);
    names.Sort();
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    faces_ = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(220, 200), names);
    // A face that is not installed or not fixed-pitch is not found; nothing is selected then, and
    // Chosen() keeps the starting face.
    const int current = faces_->FindString(wxString::FromUTF8(font.face.c_str()));
    if (current != wxNOT_FOUND) faces_->SetSelection(current);
    row->Add(faces_, 1, wxEXPAND | wxALL, 4);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(new wxStaticText(this, wxID_ANY, "Height (pixels)"), 0, wxALL, 3);
    // Shows the height without its sign, held to 4 to 200: -12 shows as 12, -300 as 200. Chosen()
    // repeats this clamp to detect a change, so the two must stay the same.
    height_ = new wxSpinCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 4, 200,
                             std::clamp(std::abs(font.height), 4, 200));
    right->Add(height_, 0, wxALL, 3);
    bold_ = new wxCheckBox(this, wxID_ANY, "Bold");
    bold_->SetValue(font.weight >= 600);
    italic_ = new wxCheckBox(this, wxID_ANY, "Italic");
    italic_->SetValue(font.italic);
    right->Add(bold_, 0, wxALL, 3);
    right->Add(italic_, 0, wxALL, 3);
    row->Add(right);
    top->Add(row, 1, wxEXPAND);
    sample_ = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 56), wxBORDER_SUNKEN);
    // The paint handler fills the whole panel, so the system's own erase is switched off to
    // prevent flicker.
    sample_->SetBackgroundStyle(wxBG_STYLE_PAINT);
    sample_->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxPaintDC dc(sample_);
        const wxSize size = sample_->GetClientSize();
        DeviceDrawing drawing;
        DeviceFill ground;
        ground.rect = {0, 0, size.x, size.y};
        drawing.items.emplace_back(std::in_place_type<DeviceFill>, ground);
        DeviceText text;
        text.at = {size.x / 2, size.y / 2};
        text.text = "AaBbYyZz 0123.456";
        text.centreX = true;
        text.centreY = true;
        text.transparent = true;
        drawing.items.emplace_back(std::in_place_type<DeviceText>, text);
        drawing.font = Chosen();
        PaintDrawing(dc, drawing);
    });
    top->Add(sample_, 0, wxEXPAND | wxALL, 6);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(top);

    faces_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateSample(); });
    height_->Bind(wxEVT_SPINCTRL, [this](wxCommandEvent&) { UpdateSample(); });
    bold_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateSample(); });
    italic_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateSample(); });
    UpdateSample();
    Centre();
}

// Fields without a control pass through from the starting font. With a starting height of -300 the
// box shows 200: left alone the result keeps -300, while 150 gives -150. A weight of 500 stays 500
// until Bold is ticked, which makes it 700.
DeviceFont CFixedFontDlg::Chosen() const
{
    DeviceFont font = initial_;
    const int selection = faces_->GetSelection();
    if (selection != wxNOT_FOUND) font.face = faces_->GetString(selection).utf8_str().data();
    // A height left as it was keeps its sign (a positive height is a cell height).
    if (height_->GetValue() != std::clamp(std::abs(initial_.height), 4, 200)) font.height = -height_->GetValue();
    // The weight changes only when the Bold box does.
    if (bold_->GetValue() != (initial_.weight >= 600)) font.weight = bold_->GetValue() ? 700 : 400;
    font.italic = italic_->GetValue();
    return font;
}

void CFixedFontDlg::UpdateSample() { sample_->Refresh(false); }
