// The row builders of the edit grid's views: one row per record line (per
// insulator or leg in those two views), cell 0 the key. The line-based views
// reread the document's lines at every fill and show the values as written,
// with the few code tables and substitutions of each view; keywords match in any
// letter case, a later item of the same keyword replaces the earlier text, and
// every line gives a row whatever it holds.

#include "app/ModelDocument.h"
#include "edit/EditGridModel.h"
#include "model/Insulator.h"
#include "model/Leg.h"
#include "model/LegLines.h"
#include "model/Material.h"
#include "model/MemberGroupFieldRules.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "model/Redundant.h"
#include "model/SectionV9.h"
#include "modelfile/RecordFieldEditors.h"
#include "modelfile/MemberGroupRecord.h"
#include "modelfile/RecordItems.h"
#include "modelfile/LineKinds.h"
#include "records/RecordKinds.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

using Columns = std::vector<std::string>;

class CEditGridRowBuilder {
public:
    explicit CEditGridRowBuilder(CEditGridModel& grid) : grid_(grid), doc_(*grid.document_) {}

    void Build();

    // The builders a kind's row names (`RecordKind::GridRows`), each given that row.
    using Rows = void (CEditGridRowBuilder::*)(const RecordKind&);
    // The builder of a kind's GridRows; null for None.
    static Rows RowsOf(RecordGridRows rows);

private:
    using KeywordColumns = std::initializer_list<std::pair<const char*, int>>;

    // The shared row procedure: the lines of `section` read with `config`, each
    // row starting from `defaults`, the comment (when commentColumn >= 0) by the
    // one comment rule, then every item through `item`, then `after`. With
    // linesAlone (item and after read nothing but the line and the view's
    // fixed tables), a line the last fill of the view showed takes its row.
    template <class Item, class After>
    void LineRows(int config, int section, const Columns& defaults, int commentColumn, bool linesAlone, Item item,
                  After after)
    {
        std::vector<std::string_view> lines;
        doc_.GetFileViews(config, section, lines);
        grid_.BeginRows(static_cast<int>(defaults.size()) + 1, lines.size());
        for (const std::string_view view : lines) {
            if (linesAlone && grid_.TakeKeptRow(view)) continue;
            std::string line(view);
            // Room for the row's key in front of its columns (AddRow).
            Columns columns;
            columns.reserve(defaults.size() + 1);
            columns.assign(defaults.begin(), defaults.end());
            // A comment needs its "/": most lines have none, and need no search for it.
            if (commentColumn >= 0 && line.find('/') != std::string::npos)
                columns[static_cast<std::size_t>(commentColumn)] = RecordComment(line);
            ForEachRecordItem(line, [&](const std::string& keyword, const std::string& value) {
                item(keyword, value, columns);
            });
            after(columns);
            // The copy of the line is the row's key.
            AddRow(std::move(line), std::move(columns));
        }
        if (linesAlone) grid_.kept_.fromLinesAlone = true;
    }

    template <class Item>
    void LineRows(int config, int section, const Columns& defaults, int commentColumn, bool linesAlone, Item item)
    {
        LineRows(config, section, defaults, commentColumn, linesAlone, item, [](Columns&) {});
    }

    // Views whose columns each show one keyword's value.
    void KeywordRows(int config, int section, std::size_t columnCount, int commentColumn, KeywordColumns keywords)
    {
        LineRows(config, section, Columns(columnCount), commentColumn, true,
                 [&](const std::string& keyword, const std::string& value, Columns& columns) {
                     SetKeyword(keywords, keyword, value, columns);
                 });
    }

    static bool SetKeyword(KeywordColumns keywords, const std::string& keyword, const std::string& value,
                           Columns& columns)
    {
        for (const auto& [name, column] : keywords)
            if (keyword == name) {
                columns[static_cast<std::size_t>(column)] = value;
                return true;
            }
        return false;
    }

    // Elements 1.. of a list value into the given columns (empty where the list is shorter).
    static void SetElements(const std::string& value, std::initializer_list<int> columnOfElement, Columns& columns)
    {
        StringList elements;
        SplitList(value, elements);
        std::size_t e = 0;
        for (int column : columnOfElement) {
            if (column >= 0) columns[static_cast<std::size_t>(column)] = e < elements.size() ? elements[e] : std::string();
            ++e;
        }
    }

    void AddRow(std::string key, Columns columns)
    {
        columns.insert(columns.begin(), std::move(key));
        grid_.AddGridRow(std::move(columns));
    }

    // The state of a row that a cell rule between items reads (ItemCell): whether a Cont came
    // before, whether a redundant member type did.
    struct RuleState {
        bool continuous = false;
        bool redundantType = false;
    };

    static const std::pair<RecordGridRows, Rows> kRowsOfKind[];

