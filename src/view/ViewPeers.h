#pragma once
// The windows the main view asks for their current configuration and load
// case and for their selections, and the messages of a Ctrl + click to the
// edit pane.

#include "model/Common.h"

#include <cstdint>
#include <vector>

// Each answer is false when the window is not open; the default answers for a
// program without them.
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
