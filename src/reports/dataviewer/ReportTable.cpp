#include "reports/dataviewer/ReportTable.h"

#include "model/LabelOrder.h"
#include "model/NumberText.h"

#include <algorithm>
#include <numeric>

namespace {
const std::string kEmpty;
}

void ReportTableStruct::Clear()
{
    cells.clear();
    order.clear();
    rows = columns = rowsAdded = type = 0;
}

void ReportTableStruct::Init(int rowCount, int columnCount)
{
    rows = std::max(rowCount, 0);
    columns = std::max(columnCount, 0);
    cells.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
    order.resize(static_cast<std::size_t>(rows) + 1);
    std::iota(order.begin(), order.end(), 0);
}

bool ReportTableStruct::AddRow(const std::vector<std::string>& texts)
{
    if (rowsAdded < 0 || rowsAdded >= rows) return false;
    const std::size_t base = static_cast<std::size_t>(rowsAdded) * static_cast<std::size_t>(columns);
    for (int c = 0; c < columns; ++c) {
        const std::size_t i = static_cast<std::size_t>(c);
        std::string text = i < texts.size() ? texts[i] : std::string();
        if (text == "-0.000000") text = "0.000000";
        cells[base + i] = std::move(text);
    }
    ++rowsAdded;
    return true;
}

const std::string& ReportTableStruct::GetCell(int row, int column) const
{
    if (row < 0 || row >= rows || column < 0 || column >= columns) return kEmpty;
    const std::size_t stored = static_cast<std::size_t>(order[static_cast<std::size_t>(row)]);
    return cells[stored * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column)];
}

void ReportTableStruct::Sort()
{
    if (sortColumn < 0) return;
    if (sortColumn >= columns) {
        sortColumn = -1;
        return;
    }
    const std::size_t n = static_cast<std::size_t>(rows);
    const std::size_t width = static_cast<std::size_t>(columns);
    const std::size_t column = static_cast<std::size_t>(sortColumn);
    std::vector<int> next(n);
    std::iota(next.begin(), next.end(), 0);
    if (sortDirection != 0) {
        const bool descending = sortDirection < 0;
        if (numericSort) {
            std::vector<double> keys(n);
            for (std::size_t r = 0; r < n; ++r) keys[r] = ParseLeadingDouble(cells[r * width + column]);
            // NaN ("nan" reads as none, but a stray one must not break the order)
            // sorts as 0 like any text without a number.
            for (double& k : keys)
                if (k != k) k = 0.0;
            std::stable_sort(next.begin(), next.end(), [&](int a, int b) {
                const double ka = keys[static_cast<std::size_t>(a)], kb = keys[static_cast<std::size_t>(b)];
                return descending ? kb < ka : ka < kb;
            });
        } else {
            std::stable_sort(next.begin(), next.end(), [&](int a, int b) {
                const std::string& ta = cells[static_cast<std::size_t>(a) * width + column];
                const std::string& tb = cells[static_cast<std::size_t>(b) * width + column];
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
            text += GetCell(r, c);
        }
    }
    return text;
}
