/*
 * Edit requests are sent to a CModelFile, which keeps the text lines in lists and blocks and
 * rebuilds the attached CModelData from them. The tests load a small file, send one EditFileStruct
 * through the Document helper, then look at both the stored lines and the model. Many set ADF in
 * the model to 9.0 first: a rebuild reads it again from the file as 0.004, so the value tells
 * whether one took place. The rest covers how block numbers outside the range are treated, which
 * requests are refused, the record limit, the sharing of line memory and refused values.
 */
#include "model/Body.h"
#include "model/ModelData.h"
#include "model/ModelRecords.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

namespace {

// The two bodies have different joint counts, one for B1 and two for B2, so a test can tell whose
// lines ended up under which name. The comment after the height of leg A shows what a modified
// line loses.
const char kBase[] = "QUARB Input File - Version 9\n"
                     "ADF = 0.004\n"
                     "/ note\n"
                     "Load Case = LC1; Angle = 0; Vel = 0;\n"
                     "Insulator = I1\n"
                     "  Insulator Height = 1\n"
                     "Insulator = I2\n"
                     "  Insulator Height = 2\n"
                     "Body = B1;\n"
                     "Joint = 1; X = 0; Y = 0; Z = 0;\n"
                     "Body = B2;\n"
                     "Joint = 2; X = 0; Y = 0; Z = 1;\n"
                     "Joint = 3; X = 0; Y = 0; Z = 2;\n"
                     "Leg = A\n"
                     "  Leg Height = 10 / first\n"
                     "Leg = B\n"
                     "  Leg Height = 20\n"
                     "Leg = C\n"
                     "  Leg Height = 30\n";

// A freshly loaded file with its model and fake services; tests make a new one per case so that
// edits do not add up.
struct Document {
    Document()
    {
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // load is only reported and the test goes on.
        EXPECT_TRUE(file.LoadBytes(kBase, "base.quarb"));
    }
    StringList Lines() const
    {
        StringList out;
        file.GetAllLines(out);
        return out;
    }
    StringList LegNames() const
    {
        StringList names;
        // Legs are numbered from 1, so the loop runs up to and including the count; the same holds
        // for insulators and bodies.
        for (int i = 1; i <= model.LegCount(); ++i) names.push_back(model.GetLegName(static_cast<std::uint16_t>(i)));
        return names;
    }
    StringList InsulatorNames() const
    {
        StringList names;
        for (int i = 1; i <= model.InsulatorCount(); ++i)
            names.push_back(model.GetInsulatorName(static_cast<std::uint16_t>(i)));
        return names;
    }
    // Sends one request. Body, leg and insulator are numbers from 1, with 0 for not given, and the
    // selected legs are row numbers passed as text. The result is that of EditFile, which can be
    // true even when no line changed.
    bool Edit(EditOperation lineType, StringList lines, int body = 0, int leg = 0, int insulator = 0,
              StringList selected = {})
    {
        EditFileStruct edit;
        edit.LineType = lineType;
        edit.Lines = std::move(lines);
        edit.Body = body;
        edit.Leg = leg;
        edit.Insulator = insulator;
        edit.SelectedLegs = std::move(selected);
        return file.EditFile(&edit);
    }
    // Members are built in this order and destroyed in reverse: the fake services exist before the
    // model and the file and outlast both, and the model is there before the file takes its
    // address.
    ScopedFakeServices services;
    CModelData model;
    CModelFile file{&model};
};

} // namespace

