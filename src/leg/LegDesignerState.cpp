/*
 * Holds the leg designer's working legs and carries edits between them and the document's model.
 * LoadLegs builds the legs from the model, the setters change the selected ones and mark the state
 * modified, and UpdateModel writes all of them back and then ties them to the reloaded model
 * through Rebind. The legs look things up through view_, so legs and view have to be replaced in
 * the right order. An optimisation is framed by PrepareOptimization, which notes each design, and
 * FinishOptimization, which compares against those notes. The free helpers turn legs into diagram,
 * plot and limit texts and keep no state of their own.
 */
#include "leg/LegDesignerState.h"

#include "analysis/ResultSummaries.h"
#include "leg/LegRewrite.h"
#include "app/ModelDocument.h"
#include "design/legdesigner/LegDiagram.h"
#include "design/legdesigner/LegWarnings.h"
#include "model/Leg.h"
#include "model/Material.h"
#include "model/MemberDesignProfile.h"
#include "model/ModelData.h"
#include "model/NumberCheck.h"
#include "model/NumberText.h"
#include "model/SectionV9.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace {

// SetBracePoints cuts larger entries down to this number.
constexpr int kMaxBracePoints = 16;

// The position in this list is the stored wBraceLimit: LoadLegLimitTexts indexes by it and
// ReadLegLimitTexts compares the texts to get it back. A reordered list would change the meaning
// of stored limits.
const char* const kBraceLimits[] = {"No limit", "No staggered bracing", "Diagonal brace points <= leg brace points"};

CLegDesignCalc::RedundantCalcstruct* Record(CLegDesignerLeg& leg, LegSide side, int row)
{
    return side == LegSide::Leg ? leg.Calc.GetLegRedundant(row) : leg.Calc.GetDiagonalRedundant(row);
}

} // namespace

// ---------------------------------------------------------------- free helpers

void LoadLegDiagram(CDrawStaticLeg& diagram, CLegDesignerLeg* leg, const LegSide* side, const std::vector<int>& rows)
{
    // Clearing comes before the null test, so a null leg leaves an empty diagram and not the
    // previous leg's drawing.
    diagram.Clear();
    if (!leg) return;
    CLegDesignCalc& c = leg->Calc;
    diagram.Width = c.Width;
    diagram.Height = c.Height;
    diagram.TopHeight = c.TopHeight;
    diagram.BottomHeight = c.BottomHeight;
    diagram.Slope = c.Slope;
    diagram.StubHeight = c.StubHeight;
    diagram.LegPattern = leg->Data.LegPattern;
    diagram.LegBracePoints = static_cast<std::int16_t>(c.LegBracePoints);
    diagram.DiagonalPattern = leg->Data.DiagonalPattern;
    diagram.DiagonalBracePoints = static_cast<std::int16_t>(c.DiagonalBracePoints);
    diagram.HighlightedLegMembers.clear();
    diagram.HighlightedDiagonalMembers.clear();
    // Both redundant lists are read below, so the members have to be built first.
    c.BuildMembers();
    int index = 0;
    // Members are numbered from 1 along the leg, and a record takes Count / 2 numbers: counts of
    // 4, 1 and 2 give members 1 and 2, none, and 3. Members labelled "Def" get no label but still
    // use up their number, or the labels after them would shift.
    for (const auto& record : c.LegRedundants()) {
        if (record->Count < 2) continue;
        for (int n = 0; n < record->Count / 2; ++n) {
            ++index;
            if (record->RedundantLabel != "Def") diagram.SetRedundantLabel(record->RedundantLabel, index, 1);
        }
    }
    // The diagonal's numbering starts again at 1, and here each of a record's Count members takes
    // a number. The last argument of SetRedundantLabel tells the two apart: 1 for the leg, 0 for
    // the diagonal.
    index = 0;
    for (const auto& record : c.DiagonalRedundants())
        for (int n = 0; n < record->Count; ++n) {
            ++index;
            if (record->RedundantLabel != "Def") diagram.SetRedundantLabel(record->RedundantLabel, index, 0);
        }
    if (side) {
        const auto& records = *side == LegSide::Leg ? c.LegRedundants() : c.DiagonalRedundants();
        StringList& list = *side == LegSide::Leg ? diagram.HighlightedLegMembers : diagram.HighlightedDiagonalMembers;
        // Rows outside the records are passed over, so a stale list selection does no harm here. A
        // row without a member label drops the whole highlight, including rows already added, and
        // ends the loop.
        for (int row : rows) {
            if (row < 0 || row >= static_cast<int>(records.size())) continue;
            const std::string& label = records[static_cast<std::size_t>(row)]->MemberLabel;
            if (label.empty()) {
                diagram.HighlightedLegMembers.clear();
                diagram.HighlightedDiagonalMembers.clear();
                break;
            }
            list.push_back(label);
        }
    }
    // The drawing is made last, from the sizes, labels and highlights set above; a value set after
    // this call would not be in it.
    diagram.UpdateDrawing();
}

