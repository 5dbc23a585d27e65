#include "records/MemberGroupForms.h"

#include "model/MemberGroupFieldRules.h"
#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "model/SectionV9.h"
#include "model/Services.h"
#include "modelfile/ElementRecordReading.h"
#include "modelfile/LineKinds.h"
#include "modelfile/MemberGroupRecord.h"
#include "modelfile/RecordFieldEditors.h"
#include "modelfile/RecordItems.h"
#include "records/RecordTables.h"

#include <algorithm>

// Keys beginning with "#" name fields that read and write no item through the
// form's own reading: the page reads and writes them itself.

namespace {

const std::array<StringList, kMemberGroupPageCount>& Keywords()
{
    static const std::array<StringList, kMemberGroupPageCount> keywords = {
        StringList{"MEMBER GROUP", "CONT", "MTYPE", "REDUNDANT", "SECTION", "MAT"},
        StringList{"JTX", "LX", "KX", "JTZ", "LZ", "KZ", "EQ", "EQX", "EQZ", "NI", "2LX"},
        StringList{"PT", "TO", "OLEG", "HOLES"},
        StringList{"BOLT", "RUPTURE"},
        StringList{"LIMIT"},
        StringList{"NOSUM", "WINDWIDTH", "DESIGN"},
    };
    return keywords;
}

// The Y forms the compression page reads as its Z items and writes as them.
const StringList& CompressionYForms()
{
    static const StringList forms = {"EQY", "JTY", "LY", "KY"};
    return forms;
}

bool Owned(const std::string& upperKey)
{
    for (const StringList& group : Keywords())
        if (std::find(group.begin(), group.end(), upperKey) != group.end()) return true;
    return false;
}

std::string Item(const std::string& key, const std::string& value)
{
    return value.empty() ? std::string() : key + " = " + value + ";";
}

// The pieces after one another, one blank between, empty ones left out.
std::string Join(std::initializer_list<std::string> pieces)
{
    std::string joined;
    for (const std::string& piece : pieces) {
        const std::string text = Trim(piece);
        if (text.empty()) continue;
        if (!joined.empty()) joined += ' ';
        joined += text;
    }
    return joined;
}

// "Key = a,,c;" with the elements up to the last filled one; "" when none is.
std::string ListItem(const std::string& key, const StringList& elements)
{
    std::size_t count = elements.size();
    while (count > 0 && Trim(elements[count - 1]).empty()) --count;
    if (count == 0) return {};
    std::string value;
    for (std::size_t n = 0; n < count; ++n) {
        if (n > 0) value += ',';
        value += Trim(elements[n]);
    }
    return Item(key, value);
}

std::string Value(const std::string& key, const std::string& line) { return GetKeyValue(key, line, 0, std::string()); }

bool Flag(const std::string& key, const std::string& line) { return ReadRecordFlag(Trim(Value(key, line))) != 0; }

CComboFieldModel& Combo(CRecordForm& form, std::size_t i) { return std::get<CComboFieldModel>(form.Field(i)); }
const CComboFieldModel& Combo(const CRecordForm& form, std::size_t i)
{
    return std::get<CComboFieldModel>(form.Field(i));
}
CEditFieldModel& EditOf(CRecordForm& form, std::size_t i) { return std::get<CEditFieldModel>(form.Field(i)); }
int Selected(const CRecordForm& form, std::size_t i) { return Combo(form, i).Selection; }
void SetChecked(CRecordForm& form, std::size_t i, bool checked)
{
    std::get<CCheckFieldModel>(form.Field(i)).Checked = checked;
}
bool Checked(const CRecordForm& form, std::size_t i) { return std::get<CCheckFieldModel>(form.Field(i)).Checked; }
std::string Text(const CRecordForm& form, std::size_t i) { return Trim(form.Text(i)); }

FieldSpec Field(const char* key, const char* label, FieldKind kind, FieldRule rule, const char* hint, unsigned flags = 0,
                int element = 0)
{
    FieldSpec field;
    field.key = key;
    field.label = label;
    field.kind = kind;
    field.rule = rule;
    field.hint = hint;
    field.flags = flags;
    field.element = element;
    return field;
}

FieldSpec FixedChoice(const char* key, const char* label, StringList items, const char* hint, unsigned flags = 0)
{
    FieldSpec field = Field(key, label, FieldKind::Choice, FieldRule{true}, hint, flags);
    field.items = std::move(items);
    return field;
}

constexpr FieldRule kOptional{true};

// The "Member group label: 1A" line the five item pages show on top.
FieldSpec LabelLine() { return Field("#Label", "", FieldKind::Comment, kOptional, "", kFieldStatic); }

void ShowLabel(CRecordForm& form) { EditOf(form, 0).Text = "Member group label: " + Value("MEMBER GROUP", form.Line()); }

// A page that owns one group: the label line, its own items from `ownItems`,
// every other item of the line as it found it.
RecordFormSpec ItemPage(const char* title, EditOperation operation, MemberGroupPage page,
                        std::function<std::string(CRecordForm&)> ownItems)
{
    RecordFormSpec formSpec;
    formSpec.title = title;
    formSpec.operation = operation;
    formSpec.fields.push_back(LabelLine());
    formSpec.buildLine = [page, ownItems](CRecordForm& form) {
        const CMemberGroupLineParts parts = CMemberGroupLineParts::Read(form.Line());
        return parts.Write(page, ownItems(form), parts.Comment());
    };
    return formSpec;
}

} // namespace

