// The plot option sheet, the preset menus and the preset save dialog on the
// sample tower's view: the page the sheet opens on, OK and Cancel, the pages'
// controls, a refused percentage, the colour page, presets added and loaded
// from the sheet, and the view's preset commands.
#include "ui/controls/SmallControls.h"
#include "model/ModelData.h"
#include "model/ReferenceData.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"
#include "view/PlotPresets.h"
#include "view/ui/FixedFontDlg.h"
#include "view/ui/MainView.h"
#include "view/ui/PlotOptionSheet.h"
#include "view/ui/PresetPlotDlg.h"
#include "ui/OpenWindows.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>

namespace {

// The tests open the modal option sheet on a real CMainView and act on it from inside its own
// event loop, then compare the view's state and the fake profile with what was entered. WithSheet
// queues the action before opening the sheet, and Click and Ok carry out the steps a user would
// take. Edits stay in the sheet until OK succeeds, and closed_ tells WithSheet whether the action
// has already ended it. Presets take another path: adding one writes to the profile at once, and
// loading one ends the sheet as OK does.
class PlotOptionsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadReferenceData());
        ASSERT_TRUE(file_.LoadFile(std::string(QUARB_EXAMPLES_DIR) + "/suspension-tower.quarb"));
        frame_ = new wxFrame(nullptr, wxID_ANY, "main view");
        view_ = new CMainView(frame_);
        frame_->SetClientSize(800, 700);
        frame_->Show();
        wxTheApp->ProcessPendingEvents();
        view_->SetModel(&model_);
    }
    void TearDown() override
    {
        frame_->Destroy();
        wxTheApp->ProcessPendingEvents();
    }

    // Opens the sheet at a page and acts on it from inside its modal loop. The
    // action must end the sheet; a sheet still open afterwards is cancelled so
    // that a failing test cannot hang.
    void WithSheet(int page, std::function<void(CPlotOptionSheet&)> act)
    {
        bool ran = false;
        // Queued before the sheet exists and run once its modal loop handles pending events.
        // Capturing by reference works because OpenPlotOptions does not return until the sheet has
        // closed, so the locals are still alive.
        wxTheApp->CallAfter([&] {
            CPlotOptionSheet* sheet = NewestTopLevel<CPlotOptionSheet>();
            ASSERT_NE(sheet, nullptr);
            ran = true;
            act(*sheet);
            // The sheet is ended here only if it is still open, still modal and not already closed
            // by the action, since ending a modal loop twice is an error.
            if (NewestTopLevel<CPlotOptionSheet>() == sheet && sheet->IsModal() && !closed_) sheet->EndModal(wxID_CANCEL);
        });
        // Reset after the action is queued but before it can run, so a result left by an earlier
        // sheet does not count.
        closed_ = false;
        view_->OpenPlotOptions(page);
        // Fails the test if the action did not run, in which case the checks inside it would have
        // been skipped silently.
        EXPECT_TRUE(ran);
    }
    void Click(wxWindow* parent, int id)
    {
        wxWindow* button = parent->FindWindow(id);
        ASSERT_NE(button, nullptr) << id;
        // The event is handled at once, before Click returns. As a command event it travels from
        // the button up through its parents, so handlers on the page or the sheet receive it as
        // they would a real click.
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }
    void Ok(CPlotOptionSheet& sheet)
    {
        // ConfirmOk returns false when a page refuses its value. The sheet then stays open and
        // WithSheet will cancel it unless the action tries again.
        closed_ = sheet.ConfirmOk();
    }
    static wxCheckBox* CheckBox(CPlotOptionSheet& sheet, int page, int id)
    {
        // The id must belong to a check box on that page, since the callers use the result without
        // testing it.
        return dynamic_cast<wxCheckBox*>(sheet.OptionPage(page)->FindWindow(id));
    }
    static wxTextCtrl* Edit(wxWindow* page, int id) { return dynamic_cast<wxTextCtrl*>(page->FindWindow(id)); }

    ScopedFakeServices services_;
    CModelData model_;
    // Takes the address of model_, which therefore has to be declared first.
    CModelFile file_{&model_};
    wxFrame* frame_ = nullptr;
    CMainView* view_ = nullptr;
    bool closed_ = false;
};

} // namespace

