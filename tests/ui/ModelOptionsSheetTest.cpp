// The model options sheet's windows on the sample tower: seven tabs; a refused
// Runs value keeps the sheet open on the Analysis tab with the field focused; a
// bolt preset fills the bolt editor; a wind profile added and OK make one undo
// step; a picture of every page.
#include "FrameTests.h"
#include "WindowTests.h"
#include "app/Application.h"
#include "options/ui/ModelOptionsSheet.h"
#include "model/ModelData.h"
#include "model/Services.h"
#include "ui/CoreText.h"
#include "ui/controls/QuickList.h"
#include "ui/controls/SmallControls.h"
#include "ui/OpenWindows.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/modalhook.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Message boxes are answered with OK and recorded; the editors are handed to
// the test's action, whose answer ends them.
class SheetHook : public wxModalDialogHook {
public:
    // The hook is in force for the object's lifetime, so a test creates it before it opens the
    // sheet and keeps it until the sheet has closed.
    SheetHook() { Register(); }
    ~SheetHook() override { Unregister(); }
    // wxWidgets calls this before a dialog's modal loop starts. wxID_NONE lets the dialog run as
    // usual; any other id becomes ShowModal's result at once and the dialog is never run. An
    // editor is therefore worked entirely inside this call, while its controls already exist.
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
            texts.push_back(box->GetMessage());
            // A message that mentions "errors" is answered No; the others get OK. The text is
            // recorded first, so a test can check it either way.
            return box->GetMessage().Contains("errors") ? wxID_NO : wxID_OK;
        }
        // The sheet has to run its real modal loop, since the tests' queued steps execute inside
        // it. This check comes before onEditor, so the sheet is never handed to an editor action.
        if (dynamic_cast<CModelOptionsSheet*>(dialog)) return wxID_NONE;
        if (onEditor) return onEditor(dialog);
        // With no action set, an editor is cancelled at once and cannot leave the test waiting for
        // input.
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
    // Grows over the whole test, so later steps compare the count before and after, or look at the
    // last entry.
    std::vector<wxString> texts;
    // Set before the page's Add or Edit is called and replaced between steps. The returned id is
    // what the page sees as the editor's result: wxID_OK to take the values, wxID_CANCEL to drop
    // them.
    std::function<int(wxDialog*)> onEditor;
};

// Copies the whole window with its frame through a wxWindowDC, not just the client area. Refresh
// and Update force the painting before the pixels are read.
void SavePicture(wxWindow* window, const std::string& name)
{
    window->Raise();
    window->Refresh();
    window->Update();
    Settle();
    const wxSize size = window->GetSize();
    wxBitmap picture(size.x, size.y, 24);
    {
        // Both DCs end with this scope, so the bitmap is no longer selected into one when it is
        // converted.
        wxMemoryDC memory(picture);
        wxWindowDC source(window);
        memory.Blit(0, 0, size.x, size.y, &source, 0, 0);
    }
    const fs::path png = fs::path(QUARB_TEST_OUTPUT_DIR) / (name + ".png");
    EXPECT_TRUE(picture.ConvertToImage().SaveFile(png.string(), wxBITMAP_TYPE_PNG));
}

// RunModelOptionsSheet blocks while the sheet is open, so a test cannot simply go on after calling
// it. The steps are queued with CallAfter beforehand, run inside the sheet's modal loop, and have
// to end the sheet themselves.
class ModelOptionsSheetTest : public FrameTest {
protected:
    // Opens the sample tower's options sheet, hands the sheet to inSheet once it
    // shows, then cancels it.
    void OnSampleSheet(const std::function<void(CModelOptionsSheet*)>& inSheet)
    {
        CApplication& app = frame_->App();
        ModelFileCheckResult check;
        ASSERT_TRUE(app.Open((fs::path(QUARB_EXAMPLES_DIR) / "suspension-tower.quarb").string(), check));
        Settle();
        // An ASSERT inside the lambda leaves only the lambda. The flag is set after inSheet has
        // returned, so steps that never ran are noticed below.
        bool ran = false;
        // Capturing locals by reference works because they outlive the modal call below, during
        // which the lambda runs.
        wxTheApp->CallAfter([&] {
            CModelOptionsSheet* sheet = NewestTopLevel<CModelOptionsSheet>();
            ASSERT_NE(sheet, nullptr);
            inSheet(sheet);
            ran = true;
            // Cancelling means that whatever inSheet changed stays in the sheet. The tests built
            // on this helper therefore check the sheet's lists and presenter, not the document.
            sheet->EndModal(wxID_CANCEL);
        });
        // False is the answer for a sheet that applied nothing.
        EXPECT_FALSE(RunModelOptionsSheet(frame_, app));
        EXPECT_TRUE(ran);
    }
};

} // namespace

