#pragma once
// Small reusable windows: the "Select from list" dialog, the 19-colour picker,
// a static text shown bold or normal, the horizontal extent of a list box and
// the pumping of one window's waiting events in a long loop (the edit box that
// cannot be typed into is ui/LockedEdit.h).

#include "app/ColorList.h"
#include "ui/ResizableDialog.h"

#include <wx/listbox.h>
#include <wx/odcombo.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <array>
#include <vector>

// "Select from list": the user picks one entry, or several in multi-select mode.
// The owner sets the fields below, calls ShowModal and on wxID_OK reads the
// selected index and text (or the selection flags and the selected index). The
// placement is kept under (caption, "WindowSize").
class CListDlg : public CResizableDialog {
public:
    explicit CListDlg(wxWindow* parent, const wxString& caption = "Select from list");

    std::vector<wxString> items;   // in the order shown; not sorted
    bool multiSelect = false;
    wxString selectedText;         // single select: the chosen entry's text
    int selectedIndex = -1;        // on entry the entry to preselect, on return the chosen one
    std::vector<int> selectionFlags; // multi select: one flag per item, read on entry, written on OK

    wxListBox* SingleList() const { return single_; }
    wxListBox* MultiList() const { return multi_; }
    // What OK does (also a double click on an entry): reads the lists and ends with wxID_OK.
    void AcceptSelection();

private:
    void FillLists();
    wxListBox* single_ = nullptr;
    wxListBox* multi_ = nullptr;
};

// A drop-down list of 19 fixed colours drawn as swatches; item 0 (black) is
// selected after creation.
class CColorPickerCB : public wxOwnerDrawnComboBox {
public:
    static const std::array<ColorRef, 19>& Colours();

    explicit CColorPickerCB(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                            const wxSize& size = wxDefaultSize);
    // Selects the first entry of that colour; a colour not in the table changes nothing.
    void SelectColor(ColorRef colour);
    // The colour of the selected entry (black when none is selected).
    ColorRef SelectedColor() const;

    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
    wxCoord OnMeasureItem(size_t item) const override;
    wxCoord OnMeasureItemWidth(size_t item) const override;
};

// A static text shown in the dialog font, bold or normal by a flag.
class CBoldStatic : public wxStaticText {
public:
    CBoldStatic(wxWindow* parent, wxWindowID id, const wxString& label = wxString(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);
    void SetText(const wxString& text, bool bold);
    bool IsBold() const { return bold_; }

private:
    wxFont normal_;
    wxFont boldFont_;
    bool bold_ = false;
};

// The width that shows a list box's longest entry: the widest text in the box's
// font plus the font's average character width (0 for an empty box). The GTK
// list box scrolls to its content by itself, so this only measures; it keeps the
// box's scroll position.
int UpdateHorizontalExtent(wxListBox* box);

// Keeps a window responsive during a long loop on the user-interface thread:
// repaints and resizes of every window are handled now; user input only when
// the window belongs to the modal dialog under way (so a Stop or Cancel button
// can be pressed; closing a modal dialog only ends its modal loop after the
// caller returns). Timers, idle processing and events posted from other threads
// wait for the main loop, and a call from inside another one returns at once,
// so the caller is never destroyed or re-entered underneath. Never waits; 0.
int PumpMessages(wxWindow* window);
