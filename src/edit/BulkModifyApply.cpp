// OK of bulk modify: each selected line read by its kind's record reader, the
// changed rows applied to the record's fields, and the record written back by
// its kind's writer; the legs' changed rows as leg property lines.
#include "edit/BulkModify.h"

#include "model/Joint.h"
#include "model/JointLoad.h"
#include "model/Ladder.h"
#include "model/LoadCase.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/MemberGroupFieldRules.h"
#include "model/NumberText.h"
#include "model/Plate.h"
#include "model/Platform.h"
#include "model/RecordTokenizer.h"
#include "model/Support.h"
#include "model/VStringLoad.h"
#include "model/WindPanel.h"
#include "model/WireAttachment.h"
#include "model/WireLoad.h"
#include "modelfile/JointRecords.h"
#include "modelfile/LadderPlatformRecords.h"
#include "modelfile/LoadCaseRecord.h"
#include "modelfile/LoadRecords.h"
#include "modelfile/LineKinds.h"
#include "modelfile/MemberGroupRecord.h"
#include "modelfile/RecordItems.h"
#include "modelfile/MemberRecord.h"
#include "modelfile/PlateRecord.h"
#include "modelfile/RecordFieldEditors.h"
#include "modelfile/SupportRecord.h"
#include "modelfile/WindRecords.h"
#include "records/RecordKinds.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace {

using Changes = std::vector<ModifyInfoStruct>;

// The changed row for a record key (index), matched without regard to case;
// null when that row was not changed (the record keeps its value).
const ModifyInfoStruct* Find(const Changes& changes, const char* key, int index = 0)
{
    const std::string upper = ToUpper(key);
    for (const ModifyInfoStruct& change : changes)
        if (change.Index == index && ToUpper(change.Key) == upper) return &change;
    return nullptr;
}

void Text(const Changes& c, const char* key, int index, std::string& field, bool listElement = false)
{
    if (const ModifyInfoStruct* m = Find(c, key, index)) ParseCellText(field, m->Value, m->Label, listElement);
}

void Real(const Changes& c, const char* key, int index, double& field, double emptyValue = 0.0)
{
    if (const ModifyInfoStruct* m = Find(c, key, index)) ParseCellReal(field, m->Value, emptyValue, m->Label);
}

void UShort(const Changes& c, const char* key, int index, std::uint16_t& field)
{
    if (const ModifyInfoStruct* m = Find(c, key, index)) ParseCellUShort(field, m->Value, m->Label);
}

void Int(const Changes& c, const char* key, int index, int& field)
{
    if (const ModifyInfoStruct* m = Find(c, key, index)) ParseCellInt(field, m->Value, m->Label);
}

void Bool(const Changes& c, const char* key, int index, int& field)
{
    if (const ModifyInfoStruct* m = Find(c, key, index)) ParseCellBool(field, m->Value, m->Label);
}

// A choice row: the field takes the code of the option the cell holds; any
// other text (the empty option included) leaves it as it is.
template <class T>
void Choice(const Changes& c, const char* key, int index, T& field,
            std::initializer_list<std::pair<const char*, T>> options, bool noCase = false)
{
    const ModifyInfoStruct* m = Find(c, key, index);
    if (!m) return;
    const std::string text = Trim(m->Value);
    for (const auto& [option, code] : options) {
        if (text == option || (noCase && ToUpper(text) == ToUpper(option))) {
            field = code;
            return;
        }
    }
}

// A slope joint: 65535 when not set, which an emptied cell gives back.
void SlopeJoint(const Changes& c, int index, std::uint16_t& field)
{
    const ModifyInfoStruct* m = Find(c, "SJ", index);
    if (!m) return;
    if (Trim(m->Value).empty()) {
        field = kNoSlopeJoint;
        return;
    }
    std::uint16_t value = field == kNoSlopeJoint ? 0 : field;
    ParseCellUShort(value, m->Value, m->Label);
    field = value;
}

std::string NewComment(const Changes& c, const std::string& line)
{
    std::string comment = CommentOfLine(line);
    if (const ModifyInfoStruct* m = Find(c, "/")) ParseCellComment(comment, m->Value, m->Label);
    return comment;
}

// The line with only what the changes changed: the items whose written value
// differs between the record as read and as changed are set in place, every
// other byte of the line (items no writer knows, unchanged values' own text)
// stays; then the comment, when the user changed it.
template <class Record, class Write>
std::string Finish(const std::string& line, const Record& before, const Record& after, const std::string& comment,
                   Write write)
{
    std::string merged = MergeRecordLine(line, write(before, std::string()), write(after, std::string()));
    if (comment != CommentOfLine(line)) merged = SetRecordComment(merged, comment);
    return merged;
}