// All the steps share one run of the sheet. The refused Runs value is put back and the bolt editor
// is cancelled, so the added wind profile is the only real change when the sheet is accepted, and
// exactly one undo step is expected.
TEST_F(ModelOptionsSheetTest, TabsRefusalPresetAndOneUndoStep)
{
    SheetHook hook;
    CApplication& app = frame_->App();
    ModelFileCheckResult check;
    ASSERT_TRUE(app.Open((fs::path(QUARB_EXAMPLES_DIR) / "suspension-tower.quarb").string(), check));
    Settle();
    // The counts are taken from the opened model, so the test checks differences and does not
    // depend on how many profiles the sample has.
    const std::size_t undo = app.Document().UndoCount();
    const std::size_t profiles = app.Document().Model().WindProfileNames.size();

    bool ran = false;
    wxTheApp->CallAfter([&] {
        CModelOptionsSheet* sheet = NewestTopLevel<CModelOptionsSheet>();
        ASSERT_NE(sheet, nullptr);
        wxBookCtrlBase* book = sheet->GetBookCtrl();
        ASSERT_EQ(book->GetPageCount(), 7u);
        const char* const titles[7] = {"General", "Analysis", "Bolts", "Dead Load Factors", "Redundants", "Wind",
                                       "Design Profiles"};
        // Pages count from 0 but the picture names from 1, so General is saved as model-options-1
        // and Design Profiles as model-options-7.
        for (std::size_t i = 0; i < 7; ++i) {
            EXPECT_EQ(book->GetPageText(i), titles[i]);
            sheet->SelectPage(static_cast<int>(i));
            SavePicture(sheet, "model-options-" + std::to_string(i + 1));
        }
        EXPECT_FALSE(sheet->HasFlag(wxCLOSE_BOX));

        // Runs 0: the message, the Analysis tab, the Runs field; nothing collected.
        sheet->SelectPage(COptionsSheetPresenter::kGeneral);
        // General was selected just before, so finding Analysis as the current page afterwards
        // proves that the refusal switched to it.
        auto* analysis = sheet->PageAs<CAnalysisPageWnd>(COptionsSheetPresenter::kAnalysis);
        const wxString runs = analysis->runs->GetValue();
        analysis->runs->ChangeValue("0");
        EXPECT_FALSE(sheet->Accept());
        // Fatal on purpose: the next line indexes the first message.
        ASSERT_EQ(hook.texts.size(), 1u);
        EXPECT_EQ(hook.texts[0], "Please enter a non-zero integer.");
        EXPECT_EQ(sheet->CurrentPage(), COptionsSheetPresenter::kAnalysis);
        // Focus can arrive with a later event, so it is waited for instead of being read once.
        EXPECT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == analysis->runs; }, 10));
        EXPECT_TRUE(sheet->IsModal());
        // Without the old value back, the Accept at the end would be refused again and the sheet
        // would never close.
        analysis->runs->ChangeValue(runs);

        // A bolt preset fills the editor; Cancel adds nothing.
        auto* bolts = sheet->PageAs<CBoltPageWnd>(COptionsSheetPresenter::kBolts);
        const long boltRows = bolts->list->GetItemCount();
        wxString presetLabel;
        // The action runs during bolts->Add() below. Any dialog other than the bolt editor is
        // cancelled untouched.
        hook.onEditor = [&](wxDialog* dialog) {
            auto* editor = dynamic_cast<CBoltDlg*>(dialog);
            if (!editor) return wxID_CANCEL;
            editor->ApplyPreset(32821);
            // Joining two fields lets one comparison check both. The string stays empty if the
            // editor never opened, so that fails too.
            presetLabel = editor->fields[0]->GetValue() + "|" + editor->fields[3]->GetValue();
            return wxID_CANCEL;
        };
        // Returns once the hook has answered for the editor, so the list can be checked straight
        // away.
        bolts->Add();
        EXPECT_EQ(presetLabel, "A394 T1 5/8|1.5625");
        EXPECT_EQ(bolts->list->GetItemCount(), boltRows);

        // A wind profile added through its editor, then OK.
        auto* wind = sheet->PageAs<CWindPageWnd>(COptionsSheetPresenter::kWind);
        hook.onEditor = [&](wxDialog* dialog) {
            auto* editor = dynamic_cast<CWindProfileDlg*>(dialog);
            if (!editor) return wxID_CANCEL;
            // The label is typed before the preset is applied and has to survive it: "TST" is
            // looked for in the model at the end.
            editor->fields[0]->ChangeValue("TST");
            editor->ApplyPreset(32852);
            // Accept checks and takes the fields; the id returned here only tells the page how the
            // editor ended. A refusal is passed on as a cancel, and the row count below then
            // fails.
            return editor->Accept() ? wxID_OK : wxID_CANCEL;
        };
        wind->Add();
        // This is the sheet's own list. The model's profile names are compared only after the
        // sheet has closed with OK.
        EXPECT_EQ(wind->list->GetItemCount(), static_cast<long>(profiles + 1));
        sheet->SelectPage(COptionsSheetPresenter::kWind);
        SavePicture(sheet, "model-options-wind-added");
        ran = true;
        EXPECT_TRUE(sheet->Accept());
    });
    // True means that the sheet was accepted and something changed; an OK without changes gives
    // false, as the next test shows.
    EXPECT_TRUE(RunModelOptionsSheet(frame_, app));
    EXPECT_TRUE(ran);
    EXPECT_EQ(app.Document().UndoCount(), undo + 1);
    const StringList& names = app.Document().Model().WindProfileNames;
    EXPECT_EQ(names.size(), profiles + 1);
    EXPECT_NE(std::find(names.begin(), names.end(), "TST"), names.end());
}

