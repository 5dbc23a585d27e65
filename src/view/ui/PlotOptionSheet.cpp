/*
 * Edits the plot options in a tabbed dialog whose pages all work on one shared
 * CPlotOptionSheetModel. The option pages tie their controls to PlotOptions members; WritePages
 * copies the model into the controls and ReadPages copies it back, stopping at the first page that
 * refuses its input. The colour and preset pages stand outside that exchange and call the model
 * directly. Controls are filled once when the sheet is built, read when a tab is left, a preset is
 * added or OK is pressed, and written again after a reset or a preset load.
 */
#include "view/ui/PlotOptionSheet.h"

#include "ui/TextFit.h"
#include "ui/CoreText.h"
#include "ui/ResourceIds.h"
#include "ui/controls/SmallControls.h"

#include "model/NumberText.h"
#include "model/Services.h"
#include "modelfile/MemberGroupRecord.h"
#include "view/PlotPresets.h"
#include "ui/DevicePainter.h"
#include "view/ui/FixedFontDlg.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>


// ---------------------------------------------------------------- option pages

CPlotOptionPage::CPlotOptionPage(wxWindow* parent, CPlotOptionSheetModel& model, int page)
    : wxPanel(parent), model_(model), page_(page)
{
}

// Ties the box to an int member of PlotOptions, so ToControls and FromControls need no code for
// each option. A binding with a single control is what marks it as a check box there. The parent
// is the static box when the control sits in a group, otherwise the page.
wxCheckBox* CPlotOptionPage::Check(wxWindow* parent, wxSizer* sizer, int id, const char* label,
                                   int PlotOptions::*field)
{
    auto* box = new wxCheckBox(parent, id, wxString::FromUTF8(label));
    sizer->Add(box, 0, wxALL, 3);
    bindings_.push_back({{box}, field});
    return box;
}

// The position of a button in the list is the value stored in the field, so reordering the buttons
// changes the meaning of stored options. The list needs at least two buttons: a binding with one
// control is cast to a check box by ToControls and FromControls.
void CPlotOptionPage::Radios(wxWindow* parent, wxSizer* sizer,
                             std::initializer_list<std::pair<int, const char*>> buttons, int PlotOptions::*field,
                             int orient)
{
    auto* row = new wxBoxSizer(orient);
    Binding binding{{}, field};
    bool first = true;
    for (const auto& [id, label] : buttons) {
        // wxRB_GROUP on the first button starts a new set. Without it, the two sets of the force
        // and stress page would exclude each other's choices.
        auto* radio = new wxRadioButton(parent, id, label, wxDefaultPosition, wxDefaultSize, first ? wxRB_GROUP : 0);
        first = false;
        row->Add(radio, 0, wxALL, 3);
        binding.controls.push_back(radio);
    }
    sizer->Add(row, 0, wxALL, 2);
    bindings_.push_back(std::move(binding));
}

// Returns the sizer to fill and passes the static box out through box, because the controls inside
// take that box as their parent while the sizer places them.
wxSizer* CPlotOptionPage::Group(wxSizer* sizer, const char* title, wxWindow** box)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, title);
    sizer->Add(group, 0, wxEXPAND | wxALL, 4);
    *box = group->GetStaticBox();
    return group;
}

void CPlotOptionPage::ResetButton(wxSizer* sizer, int id)
{
    auto* button = new wxButton(this, id, "Reset");
    sizer->Add(button, 0, wxALL, 6);
    button->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Reset(); });
}

void CPlotOptionPage::ResultsNote(wxSizer* sizer, const char* text)
{
    auto* note = new wxStaticText(this, IDC_RESULTS_NOTE, text);
    note->Wrap(420);
    sizer->Add(note, 0, wxALL, 6);
    // Decided once, when the page is built; the note does not follow a later change of
    // resultsMissing.
    note->Show(model_.resultsMissing);
}

// Copies the bound options into the controls. A value of any size other than 0 ticks a check box;
// for radios the value picks the button, so DeflectedShape = 2 turns on "Both". A value beyond the
// buttons matches none of them.
void CPlotOptionPage::ToControls()
{
    for (const Binding& b : bindings_) {
        const int value = model_.options.*b.field;
        if (b.controls.size() == 1) {
            static_cast<wxCheckBox*>(b.controls[0])->SetValue(value != 0);
            continue;
        }
        for (std::size_t i = 0; i < b.controls.size(); ++i)
            static_cast<wxRadioButton*>(b.controls[i])->SetValue(static_cast<int>(i) == value);
    }
}

// The reverse of ToControls. This version cannot fail; the return value is there for pages that
// check typed text, such as CStressPage, and lets the sheet keep the user there.
bool CPlotOptionPage::FromControls()
{
    for (const Binding& b : bindings_) {
        if (b.controls.size() == 1) {
            // Stores only 0 or 1, so an option that came in as 2 leaves as 1.
            model_.options.*b.field = static_cast<wxCheckBox*>(b.controls[0])->GetValue() ? 1 : 0;
            continue;
        }
        // A group with no button on keeps its value (a value beyond the buttons).
        for (std::size_t i = 0; i < b.controls.size(); ++i)
            if (static_cast<wxRadioButton*>(b.controls[i])->GetValue()) model_.options.*b.field = static_cast<int>(i);
    }
    return true;
}

