#pragma once
// What the Set Limit Curve and Set CVA Curve dialogs show for the member-group
// rows selected in the edit pane, without a window: the groups of the selected
// body behind the selected lines, their common curve or data-set number, the
// title and the curve edit's text. The curves themselves come from
// analysis/LimitResults.h.

#include "model/Common.h"

#include <string>
#include <vector>

class CBody;
class CMemberGroup;
class CModelData;

// The selection as the dialogs read it.
struct CurveSelection {
    CBody* Body = nullptr;               // the selected body; null when none
    std::size_t LineCount = 0;           // selected member-group lines
    std::vector<CMemberGroup*> Groups;   // the body's groups behind them, in line order
};
// body: minus the edit pane's current-config answer.
CurveSelection ResolveCurveSelection(CModelData& model, int body, const StringList& groupLines);

// The CVA data set types of the type combo, in its order.
enum class CVASetType : int { Compression = 0, Tension = 1, Fy = 2 };

// Whether a group is there and has members.
bool HasMembers(const CMemberGroup* group);

// The common number of the groups that have members: 0 none, -1 mixed.
int CommonLimitCurve(const CurveSelection& selection);
int CommonCVASet(const CurveSelection& selection, CVASetType type);

// "Set Limit Curve, Member Group %s, Curve %d" with one selected line whose
// group is found, else "Set Limit Curve"; n is the common curve number.
std::string LimitCurveTitle(const CurveSelection& selection, int n);
// The curve edit: n formatted, empty when n <= 0.
std::string LimitCurveEditText(int n);

// "Set CVA Curve, Member Group %s" with one selected line in a selected body
// (current when its group is not found), "Error - pModelData->GetBody(Body)
// failed" with one line and no body, else "Set CVA Curve".
std::string CVACurveTitle(const CurveSelection& selection, const std::string& current);
// The CVA curve edit: empty for mixed (-1), "0" for 0 or without a selected
// row, else n.
std::string CVACurveEditText(int n, bool anySelected);
