/*
 * Exercises CModelDocument from outside: opening, saving, editing, undoing and reloading a model,
 * and the lists it offers for sections and materials. Each test creates its fake services before
 * the document, so message boxes take their answers from a queue and the texts shown can be read
 * back afterwards. Answers have to be queued before the call that asks. Where events or pane state
 * matter, an update manager is connected to the document first, and the recorded events are
 * cleared just before the step under test. Models are real files in the temporary folder, which
 * lets the tests compare bytes on disk with the document.
 */
#include "app/ModelDocument.h"

#include "app/UpdateManager.h"
#include "model/ModelData.h"
#include "model/ModelHeader.h"
#include "model/NumberText.h"
#include "modelfile/EditFileStruct.h"
#include "modelfile/LineKinds.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

TEST(ModelDocument, NewModelComesFromTheTemplate)
{
    ScopedFakeServices services;
    CModelDocument doc;
    ASSERT_TRUE(doc.New());
    // A model never saved names its side files after "untitled" in the current folder.
    EXPECT_EQ(GetModelPathWithExtension(&doc, "rpt"), (std::filesystem::current_path() / "untitled.rpt").string());
    // The template brings one load case of its own, so a new model is not blank.
    EXPECT_EQ(doc.Model().LoadCaseCount(), 1);
    ModelTreeNode tree = doc.BuildTree();
    ASSERT_FALSE(tree.Children.empty());
    EXPECT_EQ(doc.LinesOf(tree.Children[0]).size(), 3u); // General Info, Analysis, Bolt
}

TEST(ModelDocument, OpenKeepsTheModelAndReportsCheckerErrors)
{
    ScopedFakeServices services;
    // Open asks nothing unless the checker finds errors; the acknowledgement of that message must
    // already be queued when it does.
    services.messages.answers.push_back(MessageResult::Ok);
    const auto path = std::filesystem::temp_directory_path() / "quarb_document_test.quarb";
    {
        // Binary mode keeps the \r\n endings as written; text mode would turn them into \r\r\n on
        // Windows. The inner block closes the stream, so the file is complete before it is opened.
        std::ofstream out(path, std::ios::binary);
        out << "QUARB Input File - Version 9\r\n"
               "General Info = T; SType = Standard; Stress = ASCE10; Restraints = Auto;\r\n"
               "Load Case = 1; Angle = -90; Vel = 0; Bogus = 3;\r\n";
    }
    CModelDocument doc;
    ModelFileCheckResult check;
    // Open returning true and the check passing are separate results: the unknown Bogus entry
    // fails the check, yet the model is loaded and its load case counted.
    ASSERT_TRUE(doc.Open(path.string(), check));
    EXPECT_FALSE(check.passed);
    EXPECT_TRUE(check.showErrorList);
    EXPECT_EQ(doc.Model().LoadCaseCount(), 1);
    EXPECT_EQ(doc.GetPathName(), path.string());
    std::filesystem::remove(path);
}

TEST(ModelDocument, AMissingFileIsRefused)
{
    ScopedFakeServices services;
    CModelDocument doc;
    ModelFileCheckResult check;
    EXPECT_FALSE(doc.Open("/nonexistent/folder/model.quarb", check));
}

// ---------------------------------------------------------------- open, save, new, undo, reload

