/*
 * Maps the limit report dialog's check boxes to report flags. LimitReportOptions holds the
 * choices, Sections() lists them as pointers in a fixed order, and LimitReportFlags walks that
 * list beside the control-id table. The shared index ties the two together.
 */
#include "limittools/LimitReportOptions.h"

#include "reports/ReportChoice.h"

// Row i must describe the field that Sections() returns at i, and the first kInputCount rows must
// be the input sections. A row moved in only one of the two lists would set another section's
// flag.
const LimitReportSectionInfo kLimitReportSections[LimitReportOptions::kSectionCount] = {
    {"Input File", 1237},
    {"Joints", 1240},
    {"Members", 1244},
    {"Supports", 1249},
    {"Properties", 1245},
    {"Materials", 1241},
    {"Constant Loads", 1922},
    {"Incremented Loads", 1923},
    {"Member Performance Curves", 1231},
    {"Analysis Log", 1227},
    {"Joint Displacements", 1238},
    {"Art Rest Forces", 1228},
    {"Member Force / Deflection", 1236},
    {"Reactions", 1246},
    {"Footing Loads", 1235},
    {"Equilibrium", 1233},
};

std::array<int*, LimitReportOptions::kSectionCount> LimitReportOptions::Sections()
{
    return {&InputFile,   &Joints,        &Members,          &Supports,           &Properties,
            &Materials,   &ConstantLoads, &IncrementedLoads, &MemberPerformanceCurves,
            &AnalysisLog, &JointDisplacements, &ArtRestForces, &MemberForceDeflection,
            &Reactions,   &FootingLoads,  &Equilibrium};
}

std::array<const int*, LimitReportOptions::kSectionCount> LimitReportOptions::Sections() const
{
    std::array<const int*, kSectionCount> out{};
    // The cast only reuses the field list: the called overload takes addresses and writes nothing,
    // and the pointers leave here as const.
    const auto fields = const_cast<LimitReportOptions*>(this)->Sections();
    for (int i = 0; i < kSectionCount; ++i) out[static_cast<std::size_t>(i)] = fields[static_cast<std::size_t>(i)];
    return out;
}

void LimitReportOptions::ApplySelectAll(bool resultsAvailable)
{
    const auto fields = Sections();
    // Copies the state, so clearing Select All clears the sections too. Without results, indices 9
    // to 15 keep their values.
    for (int i = 0; i < kSectionCount; ++i)
        if (i < kInputCount || resultsAvailable) *fields[static_cast<std::size_t>(i)] = SelectAll;
}

bool LimitReportOptions::AnySelected() const
{
    for (const int* field : Sections())
        if (*field) return true;
    return false;
}

ReportFlags LimitReportFlags(const LimitReportOptions& options, bool resultsAvailable)
{
    CReportChoice choice(ReportKind::Limit, resultsAvailable);
    const auto sections = options.Sections();
    for (int i = 0; i < LimitReportOptions::kSectionCount; ++i) {
        const int index = choice.IndexOfId(kLimitReportSections[i].ControlId);
        // An id that the report choice does not know is skipped, and sections at 0 are not
        // touched.
        if (index >= 0 && *sections[static_cast<std::size_t>(i)]) choice.SetChecked(index, true);
    }
    return choice.Flags();
}
