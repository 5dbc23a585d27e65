/*
 * Drives the grillage, plate and pad and pier forms without windows, from stored texts to results.
 * LoadPages takes the texts from the fake profile or the defaults and calculates; a test then
 * changes fields and calls Recalculate, or calls a change handler that also saves a page.
 * Details.CalculationList holds either the calculation or the refusal messages, so its first line
 * tells which happened. The last tests check the field rules alone and the table that shows a
 * tool's pages as a record form, passing changes on to that tool's form.
 */
#include "footing/FootingFormTable.h"
#include "footing/GrillageFootingForm.h"
#include "footing/PadPierFootingForm.h"
#include "footing/PlateFootingForm.h"
#include "FootingTestSupport.h"
#include "model/ReferenceData.h"
#include "model/SectionDataV9.h"
#include "support/FakeServices.h"

#include <algorithm>
#include <tuple>
#include <variant>

namespace {
// Compares whole lines, so leading spaces count: the shear plate note looked up below starts with
// two.
bool Holds(const StringList& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Texts every number field must refuse: no finite decimal number.
const char* const kNotDecimal[] = {"inf", "nan", "0x1p3", "1e999", "abc", "", "1234567890.12345",
                                   // numbers, but beyond any load or length a footing check can use
                                   "1e308", "2e6", "1000001"};
} // namespace

TEST(GrillageFootingForm, DefaultsOnTheCatalogueListTheDefaultFooting)
{
    // Declared before the form so that the fake profile is in place when LoadPages reads it and is
    // destroyed after the form.
    ScopedFakeServices services;
    CGrillageFootingForm form(GetSectionDatabase());
    // Loading also calculates: the listing, results and weight below are checked with no call to
    // Recalculate.
    form.LoadPages();
    using namespace GrillageField;
    EXPECT_EQ(form.Text(StubCode), "ESE - Single Angle Equal Legs");
    EXPECT_EQ(form.Text(StubSection), "L6x6x3/4");
    EXPECT_EQ(form.Text(PadSection), "W6x15");
    // MC shapes are offered as cross beams, so the default is shown as it stands.
    EXPECT_EQ(form.Text(CrossBeamSection), "MC18x42.7");
    EXPECT_EQ(form.Text(BoltDiameter), "0.625");
    ExpectGoldenListing(form.Details.CalculationList, "grillage_defaults.txt");
    // The numbers are pinned by the golden listing, so here it is enough that no result is left
    // blank.
    for (const FootingResultText& result : form.Results) EXPECT_FALSE(result.text.empty());
    EXPECT_EQ(form.WeightText.text.rfind("Weight = ", 0), 0u);
    // Nothing is written until the user changes a value.
    EXPECT_TRUE(services.profile.values.empty());

    StringList inputs;
    form.GetInputLines(inputs);
    // An assertion that stops the test, because index 27 below would read past the end of a
    // shorter list.
    ASSERT_EQ(inputs.size(), 28u);
    EXPECT_EQ(inputs[0], "Uplift = 290.0 kips");
    EXPECT_EQ(inputs[7], "Bolt diameter = 0.625 inches");
    EXPECT_EQ(inputs[27], "Cross beam Fu = 65 ksi");
}

TEST(GrillageFootingForm, FieldMessagesAndErrorResults)
{
    ScopedFakeServices services;
    CGrillageFootingForm form(GetSectionDatabase());
    form.LoadPages();
    using namespace GrillageField;
    form.SetText(Depth, "");
    form.SetText(StubSlope, "x");
    form.Recalculate();
    // The messages take the place of the calculation, one for each bad field, so a single bad
    // field does not hide the next.
    EXPECT_EQ(form.Details.CalculationList,
              (StringList{"Invalid value found in Depth field", "Invalid value found in Stub Slope field"}));
    // One bad input turns all results into errors, even those that do not depend on it, so no
    // stale ratio stays beside the messages.
    for (const FootingResultText& result : form.Results) {
        EXPECT_TRUE(result.bold);
        EXPECT_NE(result.text.find("= error"), std::string::npos);
    }
    EXPECT_EQ(form.WeightText.text, "Weight = error");
    // Each page checks its own fields.
    StringList general, stub, beams;
    // Depth is on the General page and the slope on the Stub page. Each call gets its own list, so
    // a message from the wrong page would show up in the comparisons below.
    EXPECT_FALSE(form.ValidatePage(CGrillageFootingForm::General, general));
    EXPECT_FALSE(form.ValidatePage(CGrillageFootingForm::Stub, stub));
    EXPECT_TRUE(form.ValidatePage(CGrillageFootingForm::Beams, beams));
    EXPECT_EQ(general, StringList{"Invalid value found in Depth field"});
    EXPECT_EQ(stub, StringList{"Invalid value found in Stub Slope field"});
    EXPECT_TRUE(beams.empty());

    // Zero passes where the field allows it (no shear plate, a derived spacing), not elsewhere.
    form.SetText(Depth, "12");
    form.SetText(StubSlope, "5.667");
    form.SetText(PlateHeight, "0");
    form.SetText(CrossBeamSpacing, "0");
    form.Recalculate();
    // Two refusals give two lines, so more than ten lines together with the first heading mean
    // that the calculation itself ran.
    EXPECT_TRUE(form.Details.CalculationList.size() > 10u);
    EXPECT_EQ(form.Details.CalculationList.front(), "Basic calcs");
    // The plate height is still 0 here, so the edge distance is checked even without a shear
    // plate. 2.5 is a valid number but no valid beam count.
    form.SetText(BoltEdgeDistance, "0");
    form.SetText(PadCount, "2.5");
    form.Recalculate();
    EXPECT_EQ(form.Details.CalculationList, (StringList{"Invalid value found in Shear Plate Bolt Edge Distance field",
                                                        "Invalid value found in Pad Beam Count field"}));
}

TEST(FootingForms, NumberFieldsRefuseWhatIsNoFiniteDecimal)
{
    ScopedFakeServices services;
    CGrillageFootingForm grillage(GetSectionDatabase());
    grillage.LoadPages();
    CPlateFootingForm plate(GetSectionDatabase());
    plate.LoadPages();
    CPadPierFootingForm padPier(GetSectionDatabase());
    padPier.LoadPages();
    // Each pass overwrites the same three fields, so nothing has to be restored. Comparing the
    // whole list with one message also proves that the other fields still pass.
    for (const char* text : kNotDecimal) {
        grillage.SetText(GrillageField::Uplift, text);
        grillage.Recalculate();
        EXPECT_EQ(grillage.Details.CalculationList, StringList{"Invalid value found in Uplift field"}) << '"' << text << '"';
        plate.SetText(PlateField::Depth, text);
        plate.Recalculate();
        EXPECT_EQ(plate.Details.CalculationList, StringList{"Invalid value found in Depth field"}) << '"' << text << '"';
        // This form needs the page as well as the id, because one id can stand on two of its
        // pages.
        padPier.SetText(CPadPierFootingForm::Loads, PadPierField::Uplift, text);
        padPier.Recalculate();
        EXPECT_EQ(padPier.Details.CalculationList, StringList{"Invalid value found in Uplift field"}) << '"' << text << '"';
    }
}

TEST(GrillageFootingForm, LoadsAndSavesThroughTheProfile)
{
    ScopedFakeServices services;
    // A reference to the fake store itself: texts put in before LoadPages are what the form reads,
    // and later saves show up here.
    auto& v = services.profile.values;
    v[{"Footing Design", "Depth"}] = "14";
    v[{"Footing Design", "Connecting plate bolt diameter"}] = "0.75";  // not an item: the first is shown
    v[{"Footing Design", "StubSection"}] = "4L6x6x3/4";                // a cruciform: its code follows
    v[{"Footing Design", "PadSection"}] = "w8x15";                     // matched ignoring case
    CGrillageFootingForm form(GetSectionDatabase());
    form.LoadPages();
    using namespace GrillageField;
    EXPECT_EQ(form.Text(Depth), "14");
    EXPECT_EQ(form.Text(BoltDiameter), "0.500");
    // No code is stored, only the section; the form finds E4C from the 4L6x6x3/4 text, so code and
    // section agree after loading.
    EXPECT_EQ(form.Text(StubCode), "E4C - 4 Angle Cruciform");
    EXPECT_EQ(form.Text(StubSection), "4L6x6x3/4");
    // The form shows the catalogue's spelling, not the stored one.
    EXPECT_EQ(form.Text(PadSection), "W8x15");

    form.SetText(Width, "11");
    // Saves the page it is given and not just the edited field: the stored bolt diameter 0.75,
    // which matched no item, is replaced by the 0.500 on show.
    form.OnInputChange(CGrillageFootingForm::General);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ((v[{"Footing Design", "Width"}]), "11");
    EXPECT_EQ((v[{"Footing Design", "Connecting plate bolt diameter"}]), "0.500");
    EXPECT_EQ(v.count({"Footing Design", "PadSection"}), 1u);  // not saved by another page: stored text stays
    EXPECT_EQ((v[{"Footing Design", "PadSection"}]), "w8x15");

    // A new code lists its sections, selects the first and saves the Stub page.
    form.PageOf(CGrillageFootingForm::Stub).Select(StubCode, "ESW - Single Angle Welded");
    // Has to follow the selection, since the sections are listed for the code that is now chosen.
    form.OnCodeChange();
    StringList welded;
    // Takes the short code before the dash of the item's text. The expected section comes from
    // this list, so the test does not depend on the catalogue's order.
    form.ListSectionsForCode("ESW", welded);
    // Guards the front() calls below, which are undefined on an empty list.
    ASSERT_FALSE(welded.empty());
    EXPECT_EQ(form.Text(StubSection), welded.front());
    EXPECT_EQ((v[{"Footing Design", "StubSection"}]), welded.front());
}

TEST(GrillageFootingForm, AppliesAnOptimisedDesign)
{
    ScopedFakeServices services;
    CGrillageFootingForm form(GetSectionDatabase());
    form.LoadPages();
    // The design names a stub section but no stub code, and holds numbers where the form holds
    // texts; applying it has to bridge both.
    GrillageDesign d;
    d.depth = 9.5;
    d.width = 7.25;
    d.shearPlateHeight = 36.0;
    d.shearPlateWidth = 14.0;
    d.shearPlateThickness = 0.375;
    d.stub = "4L5x5x1/2";
    d.padBeam = "W8x10";
    d.padBeamCount = 5;
    d.crossBeam = "W12x26";
    d.crossBeamSpacing = 19.0;
    form.ApplyOptimizedDesign(d);
    using namespace GrillageField;
    // Numbers are written without trailing zeros: 9.5 stays 9.5, 0.375 keeps its three places and
    // a spacing of 19.0 becomes 19.
    EXPECT_EQ(form.Text(Depth), "9.5");
    EXPECT_EQ(form.Text(Width), "7.25");
    EXPECT_EQ(form.Text(PlateThickness), "0.375");
    // Derived from the section, as on loading: 4L5x5x1/2 is a cruciform, so the code moves from
    // the default ESE to E4C.
    EXPECT_EQ(form.Text(StubCode), "E4C - 4 Angle Cruciform");
    EXPECT_EQ(form.Text(StubSection), "4L5x5x1/2");
    EXPECT_EQ(form.Text(PadSection), "W8x10");
    EXPECT_EQ(form.Text(PadCount), "5");
    EXPECT_EQ(form.Text(CrossBeamSection), "W12x26");
    EXPECT_EQ(form.Text(CrossBeamSpacing), "19");
    // The test calls neither a change handler nor Recalculate, so applying the design must itself
    // save the pages and refresh the listing. Both the Stub and the Beams values are looked up to
    // show that more than one page is saved.
    auto& v = services.profile.values;
    EXPECT_EQ((v[{"Footing Design", "StubSection"}]), "4L5x5x1/2");
    EXPECT_EQ((v[{"Footing Design", "CrossbeamSection"}]), "W12x26");
    EXPECT_NE(form.Details.CalculationList.front().find("Basic calcs"), std::string::npos);
}

TEST(PlateFootingForm, DefaultsShowTheWorkedFooting)
{
    ScopedFakeServices services;
    CPlateFootingForm form(GetSectionDatabase());
    form.LoadPages();
    using namespace PlateField;
    EXPECT_EQ(form.Text(Plate), "33\"");
    EXPECT_EQ(form.Text(StubSection), "L4x4x1/4");
    EXPECT_EQ(form.Results[CPlateFootingForm::UpliftResult].text, "Uplift = 0.980");
    EXPECT_EQ(form.Results[CPlateFootingForm::CompressionResult].text, "Compression = 0.764");
    EXPECT_EQ(form.Results[CPlateFootingForm::ShearResult].text, "Shear = 1.000");
    // A ratio shown as 1.000 is not set in bold.
    EXPECT_FALSE(form.Results[CPlateFootingForm::ShearResult].bold);
    // The catalogue's L4x4x1/4 stub: b/t 13.5, kl/r 80.3, 63.3 kips.
    EXPECT_EQ(form.Results[CPlateFootingForm::StubResult].text, "Stub = 0.821");
    // The stub ratio just checked is the 52 kips of compression over the 63.3 kips: 52 / 63.3 =
    // 0.821.
    EXPECT_EQ(form.WeightText.text, "Weight = 181.6");

    StringList inputs;
    form.GetInputLines(inputs);
    // Empty strings part the groups of inputs. Without a shear plate a single line stands in place
    // of its dimensions, so the number of lines depends on the inputs.
    EXPECT_EQ(inputs, (StringList{"Uplift = 43 kips", "Shear = 6.0 kips", "Compression = 52 kips", "",
                                  "Plate size = 33\"", "Depth = 8.5 feet", "Soil density = 90 pcf", "",
                                  "No shear plate", "", "Stub section = L4x4x1/4", "Stub Fy = 50 ksi",
                                  "Stub above ground height = 1.5 feet", "Stub slope = 8.000"}));
}

TEST(PlateFootingForm, MessagesPlateItemsAndAppliedDesign)
{
    ScopedFakeServices services;
    CPlateFootingForm form(GetSectionDatabase());
    form.LoadPages();
    using namespace PlateField;
    form.SetText(Depth, "a");
    form.SetText(PlateHeight, "0");
    form.SetText(BoltEdgeDistance, "0");
    form.Recalculate();
    // Three fields were changed but two messages come back: a plate height of 0 is allowed, while
    // an edge distance of 0 is not.
    EXPECT_EQ(form.Details.CalculationList, (StringList{"Invalid value found in Depth field",
                                                        "Invalid value found in Shear Plate Bolt Edge Distance field"}));
    EXPECT_EQ(form.WeightText.text, "Weight = error");
    form.SetText(Depth, "8.5");
    form.SetText(BoltEdgeDistance, "1");
    // The plate size is picked from a list whose items carry an inch mark, so the mark has to be
    // dropped before the text can be used as a number.
    form.PageOf(CPlateFootingForm::General).Select(Plate, "52\"");
    CPlateFootingCapacity c;
    // Reads the fields as they stand now; no Recalculate is needed between the selection and this
    // call.
    form.FillCapacity(c);
    EXPECT_EQ(c.PlateWidth, 52.0);

    // Filled by position, so the order of the members matters: 10.25 comes back as the depth, 48.0
    // as the 48" item and 10.0 as the shear plate width.
    PlateDesign d{10.25, 48.0, "L5x5x1/2", 24.0, 10.0, 0.25, 0.0};
    form.ApplyOptimizedDesign(d);
    EXPECT_EQ(form.Text(Plate), "48\"");
    EXPECT_EQ(form.Text(Depth), "10.25");
    EXPECT_EQ(form.Text(StubSection), "L5x5x1/2");
    EXPECT_EQ(form.Text(PlateWidth), "10");
    EXPECT_EQ((services.profile.values[{"Plate Footing", "Plate"}]), "48\"");
    EXPECT_TRUE(Holds(form.Details.CalculationList, "  Shear plate is not full height - use stub and plate combined to resist shear forces"));
}

TEST(PadPierFootingForm, DefaultsAreTheWorkedCase)
{
    ScopedFakeServices services;
    CPadPierFootingForm form(GetSectionDatabase());
    form.LoadPages();
    using namespace PadPierField;
    EXPECT_EQ(form.Text(CPadPierFootingForm::Stub, StubCode), "ESE - Single Angle Equal Legs");
    EXPECT_EQ(form.Text(CPadPierFootingForm::Stub, StubSection), "L6x6x3/4");
    EXPECT_EQ(form.Text(CPadPierFootingForm::Stub, ClipSection), "L3x3x3/8");
    // The listing is compared as a whole with the stored worked case; the ratios below are its
    // summary on the form.
    ExpectGoldenListing(form.Details.CalculationList, "pad_pier_worked.txt");
    // The same four names come twice, so the index and not the name tells the results apart: 0 is
    // the stub at 0.487, 4 the stub at 0.397.
    const char* const expected[] = {"Stub = 0.487", "Bearing = 0.872", "Overturning = 0.874", "Sliding = 0.170",
                                    "Stub = 0.397", "Bearing = 0.641", "Overturning = 0.047", "Sliding = 0.115"};
    for (int i = 0; i < CPadPierFootingForm::ResultCount; ++i) {
        EXPECT_EQ(form.Results[i].text, expected[i]);
        EXPECT_FALSE(form.Results[i].bold);
    }
    EXPECT_TRUE(services.profile.values.empty());
    StringList inputs;
    form.GetInputLines(inputs);
    ASSERT_EQ(inputs.size(), 30u);
    EXPECT_EQ(inputs[4], "Ultimate / Allowable ratio = 1.50");
    // The inputs end with a blank line, which counts among the 30.
    EXPECT_EQ(inputs[29], "");
}

TEST(PadPierFootingForm, InputRules)
{
    ScopedFakeServices services;
    CPadPierFootingForm form(GetSectionDatabase());
    form.LoadPages();
    using namespace PadPierField;
    using Page = CPadPierFootingForm::Page;
    // One text put into one field, with the exact messages it must cause; an empty list means that
    // the text is accepted and the calculation runs.
    struct Case {
        Page page;
        int id;
        const char* text;
        StringList messages;
    };
    // The cone has two checks. 50 is a good number outside the range and gives the second message
    // alone, -5 fails both, and abc gives the first alone because there is no number to compare
    // with the range.
    const char* cone = "Invalid value found in Soil Cone field";
    const char* coneRange = "Invalid value found in Soil Cone field (valid range = 0 - 45)";
    // The size limit includes its end: an uplift of 1e6 passes here, while 1000001 is refused in
    // the test of the number fields.
    const Case cases[] = {
        {CPadPierFootingForm::Design, SoilCone, "50", {coneRange}},
        {CPadPierFootingForm::Design, SoilCone, "-5", {cone, coneRange}},
        {CPadPierFootingForm::Design, SoilCone, "abc", {cone}},
        {CPadPierFootingForm::Stub, ClipAngleCount, "0", {"Invalid value found in Clip angle count field"}},
        {CPadPierFootingForm::Dimensions, Depth, "0", {"Invalid value found in Depth field"}},
        {CPadPierFootingForm::Dimensions, PadWidth, "0", {"Invalid value found in Pad B field"}},
        {CPadPierFootingForm::Loads, Uplift, "0", {}},
        {CPadPierFootingForm::Design, ClipStress, "0", {}},
        // Every allowable load divides by the ratio: 0 is refused like a letter.
        {CPadPierFootingForm::Loads, UltimateAllowable, "0", {"Invalid value found in Ultimate / Allowable field"}},
        {CPadPierFootingForm::Stub, ClipSection, "L9x9x1", {"Invalid Clip Angle section"}},
        // A safety factor of 0 would pass every design.
        {CPadPierFootingForm::Design, SFSliding, "0", {"Invalid value found in Sliding Factor field"}},
        {CPadPierFootingForm::Design, SFOverturning, "0", {"Invalid value found in Overturning Safety Factor field"}},
        // Numbers beyond any load or stress: the ratios would run to hundreds of digits.
        {CPadPierFootingForm::Loads, Uplift, "1e308", {"Invalid value found in Uplift field"}},
        {CPadPierFootingForm::Design, QMax, "-1e300", {"Invalid value found in qmax field"}},
        {CPadPierFootingForm::Dimensions, Depth, "2e6", {"Invalid value found in Depth field"}},
        {CPadPierFootingForm::Loads, Uplift, "1e6", {}},
    };
    for (const Case& k : cases) {
        // The text is kept and put back after the case, so each case starts from valid inputs and
        // its messages can come from one field only.
        const std::string kept = form.Text(k.page, k.id);
        form.SetText(k.page, k.id, k.text);
        form.Recalculate();
        // With no message expected, the first heading of the listing shows that the calculation
        // ran; otherwise the list must hold the messages and nothing more.
        if (k.messages.empty()) {
            EXPECT_EQ(form.Details.CalculationList.front(), "Volumes and Weights") << k.text;
        } else {
            EXPECT_EQ(form.Details.CalculationList, k.messages) << k.text;
            EXPECT_EQ(form.Results[0].text, "Stub = error");
            EXPECT_TRUE(form.Results[0].bold);
        }
        form.SetText(k.page, k.id, kept);
    }
}

TEST(PadPierFootingForm, CodeChangeSelectsTheFirstSectionOfItsTypeAndSavesIt)
{
    ScopedFakeServices services;
    CPadPierFootingForm form(GetSectionDatabase());
    form.LoadPages();
    using namespace PadPierField;
    form.PageOf(CPadPierFootingForm::Stub).Select(StubCode, "E4C - 4 Angle Cruciform");
    // Refills the sections, selects the first, saves the Stub page and recalculates; the four
    // checks below rest on this one call.
    form.OnCodeChange();
    StringList cruciforms;
    form.ListSectionsForCode("E4C", cruciforms);
    ASSERT_FALSE(cruciforms.empty());
    EXPECT_EQ(form.Text(CPadPierFootingForm::Stub, StubSection), cruciforms.front());
    EXPECT_EQ((services.profile.values[{"Pad Pier Footing Design", "Stub Section"}]), cruciforms.front());
    EXPECT_EQ(form.Details.CalculationList.front(), "Volumes and Weights");
}

TEST(PlateFootingForm, LoadsStoredTextsAndSavesItsPages)
{
    ScopedFakeServices services;
    auto& v = services.profile.values;
    // Stored before the form loads. The inch mark is part of the item's text and has to be stored
    // with it to match.
    v[{"Plate Footing", "Plate"}] = "48\"";
    v[{"Plate Footing", "PlateDepth"}] = "2.50";     // not an item: the first, "2.5"
    v[{"Plate Footing", "StubSection"}] = "l5x5x1/2"; // matched ignoring case
    v[{"Plate Footing", "Depth"}] = "x";             // kept as typed, then refused
    CPlateFootingForm form(GetSectionDatabase());
    form.LoadPages();
    using namespace PlateField;
    EXPECT_EQ(form.Text(Plate), "48\"");
    EXPECT_EQ(form.Text(PlateDepth), "2.5");
    EXPECT_EQ(form.Text(StubSection), "L5x5x1/2");
    // A list field falls back to an item, but a typed field keeps its bad text, so loading alone
    // can already end in a refusal.
    EXPECT_EQ(form.Details.CalculationList, StringList{"Invalid value found in Depth field"});
    form.SetText(Depth, "9");
    form.OnInputChange(CPlateFootingForm::General);
    EXPECT_EQ((v[{"Plate Footing", "Depth"}]), "9");
    // Uplift was never stored; saving the General page writes its default beside the edited depth.
    EXPECT_EQ((v[{"Plate Footing", "Uplift"}]), "43");
    EXPECT_EQ((v[{"Plate Footing", "PlateDepth"}]), "2.50");  // another page: not written
    EXPECT_EQ(form.Details.CalculationList.front(), "Basic calcs");
}

TEST(FootingForms, PicturesFollowTheFocus)
{
    using G = CGrillageFootingForm;
    // PictureOnFocus takes the page, the focused field and the picture now shown. On this page the
    // plate thickness switches to 354 and the plate Fy goes back to 353, while an id without a
    // rule, such as 9999, returns the picture passed in.
    EXPECT_EQ(G::InitialPicture(G::ShearPlate), 353);
    EXPECT_EQ(G::PictureOnFocus(G::ShearPlate, GrillageField::PlateThickness, 353), 354);
    EXPECT_EQ(G::PictureOnFocus(G::ShearPlate, GrillageField::PlateFy, 354), 353);
    EXPECT_EQ(G::PictureOnFocus(G::ShearPlate, 9999, 354), 354);
    EXPECT_EQ(G::PictureOnFocus(G::Beams, GrillageField::CrossBeamSpacing, 351), 356);
    EXPECT_EQ(G::PictureOnFocus(G::Beams, GrillageField::PadSection, 356), 351);
    using P = CPlateFootingForm;
    // Starting from the other picture each time shows that the field decides the result, not the
    // picture passed in.
    EXPECT_EQ(P::PictureOnFocus(P::ShearPlate, PlateField::BoltEdgeDistance, 315), 311);
    EXPECT_EQ(P::PictureOnFocus(P::ShearPlate, PlateField::PlateDepth, 311), 315);
    // This form's picture depends on the page alone, with no focused field to pass.
    EXPECT_EQ(CPadPierFootingForm::Picture(CPadPierFootingForm::Dimensions), 346);
}

// A field's rule alone: the limits of the record forms' field rule, read by the
// footing checks, each refusal with the tool's own message.
TEST(FootingForms, RulesGiveTheirOwnMessagesByTheirLimits)
{
    // The second argument lets zero pass, but not negatives; those need a limit of their own, set
    // on the next line.
    FootingRule allowsNegative = FootingNumberRule("number", true);
    allowsNegative.limits.allowNegative = true;
    // Allowing an empty text does not allow zero: this rule passes "" and still refuses "0".
    FootingRule optionalCount = FootingCountRule("count");
    optionalCount.limits.allowEmpty = true;
    const FootingRule range = FootingRangeRule("number", true, 0.0, 45.0, "range");
    // Knows a single section, so the section rule is tested without the database.
    const FootingSectionCheck knowsL4 = [](const std::string& s) { return s == "L4x4x1/4"; };
    struct Case {
        FootingRule rule;
        const char* text;
        StringList messages;
    };
    const Case cases[] = {
        {FootingNumberRule("number"), "2.5", {}},
        {FootingNumberRule("number"), "0", {"number"}},
        {FootingNumberRule("number", true), "0", {}},
        {FootingNumberRule("number", true), "-1", {"number"}},
        {allowsNegative, "-1", {}},
        {allowsNegative, "", {"number"}},
        {FootingCountRule("count"), "3", {}},
        {FootingCountRule("count"), "3.5", {"count"}},
        {FootingCountRule("count"), "", {"count"}},
        {optionalCount, "", {}},
        {optionalCount, "0", {"count"}},
        // The range is a second check: both messages when both fail.
        {range, "45", {}},
        {range, "46", {"range"}},
        {range, "-5", {"number", "range"}},
        {FootingSectionRule("section"), "L4x4x1/4", {}},
        {FootingSectionRule("section"), "L9x9x1", {"section"}},
        {FootingRule{}, "anything", {}},
    };
    for (const Case& k : cases) {
        // Starts with a line already in the list, because AppendRefusals must add to what earlier
        // fields reported and not clear it.
        StringList messages{"before"};
        AppendRefusals(k.rule, k.text, knowsL4, messages);
        StringList want{"before"};
        want.insert(want.end(), k.messages.begin(), k.messages.end());
        EXPECT_EQ(messages, want) << '"' << k.text << '"';
    }
    // Without a section database no section passes.
    StringList messages;
    // The empty braces pass a check with nothing to call, so even a section that passed above is
    // refused.
    AppendRefusals(FootingSectionRule("section"), "L4x4x1/4", {}, messages);
    EXPECT_EQ(messages, StringList{"section"});
}

namespace {

// The pad and pier tool's Loads, Stub and Dimensions pages as a table: the id
// 2025 on Loads (the shear with compression) and on Dimensions (the depth).
std::vector<FootingPageLayout> PadPierTablePages()
{
    using namespace PadPierField;
    using F = CPadPierFootingForm;
    // Each layout gives the tool's page, the tab's title, the page's picture id and the picture
    // shown first, then the rows. The Design page is left out, so a tab's index is not the tool's
    // page and a lookup on Design must fail.
    return {{F::Loads, "Loads", 1301, 345,
             {{Uplift, "Ultimate Uplift", "kips", "Loads"}, {ShearCompression, "Ultimate Shear - Comp", "kips", "Loads"},
              {UltimateAllowable, "Ultimate / Allowable", "-"}}},
            {F::Stub, "Stub", 1302, 0, {{StubCode, "Code", "-"}, {StubSection, "Section", "-"}}},
            {F::Dimensions, "Dimensions", 0, 346, {{Depth, "Depth", "feet"}, {PadWidth, "Pad Width", "feet"}}}};
}

} // namespace

// A tool's pages as a record form table: a field per row with the tool's label,
// unit, control id, group and text, a list's items; a change goes into the
// tool's form, which recalculates and saves, and every field shows it again.
TEST(FootingFormTable, RowsBecomeFieldsAndChangesGoThroughTheToolsForm)
{
    ScopedFakeServices services;
    // The table works on this very form, so it is declared first and outlives the table.
    CPadPierFootingForm footing(GetSectionDatabase());
    footing.LoadPages();
    using namespace PadPierField;
    using F = CPadPierFootingForm;
    // Records each call of the picture rule, so the test can tell when it is asked as well as what
    // it answers.
    std::vector<std::tuple<int, int, int>> asked;  // page, id, current
    CFootingFormTable table(footing, "Pad & Pier Footing Design", PadPierTablePages(),
                            [&](int page, int id, int current) {
                                asked.emplace_back(page, id, current);
                                return id == ShearCompression ? 999 : current;
                            });
    const RecordFormSpec& made = table.Form().Spec();
    EXPECT_EQ(made.title, "Pad & Pier Footing Design");
    EXPECT_EQ(made.pages, (StringList{"Loads", "Stub", "Dimensions"}));
    EXPECT_EQ(made.pagePictureIds, (std::vector<int>{1301, 1302, 0}));
    EXPECT_EQ(made.pictureSize.width, CFootingFormTable::kPictureSide);
    struct Row {
        int page;  // the tool's
        int id;
        int tab;   // the table's page
        const char* label;
        const char* unit;
        const char* group;  // the group the field opens
        FieldKind kind;
    };
    // Uplift and the shear both name the group Loads in their layout, but only the first row opens
    // it; the second expects an empty group.
    const Row rows[] = {
        {F::Loads, Uplift, 0, "Ultimate Uplift", "kips", "Loads", FieldKind::Number},
        {F::Loads, ShearCompression, 0, "Ultimate Shear - Comp", "kips", "", FieldKind::Number},
        {F::Loads, UltimateAllowable, 0, "Ultimate / Allowable", "-", "", FieldKind::Number},
        {F::Stub, StubCode, 1, "Code", "-", "", FieldKind::Choice},
        {F::Stub, StubSection, 1, "Section", "-", "", FieldKind::Choice},
        {F::Dimensions, Depth, 2, "Depth", "feet", "", FieldKind::Number},
        {F::Dimensions, PadWidth, 2, "Pad Width", "feet", "", FieldKind::Number},
    };
    // Stops the test on a wrong count, since the loop indexes the fields by row.
    ASSERT_EQ(made.fields.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        const FieldSpec& field = made.fields[i];
        SCOPED_TRACE(row.label);
        // The field's index and the pair of page and id lead to each other, and both directions
        // are checked. The id alone would not do, as the shear and the depth share one.
        EXPECT_EQ(table.FieldOf(row.page, row.id), static_cast<int>(i));
        EXPECT_EQ(table.PageOfField(i), row.page);
        EXPECT_EQ(table.IdOfField(i), row.id);
        EXPECT_EQ(field.page, row.tab);
        EXPECT_EQ(field.label, row.label);
        EXPECT_EQ(field.unit, row.unit);
        EXPECT_EQ(field.group, row.group);
        EXPECT_EQ(field.windowId, row.id);
        EXPECT_EQ(field.kind, row.kind);
        EXPECT_EQ(table.Form().Text(i), footing.Text(row.page, row.id));
        if (row.kind == FieldKind::Choice) {
            EXPECT_TRUE(field.flags & kFieldDropList);
            // The items must equal those of the tool's own field, so that a choice made in the
            // table is one the tool can select.
            EXPECT_EQ(std::get<CComboFieldModel>(table.Form().Field(i)).Items,
                      footing.PageOf(row.page).Field(row.id).items);
        }
    }
    EXPECT_EQ(table.FieldOf(F::Design, SoilCone), -1);
    // Loads has three fields and Stub two, so Dimensions starts at index 3 + 2 = 5. There is no
    // tab 3, which gives -1.
    EXPECT_EQ(table.FirstFieldOfTab(2), 5);
    EXPECT_EQ(table.FirstFieldOfTab(3), -1);

    // The depth changed: the tool's depth, not the shear of the same id, then
    // the recalculation and the page saved.
    const std::string shear = footing.Text(F::Loads, ShearCompression);
    const std::size_t depth = static_cast<std::size_t>(table.FieldOf(F::Dimensions, Depth));
    // Sets the text in the table alone; Changed then hands it to the tool's form. Without that
    // second call the tool would keep the old depth.
    table.Form().SetText(depth, "0");
    table.Changed(depth);
    EXPECT_EQ(footing.Text(F::Dimensions, Depth), "0");
    EXPECT_EQ(footing.Text(F::Loads, ShearCompression), shear);
    EXPECT_EQ(footing.Details.CalculationList, StringList{"Invalid value found in Depth field"});
    // The table finds the same single fault as the tool, with the same message, so the two do not
    // disagree about a field.
    EXPECT_EQ(table.Form().Refusals().size(), 1u);
    EXPECT_EQ(table.Form().Refusals().front().message, "Invalid value found in Depth field");
    table.Form().SetText(depth, "9");
    table.Changed(depth);
    EXPECT_EQ(footing.Details.CalculationList.front(), "Volumes and Weights");
    EXPECT_TRUE(table.Form().Refusals().empty());

    // A new stub code refills the sections: the table shows the new items and the first.
    const std::size_t code = static_cast<std::size_t>(table.FieldOf(F::Stub, StubCode));
    const std::size_t section = static_cast<std::size_t>(table.FieldOf(F::Stub, StubSection));
    table.Form().SetText(code, "E4C - 4 Angle Cruciform");
    // A change of one field can alter others: the table has to read back the section's items and
    // text, not just the code.
    table.Changed(code);
    StringList cruciforms;
    footing.ListSectionsForCode("E4C", cruciforms);
    ASSERT_FALSE(cruciforms.empty());
    EXPECT_EQ(std::get<CComboFieldModel>(table.Form().Field(section)).Items, cruciforms);
    EXPECT_EQ(table.Form().Text(section), cruciforms.front());
    EXPECT_EQ((services.profile.values[{"Pad Pier Footing Design", "Stub Section"}]), cruciforms.front());
    // A section the database lacks is refused by the tool's own message.
    table.Form().SetText(section, "L9x9x9");
    // Changed is not called for this text, so the refusal comes from checking the table's own
    // fields.
    ASSERT_EQ(table.Form().Refusals().size(), 1u);
    EXPECT_EQ(table.Form().Refusals().front().message, "Invalid Stub section");

    // Each page's picture: its first, then the rule's for the focused field on
    // it; the other pages keep theirs.
    const auto picture = [&](int tab) { return made.pagePicture(table.Form(), tab); };
    EXPECT_EQ(picture(0), 345);
    EXPECT_EQ(picture(2), 346);
    // No field has the focus yet, so each tab shows its first picture and the rule is not asked.
    EXPECT_TRUE(asked.empty());
    table.Form().SetFocusedField(table.FieldOf(F::Loads, ShearCompression));
    EXPECT_EQ(picture(0), 999);
    EXPECT_EQ(picture(2), 346);
    // Two pictures were read but the rule was asked once, for the tab with the focused field, and
    // it was given that tab's current picture, 345.
    EXPECT_EQ(asked, (std::vector<std::tuple<int, int, int>>{{F::Loads, ShearCompression, 345}}));
    table.Form().SetFocusedField(static_cast<int>(depth));
    // The focus has moved to Dimensions, yet Loads stays at 999: the last answer is remembered for
    // each tab and does not fall back to 345.
    EXPECT_EQ(picture(0), 999);
}