template <class Record, class Parse, class Apply, class Write>
std::string Rewrite(const std::string& line, const Changes& c, Parse parse, Apply apply, Write write)
{
    std::unique_ptr<Record> record = parse(line);
    const Record before = *record;
    apply(*record);
    return Finish(line, before, *record, NewComment(c, line), write);
}

std::string ModifyLoadCaseLine(const std::string& line, const Changes& c)
{
    return Rewrite<CLoadCase>(
        line, c, [](const std::string& l) { return ParseLoadCaseLine(l); },
        [&c](CLoadCase& r) {
            Text(c, "Load Case", 0, r.LoadCase);
            Real(c, "Angle", 0, r.Angle);
            Real(c, "Vel", 0, r.Vel);
            // "None" exactly; the wind types in any letter case.
            Choice<std::int32_t>(c, "Type", 0, r.Type, {{"None", 0}});
            Choice<std::int32_t>(c, "Type", 0, r.Type,
                                 {{"QVR", 1}, {"NESC 250B", 2}, {"NESC 250C", 3}, {"NESC 250D", 4}, {"ASCE74 Exp B", 5},
                                  {"ASCE74 Exp C", 6}, {"ASCE74 Exp D", 7}},
                                 true);
            Text(c, "Profile", 0, r.Profile);
            Real(c, "DLF", 0, r.DLF, kMissingValue);
            Real(c, "DLFX", 0, r.DLFX, kMissingValue);
            Real(c, "DLFY", 0, r.DLFY, kMissingValue);
            Real(c, "DLFZ", 0, r.DLFZ, kMissingValue);
        },
        [](const CLoadCase& r, const std::string& comment) { return FormatLoadCaseLine(r, comment); });
}

std::string ModifyJointLine(const std::string& line, const Changes& c)
{
    return Rewrite<CJoint>(
        line, c, [](const std::string& l) { return ParseJointLine(l, 1); },
        [&c](CJoint& r) {
            UShort(c, "Joint", 0, r.Joint);
            UShort(c, "ICD", 0, r.ICD);
            // An emptied coordinate or slope value is absent, not 0 (which would move the joint).
            Real(c, "X", 0, r.X, kMissingValue);
            Real(c, "Y", 0, r.Y, kMissingValue);
            Real(c, "Z", 0, r.Z, kMissingValue);
            Real(c, "R", 0, r.R, kMissingValue);
            Real(c, "D", 0, r.D, kMissingValue);
            SlopeJoint(c, 1, r.SJ[0]);
            SlopeJoint(c, 2, r.SJ[1]);
        },
        [](const CJoint& r, const std::string& comment) { return FormatJointLine(r, comment); });
}

std::string ModifyWireAttachmentLine(const std::string& line, const Changes& c)
{
    return Rewrite<CWireAttachment>(
        line, c, [](const std::string& l) { return ParseWireAttachmentLine(l, 1); },
        [&c](CWireAttachment& r) {
            Text(c, "Wire Attachment", 0, r.WireAttachment);
            if (const ModifyInfoStruct* m = Find(c, "Type", 0)) {
                const std::string text = Trim(m->Value);
                for (const AttachmentTypeEntry& type : AttachmentTypes())
                    if (text == type.text) {
                        r.Type = type.code;
                        break;
                    }
            }
            UShort(c, "Jnt1", 0, r.Jnt1);
            UShort(c, "Jnt2", 0, r.Jnt2);
            UShort(c, "Jnt3", 0, r.Jnt3);
            UShort(c, "Jnt4", 0, r.Jnt4);
            Real(c, "Angle", 0, r.Angle);
            Real(c, "H", 0, r.H);
        },
        [](const CWireAttachment& r, const std::string& comment) { return FormatWireAttachmentLine(r, comment); });
}

