// The main view's state, navigation, events, command states and printing.

#include "view/MainViewState.h"

#include "model/Body.h"
#include "model/ComponentConfiguration.h"
#include "model/Config.h"
#include "model/Joint.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/Services.h"
#include "model/UpdateEvents.h"
#include "view/ViewStatus.h"

#include <algorithm>
#include <cmath>
#include <iterator>

// The member initialisers have already run, so the picks and the default peers exist before the
// body uses them. No model is set yet, so ResetAll leaves CurrentConfig at 0, which means nothing
// is shown.
CMainViewState::CMainViewState(C3DPlot& plot) : plot_(plot)
{
    LoadPlotColors(colours, true);
    ResetAll();
}

void CMainViewState::ReplaceModel(CModelData* model)
{
    // The selection is not checked against the new model here. CurrentConfig may name a record the
    // new model lacks until UpdatePlotData or the update event corrects it.
    model_ = model;
    details_.Picks.fill(nullptr);
    // The plot's vertices and lines name the old model's joints and members.
    const int fit = plot_.fitRequested;
    // Both settings are carried across Clear by hand, so a pending fit and the axis display
    // outlive the change of model.
    const int axis = plot_.axisFlag;
    plot_.Clear();
    plot_.fitRequested = fit;
    plot_.axisFlag = axis;
    // These lists lead into the plot and the old model. They must be emptied together with the
    // plot, or UndeflectedVertex and MemberDrawList would hand out dangling pointers before the
    // next build.
    undeflected_.clear();
    deflected_.clear();
    drawList_.clear();
}

// A model without bodies counts as not loaded, even when the pointer is set. Navigation, commands
// and the row lists all rely on this test before they use model_.
bool CMainViewState::IsModelLoaded() const { return model_ && model_->BodyCount() > 0; }

bool CMainViewState::HasResults() const { return model_ && model_->ResultsValid != 0; }

CConfig* CMainViewState::GetCurrentConfig() const { return ShownConfig(model_, CurrentConfig); }

double CMainViewState::GetAutoDeflectionScale(const double v[3]) const
{
    // Results count as shown only when the model has bodies, its results are valid and the current
    // selection yields a configuration. Otherwise the scale is computed with the flag off.
    const bool resultsShown = IsModelLoaded() && HasResults() && GetCurrentConfig();
    return AutoDeflectionScale(options, resultsShown, plot_.ScaleFactor, ScreenPixelsPerInch, v);
}

// Restores the viewing angles and asks for a new fit, and also drops the substructure and the
// picks. It does not rebuild the plot, so a caller that wants the hidden joints back must run
// UpdatePlotData afterwards, as DoCommand does.
void CMainViewState::ResetPlot()
{
    Trace().Trace("CQUARB9View::ResetPlot()");
    plot_.A = 20;
    plot_.B = 200;
    plot_.projectionDirty = 1;
    plot_.extentsDirty = 1;
    plot_.fitRequested = 1;
    plot_.fitAlways = 1;
    ClearSubstructure();
    details_.Picks.fill(nullptr);
}

// Prefers configuration 1, then body 1 (stored as -1), and falls back to 0 when there is no model
// or it has neither.
void CMainViewState::FirstConfiguration()
{
    if (model_ && model_->IsConfigIndexValid(1))
        CurrentConfig = 1;
    else if (model_ && model_->IsBodyIndexValid(1))
        CurrentConfig = -1;
    else
        CurrentConfig = 0;
}

bool CMainViewState::CurrentConfigExists() const
{
    if (!model_) return false;
    if (CurrentConfig > 0) return model_->IsConfigIndexValid(CurrentConfig);
    // The range is tested before the cast to 16 bits, because the cast wraps: -65537 would turn
    // into body 1 and pass as valid.
    if (CurrentConfig < 0) return CurrentConfig >= -65535 && model_->IsBodyIndexValid(static_cast<std::uint16_t>(-CurrentConfig));
    return false;
}

