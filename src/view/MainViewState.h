#pragma once
// The state of the main view without its window: the shown configuration (a
// signed number: positive a configuration, minus a body number for a body, 0
// none) and load case (1-based), the plot options, navigation, tracking of the
// edit pane, the command states and status texts that the window's update
// handlers ask for, and printing one page per load case. UpdatePlotData hands
// what the plot shows to the plot build (view/PlotBuilder.h) and keeps what it
// returns. The window (view/ui/MainView) only forwards commands and paints the plot.
// User-interface thread only.

#include "model/Common.h"
#include "view/ClearanceEnvelope.h"
#include "view/Plot.h"
#include "view/PlotBuilder.h"
#include "view/PlotColors.h"
#include "view/PlotOptions.h"
#include "view/DetailsText.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

class CModelData;
class CConfig;
class CMember;
class CJoint;
struct JointDisplacementStruct;

// Beside the update codes (UpdateMessageCode) the view hears one message that is
// never broadcast: the Details pane hands it its new detail mode (the parameter).
inline constexpr int kViewMessageDetailsMode = 1155;

// The windows the view asks for their current configuration and load case and
// for their selections. Each answer is false when the window is not open; the
// default answers for a program without them.
class IViewPeers {
public:
    virtual ~IViewPeers() = default;
    virtual bool GetEditCurrentConfig(int& config) { (void)config; return false; }
    virtual bool GetEditCurrentLoadCase(int& loadCase) { (void)loadCase; return false; }
    virtual bool GetMatchJoints(std::vector<std::uint16_t>& joints) { (void)joints; return false; }
    virtual bool GetMatchMembers(StringList& members) { (void)members; return false; }
    virtual bool GetSelectedWindPanels(StringList& lines) { (void)lines; return false; }
    virtual bool GetDataViewerRows(StringList& members) { (void)members; return false; }
    // Ctrl + click: selects the joint or member (message WM_EDIT_SELECTJOINT
    // 1183 ... WM_EDIT_SELECTCONNECTIONGROUP 1187) in the edit pane; false when
    // there is no edit pane to ask.
    virtual bool SelectInEditPane(int message, int config, const void* object)
    {
        (void)message, (void)config, (void)object;
        return false;
    }
};

// The messages of a Ctrl + click to the edit pane.
enum EditPaneSelectMessage : int {
    WM_EDIT_SELECTJOINT = 1183,
    WM_EDIT_SELECTMEMBER = 1184,
    WM_EDIT_SELECTCOMPRESSIONGROUP = 1185,
    WM_EDIT_SELECTTENSIONGROUP = 1186,
    WM_EDIT_SELECTCONNECTIONGROUP = 1187,
};

// Command ids the view answers.
enum MainViewCommand : int {
    kCmdPrint = 57607,
    kCmdQuickPrint = 57608,
    kCmdPrintPreview = 57609,
    kCmdPrintPreviewCycle = 32781,
    kCmdSubstructure = 1139,
    kCmdAxis = 1113,
    kCmdRotateXY = 1128,
    kCmdRotateXZ = 1129,
    kCmdRotateYZ = 1130,
    kCmdFitPlot = 1118,
    kCmdFitAlways = 1120,
    kCmdResetPlot = 1127,
    kCmdResetAll = 1126,
    kCmdPlotOptions = 1121,
    kCmdNextConfig = 1003,
    kCmdPreviousConfig = 1004,
    kCmdNextLoadCase = 1092,
    kCmdPreviousLoadCase = 1093,
    kCmdTrackConfig = 1005,
    kCmdTrackLoadCase = 1094,
    kCmdSelectConfig = 32865,
    kCmdSelectLoadCase = 32867,
    kPanePick = 320,
    kPaneConfig = 321,
    kPaneLoadCase = 322,
};

class CMainViewState {
public:
    explicit CMainViewState(C3DPlot& plot);

    // The model shown; null for none. The view keeps its state.
    void SetModel(CModelData* model) { model_ = model; }
    // The model was replaced or rebuilt: the state takes the open one and drops
    // every pointer into the old one (picks, the member draw list) until the
    // next build; the view's settings stay.
    void ReplaceModel(CModelData* model);
    CModelData* Model() const { return model_; }
    void SetPeers(IViewPeers* peers) { peers_ = peers; }

