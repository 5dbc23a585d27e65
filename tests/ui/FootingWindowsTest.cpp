// The footing tools' windows over their form models: what they show on a fresh
// profile (also under a decimal-comma locale), a refused field, the pictures by
// focused field, the Details printout on 300 dpi Letter pages and its preview,
// the grillage and plate searches with their progress, report, question and
// Cancel, and the frame's three commands with values that survive hiding and a
// restart. Every test saves pictures beside the program.
#include "app/ui/FootingCommands.h"
#include "footing/FootingText.h"
#include "footing/ui/FootingSearchDlgs.h"
#include "footing/ui/FootingToolDlgs.h"
#include "support/FakeServices.h"
#include "ui/CommandTable.h"
#include "ui/DrawEmf.h"
#include "ui/controls/SmallControls.h"
#include "view/FootingPictures.h"

#include "FrameTests.h"
#include "ToolWindowTests.h"
#include "WindowTests.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/propgrid/propgrid.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/statbox.h>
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

// Puts "footing_" before the name, so "pictures" is saved as "footing_pictures". Every picture of
// these tests goes through here, directly or by SaveWindow.
void SavePng(const wxImage& image, const std::string& name) { SaveTestPng(image, "footing_" + name); }
void SaveWindow(wxWindow* window, const std::string& name) { SavePng(WindowImage(window), name); }

// Picks an item as a user would and lets the handlers run. The two ASSERTs end only this helper,
// not the test that called it: with a null list or an unknown item the failure is recorded, no
// event is sent, and the caller goes on with the old selection.
void Choose(wxChoice* list, const wxString& item)
{
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->SetStringSelection(item)) << item;
    // SetStringSelection changes the control without sending an event, so the event is built here.
    // Without it the form would not learn of the new item, and neither results nor profile would
    // follow.
    wxCommandEvent event(wxEVT_CHOICE, list->GetId());
    event.SetEventObject(list);
    // The event carries the index and the text as a real one does, for handlers that read the
    // event and not the control.
    event.SetInt(list->GetSelection());
    event.SetString(item);
    list->GetEventHandler()->ProcessEvent(event);
    Settle(2);
}

// Sends the control a focus event without moving the real focus, so the tests do not depend on the
// window being active on the desktop. ProcessEvent runs the handlers before it returns, so the
// caller can check the picture on its next line.
void Focus(wxWindow* control)
{
    wxFocusEvent event(wxEVT_SET_FOCUS, control->GetId());
    event.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(event);
}

// A copy of what a result showed at the moment of the call. It does not follow the control
// afterwards, so call Shown again after each change.
struct ResultShown {
    std::string text;
    bool bold;
};
ResultShown Shown(CBoldStatic* control) { return {control->GetLabel().ToStdString(), control->IsBold()}; }

// A fixed clock, so that printouts do not change from run to run. The tm fields follow the C
// rules: tm_year counts from 1900 and tm_mon from 0, so 11 is the twelfth month. The fields not
// set here stay 0 through t{}, the weekday among them, which is therefore not the true one for the
// day.
const PrintClock kClock = [] {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 15;
    t.tm_hour = 2;
    t.tm_min = 30;
    return std::optional<std::tm>(t);
};

// Prints every page of the printout into Letter bitmaps.
std::vector<wxImage> PrintPages(CFootingPrintout& printout)
{
    // A memory DC needs a bitmap selected before it can measure or draw. This one serves only the
    // preparation; each page then gets a bitmap of its own.
    wxBitmap first(kPageW, kPageH, 24);
    wxMemoryDC dc(first);
    // Stands in for the wx print framework, which sets resolution, page size, paper and DC before
    // it calls OnPreparePrinting. Keep that order, since the pagination can only work with what
    // has been set by then. Printer and screen get the same resolution, so there is no scaling
    // between them.
    printout.SetPPIPrinter(kDpi, kDpi);
    printout.SetPPIScreen(kDpi, kDpi);
    printout.SetPageSizePixels(kPageW, kPageH);
    printout.SetPaperRectPixels(wxRect(0, 0, kPageW, kPageH));
    printout.SetDC(&dc);
    printout.OnPreparePrinting();
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    // GetPageInfo must fill all four values, but only maxPage is used: the loop prints from page 1
    // whatever the selected range is.
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    std::vector<wxImage> pages;
    for (int page = 1; page <= maxPage; ++page) {
        wxBitmap bitmap(kPageW, kPageH, 24);
        dc.SelectObject(bitmap);
        // A new bitmap has undefined contents. Clearing it to white is what lets the tests count
        // ink and demand exactly none in the margins.
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        EXPECT_TRUE(printout.HasPage(page));
        EXPECT_TRUE(printout.OnPrintPage(page));
        // The bitmap is taken out of the DC before it is read, since wx does not promise its
        // contents while it is still selected. That also frees the DC for the next page's bitmap.
        dc.SelectObject(wxNullBitmap);
        pages.push_back(bitmap.ConvertToImage());
    }
    // The framework may ask HasPage to learn where to stop, so the page after the last must be
    // denied.
    EXPECT_FALSE(printout.HasPage(maxPage + 1));
    return pages;
}

// Answers message boxes by their text (OK when not named), and runs `act`
// inside the modal loop of every dialog of type T.
template <class T>
class ModalHook : public wxModalDialogHook {
public:
    // The hook works from construction to destruction and sees every modal dialog opened in
    // between, so it is made just before the tool's search is run and must outlive that call.
    explicit ModalHook(std::function<void(T&)> act) : act_(std::move(act)) { Register(); }
    ~ModalHook() override { Unregister(); }
    // wx calls this before a modal dialog shows. Returning wxID_NONE lets the dialog run; any
    // other value becomes the result of ShowModal and the dialog does not appear. Message boxes
    // are therefore answered without a window, while the search dialogs really run.
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
            const std::string text = box->GetMessage().ToStdString();
            messages.push_back(text);
            parents.push_back(box->GetParent());
            // Runs while the code that opened the box is still waiting for its answer. A callback
            // that wants to close the dialog underneath must post that with CallAfter and not do
            // it here.
            if (onMessage) onMessage(text);
            // Only the question about the design takes the test's answer. The search report and
            // all other boxes get OK.
            return text == "Update with optimized design?" ? answer : wxID_OK;
        }
        if (T* found = dynamic_cast<T*>(dialog)) {
            ++entered;
            // The dialog is not yet shown at this point, so the work is posted and runs once the
            // dialog's own modal loop handles events. The posted call holds `this`, which is
            // another reason for the hook to outlive the dialog.
            found->CallAfter([this, found] { act_(*found); });
        }
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
    // Counts the dialogs of type T. A test that expects 1 also learns that its actions had a
    // chance to run: with 0 the checks inside them would be skipped silently.
    int entered = 0;
    int answer = wxID_YES;
    // The text of each box in the order it was opened. An entry here and the one at the same index
    // in parents belong to the same box.
    std::vector<std::string> messages;
    // The window each message box belongs to (the one it raises before it shows).
    std::vector<wxWindow*> parents;
    std::function<void(const std::string&)> onMessage;

private:
    std::function<void(T&)> act_;
};

// Adds nothing to ToolWindowTest but a suite name of its own. The services_ whose profile the
// tests read come from the base.
class FootingWindowsTest : public ToolWindowTest {};

// ---- what the tools show

void ExpectPlateWorkedCase(CPlateFootingDlg& plate)
{
    using F = CPlateFootingForm;
    // The figures of the plate tool's starting values, shown to three decimals. Shear reads 1.000
    // and is still expected in plain type, so a result shown as exactly 1.000 must not be bold.
    const struct {
        int result;
        const char* text;
    } expected[] = {{F::UpliftResult, "Uplift = 0.980"},
                    {F::CompressionResult, "Compression = 0.764"},
                    {F::ShearResult, "Shear = 1.000"},
                    {F::StubResult, "Stub = 0.821"}};
    for (const auto& e : expected) {
        EXPECT_EQ(Shown(plate.Result(e.result)).text, e.text);
        EXPECT_FALSE(Shown(plate.Result(e.result)).bold) << e.text;
    }
    EXPECT_EQ(plate.WeightText()->GetLabel(), "Weight = 181.6");
    EXPECT_EQ(plate.Inputs(F::General)->List(PlateField::Plate)->GetStringSelection(), "33\"");
    EXPECT_EQ(plate.Inputs(F::Stub)->List(PlateField::StubSection)->GetStringSelection(), "L4x4x1/4");
    // The search can be started only while all inputs are accepted, so an enabled button confirms
    // that no field of the worked case is refused.
    EXPECT_TRUE(plate.RunButton()->IsEnabled());
}

