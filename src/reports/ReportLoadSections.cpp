// The sections that echo supports, properties and loads: supports, section
// and material properties, joint loads, V-string loads, wind loads by joint
// and the limit analysis's constant and incremented loads. None of them
// applies the output selection. Each numbers a configuration by its
// COMPONENT CONFIGURATION record, as the result sections do.
//
// The loads of a joint are looked up through tables indexed by joint label and
// built once per load case (joint loads and V-string loads grouped by load
// case label first), so a section costs one pass over the joints and loads
// per load case. Sums are formed in the order the loads are stored, so every
// printed value is the one a scan of the records would give.

#include "reports/Report.h"
#include "reports/JointLoadTables.h"

#include "generation/DeadLoadData.h"
#include "generation/WindLoadCalcData.h"
#include "model/ComponentConfiguration.h"
#include "model/Config.h"
#include "model/Joint.h"
#include "model/JointLoad.h"
#include "model/LoadCase.h"
#include "model/Material.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/NumberFormat.h"
#include "model/NumberText.h"
#include "model/SectionV9.h"
#include "model/Support.h"
#include "model/VStringLoad.h"
#include "modelfile/LineKinds.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// Rounding happens only in the print: a load of 0.0004 shows as 0.000, yet it still earns a row in
// the load tables, which test the unrounded value.
std::string Real(int width, double value) { return FormatColumnReal(width, "%.3f", value); }

// A support value that the record does not give prints as an empty column.
std::string SupportValue(double value) { return IsMissing(value) ? std::string(10, ' ') : Real(10, value); }

// Rule drawn above the totals of the joint load and limit sections: 3 blanks and 147 dashes,
// whatever the width of the table above it.
const std::string kSeparator = "   " + std::string(147, '-') + "\n";

// The joint and V-string part of every joint of a load case, for the components
// chosen: all of them (choice -1), those not incremented (0) or those
// incremented (1). The first joint load of each joint counts, then the V-string
// loads in record order.
void FillJointVString(JointTable& table, const LoadIndex& index, const std::string& label, int choice)
{
    // Clearing first lets the caller reuse one table for all its load cases.
    table.Clear();
    // The choice is made per component, not per load. With Inc {0, 1, 0}, FX 2 and FY 5, choice 0
    // yields 2 and 0 while choice 1 yields 0 and 5, so the constant and the incremented section
    // split a load between them without counting any part twice.
    const auto take = [choice](const std::int32_t inc[3], int k, double value) {
        if (choice < 0) return value;
        return ((inc[k] != 0) == (choice == 1)) ? value : 0.0;
    };
    // Only the first joint load of a joint counts.
    std::vector<char> seen;
    if (auto it = index.JointLoads.find(label); it != index.JointLoads.end()) {
        seen.assign(table.X.size(), 0);
        for (const CJointLoad* load : it->second) {
            // The range test has to come before the look into seen, which has the same size as the
            // table. A second record for the same joint is dropped, not added.
            if (load->Joint >= table.X.size() || seen[load->Joint]) continue;
            seen[load->Joint] = 1;
            table.Add(load->Joint, take(load->Inc, 0, load->FX), take(load->Inc, 1, load->FY),
                      take(load->Inc, 2, load->FZ));
        }
    }
    if (auto it = index.VStringLoads.find(label); it != index.VStringLoads.end()) {
        // Unlike joint loads, these accumulate, on top of the joint load and of each other. Forces
        // 0 to 2 go to the first joint and 3 to 5 to the second, and the same three Inc flags
        // govern both ends.
        for (const CVStringLoad* load : it->second) {
            const double* f = load->JointForces;
            table.Add(load->Jnt1, take(load->Inc, 0, f[0]), take(load->Inc, 1, f[1]), take(load->Inc, 2, f[2]));
            table.Add(load->Jnt2, take(load->Inc, 0, f[3]), take(load->Inc, 1, f[4]), take(load->Inc, 2, f[5]));
        }
    }
}

