// The Reorder Model command and its dialog's state: refused and failed runs
// leave the document byte for byte as it was.
#include "app/DocumentCommands.h"
#include "app/ModelDocument.h"
#include "modeltools/ReorderModelCommand.h"
#include "model/ModelData.h"
#include "model/ReferenceData.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the fixture's bytes as they are, so line ends are not translated before the
// tests splice in text that uses \r\n.
std::string CodedTower()
{
    std::ifstream in(std::string(QUARB_FIXTURES_DIR) + "/reorder/coded-tower.quarb", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Member order matters: the fake services are built before the document and destroyed after it, so
// they are in place for its whole life.
struct OpenTower {
    ScopedFakeServices services;
    CModelDocument doc;
    fs::path path;
    std::string before;

    // Writes the text to a temporary file and opens it as a document. The unnamed ofstream is
    // destroyed at the end of its statement, so the file is flushed and closed before Open reads
    // it. Each test passes its own file name because the temp directory is shared.
    explicit OpenTower(const std::string& text, const std::string& name)
    {
        LoadReferenceData();
        path = fs::temp_directory_path() / name;
        std::ofstream(path, std::ios::binary) << text;
        ModelFileCheckResult check;
        EXPECT_TRUE(doc.Open(path.string(), check));
        // The baseline is the text the document holds after opening, not the input string, so a
        // difference made by loading itself would not count as a change.
        before = doc.File().GetFileText();
    }
    ~OpenTower() { fs::remove(path); }

    // Compares text, undo count and modified flag, so an edit that was made and then reverted in
    // the text still fails if it left an undo step or the flag behind.
    void ExpectUnchanged() const
    {
        EXPECT_EQ(const_cast<CModelDocument&>(doc).File().GetFileText(), before);
        EXPECT_EQ(doc.UndoCount(), 0u);
        EXPECT_FALSE(doc.IsModified());
    }
};

} // namespace

TEST(ReorderCommand, EnabledOnlyForADocumentWithAPath)
{
    ScopedFakeServices services;
    CModelDocument doc;
    ASSERT_TRUE(doc.New());
    EXPECT_FALSE(IsDocumentCommandEnabled(doc, ID_REORDER_MODEL));
    OpenTower tower(CodedTower(), "quarb-reorder-enabled.quarb");
    EXPECT_TRUE(IsDocumentCommandEnabled(tower.doc, ID_REORDER_MODEL));
}

TEST(ReorderCommand, ACompletedRunShowsEveryStepAndCancelChangesNothing)
{
    OpenTower tower(CodedTower(), "quarb-reorder-cancel.quarb");
    std::vector<ReorderProgressRow> rows;
    int repaints = 0;
    // The callback stands in for the dialog: its return value is the user's answer, true for OK
    // and false for Cancel.
    EXPECT_FALSE(ReorderModelCommand(tower.doc, [&](CReorderModelDialogModel& dialog) {
        dialog.RowsChanged = [&] { ++repaints; };
        EXPECT_TRUE(dialog.Reorder());
        EXPECT_EQ(tower.doc.GetPathName(), tower.path.string()); // the run works on a copy, not the document
        EXPECT_FALSE(dialog.Reorder()); // a dialog runs once
        EXPECT_FALSE(dialog.ReorderShown());
        EXPECT_TRUE(dialog.OkShown());
        EXPECT_FALSE(dialog.ResultLines().empty());
        EXPECT_EQ(dialog.CellText(0, 0), "Initializing");
        // Row 99 is far past the 11 rows of this run; such an index yields the text "error".
        EXPECT_EQ(dialog.CellText(99, 0), "error");
        rows = dialog.Rows();
        return false; // Cancel
    }));
    tower.ExpectUnchanged();
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Initializing", "Completed"},
        {"Removing joint & member generation", "Completed"},
        {"Mapping new joint numbers", "Completed"},
        {"Replacing joint numbers", "Body 1 of 1"},
        {"Sorting", "Completed"},
        {"Restoring joint generation", "Completed"},
        {"Restoring member generation", "Completed"},
        {"Optimizing key joints", "Completed"},
        {"Restoring joint ICDs", "Completed"},
        {" ", ""},
        {"Reorder model", "Completed normally"},
    };
    // A fatal assertion, because the loop below indexes both lists by the same i.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Operation, expected[i].first);
        EXPECT_EQ(rows[i].Status, expected[i].second);
    }
    // With 11 rows at least 12 notifications are needed, so one per added row is not enough.
    EXPECT_GT(repaints, static_cast<int>(rows.size()));
}

TEST(ReorderCommand, AModelWithCheckerErrorsIsRefusedBeforeTheDialog)
{
    std::string text = CodedTower();
    text += "\r\nMember = ORPHAN; JtA = 1; JtB = 31;"; // no member group
    OpenTower tower(text, "quarb-reorder-refused.quarb");
    ASSERT_FALSE(tower.doc.Model().GetCheckerErrors().empty());
    bool opened = false;
    // The callback would answer OK, so the false result can't be mistaken for a Cancel.
    EXPECT_FALSE(ReorderModelCommand(tower.doc, [&](CReorderModelDialogModel&) { return opened = true; }));
    EXPECT_FALSE(opened);
    EXPECT_EQ(tower.services.messages.Texts(),
              std::vector<std::string>{"Error - Reorder Model failed - Model checker errors detected."});
    tower.ExpectUnchanged();
}

TEST(ReorderCommand, AFailingPassLeavesTheDocumentAsItWas)
{
    // A strut ends 0.2 inch beside the middle of an upper leg: within the half
    // inch that puts it on the leg, beyond the eighth that a slope joint allows.
    std::string text = CodedTower();
    // From (3.5, 3.5) the joint is off by 0.011785 in X and -0.011785 in Y: 0.011785 times the
    // square root of 2 is 0.01667 feet, or 0.2 inch.
    const std::string joint = "Joint = 40; ICD = 4; X = 3.511785; Y = 3.488215; Z = 25;\r\n";
    text.insert(text.find("Member = LEG;"), joint);
    OpenTower tower(text, "quarb-reorder-failing.quarb");
    // The model must pass the checker, or the command would refuse it before the dialog and the
    // failing pass would never run.
    ASSERT_TRUE(tower.doc.Model().GetCheckerErrors().empty()) << ::testing::PrintToString(tower.doc.Model().GetCheckerErrors());
    EXPECT_FALSE(ReorderModelCommand(tower.doc, [&](CReorderModelDialogModel& dialog) {
        EXPECT_FALSE(dialog.Reorder());
        EXPECT_FALSE(dialog.OkShown());
        EXPECT_FALSE(dialog.ReorderShown());
        EXPECT_TRUE(dialog.CancelShown());
        EXPECT_TRUE(dialog.ResultLines().empty());
        const auto& rows = dialog.Rows();
        EXPECT_GE(rows.size(), 2u);
        // A failed run still ends with the blank row and the summary row, which here carries the
        // reason.
        EXPECT_EQ(rows[rows.size() - 2].Operation, " ");
        EXPECT_EQ(rows.back().Operation, "Reorder model");
        EXPECT_EQ(rows.back().Status, "Reorder Model failed - slope joint error > 0.125 inches found.");
        return true; // even an OK would apply nothing
    }));
    EXPECT_EQ(tower.services.messages.Texts(),
              std::vector<std::string>{"Error - Reorder Model failed - slope joint error > 0.125 inches found."});
    tower.ExpectUnchanged();
}
