#pragma once
// What the limit tool windows (load history, Set Limit Curve, Set CVA Curve)
// ask of the edit pane, and the edits their requests make.
//
// IEditPaneSelection is the edit pane's side: the node selected in the model
// tree and the record lines of the selected rows; the main window's model tree
// and line list answer it until the edit pane does. The set-curve requests
// rewrite one item of the LIMIT list of every selected MEMBER GROUP row and
// apply the body's complete new member-group lines through the document's
// EditFile, which keeps an undo snapshot and rebuilds the model.

#include "model/Common.h"

#include <string>
#include <vector>

class CApplication;
class CMemberGroup;

// The set-curve requests and the LIMIT item each writes.
enum class LimitListRequest : int {
    LimitCurve = 1144,     // item 1
    LimitCurveAuto = 1145, // item 1, each group's curve from its slenderness
    CVACompression = 1146, // item 2
    CVATension = 1147,     // item 5
    CVAFy = 1148,          // item 6
};
int LimitListItem(LimitListRequest request);

// One member group the member design tool designed: the chosen section's
// description, the chosen material's number and the group's input line.
struct DesignedMemberGroup {
    std::string Section;
    int Material = 0;
    std::string GroupLine;
};

class IEditPaneSelection {
public:
    virtual ~IEditPaneSelection() = default;
    // Minus the body number when a body node (or a list under it) is selected,
    // the configuration number under Configurations, else 0.
    virtual int GetCurrentConfig() = 0;
    // The record lines of the selected rows when a member-group list is
    // selected, else none.
    virtual StringList GetSelectedMemberGroups() = 0;
    // The record lines of the selected rows when a joint list is selected, else none.
    virtual StringList GetSelectedJoints() = 0;
    // A set-curve request for the selected member-group rows; nothing unless a
    // member-group list is selected with rows.
    virtual void SetLimitList(LimitListRequest request, int n) = 0;

    // The selected node's Section (0 without a selection).
    virtual int GetSection() { return 0; }
    // The record lines of the selected rows, top to bottom.
    virtual StringList GetSelectedLines() { return {}; }
    virtual int GetSelectedMemberCount() { return 0; }
    // The line of the one selected row of a "Member Groups" list; "" otherwise.
    virtual std::string GetSelectedMemberInfo() { return {}; }
    // The member design tool's "Update Only": the designed groups' section and
    // material written into their selected rows of "Member Groups", one edit.
    virtual void SetDesignMemberGroup(const DesignedMemberGroup& design) { (void)design; }
    virtual void SetDesignMemberGroups(const std::vector<DesignedMemberGroup>& designs) { (void)designs; }
    // Bulk modify's replacement lines: the selected rows' lines in order, one edit
    // (the whole legs list on "Legs").
    virtual void SetProperties(const StringList& lines) { (void)lines; }
};

// The line with element `item` (from 1) of its LIMIT list set to value, or
// emptied for 0; trailing empty elements are dropped, an emptied list goes with
// its item, and a line without LIMIT gets one before its comment. The rest of
// the line is kept byte for byte.
std::string SetLimitListItem(const std::string& line, int item, int value);

// Auto Set's curve of a member group: 0 unless it is primary, not a dummy
// (MTYPE 7) and has a capacity; else by the larger slenderness s of X and Z:
// 30 above 300, 29 above 150, 18 above 120, 13 above 90, otherwise 3.
int AutoLimitCurve(const CMemberGroup* group);
int AutoLimitCurveForSlenderness(double slenderness);

// The request applied to the rows `selected` (record lines) of body `body`'s
// member groups: every such line of the body gets its new item, and the body's
// complete list goes through the application's ApplyEdit (the workers stop
// first). False, changing nothing, when the body does not exist, no selected
// line is one of its member groups, or the edit was refused.
bool ApplyLimitListRequest(CApplication& app, int body, const StringList& selected, LimitListRequest request,
                           int n);
