/*
 * Carries the ticked summaries from the check boxes into one CDesignReportChoice, which View hands
 * on with the model and the path, and Print lays out and draws page by page. The printout borrows
 * that choice, so it must not outlive the dialog. Its layout comes first: OnPreparePrinting
 * settles the font size and fills the choice's pages, and the page count, the page test and the
 * drawing then rely on both. A failed layout leaves no page to print.
 */
#include "reports/ui/DesignReportDlg.h"

#include "app/PrintLayout.h"
#include "model/Services.h"
#include "ui/CoreText.h"
#include "ui/DevicePainter.h"
#include "ui/ResizableDialog.h"
#include "ui/ResourceIds.h"

#include <wx/button.h>
#include <wx/dcprint.h>
#include <wx/printdlg.h>
#include <wx/sizer.h>

#include <algorithm>

namespace {

// The local static is made on first use, so a handler can be set at any time. While it is empty,
// OnPrint takes the real print dialog.
CDesignReportDlg::PrintHandler& PrintHandlerSlot()
{
    static CDesignReportDlg::PrintHandler handler;
    return handler;
}

// "Courier New" (or its stand-in) of the given tenths of a point on a page of
// ppiY printer pixels per inch, sized in those pixels.
wxFont CourierInPixels(int tenths, int ppiY)
{
    // Tenths of a point are 1/720 inch, and adding 360 rounds to the nearest pixel: 100 tenths at
    // 300 ppi give (30000 + 360) / 720 = 42, where plain division would give 41. The minimum of 1
    // keeps the height valid when the size is 0.
    const int pixels = std::max(1, (tenths * ppiY + 360) / 720);
    return wxFont(wxFontInfo(wxSize(0, pixels)).Family(wxFONTFAMILY_MODERN).FaceName(CourierNewFace()).Weight(500));
}

} // namespace

// ---- printout

CDesignReportPrintout::CDesignReportPrintout(CDesignReportChoice& choice, CModelData* model, PrintClock clock)
    : wxPrintout(kDesignReportTitle), choice_(choice), model_(model), clock_(std::move(clock))
{
}

// Layout and drawing both work in page pixels, so a DC of another size is scaled to match: a page
// 4800 pixels wide on a DC of 1200 gets 0.25. The width's ratio serves both directions, and an
// unknown size falls back to 1.
void CDesignReportPrintout::PrepareDC(wxDC& dc) const
{
    int pageW = 0, pageH = 0;
    GetPageSizePixels(&pageW, &pageH);
    wxCoord w = 0, h = 0;
    dc.GetSize(&w, &h);
    const double scale = pageW > 0 && w > 0 ? double(w) / pageW : 1.0;
    dc.SetUserScale(scale, scale);
    dc.SetDeviceOrigin(0, 0);
}

wxFont CDesignReportPrintout::ReportFont() const
{
    int ppiX = 0, ppiY = 0;
    GetPPIPrinter(&ppiX, &ppiY);
    // Without a known resolution 72 ppi is taken, where one point is one pixel.
    return CourierInPixels(fontTenths_, ppiY > 0 ? ppiY : 72);
}

void CDesignReportPrintout::OnPreparePrinting()
{
    // Cleared first, so that leaving early for want of a DC gives zero pages instead of those of
    // an earlier layout.
    laidOut_ = false;
    wxDC* dc = GetDC();
    if (!dc) return;
    PrepareDC(*dc);
    const PrinterMetrics printer = PrintoutMetrics(*this);
    // The text area: the print margins less a half-inch band for the footer.
    ScreenRect body = GetPrintMargins(printer);
    body.bottom -= static_cast<int>(printer.dpiY * 0.5);
    const wxFont previous = dc->GetFont();
    // A 10 point font is the probe: the width of its "A" against the text width gives the final
    // size. One letter is enough because the typeface has a fixed pitch.
    dc->SetFont(CourierInPixels(100, printer.dpiY));
    const int charWidth = dc->GetTextExtent("A").x;
    fontTenths_ = DesignReportFontTenths(body.right - body.left, charWidth);
    dc->SetFont(ReportFont());
    // Measured in the final font, so the order of these steps matters. A size of 0 is passed on as
    // line height 0, since ReportFont would still make a font one pixel high.
    const int lineHeight = fontTenths_ > 0 ? dc->GetTextExtent("A").y : 0;
    // A DC that had no font set returns an invalid one, which cannot be put back.
    dc->SetFont(previous.IsOk() ? previous : *wxNORMAL_FONT);
    std::string error;
    laidOut_ = choice_.Layout(model_, {{body.left, body.top, body.right, body.bottom}, lineHeight}, error);
    if (!laidOut_) ShowMessage("%s", error.c_str());
}

void CDesignReportPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    // Pages count from 1, so a maximum of 0 stands for nothing to print.
    const int pages = laidOut_ ? choice_.PageCount() : 0;
    *minPage = 1;
    *maxPage = pages;
    *pageFrom = 1;
    *pageTo = pages;
}

bool CDesignReportPrintout::HasPage(int page) { return laidOut_ && page >= 1 && page <= choice_.PageCount(); }

bool CDesignReportPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    // HasPage also keeps the page number within range for PageDrawing. Returning false makes
    // wxWidgets cancel the job.
    if (!dc || !HasPage(page)) return false;
    PrepareDC(*dc);
    // The footer comes before the report font and colours are set, so nothing it selects into the
    // DC carries over to the page's lines.
    DrawPrintFooter(*dc, PrintoutMetrics(*this), FromCoreText(FormatPageText(page, choice_.PageCount())), clock_);
    dc->SetFont(ReportFont());
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc->SetTextForeground(*wxBLACK);
    PaintDrawing(*dc, choice_.PageDrawing(page));
    return true;
}

// ---- dialog

void CDesignReportDlg::SetPrintHandler(PrintHandler handler) { PrintHandlerSlot() = std::move(handler); }

CDesignReportDlg::CDesignReportDlg(wxWindow* parent, CModelData* model, std::string path)
    : wxDialog(parent, IDD_DESIGN_REPORT, kDesignReportTitle), model_(model), path_(std::move(path))
{
    // Two columns of boxes as the summaries are numbered: 1 to 5, then 6 to 9.
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* column = nullptr;
    int x = -1;
    for (int i = 0; i < kDesignSummaryCount; ++i) {
        const DesignSummaryBox& box = DesignSummaryBoxes()[static_cast<std::size_t>(i)];
        // A new column starts wherever X differs from the box before, so the table must keep boxes
        // of one column together: X values 10, 10, 200 make two columns, but 10, 200, 10 would
        // make three.
        if (box.X != x) {
            x = box.X;
            column = new wxBoxSizer(wxVERTICAL);
            columns->Add(column, 0, wxALL, 10);
        }
        boxes_[static_cast<std::size_t>(i)] = new wxCheckBox(this, box.Id, box.Label);
        column->Add(boxes_[static_cast<std::size_t>(i)], 0, wxBOTTOM, 8);
    }
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kDesignSelectAllId, "Select All"), 0, wxALL, 6);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, kDesignViewId, "View"), 0, wxALL, 6);
    buttons->Add(new wxButton(this, kDesignPrintId, "Print"), 0, wxALL, 6);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 6);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(columns, 1, wxEXPAND);
    sizer->Add(buttons, 0, wxEXPAND);
    SetSizerAndFit(sizer);
    CentreOnParent();
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSelectAll(); }, kDesignSelectAllId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnView(); }, kDesignViewId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPrint(); }, kDesignPrintId);
}

void CDesignReportDlg::ReadBoxes()
{
    for (int i = 0; i < kDesignSummaryCount; ++i) choice_.SetChecked(i, Box(i)->GetValue());
}

// The choice is changed first and the boxes then copy it, so both agree without a ReadBoxes.
void CDesignReportDlg::OnSelectAll()
{
    choice_.SelectAll();
    for (int i = 0; i < kDesignSummaryCount; ++i) Box(i)->SetValue(choice_.IsChecked(i));
}

void CDesignReportDlg::OnView()
{
    ReadBoxes();
    wxBusyCursor busy;
    choice_.View(model_, path_);
}

void CDesignReportDlg::OnPrint()
{
    ReadBoxes();
    if (!choice_.AnyChecked()) {
        ShowMessage("%s", kDesignPrintEmptyText);
        return;
    }
    // Lives on the stack, so a print handler must be done with it before it returns.
    CDesignReportPrintout printout(choice_, model_);
    if (PrintHandlerSlot()) {
        PrintHandlerSlot()(this, printout);
        return;
    }
    // Works on a copy of the shared settings, which are replaced after a successful print. A
    // cancelled dialog therefore changes nothing, and shows no message because it is not
    // wxPRINTER_ERROR.
    wxPrintDialogData data(SharedPrintData());
    data.EnablePageNumbers(false);
    data.EnableSelection(false);
    data.EnablePrintToFile(false);
    wxPrinter printer(&data);
    if (printer.Print(this, &printout, true))
        SharedPrintData() = printer.GetPrintDialogData().GetPrintData();
    else if (wxPrinter::GetLastError() == wxPRINTER_ERROR)
        ShowMessage("%s", kDesignPrinterFailedText);
}
