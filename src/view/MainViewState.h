#pragma once
// The state of the main view without its window: the shown configuration (a
// signed number: positive a configuration, minus a body number for a body, 0
// none) and load case (1-based), the plot options, navigation, tracking of the
// edit pane, the command states that the window's update handlers ask for
// (the status texts are view/ViewStatus.h), and printing one page per load
// case. It owns the Details picks (view/DetailsPicks.h). UpdatePlotData hands
// what the plot shows to the plot build (view/PlotBuilder.h) and keeps what it
// returns. The window (view/ui/MainView) only forwards commands and paints the plot.
// User-interface thread only.

#include "model/Common.h"
#include "view/ClearanceEnvelope.h"
#include "view/Plot.h"
#include "view/PlotBuilder.h"
#include "view/PlotColors.h"
#include "view/PlotOptions.h"
#include "view/DetailsPicks.h"
#include "view/DetailsText.h"
#include "view/ViewPeers.h"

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
    // The picks keep pointers to the state's own fields: never copied.
    CMainViewState(const CMainViewState&) = delete;
    CMainViewState& operator=(const CMainViewState&) = delete;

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

    // ---- the Details picks (view/DetailsPicks.h): the detail mode, the picked
    // items, the pick text, the sinks and the clearance points they measure.
    CDetailsPicks& Details() { return details_; }
    const CDetailsPicks& Details() const { return details_; }
    // A substructure rectangle (screen pixels): joints outside it are hidden.
    // Substructure picking goes off whatever the rectangle. True when rebuilt.
    bool SelectSubstructure(const DeviceRect& r);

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
    CDetailsPicks details_{plot_, {&model_, &CurrentConfig, &CurrentLoadCase, &peers_}};
};
