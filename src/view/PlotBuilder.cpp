// The plot build (view/PlotBuilder.h): BuildPlot empties the plot and runs the
// builders in their fixed order. Here: the build's frame and title lines, the
// joints' vertices, the ranges of forces and ratios and the member draw list.

#include "analysis/ResultData.h"
#include "generation/DeadLoadData.h"
#include "generation/SeismicLoadData.h"
#include "model/Body.h"
#include "model/ComponentConfiguration.h"
#include "model/Config.h"
#include "model/CostFactorData.h"
#include "model/Joint.h"
#include "model/JointLoad.h"
#include "model/Ladder.h"
#include "model/LoadCase.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "modelfile/MemberGroupRecord.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/Plate.h"
#include "model/Platform.h"
#include "model/SectionV9.h"
#include "model/Services.h"
#include "model/Support.h"
#include "model/VStringLoad.h"
#include "model/WireAttachment.h"
#include "view/PlotBuilder.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

namespace {

// Generation makes a joint at (100, 100, 100) feet, coordinate status 4, for
// a label that members or loads name but no JOINT line defines: the plot
// leaves it out, with everything that names it.
bool IsPlaceholder(const CJoint& joint) { return joint.CoordinateStatus == 4; }

// The ramp of x over r from c0 to c1, byte by byte.
std::uint32_t Ramp(double x, double r, std::uint32_t c0, std::uint32_t c1)
{
    // A range under 0.0005 counts as no range: the base colour comes back, which also keeps the
    // division by r below away from zero.
    if (r < 0.0005) return c0;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int b0 = static_cast<int>((c0 >> shift) & 0xFF);
        const int b1 = static_cast<int>((c1 >> shift) & 0xFF);
        // The product is taken in double, so nothing is lost before the cast. With bytes 0x00 and
        // 0xFF, x = 5 and r = 10 this gives 127.5, stored as 127.
        const double v = b0 + (b1 - b0) * x / r;
        // Casting an infinity or NaN to an integer is undefined in C++, so such a value gives byte
        // 0.
        const long long t = std::isfinite(v) ? static_cast<long long>(v) : 0;
        // The mask keeps one colour byte from spilling into the next when x exceeds r. The byte is
        // not clamped: a value of 300 is stored as 44.
        out |= (static_cast<std::uint32_t>(t) & 0xFFu) << shift;
    }
    return out;
}


} // namespace

// ---------------------------------------------------------------- pipeline

JointDisplacementStruct CPlotBuilder::GetJointDeflection(CConfig* config, int jointLabel, int loadCase,
                                                         double factor) const
{
    // Without a configuration the default structure is returned as it stands.
    JointDisplacementStruct d;
    if (!config) return d;
    d = config->GetDisplacementData().GetDisplacement(jointLabel, loadCase);
    // Translations and rotations take the same factor, so a factor of 0 leaves a joint's deflected
    // vertex on its undeflected place.
    d.dx *= factor;
    d.dy *= factor;
    d.dz *= factor;
    d.rx *= factor;
    d.ry *= factor;
    d.rz *= factor;
    return d;
}

// The three references alias containers inside result_, so the builders write straight into what
// Build returns. input.colours is dereferenced here and must not be null.
CPlotBuilder::CPlotBuilder(const PlotBuildInput& input, PlotOptions& options, C3DPlot& plot)
    : input_(input), options_(options), plot_(plot), model_(input.model), configNumber_(input.config),
      loadCase_(input.loadCase), colours_(*input.colours), undeflected_(result_.undeflected),
      deflected_(result_.deflected), drawList_(result_.drawList)
{
}

// Each call gets its own builder. Build moves the result out, which leaves the builder's
// references on emptied containers, so a builder serves for one build.
PlotBuildResult BuildPlot(const PlotBuildInput& input, PlotOptions& options, C3DPlot& plot)
{
    return CPlotBuilder(input, options, plot).Build();
}

// A model without bodies counts as not loaded, which makes Build stop after clearing the plot.
bool CPlotBuilder::IsModelLoaded() const { return model_ && model_->BodyCount() > 0; }

bool CPlotBuilder::HasResults() const { return model_ && model_->ResultsValid != 0; }

// The sign of config chooses the source: -2 is body 2, 3 is the configuration held by component
// configuration 3, and 0 shows nothing. Callers must expect null, here also for a component
// configuration that does not exist.
CConfig* ShownConfig(CModelData* model, int config)
{
    if (!model || model->BodyCount() <= 0 || config == 0) return nullptr;
    if (config < 0) return model->GetBody(-config);
    CComponentConfiguration* record = model->GetComponentConfiguration(config);
    return record ? record->GetConfig() : nullptr;
}

CConfig* CPlotBuilder::GetCurrentConfig() const { return ShownConfig(model_, configNumber_); }

bool CPlotBuilder::IsJointVisible(int label) const
{
    const std::vector<std::uint8_t>* visible = input_.visible;
    // No table means that no joint is hidden.
    if (!visible) return true;
    // A label beyond the table (a file with input errors still loads) is shown.
    if (label < 0 || label > kJointLabelLimit || label >= static_cast<int>(visible->size())) return true;
    // The label has been checked against the table's size above, so the index is in range. A zero
    // entry hides the joint, and with it the members, ladders and platforms that end there.
    return (*visible)[static_cast<std::size_t>(label)] != 0;
}

