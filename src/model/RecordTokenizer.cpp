#include "model/RecordTokenizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "model/NumberText.h"
#include "model/WrittenValues.h"

namespace {

// Position of the "/" that opens the line's trailing comment: the last "/" of
// the line, and only when "; " stands right in front of it.
std::string::size_type TrailingCommentSlash(const std::string& line)
{
    const std::string::size_type slash = line.rfind('/');
    if (slash == std::string::npos || slash < 2) return std::string::npos;
    if (line[slash - 1] != ' ' || line[slash - 2] != ';') return std::string::npos;
    return slash;
}

bool EqualNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && StartsWithNoCase(a, b);
}

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

} // namespace

std::string GetLineComment(const std::string& line)
{
    const std::string::size_type slash = TrailingCommentSlash(line);
    if (slash == std::string::npos) return std::string();
    return line.substr(slash + 1);
}

namespace {

// IsSpace's characters, tested here where the compiler sees them: every item,
// keyword and value of every line is trimmed.
inline bool IsItemBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view TrimView(std::string_view text)
{
    std::size_t b = 0;
    while (b < text.size() && IsItemBlank(text[b])) ++b;
    std::size_t e = text.size();
    while (e > b && IsItemBlank(text[e - 1])) --e;
    return text.substr(b, e - b);
}

} // namespace

RecordItemCursor::RecordItemCursor(std::string_view line) : line_(line)
{
    // The same cut as TrailingCommentSlash: the last "/", when "; " stands
    // right in front of it.
    end_ = line.size();
    // memrchr rather than rfind: the C library's search reads the line in
    // blocks, and every line of a model is cut here.
    const void* found = line.empty() ? nullptr : memrchr(line.data(), '/', line.size());
    if (!found) return;
    const auto slash = static_cast<std::size_t>(static_cast<const char*>(found) - line.data());
    if (slash >= 2 && line[slash - 1] == ' ' && line[slash - 2] == ';') end_ = slash;
}

bool RecordItemCursor::Next(std::string_view& item)
{
    while (start_ <= end_) {
        std::size_t semi = line_.find(';', start_);
        if (semi == std::string_view::npos || semi > end_) semi = end_;
        item = TrimView(line_.substr(start_, semi - start_));
        start_ = semi + 1;
        if (!item.empty()) return true;
    }
    return false;
}

void SplitKeyValueView(std::string_view item, std::string_view& keyword, std::string_view& value)
{
    // The first "/" or "=" decides, in one pass over the item: a "/" before any
    // "=" makes the rest a comment.
    std::size_t cut = 0;
    while (cut < item.size() && item[cut] != '/' && item[cut] != '=') ++cut;
    if (cut == item.size()) {
        keyword = std::string_view();
        value = std::string_view();
        return;
    }
    if (item[cut] == '/') {
        keyword = "/";
        value = TrimView(item.substr(cut + 1));
        return;
    }
    keyword = TrimView(item.substr(0, cut));
    value = TrimView(item.substr(cut + 1));
}

void SplitRecord(const std::string& line, StringList& items)
{
    items.clear();
    RecordItemCursor cursor(line);
    std::string_view item;
    while (cursor.Next(item)) items.emplace_back(item);
}

void SplitList(const std::string& value, StringList& elements)
{
    elements.clear();
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type comma = value.find(',', start);
        if (comma == std::string::npos) break;
        elements.push_back(Trim(std::string_view(value).substr(start, comma - start)));
        start = comma + 1;
    }
    std::string last = Trim(std::string_view(value).substr(start));
    if (!last.empty()) elements.push_back(std::move(last));
}

void SplitKeyValue(const std::string& item, std::string& keyword, std::string& value)
{
    std::string_view key;
    std::string_view text;
    SplitKeyValueView(item, key, text);
    keyword.assign(key);
    value.assign(text);
}