// A NaN counts as nonzero, so a joint with an undefined load still gets its row instead of
// vanishing from the report.
bool NonZero(double v) { return v != 0.0 || std::isnan(v); }

// Picks the dimensions that describe the shape. Each text carries its own captions because the
// columns differ from shape to shape; a type not listed yields an empty string, and its row ends
// after the common properties.
std::string SectionDimensions(const CSectionV9& s)
{
    switch (s.ShapeType) {
    // These types print Rzz in addition to the leg sizes that the next group shows without it.
    case 2: case 5: case 6: case 24:
        return Format("  Leg1 = %.3f, Leg2 = %.3f, Th = %.3f, Rzz = %.3f, b/t = %.3f", s.Leg1, s.Leg2, s.Th, s.Rz, s.bt);
    case 7: case 8: case 9: case 25:
        return Format("  Leg1 = %.3f, Leg2 = %.3f, Th = %.3f, b/t = %.3f", s.Leg1, s.Leg2, s.Th, s.bt);
    case 10: case 11: case 12: case 13: case 14: case 15: case 16: case 17: case 18:
        return Format("  Depth = %.3f, Bf = %.3f, Tf = %.3f, Tw = %.3f", s.Depth, s.bf, s.tf, s.tw);
    case 19:
        // A catalogue pipe keeps its diameter and wall apart; a SECTION record
        // gives them as DEPTH and TH.
        return Format("  Out D = %.3f, Wall th = %.3f", s.Depth != 0.0 ? s.Depth : s.OutDia,
                      s.Th != 0.0 ? s.Th : s.WallTh);
    case 20: case 21: case 22:
        // The wall is chosen as for type 19: Th wins when it is nonzero, so Th 0 with WallTh 0.25
        // prints 0.250.
        return Format("  Height = %.3f, Width = %.3f, Wall th = %.3f", s.Height, s.Width, s.Th != 0.0 ? s.Th : s.WallTh);
    case 23:
        // Here Th stands in for a diameter that is zero: Dia 0 with Th 0.75 prints 0.750.
        return Format("  RBS = %.3f, Diameter = %.3f", s.RBS, s.Dia == 0.0 ? s.Th : s.Dia);
    default:
        return std::string();
    }
}

// Each code text is seven characters long, the same width the section table gives its own Code
// column. Any other code adds no text.
std::string MaterialCodeColumn(int code)
{
    switch (code) {
    case 1: return "    EMS";
    case 2: return "    EMA";
    case 3: return "    EMW";
    case 4: return "    EMC";
    default: return std::string();
    }
}

} // namespace

void CReport::CreateSupportsReport()
{
    if (!Flags.Supports) return;
    for (int n = 1; n <= Model->ComponentConfigurationCount(); ++n) {
        CheckCancel();
        PostProgressFormat("Supports - Configuration %d", n);
        WriteString(Format("Configuration %d    Supports Report (inches, kips, radians)\n", n));
        CConfig* config = ComponentConfig(n);
        // The title is already written, so a number without a configuration shows its title alone.
        if (!config) continue;
        WriteString("  Type       Jnt        Tx        Ty        Tz        Rx        Ry        Rz\n");
        for (const auto& support : config->Supports) {
            if (!support) continue;
            const std::string joint = FormatColumnInt(6, " %d", support->Support);
            switch (support->Type) {
            case CSupport::kPin:
                // A pin holds the three translations, so they print as fixed zeros and the
                // rotation columns stay empty. The zeros are literal text of ten characters per
                // column; figures stored in the support record are not consulted for pins or fixed
                // supports.
                WriteString("  Pin     " + joint + "     0.000     0.000     0.000\n");
                break;
            case CSupport::kFixed:
                WriteString("  Fixed   " + joint + "     0.000     0.000     0.000     0.000     0.000     0.000\n");
                break;
            case CSupport::kSpring:
            // Both types share one row layout and print the six stored values. A component missing
            // from the record leaves ten blanks, which keeps it distinct from a given zero.
            case CSupport::kSpecDef: {
                std::string row = (support->Type == CSupport::kSpring ? "  Spring  " : "  Spec Def") + joint;
                for (double v : {support->Tx, support->Ty, support->Tz, support->Rx, support->Ry, support->Rz})
                    row += SupportValue(v);
                WriteString(row + "\n");
                break;
            }
            // A support of any other type gets no row.
            default:
                break;
            }
        }
        WriteString("\n");
    }
}