std::string ModifyMemberLine(const std::string& line, const Changes& c)
{
    return Rewrite<CMember>(
        line, c, [](const std::string& l) { return ParseMemberLine(l, 1); },
        [&c](CMember& r) {
            Text(c, "Member", 0, r.Member);
            Int(c, "IQ", 0, r.IQ);
            UShort(c, "JtA", 0, r.JtA);
            UShort(c, "JtB", 0, r.JtB);
            if (const ModifyInfoStruct* m = Find(c, "RelA")) ParseCellRelease(r.RelA, m->Value, m->Label);
            if (const ModifyInfoStruct* m = Find(c, "RelB")) ParseCellRelease(r.RelB, m->Value, m->Label);
            Real(c, "Beta", 0, r.Beta);
            Real(c, "IT", 0, r.IT);
        },
        [](const CMember& r, const std::string& comment) { return FormatMemberLine(r, comment); });
}

std::string ModifyPlateLine(const std::string& line, const Changes& c)
{
    return Rewrite<CPlate>(
        line, c, [](const std::string& l) { return ParsePlateLine(l, 1); },
        [&c](CPlate& r) {
            for (int i = 1; i <= 8; ++i) UShort(c, "Plate", i, r.Plate[i - 1]);
        },
        [](const CPlate& r, const std::string& comment) { return FormatPlateLine(r, comment); });
}

// One braced length per axis: the kind a changed row gives (the last the analysis
// applies, where rows give several) drops the axis's other kinds from the record
// and, with their Y forms, from the line, as the compression page writes one kind.
// Returns the kind given per axis (-1: none).
std::array<int, 2> GivenBracings(const Changes& c, CMemberGroup& r)
{
    std::array<int, 2> given = {-1, -1};
    const auto& axes = BracingAxes();
    for (std::size_t a = 0; a < axes.size(); ++a) {
        double& length = a == 0 ? r.Lx : r.Lz;
        double& ratio = a == 0 ? r.Kx : r.Kz;
        std::uint16_t(&joints)[2] = a == 0 ? r.Jtx : r.Jtz;
        for (const BracingKind kind : BracingPrecedence()) {
            const ModifyInfoStruct* m = Find(c, axes[a].keywords[static_cast<std::size_t>(kind)]);
            if (!m || Trim(m->Value).empty() || Trim(m->Value) == "varies") continue;
            const bool holds = kind == BracingKind::Length  ? length > 0.0
                               : kind == BracingKind::Ratio ? ratio > 0.0
                                                            : joints[0] != 0 && joints[1] != 0;
            if (holds) given[a] = static_cast<int>(kind);
        }
        if (given[a] < 0) continue;
        const auto kind = static_cast<BracingKind>(given[a]);
        if (kind != BracingKind::Length) length = 0.0;
        if (kind != BracingKind::Ratio) ratio = 0.0;
        if (kind != BracingKind::Joints) joints[0] = joints[1] = 0;
    }
    return given;
}

std::string DropOtherBracings(std::string line, const std::array<int, 2>& given)
{
    const auto& axes = BracingAxes();
    for (std::size_t a = 0; a < axes.size(); ++a) {
        if (given[a] < 0) continue;
        for (int k = 0; k < kBracingKindCount; ++k) {
            const char* y = axes[a].yKeywords[static_cast<std::size_t>(k)];
            if (y) line = MergeRecordLine(line, std::string(y) + " = 0;", std::string());
            if (k == given[a]) continue;
            line = MergeRecordLine(line, std::string(axes[a].keywords[static_cast<std::size_t>(k)]) + " = 0;",
                                   std::string());
        }
    }
    return line;
}

// One equation mode: an Eq given (Auto or a connection code) drops the direct
// equations, which it overrides in the analysis; a direct equation given drops the
// Eq, as the compression page writes one mode. Returns the mode given (-1: none).
int GivenEquationMode(const Changes& c, CMemberGroup& r)
{
    const auto given = [&c](const char* key) {
        const ModifyInfoStruct* m = Find(c, key);
        return m && !Trim(m->Value).empty() && Trim(m->Value) != "varies";
    };
    int mode = -1;
    if ((given("Eqx") && r.Eqx != 0) || (given("Eqz") && r.Eqz != 0)) mode = static_cast<int>(EquationMode::Direct);
    if (given("Eq") && r.Eq != 0) mode = static_cast<int>(r.Eq == 1 ? EquationMode::Auto : EquationMode::Connections);
    if (mode == static_cast<int>(EquationMode::Direct)) r.Eq = 0;
    else if (mode >= 0) r.Eqx = r.Eqz = 0;
    return mode;
}

