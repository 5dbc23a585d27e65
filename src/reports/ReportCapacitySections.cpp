// The sections that echo what generation computes for each configuration:
// the wind panels and the member capacities. Neither needs analysis results
// nor applies the output selection.

#include "reports/Report.h"

#include "generation/Capacity.h"
#include "generation/WindPanelCalc.h"
#include "generation/WindPanelCalcData.h"
#include "model/Config.h"
#include "model/Joint.h"
#include "model/LoadCase.h"
#include "model/Material.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/NumberFormat.h"
#include "model/NumberText.h"
#include "model/SectionV9.h"
#include "model/Services.h"
#include "modelfile/LineKinds.h"

namespace {

// Three decimals everywhere, so a column only chooses its width. The widths have to agree with the
// blanks typed into the heading strings, because nothing else lines the two up.
std::string Real(int width, double value) { return FormatColumnReal(width, "%.3f", value); }

// A value with its unit is padded to the column but never shortened.
std::string UnitLine(const char* caption, const char* format, double value)
{
    // The unit is part of the format, so number and unit are measured together: 36 with "%.3f ksi"
    // gives "36.000 ksi", ten characters that just fill the column, while "0.750 inches" has
    // twelve and runs past it.
    return std::string(caption) + FormatColumnText(10, "%s", FormatDouble(format, value)) + "\n";
}

// For values without a unit. A count goes through the same format, so two holes print as 2.000.
std::string PlainLine(const char* caption, double value) { return std::string(caption) + Real(10, value) + "\n"; }

// Returns null for a type outside 0 to 7, including the -1 the panel report passes when a load
// case is missing. The caller tests for null before it appends the type text and the area, so a
// new type needs its text here before its area can print.
const char* WindTypeText(int type)
{
    switch (type) {
    case 0: return "None";
    case 1: return "QVR";
    case 2: return "NESC 250.B";
    case 3: return "NESC 250.C";
    case 4: return "NESC 250.D";
    case 5: return "ASCE 74 Exp B";
    case 6: return "ASCE 74 Exp C";
    case 7: return "ASCE 74 Exp D";
    default: return nullptr;
    }
}

} // namespace

