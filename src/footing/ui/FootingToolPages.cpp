/*
 * Drives the window of a footing tool, from its edit fields to the printed listing. A changed
 * field goes through the change hook to the form table, and Mirror then shows the form's fields,
 * result texts and calculation list again, so the controls hold no state of their own. Print and
 * Preview hand a snapshot of the details and input lines to a printout. The printout measures its
 * font and counts its pages in OnPreparePrinting, and page queries and drawing rely on those
 * numbers, so that call must come first.
 */
#include "footing/ui/FootingToolPages.h"

#include "ui/CoreText.h"
#include "ui/DrawEmf.h"
#include "ui/ResizableDialog.h"
#include "model/Services.h"
#include "ui/ResourceIds.h"
#include "ui/controls/SmallControls.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dc.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <memory>

// ---- input page

wxWindow* CFootingInputPage::Control(int id) const
{
    // A negative field number means there is no such control. It must be tested before the cast,
    // which would turn -1 into a huge index.
    const int field = tool_->Table().FieldOf(page_, id);
    return field < 0 ? nullptr : tool_->Control(static_cast<std::size_t>(field));
}
// Null comes back both for an unknown id and for a control of another kind.
wxTextCtrl* CFootingInputPage::Edit(int id) const { return dynamic_cast<wxTextCtrl*>(Control(id)); }
wxChoice* CFootingInputPage::List(int id) const { return dynamic_cast<wxChoice*>(Control(id)); }
CDrawEmf* CFootingInputPage::Picture() const { return tool_->PagePicture(page_); }
int CFootingInputPage::PictureId() const { return Picture()->EmfId(); }

wxWindow* CFootingInputPage::FirstControl() const
{
    const int field = tool_->Table().FirstFieldOfTab(page_);
    return field < 0 ? nullptr : tool_->Control(static_cast<std::size_t>(field));
}

// ---- details page

CFootingDetailsPanel::CFootingDetailsPanel(wxWindow* parent, int printId, const std::function<void()>& onPrint,
                                           const std::function<void()>& onPreview)
    : wxPanel(parent)
{
    list_ = new wxListBox(this, IDC_FOOTING_DETAILS_LIST, wxDefaultPosition, FromDIP(wxSize(560, 300)), 0, nullptr,
                          wxLB_SINGLE | wxLB_HSCROLL);
    // The teletype family is the fallback when the named face is not installed, so columns lined
    // up with spaces still match.
    list_->SetFont(wxFont(wxFontInfo(9).Family(wxFONTFAMILY_TELETYPE).FaceName(CourierNewFace())));
    print_ = new wxButton(this, printId, "Print");
    auto* preview = new wxButton(this, ID_PREVIEW, "Preview");
    // The callbacks are captured by value: the constructor's references may name temporaries that
    // are gone when a button is pressed.
    print_->Bind(wxEVT_BUTTON, [onPrint](wxCommandEvent&) { onPrint(); });
    preview->Bind(wxEVT_BUTTON, [onPreview](wxCommandEvent&) { onPreview(); });
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(print_, 0, wxBOTTOM | wxEXPAND, FromDIP(6));
    buttons->Add(preview, 0, wxEXPAND);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(list_, 1, wxEXPAND | wxALL, FromDIP(4));
    sizer->Add(buttons, 0, wxALL, FromDIP(4));
    SetSizer(sizer);
}

void CFootingDetailsPanel::Mirror(const StringList& lines)
{
    wxArrayString items;
    items.reserve(lines.size());
    for (const std::string& line : lines) items.Add(FromCoreText(line));
    // Set replaces the whole list, so painting is held until the new lines are in, which avoids
    // flicker on every edit.
    list_->Freeze();
    list_->Set(items);
    list_->Thaw();
}

// ---- printout

CFootingPrintout::CFootingPrintout(const CFootingDetails& details, StringList inputLines, PrintClock clock)
    : wxPrintout(FromCoreText(details.DocumentName("QUARB9"))), details_(details), inputs_(std::move(inputLines)),
      clock_(std::move(clock))
{
}

// Used for measuring and again for every page, so the text is drawn in the font whose line height
// decided the page breaks.
void CFootingPrintout::PrepareDC(wxDC& dc) const
{
    // Printer pixels as the drawing units: a preview's smaller page is scaled.
    int pageW = 0, pageH = 0;
    GetPageSizePixels(&pageW, &pageH);
    wxCoord w = 0, h = 0;
    dc.GetSize(&w, &h);
    // For a printer page 4800 pixels wide and a preview 1200 wide the scale is 0.25, and x = 400
    // lands on preview pixel 100. An unknown width leaves the scale at 1.
    const double scale = pageW > 0 && w > 0 ? double(w) / pageW : 1.0;
    dc.SetUserScale(scale, scale);
    dc.SetDeviceOrigin(0, 0);
    int ppiX = 0, ppiY = 0;
    GetPPIPrinter(&ppiX, &ppiY);
    // Ten points in printer pixels, rounded down: 600 ppi gives 6000 / 72 = 83. An unknown
    // resolution counts as 72 ppi and gives 10.
    const int pixels = std::max(1, 10 * (ppiY > 0 ? ppiY : 72) / 72);
    dc.SetFont(wxFont(
        wxFontInfo(wxSize(0, pixels)).Family(wxFONTFAMILY_MODERN).FaceName(CourierNewFace()).Weight(wxFONTWEIGHT_MEDIUM)));
}