// The model is reset first and then shown, which discards edits on this page that were not yet
// read. Controls on the other pages are left alone.
void CPlotOptionPage::Reset()
{
    model_.ResetPage(page_);
    ToControls();
}

CJointGeometryPage::CJointGeometryPage(wxWindow* parent, CPlotOptionSheetModel& model)
    : CPlotOptionPage(parent, model, kPageJoints)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    wxWindow* box = nullptr;
    // Each call of Group puts a new static box into box, and the Check calls after it use that
    // one. A control added before its Group call would get the previous group as parent.
    wxSizer* labels = Group(columns, "Joint Labels", &box);
    Check(box, labels, IDC_JOINT_LABEL_MASK, "Mask", &PlotOptions::Joint_Label_Mask);
    Check(box, labels, IDC_JOINT_LABEL_ALL, "All", &PlotOptions::Joint_Label_All);
    Check(box, labels, IDC_JOINT_LABEL_PRIMARY, "Primary", &PlotOptions::Joint_Label_Primary);
    Check(box, labels, IDC_JOINT_LABEL_SECONDARY, "Secondary", &PlotOptions::Joint_Label_Secondary);
    Check(box, labels, IDC_JOINT_LABEL_MATCH, "Match to Edit", &PlotOptions::Joint_Label_Match);
    Check(box, labels, IDC_JOINT_LABEL_KEY, "Key", &PlotOptions::Joint_Label_Key);
    Check(box, labels, IDC_JOINT_LABEL_ATTACHMENTS, "Wire Attachment", &PlotOptions::Joint_Label_Attachments);
    wxSizer* highlights = Group(columns, "Joint Highlights", &box);
    Check(box, highlights, IDC_JOINT_HIGHLIGHT_ALL, "All", &PlotOptions::Joint_Highlight_All);
    Check(box, highlights, IDC_JOINT_HIGHLIGHT_PRIMARY, "Primary", &PlotOptions::Joint_Highlight_Primary);
    Check(box, highlights, IDC_JOINT_HIGHLIGHT_SECONDARY, "Secondary", &PlotOptions::Joint_Highlight_Secondary);
    Check(box, highlights, IDC_JOINT_HIGHLIGHT_MATCH, "Match to Edit", &PlotOptions::Joint_Highlight_Match);
    Check(box, highlights, IDC_JOINT_HIGHLIGHT_KEY, "Key", &PlotOptions::Joint_Highlight_Key);
    Check(box, highlights, IDC_JOINT_HIGHLIGHT_TRANS_RESTRAINTS, "Translational Restraints", &PlotOptions::Joint_Highlight_Trans_Restraints);
    Check(box, highlights, IDC_JOINT_HIGHLIGHT_ROT_RESTRAINTS, "Rotational Restraints", &PlotOptions::Joint_Highlight_Rot_Restraints);
    Check(box, highlights, IDC_JOINT_HIGHLIGHT_ATTACHMENTS, "Wire Attachment", &PlotOptions::Joint_Highlight_Attachments);
    Check(box, highlights, IDC_JOINT_HIGHLIGHT_DRAW_LARGE, "Draw large highlight", &PlotOptions::Joint_Highlight_DrawLarge);
    wxSizer* supports = Group(columns, "Joint Supports", &box);
    Check(box, supports, IDC_SUPPORTS_FIXED, "Fixed", &PlotOptions::Supports_Fixed);
    Check(box, supports, IDC_SUPPORTS_PIN, "Pin", &PlotOptions::Supports_Pin);
    Check(box, supports, IDC_SUPPORTS_SPEC_DEF, "Specified Deflections", &PlotOptions::Supports_SpecDef);
    Check(box, supports, IDC_SUPPORTS_SPRINGS, "Springs", &PlotOptions::Supports_Springs);
    auto* all = new wxButton(box, IDC_SUPPORTS_ALL, "All");
    supports->Add(all, 0, wxALL, 3);
    // Reads the page before changing the model, so ticks made since the last read survive when
    // ToControls rewrites every control of the page. The result can be ignored, since this page
    // uses the plain FromControls, which returns true.
    all->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        FromControls();
        model_.SetAllSupports();
        ToControls();
    });
    top->Add(columns, 0, wxEXPAND);
    ResetButton(top, IDC_PAGE_RESET);
    SetSizer(top);
}

