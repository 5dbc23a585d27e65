/*
 * Turns a section record into a field table and back, with value rows that change with the shape
 * code. One table pairs each code with its row names, and the current choice in the form's Code
 * list picks the entry, so labels, hints, checks, reading and writing all follow that one
 * selection. Reading fetches the row values from the record line; building writes the fields out
 * again and carries along the items it does not own. The section calculator's results enter
 * through the same rows: the code is set first, then the values are matched by row name.
 */
#include "records/SectionForm.h"

#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "modelfile/RecordFieldEditors.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

namespace {

// Positions in the form's field list, in the order SectionFormSpec pushes the fields. Value row r
// (from 0) is field sFirstRow + r, so the sixteen rows are fields 3 to 18; a field added to the
// spec before the rows must be added here too.
enum SectionField : std::size_t { sNumber, sDescription, sCode, sFirstRow };

// The first three characters of item are the code itself; the rest is text for the list.
struct CodeRows {
    const char* item;
    StringList rows;
};

// The dummy must stay first: no selection and an unknown code both fall back to the first entry. A
// row list may hold at most kSectionValueRows names, which angle reaches; a seventeenth would have
// no field to show it.
std::vector<CodeRows> MakeCodes()
{
    const StringList angle = {"Area", "X", "Y", "Ix", "Iy", "J", "Rx", "Ry", "Sx", "Sy", "Wind Width", "Leg1", "Leg2", "Th", "Rz", "b/t"};
    const StringList doubleAngle = {"Area", "Y", "Ix", "Iy", "J", "Rx", "Ry", "Sx", "Sy", "Wind Width", "Leg1", "Leg2", "Th", "b/t"};
    const StringList pipe = {"Area", "Ix", "Iy", "J", "Rx", "Ry", "Sx", "Sy", "Wind Width", "Th", "Width"};
    const StringList cruciform = {"Area", "Ix", "Iy", "J", "Rx", "Ry", "Sx", "Sy", "Wind Width", "Leg1", "Leg2", "Th", "b/t"};
    return {
        {"EDM - Dummy", {"Area", "Ix", "Iy", "J"}},
        {"ESW - Welded Single Angle", angle},
        {"ESE - Single Angle - Equal Legs", angle},
        {"ESU - Single Angle - Unequal Legs", angle},
        {"EDE - Double Angle Equal Legs", doubleAngle},
        {"EDL - Dbl Angle Long Legs Back to Back", doubleAngle},
        {"EDS - Double Angle Short Legs Back to Back", doubleAngle},
        {"EWF - Wide Flange", {"Area", "Ix", "Iy", "J", "Rx", "Ry", "Sx", "Sy", "Wind Width", "Depth", "bf", "tf", "tw"}},
        {"ECH - Channel", {"Area", "X", "Ix", "Iy", "J", "Rx", "Ry", "Sx", "Sy", "Wind Width", "Depth", "bf", "tf", "tw"}},
        {"ETE - Structural Tee", {"Area", "Y", "Ix", "Iy", "J", "Rx", "Ry", "Sx", "Sy", "Wind Width", "Depth", "bf", "tf", "tw"}},
        {"EPP - Pipe", pipe},
        {"ETS - Structural Tubing -Square", pipe},
        {"ETR - Structural Tubing Rectangular", {"Area", "Ix", "Iy", "J", "Rx", "Ry", "Sx", "Sy", "Wind Width", "Th", "Height", "Width"}},
        {"EBS - Bar - Square", {"Area", "Ix", "Iy", "J", "Rx", "Ry", "Sx", "Sy", "Wind Width", "Width"}},
        {"EBR - Bar - Rectangular", {"Area", "Ix", "Iy", "J", "Rx", "Ry", "Sx", "Sy", "Wind Width", "Height", "Width"}},
        {"EGY - Guy Wire", {"Area", "Wind Width", "Th", "RBS"}},
        {"E4C - 4 Angle Cruciform", cruciform},
        {"E2C - 2 Angle Cruciform", cruciform},
        {"MSE - Metric Single Angle - Equal Legs", angle},
        {"MDE - Metric Double Angle Equal Legs", doubleAngle},
    };
}

// Built on the first call and kept, so the references to row lists handed out by RowsOf and
// SectionRowNames stay valid.
const std::vector<CodeRows>& Codes()
{
    static const std::vector<CodeRows> codes = MakeCodes();
    return codes;
}

// Besides the hints, the keys here are the source of OwnKeywords. A row name added to MakeCodes
// must be added here as well, or BuildSection would write its item from the row and then again as
// an item it does not own.
const std::map<std::string, std::string>& RowHints()
{
    static const std::map<std::string, std::string> hints = {
        {"Area", "Area=sq inches"}, {"X", "X=inch"},         {"Y", "Y=inch"},         {"Ix", "Ix=in^4"},
        {"Iy", "Iy=in^4"},          {"J", "J=inch"},         {"Rx", "Rx=inch"},       {"Ry", "Ry=inch"},
        {"Sx", "Sx=in^3"},          {"Sy", "Sy=in^3"},       {"Wind Width", "Wind Width=inch"},
        {"Leg1", "Leg1=inch"},      {"Leg2", "Leg2=inch"},   {"Th", "Th=inch"},       {"Rz", "Rz=inch"},
        {"b/t", "b/t="},            {"Depth", "Depth=inch"}, {"bf", "bf=inch"},       {"tf", "tf=inch"},
        {"tw", "tw=inch"},          {"Height", "Height=inch"}, {"Width", "Width=inch"}, {"RBS", "RBS=kips"},
    };
    return hints;
}

// The keywords the section's own fields read, upper case: every row's, whatever the code.
const std::set<std::string>& OwnKeywords()
{
    static const std::set<std::string> keywords = [] {
        std::set<std::string> own = {"SECTION", "DESCRIPTION", "CODE"};
        for (const auto& [name, hint] : RowHints()) own.insert(ToUpper(SectionRowKeyword(name)));
        return own;
    }();
    return keywords;
}

// A negative selection means nothing is picked in the list and counts as entry 0, the dummy.
std::size_t CodeIndex(const CRecordForm& form)
{
    const int selection = std::get<CComboFieldModel>(form.Field(sCode)).Selection;
    return selection < 0 ? 0 : static_cast<std::size_t>(selection);
}

const StringList& RowsOf(const CRecordForm& form) { return Codes()[std::min(CodeIndex(form), Codes().size() - 1)].rows; }

// The name of value row r (from 0) under the form's code; "" for a hidden row.
std::string RowName(const CRecordForm& form, std::size_t row)
{
    const StringList& rows = RowsOf(form);
    return row < rows.size() ? rows[row] : std::string();
}

bool IsRow(std::size_t field) { return field >= sFirstRow && field < sFirstRow + kSectionValueRows; }

// An empty value gives an empty item, which BuildSection skips, so a blank field leaves no keyword
// behind. "WW" with "3.5" gives "WW = 3.5;".
std::string Item(const std::string& key, const std::string& value)
{
    return value.empty() ? std::string() : key + " = " + value + ";";
}

// Runs as the form's afterRead step, because which keyword a row reads depends on the code. Hidden
// rows are emptied, so no value of an earlier record lingers in them.
void ReadRows(CRecordForm& form)
{
    for (std::size_t row = 0; row < kSectionValueRows; ++row) {
        const std::string name = RowName(form, row);
        std::get<CEditFieldModel>(form.Field(sFirstRow + row)).Text =
            name.empty() ? std::string() : GetKeyValue(SectionRowKeyword(name), form.Line(), 0, std::string());
    }
}

// Writes the fixed fields, then the rows the code shows, then the old line's other items, and last
// the comment. The old line is still needed here, as the form has no field for those items or for
// the comment.
std::string BuildSection(CRecordForm& form)
{
    StringList items = {Item("Section", form.Value("Section")), Item("Description", form.Value("Description")),
                        Item("Code", form.Code(sCode))};
    for (std::size_t row = 0; row < kSectionValueRows; ++row) {
        const std::string name = RowName(form, row);
        if (!name.empty()) items.push_back(Item(SectionRowKeyword(name), Trim(form.Text(sFirstRow + row))));
    }
    // Items no field reads stay as they stood.
    StringList old;
    SplitRecord(form.Line(), old);
    std::string key;
    std::string value;
    for (const std::string& item : old) {
        SplitKeyValue(item, key, value);
        const std::string upper = ToUpper(Trim(key));
        // Keywords of every code's rows are dropped, not just those of the current one. After a
        // change from an angle to a pipe, the old Leg1 item therefore disappears instead of
        // surviving as an unknown item. The "/" key is skipped because the comment is appended
        // separately below.
        if (upper != "/" && !OwnKeywords().count(upper)) items.push_back(item + ";");
    }
    std::string line;
    for (const std::string& item : items) {
        if (item.empty()) continue;
        if (!line.empty()) line += ' ';
        line += item;
    }
    const std::string comment = Trim(RecordComment(form.Line()));
    if (!comment.empty()) line += " /" + comment;
    return line;
}

} // namespace