// Picks the factor applied to displacements: 0 when no deflected shape is shown, then the user's
// own positive factor, then an automatic one. The vector v holds the largest displacement along
// each axis; these may come from different joints, so its length is at least that of any single
// joint's displacement.
double AutoDeflectionScale(const PlotOptions& options, bool resultsShown, float plotScale, double pixelsPerInch,
                           const double v[3])
{
    if (!resultsShown || options.DeflectedShape == 0) return 0.0;
    if (options.DeflectedScaleFactor > 0.0) return options.DeflectedScaleFactor;
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // Solves factor * length * plotScale = pixelsPerInch, so the combined maximum covers one
    // screen inch. With 96 pixels per inch, a plot scale of 2 and a length of 0.5 the factor is
    // 96.
    if (length >= 0.0001 && plotScale > 0.0f) return pixelsPerInch / (plotScale * length);
    // With next to no displacement or no usable plot scale the division would blow up or fail, so
    // a fixed factor is used.
    return 20.0;
}

// Clears the plot, measures displacements and force ranges, then adds the objects scaled and
// coloured by them. The measuring has to come first because the vertices read the deflection
// factor and the member colours read the ranges.
PlotBuildResult CPlotBuilder::Build()
{
    // These two settings are saved because they have to outlast the Clear below; they are written
    // back right after it.
    const int fit = plot_.fitRequested;
    const int axis = plot_.axisFlag;
    plot_.Clear();
    plot_.fitRequested = fit;
    plot_.axisFlag = axis;
    plot_.projectionDirty = 1;
    plot_.rotating = 0;
    plot_.panning = 0;
    // The plot has already been emptied at this point, so an unloaded model leaves no stale
    // drawing behind.
    if (!IsModelLoaded()) return std::move(result_);

    try {
        Trace().Trace("CQUARB9View::UpdatePlotData()");
        CConfig* config = GetCurrentConfig();
        if (!config) {
            Trace().Trace("General::UpdatePlotData - Done");
            return std::move(result_);
        }
        const bool results = HasResults();
        // Set once a configuration has been found; the returns above leave it untouched.
        result_.measured = true;
        double* const maxDisplacement = result_.maxDisplacement;
        const CDisplacementData& disp = config->GetDisplacementData();
        // Load cases count from 1. For a number outside the range the maxima keep their starting
        // values and the automatic factor falls back accordingly.
        if (loadCase_ >= 1 && loadCase_ <= disp.LoadCaseCount()) {
            for (const auto& joint : config->Joints) {
                const JointDisplacementStruct d = disp.GetDisplacement(joint->Joint, loadCase_);
                // Each axis keeps its own largest magnitude, so the three values need not belong
                // to the same joint. The loop also takes in joints that are hidden in the plot.
                maxDisplacement[0] = std::max(maxDisplacement[0], std::fabs(d.dx));
                maxDisplacement[1] = std::max(maxDisplacement[1], std::fabs(d.dy));
                maxDisplacement[2] = std::max(maxDisplacement[2], std::fabs(d.dz));
            }
        }
        // Stored in the result before AddPlotObjects runs, since AddJointVertices takes the factor
        // from there.
        result_.deflectionFactor =
            AutoDeflectionScale(options_, results, plot_.ScaleFactor, input_.screenPixelsPerInch, maxDisplacement);

        const std::uint32_t deflectedColour = Colour(kColorDeflected);
        // Numbers below 1 mean a body or nothing shown, for which asking for forces, deflections
        // or reactions brings this notice.
        if ((options_.ForceStress_Force_Stress != 0 || options_.DeflectedShape != 0 || options_.ShowReactions) &&
            configNumber_ < 1)
            plot_.AddTitleLine("Analysis results are available for configurations only", deflectedColour);
        if (configNumber_ >= 1 && results && options_.DeflectedShape != 0) {
            plot_.AddTitleLine(Format("Disp. Factor = %.3f", result_.deflectionFactor), deflectedColour);
            if (options_.DisplayMaxDisplacements == 1) {
                plot_.AddTitleLine(Format("dz Max = %g in", maxDisplacement[2]), deflectedColour);
                plot_.AddTitleLine(Format("dy Max = %g in", maxDisplacement[1]), deflectedColour);
                plot_.AddTitleLine(Format("dx Max = %g in", maxDisplacement[0]), deflectedColour);
            }
        }
        if (configNumber_ >= 1 && !results && options_.DisplayMaxDisplacements == 1)
            plot_.AddTitleLine("Deflected shape is not available", deflectedColour);

        // Each helper returns 0 unless its own display mode is chosen. The helpers also add title
        // lines, so the order of these calls is the order of those lines in the plot.
        ForceStressRangeStruct ranges;
        if (results) {
            ranges.compression = std::max(AddMaxCompressionForce(config), 0.0);
            ranges.tension = std::max(AddMaxTensionForce(config), 0.0);
            ranges.bendingX = std::max(AddMaxBendingX(config), 0.0);
            ranges.bendingY = std::max(AddMaxBendingY(config), 0.0);
            ranges.stress = std::max(AddMaxStressRatio(config), 0.0);
        }

        AddPlotObjects(ranges);

        // This line is added after the objects, and so after the user's titles. The deflection
        // ratio of mode 3 has its line written earlier, in AddMaxStressRatio. A ratio of exactly
        // 1.0 still gets the 100 percent colour.
        if (results && options_.ForceStress_Force_Stress == 2 && options_.ForceStress_Show_Ranges == 1) {
            const double s = std::max(ranges.stress, 0.0);
            plot_.AddTitleLine(Format("Max Stress Ratio = %.3f", s),
                               s > 1.0 ? Colour(kColorStressOver) : Colour(kColorStress100));
        }
        if (!results && options_.ForceStress_Show_Ranges == 1)
            plot_.AddTitleLine("Stresses are not available", Colour(kColorStressOver));
    } catch (const std::exception&) {
        // The rebuild stops where it failed; what was added stays.
    }
    Trace().Trace("General::UpdatePlotData - Done");
    return std::move(result_);
}

