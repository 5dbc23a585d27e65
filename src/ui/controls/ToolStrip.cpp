/*
 * Lays out and draws text buttons that wrap into rows, and turns mouse clicks on them into tool
 * events. Each item is measured once when added; Arrange alone decides positions, and Relayout
 * stores them for painting and hit testing, while the size queries run it without touching the
 * items. The hovered and pressed items are kept as indexes into items_, which stay valid because
 * items are only appended. Clicks, the owner's calls and the update events all end in the same
 * item flags, which OnPaint reads.
 */
#include "ui/controls/ToolStrip.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>

namespace {

// Pixels around the rows, between tools, between groups (a separator stands in
// the middle of that gap) and between rows; a face's margins around its text.
constexpr int kPad = 2;
constexpr int kToolGap = 2;
constexpr int kGroupGap = 9;
constexpr int kRowGap = 2;
constexpr int kFaceX = 6;
constexpr int kFaceY = 4;
constexpr int kCaptionX = 3;

// Moves each channel from a towards b by the fraction t: 200 and 100 at 0.5 give 150. Keep t
// within 0 to 1 so that the result fits a byte.
wxColour Blend(const wxColour& a, const wxColour& b, double t)
{
    const auto mix = [t](unsigned char x, unsigned char y) {
        return static_cast<unsigned char>(x + (static_cast<int>(y) - static_cast<int>(x)) * t);
    };
    return wxColour(mix(a.Red(), b.Red()), mix(a.Green(), b.Green()), mix(a.Blue(), b.Blue()));
}

} // namespace

CToolStrip::CToolStrip(wxWindow* parent, wxWindowID id)
{
    // Set before Create because some ports take this style only on a window not yet created;
    // wxAutoBufferedPaintDC in OnPaint expects it.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, wxDefaultValidator, "toolstrip");
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) { OnPaint(); });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        Relayout();
        e.Skip();
    });
    for (const auto& type : {wxEVT_MOTION, wxEVT_LEAVE_WINDOW, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK})
        Bind(type, &CToolStrip::OnMouse, this);
}

// Uses the font in force when the item is added, so set the font before adding items. An empty
// face is measured as "X" to keep the height of a text line; a separator takes that height but no
// width.
void CToolStrip::Measure(Item& item) const
{
    int x = 0, y = 0;
    GetTextExtent(item.face.empty() ? wxString("X") : item.face, &x, &y);
    if (item.kind == Item::Kind::Tool) item.size = wxSize(x + 2 * kFaceX, y + 2 * kFaceY);
    else if (item.kind == Item::Kind::Caption) item.size = wxSize(x + 2 * kCaptionX, y + 2 * kFaceY);
    else item.size = wxSize(0, y + 2 * kFaceY);
}

void CToolStrip::AddTool(int id, const wxString& face, const wxString& tooltip, bool check, const wxString& longHelp)
{
    Item item;
    item.id = id;
    item.face = face;
    item.tooltip = tooltip;
    item.longHelp = longHelp;
    item.check = check;
    Measure(item);
    items_.push_back(item);
    InvalidateBestSize();
    Relayout();
}

void CToolStrip::AddSeparator()
{
    Item item;
    item.kind = Item::Kind::Separator;
    Measure(item);
    items_.push_back(item);
    InvalidateBestSize();
    Relayout();
}

void CToolStrip::AddCaption(const wxString& text)
{
    Item item;
    item.kind = Item::Kind::Caption;
    item.face = text;
    Measure(item);
    items_.push_back(item);
    InvalidateBestSize();
    Relayout();
}