const StringList& MemberGroupPageKeywords(MemberGroupPage page) { return Keywords()[static_cast<std::size_t>(page)]; }

CMemberGroupLineParts CMemberGroupLineParts::Read(const std::string& line)
{
    CMemberGroupLineParts parts;
    for (std::size_t page = 0; page < kMemberGroupPageCount; ++page)
        for (const std::string& keyword : Keywords()[page]) parts.groups_[page] += FormatKeyValue(keyword, line);
    StringList items;
    SplitRecord(line, items);
    std::string key;
    std::string value;
    for (const std::string& item : items) {
        SplitKeyValue(item, key, value);
        const std::string upper = ToUpper(Trim(key));
        if (upper == "/" || Owned(upper)) continue;
        parts.unowned_.emplace_back(upper, item + ";");
    }
    parts.comment_ = Trim(RecordComment(line));
    return parts;
}

std::string CMemberGroupLineParts::Unowned() const
{
    std::string text;
    for (const auto& [key, item] : unowned_) {
        if (!text.empty()) text += ' ';
        text += item;
    }
    return text;
}

std::string CMemberGroupLineParts::Write(MemberGroupPage own, const std::string& ownItems,
                                         const std::string& comment) const
{
    std::string line;
    auto add = [&line](const std::string& piece) {
        const std::string text = Trim(piece);
        if (text.empty()) return;
        if (!line.empty()) line += ' ';
        line += text;
    };
    for (std::size_t page = 0; page < kMemberGroupPageCount; ++page)
        add(page == static_cast<std::size_t>(own) ? ownItems : groups_[page]);
    const StringList& read = own == MemberGroupPage::Compression ? CompressionYForms() : StringList{};
    for (const auto& [key, item] : unowned_)
        if (std::find(read.begin(), read.end(), key) == read.end()) add(item);
    const std::string text = Trim(comment);
    if (!text.empty()) line += " /" + text;
    return line;
}

const std::vector<std::pair<std::string, int>>& MemberGroupTypes()
{
    static const std::vector<std::pair<std::string, int>> types = [] {
        std::vector<std::pair<std::string, int>> list;
        for (const MemberTypeEntry& type : MemberTypes()) list.emplace_back(type.formText, type.code);
        return list;
    }();
    return types;
}

const StringList& MemberGroupSectionCodes() { return SectionFamilyTexts(); }

// ---------------------------------------------------------------- general page