    // ---- state
    bool IsModelLoaded() const;
    bool HasResults() const;
    CConfig* GetCurrentConfig() const;
    double GetAutoDeflectionScale(const double v[3]) const;
    void ResetPlot();
    void ResetAll();
    // Visibility of a joint: every joint without a substructure; a label
    // beyond the visibility table counts as shown.
    bool IsJointVisible(int label) const;
    void SetSubstructure(const std::vector<std::uint16_t>& shown);
    void ClearSubstructure();

    // ---- navigation; each returns true when the plot was rebuilt.
    bool NextConfig();
    bool PreviousConfig();
    bool NextLoadCase();
    bool PreviousLoadCase();
    // The rows of Select Configuration (bodies "B%d - %s", then configurations
    // "C%d - %s"), the row of the current one, and the choice of a row.
    StringList ConfigurationRows(int* current) const;
    bool SelectConfigurationRow(int row);
    StringList LoadCaseRows(int* current) const;
    bool SelectLoadCaseRow(int row);
    bool ToggleTrackConfig();
    bool ToggleTrackLoadCase();

    // ---- events of the update manager (UpdateMessageCode, model/UpdateEvents.h);
    // true when the window must repaint.
    bool HandleEvent(int code, long lParam);

    // ---- commands
    // Performs a view command that needs no dialog; true when it was one.
    bool DoCommand(int id);
    bool IsCommandEnabled(int id) const;
    int CommandCheck(int id);
    // What a print command does: while the preview is shown, Print and Quick
    // Print print from the preview (with its own cycle flag) and Print Preview
    // closes it; the cycling preview brings the shown one forward.
    enum class PrintStep { None, Print, QuickPrint, OpenPreview, PreviewPrint, PreviewQuickPrint, ClosePreview,
                           RaisePreview };
    PrintStep PrintCommandStep(int id) const;
    std::string StatusText(int id) const;

    // ---- the Details picks (DetailsPicks.cpp); user-interface thread.
    // The report for the current details mode at a point of the client area
    // (the mouse-move step while the mouse is not captured and the mode is not None).
    void ShowDetailsAt(DevicePoint p);
    // A left click without Ctrl outside substructure picking: fixes the first
    // joint or member of a measurement. Rotation follows in the window.
    void DetailsClick(DevicePoint p);
    // Ctrl + left click: the joint or member under the mouse selected in the
    // edit pane, by details mode. True when something was sent.
    bool EditPaneSelect(DevicePoint p);
    // The mouse left the view: no highlighted vertex, no selected lines.
    void MouseLeave();
    // A substructure rectangle (screen pixels): joints outside it are hidden.
    // Substructure picking goes off whatever the rectangle. True when rebuilt.
    bool SelectSubstructure(const DeviceRect& r);
    CJoint* FindJointAt(DevicePoint p, bool highlight);
    // Joint picking for a dialog: the joint nearest to p (lines of an envelope or
    // a load never hide it) is highlighted, named in PickText and described in
    // Details; nothing is highlighted when the plot has no joint.
    const CJoint* PickJointAt(DevicePoint p);
    CMember* FindMemberAt(DevicePoint p, bool highlight);
    void HighlightMemberGroup(const CMember* member);
    // The point of the member (feet) under the screen point; none without a
    // configuration, an end joint or its vertex, or a projected length.
    std::optional<DetailsPoint> GetMemberPointAt(DevicePoint p, const CMember* member) const;
    // The point of the member (feet) nearest a clearance point; none when an
    // end joint is missing from the current configuration.
    std::optional<DetailsPoint> ProjectOntoMember(const DetailsClearancePoint& point, const CMember* member) const;
    const DetailsClearancePoint* FindNearestClearancePoint(const CMember* member) const;
    void DrawClearanceMarker(const CMember* member, const DetailsClearancePoint* point, const DetailsPoint* memberPoint);
    CModelData* GetLoadedModel() const { return IsModelLoaded() ? model_ : nullptr; }
    // Each report sends its lines through DetailsSink (nothing for none).
    void ShowJointDetails(const CJoint* joint);
    void ShowJointDisplacements(const CJoint* joint);
    void ShowJointDistance(const CJoint* joint);
    void ShowJointMemberPrompt();
    void ShowJointMemberDistance(const CJoint* first, const CMember* member, const DetailsPoint* point);
    void ShowMemberAngle(const CMember* member);
    void ShowClearance(const DetailsClearancePoint* point, const CMember* member, const DetailsPoint* memberPoint);
    void ShowMemberDetails(const CMember* member, int mode, int loadCase, bool showJoints);
    // Empties the Details pane (the hover text of joint picking).
    void ClearDetailsLines();