void CFootingPrintout::OnPreparePrinting()
{
    // Without a DC the count stays 0, and HasPage then refuses every page.
    pageCount_ = 0;
    wxDC* dc = GetDC();
    if (!dc) return;
    PrepareDC(*dc);
    // One letter is enough to measure, because in a fixed-pitch font every character has this
    // width.
    const wxSize a = dc->GetTextExtent("A");
    charWidth_ = a.x;
    lineHeight_ = a.y;
    const PrinterMetrics printer = PrintoutMetrics(*this);
    const ScreenRect margins = GetPrintMargins(printer);
    left_ = margins.left;
    details_.BuildPrintList(inputs_);
    std::string message;
    pageCount_ = details_.PaginatePrintList({margins.top, margins.bottom, printer.dpiY, lineHeight_}, message);
    if (pageCount_ == 0 && !message.empty()) ShowMessage("%s", message.c_str());
}

// With no pages the range runs from 1 to 0, which is empty.
void CFootingPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    *minPage = 1;
    *maxPage = pageCount_;
    *pageFrom = 1;
    *pageTo = pageCount_;
}

bool CFootingPrintout::HasPage(int page) { return page >= 1 && page <= pageCount_; }

bool CFootingPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (!dc || !HasPage(page)) return false;
    // Page 1 starts the record afresh. Other pages only append, so a page drawn twice is recorded
    // twice.
    if (page == 1) drawn_.clear();
    PrepareDC(*dc);
    // The footer may select a font of its own, so the listing's font is kept and put back before
    // the lines are drawn.
    const wxFont font = dc->GetFont();
    DrawPrintFooter(*dc, PrintoutMetrics(*this), FromCoreText(details_.PageText(page)), clock_);
    dc->SetFont(font);
    const int mode = dc->GetBackgroundMode();
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc->SetTextForeground(*wxBLACK);
    int y = details_.PrintTop;
    for (const PrintStruct* line : details_.LinesOfPage(page)) {
        // With a left margin of 300, an indent of 4 and characters 50 wide, the line starts at x =
        // 500.
        const int x = left_ + line->indent * charWidth_;
        dc->DrawText(FromCoreText(line->text), x, y);
        drawn_.push_back({page, line->text, x, y});
        y += lineHeight_;
    }
    dc->SetBackgroundMode(mode);
    return true;
}

// ---- tool window

CFootingToolDlg::CFootingToolDlg(wxWindow* parent, CFootingToolParts parts, const wxString& name, int printId)
    : CFootingToolParts(std::move(parts)),
      CRecordFormDlg(parent, table->Form(), "", RecordFormHostMode::ToolWindow)
{
    SetName(name);
    // Added in page order, so an index into inputs_ is also the page number.
    for (std::size_t page = 0; page < table->Layouts().size(); ++page)
        inputs_.emplace_back(*this, static_cast<int>(page));
    // A result without a control keeps its null entry, which MirrorResults passes over.
    results_.assign(footing->Results.size(), nullptr);
    // Every change goes to the tool's form, which recalculates; the host then
    // shows the fields again, and the window the results and the Details list.
    SetChangeHook([this](std::size_t field) {
        table->Changed(field);
        // Mirror is virtual, so a tool's own override also runs after each change.
        Mirror();
    });
    // The page under a note of its own (the plate tool's shear plate).
    for (std::size_t page = 0; page < table->Layouts().size(); ++page) {
        const char* note = table->Layouts()[page].note;
        if (!note || !*note) continue;
        auto* text = new wxStaticText(Page(static_cast<int>(page)), wxID_ANY, note);
        text->Wrap(FromDIP(300));
        AddBelowFields(static_cast<int>(page), text);
    }
    details_ = new CFootingDetailsPanel(Book(), printId, [this] { Print(); }, [this] { Preview(); });
    // Added after the input pages, so an index of inputs_.size() or more is never an input page.
    AddOwnPage(details_, "Details");
    // Closing and Escape save the pages and hide the tool; Enter does nothing.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        const int key = e.GetKeyCode();
        if (key == WXK_ESCAPE) {
            SaveInputs();
            Hide();
            return;
        }
        // Enter still reaches a focused button, so Print and Preview work from the keyboard.
        if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !dynamic_cast<wxButton*>(FindFocus())) return;
        e.Skip();
    });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        SaveInputs();
        // A close that cannot be refused goes on to the default handling. Otherwise the window is
        // only hidden and can be shown again with its contents.
        if (!e.CanVeto()) {
            e.Skip();
            return;
        }
        e.Veto();
        Hide();
    });
    Book()->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, [this](wxBookCtrlEvent& e) {
        const int page = e.GetSelection();
        if (page >= 0 && page < static_cast<int>(inputs_.size()))
            if (wxWindow* first = inputs_[static_cast<std::size_t>(page)].FirstControl()) first->SetFocus();
        e.Skip();
    });
}

