// The report windows: the section choice dialog, the progress dialog behind
// the report worker (Stop, Esc, Close and Print), the file it writes against
// analyze_model's, and the Select Output tool.
#include "analysis/Analysis.h"
#include "app/UpdateManager.h"
#include "app/ui/MainFrame.h"
#include "ui/WxServices.h"
#include "ui/controls/ColorListCtrl.h"
#include "model/ComponentConfiguration.h"
#include "model/LoadCase.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "modelfile/ModelFile.h"
#include "limittools/LimitReportOptions.h"
#include "reports/ReportChoice.h"
#include "reports/ui/ReportCommands.h"
#include "reports/ui/ReportWindows.h"
#include "reports/ui/SelectOutputDlg.h"
#include "reports/ReportTestSupport.h"
#include "support/FakeServices.h"

#include "WindowTests.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>


namespace {

// The analysis log's "Analysis run time = %.2f seconds" is the clock's, not the
// model's: the one text two runs of the same model may differ in.
[[maybe_unused]] std::string WithoutRunTime(std::string text)
{
    // The text between the key and " seconds" becomes "#", so "Analysis run time = 0.12 seconds"
    // turns into "Analysis run time = # seconds". The search resumes just behind the key, which
    // the replacement does not move, so the loop advances even where no " seconds" follows and the
    // text is left as it was.
    const std::string key = "Analysis run time = ";
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + key.size())) {
        const std::size_t end = text.find(" seconds", at);
        if (end != std::string::npos) text.replace(at + key.size(), end - at - key.size(), "#");
    }
    return text;
}

// Joints 1 to 3 stand on a circle of radius 8 (4² + 6.9282² is about 64) and joint 4 is 6 above
// its centre, so each leg is 10 long. The two load cases and two configurations are what the
// Select Output tests count and index; changing them here changes the expected list entries there.
const char* kTripod = "QUARB Input File - Version 9\r\n"
                      "General Info = Tripod; SType = Standard; Stress = ASCE10; Restraints = None;\r\n"
                      "Analysis = Truss;\r\n"
                      "Load Case = LC1; Angle = 0; Vel = 0; DLF = 0;\r\n"
                      "Load Case = LC2; Angle = 0; Vel = 0; DLF = 0;\r\n"
                      "Body = B1;\r\n"
                      "Joint = 1; ICD = 4; X = 8; Y = 0; Z = 0;\r\n"
                      "Joint = 2; ICD = 4; X = -4; Y = 6.9282; Z = 0;\r\n"
                      "Joint = 3; ICD = 4; X = -4; Y = -6.9282; Z = 0;\r\n"
                      "Joint = 4; ICD = 4; X = 0; Y = 0; Z = 6;\r\n"
                      "Member = L; IQ = 15; JtA = 1; JtB = 4;\r\n"
                      "Member = L; IQ = 15; JtA = 2; JtB = 4;\r\n"
                      "Member = L; IQ = 15; JtA = 3; JtB = 4;\r\n"
                      "Member Group = L; Section = L4x4x1/4; Mat = 1;\r\n"
                      "Support = 1; Type = Pin;\r\n"
                      "Support = 2; Type = Pin;\r\n"
                      "Support = 3; Type = Pin;\r\n"
                      "Joint Load = LC1; Joint = 4; FZ = -30;\r\n"
                      "Joint Load = LC2; Joint = 4; FX = 5;\r\n"
                      "Component Configuration = C1; Body = B1;\r\n"
                      "Component Configuration = C2; Body = B1;";

