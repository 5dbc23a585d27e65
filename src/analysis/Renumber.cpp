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

void CRenumber::PackForTries(const std::vector<std::uint16_t>& positions)
{
    const std::size_t labels = connectivity_.size();
    indexOf_.assign(labels, -1);
    labelOf_.clear();
    labelOf_.reserve(labels);
    auto take = [&](int label) {
        if (label <= 0 || static_cast<std::size_t>(label) >= labels || !hasList_[static_cast<std::size_t>(label)] ||
            indexOf_[static_cast<std::size_t>(label)] >= 0)
            return;
        indexOf_[static_cast<std::size_t>(label)] = static_cast<int>(labelOf_.size());
        labelOf_.push_back(label);
    };
    for (std::size_t i = 1; i < positions.size(); ++i) take(positions[i]);
    for (std::size_t label = 1; label < labels; ++label) take(static_cast<int>(label));
    tryFirst_.assign(labelOf_.size() + 1, 0);
    tryNeighbours_.clear();
    tryNeighbours_.reserve(neighbours_.size());
    degree_.assign(labelOf_.size(), 0);
    maxDegree_ = 0;
    for (std::size_t index = 0; index < labelOf_.size(); ++index) {
        const int label = labelOf_[index];
        for (int k = firstNeighbour_[static_cast<std::size_t>(label)]; k < firstNeighbour_[static_cast<std::size_t>(label) + 1]; ++k)
            tryNeighbours_.push_back(indexOf_[static_cast<std::size_t>(neighbours_[static_cast<std::size_t>(k)])]);
        tryFirst_[index + 1] = static_cast<int>(tryNeighbours_.size());
        degree_[index] = static_cast<std::uint16_t>(tryFirst_[index + 1] - tryFirst_[index]);
        maxDegree_ = std::max<std::size_t>(maxDegree_, degree_[index]);
    }
    reachLow_.resize(labelOf_.size());
    reachHigh_.resize(labelOf_.size());
    for (std::size_t index = 0; index < labelOf_.size(); ++index) {
        int low = static_cast<int>(index), high = low;
        for (int k = tryFirst_[index]; k < tryFirst_[index + 1]; ++k) {
            low = std::min(low, tryNeighbours_[static_cast<std::size_t>(k)]);
            high = std::max(high, tryNeighbours_[static_cast<std::size_t>(k)]);
        }
        reachLow_[index] = low;
        reachHigh_[index] = high;
    }
}

int CRenumber::TryFrom(int start, int best, Scratch& scratch) const
{
    const int* first = tryFirst_.data();
    const int* adjacent = tryNeighbours_.data();
    const std::uint16_t* degree = degree_.data();
    const std::size_t joints = labelOf_.size();
    if (scratch.joints.size() != joints) {
        scratch.joints.resize(joints);
        for (std::size_t j = 0; j < joints; ++j) scratch.joints[j] = {0, degree[j]};
        scratch.numbered.assign(joints + 1, 0);
        scratch.count = 0;
        scratch.high = -1;
    }
    Scratch::Joint* joint = scratch.joints.data();
    int* numbered = scratch.numbered.data();
    // Only the joints numbered by the previous try, and their neighbours' counts, are reset:
    // as one run of indices when the run is no longer than the neighbour lists the try
    // walked on average (a try's joints lie close together in the first numbering's
    // order), else joint by joint.
    const long long span = scratch.high - scratch.low + 1;
    if (span > 0 && span * static_cast<long long>(joints) <=
                        static_cast<long long>(scratch.count) * static_cast<long long>(tryNeighbours_.size())) {
        for (int j = scratch.low; j <= scratch.high; ++j) joint[j] = {0, degree[j]};
    } else {
        for (int i = 1; i <= scratch.count; ++i) {
            const int j = numbered[i];
            joint[j].position = 0;
            for (int k = first[j]; k < first[j + 1]; ++k) joint[adjacent[k]].open = degree[adjacent[k]];
        }
    }
    const int* reachLow = reachLow_.data();
    const int* reachHigh = reachHigh_.data();
    int count = 0, low = static_cast<int>(joints), high = -1;
    scratch.count = 0;
    scratch.high = -1;
    int bandwidth = 0;
    // Gives the next position to joint j; false once the couplings numbered so far reach best.
    // The lists are symmetric, so j's neighbours are the joints with one fewer open neighbour.
    auto place = [&](int j) {
        const int p = ++count;
        numbered[p] = j;
        joint[j].position = static_cast<std::uint16_t>(p);
        // What the next try resets, kept up to date in case this one stops here.
        scratch.count = p;
        scratch.low = low = std::min(low, reachLow[j]);
        scratch.high = high = std::max(high, reachHigh[j]);
        for (int k = first[j]; k < first[j + 1]; ++k) {
            Scratch::Joint& neighbour = joint[adjacent[k]];
            --neighbour.open;
            const int q = neighbour.position;
            if (q != 0 && p - q + 1 > bandwidth) bandwidth = p - q + 1;
        }
        return bandwidth < best;
    };
    const int startIndex = indexOf_[static_cast<std::size_t>(start)];
    if (!place(startIndex)) return best;

    // Room for every neighbour of the joint with the longest list.
    if (scratch.candidates.size() < maxDegree_) scratch.candidates.resize(maxDegree_);
    Scratch::Candidate* candidates = scratch.candidates.data();
    for (int i = 1; i <= count; ++i) {
        int listed = 0;
        const int j = numbered[i];
        for (int k = first[j]; k < first[j + 1]; ++k) {
            const int neighbour = adjacent[k];
            if (joint[neighbour].position != 0) continue;
            const int open = joint[neighbour].open;
            // The insertion rule of NumberFrom, over the same list order: after the first
            // item with a greater count unless that item is the last, at the head when it
            // is the last, at the tail when none is greater.
            int greater = 0;
            while (greater < listed && candidates[greater].count <= open) ++greater;
            const int at = greater == listed ? listed : greater + 1 < listed ? greater + 1 : 0;
            for (int m = listed; m > at; --m) candidates[m] = candidates[m - 1];
            candidates[at] = {neighbour, open};
            ++listed;
        }
        for (int c = listed - 1; c >= 0; --c)
            if (!place(candidates[c].joint)) return best;
    }
    for (int label : input_.activeJoints) {
        const int j = indexOf_[static_cast<std::size_t>(label)];
        if (joint[j].position != 0) continue;
        if (!place(j)) return best;
    }
    // Complete: the bandwidth as the numbering's own measure gives it.
    std::vector<std::uint16_t>& map = scratch.map;
    map.assign(connectivity_.size(), 0);
    for (int i = 1; i <= count; ++i) map[static_cast<std::size_t>(labelOf_[static_cast<std::size_t>(numbered[i])])] = static_cast<std::uint16_t>(i);
    return BandwidthOf(map);
}