TEST_F(PlotOptionsWindowTest, OpensOnThePageLastConfirmedWithOkAndCancelChangesNothing)
{
    CMainViewState& state = view_->State();
    int opened = -1;
    // The first opening shows "Joints"; OK on "Wind Panels" remembers that page.
    WithSheet(0, [&](CPlotOptionSheet& sheet) {
        // Copied out here because the sheet can no longer be asked once WithSheet returns.
        opened = sheet.CurrentPage();
        EXPECT_EQ(sheet.GetTitle(), "Plot Options");
        EXPECT_EQ(sheet.GetBookCtrl()->GetPageCount(), 10u);
        EXPECT_EQ(sheet.GetBookCtrl()->GetPageText(6), "Force & Stress");
        CheckBox(sheet, kPageJoints, 1473)->SetValue(true);       // labels: All
        CheckBox(sheet, kPageJoints, 1484)->SetValue(true);       // draw large highlight
        sheet.SelectPage(kPageWindPanels);
        Ok(sheet);
    });
    EXPECT_EQ(opened, kPageJoints);
    EXPECT_EQ(state.options.Joint_Label_All, 1);
    // The combined flag follows from the single label option.
    EXPECT_EQ(state.options.AnyJointLabel, 1);
    EXPECT_EQ(state.options.Joint_Highlight_DrawLarge, 1);
    // Drawing highlights large does not by itself switch a highlight on.
    EXPECT_EQ(state.options.AnyJointHighlight, 0);
    EXPECT_EQ(state.LastPlotOptionPage, kPageWindPanels);

    // Each pair is the page asked for and the page shown. Asking for 0 or 9 opens the remembered
    // page, while 1 and 7 open as asked.
    const std::pair<int, int> starts[] = {{0, kPageWindPanels}, {9, kPageWindPanels}, {1, 1}, {7, 7}};
    for (const auto& [asked, expected] : starts) {
        // The action leaves the sheet open, so WithSheet cancels it and the remembered page is the
        // same for the next pair.
        WithSheet(asked, [&](CPlotOptionSheet& sheet) { opened = sheet.CurrentPage(); });
        EXPECT_EQ(opened, expected) << asked;
    }

    // Cancel after edits on several pages and Reset All: nothing reaches the view
    // or the profile, and the remembered page stays.
    const PlotOptions before = state.options;
    const std::string text = state.PlotText;
    // A full copy of the stored values, so a write to any key during the cancelled sheet would
    // show up.
    const auto profile = services_.profile.values;
    WithSheet(kPageText, [&](CPlotOptionSheet& sheet) {
        Edit(sheet.OptionPage(kPageText), IDC_PLOT_TEXT)->SetValue("changed");
        CheckBox(sheet, kPageLoads, 1490)->SetValue(true);
        // Reset All clears every page and not just the visible one: the joint label confirmed
        // earlier goes off and the new text is emptied.
        Click(&sheet, IDC_RESET_ALL);
        EXPECT_FALSE(CheckBox(sheet, kPageJoints, 1473)->GetValue());
        EXPECT_TRUE(Edit(sheet.OptionPage(kPageText), IDC_PLOT_TEXT)->GetValue().empty());
        // Edited after the reset, so there is a fresh change for Cancel to throw away.
        Edit(sheet.OptionPage(kPageDeflections), IDC_SCALE_FACTOR)->SetValue("4");
        Click(&sheet, wxID_CANCEL);
    });
    // The table walks the options through member pointers; the scale factor is compared separately
    // below.
    for (const PlotOptionInfo& row : PlotOptionTable())
        EXPECT_EQ(state.options.*row.field, before.*row.field) << row.key;
    EXPECT_EQ(state.options.DeflectedScaleFactor, before.DeflectedScaleFactor);
    EXPECT_EQ(state.PlotText, text);
    EXPECT_EQ(state.LastPlotOptionPage, kPageWindPanels);
    EXPECT_EQ(services_.profile.values, profile);
}

