// The leg sheet, the ladder and the insulator dialogs over the sample tower,
// through the opener the edit pane uses: the sheet in add mode with Insert and
// Add Multiple, a refused label shown on the General page, two Inserts adding
// two legs to the model; the ladder taking two clicked joints while the ribbon
// takes no input; the insulator sketch redrawn for a V-string. Pictures of each
// are saved for the developer's eye.
#include "app/Application.h"
#include "app/ModelDocument.h"
#include "leg/InsulatorEditor.h"
#include "leg/LegSheet.h"
#include "leg/ui/InsulatorEditorDlg.h"
#include "leg/ui/LegFittingDialogs.h"
#include "leg/ui/LegSheetDlg.h"
#include "app/ui/MainFrame.h"
#include "records/ui/RecordDialogOpener.h"
#include "records/ui/RecordFormDlg.h"
#include "model/ModelData.h"
#include "modelfile/ModelFile.h"
#include "ui/WxServices.h"
#include "ui/controls/QuickList.h"
#include "ui/controls/SmallControls.h"
#include "support/FakeServices.h"
#include "view/ui/MainView.h"

#include "FrameTests.h"
#include "WindowTests.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/ribbon/bar.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <dlfcn.h>
#include <filesystem>

namespace {

const std::filesystem::path kSample = std::filesystem::path(QUARB_EXAMPLES_DIR) / "suspension-tower.quarb";

// The pane's side of Insert: each record goes into the model as the pane stores it.
class ApplyingInsertTarget : public IRecordInsertTarget {
public:
    explicit ApplyingInsertTarget(CApplication& app) : app_(app) {}
    void InsertRecord(int lineType, const StringList& lines) override
    {
        EditFileStruct edit;
        edit.LineType = static_cast<EditOperation>(lineType);
        edit.Lines = lines;
        edit.Leg = app_.Document().Model().LegCount();
        if (app_.ApplyEdit(edit)) ++applied;
    }
    int applied = 0;

private:
    CApplication& app_;
};

// A field of a leg sheet page as the window shows it: the text beside it ("" for
// a control that carries its own) and the control.
struct LegSheetFieldView {
    std::string label;
    wxWindow* control = nullptr;
};

// The host's controls of a page's fields, in the field table's order.
std::vector<wxWindow*> LegSheetControls(CLegSheetDlg& sheet, LegPage page)
{
    std::vector<wxWindow*> controls;
    const std::vector<FieldSpec>& fields = LegSheetFields().fields;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].page == static_cast<int>(page)) controls.push_back(sheet.Control(i));
    return controls;
}

// The page's field labels are its own static texts, in order (the sketch's
// "Not to scale" aside); a check box carries its own text.
std::vector<LegSheetFieldView> LegSheetFieldViews(CLegSheetDlg& sheet, LegPage page)
{
    wxWindow* window = sheet.GetBookCtrl()->GetPage(static_cast<std::size_t>(page));
    std::vector<std::string> labels;
    for (wxWindow* child : window->GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(child); text && !dynamic_cast<CBoldStatic*>(child)) {
            const std::string label = text->GetLabel().ToStdString();
            if (!label.empty() && label != "Not to scale") labels.push_back(label);
        }
    std::vector<LegSheetFieldView> views;
    std::size_t next = 0;
    for (wxWindow* control : LegSheetControls(sheet, page)) {
        const bool ownText = dynamic_cast<wxCheckBox*>(control) != nullptr;
        views.push_back({ownText || next >= labels.size() ? std::string() : labels[next++], control});
    }
    return views;
}

// The host's hint area: its name and text (its wrapped lines joined again).
std::pair<std::string, std::string> LegSheetHintShown(CLegSheetDlg& sheet, LegPage)
{
    std::string text = sheet.Hint()->GetLabel().ToStdString();
    std::replace(text.begin(), text.end(), '\n', ' ');
    return {sheet.HintName()->GetLabel().ToStdString(), text};
}

