// The sections that print analysis results: joint displacements, member
// forces, the limit member force / deflection table, translational restraint
// forces, reactions with their extremes, footing loads and equilibrium. All
// but the limit table run over the component configurations and skip the
// configurations and load cases deselected with Select Output.
//
// No quotient of these sections is printed when its divisor is zero: the
// affected columns are left out (limit table) or follow the rules of the
// summary sections, so no report holds "inf" or "nan".

#include "reports/Report.h"

#include "analysis/LimitResults.h"

#include "analysis/MemberResults.h"
#include "analysis/RestraintForces.h"
#include "model/ComponentConfiguration.h"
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
#include "model/Support.h"

#include <cfloat>
#include <cmath>
#include <unordered_map>

namespace {

// Members whose group has this MType are left out of the limit table.
constexpr int kDummyMemberType = 7;
// These two MType values let CreateFootingReport pick the leg and the diagonals out of the members
// connected to a support joint. Its error texts name the same types in words, so both have to
// change together.
constexpr int kLegExtensionMainLeg = -3;
constexpr int kLegDiagonal = 6;

// Shorthand for the three-decimal columns of this file; the limit table's five-decimal columns
// call FormatColumnReal directly.
std::string Real(int width, double value) { return FormatColumnReal(width, "%.3f", value); }

// True when load case n is printed: a load case the model does not hold
// counts as selected.
bool LoadCaseSelected(const CModelData& model, int n)
{
    const CLoadCase* loadCase = model.GetLoadCase(static_cast<std::uint16_t>(n));
    return !loadCase || loadCase->OutputSelected != 0;
}

// One extreme of the reactions summary.
struct Tracker {
    // The reactions report compares with strict < and > against this starting zero, so an extreme
    // only registers on its own side of zero. With FX values 5 and 12, MaxX becomes 12 while MinX
    // stays 0.000 with configuration 0 and an empty load case.
    double Value = 0.0;
    int Configuration = 0;
    std::string LoadCase;
    // Value, configuration and load case are replaced together, so the printed line never mixes
    // the value of one reaction with the origin of another.
    void Take(double value, int configuration, const std::string& loadCase)
    {
        Value = value;
        Configuration = configuration;
        LoadCase = loadCase;
    }
};

// The footing extremes of the five printed values.
struct FootingExtremes {
    // The five slots follow the order of kFootingCaptions: leg force, shear 1, shear 2, resultant,
    // total vertical. CreateFootingReport fills its values array in that same order, and all three
    // places have to agree.
    double Max[5];
    double Min[5];
    bool Any = false;
    FootingExtremes() { Reset(); }
    // Starts each maximum at the lowest double and each minimum at the highest, so the first row
    // taken sets both. Any has to be cleared as well, because it is what keeps these start values
    // from being printed.
    void Reset()
    {
        for (int i = 0; i < 5; ++i) {
            Max[i] = -DBL_MAX;
            Min[i] = DBL_MAX;
        }
        Any = false;
    }
    // Compares the five values independently, so the extremes of one block may come from different
    // rows. After rows with leg forces -40 and 15, Max[0] is 15 and Min[0] is -40.
    void Take(const double v[5])
    {
        for (int i = 0; i < 5; ++i) {
            if (v[i] >= Max[i]) Max[i] = v[i];
            if (v[i] <= Min[i]) Min[i] = v[i];
        }
        Any = true;
    }
    // Merges the extremes of one configuration into the running totals. An empty source is skipped
    // so that Any stays false until a real row has been counted, and the totals then print "none".
    void Fold(const FootingExtremes& other)
    {
        if (!other.Any) return;
        for (int i = 0; i < 5; ++i) {
            Max[i] = std::max(Max[i], other.Max[i]);
            Min[i] = std::min(Min[i], other.Min[i]);
        }
        Any = true;
    }
};

const char* const kFootingCaptions[5] = {"      Leg Force     ", "      Shear1        ", "      Shear2        ",
                                         "      Resultant     ", "      TotalVert     "};

// The five summary lines; "none" when no row was written.
std::string FootingLines(const double values[5], bool any)
{
    // The any argument belongs to the same FootingExtremes as the values; passing true for an
    // untouched one would print the DBL_MAX start values.
    std::string text;
    for (int i = 0; i < 5; ++i)
        text += std::string(kFootingCaptions[i]) + (any ? FormatDouble("%.3f", values[i]) : std::string("none")) + "\n";
    return text;
}

// Puts the load case in the upper 32 bits and the joint in the lower 32, so each pair has its own
// key: joint 5 in load case 2 gives 2 * 4294967296 + 5 = 8589934597. The step through uint32_t
// matters for the joint, because a negative int widened directly would set the upper bits and
// overwrite the load case.
std::uint64_t ReactionKey(int joint, int loadCase)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(loadCase)) << 32) |
           static_cast<std::uint32_t>(joint);
}

} // namespace

