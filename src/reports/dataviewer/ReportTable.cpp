#include "reports/dataviewer/ReportTable.h"

#include "model/LabelOrder.h"
#include "model/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>

namespace {

void ShowNegativeZeroAsZero(std::string& text)
{
    if (text.size() == 9 && text[0] == '-' && text == "-0.000000") text = "0.000000";
}

// The number a sort reads in the cell's text, as ParseLeadingDouble reads it.
double ShownNumber(const ReportCellFormat& format, double value)
{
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
    cells.clear();
    numbers.clear();
    order.clear();
    formats.clear();
    rows = columns = rowsAdded = type = 0;
    Layout();
}

void ReportTableStruct::Layout()
{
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
    Layout();
    cells.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(textColumns_));
    numbers.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(numberColumns_));
    order.resize(static_cast<std::size_t>(rows) + 1);
    std::iota(order.begin(), order.end(), 0);
}

void ReportTableStruct::SetFormats(const std::vector<ReportCellFormat>& columnFormats)
{
    formats = columnFormats;
    cells.clear();
    numbers.clear();
    Init(rows, columns);
}

bool ReportTableStruct::AddRow(const std::vector<std::string>& texts)
{
    if (rowsAdded < 0 || rowsAdded >= rows) return false;
    const std::size_t row = static_cast<std::size_t>(rowsAdded);
    for (int c = 0; c < columns; ++c) {
        const std::size_t i = static_cast<std::size_t>(c);
        std::string text = i < texts.size() ? texts[i] : std::string();
        const std::size_t slot = static_cast<std::size_t>(slot_[i]);
        if (!formats.empty() && formats[i].text) {
            numbers[row * static_cast<std::size_t>(numberColumns_) + slot] = ParseLeadingDouble(text);
            continue;
        }
        ShowNegativeZeroAsZero(text);
        cells[row * static_cast<std::size_t>(textColumns_) + slot] = std::move(text);
    }
    ++rowsAdded;
    return true;
}

bool ReportTableStruct::AddRow(std::initializer_list<std::string> texts, std::initializer_list<double> values)
{
    if (rowsAdded < 0 || rowsAdded >= rows) return false;
    const std::size_t row = static_cast<std::size_t>(rowsAdded);
    std::string* text = cells.data() + row * static_cast<std::size_t>(textColumns_);
    int c = 0;
    for (const std::string& t : texts) {
        if (c >= textColumns_) break;
        text[c] = t;
        ShowNegativeZeroAsZero(text[c++]);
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

std::string ReportTableStruct::StoredText(std::size_t stored, int column) const
{
    const std::size_t i = static_cast<std::size_t>(column);
    const std::size_t slot = static_cast<std::size_t>(slot_[i]);
    if (formats.empty() || !formats[i].text) return cells[stored * static_cast<std::size_t>(textColumns_) + slot];
    std::string text = formats[i].text(numbers[stored * static_cast<std::size_t>(numberColumns_) + slot]);
    ShowNegativeZeroAsZero(text);
    return text;
}

std::string ReportTableStruct::GetCell(int row, int column) const
{
    if (row < 0 || row >= rows || column < 0 || column >= columns) return std::string();
    return StoredText(static_cast<std::size_t>(order[static_cast<std::size_t>(row)]), column);
}

void ReportTableStruct::Sort()
{
    if (sortColumn < 0) return;
    if (sortColumn >= columns) {
        sortColumn = -1;
        return;
    }
    const std::size_t n = static_cast<std::size_t>(rows);
    const std::size_t column = static_cast<std::size_t>(sortColumn);
    std::vector<int> next(n);
    std::iota(next.begin(), next.end(), 0);
    if (sortDirection != 0) {
        const bool descending = sortDirection < 0;
        const bool numberColumn = !formats.empty() && formats[column].text;
        if (numericSort) {
            std::vector<double> keys(n);
            if (numberColumn) {
                const ReportCellFormat& format = formats[column];
                const std::size_t stride = static_cast<std::size_t>(numberColumns_);
                const std::size_t slot = static_cast<std::size_t>(slot_[column]);
                for (std::size_t r = 0; r < n; ++r) keys[r] = ShownNumber(format, numbers[r * stride + slot]);
            } else {
                const std::size_t stride = static_cast<std::size_t>(textColumns_);
                const std::size_t slot = static_cast<std::size_t>(slot_[column]);
                for (std::size_t r = 0; r < n; ++r) keys[r] = ParseLeadingDouble(cells[r * stride + slot]);
            }
            // NaN ("nan" reads as none, but a stray one must not break the order)
            // sorts as 0 like any text without a number.
            for (double& k : keys)
                if (k != k) k = 0.0;
            std::stable_sort(next.begin(), next.end(), [&](int a, int b) {
                const double ka = keys[static_cast<std::size_t>(a)], kb = keys[static_cast<std::size_t>(b)];
                return descending ? kb < ka : ka < kb;
            });
        } else if (numberColumn) {
            std::vector<std::string> texts(n);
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
                const std::string& ta = cells[static_cast<std::size_t>(a) * stride + slot];
                const std::string& tb = cells[static_cast<std::size_t>(b) * stride + slot];
                return descending ? CompareLabelParts(tb, ta) < 0 : CompareLabelParts(ta, tb) < 0;
            });
        }
    }
    std::copy(next.begin(), next.end(), order.begin());
}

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
