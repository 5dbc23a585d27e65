#pragma once
// The plot build: a function of the model, the shown configuration and load
// case, the plot options and the view's selection state (substructure, match
// sets) that empties the plot's display list and fills it again, with the
// builders in their fixed order (which is also the drawing order and the order
// of the text block): plot texts, joint vertices, member draw list, members,
// ladders, platforms, plates, joint highlights, wind panels, reactions, joint
// labels, supports, loads, clearance envelope. It returns what the view keeps
// of the build: the joints' vertices, the member draw list and the measured
// displacements. Lengths in the plot are inches (model feet * 12). Bodies in
// PlotBuilder.cpp, PlotItemsBuilder.cpp and ClearancePlot.cpp. Core code;
// user-interface thread only.

#include "model/Common.h"
#include "view/ClearanceEnvelope.h"
#include "view/Plot.h"
#include "view/PlotColors.h"
#include "view/PlotOptions.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class CModelData;
class CConfig;
class CMember;
class CJoint;
struct JointDisplacementStruct;

inline constexpr int kJointLabelLimit = 65000;
inline constexpr std::uint32_t kDeflectionRatioYellow = 0x00FFFF;

// One member line to draw.
struct MemberDrawStruct {
    CMember* member = nullptr;
    std::string label;
    std::uint32_t colour = 0;
    int labelFlag = 0;
    std::uint32_t labelColour = 0;
    int sortFlag = 0;
    int avoid = 0;
    int deflected = 0;
    double value = 0.0;
    int section = 0;
    int highlighted = 0;
};

// The colour ranges handed to the member list.
struct ForceStressRangeStruct {
    double compression = 0.0;
    double tension = 0.0;
    double stress = 0.0;
    double bendingX = 0.0;
    double bendingY = 0.0;
};

// The conductor clearance envelope the last builder draws. The envelope and
// its points stay between builds; the build makes them again from the
// source's entries when refresh is set (and clears refresh).
struct PlotClearanceState {
    const IClearanceSource* source = nullptr;
    CClearanceEnvelope* envelope = nullptr;
    int* refresh = nullptr;
    // The envelope's points as the Details picks measure them.
    std::vector<DetailsClearancePoint>* points = nullptr;
};

// What the build reads besides the options.
struct PlotBuildInput {
    // The model with at least one body.
    CModelData* model = nullptr;
    // Signed: positive a configuration, minus a body number for a body.
    int config = 0;
    std::uint16_t loadCase = 1;
    const PlotColorsStruct* colours = nullptr;
    // The user's plot text ("\r\n" between lines, "#Config Title#" and
    // "#LC Title#" replaced).
    const std::string* plotText = nullptr;
    // The substructure's table of shown joints by label; null for every joint.
    const std::vector<std::uint8_t>* visible = nullptr;
    // The selections the match options show (joints sorted).
    const std::vector<std::uint16_t>* matchJoints = nullptr;
    const std::set<std::string>* matchMembers = nullptr;
    const StringList* matchWindPanels = nullptr;
    // The screen's horizontal pixels per inch, for the automatic deflection scale.
    double screenPixelsPerInch = 96.0;
    PlotClearanceState clearance;
};

// What the view keeps of a build. The vertices' maps are by joint label; the
// deflected one is empty unless results and a deflected shape are shown.
struct PlotBuildResult {
    // False when there was no configuration to draw: nothing was measured.
    bool measured = false;
    std::vector<Vertex*> undeflected;
    std::vector<Vertex*> deflected;
    std::vector<MemberDrawStruct> drawList;
    double maxDisplacement[3] = {0.0, 0.0, 0.0};
    double deflectionFactor = 0.0;
};

// The configuration or body a signed number names (positive a configuration,
// minus a body number for a body); null for 0, an unknown one or a model
// without bodies.
CConfig* ShownConfig(CModelData* model, int config);

