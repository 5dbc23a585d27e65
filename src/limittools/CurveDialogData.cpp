/*
 * Turns the edit pane's selected member-group lines into the numbers and texts of the two curve
 * dialogs. ResolveCurveSelection comes first; the common-number functions read the CurveSelection
 * it returns, and their result n then goes into the title and edit-text functions. Nothing is kept
 * between calls.
 */
#include "limittools/CurveDialogData.h"

#include "analysis/LimitResults.h"
#include "model/Body.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/NumberText.h"

CurveSelection ResolveCurveSelection(CModelData& model, int body, const StringList& groupLines)
{
    CurveSelection selection;
    selection.LineCount = groupLines.size();
    // A number below 1 never reaches the model. LineCount is already set at this point, so
    // CVACurveTitle can tell one line without a body from no single line.
    selection.Body = body >= 1 ? model.GetBody(body) : nullptr;
    if (!selection.Body) return selection;
    // Lines without a group are dropped, so Groups can be shorter than LineCount; the titles
    // therefore test both.
    for (const std::string& line : groupLines)
        if (CMemberGroup* group = selection.Body->FindMemberGroupByLine(line)) selection.Groups.push_back(group);
    return selection;
}

bool HasMembers(const CMemberGroup* group) { return group && group->Members && !group->Members->empty(); }

int CommonLimitCurve(const CurveSelection& selection)
{
    std::vector<int> numbers;
    for (const CMemberGroup* group : selection.Groups)
        if (HasMembers(group)) numbers.push_back(group->LimitCurve);
    return CommonCurveNumber(numbers);
}

int CommonCVASet(const CurveSelection& selection, CVASetType type)
{
    std::vector<int> numbers;
    for (const CMemberGroup* group : selection.Groups) {
        // A group without members must not turn a common number into a mixed one.
        if (!HasMembers(group)) continue;
        switch (type) {
        case CVASetType::Compression: numbers.push_back(group->CVACompressionCurve); break;
        case CVASetType::Tension: numbers.push_back(group->CVATensionCurve); break;
        case CVASetType::Fy: numbers.push_back(group->CVAFyCurve); break;
        }
    }
    return CommonCurveNumber(numbers);
}

std::string LimitCurveTitle(const CurveSelection& selection, int n)
{
    // A negative n, such as -1 for mixed, is written as "Curve 0".
    if (selection.Body && selection.LineCount == 1 && selection.Groups.size() == 1)
        return Format("Set Limit Curve, Member Group %s, Curve %d", selection.Groups[0]->MemberGroup.c_str(),
                      n < 0 ? 0 : n);
    return "Set Limit Curve";
}

std::string LimitCurveEditText(int n) { return n > 0 ? Format("%d", n) : std::string(); }

std::string CVACurveTitle(const CurveSelection& selection, const std::string& current)
{
    if (selection.LineCount == 1) {
        if (!selection.Body) return "Error - pModelData->GetBody(Body) failed";
        if (selection.Groups.size() == 1) return "Set CVA Curve, Member Group " + selection.Groups[0]->MemberGroup;
        return current;
    }
    return "Set CVA Curve";
}

std::string CVACurveEditText(int n, bool anySelected)
{
    if (n == -1) return std::string();
    if (n == 0 || !anySelected) return "0";
    return Format("%d", n);
}