    // The configuration (a body for the kinds under a body) whose lines a view reads.
    int LinesConfig(const RecordKind& kind) const
    {
        return kind.Place == RecordKindPlace::Root ? grid_.config_ : grid_.body_;
    }

    void WholeLines(const RecordKind& kind);
    void DescribedRows(const RecordKind& kind);
    void RuleCell(const RecordItemDescription& item, const std::string& keyword, const std::string& value,
                  const RuleState& row, std::string& cell) const;
    void Comments(const RecordKind& kind);
    void Materials(const RecordKind& kind);
    void Insulators(const RecordKind& kind);
    void Bodies(const RecordKind& kind);
    void Legs(const RecordKind& kind);
    void Configurations(const RecordKind& kind);
    std::string MaterialDescription(const std::string& value) const;

    CEditGridModel& grid_;
    CModelDocument& doc_;
};

void CEditGridModel::BuildRows()
{
    if (!document_) {
        BeginRows(View().CellsPerRow(), 0);
        return;
    }
    CEditGridRowBuilder(*this).Build();
}

const std::pair<RecordGridRows, CEditGridRowBuilder::Rows> CEditGridRowBuilder::kRowsOfKind[] = {
    {RecordGridRows::WholeLines, &CEditGridRowBuilder::WholeLines},
    {RecordGridRows::Comments, &CEditGridRowBuilder::Comments},
    {RecordGridRows::Described, &CEditGridRowBuilder::DescribedRows},
    {RecordGridRows::Materials, &CEditGridRowBuilder::Materials},
    {RecordGridRows::Insulators, &CEditGridRowBuilder::Insulators},
    {RecordGridRows::Bodies, &CEditGridRowBuilder::Bodies},
    {RecordGridRows::Legs, &CEditGridRowBuilder::Legs},
    {RecordGridRows::Configurations, &CEditGridRowBuilder::Configurations},
};

CEditGridRowBuilder::Rows CEditGridRowBuilder::RowsOf(RecordGridRows rows)
{
    for (const auto& [named, builder] : kRowsOfKind)
        if (named == rows) return builder;
    return nullptr;
}

bool CEditGridModel::BuildsRows(RecordGridRows rows)
{
    return CEditGridRowBuilder::RowsOf(rows) != nullptr;
}

void CEditGridRowBuilder::WholeLines(const RecordKind& kind)
{
    StringList lines;
    doc_.GetFileStrings(LinesConfig(kind), kind.LineKind, lines);
    grid_.BeginRows(2, lines.size());
    for (const std::string& line : lines) AddRow(line, {line});
}

// Whether a described item is an element of a pair (its whole value tested as a JointPair).
static bool PairOf(const RecordKindItems& kind, const RecordItemDescription& item)
{
    for (const RecordItemDescription& whole : kind.items)
        if (whole.element == 0 && whole.check == ItemCheck::JointPair && whole.keyword == std::string(item.keyword))
            return true;
    return false;
}

// A coded value's grid text: its code's text (an integer item's code naming the integer
// the value starts with), else the text of any other value, else the cell as it was.
static void SetCodeText(const RecordItemDescription& item, const std::string& value, std::string& cell)
{
    const bool integer = item.check == ItemCheck::IntegerRange || item.check == ItemCheck::IntegerOf;
    for (std::size_t code = 0; code < item.codes.size(); ++code)
        if (integer ? ParseLeadingInt(value) == ParseLeadingInt(item.codes[code])
                    : ToUpper(value) == ToUpper(item.codes[code])) {
            cell = item.columnTexts[code];
            return;
        }
    if (item.columnOther) cell = item.columnOther;
}

// What a line's item is to a described column: its own keyword, one it also shows
// (cellAlso), one joined to its value (cellJoins), or none of them.
enum class CellPart { None, Own, Joined };

static CellPart PartOf(const RecordItemDescription& item, const std::string& keyword)
{
    if (KeywordNames(item.keyword, keyword)) return CellPart::Own;
    for (const char* also : item.cellAlso)
        if (KeywordNames(also, keyword)) return CellPart::Own;
    for (const char* joined : item.cellJoins)
        if (KeywordNames(joined, keyword)) return CellPart::Joined;
    return CellPart::None;
}

