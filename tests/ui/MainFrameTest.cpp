// The main window's wiring: opening a model fills the tree, selecting a node
// lists its lines, and an analysis runs on the worker and reports back.
#include "app/ui/MainFrame.h"
#include "ui/WxServices.h"
#include "model/ModelData.h"
#include "modelfile/ModelFile.h"
#include "model/Common.h"
#include "model/ReferenceData.h"
#include "support/FakeServices.h"

#include "FrameTests.h"
#include "WindowTests.h"
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

// Drives the main window through opening, analysing, editing, reopening, stopping and closing, and
// supplies the main() that starts wxWidgets for the tests. Each test writes a small model with
// WriteModel, opens it through the fixture's frame_ and removes the file at its end. No main loop
// runs, so the tests pump events themselves before they check what a run reported. main() has to
// redirect the profile folders before wxWidgets starts.
class MainFrameTest : public FrameTest {};

// Process id plus test name keeps parallel runs and the two tests apart, as in quarb_ui_4242_<test
// name>.quarb. Call it only inside a running test, since current_test_info() is null elsewhere.
std::string WriteModel(const std::string& text)
{
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const auto path =
        std::filesystem::temp_directory_path() / ("quarb_ui_" + std::to_string(::getpid()) + "_" + test + ".quarb");
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before anyone opens the path.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

} // namespace

TEST_F(MainFrameTest, OpeningAModelFillsTheTreeAndSelectingANodeListsItsLines)
{
    // Joints 1 and 2 stand 10 apart in Z, joined by member A, with the load on joint 2. Later
    // checks count these two Joint lines.
    const std::string path = WriteModel("QUARB Input File - Version 9\r\n"
                                        "General Info = T; SType = Standard; Stress = ASCE10; Restraints = None;\r\n"
                                        "Analysis = Truss;\r\n"
                                        "Load Case = LC1; Angle = 0; Vel = 0; DLF = 0;\r\n"
                                        "Body = B1;\r\n"
                                        "Joint = 1; ICD = 4; X = 0; Y = 0; Z = 0;\r\n"
                                        "Joint = 2; ICD = 4; X = 0; Y = 0; Z = 10;\r\n"
                                        "Member = A; IQ = 15; JtA = 1; JtB = 2;\r\n"
                                        "Member Group = A; Section = L4x4x1/4; Mat = 1;\r\n"
                                        "Support = 1; Type = Pin;\r\n"
                                        "Support = 2; Type = SpecDef; TX = 0; TY = 0;\r\n"
                                        "Joint Load = LC1; Joint = 2; FZ = -5;\r\n"
                                        "Component Configuration = C1; Body = B1;");
    ASSERT_TRUE(frame_->OpenModel(path));
    wxTreeCtrl* tree = frame_->Tree();
    EXPECT_GT(tree->GetCount(), 10u);
    // Find the "Joints" node of the body and select it.
    wxTreeItemId joints;
    // A std::function held by reference lets the lambda call itself. Each level has its own
    // cookie, so nested walks do not disturb each other.
    std::function<void(const wxTreeItemId&)> find = [&](const wxTreeItemId& item) {
        if (tree->GetItemText(item) == "Joints") joints = item;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = tree->GetFirstChild(item, cookie); c.IsOk(); c = tree->GetNextChild(item, cookie)) find(c);
    };
    find(tree->GetRootItem());
    ASSERT_TRUE(joints.IsOk());
    tree->SelectItem(joints);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(frame_->Lines()->GetItemCount(), 2);

    frame_->RunAnalysis();
    // The deadline keeps a stuck run from hanging the test: the loop ends and the results check
    // below fails instead.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (frame_->AnalysisRunning() && std::chrono::steady_clock::now() < until) wxTheApp->Yield(true);
    // AnalysisRunning() can turn false while reports are still queued, so a few more rounds
    // deliver them.
    for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
    wxTheApp->ProcessPendingEvents();
    ASSERT_EQ(frame_->Document().Model().AnalysisEngine->ResultsValid.load(), 1);
    bool complete = false;
    for (int row = 0; row < frame_->AnalysisOutput()->GetItemCount(); ++row)
        if (frame_->AnalysisOutput()->GetItemText(row).StartsWith("Analysis complete.")) complete = true;
    EXPECT_TRUE(complete);
    wxStatusBar* status = frame_->GetStatusBar();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetStatusText(), "Analysis complete");
    // An edit clears the results, and the status line with them.
    StringList lines;
    frame_->Document().File().GetAllLines(lines);
    // Changes the model itself: one line goes from the front and a second load case, at angle 90,
    // is added at the end.
    lines.erase(lines.begin());
    lines.push_back("Load Case = LC2; Angle = 90; Vel = 0; DLF = 0;");
    ASSERT_TRUE(frame_->Document().ReloadFromLines(lines));
    wxTheApp->ProcessPendingEvents();
    ASSERT_FALSE(frame_->Document().Model().AnalysisEngine->ResultsValid.load());
    EXPECT_EQ(status->GetStatusText(), "");
    // So does opening the file again after another run.
    frame_->RunAnalysis();
    // A fresh deadline, because the first run may have used up part of the earlier one.
    const auto again = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (frame_->AnalysisRunning() && std::chrono::steady_clock::now() < again) wxTheApp->Yield(true);
    for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
    EXPECT_EQ(status->GetStatusText(), "Analysis complete");
    // The reload above was an edit, so the flag is cleared to let the reopening meet no unsaved
    // changes.
    frame_->Document().SetModifiedFlag(false);
    ASSERT_TRUE(frame_->OpenModel(path));
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(status->GetStatusText(), "");
    std::filesystem::remove(path);
}

