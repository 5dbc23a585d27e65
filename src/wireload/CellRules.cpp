#include "wireload/CellRules.h"

#include "model/Common.h"
#include "model/NumberText.h"
#include "model/RecordTokenizer.h"

#include <cmath>

std::string CellMessageValidNumber(const std::string& gridName, int row, int column)
{
    return Format("%s Cell(%d,%d) - please enter a valid number", gridName.c_str(), row, column);
}

std::string CellMessageGreaterThanZero(const std::string& gridName, int row, int column)
{
    return Format("%s Cell(%d,%d) - please enter a number greter than zero", gridName.c_str(), row, column);
}

std::string CellMessageMaximumLength(const std::string& gridName, int row, int column, int maximum)
{
    return Format("%s Cell(%d,%d) - please enter a maximum of %d characters", gridName.c_str(), row, column, maximum);
}

double GetCellNumber(const CTextGrid& grid, int row, int column, bool emptyAllowed, const std::string& gridName)
{
    const std::string text = Trim(grid.GetCellText(row, column));
    if (text.empty()) {
        if (emptyAllowed) return 0.0;
        throw CQuarbError(CellMessageValidNumber(gridName, row, column));
    }
    if (!IsNumber(text)) throw CQuarbError(CellMessageValidNumber(gridName, row, column));
    const double value = ParseLeadingDouble(text);
    if (!std::isfinite(value)) throw CQuarbError(CellMessageValidNumber(gridName, row, column));
    if (value <= 0.0) throw CQuarbError(CellMessageGreaterThanZero(gridName, row, column));
    return value;
}

double GetCellDecimal(const CTextGrid& grid, int row, int column)
{
    return ParseLeadingDouble(grid.GetCellText(row, column));
}