CMembersPage::CMembersPage(wxWindow* parent, CPlotOptionSheetModel& model)
    : CPlotOptionPage(parent, model, kPageMembers)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    wxWindow* box = nullptr;
    wxSizer* labels = Group(columns, "Member Labels", &box);
    Check(box, labels, IDC_MEMBER_LABEL_MASK, "Mask", &PlotOptions::Member_Label_Mask);
    Check(box, labels, IDC_MEMBER_LABEL_ALL, "All", &PlotOptions::Member_Label_All);
    Check(box, labels, IDC_MEMBER_LABEL_PRIMARY, "Primary", &PlotOptions::Member_Label_Primary);
    Check(box, labels, IDC_MEMBER_LABEL_SECONDARY, "Secondary", &PlotOptions::Member_Label_Secondary);
    Check(box, labels, IDC_MEMBER_LABEL_MATCH, "Match to Edit", &PlotOptions::Member_Label_Match);
    Check(box, labels, IDC_MEMBER_LABEL_MATCH_DATA_VIEWER, "Match to Data Viewer", &PlotOptions::Member_Label_Match_DataViewer);
    Check(box, labels, IDC_MEMBER_LABEL_TENSION_ONLY, "Tension Only Members", &PlotOptions::Member_Label_TensionOnly);
    Check(box, labels, IDC_MEMBER_LABEL_INITIAL_TENSION_VALUES, "Initial Tension Values", &PlotOptions::Member_Label_InitialTensionValues);
    Check(box, labels, IDC_MEMBER_LABEL_MTYPE, "By Member Type", &PlotOptions::Member_Label_MType);
    // This list has no entry in bindings_, so the page's own ToControls and FromControls carry its
    // value.
    memberType_ = new wxChoice(box, IDC_MTYPE_COMBO);
    // The row order matters: Combo_MType is the row plus one, so the first entry is type 1.
    for (const MemberTypeEntry& type : MemberTypes()) memberType_->Append(type.plotText);
    labels->Add(memberType_, 0, wxALL | wxEXPAND, 3);
    Check(box, labels, IDC_MEMBER_LABEL_SECTIONS, "Section Label", &PlotOptions::Member_Label_Sections);
    Check(box, labels, IDC_MEMBER_SHOW_PRIMARY_ONLY, "Show Primary members only", &PlotOptions::Member_ShowPrimaryOnly);
    Check(box, labels, IDC_MEMBER_LABEL_CURVES, "Limit Member Performance Curve", &PlotOptions::Member_Label_Curves);
    // Stores 0 for the label only, 1 for the highlight only and 2 for both.
    Radios(box, labels, {{IDC_MEMBER_LABEL_ONLY, "Label Only"}, {IDC_MEMBER_HIGHLIGHT_ONLY, "Highlight Only"}, {IDC_MEMBER_LABEL_AND_HIGHLIGHT, "Both"}},
           &PlotOptions::Member_Label_Highlight, wxHORIZONTAL);
    wxSizer* orientation = Group(columns, "Member Orientation", &box);
    Check(box, orientation, IDC_MEMBER_DRAW_ALL_SECTIONS, "Draw All Sections", &PlotOptions::Member_Draw_AllSections);
    Check(box, orientation, IDC_MEMBER_DRAW_FRAME_SECTIONS, "Draw Frame Sections", &PlotOptions::Member_Draw_FrameSections);
    Check(box, orientation, IDC_MEMBER_DRAW_SHRINK, "Shrink Section to 75%", &PlotOptions::Member_Draw_Shrink);
    // The doubled ampersand shows as one; a single one would mark the next character as a keyboard
    // shortcut.
    Check(box, orientation, IDC_MEMBER_DRAW_EXAGERATE, "Exaggerate Unequal Angles && Tubes", &PlotOptions::Member_Draw_Exagerate);
    top->Add(columns, 0, wxEXPAND);
    ResetButton(top, IDC_PAGE_RESET);
    SetSizer(top);
}

void CMembersPage::ToControls()
{
    CPlotOptionPage::ToControls();
    const int type = model_.options.Combo_MType;
    // Turns the types 1 to 15 into rows 0 to 14, type 4 into row 3 for example. Any other value
    // leaves the list without a selection, and the limit of 15 has to match the number of rows
    // added in the constructor.
    memberType_->SetSelection(type >= 1 && type <= 15 ? type - 1 : wxNOT_FOUND);
}

bool CMembersPage::FromControls()
{
    // The result is not needed, as the base version returns true in every case.
    CPlotOptionPage::FromControls();
    // No item chosen (a member type of 0 came in) stores 0 again.
    model_.options.Combo_MType = memberType_->GetSelection() + 1;
    return true;
}

