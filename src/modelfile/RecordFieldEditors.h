#pragma once
// Changing one field of a record line without reading the whole record: the
// line is taken apart with the tokenizer and written back item by item, each
// item followed by ";", one blank between items. Keys are compared without
// regard to letter case. Rebuilt lines keep the line's trailing comment
// (" / text" after the last item). Stateless free functions.

#include <string>
#include <vector>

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

// How a rewritten item's key is spelled: as the caller gives it, or as the line had it.
enum class ItemKeySpelling { Caller, Line };

// The one way to set an element of a record item: element `n` (from 1; 0 or less
// appends a new last element) of the comma-separated value of the first item whose
// key is `key` (any letter case; the one the readers read) is set to `value`;
// missing elements before it are empty. The line is rebuilt item by item ("item;", one blank between), the other
// items as they stood, and its trailing comment (" /text") comes back after them.
// False, and the line unchanged, when no item has the key.
bool SetRecordItemElement(std::string& line, const std::string& key, int n, const std::string& value,
                          ItemKeySpelling spelling = ItemKeySpelling::Caller);

// A record's comment, by one rule: the trailing comment (after the last "/" that
// ends the items), else the value of the item whose key reads as "/"; "" when neither.
std::string RecordComment(const std::string& line);

// ---- edits in place
//
// The line an edit gives: `line` with the items whose value differs between two
// lines a record writer made (`before` from the record as read, `after` from the
// edited record) set to the after value. Only the changed elements of a changed
// item are replaced, in place; an item `after` adds goes after the last item,
// one `after` drops is removed. Every other byte of `line` (items no writer
// knows, spacing, unchanged values' text, the comment) stays as it stood. An
// item is found by its key without regard to case, the last one when a key
// repeats (the one the readers keep).
std::string MergeRecordLine(const std::string& line, const std::string& before, const std::string& after);
// The block an edit gives for a block of lines (a leg, an insulator and its
// sub-lines, the options): `edited` and `asRead` are the blocks a writer made
// from the record as edited and as read, `original` the lines the file holds.
// Lines are paired by their kind and their place among the lines of that kind
// (the second "Insulator Sub" with the second); each edited line that has a
// pair is merged into its original line (MergeRecordLine), an original line of
// a kind the writer makes whose pair the edit dropped goes, and original lines
// of kinds the writer does not make stay as they stood. An edited line without
// a pair (a new row) goes after the line before it in `edited`, unless it is a
// line the file leaves out that stands as read.
std::vector<std::string> MergeBlockLines(const std::vector<std::string>& original, const std::vector<std::string>& asRead,
                                         const std::vector<std::string>& edited);
// `line` with the comment it shows (RecordComment: the trailing comment, else the
// first comment item) taken out and " / comment" put after the items, or nothing
// when the comment trims to nothing. Every other byte stays, the line's other
// comment items included ("Joint = 5; / use 5/8 bolts; X = 1; / note" keeps its
// "/ use 5/8 bolts").
std::string SetRecordComment(const std::string& line, const std::string& comment);
// The bytes of a line from its first comment item or its trailing comment to its
// end (" / a; /b"), as they stand; "" when it has no comment.
std::string RecordCommentTail(const std::string& line);
// "" when the comment, written after a record's items, reads back as exactly this
// comment and adds no item to the record; else the message that refuses it.
std::string CommentRefusal(const std::string& comment);

// The trimmed text before / after the first "="; "" when there is no "=".
std::string GetTextBeforeEquals(const std::string& text);
std::string GetTextAfterEquals(const std::string& text);
