/*
 * Turns one leg extension's block of model lines into editable texts and lists, checks them, and
 * writes the block back; a second presenter makes a whole series of legs from a start height, an
 * increment and a stop height. A catalogue of callbacks and lists, filled from the document,
 * supplies sections, materials, bolts and redundants, so the presenters never touch the document
 * themselves. Each presenter holds the state; a form class copies it into generic record fields
 * and back around every pick. Field tables, line keywords and form indexes depend on one order, so
 * a field added or moved must be changed in all of them. Results are built only from the
 * presenter's state: block lines for one leg, a design set for many.
 */
#include "leg/LegSheet.h"
#include "modelfile/RecordFieldEditors.h"

#include "app/ModelDocument.h"
#include "leg/InsulatorEditor.h"
#include "records/RecordDialog.h"
#include "design/legdesigner/LegDiagram.h"
#include "model/Material.h"
#include "model/ModelData.h"
#include "model/LegPatternData.h"
#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "model/Redundant.h"
#include "model/SectionV9.h"
#include "model/Services.h"
#include "modelfile/EditFileStruct.h"
#include "modelfile/LineKinds.h"
#include "view/RecordPictures.h"

#include <algorithm>
#include <cmath>

namespace {

// The first three characters of an entry are the code that CodeOf hands to the section catalogue;
// the rest is only for the user.
const StringList kLegCodes = {"ESW - Single Angle Welded", "ESE - Single Angle Equal Legs", "E4C - 4 Angle Cruciform"};
const StringList kDiagonalCodes = {"ESE - Single Angle Equal Legs", "EDE - Double Angle Equal Legs"};
// The block stores a pattern as its position in this list, not as its text, so reordering the
// entries would change the meaning of stored legs. The same holds for the diagonal patterns.
const StringList kLegPatterns = {"Style A", "Style B"};
// The entries as the user has always seen them, "diaphagm" included.
const StringList kDiagonalPatterns = {"Style A with diaphagm", "Style A without diaphagm", "Style B with diaphagm",
                                      "Style B without diaphagm"};
// Positions in the two code lists above: 1 in kLegCodes and 0 in kDiagonalCodes are both the ESE
// entry, so both members start with equal leg angles.
constexpr int kLegDefaultCode = 1;
constexpr int kDiagonalDefaultCode = 0;
// Serves both as the limit a stored count is clamped to on loading and as the maximum the field
// rule accepts from the user.
constexpr int kMaxBracePoints = 16;

// "ESE - Single Angle Equal Legs" gives "ESE"; a text of three characters or fewer comes back
// whole.
std::string CodeOf(const std::string& entry) { return entry.size() > 3 ? entry.substr(0, 3) : entry; }

// An empty list when the catalogue has no section source or no code is selected, which SelectFirst
// then turns into no selection.
StringList SectionsOf(const LegSheetCatalogue& catalogue, const LegChoice& code)
{
    return catalogue.sections && code.selection >= 0 ? catalogue.sections(CodeOf(code.Text())) : StringList{};
}

void SelectFirst(LegChoice& choice) { choice.selection = choice.items.empty() ? -1 : 0; }

// The entry of a stored text, or the text itself as an extra selected entry.
void SelectOrAdd(LegChoice& choice, const std::string& stored)
{
    // Only an exact match selects an existing entry. A blank stored text adds nothing and leaves
    // the choice without a selection.
    choice.SelectText(stored);
    if (choice.selection < 0 && !Trim(stored).empty()) {
        choice.items.push_back(stored);
        choice.selection = static_cast<int>(choice.items.size()) - 1;
    }
}

// The material entry whose number is the stored one; an unknown one is kept as
// an extra entry; an empty one takes the second entry.
void SelectMaterial(LegChoice& material, const std::string& stored)
{
    material.selection = -1;
    if (Trim(stored).empty()) {
        // With two or more materials position 1 is taken, with a single one position 0, and with
        // none the choice stays unselected.
        material.selection = material.items.size() > 1 ? 1 : (material.items.empty() ? -1 : 0);
        return;
    }
    // Only the leading numbers are compared, so a stored material still finds its entry when the
    // description after the number differs.
    const int number = ParseLeadingInt(stored);
    for (std::size_t i = 0; i < material.items.size(); ++i)
        if (ParseLeadingInt(material.items[i]) == number) {
            material.selection = static_cast<int>(i);
            return;
        }
    // No number matched, so the stored text is added as an entry of its own; otherwise a mere
    // opening and saving of the leg would lose it.
    SelectOrAdd(material, stored);
}

// The section of a stored description: the first code of its shape and the
// section in that code's list; else the default code, with an unknown stored
// section kept as an extra entry.
void SelectSection(const LegSheetCatalogue& catalogue, LegChoice& code, LegChoice& section, int defaultCode,
                   const std::string& stored)
{
    // -1 stands for a section the catalogue does not know, or for no shape lookup at all; both go
    // straight to the default code.
    const int shape = catalogue.sectionShape ? catalogue.sectionShape(stored) : -1;
    if (shape >= 0) {
        for (std::size_t i = 0; i < code.items.size(); ++i) {
            if (SectionCodeToType(CodeOf(code.items[i])) != shape) continue;
            code.selection = static_cast<int>(i);
            section.items = SectionsOf(catalogue, code);
            section.SelectText(stored);
            if (section.selection >= 0) return;
            // Only the first code with this shape is tried. If its list lacks the section, the
            // code chosen here is overwritten by the default below.
            break;
        }
    }
    code.selection = defaultCode;
    section.items = SectionsOf(catalogue, code);
    SelectFirst(section);
    // The first section of the default code stands only for a blank stored text. A non-blank one
    // replaces that selection, as an extra entry if the list does not hold it.
    if (!Trim(stored).empty()) SelectOrAdd(section, stored);
}

// An empty result means the text is accepted; callers test it that way.
std::string Check(const FieldSpec& formSpec, const std::string& text) { return FieldRefusal(formSpec, text); }

FieldSpec Spec(FieldKind kind, FieldRule rule)
{
    FieldSpec formSpec;
    formSpec.kind = kind;
    formSpec.rule = rule;
    return formSpec;
}

// The hint holds a title and its text, parted by an equals sign. An empty key is used where the
// fields write no record line, as in the form for multiple legs.
FieldSpec SheetField(const std::string& key, const std::string& label, FieldKind kind, FieldRule rule, int page,
                     const std::string& hint)
{
    FieldSpec field = Spec(kind, rule);
    field.key = key;
    field.label = label;
    field.page = page;
    field.hint = hint;
    return field;
}

// A member page's ten fields; its line keywords begin with prefix.
void AddMemberFields(std::vector<FieldSpec>& fields, bool diagonal)
{
    // The fields must be added in the order of the kLegForm member offsets, because LegFormField
    // finds a field by adding its offset to the start of the page's run.
    const int page = static_cast<int>(diagonal ? LegPage::Diagonals : LegPage::MainLeg);
    const std::string prefix = diagonal ? "Leg Diagonal " : "Leg ";
    const FieldRule choice{true};
    const FieldRule bolt{true};
    // The code is no item of the block: the page keeps it ("#").
    fields.push_back(SheetField("#" + prefix + "Code", "Code", FieldKind::Choice, choice, page,
                                "Code=Select the code to reduce the number of available sections"));
    fields.push_back(SheetField(prefix + "Section", "Section", FieldKind::Choice, choice, page, "Section=Select the section"));
    fields.push_back(
        SheetField(prefix + "Material", "Material", FieldKind::Choice, choice, page, "Material=Select the material"));
    fields.push_back(SheetField(prefix + "Pattern", "Pattern", FieldKind::Choice, choice, page,
                                diagonal ? "Pattern=Select the diagonal bracing pattern to use."
                                         : "Pattern=Select the main leg bracing pattern to use."));
    // The bounds 0 to 16 are read back from here by the presenter's Validate, so the limit and its
    // message follow this rule.
    FieldRule braces{true, true};
    braces.min = 0;
    braces.max = kMaxBracePoints;
    fields.push_back(SheetField(prefix + "BracePoints", "Brace points", FieldKind::Integer, braces, page,
                                diagonal ? "Brace points=Enter the number of diagonal brace points"
                                         : "Brace points=Enter the number of leg brace points"));
    fields.push_back(SheetField(prefix + "Bolt Count", "Number of bolts", FieldKind::Integer, bolt, page,
                                "Number of bolts=Enter the total number of bolts used in the connection"));
    fields.push_back(SheetField(prefix + "Bolt Type", "Bolt Type", FieldKind::Choice, choice, page,
                                "Bolt type=Specify the type of bolt to use. Specify Default to use the default bolt "
                                "type defined in Model Options"));
    fields.push_back(SheetField(prefix + "Bolt Shear Planes", "Shear Planes per Bolt", FieldKind::Integer, bolt, page,
                                "Shear planes per bolt=Enter 1 for single shear or 2 for double shear"));
    fields.push_back(SheetField(prefix + "Bolt Bearing Surfaces", "Bearing Surfaces per Bolt", FieldKind::Integer, bolt,
                                page, "Bearing surfaces per bolt=Enter 1 for single bearing or 2 for double bearing"));
    fields.push_back(SheetField(prefix + "Tension Holes", "Tension holes", FieldKind::Number, FieldRule{true}, page,
                                "Tension Holes=Specify the number of holes to subtract from the cross sectional area "
                                "to determine tension capacity."));
}

// The six General fields come first, in the order the form classes copy them by plain index 0 to
// 5; the two member runs and the stagger check follow. Changing this order moves the values into
// the wrong boxes.
RecordFormSpec MakeLegSheetFields()
{
    RecordFormSpec table;
    table.pages = {"General", "Main Leg", "Diagonals"};
    FieldRule label;
    label.maxChars = 12;
    FieldRule height{false, true, false};
    FieldRule comment{true};
    comment.maxChars = 40;
    const int general = static_cast<int>(LegPage::General);
    table.fields = {
        SheetField("Leg", "Label", FieldKind::Text, label, general, "Label=Enter the label for the leg (1 - 12 chars)"),
        SheetField("Leg Top Height", "Top height", FieldKind::Number, height, general,
                   "Top height=Enter the dimension in feet"),
        SheetField("Leg Height", "Leg height", FieldKind::Number, height, general, "Leg height=Enter the dimension in feet"),
        SheetField("Leg Bottom Height", "Bottom height", FieldKind::Number, height, general,
                   "Bottom height=Enter the dimension in feet"),
        SheetField("Leg Stub Height", "Stub height", FieldKind::Number, height, general,
                   "Stub height=Enter the dimension in feet"),
        SheetField("Leg Comment", "Comment", FieldKind::Comment, comment, general, "Comment=Enter a comment (40 chars max)"),
    };
    // Main leg before diagonal: LegFormField adds one run's length to reach the Diagonals page.
    AddMemberFields(table.fields, false);
    AddMemberFields(table.fields, true);
    table.fields.push_back(SheetField("Leg Diagonal Stagger Factor", "Use 1.2 factor for staggered joints",
                                      FieldKind::Check, FieldRule{true}, static_cast<int>(LegPage::Diagonals),
                                      "Use 1.2 factor for staggered joints=Check option to use 1.2 lx/rx for "
                                      "staggered bracing. Note that lz/rz will not change."));
    // The sheet's own sketch of a leg extension beside the General page's fields.
    table.picture = [](const CRecordForm&) { return kLegExtensionPicture; };
    return table;
}

// General fields have numbers below kLegBracePoints and are used as table indexes directly. Member
// fields carry the same number on both pages, so the page is needed to find their place in the
// table.
const FieldSpec& SheetRule(LegPage page, int field)
{
    return LegSheetFields().fields[field < kLegBracePoints ? static_cast<std::size_t>(field)
                                                            : LegFormFieldOf(LegSheetRefusal{page, field, {}})];
}

} // namespace

