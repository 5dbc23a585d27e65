#pragma once
// Changing one field of a record line without reading the whole record: the
// line is taken apart with the tokenizer and written back item by item, each
// item followed by ";", one blank between items. Keys are compared without
// regard to letter case. Rebuilt lines keep the line's trailing comment
// (" / text" after the last item). Stateless free functions.

#include <string>

// The value of the first item whose key is `key`; "" when there is none.
std::string GetRecordValue(const std::string& line, const std::string& key);
// The line with every item whose key is `key` written as newKey = newValue;
// all other keys come out in capitals.
std::string ReplaceRecordField(const std::string& line, const std::string& key, const std::string& newKey,
                               const std::string& newValue);
// The line without the items whose key is `key`; other keys in capitals.
std::string RemoveRecordField(const std::string& line, const std::string& key);
// The line with element `index` (from 1) of the list value of item `key` set to
// `value`; a missing item is added at the end (at most 23 commas before the
// value), an index of 0 or less appends the value as a new last element.
std::string SetRecordListItem(const std::string& line, const std::string& key, int index, const std::string& value);

// The trimmed text before / after the first "="; "" when there is no "=".
std::string GetTextBeforeEquals(const std::string& text);
std::string GetTextAfterEquals(const std::string& text);
