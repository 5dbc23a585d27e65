// The Data viewer pane's state on the update manager with a fake edit-pane
// selection: the update codes, tracking, the fixed choice, hiding, the empty
// table while a worker runs, the sort across types, selected labels and widths.

#include "app/DataViewerState.h"
#include "app/LimitCurveEdits.h"
#include "reports/ReportTestModel.h"
#include "reports/dataviewer/DataViewerRows.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class FakeSelection : public IEditPaneSelection {
public:
    int config = 0;
    int GetCurrentConfig() override { return config; }
    StringList GetSelectedMemberGroups() override { return {}; }
    StringList GetSelectedJoints() override { return {}; }
    void SetLimitList(LimitListRequest, int) override {}
};

class DataViewerStateTest : public ::testing::Test {
protected:
    DataViewerStateTest()
    {
        m.AddLoadCase("LC1", 0, 1.0);
        // The name lists are 1-based, as the line reader fills them.
        m.model.BodyNames.push_back("");
        m.model.ComponentConfigurationLabels.push_back("");
        CBody* b1 = m.AddBody("B1");
        ReportTestModel::AddJoint(*b1, 7, 0, 0, 0);
        m.AddBody(" B2 ");
        CConfig* c1 = m.AddComponentConfiguration("First", "B1", true);
        ReportTestModel::AddJoint(*c1, 1, 0, 0, 0);
        ReportTestModel::AddJoint(*c1, 2, 0, 0, 1);
        ReportTestModel::AddMember(*c1, "M1", 1, 2);
        CConfig* c2 = m.AddComponentConfiguration("Second", "B2", true);
        for (std::uint16_t j = 1; j <= 3; ++j) ReportTestModel::AddJoint(*c2, j, 0, 0, j);
        ReportTestModel::AddMember(*c2, "M2a", 1, 2)->Weight = 0.5;
        ReportTestModel::AddMember(*c2, "M2b", 2, 3)->Weight = 0.25;
        m.model.AnalysisComplete = 1;
        m.model.AnalysisOutput = {"line one", "-0.000000"};

        CDataViewerState::Sources sources;
        sources.model = [this] { return &m.model; };
        sources.workerRunning = [this] { return running; };
        sources.selection = [this]() -> IEditPaneSelection* { return &selection; };
        sources.build = [this](int type, CModelData* model, CConfig* config, ReportTableStruct& table) {
            const bool built = BuildReportRows(type, model, config, table);
            if (failBuild) {
                table.Init(5, 1);
                table.AddRow({"half"});
                throw std::runtime_error("Out of memory for the table");
            }
            return built;
        };
        state = std::make_unique<CDataViewerState>(updates, std::move(sources));
        state->onChanged = [this] { ++renders; };
    }

    int Rows() const { return state->Table().rows; }

    ScopedFakeServices services;
    ReportTestModel m;
    CUpdateManager updates;
    FakeSelection selection;
    bool running = false;
    bool failBuild = false;
    int renders = 0;
    int viewHeard = 0;
    CUpdateSlotRegistration view{updates, SLOT_VIEW, [this](UpdateMessageCode code, std::intptr_t) {
                                     if (code == EVENT_MESSAGE_VIEWERSELECTIONCHANGE) ++viewHeard;
                                 }};
    std::unique_ptr<CDataViewerState> state;
};

TEST_F(DataViewerStateTest, ListsBodiesAndConfigurationsAndTracksTheEditPane)
{
    EXPECT_EQ(state->ConfigItems(),
              (StringList{"Track configuration", "B1 - B1", "B2 - B2", "C1 - First", "C2 - Second"}));
    EXPECT_EQ(state->ConfigIndex(), 0);
    EXPECT_EQ(updates.Slot(SLOT_DATA_VIEWER), state.get());

    selection.config = 1;
    state->ChooseType(RT_MEMBERS);
    EXPECT_EQ(state->Table().type, RT_MEMBERS);
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(viewHeard, 1); // a rebuild the user asked for reaches the view

    // A configuration chosen in the edit pane rebuilds the tracked table.
    selection.config = 2;
    updates.ProcessEvent(EVENT_CONFIGCHANGE, 2);
    EXPECT_EQ(Rows(), 2);
    // A body chosen there leaves the configuration shown.
    selection.config = -1;
    const int before = renders;
    updates.ProcessEvent(EVENT_CONFIGCHANGE, -1);
    EXPECT_EQ(renders, before);
    state->ChooseType(RT_MEMBERS);
    EXPECT_EQ(Rows(), 2);

    // An edit refills the list and reads the edit pane again.
    selection.config = 1;
    updates.ProcessEvent(EVENT_EDITFILE);
    EXPECT_EQ(state->Table().type, RT_MEMBERS);
    EXPECT_EQ(Rows(), 1);

    // A new model empties the table and shows "None".
    updates.ProcessEvent(EVENT_LOADFILE);
    EXPECT_EQ(state->Table().type, 0);
    EXPECT_EQ(state->RequestedType(), 0);
    EXPECT_EQ(state->ConfigIndex(), 0);
}

