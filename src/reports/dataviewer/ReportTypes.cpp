#include "reports/dataviewer/ReportTypes.h"

#include "model/ModelCodes.h"
#include "model/ModelData.h"
#include "model/NumberText.h"

#include <cstring>
#include <iterator>

namespace {

constexpr bool L = false, R = true, T = false, N = true;

const char* const kNames[kReportTypeCount] = {
    "None", "Joints", "Members", "Joint Loads", "Analysis Log", "Joint Displacements", "Member Forces",
    "Art Restraint Forces", "Equilibrium", "Summary - Axial", "Summary - Combined", "Weight by Section",
    "Limit - Member Force, Deflection", "CVA - Collapse Load Factors", "CVA - Member Failure",
    "Worker Load Stress", "Connection Summary", "Rupture Summary", "Stitch Length", "Footing Summary",
    "Secondary Member Summary", "Member Stiffness Factors", "Redundants"};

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

const std::vector<ReportColumn> kColumns[kReportTypeCount] = {
    {},
    {{"Jnt", "Joint_Jnt", 40, R, N, false},
     {"P/S", "Joint_PS", 40, R, T, false},
     {"X", "Joint_X", 80, R, N, false},
     {"Y", "Joint_Y", 80, R, N, false},
     {"Z", "Joint_Z", 80, R, N, false},
     {"Key", "Joint_Key", 80, R, T, false},
     {"Restraint", "Joint_Restraint", 80, R, T, false},
     {"Load", "Joint_Load", 80, R, T, false},
     {"On Member", "Joint_OnMember", 80, R, T, false},
     {"Connected To", "Joint_ConnTo", 200, R, T, false}},
    {{"Member", "Member_Label", 60, L, T, false},
     {"P/S", "Member_PS", 40, R, T, false},
     {"JtA", "Member_JtA", 40, R, N, false},
     {"RelA", "Member_RelA", 40, R, T, false},
     {"JtB", "Member_JtB", 40, R, N, false},
     {"RelB", "Member_RelB", 40, R, T, false},
     {"Alpha", "Member_Alpha", 80, R, N, false},
     {"Ini Ten", "Member_IniTen", 80, R, N, false},
     {"Length", "Member_Length", 80, R, N, false},
     {"Weight", "Member_Weight", 80, R, N, false},
     {"Joints on", "Member_Joints", 80, R, N, false}},
    {{"LC", "JointLoad_LC", 60, L, T, false},
     {"Jnt", "JointLoad_Jnt", 60, R, N, false},
     {"Dead", "JointLoad_Dead", 80, R, N, false},
     {"Joint X", "JointLoad_JntX", 80, R, N, false},
     {"Joint Y", "JointLoad_JntY", 80, R, N, false},
     {"Joint Z", "JointLoad_JntZ", 80, R, N, false},
     {"Vstring X", "JointLoad_VStringX", 80, R, N, false},
     {"Vstring Y", "JointLoad_VStringY", 80, R, N, false},
     {"Vstring Z", "JointLoad_VStringZ", 80, R, N, false},
     {"Wind T", "JointLoad_WindT", 80, R, N, false},
     {"Wind L", "JointLoad_WindL", 80, R, N, false},
     {"Total X", "JointLoad_TX", 80, R, N, false},
     {"Total Y", "JointLoad_TY", 80, R, N, false},
     {"Total Z", "JointLoad_TZ", 80, R, N, false}},
    {{"Analysis Log", "Log", 500, L, T, false}},
    {{"LC", "JointDisp_LC", 60, L, T, false},
     {"Jnt", "JointDisp_Jnt", 60, R, N, false},
     {"dX", "JointDisp_dX", 80, R, N, false},
     {"dY", "JointDisp_dY", 80, R, N, false},
     {"dZ", "JointDisp_dZ", 80, R, N, false},
     {"rX", "JointDisp_rX", 80, R, N, false},
     {"rY", "JointDisp_rY", 80, R, N, false},
     {"rZ", "JointDisp_rZ", 80, R, N, false}},
    {{"LC", "Force_LC", 60, L, T, false},
     {"Label", "Force_Label", 60, R, T, false},
     {"JtA", "Force_Jta", 80, R, N, false},
     {"JtB", "Force_Jtb", 80, R, N, false},
     {"Axial", "Force_Axial", 80, R, N, false},
     {"Torsion", "Force_Torsion", 80, R, N, false},
     {"Max", "Force_Max", 80, R, N, false},
     {"May", "Force_May", 80, R, N, false},
     {"Mbx", "Force_Mbx", 80, R, N, false},
     {"Mby", "Force_Mby", 80, R, N, false},
     {"Vax", "Force_Vax", 80, R, N, false},
     {"Vay", "Force_Vay", 80, R, N, false},
     {"Vbx", "Force_Vbx", 80, R, N, false},
     {"Vby", "Force_Vby", 80, R, N, false}},
    {{"LC", "AR_LC", 60, L, T, false},
     {"Jnt", "AR_Jnt", 60, R, N, false},
     {"X", "AR_X", 80, R, N, false},
     {"Y", "AR_Y", 80, R, N, false},
     {"Z", "AR_Z", 80, R, N, false},
     {"Resultant", "AR_R", 80, R, N, false}},
    {{"LC", "EQ_LC", 60, L, T, false},
     {"Load X", "EQ_LX", 80, R, N, false},
     {"Load Y", "EQ_LY", 80, R, N, false},
     {"Load Z", "EQ_LZ", 80, R, N, false},
     {"React X", "EQ_RX", 80, R, N, false},
     {"React Y", "EQ_RY", 80, R, N, false},
     {"React Z", "EQ_RZ", 80, R, N, false},
     {"Error X", "EQ_EX", 80, R, N, false},
     {"Error Y", "EQ_EY", 80, R, N, false},
     {"Error Z", "EQ_EZ", 80, R, N, false}},
    {{"Label", "Summary_Label", 60, L, T, false},
     {"Section", "Summary_Sec", 130, R, T, false},
     {"Fy", "Summary_Fy", 40, R, N, false},
     {"Max Ten", "Summary_MaxTen", 70, R, N, false},
     {"T Allow", "Summary_AllowTen", 70, R, N, false},
     {"T Config", "Summary_ConfigTen", 60, R, N, false},
     {"T LC", "Summary_LCTen", 60, R, T, false},
     {"T Ratio", "Summary_RatioTen", 70, R, N, true},
     {"Max Comp", "Summary_MaxComp", 70, R, N, false},
     {"C Allow", "Summary_AllowComp", 60, R, N, false},
     {"C Config", "Summary_ConfigComp", 60, R, N, false},
     {"C LC", "Summary_LCComp", 60, R, T, false},
     {"C Ratio", "Summary_RatioComp", 60, R, N, true},
     {"Bolts", "Summary_Bolts", 40, R, N, false},
     {"B Shear", "Summary_BShear", 60, R, N, false},
     {"B Bearing", "Summary_BBearing", 70, R, N, false},
     {"B Capacity", "Summary_BCapacity", 70, R, N, false},
     {"Utilization", "Summary_Utilization", 70, R, N, true}},
    {{"Label", "Summary2_Label", 60, L, T, false},
     {"Section", "Summary2_Sec", 200, R, T, false},
     {"Fy", "Summary2_Fy", 40, R, N, false},
     {"Axial", "Summary2_Axial", 70, R, N, true},
     {"fbx/Fbx", "Summary2_Fbx", 70, R, N, true},
     {"fby/Fby", "Summary2_Fby", 70, R, N, true},
     {"Combined", "Summary2_Combined", 70, R, N, true},
     {"T/C", "Summary2_TC", 40, R, T, false},
     {"Config", "Summary2_Config", 60, R, N, false},
     {"LC", "Summary2_LC", 60, R, T, false}},
    {{"Section", "Weight_Sec", 200, R, T, false},
     {"Fy", "Weight_Fy", 40, R, N, false},
     {"Length", "Weight_Length", 70, R, N, false},
     {"Total weight", "Weight_Total", 70, R, N, false}},
    {{"Member", "Limit_Member", 120, R, T, false},
     {"JtA", "Limit_JtA", 60, R, N, false},
     {"JtB", "Limit_JtB", 60, R, N, false},
     {"Curve", "Limit_Curve", 60, R, N, false},
     {"CCap", "Limit_CCap", 70, R, N, false},
     {"TCap", "Limit_TCap", 70, R, N, false},
     {"Force", "Limit_Force", 70, R, N, false},
     {"Delta", "Limit_Delta", 70, R, N, false},
     {"Norm", "Limit_Norm", 70, R, N, false},
     {"Def Ratio", "Limit_DefRatio", 70, R, N, false},
     {"OS/Inelastic", "Limit_OSInelastic", 180, R, T, false}},
    {{"Run", "CVA_Run", 100, R, N, false},
     {"Seed", "CVA_Seed", 60, R, N, false},
     {"CLF 1", "CVA_CLF1", 60, R, N, false},
     {"CLF 2", "CVA_CLF2", 60, R, N, false}},
    {{"Member", "CVA_Member", 100, R, T, false},
     {"JtA", "CVA_JtA", 60, R, N, false},
     {"JtB", "CVA_JtB", 60, R, N, false},
     {"# of Failures", "CVA_NFail", 60, R, N, false},
     {"% Failures", "CVA_PFAIL", 100, R, N, false}},
    {{"Label", "Worker_Label", 100, R, T, false}, {"Stress Ratio", "Worker_Stress", 100, R, N, false}},
    {{"Label", "Connection_Label", 70, R, T, false},
     {"Section", "Connection_Sec", 200, R, T, false},
     {"Bolt Size", "Connection_BoltSize", 80, R, N, false},
     {"Bolt Fu", "Connection_BoltFu", 80, R, N, false},
     {"NBolts", "Connection_NBolts", 80, R, N, false},
     {"Shear Planes", "Connection_ShearPlanes", 100, R, N, false},
     {"Inc Threads", "Connection_IncThreads", 100, R, T, false},
     {"Shear Capacity", "Connection_ShearCapacity", 100, R, N, false},
     {"Bearing Surf.", "Connection_BearingSurf", 100, R, N, false},
     {"Bearing Capacity", "Connection_BearingCapacity", 100, R, N, false},
     {"Max Force", "Connection_MaxForce", 80, R, N, false},
     {"Stress Ratio", "Connection_StressRatio", 80, R, N, true}},
    {{"Label", "Rupture_Label", 100, R, T, false},
     {"Section", "Rupture_Section", 200, R, T, false},
     {"Rupture Capacity", "Rupture_Capacity", 100, R, N, false},
     {"Tension Force", "Rupture_TenForce", 100, R, N, false},
     {"Stress Ratio", "Rupture_StressRatio", 100, R, N, true}},
    {{"Label", "Stitch_Label", 80, R, T, false},
     {"Description", "Stitch_Description", 200, R, T, false},
     {"kl/r crit", "Stitch_klrcrit", 100, R, N, false},
     {"3/4 kl/r crit", "Stitch_3_4klrcrit", 100, R, N, false},
     {"Single angle rz", "Stitch_rz", 100, R, N, false},
     {"Max stitch length", "Stitch_stitchlength", 120, R, N, false}},
    {{"Configuration", "Footing_Config", 100, R, N, false},
     {"Load Case", "Footing_LoadCase", 100, R, T, false},
     {"Max Compression", "Footing_Compression", 100, R, N, false},
     {"Max Uplift", "Footing_Uplift", 100, R, N, false},
     {"Max Shear", "Footing_MaxShear", 100, R, N, false},
     {"Min Shear", "Footing_MinShear", 100, R, N, false}},
    {{"Secondary Member", "Secondary_Member", 100, R, T, false},
     {"Secondary Section", "Secondary_Section", 120, R, T, false},
     {"Braced Member", "Brace_Member", 100, R, T, false},
     {"Braced Force", "Brace_Force", 100, R, N, false},
     {"Braced kl/r", "Brace_klr", 100, R, N, false},
     {"Pr", "Pr", 100, R, N, false},
     {"Required", "Required_Strength", 100, R, N, false},
     {"Capacity", "Secondary_Capacity", 100, R, N, false},
     {"Stress Ratio", "Stress_Ratio", 100, R, N, true},
     {"Config", "Secondary_Config", 100, R, N, false}},
    {{"Member", "Stiffness_Member", 100, R, T, false},
     {"I/L", "Stiffness_IL", 100, R, N, false},
     {"JntA", "Stiffness_JntA", 60, R, N, false},
     {"JntA Sum I/L", "Stiffness_JntA_SUM_IL", 100, R, N, false},
     {"JntA Rot Sup?", "Stiffness_JntA_Rot_Support", 100, R, T, false},
     {"JntB", "Stiffness_JntB", 60, R, N, false},
     {"JntB Sum I/L", "Stiffness_JntB_SUM_IL", 100, R, N, false},
     {"JntB Rot Sup?", "Stiffness_JntB_Rot_Support", 100, R, T, false}},
    {{"Label", "Redundants_Label", 100, R, T, false},
     {"Section", "Redundants_Section", 120, R, T, false},
     {"Fy", "Redundants_Fy", 60, R, T, false},
     {"kl/r", "Redundants_klr", 100, R, N, false},
     {"Worker Stress", "Redundants_WorkerStress", 100, R, N, true}},
};

bool InRange(int type) { return type >= 0 && type < kReportTypeCount; }

bool IsFrame(const CModelData* model) { return model && model->Analysis == AnalysisType::Frame; }

} // namespace

