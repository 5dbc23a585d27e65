/*
 * Turns the results of an analysed tower model into up to nine summary tables and delivers them
 * either as one text file or as positioned lines on printed pages. Both routes run the same
 * builders in a fixed order, and a page counter passed by reference selects the route: -1 appends
 * text, any other value lays out pages. Each builder checks its tick, fills a fresh table from the
 * model and hands it on. The free functions compute the cells that need more than a number format.
 * Ticks, tables, view lines and placed items live in the choice object, and each run replaces the
 * lines or items of the one before.
 */
#include "reports/DesignReport.h"

#include "analysis/ResultSummaries.h"
#include "generation/Capacity.h"
#include "model/Body.h"
#include "model/Config.h"
#include "model/Joint.h"
#include "model/Ladder.h"
#include "model/Material.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/NumberFormat.h"
#include "model/NumberText.h"
#include "model/Platform.h"
#include "model/SectionV9.h"
#include "model/Services.h"
#include "model/TextFiles.h"
#include "reports/Report.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// Largest ratio that is printed. As "99.999" it takes six characters and so still fits the seven
// that DesignUtilization gives the number before its letter.
constexpr double kRatioCap = 99.999;
constexpr const char* kError = "Error";

// The values index checked_ and tables_ and must follow the order of DesignSummaryBoxes, because
// IndexOfId returns a position in that list as the summary index. A new summary needs an entry
// here, a box, a larger kDesignSummaryCount and a call in RunBuilders.
enum Summary {
    kMemberGroups,
    kUtilization,
    kMemberDetail,
    kCombinedStress,
    kConnection,
    kRupture,
    kRedundants,
    kFootingLoads,
    kBodyWeights,
};

// One column of a summary. The format has to suit the cells written to it: integers go with "%d",
// doubles with "%8.3f" and the like, and text with "%s".
struct ColumnSpec {
    const char* heading1;
    const char* heading2;
    int width;
    const char* format;
    int alignment;
};

constexpr int L = kAlignLeft;
constexpr int R = kAlignRight;

// Sets the title and the columns; a null heading stays unset, so a table whose
// columns name no heading line 2 renders none.
void SetColumns(CPrintTable& table, const char* title, std::initializer_list<ColumnSpec> columns)
{
    table.SetTitle(title);
    // Table columns count from 1, so the first entry of the list is column 1, the same numbering
    // the SetCell calls use.
    unsigned c = 1;
    for (const ColumnSpec& column : columns) {
        if (column.heading1) table.SetHeading1(c, column.heading1);
        if (column.heading2) table.SetHeading2(c, column.heading2);
        table.SetWidth(c, column.width);
        table.SetFormat(c, column.format);
        table.SetAlignment(c, column.alignment);
        ++c;
    }
}

const std::string& Label(const CMemberGroup& group) { return group.MemberGroup; }

// A group without a section keeps its row and shows "Error" in this cell, so the gap in the input
// is visible in the report.
void SetSectionCell(CPrintTable& table, unsigned column, int row, const CMemberGroup& group)
{
    table.SetCell(group.Section ? group.Section->Description : std::string(kError), column, row);
}

void SetFyCell(CPrintTable& table, unsigned column, int row, const CMemberGroup& group)
{
    if (group.Material)
        table.SetCell(group.Material->Fy, column, row);
    else
        table.SetCell(kError, column, row);
}

// Fills the narrow unheaded column beside a value with "<" when a limit is passed. The empty
// string is written too, so the cell is set either way.
void SetFlag(CPrintTable& table, unsigned column, int row, bool over) { table.SetCell(over ? "<" : "", column, row); }

} // namespace

const std::array<DesignSummaryBox, kDesignSummaryCount>& DesignSummaryBoxes()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::array<DesignSummaryBox, kDesignSummaryCount> boxes = {{
        {1015, "Member Group Summary", 14, 6},
        {1016, "Utilization Summary", 14, 24},
        {1023, "Member Detail Summary", 14, 42},
        {1017, "Combined Stress Summary", 14, 60},
        {1018, "Connection Summary", 14, 78},
        {1019, "Rupture Summary", 140, 6},
        {1020, "Redundants", 140, 24},
        {1242, "Footing Load Summary", 140, 42},
        {1243, "Body Weights", 140, 60},
    }};
    return boxes;
}

// Gives the font size by scaling 10 points to the characters that fit. With a width of 5000 and a
// character width of 60, 83 whole characters fit, 83 / 120 is 0.6917, and the result is 69, that
// is 6.9 points.
int DesignReportFontTenths(int printableWidth, int charWidth)
{
    if (charWidth <= 0 || printableWidth <= 0) return 0;
    // The integer division drops a partly fitting character on purpose of the count: 4800 / 40
    // gives exactly 120 and a scale of 1. The later cast cuts downwards as well, so rounding does
    // not make the font larger than the scale allows.
    const double scale = static_cast<double>(printableWidth / charWidth) / kDesignReportCharsPerLine;
    return static_cast<int>(scale * 100.0);
}