TEST_F(MainFrameTest, StopTwiceAndClosingDuringARunEndCleanly)
{
    const std::string path = WriteModel(
        "QUARB Input File - Version 9\r\n"
        "General Info = T; SType = Standard; Stress = ASCE10; Restraints = None;\r\n"
        "Analysis = Truss;\r\n"
        "Load Case = LC1; Angle = 0; Vel = 0; DLF = 0;\r\n"
        "Body = B1;\r\n"
        "Joint = 1; ICD = 4; X = 0; Y = 0; Z = 0;\r\n"
        "Joint = 2; ICD = 4; X = 0; Y = 0; Z = 10;\r\n"
        "Member = A; IQ = 15; JtA = 1; JtB = 2;\r\n"
        "Member Group = A; Section = L4x4x1/4; Mat = 1;\r\n"
        "Support = 1; Type = Pin;\r\n"
        "Support = 2; Type = SpecDef; TX = 0; TY = 0;\r\n"
        "Joint Load = LC1; Joint = 2; FZ = -5;\r\n"
        "Component Configuration = C1; Body = B1;");
    ASSERT_TRUE(frame_->OpenModel(path));
    // Stop pressed twice, as two menu commands queued one after the other.
    frame_->RunModelChecker();
    wxCommandEvent stop(wxEVT_MENU, ID_STOP_ANALYSIS);
    // AddPendingEvent queues a copy, so one event object can serve for both presses.
    frame_->GetEventHandler()->AddPendingEvent(stop);
    frame_->GetEventHandler()->AddPendingEvent(stop);
    frame_->RunAnalysis();
    wxTheApp->ProcessPendingEvents();
    // Checked straight after one pass over the queue, with no waiting loop: the stops must have
    // ended the run by then.
    EXPECT_FALSE(frame_->AnalysisRunning());
    // Closing the frame while a run is under way stops it before the model goes.
    frame_->RunAnalysis();
    frame_->RunModelChecker();
    // True means the close cannot be vetoed. wxWidgets defers deleting a top-level window, so
    // frame_ can still be queried below.
    frame_->Close(true);
    EXPECT_FALSE(frame_->CheckerRunning());
    EXPECT_FALSE(frame_->AnalysisRunning());
    std::filesystem::remove(path);
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing needs no window system, so it returns before wxWidgets starts and works without a
    // display.
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    // The windows' profile goes to a folder of this run, never to the user's.
    const auto config = std::filesystem::temp_directory_path() / ("quarb_ui_config_" + std::to_string(::getpid()));
    std::filesystem::create_directories(config);
    ::setenv("XDG_CONFIG_HOME", (config / "config").c_str(), 1);
    ::setenv("HOME", config.c_str(), 1);
    // wxEntryStart uses an application object that is already set, and wxEntryCleanup deletes it.
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv)) return 1;
    wxTheApp->CallOnInit();
    FailOnWxAssertions();
    wxInitAllImageHandlers();
    LoadReferenceData();
    // Kept in a variable because the cleanup has to run between the tests and the return.
    const int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    std::error_code ignored;
    // The error_code overload does not throw on a failed removal, so the exit code stays that of
    // the tests.
    std::filesystem::remove_all(config, ignored);
    return result;
}
