#include "ui/controls/ColorListCtrl.h"

#include "ui/ResizableDialog.h"
#include "ui/CoreText.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>

namespace {

wxColour FromColorRef(ColorRef c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

} // namespace

CColorListCtrl::CColorListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxListView(parent, id, pos, size, wxLC_REPORT | wxLC_VIRTUAL | wxLC_NO_HEADER | wxLC_SINGLE_SEL)
{
    SetFont(wxFont(wxFontInfo(9).Family(wxFONTFAMILY_TELETYPE).FaceName(CourierNewFace())));
    {
        wxClientDC dc(this);
        dc.SetFont(GetFont());
        charWidth_ = std::max(1, dc.GetTextExtent("A").x);
        // A glyph's advance is fractional (7.2 pixels for a 9-point font at 96
        // dots per inch) while a single character's extent is rounded: the
        // width of a long run gives the advance a long line is drawn with. The
        // widest glyph, so that a proportional stand-in font is not cut either.
        const int run = 100;
        drawnCharWidth_ = std::max<double>(charWidth_, dc.GetTextExtent(wxString(run, 'W')).x / double(run));
    }
    model_.SetCharWidth(charWidth_);
    AppendColumn(wxString(), wxLIST_FORMAT_LEFT, 100);
    SetItemCount(0);

    // Posted lines wake this thread once per batch.
    std::weak_ptr<std::atomic<bool>> pending = wakePending_;
    model_.Inbox().SetWaker([this, pending] {
        const auto flag = pending.lock();
        if (flag && !flag->exchange(true)) CallAfter([this] { TakePosted(); });
    });
    // The double click ends here: nothing happens and the parent hears nothing.
    Bind(wxEVT_LIST_ITEM_ACTIVATED, [](wxListEvent&) {});
    // The rows are painted here, so that a selected line keeps its own colour on
    // the selection background (the generic list would paint it in the
    // selection's text colour).
    for (wxWindow* child : GetChildren())
        if (child->GetName() == "panel") rows_ = child;
    if (rows_) rows_->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxPaintDC dc(rows_);
        PaintRows(dc);
    });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        e.Skip();
        FitColumn();
    });
}

CColorListCtrl::~CColorListCtrl() { model_.Inbox().SetWaker(nullptr); }

long CColorListCtrl::TopRow() const { return GetItemCount() > 0 ? GetTopItem() : 0; }

bool CColorListCtrl::FollowsNewLine(bool keepScroll) const
{
    // A scroll to the bottom is on its way: the view is at the bottom.
    if (scrollPending_ && !keepScroll) return true;
    const long count = GetItemCount();
    const long limit = std::max<long>(0, count - std::max(1, GetCountPerPage()));
    return CColorListModel::FollowsNewLine(keepScroll, static_cast<int>(TopRow()), static_cast<int>(limit));
}

void CColorListCtrl::FitColumn()
{
    // The widest line as drawn: its characters at their drawn advance, after
    // the 2-pixel indent of PaintRows and with a small margin at its end.
    const int chars = std::max(0, model_.HorizontalExtent() - 1) / charWidth_;
    const int drawn = chars > 0 ? static_cast<int>(std::ceil(chars * drawnCharWidth_)) + 6 : 0;
    const int width = std::max({model_.HorizontalExtent(), drawn, GetClientSize().x});
    if (GetColumnCount() > 0 && GetColumnWidth(0) != width) SetColumnWidth(0, width);
}

void CColorListCtrl::ShowRows(bool follow)
{
    const long count = static_cast<long>(model_.Shown().size());
    if (GetItemCount() != count) SetItemCount(count);
    FitColumn();
    // Scrolling makes the toolkit recompute its scroll bars: one scroll to the
    // last followed row serves every line added before this thread is idle again.
    if (follow && count > 0) {
        scrollTarget_ = count - 1;
        if (!scrollPending_) {
            scrollPending_ = true;
            scrollFrom_ = TopRow();
            CallAfter([this] { ScrollToNewLine(); });
        }
    }
    Refresh();
}