namespace {

namespace fs = std::filesystem;

// A file of the running test's own in the temporary folder.
fs::path TempFile(const std::string& name, const std::string& text)
{
    // The running test's name is part of the file name, so tests run side by side in separate
    // processes do not overwrite each other's files.
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const fs::path path = fs::temp_directory_path() / ("quarb_doc_" + test + "_" + name);
    // A file left by a run that stopped early may be read-only, and opening it for writing would
    // then fail without a word.
    fs::remove(path);
    // The temporary stream is closed at the end of this statement, so the text is on disk when the
    // path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Holds two load cases, where the template has one and the rewritten models below have none or
// one. The load case count therefore shows which model the document holds.
const char* const kGoodModel = "QUARB Input File - Version 9\r\n"
                               "General Info = Good; SType = Standard; Stress = ASCE10; Restraints = Auto;\r\n"
                               "Analysis = Truss;\r\n"
                               "Load Case = 1; Angle = -90; Vel = 0;\r\n"
                               "Load Case = 2; Angle = 0; Vel = 0;\r\n";

// The comment lines serve as a marker of the document's state: a Comments edit replaces the whole
// section, so the list names the last edit still in force.
StringList Comments(const CModelDocument& doc)
{
    StringList lines;
    doc.GetFileStrings(0, kSectionComment, lines);
    return lines;
}

// Records the events the document raises through its update manager.
struct EventLog : IUpdateReceiver {
    // Only the kind and order of the events are kept; the parameter is dropped.
    void OnUpdate(UpdateEvent event, std::intptr_t) override { events.push_back(event); }
    std::vector<UpdateEvent> events;
};

// The edit pane's state as a test sets it.
struct FakeEditPane : IEditPaneState {
    // The second row carries the label a test sets before each edit, so a snapshot's tree tells
    // which edit it was taken before.
    void GetModelTreeState(std::vector<CUndoInfo::TreeState>& states) override
    {
        states.push_back({1, 0, "Model", 0, 0});
        states.push_back({2, 0, label, 1, 1});
    }
    int GetGridTopIndex() override { return topRow; }
    void GetSelectedRows(std::vector<int>& rows) override { rows = selected; }
    std::string label;
    int topRow = 0;
    std::vector<int> selected;
};

// Ignores every message. It exists to fill SLOT_EDIT, because the document takes the pane's state
// into a snapshot only while that slot is occupied.
struct EditPaneWindow : IUpdateWindow {
    void OnUpdateMessage(UpdateMessageCode, std::intptr_t) override {}
};

} // namespace

// Opens each file over a document that already has a path, a modification and one undo snapshot. A
// refusal must leave all of that alone, while a successful open must replace it.
TEST(ModelDocument, OpeningTable)
{
    // Read means Open returns true and the check passes, ReadWithErrors that Open returns true
    // with a failed check, Refused that Open returns false.
    enum Expect { Read, ReadWithErrors, Refused };
    const struct {
        const char* name;
        std::string text;
        std::vector<MessageResult> answers;
        bool readOnly;
        Expect expect;
        const char* message; // part of the message shown, "" for none looked for
    } cases[] = {
        {"good.quarb", kGoodModel, {}, false, Read, ""},
        {"errors.quarb",
         "QUARB Input File - Version 9\r\nGeneral Info = E; SType = Standard;\r\nLoad Case = 1; Bogus = 3;\r\n",
         {MessageResult::Ok}, false, ReadWithErrors, "Errors were detected while loading the file "},
        {"empty.quarb", "", {}, false, Refused, "is empty"},
        {"header.quarb", "QUARB Input File - Version 7\r\nAnalysis = Truss;\r\n", {}, false, Refused, ""},
        {"model.txt", kGoodModel, {}, false, Refused, "supported format"},
        {"readonly-no.quarb", kGoodModel, {MessageResult::No}, true, Refused, "does not have write permission"},
        {"readonly-yes.quarb", kGoodModel, {MessageResult::Yes}, true, Read, "does not have write permission"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedFakeServices services;
        CUpdateManager updates;
        EventLog log;
        updates.Register(&log);
        CModelDocument doc;
        doc.SetUpdateManager(&updates);
        const fs::path previous = TempFile("previous.quarb", kGoodModel);
        ModelFileCheckResult check;
        ASSERT_TRUE(doc.Open(previous.string(), check));
        // This one edit sets the modified flag, adds one snapshot and leaves one comment line, the
        // three things checked again after the second open.
        EditFileStruct edit;
        edit.LineType = EditOperation::Comments;
        edit.Lines = {"/ kept"};
        ASSERT_TRUE(doc.EditFile(edit));
        // Drops the events of the first open and of the edit, so the list holds only what the open
        // under test raises.
        log.events.clear();

        const fs::path path = TempFile(c.name, c.text);
        // Write permission is taken away only now, since the file had to be written first.
        if (c.readOnly) fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                                        fs::perm_options::remove);
        for (MessageResult answer : c.answers) services.messages.answers.push_back(answer);
        ModelFileCheckResult result;
        const bool read = doc.Open(path.string(), result);
        if (c.expect == Refused) {
            // From here on the checks compare with the previous model: its two load cases, its
            // path, its pending edit and its single snapshot.
            EXPECT_FALSE(read);
            EXPECT_EQ(doc.GetPathName(), previous.string());
            EXPECT_TRUE(doc.IsModified());
            EXPECT_EQ(doc.UndoCount(), 1u);
            EXPECT_EQ(Comments(doc), StringList{"/ kept"});
            EXPECT_EQ(doc.Model().LoadCaseCount(), 2);
            EXPECT_TRUE(log.events.empty()) << "no load event for a refused file";
        } else {
            EXPECT_TRUE(read);
            EXPECT_EQ(result.passed, c.expect == Read);
            EXPECT_EQ(doc.GetPathName(), path.string()) << "the document takes the file it shows";
            EXPECT_EQ(doc.GetTitle(), path.filename().string());
            EXPECT_FALSE(doc.IsModified());
            EXPECT_EQ(doc.UndoCount(), 0u);
            EXPECT_TRUE(Comments(doc).empty());
            // The analysis is told to stop before the load is announced, and the comparison of
            // whole vectors also rules out further events.
            EXPECT_EQ(log.events, (std::vector<UpdateEvent>{EVENT_STOPANALYSIS, EVENT_LOADFILE}));
        }
        if (c.expect == ReadWithErrors) {
            EXPECT_TRUE(result.showErrorList);
            // Save writes back to the file that was opened, never to the one before.
            const std::string before = ReadBytes(previous);
            ASSERT_TRUE(doc.Save(doc.GetPathName()));
            EXPECT_EQ(ReadBytes(previous), before);
        }
        if (c.readOnly && c.expect == Read) {
            // Answering Yes does more than let the file open: the owner's write permission is put
            // back on the file itself.
            EXPECT_NE(fs::status(path).permissions() & fs::perms::owner_write, fs::perms::none);
        }
        if (c.message[0]) {
            const std::vector<std::string> texts = services.messages.Texts();
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                    [&](const std::string& t) { return t.find(c.message) != std::string::npos; }))
                << "no message with \"" << c.message << "\"";
        }
        // Windows does not delete a read-only file, so write permission is restored for the cases
        // that removed it and were refused.
        fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
        fs::remove(path);
        fs::remove(previous);
    }
}