namespace {

enum General : std::size_t { gLabel, gContinuity, gCont, gType, gCode, gRedundant, gSection, gMat, gComment };
bool Continuous(const CRecordForm& form) { return Selected(form, gContinuity) == 1; }
// Where the section and material come from, by the type and continuity chosen.
GroupSectionSource SectionSource(const CRecordForm& form)
{
    const int type = Selected(form, gType);
    const int code = type > 0 && static_cast<std::size_t>(type) < MemberGroupTypes().size()
                         ? MemberGroupTypes()[static_cast<std::size_t>(type)].second
                         : 0;
    return SectionSourceOf(code, Continuous(form));
}

StringList SectionsOf(const CRecordForm& form, const std::string& codeItem)
{
    const auto& of = form.Context().sectionsOfCode;
    return of ? of(codeItem.substr(0, 3)) : StringList{};
}

// The code rule: the section list of the selected code, its first section selected.
void FillSections(CRecordForm& form)
{
    form.SetItems(gSection, SectionsOf(form, Combo(form, gCode).Text));
    CComboFieldModel& sections = Combo(form, gSection);
    sections.Text.clear();
    sections.Select(0);
}

// A section the lists do not hold stays as written until the user picks another.
void KeepSection(CRecordForm& form, const std::string& description)
{
    CComboFieldModel& sections = Combo(form, gSection);
    sections.Selection = -1;
    sections.Text = description;
}

void ReadSection(CRecordForm& form)
{
    const std::string description = Value("Section", form.Line());
    const auto& shapeOf = form.Context().sectionShape;
    const int shape = description.empty() || !shapeOf ? -1 : shapeOf(description);
    const StringList& codes = MemberGroupSectionCodes();
    // The first code of the section's shape type whose list holds it; else the
    // first code of that type; else the first code.
    int typeCode = -1;
    for (std::size_t k = 0; shape >= 0 && k < codes.size(); ++k) {
        if (SectionCodeToType(codes[k].substr(0, 3)) != shape) continue;
        if (typeCode < 0) typeCode = static_cast<int>(k);
        const StringList list = SectionsOf(form, codes[k]);
        const auto at = std::find(list.begin(), list.end(), description);
        if (at == list.end()) continue;
        Combo(form, gCode).Select(static_cast<int>(k));
        form.SetItems(gSection, list);
        Combo(form, gSection).Select(static_cast<int>(at - list.begin()));
        return;
    }
    Combo(form, gCode).Select(std::max(0, typeCode));
    FillSections(form);
    if (!description.empty()) KeepSection(form, description);
}

void ReadMaterial(CRecordForm& form)
{
    CComboFieldModel& materials = Combo(form, gMat);
    materials.Select(0);
    const std::string value = Trim(Value("Mat", form.Line()));
    if (value.empty()) return;
    const auto number = static_cast<std::uint16_t>(ParseLeadingInt(value));
    for (std::size_t n = 0; n < materials.Items.size(); ++n) {
        if (static_cast<std::uint16_t>(ParseLeadingInt(materials.Items[n].substr(0, 5))) != number) continue;
        materials.Select(static_cast<int>(n));
        return;
    }
    // Kept as written: what the group names is not the user's to lose.
    materials.Selection = -1;
    materials.Text = value;
    ShowMessage("Could not find Material defined as %s. It is kept as written unless another is selected.",
                value.c_str());
}

void ReadRedundant(CRecordForm& form)
{
    CComboFieldModel& redundants = Combo(form, gRedundant);
    redundants.Select(0);
    const std::string value = Trim(Value("Redundant", form.Line()));
    if (value.empty()) return;
    for (std::size_t n = 0; n < redundants.Items.size(); ++n) {
        if (redundants.Items[n].rfind(value + " -", 0) != 0) continue;
        redundants.Select(static_cast<int>(n));
        return;
    }
    redundants.Selection = -1;
    redundants.Text = value;
}

// The redundant's label from its entry: "Def" for the default one, else the
// whole text before " - " ("R1 - L3x3x1/4" gives R1).
std::string RedundantLabel(const std::string& entry)
{
    const std::string text = Trim(entry);
    if (ToUpper(text.substr(0, 3)) == "DEF") return "Def";
    const std::string::size_type dash = text.find(" - ");
    return Trim(dash == std::string::npos ? text : text.substr(0, dash));
}

std::string MaterialNumber(const CRecordForm& form)
{
    const CComboFieldModel& materials = Combo(form, gMat);
    const std::string text = Trim(materials.Text);
    if (materials.Selection < 0 || text.empty()) return text;
    return std::to_string(ParseLeadingInt(text.substr(0, 5)));
}

std::string BuildGeneral(CRecordForm& form)
{
    const int type = std::max(0, Selected(form, gType));
    const std::string mtype =
        type > 0 ? Item("MType", std::to_string(MemberGroupTypes()[static_cast<std::size_t>(type)].second)) : "";
    const std::string label = Item("Member Group", Text(form, gLabel));
    const std::string cont = Item("Cont", Text(form, gCont));
    std::string own;
    switch (SectionSource(form)) {
    case GroupSectionSource::Redundant:
        own = Join({label, mtype, Item("Redundant", RedundantLabel(form.Text(gRedundant))), cont});
        break;
    case GroupSectionSource::Continuous: own = Join({label, mtype, cont}); break;
    case GroupSectionSource::Own:
        own = Join({label, mtype, Item("Section", Text(form, gSection)), Item("Mat", MaterialNumber(form))});
        break;
    }
    return CMemberGroupLineParts::Read(form.Line()).Write(MemberGroupPage::General, own, form.Text(gComment));
}

} // namespace

