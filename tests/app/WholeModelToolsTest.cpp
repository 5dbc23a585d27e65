// The document's model tools: edit and wait, remap member labels, the leg and
// member-group rewrite, the enabled rules of the document's commands, the
// analysis run the design tools wait for, and the start-up notice. Every
// refused or failed run must leave the document's text exactly as it was.
#include "analysis/RedundantDesign.h"
#include "app/Application.h"
#include "app/DocumentCommands.h"
#include "modeltools/EditAndWait.h"
#include "leg/LegRewrite.h"
#include "app/ModelDocument.h"
#include "app/ModelToolGuard.h"
#include "modeltools/RemapMemberLabels.h"
#include "app/StartupNotice.h"
#include "analysis/Analysis.h"
#include "model/Body.h"
#include "model/Config.h"
#include "model/Leg.h"
#include "model/Material.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/ReferenceData.h"
#include "model/SectionDataV9.h"
#include "model/SectionV9.h"
#include "model/RecordTokenizer.h"
#include "model/TextEditor.h"
#include "modelfile/LineKinds.h"
#include "modelfile/MemberGroupRecord.h"
#include "modelfile/MemberRecord.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Gives the tests a copy of the example tower to edit, so the file in the examples folder is only
// read. Without overwrite_existing, copy_file would throw if a copy from an earlier run were still
// at the temporary path.
fs::path CopySample()
{
    const fs::path path = TempPath("tower.quarb");
    fs::copy_file(fs::path(QUARB_EXAMPLES_DIR) / "suspension-tower.quarb", path, fs::copy_options::overwrite_existing);
    return path;
}

// An open copy of the sample tower; removes its files at the end.
struct SampleDocument {
    // Opens the copy as a user would, so the document has a path and an empty undo list at the
    // start. EXPECT is used because gtest's ASSERT macros do not compile in a constructor; if the
    // open fails, the test is marked failed but still runs on.
    SampleDocument() : path(CopySample())
    {
        ModelFileCheckResult check;
        EXPECT_TRUE(doc.Open(path.string(), check));
    }
    // Removes both files a test can leave: the model copy and the edit copy that CEditAndWait
    // writes. The error_code overloads report a failure instead of throwing, which matters because
    // an exception leaving a destructor ends the program.
    ~SampleDocument()
    {
        std::error_code ec;
        fs::remove(path, ec);
        fs::remove(doc.EditCopyPath(), ec);
    }
    // The whole model text as the document holds it in memory, not what is on disk. Tests take it
    // before a run and compare it afterwards, so a single changed byte shows up.
    std::string Text() { return doc.File().GetFileText(); }
    StringList Lines()
    {
        StringList lines;
        doc.File().GetAllLines(lines);
        return lines;
    }
    fs::path path;
    CModelDocument doc;
};

// Looks a section up in the shared database by its exact description. A misspelt description marks
// the test failed but still returns null, so the caller goes on with a null section; check the
// spelling first when a leg test fails oddly.
const CSectionV9* Section(const char* description)
{
    const CSectionV9* section = GetSectionDatabase()->FindByDescription(description);
    EXPECT_NE(section, nullptr) << description;
    return section;
}

} // namespace

// ---------------------------------------------------------------- the text editor setting

TEST(TextEditorCommand, AnArgumentVectorWithThePathLast)
{
    // The command is a vector of separate arguments, so spaces, quotes and semicolons in the
    // settings or the path need no escaping and each setting stays one argument.
    ScopedFakeServices services;
    EXPECT_TRUE(TextEditorCommand("/tmp/a.qrw").empty()) << "no editor set";
    // The second parameter is the fallback program, used here because the profile has no
    // TextEditor entry at all.
    EXPECT_EQ(TextEditorCommand("/tmp/a.qrw", "notepad.exe"), (std::vector<std::string>{"notepad.exe", "/tmp/a.qrw"}));
    services.profile.WriteString("Settings", "TextEditor", "/opt/my editor/bin");
    services.profile.WriteString("Settings", "TextEditorArgument1", "--wait");
    // This must stay a single argument: nothing may split it at the spaces or treat the semicolon
    // as the end of a command.
    services.profile.WriteString("Settings", "TextEditorArgument2", "-n 1; rm x");
    // Arguments are read upwards from 1 and reading stops at the first missing number. As
    // TextEditorArgument3 is not set, number 4 is left out of the expected vector.
    services.profile.WriteString("Settings", "TextEditorArgument4", "never reached");
    const std::string path = "/tmp/it's a \"model\".qrw";
    EXPECT_EQ(TextEditorCommand(path, "notepad.exe"),
              (std::vector<std::string>{"/opt/my editor/bin", "--wait", "-n 1; rm x", path}));
    // An empty program is no editor, whatever the fallback.
    services.profile.WriteString("Settings", "TextEditor", "");
    // A setting that is present but empty differs from a missing one: the missing one above took
    // the fallback, while this one yields an empty vector even though a fallback is given.
    EXPECT_TRUE(TextEditorCommand(path, "notepad.exe").empty());
}

// ---------------------------------------------------------------- edit and wait