void CReport::CreateSectionPropertiesReport()
{
    if (!Flags.SectionProperties) return;
    PostProgress("Section Properties");
    WriteString("Section Properties\n");
    WriteString("   SEC Comment                             Code      Area         X         Y        Ix        Iy"
                "         J        Rx        Ry        Sx        Sy\n");
    // Sections are gathered over all configurations and compared by pointer, so one shared by
    // several groups prints once, at the place where it was first met. Two separate objects with
    // the same SectionId would both print.
    std::vector<const CSectionV9*> sections;
    for (int n = 1; n <= Model->ComponentConfigurationCount(); ++n) {
        CConfig* config = ComponentConfig(n);
        CheckCancel();
        if (!config) continue;
        for (const auto& group : config->MemberGroups)
            if (group && group->Section &&
                std::find(sections.begin(), sections.end(), group->Section) == sections.end())
                sections.push_back(group->Section);
    }
    for (const CSectionV9* s : sections) {
        std::string row = FormatColumnInt(6, "%d", s->SectionId) + FormatColumnText(34, " %s", s->Description) +
                          FormatColumnText(7, "%s", SectionTypeToCode(s->ShapeType));
        for (double v : {s->Area, s->X, s->Y, s->Ix, s->Iy, s->J, s->Rx, s->Ry, s->Sx, s->Sy})
            row += FormatColumnReal(10, " %.3f", v);
        // The dimensions follow without a heading of their own, and their leading blanks set them
        // off from the last column.
        WriteString(row + SectionDimensions(*s) + "\n");
    }
    WriteString("\n");
}

void CReport::CreateMaterialPropertiesReport()
{
    if (!Flags.MaterialProperties) return;
    PostProgress("Material Properties");
    WriteString("Material Properties\n");
    WriteString("   MAT Comment                             Code         E         G Ther Coef   Density        Fy"
                "        Fu\n");
    // Gathered like the sections: one entry per material object, in order of first use, across all
    // configurations.
    std::vector<const CMaterial*> materials;
    for (int n = 1; n <= Model->ComponentConfigurationCount(); ++n) {
        CConfig* config = ComponentConfig(n);
        CheckCancel();
        if (!config) continue;
        for (const auto& group : config->MemberGroups)
            if (group && group->Material &&
                std::find(materials.begin(), materials.end(), group->Material) == materials.end())
                materials.push_back(group->Material);
    }
    for (const CMaterial* m : materials) {
        // The thermal coefficient uses %g because it is tiny: 0.0000065 prints as 6.5e-06, where
        // the %8.5f used for E would round it to 0.00001.
        WriteString(FormatColumnInt(6, "%d", m->Mat) + FormatColumnText(34, " %s", m->Description) +
                    MaterialCodeColumn(m->Code) + FormatColumnReal(10, " %8.5f", m->E) +
                    FormatColumnReal(10, " %8.5f", m->G) + FormatColumnReal(10, " %8.5g", m->ThermCoef) +
                    FormatColumnReal(10, " %8.3f", m->Density) + FormatColumnReal(10, " %8.3f", m->Fy) +
                    FormatColumnReal(10, " %8.3f", m->Fu) + "\n");
    }
    WriteString("\n");
}