std::string DropOtherEquations(std::string line, int mode, const Changes& c)
{
    if (mode < 0) return line;
    // The Y form reads as the Z equation: it goes with any mode given but a direct Z kept.
    if (mode != static_cast<int>(EquationMode::Direct) || Find(c, "Eqz"))
        line = MergeRecordLine(line, "Eqy = 0;", std::string());
    if (mode == static_cast<int>(EquationMode::Direct)) return MergeRecordLine(line, "Eq = 0;", std::string());
    return MergeRecordLine(line, "Eqx = 0; Eqz = 0;", std::string());
}

std::string ModifyMemberGroupLine(const std::string& line, const Changes& c)
{
    std::array<int, 2> bracings = {-1, -1};
    int equations = -1;
    const std::string written = Rewrite<CMemberGroup>(
        line, c, [](const std::string& l) { return ParseMemberGroupLine(l, 1); },
        [&c, &bracings, &equations](CMemberGroup& r) {
            Text(c, "Member Group", 0, r.MemberGroup);
            if (const ModifyInfoStruct* m = Find(c, "MType"); m && Trim(m->Value) != "varies")
                r.MType = GetMemberTypeCode(Trim(m->Value));
            Text(c, "Section", 0, r.SectionName);
            // A material option is "number - description": its number is the value.
            if (const ModifyInfoStruct* m = Find(c, "Mat"); m && Trim(m->Value) != "varies")
                r.Mat = StringToUShort(Trim(m->Value));
            Text(c, "Cont", 0, r.Cont);
            if (const ModifyInfoStruct* m = Find(c, "Jtx")) ParseCellJointPair(r.Jtx, m->Value, m->Label);
            if (const ModifyInfoStruct* m = Find(c, "Jtz")) ParseCellJointPair(r.Jtz, m->Value, m->Label);
            Real(c, "Lx", 0, r.Lx);
            Real(c, "Lz", 0, r.Lz);
            Real(c, "kx", 0, r.Kx);
            Real(c, "kz", 0, r.Kz);
            Bool(c, "2LX", 0, r.TwoLX);
            if (const ModifyInfoStruct* m = Find(c, "Eq"); m && Trim(m->Value) != "varies") {
                r.Eq = 0;
                for (int code = 1; code <= 10; ++code)
                    if (Trim(m->Value) == EquationText(code)) r.Eq = code;
            }
            UShort(c, "Eqx", 0, r.Eqx);
            UShort(c, "Eqz", 0, r.Eqz);
            Bool(c, "NI", 0, r.NI);
            Bool(c, "PT", 0, r.PT);
            Bool(c, "TO", 0, r.TO);
            Bool(c, "NoSum", 0, r.NoSum);
            Text(c, "Design", 0, r.Design);
            // An emptied outstanding leg is not given (-1), as when the line has none.
            if (const ModifyInfoStruct* m = Find(c, "OLeg")) {
                if (Trim(m->Value).empty()) r.OLeg = -1;
                else ParseCellInt(r.OLeg, m->Value, m->Label);
            }
            Real(c, "Holes", 0, r.Holes);
            Text(c, "Bolt", 1, r.Bolt, true);
            UShort(c, "Bolt", 2, r.BoltCount);
            UShort(c, "Bolt", 3, r.ShearPlanes);
            UShort(c, "Bolt", 4, r.BearingSurfaces);
            for (int i = 1; i <= 5; ++i) Real(c, "Rupture", i, r.Rupture[i - 1]);
            UShort(c, "Limit", 1, r.LimitCurve);
            UShort(c, "Limit", 2, r.CVACompressionCurve);
            Real(c, "Limit", 3, r.LimitCompressionCapacity);
            Real(c, "Limit", 4, r.LimitTensionCapacity);
            UShort(c, "Limit", 5, r.CVATensionCurve);
            UShort(c, "Limit", 6, r.CVAFyCurve);
            if (const ModifyInfoStruct* m = Find(c, "Windwidth")) {
                ParseCellReal(r.WindWidth, m->Value, 0.0, m->Label);
                const std::string text = Trim(m->Value);
                if (text != "varies") r.WindWidthGiven = text.empty() ? 0 : 1;
            }
            // A group turned redundant without a redundant name takes the default one.
            if (IsRedundantMemberType(r.MType) && Trim(r.Redundant).empty()) r.Redundant = kDefaultRedundant;
            bracings = GivenBracings(c, r);
            equations = GivenEquationMode(c, r);
        },
        [](const CMemberGroup& r, const std::string& comment) { return FormatMemberGroupLine(r, comment); });
    return DropOtherEquations(DropOtherBracings(written, bracings), equations, c);
}