double LegSummaryForce(const std::vector<SummaryReportDataStruct>& rows, const std::string& key)
{
    for (const SummaryReportDataStruct& row : rows)
        if (row.Group && row.Group->MemberGroup == key) return std::abs(row.MaxCompression);
    return 0.0;
}

// Shares the switch of the const version below. Casting the const away is allowed because this
// overload is called on an object that is not const itself.
std::string& LegLimitTexts::operator[](int property)
{
    return const_cast<std::string&>(static_cast<const LegLimitTexts&>(*this)[property]);
}

// A number that has no case of its own gives the MaxStress text, so callers taking a number from
// outside check its range first, as SetLimitText does.
const std::string& LegLimitTexts::operator[](int property) const
{
    switch (property) {
    case kLimitLegSection: return LegSection;
    case kLimitLegMinklr: return LegMinklr;
    case kLimitDiagonalSection: return DiagonalSection;
    case kLimitDiagonalMinTh: return DiagonalMinTh;
    case kLimitDiagonalMinklr: return DiagonalMinklr;
    case kLimitBraceLimit: return BraceLimit;
    default: return MaxStress;
    }
}

namespace {

StringList KeepSelectedAnd(SectionFamilyUse use)
{
    StringList list = {"Keep selected"};
    for (std::string& text : SectionFamilyTexts(use)) list.push_back(std::move(text));
    return list;
}

} // namespace

const StringList& LegDesignLegSectionChoices()
{
    // Built at the first call and kept, so the returned reference stays good for later calls.
    static const StringList choices = KeepSelectedAnd(kFamilyOfMainLeg);
    return choices;
}

const StringList& LegDesignDiagonalSectionChoices()
{
    static const StringList choices = KeepSelectedAnd(kFamilyOfDiagonal);
    return choices;
}

const StringList& LegDesignBraceLimitChoices()
{
    static const StringList choices(std::begin(kBraceLimits), std::end(kBraceLimits));
    return choices;
}

// A limit that is not set leaves the text already shown. Unset is an empty section, a stress of 0
// or less, a negative kl/r or thickness, or a brace limit above 2. So a kl/r of 0 is shown as "0",
// while a stress of 0 keeps the old text and 0.95 becomes "0.950".
LegLimitTexts LoadLegLimitTexts(const LegOptimizationData& limits, const LegLimitTexts& shown)
{
    LegLimitTexts t = shown;
    if (!limits.LegSection.empty()) t.LegSection = limits.LegSection;
    if (!limits.DiagonalSection.empty()) t.DiagonalSection = limits.DiagonalSection;
    if (limits.MaxStress > 0.0) t.MaxStress = Format("%.3f", limits.MaxStress);
    if (limits.LegMinklr >= 0.0) t.LegMinklr = Format("%g", limits.LegMinklr);
    if (limits.DiagonalMinklr >= 0.0) t.DiagonalMinklr = Format("%g", limits.DiagonalMinklr);
    if (limits.DiagonalMinTh >= 0.0) t.DiagonalMinTh = Format("%g", limits.DiagonalMinTh);
    if (limits.wBraceLimit <= 2) t.BraceLimit = kBraceLimits[limits.wBraceLimit];
    return t;
}

