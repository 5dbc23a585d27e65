#pragma once
// Nearest accepted joint of a configuration for many points at once.
#include "model/Config.h"
#include "model/Joint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

// The same answer as a scan of every joint (the nearest placed joint, PS not 0,
// that accepts() takes; 0 when none) for many points: the accepted joints sit in a
// uniform grid of cells, searched ring by ring outwards from the point's cell until
// no unsearched cell can hold a nearer joint. Ties go, as there, to the joint that
// comes first in joint order.
class CNearestJointFinder {
public:
    template <class Accepts>
    CNearestJointFinder(const CConfig& config, Accepts accepts)
    {
        int order = 0;
        for (const auto& joint : config.Joints) {
            ++order;
            if (!joint || joint->PS == 0 || !accepts(*joint)) continue;
            const Entry e{joint->X, joint->Y, joint->Z, order, joint->Joint};
            if (std::fabs(e.x) < kFar && std::fabs(e.y) < kFar && std::fabs(e.z) < kFar)
                inGrid_.push_back(e);
            else
                outliers_.push_back(e); // unplaced or far-off joints are always compared one by one
        }
        if (inGrid_.empty()) return;
        for (int k = 0; k < 3; ++k) lo_[k] = hi_[k] = inGrid_[0].at(k);
        for (const Entry& e : inGrid_)
            for (int k = 0; k < 3; ++k) {
                lo_[k] = std::min(lo_[k], e.at(k));
                hi_[k] = std::max(hi_[k], e.at(k));
            }
        // About one joint per cell.
        const double count = static_cast<double>(inGrid_.size());
        double extent = 0.0;
        for (int k = 0; k < 3; ++k) extent = std::max(extent, hi_[k] - lo_[k]);
        double volume = 1.0;
        for (int k = 0; k < 3; ++k) volume *= std::max(hi_[k] - lo_[k], extent / count);
        cell_ = std::max({std::cbrt(volume / count), extent / 256.0, 1e-9});
        for (;;) {
            std::size_t cells = 1;
            for (int k = 0; k < 3; ++k) {
                dims_[k] = static_cast<int>(std::floor((hi_[k] - lo_[k]) / cell_)) + 1;
                cells *= static_cast<std::size_t>(dims_[k]);
            }
            if (cells <= 4 * inGrid_.size() + 64) break;
            cell_ *= 1.25;
        }
        std::vector<int> cellOf(inGrid_.size());
        start_.assign(static_cast<std::size_t>(dims_[0]) * dims_[1] * dims_[2] + 1, 0);
        for (std::size_t i = 0; i < inGrid_.size(); ++i) {
            int c[3];
            for (int k = 0; k < 3; ++k) c[k] = Cell(inGrid_[i].at(k), k);
            cellOf[i] = Index(c[0], c[1], c[2]);
            ++start_[static_cast<std::size_t>(cellOf[i]) + 1];
        }
        for (std::size_t i = 1; i < start_.size(); ++i) start_[i] += start_[i - 1];
        sorted_.resize(inGrid_.size());
        std::vector<int> fill(start_.begin(), start_.end() - 1);
        for (std::size_t i = 0; i < inGrid_.size(); ++i)
            sorted_[static_cast<std::size_t>(fill[static_cast<std::size_t>(cellOf[i])]++)] = inGrid_[i];
    }

    std::uint16_t Find(double x, double y, double z) const
    {
        Best best;
        for (const Entry& e : outliers_) best.Offer(e, x, y, z);
        if (inGrid_.empty()) return best.label;
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) {
            for (const Entry& e : inGrid_) best.Offer(e, x, y, z);
            return best.label;
        }
        // Rings around the cell of the point's projection onto the grid's box: a joint
        // in ring r + 1 or beyond lies at least r cells from the point.
        const double q[3] = {x, y, z};
        int c[3];
        for (int k = 0; k < 3; ++k) c[k] = Cell(std::clamp(q[k], lo_[k], hi_[k]), k);
        const int rings = std::max({dims_[0], dims_[1], dims_[2]});
        for (int r = 0; r <= rings; ++r) {
            for (int i = c[0] - r; i <= c[0] + r; ++i) {
                if (i < 0 || i >= dims_[0]) continue;
                for (int j = c[1] - r; j <= c[1] + r; ++j) {
                    if (j < 0 || j >= dims_[1]) continue;
                    const bool edge = i == c[0] - r || i == c[0] + r || j == c[1] - r || j == c[1] + r;
                    for (int k = c[2] - r; k <= c[2] + r; k += (edge || r == 0) ? 1 : 2 * r) {
                        if (k < 0 || k >= dims_[2]) continue;
                        const int index = Index(i, j, k);
                        for (int t = start_[static_cast<std::size_t>(index)]; t < start_[static_cast<std::size_t>(index) + 1]; ++t)
                            best.Offer(sorted_[static_cast<std::size_t>(t)], x, y, z);
                    }
                }
            }
            if (best.distance < (r - 1e-6) * cell_) break; // margin for the rounding of cell edges
        }
        return best.label;
    }

private:
    static constexpr double kFar = 1.0e12;
    struct Entry {
        double x, y, z;
        int order;
        std::uint16_t label;
        double at(int k) const { return k == 0 ? x : k == 1 ? y : z; }
    };
    struct Best {
        double distance = std::numeric_limits<double>::infinity();
        int order = 0;
        std::uint16_t label = 0;
        void Offer(const Entry& e, double x, double y, double z)
        {
            const double d = std::hypot(e.x - x, e.y - y, e.z - z);
            if (d < distance || (d == distance && label != 0 && e.order < order)) {
                distance = d;
                order = e.order;
                label = e.label;
            }
        }
    };
    int Cell(double v, int k) const
    {
        return std::clamp(static_cast<int>(std::floor((v - lo_[k]) / cell_)), 0, dims_[k] - 1);
    }
    int Index(int i, int j, int k) const { return (i * dims_[1] + j) * dims_[2] + k; }

    std::vector<Entry> inGrid_, outliers_, sorted_;
    std::vector<int> start_;
    double lo_[3] = {0, 0, 0}, hi_[3] = {0, 0, 0};
    double cell_ = 1.0;
    int dims_[3] = {1, 1, 1};
};