// Opening, saving and reloading frame their work with the serialize trace
// lines in the debug pane, loading and reloading each with its own numbers.
TEST(ModelDocument, OpenSaveAndReloadWriteTheirSerializeTraces)
{
    ScopedFakeServices services;
    const fs::path path = TempFile("traced.quarb", "QUARB Input File - Version 9\r\n"
                                                   "General Info = T; SType = Standard; Stress = ASCE10;\r\n"
                                                   "Load Case = 1; Angle = -90; Vel = 0;\r\n");
    // Returns the serialize lines gathered since the last call and empties the trace, so each
    // comparison below covers exactly one operation. The trace's mutex is held while its lines are
    // read and cleared.
    auto serializeLines = [&] {
        std::vector<std::string> kept;
        std::lock_guard lock(services.trace.mutex);
        for (const std::string& line : services.trace.lines)
            if (line.rfind("General::Serialize", 0) == 0 || line.rfind("CQUARB9Doc::Serialize", 0) == 0)
                kept.push_back(line);
        services.trace.lines.clear();
        return kept;
    };
    const std::vector<std::string> begin = {"General::Serialize - Begin", "CQUARB9Doc::Serialize 1"};
    const std::vector<std::string> done = {"CQUARB9Doc::Serialize 6", "General::Serialize - Done"};
    // Builds the full expected sequence: two opening lines, the direction, the middle lines, then
    // two closing lines. A load with two middle lines gives 2 + 1 + 2 + 2 = 7, a save with one
    // gives 6.
    auto framed = [&](const char* direction, std::vector<std::string> middle) {
        std::vector<std::string> all = begin;
        all.push_back(std::string("General::Serialize - ") + direction);
        all.insert(all.end(), middle.begin(), middle.end());
        all.insert(all.end(), done.begin(), done.end());
        return all;
    };
    CModelDocument doc;
    ModelFileCheckResult check;
    ASSERT_TRUE(doc.Open(path.string(), check));
    EXPECT_EQ(serializeLines(), framed("Loading", {"CQUARB9Doc::Serialize 4", "CQUARB9Doc::Serialize 5"}));
    ASSERT_TRUE(doc.Save(path.string()));
    EXPECT_EQ(serializeLines(),
              framed("Storing",
                     {"CQUARB9Doc::Serialize(CArchive& ar), ar.IsStoring() == TRUE, Filename = " + path.string()}));
    StringList lines;
    doc.File().GetAllLines(lines);
    // GetAllLines starts with the file header, whereas ReloadFromLines is given the lines that
    // follow it.
    lines.erase(lines.begin());
    ASSERT_TRUE(doc.ReloadFromLines(lines));
    EXPECT_EQ(serializeLines(), framed("Loading", {"CQUARB9Doc::Serialize 2", "CQUARB9Doc::Serialize 3"}));
    fs::remove(path);
}

