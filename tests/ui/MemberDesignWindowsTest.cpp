// The member design tools' windows on the sample tower: the member
// optimisation window follows the edit pane's selection (BR1's sections
// ranked, Update Only writes the chosen one, Update && Run refreshes the rows
// after the analysis), the full tower dialog runs to "Optimization complete",
// and the capacity calculator's four tabs and printed page. A picture of each
// window is saved.
#include "app/Application.h"
#include "app/ModelDocument.h"
#include "edit/EditPanePresenter.h"
#include "edit/ui/EditGridList.h"
#include "edit/ui/EditPaneWnd.h"
#include "app/ui/MainFrame.h"
#include "memberdesign/ui/MemberDesignWindows.h"
#include "modeltools/ui/ModelToolCommands.h"
#include "model/NumberText.h"
#include "model/RecordTokenizer.h"
#include "model/ReferenceData.h"
#include "modelfile/ModelFile.h"
#include "support/TestFiles.h"
#include "ui/CommandTable.h"
#include "ui/ToolWindows.h"
#include "ui/controls/ColorListCtrl.h"
#include "ui/controls/QuickList.h"

#include "FrameTests.h"
#include "WindowTests.h"
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Each test edits a private copy of the sample model in a temp path, so what the windows write
// never reaches the examples directory. SetUp makes and opens the copy, TearDown removes it, and
// model_ holds its path in between.
class MemberDesignWindowTest : public FrameTest {
protected:
    void SetUp() override
    {
        FailOnWxAssertions();
        // A failed assertion here ends SetUp, and gtest then skips the test body, so no window is
        // tested without the reference data.
        ASSERT_TRUE(LoadReferenceData());
        FrameTest::SetUp();
        model_ = TempPath("member-design-window.quarb");
        // Without overwrite_existing, a copy left behind by an interrupted run would make
        // copy_file throw.
        fs::copy_file(fs::path(QUARB_EXAMPLES_DIR) / "suspension-tower.quarb", model_,
                      fs::copy_options::overwrite_existing);
        ASSERT_TRUE(frame_->OpenModel(model_.string()));
        Settle();
    }
    void TearDown() override
    {
        // The frame's own teardown comes before the file it had open is removed. The error_code
        // overload keeps a failed removal from throwing.
        FrameTest::TearDown();
        std::error_code ec;
        fs::remove(model_, ec);
    }
    // The whole model as text; the tests compare it before and after a command to see whether the
    // model changed or an undo restored it.
    std::string Text() { return frame_->Document().File().GetFileText(); }
    // Selects the rows of these member groups in body 1's "Member Groups" list.
    void SelectGroups(const StringList& labels)
    {
        CEditPaneWnd* pane = frame_->EditPane();
        CEditPanePresenter& p = pane->Pane();
        const int bodies = p.FindNode("Bodies");
        // 0 stands for "not found". The prefix includes " - ", so "Body 10 - " is not taken for
        // body 1, and the parent test keeps out nodes elsewhere in the tree.
        int node = 0;
        for (const EditTreeNode& n : p.Nodes())
            if (n.Parent == bodies && n.Text.rfind("Body 1 - ", 0) == 0) node = p.FindNode("Member Groups", n.Id);
        ASSERT_NE(node, 0);
        pane->Tree()->SelectItem(pane->ItemOf(node));
        // The grid's rows depend on the tree's selection, so the selection has to be handled
        // before the rows are read.
        Settle();
        // Row numbers are collected in grid order, not in the order of the labels. The group name
        // is read from the record line behind the row, not from the cell's text.
        std::vector<int> rows;
        for (int r = 0; r < pane->Grid()->GetItemCount(); ++r)
            for (const std::string& label : labels)
                if (GetKeyValue("MEMBER GROUP", p.Grid().GetRowLine(r), 0, "") == label) rows.push_back(r);
        // A label that is missing gives too few rows and one that occurs twice gives too many;
        // both stop here before anything is selected.
        ASSERT_EQ(rows.size(), labels.size());
        pane->Grid()->SetSelectedItems(rows);
        Settle();
    }
    void SavePicture(wxWindow* window, const char* name)
    {
        // The blit copies the pixels on the screen, so the window has to be in front and painted
        // first.
        window->Raise();
        Settle();
        wxClientDC client(window);
        const wxSize size = window->GetClientSize();
        wxBitmap picture(size);
        {
            // The inner scope ends the memory DC, which releases the bitmap before it is converted
            // and saved.
            wxMemoryDC memory(picture);
            memory.Blit(0, 0, size.x, size.y, &client, 0, 0);
        }
        EXPECT_TRUE(picture.ConvertToImage().SaveFile((fs::path(QUARB_TEST_OUTPUT_DIR) / name).string(),
                                                      wxBITMAP_TYPE_PNG));
    }
    fs::path model_;
};

} // namespace