// The order matters: AddJointVertices fills the tables that JointMap hands out, and the draw list
// is filled before AddMembersToPlot is called.
void CPlotBuilder::AddPlotObjects(const ForceStressRangeStruct& ranges)
{
    AddPlotTitles();
    AddJointVertices();
    BuildMemberDrawList(ranges);
    AddMembersToPlot();
    CConfig* config = GetCurrentConfig();
    // Ladders and platforms are left out when DeflectedShape is 1, the mode in which members are
    // drawn in their deflected position alone; modes 0 and 2 both show the undeflected structure.
    if (config && options_.DeflectedShape != 1) {
        for (const auto& ladder : config->Ladders) {
            CJoint* a = config->GetJoint(ladder->Jnt1);
            CJoint* b = config->GetJoint(ladder->Jnt2);
            // Both ends must exist, be defined by the input and be visible; otherwise the whole
            // ladder is skipped.
            if (!a || !b || IsPlaceholder(*a) || IsPlaceholder(*b) || !IsJointVisible(a->Joint) ||
                !IsJointVisible(b->Joint))
                continue;
            // The joint with the larger Z is passed first, whichever way round the ladder names
            // its joints. At equal Z the second joint goes first.
            if (a->Z > b->Z)
                AddLadderToPlot(a, b, ladder->Orientation);
            else
                AddLadderToPlot(b, a, ladder->Orientation);
        }
        for (const auto& platform : config->Platforms) {
            CJoint* a = config->GetJoint(platform->Jnt1);
            CJoint* b = config->GetJoint(platform->Jnt2);
            if (!a || !b || IsPlaceholder(*a) || IsPlaceholder(*b) || !IsJointVisible(a->Joint) ||
                !IsJointVisible(b->Joint))
                continue;
            AddPlatformToPlot(a, b, platform->Railing);
        }
    }
    AddPlatesToPlot();
    AddJointHighlightsToPlot();
    AddWindPanelsToPlot();
    AddReactionsToPlot();
    AddJointLabelsToPlot();
    AddSupportsToPlot();
    AddLoadsToPlot();
    AddConductorClearanceToPlot();
}

void CPlotBuilder::AddPlotTitles()
{
    // The text is dereferenced unchecked, so the input must supply a string, even if an empty one.
    const std::string& plotText = *input_.plotText;
    if (plotText.empty()) return;
    StringList lines;
    std::size_t start = 0;
    // Splits at CR LF pairs; a lone line feed does not split. "A\r\n\r\nB" gives three lines with
    // an empty one in the middle, while a CR LF at the very end adds no further line.
    for (;;) {
        const std::size_t at = plotText.find("\r\n", start);
        if (at == std::string::npos) {
            if (start < plotText.size()) lines.push_back(plotText.substr(start));
            break;
        }
        lines.push_back(plotText.substr(start, at - start));
        start = at + 2;
    }
    CConfig* config = GetCurrentConfig();
    if (!IsModelLoaded() || !config) return;
    // Component configurations are titled by their label in the model, bodies by the
    // configuration's own name.
    const std::string configTitle =
        "Config: " + (configNumber_ > 0
                          ? model_->GetComponentConfigurationLabel(static_cast<std::uint16_t>(configNumber_))
                          : config->Name);
    const std::string lcTitle = "LC: " + model_->GetLoadCaseLabel(loadCase_);
    auto replaceAll = [](std::string& s, const std::string& from, const std::string& to) {
        // The search resumes behind the inserted text. Otherwise a title that itself contains the
        // token would be replaced without end.
        for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
            s.replace(at, from.size(), to);
    };
    for (std::string& line : lines) {
        // The order has an effect: a configuration title that contains the load case token gets it
        // replaced by the next call.
        replaceAll(line, "#Config Title#", configTitle);
        replaceAll(line, "#LC Title#", lcTitle);
        plot_.AddTitleLine(line, Colour(kColorUndeflected));
    }
}

// Builds the tables that lead from a joint label to its vertex. A hidden or undefined joint keeps
// a null entry, so a reader of the tables has to check for null.
void CPlotBuilder::AddJointVertices()
{
    undeflected_.clear();
    deflected_.clear();
    CConfig* config = GetCurrentConfig();
    if (!IsModelLoaded() || !config) return;
    // The same condition decides in JointMap which table is handed out. The two must stay in step,
    // or JointMap would return an empty table.
    const bool deflect = HasResults() && options_.DeflectedShape != 0;
    int highest = 0;
    for (const auto& joint : config->Joints) highest = std::max<int>(highest, joint->Joint);
    // The tables are indexed by the label itself, hence one entry more than the highest label:
    // labels 3 and 250 need 251 entries, most of them null.
    undeflected_.assign(static_cast<std::size_t>(highest) + 1, nullptr);
    if (deflect) deflected_.assign(static_cast<std::size_t>(highest) + 1, nullptr);
    for (const auto& joint : config->Joints) {
        // A joint no line defines has no place: what names it is not drawn,
        // and it does not stretch the plot.
        if (!IsJointVisible(joint->Joint) || IsPlaceholder(*joint)) continue;
        // Joint coordinates are in feet and the plot works in inches: 10.5 becomes 126.
        const float x = static_cast<float>(joint->X) * 12.0f;
        const float y = static_cast<float>(joint->Y) * 12.0f;
        const float z = static_cast<float>(joint->Z) * 12.0f;
        undeflected_[joint->Joint] = plot_.AddVertex(x, y, z, joint.get(), 0);
        if (deflect) {
            const JointDisplacementStruct d =
                GetJointDeflection(config, joint->Joint, loadCase_, result_.deflectionFactor);
            // Displacements are already in inches, so they are added after the conversion of the
            // coordinates. The sum is made in double and cut to float at the end, which preserves
            // small displacements better on large coordinates.
            deflected_[joint->Joint] =
                plot_.AddVertex(static_cast<float>(joint->X * 12 + d.dx), static_cast<float>(joint->Y * 12 + d.dy),
                                static_cast<float>(joint->Z * 12 + d.dz), joint.get(), 1);
        }
    }
}