// A report whose first section waits until it is released or stopped.
class HeldReport : public CReport {
public:
    // Atomic because the section polls it on the worker's side while another thread may set it.
    std::atomic<bool> release{false};

protected:
    void RunSection(int position) override
    {
        // Only the section at position 1 waits, polling once a millisecond. After a stop the base
        // method still runs, so the cancelled report goes through CReport's own handling and not
        // through a shortcut of this class.
        if (position == 1)
            while (!release.load() && !IsCancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        CReport::RunSection(position);
    }
};

// services_ is a member, so it exists before SetUp() creates the parent window and is destroyed
// after TearDown() has run. Windows made by the tests therefore live within the lifetime of the
// fakes.
class ReportWindowsTest : public ::testing::Test {
protected:
    void SetUp() override { parent_ = new wxFrame(nullptr, wxID_ANY, "reports"); }
    void TearDown() override
    {
        // Destroy() on a frame only schedules the deletion; the idle pass that follows is where
        // wxWidgets deletes such pending objects.
        parent_->Destroy();
        wxTheApp->ProcessIdle();
    }
    ScopedFakeServices services_;
    wxFrame* parent_ = nullptr;
};

// Matches the whole text exactly and looks through all the recorded messages, so true means the
// message appeared at some point in the test, not that it was the last one.
bool ShownText(const FakeMessages& messages, const std::string& text)
{
    for (const std::string& t : messages.Texts())
        if (t == text) return true;
    return false;
}

} // namespace

TEST_F(ReportWindowsTest, ResultBoxesAreDisabledWithoutResultsAndAnEmptyCreateStaysOpen)
{
    // The last argument says whether there are analysis results; with false the result boxes
    // listed below must be disabled, while an input box such as 1230 stays enabled.
    CReportDlg dialog(parent_, ReportKind::Analysis, false);
    dialog.Show();
    for (int id : {1227, 1238, 1243, 1228, 1246, 1235, 1233, 1242, 1248})
        EXPECT_FALSE(dialog.Box(id)->IsEnabled()) << id;
    EXPECT_TRUE(dialog.Box(1230)->IsEnabled());

    // Select All ticks only the boxes that are enabled; released, clears them.
    dialog.SelectAllButton()->SetValue(true);
    dialog.OnSelectAll();
    EXPECT_TRUE(dialog.Box(1229)->GetValue());
    EXPECT_FALSE(dialog.Box(1238)->GetValue());
    dialog.SelectAllButton()->SetValue(false);
    dialog.OnSelectAll();
    EXPECT_FALSE(dialog.Box(1229)->GetValue());

    // Create with nothing ticked: the message, and the dialog stays.
    dialog.SetReturnCode(0);
    dialog.OnCreate();
    EXPECT_TRUE(ShownText(services_.messages,
                          "Please select a report to create or select cancel to close this window without creating a "
                          "report."));
    EXPECT_TRUE(dialog.IsShown());
    EXPECT_EQ(dialog.GetReturnCode(), 0);

    // The refused Create above showed that nothing was ticked, so this is the one box behind the
    // accepted choice, which carries both Joints and MemberDetails.
    dialog.Box(1240)->SetValue(true);
    dialog.OnCreate();
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_EQ(dialog.Choice().Flags().Joints, 1);
    EXPECT_EQ(dialog.Choice().Flags().MemberDetails, 1);
}

