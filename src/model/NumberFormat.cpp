#include "model/NumberFormat.h"

#include "model/NumberText.h"

#include <string_view>

namespace {

std::string PadLeft(std::string text, int width)
{
    if (width > 0 && text.size() < static_cast<std::size_t>(width))
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

} // namespace

std::string FormatInteger(const std::string& format, long value)
{
    std::string fixed;
    fixed.reserve(format.size() + 2);
    for (std::size_t i = 0; i < format.size(); ++i) {
        fixed += format[i];
        if (format[i] != '%') continue;
        std::size_t j = i + 1;
        if (j < format.size() && format[j] == '%') {
            fixed += '%';
            i = j;
            continue;
        }
        while (j < format.size() && std::string_view("-+ #0123456789.*").find(format[j]) != std::string_view::npos) ++j;
        fixed.append(format, i + 1, j - i - 1);
        if (j < format.size() && std::string_view("diouxX").find(format[j]) != std::string_view::npos) fixed += 'l';
        i = j - 1;
    }
    return FormatLong(fixed, value);
}

std::string FormatColumnInt(int width, const std::string& format, long value)
{
    return PadLeft(FormatInteger(format, value), width);
}

std::string FormatColumnReal(int width, const std::string& format, double value)
{
    std::string text = FormatDouble(format, value);
    if (text == "-0.000") text = "0.000";
    text = PadLeft(std::move(text), width);
    // Decimals are cut, never rounded, so a column never shows a digit that the
    // value does not have; integer parts and exponent forms stay whole.
    while (width >= 0 && text.size() > static_cast<std::size_t>(width) && text.find('.') != std::string::npos &&
           text.find('e') == std::string::npos)
        text.pop_back();
    return text;
}

std::string FormatColumnText(int width, const std::string& format, const std::string& value)
{
    return PadLeft(FormatText(format, value), width);
}