namespace {

// A width that holds the widest text a result line shows (a five-digit
// negative value with three decimals, or a weight in pounds) in its font.
int TextWidth(wxWindow* window, const wxString& widest, bool bold)
{
    wxFont font = window->GetFont();
    // Only the local copy of the font turns bold; the window keeps its own.
    if (bold) font.MakeBold();
    int width = 0;
    int height = 0;
    window->GetTextExtent(widest, &width, &height, nullptr, nullptr, &font);
    return width + window->FromDIP(4);
}

// A text longer than its control was made for widens it, so no value is cut.
void KeepWholeText(wxStaticText* control)
{
    const int needed = control->GetBestSize().x;
    // The control only ever grows: one 150 wide whose text needs 180 becomes 180 and stays so for
    // shorter texts.
    if (needed <= control->GetSize().x) return;
    control->SetMinSize(wxSize(needed, -1));
    control->SetSize(wxSize(needed, -1));
    if (wxWindow* top = wxGetTopLevelParent(control)) {
        // The old minimum is dropped so that Fit can settle on the size the contents need, which
        // then becomes the new minimum.
        top->SetMinSize(wxDefaultSize);
        top->Layout();
        top->Fit();
        top->SetMinSize(top->GetSize());
    }
}

void ShowResult(CBoldStatic* control, const FootingResultText& result)
{
    const wxString text = FromCoreText(result.text);
    // Unchanged results are left alone, so an edit causes no needless repaint or new layout.
    if (control->GetLabel() != text || control->IsBold() != result.bold) {
        control->SetText(text, result.bold);
        KeepWholeText(control);
    }
}

} // namespace

CBoldStatic* CFootingToolDlg::AddResult(wxWindow* owner, int result, int id)
{
    const int width = std::max(owner->FromDIP(150), TextWidth(owner, "Overturning = -99999.999", true));
    // Without auto-resize the width stays put as the text changes, and KeepWholeText alone widens
    // it.
    auto* text = new CBoldStatic(owner, id, wxString(), wxDefaultPosition, wxSize(width, -1), wxST_NO_AUTORESIZE);
    // A result number the form does not have throws here. The owner window keeps the control;
    // results_ merely points to it.
    results_.at(static_cast<std::size_t>(result)) = text;
    return text;
}

wxStaticText* CFootingToolDlg::MakeWeightText(wxWindow* parent)
{
    const int width = std::max(parent->FromDIP(150), TextWidth(parent, "Weight = 9999999.9 pounds", false));
    return new wxStaticText(parent, IDC_FOOTING_WEIGHT, "", wxDefaultPosition, wxSize(width, -1), wxST_NO_AUTORESIZE);
}

void CFootingToolDlg::ShowText(wxStaticText* control, const std::string& text)
{
    const wxString shown = FromCoreText(text);
    if (control->GetLabel() != shown) {
        control->SetLabel(shown);
        KeepWholeText(control);
    }
}

void CFootingToolDlg::Mirror()
{
    table->Show();
    ShowForm();
    MirrorResults();
}

void CFootingToolDlg::MirrorResults()
{
    // results_ was sized from the form's results, so one index serves both.
    for (std::size_t r = 0; r < results_.size(); ++r)
        if (results_[r]) ShowResult(results_[r], footing->Results[r]);
    details_->Mirror(footing->Details.CalculationList);
}

void CFootingToolDlg::SaveInputs() { footing->SaveAllInputs(); }

StringList CFootingToolDlg::InputLines() const
{
    StringList lines;
    footing->GetInputLines(lines);
    return lines;
}

void CFootingToolDlg::Finish(wxSizer* results)
{
    // Results must be registered through AddResult before this call, or the first Mirror leaves
    // them blank.
    AddStrip(results);
    Mirror();
}

void CFootingToolDlg::ShowPage(int index)
{
    if (index < 0 || index >= static_cast<int>(Book()->GetPageCount())) return;
    Book()->SetSelection(static_cast<std::size_t>(index));
    if (index < static_cast<int>(inputs_.size())) {
        // The page-changed handler does not run for a page already in front, so the focus is set
        // here as well.
        if (wxWindow* first = inputs_[static_cast<std::size_t>(index)].FirstControl()) first->SetFocus();
    } else if (Book()->GetPage(static_cast<std::size_t>(index)) == details_) {
        details_->List()->SetFocus();
    }
}

CFootingPrintout* CFootingToolDlg::MakePrintout(PrintClock clock)
{
    return new CFootingPrintout(Details(), InputLines(), std::move(clock));
}

void CFootingToolDlg::Print()
{
    // The printout is deleted when this method returns, so PrintTextPages must be finished with it
    // by then.
    std::unique_ptr<CFootingPrintout> printout(MakePrintout());
    PrintTextPages(this, *printout);
}

// Two separate printouts are passed, each with its own page count and text measurements.
void CFootingToolDlg::Preview() { PreviewPrintout(this, MakePrintout(), MakePrintout(), GetTitle()); }