const std::vector<Vertex*>& CPlotBuilder::JointMap() const
{
    // Gives the deflected vertices when results exist and a deflected shape is asked for, which
    // includes mode 2, where both shapes are drawn.
    return HasResults() && options_.DeflectedShape != 0 ? deflected_ : undeflected_;
}

// ---------------------------------------------------------------- annotations and match sets

double CPlotBuilder::AddMaxCompressionForce(CConfig* config)
{
    const int lc = RangeLoadCase();
    // Applies in force mode (1) when compression (1) or both directions (2) are chosen. In other
    // modes it returns 0 and adds no title line.
    if (options_.ForceStress_Force_Stress != 1 ||
        (options_.ForceStress_Ten_Comp_Both != 1 && options_.ForceStress_Ten_Comp_Both != 2))
        return 0.0;
    const double v = config->GetMaxCompressionForce(lc);
    if (options_.ForceStress_Show_Ranges == 1)
        plot_.AddTitleLine(Format("Max Comp Force = %.3f kips", v), Colour(kColorForceCompMax));
    return v;
}

double CPlotBuilder::AddMaxTensionForce(CConfig* config)
{
    const int lc = RangeLoadCase();
    // The counterpart for tension, which has code 0. With code 2 both this function and the
    // compression one report, so both ranges are available for colouring.
    if (options_.ForceStress_Force_Stress != 1 ||
        (options_.ForceStress_Ten_Comp_Both != 0 && options_.ForceStress_Ten_Comp_Both != 2))
        return 0.0;
    const double v = config->GetMaxTensionForce(lc);
    if (options_.ForceStress_Show_Ranges == 1)
        plot_.AddTitleLine(Format("Max Ten Force = %.3f kips", v), Colour(kColorForceTenMax));
    return v;
}

double CPlotBuilder::AddMaxBendingX(CConfig* config)
{
    const int lc = RangeLoadCase();
    // Bending X is code 3 and exists for frame analysis alone; any other analysis gives 0.
    if (options_.ForceStress_Force_Stress != 1 || options_.ForceStress_Ten_Comp_Both != 3 ||
        model_->Analysis != AnalysisType::Frame)
        return 0.0;
    const double v = config->GetMaxBendingMomentX(lc);
    if (options_.ForceStress_Show_Ranges == 1)
        plot_.AddTitleLine(Format("Max Bending X Force = %.3f kip in", v), Colour(kColorForceCompMax));
    return v;
}

double CPlotBuilder::AddMaxBendingY(CConfig* config)
{
    const int lc = RangeLoadCase();
    // Bending Y is code 4, with the same limit to frame analysis.
    if (options_.ForceStress_Force_Stress != 1 || options_.ForceStress_Ten_Comp_Both != 4 ||
        model_->Analysis != AnalysisType::Frame)
        return 0.0;
    const double v = config->GetMaxBendingMomentY(lc);
    if (options_.ForceStress_Show_Ranges == 1)
        plot_.AddTitleLine(Format("Max Bending Y Force = %.3f kip in", v), Colour(kColorForceCompMax));
    return v;
}

double CPlotBuilder::AddMaxStressRatio(CConfig* config)
{
    const int lc = RangeLoadCase();
    const bool connections = options_.ForceStress_IncludeConnectionStresses != 0;
    const bool rupture = options_.ForceStress_IncludeRuptureStresses != 0;
    // For stress ratios (2) no title is written here; Build adds it from the returned value once
    // the objects are in the plot.
    if (options_.ForceStress_Force_Stress == 2) {
        if (model_->Analysis == AnalysisType::Frame)
            return config->GetMaxCombinedStressRatio(lc, options_.ForceStress_Ten_Comp_Both, connections, rupture);
        return config->GetMaxStressRatio(lc, options_.ForceStress_Ten_Comp_Both, connections, rupture);
    }
    // Deflection ratios (3) share the stress field of the ranges, and their title line is written
    // here.
    if (options_.ForceStress_Force_Stress == 3) {
        const double v = config->GetMaxDeflectionRatio(lc, options_.ForceStress_Ten_Comp_Both);
        if (options_.ForceStress_Show_Ranges == 1)
            plot_.AddTitleLine(Format("Max Deflection Ratio = %.3f", v),
                               v > 1.0 ? Colour(kColorStressOver) : Colour(kColorStress100));
        return v;
    }
    return 0.0;
}

bool CPlotBuilder::InMatchMembers(const std::string& label) const
{
    // Without a match set no member matches.
    return input_.matchMembers && input_.matchMembers->count(label) > 0;
}

bool CPlotBuilder::InMatchJoints(int label) const
{
    const std::vector<std::uint16_t>* joints = input_.matchJoints;
    // The binary search relies on the joint list being sorted in ascending order. The range test
    // has to precede the cast, because 65541 would otherwise wrap to 5 and match the wrong joint.
    return joints && label >= 0 && label <= 0xFFFF &&
           std::binary_search(joints->begin(), joints->end(), static_cast<std::uint16_t>(label));
}

// ---------------------------------------------------------------- member draw list