void CReport::CreateWindPanelReport()
{
    // An unticked section returns before it writes a heading or posts progress, so it leaves no
    // trace in the output.
    if (!Flags.WindPanels) return;
    for (int i = 1; i <= Model->ComponentConfigurationCount(); ++i) {
        CheckCancel();
        PostProgressFormat("Wind Panels - Configuration %d", i);
        CConfig* config = ComponentConfig(i);
        // A number without a configuration is skipped before its heading is written, so the
        // printed numbers can have gaps. The capacity section below writes its heading first and
        // so shows the number anyway.
        if (!config) continue;
        WriteString(Format("Configuration %d    Wind Panels\n", i));
        CWindPanelCalcData& panels = config->GetWindPanels();
        for (int j = 1; j <= panels.Count(); ++j) {
            const CWindPanelCalc* panel = panels.Get(j);
            // A null entry within Count() is treated as an error and not as an empty panel: after
            // the message the whole section ends, so later panels and configurations are not
            // printed.
            if (!panel) {
                ShowMessage("Error - invalid pointer to CWindPanelCalc");
                return;
            }
            // Only the value 1 prints as longitudinal; any other value prints as transverse. Both
            // formats take the same single %d.
            WriteString(Format(panel->Longitudinal == 1 ? "Panel %d - Longitudinal\n" : "Panel %d - Transverse\n", j));
            WriteString("        Label   JtA   JtB       Width     Prj Len    Prj Area\n");
            WriteString("                                   in          ft       sq ft\n");
            if (!panel->HasMemberList()) {
                WriteString("        No members in panel\n");
            } else {
                for (const WindPanelMember& entry : panel->Members) {
                    const CMember* member = entry.Member;
                    // An entry whose member pointer is null still gets its row, with an empty
                    // label and joints 0, so its width, length and area stay visible. The widths
                    // 13, 6, 6, 12, 12 and 12 add up to the 61 characters of the heading.
                    WriteString(FormatColumnText(13, "%s", member ? member->Member : std::string()) +
                                FormatColumnInt(6, "%d", member ? member->JtA : 0) +
                                FormatColumnInt(6, "%d", member ? member->JtB : 0) + Real(12, entry.WindWidth) +
                                Real(12, entry.ProjectedLength) + Real(12, entry.WindArea) + "\n");
                }
            }
            WriteString("\n");
            // The areas and factors are printed as the panel holds them; nothing is recomputed
            // here.
            WriteString(Format("          Additional Wind Area = %.3f sq ft\n", panel->AdditionalArea));
            WriteString(Format("          Area Factor = %.3f\n", panel->AreaFactor));
            WriteString(Format("          Solid Area = %.3f sq ft\n", panel->SolidArea));
            WriteString("\n");
            // QVR has its own area factor and factored area, while the NESC and ASCE 74 types
            // share TotalWindArea. The load case rows further down choose between these two areas.
            WriteString("       QVR Wind\n");
            WriteString(Format("          Area Factor = %.3f\n", panel->QVRAreaFactor));
            WriteString(Format("          Factored Panel Area = %.3f sq ft\n", panel->QVRWindArea));
            WriteString("\n");
            WriteString("       NESC / ASCE 74 Wind\n");
            WriteString(Format("          Panel Area = %.3f sq ft\n", panel->TotalWindArea));
            WriteString("\n");
            std::string joints = "       Load Joints =";
            if (panel->LoadJoints.empty()) {
                joints += " None";
            } else {
                // The labels are strung onto one line, so joints 12 and 14 give "Load Joints = 12
                // 14". Null pointers in the list are passed over.
                for (const CJoint* joint : panel->LoadJoints)
                    if (joint) joints += Format(" %d", joint->Joint);
            }
            WriteString(joints + "\n\n");
            WriteString("             LC      Wind Type  Height(ft)        Kz        Cf        Gt      Area\n");
            // Load cases count from 1, and the same k picks the load case in the model and the
            // height, Kz, force coefficient and gust factor in the panel. The two numberings have
            // to stay in step.
            for (int k = 1; k <= Model->LoadCaseCount(); ++k) {
                const CLoadCase* loadCase = Model->GetLoadCase(static_cast<std::uint16_t>(k));
                const int type = loadCase ? loadCase->Type : -1;
                const char* typeText = WindTypeText(type);
                std::string row = FormatColumnText(15, "%s", Model->GetLoadCaseLabel(static_cast<std::uint16_t>(k)));
                if (typeText) row += FormatColumnText(15, "%s", typeText);
                row += Real(12, panel->GetHeight(k)) + Real(10, panel->GetKz(k)) +
                       Real(10, panel->GetForceCoefficient(k)) + Real(10, panel->GetGustFactor(k));
                if (typeText) {
                    // The text test above limits type to 0 through 7 here. Type 0 has no wind and
                    // prints 0.000, type 1 takes the QVR area and types 2 to 7 take the panel
                    // area, so a type 5 row ends with TotalWindArea.
                    const double area = type == 0 ? 0.0 : type == 1 ? panel->QVRWindArea : panel->TotalWindArea;
                    row += Real(10, area);
                }
                WriteString(row + "\n");
            }
            WriteString("\n");
        }
        WriteString("\n");
    }
}