TEST_F(PlotOptionsWindowTest, PagesShowTheViewsValuesAndRefuseABadPercentage)
{
    CMainViewState& state = view_->State();
    // A negative factor is shown as an empty field, and a type of 0 as no selection at all.
    state.options.DeflectedScaleFactor = -1.0;
    state.options.Combo_MType = 0;
    state.options.Load_Member = 1;
    WithSheet(kPageDeflections, [&](CPlotOptionSheet& sheet) {
        EXPECT_TRUE(Edit(sheet.OptionPage(kPageDeflections), IDC_SCALE_FACTOR)->GetValue().empty());
        auto* type = dynamic_cast<wxChoice*>(sheet.OptionPage(kPageMembers)->FindWindow(IDC_MTYPE_COMBO));
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->GetSelection(), wxNOT_FOUND);
        EXPECT_EQ(type->GetCount(), 15u);
        wxCheckBox* member = CheckBox(sheet, kPageLoads, 1496);
        EXPECT_TRUE(member->GetValue());
        // The box is ticked but disabled, so the user sees the value without being able to change
        // it.
        EXPECT_FALSE(member->IsEnabled());
        // No analysis results: the three notes are shown.
        for (int page : {kPageReactions, kPageDeflections, kPageForceStress})
            EXPECT_TRUE(sheet.OptionPage(page)->FindWindow(IDC_RESULTS_NOTE)->IsShown()) << page;
        Edit(sheet.OptionPage(kPageDeflections), IDC_SCALE_FACTOR)->SetValue("2.5");
        // The second character is the letter O, so the text is not a number.
        Edit(sheet.OptionPage(kPageForceStress), IDC_PERCENT_OVERSTRESSED)->SetValue("9O");
        Ok(sheet);
        // The refusal leaves the sheet open and turns to the page with the bad value, although the
        // sheet was opened on another page.
        EXPECT_FALSE(closed_);
        EXPECT_EQ(sheet.CurrentPage(), kPageForceStress);
        EXPECT_EQ(services_.messages.Texts().back(), "Please enter an integer.");
        // Spaces around the number are accepted.
        Edit(sheet.OptionPage(kPageForceStress), IDC_PERCENT_OVERSTRESSED)->SetValue(" 90 ");
        Ok(sheet);
    });
    EXPECT_EQ(state.options.DeflectedScaleFactor, 2.5);
    EXPECT_EQ(state.options.Percent_Overstressed, 90);
    // OK writes back 0 for the empty selection and 1 for the disabled box, so opening and
    // confirming does not change them.
    EXPECT_EQ(state.options.Combo_MType, 0);
    EXPECT_EQ(state.options.Load_Member, 1);
    EXPECT_EQ(state.LastPlotOptionPage, kPageForceStress);

    // "abc" is automatic; the supports' "All" and the text page's markers.
    WithSheet(0, [&](CPlotOptionSheet& sheet) {
        Edit(sheet.OptionPage(kPageDeflections), IDC_SCALE_FACTOR)->SetValue("abc");
        Click(sheet.OptionPage(kPageJoints), IDC_SUPPORTS_ALL);
        EXPECT_TRUE(CheckBox(sheet, kPageJoints, 1653)->GetValue());
        wxTextCtrl* text = Edit(sheet.OptionPage(kPageText), IDC_PLOT_TEXT);
        // ChangeValue sets the text without sending a change event.
        text->ChangeValue("A  B");
        // Selects the second of the two spaces. The marker replaces it, so "A", a space, the
        // marker and "B" remain.
        text->SetSelection(2, 3);
        Click(sheet.OptionPage(kPageText), IDC_ADD_LC_TITLE);
        Ok(sheet);
    });
    EXPECT_EQ(state.options.DeflectedScaleFactor, 0.0);
    EXPECT_EQ(state.options.Supports_Springs, 1);
    EXPECT_EQ(state.PlotText, "A #LC Title#B");

    // With results the notes are hidden; the Reactions page's standing note stays.
    model_.ResultsValid = 1;
    WithSheet(kPageReactions, [&](CPlotOptionSheet& sheet) {
        for (int page : {kPageReactions, kPageDeflections, kPageForceStress})
            EXPECT_FALSE(sheet.OptionPage(page)->FindWindow(IDC_RESULTS_NOTE)->IsShown()) << page;
        EXPECT_TRUE(sheet.OptionPage(kPageReactions)->FindWindow(1630)->IsShown());
    });
    model_.ResultsValid = 0;
}