// Common entry to the component configurations for the sections that loop over them.
// EnsureConfigurations runs before the lookup. A null result has already been reported to the user
// under the caller's name, and the callers answer it by ending their section, so one bad record
// gives one message and not one per configuration.
CComponentConfiguration* CReport::ResultRecord(int n, const char* operation)
{
    EnsureConfigurations();
    CComponentConfiguration* record = Model->GetComponentConfiguration(n);
    if (!record) ShowMessage("Error - invalid CComponentConfiguration in %s", operation);
    return record;
}

// Writes one block per selected configuration and load case. The rows come from the Displacements
// object of the configuration; this method adds the headings and picks the header with rotations
// for frame analysis.
void CReport::CreateDisplacementsReport()
{
    if (!Flags.JointDisplacements) return;
    const bool frame = Model->Analysis == AnalysisType::Frame;
    const char* header = frame ? "   Joint              X              Y              Z             RX             RY"
                                 "             RZ\n"
                               : "   Joint              X              Y              Z\n";
    std::string rows;
    for (int n = 1; n <= Model->ComponentConfigurationCount(); ++n) {
        CheckCancel();
        CComponentConfiguration* record = ResultRecord(n, "CreateDisplacementsReport");
        // A missing record ends the whole section, whereas a record without a CConfig further down
        // only skips that configuration.
        if (!record) return;
        if (record->OutputSelected == 0) continue;
        PostProgressFormat("Joint Displacements - Configuration %d", n);
        WriteString(Format("Configuration %d    Joint Displacements (inches, radians)\n", n));
        // Tested after the heading is out, so each selected configuration is listed with the
        // message instead of silently missing from the report.
        if (!Model->ResultsValid) {
            WriteString("Joint Displacements are not available\n");
            continue;
        }
        const CConfig* config = record->GetConfig();
        if (!config) continue;
        for (int j = 1; j <= Model->LoadCaseCount(); ++j) {
            const CLoadCase* loadCase = Model->GetLoadCase(static_cast<std::uint16_t>(j));
            // A load case the model lacks is reported and its block printed.
            if (!loadCase)
                WriteString("Error - invalid CLoadCase\n");
            else if (loadCase->OutputSelected == 0)
                continue;
            WriteString("Load Case :" + FormatColumnText(15, "%s", Model->GetLoadCaseLabel(static_cast<std::uint16_t>(j))) +
                        "\n");
            WriteString(header);
            // The buffer is shared by all load cases to reuse its memory; without this clear the
            // rows of earlier load cases could be printed again.
            rows.clear();
            config->Displacements.WriteReport(rows, j);
            WriteString(rows);
        }
    }
}

