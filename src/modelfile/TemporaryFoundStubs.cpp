// TEMPORARY stand-ins until the tokenizer and line kinds land from the found branch.
#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "modelfile/LineKinds.h"

#include <cmath>

// Only the last slash is looked at, and it opens a comment only straight after "; ". The test p <
// 2 keeps both look-backs inside the line. The text after the slash is returned untrimmed: "Tx =
// 1; / note" gives " note".
std::string GetLineComment(const std::string& line)
{
    auto p = line.rfind('/');
    if (p == std::string::npos || p < 2) return "";
    if (line[p - 1] == ' ' && line[p - 2] == ';') return line.substr(p + 1);
    return "";
}

// Cuts the comment off first, so that a ";" inside it makes no item. Empty items are dropped: "A =
// 1; ; B = 2" gives "A = 1" and "B = 2". A last item needs no closing ";".
void SplitRecord(const std::string& input, StringList& items)
{
    items.clear();
    std::string line = input;
    auto p = line.rfind('/');
    if (p != std::string::npos && p >= 2 && line[p - 1] == ' ' && line[p - 2] == ';') line = line.substr(0, p);
    std::size_t h;
    while ((h = line.find(';')) != std::string::npos) {
        if (h == 0) {
            line.erase(0, 1);
        } else {
            std::string t = Trim(line.substr(0, h));
            if (!t.empty()) {
                items.push_back(t);
                line.erase(0, h + 1);
            } else {
                // Only blanks stood before the ";". It is now the first character, so the next
                // round removes it and the loop still ends.
                line.erase(0, h);
            }
        }
        line = Trim(line);
    }
    line = Trim(line);
    if (!line.empty()) items.push_back(line);
}

// Empty elements before a comma are kept, so that later values hold their places: "1, , 3" gives
// "1", "" and "3". An empty last one is dropped: "1,2," gives two elements.
void SplitList(const std::string& value, StringList& elements)
{
    elements.clear();
    std::string t = value;
    std::size_t c;
    while ((c = t.find(',')) != std::string::npos) {
        elements.push_back(Trim(t.substr(0, c)));
        t = t.substr(c + 1);
    }
    t = Trim(t);
    if (!t.empty()) elements.push_back(t);
}

// Whichever of "/" and "=" comes first decides: "/ a = b" is a comment with the keyword "/", while
// "A = b/c" has the keyword "A" and the value "b/c". With neither sign both results stay empty.
void SplitKeyValue(const std::string& item, std::string& keyword, std::string& value)
{
    keyword.clear();
    value.clear();
    auto s = item.find('/');
    auto e = item.find('=');
    if (s != std::string::npos && (e == std::string::npos || s < e)) {
        keyword = "/";
        value = Trim(item.substr(s + 1));
    } else if (e != std::string::npos) {
        keyword = Trim(item.substr(0, e));
        value = Trim(item.substr(e + 1));
    }
}

static std::size_t SkipBlanks(const std::string& t, std::size_t i)
{
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
    return i;
}

bool IsInteger(const std::string& text)
{
    std::size_t i = SkipBlanks(text, 0);
    std::size_t used = 0;
    long v = ParseLong(std::string_view(text).substr(i), &used);
    // A result of 0 may also mean that no number was read, so it counts only when the text begins
    // with the digit 0.
    if (v == 0 && (i >= text.size() || text[i] != '0')) return false;
    // The count of characters used starts at i, and only blanks may follow the number: "12 "
    // passes, "12a" does not.
    return SkipBlanks(text, i + used) == text.size();
}

bool IsNumber(const std::string& text)
{
    std::string t = Trim(text);
    std::size_t used = 0;
    double v = ParseDouble(t, &used);
    // As in IsInteger, but a zero may also begin with a point, as in ".0".
    if (v == 0 && (t.empty() || (t[0] != '0' && t[0] != '.'))) return false;
    return SkipBlanks(t, used) == t.size();
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && ToUpper(text.substr(0, prefix.size())) == ToUpper(prefix);
}

// The first key that begins the line wins, so a longer key must stand before its own beginning:
// "WIND PANEL" gives 22 only because it precedes "WIND". Leading blanks count: "LEG" gives 29, "
// LEG" 30.
int ClassifyLine(const std::string& line)
{
    // The padding gives even an empty line a first character to test.
    std::string u = ToUpper(line) + std::string(255, ' ');
    if (u[0] == '/') return 2;
    struct K { const char* k; int s; };
    static const K keys[] = {
        {"GENERAL INFO", 1}, {"WIND PROFILE", 1}, {"ADF", 1}, {"SHAPE", 1}, {"BOLT", 1}, {"ANALYSIS", 1},
        {"REDUNDANT", 1}, {"PROFILE", 1}, {"WIND AREA", 21}, {"WIND PANEL", 22}, {"WIND", 1},
        {"NONLINEAR", 1}, {"DEAD LOAD FACTORS", 1}, {"WORKER", 1}, {"CAP", 1}, {"KLR", 1}, {"LIMIT", 1},
        {"CVA", 1}, {"LOAD CASE", 3}, {"MAT", 4}, {"SECTION", 5}, {"CONFIGURATION", 7}, {"OUTLINE", 10},
        {"JOINT LOAD", 26}, {"JOINT", 11}, {"WIRE ATTACHMENT", 12}, {"MEMBER GROUP", 15}, {"MEMBER", 13},
        {"PLATE", 14}, {"SUPPORT", 25}, {"LADDER", 23}, {"PLATFORM", 24}, {"VSTRING", 27},
        {"WIRE LOAD", 28}, {"BODY", 9}, {"  LEG HEIGHT", 31}, {"  LEG", 30}, {"LEG", 29},
        {"COMPONENT CONFIGURATION", 64}, {"INSULATOR", 65}, {"  INSULATOR", 66},
    };
    for (const K& k : keys)
        if (u.compare(0, std::string(k.k).size(), k.k) == 0) return k.s;
    return 0;
}

// These codes are a numbering of their own, apart from ClassifyLine: "BOLT" is 6 here and 1 there.
// 0 means no option line.
int ClassifyOptionLine(const std::string& line)
{
    std::string u = ToUpper(line) + std::string(255, ' ');
    struct K { const char* k; int s; };
    static const K keys[] = {{"GENERAL INFO", 1}, {"DEAD LOAD FACTORS", 2}, {"WORKER LOAD", 2},
        {"WIND PROFILE", 3}, {"ADF", 4}, {"SHAPE", 5}, {"BOLT", 6}, {"ANALYSIS", 7}, {"REDUNDANT", 8},
        {"PROFILE", 9}};
    for (const K& k : keys)
        if (u.compare(0, std::string(k.k).size(), k.k) == 0) return k.s;
    return 0;
}

// The whole line must match apart from case; a trailing blank already makes it fail.
bool IsModelFileHeader(const std::string& line)
{
    std::string u = ToUpper(line);
    return u == "QUARB INPUT FILE - VERSION 8" || u == "QUARB INPUT FILE - VERSION 9";
}