TEST_F(MemberDesignWindowTest, RanksBR1AndUpdateOnlyWritesTheChosenSection)
{
    // The ranking needs the member forces, so the analysis comes before the window is opened.
    ASSERT_TRUE(RunAnalysisAndWait(*frame_));
    SelectGroups({"BR1"});
    CMemberDesignDlg* tool = ShowMemberOptimization(*frame_);
    ASSERT_NE(tool, nullptr);
    Settle();
    EXPECT_EQ(ShowMemberOptimization(*frame_), tool) << "made once";
    EXPECT_TRUE(tool->GetTitle().StartsWith("Member Design - Member Group BR1 (Primary)")) << tool->GetTitle();
    CQuickList* list = tool->List();
    ASSERT_EQ(list->GetItemCount(), kMemberOptimisationRows);
    // Row 0 is the group's present section with the group's name in front. Row 1 holds the bare
    // section name, which can be compared directly with the SECTION value written later.
    EXPECT_EQ(list->GetCellData(0, 0).text, "BR1 - L6x6x3/8");
    const wxString chosen = list->GetCellData(1, 0).text;
    // An empty name would equal the "" that GetKeyValue gives for a missing SECTION, and the check
    // below would pass for nothing.
    ASSERT_FALSE(chosen.empty());
    EXPECT_EQ(list->GetColumnAlignment(1), wxALIGN_RIGHT);
    SavePicture(tool, "member_optimization.png");

    const std::string before = Text();
    // The selected row is the one Update Only writes, so the selection has to be handled before
    // the call.
    list->SelectOnly(1);
    Settle();
    tool->OnUpdateOnly();
    Settle();
    EXPECT_NE(Text(), before);
    StringList lines;
    frame_->Document().File().GetAllLines(lines);
    // Stays false when no BR1 record is found, so a lost record fails as well as a wrong section.
    bool written = false;
    for (const std::string& line : lines)
        if (GetKeyValue("MEMBER GROUP", line, 0, "") == "BR1")
            written = GetKeyValue("SECTION", line, 0, "") == chosen.utf8_string();
    EXPECT_TRUE(written) << "BR1 now has " << chosen;
    EXPECT_TRUE(frame_->Document().Undo());

    // Closing hides; the command shows the same window again.
    tool->Close();
    Settle();
    EXPECT_FALSE(tool->IsShown());
    EXPECT_EQ(ShowMemberOptimization(*frame_), tool);
    EXPECT_TRUE(tool->IsShown());
}

TEST_F(MemberDesignWindowTest, UpdateAndRunRefreshesTheRowsAfterTheAnalysis)
{
    ASSERT_TRUE(RunAnalysisAndWait(*frame_));
    SelectGroups({"BR1"});
    CMemberDesignDlg* tool = ShowMemberOptimization(*frame_);
    ASSERT_NE(tool, nullptr);
    Settle();
    // Kept as a copy, because the rows are filled again after the run.
    const wxString chosen = tool->List()->GetCellData(1, 0).text;
    tool->List()->SelectOnly(1);
    Settle();
    tool->OnUpdateAndRun();
    Settle();
    EXPECT_FALSE(frame_->App().IsAnalysisRunning());
    EXPECT_TRUE(frame_->App().HasAnalysisResults());
    EXPECT_TRUE(tool->UpdateRunButton()->IsEnabled());
    // The edit pane keeps BR1 selected; row 0 shows the written section with the new forces.
    EXPECT_EQ(tool->List()->GetCellData(0, 0).text, "BR1 - " + chosen);
    // Only the number at the start of the cell is compared, so text after it does not matter.
    EXPECT_LE(ParseLeadingDouble(tool->List()->GetCellData(0, 1).text.utf8_string()), 1.0);
}