// The table is built on the first call and then lives until the program ends, so the references
// that SheetRule returns stay valid.
const RecordFormSpec& LegSheetFields()
{
    static const RecordFormSpec table = MakeLegSheetFields();
    return table;
}

// memberField is the offset within a page's run of fields, not a table index. The same offset on
// the Diagonals page lies kLegFormMemberFields further on than on the Main Leg page.
std::size_t LegFormField(LegPage page, int memberField)
{
    return kLegFormMemberFirst + (page == LegPage::Diagonals ? kLegFormMemberFields : 0) +
           static_cast<std::size_t>(memberField);
}

// Translates the presenter's field numbers into table indexes, so that a refusal can be tied to
// its box. General numbers are clamped to the six fields there are; a member number not listed
// here leads to the brace points.
std::size_t LegFormFieldOf(const LegSheetRefusal& refusal)
{
    if (refusal.page == LegPage::General) return static_cast<std::size_t>(std::clamp(refusal.field, 0, 5));
    switch (refusal.field) {
    case kLegBoltCount: return LegFormField(refusal.page, kLegFormBoltCount);
    case kLegShearPlanes: return LegFormField(refusal.page, kLegFormShearPlanes);
    case kLegBearingSurfaces: return LegFormField(refusal.page, kLegFormBearingSurfaces);
    case kLegTensionHoles: return LegFormField(refusal.page, kLegFormTensionHoles);
    default: return LegFormField(refusal.page, kLegFormBracePoints);
    }
}

// Gives an empty text for no selection and also for one past the end of the list, so callers need
// not check the range first.
std::string LegChoice::Text() const
{
    return selection >= 0 && static_cast<std::size_t>(selection) < items.size() ? items[static_cast<std::size_t>(selection)]
                                                                                : std::string();
}

// The comparison is exact, with case and blanks counting, and the first of equal entries wins.
// Without a match any earlier selection is dropped, which callers use to tell that the text is
// unknown.
void LegChoice::SelectText(const std::string& text)
{
    selection = -1;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == text) {
            selection = static_cast<int>(i);
            return;
        }
}