TEST(ModelDocument, SaveNewAndTheQuestionOnClose)
{
    ScopedFakeServices services;
    CModelDocument doc;
    ASSERT_TRUE(doc.New());
    EXPECT_EQ(doc.GetTitle(), "Untitled");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.SaveModified()) << "an unmodified model closes without a question";
    EXPECT_TRUE(services.messages.shown.empty());

    EditFileStruct edit;
    edit.LineType = EditOperation::Comments;
    edit.Lines = {"/ note"};
    ASSERT_TRUE(doc.EditFile(edit));
    ASSERT_TRUE(doc.IsModified());
    // Assigning the queue, rather than adding to it, makes sure that no answer left from an
    // earlier question is used here.
    services.messages.answers = {MessageResult::Cancel};
    EXPECT_FALSE(doc.SaveModified());
    EXPECT_EQ(services.messages.shown.back().text, "Save changes to Untitled?");
    EXPECT_EQ(services.messages.shown.back().buttons, MessageButtons::YesNoCancel);
    services.messages.answers = {MessageResult::Yes};
    // Yes on a model without a path asks the callback for one. An empty string counts as a
    // cancelled Save As, so the close is refused and nothing is lost.
    EXPECT_FALSE(doc.SaveModified([] { return std::string(); })) << "Save As cancelled";
    services.messages.answers = {MessageResult::No};
    // No allows the close without saving and leaves the modified flag set, which is why the next
    // call still has a question to ask.
    EXPECT_TRUE(doc.SaveModified());

    const fs::path path = TempFile("saved.quarb", "");
    services.messages.answers = {MessageResult::Yes};
    EXPECT_TRUE(doc.SaveModified([&] { return path.string(); }));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), path.string());
    EXPECT_EQ(ReadBytes(path), doc.File().GetFileText());
    fs::remove(path);
}