// A member group's section or material cell (ItemCell::GroupSection, GroupMaterial), item by
// item in line order: a Cont makes it "Continuous" and keeps later Sections or Mats out; a
// Redundant after a redundant type shows its redundant's ("Error" for what the redundant
// lacks, nothing for a redundant the model lacks); else the first Section, or the first Mat's
// material description, fills it.
void CEditGridRowBuilder::RuleCell(const RecordItemDescription& item, const std::string& keyword,
                                   const std::string& value, const RuleState& row, std::string& cell) const
{
    const bool section = item.cell == ItemCell::GroupSection;
    if (keyword == "CONT") {
        cell = "Continuous";
        return;
    }
    if (keyword == "REDUNDANT") {
        if (!row.redundantType) return;
        const CRedundant* redundant = doc_.Model().FindRedundant(value);
        if (!redundant) return;
        if (section) cell = redundant->Section ? redundant->Section->Description : std::string("Error");
        else cell = redundant->Material ? redundant->Material->Description : std::string("Error");
        return;
    }
    if (!KeywordNames(item.keyword, keyword) || !cell.empty() || row.continuous) return;
    cell = section ? value : MaterialDescription(value);
}

// A described kind's view (the kind's grid view): each item with a column there shows its
// value (a list element its element; the second element of a pair keeps the rest of the
// list as written; the keywords it also shows or joins, cellAlso and cellJoins), or follows
// its cell rule, an empty cell its default, the comment by the one comment rule.
void CEditGridRowBuilder::DescribedRows(const RecordKind& recordKind)
{
    const int section = recordKind.LineKind;
    const RecordKindItems& kind = *DescribedItemsOfSection(section);
    const int view = recordKind.EditType;
    std::vector<const RecordItemDescription*> columns;
    bool rules = false;
    for (const RecordItemDescription& item : kind.items)
        if (item.columnTitle && ColumnViewOf(kind, item) == view) {
            columns.push_back(&item);
            rules = rules || item.cell != ItemCell::Value;
        }
    int commentColumn = -1;
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c]->keyword == std::string("/")) commentColumn = static_cast<int>(c);
    RuleState row;
    // The columns an item's keyword reaches, in column order, found once per
    // keyword: a section's lines repeat the same few keywords row after row.
    struct ReachedColumns {
        std::string keyword;
        std::vector<std::pair<std::size_t, CellPart>> reached;
    };
    std::vector<ReachedColumns> reachedBy;
    const auto reachedColumns = [&columns, &reachedBy](const std::string& keyword) -> const ReachedColumns& {
        for (const ReachedColumns& known : reachedBy)
            if (known.keyword == keyword) return known;
        ReachedColumns found{keyword, {}};
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const RecordItemDescription& item = *columns[i];
            if (item.keyword == std::string("/")) continue;
            // A rule cell hears every item.
            const CellPart part = item.cell != ItemCell::Value ? CellPart::None : PartOf(item, keyword);
            if (item.cell == ItemCell::Value && part == CellPart::None) continue;
            found.reached.emplace_back(i, part);
        }
        reachedBy.push_back(std::move(found));
        return reachedBy.back();
    };
    // A rule cell reads the model's redundants and materials; every other
    // cell is the line's own.
    LineRows(
        LinesConfig(recordKind), section, Columns(columns.size()), commentColumn, !rules,
        [this, &columns, &kind, rules, &row, &reachedColumns](const std::string& keyword, const std::string& value,
                                                              Columns& c) {
            if (rules) {
                if (keyword == "CONT") row.continuous = true;
                else if (keyword == "MTYPE" && IsRedundantMemberType(ParseLeadingInt(value))) row.redundantType = true;
            }
            for (const auto& [i, part] : reachedColumns(keyword).reached) {
                const RecordItemDescription& item = *columns[i];
                if (item.cell != ItemCell::Value) {
                    RuleCell(item, keyword, value, row, c[i]);
                    continue;
                }
                if (part == CellPart::Joined) {
                    c[i] = c[i].empty() ? value : c[i] + "," + value;
                    continue;
                }
                if (item.element == 0) {
                    if (item.columnTexts.empty()) c[i] = value;
                    else SetCodeText(item, value, c[i]);
                    continue;
                }
                if (PairOf(kind, item)) {
                    // Split at the first comma only; the second element keeps the rest as written.
                    const std::string::size_type comma = value.find(',');
                    if (item.element == 1) c[i] = value.substr(0, comma);
                    else c[i] = comma == std::string::npos ? std::string() : value.substr(comma + 1);
                    continue;
                }
                // A list's element, empty where the list is shorter.
                StringList elements;
                SplitList(value, elements);
                const auto at = static_cast<std::size_t>(item.element - 1);
                if (at >= elements.size()) c[i].clear();
                else if (item.columnTexts.empty()) c[i] = elements[at];
                else SetCodeText(item, elements[at], c[i]);
            }
        },
        [&columns, &row](Columns& c) {
            for (std::size_t i = 0; i < columns.size(); ++i)
                if (c[i].empty()) c[i] = columns[i]->columnDefault;
            row = RuleState{};
        });
}

void CEditGridRowBuilder::Comments(const RecordKind& kind)
{
    StringList lines;
    doc_.GetFileStrings(LinesConfig(kind), kind.LineKind, lines);
    grid_.BeginRows(2, lines.size());
    for (const std::string& line : lines) {
        const std::string shown = !line.empty() && line[0] == '/' ? Trim(std::string_view(line).substr(1)) : Trim(line);
        AddRow(line, {shown});
    }
}

