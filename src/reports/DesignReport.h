#pragma once
// The design report without any window: the nine summaries of an analysed
// tower that the user ticks, built as CPrintTables, and what becomes of them:
// the View text (written as the model's "rpt" file and opened by the report's
// own rule) or the printed pages (every summary from a new page, its heading
// lines repeated on every continued page, the page count over the whole
// printout). The dialog (reports/ui/DesignReportDlg.h) only ticks boxes,
// measures its printer and paints the pages this lays out.
//
// The builders take the model from their caller and only read it (apart from
// the configurations it generates on first use); each run rebuilds every table
// from an empty one. Lengths in feet, forces in kips, weights in pounds.

#include "model/Common.h"
#include "model/SafeFile.h"
#include "reports/PrintTable.h"
#include "view/DeviceDrawing.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class CConfig;
class CModelData;
struct SummaryReportDataStruct;
struct SummaryReportFrameDataStruct;
struct ConnectionSummaryStruct;
struct RuptureSummaryStruct;
struct RedundantSummaryStruct;

inline constexpr int kDesignSummaryCount = 9;

struct DesignSummaryBox {
    int Id;            // the check box's control id
    const char* Label; // its text
    int X;             // its place in dialog units
    int Y;
};
// The nine boxes in the order the summaries are built.
const std::array<DesignSummaryBox, kDesignSummaryCount>& DesignSummaryBoxes();

inline constexpr const char* kDesignReportTitle = "Design Report";
inline constexpr const char* kDesignPrintEmptyText = "Please select a report to print.";
inline constexpr const char* kDesignViewEmptyText = "Please select a report to view.";
inline constexpr const char* kDesignPrinterFailedText = "Printer wouldn't initalize";
inline constexpr const char* kDesignPageTooSmallText =
    "The design report does not fit on the page: between the print margins there is no room for a table's "
    "heading lines and one row. Please make the print margins smaller (Print Margins) or choose a larger paper.";
// Characters of the report font that fill the text width.
inline constexpr int kDesignReportCharsPerLine = 120;
// Control ids of the dialog's buttons.
inline constexpr int kDesignSelectAllId = 1022;
inline constexpr int kDesignViewId = 1024;
inline constexpr int kDesignPrintId = 1801;

// What the window measured of a printer page: the text area (device units) and
// the height of a line in the report font.
struct DesignPageMetrics {
    DeviceRect body;
    int lineHeight = 0;
};

// The report font's size in tenths of a point: 10 points scaled so that 120
// characters fill the width, where charWidth is the width of "A" in 10-point
// "Courier New" (truncated). 0 when nothing can be measured.
int DesignReportFontTenths(int printableWidth, int charWidth);

// ---- the cells that need more than a format (tested one by one)
// Utilization text of a summary row ("  0.750C"), "" when no ratio governs (a
// ratio that is not a number); `over` tells whether the shown value is above 1.
std::string DesignUtilization(const SummaryReportDataStruct& row, bool& over);
// The bolts text of table 3: "4 DS", "4   ", "    " ...
std::string DesignBoltsText(int bolts, int shearPlanes);
// The connection capacity of table 2: the smaller of the two bolt capacities,
// each taken as 0 when it is not above 0.
double DesignConnectionCapacity(double shearCapacity, double bearingCapacity);
// The weight of a body in kips: its members, its ladders and platforms whose
// two joints exist with defined coordinates.
double DesignBodyWeight(const CConfig& body);
// One row of tables 1 to 3.
void SetMemberGroupRow(CPrintTable& table, int row, const SummaryReportDataStruct& data);
void SetUtilizationRow(CPrintTable& table, int row, const SummaryReportDataStruct& data);
void SetMemberDetailRow(CPrintTable& table, int row, const SummaryReportDataStruct& data, const double* stitchLength);

class CDesignReportChoice {
public:
    CDesignReportChoice();

    // ---- the boxes (index 0 to 8 in build order)
    bool IsChecked(int index) const;
    void SetChecked(int index, bool checked);
    void SelectAll();
    bool AnyChecked() const;
    // -1 when no box has that id.
    static int IndexOfId(int id);

    // ---- View
    // The text of the ticked summaries: per summary its title, an empty line,
    // its heading lines, its rows and an empty line. Rebuilds the tables.
    StringList ViewText(CModelData* model);
    // The View button: the message without a ticked box; else the text
    // written to `path` (CR LF line ends) and the file opened by the report's
    // rule (ShowReportFile). A file already at `path` (the analysis report
    // has the same name) is replaced only when the user agrees
    // (ConfirmReplacingFile), unless it is the one this choice wrote last and
    // nobody changed since. A file that cannot be written shows the system's
    // text and opens nothing. True when the file was written.
    bool View(CModelData* model, const std::string& path);

    // ---- Print
    // Lays the ticked summaries out on pages of the given metrics (rebuilding
    // the tables). False, with the message in `error` and no pages, when a
    // page cannot hold a table's heading lines and one row.
    bool Layout(CModelData* model, const DesignPageMetrics& metrics, std::string& error);
    // The pages of the last layout (0 before any or after a refused one).
    int PageCount() const { return pageCount_; }
    const std::vector<CPrintTextObject>& Items() const { return items_; }
    const DesignPageMetrics& Metrics() const { return metrics_; }
    // The texts of page n (1-based), transparent, at their places; the window
    // paints them in the report font after the footer.
    DeviceDrawing PageDrawing(int page) const;
    // The lines of page n in order (tests).
    StringList PageLines(int page) const;

    // The table of summary index 0 to 8 from the last run; null when that
    // summary was not built.
    const CPrintTable* Table(int index) const;

    // ---- the nine builders, in build order. A page counter of -1 appends the
    // table to the View text; any other value lays it out on new pages and
    // advances the counter. Each does nothing when its box is not ticked or
    // there is no model.
    void BuildMemberGroupSummary(CModelData* model, int& page);
    void BuildUtilizationSummary(CModelData* model, int& page);
    void BuildMemberDetailSummary(CModelData* model, int& page);
    void BuildCombinedStressSummary(CModelData* model, int& page);
    void BuildConnectionSummary(CModelData* model, int& page);
    void BuildRuptureSummary(CModelData* model, int& page);
    void BuildRedundants(CModelData* model, int& page);
    void BuildFootingLoadSummary(CModelData* model, int& page);
    void BuildBodyWeights(CModelData* model, int& page);

    // Places a table from a new page on (page counter -1: appends it to the
    // View text instead).
    void LayoutTable(int& page, const CPrintTable& table);
    void AppendTableText(const CPrintTable& table);

private:
    void RunBuilders(CModelData* model, int& page);
    // A fresh table in slot `index`.
    CPrintTable& NewTable(int index, int columns);
    void Hand(int& page, int index);
    void PlaceLine(int page, int line, const std::string& text);

    std::array<bool, kDesignSummaryCount> checked_{};
    std::array<std::unique_ptr<CPrintTable>, kDesignSummaryCount> tables_;
    StringList viewLines_;
    // The View file as this choice last wrote it, and where.
    std::string viewPath_;
    FileStamp viewStamp_;
    std::vector<CPrintTextObject> items_;
    DesignPageMetrics metrics_;
    int pageCount_ = 0;
    bool layoutFailed_ = false;
};