RecordFormSpec MemberGroupGeneralFormSpec()
{
    RecordFormSpec formSpec;
    formSpec.title = "Member Group";
    formSpec.operation = EditOperation::MemberGroupsGeneral;
    // The label, the continuous group, the type and the comment from the member group items;
    // the continuity, code, redundant, section and material lists are the page's own.
    AddDescribedField(formSpec, kSectionMemberGroup, "Member Group");
    formSpec.fields.push_back(FixedChoice("#Continuity", "Section and material", {"Defined here", "Continuous with group"},
                                      "Define here / Continuous=Select continuous to define the member group that "
                                      "defines the section and material"));
    AddDescribedField(formSpec, kSectionMemberGroup, "Cont");
    AddDescribedField(formSpec, kSectionMemberGroup, "MType");
    formSpec.fields.push_back(FixedChoice("#Code", "Code", MemberGroupSectionCodes(),
                                      "Code=Select the code to reduce the number of available sections"));
    FieldSpec redundant = FixedChoice("#Redundant", "Redundant", {}, "Redundant=Select the redundant to use for this member group");
    redundant.source = ChoiceSource::Redundants;
    redundant.flags = kFieldListOnly;
    formSpec.fields.push_back(redundant);
    formSpec.fields.push_back(FixedChoice("#Section", "SEC", {}, "Section=Select the section"));
    FieldSpec material = FixedChoice("#Mat", "MAT", {}, "Material=Select the material");
    material.source = ChoiceSource::Materials;
    material.flags = kFieldListOnly;
    formSpec.fields.push_back(material);
    AddDescribedField(formSpec, kSectionMemberGroup, "/");

    formSpec.afterRead = [](CRecordForm& form) {
        ReadSection(form);
        ReadMaterial(form);
        ReadRedundant(form);
        Combo(form, gContinuity).Select(Text(form, gCont).empty() ? 0 : 1);
    };
    formSpec.buildLine = BuildGeneral;
    formSpec.changed = [](CRecordForm& form, std::size_t field) {
        if (field == gCode) FillSections(form);
    };
    // The type, continuity and code rules as which fields show: a redundant type
    // takes section and material from its redundant; a continuous group from the
    // group it names; otherwise the code, section and material are chosen here.
    formSpec.shown = [](const CRecordForm& form, std::size_t field) {
        const GroupSectionSource source = SectionSource(form);
        switch (field) {
        case gContinuity: return source != GroupSectionSource::Redundant;
        case gCont: return source == GroupSectionSource::Continuous;
        case gCode:
        case gSection:
        case gMat: return source == GroupSectionSource::Own;
        case gRedundant: return source == GroupSectionSource::Redundant;
        default: return true;
        }
    };
    // The Cont is checked as any label; a continuous group must name one.
    FieldCondition cont;
    cont.when = [](const CRecordForm&) { return false; };
    cont.after = [](CRecordForm& form) -> FormRefusal {
        if (SectionSource(form) != GroupSectionSource::Continuous || !Text(form, gCont).empty()) return {};
        return form.RefuseField(gCont, MemberGroupFieldRuleOf(MemberGroupFieldRuleId::Continuous).pageMessage);
    };
    formSpec.conditions = {{static_cast<int>(gCont), cont}};
    return formSpec;
}

