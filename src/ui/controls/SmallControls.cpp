/*
 * Holds a few independent small controls and two helpers. The list dialog fills one of its two
 * list boxes from its fields when it opens and writes the choice back to them when it is accepted.
 * The colour combo box stores no colours in its items: an item's index is its position in a fixed
 * table, which selecting, reading and drawing all use. The static text switches between a normal
 * and a bold font made once. The helpers measure a list box's widest entry and let pending events
 * run during long work.
 */
#include "ui/ResourceIds.h"
#include "ui/controls/SmallControls.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>

// ---- "Select from list"

CListDlg::CListDlg(wxWindow* parent, const wxString& caption)
    : CResizableDialog(parent, caption, std::string(caption.mb_str(wxConvUTF8)))
{
    const wxSize listSize = ConvertDialogToPixels(wxSize(143, 125));
    single_ = new wxListBox(this, IDC_SELECT_LIST_SINGLE, wxDefaultPosition, listSize, 0, nullptr, wxLB_SINGLE | wxLB_HSCROLL);
    multi_ = new wxListBox(this, IDC_SELECT_LIST_MULTI, wxDefaultPosition, listSize, 0, nullptr, wxLB_EXTENDED | wxLB_HSCROLL);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // Both lists hold the same place; one of them is shown.
    sizer->Add(single_, 1, wxEXPAND | wxALL, 7);
    sizer->Add(multi_, 1, wxEXPAND | wxALL, 7);
    multi_->Hide();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxRIGHT, 7);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0);
    sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 7);
    SetSizer(sizer);
    FinishLayout();

    // The fields are read when the dialog opens, so a caller sets them after construction and
    // before showing it.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& e) {
        FillLists();
        e.Skip();
    });
    // Not skipped, so the default OK handling does not run; AcceptSelection ends the dialog
    // itself.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AcceptSelection(); }, wxID_OK);
    single_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { AcceptSelection(); });
    multi_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { AcceptSelection(); });
}

void CListDlg::FillLists()
{
    SetTitle(GetTitle());
    wxListBox* shown = multiSelect ? multi_ : single_;
    single_->Show(!multiSelect);
    multi_->Show(multiSelect);
    // Emptied first, so that showing the dialog again does not double the entries.
    shown->Clear();
    for (const wxString& item : items) shown->Append(item);
    if (multiSelect) {
        // The flags may be shorter than the items; entries without a flag stay unselected.
        for (std::size_t i = 0; i < items.size(); ++i)
            if (i < selectionFlags.size() && selectionFlags[i] != 0) multi_->SetSelection(static_cast<int>(i));
    } else if (selectedIndex >= 0 && static_cast<std::size_t>(selectedIndex) < items.size()) {
        single_->SetSelection(selectedIndex);
        single_->EnsureVisible(selectedIndex);
    }
    // The sizer must give the place to whichever list is now shown.
    Layout();
}

// In multiple mode the flags get one entry per item and selectedIndex ends as the last selected
// one: rows 1 and 3 of 5 give 0, 1, 0, 1, 0 and index 3. With none selected, selectedIndex keeps
// its value. The text is written in single mode only.
void CListDlg::AcceptSelection()
{
    if (multiSelect) {
        selectionFlags.assign(items.size(), 0);
        for (unsigned i = 0; i < multi_->GetCount() && i < items.size(); ++i)
            if (multi_->IsSelected(static_cast<int>(i))) {
                selectionFlags[i] = 1;
                selectedIndex = static_cast<int>(i);
            }
    } else {
        const int chosen = single_->GetSelection();
        selectedIndex = chosen == wxNOT_FOUND ? -1 : chosen;
        selectedText = chosen == wxNOT_FOUND ? wxString() : single_->GetString(static_cast<unsigned>(chosen));
    }
    // EndModal may be called only on a modal dialog; otherwise just the return code is set and the
    // window stays open.
    if (IsModal()) EndModal(wxID_OK);
    else SetReturnCode(wxID_OK);
}

// ---- colour picker

const std::array<ColorRef, 19>& CColorPickerCB::Colours()
{
    // The order matters: the constructor adds one item per entry, and the position here is the
    // item's index.
    static const std::array<ColorRef, 19> kColours = {
        0x000000, 0xffffff, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xc0c0c0, 0x808080,
        0x8080ff, 0x0000ff, 0x00ff00, 0x80e4e4, 0x00ffff, 0xff8080, 0xff0000, 0xff00ff, 0xffff00,
    };
    return kColours;
}

