#pragma once
// The sections of the limit analysis report that its dialog lets the user
// choose: nine that describe the input and seven that need analysis results,
// with Select All in front. The dialog only mirrors these fields (0 or 1).

#include <array>
#include <string>

struct LimitReportOptions {
    int SelectAll = 0;
    // Input.
    int InputFile = 0;
    int Joints = 0;
    int Members = 0;
    int Supports = 0;
    int Properties = 0;
    int Materials = 0;
    int ConstantLoads = 0;
    int IncrementedLoads = 0;
    int MemberPerformanceCurves = 0;
    // Results.
    int AnalysisLog = 0;
    int JointDisplacements = 0;
    int ArtRestForces = 0;
    int MemberForceDeflection = 0;
    int Reactions = 0;
    int FootingLoads = 0;
    int Equilibrium = 0;

    static constexpr int kInputCount = 9;
    static constexpr int kResultCount = 7;
    static constexpr int kSectionCount = kInputCount + kResultCount;

    // The sixteen section fields in dialog order (Select All not counted).
    std::array<int*, kSectionCount> Sections();
    std::array<const int*, kSectionCount> Sections() const;

    // Select All was clicked: the input sections take its state, and the
    // result sections too only when results exist.
    void ApplySelectAll(bool resultsAvailable);
    // At least one of the sixteen sections is chosen (Select All alone is none).
    bool AnySelected() const;
};

// The section's check box: its text and control id, in dialog order.
struct LimitReportSectionInfo {
    const char* Text;
    int ControlId;
};
extern const LimitReportSectionInfo kLimitReportSections[LimitReportOptions::kSectionCount];
inline constexpr int kLimitReportSelectAllId = 1247;

struct ReportFlags;
// The report flags of the dialog's choice (each section's own flag).
ReportFlags LimitReportFlags(const LimitReportOptions& options, bool resultsAvailable);

// The message of Create with no section chosen.
inline constexpr const char* kLimitReportNothingChosen =
    "Please select a report to create or select cancel to close without creating a report.";
