#pragma once
// CLegDesignerState: the leg extension designer without its window. It builds
// one designer record (CLegDesignerLeg) per model leg, with the forces of the
// last analysis, and holds what the window shows and decides: the selection,
// the pending-changes flag and the Run button's caption, the Main Leg and
// Diagonals pages' common values and edits, the Design page's limits, the Plot
// page's curves, the warnings, write-back, the close question and the
// optimisation run. The window renders it and passes the user's actions on.
//
// While the window is shown the state takes the leg designer's update slot:
// "update" and "analysis complete" rebuild the records.
//
// User-interface thread only, except the optimisation run it starts on a worker.

#include "app/SlotPresenter.h"
#include "design/legdesigner/LegDesignModel.h"
#include "design/legdesigner/LegDesignerLeg.h"
#include "design/legdesigner/LegOptimization.h"
#include "model/Common.h"
#include "model/Services.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDrawStaticLeg;
class CModelData;
class CModelDocument;
class CWorker;
struct SummaryReportDataStruct;

// Main Leg (Leg) or Diagonals (Diagonal) page.
enum class LegSide { Leg, Diagonal };

inline constexpr const char* kLegDesignerTitle = "Leg Extension Design";
inline constexpr const char* kNoRedundantsMessage =
    "At least one redundant must be defined to use the Leg Extension Tool.";
inline constexpr const char* kRunAnalysisCaption = "Run Analysis";
inline constexpr const char* kUpdateAndRunCaption = "Update and Run";
inline constexpr const char* kUpdateModelQuestion = "Update model?";

// Loads the diagram with one leg: its sizes, patterns and brace points, and
// the labels of its redundant records (a main-leg record with count n >= 2
// labels n / 2 members, a diagonal record n; "Def" is counted, not shown).
// With a page side, the given grid rows' members are highlighted (a record
// without a member label empties both highlight lists). Null leg: cleared.
void LoadLegDiagram(CDrawStaticLeg& diagram, CLegDesignerLeg* leg, const LegSide* side = nullptr,
                    const std::vector<int>& rows = {});

// The largest compression of the first summary row whose group label is `key`
// ("<leg>_L" or "<leg>_D"); 0 when none.
double LegSummaryForce(const std::vector<SummaryReportDataStruct>& rows, const std::string& key);


// What the selected legs share; -1 where they differ or a leg has nothing resolved.
struct LegPageCommon {
    int BracePoints = -1;
    int Pattern = -1;
    int Material = -1;
    int SectionId = -1;
    std::string SectionDescription;  // of the first leg's resolved section, when shared
};

// A text with its weight (bold marks a value over its limit).
struct LegPageText {
    std::string Text;
    bool Bold = false;
    bool operator==(const LegPageText&) const = default;
};

// The Design page's properties, in display order.
enum LegLimitProperty {
    kLimitLegSection,
    kLimitLegMinklr,
    kLimitDiagonalSection,
    kLimitDiagonalMinTh,
    kLimitDiagonalMinklr,
    kLimitBraceLimit,
    kLimitMaxStress,
    kLimitPropertyCount
};
// The Design page's seven properties, as texts.
struct LegLimitTexts {
    std::string LegSection = "All single angles";
    std::string LegMinklr = "30";
    std::string DiagonalSection = "All single angles";
    std::string DiagonalMinTh = "0.25";
    std::string DiagonalMinklr = "50";
    std::string BraceLimit = "No staggered bracing";
    std::string MaxStress = "1.000";
    bool operator==(const LegLimitTexts&) const = default;
    std::string& operator[](int property);
    const std::string& operator[](int property) const;
};
// The property choices, in order.
const StringList& LegDesignLegSectionChoices();
const StringList& LegDesignDiagonalSectionChoices();
const StringList& LegDesignBraceLimitChoices();
// The texts a leg's limits load into the grid: only values that qualify change
// what the grid showed.
LegLimitTexts LoadLegLimitTexts(const LegOptimizationData& limits, const LegLimitTexts& shown);
// The limits the grid's texts give; false (with `problem` the message) when a
// numeric text does not read as a number.
bool ReadLegLimitTexts(const LegLimitTexts& texts, LegOptimizationData& out, std::string& problem);

// The Plot page: one point per selected leg (weight, height) on its family's curve.
struct LegPlotPoint {
    int Curve = 0;
    double Weight = 0.0;  // lb
    double Height = 0.0;  // ft
    std::string Leg;
};
struct LegPlot {
    std::vector<LegPlotPoint> Points;  // the origin first (curve 0), then one per leg
    std::string TotalText;
};
LegPlot BuildLegPlot(const std::vector<CLegDesignerLeg*>& legs);
// The first leg of the plot at exactly that height and weight, "" when none.
std::string FindLegAtPoint(const std::vector<CLegDesignerLeg*>& legs, double height, double weight);
std::string LegPlotHoverText(const std::vector<CLegDesignerLeg*>& legs, double weight, double height);

class CLegDesignerState : public CSlotPresenter {
public:
    // updates: the manager whose leg designer slot the state takes (may be null).
    CLegDesignerState(CModelDocument& document, CUpdateManager* updates);
    ~CLegDesignerState() override;
    CLegDesignerState(const CLegDesignerState&) = delete;
    CLegDesignerState& operator=(const CLegDesignerState&) = delete;

