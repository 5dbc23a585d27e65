#include "footing/ui/FootingToolPages.h"

#include "ui/CoreText.h"
#include "ui/DrawEmf.h"
#include "ui/ResizableDialog.h"
#include "model/Services.h"
#include "ui/ResourceIds.h"
#include "ui/controls/SmallControls.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dc.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <memory>

// ---- input page

CFootingFieldsPanel::CFootingFieldsPanel(wxWindow* parent, CFootingPage& page, const std::vector<FootingRow>& rows,
                                         int pictureWindowId, int pictureId, const FieldEvent& onChange,
                                         const FieldEvent& onFocus, const char* note)
    : wxPanel(parent), page_(page)
{
    auto* fields = new wxBoxSizer(wxVERTICAL);
    wxWindow* owner = this;
    wxFlexGridSizer* grid = nullptr;
    std::string group = "\x01";
    for (const FootingRow& row : rows) {
        if (!grid || group != row.group) {
            group = row.group;
            grid = new wxFlexGridSizer(3, FromDIP(wxSize(6, 4)));
            if (group.empty()) {
                owner = this;
                fields->Add(grid, 0, wxALL, FromDIP(6));
            } else {
                auto* box = new wxStaticBoxSizer(wxVERTICAL, this, group);
                owner = box->GetStaticBox();
                box->Add(grid, 0, wxALL, FromDIP(4));
                fields->Add(box, 0, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, FromDIP(6));
            }
        }
        const FootingField& field = page_.Field(row.id);
        grid->Add(new wxStaticText(owner, wxID_ANY, row.label), 0, wxALIGN_CENTER_VERTICAL);
        wxControl* control = nullptr;
        if (field.kind == FootingFieldKind::Edit) {
            auto* edit = new wxTextCtrl(owner, row.id, FromCoreText(field.text), wxDefaultPosition, FromDIP(wxSize(110, -1)));
            edit->Bind(wxEVT_TEXT, [this, edit, onChange, id = row.id](wxCommandEvent&) {
                if (mirroring_) return;
                page_.SetText(id, ToCoreText(edit->GetValue()));
                onChange(id);
            });
            control = edit;
        } else {
            auto* list = new wxChoice(owner, row.id, wxDefaultPosition, wxDefaultSize);
            list->Bind(wxEVT_CHOICE, [this, list, onChange, id = row.id](wxCommandEvent&) {
                if (mirroring_) return;
                page_.SetText(id, ToCoreText(list->GetStringSelection()));
                onChange(id);
            });
            control = list;
        }
        control->Bind(wxEVT_SET_FOCUS, [onFocus, id = row.id](wxFocusEvent& e) {
            onFocus(id);
            e.Skip();
        });
        grid->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxEXPAND);
        grid->Add(new wxStaticText(owner, wxID_ANY, row.unit), 0, wxALIGN_CENTER_VERTICAL);
        controls_[row.id] = control;
        if (!first_) first_ = control;
    }
    if (note && *note) {
        auto* text = new wxStaticText(this, wxID_ANY, note);
        text->Wrap(FromDIP(300));
        fields->Add(text, 0, wxALL, FromDIP(6));
    }
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(fields, 0, wxALL, FromDIP(4));
    sizer->AddStretchSpacer();
    picture_ = new CDrawEmf(this, pictureWindowId, wxDefaultPosition, FromDIP(wxSize(260, 260)));
    if (pictureId) picture_->SetEmf(pictureId);
    sizer->Add(picture_, 0, wxALL, FromDIP(6));
    SetSizer(sizer);
    Mirror();
}

void CFootingFieldsPanel::Mirror()
{
    mirroring_ = true;
    for (const auto& [id, control] : controls_) {
        const FootingField& field = page_.Field(id);
        const wxString text = FromCoreText(field.text);
        if (auto* edit = dynamic_cast<wxTextCtrl*>(control)) {
            if (edit->GetValue() != text) edit->ChangeValue(text);
        } else if (auto* list = dynamic_cast<wxChoice*>(control)) {
            bool same = list->GetCount() == field.items.size();
            for (unsigned i = 0; same && i < list->GetCount(); ++i)
                same = list->GetString(i) == FromCoreText(field.items[i]);
            if (!same) {
                list->Clear();
                for (const std::string& item : field.items) list->Append(FromCoreText(item));
            }
            if (list->GetStringSelection() != text || list->GetSelection() == wxNOT_FOUND) {
                const int at = list->FindString(text, true);
                list->SetSelection(at);
            }
        }
    }
    mirroring_ = false;
}