// The values are gathered in a local copy and reach out only when every number passed. On failure
// out is untouched and problem holds the message for the first refused text, because the checks
// below stop there.
bool ReadLegLimitTexts(const LegLimitTexts& texts, LegOptimizationData& out, std::string& problem)
{
    LegOptimizationData d;
    d.LegSection = texts.LegSection;
    d.DiagonalSection = texts.DiagonalSection;
    // Any number is taken as the grid's conversion takes it; only a text that
    // is no number is refused.
    const NumberRule rule{false, true, true};
    const auto number = [&](const std::string& text, double& value) {
        const NumberProblem p = CheckNumberText(text, rule);
        if (p != NumberProblem::None) {
            problem = NumberProblemMessage(p);
            return false;
        }
        value = std::strtod(Trim(text).c_str(), nullptr);
        return true;
    };
    if (!number(texts.MaxStress, d.MaxStress) || !number(texts.LegMinklr, d.LegMinklr) ||
        !number(texts.DiagonalMinklr, d.DiagonalMinklr) || !number(texts.DiagonalMinTh, d.DiagonalMinTh))
        return false;
    // A brace limit text that matches neither of the two restrictions counts as "No limit".
    d.wBraceLimit = 0;
    if (texts.BraceLimit == kBraceLimits[1]) d.wBraceLimit = 1;
    if (texts.BraceLimit == kBraceLimits[2]) d.wBraceLimit = 2;
    out = d;
    problem.clear();
    return true;
}

namespace {

// The stub height is not part of the sum: 10 top, 25 leg and 5 bottom give 40. The plot and the
// search by point share this function, so their heights are computed alike.
double PlotHeight(const CLegDesignerLeg& leg)
{
    const CLegDesignCalc& c = leg.Calc;
    return c.TopHeight + c.Height + c.BottomHeight;
}

} // namespace

LegPlot BuildLegPlot(const std::vector<CLegDesignerLeg*>& legs)
{
    LegPlot plot;
    // The plot starts with the origin as a nameless point of family 0, so it has one point more
    // than there are legs.
    plot.Points.push_back({0, 0.0, 0.0, ""});
    int family = 0;
    std::string previous;
    double sum = 0.0;
    for (CLegDesignerLeg* leg : legs) {
        const std::string& name = leg->Name();
        const std::size_t bar = name.find('_');
        // A family is a run of neighbouring legs with the same text before the first "_": A_10,
        // A_20, B_10 get families 1, 1, 2. Only the previous prefix is remembered, so an A_30
        // after them would start family 3. A name without "_" stays in the current family.
        if (bar != std::string::npos) {
            const std::string prefix = name.substr(0, bar);
            if (prefix != previous) {
                ++family;
                previous = prefix;
            }
        }
        const double weight = leg->Calc.GetTotalWeight();
        plot.Points.push_back({family, weight, PlotHeight(*leg), name});
        sum += weight;
    }
    plot.TotalText = Format("Total weight of all selected legs = %.0f lbs", sum);
    return plot;
}

// The comparison is exact, so pass the numbers of a plotted point as they are, not rounded ones.
// The first of several legs with equal values wins, and no match gives an empty name.
std::string FindLegAtPoint(const std::vector<CLegDesignerLeg*>& legs, double height, double weight)
{
    for (CLegDesignerLeg* leg : legs)
        if (PlotHeight(*leg) == height && leg->Calc.GetTotalWeight() == weight) return leg->Name();
    return std::string();
}

std::string LegPlotHoverText(const std::vector<CLegDesignerLeg*>& legs, double weight, double height)
{
    // The height goes first in FindLegAtPoint but last in this function; both are doubles, so the
    // compiler would not notice a swap.
    return Format("Leg = %s, Weight = %.0f pounds", FindLegAtPoint(legs, height, weight).c_str(), weight);
}

// ---------------------------------------------------------------- the state

CLegDesignerState::CLegDesignerState(CModelDocument& document, CUpdateManager* updates)
    : CSlotPresenter(updates, SLOT_LEG_DESIGNER),
      WriteLegs([](CModelDocument& document, const std::vector<LegDataStruct>& legs) {
          // The default writer. UpdateModel calls it through WriteLegs and treats an empty
          // WriteLegs as a failed write.
          return ModifyLegs(document, legs);
      }),
      document_(document)
{
}

CLegDesignerState::~CLegDesignerState() { Detach(); }

// An empty text means the designer may open; a model without redundants gets the message instead.
std::string CLegDesignerState::OpenRefusal(const CModelData& model)
{
    return model.RedundantCount() > 0 ? std::string() : std::string(kNoRedundantsMessage);
}

