#pragma once
// CToolStrip: a tool bar whose tools wrap. Its tools are flat text faces in
// groups (a group: an optional caption and the tools up to the next
// separator); they stand in rows as wide as the strip, a group kept on one row
// where it fits one, so that every tool shows at any width and none waits in an
// overflow menu. A tool has a face (its text), a tooltip and a long help, and
// is a plain or a check tool.
//
// It behaves as a tool bar to its owner: a click sends wxEVT_TOOL with the
// tool's id (a check tool's new state in the event's int), handled by the
// strip's own handlers first; the tools' enabled and checked states come from
// wxEVT_UPDATE_UI events with the tool's id, asked at idle time as a tool bar
// asks (UpdateWindowUI). The owner places it: HeightFor(width) is the height
// its rows take at a width (GetBestHeight(width) says the same).
//
// User-interface thread only.

#include <wx/control.h>

#include <vector>

class CToolStrip : public wxControl {
public:
    explicit CToolStrip(wxWindow* parent, wxWindowID id = wxID_ANY);

    void AddTool(int id, const wxString& face, const wxString& tooltip, bool check = false,
                 const wxString& longHelp = wxString());
    // Ends a group: the next tools start a new one.
    void AddSeparator();
    // A caption that stands before the tools of the group it opens.
    void AddCaption(const wxString& text);

    // The height the rows take at this width (one row at least).
    int HeightFor(int width) const;
    std::size_t GetToolsCount() const;
    bool HasTool(int id) const;
    bool GetToolState(int id) const;
    void ToggleTool(int id, bool checked);
    bool GetToolEnabled(int id) const;
    void EnableTool(int id, bool enabled);
    wxString GetToolShortHelp(int id) const;
    wxString GetToolLongHelp(int id) const;
    wxString GetToolFace(int id) const;
    // Where the tool stands in the strip's client area (empty for an unknown id).
    wxRect GetToolRect(int id) const;
    // Clicks the tool as the mouse does (nothing for a disabled tool).
    void ClickTool(int id);

    // Asks every tool's state (the update events of a tool bar).
    void UpdateWindowUI(long flags = wxUPDATE_UI_NONE) override;
    bool AcceptsFocus() const override { return false; }

protected:
    wxSize DoGetBestClientSize() const override;
    int DoGetBestClientHeight(int width) const override;

private:
    struct Item {
        enum class Kind { Tool, Caption, Separator } kind = Kind::Tool;
        int id = 0;
        wxString face;
        wxString tooltip;
        wxString longHelp;
        bool check = false;
        bool checked = false;
        bool enabled = true;
        wxSize size;  // of the face, margins included
        wxRect rect;  // where it stands, after Arrange
    };
    // Places every item for the width; the height the rows take.
    int Arrange(int width, std::vector<wxRect>* rects) const;
    void Relayout();
    Item* Find(int id);
    const Item* Find(int id) const;
    int ToolAt(const wxPoint& point) const;
    void Measure(Item& item) const;
    void OnPaint();
    void OnMouse(wxMouseEvent& event);

    std::vector<Item> items_;
    int hot_ = -1;      // the item under the mouse
    int pressed_ = -1;  // the item the left button went down on
};