// Two runs on the same document: first an edit that is cancelled, then an OK with nothing edited.
// Both have to return false, leave the undo count alone and show no message.
TEST_F(ModelOptionsSheetTest, CancelAndAnUnchangedOkApplyNothing)
{
    SheetHook hook;
    CApplication& app = frame_->App();
    ModelFileCheckResult check;
    ASSERT_TRUE(app.Open((fs::path(QUARB_EXAMPLES_DIR) / "suspension-tower.quarb").string(), check));
    const std::size_t undo = app.Document().UndoCount();
    for (const bool ok : {false, true}) {
        // Queued anew in each pass, because each run of the sheet uses up one call. The run ends
        // within the same pass, so the reference to ok stays valid.
        wxTheApp->CallAfter([&] {
            CModelOptionsSheet* sheet = NewestTopLevel<CModelOptionsSheet>();
            ASSERT_NE(sheet, nullptr);
            // -10000 is the fallback handed to GetInt, so getting it back means that no position
            // is stored. One missing coordinate is enough for the default placement; with both
            // stored, the placement is not checked.
            if (Profile().GetInt("EditWindows", "LocationX", -10000) == -10000 ||
                Profile().GetInt("EditWindows", "LocationY", -10000) == -10000) {
                // No saved position: at the owner's top right.
                const wxRect owner = frame_->GetScreenRect();
                const wxRect placed = sheet->GetScreenRect();
                EXPECT_EQ(placed.GetTop(), owner.GetTop());
                EXPECT_EQ(placed.GetRight(), owner.GetRight());
            }
            if (ok) {
                EXPECT_TRUE(sheet->Accept());
            } else {
                // A real edit is needed here, otherwise the cancel would prove no more than the
                // unchanged OK does.
                sheet->PageAs<CGeneralPageWnd>(COptionsSheetPresenter::kGeneral)->towerId->ChangeValue("Changed");
                sheet->EndModal(wxID_CANCEL);
            }
        });
        EXPECT_FALSE(RunModelOptionsSheet(frame_, app));
    }
    EXPECT_EQ(app.Document().UndoCount(), undo);
    EXPECT_TRUE(hook.texts.empty());
}