TEST_F(ReportWindowsTest, StopAsksAndCloseAndPrintComeOnceTheWorkerReturns)
{
    CModelData model;
    CModelFile file(&model);
    ASSERT_TRUE(file.LoadBytes(kTripod, "tripod.quarb"));
    // Declared before the worker and the dialog, so it is destroyed after them; the run uses the
    // report, its Path and its Model until the worker returns.
    HeldReport report;
    report.Path = ScratchPath("held.rpt");
    report.Model = &model;
    report.Flags.Joints = 1;
    // Keeps the report from being opened in a viewer, which this test does not look at.
    report.OpenWhenDone = false;

    CWorker worker;
    CReportThreadDlg dialog(parent_, kReportWindowTitle, worker);
    dialog.Show();
    ASSERT_TRUE(dialog.Start(report));
    EXPECT_EQ(dialog.StopButton()->GetLabel(), "Stop");
    EXPECT_FALSE(dialog.PrintButton()->IsEnabled());

    // Esc and Enter are ignored while the worker runs, and so is the close box.
    for (int key : {WXK_ESCAPE, WXK_RETURN}) {
        wxKeyEvent press(wxEVT_CHAR_HOOK);
        press.m_keyCode = key;
        press.SetEventObject(&dialog);
        dialog.GetEventHandler()->ProcessEvent(press);
    }
    // Close() returns false when the window vetoes the close event, which is how the dialog
    // refuses while the run is on.
    EXPECT_FALSE(dialog.Close());
    Settle(5);
    EXPECT_TRUE(dialog.IsShown());
    EXPECT_TRUE(dialog.Running());

    // No: the run goes on.
    services_.messages.answers.push_back(MessageResult::No);
    dialog.OnStopClose();
    EXPECT_TRUE(ShownText(services_.messages, "Stop report before completion?"));
    EXPECT_TRUE(dialog.StopButton()->IsEnabled());
    EXPECT_TRUE(dialog.Running());

    // Yes: the button is disabled until the worker returns, then reads Close.
    services_.messages.answers.push_back(MessageResult::Yes);
    dialog.OnStopClose();
    EXPECT_FALSE(dialog.StopButton()->IsEnabled());
    // The held section leaves its loop here because Yes cancels the report; nothing in this test
    // sets release, so without the cancel the wait would run out.
    ASSERT_TRUE(WaitUntil([&] { return !dialog.Running(); }, 20));
    EXPECT_EQ(dialog.StopButton()->GetLabel(), "Close");
    EXPECT_TRUE(dialog.StopButton()->IsEnabled());
    EXPECT_TRUE(dialog.PrintButton()->IsEnabled());
    const StringList lines = dialog.Lines();
    // The size is unsigned, so size() - 2 would wrap round to a huge index for a list of one line;
    // the assertion stops the test before that.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 2], "  Error - Report creation failed - user interupted.");
    EXPECT_EQ(lines.back(), "Report Failed");

    // Print hands the list's lines to the printout, in order.
    StringList printed;
    // The handler captures printed by reference and is installed outside the dialog, so it is
    // taken out again right after OnPrint(), before the local goes out of scope.
    SetReportPrintHandler([&](wxWindow*, const wxString& title, const StringList& l) {
        EXPECT_EQ(title, "Report Generation");
        printed = l;
    });
    dialog.OnPrint();
    SetReportPrintHandler(nullptr);
    EXPECT_EQ(printed, lines);

    // Close now ends the dialog.
    dialog.OnStopClose();
    EXPECT_FALSE(dialog.IsShown());
}

