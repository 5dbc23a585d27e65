// The record dialogs on their host over the sample tower: the joint dialog takes
// joints clicked in the plot into "Jnt 1" then "Jnt 2", keeps picking after a
// refused OK and writes the record; Insert hands the record on and clears the
// label; the material dialog runs modal; the joint and wind panel dialogs show
// their sketches (pictures saved for the developer's eye).
#include "records/RecordDialog.h"
#include "app/ui/MainFrame.h"
#include "records/ui/RecordFormDlg.h"
#include "calculators/ui/SectionCalculatorDlg.h"
#include "ui/DrawEmf.h"
#include "ui/WxServices.h"
#include "ui/controls/SmallControls.h"
#include "support/FakeServices.h"
#include "view/RecordPictures.h"
#include "view/ui/JointPicking.h"
#include "view/ui/MainView.h"

#include "FrameTests.h"
#include "WindowTests.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <functional>

namespace {

// The tests name joints 150 and 94 by label, so this model has to contain both. SetUp opens it
// afresh in a new frame for each test.
const std::filesystem::path kSample = std::filesystem::path(QUARB_EXAMPLES_DIR) / "suspension-tower.quarb";

// Fixture that opens the sample model in a real frame, with message boxes and the profile replaced
// by fakes. RunRecordDialog does not return until its dialog has ended, so a test queues its user
// actions beforehand, through CallAfter or a modal hook, and they run inside the dialog's event
// loop. Tests that only look at sketches build the dialog on the stack and call Show instead.
class RecordDialogsTest : public FrameTest {
protected:
    void SetUp() override
    {
        // The services are created before CurrentServices is copied, and only two entries of the
        // copy are replaced, so the rest of the set works as usual. InstallServices hands back the
        // set it displaces, which TearDown puts back.
        services_ = std::make_unique<CWxServices>();
        ServiceSet set = CurrentServices();
        set.messages = &messages_;
        set.profile = &profile_;
        previous_ = InstallServices(set);
        // The frame opens only after the fakes are installed, so a message raised while the model
        // loads lands in messages_ as well. The tests compare the whole list of texts, so one
        // stray message from loading would fail them.
        OpenFrame();
        Settle(5);
        // A fatal failure here makes gtest skip the test body but still run TearDown, which
        // therefore must not rely on view_ being set.
        ASSERT_TRUE(frame_->OpenModel(kSample.string()));
        view_ = frame_->View();
        Settle(5);
        view_->CaptureImage();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the frame closes while the services it ran with are still
        // installed, then the old set returns. Left installed, the set would keep pointers to
        // messages_ and profile_ after the fixture is destroyed.
        CloseFrame();
        InstallServices(previous_);
        services_.reset();
    }
    // Where a joint of the undeflected model stands in the plot, for ClickNear. The view is
    // captured again first, so the position belongs to the current picture. An unknown label fails
    // the test through EXPECT, since ASSERT cannot be used in a function that returns a value, and
    // the origin-like default point is returned so that nothing null is read.
    DevicePoint JointPoint(int label)
    {
        view_->CaptureImage();
        const Vertex* v = view_->State().UndeflectedVertex(label);
        EXPECT_NE(v, nullptr) << label;
        return v ? view_->Plot().ToScreen(v->px, v->py) : DevicePoint{};
    }
    // A click in the plot a few pixels beside the point.
    void ClickNear(DevicePoint p)
    {
        // Button down and up are sent as a pair straight to the view's handler. ProcessEvent runs
        // the handlers before it returns, so a test can read the filled field on the next line.
        // The offset makes the pick find the nearest joint rather than an exact hit: a joint at
        // (200, 100) is clicked at (202, 101).
        for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            wxMouseEvent event(type);
            event.m_x = p.x + 2;
            event.m_y = p.y + 1;
            // The button state must agree with the event type, as with a real mouse: held during
            // the down event, released in the up event.
            event.m_leftDown = type == wxEVT_LEFT_DOWN;
            event.SetEventObject(view_);
            view_->GetEventHandler()->ProcessEvent(event);
        }
    }
    // Runs the button's handler at once, without the mouse. It proves nothing about the button
    // being visible, so a test that cares checks IsShown itself.
    static void Press(wxWindow* button)
    {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }
    // RunRecordDialog gives the test no pointer to the dialog it runs, so the dialog is looked up
    // among the top level windows. Hidden ones are passed over; null means that none is on show.
    static CRecordFormDlg* OpenDialog()
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<CRecordFormDlg*>(window); dialog && dialog->IsShown()) return dialog;
        return nullptr;
    }
    // The text control of a field. The element tells apart fields that share a key, such as "SJ" 1
    // and 2 for the two slope joints. The key must belong to the form and to a text field: for a
    // list or radio box the cast gives null, and callers use the result directly.
    static wxTextCtrl* Edit(CRecordFormDlg& dialog, const CRecordForm& form, const std::string& key, int element = 0)
    {
        return dynamic_cast<wxTextCtrl*>(dialog.Control(static_cast<std::size_t>(form.FindField(key, element))));
    }
    // The dialog as the screen shows it, saved as a PNG; the number of pixels of
    // the sketch that are red.
    static int SaveAndCountSketchReds(CRecordFormDlg& dialog, const std::string& name)
    {
        SavePicture(dialog, name);
        // The sketch is painted into a bitmap of its own: what the screen holds at
        // the dialog's place may still be a window of an earlier test that the
        // server has not repainted yet.
        CDrawEmf* sketch = dialog.Picture();
        const wxSize size = sketch->GetClientSize();
        // A sketch without an area cannot be painted into a bitmap. Zero reds then fails the
        // caller's check for more than 30.
        if (size.x <= 0 || size.y <= 0) return 0;
        wxBitmap bitmap(size.x, size.y);
        {
            // The inner scope ends the memory DC before the bitmap is converted, because wxWidgets
            // wants a bitmap deselected from its DC before it is read.
            wxMemoryDC memory(bitmap);
            sketch->Paint(memory);
        }
        const wxImage image = bitmap.ConvertToImage();
        int coloured = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                // The sketches draw the record's own joint or members in red.
                if (image.GetRed(x, y) > 150 && image.GetGreen(x, y) < 80 && image.GetBlue(x, y) < 80) ++coloured;
        return coloured;
    }
    // The dialog as the screen shows it, saved as a PNG.
    static wxImage SavePicture(wxDialog& dialog, const std::string& name)
    {
        // The picture is copied from the screen, so a window lying over the dialog would be copied
        // too.
        dialog.Raise();
        EXPECT_TRUE(WaitUntil([&] { return dialog.IsShownOnScreen(); }, 10));
        // Refresh only marks the window as needing a repaint; Update carries the repaint out now
        // instead of at some later turn of the event loop.
        dialog.Refresh();
        dialog.Update();
        Settle(20);
        // Let the server finish drawing before the screen is read.
        const auto until = wxGetLocalTimeMillis() + 300;
        while (wxGetLocalTimeMillis() < until) Settle(1);
        const wxRect area = dialog.GetScreenRect();
        wxBitmap picture(area.width, area.height);
        {
            // Blit copies from the dialog's place on the screen to the bitmap's corner. Both DCs
            // end with this scope, before the picture is saved and converted.
            wxScreenDC screen;
            wxMemoryDC memory(picture);
            memory.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
        }
#ifdef QUARB_TEST_OUTPUT_DIR
        // The file is written only in builds that name an output directory. The checks use the
        // returned image, so they work the same without it.
        picture.SaveFile(wxString(QUARB_TEST_OUTPUT_DIR) + "/" + name + ".png", wxBITMAP_TYPE_PNG);
#endif
        return picture.ConvertToImage();
    }
    // Pixels of a picture dark enough to be text or frames.
    static int DarkPixels(const wxImage& image)
    {
        // The three channels are summed, from 0 to 765. A grey of 60 gives 180 and counts, a grey
        // of 70 gives 210 and does not, and neither does pure red with 255.
        int dark = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 200) ++dark;
        return dark;
    }
    // A pick in a combo box or radio box as the user makes it.
    static void Pick(wxWindow* control, const wxString& item)
    {
        // Stays at wxNOT_FOUND for a control that is neither a combo box nor a radio box, so the
        // check below catches a wrong control as well as a missing item.
        int n = wxNOT_FOUND;
        wxEventType type = wxEVT_COMBOBOX;
        if (auto* combo = dynamic_cast<wxComboBox*>(control)) {
            n = combo->FindString(item);
            // SetSelection sends no event in wxWidgets, so the dialog would not hear of the
            // change. The command event built below tells it, with the same index.
            combo->SetSelection(n);
        } else if (auto* radio = dynamic_cast<wxRadioBox*>(control)) {
            n = radio->FindString(item);
            radio->SetSelection(n);
            type = wxEVT_RADIOBOX;
        }
        // The assertion leaves only this helper. The calling test goes on, already marked as
        // failed.
        ASSERT_NE(n, wxNOT_FOUND) << item;
        wxCommandEvent chosen(type, control->GetId());
        chosen.SetEventObject(control);
        chosen.SetInt(n);
        control->GetEventHandler()->ProcessEvent(chosen);
    }

    // The fakes are members so that they outlive the frame and the installed set that points to
    // them. Tests read the refusals from messages_.
    FakeMessages messages_;
    FakeProfile profile_;
    ServiceSet previous_;
    // Borrowed from the frame and valid only until CloseFrame.
    CMainView* view_ = nullptr;
};