// Replaces every leg object, so pointers taken earlier from SelectedLegs, AllLegs or
// SingleSelection are dead after this call. The old legs go before view_ is replaced, so none is
// left pointing at a destroyed view.
void CLegDesignerState::LoadLegs()
{
    const std::vector<std::size_t> before = selection_;
    legs_.clear();
    CModelData& model = document_.Model();
    // The forces first: the summary's rows point into configurations that the
    // generation below may build anew.
    std::map<std::string, double> forces;
    // Without a complete analysis the map stays empty and every leg gets forces of 0.
    if (model.AnalysisComplete) {
        std::vector<SummaryReportDataStruct> rows;
        model.GetSummaryReportData(rows);
        for (int i = 1; i <= model.LegCount(); ++i)
            if (const CLeg* leg = model.GetLeg(i)) {
                // A leg named "A1" has its main leg force under "A1_L" and its diagonal force
                // under "A1_D", the member group names searched for in the summary.
                forces[leg->Leg + "_L"] = LegSummaryForce(rows, leg->Leg + "_L");
                forces[leg->Leg + "_D"] = LegSummaryForce(rows, leg->Leg + "_D");
            }
    }
    model.GenerateAllComponentConfigurations();
    view_ = std::make_unique<CLegDesignModel>(model);
    for (int i = 1; i <= model.LegCount(); ++i) {
        const CLeg* leg = model.GetLeg(i);
        if (!leg) continue;
        const auto force = [&forces](const std::string& key) {
            const auto found = forces.find(key);
            return found == forces.end() ? 0.0 : found->second;
        };
        legs_.push_back(MakeLegDesignerLeg(*view_, *leg, force(leg->Leg + "_L"), force(leg->Leg + "_D")));
        // The block as read: the rewrite writes only what the designer changes.
        legs_.back()->Data.ReadBlock = BuildLegDesignerBlock(legs_.back()->Data);
    }
    // The selection is carried over by row number, not by leg name, and rows past the new end are
    // dropped. Row 0 is chosen only when nothing was selected before; if all old rows are gone the
    // selection stays empty.
    selection_.clear();
    for (std::size_t row : before)
        if (row < legs_.size()) selection_.push_back(row);
    if (before.empty() && !legs_.empty()) selection_.push_back(0);
    // The Design page follows the selection: it shows the first selected leg's
    // limits, which an optimisation then copies into the legs it works on.
    LoadLimits();
    // Called last, so the listener finds the new legs, selection and limit texts in place.
    if (OnReloaded) OnReloaded();
}

void CLegDesignerState::OnUpdateMessage(UpdateMessageCode code, std::intptr_t)
{
    // The designer's own write may send these messages too. Reloading then would destroy the legs
    // UpdateModel is still working with, and Rebind brings them up to date afterwards.
    if (writing_) return;
    if (code == EVENT_MESSAGE_UPDATE || code == EVENT_MESSAGE_ANALYSISCOMPLETE) LoadLegs();
}

std::string CLegDesignerState::CellText(std::size_t row, int column) const
{
    // A row past the end gives an empty text, so a list that has not caught up with a reload can
    // still ask.
    if (row >= legs_.size()) return std::string();
    const CLegDesignCalc& c = legs_[row]->Calc;
    switch (column) {
    case 0: return c.Name;
    case 1: return Format("%g", c.Height);
    case 2: return Format("%.3f", c.LegForce);
    case 3: return Format("%.3f", c.DiagonalForce);
    default: return std::string();
    }
}

// Keeps selection_ sorted, free of duplicates and within legs_: with five legs, {3, 1, 3, 9}
// becomes {1, 3}. SelectedLegs and SingleSelection index legs_ without a check and rely on this.
void CLegDesignerState::SetSelection(const std::vector<std::size_t>& rows)
{
    selection_.clear();
    for (std::size_t row : rows)
        if (row < legs_.size()) selection_.push_back(row);
    std::sort(selection_.begin(), selection_.end());
    selection_.erase(std::unique(selection_.begin(), selection_.end()), selection_.end());
}

// The legs come in row order and stay owned by legs_; use the pointers before the next LoadLegs.
std::vector<CLegDesignerLeg*> CLegDesignerState::SelectedLegs() const
{
    std::vector<CLegDesignerLeg*> out;
    for (std::size_t row : selection_) out.push_back(legs_[row].get());
    return out;
}

std::vector<CLegDesignerLeg*> CLegDesignerState::AllLegs() const
{
    std::vector<CLegDesignerLeg*> out;
    for (const auto& leg : legs_) out.push_back(leg.get());
    return out;
}

// Null stands for no selection as well as for several legs; the summary and redundant texts need
// exactly one.
CLegDesignerLeg* CLegDesignerState::SingleSelection() const
{
    return selection_.size() == 1 ? legs_[selection_.front()].get() : nullptr;
}