// Goes further than ResetPlot: the options return to their defaults, tracking stops and the
// selection starts over. The colours and the match lists are kept. Like ResetPlot it leaves the
// rebuild to the caller.
void CMainViewState::ResetAll()
{
    Trace().Trace("CQUARB9View::ResetAll()");
    ResetPlot();
    options = PlotOptions{};
    PlotText.clear();
    details_.DetailsMode = 1020;
    details_.PickText.clear();
    TrackConfig = 0;
    LastConfig = 0;
    TrackLoadCase = 0;
    plot_.axisFlag = 0;
    SubstructurePicking = 0;
    clearance_.Clear();
    details_.DetailsClearancePoints.clear();
    ClearanceRefresh = 0;
    // Picks the starting record from whatever model is set at this moment, so a new model has to
    // be in place before the reset.
    FirstConfiguration();
    CurrentLoadCase = 1;
}

bool CMainViewState::IsJointVisible(int label) const
{
    // The table is consulted only while the substructure flag is on. ClearSubstructure empties it,
    // so the flag must be tested first.
    if (!Substructure) return true;
    // A label beyond the table (a file with input errors still loads) is shown.
    if (label < 0 || label > kJointLabelLimit || label >= static_cast<int>(visible_.size())) return true;
    return visible_[static_cast<std::size_t>(label)] != 0;
}

void CMainViewState::SetSubstructure(const std::vector<std::uint16_t>& shown)
{
    // One slot for each label from 0 to the limit, all hidden at first, so that a label can index
    // the table directly.
    visible_.assign(kJointLabelLimit + 1, 0);
    // Labels above the limit are passed over and repeated ones do no harm. An empty list hides
    // every joint the table covers.
    for (std::uint16_t label : shown)
        if (label <= kJointLabelLimit) visible_[label] = 1;
    Substructure = 1;
}

// Flag and table go together: the next rectangle pick sees the flag off and starts from a fresh
// table with every joint shown.
void CMainViewState::ClearSubstructure()
{
    Substructure = 0;
    visible_.clear();
}

// ---------------------------------------------------------------- the plot build

void CMainViewState::UpdatePlotData()
{
    // Works in three steps: repair the selection, hand the view's state to BuildPlot, then keep
    // what comes back. Without a loaded model the selection stays as it is, but the build still
    // runs and its results replace the old lists.
    Trace().Trace("General::UpdatePlotData - Start");
    if (IsModelLoaded()) {
        // None or a configuration that is gone: the first configuration, else
        // the first body; a body that is gone: the first body.
        if ((CurrentConfig > 0 && !model_->IsConfigIndexValid(CurrentConfig)) || CurrentConfig == 0) {
            // If neither configuration 1 nor body 1 exists, CurrentConfig keeps its value.
            if (model_->IsConfigIndexValid(1))
                CurrentConfig = 1;
            else if (model_->IsBodyIndexValid(1))
                CurrentConfig = -1;
        } else if (CurrentConfig < 0 &&
                   !(-CurrentConfig <= 0xFFFF && model_->IsBodyIndexValid(static_cast<std::uint16_t>(-CurrentConfig)))) {
            if (model_->IsBodyIndexValid(1)) CurrentConfig = -1;
        }
    }
    // The input mostly holds addresses of this object's own fields, not copies, so those fields
    // must stay in place and alive until BuildPlot returns.
    PlotBuildInput input;
    input.model = model_;
    input.config = CurrentConfig;
    input.loadCase = CurrentLoadCase;
    input.colours = &colours;
    input.plotText = &PlotText;
    // Null tells the build that no substructure is active, which differs from a table that hides
    // everything.
    input.visible = Substructure ? &visible_ : nullptr;
    input.matchJoints = &MatchJoints;
    input.matchMembers = &matchMemberIndex_;
    input.matchWindPanels = &MatchWindPanels;
    input.screenPixelsPerInch = ScreenPixelsPerInch;
    input.clearance = {clearanceSource_, &clearance_, &ClearanceRefresh, &details_.DetailsClearancePoints};
    PlotBuildResult built = BuildPlot(input, options, plot_);
    // The new lists replace the old ones whole, so pointers from the previous build do not linger
    // beside new ones.
    undeflected_ = std::move(built.undeflected);
    deflected_ = std::move(built.deflected);
    drawList_ = std::move(built.drawList);
    // When the build measured nothing, the last displacements and deflection factor stay as they
    // were instead of dropping to zero.
    if (built.measured) {
        std::copy(std::begin(built.maxDisplacement), std::end(built.maxDisplacement), MaxDisplacement);
        DeflectionFactor = built.deflectionFactor;
    }
}

