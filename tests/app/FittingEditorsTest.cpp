// The ladder, platform and insulator record dialogs without their windows:
// the lines they write (commas without blanks, empty elements, the railing's
// letter, the insulator block), what an added record starts from, the picks,
// the refusals with their fields, the insulator's sketch as a display list and
// the records of the sample towers read back unchanged through the model's reader.
#include "leg/InsulatorEditor.h"
#include "records/RecordDialog.h"
#include "records/RecordTables.h"
#include "model/Insulator.h"
#include "modelfile/LadderPlatformRecords.h"
#include "modelfile/LineKinds.h"
#include "view/RecordPictures.h"

#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

class RecordingInsertTarget : public IRecordInsertTarget {
public:
    void InsertRecord(int lineType, const StringList& lines) override { inserted.push_back({lineType, lines}); }
    std::vector<std::pair<int, StringList>> inserted;
};

StringList ExampleLines(const char* name)
{
    std::ifstream in(std::string(QUARB_EXAMPLES_DIR) + "/" + name);
    StringList lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The blocks of one kind ("Insulator = " and its sub-lines) of a file's lines.
std::vector<StringList> Blocks(const StringList& lines, int head, int first, int last)
{
    std::vector<StringList> blocks;
    for (const std::string& line : lines) {
        const int kind = ClassifyLine(line);
        if (kind == head) blocks.push_back({line});
        else if (!blocks.empty() && kind >= first && kind <= last) blocks.back().push_back(line);
        else if (!blocks.empty() && kind != head) blocks.push_back({});  // ends the block
    }
    std::erase_if(blocks, [](const StringList& b) { return b.empty(); });
    return blocks;
}

std::string Lines(const StringList& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

} // namespace

TEST(LadderPlatformDialogs, LinesAsTypedWithEmptyElementsAndTheRailingLetter)
{
    ScopedFakeServices services;
    struct Case {
        int lineType;
        bool edit;
        std::string line;                  // the selected or edited record
        std::vector<std::pair<int, std::string>> typed;  // field, text
        std::string written;
    };
    const Case cases[] = {
        // Edited unchanged: the line as it stood, its blanks and comment too.
        {33, true, "Ladder = 101, 102, 30, 45;", {}, "Ladder = 101, 102, 30, 45;"},
        {33, true, "Ladder = 1, 2, 25, 0; /north face", {}, "Ladder = 1, 2, 25, 0; /north face"},
        {34, true, "Platform = 7, 8, 35, N; /deck", {}, "Platform = 7, 8, 35, N; /deck"},
        // Added with nothing selected: only the joints typed.
        {33, false, "", {{0, "5"}, {1, "6"}}, "Ladder = 5,6;"},
        {34, false, "", {{0, "5"}, {1, "6"}}, "Platform = 5,6,,Y;"},
        // An empty weight stays an empty element before a later one.
        {33, false, "", {{0, "12"}, {1, "13"}, {3, "30"}}, "Ladder = 12,13,,30;"},
        // Added from a selected record: its weight and orientation, new joints, not its comment.
        {33, false, "Ladder = 3, 4, 30, 45; /old", {{0, "12"}, {1, "13"}}, "Ladder = 12,13,30,45;"},
        // The railing: missing or "y" means a railing, anything else none. Left
        // alone it stays as written; set, it is written upper case in its place.
        {34, true, "Platform = 1, 2, 10;", {}, "Platform = 1, 2, 10;"},
        {34, true, "Platform = 1, 2, 10, y;", {}, "Platform = 1, 2, 10, y;"},
        {34, true, "Platform = 1, 2, 10, X;", {}, "Platform = 1, 2, 10, X;"},
        {34, true, "Platform = 1, 2, 10, N;", {{3, "1"}}, "Platform = 1, 2, 10, Y;"},
        {34, true, "Platform = 1, 2, 10, X;", {{3, "0"}, {2, "12"}}, "Platform = 1, 2, 12, X;"},
    };
    for (const Case& c : cases) {
        CRecordDialogPresenter host(c.lineType, c.edit, c.line.empty() ? StringList{} : StringList{c.line});
        ASSERT_TRUE(host.HasChild()) << c.lineType;
        if (!c.edit) {
            EXPECT_EQ(host.Form().Text(0), "");
            EXPECT_EQ(host.Form().Text(1), "");
        }
        for (const auto& [field, text] : c.typed) host.Form().SetText(static_cast<std::size_t>(field), text);
        ASSERT_EQ(host.Ok(), CRecordDialogPresenter::Outcome::Ok) << c.line;
        EXPECT_EQ(host.Lines(), StringList{c.written}) << c.line;
    }
    EXPECT_TRUE(services.messages.Texts().empty());
}

TEST(LadderPlatformDialogs, CaptionsInsertPicksAndRefusals)
{
    ScopedFakeServices services;
    EXPECT_EQ(CRecordDialogPresenter(33, true, {}).Caption(), "Edit Ladder");
    EXPECT_EQ(CRecordDialogPresenter(34, false, {}).Caption(), "Add Platform");
    EXPECT_TRUE(CRecordDialogPresenter(34, false, {}).ShowsInsert());
    EXPECT_FALSE(CRecordDialogPresenter(33, true, {}).ShowsInsert());

    // Picks: the focused joint field, else Jnt1; the focus moves on and comes round.
    CRecordDialogPresenter ladder(33, false, {"Ladder = 1, 2, 30, 45;"});
    EXPECT_EQ(ladder.Pick(101, 2), 1);  // focus in Unit weight: into Jnt1, focus to Jnt2
    EXPECT_EQ(ladder.Pick(102, 1), 0);  // then Jnt2, focus back to Jnt1
    EXPECT_EQ(ladder.Form().Text(0), "101");
    EXPECT_EQ(ladder.Form().Text(1), "102");
    EXPECT_EQ(ladder.Pick(103, 0), 1);  // a third pick starts again at Jnt1
    EXPECT_EQ(ladder.Form().Text(0), "103");

    // Insert: the line goes to the pane, the joints are emptied, the weight stays.
    RecordingInsertTarget target;
    CRecordDialogPresenter platform(34, false, {"Platform = 1, 2, 40, N;"}, {}, &target);
    platform.Form().SetText(0, "5");
    platform.Form().SetText(1, "6");
    EXPECT_FALSE(platform.Insert());
    ASSERT_EQ(target.inserted.size(), 1u);
    EXPECT_EQ(target.inserted[0], (std::pair<int, StringList>{34, {"Platform = 5,6,40,N;"}}));
    EXPECT_EQ(platform.InsertFocus(), 0);
    EXPECT_EQ(platform.Form().Text(0), "");
    EXPECT_EQ(platform.Form().Text(2), "40");

    // Refusals in table order, with their fields.
    struct Refused {
        int lineType;
        std::vector<std::string> texts;
        int field;
        std::string message;
    };
    const Refused refused[] = {
        {33, {"", "2", "", ""}, 0, "Please enter a valid joint"},
        {33, {"1", "70000", "", ""}, 1, "Please enter an integer between 1 and 65000"},
        {33, {"1", "2", "abc", ""}, 2, "Please enter a valid number."},
        {33, {"1", "2", "1234567890123456", ""}, 2, "Please enter a maximum of 15 characters."},
        {33, {"1", "2", "", "-10"}, 3, "Please enter a non-negative number."},
        {34, {"1", "2", "-1"}, 2, "Please enter a non-negative number."},
        {33, {"1", "2", "25;", ""}, 2, "Please enter a valid number."},
    };
    for (const Refused& r : refused) {
        CRecordDialogPresenter host(r.lineType, false, {});
        for (std::size_t i = 0; i < r.texts.size(); ++i) host.Form().SetText(i, r.texts[i]);
        EXPECT_EQ(host.Ok(), CRecordDialogPresenter::Outcome::Stay);
        const FormRefusal refusal = host.Form().Validate();
        EXPECT_EQ(refusal.field, r.field) << r.message;
        EXPECT_EQ(refusal.message, r.message);
    }
    // Zero and empty orientations pass.
    for (const char* orientation : {"0", ""}) {
        CRecordDialogPresenter host(33, false, {});
        host.Form().SetText(0, "1");
        host.Form().SetText(1, "2");
        host.Form().SetText(3, orientation);
        EXPECT_EQ(host.Ok(), CRecordDialogPresenter::Outcome::Ok) << orientation;
    }
}

TEST(LadderPlatformDialogs, PicturesFollowTheOrientationField)
{
    CRecordDialogPresenter ladder(33, true, {"Ladder = 1, 2;"});
    EXPECT_EQ(ladder.Form().Picture(), kLadderPicture);
    ladder.Form().SetFocusedField(3);
    EXPECT_EQ(ladder.Form().Picture(), kLadderOrientationPicture);
    ladder.Form().SetFocusedField(2);
    EXPECT_EQ(ladder.Form().Picture(), kLadderPicture);
    CRecordDialogPresenter platform(34, true, {"Platform = 1, 2;"});
    platform.Form().SetFocusedField(2);
    EXPECT_EQ(platform.Form().Picture(), kPlatformPicture);
    for (int id : {kLadderPicture, kLadderOrientationPicture, kPlatformPicture, kLegExtensionPicture}) {
        ProgramPicture picture;
        EXPECT_TRUE(GetRecordPicture(id, picture)) << id;
        EXPECT_GT(picture.drawing.items.size(), 3u) << id;
    }
}

TEST(LadderPlatformDialogs, SampleRecordsReadBackTheSame)
{
    ScopedFakeServices services;
    int seen = 0;
    for (const char* file : {"suspension-tower.quarb", "frame-model.quarb"}) {
        for (const std::string& line : ExampleLines(file)) {
            const int kind = ClassifyLine(line);
            if (kind != kSectionLadder && kind != kSectionPlatform) continue;
            ++seen;
            const int lineType = kind == kSectionLadder ? 33 : 34;
            CRecordDialogPresenter host(lineType, true, {line});
            ASSERT_EQ(host.Ok(), CRecordDialogPresenter::Outcome::Ok) << line;
            ASSERT_EQ(host.Lines().size(), 1u);
            const std::string& written = host.Lines()[0];
            if (lineType == 33) {
                const auto before = ParseLadderLine(line), after = ParseLadderLine(written);
                EXPECT_EQ(std::tie(before->Jnt1, before->Jnt2, before->UnitWeight, before->Orientation),
                          std::tie(after->Jnt1, after->Jnt2, after->UnitWeight, after->Orientation))
                    << written;
            } else {
                const auto before = ParsePlatformLine(line), after = ParsePlatformLine(written);
                EXPECT_EQ(std::tie(before->Jnt1, before->Jnt2, before->UnitWeight, before->Railing),
                          std::tie(after->Jnt1, after->Jnt2, after->UnitWeight, after->Railing))
                    << written;
            }
        }
    }
    EXPECT_GE(seen, 3);
}

// ---------------------------------------------------------------- insulator

TEST(InsulatorEditor, BlockAsWrittenAndWhatAnAddStartsFrom)
{
    ScopedFakeServices services;
    const StringList block = {"Insulator = V1",
                              "  Insulator IsIString = 0",
                              "  Insulator VString Angle = 30",
                              "  Insulator Height = 10.123456789",
                              "  Insulator Sub = 1.23456789, 9, -3",
                              "  Insulator Grading Ring = 0, -1.5, 24, 0, 1.5, 24",
                              "  Insulator Comment = twin"};
    const CInsulator source = InsulatorFromBlock(block);
    CInsulatorEditorPresenter edit(true, &source);
    EXPECT_EQ(edit.Caption(), "Edit Insulator");
    EXPECT_TRUE(edit.AngleEnabled());
    // Unchanged, every digit comes back: the height as stored, the rows with 12 digits.
    EXPECT_FALSE(edit.Ok());
    EXPECT_EQ(Lines(edit.Lines()), Lines(block));
    EXPECT_EQ(edit.Cell(CInsulatorEditorPresenter::Rows::SubConductors, 0, 1), "1.23457");
    EXPECT_EQ(edit.Cell(CInsulatorEditorPresenter::Rows::Segments, 0, 0), "1");

    // Adding from it copies everything but the label.
    CInsulatorEditorPresenter add(false, &source);
    EXPECT_EQ(add.Caption(), "Add Insulator");
    EXPECT_EQ(add.Form().Text(CInsulatorEditorPresenter::kLabel), "");
    EXPECT_EQ(add.RowCount(CInsulatorEditorPresenter::Rows::SubConductors), 1);
    EXPECT_EQ(add.Form().Text(CInsulatorEditorPresenter::kHeight), "10.123456789");

    // Adding with nothing selected: an I-string, angle disabled, height 0, no rows.
    CInsulatorEditorPresenter fresh(false, nullptr);
    EXPECT_FALSE(fresh.AngleEnabled());
    EXPECT_EQ(fresh.Form().Text(CInsulatorEditorPresenter::kHeight), "0");
    fresh.Form().SetText(CInsulatorEditorPresenter::kLabel, "I2");
    fresh.Form().SetText(CInsulatorEditorPresenter::kHeight, "12:6");
    // The sketch draws the height as typed in feet and inches, before OK.
    fresh.SyncFromForm();
    EXPECT_DOUBLE_EQ(fresh.Insulator().Height, 12.5);
    fresh.AddRow(CInsulatorEditorPresenter::Rows::SubConductors, {"1.5", "9", "-3"});
    EXPECT_FALSE(fresh.Ok());
    // 12:6 becomes 12.5; an I-string keeps its (empty) angle line.
    EXPECT_EQ(Lines(fresh.Lines()), Lines({"Insulator = I2", "  Insulator IsIString = 1", "  Insulator VString Angle = ",
                                           "  Insulator Height = 12.5", "  Insulator Sub = 1.5, 9, -3",
                                           "  Insulator Comment = "}));
}

TEST(InsulatorEditor, RefusalsInOrderWithTheirFields)
{
    ScopedFakeServices services;
    using P = CInsulatorEditorPresenter;
    struct Case {
        std::string label, kind, angle, height, comment;
        int field;
        std::string message;
    };
    const Case cases[] = {
        {"", "I-String", "", "10", "", P::kLabel, "Please enter a valid label"},
        {std::string(41, 'a'), "I-String", "", "10", "", P::kLabel, "Please enter a maximum of 40 characters."},
        {"A;B", "I-String", "", "10", "", P::kLabel, "Label may not hold \";\"."},
        {"V", "V-String", "5", "10", "", P::kAngle, "Please enter a value greater than or equal to 10.000000."},
        {"V", "V-String", "85", "10", "", P::kAngle, "Please enter a value less than or equal to 80.000000."},
        {"V", "V-String", "0", "10", "", P::kAngle, "Please enter a non-zero number."},
        {"V", "V-String", "-5", "10", "", P::kAngle, "Please enter a non-negative number."},
        {"V", "V-String", "", "", "", P::kHeight, "Please enter a value"},
        {"V", "V-String", "", "-1", "", P::kHeight, "Please enter a non-negative number."},
        {"V", "V-String", "", "1", std::string(41, 'c'), P::kComment, "Please enter a maximum of 40 characters."},
        {"V", "V-String", "", "1", "a;b", P::kComment, "Comment may not hold \";\"."},
    };
    for (const Case& c : cases) {
        P editor(false, nullptr);
        editor.Form().SetText(P::kLabel, c.label);
        editor.Form().SetText(P::kStringKind, c.kind);
        editor.Form().SetText(P::kAngle, c.angle);
        editor.Form().SetText(P::kHeight, c.height);
        editor.Form().SetText(P::kComment, c.comment);
        const FormRefusal refusal = editor.Ok();
        EXPECT_EQ(refusal.field, c.field) << c.message;
        EXPECT_EQ(refusal.message, c.message);
    }
    // Accepted: an empty V angle, the angle of an I-string is not looked at for its range,
    // a height of 0.
    for (const auto& [kind, angle] : {std::pair{"V-String", ""}, std::pair{"I-String", "5"}}) {
        P editor(false, nullptr);
        editor.Form().SetText(P::kLabel, "X");
        editor.Form().SetText(P::kStringKind, kind);
        editor.Form().SetText(P::kAngle, angle);
        EXPECT_FALSE(editor.Ok()) << kind;
    }
    // The row dialogs: required numbers, zero and negative accepted.
    CRecordForm row(P::RowFormSpec(P::Rows::SubConductors, false));
    EXPECT_EQ(row.Spec().title, "Add Conductor");
    EXPECT_EQ(P::RowFormSpec(P::Rows::Segments, true).title, "Edit Yoke/Grading Ring");
    row.SetText(0, "0");
    row.SetText(1, "-2");
    row.SetText(2, "");
    EXPECT_EQ(row.Validate().field, 2);
    EXPECT_EQ(row.Validate().message, "Please enter a value");
}

TEST(InsulatorEditor, RowsAddEditDeleteAndThePrefill)
{
    using P = CInsulatorEditorPresenter;
    P editor(true, nullptr);
    editor.AddRow(P::Rows::Segments, {"1", "2", "3", "4", "5", "6"});
    editor.AddRow(P::Rows::Segments, {"7", "8", "9", "10", "11", "12"});
    // Add with two rows selected starts from the upper one.
    EXPECT_EQ(editor.AddStartTexts(P::Rows::Segments, {1, 0}), (StringList{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(editor.AddStartTexts(P::Rows::SubConductors, {}), StringList(3));
    editor.ReplaceRow(P::Rows::Segments, 1, {"0.1", "0", "0", "0", "0", "1e-7"});
    EXPECT_EQ(editor.RowTexts(P::Rows::Segments, 1), (StringList{"0.1", "0", "0", "0", "0", "1e-07"}));
    editor.DeleteRow(P::Rows::Segments, 0);
    EXPECT_EQ(editor.RowCount(P::Rows::Segments), 1);
    EXPECT_EQ(editor.Cell(P::Rows::Segments, 0, 1), "0.1");
}

TEST(InsulatorSketch, DisplayLists)
{
    auto lineEnds = [](const CDraw2D& canvas, std::size_t n) {
        const auto& line = canvas.Lines().at(n);
        return std::pair{canvas.Points()[line.a], canvas.Points()[line.b]};
    };
    CInsulator v;
    v.IsIString = 0;
    v.Height = 10;
    CDraw2D canvas;
    BuildInsulatorSketch(&v, canvas);
    ASSERT_EQ(canvas.Lines().size(), 2u);
    EXPECT_NEAR(lineEnds(canvas, 0).first.x, 120.0, 1e-9);
    EXPECT_NEAR(lineEnds(canvas, 0).second.y, -120.0, 1e-9);
    EXPECT_NEAR(lineEnds(canvas, 1).second.x, -120.0, 1e-9);
    v.VStringAngle = "30";
    BuildInsulatorSketch(&v, canvas);
    EXPECT_NEAR(lineEnds(canvas, 0).first.x, 69.282, 1e-3);
    // Height 0: no legs, only the rows.
    v.Height = 0;
    v.SubConductors.push_back({{1.5, 0, 0}});
    BuildInsulatorSketch(&v, canvas);
    EXPECT_TRUE(canvas.Lines().empty());
    ASSERT_EQ(canvas.Points().size(), 5u);  // the V's three points, the disc's two corners
    EXPECT_DOUBLE_EQ(canvas.Points()[3].x, -1.5);
    EXPECT_DOUBLE_EQ(canvas.Points()[4].y, 1.5);

    // An I-string: down to its lower end, or to a ring above it.
    CInsulator i;
    i.Height = 10;
    i.SubConductors.push_back({{1.5, 0, 0}});
    BuildInsulatorSketch(&i, canvas);
    EXPECT_DOUBLE_EQ(lineEnds(canvas, 0).second.y, -120.0);
    i.SubConductors.clear();
    i.GradingRings.push_back({{0, -6, 24, 0, 6, 24}});
    BuildInsulatorSketch(&i, canvas);
    ASSERT_EQ(canvas.Lines().size(), 2u);
    EXPECT_DOUBLE_EQ(lineEnds(canvas, 0).first.y, 0.0);
    EXPECT_DOUBLE_EQ(lineEnds(canvas, 0).second.y, -96.0);
    EXPECT_DOUBLE_EQ(lineEnds(canvas, 1).first.x, -6.0);

    BuildInsulatorSketch(nullptr, canvas);
    EXPECT_TRUE(canvas.Points().empty());
    // Nothing is painted outside the frame, even for a sketch of one point.
    CInsulator empty;
    BuildInsulatorSketch(&empty, canvas);
    const DeviceDrawing drawing = canvas.Draw(DeviceRect{0, 0, 200, 200});
    EXPECT_FALSE(drawing.items.empty());
}

TEST(InsulatorEditor, SampleInsulatorsReadBackTheSame)
{
    ScopedFakeServices services;
    const auto blocks = Blocks(ExampleLines("suspension-tower.quarb"), kSectionInsulator, kSectionInsulatorFirst,
                               kSectionInsulatorLast);
    ASSERT_EQ(blocks.size(), 2u);
    for (const StringList& block : blocks) {
        const CInsulator before = InsulatorFromBlock(block);
        CInsulatorEditorPresenter editor(true, &before);
        ASSERT_FALSE(editor.Ok()) << block[0];
        const CInsulator after = InsulatorFromBlock(editor.Lines());
        EXPECT_EQ(after.Insulator, before.Insulator);
        EXPECT_EQ(after.IsIString, before.IsIString);
        EXPECT_EQ(after.VStringAngle, before.VStringAngle);
        EXPECT_EQ(after.HeightText, before.HeightText);
        EXPECT_EQ(after.Comment, before.Comment);
        ASSERT_EQ(after.SubConductors.size(), before.SubConductors.size());
        for (std::size_t n = 0; n < before.SubConductors.size(); ++n)
            for (int k = 0; k < 3; ++k) EXPECT_EQ(after.SubConductors[n].Values[k], before.SubConductors[n].Values[k]);
        ASSERT_EQ(after.GradingRings.size(), before.GradingRings.size());
        for (std::size_t n = 0; n < before.GradingRings.size(); ++n)
            for (int k = 0; k < 6; ++k) EXPECT_EQ(after.GradingRings[n].Values[k], before.GradingRings[n].Values[k]);
    }
}
