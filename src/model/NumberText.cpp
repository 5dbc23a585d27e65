#include "model/NumberText.h"

#include <cctype>
#include <charconv>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace {

// A "C" locale made once and switched in for the duration of each conversion on
// the calling thread only (uselocale), so other threads are not disturbed.
locale_t CLocale()
{
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

class ScopedCLocale {
public:
    ScopedCLocale() : previous_(uselocale(CLocale())) {}
    ~ScopedCLocale() { uselocale(previous_); }
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    locale_t previous_;
};

// The text with a NUL after it, for the C conversions: on the stack when it is
// short (every number of a record is), else on the heap.
class TerminatedText {
public:
    explicit TerminatedText(std::string_view text)
    {
        if (text.size() < sizeof small_) {
            std::memcpy(small_, text.data(), text.size());
            small_[text.size()] = '\0';
            text_ = small_;
        } else {
            large_.assign(text);
            text_ = large_.c_str();
        }
    }
    const char* c_str() const { return text_; }

private:
    char small_[64];
    std::string large_;
    const char* text_ = nullptr;
};

// A plain decimal number ("-12.5", ".5", "3E-2") read in place by
// std::from_chars, which rounds correctly as strtod does, so the value and the
// characters used are the same. False for what it leaves to strtod: a leading
// blank or "+", hexadecimal, "inf" and "nan", values beyond a double's range
// (strtod gives HUGE_VAL or rounds toward zero there) and text with no digits.
bool ParsePlainDecimal(std::string_view text, double& value, std::size_t& used)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    const char* p = begin;
    if (p < end && *p == '-') ++p;
    if (p == end) return false;
    if (*p == '0' && p + 1 < end && (p[1] == 'x' || p[1] == 'X')) return false;
    if (!((*p >= '0' && *p <= '9') || *p == '.')) return false;
    const std::from_chars_result r = std::from_chars(begin, end, value, std::chars_format::general);
    if (r.ec != std::errc()) return false;
    used = static_cast<std::size_t>(r.ptr - begin);
    return true;
}

// An integer of at most 18 digits after an optional "-", read in place: no
// overflow is possible, so the value is strtol's. False for anything else
// (blanks, "+", longer digit runs, no digits), which strtol reads.
bool ParsePlainInteger(std::string_view text, long& value, std::size_t& used)
{
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) i = 1;
    const std::size_t first = i;
    long v = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        if (i - first == 18) return false;
        v = v * 10 + (text[i] - '0');
        ++i;
    }
    if (i == first) return false;
    value = negative ? -v : v;
    used = i;
    return true;
}

} // namespace

double ParseDouble(std::string_view text, std::size_t* used)
{
    double fast = 0.0;
    std::size_t fastUsed = 0;
    if (ParsePlainDecimal(text, fast, fastUsed)) {
        if (used) *used = fastUsed;
        return fast;
    }
    const TerminatedText s(text);
    char* end = nullptr;
    double v = strtod_l(s.c_str(), &end, CLocale());
    if (used) *used = static_cast<std::size_t>(end - s.c_str());
    return v;
}

long ParseLong(std::string_view text, std::size_t* used)
{
    long fast = 0;
    std::size_t fastUsed = 0;
    if (ParsePlainInteger(text, fast, fastUsed)) {
        if (used) *used = fastUsed;
        return fast;
    }
    const TerminatedText s(text);
    char* end = nullptr;
    long v = strtol_l(s.c_str(), &end, 10, CLocale());
    if (used) *used = static_cast<std::size_t>(end - s.c_str());
    return v;
}

double ParseLeadingDouble(std::string_view text) { return ParseDouble(text, nullptr); }

int ParseLeadingInt(std::string_view text)
{
    long v = ParseLong(text, nullptr);
    return static_cast<int>(static_cast<unsigned long>(v) & 0xFFFFFFFFul);
}

std::string FormatV(const char* format, std::va_list args)
{
    ScopedCLocale c;
    std::va_list copy;
    va_copy(copy, args);
    char small[256];
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) return std::string();
    if (static_cast<std::size_t>(n) < sizeof small) return std::string(small, static_cast<std::size_t>(n));
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::string Format(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::string s = FormatV(format, args);
    va_end(args);
    return s;
}

namespace {
std::string FormatOne(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::string s = FormatV(format, args);
    va_end(args);
    return s;
}
} // namespace

std::string FormatDouble(const std::string& format, double value) { return FormatOne(format.c_str(), value); }
std::string FormatLong(const std::string& format, long value) { return FormatOne(format.c_str(), value); }
std::string FormatText(const std::string& format, const std::string& value) { return FormatOne(format.c_str(), value.c_str()); }

std::string ToUpper(std::string_view text)
{
    std::string s(text);
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string ToLower(std::string_view text)
{
    std::string s(text);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string TrimLeft(std::string_view text)
{
    std::size_t b = 0;
    while (b < text.size() && IsSpace(text[b])) ++b;
    return std::string(text.substr(b));
}

std::string TrimRight(std::string_view text)
{
    std::size_t e = text.size();
    while (e > 0 && IsSpace(text[e - 1])) --e;
    return std::string(text.substr(0, e));
}

std::string Trim(std::string_view text) { return TrimRight(TrimLeft(text)); }
