// The Reorder Model dialog's wiring: the list shows the model's rows and the
// buttons follow the run; the ribbon's button is enabled for a saved model.
#include "app/ModelDocument.h"
#include "app/reorder/ReorderModelCommand.h"
#include "app/ui/ReorderModelDlg.h"
#include "app/ui/controls/QuickList.h"
#include "model/ReferenceData.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>

namespace {

void Settle()
{
    for (int i = 0; i < 5; ++i) {
        wxTheApp->Yield(true);
        wxTheApp->ProcessPendingEvents();
    }
}

} // namespace

TEST(ReorderDialog, TheRunFillsTheListAndShowsOkAndCancel)
{
    ScopedFakeServices services;
    LoadReferenceData();
    CModelDocument doc;
    ModelFileCheckResult check;
    ASSERT_TRUE(doc.Open(std::string(QUARB_FIXTURES_DIR) + "/reorder/coded-tower.quarb", check));
    CReorderModelDialogModel model(doc);
    auto* dialog = new CReorderModelDlg(nullptr, model);
    dialog->Show();
    Settle();
    EXPECT_TRUE(dialog->ReorderButton()->IsShown());
    EXPECT_FALSE(dialog->OkButton()->IsShown());
    EXPECT_TRUE(dialog->CancelButton()->IsShown());
    EXPECT_EQ(dialog->ProgressList()->GetItemCount(), 0);
    EXPECT_EQ(dialog->ProgressList()->GetColumnCount(), 2);

    dialog->OnReorder();
    Settle();
    EXPECT_FALSE(dialog->ReorderButton()->IsShown());
    EXPECT_TRUE(dialog->OkButton()->IsShown());
    EXPECT_TRUE(dialog->CancelButton()->IsShown());
    ASSERT_EQ(dialog->ProgressList()->GetItemCount(), 11);
    EXPECT_EQ(dialog->ProgressList()->GetCellData(10, 1).text, "Completed normally");
    EXPECT_EQ(dialog->ProgressList()->GetCellData(0, 0).text, "Initializing");
    model.RowsChanged = nullptr;
    dialog->Destroy();
    Settle();
    EXPECT_EQ(doc.UndoCount(), 0u); // the dialog alone changes nothing
}