// ---------------------------------------------------------------- compression page

namespace {

enum Compression : std::size_t { cLabel, cXKind, cX, cZKind, cZ, c2LX, cEqMode, cEqX, cEqZ, cEcc, cEnd, cNI };
// The equation modes, in the order of the mode's buttons: "Eq = Auto", the two
// axes' equations, or the connection code of an end restraint and an eccentricity.
enum EquationMode : int { eqAuto, eqDirect, eqConnections };

const StringList& BracedKinds()
{
    static const StringList kinds = {"Joints", "Length", "Eff Length (k)"};
    return kinds;
}

const StringList& Equations()
{
    static const StringList equations = {"Not Specified", "6 - 30 + 0.75 L/r", "7 - 60 + 0.50 L/r",
                                         "8 - 28.6 + 0.76 L/r", "9 - 46.2 + 0.615 L/r"};
    return equations;
}

const StringList& Eccentricities()
{
    static const StringList items = {"Concentric load", "Concentric / Normal", "Normal Eccentricity"};
    return items;
}

const StringList& EndRestraints()
{
    static const StringList items = {"Unrestrained", "One end restrained", "Both ends restrained"};
    return items;
}

// The connection code of an end restraint (U, O, B) and an eccentricity (C, CN, N).
std::string ConnectionCode(int endRestraint, int eccentricity)
{
    return EquationWord(ConnectionEquationCode(endRestraint, eccentricity));
}

// The equation a value's first character names (6 to 9 -> item 1 to 4), else 0.
int EquationItem(const std::string& value)
{
    const std::string text = Trim(value);
    if (text.empty() || text[0] < '0' + kFirstListedEquation || text[0] > '0' + kLastListedEquation) return 0;
    return text[0] - '0' - kFirstListedEquation + 1;
}

// An axis's braced length: where the line gives more than one kind, the one the
// analysis uses (BracingPrecedence: each later kind overrides the earlier); a
// kind's Y form, where given, stands for its Z form.
void ReadBraced(CRecordForm& form, std::size_t kind, std::size_t edit, const BracingAxis& axis)
{
    for (const BracingKind bracing : BracingPrecedence()) {
        const auto n = static_cast<std::size_t>(bracing);
        std::string value = axis.yKeywords[n] ? Trim(Value(axis.yKeywords[n], form.Line())) : std::string();
        if (value.empty()) value = Trim(Value(axis.keywords[n], form.Line()));
        if (value.empty()) continue;
        EditOf(form, edit).Text = value;
        Combo(form, kind).Select(static_cast<int>(n));
    }
}

void ReadCompression(CRecordForm& form)
{
    const std::string& line = form.Line();
    ShowLabel(form);
    const std::string eq = ToUpper(Trim(Value("Eq", line)));
    int mode = eqDirect;
    const int code = EquationCodeOf(eq);
    int end = 0;
    int eccentricity = 0;
    if (code == 1) mode = eqAuto;
    else if (ConnectionOfEquationCode(code, end, eccentricity)) {
        mode = eqConnections;
        Combo(form, cEnd).Select(end);
        Combo(form, cEcc).Select(eccentricity);
    }
    Combo(form, cEqMode).Select(mode);
    Combo(form, cEqX).Select(EquationItem(Value("Eqx", line)));
    Combo(form, cEqZ).Select(EquationItem(Value("Eqz", line)));
    for (std::size_t field : {cX, cZ}) EditOf(form, field).Text.clear();
    Combo(form, cXKind).Select(0);
    Combo(form, cZKind).Select(0);
    ReadBraced(form, cXKind, cX, BracingAxes()[0]);
    ReadBraced(form, cZKind, cZ, BracingAxes()[1]);
    if (const int eqy = EquationItem(Value("Eqy", line)); eqy > 0) Combo(form, cEqZ).Select(eqy);
    // Flags as the model reads them: "T" in either case is set.
    SetChecked(form, cNI, Flag("NI", line));
    SetChecked(form, c2LX, Flag("2LX", line));
}

// A braced length's text as written: feet and inches converted for a length,
// a fraction for a ratio.
std::string BracedText(CRecordForm& form, std::size_t kind, std::size_t edit)
{
    CEditFieldModel& field = EditOf(form, edit);
    const int k = std::max(0, Selected(form, kind));
    field.FeetInches = k == 1 ? 1 : 0;
    field.Fraction = k == 2 ? 1 : 0;
    field.ConvertFeetInches();
    field.ConvertFraction();
    return Trim(field.Text);
}

std::string BracedItem(CRecordForm& form, std::size_t kind, std::size_t edit, const BracingAxis& axis)
{
    const std::string text = BracedText(form, kind, edit);
    return Item(axis.keywords[static_cast<std::size_t>(std::max(0, Selected(form, kind)))], text);
}

std::string CompressionItems(CRecordForm& form)
{
    std::string equations;
    switch (Selected(form, cEqMode)) {
    case eqAuto: equations = "Eq = Auto;"; break;
    case eqConnections:
        if (Selected(form, cEnd) >= 0 && Selected(form, cEcc) >= 0)
            equations = Item("Eq", ConnectionCode(Selected(form, cEnd), Selected(form, cEcc)));
        break;
    default: {
        const int x = Selected(form, cEqX);
        const int z = Selected(form, cEqZ);
        const int first = kFirstListedEquation - 1;
        equations = Join({x > 0 ? Item("Eqx", std::to_string(x + first)) : "",
                          z > 0 ? Item("Eqz", std::to_string(z + first)) : ""});
    }
    }
    return Join({equations, Checked(form, cNI) ? "NI = T;" : "", BracedItem(form, cXKind, cX, BracingAxes()[0]),
                 BracedItem(form, cZKind, cZ, BracingAxes()[1]), Checked(form, c2LX) ? "2LX = T;" : ""});
}

// The items an edit on the page replaces that the page never wrote: where an
// axis's braced length changed, the axis's other kinds and every Y form (one kind
// per axis); where the equations changed, the other mode's items and the Y form of
// the Z equation unless the page kept that (one mode). The page reads only the
// kind the analysis uses and writes one, so these would otherwise stay in the line.
std::string DropReplacedCompressionItems(std::string merged, const std::string& asRead, const std::string& edited)
{
    const auto value = [](const char* key, const std::string& line) { return Trim(Value(key, line)); };
    const auto drop = [&merged](const char* key) { merged = MergeRecordLine(merged, std::string(key) + " = 0;", {}); };
    for (const BracingAxis& axis : BracingAxes()) {
        bool changed = false;
        for (const char* key : axis.keywords) changed = changed || value(key, asRead) != value(key, edited);
        if (!changed) continue;
        for (int k = 0; k < kBracingKindCount; ++k) {
            const auto n = static_cast<std::size_t>(k);
            if (value(axis.keywords[n], edited).empty()) drop(axis.keywords[n]);
            if (axis.yKeywords[n]) drop(axis.yKeywords[n]);
        }
    }
    bool changed = false;
    for (const char* key : {"Eq", "Eqx", "Eqz"}) changed = changed || value(key, asRead) != value(key, edited);
    if (changed) {
        for (const char* key : {"Eq", "Eqx", "Eqz"})
            if (value(key, edited).empty()) drop(key);
        if (value("Eqz", edited).empty() || value("Eqz", edited) != value("Eqz", asRead)) drop("Eqy");
    }
    return merged;
}

// A braced length's check by its kind: two joints, or a positive number.
FieldCondition BracedCheck(std::size_t kind, std::size_t edit)
{
    FieldCondition check;
    check.after = [kind, edit](CRecordForm& form) -> FormRefusal {
        CEditFieldModel& field = EditOf(form, edit);
        if (std::max(0, Selected(form, kind)) == 0) {
            if (!field.ValidateJointPair()) return {static_cast<int>(edit), field.LastRefusal};
            return {};
        }
        BracedText(form, kind, edit);
        if (!field.ValidateNumber(true, false, false, true)) return {static_cast<int>(edit), field.LastRefusal};
        return {};
    };
    return check;
}

} // namespace