// The callbacks keep a plain pointer to the document and ask it on each call, so the document must
// outlive the catalogue and its copies. Materials, bolts and leg labels are copied here once and
// do not follow later changes to the model.
LegSheetCatalogue LegSheetCatalogueOf(CModelDocument& document)
{
    LegSheetCatalogue catalogue;
    CModelDocument* doc = &document;
    catalogue.sections = [doc](const std::string& code) {
        StringList list;
        CModelDocument::GetSectionList(doc, code, &list);
        return list;
    };
    catalogue.sectionShape = [doc](const std::string& description) {
        const CSectionV9* section = doc->Model().FindSection(description);
        // -1 tells SelectSection that the description names no section of the model.
        return section ? section->ShapeType : -1;
    };
    document.GetMaterialList(catalogue.materials);
    CModelData& model = document.Model();
    // Bolts are numbered from 1 in the model, hence the loop runs up to and including the count.
    for (int n = 1; n <= model.BoltCount(); ++n) catalogue.bolts.push_back(model.GetBoltLabel(static_cast<std::uint16_t>(n)));
    catalogue.adjacentRedundant = [doc](const std::string& label, bool next) {
        return doc->Model().GetAdjacentRedundantLabel(label, next ? 1 : 0);
    };
    catalogue.redundantInfo = [doc](const std::string& label, std::string& section, std::string& fy) {
        CRedundant* redundant = doc->Model().FindRedundant(label);
        // False leaves both texts untouched, and Cell then shows "Not Defined". A redundant that
        // exists but has no section or material gives that same wording for the missing part only.
        if (!redundant) return false;
        section = redundant->Section ? Format("%s", redundant->Section->Description.c_str()) : "Not Defined";
        fy = redundant->Material ? Format("%g", redundant->Material->Fy) : "Not Defined";
        return true;
    };
    for (int n = 1; n <= model.LegCount(); ++n)
        if (const CLeg* leg = model.GetLeg(n)) catalogue.legLabels.push_back(Trim(leg->Leg));
    return catalogue;
}

// Reads a block in one pass: lines before the first leg line are skipped, then each sub-line is
// sorted by its kind into the matching text. Where a single value occurs twice the last one wins,
// while redundant lines are collected in order, since their position is the member row they belong
// to.
LegBlockTexts LegBlockTextsFromLines(const StringList& block)
{
    LegBlockTexts t;
    bool head = false;
    for (const std::string& line : block) {
        const int kind = ClassifyLine(line);
        if (!head) {
            if (kind == kSectionLeg) {
                head = true;
                // The leg line may hold further items; only the value of its LEG item is taken.
                ForEachRecordItem(line, [&](const std::string& keyword, const std::string& value) {
                    if (keyword == "LEG") t.label = value;
                });
            }
            continue;
        }
        std::string key;
        std::string value;
        SplitKeyValue(line, key, value);
        switch (kind) {
        case kSectionLegTopHeight: t.topHeight = value; break;
        case kSectionLegHeight: t.height = value; break;
        case kSectionLegBottomHeight: t.bottomHeight = value; break;
        case kSectionLegStubHeight: t.stubHeight = value; break;
        case kSectionLegSection: t.leg.section = value; break;
        case kSectionLegMaterial: t.leg.material = value; break;
        case kSectionLegPattern: t.leg.pattern = value; break;
        case kSectionLegBracepoints: t.leg.bracePoints = value; break;
        case kSectionLegRedundant: t.leg.redundants.push_back(value); break;
        case kSectionLegBoltCount: t.leg.boltCount = value; break;
        case kSectionLegBoltType: t.leg.boltType = value; break;
        case kSectionLegBoltShearPlanes: t.leg.shearPlanes = value; break;
        case kSectionLegBoltBearingSurfaces: t.leg.bearingSurfaces = value; break;
        case kSectionLegTensionHoles: t.leg.tensionHoles = value; break;
        case kSectionLegDiagonalSection: t.diagonal.section = value; break;
        case kSectionLegDiagonalMaterial: t.diagonal.material = value; break;
        case kSectionLegDiagonalPattern: t.diagonal.pattern = value; break;
        case kSectionLegDiagonalBracepoints: t.diagonal.bracePoints = value; break;
        case kSectionLegDiagonalRedundant: t.diagonal.redundants.push_back(value); break;
        case kSectionLegDiagonalBoltCount: t.diagonal.boltCount = value; break;
        case kSectionLegDiagonalBoltType: t.diagonal.boltType = value; break;
        case kSectionLegDiagonalBoltShearPlanes: t.diagonal.shearPlanes = value; break;
        case kSectionLegDiagonalBoltBearingSurfaces: t.diagonal.bearingSurfaces = value; break;
        case kSectionLegDiagonalTensionHoles: t.diagonal.tensionHoles = value; break;
        // Only T, in either case, sets the factor. Any other value, like a missing line, leaves it
        // off.
        case kSectionLegDiagonalStaggerFactor: t.stagger = ToUpper(value) == "T"; break;
        case kSectionLegComment: t.comment = value; break;
        default:
            // A leg line that starts in the first column opens another leg, so reading stops
            // there. An indented line of the same kind still belongs to this leg and is kept with
            // the other lines.
            if (kind == kSectionLeg && !line.empty() && line[0] != ' ') return t;  // the next leg
            // Lines the sheet has no field for are kept as they stand, so that BuildBlock can
            // write them out again.
            t.otherLines.push_back(line);
            break;
        }
    }
    return t;
}

// Returns the lines of the nth leg, counted from 1 in file order, or an empty list when there are
// fewer legs.
StringList LegBlockLines(const StringList& lines, int n)
{
    StringList block;
    int seen = 0;
    for (const std::string& line : lines) {
        const int kind = ClassifyLine(line);
        // An indented line can be classified as a leg line too; only one starting in the first
        // column counts as a new leg.
        const bool head = kind == kSectionLeg && !line.empty() && line[0] != ' ';
        if (head) ++seen;
        // The next leg's head ends the search: with n = 2 the third head makes seen 3 and the loop
        // stops.
        if (seen > n) break;
        if (seen != n) continue;
        if (head || (kind >= kSectionLegFirst && kind <= kSectionLegLast) ||
            (kind == kSectionLeg && !head))
            block.push_back(line);
        else if (!block.empty())
            break;
    }
    return block;
}

// ---------------------------------------------------------------- member page