// ---------------------------------------------------------------- write-back

void CLegDesignerState::Rebind()
{
    // The reloaded model has new objects: the records keep their inputs and
    // forces, and look every section, material, redundant and pattern up again.
    auto view = std::make_unique<CLegDesignModel>(document_.Model());
    for (auto& leg : legs_) {
        // Every leg is moved to the new view while the old one still exists.
        leg->Calc.SetModel(view.get());
        // The model now holds what was written: the block as read from now on.
        leg->Data.ReadBlock = BuildLegDesignerBlock(leg->UpdateRewriteData());
    }
    // This assignment destroys the old view, so it has to come after the loop.
    view_ = std::move(view);
}

// Writes all legs, not just the selected ones. A true result means the model holds the edits and
// nothing is pending.
bool CLegDesignerState::UpdateModel()
{
    std::vector<LegDataStruct> data;
    for (auto& leg : legs_) data.push_back(leg->UpdateRewriteData());
    // Raised just around the write, so that OnUpdateMessage ignores messages sent during it; it
    // has to come down before the result is looked at, or a refused write would leave the designer
    // deaf to later changes.
    writing_ = true;
    const bool written = WriteLegs && WriteLegs(document_, data);
    writing_ = false;
    // Written or not, the document's model may be a new one only when written;
    // a refused write leaves it as it was, and the changes stay pending.
    if (!written) return false;
    Rebind();
    modified_ = false;
    return true;
}

// True lets the window close. "No" closes without writing, and any answer other than Yes or No
// keeps it open.
bool CLegDesignerState::AnswerClose(MessageResult answer)
{
    switch (answer) {
    case MessageResult::Yes: return UpdateModel();  // a failed write keeps the window and the edits
    case MessageResult::No: return true;
    default: return false;
    }
}

bool CLegDesignerState::RequestClose()
{
    if (!NeedsCloseQuestion()) return true;
    return AnswerClose(AskMessage(kUpdateModelQuestion, MessageButtons::YesNoCancel, MessageIcon::Question));
}

// The analysis works on the model, so pending edits are written first and a refused write stops
// the run. Without a function to run the result is false.
bool CLegDesignerState::RunAnalysis(const std::function<bool()>& runAndWait)
{
    if (modified_ && !UpdateModel()) return false;
    return runAndWait ? runAndWait() : false;
}

// ---------------------------------------------------------------- Main Leg and Diagonals pages

const StringList& CLegDesignerState::PatternTexts(LegSide side)
{
    // The position of a text is the pattern code that SetPattern stores, and the text is compared
    // whole. Reordering or respelling an entry changes which code is found for it.
    static const StringList leg = {"Style A", "Style B"};
    static const StringList diagonal = {"Style A with diaphagm", "Style A without diaphagm", "Style B with diaphagm",
                                        "Style B without diaphagm"};
    return side == LegSide::Leg ? leg : diagonal;
}

const StringList& CLegDesignerState::CodeTexts(LegSide side)
{
    static const StringList leg = {"ESW - Single Angle Welded", "ESE - Single Angle Equal Legs",
                                   "E4C - 4 Angle Cruciform"};
    static const StringList diagonal = {"ESE - Single Angle Equal Legs", "EDE - Double Angle Equal Legs"};
    return side == LegSide::Leg ? leg : diagonal;
}

// Gathers what the selected legs share. The first leg fills the record, and a later leg with
// another value turns that field into -1: brace points of 4, 4 and 6 give -1. A missing material
// or section is -1 as well. With nothing selected the record keeps its defaults.
LegPageCommon CLegDesignerState::Common(LegSide side) const
{
    LegPageCommon common;
    bool first = true;
    for (CLegDesignerLeg* leg : SelectedLegs()) {
        CLegDesignCalc& c = leg->Calc;
        // Has to precede the material and section lookups below.
        c.BuildGeometry();
        const bool onLeg = side == LegSide::Leg;
        const int braces = onLeg ? c.LegBracePoints : c.DiagonalBracePoints;
        const int pattern = onLeg ? leg->Data.LegPattern : leg->Data.DiagonalPattern;
        const CMaterial* material = onLeg ? c.LegMaterial() : c.DiagonalMaterial();
        const CSectionV9* section = onLeg ? c.LegSection() : c.DiagonalSection();
        const int materialNumber = material ? material->Mat : -1;
        const int sectionId = section ? section->SectionId : -1;
        if (first) {
            common = {braces, pattern, materialNumber, sectionId, section ? section->Description : std::string()};
            first = false;
            continue;
        }
        if (common.BracePoints != braces) common.BracePoints = -1;
        if (common.Pattern != pattern) common.Pattern = -1;
        if (common.Material != materialNumber) common.Material = -1;
        if (common.SectionId != sectionId) {
            common.SectionId = -1;
            // The description goes with the id, so the first leg's section is not shown for a
            // mixed selection.
            common.SectionDescription.clear();
        }
    }
    return common;
}

