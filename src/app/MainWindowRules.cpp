/*
 * Holds display-free rules for the main window: the recent file list, the users guide, the splash
 * shape and the graph calculations. The recent list lives in memory between Load and Save, so Add
 * and Remove reach the profile only when Save is called. The splash and graph functions compute
 * from their arguments alone. For a graph, points are added first, then the transform is computed
 * from their extents, and screen positions and the nearest point follow from that transform.
 */
#include "app/MainWindowRules.h"

#include "model/NumberText.h"
#include "model/Services.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>

// ---- recent documents

namespace {
const char* const kRecentSection = "Recent File List";
std::string RecentKey(int n) { return Format("File%d", n); }
} // namespace

void CRecentFiles::Load()
{
    entries_.clear();
    for (int n = 1; n <= MaxEntries; ++n) {
        const std::string path = Profile().GetString(kRecentSection, RecentKey(n), "");
        // Skipping closes the gaps: File1 "a", File2 empty, File3 "a" and File4 "b" load as "a",
        // "b".
        if (path.empty() || std::find(entries_.begin(), entries_.end(), path) != entries_.end()) continue;
        entries_.push_back(path);
    }
}

void CRecentFiles::Save() const
{
    // Every key is written, not just those in use; otherwise a shortened list would leave old
    // paths behind for the next Load to bring back.
    for (int n = 1; n <= MaxEntries; ++n)
        Profile().WriteString(kRecentSection, RecentKey(n),
                              n <= static_cast<int>(entries_.size()) ? entries_[n - 1] : std::string());
}

void CRecentFiles::Add(const std::string& path)
{
    if (path.empty()) return;
    // Removing first keeps each path unique and means that adding a listed path again to a full
    // list pushes no other entry out.
    Remove(path);
    entries_.insert(entries_.begin(), path);
    if (entries_.size() > static_cast<std::size_t>(MaxEntries)) entries_.resize(MaxEntries);
}

void CRecentFiles::Remove(const std::string& path)
{
    // The comparison is exact, so two spellings of one path, such as different letter case, count
    // as separate entries.
    entries_.erase(std::remove(entries_.begin(), entries_.end(), path), entries_.end());
}

// ---- About box and users guide

const char* const kQuarbVersionText = "QUARB Version 9.1";
const char* const kUsersGuideFileName = "QUARB9 Users Guide.pdf";
const char* const kUsersGuideFailedText = "Failed to display QUARB9 Users Guide.pdf using default program.";

std::string UsersGuidePath(const std::string& programPath)
{
    return (std::filesystem::path(programPath).parent_path() / kUsersGuideFileName).string();
}

bool OpenUsersGuide(const std::string& programPath)
{
    const std::string path = UsersGuidePath(programPath);
    // A missing file is not handed to the desktop, whose own error window would follow.
    std::error_code error;
    // The error_code overload reports a failed lookup as false instead of throwing, so a missing
    // or unreadable file ends in the same message as a failed open.
    if (!std::filesystem::is_regular_file(path, error) || !Shell().OpenWithDefaultProgram(path)) {
        ShowMessage("%s", kUsersGuideFailedText);
        return false;
    }
    return true;
}

// ---- splash screen

std::vector<WindowRect> SplashRegionRuns(int width, int height, const unsigned char* rgb)
{
    std::vector<WindowRect> runs;
    if (!rgb || width <= 0 || height <= 0) return runs;
    auto isMagenta = [&](int x, int y) {
        // Pixels are packed three bytes each with no padding between rows; the index is widened to
        // size_t before multiplying so that a large picture cannot overflow int.
        const unsigned char* p = rgb + (static_cast<std::size_t>(y) * width + x) * 3;
        return p[0] == 255 && p[1] == 0 && p[2] == 255;
    };
    for (int y = height - 1; y >= 0; --y) {
        int x = 0;
        while (x < width) {
            while (x < width && isMagenta(x, y)) ++x;
            // The rest of the row was magenta, so there is no run to add; a wholly magenta row
            // adds none.
            if (x == width) break;
            const int start = x;
            while (x < width && !isMagenta(x, y)) ++x;
            // The end is exclusive: in a row of five pixels where only 0 and 3 are magenta, the
            // runs start at 1 with width 2 and at 4 with width 1.
            runs.push_back({start, y, x - start, 1});
        }
    }
    return runs;
}