void CFootingFieldsPanel::SetPicture(int id) { picture_->SetEmf(id); }
int CFootingFieldsPanel::PictureId() const { return picture_->EmfId(); }

wxControl* CFootingFieldsPanel::Control(int id) const
{
    const auto at = controls_.find(id);
    return at == controls_.end() ? nullptr : at->second;
}
wxTextCtrl* CFootingFieldsPanel::Edit(int id) const { return dynamic_cast<wxTextCtrl*>(Control(id)); }
wxChoice* CFootingFieldsPanel::List(int id) const { return dynamic_cast<wxChoice*>(Control(id)); }

// ---- details page

CFootingDetailsPanel::CFootingDetailsPanel(wxWindow* parent, int printId, const std::function<void()>& onPrint,
                                           const std::function<void()>& onPreview)
    : wxPanel(parent)
{
    list_ = new wxListBox(this, IDC_FOOTING_DETAILS_LIST, wxDefaultPosition, FromDIP(wxSize(560, 300)), 0, nullptr,
                          wxLB_SINGLE | wxLB_HSCROLL);
    list_->SetFont(wxFont(wxFontInfo(9).Family(wxFONTFAMILY_TELETYPE).FaceName(CourierNewFace())));
    print_ = new wxButton(this, printId, "Print");
    auto* preview = new wxButton(this, ID_PREVIEW, "Preview");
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

void CFootingPrintout::PrepareDC(wxDC& dc) const
{
    // Printer pixels as the drawing units: a preview's smaller page is scaled.
    int pageW = 0, pageH = 0;
    GetPageSizePixels(&pageW, &pageH);
    wxCoord w = 0, h = 0;
    dc.GetSize(&w, &h);
    const double scale = pageW > 0 && w > 0 ? double(w) / pageW : 1.0;
    dc.SetUserScale(scale, scale);
    dc.SetDeviceOrigin(0, 0);
    int ppiX = 0, ppiY = 0;
    GetPPIPrinter(&ppiX, &ppiY);
    const int pixels = std::max(1, 10 * (ppiY > 0 ? ppiY : 72) / 72);
    dc.SetFont(wxFont(
        wxFontInfo(wxSize(0, pixels)).Family(wxFONTFAMILY_MODERN).FaceName(CourierNewFace()).Weight(wxFONTWEIGHT_MEDIUM)));
}

void CFootingPrintout::OnPreparePrinting()
{
    pageCount_ = 0;
    wxDC* dc = GetDC();
    if (!dc) return;
    PrepareDC(*dc);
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
    if (page == 1) drawn_.clear();
    PrepareDC(*dc);
    const wxFont font = dc->GetFont();
    DrawPrintFooter(*dc, PrintoutMetrics(*this), FromCoreText(details_.PageText(page)), clock_);
    dc->SetFont(font);
    const int mode = dc->GetBackgroundMode();
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc->SetTextForeground(*wxBLACK);
    int y = details_.PrintTop;
    for (const PrintStruct* line : details_.LinesOfPage(page)) {
        const int x = left_ + line->indent * charWidth_;
        dc->DrawText(FromCoreText(line->text), x, y);
        drawn_.push_back({page, line->text, x, y});
        y += lineHeight_;
    }
    dc->SetBackgroundMode(mode);
    return true;
}

// ---- tool window

CFootingToolDlg::CFootingToolDlg(wxWindow* parent, const wxString& title, const wxString& name)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX,
               name)
{
    notebook_ = new wxNotebook(this, IDC_FOOTING_TOOL_NOTEBOOK);
    // Closing and Escape save the pages and hide the tool; Enter does nothing.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        const int key = e.GetKeyCode();
        if (key == WXK_ESCAPE) {
            SaveInputs();
            Hide();
            return;
        }
        if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !dynamic_cast<wxButton*>(FindFocus())) return;
        e.Skip();
    });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        SaveInputs();
        if (!e.CanVeto()) {
            e.Skip();
            return;
        }
        e.Veto();
        Hide();
    });
    notebook_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& e) {
        const int page = e.GetSelection();
        if (page >= 0 && page < static_cast<int>(notebookPages_.size()))
            if (auto* fields = dynamic_cast<CFootingFieldsPanel*>(notebookPages_[static_cast<std::size_t>(page)]))
                if (fields->FirstControl()) fields->FirstControl()->SetFocus();
        e.Skip();
    });
}

