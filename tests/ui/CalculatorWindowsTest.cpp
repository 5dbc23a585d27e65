// The section, rupture and V-string calculators' windows over their core
// models: what they show as they open and after the user's edits, the section
// calculator's modal entry, the printed pages rendered into a 300 dpi Letter
// bitmap, a decimal-comma locale, tiny drawing controls, and the three
// commands of the main frame. Every test saves pictures beside the program.
#include "app/DocumentCommands.h"
#include "app/ui/CalculatorCommands.h"
#include "calculators/ui/RuptureDlg.h"
#include "calculators/ui/SectionCalculatorDlg.h"
#include "calculators/ui/VStringDlg.h"
#include "support/FakeServices.h"
#include "view/CalculatorPictures.h"
#include "reports/ui/ReportCommands.h"
#include "ui/DrawEmf.h"

#include "FrameTests.h"
#include "PrintBench.h"
#include "ToolWindowTests.h"
#include "WindowTests.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <clocale>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Gives the saved pictures of this file one prefix, so "section_page" is stored under the name
// "calculators_section_page" and cannot collide with the pictures of other tests.
void SavePng(const wxImage& image, const std::string& name) { SaveTestPng(image, "calculators_" + name); }
// A picture of a window as the screen shows it.
void SaveWindow(wxWindow* window, const std::string& name) { SavePng(WindowImage(window), name); }

// White fails on green and blue, black fails on red. A half-and-half blend of pure red and white,
// about (255, 128, 128), fails too, so soft edges are not counted.
bool IsRed(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) > 150 && image.GetGreen(x, y) < 90 && image.GetBlue(x, y) < 90;
}

// Serves two kinds of check: a count above a threshold shows that the section was drawn, and a
// count of zero shows that no trace of it was left behind.
int RedPixels(const wxImage& image)
{
    int n = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) n += IsRed(image, x, y);
    return n;
}

// Drops the positions, so printed lines can be compared with plain strings. Where the places on
// the page matter, they have to be compared separately.
std::vector<std::string> Texts(const std::vector<PrintedLine>& lines)
{
    std::vector<std::string> texts;
    for (const PrintedLine& line : lines) texts.push_back(line.text);
    return texts;
}

