/*
 * Holds the fixed tables that describe the viewer's report types and answers questions about a
 * type from them. Three arrays run parallel on the type number: names, empty-list texts and column
 * sets. ReportColumns hands out a copy of a column set, cut short where the model has no use for
 * the last columns, while IsBoldCell and CanSaveWidths read the full set directly. The switch
 * functions carry the per-type rules that have no place in the arrays. The functions keep no state
 * between calls, so they can be called in any order.
 */
#include "reports/dataviewer/ReportTypes.h"

#include "model/ModelCodes.h"
#include "model/ModelData.h"
#include "model/NumberText.h"

#include <cstring>
#include <iterator>

namespace {

// Short flags for the right and numeric arguments of ViewerColumn, which keep the column table
// readable. They are plain bools: L and T are both false, R and N both true, so the compiler
// accepts them in the wrong place. In each entry the first flag is the alignment (L or R) and the
// second the sort (T or N).
constexpr bool L = false, R = true, T = false, N = true;

// A column of a type: heading, profile key, default width, right-aligned,
// numeric sort (else texts by their label parts), bold above 1.0.
TableColumn ViewerColumn(const char* heading, const char* key, int width, bool right, bool numeric, bool bold)
{
    TableColumn column;
    column.Title = heading;
    column.Width = width;
    // The key is kept as a pointer, not copied as text. The entries below pass string literals,
    // which live as long as the program, so copies of a column can share it.
    column.WidthKey = key;
    // The choice matters for blank cells too: a numeric sort reads an empty text as 0, so blanks
    // land between the negative and the positive values.
    column.Sort = numeric ? ColumnSort::Numeric : ColumnSort::Text;
    column.Alignment = right ? kAlignRight : kAlignLeft;
    column.Bold = bold;
    return column;
}

// Indexed by type number, so the order must follow ReportType. The window fills its type list from
// these and turns the chosen text back into a number with ReportTypeFromName, so two types must
// not share a name. A missing entry would compile and leave a null pointer at the end, which the
// comparison with a std::string there cannot take.
const char* const kNames[kReportTypeCount] = {
    "None", "Joints", "Members", "Joint Loads", "Analysis Log", "Joint Displacements", "Member Forces",
    "Art Restraint Forces", "Equilibrium", "Summary - Axial", "Summary - Combined", "Weight by Section",
    "Limit - Member Force, Deflection", "CVA - Collapse Load Factors", "CVA - Member Failure",
    "Worker Load Stress", "Connection Summary", "Rupture Summary", "Stitch Length", "Footing Summary",
    "Secondary Member Summary", "Member Stiffness Factors", "Redundants"};

// Parallel to kNames: a new type needs its text at the same index. "None" has an empty text, so an
// idle viewer shows no message.
const char* const kEmptyTexts[kReportTypeCount] = {
    "",
    "No joints found",
    "No members found",
    "Joint loads are not available",
    "Analysis Log is not available",
    "Joint displacements are not available",
    "Member forces are not available",
    "Artificial restraint forces are not available",
    "Equilibrium forces are not available",
    "Axial summary is not available",
    "Combined summary is not available",
    "Weight by section is not available",
    "Limit - Member Force, Deflection is not available",
    "CVA - Collapse Load Factors are not available",
    "CVA - Member Failures are not available",
    "Worker Load Stresses are not available",
    "Connection Summary is not available",
    "Rupture Summary is not available",
    "Stitch lengths are not available",
    "Footing Summary is not available",
    "Secondary Member Summary is not available",
    "Member Stiffness Factors are not available",
    "Redundant information is not available"};

// Indexed by type number. The position of a column is part of its meaning: ReportColumns keeps the
// first columns of types 5 and 6 and drops the rest, and SelectedLabelColumn returns fixed
// positions, so inserting or moving a column means checking both. The keys matter beyond the saved
// widths: the window treats a key that ends in "_LC" or contains "LoadCase" as a load case column
// and widens it to fit the model's labels. The vectors are filled at program start, so another
// file's static initialiser must not count on them.
const std::vector<TableColumn> kColumns[kReportTypeCount] = {
    {},
    {ViewerColumn("Jnt", "Joint_Jnt", 40, R, N, false),
     ViewerColumn("P/S", "Joint_PS", 40, R, T, false),
     ViewerColumn("X", "Joint_X", 80, R, N, false),
     ViewerColumn("Y", "Joint_Y", 80, R, N, false),
     ViewerColumn("Z", "Joint_Z", 80, R, N, false),
     ViewerColumn("Key", "Joint_Key", 80, R, T, false),
     ViewerColumn("Restraint", "Joint_Restraint", 80, R, T, false),
     ViewerColumn("Load", "Joint_Load", 80, R, T, false),
     ViewerColumn("On Member", "Joint_OnMember", 80, R, T, false),
     ViewerColumn("Connected To", "Joint_ConnTo", 200, R, T, false)},
    {ViewerColumn("Member", "Member_Label", 60, L, T, false),
     ViewerColumn("P/S", "Member_PS", 40, R, T, false),
     ViewerColumn("JtA", "Member_JtA", 40, R, N, false),
     ViewerColumn("RelA", "Member_RelA", 40, R, T, false),
     ViewerColumn("JtB", "Member_JtB", 40, R, N, false),
     ViewerColumn("RelB", "Member_RelB", 40, R, T, false),
     ViewerColumn("Alpha", "Member_Alpha", 80, R, N, false),
     ViewerColumn("Ini Ten", "Member_IniTen", 80, R, N, false),
     ViewerColumn("Length", "Member_Length", 80, R, N, false),
     ViewerColumn("Weight", "Member_Weight", 80, R, N, false),
     ViewerColumn("Joints on", "Member_Joints", 80, R, N, false)},
    {ViewerColumn("LC", "JointLoad_LC", 60, L, T, false),
     ViewerColumn("Jnt", "JointLoad_Jnt", 60, R, N, false),
     ViewerColumn("Dead", "JointLoad_Dead", 80, R, N, false),
     ViewerColumn("Joint X", "JointLoad_JntX", 80, R, N, false),
     ViewerColumn("Joint Y", "JointLoad_JntY", 80, R, N, false),
     ViewerColumn("Joint Z", "JointLoad_JntZ", 80, R, N, false),
     ViewerColumn("Vstring X", "JointLoad_VStringX", 80, R, N, false),
     ViewerColumn("Vstring Y", "JointLoad_VStringY", 80, R, N, false),
     ViewerColumn("Vstring Z", "JointLoad_VStringZ", 80, R, N, false),
     ViewerColumn("Wind T", "JointLoad_WindT", 80, R, N, false),
     ViewerColumn("Wind L", "JointLoad_WindL", 80, R, N, false),
     ViewerColumn("Total X", "JointLoad_TX", 80, R, N, false),
     ViewerColumn("Total Y", "JointLoad_TY", 80, R, N, false),
     ViewerColumn("Total Z", "JointLoad_TZ", 80, R, N, false)},
    {ViewerColumn("Analysis Log", "Log", 500, L, T, false)},
    {ViewerColumn("LC", "JointDisp_LC", 60, L, T, false),
     ViewerColumn("Jnt", "JointDisp_Jnt", 60, R, N, false),
     ViewerColumn("dX", "JointDisp_dX", 80, R, N, false),
     ViewerColumn("dY", "JointDisp_dY", 80, R, N, false),
     ViewerColumn("dZ", "JointDisp_dZ", 80, R, N, false),
     ViewerColumn("rX", "JointDisp_rX", 80, R, N, false),
     ViewerColumn("rY", "JointDisp_rY", 80, R, N, false),
     ViewerColumn("rZ", "JointDisp_rZ", 80, R, N, false)},
    {ViewerColumn("LC", "Force_LC", 60, L, T, false),
     ViewerColumn("Label", "Force_Label", 60, R, T, false),
     ViewerColumn("JtA", "Force_Jta", 80, R, N, false),
     ViewerColumn("JtB", "Force_Jtb", 80, R, N, false),
     ViewerColumn("Axial", "Force_Axial", 80, R, N, false),
     ViewerColumn("Torsion", "Force_Torsion", 80, R, N, false),
     ViewerColumn("Max", "Force_Max", 80, R, N, false),
     ViewerColumn("May", "Force_May", 80, R, N, false),
     ViewerColumn("Mbx", "Force_Mbx", 80, R, N, false),
     ViewerColumn("Mby", "Force_Mby", 80, R, N, false),
     ViewerColumn("Vax", "Force_Vax", 80, R, N, false),
     ViewerColumn("Vay", "Force_Vay", 80, R, N, false),
     ViewerColumn("Vbx", "Force_Vbx", 80, R, N, false),
     ViewerColumn("Vby", "Force_Vby", 80, R, N, false)},
    {ViewerColumn("LC", "AR_LC", 60, L, T, false),
     ViewerColumn("Jnt", "AR_Jnt", 60, R, N, false),
     ViewerColumn("X", "AR_X", 80, R, N, false),
     ViewerColumn("Y", "AR_Y", 80, R, N, false),
     ViewerColumn("Z", "AR_Z", 80, R, N, false),
     ViewerColumn("Resultant", "AR_R", 80, R, N, false)},
    {ViewerColumn("LC", "EQ_LC", 60, L, T, false),
     ViewerColumn("Load X", "EQ_LX", 80, R, N, false),
     ViewerColumn("Load Y", "EQ_LY", 80, R, N, false),
     ViewerColumn("Load Z", "EQ_LZ", 80, R, N, false),
     ViewerColumn("React X", "EQ_RX", 80, R, N, false),
     ViewerColumn("React Y", "EQ_RY", 80, R, N, false),
     ViewerColumn("React Z", "EQ_RZ", 80, R, N, false),
     ViewerColumn("Error X", "EQ_EX", 80, R, N, false),
     ViewerColumn("Error Y", "EQ_EY", 80, R, N, false),
     ViewerColumn("Error Z", "EQ_EZ", 80, R, N, false)},
    {ViewerColumn("Label", "Summary_Label", 60, L, T, false),
     ViewerColumn("Section", "Summary_Sec", 130, R, T, false),
     ViewerColumn("Fy", "Summary_Fy", 40, R, N, false),
     ViewerColumn("Max Ten", "Summary_MaxTen", 70, R, N, false),
     ViewerColumn("T Allow", "Summary_AllowTen", 70, R, N, false),
     ViewerColumn("T Config", "Summary_ConfigTen", 60, R, N, false),
     ViewerColumn("T LC", "Summary_LCTen", 60, R, T, false),
     ViewerColumn("T Ratio", "Summary_RatioTen", 70, R, N, true),
     ViewerColumn("Max Comp", "Summary_MaxComp", 70, R, N, false),
     ViewerColumn("C Allow", "Summary_AllowComp", 60, R, N, false),
     ViewerColumn("C Config", "Summary_ConfigComp", 60, R, N, false),
     ViewerColumn("C LC", "Summary_LCComp", 60, R, T, false),
     ViewerColumn("C Ratio", "Summary_RatioComp", 60, R, N, true),
     ViewerColumn("Bolts", "Summary_Bolts", 40, R, N, false),
     ViewerColumn("B Shear", "Summary_BShear", 60, R, N, false),
     ViewerColumn("B Bearing", "Summary_BBearing", 70, R, N, false),
     ViewerColumn("B Capacity", "Summary_BCapacity", 70, R, N, false),
     ViewerColumn("Utilization", "Summary_Utilization", 70, R, N, true)},
    {ViewerColumn("Label", "Summary2_Label", 60, L, T, false),
     ViewerColumn("Section", "Summary2_Sec", 200, R, T, false),
     ViewerColumn("Fy", "Summary2_Fy", 40, R, N, false),
     ViewerColumn("Axial", "Summary2_Axial", 70, R, N, true),
     ViewerColumn("fbx/Fbx", "Summary2_Fbx", 70, R, N, true),
     ViewerColumn("fby/Fby", "Summary2_Fby", 70, R, N, true),
     ViewerColumn("Combined", "Summary2_Combined", 70, R, N, true),
     ViewerColumn("T/C", "Summary2_TC", 40, R, T, false),
     ViewerColumn("Config", "Summary2_Config", 60, R, N, false),
     ViewerColumn("LC", "Summary2_LC", 60, R, T, false)},
    {ViewerColumn("Section", "Weight_Sec", 200, R, T, false),
     ViewerColumn("Fy", "Weight_Fy", 40, R, N, false),
     ViewerColumn("Length", "Weight_Length", 70, R, N, false),
     ViewerColumn("Total weight", "Weight_Total", 70, R, N, false)},
    {ViewerColumn("Member", "Limit_Member", 120, R, T, false),
     ViewerColumn("JtA", "Limit_JtA", 60, R, N, false),
     ViewerColumn("JtB", "Limit_JtB", 60, R, N, false),
     ViewerColumn("Curve", "Limit_Curve", 60, R, N, false),
     ViewerColumn("CCap", "Limit_CCap", 70, R, N, false),
     ViewerColumn("TCap", "Limit_TCap", 70, R, N, false),
     ViewerColumn("Force", "Limit_Force", 70, R, N, false),
     ViewerColumn("Delta", "Limit_Delta", 70, R, N, false),
     ViewerColumn("Norm", "Limit_Norm", 70, R, N, false),
     ViewerColumn("Def Ratio", "Limit_DefRatio", 70, R, N, false),
     ViewerColumn("OS/Inelastic", "Limit_OSInelastic", 180, R, T, false)},
    {ViewerColumn("Run", "CVA_Run", 100, R, N, false),
     ViewerColumn("Seed", "CVA_Seed", 60, R, N, false),
     ViewerColumn("CLF 1", "CVA_CLF1", 60, R, N, false),
     ViewerColumn("CLF 2", "CVA_CLF2", 60, R, N, false)},
    {ViewerColumn("Member", "CVA_Member", 100, R, T, false),
     ViewerColumn("JtA", "CVA_JtA", 60, R, N, false),
     ViewerColumn("JtB", "CVA_JtB", 60, R, N, false),
     ViewerColumn("# of Failures", "CVA_NFail", 60, R, N, false),
     ViewerColumn("% Failures", "CVA_PFAIL", 100, R, N, false)},
    {ViewerColumn("Label", "Worker_Label", 100, R, T, false),
     ViewerColumn("Stress Ratio", "Worker_Stress", 100, R, N, false)},
    {ViewerColumn("Label", "Connection_Label", 70, R, T, false),
     ViewerColumn("Section", "Connection_Sec", 200, R, T, false),
     ViewerColumn("Bolt Size", "Connection_BoltSize", 80, R, N, false),
     ViewerColumn("Bolt Fu", "Connection_BoltFu", 80, R, N, false),
     ViewerColumn("NBolts", "Connection_NBolts", 80, R, N, false),
     ViewerColumn("Shear Planes", "Connection_ShearPlanes", 100, R, N, false),
     ViewerColumn("Inc Threads", "Connection_IncThreads", 100, R, T, false),
     ViewerColumn("Shear Capacity", "Connection_ShearCapacity", 100, R, N, false),
     ViewerColumn("Bearing Surf.", "Connection_BearingSurf", 100, R, N, false),
     ViewerColumn("Bearing Capacity", "Connection_BearingCapacity", 100, R, N, false),
     ViewerColumn("Max Force", "Connection_MaxForce", 80, R, N, false),
     ViewerColumn("Stress Ratio", "Connection_StressRatio", 80, R, N, true)},
    {ViewerColumn("Label", "Rupture_Label", 100, R, T, false),
     ViewerColumn("Section", "Rupture_Section", 200, R, T, false),
     ViewerColumn("Rupture Capacity", "Rupture_Capacity", 100, R, N, false),
     ViewerColumn("Tension Force", "Rupture_TenForce", 100, R, N, false),
     ViewerColumn("Stress Ratio", "Rupture_StressRatio", 100, R, N, true)},
    {ViewerColumn("Label", "Stitch_Label", 80, R, T, false),
     ViewerColumn("Description", "Stitch_Description", 200, R, T, false),
     ViewerColumn("kl/r crit", "Stitch_klrcrit", 100, R, N, false),
     ViewerColumn("3/4 kl/r crit", "Stitch_3_4klrcrit", 100, R, N, false),
     ViewerColumn("Single angle rz", "Stitch_rz", 100, R, N, false),
     ViewerColumn("Max stitch length", "Stitch_stitchlength", 120, R, N, false)},
    {ViewerColumn("Configuration", "Footing_Config", 100, R, N, false),
     ViewerColumn("Load Case", "Footing_LoadCase", 100, R, T, false),
     ViewerColumn("Max Compression", "Footing_Compression", 100, R, N, false),
     ViewerColumn("Max Uplift", "Footing_Uplift", 100, R, N, false),
     ViewerColumn("Max Shear", "Footing_MaxShear", 100, R, N, false),
     ViewerColumn("Min Shear", "Footing_MinShear", 100, R, N, false)},
    {ViewerColumn("Secondary Member", "Secondary_Member", 100, R, T, false),
     ViewerColumn("Secondary Section", "Secondary_Section", 120, R, T, false),
     ViewerColumn("Braced Member", "Brace_Member", 100, R, T, false),
     ViewerColumn("Braced Force", "Brace_Force", 100, R, N, false),
     ViewerColumn("Braced kl/r", "Brace_klr", 100, R, N, false),
     ViewerColumn("Pr", "Pr", 100, R, N, false),
     ViewerColumn("Required", "Required_Strength", 100, R, N, false),
     ViewerColumn("Capacity", "Secondary_Capacity", 100, R, N, false),
     ViewerColumn("Stress Ratio", "Stress_Ratio", 100, R, N, true),
     ViewerColumn("Config", "Secondary_Config", 100, R, N, false)},
    {ViewerColumn("Member", "Stiffness_Member", 100, R, T, false),
     ViewerColumn("I/L", "Stiffness_IL", 100, R, N, false),
     ViewerColumn("JntA", "Stiffness_JntA", 60, R, N, false),
     ViewerColumn("JntA Sum I/L", "Stiffness_JntA_SUM_IL", 100, R, N, false),
     ViewerColumn("JntA Rot Sup?", "Stiffness_JntA_Rot_Support", 100, R, T, false),
     ViewerColumn("JntB", "Stiffness_JntB", 60, R, N, false),
     ViewerColumn("JntB Sum I/L", "Stiffness_JntB_SUM_IL", 100, R, N, false),
     ViewerColumn("JntB Rot Sup?", "Stiffness_JntB_Rot_Support", 100, R, T, false)},
    {ViewerColumn("Label", "Redundants_Label", 100, R, T, false),
     ViewerColumn("Section", "Redundants_Section", 120, R, T, false),
     ViewerColumn("Fy", "Redundants_Fy", 60, R, T, false),
     ViewerColumn("kl/r", "Redundants_klr", 100, R, N, false),
     ViewerColumn("Worker Stress", "Redundants_WorkerStress", 100, R, N, true)},
};

// Guards the array lookups that take a type from a caller. Valid types are 0 to 22; the -1 that
// ReportTypeFromName returns for an unknown name falls outside and so gets the empty answers.
bool InRange(int type) { return type >= 0 && type < kReportTypeCount; }

// A null model counts as not a frame, so callers without a model take the shorter layouts and need
// no null test of their own.
bool IsFrame(const CModelData* model) { return model && model->Analysis == AnalysisType::Frame; }

} // namespace