// The wind profile editor on the record form's host: the focused field's hint in
// the host's hint area, a refusal's message with its field focused, and a
// preset through the host's controls.
TEST_F(ModelOptionsSheetTest, TheWindProfileEditorOnTheFormHost)
{
    SheetHook hook;
    OnSampleSheet([&](CModelOptionsSheet* sheet) {
        auto* wind = sheet->PageAs<CWindPageWnd>(COptionsSheetPresenter::kWind);
        sheet->SelectPage(COptionsSheetPresenter::kWind);
        // Set before wind->Add() at the end of this block, which opens the editor and so calls
        // this action.
        hook.onEditor = [&](wxDialog* dialog) {
            auto* editor = dynamic_cast<CWindProfileDlg*>(dialog);
            if (!editor) return wxID_CANCEL;
            EXPECT_EQ(editor->GetTitle(), "Add Wind Profile");
            editor->FocusField(6);
            EXPECT_EQ(editor->HintName()->GetLabel(), "Base elevation");
            EXPECT_TRUE(editor->Hint()->GetLabel().Contains("elevation at the supports"));
            // Both fields are emptied, yet the message is about the label and field 0 is current,
            // so the label is checked first.
            editor->fields[0]->ChangeValue("");
            editor->fields[1]->ChangeValue("");
            EXPECT_FALSE(editor->Accept());
            // Calling back() on an empty vector is undefined, so a missing message is compared as
            // an empty string and fails normally.
            EXPECT_EQ(hook.texts.empty() ? wxString() : hook.texts.back(), "Please enter a valid label");
            EXPECT_EQ(editor->CurrentField(), 0);
            // The label is typed before the preset. The preset has to leave "W9" alone while it
            // fills field 1 with 2.01 and field 5 with 15.
            editor->fields[0]->ChangeValue("W9");
            editor->ApplyPreset(32850);
            EXPECT_EQ(editor->fields[0]->GetValue(), "W9");
            EXPECT_EQ(editor->fields[1]->GetValue(), "2.01");
            EXPECT_EQ(editor->fields[5]->GetValue(), "15");
            SavePicture(editor, "model-options-wind-editor");
            // The values were checked in the editor itself, so no row has to be added.
            return wxID_CANCEL;
        };
        wind->Add();
    });
}

// The limit options on the record form's host: a refused value keeps the
// dialog with its field focused and its message shown; "Default" puts the
// table's values back.
TEST_F(ModelOptionsSheetTest, TheLimitOptionsOnTheFormHost)
{
    SheetHook hook;
    OnSampleSheet([&](CModelOptionsSheet* sheet) {
        auto* analysis = sheet->PageAs<CAnalysisPageWnd>(COptionsSheetPresenter::kAnalysis);
        sheet->SelectPage(COptionsSheetPresenter::kAnalysis);
        hook.onEditor = [&](wxDialog* dialog) {
            auto* editor = dynamic_cast<CLimitOptionsDlg*>(dialog);
            if (!editor) return wxID_CANCEL;
            EXPECT_EQ(editor->GetTitle(), "Limit Options");
            // Comparing with the count from before shows that this refusal gave exactly one
            // message, whatever was recorded earlier.
            const std::size_t shown = hook.texts.size();
            // Text that is no number, put in field 3 so that the focus has to land somewhere other
            // than the first field.
            editor->fields[3]->ChangeValue("x");
            EXPECT_FALSE(editor->Accept());
            EXPECT_EQ(hook.texts.size(), shown + 1);
            EXPECT_EQ(editor->CurrentField(), 3);
            wxWindow* reset = wxWindow::FindWindowByLabel("Default", editor);
            // An ASSERT would not compile here, because it returns without a value and this lambda
            // returns an int. Hence the EXPECT followed by the null check.
            EXPECT_NE(reset, nullptr);
            if (reset) {
                // The click is sent straight to the button's handlers, so the reset has been done
                // when ProcessWindowEvent returns and the fields can be read at once.
                wxCommandEvent click(wxEVT_BUTTON, reset->GetId());
                click.SetEventObject(reset);
                reset->ProcessWindowEvent(click);
            }
            EXPECT_EQ(editor->fields[0]->GetValue(), "0.10");
            // This field held the refused "x", so "10" shows that the reset replaces invalid text
            // too. For field 6 the default is an empty box.
            EXPECT_EQ(editor->fields[3]->GetValue(), "10");
            EXPECT_EQ(editor->fields[6]->GetValue(), "");
            SavePicture(editor, "model-options-limit-options");
            return wxID_CANCEL;
        };
        analysis->EditLimitOptions();
    });
}