// ---- cells

std::string DesignUtilization(const SummaryReportDataStruct& row, bool& over)
{
    over = false;
    const CCapacity* capacity = row.Group ? row.Group->Capacity : nullptr;
    const double tension = SummaryRatio(std::fabs(row.MaxTension), capacity ? capacity->TensionCapacity : 0.0);
    const double compression =
        SummaryRatio(std::fabs(row.MaxCompression), capacity ? capacity->CompressionCapacity : 0.0);
    // Bolts carry whichever member force is larger, so one force serves both the shear and the
    // bearing ratio. Forces of 30 and -18 against a shear capacity of 40 give 30 / 40 = 0.75.
    const double force = std::max(std::fabs(row.MaxTension), std::fabs(row.MaxCompression));
    // A capacity that is zero or negative yields a ratio of 0 instead of a division by zero, so a
    // missing bolt capacity cannot govern here.
    const double shear = row.ShearCapacity > 0.0 ? force / row.ShearCapacity : 0.0;
    const double bearing = row.BearingCapacity > 0.0 ? force / row.BearingCapacity : 0.0;
    const double governing = std::max({compression, tension, shear, bearing});
    // The order settles ties: compression comes before tension, then shear, then bearing. With
    // every ratio 0 the text therefore ends in C. A governing value that is not a number equals
    // nothing, not even itself, which leaves the letter null.
    const char* letter = compression == governing ? "C"
                         : tension == governing   ? "T"
                         : shear == governing     ? "S"
                         : bearing == governing   ? "B"
                                                  : nullptr;
    if (!letter) return std::string();
    // The cap is applied after the letter is chosen and lies far above 1, so it changes the
    // printed number but not the flag: 250 prints as 99.999 and is still over.
    const double shown = std::min(governing, kRatioCap);
    // The comparison uses the value before it is rounded to three decimals, so 1.0004 prints as
    // 1.000 and is flagged.
    over = shown > 1.0;
    return FormatColumnReal(7, "%.3f", shown) + letter;
}

// Both endings are three characters long, which keeps the counts lined up in a right-aligned
// column whether or not " DS" follows. A count below 1 becomes one blank, so 0 bolts with 2 shear
// planes gives "  DS".
std::string DesignBoltsText(int bolts, int shearPlanes)
{
    std::string text = bolts < 1 ? std::string(" ") : FormatInteger("%d", bolts);
    text += shearPlanes > 1 ? " DS" : "   ";
    return text;
}

// The weaker of the two governs, and a capacity that is not above 0 pulls the result to 0 instead
// of being ignored: 12 and 0 give 0, while 12 and 9 give 9. A value that is not a number also
// counts as 0, since the comparison with it fails.
double DesignConnectionCapacity(double shearCapacity, double bearingCapacity)
{
    return std::min(shearCapacity > 0.0 ? shearCapacity : 0.0, bearingCapacity > 0.0 ? bearingCapacity : 0.0);
}

// Member weights are added as stored, while the ladder and platform terms are divided by 1000 to
// bring them to the same unit, kips. BuildBodyWeights multiplies the sum by 1000 again to show
// pounds.
double DesignBodyWeight(const CConfig& body)
{
    // A joint that generation had to default (WorkValue set) has no place a
    // ladder or platform could be measured from.
    const auto defined = [&body](std::uint16_t label) -> const CJoint* {
        const CJoint* joint = body.GetJoint(label);
        return joint && joint->WorkValue == 0 ? joint : nullptr;
    };
    double weight = 0.0;
    // Members are numbered from 1 to MemberCount() inclusive, and a number without a member adds
    // nothing.
    for (int i = 1; i <= body.MemberCount(); ++i)
        if (const CMember* member = body.Members.Get(i)) weight += member->Weight;
    for (const auto& ladder : body.Ladders) {
        if (!ladder) continue;
        const CJoint* one = defined(ladder->Jnt1);
        const CJoint* two = defined(ladder->Jnt2);
        // A ladder weighs its unit weight times the straight distance between its joints: 20 per
        // foot over 50 feet adds 1.0 kip. If either joint is unusable, the whole ladder is left
        // out.
        if (one && two) weight += ladder->UnitWeight * one->GetDistanceTo(two) / 1000.0;
    }
    for (const auto& platform : body.Platforms) {
        if (!platform) continue;
        const CJoint* one = defined(platform->Jnt1);
        const CJoint* two = defined(platform->Jnt2);
        // The joints are taken as opposite corners of a rectangle in X and Y, and Z plays no part.
        // Sides of 4 and 5 feet at a unit weight of 50 add 1.0 kip; two joints with the same X or
        // the same Y span no area and add nothing.
        if (one && two) weight += std::fabs(one->X - two->X) * std::fabs(one->Y - two->Y) * platform->UnitWeight / 1000.0;
    }
    return weight;
}

