// The last two sections of the analysis report: the member summary, group by
// group, and the two summary tables. Both print the rows of the result
// summary over the configurations and load cases selected for output.
//
// A ratio whose capacity is 0 or less is 99.999 when the force is above 0 and
// 0 otherwise; a slenderness whose radius of gyration is 0 prints "n/a".

#include "reports/Report.h"

#include "analysis/ResultSummaries.h"
#include "generation/Capacity.h"
#include "model/Material.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/NumberFormat.h"
#include "model/NumberText.h"
#include "model/SectionV9.h"

#include <algorithm>
#include <cmath>

namespace {

// Serves twice: SummaryRatio returns it when the capacity gives no quotient, and the utilization
// column uses it as its upper limit. SummaryRatio leaves a real quotient alone, so 500 over 2
// comes back as 250.
constexpr double kRatioCap = 99.999;

} // namespace

// The sign of the force is kept, so a caller that wants a magnitude passes std::fabs of the force.
// Force 30 over capacity 40 gives 0.75.
double SummaryRatio(double force, double capacity)
{
    if (capacity <= 0.0) return force > 0.0 ? kRatioCap : 0.0;
    return force / capacity;
}

// The exact comparisons hold because these five diameters are exact binary fractions. Another
// diameter, even 0.7500001, yields 0, which BoltsRequired turns into 99.
double BoltShearValue(double diameter)
{
    if (diameter == 0.5) return 9.35208;
    if (diameter == 0.625) return 15.00648;
    if (diameter == 0.75) return 22.461360000000003;
    if (diameter == 0.875) return 31.188480000000002;
    if (diameter == 1.0) return 40.986959999999996;
    return 0.0;
}

// The count is the force over the weaker of bolt shear and bearing on the thickness, rounded up.
// With d 0.75, fu 58 and thickness 0.25, bearing gives 58 x 1.5 x 0.25 x 0.75 = 16.3125, below the
// shear value 22.46, so a force of 40 needs 2.45, thus 3 bolts. A negative bolt size means 0
// bolts, and 99 is returned when no count can be worked out.
int BoltsRequired(double boltSize, double defaultBoltSize, int shapeType, double fu, double fy, double thickness,
                  double force)
{
    double d = boltSize;
    if (d < 0.0) return 0;
    if (d == 0.0) d = defaultBoltSize;
    const bool shapeTakesBolts = (shapeType >= 2 && shapeType <= 9) || shapeType == 24 || shapeType == 25;
    // Written as !(x > 0.0) so that a value that is not a number is turned away along with zero
    // and negatives.
    if (!shapeTakesBolts || !(fu > 0.0) || !(fy > 0.0)) return 99;
    const double perBolt = std::min(BoltShearValue(d), fu * 1.5 * thickness * d);
    // An unlisted diameter or a thickness of 0 ends here, before the division by perBolt.
    if (!(perBolt > 0.0)) return 99;
    const double needed = std::ceil(force / perBolt);
    // A force beyond any sensible count still prints a whole number.
    return needed > 99999.0 ? 99999 : static_cast<int>(needed);
}

