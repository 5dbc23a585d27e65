#pragma once
// CPlateFootingOptimization: the lowest-weight search of the plate footing
// without its dialog. It holds the depth range, plate and stub choice (kept in
// the profile section "Plate Footing"), the fixed inputs taken from the tool, the
// candidates (depth, plate, stub, each with its shear plate sized in advance) and
// the run: the lightest candidate whose ratios pass at 1.001.
//
// The stub sections are borrowed from the tool. Settings and candidates are built
// on the user-interface thread; RunSearch runs on a worker's thread (CWorker) and
// evaluates the candidates side by side on N threads, each reusing one capacity
// object. More than 100,000 candidates are refused.
// While a run is under way nothing else touches the object; the dialog waits
// for the runner before it reads the result.

#include "footing/FootingSearch.h"
#include "footing/PlateFootingForm.h"

#include <optional>
#include <string>
#include <vector>

// The loads and the parts the search does not vary.
struct PlateSearchInputs {
    double soilDensity = 90.0;
    double compression = 0.0;
    double uplift = 0.0;
    double shear = 0.0;
    double stubAboveGroundHeight = 0.0;
    double stubFy = 0.0;
    double stubSlope = 0.0;
    double shearPlateDepth = 0.0;
    double shearPlateFy = 0.0;
    double boltEdgeDistance = 0.0;
};

struct PlateShearPlate {
    double height = 0.0;     // in; 0 = no shear plate
    double width = 0.0;      // in
    double thickness = 0.0;  // in
};

// The shear plate of least volume that, with the stub's face below it over a
// 36 in shear height, carries the shear at 6 ksf (width to the next quarter inch
// up to 48 in, thickness to the next eighth, at least 0.25 and at most 1.5 in);
// none when the stub alone carries it or no height from 12 to 36 in qualifies.
PlateShearPlate SizePlateShearPlate(double shear, double stubLeg, double boltEdgeDistance, double plateFy);

struct PlateCandidate {
    double depth;
    double plateWidth;
    int stub;                 // index into the tool's stub sections
    PlateShearPlate shearPlate;
};

class CPlateFootingOptimization {
public:
    enum Setting { Start, End, Increment, Plate, StubChoice, SettingCount };
    static constexpr long long kMaxCandidates = 100000;

    explicit CPlateFootingOptimization(const std::vector<CPlateFootingStubSection>& stubSections);

    // The fixed inputs and their lines from the tool's current fields.
    void TakeFixedInputs(const CPlateFootingForm& tool);
    PlateSearchInputs Inputs;
    StringList FixedInputLines;

    StringList PlateOptions() const;
    StringList StubOptions() const;
    // The five settings from the profile, then the candidates.
    void LoadSettings();
    // After a change of a setting: candidates rebuilt, settings saved.
    void OnControlChange();
    void SaveSettings() const;

    void SelectStubs(std::vector<int>& list, const std::string& stubText) const;
    // Builds the candidates; with an invalid range none, and with more than
    // 100,000 none and a message.
    void BuildCandidates();
    std::string CountText() const;  // "Number of iterations required = %d"

    // The run on `threads` threads; stops when asked (no result then). Shows the
    // report or the error through the message service and sets ResultAvailable
    // and Best.
    void RunSearch(int threads, std::stop_token stop, const FootingProgressSink& sink = {});
    // The run alone: the lightest passing candidate, or none.
    std::optional<PlateDesign> FindBestDesign(int threads, std::stop_token stop, const FootingProgressSink& sink = {});
    static std::string ReportText(const PlateDesign& design);

    std::string SettingText[SettingCount];
    std::vector<PlateCandidate> Candidates;
    long long CandidateCount = 0;   // also when refused as too many
    std::string SettingsMessage;    // why there are no candidates, when refused

    bool ResultAvailable = false;
    PlateDesign Best;

    static const char* const SettingKeys[SettingCount];
    static const char* const SettingDefaults[SettingCount];
    bool Initialising = false;

private:
    CSearchThreadPool threads_;
    const std::vector<CPlateFootingStubSection>& stubs_;
};