// Stands in for the receiver of inserted records. It keeps a copy of each call's line type and
// lines, so a test can tell a refused Insert, which leaves the list empty, from an accepted one.
class RecordingInsertTarget : public IRecordInsertTarget {
public:
    void InsertRecord(int lineType, const StringList& lines) override { inserted.push_back({lineType, lines}); }
    std::vector<std::pair<int, StringList>> inserted;
};

} // namespace

TEST_F(RecordDialogsTest, JointDialogTakesPickedJointsAndKeepsPickingAfterARefusedOk)
{
    // Both positions are taken before the dialog opens, so the queued steps only have to click.
    const DevicePoint at150 = JointPoint(150);
    const DevicePoint at94 = JointPoint(94);
    // The second argument separates editing from adding: true gives the title "Edit Joint" and no
    // Insert button. X is left empty on purpose, so that the first OK is refused.
    CRecordDialogPresenter presenter(22, true, {"Joint = 900; X = ; Y = 1; Z = 2; PS = 1; /slope joint"},
                                     ModelListsOf(frame_->Document().Model(), 0));
    const CRecordForm& form = presenter.Form();
    // Set near the end of the queued steps. An assertion that fails there leaves only the lambda,
    // so this flag shows that the steps were really run through.
    bool checked = false;
    wxTheApp->CallAfter([&] {
        CRecordFormDlg* dialog = OpenDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetTitle(), "Edit Joint");
        EXPECT_EQ(dialog->InsertButton(), nullptr);
        EXPECT_EQ(view_->PickTarget(), dialog);
        // No joint field has the focus: the click goes into Jnt 1 and the focus to Jnt 2.
        ClickNear(at150);
        EXPECT_EQ(Edit(*dialog, form, "SJ", 1)->GetValue(), "150");
        EXPECT_EQ(dialog->CurrentField(), form.FindField("SJ", 2));
        EXPECT_EQ(dialog->HintName()->GetLabel(), "Jnt2");
        // OK is refused (no position); picking goes on and fills Jnt 2.
        EXPECT_FALSE(dialog->Accept());
        EXPECT_EQ(messages_.Texts().size(), 1u);
        EXPECT_EQ(dialog->CurrentField(), form.FindField("X"));
        EXPECT_EQ(view_->PickTarget(), dialog);
        // The refusal moved the focus to X, and a pick made without a joint field in focus goes
        // into Jnt 1. The focus is therefore put on Jnt 2 first, or the second click would
        // overwrite 150.
        dialog->FocusField(static_cast<std::size_t>(form.FindField("SJ", 2)));
        ClickNear(at94);
        EXPECT_EQ(Edit(*dialog, form, "SJ", 2)->GetValue(), "94");
        // After the last joint field the turn wraps round to the first.
        EXPECT_EQ(dialog->CurrentField(), form.FindField("SJ", 1));
        checked = true;
        // X is still empty, yet OK now passes: with both slope joints given, the record no longer
        // needs it.
        EXPECT_TRUE(dialog->Accept());
    });
    EXPECT_TRUE(RunRecordDialog(frame_, view_, presenter));
    EXPECT_TRUE(checked);
    // The dialog takes picks only while it is open; a target left behind would point to a dialog
    // that has ended.
    EXPECT_EQ(view_->PickTarget(), nullptr);
    // The picked slope joints join the line; what was not edited stays as written.
    EXPECT_EQ(presenter.Lines(), StringList{"Joint = 900; X = ; Y = 1; Z = 2; PS = 1; SJ = 150,94; /slope joint"});
}