CLegMemberPage::CLegMemberPage(bool diagonal, const LegSheetCatalogue& catalogue, const LegMemberTexts& values)
    : diagonal_(diagonal), catalogue_(catalogue)
{
    // The lists must be filled before anything is selected, since the selections below are
    // positions in them.
    code.items = diagonal ? kDiagonalCodes : kLegCodes;
    pattern.items = diagonal ? kDiagonalPatterns : kLegPatterns;
    material.items = catalogue.materials;
    boltType.items = {"Default"};
    for (const std::string& bolt : catalogue.bolts) boltType.items.push_back(bolt);

    SelectSection(catalogue_, code, section, diagonal ? kDiagonalDefaultCode : kLegDefaultCode, values.section);
    SelectMaterial(material, values.material);
    const int patternIndex = ParseLeadingInt(values.pattern);
    // The stored pattern is a position in the list; one outside the list falls back to the first
    // pattern.
    pattern.selection = patternIndex >= 0 && patternIndex < static_cast<int>(pattern.items.size()) ? patternIndex : 0;
    // A blank bolt type means the "Default" entry; a bolt the model does not know is kept as an
    // extra entry.
    if (Trim(values.boltType).empty()) boltType.selection = 0;
    else SelectOrAdd(boltType, values.boltType);
    redundants = values.redundants;
    boltCount = values.boltCount;
    shearPlanes = values.shearPlanes;
    bearingSurfaces = values.bearingSurfaces;
    tensionHoles = values.tensionHoles;
    // This comes last because it also refreshes the member labels, which depend on the pattern
    // chosen above. A stored count is brought into range: 20 opens as 16 and -1 as 0.
    SetBracePoints(std::to_string(std::clamp(ParseLeadingInt(values.bracePoints), 0, kMaxBracePoints)));
}

// An index outside the list is ignored. A valid one refills the sections and selects the first, so
// the section chosen before is lost even if the same code is picked again.
void CLegMemberPage::SelectCode(int index)
{
    if (index < 0 || index >= static_cast<int>(code.items.size())) return;
    code.selection = index;
    FillSections();
}

void CLegMemberPage::FillSections()
{
    section.items = SectionsOf(catalogue_, code);
    SelectFirst(section);
}

// The member labels and the row count follow from the pattern, hence the refresh.
void CLegMemberPage::SelectPattern(int index)
{
    if (index < 0 || index >= static_cast<int>(pattern.items.size())) return;
    // The redundants stay: a new pattern does not clear what was assigned.
    pattern.selection = index;
    Refresh();
}

// The text is kept as typed, without clamping, so that Validate can refuse a value out of range
// instead of changing it silently.
void CLegMemberPage::SetBracePoints(const std::string& text)
{
    bracePoints = text;
    Refresh();
}

// Diagonal patterns are numbered from 100 and main leg patterns from 0: the third diagonal entry
// gives 102, the second main leg entry 1. No selection counts as the first pattern.
int CLegMemberPage::PatternType() const { return (diagonal_ ? 100 : 0) + std::max(0, pattern.selection); }

int CLegMemberPage::BracePointCount() const { return ParseLeadingInt(bracePoints); }

// Must run after each change of pattern or brace points, as Cell and Highlights rely on the labels
// made here. The redundants are not touched, so they may number more or fewer than the rows.
void CLegMemberPage::Refresh()
{
    memberLabels_.clear();
    GetLegPatternMemberLabels(memberLabels_, PatternType(), BracePointCount());
    const int count = CountLegPatternMembers(PatternType(), BracePointCount(), diagonal_ ? "D" : "R");
    // A negative count or one above 100 shows no rows at all.
    rowCount_ = count >= 0 && count <= 100 ? count : 0;
}

// Columns are the member label, its redundant, and that redundant's section and Fy. A row beyond
// the assigned redundants shows "Def" without adding an entry, so looking at a cell never changes
// the leg.
std::string CLegMemberPage::Cell(const std::string& legLabel, int row, int column) const
{
    if (row < 0) return {};
    const std::size_t r = static_cast<std::size_t>(row);
    const std::string redundant = r < redundants.size() ? redundants[r] : "Def";
    switch (column) {
    case 0: return r < memberLabels_.size() ? legLabel + "_" + memberLabels_[r] : "Not Defined";
    case 1: return redundant;
    case 2:
    case 3: {
        std::string sectionText, fy;
        if (!catalogue_.redundantInfo || !catalogue_.redundantInfo(redundant, sectionText, fy)) return "Not Defined";
        return column == 2 ? sectionText : fy;
    }
    default: return {};
    }
}

// Moves the redundant of each given row to its neighbour in the model's list. The rows arrive as a
// copy, so sorting them does not disturb the caller; a row given twice is stepped twice.
void CLegMemberPage::Step(std::vector<int> rows, bool next)
{
    std::sort(rows.begin(), rows.end());
    for (int row : rows) {
        if (row < 0) continue;
        while (redundants.size() < static_cast<std::size_t>(row) + 1) redundants.push_back("Def");
        // The list is padded first: stepping row 3 of a list with one entry makes it four long,
        // with "Def" in between, and those entries are then written to the block as well. The
        // reference must be taken after the padding, because growing a vector can move its
        // elements.
        std::string& entry = redundants[static_cast<std::size_t>(row)];
        entry = catalogue_.adjacentRedundant ? catalogue_.adjacentRedundant(entry, next) : "Def";
    }
}

StringList CLegMemberPage::Highlights(const std::vector<int>& rows) const
{
    std::vector<int> ordered = rows;
    std::sort(ordered.begin(), ordered.end());
    StringList members;
    for (int row : ordered) {
        const std::string member =
            row >= 0 && static_cast<std::size_t>(row) < memberLabels_.size() ? memberLabels_[static_cast<std::size_t>(row)] : "";
        // A row without a label discards the members gathered before it. As the rows are sorted,
        // one past the last label comes at the end and leaves nothing highlighted, while a
        // negative one comes first and discards nothing.
        if (member.empty()) members.clear();
        else members.push_back(member);
    }
    return members;
}

// The counterpart of the constructor: the pattern goes back to its position as a number, the other
// choices to their text. Redundants are returned in full, including those beyond the current
// number of rows.
LegMemberTexts CLegMemberPage::Values() const
{
    LegMemberTexts v;
    v.section = section.Text();
    v.material = material.Text();
    v.pattern = std::to_string(std::max(0, pattern.selection));
    v.bracePoints = bracePoints;
    v.redundants = redundants;
    v.boltCount = boltCount;
    v.boltType = boltType.Text();
    v.shearPlanes = shearPlanes;
    v.bearingSurfaces = bearingSurfaces;
    v.tensionHoles = tensionHoles;
    return v;
}

// ---------------------------------------------------------------- sheet

LegBlockTexts LegSheetStartTexts(bool editMode, const StringList& block)
{
    // In edit mode the texts are used just as read. For a new leg the block is merely a template.
    LegBlockTexts t = LegBlockTextsFromLines(block);
    if (editMode) return t;
    // A new leg takes the selected leg's values but for its label, leg height,
    // patterns, bolt counts, tension holes and stagger factor.
    t.label.clear();
    t.height.clear();
    t.stagger = false;
    // Lines the sheet does not know belong to the template leg and are not carried into the new
    // one, whereas its redundants are.
    t.otherLines.clear();
    // A cleared pattern makes the member page fall back to the first entry of its list.
    for (LegMemberTexts* member : {&t.leg, &t.diagonal}) {
        member->pattern.clear();
        member->boltCount.clear();
        member->tensionHoles.clear();
    }
    return t;
}