// Uplift and compression results share their wording ("Stub = 0.487" and "Stub = 0.397"), so each
// is looked up by its index and not by its text. The order of the rows here does not matter.
void ExpectPadPierWorkedCase(CPadPierDialog& padPier)
{
    using F = CPadPierFootingForm;
    const struct {
        int result;
        const char* text;
    } expected[] = {{F::StubUplift, "Stub = 0.487"},          {F::OverturningUplift, "Overturning = 0.874"},
                    {F::BearingUplift, "Bearing = 0.872"},     {F::SlidingUplift, "Sliding = 0.170"},
                    {F::StubCompression, "Stub = 0.397"},      {F::OverturningCompression, "Overturning = 0.047"},
                    {F::BearingCompression, "Bearing = 0.641"}, {F::SlidingCompression, "Sliding = 0.115"}};
    for (const auto& e : expected) {
        EXPECT_EQ(Shown(padPier.Result(e.result)).text, e.text);
        EXPECT_FALSE(Shown(padPier.Result(e.result)).bold) << e.text;
    }
}

// Each tool is the record form's host in a tool's window: its input pages with
// their labels, units and ids, then the Details page, the results strip under
// the pages, no OK, Cancel or hint area; a typed value reaches the tool's form
// on its own page where an id repeats.
TEST_F(FootingWindowsTest, ToolsAreTheRecordFormHostInAToolWindow)
{
    auto* padPier = new CPadPierDialog(nullptr);
    auto* plate = new CPlateFootingDlg(nullptr);
    padPier->Show();
    plate->Show();
    Settle();
    using F = CPadPierFootingForm;
    // Both tools are handled through their common base CFootingToolDlg, so what the loop checks
    // holds for the shared host and not for one tool alone.
    const struct {
        CFootingToolDlg* tool;
        std::vector<std::string> tabs;
    } tools[] = {{padPier, {"Loads", "Design", "Stub", "Dimensions", "Details"}},
                 {plate, {"General", "Shear plate", "Stub", "Details"}}};
    for (const auto& t : tools) {
        SCOPED_TRACE(t.tool->GetName().ToStdString());
        EXPECT_EQ(t.tool->Mode(), RecordFormHostMode::ToolWindow);
        EXPECT_EQ(t.tool->FindWindow(wxID_OK), nullptr);
        EXPECT_EQ(t.tool->FindWindow(wxID_CANCEL), nullptr);
        EXPECT_EQ(t.tool->HintName(), nullptr);
        std::vector<std::string> tabs;
        for (std::size_t i = 0; i < t.tool->Notebook()->GetPageCount(); ++i)
            tabs.push_back(t.tool->Notebook()->GetPageText(i).ToStdString());
        EXPECT_EQ(tabs, t.tabs);
        // The Details page is expected last. Other tests here rely on that when they show it by
        // index or leave it out of a loop over the input pages.
        EXPECT_EQ(t.tool->Notebook()->GetPage(t.tabs.size() - 1), t.tool->DetailsPage());
        // The results strip across the window under the pages.
        const wxRect book = t.tool->Notebook()->GetScreenRect();
        const wxRect result = t.tool->Result(0)->GetScreenRect();
        // Screen coordinates are used because the two controls need not have the same parent.
        // GetBottom is the last row inside the rectangle (y + height - 1), so a strip that starts
        // directly under the pages passes.
        EXPECT_GE(result.y, book.GetBottom());
        // The pictures keep their size and their window ids.
        EXPECT_EQ(t.tool->Inputs(0)->Picture()->GetSize(), t.tool->FromDIP(wxSize(260, 260)));
        EXPECT_EQ(t.tool->Inputs(0)->Picture()->GetId(), IDC_FOOTING_GENERAL_PICTURE);
    }
    EXPECT_EQ(plate->Inputs(CPlateFootingForm::Stub)->Picture()->GetId(), IDC_FOOTING_PAGE_PICTURE);
    // Labels and units beside their controls, the groups of the Design page.
    const struct {
        int page;
        int id;
        const char* label;
        const char* unit;
        const char* group;  // "" outside any box
    } rows[] = {{F::Loads, PadPierField::ShearCompression, "Ultimate Shear - Comp", "kips", ""},
                {F::Design, PadPierField::SoilCone, "Soil Cone", "Degrees", "Soil properties"},
                {F::Design, PadPierField::SFSliding, "Sliding", "-", "Safety Factors"},
                {F::Stub, PadPierField::ClipSection, "Clip Section", "-", ""},
                {F::Dimensions, PadPierField::Depth, "Depth", "feet", ""}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        // FieldOf needs the page as well as the id, because an id alone can name two fields. Its
        // result is checked before the cast: a negative value turned into size_t would be a huge
        // index.
        const int field = padPier->Table().FieldOf(row.page, row.id);
        ASSERT_GE(field, 0);
        const auto i = static_cast<std::size_t>(field);
        // The control is reached by two routes, by field index and by page and id. Both must give
        // the same window, or typed values and shown values would belong to different fields.
        EXPECT_EQ(padPier->Control(i), padPier->Inputs(row.page)->Control(row.id));
        EXPECT_EQ(padPier->Control(i)->GetId(), row.id);
        ASSERT_NE(padPier->FieldLabel(i), nullptr);
        EXPECT_EQ(padPier->FieldLabel(i)->GetLabel(), row.label);
        ASSERT_NE(padPier->Unit(i), nullptr);
        EXPECT_EQ(padPier->Unit(i)->GetLabel(), row.unit);
        wxStaticBox* box = padPier->Group(i);
        // A row outside any box has a null group, which is turned into an empty text to match the
        // "" in the table.
        EXPECT_EQ(box ? box->GetLabel().ToStdString() : std::string(), row.group);
    }
    // The id 2025 on two pages: each edit is its own page's field.
    wxTextCtrl* depth = padPier->Inputs(F::Dimensions)->Edit(PadPierField::Depth);
    wxTextCtrl* shear = padPier->Inputs(F::Loads)->Edit(PadPierField::ShearCompression);
    ASSERT_NE(depth, nullptr);
    ASSERT_NE(shear, nullptr);
    EXPECT_NE(depth, shear);
    // Keeps both old texts: one to prove that the shear is untouched, the other to bring the
    // worked case back at the end.
    const std::string kept = padPier->Form().Text(F::Loads, PadPierField::ShearCompression);
    const wxString depthWas = depth->GetValue();
    // A depth of 0 is a number but is refused all the same. The Details list then holds the
    // message alone in place of the calculation, and the results turn to "= error".
    Type(depth, "0");
    EXPECT_EQ(padPier->Form().Text(F::Dimensions, PadPierField::Depth), "0");
    EXPECT_EQ(padPier->Form().Text(F::Loads, PadPierField::ShearCompression), kept);
    EXPECT_EQ(shear->GetValue(), kept);
    EXPECT_EQ(ListLines(padPier->DetailsPage()->List()), StringList{"Invalid value found in Depth field"});
    EXPECT_EQ(Shown(padPier->Result(F::StubUplift)).text, "Stub = error");
    Type(depth, depthWas);
    // Typing the old text back must be enough for a full recalculation, so the refusal leaves
    // nothing behind: the stub result is 0.487 again.
    EXPECT_EQ(Shown(padPier->Result(F::StubUplift)).text, "Stub = 0.487");
    // The plate tool's note stands on its shear plate page.
    bool note = false;
    // The note has no accessor, so the page's children are searched for a static text that starts
    // with it. The flag is only ever added to, as the labels after the note would otherwise clear
    // it.
    for (wxWindow* child : plate->Page(CPlateFootingForm::ShearPlate)->GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(child))
            note = note || text->GetLabel().StartsWith("Note: enter zero for height");
    EXPECT_TRUE(note);
}

