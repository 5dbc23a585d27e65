// The generic record dialog host: it lays out a field table (a control per
// field, the hint of the focused field), shows the form and reads it back,
// refuses OK on the first failing field with its message and the focus there,
// fills joint fields from picks in turn, and applies the one edit to the open
// model through the application.
#include "FrameTests.h"
#include "LayoutCheck.h"
#include "WindowTests.h"
#include "footing/FootingForm.h"
#include "records/RecordTables.h"
#include "records/ui/RecordFormDlg.h"
#include "ui/CoreText.h"
#include "ui/DrawEmf.h"
#include "ui/controls/SmallControls.h"
#include "modelfile/LineKinds.h"
#include "support/FakeServices.h"
#include "support/SmallModels.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/dialog.h>
#include <wx/panel.h>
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

namespace {

// A form of two pages as a tool window uses the host: units, window ids, a
// picture per page that follows the focus, and a rule per field.
FieldSpec ToolField(const char* key, const char* label, FieldKind kind, const char* defaultText, int page = 0)
{
    FieldSpec field;
    field.key = key;
    field.label = label;
    field.kind = kind;
    field.defaultText = defaultText;
    field.page = page;
    return field;
}

RecordFormSpec ToolPagesSpec()
{
    RecordFormSpec tool;
    tool.title = "Tool";
    tool.pages = {"Loads", "Stub"};
    FieldSpec uplift = ToolField("Uplift", "Uplift", FieldKind::Number, "290");
    uplift.unit = "kips";
    uplift.windowId = 2022;
    FieldSpec depth = ToolField("Depth", "Depth:", FieldKind::Number, "12");
    depth.unit = "ft";
    depth.flags = kFieldFeetInches;
    // A unit in a group box stands in the box with its field.
    depth.group = "Dimensions";
    FieldSpec count = ToolField("Count", "Count", FieldKind::Integer, "8", 1);
    FieldSpec code = ToolField("Code", "Code", FieldKind::Choice, "ESE", 1);
    code.items = {"ESE", "ESW"};
    code.windowId = 1282;
    FieldSpec railing = ToolField("Railing", "Railing", FieldKind::Check, "", 1);
    // A field checked by a footing tool's own rule and messages.
    FieldSpec cone = ToolField("Cone", "Soil cone", FieldKind::Number, "30");
    cone.ownCheck = [](const std::string& text, StringList& messages) {
        AppendRefusals(FootingRangeRule("Invalid value found in Soil Cone field", true, 0.0, 45.0,
                                        "Invalid value found in Soil Cone field (valid range = 0 - 45)"),
                       text, {}, messages);
    };
    // A tool's drop-down list.
    FieldSpec plateDepth = ToolField("PlateDepth", "Plate depth", FieldKind::Choice, "3", 1);
    plateDepth.items = {"2.5", "3", "4"};
    plateDepth.flags = kFieldDropList;
    plateDepth.windowId = 2042;
    tool.fields = {uplift, depth, count, code, railing, cone, plateDepth};
    // Page 0 shows 355 while Depth has the focus, 350 otherwise; page 1 shows 351.
    tool.pagePicture = [](const CRecordForm& form, int page) {
        return page == 0 && form.FocusedField() == 1 ? 355 : 350 + page;
    };
    return tool;
}

} // namespace