TEST(EditAndWait, TheEditorIsWatchedElseTheDesktopOpensTheCopyElseAMessage)
{
    ScopedFakeServices services;
    SampleDocument sample;
    CEditAndWait tool(sample.doc);
    // Begin writes the edit copy from the document's current text, and the tool can then start an
    // editor as often as needed. That is why one tool serves all four cases below.
    ASSERT_TRUE(tool.Begin());
    EXPECT_EQ(tool.CopyPath(), sample.doc.EditCopyPath());
    EXPECT_EQ(ReadBytes(tool.CopyPath()), sample.Text());

    // The first three fields set up the fakes, the last four are what must follow. The call counts
    // show not only which way the copy was opened but also which ways were tried before.
    struct Case {
        const char* editor;
        bool watchStarts;
        bool desktopOpens;
        EditWait wait;
        std::size_t watchedCalls;
        std::size_t openedCalls;
        bool message;
    };
    // The order of attempts is configured editor, then desktop, then message. In the second row
    // the editor fails to start, so there is one watched call and one opened call, and the user
    // has to say when the editing is done. In the third row no editor is set, so watching is not
    // even tried although it would have worked. In the last row the desktop fails too, which
    // leaves nothing to wait for.
    const Case cases[] = {
        {"/usr/bin/ed it", true, true, EditWait::Process, 1, 0, false},
        {"/usr/bin/ed it", false, true, EditWait::UserDone, 1, 1, false},
        {"", true, true, EditWait::UserDone, 0, 1, false},
        {"", true, false, EditWait::Nothing, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.editor) + (c.watchStarts ? " starts" : " fails"));
        // The fakes add to their lists on each call, so they are emptied for each case; otherwise
        // the counts of one row would include those of the rows before it.
        services.shell.watched.clear();
        services.shell.opened.clear();
        services.messages.shown.clear();
        services.profile.WriteString("Settings", "TextEditor", c.editor);
        services.shell.watchResult = c.watchStarts;
        services.shell.openResult = c.desktopOpens;
        const EditorStart start = tool.StartEditor();
        EXPECT_EQ(start.wait, c.wait);
        // A process handle comes back only when there is a process to wait for. Code that uses it
        // has to look at wait first, since the handle is null in the other outcomes.
        EXPECT_EQ(start.process != nullptr, c.wait == EditWait::Process);
        ASSERT_EQ(services.shell.watched.size(), c.watchedCalls);
        if (c.watchedCalls) {
            // The editor string is passed as one program name, so the space in "/usr/bin/ed it"
            // does not turn it into a program and an argument.
            EXPECT_EQ(services.shell.watched[0], (std::vector<std::string>{c.editor, tool.CopyPath()}));
        }
        EXPECT_EQ(services.shell.opened.size(), c.openedCalls);
        // The started list records programs launched without being watched, as Send does with the
        // mail program. An editor launched that way would give no sign of when the user has
        // finished.
        EXPECT_TRUE(services.shell.started.empty()) << "the editor is always watched";
        EXPECT_EQ(services.messages.Texts(),
                  c.message ? std::vector<std::string>{"The edit file could not be displayed. Please verify that the "
                                                       "\"qrw\" file extension has been associated with a text file "
                                                       "editor."}
                            : std::vector<std::string>{});
    }
}

TEST(EditAndWait, YesReloadsTheEditedCopyNoDeletesItARefusedCopyChangesNothing)
{
    ScopedFakeServices services;
    SampleDocument sample;
    const std::string original = sample.Text();
    // The bytes on disk are kept apart from the text in memory, because a successful reload
    // changes the second and must leave the first alone.
    const std::string fileBytes = ReadBytes(sample.path);

    // No: the copy goes, the model stays.
    {
        CEditAndWait tool(sample.doc);
        ASSERT_TRUE(tool.Begin());
        services.messages.answers = {MessageResult::No};
        // Finish returns false both for No and for a refused copy. What tells them apart is the
        // file: after No it is deleted, after a refusal it stays so that the user's edits are not
        // lost.
        EXPECT_FALSE(tool.Finish());
        EXPECT_FALSE(fs::exists(tool.CopyPath()));
        EXPECT_EQ(sample.Text(), original);
        EXPECT_EQ(sample.doc.UndoCount(), 0u);
        EXPECT_FALSE(sample.doc.IsModified());
    }
    // Yes with a copy the store refuses: the message, the copy stays, nothing else.
    {
        CEditAndWait tool(sample.doc);
        ASSERT_TRUE(tool.Begin());
        // Replaces the whole copy with text the loader will not accept, as if the user had damaged
        // it in the editor.
        std::ofstream(tool.CopyPath(), std::ios::binary | std::ios::trunc) << "Not a model\r\nAnalysis = Truss;";
        services.messages.shown.clear();
        services.messages.answers = {MessageResult::Yes};
        EXPECT_FALSE(tool.Finish());
        // Only the last message is compared, because the question that was answered with Yes is
        // recorded in the same list before it.
        EXPECT_EQ(services.messages.Texts().back(), "The edit file could not be loaded.");
        EXPECT_TRUE(fs::exists(tool.CopyPath()));
        EXPECT_EQ(sample.Text(), original);
        EXPECT_EQ(sample.doc.UndoCount(), 0u);
        EXPECT_FALSE(sample.doc.IsModified());
    }
    // Yes with an edited copy: reloaded, the copy gone, one Undo brings back every byte.
    {
        CEditAndWait tool(sample.doc);
        // The refused copy of the previous block is still on disk here, so Begin has to write the
        // file afresh. Were the old content kept, the line appended below would follow "Not a
        // model" and the reload would be refused again.
        ASSERT_TRUE(tool.Begin());
        // Append mode keeps the model and adds one comment line. The line break comes first so
        // that the slash starts a new line even if the last record has no line end.
        std::ofstream(tool.CopyPath(), std::ios::binary | std::ios::app) << "\r\n/ edited outside";
        services.messages.answers = {MessageResult::Yes};
        EXPECT_TRUE(tool.Finish());
        EXPECT_FALSE(fs::exists(tool.CopyPath()));
        EXPECT_NE(sample.Text(), original);
        EXPECT_NE(sample.Text().find("/ edited outside"), std::string::npos);
        // The text came from the edit copy, yet the document keeps its own path; otherwise the
        // next Save would go to the copy instead of the model.
        EXPECT_EQ(sample.doc.GetPathName(), sample.path.string());
        EXPECT_TRUE(sample.doc.IsModified());
        // The reload counts as one undo step, so the single Undo below is enough to restore the
        // text byte for byte.
        EXPECT_EQ(sample.doc.UndoCount(), 1u);
        ASSERT_TRUE(sample.doc.Undo());
        EXPECT_EQ(sample.Text(), original);
    }
    EXPECT_EQ(ReadBytes(sample.path), fileBytes) << "the model file itself changes only on Save";
}

// ---------------------------------------------------------------- remap member labels

