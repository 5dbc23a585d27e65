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
    void Renumber(std::vector<std::uint16_t>& jointMap, std::vector<std::uint16_t>& positions,
                  const std::function<void(const std::string&)>& onMessage = nullptr);

    // The joint bandwidth of the last numbering (10000 before any).
    int Bandwidth() const { return bandwidth_; }

    void BuildConnectivity();
    void NumberFrom(int start, std::vector<std::uint16_t>& jointMap, std::vector<std::uint16_t>& positions,
                    const std::function<void(const std::string&)>& onMessage);
    void CalcBandwidth(const std::vector<std::uint16_t>& jointMap);

private:
    // One try from start with positions in scratch_; returns its bandwidth, or best
    // (or more) as soon as it is clear the try cannot go below best.
    int TryFrom(int start, int best);
    const RenumberInput& input_;
    std::vector<std::uint16_t> scratch_;
    std::vector<std::uint16_t> scratchPositions_;
    int bandwidth_ = 10000;
    // Neighbours of each joint label (16-bit labels index the table directly);
    // hasList marks the labels that have a list at all.
    std::vector<std::vector<int>> connectivity_;
    std::vector<char> hasList_;
};