RecordFormSpec MemberGroupCompressionFormSpec()
{
    RecordFormSpec formSpec = ItemPage("Member Group - Compression", EditOperation::MemberGroupsCompression,
                                   MemberGroupPage::Compression, CompressionItems);
    FieldSpec xKind = FixedChoice("#XKind", "Braced Length X", BracedKinds(), "", kFieldRadio);
    xKind.itemHints = {"Braced length X by joints=Select to enter two joints separated by a comma to define the X "
                       "axis braced length (jnt1,jnt2)",
                       "Braced length X by length=Select to enter the X axis braced legth in feet",
                       "Braced length X by K=Select to enter the X axis braced length in as a ratio"};
    formSpec.fields.push_back(xKind);
    formSpec.fields.push_back(Field("#X", "X", FieldKind::Text, kOptional,
                                "X=Enter the cooresponding value to define the braced length: jnt1,jnt2, or length "
                                "in feet, or length ratio"));
    FieldSpec zKind = FixedChoice("#ZKind", "Braced Length Z (or Y)", BracedKinds(), "", kFieldRadio);
    zKind.itemHints = {"Braced length Z (or Y) by joints=Select to enter two joints separated by a comma to define "
                       "the Z (or Y) axis braced length (jnt1,jnt2)",
                       "Braced length Z (or Y) by length=Select to enter the Z (or Y) axis braced legth in feet",
                       "Braced length Z (or Y) by K=Select to enter the Z (or Y) axis braced length in as a ratio"};
    formSpec.fields.push_back(zKind);
    formSpec.fields.push_back(Field("#Z", "Z (or Y)", FieldKind::Text, kOptional,
                                "Z (or Y)=Enter the cooresponding value to define the braced length: jnt1,jnt2, or "
                                "length in feet, or length ratio"));
    AddDescribedField(formSpec, kSectionMemberGroup, "2LX");
    FieldSpec mode = FixedChoice("#EqMode", "Equation", {"Auto", "Direct", "Connections"}, "", kFieldRadio);
    mode.itemHints = {"Equation Auto=Select to have QUARB determine the equations to use based on member type",
                      "Equation Direct=Select to specify the equations directly",
                      "Equation Connections=Select to specify the equations to use based on connections"};
    formSpec.fields.push_back(mode);
    formSpec.fields.push_back(FixedChoice("#EqX", "X", Equations(), "Eq X=Select the equation to use"));
    formSpec.fields.push_back(FixedChoice("#EqZ", "Z (or Y)", Equations(), "Eq Z=Select the equation to use"));
    formSpec.fields.push_back(FixedChoice("#Ecc", "Eccentricity", Eccentricities(),
                                      "Eccentricity=Select the connection eccentricity to use to select the equation"));
    formSpec.fields.push_back(FixedChoice("#End", "End Restraint", EndRestraints(),
                                      "End Restraint=Select the end restraint to use to select the equation"));
    AddDescribedField(formSpec, kSectionMemberGroup, "NI");
    formSpec.afterRead = ReadCompression;
    formSpec.afterMerge = DropReplacedCompressionItems;
    // The equation layout: Direct shows the two equation lists, Connections the
    // eccentricity and the end restraint, Auto neither.
    formSpec.shown = [](const CRecordForm& form, std::size_t field) {
        const int mode = Selected(form, cEqMode);
        if (field == cEqX || field == cEqZ) return mode == eqDirect;
        if (field == cEcc || field == cEnd) return mode == eqConnections;
        return true;
    };
    formSpec.conditions = {{static_cast<int>(cX), BracedCheck(cXKind, cX)}, {static_cast<int>(cZ), BracedCheck(cZKind, cZ)}};
    return formSpec;
}

