#pragma once
// The main view's plot options: what the plot build draws. One table
// (QUARB_PLOT_OPTIONS) declares every integer option once: its name, which is
// also the key under which presets store it, its default (what Reset All and a
// page's Reset give), the value a preset load uses when the key is absent, and
// the page of the option sheet that edits it. The struct's fields, the sheet's
// pages, the resets and the presets are all made from that table.
//
// Plain values; any thread.

#include <span>
#include <string_view>

// The pages of the plot option sheet, in tab order.
enum PlotOptionPage : int {
    kPageNone = -1, // an option without a control (travels through presets only)
    kPageJoints = 0,
    kPageMembers,
    kPageLoads,
    kPageWindPanels,
    kPageReactions,
    kPageDeflections,
    kPageForceStress,
    kPageText,
    kPageColorsFont,
    kPagePresets,
    kPlotOptionPageCount,
};

// X(name, default, value when absent from a preset, page). In the view's order.
// The member type (Combo_MType) is 1-based; 0 selects none of the types.
#define QUARB_PLOT_OPTIONS(X)                                  \
    X(Joint_Highlight_All, 0, 0, kPageJoints)                  \
    X(Joint_Highlight_Key, 0, 0, kPageJoints)                  \
    X(Joint_Highlight_Match, 0, 0, kPageJoints)                \
    X(Joint_Highlight_Primary, 0, 0, kPageJoints)              \
    X(Joint_Highlight_DrawLarge, 0, 0, kPageJoints)            \
    X(Joint_Highlight_Secondary, 0, 0, kPageJoints)            \
    X(Joint_Highlight_Rot_Restraints, 0, 0, kPageJoints)       \
    X(Joint_Highlight_Trans_Restraints, 0, 0, kPageJoints)     \
    X(Joint_Highlight_Attachments, 0, 0, kPageJoints)          \
    X(Joint_Label_All, 0, 0, kPageJoints)                      \
    X(Joint_Label_Key, 0, 0, kPageJoints)                      \
    X(Joint_Label_Match, 0, 0, kPageJoints)                    \
    X(Joint_Label_Primary, 0, 0, kPageJoints)                  \
    X(Joint_Label_Secondary, 0, 0, kPageJoints)                \
    X(Joint_Label_Attachments, 0, 0, kPageJoints)              \
    X(Joint_Label_Mask, 1, 0, kPageJoints)                     \
    X(Supports_Fixed, 0, 0, kPageJoints)                       \
    X(Supports_Pin, 0, 0, kPageJoints)                         \
    X(Supports_SpecDef, 0, 0, kPageJoints)                     \
    X(Supports_Springs, 0, 0, kPageJoints)                     \
    X(Member_Label_All, 0, 0, kPageMembers)                    \
    X(Member_Label_Match, 0, 0, kPageMembers)                  \
    X(Member_Label_Match_DataViewer, 0, 0, kPageMembers)       \
    X(Member_Label_Primary, 0, 0, kPageMembers)                \
    X(Member_Label_Secondary, 0, 0, kPageMembers)              \
    X(Member_Label_Mask, 1, 0, kPageMembers)                   \
    X(Member_ShowPrimaryOnly, 0, 0, kPageMembers)              \
    X(Member_Label_TensionOnly, 0, 0, kPageMembers)            \
    X(Member_Label_InitialTensionValues, 0, 0, kPageMembers)   \
    X(Member_Label_MType, 0, 0, kPageMembers)                  \
    X(Member_Label_Curves, 0, 0, kPageMembers)                 \
    X(Member_Orient_Match, 0, 0, kPageMembers)                 \
    X(Combo_MType, 1, 1, kPageMembers)                         \
    X(Member_Label_Sections, 0, 0, kPageMembers)               \
    X(Member_Draw_AllSections, 0, 0, kPageMembers)             \
    X(Member_Draw_Exagerate, 1, 1, kPageMembers)               \
    X(Member_Draw_FrameSections, 0, 0, kPageMembers)           \
    X(Member_Draw_Shrink, 1, 1, kPageMembers)                  \
    X(Member_Label_Highlight, 0, 0, kPageMembers)              \
    X(Load_Joint, 0, 0, kPageLoads)                            \
    X(Load_Dead, 0, 0, kPageLoads)                             \
    X(Load_VString, 0, 0, kPageLoads)                          \
    X(Load_VString_Show_Joint_Loads, 0, 0, kPageLoads)         \
    X(Load_Wind, 0, 0, kPageLoads)                             \
    X(Load_Member, 0, 0, kPageLoads)                           \
    X(Load_Incremented, 0, 0, kPageLoads)                      \
    X(Load_Constant, 1, 0, kPageLoads)                         \
    X(Load_Label, 1, 0, kPageLoads)                            \
    X(Load_Mask, 0, 0, kPageLoads)                             \
    X(Load_ShowTotals, 0, 0, kPageLoads)                       \
    X(Load_ShowCenter, 0, 0, kPageLoads)                       \
    X(Load_ShowWeight, 0, 0, kPageLoads)                       \
    X(Load_ShowCost, 0, 0, kPageLoads)                         \
    X(Longitudinal, 0, 0, kPageWindPanels)                     \
    X(Transverse, 0, 0, kPageWindPanels)                       \
    X(MatchToEdit, 0, 0, kPageWindPanels)                      \
    X(Label, 0, 0, kPageWindPanels)                            \
    X(Mask, 0, 0, kPageWindPanels)                             \
    X(Repeated, 0, 0, kPageWindPanels)                         \
    X(DisplayMaxDisplacements, 0, 0, kPageDeflections)         \
    X(DeflectedShape, 0, 0, kPageDeflections)                  \
    X(ShowReactions, 0, 0, kPageReactions)                     \
    X(ReactionsLabel, 0, 0, kPageReactions)                    \
    X(ReactionsMask, 0, 0, kPageReactions)                     \
    X(Reactions_Constant, 1, 0, kPageReactions)                \
    X(ForceStress_Mask, 1, 0, kPageForceStress)                \
    X(ForceStress_Max_All_LC, 0, 0, kPageForceStress)          \
    X(ForceStress_Show_Ranges, 0, 0, kPageForceStress)         \
    X(ForceStress_Show_Values, 1, 0, kPageForceStress)         \
    X(ForceStress_Sort, 1, 0, kPageNone)                       \
    X(ForceStress_Force_Stress, 0, 0, kPageForceStress)        \
    X(ForceStress_Ten_Comp_Both, 2, 0, kPageForceStress)       \
    X(ForceStress_Overstress_Only, 0, 0, kPageForceStress)     \
    X(ForceStress_IncludeConnectionStresses, 0, 0, kPageForceStress) \
    X(ForceStress_IncludeRuptureStresses, 0, 0, kPageForceStress)    \
    X(Percent_Overstressed, 100, 100, kPageForceStress)

