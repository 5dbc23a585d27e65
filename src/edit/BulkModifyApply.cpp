// OK of bulk modify: each selected line read by its kind's record reader, each
// changed row applied to the fields its item's reader rows fill (the row's item in
// the kind's one description, modelfile/RecordItems.h), the kind's rules between
// items, and the record written back by its kind's writer; the legs' changed rows
// as leg property lines. A new item of a kind needs nothing here.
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

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <string_view>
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

std::string NewComment(const Changes& c, const std::string& line)
{
    std::string comment = CommentOfLine(line);
    if (const ModifyInfoStruct* m = Find(c, "/")) ParseCellComment(comment, m->Value, m->Label);
    return comment;
}

// ---------------------------------------------------------------- a row through its reader

// A field a bulk row edits: element `i` of what a reader row of the item's keyword
// fills (a row of the item's own element, or element n of a row that reads the
// whole list).
template <class R>
struct RowField {
    const ItemReadRow<R>* row;
    int i;
};

template <class R>
std::vector<RowField<R>> FieldsOfRow(const RecordItemReader<R>& reader, const RecordItemDescription& item)
{
    std::vector<RowField<R>> fields;
    for (const ItemReadRow<R>& row : reader.Rows()) {
        if (!SameKeyword(row.keyword, item.keyword)) continue;
        if (row.element == item.element) fields.push_back({&row, 0});
        else if (row.element == 0 && item.element > 0 && item.element <= row.into.count)
            fields.push_back({&row, item.element - 1});
    }
    // A bulk row no reader row takes would offer a change that no line could carry.
    if (fields.empty())
        throw std::logic_error(std::string("bulk modify row read by no reader row: ") + item.keyword);
    return fields;
}

// The field's value taken from another record of the kind (which the accessors take
// as one to change; it is only read).
template <class R>
void CopyField(const RowField<R>& f, R& to, R& from)
{
    const ReadTarget<R>& into = f.row->into;
    if (into.text) into.text(to)[f.i] = into.text(from)[f.i];
    else if (into.real) into.real(to)[f.i] = into.real(from)[f.i];
    else if (into.integer) into.integer(to)[f.i] = into.integer(from)[f.i];
    else if (into.label) into.label(to)[f.i] = into.label(from)[f.i];
    else if (into.byte) into.byte(to)[f.i] = into.byte(from)[f.i];
}

// The item written as `word` and read by the kind's reader: the fields take what a line
// holding only that item gives them.
template <class R>
void ReadWord(const RecordItemReader<R>& reader, const RecordItemDescription& item,
              const std::vector<RowField<R>>& fields, const std::string& word, R& blank, R& record)
{
    R read = blank;
    const std::string value = item.element > 0 ? std::string(static_cast<std::size_t>(item.element - 1), ',') + word : word;
    reader.Read(std::string(item.keyword) + " = " + value + ";", read);
    for (const RowField<R>& f : fields) CopyField(f, record, read);
}