CLegSheetPresenter::CLegSheetPresenter(bool editMode, const StringList& block, LegSheetCatalogue catalogue,
                                       IRecordInsertTarget* insertTarget)
    : editMode_(editMode), catalogue_(std::move(catalogue)), insertTarget_(insertTarget),
      leg_(false, catalogue_, LegSheetStartTexts(editMode, block).leg),
      diagonal_(true, catalogue_, LegSheetStartTexts(editMode, block).diagonal)
{
    // The pages were built in the initialiser list from the catalogue member, not from the
    // parameter, which had already been moved from. That member must therefore stay declared ahead
    // of the two pages.
    const LegBlockTexts t = LegSheetStartTexts(editMode, block);
    label = t.label;
    topHeight = t.topHeight;
    height = t.height;
    bottomHeight = t.bottomHeight;
    stubHeight = t.stubHeight;
    comment = t.comment;
    stagger = t.stagger;
    storedComment_ = t.comment;
    if (editMode_) {
        // Stays empty for a new leg, so Validate then refuses any label the model already has; an
        // edited leg may keep its own.
        editedLabel_ = Trim(t.label);
        otherLines_ = t.otherLines;
        if (!block.empty()) {
            original_ = block;
            // Taken after all fields are filled: this is the block as the sheet would write it
            // with nothing changed. It already includes adjustments made on loading, such as a
            // clamped brace count, so comparing against it shows the user's edits alone. Moving it
            // up would record values that are not yet set.
            asRead_ = BuildBlock();
        }
    }
}

// Shows the message at once and returns the place of the problem, so callers need not show it
// again.
LegSheetRefusal CLegSheetPresenter::Refuse(LegPage page, int field, const std::string& message) const
{
    ShowMessage("%s", message.c_str());
    return {page, field, message};
}

// Checks page by page and stops at the first problem, so the user sees one message at a time. It
// changes none of the values; the trimmed label is used for the checks only.
LegSheetRefusal CLegSheetPresenter::Validate()
{
    const std::string name = Trim(label);
    // The limit comes from the field table, so box and check cannot disagree: a label of 12
    // characters passes and one of 13 is refused.
    const int labelChars = SheetRule(LegPage::General, kLegLabel).rule.maxChars;
    if (static_cast<int>(name.size()) > labelChars)
        return Refuse(LegPage::General, kLegLabel, Format("Please enter a maximum of %d characters.", labelChars));
    if (name.empty()) return Refuse(LegPage::General, kLegLabel, Format("Please enter at least %d characters.", 1));
    if (const std::string problem = SeparatorRefusal("Label", name); !problem.empty())
        return Refuse(LegPage::General, kLegLabel, problem);
    if (name.find('/') != std::string::npos)
        return Refuse(LegPage::General, kLegLabel, "The slash character is not allowed.");
    // An exact comparison against the labels gathered at opening, plus those Insert has added
    // since.
    if (name != editedLabel_ && std::find(catalogue_.legLabels.begin(), catalogue_.legLabels.end(), name) !=
                                    catalogue_.legLabels.end())
        return Refuse(LegPage::General, kLegLabel,
                      Format("The model has a leg labelled %s already. Please enter another label.", name.c_str()));
    // Pairs each text with its field number, which serves both to look up the rule and to name the
    // box in the refusal.
    const std::pair<int, const std::string*> heights[] = {
        {kLegTopHeight, &topHeight}, {kLegHeight, &height}, {kLegBottomHeight, &bottomHeight}, {kLegStubHeight, &stubHeight}};
    for (const auto& [field, text] : heights)
        if (const std::string problem = Check(SheetRule(LegPage::General, field), *text); !problem.empty())
            return Refuse(LegPage::General, field, problem);
    // A comment as it stood passes: files written elsewhere hold longer ones.
    const int commentChars = SheetRule(LegPage::General, kLegComment).rule.maxChars;
    if (comment != storedComment_ && static_cast<int>(Trim(comment).size()) > commentChars)
        return Refuse(LegPage::General, kLegComment, Format("Please enter a maximum of %d characters.", commentChars));
    if (const std::string problem = SeparatorRefusal("Comment", comment); !problem.empty())
        return Refuse(LegPage::General, kLegComment, problem);
    // Both pages are checked, whichever one is showing, since the block holds both members.
    for (LegPage page : {LegPage::MainLeg, LegPage::Diagonals}) {
        const CLegMemberPage& p = Page(page);
        // Brace points are a number's leading integer: an empty box is none.
        const FieldRule& braces = SheetRule(page, kLegBracePoints).rule;
        const int points = ParseLeadingInt(Trim(p.bracePoints));
        if (points < braces.min)
            return Refuse(page, kLegBracePoints,
                          Format("Please enter an integer greater than or equal to %d.", static_cast<int>(braces.min)));
        if (points > braces.max)
            return Refuse(page, kLegBracePoints,
                          Format("Please enter an integer less than or equal to %d.", static_cast<int>(braces.max)));
        const std::pair<int, const std::string*> checked[] = {{kLegBoltCount, &p.boltCount},
                                                              {kLegShearPlanes, &p.shearPlanes},
                                                              {kLegBearingSurfaces, &p.bearingSurfaces},
                                                              {kLegTensionHoles, &p.tensionHoles}};
        for (const auto& [field, text] : checked)
            if (const std::string problem = Check(SheetRule(page, field), *text); !problem.empty())
                return Refuse(page, field, problem);
    }
    // An empty refusal tests as false, which Ok and Insert take as passed.
    return {};
}

// Writes the keywords that LegBlockTextsFromLines reads back. The sub-lines are indented because a
// leg line in the first column would begin another leg.
StringList CLegSheetPresenter::BuildBlock() const
{
    StringList block;
    auto add = [&block](const char* key, const std::string& value) { block.push_back(std::string(key) + value); };
    add("Leg = ", label);
    add("  Leg Top Height = ", topHeight);
    add("  Leg Height = ", height);
    add("  Leg Bottom Height = ", bottomHeight);
    add("  Leg Stub Height = ", stubHeight);
    for (const bool diagonal : {false, true}) {
        const LegMemberTexts v = (diagonal ? diagonal_ : leg_).Values();
        const std::string prefix = diagonal ? "  Leg Diagonal " : "  Leg ";
        block.push_back(prefix + "Section = " + v.section);
        block.push_back(prefix + "Material = " + v.material);
        block.push_back(prefix + "Pattern = " + v.pattern);
        block.push_back(prefix + "BracePoints = " + v.bracePoints);
        // One line per entry and in list order, as the reader gives a redundant to its row by
        // position alone.
        for (const std::string& redundant : v.redundants) block.push_back(prefix + "Redundant = " + redundant);
        block.push_back(prefix + "Bolt Count = " + v.boltCount);
        block.push_back(prefix + "Bolt Type = " + v.boltType);
        block.push_back(prefix + "Bolt Shear Planes = " + v.shearPlanes);
        block.push_back(prefix + "Bolt Bearing Surfaces = " + v.bearingSurfaces);
        block.push_back(prefix + "Tension Holes = " + v.tensionHoles);
    }
    // Written only when set; a missing line reads back as off.
    if (stagger) block.push_back("  Leg Diagonal Stagger Factor = T");
    add("  Leg Comment = ", comment);
    for (const std::string& line : otherLines_) block.push_back(line);
    return block;
}