// ---------------------------------------------------------------- tension and other pages

namespace {
enum Tension : std::size_t { tLabel, tPT, tTO, tOLeg, tHoles };
enum Other : std::size_t { oLabel, oWindWidth, oNoSum, oDesign };
} // namespace

RecordFormSpec MemberGroupTensionFormSpec()
{
    RecordFormSpec formSpec = ItemPage(
        "Member Group - Tension", EditOperation::MemberGroupsTension, MemberGroupPage::Tension, [](CRecordForm& form) {
            const std::string oleg = form.Code(tOLeg);
            return Join({Checked(form, tPT) ? "PT = T;" : "", Checked(form, tTO) ? "TO = T;" : "",
                         Item("OLeg", oleg), Item("Holes", Text(form, tHoles))});
        });
    // The flags, the outstanding leg and the holes, from the member group items.
    AddDescribedFields(formSpec, kSectionMemberGroup, 13);
    formSpec.afterRead = [](CRecordForm& form) {
        ShowLabel(form);
        SetChecked(form, tPT, Flag("PT", form.Line()));
        SetChecked(form, tTO, Flag("TO", form.Line()));
    };
    return formSpec;
}

RecordFormSpec MemberGroupOtherFormSpec()
{
    RecordFormSpec formSpec = ItemPage(
        "Member Group - Other", EditOperation::MemberGroupsOther, MemberGroupPage::Other, [](CRecordForm& form) {
            return Join({Item("WindWidth", Text(form, oWindWidth)), Checked(form, oNoSum) ? "NoSum = T;" : "",
                         Item("Design", Text(form, oDesign))});
        });
    // The wind width, the summary flag and the design profile, from the member group items.
    AddDescribedFields(formSpec, kSectionMemberGroup, 16);
    formSpec.afterRead = [](CRecordForm& form) {
        ShowLabel(form);
        SetChecked(form, oNoSum, Flag("NoSum", form.Line()));
    };
    return formSpec;
}

