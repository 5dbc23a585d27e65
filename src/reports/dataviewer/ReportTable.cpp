/*
 * Keeps the table as two packed row-by-row arrays, one of indexes into a shared pool of texts and
 * one of plain doubles, and turns a number into text only when it is read. Layout decides which
 * array a column lives in, Init sizes both, and the row adders then fill them from the first row
 * on. Sorting leaves the stored cells where they are and rewrites only the order array, through
 * which GetCell and CopyText find their rows. After a Clear the calls go Init, SetFormats, rows,
 * Sort.
 */
#include "reports/dataviewer/ReportTable.h"

#include "model/LabelOrder.h"
#include "model/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>

namespace {

// Only the six-decimal form is changed: -0.0000001 written with six decimals becomes "0.000000",
// while "-0.00" stays as it is.
void ShowNegativeZeroAsZero(std::string& text)
{
    if (text.size() == 9 && text[0] == '-' && text == "-0.000000") text = "0.000000";
}

// The format's fixed-notation text of a finite value without its format
// string ("%.<decimals>f" writes the same digits; "%d" the same whole number);
// false when the format must write it.
bool FixedText(const ReportCellFormat& format, double value, std::string& text)
{
    if (format.decimals < 0 || !std::isfinite(value)) return false;
    // With no decimals only whole values that fit an int with room to spare are written here. A
    // fraction such as 3.5, which to_chars would round to 4, is left to the format.
    if (format.decimals == 0 && (value != std::trunc(value) || std::fabs(value) > 2.0e9)) return false;
    if (value == 0.0) value = 0.0; // "%d" has no negative zero
    // The largest double has 309 digits before the point, so with sign and point about 89 decimals
    // always fit; a longer text makes to_chars report an error and the format takes over.
    char buffer[400];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, format.decimals);
    if (written.ec != std::errc()) return false;
    text.assign(buffer, written.ptr);
    return true;
}

// The number a sort reads in the cell's text, as ParseLeadingDouble reads it.
double ShownNumber(const ReportCellFormat& format, double value)
{
    // Sorting by the shown number instead of the stored one makes rows that look alike tie: with
    // two decimals, 1.231 and 1.234 both read as 1.23 and keep their stored order.
    if (format.decimals >= 0 && std::isfinite(value)) {
        // The fixed-notation text, exactly as the format writes it, without the
        // format's string: the same digits give the same number.
        char text[400];
        const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, format.decimals);
        if (written.ec == std::errc()) {
            double shown = 0.0;
            if (std::from_chars(text, written.ptr, shown).ec == std::errc()) return shown;
        }
    }
    return ParseLeadingDouble(format.text(value));
}

} // namespace

void ReportTableStruct::Clear()
{
    // Text 0 is the empty string, so a cell index of 0 means an empty cell; the pool must hold it
    // before any cell is read.
    texts.assign(1, std::string());
    cells.clear();
    numbers.clear();
    order.clear();
    formats.clear();
    // The sort column, direction and numeric flag are left alone, so the chosen sort outlives a
    // refill and applies at the next Sort.
    rows = columns = rowsAdded = type = 0;
    Layout();
}

// Gives each column its position within its own array. With four columns of which the second and
// fourth have a format, slot_ becomes 0, 0, 1, 1 and both column counts become 2.
void ReportTableStruct::Layout()
{
    // Formats that don't match the column count are dropped and every column becomes text.
    // SetFormats therefore has to follow the Init that sets the count.
    if (formats.size() != static_cast<std::size_t>(columns)) formats.clear();
    slot_.assign(static_cast<std::size_t>(columns), 0);
    textColumns_ = numberColumns_ = 0;
    for (int c = 0; c < columns; ++c) {
        const bool number = !formats.empty() && formats[static_cast<std::size_t>(c)].text;
        slot_[static_cast<std::size_t>(c)] = number ? numberColumns_++ : textColumns_++;
    }
}

void ReportTableStruct::Init(int rowCount, int columnCount)
{
    rows = std::max(rowCount, 0);
    columns = std::max(columnCount, 0);
    if (texts.empty()) texts.assign(1, std::string());
    Layout();
    cells.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(textColumns_));
    numbers.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(numberColumns_));
    // One entry longer than the rows, and counting up from 0, so rows appear in the order they
    // were added until Sort runs.
    order.resize(static_cast<std::size_t>(rows) + 1);
    std::iota(order.begin(), order.end(), 0);
}

