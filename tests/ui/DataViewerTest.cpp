// The Data viewer pane in the main frame on the analysed sample tower: the
// Members table, a descending sort from the header menu, Copy, the selected
// Member Forces rows highlighted in the main view, saved widths and a picture.

#include "app/ui/MainFrame.h"
#include "model/Config.h"
#include "model/Member.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/ReferenceData.h"
#include "model/Services.h"
#include "reports/ui/DataViewerWnd.h"
#include "ui/CoreText.h"
#include "ui/controls/QuickList.h"
#include "view/ui/MainView.h"

#include "FrameTests.h"
#include "WindowTests.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>

#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

// Fixture for the pane's tests. SetUp leaves the sample tower opened and analysed with viewer_ on
// the first component configuration. The helpers then drive the pane with hand-made wx events, so
// no real mouse or popup menu is needed, and the tests compare what the list shows with what the
// core state holds.
class DataViewerTest : public FrameTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadReferenceData());
        FrameTest::SetUp();
        Settle();
        ASSERT_TRUE(frame_->OpenModel((fs::path(QUARB_EXAMPLES_DIR) / "suspension-tower.quarb").string()));
        frame_->RunAnalysis();
        // The analysis is still running when RunAnalysis returns, so the results can't be read
        // until this wait ends. The end of the run says nothing about success, which is why
        // ResultsValid is checked separately below.
        ASSERT_TRUE(WaitUntil([this] { return !frame_->AnalysisRunning(); }, 120.0));
        Settle();
        ASSERT_TRUE(frame_->Document().Model().ResultsValid);
        viewer_ = frame_->DataViewer();
        ASSERT_NE(viewer_, nullptr);
        // The first component configuration, chosen in the pane's list.
        wxChoice* configs = viewer_->ConfigChoice();
        // Stays -1 when no entry starts with "C1 - ", so a missing configuration stops at the
        // assertion below and never reaches SetSelection. The loop condition ends the search at
        // the first match.
        int first = -1;
        for (unsigned i = 0; i < configs->GetCount() && first < 0; ++i)
            if (configs->GetString(i).StartsWith("C1 - ")) first = static_cast<int>(i);
        ASSERT_GE(first, 0);
        Choose(configs, first);
    }
    // SetSelection changes the control without sending an event, so the choice event is built and
    // processed here as well. It carries the item index because a handler may read it from the
    // event instead of from the control.
    static void Choose(wxChoice* choice, int item)
    {
        choice->SetSelection(item);
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetEventObject(choice);
        event.SetInt(item);
        choice->GetEventHandler()->ProcessEvent(event);
        Settle();
    }
    void ChooseType(int type) { Choose(viewer_->TypeChoice(), type); }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        viewer_->GetEventHandler()->ProcessEvent(event);
        Settle();
    }
    // The 1 belongs with the "C1 - " entry picked in SetUp. If one changes, the other must too, or
    // the table would be compared with another configuration's members.
    CConfig* Config() { return frame_->Document().Model().GetComponentConfigurationConfig(1); }
    std::string ListCell(int row, int column) { return ToCoreText(viewer_->List()->GetCellData(row, column).text); }

    CDataViewerWnd* viewer_ = nullptr;
};