// Every input row of the three tools as the host shows it, in order: its tab,
// control id, label, unit (none when empty) and group box (none when empty).
TEST_F(FootingWindowsTest, EveryRowKeepsItsTabIdLabelUnitAndGroup)
{
    // One expected row. Its place in the list is the field's index in the form, so the rows must
    // stand in the form's own order and a new field needs its row at the same position.
    struct Row {
        const char* tab;
        int id;
        const char* label;
        const char* unit;
        const char* group;
    };
    auto* grillage = new CFootingDesignDlg(nullptr);
    auto* plate = new CPlateFootingDlg(nullptr);
    auto* padPier = new CPadPierDialog(nullptr);
    // The grillage tool has 26 rows, the plate tool 16 and the pad and pier tool 27. For a value
    // without a unit the pad and pier tool shows "-", while the other two have no unit label at
    // all.
    const struct {
        CFootingToolDlg* tool;
        std::vector<Row> rows;
    } tools[] = {
        {grillage,
         {
            {"General", GrillageField::Uplift, "Uplift", "kips", ""},
            {"General", GrillageField::Shear, "Shear", "kips", ""},
            {"General", GrillageField::Compression, "Compression", "kips", ""},
            {"General", GrillageField::Depth, "Depth", "feet", ""},
            {"General", GrillageField::Width, "Width", "feet", ""},
            {"General", GrillageField::SoilDensity, "Soil density", "pcf", ""},
            {"General", GrillageField::BoltDiameter, "Bolt diameter", "inches", ""},
            {"General", GrillageField::MinThickness, "Min steel thickness", "inches", ""},
            {"Shear plate", GrillageField::PlateDepth, "Plate depth", "feet", ""},
            {"Shear plate", GrillageField::PlateHeight, "Plate height", "inches", ""},
            {"Shear plate", GrillageField::PlateWidth, "Plate width", "inches", ""},
            {"Shear plate", GrillageField::PlateThickness, "Plate thickness", "inches", ""},
            {"Shear plate", GrillageField::PlateFy, "Plate Fy", "ksi", ""},
            {"Shear plate", GrillageField::BoltEdgeDistance, "Bolt edge dist.", "inches", ""},
            {"Stub", GrillageField::StubSection, "Section", "", ""},
            {"Stub", GrillageField::StubFy, "Fy", "ksi", ""},
            {"Stub", GrillageField::StubAboveGroundHeight, "Above ground height", "feet", ""},
            {"Stub", GrillageField::StubSlope, "Slope", "", ""},
            {"Stub", GrillageField::StubCode, "Code", "", ""},
            {"Beams", GrillageField::PadSection, "Pad section", "", ""},
            {"Beams", GrillageField::PadCount, "Pad count", "", ""},
            {"Beams", GrillageField::PadFy, "Pad Fy", "ksi", ""},
            {"Beams", GrillageField::CrossBeamSection, "Cross beam section", "", ""},
            {"Beams", GrillageField::CrossBeamSpacing, "Cross beam spacing", "inches", ""},
            {"Beams", GrillageField::CrossBeamFy, "Cross beam Fy", "ksi", ""},
            {"Beams", GrillageField::CrossBeamFu, "Cross beam Fu", "ksi", ""},
         }},
        {plate,
         {
            {"General", PlateField::Uplift, "Uplift", "kips", ""},
            {"General", PlateField::Shear, "Shear", "kips", ""},
            {"General", PlateField::Compression, "Compression", "kips", ""},
            {"General", PlateField::Depth, "Depth", "feet", ""},
            {"General", PlateField::Plate, "Plate", "", ""},
            {"General", PlateField::SoilDensity, "Soil density", "pcf", ""},
            {"Shear plate", PlateField::PlateDepth, "Plate depth", "feet", ""},
            {"Shear plate", PlateField::PlateHeight, "Plate height", "inches", ""},
            {"Shear plate", PlateField::PlateWidth, "Plate width", "inches", ""},
            {"Shear plate", PlateField::PlateThickness, "Plate thickness", "inches", ""},
            {"Shear plate", PlateField::PlateFy, "Plate Fy", "ksi", ""},
            {"Shear plate", PlateField::BoltEdgeDistance, "Bolt edge dist.", "inches", ""},
            {"Stub", PlateField::StubSection, "Section", "", ""},
            {"Stub", PlateField::StubFy, "Fy", "ksi", ""},
            {"Stub", PlateField::StubAboveGroundHeight, "Above ground height", "feet", ""},
            {"Stub", PlateField::StubSlope, "Slope", "", ""},
         }},
        {padPier,
         {
            {"Loads", PadPierField::Uplift, "Ultimate Uplift", "kips", ""},
            {"Loads", PadPierField::ShearUplift, "Ultimate Shear - Uplift", "kips", ""},
            {"Loads", PadPierField::Compression, "Ultimate Compression", "kips", ""},
            {"Loads", PadPierField::ShearCompression, "Ultimate Shear - Comp", "kips", ""},
            {"Loads", PadPierField::UltimateAllowable, "Ultimate / Allowable", "-", ""},
            {"Design", PadPierField::SoilDensity, "Soil", "pcf", "Densities"},
            {"Design", PadPierField::ConcreteDensity, "Concrete", "pcf", "Densities"},
            {"Design", PadPierField::QMax, "qmax", "psf", "Soil properties"},
            {"Design", PadPierField::SoilCone, "Soil Cone", "Degrees", "Soil properties"},
            {"Design", PadPierField::FrictionCoef, "Friction Coef.", "-", "Soil properties"},
            {"Design", PadPierField::PassivePressure, "Passive pressure", "pcf", "Soil properties"},
            {"Design", PadPierField::SFOverturning, "Overturning", "-", "Safety Factors"},
            {"Design", PadPierField::SFSliding, "Sliding", "-", "Safety Factors"},
            {"Design", PadPierField::UpliftBond, "Uplift bond", "psi", "Stub"},
            {"Design", PadPierField::CompressionBond, "Comp. bond", "psi", "Stub"},
            {"Design", PadPierField::ClipStress, "Clip stress", "psi", "Stub"},
            {"Stub", PadPierField::StubCode, "Code", "-", ""},
            {"Stub", PadPierField::StubSection, "Section", "-", ""},
            {"Stub", PadPierField::Embedment, "Embedment", "feet", ""},
            {"Stub", PadPierField::DiagonalHeight, "Diagonal height", "feet", ""},
            {"Stub", PadPierField::ClipAngleCount, "Clip angle count", "-", ""},
            {"Stub", PadPierField::ClipSection, "Clip Section", "-", ""},
            {"Dimensions", PadPierField::Depth, "Depth", "feet", ""},
            {"Dimensions", PadPierField::PierWidth, "Pier Width", "feet", ""},
            {"Dimensions", PadPierField::PierHeight, "Pier Height", "feet", ""},
            {"Dimensions", PadPierField::PadWidth, "Pad Width", "feet", ""},
            {"Dimensions", PadPierField::PadHeight, "Pad Height", "feet", ""},
         }},
    };
    for (const auto& t : tools) {
        SCOPED_TRACE(t.tool->GetName().ToStdString());
        // The loop uses one index for the form's fields and for the rows here. With unequal counts
        // it would miss fields or read past the end, so the test stops instead.
        ASSERT_EQ(t.tool->Table().Form().FieldCount(), t.rows.size());
        for (std::size_t i = 0; i < t.rows.size(); ++i) {
            const Row& row = t.rows[i];
            SCOPED_TRACE(row.label);
            // The tab comes from the form's specification, while the control is found below
            // through the table's PageOfField. A field whose page differs between the two fails
            // one of the checks.
            const int tab = t.tool->Table().Form().Spec().fields[i].page;
            EXPECT_EQ(t.tool->Notebook()->GetPageText(static_cast<std::size_t>(tab)), row.tab);
            EXPECT_EQ(t.tool->Control(i)->GetId(), row.id);
            EXPECT_EQ(t.tool->Control(i), t.tool->Inputs(t.tool->Table().PageOfField(i))->Control(row.id));
            // Only the label must exist for every field. Unit and group may be null, which counts
            // as the empty text of the row.
            ASSERT_NE(t.tool->FieldLabel(i), nullptr);
            EXPECT_EQ(t.tool->FieldLabel(i)->GetLabel(), row.label);
            EXPECT_EQ(t.tool->Unit(i) ? t.tool->Unit(i)->GetLabel().ToStdString() : std::string(), row.unit);
            EXPECT_EQ(t.tool->Group(i) ? t.tool->Group(i)->GetLabel().ToStdString() : std::string(), row.group);
        }
    }
}