// One changed row applied to the record. Its options that stand for codes, a T/F
// item's flag, a member type and a material become the word the line writes, read as
// the line would read it; any other cell is a value for the field each reader row
// fills, by the field's kind (an operation on a number acts on each record's own).
// An emptied value is the value of a line without the item (`blank`).
template <class R>
void ApplyRow(const RecordItemReader<R>& reader, const RecordItemDescription& item,
              const std::vector<RowField<R>>& fields, const ModifyInfoStruct& change, R& blank, R& record)
{
    const std::string cell = Trim(change.Value);
    if (cell == "varies") return;
    if (!item.rowCodes.empty()) {
        // A cell that is none of the options, or an option without a code, leaves the item as it is.
        const StringList options = SplitChoices(item.choices);
        for (std::size_t k = 0; k < options.size() && k < item.rowCodes.size(); ++k)
            if (cell == options[k] && item.rowCodes[k]) ReadWord(reader, item, fields, item.rowCodes[k], blank, record);
        return;
    }
    if (item.field == ItemField::Flag) {
        int set = 0;
        ParseCellBool(set, cell, change.Label);
        ReadWord(reader, item, fields, set ? "T" : "F", blank, record);
        return;
    }
    if (item.choicesFrom == ItemChoices::MemberTypes) {
        // A text that is no member type gives 0.
        ReadWord(reader, item, fields, std::to_string(GetMemberTypeCode(cell)), blank, record);
        return;
    }
    if (item.choicesFrom == ItemChoices::Materials && !cell.empty()) {
        // "number - description": the number is the value.
        ReadWord(reader, item, fields, cell, blank, record);
        return;
    }
    for (const RowField<R>& f : fields) {
        const ReadTarget<R>& into = f.row->into;
        const bool pair = f.row->how == ItemRead::Label && into.label && into.count == 2 && f.row->element == 0 &&
                          item.element == 0;
        // A release left empty and a pair's second joint keep their value (their parsers say).
        if (cell.empty() && f.row->how != ItemRead::Digits && !pair) {
            CopyField(f, record, blank);
            continue;
        }
        switch (f.row->how) {
        case ItemRead::Text: ParseCellText(into.text(record)[f.i], cell, change.Label, item.element > 0); break;
        case ItemRead::Real: ParseCellReal(into.real(record)[f.i], cell, 0.0, change.Label); break;
        case ItemRead::Integer:
        case ItemRead::Label:
            if (pair) {
                std::uint16_t* field = into.label(record);
                std::uint16_t joints[2] = {field[0], field[1]};
                ParseCellJointPair(joints, cell, change.Label);
                field[0] = joints[0];
                field[1] = joints[1];
            } else if (into.label) ParseCellUShort(into.label(record)[f.i], cell, change.Label);
            else ParseCellInt(into.integer(record)[f.i], cell, change.Label);
            break;
        case ItemRead::IsOne:
        case ItemRead::Flags: ParseCellBool(into.integer(record)[f.i], cell, change.Label); break;
        case ItemRead::Digits: {
            int* field = into.integer(record);
            int flags[3] = {field[0], field[1], field[2]};
            ParseCellRelease(flags, cell, change.Label);
            std::copy(flags, flags + 3, field);
            break;
        }
        case ItemRead::Code: ReadWord(reader, item, {f}, cell, blank, record); break;
        case ItemRead::Given: into.byte(record)[f.i] = 1; break;
        }
    }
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

// One kind's lines rewritten: each read by the kind's reader, every changed row applied
// through the reader rows of its item (the kind's bulk rows, in their order), the
// kind's rules between items (`rule`), and written by the kind's writer. The rows to
// apply, their fields and the blank record are found once for all the lines.
template <class R>
struct KindRewriting {
    const RecordItemReader<R>& (*reader)();
    std::unique_ptr<R> (*parse)(const std::string& line);
    std::string (*write)(const R& record, const std::string& comment);
    // Rules between the kind's items, after the rows; they may rework the written line.
    void (*rule)(const Changes& c, R& record) = nullptr;
    std::string (*reworkLine)(const std::string& written, const Changes& c, const R& record) = nullptr;
};

template <class R>
StringList Rewrite(const KindRewriting<R>& kind, const RecordKindItems& items, const StringList& lines,
                   const Changes& c)
{
    const RecordItemReader<R>& reader = kind.reader();
    struct Step {
        const RecordItemDescription* item;
        const ModifyInfoStruct* change;
        std::vector<RowField<R>> fields;
    };
    std::vector<Step> steps;
    for (const RecordItemDescription* item : BulkRowItems(items)) {
        if (!item->lineItem || std::string_view(item->keyword) == "/") continue;
        if (const ModifyInfoStruct* m = Find(c, item->keyword, item->element))
            steps.push_back(Step{item, m, FieldsOfRow(reader, *item)});
    }
    std::unique_ptr<R> blank = kind.parse(std::string());
    StringList rewritten;
    rewritten.reserve(lines.size());
    for (const std::string& line : lines) {
        std::unique_ptr<R> record = kind.parse(line);
        const R before = *record;
        for (const Step& step : steps) ApplyRow(reader, *step.item, step.fields, *step.change, *blank, *record);
        if (kind.rule) kind.rule(c, *record);
        const std::string written = Finish(line, before, *record, NewComment(c, line), kind.write);
        rewritten.push_back(kind.reworkLine ? kind.reworkLine(written, c, *record) : written);
    }
    return rewritten;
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

// The member group's rules between items: a group turned redundant without a
// redundant name takes the default one; one braced length per axis and one equation
// mode, as the compression page writes them.
void MemberGroupRules(const Changes& c, CMemberGroup& r)
{
    if (IsRedundantMemberType(r.MType) && Trim(r.Redundant).empty()) r.Redundant = kDefaultRedundant;
    GivenBracings(c, r);
    GivenEquationMode(c, r);
}

std::string MemberGroupLine(const std::string& written, const Changes& c, const CMemberGroup& record)
{
    // The kinds and the mode given, as the rules found them (they leave the record as it is now).
    CMemberGroup r = record;
    const std::array<int, 2> bracings = GivenBracings(c, r);
    const int equations = GivenEquationMode(c, r);
    return DropOtherEquations(DropOtherBracings(written, bracings), equations, c);
}

std::unique_ptr<CJoint> ParseJoint(const std::string& l) { return ParseJointLine(l, 1); }
std::unique_ptr<CWireAttachment> ParseWireAttachment(const std::string& l) { return ParseWireAttachmentLine(l, 1); }
std::unique_ptr<CMember> ParseMember(const std::string& l) { return ParseMemberLine(l, 1); }
std::unique_ptr<CPlate> ParsePlate(const std::string& l) { return ParsePlateLine(l, 1); }
std::unique_ptr<CMemberGroup> ParseMemberGroup(const std::string& l) { return ParseMemberGroupLine(l, 1); }

using LineEditor = StringList (*)(const RecordKindItems&, const StringList&, const Changes&);

// A kind's line editor: its reader, reading and writing.
template <class R, const RecordItemReader<R>& (*Reader)(), std::unique_ptr<R> (*Parse)(const std::string&),
          std::string (*Write)(const R&, const std::string&)>
StringList EditLine(const RecordKindItems& items, const StringList& lines, const Changes& c)
{
    static const KindRewriting<R> kind{Reader, Parse, Write};
    return Rewrite(kind, items, lines, c);
}

StringList EditMemberGroupLine(const RecordKindItems& items, const StringList& lines, const Changes& c)
{
    static const KindRewriting<CMemberGroup> kind{&MemberGroupItemReader, &ParseMemberGroup, &FormatMemberGroupLine,
                                                  &MemberGroupRules, &MemberGroupLine};
    return Rewrite(kind, items, lines, c);
}

// The editors a kind's row names (`RecordKind::LineEditor`).
const std::pair<RecordLineEditor, LineEditor> kLineEditors[] = {
    {RecordLineEditor::LoadCase, &EditLine<CLoadCase, &LoadCaseItemReader, &ParseLoadCaseLine, &FormatLoadCaseLine>},
    {RecordLineEditor::Joint, &EditLine<CJoint, &JointItemReader, &ParseJoint, &FormatJointLine>},
    {RecordLineEditor::WireAttachment,
     &EditLine<CWireAttachment, &WireAttachmentItemReader, &ParseWireAttachment, &FormatWireAttachmentLine>},
    {RecordLineEditor::Member, &EditLine<CMember, &MemberItemReader, &ParseMember, &FormatMemberLine>},
    {RecordLineEditor::Plate, &EditLine<CPlate, &PlateItemReader, &ParsePlate, &FormatPlateLine>},
    {RecordLineEditor::MemberGroup, &EditMemberGroupLine},
    {RecordLineEditor::WindPanel, &EditLine<CWindPanel, &WindPanelItemReader, &ParseWindPanelLine, &FormatWindPanelLine>},
    {RecordLineEditor::Ladder, &EditLine<CLadder, &LadderItemReader, &ParseLadderLine, &FormatLadderLine>},
    {RecordLineEditor::Platform, &EditLine<CPlatform, &PlatformItemReader, &ParsePlatformLine, &FormatPlatformLine>},
    {RecordLineEditor::Support, &EditLine<CSupport, &SupportItemReader, &ParseSupportLine, &FormatSupportLine>},
    {RecordLineEditor::JointLoad, &EditLine<CJointLoad, &JointLoadItemReader, &ParseJointLoadLine, &FormatJointLoadLine>},
    {RecordLineEditor::VStringLoad,
     &EditLine<CVStringLoad, &VStringLoadItemReader, &ParseVStringLoadLine, &FormatVStringLoadLine>},
    {RecordLineEditor::WireLoad, &EditLine<CWireLoad, &WireLoadItemReader, &ParseWireLoadLine, &FormatWireLoadLine>},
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
StringList ModifyRecordLines(int section, const StringList& lines, const std::vector<ModifyInfoStruct>& changes)
{
    const RecordKind* kind = RecordKindOfSection(section);
    const LineEditor edit = kind ? LineEditorOf(kind->LineEditor) : nullptr;
    const RecordKindItems* items = kind ? DescribedItemsOfSection(kind->StoreSection) : nullptr;
    return edit && items ? edit(*items, lines, changes) : lines;
}

std::string ModifyRecordLine(int section, const std::string& line, const std::vector<ModifyInfoStruct>& changes)
{
    return ModifyRecordLines(section, {line}, changes).front();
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
