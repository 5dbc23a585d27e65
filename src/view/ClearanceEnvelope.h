#pragma once
// The conductor clearance envelope: where an insulator's conductors and
// hardware can be. An I-string hanging from one joint swings through a range
// of angles across the line; a V-string hangs fixed between two joints; from
// every conductor position the conductor runs on along the line on both sides,
// turned by the line angle and dropped by the conductor slopes. The result is
// two lists: line segments (drawn red in the plot) and clearance points (what
// the Details pane's clearance modes measure members against).
//
// Units: inches. Plot coordinates are the model's X, Y, Z times 12 (Z up); the
// insulator frame has its origin at the attachment, axes parallel to the
// plot's (x along the line, y across it, z up) and is placed by adding.
// Angles of an entry are degrees. Core code; user-interface thread only.

#include "view/Plot.h"

#include <cstdint>
#include <string>
#include <vector>

class CConfig;
class CModelData;

// One point of an insulator or of the envelope.
struct CCInsulatorPoint {
    double x = 0.0, y = 0.0, z = 0.0;
    // The conductor diameter for conductor points, 0 otherwise.
    double diameter = 0.0;
    // 1 for a sub-conductor point (the conductor is continued from it).
    std::int32_t conductor = 0;
    // 1 for points that clearance measurements skip.
    std::int32_t excluded = 0;
    // 1 when a line runs from the point before it in the same list to this one.
    std::int32_t connect = 0;
};

// One point of the clearance envelope as the Details picks measure it: plot
// coordinates in inches, the diameter in inches; excluded points are skipped.
struct DetailsClearancePoint {
    double x = 0.0, y = 0.0, z = 0.0;
    double diameter = 0.0;
    int excluded = 0;
};

// One entry of the conductor clearance tool: an insulator of the model hung at
// one joint (I-string) or two (V-string), with the envelope's parameters.
class CConductorClearancePlotInfo_V9 {
public:
    std::string InsulatorName;
    std::int32_t Joint1 = 0;
    std::int32_t Joint2 = 0;
    double LineAngle = 0.0;       // degrees
    double DepartureAngle = 0.0;  // degrees
    double SlopePositive = 15.0;  // degrees, the conductor's slope on the X > 0 side
    double SlopeNegative = 25.0;  // degrees, on the X < 0 side
    double RangeMin = -240.0;     // inches along the line
    double RangeMax = 240.0;
    double RangeStep = 6.0;
    double SwingMin = -30.0;      // degrees
    double SwingMax = 30.0;
    std::int32_t SwingSteps = 10;
};

// Who lends the view its clearance entries (the clearance tool). False, and
// nothing added, when there are none to lend (the tool is hidden). The
// entries stay the lender's; the view only reads them while it builds.
class IClearanceSource {
public:
    virtual ~IClearanceSource() = default;
    virtual bool GetClearanceList(std::vector<const CConductorClearancePlotInfo_V9*>& entries) const = 0;
};

// Appends the insulator's points in the insulator frame: with the attachment
// (unless noAttachment) the string from the attachment down to its lowest
// hanging point, then the sub-conductors, then the grading-ring and yoke
// segments. Nothing without a model or an insulator of that name.
void GetInsulatorClearancePoints(const CModelData* model, const std::string& name,
                                 std::vector<CCInsulatorPoint>& points, bool noAttachment);

// The two lists of the envelope and the steps that fill them.
class CClearanceEnvelope {
public:
    // Range limits of a conductor run, inches.
    static constexpr double kRangeLimit = 1000.0;
    static constexpr int kMaxSwingSteps = 40;

    const std::vector<DoubleLine3D>& Lines() const { return lines_; }
    const std::vector<CCInsulatorPoint>& Points() const { return points_; }
    void Clear();

    // Builds the envelopes of the entries in the configuration: the I-string
    // envelope for an insulator with IsIString set, else the V-string one.
    // Entries whose insulator the configuration's model lacks add nothing.
    void Build(const CConfig& config, const std::vector<const CConductorClearancePlotInfo_V9*>& entries);

    // The swing envelope of an I-string entry hanging from joint 1.
    void AddIString(const CConfig& config, const CConductorClearancePlotInfo_V9& entry);
    // The envelope of a V-string entry between joints 1 and 2.
    void AddVString(const CConfig& config, const CConductorClearancePlotInfo_V9& entry);
    // The conductor continued along the line from c (plot inches); x0 is the
    // X at which the line turns.
    void AddConductorRun(const CCInsulatorPoint& c, double x0, const CConductorClearancePlotInfo_V9& entry);

private:
    void AddLine(const CCInsulatorPoint& a, const CCInsulatorPoint& b);

    std::vector<DoubleLine3D> lines_;
    std::vector<CCInsulatorPoint> points_;
};