TEST_F(FootingWindowsTest, FreshProfileShowsWhatTheFormsGiveInEitherLocale)
{
    // Called with nullptr, setlocale only reports the current locale. The text is copied at once,
    // because a later setlocale call may overwrite the buffer that the pointer refers to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // The locale belongs to the whole process. Putting it back in a destructor covers every way
    // out of the test, so later tests do not run with a decimal comma.
    struct Restore {
        std::string locale;
        ~Restore() { std::setlocale(LC_ALL, locale.c_str()); }
    } restore{previous};
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        // setlocale returns null and changes nothing when the locale is not installed. That counts
        // as a failure and not as a skip, since the decimal-comma half would otherwise pass
        // without being run.
        if (!std::setlocale(LC_ALL, locale)) {
            ADD_FAILURE() << "no " << locale << " locale";
            continue;
        }
        SCOPED_TRACE(locale);
        // The windows are made after the locale is set, so that reading and formatting the
        // starting values happen under it. With a decimal comma, printf would write "0,980" and
        // strtod would read "8.5" as 8; the same texts with a point are expected in both rounds.
        auto* plate = new CPlateFootingDlg(nullptr);
        auto* padPier = new CPadPierDialog(nullptr);
        auto* grillage = new CFootingDesignDlg(nullptr);
        plate->Show();
        padPier->Show();
        grillage->Show();
        Settle();
        EXPECT_EQ(plate->GetTitle(), "Plate Footing Design");
        ExpectPlateWorkedCase(*plate);
        ExpectPadPierWorkedCase(*padPier);
        EXPECT_EQ(ListLines(plate->DetailsPage()->List()), plate->Form().Details.CalculationList);
        EXPECT_EQ(ListLines(padPier->DetailsPage()->List()), padPier->Form().Details.CalculationList);
        // The grillage tool shows its form's texts, and its lists the form's items.
        for (int r = 0; r < CGrillageFootingForm::ResultCount; ++r) {
            // Unlike the other two tools, no fixed figures are given for the grillage. This proves
            // that the window shows what its form holds, not that the form's numbers are right.
            EXPECT_EQ(Shown(grillage->Result(r)).text, grillage->Form().Results[static_cast<std::size_t>(r)].text);
            EXPECT_EQ(Shown(grillage->Result(r)).bold, grillage->Form().Results[static_cast<std::size_t>(r)].bold);
        }
        EXPECT_EQ(grillage->Inputs(CGrillageFootingForm::Stub)->List(GrillageField::StubCode)->GetStringSelection(),
                  "ESE - Single Angle Equal Legs");
        EXPECT_EQ(grillage->Inputs(CGrillageFootingForm::Beams)->List(GrillageField::PadSection)->GetStringSelection(),
                  "W6x15");
        EXPECT_EQ(ListLines(grillage->DetailsPage()->List()), grillage->Form().Details.CalculationList);
        // Nothing is written until the user changes a value.
        EXPECT_TRUE(services_.profile.values.empty());
        // The plain locale adds nothing to the name and the other adds "_de_DE", so the second
        // round does not overwrite the pictures of the first.
        const std::string tag = std::string(locale) == "C" ? "" : "_de_DE";
        SaveWindow(plate, "plate_opened" + tag);
        SaveWindow(padPier, "pad_pier_opened" + tag);
        SaveWindow(grillage, "grillage_opened" + tag);
        // Destroy on a top-level window only schedules the deletion, and Settle gives it the
        // chance to happen. The profile is emptied after that, so the next locale starts from a
        // fresh one whatever the windows wrote before they went.
        plate->Destroy();
        padPier->Destroy();
        grillage->Destroy();
        Settle(3);
        services_.profile.values.clear();
    }
}

// A letter in Depth: its message on Details, every result a bold "= error",
// no search; typed back, the worked case returns. Each tool.
TEST_F(FootingWindowsTest, LetterInDepthListsItsMessageAndEveryResultIsABoldError)
{
    auto* plate = new CPlateFootingDlg(nullptr);
    auto* grillage = new CFootingDesignDlg(nullptr);
    auto* padPier = new CPadPierDialog(nullptr);
    plate->Show();
    grillage->Show();
    padPier->Show();
    // What the loop needs of each tool, since the three keep Depth on different pages. The run
    // button is null for the pad and pier tool, and the checks on it are then left out.
    struct Tool {
        wxTextCtrl* depth;
        wxListBox* details;
        std::vector<CBoldStatic*> results;
        wxButton* run;
        const char* name;
    };
    std::vector<Tool> tools;
    tools.push_back({plate->Inputs(CPlateFootingForm::General)->Edit(PlateField::Depth), plate->DetailsPage()->List(),
                     {}, plate->RunButton(), "plate"});
    // The result controls are added after the push_back, to the entry just made. back() must
    // therefore be used before the next tool is pushed.
    for (int r = 0; r < CPlateFootingForm::ResultCount; ++r) tools.back().results.push_back(plate->Result(r));
    tools.push_back({grillage->Inputs(CGrillageFootingForm::General)->Edit(GrillageField::Depth),
                     grillage->DetailsPage()->List(), {}, grillage->RunButton(), "grillage"});
    for (int r = 0; r < CGrillageFootingForm::ResultCount; ++r) tools.back().results.push_back(grillage->Result(r));
    tools.push_back({padPier->Inputs(CPadPierFootingForm::Dimensions)->Edit(PadPierField::Depth),
                     padPier->DetailsPage()->List(), {}, nullptr, "pad_pier"});
    for (int r = 0; r < CPadPierFootingForm::ResultCount; ++r) tools.back().results.push_back(padPier->Result(r));

    for (Tool& tool : tools) {
        SCOPED_TRACE(tool.name);
        const wxString before = tool.depth->GetValue();
        Type(tool.depth, "a");
        EXPECT_EQ(ListLines(tool.details), StringList{"Invalid value found in Depth field"});
        for (CBoldStatic* result : tool.results) {
            EXPECT_TRUE(result->IsBold());
            EXPECT_TRUE(result->GetLabel().EndsWith("= error")) << result->GetLabel();
        }
        if (tool.run) {
            EXPECT_FALSE(tool.run->IsEnabled());
        }
        // The text that stood there before is typed again, not a fixed number, so the loop works
        // for each tool's own starting depth.
        Type(tool.depth, before);
        // More than ten lines means that the calculation is listed again. A refused field leaves a
        // single line.
        EXPECT_GT(tool.details->GetCount(), 10u);
        if (tool.run) {
            EXPECT_TRUE(tool.run->IsEnabled());
        }
    }
    EXPECT_EQ(plate->WeightText()->GetLabel(), "Weight = 181.6");
    ExpectPlateWorkedCase(*plate);
    ExpectPadPierWorkedCase(*padPier);
    // The typed text reached the profile at once, page by page.
    EXPECT_EQ((services_.profile.values[{"Plate Footing", "Depth"}]), "8.5");
    EXPECT_EQ((services_.profile.values[{"Pad Pier Footing Design", "Depth"}]), "8");

    // The letter is typed once more for the picture only, with page 3, the Details page, in front
    // so that the message can be seen. The worked case is not brought back after this, so checks
    // on it belong above.
    Type(tools[0].depth, "a");
    plate->ShowPage(3);
    SaveWindow(plate, "plate_depth_letter");
}