// Prints one row per member and load case, with the member's label and joints on its first printed
// row only. Selection flags and labels are looked up once before the loops, since the same load
// cases come back for each member of each configuration.
void CReport::CreateMemberForceReport()
{
    if (!Flags.MemberForces) return;
    const bool frame = Model->Analysis == AnalysisType::Frame;
    const int loadCases = Model->LoadCaseCount();
    // One element more than there are load cases, so that the load case number is the index. Slot
    // 0 is unused.
    std::vector<char> selected(static_cast<std::size_t>(loadCases) + 1, 1);
    std::vector<std::string> labels(static_cast<std::size_t>(loadCases) + 1);
    for (int j = 1; j <= loadCases; ++j) {
        selected[static_cast<std::size_t>(j)] = LoadCaseSelected(*Model, j);
        labels[static_cast<std::size_t>(j)] = FormatColumnText(16, "%s", Model->GetLoadCaseLabel(static_cast<std::uint16_t>(j)));
    }
    // As wide as the label and the two joint columns together: 13 + 6 + 6 = 25. A change to one of
    // those widths has to be carried over here, or the continuation rows shift.
    const std::string blanks(25, ' ');
    std::string text;
    for (int n = 1; n <= Model->ComponentConfigurationCount(); ++n) {
        CheckCancel();
        CComponentConfiguration* record = ResultRecord(n, "CreateMemberForceReport");
        if (!record) return;
        if (record->OutputSelected == 0) continue;
        PostProgressFormat("Member Forces - Configuration %d", n);
        WriteString(Format("Configuration %d    Member Forces Report (kips, kip ft)\n", n));
        WriteString(frame ? "        Label   JtA   JtB       Load Case     Axial   Torsion       Max       May       Mbx"
                            "       Mby       Vax       Vay       Vbx       Vby\n"
                          : "        Label   JtA   JtB       Load Case     Force\n");
        const CConfig* config = record->GetConfig();
        if (!config) continue;
        for (const auto& member : config->Members) {
            // Members without a force list are passed over before anything is formatted for them.
            if (!member || !member->Forces) continue;
            std::string prefix;
            AppendColumnText(prefix, 13, member->Member);
            AppendColumnInt(prefix, 6, member->JtA);
            AppendColumnInt(prefix, 6, member->JtB);
            text.clear();
            const auto& forces = *member->Forces;
            // Entries are indexed by load case number, so element 0 is skipped. The list may be
            // longer than the model's load case count, which is why selected and labels are
            // checked for size before each access.
            for (std::size_t l = 1; l < forces.size(); ++l) {
                // Load cases the model does not hold count as selected.
                if (l < selected.size() && !selected[l]) continue;
                const MemberForce* f = forces[l].get();
                if (!f) continue; // an empty entry writes no row
                text += prefix;
                if (l < labels.size())
                    text += labels[l];
                else
                    AppendColumnText(text, 16, Model->GetLoadCaseLabel(static_cast<std::uint16_t>(l)));
                AppendColumnReal(text, 10, 3, f->Axial);
                if (frame) {
                    // The header promises kip ft, so torsion and bending moments are divided by 12
                    // inches per foot: a stored 120 prints as 10.000. Axial force and shears carry
                    // no length and are printed as stored.
                    for (double moment : {f->Torsion, f->Max, f->May, f->Mbx, f->Mby})
                        AppendColumnReal(text, 10, 3, moment / 12.0);
                    for (double shear : {f->Vax, f->Vay, f->Vbx, f->Vby}) AppendColumnReal(text, 10, 3, shear);
                }
                text += '\n';
                // Switched only after a row was really written. If load case 1 is deselected and
                // load case 2 is printed, the row of load case 2 still carries the member label.
                prefix = blanks;
            }
            WriteString(text);
        }
    }
}