// The bolt editor on the record form's host: a radio button's hint in the
// host's hint area, a preset's values and groups, a refused label focused and
// the groups read at OK.
TEST_F(ModelOptionsSheetTest, TheBoltEditorOnTheFormHost)
{
    SheetHook hook;
    OnSampleSheet([&](CModelOptionsSheet* sheet) {
        auto* bolts = sheet->PageAs<CBoltPageWnd>(COptionsSheetPresenter::kBolts);
        sheet->SelectPage(COptionsSheetPresenter::kBolts);
        const long rows = bolts->list->GetItemCount();
        hook.onEditor = [&](wxDialog* dialog) {
            auto* editor = dynamic_cast<CBoltDlg*>(dialog);
            if (!editor) return wxID_CANCEL;
            EXPECT_EQ(editor->GetTitle(), "Add Bolt");
            // The focus event is made by hand, so the hint can be tested without the radio button
            // getting the real input focus.
            wxFocusEvent focus(wxEVT_SET_FOCUS, editor->holes[1]->GetId());
            focus.SetEventObject(editor->holes[1]);
            editor->holes[1]->ProcessWindowEvent(focus);
            EXPECT_EQ(editor->HintName()->GetLabel(), "Punched holes");
            editor->ApplyPreset(32821);
            // This preset is the 5/8 bolt: 5 / 8 = 0.625. It also sets one button in each group,
            // the first for threads and the third for holes.
            EXPECT_EQ(editor->fields[1]->GetValue(), "0.625");
            EXPECT_TRUE(editor->threads[0]->GetValue());
            EXPECT_TRUE(editor->holes[2]->GetValue());
            // The preset had filled the label, so it is cleared again to get the refusal.
            editor->fields[0]->ChangeValue("");
            EXPECT_FALSE(editor->Accept());
            EXPECT_EQ(editor->CurrentField(), 0);
            editor->fields[0]->ChangeValue("TSTB");
            // Both picks differ from what the preset set. Radio buttons changed from code send no
            // event, so the new choices reach the row only if Accept reads the groups: threads[1]
            // becomes "N" in value 3 and holes[0] becomes "D" in value 7.
            editor->threads[1]->SetValue(true);
            editor->holes[0]->SetValue(true);
            SavePicture(editor, "model-options-bolt-editor");
            return editor->Accept() ? wxID_OK : wxID_CANCEL;
        };
        bolts->Add();
        EXPECT_EQ(bolts->list->GetItemCount(), rows + 1);
        // The presenter's rows are read while the sheet is still open, since the helper cancels
        // the sheet afterwards.
        const auto& page = sheet->Presenter().bolts;
        // The new bolt is found by its label, so its place in the list does not matter.
        const auto added = std::find_if(page.rows.begin(), page.rows.end(),
                                        [](const auto& row) { return row.values[0] == "TSTB"; });
        EXPECT_NE(added, page.rows.end());
        // The end iterator must not be dereferenced, so the values are compared only when the row
        // was found.
        if (added != page.rows.end()) {
            EXPECT_EQ(added->values[1], "0.625");
            EXPECT_EQ(added->values[3], "N");
            EXPECT_EQ(added->values[7], "D");
        }
    });
}

