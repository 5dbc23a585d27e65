#include "analysis/Renumber.h"

#include "model/Common.h"

#include <algorithm>
#include <cstdlib>

namespace {

void AppendUnique(std::vector<int>& list, int label, bool failOnRepeat)
{
    if (std::find(list.begin(), list.end(), label) != list.end()) {
        if (failOnRepeat) throw CQuarbError("Renumber joints failed - repeated member connectivity.");
        return;
    }
    list.push_back(label);
}

bool HasPosition(const std::vector<std::uint16_t>& jointMap, int label)
{
    return label >= 0 && static_cast<std::size_t>(label) < jointMap.size() && jointMap[static_cast<std::size_t>(label)] != 0;
}

void GivePosition(int label, std::vector<std::uint16_t>& jointMap, std::vector<std::uint16_t>& positions)
{
    if (label < 0) throw CQuarbError("Renumber joints failed - invalid joint in connectivity map.");
    if (static_cast<std::size_t>(label) >= jointMap.size()) jointMap.resize(static_cast<std::size_t>(label) + 1, 0);
    jointMap[static_cast<std::size_t>(label)] = static_cast<std::uint16_t>(positions.size());
    positions.push_back(static_cast<std::uint16_t>(label));
}

} // namespace

void CRenumber::BuildConnectivity()
{
    int highest = 0;
    for (int label : input_.activeJoints) highest = std::max(highest, label);
    for (const auto& [a, b] : input_.members) highest = std::max({highest, a, b});
    for (const auto& plate : input_.plates)
        for (int label : plate) highest = std::max(highest, label);
    connectivity_.assign(static_cast<std::size_t>(highest) + 1, {});
    hasList_.assign(static_cast<std::size_t>(highest) + 1, 0);
    auto list = [this](int label) -> std::vector<int>& {
        hasList_[static_cast<std::size_t>(label)] = 1;
        return connectivity_[static_cast<std::size_t>(label)];
    };
    for (const auto& [a, b] : input_.members) {
        if (a <= 0 || b <= 0) throw CQuarbError("Renumber joints failed - invalid pointer to joint.");
        AppendUnique(list(a), b, true);
        AppendUnique(list(b), a, true);
    }
    for (const auto& plate : input_.plates) {
        for (int i = 0; i < 8; ++i) {
            if (plate[static_cast<std::size_t>(i)] == 0) continue;
            for (int j = i + 1; j < 8; ++j) {
                const int a = plate[static_cast<std::size_t>(i)];
                const int b = plate[static_cast<std::size_t>(j)];
                if (b == 0) continue;
                if (a < 0 || b < 0) throw CQuarbError("Renumber joints failed - invalid pointer to joint.");
                AppendUnique(list(a), b, false);
                AppendUnique(list(b), a, false);
            }
        }
    }
}

void CRenumber::NumberFrom(int start, std::vector<std::uint16_t>& jointMap, std::vector<std::uint16_t>& positions,
                           const std::function<void(const std::string&)>& onMessage)
{
    auto listed = [this](int label) {
        return label > 0 && static_cast<std::size_t>(label) < hasList_.size() && hasList_[static_cast<std::size_t>(label)];
    };
    jointMap.assign(connectivity_.size(), 0);
    positions.assign(1, 0);
    GivePosition(start, jointMap, positions);

    struct Candidate {
        int label;
        int count;
    };
    std::vector<Candidate> candidates;
    for (std::size_t i = 1; i < positions.size(); ++i) {
        if (!listed(positions[i])) throw CQuarbError("Renumber joints failed - joint not found in connectivity map.");
        candidates.clear();
        for (int neighbour : connectivity_[positions[i]]) {
            if (HasPosition(jointMap, neighbour)) continue;
            int count = 0;
            if (listed(neighbour))
                for (int second : connectivity_[static_cast<std::size_t>(neighbour)])
                    if (!HasPosition(jointMap, second)) ++count;
            // The insertion rule decides the numbering order (and so the bandwidth
            // reported): after the first item with a greater count unless that item
            // is the last, at the head when it is the last, at the tail when none is greater.
            auto greater = std::find_if(candidates.begin(), candidates.end(),
                                        [count](const Candidate& c) { return c.count > count; });
            if (greater == candidates.end())
                candidates.push_back({neighbour, count});
            else if (std::next(greater) != candidates.end())
                candidates.insert(std::next(greater), {neighbour, count});
            else
                candidates.insert(candidates.begin(), {neighbour, count});
        }
        for (auto c = candidates.rbegin(); c != candidates.rend(); ++c) GivePosition(c->label, jointMap, positions);
    }

    bool announced = false;
    for (int label : input_.activeJoints) {
        if (HasPosition(jointMap, label)) continue;
        if (!listed(label))
            throw CQuarbError("Renumber joints failed - joint " + std::to_string(label) +
                              " not found in connectivity map.");
        if (!announced && onMessage) onMessage("  Adding disconnected joints");
        announced = true;
        GivePosition(label, jointMap, positions);
    }
}