// Writes all 14 cells of one row, with column numbers that must match the list in
// BuildMemberGroupSummary. Data without a group leaves the row untouched, so callers test the
// group before they count the row.
void SetMemberGroupRow(CPrintTable& table, int row, const SummaryReportDataStruct& data)
{
    if (!data.Group) return;
    const CMemberGroup& group = *data.Group;
    table.SetCell(Label(group), 1, row);
    SetSectionCell(table, 2, row, group);
    SetFyCell(table, 3, row, group);
    // The length shown is that of the group's first member alone. A missing list, an empty one or
    // a null first entry all end in "Error".
    const CMember* first = group.Members && !group.Members->empty() ? group.Members->front() : nullptr;
    if (first)
        table.SetCell(first->Length, 4, row);
    else
        table.SetCell(kError, 4, row);
    table.SetCell(group.BracedLengthX, 5, row);
    // The cast gives the cell an int, as the column's "%d" format expects.
    table.SetCell(static_cast<int>(group.Eqx), 6, row);
    table.SetCell(group.BracedLengthZ, 9, row);
    table.SetCell(static_cast<int>(group.Eqz), 10, row);
    if (const CCapacity* c = group.Capacity) {
        table.SetCell(c->KLRx, 7, row);
        // Exactly 200 is not marked. The test uses the full value while the column shows one
        // decimal, so 200.04 prints as 200.0 with a mark beside it.
        SetFlag(table, 8, row, c->KLRx > 200.0);
        table.SetCell(c->KLRz, 11, row);
        SetFlag(table, 12, row, c->KLRz > 200.0);
    } else {
        // Without a capacity the slenderness values and their marks are both blanked, so no mark
        // stands beside an empty value.
        for (unsigned column : {7u, 8u, 11u, 12u}) table.SetCell("", column, row);
    }
    // A group without a section has no availability to show.
    if (group.Section) {
        table.SetCell(static_cast<int>(group.Section->AVAIL), 13, row);
        SetFlag(table, 14, row, group.Section->AVAIL != 2);
    } else {
        table.SetCell("", 13, row);
        table.SetCell("", 14, row);
    }
}

// Writes the 12 cells of one row. The two forces are shown with the sign they are stored with,
// whereas the utilization in column 11 is worked out from their magnitudes.
void SetUtilizationRow(CPrintTable& table, int row, const SummaryReportDataStruct& data)
{
    if (!data.Group) return;
    const CMemberGroup& group = *data.Group;
    table.SetCell(Label(group), 1, row);
    SetSectionCell(table, 2, row, group);
    if (const CCapacity* c = group.Capacity) {
        table.SetCell(c->TensionCapacity, 3, row);
        table.SetCell(c->CompressionCapacity, 5, row);
    } else {
        table.SetCell("", 3, row);
        table.SetCell("", 5, row);
    }
    table.SetCell(data.MaxTension, 4, row);
    table.SetCell(data.MaxCompression, 6, row);
    // A negative bolt count is shown as 0; the member detail table prints blanks for any count
    // below 1.
    table.SetCell(std::max(0, data.Bolts), 7, row);
    table.SetCell(data.ShearPlanes, 8, row);
    table.SetCell(data.BearingSurfaces, 9, row);
    table.SetCell(DesignConnectionCapacity(data.ShearCapacity, data.BearingCapacity), 10, row);
    bool over = false;
    // This call sets the flag that the next line prints, so the two must stay in this order.
    table.SetCell(DesignUtilization(data, over), 11, row);
    SetFlag(table, 12, row, over);
}

// A null stitch length means that none is known for the group and leaves the cell empty. The
// number is formatted here because the column takes text.
void SetMemberDetailRow(CPrintTable& table, int row, const SummaryReportDataStruct& data, const double* stitchLength)
{
    if (!data.Group) return;
    const CMemberGroup& group = *data.Group;
    table.SetCell(Label(group), 1, row);
    table.SetCell(std::max(data.MaxTension, data.MaxCompression), 2, row);
    SetSectionCell(table, 3, row, group);
    table.SetCell(DesignBoltsText(data.Bolts, data.ShearPlanes), 4, row);
    table.SetCell(stitchLength ? FormatDouble("%8.3f", *stitchLength) : std::string(), 5, row);
}

// ---- the choice

CDesignReportChoice::CDesignReportChoice() = default;