// Each edit takes a snapshot first, and at most 20 are kept, so 25 edits drop the 5 oldest.
TEST(ModelDocument, TwentyFiveEditsKeepTwentySnapshotsAndUndoRestoresLinesAndPane)
{
    ScopedFakeServices services;
    CUpdateManager updates;
    EditPaneWindow paneWindow;
    updates.SetSlot(SLOT_EDIT, &paneWindow);
    FakeEditPane pane;
    CModelDocument doc;
    doc.SetUpdateManager(&updates);
    doc.SetEditPaneState(&pane);
    ASSERT_TRUE(doc.New());
    for (int n = 1; n <= 25; ++n) {
        // The pane must be set before the edit, since the snapshot records the state the edit is
        // about to change. Snapshot n thus carries top row n and selected rows n and n + 1.
        pane.label = "before " + std::to_string(n);
        pane.topRow = n;
        pane.selected = {n, n + 1};
        EditFileStruct edit;
        edit.LineType = EditOperation::Comments;
        edit.Lines = {"/ edit " + std::to_string(n)};
        ASSERT_TRUE(doc.EditFile(edit));
    }
    ASSERT_EQ(doc.UndoCount(), 20u);
    // Newest first: snapshot 0 was taken before edit 25, snapshot 19 before edit 6.
    EXPECT_EQ(doc.UndoSnapshot(0)->GridTopRow, 25);
    EXPECT_EQ(doc.UndoSnapshot(19)->GridTopRow, 6);
    // An edit the store refuses changes nothing and pushes no snapshot out.
    EditFileStruct refused;
    refused.LineType = EditOperation::BodyLine; // without its line
    // With the flag cleared first, a refused edit that set it would show up below.
    doc.SetModifiedFlag(false);
    EXPECT_FALSE(doc.EditFile(refused));
    EXPECT_FALSE(doc.IsModified());
    ASSERT_EQ(doc.UndoCount(), 20u);
    EXPECT_EQ(doc.UndoSnapshot(19)->GridTopRow, 6);

    UpdateMessageCode heard{};
    CUndoInfo undone;
    // The undo message passes the address of the restored CUndoInfo in its integer parameter. It
    // is copied inside the callback because the checks run after Undo has returned.
    CUpdateSlotRegistration listener(updates, SLOT_EDIT, [&](UpdateMessageCode code, std::intptr_t param) {
        heard = code;
        if (code == EVENT_MESSAGE_UNDO) undone = *reinterpret_cast<const CUndoInfo*>(param);
    });
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(heard, EVENT_MESSAGE_UNDO);
    // The newest snapshot was taken before edit 25, so undoing it brings back the text of edit 24.
    EXPECT_EQ(Comments(doc), StringList{"/ edit 24"});
    EXPECT_EQ(undone.GridTopRow, 25);
    EXPECT_EQ(undone.SelectedRows, (std::vector<int>{25, 26}));
    ASSERT_EQ(undone.TreeStates.size(), 2u);
    EXPECT_EQ(undone.TreeStates[1].Text, "before 25");
    EXPECT_EQ(undone.TreeStates[1].Selected, 1);
    EXPECT_EQ(doc.UndoCount(), 19u);
    EXPECT_TRUE(doc.IsModified());

    // A whole-file rewrite undoes like any other edit.
    StringList all;
    doc.File().GetAllLines(all);
    EditFileStruct rewrite;
    rewrite.LineType = EditOperation::ReplaceFile;
    rewrite.EditAction = 9;
    rewrite.Lines = {kModelFileHeader, "General Info = Rewritten; SType = Standard; Stress = ASCE10; Restraints = Auto;",
                     "Analysis = Truss;"};
    // The 19 snapshots left plus this one make 20, so the rewrite pushes nothing out.
    ASSERT_TRUE(doc.EditFile(rewrite));
    // The rewritten lines contain no load case, which proves that the model was rebuilt from them.
    EXPECT_EQ(doc.Model().LoadCaseCount(), 0);
    ASSERT_TRUE(doc.Undo());
    StringList back;
    doc.File().GetAllLines(back);
    EXPECT_EQ(back, all);

    // Without the pane in its slot a snapshot holds lines only.
    updates.SetSlot(SLOT_EDIT, nullptr);
    // The undo of the rewrite left 19 snapshots, for edits 24 down to 6. This one makes 20, still
    // within the limit, so the one before edit 6 survives.
    doc.SaveUndoInfo();
    EXPECT_TRUE(doc.UndoSnapshot(0)->TreeStates.empty());
    EXPECT_EQ(doc.UndoSnapshot(0)->GridTopRow, 0);

    // Undo returns false once no snapshot is left, which ends the loop. The last one restored was
    // taken before edit 6 and so holds edit 5.
    while (doc.Undo()) {
    }
    EXPECT_EQ(doc.UndoCount(), 0u);
    EXPECT_EQ(Comments(doc), StringList{"/ edit 5"}) << "the oldest snapshots were dropped";
}

TEST(ModelDocument, AReloadRestoresTheModelWhenItFailsAndCanBeUndoneWhenItWorks)
{
    ScopedFakeServices services;
    CUpdateManager updates;
    EventLog log;
    updates.Register(&log);
    CModelDocument doc;
    doc.SetUpdateManager(&updates);
    const fs::path model = TempFile("model.quarb", kGoodModel);
    ModelFileCheckResult check;
    ASSERT_TRUE(doc.Open(model.string(), check));
    const std::string modelBytes = ReadBytes(model);
    log.events.clear();

    // A copy with a wrong first line: nothing changes.
    const fs::path bad = TempFile("bad.qrw", "Not a model\r\nAnalysis = Truss;\r\n");
    EXPECT_FALSE(doc.ReloadFromFile(bad.string()));
    EXPECT_EQ(services.messages.Texts().back(), "The edit file could not be loaded.");
    EXPECT_EQ(doc.Model().LoadCaseCount(), 2);
    EXPECT_EQ(doc.GetPathName(), model.string());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.UndoCount(), 0u);
    // The reloading state has to end on the failure path as well, not only after a reload that
    // works.
    EXPECT_FALSE(doc.IsReloading());
    EXPECT_TRUE(log.events.empty());
    EXPECT_FALSE(doc.ReloadFromFile("/nonexistent/folder/copy.qrw"));
    EXPECT_EQ(doc.Model().LoadCaseCount(), 2);

    // Rewritten lines: the model changes, the path stays, and undo brings it back.
    log.events.clear();
    // The lines come without the file header and hold one load case against the model's two, so
    // the count tells the two versions apart.
    ASSERT_TRUE(doc.ReloadFromLines({"General Info = R; SType = Standard; Stress = ASCE10; Restraints = Auto;",
                                     "Analysis = Truss;", "Load Case = 9; Angle = 0; Vel = 0;"}));
    EXPECT_EQ(doc.Model().LoadCaseCount(), 1);
    EXPECT_EQ(doc.GetPathName(), model.string());
    EXPECT_TRUE(doc.IsModified());
    // A reload announces itself with its own event instead of EVENT_LOADFILE, though the analysis
    // is stopped first in both cases.
    EXPECT_EQ(log.events, (std::vector<UpdateEvent>{EVENT_STOPANALYSIS, EVENT_RELOADFILE}));
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.Model().LoadCaseCount(), 2);
    EXPECT_EQ(ReadBytes(model), modelBytes) << "a reload never writes the model file";
    fs::remove(model);
    fs::remove(bad);
}

