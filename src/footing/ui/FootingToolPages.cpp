#include "footing/ui/FootingToolPages.h"

#include "ui/CoreText.h"
#include "ui/DrawEmf.h"
#include "ui/ResizableDialog.h"
#include "model/Services.h"
#include "ui/ResourceIds.h"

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

void CFootingToolDlg::AddFieldsPage(CFootingFieldsPanel*& slot, const char* tab, CFootingPage& page,
                                    const std::vector<FootingRow>& rows, int pictureWindowId, int pictureId,
                                    const CFootingFieldsPanel::FieldEvent& onChange,
                                    const CFootingFieldsPanel::FieldEvent& onFocus, const char* note)
{
    slot = new CFootingFieldsPanel(notebook_, page, rows, pictureWindowId, pictureId, onChange, onFocus, note);
    notebook_->AddPage(slot, tab);
    notebookPages_.push_back(slot);
}

void CFootingToolDlg::AddDetailsPage(int printId)
{
    details_ = new CFootingDetailsPanel(notebook_, printId, [this] { Print(); }, [this] { Preview(); });
    notebook_->AddPage(details_, "Details");
    notebookPages_.push_back(details_);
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