CLoadsPage::CLoadsPage(wxWindow* parent, CPlotOptionSheetModel& model) : CPlotOptionPage(parent, model, kPageLoads)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    Check(this, left, IDC_LOAD_DEAD, "Dead", &PlotOptions::Load_Dead);
    Check(this, left, IDC_LOAD_WIND, "Wind", &PlotOptions::Load_Wind);
    Check(this, left, IDC_LOAD_JOINT, "Joint", &PlotOptions::Load_Joint);
    // Member loads are not drawn: the box shows the value but cannot be changed.
    Check(this, left, IDC_LOAD_MEMBER, "Member", &PlotOptions::Load_Member)->Disable();
    Check(this, left, IDC_LOAD_VSTRING, "VString", &PlotOptions::Load_VString);
    Check(this, left, IDC_LOAD_VSTRING_SHOW_JOINT_LOADS, "Show VString as Joint Load", &PlotOptions::Load_VString_Show_Joint_Loads);
    Check(this, left, IDC_LOAD_INCREMENTED, "Limit Incremented Loads", &PlotOptions::Load_Incremented);
    auto* right = new wxBoxSizer(wxVERTICAL);
    // The value follows the button order, not the field's name: Load_Constant is 0 for "Constant"
    // and 1 for "Relative".
    Radios(this, right, {{IDC_LOAD_CONSTANT, "Constant"}, {IDC_LOAD_RELATIVE, "Relative"}}, &PlotOptions::Load_Constant, wxHORIZONTAL);
    Check(this, right, IDC_LOAD_LABEL, "Label", &PlotOptions::Load_Label);
    Check(this, right, IDC_LOAD_MASK, "Mask", &PlotOptions::Load_Mask);
    Check(this, right, IDC_LOAD_SHOW_TOTALS, "Display Total Load", &PlotOptions::Load_ShowTotals);
    Check(this, right, IDC_LOAD_SHOW_CENTER, "Display Load Center", &PlotOptions::Load_ShowCenter);
    Check(this, right, IDC_LOAD_SHOW_WEIGHT, "Display Total Weight", &PlotOptions::Load_ShowWeight);
    Check(this, right, IDC_LOAD_SHOW_COST, "Display Total Weight with Cost Factors", &PlotOptions::Load_ShowCost);
    columns->Add(left, 0, wxALL, 4);
    columns->Add(right, 0, wxALL, 4);
    top->Add(columns);
    auto* note = new wxStaticText(this, wxID_ANY,
                                  "Note: Joint load forces (X, Y, Z) are plotted. Joint moments (MX, MY, MZ) are not "
                                  "plotted. Refer to the report for moments.");
    note->Wrap(420);
    top->Add(note, 0, wxALL, 6);
    ResetButton(top, IDC_PAGE_RESET);
    SetSizer(top);
}

CWindPage::CWindPage(wxWindow* parent, CPlotOptionSheetModel& model) : CPlotOptionPage(parent, model, kPageWindPanels)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    Check(this, top, IDC_WIND_TRANSVERSE, "Show All Transverse", &PlotOptions::Transverse);
    Check(this, top, IDC_WIND_LONGITUDINAL, "Show All Longitudinal", &PlotOptions::Longitudinal);
    Check(this, top, IDC_WIND_MATCH_TO_EDIT, "Match to edit", &PlotOptions::MatchToEdit);
    Check(this, top, IDC_WIND_REPEATED, "Show Repeated Members Only", &PlotOptions::Repeated);
    wxWindow* box = nullptr;
    // Only the label choice sits in this box. The Mask option below it has the page as parent
    // again.
    wxSizer* labels = Group(top, "Labels", &box);
    // Label holds 0 for none, 1 for the area factor and 2 for Kz; vertical because the captions
    // are long.
    Radios(box, labels, {{IDC_WIND_LABEL_NONE, "None"}, {IDC_WIND_LABEL_AREA_FACTOR, "QVR Wind Area Factor"}, {IDC_WIND_LABEL_KZ, "Kz (varies by load case)"}},
           &PlotOptions::Label, wxVERTICAL);
    Check(this, top, IDC_WIND_MASK, "Mask", &PlotOptions::Mask);
    ResetButton(top, IDC_PAGE_RESET_OWN);
    SetSizer(top);
}

CReactionsPage::CReactionsPage(wxWindow* parent, CPlotOptionSheetModel& model)
    : CPlotOptionPage(parent, model, kPageReactions)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    Check(this, top, IDC_SHOW_REACTIONS, "Show Reactions", &PlotOptions::ShowReactions);
    Check(this, top, IDC_REACTIONS_LABEL, "Label", &PlotOptions::ReactionsLabel);
    Check(this, top, IDC_REACTIONS_MASK, "Mask", &PlotOptions::ReactionsMask);
    // As with the loads, 0 means "Constant" and 1 means "Relative", whatever the field's name
    // suggests.
    Radios(this, top, {{IDC_REACTIONS_CONSTANT, "Constant"}, {IDC_REACTIONS_RELATIVE, "Relative"}}, &PlotOptions::Reactions_Constant, wxHORIZONTAL);
    // Appears only while results are missing, whereas the note on translational reactions below is
    // shown in both cases.
    ResultsNote(top, "Note: Reactions are not currently available. An analysis must be run before reactions can be "
                     "plotted.");
    auto* note = new wxStaticText(this, IDC_REACTIONS_NOTE,
                                  "Note: Translational reactions (X, Y, Z) are plotted. Rotational reactions (MX, MY, "
                                  "MZ) are not plotted. Refer to the report for the rotational reactions.");
    note->Wrap(420);
    top->Add(note, 0, wxALL, 6);
    ResetButton(top, IDC_PAGE_RESET);
    SetSizer(top);
}

