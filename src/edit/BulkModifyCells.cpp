// The cell parsers of bulk modify: one changed row's text applied to one field
// of one record. Numbers go through the number module ("C" locale); a refused
// cell throws before the field changes.
#include "edit/BulkModify.h"

#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "modelfile/RecordFieldEditors.h"

#include <cmath>

namespace {

[[noreturn]] void Refuse(const std::string& row, const std::string& message)
{
    throw CBulkModifyRefusal{row + ": " + message};
}

bool IsVaries(const std::string& text) { return text == "varies"; }

// A number cell evaluated on the field's current value: "=+n", "=-n", "=*n",
// "=/n" or a plain number. "=+" and "=-" alone add nothing; "=*" alone would
// wipe every value and is refused like any text that is no number.
double EvaluateNumber(double current, const std::string& text, const std::string& row)
{
    char op = 0;
    std::string rest = text;
    if (text.size() >= 2 && text[0] == '=' &&
        (text[1] == '+' || text[1] == '-' || text[1] == '*' || text[1] == '/')) {
        op = text[1];
        rest = Trim(text.substr(2));
    }
    double number = 0.0;
    if (!rest.empty() || op == 0 || op == '*') {
        if (!IsNumber(rest)) Refuse(row, "\"" + text + "\" is not a number.");
        number = ParseLeadingDouble(rest);
    }
    double result = number;
    switch (op) {
    case '+': result = current + number; break;
    case '-': result = current - number; break;
    case '*': result = number * current; break;
    case '/':
        if (number == 0.0) Refuse(row, "Division by zero.");
        result = current / number;
        break;
    default: break;
    }
    if (!std::isfinite(result)) Refuse(row, "\"" + text + "\" gives a number out of range.");
    return result;
}

double EvaluateInteger(double current, const std::string& text, double low, double high, const std::string& row)
{
    const double value = EvaluateNumber(current, text, row);
    if (value < low || value > high) Refuse(row, "Integer out of range.");
    return std::trunc(value);
}

} // namespace

void ParseCellText(std::string& field, const std::string& cell, const std::string& row, bool listElement)
{
    const std::string text = Trim(cell);
    if (IsVaries(text)) return;
    // The record syntax has no quoting: these would split the item or the list.
    if (text.find_first_of(";=\r\n") != std::string::npos || (listElement && text.find(',') != std::string::npos))
        Refuse(row, "\"" + text + "\" may not hold \";\", \"=\"" + (listElement ? std::string(", \",\"") : std::string()) +
                        " or a line break.");
    field = text;
}

void ParseCellComment(std::string& field, const std::string& cell, const std::string& row)
{
    const std::string text = Trim(cell);
    if (IsVaries(text)) return;
    // The comment follows the items: it must read back whole and add no item.
    if (const std::string refusal = CommentRefusal(text); !refusal.empty()) Refuse(row, refusal);
    field = text;
}

void ParseCellReal(double& field, const std::string& cell, double emptyValue, const std::string& row)
{
    const std::string text = Trim(cell);
    if (IsVaries(text)) return;
    if (text.empty()) {
        field = emptyValue;
        return;
    }
    // An absent value counts as 0 for an operation on it.
    field = EvaluateNumber(IsMissing(field) ? 0.0 : field, text, row);
}

void ParseCellUShort(std::uint16_t& field, const std::string& cell, const std::string& row)
{
    const std::string text = Trim(cell);
    if (IsVaries(text)) return;
    if (text.empty()) {
        field = 0;
        return;
    }
    // A value beyond the range (a slope joint's 65535, none) counts as 0 for an operation on it.
    field = static_cast<std::uint16_t>(EvaluateInteger(field > 65000 ? 0 : field, text, 0.0, 65000.0, row));
}

void ParseCellInt(int& field, const std::string& cell, const std::string& row)
{
    const std::string text = Trim(cell);
    if (IsVaries(text)) return;
    if (text.empty()) {
        field = 0;
        return;
    }
    field = static_cast<int>(EvaluateInteger(field, text, -2147483647.0, 2147483647.0, row));
}

void ParseCellBool(int& field, const std::string& cell, const std::string& row)
{
    const std::string text = Trim(cell);
    if (IsVaries(text)) return;
    const std::string upper = ToUpper(text);
    if (text.empty() || text == "0" || upper == "FALSE") field = 0;
    else if (text == "1" || upper == "TRUE") field = 1;
    else Refuse(row, "\"" + text + "\" is not 0, 1, True or False.");
}

void ParseCellRelease(int (&flags)[3], const std::string& cell, const std::string& row)
{
    const std::string text = Trim(cell);
    if (IsVaries(text) || text.empty()) return;
    if (text.size() != 3) Refuse(row, "Invalid release - 3 characters required.");
    for (char c : text)
        if (c != '0' && c != '1') Refuse(row, "Invalid release - value must be 0 or 1.");
    for (int i = 0; i < 3; ++i) flags[i] = text[static_cast<std::size_t>(i)] - '0';
}

void ParseCellJointPair(std::uint16_t (&pair)[2], const std::string& cell, const std::string& row)
{
    const std::string text = Trim(cell);
    if (IsVaries(text)) return;
    if (text.empty()) {
        // An emptied cell clears the first joint; the second stays, and the
        // line leaves out a pair that is not whole.
        pair[0] = 0;
        return;
    }
    StringList elements;
    SplitList(text, elements);
    if (elements.empty() || elements.size() > 2) Refuse(row, "\"" + text + "\" is not one or two joint numbers.");
    std::uint16_t joints[2] = {0, 0};
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const std::string element = Trim(elements[i]);
        if (element.empty() && i == 1) continue;
        const long value = IsInteger(element) ? ParseLeadingInt(element) : -1;
        if (value < 0 || value > 65000) Refuse(row, "\"" + text + "\" is not one or two joint numbers.");
        joints[i] = static_cast<std::uint16_t>(value);
    }
    pair[0] = joints[0];
    pair[1] = joints[1];
}