// Prints the reactions in stored order and tracks eight extremes over all selected configurations
// on the way. The summary follows the loop, so a missing record, which returns early, also leaves
// the summary out.
void CReport::CreateReactionsReport()
{
    if (!Flags.Reactions) return;
    const bool frame = Model->Analysis == AnalysisType::Frame;
    Tracker minX, maxX, minY, maxY, minZ, maxZ, maxXYC, maxXYU;
    std::string text;
    for (int n = 1; n <= Model->ComponentConfigurationCount(); ++n) {
        CheckCancel();
        CComponentConfiguration* record = ResultRecord(n, "CreateReactionsReport");
        if (!record) return;
        if (record->OutputSelected == 0) continue;
        PostProgressFormat("Reactions - Configuration %d", n);
        WriteString(Format("Configuration %d    Reactions Report (kips, kip in)\n", n));
        WriteString(frame ? "    Load Case  Joint         X         Y         Z        RX        RY        RZ\n"
                          : "    Load Case  Joint         X         Y         Z\n");
        const CConfig* config = record->GetConfig();
        if (!config) continue;
        text.clear();
        for (const Reaction& r : config->Reactions.Reactions()) {
            // Skipped before the comparisons below, so a deselected load case contributes neither
            // a row nor an extreme.
            if (config->IsLoadCaseDeselected(r.LoadCase)) continue;
            const std::string label = Model->GetLoadCaseLabel(static_cast<std::uint16_t>(r.LoadCase));
            AppendColumnText(text, 13, label);
            AppendColumnInt(text, 7, r.Joint);
            for (double v : {r.FX, r.FY, r.FZ}) AppendColumnReal(text, 10, 3, v);
            // Moments are printed as stored, since this header states kip in; the member force
            // report converts to kip ft.
            if (frame)
                for (double v : {r.MX, r.MY, r.MZ}) AppendColumnReal(text, 10, 3, v);
            text += '\n';
            if (r.FX < minX.Value) minX.Take(r.FX, n, label);
            if (r.FX > maxX.Value) maxX.Take(r.FX, n, label);
            if (r.FY < minY.Value) minY.Take(r.FY, n, label);
            if (r.FY > maxY.Value) maxY.Take(r.FY, n, label);
            if (r.FZ < minZ.Value) minZ.Take(r.FZ, n, label);
            if (r.FZ > maxZ.Value) maxZ.Take(r.FZ, n, label);
            // The horizontal resultant, for example 5 for FX = 3 and FY = 4. The sign of FZ
            // decides where it competes: zero or positive goes to MaxXYC, negative to MaxXYU, so
            // one reaction never enters both.
            const double h = std::sqrt(r.FX * r.FX + r.FY * r.FY);
            if (r.FZ >= 0.0 && h > maxXYC.Value) maxXYC.Take(h, n, label);
            if (r.FZ < 0.0 && h > maxXYU.Value) maxXYU.Take(h, n, label);
        }
        WriteString(text);
    }
    WriteString("\n");
    WriteString("               Reaction    Config        LC\n");
    const std::pair<const char*, const Tracker*> rows[] = {
        {"         MinX", &minX}, {"         MaxX", &maxX}, {"         MinY", &minY},   {"         MaxY", &maxY},
        {"         MinZ", &minZ}, {"         MaxZ", &maxZ}, {"       MaxXYC", &maxXYC}, {"       MaxXYU", &maxXYU}};
    // All eight lines are printed even if nothing was taken; an untouched tracker shows 0.000,
    // configuration 0 and a blank load case.
    for (const auto& [name, tracker] : rows)
        WriteString(std::string(name) + Real(10, tracker->Value) + FormatColumnInt(10, "%d", tracker->Configuration) +
                    FormatColumnText(10, "%s", tracker->LoadCase) + "\n");
}

