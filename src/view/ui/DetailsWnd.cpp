/*
 * Shows detail lines under a strip of mode tools. The mode lives in the presenter's
 * CDetailsPaneState; a tool click, a reset, a change of visibility or a presenter notice empties
 * the list, so lines of an earlier mode do not linger. New lines arrive through ShowLines.
 */
#include "view/ui/DetailsWnd.h"

#include "ui/CoreText.h"
#include "ui/controls/SmallControls.h"
#include "ui/controls/ToolStrip.h"
#include "model/Services.h"

#include <wx/font.h>
#include <wx/listbox.h>

#include <algorithm>

CDetailsWnd::CDetailsWnd(wxWindow* parent, CUpdateManager* updates, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxSize(300, 200)), presenter_(updates)
{
    toolbar_ = new CToolStrip(this);
    for (const DetailsModeInfo& mode : CDetailsPaneState::Modes()) {
        // The mode's id serves as the tool's id, so a click's id can go straight to ChooseMode.
        toolbar_->AddTool(mode.id, mode.label, mode.description, true, mode.description);
        if (mode.separatorAfter) toolbar_->AddSeparator();
    }
    list_ = new wxListBox(this, 1, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE | wxLB_HSCROLL);
    list_->SetFont(wxFont(wxFontInfo(9).Family(wxFONTFAMILY_MODERN).FaceName("MS Shell Dlg").Weight(500)));
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        AdjustLayout();
        e.Skip();
    });
    AdjustLayout();

    toolbar_->Bind(wxEVT_TOOL, [this](wxCommandEvent& e) { ChooseMode(e.GetId()); });
    toolbar_->Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
        // An unset documentOpen counts as no open document.
        const bool open = documentOpen && documentOpen();
        e.Enable(State().IsEnabled(open));
        e.Check(State().IsChecked(e.GetId(), open));
    });
    ClearLines();
    presenter_.onChanged = [this](UpdateMessageCode) { ClearLines(); };
}

CDetailsWnd::~CDetailsWnd()
{
    // Detaches while the list still exists, since onChanged reaches into it.
    DetachUpdates();
}

void CDetailsWnd::DetachUpdates()
{
    presenter_.Detach();
}

void CDetailsWnd::RecomputeExtent() { UpdateHorizontalExtent(list_); }

void CDetailsWnd::AdjustLayout()
{
    const wxSize client = GetClientSize();
    const int tools = toolbar_->HeightFor(client.x);
    toolbar_->SetSize(0, 0, client.x, tools);
    // In a pane lower than the strip the list gets height 0, not a negative one.
    list_->SetSize(0, tools, client.x, std::max(0, client.y - tools));
}

void CDetailsWnd::ClearLines()
{
    list_->Clear();
    RecomputeExtent();
}

void CDetailsWnd::ShowLines(const StringList* lines)
{
    if (!lines) return;
    // Frozen so that the list is not repainted for each line; the extent is measured once all are
    // in.
    list_->Freeze();
    list_->Clear();
    for (const std::string& line : *lines) list_->Append(FromCoreText(line));
    list_->Thaw();
    RecomputeExtent();
}

void CDetailsWnd::ChooseMode(int id)
{
    State().ChooseMode(id);
    ClearLines();
    toolbar_->UpdateWindowUI();
}

void CDetailsWnd::Reset()
{
    State().Reset();
    ClearLines();
}

void CDetailsWnd::PaneShown(bool shown)
{
    // paneShown_ starts as true, so a first Show(true) does not clear anything.
    if (shown == paneShown_) return;
    paneShown_ = shown;
    State().Shown(shown);
    ClearLines();
}

bool CDetailsWnd::Show(bool show)
{
    const bool changed = wxPanel::Show(show);
    // Called whatever wxPanel::Show returned; PaneShown does its own check for a change.
    PaneShown(show);
    return changed;
}
