#include "modelfile/RecordFieldEditors.h"

#include "model/NumberText.h"
#include "model/RecordTokenizer.h"

#include <algorithm>

namespace {

bool SameKey(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && StartsWithNoCase(a, b);
}

void AppendItem(std::string& result, const std::string& item)
{
    if (!result.empty()) result += ' ';
    result += item;
    result += ';';
}

// The tokenizer drops the trailing comment from the items; put it back exactly
// as it stood after its "/" so an edit never loses the user's note.
std::string WithComment(std::string rebuilt, const std::string& line)
{
    const std::string comment = GetLineComment(line);
    if (!rebuilt.empty() && !comment.empty()) rebuilt += " /" + comment;
    return rebuilt;
}

std::string RebuildLine(const std::string& line, const std::string& key, bool remove, const std::string& newKey,
                        const std::string& newValue)
{
    StringList items;
    SplitRecord(line, items);
    std::string result;
    std::string itemKey;
    std::string itemValue;
    for (const std::string& item : items) {
        SplitKeyValue(item, itemKey, itemValue);
        itemKey = ToUpper(itemKey);
        if (SameKey(itemKey, key)) {
            if (remove) continue;
            itemKey = newKey;
            itemValue = newValue;
        }
        if (itemKey == "/" || item.find('=') == std::string::npos)
            // Comment items and bare words are written back as they stood: key
            // and value alone would lose the text in front of a "/" (a note
            // such as "use 5/8 bolts") or the whole word.
            AppendItem(result, item);
        else
            AppendItem(result, itemKey + " = " + itemValue);
    }
    return WithComment(result, line);
}

std::string JoinList(const StringList& elements)
{
    std::string joined;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i > 0) joined += ',';
        joined += elements[i];
    }
    return joined;
}

std::string CutAtEquals(const std::string& text, bool before)
{
    const std::string::size_type equals = text.find('=');
    if (equals == std::string::npos) return std::string();
    return before ? Trim(std::string_view(text).substr(0, equals)) : Trim(std::string_view(text).substr(equals + 1));
}

} // namespace

std::string GetRecordValue(const std::string& line, const std::string& key)
{
    StringList items;
    SplitRecord(line, items);
    std::string itemKey;
    std::string itemValue;
    for (const std::string& item : items) {
        SplitKeyValue(item, itemKey, itemValue);
        if (SameKey(itemKey, key)) return itemValue;
    }
    return std::string();
}

std::string ReplaceRecordField(const std::string& line, const std::string& key, const std::string& newKey,
                               const std::string& newValue)
{
    return RebuildLine(line, key, false, newKey, newValue);
}

std::string RemoveRecordField(const std::string& line, const std::string& key)
{
    return RebuildLine(line, key, true, std::string(), std::string());
}

bool SetRecordItemElement(std::string& line, const std::string& key, int n, const std::string& value,
                          ItemKeySpelling spelling)
{
    StringList items;
    SplitRecord(line, items);
    std::string itemKey;
    std::string itemValue;
    bool found = false;
    for (std::string& item : items) {
        SplitKeyValue(item, itemKey, itemValue);
        if (!SameKey(itemKey, key)) continue;
        StringList elements;
        SplitList(itemValue, elements);
        if (n >= 1) {
            if (elements.size() < static_cast<std::size_t>(n)) elements.resize(static_cast<std::size_t>(n));
            elements[static_cast<std::size_t>(n) - 1] = value;
        } else {
            elements.push_back(value);
        }
        item = (spelling == ItemKeySpelling::Line ? itemKey : key) + " = " + JoinList(elements);
        found = true;
        break;
    }
    if (!found) return false;
    std::string result;
    for (const std::string& item : items) AppendItem(result, item);
    line = WithComment(result, line);
    return true;
}

std::string RecordComment(const std::string& line) { return GetKeyValue("/", line, 0, std::string()); }

std::string SetRecordListItem(const std::string& line, const std::string& key, int index, const std::string& value)
{
    std::string result = line;
    if (SetRecordItemElement(result, key, index, value, ItemKeySpelling::Line)) return result;
    StringList items;
    SplitRecord(line, items);
    const int commas = std::clamp(index - 1, 0, 23);
    items.push_back(key + " = " + std::string(static_cast<std::size_t>(commas), ',') + value);
    result.clear();
    for (const std::string& item : items) AppendItem(result, item);
    return WithComment(result, line);
}

std::string GetTextBeforeEquals(const std::string& text) { return CutAtEquals(text, true); }
std::string GetTextAfterEquals(const std::string& text) { return CutAtEquals(text, false); }