std::uint32_t ForceStressColor(const PlotOptions& options, const PlotColorsStruct& colours, double v, double T,
                               double C, std::uint32_t d)
{
    // Chooses a member's colour from its signed force or its ratio; d is the colour for members
    // the current mode does not concern. A value of exactly 0 is among these.
    if (v == 0.0) return d;
    switch (options.ForceStress_Force_Stress) {
    case 1:
        switch (options.ForceStress_Ten_Comp_Both) {
        // Ramps run over magnitudes up to the largest force of the same direction. In tension
        // mode, 30 kips against a maximum of 60 lies halfway up the tension ramp, while a
        // compressed member keeps d.
        case 0: return v > 0 ? Ramp(std::fabs(v), std::fabs(T), colours[kColorForceTenMin], colours[kColorForceTenMax]) : d;
        case 1: return v < 0 ? Ramp(std::fabs(v), std::fabs(C), colours[kColorForceCompMin], colours[kColorForceCompMax]) : d;
        case 2:
            if (v > 0) return Ramp(std::fabs(v), std::fabs(T), colours[kColorForceTenMin], colours[kColorForceTenMax]);
            return Ramp(std::fabs(v), std::fabs(C), colours[kColorForceCompMin], colours[kColorForceCompMax]);
        case 3:
        // Moments have no tension or compression side, so both signs share one ramp. The caller
        // sets T and C alike for these codes.
        case 4: return Ramp(std::fabs(v), std::fabs(C), colours[kColorForceCompMin], colours[kColorForceCompMax]);
        default: return d;
        }
    // Ratios are coloured on a fixed scale from 0 to 1, independent of the largest ratio found.
    // Exactly 1.0 gets the ramp's end colour; anything above counts as over.
    case 2:
        if (v <= 0) return d;
        if (v > 1.0) return colours[kColorStressOver];
        return Ramp(v, 1.0, colours[kColorStress0], colours[kColorStress100]);
    case 3:
        if (v <= 0) return d;
        if (v > 1.0) return colours[kColorStressOver];
        // Deflection ratios close to the limit get a colour of their own: 0.97 is yellow, 0.90 is
        // on the ramp, and 1.0 passes this test and ends at the top of the ramp.
        if (v >= 0.95 && v < 1.0) return kDeflectionRatioYellow;
        return Ramp(v, 1.0, colours[kColorStress0], colours[kColorStress100]);
    default: return d;
    }
}

// Finds the force or moment of largest magnitude over the chosen load cases and returns it with
// its sign. The governing load case is written through loadCase, which may be null and stays
// untouched when nothing is found.
double CPlotBuilder::GetMemberExtremeForce(CConfig* config, CMember* member, int* loadCase) const
{
    if (!member->Forces || member->Forces->empty()) return 0.0;
    // The records are indexed by load case number, so slot 0 belongs to no load case and the
    // highest valid number is one less than the size.
    const int records = static_cast<int>(member->Forces->size()) - 1;
    int first = loadCase_, last = loadCase_;
    if (options_.ForceStress_Max_All_LC == 1) {
        first = 1;
        last = model_->LoadCaseCount();
    }
    double best = 0.0;
    for (int lc = first; lc <= last; ++lc) {
        if (config->IsLoadCaseDeselected(lc)) continue;
        // The model can have more load cases than this member has records, so the number is
        // checked before it is used as an index.
        if (lc < 1 || lc > records) continue;
        const MemberForce* f = (*member->Forces)[static_cast<std::size_t>(lc)].get();
        if (!f) continue;
        double candidate = 0.0;
        bool has = true;
        switch (options_.ForceStress_Ten_Comp_Both) {
        case 0: has = f->Axial > 0; candidate = f->Axial; break;
        case 1: has = f->Axial < 0; candidate = f->Axial; break;
        case 2: candidate = f->Axial; break;
        // Takes the larger moment of the pair by magnitude but keeps its sign: -40 and 25 give
        // -40.
        case 3: candidate = std::fabs(f->Max) > std::fabs(f->Mbx) ? f->Max : f->Mbx; break;
        case 4: candidate = std::fabs(f->May) > std::fabs(f->Mby) ? f->May : f->Mby; break;
        // Code 5 combines ratios and has no single force to report.
        case 5: return 0.0;
        default: has = false; break;
        }
        // The strict comparison lets the first of several equal load cases stand, and a force of 0
        // cannot win.
        if (has && std::fabs(candidate) > std::fabs(best)) {
            best = candidate;
            if (loadCase) *loadCase = lc;
        }
    }
    return best;
}