// Same order as Codes(), which CodeIndex relies on: the selection in this list is used directly as
// an index into that table.
const StringList& SectionCodeItems()
{
    static const StringList items = [] {
        StringList list;
        for (const CodeRows& code : Codes()) list.push_back(code.item);
        return list;
    }();
    return items;
}

// Compares only the first three characters, ignoring case, so "ewf" and "EWF - Wide Flange" find
// the same rows.
const StringList& SectionRowNames(const std::string& code)
{
    for (const CodeRows& rows : Codes())
        if (ToUpper(std::string(rows.item).substr(0, 3)) == ToUpper(code.substr(0, 3))) return rows.rows;
    return Codes().front().rows;
}

// ReadRows, BuildSection and OwnKeywords all go through this mapping, which keeps the keyword
// read, written and recognised as owned the same.
std::string SectionRowKeyword(const std::string& name)
{
    if (name == "Wind Width") return "WW";
    if (name == "b/t") return "bt";
    return name;
}

RecordFormSpec SectionFormSpec()
{
    RecordFormSpec formSpec;
    formSpec.title = "Section";
    formSpec.operation = EditOperation::Sections;
    FieldSpec number;
    number.key = "Section";
    number.label = "Section";
    number.kind = FieldKind::Integer;
    number.rule.min = 20000;
    number.rule.max = 65000;
    number.hint = "Section=Enter the section number (20000 to 65000)";
    number.flags = kFieldEditOnly;
    formSpec.fields.push_back(number);
    FieldSpec description;
    description.key = "Description";
    description.label = "Description";
    description.kind = FieldKind::Comment;
    description.rule.maxChars = 22;
    description.hint = "Description=Enter the section description (22 chars maximum)";
    formSpec.fields.push_back(description);
    FieldSpec code;
    code.key = "Code";
    code.label = "Code";
    code.kind = FieldKind::Choice;
    code.items = SectionCodeItems();
    // The code list runs parallel to the items: "EPP - Pipe" is paired with "EPP".
    for (const std::string& item : code.items) code.codes.push_back(item.substr(0, 3));
    formSpec.fields.push_back(code);
    // The rows get placeholder keys and labels, since their real names are known only once a code
    // is chosen; ReadRows and BuildSection supply the keywords, labelOf the labels.
    for (int row = 1; row <= kSectionValueRows; ++row) {
        FieldSpec value;
        value.key = "#Row" + std::to_string(row);
        value.label = "Static " + std::to_string(row);
        value.kind = FieldKind::Number;
        value.rule = FieldRule{false, true, false};
        formSpec.fields.push_back(value);
    }
    formSpec.afterRead = ReadRows;
    formSpec.buildLine = BuildSection;
    // Asked of the form's current state, so a new code shows and hides rows without rebuilding the
    // spec.
    formSpec.shown = [](const CRecordForm& form, std::size_t field) {
        return !IsRow(field) || !RowName(form, field - sFirstRow).empty();
    };
    formSpec.labelOf = [](const CRecordForm& form, std::size_t field) {
        return IsRow(field) ? RowName(form, field - sFirstRow) : std::string();
    };
    formSpec.hintOf = [](const CRecordForm& form, std::size_t field) {
        if (!IsRow(field)) return std::string();
        const auto hint = RowHints().find(RowName(form, field - sFirstRow));
        return hint == RowHints().end() ? std::string() : hint->second;
    };
    // The description may hold "/" ("L3x3x1/4") but not be empty; the rows the
    // code shows need a number, zero allowed; the hidden ones are not written.
    FieldCondition described;
    described.after = [](CRecordForm& form) -> FormRefusal {
        auto& edit = std::get<CEditFieldModel>(form.Field(sDescription));
        if (!edit.ValidateNotEmpty()) return {static_cast<int>(sDescription), edit.LastRefusal};
        return {};
    };
    formSpec.conditions.push_back({static_cast<int>(sDescription), described});
    // One condition for each row, tied to whether the code names that row at the time of the
    // check. The row number is captured by value because the condition outlives the loop.
    for (std::size_t row = 0; row < kSectionValueRows; ++row) {
        FieldCondition shown;
        shown.when = [row](const CRecordForm& form) { return !RowName(form, row).empty(); };
        formSpec.conditions.push_back({static_cast<int>(sFirstRow + row), shown});
    }
    FormButton calculate;
    calculate.label = "Calculate...";
    // Must match the name RunWindowStep compares with; the dialog calls a button's action only
    // when this name is empty.
    calculate.windowStep = "SectionCalculator";
    formSpec.buttons.push_back(calculate);
    return formSpec;
}