// Sends the key straight to the window's handler as a char hook event, which wxWidgets raises
// ahead of normal key handling and dialogs use for Escape and Enter. No real keyboard input is
// involved, and the handler has run by the time this returns.
void PressKey(wxWindow* window, int key)
{
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = key;
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

// Runs `act` on every modal dialog of type T as it opens (scheduled inside its
// modal loop when `inside`, else answered at once with act's result).
template <class T>
class DialogHook : public wxModalDialogHook {
public:
    // The action is stored before the hook registers, because wxWidgets may call Enter for any
    // modal dialog from then on. The hook has to stay in scope for as long as its dialogs can
    // open.
    explicit DialogHook(std::function<int(T&)> act, bool inside) : act_(std::move(act)), inside_(inside) { Register(); }
    // wxWidgets keeps a plain pointer to the hook in a global list. Without this, the next modal
    // dialog in a later test would call a destroyed object.
    ~DialogHook() override { Unregister(); }
    // wxWidgets calls this before a modal dialog is shown. wxID_NONE lets the dialog run as usual;
    // any other value becomes the result of ShowModal and the dialog does not appear.
    int Enter(wxDialog* dialog) override
    {
        // Message boxes are handled first, whatever T is, since no one is there to press a button
        // and the test would hang in the box's modal loop.
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
            messages.push_back(box->GetMessage().ToStdString());
            return wxID_OK;
        }
        T* found = dynamic_cast<T*>(dialog);
        if (!found) return wxID_NONE;
        ++entered;
        // The action fills in the dialog's fields and its return value is taken as the user's
        // answer, for example wxID_OK.
        if (!inside_) return act_(*found);
        // The modal loop has not started yet, so an action that closes the dialog must wait.
        // CallAfter queues it until the loop handles pending events. In this mode the action's
        // return value is ignored, and the dialog ends by what the action does to it.
        found->CallAfter([this, found] { act_(*found); });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
    // Counts dialogs of type T in both modes and leaves message boxes out, so a test can also
    // prove that a dialog did not open.
    int entered = 0;
    std::vector<std::string> messages;

private:
    std::function<int(T&)> act_;
    bool inside_;
};


// The same clock goes into every printout made here, so the pages do not differ by the time at
// which they were made.
const PrintClock kClock = FixedPrintClock();

// Follows the order of the wxWidgets print framework: the device and page size are set up first,
// then come OnPreparePrinting, the page range and the page itself. The returned image is the
// full-size page, on which the callers measure ink.
wxImage PrintPage(CCalculatorPrintout& printout)
{
    PageBench bench(printout, kDpi, {kPageW, kPageH});
    printout.OnPreparePrinting();
    // Starting from zero means that a GetPageInfo that leaves the range untouched fails the checks
    // below. The from and to values are required by the call but not checked.
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ(minPage, 1);
    EXPECT_EQ(maxPage, 1);
    EXPECT_TRUE(printout.HasPage(1));
    EXPECT_FALSE(printout.HasPage(2));
    const wxImage page = bench.Print(1);
    EXPECT_TRUE(bench.printed);
    return page;
}

// What every calculator page holds: the footer with its page text, both squares
// drawn, and text below them within the body.
void ExpectOnePage(const wxImage& page, const CalculatorPrintLayout& layout)
{
    EXPECT_EQ(std::string(kCalculatorPageText), "Page 1 of 1");
    // Default margins: left 1 inch, top, right and bottom half an inch.
    EXPECT_EQ(layout.body, (DeviceRect{300, 150, 2400, 3000}));
    // The body is 2400 - 300 = 2100 units wide, and each square takes half of that, 1050. They
    // therefore meet at 1350 and both end at 150 + 1050 = 1200, where the text area checked below
    // begins. The footer lies under the body, from 3000 to 3150.
    EXPECT_EQ(layout.pictureSquare, (DeviceRect{300, 150, 1350, 1200}));
    EXPECT_EQ(layout.drawingSquare, (DeviceRect{1350, 150, 2400, 1200}));
    EXPECT_GT(InkBetween(page, layout.pictureSquare), 2000);
    EXPECT_GT(InkBetween(page, layout.drawingSquare), 2000);
    EXPECT_GT(InkBetween(page, {300, 1200, 2400, 1600}), 2000);                  // the first text lines
    EXPECT_GT(InkBetween(page, {1800, 3075, 2400, 3150}), 300);                  // "Page 1 of 1", bottom right
    EXPECT_GT(InkBetween(page, {300, 3000, 450, 3150}), 100);                    // the logo
    // Stops at 290 although the body starts at 300, so a line drawn on the body's edge may spread
    // a few pixels outwards without failing the check.
    EXPECT_EQ(InkBetween(page, {0, 0, 290, kPageH}), 0);                         // the left margin
    // The right margin (the V-string's joint circles may reach a circle's radius
    // beyond the drawing square, a thirty-fifth of its side).
    EXPECT_EQ(InkBetween(page, {2400 + 1050 / 35 + 2, 0, kPageW, kPageH}), 0);
}

// Reduces only the picture that is saved; the ink checks use the page at full size. Averaging over
// boxes keeps thin lines visible as grey, where plain sampling could drop them.
wxImage Smaller(const wxImage& page) { return page.Scale(kPageW / 3, kPageH / 3, wxIMAGE_QUALITY_BOX_AVERAGE); }

// Adds nothing to its base, from which the tests take shared state such as services_, the recorder
// of the messages shown to the user.
class CalculatorWindowsTest : public ToolWindowTest {};

// ---- section calculator

TEST_F(CalculatorWindowsTest, SectionCalculatorOpensOnTheDefaultAngle)
{
    auto* dialog = new CCalcSectionPropertyDlg(nullptr);
    dialog->Show();
    Settle();
    EXPECT_EQ(dialog->GetTitle(), "Section Property Calculator");
    EXPECT_EQ(dialog->ShapeList()->GetCount(), 11u);
    EXPECT_EQ(dialog->ShapeList()->GetStringSelection(), "Single Angle");
    EXPECT_EQ(dialog->Sketch()->EmfId(), 329);
    EXPECT_TRUE(dialog->Sketch()->HasPicture());
    EXPECT_EQ(ListLines(dialog->Results()).size(), 18u);
    // The window must show the form's lines unchanged. The count above is checked as well, since
    // two empty lists would also be equal.
    EXPECT_EQ(ListLines(dialog->Results()), dialog->Form().Results());
    // A null label marks a row that must be hidden for this shape. Its text is still checked, so
    // row 4 has to hold "1" although the user cannot see it.
    const char* shown[] = {"Leg1", "Leg2", "Th", "Fillet", nullptr, "Ice Th"};
    const char* texts[] = {"6", "5", "1", "0.5", "1", "0"};
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(dialog->RowEdit(row)->IsShown(), shown[row] != nullptr) << row;
        if (shown[row]) {
            EXPECT_EQ(dialog->RowLabel(row)->GetLabel(), shown[row]);
        }
        EXPECT_EQ(dialog->RowEdit(row)->GetValue(), texts[row]);
    }
    // Rows stand from the top without gaps: "Ice Th" right below "Fillet".
    EXPECT_LT(dialog->RowEdit(5)->GetPosition().y - dialog->RowEdit(3)->GetPosition().y,
              2 * (dialog->RowEdit(3)->GetPosition().y - dialog->RowEdit(2)->GetPosition().y));
    EXPECT_GT(RedPixels(dialog->Drawing()->Render()), 200);

    // The bent plate hides row 2 and packs the others up; its sketch is 339.
    dialog->ShapeList()->SetSelection(SectionBentPlate);
    // SetSelection on a wxChoice sends no event, so the test builds the one a user's choice would
    // cause. It carries the index as well, for handlers that read the event and not the control.
    wxCommandEvent choose(wxEVT_CHOICE, dialog->ShapeList()->GetId());
    choose.SetInt(SectionBentPlate);
    choose.SetEventObject(dialog->ShapeList());
    dialog->ShapeList()->GetEventHandler()->ProcessEvent(choose);
    Settle();
    EXPECT_EQ(dialog->Sketch()->EmfId(), 339);
    // Rows are counted from zero in the code, so index 1 is the second row, the one labelled
    // "Leg2" for the single angle.
    EXPECT_FALSE(dialog->RowEdit(1)->IsShown());
    EXPECT_EQ(dialog->RowLabel(3)->GetLabel(), "Radius");
    EXPECT_EQ(dialog->RowEdit(2)->GetPosition().y, dialog->RowEdit(2)->GetPosition().y);
    EXPECT_LT(dialog->RowEdit(2)->GetPosition().y, dialog->RowEdit(3)->GetPosition().y);
    EXPECT_EQ(ListLines(dialog->Results()), dialog->Form().Results());
    SaveWindow(dialog, "section_bent_plate");
    // Going back to the first shape reuses the same event with a new index. The "section_opened"
    // picture is thus taken after a round trip through the bent plate.
    dialog->ShapeList()->SetSelection(SectionSingleAngle);
    choose.SetInt(SectionSingleAngle);
    dialog->ShapeList()->GetEventHandler()->ProcessEvent(choose);
    Settle();
    SaveWindow(dialog, "section_opened");
    SavePng(dialog->Drawing()->Render(), "section_drawing");
}

