#include "view/ui/JointPicking.h"

#include "model/Joint.h"
#include "model/Services.h"
#include "view/ui/MainView.h"

#include <wx/evtloop.h>
#include <wx/utils.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <set>
#include <vector>

wxDEFINE_EVENT(EVT_PICK_JOINT, wxCommandEvent);

namespace {

// Pushed onto the view: while a pick target is set, a left click picks instead
// of rotating (and never takes the focus from the dialog); moves and leaving
// show the hovered joint and then go on to the view as usual.
class CPickMouseHandler : public wxEvtHandler {
public:
    explicit CPickMouseHandler(CMainView& view) : view_(view)
    {
        Bind(wxEVT_LEFT_DOWN, &CPickMouseHandler::OnClick, this);
        Bind(wxEVT_LEFT_DCLICK, &CPickMouseHandler::OnClick, this);
        Bind(wxEVT_MOTION, &CPickMouseHandler::OnMotion, this);
        Bind(wxEVT_LEAVE_WINDOW, &CPickMouseHandler::OnLeave, this);
    }

private:
    void OnClick(wxMouseEvent& event)
    {
        if (!view_.PickTarget()) {
            event.Skip();
            return;
        }
        view_.PickClick({event.GetX(), event.GetY()});
    }
    void OnMotion(wxMouseEvent& event)
    {
        if (view_.PickTarget()) view_.PickHover({event.GetX(), event.GetY()});
        event.Skip();
    }
    void OnLeave(wxMouseEvent& event)
    {
        if (view_.PickTarget()) view_.PickLeave();
        event.Skip();
    }

    CMainView& view_;
};

bool Contains(const wxWindow* outer, const wxWindow* inner)
{
    for (const wxWindow* w = inner; w; w = w->GetParent())
        if (w == outer) return true;
    return false;
}

// Disables every window of a top-level window except the kept one and the
// windows on its way up; other top-level windows are left to the caller.
void DisableBranch(wxWindow* parent, const wxWindow* keep, std::vector<wxWeakRef<wxWindow>>& disabled)
{
    for (wxWindow* child : parent->GetChildren()) {
        if (child == keep || child->IsTopLevel()) continue;
        if (Contains(child, keep)) {
            DisableBranch(child, keep, disabled);
        } else if (child->IsThisEnabled()) {
            child->Disable();
            disabled.emplace_back(child);
        }
    }
}

// One run of a pick dialog: the windows it disabled and the loop it runs.
class CPickSession : public wxEvtHandler {
public:
    CPickSession(wxDialog& dialog, CMainView* view) : dialog_(&dialog), view_(view) {}

    int Run()
    {
        wxDialog& dialog = *dialog_;
        dialog.Bind(wxEVT_SHOW, &CPickSession::OnShow, this);
        dialog.Bind(wxEVT_DESTROY, &CPickSession::OnDestroy, this);
        dialog.Bind(wxEVT_COMBOBOX_DROPDOWN, &CPickSession::OnDropDown, this);
        dialog.Bind(wxEVT_COMBOBOX_CLOSEUP, &CPickSession::OnCloseUp, this);
        DisableOthers();
        if (view_) {
            frame_ = wxGetTopLevelParent(view_.get());
            frame_->Bind(wxEVT_CLOSE_WINDOW, &CPickSession::OnFrameClose, this);
            frame_->Bind(wxEVT_DROP_FILES, &CPickSession::OnDropFiles, this);
            frame_->Bind(wxEVT_UPDATE_UI, &CPickSession::OnUpdateUI, this);
            view_->SetPickTarget(&dialog);
        }
        dialog.SetReturnCode(0);
        dialog.Show();
        if (!ended_ && dialog_ && dialog_->IsShown()) loop_.Run();
        // However the dialog ended: no more picks for it, every window back.
        if (view_) view_->SetPickTarget(nullptr);
        for (auto& w : disabled_)
            if (w) w->Enable();
        if (frame_) {
            frame_->Unbind(wxEVT_CLOSE_WINDOW, &CPickSession::OnFrameClose, this);
            frame_->Unbind(wxEVT_DROP_FILES, &CPickSession::OnDropFiles, this);
            frame_->Unbind(wxEVT_UPDATE_UI, &CPickSession::OnUpdateUI, this);
        }
        if (!dialog_) return wxID_CANCEL;
        dialog_->Unbind(wxEVT_SHOW, &CPickSession::OnShow, this);
        dialog_->Unbind(wxEVT_DESTROY, &CPickSession::OnDestroy, this);
        dialog_->Unbind(wxEVT_COMBOBOX_DROPDOWN, &CPickSession::OnDropDown, this);
        dialog_->Unbind(wxEVT_COMBOBOX_CLOSEUP, &CPickSession::OnCloseUp, this);
        const int code = dialog_->GetReturnCode();
        return code != 0 ? code : wxID_CANCEL;
    }

private:
    void DisableOthers()
    {
        for (wxWindow* top : wxTopLevelWindows) {
            if (top == dialog_.get()) continue;
            if (view_ && Contains(top, view_.get())) {
                DisableBranch(top, view_.get(), disabled_);
            } else if (top->IsThisEnabled()) {
                top->Disable();
                disabled_.emplace_back(top);
            }
        }
        for (const auto& w : disabled_) disabledSet_.insert(w.get());
    }
    void End()
    {
        ended_ = true;
        if (loop_.IsRunning()) loop_.Exit();
    }
    void OnShow(wxShowEvent& event)
    {
        event.Skip();
        if (!event.IsShown()) End();
    }
    void OnDestroy(wxWindowDestroyEvent& event)
    {
        event.Skip();
        if (event.GetEventObject() == dialog_.get()) End();
    }
    // The window of the plot stays enabled, so its close box and file drops
    // still arrive: closing waits for the dialog (a forced close ends it
    // first), and no other model is opened under it.
    void OnFrameClose(wxCloseEvent& event)
    {
        if (event.CanVeto()) {
            event.Veto();
            wxBell();
            return;
        }
        if (dialog_) EndPickDialog(*dialog_, wxID_CANCEL);
        End();
        event.Skip();
    }
    void OnDropFiles(wxDropFilesEvent&) { wxBell(); }
    // The frame's update handlers enable its windows at idle time; the ones
    // disabled here stay disabled until the dialog ends.
    void OnUpdateUI(wxUpdateUIEvent& event)
    {
        if (disabledSet_.count(event.GetEventObject())) {
            event.Enable(false);
            return;
        }
        event.Skip();
    }
    // A dropped-down list takes clicks of its own: picking waits for it.
    void OnDropDown(wxCommandEvent& event)
    {
        event.Skip();
        if (view_ && view_->PickTarget()) {
            saved_ = view_->PickTarget();
            view_->SetPickTarget(nullptr);
        }
    }
    void OnCloseUp(wxCommandEvent& event)
    {
        event.Skip();
        if (view_ && saved_ && !ended_) view_->SetPickTarget(saved_.get());
        saved_ = nullptr;
    }

