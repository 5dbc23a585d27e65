// The common controls: the coloured message list, the owner-data list, the
// "Select from list" dialog, the colour picker, the bold static, the locked
// edit box, the list box extent and the event pump.
#include "ui/CoreText.h"
#include "ui/controls/ColorListCtrl.h"
#include "ui/controls/QuickList.h"
#include "ui/controls/SmallControls.h"
#include "ui/controls/ToolStrip.h"
#include "ui/TextFit.h"
#include "ui/LockedEdit.h"
#include "support/FakeServices.h"

#include "LayoutCheck.h"
#include "WindowTests.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <thread>

namespace {

// What a list paints into its rows' window, painted into a bitmap of that size.
template <class List>
wxImage Paint(List* list)
{
    Settle();
    const wxSize size = list->RowsWindow()->GetClientSize();
    wxBitmap picture(size.x, size.y, 24);
    wxMemoryDC memory(picture);
    list->PaintRows(memory);
    memory.SelectObject(wxNullBitmap);
    return picture.ConvertToImage();
}

int CountPixels(const wxImage& image, const wxRect& area, const wxColour& colour)
{
    int n = 0;
    for (int y = std::max(0, area.y); y < std::min(image.GetHeight(), area.GetBottom() + 1); ++y)
        for (int x = std::max(0, area.x); x < std::min(image.GetWidth(), area.GetRight() + 1); ++x)
            // Text is drawn smoothed: its pixels are near the colour.
            n += std::abs(image.GetRed(x, y) - colour.Red()) + std::abs(image.GetGreen(x, y) - colour.Green()) +
                     std::abs(image.GetBlue(x, y) - colour.Blue()) <=
                 120;
    return n;
}

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame_ = new wxFrame(nullptr, wxID_ANY, "controls", wxDefaultPosition, wxSize(500, 400));
        panel_ = new wxPanel(frame_);
        sizer_ = new wxBoxSizer(wxVERTICAL);
        panel_->SetSizer(sizer_);
    }
    void TearDown() override
    {
        frame_->Destroy();
        wxTheApp->ProcessIdle();
    }
    template <class W>
    W* Put(W* window)
    {
        sizer_->Add(window, 1, wxEXPAND);
        frame_->Show();
        frame_->Layout();
        panel_->Layout();
        Settle();
        return window;
    }
    ScopedFakeServices services_;
    wxFrame* frame_ = nullptr;
    wxPanel* panel_ = nullptr;
    wxBoxSizer* sizer_ = nullptr;
};

TEST_F(ControlsTest, ColorListShowsLinesUpToItsLevelAndRefillsInKeptOrder)
{
    auto* list = Put(new CColorListCtrl(panel_));
    EXPECT_EQ(list->AddLine("first", 0x0000FF, false, 1), 0);
    EXPECT_EQ(list->AddLine("detail", 0x000000, false, 2), 0); // kept, not shown
    EXPECT_EQ(list->AddLine("second", 0xFF0000, false, 0), 1);
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemText(1), "second");

    // The row's colour is the line's (0x00BBGGRR).
    list->SetDisplayLevel(2);
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->GetItemText(1), "detail");
    EXPECT_EQ(list->GetItemTextColour(0), wxColour(255, 0, 0));
    EXPECT_EQ(list->GetItemTextColour(2), wxColour(0, 0, 255));

    // The extent grows with the widest line and never shrinks with the level.
    const std::string wide(120, 'W');
    list->AddLine(wide, 0, false, 2);
    const int extent = list->Model().HorizontalExtent();
    EXPECT_EQ(extent, 120 * list->CharWidth() + 1);
    EXPECT_GE(list->GetColumnWidth(0), extent);
    list->SetDisplayLevel(1);
    EXPECT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->Model().HorizontalExtent(), extent);

    // After ClearAll the extent starts again from the new line.
    list->ClearAll();
    EXPECT_EQ(list->GetItemCount(), 0);
    list->AddLine("abc", 0, false, 1);
    EXPECT_EQ(list->Model().HorizontalExtent(), 3 * list->CharWidth() + 1);
    EXPECT_EQ(list->GetColumnCount(), 1);
}