// The picture follows the focused field; a field without a picture of its own
// keeps the one shown. Also the stub code refills the section list.
TEST_F(FootingWindowsTest, FocusOnAFieldShowsItsPicture)
{
    auto* plate = new CPlateFootingDlg(nullptr);
    auto* grillage = new CFootingDesignDlg(nullptr);
    plate->Show();
    grillage->Show();
    Settle();
    const CFootingInputPage* shear = plate->Inputs(CPlateFootingForm::ShearPlate);
    // These are the pictures before any field has had the focus, the starting point for the cases
    // below.
    EXPECT_EQ(plate->Inputs(CPlateFootingForm::General)->PictureId(), 314);
    EXPECT_EQ(plate->Inputs(CPlateFootingForm::Stub)->PictureId(), 316);
    EXPECT_EQ(shear->PictureId(), 315);
    // The cases run in this order on one page, and each starts from the picture the one before it
    // left. PlateFy and PlateDepth must each turn 311 back into 315, which a field that merely
    // keeps the shown picture could not do. Reordering the rows can change what they prove.
    const struct {
        int id;
        int picture;
    } plateCases[] = {{PlateField::PlateWidth, 311}, {PlateField::PlateThickness, 311}, {PlateField::PlateFy, 315},
                      {PlateField::BoltEdgeDistance, 311}, {PlateField::PlateDepth, 315}, {PlateField::PlateHeight, 315}};
    for (const auto& c : plateCases) {
        Focus(shear->Control(c.id));
        EXPECT_EQ(shear->PictureId(), c.picture) << c.id;
        EXPECT_TRUE(shear->Picture()->HasPicture());
    }
    plate->ShowPage(1);
    // The last case above left picture 315, so the width is focused again to have the plan, 311,
    // in the saved image.
    Focus(shear->Control(PlateField::PlateWidth));
    SaveWindow(plate, "plate_shear_plate_plan");

    const CFootingInputPage* beams = grillage->Inputs(CGrillageFootingForm::Beams);
    EXPECT_EQ(beams->PictureId(), 351);
    Focus(beams->Control(GrillageField::CrossBeamSpacing));
    EXPECT_EQ(beams->PictureId(), 356);
    Focus(beams->Control(GrillageField::PadFy));
    // PadFy must bring 351 back after 356, so it has a picture of its own and does not just keep
    // the one shown.
    EXPECT_EQ(beams->PictureId(), 351);
    const CFootingInputPage* gshear = grillage->Inputs(CGrillageFootingForm::ShearPlate);
    EXPECT_EQ(gshear->PictureId(), 353);
    Focus(gshear->Control(GrillageField::BoltEdgeDistance));
    EXPECT_EQ(gshear->PictureId(), 354);
    grillage->ShowPage(1);
    SaveWindow(grillage, "grillage_shear_plate_plan");

    // A new stub code: its sections, the first selected, recalculated and saved.
    const CFootingInputPage* stub = grillage->Inputs(CGrillageFootingForm::Stub);
    // Only the code is chosen. The refill of the section list, the selection of its first item and
    // its writing to the profile must all follow from that one event.
    Choose(stub->List(GrillageField::StubCode), "E4C - 4 Angle Cruciform");
    wxChoice* sections = stub->List(GrillageField::StubSection);
    // GetString(0) on an empty list is an error in wx, so the test ends here when the refill gave
    // no sections.
    ASSERT_GT(sections->GetCount(), 0u);
    EXPECT_EQ(sections->GetSelection(), 0);
    EXPECT_TRUE(sections->GetString(0).StartsWith("4L")) << sections->GetString(0);
    // The section is saved although the user did not touch its list. Otherwise the profile would
    // pair the new code with a section of the old one.
    EXPECT_EQ((services_.profile.values[{"Footing Design", "StubSection"}]), sections->GetString(0).ToStdString());
}

TEST_F(FootingWindowsTest, EveryFootingPictureIsDrawnWithItsNames)
{
    // The texts each picture must contain, by picture id. They are compared whole: "Above ground"
    // and "height" are two entries because the drawing holds them as separate texts.
    const struct {
        int id;
        std::vector<std::string> names;
    } pictures[] = {
        {311, {"Bolt Edge Distance", "Thickness", "Stub", "Shear Plate"}},
        {314, {"Ground Line", "Depth", "Plate Width"}},
        {315, {"Ground Line", "Depth", "Shear Plate"}},
        {316, {"Above ground", "height", "Slope"}},
        {344, {"Uplift", "Compression", "Shear"}},
        {345, {"Soil", "Concrete", "Soil Cone"}},
        {346, {"Depth", "Pier Width", "Pier Height", "Pad Width", "Pad Height"}},
        {347, {"Embedment", "Diagonal height", "Clip angle"}},
        {350, {"Above ground", "height", "Slope"}},
        {351, {"Pad beams", "Cross beams", "Width"}},
        {352, {"Ground Line", "Depth", "Width"}},
        {353, {"Ground Line", "Plate depth", "Plate height"}},
        {354, {"Bolt edge dist.", "Plate width", "Thickness", "Stub"}},
        {356, {"Cross beam spacing", "Stub"}},
    };
    // A picture added to the program without a row here makes the counts differ. Only the number
    // is compared at this point; the ids are proved one by one by the lookup in the loop.
    ASSERT_EQ(FootingPictureIds().size(), std::size(pictures));
    const int n = static_cast<int>(std::size(pictures));
    // One cell of 200 by 200 pixels for each picture, side by side: the 14 rows above give a sheet
    // 2800 pixels wide.
    wxBitmap sheet(n * 200, 200, 24);
    wxMemoryDC dc(sheet);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    int k = 0;
    for (const auto& e : pictures) {
        ProgramPicture picture;
        ASSERT_TRUE(GetProgramPicture(e.id, picture)) << e.id;
        const std::vector<std::string> texts = picture.drawing.Texts();
        for (const std::string& name : e.names)
            EXPECT_NE(std::find(texts.begin(), texts.end(), name), texts.end()) << e.id << " " << name;
        // k moves on once for each picture painted, so picture i fills x from 200 * i up to 200 *
        // i + 200. The ink check below relies on the same cells.
        CDrawEmf::PaintPicture(dc, picture, wxRect(200 * k++, 0, 200, 200));
    }
    dc.SelectObject(wxNullBitmap);
    const wxImage image = sheet.ConvertToImage();
    // A cell has 40,000 pixels, so more than 800 means that over 2 % of it must carry ink. A
    // picture that is known but draws next to nothing fails.
    for (int i = 0; i < k; ++i) EXPECT_GT(Ink(image, 200 * i, 0, 200 * i + 200, 200), 800) << i;
    SavePng(image, "pictures");
}

// A tool's picture paints its whole area, on the page's background: nothing of
// what lay there before (black on a window shown again) stays around its lines.
TEST_F(FootingWindowsTest, PicturesPaintTheirWholeArea)
{
    auto* padPier = new CPadPierDialog(nullptr);
    padPier->Show();
    Settle();
    // Written as i + 1 < count because the count is unsigned: count - 1 would wrap to a huge
    // number if there were no pages.
    for (std::size_t i = 0; i + 1 < padPier->Notebook()->GetPageCount(); ++i) {
        // Every page but the last (the Details page) is an input page.
        const CFootingInputPage* page = padPier->Inputs(static_cast<int>(i));
        ASSERT_NE(page->Picture(), nullptr) << i;
        // Ties the two ways of counting together: input page i of the tool must be page i of the
        // notebook.
        EXPECT_EQ(page->Picture()->GetParent(), padPier->Notebook()->GetPage(i)) << i;
        CDrawEmf* picture = page->Picture();
        const wxSize size = picture->GetClientSize();
        // An empty picture would give a bitmap without pixels here and a division by zero in the
        // share worked out below.
        ASSERT_GT(size.x * size.y, 0) << i;
        wxBitmap area(size.x, size.y, 24);
        wxMemoryDC dc(area);
        // Black stands for whatever lay in the window before. Pixels that Paint leaves alone stay
        // black and are counted.
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        picture->Paint(dc);
        dc.SelectObject(wxNullBitmap);
        const wxImage image = area.ConvertToImage();
        // Counts near-black pixels. The sum of the three channels is taken first and then compared
        // with 60, and the comparison adds 1 or 0. Black has the sum 0 and counts; white has 765
        // and does not.
        long dark = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                dark += image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 60;
        // Some dark pixels are right, as the picture has lines and text of its own, so a share is
        // tested and not zero. At 260 by 260 pixels, fewer than 13,520 of 67,600 may be dark.
        EXPECT_LT(static_cast<double>(dark) / (size.x * size.y), 0.2) << "page " << i;
    }
}

// ---- printing