std::string ModifyWindPanelLine(const std::string& line, const Changes& c)
{
    return Rewrite<CWindPanel>(
        line, c, [](const std::string& l) { return ParseWindPanelLine(l); },
        [&c](CWindPanel& r) {
            for (int i = 1; i <= 4; ++i) UShort(c, "Wind Panel", i, r.WindPanel[i - 1]);
            for (int i = 1; i <= 8; ++i) UShort(c, "LdJnt", i, r.LdJnt[i - 1]);
            Choice<std::uint16_t>(c, "Inc", 0, r.Inc,
                                  {{"Both", 0}, {"Bottom Only", 1}, {"Top Only", 2}, {"None", 3}, {"Solid", 4}, {"Guy", 5}});
            for (int i = 1; i <= 3; ++i) Real(c, "WAF", i, r.WAF[i - 1]);
            Choice<std::int32_t>(c, "Dir", 0, r.Dir, {{"Transverse", 0}, {"Longitudinal", 1}});
        },
        [](const CWindPanel& r, const std::string& comment) { return FormatWindPanelLine(r, comment); });
}

std::string ModifyLadderLine(const std::string& line, const Changes& c)
{
    return Rewrite<CLadder>(
        line, c, [](const std::string& l) { return ParseLadderLine(l); },
        [&c](CLadder& r) {
            UShort(c, "Ladder", 1, r.Jnt1);
            UShort(c, "Ladder", 2, r.Jnt2);
            // An emptied unit weight leaves its place empty: the default weight.
            Real(c, "Ladder", 3, r.UnitWeight, -1.0);
            Real(c, "Ladder", 4, r.Orientation);
        },
        [](const CLadder& r, const std::string& comment) { return FormatLadderLine(r, comment); });
}

std::string ModifyPlatformLine(const std::string& line, const Changes& c)
{
    return Rewrite<CPlatform>(
        line, c, [](const std::string& l) { return ParsePlatformLine(l); },
        [&c](CPlatform& r) {
            UShort(c, "Platform", 1, r.Jnt1);
            UShort(c, "Platform", 2, r.Jnt2);
            Real(c, "Platform", 3, r.UnitWeight, -1.0);
            Choice<int>(c, "Platform", 4, r.Railing, {{"Include Railing", 1}, {"Do not include railing", 0}});
        },
        [](const CPlatform& r, const std::string& comment) { return FormatPlatformLine(r, comment); });
}

std::string ModifySupportLine(const std::string& line, const Changes& c)
{
    return Rewrite<CSupport>(
        line, c, [](const std::string& l) { return ParseSupportLine(l); },
        [&c](CSupport& r) {
            UShort(c, "Support", 0, r.Support);
            Choice<std::uint16_t>(c, "Type", 0, r.Type, {{"Pin", 1}, {"Fixed", 2}, {"Spring", 3}, {"SpecDef", 4}});
            // An emptied value is absent: a 0 would fix a SpecDef support.
            Real(c, "Tx", 0, r.Tx, kMissingValue);
            Real(c, "Ty", 0, r.Ty, kMissingValue);
            Real(c, "Tz", 0, r.Tz, kMissingValue);
            Real(c, "Rx", 0, r.Rx, kMissingValue);
            Real(c, "Ry", 0, r.Ry, kMissingValue);
            Real(c, "Rz", 0, r.Rz, kMissingValue);
        },
        [](const CSupport& r, const std::string& comment) { return FormatSupportLine(r, comment); });
}

std::string ModifyJointLoadLine(const std::string& line, const Changes& c)
{
    return Rewrite<CJointLoad>(
        line, c, [](const std::string& l) { return ParseJointLoadLine(l); },
        [&c](CJointLoad& r) {
            Text(c, "Joint Load", 0, r.JointLoad);
            UShort(c, "Joint", 0, r.Joint);
            Real(c, "FX", 0, r.FX);
            Real(c, "FY", 0, r.FY);
            Real(c, "FZ", 0, r.FZ);
            for (int i = 1; i <= 3; ++i) Bool(c, "INC", i, r.Inc[i - 1]);
            Real(c, "MX", 0, r.MX);
            Real(c, "MY", 0, r.MY);
            Real(c, "MZ", 0, r.MZ);
        },
        [](const CJointLoad& r, const std::string& comment) { return FormatJointLoadLine(r, comment); });
}

