#pragma once
// The main view's Details picks: what lies under the mouse in each detail
// mode, the clicks that fix the first item of a measurement, the edit pane's
// Ctrl + click selection, and the Details reports (the lines of
// view/DetailsText.h) sent through DetailsSink. The picks find items in the
// view's plot and read the view's model, shown configuration and load case
// where the view keeps them; the view (CMainViewState) owns them. Core code;
// user-interface thread only.

#include "model/Common.h"
#include "view/ClearanceEnvelope.h"
#include "view/DetailsText.h"
#include "view/Plot.h"
#include "view/ViewPeers.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CModelData;
class CConfig;
class CMember;
class CJoint;

// Where the view keeps what the picks read: its model (null for none), the
// shown configuration (signed: minus a body number for a body), the load case
// (1-based) and the windows it asks.
struct DetailsPickView {
    CModelData* const* model = nullptr;
    const int* config = nullptr;
    const std::uint16_t* loadCase = nullptr;
    IViewPeers* const* peers = nullptr;
};

class CDetailsPicks {
public:
    CDetailsPicks(C3DPlot& plot, const DetailsPickView& view) : plot_(plot), view_(view) {}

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

    // The detail mode (DetailsMode in view/DetailsText.h), set by the Details pane.
    std::uint16_t DetailsMode = 1020;
    // The items a measurement holds: [0] the fixed joint, [1] the joint under
    // the mouse, [4] the fixed member, [5] the member under the mouse.
    std::array<const void*, 6> Picks{};
    // The pick pane's text.
    std::string PickText;
    // Receives every list of Details lines (the window: SendDetailsLines).
    std::function<void(const StringList&)> DetailsSink;
    // Receives the measured clearance for the clearance tool's caption; null
    // while the tool has not been created.
    std::function<void(const std::string&)> ClearanceValueSink;
    // The clearance points of the envelope, measured by the clearance modes.
    std::vector<DetailsClearancePoint> DetailsClearancePoints;

private:
    bool IsModelLoaded() const;
    bool HasResults() const;
    CConfig* GetCurrentConfig() const;
    CModelData* GetLoadedModel() const { return IsModelLoaded() ? *view_.model : nullptr; }
    void SendDetails(const StringList& lines);
    Vertex* JointVertex(const CJoint& joint) const;

    C3DPlot& plot_;
    DetailsPickView view_;
};