// Asks the peers for their current selections and refills the match lists from nothing. It must
// run before UpdatePlotData, which passes these lists to the build.
void CMainViewState::UpdateMatchData()
{
    MatchJoints.clear();
    MatchMembers.clear();
    MatchWindPanels.clear();
    std::vector<std::uint16_t> joints;
    if (peers_->GetMatchJoints(joints)) {
        // Sorting comes first because unique removes only neighbouring duplicates: 7, 3, 7 becomes
        // 3, 7, 7 and then 3, 7.
        std::sort(joints.begin(), joints.end());
        joints.erase(std::unique(joints.begin(), joints.end()), joints.end());
        MatchJoints = joints;
    }
    // A selection may name thousands of members (a whole data viewer table):
    // duplicates are found through a sorted index, never by a scan per label.
    matchMemberIndex_.clear();
    // The insert reports true only for a string the index has not seen, so the first arrival is
    // kept and the incoming order survives.
    auto addUnique = [this](StringList& to, const StringList& from) {
        for (const std::string& s : from)
            if (matchMemberIndex_.insert(s).second) to.push_back(s);
    };
    if (options.Member_Label_Match) {
        StringList members;
        peers_->GetMatchMembers(members);
        Trace().Trace(Format("Process - CQUARB9View::UpdateMatchData - Member list count = %d",
                             static_cast<int>(members.size())));
        addUnique(MatchMembers, members);
    }
    // The data viewer's rows come second and pass through the same index. With A, B already
    // listed, rows B, C leave A, B, C.
    if (options.Member_Label_Match_DataViewer) {
        StringList members;
        peers_->GetDataViewerRows(members);
        addUnique(MatchMembers, members);
    }
    if (options.MatchToEdit) {
        StringList lines;
        peers_->GetSelectedWindPanels(lines);
        addUnique(MatchWindPanels, lines);
    }
}

// Shared ending of the navigation methods. It returns true in every case so that they can pass the
// result on as "the plot was rebuilt".
bool CMainViewState::Rebuild()
{
    UpdatePlotData();
    // The callback may be unset, for example when no window is attached, so it is tested before
    // the call.
    if (plot_.invalidate) plot_.invalidate(true, false);
    return true;
}

bool CMainViewState::SelectSubstructure(const DeviceRect& r)
{
    // Picking mode ends before any check, so a rejected rectangle also ends it.
    SubstructurePicking = 0;
    // Both sides must exceed 20 pixels: a rectangle of 20 by 300 is refused and the joints stay as
    // they were.
    if (!(r.Width() > 20 && r.Height() > 20) || !IsModelLoaded()) return false;
    // The first pick starts with every joint shown. A later pick keeps the existing table and can
    // only narrow it, since joints already hidden are skipped below.
    if (!Substructure) visible_.assign(kJointLabelLimit + 1, 1);
    if (CConfig* config = GetCurrentConfig()) {
        for (const auto& joint : config->Joints) {
            const int label = joint->Joint;
            if (label > kJointLabelLimit || !visible_[static_cast<std::size_t>(label)]) continue;
            // The joint's first vertex in the plot: its undeflected one.
            const Vertex* v = UndeflectedVertex(label);
            // A joint without a vertex in the plot cannot be placed on the screen, so it counts as
            // outside and is hidden.
            bool inside = false;
            if (v) {
                const DevicePoint s = plot_.ToScreen(v->px, v->py);
                // Left and top edges belong to the rectangle, right and bottom edges do not.
                inside = s.x >= r.left && s.x < r.right && s.y >= r.top && s.y < r.bottom;
            }
            visible_[static_cast<std::size_t>(label)] = inside ? 1 : 0;
        }
        // A configuration without joints gives nothing to filter, so the flag is not switched on
        // for it.
        if (config->JointCount() > 0) Substructure = 1;
    }
    return Rebuild();
}

// ---------------------------------------------------------------- navigation

bool CMainViewState::NextConfig()
{
    // Walks the configurations upward, then the bodies from the highest number down to 1, then
    // wraps. With two configurations and three bodies the values run 1, 2, -3, -2, -1 and back to
    // 1.
    if (!IsModelLoaded()) return false;
    const int n = model_->ComponentConfigurationCount();
    const int b = model_->BodyCount();
    int c = CurrentConfig;
    if (c >= 0) {
        c += 1;
        if (c > n) c = -b;
    } else if (c <= -2) {
        c += 1;
    } else {
        // Reached only from -1, the last body in the walk. Without configurations it wraps to the
        // highest body instead.
        c = n >= 1 ? 1 : -b;
    }
    CurrentConfig = c;
    Trace().Trace(Format("CQUARB9View::OnConfigNext() CurrentConfig = %d", CurrentConfig));
    return Rebuild();
}