// The redundant editor on the record form's host: the label read only, a code
// picked refills the sections, and OK takes the lists' selections.
TEST_F(ModelOptionsSheetTest, TheRedundantEditorOnTheFormHost)
{
    SheetHook hook;
    OnSampleSheet([&](CModelOptionsSheet* sheet) {
        auto* redundants = sheet->PageAs<CRedundantPageWnd>(COptionsSheetPresenter::kRedundants);
        sheet->SelectPage(COptionsSheetPresenter::kRedundants);
        const long rows = redundants->list->GetItemCount();
        // Filled inside the editor action and compared after Add has returned, when the editor may
        // be gone.
        std::string label;
        std::string chosen;
        hook.onEditor = [&](wxDialog* dialog) {
            auto* editor = dynamic_cast<CRedundantDlg*>(dialog);
            if (!editor) return wxID_CANCEL;
            EXPECT_EQ(editor->GetTitle(), "Add Redundant");
            EXPECT_FALSE(editor->label->IsEditable());
            // The editor supplies this label itself. The test takes it as it is and expects the
            // same text in the new row.
            label = ToCoreText(editor->label->GetValue());
            EXPECT_FALSE(label.empty());
            // Each code has to give a filled section list with its first entry selected. The loop
            // ends on code 0, so the section picked below comes from that code's list.
            for (const int code : {1, 0}) {
                editor->code->SetSelection(code);
                // SetSelection sends no event, so the pick is sent by hand with the chosen index,
                // as a user's choice would arrive.
                wxCommandEvent pick(wxEVT_COMBOBOX, editor->code->GetId());
                pick.SetEventObject(editor->code);
                pick.SetInt(code);
                editor->code->ProcessWindowEvent(pick);
                EXPECT_GT(editor->section->GetCount(), 0u) << code;
                EXPECT_EQ(editor->section->GetSelection(), 0) << code;
            }
            EXPECT_GT(editor->section->GetCount(), 1u);
            // The refill selects entry 0, so entry 1 is picked to show that OK takes the list's
            // selection and not the default.
            editor->section->SetSelection(1);
            chosen = ToCoreText(editor->section->GetString(1));
            editor->material->SetSelection(0);
            SavePicture(editor, "model-options-redundant-editor");
            return editor->Accept() ? wxID_OK : wxID_CANCEL;
        };
        redundants->Add();
        EXPECT_EQ(redundants->list->GetItemCount(), rows + 1);
        const auto& page = sheet->Presenter().redundants;
        // Calling back() on an empty vector is undefined, so this has to stop first.
        ASSERT_FALSE(page.rows.empty());
        // Add appends, so the new row is the last one. Its third value is "1" for the first
        // material entry.
        EXPECT_EQ(page.rows.back().values, (std::array<std::string, 3>{label, chosen, "1"}));
    });
}