// With room for n lines a page, n lines print on one page and n + 1 on two, the
// second holding the last line; each footer names its page of the count.
TEST_F(FootingWindowsTest, DetailsPrintoutPaginatesOnLetterPages)
{
    auto* plate = new CPlateFootingDlg(nullptr);
    plate->Show();
    // The first printout only serves to learn how many lines fit on a page; the cases below are
    // built from that number. The caller owns what MakePrintout returns.
    std::unique_ptr<CFootingPrintout> probe(plate->MakePrintout(kClock));
    const std::vector<wxImage> worked = PrintPages(*probe);
    // Read after PrintPages, because only there does the printout get its DC and page size, on
    // which the number of lines depends.
    const int n = probe->Details().LinesPerPage;
    ASSERT_GT(n, 20);
    // Default margins (top and bottom half an inch) less the footer's half inch.
    EXPECT_EQ(probe->Details().PrintTop, 150);
    EXPECT_EQ(probe->Details().PrintBottom, 3000);
    // The first page: title, "Input", the inputs, "Calculation Details", the listing.
    const std::vector<FootingPrintedLine>& drawn = probe->DrawnText();
    ASSERT_GT(drawn.size(), 10u);
    EXPECT_EQ(drawn[0].text, "Plate Footing Calculations");
    // The lines at 1 and 3 are the empty ones after the title and after the heading, which is why
    // the checks go from 0 to 2 to 4.
    EXPECT_EQ(drawn[2].text, "Input");
    EXPECT_EQ(drawn[4].text, "Uplift = 43 kips");
    // One inch from the left edge at 300 dpi. The check on the empty left margin further down
    // relies on this position.
    EXPECT_EQ(drawn[0].x, 300);
    EXPECT_GT(drawn[4].x, drawn[0].x);  // inputs two characters in
    EXPECT_EQ(drawn[0].y, 150);
    for (std::size_t i = 0; i < worked.size(); ++i) SavePng(worked[i], "plate_details_page" + std::to_string(i + 1));

    StringList inputs;
    plate->Form().GetInputLines(inputs);
    // The 7 is made up of the title, two headings and four empty lines: one each after the title
    // and after "Input", one before "Calculation Details" and one after it. If the printout's
    // layout changes, this number must follow or both page counts below are off by the difference.
    const int fixed = 7 + static_cast<int>(inputs.size());  // title, headings, empty lines
    // The listing needs room for at least one line on the first page; otherwise the loop below
    // could not fill the page exactly.
    ASSERT_LT(fixed, n);
    for (int total : {n, n + 1}) {
        SCOPED_TRACE(total);
        // The list is set directly in the form, past the calculation. It lasts only until the next
        // recalculation, so nothing may be typed into the tool between here and the printing.
        plate->Form().Details.CalculationList.clear();
        for (int i = fixed; i < total; ++i) plate->Form().Details.CalculationList.push_back(FormatFootingText("line %d", i));
        // A new printout for each length, so that its pages are worked out from the list just set
        // and not carried over from the earlier one.
        std::unique_ptr<CFootingPrintout> printout(plate->MakePrintout(kClock));
        const std::vector<wxImage> pages = PrintPages(*printout);
        // Must hold before the pages are indexed below.
        ASSERT_EQ(static_cast<int>(pages.size()), total == n ? 1 : 2);
        EXPECT_EQ(printout->Details().LinesOfPage(1).size(), static_cast<std::size_t>(n));
        if (total == n + 1) {
            ASSERT_EQ(printout->Details().LinesOfPage(2).size(), 1u);
            EXPECT_EQ(printout->Details().LinesOfPage(2)[0]->text, FormatFootingText("line %d", n));
            EXPECT_EQ(printout->Details().PageText(1), "Page 1 of 2");
            EXPECT_EQ(printout->Details().PageText(2), "Page 2 of 2");
            // The last text drawn must be that single line, at the top margin of page 2. A line
            // placed below the footer of page 1 would give the right count but fail here.
            EXPECT_EQ(printout->DrawnText().back().page, 2);
            EXPECT_EQ(printout->DrawnText().back().y, 150);
        } else {
            EXPECT_EQ(printout->Details().PageText(1), "Page 1 of 1");
        }
        for (std::size_t i = 0; i < pages.size(); ++i) {
            // The footer lies in the half inch below the text, from 3000 to 3150, and must be
            // there on every page, the nearly empty second one too. The margin check stops at 290,
            // ten pixels short of where the text begins.
            EXPECT_GT(Ink(pages[i], 1800, 3075, 2400, 3150), 300);  // "Page i of n", bottom right
            EXPECT_GT(Ink(pages[i], 300, 3000, 450, 3150), 100);    // the logo
            EXPECT_EQ(Ink(pages[i], 0, 0, 290, kPageH), 0);         // the left margin
            SavePng(pages[i], "paginate_" + std::to_string(total - n) + "_page" + std::to_string(i + 1));
        }
        // Page 2 holds one line at the top and nothing below it.
        if (pages.size() == 2) {
            EXPECT_GT(Ink(pages[1], 300, 150, 1200, 200), 50);
            // The empty area begins below the one line, which starts at 150, and ends just above
            // the footer at 3000.
            EXPECT_EQ(Ink(pages[1], 0, 260, kPageW, 2990), 0);
        }
    }
}

TEST_F(FootingWindowsTest, PreviewOpens)
{
    auto* padPier = new CPadPierDialog(nullptr);
    padPier->Show();
    // The preview frame is not modal, so the call returns and the test can look at it.
    padPier->Preview();
    Settle();
    wxPreviewFrame* preview = nullptr;
    // Preview hands nothing back, so the frame is looked for among all open top-level windows.
    // Should there be several, the last in the list is taken.
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* frame = dynamic_cast<wxPreviewFrame*>(window)) preview = frame;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetTitle(), "Pad & Pier Footing Design");
    SaveWindow(preview, "pad_pier_preview");
}

// ---- the main frame's commands and the searches (on the windows' own services)

class FootingCommandsTest : public FrameTest {
protected:
    void SetUp() override
    {
        // Set before the frame opens, so that a wx assertion raised while it is being built fails
        // the test too.
        FailOnWxAssertions();
        FrameTest::SetUp();
    }
    // Sends the command to the frame as a menu event, without going through the ribbon. The
    // handler has run when ProcessEvent returns, and Settle lets the new window finish before the
    // caller looks for it.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame_->GetEventHandler()->ProcessEvent(event);
        Settle();
    }
};

TEST_F(FootingCommandsTest, DesignToolsPanelMakesEachToolOnceAsAChildOfTheFrame)
{
    wxRibbonButtonBar* bar = FindCommandBar(frame_->Ribbon(), ID_GRILLAGE_FOOTING);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetParent()->GetLabel(), "Design Tools");
    EXPECT_EQ(bar, FindCommandBar(frame_->Ribbon(), ID_CONDUCTORCLEARANCE));
    // Asking for the same bar, and not just for any bar, proves that the three commands stand
    // together in the panel checked above.
    for (int id : {ID_PLATE_FOOTING, ID_PAD_PIER_FOOTING}) EXPECT_EQ(FindCommandBar(frame_->Ribbon(), id), bar);
    EXPECT_STREQ(FindCommand(ID_GRILLAGE_FOOTING)->label, "Grillage Footing");
    EXPECT_STREQ(FindCommand(ID_PLATE_FOOTING)->label, "Plate Footing");
    // A single "&" in a label marks the shortcut letter, so the visible one is doubled. The window
    // title seen in the preview test has a single one.
    EXPECT_STREQ(FindCommand(ID_PAD_PIER_FOOTING)->label, "Pad && Pier Footing");

    // The tool must not exist before its command is first given, so opening the frame does not
    // build it.
    EXPECT_EQ(FindPlateFooting(*frame_), nullptr);
    Command(ID_GRILLAGE_FOOTING);
    Command(ID_PLATE_FOOTING);
    Command(ID_PAD_PIER_FOOTING);
    CFootingDesignDlg* grillage = FindGrillageFooting(*frame_);
    CPlateFootingDlg* plate = FindPlateFooting(*frame_);
    CPadPierDialog* padPier = FindPadPierFooting(*frame_);
    ASSERT_NE(grillage, nullptr);
    ASSERT_NE(plate, nullptr);
    ASSERT_NE(padPier, nullptr);
    // The list type is spelled out because three different pointer types do not agree on one
    // element type by themselves.
    for (wxDialog* tool : std::initializer_list<wxDialog*>{grillage, plate, padPier}) {
        EXPECT_TRUE(tool->IsShown());
        EXPECT_EQ(tool->GetParent(), frame_);
        // Close only hides a tool; the object lives on with the frame. That is why the pointers
        // can still be used below and why the second command must find the same plate window
        // again.
        tool->Close();
    }
    Settle();
    EXPECT_FALSE(plate->IsShown());
    Command(ID_PLATE_FOOTING);
    EXPECT_EQ(FindPlateFooting(*frame_), plate);
    EXPECT_TRUE(plate->IsShown());
    SaveWindow(plate, "command_plate");
    SaveWindow(grillage, "command_grillage");
    SaveWindow(padPier, "command_pad_pier");
}

