#include "view/ui/DetailsWnd.h"

#include "ui/CoreText.h"
#include "ui/controls/SmallControls.h"
#include "model/Services.h"

#include <wx/font.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

CDetailsWnd::CDetailsWnd(wxWindow* parent, CUpdateManager* updates, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxSize(300, 200)), updates_(updates)
{
    toolbar_ = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxTB_HORIZONTAL | wxTB_FLAT | wxTB_TEXT | wxTB_NOICONS);
    for (const DetailsModeInfo& mode : CDetailsPaneState::Modes()) {
        toolbar_->AddCheckTool(mode.id, mode.label, wxNullBitmap, wxNullBitmap, mode.label, mode.description);
        if (mode.separatorAfter) toolbar_->AddSeparator();
    }
    toolbar_->Realize();
    list_ = new wxListBox(this, 1, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE | wxLB_HSCROLL);
    list_->SetFont(wxFont(wxFontInfo(9).Family(wxFONTFAMILY_MODERN).FaceName("MS Shell Dlg").Weight(500)));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(toolbar_, 0, wxEXPAND);
    sizer->Add(list_, 1, wxEXPAND);
    SetSizer(sizer);

    toolbar_->Bind(wxEVT_TOOL, [this](wxCommandEvent& e) { ChooseMode(e.GetId()); });
    toolbar_->Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
        const bool open = documentOpen && documentOpen();
        e.Enable(state_.IsEnabled(open));
        e.Check(state_.IsChecked(e.GetId(), open));
    });
    ClearLines();
    if (updates_) updates_->SetSlot(SLOT_DETAILS, this);
}

CDetailsWnd::~CDetailsWnd()
{
    DetachUpdates();
}

void CDetailsWnd::DetachUpdates()
{
    if (updates_) updates_->ClearWindow(this);
    updates_ = nullptr;
}

void CDetailsWnd::RecomputeExtent() { UpdateHorizontalExtent(list_); }

void CDetailsWnd::ClearLines()
{
    list_->Clear();
    RecomputeExtent();
}

void CDetailsWnd::ShowLines(const StringList* lines)
{
    if (!lines) return;
    list_->Freeze();
    list_->Clear();
    for (const std::string& line : *lines) list_->Append(FromCoreText(line));
    list_->Thaw();
    RecomputeExtent();
}

void CDetailsWnd::ChooseMode(int id)
{
    state_.ChooseMode(id);
    ClearLines();
    toolbar_->UpdateWindowUI();
}

void CDetailsWnd::Reset()
{
    state_.Reset();
    ClearLines();
}

void CDetailsWnd::PaneShown(bool shown)
{
    if (shown == paneShown_) return;
    paneShown_ = shown;
    state_.Shown(shown);
    ClearLines();
}

bool CDetailsWnd::Show(bool show)
{
    const bool changed = wxPanel::Show(show);
    PaneShown(show);
    return changed;
}

void CDetailsWnd::OnUpdateMessage(UpdateMessageCode code, std::intptr_t)
{
    if (state_.HandleUpdate(code)) ClearLines();
}
