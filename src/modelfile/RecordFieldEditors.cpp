/*
 * Reads and changes single items of a record line, a text of "KEY = value" items separated by ";"
 * with an optional comment after "/". There are two ways of editing. The first group splits the
 * line with the tokenizer and writes it anew, which evens out spacing. The second group, from
 * ItemSpan on, finds the byte range of each item and changes only those bytes, so the rest of the
 * line keeps its look. MergeRecordLine and MergeBlockLines build on the second way to carry an
 * edit, given as text before and after, into the original lines. Both groups must agree with the
 * tokenizer on what is a comment and what is an item.
 */
#include "modelfile/RecordFieldEditors.h"

#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "modelfile/LineKinds.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace {

// Equal length turns the prefix test into a test of the whole key, ignoring case: "Leg" matches
// "LEG" but not "LEGS".
bool SameKey(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && StartsWithNoCase(a, b);
}

// Ends each item with its own ";", which WithComment relies on when it adds a comment. "A = 1" and
// then "B = 2" give "A = 1; B = 2;".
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
    // The result ends in ";" after AppendItem, so adding " /" produces the "; /" by which a
    // trailing comment is recognised. No blank is added after the "/", since the comment text
    // still carries its own.
    const std::string comment = GetLineComment(line);
    if (!rebuilt.empty() && !comment.empty()) rebuilt += " /" + comment;
    return rebuilt;
}

// Shared body of ReplaceRecordField and RemoveRecordField. All items with the key are replaced or
// dropped, not just the first. When none matches, nothing is added, but the line still comes back
// in the rebuilt form.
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
        // Keys go back in upper case, including those of items the edit does not concern.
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

// An empty element still gets its comma, so later elements keep their places: "1", "" and "3" give
// "1,,3".
std::string JoinList(const StringList& elements)
{
    std::string joined;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i > 0) joined += ',';
        joined += elements[i];
    }
    return joined;
}

// Cuts at the first "=", so "A = B = C" gives "A" before and "B = C" after. Without an "=" both
// halves are empty, even for text that is not.
std::string CutAtEquals(const std::string& text, bool before)
{
    const std::string::size_type equals = text.find('=');
    if (equals == std::string::npos) return std::string();
    return before ? Trim(std::string_view(text).substr(0, equals)) : Trim(std::string_view(text).substr(equals + 1));
}

} // namespace

// The first item with the key wins. An empty result means either a missing key or an empty value;
// the caller cannot tell which.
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

// A key that occurs several times is replaced at each place, so the result then holds newKey as
// often. Use SetRecordListItem to add a key that may be missing.
std::string ReplaceRecordField(const std::string& line, const std::string& key, const std::string& newKey,
                               const std::string& newValue)
{
    return RebuildLine(line, key, false, newKey, newValue);
}

std::string RemoveRecordField(const std::string& line, const std::string& key)
{
    return RebuildLine(line, key, true, std::string(), std::string());
}

// Changes one element of the first item with the key and stops there. `n` counts from 1; 0 or less
// appends the value at the end of the list. Returns false with `line` untouched when the key is
// missing, which SetRecordListItem uses to decide that it must add the item.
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
            // Fills the gap with empty elements: setting element 3 of "1" to "7" gives "1,,7".
            if (elements.size() < static_cast<std::size_t>(n)) elements.resize(static_cast<std::size_t>(n));
            elements[static_cast<std::size_t>(n) - 1] = value;
        } else {
            elements.push_back(value);
        }
        // ItemKeySpelling::Line keeps the key as the line has it; otherwise the caller's spelling
        // replaces it.
        item = (spelling == ItemKeySpelling::Line ? itemKey : key) + " = " + JoinList(elements);
        found = true;
        break;
    }
    if (!found) return false;
    std::string result;
    for (const std::string& item : items) AppendItem(result, item);
    // The comment is taken from the old text of `line`, which is still whole while the right side
    // is worked out.
    line = WithComment(result, line);
    return true;
}

// CommentRefusal reads its trial line back through this function, so a change in what counts as
// the comment here also changes which comments are accepted.
std::string RecordComment(const std::string& line) { return GetKeyValue("/", line, 0, std::string()); }