void CReport::CreateJointLoadsReport()
{
    if (!Flags.JointLoads) return;
    for (int n = 1; n <= Model->ComponentConfigurationCount(); ++n) {
        PostProgressFormat("Joint Loads - Configuration %d", n);
        WriteString(Format("Configuration %d    Joint Loads Report (kips)\n", n));
        WriteString("                             Dead             Joint/VString                     Guy"
                    "                    Wind                       Total\n");
        WriteString("    Load Case     Joint                   X         Y         Z         X         Y         Z"
                    "     Trans      Long         X         Y         Z\n");
        CConfig* config = ComponentConfig(n);
        if (config) {
            CheckCancel();
            CDeadLoadData& dead = config->GetDeadLoads();
            CWindLoadCalcData* wind = &config->GetWindLoads();
            // The index and the tables depend only on the configuration, so they are made once
            // here and serve every load case below. The same size limits both tables and the
            // inTable test.
            const LoadIndex index(*config);
            const std::size_t size = JointTableSize(*config);
            JointTable loads(size);
            JointTable winds(size);
            for (int k = 1; k <= Model->LoadCaseCount(); ++k) {
                const CLoadCase* loadCase = Model->GetLoadCase(static_cast<std::uint16_t>(k));
                // The label is the key under which the joint and V-string loads are grouped,
                // whereas the wind loads are fetched by the number k. A missing load case still
                // gets a label from the model.
                const std::string label = loadCase ? loadCase->LoadCase : Model->GetLoadCaseLabel(static_cast<std::uint16_t>(k));
                // A load case without a dead load factor uses the dead load unscaled. With a
                // factor of 1.5, a dead load of 2 becomes 3 and prints as -3.000.
                const bool factored = loadCase && !IsMissing(loadCase->DLF);
                FillJointVString(loads, index, label, -1);
                FillWind(winds, wind, k);
                double totals[12] = {};
                for (const auto& joint : config->Joints) {
                    if (!joint) continue;
                    const std::uint16_t j = joint->Joint;
                    double d = dead.GetJointLoad(j);
                    if (factored) d *= loadCase->DLF;
                    // A joint whose label lies beyond the tables reads as zero joint, V-string and
                    // wind load; its dead load still counts.
                    const bool inTable = j < size;
                    const double x = inTable ? loads.X[j] : 0.0, y = inTable ? loads.Y[j] : 0.0,
                                 z = inTable ? loads.Z[j] : 0.0;
                    // The wind table keeps the transverse load in X and the longitudinal load in
                    // Y. The totals cross them over: longitudinal adds to the global X column and
                    // transverse to Y.
                    const double trans = inTable ? winds.X[j] : 0.0, lng = inTable ? winds.Y[j] : 0.0;
                    // A joint without any load gets no row. As all its values are zero, leaving it
                    // out does not change the totals.
                    if (!(NonZero(d) || NonZero(x) || NonZero(y) || NonZero(z) || NonZero(trans) || NonZero(lng)))
                        continue;
                    // The order here is the order of the printed columns, and the totals below
                    // rely on these indexes: 0 is dead, 1 to 3 joint and V-string, 4 to 6 guy, 7
                    // transverse, 8 longitudinal, 9 to 11 the row totals. For dead 3, loads 1,
                    // 0.5, 1, transverse 4 and longitudinal 2, the row totals are 3, 4.5 and -2.
                    const double values[12] = {-d, x, y, z, 0.0, 0.0, 0.0, trans, lng,
                                               x + 0.0 + lng, y + 0.0 + trans, -d + z + 0.0};
                    std::string row = FormatColumnText(16, "%s", label) + FormatColumnInt(7, "%d", j);
                    for (double v : values) row += Real(10, v);
                    WriteString(row + "\n");
                    // Only the nine load columns are summed over the joints; the last three totals
                    // are formed from these sums once the loop is done.
                    for (int c = 0; c < 9; ++c) totals[c] += values[c];
                }
                // Same crossing as in the rows: index 8, longitudinal, goes into X and index 7,
                // transverse, into Y, while the negated dead load in index 0 goes into Z.
                totals[9] = totals[1] + totals[4] + totals[8];
                totals[10] = totals[2] + totals[5] + totals[7];
                totals[11] = totals[0] + totals[3] + totals[6];
                // The rule and the totals are written for every load case, so one without any
                // loaded joint shows a line of zeros.
                WriteString(kSeparator);
                std::string row = FormatColumnText(23, "%s", "Totals");
                for (double v : totals) row += Real(10, v);
                WriteString(row + "\n\n");
            }
        }
        WriteString("\n");
    }
}