TEST_F(RecordFormDlgTest, ChangeHookHearsEveryKeystrokeWithTheTextInTheForm)
{
    ScopedFakeServices services;
    CRecordForm form(ToolPagesSpec());
    CRecordFormDlg dialog(frame_, form, "");
    std::vector<std::pair<std::size_t, std::string>> heard;
    dialog.SetChangeHook([&](std::size_t field) {
        heard.emplace_back(field, form.Text(field));
        // A hook may change another field: the host shows it, and that is no change.
        if (field == 0) form.SetText(2, form.Text(0) + "0");
    });
    dialog.Show();
    auto* uplift = dynamic_cast<wxTextCtrl*>(dialog.Control(0));
    ASSERT_NE(uplift, nullptr);
    uplift->ChangeValue("");
    for (const char* key : {"1", "2", "."}) uplift->AppendText(key);
    using Heard = std::vector<std::pair<std::size_t, std::string>>;
    EXPECT_EQ(heard, (Heard{{0, "1"}, {0, "12"}, {0, "12."}}));
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog.Control(2))->GetValue(), "12.0");
    // A key typed within the text: the edit keeps its caret after it.
    uplift->SetInsertionPoint(1);
    uplift->WriteText("5");
    EXPECT_EQ(heard.back(), (std::pair<std::size_t, std::string>{0, "152."}));
    EXPECT_EQ(uplift->GetInsertionPoint(), 2);

    // A pick from a list and a check box's click, each with its text in the form.
    heard.clear();
    auto* code = dynamic_cast<wxComboBox*>(dialog.Control(3));
    ASSERT_NE(code, nullptr);
    code->SetSelection(1);
    wxCommandEvent picked(wxEVT_COMBOBOX, code->GetId());
    picked.SetEventObject(code);
    code->GetEventHandler()->ProcessEvent(picked);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), (std::pair<std::size_t, std::string>{3, "ESW"}));
    auto* railing = dynamic_cast<wxCheckBox*>(dialog.Control(4));
    ASSERT_NE(railing, nullptr);
    railing->SetValue(true);
    wxCommandEvent clicked(wxEVT_CHECKBOX, railing->GetId());
    clicked.SetEventObject(railing);
    railing->GetEventHandler()->ProcessEvent(clicked);
    EXPECT_EQ(heard.back(), (std::pair<std::size_t, std::string>{4, "1"}));

    // Filling the controls from the form is no user's change.
    heard.clear();
    form.SetText(0, "7");
    form.SetText(3, "ESE");
    dialog.ShowForm();
    EXPECT_EQ(uplift->GetValue(), "7");
    EXPECT_TRUE(heard.empty());
}

TEST_F(RecordFormDlgTest, CheckAllListsEveryRefusalAndOkFocusesTheFirst)
{
    ScopedFakeServices services;
    CRecordForm form(ToolPagesSpec());
    CRecordFormDlg dialog(frame_, form, "");
    dialog.SetCheckAll();
    ASSERT_NE(dialog.RefusalList(), nullptr);
    dialog.Show();
    auto edit = [&](std::size_t i) { return dynamic_cast<wxTextCtrl*>(dialog.Control(i)); };
    auto rows = [&] {
        std::vector<std::string> texts;
        for (const wxString& row : dialog.RefusalList()->GetStrings()) texts.push_back(ToCoreText(row));
        return texts;
    };
    EXPECT_TRUE(rows().empty());
    struct Case {
        const char* uplift;
        const char* depth;
        const char* count;
        std::vector<std::string> listed;  // in field order, whatever the order of typing
    };
    const Case cases[] = {
        {"abc", "0", "8", {"Uplift: Please enter a valid number.", "Depth: Please enter a non-zero number."}},
        {"290", "0", "2.5", {"Depth: Please enter a non-zero number.", "Count: Please enter a valid non-negative integer."}},
        {"290", "12:6", "8", {}},  // feet and inches pass and stay as typed until OK
        {"", "12", "8", {"Uplift: Please enter a value"}},
    };
    auto* cone = edit(5);
    for (const Case& k : cases) {
        // Typed last field first: the list still follows the fields' order.
        edit(2)->SetValue(k.count);
        edit(1)->SetValue(k.depth);
        edit(0)->SetValue(k.uplift);
        EXPECT_EQ(rows(), k.listed) << k.uplift << " " << k.depth << " " << k.count;
    }
    EXPECT_EQ(edit(1)->GetValue(), "12");
    // A field's own check lists its own messages as they are, after the fields before it.
    cone->SetValue("-5");
    EXPECT_EQ(rows(), (std::vector<std::string>{"Uplift: Please enter a value", "Invalid value found in Soil Cone field",
                                                 "Invalid value found in Soil Cone field (valid range = 0 - 45)"}));
    cone->SetValue("45");

    // OK refuses without a message box and focuses the first refused field,
    // on its page.
    edit(0)->SetValue("290");
    edit(2)->SetValue("x");
    EXPECT_FALSE(dialog.Accept());
    EXPECT_TRUE(services.messages.Texts().empty());
    EXPECT_EQ(dialog.CurrentField(), 2);
    EXPECT_EQ(dialog.Book()->GetSelection(), 1);
    edit(2)->SetValue("8");
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(dialog.Accept());
}