class LegFittingDialogsTest : public FrameTest {
protected:
    void SetUp() override
    {
        services_ = std::make_unique<CWxServices>();
        ServiceSet set = CurrentServices();
        set.messages = &messages_;
        set.profile = &profile_;
        previous_ = InstallServices(set);
        OpenFrame();
        Settle(5);
        ASSERT_TRUE(frame_->OpenModel(kSample.string()));
        view_ = frame_->View();
        Settle(5);
        view_->CaptureImage();
        opener_ = std::make_unique<CRecordDialogOpener>(frame_, frame_->App(), [this] { return view_; });
        RegisterLegAndFittingDialogs(*opener_);
    }
    void TearDown() override
    {
        opener_.reset();
        CloseFrame();
        InstallServices(previous_);
        services_.reset();
    }
    template <class Dialog>
    static Dialog* Shown()
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<Dialog*>(window); dialog && dialog->IsShown()) return dialog;
        return nullptr;
    }
    template <class Window>
    static Window* Find(wxWindow* parent)
    {
        if (auto* found = dynamic_cast<Window*>(parent)) return found;
        for (wxWindow* child : parent->GetChildren())
            if (Window* found = Find<Window>(child)) return found;
        return nullptr;
    }
    static void Press(wxWindow* button)
    {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }
    // The window as the screen shows it, saved as a PNG; its image.
    static wxImage Save(wxWindow& window, const std::string& name)
    {
        window.Refresh();
        window.Update();
        Settle(20);
        const auto until = wxGetLocalTimeMillis() + 300;
        while (wxGetLocalTimeMillis() < until) Settle(1);
        const wxRect area = window.GetScreenRect();
        wxBitmap picture(area.width, area.height);
        {
            wxScreenDC screen;
            wxMemoryDC memory(picture);
            memory.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
        }
#ifdef QUARB_TEST_OUTPUT_DIR
        picture.SaveFile(wxString(QUARB_TEST_OUTPUT_DIR) + "/" + name + ".png", wxBITMAP_TYPE_PNG);
#endif
        return picture.ConvertToImage();
    }
    // What the sketch control paints, into a bitmap of its size, saved as a PNG.
    static wxImage Paint(CSketchCtrl& sketch, const std::string& name)
    {
        const wxSize size = sketch.GetClientSize();
        wxBitmap picture(size.x, size.y);
        {
            wxMemoryDC memory(picture);
            sketch.Render(memory, size);
        }
#ifdef QUARB_TEST_OUTPUT_DIR
        picture.SaveFile(wxString(QUARB_TEST_OUTPUT_DIR) + "/" + name + ".png", wxBITMAP_TYPE_PNG);
#endif
        return picture.ConvertToImage();
    }
    static int DarkPixels(const wxImage& image)
    {
        int dark = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                dark += image.GetRed(x, y) < 80 && image.GetGreen(x, y) < 80 && image.GetBlue(x, y) < 80;
        return dark;
    }
    DevicePoint JointPoint(int label)
    {
        view_->CaptureImage();
        const Vertex* v = view_->State().UndeflectedVertex(label);
        EXPECT_NE(v, nullptr) << label;
        return v ? view_->Plot().ToScreen(v->px, v->py) : DevicePoint{};
    }
    void ClickNear(DevicePoint p)
    {
        for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            wxMouseEvent event(type);
            event.m_x = p.x + 2;
            event.m_y = p.y + 1;
            event.m_leftDown = type == wxEVT_LEFT_DOWN;
            event.SetEventObject(view_);
            view_->GetEventHandler()->ProcessEvent(event);
        }
    }

    // One click on an arrow of a spin button as the toolkit carries it out: the
    // toolkit's own step of the button (what its arrow runs), whose value change
    // reaches the control as a click's does. False where the toolkit has none.
    static bool ClickSpinArrow(wxSpinButton* spin, bool forward)
    {
#ifdef __WXGTK__
        using Spin = void (*)(void* button, int direction, double increment);
        auto spinButton = reinterpret_cast<Spin>(dlsym(RTLD_DEFAULT, "gtk_spin_button_spin"));
        if (!spinButton || !spin->GetHandle()) return false;
        spinButton(spin->GetHandle(), forward ? 0 /* GTK_SPIN_STEP_FORWARD */ : 1 /* GTK_SPIN_STEP_BACKWARD */, 1.0);
        return true;
#else
        wxSpinEvent event(forward ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, spin->GetId());
        event.SetEventObject(spin);
        spin->GetEventHandler()->ProcessEvent(event);
        return true;
#endif
    }

    FakeMessages messages_;
    FakeProfile profile_;
    ServiceSet previous_;
    CMainView* view_ = nullptr;
    std::unique_ptr<CRecordDialogOpener> opener_;
};

} // namespace