std::string SetRecordListItem(const std::string& line, const std::string& key, int index, const std::string& value)
{
    std::string result = line;
    if (SetRecordItemElement(result, key, index, value, ItemKeySpelling::Line)) return result;
    StringList items;
    SplitRecord(line, items);
    // The commas stand for the empty elements in front of the value: index 3 gives two, as in "KEY
    // = ,,value", and index 1 or less gives none. The clamp keeps the padding at 23 commas or
    // fewer.
    const int commas = std::clamp(index - 1, 0, 23);
    items.push_back(key + " = " + std::string(static_cast<std::size_t>(commas), ',') + value);
    result.clear();
    for (const std::string& item : items) AppendItem(result, item);
    return WithComment(result, line);
}

std::string GetTextBeforeEquals(const std::string& text) { return CutAtEquals(text, true); }
std::string GetTextAfterEquals(const std::string& text) { return CutAtEquals(text, false); }

// ---------------------------------------------------------------- edits in place

namespace {

// One item of a line as the readers cut it: the raw text between two ";" (or
// the trailing comment), where its value stands, and what it is.
struct ItemSpan {
    // The positions are byte offsets into the line that was scanned. Any insertion or removal
    // makes those behind it stale, so an editor either scans again or works from the back.
    std::size_t begin = 0;      // first byte after the ";" before it
    std::size_t end = 0;        // its ";" (or the end of the items)
    std::size_t through = 0;    // past its ";" when it has one
    bool comment = false;       // a comment item or the trailing comment
    std::string key;            // upper case; "" for a bare word
    std::size_t valueBegin = 0; // the trimmed value
    std::size_t valueEnd = 0;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The "/" that opens the trailing comment, as the tokenizer finds it: the last
// "/" of the line when "; " stands right in front of it.
std::size_t TrailingSlash(const std::string& line)
{
    // Only the last "/" is looked at. In "A = 1; / see 5/8" that is the one inside 5/8, so there
    // is no trailing comment and ScanItems reports the text as a comment item instead. The test
    // for less than 2 keeps the two look-backs inside the string.
    const std::size_t slash = line.rfind('/');
    if (slash == std::string::npos || slash < 2 || line[slash - 1] != ' ' || line[slash - 2] != ';')
        return std::string::npos;
    return slash;
}

// For "A = 1; B = 2" the first span has begin 0, end 5, through 6 and its value at 4 to 5. The
// second has begin 6, with end and through both 12, as no ";" closes it. Its begin takes in the
// blank before B, so erasing a span leaves no double blank.
std::vector<ItemSpan> ScanItems(const std::string& line)
{
    std::vector<ItemSpan> spans;
    const std::size_t trailing = TrailingSlash(line);
    // Items end where the trailing comment starts, so a ";" inside that comment separates nothing.
    const std::size_t end = trailing == std::string::npos ? line.size() : trailing;
    std::size_t start = 0;
    while (start <= end) {
        std::size_t semi = line.find(';', start);
        if (semi == std::string::npos || semi > end) semi = end;
        std::size_t first = start;
        std::size_t last = semi;
        while (first < last && IsBlank(line[first])) ++first;
        while (last > first && IsBlank(line[last - 1])) --last;
        // Pieces that are empty or all blanks give no span, so ";;" adds no item.
        if (first < last) {
            ItemSpan span;
            span.begin = start;
            span.end = semi;
            span.through = semi < end ? semi + 1 : semi;
            const std::string_view item(line.data() + first, last - first);
            const std::size_t slash = item.find('/');
            const std::size_t equals = item.find('=');
            // A "/" counts as a comment only when no "=" stands before it: "use 5/8 bolts" is a
            // comment, while "BOLT = 5/8" is an item with the value "5/8".
            if (slash != std::string_view::npos && (equals == std::string_view::npos || slash < equals)) {
                span.comment = true;
            } else if (equals != std::string_view::npos) {
                span.key = ToUpper(Trim(item.substr(0, equals)));
                std::size_t vb = first + equals + 1;
                // For an item such as "A =" both ends of the value meet just behind the trimmed
                // text, so SetItem can still write a value there.
                std::size_t ve = last;
                while (vb < ve && IsBlank(line[vb])) ++vb;
                span.valueBegin = vb;
                span.valueEnd = ve;
            }
            spans.push_back(std::move(span));
        }
        start = semi + 1;
    }
    if (trailing != std::string::npos) {
        ItemSpan span;
        // From the blank after the ";" that stands in front of the "/".
        span.begin = trailing - 1;
        span.end = span.through = line.size();
        span.comment = true;
        spans.push_back(span);
    }
    return spans;
}

struct WrittenItem {
    std::string key; // upper case
    std::string spelling;
    std::string value;
};

// The keyed items of a writer's line, in order; a repeated key keeps its last value.
std::vector<WrittenItem> WrittenItems(const std::string& line)
{
    std::vector<WrittenItem> items;
    for (const ItemSpan& span : ScanItems(line)) {
        if (span.comment || span.key.empty()) continue;
        // The key as the writer spelled it, for use when SetItem has to add the item to a line
        // that lacks it.
        const std::string spelling = Trim(std::string_view(line).substr(span.begin, line.find('=', span.begin) - span.begin));
        const std::string value = line.substr(span.valueBegin, span.valueEnd - span.valueBegin);
        auto same = std::find_if(items.begin(), items.end(), [&](const WrittenItem& i) { return i.key == span.key; });
        // Only the value is overwritten; place and spelling stay those of the first occurrence.
        // LastItem likewise picks the last one, so both sides of a merge speak of the same item.
        if (same != items.end()) same->value = value;
        else items.push_back({span.key, spelling, value});
    }
    return items;
}

// Compares exactly, which is enough because both keys are already upper case. The pointer is valid
// only as long as `items` is unchanged.
const WrittenItem* FindWritten(const std::vector<WrittenItem>& items, const std::string& key)
{
    for (const WrittenItem& item : items)
        if (item.key == key) return &item;
    return nullptr;
}

// The elements of a value cut at every ",", each trimmed, an empty last one kept;
// with the raw range of each (trimmed) in `ranges` when asked for.
StringList Elements(std::string_view value, std::vector<std::pair<std::size_t, std::size_t>>* ranges = nullptr)
{
    // "1, ,3," gives four elements: "1", "", "3" and "". An empty value gives one empty element,
    // not an empty list. The ranges count from the start of `value`, so SetItem adds valueBegin to
    // reach the line.
    StringList elements;
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = value.find(',', start);
        const bool last = comma == std::string_view::npos;
        if (last) comma = value.size();
        std::size_t first = start;
        std::size_t end = comma;
        while (first < end && IsBlank(value[first])) ++first;
        while (end > first && IsBlank(value[end - 1])) --end;
        elements.emplace_back(value.substr(first, end - first));
        if (ranges) ranges->emplace_back(first, end);
        if (last) break;
        start = comma + 1;
    }
    return elements;
}

const ItemSpan* LastItem(const std::vector<ItemSpan>& spans, const std::string& key)
{
    const ItemSpan* found = nullptr;
    for (const ItemSpan& span : spans)
        if (!span.comment && span.key == key) found = &span;
    return found;
}

// Writes one changed item into the line. `before` is the same item in the writer's earlier text,
// or null when the writer had not written it. An existing item is changed where it stands; a
// missing one is added behind the last item that is not a comment.
void SetItem(std::string& line, const WrittenItem& after, const WrittenItem* before)
{
    const std::vector<ItemSpan> spans = ScanItems(line);
    if (const ItemSpan* span = LastItem(spans, after.key)) {
        const std::string_view value(line.data() + span->valueBegin, span->valueEnd - span->valueBegin);
        std::vector<std::pair<std::size_t, std::size_t>> ranges;
        const StringList old = Elements(value, &ranges);
        const StringList was = before ? Elements(before->value) : StringList{};
        const StringList now = Elements(after.value);
        // Places can be compared only when the line, the earlier and the new text have equally
        // many elements. With the line "P = 1, 2.50, 3", before "1,2.5,3" and after "1,2.5,4",
        // only the third element is written, giving "P = 1, 2.50, 4". With differing counts the
        // whole value is replaced.
        if (before && was.size() == now.size() && old.size() == now.size()) {
            // Element by element, from the last so that the earlier places hold.
            for (std::size_t i = now.size(); i-- > 0;) {
                // Compares the writer's two texts, not the line, so an element that the line
                // merely spells differently is left alone.
                if (was[i] == now[i]) continue;
                line.replace(span->valueBegin + ranges[i].first, ranges[i].second - ranges[i].first, now[i]);
            }
        } else {
            line.replace(span->valueBegin, span->valueEnd - span->valueBegin, after.value);
        }
        return;
    }
    const std::string item = after.spelling + " = " + after.value;
    const ItemSpan* last = nullptr;
    for (const ItemSpan& span : spans)
        if (!span.comment) last = &span;
    if (!last) {
        // No item but comments, or an empty line: the new item goes to the front, where no "/" can
        // turn it into comment text.
        line.insert(0, item + "; ");
    } else if (last->through > last->end) {
        // The last item has its ";", so the new one brings its own: "A = 1; / note" becomes "A =
        // 1; B = 2; / note", and the comment still follows "; ".
        line.insert(last->through, " " + item + ";");
    } else {
        // The last item is open, so the separator goes in front and the line stays open at its
        // end, as it was.
        line.insert(last->end, "; " + item);
    }
}

// Goes from the last span to the first, so the offsets of those still to be looked at stay right.
// Removing the first item also strips the blanks behind it: "A = 1; B = 2;" without A is "B = 2;".
void RemoveSpans(std::string& line, const std::function<bool(const ItemSpan&)>& remove)
{
    const std::vector<ItemSpan> spans = ScanItems(line);
    for (std::size_t i = spans.size(); i-- > 0;) {
        if (!remove(spans[i])) continue;
        line.erase(spans[i].begin, spans[i].through - spans[i].begin);
        if (spans[i].begin == 0) {
            std::size_t blanks = 0;
            while (blanks < line.size() && IsBlank(line[blanks])) ++blanks;
            line.erase(0, blanks);
        }
    }
}

} // namespace