void CReport::CreateVStringLoadsReport()
{
    if (!Flags.VStringLoads) return;
    // Numbered as every other section numbers its configurations: by the
    // configuration's record, whatever order the configurations were built in.
    for (int i = 1; i <= Model->ComponentConfigurationCount(); ++i) {
        CheckCancel();
        PostProgressFormat("VString Loads - Configuration %d", i);
        WriteString(Format("Configuration %d    VString Loads (feet, kips)\n", i));
        WriteString("      Load Case  Jnt1  Jnt2           H       Angle          PX          PY          PZ\n");
        CConfig* config = ComponentConfig(i);
        if (!config) continue;
        // Echoes the records in stored order, with the H, Angle, PX, PY and PZ they hold. The
        // joint load section works from JointForces instead, the forces split between the two
        // ends.
        for (const auto& load : config->VStringLoads) {
            if (!load) continue;
            WriteString(FormatColumnText(15, "%s", load->VStringLoad) + FormatColumnInt(6, "%d", load->Jnt1) +
                        FormatColumnInt(6, "%d", load->Jnt2) + Real(12, load->H) + Real(12, load->Angle) +
                        Real(12, load->PX) + Real(12, load->PY) + Real(12, load->PZ) + "\n");
        }
    }
}

void CReport::CreateWindLoadsByJointReport()
{
    if (!Flags.WindLoadsByJoint) return;
    for (int i = 1; i <= Model->ComponentConfigurationCount(); ++i) {
        CheckCancel();
        PostProgressFormat("Wind Loads By Joint - Configuration %d", i);
        WriteString(Format("Configuration %d    Wind Loads By Joint (kips)\n", i));
        WriteString("      Load Case      Jnt       TLoad       LLoad\n");
        CConfig* config = ComponentConfig(i);
        if (!config) continue;
        const CWindLoadCalcData& wind = config->GetWindLoads();
        for (int n = 1; n <= Model->LoadCaseCount(); ++n) {
            // A load case with no list of wind loads is passed over without a row.
            const auto* loads = wind.GetLoadCaseLoads(n);
            if (!loads) continue;
            // Each stored load gets its own row, with no summing by joint and no totals. The label
            // comes from the load case number in the load itself, not from the loop counter.
            for (const CWindLoadCalc& load : *loads)
                WriteString(FormatColumnText(15, "%s", Model->GetLoadCaseLabel(load.LoadCase)) +
                            FormatColumnInt(9, "%d", load.Joint) + Real(12, load.Transverse) +
                            Real(12, load.Longitudinal) + "\n");
        }
    }
}

void CReport::CreateLimitConstantLoadsReport()
{
    if (!Flags.LimitConstantLoads) return;
    // False selects the components that are not incremented, together with the dead and wind
    // loads.
    LimitLoadsSection(false);
}

void CReport::CreateLimitIncrementedLoadsReport()
{
    if (!Flags.LimitIncrementedLoads) return;
    // True selects the incremented components of the joint and V-string loads alone; dead and wind
    // loads have no part in this section.
    LimitLoadsSection(true);
}