int CDesignReportChoice::IndexOfId(int id)
{
    const auto& boxes = DesignSummaryBoxes();
    for (int i = 0; i < kDesignSummaryCount; ++i)
        if (boxes[static_cast<std::size_t>(i)].Id == id) return i;
    return -1;
}

// An index out of range reads as not ticked, and SetChecked ignores one, so the -1 that IndexOfId
// returns for an unknown id can be passed to either without reaching outside the array.
bool CDesignReportChoice::IsChecked(int index) const
{
    return index >= 0 && index < kDesignSummaryCount && checked_[static_cast<std::size_t>(index)];
}

void CDesignReportChoice::SetChecked(int index, bool checked)
{
    if (index >= 0 && index < kDesignSummaryCount) checked_[static_cast<std::size_t>(index)] = checked;
}

void CDesignReportChoice::SelectAll() { checked_.fill(true); }

bool CDesignReportChoice::AnyChecked() const
{
    return std::any_of(checked_.begin(), checked_.end(), [](bool b) { return b; });
}

// The table still belongs to this object. The pointer dies when a later run rebuilds that summary,
// so callers should fetch it again after each run.
const CPrintTable* CDesignReportChoice::Table(int index) const
{
    return index >= 0 && index < kDesignSummaryCount ? tables_[static_cast<std::size_t>(index)].get() : nullptr;
}

// The slot owns the table, and replacing it destroys the earlier one. The index is not checked
// here; the builders pass their own enum value.
CPrintTable& CDesignReportChoice::NewTable(int index, int columns)
{
    // Every run starts from an empty table, so no row of an earlier run stays
    // behind the new last row.
    auto& slot = tables_[static_cast<std::size_t>(index)];
    slot = std::make_unique<CPrintTable>(columns);
    return *slot;
}

void CDesignReportChoice::Hand(int& page, int index)
{
    const CPrintTable* table = tables_[static_cast<std::size_t>(index)].get();
    if (!table) return;
    if (page == -1)
        AppendTableText(*table);
    else
        LayoutTable(page, *table);
}

// The same list is filled twice, which relies on GetRowLines replacing its contents; if it
// appended, the heading lines would appear twice in the text. The closing empty line separates
// this table from the next.
void CDesignReportChoice::AppendTableText(const CPrintTable& table)
{
    StringList lines;
    table.GetHeadingLines(lines);
    viewLines_.insert(viewLines_.end(), lines.begin(), lines.end());
    table.GetRowLines(lines);
    viewLines_.insert(viewLines_.end(), lines.begin(), lines.end());
    viewLines_.push_back(std::string());
}

void CDesignReportChoice::PlaceLine(int page, int line, const std::string& text)
{
    items_.push_back({page, text, metrics_.body.left, metrics_.body.top + line * metrics_.lineHeight});
}

void CDesignReportChoice::LayoutTable(int& page, const CPrintTable& table)
{
    if (page == -1) {
        AppendTableText(table);
        return;
    }
    // One table that does not fit stops the placing of all later ones; Layout then discards the
    // items already placed.
    if (layoutFailed_) return;
    StringList headings, rows;
    table.GetHeadingLines(headings);
    table.GetRowLines(rows);
    const int h = metrics_.lineHeight;
    const int linesPerPage = h > 0 ? metrics_.body.Height() / h : 0;
    const int headingCount = static_cast<int>(headings.size());
    // A page must hold the heading lines and at least one row; anything less
    // would put every row on a page of its own, or none anywhere.
    if (linesPerPage < headingCount + 1) {
        layoutFailed_ = true;
        return;
    }
    const int lastLine = linesPerPage - 1;
    // Advancing before anything is placed is what gives each table its own first page. It also
    // makes the first page number 1, since Layout starts the counter at 0.
    ++page;
    for (int k = 0; k < headingCount; ++k) PlaceLine(page, k, headings[static_cast<std::size_t>(k)]);
    // Points at the last heading line, because the loop advances before it places a row.
    int line = headingCount - 1;
    for (const std::string& row : rows) {
        if (++line > lastLine) {
            ++page;
            // Only the first heading line, the title, gets the suffix; the others are repeated
            // unchanged.
            for (int k = 0; k < headingCount; ++k)
                PlaceLine(page, k, k == 0 ? headings[0] + " - continued" : headings[static_cast<std::size_t>(k)]);
            // The row that did not fit goes directly below the repeated headings, and the next one
            // is counted on from here.
            line = headingCount;
        }
        PlaceLine(page, line, row);
    }
}

