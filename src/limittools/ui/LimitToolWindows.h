#pragma once
// The limit tool windows: Limit Load History (CShowLoadHistory), Set Limit
// Curve (CSetLimitCurve) and Set CVA Curve (CSetCVACurve), each a modeless,
// resizable window that follows the edit pane's selection and rebuilds its
// graph on every update while it is shown; and CLimitTools, their commands,
// which make each once in the frame's tool-window registry (ui/ToolWindows.h)
// and show it again on every later command. What they
// draw is the core's (limittools/LimitPlots.h); their requests rewrite the model
// through the edit pane's selection (app/LimitCurveEdits.h).
//
// Each window's presenter (CLimitToolPresenter, app/SlotPresenters.h) takes its
// slot in the application's update manager while the window exists and tells
// it to rebuild, or on a file load to hide. Their commands are the document's
// (app/DocumentCommands.h: ID_LOADHISTORY, ID_SETLIMITCURVE, ID_SETCVACURVE).

#include "app/LimitCurveEdits.h"
#include "limittools/LimitPlots.h"
#include "app/SlotPresenters.h"
#include "ui/ResizableDialog.h"

#include <functional>
#include <string>

class CApplication;
class CToolWindows;
class CQuarbGraph;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxSizer;
class wxSpinButton;
class wxStaticText;
class wxTextCtrl;

// The edit pane's answers, asked anew on every use (null: no edit pane).
using SelectionSource = std::function<IEditPaneSelection*()>;

// Shared by the three: the slot, the hiding on a file load and the Close button.
class CLimitToolWindow : public CResizableDialog {
public:
    CLimitToolWindow(wxWindow* parent, CApplication& app, SelectionSource selection, const wxString& title,
                     const std::string& profileSection, int slot);
    ~CLimitToolWindow() override;

    // The command: shows the window in front and fills it.
    void ShowTool();
    CQuarbGraph* Graph() const { return graph_; }

protected:
    virtual void Rebuild(UpdateMessageCode code) = 0;
    // What the presenter tells: hide on a file load, else rebuild.
    void Render(UpdateMessageCode code);
    CModelData* Model();
    IEditPaneSelection* Selection() { return selection_ ? selection_() : nullptr; }
    void ShowPlot(const LimitPlot& plot);
    // The graph over the row of controls, then the saved placement.
    void LayOutWithRow(wxSizer* row);

    CApplication& app_;
    CQuarbGraph* graph_ = nullptr;

private:
    SelectionSource selection_;
    CLimitToolPresenter presenter_;
};

class CShowLoadHistory : public CLimitToolWindow {
public:
    CShowLoadHistory(wxWindow* parent, CApplication& app, SelectionSource selection);
    wxCheckBox* ShowPoints() const { return showPoints_; }
    wxChoice* Component() const { return component_; }
    // 1 forces, 0 displacements (kept between rebuilds).
    int Mode() const { return mode_; }
    // The graph reports the point under the cursor (null: none).
    void OnGraphPointHover(const double* xy);

protected:
    void Rebuild(UpdateMessageCode code) override;

private:
    wxCheckBox* showPoints_ = nullptr;
    wxChoice* component_ = nullptr;
    int mode_ = 0;
    bool hover_ = false;
};

class CSetLimitCurve : public CLimitToolWindow {
public:
    CSetLimitCurve(wxWindow* parent, CApplication& app, SelectionSource selection);
    wxTextCtrl* CurveEdit() const { return curve_; }
    wxTextCtrl* ShiftEdit() const { return shift_; }
    wxSpinButton* CurveSpin() const { return curveSpin_; }
    wxChoice* Type() const { return type_; }
    wxStaticText* Reason() const { return reason_; }
    void OnSet();
    void OnAutoSet();

protected:
    void Rebuild(UpdateMessageCode code) override;

private:
    void Redraw();
    bool Tension() const;
    wxTextCtrl* curve_ = nullptr;
    wxSpinButton* curveSpin_ = nullptr;
    wxChoice* type_ = nullptr;
    wxTextCtrl* shift_ = nullptr;
    wxSpinButton* shiftSpin_ = nullptr;
    // Why a selected group shows no curve.
    wxStaticText* reason_ = nullptr;
    int offset_ = 0; // pixels: 3 x the shift
};

class CSetCVACurve : public CLimitToolWindow {
public:
    CSetCVACurve(wxWindow* parent, CApplication& app, SelectionSource selection);
    wxTextCtrl* CurveEdit() const { return curve_; }
    wxSpinButton* CurveSpin() const { return curveSpin_; }
    wxChoice* Type() const { return type_; }
    wxStaticText* SetTitleLabel() const { return setTitle_; }
    void OnSet();
    void DrawHistogram();

protected:
    void Rebuild(UpdateMessageCode code) override;

private:
    wxTextCtrl* curve_ = nullptr;
    wxSpinButton* curveSpin_ = nullptr;
    wxChoice* type_ = nullptr;
    wxStaticText* setTitle_ = nullptr;
};

// The three commands: each window is made on its first command in the frame's
// tool-window registry and shown again on every later one; the registry
// destroys them with the frame.
class CLimitTools {
public:
    CLimitTools(wxWindow* parent, CApplication& app, CToolWindows& windows, SelectionSource selection);
    CShowLoadHistory* ShowLoadHistory();
    CSetLimitCurve* ShowSetLimitCurve();
    CSetCVACurve* ShowSetCVACurve();

private:
    template <class T>
    T* Show();

    wxWindow* parent_;
    CApplication& app_;
    CToolWindows& windows_;
    SelectionSource selection_;
};