TEST_F(RecordFormDlgTest, UnitsIdsDropListsAndAPicturePerPage)
{
    ScopedFakeServices services;
    CRecordForm form(ToolPagesSpec());
    CRecordFormDlg dialog(frame_, form, "");
    dialog.Show();
    // The unit stands right of its control, on its row; a field without one has none.
    struct Unit {
        std::size_t field;
        const char* text;
    };
    for (const Unit& u : {Unit{0, "kips"}, Unit{1, "ft"}}) {
        ASSERT_NE(dialog.Unit(u.field), nullptr) << u.text;
        EXPECT_EQ(dialog.Unit(u.field)->GetLabel(), u.text);
        const wxRect control = dialog.Control(u.field)->GetRect();
        const wxRect unit = dialog.Unit(u.field)->GetRect();
        EXPECT_GE(unit.x, control.GetRight()) << u.text;
        EXPECT_TRUE(unit.y < control.GetBottom() && unit.GetBottom() > control.y) << u.text;
        EXPECT_EQ(dialog.Unit(u.field)->GetParent(), dialog.Control(u.field)->GetParent()) << u.text;
    }
    EXPECT_EQ(dialog.Unit(2), nullptr);
    // Controls carry their window ids.
    EXPECT_EQ(dialog.FindWindow(2022), dialog.Control(0));
    EXPECT_EQ(dialog.FindWindow(1282), dialog.Control(3));
    // Each page's picture beside its own fields, following the focus.
    ASSERT_NE(dialog.PagePicture(0), nullptr);
    ASSERT_NE(dialog.PagePicture(1), nullptr);
    EXPECT_EQ(dialog.PagePicture(0)->GetParent(), dialog.Page(0));
    EXPECT_EQ(dialog.PagePicture(1)->GetParent(), dialog.Page(1));
    EXPECT_EQ(dialog.PagePicture(0)->EmfId(), 350);
    EXPECT_EQ(dialog.PagePicture(1)->EmfId(), 351);
    dialog.FocusField(1);
    wxFocusEvent focused(wxEVT_SET_FOCUS, dialog.Control(1)->GetId());
    focused.SetEventObject(dialog.Control(1));
    dialog.Control(1)->GetEventHandler()->ProcessEvent(focused);
    EXPECT_EQ(dialog.PagePicture(0)->EmfId(), 355);
    EXPECT_EQ(dialog.PagePicture(1)->EmfId(), 351);
    // A drop-down list: picked, it goes into the form; the form's text and
    // items come back into it.
    auto* plate = dynamic_cast<wxChoice*>(dialog.FindWindow(2042));
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate, dialog.Control(6));
    EXPECT_EQ(plate->GetStringSelection(), "3");
    plate->SetSelection(2);
    wxCommandEvent picked(wxEVT_CHOICE, plate->GetId());
    picked.SetEventObject(plate);
    plate->GetEventHandler()->ProcessEvent(picked);
    EXPECT_EQ(form.Text(6), "4");
    form.SetText(6, "2.5");
    dialog.ShowForm();
    EXPECT_EQ(plate->GetStringSelection(), "2.5");
    form.SetItems(6, {"5", "6"});
    form.SetText(6, "6");
    dialog.ShowForm();
    EXPECT_EQ(plate->GetCount(), 2u);
    EXPECT_EQ(plate->GetStringSelection(), "6");
    dialog.ReadControls();
    EXPECT_EQ(form.Text(6), "6");
    // A form without page pictures has none.
    CRecordForm joint(JointFormSpec());
    CRecordFormDlg plain(frame_, joint, "");
    EXPECT_EQ(plain.PagePicture(0), nullptr);
    ExpectLaidOut(&dialog, "record_form_tool_pages");
}

