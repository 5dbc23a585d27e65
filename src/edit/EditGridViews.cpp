#include "edit/EditGridViews.h"

#include "records/RecordKinds.h"
#include "modelfile/LineKinds.h"
#include "modelfile/RecordItems.h"

#include <array>

namespace {

constexpr ColumnSort T = ColumnSort::Text;
constexpr ColumnSort N = ColumnSort::Numeric;
constexpr ColumnSort L = ColumnSort::Label;

// The columns of a described kind: its items' columns, in item order.
std::vector<TableColumn> DescribedColumns(int section)
{
    std::vector<TableColumn> columns;
    for (const RecordItemDescription& item : DescribedItemsOfSection(section)->items) {
        if (!item.columnTitle) continue;
        const ColumnSort sort = item.sort == ItemSort::Numeric ? N : item.sort == ItemSort::Label ? L : T;
        columns.push_back({item.columnTitle, item.columnWidth, item.widthKey, sort});
    }
    return columns;
}

std::array<EditGridView, kEditGridViewCount> MakeViews()
{
    std::array<EditGridView, kEditGridViewCount> v;
    v[0] = {0, "No Modeling Information found", {{"", 1000, "ModelingInfo", T}}, false};
    v[1] = {1, "No Modeling Information found", {{"", 1000, "ModelingInfo", T}}, false};
    v[2] = {2, "No Comments found", {{"", 1000, "Comments", T}}, false};
    v[3] = {3, "No load cases found", DescribedColumns(kSectionLoadCase), false};
    v[4] = {4,
            "No materials found",
            {{"Mat", 60, "Material_Mat", N},
             {"Description", 150, "Material_Desc", T},
             {"Code", 60, "Material_Code", T},
             {"E", 80, "Material_E", N},
             {"G", 80, "Material_G", N},
             {"Density", 80, "Material_Density", N},
             {"Fy", 80, "Material_Fy", N},
             {"Fu", 80, "Material_Fu", N},
             {"Comment", 150, "Material_Comment", T}},
            false};
    v[5] = {5, "No sections found", {{"", 1000, "Sections", T}}, false};
    v[6] = {6,
            "No insulators found",
            {{"Label", 120, "Insulators_Label", T},
             {"Height", 80, "Insulators_Height", T},
             {"NConductors", 100, "Insulators_NConductors", T},
             {"Comment", 180, "Insulators_Comment", T}},
            false};
    v[7] = {7, "No joints found", DescribedColumns(kSectionJoint), false};
    v[8] = {8,
            "No attachments found",
            {{"Attachment", 80, "Attachment", T},
             {"Type", 40, "Attachment_Type", T},
             {"Jnt1", 60, "Attachment_Jnt1", N},
             {"Jnt2", 60, "Attachment_Jnt2", N},
             {"Jnt3", 60, "Attachment_Jnt3", N},
             {"Jnt4", 60, "Attachment_Jnt4", N},
             {"Angle", 60, "Attachment_Angle", N},
             {"H", 60, "Attachment_H", N},
             {"Comment", 150, "Attachment_Comment", T}},
            false};
    v[9] = {9, "No plates found", DescribedColumns(kSectionPlate), false};
    v[10] = {10, "No members found", DescribedColumns(kSectionMember), false};
    v[11] = {11,
             "No member groups found",
             {{"Label", 80, "MemGroup_Label", L},
              {"Continuous", 60, "MemGroup_Continuous", T},
              {"Type", 200, "MemGroup_Type", T},
              {"Section", 150, "MemGroup_Section", T},
              {"Material", 60, "MemGroup_Material", N},
              {"Comment", 150, "MemGroup_Comment", T}},
             false};
    v[12] = {12,
             "No member groups found",
             {{"Label", 80, "MemGroup_Label2", L},
              {"Jntx", 80, "MemGroup_Jntx", N},
              {"Lbx", 80, "MemGroup_Lbx", N},
              {"Kx", 80, "MemGroup_kx", N},
              {"Jntz", 80, "MemGroup_Jntz", N},
              {"Lbz", 80, "MemGroup_Lbz", N},
              {"Kz", 80, "MemGroup_kz", N},
              {"2LX", 80, "MemGroup_2LX", T},
              {"Eq", 80, "MemGroup_Eq", T},
              {"No klr Inc", 80, "MemGroup_NoInc", T}},
             false};
    v[13] = {13,
             "No member groups found",
             {{"Label", 80, "MemGroup_Label3", L},
              {"Pri Ten", 80, "MemGroup_PriTen", T},
              {"Tension Only", 100, "MemGroup_TO", T},
              {"Out Leg", 80, "MemGroup_OutLeg", N},
              {"NHoles", 80, "MemGroup_NHoles", N}},
             false};
    v[14] = {14,
             "No member groups found",
             {{"Label", 80, "MemGroup_Label4", L},
              {"Bolt Type", 120, "MemGroup_BoltType", T},
              {"N Bolts", 80, "MemGroup_NBolts", N},
              {"Shear Planes", 80, "MemGroup_ShearPlanes", N},
              {"Bearing Surf", 80, "MemGroup_BearSurf", N},
              {"Shear Holes", 80, "MemGroup_ShearHoles", N},
              {"Ten Holes", 80, "MemGroup_TenHoles", N},
              {"End Dist", 80, "MemGroup_EndDist", N},
              {"Edge Dist", 80, "MemGroup_EdgeDist", N},
              {"Spacing", 80, "MemGroup_Spacing", N}},
             false};
    v[15] = {15,
             "No member groups found",
             {{"Label", 80, "MemGroup_Label5", L},
              {"Limit Comp", 80, "MemGroup_LimitComp", N},
              {"Limit Ten", 80, "MemGroup_LimitTen", N},
              {"Limit Curve", 80, "MemGroup_LimitCurve", N},
              {"CVA Comp Crv", 100, "MemGroup_CVAComp", N},
              {"CVA Ten Crv", 80, "MemGroup_CVATen", N},
              {"CVA Fy Crv", 80, "MemGroup_CVAFy", N}},
             false};
    v[16] = {16,
             "No member groups found",
             {{"Label", 80, "MemGroup_Label6", L},
              {"No Sum Rpt", 80, "MemGroup_NoSumRpt", T},
              {"Wind Width", 80, "MemGroup_WindWidth", N},
              {"Design Profile", 100, "MemGroup_DesignProfile", L}},
             false};
    v[17] = {17,
             "No wind panels found",
             {{"Panel Jnts", 100, "WindPanels_PanelJnt", N},
              {"Load Jnts", 100, "WindPanels_LoadJnt", N},
              {"Inc", 60, "WindPanels_Inc", N},
              {"QVR WAF", 80, "WindPanels_QVRWAF", N},
              {"+ Area", 80, "WindPanels_+AREA", N},
              {"x Area", 80, "WindPanels_XAREA", T},
              {"T/L", 60, "WindPanels_TL", T},
              {"Comment", 150, "WindPanels_Comment", T}},
             false};
    v[18] = {18, "No supports found", DescribedColumns(kSectionSupport), false};
    // The ladders and platforms views have texts of their own, so an empty one
    // never shows the text of the view shown before it.
    v[19] = {19, "No ladders found", DescribedColumns(kSectionLadder), false};
    v[20] = {20, "No platforms found", DescribedColumns(kSectionPlatform), false};
    v[21] = {21, "No joint loads found", DescribedColumns(kSectionJointLoad), false};
    v[22] = {22,
             "No vstring loads found",
             {{"Load case", 80, "VStringLoads_LC", L},
              {"Jnt1", 60, "VStringLoads_Jnt1", N},
              {"Jnt2", 60, "VStringLoads_Jnt2", N},
              {"Angle", 80, "VStringLoads_Angle", N},
              {"H", 80, "VStringLoads_H", N},
              {"Fx", 80, "VStringLoads_Fx", N},
              {"Fy", 80, "VStringLoads_Fy", N},
              {"Fz", 80, "VStringLoads_Fz", N},
              {"Inc", 60, "VStringLoads_Inc", T},
              {"Comment", 150, "VStringLoadsComment", T}},
             false};
    v[23] = {23, "No wire loads found", DescribedColumns(kSectionWireLoad), false};
    const std::vector<TableColumn> bodyColumns = {{"Label", 1000, "Bodies_Label", T},
                                                  {"Recovery Body", 120, "Body_Label", T},
                                                  {"Recovery Jnt 1", 120, "Body_Jnt1", T},
                                                  {"Recovery Jnt 2", 120, "Body_Jnt2", T},
                                                  {"Comment", 150, "Body_Comment", T}};
    v[24] = {24, "No bodies found", bodyColumns, true};
    v[25] = {25, "No bodies found", bodyColumns, true};
    v[26] = {26,
             "No legs found",
             {{"Label", 80, "Legs_Label", L},
              {"Top H", 60, "Legs_TopH", N},
              {"Leg H", 60, "Legs_LegH", N},
              {"Bot H", 60, "Legs_BotH", N},
              {"Stub H", 60, "Legs_StubH", N},
              {"L Section", 100, "Legs_LSection", T},
              {"L Material", 80, "Legs_LMaterial", N},
              {"L Pattern", 80, "Legs_LPattern", N},
              {"L Brace pts", 80, "Legs_LBP", T},
              {"D Section", 100, "Legs_DSection", N},
              {"D Material", 80, "Legs_DMaterial", N},
              {"D Pattern", 80, "Legs_DPattern", T},
              {"D Brace pts", 80, "Legs_DBP", T},
              {"D Stagger", 80, "Legs_DStagger", T},
              {"Comment", 150, "LegsComment", T}},
             false};
    v[27] = {27,
             "No configurations found",
             {{"Label", 180, "Configs_Label", T},
              {"Body", 80, "Configs_Body", T},
              {"Leg1", 100, "Configs_Leg1", T},
              {"Leg2", 100, "Configs_Leg2", T},
              {"Leg3", 100, "Configs_Leg3", T},
              {"Leg4", 100, "Configs_Leg4", T},
              {"Comment", 150, "Configs_Comment", T}},
             false};
    return v;
}

} // namespace