// Shared by View and Layout. The counter runs through all builders by reference, so the order of
// these calls is the order of the tables in the text and of the pages in print.
void CDesignReportChoice::RunBuilders(CModelData* model, int& page)
{
    // The summaries read every configuration; they are built here once,
    // before the first query.
    if (model) model->GenerateAllComponentConfigurations();
    BuildMemberGroupSummary(model, page);
    BuildUtilizationSummary(model, page);
    BuildMemberDetailSummary(model, page);
    BuildCombinedStressSummary(model, page);
    BuildConnectionSummary(model, page);
    BuildRuptureSummary(model, page);
    BuildRedundants(model, page);
    BuildFootingLoadSummary(model, page);
    BuildBodyWeights(model, page);
}

// Since the counter is -1, the builders append to viewLines_ and place no items, so an earlier
// page layout stays as it was.
StringList CDesignReportChoice::ViewText(CModelData* model)
{
    viewLines_.clear();
    int page = -1;
    RunBuilders(model, page);
    return viewLines_;
}

// Asks before it builds, so a refusal costs no work and changes nothing. The message for an empty
// choice comes first, which keeps an existing file from being replaced by an empty one.
bool CDesignReportChoice::View(CModelData* model, const std::string& path)
{
    if (!AnyChecked()) {
        ShowMessage("%s", kDesignViewEmptyText);
        return false;
    }
    // The user's file (often the analysis report of the same name) goes only
    // when the user says so; the file this choice wrote a moment ago goes freely.
    const bool ownFile = path == viewPath_ && viewStamp_.exists && !ChangedSince(path, viewStamp_);
    if (!ownFile && !ConfirmReplacingFile(path)) return false;
    const StringList lines = ViewText(model);
    try {
        // The view file's lines end in LF alone.
        WriteTextFile(path, lines, SafeWrite::RefuseReadOnly, LineEnd::Lf);
    } catch (const CQuarbError& e) {
        // The old file is neither opened nor passed off as the new one.
        ShowMessage("%s", e.what());
        // The remembered path and stamp are not updated on this way out, so they still describe
        // the last file that was written successfully.
        return false;
    }
    viewPath_ = path;
    // Taken after the write, so it describes the finished file, and before the file is opened, so
    // a later edit shows up as a change the next time.
    viewStamp_ = StampOf(path);
    ShowReportFile(path);
    return true;
}

// Clears the previous result first, so a refused layout leaves no items and a page count of 0.
// With nothing ticked it succeeds with no pages. The error text is set only on failure.
bool CDesignReportChoice::Layout(CModelData* model, const DesignPageMetrics& metrics, std::string& error)
{
    items_.clear();
    pageCount_ = 0;
    // Must be stored before the builders run, because PlaceLine and LayoutTable read it.
    metrics_ = metrics;
    layoutFailed_ = metrics.lineHeight <= 0 || metrics.body.Height() / metrics.lineHeight < 3;
    int page = 0;
    if (!layoutFailed_) RunBuilders(model, page);
    // Tested again because a table can fail during the run: its heading lines may need more than
    // the three lines assured above.
    if (layoutFailed_) {
        items_.clear();
        error = kDesignPageTooSmallText;
        return false;
    }
    for (const CPrintTextObject& item : items_) pageCount_ = std::max(pageCount_, item.Page);
    return true;
}

// Picks the items of one page in the order they were placed. A page number outside the layout
// gives an empty drawing.
DeviceDrawing CDesignReportChoice::PageDrawing(int page) const
{
    DeviceDrawing drawing;
    for (const CPrintTextObject& item : items_) {
        if (item.Page != page) continue;
        DeviceText text;
        text.at = {item.X, item.Y};
        text.text = item.Text;
        text.transparent = true;
        drawing.items.push_back(std::move(text));
    }
    return drawing;
}

StringList CDesignReportChoice::PageLines(int page) const
{
    StringList lines;
    for (const CPrintTextObject& item : items_)
        if (item.Page == page) lines.push_back(item.Text);
    return lines;
}

// ---- the builders

void CDesignReportChoice::BuildMemberGroupSummary(CModelData* model, int& page)
{
    if (!IsChecked(kMemberGroups) || !model) return;
    // The count must equal the number of columns listed below, and the order of the list must
    // match the column numbers in SetMemberGroupRow.
    CPrintTable& table = NewTable(kMemberGroups, 14);
    SetColumns(table, "Member Group Summary",
               {{"Member", nullptr, 13, "%s", R},
                {"Section", nullptr, 25, "%s", L},
                {"Fy", nullptr, 3, "%3.0f", R},
                {"Length", nullptr, 10, "%8.3f", R},
                {"LX", nullptr, 10, "%8.3f", R},
                {"EqX", nullptr, 3, "%d", R},
                {"kl/rx", nullptr, 10, "%8.1f", R},
                {nullptr, nullptr, 1, "%s", R},
                {"LZ", nullptr, 10, "%8.3f", R},
                {"EqZ", nullptr, 3, "%d", R},
                {"kl/rz", nullptr, 10, "%8.1f", R},
                {nullptr, nullptr, 1, "%s", R},
                {"Avail", nullptr, 10, "%d", R},
                {nullptr, nullptr, 1, "%s", R}});
    std::vector<SummaryReportDataStruct> rows;
    model->GetSummaryReportData(rows);
    SortSummaryReportData(rows);
    int row = 0;
    // The row number advances only for data with a group, so skipped entries leave no gaps in the
    // table.
    for (const SummaryReportDataStruct& data : rows)
        if (data.Group) SetMemberGroupRow(table, ++row, data);
    Hand(page, kMemberGroups);
}