TEST_F(MemberDesignWindowTest, FullTowerRunsToCompletionAndCanBeUndone)
{
    const std::string before = Text();
    // The dialog runs its analyses through the callback. This one returns only when the analysis
    // has ended, so OnRunOptimization can be called straight through from the test.
    CFullTowerOptimizationDlg dialog(frame_, frame_->App(), [this] { RunAnalysisAndWait(*frame_); });
    dialog.Show();
    Settle();
    dialog.OnRunOptimization();
    Settle();
    const auto& shown = dialog.Lines()->Model().Shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front().Text, "Getting model data");
    EXPECT_EQ(shown.back().Text, "Optimization complete");
    EXPECT_EQ(dialog.RunButton()->GetLabel(), "Run Optimization");
    EXPECT_TRUE(dialog.CloseButton()->IsEnabled());
    EXPECT_NE(Text(), before);
    SavePicture(&dialog, "full_tower_optimization.png");
    dialog.Hide();
    // A single Undo has to bring back the exact text from before the run, so all the sections
    // changed by one run form one undo step.
    EXPECT_TRUE(frame_->Document().Undo());
    EXPECT_EQ(Text(), before);
}

TEST_F(MemberDesignWindowTest, CapacityCalculatorTabsFollowTheInputs)
{
    // No analysis is run and no group is selected here; the calculator works on its own inputs.
    CCapacityDlg* tool = ShowMemberCapacity(*frame_);
    ASSERT_NE(tool, nullptr);
    Settle();
    EXPECT_EQ(tool->Tabs()->GetPageCount(), 4u);
    const char* titles[] = {"Compression", "Tension", "Section", "Material"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tool->Tabs()->GetPageText(static_cast<std::size_t>(i)), titles[i]);
        EXPECT_GT(tool->Results(i)->GetCount(), 0u) << titles[i];
    }
    EXPECT_TRUE(tool->Results(0)->GetString(tool->Results(0)->GetCount() - 1).StartsWith("Compression capacity = "));
    // SetValue sends a text event, so the results follow without a call to Recalculate. The length
    // is shared, so a zero is refused on the Compression and Tension tabs alike.
    tool->LengthX()->SetValue("0");
    Settle();
    EXPECT_EQ(tool->Results(0)->GetString(0), "Invalid value in X Braced Length field.");
    EXPECT_EQ(tool->Results(1)->GetString(0), "Invalid value in X Braced Length field.");
    tool->LengthX()->SetValue("12");
    // Setting a radio button from code sends no event, hence the explicit Recalculate.
    tool->Asce()->SetValue(true);
    tool->Recalculate();
    EXPECT_EQ(tool->State().PrintTitle(), "Member Capacity Calculator - based on ASCE 10 - 97 techniques");
    tool->Tabs()->SetSelection(2);
    SavePicture(tool, "member_capacity.png");

    // The printed page draws the state's page within the margins, above the footer.
    std::unique_ptr<wxPrintout> printout(tool->MakePrintout());
    // At 100 pixels per inch, 850 by 1100 is a page of 8.5 by 11 inches. Printer and screen
    // resolution are equal, so nothing is scaled between them.
    wxBitmap page(850, 1100);
    wxMemoryDC dc(page);
    printout->SetDC(&dc);
    printout->SetPPIPrinter(100, 100);
    printout->SetPPIScreen(100, 100);
    printout->SetPageSizePixels(850, 1100);
    printout->SetPaperRectPixels(wxRect(0, 0, 850, 1100));
    ASSERT_TRUE(printout->OnPrintPage(1));
    // The cast relies on MakePrintout creating a CCapacityPrintout. Drawn is read after
    // OnPrintPage, which records the texts it places.
    const auto& drawn = static_cast<CCapacityPrintout*>(printout.get())->Drawn();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front().Text, tool->State().PrintTitle());
    // 1100 - 50 = 1050, so each text has to start above the last half inch of the page.
    for (const CapacityPrintText& text : drawn) EXPECT_LT(text.Y, 1100 - 50) << text.Text;
}

TEST_F(MemberDesignWindowTest, CommandsAreInTheTableAndEnabledWithAConfiguration)
{
    for (int id : {ID_MEMBER_OPTIMIZATION, ID_TOWER_OPTIMIZATION, ID_MEMBER_CAPACITY})
        ASSERT_NE(FindCommand(id), nullptr) << id;
    EXPECT_STREQ(FindCommand(ID_TOWER_OPTIMIZATION)->label, "Full Tower Optimizaton");
    EXPECT_TRUE(CommandEnabled(frame_->App(), ID_MEMBER_OPTIMIZATION));
    // A new, empty document turns both optimisation commands off, and opening the window directly
    // then gives null instead of a window.
    ASSERT_TRUE(frame_->Document().New());
    EXPECT_FALSE(CommandEnabled(frame_->App(), ID_MEMBER_OPTIMIZATION));
    EXPECT_FALSE(CommandEnabled(frame_->App(), ID_TOWER_OPTIMIZATION));
    EXPECT_EQ(ShowMemberOptimization(*frame_), nullptr);
}
