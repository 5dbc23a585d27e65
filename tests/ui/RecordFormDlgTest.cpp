// The generic record dialog host: it lays out a field table (a control per
// field, the hint of the focused field), shows the form and reads it back,
// refuses OK on the first failing field with its message and the focus there,
// fills joint fields from picks in turn, and applies the one edit to the open
// model through the application.
#include "FrameTests.h"
#include "LayoutCheck.h"
#include "WindowTests.h"
#include "records/RecordTables.h"
#include "records/ui/RecordFormDlg.h"
#include "ui/controls/SmallControls.h"
#include "modelfile/LineKinds.h"
#include "support/FakeServices.h"
#include "support/SmallModels.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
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

// A table's groups: each field that opens one starts a titled box that holds it
// and the fields after it on its page up to the next group; the fields before a
// page's first group, and a page without groups, stand outside any box. Each
// field's label, control and Pick button are the box's, readable in it.
TEST_F(RecordFormDlgTest, GroupsHoldTheirFieldsUnderTheirTitles)
{
    FailOnWxAssertions();
    ScopedFakeServices services;
    const auto field = [](const std::string& label, FieldKind kind, int page, const std::string& group,
                          unsigned flags = 0) {
        FieldSpec spec;
        spec.key = label;
        spec.label = label;
        spec.kind = kind;
        spec.rule.allowEmpty = true;
        spec.page = page;
        spec.flags = flags;
        spec.group = group;
        if (kind == FieldKind::Choice) spec.items = {"ASTM", "CSA"};
        return spec;
    };
    RecordFormSpec table;
    table.title = "Grouped";
    table.pages = {"General", "Members"};
    table.fields = {field("Label", FieldKind::Label, 0, ""),
                    field("Top height", FieldKind::Number, 0, "Dimensions"),
                    field("Bottom height of the extension below", FieldKind::Number, 0, ""),
                    field("Code", FieldKind::Choice, 0, "Main Leg"),
                    field("Joint", FieldKind::Joint, 0, "", kFieldPicksJoint),
                    field("Code", FieldKind::Choice, 0, "Diagonal"),
                    field("Count", FieldKind::Integer, 1, ""),
                    field("Length", FieldKind::Number, 1, "Braces"),
                    field("Width", FieldKind::Number, 1, "")};
    struct Expected {
        std::size_t field;
        const char* group;  // "" outside any box
    };
    const Expected cases[] = {{0, ""},         {1, "Dimensions"}, {2, "Dimensions"}, {3, "Main Leg"}, {4, "Main Leg"},
                              {5, "Diagonal"}, {6, ""},           {7, "Braces"},     {8, "Braces"}};
    CRecordForm form(table);
    CRecordFormDlg dialog(frame_, form, "");
    dialog.Show();
    for (const Expected& expected : cases) {
        SCOPED_TRACE(testing::Message() << "field " << expected.field);
        wxStaticBox* box = dialog.Group(expected.field);
        wxWindow* parent = box ? static_cast<wxWindow*>(box) : dialog.Page(table.fields[expected.field].page);
        EXPECT_EQ(box ? box->GetLabel().ToStdString() : std::string(), expected.group);
        EXPECT_EQ(dialog.FieldParent(expected.field), parent);
        EXPECT_EQ(dialog.Control(expected.field)->GetParent(), parent);
        ASSERT_NE(dialog.FieldLabel(expected.field), nullptr);
        EXPECT_EQ(dialog.FieldLabel(expected.field)->GetParent(), parent);
    }
    // The Pick button of a grouped joint field is its box's too.
    int picks = 0;
    for (wxWindow* child : dialog.Group(4)->GetChildren())
        if (auto* button = dynamic_cast<wxButton*>(child); button && button->GetLabel() == "Pick") ++picks;
    EXPECT_EQ(picks, 1);

    // Each page looked at: every title whole, every label whole within its box
    // and below the title.
    for (int page = 0; page < 2; ++page) {
        dialog.Book()->SetSelection(static_cast<std::size_t>(page));
        Settle(5);
        for (const Expected& expected : cases) {
            if (table.fields[expected.field].page != page || !dialog.Group(expected.field)) continue;
            SCOPED_TRACE(testing::Message() << "field " << expected.field);
            const wxRect frame = dialog.Group(expected.field)->GetScreenRect();
            EXPECT_TRUE(frame.Contains(dialog.FieldLabel(expected.field)->GetScreenRect()));
            EXPECT_TRUE(frame.Contains(dialog.Control(expected.field)->GetScreenRect()));
        }
        const std::vector<std::string> faults = layout_check::LayoutFaults(&dialog);
        EXPECT_TRUE(faults.empty()) << layout_check::FaultList(faults);
    }

    // The grouped fields mirror the form both ways.
    dialog.ReadControls();
    auto* top = dynamic_cast<wxTextCtrl*>(dialog.Control(1));
    ASSERT_NE(top, nullptr);
    top->ChangeValue("3.5");
    dialog.ReadControls();
    EXPECT_EQ(form.Text(1), "3.5");
    form.SetText(7, "12");
    dialog.ShowForm();
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog.Control(7))->GetValue(), "12");

    // A control added beside a grouped field is made on the field's parent.
    auto* arrows = new wxButton(dialog.FieldParent(2), wxID_ANY, "<>", wxDefaultPosition, wxDefaultSize,
                                wxBU_EXACTFIT);
    dialog.AddBeside(2, arrows);
    dialog.Layout();
    Settle(5);
    dialog.Book()->SetSelection(0);
    Settle(5);
    EXPECT_TRUE(dialog.Group(2)->GetScreenRect().Contains(arrows->GetScreenRect()));
}

// The layout check finds a group box cut narrower than its title, and a
// label cut within its box.
TEST(LayoutCheckOfGroups, FindsACutTitleAndACutLabel)
{
    struct Case {
        const char* name;
        int boxWidth;
        int labelWidth;     // 0: its best width
        const char* fault;  // "" none
    };
    const Case cases[] = {{"whole", 400, 0, ""},
                          {"narrow box", 60, 0, "narrower than its title"},
                          {"cut label", 400, 8, "smaller than its label"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* dialog = new wxDialog(nullptr, wxID_ANY, "Groups");
        auto* box = new wxStaticBox(dialog, wxID_ANY, "Main Leg and its diagonal members", wxPoint(10, 10),
                                    wxSize(c.boxWidth, 120));
        auto* label = new wxStaticText(box, wxID_ANY, "Code", wxPoint(8, 30), wxDefaultSize, wxST_NO_AUTORESIZE);
        label->SetSize(c.labelWidth ? c.labelWidth : label->GetBestSize().x, label->GetBestSize().y);
        // A second child keeps the dialog from stretching its only child over itself.
        new wxButton(dialog, wxID_OK, "OK", wxPoint(10, 140));
        dialog->SetSize(460, 220);
        dialog->Show();
        Settle(5);
        std::string all;
        for (const std::string& fault : layout_check::LayoutFaults(dialog)) all += fault + "\n";
        if (*c.fault)
            EXPECT_NE(all.find(c.fault), std::string::npos) << all;
        else
            EXPECT_EQ(all, "");
        dialog->Destroy();
        Settle(2);
    }
}