// Carries the difference between two writer texts, `before` and `after`, into `line`. Items in
// neither text, and all comments, stay as they are. With "a=1; Note = x; B = 2", before "A = 1; B
// = 2;" and after "A = 3;", the result is "a=3; Note = x;".
std::string MergeRecordLine(const std::string& line, const std::string& before, const std::string& after)
{
    const std::vector<WrittenItem> was = WrittenItems(before);
    const std::vector<WrittenItem> now = WrittenItems(after);
    std::string result = line;
    for (const WrittenItem& item : now) {
        const WrittenItem* old = FindWritten(was, item.key);
        // An unchanged value is not written, which keeps the line's own form of it.
        if (old && old->value == item.value) continue;
        SetItem(result, item, old);
    }
    for (const WrittenItem& item : was)
        if (!FindWritten(now, item.key))
            RemoveSpans(result, [&](const ItemSpan& span) { return !span.comment && span.key == item.key; });
    return result;
}

// Does for a block of lines what MergeRecordLine does for one. `original` is the stored text,
// `asRead` what the writer made of it before the edit, and `edited` what it makes now. Lines are
// paired by kind and by their count within the kind, so lines of different kinds may stand in
// another order without losing their partner.
std::vector<std::string> MergeBlockLines(const std::vector<std::string>& original, const std::vector<std::string>& asRead,
                                         const std::vector<std::string>& edited)
{
    // Where each (kind, ordinal) stands in a block.
    using Place = std::pair<int, int>;
    const auto places = [](const std::vector<std::string>& block) {
        std::vector<Place> out;
        std::map<int, int> seen;
        for (const std::string& line : block) {
            const int kind = ClassifyLine(line);
            // The count starts at 0 for each kind: a head line followed by two lines of another
            // kind gives (head, 0), (other, 0), (other, 1).
            out.emplace_back(kind, seen[kind]++);
        }
        return out;
    };
    const std::vector<Place> originalPlaces = places(original);
    const std::vector<Place> readPlaces = places(asRead);
    const std::vector<Place> editedPlaces = places(edited);
    std::map<int, bool> written;
    for (const Place& place : editedPlaces) written[place.first] = true;
    for (const Place& place : readPlaces) written[place.first] = true;

    struct Slot {
        std::string text;
        bool keep = true;
    };
    std::vector<Slot> result;
    // Lines of a kind found in neither writer text are kept as they stand. The others start as
    // dropped and are kept only if an edited line claims their place below, which is how a deleted
    // line disappears.
    for (std::size_t i = 0; i < original.size(); ++i)
        result.push_back({original[i], !written.count(originalPlaces[i].first)});
    std::vector<int> slotOfEdited(edited.size(), -1);
    for (std::size_t e = 0; e < edited.size(); ++e) {
        const auto at = std::find(originalPlaces.begin(), originalPlaces.end(), editedPlaces[e]);
        if (at == originalPlaces.end()) continue;
        const std::size_t o = static_cast<std::size_t>(at - originalPlaces.begin());
        const auto read = std::find(readPlaces.begin(), readPlaces.end(), editedPlaces[e]);
        const std::string before = read == readPlaces.end() ? std::string() : asRead[static_cast<std::size_t>(read - readPlaces.begin())];
        // Without a counterpart in `asRead` there is no difference to carry over, so the edited
        // line replaces the original whole.
        result[o] = {read == readPlaces.end() ? edited[e] : MergeRecordLine(original[o], before, edited[e]), true};
        slotOfEdited[e] = static_cast<int>(o);
    }
    // New lines: after the slot of the edited line before them. A line the file
    // leaves out and the edit did not change stays out.
    int after = -1;
    for (std::size_t e = 0; e < edited.size(); ++e) {
        if (slotOfEdited[e] >= 0) {
            after = slotOfEdited[e];
            continue;
        }
        const auto read = std::find(readPlaces.begin(), readPlaces.end(), editedPlaces[e]);
        if (read != readPlaces.end() && asRead[static_cast<std::size_t>(read - readPlaces.begin())] == edited[e]) continue;
        result.insert(result.begin() + (after + 1), Slot{edited[e], true});
        // Inserting moves the slots behind, so the recorded places have to move with them;
        // otherwise later new lines would land too early.
        for (int& slot : slotOfEdited)
            if (slot > after) ++slot;
        // The next new line goes behind this one, so a run of new lines keeps its order. While
        // `after` is still -1, the first goes to the front of the block.
        ++after;
    }
    // Dropped slots are left out only now, because the places recorded above count them too.
    std::vector<std::string> lines;
    for (const Slot& slot : result)
        if (slot.keep) lines.push_back(slot.text);
    return lines;
}