TEST_F(LegFittingDialogsTest, LegSheetAddsTwoLegsByInsertAndShowsARefusedLabelOnItsPage)
{
    CApplication& app = frame_->App();
    const int legs = app.Document().Model().LegCount();
    ASSERT_TRUE(opener_->CanOpen(EditOperation::InsertLegBlock));
    ApplyingInsertTarget target(app);
    RecordDialogRequest request;
    request.LineType = EditOperation::InsertLegBlock;
    request.Edit = false;
    request.Leg = 1;
    bool checked = false;
    wxTheApp->CallAfter([&] {
        CLegSheetDlg* sheet = Shown<CLegSheetDlg>();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->GetTitle(), "Add Leg");
        ASSERT_NE(sheet->InsertButton(), nullptr);
        EXPECT_TRUE(sheet->InsertButton()->IsShown());
        EXPECT_TRUE(sheet->AddMultipleButton()->IsShown());
        // The sheet starts from leg 1 without its label and leg height; a label
        // of 13 characters is refused on the General page.
        EXPECT_EQ(sheet->Label()->GetValue(), "");
        EXPECT_EQ(sheet->GeneralField(kLegHeight)->GetValue(), "");
        EXPECT_NE(sheet->GeneralField(kLegTopHeight)->GetValue(), "");
        sheet->GetBookCtrl()->SetSelection(2);
        sheet->Label()->ChangeValue("ABCDEFGHIJKLM");
        EXPECT_FALSE(sheet->Accept());
        EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Please enter a maximum of 12 characters."});
        EXPECT_EQ(sheet->GetBookCtrl()->GetSelection(), 0);
        long from = 0, to = 0;
        sheet->Label()->GetSelection(&from, &to);
        EXPECT_EQ(to - from, 13);
        // Insert twice: two legs, the label and leg height emptied each time.
        sheet->Label()->ChangeValue("N1");
        sheet->GeneralField(kLegHeight)->ChangeValue("10");
        Press(sheet->InsertButton());
        EXPECT_EQ(sheet->Label()->GetValue(), "");
        EXPECT_EQ(sheet->GeneralField(kLegHeight)->GetValue(), "");
        sheet->Label()->ChangeValue("N2");
        sheet->GeneralField(kLegHeight)->ChangeValue("12");
        Press(sheet->InsertButton());
        // The main-leg page: rows of its pattern, a sketch.
        sheet->GetBookCtrl()->SetSelection(1);
        Settle(5);
        Save(*sheet, "leg_sheet_main_leg");
        // The hints' names as the pages give them, the redundant list's too
        // (its rows window takes the focus); the diagonal patterns as written.
        for (const LegPage page : {LegPage::MainLeg, LegPage::Diagonals}) {
            CLegMemberPageWnd* member = sheet->MemberPage(page);
            const std::pair<wxWindow*, const char*> hints[] = {
                {member->redundants->RowsWindow(), "Leg redundants"},
                {static_cast<wxWindow*>(member->pattern), "Pattern"},
                {static_cast<wxWindow*>(member->bracePoints), "Brace points"},
                {static_cast<wxWindow*>(member->tensionHoles), "Tension Holes"}};
            for (const auto& [control, name] : hints) {
                wxFocusEvent focus(wxEVT_SET_FOCUS, control->GetId());
                focus.SetEventObject(control);
                control->GetEventHandler()->ProcessEvent(focus);
                EXPECT_EQ(sheet->HintName()->GetLabel(), name);
            }
        }
        EXPECT_EQ(sheet->MemberPage(LegPage::Diagonals)->pattern->GetString(0), "Style A with diaphagm");
        checked = true;
        sheet->EndModal(wxID_CANCEL);
    });
    RecordDialogResult result;
    EXPECT_FALSE(opener_->Open(request, target, result));
    EXPECT_TRUE(checked);
    EXPECT_EQ(target.applied, 2);
    EXPECT_EQ(app.Document().Model().LegCount(), legs + 2);
}