// An edit made while the edit pane stands on a body's node keeps the
// configuration shown, tracked or chosen, instead of emptying the table.
TEST_F(DataViewerStateTest, AnEditKeepsTheConfigurationShown)
{
    selection.config = 2;
    state->ChooseType(RT_MEMBERS);
    ASSERT_EQ(Rows(), 2);
    selection.config = -1;
    updates.ProcessEvent(EVENT_EDITFILE);
    EXPECT_TRUE(state->Tracking());
    EXPECT_EQ(state->SelectedConfig(), 2);
    EXPECT_EQ(Rows(), 2);
    updates.ProcessEvent(EVENT_ANALYSISCOMPLETE);
    EXPECT_EQ(Rows(), 2);

    state->ChooseConfig(3); // "C1 - First"
    ASSERT_EQ(Rows(), 1);
    updates.ProcessEvent(EVENT_EDITFILE);
    EXPECT_FALSE(state->Tracking());
    EXPECT_EQ(state->SelectedConfig(), 1);
    EXPECT_EQ(Rows(), 1);
}

TEST_F(DataViewerStateTest, AnalysisCompleteRebuildsOnlyResultTypes)
{
    selection.config = 1;
    state->ChooseType(RT_JOINTS);
    int before = renders;
    updates.ProcessEvent(EVENT_ANALYSISCOMPLETE);
    EXPECT_EQ(renders, before);

    state->ChooseType(RT_ANALYSIS_LOG);
    ASSERT_EQ(Rows(), 2);
    EXPECT_EQ(state->Cell(1, 0), "0.000000");
    m.model.AnalysisOutput.push_back("three");
    updates.ProcessEvent(EVENT_ANALYSISCOMPLETE);
    EXPECT_EQ(Rows(), 3);
    // The log is not bound to a configuration: a configuration change leaves it.
    before = renders;
    updates.ProcessEvent(EVENT_CONFIGCHANGE, 2);
    EXPECT_EQ(renders, before);
}

// Art Restraint Forces chosen before there are results keeps its type, so the
// analysis that brings them fills the table.
TEST_F(DataViewerStateTest, RestraintForcesChosenBeforeTheAnalysisFillWhenItCompletes)
{
    selection.config = 1;
    m.model.ResultsValid = 0;
    m.model.TranslationalRestraints = 1;
    CConfig* first = m.model.GetComponentConfigurationConfig(1);
    ASSERT_NE(first, nullptr);
    ASSERT_FALSE(first->Joints.IsEmpty());
    for (auto& joint : first->Joints)
        if (joint) joint->RestraintKind = 1;
    state->ChooseType(RT_RESTRAINT_FORCES);
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(state->Table().type, RT_RESTRAINT_FORCES);
    m.model.ResultsValid = 1;
    updates.ProcessEvent(EVENT_ANALYSISCOMPLETE);
    EXPECT_EQ(state->Table().type, RT_RESTRAINT_FORCES);
    EXPECT_GT(Rows(), 0);
}

TEST_F(DataViewerStateTest, FixedChoiceIgnoresTheEditPane)
{
    selection.config = 2;
    state->ChooseType(RT_MEMBERS);
    state->ChooseConfig(3); // "C1 - First"
    EXPECT_FALSE(state->Tracking());
    EXPECT_EQ(state->SelectedConfig(), 1);
    EXPECT_EQ(Rows(), 1);
    const int before = renders;
    updates.ProcessEvent(EVENT_CONFIGCHANGE, 2);
    EXPECT_EQ(renders, before);

    state->ChooseConfig(1); // "B1 - B1": the body's own joints
    EXPECT_EQ(state->SelectedConfig(), -1);
    state->ChooseType(RT_JOINTS);
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(state->Cell(0, 0), "7");

    state->ChooseConfig(0);
    EXPECT_TRUE(state->Tracking());
    EXPECT_EQ(Rows(), 3); // the edit pane's configuration 2
}