std::string GetKeyValue(const std::string& keyword, const std::string& line, int element, const std::string& fallback)
{
    if (keyword == "/") {
        const std::string::size_type slash = TrailingCommentSlash(line);
        if (slash != std::string::npos) return line.substr(slash + 1);
    }
    if (element < 0) return fallback;
    StringList items;
    SplitRecord(line, items);
    std::string key;
    std::string value;
    StringList elements;
    for (const std::string& item : items) {
        SplitKeyValue(item, key, value);
        if (!EqualNoCase(key, keyword)) continue;
        if (element == 0) return value;
        SplitList(value, elements);
        if (static_cast<std::size_t>(element) <= elements.size()) return elements[static_cast<std::size_t>(element) - 1];
    }
    return fallback;
}

bool IsInteger(const std::string& text)
{
    std::string::size_type i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::size_t used = 0;
    const long v = ParseLong(std::string_view(text).substr(i), &used);
    if (v == 0 && (i >= text.size() || text[i] != '0')) return false;
    i += used;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    return i == text.size();
}

namespace {

// Length of the decimal number at the start of the text: optional sign, digits with
// at most one point (at least one digit), optional exponent with at least one digit.
// 0 when the text does not start with one. Words ("nan", "inf") and hexadecimal
// floats are not decimal numbers.
std::size_t DecimalNumberLength(const std::string& text)
{
    std::size_t i = 0;
    const auto isDigit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (isDigit(i)) { ++i; ++digits; }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (isDigit(i)) { ++i; ++digits; }
    }
    if (digits == 0) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t k = i + 1;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
        if (isDigit(k)) {
            while (isDigit(k)) ++k;
            i = k;
        }
    }
    return i;
}

} // namespace

bool IsNumber(const std::string& text)
{
    const std::string trimmed = Trim(text);
    const std::size_t length = DecimalNumberLength(trimmed);
    if (length == 0 || length != trimmed.size()) return false;
    std::size_t used = 0;
    const double v = ParseDouble(trimmed, &used);
    // A value too large for a double is no number the model can use.
    if (used != length || !std::isfinite(v)) return false;
    return v != 0.0 || trimmed[0] == '0' || trimmed[0] == '.';
}

bool IsWrittenNumber(const std::string& text)
{
    return Trim(text).size() <= kMaxWrittenNumberLength && IsNumber(text);
}

bool IsRecordLabel(const std::string& text, std::size_t maxLength)
{
    const std::string trimmed = Trim(text);
    if (trimmed.empty() || trimmed.size() > maxLength) return false;
    return std::none_of(trimmed.begin(), trimmed.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return c == ';' || c == '/' || u < 0x20 || u == 0x7F;
    });
}

double ParseLeadingDecimal(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size() && IsSpace(text[start])) ++start;
    const std::string rest(text.substr(start));
    const std::size_t length = DecimalNumberLength(rest);
    if (length == 0) return 0.0;
    return ParseDouble(std::string_view(rest).substr(0, length), nullptr);
}

std::uint16_t StringToUShort(const std::string& text)
{
    return static_cast<std::uint16_t>(static_cast<unsigned int>(ParseLeadingInt(text)) & 0xFFFFu);
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix)
{
    if (text.size() < prefix.size()) return false;
    for (std::string::size_type i = 0; i < prefix.size(); ++i)
        if (AsciiUpper(text[i]) != AsciiUpper(prefix[i])) return false;
    return true;
}

std::string GetValueAfterEquals(const std::string& text)
{
    const std::string::size_type equals = text.find('=');
    if (equals == std::string::npos) return std::string();
    return Trim(std::string_view(text).substr(equals + 1));
}

std::string GetListString(const StringList& list, int position)
{
    if (position < 0 || static_cast<std::size_t>(position) >= list.size()) return std::string();
    return list[static_cast<std::size_t>(position)];
}

bool AreStringListsEqual(const StringList& a, const StringList& b) { return a == b; }