TEST(RemapMemberLabels, TheMapFromTheGridRefusesLabelsThatWouldNotReadBack)
{
    // The grid as it looks before typing: an old label and an empty new one in each row. LEG1 and
    // LEG1B are both there because one is the beginning of the other.
    const std::vector<RemapRow> base = {{"LEG1", ""}, {"LEG1B", ""}, {"BR1", ""}, {"BR2", ""}};
    struct Case {
        const char* name;
        // Rows count from zero, so {2, "BR2"} types BR2 beside BR1.
        std::vector<std::pair<std::size_t, const char*>> edits; // row, new label
        bool accepted;
        LabelMap map;
        const char* error;
    };
    // Clashes are judged on the labels as they will be after the remap, not as they are now.
    // Giving BR2 the label LEG1B is refused because row 1 keeps it, while LEG1 may take LEG1B once
    // row 1 moves on to LEG1X. The same rule lets BR1 and BR2 swap. Labels are trimmed before they
    // are checked, and a label equal to the old one leaves no entry in the map.
    const Case cases[] = {
        {"nothing typed", {}, true, {}, ""},
        {"blanks and unchanged labels are no change", {{0, "   "}, {2, " BR1 "}}, true, {}, ""},
        {"a rename, trimmed", {{0, " L1 "}}, true, {{"LEG1", "L1"}}, ""},
        {"a swap", {{2, "BR2"}, {3, "BR1"}}, true, {{"BR1", "BR2"}, {"BR2", "BR1"}}, ""},
        {"twelve characters", {{0, "ABCDEFGHIJKL"}}, true, {{"LEG1", "ABCDEFGHIJKL"}}, ""},
        {"thirteen characters",
         {{0, "ABCDEFGHIJKLM"}},
         false,
         {},
         "The label ABCDEFGHIJKLM is invalid. Please enter a maximum of 12 characters."},
        {"a semicolon",
         {{0, "L;1"}},
         false,
         {},
         "The label L;1 is invalid. A label may not hold \";\", \"=\", \"/\" or \",\"."},
        {"an equals sign",
         {{1, "L=1"}},
         false,
         {},
         "The label L=1 is invalid. A label may not hold \";\", \"=\", \"/\" or \",\"."},
        {"a slash",
         {{1, "L/1"}},
         false,
         {},
         "The label L/1 is invalid. A label may not hold \";\", \"=\", \"/\" or \",\"."},
        {"a comma",
         {{3, "L,1"}},
         false,
         {},
         "The label L,1 is invalid. A label may not hold \";\", \"=\", \"/\" or \",\"."},
        {"two new labels alike",
         {{0, "X"}, {2, "X"}},
         false,
         {},
         "The label X would be given to two member groups, LEG1 and BR1. Please enter a label that no other member "
         "group has."},
        {"a new label another group keeps",
         {{3, "LEG1B"}},
         false,
         {},
         "The label LEG1B would be given to two member groups, LEG1B and BR2. Please enter a label that no other "
         "member group has."},
        {"a label given up by its group may be taken",
         {{0, "LEG1B"}, {1, "LEG1X"}},
         true,
         {{"LEG1", "LEG1B"}, {"LEG1B", "LEG1X"}},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<RemapRow> rows = base;
        for (const auto& [row, label] : c.edits) rows[row].NewLabel = label;
        // Starts with an unrelated entry to show that the function clears the map before filling
        // it. With nothing typed the expected map is empty, so a leftover "stale" would fail the
        // first case.
        LabelMap map{{"stale", "entry"}};
        std::string error;
        EXPECT_EQ(BuildRemapMap(rows, map, error), c.accepted);
        EXPECT_EQ(error, c.error);
        // After a refusal the map is not compared: its content is not promised, and a caller
        // should use it only when the result is true.
        if (c.accepted) {
            EXPECT_EQ(map, c.map);
        }
    }
}

// Checks the rewrite on single records, where each line stands for one rule: which fields hold a
// group label and which merely look as if they do.
TEST(RemapMemberLabels, RenamesMembersGroupsAndContReferencesAndNothingElse)
{
    const StringList lines = {
        "Member = LEG1; IQ = 14; JtA = 10; JtB = 30; / main leg",
        "Member = LEG1B; IQ = 14; JtA = 30; JtB = 40;",
        "Member = BR1; IQ = 18; JtA = 30; JtB = 20;",
        "Member Group = LEG1; MType = 3; Section = L8x8x1/2; Mat = 2; Eq = UC; Bolt = 3/4 A394,8,1,1; Holes = 2; "
        "Design = DLEG; / legs",
        "Member Group = LEG1B; Cont = LEG1; MType = 3;",
        "Member Group = BR1; Section = L6x6x3/8; Mat = 1;",
        "Joint = 10; ICD = 4; X = 1; Y = 1; Z = 0; / LEG1 stays in a comment",
        "Wire Attachment = LEG1; Jnt1 = 10;",
    };
    // RemapModelLines works in place, so the original lines are kept for the comparison. It must
    // neither add nor drop lines, or the indexes below would no longer match.
    StringList remapped = lines;
    RemapModelLines(remapped, {{"LEG1", "L1"}});
    ASSERT_EQ(remapped.size(), lines.size());
    // Each rewritten record reads back as the old one with the new label.
    auto member = ParseMemberLine(remapped[0], 1);
    EXPECT_EQ(member->Member, "L1");
    EXPECT_EQ(member->IQ, 14);
    EXPECT_EQ(member->JtA, 10);
    EXPECT_EQ(member->JtB, 30);
    EXPECT_NE(remapped[0].find("/ main leg"), std::string::npos);
    auto group = ParseMemberGroupLine(remapped[3], 1);
    auto old = ParseMemberGroupLine(lines[3], 1);
    EXPECT_EQ(group->MemberGroup, "L1");
    // With the old label put back, the two records should be equal in every field that is written
    // out. Formatting both and comparing the text covers section, bolts, holes and design in one
    // check.
    group->MemberGroup = old->MemberGroup;
    EXPECT_EQ(FormatMemberGroupLine(*group, "legs"), FormatMemberGroupLine(*old, "legs"));
    EXPECT_NE(remapped[3].find("/ legs"), std::string::npos);
    EXPECT_EQ(ParseMemberGroupLine(remapped[4], 1)->Cont, "L1");
    // Only the reference changes on this line. The group's own label stays, because labels are
    // compared whole and not by their beginning.
    EXPECT_EQ(ParseMemberGroupLine(remapped[4], 1)->MemberGroup, "LEG1B");
    // These lines must be the same strings as before, not merely equal in meaning: a record
    // without a renamed label is not reformatted, so the user's spacing and spelling survive.
    for (std::size_t i : {1u, 2u, 5u, 6u, 7u}) EXPECT_EQ(remapped[i], lines[i]) << "line " << i;
    // For a single line an empty result means that nothing needs changing. A caller has to keep
    // the old line in that case; storing the result would wipe out the record.
    EXPECT_EQ(RemapMemberLine(lines[1], {{"LEG1", "L1"}}), "");
    EXPECT_EQ(RemapMemberGroupLine(lines[5], {{"LEG1", "L1"}}), "");
}

// Runs the remap through the document instead of on bare lines, so undo, the modified flag and the
// reloaded model are checked as well.
TEST(RemapMemberLabels, TheSampleTowerIsRemappedAsOneUndoableStep)
{
    ScopedFakeServices services;
    SampleDocument sample;
    const std::string original = sample.Text();
    const StringList labels = CollectMemberGroupLabels(sample.doc.Model());
    ASSERT_GE(labels.size(), 10u);
    EXPECT_EQ(labels[0], "LEG1");
    // Each label is listed once, so the grid built from this list has no two rows for the same
    // group.
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "LEG1"), 1);

    EXPECT_FALSE(RemapMemberLabels(sample.doc, {})) << "an empty map does nothing";
    EXPECT_EQ(sample.doc.UndoCount(), 0u);

    // Contains a swap on purpose. Each old label has to be looked up in the map once; replacing
    // BR2 by BR1 and then every BR1 by BR2 would leave both groups with the same label.
    ASSERT_TRUE(RemapMemberLabels(sample.doc, {{"LEG1", "MAINLEG1"}, {"BR2", "BR1"}, {"BR1", "BR2"}}));
    EXPECT_EQ(sample.doc.UndoCount(), 1u);
    EXPECT_TRUE(sample.doc.IsModified());
    EXPECT_EQ(sample.doc.GetPathName(), sample.path.string());
    EXPECT_FALSE(fs::exists(sample.doc.EditCopyPath())) << "the remap reloads from memory";
    const StringList after = CollectMemberGroupLabels(sample.doc.Model());
    EXPECT_EQ(std::count(after.begin(), after.end(), "LEG1"), 0);
    EXPECT_EQ(std::count(after.begin(), after.end(), "MAINLEG1"), 1);
    // The body is fetched after the remap because the model has been reloaded by then; do not
    // carry body or group pointers across such a call.
    CBody* body = sample.doc.Model().GetBody(1);
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->FindMemberGroup("MAINLEG1"), nullptr);
    ASSERT_NE(body->FindMemberGroup("LEG1B"), nullptr);
    // The continued group must follow the rename of the group it refers to, otherwise its Cont
    // would name a group that is gone.
    EXPECT_EQ(body->FindMemberGroup("LEG1B")->Cont, "MAINLEG1");
    // The swap: the group now called BR1 has the old BR2's section.
    EXPECT_EQ(body->FindMemberGroup("BR1")->SectionName, "L3-1/2x3-1/2x1/4");
    EXPECT_TRUE(services.messages.Texts().empty());

    ASSERT_TRUE(sample.doc.Undo());
    EXPECT_EQ(sample.Text(), original);
}

