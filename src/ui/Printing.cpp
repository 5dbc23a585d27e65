/*
 * Prints lines of text with a common footer, and shows a text in a window that can print it.
 * CTextPrintout works in two passes: OnPreparePrinting measures the font and splits the lines into
 * pages, then OnPrintPage draws one of those pages, and both go through PrepareDC so that the
 * measures agree. The dialogs and the preview start from a copy of SharedPrintData, and the two
 * printing dialogs write it back only on success. CPrintListDlg gathers its text before it is
 * shown; from then on the edit box holds the text that gets printed.
 */
#include "ui/Printing.h"

#include "app/UsersGuide.h"
#include "modelfile/CheckModelFile.h"
#include "ui/ResizableDialog.h"
#include "ui/CoreText.h"
#include "ui/ResourceIds.h"
#include "ui/LockedEdit.h"
#include "model/Services.h"
#include "ui/DrawEmf.h"
#include "ui/PrintPage.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/printdlg.h>
#include <wx/sizer.h>

#include <algorithm>

namespace {

wxRect ToWx(const ScreenRect& r) { return wxRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

} // namespace

void ShowPrintSetup(wxWindow* parent)
{
    wxPageSetupDialogData data(SharedPrintData());
    wxPageSetupDialog dialog(parent, &data);
    // The dialog works on its own copy, so Cancel leaves the shared settings as they were.
    if (dialog.ShowModal() == wxID_OK) SharedPrintData() = dialog.GetPageSetupDialogData().GetPrintData();
}

void PrintTextPages(wxWindow* parent, wxPrintout& printout)
{
    wxPrintDialogData data(SharedPrintData());
    data.EnablePageNumbers(false);
    data.EnableSelection(false);
    data.EnablePrintToFile(false);
    wxPrinter printer(&data);
    // The last argument asks for the print dialog. A cancelled or failed print returns false and
    // the shared settings stay unchanged.
    if (printer.Print(parent, &printout, true)) SharedPrintData() = printer.GetPrintDialogData().GetPrintData();
}

bool PreviewPrintout(wxWindow* parent, wxPrintout* shown, wxPrintout* printed, const wxString& title)
{
    wxPrintDialogData data(SharedPrintData());
    // The preview owns both printouts from here on, so deleting it deletes them too, and the
    // caller must not use or delete them after either result.
    auto* preview = new wxPrintPreview(shown, printed, &data);
    if (!preview->IsOk()) {
        delete preview;
        return false;
    }
    auto* frame = new wxPreviewFrame(preview, parent ? wxGetTopLevelParent(parent) : nullptr, title);
    frame->Initialize();
    frame->Show();
    return true;
}

ScreenRect DrawPrintFooter(wxDC& dc, const PrinterMetrics& printer, const wxString& pageText, const PrintClock& clock)
{
    // An empty clock function counts as having no time, since calling it would throw.
    const std::optional<std::tm> now = clock ? clock() : std::nullopt;
    const ScreenRect margins = GetPrintMargins(printer);
    if (!now) {
        ShowMessage("This isn't supposed to happen. You might want to close and reopen the app.");
        return margins;
    }
    // The footer object comes before the layout, which needs its character width. Its destructor
    // gives the context its earlier font, colour and mode back on return.
    CPageFooter footer(dc, printer.dpiY, CourierNewFace());
    const PrintFooterLayout layout = LayoutPrintFooter(printer, footer.CharWidth());
    // The program's logo in the footer's square; without it the square stays empty.
    ProgramPicture logo;
    if (GetProgramPicture(kProgramLogoPicture, logo)) CDrawEmf::PaintPicture(dc, logo, ToWx(layout.logo));
    const wxRect text = ToWx(layout.text);
    footer.DrawText(kQuarbVersionText, text, wxALIGN_LEFT | wxALIGN_TOP);
    footer.DrawText(FromCoreText(FormatFooterDateTime(*now)), text, wxALIGN_RIGHT | wxALIGN_TOP);
    footer.DrawText(pageText, text, wxALIGN_RIGHT | wxALIGN_BOTTOM);
    return layout.body;
}

// ---- text printout

CTextPrintout::CTextPrintout(const wxString& title, StringList lines, PrintClock clock)
    : wxPrintout(title), lines_(std::move(lines)), clock_(std::move(clock))
{
}

void CTextPrintout::PrepareDC(wxDC& dc) const
{
    // The scale is set before any measuring, so text extents come out in printer pixels in a
    // preview as well.
    ScaleToPrinterPixels(*this, dc);
    int ppiX = 0, ppiY = 0;
    GetPPIPrinter(&ppiX, &ppiY);
    dc.SetFont(PrinterFont(10, ppiY > 0 ? ppiY : 72, CourierNewFace()));
}

void CTextPrintout::OnPreparePrinting()
{
    // Cleared first, so that a second run without a device context does not leave the earlier
    // pages standing as valid.
    paginated_ = false;
    wxDC* dc = GetDC();
    if (!dc) return;
    PrepareDC(*dc);
    // One letter stands for all, as the font asked for has a fixed pitch.
    const wxSize a = dc->GetTextExtent("A");
    paginated_ = text_.Paginate(lines_, PrintoutMetrics(*this), a.x, a.y);
}

void CTextPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    // Without pagination the range is 1 to 0, an empty one, and HasPage refuses each page.
    const int pages = paginated_ ? text_.PageCount() : 0;
    *minPage = 1;
    *maxPage = pages;
    *pageFrom = 1;
    *pageTo = pages;
}

