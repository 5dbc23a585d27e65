#pragma once
// CMember: one member of a body or configuration, as a MEMBER line gives it or
// as generation creates it. Beta in degrees; length in feet; weight in kips.
// Generation fills the length, the direction cosines (unit vector from end A
// to end B), the weight and the group; the analysis fills the force records.
// The member owns its force records, its joints-on-member list and its limit
// history; the group, section and material it reaches are borrowed. Copying a
// member copies its record and generated values, not its owned working data.

#include "model/JointsOnMember.h"
#include "model/SharedLine.h"
#include "model/WorkingPtr.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

class CMemberGroup;
class CSectionV9;
class CMaterial;

// The forces of one member under one load case: forces in kips, moments in
// kip-inches.
struct MemberForce {
    // One per member and load case: pooled like the member records (RecordPool).
    static void* operator new(std::size_t bytes);
    static void operator delete(void* p, std::size_t bytes) noexcept;

    double Axial = 0.0;
    double Torsion = 0.0;
    double Vax = 0.0;
    double Vay = 0.0;
    double Max = 0.0;
    double May = 0.0;
    double AxialAtA = 0.0;
    double TorsionAtB = 0.0;
    double Vbx = 0.0;
    double Vby = 0.0;
    double Mbx = 0.0;
    double Mby = 0.0;
};

// One point of a member's load history in the limit analysis.
struct LoadFactorData {
    double LoadFactor = 0.0;
    double AxialForce = 0.0;
};

// The ratio a failed bending check reports when it cannot be computed.
inline constexpr double kWorkerLoadRatioUnknown = 999.99;

class CMember {
public:
    CMember() = default;
    // A large tower holds hundreds of thousands of these: they come from a pool
    // of large blocks rather than one by one from the heap (RecordPool).
    static void* operator new(std::size_t bytes);
    static void operator delete(void* p, std::size_t bytes) noexcept;
    CMember(const CMember&) = default;
    CMember& operator=(const CMember&) = default;

    // The MEMBER line the record was read from; empty for a generated member.
    // It shares the bytes of the line store's copy (SharedLine).
    SharedLine SourceLine;
    std::string Member;
    // Symmetry (generation) code.
    int IQ = 15;
    std::uint16_t PS = 1;
    std::uint16_t JtA = 0;
    // End releases for the local X, Y, Z axes; 1 released.
    int RelA[3] = {0, 0, 0};
    std::uint16_t JtB = 0;
    int RelB[3] = {0, 0, 0};
    double Beta = 0.0;
    double Temp = 0.0;
    // Initial tension, kips.
    double IT = 0.0;
    std::uint16_t BodyNumber = 0;

    double Length = 0.0;
    double Cx = 0.0;
    double Cy = 0.0;
    double Cz = 0.0;
    double Weight = 0.0;
    double DeadLoadFactor = 0.0;
    CMemberGroup* MemberGroup = nullptr;
    // Index 1.. the load case; index 0 stays empty. Null until the first result.
    CWorkingPtr<std::vector<std::unique_ptr<MemberForce>>> Forces;
    CWorkingPtr<CJointsOnMember> JointsOnMember;
    // Set while the tension-only iteration has taken the member out.
    int Removed = 0;
    // Limit analysis state, reset by it at each start.
    double StiffnessFactor = 1.0;
    double SavedStiffnessFactor = 1.0;
    double ConvergenceError = 0.0;
    double SavedConvergenceError = 0.0;
    CWorkingPtr<std::vector<LoadFactorData>> LimitHistory;
    int CVACount = 0;

    // Frees every force record; the load history stays (the configuration's
    // ClearAnalysisResults empties it).
    void ClearResults() { Forces.reset(); }
    bool IsAlongYAxis() const;
    bool IsFrameMember() const;
    // The acute angle in degrees between the two members' lines; 0 for null.
    double GetAngleTo(const CMember* other) const;
    // Sine of the third member's angle with the plane of this member and the
    // second; kMissingValue when any two are parallel within about one degree
    // or a member is null.
    double GetOutOfPlaneSine(const CMember* second, const CMember* third) const;
    // Bending stress ratio of the member as a horizontal beam carrying its own
    // weight and a worker load (pounds) at mid span. 999.99 when the group,
    // section or material is missing, or when the section modulus, the yield
    // stress or the safety factor is not above 0.
    double GetWorkerLoadRatio(double workerLoad, double safetyFactor) const;
    // The same ratio were the member of that section and material (its group's
    // member type still deciding the share of the worker load): what the member
    // design's candidates show, so that a section shows one ratio wherever it
    // is listed.
    double GetWorkerLoadRatioWith(const CSectionV9& section, const CMaterial& material, double workerLoad,
                                  double safetyFactor) const;
};

// True when the two member labels are the same text. Labels are a few
// characters long, which this compares in place, a word at a time (the last
// word of a label overlapping the one before it): generation asks for every
// member, and a call to the library's compare costs more than the comparison.
inline bool SameMemberLabel(const std::string& a, const std::string& b)
{
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    const char* p = a.data();
    const char* q = b.data();
    const auto same = [p, q]<class Word>(std::size_t at, Word) {
        Word x;
        Word y;
        std::memcpy(&x, p + at, sizeof x);
        std::memcpy(&y, q + at, sizeof y);
        return x == y;
    };
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 < n; i += 8)
            if (!same(i, std::uint64_t{})) return false;
        return same(n - 8, std::uint64_t{});
    }
    if (n >= 4) return same(0, std::uint32_t{}) && same(n - 4, std::uint32_t{});
    for (std::size_t i = 0; i < n; ++i)
        if (p[i] != q[i]) return false;
    return true;
}

// length in feet and the direction cosines give the horizontal span; W is the
// weight carried over the span (the caller's unit, divided by the span in
// inches), P the point load in pounds.
double CalculateWorkerLoadRatio(double length, double cx, double cy, double W, const CSectionV9* section,
                                const CMaterial* material, double P, double safetyFactor);
// L in inches. 0 when the section or material is missing or the span is not
// above 0; 999.99 when the section modulus, the yield stress or the safety
// factor is not above 0.
double CalculateBendingRatio(double L, double W, const CSectionV9* section, const CMaterial* material, double P,
                             double safetyFactor);
