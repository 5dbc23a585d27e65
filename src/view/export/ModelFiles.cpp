/*
 * Turns a configuration's joints and members into text for other programs, along two separate
 * paths. The SAP 2000 path maps a list number to a configuration, builds the lines and writes
 * them. The joint-member path checks seven texts into a JmdTransform, collects the members and
 * their moved joints into a JmdData, and lays that out in one of two formats. In both, the lines
 * are complete before WriteTextFile is called, so refused data touches no file. Failures travel as
 * CQuarbError: the first path lets them reach the caller, the second shows them and returns false.
 */
#include "view/export/ModelFiles.h"

#include "model/ComponentConfiguration.h"
#include "model/Config.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "model/Services.h"
#include "model/TextFiles.h"

#include <algorithm>
#include <cmath>

namespace {

// Pi / 180 cut to 13 decimals: a full turn of 360 degrees is off by about 1.6e-11 radians, too
// little to show in the printed decimals of ordinary coordinates.
constexpr double kDegreesToRadians = 0.0174532925199;

}

// Turns in polar form: the radius of the point after the first offset stays, and the rotation is
// added to its angle. With X=1, Y=0, dX1=1, rotation=90 and dX2=5 the radius is 2 and the result
// is x=5, y=2. Z takes no part in the turn: Z=110 with lowest=100, dZ1=1 and dZ2=2 gives 13.
JmdJoint TransformJoint(const CJoint& joint, double lowest, const JmdTransform& t)
{
    const double x = joint.X + t.dX1;
    const double y = joint.Y + t.dY1;
    const double r = std::sqrt(x * x + y * y);
    // A joint that the first offset puts on the origin has r = 0, so its angle does not matter and
    // it lands on (dX2, dY2).
    const double a = std::atan2(y, x) + t.rotation * kDegreesToRadians;
    return {joint.Joint, r * std::cos(a) + t.dX2, r * std::sin(a) + t.dY2, joint.Z - lowest + t.dZ1 + t.dZ2};
}

namespace {

// The configurations of CONFIGURATION blocks: those that no COMPONENT
// CONFIGURATION record made (a record's configuration is offered under the
// record, once).
std::vector<int> BlockConfigurations(const CModelData& model)
{
    std::vector<int> numbers;
    for (int i = 1; i <= model.ConfigurationCount(); ++i) {
        const CConfig* config = model.Configurations.Get(i);
        if (!config) continue;
        // Matched by pointer, not by label: a record whose GeneratedConfig is still null matches
        // nothing, because config is not null here. A generated configuration stays out of the
        // list as long as its record points to it.
        bool made = false;
        for (int r = 1; r <= model.ComponentConfigurationCount() && !made; ++r) {
            const CComponentConfiguration* record = model.ComponentConfigurations.Get(r);
            made = record && record->GeneratedConfig == config;
        }
        if (!made) numbers.push_back(i);
    }
    return numbers;
}

} // namespace

// Numbers run through the blocks first and the records after them. With block configurations 1 and
// 3 and two records, n=1 and n=2 give configurations 1 and 3, while n=3 and n=4 give records 1 and
// 2.
CConfig* Sap2000Configuration(CModelData* model, int n)
{
    if (!model || n < 1) return nullptr;
    const std::vector<int> blocks = BlockConfigurations(*model);
    const int count = static_cast<int>(blocks.size());
    if (n <= count) return model->GetConfig(blocks[static_cast<std::size_t>(n - 1)]);
    CComponentConfiguration* record = model->GetComponentConfiguration(n - count);
    if (!record) return nullptr;
    // Generation has to come before GetConfig is read. Asking for a record's number can therefore
    // change the model, which is why the model is not const here.
    model->GenerateConfigurationData(record);
    return record->GetConfig();
}