// Gives three entries in either case, empty ones unless exactly one leg is selected. The flag
// beside a text marks an exceeded limit: a kl/r of 130 is flagged for the main leg (above 120) but
// not for a diagonal (above 200).
std::vector<LegPageText> CLegDesignerState::SummaryTexts(LegSide side) const
{
    CLegDesignerLeg* leg = SingleSelection();
    if (!leg) return {{}, {}, {}};
    CLegDesignCalc& c = leg->Calc;
    const bool onLeg = side == LegSide::Leg;
    const double capacity = c.GetValue(onLeg ? CLegDesignCalc::kLegCapacity : CLegDesignCalc::kDiagonalCapacity);
    const double klr = c.GetValue(onLeg ? CLegDesignCalc::kLegKlr : CLegDesignCalc::kDiagonalKlr);
    const double force = onLeg ? c.LegForce : c.DiagonalForce;
    return {{Format("Capacity = %.3f kips", capacity), force > capacity},
            {Format("kl/r = %.1f", klr), klr > (onLeg ? 120.0 : 200.0)},
            {Format("Total leg weight = %.1f lbs", c.GetTotalWeight()), false}};
}

int CLegDesignerState::RedundantRows(LegSide side) const
{
    CLegDesignerLeg* leg = SingleSelection();
    if (!leg) return 0;
    // The records exist only once the members are built, so the count is taken after that.
    leg->Calc.BuildMembers();
    const auto& records = side == LegSide::Leg ? leg->Calc.LegRedundants() : leg->Calc.DiagonalRedundants();
    return static_cast<int>(records.size());
}

// "error" stands for a missing record, section or material alike; a column beyond the fourth is
// empty.
std::string CLegDesignerState::RedundantCell(LegSide side, int row, int column) const
{
    CLegDesignerLeg* leg = SingleSelection();
    const CLegDesignCalc::RedundantCalcstruct* r = leg ? Record(*leg, side, row) : nullptr;
    if (!r) return "error";
    switch (column) {
    case 0: return r->Label;
    case 1: return r->RedundantLabel;
    case 2: return r->Section ? r->Section->Description : "error";
    case 3: return r->Material ? Format("%g", r->Material->Fy) : "error";
    default: return std::string();
    }
}

// Nine entries come back with or without a record, so positions stay fixed for the caller. Three
// of them can be flagged: kl/r above 250, required strength above capacity, and a worker stress
// above 1. A required 5.2 kips against a capacity of 5.0 is flagged, equal values are not.
std::vector<LegPageText> CLegDesignerState::DetailTexts(LegSide side, int row) const
{
    CLegDesignerLeg* leg = SingleSelection();
    const CLegDesignCalc::RedundantCalcstruct* r = leg && row >= 0 ? Record(*leg, side, row) : nullptr;
    if (!r) return std::vector<LegPageText>(9);
    return {{Format("Label = %s", r->Label.c_str()), false},
            {Format("Length = %0.3f feet", r->Length), false},
            {Format("Weight = %0.3f pounds", r->Weight), false},
            {Format("kx = %0.3f", r->KxFactor), false},
            {Format("kz = %0.3f", r->KzFactor), false},
            {Format("kl/r = %0.3f", r->Klr), r->Klr > 250.0},
            {Format("Required = %0.3f kips", r->RequiredStrength), false},
            {Format("Capacity = %0.3f kips", r->Strength), r->RequiredStrength > r->Strength},
            {Format("Worker stress = %0.3f", r->WorkerLoadRatio), r->WorkerLoadRatio > 1.0}};
}

void CLegDesignerState::AfterEdit()
{
    // Makes RunAnalysis write before it runs; a successful UpdateModel clears it again.
    modified_ = true;
}