CDeflectionsPage::CDeflectionsPage(wxWindow* parent, CPlotOptionSheetModel& model)
    : CPlotOptionPage(parent, model, kPageDeflections)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    // DeflectedShape takes the button's position: 0 undeflected, 1 deflected, 2 both.
    Radios(this, top, {{IDC_DEFLECTED_SHAPE_UNDEFLECTED, "Undeflected"}, {IDC_DEFLECTED_SHAPE_DEFLECTED, "Deflected"}, {IDC_DEFLECTED_SHAPE_BOTH, "Both"}}, &PlotOptions::DeflectedShape,
           wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "Scale factor (leave blank for auto)"), 0, wxALIGN_CENTER_VERTICAL | wxALL,
             3);
    // Holds free text that goes to scaleText and not to a PlotOptions member, so it is not bound
    // and the overrides below copy it. That also lets a blank entry survive as blank.
    scale_ = new wxTextCtrl(this, IDC_SCALE_FACTOR, "", wxDefaultPosition, wxSize(100, -1));
    row->Add(scale_, 0, wxALL, 3);
    top->Add(row);
    Check(this, top, IDC_DISPLAY_MAX_DISPLACEMENTS, "Display maximum X, Y, and Z joint deflections", &PlotOptions::DisplayMaxDisplacements);
    ResultsNote(top, "Note: Deflections are not currently available. An analysis must be run before deflected shape "
                     "can be plotted.");
    ResetButton(top, IDC_PAGE_RESET_OWN);
    SetSizer(top);
}

void CDeflectionsPage::ToControls()
{
    CPlotOptionPage::ToControls();
    // ChangeValue sets the text without sending a text event, unlike SetValue.
    scale_->ChangeValue(FromCoreText(model_.scaleText));
}

bool CDeflectionsPage::FromControls()
{
    CPlotOptionPage::FromControls();
    // Not validated: OK reads the text as a number, anything else being automatic.
    model_.scaleText = ToCoreText(scale_->GetValue());
    return true;
}

CStressPage::CStressPage(wxWindow* parent, CPlotOptionSheetModel& model)
    : CPlotOptionPage(parent, model, kPageForceStress)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    // The two sets on this page are independent: this one picks the quantity, from 0 for none to 3
    // for the deflection ratio, and the next one the component, from 0 for tension to 5 for
    // combined.
    Radios(this, top, {{IDC_FORCE_STRESS_NONE, "None"}, {IDC_FORCE_STRESS_FORCE, "Force"}, {IDC_FORCE_STRESS_STRESS, "Stress"}, {IDC_FORCE_STRESS_DEFLECTION_RATIO, "Limit Deflection Ratio"}},
           &PlotOptions::ForceStress_Force_Stress, wxHORIZONTAL);
    Radios(this, top,
           {{IDC_FORCE_STRESS_TENSION, "Tension"}, {IDC_FORCE_STRESS_COMPRESSION, "Compression"}, {IDC_FORCE_STRESS_BOTH, "Both"}, {IDC_FORCE_STRESS_BENDING_X, "Bending X"}, {IDC_FORCE_STRESS_BENDING_Y, "Bending Y"},
            {IDC_FORCE_STRESS_COMBINED, "Combined"}},
           &PlotOptions::ForceStress_Ten_Comp_Both, wxHORIZONTAL);
    Check(this, top, IDC_FORCE_STRESS_SHOW_VALUES, "Show Values", &PlotOptions::ForceStress_Show_Values);
    Check(this, top, IDC_FORCE_STRESS_MASK, "Mask", &PlotOptions::ForceStress_Mask);
    Check(this, top, IDC_FORCE_STRESS_MAX_ALL_LC, "Maximum for all load cases", &PlotOptions::ForceStress_Max_All_LC);
    Check(this, top, IDC_FORCE_STRESS_SHOW_RANGES, "Display maximum force/stress", &PlotOptions::ForceStress_Show_Ranges);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The check box goes into the row with the number and the word "percent", so the three read as
    // one phrase. The box is bound like the others, while the number is handled by the overrides
    // below.
    Check(this, row, IDC_FORCE_STRESS_OVERSTRESS_ONLY, "Display stresses over", &PlotOptions::ForceStress_Overstress_Only);
    percent_ = new wxTextCtrl(this, IDC_PERCENT_OVERSTRESSED, "", wxDefaultPosition, wxSize(60, -1));
    row->Add(percent_, 0, wxALL, 3);
    row->Add(new wxStaticText(this, wxID_ANY, "percent"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    top->Add(row);
    Check(this, top, IDC_FORCE_STRESS_INCLUDE_CONNECTION_STRESSES, "Include Connection Stresses", &PlotOptions::ForceStress_IncludeConnectionStresses);
    Check(this, top, IDC_FORCE_STRESS_INCLUDE_RUPTURE_STRESSES, "Include Rupture Stresses", &PlotOptions::ForceStress_IncludeRuptureStresses);
    ResultsNote(top, "Note: Forces && stresses are not currently available. An analysis must be run before forces or "
                     "stresses can be plotted.");
    ResetButton(top, IDC_PAGE_RESET_OWN);
    SetSizer(top);
}

void CStressPage::ToControls()
{
    CPlotOptionPage::ToControls();
    percent_->ChangeValue(wxString::Format("%d", model_.options.Percent_Overstressed));
}

// The one option page that can refuse its input. The bound options are stored before the number is
// checked, so after a refusal the model already has the new ticks and radios but still the old
// percentage.
bool CStressPage::FromControls()
{
    CPlotOptionPage::FromControls();
    int percent = 0;
    // Reads into a local, so text that is not an integer never reaches Percent_Overstressed.
    if (!ReadIntegerText(ToCoreText(percent_->GetValue()), percent)) {
        ShowMessage("Please enter an integer.");
        // Puts the cursor in the field with its text selected, so that typing replaces the refused
        // entry.
        percent_->SetFocus();
        percent_->SelectAll();
        return false;
    }
    model_.options.Percent_Overstressed = percent;
    return true;
}

CTextPage::CTextPage(wxWindow* parent, CPlotOptionSheetModel& model) : CPlotOptionPage(parent, model, kPageText)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Plot Text"), 0, wxALL, 3);
    text_ = new wxTextCtrl(this, IDC_PLOT_TEXT, "", wxDefaultPosition, wxSize(420, 160), wxTE_MULTILINE);
    top->Add(text_, 1, wxEXPAND | wxALL, 3);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* config = new wxButton(this, IDC_ADD_CONFIG_TITLE, "Add configuration title");
    auto* loadCase = new wxButton(this, IDC_ADD_LC_TITLE, "Add load case title");
    buttons->Add(config, 0, wxALL, 3);
    buttons->Add(loadCase, 0, wxALL, 3);
    top->Add(buttons);
    // The markers enter the text as ordinary characters and are stored in plotText unchanged, so
    // the user can edit or delete them like any other text.
    config->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Insert("#Config Title#"); });
    loadCase->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Insert("#LC Title#"); });
    ResetButton(top, IDC_PAGE_RESET);
    SetSizer(top);
}

