/*
 * Checks the section calculator's form, its modal ending, the values handed to the section record
 * and the printed text. The form keeps six row texts; the selected shape decides which of them are
 * shown, under which label, and which dimension each one feeds. A change of text or shape is
 * followed by up-to-date results or error lines, which the tests read straight afterwards. Those
 * error lines then decide whether the entry may end with OK. The largest double marks a dimension
 * or property that has no value.
 */
#include "calculators/SectionCalculatorForm.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// Stands for "not used" or "not computed", so zero remains usable as a real value.
constexpr double kLargest = std::numeric_limits<double>::max();

// Gives the visible labels in screen order, which lets a test compare the whole row set at once.
std::vector<std::string> Labels(const CSectionCalculatorForm& form)
{
    std::vector<std::string> labels;
    for (const SectionInputRow& row : form.VisibleRows()) labels.push_back(row.label);
    return labels;
}

} // namespace

TEST(SectionCalculatorForm, OpensOnTheDefaultAngle)
{
    CSectionCalculatorForm form;
    EXPECT_EQ(form.ShapeType(), SectionSingleAngle);
    EXPECT_EQ(CSectionCalculatorForm::ShapeNames()[8], std::string("90 Deg. Eq. Leg Bent Plate"));
    EXPECT_EQ(Labels(form), (std::vector<std::string>{"Leg1", "Leg2", "Th", "Fillet", "Ice Th"}));
    const std::vector<SectionInputRow> rows = form.VisibleRows();
    // Row is the fixed index used by SetRowText, position the place on screen. Spacing (row 4) is
    // hidden for the single angle, so Ice Th is row 5 at position 4.
    EXPECT_EQ(rows[4].row, 5);
    EXPECT_EQ(rows[4].position, 4);
    EXPECT_EQ(form.RowText(4), "1");  // hidden, kept
    EXPECT_EQ(CSectionCalculatorForm::SketchId(form.ShapeType()), 329);
    ASSERT_EQ(form.Results().size(), 18u);
    // The legs overlap in one square of the thickness: (6 + 5 - 1) * 1 = 10. The 0.5 fillet adds
    // nothing to this area.
    EXPECT_EQ(form.Results()[0], "Area        = 10.0000 sq inch");
    // Dimensions the shape does not use hold the largest double.
    EXPECT_EQ(form.Calculation().D, kLargest);
    EXPECT_EQ(form.Calculation().Spacing, kLargest);
    EXPECT_EQ(form.Calculation().IceTh, 0.0);
}

TEST(SectionCalculatorForm, RowsFollowTheShape)
{
    CSectionCalculatorForm form;
    form.SelectShape(SectionDoubleAngle);
    EXPECT_EQ(Labels(form), (std::vector<std::string>{"Leg1", "Leg2", "Th", "Fillet", "Spacing", "Ice Th"}));
    // Spacing now reads the text "1" that row 4 held while it was hidden.
    EXPECT_EQ(form.Calculation().Spacing, 1.0);
    EXPECT_EQ(CSectionCalculatorForm::SketchId(SectionDoubleAngle), 330);

    form.SelectShape(SectionPipe);
    EXPECT_EQ(Labels(form), (std::vector<std::string>{"D1", "D2", "Ice Th"}));
    // Rows 0 and 1, which fed Leg1 and Leg2 of the angle, now feed D1 and D2, while Leg1 goes back
    // to the unused value.
    EXPECT_EQ(form.Calculation().D1, 6.0);
    EXPECT_EQ(form.Calculation().D2, 5.0);
    EXPECT_EQ(form.Calculation().Leg1, kLargest);

    // The bent plate hides row 2 and packs the rest upwards.
    form.SelectShape(SectionBentPlate);
    const std::vector<SectionInputRow> rows = form.VisibleRows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].row, 2);
    EXPECT_EQ(rows[1].label, "Th");
    EXPECT_EQ(rows[1].position, 1);
    EXPECT_EQ(rows[2].label, "Radius");
    EXPECT_EQ(rows[3].label, "Ice Th");
    EXPECT_EQ(rows[3].position, 3);
    EXPECT_EQ(form.Calculation().Radius, 0.5);
    EXPECT_EQ(CSectionCalculatorForm::SketchId(SectionBentPlate), 339);

    for (int shape = 0; shape < kSectionShapeCount; ++shape)
        EXPECT_EQ(std::string(CSectionCalculatorForm::RowLabel(shape, 5)), "Ice Th");
    // 11 is no selectable shape, and it gets no sketch.
    EXPECT_EQ(CSectionCalculatorForm::SketchId(11), 0);
}