// A tool's window on the host: no OK, Cancel or hint area; a page of the
// window's own after the form's pages, a strip across the window under them,
// and pictures of the form's own size with their window ids.
TEST_F(RecordFormDlgTest, ToolWindowHasItsOwnPageStripAndPictures)
{
    FailOnWxAssertions();
    ScopedFakeServices services;
    RecordFormSpec table = ToolPagesSpec();
    table.pictureSize = {260, 240};
    table.pagePictureIds = {1301, 0};
    CRecordForm form(table);
    CRecordFormDlg tool(frame_, form, "", RecordFormHostMode::ToolWindow);
    auto* own = new wxPanel(tool.Book());
    auto* list = new wxListBox(own, wxID_ANY, wxDefaultPosition, wxSize(300, 200));
    own->SetSizer(new wxBoxSizer(wxVERTICAL));
    own->GetSizer()->Add(list, 1, wxEXPAND);
    tool.AddOwnPage(own, "Details");
    auto* strip = new wxStaticBoxSizer(wxHORIZONTAL, &tool, "Results");
    auto* result = new wxStaticText(strip->GetStaticBox(), 1302, "Uplift = 0.500");
    strip->Add(result, 0, wxALL, 4);
    tool.AddStrip(strip);
    tool.Show();
    Settle(5);

    // No OK, Cancel or hint area; the window is of a fixed size.
    EXPECT_EQ(tool.FindWindow(wxID_OK), nullptr);
    EXPECT_EQ(tool.FindWindow(wxID_CANCEL), nullptr);
    EXPECT_EQ(tool.HintName(), nullptr);
    EXPECT_EQ(tool.Hint(), nullptr);
    EXPECT_FALSE(tool.HasFlag(wxRESIZE_BORDER));
    EXPECT_EQ(tool.Mode(), RecordFormHostMode::ToolWindow);
    // Focusing fields (and their hints) works without the hint area.
    tool.FocusField(1);
    tool.ShowHintText("Depth=The depth.");

    // The form's pages keep their numbers; the own page comes after them.
    ASSERT_EQ(tool.Book()->GetPageCount(), 3u);
    EXPECT_EQ(tool.Book()->GetPage(0), tool.Page(0));
    EXPECT_EQ(tool.Book()->GetPage(1), tool.Page(1));
    EXPECT_EQ(tool.Book()->GetPage(2), own);
    EXPECT_EQ(tool.Book()->GetPageText(2), "Details");
    tool.FocusField(3);
    EXPECT_EQ(tool.Book()->GetSelection(), 1);

    // The strip spans the window under the pages.
    const wxRect book = tool.Book()->GetRect();
    const wxRect box = strip->GetStaticBox()->GetRect();
    EXPECT_GE(box.y, book.GetBottom());
    EXPECT_GE(box.width, book.width - 16);
    EXPECT_EQ(tool.FindWindow(1302), result);

    // Pictures of the form's own size, with their ids where given.
    for (int page = 0; page < 2; ++page) {
        ASSERT_NE(tool.PagePicture(page), nullptr);
        EXPECT_EQ(tool.PagePicture(page)->GetSize(), tool.FromDIP(wxSize(260, 240))) << page;
    }
    EXPECT_EQ(tool.FindWindow(1301), tool.PagePicture(0));
    EXPECT_NE(tool.PagePicture(1)->GetId(), 1301);
    // The host's own size without one.
    CRecordForm plainForm(ToolPagesSpec());
    CRecordFormDlg plain(frame_, plainForm, "");
    EXPECT_EQ(plain.PagePicture(0)->GetSize(), wxSize(200, 200));
    EXPECT_NE(plain.FindWindow(wxID_OK), nullptr);
    EXPECT_NE(plain.HintName(), nullptr);

    // A button of the tool's own, in a row at the bottom.
    wxButton* run = tool.AddButton("Run");
    ASSERT_NE(run, nullptr);
    tool.Layout();
    EXPECT_GE(run->GetRect().y, strip->GetStaticBox()->GetRect().GetBottom());

    // A keystroke still reaches the hook, and the own page is no field's.
    std::vector<std::size_t> heard;
    tool.SetChangeHook([&](std::size_t field) { heard.push_back(field); });
    dynamic_cast<wxTextCtrl*>(tool.Control(0))->SetValue("300");
    EXPECT_EQ(heard, std::vector<std::size_t>{0});
    EXPECT_EQ(form.Text(0), "300");
    ExpectLaidOut(&tool, "record_form_tool_window");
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
        FieldSpec made;
        made.key = label;
        made.label = label;
        made.kind = kind;
        made.rule.allowEmpty = true;
        made.page = page;
        made.flags = flags;
        made.group = group;
        if (kind == FieldKind::Choice) made.items = {"ASTM", "CSA"};
        return made;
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
        layout_check::ExpectFault(dialog, c.fault);
        dialog->Destroy();
        Settle(2);
    }
}