void CRenumber::CalcBandwidth(const std::vector<std::uint16_t>& jointMap)
{
    bandwidth_ = 0;
    auto positionOf = [&](int label) -> int {
        if (label <= 0) throw CQuarbError("Renumber joints failed - invalid pointer to joint.");
        if (static_cast<std::size_t>(label) >= jointMap.size())
            throw CQuarbError("Renumber joints failed - joint not found in joint map.");
        return jointMap[static_cast<std::size_t>(label)];
    };
    for (const auto& [a, b] : input_.members)
        bandwidth_ = std::max(bandwidth_, std::abs(positionOf(a) - positionOf(b)) + 1);
    for (const auto& plate : input_.plates)
        for (int i = 0; i < 8; ++i)
            for (int j = i + 1; j < 8; ++j) {
                const int a = plate[static_cast<std::size_t>(i)];
                const int b = plate[static_cast<std::size_t>(j)];
                if (a == 0 || b == 0) continue;
                bandwidth_ = std::max(bandwidth_, std::abs(positionOf(a) - positionOf(b)) + 1);
            }
}

int CRenumber::TryFrom(int start, int best)
{
    auto listed = [this](int label) {
        return label > 0 && static_cast<std::size_t>(label) < hasList_.size() && hasList_[static_cast<std::size_t>(label)];
    };
    // Only the labels numbered by the previous try are cleared.
    for (std::size_t i = 1; i < scratchPositions_.size(); ++i) scratch_[scratchPositions_[i]] = 0;
    scratch_.resize(connectivity_.size(), 0);
    scratchPositions_.assign(1, 0);
    int bandwidth = 0;
    // Gives the next position to label; false once the couplings numbered so far reach best.
    auto place = [&](int label) {
        GivePosition(label, scratch_, scratchPositions_);
        const int p = static_cast<int>(scratchPositions_.size()) - 1;
        if (listed(label))
            for (int neighbour : connectivity_[static_cast<std::size_t>(label)]) {
                const int q = scratch_[static_cast<std::size_t>(neighbour)];
                if (q != 0) bandwidth = std::max(bandwidth, p - q + 1);
            }
        return bandwidth < best;
    };
    if (!place(start)) return best;

    struct Candidate {
        int label;
        int count;
    };
    std::vector<Candidate> candidates;
    for (std::size_t i = 1; i < scratchPositions_.size(); ++i) {
        candidates.clear();
        for (int neighbour : connectivity_[scratchPositions_[i]]) {
            if (HasPosition(scratch_, neighbour)) continue;
            int count = 0;
            if (listed(neighbour))
                for (int second : connectivity_[static_cast<std::size_t>(neighbour)])
                    if (!HasPosition(scratch_, second)) ++count;
            auto greater = std::find_if(candidates.begin(), candidates.end(),
                                        [count](const Candidate& c) { return c.count > count; });
            if (greater == candidates.end())
                candidates.push_back({neighbour, count});
            else if (std::next(greater) != candidates.end())
                candidates.insert(std::next(greater), {neighbour, count});
            else
                candidates.insert(candidates.begin(), {neighbour, count});
        }
        for (auto c = candidates.rbegin(); c != candidates.rend(); ++c)
            if (!place(c->label)) return best;
    }
    for (int label : input_.activeJoints)
        if (!HasPosition(scratch_, label) && !place(label)) return best;
    // Complete: the bandwidth as the numbering's own measure gives it.
    CalcBandwidth(scratch_);
    return bandwidth_;
}

void CRenumber::Renumber(std::vector<std::uint16_t>& jointMap, std::vector<std::uint16_t>& positions,
                         const std::function<void(const std::string&)>& onMessage)
{
    jointMap.clear();
    positions.assign(1, 0);
    BuildConnectivity();

    // Active joints in more than one connected part: every try adds disconnected joints.
    bool disconnected = false;
    {
        std::vector<int> part(connectivity_.size(), 0);
        std::vector<int> stack;
        int parts = 0;
        for (int label : input_.activeJoints) {
            if (label <= 0 || static_cast<std::size_t>(label) >= part.size() || part[static_cast<std::size_t>(label)])
                continue;
            ++parts;
            part[static_cast<std::size_t>(label)] = parts;
            stack.assign(1, label);
            while (!stack.empty()) {
                const int v = stack.back();
                stack.pop_back();
                for (int u : connectivity_[static_cast<std::size_t>(v)])
                    if (!part[static_cast<std::size_t>(u)]) {
                        part[static_cast<std::size_t>(u)] = parts;
                        stack.push_back(u);
                    }
            }
        }
        disconnected = parts > 1;
    }

    int best = 10000;
    int bestStart = 0;
    bool first = true;
    scratch_.clear();
    scratchPositions_.assign(1, 0);
    for (int label : input_.activeJoints) {
        if (first) {
            // The first try runs in full: it meets every fault of the connectivity.
            NumberFrom(label, jointMap, positions, onMessage);
            CalcBandwidth(jointMap);
            first = false;
        } else {
            if (disconnected && onMessage) onMessage("  Adding disconnected joints");
            bandwidth_ = TryFrom(label, best);
        }
        if (bandwidth_ < best) {
            bestStart = label;
            if (bandwidth_ < 6) break;
            best = bandwidth_;
        }
    }
    if (bestStart == 0) throw CQuarbError("Renumber joints failed - renumber joint not found.");
    NumberFrom(bestStart, jointMap, positions, onMessage);
    CalcBandwidth(jointMap);
    connectivity_.clear();
    hasList_.clear();
    scratch_.clear();
    scratchPositions_.clear();
}