TEST_F(DataViewerStateTest, EmptyWhileAWorkerRunsAndBuiltWhenTheAnalysisCompletes)
{
    selection.config = 2;
    running = true;
    state->ChooseType(RT_MEMBERS);
    EXPECT_EQ(state->Table().type, 0);
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(state->EmptyText(), "No members found");
    EXPECT_EQ(state->RequestedType(), RT_MEMBERS);
    running = false;
    updates.ProcessEvent(EVENT_ANALYSISCOMPLETE);
    EXPECT_EQ(state->Table().type, RT_MEMBERS);
    EXPECT_EQ(Rows(), 2);
}

TEST_F(DataViewerStateTest, AFailedBuildLeavesNoRowsAndSaysWhyInTheDebugPane)
{
    selection.config = 2;
    state->ChooseType(RT_MEMBERS);
    ASSERT_EQ(Rows(), 2);
    failBuild = true;
    state->ChooseType(RT_JOINTS);
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(state->Table().type, 0);
    EXPECT_EQ(state->Cell(0, 0), "");
    EXPECT_EQ(state->EmptyText(), "No joints found");
    bool said = false;
    for (const std::string& line : services.trace.lines)
        said = said || line.find("Out of memory for the table") != std::string::npos;
    EXPECT_TRUE(said);
}

TEST_F(DataViewerStateTest, HidingDirectlyForgetsTheType)
{
    selection.config = 1;
    state->ChooseType(RT_MEMBERS);
    state->Hidden(false); // with its parent: kept
    EXPECT_EQ(state->RequestedType(), RT_MEMBERS);
    state->Shown();
    EXPECT_EQ(Rows(), 1);
    state->Hidden(true);
    EXPECT_EQ(state->RequestedType(), 0);
    EXPECT_EQ(state->Table().type, 0);
    state->Shown();
    EXPECT_EQ(state->Table().type, 0);
}

TEST_F(DataViewerStateTest, SortIsKeptOrResetWithTheColumnsOfTheNextType)
{
    selection.config = 2;
    state->ChooseType(RT_MEMBERS);
    state->Sort(9, 1); // Weight, ascending: M2b (0.25) first
    EXPECT_TRUE(state->Table().numericSort);
    EXPECT_EQ(state->Cell(0, 0), "M2b");
    state->ChooseType(RT_JOINT_LOADS); // 14 columns: column 9 still sorts
    EXPECT_EQ(state->Table().sortColumn, 9);
    EXPECT_EQ(state->Table().sortDirection, 1);
    state->ChooseType(RT_MEMBERS);
    EXPECT_EQ(state->Cell(0, 0), "M2b");

    state->Sort(10, -1); // "Joints on"
    state->ChooseType(RT_JOINTS); // 10 columns: no column 10
    EXPECT_EQ(state->Table().sortDirection, 0);
    state->ChooseType(RT_MEMBERS);
    EXPECT_EQ(state->Cell(0, 0), "M2a");
}

TEST_F(DataViewerStateTest, SelectedRowsNameTheirMembers)
{
    selection.config = 2;
    state->ChooseType(RT_MEMBERS);
    const int heard = viewHeard;
    state->SetSelectedRows({1, 0, 5});
    EXPECT_EQ(state->SelectedLabels(), (StringList{"M2a", "M2b"}));
    EXPECT_EQ(viewHeard, heard + 1);
    state->Sort(0, -1);
    EXPECT_TRUE(state->SelectedLabels().empty()); // a sort clears the selection
    state->SetSelectedRows({0});
    EXPECT_EQ(state->SelectedLabels(), (StringList{"M2b"}));

    state->ChooseType(RT_JOINTS);
    state->SetSelectedRows({0, 1});
    EXPECT_TRUE(state->SelectedLabels().empty());
}

TEST_F(DataViewerStateTest, WidthsComeFromTheProfileAndAreSavedPerLayout)
{
    services.profile.WriteInt(kDataViewerSection, "Joint_X", 0);
    selection.config = 1;
    state->ChooseType(RT_JOINTS);
    ASSERT_EQ(state->Widths().size(), 10u);
    EXPECT_EQ(state->Widths()[0], 40);
    EXPECT_EQ(state->Widths()[2], 5); // shown at least 5 wide; the profile keeps 0
    EXPECT_EQ(services.profile.GetInt(kDataViewerSection, "Joint_X", -1), 0);

    EXPECT_FALSE(state->SaveColumnWidths({1, 2})); // not this layout
    std::vector<int> widths(10, 33);
    EXPECT_TRUE(state->SaveColumnWidths(widths));
    EXPECT_EQ(services.profile.GetInt(kDataViewerSection, "Joint_ConnTo", -1), 33);
    state->ChooseType(RT_NONE);
    EXPECT_FALSE(state->SaveColumnWidths({}));
}

} // namespace
