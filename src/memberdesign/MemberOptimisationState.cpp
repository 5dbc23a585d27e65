/*
 * Supplies the title and cell texts of the member design table and writes chosen sections back
 * through the edit pane's selection. An update message drops all that was loaded and takes the
 * selected group's line and config anew. Load then finds the group in the model, and
 * EnsureSearched ranks sections for it when a cell or a write-back first needs them. Row 0 shows
 * the group as it stands and the rows below show the ranking. The pointers held here lead into the
 * model, so Reset must run whenever the model may have changed.
 */
#include "memberdesign/MemberOptimisationState.h"

#include "app/LimitCurveEdits.h"
#include "model/Body.h"
#include "model/Config.h"
#include "model/Material.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "model/SectionV9.h"
#include "model/Services.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace {

const char* const kNoSection = "Not available - Section not found";
const char* const kNoMaterial = "Not available - Material not found";

} // namespace

// The order is a contract with RowZeroText and RankedText, whose cases 0 to 8 are positions in
// this list. A column added or moved here must be changed in both.
const std::vector<TableColumn>& MemberOptimisationColumns()
{
    static const std::vector<TableColumn> columns = [] {
        // The member's label on the left, the numbers on the right.
        const std::pair<const char*, int> titles[] = {
            {"Member", 150},      {"Stress Ratio", 80},  {"Avail.", 40}, {"Fy (ksi)", 50},    {"Weight (lbs)", 70},
            {"kl/r", 40},         {"Worker Stress", 80}, {"Bolts", 40},  {"Cost Factor", 80},
        };
        std::vector<TableColumn> list;
        for (const auto& [title, width] : titles) {
            TableColumn column;
            column.Title = title;
            column.Width = width;
            // The list is still empty only for the first title, so that column alone is aligned
            // left.
            column.Alignment = list.empty() ? kAlignLeft : kAlignRight;
            list.push_back(column);
        }
        return list;
    }();
    return columns;
}

CMemberOptimisationState::CMemberOptimisationState(CUpdateManager& updates, Sources sources)
    : CSlotPresenter(updates, SLOT_MEMBER_DESIGN), sources_(std::move(sources))
{
    // The search step is held as a function, so it can be replaced without touching
    // EnsureSearched, which handles its errors.
    runSearch = [](CMemberDesignSearch& search, std::string* error) { search.SelectMembers(error); };
}

// Detaches while this class's members still exist; by the time the base destructor runs they are
// gone and an update could no longer be handled.
CMemberOptimisationState::~CMemberOptimisationState() { Detach(); }

// Forgets the loaded group and its search, and clears loadFailed_ so that Load may try again. The
// node, line, selection count, title and cache are left alone: UpdateOnly relies on the cache
// lasting from one group to the next.
void CMemberOptimisationState::Reset()
{
    loaded_ = false;
    loadFailed_ = false;
    model_ = nullptr;
    body_ = nullptr;
    group_ = nullptr;
    record_ = MemberDesignStruct{};
    totalWeight_ = 0.0;
    search_.reset();
}

// Resets first, whatever the code, so that no pointer into a changed model survives even when the
// window is hidden and the rest is skipped.
void CMemberOptimisationState::OnUpdateMessage(UpdateMessageCode code, std::intptr_t)
{
    Reset();
    node_ = 0;
    line_.clear();
    // A new selection leaves the model as it was, so cached search results still hold; any other
    // message discards them.
    if (code != EVENT_MESSAGE_EDITSELECTIONCHANGE) cache_.Clear();
    if (code == EVENT_MESSAGE_HIDE) {
        if (view_ && view_->IsShown()) view_->Hide();
        return;
    }
    // A hidden window does no loading when an analysis ends.
    if (code == EVENT_MESSAGE_ANALYSISCOMPLETE && view_ && !view_->IsShown()) return;
    IEditPaneSelection* selection = Selection();
    selectedCount_ = selection ? selection->GetSelectedMemberCount() : 0;
    // A single group is loaded at once because the title needs its candidates. The costlier search
    // waits until a cell is asked for.
    if (selectedCount_ == 1) {
        node_ = selection->GetCurrentConfig();
        line_ = selection->GetSelectedMemberInfo();
        Load();
        title_ = BuildTitle();
    } else if (selectedCount_ >= 2) {
        title_ = kMultipleGroupsSelected;
    } else {
        return;
    }
    if (view_) view_->Refresh();
}