std::string ModifyVStringLoadLine(const std::string& line, const Changes& c)
{
    return Rewrite<CVStringLoad>(
        line, c, [](const std::string& l) { return ParseVStringLoadLine(l); },
        [&c](CVStringLoad& r) {
            Text(c, "VString Load", 0, r.VStringLoad);
            UShort(c, "Jnt1", 0, r.Jnt1);
            UShort(c, "Jnt2", 0, r.Jnt2);
            Real(c, "Angle", 0, r.Angle);
            Real(c, "H", 0, r.H);
            Real(c, "Px", 0, r.PX);
            Real(c, "Py", 0, r.PY);
            Real(c, "Pz", 0, r.PZ);
            for (int i = 1; i <= 3; ++i) Bool(c, "INC", i, r.Inc[i - 1]);
        },
        [](const CVStringLoad& r, const std::string& comment) { return FormatVStringLoadLine(r, comment); });
}

std::string ModifyWireLoadLine(const std::string& line, const Changes& c)
{
    return Rewrite<CWireLoad>(
        line, c, [](const std::string& l) { return ParseWireLoadLine(l); },
        [&c](CWireLoad& r) {
            Text(c, "Wire Load", 0, r.WireLoad);
            Text(c, "Attach", 0, r.Attach);
            Real(c, "FX", 0, r.FX);
            Real(c, "FY", 0, r.FY);
            Real(c, "FZ", 0, r.FZ);
        },
        [](const CWireLoad& r, const std::string& comment) { return FormatWireLoadLine(r, comment); });
}

using LineEditor = std::string (*)(const std::string&, const Changes&);

// The editors a kind's row names (`RecordKind::LineEditor`).
constexpr std::pair<RecordLineEditor, LineEditor> kLineEditors[] = {
    {RecordLineEditor::LoadCase, &ModifyLoadCaseLine},
    {RecordLineEditor::Joint, &ModifyJointLine},
    {RecordLineEditor::WireAttachment, &ModifyWireAttachmentLine},
    {RecordLineEditor::Member, &ModifyMemberLine},
    {RecordLineEditor::Plate, &ModifyPlateLine},
    {RecordLineEditor::MemberGroup, &ModifyMemberGroupLine},
    {RecordLineEditor::WindPanel, &ModifyWindPanelLine},
    {RecordLineEditor::Ladder, &ModifyLadderLine},
    {RecordLineEditor::Platform, &ModifyPlatformLine},
    {RecordLineEditor::Support, &ModifySupportLine},
    {RecordLineEditor::JointLoad, &ModifyJointLoadLine},
    {RecordLineEditor::VStringLoad, &ModifyVStringLoadLine},
    {RecordLineEditor::WireLoad, &ModifyWireLoadLine},
};

LineEditor LineEditorOf(RecordLineEditor editor)
{
    for (const auto& [named, edit] : kLineEditors)
        if (named == editor) return edit;
    return nullptr;
}

} // namespace

bool EditsRecordLines(RecordLineEditor editor)
{
    return LineEditorOf(editor) != nullptr;
}

// The Section's kind names its editor; a line of a kind without one stays as it is.
std::string ModifyRecordLine(int section, const std::string& line, const std::vector<ModifyInfoStruct>& changes)
{
    const RecordKind* kind = RecordKindOfSection(section);
    const LineEditor edit = kind ? LineEditorOf(kind->LineEditor) : nullptr;
    return edit ? edit(line, changes) : line;
}

StringList BuildLegPropertyLines(const std::vector<ModifyInfoStruct>& changes)
{
    // Each row's item names its line; a pattern is written as the number of its text
    // among the row's choices, the empty first choice aside.
    const RecordKindItems& legs = *DescribedItemsOfSection(kSectionLeg);
    StringList lines;
    for (const ModifyInfoStruct& change : changes) {
        // A row the user set to "varies" keeps each leg's own value.
        if (Trim(change.Value) == "varies") continue;
        const std::string key = ToUpper(change.Key);
        for (const RecordItemDescription& item : legs.items) {
            if (!item.group || !item.lineKeyword || key != ToUpper(item.keyword) ||
                (item.element > 0 && item.element != change.Index))
                continue;
            if (key == "DIAGONAL PATTERN") {
                const StringList patterns = SplitChoices(item.choices);
                for (std::size_t n = 1; n < patterns.size(); ++n)
                    if (ToUpper(change.Value) == ToUpper(patterns[n]))
                        lines.push_back(Format("%s = %d", item.lineKeyword, static_cast<int>(n - 1)));
            } else {
                lines.push_back(std::string(item.lineKeyword) + " = " + change.Value);
            }
            break;
        }
    }
    return lines;
}
