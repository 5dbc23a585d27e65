#pragma once
// What the other windows ask of the edit pane's selection, and the edits they
// ask it for: the limit and design tools and bulk modify (IEditPaneSelection),
// the main view (IViewPeers: configuration, load case, matching joints and
// members, wind panels, and the Ctrl + click that selects a picked item's input
// line). Every edit is one CApplication::ApplyEdit of the selected node's
// section, written in the file's order. The pane's presenter owns it and does
// the navigation's selecting (`Navigation`).
//
// User-interface thread only.

#include "app/LimitCurveEdits.h"
#include "model/Common.h"
#include "modelfile/EditFileStruct.h"
#include "view/MainViewState.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CApplication;
class CEditGridModel;
class CEditPaneTree;
class CModelData;

// The picked record a navigation request starts from, and what it finds.
struct ModelItemRefStruct {
    const void* Item = nullptr; // a CJoint, CMember or CMemberGroup
    int Body = 0;
    int Config = 0;
};

// Finds the body whose input lines define the picked item, following the
// recover bodies; the struct then names that record and body. False when there
// is none (a recover-body chain that comes back to a body searched is none).
bool FindJointSource(CModelData& model, ModelItemRefStruct& ref);
bool FindMemberSource(CModelData& model, ModelItemRefStruct& ref);
bool FindMemberGroupSource(CModelData& model, ModelItemRefStruct& ref);

class CEditPaneQueries : public IEditPaneSelection, public IViewPeers {
public:
    // How the pane follows a Ctrl + click: selects a node (refilling the grid),
    // then shows the rows found in it (and raises the selection change).
    struct Navigation {
        std::function<void(int node)> selectNode;
        std::function<void(const std::vector<int>& rows)> showRows;
    };
    CEditPaneQueries(CApplication& app, CEditPaneTree& tree, CEditGridModel& grid, Navigation navigation);

    // ---- IEditPaneSelection
    int GetCurrentConfig() override;
    StringList GetSelectedMemberGroups() override;
    StringList GetSelectedJoints() override;
    void SetLimitList(LimitListRequest request, int n) override;
    int GetSection() override;
    StringList GetSelectedLines() override;
    int GetSelectedMemberCount() override;
    std::string GetSelectedMemberInfo() override;
    void SetDesignMemberGroup(const DesignedMemberGroup& design) override;
    void SetDesignMemberGroups(const std::vector<DesignedMemberGroup>& designs) override;
    void SetProperties(const StringList& lines) override;

    // ---- IViewPeers
    bool GetEditCurrentConfig(int& config) override;
    bool GetEditCurrentLoadCase(int& loadCase) override;
    bool GetMatchJoints(std::vector<std::uint16_t>& joints) override;
    bool GetMatchMembers(StringList& members) override;
    bool GetSelectedWindPanels(StringList& lines) override;
    // Ctrl + click in the main view: WM_EDIT_SELECTJOINT ... SELECTCONNECTIONGROUP.
    bool SelectInEditPane(int message, int config, const void* object) override;

    // ---- the selection's edits (also the pane's member operations)
    // One edit of the grid's section: every row in the file's order, each
    // selected row replaced by what `row` makes of it.
    bool ApplyRows(EditOperation lineType, int section, int action,
                   const std::function<StringList(int, const std::string&)>& row);

private:
    CApplication& app_;
    CEditPaneTree& tree_;
    CEditGridModel& grid_;
    Navigation navigation_;
};