// Tries each number through Sap2000Configuration and keeps those that give a configuration, so
// filling the list also generates the records' configurations. A refused number leaves a gap: if 2
// of 3 fails, the entries carry 1 and 3. Callers must therefore pass on Number, not the position
// in the list.
std::vector<Sap2000Choice> Sap2000ConfigurationChoices(CModelData* model)
{
    std::vector<Sap2000Choice> choices;
    if (!model) return choices;
    const std::vector<int> blocks = BlockConfigurations(*model);
    const int count = static_cast<int>(blocks.size());
    for (int n = 1; n <= count + model->ComponentConfigurationCount(); ++n) {
        // This call builds the block list afresh, while the loop keeps the one taken before it.
        // The two agree only while generated configurations are left out of BlockConfigurations.
        if (!Sap2000Configuration(model, n)) continue;
        choices.push_back({n <= count ? model->GetConfigLabel(static_cast<std::uint16_t>(blocks[static_cast<std::size_t>(n - 1)]))
                                      : model->GetComponentConfigurationLabel(static_cast<std::uint16_t>(n - count)),
                           n});
    }
    return choices;
}

StringList BuildSap2000Lines(CModelData* model, int n)
{
    if (!model) throw CQuarbError("Error - could not find valid model data.");
    CConfig* config = Sap2000Configuration(model, n);
    if (!config) throw CQuarbError("Error - could not find valid configuration data.");
    // Asked after the configuration is fetched, so a record's configuration has already been
    // generated when the errors are read.
    if (!model->GetCheckerErrors().empty())
        throw CQuarbError("Error - can not create SAP 2000 file when the model has errors.");

    StringList lines{"SYSTEM", "  DOF=UX,UZ,RY  LENGTH=FT  FORCE=Kip  PAGE=SECTIONS", "", "JOINT"};
    for (int i = 1; i <= config->JointCount(); ++i) {
        const CJoint* joint = config->Joints.Get(i);
        // Joints with another PS are passed over before the finite check, so a bad coordinate in
        // one of them does not stop the export.
        if (!joint || joint->PS != 1) continue;
        if (!std::isfinite(joint->X) || !std::isfinite(joint->Y) || !std::isfinite(joint->Z))
            throw CQuarbError(Format("Error - joint %d has a coordinate that is no finite number.", joint->Joint));
        lines.push_back(Format("  %d X=%f Y=%f Z=%f", joint->Joint, joint->X, joint->Y, joint->Z));
    }
    // The same text for every model. Each frame below names FSEC1, and FSEC1 names STEEL36, so a
    // renamed section or material must be changed in all places together.
    lines.insert(lines.end(), {"", "MATERIAL", "  NAME=STEEL36  IDES=S  M=1.518705E-02  W=.489024",
                               "    T=0  E=4176000  U=.3  A=.0000065  FY=5184",
                               "  NAME=STEEL50  IDES=S  M=1.518705E-02  W=.489024",
                               "    T=0  E=4176000  U=.3  A=.0000065  FY=7200", "", "FRAME SECTION",
                               "NAME=FSEC1 MAT=STEEL36 SH=R T=1.5,1 A=1.5 J=.2934568 I=.28125,.125 AS=1.25,1.25", "",
                               "FRAME"});
    // Counts the written frames only: if members 1, 2 and 4 are primary, they become frames 1, 2
    // and 3. A frame number is thus no member index.
    int frame = 0;
    for (int i = 1; i <= config->MemberCount(); ++i) {
        const CMember* member = config->Members.Get(i);
        if (!member || !member->MemberGroup || !member->MemberGroup->IsPrimary()) continue;
        lines.push_back(Format("  %d J=%d,%d  SEC=FSEC1  NSEG=2  ANG=0", ++frame, member->JtA, member->JtB));
    }
    return lines;
}

std::string ExportSap2000(CModelData* model, int n, const std::string& path)
{
    if (path.empty()) throw CQuarbError("The File Name Was Not Entered");
    // Built outside the try block, so errors about the model keep their own text and only a failed
    // write gets the "could not be written" prefix.
    const StringList lines = BuildSap2000Lines(model, n);
    try {
        WriteTextFile(path, lines);
    } catch (const CQuarbError& error) {
        throw CQuarbError(std::string("Error - the SAP 2000 file could not be written. ") + error.what());
    }
    return "SAP input file " + path + " has been created.";
}