void CEditGridRowBuilder::Materials(const RecordKind& kind)
{
    KeywordRows(LinesConfig(kind), kind.LineKind, 9, 8,
                {{"MAT", 0}, {"DESCRIPTION", 1}, {"CODE", 2}, {"E", 3}, {"G", 4}, {"DENSITY", 5}, {"FY", 6}, {"FU", 7}});
}

void CEditGridRowBuilder::Insulators(const RecordKind&)
{
    CModelData& model = doc_.Model();
    const int count = model.InsulatorCount();
    grid_.BeginRows(5, static_cast<std::size_t>(count));
    for (int n = 1; n <= count; ++n) {
        const CInsulator* insulator = model.GetInsulator(n);
        if (!insulator) continue;
        AddRow(Format("%d", n), {insulator->Insulator, insulator->HeightText,
                                 Format("%d", static_cast<int>(insulator->SubConductors.size())), insulator->Comment});
    }
}

std::string CEditGridRowBuilder::MaterialDescription(const std::string& value) const
{
    const auto number = static_cast<std::uint16_t>(ParseLeadingInt(value) & 0xFFFF);
    // The material table first, then the model's own MAT records.
    const CMaterial* material = doc_.Model().GetMaterial(number);
    return material ? material->Description : std::string();
}

void CEditGridRowBuilder::Bodies(const RecordKind& kind)
{
    const int body = kind.Place == RecordKindPlace::BodyNode ? grid_.body_ : 0;
    const auto item = [](const std::string& keyword, const std::string& value, Columns& c) {
        if (keyword == "BODY") c[0] = value;
        else if (keyword == "RECOVER BODY") c[1] = value;
        else if (keyword == "RECOVER JOINT") SetElements(value, {2, 3}, c);
    };
    if (body == 0) {
        // As many rows as BODY lines, whatever the model counted.
        LineRows(0, kind.LineKind, Columns(5), 4, false, item);
        return;
    }
    grid_.BeginRows(6, 1);
    // The body must generate (with every body before it) to be shown.
    CBody* generated = nullptr;
    try {
        generated = doc_.Model().GetBody(body);
    } catch (...) {
        generated = nullptr;
    }
    if (!generated) return;
    LineRows(body, kind.LineKind, Columns(5), 4, false, item);
}

// The leg view: each column's item names the line of the block it shows (the label's or a
// sub-line's), and the cell is what that line gave the leg (LegLineText), in the item's own
// words for a code.
void CEditGridRowBuilder::Legs(const RecordKind& recordKind)
{
    const RecordKindItems& kind = *DescribedItemsOfSection(recordKind.LineKind);
    struct LegColumn {
        const RecordItemDescription* item;
        int lineKind;
    };
    std::vector<LegColumn> columns;
    for (const RecordItemDescription& item : kind.items) {
        if (!item.columnTitle || ColumnViewOf(kind, item) != recordKind.EditType || !item.lineKeyword) continue;
        columns.push_back({&item, LegBlockLineKind(item.lineKeyword)});
    }
    CModelData& model = doc_.Model();
    const int count = model.LegCount();
    grid_.BeginRows(static_cast<int>(columns.size()) + 1, static_cast<std::size_t>(count));
    for (int n = 1; n <= count; ++n) {
        const CLeg* leg = model.GetLeg(n);
        if (!leg) continue;
        Columns cells(columns.size());
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const RecordItemDescription& item = *columns[c].item;
            const std::string value = LegLineText(*leg, columns[c].lineKind);
            if (item.columnTexts.empty()) cells[c] = value;
            else SetCodeText(item, value, cells[c]);
        }
        AddRow(Format("%d", n), std::move(cells));
    }
}

void CEditGridRowBuilder::Configurations(const RecordKind& kind)
{
    int position = 0;
    LineRows(
        0, kind.LineKind, Columns(7), 6, false,
        [&](const std::string& keyword, const std::string& value, Columns& c) {
            if (keyword == "COMPONENT CONFIGURATION") c[0] = Format("C%d: %s", position + 1, value.c_str());
            else SetKeyword({{"BODY", 1}, {"LEG1", 2}, {"LEG2", 3}, {"LEG3", 4}, {"LEG4", 5}}, keyword, value, c);
        },
        [&](Columns&) { ++position; });
}

// The view's kind names its builder; a view no kind shows gets no rows.
void CEditGridRowBuilder::Build()
{
    const RecordKind* kind = RecordKindOfEditType(grid_.editType_);
    if (!kind) return;
    if (const Rows rows = RowsOf(kind->GridRows)) (this->*rows)(*kind);
}
