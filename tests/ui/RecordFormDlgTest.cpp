// The generic record dialog host: it lays out a field table (a control per
// field, the hint of the focused field), shows the form and reads it back,
// refuses OK on the first failing field with its message and the focus there,
// fills joint fields from picks in turn, and applies the one edit to the open
// model through the application.
#include "FrameTests.h"
#include "WindowTests.h"
#include "records/RecordTables.h"
#include "records/ui/RecordFormDlg.h"
#include "ui/controls/SmallControls.h"
#include "modelfile/LineKinds.h"
#include "support/FakeServices.h"
#include "support/SmallModels.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <filesystem>
#include <fstream>

namespace {

class RecordFormDlgTest : public FrameTest {};

wxTextCtrl* Edit(CRecordFormDlg& dialog, const CRecordForm& form, const std::string& key, int element = 0)
{
    return dynamic_cast<wxTextCtrl*>(dialog.Control(static_cast<std::size_t>(form.FindField(key, element))));
}

} // namespace

TEST_F(RecordFormDlgTest, ControlsMirrorTheFormAndOkRefusesTheFirstFailingField)
{
    ScopedFakeServices services;
    CRecordForm form(JointFormSpec());
    form.Read("Joint = 12; ICD = 4; X = 10.5; Y = 10.5; Z = 60; /leg joint");
    CRecordFormDlg dialog(frame_, form, "RecordFormTest");
    ASSERT_EQ(form.FieldCount(), 10u);
    // A control per field, of its kind, showing the line's values.
    EXPECT_EQ(Edit(dialog, form, "Joint")->GetValue(), "12");
    auto* icd = dynamic_cast<wxChoice*>(dialog.Control(static_cast<std::size_t>(form.FindField("ICD"))));
    ASSERT_NE(icd, nullptr);
    EXPECT_EQ(icd->GetCount(), 7u);
    EXPECT_EQ(icd->GetSelection(), 3);
    EXPECT_EQ(Edit(dialog, form, "/")->GetValue(), "leg joint");

    // Typed values go back into the form: feet and inches become feet.
    Edit(dialog, form, "X")->ChangeValue("10:6");
    icd->SetSelection(0);
    dialog.ReadControls();
    ASSERT_FALSE(form.Validate());
    EXPECT_EQ(form.BuildLine(), "Joint = 12; X = 10.5; Y = 10.5; Z = 60; /leg joint");

    // The first failing field gets the focus and its message; the dialog stays.
    dialog.Show();
    Edit(dialog, form, "Y")->ChangeValue("abc");
    Edit(dialog, form, "Z")->ChangeValue("xyz");
    EXPECT_FALSE(dialog.Accept());
    EXPECT_EQ(services.messages.Texts(), std::vector<std::string>{"Please enter a valid number."});
    EXPECT_EQ(dialog.CurrentField(), form.FindField("Y"));
    // The hint area shows the focused field's hint: its name in bold, its text beneath.
    EXPECT_EQ(dialog.HintName()->GetLabel(), "Y");
    EXPECT_TRUE(dialog.HintName()->IsBold());
    EXPECT_TRUE(dialog.Hint()->GetLabel().StartsWith("Enter the Y coordinate"));
    EXPECT_FALSE(dialog.Hint()->IsBold());
}

TEST_F(RecordFormDlgTest, PicksFillTheJointFieldsInTurn)
{
    ScopedFakeServices services;
    CRecordForm form(PlateFormSpec());
    CRecordFormDlg dialog(frame_, form, "RecordFormTest");
    dialog.Show();
    dialog.FocusField(static_cast<std::size_t>(form.FindField("Plate", 1)));
    for (int label : {101, 102, 103}) dialog.PickJoint(label);
    EXPECT_EQ(Edit(dialog, form, "Plate", 1)->GetValue(), "101");
    EXPECT_EQ(Edit(dialog, form, "Plate", 2)->GetValue(), "102");
    EXPECT_EQ(Edit(dialog, form, "Plate", 3)->GetValue(), "103");
    EXPECT_EQ(dialog.CurrentField(), form.FindField("Plate", 4));
    // A plate ignores a pick while its comment has the focus.
    dialog.FocusField(static_cast<std::size_t>(form.FindField("/")));
    dialog.PickJoint(7);
    EXPECT_EQ(Edit(dialog, form, "Plate", 4)->GetValue(), "");
    EXPECT_EQ(Edit(dialog, form, "Plate", 1)->GetValue(), "101");
    dialog.ReadControls();
    EXPECT_FALSE(form.Validate());
    EXPECT_EQ(form.BuildLine(), "Plate = 101,102,103;");
}

TEST_F(RecordFormDlgTest, OkAppliesTheOneEditToTheOpenModel)
{
    const std::filesystem::path path = TempPath("panel.quarb");
    std::ofstream(path, std::ios::binary) << kTensionOnlyPanel;
    ASSERT_TRUE(frame_->OpenModel(path.string()));
    RecordPlace place;
    frame_->Document().GetFileStrings(1, kSectionSupport, place.lines);
    ASSERT_EQ(place.lines.size(), 4u);
    place.row = 2;
    place.body = 1;
    CRecordForm form(SupportFormSpec());

    // The dialog runs through the joint picking loop; a timer plays the user.
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<CRecordFormDlg*>(window);
            if (!dialog || !dialog->IsShown()) continue;
            timer.Stop();
            Edit(*dialog, form, "Tz")->ChangeValue("2.5");
            dialog->Accept();
            return;
        }
    });
    timer.Start(50);
    EXPECT_TRUE(RunRecordForm(frame_, frame_->App(), frame_->View(), form, place, "RecordFormTest"));
    timer.Stop();
    StringList after;
    frame_->Document().GetFileStrings(1, kSectionSupport, after);
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[2], "Support = 3; Type = SpecDef; TY = 0; Tz = 2.5;");
    EXPECT_EQ(after[3], place.lines[3]);
    EXPECT_TRUE(frame_->Document().IsModified());
    std::filesystem::remove(path);
}