TEST(SectionCalculatorForm, TextsReadAsLeadingNumbers)
{
    CSectionCalculatorForm form;
    // An empty text reads as 0, which is a number but fails the check on Th, so the message is
    // that of the section check and not one about an invalid number.
    form.SetRowText(2, "");
    EXPECT_EQ(form.Calculation().Th, 0.0);
    EXPECT_TRUE(form.Results().empty());
    EXPECT_EQ(form.Calculation().ErrorLines, (StringList{"Error - Th must be greater than zero"}));

    form.SetRowText(2, "1.0 in");
    EXPECT_EQ(form.Calculation().Th, 1.0);
    EXPECT_EQ(form.Results().size(), 18u);
    // Zero ice is allowed, so text without a leading number leaves the section valid here, unlike
    // in the Th row.
    form.SetRowText(5, "abc");
    EXPECT_EQ(form.Calculation().IceTh, 0.0);
    form.SetRowText(5, "0.5");
    EXPECT_EQ(form.Calculation().IceTh, 0.5);
    // The ice area is the last result line, so it shows whether the new ice thickness reached the
    // results.
    EXPECT_NE(form.Results().back(), "Ice area (TIA) = 0.00000 sq inch");

    // Rows outside 0 to 5: writing is ignored and reading gives "".
    for (int row : {-1, 6, 1000}) {
        form.SetRowText(row, "9");
        EXPECT_EQ(form.RowText(row), "") << row;
    }
    EXPECT_EQ(form.RowText(5), "0.5");
}

// What the section record page copies when the calculator closes with OK.
TEST(SectionCalculatorForm, SectionRecordReadsDimensionsAndProperties)
{
    CSectionCalculatorForm form;
    form.SelectShape(SectionBentPlate);
    form.SetRowText(0, "4");
    form.SetRowText(2, "0.25");
    form.SetRowText(3, "0.5");
    const SectionRecordValues v = ReadSectionRecordValues(form.Calculation());
    EXPECT_EQ(v.shapeType, SectionBentPlate);
    EXPECT_EQ(v.Leg1, 4.0);
    // The shape has no Leg2 row, so the record gets Leg1 for both legs.
    EXPECT_EQ(v.Leg2, 4.0);  // the bent plate's second leg
    EXPECT_EQ(v.D, kLargest);
    EXPECT_EQ(v.Bf, kLargest);
    // Equal legs make the section symmetric about its diagonal, so both centroid distances agree
    // exactly, and the radius about Z is the smaller one.
    EXPECT_EQ(v.Cgx, v.Cgy);
    EXPECT_GT(v.Rz, 0.0);
    EXPECT_LT(v.Rz, v.Rx);

    // A wide flange computes no rz and no b/t: they stay at the largest double.
    form.SelectShape(SectionWideFlange);
    // For the wide flange, rows 0 to 3 feed D, Bf, Tf and Tw in that order.
    form.SetRowText(0, "10");
    form.SetRowText(1, "6");
    form.SetRowText(2, "0.5");
    form.SetRowText(3, "0.3");
    const SectionRecordValues w = ReadSectionRecordValues(form.Calculation());
    EXPECT_EQ(w.Rz, kLargest);
    EXPECT_EQ(w.BOverT, kLargest);
    EXPECT_EQ(w.Leg1, kLargest);
    // Two flanges of 0.5 * 6 and a web of (10 - 2 * 0.5) * 0.3 add up to 8.7 sq in.
    EXPECT_DOUBLE_EQ(w.Area, 2 * 0.5 * 6 + 9 * 0.3);
}