void CTextPage::Insert(const char* marker)
{
    // Moves the focus from the button back to the text, so the user can type on right after the
    // marker.
    text_->SetFocus();
    text_->WriteText(marker); // replaces the selection, or inserts at the caret
}

// Neither this nor FromControls calls the base version, because the page binds no options; the
// text is its only value.
void CTextPage::ToControls() { text_->ChangeValue(FromCoreText(model_.plotText)); }

bool CTextPage::FromControls()
{
    model_.plotText = ToCoreText(text_->GetValue());
    return true;
}

// ---------------------------------------------------------------- Colors / Font

CColorsPage::CColorsPage(wxWindow* parent, CPlotOptionSheetModel& model) : wxPanel(parent), model_(model)
{
    // This page has no ToControls or FromControls. Choices go into the model as they are made, and
    // the list, the picker and the sample are brought up to date by the handlers.
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    list_ = new wxListBox(this, IDC_ITEM_LIST, wxDefaultPosition, wxSize(220, 300));
    // A row's position is the index handed to the model's RowColour, ChooseColour and ColorSample,
    // so the rows must stay in the order of ColorPageLabels.
    for (const char* label : ColorPageLabels()) list_->Append(label);
    top->Add(list_, 0, wxEXPAND | wxALL, 4);
    auto* right = new wxBoxSizer(wxVERTICAL);
    picker_ = new CColorPickerCB(this, IDC_COLOR_PICKER);
    right->Add(picker_, 0, wxALL | wxEXPAND, 4);
    sample_ = new wxPanel(this, IDC_COLOR_SAMPLE, wxDefaultPosition, wxSize(240, 80), wxBORDER_SUNKEN);
    // Leaves the whole background to the paint handler, which avoids the flicker of erasing first.
    // The handler therefore has to cover the full client area.
    sample_->SetBackgroundStyle(wxBG_STYLE_PAINT);
    right->Add(sample_, 0, wxALL | wxEXPAND, 4);
    auto* font = new wxButton(this, IDC_SET_FONT, "Set Font...");
    auto* defaults = new wxButton(this, IDC_SET_DEFAULT_OR_DELETE, "Set all to default");
    right->Add(font, 0, wxALL, 4);
    right->Add(defaults, 0, wxALL, 4);
    top->Add(right, 1, wxEXPAND);
    SetSizer(top);

    list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnListSelection(); });
    picker_->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnPickerSelection(); });
    font->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseFont(); });
    defaults->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SetAllToDefault(); });
    sample_->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxPaintDC dc(sample_);
        const wxSize size = sample_->GetClientSize();
        UseCrispDrawing(dc);
        // Drawn afresh from the model at each paint, so a changed colour or font needs only a
        // refresh. The rectangle follows the panel's current size.
        PaintDrawing(dc, model_.ColorSample(list_->GetSelection(), {0, 0, size.x, size.y}));
    });

    list_->SetSelection(1); // "Undeflected"
    // Selecting a row from code sends no event, so the handler is called directly to set the
    // picker and the sample for the first time.
    OnListSelection();
}