// Covers the single configuration and load case named in the limit options. RateLimitMember does
// the calculation, and its HasCapacity, HasForce and Rated flags decide how far each row extends.
void CReport::CreateLimitMemberForceReport()
{
    if (!Flags.LimitMemberForceDeflection) return;
    const int c = Model->Config;
    const std::string& limitCase = Model->LC;
    PostProgress("Limit Member Force / Deflection");
    WriteString(Format("Limit Member Force / Deflection - Configuration %d, Load case %s", c, limitCase.c_str()));
    WriteString("\n");
    WriteString("\n");
    WriteString("     Label    Jta    Jtb  Curve      CCap      TCap     Force     Delta      Norm Def Ratio  "
                "OVerstressed / Inelastic\n");
    // The configuration the limit analysis ran on: the component configuration
    // the limit options name.
    CConfig* config = c > 0 ? ComponentConfig(c) : nullptr;
    // Reached after the headings, so a configuration number of zero or less, or one that is not
    // found, leaves a table without rows.
    if (!config) return;
    // The limit load case is stored as a label and has to be turned into a number. The loop stops
    // at the first match, so with duplicate labels the lowest number wins; k stays 0 when no label
    // matches.
    int k = 0;
    for (int j = 1; j <= Model->LoadCaseCount() && k == 0; ++j)
        if (Model->GetLoadCaseLabel(static_cast<std::uint16_t>(j)) == limitCase) k = j;
    std::string text;
    for (const auto& member : config->Members) {
        const CMemberGroup* group = member ? member->MemberGroup : nullptr;
        // Only members of primary groups are rated. The group is tested for null first because the
        // two conditions after it read from it.
        if (!group || !group->IsPrimary() || group->MType == kDummyMemberType) continue;
        // Assignment, not appending, starts each row afresh in the shared buffer.
        text = FormatColumnText(10, "%s", member->Member) + FormatColumnInt(7, "%d", member->JtA) +
               FormatColumnInt(7, "%d", member->JtB) + FormatColumnInt(7, "%d", group->LimitCurve);
        const LimitMemberRating rating = RateLimitMember(*config, *member, *group, k);
        // The compression capacity changes sign for printing, so a stored 42.5 appears as -42.500
        // beside a tension capacity that keeps its sign.
        if (rating.HasCapacity) text += Real(10, -rating.CompressionCapacity) + Real(10, rating.TensionCapacity);
        if (rating.HasForce) {
            text += Real(10, rating.Force);
            text += FormatColumnReal(10, "%.5f", rating.Delta);
            // Without a capacity, or with no load, length, area or modulus, the
            // normalized deformation has no meaning: the row ends after Delta.
            if (rating.Rated) {
                text += FormatColumnReal(10, "%.5f", rating.Norm) + FormatColumnReal(10, "%.5f", rating.DeflectionRatio);
                if (!rating.Flag.empty()) text += "  " + rating.Flag;
            }
        }
        text += "\n";
        WriteString(text);
    }
}

// Recomputes the restraint forces from the stored joint displacements instead of reading them from
// a result table. Each selected configuration gets its rows and then its own maximums, which start
// again from zero.
void CReport::CreateArtRestraintReport()
{
    if (!Flags.TranslationalRestraintForces) return;
    // The analysis adds no restraint when the option is off, so there is no force to show.
    const bool restraints = Model->TranslationalRestraints != 0;
    std::string text;
    for (int i = 1; i <= Model->ComponentConfigurationCount(); ++i) {
        CComponentConfiguration* record = ResultRecord(i, "CreateArtRestraintReport");
        if (!record) return;
        if (record->OutputSelected == 0) continue;
        PostProgressFormat("Translational Restraint Forces - Configuration %d", i);
        WriteString(Format("Configuration %d    Translational Restraint Forces (kips)\n", i));
        WriteString("\n");
        WriteString("       Load Case  Joint         X         Y         Z   Resultant\n");
        // most holds the largest absolute value of X, Y, Z and the resultant, where the joint it
        // came from. Without any row they print as 0.000 and Joint 0.
        double most[4] = {0.0, 0.0, 0.0, 0.0};
        int where[4] = {0, 0, 0, 0};
        const CConfig* config = record->GetConfig();
        if (config) {
            CheckCancel();
            // With the restraint option off the loop body never runs, so the headings and zero
            // maximums are printed without any joint rows.
            for (int n = 1; n <= Model->LoadCaseCount() && restraints; ++n) {
                if (config->IsLoadCaseDeselected(n)) continue;
                const std::string label = FormatColumnText(16, "%s", Model->GetLoadCaseLabel(static_cast<std::uint16_t>(n)));
                text.clear();
                for (const auto& joint : config->Joints) {
                    // Only joints with RestraintKind 1 or 2 get a row and take part in the
                    // maximums.
                    if (!joint || (joint->RestraintKind != 1 && joint->RestraintKind != 2)) continue;
                    const RestraintForce f =
                        ArtificialRestraintForce(*joint, config->Displacements.GetDisplacement(joint->Joint, n));
                    const double values[4] = {f.FX, f.FY, f.FZ, f.Resultant};
                    for (int v = 0; v < 4; ++v) {
                        // Compares magnitudes, so -8.2 beats 7.9 and is kept as 8.2. The strict
                        // comparison leaves the first joint in place when a later one only equals
                        // it.
                        if (std::fabs(values[v]) > most[v]) {
                            most[v] = std::fabs(values[v]);
                            where[v] = joint->Joint;
                        }
                    }
                    text += label;
                    AppendColumnInt(text, 7, joint->Joint);
                    AppendColumnReal(text, 10, 3, f.FX);
                    AppendColumnReal(text, 10, 3, f.FY);
                    AppendColumnReal(text, 10, 3, f.FZ);
                    AppendColumnReal(text, 12, 3, f.Resultant);
                    text += '\n';
                }
                WriteString(text);
            }
        }
        WriteString("\n");
        WriteString("    Maximums (absolute values, kips)\n");
        // Each caption is itself the format string and has to keep exactly one floating-point
        // conversion for the value passed with it.
        const char* captions[4] = {"      Restraint Force X         %.3f", "      Restraint Force Y         %.3f",
                                   "      Restraint Force Z         %.3f", "      Restraint Force Resultant %.3f"};
        for (int v = 0; v < 4; ++v)
            WriteString(FormatColumnReal(40, captions[v], most[v]) + FormatColumnInt(10, "      Joint %d", where[v]) +
                        "\n");
        WriteString("\n");
    }
}