// Stops at the first refused field. The numbers are gathered in a local array, so transform keeps
// its old values unless all seven texts pass.
int ValidateJmdFields(const std::array<std::string, 7>& texts, JmdTransform& transform, std::string& message)
{
    double values[7] = {};
    for (int i = 0; i < 7; ++i) {
        const std::string text = Trim(texts[static_cast<std::size_t>(i)]);
        if (!text.empty()) {
            // Measured after trimming, so blanks around a number do not count; 15 characters still
            // pass and 16 are refused.
            if (text.size() > 15) {
                message = "Please enter a maximum of 15 characters.";
                return i;
            }
            if (!IsNumber(text)) {
                message = "Please enter a valid number.";
                return i;
            }
            values[i] = ParseLeadingDouble(text);
        }
        // Index 3 is the rotation in field order. Both limits are included: -360 and 360 pass,
        // 360.5 is refused.
        if (i == 3) {
            if (values[i] < -360.0) {
                message = Format("Please enter a value greater than or equal to %f.", -360.0);
                return i;
            }
            if (values[i] > 360.0) {
                message = Format("Please enter a value less than or equal to %f.", 360.0);
                return i;
            }
        }
    }
    // Filled by position, so the order of the members in JmdTransform must stay that of the
    // dialog's fields; a swap there would compile and move the joints wrongly.
    transform = {values[0], values[1], values[2], values[3], values[4], values[5], values[6]};
    message.clear();
    return -1;
}

// Works in passes: members and the joints they name, then the lowest Z of those joints, then the
// transform, which needs that Z. Joints that no member names are left out and do not influence the
// lowest elevation.
JmdData CollectJmdData(const CConfig* config, const JmdTransform& transform)
{
    if (!config) throw CQuarbError("Failed to export joint member data - data not found");
    JmdData data;
    std::vector<const CJoint*> joints;
    std::vector<std::uint8_t> listed;
    // Lists each joint once, in order of first use: members 3-7 and 7-9 give joints 3, 7, 9. The
    // flags are indexed by label and grow on demand. A label without a joint is ignored here,
    // though its member stays in data.members.
    auto add = [&](std::uint16_t label) {
        const CJoint* joint = config->GetJoint(label);
        if (!joint) return;
        if (label >= listed.size()) listed.resize(static_cast<std::size_t>(label) + 1, 0);
        if (listed[label]) return;
        listed[label] = 1;
        joints.push_back(joint);
    };
    for (int i = 1; i <= config->MemberCount(); ++i) {
        const CMember* member = config->Members.Get(i);
        if (!member) continue;
        data.members.push_back({member->Member, member->JtA, member->JtB});
        add(member->JtA);
        add(member->JtB);
    }
    // The start value doubles as the mark for "no joint found": if no member end leads to a joint,
    // it is still there afterwards and the export is refused.
    double lowest = 999999.0;
    for (const CJoint* joint : joints) lowest = std::min(lowest, joint->Z);
    if (data.members.empty() || lowest == 999999.0)
        throw CQuarbError("Failed to export joint member data - lowest elevation not found");
    for (const CJoint* joint : joints) {
        data.joints.push_back(TransformJoint(*joint, lowest, transform));
        const JmdJoint& j = data.joints.back();
        // Neither file may carry "inf" or "nan".
        if (!std::isfinite(j.x) || !std::isfinite(j.y) || !std::isfinite(j.z))
            throw CQuarbError(Format("Failed to export joint member data - joint %d has a coordinate that is no finite "
                                     "number",
                                     j.label));
    }
    return data;
}