void CColorsPage::OnListSelection()
{
    picker_->SelectColor(model_.RowColour(list_->GetSelection()));
    DrawColorSample();
}

void CColorsPage::OnPickerSelection()
{
    // The sample is redrawn only when the model answers true to the choice.
    if (model_.ChooseColour(list_->GetSelection(), picker_->SelectedColor())) DrawColorSample();
}

void CColorsPage::DrawColorSample()
{
    // Counts the requests to redraw, not the paints: several refreshes may be merged into a single
    // paint event.
    ++sampleDraws;
    sample_->Refresh(false);
}

void CColorsPage::ChooseFont()
{
    CFixedFontDlg dialog(this, model_.font);
    // The dialog starts from the current font, and cancelling leaves that font in place. The
    // sample is refreshed either way.
    if (dialog.ShowModal() == wxID_OK) model_.font = dialog.Chosen();
    DrawColorSample();
}

void CColorsPage::SetAllToDefault()
{
    model_.SetAllToDefault();
    // The selected row stays the same but its colour may have changed, so the picker and the
    // sample are both loaded again.
    OnListSelection();
}

// ---------------------------------------------------------------- Preset Options

CPresetOptionsPage::CPresetOptionsPage(wxWindow* parent, CPlotOptionSheetModel& model, CPlotOptionSheet& sheet)
    : wxPanel(parent), model_(model), sheet_(sheet)
{
    // Two control IDs here, IDC_ITEM_LIST and IDC_SET_DEFAULT_OR_DELETE, are also used on the
    // colour page. The handlers are bound to the controls themselves, which keeps the pages apart;
    // binding by ID at the sheet would mix them up.
    auto* top = new wxBoxSizer(wxVERTICAL);
    list_ = new wxListBox(this, IDC_ITEM_LIST, wxDefaultPosition, wxSize(300, 220));
    // The titles are read once. After that AddNew and DeleteSelected change the list themselves,
    // so it has to be altered in step with the stored presets.
    for (const std::string& title : PresetTitles()) list_->Append(FromCoreText(title));
    top->Add(list_, 1, wxEXPAND | wxALL, 4);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "Title"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    title_ = new wxTextCtrl(this, IDC_PRESET_TITLE, "", wxDefaultPosition, wxSize(220, -1));
    row->Add(title_, 1, wxALL, 3);
    top->Add(row, 0, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* add = new wxButton(this, IDC_PRESET_ADD, "Add new");
    auto* remove = new wxButton(this, IDC_SET_DEFAULT_OR_DELETE, "Delete selected");
    buttons->Add(add, 0, wxALL, 3);
    buttons->Add(remove, 0, wxALL, 3);
    top->Add(buttons);
    top->Add(new wxStaticText(this, wxID_ANY, "Double click list item to set all plot options and close dialog."), 0,
             wxALL, 3);
    auto* hint = new wxStaticText(this, wxID_ANY,
                                  "You can also double right click on the plot window to activate a menu to select the "
                                  "preset plot options..");
    hint->Wrap(420);
    top->Add(hint, 0, wxALL, 3);
    SetSizer(top);

    add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddNew(); });
    remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DeleteSelected(); });
    list_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { LoadSelected(); });
}

void CPresetOptionsPage::AddNew()
{
    // The pages' values as they stand, edits not yet confirmed included.
    if (!sheet_.ReadPages()) return;
    const std::string title = ToCoreText(title_->GetValue());
    // The model receives the title as typed and the number of rows now in the list. Only when it
    // accepts is a row added, with the title trimmed of outer blanks.
    if (model_.AddPreset(title, static_cast<int>(list_->GetCount()))) list_->Append(FromCoreText(Trim(title)));
}

void CPresetOptionsPage::DeleteSelected()
{
    const int selection = list_->GetSelection();
    // Presets are found by title, not by row. With nothing selected the model is handed null
    // instead of an empty title, so it can tell the two apart.
    const std::string selected = selection == wxNOT_FOUND ? std::string() : ToCoreText(list_->GetString(selection));
    if (model_.DeletePreset(selection == wxNOT_FOUND ? nullptr : &selected)) list_->Delete(selection);
}

void CPresetOptionsPage::LoadSelected()
{
    const int selection = list_->GetSelection();
    if (selection == wxNOT_FOUND) return;
    // The sheet closes only if the load succeeds; otherwise it stays open with its controls
    // unchanged.
    if (model_.LoadPreset(ToCoreText(list_->GetString(selection)))) sheet_.EndAfterPresetLoad();
}

// ---------------------------------------------------------------- the sheet