TEST_F(ReportWindowsTest, TheFileEqualsAnalyzeModelsReportByteForByte)
{
#ifndef QUARB_ANALYZE_MODEL
    GTEST_SKIP() << "analyze_model is not built";
#else
    // The command line program and the run in this process both load this scratch copy, so the two
    // reports describe the same input file.
    const std::string model = ScratchPath("tower.quarb");
    std::filesystem::copy_file(std::string(QUARB_SOURCE_DIR) + "/examples/suspension-tower.quarb", model,
                               std::filesystem::copy_options::overwrite_existing);
    const std::string expected = ScratchPath("analyze_model.rpt");
    // The quotes keep paths with spaces in one piece, and the program's console output is dropped,
    // since only the report file is compared.
    const std::string command = Format("\"%s\" \"%s\" --report \"%s\" > /dev/null", QUARB_ANALYZE_MODEL,
                                       model.c_str(), expected.c_str());
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    CModelData data;
    CModelFile file(&data);
    ASSERT_TRUE(file.LoadFile(model)) << file.GetLastError();
    // The engine is given its model before RunAnalysis(); the progress lines are ignored. Valid
    // results are asserted because the choice dialog below is told that there are some.
    data.AnalysisEngine->Model = &data;
    data.AnalysisEngine->RunAnalysis([](const ProgressLine&) {});
    ASSERT_EQ(data.ResultsValid, 1);

    // The choice as the dialog makes it: Select All after an analysis.
    CReportDlg choice(parent_, ReportKind::Analysis, true);
    choice.SelectAllButton()->SetValue(true);
    choice.OnSelectAll();
    choice.OnCreate();
    ASSERT_EQ(choice.GetReturnCode(), wxID_OK);

    CReport report;
    report.Path = ScratchPath("window.rpt");
    report.Model = &data;
    // The input lines come from the file object, so it must have loaded the model before this
    // call.
    file.GetAllLines(report.InputLines);
    report.Flags = choice.Choice().Flags();
    CWorker worker;
    CReportThreadDlg dialog(parent_, kReportWindowTitle, worker);
    dialog.Show();
    ASSERT_TRUE(dialog.Start(report));
    ASSERT_TRUE(WaitUntil([&] { return !dialog.Running(); }, 20));
    EXPECT_EQ(dialog.Lines().back(), "Report file creation complete.");
    // The finished report is handed to the desktop's viewer.
    EXPECT_EQ(services_.shell.opened, std::vector<std::string>{report.Path});

    const std::string window = ReadBytes(report.Path);
    // A lower bound on the size, so two empty or cut-off files cannot pass by being equal to each
    // other.
    EXPECT_GT(window.size(), 100000u);
    const std::string reference = ReadBytes(expected);
    EXPECT_EQ(window.size(), reference.size());
    // Compared inside EXPECT_TRUE rather than with EXPECT_EQ, so a difference prints the short
    // message and not two texts of over 100000 bytes.
    EXPECT_TRUE(WithoutRunTime(window) == WithoutRunTime(reference)) << "the two report files differ";
#endif
}

