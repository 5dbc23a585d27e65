// The sections that echo the model: cover page, input file, joints, members
// and the analysis log. They print every body and every configuration,
// whatever the output selection.

#include "reports/Report.h"

#include "model/Body.h"
#include "model/Config.h"
#include "model/Joint.h"
#include "model/JointsOnMember.h"
#include "model/Member.h"
#include "model/ModelData.h"
#include "model/NumberFormat.h"
#include "model/NumberText.h"

namespace {

// The columns are 6, 4, 10, 10 and 10 characters wide and match the header string in
// CreateJointReport, so a width changed here has to change there too. A joint with PS set prints
// P, any other prints S.
std::string JointRow(const CJoint& joint)
{
    return FormatColumnInt(6, "%d", joint.Joint) + (joint.PS ? "   P" : "   S") +
           FormatColumnReal(10, "%.3f", joint.X) + FormatColumnReal(10, "%.3f", joint.Y) +
           FormatColumnReal(10, "%.3f", joint.Z) + "\n";
}

// Packs the three release codes into five characters (widths 3, 1 and 1), so codes 1, 0 and 1
// print as "  101" under the RelA or RelB title. Nothing separates the codes, which stays readable
// only while each is a single digit.
std::string ReleaseColumns(const int rel[3])
{
    return FormatColumnInt(3, "%d", rel[0]) + FormatColumnInt(1, "%d", rel[1]) + FormatColumnInt(1, "%d", rel[2]);
}

// Serves both bodies and configurations. The widths 13, 6, 5, 6, 5, 10 and 10 match the titles
// written by CreateMemberReport. withTemp inserts one more column of 10 before the last one, so it
// has to be true exactly when the header above the row has the Temp title.
std::string MemberRow(const CMember& member, bool withTemp)
{
    std::string row = FormatColumnText(13, "%s", member.Member) + FormatColumnInt(6, "%d", member.JtA) +
                      ReleaseColumns(member.RelA) + FormatColumnInt(6, "%d", member.JtB) +
                      ReleaseColumns(member.RelB) + FormatColumnReal(10, "%.1f", member.Beta);
    if (withTemp) row += FormatColumnReal(10, "%.1f", member.Temp);
    return row + FormatColumnReal(10, "%.1f", member.IT) + "\n";
}

// Prints up to 15 significant digits where the member row has one decimal, so one third shows as
// 0.333333333333333. The values line up under each other because the captions passed by
// CreateMemberReport all have the same length.
std::string DetailLine(const char* caption, double value)
{
    std::string line(caption);
    line += FormatColumnReal(18, "%.15g", value);
    line += '\n';
    return line;
}

// A member without a list prints "none", while a list that exists but holds no joint leaves the
// text after the equals sign empty.
std::string JointsOnMemberLine(const CMember& member)
{
    std::string line = "                     Joints on member = ";
    if (!member.JointsOnMember) return line + "none\n";
    bool first = true;
    for (const CJoint* joint : member.JointsOnMember->Joints) {
        if (!joint) continue;
        if (!first) line += ", ";
        AppendColumnInt(line, -1, joint->Joint);
        // Cleared only once a number has been written, so skipped null entries leave no stray
        // comma: joints 4, null and 9 give two numbers and one separator.
        first = false;
    }
    return line + "\n";
}

// The program's name in block letters, twelve lines.
const char* const kBanner[12] = {
    "          #####    ##   ##     ###     ######    ######     #####",
    "         ##   ##   ##   ##    ## ##    ##   ##   ##   ##   ##   ##",
    "        ##     ##  ##   ##   ##   ##   ##   ##   ##   ##   ##   ##",
    "        ##     ##  ##   ##  ##     ##  ##   ##   ##   ##   ##   ##",
    "        ##     ##  ##   ##  ##     ##  ######    ######     ######",
    "        ##     ##  ##   ##  #########  ## ##     ##   ##        ##",
    "        ##  ## ##  ##   ##  ##     ##  ##  ##    ##   ##        ##",
    "         ##  ###   ##   ##  ##     ##  ##   ##   ##   ##   ##   ##",
    "          #### ##   #####   ##     ##  ##    ##  ######     #####",
    "",
    "        Lattice Steel Transmission Tower Analysis and Design",
    "",
};

} // namespace

void CReport::CreateCoverPage()
{
    if (!Flags.CoverPage) return;
    PostProgress("Cover Page");
    WriteString("\n\n\n\n");
    // The banner strings carry no line end of their own, so it is added here, also for the two
    // empty ones.
    for (const char* line : kBanner) WriteString(std::string(line) + "\n");
    WriteString("\n\n\n\n\n");
    WriteString("QUARB9 - Structural Analysis and Design of Lattice Steel Transmission Towers\n");
    WriteString("\n");
    WriteString(std::string(kReportVersionText) + "\n");
    WriteString("\n");
}