// Fills rows group by group and returns the height with both margins. rects may be null when only
// the height is wanted; otherwise it gets one rectangle per item, at the same index. All rows are
// as high as the tallest item. Tools 40 and 30 wide make a group of 72: they stand at x 2 and 44,
// the separator's line at 78, and the next group starts at 83.
int CToolStrip::Arrange(int width, std::vector<wxRect>* rects) const
{
    int rowHeight = 0;
    for (const Item& item : items_) rowHeight = std::max(rowHeight, item.size.y);
    if (rects) rects->assign(items_.size(), wxRect());
    const int right = std::max(width - kPad, kPad + 1);
    int x = kPad;
    int y = kPad;
    bool rowEmpty = true;
    const auto newRow = [&] {
        x = kPad;
        y += rowHeight + kRowGap;
        rowEmpty = true;
    };
    const auto place = [&](std::size_t i) {
        if (rects) (*rects)[i] = wxRect(x, y, items_[i].size.x, rowHeight);
        x += items_[i].size.x + kToolGap;
        rowEmpty = false;
    };
    std::size_t i = 0;
    while (i < items_.size()) {
        // One group: the items up to the next separator.
        std::size_t end = i;
        int groupWidth = 0;
        while (end < items_.size() && items_[end].kind != Item::Kind::Separator) {
            groupWidth += items_[end].size.x + (end > i ? kToolGap : 0);
            ++end;
        }
        // x already lies one tool gap past the last tool, so only the rest of the group gap is
        // added: 9 - 2 = 7.
        const int gap = rowEmpty ? 0 : kGroupGap - kToolGap;
        if (!rowEmpty && x + gap + groupWidth > right) newRow();
        else x += gap;
        // The rowEmpty test in this loop lets a tool wider than the strip stick out of its row
        // instead of leaving an empty row before it.
        for (std::size_t k = i; k < end; ++k) {
            // A group wider than a row breaks between its tools.
            if (!rowEmpty && x + items_[k].size.x > right) newRow();
            place(k);
        }
        if (end < items_.size() && rects) {
            // The separator's line, in the gap after its group.
            (*rects)[end] = wxRect(x - kToolGap + (kGroupGap - 1) / 2, y, 1, rowHeight);
        }
        i = end + 1;
    }
    return y + (items_.empty() ? 0 : rowHeight) + kPad;
}

int CToolStrip::HeightFor(int width) const { return Arrange(width, nullptr); }

void CToolStrip::Relayout()
{
    std::vector<wxRect> rects;
    Arrange(GetClientSize().x, &rects);
    for (std::size_t i = 0; i < items_.size(); ++i) items_[i].rect = rects[i];
    Refresh();
}

wxSize CToolStrip::DoGetBestClientSize() const
{
    // Every tool on one row.
    int width = 0;
    std::vector<wxRect> rects;
    // About a million pixels of width keeps the items on one row. GetRight is the last pixel
    // inside a rectangle, hence the 1 added below.
    const int height = Arrange(1 << 20, &rects);
    for (const wxRect& r : rects)
        if (!r.IsEmpty()) width = std::max(width, r.GetRight() + 1);
    return wxSize(width + kPad, height);
}

int CToolStrip::DoGetBestClientHeight(int width) const { return HeightFor(width); }

// Captions and separators keep the id 0, so the kind is tested too. With duplicate ids the first
// tool added answers. The pointer leads into items_ and must not be kept across an Add call.
CToolStrip::Item* CToolStrip::Find(int id)
{
    for (Item& item : items_)
        if (item.kind == Item::Kind::Tool && item.id == id) return &item;
    return nullptr;
}

const CToolStrip::Item* CToolStrip::Find(int id) const { return const_cast<CToolStrip*>(this)->Find(id); }

std::size_t CToolStrip::GetToolsCount() const
{
    return static_cast<std::size_t>(
        std::count_if(items_.begin(), items_.end(), [](const Item& item) { return item.kind == Item::Kind::Tool; }));
}

bool CToolStrip::HasTool(int id) const { return Find(id) != nullptr; }

bool CToolStrip::GetToolState(int id) const
{
    const Item* item = Find(id);
    return item && item->checked;
}

// Sends no event, unlike ClickTool. Unknown ids and plain tools are ignored.
void CToolStrip::ToggleTool(int id, bool checked)
{
    if (Item* item = Find(id); item && item->check && item->checked != checked) {
        item->checked = checked;
        Refresh();
    }
}

bool CToolStrip::GetToolEnabled(int id) const
{
    const Item* item = Find(id);
    return item && item->enabled;
}

void CToolStrip::EnableTool(int id, bool enabled)
{
    if (Item* item = Find(id); item && item->enabled != enabled) {
        item->enabled = enabled;
        Refresh();
    }
}

wxString CToolStrip::GetToolShortHelp(int id) const
{
    const Item* item = Find(id);
    return item ? item->tooltip : wxString();
}

wxString CToolStrip::GetToolLongHelp(int id) const
{
    const Item* item = Find(id);
    return item ? item->longHelp : wxString();
}

wxString CToolStrip::GetToolFace(int id) const
{
    const Item* item = Find(id);
    return item ? item->face : wxString();
}

wxRect CToolStrip::GetToolRect(int id) const
{
    const Item* item = Find(id);
    return item ? item->rect : wxRect();
}

// The new state is stored before the event goes out, so a handler calling GetToolState already
// sees it. item isn't used after the event, because a handler that adds tools can move the
// vector's elements.
void CToolStrip::ClickTool(int id)
{
    Item* item = Find(id);
    if (!item || !item->enabled) return;
    if (item->check) item->checked = !item->checked;
    const bool checked = item->checked;
    Refresh();
    wxCommandEvent event(wxEVT_TOOL, id);
    event.SetEventObject(this);
    event.SetInt(checked ? 1 : 0);
    ProcessWindowEvent(event);
}