void CRenumber::WalkFrom(int label, std::vector<int>& distance, std::vector<int>& reached) const
{
    const int* first = firstNeighbour_.data();
    const int* adjacent = neighbours_.data();
    distance.assign(connectivity_.size(), -1);
    reached.assign(1, label);
    distance[static_cast<std::size_t>(label)] = 0;
    for (std::size_t i = 0; i < reached.size(); ++i) {
        const int v = reached[i];
        const int next = distance[static_cast<std::size_t>(v)] + 1;
        for (int k = first[v]; k < first[v + 1]; ++k) {
            const int u = adjacent[k];
            if (distance[static_cast<std::size_t>(u)] >= 0) continue;
            distance[static_cast<std::size_t>(u)] = next;
            reached.push_back(u);
        }
    }
}

// Why a start s cannot give a bandwidth below the value returned for it:
// - A try numbers the joints reached from s in walk order (first in, first out), so
//   the joints at distance d from s (level d) take consecutive positions, after all
//   of level d - 1 and before all of level d + 1.
// - The last joint of level d + 1 was given its position while its neighbour u of
//   level d was taken from the walk, and u's position is at most the last of level
//   d. That coupling alone gives a bandwidth of at least size(level d + 1) + 1.
// - The N joints reached from s fill levels 0 to e, e being the largest distance
//   from s, level 0 holding s alone; so some level holds at least (N - 1) / e
//   joints (rounded up), and the try's bandwidth is at least that plus one.
// - For any joint r reached from s, e <= distance(s, r) + e(r), where e(r) is the
//   largest distance from r: so walks from a few joints r bound e for every start.
// Couplings of joints added later (other connected parts) only add to the bandwidth.
std::vector<int> CRenumber::LowestBandwidths() const
{
    const std::vector<int>& starts = input_.activeJoints;
    std::vector<int> lowest(starts.size(), 0);
    if (starts.empty()) return lowest;
    const int origin = starts.front();
    if (origin <= 0 || static_cast<std::size_t>(origin) >= connectivity_.size()) return lowest;

    // The references: the joint farthest from the first start, the joint farthest from
    // that one, and a joint half way between the two (which sees the whole connected
    // part within about half its length).
    std::vector<int> distance, reached;
    WalkFrom(origin, distance, reached);
    const std::size_t reachable = reached.size();
    if (reachable < 2) return lowest;
    struct Reference {
        std::vector<int> distance;
        int farthest = 0;
    };
    std::vector<Reference> references(3);
    auto walk = [&](Reference& reference, int label) {
        WalkFrom(label, reference.distance, reached);
        reference.farthest = reference.distance[static_cast<std::size_t>(reached.back())];
        return reached.back();
    };
    const int a = reached.back();
    const int b = walk(references[0], a);
    walk(references[1], b);
    const int length = references[0].farthest;
    int middle = a;
    for (int label : reached)
        if (references[0].distance[static_cast<std::size_t>(label)] == length / 2 &&
            references[1].distance[static_cast<std::size_t>(label)] == length - length / 2) {
            middle = label;
            break;
        }
    walk(references[2], middle);

    const long long others = static_cast<long long>(reachable) - 1;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const int start = starts[i];
        if (start <= 0 || static_cast<std::size_t>(start) >= connectivity_.size() ||
            distance[static_cast<std::size_t>(start)] < 0)
            continue; // another connected part
        long long levels = others;
        for (const Reference& reference : references)
            levels = std::min<long long>(levels, reference.distance[static_cast<std::size_t>(start)] + reference.farthest);
        if (levels < 1) continue;
        lowest[i] = static_cast<int>(std::min<long long>((others + levels - 1) / levels + 1, 1 << 30));
    }
    return lowest;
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

    const std::vector<int> lowest = LowestBandwidths();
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
                    // A try that cannot go below its bound would be given up: not made.
                    if (lowest[static_cast<std::size_t>(i)] >= bound) continue;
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
    PackForTries(positions);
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
    labelOf_.clear();
    indexOf_.clear();
    tryFirst_.clear();
    tryNeighbours_.clear();
    degree_.clear();
}
