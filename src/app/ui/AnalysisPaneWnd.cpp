/*
 * Lays out the analysis pane and wires its controls to the pane model, which makes the decisions.
 * A toolbar click or level choice goes through a window method or directly to the model, and the
 * model writes its results back through a small adapter onto the coloured list. Button states
 * travel the other way: the toolbar's update events query the model each time. The list, the
 * adapter and the model are built in that order because each needs the one before it, and closing
 * the model ends the pane's work.
 */
#include "app/ui/AnalysisPaneWnd.h"

#include "app/Application.h"
#include "ui/ResizableDialog.h"
#include "ui/controls/ColorListCtrl.h"

#include <wx/artprov.h>
#include <wx/brush.h>
#include <wx/choice.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/pen.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

#include <cstring>
#include <memory>

namespace {

// The Run and Stop buttons' pictures, drawn here in full colour: a green
// "play" triangle and a red square. The theme's own "go forward" arrow is a pale
// grey outline in common themes, as pale as the disabled Stop button beside it,
// so an enabled Run looked disabled. The toolbar greys them when disabled.
wxBitmap RunStopPicture(bool run)
{
    // Same 16 by 15 size as the art provider's bitmaps requested for the other tools, so the
    // toolbar gets pictures of one size.
    wxImage image(16, 15);
    image.InitAlpha();
    // InitAlpha leaves the image opaque, so all 240 alpha bytes are cleared; otherwise the picture
    // would sit on a black box instead of a transparent ground.
    std::memset(image.GetAlpha(), 0, static_cast<std::size_t>(image.GetWidth() * image.GetHeight()));
    {
        // The context draws on its own surface and writes back to the image when destroyed, so
        // this inner block must end before the image is converted to a bitmap.
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
        // Without a context the button gets a fully transparent picture but still exists and
        // works.
        if (!gc) return wxBitmap(image);
        gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
        wxGraphicsPath path = gc->CreatePath();
        if (run) {
            path.MoveToPoint(3.5, 1.5);
            // The tip lies halfway between the other two corners: (1.5 + 13.5) / 2 = 7.5.
            path.AddLineToPoint(14.0, 7.5);
            path.AddLineToPoint(3.5, 13.5);
            path.CloseSubpath();
            gc->SetBrush(wxBrush(wxColour(0, 160, 0)));
            gc->SetPen(wxPen(wxColour(0, 90, 0), 1));
        } else {
            path.AddRectangle(2.5, 2.0, 11.0, 11.0);
            gc->SetBrush(wxBrush(wxColour(200, 0, 0)));
            gc->SetPen(wxPen(wxColour(120, 0, 0), 1));
        }
        gc->DrawPath(path);
    }
    return wxBitmap(image);
}

} // namespace

// The coloured list control as the pane model drives it.
class CAnalysisWnd::ListOutput : public IAnalysisOutputList {
public:
    // Keeps only a reference. The window's members are destroyed before the base class deletes the
    // child controls, so the list outlives this adapter.
    explicit ListOutput(CColorListCtrl& list) : list_(list) {}
    IProgressOutput& Posted() override { return list_.Output(); }
    void TakePosted() override { list_.TakePosted(); }
    void DropPosted() override { list_.DropPosted(); }
    void ClearAll() override { list_.ClearAll(); }
    void AddLine(const std::string& text, ColorRef colour, int level) override
    {
        list_.AddLine(text, colour, false, level);
    }
    void SetDisplayLevel(int level) override { list_.SetDisplayLevel(level); }
    void SetLineColours(ColorRef red, ColorRef blue) override { list_.SetLineColours(red, blue); }
    const CColorListModel& Model() const override { return list_.Model(); }

private:
    CColorListCtrl& list_;
};