// Typed values and chosen items survive hiding the tool and closing the frame.
TEST_F(FootingCommandsTest, ValuesSurviveHidingAndARestart)
{
    Command(ID_PLATE_FOOTING);
    Command(ID_PAD_PIER_FOOTING);
    CPlateFootingDlg* plate = FindPlateFooting(*frame_);
    CPadPierDialog* padPier = FindPadPierFooting(*frame_);
    ASSERT_NE(plate, nullptr);
    ASSERT_NE(padPier, nullptr);
    const CFootingInputPage* general = plate->Inputs(CPlateFootingForm::General);
    // The starting values are kept so they can be put back at the end: what is typed here outlives
    // the frame, so other tests that expect the defaults would see it.
    const std::string depth = general->Edit(PlateField::Depth)->GetValue().ToStdString();
    const std::string plateItem = general->List(PlateField::Plate)->GetStringSelection().ToStdString();
    const std::string clip = padPier->Inputs(CPadPierFootingForm::Stub)->List(PadPierField::ClipSection)
                                 ->GetStringSelection().ToStdString();
    Type(general->Edit(PlateField::Depth), "9.75");
    Choose(general->List(PlateField::Plate), "42\"");
    Choose(padPier->Inputs(CPadPierFootingForm::Stub)->List(PadPierField::ClipSection), "L5x5x5/8");
    // Taken after the changes. After the restart the same text must come from a calculation with
    // the restored values, which shows that they are used and not only displayed.
    const wxString uplift = plate->Result(CPlateFootingForm::UpliftResult)->GetLabel();
    plate->Close();
    Settle();
    Command(ID_PLATE_FOOTING);
    // `general` is still valid here because the tool was only hidden and its pages were not
    // rebuilt.
    EXPECT_EQ(general->Edit(PlateField::Depth)->GetValue(), "9.75");

    // Closing the frame ends its tools as well, so every pointer taken before this line is dead.
    // The tools and the page are looked up again before use.
    CloseFrame();
    OpenFrame();
    Command(ID_PLATE_FOOTING);
    Command(ID_PAD_PIER_FOOTING);
    plate = FindPlateFooting(*frame_);
    padPier = FindPadPierFooting(*frame_);
    ASSERT_NE(plate, nullptr);
    general = plate->Inputs(CPlateFootingForm::General);
    EXPECT_EQ(general->Edit(PlateField::Depth)->GetValue(), "9.75");
    EXPECT_EQ(general->List(PlateField::Plate)->GetStringSelection(), "42\"");
    EXPECT_EQ(plate->Result(CPlateFootingForm::UpliftResult)->GetLabel(), uplift);
    EXPECT_EQ(padPier->Inputs(CPadPierFootingForm::Stub)->List(PadPierField::ClipSection)->GetStringSelection(),
              "L5x5x5/8");
    SaveWindow(plate, "plate_restarted");
    // Back to what it was, for the other tests of this run.
    Type(general->Edit(PlateField::Depth), depth);
    Choose(general->List(PlateField::Plate), plateItem);
    Choose(padPier->Inputs(CPadPierFootingForm::Stub)->List(PadPierField::ClipSection), clip);
}

// The grillage search on narrow ranges and a few sections: the progress shows,
// the report is the search's, and Yes writes the design into the tool.
TEST_F(FootingCommandsTest, GrillageSearchReportsAndYesAppliesTheDesign)
{
    Command(ID_GRILLAGE_FOOTING);
    CFootingDesignDlg* grillage = FindGrillageFooting(*frame_);
    ASSERT_NE(grillage, nullptr);
    // Filled inside the search dialog's modal loop and checked after RunOptimization has returned,
    // when the dialog can no longer be asked.
    bool progressShown = false, settingsHidden = false;
    long long total = 0;
    std::string count;
    // Runs once the search dialog is up. Begin starts the search and returns while it is still
    // going on; the dialog then stays open until the report's callback below closes it.
    ModalHook<CFootingDesignOptimizationDlg> hook([&](CFootingDesignOptimizationDlg& dialog) {
        // The default uplift (290 kips) needs about 11 ft of width at 12 ft.
        dialog.SetItem("Depth.Start", "12");
        dialog.SetItem("Depth.End", "13");
        dialog.SetItem("Depth.Increment", "0.5");
        // Both ends of a range count: depths 12, 12.5 and 13 with widths 10, 10.5, 11, 11.5 and 12
        // make 15 pairs, each tried with the sections chosen below. That keeps the run short.
        dialog.SetItem("Width.Start", "10");
        dialog.SetItem("Width.End", "12");
        dialog.SetItem("Width.Increment", "0.5");
        dialog.SetItem("Stub.Section", "All single angles with leg width = 6 inches");
        dialog.SetItem("Pad beam.Section", "All W shapes up to 15 plf");
        dialog.SetItem("Cross beam.Section", "All W, C and MC shapes up to 50 plf");
        // Read before Begin, while the dialog still shows its settings.
        count = dialog.CountText()->GetLabel().ToStdString();
        dialog.Begin();
        progressShown = dialog.ProgressBar()->IsShown() && dialog.BestText()->IsShown();
        settingsHidden = !dialog.Grid()->IsShown() && !dialog.BeginButton()->IsShown();
    });
    CFootingDesignOptimizationDlg* running = nullptr;
    hook.onMessage = [&](const std::string& text) {
        // The question comes after the search dialog has ended, so there is no dialog left to look
        // for or to close.
        if (text == "Update with optimized design?") return;
        // The report: the run has ended; the dialog is closed with its button.
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* d = dynamic_cast<CFootingDesignOptimizationDlg*>(window)) running = d;
        if (running) {
            // The total is copied now, since the dialog's state can no longer be read once it has
            // closed.
            total = running->State().LastProgress().total;
            // The dialog is still inside the call that shows the report. The posted work runs
            // after that call has returned, when the settings are back and the button reads
            // "Close". The pointer is captured by value, so the posted call does not depend on the
            // variable.
            running->CallAfter([d = running] {
                EXPECT_EQ(d->CancelButton()->GetLabel(), "Close");
                EXPECT_TRUE(d->Grid()->IsShown());
                SaveWindow(d, "grillage_search_ended");
                d->CancelOrClose();
            });
        }
    };
    // Returns only after the search dialog, the report and the question are all done. Everything
    // below looks at the finished state.
    grillage->RunOptimization();
    EXPECT_EQ(hook.entered, 1);
    EXPECT_TRUE(progressShown);
    EXPECT_TRUE(settingsHidden);
    EXPECT_NE(count.find("Number of iterations required = "), std::string::npos) << count;
    EXPECT_GT(total, 0);
    // Exactly the report and then the question. The test ends here on any other number, since both
    // entries are read below.
    ASSERT_EQ(hook.messages.size(), 2u) << (hook.messages.empty() ? "" : hook.messages[0]);
    // Finding the text at position 0 with rfind is a test for "starts with".
    EXPECT_EQ(hook.messages[0].rfind("Best depth = ", 0), 0u) << hook.messages[0];
    EXPECT_NE(hook.messages[0].find("Optimization run time = "), std::string::npos);
    EXPECT_EQ(hook.messages[1], "Update with optimized design?");
    // The report belongs to the modal search dialog, the window it raises: not
    // to the tool under it, which would then cover the dialog that holds the
    // input (no window manager keeps a dialog above its parent).
    ASSERT_EQ(hook.parents.size(), 2u);
    // The pointer is only compared, not followed: the dialog may already be gone.
    EXPECT_EQ(hook.parents[0], running);
    EXPECT_EQ(hook.parents[1], grillage);
    // The report is the search's for the design now in the fields.
    const std::string depth = grillage->Inputs(CGrillageFootingForm::General)->Edit(GrillageField::Depth)->GetValue().ToStdString();
    // The field's text is turned into a number and formatted as the report does it: "12.5" in the
    // field must appear as "Best depth = 12.500 feet". So Yes has written the very design that was
    // reported.
    EXPECT_NE(hook.messages[0].find(FormatFootingText("Best depth = %0.3f feet", std::stod(depth))), std::string::npos)
        << depth << "\n" << hook.messages[0];
    const std::string pad = grillage->Inputs(CGrillageFootingForm::Beams)->List(GrillageField::PadSection)
                                ->GetStringSelection().ToStdString();
    EXPECT_NE(hook.messages[0].find("Pad beam  = " + pad), std::string::npos) << pad;
    SaveWindow(grillage, "grillage_applied");
}

