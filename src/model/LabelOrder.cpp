/*
 * Compares two labels so that numbers sort by value rather than by character. CompareLabels looks
 * at the two sides of an underscore first, then at leading numbers, and last splits off the
 * numeric suffix, handing the prefixes to CompareLabelParts and comparing the suffixes as numbers.
 */
#include "model/LabelOrder.h"

#include "model/NumberText.h"

namespace {

int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// Character by character on unsigned codes; a text that begins the other sorts first.
int PlainOrder(const std::string& a, const std::string& b) { return Sign(a.compare(b)); }

// Gives 1 for equal numbers, so callers test for a difference first.
int ByNumber(int na, int nb) { return na < nb ? -1 : 1; }

bool IsSuffixChar(char c) { return (c >= '0' && c <= '9') || c == '.'; }

// Splits a label into the text in front of its numeric suffix and the suffix
// (the run of digits and points at its end).
void SplitSuffix(const std::string& label, std::string& prefix, std::string& suffix)
{
    std::string::size_type start = label.size();
    while (start > 0 && IsSuffixChar(label[start - 1])) --start;
    prefix = label.substr(0, start);
    suffix = label.substr(start);
}

} // namespace

int CompareLabelParts(const std::string& a, const std::string& b)
{
    if (a == b) return 0;
    const int na = ParseLeadingInt(a);
    const int nb = ParseLeadingInt(b);
    if (na > 0 && nb > 0) return na != nb ? ByNumber(na, nb) : PlainOrder(a, b);
    if (na > 0 && nb == 0) return -1;
    if (nb > 0 && na == 0) return 1;
    std::string pa = a;
    std::string pb = b;
    // The shorter text is padded with blanks, so texts that differ only in trailing blanks compare
    // equal.
    if (pa.size() < pb.size()) pa.resize(pb.size(), ' ');
    if (pb.size() < pa.size()) pb.resize(pa.size(), ' ');
    return PlainOrder(pa, pb);
}

int CompareLabels(const std::string& a, const std::string& b)
{
    if (a == b) return 0;
    const std::string::size_type ua = a.find('_');
    const std::string::size_type ub = b.find('_');
    if (ua != std::string::npos && ub != std::string::npos && ua != 0 && ub != 0) {
        const std::string headA = a.substr(0, ua);
        const std::string headB = b.substr(0, ub);
        const bool sameHead = headA == headB;
        // Equal heads leave the decision to what follows the underscore, otherwise the heads
        // decide: 12_3 comes before 12_10, and 2_9 before 10_1.
        const int na = ParseLeadingInt(sameHead ? a.substr(ua + 1) : headA);
        const int nb = ParseLeadingInt(sameHead ? b.substr(ub + 1) : headB);
        if (na > 0 && nb > 0 && na != nb) return ByNumber(na, nb);
        return PlainOrder(a, b);
    }
    const int na = ParseLeadingInt(a);
    const int nb = ParseLeadingInt(b);
    if (na > 0 && nb > 0) return na != nb ? ByNumber(na, nb) : PlainOrder(a, b);
    if (na > 0 && nb == 0) return -1;
    if (nb > 0 && na == 0) return 1;
    std::string prefixA, suffixA, prefixB, suffixB;
    SplitSuffix(a, prefixA, suffixA);
    SplitSuffix(b, prefixB, suffixB);
    // For L9 and L10 both prefixes are L, so the suffixes 9 and 10 decide.
    const int r = CompareLabelParts(prefixA, prefixB);
    if (r != 0) return r;
    const double va = ParseLeadingDouble(suffixA);
    const double vb = ParseLeadingDouble(suffixB);
    if (va < vb) return -1;
    if (va > vb) return 1;
    // Different texts can end here, such as L1 and L01, so 0 does not mean identical labels.
    return 0;
}