// A message wider than the pane can be read to its end: the column holds the
// widest line as it is drawn, and the list scrolls across to it.
TEST_F(ControlsTest, ColorListColumnHoldsItsWidestLineAsDrawn)
{
    auto* list = Put(new CColorListCtrl(panel_));
    frame_->SetClientSize(300, 200);
    frame_->Layout();
    Settle();
    const std::vector<std::string> lines = {
        "  Warning MG17 - Member Group LEG-MAIN-01 has inconsistent lengths.",
        std::string(150, 'W'),
        std::string(150, 'i') + " end",
        "Model check: 3 errors, 12 warnings (see the lines above for the member groups and joints concerned)"};
    wxClientDC dc(list);
    dc.SetFont(list->GetFont());
    int widest = 0;
    for (const std::string& line : lines) {
        list->AddLine(line, 0x000000, false, 1);
        widest = std::max(widest, dc.GetTextExtent(FromCoreText(line)).x);
    }
    Settle();
    // Text is drawn 2 pixels into its row.
    EXPECT_GE(list->GetColumnWidth(0), widest + 2);
    EXPECT_GT(list->GetColumnWidth(0), list->RowsWindow()->GetClientSize().x);
    // Scrolled fully across, the rows' window shows the end of the widest line.
    EXPECT_GT(list->GetScrollRange(wxHORIZONTAL), list->GetScrollThumb(wxHORIZONTAL));
    list->Scroll(list->GetScrollRange(wxHORIZONTAL), -1);
    Settle();
    wxRect first;
    ASSERT_TRUE(list->GetItemRect(0, first));
    EXPECT_LE(first.x + list->GetColumnWidth(0), list->RowsWindow()->GetClientSize().x + 15);
    layout_check::SaveWindowPng(frame_, "color_list_scrolled_across");
}

TEST_F(ControlsTest, ColorListFollowsNewLinesOnlyWhileTheUserStaysAtTheBottom)
{
    auto* list = Put(new CColorListCtrl(panel_));
    // Many lines stay cheap: the list keeps no rows of its own.
    for (int i = 0; i < 200000; ++i) list->AddLine("line " + std::to_string(i), 0, false, 1);
    Settle();
    ASSERT_EQ(list->GetItemCount(), 200000);
    EXPECT_TRUE(list->IsVisible(199999));

    // Scrolled far up, a new line leaves the view where it is.
    list->EnsureVisible(0);
    Settle();
    const long top = list->TopRow();
    EXPECT_LT(top, 10);
    list->AddLine("while away", 0, false, 1);
    Settle();
    EXPECT_EQ(list->TopRow(), top);
    EXPECT_FALSE(list->IsVisible(200000));

    // Back at the bottom it follows again, unless the caller keeps the position.
    list->EnsureVisible(200000);
    Settle();
    list->AddLine("followed", 0, false, 1);
    Settle();
    EXPECT_TRUE(list->IsVisible(200001));
    const long kept = list->TopRow();
    for (int i = 0; i < 30; ++i) list->AddLine("kept", 0, true, 1);
    Settle();
    EXPECT_EQ(list->TopRow(), kept);

    // The scroll to a followed line waits for the events. Lines added meanwhile
    // with the position kept are not scrolled to, and a view moved before then
    // stays where it was put.
    list->EnsureVisible(list->GetItemCount() - 1);
    Settle();
    list->AddLine("followed again", 0, false, 1);
    const long followed = list->GetItemCount() - 1;
    for (int i = 0; i < 30; ++i) list->AddLine("kept", 0, true, 1);
    Settle();
    EXPECT_TRUE(list->IsVisible(followed));
    EXPECT_FALSE(list->IsVisible(list->GetItemCount() - 1));
    list->EnsureVisible(list->GetItemCount() - 1);
    Settle();
    list->AddLine("then moved", 0, false, 1);
    list->EnsureVisible(0);
    Settle();
    EXPECT_LT(list->TopRow(), 10);
}

