/*
 * Gathers a plot's plain lines for the export files and supplies the date written into them.
 * CollectDistinctLines works on projected positions and drops repeats in either direction, while
 * CollectPlotLines3D returns the model ends of every plain line, repeats included. The date comes
 * from one clock shared by the whole program and guarded by a mutex: SetExportClock replaces it,
 * and TodayForExport falls back to the system date when none is installed.
 */
#include "view/export/ExportGeometry.h"

#include "model/Config.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <typeinfo>
#include <unordered_map>

namespace {

double Distance(const DoublePoint& a, const DoublePoint& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

std::mutex& ClockMutex()
{
    static std::mutex mutex;
    return mutex;
}

ExportClock& InstalledClock()
{
    // Callers must hold ClockMutex while they use the returned reference.
    static ExportClock clock;
    return clock;
}

ExportDate SystemDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

bool IsPlainLine(const C3DObject& item)
{
    // The exact type is compared, so objects of classes derived from C3DLine are left out, which a
    // dynamic_cast would let in.
    if (typeid(item) != typeid(C3DLine)) return false;
    const auto& line = static_cast<const C3DLine&>(item);
    return line.v1 != nullptr && line.v2 != nullptr;
}

} // namespace

std::vector<ProjectedLine> CollectDistinctLines(const C2DPlot& plot)
{
    // Kept lines are found through a grid of cells one tolerance wide, by their
    // first and by their second end, so a candidate compares only with the lines
    // that have an end within the tolerance of its first end: the same answer as
    // comparing with every kept line, in time linear in the number of lines.
    std::vector<ProjectedLine> kept;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> byStart;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> byEnd;
    const auto cellOf = [](double v) {
        // Rounding down rather than toward zero keeps the cells equally wide across zero: -0.5
        // tolerances falls in cell -1, not in cell 0.
        const double c = std::floor(v / kDistinctLineTolerance);
        // Screen positions are clamped long before this; the bounds only keep the
        // conversion defined for anything else.
        return static_cast<std::int64_t>(std::clamp(std::isfinite(c) ? c : 0.0, -1e15, 1e15));
    };
    const auto key = [](std::int64_t cx, std::int64_t cy) {
        // Two cells may share a key; that only adds candidates, since the test still compares the
        // real distances.
        return static_cast<std::uint64_t>(cx) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(cy);
    };
    const auto near = [&](const std::unordered_map<std::uint64_t, std::vector<std::size_t>>& grid,
                          const DoublePoint& at, auto&& test) {
        const std::int64_t cx = cellOf(at.x), cy = cellOf(at.y);
        // A point within one tolerance lies at most one cell away in each direction, so these nine
        // cells cover every possible match.
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                const auto found = grid.find(key(cx + dx, cy + dy));
                if (found == grid.end()) continue;
                for (std::size_t i : found->second)
                    if (test(kept[i])) return true;
            }
        return false;
    };
    for (const auto& item : plot.Items()) {
        if (!item || !IsPlainLine(*item)) continue;
        const auto& line = static_cast<const C3DLine&>(*item);
        const ProjectedLine candidate{{line.v1->px, line.v1->py}, {line.v2->px, line.v2->py}};
        // A line no longer than the tolerance in the projection, such as one seen end-on, is
        // dropped.
        if (Distance(candidate.start, candidate.end) <= kDistinctLineTolerance) continue;
        const bool same = near(byStart, candidate.start, [&](const ProjectedLine& k) {
            return Distance(candidate.start, k.start) <= kDistinctLineTolerance &&
                   Distance(candidate.end, k.end) <= kDistinctLineTolerance;
        });
        // A kept line from A to B also covers a candidate from B to A, so the candidate's start is
        // looked up among the second ends.
        const bool reversed = !same && near(byEnd, candidate.start, [&](const ProjectedLine& k) {
            return Distance(candidate.start, k.end) <= kDistinctLineTolerance &&
                   Distance(candidate.end, k.start) <= kDistinctLineTolerance;
        });
        if (same || reversed) continue;
        // The grids hold indexes because kept may move its elements as it grows.
        const std::size_t index = kept.size();
        kept.push_back(candidate);
        byStart[key(cellOf(candidate.start.x), cellOf(candidate.start.y))].push_back(index);
        byEnd[key(cellOf(candidate.end.x), cellOf(candidate.end.y))].push_back(index);
    }
    return kept;
}

std::vector<DoubleLine3D> CollectPlotLines3D(const C2DPlot& plot)
{
    std::vector<DoubleLine3D> lines;
    for (const auto& item : plot.Items()) {
        if (!item || !IsPlainLine(*item)) continue;
        const auto& line = static_cast<const C3DLine&>(*item);
        lines.push_back({line.v1->x, line.v1->y, line.v1->z, line.v2->x, line.v2->y, line.v2->z});
    }
    return lines;
}

ExportClock SetExportClock(ExportClock clock)
{
    std::lock_guard<std::mutex> lock(ClockMutex());
    // The old clock is handed back so that the caller can install it again later.
    ExportClock previous = std::move(InstalledClock());
    InstalledClock() = std::move(clock);
    return previous;
}

ExportDate TodayForExport()
{
    ExportClock clock;
    {
        // The clock is copied under the lock and called after its release, so a clock that itself
        // calls SetExportClock does not deadlock.
        std::lock_guard<std::mutex> lock(ClockMutex());
        clock = InstalledClock();
    }
    return clock ? clock() : SystemDate();
}

std::string FormatExportDate(const ExportDate& date)
{
    // Adding 100 before the second remainder keeps a negative year's digits positive: -5 gives 95.
    // The year 2026, month 3, day 7 gives "260307".
    return Format("%02d%02d%02d", ((date.year % 100) + 100) % 100, date.month, date.day);
}