// Puts two independent tables side by side: row k holds the k-th joint and the k-th member, which
// need not belong together. With 4 joints and 6 members there are 6 rows, the last two without a
// joint.
StringList BuildJointMemberLines(const JmdData& data)
{
    StringList lines{"Jnt\tX\tY\tZ\t\t\t\t\tLabel\tJtA\tJtB"};
    const std::size_t count = std::max(data.joints.size(), data.members.size());
    for (std::size_t k = 0; k < count; ++k) {
        std::string line;
        if (k < data.joints.size()) {
            const JmdJoint& j = data.joints[k];
            line = Format("%d\t%.5f\t%.5f\t%.5f", j.label, j.x, j.y, j.z);
        } else {
            // Three tabs replace those between the four joint columns, so the member columns stay
            // in place.
            line = "\t\t\t";
        }
        line += "\t\t\t\t\t";
        if (k < data.members.size()) {
            const JMD_Data_Members_Struct& m = data.members[k];
            line += m.label + Format("\t%d\t%d", m.jointA, m.jointB);
        } else {
            line += "\t\t\t";
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// Writes five lines for each member: its two joint labels, the two end points and two fixed lines.
// The path only appears in the first line as text; nothing is opened here.
StringList BuildWokel3DLines(const JmdData& data, const std::string& path)
{
    StringList lines{"1  Input: " + path, "100000 Skipped for Wokel2002 and newer"};
    auto find = [&data](std::uint16_t label) -> const JmdJoint* {
        for (const JmdJoint& j : data.joints)
            if (j.label == label) return &j;
        return nullptr;
    };
    for (const JMD_Data_Members_Struct& m : data.members) {
        const JmdJoint* a = find(m.jointA);
        const JmdJoint* b = find(m.jointB);
        // A member with an end that has no collected joint is left out here, while the
        // joints-and-members table still lists it.
        if (!a || !b) continue;
        lines.push_back(Format("6 Nodes:       %d      %d", m.jointA, m.jointB));
        lines.push_back(Format("   %f   %f   %f", a->x, a->y, a->z));
        lines.push_back(Format("   %f   %f   %f", b->x, b->y, b->z));
        lines.push_back("   3.0000   0.0000   0.0000");
        lines.push_back("   0.0000   0.0000   0.0000   0.0000");
    }
    lines.insert(lines.end(), {"", "", "", "", "1 universe", "0.0      0.0   9999.0", "9999.0   9999.0   9999.0",
                               "0.0000   0.0000   0.0000", "0.0000   0.0000   0.0000   0.0000", "0",
                               "0.0200  0.0020 Skipped for Wokel2002 and Newer", "10.000\t4\t100.0 10000000\t0.02\t0.002"});
    return lines;
}

namespace {

bool WriteJmdKind(const CConfig* config, const std::string& path, const JmdTransform& transform, bool wokel)
{
    try {
        const JmdData data = CollectJmdData(config, transform);
        WriteTextFile(path, wokel ? BuildWokel3DLines(data, path) : BuildJointMemberLines(data));
    } catch (const CQuarbError& error) {
        const std::string text = error.what();
        // The two kinds of failure are told apart by this prefix alone. The texts thrown by
        // CollectJmdData must keep it, or they would be shown as a file that could not be opened.
        if (text.rfind("Failed to export joint member data", 0) == 0)
            ShowMessage("%s", text.c_str());
        else
            ShowMessage("Failed to export joint member data - could not open file. %s", text.c_str());
        return false;
    }
    // Outside the try block and without a result: the file is written by now, so a failure to
    // display it still returns true.
    DisplayExportedFile(path, wokel ? "Wokel3D" : "jmd");
    return true;
}

} // namespace

bool WriteJointMemberFile(const CConfig* config, const std::string& path, const JmdTransform& transform)
{
    return WriteJmdKind(config, path, transform, false);
}

bool WriteWokel3DFile(const CConfig* config, const std::string& path, const JmdTransform& transform)
{
    return WriteJmdKind(config, path, transform, true);
}

// Falls from the desktop's program to the text editor and then to a message, stopping at the first
// that succeeds. typeWord is used only in that message.
void DisplayExportedFile(const std::string& path, const std::string& typeWord)
{
    if (Shell().OpenWithDefaultProgram(path)) return;
    const std::vector<std::string> editor = TextEditorCommand(path, kDefaultTextEditor);
    if (!editor.empty() && Shell().StartProgram(editor)) return;
    ShowMessage("The exported data could not be displayed. Please verify that the \"%s\" file extension has been "
                "associated with a text file viewer.",
                typeWord.c_str());
}