std::string SetRecordComment(const std::string& line, const std::string& comment)
{
    // Only the comment the record shows (RecordComment: the trailing comment, else
    // the first comment item) is replaced; the line's other comment spans are text
    // the user wrote and stay. The new comment goes last, as the trailing comment;
    // one holding a "/" cannot be that, and is the first comment item instead,
    // written before any comment item left (a "/" of its own keeps the items after
    // it items).
    std::string result = line;
    // These offsets fit the unedited line and serve only to cut out the shown comment; afterwards
    // `result` is scanned afresh.
    const std::vector<ItemSpan> spans = ScanItems(line);
    const bool trailing = TrailingSlash(line) != std::string::npos;
    // ScanItems gives the trailing comment last.
    std::size_t shown = trailing ? spans.size() - 1 : spans.size();
    for (std::size_t i = 0; !trailing && i < spans.size(); ++i)
        if (spans[i].comment) {
            shown = i;
            break;
        }
    // `shown` equals the number of spans when the line has no comment, and then nothing is cut.
    if (shown < spans.size()) {
        const ItemSpan& span = spans[shown];
        result.erase(span.begin, span.through - span.begin);
        if (span.begin == 0) {
            std::size_t blanks = 0;
            while (blanks < result.size() && IsBlank(result[blanks])) ++blanks;
            result.erase(0, blanks);
        }
    }
    while (!result.empty() && IsBlank(result.back())) result.pop_back();
    const std::string text = Trim(comment);
    // A blank comment therefore means removal of the shown one.
    if (text.empty()) return result;
    if (text.find('/') != std::string::npos)
        for (const ItemSpan& span : ScanItems(result))
            if (span.comment && span.begin > 0) return result.insert(span.begin, " / " + text + ";");
    // The ";" is needed for the "/" to open a trailing comment: "A = 1" with the comment "new"
    // becomes "A = 1; / new".
    if (!result.empty() && result.back() != ';') result += ';';
    return result + " / " + text;
}

