// The Home page's "Plot Options" panel: its eight buttons, greyed without a
// model, each opening the plot option sheet of the open model at its page.
#include "app/ui/MainFrame.h"
#include "ui/WxServices.h"
#include "support/FakeServices.h"
#include "view/PlotOptionSheetModel.h"
#include "view/ui/MainView.h"
#include "view/ui/PlotOptionSheet.h"
#include "ui/OpenWindows.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>

#include <filesystem>

// Builds a main frame over fake messages and a fake profile, asks the button bar for its state
// through update events, then clicks three buttons and reads the page of the modal sheet from
// inside its own loop.
TEST(PlotOptionsRibbon, HomePanelButtonsOpenTheSheetAtTheirPages)
{
    auto services = std::make_unique<CWxServices>();
    FakeMessages messages;
    FakeProfile profile;
    // Starting from the current set replaces just these two services; the returned set is put back
    // at the end, before the fakes go out of scope.
    ServiceSet set = CurrentServices();
    set.messages = &messages;
    set.profile = &profile;
    const ServiceSet previous = InstallServices(set);
    auto* frame = new CMainFrame(*services);
    frame->Show();
    wxRibbonPage* home = frame->Ribbon()->GetPage(1);
    auto* panel = dynamic_cast<wxRibbonPanel*>(home->GetChildren().GetFirst()->GetData());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetLabel(), "Plot Options");
    auto* bar = dynamic_cast<wxRibbonButtonBar*>(panel->GetChildren().GetFirst()->GetData());
    ASSERT_NE(bar, nullptr);
    const auto enabled = [bar](int id) {
        wxUpdateUIEvent update(id);
        update.SetEventObject(bar);
        bar->ProcessWindowEvent(update);
        // An update event that no handler enabled or disabled counts as enabled, so false means a
        // handler greyed the button.
        return !update.GetSetEnabled() || update.GetEnabled();
    };
    // Greyed without a model.
    frame->NewModel();
    EXPECT_FALSE(enabled(kCmdPlotOptionsJoints));
    EXPECT_FALSE(enabled(kCmdPlotOptionsText));

    const std::string sample = (std::filesystem::path(QUARB_EXAMPLES_DIR) / "suspension-tower.quarb").string();
    ASSERT_TRUE(frame->OpenModel(sample));
    EXPECT_TRUE(enabled(kCmdPlotOptionsJoints));
    EXPECT_TRUE(enabled(kCmdPlotOptionsText));
    ASSERT_EQ(bar->GetButtonCount(), 8u);
    EXPECT_EQ(bar->GetItemId(bar->GetItem(6)), kCmdPlotOptionsForceStress);

    // Pages 1, 7 and 0 in turn: a sheet that kept its last page would fail.
    const std::pair<int, int> buttons[] = {
        {kCmdPlotOptionsMembers, 1}, {kCmdPlotOptionsText, 7}, {kCmdPlotOptionsJoints, 0}};
    for (const auto& [id, page] : buttons) {
        // -1 is no page, so a sheet that never opened fails the comparison below.
        int opened = -1;
        // Queued before the click, because the click does not return until the modal sheet ends;
        // the sheet's loop runs this call, which ends it.
        wxTheApp->CallAfter([&] {
            CPlotOptionSheet* sheet = NewestTopLevel<CPlotOptionSheet>();
            ASSERT_NE(sheet, nullptr);
            opened = sheet->CurrentPage();
            sheet->EndModal(wxID_CANCEL);
        });
        wxRibbonButtonBarEvent click(wxEVT_RIBBONBUTTONBAR_CLICKED, id, bar);
        frame->ProcessWindowEvent(click);
        EXPECT_EQ(opened, page) << id;
    }

    // Destroy only schedules the deletion; idle processing carries it out while the services the
    // frame was built on still exist.
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    InstallServices(previous);
    services.reset();
}