// The vertex of a joint label in a map of the result; null for none.
inline Vertex* PlotVertexOf(const std::vector<Vertex*>& map, int label)
{
    return label >= 0 && label < static_cast<int>(map.size()) ? map[static_cast<std::size_t>(label)] : nullptr;
}

// The factor a deflected shape is drawn with: the options' own, else one that
// makes the largest displacement v (inches) an inch on the screen; 0 without
// results shown on a configuration.
double AutoDeflectionScale(const PlotOptions& options, bool resultsShown, float plotScale, double pixelsPerInch,
                           const double v[3]);

// The colour of a member's force or ratio v over the ranges T (tension) and C
// (compression) in the options' force/stress mode; d for none.
std::uint32_t ForceStressColor(const PlotOptions& options, const PlotColorsStruct& colours, double v, double T,
                               double C, std::uint32_t d);

// Empties the plot (keeping its fit request and axis) and builds it again.
// The options are the view's own: a configuration of joints only switches its
// joint highlights on. An exception stops the build where it failed; what was
// added stays.
PlotBuildResult BuildPlot(const PlotBuildInput& input, PlotOptions& options, C3DPlot& plot);

// The builders of one build; BuildPlot runs them.
class CPlotBuilder {
public:
    CPlotBuilder(const PlotBuildInput& input, PlotOptions& options, C3DPlot& plot);
    PlotBuildResult Build();

private:
    bool IsModelLoaded() const;
    bool HasResults() const;
    CConfig* GetCurrentConfig() const;
    bool IsJointVisible(int label) const;
    bool InMatchMembers(const std::string& label) const;
    bool InMatchJoints(int label) const;
    std::uint32_t Colour(int index) const { return colours_[index]; }
    static Vertex* Lookup(const std::vector<Vertex*>& map, int label) { return PlotVertexOf(map, label); }
    // The load case the force and stress ranges are taken over: 0 for every load
    // case, else the current one.
    int RangeLoadCase() const { return options_.ForceStress_Max_All_LC == 1 ? 0 : loadCase_; }
    JointDisplacementStruct GetJointDeflection(CConfig* config, int jointLabel, int loadCase, double factor) const;
    double GetMemberExtremeForce(CConfig* config, CMember* member, int* loadCase) const;
    const std::vector<Vertex*>& JointMap() const;

    // Builders, in their fixed order.
    void AddPlotObjects(const ForceStressRangeStruct& ranges);
    void AddPlotTitles();
    void AddJointVertices();
    void BuildMemberDrawList(const ForceStressRangeStruct& ranges);
    void AddMembersToPlot();
    void AddSectionOutline(CMember* member, Vertex* first, Vertex* second, std::uint32_t colour, int shrink,
                           int exaggerate);
    void AddLadderToPlot(CJoint* upper, CJoint* lower, double angle);
    void AddPlatformToPlot(CJoint* first, CJoint* second, int railing);
    void AddPlatesToPlot();
    void AddJointHighlightsToPlot();
    void AddWindPanelsToPlot();
    void AddReactionsToPlot();
    void AddJointLabelsToPlot();
    void AddSupportsToPlot();
    void AddLoadsToPlot();
    void GetMaxPlottedLoads(double max[3]);
    double AddMaxCompressionForce(CConfig* config);
    double AddMaxTensionForce(CConfig* config);
    double AddMaxBendingX(CConfig* config);
    double AddMaxBendingY(CConfig* config);
    double AddMaxStressRatio(CConfig* config);
    // Rebuilds the envelope when refresh is set, then draws its lines red.
    void AddConductorClearanceToPlot();

    const PlotBuildInput& input_;
    PlotOptions& options_;
    C3DPlot& plot_;
    CModelData* model_;
    const int configNumber_;
    const std::uint16_t loadCase_;
    const PlotColorsStruct& colours_;
    PlotBuildResult result_;
    std::vector<Vertex*>& undeflected_;
    std::vector<Vertex*>& deflected_;
    std::vector<MemberDrawStruct>& drawList_;
};