const EditGridView& EditGridViewOf(int editType)
{
    static const std::array<EditGridView, kEditGridViewCount> views = MakeViews();
    if (editType < 0 || editType >= kEditGridViewCount) return views[0];
    return views[static_cast<std::size_t>(editType)];
}

int EditTypeOfSection(int section)
{
    if (const RecordKind* kind = RecordKindOfSection(section)) return kind->EditType;
    // The lines of a kind whose node names another Section (a component configuration's).
    if (section > 0)
        for (const RecordKind& kind : RecordKinds())
            if (kind.Section != 0 && kind.LineKind == section && kind.Block == RecordBlock::None) return kind.EditType;
    return 0;
}

int SectionOfEditType(int editType)
{
    if (editType >= kEditGridViewCount) return 0;
    const RecordKind* kind = RecordKindOfEditType(editType);
    return kind ? kind->Section : 0;
}

HeaderMenuKind HeaderMenuOf(int editType, int column)
{
    if (editType <= 0 || editType >= kEditGridViewCount) return HeaderMenuKind::None;
    const EditGridView& view = EditGridViewOf(editType);
    if (view.WidthsMenuOnly) return HeaderMenuKind::WidthsOnly;
    if (column >= 0 && column < static_cast<int>(view.Columns.size()) &&
        view.Columns[static_cast<std::size_t>(column)].Sort == ColumnSort::Numeric)
        return HeaderMenuKind::Numeric;
    return HeaderMenuKind::Text;
}

std::vector<HeaderMenuItem> HeaderMenuItems(HeaderMenuKind kind)
{
    switch (kind) {
    case HeaderMenuKind::Text:
        return {{kEditGridSortAscending, "Sort Ascending (A-Z)"},
                {kEditGridSortDescending, "Sort Descending (Z-A)"},
                {0, ""},
                {kEditGridSaveColumnWidths, "Save column widths"}};
    case HeaderMenuKind::Numeric:
        return {{kEditGridSortAscending, "Sort Ascending (1,2,3)"},
                {kEditGridSortDescending, "Sort Descending (3,2,1)"},
                {0, ""},
                {kEditGridSaveColumnWidths, "Save column widths"}};
    case HeaderMenuKind::WidthsOnly: return {{kEditGridSaveColumnWidths, "Save column widths"}};
    case HeaderMenuKind::None: break;
    }
    return {};
}