CAnalysisWnd::CAnalysisWnd(wxWindow* parent, CApplication& app)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(300, 200))
{
    tools_ = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT);
    auto bitmap = [](const wxArtID& id) { return wxArtProvider::GetBitmap(id, wxART_TOOLBAR, wxSize(16, 15)); };
    tools_->AddTool(ID_ANALYSIS_MODEL_CHECKER, "Model Checker", bitmap(wxART_TICK_MARK), "Run Model Checker");
    tools_->AddCheckTool(ID_ANALYSIS_RUN_ON_UPDATE, "Run on update", bitmap(wxART_REDO), wxNullBitmap,
                         "Run Model Checker on update");
    tools_->AddSeparator();
    tools_->AddTool(ID_ANALYSIS_RUN, "Analysis", RunStopPicture(true), "Run Analysis");
    tools_->AddTool(ID_ANALYSIS_STOP, "Stop", RunStopPicture(false), "Stop Analysis");
    tools_->Realize();

    level_ = new wxChoice(this, ID_ANALYSIS_OUTPUT_LEVEL, wxDefaultPosition, wxSize(200, -1));
    // The position in this table is the level index exchanged with the model, so the entries must
    // stay in the model's order.
    for (const char* entry : kOutputLevelEntries) level_->Append(entry);
    level_->SetFont(wxFont(wxFontInfo(9).Family(wxFONTFAMILY_TELETYPE).FaceName(CourierNewFace())));

    list_ = new CColorListCtrl(this, ID_ANALYSIS_OUTPUT_LIST);
    output_ = std::make_unique<ListOutput>(*list_);
    // The model holds on to the adapter, so output_ is declared before pane_ in the class and is
    // destroyed after it.
    pane_ = std::make_unique<CAnalysisPaneModel>(app, *output_);
    // Dropped with the window when it goes first.
    pane_->SetDeferrer([this](std::function<void()> start) { CallAfter(std::move(start)); });
    // A negative index means no entry fits, and the selection is left alone. SetSelection raises
    // no choice event, so the model is not told its own level back.
    if (pane_->OutputLevelIndex() >= 0) level_->SetSelection(pane_->OutputLevelIndex());

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(tools_, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(level_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    top->AddStretchSpacer();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(top, 0, wxEXPAND);
    sizer->Add(list_, 1, wxEXPAND);
    SetSizer(sizer);

    level_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { pane_->SetOutputLevel(level_->GetSelection()); });
    tools_->Bind(wxEVT_TOOL, [this](wxCommandEvent& e) {
        switch (e.GetId()) {
        case ID_ANALYSIS_RUN: RunAnalysis(); break;
        case ID_ANALYSIS_STOP: StopAnalysis(); break;
        case ID_ANALYSIS_MODEL_CHECKER: RunModelChecker(); break;
        case ID_ANALYSIS_RUN_ON_UPDATE: ToggleRunOnUpdate(); break;
        // Skipping lets a tool this pane does not know travel on to the parent windows.
        default: e.Skip();
        }
    });
    // The toolbar asks the pane, not the frame, for its buttons' states.
    tools_->Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) {
        // No Skip here, so the event ends at the toolbar and a handler on the frame cannot
        // overwrite the state just set.
        e.Enable(IsEnabled(e.GetId()));
        if (e.GetId() == ID_ANALYSIS_RUN_ON_UPDATE) e.Check(IsChecked(e.GetId()));
    });
}

CAnalysisWnd::~CAnalysisWnd() { ClosePane(); }

void CAnalysisWnd::ClosePane()
{
    // Runs twice when the frame closes the pane first and the destructor follows, since pane_
    // stays set; the model's Close has to accept a repeated call.
    if (pane_) pane_->Close();
}

bool CAnalysisWnd::IsEnabled(int command) const
{
    switch (command) {
    case ID_ANALYSIS_RUN: return pane_->CanRunAnalysis();
    case ID_ANALYSIS_STOP: return pane_->CanStopAnalysis();
    case ID_ANALYSIS_MODEL_CHECKER:
    // The run-on-update toggle shares the checker's rule, so both buttons grey together.
    case ID_ANALYSIS_RUN_ON_UPDATE: return pane_->CanRunModelChecker();
    default: return true;
    }
}

bool CAnalysisWnd::IsChecked(int command) const
{
    // Only the toggle can be checked; any other command gives false without asking the model.
    return command == ID_ANALYSIS_RUN_ON_UPDATE && pane_->RunOnUpdate();
}