TEST(ModelDocument, TheEditCopyIsNeverTheModelFile)
{
    ScopedFakeServices services;
    CModelDocument doc;
    ASSERT_TRUE(doc.New());
    std::string copy;
    // Without a path on the document there is nothing to derive a copy name from, so the path is
    // empty and writing the copy fails with a message.
    EXPECT_EQ(doc.EditCopyPath(), "");
    EXPECT_FALSE(doc.WriteEditCopy(copy));
    EXPECT_EQ(services.messages.Texts().back(),
              "The edit file could not be displayed. No file name was available to edit. Save the model and try again.");

    // The copy normally takes the extension .qrw. A model that already has it, in either letter
    // case, would be overwritten by its own edit copy, so another name in the same folder is
    // needed.
    for (const char* name : {"tower.quarb", "tower.qrw", "TOWER.QRW"}) {
        SCOPED_TRACE(name);
        const fs::path path = TempFile(name, kGoodModel);
        ModelFileCheckResult check;
        ASSERT_TRUE(doc.Open(path.string(), check));
        const std::string before = ReadBytes(path);
        ASSERT_TRUE(doc.WriteEditCopy(copy));
        EXPECT_NE(copy, path.string());
        EXPECT_EQ(fs::path(copy).parent_path(), path.parent_path());
        EXPECT_EQ(ToLower(fs::path(copy).extension().string()), ".qrw");
        EXPECT_EQ(ReadBytes(path), before) << "the model file was touched";
        // The edited copy reloads; the document keeps the model's own path.
        std::ofstream(copy, std::ios::binary | std::ios::app) << "\r\nLoad Case = 3; Angle = 0; Vel = 0;";
        ASSERT_TRUE(doc.ReloadFromFile(copy));
        // The two load cases of the model plus the one appended to the copy.
        EXPECT_EQ(doc.Model().LoadCaseCount(), 3);
        EXPECT_EQ(doc.GetPathName(), path.string());
        EXPECT_EQ(ReadBytes(path), before);
        // Both files go before the next round: on a file system that ignores case, tower.qrw and
        // TOWER.QRW are the same file.
        fs::remove(copy);
        fs::remove(path);
    }
}

TEST(ModelDocument, SectionAndMaterialLists)
{
    ScopedFakeServices services;
    StringList* none = nullptr;
    CModelDocument::GetSectionList(nullptr, "ESE", none); // nothing happens
    StringList angles, metric;
    CModelDocument::GetSectionList(nullptr, "ESE", &angles);
    CModelDocument::GetSectionList(nullptr, "MSE", &metric);
    EXPECT_FALSE(angles.empty());
    // The two lists must not share a single name, so each entry of the second is looked up in the
    // first.
    for (const std::string& m : metric) EXPECT_EQ(std::find(angles.begin(), angles.end(), m), angles.end()) << m;

    CModelDocument doc;
    ModelFileCheckResult check;
    ASSERT_TRUE(doc.Open(QUARB_FIXTURES_DIR "/small.quarb", check));
    StringList materials;
    doc.GetMaterialList(materials);
    // Stops the test on an empty list, where back() would be undefined.
    ASSERT_FALSE(materials.empty());
    EXPECT_EQ(materials.back(), "250 - A572-65");
}
