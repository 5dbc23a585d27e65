#pragma once
// CFootingDetails: the Details page of a footing tool without its window: the
// calculation list that the tool's recalculation fills, and the print lines of
// its printout (title, the tool's input lines, the listing) with their pages.
//
// One design for the three tools; they differ in the title and the print job's
// document name only. The window measures the font and the page and draws the
// lines; everything that decides what goes on which page is here. User-interface
// thread only.

#include "model/Common.h"

#include <string>
#include <vector>

enum class FootingTool { Grillage, PadPier, Plate };

struct PrintStruct {
    int indent = 0;     // in character widths: 0 title, headings, empty lines; 2 inputs and listing
    std::string text;
    int page = 0;       // 1-based; 0 until paginated
};

// The page as the printer gives it, in device units.
struct FootingPrintPage {
    int top = 0;               // of the margin rectangle
    int bottom = 0;            // of the margin rectangle
    int pixelsPerInchY = 0;    // vertical resolution
    int lineHeight = 0;        // extent of "A" in the print font
};

class CFootingDetails {
public:
    explicit CFootingDetails(FootingTool tool) : tool_(tool) {}

    FootingTool Tool() const { return tool_; }
    // "Grillage Footing Calculations", "Pad and Pier Footing Calculations", "Plate Footing Calculations".
    const char* TitleLine() const;
    // The print job's name: the application title, "QUARB Plate Design Tool" for the plate tool.
    std::string DocumentName(const std::string& applicationTitle) const;

    // Filled by the tool's recalculation, emptied at its start.
    StringList CalculationList;

    void BuildPrintList(const StringList& inputLines);
    void AddPrintLine(const std::string& text, int indent);
    void ClearPrintList() { PrintLines.clear(); }
    // Gives every line its page; the page count, or 0 with `message` set when the
    // page has no room for one line (nothing is then printed).
    int PaginatePrintList(const FootingPrintPage& page, std::string& message);
    // The lines of one page, in order, and its footer text "Page %d of %d".
    std::vector<const PrintStruct*> LinesOfPage(int page) const;
    std::string PageText(int page) const;

    std::vector<PrintStruct> PrintLines;
    int LinesPerPage = 0;
    int LastPage = 0;
    int PrintTop = 0;      // top of the text area
    int PrintBottom = 0;   // bottom of the text area (half an inch above the margin for the footer)

private:
    FootingTool tool_;
};