    // Receives every list of Details lines (the window: SendDetailsLines).
    std::function<void(const StringList&)> DetailsSink;
    // Receives the measured clearance for the clearance tool's caption; null
    // while the tool has not been created.
    std::function<void(const std::string&)> ClearanceValueSink;
    // The clearance points of the envelope, measured by the clearance modes.
    std::vector<DetailsClearancePoint> DetailsClearancePoints;

    // ---- printing: one page, or with the cycle flag one per load case.
    int PrintPageCount() const;
    void BeginPrinting();
    void PreparePrintPage(int page);
    void EndPrinting();

    // ---- the plot build
    void UpdatePlotData();
    void UpdateMatchData();
    std::uint32_t GetForceStressColor(double v, double T, double C, std::uint32_t d) const
    {
        return ForceStressColor(options, colours, v, T, C, d);
    }
    static std::string GetSlendernessCurveText(int equation) { return SlendernessCurveText(equation); }
    const std::vector<MemberDrawStruct>& MemberDrawList() const { return drawList_; }
    Vertex* UndeflectedVertex(int label) const { return PlotVertexOf(undeflected_, label); }
    Vertex* DeflectedVertex(int label) const { return PlotVertexOf(deflected_, label); }

    // ---- the conductor clearance envelope
    // The lender of the clearance entries (the clearance tool); null for none.
    void SetClearanceSource(const IClearanceSource* source) { clearanceSource_ = source; }
    bool ClearanceSourceIs(const IClearanceSource* source) const { return clearanceSource_ == source; }
    // The envelope's lines and clearance points (plot inches) as last built.
    const std::vector<DoubleLine3D>& ClearanceLines() const { return clearance_.Lines(); }
    const std::vector<CCInsulatorPoint>& ClearancePoints() const { return clearance_.Points(); }

    // ---- fields
    PlotOptions options;
    std::string PlotText;
    PlotColorsStruct colours;
    int CurrentConfig = 0;
    std::uint16_t CurrentLoadCase = 1;
    int TrackConfig = 0;
    int LastConfig = 0;
    int TrackLoadCase = 0;
    int LastLoadCase = 0;
    int Substructure = 0;
    std::uint16_t DetailsMode = 1020;
    std::array<const void*, 6> Picks{};
    std::string PickText;
    int PrintCycle = 0;
    // Set by the window while its print preview is shown.
    int PreviewShown = 0;
    int SavedLoadCase = 0;
    int SubstructurePicking = 0;
    int LastPlotOptionPage = 0;
    int ClearanceRefresh = 0;
    double DeflectionFactor = 0.0;
    double MaxDisplacement[3] = {0.0, 0.0, 0.0};
    // The screen's horizontal pixels per inch, for the automatic deflection scale.
    double ScreenPixelsPerInch = 96.0;
    std::vector<std::uint16_t> MatchJoints;
    StringList MatchMembers;
    StringList MatchWindPanels;

private:
    void FirstConfiguration();
    // Whether the current configuration (or body) is a record of the model.
    bool CurrentConfigExists() const;
    bool Rebuild();
    std::uint32_t Colour(int index) const { return colours[index]; }
    void SendDetails(const StringList& lines);
    Vertex* JointVertex(const CJoint& joint) const;

    C3DPlot& plot_;
    CModelData* model_ = nullptr;
    IViewPeers defaultPeers_;
    IViewPeers* peers_ = &defaultPeers_;
    std::vector<std::uint8_t> visible_;
    std::vector<Vertex*> undeflected_;
    std::vector<Vertex*> deflected_;
    std::vector<MemberDrawStruct> drawList_;
    // The labels of MatchMembers, for lookups (UpdateMatchData keeps both).
    std::set<std::string> matchMemberIndex_;
    const IClearanceSource* clearanceSource_ = nullptr;
    CClearanceEnvelope clearance_;
};
