#pragma once
// The member optimisation window's state: it follows the member group selected
// in the edit pane, shows that group with its current section on row 0 and,
// below it, every adequate section of the group's candidates ranked from the
// lightest (or cheapest) up; "Update Only" writes the chosen section through
// the edit pane, and with several selected groups designs them all and writes
// the best of each in one edit.
//
// It holds the update manager's member-design slot. Each refresh resets what
// it shows; the group is loaded and searched once, on the first request for a
// cell after it, and a search that fails shows its error once and leaves an
// empty ranking. Capacities found by the searches are kept until the model
// changes (any update but a selection change clears them).
//
// User-interface thread only; the search itself may use helper threads.

#include "analysis/RedundantDesign.h"
#include "app/SlotPresenter.h"
#include "design/SectionSearch.h"
#include "model/Common.h"
#include "model/CostFactorData.h"
#include "model/SearchThreadPool.h"
#include "model/TableColumn.h"

#include <functional>
#include <string>
#include <vector>

class CModelData;
class CConfig;
class CMemberGroup;
class IEditPaneSelection;

// What the state asks of its window.
class IMemberOptimisationView {
public:
    virtual ~IMemberOptimisationView() = default;
    virtual bool IsShown() const = 0;
    virtual void Hide() = 0;
    // The title and the rows changed.
    virtual void Refresh() = 0;
};

inline constexpr int kMemberOptimisationRows = 51; // row 0 and the 50 best
inline constexpr const char* kSelectMemberGroup = "Select Member Group";
inline constexpr const char* kMultipleGroupsSelected =
    "Multiple member groups are selected - click Update to design all selected member groups.";

// "Member", "Stress Ratio", ... "Cost Factor": title, width and alignment.
const std::vector<TableColumn>& MemberOptimisationColumns();

class CMemberOptimisationState : public CSlotPresenter {
public:
    struct Sources {
        std::function<CModelData*()> model;            // null without a document
        std::function<IEditPaneSelection*()> selection; // null without an edit pane
    };
    CMemberOptimisationState(CUpdateManager& updates, Sources sources);
    ~CMemberOptimisationState() override;
    CMemberOptimisationState(const CMemberOptimisationState&) = delete;
    CMemberOptimisationState& operator=(const CMemberOptimisationState&) = delete;

    void SetView(IMemberOptimisationView* view) { view_ = view; }

    // The update messages (and the window's show, as EVENT_MESSAGE_UPDATE).
    void OnUpdateMessage(UpdateMessageCode code, std::intptr_t param) override;
    void Shown() { OnUpdateMessage(EVENT_MESSAGE_UPDATE, 0); }

    const std::string& Title() const { return title_; }
    // Loads and searches on first need.
    std::string CellText(int row, int column);

    // "Update Only" with the window's selected row (-1 none). True when an
    // edit was asked for. With several groups, the text naming those left
    // unchanged is shown and kept in LastUnchanged.
    bool UpdateOnly(int selectedRow);
    // "Update && Run" needs at least one selected group.
    bool CanRun() const { return selectedCount_ >= 1; }
    // After the options dialog's OK: the cost factors and the minimum
    // availability are read again and the window refreshed.
    void OptionsAccepted();

    const std::string& LastUnchanged() const { return lastUnchanged_; }
    const CMemberDesignSearch* Search() const { return search_.get(); }
    int SearchCount() const { return searchCount_; }
    const CostFactorData& Costs() const { return costs_; }
    // How the searches spread their work (the pool belongs to the state).
    int Threads = 1;
    // Runs the search (tests replace it to make it fail).
    std::function<void(CMemberDesignSearch& search, std::string* error)> runSearch;

private:
    void Reset();
    bool Load();
    void EnsureSearched();
    std::string BuildTitle() const;
    IEditPaneSelection* Selection() const { return sources_.selection ? sources_.selection() : nullptr; }
    std::string RowZeroText(int column) const;
    std::string RankedText(const SectionDesignResult& result, int column) const;

    Sources sources_;
    IMemberOptimisationView* view_ = nullptr;
    CostFactorData costs_;
    CTrialCapacityCache cache_;
    CSearchThreadPool pool_{SearchExecution::HelperSpin};

    int selectedCount_ = 0;
    int node_ = 0;
    std::string line_;
    std::string title_;
    // The loaded group.
    bool loaded_ = false;
    bool loadFailed_ = false;
    CModelData* model_ = nullptr;
    CConfig* body_ = nullptr;
    CMemberGroup* group_ = nullptr;
    MemberDesignStruct record_;
    double totalWeight_ = 0.0;
    std::unique_ptr<CMemberDesignSearch> search_;
    int searchCount_ = 0;
    std::string lastUnchanged_;
};