WindowRect SplashPlacement(int pictureWidth, int pictureHeight, int screenWidth, int screenHeight)
{
    // A picture 400 wide on a screen 1920 wide goes to x 760; one larger than the screen gets a
    // negative position and overhangs both sides.
    return {(screenWidth - pictureWidth) / 2, (screenHeight - pictureHeight) / 2, pictureWidth, pictureHeight};
}

// ---- graph control

void CLineGraphData::Clear()
{
    points_.clear();
    // With the minimum at the largest double and the maximum at the lowest, any finite first value
    // replaces both.
    minX_ = minY_ = 1.7976931348623157e308;
    maxX_ = maxY_ = -1.7976931348623157e308;
    highestSeries_ = 0;
}

void CLineGraphData::AddPoint(int series, double x, double y, int xOffset)
{
    points_.push_back({series, x, y, xOffset});
    minX_ = std::min(minX_, x);
    maxX_ = std::max(maxX_, x);
    minY_ = std::min(minY_, y);
    maxY_ = std::max(maxY_, y);
    // Never falls below 0, so points of series -1 do not affect it.
    highestSeries_ = std::max(highestSeries_, series);
}

GraphTransform ComputeGraphTransform(const CLineGraphData& data, const WindowRect& plot)
{
    GraphTransform t;
    // The default result has valid false, which GraphNearestPoint checks before using the scales.
    if (data.Empty() || data.MinX() == data.MaxX() || data.MinY() == data.MaxY()) return t;
    const double left = plot.x, right = plot.x + plot.width, top = plot.y, bottom = plot.y + plot.height;
    t.xScale = (right - left) / (data.MaxX() - data.MinX());
    t.xOffset = left - t.xScale * data.MinX();
    // Top minus bottom turns the axis over: for y from 5 to 25 in a plot with top 10 and height
    // 200, the scale is -10 and the offset 260, so 5 maps to pixel 210 and 25 to pixel 10.
    t.yScale = (top - bottom) / (data.MaxY() - data.MinY());
    t.yOffset = bottom - t.yScale * data.MinY();
    t.valid = true;
    return t;
}

GraphScreenPoint GraphToScreen(const GraphTransform& t, const GraphPoint& p)
{
    auto clampInt = [](double v) {
        // NaN and infinity become 0 because std::clamp cannot bring NaN into range and the cast
        // would be undefined.
        if (!std::isfinite(v)) return 0;
        return static_cast<int>(std::clamp(v, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
    };
    return {clampInt(p.x * t.xScale + t.xOffset + p.xOffset), clampInt(p.y * t.yScale + t.yOffset)};
}

GraphLabels GraphAxisLabels(const CLineGraphData& data, const std::string& xFormat, const std::string& yFormat)
{
    GraphLabels labels;
    if (data.Empty()) return labels;
    if (data.MinX() != data.MaxX()) {
        labels.minX = FormatDouble(xFormat, data.MinX());
        labels.maxX = FormatDouble(xFormat, data.MaxX());
    }
    if (data.MinY() != data.MaxY()) {
        labels.minY = FormatDouble(yFormat, data.MinY());
        labels.maxY = FormatDouble(yFormat, data.MaxY());
        auto endsInZeros = [](const std::string& s) { return s.size() >= 4 && s.compare(s.size() - 4, 4, ".000") == 0; };
        // The decimals are dropped from both labels or neither, so the two ends of the axis keep
        // the same style.
        if (endsInZeros(labels.minY) && endsInZeros(labels.maxY)) {
            labels.minY = FormatDouble("%.0f", data.MinY());
            labels.maxY = FormatDouble("%.0f", data.MaxY());
        }
    }
    return labels;
}

int GraphNearestPoint(const CLineGraphData& data, const GraphTransform& t, const WindowRect& plot, int cursorX,
                      int cursorY)
{
    if (data.Empty() || !t.valid) return -1;
    // The margin of 3 pixels lets points on the plot's edge be picked from just outside it.
    if (cursorX < plot.x - 3 || cursorX > plot.x + plot.width + 3 || cursorY < plot.y - 3 ||
        cursorY > plot.y + plot.height + 3)
        return -1;
    int best = -1;
    double bestDistance = 0.0;
    const auto& points = data.Points();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const GraphScreenPoint s = GraphToScreen(t, points[i]);
        // The subtraction is done in double since clamped coordinates can lie at the int limits,
        // where int arithmetic would overflow.
        const double dx = static_cast<double>(s.x) - cursorX, dy = static_cast<double>(s.y) - cursorY;
        const double distance = dx * dx + dy * dy;
        // The strict comparison keeps the earliest of equally near points. No distance limit
        // applies, so inside the area some point is always found.
        if (best < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}