// For each support joint, finds one leg and two diagonals among the connected members and derives
// the shear plate forces from their axial forces. The vertical load comes from the joint's
// reaction. Extremes are collected per configuration in here and merged into all for the closing
// summary.
void CReport::CreateFootingReport()
{
    if (!Flags.FootingLoads) return;
    WriteString("\n");
    WriteString("    Warning: The values in this report are to be used only with footings that use a shear plate at\n");
    WriteString("             the diagonal intersection (such as grillage and plate footings).\n");
    WriteString("\n");
    WriteString("    All values are displayed in kips\n");
    WriteString("    Leg Force: + = Tension, - = Compression\n");
    WriteString("    Shear1: Shear plate force based on force in first diagonal\n");
    WriteString("    Shear2: Shear plate force based on force in second diagonal\n");
    WriteString("    Resultant Shear: Resultant of Shear1 and Shear2\n");
    WriteString("    Total Vert: + = Footing load in positive Z Direction (Uplift)\n");
    WriteString("\n");
    FootingExtremes all;
    FootingExtremes here;
    // The values point into the reaction list of the current configuration, so that list must not
    // change while the map is in use, and the map is emptied before the next configuration fills
    // it.
    std::unordered_map<std::uint64_t, const Reaction*> reactions;
    std::string text;
    for (int i = 1; i <= Model->ComponentConfigurationCount(); ++i) {
        CComponentConfiguration* record = ResultRecord(i, "CreateFootingReport");
        if (!record) return;
        if (record->OutputSelected == 0) continue;
        CheckCancel();
        WriteString(Format("Configuration %d    Footing Loads Report\n", i));
        PostProgressFormat("Footing Loads - Configuration %d", i);
        here.Reset();
        const CConfig* config = record->GetConfig();
        if (config) {
            WriteString("    Load Case  Joint       Leg                     Resultant     Total\n");
            WriteString("                         Force    Shear1    Shear2     Shear      Vert\n");
            // The first reaction of each joint and load case, found once per configuration.
            reactions.clear();
            // emplace leaves an existing key untouched, which is what makes the first reaction win
            // when a joint has several in one load case.
            for (const Reaction& r : config->Reactions.Reactions())
                reactions.emplace(ReactionKey(r.Joint, r.LoadCase), &r);
            for (int n = 1; n <= Model->LoadCaseCount(); ++n) {
                const CLoadCase* loadCase = Model->GetLoadCase(static_cast<std::uint16_t>(n));
                if (!loadCase) {
                    WriteString("Error - invalid load case\n");
                    continue;
                }
                if (loadCase->OutputSelected == 0) continue;
                const std::string label = Model->GetLoadCaseLabel(static_cast<std::uint16_t>(n));
                text.clear();
                for (const auto& support : config->Supports) {
                    // A null support or an unknown joint yields no reaction either, because the
                    // lookup below is then replaced by the end iterator. After the test on found,
                    // joint can be used without another check.
                    const CJoint* joint = support ? config->GetJoint(support->Support) : nullptr;
                    const auto found = joint ? reactions.find(ReactionKey(support->Support, n)) : reactions.end();
                    if (found == reactions.end()) break;
                    const Reaction* reaction = found->second;
                    // The error lines speak of "the following support joint": when no row
                    // of the joint follows them, a line with the load case and the joint does.
                    const std::size_t start = text.size();
                    const auto nameJoint = [&] {
                        if (text.size() > start)
                            text += FormatColumnText(13, "%s", label) + FormatColumnInt(7, "%d", support->Support) +
                                    "\n";
                    };
                    // Searched again for each load case, as the error lines are part of that load
                    // case's output.
                    const CMember* leg = nullptr;
                    const CMember* diagonals[2] = {nullptr, nullptr};
                    if (joint->ConnectedMembers) {
                        for (const CMember* member : *joint->ConnectedMembers) {
                            const CMemberGroup* group = member ? member->MemberGroup : nullptr;
                            if (!group) continue;
                            if (group->MType == kLegExtensionMainLeg) {
                                // The first leg found is kept, and each further one adds an error
                                // line without stopping the row.
                                if (!leg)
                                    leg = member;
                                else
                                    text += "    Error - more than one leg member found connected to the following "
                                            "support joint (MType = Main Leg in Leg Extension)\n";
                            } else if (group->MType == kLegDiagonal) {
                                // The first two diagonals are taken in the order of
                                // ConnectedMembers, which decides which of them counts as Shear1
                                // and which as Shear2. Further ones only add an error line.
                                if (!diagonals[0])
                                    diagonals[0] = member;
                                else if (!diagonals[1])
                                    diagonals[1] = member;
                                else
                                    text += "    Error - more than two diagonal members were found connected to the "
                                            "following support joint (MType = Leg Diagonal)\n";
                            }
                        }
                    }
                    if (!leg) {
                        text += "    Error - a leg member was not found connecting to the following support joint "
                                "(MType = Main Leg in Leg Extension)\n";
                        nameJoint();
                        continue;
                    }
                    // Slot 1 is filled only after slot 0, so this single test covers both no
                    // diagonal and just one.
                    if (!diagonals[1]) {
                        text += "    Error - two diagoanl members were not found connecting to the following support "
                                "joint (MType = Leg Diagonal)\n";
                        nameJoint();
                        continue;
                    }
                    const MemberForce* fl = MemberForceAt(leg, n);
                    const MemberForce* f1 = MemberForceAt(diagonals[0], n);
                    const MemberForce* f2 = MemberForceAt(diagonals[1], n);
                    // All three axial forces are needed. Without one of them there is no row, and
                    // nothing enters the extremes.
                    if (!fl || !f1 || !f2) continue;
                    const double a1 = leg->GetAngleTo(diagonals[0]);
                    const double a2 = leg->GetAngleTo(diagonals[1]);
                    // GetAngleTo is used as degrees, and 57.2957795132 converts to radians. The
                    // cosine of 90 minus the angle equals its sine, so this is the diagonal's
                    // force component square to the leg: 30 degrees and 10 kips give 0.5 * 10 = 5.
                    const double shear1 = std::cos((90.0 - a1) / 57.2957795132) * f1->Axial;
                    const double shear2 = std::cos((90.0 - a2) / 57.2957795132) * f2->Axial;
                    // The resultant adds the two shears as perpendicular components, so 3 and 4
                    // give 5. The vertical reaction changes sign to match the legend, where uplift
                    // is positive: FZ = -12 prints as 12.000.
                    const double values[5] = {fl->Axial, shear1, shear2, std::sqrt(shear2 * shear2 + shear1 * shear1),
                                              -reaction->FZ};
                    text += FormatColumnText(13, "%s", label) + FormatColumnInt(7, "%d", support->Support);
                    for (double v : values) text += Real(10, v);
                    text += "\n";
                    here.Take(values);
                }
                WriteString(text);
            }
        }
        // Written even when the configuration gave no rows; here.Any is then false and the lines
        // read "none".
        WriteString("\n    Maximums\n" + FootingLines(here.Max, here.Any) + "\n\n    Minimums\n" +
                    FootingLines(here.Min, here.Any) + "\n\n");
        // Comes after the block is printed and before the next Reset, which would otherwise
        // discard these extremes.
        all.Fold(here);
    }
    if (Model->ConfigurationCount() > 1)
        WriteString("\n\n\n    Maximums for all configurations\n" + FootingLines(all.Max, all.Any) +
                    "\n\n    Minimums for all configurations\n" + FootingLines(all.Min, all.Any) + "\n\n");
}

