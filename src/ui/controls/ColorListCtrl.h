#pragma once
// CColorListCtrl: the list of coloured progress and message lines (the analysis
// pane's output, the report and optimisation logs) over CColorListModel. It is a
// virtual one-column report list: it stores no rows of its own and asks the model
// for the text and colour of the rows it paints, so 200,000 lines cost only the
// model's vectors. Lines are shown in a 9-point fixed-pitch font; the column is
// as wide as the widest line shown so far is drawn (the model's horizontal
// extent in characters at the font's drawn advance), which gives the horizontal
// scroll range, so that every line can be read to its end. A new line scrolls the list to the bottom
// unless the user has scrolled more than 5 lines up or the caller keeps the
// scroll position. A selected line keeps its own colour on the selection
// background. A double click does nothing and is not passed on.
//
// User-interface thread: AddLine, SetDisplayLevel, ClearAll. Any thread:
// Output(), an IProgressOutput whose lines are applied on the user-interface
// thread shortly after (in batches). The owner stops every thread that writes
// to Output() before the control is destroyed.

#include "app/ColorList.h"

#include <wx/listctrl.h>

#include <atomic>
#include <memory>

class CColorListCtrl : public wxListView {
public:
    explicit CColorListCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                            const wxSize& size = wxDefaultSize);
    ~CColorListCtrl() override;

    // Keeps the line and shows it when its level does not exceed the display
    // level. The index of the shown row; 0 when the line is kept but not shown.
    int AddLine(const std::string& text, ColorRef colour, bool keepScroll = false, int level = 1);
    int AddLine(const ProgressLine& line, bool keepScroll = false);
    // Refills the rows from the kept lines; the scroll position is not adjusted.
    void SetDisplayLevel(int level);
    int DisplayLevel() const { return model_.DisplayLevel(); }
    // The colours posted red and blue lines are shown in.
    void SetLineColours(ColorRef red, ColorRef blue) { model_.SetLineColours(red, blue); }
    // Forgets every line and the horizontal extent. (Hides wxListView::ClearAll,
    // which would also delete the column.)
    void ClearAll();

    // For worker threads: Clear and AddLine are posted and applied on the
    // user-interface thread.
    IProgressOutput& Output() { return model_; }
    // Applies what was posted now (the control also does it by itself).
    void TakePosted();
    // Forgets what was posted and not yet applied.
    void DropPosted() { model_.Inbox().Take(); }

    const CColorListModel& Model() const { return model_; }
    int CharWidth() const { return charWidth_; }
    // The row at the top of the view.
    long TopRow() const;
    // The window that paints the rows.
    wxWindow* RowsWindow() const { return rows_ ? rows_ : const_cast<CColorListCtrl*>(this); }

    // Paints the visible rows as the rows' window shows them (its paint handler
    // calls this; tests paint into a bitmap of the window's size).
    void PaintRows(wxDC& dc);

protected:
    wxString OnGetItemText(long item, long column) const override;
    wxItemAttr* OnGetItemAttr(long item) const override;

private:
    // After rows were appended: new count, column width, and the scroll to the
    // bottom when the view followed.
    void ShowRows(bool follow);
    bool FollowsNewLine(bool keepScroll) const;
    void ScrollToNewLine();
    void FitColumn();
    wxWindow* rows_ = nullptr;
    // A character's advance as long lines are drawn (at least charWidth_).
    double drawnCharWidth_ = 1;
    // A scroll to the last followed row, made once the events are next handled.
    bool scrollPending_ = false;
    long scrollTarget_ = 0;
    long scrollFrom_ = 0;

    CColorListModel model_;
    mutable wxItemAttr attr_;
    int charWidth_ = 8;
    // One wake-up at a time travels to the user-interface thread.
    std::shared_ptr<std::atomic<bool>> wakePending_ = std::make_shared<std::atomic<bool>>(false);
};