TEST_F(RecordDialogsTest, InsertHandsTheRecordOnAndClearsItsLabelWhileTheDialogStays)
{
    // Declared before the presenter, which is given its address, so that it is destroyed after it.
    RecordingInsertTarget target;
    CRecordDialogPresenter presenter(18, false, {"Load Case = W0; Angle = 0; Vel = 80; Type = QVR;"},
                                     ModelListsOf(frame_->Document().Model(), 0), &target);
    const CRecordForm& form = presenter.Form();
    wxTheApp->CallAfter([&] {
        CRecordFormDlg* dialog = OpenDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetTitle(), "Add Load Case");
        ASSERT_NE(dialog->InsertButton(), nullptr);
        EXPECT_TRUE(dialog->InsertButton()->IsShown());
        ASSERT_NE(dialog->Picture(), nullptr);
        EXPECT_EQ(dialog->Picture()->EmfId(), kLoadCasePicture);
        // ChangeValue sets the text without a text event, so Insert has to read the controls
        // itself. The slash must stop the record before it reaches the target.
        Edit(*dialog, form, "Load Case")->ChangeValue("W/45");
        Press(dialog->InsertButton());
        EXPECT_TRUE(target.inserted.empty());
        EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"The slash character is not allowed."});
        Edit(*dialog, form, "Load Case")->ChangeValue("W45");
        Edit(*dialog, form, "Angle")->ChangeValue("45");
        Press(dialog->InsertButton());
        EXPECT_TRUE(dialog->IsShown());
        // Only the label is emptied and focused, ready for the next load case; the angle of 45
        // stays to be reused.
        EXPECT_EQ(Edit(*dialog, form, "Load Case")->GetValue(), "");
        EXPECT_EQ(Edit(*dialog, form, "Angle")->GetValue(), "45");
        EXPECT_EQ(dialog->CurrentField(), form.FindField("Load Case"));
        Press(dialog->FindWindow(wxID_CANCEL));
    });
    // Cancel makes the run report false, although a record was already handed on. Insert and OK
    // are separate ways out for a record.
    EXPECT_FALSE(RunRecordDialog(frame_, view_, presenter));
    ASSERT_EQ(target.inserted.size(), 1u);
    EXPECT_EQ(target.inserted[0].first, 18);
    EXPECT_EQ(target.inserted[0].second, StringList{"Load Case = W45; Angle = 45; Vel = 80; Type = QVR;"});
}