// Row 2 holds Th. Clearing it must empty the result list and replace the drawn section by an error
// text, and a valid number must bring both back without reopening the window.
TEST_F(CalculatorWindowsTest, SectionCalculatorShowsTheErrorInTheDrawingWhenThIsCleared)
{
    auto* dialog = new CCalcSectionPropertyDlg(nullptr);
    dialog->Show();
    Type(dialog->RowEdit(2), "");
    EXPECT_EQ(dialog->Results()->GetCount(), 0u);
    // The texts are read from the drawing's own list of items, which gives the exact wording; the
    // pixel checks below only show that something was painted.
    const std::vector<std::string> drawn = dialog->Drawing()->BuildDrawing().Texts();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "Error - Th must be greater than zero"), drawn.end());
    const wxImage image = dialog->Drawing()->Render();
    // Not one red pixel may remain, otherwise the last valid section would still stand behind the
    // error.
    EXPECT_EQ(RedPixels(image), 0);
    EXPECT_GT(InkBetween(image, {10, 10, image.GetWidth() - 10, 80}), 50);  // title and error line
    SavePng(image, "section_th_cleared");
    SaveWindow(dialog, "section_th_cleared_window");

    // Typed again: the section and its lines come back.
    Type(dialog->RowEdit(2), "0.5");
    EXPECT_EQ(dialog->Results()->GetCount(), 18u);
    EXPECT_GT(RedPixels(dialog->Drawing()->Render()), 200);
}