// Called for every cell, so both outcomes are remembered: success in loaded_, failure in
// loadFailed_. After a failure it is not tried again until Reset.
bool CMemberOptimisationState::Load()
{
    if (loaded_) return true;
    if (loadFailed_) return false;
    // Set in advance so that each early return below, or an exception, counts as a failure; only
    // the end of the method clears it.
    loadFailed_ = true;
    model_ = sources_.model ? sources_.model() : nullptr;
    // A config is a negative node whose body number is its negation, so -3 means body 3. Zero, the
    // value after an update without a single selection, fails here.
    if (!model_ || node_ >= 0 || line_.empty()) return false;
    body_ = model_->GetBody(-node_);
    if (!body_) return false;
    group_ = body_->FindMemberGroupByLine(line_);
    if (!group_) return false;
    record_.Model = model_;
    record_.Body = body_;
    record_.Section = group_->Section;
    record_.Material = group_->Material;
    // Adds one group to the record. The weight takes the first member's for all of them: 4 members
    // at 0.25 add 1.0. A group without members still gets a row, with a null FirstMember and no
    // weight.
    const auto addRow = [&](CMemberGroup* group) {
        MemberDesignCandidate row;
        row.Model = model_;
        row.Group = group;
        row.FirstMember = group->Members && !group->Members->empty() ? group->Members->front() : nullptr;
        row.Capacity = group->Capacity;
        record_.Candidates.push_back(row);
        if (row.FirstMember) totalWeight_ += static_cast<double>(group->Members->size()) * row.FirstMember->Weight;
    };
    // The selected group goes in first, so the candidates are never empty after a successful load,
    // as BuildTitle requires.
    addRow(group_);
    if (group_->ContinuityList)
        for (CMemberGroup* other : *group_->ContinuityList)
            if (other) addRow(other);
    // Must follow the rows, since it works on the finished record. RowZeroText and EnsureSearched
    // later read the maxima from that record.
    model_->CalculateMemberDesignData(&record_);
    loadFailed_ = false;
    loaded_ = true;
    return true;
}

// Joins the labels of all candidates, as in "A, B (Primary)". The word in brackets comes from the
// last candidate, which is the selected group itself when no others are continuous with it.
std::string CMemberOptimisationState::BuildTitle() const
{
    if (!loaded_) return Format("Member Design - Member Group %s", "Not Selected");
    std::string labels;
    for (const MemberDesignCandidate& row : record_.Candidates) {
        if (!labels.empty()) labels += ", ";
        labels += row.Group->MemberGroup;
    }
    const CMemberGroup* last = record_.Candidates.back().Group;
    labels += last->IsPrimary() ? " (Primary)" : " (Secondary)";
    const DesignSettings settings = DesignSettings::Read();
    // Auto in any letter case, as the redundant search reads it.
    if (settings.MaxKlrIsAuto())
        labels += Format(", kl/r max (Auto) = %g", DefaultMaxKlr(*group_, model_->Stress));
    else
        labels += Format(", kl/r max = %g", ParseLeadingDouble(settings.MaxKlrText));
    return "Member Design - Member Group " + labels;
}

// Requires a successful Load, as it uses model_ unchecked. The existence of search_ marks the work
// as done, so the search runs once per loaded group however many cells are drawn.
void CMemberOptimisationState::EnsureSearched()
{
    if (search_) return;
    // The search is given the addresses of the cache and the pool, so both must outlive it. It is
    // stored before it runs, so a cell requested while the message below is open does not start
    // another.
    search_ = std::make_unique<CMemberDesignSearch>(*model_, costs_, SearchExecution{Threads, &cache_, &pool_});
    for (const MemberDesignCandidate& row : record_.Candidates)
        search_->Groups.push_back({row.Group, row.FirstMember, row.MaxTension, row.MaxCompression});
    std::string error;
    ++searchCount_;
    // An exception is turned into an error text with Selected false, so it takes the same path as
    // a search that reports failure itself.
    try {
        runSearch(*search_, &error);
    } catch (const std::exception& e) {
        error = e.what();
        search_->Selected = false;
    } catch (...) {
        error = "An unexpected error occured while selecting member sections.";
        search_->Selected = false;
    }
    if (!search_->Selected) {
        // Marked done with no ranking, so that the error is shown once.
        search_->Ranked.clear();
        search_->Selected = true;
    }
    if (!error.empty()) ShowMessage("  Error - %s", error.c_str());
}

// Describes the group as it is now, so a missing section or material gives a text in place of the
// value. Weights are scaled by 1000 to the pounds of the column title: 1.25 shows as 1250.0. The
// cost factor is 1 unless the search uses cost factors.
std::string CMemberOptimisationState::RowZeroText(int column) const
{
    const CSectionV9* section = group_->Section;
    const CMaterial* material = group_->Material;
    const bool cost = search_ && search_->UseCostFactor;
    switch (column) {
    case 0: return section ? group_->MemberGroup + " - " + section->Description : kNoSection;
    case 1: return Format("%.3f", record_.MaxStressRatio);
    case 2: return section ? Format("%d", section->AVAIL) : kNoSection;
    case 3: return material ? Format("%g", material->Fy) : kNoMaterial;
    case 4: return Format("%.1f", totalWeight_ * 1000.0);
    case 5: return Format("%.1f", record_.MaxKlr);
    case 6: return Format("%.3f", record_.MaxWorkerLoadRatio);
    case 7: return Format("%d", record_.MaxBolts);
    case 8: return Format("%.4f", cost ? costs_.GetFactor(section) : 1.0);
    default: return {};
    }
}