void CReport::CreateInputFileReport()
{
    if (!Flags.InputFile) return;
    PostProgress("Input");
    WriteString("Input File\n");
    WriteString("\n");
    for (const std::string& line : InputLines) WriteString(line + "\n");
}

void CReport::CreateJointReport()
{
    if (!Flags.Joints) return;
    const char* header = "   Jnt  PS         X         Y         Z\n";
    // Bodies are numbered from 1 up to and including BodyCount. The heading and column titles are
    // written before the lookup, so a body that is not found still shows up, with an empty table.
    for (int b = 1; b <= Model->BodyCount(); ++b) {
        CheckCancel();
        PostProgressFormat("Joint Report - Body %d", b);
        WriteString(Format("Body %d    Joints (ft)\n", b));
        WriteString(header);
        if (CBody* body = Model->GetBody(b))
            for (const auto& joint : body->Joints)
                if (joint) WriteString(JointRow(*joint));
    }
    // The configuration pass repeats the body layout, including the titles above an empty table
    // when the lookup gives nothing.
    for (int c = 1; c <= Model->ComponentConfigurationCount(); ++c) {
        CheckCancel();
        PostProgressFormat("Joint Report - Configuration %d", c);
        WriteString(Format("Configuration %d    Joints (ft)\n", c));
        WriteString(header);
        if (CConfig* config = ComponentConfig(c))
            for (const auto& joint : config->Joints)
                if (joint) WriteString(JointRow(*joint));
    }
}

void CReport::CreateMemberReport()
{
    if (!Flags.Members) return;
    for (int b = 1; b <= Model->BodyCount(); ++b) {
        CheckCancel();
        PostProgressFormat("Member Report - Body %d", b);
        WriteString(Format("Body %d    Members\n", b));
        WriteString("        Label   JtA RelA   JtB RelB     Angle  ITension\n");
        CBody* body = Model->GetBody(b);
        if (!body) continue;
        for (const auto& member : body->Members) {
            if (!member) continue;
            WriteString(MemberRow(*member, false));
            // With details switched off the member is finished here, so output wanted for each
            // member has to be written above this check.
            if (!Flags.MemberDetails) continue;
            WriteString(DetailLine("                     cx     = ", member->Cx));
            WriteString(DetailLine("                     cy     = ", member->Cy));
            WriteString(DetailLine("                     cz     = ", member->Cz));
            WriteString(DetailLine("                     Length = ", member->Length));
            WriteString(DetailLine("                     Weight = ", member->Weight));
            WriteString(JointsOnMemberLine(*member));
        }
    }
    // Same walk as for the bodies, but with the Temp title in the header and therefore true passed
    // to MemberRow.
    for (int c = 1; c <= Model->ComponentConfigurationCount(); ++c) {
        CheckCancel();
        PostProgressFormat("Member Report - Configuration %d", c);
        WriteString(Format("Configuration %d    Members\n", c));
        WriteString("        Label   JtA RelA   JtB RelB     Angle      Temp  ITension\n");
        CConfig* config = ComponentConfig(c);
        if (!config) continue;
        for (const auto& member : config->Members) {
            if (!member) continue;
            WriteString(MemberRow(*member, true));
            if (!Flags.MemberDetails) continue;
            WriteString(DetailLine("                     cx     = ", member->Cx));
            WriteString(DetailLine("                     cy     = ", member->Cy));
            WriteString(DetailLine("                     cz     = ", member->Cz));
            // This value is an integer and cannot go through DetailLine; the width of 18 keeps it
            // aligned with the lines around it.
            WriteString("                     Config = " + FormatColumnInt(18, "%d", member->BodyNumber) + "\n");
            WriteString(DetailLine("                     Length = ", member->Length));
            WriteString(DetailLine("                     Weight = ", member->Weight));
            WriteString(JointsOnMemberLine(*member));
        }
    }
}

void CReport::CreateAnalysisLogReport()
{
    if (!Flags.AnalysisLog) return;
    PostProgress("Analysis Log");
    WriteString("Analysis Log\n");
    WriteString("\n");
    // An empty log gets an explicit message, so that the section does not end after a bare
    // heading.
    if (Model->AnalysisOutput.empty()) {
        WriteString("Analysis log is not available\n");
        return;
    }
    for (const std::string& line : Model->AnalysisOutput) WriteString(line + "\n");
}
