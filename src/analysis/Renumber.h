#pragma once
// Joint renumbering for a small stiffness bandwidth.
//
// The analysed (active) joints get consecutive positions by a breadth-first walk
// from a start joint; every active joint is tried as the start, in joint order,
// until one gives a joint bandwidth below 6, and the start with the smallest
// bandwidth is kept. A try is given up as soon as the couplings numbered so far
// reach the best bandwidth found: it could not win, so the choice is unchanged
// and the work stays close to linear in the tower's size. The result is the joint map (label -> position, 0 = not
// analysed) and the position table (position -> label, entry 0 unused).
//
// On several threads the tries after the first are shared out in joint order, each
// given up against the best finished try so far that could beat it: one found
// earlier in the order wins a tie, one found later must be strictly smaller (and
// a try that may still end below 6 is finished, as it would end the search). The
// start kept, and so the numbering and the progress lines, are those of one thread.
//
// A start whose try provably cannot go below the bound it would be given is not
// tried at all (the same outcome as a try given up): the walk numbers the joints
// level by level, so a start whose joints lie within few levels of it has a wide
// level and so a wide band (LowestBandwidths).
//
// CRenumber works on a plain description of the configuration's connectivity
// (RenumberInput), which the analysis builds from the configuration's primary
// members and plates; it holds nothing after Renumber returns. Failures throw
// CQuarbError with the analysis's own texts.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct RenumberInput {
    // Labels of the active joints in joint index order.
    std::vector<int> activeJoints;
    // End joint labels of the primary members, in member index order.
    std::vector<std::pair<int, int>> members;
    // The eight joint labels of each plate (0 = none), in plate index order.
    std::vector<std::array<int, 8>> plates;
};

class CRenumber {
public:
    explicit CRenumber(const RenumberInput& input) : input_(input) {}

    // The whole optimisation. onMessage receives the progress lines
    // ("  Adding disconnected joints").
    // threads share the tries (1: all on the calling thread).
    void Renumber(std::vector<std::uint16_t>& jointMap, std::vector<std::uint16_t>& positions,
                  const std::function<void(const std::string&)>& onMessage = nullptr, int threads = 1);

    // The joint bandwidth of the last numbering (10000 before any).
    int Bandwidth() const { return bandwidth_; }

    void BuildConnectivity();
    void NumberFrom(int start, std::vector<std::uint16_t>& jointMap, std::vector<std::uint16_t>& positions,
                    const std::function<void(const std::string&)>& onMessage);
    void CalcBandwidth(const std::vector<std::uint16_t>& jointMap);
    // After BuildConnectivity: for each start (index in the active joints), a bandwidth
    // its numbering cannot go below (0: none known), from the walk's levels and a few
    // walks from reference joints.
    std::vector<int> LowestBandwidths() const;

private:
    // A try's state, one per thread, over the tries' own joint indices.
    struct Scratch {
        struct Joint {
            std::uint16_t position; // 0: not numbered yet
            std::uint16_t open;     // neighbours not numbered yet
        };
        std::vector<Joint> joints;
        // Joint indices in position order (entry 0 unused), room for every joint.
        std::vector<int> numbered;
        int count = 0;
        // The lowest and highest joint index the last try changed (low > high: none).
        int low = 0, high = -1;
        struct Candidate {
            int joint;
            int count;
        };
        std::vector<Candidate> candidates;
        // A finished try's joint map, for its bandwidth measured over the members and plates.
        std::vector<std::uint16_t> map;
    };
    // Gives the tries their own joint indices: the joints in the order of the first
    // numbering (positions), then the other listed labels in label order, so that a
    // try's neighbours lie close together in memory.
    void PackForTries(const std::vector<std::uint16_t>& positions);
    // One try from start in scratch; returns its bandwidth, or best (or more) as
    // soon as it is clear the try cannot go below best.
    int TryFrom(int start, int best, Scratch& scratch) const;
    int BandwidthOf(const std::vector<std::uint16_t>& jointMap) const;
    // Walk distances from label over the packed lists (-1: not reached) into distance;
    // returns the labels reached, in walk order, in reached.
    void WalkFrom(int label, std::vector<int>& distance, std::vector<int>& reached) const;
    // Index in activeJoints of the start to keep (-1: none below 10000), and the
    // number of tries after the first that one thread would have made.
    std::pair<int, int> ChooseStart(int firstBandwidth, int threads) const;
    const RenumberInput& input_;
    int bandwidth_ = 10000;
    // Neighbours of each joint label (16-bit labels index the table directly);
    // hasList marks the labels that have a list at all.
    std::vector<std::vector<int>> connectivity_;
    std::vector<char> hasList_;
    // The same lists packed one after another for the tries: label l's neighbours are
    // neighbours_[firstNeighbour_[l]] up to neighbours_[firstNeighbour_[l + 1]].
    std::vector<int> firstNeighbour_;
    std::vector<int> neighbours_;
    // The tries' joint indices (PackForTries): label of each index, index of each label
    // (-1: none), and each index's neighbours as indices, in the same order as the lists.
    std::vector<int> labelOf_;
    std::vector<int> indexOf_;
    std::vector<int> tryFirst_;
    std::vector<int> tryNeighbours_;
    std::vector<std::uint16_t> degree_;
    std::size_t maxDegree_ = 0;
    // Per index: the lowest and highest index among the joint and its neighbours.
    std::vector<int> reachLow_;
    std::vector<int> reachHigh_;
};