void CLegDesignerState::SetBracePoints(LegSide side, const std::string& text)
{
    // Text without a leading number reads as 0 and "40" is cut to 16. The cut is made before the
    // cast, since a large number would otherwise wrap in 16 bits: 65537 would become 1.
    const unsigned long parsed = std::strtoul(Trim(text).c_str(), nullptr, 10);
    const auto count = static_cast<std::uint16_t>(std::min<unsigned long>(parsed, kMaxBracePoints));
    for (CLegDesignerLeg* leg : SelectedLegs()) {
        if (side == LegSide::Leg) {
            leg->Calc.LegBracePoints = count;
            leg->Data.LegBracePoints = count;
        } else {
            leg->Calc.DiagonalBracePoints = count;
            leg->Data.DiagonalBracePoints = count;
        }
        // Reset follows the new input, as in the other setters, so that results worked out from
        // the old count are not used further.
        leg->Calc.Reset();
    }
    AfterEdit();
}

void CLegDesignerState::SetMaterial(LegSide side, int number)
{
    for (CLegDesignerLeg* leg : SelectedLegs()) {
        (side == LegSide::Leg ? leg->Calc.LegMaterialNumber : leg->Calc.DiagonalMaterialNumber) = number;
        leg->Calc.Reset();
    }
    AfterEdit();
}

void CLegDesignerState::SetSection(LegSide side, const std::string& description)
{
    // The section is looked up by its description and stored by its id. An empty or unknown
    // description leaves the sections of all legs as they are.
    const CSectionV9* section = description.empty() ? nullptr : document_.Model().FindSection(description);
    if (section)
        for (CLegDesignerLeg* leg : SelectedLegs()) {
            (side == LegSide::Leg ? leg->Calc.LegSectionId : leg->Calc.DiagonalSectionId) = section->SectionId;
            leg->Calc.Reset();
        }
    AfterEdit();
}

void CLegDesignerState::SetPattern(LegSide side, const std::string& text)
{
    const StringList& texts = PatternTexts(side);
    const auto found = std::find(texts.begin(), texts.end(), Trim(text));
    if (found != texts.end()) {
        // The place in the list is the code, so "Style B" of the main leg is 1. The code in Data
        // is what the diagram reads, and the name goes to the calculation; both must change
        // together or the drawing and the figures would show different patterns.
        const int code = static_cast<int>(found - texts.begin());
        for (CLegDesignerLeg* leg : SelectedLegs()) {
            if (side == LegSide::Leg) {
                leg->Data.LegPattern = code;
                leg->Calc.LegPatternName = LegPatternNameOf(code);
            } else {
                leg->Data.DiagonalPattern = code;
                leg->Calc.DiagonalPatternName = DiagonalPatternNameOf(code);
            }
            leg->Calc.Reset();
        }
    }
    AfterEdit();
}

// Steps the redundants of the one selected leg. Only the sign of delta counts, so -3 goes one
// step, as -1 does. The rows are worked in ascending order whatever order they came in, and a row
// listed twice is stepped twice.
void CLegDesignerState::StepRedundants(LegSide side, const std::vector<int>& rows, int delta)
{
    CLegDesignerLeg* leg = SingleSelection();
    if (!leg || !view_ || delta == 0) return;
    std::vector<int> ordered = rows;
    std::sort(ordered.begin(), ordered.end());
    StringList& labels = side == LegSide::Leg ? leg->Calc.LegRedundantLabels : leg->Calc.DiagonalRedundantLabels;
    for (int row : ordered) {
        if (row < 0) continue;
        StepRedundantLabel(*view_, row, labels, delta < 0);
        leg->Calc.Reset();
    }
    AfterEdit();
}

// ---------------------------------------------------------------- Design page

void CLegDesignerState::LoadLimits()
{
    const auto legs = SelectedLegs();
    // Without a selection the texts stay as they were, so the Design page does not go blank.
    if (legs.empty()) return;
    limitTexts_ = LoadLegLimitTexts(legs.front()->Data.Optimization, limitTexts_);
}

// The new text is tried in a copy and all limits are read together; a refused one leaves the shown
// texts and the legs unchanged. On success every selected leg gets the whole set, not just the
// edited property. The range check matters because an unknown number would otherwise land in the
// maximum stress.
bool CLegDesignerState::SetLimitText(int property, const std::string& text)
{
    if (property < 0 || property >= kLimitPropertyCount) return false;
    LegLimitTexts edited = limitTexts_;
    edited[property] = text;
    LegOptimizationData limits;
    std::string problem;
    if (!ReadLegLimitTexts(edited, limits, problem)) {
        ShowMessage("%s", problem.c_str());
        return false;
    }
    limitTexts_ = edited;
    const auto legs = SelectedLegs();
    for (CLegDesignerLeg* leg : legs) leg->Data.Optimization = limits;
    // The limits reach the model only with the legs: keep them pending.
    if (!legs.empty()) AfterEdit();
    return true;
}

