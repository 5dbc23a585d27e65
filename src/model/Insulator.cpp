/*
 * Fills a CInsulator line by line: the caller passes the kind of each line, which picks the field
 * its value goes to. A repeated line overwrites a single field, but sub-conductor and grading ring
 * lines each append an entry.
 */
#include "model/Insulator.h"

#include "model/Common.h"
#include "model/NumberText.h"
#include "model/RecordTokenizer.h"

namespace {

// The values count up from 66, so a kind inserted in the middle renumbers those after it.
enum InsulatorLine {
    InsulatorType = 66,
    InsulatorIsIString,
    InsulatorVStringAngle,
    InsulatorHeight,
    InsulatorSub,
    InsulatorGradingRing,
    InsulatorComment,
};

// Elements beyond N are dropped, and missing ones leave their slots as they were: two elements
// with N = 3 set only values[0] and values[1].
template <std::size_t N>
void ReadValues(const std::string& value, double (&values)[N])
{
    StringList elements;
    SplitList(value, elements);
    for (std::size_t i = 0; i < elements.size() && i < N; ++i) values[i] = ParseLeadingDouble(elements[i]);
}

} // namespace

void CInsulator::ParseSubLine(const std::string& line, int lineKind)
{
    std::string keyword;
    std::string value;
    SplitKeyValue(line, keyword, value);
    switch (lineKind) {
    case InsulatorIsIString: IsIString = ParseLeadingInt(value) != 0 ? 1 : 0; break;
    case InsulatorVStringAngle: VStringAngle = value; break;
    case InsulatorHeight: HeightText = value; Height = ParseLeadingDouble(value); break;
    case InsulatorSub: {
        InsulatorSubConductorData sub;
        ReadValues(value, sub.Values);
        SubConductors.push_back(sub);
        break;
    }
    case InsulatorGradingRing: {
        InsulatorGradingRingData ring;
        ReadValues(value, ring.Values);
        GradingRings.push_back(ring);
        break;
    }
    case InsulatorComment: Comment = value; break;
    default: break; // InsulatorType and unknown kinds change nothing
    }
}
