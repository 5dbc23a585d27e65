#pragma once
// Looks at a window's layout as a user would: no two visible sibling controls
// overlap, every control lies inside its parent's client area, every static
// text and button label has at least its best width and height, a group box
// shows its whole title, and the window fits a 1280 x 800 screen. A property sheet or notebook is looked at
// page by page. ExpectLaidOut saves a picture of the window (or of each page)
// as tests/windows/<name>.png in the build tree and fails naming the window and
// the controls at fault; a new window takes one line of it.
#include "WindowTests.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/statbox.h>
#include <wx/statusbr.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include <wx/toolbar.h>
#include <wx/toplevel.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace layout_check {

inline constexpr int kScreenW = 1280;
inline constexpr int kScreenH = 800;

// How a control is named in a fault: its class, label or name, and place.
inline std::string Describe(wxWindow* w)
{
    std::ostringstream out;
    out << wxString(w->GetClassInfo()->GetClassName()).utf8_str().data();
    wxString label = w->GetLabel();
    if (label.empty()) label = w->GetName();
    label.Replace("\n", " ");
    if (label.length() > 40) label = label.Left(40) + "...";
    const wxRect r = w->GetRect();
    out << " \"" << label.utf8_str().data() << "\" at (" << r.x << "," << r.y << " " << r.width << "x" << r.height
        << ")";
    return out.str();
}

// The program's own panels and wx's plain panel (not the panels inside wx's
// composite controls).
inline bool IsUserPanel(wxWindow* w)
{
    if (!dynamic_cast<wxPanel*>(w)) return false;
    const wxString name = w->GetClassInfo()->GetClassName();
    return name == "wxPanel" || !name.StartsWith("wx");
}

// Windows whose children a layout places; the children of other windows are
// pieces of one control (the grid's windows, a list's header, the ribbon's panels).
inline bool IsContainer(wxWindow* w)
{
    return dynamic_cast<wxTopLevelWindow*>(w) || dynamic_cast<wxStaticBox*>(w) || dynamic_cast<wxBookCtrlBase*>(w) ||
           (dynamic_cast<wxScrollHelper*>(w) && dynamic_cast<wxPanel*>(w)) || IsUserPanel(w);
}

inline bool IsLabelled(wxWindow* w)
{
    return dynamic_cast<wxStaticText*>(w) || dynamic_cast<wxButton*>(w) || dynamic_cast<wxCheckBox*>(w) ||
           dynamic_cast<wxRadioButton*>(w) || dynamic_cast<wxToggleButton*>(w);
}

// The faults of one container's visible children, and of theirs.
inline void CollectFaults(wxWindow* parent, std::vector<std::string>& faults)
{
    std::vector<wxWindow*> shown;
    for (wxWindow* child : parent->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown()) continue;
        // A frame's status bar and tool bar lie outside its client area.
        if (dynamic_cast<wxFrame*>(parent) && (dynamic_cast<wxStatusBar*>(child) || dynamic_cast<wxToolBar*>(child)))
            continue;
        shown.push_back(child);
    }
    // The area children may take: the client area, or the scrolled area.
    wxSize area = parent->GetClientSize();
    if (dynamic_cast<wxScrollHelper*>(parent)) area = parent->GetVirtualSize();
    const bool book = dynamic_cast<wxBookCtrlBase*>(parent) != nullptr;
    for (wxWindow* child : shown) {
        const wxRect r = child->GetRect();
        if (r.width <= 0 || r.height <= 0) continue;
        // The static box's frame and label are drawn in its own client area on
        // some ports; its children may start at its top-left corner.
        const int slack = 1;
        if (!book && (r.x < -slack || r.y < -slack || r.GetRight() >= area.x + slack || r.GetBottom() >= area.y + slack))
            faults.push_back(Describe(child) + " lies outside its parent " + Describe(parent) + " (client " +
                             std::to_string(area.x) + "x" + std::to_string(area.y) + ")");
        if (IsLabelled(child) && !child->GetLabel().empty()) {
            const wxSize best = child->GetBestSize();
            if (r.width + 1 < best.x || r.height + 1 < best.y)
                faults.push_back(Describe(child) + " is smaller than its label (" + std::to_string(best.x) + "x" +
                                 std::to_string(best.y) + ")");
        }
    }
    // A group box shows its whole title (its fields are its children, looked
    // at as any container's below).
    if (auto* box = dynamic_cast<wxStaticBox*>(parent); box && !box->GetLabel().empty()) {
        int top = 0;
        int other = 0;
        box->GetBordersForSizer(&top, &other);
        const int titleWidth = box->GetTextExtent(box->GetLabel()).x;
        if (box->GetSize().x < titleWidth + 2 * other)
            faults.push_back(Describe(box) + " is narrower than its title (" + std::to_string(titleWidth) + ")");
    }
    // Pages of a book lie on one another, one shown at a time.
    if (!book)
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                wxWindow* a = shown[i];
                wxWindow* b = shown[j];
                // A control inside a static box drawn around it (the box its sibling) is at home there.
                const auto inside = [](wxWindow* box, wxWindow* c) {
                    return dynamic_cast<wxStaticBox*>(box) && box->GetRect().Contains(c->GetRect());
                };
                if (inside(a, b) || inside(b, a)) continue;
                const wxRect common = a->GetRect().Intersect(b->GetRect());
                if (common.width > 1 && common.height > 1)
                    faults.push_back(Describe(a) + " overlaps " + Describe(b));
            }
    for (wxWindow* child : shown)
        if (IsContainer(child)) CollectFaults(child, faults);
}

