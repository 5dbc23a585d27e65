// The plot option table and its defaults, the option sheet's values (start
// page, resets, OK into the view, the colour page), and presets through a fake
// profile: both key sets, the lowest free slot, absent keys, equal titles, the
// menus, and numbers that a decimal-comma locale must not change.

#include "ViewTestModel.h"

#include "model/ModelData.h"
#include "model/NumberText.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"
#include "view/MainViewState.h"
#include "view/PlotOptionSheetModel.h"
#include "view/PlotPresets.h"
#include "view/PlotText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <set>
#include <string>

namespace {

// Loads a small model of one body, two joints and one member into the fake services, so a view
// exists for the tests. The helpers below go straight to the stored profile text, which lets a
// test see what a save wrote without passing through the code that reads presets.
struct ViewFixture : ViewModel {
    ViewFixture()
    {
        EXPECT_TRUE(Load({"General Info = T; SType = Standard; Stress = ASCE10;", "Analysis = Truss;",
                          "Load Case = LC1; Angle = 0; Vel = 0;", "Body = B1;",
                          "Joint = 1; ICD = 4; X = 0; Y = 0; Z = 0;", "Joint = 2; ICD = 4; X = 0; Y = 0; Z = 10;",
                          "Member = A; JtA = 1; JtB = 2;", "Component Configuration = First; Body = B1;"}));
    }
    // Returns the raw text stored for the key. The marker "<absent>" keeps a key that was never
    // written apart from one stored as an empty string; the sheet's automatic scale is saved as
    // such an empty string.
    std::string Value(int slot, const std::string& key) const
    {
        auto it = services.profile.values.find({PresetSection(slot), key});
        return it == services.profile.values.end() ? "<absent>" : it->second;
    }
    bool Has(int slot, const std::string& key) const { return Value(slot, key) != "<absent>"; }
    // Writes the title alone, which gives a slot that is in use while its option keys are still
    // absent.
    void Name(int slot, const std::string& title) { services.profile.WriteString(PresetSection(slot), "Name", title); }
};

// A decimal-comma locale for the life of the scope, when one is installed.
class CommaLocale {
public:
    // A null locale name only queries the current setting. The result is copied into a string
    // because a later setlocale call may overwrite the buffer it points to.
    CommaLocale() : previous_(std::setlocale(LC_ALL, nullptr))
    {
        // A name counts only if the locale can be set and its decimal point really is a comma. A
        // locale that was set but failed the second check is still in force when the loop ends,
        // hence the restore after it.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
            if (std::setlocale(LC_ALL, name) && std::string(std::localeconv()->decimal_point) == ",") {
                active_ = true;
                return;
            }
        std::setlocale(LC_ALL, previous_.c_str());
    }
    // The locale belongs to the whole process, so without this restore the tests that run later
    // would format and parse numbers with a comma.
    ~CommaLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    bool Active() const { return active_; }

private:
    std::string previous_;
    bool active_ = false;
};

// ---------------------------------------------------------------- the table

TEST(PlotOptionTable, OneRowPerPresetKeyWithTheDefaultsOfTheStruct)
{
    const auto table = PlotOptionTable();
    // Joints 20, Members 19, Loads 14, Wind Panels 6, Reactions 4, Deflections 2,
    // Force && Stress 10 with a control and ForceStress_Sort without one.
    int perPage[kPlotOptionPageCount] = {};
    int withoutControl = 0;
    std::set<std::string> keys;
    const PlotOptions defaults;
    for (const PlotOptionInfo& row : table) {
        EXPECT_TRUE(keys.insert(row.key).second) << row.key;
        // The field is a pointer to an int member of PlotOptions, so the table's default and the
        // struct's own initial value are two separate statements of the same number. Changing one
        // without the other fails here.
        EXPECT_EQ(defaults.*row.field, row.defaultValue) << row.key;
        // Compares addresses, not contents: the lookup has to return the very row of the table
        // being walked, which also means a key cannot resolve to some other row.
        EXPECT_EQ(FindPlotOption(row.key), &row);
        // The row without a control has no page to be counted under, so it gets its own counter
        // instead of an index into perPage.
        if (row.page == kPageNone)
            ++withoutControl;
        else
            ++perPage[row.page];
    }
    // The pages add up to 20 + 19 + 14 + 6 + 4 + 2 + 10 = 75 rows, and the one without a control
    // makes 76. A new option needs its page's number raised here.
    const int expected[kPageText] = {20, 19, 14, 6, 4, 2, 10};
    for (int page = 0; page < kPageText; ++page) EXPECT_EQ(perPage[page], expected[page]) << page;
    EXPECT_EQ(withoutControl, 1);
    EXPECT_EQ(FindPlotOption("ForceStress_Sort")->page, kPageNone);
    // AnyJointLabel is computed from other options and so has no row. The next check shows that
    // keys are matched with their letter case.
    EXPECT_EQ(FindPlotOption("AnyJointLabel"), nullptr);
    EXPECT_EQ(FindPlotOption("joint_label_mask"), nullptr);

    // The options whose default is not 0, and what a preset without the key gives.
    struct Case {
        const char* key;
        int def;
        int absent;
    };
    // The default is what a fresh PlotOptions holds; the absent value is what loading a preset
    // gives when the key is missing. They can differ: Joint_Label_Mask starts at 1, but a preset
    // without the key turns it to 0.
    const Case nonzero[] = {
        {"Joint_Label_Mask", 1, 0},        {"Member_Label_Mask", 1, 0},    {"Combo_MType", 1, 1},
        {"Member_Draw_Exagerate", 1, 1},   {"Member_Draw_Shrink", 1, 1},   {"Load_Constant", 1, 0},
        {"Load_Label", 1, 0},              {"Reactions_Constant", 1, 0},   {"ForceStress_Mask", 1, 0},
        {"ForceStress_Show_Values", 1, 0}, {"ForceStress_Sort", 1, 0},     {"ForceStress_Ten_Comp_Both", 2, 0},
        {"Percent_Overstressed", 100, 100},
    };
    std::set<std::string> special;
    for (const Case& c : nonzero) {
        const PlotOptionInfo* row = FindPlotOption(c.key);
        ASSERT_NE(row, nullptr) << c.key;
        EXPECT_EQ(row->defaultValue, c.def) << c.key;
        EXPECT_EQ(row->absentValue, c.absent) << c.key;
        special.insert(c.key);
    }
    // Closes the list above: a row not named there must have 0 for both values, so a new option
    // with another default has to be added to the cases.
    for (const PlotOptionInfo& row : table)
        if (!special.count(row.key)) {
            EXPECT_EQ(row.defaultValue, 0) << row.key;
            EXPECT_EQ(row.absentValue, 0) << row.key;
        }
    EXPECT_EQ(defaults.DeflectedScaleFactor, 0.0);
}

TEST(PlotOptionTable, ResetAllOfTheViewRestoresEveryDefault)
{
    ViewFixture t;
    // 7 is not the default of any row (those are 0, 1, 2 and 100), so a field that the reset
    // misses shows up.
    for (const PlotOptionInfo& row : PlotOptionTable()) t.view.options.*row.field = 7;
    t.view.options.DeflectedScaleFactor = 3.0;
    t.view.PlotText = "text";
    t.view.LastPlotOptionPage = 5;
    t.view.ResetAll();
    for (const PlotOptionInfo& row : PlotOptionTable()) EXPECT_EQ(t.view.options.*row.field, row.defaultValue) << row.key;
    EXPECT_EQ(t.view.options.DeflectedScaleFactor, 0.0);
    EXPECT_EQ(t.view.options.AnyJointHighlight, 0);
    EXPECT_TRUE(t.view.PlotText.empty());
    // The page last confirmed survives Reset All.
    EXPECT_EQ(t.view.LastPlotOptionPage, 5);
}

TEST(PlotOptionTable, AnyJointHighlightAndAnyJointLabel)
{
    const char* highlights[] = {"Joint_Highlight_All",          "Joint_Highlight_Key",
                                "Joint_Highlight_Match",        "Joint_Highlight_Primary",
                                "Joint_Highlight_Secondary",    "Joint_Highlight_Rot_Restraints",
                                "Joint_Highlight_Trans_Restraints", "Joint_Highlight_Attachments"};
    const char* labels[] = {"Joint_Label_All",     "Joint_Label_Key",       "Joint_Label_Match",
                            "Joint_Label_Primary", "Joint_Label_Secondary", "Joint_Label_Attachments"};
    for (const char* key : highlights) {
        PlotOptions o;
        // The mask starts at 1. It is cleared here so that the label result of 0 below rests on
        // the highlight option alone.
        o.Joint_Label_Mask = 0;
        o.*FindPlotOption(key)->field = 1;
        // The fields are plain ints, so setting one does not touch the two derived flags; they
        // change when UpdateDerived is called.
        o.UpdateDerived();
        EXPECT_EQ(o.AnyJointHighlight, 1) << key;
        EXPECT_EQ(o.AnyJointLabel, 0) << key;
    }
    for (const char* key : labels) {
        PlotOptions o;
        o.*FindPlotOption(key)->field = 1;
        o.UpdateDerived();
        EXPECT_EQ(o.AnyJointLabel, 1) << key;
        EXPECT_EQ(o.AnyJointHighlight, 0) << key;
    }
    // The large highlight and the mask do not count; clearing recomputes 0.
    PlotOptions o;
    o.Joint_Highlight_DrawLarge = 1;
    o.Joint_Label_Mask = 1;
    // Both derived flags start at 1 so that the 0 expected below proves they are worked out
    // afresh, not merely left alone.
    o.AnyJointHighlight = 1;
    o.AnyJointLabel = 1;
    o.UpdateDerived();
    EXPECT_EQ(o.AnyJointHighlight, 0);
    EXPECT_EQ(o.AnyJointLabel, 0);
}

// ---------------------------------------------------------------- the sheet

TEST(PlotOptionSheet, StartPage)
{
    struct Case {
        int requested;
        int last;
        int page;
    };
    // A requested page from 1 to 7 wins over the last one, as in {7, 9}. With other requests, such
    // as 0, 8, 9 or -1, the last page is used, so {9, 3} gives 3. The marker left by loading a
    // preset is no real page to return to and gives 0.
    const Case cases[] = {
        {0, 0, 0}, {1, 0, 1}, {7, 9, 7}, {0, 8, 8}, {9, 3, 3}, {8, 2, 2}, {-1, 6, 6},
        {0, kPresetLoadedPage, 0}, {99, 9, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPlotOptionSheetModel::StartPage(c.requested, c.last), c.page) << c.requested << " " << c.last;
}

TEST(PlotOptionSheet, ResetsTouchTheirOwnPageOnly)
{
    CPlotOptionSheetModel sheet;
    // 5 is no row's default, so below it marks the fields a reset left alone.
    for (const PlotOptionInfo& row : PlotOptionTable()) sheet.options.*row.field = 5;
    sheet.scaleText = "2.5";
    sheet.plotText = "#LC Title#";
    sheet.colours[kColorAxis] = 0x123456;

    sheet.ResetPage(kPageMembers);
    for (const PlotOptionInfo& row : PlotOptionTable())
        EXPECT_EQ(sheet.options.*row.field, row.page == kPageMembers ? row.defaultValue : 5) << row.key;
    // The member orientation match has no control; the Members Reset clears it.
    EXPECT_EQ(sheet.options.Member_Orient_Match, 0);
    // The member type goes back to 1, its default, and not to 0, which stands for no item chosen.
    EXPECT_EQ(sheet.options.Combo_MType, 1);
    EXPECT_EQ(sheet.scaleText, "2.5");

    // The scale factor is held as text and has no row in the table, so the Deflections reset has
    // to clear it separately. The Members reset above left it at "2.5".
    sheet.ResetPage(kPageDeflections);
    EXPECT_EQ(sheet.scaleText, "");
    EXPECT_EQ(sheet.options.DeflectedShape, 0);
    EXPECT_EQ(sheet.options.Joint_Label_All, 5);

    // Unlike the view's ResetAll, which restores the sort flag too, the sheet's version skips the
    // row without a control, so that one keeps its 5.
    sheet.ResetAll();
    for (const PlotOptionInfo& row : PlotOptionTable())
        EXPECT_EQ(sheet.options.*row.field, row.page == kPageNone ? 5 : row.defaultValue) << row.key;
    EXPECT_TRUE(sheet.plotText.empty());
    EXPECT_EQ(sheet.colours[kColorAxis], 0x123456u); // colours are not reset

    // The reset just before left the four support options at 0, so the sum of 4 comes from this
    // call.
    sheet.SetAllSupports();
    EXPECT_EQ(sheet.options.Supports_Fixed + sheet.options.Supports_Pin + sheet.options.Supports_SpecDef +
                  sheet.options.Supports_Springs,
              4);
}

TEST(PlotOptionSheet, ScaleFactorTextBothWays)
{
    ViewFixture t;
    CPlotOptionSheetModel sheet;
    // Zero and negative factors both show as an empty text, which stands for automatic scaling. A
    // positive factor is shown in short form, so 1e-7 becomes "1e-07".
    const std::pair<double, const char*> shown[] = {{0.0, ""}, {-3.0, ""}, {2.5, "2.5"}, {1e-7, "1e-07"}};
    for (const auto& [factor, text] : shown) {
        t.view.options.DeflectedScaleFactor = factor;
        sheet.LoadFromView(t.view);
        EXPECT_EQ(sheet.scaleText, text) << factor;
    }
    // The number is read from the front of the text and reading stops at the first character that
    // does not fit: "2,5" gives 2.0. Text without a leading number, and "inf" or "nan", give 0.
    // "-1" is stored as -1.0, although a negative factor would show as empty on the next load.
    const std::pair<const char*, double> typed[] = {
        {"2.5", 2.5}, {"abc", 0.0}, {"", 0.0}, {" 4", 4.0}, {"-1", -1.0}, {"2,5", 2.0}, {"inf", 0.0}, {"nan", 0.0},
    };
    for (const auto& [text, factor] : typed) {
        sheet.scaleText = text;
        sheet.StoreInView(t.view);
        EXPECT_EQ(t.view.options.DeflectedScaleFactor, factor) << text;
    }
}

TEST(PlotOptionSheet, OkCopiesEverythingBackAndSavesColoursAndFont)
{
    ViewFixture t;
    // The default is 1, so a 0 that is still there after OK shows that the sheet did not put its
    // own default over the view's value.
    t.view.options.ForceStress_Sort = 0;
    t.view.LastPlotOptionPage = 4;
    CPlotOptionSheetModel sheet;
    sheet.LoadFromView(t.view);
    EXPECT_EQ(sheet.resultPage, 4);
    EXPECT_TRUE(sheet.resultsMissing);
    EXPECT_EQ(sheet.font, DeviceFont{});

    sheet.options.Joint_Highlight_DrawLarge = 1;
    sheet.options.Joint_Label_Mask = 1;
    sheet.options.Combo_MType = 0; // no item chosen
    sheet.plotText = "#Config Title#";
    sheet.colours[kColorBackground] = 0x203040;
    sheet.font.face = "DejaVu Sans Mono";
    sheet.font.italic = true;
    sheet.resultPage = 8;
    // Besides copying the values into the view, this recomputes the derived flags and writes
    // colours and font to the profile. The font weight of 700 checked below was not edited here;
    // it comes from the font that LoadFromView supplied.
    sheet.StoreInView(t.view);

    EXPECT_EQ(t.view.options.Joint_Highlight_DrawLarge, 1);
    EXPECT_EQ(t.view.options.AnyJointHighlight, 0);
    EXPECT_EQ(t.view.options.AnyJointLabel, 0);
    EXPECT_EQ(t.view.options.Combo_MType, 0);
    EXPECT_EQ(t.view.options.ForceStress_Sort, 0); // no control: the view's value stays
    EXPECT_EQ(t.view.PlotText, "#Config Title#");
    EXPECT_EQ(t.view.LastPlotOptionPage, 8);
    EXPECT_EQ(t.view.colours[kColorBackground], 0x203040u);
    EXPECT_EQ(t.services.profile.GetInt("Colors", "Background", -1), 0x203040);
    EXPECT_EQ(GetPlotLogFont().face, "DejaVu Sans Mono");
    EXPECT_TRUE(GetPlotLogFont().italic);
    EXPECT_EQ(t.services.profile.GetInt("Font", "Weight", -1), 700);
}

TEST(PlotOptionSheet, ColourPage)
{
    ScopedFakeServices services;
    EXPECT_EQ(ColorPageLabels()[1], std::string("Undeflected"));
    // 0 is the answer for an unknown name, so each label shown on the page must give something
    // else.
    for (int row = 0; row < kColorPageRowCount; ++row)
        EXPECT_NE(ColorIndexFromName(ColorPageLabels()[static_cast<std::size_t>(row)]), 0) << row;
    // Names are matched exactly, in spelling and letter case. The text on the page and the text in
    // the lookup therefore have to change together, or the row loses its colour.
    EXPECT_EQ(ColorIndexFromName("Rotaional Restraints Highlights"), kColorRotationalRestraints);
    EXPECT_EQ(ColorIndexFromName("Rotational Restraints Highlights"), 0);
    EXPECT_EQ(ColorIndexFromName("background"), 0);
    EXPECT_EQ(ColorIndexFromName("Active View Outline"), 0);

    CPlotOptionSheetModel sheet;
    LoadPlotColors(sheet.colours, true);
    const int axisRow = 15;
    ASSERT_EQ(ColorPageLabels()[axisRow], std::string("Axis"));
    // The return value tells whether the colour changed and a redraw is needed. The new colour
    // goes into the sheet's own array, where RowColour reads it.
    EXPECT_FALSE(sheet.ChooseColour(axisRow, sheet.colours[kColorAxis])); // the same colour: no redraw
    EXPECT_TRUE(sheet.ChooseColour(axisRow, 0x00FF00));
    EXPECT_EQ(sheet.colours[kColorAxis], 0x00FF00u);
    EXPECT_EQ(sheet.RowColour(axisRow), 0x00FF00u);

    const DeviceRect client{0, 0, 200, 60};
    // The background row's sample is a single fill with no line or label. Row -1, which is no row
    // at all, also gives one item instead of indexing the labels.
    const DeviceDrawing background = sheet.ColorSample(0, client);
    ASSERT_EQ(background.items.size(), 1u);
    EXPECT_EQ(background.All<DeviceFill>()[0].colour, sheet.colours[kColorBackground]);
    EXPECT_EQ(sheet.ColorSample(-1, client).items.size(), 1u);
    const DeviceDrawing axis = sheet.ColorSample(axisRow, client);
    const auto lines = axis.All<DeviceLine>();
    ASSERT_EQ(lines.size(), 2u);
    // The sample keeps 15 units clear at the sides and 13 at top and bottom: in a client of 200 by
    // 60 the far corner is 200 - 15 = 185 and 60 - 13 = 47.
    EXPECT_EQ(lines[0].from, (DevicePoint{15, 13}));
    EXPECT_EQ(lines[1].to, (DevicePoint{185, 47}));
    EXPECT_EQ(lines[0].colour, 0x00FF00u);
    ASSERT_EQ(axis.Texts(), std::vector<std::string>{"Axis"});
    EXPECT_TRUE(axis.All<DeviceText>()[0].centreX && axis.All<DeviceText>()[0].centreY);

    // Set all to default writes the font at once and reads it back.
    sheet.font.face = "Other";
    // Colours go back to the table's defaults in the sheet, while the font is written to the
    // profile without waiting for OK. The changed face set just before must not survive.
    sheet.SetAllToDefault();
    EXPECT_EQ(sheet.colours[kColorAxis], PlotColorInfoAt(kColorAxis).defaultColor);
    EXPECT_EQ(services.profile.GetString("Font", "Name", ""), "Courier New");
    EXPECT_EQ(services.profile.GetInt("Font", "Height", 0), -16);
    EXPECT_EQ(services.profile.GetInt("Font", "Weight", 0), 700);
    EXPECT_EQ(services.profile.GetInt("Font", "Italic", -1), 0);
    EXPECT_EQ(sheet.font, DeviceFont{});
}

// ---------------------------------------------------------------- presets

TEST(PlotPresets, BothSavesWriteTheirKeySets)
{
    ViewFixture t;
    t.view.options.ForceStress_Sort = 0;
    t.view.options.Combo_MType = 9;
    t.view.options.Percent_Overstressed = 80;
    // The return value is the number of the slot written, counted from 1. Combo_MType 9 and the
    // overstress limit of 80 differ from their defaults, so they can be recognised when read back.
    EXPECT_EQ(WritePlotPreset("From view", PresetValuesFromView(t.view.options), PresetSource::View), 1);
    EXPECT_EQ(t.Value(1, "Name"), "From view");
    EXPECT_EQ(t.Value(1, "DeflectedScaleFactor"), "0"); // automatic
    EXPECT_EQ(t.Value(1, "ForceStress_Sort"), "0");
    EXPECT_EQ(t.Value(1, "Combo_MType"), "9");
    EXPECT_EQ(t.Value(1, "Percent_Overstressed"), "80");
    for (const PlotOptionInfo& row : PlotOptionTable()) EXPECT_TRUE(t.Has(1, row.key)) << row.key;
    // The derived flags are not saved; they are recomputed when a preset is applied.
    EXPECT_FALSE(t.Has(1, "AnyJointHighlight"));

    CPlotOptionSheetModel sheet;
    sheet.LoadFromView(t.view);
    // The title is trimmed before it is stored. The second argument is the number of presets that
    // exist already, here the one saved above.
    EXPECT_TRUE(sheet.AddPreset("  From sheet ", 1));
    EXPECT_EQ(t.Value(2, "Name"), "From sheet");
    EXPECT_EQ(t.Value(2, "DeflectedScaleFactor"), ""); // the typed text: empty for automatic
    EXPECT_FALSE(t.Has(2, "ForceStress_Sort"));
    EXPECT_EQ(t.Value(2, "Combo_MType"), "9");

    // The save dialog: an empty title keeps it open; a taken one is allowed.
    EXPECT_FALSE(SavePresetFromView(" \t", PresetValuesFromView(t.view.options)));
    EXPECT_TRUE(SavePresetFromView(" From view", PresetValuesFromView(t.view.options)));
    EXPECT_EQ(t.Value(3, "Name"), "From view");
    EXPECT_EQ(t.services.messages.Texts(), std::vector<std::string>{"Please enter a title."});

    // Loads: both read the member type back; only the view reads the sort flag.
    t.view.ResetAll();
    // After the reset the member type, sort flag and limit are back at 1, 1 and 100, so the 9, 0
    // and 80 below can only have come from slot 1.
    ApplyPlotPreset(t.view, 1);
    EXPECT_EQ(t.view.options.Combo_MType, 9);
    EXPECT_EQ(t.view.options.ForceStress_Sort, 0);
    EXPECT_EQ(t.view.options.Percent_Overstressed, 80);
    // Both values differ from those in the slot. The member type must change to 9, while the sort
    // flag must stay 1 although the slot holds 0.
    sheet.options.Combo_MType = 2;
    sheet.options.ForceStress_Sort = 1;
    ASSERT_TRUE(sheet.LoadPreset("From view"));
    EXPECT_EQ(sheet.options.Combo_MType, 9);
    EXPECT_EQ(sheet.options.ForceStress_Sort, 1);
    EXPECT_EQ(sheet.scaleText, "0");
    EXPECT_EQ(sheet.resultPage, kPresetLoadedPage);
    // "0" loaded into the sheet keeps the scale automatic after OK.
    sheet.StoreInView(t.view);
    EXPECT_EQ(t.view.options.DeflectedScaleFactor, 0.0);
    EXPECT_EQ(t.view.LastPlotOptionPage, kPresetLoadedPage);
}

TEST(PlotPresets, FullSlotsRefuseAndSlotThreeIsReusedAfterADelete)
{
    ViewFixture t;
    for (int n = 1; n <= kPresetSlotCount; ++n)
        EXPECT_EQ(WritePlotPreset(Format("P%d", n), PresetValuesFromView(t.view.options), PresetSource::View), n);
    t.services.messages.shown.clear();
    // A copy of the whole profile, compared after the two refused saves to show that neither wrote
    // anything.
    const auto before = t.services.profile.values;

    EXPECT_EQ(WritePlotPreset("One more", PresetValuesFromView(t.view.options), PresetSource::View), 0);
    CPlotOptionSheetModel sheet;
    sheet.LoadFromView(t.view);
    // The sheet is refused with its own message, and only that one: two refusals give two texts.
    // The count passed in is the number of titles, which now equals the limit.
    EXPECT_FALSE(sheet.AddPreset("One more", static_cast<int>(PresetTitles().size())));
    EXPECT_EQ(t.services.messages.Texts(),
              (std::vector<std::string>{"The maximum number of Preset Plot Options has been exceeded. Please delete "
                                        "one or more before adding new.",
                                        "A maximum of 30 plot options can be defined."}));
    EXPECT_EQ(t.services.profile.values, before);

    // A slot freed keeps its values; the next save of either kind goes there and
    // writes only its own key set, so a sheet save keeps the view's sort flag.
    t.view.options.ForceStress_Sort = 0;
    // The save above stored the sort flag's default of 1. This 0 is the leftover that must outlive
    // the delete and the sheet's save.
    t.services.profile.WriteInt(PresetSection(3), "ForceStress_Sort", 0);
    const std::string* none = nullptr;
    // A null pointer means that no title is selected, which is a message and not a search.
    EXPECT_FALSE(sheet.DeletePreset(none));
    const std::string p3 = "P3";
    // Deleting blanks the title. An empty title is what makes a slot free, so LowestFreePresetSlot
    // finds slot 3 between the used ones.
    EXPECT_TRUE(sheet.DeletePreset(&p3));
    EXPECT_EQ(t.Value(3, "Name"), "");
    EXPECT_EQ(LowestFreePresetSlot(), 3);
    EXPECT_TRUE(sheet.AddPreset("New three", 29));
    EXPECT_EQ(t.Value(3, "Name"), "New three");
    EXPECT_EQ(t.Value(3, "ForceStress_Sort"), "0");
    // Set to 1 so that the 0 expected after applying slot 3 must come from the profile.
    t.view.options.ForceStress_Sort = 1;
    ApplyPlotPreset(t.view, 3);
    EXPECT_EQ(t.view.options.ForceStress_Sort, 0);

    const std::string gone = "Nothing like it";
    EXPECT_FALSE(sheet.DeletePreset(&gone));
    EXPECT_FALSE(sheet.LoadPreset(gone));
    const auto texts = t.services.messages.Texts();
    // The message list still begins with the two refusals from above, so only the last three texts
    // are compared.
    EXPECT_EQ(std::vector<std::string>(texts.end() - 3, texts.end()),
              (std::vector<std::string>{"Please select a title to delete.", "Delete failed - title not found.",
                                        "Title not found."}));
}

TEST(PlotPresets, SheetAddRefusesEmptyAndDuplicateTitles)
{
    ViewFixture t;
    CPlotOptionSheetModel sheet;
    sheet.LoadFromView(t.view);
    EXPECT_FALSE(sheet.AddPreset("   ", 0));
    EXPECT_TRUE(sheet.AddPreset("Loads", 0));
    // The title is trimmed before it is compared, so the blanks do not make it a new one.
    EXPECT_FALSE(sheet.AddPreset(" Loads ", 1));
    EXPECT_TRUE(sheet.AddPreset("loads", 1)); // titles compare exactly
    EXPECT_EQ(t.services.messages.Texts(),
              (std::vector<std::string>{"Please enter a title.", "Please enter a unique title."}));
    EXPECT_EQ(PresetTitles(), (std::vector<std::string>{"Loads", "loads"}));
}

TEST(PlotPresets, AbsentKeysGiveTheirAbsentValues)
{
    ViewFixture t;
    t.Name(4, "Bare");
    // 3 is no row's absent value (those are 0, 1 and 100), so a field that the preset load skips
    // is caught. The scale factor has no row and is set apart.
    for (const PlotOptionInfo& row : PlotOptionTable()) t.view.options.*row.field = 3;
    t.view.options.DeflectedScaleFactor = 9.0;
    t.view.PlotText = "kept";
    // The plot text and the details mode are not part of a preset, so both must come through the
    // load unchanged.
    t.view.Details().DetailsMode = 1025;
    ApplyPlotPreset(t.view, 4);
    for (const PlotOptionInfo& row : PlotOptionTable()) EXPECT_EQ(t.view.options.*row.field, row.absentValue) << row.key;
    EXPECT_EQ(t.view.options.Member_Draw_Shrink, 1);
    EXPECT_EQ(t.view.options.Combo_MType, 1); // an old preset opens on the first member type
    EXPECT_EQ(t.view.options.DeflectedScaleFactor, 0.0);
    EXPECT_EQ(t.view.PlotText, "kept");
    EXPECT_EQ(t.view.Details().DetailsMode, 1025);

    // Only the rotational restraints switched on: AnyJointHighlight follows.
    t.services.profile.WriteInt(PresetSection(4), "Joint_Highlight_Rot_Restraints", 1);
    ApplyPlotPreset(t.view, 4);
    EXPECT_EQ(t.view.options.AnyJointHighlight, 1);
    EXPECT_EQ(t.view.options.AnyJointLabel, 0);

    // A slot that was never written at all applies the same values.
    ApplyPlotPreset(t.view, 17);
    EXPECT_EQ(t.view.options.Percent_Overstressed, 100);
    EXPECT_EQ(t.view.options.Joint_Label_Mask, 0);
}

TEST(PlotPresets, TwoEqualTitlesActOnTheLowerSlot)
{
    ViewFixture t;
    t.view.options.Load_Dead = 1;
    ASSERT_EQ(WritePlotPreset("Same", PresetValuesFromView(t.view.options), PresetSource::View), 1);
    t.view.options.Load_Dead = 0;
    t.view.options.Load_Wind = 1;
    // Saving from the view does not look for an equal title, which is how two slots come to share
    // one. The two load options tell the slots apart: slot 1 has Load_Dead, slot 2 has Load_Wind.
    ASSERT_EQ(WritePlotPreset("Same", PresetValuesFromView(t.view.options), PresetSource::View), 2);
    EXPECT_EQ(FindPresetSlot("Same"), 1);

    CPlotOptionSheetModel sheet;
    sheet.LoadFromView(t.view);
    ASSERT_TRUE(sheet.LoadPreset("Same"));
    EXPECT_EQ(sheet.options.Load_Dead, 1);
    EXPECT_EQ(sheet.options.Load_Wind, 0);
    const std::string same = "Same";
    // The delete goes by title too and takes the lower slot. After that the same title leads to
    // slot 2.
    ASSERT_TRUE(sheet.DeletePreset(&same));
    EXPECT_EQ(t.Value(1, "Name"), "");
    EXPECT_EQ(t.Value(2, "Name"), "Same");
    ASSERT_TRUE(sheet.LoadPreset("Same"));
    EXPECT_EQ(sheet.options.Load_Wind, 1);
}

TEST(PlotPresets, Menus)
{
    ViewFixture t;
    // With no presets the menu holds a placeholder line, an entry with id 0 and "Add...". Passing
    // false leaves out the last of these.
    const std::vector<PresetMenuEntry> empty = PresetMenuEntries(true);
    ASSERT_EQ(empty.size(), 3u);
    EXPECT_EQ(empty[0].id, kCmdNoPresets);
    EXPECT_EQ(empty[0].text, "No preset plot options are available");
    EXPECT_EQ(empty[1].id, 0);
    EXPECT_EQ(empty[2].id, kCmdPresetAdd);
    EXPECT_EQ(empty[2].text, "Add...");
    EXPECT_EQ(PresetMenuEntries(false).size(), 2u);

    t.Name(2, "Two");
    t.Name(25, "Twenty-five");
    const std::vector<PresetMenuEntry> full = PresetMenuEntries(true);
    ASSERT_EQ(full.size(), 4u);
    // The id is 1231 plus the slot number, not the place in the menu: slot 2 gives 1233 and slot
    // 25 gives 1256. Empty slots between them do not shift the ids.
    EXPECT_EQ(full[0].id, 1233);
    EXPECT_EQ(full[0].text, "Two");
    EXPECT_EQ(full[1].id, 1256);
    EXPECT_EQ(full[1].text, "Twenty-five");
    const std::vector<PresetMenuEntry> brief = PresetMenuEntries(false);
    ASSERT_EQ(brief.size(), 2u);
    EXPECT_EQ(brief[0].text, "Two");
    EXPECT_EQ(brief[1].id, 0);
}

TEST(PlotPresets, NumbersReadTheSameUnderADecimalCommaLocale)
{
    ViewFixture t;
    // Declared after the fixture, so the model is loaded under the old locale, and the old locale
    // is back before the fixture is destroyed.
    CommaLocale comma;
    if (!comma.Active()) GTEST_SKIP() << "no decimal-comma locale installed";
    t.view.options.DeflectedScaleFactor = 2.5;
    ASSERT_EQ(WritePlotPreset("Scaled", PresetValuesFromView(t.view.options), PresetSource::View), 1);
    EXPECT_EQ(t.Value(1, "DeflectedScaleFactor"), "2.5");
    // Cleared first, so that the 2.5 below has to be parsed from the stored text. A parser that
    // followed the locale would stop at the point and give 2.
    t.view.options.DeflectedScaleFactor = 0.0;
    ApplyPlotPreset(t.view, 1);
    EXPECT_EQ(t.view.options.DeflectedScaleFactor, 2.5);

    CPlotOptionSheetModel sheet;
    sheet.LoadFromView(t.view);
    EXPECT_EQ(sheet.scaleText, "2.5");
    sheet.scaleText = "0.75";
    sheet.StoreInView(t.view);
    EXPECT_EQ(t.view.options.DeflectedScaleFactor, 0.75);
    int percent = 0;
    EXPECT_TRUE(ReadIntegerText(" 85 ", percent));
    EXPECT_EQ(percent, 85);
}

TEST(PlotPresets, IntegerTextOfTheSheet)
{
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // The whole text has to be one integer, with blanks around it and a sign allowed. This is
    // stricter than the scale factor: "1,5" is refused here, not cut to 1. A number too large for
    // an int is refused as well.
    const Case cases[] = {
        {"100", true, 100}, {" -5 ", true, -5}, {"+7", true, 7},  {"", false, 0},          {"abc", false, 0},
        {"12a", false, 0},  {"1.5", false, 0},  {"1,5", false, 0}, {"99999999999", false, 0}, {"   ", false, 0},
    };
    for (const Case& c : cases) {
        int value = -1;
        EXPECT_EQ(ReadIntegerText(c.text, value), c.ok) << c.text;
        // After a refusal the value is not checked, so a caller should go by the return value
        // alone.
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

} // namespace