namespace {

// Plays the user in a dialog that runs modally. wxWidgets calls Enter before the dialog is shown,
// so the action is queued to run once the modal loop turns. The hook is registered for its own
// lifetime and must therefore live across the RunRecordDialog call.
class RecordDialogHook : public wxModalDialogHook {
public:
    explicit RecordDialogHook(std::function<void(CRecordFormDlg&)> act) : act_(std::move(act)) { Register(); }
    ~RecordDialogHook() override { Unregister(); }
    int Enter(wxDialog* dialog) override
    {
        auto* record = dynamic_cast<CRecordFormDlg*>(dialog);
        // Returning wxID_NONE lets the dialog run normally; another value would end it with that
        // result. Modal dialogs of other kinds pass through uncounted.
        if (!record) return wxID_NONE;
        ++entered;
        record->CallAfter([this, record] { act_(*record); });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
    int entered = 0;

private:
    std::function<void(CRecordFormDlg&)> act_;
};

} // namespace

TEST_F(RecordDialogsTest, MaterialDialogIsModalAndItsButtonFillsTheSteel)
{
    // Adding from an existing record empties its label, so Mat shows nothing although the line
    // says 250. The comment is carried over to the new record.
    CRecordDialogPresenter presenter(21, false, {"Mat = 250; Description = Old; Code = EMW; /kept"});
    const CRecordForm& form = presenter.Form();
    RecordDialogHook hook([&](CRecordFormDlg& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Add Material");
        EXPECT_EQ(dialog.InsertButton(), nullptr);
        EXPECT_EQ(view_->PickTarget(), nullptr);  // the material takes no joints
        EXPECT_EQ(Edit(dialog, form, "Mat")->GetValue(), "");
        // 199 is the last value refused and 200 the first accepted, so the two tries pin the limit
        // from both sides.
        Edit(dialog, form, "Mat")->ChangeValue("199");
        ASSERT_EQ(dialog.FormButtons().size(), 1u);
        Press(dialog.FormButtons()[0]);
        EXPECT_EQ(Edit(dialog, form, "E")->GetValue(), "29000");
        EXPECT_FALSE(dialog.Accept());
        EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Please enter an integer greater than or equal to 200."});
        EXPECT_EQ(dialog.CurrentField(), form.FindField("Mat"));
        Edit(dialog, form, "Mat")->ChangeValue("200");
        EXPECT_TRUE(dialog.Accept());
    });
    EXPECT_TRUE(RunRecordDialog(frame_, view_, presenter));
    EXPECT_EQ(hook.entered, 1);
    // The button replaced the old description and code as well as adding the steel's values, while
    // the typed label and the comment survived.
    EXPECT_EQ(presenter.Lines(), StringList{"Mat = 200; Description = 36 ksi steel; Code = EMS; E = 29000; G = 11200; "
                                            "Density = 490; Fy = 36; Fu = 58; /kept"});
}

TEST_F(RecordDialogsTest, JointDialogShowsTheSketchOfItsGenerationCode)
{
    {
        CRecordDialogPresenter presenter(22, false, {"Joint = 1; ICD = 4; X = 10; Y = 10; Z = 0;"});
        CRecordFormDlg dialog(frame_, presenter);
        dialog.Show();
        ASSERT_NE(dialog.Picture(), nullptr);
        // The sketches are numbered from zero and the codes from one: ICD 4 gives offset 3, and
        // the list's first entry, chosen below, gives offset 0.
        EXPECT_EQ(dialog.Picture()->EmfId(), kJointGenerationPicture + 3);
        EXPECT_TRUE(dialog.Picture()->HasPicture());
        ASSERT_NE(dialog.InsertButton(), nullptr);
        EXPECT_GT(SaveAndCountSketchReds(dialog, "record-dialog-joint"), 30);
        // Another generation code changes the sketch.
        auto* icd = dynamic_cast<wxChoice*>(dialog.Control(static_cast<std::size_t>(presenter.Form().FindField("ICD"))));
        ASSERT_NE(icd, nullptr);
        icd->SetSelection(0);
        wxCommandEvent chosen(wxEVT_CHOICE, icd->GetId());
        chosen.SetEventObject(icd);
        chosen.SetInt(0);
        icd->GetEventHandler()->ProcessEvent(chosen);
        EXPECT_EQ(dialog.Picture()->EmfId(), kJointGenerationPicture);
    }
}

TEST_F(RecordDialogsTest, WindPanelDialogShowsItsSketchAndTheModelsDirection)
{
    {
        // The line has no "Dir" item, so the selection checked below comes from the form's default
        // and not from the record.
        CRecordDialogPresenter presenter(38, true, {"Wind Panel = 1,2,3,4; Inc = 4;"});
        CRecordFormDlg dialog(frame_, presenter);
        dialog.Show();
        ASSERT_NE(dialog.Picture(), nullptr);
        EXPECT_EQ(dialog.Picture()->EmfId(), kWindPanelFirstPicture + 4);
        auto* dir = dynamic_cast<wxRadioBox*>(dialog.Control(static_cast<std::size_t>(presenter.Form().FindField("Dir"))));
        ASSERT_NE(dir, nullptr);
        EXPECT_EQ(dir->GetSelection(), 0);  // without "Dir": transverse, as the model reads it
        EXPECT_GT(SaveAndCountSketchReds(dialog, "record-dialog-wind-panel"), 30);
    }
}

TEST_F(RecordDialogsTest, MemberDialogTakesTwoPicksIntoItsEndsAndPairsChangeTheSketch)
{
    const DevicePoint at150 = JointPoint(150);
    const DevicePoint at94 = JointPoint(94);
    // Unlike the material, a member being added keeps its label: 9X is never typed here and still
    // stands in the written line.
    CRecordDialogPresenter presenter(24, false, {"Member = 9X; IQ = 19; JtA = 1; JtB = 2; Temp = 30; /kept"},
                                     ModelListsOf(frame_->Document().Model(), -1));
    const CRecordForm& form = presenter.Form();
    wxTheApp->CallAfter([&] {
        CRecordFormDlg* dialog = OpenDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetTitle(), "Add Member");
        EXPECT_NE(dialog->InsertButton(), nullptr);
        ASSERT_NE(dialog->Picture(), nullptr);
        // The sketch follows the option less one: IQ 19 gives offset 18, and IQ 3, picked later,
        // gives offset 2.
        EXPECT_EQ(dialog->Picture()->EmfId(), kMemberOptionPicture + 18);
        dialog->FocusField(static_cast<std::size_t>(form.FindField("JtA")));
        ClickNear(at150);
        EXPECT_EQ(Edit(*dialog, form, "JtA")->GetValue(), "150");
        EXPECT_EQ(dialog->CurrentField(), form.FindField("JtB"));
        ClickNear(at94);
        EXPECT_EQ(Edit(*dialog, form, "JtB")->GetValue(), "94");
        EXPECT_EQ(dialog->CurrentField(), form.FindField("JtA"));
        // "Pairs" with IQ 3: the sketch follows, and JtB may be left empty.
        auto* iq = dynamic_cast<wxComboBox*>(dialog->Control(static_cast<std::size_t>(form.FindField("IQ"))));
        ASSERT_NE(iq, nullptr);
        const int pairs = iq->FindString("Pairs: IQ = 3");
        ASSERT_NE(pairs, wxNOT_FOUND);
        iq->SetSelection(pairs);
        wxCommandEvent chosen(wxEVT_COMBOBOX, iq->GetId());
        chosen.SetEventObject(iq);
        chosen.SetInt(pairs);
        iq->GetEventHandler()->ProcessEvent(chosen);
        EXPECT_EQ(dialog->Picture()->EmfId(), kMemberOptionPicture + 2);
        EXPECT_GT(SaveAndCountSketchReds(*dialog, "record-dialog-member"), 30);
        Edit(*dialog, form, "JtB")->ChangeValue("");
        EXPECT_TRUE(dialog->Accept());
    });
    EXPECT_TRUE(RunRecordDialog(frame_, view_, presenter));
    // The emptied JtB is dropped from the line altogether, not written as an empty item, while
    // Temp, which the test never touches, is kept.
    EXPECT_EQ(presenter.Lines(), StringList{"Member = 9X; IQ = 3; JtA = 150; Temp = 30; /kept"});
}

