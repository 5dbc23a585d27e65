/*
 * Turns a footing tool's inputs and results into numbered print pages. BuildPrintList fills
 * PrintLines, PaginatePrintList stamps a page on each line, and LinesOfPage and PageText read the
 * outcome. A rebuild creates its lines with page 0, so pagination must follow it before any page
 * can be fetched.
 */
#include "footing/FootingDetails.h"

#include "model/NumberText.h"

const char* CFootingDetails::TitleLine() const
{
    switch (tool_) {
    case FootingTool::Grillage: return "Grillage Footing Calculations";
    case FootingTool::PadPier: return "Pad and Pier Footing Calculations";
    case FootingTool::Plate: return "Plate Footing Calculations";
    }
    return "";
}

// The plate tool ignores the application title; the other two fall back to a fixed text when it is
// empty.
std::string CFootingDetails::DocumentName(const std::string& applicationTitle) const
{
    if (tool_ == FootingTool::Plate) return "QUARB Plate Design Tool";
    if (!applicationTitle.empty()) return applicationTitle;
    return tool_ == FootingTool::Grillage ? "Error - loadstring failed" : "Error - failed to load AFX_IDS_APP_TITLE";
}

void CFootingDetails::AddPrintLine(const std::string& text, int indent)
{
    PrintLines.push_back(PrintStruct{indent, text, 0});
}

void CFootingDetails::BuildPrintList(const StringList& inputLines)
{
    ClearPrintList();
    AddPrintLine(TitleLine(), 0);
    AddPrintLine("", 0);
    AddPrintLine("Input", 0);
    AddPrintLine("", 0);
    for (const std::string& line : inputLines) AddPrintLine(line, 2);
    AddPrintLine("", 0);
    AddPrintLine("Calculation Details", 0);
    AddPrintLine("", 0);
    for (const std::string& line : CalculationList) AddPrintLine(line, 2);
}

int CFootingDetails::PaginatePrintList(const FootingPrintPage& page, std::string& message)
{
    PrintTop = page.top;
    // The footer takes the bottom half inch of the margin rectangle.
    PrintBottom = page.bottom - static_cast<int>(page.pixelsPerInchY * 0.5);
    LinesPerPage = 0;
    if (page.lineHeight > 0) {
        // Half a line is held back as slack: a height of 5700 with lines of 100 gives 56.5, cut to
        // 56 lines.
        const double fit = static_cast<double>(PrintBottom - PrintTop) / page.lineHeight - 0.5;
        if (fit >= 1.0) LinesPerPage = static_cast<int>(fit);
    }
    if (LinesPerPage < 1) {
        // Clears the pages of an earlier run, so that LinesOfPage finds nothing from page 1 on.
        for (PrintStruct& line : PrintLines) line.page = 0;
        LastPage = 0;
        message = "Error - the print margins leave no room for a line on the page";
        return 0;
    }
    int index = 0;
    // With 56 lines per page, index 55 falls on page 1 and index 56 on page 2.
    for (PrintStruct& line : PrintLines) line.page = index++ / LinesPerPage + 1;
    LastPage = PrintLines.empty() ? 1 : PrintLines.back().page;
    return LastPage;
}

// The pointers lead into PrintLines and hold only until that list is changed.
std::vector<const PrintStruct*> CFootingDetails::LinesOfPage(int page) const
{
    std::vector<const PrintStruct*> lines;
    for (const PrintStruct& line : PrintLines)
        if (line.page == page) lines.push_back(&line);
    return lines;
}

std::string CFootingDetails::PageText(int page) const { return Format("Page %d of %d", page, LastPage); }
