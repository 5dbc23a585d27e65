#pragma once
// The reorder tool's line store and line sorter.
//
// CModelStringList holds every line of the model being reordered, 1-based,
// each tagged with its Section code and the running counts of BODY, LEG and
// COMPONENT CONFIGURATION lines met up to it, so a pass can take "the joint
// lines of body 2", rewrite them and put them back in their place.
//
// ModelLineSorter orders the lines of one body and one kind by the values of
// two keywords: numbers, or labels in the order of CompareLabelParts
// (model/LabelOrder.h: numbered labels by their number, then as text; numbered
// before unnumbered; the others as text padded with blanks). It is a stable sort (equal keys keep their input order), in
// time n log n.

#include "model/Common.h"

#include <string>
#include <vector>

class CModelStringList {
public:
    struct StringData {
        std::string Text;
        int ComponentConfiguration = 0;
        int Body = 0;
        int Leg = 0;
        int Section = 0;
    };

    // Appends an entry; the first entry of an empty store gets index 1.
    int AddLine(const std::string& text, int section, int componentConfiguration, int body, int leg);
    void RemoveAll() { entries_.clear(); }
    // Every entry of body b and section s is replaced by lines, put where the
    // first such entry stood (tagged b, s, with configuration and leg 0). When
    // the store holds no such entry nothing changes and lines are not stored.
    void ReplaceLines(int body, int section, const StringList& lines);
    // The texts of the entries of body b and section s, in store order.
    StringList LinesOf(int body, int section) const;
    // The texts of every entry of a section, whatever its body.
    StringList LinesOfSection(int section) const;

    int Count() const { return static_cast<int>(entries_.size()); }
    // Entry i (1 to Count()); null outside.
    const StringData* Get(int i) const
    {
        return i >= 1 && i <= Count() ? &entries_[static_cast<std::size_t>(i - 1)] : nullptr;
    }

private:
    std::vector<StringData> entries_;
};

class ModelLineSorter {
public:
    StringList Lines;
    bool SkipFirst = false;
    std::string PrimaryKey;
    std::string SecondaryKey;
    bool PrimaryNumeric = false;
    bool SecondaryNumeric = false;

    // Orders Lines: a line goes after every line that does not sort after it,
    // so lines with equal keys keep their order; with SkipFirst the first line
    // stays first.
    bool Sort();
    // True when the listed line sorts after the new line.
    bool Compare(const std::string& listed, const std::string& newLine) const;
};