// ---------------------------------------------------------------- limit and connections pages

namespace {
enum Connections : std::size_t { kLabel, kBoltType, kBolts, kShearPlanes, kBearing, kRupture1 };
constexpr const char* kDefaultBolt = "Default";

std::string ElementsItem(const CRecordForm& form, const char* key, int count, std::string first = {}, int from = 1)
{
    StringList elements;
    if (from == 2) elements.push_back(std::move(first));
    for (int n = from; n <= count; ++n) elements.push_back(form.Value(key, n));
    return ListItem(key, elements);
}
} // namespace

RecordFormSpec MemberGroupLimitFormSpec()
{
    RecordFormSpec formSpec = ItemPage("Member Group - Limit", EditOperation::MemberGroupsLimitAndCva,
                                   MemberGroupPage::Limit,
                                   [](CRecordForm& form) { return ElementsItem(form, "Limit", 6); });
    // The six elements, capacities first, from the member group items.
    AddDescribedFields(formSpec, kSectionMemberGroup, 15);
    formSpec.afterRead = ShowLabel;
    return formSpec;
}

RecordFormSpec MemberGroupConnectionsFormSpec()
{
    RecordFormSpec formSpec = ItemPage(
        "Member Group - Connections", EditOperation::MemberGroupsConnections, MemberGroupPage::Connections,
        [](CRecordForm& form) {
            std::string type = Text(form, kBoltType);
            if (type == kDefaultBolt) type.clear();
            return Join({ElementsItem(form, "Bolt", 4, type, 2), ElementsItem(form, "Rupture", 5)});
        });
    FieldSpec type = Field("#BoltType", "Bolt type", FieldKind::Choice, kOptional,
                           "Bolt type=Specify the type of bolt to use. Specify Default to use the default bolt type "
                           "defined in Model Options");
    type.source = ChoiceSource::BoltTypes;
    type.flags = kFieldListOnly;
    type.defaultText = kDefaultBolt;
    formSpec.fields.push_back(type);
    // The bolt's count, planes and surfaces and the rupture's five numbers, from the member group items.
    AddDescribedFields(formSpec, kSectionMemberGroup, 14);
    formSpec.afterRead = [](CRecordForm& form) {
        ShowLabel(form);
        // The bolt type as the model's bolts spell it, else the default bolt.
        CComboFieldModel& types = Combo(form, kBoltType);
        const std::string value = Trim(GetKeyValue("Bolt", form.Line(), 1, std::string()));
        types.Select(0);
        for (std::size_t n = 1; n < types.Items.size(); ++n)
            if (types.Items[n] == value) types.Select(static_cast<int>(n));
    };
    return formSpec;
}