const char* ReportTypeName(int type) { return InRange(type) ? kNames[type] : ""; }

int ReportTypeFromName(const std::string& name)
{
    for (int i = 0; i < kReportTypeCount; ++i)
        if (name == kNames[i]) return i;
    return -1;
}

const char* ReportEmptyText(int type) { return InRange(type) ? kEmptyTexts[type] : ""; }

std::vector<ReportColumn> ReportColumns(int type, const CModelData* model)
{
    if (!InRange(type)) return {};
    std::vector<ReportColumn> columns = kColumns[type];
    if (type == RT_DISPLACEMENTS && !IsFrame(model)) columns.resize(5);
    if (type == RT_MEMBER_FORCES && !IsFrame(model)) {
        columns.resize(model ? 5 : 4);
        if (model) columns[4].heading = "Force";
    }
    return columns;
}

bool RebuiltAfterAnalysis(int type)
{
    switch (type) {
    case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 12: case 13: case 14: case 16: case 17:
    case 18: case 19: case 20: return true;
    default: return false;
    }
}

bool RebuiltOnTrackedConfigChange(int type)
{
    switch (type) {
    case 4: case 9: case 10: case 13: case 16: case 19: case 20: return false;
    default: return true;
    }
}

int SelectedLabelColumn(int type)
{
    switch (type) {
    case 6: case 20: return 1;
    case 2: case 9: case 10: case 12: case 14: case 15: case 16: case 17: case 18: case 19: case 21: case 22:
        return 0;
    default: return -1;
    }
}

bool IsBoldCell(int type, int column, const std::string& text)
{
    if (!InRange(type) || column < 0 || static_cast<std::size_t>(column) >= kColumns[type].size()) return false;
    return kColumns[type][static_cast<std::size_t>(column)].bold && ParseLeadingDouble(text) > 1.0;
}

bool CanSaveWidths(int type, int columnCount)
{
    switch (type) {
    case 0: return false;
    case 5: return columnCount == 5 || columnCount == 8;
    case 6: return columnCount == 5 || columnCount == 14;
    case 1: case 2: case 3: case 7: case 8: case 9: case 10:
        return static_cast<std::size_t>(columnCount) == kColumns[type].size();
    default: return InRange(type);
    }
}