// Every field of the three pages in the order the sheet shows it: the text
// beside it and the hint the focused field shows (name in bold, then its text);
// a refusal on its page; a code picked and the brace arrows stepped, as written.
TEST_F(LegFittingDialogsTest, LegSheetPagesShowTheirFieldsLabelsAndHintsInOrder)
{
    struct Field {
        const char* label;  // "" where the control carries its own text
        const char* hintName;
        const char* hintText;
    };
    const std::vector<Field> general = {
        {"Label", "Label", "Enter the label for the leg (1 - 12 chars)"},
        {"Top height", "Top height", "Enter the dimension in feet"},
        {"Leg height", "Leg height", "Enter the dimension in feet"},
        {"Bottom height", "Bottom height", "Enter the dimension in feet"},
        {"Stub height", "Stub height", "Enter the dimension in feet"},
        {"Comment", "Comment", "Enter a comment (40 chars max)"},
    };
    auto member = [](bool diagonal) {
        std::vector<Field> fields = {
            {"Code", "Code", "Select the code to reduce the number of available sections"},
            {"Section", "Section", "Select the section"},
            {"Material", "Material", "Select the material"},
            {"Pattern", "Pattern",
             diagonal ? "Select the diagonal bracing pattern to use." : "Select the main leg bracing pattern to use."},
            {"Brace points", "Brace points",
             diagonal ? "Enter the number of diagonal brace points" : "Enter the number of leg brace points"},
            {"Number of bolts", "Number of bolts", "Enter the total number of bolts used in the connection"},
            {"Bolt Type", "Bolt type",
             "Specify the type of bolt to use. Specify Default to use the default bolt type defined in Model Options"},
            {"Shear Planes per Bolt", "Shear planes per bolt", "Enter 1 for single shear or 2 for double shear"},
            {"Bearing Surfaces per Bolt", "Bearing surfaces per bolt",
             "Enter 1 for single bearing or 2 for double bearing"},
            {"Tension holes", "Tension Holes",
             "Specify the number of holes to subtract from the cross sectional area to determine tension capacity."},
        };
        if (diagonal)
            fields.push_back({"", "Use 1.2 factor for staggered joints",
                              "Check option to use 1.2 lx/rx for staggered bracing. Note that lz/rz will not change."});
        return fields;
    };
    ApplyingInsertTarget target(frame_->App());
    RecordDialogRequest request;
    request.LineType = EditOperation::ReplaceLegBlock;
    request.Edit = true;
    request.Leg = 1;
    bool checked = false;
    StringList welded;
    int braces = 0;
    wxTheApp->CallAfter([&] {
        CLegSheetDlg* sheet = Shown<CLegSheetDlg>();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->GetTitle(), "Edit Leg");
        EXPECT_EQ(sheet->InsertButton(), nullptr);
        wxBookCtrlBase* book = sheet->GetBookCtrl();
        ASSERT_EQ(book->GetPageCount(), 3u);
        const char* const titles[3] = {"General", "Main Leg", "Diagonals"};
        for (std::size_t page = 0; page < 3; ++page) {
            SCOPED_TRACE(titles[page]);
            EXPECT_EQ(book->GetPageText(page), titles[page]);
            book->SetSelection(page);
            Settle(2);
            const std::vector<Field>& fields = page == 0 ? general : member(page == 2);
            const std::vector<LegSheetFieldView> shown = LegSheetFieldViews(*sheet, static_cast<LegPage>(page));
            ASSERT_EQ(shown.size(), fields.size());
            for (std::size_t i = 0; i < fields.size(); ++i) {
                SCOPED_TRACE(fields[i].hintName);
                EXPECT_EQ(shown[i].label, fields[i].label);
                wxWindow* control = shown[i].control;
                wxFocusEvent focus(wxEVT_SET_FOCUS, control->GetId());
                focus.SetEventObject(control);
                control->GetEventHandler()->ProcessEvent(focus);
                const std::pair<std::string, std::string> hint = LegSheetHintShown(*sheet, static_cast<LegPage>(page));
                EXPECT_EQ(hint.first, fields[i].hintName);
                EXPECT_EQ(hint.second, fields[i].hintText);
            }
        }
        // The redundant list's hint follows its rows window.
        for (const LegPage page : {LegPage::MainLeg, LegPage::Diagonals}) {
            book->SetSelection(static_cast<std::size_t>(page));
            wxWindow* rows = sheet->MemberPage(page)->redundants->RowsWindow();
            wxFocusEvent focus(wxEVT_SET_FOCUS, rows->GetId());
            focus.SetEventObject(rows);
            rows->GetEventHandler()->ProcessEvent(focus);
            EXPECT_EQ(LegSheetHintShown(*sheet, page),
                      (std::pair<std::string, std::string>{"Leg redundants",
                                                           page == LegPage::Diagonals
                                                               ? "Use <> buttons to set the redundants"
                                                               : "Use the <> control to set the redundants"}));
        }
        // A refusal on a member page shows that page with the field's text selected.
        book->SetSelection(0);
        const std::vector<LegSheetFieldView> diagonal = LegSheetFieldViews(*sheet, LegPage::Diagonals);
        auto* bolts = dynamic_cast<wxTextCtrl*>(diagonal[5].control);
        ASSERT_NE(bolts, nullptr);
        bolts->ChangeValue("0");
        EXPECT_FALSE(sheet->Accept());
        EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Please enter a non-zero integer."});
        EXPECT_EQ(book->GetSelection(), 2);
        long from = 0, to = 0;
        bolts->GetSelection(&from, &to);
        EXPECT_EQ(to - from, 1);
        bolts->ChangeValue("");

        // A code picked refills the page's sections (the first selected); a click of
        // the arrows beside the brace points steps them and recounts the rows.
        book->SetSelection(1);
        Settle(2);
        CLegMemberPageWnd* main = sheet->MemberPage(LegPage::MainLeg);
        main->code->SetSelection(0);
        wxCommandEvent pick(wxEVT_COMBOBOX, main->code->GetId());
        pick.SetEventObject(main->code);
        main->code->GetEventHandler()->ProcessEvent(pick);
        welded = LegSheetCatalogueOf(frame_->App().Document()).sections("ESW");
        ASSERT_FALSE(welded.empty());
        EXPECT_EQ(main->section->GetCount(), welded.size());
        EXPECT_EQ(main->section->GetValue().ToStdString(), welded.front());
        braces = std::stoi(main->bracePoints->GetValue().ToStdString());
        const int rows = main->redundants->GetItemCount();
        ASSERT_TRUE(ClickSpinArrow(main->braceArrows, true));
        Settle(2);
        EXPECT_EQ(main->bracePoints->GetValue().ToStdString(), std::to_string(braces + 1));
        EXPECT_GT(main->redundants->GetItemCount(), rows);
        checked = sheet->Accept();
    });
    RecordDialogResult result;
    EXPECT_TRUE(opener_->Open(request, target, result));
    EXPECT_TRUE(checked);
    // The lines written carry what was picked and stepped.
    auto has = [&result](const std::string& line) {
        return std::find(result.Lines.begin(), result.Lines.end(), line) != result.Lines.end();
    };
    ASSERT_FALSE(welded.empty());
    EXPECT_TRUE(has("  Leg Section = " + welded.front()));
    EXPECT_TRUE(has("  Leg BracePoints = " + std::to_string(braces + 1)));
}