bool CMainViewState::PreviousConfig()
{
    // The reverse walk of NextConfig: with two configurations and three bodies it runs 2, 1, -1,
    // -2, -3 and back to 2.
    if (!IsModelLoaded()) return false;
    const int n = model_->ComponentConfigurationCount();
    const int b = model_->BodyCount();
    int c = CurrentConfig;
    if (c < 0) {
        c -= 1;
        // Past the highest body the walk returns to the last configuration, or to body 1 when the
        // model has none.
        if (c < -b) c = n >= 1 ? n : -1;
    } else if (c <= 1) {
        // Covers both configuration 1 and the empty selection 0: either one steps to body 1.
        c = -1;
    } else {
        c -= 1;
    }
    CurrentConfig = c;
    Trace().Trace(Format("CQUARB9View::OnConfigPrevious() CurrentConfig = %d", CurrentConfig));
    return Rebuild();
}

bool CMainViewState::NextLoadCase()
{
    if (!IsModelLoaded()) return false;
    const int count = model_->LoadCaseCount();
    int lc = CurrentLoadCase + 1;
    // Wraps after the last load case. With a count of 0 the result is still 1, so the number stays
    // 1-based.
    if (lc > count) lc = 1;
    CurrentLoadCase = static_cast<std::uint16_t>(lc);
    return Rebuild();
}

bool CMainViewState::PreviousLoadCase()
{
    if (!IsModelLoaded()) return false;
    const int count = model_->LoadCaseCount();
    int lc = CurrentLoadCase - 1;
    // Stepping back from 1 goes to the last load case, or stays at 1 when there are none.
    if (lc < 1) lc = count >= 1 ? count : 1;
    CurrentLoadCase = static_cast<std::uint16_t>(lc);
    return Rebuild();
}

// Bodies fill the first rows and configurations follow, so the row number alone identifies the
// record. SelectConfigurationRow undoes this mapping, and the two must change together.
StringList CMainViewState::ConfigurationRows(int* current) const
{
    StringList rows;
    if (current) *current = -1;
    if (!IsModelLoaded()) return rows;
    const int b = model_->BodyCount();
    for (int i = 1; i <= b; ++i) {
        CBody* body = model_->GetBody(i);
        // If the body record is missing, the name is looked up by number, so the row is still
        // present and later rows do not shift.
        rows.push_back(Format("B%d - %s", i, body ? body->Name.c_str() : model_->GetBodyName(i).c_str()));
    }
    for (int i = 1; i <= model_->ComponentConfigurationCount(); ++i)
        rows.push_back(Format("C%d - %s", i, model_->GetComponentConfigurationLabel(i).c_str()));
    if (current) {
        // With three bodies, body 2 (-2) is row 1 and configuration 2 is row 3 + 2 - 1 = 4. A
        // selection of 0 leaves the row at -1.
        if (CurrentConfig < 0) *current = -CurrentConfig - 1;
        if (CurrentConfig > 0) *current = b + CurrentConfig - 1;
    }
    return rows;
}

bool CMainViewState::SelectConfigurationRow(int row)
{
    if (!IsModelLoaded()) return false;
    const StringList rows = ConfigurationRows(nullptr);
    if (row < 0 || row >= static_cast<int>(rows.size())) return false;
    // The leading letter of the row tells bodies from configurations. With three bodies, row 1
    // gives -2 and row 4 gives 4 - 3 + 1 = 2.
    if (!rows[static_cast<std::size_t>(row)].empty() && rows[static_cast<std::size_t>(row)][0] == 'B')
        CurrentConfig = -(row + 1);
    else
        CurrentConfig = row - model_->BodyCount() + 1;
    return Rebuild();
}

StringList CMainViewState::LoadCaseRows(int* current) const
{
    StringList rows;
    if (current) *current = -1;
    if (!IsModelLoaded()) return rows;
    for (int i = 1; i <= model_->LoadCaseCount(); ++i)
        rows.push_back(Format("%d - %s", i, model_->GetLoadCaseLabel(static_cast<std::uint16_t>(i)).c_str()));
    // The row is the load case less one. It is not compared with the count, so the caller may
    // receive a row beyond the list.
    if (current) *current = CurrentLoadCase - 1;
    return rows;
}