TEST_F(ControlsTest, ColorListTakesLinesFromAWorkerAndSwallowsTheDoubleClick)
{
    auto* list = Put(new CColorListCtrl(panel_));
    list->AddLine("old", 0, false, 1);
    std::thread worker([list] {
        list->Output().Clear();
        for (int i = 0; i < 1000; ++i)
            list->Output().AddLine(ProgressLine{"posted " + std::to_string(i), OutputLevel::Normal,
                                                i == 999 ? LineColour::Red : LineColour::Black});
    });
    worker.join();
    Settle();
    ASSERT_EQ(list->GetItemCount(), 1000);
    EXPECT_EQ(list->GetItemText(0), "posted 0");
    EXPECT_EQ(list->GetItemTextColour(999), wxColour(255, 0, 0));

    // A selected line keeps its red on the selection background.
    list->Select(999);
    list->EnsureVisible(999);
    wxRect row;
    ASSERT_TRUE(list->GetItemRect(999, row));
    const wxImage image = Paint(list);
    EXPECT_GT(CountPixels(image, row, wxColour(255, 0, 0)), 5);
    EXPECT_GT(CountPixels(image, row, wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)), row.width);

    bool parentHeard = false;
    panel_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [&](wxListEvent&) { parentHeard = true; });
    wxListEvent activate(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
    activate.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(activate);
    EXPECT_FALSE(parentHeard);
}

TEST_F(ControlsTest, QuickListAsksItsOwnerForEveryCellAndKeepsSelectionsInRange)
{
    auto* list = Put(new CQuickList(panel_));
    list->AppendColumn("Label", wxLIST_FORMAT_LEFT, 100);
    list->AppendColumn("Value", wxLIST_FORMAT_RIGHT, 100);
    list->onGetCell = [&](QuickListCell& cell) {
        cell.text = wxString::Format("%d,%d", cell.row, cell.column);
        if (cell.column == 1) {
            cell.bold = true;
            cell.textColour = *wxRED;
        }
        cell.row = 99; // the owner cannot move the cell
    };
    EXPECT_FALSE(list->RowsWindow() == nullptr);
    // An empty list: nothing to scroll, no cell rectangles.
    list->EnsureItemVisible(0);
    wxRect rect(1, 2, 3, 4);
    EXPECT_FALSE(list->GetCellRect(0, 0, rect));
    EXPECT_EQ(rect, wxRect(1, 2, 3, 4));

    list->SetItemCount(50);
    list->Refresh();
    list->Update();
    Settle();
    EXPECT_EQ(list->GetItemText(7, 1), "7,1");
    const QuickListCell& cell = list->GetCellData(3, 1);
    EXPECT_EQ(cell.row, 3);
    EXPECT_EQ(cell.format, wxALIGN_RIGHT);
    EXPECT_EQ(list->GetColumnAlignment(0), wxALIGN_LEFT);
    EXPECT_TRUE(list->GetCellRect(3, 0, rect));
    wxRect second;
    ASSERT_TRUE(list->GetCellRect(3, 1, second));
    EXPECT_LE(rect.GetRight(), second.x);
    EXPECT_FALSE(list->GetCellRect(50, 0, rect));
    EXPECT_FALSE(list->GetCellRect(0, 2, rect));

    list->SetSelectedItems({-1, 2, 4, 50, 80});
    EXPECT_EQ(list->GetSelectedItems(), (std::vector<int>{2, 4}));
    EXPECT_TRUE(list->GetCellData(2, 0).selected);
    list->SelectOnly(9);
    EXPECT_EQ(list->GetSelectedItems(), (std::vector<int>{9}));
    list->DeselectAll();
    EXPECT_TRUE(list->GetSelectedItems().empty());
    list->EnsureItemVisible(30);
    Settle();
    EXPECT_TRUE(list->IsVisible(30));
}