struct PlotOptions {
#define QUARB_PLOT_OPTION_FIELD(name, def, absent, page) int name = def;
    QUARB_PLOT_OPTIONS(QUARB_PLOT_OPTION_FIELD)
#undef QUARB_PLOT_OPTION_FIELD
    // Derived from the joint options (UpdateDerived); never shown, never stored.
    int AnyJointHighlight = 0;
    int AnyJointLabel = 0;
    // Stored by presets as text; 0 or less: automatic. Edited on the
    // Deflections page.
    double DeflectedScaleFactor = 0.0;

    // Recomputes AnyJointHighlight and AnyJointLabel from the fields they sum
    // up (not Joint_Highlight_DrawLarge, not Joint_Label_Mask).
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

// One row of the option table.
struct PlotOptionInfo {
    const char* key;            // the field's name and the preset key
    int PlotOptions::*field;
    int defaultValue;           // the view's default and every Reset's value
    int absentValue;            // a preset load's value when the key is missing
    int page;                   // PlotOptionPage; kPageNone for no control
};

// Every integer option, in the view's order.
std::span<const PlotOptionInfo> PlotOptionTable();
// The row of a key (exact comparison); null when there is none.
const PlotOptionInfo* FindPlotOption(std::string_view key);
// Sets the options of one page (0 to 6) to their defaults; the Deflections
// page's scale factor too. Options of other pages stay.
void ResetPlotOptionPage(PlotOptions& options, int page);