bool CMainViewState::SelectLoadCaseRow(int row)
{
    // The row is checked before the cast to 16 bits, so the stored load case names one the model
    // has.
    if (!IsModelLoaded() || row < 0 || row >= model_->LoadCaseCount()) return false;
    CurrentLoadCase = static_cast<std::uint16_t>(row + 1);
    return Rebuild();
}

// Returns true only when the plot was rebuilt, not when the flag changed. Switching on moves the
// view straight to the edit pane's configuration if that differs from the one shown.
bool CMainViewState::ToggleTrackConfig()
{
    if (!IsModelLoaded()) return false;
    TrackConfig = TrackConfig ? 0 : ~0;
    if (!TrackConfig) return false;
    int answer = 0;
    if (peers_->GetEditCurrentConfig(answer) && answer != 0 && answer != CurrentConfig) {
        CurrentConfig = answer;
        // Remembered as the last answer acted on, so that HandleEvent does not treat the same
        // answer as news.
        LastConfig = answer;
        return Rebuild();
    }
    return false;
}

bool CMainViewState::ToggleTrackLoadCase()
{
    if (!IsModelLoaded()) return false;
    TrackLoadCase = TrackLoadCase ? 0 : ~0;
    if (!TrackLoadCase) return false;
    int answer = 0;
    // Only a positive answer is taken, as load cases are counted from 1.
    if (peers_->GetEditCurrentLoadCase(answer) && answer > 0 && answer != CurrentLoadCase) {
        CurrentLoadCase = static_cast<std::uint16_t>(answer);
        LastLoadCase = answer;
        return Rebuild();
    }
    return false;
}

// ---------------------------------------------------------------- events

