#pragma once
// The cell rules of DRQ's tables: a number cell that the calculation needs is
// refused with a message naming the table, the row and the column, thrown as
// CQuarbError for the caller (the data checker lists it, the calculation shows it).

#include "wireload/TextGrid.h"

#include <string>

// "%s Cell(%d,%d) - please enter a valid number" and its two siblings.
std::string CellMessageValidNumber(const std::string& gridName, int row, int column);
std::string CellMessageGreaterThanZero(const std::string& gridName, int row, int column);
std::string CellMessageMaximumLength(const std::string& gridName, int row, int column, int maximum);
std::string CellMessageCountRange(const std::string& gridName, int row, int column, int maximum);

// The cell's text, trimmed: empty gives 0 when allowed and the "valid number"
// message otherwise; text that is no number the "valid number" message; zero or
// a negative value the "greter than zero" message. Otherwise its value.
double GetCellNumber(const CTextGrid& grid, int row, int column, bool emptyAllowed, const std::string& gridName);

// A count (subconductors): GetCellNumber's rules, the fraction dropped, and the
// whole part from 1 to maximum, else the "number from 1 to" message.
int GetCellCount(const CTextGrid& grid, int row, int column, int maximum, const std::string& gridName);

// Leading-number conversion of a cell that is not validated: 0 for text that
// does not start with a decimal number ("nan", "inf" and hexadecimal included).
double GetCellDecimal(const CTextGrid& grid, int row, int column);

// "%s Cell(%d,%d) - please enter a number of zero or more".
std::string CellMessageNotNegative(const std::string& gridName, int row, int column);
// GetCellDecimal for a length that cannot be negative (a vertical span, a wire
// diameter): a negative value gives the "zero or more" message. A negative
// vertical span or diameter turns the wire's vertical load upward, which the
// tower's model check refuses in every load case ("Z Load must be in
// negative direction").
double GetCellLength(const CTextGrid& grid, int row, int column, const std::string& gridName);