// The "<>" control of the Main Leg and Diagonals pages: one click of the right
// arrow steps the selected row's redundant forward by one, the left arrow back,
// through the model's redundants Def, R2, R3, R4 (clamped at the ends).
TEST_F(LegFittingDialogsTest, TheRedundantArrowsStepTheSelectedRowOncePerClick)
{
    CApplication& app = frame_->App();
    ApplyingInsertTarget target(app);
    RecordDialogRequest request;
    request.LineType = EditOperation::InsertLegBlock;
    request.Edit = false;
    request.Leg = 1; // the sheet starts from L10: main leg R2, Def; diagonal R3, R2
    struct Click {
        bool forward;
        const char* after;
    };
    struct Case {
        LegPage page;
        int tab;
        const char* first;
        std::vector<Click> clicks;
    };
    const std::vector<Case> cases = {
        {LegPage::MainLeg, 1, "R2", {{true, "R3"}, {true, "R4"}, {true, "R4"}, {false, "R3"}, {false, "R2"}}},
        {LegPage::Diagonals, 2, "R3", {{false, "R2"}, {false, "Def"}, {false, "Def"}, {true, "R2"}}},
    };
    bool checked = false;
    wxTheApp->CallAfter([&] {
        CLegSheetDlg* sheet = Shown<CLegSheetDlg>();
        ASSERT_NE(sheet, nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.tab);
            sheet->GetBookCtrl()->SetSelection(static_cast<std::size_t>(c.tab));
            Settle(5);
            CLegMemberPageWnd* page = sheet->MemberPage(c.page);
            ASSERT_GE(page->redundants->GetItemCount(), 1);
            page->redundants->SetSelectedItems({0});
            ASSERT_EQ(page->redundants->GetCellData(0, 1).text.ToStdString(), c.first);
            for (const Click& click : c.clicks) {
                ASSERT_TRUE(ClickSpinArrow(page->redundantArrows, click.forward));
                Settle(2);
                EXPECT_EQ(page->redundants->GetCellData(0, 1).text.ToStdString(), click.after)
                    << (click.forward ? "right arrow" : "left arrow");
            }
        }
        checked = true;
        sheet->EndModal(wxID_CANCEL);
    });
    RecordDialogResult result;
    EXPECT_FALSE(opener_->Open(request, target, result));
    EXPECT_TRUE(checked);
}