bool CTextPrintout::HasPage(int page) { return paginated_ && page >= 1 && page <= text_.PageCount(); }

bool CTextPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (!dc || !HasPage(page)) return false;
    PrepareDC(*dc);
    // The lines were paginated with this font, so it is kept and set again after the footer and
    // its logo have used the context.
    const wxFont font = dc->GetFont();
    DrawPrintFooter(*dc, PrintoutMetrics(*this), FromCoreText(FormatPageText(page, text_.PageCount())), clock_);
    dc->SetFont(font);
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc->SetTextForeground(*wxBLACK);
    const StringList& lines = text_.Page(page);
    for (std::size_t k = 0; k < lines.size(); ++k)
        dc->DrawText(FromCoreText(lines[k]), text_.Body().left, text_.LineTop(static_cast<int>(k)));
    return true;
}

// ---- "File Open Errors"

CPrintListDlg::CPrintListDlg(wxWindow* parent, const wxString& caption)
    : wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxSize(640, 420), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    // Lines don't wrap, so a long one stays a single line and scrolls sideways.
    edit_ = new CLockedEdit(this, IDC_PRINT_LIST_EDIT, wxString(), wxDefaultPosition, wxSize(600, 320),
                            wxTE_MULTILINE | wxTE_DONTWRAP | wxHSCROLL);
    edit_->SetFont(wxFont(wxFontInfo(9).Family(wxFONTFAMILY_TELETYPE).FaceName(CourierNewFace())));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(edit_, 1, wxEXPAND | wxALL, 7);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, IDC_PRINT_LIST_PRINT, "Print"), 0, wxRIGHT, 7);
    buttons->Add(new wxButton(this, wxID_OK, "OK"), 0);
    sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 7);
    SetSizer(sizer);
    SetMinSize(wxSize(320, 200));
    // The text is copied when the dialog initialises, just before it appears; a line added later
    // would not reach the edit box. ChangeValue fills the box without sending a text event, and
    // Skip lets the default initialisation run.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& e) {
        // The edit box separates its lines with "\n".
        wxString value = FromCoreText(text_);
        value.Replace("\r\n", "\n");
        edit_->ChangeValue(value);
        e.Skip();
    });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Print(); }, IDC_PRINT_LIST_PRINT);
}

void CPrintListDlg::AddLine(const std::string& line)
{
    // The separator goes between lines, not after the last: "a" and "b" give "a\r\nb".
    if (!text_.empty()) text_ += "\r\n";
    text_ += line;
}

StringList CPrintListDlg::PrintLines() const
{
    // The edit box ends its lines with "\n"; the print lines are split at "\r\n".
    wxString value = edit_->GetValue();
    // Folding to "\n" first keeps an existing "\r\n" from turning into "\r\r\n" in the next step.
    value.Replace("\r\n", "\n");
    value.Replace("\n", "\r\n");
    return SplitPrintText(ToCoreText(value));
}

// The caller owns the new printout. It holds the text as it stands in the box, with anything the
// user deleted or pasted.
CTextPrintout* CPrintListDlg::MakePrintout() const { return new CTextPrintout("QUARB9", PrintLines()); }

void CPrintListDlg::Print()
{
    // PrintTextPages only borrows the printout, so it is held here until printing is over.
    std::unique_ptr<CTextPrintout> printout(MakePrintout());
    PrintTextPages(this, *printout);
}

void ShowFileOpenErrors(wxWindow* parent, const StringList& lines)
{
    CPrintListDlg dialog(parent, kFileOpenErrorsTitle);
    // All lines go in before ShowModal, which triggers the copy into the edit box and returns once
    // the window is closed.
    for (const std::string& line : lines) dialog.AddLine(line);
    dialog.ShowModal();
}