void CDesignReportChoice::BuildUtilizationSummary(CModelData* model, int& page)
{
    if (!IsChecked(kUtilization) || !model) return;
    CPrintTable& table = NewTable(kUtilization, 12);
    SetColumns(table, "Utilization Summary",
               {{nullptr, "Member", 13, "%s", R},
                {nullptr, "Section", 25, "%s", L},
                {"Tension", "Capacity", 10, "%8.1f", R},
                {"Tension", "Force", 8, "%8.1f", R},
                {"Comp", "Capacity", 8, "%8.1f", R},
                {"Comp", "Force", 8, "%8.1f", R},
                {nullptr, "NBolts", 7, "%d", R},
                {nullptr, "Shear", 7, "%d", R},
                {nullptr, "Bear", 7, "%d", R},
                {"Conn", "Capacity", 9, "%8.1f", R},
                {nullptr, "Util", 8, "%s", R},
                {nullptr, nullptr, 1, "%s", R}});
    std::vector<SummaryReportDataStruct> rows;
    model->GetSummaryReportData(rows);
    SortSummaryReportData(rows);
    int row = 0;
    for (const SummaryReportDataStruct& data : rows)
        if (data.Group) SetUtilizationRow(table, ++row, data);
    Hand(page, kUtilization);
}

void CDesignReportChoice::BuildMemberDetailSummary(CModelData* model, int& page)
{
    if (!IsChecked(kMemberDetail) || !model) return;
    CPrintTable& table = NewTable(kMemberDetail, 5);
    SetColumns(table, "Member Detail Summary",
               {{nullptr, "Member", 13, "%s", R},
                {"Max", "Force", 8, "%8.1f", R},
                {nullptr, "Section", 25, "%s", L},
                {nullptr, "Bolts", 6, "%s", R},
                {"Max stitch", "length", 8, "%s", R}});
    std::vector<SummaryReportDataStruct> rows;
    model->GetSummaryReportData(rows);
    SortSummaryReportData(rows);
    std::vector<StitchLengthStruct> stitches;
    model->GetStitchLengthData(stitches);
    // The first stitch row of each group, found in one pass.
    std::unordered_map<const CMemberGroup*, double> stitchOf;
    // emplace keeps the entry already present, so for a group listed with 4.5 and then 6.0 the
    // value stays 4.5.
    for (const StitchLengthStruct& s : stitches)
        if (s.Group) stitchOf.emplace(s.Group, s.MaxStitchLength);
    int row = 0;
    for (const SummaryReportDataStruct& data : rows) {
        if (!data.Group) continue;
        const auto found = stitchOf.find(data.Group);
        // The pointer refers into the map, which is not changed during this loop, so it stays
        // valid for the call.
        SetMemberDetailRow(table, ++row, data, found == stitchOf.end() ? nullptr : &found->second);
    }
    Hand(page, kMemberDetail);
}