// The result points into the static table or at a literal, so the caller neither frees it nor has
// to copy it.
const char* ReportTypeName(int type) { return InRange(type) ? kNames[type] : ""; }

int ReportTypeFromName(const std::string& name)
{
    // A linear search with an exact, case-sensitive comparison; the first match wins. "None" is
    // found like the others and gives 0, so a caller has to test for a negative result, not for
    // zero.
    for (int i = 0; i < kReportTypeCount; ++i)
        if (name == kNames[i]) return i;
    // No type has this number, and the functions that check the range accept it.
    return -1;
}

// Index 0 and a type out of range both give an empty text, so the two cannot be told apart by the
// result.
const char* ReportEmptyText(int type) { return InRange(type) ? kEmptyTexts[type] : ""; }

std::vector<TableColumn> ReportColumns(int type, const CModelData* model)
{
    // An unknown type gets the same empty set as "None".
    if (!InRange(type)) return {};
    // A copy, because the lines below shorten and retitle it; kColumns must stay whole for the
    // next frame model and for IsBoldCell.
    std::vector<TableColumn> columns = kColumns[type];
    // Keeps LC, Jnt, dX, dY and dZ and drops the three rotations rX, rY and rZ. This also applies
    // without a model.
    if (type == RT_DISPLACEMENTS && !IsFrame(model)) columns.resize(5);
    if (type == RT_MEMBER_FORCES && !IsFrame(model)) {
        // With a model that is not a frame the set ends at the fifth column, the axial force;
        // torsion, moments and shears go. Without a model the axial column goes too, which leaves
        // LC, Label, JtA and JtB.
        columns.resize(model ? 5 : 4);
        // Index 4 exists only in the five-column layout, hence the second test of the model. Only
        // the heading changes: the key stays "Force_Axial", so the column has the same width key
        // in both the frame and the truss layout.
        if (model) columns[4].Title = "Force";
    }
    return columns;
}

