#pragma once
// The main view's plot options: what the plot build draws. Each field is named
// by the key under which presets store it; the defaults are those a reset gives.

struct PlotOptions {
    int Joint_Highlight_All = 0;
    int Joint_Highlight_Key = 0;
    int Joint_Highlight_Match = 0;
    int Joint_Highlight_Primary = 0;
    int Joint_Highlight_DrawLarge = 0;
    int Joint_Highlight_Secondary = 0;
    int Joint_Highlight_Rot_Restraints = 0;
    int Joint_Highlight_Trans_Restraints = 0;
    int Joint_Highlight_Attachments = 0;
    int AnyJointHighlight = 0; // derived
    int Joint_Label_All = 0;
    int Joint_Label_Key = 0;
    int Joint_Label_Match = 0;
    int Joint_Label_Primary = 0;
    int Joint_Label_Secondary = 0;
    int Joint_Label_Attachments = 0;
    int Joint_Label_Mask = 1;
    int AnyJointLabel = 0; // derived
    int Supports_Fixed = 0;
    int Supports_Pin = 0;
    int Supports_SpecDef = 0;
    int Supports_Springs = 0;
    int Member_Label_All = 0;
    int Member_Label_Match = 0;
    int Member_Label_Match_DataViewer = 0;
    int Member_Label_Primary = 0;
    int Member_Label_Secondary = 0;
    int Member_Label_Mask = 1;
    int Member_ShowPrimaryOnly = 0;
    int Member_Label_TensionOnly = 0;
    int Member_Label_InitialTensionValues = 0;
    int Member_Label_MType = 0;
    int Member_Label_Curves = 0;
    int Member_Orient_Match = 0;
    int Combo_MType = 1;
    int Member_Label_Sections = 0;
    int Member_Draw_AllSections = 0;
    int Member_Draw_Exagerate = 1;
    int Member_Draw_FrameSections = 0;
    int Member_Draw_Shrink = 1;
    int Member_Label_Highlight = 0;
    int Load_Joint = 0;
    int Load_Dead = 0;
    int Load_VString = 0;
    int Load_VString_Show_Joint_Loads = 0;
    int Load_Wind = 0;
    int Load_Member = 0;
    int Load_Incremented = 0;
    int Load_Constant = 1;
    int Load_Label = 1;
    int Load_Mask = 0;
    int Load_ShowTotals = 0;
    int Load_ShowCenter = 0;
    int Load_ShowWeight = 0;
    int Load_ShowCost = 0;
    int Longitudinal = 0;
    int Transverse = 0;
    int MatchToEdit = 0;
    int Label = 0;
    int Mask = 0;
    int Repeated = 0;
    int DisplayMaxDisplacements = 0;
    double DeflectedScaleFactor = 0.0; // 0 or less: automatic
    int DeflectedShape = 0;            // 0 undeflected, 1 deflected, 2 both
    int ShowReactions = 0;
    int ReactionsLabel = 0;
    int ReactionsMask = 0;
    int Reactions_Constant = 1;
    int ForceStress_Mask = 1;
    int ForceStress_Max_All_LC = 0;
    int ForceStress_Show_Ranges = 0;
    int ForceStress_Show_Values = 1;
    int ForceStress_Sort = 1;
    int ForceStress_Force_Stress = 0; // 0 none, 1 force, 2 stress, 3 limit deflection ratio
    int ForceStress_Ten_Comp_Both = 2;
    int ForceStress_Overstress_Only = 0;
    int ForceStress_IncludeConnectionStresses = 0;
    int ForceStress_IncludeRuptureStresses = 0;
    int Percent_Overstressed = 100;

    // Recomputes AnyJointHighlight and AnyJointLabel from the fields they sum up.
    void UpdateDerived()
    {
        AnyJointHighlight = (Joint_Highlight_All || Joint_Highlight_Key || Joint_Highlight_Match ||
                             Joint_Highlight_Primary || Joint_Highlight_Secondary || Joint_Highlight_Rot_Restraints ||
                             Joint_Highlight_Trans_Restraints || Joint_Highlight_Attachments)
                                ? 1
                                : 0;
        AnyJointLabel = (Joint_Label_All || Joint_Label_Key || Joint_Label_Match || Joint_Label_Primary ||
                         Joint_Label_Secondary || Joint_Label_Attachments)
                            ? 1
                            : 0;
    }
};