bool CMainViewState::HandleEvent(int code, long lParam)
{
    // Compares the pane's answer with the last one followed, not with the plotted configuration.
    // If the pane stays at 2 while the user steps on to 3, further events leave the view at 3; it
    // follows again once the pane reports another number.
    auto trackConfig = [&]() {
        int answer = 0;
        if (TrackConfig && peers_->GetEditCurrentConfig(answer) && answer != 0 && answer != LastConfig) {
            LastConfig = answer;
            CurrentConfig = answer;
            return true;
        }
        return false;
    };
    // Same scheme for the load case, with its own flag and last answer, so the two can be tracked
    // independently.
    auto trackLoadCase = [&]() {
        int answer = 0;
        if (TrackLoadCase && peers_->GetEditCurrentLoadCase(answer) && answer != 0 && answer != LastLoadCase) {
            LastLoadCase = answer;
            CurrentLoadCase = static_cast<std::uint16_t>(answer);
            return true;
        }
        return false;
    };
    switch (code) {
    case EVENT_MESSAGE_CLEAR_ALL:
        Trace().Trace("Process - QUARBView - EVENT_MESSAGE_CLEAR_ALL");
        ResetAll();
        ResetPlot();
        // The plot and the lists that point into it are emptied together, so nothing refers to the
        // cleared model until the next build.
        plot_.Clear();
        undeflected_.clear();
        deflected_.clear();
        drawList_.clear();
        FirstConfiguration();
        CurrentLoadCase = 1;
        TrackConfig = 0;
        // Has to follow ResetAll, which sets this flag to 0.
        ClearanceRefresh = 1;
        return false;
    case EVENT_MESSAGE_UPDATE:
        Trace().Trace("Process - QUARBView - EVENT_MESSAGE_UPDATE");
        ClearanceRefresh = 1;
        // The model was rebuilt from its lines: the picked joints and members are gone.
        details_.Picks.fill(nullptr);
        // Tracking comes before the check for a missing record, because the pane's answer may
        // itself name one that is not in the model. The match lists are refreshed next, since the
        // build reads them.
        trackConfig();
        trackLoadCase();
        // An edit that removed the plotted configuration or body (or a model
        // that had none) would leave an empty plot until the user navigates.
        if (!CurrentConfigExists()) FirstConfiguration();
        UpdateMatchData();
        UpdatePlotData();
        return true;
    case EVENT_MESSAGE_ANALYSISCOMPLETE:
        Trace().Trace("Process - QUARBView - EVENT_MESSAGE_ANALYSISCOMPLETE");
        // Results are drawn for configurations only: a plot left on a body (a
        // model made from File > New starts on its body) goes to the first
        // configuration, so the forces just computed show without a hidden command.
        if (model_ && model_->ResultsValid && CurrentConfig <= 0 && model_->IsConfigIndexValid(1)) CurrentConfig = 1;
        UpdatePlotData();
        return true;
    case EVENT_MESSAGE_CONFIGCHANGE: {
        Trace().Trace("Process - QUARBView - EVENT_MESSAGE_CONFIGCHANGE");
        if (!TrackConfig) return false;
        // Recorded even when nothing changes, so that trackConfig does not act later on a number
        // this event already delivered.
        LastConfig = static_cast<int>(lParam);
        if (lParam != 0 && lParam != CurrentConfig) {
            CurrentConfig = static_cast<int>(lParam);
            UpdatePlotData();
            return true;
        }
        return false;
    }
    case EVENT_MESSAGE_LCCHANGE:
        Trace().Trace("Process - QUARBView - EVENT_MESSAGE_LCCHANGE ");
        // The message parameter is not used here; the load case is asked from the peers.
        if (TrackLoadCase && trackLoadCase()) {
            UpdatePlotData();
            return true;
        }
        return false;
    case EVENT_MESSAGE_EDITSELECTIONCHANGE:
    case EVENT_MESSAGE_VIEWERSELECTIONCHANGE: {
        Trace().Trace("Process - QUARBView - EVENT_MESSAGE_EDITSELECTIONCHANGE");
        // The lists are refreshed whether or not an option shows them, so they are current when an
        // option is switched on later.
        UpdateMatchData();
        bool rebuild = options.MatchToEdit || options.Member_Orient_Match || options.Member_Label_Match_DataViewer ||
                       options.Member_Label_Match || options.Joint_Label_Match || options.Joint_Highlight_Match;
        // Two separate statements, so both trackers run. Joined with a logical or, a change of
        // configuration would skip the load case.
        if (trackConfig()) rebuild = true;
        if (trackLoadCase()) rebuild = true;
        if (rebuild) UpdatePlotData();
        return rebuild;
    }
    case kViewMessageDetailsMode:
        details_.DetailsMode = static_cast<std::uint16_t>(lParam);
        // Picks made under the former mode are dropped. The plot data does not depend on this, so
        // a repaint is enough.
        details_.Picks.fill(nullptr);
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------- commands

bool CMainViewState::DoCommand(int id)
{
    if (!IsModelLoaded()) return false;
    switch (id) {
    case kCmdAxis:
        // The colour is copied into the plot at each toggle, so the axes appear in the colour set
        // at that time.
        plot_.axisColour = Colour(kColorAxis);
        plot_.axisFlag = plot_.axisFlag ? 0 : 1;
        return true;
    case kCmdRotateXY:
    case kCmdRotateXZ:
    case kCmdRotateYZ:
        // The three plane views differ only in these angles: XY is 0 and 270, XZ is 90 and 180, YZ
        // is 0 and 180.
        plot_.A = id == kCmdRotateXZ ? 90 : 0;
        plot_.B = id == kCmdRotateXY ? 270 : 180;
        plot_.fitRequested = 1;
        plot_.extentsDirty = 1;
        plot_.projectionDirty = 1;
        return true;
    case kCmdFitPlot:
        plot_.fitRequested = 1;
        return true;
    case kCmdFitAlways:
        plot_.fitAlways = plot_.fitAlways ? 0 : 1;
        return true;
    case kCmdResetPlot:
        ResetPlot();
        // The rebuild brings back joints that the dropped substructure had hidden.
        UpdatePlotData();
        return true;
    case kCmdResetAll:
        ResetAll();
        UpdatePlotData();
        return true;
    case kCmdNextConfig: return NextConfig();
    case kCmdPreviousConfig: return PreviousConfig();
    case kCmdNextLoadCase: return NextLoadCase();
    case kCmdPreviousLoadCase: return PreviousLoadCase();
    // The toggle's own result is ignored: it tells whether the plot was rebuilt, while this method
    // reports that the command was handled.
    case kCmdTrackConfig: ToggleTrackConfig(); return true;
    case kCmdTrackLoadCase: ToggleTrackLoadCase(); return true;
    case kCmdSubstructure: SubstructurePicking = SubstructurePicking ? 0 : 1; return true;
    default: return false;
    }
}

bool CMainViewState::IsCommandEnabled(int id) const
{
    const bool loaded = IsModelLoaded();
    switch (id) {
    case kCmdNextConfig:
    case kCmdPreviousConfig: return loaded && model_->ComponentConfigurationCount() >= 2;
    case kCmdNextLoadCase:
    case kCmdPreviousLoadCase: return loaded && model_->LoadCaseCount() > 1;
    case kPanePick:
    case kPaneConfig:
    case kPaneLoadCase:
    case kCmdPrint:
    case kCmdQuickPrint:
    case kCmdPrintPreview:
    // Printing commands and the status panes stay enabled with no model loaded. Any id not named
    // here follows the loaded state.
    case kCmdPrintPreviewCycle: return true;
    default: return loaded;
    }
}

// Not const, because asking about load case tracking with no model loaded also switches that
// tracking off. Configuration tracking merely reads as unchecked and keeps its flag.
int CMainViewState::CommandCheck(int id)
{
    switch (id) {
    case kCmdAxis: return plot_.axisFlag ? 1 : 0;
    case kCmdFitAlways: return plot_.fitAlways ? 1 : 0;
    case kCmdSubstructure: return SubstructurePicking ? 1 : 0;
    case kCmdTrackConfig: return IsModelLoaded() && TrackConfig ? 1 : 0;
    case kCmdPrintPreview: return PreviewShown ? 1 : 0;
    case kCmdTrackLoadCase:
        if (!IsModelLoaded()) {
            TrackLoadCase = 0;
            return 0;
        }
        return TrackLoadCase ? 1 : 0;
    default: return 0;
    }
}

// Only decides what the window should do, from the command and whether a preview is open; it
// changes no state.
CMainViewState::PrintStep CMainViewState::PrintCommandStep(int id) const
{
    const bool shown = PreviewShown != 0;
    switch (id) {
    case kCmdPrint: return shown ? PrintStep::PreviewPrint : PrintStep::Print;
    case kCmdQuickPrint: return shown ? PrintStep::PreviewQuickPrint : PrintStep::QuickPrint;
    case kCmdPrintPreview: return shown ? PrintStep::ClosePreview : PrintStep::OpenPreview;
    case kCmdPrintPreviewCycle: return shown ? PrintStep::RaisePreview : PrintStep::OpenPreview;
    default: return PrintStep::None;
    }
}

std::string CMainViewState::StatusText(int id) const
{
    return CViewStatusTexts(model_, CurrentConfig, CurrentLoadCase, details_.PickText).Text(id);
}

// ---------------------------------------------------------------- printing

int CMainViewState::PrintPageCount() const
{
    Trace().Trace("CQUARB9View::OnPreparePrinting(CPrintInfo* pInfo)");
    // A model without load cases still gives one page.
    if (PrintCycle && IsModelLoaded()) return std::max(model_->LoadCaseCount(), 1);
    return 1;
}

void CMainViewState::BeginPrinting()
{
    Trace().Trace("CQUARB9View::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)");
    // The printed pages overwrite CurrentLoadCase, so the user's choice is put aside here.
    // PrintCycle must keep its value until EndPrinting, or the load case is not restored or an old
    // one is.
    if (PrintCycle) SavedLoadCase = CurrentLoadCase;
}

void CMainViewState::PreparePrintPage(int page)
{
    Trace().Trace("OnPrint(CDC* pDC, CPrintInfo* pInfo)");
    if (!PrintCycle || !IsModelLoaded()) return;
    // Page number and load case number are the same. A page outside the range prints load case 1:
    // with three load cases, page 5 does so.
    CurrentLoadCase = static_cast<std::uint16_t>(page > model_->LoadCaseCount() || page < 1 ? 1 : page);
    UpdatePlotData();
}

void CMainViewState::EndPrinting()
{
    Trace().Trace("CQUARB9View::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)");
    if (!PrintCycle) return;
    CurrentLoadCase = static_cast<std::uint16_t>(SavedLoadCase);
    // The plot still holds the last printed page's load case, so it is rebuilt for the restored
    // one.
    UpdatePlotData();
}
