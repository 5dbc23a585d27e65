#include "analysis/Renumber.h"

#include "model/ParallelJobs.h"
#include "model/Common.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <mutex>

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
    firstNeighbour_.assign(connectivity_.size() + 1, 0);
    neighbours_.clear();
    for (std::size_t label = 0; label < connectivity_.size(); ++label) {
        neighbours_.insert(neighbours_.end(), connectivity_[label].begin(), connectivity_[label].end());
        firstNeighbour_[label + 1] = static_cast<int>(neighbours_.size());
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

void CRenumber::CalcBandwidth(const std::vector<std::uint16_t>& jointMap) { bandwidth_ = BandwidthOf(jointMap); }

int CRenumber::BandwidthOf(const std::vector<std::uint16_t>& jointMap) const
{
    int bandwidth = 0;
    auto positionOf = [&](int label) -> int {
        if (label <= 0) throw CQuarbError("Renumber joints failed - invalid pointer to joint.");
        if (static_cast<std::size_t>(label) >= jointMap.size())
            throw CQuarbError("Renumber joints failed - joint not found in joint map.");
        return jointMap[static_cast<std::size_t>(label)];
    };
    for (const auto& [a, b] : input_.members)
        bandwidth = std::max(bandwidth, std::abs(positionOf(a) - positionOf(b)) + 1);
    for (const auto& plate : input_.plates)
        for (int i = 0; i < 8; ++i)
            for (int j = i + 1; j < 8; ++j) {
                const int a = plate[static_cast<std::size_t>(i)];
                const int b = plate[static_cast<std::size_t>(j)];
                if (a == 0 || b == 0) continue;
                bandwidth = std::max(bandwidth, std::abs(positionOf(a) - positionOf(b)) + 1);
            }
    return bandwidth;
}

int CRenumber::TryFrom(int start, int best, Scratch& scratch) const
{
    std::vector<std::uint16_t>& map = scratch.map;
    std::vector<std::uint16_t>& numbered = scratch.positions;
    std::vector<int>& open = scratch.open;
    const int* first = firstNeighbour_.data();
    const int* adjacent = neighbours_.data();
    const std::size_t labels = connectivity_.size();
    if (open.size() != labels) {
        open.resize(labels);
        for (std::size_t label = 0; label < labels; ++label) open[label] = first[label + 1] - first[label];
        map.assign(labels, 0);
        numbered.assign(1, 0);
    }
    // Only the labels numbered by the previous try, and their neighbours' counts, are reset.
    for (std::size_t i = 1; i < numbered.size(); ++i) {
        const int label = numbered[i];
        map[static_cast<std::size_t>(label)] = 0;
        for (int k = first[label]; k < first[label + 1]; ++k) {
            const int neighbour = adjacent[k];
            open[static_cast<std::size_t>(neighbour)] = first[neighbour + 1] - first[neighbour];
        }
    }
    map.resize(labels, 0);
    numbered.assign(1, 0);
    int bandwidth = 0;
    // Gives the next position to label; false once the couplings numbered so far reach best.
    // The lists are symmetric, so label's neighbours are the joints with one fewer open neighbour.
    auto place = [&](int label) {
        GivePosition(label, map, numbered);
        const int p = static_cast<int>(numbered.size()) - 1;
        for (int k = first[label]; k < first[label + 1]; ++k) {
            const int neighbour = adjacent[k];
            --open[static_cast<std::size_t>(neighbour)];
            const int q = map[static_cast<std::size_t>(neighbour)];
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
    for (std::size_t i = 1; i < numbered.size(); ++i) {
        candidates.clear();
        const int label = numbered[i];
        for (int k = first[label]; k < first[label + 1]; ++k) {
            const int neighbour = adjacent[k];
            if (map[static_cast<std::size_t>(neighbour)] != 0) continue;
            const int count = open[static_cast<std::size_t>(neighbour)];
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
        if (!HasPosition(map, label) && !place(label)) return best;
    // Complete: the bandwidth as the numbering's own measure gives it.
    return BandwidthOf(map);
}

std::pair<int, int> CRenumber::ChooseStart(int firstBandwidth, int threads) const
{
    constexpr int kNoBandwidth = 10000; // no start is kept unless it goes below this
    constexpr int kEnough = 6;          // a start below this ends the search
    const std::vector<int>& starts = input_.activeJoints;
    const int count = static_cast<int>(starts.size());
    // The smallest finished bandwidth and the first index giving it (-1: none yet,
    // the bound before every start); the first index whose try finished below
    // kEnough; and each finished try's bandwidth (-1: given up or not made).
    int bestValue = kNoBandwidth, bestIndex = -1, stopIndex = count;
    std::vector<int> finished(static_cast<std::size_t>(count), -1);
    finished[0] = firstBandwidth;
    auto keep = [&](int index, int bandwidth) {
        finished[static_cast<std::size_t>(index)] = bandwidth;
        if (bandwidth < bestValue || (bandwidth == bestValue && index < bestIndex)) {
            bestValue = bandwidth;
            bestIndex = index;
        }
        if (bandwidth < kEnough) stopIndex = std::min(stopIndex, index);
    };
    if (firstBandwidth < kNoBandwidth) keep(0, firstBandwidth);

    std::mutex mutex;
    std::vector<Scratch> scratch(static_cast<std::size_t>(std::max(threads, 1)));
    std::vector<std::exception_ptr> failures(scratch.size());
    // Consecutive starts per job, so that the threads stay close to the joint order.
    constexpr int kStartsPerJob = 16;
    const int jobs = (count - 1 + kStartsPerJob - 1) / kStartsPerJob;
    RunOrderedJobs(
        jobs, threads,
        [&](int job, int lane) {
            Scratch& mine = scratch[static_cast<std::size_t>(lane)];
            const int from = 1 + job * kStartsPerJob, to = std::min(count, from + kStartsPerJob);
            try {
                for (int i = from; i < to; ++i) {
                    int bound = 0;
                    {
                        std::lock_guard<std::mutex> lock(mutex);
                        if (i > stopIndex) return;
                        // A finished try earlier in the order wins a tie; a later one must
                        // be beaten, and a try below kEnough would end the search here.
                        bound = bestIndex < i ? bestValue : std::max(bestValue + 1, kEnough);
                    }
                    const int bandwidth = TryFrom(starts[static_cast<std::size_t>(i)], bound, mine);
                    if (bandwidth >= bound) continue;
                    std::lock_guard<std::mutex> lock(mutex);
                    keep(i, bandwidth);
                }
            } catch (...) {
                failures[static_cast<std::size_t>(lane)] = std::current_exception();
            }
        },
        [&](int) { return true; });
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);

    // The first smallest bandwidth up to the try that ended the search.
    const int last = std::min(stopIndex, count - 1);
    int chosen = -1, chosenValue = kNoBandwidth;
    for (int i = 0; i <= last; ++i) {
        const int bandwidth = finished[static_cast<std::size_t>(i)];
        if (bandwidth >= 0 && bandwidth < chosenValue) {
            chosen = i;
            chosenValue = bandwidth;
        }
    }
    return {chosen, last};
}

void CRenumber::Renumber(std::vector<std::uint16_t>& jointMap, std::vector<std::uint16_t>& positions,
                         const std::function<void(const std::string&)>& onMessage, int threads)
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

    if (input_.activeJoints.empty()) throw CQuarbError("Renumber joints failed - renumber joint not found.");
    // The first try runs in full: it meets every fault of the connectivity.
    NumberFrom(input_.activeJoints.front(), jointMap, positions, onMessage);
    CalcBandwidth(jointMap);
    const auto [chosen, tries] = ChooseStart(bandwidth_, threads);
    if (disconnected && onMessage)
        for (int t = 0; t < tries; ++t) onMessage("  Adding disconnected joints");
    if (chosen < 0) throw CQuarbError("Renumber joints failed - renumber joint not found.");
    NumberFrom(input_.activeJoints[static_cast<std::size_t>(chosen)], jointMap, positions, onMessage);
    CalcBandwidth(jointMap);
    connectivity_.clear();
    hasList_.clear();
    firstNeighbour_.clear();
    neighbours_.clear();
}
