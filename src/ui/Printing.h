#pragma once
// Text printing on wxWidgets: the common page footer drawn on a printer page,
// a printout of text lines over the core's CPrintText, the "File Open Errors"
// window (CPrintListDlg: the text in a locked edit box, OK and Print). The
// layout arithmetic is the core's (app/PrintLayout.h); these only measure fonts
// and draw. The File page's print commands are the main view's
// (view/ui/PrintCommands.h).
//
// A printout draws in printer pixels: on a printer the device context has them;
// in a preview the page's picture is smaller, and the printout scales its
// device context by picture width / page width first, so the same numbers
// draw the same page.

#include "app/PrintLayout.h"
#include "ui/PrintPage.h"

#include <wx/dialog.h>
#include <wx/print.h>

#include <ctime>
#include <functional>
#include <optional>
#include <string>

class CLockedEdit;

// The printer data the user chose last (SharedPrintData) and the printout's
// page (PrintoutMetrics) are the window base's (ui/PrintPage.h), which DRQ
// prints with too.
// "Print Setup": the page setup dialog over the shared printer data.
void ShowPrintSetup(wxWindow* parent);
// Prints lines of text: the print dialog over the shared printer data, without
// page numbers, selection or print to file; the choice is kept when it prints.
void PrintTextPages(wxWindow* parent, wxPrintout& printout);

// The local time, or nothing when it cannot be determined.
using PrintClock = std::function<std::optional<std::tm>()>;
// LocalPrintTime (model/PrinterPage.h) is the clock of every printout.

// The pages in the framework's preview window (which can print them too);
// takes both printouts. False, with both deleted, when no preview can be made.
bool PreviewPrintout(wxWindow* parent, wxPrintout* shown, wxPrintout* printed, const wxString& title);

// Draws the footer band (logo, version line, date and time, page text) at the
// bottom of the page within the print margins and returns the body above it.
// Without a local time: the message "This isn't supposed to happen. You might
// want to close and reopen the app." and the margins rectangle, nothing drawn.
ScreenRect DrawPrintFooter(wxDC& dc, const PrinterMetrics& printer, const wxString& pageText, const PrintClock& clock);

// Text lines (the core's 8-bit text) on pages in 10-point "Courier New".
class CTextPrintout : public wxPrintout {
public:
    CTextPrintout(const wxString& title, StringList lines, PrintClock clock = LocalPrintTime);

    void OnPreparePrinting() override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;

    const CPrintText& Text() const { return text_; }

private:
    // Printer pixels as the drawing units; the printer font.
    void PrepareDC(wxDC& dc) const;

    StringList lines_;
    PrintClock clock_;
    CPrintText text_;
    bool paginated_ = false;
};

// A text of several lines shown in a locked edit box, with OK and "Print".
class CPrintListDlg : public wxDialog {
public:
    CPrintListDlg(wxWindow* parent, const wxString& caption);

    // Before the dialog is shown: the line goes on the text after "\r\n".
    void AddLine(const std::string& line);
    const std::string& AccumulatedText() const { return text_; }
    CLockedEdit* Edit() const { return edit_; }
    // The edit box's current text as print lines.
    StringList PrintLines() const;
    // The printout of the edit box's current text.
    CTextPrintout* MakePrintout() const;
    // The print dialog (no page numbers, no selection, no print to file), then printing.
    void Print();

private:
    std::string text_;
    CLockedEdit* edit_ = nullptr;
};

// The checker's error list after a file was opened, in the "File Open Errors" window.
void ShowFileOpenErrors(wxWindow* parent, const StringList& lines);
