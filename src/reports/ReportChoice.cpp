/*
 * Holds the tables of selectable report sections and turns the ticked ones into ReportFlags. A
 * table row ties a control id and a label to a pointer to a ReportFlags member, and its position
 * is the index shared by the lookups, the ticks and the flags. The constructor picks the table by
 * report kind and sizes the tick array to match. SetChecked, SelectAll and TickLabels change a
 * tick only where IsEnabled allows it, so a result section stays unticked when there are no
 * results. Flags() then reads the ticks out through the member pointers.
 */
#include "reports/ReportChoice.h"

#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/RecordTokenizer.h"

const std::vector<ReportSectionBox>& AnalysisReportBoxes()
{
    // Built on the first call and kept until the program ends, which is why CReportChoice can hold
    // a plain pointer to it. Moving a row changes its index.
    static const std::vector<ReportSectionBox> boxes = {
        {1230, "Cover Page", false, &ReportFlags::CoverPage},
        {1237, "Input File", false, &ReportFlags::InputFile},
        {1240, "Joints", false, &ReportFlags::Joints},
        {1244, "Members", false, &ReportFlags::Members},
        {1249, "Supports", false, &ReportFlags::Supports},
        {1245, "Properties", false, &ReportFlags::SectionProperties},
        {1241, "Materials", false, &ReportFlags::MaterialProperties},
        {1239, "Joint Loads", false, &ReportFlags::JointLoads},
        {1250, "VString Loads", false, &ReportFlags::VStringLoads},
        {1253, "Wind Panels", false, &ReportFlags::WindPanels},
        {1252, "Wind Loads by Joint", false, &ReportFlags::WindLoadsByJoint},
        {1229, "Member Capacities", false, &ReportFlags::MemberCapacities},
        {1227, "Analysis Log", true, &ReportFlags::AnalysisLog},
        {1238, "Joint Displacements", true, &ReportFlags::JointDisplacements},
        {1243, "Member Forces", true, &ReportFlags::MemberForces},
        {1228, "Art Rest Forces", true, &ReportFlags::TranslationalRestraintForces},
        {1246, "Reactions", true, &ReportFlags::Reactions},
        {1235, "Footing Loads", true, &ReportFlags::FootingLoads},
        {1233, "Equilibrium", true, &ReportFlags::Equilibrium},
        {1242, "Member Summary", true, &ReportFlags::MemberSummary},
        {1248, "Summary Report", true, &ReportFlags::SummaryReport},
    };
    return boxes;
}

const std::vector<ReportSectionBox>& LimitReportBoxes()
{
    // Ids recur across the two tables (1237 is Input File in both) and indexes differ: index 0 is
    // Cover Page in the analysis table and Input File here. An index is therefore meaningful only
    // together with the report kind.
    static const std::vector<ReportSectionBox> boxes = {
        {1237, "Input File", false, &ReportFlags::InputFile},
        {1240, "Joints", false, &ReportFlags::Joints},
        {1244, "Members", false, &ReportFlags::Members},
        {1249, "Supports", false, &ReportFlags::Supports},
        {1245, "Properties", false, &ReportFlags::SectionProperties},
        {1241, "Materials", false, &ReportFlags::MaterialProperties},
        {1922, "Constant Loads", false, &ReportFlags::LimitConstantLoads},
        {1923, "Incremented Loads", false, &ReportFlags::LimitIncrementedLoads},
        {1231, "Member Performance Curves", false, &ReportFlags::LimitMemberPerformanceCurves},
        {1227, "Analysis Log", true, &ReportFlags::AnalysisLog},
        {1238, "Joint Displacements", true, &ReportFlags::JointDisplacements},
        {1236, "Member Force / Deflection", true, &ReportFlags::LimitMemberForceDeflection},
        {1228, "Art Rest Forces", true, &ReportFlags::TranslationalRestraintForces},
        {1246, "Reactions", true, &ReportFlags::Reactions},
        {1235, "Footing Loads", true, &ReportFlags::FootingLoads},
        {1233, "Equilibrium", true, &ReportFlags::Equilibrium},
    };
    return boxes;
}