void CToolStrip::UpdateWindowUI(long)
{
    // Only the tools are asked: the owners' handlers answer for their tools'
    // ids, never for the strip itself.
    bool changed = false;
    // Handlers must not add items during this loop, which holds a reference into items_. A tool
    // whose event nobody handles, or whose handler leaves a state unset, keeps what it had.
    for (Item& item : items_) {
        if (item.kind != Item::Kind::Tool) continue;
        wxUpdateUIEvent event(item.id);
        event.SetEventObject(this);
        if (!GetEventHandler()->ProcessEvent(event)) continue;
        if (event.GetSetEnabled() && event.GetEnabled() != item.enabled) {
            item.enabled = event.GetEnabled();
            changed = true;
        }
        if (item.check && event.GetSetChecked() && event.GetChecked() != item.checked) {
            item.checked = event.GetChecked();
            changed = true;
        }
    }
    if (changed) Refresh();
}

int CToolStrip::ToolAt(const wxPoint& point) const
{
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].kind == Item::Kind::Tool && items_[i].rect.Contains(point)) return static_cast<int>(i);
    return -1;
}

// A click needs press and release on the same enabled tool. The mouse isn't captured: leaving the
// strip drops the press, so returning with the button still down and letting go clicks nothing.
void CToolStrip::OnMouse(wxMouseEvent& event)
{
    const int at = event.Leaving() ? -1 : ToolAt(event.GetPosition());
    if (at != hot_) {
        hot_ = at;
        if (at >= 0) SetToolTip(items_[static_cast<std::size_t>(at)].tooltip);
        else UnsetToolTip();
        Refresh();
    }
    // The second press of a quick pair arrives as a double click, not as a button-down, and would
    // be lost if it didn't count as a press.
    if (event.LeftDown() || event.LeftDClick()) {
        pressed_ = at >= 0 && items_[static_cast<std::size_t>(at)].enabled ? at : -1;
        Refresh();
    } else if (event.LeftUp()) {
        const int pressed = pressed_;
        pressed_ = -1;
        Refresh();
        if (pressed >= 0 && pressed == at) ClickTool(items_[static_cast<std::size_t>(pressed)].id);
    } else if (event.Leaving()) {
        // No repaint is asked for here: the pressed look needs hot_ as well, and the change of
        // hot_ above has already asked.
        pressed_ = -1;
    }
    event.Skip();
}

void CToolStrip::OnPaint()
{
    wxAutoBufferedPaintDC dc(this);
    const wxColour back = GetBackgroundColour();
    dc.SetBackground(wxBrush(back));
    dc.Clear();
    dc.SetFont(GetFont());
    const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
    const wxColour grey = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    const wxColour edge = Blend(back, text, 0.3);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if (item.rect.IsEmpty()) continue;
        if (item.kind == Item::Kind::Separator) {
            dc.SetPen(wxPen(edge));
            // DrawLine leaves out its end point, so GetBottom() - 2 keeps 3 pixels clear below the
            // line, as there are above it.
            dc.DrawLine(item.rect.x, item.rect.y + 3, item.rect.x, item.rect.GetBottom() - 2);
            continue;
        }
        if (item.kind == Item::Kind::Caption) {
            dc.SetTextForeground(text);
            dc.DrawLabel(item.face, item.rect, wxALIGN_CENTRE);
            continue;
        }
        // A face: a flat button, lit under the mouse, pressed while checked.
        const bool hot = static_cast<int>(i) == hot_ && item.enabled;
        const bool pressed = static_cast<int>(i) == pressed_ && hot;
        // The order matters: checked replaces the plain fill, hot tints whichever of the two it
        // finds, and pressed replaces them all.
        wxColour fill = Blend(back, *wxWHITE, 0.45);
        if (item.checked) fill = Blend(back, highlight, 0.35);
        if (hot) fill = Blend(fill, highlight, 0.2);
        if (pressed) fill = Blend(back, highlight, 0.5);
        dc.SetBrush(wxBrush(fill));
        dc.SetPen(wxPen(item.checked || hot ? Blend(back, highlight, 0.8) : edge));
        dc.DrawRoundedRectangle(item.rect, 3);
        dc.SetTextForeground(item.enabled ? text : grey);
        dc.DrawLabel(item.face, item.rect, wxALIGN_CENTRE);
    }
}
