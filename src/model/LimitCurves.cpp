/*
 * Loads the limit curves from an embedded text into one flat list of points, each tagged with its
 * curve number. Load runs the steps in order: clear, copy out the section's lines, parse them,
 * then take the curve count from the last point. Lookups walk the list and depend on the curves
 * standing in ascending order in the text.
 */
#include "model/LimitCurves.h"

#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "model/Resources.h"
#include "model/TextFiles.h"

#include <memory>

namespace {
const char kBeginLine[] = "BEGIN SECTION - Limit Curve Data";
const char kEndPrefix[] = "END SECTION";
const char kReadFailure[] = "Unexpected error reading resource strings";
} // namespace

bool CLimitCurves::ReadSection(StringList& lines) const
{
    StringList all;
    if (!LoadResourceLines(IDR_LIMIT_CURVES, all)) return false;
    const std::string begin = ToUpper(kBeginLine);
    bool copying = false;
    for (const std::string& line : all) {
        if (!copying) {
            // The begin line must match whole, in any letter case; the end line is matched by
            // prefix and exact case. If no begin line turns up, nothing is copied and the result
            // is still true.
            if (ToUpper(line) == begin) copying = true;
            continue;
        }
        if (line.compare(0, sizeof(kEndPrefix) - 1, kEndPrefix) == 0) break;
        lines.push_back(line);
    }
    return true;
}

void CLimitCurves::Parse(const StringList& lines)
{
    int curve = 0;
    StringList elements;
    for (const std::string& line : lines) {
        // "CURVE 12" sets curve 12 for the points that follow, and a bare "CURVE" sets 0. Points
        // ahead of the first header also belong to curve 0.
        if (StartsWithNoCase(line, "CURVE")) {
            // The number stands after "Curve" and one separator.
            curve = line.size() > 6 ? static_cast<std::uint16_t>(ParseLeadingInt(std::string_view(line).substr(6)))
                                    : 0;
            continue;
        }
        SplitList(line, elements);
        auto point = std::make_unique<CurvePoint>();
        point->curve = curve;
        // A value absent from the line stays 0.
        if (!elements.empty()) point->load = ParseLeadingDouble(elements[0]);
        if (elements.size() > 1) point->displacement = ParseLeadingDouble(elements[1]);
        points_.Add(std::move(point));
    }
}

int CLimitCurves::GetCurvePoints(int curve, std::vector<const CurvePoint*>& points) const
{
    points.clear();
    // Points are stored in ascending curve order, so the walk stops early.
    for (const auto& point : points_) {
        if (point->curve > curve) break;
        if (point->curve == curve) points.push_back(point.get());
    }
    return static_cast<int>(points.size());
}

void CLimitCurves::Clear()
{
    points_.Clear();
    curveCount_ = 0;
    errorText_.clear();
}

void CLimitCurves::SetCurveCountFromLastPoint()
{
    // This is the last curve's number and not a tally: curves 1, 2 and 5 give 5.
    if (const CurvePoint* last = points_.Last()) SetCurveCount(last->curve);
}

bool CLimitCurves::Load()
{
    // Clearing comes first because it also empties the error text, which a failed read then sets;
    // after a failure the catalogue is empty.
    Clear();
    StringList lines;
    if (!ReadSection(lines)) {
        errorText_ = kReadFailure;
        return false;
    }
    Parse(lines);
    SetCurveCountFromLastPoint();
    return true;
}