void ReportTableStruct::SetFormats(const std::vector<ReportCellFormat>& columnFormats)
{
    formats = columnFormats;
    // Emptied first because resize would keep old entries at places that belong to other columns
    // under the new split. rowsAdded stays as it is, so formats must be set before the first row.
    cells.clear();
    numbers.clear();
    Init(rows, columns);
}

bool ReportTableStruct::AddRow(const std::vector<std::string>& rowTexts)
{
    if (rowsAdded < 0 || rowsAdded >= rows) return false;
    const std::size_t row = static_cast<std::size_t>(rowsAdded);
    for (int c = 0; c < columns; ++c) {
        const std::size_t i = static_cast<std::size_t>(c);
        std::string text = i < rowTexts.size() ? rowTexts[i] : std::string();
        const std::size_t slot = static_cast<std::size_t>(slot_[i]);
        if (!formats.empty() && formats[i].text) {
            // The given text itself isn't kept: the number read from its start is stored, and the
            // column's format writes it anew on reading.
            numbers[row * static_cast<std::size_t>(numberColumns_) + slot] = ParseLeadingDouble(text);
            continue;
        }
        cells[row * static_cast<std::size_t>(textColumns_) + slot] = text.empty() ? 0 : AddText(std::move(text));
    }
    ++rowsAdded;
    return true;
}

// Adds without looking for an equal text. A caller with a repeating text can add it once and pass
// the returned index to AddTextRow for many rows; the index holds until Clear.
std::uint32_t ReportTableStruct::AddText(std::string text)
{
    if (texts.empty()) texts.assign(1, std::string());
    ShowNegativeZeroAsZero(text);
    texts.push_back(std::move(text));
    return static_cast<std::uint32_t>(texts.size() - 1);
}

// The two lists fill their own kinds of column from left to right. For columns text, number, text,
// the lists {"A", "B"} and {1.5} give A, 1.5, B. Surplus entries are ignored.
bool ReportTableStruct::AddRow(std::initializer_list<std::string> rowTexts, std::initializer_list<double> values)
{
    if (rowsAdded < 0 || rowsAdded >= rows) return false;
    const std::size_t row = static_cast<std::size_t>(rowsAdded);
    std::uint32_t* text = cells.data() + row * static_cast<std::size_t>(textColumns_);
    int c = 0;
    for (const std::string& t : rowTexts) {
        if (c >= textColumns_) break;
        text[c++] = t.empty() ? 0 : AddText(t);
    }
    double* number = numbers.data() + row * static_cast<std::size_t>(numberColumns_);
    c = 0;
    for (double v : values) {
        if (c >= numberColumns_) break;
        number[c++] = v;
    }
    ++rowsAdded;
    return true;
}

bool ReportTableStruct::AddTextRow(std::initializer_list<std::uint32_t> textIndexes,
                                   std::initializer_list<double> values)
{
    if (rowsAdded < 0 || rowsAdded >= rows) return false;
    const std::size_t row = static_cast<std::size_t>(rowsAdded);
    std::uint32_t* text = cells.data() + row * static_cast<std::size_t>(textColumns_);
    int c = 0;
    for (std::uint32_t t : textIndexes) {
        if (c >= textColumns_) break;
        // An unknown index becomes the empty text, which keeps the unchecked lookup in TextAt
        // within the pool.
        text[c++] = t < texts.size() ? t : 0;
    }
    double* number = numbers.data() + row * static_cast<std::size_t>(numberColumns_);
    c = 0;
    for (double v : values) {
        if (c >= numberColumns_) break;
        number[c++] = v;
    }
    ++rowsAdded;
    return true;
}

// The reference points into the pool, so adding a text may invalidate it.
const std::string& ReportTableStruct::TextAt(std::size_t stored, std::size_t slot) const
{
    return texts[cells[stored * static_cast<std::size_t>(textColumns_) + slot]];
}

// Takes the stored row, not the displayed one, and checks no bounds; callers map through order and
// check first.
std::string ReportTableStruct::StoredText(std::size_t stored, int column) const
{
    const std::size_t i = static_cast<std::size_t>(column);
    const std::size_t slot = static_cast<std::size_t>(slot_[i]);
    if (formats.empty() || !formats[i].text) return TextAt(stored, slot);
    const ReportCellFormat& format = formats[i];
    const double value = numbers[stored * static_cast<std::size_t>(numberColumns_) + slot];
    std::string text;
    if (!FixedText(format, value, text)) text = format.text(value);
    ShowNegativeZeroAsZero(text);
    return text;
}