TEST_F(ControlsTest, QuickListReportsClicksOnCellsOnly)
{
    auto* list = Put(new CQuickList(panel_));
    list->AppendColumn("Label", wxLIST_FORMAT_LEFT, 120);
    list->AppendColumn("Value", wxLIST_FORMAT_LEFT, 120);
    list->onGetCell = [](QuickListCell& cell) { cell.text = "x"; };
    list->SetItemCount(3);
    Settle();
    std::vector<std::pair<int, int>> clicks;
    list->onClick = [&](int row, int column) { clicks.emplace_back(row, column); };
    auto click = [&](const wxPoint& at) {
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetPosition(at);
        down.SetEventObject(list->RowsWindow());
        list->RowsWindow()->GetEventHandler()->ProcessEvent(down);
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetPosition(at);
        up.SetEventObject(list->RowsWindow());
        list->RowsWindow()->GetEventHandler()->ProcessEvent(up);
        Settle();
    };
    wxRect cell;
    ASSERT_TRUE(list->GetCellRect(2, 1, cell));
    cell.Offset(-list->RowsOffset());
    click(wxPoint(cell.x + cell.width / 2, cell.y + cell.height / 2));
    // Beside the last row: no cell, no click.
    click(wxPoint(cell.x + 5, cell.GetBottom() + 3 * cell.height));
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{2, 1}}));
}

TEST_F(ControlsTest, QuickListPaintsEachCellInItsOwnColours)
{
    auto* list = Put(new CQuickList(panel_));
    list->AppendColumn("Label", wxLIST_FORMAT_LEFT, 120);
    list->AppendColumn("Value", wxLIST_FORMAT_LEFT, 120);
    list->onGetCell = [](QuickListCell& cell) {
        cell.text = "cell";
        if (cell.column == 1) cell.backColour = wxColour(255, 0, 0);
    };
    list->SetItemCount(5);
    wxRect first, second;
    ASSERT_TRUE(list->GetCellRect(1, 0, first));
    ASSERT_TRUE(list->GetCellRect(1, 1, second));
    // Painted in the rows' window, below the header.
    EXPECT_GT(list->RowsOffset().y, 0);
    first.Offset(-list->RowsOffset());
    second.Offset(-list->RowsOffset());
    const wxImage image = Paint(list);
    EXPECT_GT(CountPixels(image, second, wxColour(255, 0, 0)), second.width * second.height / 2);
    EXPECT_EQ(CountPixels(image, first, wxColour(255, 0, 0)), 0);
}

TEST_F(ControlsTest, QuickListPaintsItsEmptyTextAndTellsItsHint)
{
    auto* list = Put(new CQuickList(panel_));
    list->AppendColumn("Label", wxLIST_FORMAT_LEFT, 200);
    list->SetEmptyText("No rows");
    wxString hint = "none";
    list->SetHintText("Pick a row");
    list->onHint = [&](const wxString& text) { hint = text; };
    // The text stands below the header, in the window's text colour.
    const wxColour ink = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    const wxImage image = Paint(list);
    EXPECT_GT(CountPixels(image, wxRect(0, 8, 500, 30), ink), 10);
    EXPECT_EQ(CountPixels(image, wxRect(0, 60, 500, 100), ink), 0);
    wxFocusEvent focus(wxEVT_SET_FOCUS, list->RowsWindow()->GetId());
    focus.SetEventObject(list->RowsWindow());
    list->RowsWindow()->GetEventHandler()->ProcessEvent(focus);
    EXPECT_EQ(hint, "Pick a row");
}

class ListDlgTest : public ::testing::Test {
protected:
    ScopedFakeServices services_;
};