bool RebuiltAfterAnalysis(int type)
{
    // Lists the types that need a rebuild, so a new type counts as not rebuilt until it is added
    // here. Joints, Members and Joint Loads (1 to 3), for example, fall to the default.
    switch (type) {
    case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 12: case 13: case 14: case 16: case 17:
    case 18: case 19: case 20: return true;
    default: return false;
    }
}

bool RebuiltOnTrackedConfigChange(int type)
{
    // The opposite default from RebuiltAfterAnalysis: this lists the exceptions, so a new type is
    // rebuilt unless it is added here. The two answers are independent. Type 5 is true in both,
    // type 9 is rebuilt after an analysis but not on a configuration change, and type 1 is the
    // reverse.
    switch (type) {
    case 4: case 9: case 10: case 13: case 16: case 19: case 20: return false;
    default: return true;
    }
}

int SelectedLabelColumn(int type)
{
    // The numbers are positions in kColumns and must move with them. Member Forces starts with the
    // load case, so its label is column 1; Members starts with the member label, so there it is
    // column 0.
    switch (type) {
    case 6: case 20: return 1;
    case 2: case 9: case 10: case 12: case 14: case 15: case 16: case 17: case 18: case 19: case 21: case 22:
        return 0;
    default: return -1;
    }
}

bool IsBoldCell(int type, int column, const std::string& text)
{
    // The sign is tested before the cast, since a negative column would turn into a huge index.
    // The full column set is used even where the list shows a shortened one; that works because
    // ReportColumns cuts from the end, which leaves the remaining positions unchanged.
    if (!InRange(type) || column < 0 || static_cast<std::size_t>(column) >= kColumns[type].size()) return false;
    // The test reads the shown text, not the number behind it, so rounding decides: "1.00" parses
    // to 1.0 and stays plain even if the value was 1.004, while "1.01" is bold. Exactly 1.0 is not
    // above the limit.
    return kColumns[type][static_cast<std::size_t>(column)].Bold && ParseLeadingDouble(text) > 1.0;
}

bool CanSaveWidths(int type, int columnCount)
{
    // Types whose count is checked are listed; the default takes the rest of the valid types and
    // refuses numbers out of range.
    switch (type) {
    case 0: return false;
    // The two layouts ReportColumns can give: five columns without the rotations, eight with them.
    case 5: return columnCount == 5 || columnCount == 8;
    // The five-column truss and fourteen-column frame layouts. The four-column layout shown
    // without a model is refused.
    case 6: return columnCount == 5 || columnCount == 14;
    case 1: case 2: case 3: case 7: case 8: case 9: case 10:
        // The case labels keep the type in range, so the lookup needs no check. A negative count
        // becomes a very large number in the cast and matches no set; for Joints, only 10 passes.
        return static_cast<std::size_t>(columnCount) == kColumns[type].size();
    default: return InRange(type);
    }
}