void CColorListCtrl::ScrollToNewLine()
{
    if (!scrollPending_) return;
    scrollPending_ = false;
    // A view moved meanwhile (by the user or the caller) stays where it was put,
    // and lines added with the position kept are not scrolled to.
    if (TopRow() != scrollFrom_) return;
    const long count = GetItemCount();
    if (count > 0) EnsureVisible(std::min(scrollTarget_, count - 1));
}

int CColorListCtrl::AddLine(const std::string& text, ColorRef colour, bool keepScroll, int level)
{
    const bool follow = FollowsNewLine(keepScroll);
    const std::size_t before = model_.Shown().size();
    const int index = model_.AddLine(text, colour, level);
    if (model_.Shown().size() != before) ShowRows(follow);
    return index;
}

int CColorListCtrl::AddLine(const ProgressLine& line, bool keepScroll)
{
    return AddLine(line.Text, CColorListModel::ColourOf(line.Colour), keepScroll, static_cast<int>(line.Level));
}

void CColorListCtrl::SetDisplayLevel(int level)
{
    if (level == model_.DisplayLevel()) return;
    model_.SetDisplayLevel(level);
    scrollPending_ = false;
    // Rows now stand for other lines: nothing stays selected.
    for (long row = GetFirstSelected(); row != -1; row = GetNextSelected(row)) Select(row, false);
    ShowRows(false);
}

void CColorListCtrl::ClearAll()
{
    model_.ClearAll();
    scrollPending_ = false;
    for (long row = GetFirstSelected(); row != -1; row = GetNextSelected(row)) Select(row, false);
    ShowRows(false);
}

void CColorListCtrl::TakePosted()
{
    wakePending_->store(false);
    const bool follow = FollowsNewLine(false);
    const std::size_t before = model_.Shown().size();
    if (!model_.TakePosted()) return;
    // A posted Clear may have emptied the list: a shorter list is followed to its end.
    ShowRows(follow || model_.Shown().size() < before);
}

wxString CColorListCtrl::OnGetItemText(long item, long) const
{
    const auto& shown = model_.Shown();
    if (item < 0 || static_cast<std::size_t>(item) >= shown.size()) return wxString();
    return FromCoreText(shown[static_cast<std::size_t>(item)].Text);
}

wxItemAttr* CColorListCtrl::OnGetItemAttr(long item) const
{
    const auto& shown = model_.Shown();
    if (item < 0 || static_cast<std::size_t>(item) >= shown.size()) return nullptr;
    attr_.SetTextColour(FromColorRef(shown[static_cast<std::size_t>(item)].Colour));
    return &attr_;
}

void CColorListCtrl::PaintRows(wxDC& dc)
{
    const wxSize client = rows_->GetClientSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
    dc.DrawRectangle(0, 0, client.x, client.y);
    const auto& shown = model_.Shown();
    const long count = std::min<long>(GetItemCount(), static_cast<long>(shown.size()));
    if (count == 0) return;
    dc.SetFont(GetFont());
    const wxBrush highlight(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
    const long first = std::max(0L, GetTopItem());
    const long last = std::min(count - 1, first + GetCountPerPage() + 1);
    for (long row = first; row <= last; ++row) {
        wxRect rect;
        if (!GetItemRect(row, rect)) continue;
        // Rows are placed in the list; the rows' window may lie below a header.
        if (rows_ != this) rect.Offset(-rows_->GetPosition());
        rect.width = std::max(rect.width, client.x - rect.x);
        if (IsSelected(row)) {
            dc.SetBrush(highlight);
            dc.DrawRectangle(rect);
        }
        const ColorListLine& line = shown[static_cast<std::size_t>(row)];
        dc.SetTextForeground(FromColorRef(line.Colour));
        const wxString text = FromCoreText(line.Text);
        dc.DrawText(text, rect.x + 2, rect.y + (rect.height - dc.GetCharHeight()) / 2);
    }
}