// checked_ is sized through boxes_, so boxes_ must stay declared before it in the class: members
// are initialised in declaration order. Every tick starts cleared.
CReportChoice::CReportChoice(ReportKind kind, bool resultsAvailable)
    : kind_(kind), results_(resultsAvailable),
      boxes_(kind == ReportKind::Analysis ? &AnalysisReportBoxes() : &LimitReportBoxes()),
      checked_(boxes_->size(), 0)
{
}

int CReportChoice::IndexOfId(int id) const
{
    for (int i = 0; i < Count(); ++i)
        if ((*boxes_)[static_cast<std::size_t>(i)].Id == id) return i;
    return -1;
}

int CReportChoice::IndexOfLabel(const std::string& label) const
{
    // The wanted text is trimmed and both sides are lowered, so " joint loads " finds index 7 of
    // the analysis table.
    const std::string wanted = ToLower(Trim(label));
    for (int i = 0; i < Count(); ++i)
        if (ToLower((*boxes_)[static_cast<std::size_t>(i)].Label) == wanted) return i;
    return -1;
}

bool CReportChoice::IsEnabled(int index) const
{
    // The range test lets callers pass on the -1 of a failed lookup: it counts as disabled, and
    // SetChecked then does nothing.
    if (index < 0 || index >= Count()) return false;
    return results_ || !(*boxes_)[static_cast<std::size_t>(index)].NeedsResults;
}

bool CReportChoice::IsChecked(int index) const
{
    return index >= 0 && index < Count() && checked_[static_cast<std::size_t>(index)];
}

void CReportChoice::SetChecked(int index, bool checked)
{
    // A disabled box ignores clearing as well as ticking.
    if (!IsEnabled(index)) return;
    checked_[static_cast<std::size_t>(index)] = checked ? 1 : 0;
}

void CReportChoice::SelectAll(bool value)
{
    for (int i = 0; i < Count(); ++i)
        if (IsEnabled(i)) checked_[static_cast<std::size_t>(i)] = value ? 1 : 0;
}

bool CReportChoice::AnyChecked() const
{
    for (char c : checked_)
        if (c) return true;
    return false;
}

const char* CReportChoice::EmptyChoiceMessage() const
{
    return kind_ == ReportKind::Analysis
               ? "Please select a report to create or select cancel to close this window without creating a report."
               : "Please select a report to create or select cancel to close without creating a report.";
}

ReportFlags CReportChoice::Flags() const
{
    ReportFlags flags;
    // The member pointer of the row names the field to set, so a tick at index 9 of the analysis
    // table sets WindPanels. A new section needs only a table row, with no change here.
    for (int i = 0; i < Count(); ++i)
        if (checked_[static_cast<std::size_t>(i)]) flags.*((*boxes_)[static_cast<std::size_t>(i)].Flag) = 1;
    // This option has no box of its own. It is set even when Member Capacities is not ticked,
    // which does no harm because that section returns before reading it.
    flags.MemberDetails = kind_ == ReportKind::Analysis ? 1 : 0;
    return flags;
}

bool CReportChoice::TickLabels(const std::string& labels, std::string& error)
{
    StringList pieces;
    SplitList(labels, pieces);
    // Ticks are applied as the list is read and earlier ones are not undone: with "Joints, Foo"
    // the call fails but Joints stays ticked. Boxes ticked before the call are kept too.
    for (const std::string& label : pieces) {
        if (label.empty()) continue;
        const int index = IndexOfLabel(label);
        if (index < 0) {
            error = "unknown section \"" + label + "\"";
            return false;
        }
        if (!IsEnabled(index)) {
            error = "section \"" + label + "\" needs analysis results";
            return false;
        }
        SetChecked(index, true);
    }
    return true;
}

bool ReportCommandEnabled(const CModelData* model, bool analysisRunning, bool checkerRunning)
{
    // The null test must come first, since BodyCount() is called through the pointer.
    return model && model->BodyCount() > 0 && !analysisRunning && !checkerRunning;
}
