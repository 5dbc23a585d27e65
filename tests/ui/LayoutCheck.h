#pragma once
// Looks at a window's layout as a user would: no two visible sibling controls
// overlap, every control lies inside its parent's client area, every static
// text and button label has at least its best width and height, a group box
// shows its whole title, and the window fits a 1280 x 800 screen. What a user
// reads in it is whole too: every list and grid column holds its heading and
// the cells of the rows in view, every tab of a notebook shows without the tab
// scroll arrows, every tool bar shows all its tools, a form shows its fields
// without scrolling, and a text box that does not wrap shows its lines whole
// where the window could be wide enough for them. A property sheet or notebook
// is looked at page by page. ExpectLaidOut saves a picture of the window (or of
// each page) as tests/windows/<name>.png in the build tree and fails naming the
// window and the controls at fault; a new window takes one line of it.
#include "WindowTests.h"
#include "ui/TextFit.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/statbox.h>
#include <wx/statusbr.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/toolbar.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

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
// A plain window of the program's own (the plot with its tool bar and status
// line) places its children too.
inline bool IsContainer(wxWindow* w)
{
    return dynamic_cast<wxTopLevelWindow*>(w) || dynamic_cast<wxStaticBox*>(w) || dynamic_cast<wxBookCtrlBase*>(w) ||
           (dynamic_cast<wxScrollHelper*>(w) && dynamic_cast<wxPanel*>(w)) || IsUserPanel(w) ||
           wxString(w->GetClassInfo()->GetClassName()) == "wxWindow";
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

// The pixels a heading needs beside its text in a list's header (the header
// draws its label 5 pixels in from either edge) and a cell beside its text (2
// either side); a grid draws its labels and cells 2 pixels in from either edge.
inline constexpr int kHeadingNeeds = 10;
inline constexpr int kCellNeeds = 4;
inline constexpr int kGridNeeds = 4;

// A report list: each column holds its heading and the cells of the rows in view.
inline void CollectListFaults(wxListCtrl* list, std::vector<std::string>& faults)
{
    if (!list->InReportView() || list->GetColumnCount() == 0) return;
    // The header strip: the list's child at its top that is not its rows' window.
    wxFont headingFont = list->GetFont();
    for (wxWindow* child : list->GetChildren())
        if (child->GetPosition().y == 0 && child->GetName() != "panel" && child->GetFont().IsOk())
            headingFont = child->GetFont();
    const bool header = !list->HasFlag(wxLC_NO_HEADER);
    const long count = list->GetItemCount();
    const long top = std::max(0L, list->GetTopItem());
    const long last = std::min(count, top + std::max(1, list->GetCountPerPage())) - 1;
    const int shown = list->GetClientSize().x;
    for (int c = 0; c < list->GetColumnCount(); ++c) {
        const int width = list->GetColumnWidth(c);
        wxListItem column;
        column.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(c, column);
        const wxString title = column.GetText();
        const std::string name = "column \"" + std::string(title.utf8_str().data()) + "\" of " + Describe(list);
        // A column wider than the list shows pushes the columns after it out of view.
        if (c + 1 < list->GetColumnCount() && width > shown)
            faults.push_back(name + " is " + std::to_string(width) + " wide in a list that shows " +
                             std::to_string(shown) + ": the columns after it are out of view");
        if (header && !title.empty()) {
            const int need = TextLineWidth(*list, title, headingFont) + kHeadingNeeds;
            if (need > width)
                faults.push_back(name + " is " + std::to_string(width) + " wide, its heading needs " +
                                 std::to_string(need));
        }
        for (long row = top; row <= last; ++row) {
            const wxString text = list->GetItemText(row, c);
            if (text.empty()) continue;
            const int need = TextLineWidth(*list, text, list->GetFont()) + kCellNeeds;
            if (need > width) {
                faults.push_back(name + " is " + std::to_string(width) + " wide, its cell \"" +
                                 std::string(text.utf8_str().data()) + "\" in row " + std::to_string(row) +
                                 " needs " + std::to_string(need));
                break;
            }
        }
    }
}

// A grid: each shown column holds its label and the cells of the rows in view.
inline void CollectGridFaults(wxGrid* grid, std::vector<std::string>& faults)
{
    const bool labels = grid->GetColLabelSize() > 0;
    for (int c = 0; c < grid->GetNumberCols(); ++c) {
        const int width = grid->GetColSize(c);
        if (width <= 0) continue;
        const wxString label = grid->GetColLabelValue(c);
        const std::string name = "column \"" + std::string(label.utf8_str().data()) + "\" of " + Describe(grid);
        if (labels && !label.empty()) {
            const int need = TextLineWidth(*grid, label, grid->GetLabelFont()) + kGridNeeds;
            if (need > width)
                faults.push_back(name + " is " + std::to_string(width) + " wide, its label needs " +
                                 std::to_string(need));
        }
        for (int row = 0; row < grid->GetNumberRows(); ++row) {
            if (!grid->IsVisible(row, c, false)) continue;
            const wxString text = grid->GetCellValue(row, c);
            if (text.empty()) continue;
            wxGridCellAttr* attr = grid->GetOrCreateCellAttr(row, c);
            const wxFont font = attr->GetFont();
            attr->DecRef();
            const int need = TextLineWidth(*grid, text, font) + kGridNeeds;
            if (need > width) {
                faults.push_back(name + " is " + std::to_string(width) + " wide, its cell \"" +
                                 std::string(text.utf8_str().data()) + "\" in row " + std::to_string(row) +
                                 " needs " + std::to_string(need));
                break;
            }
        }
    }
}

// A notebook shows every tab without its scroll arrows (on GTK a tab scrolled
// out of the strip is no visible child of the notebook).
inline void CollectTabFaults(wxNotebook* book, std::vector<std::string>& faults)
{
#ifdef __WXGTK__
    using NthPage = void* (*)(void*, int);
    using TabLabel = void* (*)(void*, void*);
    using ChildVisible = int (*)(void*);
    static const auto nthPage = reinterpret_cast<NthPage>(dlsym(RTLD_DEFAULT, "gtk_notebook_get_nth_page"));
    static const auto tabLabel = reinterpret_cast<TabLabel>(dlsym(RTLD_DEFAULT, "gtk_notebook_get_tab_label"));
    static const auto childVisible =
        reinterpret_cast<ChildVisible>(dlsym(RTLD_DEFAULT, "gtk_widget_get_child_visible"));
    if (!nthPage || !tabLabel || !childVisible || !book->GetHandle()) return;
    void* notebook = book->GetHandle();
    for (std::size_t i = 0; i < book->GetPageCount(); ++i) {
        void* tab = tabLabel(notebook, nthPage(notebook, static_cast<int>(i)));
        if (tab && !childVisible(tab))
            faults.push_back("tab \"" + std::string(book->GetPageText(i).utf8_str().data()) + "\" of " +
                             Describe(book) + " is hidden behind the tab scroll arrows");
    }
#else
    (void)book;
    (void)faults;
#endif
}

// A text box that does not wrap shows its lines in view whole where the window
// could grow to show them within the screen.
inline void CollectTextFaults(wxTextCtrl* text, int windowWidth, std::vector<std::string>& faults)
{
    if (!text->IsMultiLine() || !(text->HasFlag(wxHSCROLL) || text->HasFlag(wxTE_DONTWRAP))) return;
    // The text view's own margins and its vertical scroll bar.
    const int room = text->GetClientSize().x - 24;
    const int lines = std::min(text->GetNumberOfLines(), 200);
    for (int i = 0; i < lines; ++i) {
        const wxString line = text->GetLineText(i);
        const int need = TextLineWidth(*text, line, text->GetFont());
        if (need > room && windowWidth + need - room <= kScreenW) {
            faults.push_back(Describe(text) + " cuts its line \"" + std::string(line.utf8_str().data()) +
                             "\" (" + std::to_string(need) + " wide in " + std::to_string(room) + ")");
            return;
        }
    }
}

// What a user reads in the shown controls of a window, at any depth: lists,
// grids, notebooks, tool bars, forms that scroll and text boxes.
inline void CollectReadingFaults(wxWindow* parent, int windowWidth, std::vector<std::string>& faults)
{
    for (wxWindow* child : parent->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown()) continue;
        if (auto* list = dynamic_cast<wxListCtrl*>(child)) {
            CollectListFaults(list, faults);
            continue;
        }
        if (auto* grid = dynamic_cast<wxGrid*>(child)) {
            CollectGridFaults(grid, faults);
            continue;
        }
        if (auto* book = dynamic_cast<wxNotebook*>(child)) CollectTabFaults(book, faults);
        if (auto* bar = dynamic_cast<wxToolBar*>(child)) {
            const int width = bar->IsVertical() ? bar->GetSize().y : bar->GetSize().x;
            const int need = bar->IsVertical() ? bar->GetBestSize().y : bar->GetBestSize().x;
            if (width < need)
                faults.push_back(Describe(bar) + " hides tools: it is " + std::to_string(width) + " long, its " +
                                 std::to_string(bar->GetToolsCount()) + " tools need " + std::to_string(need));
            continue;
        }
        if (auto* text = dynamic_cast<wxTextCtrl*>(child)) {
            CollectTextFaults(text, windowWidth, faults);
            continue;
        }
        // A tool strip (its rows wrap) is as tall as its rows at its width.
        if (child->GetName() == "toolstrip") {
            const int need = child->GetBestHeight(child->GetSize().x);
            if (child->GetSize().y < need)
                faults.push_back(Describe(child) + " hides tools: its rows need " + std::to_string(need) +
                                 " pixels of height");
            continue;
        }
        // A form's page that scrolls hides fields until it is scrolled (a
        // scrolled text such as a web page's is read by scrolling).
        const wxString kind = child->GetClassInfo()->GetClassName();
        if (dynamic_cast<wxScrollHelper*>(child) && dynamic_cast<wxPanel*>(child) &&
            (kind == "wxScrolledWindow" || kind == "wxScrolledPanel" || !kind.StartsWith("wx"))) {
            const wxSize client = child->GetClientSize();
            const wxSize virtualSize = child->GetVirtualSize();
            if (virtualSize.x > client.x + 1 || virtualSize.y > client.y + 1)
                faults.push_back(Describe(child) + " must be scrolled to show its fields (" +
                                 std::to_string(virtualSize.x) + "x" + std::to_string(virtualSize.y) + " in " +
                                 std::to_string(client.x) + "x" + std::to_string(client.y) + ")");
        }
        CollectReadingFaults(child, windowWidth, faults);
    }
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
    CollectReadingFaults(top, size.x, faults);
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

// The layout check's own tests: the window's faults name `fault`, or there are
// none for an empty `fault`.
inline void ExpectFault(wxWindow* top, const char* fault)
{
    std::string all;
    for (const std::string& found : LayoutFaults(top)) all += found + "\n";
    if (*fault)
        EXPECT_NE(all.find(fault), std::string::npos) << all;
    else
        EXPECT_EQ(all, "");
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