TEST_F(ListDlgTest, SingleSelectionOutsideTheListGivesNothingAndAChoiceItsText)
{
    CListDlg dialog(nullptr);
    dialog.items = {"Config 1", "Config 2", "Config 3"};
    dialog.selectedIndex = 7;
    dialog.InitDialog();
    EXPECT_EQ(dialog.GetTitle(), "Select from list");
    EXPECT_TRUE(dialog.SingleList()->IsShown());
    EXPECT_FALSE(dialog.MultiList()->IsShown());
    EXPECT_EQ(dialog.SingleList()->GetSelection(), wxNOT_FOUND);
    dialog.AcceptSelection();
    EXPECT_EQ(dialog.selectedIndex, -1);
    EXPECT_EQ(dialog.selectedText, "");

    // A double click on an entry acts as OK.
    dialog.SingleList()->SetSelection(1);
    wxCommandEvent twice(wxEVT_LISTBOX_DCLICK, dialog.SingleList()->GetId());
    twice.SetEventObject(dialog.SingleList());
    dialog.SingleList()->GetEventHandler()->ProcessEvent(twice);
    EXPECT_EQ(dialog.selectedIndex, 1);
    EXPECT_EQ(dialog.selectedText, "Config 2");
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
}

TEST_F(ListDlgTest, MultiSelectionWritesTheFlagsAndKeepsTheIndexWhenNothingIsChosen)
{
    CListDlg dialog(nullptr, "Delete presets");
    dialog.items = {"a", "b", "c", "d"};
    dialog.multiSelect = true;
    dialog.selectionFlags = {0, 1, 0, 1};
    dialog.selectedIndex = 2;
    dialog.InitDialog();
    EXPECT_TRUE(dialog.MultiList()->IsShown());
    EXPECT_TRUE(dialog.MultiList()->IsSelected(1));
    EXPECT_TRUE(dialog.MultiList()->IsSelected(3));
    EXPECT_FALSE(dialog.MultiList()->IsSelected(0));
    dialog.AcceptSelection();
    EXPECT_EQ(dialog.selectionFlags, (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(dialog.selectedIndex, 3);

    dialog.MultiList()->DeselectAll();
    dialog.AcceptSelection();
    EXPECT_EQ(dialog.selectionFlags, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(dialog.selectedIndex, 3);
}

TEST_F(ListDlgTest, PlacementIsKeptUnderTheCaption)
{
    {
        CListDlg dialog(nullptr, "Select Load Case");
        dialog.SetSize(40, 50, 500, 420);
    }
    EXPECT_FALSE(services_.profile.GetString("Select Load Case", "WindowSize", "").empty());
    CListDlg again(nullptr, "Select Load Case");
    EXPECT_EQ(again.GetSize(), wxSize(500, 420));
}

// A dialog closed maximised opens maximised again and keeps the rectangle it had
// before as the one it restores to; one closed at a size of its own opens at that
// size, not maximised. The tests' display has no window manager: the dialog is
// maximised while hidden, which the toolkit applies as it maps the window (as it
// does when it opens maximised), and the manager's growing of a maximised window
// is done here by hand.
TEST_F(ListDlgTest, ADialogClosedMaximisedReopensMaximisedAndOneClosedNormallyAtItsSize)
{
    const struct Case {
        bool maximise;
        std::string stored;
    } cases[] = {
        {true, "40,50,540,470,3,0"},
        {false, "40,50,540,470,1,0"},
    };
    for (const Case& c : cases) {
        const std::string caption = c.maximise ? "Closed maximised" : "Closed normally";
        {
            CListDlg dialog(nullptr, caption);
            dialog.SetSize(40, 50, 500, 420);
            dialog.Show();
            Settle();
            if (c.maximise) {
                dialog.Hide();
                dialog.Maximize();
                dialog.Show();
                ASSERT_TRUE(WaitUntil([&] { return dialog.IsMaximized(); }, 10));
                dialog.SetSize(wxDisplay(&dialog).GetClientArea());
                Settle();
                EXPECT_NE(dialog.GetSize(), wxSize(500, 420));
            }
        }
        EXPECT_EQ(services_.profile.GetString(caption, "WindowSize", ""), c.stored);
        {
            CListDlg again(nullptr, caption);
            again.Show();
            if (c.maximise) {
                EXPECT_TRUE(WaitUntil([&] { return again.IsMaximized(); }, 10)) << caption;
            } else {
                Settle(20);
                EXPECT_FALSE(again.IsMaximized()) << caption;
                EXPECT_EQ(again.GetSize(), wxSize(500, 420));
            }
            EXPECT_EQ(again.GetPosition(), wxPoint(40, 50)) << caption;
        }
        // Closed again unchanged, it stores the same placement.
        EXPECT_EQ(services_.profile.GetString(caption, "WindowSize", ""), c.stored);
    }
}

TEST_F(ControlsTest, ColorPickerHoldsNineteenColoursAndIgnoresOthers)
{
    auto* picker = Put(new CColorPickerCB(panel_));
    EXPECT_EQ(picker->GetCount(), 19u);
    EXPECT_EQ(picker->GetSelection(), 0);
    EXPECT_EQ(picker->SelectedColor(), 0x000000u);
    picker->SelectColor(0x80e4e4);
    EXPECT_EQ(picker->GetSelection(), 13);
    EXPECT_EQ(picker->SelectedColor(), 0x80e4e4u);
    picker->SelectColor(0x123456);
    EXPECT_EQ(picker->GetSelection(), 13);

    // The swatch of an item: 2 pixels in, 5/12 of the width, filled with its colour.
    wxBitmap bitmap(120, 20);
    wxMemoryDC dc(bitmap);
    picker->OnDrawItem(dc, wxRect(0, 0, 120, 20), 11, 0);
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    EXPECT_EQ(wxColour(image.GetRed(20, 10), image.GetGreen(20, 10), image.GetBlue(20, 10)), wxColour(255, 0, 0));
    EXPECT_NE(wxColour(image.GetRed(60, 10), image.GetGreen(60, 10), image.GetBlue(60, 10)), wxColour(255, 0, 0));
}

TEST_F(ControlsTest, BoldStaticSwitchesItsWeight)
{
    auto* label = Put(new CBoldStatic(panel_, wxID_ANY, "x"));
    label->SetText("Ratio fails", true);
    EXPECT_EQ(label->GetLabel(), "Ratio fails");
    EXPECT_EQ(label->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    label->SetText("Ratio passes", false);
    EXPECT_EQ(label->GetFont().GetWeight(), wxFONTWEIGHT_NORMAL);
    EXPECT_FALSE(label->IsBold());
}

TEST_F(ControlsTest, LockedEditTakesNoTypingButKeepsItsCaretKeys)
{
    struct Key {
        int code;
        int modifiers;
        bool passes;
    };
    const Key keys[] = {
        {'a', wxMOD_NONE, false},   {'A', wxMOD_SHIFT, false},   {WXK_BACK, wxMOD_NONE, false},
        {WXK_RETURN, wxMOD_NONE, false}, {22, wxMOD_CONTROL, false}, {'V', wxMOD_CONTROL, false},
        {24, wxMOD_CONTROL, false}, {WXK_LEFT, wxMOD_NONE, true}, {WXK_END, wxMOD_SHIFT, true},
        {WXK_DELETE, wxMOD_NONE, true}, {WXK_INSERT, wxMOD_SHIFT, true}, {3, wxMOD_CONTROL, true},
    };
    for (const Key& key : keys) EXPECT_EQ(CLockedEdit::PassesKey(key.code, key.modifiers), key.passes) << key.code;

    // Real keys from the display. With no window manager the keyboard goes to the
    // window under the pointer, and only once the server has mapped it, which on a
    // busy machine takes a while: the keys the edit hears are counted and waited
    // for, so that an unchanged text means the typing was refused, not lost.
    auto* edit = Put(new CLockedEdit(panel_, wxID_ANY, "line one", wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE));
    int heard = 0;
    edit->Bind(wxEVT_KEY_DOWN, [&](wxKeyEvent& e) {
        ++heard;
        e.Skip();
    });
    wxUIActionSimulator sim;
    ASSERT_TRUE(WaitUntil([&] { return edit->IsShownOnScreen(); }));
    sim.MouseMove(edit->GetScreenRect().GetPosition() + wxPoint(5, 5));
    edit->SetFocus();
    edit->SetInsertionPointEnd();
    bool reached = false;
    for (int attempt = 0; attempt < 60 && !reached; ++attempt) {
        sim.Char(WXK_END); // a caret key: harmless however often it arrives
        reached = WaitUntil([&] { return heard > 0; }, 0.5);
    }
    ASSERT_TRUE(reached) << "the edit never heard a key";
    WaitUntil([] { return false; }, 0.1); // late copies of the probe
    const int before = heard;
    sim.Text("xyz");
    sim.Char(WXK_BACK);
    ASSERT_TRUE(WaitUntil([&] { return heard >= before + 4; }));
    EXPECT_EQ(edit->GetValue(), "line one");
    // A caret key still moves the caret.
    EXPECT_EQ(edit->GetInsertionPoint(), 8);
    sim.Char(WXK_LEFT);
    ASSERT_TRUE(WaitUntil([&] { return heard >= before + 5; }));
    EXPECT_TRUE(WaitUntil([&] { return edit->GetInsertionPoint() == 7; }, 5));
}

TEST_F(ControlsTest, ListBoxExtentAndThePumpThatRunsNoPostedWork)
{
    auto* box = Put(new wxListBox(panel_, wxID_ANY));
    EXPECT_EQ(UpdateHorizontalExtent(box), 0);
    box->Append("short");
    box->Append("a much longer entry of the list");
    wxClientDC dc(box);
    dc.SetFont(box->GetFont());
    EXPECT_EQ(UpdateHorizontalExtent(box), dc.GetTextExtent("a much longer entry of the list").x + dc.GetCharWidth());

    // Work posted from another thread waits for the main loop.
    bool ran = false;
    std::thread poster([&] { frame_->CallAfter([&] { ran = true; }); });
    poster.join();
    EXPECT_EQ(PumpMessages(frame_), 0);
    EXPECT_FALSE(ran);
    EXPECT_EQ(PumpMessages(nullptr), 0);
    Settle();
    EXPECT_TRUE(ran);
}

} // namespace

// Messages and listing lines are the model's Windows-1252 text that may name
// a path's UTF-8 bytes: each shows as what it is.
TEST(CoreText, MessageLinesShowPathsAsUtf8AndModelTextAsWindows1252)
{
    struct Case {
        const char* name;
        std::string bytes;
        wxString shown;
    };
    const Case cases[] = {
        {"ascii", "Model file updated: /tmp/a.quarb", "Model file updated: /tmp/a.quarb"},
        {"a path outside ascii", "Model file updated: /tmp/T\xc3\xbcrme \xe5\xa1\x94/a.quarb",
         wxString::FromUTF8("Model file updated: /tmp/T\xc3\xbcrme \xe5\xa1\x94/a.quarb")},
        {"model text: degrees and a euro sign", "Angle 45\xb0, cost \x80", wxString(L"Angle 45\u00b0, cost \u20ac")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FromMessageText(c.bytes), c.shown);
    }
}

// A list's columns hold their headings and the cells in view: each is its own
// width widened to its texts (a bold cell measured bold), and comes back to
// its own width when the long text is gone; the own widths stay as given.
TEST_F(ControlsTest, QuickListFitsItsColumnsToTheirHeadingsAndTheCellsInView)
{
    auto* list = Put(new CQuickList(panel_));
    list->AppendColumn("Member", wxLIST_FORMAT_LEFT, 60);
    list->AppendColumn("Worker Stress", wxLIST_FORMAT_RIGHT, 40);
    wxString first = "BR2 - L3-1/2x3-1/2x1/4";
    list->onGetCell = [&first](QuickListCell& cell) {
        cell.text = cell.column == 0 ? (cell.row == 0 ? first : wxString("L3x3x3/16")) : wxString("1.150");
        cell.bold = cell.column == 1;
    };
    list->SetItemCount(3);
    list->FitColumns();
    const auto width = [list](const wxString& text, bool bold) {
        return TextLineWidth(*list, text, bold ? list->GetFont().Bold() : list->GetFont());
    };
    EXPECT_GE(list->GetColumnWidth(0), width(first, false) + 4);
    EXPECT_GE(list->GetColumnWidth(1), width("Worker Stress", false) + 10);
    EXPECT_GE(list->GetColumnWidth(1), width("1.150", true) + 4);
    EXPECT_EQ(list->OwnColumnWidths(), (std::vector<int>{60, 40}));
    first = "BR2";
    list->FitColumns();
    EXPECT_EQ(list->GetColumnWidth(0), std::max({60, width("Member", false) + kListHeadingMargin,
                                                 width("L3x3x3/16", false) + kListCellMargin}));
    // A width the owner sets is the column's own.
    list->SetColumnWidth(0, 200);
    list->FitColumns();
    EXPECT_EQ(list->GetColumnWidth(0), 200);
    EXPECT_EQ(list->OwnColumnWidths()[0], 200);
    // A width the user chose stays as chosen, however narrow.
    list->SetColumnWidth(1, 30);
    list->KeepUserWidth(1);
    list->FitColumns();
    EXPECT_EQ(list->GetColumnWidth(1), 30);
}

// A tool strip's rows wrap: every tool stands inside the strip at any width,
// the rows' height grows as the width shrinks, a group stays on one row where
// it fits one; a click sends the tool's command, a check tool toggles, and the
// update events enable and check the tools.
TEST_F(ControlsTest, ToolStripWrapsSoThatEveryToolShows)
{
    auto* strip = new CToolStrip(panel_);
    strip->AddTool(1, "Substructure", "Substructure", true);
    strip->AddSeparator();
    strip->AddCaption("Load Case");
    for (int id : {2, 3, 4, 5}) strip->AddTool(id, id == 4 ? "Track" : "Previous", "tool", id == 4);
    strip->AddSeparator();
    strip->AddTool(6, "Measure joint to member", "Display distance between joint and member");
    frame_->Show();
    Settle();
    const int oneRow = strip->HeightFor(2000);
    int last = oneRow;
    for (int width : {2000, 400, 250, 120}) {
        SCOPED_TRACE(width);
        const int height = strip->HeightFor(width);
        EXPECT_GE(height, last);
        last = height;
        strip->SetSize(0, 0, width, height);
        Settle(2);
        EXPECT_EQ(strip->GetBestHeight(width), height);
        for (int id = 1; id <= 6; ++id) {
            const wxRect r = strip->GetToolRect(id);
            EXPECT_FALSE(r.IsEmpty()) << id;
            // A tool wider than the strip stands alone on its row.
            if (r.width + 4 <= width) {
                EXPECT_TRUE(wxRect(0, 0, width, height).Contains(r)) << id;
            }
        }
        // The Load Case group on one row where it fits one.
        if (width >= 400) {
            EXPECT_EQ(strip->GetToolRect(2).y, strip->GetToolRect(5).y);
        }
    }
    EXPECT_EQ(strip->HeightFor(2000), oneRow);
    EXPECT_GT(strip->HeightFor(120), 3 * oneRow);

    std::vector<std::pair<int, int>> sent;
    strip->Bind(wxEVT_TOOL, [&sent](wxCommandEvent& e) { sent.emplace_back(e.GetId(), e.GetInt()); });
    bool enabled = true;
    strip->Bind(wxEVT_UPDATE_UI, [&enabled](wxUpdateUIEvent& e) {
        if (e.GetId() == 3) e.Enable(enabled);
        if (e.GetId() == 1) e.Check(true);
    });
    strip->ClickTool(4);
    strip->ClickTool(4);
    strip->ClickTool(2);
    EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{{4, 1}, {4, 0}, {2, 0}}));
    strip->UpdateWindowUI();
    EXPECT_TRUE(strip->GetToolState(1));
    enabled = false;
    strip->UpdateWindowUI();
    EXPECT_FALSE(strip->GetToolEnabled(3));
    sent.clear();
    strip->ClickTool(3);
    EXPECT_TRUE(sent.empty()) << "a disabled tool sends nothing";
}