// The modal entry of the section record page: every way of ending it, on a
// valid angle and on one whose Th the user cleared. A refused section never
// ends with OK, so its largest-double properties never reach the record.
TEST(SectionCalculatorForm, ModalEntryEndsWithCancelWhileErrorLinesStand)
{
    struct Case {
        SectionEntryEnd how;
        const char* th;
        SectionEntryResult expected;
    };
    // Enter, OK and the close box all accept a valid section; Escape cancels even then. "abc"
    // reads as 0 and is refused like an empty Th, while "0.5in" reads as 0.5 and passes.
    const Case cases[] = {
        {SectionEntryEnd::Enter, "1", SectionEntryResult::Ok},
        {SectionEntryEnd::Ok, "1", SectionEntryResult::Ok},
        {SectionEntryEnd::CloseBox, "1", SectionEntryResult::Ok},
        {SectionEntryEnd::Escape, "1", SectionEntryResult::Cancel},
        {SectionEntryEnd::Enter, "", SectionEntryResult::Cancel},
        {SectionEntryEnd::Ok, "", SectionEntryResult::Cancel},
        {SectionEntryEnd::CloseBox, "", SectionEntryResult::Cancel},
        {SectionEntryEnd::Escape, "", SectionEntryResult::Cancel},
        {SectionEntryEnd::CloseBox, "abc", SectionEntryResult::Cancel},
        {SectionEntryEnd::Enter, "0.5in", SectionEntryResult::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("Th \"") + c.th + "\", end " + std::to_string(static_cast<int>(c.how)));
        CSectionCalculatorForm form;
        form.SetRowText(2, c.th);
        // Taken from the error lines and not from the expected result, because Escape on a valid
        // section also cancels although its properties are computed.
        const bool refused = !form.Calculation().ErrorLines.empty();
        EXPECT_EQ(EndSectionEntry(form, c.how), c.expected);
        if (refused) {
            // What OK would have handed to the record page.
            EXPECT_EQ(ReadSectionRecordValues(form.Calculation()).Area, kLargest);
        } else if (c.expected == SectionEntryResult::Ok) {
            // The bound only has to tell computed areas from the largest double: Th = 1 gives 10
            // sq in, Th = 0.5 gives (6 + 5 - 0.5) * 0.5 = 5.25.
            EXPECT_LT(ReadSectionRecordValues(form.Calculation()).Area, 100.0);
        }
    }

    // Cleared, then typed again: the entry ends with OK once the checks pass.
    CSectionCalculatorForm form;
    // The same form is used on purpose, to show that a cancelled ending leaves nothing behind that
    // blocks a later OK.
    form.SetRowText(2, "");
    EXPECT_EQ(EndSectionEntry(form, SectionEntryEnd::CloseBox), SectionEntryResult::Cancel);
    form.SetRowText(2, "0.75");
    EXPECT_EQ(EndSectionEntry(form, SectionEntryEnd::CloseBox), SectionEntryResult::Ok);
    // Another shape whose own checks fail: a pipe with D2 above D1.
    form.SelectShape(SectionPipe);
    // For the pipe, row 1 is D2, and 7 exceeds the D1 of 6 in row 0.
    form.SetRowText(1, "7");
    EXPECT_EQ(EndSectionEntry(form, SectionEntryEnd::Enter), SectionEntryResult::Cancel);
}

TEST(SectionCalculatorPrint, PageLayout)
{
    // A letter page at 600 dpi, margins 1 in left and 0.5 in elsewhere.
    const CalculatorPrintLayout upright = MakeCalculatorPrintLayout({600, 300, 4800, 6300}, 600, 50);
    EXPECT_EQ(upright.body, (DeviceRect{600, 300, 4800, 6000}));
    // The two squares sit side by side at the top. Their side is the smaller of half the body's
    // width and half its height: here 4200 / 2 = 2100 against 5700 / 2 = 2850.
    EXPECT_EQ(upright.pictureSquare, (DeviceRect{600, 300, 2700, 2400}));
    EXPECT_EQ(upright.drawingSquare, (DeviceRect{2700, 300, 4800, 2400}));
    EXPECT_EQ(upright.text, (DeviceRect{600, 2400, 4800, 6000}));
    const CalculatorPrintLayout landscape = MakeCalculatorPrintLayout({0, 0, 6000, 3300}, 600, 50);
    // On the wide page the height limits the side: the body is 3000 high, so each square measures
    // 1500 and the space to their right stays free.
    EXPECT_EQ(landscape.pictureSquare, (DeviceRect{0, 0, 1500, 1500}));
    EXPECT_EQ(landscape.drawingSquare, (DeviceRect{1500, 0, 3000, 1500}));
}

TEST(SectionCalculatorPrint, InputsAsTypedAndResults)
{
    CSectionCalculatorForm form;
    form.SetRowText(1, "5.0");
    const CalculatorPrintLayout layout = MakeCalculatorPrintLayout({100, 100, 1100, 2100}, 100, 10);
    const std::vector<PrintedLine> lines = SectionPrintText(&form, layout);
    // A heading, four inputs, a second heading and 18 results. Ice Th is a visible row but is not
    // listed among the inputs.
    ASSERT_EQ(lines.size(), 1u + 4 + 1 + 18);
    EXPECT_EQ(lines[0].text, "Input:");
    // The text starts below the squares: the body is 1000 wide, so they are 500 high and end at
    // 100 + 500.
    EXPECT_EQ(lines[0].at, (DevicePoint{100, 600}));
    EXPECT_EQ(lines[1].text, "  Leg1 = 6 inches");
    // The typed text is printed, not the number read from it, so "5.0" keeps its decimal.
    EXPECT_EQ(lines[2].text, "  Leg2 = 5.0 inches");
    EXPECT_EQ(lines[4].text, "  Fillet = 0.5 inches");
    EXPECT_EQ(lines[5].text, "Results:");
    EXPECT_EQ(lines[5].at.y, 600 + 6 * 10);  // one empty line before it
    EXPECT_EQ(lines[6].text, "  Area        = 10.0000 sq inch");

    form.SelectShape(SectionBentPlate);
    form.SetRowText(1, "not used");
    std::vector<std::string> inputs;
    for (const auto& [name, row] : SectionPrintInputs(SectionBentPlate)) inputs.push_back(name + std::to_string(row));
    // Each string joins a name and a row number that counts from 1, so "Th3" is the row SetRowText
    // calls 2. Row 2 is missing for the bent plate, so the text typed there is not printed.
    EXPECT_EQ(inputs, (std::vector<std::string>{"Leg11", "Th3", "Radius4"}));
    inputs.clear();
    for (const auto& [name, row] : SectionPrintInputs(SectionFourAngleCruciform)) inputs.push_back(name + std::to_string(row));
    EXPECT_EQ(inputs, (std::vector<std::string>{"Leg11", "Th3", "Fillet4", "Spacing5"}));

    form.SelectShape(11);
    const std::vector<PrintedLine> none = SectionPrintText(&form, layout);
    ASSERT_EQ(none.size(), 2u);
    EXPECT_EQ(none[1].text, "Results:");
    // Without a shape there are no inputs, but both headings remain: "Input:" at 600, the empty
    // line at 610, "Results:" at 620.
    EXPECT_EQ(none[1].at.y, 620);

    // A null form is accepted and gives a single error line instead of the two headings.
    const std::vector<PrintedLine> missing = SectionPrintText(nullptr, layout);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].text, "Error - invalid pointer to section property detected.");
}