// Renames all the groups of two real models at once and compares line by line, to catch record
// forms that the short examples above do not have.
TEST(RemapMemberLabels, EveryRecordOfTheSampleTowersReadsBackWithOnlyItsLabelChanged)
{
    ScopedFakeServices services;
    for (const char* name : {"suspension-tower.quarb", "frame-model.quarb"}) {
        SCOPED_TRACE(name);
        CModelData model;
        CModelFile file(&model);
        ASSERT_TRUE(file.LoadFile((fs::path(QUARB_EXAMPLES_DIR) / name).string()));
        LabelMap map;
        // Puts an N in front and keeps at most 11 characters of the old label, which stays within
        // the limit of 12. LEG1 becomes NLEG1; a label of 12 characters loses its last one.
        for (const std::string& label : CollectMemberGroupLabels(model)) map[label] = "N" + label.substr(0, 11);
        StringList lines;
        file.GetAllLines(lines);
        StringList remapped = lines;
        RemapModelLines(remapped, map);
        int members = 0, groups = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int kind = ClassifyLine(lines[i]);
            if (kind == kSectionMember) {
                auto a = ParseMemberLine(lines[i], 1);
                auto b = ParseMemberLine(remapped[i], 1);
                // A member may carry a label that no group has. It is not in the map, so there is
                // no new label to expect and the line is passed over.
                if (!map.count(a->Member)) continue;
                ++members;
                EXPECT_EQ(b->Member, map[a->Member]);
                b->Member = a->Member;
                // Each record is formatted with the comment of its own line, so a comment lost or
                // altered by the rewrite fails here along with any changed field.
                EXPECT_EQ(FormatMemberLine(*b, GetLineComment(remapped[i])),
                          FormatMemberLine(*a, GetLineComment(lines[i])));
            } else if (kind == kSectionMemberGroup) {
                auto a = ParseMemberGroupLine(lines[i], 1);
                auto b = ParseMemberGroupLine(remapped[i], 1);
                ++groups;
                EXPECT_EQ(b->MemberGroup, map[a->MemberGroup]);
                // A group without Cont must not be given one. The empty case is handled first
                // because map[] would add an entry for the empty label.
                EXPECT_EQ(b->Cont, a->Cont.empty() ? std::string() : map[a->Cont]);
                b->MemberGroup = a->MemberGroup;
                b->Cont = a->Cont;
                EXPECT_EQ(FormatMemberGroupLine(*b, GetLineComment(remapped[i])),
                          FormatMemberGroupLine(*a, GetLineComment(lines[i])));
            } else {
                EXPECT_EQ(remapped[i], lines[i]);
            }
        }
        // Without these counts the test would also pass if the line kinds were never recognised
        // and the loop compared nothing but unchanged lines.
        EXPECT_GT(members, 0);
        EXPECT_GT(groups, 0);
    }
}

// ---------------------------------------------------------------- the leg rewrite