// The layout faults of a shown top-level window.
inline std::vector<std::string> LayoutFaults(wxWindow* top)
{
    std::vector<std::string> faults;
    const wxSize size = top->GetSize();
    // A program's main window takes its size from the screen it opens on.
    const bool mainWindow = dynamic_cast<wxFrame*>(top) && !top->GetParent();
    if (!mainWindow && (size.x > kScreenW || size.y > kScreenH))
        faults.push_back("the window is " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                         ", larger than " + std::to_string(kScreenW) + "x" + std::to_string(kScreenH));
    CollectFaults(top, faults);
    return faults;
}

// The window as the screen shows it, saved as tests/windows/<name>.png of the build.
inline void SaveWindowPng(wxWindow* top, const std::string& name)
{
    top->Raise();
    top->Refresh();
    top->Update();
    Settle(10);
    // Let the server finish drawing before the screen is read.
    const auto until = wxGetLocalTimeMillis() + 150;
    while (wxGetLocalTimeMillis() < until) Settle(1);
    // The window's own pixels (the screen's would keep an earlier window's
    // image on some servers).
    // A frame's client area (its bars lie outside it).
    const bool frame = dynamic_cast<wxFrame*>(top) != nullptr;
    const wxSize size = frame ? top->GetClientSize() : top->GetSize();
    if (size.x <= 0 || size.y <= 0) return;
    wxBitmap picture(size.x, size.y, 24);
    {
        std::unique_ptr<wxDC> source(frame ? static_cast<wxDC*>(new wxClientDC(top)) : new wxWindowDC(top));
        wxMemoryDC memory(picture);
        memory.Blit(0, 0, size.x, size.y, source.get(), 0, 0);
    }
    const std::filesystem::path folder = std::filesystem::path(QUARB_TEST_OUTPUT_DIR) / "windows";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(picture.ConvertToImage().SaveFile((folder / (name + ".png")).string(), wxBITMAP_TYPE_PNG)) << name;
}

inline std::string FaultList(const std::vector<std::string>& faults)
{
    std::string text;
    for (const std::string& fault : faults) text += "\n  " + fault;
    return text;
}

// Looks at one shown page (or the whole window), saving its picture.
inline void ExpectPageLaidOut(wxWindow* top, const std::string& name)
{
    SaveWindowPng(top, name);
    const std::vector<std::string> faults = LayoutFaults(top);
    EXPECT_TRUE(faults.empty()) << "window " << name << ":" << FaultList(faults);
}

// The first book control in the window (a property sheet's, a notebook).
inline wxBookCtrlBase* FindBook(wxWindow* w)
{
    if (auto* book = dynamic_cast<wxBookCtrlBase*>(w)) return book;
    for (wxWindow* child : w->GetChildren())
        if (!child->IsTopLevel())
            if (wxBookCtrlBase* book = FindBook(child)) return book;
    return nullptr;
}

} // namespace layout_check

// Shows the window if it is not shown, lets it lay itself out, then looks at
// it: page by page (<name>_<page>) when it holds a book of pages.
inline void ExpectLaidOut(wxWindow* top, const std::string& name)
{
    using namespace layout_check;
    ASSERT_NE(top, nullptr) << name;
    if (!top->IsShown()) top->Show();
    EXPECT_TRUE(WaitUntil([&] { return top->IsShownOnScreen(); }, 10)) << name;
    Settle(5);
    wxBookCtrlBase* book = FindBook(top);
    if (!book || book->GetPageCount() == 0) {
        ExpectPageLaidOut(top, name);
        return;
    }
    const int chosen = book->GetSelection();
    for (std::size_t page = 0; page < book->GetPageCount(); ++page) {
        book->SetSelection(page);
        Settle(5);
        std::string pageName = book->GetPageText(page).ToStdString();
        for (char& c : pageName)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        ExpectPageLaidOut(top, name + "_" + std::to_string(page + 1) + "_" + pageName);
    }
    if (chosen != wxNOT_FOUND) book->SetSelection(chosen);
}