// The number names the block after which the new one goes: 0 puts it first and 3 puts it last.
// Numbers outside 0 to 3 add nothing, yet the request still succeeds and the model is rebuilt.
TEST(ModelFileEdit, InsertedLegBlockPlacement)
{
    struct Case {
        int leg;
        StringList expected;
    };
    const Case cases[] = {
        {0, {"N", "A", "B", "C"}},
        {1, {"A", "N", "B", "C"}},
        {2, {"A", "B", "N", "C"}},
        {3, {"A", "B", "C", "N"}},
        {5, {"A", "B", "C"}},
        {-1, {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        Document doc;
        doc.model.ADF = 9.0; // shows whether the model was rebuilt
        EXPECT_TRUE(doc.Edit(EditOperation::InsertLegBlock, {"Leg = N", "  Leg Height = 5"}, 0, c.leg));
        EXPECT_EQ(doc.LegNames(), c.expected) << "Leg " << c.leg;
        EXPECT_EQ(doc.file.LegBlockCount(), static_cast<int>(c.expected.size()));
        EXPECT_DOUBLE_EQ(doc.model.ADF, 0.004) << "rebuilt even when nothing was added";
    }
}

// Unlike an insert, a paste with number 0 goes to the end, the same place as 3. Number 1 puts the
// whole group after A in its given order, and 4, past the last block, adds nothing.
TEST(ModelFileEdit, PastedLegBlocksKeepTheirOrder)
{
    const StringList pasted = {"Leg = X", "  Leg Height = 1", "Leg = Y", "LEG = not a block start", "Leg= neither",
                               "Leg = Z"};
    struct Case {
        int leg;
        StringList expected;
    };
    const Case cases[] = {
        {0, {"A", "B", "C", "X", "Y", "not a block start", "neither", "Z"}},
        {3, {"A", "B", "C", "X", "Y", "not a block start", "neither", "Z"}},
        {1, {"A", "X", "Y", "not a block start", "neither", "Z", "B", "C"}},
        {4, {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        Document doc;
        EXPECT_TRUE(doc.Edit(EditOperation::PasteLegBlocks, pasted, 0, c.leg));
        EXPECT_EQ(doc.LegNames(), c.expected) << "Leg " << c.leg;
        // Store blocks and model legs agree, so leg numbers name the same block.
        ASSERT_EQ(doc.file.LegBlockCount(), doc.model.LegCount()) << "Leg " << c.leg;
        // Comparing with this exact head works because the last block is Z or C in these cases,
        // and both are spelled "Leg = ".
        EXPECT_EQ(doc.file.GetLegBlockLines(doc.model.LegCount())->front(), "Leg = " + c.expected.back());
    }
    Document doc;
    doc.Edit(EditOperation::PasteLegBlocks, pasted, 0, 0);
    // The paste splits only at "Leg =" exactly; the store then starts a block at
    // every head line that the model counts as a leg.
    EXPECT_EQ(*doc.file.GetLegBlockLines(5), (StringList{"Leg = Y"}));
    EXPECT_EQ(*doc.file.GetLegBlockLines(6), (StringList{"LEG = not a block start"}));
    EXPECT_EQ(*doc.file.GetLegBlockLines(7), (StringList{"Leg= neither"}));
}

TEST(ModelFileEdit, ReplaceAndDeleteLegBlocks)
{
    {
        Document doc;
        EXPECT_TRUE(doc.Edit(EditOperation::ReplaceLegBlock, {"Leg = Q"}, 0, 2));
        EXPECT_EQ(doc.LegNames(), (StringList{"A", "Q", "C"}));
        // There is no fourth block, so nothing is replaced, but the request still counts as done.
        EXPECT_TRUE(doc.Edit(EditOperation::ReplaceLegBlock, {"Leg = R"}, 0, 4));
        EXPECT_EQ(doc.LegNames(), (StringList{"A", "Q", "C"}));
    }
    {
        Document doc;
        // The blocks are now A, B, C, D. Deleting 4 and then 2 leaves A and C; the other way
        // round, D would have moved to row 3 before row 4 was deleted. The entries 9 and x name no
        // block and are skipped.
        doc.Edit(EditOperation::InsertLegBlock, {"Leg = D"}, 0, 3);
        // Rows 2 and 4 selected: deleted from the last, so former block 3 becomes block 2.
        EXPECT_TRUE(doc.Edit(EditOperation::DeleteLegBlocks, {}, 0, 0, 0, {"2", "4", "9", "x"}));
        EXPECT_EQ(doc.LegNames(), (StringList{"A", "C"}));
    }
    {
        Document doc;
        // A row listed twice deletes its block once, and the selection order does not matter.
        EXPECT_TRUE(doc.Edit(EditOperation::DeleteLegBlocks, {}, 0, 0, 0, {"3", "1", "1"}));
        // Deleting row 1 a second time would have removed B, which moves up to that row.
        EXPECT_EQ(doc.LegNames(), (StringList{"B"}));
    }
}

// The given values go into the selected blocks only, so B stays as it was. Keys match without
// regard to case and are written in their standard spelling with two blanks before them. A value
// the block lacks is added as a new line.
TEST(ModelFileEdit, ModifyLegBlocks)
{
    Document doc;
    EXPECT_TRUE(
        doc.Edit(EditOperation::ModifyLegBlocks, {"LEG HEIGHT = 50", "Leg Stub Height = 4"}, 0, 0, 0, {"1", "3"}));
    // The whole line is rewritten, so the comment "/ first" that followed the old height is gone.
    EXPECT_EQ(*doc.file.GetLegBlockLines(1), (StringList{"Leg = A", "  Leg Height = 50", "  Leg Stub Height = 4"}));
    EXPECT_EQ(*doc.file.GetLegBlockLines(2), (StringList{"Leg = B", "  Leg Height = 20"}));
    EXPECT_EQ(*doc.file.GetLegBlockLines(3), (StringList{"Leg = C", "  Leg Height = 50", "  Leg Stub Height = 4"}));
    EXPECT_DOUBLE_EQ(doc.model.GetLeg(1)->Height, 50.0);
    EXPECT_DOUBLE_EQ(doc.model.GetLeg(3)->StubHeight, 4.0);

    StringList block = {"Leg = A", "\t Leg Height = 1"};
    // The head line can be replaced too and gets no indent, while the height line loses its tab
    // and is indented by two blanks.
    EXPECT_TRUE(ReplaceLegBlockValue(block, "leg = Z"));
    EXPECT_TRUE(ReplaceLegBlockValue(block, "leg height=2"));
    EXPECT_EQ(block, (StringList{"Leg = Z", "  Leg Height = 2"}));
    // A key the function does not take returns false, so a caller can tell that no value was set.
    EXPECT_FALSE(ReplaceLegBlockValue(block, "Leg Comment = x"));
}

// Insulators treat numbers past the end differently from legs: an insert at 7 and a replace at 5
// both append the new block, where a leg request would change nothing. Deleting number 3 of two
// still does nothing.
TEST(ModelFileEdit, InsulatorBlocks)
{
    struct Case {
        EditOperation type;
        int insulator;
        StringList expected;
    };
    const Case cases[] = {
        {EditOperation::InsertInsulator, 0, {"N", "I1", "I2"}},
        {EditOperation::InsertInsulator, 1, {"I1", "N", "I2"}},
        {EditOperation::InsertInsulator, 2, {"I1", "I2", "N"}},
        {EditOperation::InsertInsulator, 7, {"I1", "I2", "N"}},
        {EditOperation::ReplaceInsulator, 1, {"N", "I2"}},
        {EditOperation::ReplaceInsulator, 5, {"I1", "I2", "N"}},
        {EditOperation::DeleteInsulator, 2, {"I1"}},
        {EditOperation::DeleteInsulator, 3, {"I1", "I2"}},
    };
    for (const Case& c : cases) {
        Document doc;
        // The delete cases receive the new lines as well, and the expected names show that they
        // are not used there.
        EXPECT_TRUE(doc.Edit(c.type, {"Insulator = N", "  Insulator Height = 9"}, 0, 0, c.insulator));
        EXPECT_EQ(doc.InsulatorNames(), c.expected) << static_cast<int>(c.type) << " " << c.insulator;
    }
    Document doc;
    doc.Edit(EditOperation::ReplaceInsulator, {"Insulator = N", "  Insulator Height = 9"}, 0, 0, 1);
    StringList lines;
    doc.file.GetInsulatorLines(1, lines);
    EXPECT_EQ(lines, (StringList{"Insulator = N", "  Insulator Height = 9"}));
}

TEST(ModelFileEdit, BodySets)
{
    {
        // Joint counts prove that the lines moved with the names: B2 brings its two joints to
        // place 1, and B1 its single joint to place 3.
        Document doc;
        // Swap: each body keeps its own lines; a line that names no body makes an empty one.
        EXPECT_TRUE(doc.Edit(EditOperation::BodyOrder, {"Body = B2;", "Body = New;", "Body = B1;"}));
        EXPECT_EQ(doc.model.GetBodyName(1), "B2");
        EXPECT_EQ(doc.model.Bodies.Get(1)->JointCount(), 2);
        EXPECT_EQ(doc.model.Bodies.Get(2)->JointCount(), 0);
        EXPECT_EQ(doc.model.GetBodyName(3), "B1");
        EXPECT_EQ(doc.model.Bodies.Get(3)->JointCount(), 1);
    }
    {
        Document doc;
        // Only the first line is used, as the new head of body 2; its joints are not part of the
        // request.
        EXPECT_TRUE(doc.Edit(EditOperation::BodyLine, {"Body = Renamed;", "ignored"}, 2));
        EXPECT_EQ(doc.model.GetBodyName(2), "Renamed");
        // The body to remove is picked by its line, not by a number, so the renamed body 2 becomes
        // body 1.
        EXPECT_TRUE(doc.Edit(EditOperation::DeleteBodies, {"Body = B1;"}));
        EXPECT_EQ(doc.model.BodyCount(), 1);
        EXPECT_EQ(doc.model.GetBodyName(1), "Renamed");
    }
    {
        Document doc;
        // Heads are given out in order to the existing bodies; the third line has no body to go to
        // and is dropped, so the count stays 2.
        EXPECT_TRUE(doc.Edit(EditOperation::BodyLines, {"Body = X;", "Body = Y;", "Body = Z;"}));
        EXPECT_EQ(doc.model.GetBodyName(2), "Y");
        EXPECT_EQ(doc.model.BodyCount(), 2);
        // The reverse of a delete: bodies that are not listed go. Two joints show that the one
        // left is the former B2.
        EXPECT_TRUE(doc.Edit(EditOperation::KeepBodies, {"Body = Y;"}));
        EXPECT_EQ(doc.model.BodyCount(), 1);
        EXPECT_EQ(doc.model.Bodies.Get(1)->JointCount(), 2);
    }
}

// Unlike an out-of-range leg number, these requests return false, and they do so before a line is
// changed or the model is rebuilt.
TEST(ModelFileEdit, MalformedRequestsChangeNothing)
{
    struct Case {
        EditOperation type;
        StringList lines;
    };
    const Case cases[] = {
        {EditOperation::BodyOrder, {"Body = B1;", "Body = B1;"}}, // one body set in two places
        {EditOperation::BodyLine, {}},                            // no BODY line
        {EditOperation::BodyLines, {"Body = X;"}},                // fewer lines than body sets
    };
    for (const Case& c : cases) {
        Document doc;
        const StringList before = doc.Lines();
        doc.model.ADF = 9.0;
        // Body number 1 is valid, so the refusal comes from the lines and not from the body.
        EXPECT_FALSE(doc.Edit(c.type, c.lines, 1)) << static_cast<int>(c.type);
        EXPECT_EQ(doc.Lines(), before) << static_cast<int>(c.type);
        EXPECT_DOUBLE_EQ(doc.model.ADF, 9.0) << "not rebuilt";
    }
}

// An edit of one of these lists replaces it as a whole: what is sent is what the list holds
// afterwards. That goes for the delete codes too, so a caller sends the lines that remain, not the
// ones to remove.
TEST(ModelFileEdit, ElementAndGeneralLists)
{
    struct Case {
        EditOperation type;
        // The body number sent with the request; 0 for lists that belong to the file as a whole.
        int body;
        // The number of the list within its body or within the general part, as GetFileStrings
        // takes it.
        int section;
        // Where the result is read back; in these rows it equals the body number, with 0 for the
        // general part.
        int config;
    };
    // One code of each family per list: add/edit, delete, bulk modify.
    const Case cases[] = {
        {EditOperation::Joints, 2, 11, 2},
        {EditOperation::DeleteJoints, 1, 11, 1},
        {EditOperation::ModifyJoints, 2, 11, 2},
        {EditOperation::WireAttachments, 1, 12, 1},
        {EditOperation::Members, 1, 13, 1},
        {EditOperation::Plates, 1, 14, 1},
        {EditOperation::MemberGroupsConnections, 1, 15, 1},
        {EditOperation::ModifyMemberGroups, 1, 15, 1},
        {EditOperation::Supports, 1, 25, 1},
        {EditOperation::Ladders, 1, 23, 1},
        {EditOperation::Platforms, 1, 24, 1},
        {EditOperation::JointLoads, 1, 26, 1},
        {EditOperation::VStringLoads, 1, 27, 1},
        {EditOperation::WireLoads, 1, 28, 1},
        {EditOperation::WindPanels, 1, 22, 1},
        {EditOperation::DeleteWindPanels, 1, 22, 1},
        {EditOperation::ModifyWindPanels, 1, 22, 1},
        {EditOperation::Options, 0, 1, 0},
        {EditOperation::LoadCases, 0, 3, 0},
        {EditOperation::DeleteLoadCases, 0, 3, 0},
        {EditOperation::ModifyLoadCases, 0, 3, 0},
        {EditOperation::Sections, 0, 5, 0},
        {EditOperation::DeleteSections, 0, 5, 0},
        {EditOperation::Materials, 0, 4, 0},
        {EditOperation::DeleteMaterials, 0, 4, 0},
        {EditOperation::Configurations, 0, 64, 0},
        {EditOperation::DeleteComponentConfigurations, 0, 64, 0},
        {EditOperation::DeleteConfigurations, 0, 64, 0},
    };
    for (const Case& c : cases) {
        Document doc;
        // These lines are not valid records, yet they are stored as they are and the edit
        // succeeds, so a list keeps text that the model cannot use.
        const StringList lines = {"line one", "line two"};
        EXPECT_TRUE(doc.Edit(c.type, lines, c.body)) << static_cast<int>(c.type);
        StringList got;
        doc.file.GetFileStrings(c.config, c.section, got);
        EXPECT_EQ(got, lines) << static_cast<int>(c.type);
    }
    // A body number out of range changes no list, but the model is rebuilt.
    Document doc;
    const StringList before = doc.Lines();
    doc.model.ADF = 9.0;
    // The file has two bodies, so 3 is the first number past the end.
    EXPECT_TRUE(doc.Edit(EditOperation::Joints, {"Joint = 7;"}, 3));
    EXPECT_EQ(doc.Lines(), before);
    EXPECT_DOUBLE_EQ(doc.model.ADF, 0.004);
}

// Comments do not affect the model, so storing them needs no rebuild. Codes without an action,
// even one past the last, also return true and leave the model alone.
TEST(ModelFileEdit, CommentsOnlyAndEmptyCodesRebuildNothing)
{
    for (const EditOperation type : {EditOperation::Comments, EditOperation::Unused19, EditOperation::ModifyInsulators,
                                     EditOperation{1}, EditOperation{73}}) { // 73: past the last code
        Document doc;
        doc.model.ADF = 9.0;
        EXPECT_TRUE(doc.Edit(type, {"/ new comment"}));
        EXPECT_DOUBLE_EQ(doc.model.ADF, 9.0) << static_cast<int>(type);
    }
    Document doc;
    doc.model.ADF = 9.0;
    EXPECT_TRUE(doc.Edit(EditOperation::RebuildOnly, {}));
    EXPECT_DOUBLE_EQ(doc.model.ADF, 0.004);
    // The new comments replace the old list, so the "/ note" of the loaded file is gone.
    doc.Edit(EditOperation::Comments, {"/ a", "/ b"});
    StringList comments;
    doc.file.GetFileStrings(0, 2, comments);
    EXPECT_EQ(comments, (StringList{"/ a", "/ b"}));
}

// The given lines are sorted into the store like a loaded file, but need no version line. ADF
// stands last but one in the input and comes out first, because general lines precede the bodies,
// and leg blocks follow them.
TEST(ModelFileEdit, WholeFileReplace)
{
    Document doc;
    const StringList lines = {"Body = Z;", "Joint = 5; X = 0; Y = 0; Z = 0;", "ADF = 0.01", "Leg = L"};
    EXPECT_TRUE(doc.Edit(EditOperation::ReplaceFile, lines));
    EXPECT_EQ(doc.Lines(), (StringList{"ADF = 0.01", "Body = Z;", "Joint = 5; X = 0; Y = 0; Z = 0;", "Leg = L"}));
    EXPECT_EQ(doc.model.BodyCount(), 1);
    EXPECT_DOUBLE_EQ(doc.model.ADF, 0.01);

    // Lines that cannot be filed leave the store and the model as they were.
    Document bad;
    const StringList before = bad.Lines();
    // A joint needs a body line before it; with none, the whole replacement is refused and the
    // three legs of the old content are still there.
    EXPECT_FALSE(bad.Edit(EditOperation::ReplaceFile, {"Joint = 1;"}));
    EXPECT_EQ(bad.Lines(), before);
    EXPECT_EQ(bad.model.LegCount(), 3);
    EXPECT_DOUBLE_EQ(bad.model.ADF, 0.004);
}

// 65,535 is the largest value of the 16-bit numbers used to address records, so one more could not
// be reached by number. The limit holds for loading and for editing.
TEST(ModelFileEdit, RecordCountsStopAt65535)
{
    ScopedFakeServices services;
    CModelData model;
    CModelFile file(&model);
    std::string text = "QUARB Input File - Version 9";
    for (int i = 0; i < 65536; ++i) text += "\nComponent Configuration = C";
    EXPECT_FALSE(file.LoadBytes(text, "many.quarb"));
    // Stops here if the message count is wrong, because the next checks index the first message.
    ASSERT_EQ(services.messages.shown.size(), 1u);
    EXPECT_NE(services.messages.shown[0].text.find("more than 65,535 component configuration"), std::string::npos);
    EXPECT_NE(services.messages.shown[0].text.find("line 65537"), std::string::npos);
    // A load that fails on the last record leaves none of the earlier ones in the model.
    EXPECT_EQ(model.ComponentConfigurationCount(), 0);

    // An edit that would pass the limit is refused and changes nothing.
    ASSERT_TRUE(file.LoadBytes("QUARB Input File - Version 9\nComponent Configuration = A", "one.quarb"));
    EditFileStruct edit;
    edit.LineType = EditOperation::Configurations;
    edit.Lines.assign(65536, "Component Configuration = C");
    EXPECT_FALSE(file.EditFile(&edit));
    EXPECT_EQ(model.ComponentConfigurationCount(), 1);
    EXPECT_EQ(file.ComponentConfigurationLineCount(), 1);
    // Exactly the limit is still accepted, so the refusal begins at one more.
    edit.Lines.resize(65535);
    EXPECT_TRUE(file.EditFile(&edit));
    EXPECT_EQ(model.ComponentConfigurationCount(), 65535);
}

// A record's SourceLine is a view of the stored line, not a copy of its text. The test compares
// addresses to prove it, and checks that an edit puts new text only where a line has changed.
TEST(ModelFileEdit, RecordsShareTheStoredLinesAndAnEditKeepsTheLinesItLeavesAlone)
{
    Document doc;
    const auto sameBytes = [&doc](int b, const SharedLineList& lines) {
        const CBody* body = doc.model.Bodies.Get(b);
        // Inside a lambda this leaves only the lambda, but that is enough to keep the loop from
        // indexing past the end of lines.
        ASSERT_EQ(static_cast<std::size_t>(body->JointCount()), lines.size());
        std::size_t i = 0;
        for (const auto& joint : body->Joints) {
            EXPECT_EQ(joint->SourceLine, lines[i]);
            // Equal text would also hold for a copy; equal addresses show that both refer to the
            // same bytes.
            EXPECT_EQ(joint->SourceLine.data(), lines[i].data()) << "joint " << joint->Joint;
            ++i;
        }
    };
    // A copy of the list, kept over the edits below, so its lines hold on to their memory after
    // the store has moved on and the addresses compared later still mean something.
    const SharedLineList read = *doc.file.GetBodyData(2)->List(11);
    ASSERT_EQ(read.size(), 2u);
    sameBytes(2, read);

    ASSERT_TRUE(doc.Edit(EditOperation::Joints,
                         {"Joint = 2; X = 0; Y = 0; Z = 1;", "Joint = 3; X = 5; Y = 0; Z = 2;",
                          "Joint = 4; X = 1; Y = 1; Z = 1;"},
                         2));
    const SharedLineList edited = *doc.file.GetBodyData(2)->List(11);
    ASSERT_EQ(edited.size(), 3u);
    EXPECT_EQ(edited[0].data(), read[0].data()); // unchanged: still the file's bytes
    EXPECT_EQ(edited[1], "Joint = 3; X = 5; Y = 0; Z = 2;");
    EXPECT_EQ(edited[2], "Joint = 4; X = 1; Y = 1; Z = 1;");
    sameBytes(2, edited);
    EXPECT_DOUBLE_EQ(doc.model.Bodies.Get(2)->GetJoint(3)->X, 5.0);
    // The joint is the thirteenth line of the loaded text but the twelfth here, so the index is
    // 11.
    EXPECT_EQ(doc.Lines()[11], "Joint = 3; X = 5; Y = 0; Z = 2;");

    // The whole file replaced, then emptied: lines held elsewhere keep their text.
    StringList all = doc.Lines();
    // Sending back the file's own lines must give the same lines in the same order, and the
    // rebuilt records must again share memory with the new store.
    ASSERT_TRUE(doc.Edit(EditOperation::ReplaceFile, all));
    EXPECT_EQ(doc.Lines(), all);
    sameBytes(2, *doc.file.GetBodyData(2)->List(11));
    doc.file.Clear();
    EXPECT_EQ(read[1], "Joint = 3; X = 0; Y = 0; Z = 2;");
    EXPECT_EQ(edited[1], "Joint = 3; X = 5; Y = 0; Z = 2;");
}

// A rebuild reads a line it read before without testing it again, but what the
// test found stays: the line of a list the edit did not touch is still read without
// its refused value, a line an edit writes anew is tested, and a mended line is read
// whole.
TEST(ModelFileEdit, ARebuildKeepsLeavingOutTheValuesTheInputCheckRefuses)
{
    Document doc;
    // Returns a copy of the list as it stands at the call, so it has to be called again after an
    // edit.
    const auto refused = [&doc] { return doc.model.RefusedValueLines; };
    ASSERT_TRUE(doc.Edit(EditOperation::Joints, {"Joint = 2; X = 0; Y = 0; Z = 1;", "Joint = 3; X = nan; Y = 0; Z = 2;"}, 2));
    // The list holds the full text of the line, not just the value that was refused.
    EXPECT_EQ(refused(), StringList{"Joint = 3; X = nan; Y = 0; Z = 2;"});
    EXPECT_TRUE(IsMissing(doc.model.Bodies.Get(2)->GetJoint(3)->X));
    // An edit of another body's list, an option, an undo-like put-back: read again, still left out.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(doc.Edit(EditOperation::Joints, {"Joint = 1; X = 0; Y = 0; Z = 5;"}, 1));
        EXPECT_EQ(refused(), StringList{"Joint = 3; X = nan; Y = 0; Z = 2;"}) << round;
        EXPECT_TRUE(IsMissing(doc.model.Bodies.Get(2)->GetJoint(3)->X)) << round;
        ASSERT_TRUE(doc.Edit(EditOperation::Options, {"ADF = 0.005"}));
        EXPECT_EQ(refused(), StringList{"Joint = 3; X = nan; Y = 0; Z = 2;"}) << round;
        EXPECT_TRUE(IsMissing(doc.model.Bodies.Get(2)->GetJoint(3)->X)) << round;
        // The neighbour in the same list keeps its values; only the refused X is missing.
        EXPECT_DOUBLE_EQ(doc.model.Bodies.Get(2)->GetJoint(2)->Z, 1.0);
    }
    // Mended, the line is read whole and listed no more.
    ASSERT_TRUE(doc.Edit(EditOperation::Joints, {"Joint = 2; X = 0; Y = 0; Z = 1;", "Joint = 3; X = 4; Y = 0; Z = 2;"}, 2));
    // An empty list shows that a rebuild starts it afresh and does not add to the old one.
    EXPECT_TRUE(refused().empty());
    EXPECT_DOUBLE_EQ(doc.model.Bodies.Get(2)->GetJoint(3)->X, 4.0);
    // And a value refused anew in the same place is found again.
    ASSERT_TRUE(doc.Edit(EditOperation::Joints, {"Joint = 2; X = 0; Y = 0; Z = 1;", "Joint = 3; X = 2e6; Y = 0; Z = 2;"}, 2));
    // The number 2e6 can be read, unlike nan, so the check also refuses proper numbers, and the
    // outcome is the same: the line is listed and X is missing.
    EXPECT_EQ(refused(), StringList{"Joint = 3; X = 2e6; Y = 0; Z = 2;"});
    EXPECT_TRUE(IsMissing(doc.model.Bodies.Get(2)->GetJoint(3)->X));
}