void CReport::CreateMemberCapacityReport()
{
    if (!Flags.MemberCapacities) return;
    // Read once, because the heading, the row and the detail block must agree on whether the
    // bending columns exist.
    const bool frame = Model->Analysis == AnalysisType::Frame;
    for (int n = 1; n <= Model->ComponentConfigurationCount(); ++n) {
        CheckCancel();
        PostProgressFormat("Member Capacities - Configuration %d", n);
        WriteString(Format("Configuration %d    Member Capacity Report\n", n));
        if (frame) {
            WriteString("        Label Description                         Code    SEC         LX    EqX      kl/rx"
                        "         LZ    EqZ      kl/rz   Tension   Compression     BendingX     BendingY  \n");
            WriteString("                                                                      ft                  "
                        "         ft                        kips          kips       kip in       kip in\n");
        } else {
            WriteString("        Label Description                         Code    SEC         LX    EqX      kl/rx"
                        "         LZ    EqZ      kl/rz   Tension   Compression\n");
            WriteString("                                                                      ft                  "
                        "         ft                        kips          kips\n");
        }
        // The heading is already out, so a number without a configuration prints a heading with no
        // rows under it.
        CConfig* config = ComponentConfig(n);
        if (config) {
            for (const auto& group : config->MemberGroups) {
                // Only primary groups are listed; the others are dropped without a message.
                if (!group || !group->IsPrimary()) continue;
                WriteString(FormatColumnText(13, "%s", group->MemberGroup));
                const CSectionV9* section = group->Section;
                const CCapacity* capacity = group->Capacity;
                // Both pointers are dereferenced below, so this test has to stay ahead of the
                // section columns. The label is already on the line, and the message completes it.
                if (!section || !capacity) {
                    WriteString(" Member Capacity information not available\n");
                    continue;
                }
                // Written without a line end: either the dummy message or the capacity row below
                // finishes this line.
                WriteString(FormatColumnText(35, " %s", section->Description) +
                            FormatColumnText(3, "  %s", SectionTypeToCode(section->ShapeType)) +
                            FormatColumnInt(6, "   %d", section->SectionId));
                // A group of type 7 keeps its label and section columns but gets no figures and no
                // detail block, even though its capacity pointer is set.
                if (group->MType == 7) {
                    WriteString(" Dummy Member - Member Capacity information not available\n");
                    continue;
                }
                // A blank goes in front of each column, so neighbouring figures stay apart even
                // when one fills its field.
                std::string row = " " + Real(10, group->BracedLengthX) + " " + FormatColumnInt(6, "%d", group->Eqx) +
                                  " " + Real(10, capacity->KLRx) + " " + Real(10, group->BracedLengthZ) + " " +
                                  FormatColumnInt(6, "%d", group->Eqz) + " " + Real(10, capacity->KLRz) + " " +
                                  Real(10, capacity->TensionCapacity) + " " + Real(12, capacity->CompressionCapacity);
                if (frame) row += " " + Real(12, capacity->MxCapacity) + " " + Real(12, capacity->MyCapacity);
                WriteString(row + "\n");
                // CReportChoice::Flags sets this option for the analysis report and clears it for
                // the limit report.
                if (!Flags.MemberDetails) continue;
                const CMaterial* material = group->Material;
                // Without a material the detail block still prints, with Fy as 0.000 in the
                // compression part and in both bending parts.
                const double fy = material ? material->Fy : 0.0;
                WriteString("                         Tension:\n");
                WriteString(UnitLine("                           Bolt Size = ", "%.3f inches", capacity->BoltDiameter));
                WriteString(UnitLine("                           Hole Size = ", "%.3f inches", capacity->HoleDiameter));
                WriteString(PlainLine("                           Number of Holes = ", capacity->Holes));
                WriteString(UnitLine("                           Gross Area = ", "%.3f sq in", section->Area));
                WriteString(UnitLine("                           Net Area = ", "%.3f sq in", capacity->NetArea));
                WriteString(UnitLine("                           Ft = ", "%.3f ksi", capacity->Ft));
                WriteString("                         Compression:\n");
                WriteString(UnitLine("                           Fy = ", "%.3f ksi", fy));
                WriteString(PlainLine("                           b/t = ", section->bt));
                // The Fcr caption shows the reduced yield stress from the capacity, while the Fy
                // line above shows the full value of the material.
                WriteString(UnitLine("                           Fcr = ", "%.3f ksi", capacity->FyReduced));
                WriteString(PlainLine("                           Cc = ", capacity->Cc));
                WriteString(UnitLine("                           Fa = ", "%.3f ksi", capacity->Fa));
                // Fy in ksi times a section modulus in in^3 gives kip in, the unit of the two
                // bending columns in the row above.
                if (frame) {
                    WriteString("                         BendingX:\n");
                    WriteString(UnitLine("                           Fy = ", "%.3f ksi", fy));
                    WriteString(UnitLine("                           Sx = ", "%.3f in^3", section->Sx));
                    WriteString("                         BendingY:\n");
                    WriteString(UnitLine("                           Fy = ", "%.3f ksi", fy));
                    WriteString(UnitLine("                           Sy = ", "%.3f in^3", section->Sy));
                }
                WriteString("\n");
            }
        }
        WriteString("\n");
    }
}