// Turns each drawable member into one draw item, or two when both shapes are shown, with its
// colour, label and section flag. Joints that are missing, undefined or hidden take their members
// out of the list.
void CPlotBuilder::BuildMemberDrawList(const ForceStressRangeStruct& ranges)
{
    drawList_.clear();
    CConfig* config = GetCurrentConfig();
    if (!IsModelLoaded() || !config) return;
    const PlotOptions& o = options_;
    const bool results = HasResults();
    const bool labelsWanted = o.Member_Label_Sections || o.Member_Label_InitialTensionValues || o.Member_Label_MType ||
                              o.Member_Label_TensionOnly || o.Member_Label_Secondary ||
                              o.Member_Label_Match_DataViewer || o.Member_Label_Primary || o.Member_Label_All ||
                              o.Member_Label_Match || o.Member_Label_Curves;
    double T = 0.0, C = 0.0;
    // T and C are the ranges at which the colour ramps end. Axial modes keep the two directions
    // apart; the other modes use one range for both.
    switch (o.ForceStress_Ten_Comp_Both) {
    case 0:
    case 1:
    case 2: T = ranges.tension; C = ranges.compression; break;
    case 3: T = C = ranges.bendingX; break;
    case 4: T = C = ranges.bendingY; break;
    case 5: T = C = ranges.stress; break;
    default: break;
    }
    int labelLoadCase = loadCase_;
    if (o.ForceStress_Max_All_LC && o.ForceStress_Force_Stress == 3) {
        // For deflection ratios over all load cases, the load case whose label equals the model's
        // LC is used. The number stays 0 if no label matches.
        labelLoadCase = 0;
        for (int i = 1; i <= model_->LoadCaseCount(); ++i)
            if (model_->GetLoadCaseLabel(static_cast<std::uint16_t>(i)) == model_->LC) {
                labelLoadCase = i;
                break;
            }
    }
    // The percentage becomes a ratio: 110 shows labels above 1.10. Without the overstress option,
    // ratios that would print as 0.000 are suppressed.
    const double threshold = o.ForceStress_Overstress_Only ? o.Percent_Overstressed / 100.0 : 0.0005;
    const auto& memberTypes = MemberTypes();
    // The choice counts from 1 while the table counts from 0; a choice outside the table gives
    // type 0.
    const int chosenType = o.Combo_MType >= 1 && static_cast<std::size_t>(o.Combo_MType) <= memberTypes.size()
                               ? memberTypes[static_cast<std::size_t>(o.Combo_MType - 1)].code
                               : 0;
    const bool frame = model_->Analysis == AnalysisType::Frame;

    std::vector<MemberDrawStruct> unsorted;  // in insertion order; ends up reversed at the head
    std::vector<MemberDrawStruct> sorted;    // in insertion order
    // Most members are drawn, and most without a sort: room for them at once.
    unsorted.reserve(static_cast<std::size_t>(config->Members.Count()));
    // Takes the item over by move, so the caller must not read it afterwards. The sort flag
    // decides which of the two lists it joins.
    auto insert = [&](MemberDrawStruct&& item) {
        if (item.sortFlag)
            sorted.push_back(std::move(item));
        else
            unsorted.push_back(std::move(item));
    };

    for (const auto& memberPtr : config->Members) {
        CMember* member = memberPtr.get();
        CJoint* ja = config->GetJoint(member->JtA);
        CJoint* jb = config->GetJoint(member->JtB);
        if (!ja || !jb || IsPlaceholder(*ja) || IsPlaceholder(*jb)) continue;
        CMemberGroup* group = member->MemberGroup;
        // A member without a group counts as primary, so it is drawn and coloured with the primary
        // members.
        const bool primary = group ? group->IsPrimary() : true;
        const int mtype = group ? group->MType : 0;
        const int tensionOnly = group ? group->TO : 0;
        // Secondary members also drop out when the deflected shape is shown alone.
        if (!primary && (o.Member_ShowPrimaryOnly == 1 || o.DeflectedShape == 1)) continue;
        if (!IsJointVisible(ja->Joint) || !IsJointVisible(jb->Joint)) continue;

        MemberDrawStruct item;
        item.member = member;
        const int sectionWish = (o.Member_Draw_AllSections || (o.Member_Draw_FrameSections && member->IsFrameMember())) ? 1 : 0;
        // Marks a member found in the match set. The highlighted flag then stops colourItem from
        // painting the force colour over it.
        auto matchHighlight = [&](MemberDrawStruct& it) {
            if ((o.Member_Label_Match || o.Member_Label_Match_DataViewer) && o.Member_Label_Highlight > 0 &&
                InMatchMembers(member->Member)) {
                it.highlighted = 1;
                it.colour = Colour(kColorMemberHighlights);
            }
        };
        const bool hasSection = group && group->Section;

        // l holds the signed force and h the ratio; which one is used depends on the mode. lc is
        // the load case named in the value label and is overwritten wherever a governing case is
        // found.
        double l = 0.0, h = 0.0;
        int lc = labelLoadCase;
        // Secondary members, and all members when there are no results, keep plain colours and get
        // no value label.
        const bool coloured = primary && results;
        if (coloured) {
            const bool hasForces = member->Forces && !member->Forces->empty();
            if (o.ForceStress_Force_Stress == 3) {
                h = config->GetMemberDeflectionRatio(member, labelLoadCase, o.ForceStress_Ten_Comp_Both);
            } else if (frame) {
                if (o.ForceStress_Force_Stress == 1) {
                    l = GetMemberExtremeForce(config, member, &lc);
                } else if (o.ForceStress_Force_Stress == 2 && hasForces && group && group->MType != 7) {
                    int slc = RangeLoadCase();
                    const CombinedStressStruct s = config->GetMemberCombinedStress(member, &slc, o.ForceStress_Ten_Comp_Both);
                    double c = 0.0;
                    int clc = RangeLoadCase();
                    if (o.ForceStress_IncludeConnectionStresses)
                        c = config->GetMemberConnectionRatio(member, &clc, o.ForceStress_Ten_Comp_Both);
                    // Cleared when the member's force direction is not the chosen one. The ratio
                    // is then set to 0 below, and the connection ratio is ignored too.
                    bool fits = true;
                    switch (o.ForceStress_Ten_Comp_Both) {
                    case 0: fits = s.Tension == 1; h = s.AxialRatio; break;
                    case 1: fits = s.Tension == 0; h = s.AxialRatio; break;
                    case 2: h = s.AxialRatio; break;
                    case 3: h = s.BendingRatioA; break;
                    case 4: h = s.BendingRatioB; break;
                    // The combined ratio is the plain sum: 0.4 axial with 0.3 and 0.2 bending
                    // gives 0.9.
                    case 5: h = s.AxialRatio + s.BendingRatioA + s.BendingRatioB; break;
                    default: fits = false; break;
                    }
                    lc = slc;
                    if (!fits) {
                        h = 0.0;
                    } else if (c >= h) {
                        // The connection governs, also on a tie, and the label then has to name
                        // the connection's load case.
                        h = c;
                        lc = clc;
                    }
                }
            } else if (o.ForceStress_Force_Stress == 1 && hasForces) {
                const int records = static_cast<int>(member->Forces->size()) - 1;
                int first = loadCase_, last = loadCase_;
                if (o.ForceStress_Max_All_LC == 1) {
                    first = 1;
                    last = model_->LoadCaseCount();
                }
                for (int k = first; k <= last; ++k) {
                    if (config->IsLoadCaseDeselected(k) || k < 1 || k > records) continue;
                    const MemberForce* f = (*member->Forces)[static_cast<std::size_t>(k)].get();
                    if (!f) continue;
                    const double P = f->Axial;
                    // Code 0 admits tension alone, code 1 compression alone, and the other codes
                    // both. Axial forces of 12, -20 and 15 give 15, -20 and -20 for codes 0, 1 and
                    // 2.
                    if ((o.ForceStress_Ten_Comp_Both != 1 && P > 0 && std::fabs(P) > std::fabs(l)) ||
                        (o.ForceStress_Ten_Comp_Both != 0 && P < 0 && std::fabs(P) > std::fabs(l))) {
                        l = P;
                        lc = k;
                    }
                }
            } else if (o.ForceStress_Force_Stress == 2 && hasForces && group && group->MType != 7) {
                const int mode = o.ForceStress_Ten_Comp_Both;
                if (o.ForceStress_Max_All_LC == 1) {
                    // Each ratio gets its own load case variable, because stress, connection and
                    // rupture may be governed by different load cases. The label follows the
                    // largest ratio, and on a tie the one examined first.
                    int k = 0;
                    h = config->GetMemberStressRatio(member, &k, mode);
                    lc = k;
                    if (o.ForceStress_IncludeConnectionStresses) {
                        int kc = 0;
                        const double c = config->GetMemberConnectionRatio(member, &kc, mode);
                        if (c > h) { h = c; lc = kc; }
                    }
                    if (o.ForceStress_IncludeRuptureStresses) {
                        int kr = 0;
                        const double r = config->GetMemberRuptureRatio(member, &kr, mode);
                        if (r > h) { h = r; lc = kr; }
                    }
                } else {
                    int k = loadCase_;
                    h = config->GetMemberStressRatio(member, &k, mode);
                    if (o.ForceStress_IncludeConnectionStresses) {
                        // The variable is passed by pointer and may have been changed by the call
                        // before, so it is set back to the shown load case each time.
                        k = loadCase_;
                        h = std::max(h, config->GetMemberConnectionRatio(member, &k, mode));
                    }
                    if (o.ForceStress_IncludeRuptureStresses) {
                        k = loadCase_;
                        h = std::max(h, config->GetMemberRuptureRatio(member, &k, mode));
                    }
                    lc = loadCase_;
                }
            }
        }

        // Steps 6 to 8 for one item: value labels, member labels, insertion.
        auto finish = [&](MemberDrawStruct& it) {
            // A value label takes precedence: once labelFlag is set, the member label further down
            // is skipped.
            if (coloured && o.ForceStress_Show_Values == 1) {
                // The clamp comes before the cast to unsigned, where a negative number would turn
                // into a large load case number.
                const std::string lcLabel = model_->GetLoadCaseLabel(static_cast<std::uint16_t>(std::max(lc, 0)));
                if (o.ForceStress_Force_Stress == 1) {
                    const bool fitsDirection = o.ForceStress_Ten_Comp_Both == 0   ? l > 0
                                               : o.ForceStress_Ten_Comp_Both == 1 ? l < 0
                                                                                  : true;
                    // With three decimals a smaller force would print as 0.000. The sign is
                    // dropped from the label but kept in the item's value.
                    if (fitsDirection && std::fabs(l) > 0.0005) {
                        it.label = o.ForceStress_Max_All_LC == 1 ? Format("%.3f(%s)", std::fabs(l), lcLabel.c_str())
                                                                 : Format("%.3f", std::fabs(l));
                        it.labelColour = Colour(kColorForceLabel);
                        it.value = l;
                        it.avoid = o.ForceStress_Mask;
                        it.sortFlag = o.ForceStress_Sort;
                        it.labelFlag = 1;
                    }
                } else if ((o.ForceStress_Force_Stress == 2 || o.ForceStress_Force_Stress == 3) &&
                           std::fabs(h) > threshold) {
                    it.label = o.ForceStress_Max_All_LC == 1 ? Format("%.3f(%s)", std::fabs(h), lcLabel.c_str())
                                                             : Format("%.3f", std::fabs(h));
                    it.labelColour = Colour(kColorStressLabels);
                    it.value = h;
                    it.avoid = o.ForceStress_Mask;
                    it.sortFlag = o.ForceStress_Sort;
                    it.labelFlag = 1;
                }
            }
            // Members left without a value label, for example those under the threshold, can still
            // get a member label.
            if (labelsWanted && !it.labelFlag) {
                bool set = false;
                // Decides whether the member's own name is shown, which then replaces any curve,
                // tension or section text. Members of type 0, including those without a group,
                // count as type 1 here.
                const bool own = (o.Member_Label_MType && (mtype == chosenType || (mtype == 0 && chosenType == 1))) ||
                                 ((o.Member_Label_Match || o.Member_Label_Match_DataViewer) &&
                                  InMatchMembers(member->Member)) ||
                                 (o.Member_Label_TensionOnly && tensionOnly) || (o.Member_Label_Primary && primary) ||
                                 (o.Member_Label_Secondary && !primary) || o.Member_Label_All;
                if (own) {
                    it.label = member->Member;
                    set = true;
                } else {
                    // These three are not exclusive, and the later one overwrites the earlier: the
                    // section description wins over the initial tension, which wins over the limit
                    // curve.
                    if (o.Member_Label_Curves && group && group->LimitCurve != 0) {
                        it.label = Format("%d", static_cast<int>(group->LimitCurve));
                        set = true;
                    }
                    if (o.Member_Label_InitialTensionValues && member->IT != 0.0) {
                        it.label = Format("%15.3f", member->IT);
                        set = true;
                    }
                    if (o.Member_Label_Sections && hasSection) {
                        it.label = group->Section->Description;
                        set = true;
                    }
                }
                if (set) {
                    it.labelColour = Colour(kColorMemberLabels);
                    it.avoid = o.Member_Label_Mask;
                    // Member labels carry no value to sort by, so their items go to the unsorted
                    // part of the list.
                    it.sortFlag = 0;
                    // Highlight setting 1 colours the member without showing the text, other
                    // positive settings do both, and 0 shows the text alone.
                    it.labelFlag = o.Member_Label_Highlight == 1 ? 0 : 1;
                    if (o.Member_Label_Highlight > 0) {
                        it.highlighted = 1;
                        it.colour = Colour(kColorMemberHighlights);
                    }
                }
            }
            // This has to be the last step, since the item is moved away.
            insert(std::move(it));
        };

        auto colourItem = [&](MemberDrawStruct& it, std::uint32_t defaultColour, bool tinyPlain) {
            const double v = o.ForceStress_Force_Stress == 1 ? l : h;
            // Where the caller asks for it, a force under 0.0005 gets the default colour instead
            // of the lower end of a ramp.
            if (o.ForceStress_Force_Stress == 1 && tinyPlain && std::fabs(l) < 0.0005) {
                if (!it.highlighted) it.colour = defaultColour;
                return;
            }
            // Without a force or ratio mode the base colour stays.
            if (o.ForceStress_Force_Stress < 1 || o.ForceStress_Force_Stress > 3) return;
            const std::uint32_t c = ForceStressColor(options_, colours_, v, T, C, defaultColour);
            // The highlight colour takes precedence over the force or stress colour.
            if (!it.highlighted) it.colour = c;
        };

        if (!coloured) {
            item.deflected = 0;
            item.section = sectionWish;
            item.colour = sectionWish ? Colour(kColorSections) : Colour(kColorUndeflected);
            matchHighlight(item);
            finish(item);
            continue;
        }
        // 0 draws the undeflected member, 1 the deflected one, and 2 both as separate items.
        switch (o.DeflectedShape) {
        case 0: {
            item.deflected = 0;
            item.section = sectionWish;
            const std::uint32_t base = sectionWish ? Colour(kColorSections) : Colour(kColorUndeflected);
            item.colour = base;
            matchHighlight(item);
            colourItem(item, base, !sectionWish);
            finish(item);
            break;
        }
        case 1: {
            item.deflected = 1;
            item.section = sectionWish;
            item.colour = Colour(kColorDeflected);
            matchHighlight(item);
            colourItem(item, Colour(kColorUndeflected), !sectionWish);
            finish(item);
            break;
        }
        case 2: {
            // The copy is made before any label is set, so the undeflected twin stays without text
            // and without section, and the label appears once, on the deflected item.
            MemberDrawStruct first = item;
            first.deflected = 0;
            first.section = 0;
            first.colour = Colour(kColorUndeflected);
            matchHighlight(first);
            // Inserted directly rather than through finish, which would give the twin a label as
            // well.
            insert(std::move(first));
            item.deflected = 1;
            item.section = sectionWish;
            item.colour = Colour(kColorDeflected);
            colourItem(item, Colour(kColorUndeflected), sectionWish != 0);
            finish(item);
            break;
        }
        default:
            item.section = sectionWish;
            item.colour = Colour(kColorUndeflected);
            matchHighlight(item);
            finish(item);
            break;
        }
    }

    // The list: items without sort flag at the head (each one put before the
    // earlier ones), then the sorted items by decreasing absolute value, a
    // later item before earlier ones of equal value. Values are compared to
    // nine decimals: members that carry the same force by symmetry differ only
    // in the last bits of the solution, which vary with the machine's BLAS
    // kernels, and must not change the drawing order from one machine to the next.
    // The head in place: the list takes the unsorted items' memory, which
    // has room for every member.
    std::reverse(unsorted.begin(), unsorted.end());
    // Items A, B, C without sort flag and D = 5, E = -8, F = 5 with it end up as C, B, A, E, F, D.
    drawList_ = std::move(unsorted);
    drawList_.reserve(drawList_.size() + sorted.size());
    // The reversal puts later items first, and the stable sort preserves that order among equal
    // values. A plain sort would leave the order of ties open.
    std::reverse(sorted.begin(), sorted.end());
    // Rounding to a key makes equality consistent across any three values, which the sort
    // requires; comparing differences with a tolerance would not. 12.3000000001 and 12.3000000002
    // share one key.
    const auto sortKey = [](double v) { return std::round(std::fabs(v) * 1e9); };
    std::stable_sort(sorted.begin(), sorted.end(), [&](const MemberDrawStruct& a, const MemberDrawStruct& b) {
        return sortKey(a.value) > sortKey(b.value);
    });
    for (auto& it : sorted) drawList_.push_back(std::move(it));
}