TEST_F(RecordDialogsTest, MemberGroupPageShowsWhatItsRulesShowAndKeepsTheOtherPagesItems)
{
    CRecordDialogPresenter presenter(26, true, {"Member Group = 1A; Cont = 2B; PT = T; Limit = 4; /kept 1/2"},
                                     ModelListsOf(frame_->Document().Model(), -1));
    CRecordForm& form = presenter.Form();
    // Filled inside the hook and read after the run. The test takes whatever section the list
    // offers second, so the expected line has to be built from it.
    std::string section;
    RecordDialogHook hook([&](CRecordFormDlg& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Edit Member Group");
        auto* continuity = dialog.Control(static_cast<std::size_t>(form.FindField("#Continuity")));
        auto* code = dialog.Control(static_cast<std::size_t>(form.FindField("#Code")));
        auto* sections = dynamic_cast<wxComboBox*>(dialog.Control(static_cast<std::size_t>(form.FindField("#Section"))));
        auto* cont = Edit(dialog, form, "Cont");
        ASSERT_NE(sections, nullptr);
        // Continuous with 2B: its label, no code, section or material.
        EXPECT_TRUE(cont->IsShown());
        EXPECT_EQ(cont->GetValue(), "2B");
        EXPECT_FALSE(code->IsShown());
        // Typed before the continuity pick, which changes the fields on show. The form must take
        // in the typed text first, or showing it again would bring back 1A.
        Edit(dialog, form, "Member Group")->ChangeValue("1C");
        Pick(continuity, "Defined here");
        EXPECT_FALSE(cont->IsShown());
        EXPECT_TRUE(code->IsShown() && sections->IsShown());
        // What was typed before the pick stays.
        EXPECT_EQ(Edit(dialog, form, "Member Group")->GetValue(), "1C");
        Pick(code, "ESE - Single Angle Equal Legs");
        // Makes sure that there is an entry at index 1 before it is read.
        EXPECT_GT(sections->GetCount(), 1u);
        section = sections->GetString(1).ToStdString();
        Pick(sections, section);
        EXPECT_GT(DarkPixels(SavePicture(dialog, "record-dialog-member-group")), 200);
        EXPECT_TRUE(dialog.Accept());
    });
    EXPECT_TRUE(RunRecordDialog(frame_, view_, presenter));
    EXPECT_EQ(hook.entered, 1);
    ASSERT_EQ(presenter.Lines().size(), 1u);
    const std::string& line = presenter.Lines().front();
    // The other pages' items stay in their places; the section and material
    // follow them, the continuity gone.
    EXPECT_EQ(line.rfind("Member Group = 1C; PT = T; Limit = 4; Section = " + section + "; Mat = ", 0), 0u) << line;
    EXPECT_NE(line.find("; /kept 1/2"), std::string::npos) << line;
    EXPECT_EQ(line.find("Cont"), std::string::npos) << line;
}