// Fills the same columns from one ranked result. Its section must not be null, while its material
// may be.
std::string CMemberOptimisationState::RankedText(const SectionDesignResult& result, int column) const
{
    const bool cost = search_ && search_->UseCostFactor;
    switch (column) {
    case 0: return result.Section->Description;
    case 1: return Format("%.3f", result.StressRatio);
    case 2: return Format("%d", result.Section->AVAIL);
    case 3: return result.Material ? Format("%g", result.Material->Fy) : kNoMaterial;
    case 4: return Format("%.1f", result.Weight * 1000.0);
    case 5: return Format("%.1f", result.Klr);
    case 6: return Format("%.3f", result.WorkerStress);
    case 7: return Format("%d", result.Bolts);
    case 8: return Format("%.4f", cost ? costs_.GetFactor(result.Section) : 1.0);
    default: return {};
    }
}

// The checks run from the widest to the narrowest, and each failing one puts its message in the
// top left cell and leaves the rest blank. The search starts only for a group that is designed in
// its own right: not continuous with another and not defined in another config. With Def = -2
// viewed in config -3, the cell reads "Defined in config -2".
std::string CMemberOptimisationState::CellText(int row, int column)
{
    if (selectedCount_ >= 2) return row == 0 && column == 0 ? kMultipleGroupsSelected : std::string();
    if (!Load() || !group_) return row == 0 && column == 0 ? kSelectMemberGroup : std::string();
    if (!group_->Cont.empty())
        return row == 0 && column == 0 ? Format("Continuous with %s", group_->Cont.c_str()) : std::string();
    if (group_->Def != 0 && group_->Def != node_)
        return row == 0 && column == 0 ? Format("Defined in config %d", group_->Def) : std::string();
    EnsureSearched();
    if (row == 0) return RowZeroText(column);
    // Row 1 is the first ranked result, hence the row - 1 below. With 5 results, rows 1 to 5 are
    // filled and row 6 is blank. The row limit counts row 0 as well.
    if (row < 1 || row >= kMemberOptimisationRows || row > static_cast<int>(search_->Ranked.size())) return {};
    return RankedText(search_->Ranked[static_cast<std::size_t>(row - 1)], column);
}

// With fewer than two groups selected it writes the chosen row, which must be a ranked one, as row
// 0 is the present design. With several it ignores the row and gives each group its own best
// section. It returns true only if something was handed to the selection.
bool CMemberOptimisationState::UpdateOnly(int selectedRow)
{
    IEditPaneSelection* selection = Selection();
    if (!selection) return false;
    lastUnchanged_.clear();
    if (selectedCount_ < 2) {
        if (selectedRow < 1 || !Load() || !group_ || !group_->Cont.empty() ||
            (group_->Def != 0 && group_->Def != node_))
            return false;
        EnsureSearched();
        if (selectedRow > static_cast<int>(search_->Ranked.size()) || selectedRow >= kMemberOptimisationRows)
            return false;
        const SectionDesignResult& result = search_->Ranked[static_cast<std::size_t>(selectedRow - 1)];
        DesignedMemberGroup design{result.Section->Description, result.Material ? result.Material->Mat : 0, line_};
        selection->SetDesignMemberGroup(design);
        // The rewrite may have changed the model, so everything is loaded afresh. This destroys
        // the search, and result must not be used after it.
        OnUpdateMessage(EVENT_MESSAGE_CLEAR_ALL, 0);
        return true;
    }
    const StringList lines = selection->GetSelectedMemberGroups();
    const int node = selection->GetCurrentConfig();
    std::vector<DesignedMemberGroup> designs;
    std::vector<std::string> unchanged;
    // Each line goes through the same members as a single selection, so the Reset at the top is
    // what makes Load and EnsureSearched start over for it.
    for (const std::string& line : lines) {
        Reset();
        node_ = node;
        line_ = line;
        const std::string label = GetKeyValue("MEMBER GROUP", line, 0, "");
        if (!Load() || !group_ || !group_->Cont.empty()) {
            unchanged.push_back(label);
            continue;
        }
        EnsureSearched();
        if (search_->Ranked.empty()) {
            unchanged.push_back(label);
            continue;
        }
        // The front of the ranking is the section shown in row 1 when the group is selected alone.
        const SectionDesignResult& best = search_->Ranked.front();
        designs.push_back({best.Section->Description, best.Material ? best.Material->Mat : 0, line});
    }
    // Drops the last group's pointers before the selection rewrites the lines they were loaded
    // from.
    Reset();
    if (!unchanged.empty()) {
        std::string names;
        for (const std::string& name : unchanged) names += (names.empty() ? "" : ", ") + name;
        lastUnchanged_ = "No adequate section was found for member groups " + names + "; their lines are unchanged.";
        ShowMessage("%s", lastUnchanged_.c_str());
    }
    if (designs.empty()) return false;
    // All designs go over in one call after the loop, so every group is searched against the same
    // unchanged model.
    selection->SetDesignMemberGroups(designs);
    return true;
}

// The cost factors are reloaded first because the refresh may search again at once. CLEAR_ALL also
// empties the cache, whose results were found under the old options.
void CMemberOptimisationState::OptionsAccepted()
{
    costs_.Load();
    OnUpdateMessage(EVENT_MESSAGE_CLEAR_ALL, 0);
}
