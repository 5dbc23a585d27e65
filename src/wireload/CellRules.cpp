/*
 * Reads numbers from grid cells under different degrees of strictness and builds the messages for
 * refused ones. GetCellNumber and GetCellCount reject text that is not a number, while
 * GetCellDecimal takes it as 0 and GetCellLength adds only a check for negative values. A refusal
 * is thrown as a CQuarbError naming the grid, row and column as passed in.
 */
#include "wireload/CellRules.h"

#include "model/Common.h"
#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "model/WrittenValues.h"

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

std::string CellMessageCountRange(const std::string& gridName, int row, int column, int maximum)
{
    return Format("%s Cell(%d,%d) - please enter a number from 1 to %d", gridName.c_str(), row, column, maximum);
}

// A blank cell gives 0 when allowed, but a typed 0 is refused, so a caller that gets 0 knows the
// cell was blank.
double GetCellNumber(const CTextGrid& grid, int row, int column, bool emptyAllowed, const std::string& gridName)
{
    const std::string text = Trim(grid.GetCellText(row, column));
    if (text.empty()) {
        if (emptyAllowed) return 0.0;
        throw CQuarbError(CellMessageValidNumber(gridName, row, column));
    }
    if (!IsNumber(text)) throw CQuarbError(CellMessageValidNumber(gridName, row, column));
    const double value = ParseLeadingDouble(text);
    // Must come before the next test: a NaN compares false with everything and would pass it.
    if (!std::isfinite(value)) throw CQuarbError(CellMessageValidNumber(gridName, row, column));
    if (value <= 0.0) throw CQuarbError(CellMessageGreaterThanZero(gridName, row, column));
    return value;
}

double GetCellDecimal(const CTextGrid& grid, int row, int column)
{
    // "nan", "inf" and hexadecimal text are no numbers in a cell: 0, as for any
    // text without a leading number (a NaN would drop a load without a word).
    return ParseLeadingDecimal(grid.GetCellText(row, column));
}

int GetCellCount(const CTextGrid& grid, int row, int column, int maximum, const std::string& gridName)
{
    const double value = GetCellNumber(grid, row, column, false, gridName);
    // The fraction is dropped; what is left must be a count the calculation can use.
    if (!(value >= 1.0 && value < maximum + 1.0))
        throw CQuarbError(CellMessageCountRange(gridName, row, column, maximum));
    return static_cast<int>(value);
}

std::string CellMessageNotNegative(const std::string& gridName, int row, int column)
{
    return Format("%s Cell(%d,%d) - please enter a number of zero or more", gridName.c_str(), row, column);
}

// Zero is accepted here, unlike in GetCellNumber, and so is a cell that GetCellDecimal reads as 0.
double GetCellLength(const CTextGrid& grid, int row, int column, const std::string& gridName)
{
    const double value = GetCellDecimal(grid, row, column);
    if (value < 0.0) throw CQuarbError(CellMessageNotNegative(gridName, row, column));
    return value;
}