    wxWeakRef<wxDialog> dialog_;
    wxWeakRef<CMainView> view_;
    wxWeakRef<wxWindow> saved_;
    wxWeakRef<wxWindow> frame_;
    std::vector<wxWeakRef<wxWindow>> disabled_;
    std::set<const wxObject*> disabledSet_;
    wxGUIEventLoop loop_;
    bool ended_ = false;
};

} // namespace

int RunJointPickDialog(wxDialog& dialog, CMainView* view)
{
    CPickSession session(dialog, view);
    return session.Run();
}

void EndPickDialog(wxDialog& dialog, int code)
{
    dialog.SetReturnCode(code);
    if (dialog.IsModal())
        dialog.EndModal(code);
    else
        dialog.Hide();
}

// ---------------------------------------------------------------- the view's side

void CMainView::SetPickTarget(wxWindow* dialog)
{
    pickTarget_ = dialog;
    if (dialog && !pickHandler_) {
        // Stays pushed for the view's life; it does nothing without a target.
        pickHandler_ = new CPickMouseHandler(*this);
        PushEventHandler(pickHandler_);
    }
    if (!dialog) {
        Plot().HighlightVertex(nullptr);
        Plot().ClearSelectedLines();
    }
}

void CMainView::EndPicking()
{
    pickTarget_ = nullptr;
    if (!pickHandler_) return;
    RemoveEventHandler(pickHandler_);
    delete pickHandler_;
    pickHandler_ = nullptr;
}

bool CMainView::PickHover(DevicePoint p)
{
    if (!pickTarget_) return false;
    Trace().Trace("CQUARB9View::OnHookMouseMove(WPARAM wParam, LPARAM lParam)");
    if (p.x < 0 || p.y < 0) {
        PickLeave();
        return false;
    }
    const bool picked = state_.Details().PickJointAt(p) != nullptr;
    RefreshPanes();
    return picked;
}

void CMainView::PickLeave()
{
    state_.Details().PickText.clear();
    state_.Details().ClearDetailsLines();
    RefreshPanes();
}

bool CMainView::PickClick(DevicePoint p)
{
    if (!pickTarget_) return false;
    Trace().Trace("CQUARB9View::OnHookMouseClick(WPARAM wParam, LPARAM lParam)");
    if (p.x < 0 || p.y < 0) return false;
    const Vertex* v = Plot().FindNearestVertex(p, true);
    if (!v) return false;
    const auto* joint = static_cast<const CJoint*>(v->source);
    wxCommandEvent event(EVT_PICK_JOINT);
    event.SetInt(joint->Joint);
    event.SetEventObject(this);
    // The target may go while it handles the pick; the weak reference notices.
    wxWeakRef<wxWindow> target = pickTarget_;
    target->GetEventHandler()->ProcessEvent(event);
    return true;
}
