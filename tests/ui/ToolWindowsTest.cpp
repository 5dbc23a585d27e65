// The main frame's registry of modeless tool windows: made on first use, found
// by kind, shown again rather than made twice, gone when destroyed by other
// means, and destroyed before the frame's application object.
#include "FrameTests.h"
#include "WindowTests.h"
#include "app/Application.h"
#include "app/UpdateManager.h"
#include "limittools/ui/LimitToolWindows.h"
#include "reports/ui/ReportCommands.h"
#include "reports/ui/SelectOutputDlg.h"
#include "ui/ToolWindows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <wx/frame.h>

namespace {

// A tool that counts its instances and takes an update slot, as real tools do.
class CountingTool : public wxFrame, public IUpdateWindow {
public:
    CountingTool(wxWindow* parent, CApplication* app, int& alive)
        : wxFrame(parent, wxID_ANY, "counting"), app_(app), alive_(alive)
    {
        ++alive_;
        if (app_) app_->Updates().SetSlot(kSlot, this);
    }
    ~CountingTool() override
    {
        if (app_) app_->Updates().ClearWindow(this);
        --alive_;
    }
    void OnUpdateMessage(UpdateMessageCode, std::intptr_t) override {}
    // A slot no window of the program takes.
    static constexpr int kSlot = 15;

private:
    CApplication* app_;
    int& alive_;
};

class OtherTool : public wxFrame {
public:
    explicit OtherTool(wxWindow* parent) : wxFrame(parent, wxID_ANY, "other") {}
};

class ToolWindowsTest : public FrameTest {};

} // namespace

TEST_F(ToolWindowsTest, ToolIsMadeOnceFoundByKindAndDroppedWhenDestroyedElsewhere)
{
    CToolWindows& tools = frame_->ToolWindows();
    int alive = 0;
    int made = 0;
    auto make = [&] {
        ++made;
        return new CountingTool(frame_, nullptr, alive);
    };
    EXPECT_EQ(tools.Find<CountingTool>(), nullptr);
    CountingTool& first = tools.Open<CountingTool>(make);
    CountingTool& again = tools.Open<CountingTool>(make);
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(tools.Find<CountingTool>(), &first);
    // Another kind is a window of its own; neither is found as the other.
    OtherTool& other = tools.Open<OtherTool>([&] { return new OtherTool(frame_); });
    EXPECT_NE(static_cast<wxWindow*>(&other), static_cast<wxWindow*>(&first));
    EXPECT_EQ(tools.Count(), 2u);

    // A tool destroyed by other means drops out and is made anew on its next use.
    delete &first;
    EXPECT_EQ(tools.Find<CountingTool>(), nullptr);
    EXPECT_EQ(tools.Count(), 1u);
    tools.Open<CountingTool>(make);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(alive, 1);
    tools.DestroyAll();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(tools.Count(), 0u);
}

TEST_F(ToolWindowsTest, FrameDestroysItsToolsWhileItsApplicationIsThere)
{
    int alive = 0;
    // Select Output needs a model whose configuration 1 can be generated.
    ASSERT_TRUE(frame_->OpenModel((std::filesystem::path(QUARB_EXAMPLES_DIR) / "suspension-tower.quarb").string()));
    frame_->ToolWindows().Open<CountingTool>([&] { return new CountingTool(frame_, &frame_->App(), alive); });
    // The frame's own tools live in the same registry.
    frame_->Reports().ShowSelectOutput();
    frame_->LimitTools()->ShowLoadHistory();
    EXPECT_EQ(frame_->ToolWindows().Find<CTools_SelectOutput_Dlg>(), frame_->Reports().SelectOutput());
    EXPECT_NE(frame_->ToolWindows().Find<CShowLoadHistory>(), nullptr);
    EXPECT_EQ(frame_->ToolWindows().Count(), 3u);
    // The tool clears its slot in its destructor, which needs the application object:
    // under the sanitizers a late destruction would read freed memory.
    CloseFrame();
    EXPECT_EQ(alive, 0);
}