TEST_F(DataViewerTest, MembersSortCopyAndWidths)
{
    ChooseType(RT_MEMBERS);
    CQuickList* list = viewer_->List();
    ASSERT_NE(Config(), nullptr);
    EXPECT_EQ(list->GetItemCount(), Config()->MemberCount());
    ASSERT_EQ(list->GetColumnCount(), 11);
    wxListItem heading;
    heading.SetMask(wxLIST_MASK_TEXT);
    ASSERT_TRUE(list->GetColumn(8, heading));
    EXPECT_EQ(heading.GetText(), "Length");

    // Length (column 8) sorts as numbers, largest first.
    std::unique_ptr<wxMenu> menu(viewer_->MakeHeaderMenu(8));
    EXPECT_EQ(menu->GetLabelText(ID_DATAVIEWER_SORT_DESCENDING), "Sort Descending (3,2,1)");
    // The menu event carries just an id, so the column the sort acts on has to be set before the
    // command is sent.
    viewer_->SetHeaderColumn(8);
    Command(ID_DATAVIEWER_SORT_DESCENDING);
    // Starts above any real length so that row 0 passes. Equal neighbours pass too: 12.5, 12.5, 9
    // is accepted, while 9, 12.5 fails on the second row.
    double previous = 1e300;
    bool changed = false;
    for (int r = 0; r < list->GetItemCount(); ++r) {
        // The cell text is compared as a number. As plain text "9.5" would rank above "12.0", and
        // a correct numeric sort would look wrong.
        const double length = ParseLeadingDouble(ListCell(r, 8));
        EXPECT_LE(length, previous) << r;
        changed = changed || length != previous;
        previous = length;
    }
    EXPECT_TRUE(changed);
    EXPECT_EQ(viewer_->State().Table().sortDirection, -1);

    // Copy puts the core's text (header and every row, shown order) on the clipboard.
    Command(ID_DATAVIEWER_COPY);
    wxString copied;
    {
        wxClipboardLocker lock;
        // The locker offers just operator!, so the double negation turns it into "the clipboard
        // was opened". The enclosing block closes the clipboard again before the text is compared.
        ASSERT_TRUE(!!lock);
        wxTextDataObject data;
        ASSERT_TRUE(wxTheClipboard->GetData(data));
        copied = data.GetText();
    }
    EXPECT_EQ(copied, FromCoreText(viewer_->State().CopyText()));
    EXPECT_TRUE(copied.StartsWith("Member\tP/S\tJtA\t"));
    // Newlines separate the lines and none follows the last: a header and 3 rows make 4 lines and
    // 3 newlines, which equals the row count.
    EXPECT_EQ(static_cast<int>(copied.Freq('\n')), list->GetItemCount());

    // The list menu's "Save column widths" writes the shown widths to the profile.
    list->SetColumnWidth(8, 123);
    Command(ID_DATAVIEWER_SAVE_WIDTHS_LIST);
    // The default of -1 can't be mistaken for the saved width, so a key that was never written
    // fails here.
    EXPECT_EQ(Profile().GetInt(kDataViewerSection, "Member_Length", -1), 123);
    ASSERT_NE(std::getenv("XDG_CONFIG_HOME"), nullptr);
    // Confirms that the settings directory is the one named for the test run, so the width just
    // saved does not land in the user's own profile.
    EXPECT_NE(std::string(std::getenv("XDG_CONFIG_HOME")).find("quarb_ui_config_"), std::string::npos);
}

TEST_F(DataViewerTest, SelectedMemberForcesAreHighlightedInTheView)
{
    CMainViewState& view = frame_->View()->State();
    view.options.Member_Label_Match_DataViewer = 1;
    view.options.Member_Label_Highlight = 1;
    view.options.DeflectedShape = 0; // the undeflected members carry the highlight
    ChooseType(RT_MEMBER_FORCES);
    CQuickList* list = viewer_->List();
    // Row 2 is selected next, so at least three rows are needed. Leaving row 1 out makes the
    // selection non-contiguous.
    ASSERT_GT(list->GetItemCount(), 2);
    list->SetSelectedItems({0, 2});
    // The list's selection may reach the viewer's state later, through events, so the test waits
    // for both rows before it reads the labels.
    ASSERT_TRUE(WaitUntil([this] { return viewer_->State().SelectedRows().size() == 2; }));
    Settle();
    const StringList labels = viewer_->State().SelectedLabels();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0], ListCell(0, 1));
    const std::set<std::string> chosen(labels.begin(), labels.end());
    int highlighted = 0;
    for (const MemberDrawStruct& item : view.MemberDrawList()) {
        // Entries without a member have no label to compare, and deflected copies are left out
        // because the highlight is expected on the undeflected ones.
        if (!item.member || item.deflected) continue;
        const bool wanted = chosen.count(item.member->Member) > 0;
        // Checks both directions: a chosen member must be highlighted and any other must not be.
        // The count below keeps the loop from passing when no chosen member was drawn at all.
        EXPECT_EQ(item.highlighted != 0, wanted) << item.member->Member;
        highlighted += wanted;
    }
    EXPECT_GT(highlighted, 0);

    // A picture of the pane's rows as the list paints them.
    wxWindow* rows = list->RowsWindow();
    const wxSize size = rows->GetClientSize();
    ASSERT_GT(size.x, 0);
    // A bitmap can't have zero height, so a collapsed pane still gets one pixel row. The memory DC
    // below lives in its own block because the bitmap must be released from it before it is
    // converted to an image.
    wxBitmap picture(size.x, std::max(size.y, 1), 24);
    {
        wxMemoryDC dc(picture);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        list->PaintRows(dc);
    }
    const fs::path png = fs::path(QUARB_TEST_OUTPUT_DIR) / "data_viewer.png";
    EXPECT_TRUE(picture.ConvertToImage().SaveFile(png.string(), wxBITMAP_TYPE_PNG));
    EXPECT_TRUE(fs::exists(png));
}

} // namespace