TEST_F(LegFittingDialogsTest, LadderTakesTwoClickedJointsWhileTheRibbonTakesNoInput)
{
    const DevicePoint at150 = JointPoint(150);
    const DevicePoint at94 = JointPoint(94);
    ApplyingInsertTarget target(frame_->App());
    RecordDialogRequest request;
    request.LineType = EditOperation::Ladders;
    request.Edit = true;
    request.Lines = {"Ladder = 12, 62, 25, 45; /climb"};
    bool checked = false;
    wxTheApp->CallAfter([&] {
        CRecordFormDlg* dialog = Shown<CRecordFormDlg>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetTitle(), "Edit Ladder");
        wxRibbonBar* ribbon = Find<wxRibbonBar>(frame_);
        ASSERT_NE(ribbon, nullptr);
        EXPECT_FALSE(ribbon->IsEnabled());
        dialog->FocusField(0);
        ClickNear(at150);
        ClickNear(at94);
        EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog->Control(0))->GetValue(), "150");
        EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog->Control(1))->GetValue(), "94");
        Save(*dialog, "ladder_dialog");
        checked = true;
        EXPECT_TRUE(dialog->Accept());
    });
    RecordDialogResult result;
    ASSERT_TRUE(opener_->Open(request, target, result));
    EXPECT_TRUE(checked);
    EXPECT_EQ(result.Lines, StringList{"Ladder = 150, 94, 25, 45; /climb"});
    wxRibbonBar* ribbon = Find<wxRibbonBar>(frame_);
    EXPECT_TRUE(ribbon->IsEnabled());
}

TEST_F(LegFittingDialogsTest, InsulatorSketchRedrawsForAVString)
{
    ApplyingInsertTarget target(frame_->App());
    RecordDialogRequest request;
    request.LineType = EditOperation::ReplaceInsulator;
    request.Edit = true;
    request.Lines = {"1"};  // the pane's row: the insulator's number
    bool checked = false;
    wxTheApp->CallAfter([&] {
        CRecordFormDlg* dialog = Shown<CRecordFormDlg>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetTitle(), "Edit Insulator");
        CInsulatorPanel* panel = Find<CInsulatorPanel>(dialog);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->List(CInsulatorEditorPresenter::Rows::SubConductors)->GetItemCount(), 1);
        EXPECT_FALSE(dialog->Control(CInsulatorEditorPresenter::kAngle)->IsEnabled());
        const int before = DarkPixels(Paint(*panel->Sketch(), "insulator_sketch_i_string"));
        auto* kind = dynamic_cast<wxRadioBox*>(dialog->Control(CInsulatorEditorPresenter::kStringKind));
        ASSERT_NE(kind, nullptr);
        kind->SetSelection(1);
        wxCommandEvent event(wxEVT_RADIOBOX, kind->GetId());
        event.SetInt(1);
        event.SetEventObject(kind);
        kind->GetEventHandler()->ProcessEvent(event);
        EXPECT_TRUE(dialog->Control(CInsulatorEditorPresenter::kAngle)->IsEnabled());
        const int after = DarkPixels(Paint(*panel->Sketch(), "insulator_sketch_v_string"));
        EXPECT_GT(before, 20);
        EXPECT_GT(after, before);  // two legs of the V where one string was
        // Feet and inches: the sketch follows while typing, the field turns
        // into decimal feet when it is left.
        auto* height = dynamic_cast<wxTextCtrl*>(dialog->Control(CInsulatorEditorPresenter::kHeight));
        ASSERT_NE(height, nullptr);
        const wxString stored = height->GetValue();
        height->SetValue("12:6");
        EXPECT_DOUBLE_EQ(panel->Presenter().Insulator().Height, 12.5);
        wxFocusEvent leave(wxEVT_KILL_FOCUS, height->GetId());
        leave.SetEventObject(height);
        height->GetEventHandler()->ProcessEvent(leave);
        EXPECT_EQ(height->GetValue(), "12.5");
        height->SetValue(stored);
        Save(*dialog, "insulator_dialog");
        checked = true;
        EXPECT_TRUE(dialog->Accept());
    });
    RecordDialogResult result;
    ASSERT_TRUE(opener_->Open(request, target, result));
    EXPECT_TRUE(checked);
    ASSERT_GE(result.Lines.size(), 2u);
    EXPECT_EQ(result.Lines[0], "Insulator = I-138");
    EXPECT_EQ(result.Lines[1], "  Insulator IsIString = 0");
}