// Cancel and the close box mid-run: the dialog ends after the worker returns,
// with no result, no report and no question.
TEST_F(FootingCommandsTest, CancelAndCloseBoxMidRunLeaveNoResult)
{
    Command(ID_GRILLAGE_FOOTING);
    Command(ID_PLATE_FOOTING);
    CFootingDesignDlg* grillage = FindGrillageFooting(*frame_);
    CPlateFootingDlg* plate = FindPlateFooting(*frame_);
    ASSERT_NE(grillage, nullptr);
    ASSERT_NE(plate, nullptr);
    const std::string depth = grillage->Inputs(CGrillageFootingForm::General)->Edit(GrillageField::Depth)->GetValue().ToStdString();
    // Both ways of stopping run the same search with a hook of their own, so the counts and
    // messages of one round do not mix with the other's.
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        bool stopping = false;
        ModalHook<CFootingDesignOptimizationDlg> hook([&](CFootingDesignOptimizationDlg& dialog) {
            // Wide ranges and every section: a long run.
            dialog.SetItem("Depth.Start", "6");
            dialog.SetItem("Depth.End", "16");
            dialog.SetItem("Depth.Increment", "0.25");
            dialog.SetItem("Width.Start", "5");
            dialog.SetItem("Width.End", "16");
            dialog.SetItem("Width.Increment", "0.25");
            dialog.SetItem("Stub.Section", "All");
            dialog.SetItem("Pad beam.Section", "All");
            dialog.SetItem("Cross beam.Section", "All W, C and MC shapes");
            dialog.Begin();
            if (closeBox)
                dialog.Close();
            else
                dialog.CancelOrClose();
            // Read in the same call as the stop, before the event loop can handle the end of the
            // worker. The dialog must still be waiting in this phase, with Cancel disabled so that
            // it cannot be pressed twice.
            stopping = dialog.State().Phase() == FootingSearchPhase::Stopping && !dialog.CancelButton()->IsEnabled();
        });
        grillage->RunOptimization();
        EXPECT_EQ(hook.entered, 1);
        EXPECT_TRUE(stopping);
        // The streamed text is only evaluated when the check fails, so front() is not called on an
        // empty vector.
        EXPECT_TRUE(hook.messages.empty()) << hook.messages.front();
        // Compared with the text from before the loop, so the second round also shows that the
        // first one left nothing behind.
        EXPECT_EQ(grillage->Inputs(CGrillageFootingForm::General)->Edit(GrillageField::Depth)->GetValue(), depth);
    }
    // The plate search too gets Cancel.
    ModalHook<CPlateFootingOptimizationDlg> plateHook([&](CPlateFootingOptimizationDlg& dialog) {
        EXPECT_EQ(dialog.FixedInputs()->GetString(0), "General");
        dialog.Begin();
        dialog.CancelOrClose();
    });
    const wxString plateDepth = plate->Inputs(CPlateFootingForm::General)->Edit(PlateField::Depth)->GetValue();
    plate->RunOptimization();
    EXPECT_EQ(plateHook.entered, 1);
    EXPECT_TRUE(plateHook.messages.empty());
    EXPECT_EQ(plate->Inputs(CPlateFootingForm::General)->Edit(PlateField::Depth)->GetValue(), plateDepth);
}

// The plate search: a refused range is named and Begin disabled; a run reports
// and No keeps the fields.
TEST_F(FootingCommandsTest, PlateSearchNamesARefusedRangeAndNoKeepsTheFields)
{
    Command(ID_PLATE_FOOTING);
    CPlateFootingDlg* plate = FindPlateFooting(*frame_);
    ASSERT_NE(plate, nullptr);
    const wxString depth = plate->Inputs(CPlateFootingForm::General)->Edit(PlateField::Depth)->GetValue();
    // Set by the first action in the dialog and used by the report's callback to close it. Until
    // then it is null, and the callback does nothing.
    CPlateFootingOptimizationDlg* shown = nullptr;
    ModalHook<CPlateFootingOptimizationDlg> hook([&](CPlateFootingOptimizationDlg& dialog) {
        shown = &dialog;
        // With the default range of 5.0 to 12.0 feet this step gives about 70,000 depths, and
        // 350,000 with the factor 5 used in the count below, even before the stub sections are
        // counted. The range must be refused with its reason in the count text.
        Type(dialog.DepthEdit(CPlateFootingOptimization::Increment), "0.0001");
        EXPECT_NE(dialog.CountText()->GetLabel().Find("more than 100,000"), wxNOT_FOUND) << dialog.CountText()->GetLabel();
        EXPECT_FALSE(dialog.BeginButton()->IsEnabled());
        // Three single edits, each judged on its own as it is typed. Only the state after the last
        // one is checked, because the small step is still in force until then.
        Type(dialog.DepthEdit(CPlateFootingOptimization::Start), "8");
        Type(dialog.DepthEdit(CPlateFootingOptimization::End), "9");
        Type(dialog.DepthEdit(CPlateFootingOptimization::Increment), "0.5");
        EXPECT_TRUE(dialog.BeginButton()->IsEnabled());
        // The 3 stands for the depths 8, 8.5 and 9, both ends included. The stub sections are
        // counted from the form, so the test does not depend on how many there are. The cast is
        // needed because %d takes an int and size() gives a wider type.
        EXPECT_EQ(dialog.CountText()->GetLabel(),
                  wxString::Format("Number of iterations required = %d",
                                   static_cast<int>(3 * 5 * plate->Form().StubSections.size())));
        dialog.Begin();
    });
    // Set before the run: the question is answered inside RunOptimization. Everything up to the
    // question is the same as with Yes.
    hook.answer = wxID_NO;
    hook.onMessage = [&](const std::string& text) {
        if (text == "Update with optimized design?" || !shown) return;
        // Posted for the same reason as in the grillage search: the report must have been answered
        // before the dialog can be closed.
        shown->CallAfter([d = shown] {
            SaveWindow(d, "plate_search_ended");
            d->CancelOrClose();
        });
    };
    plate->RunOptimization();
    ASSERT_EQ(hook.messages.size(), 2u);
    EXPECT_EQ(hook.messages[0].rfind("Best depth = ", 0), 0u) << hook.messages[0];
    EXPECT_EQ(hook.messages[1], "Update with optimized design?");
    ASSERT_EQ(hook.parents.size(), 2u);
    EXPECT_EQ(hook.parents[0], shown);
    EXPECT_EQ(hook.parents[1], plate);
    // After No the field must hold the text from before the search, although a best design was
    // found and reported.
    EXPECT_EQ(plate->Inputs(CPlateFootingForm::General)->Edit(PlateField::Depth)->GetValue(), depth);
    // Back to the defaults for the other tests of this run.
    CPlateFootingOptimizationDlg restore(plate, plate->Form());
    Type(restore.DepthEdit(CPlateFootingOptimization::Start), "5.0");
    Type(restore.DepthEdit(CPlateFootingOptimization::End), "12.0");
    Type(restore.DepthEdit(CPlateFootingOptimization::Increment), "0.0833333");
}

} // namespace