std::string FillSectionFromCalculator(CRecordForm& form, const SectionRecordValues& v)
{
    constexpr double kNone = std::numeric_limits<double>::max();
    // The largest double marks a value that was not computed. Area is tested before the form is
    // touched, so a refusal leaves it as it was; in other values the mark only blanks their own
    // row.
    if (v.Area >= kNone)
        return "The section calculator could not calculate this section's properties (its dimensions fail its "
               "checks): nothing was filled.";
    std::string code;
    double leg2 = v.Leg2;
    switch (v.shapeType) {
    // A leg above 10 decides first, even with equal legs: 12 x 12 gives ESW, 10 x 10 ESE and 4 x 3
    // ESU.
    case SectionSingleAngle: code = v.Leg1 > 10.0 || v.Leg2 > 10.0 ? "ESW" : v.Leg1 == v.Leg2 ? "ESE" : "ESU"; break;
    // Leg1 5 with Leg2 3 gives EDL, 3 with 5 gives EDS, and equal legs give EDE.
    case SectionDoubleAngle: code = v.Leg1 == v.Leg2 ? "EDE" : v.Leg1 > v.Leg2 ? "EDL" : "EDS"; break;
    case SectionWideFlange: code = "EWF"; break;
    case SectionStructuralTee: code = "ETE"; break;
    case SectionStructuralTube: code = v.A == v.B ? "ETS" : "ETR"; break;
    case SectionPipe: code = "EPP"; break;
    case SectionRectangle: code = v.A == v.B ? "EBS" : "EBR"; break;
    case SectionChannel: code = "ECH"; break;
    // This shape and the two cruciforms below take the first leg for both leg rows; v.Leg2 is not
    // used.
    case SectionBentPlate: code = "ESE"; leg2 = v.Leg1; break;
    case SectionTwoAngleCruciform: code = "E2C"; leg2 = v.Leg1; break;
    case SectionFourAngleCruciform: code = "E4C"; leg2 = v.Leg1; break;
    default: return "The section calculator's shape has no section code: nothing was filled.";
    }
    const bool pipe = v.shapeType == SectionPipe;
    // Keys are the row names of MakeCodes, spelled alike. A pipe's wall is half the difference of
    // its diameters, so D1 4.5 and D2 4.0 give Th 0.25, and its Width is D1.
    const std::map<std::string, double> values = {
        {"Area", v.Area}, {"X", v.Cgx}, {"Y", v.Cgy}, {"Ix", v.Ix}, {"Iy", v.Iy}, {"J", v.J}, {"Rx", v.Rx},
        {"Ry", v.Ry}, {"Rz", v.Rz}, {"Sx", v.Sx}, {"Sy", v.Sy}, {"Wind Width", v.WindWidth}, {"Leg1", v.Leg1},
        {"Leg2", leg2}, {"Th", pipe ? (v.D1 - v.D2) / 2.0 : v.Th}, {"b/t", v.BOverT}, {"Depth", v.D}, {"bf", v.Bf},
        {"tf", v.Tf}, {"tw", v.Tw}, {"Height", v.A}, {"Width", pipe ? v.D1 : v.B},
    };
    // The code has to be set before the rows are filled, because RowName reads it back from the
    // form.
    const StringList& items = SectionCodeItems();
    for (std::size_t k = 0; k < items.size(); ++k)
        if (items[k].substr(0, 3) == code) form.SetText(sCode, items[k]);
    for (std::size_t row = 0; row < kSectionValueRows; ++row) {
        const std::string name = RowName(form, row);
        const auto value = values.find(name);
        // A property the calculator does not give for the shape stays empty.
        const bool given = value != values.end() && value->second < kNone;
        // Six significant digits with trailing zeros kept: 1.5 becomes "1.50000". Hidden rows have
        // an empty name, find no value and are cleared.
        form.SetText(sFirstRow + row, given ? Format("%#6.6g", value->second) : std::string());
    }
    return {};
}