void CDesignReportChoice::BuildCombinedStressSummary(CModelData* model, int& page)
{
    if (!IsChecked(kCombinedStress) || !model) return;
    const char* title = "Combined Stress Summary";
    const char* truss = "  Truss analysis - combined stress summary report is not available.";
    // A truss analysis gets a short notice instead of a table. The slot is emptied so that Table()
    // returns null and not the result of an earlier frame analysis.
    if (model->Analysis == AnalysisType::Truss) {
        tables_[kCombinedStress].reset();
        if (page == -1) {
            viewLines_.insert(viewLines_.end(), {title, "", truss, ""});
        } else if (!layoutFailed_) {
            // The notice bypasses LayoutTable, so it has to start its own page and place its own
            // lines; the test of layoutFailed_ above likewise stands in for the one made there.
            ++page;
            PlaceLine(page, 0, title);
            PlaceLine(page, 1, "");
            PlaceLine(page, 2, truss);
        }
        return;
    }
    CPrintTable& table = NewTable(kCombinedStress, 9);
    SetColumns(table, title,
               {{"Member", nullptr, 13, "%s", R},
                {"Section", nullptr, 25, "%s", L},
                {"Fy", nullptr, 3, "%3.0f", R},
                {"Axial", nullptr, 10, "%8.3f", R},
                {"fbx/Fbx", nullptr, 10, "%8.3f", R},
                {"fby/Fby", nullptr, 10, "%8.3f", R},
                {"Combined", nullptr, 10, "%8.3f", R},
                {"T/C", nullptr, 5, "%s", R},
                {nullptr, nullptr, 1, "%s", R}});
    std::vector<SummaryReportFrameDataStruct> rows;
    model->GetSummaryReportFrameData(rows);
    int row = 0;
    for (const SummaryReportFrameDataStruct& data : rows) {
        if (!data.Group || !data.Group->HasFrameMembers()) continue;
        const CMemberGroup& group = *data.Group;
        const CombinedStressStruct& r = data.Combined.Ratios;
        // The three ratios are added and the sum is checked against 1: 0.6, 0.3 and 0.2 give 1.1
        // and a mark, although each alone is below the limit.
        const double sum = r.AxialRatio + r.BendingRatioA + r.BendingRatioB;
        ++row;
        table.SetCell(Label(group), 1, row);
        SetSectionCell(table, 2, row, group);
        SetFyCell(table, 3, row, group);
        table.SetCell(r.AxialRatio, 4, row);
        table.SetCell(r.BendingRatioA, 5, row);
        table.SetCell(r.BendingRatioB, 6, row);
        table.SetCell(sum, 7, row);
        // The column beside it has three decimals, so 0.0005 is about where the sum stops printing
        // as 0.000. At 0.0004 the letter is left blank; at 0.0006 the sum prints as 0.001 and gets
        // its T or C.
        table.SetCell(sum > 0.0005 ? (r.Tension == 1 ? "T" : "C") : "", 8, row);
        SetFlag(table, 9, row, sum > 1.0);
    }
    Hand(page, kCombinedStress);
}

// Rows keep the order in which the model returns them, without the sort used by the first three
// tables. Capacities and ratio are shown as delivered; only the mark is derived here.
void CDesignReportChoice::BuildConnectionSummary(CModelData* model, int& page)
{
    if (!IsChecked(kConnection) || !model) return;
    CPrintTable& table = NewTable(kConnection, 13);
    SetColumns(table, "Connection Summary",
               {{nullptr, "Member", 13, "%s", R},
                {nullptr, "Section", 25, "%s", L},
                {"Bolt", "Size", 8, "%8.3f", R},
                {"Bolt", "Fu", 6, "%6.1f", R},
                {nullptr, "NBolts", 6, "%d", R},
                {"Shear", "Planes", 6, "%d", R},
                {"Include", "Threads", 7, "%s", R},
                {"Shear", "Capacity", 8, "%8.3f", R},
                {"Bear", "Surf", 4, "%d", R},
                {"Bearing", "Capacity", 8, "%8.3f", R},
                {"Max", "Force", 8, "%8.3f", R},
                {"Stress", "Ratio", 7, "%7.3f", R},
                {nullptr, nullptr, 1, "%s", R}});
    std::vector<ConnectionSummaryStruct> rows;
    model->GetConnectionSummaryData(rows);
    int row = 0;
    for (const ConnectionSummaryStruct& data : rows) {
        if (!data.Group) continue;
        ++row;
        table.SetCell(Label(*data.Group), 1, row);
        SetSectionCell(table, 2, row, *data.Group);
        table.SetCell(data.BoltDiameter, 3, row);
        table.SetCell(data.BoltFu, 4, row);
        table.SetCell(data.Bolts, 5, row);
        table.SetCell(data.ShearPlanes, 6, row);
        // Only the value 1 gives "Y"; anything else reads as "N".
        table.SetCell(data.ThreadsIncluded == 1 ? "Y" : "N", 7, row);
        table.SetCell(data.ShearCapacity, 8, row);
        table.SetCell(data.BearingSurfaces, 9, row);
        table.SetCell(data.BearingCapacity, 10, row);
        table.SetCell(data.MaxForce, 11, row);
        table.SetCell(data.StressRatio, 12, row);
        SetFlag(table, 13, row, data.StressRatio > 1.0);
    }
    Hand(page, kConnection);
}

void CDesignReportChoice::BuildRuptureSummary(CModelData* model, int& page)
{
    if (!IsChecked(kRupture) || !model) return;
    CPrintTable& table = NewTable(kRupture, 6);
    SetColumns(table, "Rupture Summary",
               {{nullptr, "Member", 13, "%s", R},
                {nullptr, "Section", 25, "%s", L},
                {"Rupture", "Capacity", 9, "%8.3f", R},
                {"Tension", "Force", 9, "%8.3f", R},
                {"Stress", "Ratio", 9, "%8.3f", R},
                {nullptr, nullptr, 1, "%s", R}});
    std::vector<RuptureSummaryStruct> rows;
    model->GetRuptureSummaryData(rows);
    int row = 0;
    for (const RuptureSummaryStruct& data : rows) {
        if (!data.Group) continue;
        ++row;
        table.SetCell(Label(*data.Group), 1, row);
        SetSectionCell(table, 2, row, *data.Group);
        table.SetCell(data.RuptureCapacity, 3, row);
        table.SetCell(data.MaxTension, 4, row);
        table.SetCell(data.StressRatio, 5, row);
        // Compares the unrounded ratio, so 1.0002 prints as 1.000 and still carries the mark.
        SetFlag(table, 6, row, data.StressRatio > 1.0);
    }
    Hand(page, kRupture);
}