TEST_F(PlotOptionsWindowTest, ColourPageAndFontGoToTheViewAfterOk)
{
    CMainViewState& state = view_->State();
    WithSheet(kPageColorsFont, [&](CPlotOptionSheet& sheet) {
        CColorsPage* page = sheet.ColorsPage();
        EXPECT_EQ(page->List()->GetCount(), 28u);
        EXPECT_EQ(page->List()->GetSelection(), 1);
        EXPECT_EQ(page->List()->GetString(6), "Rotaional Restraints Highlights");
        // Background: the picker shows black, the background colour.
        page->List()->SetSelection(0);
        // Setting the selection from code sends no event, so the handler is called by hand, here
        // and for the picker below.
        page->OnListSelection();
        const int draws = page->sampleDraws;
        // The picker's colour equal to the current one draws nothing.
        page->OnPickerSelection();
        // The counter shows that choosing the current colour is recognised as no change.
        EXPECT_EQ(page->sampleDraws, draws);
        // Colours keep red in the lowest byte and blue in the highest, so this value is a blue of
        // 128 with no red or green.
        page->Picker()->SelectColor(0x800000); // navy
        page->OnPickerSelection();
        EXPECT_EQ(page->sampleDraws, draws + 1);
        Ok(sheet);
    });
    EXPECT_EQ(state.colours[kColorBackground], 0x800000u);
    // OK passes the colour on to the view's state, its plot and the profile.
    EXPECT_EQ(view_->Plot().background, 0x800000u);
    EXPECT_EQ(services_.profile.GetInt("Colors", "Background", -1), 0x800000);
    // The font is stored along with the colours even though it was not edited.
    EXPECT_EQ(services_.profile.GetString("Font", "Name", ""), "Courier New");
}

