// The edit window's steps on large towers, through the document, the edit
// grid and the record dialog presenter the windows use (no display): open the
// model (read, input-file check, model tree, Joints grid), open a joint's
// record dialog, its OK (form saved, edit stored with an undo snapshot, model
// rebuilt, grid refilled), sort the Joints by X and store that order, and Undo.
// The BM_Window* steps are the same OK, sort and Undo as the window makes them,
// up to the plot shown again: the application object, the edit pane's
// presenter and commands, the main view's presenter and state over a plot,
// the Details pane and the data viewer in their slots, then the plot projected
// and drawn as a paint does.
// Synthetic truss towers of about 5,000 and 16,000 joints, every joint and
// member written as a record of its own (about 20,000 and 65,000 lines). Each
// benchmark reports its growth with the number of lines.
#include "app/Application.h"
#include "app/DataViewerState.h"
#include "app/MainViewPresenter.h"
#include "app/ModelDocument.h"
#include "app/SlotPresenters.h"
#include "edit/EditCommands.h"
#include "edit/EditPanePresenter.h"
#include "records/RecordOpener.h"
#include "view/MainViewState.h"
#include "view/Plot.h"
#include "view/PlotText.h"
#include "records/RecordDialog.h"
#include "edit/EditGridModel.h"
#include "model/ModelData.h"
#include "model/ReferenceData.h"
#include "modelfile/CheckModelFile.h"
#include "modelfile/EditFileStruct.h"
#include "modelfile/ModelFile.h"
#include "support/SyntheticTower.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

constexpr int kJointsSection = 11; // the Joints view of a body
constexpr int kJointLineType = 22; // EditOperation::Joints, the joint record dialog
constexpr int kXColumn = 2;        // "Jnt", "ICD", "X"

std::string TowerFile(int joints)
{
    SyntheticTowerOptions o;
    o.faceDivisions = joints <= 2000 ? 12 : 20;
    o.panels = joints / (4 * o.faceDivisions) - 1;
    o.legs = 2;
    o.explicitRecords = true;
    const std::string path =
        (std::filesystem::temp_directory_path() / ("bench_window_edits_" + std::to_string(joints) + ".quarb")).string();
    std::ofstream out(path, std::ios::binary);
    const std::string text = MakeSyntheticTower(o);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return path;
}

// A document with the tower open and the Joints grid of body 1 filled.
struct OpenTower {
    CModelDocument doc;
    CEditGridModel grid;
    int lines = 0;

    bool Open(int joints)
    {
        LoadReferenceData();
        ModelFileCheckResult check;
        if (!doc.Open(TowerFile(joints), check)) return false;
        StringList all;
        doc.File().GetAllLines(all);
        lines = static_cast<int>(all.size());
        grid.SetDocument(&doc);
        grid.RaiseEvent = [](UpdateEvent, std::intptr_t) {};
        grid.SetEditGridData(-1, 1, 0, kJointsSection);
        return grid.Rows() > 0;
    }

    // The edit the pane makes: the section's rows with `row` replaced.
    EditFileStruct JointEdit(StringList rows, std::size_t row, const StringList& replacement, int action) const
    {
        EditFileStruct edit;
        edit.LineType = EditOperation::Joints;
        edit.Section = kJointsSection;
        edit.EditAction = action;
        edit.Config = -1;
        edit.Body = 1;
        if (!replacement.empty()) rows[row] = replacement.front();
        edit.Lines = std::move(rows);
        return edit;
    }
};

void Report(benchmark::State& state, const OpenTower& tower)
{
    state.counters["lines"] = tower.lines;
    state.SetComplexityN(tower.lines);
}

void BM_OpenModel(benchmark::State& state)
{
    LoadReferenceData();
    const std::string path = TowerFile(static_cast<int>(state.range(0)));
    int lines = 0;
    for (auto _ : state) {
        CModelDocument doc;
        ModelFileCheckResult check;
        if (!doc.Open(path, check)) {
            state.SkipWithError("the tower did not open");
            return;
        }
        benchmark::DoNotOptimize(doc.BuildTree());
        CEditGridModel grid;
        grid.SetDocument(&doc);
        grid.RaiseEvent = [](UpdateEvent, std::intptr_t) {};
        grid.SetEditGridData(-1, 1, 0, kJointsSection);
        lines = doc.File().GetBodyData(1) ? static_cast<int>(doc.File().GetBodyData(1)->Lists[0].size()) : 0;
    }
    state.counters["joint_rows"] = lines;
    state.SetComplexityN(lines);
}