// Shared body of both limit sections. The flag picks the headings, the components FillJointVString
// keeps, and whether dead and wind loads take part. In contrast to the other load sections it
// covers one configuration, not all of them.
void CReport::LimitLoadsSection(bool incremented)
{
    const int c = Model->Config;
    const std::string& limitCase = Model->LC;
    if (incremented) {
        PostProgressFormat("Limit Incremented Loads - Configuration %d, Load case %s", c, limitCase.c_str());
        WriteString(Format("Configuration %d    LIMIT Incremented Loads Report (kips)\n", c));
        WriteString("\n");
        WriteString("                             Joint/VString\n");
        WriteString("    Load Case  Joint         X         Y         Z\n");
    } else {
        PostProgressFormat("Limit Constant Loads - Configuration %d, Load case %s", c, limitCase.c_str());
        WriteString(Format("Configuration %d    LIMIT Constant Loads Report (kips)\n", c));
        WriteString("\n");
        WriteString("                          Dead             Joint/VString              Wind                       "
                    "Total\n");
        WriteString("    Load Case  Joint                   X         Y         Z     Trans      Long         X"
                    "         Y         Z\n");
    }
    // The configuration the limit analysis ran on, as every limit section reads
    // it: the component configuration the limit options name.
    CConfig* config = c > 0 ? ComponentConfig(c) : nullptr;
    if (config) {
        CheckCancel();
        // Both pointers stay null for incremented loads. The incremented branch of the joint loop
        // must therefore leave through its continue before dead is used, and the wind table,
        // though still passed through FillWind, is not read.
        CDeadLoadData* dead = incremented ? nullptr : &config->GetDeadLoads();
        const CWindLoadCalcData* wind = incremented ? nullptr : &config->GetWindLoads();
        const LoadIndex index(*config);
        const std::size_t size = JointTableSize(*config);
        JointTable loads(size);
        JointTable winds(size);
        for (int n = 1; n <= Model->LoadCaseCount(); ++n) {
            const std::string label = Model->GetLoadCaseLabel(static_cast<std::uint16_t>(n));
            // The limit load case is known only by its label, compared exactly and with regard to
            // case. If no load case matches, no rows and no totals are written.
            if (label != limitCase) continue;
            FillJointVString(loads, index, label, incremented ? 1 : 0);
            FillWind(winds, wind, n);
            double totals[6] = {};
            for (const auto& joint : config->Joints) {
                if (!joint) continue;
                const std::uint16_t j = joint->Joint;
                const bool inTable = j < size;
                const double x = inTable ? loads.X[j] : 0.0, y = inTable ? loads.Y[j] : 0.0,
                             z = inTable ? loads.Z[j] : 0.0;
                std::string row = FormatColumnText(13, "%s", label) + FormatColumnInt(7, "%d", j);
                if (incremented) {
                    // Tests the incremented part alone, so a joint that carries only constant
                    // loads is left out here.
                    if (x == 0.0 && y == 0.0 && z == 0.0) continue;
                    WriteString(row + Real(10, x) + Real(10, y) + Real(10, z) + "\n");
                    totals[0] += x;
                    totals[1] += y;
                    totals[2] += z;
                    continue;
                }
                // Reached for constant loads only, where dead was set above.
                const double d = dead->GetJointLoad(j);
                const double trans = inTable ? winds.X[j] : 0.0, lng = inTable ? winds.Y[j] : 0.0;
                if (d == 0.0 && x == 0.0 && y == 0.0 && z == 0.0 && trans == 0.0 && lng == 0.0) continue;
                // Columns in order: dead, joint and V-string X, Y, Z, transverse, longitudinal,
                // then the totals. With d 3, z 1, x 1 and lng 2, the total X is 3 and the total Z
                // is -2.
                for (double v : {-d, x, y, z, trans, lng, x + lng, y + trans, z - d}) row += Real(10, v);
                WriteString(row + "\n");
                // Only the six load columns are summed; the three total columns are left to be
                // formed from the sums.
                const double values[6] = {-d, x, y, z, trans, lng};
                for (int k = 0; k < 6; ++k) totals[k] += values[k];
            }
            WriteString(kSeparator);
            std::string row = FormatColumnText(20, "%s", "Totals");
            if (incremented) {
                for (int k = 0; k < 3; ++k) row += Real(10, totals[k]);
            } else {
                // Index 5 is longitudinal and joins X in index 1; index 4 is transverse and joins
                // Y in index 2; index 0 already holds the negated dead load, so it is added to Z
                // in index 3.
                for (double v : {totals[0], totals[1], totals[2], totals[3], totals[4], totals[5], totals[5] + totals[1],
                                 totals[4] + totals[2], totals[3] + totals[0]})
                    row += Real(10, v);
            }
            WriteString(row + "\n\n");
        }
    }
    WriteString("\n");
}
