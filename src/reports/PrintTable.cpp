/*
 * Turns typed values into stored text cells, and the cells into padded text lines. A setter looks
 * up the column, checks which conversion its format holds, formats the value at once and stores
 * only the text; width and alignment come in later, when the lines are rendered. So a column's
 * format must be set before its cells, while its width may still change after them. The cells live
 * in one flat list that grows as rows are written.
 */
#include "reports/PrintTable.h"

#include "model/NumberFormat.h"
#include "model/NumberText.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <cstddef>

namespace {

// The conversion letter of a format's one conversion ("%8.3f" -> 'f'), or 0
// when the format holds none, more than one, or one this table cannot pass a
// value to safely (a "*" width, a length modifier other than "l").
char Conversion(const std::string& format)
{
    // Also marks that a conversion was already seen, which makes a second one return 0.
    char found = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        // A doubled percent sign is literal text, stepped over as a pair: "%5.1f%%" finds 'f',
        // skips the pair and still returns 'f'.
        if (i + 1 < format.size() && format[i + 1] == '%') {
            ++i;
            continue;
        }
        if (found) return 0;
        std::size_t j = i + 1;
        while (j < format.size() && std::string_view("-+ #0").find(format[j]) != std::string_view::npos) ++j;
        while (j < format.size() && ((format[j] >= '0' && format[j] <= '9') || format[j] == '.')) ++j;
        if (j < format.size() && format[j] == 'l') ++j;
        if (j >= format.size()) return 0;
        const char c = format[j];
        // A "*" is neither flag nor digit, so it arrives here as the letter and is refused.
        if (std::string_view("sdifeEgG").find(c) == std::string_view::npos) return 0;
        found = c;
        i = j;
    }
    return found;
}

bool IsRealConversion(char c) { return c == 'f' || c == 'e' || c == 'E' || c == 'g' || c == 'G'; }
bool IsIntConversion(char c) { return c == 'd' || c == 'i'; }

} // namespace

// The lower bound comes before the cast, since a negative count would become a huge unsigned size.
CPrintTable::CPrintTable(int columns) : headings_(static_cast<std::size_t>(std::max(1, columns))) {}

TableColumn* CPrintTable::Heading(unsigned column)
{
    if (column < 1 || column > headings_.size()) return nullptr;
    return &headings_[column - 1];
}

const TableColumn* CPrintTable::Column(unsigned column) const
{
    if (column < 1 || column > headings_.size()) return nullptr;
    return &headings_[column - 1];
}

void CPrintTable::SetHeading1(unsigned column, const std::string& text)
{
    if (TableColumn* h = Heading(column)) {
        h->Title = text;
        heading1Used_ = true;
    }
}

void CPrintTable::SetHeading2(unsigned column, const std::string& text)
{
    if (TableColumn* h = Heading(column)) {
        h->Title2 = text;
        heading2Used_ = true;
    }
}

void CPrintTable::SetFormat(unsigned column, const std::string& format)
{
    if (TableColumn* h = Heading(column)) h->Format = format;
}

void CPrintTable::SetWidth(unsigned column, int width)
{
    if (TableColumn* h = Heading(column)) h->Width = width;
}

void CPrintTable::SetAlignment(unsigned column, int alignment)
{
    if (TableColumn* h = Heading(column)) h->Alignment = alignment;
}

// The callers have checked the column. With 3 columns, row 1 column 1 is element 3 + 1 = 4, row 1
// column 3 is 6 and row 2 column 1 is 7; elements 0 to 3 stay unused.
void CPrintTable::Store(unsigned column, int row, std::string text)
{
    if (row < 1) return;
    const std::size_t index = static_cast<std::size_t>(row) * headings_.size() + column;
    // Rows may be written in any order: growing the list leaves skipped cells as empty strings.
    if (index >= cells_.size()) cells_.resize(index + 1);
    cells_[index] = std::move(text);
    rows_ = std::max(rows_, row);
}

void CPrintTable::SetCell(const std::string& text, unsigned column, int row)
{
    const TableColumn* h = Column(column);
    if (!h) return;
    Store(column, row, Conversion(h->Format) == 's' ? FormatText(h->Format, text) : text);
}

void CPrintTable::SetCell(double value, unsigned column, int row)
{
    const TableColumn* h = Column(column);
    if (!h) return;
    const char c = Conversion(h->Format);
    std::string text;
    // An integer format drops the fraction, so 2.9 under "%d" gives 2. The bounds keep NaN,
    // infinities and values beyond a 64-bit long out of the cast, which would be undefined; those
    // values get "%g".
    if (IsRealConversion(c))
        text = FormatDouble(h->Format, value);
    else if (IsIntConversion(c) && std::isfinite(value) && std::fabs(value) < 1e18)
        text = FormatInteger(h->Format, static_cast<long>(value));
    else
        text = FormatDouble("%g", value);
    Store(column, row, std::move(text));
}

void CPrintTable::SetCell(int value, unsigned column, int row)
{
    const TableColumn* h = Column(column);
    if (!h) return;
    const char c = Conversion(h->Format);
    std::string text;
    if (IsIntConversion(c))
        text = FormatInteger(h->Format, value);
    else if (IsRealConversion(c))
        text = FormatDouble(h->Format, value);
    else
        text = std::to_string(value);
    Store(column, row, std::move(text));
}

std::string CPrintTable::Cell(unsigned column, int row) const
{
    // Without the column check, column 4 of row 1 in a 3-column table would read element 7, the
    // first cell of row 2.
    if (!Column(column) || row < 1) return std::string();
    const std::size_t index = static_cast<std::size_t>(row) * headings_.size() + column;
    return index < cells_.size() ? cells_[index] : std::string();
}

std::string CPrintTable::HeadingLine(std::string TableColumn::*which) const
{
    std::string line;
    for (std::size_t c = 0; c < headings_.size(); ++c) {
        if (c) line += ' ';
        line += headings_[c].Pad(headings_[c].*which);
    }
    return line;
}

void CPrintTable::GetHeadingLines(StringList& lines) const
{
    lines.clear();
    lines.push_back(title_);
    lines.push_back(std::string());
    if (heading1Used_) lines.push_back(HeadingLine(&TableColumn::Title));
    if (heading2Used_) lines.push_back(HeadingLine(&TableColumn::Title2));
}

void CPrintTable::GetRowLines(StringList& lines) const
{
    lines.clear();
    const std::size_t columns = headings_.size();
    for (int row = 1; row <= rows_; ++row) {
        std::string line;
        for (std::size_t c = 1; c <= columns; ++c) {
            if (c > 1) line += ' ';
            const std::size_t index = static_cast<std::size_t>(row) * columns + c;
            // With 3 columns and row 2 column 1 written last, the list holds 8 elements, so
            // columns 2 and 3 of that row (8 and 9) are not padded.
            if (index < cells_.size()) line += headings_[c - 1].Pad(cells_[index]);
        }
        lines.push_back(std::move(line));
    }
}