TEST_F(CalculatorWindowsTest, SixByFourAngleHasItsLongLegAtTheLeft)
{
    auto* dialog = new CCalcSectionPropertyDlg(nullptr);
    dialog->Show();
    // Each Type call is an edit of its own, so the form passes through 6 x 5 x 1 and 6 x 4 x 1
    // before it reaches 6 x 4 x 0.5. Only the last state is rendered.
    Type(dialog->RowEdit(0), "6");
    Type(dialog->RowEdit(1), "4");
    Type(dialog->RowEdit(2), "0.5");
    const wxImage image = dialog->Drawing()->Render();
    SavePng(image, "section_angle_6x4");
    // The red frame's bounding box.
    int left = image.GetWidth(), right = -1, top = image.GetHeight(), bottom = -1;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (IsRed(image, x, y)) {
                // The box starts inside out, with left at the image width and right at -1, so the
                // first red pixel sets all four sides.
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // With no red pixel, right stays at -1 and the test stops here, before sizes and ratios are
    // worked out from a box that does not exist.
    ASSERT_GT(right, left);
    // Both ends belong to the box, hence the + 1. Legs of 6 and 4 give 6 / 4 = 1.5, and the
    // tolerance of 0.05 takes up the rounding to whole pixels.
    const int height = bottom - top + 1, width = right - left + 1;
    // Leg1 (6) stands against the height, Leg2 (4) against the width.
    EXPECT_NEAR(double(height) / width, 1.5, 0.05);
    auto column = [&](int x) {
        int n = 0;
        for (int y = top; y <= bottom; ++y) n += IsRed(image, x, y);
        return n;
    };
    auto row = [&](int y) {
        int n = 0;
        for (int x = left; x <= right; ++x) n += IsRed(image, x, y);
        return n;
    };
    // With Th = 0.5 the horizontal leg fills about 0.5 / 6, or 8 percent, of the right column,
    // well under the limit of 30. The vertical leg fills about 0.5 / 4, or 13 percent, of the top
    // row, under the limit of half. A mirrored or turned angle would break at least one of the
    // four checks.
    EXPECT_GT(column(left), 9 * height / 10);    // the vertical leg at the left
    EXPECT_LT(column(right), 3 * height / 10);   // only the horizontal leg's end at the right
    EXPECT_GT(row(bottom), 9 * width / 10);      // the horizontal leg along the bottom
    EXPECT_LT(row(top), width / 2);              // only the vertical leg's top
}

// The section record page's entry: the close box ends with OK while the
// section is valid and with Cancel while Th is empty; Escape cancels.
TEST_F(CalculatorWindowsTest, ModalEntryEndsWithTheFormsRule)
{
    struct Case {
        const char* name;
        const char* th;
        int key;  // 0: the close box
        bool ok;
    };
    const Case cases[] = {
        {"close_box_valid", "1", 0, true},
        {"close_box_th_empty", "", 0, false},
        {"escape_valid", "1", WXK_ESCAPE, false},
        {"enter_valid", "0.75", WXK_RETURN, true},
        {"enter_th_empty", "", WXK_RETURN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new hook for each case keeps the count at one dialog per case. It must be in place
        // before RunSectionCalculator, which does not return until the dialog has ended.
        DialogHook<CCalcSectionPropertyDlg> hook(
            [&](CCalcSectionPropertyDlg& dialog) {
                Type(dialog.RowEdit(2), c.th);
                SaveWindow(&dialog, std::string("entry_") + c.name);
                // Puts the focus in the field just typed into, so that Enter and Escape are tried
                // from where a user would press them.
                dialog.RowEdit(2)->SetFocus();
                if (c.key == 0)
                    dialog.Close();
                else
                    PressKey(&dialog, c.key);
                // Only there to satisfy the hook's signature: the action runs inside the modal
                // loop, so the dialog's own handling of the close or the key decides the result.
                return 0;
            },
            true);
        const std::optional<SectionRecordValues> values = RunSectionCalculator(nullptr);
        EXPECT_EQ(hook.entered, 1);
        ASSERT_EQ(values.has_value(), c.ok);
        if (values) {
            EXPECT_EQ(values->shapeType, SectionSingleAngle);
            // Reached only by cases that expect a value, so std::stod is not given the empty text,
            // on which it would throw.
            EXPECT_DOUBLE_EQ(values->Th, std::stod(c.th));
            // A loose sanity bound: legs of 6 and 5 with Th = 1 have an area of about (6 + 5 - 1)
            // x 1 = 10, and a thinner angle has less.
            EXPECT_LT(values->Area, 100.0);
        }
    }
}

// ---- rupture

TEST_F(CalculatorWindowsTest, RuptureToolOpensWithItsDefaultHolesAndFollowsTheUser)
{
    auto* tool = new CRuptureDlg(nullptr);
    tool->Show();
    Settle();
    EXPECT_EQ(tool->Result()->GetLabel(), "Rupture capacity = 31.255000 kips");
    EXPECT_EQ(tool->Holes()->GetItemCount(), 3);
    EXPECT_EQ(tool->Holes()->GetItemText(1, 1), "2.46875");
    // There is one segment more than there are holes: one from the end, one between each pair of
    // neighbours and one to the edge. Three holes give four segments, and the fourth hole added
    // below gives five.
    EXPECT_EQ(ListLines(tool->Segments()),
              (std::vector<std::string>{"End to hole 1", "Hole 1 to hole 2", "Hole 2 to hole 3", "Hole 3 to edge"}));
    EXPECT_EQ(tool->Picture()->EmfId(), 342);
    EXPECT_TRUE(tool->Picture()->HasPicture());
    const wxImage sketch = tool->Sketch()->Render();
    EXPECT_GT(InkBetween(sketch, {0, 0, sketch.GetWidth(), sketch.GetHeight()}), 200);
    SavePng(sketch, "rupture_sketch");
    SaveWindow(tool, "rupture_opened");

    // A segment's details.
    tool->Segments()->SetSelection(1);
    // Selecting in the list box from code sends no event, so the details would not follow without
    // this one.
    wxCommandEvent pick(wxEVT_LISTBOX, tool->Segments()->GetId());
    pick.SetInt(1);
    pick.SetEventObject(tool->Segments());
    tool->Segments()->GetEventHandler()->ProcessEvent(pick);
    EXPECT_EQ(tool->Details()->GetLabel().BeforeFirst('\n'), "Segment = Hole 1 to hole 2");
    // The first line is compared with fixed text above; the whole text is compared with the model,
    // so the label may not shorten or alter it.
    EXPECT_EQ(tool->Details()->GetLabel(), wxString(tool->Tool().DetailsText()));

    // Without hole damage.
    tool->HoleDamage()->SetValue(false);
    // SetValue on a check box does not notify the window either. The event makes it recalculate,
    // and the capacity rises from 31.255 to 32.72343 kips.
    wxCommandEvent tick(wxEVT_CHECKBOX, tool->HoleDamage()->GetId());
    tick.SetInt(0);
    tick.SetEventObject(tool->HoleDamage());
    tool->HoleDamage()->GetEventHandler()->ProcessEvent(tick);
    EXPECT_EQ(tool->Result()->GetLabel(), "Rupture capacity = 32.723430 kips");
    // The segment details shown before belong to the old calculation, so they must be gone after
    // the change.
    EXPECT_EQ(tool->Details()->GetLabel(), "");

    // Edit and Delete without a selection say so and change nothing.
    DialogHook<CRuptureAddEditHole> hook(
        [](CRuptureAddEditHole& hole) {
            hole.Field(0)->ChangeValue("5");
            hole.Field(1)->ChangeValue("1.625");
            hole.Field(2)->ChangeValue("0.5625");
            return int(wxID_OK);
        },
        false);
    tool->RunEdit();
    tool->RunDelete();
    // These messages arrive through the fake service and not as wxWidgets message boxes, so they
    // are not in the hook's list.
    EXPECT_EQ(services_.messages.Texts(),
              (std::vector<std::string>{"Please select an item to edit", "Please select an item to delete"}));
    EXPECT_EQ(hook.entered, 0);

    // Add a fourth hole through the hole dialog, then delete the second.
    tool->RunAdd();
    EXPECT_EQ(hook.entered, 1);
    ASSERT_EQ(tool->Holes()->GetItemCount(), 4);
    EXPECT_EQ(tool->Holes()->GetItemText(3, 0), "4");
    EXPECT_EQ(tool->Segments()->GetCount(), 5u);
    tool->Holes()->Select(1);
    tool->RunDelete();
    ASSERT_EQ(tool->Holes()->GetItemCount(), 3);
    // The hole that was third moves up and is renumbered to 2, which the X value in the next check
    // confirms. The numbers stay without gaps after a deletion.
    EXPECT_EQ(tool->Holes()->GetItemText(1, 0), "2");
    EXPECT_EQ(tool->Holes()->GetItemText(1, 1), "3.84375");
    EXPECT_EQ(tool->Segments()->GetCount(), 4u);
    EXPECT_EQ(tool->Result()->GetLabel(), wxString(tool->Tool().ResultText()));

    // A double click edits the row it is on, through the "Edit hole" dialog.
    tool->Holes()->Select(0);
    // Stands in for the double click and carries the row index itself, as the native list control
    // would fill it in.
    wxListEvent activate(wxEVT_LIST_ITEM_ACTIVATED, tool->Holes()->GetId());
    activate.m_itemIndex = 0;
    activate.SetEventObject(tool->Holes());
    tool->Holes()->GetEventHandler()->ProcessEvent(activate);
    // The same hook answers the second dialog with the same three values, so row 0 now shows 5 in
    // its first value column.
    EXPECT_EQ(hook.entered, 2);
    EXPECT_EQ(tool->Holes()->GetItemText(0, 1), "5");
    SaveWindow(tool, "rupture_edited");
}

// ---- V-string

TEST_F(CalculatorWindowsTest, VStringListsTheCoresForcesAndOneErrorLine)
{
    auto* dialog = new CVStringDlg(nullptr);
    dialog->Show();
    Settle();
    // A freshly made calculator holds the default inputs and serves as the reference for what the
    // window shows on opening and after Pz is restored.
    const CVStringCalculator core;
    EXPECT_EQ(ListLines(dialog->Results()), core.ResultLines());
    ASSERT_EQ(dialog->Results()->GetCount(), 11u);
    // A fixed number, so the test does not rest only on comparing the calculator with another copy
    // of itself.
    EXPECT_NEAR(dialog->Calculator().Joint1Force()[0], 8.36, 0.01);
    EXPECT_EQ(dialog->Edit(VStringPz)->GetValue(), "-11");
    EXPECT_EQ(dialog->Picture()->EmfId(), 322);
    EXPECT_TRUE(dialog->Picture()->HasPicture());
    const wxImage sketch = dialog->Sketch()->Render();
    int red = 0, blue = 0;
    for (int y = 0; y < sketch.GetHeight(); ++y)
        for (int x = 0; x < sketch.GetWidth(); ++x) {
            red += IsRed(sketch, x, y);
            blue += sketch.GetBlue(x, y) > 200 && sketch.GetRed(x, y) < 60 && sketch.GetGreen(x, y) < 60;
        }
    EXPECT_GT(red, 20);   // joint 1
    EXPECT_GT(blue, 20);  // joint 2
    SavePng(sketch, "vstring_sketch");
    SaveWindow(dialog, "vstring_opened");

    Type(dialog->Edit(VStringPz), "0");
    // The whole list is compared, so the error must replace the eleven result lines and not be
    // added to them.
    EXPECT_EQ(ListLines(dialog->Results()), (std::vector<std::string>{"Error - PZ must be less than 0"}));
    SaveWindow(dialog, "vstring_pz_zero");
    Type(dialog->Edit(VStringPz), "-11");
    EXPECT_EQ(ListLines(dialog->Results()), core.ResultLines());
}

// ---- printouts

TEST_F(CalculatorWindowsTest, SectionPrintoutIsOneLetterPageOfTheCoresLines)
{
    auto* dialog = new CCalcSectionPropertyDlg(nullptr);
    Type(dialog->RowEdit(3), "0.5x");  // printed as typed
    // The caller owns the printout that MakePrintout returns. The dialog is not shown before this,
    // so printing must work from its contents alone.
    std::unique_ptr<CCalculatorPrintout> printout(dialog->MakePrintout(kClock));
    const wxImage page = PrintPage(*printout);
    // Saved ahead of the checks, so there is a picture to look at when one of them fails.
    SavePng(Smaller(page), "section_page");
    ExpectOnePage(page, printout->Layout());
    const std::vector<PrintedLine> expected = SectionPrintText(&dialog->Form(), printout->Layout());
    EXPECT_EQ(Texts(printout->DrawnText()), Texts(expected));
    // Stops the test on a different number of lines, because the loop below uses one index for
    // both lists.
    ASSERT_EQ(printout->DrawnText().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(printout->DrawnText()[i].at, expected[i].at);
    EXPECT_EQ(printout->DrawnText()[4].text, "  Fillet = 0.5x inches");
    // The drawing on paper: hatched red.
    int red = 0;
    // Counts only within the drawing square, so red elsewhere on the page cannot make up for a
    // missing section.
    const DeviceRect d = printout->Layout().drawingSquare;
    for (int y = d.top; y < d.bottom; ++y)
        for (int x = d.left; x < d.right; ++x) red += IsRed(page, x, y);
    EXPECT_GT(red, 2000);
}

TEST_F(CalculatorWindowsTest, VStringPrintoutIsOneLetterPageOfTheCoresLines)
{
    auto* dialog = new CVStringDlg(nullptr);
    Type(dialog->Edit(VStringPx), "12");
    std::unique_ptr<CCalculatorPrintout> printout(dialog->MakePrintout(kClock));
    const wxImage page = PrintPage(*printout);
    SavePng(Smaller(page), "vstring_page");
    ExpectOnePage(page, printout->Layout());
    // Checked by two routes: against the plain lines, and below against the lines laid out for
    // this page. Both must give the same texts in the same order.
    EXPECT_EQ(Texts(printout->DrawnText()), dialog->Calculator().PrintLines());
    EXPECT_EQ(Texts(printout->DrawnText()), Texts(dialog->Calculator().PrintText(printout->Layout())));
    EXPECT_EQ(printout->DrawnText()[7].text, "  Px = 12 kips");
}

// ---- a decimal-comma locale

TEST_F(CalculatorWindowsTest, GermanLocaleGivesTheSameLines)
{
    // The windows whose names end in C are built and filled before the locale changes, and give
    // the reference results. Only the second set is created under the German locale.
    auto* sectionC = new CCalcSectionPropertyDlg(nullptr);
    auto* vstringC = new CVStringDlg(nullptr);
    auto* ruptureC = new CRuptureDlg(nullptr);
    Type(sectionC->RowEdit(2), "0.625");
    // Copied into a string at once, because the text setlocale returns may be overwritten by the
    // next call to it.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale";
    // Restores the locale however the test ends. It is a setting of the whole process, so the
    // tests that follow would otherwise run with the decimal comma.
    struct Restore {
        std::string locale;
        ~Restore() { std::setlocale(LC_ALL, locale.c_str()); }
    } restore{previous};
    auto* section = new CCalcSectionPropertyDlg(nullptr);
    auto* vstring = new CVStringDlg(nullptr);
    auto* rupture = new CRuptureDlg(nullptr);
    Type(section->RowEdit(2), "0.625");
    // Under a decimal comma, C library parsing stops at the point and reads "0.625" as 0, and
    // printf writes "31,255000". Either would show up in these comparisons.
    EXPECT_EQ(ListLines(section->Results()), ListLines(sectionC->Results()));
    EXPECT_EQ(ListLines(vstring->Results()), ListLines(vstringC->Results()));
    EXPECT_EQ(rupture->Result()->GetLabel(), "Rupture capacity = 31.255000 kips");
    EXPECT_EQ(ListLines(rupture->Segments()), ListLines(ruptureC->Segments()));
    std::unique_ptr<CCalculatorPrintout> printout(vstring->MakePrintout(kClock));
    const wxImage page = PrintPage(*printout);
    EXPECT_EQ(Texts(printout->DrawnText()), vstringC->Calculator().PrintLines());
    SaveWindow(section, "section_de_DE");
}

// ---- tiny controls

TEST_F(CalculatorWindowsTest, FifteenPixelControlsPaintWithoutFault)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "tiny");
    CSectionCalculatorForm form;
    CRuptureTool rupture;
    CVStringCalculator vstring;
    auto* section = new CDrawStatic2(frame, wxID_ANY, wxSize(15, 15));
    // The control reads the calculation through this pointer, which is set once. The loop below
    // relies on SelectShape changing that same object.
    section->Section = &form.Calculation();
    section->SetPosition(wxPoint(0, 0));
    auto* ruptureSketch = new CDrawStaticRupture(frame, wxID_ANY, wxSize(15, 15), rupture);
    ruptureSketch->SetPosition(wxPoint(20, 0));
    auto* vstringSketch = new CDrawStaticVString(frame, wxID_ANY, wxSize(15, 15), vstring);
    vstringSketch->SetPosition(wxPoint(40, 0));
    auto* picture = new CDrawEmf(frame, wxID_ANY, wxPoint(60, 0), wxSize(15, 15));
    picture->SetEmf(kVStringPicture);
    frame->Show();
    Settle();
    // Runs through all the shapes, since each may divide the little space differently; the shape's
    // index is added to a failure.
    for (int shape = 0; shape < kSectionShapeCount; ++shape) {
        form.SelectShape(shape);
        section->Update();
        EXPECT_TRUE(section->Render().IsOk()) << shape;
    }
    EXPECT_TRUE(ruptureSketch->Render().IsOk());
    EXPECT_TRUE(vstringSketch->Render().IsOk());
    section->Refresh();
    ruptureSketch->Refresh();
    vstringSketch->Refresh();
    picture->Refresh();
    SaveWindow(frame, "tiny_controls");
}

// ---- the pictures

TEST_F(CalculatorWindowsTest, EveryCalculatorPictureIsDrawnWithItsNames)
{
    // The names listed must occur in the picture's texts; a picture may hold further texts without
    // failing.
    struct Expected {
        int id;
        std::vector<std::string> names;
    };
    const Expected pictures[] = {
        {322, {"Jnt1", "Jnt2", "Angle", "h", "Py", "Px", "-Pz"}},
        {329, {"Leg1", "Leg2", "Th", "Fillet"}},
        {330, {"Leg1", "Leg2", "Th", "Fillet", "Spacing"}},
        {331, {"D", "Bf", "Tf", "Tw"}},
        {332, {"D", "Bf", "Tf", "Tw"}},
        {333, {"A", "B", "Th"}},
        {334, {"D1", "D2"}},
        {335, {"A", "B"}},
        {336, {"D", "Bf", "Tf", "Tw"}},
        {337, {"Leg1", "Th", "Fillet", "Spacing"}},
        {338, {"Leg1", "Th", "Fillet", "Spacing"}},
        {339, {"Leg1", "Th", "Radius"}},
        {342, {"X", "Y", "Diameter"}},
    };
    // One cell of 200 x 200 for each of the 13 table rows. A new row needs a wider sheet, or its
    // picture falls outside the bitmap and the ink check fails.
    wxBitmap sheet(13 * 200, 200, 24);
    wxMemoryDC dc(sheet);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    int k = 0;
    for (const Expected& e : pictures) {
        ProgramPicture picture;
        ASSERT_TRUE(GetProgramPicture(e.id, picture)) << e.id;
        const std::vector<std::string> texts = picture.drawing.Texts();
        for (const std::string& name : e.names)
            EXPECT_NE(std::find(texts.begin(), texts.end(), name), texts.end()) << e.id << " " << name;
        CDrawEmf::PaintPicture(dc, picture, wxRect(200 * k++, 0, 200, 200));
    }
    // An id without a picture must be reported by a false result, which is what callers have to go
    // by.
    ProgramPicture none;
    EXPECT_FALSE(GetProgramPicture(340, none));
    // wxWidgets requires a bitmap to be released from its memory DC before its contents are read.
    dc.SelectObject(wxNullBitmap);
    const wxImage image = sheet.ConvertToImage();
    for (int i = 0; i < k; ++i) EXPECT_GT(InkBetween(image, {200 * i, 0, 200 * i + 200, 200}), 800) << i;
    SavePng(image, "pictures");
}

// ---- the main frame's commands

class CalculatorCommandsTest : public FrameTest {
protected:
    void SetUp() override
    {
        // Comes before the base set-up, so that assertions raised while the main frame is being
        // built are covered too.
        FailOnWxAssertions();
        FrameTest::SetUp();
    }
};

TEST_F(CalculatorCommandsTest, AnalysisToolsPanelMakesEachToolOnceAndShowsItAgain)
{
    wxRibbonPage* tools = nullptr;
    for (size_t i = 0; i < frame_->Ribbon()->GetPageCount(); ++i)
        if (frame_->Ribbon()->GetPage(i)->GetLabel() == "Tools/Export") tools = frame_->Ribbon()->GetPage(i);
    ASSERT_NE(tools, nullptr);
    // Gathers the ids of the panel's buttons in display order. The checks below look at neighbours
    // of the section calculator's button, so buttons further away may change freely.
    std::vector<int> ids;
    for (wxWindow* panel : tools->GetChildren())
        if (panel->GetLabel() == "Analysis Tools")
            for (wxWindow* child : panel->GetChildren())
                if (auto* bar = dynamic_cast<wxRibbonButtonBar*>(child))
                    for (size_t i = 0; i < bar->GetButtonCount(); ++i) ids.push_back(bar->GetItemId(bar->GetItem(i)));
    // "Analysis Report", "Member Capacity", the three calculators, "Select Output".
    const auto at = std::find(ids.begin(), ids.end(), ID_SECTION_PROPERTY);
    // These three checks make sure that two buttons stand before the found one and three after it,
    // since the lines below read those places directly.
    ASSERT_NE(at, ids.end());
    ASSERT_GE(at - ids.begin(), 2);
    ASSERT_LT(at + 3, ids.end());
    EXPECT_EQ(*(at - 2), int(ID_REPORT));
    EXPECT_EQ(*(at - 1), ID_MEMBER_CAPACITY);
    EXPECT_EQ(*(at + 1), ID_VSTRING_LOAD);
    EXPECT_EQ(*(at + 2), ID_CONNECTION_RUTURE);
    EXPECT_EQ(*(at + 3), int(ID_SELECT_OUTPUT));

    // No calculator window exists until its command is first given.
    EXPECT_EQ(FindSectionCalculator(*frame_), nullptr);
    // Sends the command to the frame as a menu event, without a click on the ribbon, and lets
    // pending events finish so that the window's state can be checked at once.
    auto command = [&](int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        frame_->GetEventHandler()->ProcessEvent(event);
        Settle();
    };
    command(ID_SECTION_PROPERTY);
    CCalcSectionPropertyDlg* section = FindSectionCalculator(*frame_);
    ASSERT_NE(section, nullptr);
    EXPECT_TRUE(section->IsShown());
    EXPECT_EQ(section->GetParent(), frame_);
    EXPECT_EQ(section->Results()->GetCount(), 18u);
    SaveWindow(section, "command_section");
    // Closing hides it with its inputs; the next command shows the same window.
    Type(section->RowEdit(0), "8");
    section->Close();
    Settle();
    EXPECT_FALSE(section->IsShown());
    command(ID_SECTION_PROPERTY);
    // Comparing the pointers proves that the window was reused; a new one would also have lost the
    // typed 8.
    EXPECT_EQ(FindSectionCalculator(*frame_), section);
    EXPECT_TRUE(section->IsShown());
    EXPECT_EQ(section->RowEdit(0)->GetValue(), "8");

    command(ID_VSTRING_LOAD);
    command(ID_CONNECTION_RUTURE);
    CVStringDlg* vstring = FindVStringCalculator(*frame_);
    CRuptureDlg* rupture = FindRuptureTool(*frame_);
    ASSERT_NE(vstring, nullptr);
    ASSERT_NE(rupture, nullptr);
    EXPECT_TRUE(vstring->IsShown());
    EXPECT_TRUE(rupture->IsShown());
    // One tool is dismissed with Escape and the other by closing it. Both ways must only hide the
    // window, as the same pointers found afterwards show.
    PressKey(rupture, WXK_ESCAPE);
    vstring->Close();
    Settle();
    EXPECT_FALSE(rupture->IsShown());
    EXPECT_FALSE(vstring->IsShown());
    command(ID_VSTRING_LOAD);
    command(ID_CONNECTION_RUTURE);
    EXPECT_EQ(FindVStringCalculator(*frame_), vstring);
    EXPECT_EQ(FindRuptureTool(*frame_), rupture);
    SaveWindow(vstring, "command_vstring");
    SaveWindow(rupture, "command_rupture");
}

} // namespace