// The member profile editor on the record form's host: the row's values shown (an entry the lists lack
// kept in its box), each field's hint, a refused label, a typed kl/r, a picked
// leg, family and availability, and the line the row writes.
TEST_F(ModelOptionsSheetTest, TheMemberProfileEditor)
{
    SheetHook hook;
    OnSampleSheet([&](CModelOptionsSheet* sheet) {
        auto* profiles = sheet->PageAs<CDesignProfilePageWnd>(COptionsSheetPresenter::kProfiles);
        sheet->SelectPage(COptionsSheetPresenter::kProfiles);
        // Fatal, because the steps below select rows 0 and 1 by number and the later row numbers
        // build on this count.
        ASSERT_EQ(profiles->list->GetItemCount(), 2);
        // Edit opens the selected row, here the second one, DLEG.
        profiles->list->SetSelectedItems({1});
        std::string familyChosen;
        hook.onEditor = [&](wxDialog* dialog) {
            auto* editor = dynamic_cast<CDesignProfileDlg*>(dialog);
            if (!editor) return wxID_CANCEL;
            EXPECT_EQ(editor->GetTitle(), "Edit Member Profile");
            EXPECT_EQ(editor->label->GetValue(), "DLEG");
            EXPECT_EQ(editor->stress->GetValue(), "0.95");
            EXPECT_EQ(editor->klr->GetValue(), "120");
            // 4 and the 0.3125 below are not among the list entries checked further down, while
            // the kl/r value 120 is. The boxes therefore have to show text that no entry matches.
            EXPECT_EQ(editor->leg->GetValue(), "4");
            EXPECT_EQ(editor->th->GetValue(), "0.3125");
            EXPECT_TRUE(editor->family->GetStringSelection().StartsWith("ESE - "));
            EXPECT_EQ(editor->availability->GetStringSelection(), "1");
            // The lists in order, the blank entry first; typing is taken.
            const std::vector<std::pair<wxComboBox*, std::vector<wxString>>> lists = {
                {editor->klr, {" ", "120", "150", "200", "250"}},
                {editor->leg, {" ", "1.5", "1.75", "2.0", "2.5"}},
                {editor->th, {" ", "0.125", "0.1875", "0.25"}}};
            for (const auto& [box, items] : lists) {
                EXPECT_FALSE(box->HasFlag(wxCB_READONLY));
                std::vector<wxString> shown;
                for (unsigned n = 0; n < box->GetCount(); ++n) shown.push_back(box->GetString(n));
                EXPECT_EQ(shown, items);
            }
            const std::vector<std::pair<wxWindow*, wxString>> hints = {
                {editor->label, "Label"}, {editor->stress, "Stress"}, {editor->klr, "kl/r"},
                {editor->leg, "Leg"},     {editor->th, "Th"},         {editor->family, "Section"},
                {editor->availability, "Availability"}};
            // Each control gets its own focus event, and the hint name has to change with every
            // one of them.
            for (const auto& [control, name] : hints) {
                wxFocusEvent focus(wxEVT_SET_FOCUS, control->GetId());
                focus.SetEventObject(control);
                control->ProcessWindowEvent(focus);
                EXPECT_EQ(editor->HintName()->GetLabel(), name);
            }
            editor->label->ChangeValue("");
            const std::size_t messages = hook.texts.size();
            EXPECT_FALSE(editor->Accept());
            EXPECT_EQ(hook.texts.size(), messages + 1);
            EXPECT_EQ(editor->CurrentField(), 0);
            editor->label->ChangeValue("DLEG2");
            editor->klr->ChangeValue("175");
            // The blank entry is index 0, so index 4 is "2.5", the Leg value expected in the
            // written line.
            editor->leg->SetSelection(4);
            // The next family is picked relative to the current one, so the test does not depend
            // on where ESE stands in the list.
            const int ese = editor->family->GetSelection();
            editor->family->SetSelection(ese + 1);
            familyChosen = ToCoreText(editor->family->GetString(static_cast<unsigned>(ese + 1)));
            // Entry 2 is what the written line shows as "Avail = 2".
            editor->availability->SetSelection(2);
            SavePicture(editor, "model-options-profile-editor");
            return editor->Accept() ? wxID_OK : wxID_CANCEL;
        };
        profiles->Edit();
        // A reference, not a copy: the same name shows the third row after the Add further down.
        const auto& page = sheet->Presenter().profiles;
        ASSERT_EQ(page.rows.size(), 2u);
        // The list shows a code followed by more text, as in "ESE - ", while the row stores the
        // code alone, so the picked text is reduced in the same way before the comparison.
        const std::string family = CDesignProfileEditorPresenter::FamilyCode(familyChosen);
        // Label, family, kl/r, availability and leg are the new values. Stress 0.95 and Th 0.3125
        // were not touched and have to come through as they were.
        EXPECT_EQ(CDesignProfileOptionsPresenter::FormatRow(page.rows[1].values),
                  "Profile = DLEG2; SectionFamily = " + family +
                      "; Stress = 0.95; klr = 175; Avail = 2; Leg = 2.5; Th = 0.3125;");

        // Add copies the selected row without its label.
        profiles->list->SetSelectedItems({0});
        // Replaces the action used for Edit. Both commands open the same dialog class, and only
        // the title and the starting values tell them apart.
        hook.onEditor = [&](wxDialog* dialog) {
            auto* editor = dynamic_cast<CDesignProfileDlg*>(dialog);
            if (!editor) return wxID_CANCEL;
            EXPECT_EQ(editor->GetTitle(), "Add Member Profile");
            EXPECT_EQ(editor->label->GetValue(), "");
            EXPECT_EQ(editor->klr->GetValue(), "250");
            EXPECT_EQ(editor->leg->GetValue(), "0");
            // The label is the only field typed, so the other values in the line expected below
            // come from the copied row.
            editor->label->ChangeValue("D2");
            return editor->Accept() ? wxID_OK : wxID_CANCEL;
        };
        profiles->Add();
        // The copy is appended as row 2, and the check is fatal because that row is indexed next.
        ASSERT_EQ(page.rows.size(), 3u);
        EXPECT_EQ(CDesignProfileOptionsPresenter::FormatRow(page.rows[2].values),
                  "Profile = D2; SectionFamily = ESE; Stress = 1.0; klr = 250; Avail = 1; Leg = 0; Th = 0.1875;");
    });
}