TEST_F(LegFittingDialogsTest, AddMultipleClosesTheSheetAndItsSeriesIsOneUndo)
{
    CApplication& app = frame_->App();
    const std::string original = app.Document().File().GetFileText();
    const int legs = app.Document().Model().LegCount();
    ApplyingInsertTarget target(app);
    RecordDialogRequest request;
    request.LineType = EditOperation::InsertLegBlock;
    request.Leg = 1;
    wxTheApp->CallAfter([&] {
        CLegSheetDlg* sheet = Shown<CLegSheetDlg>();
        ASSERT_NE(sheet, nullptr);
        // Closes at once, even with a label that would be refused.
        sheet->Label()->ChangeValue("");
        Press(sheet->AddMultipleButton());
    });
    RecordDialogResult result;
    ASSERT_TRUE(opener_->Open(request, target, result));
    EXPECT_TRUE(result.AddMultiple);
    EXPECT_TRUE(result.Lines.empty());
    EXPECT_TRUE(messages_.Texts().empty());

    request.AddMultiple = true;
    bool checked = false;
    wxTheApp->CallAfter([&] {
        CAddMultipleLegsDlg* dialog = Shown<CAddMultipleLegsDlg>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetTitle(), "Add multiple legs");
        const char* const values[7] = {"0", "0", "1.5", "100", "10", "5", "20"};
        for (int i = 0; i < 7; ++i) dialog->Field(i)->SetValue(values[i]);
        EXPECT_EQ(dialog->Preview()->GetCount(), 3u);
        EXPECT_EQ(dialog->Preview()->GetString(2), "100_20");
        Save(*dialog, "add_multiple_legs");
        checked = true;
        EXPECT_TRUE(dialog->Accept());
    });
    RecordDialogResult series;
    EXPECT_TRUE(opener_->Open(request, target, series));
    EXPECT_TRUE(checked);
    EXPECT_EQ(app.Document().Model().LegCount(), legs + 3);
    ASSERT_TRUE(app.Undo());
    EXPECT_EQ(app.Document().File().GetFileText(), original);
}

// The static text beside a control: the one before it in its row.
static wxStaticText* TextBefore(wxWindow* control)
{
    wxSizer* sizer = control->GetContainingSizer();
    if (!sizer) return nullptr;
    const wxSizerItemList& items = sizer->GetChildren();
    wxWindow* previous = nullptr;
    for (const wxSizerItem* item : items) {
        if (item->GetWindow() == control) break;
        previous = item->GetWindow();
    }
    return dynamic_cast<wxStaticText*>(previous);
}

static std::string LabelBefore(wxWindow* control)
{
    wxStaticText* text = TextBefore(control);
    return text ? text->GetLabel().ToStdString() : std::string();
}

// The group box a control stands in: its nearest box among its parents.
static wxStaticBox* GroupOf(wxWindow* control)
{
    for (wxWindow* w = control->GetParent(); w && !w->IsTopLevel(); w = w->GetParent())
        if (auto* box = dynamic_cast<wxStaticBox*>(w)) return box;
    return nullptr;
}