std::string ReportTableStruct::GetCell(int row, int column) const
{
    if (row < 0 || row >= rows || column < 0 || column >= columns) return std::string();
    return StoredText(static_cast<std::size_t>(order[static_cast<std::size_t>(row)]), column);
}

// A negative column leaves the current order untouched, whereas direction 0 restores the order of
// adding. Each sort starts from that order too, so ties never depend on an earlier sort.
void ReportTableStruct::Sort()
{
    if (sortColumn < 0) return;
    if (sortColumn >= columns) {
        sortColumn = -1;
        return;
    }
    const std::size_t n = static_cast<std::size_t>(rows);
    const std::size_t column = static_cast<std::size_t>(sortColumn);
    LargeArray<int> next(n);
    std::iota(next.begin(), next.end(), 0);
    if (sortDirection != 0) {
        const bool descending = sortDirection < 0;
        const bool numberColumn = !formats.empty() && formats[column].text;
        if (numericSort) {
            LargeArray<double> keys(n);
            if (numberColumn) {
                const ReportCellFormat& format = formats[column];
                const std::size_t stride = static_cast<std::size_t>(numberColumns_);
                const std::size_t slot = static_cast<std::size_t>(slot_[column]);
                for (std::size_t r = 0; r < n; ++r) keys[r] = ShownNumber(format, numbers[r * stride + slot]);
            } else {
                const std::size_t stride = static_cast<std::size_t>(textColumns_);
                const std::size_t slot = static_cast<std::size_t>(slot_[column]);
                // A text repeated on many rows is read once.
                std::vector<double> read(texts.size());
                std::vector<char> done(texts.size(), 0);
                for (std::size_t r = 0; r < n; ++r) {
                    const std::uint32_t t = cells[r * stride + slot];
                    if (!done[t]) {
                        read[t] = ParseLeadingDouble(texts[t]);
                        done[t] = 1;
                    }
                    keys[r] = read[t];
                }
            }
            // NaN ("nan" reads as none, but a stray one must not break the order)
            // sorts as 0 like any text without a number.
            for (double& k : keys)
                if (k != k) k = 0.0;
            std::stable_sort(next.begin(), next.end(), [&](int a, int b) {
                const double ka = keys[static_cast<std::size_t>(a)], kb = keys[static_cast<std::size_t>(b)];
                // Descending swaps the operands instead of reversing the result, so equal keys
                // keep their order of adding in both directions.
                return descending ? kb < ka : ka < kb;
            });
        } else if (numberColumn) {
            std::vector<std::string> texts(n);
            // Texts are built once per row here, since the comparison would otherwise format the
            // same numbers again and again.
            for (std::size_t r = 0; r < n; ++r) texts[r] = StoredText(r, sortColumn);
            std::stable_sort(next.begin(), next.end(), [&](int a, int b) {
                const std::string& ta = texts[static_cast<std::size_t>(a)];
                const std::string& tb = texts[static_cast<std::size_t>(b)];
                return descending ? CompareLabelParts(tb, ta) < 0 : CompareLabelParts(ta, tb) < 0;
            });
        } else {
            const std::size_t stride = static_cast<std::size_t>(textColumns_);
            const std::size_t slot = static_cast<std::size_t>(slot_[column]);
            std::stable_sort(next.begin(), next.end(), [&](int a, int b) {
                const std::uint32_t ia = cells[static_cast<std::size_t>(a) * stride + slot];
                const std::uint32_t ib = cells[static_cast<std::size_t>(b) * stride + slot];
                // A shortcut only: equal texts may also sit under different indexes, and those go
                // through the full comparison.
                if (ia == ib) return false; // the same text
                const std::string& ta = texts[ia];
                const std::string& tb = texts[ib];
                return descending ? CompareLabelParts(tb, ta) < 0 : CompareLabelParts(ta, tb) < 0;
            });
        }
    }
    std::copy(next.begin(), next.end(), order.begin());
}

// Rows come out in displayed order, each preceded by its line break, so the text has no trailing
// one.
std::string ReportTableStruct::CopyText(const std::vector<std::string>& headings) const
{
    // A tab between every two cells, also after an empty first cell, so every
    // line keeps its columns when pasted.
    std::string text;
    for (std::size_t c = 0; c < headings.size(); ++c) {
        if (c > 0) text += '\t';
        text += headings[c];
    }
    for (int r = 0; r < rows; ++r) {
        text += "\r\n";
        for (int c = 0; c < columns; ++c) {
            if (c > 0) text += '\t';
            text += StoredText(static_cast<std::size_t>(order[static_cast<std::size_t>(r)]), c);
        }
    }
    return text;
}