TEST(LegRewrite, PlacingABlock)
{
    // L10 has a line of each sort that matters: height and bolt lines, which a new block replaces,
    // and design and comment lines, which have to survive. L15 behind it shows where the block of
    // L10 ends.
    const StringList model = {
        "Body = Std;",
        "Joint = 1; X = 0; Y = 0; Z = 0;",
        "Leg = L10",
        "  Leg Height = 10",
        "  LEG DESIGN = A,B,C,D,E",
        "  Leg Bolt Count = 8",
        "  Leg Comment = ten feet",
        "Leg = L15",
        "  Leg Height = 15",
        "Component Configuration = C1; Body = Std; LEG1 = L10;",
        "Component Configuration = C2; Body = Std; LEG1 = L15;",
    };
    // The % is only a placeholder. PlaceLegBlock does not fill it in; the loop below writes the
    // heading with the leg's name before the call.
    const StringList block = {"Leg = %", "  Leg Height = 99"};
    struct Case {
        const char* name;
        StringList lines;
        const char* leg;
        StringList expected;
    };
    // In the first case the old height and bolt count go, the new block takes their place, and LEG
    // DESIGN and Leg Comment are put after it. A new leg is placed ahead of the first component
    // configuration, which may refer to legs by name. Keywords match in any case, so LEG = L10 is
    // found and its heading rewritten, but names are compared exactly: l10 and L10 are two legs.
    const Case cases[] = {
        {"a leg in the model is replaced where it stood, keeping its design and comment lines",
         model,
         "L10",
         {"Body = Std;", "Joint = 1; X = 0; Y = 0; Z = 0;", "Leg = L10", "  Leg Height = 99",
          "  LEG DESIGN = A,B,C,D,E", "  Leg Comment = ten feet", "Leg = L15", "  Leg Height = 15",
          "Component Configuration = C1; Body = Std; LEG1 = L10;",
          "Component Configuration = C2; Body = Std; LEG1 = L15;"}},
        {"a new leg goes before the first component configuration",
         model,
         "L20",
         {"Body = Std;", "Joint = 1; X = 0; Y = 0; Z = 0;", "Leg = L10", "  Leg Height = 10",
          "  LEG DESIGN = A,B,C,D,E", "  Leg Bolt Count = 8", "  Leg Comment = ten feet", "Leg = L15",
          "  Leg Height = 15", "Leg = L20", "  Leg Height = 99",
          "Component Configuration = C1; Body = Std; LEG1 = L10;",
          "Component Configuration = C2; Body = Std; LEG1 = L15;"}},
        {"without component configurations a new leg goes last",
         {"Body = Std;", "Leg = L10", "  Leg Height = 10"},
         "L20",
         {"Body = Std;", "Leg = L10", "  Leg Height = 10", "Leg = L20", "  Leg Height = 99"}},
        {"a block written in capitals is still the leg's block",
         {"Body = Std;", "LEG = L10", "  LEG HEIGHT = 10", "  LEG COMMENT = shouting",
          "COMPONENT CONFIGURATION = C1; Body = Std;"},
         "L10",
         {"Body = Std;", "Leg = L10", "  Leg Height = 99", "  LEG COMMENT = shouting",
          "COMPONENT CONFIGURATION = C1; Body = Std;"}},
        {"a name differing only in case is another leg",
         {"Leg = l10", "  Leg Height = 10"},
         "L10",
         {"Leg = l10", "  Leg Height = 10", "Leg = L10", "  Leg Height = 99"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StringList lines = c.lines;
        StringList named = block;
        named[0] = std::string("Leg = ") + c.leg;
        PlaceLegBlock(lines, c.leg, named);
        EXPECT_EQ(lines, c.expected);
    }
}

// The two builders write the same kind of block from different sources: the first from a complete
// leg record, the second from a design result together with the height texts typed for the whole
// set.
TEST(LegRewrite, TheDesignersBlockAndTheAddedLegBlock)
{
    ScopedFakeServices services;
    CModelData model;
    LegDataStruct leg;
    leg.Name = "L10";
    leg.TopHeight = 0;
    // Has more digits than are written: heights are given six significant digits, so the block
    // shows 123.457. The optimization values have six decimals instead, which turns 0.1875 into
    // 0.187500.
    leg.Height = 123.4567;
    leg.BottomHeight = 0.5;
    leg.StubHeight = 1.5;
    leg.LegPattern = 2;
    leg.LegBracePoints = 1;
    leg.DiagonalPattern = 3;
    leg.DiagonalBracePoints = 2;
    // Bolt lines are handed over as finished text and go into the block unchanged, between the
    // leg's redundants and the diagonal lines.
    leg.LegBoltLines = {"  Leg Bolt Count = 8"};
    leg.Optimization.LegSection = "ESE";
    leg.Optimization.DiagonalSection = "ESE";
    leg.Optimization.MaxStress = 1.0;
    leg.Optimization.DiagonalMinTh = 0.1875;
    leg.LegSection = Section("L8x8x1/2");
    // The material comes from a model into which no file has been loaded, so number 2 is one of
    // those a new model already has.
    leg.LegMaterial = model.GetMaterial(2);
    ASSERT_NE(leg.LegMaterial, nullptr);
    leg.LegRedundants = {"R2", "Def"};
    leg.DiagonalRedundants = {"R3"};
    leg.DiagonalStagger = true;
    // The order of the lines is part of the expectation. The diagonal section and material were
    // not set and get no line, while optimization limits that were not set are still written, as
    // zero.
    EXPECT_EQ(BuildLegDesignerBlock(leg), (StringList{"Leg = L10",
                                                      "  Leg Top Height = 0",
                                                      "  Leg Height = 123.457",
                                                      "  Leg Bottom Height = 0.5",
                                                      "  Leg Stub Height = 1.5",
                                                      "  Leg Section = L8x8x1/2",
                                                      "  Leg Material = 2",
                                                      "  Leg Pattern = 2",
                                                      "  Leg BracePoints = 1",
                                                      "  Leg Redundant = R2",
                                                      "  Leg Redundant = Def",
                                                      "  Leg Bolt Count = 8",
                                                      "  Leg Diagonal Pattern = 3",
                                                      "  Leg Diagonal BracePoints = 2",
                                                      "  Leg Diagonal Redundant = R3",
                                                      "  Leg Optimization LegSection = ESE",
                                                      "  Leg Optimization DiagonalSection = ESE",
                                                      "  Leg Optimization MaxStress = 1.000000",
                                                      "  Leg Optimization LegMinklr = 0.000000",
                                                      "  Leg Optimization DiagonalMinklr = 0.000000",
                                                      "  Leg Optimization DiagonalMinTh = 0.187500",
                                                      "  Leg Optimization wBraceLimit = 0",
                                                      "  Leg Diagonal Stagger Factor = T"}));

    // The heights of a set are text and are copied as typed, so 2'-6 and 1.50 reach the block
    // without being converted or rounded.
    LegDesignSetStruct set;
    set.TopHeight = "0";
    set.BottomHeight = "2'-6";
    set.StubHeight = "1.50";
    CLegDesign design;
    design.Name = "L25";
    design.Height = 25.25;
    design.Leg.Material = 2;
    design.Leg.Section = Section("L8x8x1/2");
    design.Leg.BracePoints = 1;
    design.Leg.BoltCount = 6;
    design.Leg.BoltType = "3/4 A394";
    design.Leg.TensionHoles = 2;
    design.Diagonal.Material = 999; // no such material: no material line
    design.Diagonal.BoltShearPlanes = 1;
    design.DiagonalPattern = 3;
    // Here the material line has the description after the number, unlike the block above. The
    // diagonal has no section, no known material and no bolts, so those lines are missing, but its
    // brace points are written even when they are 0.
    EXPECT_EQ(BuildAddedLegBlock(design, set, model),
              (StringList{"Leg = L25", "  Leg Top Height = 0", "  Leg Height = 25.25", "  Leg Bottom Height = 2'-6",
                          "  Leg Stub Height = 1.50", "  Leg Section = L8x8x1/2",
                          "  Leg Material = 2 - " + leg.LegMaterial->Description, "  Leg BracePoints = 1",
                          "  Leg Bolt Count = 6", "  Leg Bolt Type = 3/4 A394", "  Leg Tension Holes = 2",
                          "  Leg Diagonal Pattern = 3", "  Leg Diagonal BracePoints = 0",
                          "  Leg Diagonal Bolt Shear Planes = 1"}));
}

TEST(LegRewrite, TheSampleTowersLegsAreRewrittenAsOneUndoableStep)
{
    ScopedFakeServices services;
    SampleDocument sample;
    const std::string original = sample.Text();
    const StringList before = sample.Lines();
    CModelData& model = sample.doc.Model();
    // This pointer belongs to the model as it is before the rewrite. Its bolt lines are copied out
    // below, and it is not used again once ModifyLegs has reloaded the document.
    const CLeg* l10 = model.FindLeg("L10");
    ASSERT_NE(l10, nullptr);

    LegDataStruct replaced;
    replaced.Name = "L10";
    replaced.Height = 10;
    replaced.StubHeight = 1.5;
    replaced.LegSection = Section("L8x8x1/2");
    replaced.DiagonalSection = Section("L3-1/2x3-1/2x1/4");
    replaced.DiagonalPattern = 3;
    replaced.LegBracePoints = 1;
    replaced.DiagonalBracePoints = 1;
    // The bolts have to be copied into the new record: a replaced block keeps only the old design
    // and comment lines, so bolt lines that are not handed over would be lost.
    l10->GetBoltLines(&replaced.LegBoltLines);
    l10->GetDiagonalBoltLines(&replaced.DiagonalBoltLines);
    // A second leg with the same content but a name the model does not have yet, so one call
    // covers both replacing and adding.
    LegDataStruct added = replaced;
    added.Name = "L30";
    added.Height = 30;
    // Both legs go through in one call and must make a single undo step; with one step for each
    // leg, the Undo at the end would bring back only half.
    ASSERT_TRUE(ModifyLegs(sample.doc, std::vector<LegDataStruct>{replaced, added}));
    EXPECT_TRUE(services.messages.Texts().empty());
    EXPECT_EQ(sample.doc.UndoCount(), 1u);
    EXPECT_TRUE(sample.doc.IsModified());
    EXPECT_EQ(sample.doc.GetPathName(), sample.path.string());
    EXPECT_FALSE(fs::exists(sample.doc.EditCopyPath()));
    const StringList after = sample.Lines();
    // Gives the index of a line, or the number of lines if it is absent. A missing L10 heading
    // therefore fails the order check below, and the comment check compares with that same number.
    const auto at = [&after](const std::string& line) {
        return std::find(after.begin(), after.end(), line) - after.begin();
    };
    const auto firstConfiguration =
        std::find_if(after.begin(), after.end(),
                     [](const std::string& line) { return line.rfind("Component Configuration", 0) == 0; }) -
        after.begin();
    EXPECT_LT(at("Leg = L10"), at("Leg = L15")) << "replaced where it stood";
    // The index of the L30 heading plus the length of its block must be exactly the index of the
    // first configuration, which proves both the place and that no other line came in between.
    EXPECT_EQ(at("Leg = L30") + static_cast<std::ptrdiff_t>(BuildLegDesignerBlock(added).size()), firstConfiguration)
        << "added just before the first component configuration";
    EXPECT_NE(at("  Leg Comment = 10 ft leg extension"), static_cast<std::ptrdiff_t>(after.size()))
        << "the comment is carried over";
    ASSERT_NE(sample.doc.Model().FindLeg("L30"), nullptr);
    EXPECT_EQ(sample.doc.Model().FindLeg("L30")->Height, 30);
    // The lines of everything else are the same, in the same order.
    StringList otherBefore, otherAfter;
    // Sorts out the leg headings and their indented lines by their beginning. The match depends on
    // case, so a line that starts with LEG counts among the others and must be unchanged.
    const auto notLeg = [](const std::string& line) {
        return line.rfind("Leg", 0) != 0 && line.rfind("  Leg", 0) != 0;
    };
    std::copy_if(before.begin(), before.end(), std::back_inserter(otherBefore), notLeg);
    std::copy_if(after.begin(), after.end(), std::back_inserter(otherAfter), notLeg);
    EXPECT_EQ(otherAfter, otherBefore);
    ASSERT_TRUE(sample.doc.Undo());
    EXPECT_EQ(sample.Text(), original);
}

// The set is checked as a whole before anything is written. The first leg is complete and the
// second is not, and even the first must not reach the document.
TEST(LegRewrite, ARefusedRunLeavesTheDocumentAsItWas)
{
    ScopedFakeServices services;
    SampleDocument sample;
    const std::string original = sample.Text();
    LegDesignSetStruct set;
    set.TopHeight = set.BottomHeight = set.StubHeight = "0";
    set.Designs.resize(2);
    set.Designs[0].Name = "L40";
    set.Designs[0].Leg.Section = Section("L8x8x1/2");
    set.Designs[1].Name = "L45";
    EXPECT_FALSE(ModifyLegs(sample.doc, set));
    // The message names the leg at fault, L45, and not the first of the set. It is also the only
    // one shown.
    EXPECT_EQ(services.messages.Texts(),
              std::vector<std::string>{"The leg L45 has no leg section. No leg has been written."});
    EXPECT_EQ(sample.Text(), original);
    EXPECT_EQ(sample.doc.UndoCount(), 0u);
    EXPECT_FALSE(sample.doc.IsModified());

    // With its section the run adds both legs.
    set.Designs[1].Leg.Section = Section("L6x6x3/8");
    // The same set is used again with the gap filled, which shows that the refusal came from the
    // missing section alone and left nothing behind that would stop a second run.
    set.Designs[1].Height = 45;
    ASSERT_TRUE(ModifyLegs(sample.doc, set));
    EXPECT_NE(sample.doc.Model().FindLeg("L40"), nullptr);
    EXPECT_NE(sample.doc.Model().FindLeg("L45"), nullptr);
    ASSERT_TRUE(sample.doc.Undo());
    EXPECT_EQ(sample.Text(), original);
}

// One call with five rows, each a different situation. A row that cannot be applied is passed over
// and does not make the whole run fail.
TEST(LegRewrite, MemberGroupSections)
{
    ScopedFakeServices services;
    SampleDocument sample;
    const std::string original = sample.Text();
    CBody* body = sample.doc.Model().GetBody(1);
    ASSERT_NE(body, nullptr);
    std::vector<DesignMemberGroupStruct> rows(5);
    rows[0].Group = body->FindMemberGroup("BR1");
    rows[0].ChosenSection = Section("L5x5x3/8");
    rows[1].Group = body->FindMemberGroup("H20");  // no section chosen: passed over
    rows[2].Group = body->FindMemberGroup("RH35"); // MType 10: the redundant of that section
    rows[2].ChosenSection = Section("L3x3x3/16");
    // A group whose line is no longer in the model: passed over.
    CMemberGroup stale;
    // A group is matched to the model by its source line. This text is in no line of the tower, so
    // the row finds nothing to rewrite, and the call still succeeds.
    stale.SourceLine = "Member Group = GONE; Section = L3x3x1/4; Mat = 1;";
    stale.MemberGroup = "GONE";
    rows[3].Group = &stale;
    rows[3].ChosenSection = Section("L3x3x1/4");
    rows[4].Group = body->FindMemberGroup("LEG1B"); // a line without Section gets one
    rows[4].ChosenSection = Section("L6x6x3/8");
    // FindMemberGroup gives null for an unknown label. Checking here stops the test before the
    // next line reads through such a pointer.
    for (const auto& row : rows) ASSERT_NE(row.Group, nullptr);
    // Copied as a string before the rewrite, because the group object belongs to the model that is
    // about to be reloaded.
    const std::string h20 = rows[1].Group->SourceLine;

    ASSERT_TRUE(ModifyMemberGroupSections(sample.doc, rows));
    EXPECT_TRUE(services.messages.Texts().empty());
    const StringList lines = sample.Lines();
    const auto has = [&lines](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    // Only the Section field is written anew. The capitals of the other fields, their order and
    // their values stay as they were in the sample.
    EXPECT_TRUE(has("MEMBER GROUP = BR1; Section = L5x5x3/8; MAT = 1; EQ = UN; OLEG = 1; BOLT = 5/8 A394,3,1,1; "
                    "RUPTURE = 1,1,1.125,0.875,2.125; DESIGN = D1;"));
    EXPECT_TRUE(has(h20));
    // For this group type the chosen section is not written itself. The line names the redundant
    // that has the section, here R3 for L3x3x3/16, in a Redundant field.
    EXPECT_TRUE(has("MEMBER GROUP = RH35; MTYPE = 10; Redundant = R3;"));
    // The group had no Section field, as it continues LEG1, so the field is added at the end of
    // its line.
    EXPECT_TRUE(has("Member Group = LEG1B; Cont = LEG1; MType = 3; Section = L6x6x3/8;"));
    EXPECT_EQ(sample.doc.UndoCount(), 1u);
    ASSERT_TRUE(sample.doc.Undo());
    EXPECT_EQ(sample.Text(), original);
}

// ---------------------------------------------------------------- enabled rules

TEST(DocumentCommands, EnabledRules)
{
    ScopedFakeServices services;
    struct Case {
        const char* name;
        // Null and the empty string mean different things here: null keeps the opened sample with
        // its path, while the empty string asks for a new model with no text loaded.
        const char* text; // null: the sample tower, opened from its path
        bool report, limit, pathCommands;
    };
    // The three cases separate the conditions. Bodies alone are enough for the reports, but the
    // limit commands stay off in a model that has no configuration records, and the commands that
    // need a path stay off until the model has one, whatever it contains.
    const Case cases[] = {
        {"a new model", "", false, false, false},
        {"bodies without configuration records",
         "General Info = T; SType = Standard; Stress = ASCE10; Restraints = None;\r\nAnalysis = Truss;\r\n"
         "Body = B1;\r\nJoint = 1; ICD = 4; X = 0; Y = 0; Z = 0;",
         true, false, false},
        {"the sample tower, saved", nullptr, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleDocument sample;
        CModelDocument& doc = sample.doc;
        if (c.text) {
            // New also drops the sample's path. The text loaded afterwards comes from memory and
            // sets none, so the second case has content but still no file.
            ASSERT_TRUE(doc.New());
            if (*c.text) {
                ASSERT_TRUE(doc.ReloadFromLines([&] {
                    StringList lines;
                    SplitModelText(c.text, lines);
                    return lines;
                }()));
            }
        }
        for (int id : {ID_REPORT, ID_DESIGNREPORT}) EXPECT_EQ(IsDocumentCommandEnabled(doc, id), c.report) << id;
        for (int id : {ID_LIMITREPORT, ID_SETLIMITCURVE, ID_SETCVACURVE, ID_LOADHISTORY})
            EXPECT_EQ(IsDocumentCommandEnabled(doc, id), c.limit) << id;
        for (int id : {ID_REORDER_MODEL, ID_EDIT_EDITANDWAIT, ID_REMAP_MEMBER_LABELS})
            EXPECT_EQ(IsDocumentCommandEnabled(doc, id), c.pathCommands) << id;
        EXPECT_FALSE(IsDocumentCommandEnabled(doc, 57612)) << "no mail";
    }
}

// ---------------------------------------------------------------- run and wait

namespace {
// Keeps the events in the order they arrive and ignores the extra value, since the test asks only
// which event came last.
class EventLog : public IUpdateReceiver {
public:
    void OnUpdate(UpdateEvent event, std::intptr_t) override { events.push_back(event); }
    std::vector<UpdateEvent> events;
};
} // namespace

TEST(RunAnalysisAndWait, ReturnsWithValidResultsHandlingEventsMeanwhile)
{
    ScopedFakeServices services;
    const fs::path path = CopySample();
    CApplication app;
    ModelFileCheckResult check;
    ASSERT_TRUE(app.Open(path.string(), check));
    EventLog log;
    app.Updates().Register(&log);
    // Atomic, so that the count stays right even if progress lines are reported from another
    // thread than the one that waits.
    std::atomic<int> lines{0};
    int handled = 0;
    bool runningWhileHandled = false;
    // The first function receives progress lines, the second is called while waiting. The second
    // must deliver the posted updates itself, because the caller is blocked here and nothing else
    // in the test would pass them on to the log.
    ASSERT_TRUE(app.RunAnalysisAndWait([&lines](const ProgressLine&) { ++lines; },
                                       [&] {
                                           ++handled;
                                           runningWhileHandled = runningWhileHandled || app.IsAnalysisRunning();
                                           app.Updates().DeliverPosted();
                                       }));
    EXPECT_FALSE(app.IsAnalysisRunning());
    EXPECT_TRUE(app.HasAnalysisResults());
    EXPECT_GE(handled, 1);
    EXPECT_GT(lines.load(), 0);
    ASSERT_FALSE(log.events.empty());
    // Completion has to be the last event and must have been delivered before the call returns, so
    // that a design tool can read the results straight away.
    EXPECT_EQ(log.events.back(), EVENT_ANALYSISCOMPLETE);
    // This form takes a function that starts the run. When it returns false there is nothing to
    // wait for, and the call has to come back with false instead of waiting for an end that will
    // not come.
    EXPECT_FALSE(app.RunAnalysisAndWait([] { return false; }, [&] { ++handled; })) << "no run started";
    // The log is declared after the application and so is destroyed before it. Without this call
    // the application would still hold a pointer to a log that is gone.
    app.Updates().Deregister(&log);
    fs::remove(path);
}

// ---------------------------------------------------------------- start-up notice

TEST(StartupNotice, OnlyAnUnreachableFolderOfTheSettingsShowsIt)
{
    ScopedFakeServices services;
    EXPECT_FALSE(ShowNoWarrantyNoticeIfNeeded()) << "no folder set: no check";
    // The temporary folder is known to exist, so a setting that can be reached gives no notice.
    services.profile.WriteString("Settings", "Network Folder", fs::temp_directory_path().string());
    EXPECT_FALSE(ShowNoWarrantyNoticeIfNeeded());
    services.profile.WriteString("Settings", "Network Folder", "/nonexistent/quarb/network/folder");
    EXPECT_TRUE(ShowNoWarrantyNoticeIfNeeded());
    // Three calls were made and one text is expected, so this also shows that the first two put
    // nothing on the screen.
    EXPECT_EQ(services.messages.Texts(), std::vector<std::string>{kNoWarrantyNotice});
}

// The guard turns whatever a tool throws into a message and a false result, so an exception from a
// tool does not travel on into the code that called it.
TEST(ModelToolGuard, EachKindOfFailureIsShownAndNothingLeavesTheTool)
{
    // Longer than the 255 characters allowed for foreign messages, so that a cut text and a whole
    // one can be told apart.
    const std::string longText(300, 'x');
    struct Case {
        const char* name;
        std::function<bool()> work;
        std::string shown;
    };
    // The limit applies to the exception's own text and not to the prefix: of 300 characters 255
    // remain, and "Error - " is added in front. The program's own error type is not cut, so it
    // must be caught apart from other exceptions. An int has no message at all, which leaves the
    // fixed text.
    const Case cases[] = {
        {"a thrown text is shown whole", [&]() -> bool { throw CQuarbError(longText); }, "Error - " + longText},
        {"another exception's message is cut at 255 characters",
         [&]() -> bool { throw std::length_error(longText); }, "Error - " + longText.substr(0, 255)},
        {"anything else has the fixed text", []() -> bool { throw 42; },
         "An unexpected error occured. No specific information is available."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New fakes for each case, so the list compared below holds only the message of this one.
        ScopedFakeServices services;
        EXPECT_FALSE(RunModelTool(c.work));
        EXPECT_EQ(services.messages.Texts(), std::vector<std::string>{c.shown});
    }
    ScopedFakeServices services;
    // When nothing is thrown, the result of the work is passed on unchanged and no message
    // appears.
    EXPECT_TRUE(RunModelTool([] { return true; }));
    EXPECT_TRUE(services.messages.Texts().empty());
}

// A catalogue that fails while the splash screen is up: its message is kept for
// the caller to show after the splash, and none reaches the screen meanwhile.
TEST(StartupNotice, StartUpMessagesWaitForTheSplashToGo)
{
    ScopedFakeServices services;
    std::vector<std::string> kept;
    // The result is that of the function it runs, so the caller still learns that the start-up
    // failed although the message was held back.
    EXPECT_FALSE(RunKeepingMessages(
        [] {
            ShowMessage("Failed to load section database. Reinstall Quarb to correct.");
            return false;
        },
        kept));
    EXPECT_EQ(kept, std::vector<std::string>{"Failed to load section database. Reinstall Quarb to correct."});
    // The text was kept instead of shown, not as well as shown; otherwise the user would see it
    // twice, once behind the splash and once after it.
    EXPECT_TRUE(services.messages.Texts().empty());
    // Afterwards messages go to the screen again.
    ShowMessage("later");
    // The list holds only the later message, so the redirection ended with the call and the kept
    // text was not sent on by itself. Showing it is up to the caller.
    EXPECT_EQ(services.messages.Texts(), std::vector<std::string>{"later"});
    // Emptied so that the next check concerns only the second run and not the text left from the
    // first.
    kept.clear();
    EXPECT_TRUE(RunKeepingMessages([] { return true; }, kept));
    EXPECT_TRUE(kept.empty());
}