// The lines are replaced only when validation passes, so after a false result they are still those
// from before.
bool CLegSheetPresenter::Ok()
{
    if (Validate()) return false;
    lines_ = BuildBlock();
    // An edited leg is merged from three blocks: its lines as they stood, the block as first read,
    // and the block as it is now. A new leg, or one opened with an empty block, keeps the lines
    // just built.
    if (!original_.empty()) lines_ = MergeBlockLines(original_, asRead_, lines_);
    return true;
}

// Adds the leg and leaves the sheet ready for another. Nothing is built or cleared when the
// validation refuses, so the input can be corrected.
LegSheetRefusal CLegSheetPresenter::Insert()
{
    if (LegSheetRefusal refusal = Validate()) return refusal;
    lines_ = BuildBlock();
    if (insertTarget_) insertTarget_->InsertRecord(static_cast<int>(EditOperation::InsertLegBlock), lines_);
    // The inserted leg's label is taken now.
    catalogue_.legLabels.push_back(Trim(label));
    // Only after its label has been recorded above. The remaining values stay for the next leg,
    // which needs its own label and height.
    label.clear();
    height.clear();
    return {};
}

// The selected rows belong to the given page only; the other page's highlights are emptied so that
// none remain from an earlier call. The drawing is updated last, when all its values are set.
void CLegSheetPresenter::UpdateSketch(CDrawStaticLeg& sketch, LegPage page, const std::vector<int>& selectedRows) const
{
    // A fixed illustrative leg, not to scale, with both pages' patterns.
    sketch.Width = 15.0;
    sketch.Height = 22.5;
    sketch.TopHeight = 3.0;
    sketch.BottomHeight = 2.5;
    sketch.Slope = 8.0;
    sketch.StubHeight = 1.5;
    sketch.LegBracePoints = static_cast<std::int16_t>(leg_.BracePointCount());
    sketch.LegPattern = std::max(0, leg_.pattern.selection);
    sketch.DiagonalBracePoints = static_cast<std::int16_t>(diagonal_.BracePointCount());
    sketch.DiagonalPattern = std::max(0, diagonal_.pattern.selection);
    sketch.HighlightedLegMembers.clear();
    sketch.HighlightedDiagonalMembers.clear();
    if (page == LegPage::MainLeg) sketch.HighlightedLegMembers = leg_.Highlights(selectedRows);
    if (page == LegPage::Diagonals) sketch.HighlightedDiagonalMembers = diagonal_.Highlights(selectedRows);
    sketch.UpdateDrawing();
}

// ---------------------------------------------------------------- the sheet's form

namespace {

// Works on a copy of the shared table, because title and callback belong to this one sheet.
RecordFormSpec LegSheetFormSpec(const CLegSheetPresenter& sheet, std::function<void(std::size_t)> picked)
{
    RecordFormSpec table = LegSheetFields();
    table.title = sheet.Caption();
    table.changed = [picked = std::move(picked)](CRecordForm&, std::size_t field) { picked(field); };
    // No record line of its own: the presenter writes the block.
    table.buildLines = [](CRecordForm&) { return StringList{}; };
    return table;
}

// List, selection and text are set together, so the box does not show a text that its selection
// contradicts. The field at this index must be a list field, as std::get throws for another kind.
void ChoiceToForm(CRecordForm& form, std::size_t i, const LegChoice& choice)
{
    auto& combo = std::get<CComboFieldModel>(form.Field(i));
    combo.Items = choice.items;
    combo.Selection = choice.selection;
    combo.Text = choice.Text();
}

// Expects the choice to hold the same list the box was filled with, since the selection is taken
// over as a position in it.
void ChoiceFromForm(const CRecordForm& form, std::size_t i, LegChoice& choice)
{
    const auto& combo = std::get<CComboFieldModel>(form.Field(i));
    // The entry of the text, exactly; the model's selection where the text is
    // none of them.
    choice.SelectText(combo.Text);
    if (choice.selection < 0 && combo.Selection >= 0 && static_cast<std::size_t>(combo.Selection) < choice.items.size())
        choice.selection = combo.Selection;
}

} // namespace

// Keeps a reference to the presenter, which must outlive the form. The callback holds the address
// of this object, so the form has to stay where it was built.
CLegSheetForm::CLegSheetForm(CLegSheetPresenter& sheet)
    : sheet_(sheet), form_(LegSheetFormSpec(sheet, [this](std::size_t field) { Picked(field); }))
{
    ToForm();
}

// Runs in a fixed order: read all boxes, react to the pick, write all boxes, then notify. Without
// the reading first, texts typed in other boxes would be overwritten by the older values of the
// presenter.
void CLegSheetForm::Picked(std::size_t field)
{
    FromForm();
    for (LegPage page : {LegPage::MainLeg, LegPage::Diagonals}) {
        CLegMemberPage& p = sheet_.Page(page);
        // Only a picked code refills the sections. Doing this for other fields would set the
        // section back to the first entry on each pick.
        if (field == LegFormField(page, kLegFormCode)) p.SelectCode(p.code.selection);
    }
    ToForm();
    if (changed) changed(field);
}

void CLegSheetForm::ToForm()
{
    // The order is that of the General fields in the table, with the comment last; FromForm uses
    // the same one.
    const std::string* general[6] = {&sheet_.label,        &sheet_.topHeight,  &sheet_.height,
                                     &sheet_.bottomHeight, &sheet_.stubHeight, &sheet_.comment};
    for (std::size_t i = 0; i < 6; ++i) form_.SetText(i, *general[i]);
    for (LegPage page : {LegPage::MainLeg, LegPage::Diagonals}) {
        const CLegMemberPage& p = sheet_.Page(page);
        ChoiceToForm(form_, LegFormField(page, kLegFormCode), p.code);
        ChoiceToForm(form_, LegFormField(page, kLegFormSection), p.section);
        ChoiceToForm(form_, LegFormField(page, kLegFormMaterial), p.material);
        ChoiceToForm(form_, LegFormField(page, kLegFormPattern), p.pattern);
        ChoiceToForm(form_, LegFormField(page, kLegFormBoltType), p.boltType);
        form_.SetText(LegFormField(page, kLegFormBracePoints), p.bracePoints);
        form_.SetText(LegFormField(page, kLegFormBoltCount), p.boltCount);
        form_.SetText(LegFormField(page, kLegFormShearPlanes), p.shearPlanes);
        form_.SetText(LegFormField(page, kLegFormBearingSurfaces), p.bearingSurfaces);
        form_.SetText(LegFormField(page, kLegFormTensionHoles), p.tensionHoles);
    }
    // The check box is carried as text, "1" for set and "0" for clear; FromForm treats anything
    // but "1" as clear.
    form_.SetText(kLegFormStagger, sheet_.stagger ? "1" : "0");
}

