/*
 * Works out how many lines and characters a printed page holds, cuts text into pages of that size
 * and words the footer's date and time.
 */
#include "model/PrinterPage.h"

#include "model/NumberText.h"

int PrintLinesPerPage(int bodyHeight, int lineHeight)
{
    // Half a line comes off before truncation, so the last line counts only with at least half a
    // line free below it: 1000/30 = 33.33 gives 32, 1000/28 = 35.71 gives 35.
    return lineHeight > 0 ? static_cast<int>(static_cast<double>(bodyHeight) / lineHeight - 0.5) : 0;
}

int PrintCharsPerLine(int bodyWidth, int charWidth) { return charWidth > 0 ? bodyWidth / charWidth - 1 : 0; }

std::vector<StringList> CutIntoPages(const StringList& lines, int linesPerPage, int charsPerLine)
{
    std::vector<StringList> pages;
    const std::size_t width = static_cast<std::size_t>(charsPerLine);
    StringList page;
    for (const std::string& line : lines) {
        std::string piece = line;
        for (;;) {
            // Tested before a line is added, so an exactly full last page brings no empty one
            // after it.
            if (static_cast<int>(page.size()) >= linesPerPage) {
                pages.push_back(std::move(page));
                page.clear();
            }
            if (piece.size() <= width) {
                page.push_back(piece);
                break;
            }
            page.push_back(piece.substr(0, width));
            // The mark uses one column of the next line: at width 5, ABCDEFGHIJ becomes ABCDE,
            // »FGHI, »J.
            piece = "\xBB" + piece.substr(width);
        }
    }
    pages.push_back(std::move(page));
    return pages;
}

std::string FormatFooterDateTime(const std::tm& time)
{
    const int hour = time.tm_hour % 12 == 0 ? 12 : time.tm_hour % 12;
    return Format(time.tm_hour < 12 ? "%d/%d/%d %d:%.2d AM" : "%d/%d/%d %d:%.2d PM", time.tm_mon + 1, time.tm_mday,
                  time.tm_year + 1900, hour, time.tm_min);
}

std::optional<std::tm> LocalPrintTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || !localtime_r(&now, &local)) return std::nullopt;
    return local;
}
