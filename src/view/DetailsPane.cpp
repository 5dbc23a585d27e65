/*
 * Keeps the detail mode of the pane and passes changes on to the main view. Button choices,
 * showing, hiding and a cleared model go through SetAndTell, which stores the mode and then calls
 * the view's callback if one is set; Reset stores it silently.
 */
#include "view/DetailsPane.h"

const std::vector<DetailsModeInfo>& CDetailsPaneState::Modes()
{
    static const std::vector<DetailsModeInfo> modes = {
        {kDetailsNone, "None", "Turn off Details", true},
        {kDetailsJointToJoint, "Measure joint to joint", "Display distance between two joints", false},
        {kDetailsJointToMember, "Measure joint to member", "Display distance between joint and member", false},
        {kDetailsAngle, "Measure angle", "Display angle between two members", true},
        {kDetailsJoint, "Joint", "Display joint information", false},
        {kDetailsMemberInfo, "Member info", "Display member information", false},
        {kDetailsCompression, "Compression", "Display member compression capacity information", false},
        {kDetailsTension, "Tension", "Display member tension capacity information", false},
        {kDetailsConnection, "Connection capacity", "Display member connection capacity information", false},
        {kDetailsClearance1, "Clearance 1", "Display conductor clearance information using method 1", false},
        {kDetailsClearance2, "Clearance 2", "Display conductor clearance information using method 2", true},
        {kDetailsMemberForce, "Member force", "Display member forces", false},
        {kDetailsDisplacements, "Displacements", "Display joint displacement information", false},
    };
    return modes;
}

void CDetailsPaneState::SetAndTell(int mode)
{
    // The mode is stored before the call, so a callback that asks for Mode() gets the new one.
    mode_ = mode;
    if (sendModeToView) sendModeToView(mode_);
}

void CDetailsPaneState::ChooseMode(int id) { SetAndTell(id); }

void CDetailsPaneState::Shown(bool shown)
{
    if (shown) {
        SetAndTell(saved_);
    } else {
        // The mode must be saved first, because SetAndTell overwrites mode_ with None.
        saved_ = mode_;
        SetAndTell(kDetailsNone);
    }
}

void CDetailsPaneState::Reset() { mode_ = kDetailsNone; }

bool CDetailsPaneState::HandleUpdate(int code)
{
    if (code == EVENT_MESSAGE_CLEAR_ALL) {
        SetAndTell(kDetailsNone);
        // False although the mode changed: the caller keeps the shown lines.
        return false;
    }
    return code == EVENT_MESSAGE_UPDATE;
}