    // The command's check: "" when the designer may open, else its message.
    static std::string OpenRefusal(const CModelData& model);

    // Rebuilds every record from the model, keeping the selection by row.
    void LoadLegs();
    void OnUpdateMessage(UpdateMessageCode code, std::intptr_t param) override;
    // Called after the records were rebuilt (the window refreshes everything).
    std::function<void()> OnReloaded;
    // The document's leg rewrite (ModifyLegs); replaceable for tests of a refused write.
    std::function<bool(CModelDocument&, const std::vector<LegDataStruct>&)> WriteLegs;

    // ---- the legs list
    std::size_t LegCount() const { return legs_.size(); }
    CLegDesignerLeg& Leg(std::size_t row) { return *legs_[row]; }
    // Column 0 name, 1 height "%g", 2 leg force "%.3f", 3 diagonal force "%.3f".
    std::string CellText(std::size_t row, int column) const;
    void SetSelection(const std::vector<std::size_t>& rows);
    const std::vector<std::size_t>& Selection() const { return selection_; }
    std::vector<CLegDesignerLeg*> SelectedLegs() const;
    std::vector<CLegDesignerLeg*> AllLegs() const;
    // The one selected leg, or null.
    CLegDesignerLeg* SingleSelection() const;

    // ---- pending changes
    bool Modified() const { return modified_; }
    void MarkModified() { modified_ = true; }
    const char* RunButtonCaption() const { return modified_ ? kUpdateAndRunCaption : kRunAnalysisCaption; }
    // "Update model": writes every leg; true when the model took them. The
    // records then keep their inputs and forces and look everything up again in
    // the reloaded model. A failed write keeps the changes pending.
    bool UpdateModel();
    // Close, Esc or the window's close box: whether the question must be asked,
    // then what the answer does. True when the window may close.
    bool NeedsCloseQuestion() const { return modified_; }
    bool AnswerClose(MessageResult answer);
    // Asks (through the message service) when needed; true when the window may close.
    bool RequestClose();
    // "Run Analysis" / "Update and Run": writes first when changes are pending.
    // runAndWait runs the analysis and returns once it has ended (the records
    // are rebuilt by the analysis-complete message meanwhile).
    bool RunAnalysis(const std::function<bool()>& runAndWait);

    // ---- Main Leg and Diagonals pages
    LegPageCommon Common(LegSide side) const;
    // Capacity, kl/r and total weight of the single selected leg (empty texts otherwise).
    std::vector<LegPageText> SummaryTexts(LegSide side) const;
    // The redundant records of the single selected leg.
    int RedundantRows(LegSide side) const;
    // Label, Brace, Section, Fy ("error" for what is missing).
    std::string RedundantCell(LegSide side, int row, int column) const;
    // The nine detail texts of one record (empty without one).
    std::vector<LegPageText> DetailTexts(LegSide side, int row) const;
    // Edits apply to every selected leg and mark changes pending.
    void SetBracePoints(LegSide side, const std::string& text);  // 16 and above store 16
    void SetMaterial(LegSide side, int number);
    void SetSection(LegSide side, const std::string& description);  // unknown: no leg changes
    void SetPattern(LegSide side, const std::string& text);         // the page's pattern text
    // The redundant stepper: +1 the previous redundant, -1 the next, for the
    // rows given, with exactly one leg selected.
    void StepRedundants(LegSide side, const std::vector<int>& rows, int delta);
    static const StringList& PatternTexts(LegSide side);  // without the blank entry
    static const StringList& CodeTexts(LegSide side);     // without the blank entry

    // ---- Design page
    const LegLimitTexts& LimitTexts() const { return limitTexts_; }
    // Loads the first selected leg's limits into the texts.
    void LoadLimits();
    // A property edited: false (the text restored, the message shown) when a
    // number does not read; else every selected leg takes all seven values and
    // the change counts as pending.
    bool SetLimitText(int property, const std::string& text);
    LegOptimizationData Limits() const;

    // ---- optimisation
    // The run over the selected legs (or all): null after a refusal (empty
    // list, or "No" to the zero-force question), whose message was shown.
    std::unique_ptr<CLegOptimizationRun> PrepareOptimization(bool selectedOnly);
    CLegSearchThreads& SearchThreads() { return threads_; }
    // Applies a finished run (the message shown by the run); changes pending
    // only when a leg of the run changed (its sections, brace points,
    // redundants or limits), so that a run that found nothing new offers no
    // update.
    CLegOptimizationRun::Outcome FinishOptimization(CLegOptimizationRun& run, bool selectedOnly);

    // ---- Warnings page
    StringList Warnings() const;

    const CLegDesignModel* DesignModel() const { return view_.get(); }
    CModelDocument& Document() { return document_; }

private:
    void AfterEdit();
    void Rebind();
    bool writing_ = false;

    CModelDocument& document_;
    std::unique_ptr<CLegDesignModel> view_;
    std::vector<std::unique_ptr<CLegDesignerLeg>> legs_;
    std::vector<std::size_t> selection_;
    bool modified_ = false;
    LegLimitTexts limitTexts_;
    CLegSearchThreads threads_;
    // What a leg's design was when the optimisation was prepared, by leg name.
    std::vector<std::pair<std::string, std::string>> designsBefore_;
};