TEST_F(ReportWindowsTest, SelectOutputAppliesTheChoiceAndCloseRestoresEveryFlag)
{
    CModelData model;
    CModelFile file(&model);
    ASSERT_TRUE(file.LoadBytes(kTripod, "tripod.quarb"));
    // Must outlive both the registration and the tool, which hold on to it; the tool is therefore
    // deleted by hand before the test ends.
    CUpdateManager updates;
    int completions = 0;
    // Counts the completion events, which tell whether OnUpdate() applied the selection or turned
    // it down.
    CUpdateRegistration hear(updates, [&](UpdateEvent event, std::intptr_t) {
        if (event == EVENT_ANALYSISCOMPLETE) ++completions;
    });
    // The tool gets its model through this callback, which also reports by reference that a
    // document is open.
    auto* tool = new CTools_SelectOutput_Dlg(parent_, updates, [&](bool& haveDocument) {
        haveDocument = true;
        return &model;
    });
    tool->Show();
    ASSERT_EQ(tool->ConfigurationList()->GetCount(), 2u);
    EXPECT_EQ(tool->ConfigurationList()->GetString(0), "C1 - C1");
    EXPECT_EQ(tool->LoadCaseList()->GetString(1), "2 - LC2");
    EXPECT_TRUE(tool->LoadCaseList()->IsSelected(0) && tool->LoadCaseList()->IsSelected(1));

    // Update with the second configuration and no load case.
    tool->ConfigurationList()->Deselect(0);
    tool->LoadCaseList()->DeselectAll();
    tool->OnUpdate();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(model.GetComponentConfiguration(1)->OutputSelected, 0);
    EXPECT_EQ(model.GetComponentConfiguration(2)->OutputSelected, 1);
    // An empty load case selection is accepted and applied, unlike an empty configuration
    // selection, which the next step shows being refused.
    EXPECT_EQ(model.GetLoadCase(1)->OutputSelected, 0);

    // No configuration: the message, the flags unchanged.
    tool->ConfigurationList()->DeselectAll();
    tool->OnUpdate();
    EXPECT_TRUE(ShownText(services_.messages, "Please select at least one configuration to display."));
    // The refusal comes before anything is written: configuration 2 keeps the 1 from the last
    // accepted update, and the count of completions stays at 1.
    EXPECT_EQ(model.GetComponentConfiguration(2)->OutputSelected, 1);
    EXPECT_EQ(completions, 1);

    // After an edit the refilled lists show nothing selected.
    model.SelectAllOutput();
    updates.ProcessEvent(EVENT_EDITFILE, 0);
    wxArrayInt selections;
    EXPECT_EQ(tool->ConfigurationList()->GetSelections(selections), 0);
    EXPECT_EQ(tool->LoadCaseList()->GetSelections(selections), 0);
    // After a model file is loaded they show everything selected.
    updates.ProcessEvent(EVENT_LOADFILE, 0);
    EXPECT_TRUE(tool->ConfigurationList()->IsSelected(0) && tool->ConfigurationList()->IsSelected(1));
    EXPECT_TRUE(tool->LoadCaseList()->IsSelected(0) && tool->LoadCaseList()->IsSelected(1));

    // Close restores every flag and hides the tool, keeping "Update on change".
    tool->ConfigurationList()->Deselect(1);
    tool->OnUpdate();
    EXPECT_EQ(model.GetComponentConfiguration(2)->OutputSelected, 0);
    tool->AutoUpdate()->SetValue(true);
    tool->OnCloseTool();
    EXPECT_FALSE(tool->IsShown());
    EXPECT_EQ(model.GetComponentConfiguration(2)->OutputSelected, 1);
    EXPECT_EQ(model.GetLoadCase(1)->OutputSelected, 1);
    EXPECT_EQ(model.GetLoadCase(2)->OutputSelected, 1);
    // The hidden tool's list is selected again as well, so it agrees with the restored flags.
    EXPECT_TRUE(tool->ConfigurationList()->IsSelected(1));
    // The default passed here is 0, so reading 1 proves that the value was stored.
    EXPECT_EQ(services_.profile.GetInt("Select Output", "AutoUpdate", 0), 1);
    // Deleting the tool must also empty its slot in the update manager, or later events would
    // reach a window that is gone.
    delete tool;
    EXPECT_EQ(updates.Slot(SLOT_SELECT_OUTPUT), nullptr);
}