// Texts that read as no finite number in range, and dimensions whose properties
// overflow, are refused by the field's name: no result line, the entry ends
// with Cancel however the user closes it, and the record gets nothing.
TEST(SectionCalculatorForm, RefusesNonFiniteAndOverflowingDimensions)
{
    struct Case {
        int shape;
        // Pairs of row index and text, typed in order after the shape is selected.
        std::vector<std::pair<int, const char*>> rows;
        const char* message;
    };
    // With several bad fields the first one is reported, so the case with three huge texts names
    // Leg1. 1e308 still fits a double and 1e400 does not, yet both are refused as invalid numbers.
    const Case cases[] = {
        {SectionSingleAngle, {{2, "nan"}}, "Error - invalid number in Th field"},
        {SectionSingleAngle, {{2, "-nan"}}, "Error - invalid number in Th field"},
        {SectionSingleAngle, {{0, "inf"}}, "Error - invalid number in Leg1 field"},
        {SectionSingleAngle, {{0, "1e300"}, {1, "1e300"}, {2, "1e200"}}, "Error - invalid number in Leg1 field"},
        {SectionSingleAngle, {{5, "1e400"}}, "Error - invalid number in Ice Th field"},
        {SectionPipe, {{0, "1e308"}}, "Error - invalid number in D1 field"},
        {SectionBentPlate, {{3, "nan"}}, "Error - invalid number in Radius field"},
        // In range, yet zero over zero: a rectangle without a side.
        {SectionRectangle, {{0, "0"}}, "Error - these dimensions give no finite section properties"},
    };
    for (const Case& c : cases) {
        // Escape is left out because it cancels whether or not the section is refused, so it would
        // prove nothing here.
        for (SectionEntryEnd how : {SectionEntryEnd::Enter, SectionEntryEnd::Ok, SectionEntryEnd::CloseBox}) {
            SCOPED_TRACE(std::string(c.message) + ", end " + std::to_string(static_cast<int>(how)));
            CSectionCalculatorForm form;
            form.SelectShape(c.shape);
            for (const auto& [row, text] : c.rows) form.SetRowText(row, text);
            EXPECT_TRUE(form.Results().empty());
            ASSERT_FALSE(form.Calculation().ErrorLines.empty());
            EXPECT_EQ(form.Calculation().ErrorLines.front(), c.message);
            EXPECT_EQ(EndSectionEntry(form, how), SectionEntryResult::Cancel);
            const SectionRecordValues v = ReadSectionRecordValues(form.Calculation());
            // All properties must stay unset together; a single computed one would mean that a
            // refused section leaks part of its result.
            for (double p : {v.Area, v.Cgx, v.Cgy, v.Ix, v.Iy, v.Rx, v.Ry, v.Sx, v.Sy, v.Rz, v.WindWidth, v.J, v.BOverT})
                EXPECT_EQ(p, kLargest);
        }
    }
    // A large section in range still calculates.
    CSectionCalculatorForm form;
    // Shows that the range check leaves room for sizes far above real sections: legs of 1e6 with
    // Th = 1000 still give the full 18 lines.
    form.SetRowText(0, "1e6");
    form.SetRowText(1, "1e6");
    form.SetRowText(2, "1000");
    EXPECT_EQ(form.Results().size(), 18u);
    EXPECT_EQ(EndSectionEntry(form, SectionEntryEnd::Ok), SectionEntryResult::Ok);
}