CPlotOptionSheet::CPlotOptionSheet(wxWindow* parent, CPlotOptionSheetModel& model) : model_(model)
{
    // The window is created here and not in a base constructor call, and the book control exists
    // only from this point on. The pages need it as their parent, so they must come later.
    Create(parent, wxID_ANY, "Plot Options", wxDefaultPosition, wxDefaultSize,
           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    wxBookCtrlBase* book = GetBookCtrl();
    // The order is fixed: the same index is used for pages_, for titles and for the tab in the
    // book. Moving a page in one of them alone would make SelectPage and OptionPage reach the
    // wrong one. The book owns the pages as child windows, so the plain pointers need no delete.
    pages_ = {new CJointGeometryPage(book, model), new CMembersPage(book, model),   new CLoadsPage(book, model),
              new CWindPage(book, model),          new CReactionsPage(book, model), new CDeflectionsPage(book, model),
              new CStressPage(book, model),        new CTextPage(book, model)};
    const char* const titles[kPlotOptionPageCount] = {"Joints",          "Members",     "Loads", "Wind Panels",
                                                      "Reactions",       "Deflections", "Force && Stress", "Text",
                                                      "Colors / Font",   "Preset Options"};
    for (std::size_t i = 0; i < pages_.size(); ++i) book->AddPage(pages_[i], titles[i]);
    // Kept out of pages_, as is the preset page, so ReadPages, WritePages and ResetAll pass over
    // both. They must be added after the option pages to land on the tabs their index constants
    // name.
    colors_ = new CColorsPage(book, model);
    book->AddPage(colors_, titles[kPageColorsFont]);
    // Gets the sheet as well as the model, because adding a preset has to read the other pages
    // first and loading one closes the sheet.
    presets_ = new CPresetOptionsPage(book, model, *this);
    book->AddPage(presets_, titles[kPagePresets]);
    FitBookTabs(*book);

    // Reset All at the left, OK and Cancel at the right, on one row.
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* resetAll = new wxButton(this, IDC_RESET_ALL, "&Reset All");
    buttons->Add(resetAll, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 8);
    buttons->AddStretchSpacer();
    buttons->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL, 4);
    // Added before LayoutDialog so that the dialog's fitted size includes the button row.
    GetInnerSizer()->Add(buttons, 0, wxEXPAND | wxBOTTOM, 4);
    LayoutDialog();

    resetAll->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ResetAll(); });
    // Takes the place of the standard OK handling: the event is not skipped, so the sheet closes
    // only if ConfirmOk has read every option page.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ConfirmOk(); }, wxID_OK);
    // A refused number keeps the user on its page.
    book->Bind(wxEVT_BOOKCTRL_PAGE_CHANGING, [this](wxBookCtrlEvent& e) {
        const int old = e.GetOldSelection();
        // Only tabs with an entry in pages_ are read on leaving. The colour and preset tabs have
        // higher indexes and can be left freely, and an old selection of -1 means there was no
        // page to leave. A successful read also stores that page's edits in the model.
        if (old >= 0 && old < static_cast<int>(pages_.size()) && !pages_[static_cast<std::size_t>(old)]->FromControls())
            e.Veto();
    });

    // The option pages' constructors create empty controls, so this first fill must come before
    // anything reads them; otherwise ReadPages would store blanks over the options.
    WritePages();
    Centre();
}

CPlotOptionSheet::~CPlotOptionSheet()
{
}

void CPlotOptionSheet::SelectPage(int page)
{
    // ChangeSelection sends no page-changing event, unlike SetSelection, so a switch made from
    // code cannot be vetoed and does not read the page being left. An index outside the tabs is
    // ignored.
    if (page >= 0 && page < kPlotOptionPageCount) GetBookCtrl()->ChangeSelection(static_cast<std::size_t>(page));
}

int CPlotOptionSheet::CurrentPage() const { return GetBookCtrl()->GetSelection(); }

CPlotOptionPage* CPlotOptionSheet::OptionPage(int page) const
{
    // Null for the colour and preset tabs too, since they are not option pages, so callers must
    // check the result.
    return page >= 0 && page < static_cast<int>(pages_.size()) ? pages_[static_cast<std::size_t>(page)] : nullptr;
}

// Stops at the first page that refuses. The pages before it have then already been stored in the
// model and those after it have not been read.
bool CPlotOptionSheet::ReadPages()
{
    for (CPlotOptionPage* page : pages_)
        if (!page->FromControls()) {
            // The refusing page may not be the one on view, since all of them are read, so it is
            // shown to let the user see the entry in question.
            SelectPage(page->Page());
            return false;
        }
    return true;
}

void CPlotOptionSheet::WritePages()
{
    // Overwrites whatever the controls hold, so edits not yet read by ReadPages are lost.
    for (CPlotOptionPage* page : pages_) page->ToControls();
}

bool CPlotOptionSheet::ConfirmOk()
{
    if (!ReadPages()) return false;
    // Noted while the sheet is still open, and only after a successful read, because ReadPages may
    // switch tabs when it fails.
    model_.resultPage = CurrentPage();
    EndModal(wxID_OK);
    return true;
}

void CPlotOptionSheet::ResetAll()
{
    // Covers the option pages only. The colours and the font have their own button on their page,
    // and the stored presets are not touched here.
    for (CPlotOptionPage* page : pages_) page->Reset();
}

void CPlotOptionSheet::EndAfterPresetLoad()
{
    // The pages are written and not read here: a read would put the old control values over the
    // options just loaded. After this, controls and model agree when the sheet ends with OK.
    WritePages();
    EndModal(wxID_OK);
}