TEST(ReportCommandsFrame, RibbonCarriesTheReportCommandsAndTheirRule)
{
    // Held by pointer so that the test can release the services itself, after the frame that
    // refers to them.
    auto services = std::make_unique<CWxServices>();
    auto* frame = new CMainFrame(*services);
    // A new model has no body: no report.
    frame->NewModel();
    EXPECT_FALSE(frame->Reports().ReportsEnabled());
    wxUpdateUIEvent update(ID_REPORT);
    update.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(update);
    // An update event that nobody handles also reads as disabled. GetSetEnabled() shows that a
    // handler really answered, so the false below is its decision.
    EXPECT_TRUE(update.GetSetEnabled());
    EXPECT_FALSE(update.GetEnabled());
    wxUpdateUIEvent limitUpdate(ID_LIMITREPORT);
    frame->GetEventHandler()->ProcessEvent(limitUpdate);
    EXPECT_TRUE(limitUpdate.GetSetEnabled());
    EXPECT_FALSE(limitUpdate.GetEnabled());
    // Select Output needs a configuration 1 that can be generated.
    wxUpdateUIEvent selectUpdate(ID_SELECT_OUTPUT);
    frame->GetEventHandler()->ProcessEvent(selectUpdate);
    EXPECT_TRUE(selectUpdate.GetSetEnabled());
    EXPECT_FALSE(selectUpdate.GetEnabled());
    // While the rule is not met the call creates no tool, and the pointer stays null.
    frame->Reports().ShowSelectOutput();
    EXPECT_EQ(frame->Reports().SelectOutput(), nullptr);

    const std::string path = ScratchPath("frame.quarb");
    // Binary mode keeps the CR LF line ends as they are in kTripod. The temporary stream is closed
    // at the end of the statement, so the file is complete before OpenModel() reads it.
    std::ofstream(path, std::ios::binary) << kTripod;
    ASSERT_TRUE(frame->OpenModel(path));
    EXPECT_TRUE(frame->Reports().ReportsEnabled());
    // A fresh event is used because the earlier one still carries the answer it was given for the
    // empty model.
    wxUpdateUIEvent again(ID_REPORT);
    frame->GetEventHandler()->ProcessEvent(again);
    EXPECT_TRUE(again.GetEnabled());
    wxUpdateUIEvent limitAgain(ID_LIMITREPORT);
    frame->GetEventHandler()->ProcessEvent(limitAgain);
    EXPECT_TRUE(limitAgain.GetEnabled());
    wxUpdateUIEvent selectAgain(ID_SELECT_OUTPUT);
    frame->GetEventHandler()->ProcessEvent(selectAgain);
    EXPECT_TRUE(selectAgain.GetEnabled());

    frame->Reports().ShowSelectOutput();
    ASSERT_NE(frame->Reports().SelectOutput(), nullptr);
    EXPECT_TRUE(frame->Reports().SelectOutput()->IsShown());
    EXPECT_EQ(frame->Reports().SelectOutput()->ConfigurationList()->GetCount(), 2u);
    // The order matters: Destroy() schedules the deletion, the pending and idle passes carry it
    // out, and only then are the services released that the frame was built on.
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    services.reset();
}

// Every box of the limit report dialog sets its own report flag; the result boxes
// set nothing without results (their boxes cannot be ticked then).
TEST(ReportCommandsFrame, TheLimitDialogsChoiceSetsOneFlagPerSection)
{
    // Each entry holds a pointer to a member of ReportFlags, so the loop below can read a box's
    // flag without naming it.
    const auto& boxes = LimitReportBoxes();
    std::vector<int> flagOf;
    for (int i = 0; i < LimitReportOptions::kSectionCount; ++i) {
        SCOPED_TRACE(kLimitReportSections[i].Text);
        for (bool results : {true, false}) {
            // New options for each pass, so the section set on the next line is the one this test
            // has turned on.
            LimitReportOptions options;
            *options.Sections()[static_cast<std::size_t>(i)] = 1;
            const ReportFlags flags = LimitReportFlags(options, results);
            // Collects the indexes of the boxes whose flags came out set; one entry means the
            // section reached a single flag.
            std::vector<int> set;
            for (std::size_t k = 0; k < boxes.size(); ++k)
                if (flags.*(boxes[k].Flag)) set.push_back(static_cast<int>(k));
            // The input sections come first, from 0 to kInputCount - 1; the sections from
            // kInputCount on need results.
            const bool result = i >= LimitReportOptions::kInputCount;
            if (!results && result) {
                EXPECT_TRUE(set.empty());
                continue;
            }
            ASSERT_EQ(set.size(), 1u);
            // Recorded in the pass with results only. Input sections set their flag in both passes
            // and would otherwise show up twice and look like shared flags.
            if (results) flagOf.push_back(set[0]);
        }
    }
    // Sorting puts equal indexes side by side, where adjacent_find sees them: 3, 1, 3 becomes 1,
    // 3, 3 and is caught, while 1, 2, 3 reaches the end. Together with the count below, this
    // proves that no two sections share a flag and none is left out.
    std::sort(flagOf.begin(), flagOf.end());
    EXPECT_EQ(std::adjacent_find(flagOf.begin(), flagOf.end()), flagOf.end());
    EXPECT_EQ(flagOf.size(), static_cast<std::size_t>(LimitReportOptions::kSectionCount));
}