namespace {

// Ends the section calculator, when it opens modally, with a 6 by 4 angle.
class CalculatorHook : public wxModalDialogHook {
public:
    CalculatorHook() { Register(); }
    ~CalculatorHook() override { Unregister(); }
    int Enter(wxDialog* dialog) override
    {
        auto* calculator = dynamic_cast<CCalcSectionPropertyDlg*>(dialog);
        if (!calculator) return wxID_NONE;
        ++entered;
        // Queued for the same reason as in RecordDialogHook: the calculator's own modal loop has
        // to be running before it can be ended.
        calculator->CallAfter([calculator] {
            CSectionCalculatorForm& form = calculator->Form();
            form.SelectShape(SectionSingleAngle);
            // The first three rows come back in the section record as Leg1 = 6, Leg2 = 4 and Th =
            // 0.5.
            const char* const texts[] = {"6", "4", "0.5", "0.5"};
            for (int row = 0; row < 4; ++row) form.SetRowText(row, texts[row]);
            calculator->Mirror();
            // Ends the calculator's modal loop. Without it the press of "Calculate..." in the test
            // would never return.
            calculator->End(SectionEntryEnd::Ok);
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
    int entered = 0;
};

} // namespace

TEST_F(RecordDialogsTest, SectionDialogRelabelsItsRowsAndTakesTheCalculatorsValues)
{
    CRecordDialogPresenter presenter(20, true, {"Section = 20005; Description = Mine; Code = EDM; Area = 1; Ix = 1; "
                                                "Iy = 1; J = 1; /own"});
    CRecordForm& form = presenter.Form();
    // Both hooks are registered together and see every modal dialog; each casts to its own dialog
    // type and leaves the other's alone.
    CalculatorHook calculator;
    RecordDialogHook hook([&](CRecordFormDlg& dialog) {
        const std::size_t row2 = static_cast<std::size_t>(form.FindField("#Row2"));
        const std::size_t row16 = static_cast<std::size_t>(form.FindField("#Row16"));
        // Row 16 is hidden under code EDM and shown once the calculator has changed the code to
        // ESU, so the two checks together prove that the rows follow the code.
        EXPECT_FALSE(dialog.Control(row16)->IsShown());
        ASSERT_EQ(dialog.FormButtons().size(), 1u);
        EXPECT_EQ(static_cast<wxButton*>(dialog.FormButtons()[0])->GetLabel(), "Calculate...");
        // The calculator runs modally inside this call, nested in the record dialog's loop. By the
        // time Press returns it has closed and its values are in the form.
        Press(dialog.FormButtons()[0]);
        EXPECT_EQ(calculator.entered, 1);
        EXPECT_EQ(form.Code(static_cast<std::size_t>(form.FindField("Code"))), "ESU");
        EXPECT_TRUE(dialog.Control(row16)->IsShown());
        EXPECT_EQ(form.Label(row2), "X");
        EXPECT_EQ(Edit(dialog, form, "#Row12")->GetValue(), "6.00000");
        EXPECT_GT(DarkPixels(SavePicture(dialog, "record-dialog-section")), 200);
        EXPECT_TRUE(dialog.Accept());
    });
    EXPECT_TRUE(RunRecordDialog(frame_, view_, presenter));
    ASSERT_EQ(presenter.Lines().size(), 1u);
    const std::string& line = presenter.Lines().front();
    // The code has changed from EDM to ESU in its old place. The computed area is not compared,
    // only that its item follows.
    EXPECT_EQ(line.rfind("Section = 20005; Description = Mine; Code = ESU; Area = ", 0), 0u) << line;
    EXPECT_NE(line.find("; Leg1 = 6.00000; Leg2 = 4.00000; Th = 0.500000;"), std::string::npos) << line;
    // The last five characters are the space and "/own": the comment must still end the line,
    // after all the items that were added.
    EXPECT_EQ(line.substr(line.size() - 5), " /own");
}
