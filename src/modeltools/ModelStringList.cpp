/*
 * Stores model lines tagged by body and section, and sorts lines by the values of two keywords. A
 * pass can take out the lines of one body and section, order them with the sorter and put them
 * back with ReplaceLines. The store and the sorter share no state, so the caller carries the lines
 * between them. Sort and Compare follow the same order, the second key deciding only when the
 * first is equal.
 */
#include "modeltools/ModelStringList.h"

#include "model/LabelOrder.h"
#include "model/NumberText.h"
#include "model/RecordTokenizer.h"

#include <algorithm>

int CModelStringList::AddLine(const std::string& text, int section, int componentConfiguration, int body, int leg)
{
    // The values follow the field order of StringData, where the section comes last, not the order
    // of the parameters.
    entries_.push_back(StringData{text, componentConfiguration, body, leg, section});
    return Count();
}

// With entries A (body 1), B (body 2) and C (body 1) of one section, replacing body 1 by X and Y
// gives X, Y, B. An empty list of lines removes the matching entries.
void CModelStringList::ReplaceLines(int body, int section, const StringList& lines)
{
    std::vector<StringData> next;
    next.reserve(entries_.size() + lines.size());
    bool placed = false;
    for (StringData& entry : entries_) {
        if (entry.Body != body || entry.Section != section) {
            next.push_back(std::move(entry));
            continue;
        }
        if (placed) continue;
        placed = true;
        for (const std::string& line : lines) next.push_back(StringData{line, 0, body, 0, section});
    }
    entries_ = std::move(next);
}

StringList CModelStringList::LinesOf(int body, int section) const
{
    StringList lines;
    for (const StringData& entry : entries_)
        if (entry.Body == body && entry.Section == section) lines.push_back(entry.Text);
    return lines;
}

StringList CModelStringList::LinesOfSection(int section) const
{
    StringList lines;
    for (const StringData& entry : entries_)
        if (entry.Section == section) lines.push_back(entry.Text);
    return lines;
}

namespace {

// -1, 0 or 1: the listed value against the new value.
int CompareValues(const std::string& listed, const std::string& added, bool numeric)
{
    // As numbers 9 comes before 10: listed "10" against added "9" gives 1.
    if (numeric) {
        const double l = ParseLeadingDouble(listed);
        const double n = ParseLeadingDouble(added);
        if (n < l) return 1;
        if (n > l) return -1;
        return 0;
    }
    return CompareLabelParts(listed, added);
}

} // namespace

bool ModelLineSorter::Compare(const std::string& listed, const std::string& newLine) const
{
    const int primary = CompareValues(GetKeyValue(PrimaryKey, listed, 0, ""), GetKeyValue(PrimaryKey, newLine, 0, ""),
                                      PrimaryNumeric);
    if (primary != 0) return primary > 0;
    return CompareValues(GetKeyValue(SecondaryKey, listed, 0, ""), GetKeyValue(SecondaryKey, newLine, 0, ""),
                         SecondaryNumeric) > 0;
}

bool ModelLineSorter::Sort()
{
    if (Lines.size() < 2) return true;
    // The keys are read once per line, not once per comparison.
    struct Keyed {
        std::string line;
        std::string primary;
        std::string secondary;
        double primaryNumber = 0.0;
        double secondaryNumber = 0.0;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(Lines.size());
    // Both keys must be read before the line's text is moved into its record.
    for (std::string& line : Lines) {
        Keyed k;
        k.primary = GetKeyValue(PrimaryKey, line, 0, "");
        k.secondary = GetKeyValue(SecondaryKey, line, 0, "");
        if (PrimaryNumeric) k.primaryNumber = ParseLeadingDouble(k.primary);
        if (SecondaryNumeric) k.secondaryNumber = ParseLeadingDouble(k.secondary);
        k.line = std::move(line);
        keyed.push_back(std::move(k));
    }
    // x before y exactly when y, already listed, would sort after x.
    const auto before = [this](const Keyed& x, const Keyed& y) {
        if (PrimaryNumeric) {
            if (x.primaryNumber != y.primaryNumber) return x.primaryNumber < y.primaryNumber;
        } else if (const int c = CompareLabelParts(y.primary, x.primary); c != 0) {
            return c > 0;
        }
        if (SecondaryNumeric) return x.secondaryNumber < y.secondaryNumber;
        return CompareLabelParts(y.secondary, x.secondary) > 0;
    };
    auto first = keyed.begin();
    // At least two lines are present here, so stepping past the first stays within the list.
    if (SkipFirst) ++first;
    // The stable sort keeps lines equal in both keys in their input order.
    std::stable_sort(first, keyed.end(), before);
    Lines.clear();
    for (Keyed& k : keyed) Lines.push_back(std::move(k.line));
    return true;
}