// Sets the applied load of each load case against the sum of its reactions. The last three columns
// add the two, so a load of 10 and a reaction of -10 show an error of 0.000.
void CReport::CreateEquilibriumReport()
{
    if (!Flags.Equilibrium) return;
    std::vector<double> sums;
    std::string text;
    for (int i = 1; i <= Model->ComponentConfigurationCount(); ++i) {
        CheckCancel();
        CComponentConfiguration* record = ResultRecord(i, "CreateEquilibriumReport");
        if (!record) return;
        if (record->OutputSelected == 0) continue;
        PostProgressFormat("Equilibrium - Configuration %d", i);
        WriteString(Format("Configuration %d    Equilibrium Report (kips)\n", i));
        WriteString("                             Load                      Reaction                         Error\n");
        WriteString("       Load Case         X         Y         Z         X         Y         Z         X         Y"
                    "         Z\n");
        const CConfig* config = record->GetConfig();
        if (!config) continue;
        const std::vector<Equilibrium>& applied = config->Equilibrium.Rows();
        // The reaction sums of every load case, in one pass over the reactions,
        // each summed in stored order.
        const int count = Model->LoadCaseCount();
        // A flat array with three sums per load case, where load case n uses elements 3n to 3n +
        // 2; load case 2 sits at 6, 7 and 8. Elements 0 to 2 stay unused. assign also clears the
        // sums of the previous configuration.
        sums.assign(static_cast<std::size_t>(count + 1) * 3, 0.0);
        for (const Reaction& r : config->Reactions.Reactions()) {
            // Keeps the index inside sums, since a load case number outside 1 to count would write
            // past the array.
            if (r.LoadCase < 1 || r.LoadCase > count) continue;
            double* s = &sums[static_cast<std::size_t>(r.LoadCase) * 3];
            s[0] += r.FX;
            s[1] += r.FY;
            s[2] += r.FZ;
        }
        text.clear();
        for (int n = 1; n <= count; ++n) {
            // Load cases beyond the stored equilibrium rows are skipped, which also protects the
            // access below. Deselected ones were summed above but print no row.
            if (static_cast<std::size_t>(n) > applied.size() || config->IsLoadCaseDeselected(n)) continue;
            // The equilibrium rows count from zero while load cases count from 1, hence n - 1 here
            // and plain n for the sums.
            const Equilibrium& e = applied[static_cast<std::size_t>(n - 1)];
            const double* s = &sums[static_cast<std::size_t>(n) * 3];
            text += FormatColumnText(16, "%s", Model->GetLoadCaseLabel(static_cast<std::uint16_t>(n)));
            for (double v : {e.X, e.Y, e.Z, s[0], s[1], s[2], e.X + s[0], e.Y + s[1], e.Z + s[2]}) text += Real(10, v);
            text += "\n";
        }
        WriteString(text);
    }
}