namespace {

// "%.1f" of l x 12 / r, or "n/a" when r is 0.
std::string Slenderness(double length, double r)
{
    // The factor 12 turns feet into inches: 10 ft with r = 1.5 gives 80.0. The finite test also
    // catches an r so small that the quotient overflows.
    if (r == 0.0 || !std::isfinite(length * 12.0 / r)) return "n/a";
    return FormatDouble("%.1f", length * 12.0 / r);
}

// The test comes before the cast, because a negative index would wrap to a large 16-bit number. An
// index of 0 or less gives an empty label.
std::string LoadCaseLabel(const CModelData& model, int index)
{
    return index > 0 ? model.GetLoadCaseLabel(static_cast<std::uint16_t>(index)) : std::string();
}

// A text longer than the width is not cut, so it pushes the rest of its line to the right.
std::string PadRight(std::string text, std::size_t width)
{
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// Both forms take seven characters for a value that fits, 2 + 5 with the mark and 1 + 6 without,
// so the columns after it stay aligned.
std::string Slender(double value, int raised)
{
    return raised ? " >" + FormatColumnReal(5, "%.1f", value) : " " + FormatColumnReal(6, "%.1f", value);
}

} // namespace

// The first caller gathers the rows and later callers share them. The cache is assigned last, so
// an exception while gathering leaves it empty and the next call tries again. The returned
// reference is to the cached vector itself, so a caller that reorders rows must copy them.
const std::vector<SummaryReportDataStruct>& CReport::SummaryRows()
{
    if (!summaryRows_) {
        EnsureConfigurations();
        auto rows = std::make_shared<std::vector<SummaryReportDataStruct>>();
        Model->GetSummaryReportData(*rows);
        summaryRows_ = std::move(rows);
    }
    return *summaryRows_;
}

void CReport::CreateMemberSummaryReport()
{
    if (!Flags.MemberSummary) return;
    PostProgress("Member Summary Report");
    const std::vector<SummaryReportDataStruct>& rows = SummaryRows();
    // Gathering the rows can take a while, so a stop request is looked for before the heading is
    // written.
    CheckCancel();
    WriteString("Member Summary Report - kips, inches\n");
    std::string text;
    for (const SummaryReportDataStruct& row : rows) {
        const CMemberGroup* group = row.Group;
        if (!group) continue;
        const CSectionV9* section = group->Section;
        const CMaterial* material = group->Material;
        const CCapacity* capacity = group->Capacity;
        // Default objects take the place of a missing section, material or capacity, so the lines
        // below need no null tests.
        const CSectionV9 noSection;
        const CMaterial noMaterial;
        const CCapacity noCapacity;
        const CSectionV9& s = section ? *section : noSection;
        const CMaterial& m = material ? *material : noMaterial;
        const CCapacity& c = capacity ? *capacity : noCapacity;
        // The compression ratio is made positive, so the result is never below 0 even if the
        // tension ratio is negative. Compression 30 of 40 and tension 20 of 50 print 0.750.
        const double ratio = std::max(std::fabs(SummaryRatio(row.MaxCompression, c.CompressionCapacity)),
                                      SummaryRatio(row.MaxTension, c.TensionCapacity));
        text = "\n";
        text += Format("Member %s, %s, Fy = %0.1f, Stress Ratio = %0.3f\n", group->MemberGroup.c_str(),
                       s.Description.c_str(), m.Fy, ratio);
        text += Format("  Max compression force = %0.3f occurs in configuration %d, LC %s\n", row.MaxCompression,
                       static_cast<int>(row.CompressionConfiguration),
                       LoadCaseLabel(*Model, row.CompressionLoadCase).c_str());
        text += Format("    X axis:  r = %0.3f, l = %.1f ft, l/r = %s, eq = %d, kl/r = %.1f\n", s.Rx,
                       group->BracedLengthX, Slenderness(group->BracedLengthX, s.Rx).c_str(),
                       static_cast<int>(group->Eqx), c.KLRx);
        const int shape = s.ShapeType;
        // These shapes are checked about Z with Rz, the others about Y with Ry. The braced length,
        // Eqz and KLRz are the same fields either way.
        const bool zAxis = shape == 2 || shape == 5 || shape == 6 || shape == 24;
        const double r = zAxis ? s.Rz : s.Ry;
        // Both formats take the same arguments in the same order and have to be changed together.
        text += Format(zAxis ? "    Z axis:  r = %0.3f, l = %.1f ft, l/r = %s, eq = %d, kl/r = %.1f\n"
                             : "    Y axis:  r = %0.3f, l = %.1f ft, l/r = %s, eq = %d, kl/r = %.1f\n",
                       r, group->BracedLengthZ, Slenderness(group->BracedLengthZ, r).c_str(),
                       static_cast<int>(group->Eqz), c.KLRz);
        if (shape == 3 || shape == 4) text += "    todo - special torsion properties for cruciform\n";
        text += Format("    Capacity = %0.1f, b/t = %0.1f, Fcr = %0.2f, Cc = %0.1f, Fa = %0.2f, Area = %0.3f\n",
                       c.CompressionCapacity, s.bt, c.FyReduced, c.Cc, c.Fa, s.Area);
        text += Format("  Max tension force = %0.3f occurs in configuration %d, LC %s\n", row.MaxTension,
                       static_cast<int>(row.TensionConfiguration), LoadCaseLabel(*Model, row.TensionLoadCase).c_str());
        text += Format("    Hole size = %0.3f, NHoles = %0.3f, Net Area = %0.3f\n", c.HoleDiameter, c.Holes, c.NetArea);
        text += Format("    Capacity = %0.1f, Ft = %0.1f\n", c.TensionCapacity, c.Ft);
        text += Format("  Bolts Required = %d\n",
                       BoltsRequired(group->BoltDiameter, Model->DefaultBoltDiameter, shape, m.Fu, m.Fy, s.Th,
                                     std::max(row.MaxCompression, row.MaxTension)));
        WriteString(text);
    }
}

void CReport::CreateSummaryReport()
{
    if (!Flags.SummaryReport) return;
    PostProgress("Summary Report");
    // A copy, since the sort below must not change the cached order that the member summary
    // prints.
    std::vector<SummaryReportDataStruct> rows = SummaryRows();
    CheckCancel();
    if (!Flags.MemberDetails) return;
    SortSummaryReportData(rows);
    WriteString("\n");
    WriteString("Summary Report - Member Table\n");
    WriteString("                                                                                          Tension"
                "                               Compression                                 Connection\n");
    WriteString("      Member  Size                             Length       LX  EqX  kl/rx       LZ  EqZ  kl/rz "
                "Capacity    Force              LC    Capacity     Force               LC    Bolts    Shear  Bearing "
                "Capacity Utilization\n");
    std::string text;
    for (const SummaryReportDataStruct& row : rows) {
        const CMemberGroup* group = row.Group;
        if (!group) continue;
        const CCapacity noCapacity;
        const CCapacity& c = group->Capacity ? *group->Capacity : noCapacity;
        text = FormatColumnText(12, " %s", group->MemberGroup) + "  " + PadRight(group->GetSectionName(), 30);
        // The length shown is that of the group's first member only.
        const CMember* first = group->Members && !group->Members->empty() ? group->Members->front() : nullptr;
        text += " " + (first ? FormatColumnReal(8, "%.1f", first->Length) : FormatColumnText(8, "%s", "UNKNOWN"));
        text += " " + FormatColumnReal(8, "%.1f", group->BracedLengthX) + " " + FormatColumnInt(4, "%d", group->Eqx);
        text += Slender(c.KLRx, c.KLRxRaised);
        text += " " + FormatColumnReal(8, "%.1f", group->BracedLengthZ) + " " + FormatColumnInt(4, "%d", group->Eqz);
        text += Slender(c.KLRz, c.KLRzRaised);
        text += " " + FormatColumnReal(8, "%.1f", c.TensionCapacity) + " " + FormatColumnReal(8, "%.1f", row.MaxTension);
        text += " " + FormatColumnText(16, "%s", LoadCaseLabel(*Model, row.TensionLoadCase));
        text += " " + FormatColumnReal(11, "%.1f", c.CompressionCapacity) + " " +
                FormatColumnReal(8, "%.1f", row.MaxCompression);
        text += " " + FormatColumnText(16, "%s", LoadCaseLabel(*Model, row.CompressionLoadCase));
        if (row.Bolts > 0) {
            // A capacity that is not positive counts as 0 here, so the printed minimum becomes
            // 0.0, while the ratios below leave such a capacity out.
            const double shear = row.ShearCapacity > 0.0 ? row.ShearCapacity : 0.0;
            const double bearing = row.BearingCapacity > 0.0 ? row.BearingCapacity : 0.0;
            text += " " + FormatColumnInt(8, "%2d", row.Bolts) + " " + FormatColumnInt(8, "%2d", row.ShearPlanes) + " " +
                    FormatColumnInt(8, "%2d", row.BearingSurfaces) + " " +
                    FormatColumnReal(8, "%.1f", std::min(shear, bearing));
        } else {
            // Four columns of 8 with a space before each make 36, which keeps the utilization
            // column in place.
            text += std::string(36, ' ');
        }
        const double force = std::max(std::fabs(row.MaxTension), std::fabs(row.MaxCompression));
        const double ratios[4] = {
            SummaryRatio(std::fabs(row.MaxCompression), c.CompressionCapacity),
            SummaryRatio(std::fabs(row.MaxTension), c.TensionCapacity),
            row.Bolts > 0 && row.ShearCapacity > 0.0 ? force / row.ShearCapacity : 0.0,
            row.Bolts > 0 && row.BearingCapacity > 0.0 ? force / row.BearingCapacity : 0.0,
        };
        // The letters follow the order of ratios, so which indexes both arrays.
        const char* letters[4] = {"C", "T", "S", "B"};
        const double governing = *std::max_element(ratios, ratios + 4);
        // On a tie the earlier letter wins: 0.5, 0.8, 0.8, 0.3 prints 0.800T. The bound of 3 keeps
        // the index inside the array even when no entry compares equal.
        int which = 0;
        while (which < 3 && ratios[which] != governing) ++which;
        text += " " + FormatColumnReal(10, "%.3f", std::min(governing, kRatioCap)) + letters[which] + "\n";
        WriteString(text);
    }
    WriteString("\n");
    WriteString("Summary Report - Member, Force, Size, Bolts Table\n");
    WriteString("      Member MaxForce  Size                                  Bolts\n");
    for (const SummaryReportDataStruct& row : rows) {
        const CMemberGroup* group = row.Group;
        if (!group) continue;
        text = FormatColumnText(12, " %s", group->MemberGroup) +
               FormatColumnReal(9, "%.1f", std::max(row.MaxTension, row.MaxCompression)) + "  " +
               PadRight(group->GetSectionName(), 35) + FormatColumnInt(6, "%d", row.Bolts);
        // DS marks a connection with more than one shear plane.
        if (row.ShearPlanes > 1) text += " DS";
        WriteString(text + "\n");
    }
}