namespace {

// The lowest byte is red, then green, then blue: 0x0000ff gives (255, 0, 0).
wxColour ColourOfRef(ColorRef c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

} // namespace

CColorPickerCB::CColorPickerCB(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxOwnerDrawnComboBox(parent, id, wxString(), pos, size == wxDefaultSize ? wxSize(90, -1) : size, 0, nullptr,
                           wxCB_READONLY)
{
    // The entries' names are empty; each item stands for the colour of its index.
    for (std::size_t i = 0; i < Colours().size(); ++i) Append(wxString());
    SetSelection(0);
}

// Needs an exact match; a colour that is not in the table leaves the selection as it was.
void CColorPickerCB::SelectColor(ColorRef colour)
{
    const auto& colours = Colours();
    const auto it = std::find(colours.begin(), colours.end(), colour);
    if (it != colours.end()) SetSelection(static_cast<int>(it - colours.begin()));
}

// Returns 0 when nothing is selected, which is also the value of the first entry.
ColorRef CColorPickerCB::SelectedColor() const
{
    const int index = GetSelection();
    return index >= 0 && index < static_cast<int>(Colours().size()) ? Colours()[static_cast<std::size_t>(index)] : 0;
}

void CColorPickerCB::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const
{
    const bool selected = (flags & wxODCB_PAINTING_SELECTED) != 0;
    const wxColour back = wxSystemSettings::GetColour(selected ? wxSYS_COLOUR_HIGHLIGHT : wxSYS_COLOUR_WINDOW);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(back));
    dc.DrawRectangle(rect);
    // An index without a colour, such as no selection, gets the background only.
    if (item < 0 || item >= static_cast<int>(Colours().size())) return;
    // The swatch: the item less 2 pixels on every side, 5/12 of its width wide.
    wxRect swatch = rect;
    swatch.Deflate(2);
    // The right edge is placed at 5/12 of the item: at x = 0 and width 90 it is 37, and the swatch
    // starting at 2 is 35 wide. A very narrow item still gets 1 pixel.
    swatch.width = std::max(1, rect.x + rect.width * 5 / 12 - swatch.x);
    const wxColour fill = IsEnabled() ? ColourOfRef(Colours()[static_cast<std::size_t>(item)])
                                      : wxSystemSettings::GetColour(wxSYS_COLOUR_INACTIVECAPTIONTEXT);
    dc.SetBrush(wxBrush(fill));
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawRectangle(swatch);
}

wxCoord CColorPickerCB::OnMeasureItem(size_t) const { return 18; }

// With -1 the width is taken from the item's text.
wxCoord CColorPickerCB::OnMeasureItemWidth(size_t) const { return -1; }

// ---- bold static

CBoldStatic::CBoldStatic(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                         const wxSize& size, long style)
    : wxStaticText(parent, id, label, pos, size, style)
{
}

void CBoldStatic::SetText(const wxString& text, bool bold)
{
    // Both fonts are made on the first call from the font in use then; a font set on the control
    // later is replaced by the next call.
    if (!normal_.IsOk()) {
        normal_ = GetFont().IsOk() ? GetFont() : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
        normal_.SetWeight(wxFONTWEIGHT_NORMAL);
        boldFont_ = normal_.Bold();
    }
    bold_ = bold;
    // The font comes before the label, so that a control sizing itself to its text measures with
    // the right one.
    SetFont(bold ? boldFont_ : normal_);
    SetLabel(text);
    Refresh();
}

// ---- list box extent

int UpdateHorizontalExtent(wxListBox* box)
{
    // Returns the widest entry plus one character's width and leaves the box unchanged: entries of
    // 80 and 120 with a character width of 7 give 127. A null or empty box gives 0.
    if (!box || box->GetCount() == 0) return 0;
    wxClientDC dc(box);
    dc.SetFont(box->GetFont());
    int widest = 0;
    for (unsigned i = 0; i < box->GetCount(); ++i) widest = std::max(widest, dc.GetTextExtent(box->GetString(i)).x);
    return widest + dc.GetCharWidth();
}

// ---- pumping

int PumpMessages(wxWindow* window)
{
    // An event handler run from here may call this function again; the flag makes that inner call
    // return at once. Yielding inside another yield is refused in the same way.
    static bool pumping = false;
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (pumping || !window || !loop || loop->IsYielding()) return 0;
    pumping = true;
    auto* dialog = dynamic_cast<wxDialog*>(wxGetTopLevelParent(window));
    long categories = wxEVT_CATEGORY_UI;
    // User input is let through only under a modal dialog, which keeps the program's other windows
    // from taking it. Otherwise clicks and keys wait until the normal event loop runs again.
    if (dialog && dialog->IsModal()) categories |= wxEVT_CATEGORY_USER_INPUT;
    loop->YieldFor(categories);
    pumping = false;
    return 0;
}