// Opening the dialog right after an edit: the model has just been rebuilt,
// so no body is generated.
void BM_RecordDialogOpen(benchmark::State& state)
{
    OpenTower tower;
    if (!tower.Open(static_cast<int>(state.range(0)))) {
        state.SkipWithError("the tower did not open");
        return;
    }
    const std::string line = tower.grid.GetRowLine(tower.grid.Rows() / 2);
    for (auto _ : state) {
        state.PauseTiming();
        tower.doc.File().RebuildModel();
        state.ResumeTiming();
        CRecordDialogPresenter presenter(kJointLineType, true, {line}, ModelListsOf(tower.doc.Model(), -1), nullptr);
        benchmark::DoNotOptimize(presenter.Form());
    }
    Report(state, tower);
}

// OK of the joint dialog: the form saves its line, the edit is stored (undo
// snapshot, rebuild) and the grid refilled.
void BM_RecordDialogOk(benchmark::State& state)
{
    OpenTower tower;
    if (!tower.Open(static_cast<int>(state.range(0)))) {
        state.SkipWithError("the tower did not open");
        return;
    }
    const std::size_t row = static_cast<std::size_t>(tower.grid.Rows() / 2);
    for (auto _ : state) {
        CRecordDialogPresenter presenter(kJointLineType, true, {tower.grid.GetRowLine(static_cast<int>(row))},
                                         ModelListsOf(tower.doc.Model(), -1), nullptr);
        if (presenter.Ok() != CRecordDialogPresenter::Outcome::Ok) {
            state.SkipWithError("the joint form refused its own line");
            return;
        }
        EditFileStruct edit = tower.JointEdit(tower.grid.GetAllLines(), row, presenter.Lines(), 2);
        if (!tower.doc.EditFile(edit)) {
            state.SkipWithError("the edit was refused");
            return;
        }
        tower.grid.SetEditGridData();
        benchmark::DoNotOptimize(tower.grid.Rows());
    }
    Report(state, tower);
}

// Sort the Joints by X (ascending) and store that order, then Undo it.
void BM_SortStoreAndUndo(benchmark::State& state)
{
    OpenTower tower;
    if (!tower.Open(static_cast<int>(state.range(0)))) {
        state.SkipWithError("the tower did not open");
        return;
    }
    const bool undo = state.range(1) != 0;
    tower.grid.HeaderClick(kXColumn);
    for (auto _ : state) {
        if (undo) {
            state.PauseTiming();
        }
        tower.grid.SortAscending();
        EditFileStruct edit = tower.JointEdit(tower.grid.GetAllLines(), 0, {}, 6);
        if (!tower.doc.EditFile(edit)) {
            state.SkipWithError("the sorted rows were refused");
            return;
        }
        tower.grid.SetEditGridData();
        if (undo) {
            state.ResumeTiming();
            if (!tower.doc.Undo()) {
                state.SkipWithError("nothing to undo");
                return;
            }
            tower.grid.SetEditGridData();
        }
        benchmark::DoNotOptimize(tower.grid.Rows());
    }
    Report(state, tower);
}

// The record dialogs as the window opens them, without a display: the form
// reads the record's lines and OK gives them back.
class PresenterOpener : public IRecordDialogOpener {
public:
    explicit PresenterOpener(CApplication& app) : app_(app) {}
    bool CanOpen(EditOperation lineType) const override { return lineType == EditOperation::Joints; }
    bool Open(const RecordDialogRequest& request, IRecordInsertTarget& insert, RecordDialogResult& result) override
    {
        CRecordDialogPresenter presenter(static_cast<int>(request.LineType), request.Edit, request.Lines,
                                         ModelListsOf(app_.Document().Model(), -1), &insert);
        if (presenter.Ok() != CRecordDialogPresenter::Outcome::Ok) return false;
        result.Lines = presenter.Lines();
        return true;
    }

private:
    CApplication& app_;
};

class NoClipboard : public IEditClipboard {
public:
    bool SetText(const std::string&) override { return false; }
    std::string GetText() override { return {}; }
};

// The main window without its display: every pane that hears an edit, the
// view showing the first configuration, and the Joints of body 1 selected.
struct WindowTower {
    CApplication app;
    CEditPanePresenter pane{app};
    PresenterOpener opener{app};
    NoClipboard clipboard;
    CEditCommands commands{pane, opener, clipboard};
    C3DPlot plot;
    CMainViewState view{plot};
    CMainViewPresenter viewPresenter{app, view, [this] { repaint = true; }};
    CDetailsPanePresenter details{&app.Updates()};
    CDataViewerState viewer{app.Updates(), ViewerSources()};
    CFixedTextMeasure measure{8, 16};
    bool repaint = false;
    int lines = 0;