void CLegSheetForm::FromForm()
{
    std::string* general[6] = {&sheet_.label,        &sheet_.topHeight,  &sheet_.height,
                               &sheet_.bottomHeight, &sheet_.stubHeight, &sheet_.comment};
    for (std::size_t i = 0; i < 6; ++i) *general[i] = form_.Text(i);
    for (LegPage page : {LegPage::MainLeg, LegPage::Diagonals}) {
        CLegMemberPage& p = sheet_.Page(page);
        // Takes over the selected code without refilling the sections; Picked does that when the
        // code itself was the field picked.
        ChoiceFromForm(form_, LegFormField(page, kLegFormCode), p.code);
        ChoiceFromForm(form_, LegFormField(page, kLegFormSection), p.section);
        ChoiceFromForm(form_, LegFormField(page, kLegFormMaterial), p.material);
        ChoiceFromForm(form_, LegFormField(page, kLegFormBoltType), p.boltType);
        // A new pattern or brace count recounts the page's rows.
        LegChoice pattern = p.pattern;
        // Read into a copy first, so the old selection is still there to compare and SelectPattern
        // can do the change together with its refresh.
        ChoiceFromForm(form_, LegFormField(page, kLegFormPattern), pattern);
        if (pattern.selection != p.pattern.selection) p.SelectPattern(pattern.selection);
        const std::string braces = form_.Text(LegFormField(page, kLegFormBracePoints));
        // An unchanged text is passed over, which spares a recount on each pick elsewhere on the
        // sheet.
        if (braces != p.bracePoints) p.SetBracePoints(braces);
        p.boltCount = form_.Text(LegFormField(page, kLegFormBoltCount));
        p.shearPlanes = form_.Text(LegFormField(page, kLegFormShearPlanes));
        p.bearingSurfaces = form_.Text(LegFormField(page, kLegFormBearingSurfaces));
        p.tensionHoles = form_.Text(LegFormField(page, kLegFormTensionHoles));
    }
    sheet_.stagger = form_.Text(kLegFormStagger) == "1";
}

// ---------------------------------------------------------------- add multiple

CAddMultipleLegsPresenter::CAddMultipleLegsPresenter(LegSheetCatalogue catalogue) : catalogue_(std::move(catalogue))
{
    // The code lists must be in place before a code is selected, as the selection is ignored when
    // it lies outside the list.
    mainCode.items = kLegCodes;
    diagonalCode.items = kDiagonalCodes;
    pattern.items = kDiagonalPatterns;
    pattern.selection = 0;
    SelectMainCode(kLegDefaultCode);
    SelectDiagonalCode(kDiagonalDefaultCode);
    mainMaterial.items = diagonalMaterial.items = catalogue_.materials;
    // A blank stored text selects the second material where there is one, just as on the leg
    // sheet; the lists have to be filled before this.
    SelectMaterial(mainMaterial, "");
    SelectMaterial(diagonalMaterial, "");
}

// Refills the section list for the new code and selects its first entry; an index outside the list
// changes nothing.
void CAddMultipleLegsPresenter::SelectMainCode(int index)
{
    if (index < 0 || index >= static_cast<int>(mainCode.items.size())) return;
    mainCode.selection = index;
    mainSection.items = SectionsOf(catalogue_, mainCode);
    SelectFirst(mainSection);
}

void CAddMultipleLegsPresenter::SelectDiagonalCode(int index)
{
    if (index < 0 || index >= static_cast<int>(diagonalCode.items.size())) return;
    diagonalCode.selection = index;
    diagonalSection.items = SectionsOf(catalogue_, diagonalCode);
    SelectFirst(diagonalSection);
}

// Makes the label and height of each leg in the series. Body 100, start 5, increment 5 and stop 17
// give 100_5, 100_10 and 100_15, since 20 lies past the stop. False means missing or unusable
// input or too many legs, and the series is then empty.
bool CAddMultipleLegsPresenter::BuildSeries(std::vector<LegSeriesEntry>& series) const
{
    series.clear();
    for (const std::string* text : {&body, &start, &increment, &stop})
        if (Trim(*text).empty()) return false;
    const double b = ParseLeadingDouble(Trim(body));
    const double s = ParseLeadingDouble(Trim(start));
    const double inc = ParseLeadingDouble(Trim(increment));
    const double t = ParseLeadingDouble(Trim(stop));
    // The increment matters only when start and stop differ; for equal heights the series is a
    // single leg, whatever the increment.
    if (s > t || (s != t && inc <= 0.0)) return false;
    // Each height is start + k increments, so no sum drifts past the stop.
    for (int k = 0;; ++k) {
        const double h = s == t ? s : s + k * inc;
        if (h > t) break;
        // Reached with a further height still within the stop: 100 legs are allowed, and a 101st
        // refuses the series as a whole instead of cutting it short.
        if (series.size() == 100) {
            series.clear();
            return false;
        }
        // The label takes the whole feet only, while the entry keeps the full height: 7.5 with
        // body 100 gives 100_7 at 7.5 feet.
        series.push_back({Format("%d_%d", static_cast<int>(std::trunc(b)), static_cast<int>(std::trunc(h))), h});
        // With start equal to stop the height never grows, so this line is what ends the loop
        // after the one leg.
        if (h >= t) break;
    }
    return true;
}

// Can be called while the boxes are still incomplete; the list is empty until the input makes a
// series. Legs that exist already are marked, not refused.
StringList CAddMultipleLegsPresenter::Preview() const
{
    std::vector<LegSeriesEntry> series;
    StringList preview;
    if (!BuildSeries(series)) return preview;
    for (const LegSeriesEntry& entry : series) {
        const bool exists = std::find(catalogue_.legLabels.begin(), catalogue_.legLabels.end(), entry.label) !=
                            catalogue_.legLabels.end();
        preview.push_back(exists ? entry.label + " (replaces the model's leg)" : entry.label);
    }
    return preview;
}

