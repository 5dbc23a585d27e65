#include "model/NumberFormat.h"

#include "model/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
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

namespace {

// The precision of a format that is exactly "%.Nf" or "%.Ng" (N from 0 to
// 17), else -1; `general` tells which.
int FixedDecimals(const std::string& format, bool* general = nullptr)
{
    const std::size_t n = format.size();
    if (n < 4 || n > 5 || format[0] != '%' || format[1] != '.') return -1;
    const char kind = format[n - 1];
    if (kind != 'f' && kind != 'g') return -1;
    int precision = 0;
    for (std::size_t i = 2; i + 1 < n; ++i) {
        if (format[i] < '0' || format[i] > '9') return -1;
        precision = precision * 10 + (format[i] - '0');
    }
    if (precision > 17) return -1;
    if (general) *general = kind == 'g';
    return precision;
}

// "%.Nf" (N from 0 to 9) of a finite value into buf, the text printf gives:
// the value scaled by 10^N and rounded to the nearest integer, ties to even on
// the value's exact binary expansion. The scaled product carries a rounding
// error of at most half an ulp; when it lies too near a half for that error
// to be ruled out, or is too large for an integer, the exact conversion of the
// standard library decides. Returns the length.
std::size_t FixedText(char* buf, std::size_t size, double value, int decimals)
{
    static const double kPowers[10] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    const double scaled = std::fabs(value) * kPowers[decimals];
    if (scaled < 4e15) {
        const double whole = std::floor(scaled);
        const double fraction = scaled - whole;
        const double doubt = scaled * 4.5e-16 + 1e-300;
        if (std::fabs(fraction - 0.5) > doubt) {
            const auto digits = static_cast<unsigned long long>(fraction > 0.5 ? whole + 1.0 : whole);
            char number[24];
            const std::size_t n = static_cast<std::size_t>(std::to_chars(number, number + sizeof number, digits).ptr - number);
            std::size_t at = 0;
            if (std::signbit(value)) buf[at++] = '-';
            const std::size_t integer = n > static_cast<std::size_t>(decimals) ? n - static_cast<std::size_t>(decimals) : 0;
            if (integer == 0) {
                buf[at++] = '0';
            } else {
                std::memcpy(buf + at, number, integer);
                at += integer;
            }
            if (decimals > 0) {
                buf[at++] = '.';
                for (std::size_t z = n; z < static_cast<std::size_t>(decimals); ++z) buf[at++] = '0';
                const std::size_t from = n > static_cast<std::size_t>(decimals) ? integer : 0;
                std::memcpy(buf + at, number + from, n - from);
                at += n - from;
            }
            return at;
        }
    }
    return static_cast<std::size_t>(
        std::to_chars(buf, buf + size, value, std::chars_format::fixed, decimals).ptr - buf);
}

// A number's digits padded to the column's width, "-0.000" printed as "0.000";
// false, appending nothing, when they do not fit the width.
bool AppendFixedFits(std::string& out, int width, std::string_view digits)
{
    if (digits == "-0.000") digits.remove_prefix(1);
    if (width >= 0 && digits.size() > static_cast<std::size_t>(width)) return false;
    if (width > 0) out.append(static_cast<std::size_t>(width) - digits.size(), ' ');
    out.append(digits);
    return true;
}

} // namespace

std::string FormatColumnInt(int width, const std::string& format, long value)
{
    // The columns' usual "%d" without the general formatter (the long reports
    // print millions of them); the same text.
    if (format == "%d") {
        std::string text;
        AppendColumnInt(text, width, value);
        return text;
    }
    return PadLeft(FormatInteger(format, value), width);
}

std::string FormatColumnReal(int width, const std::string& format, double value)
{
    // "%.Nf" and "%.Ng" of a finite value by the standard library's exact
    // conversion, which is specified as printf's in the C locale: the same
    // text without printf's cost per call.
    bool general = false;
    const int decimals = FixedDecimals(format, &general);
    char fixed[352];
    std::to_chars_result done{};
    if (decimals >= 0 && std::isfinite(value) && !general && decimals <= 9)
        done.ptr = fixed + FixedText(fixed, sizeof fixed, value, decimals);
    else if (decimals >= 0 && std::isfinite(value))
        done = std::to_chars(fixed, fixed + sizeof fixed, value,
                             general ? std::chars_format::general : std::chars_format::fixed, decimals);
    else
        done.ec = std::errc::invalid_argument;
    if (done.ec == std::errc() && done.ptr) {
        // Fits: padded in one piece (the common case of every report column).
        std::string text;
        if (AppendFixedFits(text, width, std::string_view(fixed, static_cast<std::size_t>(done.ptr - fixed))))
            return text;
    }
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
    // Plain "%s" without the general formatter: the text itself, up to its first NUL as printf stops there.
    if (format == "%s") {
        std::string text;
        AppendColumnText(text, width, value);
        return text;
    }
    return PadLeft(FormatText(format, value), width);
}

void AppendColumnReal(std::string& out, int width, int decimals, double value)
{
    if (decimals >= 0 && decimals <= 9 && std::isfinite(value)) {
        char fixed[352];
        const std::size_t length = FixedText(fixed, sizeof fixed, value, decimals);
        if (AppendFixedFits(out, width, std::string_view(fixed, length))) return;
    }
    const char format[5] = {'%', '.', static_cast<char>('0' + (decimals >= 0 && decimals <= 9 ? decimals : 3)), 'f', 0};
    out += FormatColumnReal(width, format, value);
}

void AppendColumnInt(std::string& out, int width, long value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const std::size_t length = static_cast<std::size_t>(end - digits);
    if (width > 0 && length < static_cast<std::size_t>(width)) out.append(static_cast<std::size_t>(width) - length, ' ');
    out.append(digits, length);
}

void AppendColumnText(std::string& out, int width, const std::string& value)
{
    const std::size_t length = std::min(value.size(), value.find('\0'));
    if (width > 0 && length < static_cast<std::size_t>(width)) out.append(static_cast<std::size_t>(width) - length, ' ');
    out.append(value, 0, length);
}