// The add-multiple-legs dialog: its fields' labels, groups and hints in order,
// a refused field focused with its text selected, and the series it makes.
TEST_F(LegFittingDialogsTest, AddMultipleLegsShowsItsFieldsRefusesInOrderAndMakesTheSeries)
{
    struct Field {
        const char* label;
        const char* group;
        const char* hintName;
        const char* hintText;
    };
    const Field fields[] = {
        {"Top height", "Dimensions", "Top height", "Enter the dimension in feet (typically 3')"},
        {"Bottom height", "Dimensions", "Bottom height", "Enter the dimension in feet (typically 0. 2.5, 3, or 4')"},
        {"Stub height", "Dimensions", "Stub height", "Enter the dimension in feet"},
        {"Body height", "Dimensions", "Body height", "Enter the dimension in feet"},
        {"Start leg height", "Dimensions", "Start leg height", "Enter the dimension in feet"},
        {"Height increment", "Dimensions", "Height increment", "Enter the dimension in feet"},
        {"Stop leg height", "Dimensions", "Stop leg height", "Enter the dimension in feet"},
        {"Code", "Main Leg", "Main Leg code", "Select the code to reduce the number of available sections"},
        {"Section", "Main Leg", "Main Leg section", "Select the section"},
        {"Material", "Main Leg", "Main Leg material", "Select the material"},
        {"Code", "Diagonal", "Diagonal code", "Select the code to reduce the number of available sections"},
        {"Section", "Diagonal", "Diagonal section", "Select the section"},
        {"Material", "Diagonal", "Diagonal material", "Select the material"},
        {"Pattern", "Diagonal", "Diagonal pattern", "Select the bracing pattern"},
    };
    CApplication& app = frame_->App();
    const int legs = app.Document().Model().LegCount();
    ApplyingInsertTarget target(app);
    RecordDialogRequest request;
    request.LineType = EditOperation::InsertLegBlock;
    request.Leg = 1;
    request.AddMultiple = true;
    bool checked = false;
    wxTheApp->CallAfter([&] {
        CAddMultipleLegsDlg* dialog = Shown<CAddMultipleLegsDlg>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetTitle(), "Add multiple legs");
        for (std::size_t i = 0; i < std::size(fields); ++i) {
            SCOPED_TRACE(fields[i].hintName);
            wxWindow* control = dialog->Control(i);
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(LabelBefore(control), fields[i].label);
            // The field and its label stand whole in their titled group.
            wxStaticBox* group = GroupOf(control);
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(group->GetLabel(), fields[i].group);
            wxStaticText* label = TextBefore(control);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(GroupOf(label), group);
            EXPECT_TRUE(group->GetScreenRect().Contains(label->GetScreenRect()));
            EXPECT_TRUE(group->GetScreenRect().Contains(control->GetScreenRect()));
            EXPECT_GE(label->GetSize().x + 1, label->GetBestSize().x);
            wxFocusEvent focus(wxEVT_SET_FOCUS, control->GetId());
            focus.SetEventObject(control);
            control->GetEventHandler()->ProcessEvent(focus);
            std::string text = dialog->Hint()->GetLabel().ToStdString();
            std::replace(text.begin(), text.end(), '\n', ' ');
            EXPECT_EQ(dialog->HintName()->GetLabel(), fields[i].hintName);
            EXPECT_EQ(text, fields[i].hintText);
        }
        // A main leg code picked refills its sections, the first selected.
        auto* code = dynamic_cast<wxComboBox*>(dialog->Control(7));
        auto* section = dynamic_cast<wxComboBox*>(dialog->Control(8));
        ASSERT_NE(code, nullptr);
        ASSERT_NE(section, nullptr);
        const int other = code->GetSelection() == 0 ? 1 : 0;
        code->SetSelection(other);
        wxCommandEvent pick(wxEVT_COMBOBOX, code->GetId());
        pick.SetEventObject(code);
        pick.SetInt(other);
        code->GetEventHandler()->ProcessEvent(pick);
        StringList sections;
        for (unsigned i = 0; i < section->GetCount(); ++i) sections.push_back(section->GetString(i).ToStdString());
        const StringList expected = LegSheetCatalogueOf(app.Document()).sections(code->GetString(other).ToStdString().substr(0, 3));
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(sections, expected);
        EXPECT_EQ(section->GetValue(), expected.front());
        // The fields are checked in order: the first refused one keeps the
        // focus with its text selected, and nothing is made.
        const char* const values[7] = {"0", "0", "1.5", "100", "10", "-5", "20"};
        for (int i = 0; i < 7; ++i) dialog->Field(i)->SetValue(values[i]);
        EXPECT_FALSE(dialog->Accept());
        ASSERT_EQ(messages_.Texts().size(), 1u);
        long from = 0, to = 0;
        dialog->Field(5)->GetSelection(&from, &to);
        EXPECT_EQ(to - from, 2);
        // A series that gives two legs one label is refused as a whole.
        dialog->Field(5)->SetValue("0.5");
        dialog->Field(6)->SetValue("11");
        EXPECT_FALSE(dialog->Accept());
        ASSERT_EQ(messages_.Texts().size(), 2u);
        EXPECT_EQ(messages_.Texts()[1],
                  "The series gives the label 100_10 to more than one leg. Please use whole-foot steps.");
        // Whole-foot steps: the preview lists the labels, OK makes the legs.
        dialog->Field(5)->SetValue("2");
        dialog->Field(6)->SetValue("14");
        ASSERT_EQ(dialog->Preview()->GetCount(), 3u);
        EXPECT_EQ(dialog->Preview()->GetString(0), "100_10");
        EXPECT_EQ(dialog->Preview()->GetString(2), "100_14");
        checked = true;
        EXPECT_TRUE(dialog->Accept());
    });
    RecordDialogResult series;
    EXPECT_TRUE(opener_->Open(request, target, series));
    EXPECT_TRUE(checked);
    EXPECT_EQ(app.Document().Model().LegCount(), legs + 3);
}