void CDesignReportChoice::BuildRedundants(CModelData* model, int& page)
{
    if (!IsChecked(kRedundants) || !model) return;
    CPrintTable& table = NewTable(kRedundants, 7);
    SetColumns(table, "Redundants",
               {{nullptr, "Label", 13, "%s", R},
                {nullptr, "Section", 25, "%s", L},
                {nullptr, "Fy", 3, "%3.0f", R},
                {nullptr, "kl/r", 10, "%8.1f", R},
                {nullptr, nullptr, 1, "%s", R},
                {"Worker", "Stress", 10, "%8.3f", R},
                {nullptr, nullptr, 1, "%s", R}});
    std::vector<RedundantSummaryStruct> rows;
    model->GetRedundantSummaryData(rows);
    int row = 0;
    for (const RedundantSummaryStruct& data : rows) {
        if (!data.Group) continue;
        const CMemberGroup& group = *data.Group;
        ++row;
        table.SetCell(Label(group), 1, row);
        // Missing sections and materials are left blank in this table, unlike the "Error" that
        // SetSectionCell and SetFyCell write, which is why those helpers are not used.
        table.SetCell(group.Section ? group.Section->Description : std::string(), 2, row);
        if (group.Material)
            table.SetCell(group.Material->Fy, 3, row);
        else
            table.SetCell("", 3, row);
        table.SetCell(data.GoverningKlr, 4, row);
        // The slenderness limit here is 250, not the 200 of the member group table, and a value of
        // exactly 250 is not marked.
        SetFlag(table, 5, row, data.GoverningKlr > 250.0);
        table.SetCell(data.WorkerLoadRatio, 6, row);
        SetFlag(table, 7, row, data.WorkerLoadRatio > 1.0);
    }
    Hand(page, kRedundants);
}

void CDesignReportChoice::BuildFootingLoadSummary(CModelData* model, int& page)
{
    if (!IsChecked(kFootingLoads) || !model) return;
    CPrintTable& table = NewTable(kFootingLoads, 3);
    SetColumns(table, "Footing Load Summary",
               {{nullptr, nullptr, 35, "%s", R}, {nullptr, nullptr, 10, "%8.3f", R}, {nullptr, nullptr, 5, "%s", R}});
    // The five rows are fixed, so each appears even when its value is 0. The model is queried
    // while the array is filled, after RunBuilders has had the configurations generated.
    const std::pair<const char*, double> rows[5] = {
        {"Max Compression", model->GetMaxFootingCompression()},
        {"Max Uplift", model->GetMaxFootingUplift()},
        {"Max Shear - Plate / Grillage", model->GetMaxFootingShear()},
        {"Max Shear - Concrete Compression", model->GetMaxReactionShear(1)},
        {"Max Shear - Concrete Uplift", model->GetMaxReactionShear(2)},
    };
    int row = 0;
    for (const auto& [label, value] : rows) {
        ++row;
        table.SetCell(label, 1, row);
        table.SetCell(value, 2, row);
        table.SetCell("kips", 3, row);
    }
    Hand(page, kFootingLoads);
}

void CDesignReportChoice::BuildBodyWeights(CModelData* model, int& page)
{
    if (!IsChecked(kBodyWeights) || !model) return;
    CPrintTable& table = NewTable(kBodyWeights, 3);
    SetColumns(table, "Body Weights",
               {{nullptr, "Body", 40, "%s", R}, {nullptr, "Weight", 10, "%8.0f", R}, {nullptr, nullptr, 5, "%s", R}});
    int row = 0;
    const int bodies = model->BodyCount();
    // Bodies are numbered from 1. A number without a body is skipped before the row is counted, so
    // the rows stay consecutive.
    for (int n = 1; n <= bodies; ++n) {
        const CBody* body = model->GetBody(n);
        if (!body) continue;
        ++row;
        table.SetCell(body->Name, 1, row);
        // From kips back to pounds: 1.25 becomes 1250, printed without decimals.
        table.SetCell(DesignBodyWeight(*body) * 1000.0, 2, row);
        table.SetCell("lbs", 3, row);
    }
    Hand(page, kBodyWeights);
}
