// The edit grid's window on the sample tower's Joints view, hosted in a test
// frame: columns and rows from the grid model, the header menu's sort and
// widths, and a picture of the rows.
#include "app/ModelDocument.h"
#include "edit/EditGridModel.h"
#include "edit/ui/EditGridList.h"
#include "model/NumberText.h"
#include "support/FakeServices.h"

#include "WindowTests.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <algorithm>
#include <filesystem>

namespace {

// Tests the grid window without the main frame: doc_ feeds grid_, and list_ shows what grid_
// holds. A test changes the view through grid_ and expects the window to follow.
class EditGridListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ModelFileCheckResult check;
        ASSERT_TRUE(doc_.Open(std::string(QUARB_EXAMPLES_DIR) + "/suspension-tower.quarb", check));
        grid_.SetDocument(&doc_);
        // Set before the list is built, so no event is missed. The comparison adds 1 for a
        // selection change and 0 for other events.
        grid_.RaiseEvent = [this](UpdateEvent event, std::intptr_t) { events_ += event == EVENT_EDITSELECTIONCHANGE; };
        frame_ = new wxFrame(nullptr, wxID_ANY, "edit grid", wxDefaultPosition, wxSize(900, 500));
        // The frame owns the list and deletes it in TearDown, while grid_, a fixture member, is
        // still alive for the list to use.
        list_ = new CEditGridList(frame_, grid_);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(list_, 1, wxEXPAND);
        frame_->SetSizer(sizer);
        frame_->Show();
        frame_->Layout();
        Settle();
    }
    void TearDown() override
    {
        frame_->Destroy();
        wxTheApp->ProcessIdle();
    }
    void ShowJoints() { grid_.SetEditGridData(-1, 1, 0, 11); }
    // Z is column 5 of the grid model but column 4 of the window: the model's column 0 is not
    // shown, so window column c is model column c + 1. The comparisons below use the same offset.
    double Z(int row) { return ParseLeadingDouble(grid_.GetGridCell(row, 5)); }

    ScopedFakeServices services_;
    CModelDocument doc_;
    CEditGridModel grid_;
    int events_ = 0;
    wxFrame* frame_ = nullptr;
    CEditGridList* list_ = nullptr;
};

} // namespace

TEST_F(EditGridListTest, JointsViewSortsByZAndKeepsSavedWidths)
{
    ShowJoints();
    Settle();
    ASSERT_GT(grid_.Rows(), 10);
    EXPECT_EQ(list_->GetItemCount(), grid_.Rows());
    ASSERT_EQ(list_->GetColumnCount(), 10);
    wxListItem header;
    header.SetMask(wxLIST_MASK_TEXT);
    list_->GetColumn(2, header);
    EXPECT_EQ(header.GetText(), "X");
    EXPECT_EQ(list_->EmptyText(), "No joints found");
    EXPECT_EQ(list_->GetCellData(0, 0).text, wxString(grid_.GetGridCell(0, 1)));

    // "X" offers the numeric menu.
    EXPECT_EQ(grid_.HeaderClick(2), HeaderMenuItems(HeaderMenuKind::Numeric));

    // Descending by "Z": the highest joint first.
    double highest = Z(0);
    for (int r = 1; r < grid_.Rows(); ++r) highest = std::max(highest, Z(r));
    // The click selects the column that the following command sorts by; its returned menu is not
    // needed here.
    grid_.HeaderClick(4);
    list_->RunHeaderCommand(kEditGridSortDescending);
    Settle();
    EXPECT_EQ(Z(0), highest);
    EXPECT_EQ(list_->GetCellData(0, 4).text, wxString(grid_.GetGridCell(0, 5)));
    EXPECT_EQ(list_->GetItemCount(), grid_.Rows());

    // Widths saved from the header menu come back with the view.
    list_->SetColumnWidth(2, 123);
    list_->SetColumnWidth(4, 3);
    // Saves both widths set above. 123 comes back unchanged, while 3 comes back as 5, the least
    // width the view restores, so a column can't vanish.
    list_->RunHeaderCommand(kEditGridSaveColumnWidths);
    // Another view replaces the columns in between, so the widths checked later must come from the
    // saved settings and not from columns that were never rebuilt.
    grid_.SetEditGridData(0, 0, 0, 3);
    EXPECT_EQ(list_->GetColumnCount(), 10); // the load cases' columns
    ShowJoints();
    Settle();
    EXPECT_EQ(list_->GetColumnWidth(2), 123);
    EXPECT_EQ(list_->GetColumnWidth(4), 5);
    // A lower bound, so additional selection events do not fail the test.
    EXPECT_GE(events_, 4);

    // The rows as the window paints them.
    list_->SelectOnly(1);
    Settle();
    const wxSize size = list_->RowsWindow()->GetClientSize();
    ASSERT_GT(size.x, 0);
    ASSERT_GT(size.y, 0);
    wxBitmap picture(size.x, size.y, 24);
    {
        wxMemoryDC memory(picture);
        list_->PaintRows(memory);
    }
    const wxImage image = picture.ConvertToImage();
    // Painted text: the rows are not one flat colour.
    const unsigned char r0 = image.GetRed(0, 0);
    // Compares the red channel with that of the corner pixel and stops at the first difference,
    // which is enough to tell painted rows from a flat area.
    bool varied = false;
    for (int y = 0; y < image.GetHeight() && !varied; ++y)
        for (int x = 0; x < image.GetWidth() && !varied; ++x) varied = image.GetRed(x, y) != r0;
    EXPECT_TRUE(varied);
    const std::filesystem::path png = std::filesystem::path(QUARB_TEST_OUTPUT_DIR) / "edit_grid_joints.png";
    EXPECT_TRUE(image.SaveFile(png.string(), wxBITMAP_TYPE_PNG));
}

TEST_F(EditGridListTest, AnEmptyViewShowsItsText)
{
    grid_.SetEditGridData(-1, 1, 0, 23);
    Settle();
    EXPECT_EQ(list_->EmptyText(), "No ladders found");
    EXPECT_EQ(list_->GetItemCount(), grid_.Rows());
    // A view the grid has no rows for: the window must fall back to a single column and no rows,
    // and not keep the ladder columns.
    grid_.SetEditGridData(0, 0, 0, 99);
    Settle();
    EXPECT_EQ(list_->GetItemCount(), 0);
    EXPECT_EQ(list_->GetColumnCount(), 1);
    EXPECT_EQ(list_->EmptyText(), "No Modeling Information found");
}
