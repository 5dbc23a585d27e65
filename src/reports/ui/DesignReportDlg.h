#pragma once
// The "Design Report" dialog: nine check boxes, Select All, View, Print and
// Cancel over the core's CDesignReportChoice, and the printout of the ticked
// summaries (CDesignReportPrintout), which measures the printer for the core's
// page layout and paints the pages it holds: the common footer band, then the
// page's lines in the report font ("Courier New" scaled so that 120 characters
// fill the text width). The dialog is modal and lives in its command's frame.

#include "reports/DesignReport.h"
#include "ui/Printing.h"

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/print.h>

#include <array>
#include <functional>
#include <string>

class CModelData;

class CDesignReportPrintout : public wxPrintout {
public:
    // The choice and the model are borrowed for the printout's life.
    CDesignReportPrintout(CDesignReportChoice& choice, CModelData* model, PrintClock clock = LocalPrintTime);

    void OnPreparePrinting() override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;

    // The report font's size of the last layout, in tenths of a point.
    int FontTenths() const { return fontTenths_; }
    bool LaidOut() const { return laidOut_; }

private:
    // Printer pixels as the drawing units.
    void PrepareDC(wxDC& dc) const;
    wxFont ReportFont() const;

    CDesignReportChoice& choice_;
    CModelData* model_;
    PrintClock clock_;
    int fontTenths_ = 0;
    bool laidOut_ = false;
};

class CDesignReportDlg : public wxDialog {
public:
    // `path` is the "rpt" file that View writes.
    CDesignReportDlg(wxWindow* parent, CModelData* model, std::string path);

    void OnSelectAll();
    void OnView();
    void OnPrint();

    wxCheckBox* Box(int index) const { return boxes_[static_cast<std::size_t>(index)]; }
    CDesignReportChoice& Choice() { return choice_; }
    // The boxes' ticks into the choice.
    void ReadBoxes();

    // Print hands its printout to this instead of the print dialog (tests).
    using PrintHandler = std::function<void(wxWindow* parent, wxPrintout& printout)>;
    static void SetPrintHandler(PrintHandler handler);

private:
    CModelData* model_;
    std::string path_;
    CDesignReportChoice choice_;
    std::array<wxCheckBox*, kDesignSummaryCount> boxes_{};
};