TEST_F(PlotOptionsWindowTest, PresetsFromTheSheetAndTheView)
{
    CMainViewState& state = view_->State();
    // Add new takes the pages' values as they stand; a double click loads a
    // preset and closes the sheet as OK does.
    WithSheet(kPagePresets, [&](CPlotOptionSheet& sheet) {
        CPresetOptionsPage* page = sheet.PresetPage();
        EXPECT_EQ(page->List()->GetCount(), 0u);
        // Ticked in the sheet only; the preset takes it from the page although the view's option
        // is still off.
        CheckBox(sheet, kPageLoads, 1502)->SetValue(true);
        page->Title()->SetValue(" Wind ");
        Click(page, IDC_PRESET_ADD);
        ASSERT_EQ(page->List()->GetCount(), 1u);
        // The spaces around the title are trimmed.
        EXPECT_EQ(page->List()->GetString(0), "Wind");
        Click(page, IDC_SET_DEFAULT_OR_DELETE); // nothing selected
        EXPECT_EQ(services_.messages.Texts().back(), "Please select a title to delete.");
        Click(&sheet, wxID_CANCEL);
    });
    // The preset survives the Cancel because Add wrote it to the profile directly, while the
    // view's own option stays 0.
    EXPECT_EQ(services_.profile.GetString(PresetSection(1), "Name", ""), "Wind");
    EXPECT_EQ(services_.profile.GetInt(PresetSection(1), "Load_Wind", -1), 1);
    EXPECT_EQ(state.options.Load_Wind, 0);

    WithSheet(kPagePresets, [&](CPlotOptionSheet& sheet) {
        CPresetOptionsPage* page = sheet.PresetPage();
        page->List()->SetSelection(0);
        page->LoadSelected();
        // Loading ends the sheet without going through Ok, so the flag is set by hand to keep
        // WithSheet from ending it again.
        closed_ = true;
    });
    EXPECT_EQ(state.options.Load_Wind, 1);
    // Loading a preset remembers 10 as the page, and the next opening then shows Joints.
    EXPECT_EQ(state.LastPlotOptionPage, 10);
    int opened = -1;
    WithSheet(0, [&](CPlotOptionSheet& sheet) { opened = sheet.CurrentPage(); });
    EXPECT_EQ(opened, kPageJoints);

    // The view's menus and commands.
    services_.profile.WriteString(PresetSection(1), "Name", "");
    std::unique_ptr<wxMenu> none = view_->BuildPresetMenu(true);
    // The disabled notice, a separator and the Add entry.
    ASSERT_EQ(none->GetMenuItemCount(), 3u);
    EXPECT_EQ(none->FindItemByPosition(0)->GetItemLabelText(), "No preset plot options are available");
    EXPECT_FALSE(none->FindItemByPosition(0)->IsEnabled());
    services_.profile.WriteString(PresetSection(1), "Name", "Wind");
    // Only slots 1 and 25 have names; the empty slots between them get no menu entries.
    services_.profile.WriteString(PresetSection(25), "Name", "Late");
    services_.profile.WriteInt(PresetSection(25), "Joint_Highlight_Rot_Restraints", 1);
    std::unique_ptr<wxMenu> full = view_->BuildPresetMenu(true);
    ASSERT_EQ(full->GetMenuItemCount(), 4u);
    EXPECT_EQ(full->FindItemByPosition(0)->GetItemLabelText(), "Wind");
    // Running this id further down loads the preset in slot 25.
    EXPECT_EQ(full->FindItemByPosition(1)->GetId(), 1256);
    EXPECT_TRUE(full->FindItemByPosition(2)->IsSeparator());
    EXPECT_EQ(full->FindItemByPosition(3)->GetItemLabelText(), "Add...");
    // Without the Add entry its separator is left out too, so only the two presets remain.
    EXPECT_EQ(view_->BuildPresetMenu(false)->GetMenuItemCount(), 2u);
    view_->RunCommand(1256);
    EXPECT_EQ(state.options.AnyJointHighlight, 1);
    // Loading replaces the options instead of adding to them: slot 25 holds no Load_Wind, so the
    // value from the Wind preset goes back to 0.
    EXPECT_EQ(state.options.Load_Wind, 0);
    // This option ends up as 1 although slot 25 has no entry for it.
    EXPECT_EQ(state.options.Member_Draw_Shrink, 1);

    // "Add...": an empty title keeps the dialog open; a title saves into slot 2.
    bool stayed = false;
    // Queued first because RunCommand blocks in the dialog's modal loop until the dialog ends.
    wxTheApp->CallAfter([&] {
        // The dialog is reached through the parent of one of its controls.
        auto* dialog = dynamic_cast<CPresetPlotDlg*>(wxWindow::FindWindowById(1437)->GetParent());
        ASSERT_NE(dialog, nullptr);
        dialog->OnOk();
        stayed = dialog->IsModal();
        dialog->Title()->SetValue("Saved from view");
        dialog->OnOk();
        // Ends a dialog that refused the title, so that a failure does not hang the test.
        if (dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
    });
    view_->RunCommand(kCmdPresetAdd);
    EXPECT_TRUE(stayed);
    // Slot 1 is taken, so the new preset goes into the first free slot and not behind slot 25.
    EXPECT_EQ(services_.profile.GetString(PresetSection(2), "Name", ""), "Saved from view");
    EXPECT_EQ(services_.profile.GetString(PresetSection(2), "DeflectedScaleFactor", ""), "0");
    // The value came from slot 25 through the view, which shows that Add saves the view's current
    // options.
    EXPECT_EQ(services_.profile.GetInt(PresetSection(2), "Joint_Highlight_Rot_Restraints", -1), 1);
}

TEST_F(PlotOptionsWindowTest, FontDialogOffersFixedPitchFacesOnly)
{
    DeviceFont font;
    font.height = 14; // a cell height
    // A weight between the usual hundreds, so rounding it to a standard weight would show in the
    // comparison.
    font.weight = 650;
    CFixedFontDlg dialog(frame_, font);
    // Unchanged, the font comes back as it went in.
    EXPECT_EQ(dialog.Chosen(), font);
    wxListBox* faces = dialog.Faces();
    ASSERT_GT(faces->GetCount(), 0u);
    for (unsigned i = 0; i < faces->GetCount(); ++i) {
        // Each offered name is turned into a font again, so the check rests on the real face and
        // not on the dialog's own filter.
        const wxFont face(wxFontInfo(12).FaceName(faces->GetString(i)));
        EXPECT_TRUE(face.IsFixedWidth()) << faces->GetString(i);
    }
    faces->SetSelection(0);
    EXPECT_EQ(wxString::FromUTF8(dialog.Chosen().face.c_str()), faces->GetString(0));
    // Choosing another face leaves the weight as it was.
    EXPECT_EQ(dialog.Chosen().weight, 650);
}