// If a shown text cannot be read, the result is a default set of limits, since ReadLegLimitTexts
// leaves its output alone on failure.
LegOptimizationData CLegDesignerState::Limits() const
{
    LegOptimizationData limits;
    std::string problem;
    ReadLegLimitTexts(limitTexts_, limits, problem);
    return limits;
}

// ---------------------------------------------------------------- optimisation

namespace {

// What the optimisation may change of a leg, and the rewrite writes: its
// sections, brace points and redundants, and its limits, as one text.
std::string DesignKey(const CLegDesignerLeg& leg)
{
    const CLegDesignCalc& c = leg.Calc;
    const LegOptimizationData& o = leg.Data.Optimization;
    // Seventeen significant digits tell any two different doubles apart, so even the smallest
    // change of a limit shows in the key.
    std::string key = Format("%d|%u|%d|%u|%s|%s|%.17g|%.17g|%.17g|%.17g|%u", c.LegSectionId, c.LegBracePoints,
                             c.DiagonalSectionId, c.DiagonalBracePoints, o.LegSection.c_str(),
                             o.DiagonalSection.c_str(), o.MaxStress, o.LegMinklr, o.DiagonalMinklr, o.DiagonalMinTh,
                             o.wBraceLimit);
    // The "|L" and "|D" marks keep the two lists apart; without them a label moved from the end of
    // the leg's list to the start of the diagonal's would give the same key.
    for (const std::string& label : c.LegRedundantLabels) key += "|L" + label;
    for (const std::string& label : c.DiagonalRedundantLabels) key += "|D" + label;
    return key;
}

} // namespace

// Returns null when there is nothing to run or the user declines. The designs are noted by leg
// name before the run can touch them, for FinishOptimization to compare.
std::unique_ptr<CLegOptimizationRun> CLegDesignerState::PrepareOptimization(bool selectedOnly)
{
    const std::vector<CLegDesignerLeg*> legs = selectedOnly ? SelectedLegs() : AllLegs();
    designsBefore_.clear();
    for (const CLegDesignerLeg* leg : legs) designsBefore_.emplace_back(leg->Name(), DesignKey(*leg));
    if (legs.empty() || !view_) {
        ShowMessage("%s", LegOptimizationEmptyListMessage(selectedOnly).c_str());
        return nullptr;
    }
    // The question comes up only when some leg has no force, and anything but Yes stops the run.
    if (AnyLegWithZeroForce(legs) &&
        AskMessage(kZeroForceQuestion, MessageButtons::YesNo, MessageIcon::Question) != MessageResult::Yes)
        return nullptr;
    // The run takes the limits shown on the Design page, not those stored with each leg.
    return std::make_unique<CLegOptimizationRun>(*view_, legs, Limits());
}

// Pass the same selectedOnly as to PrepareOptimization, with the selection unchanged, so that the
// targets are the legs whose designs were noted.
CLegOptimizationRun::Outcome CLegDesignerState::FinishOptimization(CLegOptimizationRun& run, bool selectedOnly)
{
    const std::vector<CLegDesignerLeg*> targets = selectedOnly ? SelectedLegs() : AllLegs();
    const CLegOptimizationRun::Outcome outcome = run.Finish(targets);
    // These two outcomes return before the comparison, so they do not mark the state as modified.
    if (outcome == CLegOptimizationRun::Outcome::Cancelled || outcome == CLegOptimizationRun::Outcome::NotRun)
        return outcome;
    const bool changed = std::any_of(targets.begin(), targets.end(), [this](const CLegDesignerLeg* leg) {
        const auto before = std::find_if(designsBefore_.begin(), designsBefore_.end(),
                                         [leg](const auto& entry) { return entry.first == leg->Name(); });
        // A leg without a noted design counts as changed, so a possible edit is kept pending and
        // not lost.
        return before == designsBefore_.end() || before->second != DesignKey(*leg);
    });
    if (changed) AfterEdit();
    return outcome;
}

StringList CLegDesignerState::Warnings() const
{
    // Covers all legs, whatever is selected.
    return GetDesignerWarnings(AllLegs());
}
