/*
 * Changes one position of the "Limit" list in selected member group lines and submits the section
 * as a single edit. ApplyLimitListRequest turns the request into a list position, takes the given
 * number or derives a curve from the group's slenderness, and lets SetLimitListItem rewrite each
 * chosen line. Zero as a value clears the position.
 */
#include "app/LimitCurveEdits.h"

#include "app/Application.h"
#include "app/ModelDocument.h"
#include "generation/Capacity.h"
#include "model/Body.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "modelfile/EditFileStruct.h"
#include "modelfile/LineKinds.h"

#include <algorithm>
#include <set>

// Positions count from 1 in the "Limit" list; 0 stands for an unknown request, which
// ApplyLimitListRequest refuses.
int LimitListItem(LimitListRequest request)
{
    switch (request) {
    case LimitListRequest::LimitCurve:
    case LimitListRequest::LimitCurveAuto: return 1;
    case LimitListRequest::CVACompression: return 2;
    case LimitListRequest::CVATension: return 5;
    case LimitListRequest::CVAFy: return 6;
    }
    return 0;
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The end of a line's record part: the blank of the trailing comment's "; /",
// or the line's end.
std::size_t RecordEnd(const std::string& line)
{
    const std::size_t slash = line.rfind('/');
    if (slash != std::string::npos && slash >= 2 && line[slash - 1] == ' ' && line[slash - 2] == ';') return slash - 1;
    return line.size();
}

std::string JoinElements(const StringList& elements)
{
    std::string list;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i > 0) list += ",";
        list += elements[i];
    }
    return list;
}

} // namespace

std::string SetLimitListItem(const std::string& line, int item, int value)
{
    // Setting position 2 to 5 turns "Limit = 3;" into "Limit = 3,5;", and setting it to 0 turns
    // that back into "Limit = 3;".
    if (item < 1) return line;
    const std::string text = value != 0 ? Format("%d", value) : std::string();
    const std::size_t end = RecordEnd(line);
    // Walk the items of the record part: [start, semi) each.
    std::size_t start = 0;
    while (start < end) {
        std::size_t semi = line.find(';', start);
        if (semi == std::string::npos || semi > end) semi = end;
        const std::size_t equals = line.find('=', start);
        // The equals sign has to lie inside this item; otherwise an item without one would borrow
        // the next item's.
        if (equals != std::string::npos && equals < semi &&
            ToUpper(Trim(std::string_view(line).substr(start, equals - start))) == "LIMIT") {
            StringList elements;
            SplitList(Trim(std::string_view(line).substr(equals + 1, semi - equals - 1)), elements);
            // The list grows to reach the position; empty elements left at its end are dropped
            // again below.
            if (elements.size() < static_cast<std::size_t>(item)) elements.resize(static_cast<std::size_t>(item));
            elements[static_cast<std::size_t>(item - 1)] = text;
            while (!elements.empty() && elements.back().empty()) elements.pop_back();
            if (elements.empty()) {
                // The whole item goes, with its ";" and the blanks in front of it.
                std::size_t from = start;
                while (from > 0 && IsBlank(line[from - 1])) --from;
                const std::size_t to = semi < line.size() && line[semi] == ';' ? semi + 1 : semi;
                // When the item opened the line, the blanks after it go too, so the rest does not
                // start with a blank.
                if (from == 0) {
                    std::size_t after = to;
                    while (after < line.size() && IsBlank(line[after])) ++after;
                    return line.substr(after);
                }
                return line.substr(0, from) + line.substr(to);
            }
            return line.substr(0, equals + 1) + " " + JoinElements(elements) + line.substr(semi);
        }
        start = semi + 1;
    }
    // Clearing a position in a line that has no "Limit" item leaves the line as it was.
    if (text.empty()) return line;
    // The positions in front stay empty: item 5 with value 2 gives "Limit = ,,,,2;".
    StringList elements(static_cast<std::size_t>(item));
    elements[static_cast<std::size_t>(item - 1)] = text;
    const std::string piece = "Limit = " + JoinElements(elements) + ";";
    // After the record's last item, before the comment.
    std::size_t at = end;
    if (end < line.size()) {
        // end is the blank of "; /": the new item goes after the ";".
        return line.substr(0, end) + " " + piece + line.substr(end);
    }
    while (at > 0 && IsBlank(line[at - 1])) --at;
    const std::string head = line.substr(0, at);
    // A last item without its ";" is closed first, so "G = A" becomes "G = A; Limit = 3;".
    const bool closed = !head.empty() && head.back() == ';';
    return head + (closed ? " " : (head.empty() ? "" : "; ")) + piece;
}

int AutoLimitCurveForSlenderness(double s)
{
    // The limits are tested from the highest down and are exclusive: 120 gives 13, 120.5 gives 18.
    if (s > 300.0) return 30;
    if (s > 150.0) return 29;
    if (s > 120.0) return 18;
    if (s > 90.0) return 13;
    return 3;
}

// Returns 0, which clears the position, for a missing or non-primary group, for MType 7 and
// without capacity data. Otherwise the larger of the two slenderness values decides.
int AutoLimitCurve(const CMemberGroup* group)
{
    if (!group || !group->IsPrimary() || group->MType == 7 || !group->Capacity) return 0;
    return AutoLimitCurveForSlenderness(std::max(group->Capacity->KLRx, group->Capacity->KLRz));
}

bool ApplyLimitListRequest(CApplication& app, int body, const StringList& selected, LimitListRequest request,
                           int n)
{
    const int item = LimitListItem(request);
    if (item == 0 || body < 1 || selected.empty()) return false;
    CModelDocument& document = app.Document();
    CBody* model = document.Model().GetBody(body);
    if (!model) return false;
    StringList lines;
    document.GetFileStrings(body, kSectionMemberGroup, lines);
    const std::set<std::string> chosen(selected.begin(), selected.end());
    // Each curve is decided on the model as it stands, before any line changes.
    bool any = false;
    for (std::string& line : lines) {
        // Lines are matched by their full text, so identical lines are all changed.
        if (!chosen.count(line)) continue;
        int value = n;
        // The group is looked up by the line's old text, so this has to precede the rewrite.
        if (request == LimitListRequest::LimitCurveAuto) value = AutoLimitCurve(model->FindMemberGroupByLine(line));
        line = SetLimitListItem(line, item, value);
        any = true;
    }
    if (!any) return false;
    EditFileStruct edit;
    edit.LineType = EditOperation::MemberGroupsLimitAndCva;
    edit.Body = body;
    // The complete section is passed on, unchanged lines included.
    edit.Lines = lines;
    edit.Config = -body;
    edit.Section = kSectionMemberGroup;
    edit.EditAction = 2;
    return app.ApplyEdit(edit);
}