namespace {

// A width that holds the widest text a result line shows (a five-digit
// negative value with three decimals, or a weight in pounds) in its font.
int TextWidth(wxWindow* window, const wxString& widest, bool bold)
{
    wxFont font = window->GetFont();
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
    if (needed <= control->GetSize().x) return;
    control->SetMinSize(wxSize(needed, -1));
    control->SetSize(wxSize(needed, -1));
    if (wxWindow* top = wxGetTopLevelParent(control)) {
        top->SetMinSize(wxDefaultSize);
        top->Layout();
        top->Fit();
        top->SetMinSize(top->GetSize());
    }
}

void ShowResult(CBoldStatic* control, const FootingResultText& result)
{
    const wxString text = FromCoreText(result.text);
    if (control->GetLabel() != text || control->IsBold() != result.bold) {
        control->SetText(text, result.bold);
        KeepWholeText(control);
    }
}

} // namespace

void CFootingToolDlg::AddPages(CFootingForm& form, const std::vector<FootingPageLayout>& layouts, int printId,
                               const FocusEvent& onFocus)
{
    form_ = &form;
    results_.assign(form.Results.size(), nullptr);
    fieldPages_.assign(layouts.size(), nullptr);
    for (const FootingPageLayout& layout : layouts) {
        const int page = layout.page;
        CFootingFieldsPanel*& slot = fieldPages_.at(static_cast<std::size_t>(page));
        // The slot holds the page before the notebook shows it, so the page's
        // events may already reach it there.
        slot = new CFootingFieldsPanel(
            notebook_, form.PageOf(page), layout.rows, layout.pictureWindowId, layout.pictureId,
            [this, page](int id) {
                form_->OnFieldChange(page, id);
                Mirror();
            },
            [onFocus, page](int id) {
                if (onFocus) onFocus(page, id);
            },
            layout.note);
        notebook_->AddPage(slot, layout.tab);
        notebookPages_.push_back(slot);
    }
    details_ = new CFootingDetailsPanel(notebook_, printId, [this] { Print(); }, [this] { Preview(); });
    notebook_->AddPage(details_, "Details");
    notebookPages_.push_back(details_);
}

CBoldStatic* CFootingToolDlg::AddResult(wxWindow* owner, int result, int id)
{
    const int width = std::max(owner->FromDIP(150), TextWidth(owner, "Overturning = -99999.999", true));
    auto* text = new CBoldStatic(owner, id, wxString(), wxDefaultPosition, wxSize(width, -1), wxST_NO_AUTORESIZE);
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
    if (!form_) return;
    for (CFootingFieldsPanel* page : fieldPages_) page->Mirror();
    for (std::size_t r = 0; r < results_.size(); ++r) ShowResult(results_[r], form_->Results[r]);
    details_->Mirror(form_->Details.CalculationList);
}

void CFootingToolDlg::SaveInputs()
{
    if (form_) form_->SaveAllInputs();
}

StringList CFootingToolDlg::InputLines() const
{
    StringList lines;
    form_->GetInputLines(lines);
    return lines;
}

void CFootingToolDlg::Finish(wxSizer* results)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(notebook_, 1, wxEXPAND | wxALL, FromDIP(4));
    top->Add(results, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(4));
    SetSizerAndFit(top);
    Centre();
}

void CFootingToolDlg::ShowPage(int index)
{
    if (index < 0 || index >= static_cast<int>(notebook_->GetPageCount())) return;
    notebook_->SetSelection(static_cast<std::size_t>(index));
    if (auto* fields = dynamic_cast<CFootingFieldsPanel*>(notebookPages_[static_cast<std::size_t>(index)])) {
        if (fields->FirstControl()) fields->FirstControl()->SetFocus();
    } else if (details_ && notebookPages_[static_cast<std::size_t>(index)] == details_) {
        details_->List()->SetFocus();
    }
}

CFootingPrintout* CFootingToolDlg::MakePrintout(PrintClock clock)
{
    return new CFootingPrintout(Details(), InputLines(), std::move(clock));
}

void CFootingToolDlg::Print()
{
    std::unique_ptr<CFootingPrintout> printout(MakePrintout());
    PrintTextPages(this, *printout);
}

void CFootingToolDlg::Preview() { PreviewPrintout(this, MakePrintout(), MakePrintout(), GetTitle()); }