    CDataViewerState::Sources ViewerSources()
    {
        CDataViewerState::Sources sources;
        sources.model = [this]() -> CModelData* { return &app.Document().Model(); };
        sources.workerRunning = [this] { return app.IsAnalysisRunning() || app.IsCheckerRunning(); };
        sources.selection = [this]() -> IEditPaneSelection* { return &pane.Queries(); };
        return sources;
    }

    bool Open(int joints)
    {
        LoadReferenceData();
        view.SetPeers(&pane.Queries());
        commands.Register();
        ModelFileCheckResult check;
        if (!app.Open(TowerFile(joints), check)) return false;
        StringList all;
        app.Document().File().GetAllLines(all);
        lines = static_cast<int>(all.size());
        const std::string body = "Body 1 - " + app.Document().Model().GetBodyName(1);
        const int node = pane.FindNode("Joints", pane.FindNode(body));
        if (node == 0) return false;
        pane.TreeSelected(node);
        Paint();
        return pane.Grid().Rows() > 0 && !view.MemberDrawList().empty();
    }

    // What the window's paint does with the plot.
    void Paint()
    {
        repaint = false;
        plot.Project();
        benchmark::DoNotOptimize(plot.Draw(measure, DeviceRect{0, 0, 1200, 900}).items.size());
    }

    // The plot was built again and shows the configuration's members.
    bool Shown() const { return !view.MemberDrawList().empty() && view.CurrentConfig == 1; }
};

void ReportWindow(benchmark::State& state, const WindowTower& tower)
{
    state.counters["lines"] = tower.lines;
    state.SetComplexityN(tower.lines);
}

// Edit of the selected joint: its dialog opened, OK, the edit applied, every
// pane told, the grid refilled and the plot built and painted again.
void BM_WindowDialogOk(benchmark::State& state)
{
    WindowTower tower;
    if (!tower.Open(static_cast<int>(state.range(0)))) {
        state.SkipWithError("the tower did not open");
        return;
    }
    // The row is selected before its dialog opens (it stays selected after the edit).
    tower.pane.GridSelected({tower.pane.Grid().Rows() / 2});
    for (auto _ : state) {
        if (!tower.pane.RunCommand(ID_EDIT_EDIT) || !tower.repaint) {
            state.SkipWithError("the edit was refused");
            return;
        }
        tower.Paint();
    }
    if (!tower.Shown()) state.SkipWithError("the plot was not shown again");
    ReportWindow(state, tower);
}

// Sort the Joints by X through the grid's header and store that order (every
// pane told, the plot painted again); then, when asked, Undo of it alone.
void BM_WindowSortStoreAndUndo(benchmark::State& state)
{
    WindowTower tower;
    if (!tower.Open(static_cast<int>(state.range(0)))) {
        state.SkipWithError("the tower did not open");
        return;
    }
    const bool undo = state.range(1) != 0;
    for (auto _ : state) {
        if (undo) state.PauseTiming();
        tower.pane.Grid().HeaderClick(kXColumn);
        const std::size_t before = tower.app.Document().UndoCount();
        tower.pane.Grid().SortAscending();
        if (tower.app.Document().UndoCount() == before && before < kMaxUndoSteps) {
            state.SkipWithError("the sorted rows were not stored");
            return;
        }
        tower.Paint();
        if (undo) {
            state.ResumeTiming();
            if (!tower.pane.RunCommand(ID_EDIT_UNDO)) {
                state.SkipWithError("nothing to undo");
                return;
            }
            tower.Paint();
        }
    }
    if (!tower.Shown()) state.SkipWithError("the plot was not shown again");
    ReportWindow(state, tower);
}

} // namespace

// A fixed number of runs: the untimed rebuilds between them would otherwise
// be repeated as often as a fast step allows.
BENCHMARK(BM_OpenModel)->ArgName("joints")->Arg(5000)->Arg(16000)->Unit(benchmark::kMillisecond)->Iterations(5)->Complexity(benchmark::oN);
BENCHMARK(BM_RecordDialogOpen)
    ->ArgName("joints")
    ->Arg(5000)
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_RecordDialogOk)->ArgName("joints")->Arg(5000)->Arg(16000)->Unit(benchmark::kMillisecond)->Iterations(5)->Complexity(benchmark::oN);
BENCHMARK(BM_SortStoreAndUndo)
    ->ArgNames({"joints", "undo"})
    ->ArgsProduct({{5000, 16000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_WindowDialogOk)->ArgName("joints")->Arg(5000)->Arg(16000)->Unit(benchmark::kMillisecond)->Iterations(5)->Complexity(benchmark::oN);
BENCHMARK(BM_WindowSortStoreAndUndo)
    ->ArgNames({"joints", "undo"})
    ->ArgsProduct({{5000, 16000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