FormRefusal CAddMultipleLegsPresenter::Validate()
{
    // The order matches the first seven fields of the table, so i is the table index and the field
    // number of the refusal at once.
    const std::string* fields[] = {&topHeight, &bottomHeight, &stubHeight, &body, &start, &increment, &stop};
    for (int i = 0; i < 7; ++i) {
        const FieldSpec& formSpec = AddMultipleLegsFields().fields[static_cast<std::size_t>(i)];
        if (const std::string problem = Check(formSpec, *fields[i]); !problem.empty()) {
            ShowMessage("%s", problem.c_str());
            return {i, problem};
        }
    }
    std::vector<LegSeriesEntry> series;
    // The boxes can each be right and still make no series, for instance with a start above the
    // stop. Field 7 in the refusal sets this apart from the seven height boxes, 0 to 6.
    if (!BuildSeries(series)) {
        const std::string message = "Error - could not create leg extension labels";
        ShowMessage("%s", message.c_str());
        return {7, message};
    }
    // Labels drop the fraction, so steps below one foot can collide: 10, 10.5 and 11 give the
    // ending 10 twice. A label names one leg, so two designs could not both stand in the model.
    for (std::size_t i = 1; i < series.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (series[i].label == series[j].label) {
                const std::string message =
                    Format("The series gives the label %s to more than one leg. Please use whole-foot steps.",
                           series[i].label.c_str());
                ShowMessage("%s", message.c_str());
                return {7, message};
            }
    return {};
}

// Meant to follow a successful Validate. If no series can be made the set comes back with its
// heights but no designs.
LegDesignSetStruct CAddMultipleLegsPresenter::BuildSet(
    const std::function<const CSectionV9*(const std::string&)>& findSection) const
{
    LegDesignSetStruct set;
    set.TopHeight = topHeight;
    set.BottomHeight = bottomHeight;
    set.StubHeight = stubHeight;
    std::vector<LegSeriesEntry> series;
    BuildSeries(series);
    for (const LegSeriesEntry& entry : series) {
        CLegDesign design;
        design.Name = entry.label;
        design.Height = entry.height;
        // A section that is not found leaves a null pointer in the design. The pointers are those
        // the lookup returns, so the set is usable only as long as these sections exist.
        design.Leg.Section = findSection ? findSection(mainSection.Text()) : nullptr;
        // The material is carried as the number that leads its list entry; a negative one becomes
        // 0.
        design.Leg.Material = static_cast<std::uint16_t>(std::max(0, ParseLeadingInt(mainMaterial.Text())));
        design.Diagonal.Section = findSection ? findSection(diagonalSection.Text()) : nullptr;
        design.Diagonal.Material = static_cast<std::uint16_t>(std::max(0, ParseLeadingInt(diagonalMaterial.Text())));
        design.DiagonalPattern = std::max(0, pattern.selection);
        set.Designs.push_back(std::move(design));
    }
    return set;
}

// ---------------------------------------------------------------- add multiple's form

namespace {

// The order is relied on by ToForm and FromForm: seven heights, then code, section and material
// for the main leg and again for the diagonal, and the pattern last.
RecordFormSpec MakeAddMultipleLegsFields()
{
    RecordFormSpec table;
    table.title = "Add multiple legs";
    const char* const labels[7] = {"Top height", "Bottom height", "Stub height", "Body height", "Start leg height",
                                   "Height increment", "Stop leg height"};
    const char* const hints[7] = {"Enter the dimension in feet (typically 3')",
                                  "Enter the dimension in feet (typically 0. 2.5, 3, or 4')",
                                  "Enter the dimension in feet", "Enter the dimension in feet",
                                  "Enter the dimension in feet", "Enter the dimension in feet",
                                  "Enter the dimension in feet"};
    // The increment and stop must be above 0; the others may be 0.
    for (int i = 0; i < 7; ++i)
        table.fields.push_back(SheetField("", labels[i], FieldKind::Number, FieldRule{false, i < 5, false}, 0,
                                          std::string(labels[i]) + "=" + hints[i]));
    // The group name is set on the first field of its run only.
    table.fields[0].group = "Dimensions";
    // Each member's three lists in a group of its own; the pattern is the diagonal's.
    const char* const groups[2] = {"Main Leg", "Diagonal"};
    const char* const choices[3] = {"Code", "Section", "Material"};
    const char* const choiceHints[3] = {"code=Select the code to reduce the number of available sections",
                                        "section=Select the section", "material=Select the material"};
    for (const char* group : groups) {
        for (int c = 0; c < 3; ++c)
            table.fields.push_back(SheetField("", choices[c], FieldKind::Choice, FieldRule{true}, 0,
                                              std::string(group) + " " + choiceHints[c]));
        // Three back from the end is the Code field just added: 10 - 3 = 7 for the main leg and 13
        // - 3 = 10 for the diagonal.
        table.fields[table.fields.size() - 3].group = group;
    }
    table.fields.push_back(SheetField("", "Pattern", FieldKind::Choice, FieldRule{true}, 0,
                                      "Diagonal pattern=Select the bracing pattern"));
    // The leg extension's sketch beside the fields.
    table.picture = [](const CRecordForm&) { return kLegExtensionPicture; };
    // No record line of its own: the presenter makes the set.
    table.buildLines = [](CRecordForm&) { return StringList{}; };
    return table;
}

} // namespace

// Built once on first use and shared; the form works on a copy, to which it adds its own callback.
const RecordFormSpec& AddMultipleLegsFields()
{
    static const RecordFormSpec table = MakeAddMultipleLegsFields();
    return table;
}

namespace {

RecordFormSpec AddMultipleLegsFormSpec(std::function<void(std::size_t)> picked)
{
    RecordFormSpec table = AddMultipleLegsFields();
    table.changed = [picked = std::move(picked)](CRecordForm&, std::size_t field) { picked(field); };
    return table;
}

} // namespace

// The presenter is held by reference and must outlive the form, whose callback likewise points
// back to this object.
CAddMultipleLegsForm::CAddMultipleLegsForm(CAddMultipleLegsPresenter& presenter)
    : presenter_(presenter), form_(AddMultipleLegsFormSpec([this](std::size_t field) { Picked(field); }))
{
    ToForm();
}

// Reads the boxes before writing them, so other entries survive the pick. Sections are refilled
// only when a code was picked; otherwise the chosen section would jump back to the first.
void CAddMultipleLegsForm::Picked(std::size_t field)
{
    FromForm();
    if (field == kAddLegsMainCode) presenter_.SelectMainCode(presenter_.mainCode.selection);
    if (field == kAddLegsDiagonalCode) presenter_.SelectDiagonalCode(presenter_.diagonalCode.selection);
    ToForm();
}

void CAddMultipleLegsForm::ToForm()
{
    CAddMultipleLegsPresenter& p = presenter_;
    const std::string* heights[7] = {&p.topHeight, &p.bottomHeight, &p.stubHeight, &p.body,
                                     &p.start,     &p.increment,    &p.stop};
    for (std::size_t i = 0; i < kAddLegsHeights; ++i) form_.SetText(i, *heights[i]);
    // The lists follow the heights in the table, so list i goes to field kAddLegsHeights + i;
    // FromForm must keep the same order.
    const LegChoice* lists[7] = {&p.mainCode,     &p.mainSection,     &p.mainMaterial, &p.diagonalCode,
                                 &p.diagonalSection, &p.diagonalMaterial, &p.pattern};
    for (std::size_t i = 0; i < 7; ++i) ChoiceToForm(form_, kAddLegsHeights + i, *lists[i]);
}

void CAddMultipleLegsForm::FromForm()
{
    CAddMultipleLegsPresenter& p = presenter_;
    std::string* heights[7] = {&p.topHeight, &p.bottomHeight, &p.stubHeight, &p.body, &p.start, &p.increment, &p.stop};
    for (std::size_t i = 0; i < kAddLegsHeights; ++i) *heights[i] = form_.Text(i);
    LegChoice* lists[7] = {&p.mainCode,     &p.mainSection,     &p.mainMaterial, &p.diagonalCode,
                           &p.diagonalSection, &p.diagonalMaterial, &p.pattern};
    // The pattern needs no special handling here, unlike on the leg sheet, because no member rows
    // are counted from it.
    for (std::size_t i = 0; i < 7; ++i) ChoiceFromForm(form_, kAddLegsHeights + i, *lists[i]);
}