// Returns the line from its first comment to the end, with the blank in front of the "/": "A = 1;
// / note" gives " / note". Items standing behind a comment item come along too.
std::string RecordCommentTail(const std::string& line)
{
    for (const ItemSpan& span : ScanItems(line))
        if (span.comment) return line.substr(span.begin);
    return std::string();
}

// Returns an empty string when the comment can be stored, else the message for the user. It tries
// the comment on a made-up record and looks at how that line is read back.
std::string CommentRefusal(const std::string& comment)
{
    const std::string text = Trim(comment);
    if (text.empty()) return std::string();
    if (text.find_first_of("\r\n") != std::string::npos) return "A comment may not hold a line break.";
    const std::string line = "Record = 1; / " + text;
    const std::vector<ItemSpan> spans = ScanItems(line);
    // The first span is the made-up "Record = 1", so skipping it is valid for any text. "a; b = 2"
    // stays one trailing comment, but in "5/8; x = 2" the last "/" is not the opening one, so x =
    // 2 becomes an item and the comment is refused.
    const bool onlyComment = std::all_of(spans.begin() + 1, spans.end(), [](const ItemSpan& s) { return s.comment; });
    if (onlyComment && Trim(RecordComment(line)) == text) return std::string();
    return "The comment \"" + text +
           "\" cannot be stored as it stands: the text after its \";\" would be read as part of the record. "
           "Please leave out the \";\" or the \"/\".";
}
