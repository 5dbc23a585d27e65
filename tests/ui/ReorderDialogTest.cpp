// The Reorder Model dialog's wiring: the list shows the model's rows and the
// buttons follow the run; the ribbon's button is enabled for a saved model.
#include "app/DocumentCommands.h"
#include "app/ModelDocument.h"
#include "app/ui/MainFrame.h"
#include "modeltools/ui/ModelToolCommands.h"
#include "ui/WxServices.h"
#include "modeltools/ReorderModelCommand.h"
#include "modeltools/ui/ReorderModelDlg.h"
#include "ui/controls/QuickList.h"
#include "model/ReferenceData.h"
#include "support/FakeServices.h"

#include "WindowTests.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/ribbon/buttonbar.h>

#include <memory>

namespace {

} // namespace

// Show() and OnReorder() are called directly rather than through a modal loop, so the widgets can
// be read before and after the run.
TEST(ReorderDialog, TheRunFillsTheListAndShowsOkAndCancel)
{
    ScopedFakeServices services;
    LoadReferenceData();
    CModelDocument doc;
    ModelFileCheckResult check;
    ASSERT_TRUE(doc.Open(std::string(QUARB_FIXTURES_DIR) + "/reorder/coded-tower.quarb", check));
    CReorderModelDialogModel model(doc);
    // The dialog lives on the heap because wxWidgets deletes it itself after Destroy(); model and
    // doc stay on the stack and outlive it.
    auto* dialog = new CReorderModelDlg(nullptr, model);
    dialog->Show();
    Settle(5);
    EXPECT_TRUE(dialog->ReorderButton()->IsShown());
    EXPECT_FALSE(dialog->OkButton()->IsShown());
    EXPECT_TRUE(dialog->CancelButton()->IsShown());
    EXPECT_EQ(dialog->ProgressList()->GetItemCount(), 0);
    EXPECT_EQ(dialog->ProgressList()->GetColumnCount(), 2);

    dialog->OnReorder();
    Settle(5);
    EXPECT_FALSE(dialog->ReorderButton()->IsShown());
    EXPECT_TRUE(dialog->OkButton()->IsShown());
    EXPECT_TRUE(dialog->CancelButton()->IsShown());
    // This is an assertion because the cells read next need these rows: they count from 0, so row
    // 10 is the last of 11.
    ASSERT_EQ(dialog->ProgressList()->GetItemCount(), 11);
    EXPECT_EQ(dialog->ProgressList()->GetCellData(10, 1).text, "Completed normally");
    EXPECT_EQ(dialog->ProgressList()->GetCellData(0, 0).text, "Initializing");
    // The model outlives the dialog, so its callback is cleared first and cannot be called while
    // the window is going away.
    model.RowsChanged = nullptr;
    dialog->Destroy();
    Settle(5);
    EXPECT_EQ(doc.UndoCount(), 0u); // the dialog alone changes nothing
}

TEST(ReorderDialog, TheRibbonButtonSitsOnTheModelToolsBarAndNeedsASavedModel)
{
    // Declared before the frame, which takes a reference to it, and released at the end of the
    // test, after the frame's Destroy().
    auto services = std::make_unique<CWxServices>();
    auto* frame = new CMainFrame(*services);
    frame->Show();
    Settle(5);
    auto* bar = dynamic_cast<wxRibbonButtonBar*>(wxWindow::FindWindowByName(kModelToolsBarName, frame));
    ASSERT_NE(bar, nullptr);
    bool found = false;
    for (std::size_t i = 0; i < bar->GetButtonCount(); ++i)
        found = found || bar->GetItemId(bar->GetItem(i)) == ID_REORDER_MODEL;
    EXPECT_TRUE(found);
    // Sends the bar the same kind of update event wxWidgets uses to refresh a button. The event
    // starts out disabled, so true means that a handler enabled it.
    const auto enabled = [bar] {
        wxUpdateUIEvent event(ID_REORDER_MODEL);
        event.SetEventObject(bar);
        bar->ProcessWindowEvent(event);
        return event.GetEnabled();
    };
    frame->NewModel();
    EXPECT_FALSE(enabled());
    ASSERT_TRUE(frame->OpenModel(wxString(QUARB_FIXTURES_DIR) + "/reorder/coded-tower.quarb"));
    EXPECT_TRUE(enabled());
    frame->Destroy();
    Settle(5);
}
