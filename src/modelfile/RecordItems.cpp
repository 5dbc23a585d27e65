/*
 * Builds the descriptions of fourteen record kinds as tables. One row gives an item's keyword, its
 * input check, its grid column, its form field and its bulk modify row, and null or None leaves a
 * role out. One builder function per kind fills a RecordKindItems, and DescribedRecordKinds runs
 * the builders once and keeps the results for the rest of the program. The lookups at the end hand
 * out pointers into that stored list. Descriptions hold plain character pointers, so a text that
 * is put together at run time is kept in a static. The order of the rows matters, because the
 * lookups take the first match and give rows and fields in table order unless the kind lists
 * another.
 */
#include "modelfile/RecordItems.h"

#include "model/NumberText.h"
#include "modelfile/JointRecords.h"
#include "modelfile/LineKinds.h"
#include "modelfile/MemberGroupRecord.h"

#include <algorithm>
#include <array>

namespace {

// The two sorts stand in the same place of nearly every row, so they have one-letter names. Inside
// the builders the strings "T" and "N" are item codes and have nothing to do with these constants.
constexpr ItemSort N = ItemSort::Numeric;
constexpr ItemSort T = ItemSort::Text;

const char* const kFeetX = "X=Enter the X coordinate in feet. Dimension may be entered in decimal form or in feet:inches";
const char* const kFeetY = "Y=Enter the Y coordinate in feet. Dimension may be entered in decimal form or in feet:inches";
const char* const kFeetZ = "Z=Enter the Z coordinate in feet. Dimension may be entered in decimal form or in feet:inches";
const char* const kFeetD =
    "Distance=Enter the distance in feet. Dimension may be entered in decimal form or in feet:inches";

// Slope joints show the pattern for a list item. SJ element 0 carries the test of the whole pair
// and has no column, field or row, while elements 1 and 2 carry the columns, fields and rows and
// have no test. FindDescribedItem therefore meets the tested row first when it looks up SJ.
RecordKindItems Joints()
{
    using C = ItemCheck;
    using F = ItemField;
    // The values are positional: keyword, element, check, low and high, two messages, then the
    // column's title, width, width key and sort, the field's kind, label and hint, the optional
    // and edit-only flags, and the bulk row's group, label, choices and help. The tail is
    // allowZero, allowNegative, fieldMin, fieldMax and maxChars. A value added in the middle
    // shifts all that follow, so later additions are easier to make by member name, as other
    // builders do.
    return {kSectionJoint,
            7,
            {
                {"Joint", 0, C::IntegerRange, 1, 65000, "Invalid integer in Joint field",
                 "Invalid Joint label data - out of range", "Jnt", 40, "Joint", N, "", F::Joint, "Joint",
                 "Joint=Enter the joint number (1 to 65000)", false, true, false, 0, "General", "Joint", "",
                 "Enter the joint number (1 - 65000)"},
                {"ICD", 0, C::IntegerRange, 1, 8, "Invalid integer in Icd field", "Invalid ICD data - out of range",
                 "ICD", 40, "Joint_ICD", N, "1", F::Tab, "ICD", "ICD=Select the joint generation to use", true, false,
                 false, 7, "General", "ICD", "|1|2|3|4|5|6|7",
                 "Select the generation code describing the type of generation to use. Blank or 1 = 4 joints, 2 = 2 "
                 "joints across Y axis, 3 = 2 joints across X axis, 4 = 1 joint, 5 = 4 joints - diamond, 6 = 8 "
                 "joints, 7 = 8 joints - diamond"},
                {"PS", 0, C::IntegerRange, 0, 2, "Invalid integer in PS field", "Invalid PS data - out of range",
                 nullptr, 0, nullptr, N, "", F::None, nullptr, nullptr, true, false, false, 0, nullptr, nullptr,
                 nullptr, nullptr},
                {"X", 0, C::Coordinate, 0, 0, "Invalid value in X field", nullptr, "X", 60, "Joint_X", N, "",
                 F::Length, "X", kFeetX, true, false, false, 0, "Coordinates", "X Coordinate", "",
                 "Enter the X Coordinate in feet"},
                {"Y", 0, C::Coordinate, 0, 0, "Invalid value in Y field", nullptr, "Y", 60, "Joint_Y", N, "",
                 F::Length, "Y", kFeetY, true, false, false, 0, "Coordinates", "Y Coordinate", "",
                 "Enter the Y Coordinate in feet"},
                {"Z", 0, C::Coordinate, 0, 0, "Invalid value in Z field", nullptr, "Z", 60, "Joint_Z", N, "",
                 F::Length, "Z", kFeetZ, true, false, false, 0, "Coordinates", "Z Coordinate", "",
                 "Enter the Z Coordinate in feet"},
                {"R", 0, C::Coordinate, 0, 0, "Invalid value in R field", nullptr, "R", 60, "Joint_R", N, "",
                 F::Number, "Ratio", "Ratio=Enter the distance ratio", true, false, false, 0, "Slope", "R", "",
                 "Enter the ratio from slope joint 1 toward slope joint 2"},
                {"D", 0, C::Coordinate, 0, 0, "Invalid value in D field", nullptr, "D", 60, "Joint_D", N, "",
                 F::Length, "Distance", kFeetD, true, false, false, 0, "Slope", "D", "",
                 "Enter the distance in feet from slope joint 1 toward slope joint 2 (positve or negative)"},
                {"SJ", 0, C::JointPair, 0, 0, nullptr, nullptr, nullptr, 0, nullptr, N, "", F::None, nullptr,
                 nullptr, true, false, false, 0, nullptr, nullptr, nullptr, nullptr},
                {"SJ", 1, C::None, 0, 0, nullptr, nullptr, "Jnt1", 60, "Joint_Jnt1", N, "", F::Joint, "Jnt 1",
                 "Jnt1=Enter the first slope joint", true, false, true, 0, "Slope", "Slope joint 1", "",
                 "Specifies the first slope joint (1 - 65000)"},
                {"SJ", 2, C::None, 0, 0, nullptr, nullptr, "Jnt2", 60, "Joint_Jnt2", N, "", F::Joint, "Jnt 2",
                 "Jnt2=Enter the second slope joint", true, false, true, 0, "Slope", "Slope joint 2", "",
                 "Specifies the second slope joint (1 - 65000)"},
                {"/", 0, C::None, 0, 0, nullptr, nullptr, "Comment", 150, "Joint_Comment", T, "", F::Comment,
                 "Comment", "Comment=Enter a comment (40 chars max)", true, false, false, 0, "Misc", "Comment", "",
                 "Enter the comment (40 characters maximum)", true, true, -1e300, 1e300, 40},
            }};
}

// The table is made in two steps: the braced list holds the general items, then the dead load
// factors and the comment are pushed behind it. Without a row order of its own, the kind shows
// columns and bulk rows in this same sequence, which keeps the comment last.
RecordKindItems LoadCases()
{
    using C = ItemCheck;
    using F = ItemField;
    constexpr ItemSort L = ItemSort::Label;
    // Stands for no bound on a field. The rows that pass it do so to reach the places behind the
    // bounds, such as maxChars or the codes, which a positional initializer cannot skip to.
    constexpr double kOpen = 1e300;
    // The four dead load factors differ only in their texts, so this fills in the shared parts: a
    // plain number check, a column 80 wide, an optional number field and the "Dead load" group. It
    // returns a copy, which the caller may still change before adding it to the kind.
    const auto deadLoad = [](const char* keyword, const char* message, const char* title, const char* widthKey,
                             const char* label, const char* hint, const char* rowLabel, const char* help) {
        return RecordItemDescription{keyword, 0, C::Number, 0, 0, message, nullptr, title, 80, widthKey, N, "",
                                     F::Number, label, hint, true, false, false, 0, "Dead load", rowLabel, "",
                                     help};
    };
    // The Type row's codes begin with "NONE" while its options say "None". The codes serve the
    // check, and the loop after the table gives the bulk row its own spelling. That list starts
    // with null for the empty option, so option 1 is "None", option 2 "QVR" and so on, in step
    // with the choices string.
    RecordKindItems kind{
        kSectionLoadCase,
        3,
        {
            {"Load Case", 0, C::Label, 0, 0, "Invalid label in Load Case field", nullptr, "Load case", 100, "LC", L,
             "", F::Text, "Load Case", "Load case=Enter the load case title (1 - 15 chars)", false, true, false, 0,
             "General", "Load Case", "", "Enter the load case label (12 characters maximum)", true, true, -kOpen,
             kOpen, 15},
            {"Angle", 0, C::Number, 0, 0, "Invalid value in Angle field", nullptr, "Wind Angle", 100, "LC_Angle", N,
             "", F::Number, "Angle", "Angle=Enter the wind angle (-360 to 360 degrees)", false, false, false, 0,
             "General", "Wind Angle", "", "Enter the wind angle in degrees (-360 to 360)", true, true, -360, 360},
            {"Vel", 0, C::Number, 0, 0, "Invalid value in Vel field", nullptr, "Velocity", 80, "LC_Velocity", N, "",
             F::Number, "Velocity", "Velocity=Enter the wind velocity in mph", false, false, false, 0, "General",
             "Velocity", "", "Enter the wind velocity in mph", true, false},
            {"Type", 0, C::OneOf, 0, 0, "Invalid value in Type field", nullptr, "Type", 80, "LC_Type", L, "",
             F::Choice, "Type", "Type=Select the type of wind to apply to this load case", false, false, false, 0,
             "General", "Type", "|None|QVR|NESC 250B|NESC 250C|NESC 250D|ASCE74 Exp B|ASCE74 Exp C|ASCE74 Exp D",
             "Enter the wind type", true, true, -kOpen, kOpen, 0,
             {"NONE", "QVR", "NESC 250B", "NESC 250C", "NESC 250D", "ASCE74 Exp B", "ASCE74 Exp C", "ASCE74 Exp D"}},
            {"Profile", 0, C::Label, 0, 0, "Invalid label in Profile field", nullptr, "Profile", 80, "LC_Profile", L,
             "", F::Profile, "Profile", "Profile=Select the wind profile to use with this load case", true, false,
             false, 0, "Vary Wind with Height", "Profile", "", "Enter the wind profile", true, true, -kOpen, kOpen,
             12},
        },
        true};
    // The wind types are written as their options read.
    for (RecordItemDescription& item : kind.items)
        if (std::string(item.keyword) == "Type")
            item.rowCodes = {nullptr, "None", "QVR", "NESC 250B", "NESC 250C", "NESC 250D", "ASCE74 Exp B", "ASCE74 Exp C",
                             "ASCE74 Exp D"};
    // Held in a variable first because the overall factor differs from the three directional ones
    // in its sign rule, which deadLoad does not take as a parameter.
    RecordItemDescription dlf = deadLoad(
        "DLF", "Invalid label in DLF field", "DL Factor", "LC_DLF", "DL Factor",
        "DL Factor=Enter the factor to use when calculating dead loads for this load case", "Dead load factor",
        "Enter the dead load factor to use for this load case");
    // The overall factor may not be negative in the form. DLFX, DLFY and DLFZ keep the default,
    // since a factor along an axis may point either way.
    dlf.allowNegative = false;
    kind.items.push_back(dlf);
    kind.items.push_back(deadLoad("DLFX", "Invalid label in DLFX field", "DLX Factor", "LC_DLFX", "DLX",
                                  "DLX=Enter the X direction factor to use when calculating dead loads for this load case.",
                                  "Dead load factor X",
                                  "Enter the X direction factor to use when calculaing dead loads for this load case"));
    kind.items.push_back(deadLoad("DLFY", "Invalid label in DLFY field", "DLY Factor", "LC_DLFY", "DLY",
                                  "DLY=Enter the Y direction factor to use when calculating dead loads for this load case.",
                                  "Dead load factor Y",
                                  "Enter the Y direction factor to use when calculaing dead loads for this load case"));
    kind.items.push_back(deadLoad("DLFZ", "Invalid label in DLFZ field", "DLZ Factor", "LC_DLFZ", "DLZ",
                                  "DLZ=Enter the Z direction factor to use when calculating dead loads for this load case.",
                                  "Dead load factor Z",
                                  "Enter the Z direction factor to use when calculaing dead loads for this load case"));
    // Added last so that the comment ends both the columns and the bulk rows. Its maximum of 40
    // characters is the final value, which is why the open bounds are spelled out before it.
    kind.items.push_back({"/", 0, C::None, 0, 0, nullptr, nullptr, "Comment", 150, "LC_Comment", L, "", F::Comment,
                          "Comment", "Comment=Enter a comment (40 chars max)", true, false, false, 0, "Misc", "Comment",
                          "", "Enter the comment (40 characters maximum)", true, true, -kOpen, kOpen, 40});
    return kind;
}

// The comment, last on the line: a text column and the form's comment field (edited only
// on an existing record where editOnly).
RecordItemDescription CommentItem(const char* widthKey, bool editOnly = false)
{
    // No maximum length is passed here, unlike the comment rows of joints and load cases, which
    // end in 40. A caller that needs a limit can set maxChars on the returned copy before adding
    // it to its kind.
    return {"/", 0, ItemCheck::None, 0, 0, nullptr, nullptr, "Comment", 150, widthKey, T, "", ItemField::Comment,
            "Comment", "Comment=Enter a comment (40 chars max)", true, editOnly, false, 0, "Misc", "Comment", "",
            "Enter the comment (40 characters maximum)"};
}

// A load's force or moment: any number within the load bound, in its column and field.
RecordItemDescription LoadValue(const char* keyword, const char* name, const char* message, const char* title,
                                const char* widthKey, const char* fieldLabel, const char* hint, const char* group,
                                const char* rowLabel, const char* help)
{
    // For the Load check the place of the range message holds the item's name, such as "Fx", and
    // not a whole sentence. Low and high stay 0 because the bound belongs to the check itself, so
    // a new load item needs a name here and no limits.
    return {keyword, 0, ItemCheck::Load, 0, 0, message, name, title, 80, widthKey, N, "", ItemField::Number,
            fieldLabel, hint, true, false, false, 0, group, rowLabel, "", help};
}

// The load's comment: no length limit in the form, 40 characters in bulk modify.
RecordItemDescription LoadComment(const char* widthKey)
{
    return {"/", 0, ItemCheck::None, 0, 0, nullptr, nullptr, "Comment", 150, widthKey, T, "", ItemField::Comment,
            "Comment", "Comment=Enter a comment (40 chars max)", true, false, false, 0, "Misc", "Comment", "",
            "Enter the comment (40 characters maximum)"};
}

// The load case a load belongs to, chosen from the model's load cases.
RecordItemDescription LoadCaseOfLoad(const char* keyword, const char* message, const char* widthKey, const char* hint,
                                     const char* rowLabel, const char* help)
{
    // The keyword differs by kind ("Joint Load", "Wire Load", "VString Load") because the line
    // opens with the kind's name and gives the load case as its value. The label check looks at
    // the form of the label, and the field offers the load cases.
    RecordItemDescription item{keyword, 0, ItemCheck::Label, 0, 0, message, nullptr, "Load case", 80, widthKey,
                               ItemSort::Label, "", ItemField::LoadCase, "Load Case", hint, false, false, false, 0,
                               "General", rowLabel, "", help};
    // Set by name, since maxChars lies behind several defaulted places in the row. The limit of 15
    // matches the one on the load case's own label, so a label that fits there can also be named
    // here.
    item.maxChars = 15;
    return item;
}

// A load's increments: one column with the whole list, then one check box and one bulk
// row per axis, each box with its hint.
void AppendIncrements(RecordKindItems& kind, const char* widthKey, const std::array<const char*, 3>& hints)
{
    using C = ItemCheck;
    using F = ItemField;
    // Element 0 is the list as the line writes it. It has the Flags test and the one column, and
    // null for the group, so BulkRowItems passes over it and the three axis rows below stand for
    // it in bulk modify.
    kind.items.push_back({"Inc", 0, C::Flags, 0, 0, nullptr, nullptr, "Inc", 60, widthKey, T, "", F::None, nullptr,
                          nullptr, true, false, false, 0, nullptr, nullptr, nullptr, nullptr});
    const char* const labels[] = {"Inc X", "Inc Y", "Inc Z"};
    const char* const rows[] = {"X Increment", "Y Increment", "Z Increment"};
    const char* const helps[] = {
        "Used for LIMIT only. Enter a 1 to increment the load in the X direction. A blank or zero indicates the load "
        "is not to be incremented.",
        "Used for LIMIT only. Enter a 1 to increment the load in the Y direction. A blank or zero indicates the load "
        "is not to be incremented.",
        "Used for LIMIT only. Enter a 1 to increment the load in the Z direction. A blank or zero indicates the load "
        "is not to be incremented."};
    // Elements count from 1 and the text arrays from 0, hence n - 1. Element 2, for example, takes
    // "Inc Y", "Y Increment" and the second hint. These rows have no check and no column title,
    // because element 0 has already covered both.
    for (std::size_t n = 1; n <= 3; ++n)
        kind.items.push_back({"Inc", static_cast<int>(n), C::None, 0, 0, nullptr, nullptr, nullptr, 0, nullptr, N, "",
                              F::Check, labels[n - 1], hints[n - 1], true, false, false, 0, "Limit", rows[n - 1], "",
                              helps[n - 1]});
}

// Grid and bulk modify show this kind in different orders. The table puts the increments between
// the forces and the moments, which gives the column order, while the row order names the moments
// before "Inc".
RecordKindItems JointLoads()
{
    using C = ItemCheck;
    using F = ItemField;
    // The last list is the row order that BulkRowItems follows. It drops a row whose keyword is
    // not named, so an item added below with a bulk group also needs its keyword here. "Inc" is
    // named once and brings its three axis rows, sorted by element.
    RecordKindItems kind{kSectionJointLoad,
                         21,
                         {LoadCaseOfLoad("Joint Load", "Invalid label in Joint Load field", "JointLoads_LC",
                                         "Load Case=Enter the load case label", "Load Case",
                                         "Enter up to 12 characters to specify the load case.")},
                         false,
                         {"Joint Load", "Joint", "FX", "FY", "FZ", "MX", "MY", "MZ", "Inc", "/"}};
    // The joint's number is tested from 1 to 65000, so 0 is refused. It is an ordinary editable
    // field, unlike the label joint of the Joints and Supports tables, which are marked edit-only.
    RecordItemDescription joint{"Joint", 0, C::IntegerRange, 1, 65000, "Invalid integer in Joint field",
                                "Invalid Joint data - out of range", "Joint", 60, "JointLoads_Joint", N, "", F::Joint,
                                "Joint", "Joint=Enter the joint number to apply load", false, false, true, 0,
                                "General", "Joint", "", "Enter the joint number (1 - 65000)"};
    joint.clearOnInsert = true;
    kind.items.push_back(joint);
    kind.items.push_back(LoadValue("FX", "Fx", "Invalid value in Fx field", "Fx", "JointLoads_Fx", "Force X",
                                   "Force X=Enter the force in the X direction (kips)", "Force", "X Force",
                                   "Enter the force in the X direction in kips"));
    kind.items.push_back(LoadValue("FY", "Fy", "Invalid value in Fy field", "Fy", "JointLoads_Fy", "Force Y",
                                   "Force Y=Enter the force in the Y direction (kips)", "Force", "Y Force",
                                   "Enter the force in the Y direction in kips"));
    kind.items.push_back(LoadValue("FZ", "Fz", "Invalid value in Fz field", "Fz", "JointLoads_Fz", "Force Z",
                                   "Force Z=Enter the force in the Z direction (kips)", "Force", "Z Force",
                                   "Enter the force in the Z direction in kips"));
    // Every box's hint keeps the X box's words, as the program always showed them.
    AppendIncrements(kind, "JointLoads_Inc",
                     {"Inc X=Check to increment the Force X load (Limit analysis only)",
                      "Inc Y=Check to increment the Force X load (Limit analysis only)",
                      "Inc Z=Check to increment the Force X load (Limit analysis only)"});
    // The moments follow the increments in the table on purpose, because this position sets the
    // column order. Moving them up next to the forces would change the grid, though bulk modify
    // would stay the same through its row order.
    kind.items.push_back(LoadValue("MX", "Mx", "Invalid value in Mx field", "Mx", "JointLoads_Mx", "Moment X",
                                   "Moment X=Enter the moment about the X axis (kip inch)", "Moment", "X Moment",
                                   "Enter the moment about the X axis in kip-inch"));
    kind.items.push_back(LoadValue("MY", "My", "Invalid value in My field", "My", "JointLoads_My", "Moment Y",
                                   "Moment Y=Enter the moment about the Y axis (kip inch)", "Moment", "Y Moment",
                                   "Enter the moment about the Y axis in kip-inch"));
    kind.items.push_back(LoadValue("MZ", "Mz", "Invalid value in Mz field", "Mz", "JointLoads_Mz", "Moment Z",
                                   "Moment Z=Enter the moment about the Z axis (kip inch)", "Moment", "Z Moment",
                                   "Enter the moment about the Z axis in kip-inch"));
    kind.items.push_back(LoadComment("JointLoadsComment"));
    return kind;
}

// A wire load has forces and no moments or increments. No row order is given, so the bulk rows
// come out in table order: load case, attachment, the three forces, comment.
RecordKindItems WireLoads()
{
    RecordKindItems kind{kSectionWireLoad,
                         23,
                         {LoadCaseOfLoad("Wire Load", "Invalid label in Wire Load field", "WireLoads_LC",
                                         "Load case=Enter the load case label", "Wire Load Case",
                                         "Enter the load case label (12 characters maximum)")}};
    RecordItemDescription attach{"Attach", 0, ItemCheck::Label, 0, 0, "Invalid label in Attach field", nullptr,
                                 "Attach", 80, "WireLoads_Attach", T, "", ItemField::Attachment, "Attachment",
                                 "Attachment=Enter the attachment label", false, false, false, 0, "General",
                                 "Attachment", "", "Enter the attachment label  (12 characters maximum)"};
    // The attachment label may hold 12 characters, the same limit that the Wire Attachment item
    // puts on the label it refers to. The two limits need to stay equal, or a load could not name
    // an attachment with a longer label.
    attach.maxChars = 12;
    attach.clearOnInsert = true;
    kind.items.push_back(attach);
    kind.items.push_back(LoadValue("FX", "Fx", "Invalid value in Fx field", "Fx", "WireLoads_Fx", "Force X",
                                   "Force X=Enter the force in the X direction (kips). Enter = to calculate a value",
                                   "Force", "X Force", "Enter the force in the X direction in kips"));
    kind.items.push_back(LoadValue("FY", "Fy", "Invalid value in Fy field", "Fy", "WireLoads_Fy", "Force Y",
                                   "Force Y=Enter the force in the Y direction (kips). Enter = to calculate a value",
                                   "Force", "Y Force", "Enter the force in the Y direction in kips"));
    kind.items.push_back(LoadValue("FZ", "Fz", "Invalid value in Fz field", "Fz", "WireLoads_Fz", "Force Z",
                                   "Force Z=Enter the force in the Z direction (kips). Enter = to calculate a value",
                                   "Force", "Z Force", "Enter the force in the Z direction in kips"));
    kind.items.push_back(LoadComment("WireLoadsComment"));
    return kind;
}

// One table serves three uses of differing detail. The releases of an end are one column and one
// bulk row of three digits but three check boxes in the form, and Temp is tested without being
// shown anywhere.
RecordKindItems Members()
{
    using C = ItemCheck;
    using F = ItemField;
    // The kind starts with an empty item list and is filled by push_back, so the order of the
    // statements below is the order of the columns, the fields and the bulk rows.
    RecordKindItems kind{kSectionMember, 10, {}};
    RecordItemDescription label{"Member", 0, C::Label, 0, 0, "Invalid label in Member field", nullptr, "Label", 80,
                                "Member_Label", ItemSort::Label, "", F::MemberLabel, "Label",
                                "Label=Enter the member label (12 chars maximum)", false, false, false, 0, "General",
                                "Label", "", "Enter the member label (12 characters maximum)"};
    label.maxChars = 12;
    kind.items.push_back(label);
    // 15 is the generation of a line without IQ; 19 to 22 are read but offered by no option.
    RecordItemDescription iq{"IQ", 0, C::IntegerOf, 0, 0, "Invalid integer in IQ field", "Invalid value in IQ field",
                             "IQ", 60, "Member_IQ", N, "15", F::Generation, "Generation",
                             "IQ=Select the appropriate member generation option", false, false, false, 0, "General",
                             "IQ", "", "Enter the generation code"};
    // The list is the whole rule for IntegerOf, with low and high left at 0. A value of 22 is
    // accepted because it stands here, while 0 or 23 is refused. A new generation has to be added
    // here before a line that uses it passes the check.
    iq.codes = {"-12", "-9", "-5", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11",
                "12", "13", "14", "15", "16", "17", "18", "19", "20", "21", "22"};
    kind.items.push_back(iq);
    // Each end: its joint, then its releases, one column and bulk row for the
    // three digits and one check box per local axis.
    struct End {
        // The keyword of the end's joint, used also as the label of its form field. The release
        // keyword is given separately, because the joint and its releases are separate items on
        // the line.
        const char* joint;
        const char* release;
        const char* integerMessage;
        const char* rangeMessage;
        const char* jointTitle;
        const char* jointWidthKey;
        const char* releaseTitle;
        const char* releaseWidthKey;
        const char* jointHint;
        // One hint per local axis, in the order X, Y, Z. The order has to follow that of the axis
        // labels below, as both are read with the same index.
        const char* releaseHints[3];
        const char* jointRow;
        const char* jointHelp;
        const char* releaseRow;
        const char* releaseHelp;
    };
    const End ends[] = {
        {"JtA", "RelA", "Invalid integer in JtA field", "Invalid JtA data - out of range", "JtA", "Member_Jta",
         "JtA Rel", "Member_RelA", "JtA=Enter the starting joint",
         {"Releases=Check to relase JntA local X axis", "Releases=Check to relase JntA local Y axis",
          "Releases=Check to relase JntA local Z axis"},
         "Joint A", "Enter the first joint (1 to 65000)", "Rel A",
         "Enter the releases for joint A. (111 = release local x,y,z axes)"},
        {"JtB", "RelB", "Invalid integer in JtB field", "Invalid JtB data - out of range", "JtB", "Member_Jtb",
         "Jtb Rel", "Member_RelB", "JtB=Enter the ending joint",
         {"Releases=Check to relase JntB local X axis", "Releases=Check to relase JntB local Y axis",
          "Releases=Check to relase JntB local Z axis"},
         "Joint B", "Enter the second joint (1 to 65000)", "Rel B",
         "Enter the releases for joint B. (111 = release local x,y,z axes)"},
    };
    const char* const axes[] = {"Release X", "Release Y", "Release Z"};
    // Runs twice and adds five rows per end: the joint, the release digits as a whole, and the
    // three boxes. All rows of end A thus stand before those of end B in grid, form and bulk
    // modify.
    for (const End& end : ends) {
        // The lower bound is 0 here, where other joint items use 1, so a member's joint of 0
        // passes the input check.
        RecordItemDescription joint{end.joint, 0, C::IntegerRange, 0, 65000, end.integerMessage, end.rangeMessage,
                                    end.jointTitle, 60, end.jointWidthKey, N, "", F::Joint, end.joint, end.jointHint,
                                    false, false, true, 0, "General", end.jointRow, "", end.jointHelp};
        joint.clearOnInsert = true;
        kind.items.push_back(joint);
        // The whole release value, tested as digits: "111" releases x, y and z, "100" only x. It
        // has the column and the bulk row but no form field, because the form shows the three
        // boxes instead.
        kind.items.push_back({end.release, 0, C::Digits, 0, 0, nullptr, nullptr, end.releaseTitle, 60,
                              end.releaseWidthKey, N, "", F::None, nullptr, nullptr, true, false, false, 0, "General",
                              end.releaseRow, "", end.releaseHelp});
        // The boxes read and write single digits of the release. Their group is null, so
        // BulkRowItems leaves them out and bulk modify changes the three digits together.
        for (int n = 1; n <= 3; ++n)
            kind.items.push_back({end.release, n, C::None, 0, 0, nullptr, nullptr, nullptr, 0, nullptr, N, "",
                                  F::Digit, axes[n - 1], end.releaseHints[n - 1], true, false, false, 0, nullptr,
                                  nullptr, nullptr, nullptr});
    }
    RecordItemDescription beta{"Beta", 0, C::Number, 0, 0, "Invalid value in Beta field", nullptr, "Rotation", 60,
                               "Member_Rotation", N, "", F::Number, "Rotation Angle",
                               "Rotation=Enter the rotation angle (degrees)", true, false, false, 0, "Orientation",
                               "Beta", "", "Enter the orientation angle in degrees"};
    // The bounds concern the form field. The input check is a plain Number, so Beta = 400 in a
    // file passes the check, while the form holds the angle between -360 and 360.
    beta.fieldMin = -360;
    beta.fieldMax = 360;
    kind.items.push_back(beta);
    // A row with a test and nothing else. It makes the keyword known and its value checked, while
    // the null title, None field and null group keep it out of the grid, the form and bulk modify.
    kind.items.push_back({"Temp", 0, C::Number, 0, 0, "Invalid value in Temp field", nullptr, nullptr, 0, nullptr, N,
                          "", F::None, nullptr, nullptr, true, false, false, 0, nullptr, nullptr, nullptr, nullptr});
    kind.items.push_back({"IT", 0, C::Number, 0, 0, "Invalid value in IT field", nullptr, "Init Tension", 60,
                          "Member_IT", N, "", F::Number, "Initial Ten",
                          "Initial Tension=Enter the initial tension (kips)", true, false, false, 0, "Rarely used",
                          "Initial tension", "", "Enter the initial tension in kips"});
    kind.items.push_back(CommentItem("MemberComment"));
    return kind;
}

// The six directions are built from one loop, because they differ in keyword, message, width key
// and hint only. What a value means depends on the support's type, which is why the help texts
// give both readings.
RecordKindItems Supports()
{
    using C = ItemCheck;
    using F = ItemField;
    RecordKindItems kind{kSectionSupport, 18, {}};
    RecordItemDescription joint{"Support", 0, C::IntegerRange, 1, 65000, "Invalid integer in Support field",
                                "Invalid Support data - out of range", "Joint", 80, "Support_Jnt", N, "", F::Joint,
                                "Joint", "Joint=Enter the support joint", false, true, true, 0, "General", "Joint", "",
                                "Enter the joint number (1 - 65000)"};
    kind.items.push_back(joint);
    // The type: any case in the file, the grid's own text for each.
    RecordItemDescription type{"Type", 0, C::OneOf, 0, 0, "Invalid value in Type field", nullptr, "Type", 60,
                               "Support_Type", T, "", F::Choice, "Type", "Type=Select the type of support", false,
                               false, false, 0, "General", "Type", "|Pin|Fixed|Spring|SpecDef",
                               "Select the type of support to use."};
    // The words the OneOf test accepts, in the order of the options. columnTexts below runs
    // parallel to this list, so the two must keep the same length and order: the fourth code
    // "SpecDef" is shown as "Spec Def".
    type.codes = {"Pin", "Fixed", "Spring", "SpecDef"};
    type.columnTexts = {"Pin", "Fixed", "Spring", "Spec Def"};
    // One entry per option of the bulk row's choices, counting the empty one in front, which is
    // null. Option 3, "Spring", therefore finds its code at index 3, one place further than in
    // codes.
    type.rowCodes = {nullptr, "Pin", "Fixed", "Spring", "SpecDef"};
    kind.items.push_back(type);
    // Each direction: a displacement or stiffness, any number.
    struct Direction {
        // The keyword serves four places at once: the item's name on the line, the column title,
        // the field label and the bulk row label. Its first letter also decides the group, as the
        // loop shows.
        const char* keyword;
        const char* message;
        const char* widthKey;
        const char* hint;
    };
    const Direction directions[] = {
        {"Tx", "Invalid value in Tx field", "Support_Tx", "Tx=Enter the displacement (inches) or stiffness (kips/inch)"},
        {"Ty", "Invalid value in Ty field", "Support_Ty", "Ty=Enter the displacement (inches) or stiffness (kips/inch)"},
        {"Tz", "Invalid value in Tz field", "Support_Tz", "Tz=Enter the displacement (inches) or stiffness (kips/inch)"},
        {"Rx", "Invalid value in Rx field", "Support_Rx",
         "Mx=Enter the rotation (radians) or stiffness (kips inch / radian)"},
        {"Ry", "Invalid value in Ry field", "Support_Ry",
         "My=Enter the rotation (radians) or stiffness (kips inch / radian)"},
        {"Rz", "Invalid value in Rz field", "Support_Rz",
         "Mz=Enter the rotation (radians) or stiffness (kips inch / radian)"},
    };
    const char* const translation = "For a spring, enter the translational stiffness in kips/inch. For a SpecDef support, "
                                    "enter the deflection in inches.";
    const char* const rotation = "For a spring, enter the rotational stiffness in kip-inch/radian. For a SpecDef support, "
                                 "enter the rotational deflection in radians.";
    for (const Direction& d : directions) {
        // The keyword's first letter tells the two groups apart: "Tx" gives Translation and the
        // stiffness in kips/inch, "Rx" gives Rotation and kip-inch/radian. A further direction
        // whose keyword starts with another letter would be put with the rotations.
        const bool translates = d.keyword[0] == 'T';
        kind.items.push_back({d.keyword, 0, C::Number, 0, 0, d.message, nullptr, d.keyword, 60, d.widthKey, N, "",
                              F::Number, d.keyword, d.hint, true, false, false, 0,
                              translates ? "Translation" : "Rotation", d.keyword, "",
                              translates ? translation : rotation});
    }
    kind.items.push_back(CommentItem("SupportComment"));
    return kind;
}

// The plate's joints are one list on the line, so element 0 carries the JointList test for the
// list and the eight element rows carry what is shown. Reporting a fault once for the list is the
// reason the elements have no test.
RecordKindItems Plates()
{
    using F = ItemField;
    // The whole list's test, then three to eight joints, each in its column, field and bulk row.
    RecordKindItems kind{kSectionPlate,
                         9,
                         {{"Plate", 0, ItemCheck::JointList, 1, 65000, "Invalid integer in Plate field",
                           "Invalid Plate data - out of range", nullptr, 0, nullptr, N, "", F::None, nullptr, nullptr,
                           true, false, false, 0, nullptr, nullptr, nullptr, nullptr}}};
    const char* const titles[] = {"Jnt1", "Jnt2", "Jnt3", "Jnt4", "Jnt5", "Jnt6", "Jnt7", "Jnt8"};
    const char* const widthKeys[] = {"Plates_Jnt1", "Plates_Jnt2", "Plates_Jnt3", "Plates_Jnt4",
                                     "Plates_Jnt5", "Plates_Jnt6", "Plates_Jnt7", "Plates_Jnt8"};
    const char* const rows[] = {"Plate Joint 1", "Plate Joint 2", "Plate Joint 3", "Plate Joint 4",
                                "Plate Joint 5", "Plate Joint 6", "Plate Joint 7", "Plate Joint 8"};
    // Joints 1 to 3 are required in the form and 4 to 8 optional, through n > 3, as a plate needs
    // at least three corners. Only the first field has a label, which stands for the whole group,
    // and the others pass an empty one.
    for (int n = 1; n <= 8; ++n)
        kind.items.push_back({"Plate", n, ItemCheck::None, 0, 0, nullptr, nullptr, titles[n - 1], 60,
                              widthKeys[n - 1], N, "", F::Joint, n == 1 ? "Specify three to eight joints" : "",
                              "Joint=Enter the three to eight joints", n > 3, true, true, 0, "General", rows[n - 1],
                              "", "Enter the plate joint number (1 - 65000)"});
    // The comment's field is edit-only here, like those of the joints, which is why true is
    // passed.
    kind.items.push_back(CommentItem("Plates_Comment", true));
    return kind;
}

// A ladder's or platform's one list: the two joints it stands on, its unit weight,
// then the ladder's orientation or the platform's railing (`last`). The input check
// refuses a comment item.
struct FittingTexts {
    int section;
    int editType;
    const char* keyword;
    const char* widthKeys[3];  // the joints' and the unit weight's columns
    const char* jointHints[2];
    const char* weightHint;
    const char* weightHelp;
};

// Ladders and platforms put their data in one list of four elements under one keyword. There is no
// element 0 here, so each element carries its own test, and FindDescribedItem returns element 1
// when asked for the keyword. The fourth element is passed by value, as the two kinds differ in
// it.
RecordKindItems Fitting(const FittingTexts& texts, RecordItemDescription last)
{
    using F = ItemField;
    RecordKindItems kind{texts.section, texts.editType, {}};
    const char* const titles[] = {"Jnt1", "Jnt2"};
    // The two joints are required and edit-only. They share the messages of a "Joint" field, so a
    // fault in either joint is reported in the same words.
    for (int n = 1; n <= 2; ++n)
        kind.items.push_back({texts.keyword, n, ItemCheck::IntegerRange, 1, 65000, "Invalid integer in Joint field",
                              "Invalid Joint data - out of range", titles[n - 1], 80, texts.widthKeys[n - 1], T, "",
                              F::Joint, titles[n - 1], texts.jointHints[n - 1], false, true, true, 0, "General",
                              titles[n - 1], "", "Enter the joint number (1 - 65000)"});
    // The Weight check takes a name where other checks take a range message, so "Unit Weight" is
    // what the item is called in a report. The form refuses a negative weight through
    // allowNegative below, and an empty field is allowed.
    RecordItemDescription weight{texts.keyword, 3, ItemCheck::Weight, 0, 0, nullptr, "Unit Weight", "Unit Weight",
                                 100, texts.widthKeys[2], T, "", F::Number, "Unit Weight", texts.weightHint, true,
                                 false, false, 0, "General", "Unit weight", "", texts.weightHelp};
    weight.allowNegative = false;
    kind.items.push_back(weight);
    // Keyword and element are overwritten here, whatever the caller has set. The callers can
    // therefore leave the keyword empty, and the element row still lands under the right keyword
    // at place 4.
    last.keyword = texts.keyword;
    last.element = 4;
    kind.items.push_back(last);
    // Makes the input check report a comment on such a line. Wind panels set the same flag, and
    // the other kinds leave it at its default.
    kind.reportsComments = true;
    return kind;
}

RecordKindItems Ladders()
{
    // The keyword is left empty because Fitting fills it in. The orientation has no input check at
    // all, so its one rule, no negative angle, holds in the form.
    RecordItemDescription orientation{"", 4, ItemCheck::None, 0, 0, nullptr, nullptr, "Orientation", 100,
                                      "Ladder_Orientation", T, "", ItemField::Number, "Orientation",
                                      "Orientation=Enter the rotation angle (degrees). Default is 0.", true, false,
                                      false, 0, "General", "Orientation", "",
                                      "Enter the rotation angle (degrees). Default is 0."};
    orientation.allowNegative = false;
    return Fitting({kSectionLadder,
                    19,
                    "Ladder",
                    {"Ladder_Jnt1", "Ladder_Jnt2", "Ladder_UnitLoad"},
                    {"Jnt1=Enter the first joint defining the ladder end point",
                     "Jnt2=Enter the second joint defining the ladder end point"},
                    "Unit weight=Enter the unit weight of the ladder (plf). Default is 25 plf.",
                    "Enter the unit weight of the ladder (plf). Default is 25 plf."},
                   orientation);
}

// The railing is a yes or no value kept as a letter on the line, shown as a letter in the grid, as
// a box in the form and in words in bulk modify. The lists below tie these forms together by
// position.
RecordKindItems Platforms()
{
    // "Y" in either case is a railing, any other value none; a line without it has one.
    RecordItemDescription railing{"", 4, ItemCheck::None, 0, 0, nullptr, nullptr, "Include Rail", 100,
                                  "Platform_IncludeRail", T, "Y", ItemField::Check, "Include Railing",
                                  "Include railing=Check to include the platform railing.", true, false, false, 0,
                                  "General", "Include Railing", "|Include Railing|Do not include railing",
                                  "Check to include the platform railing."};
    // "N" stands first and "Y" second, so index 0 is unchecked and index 1 checked. columnTexts
    // repeats the letters in the same order, which gives the grid a capital letter for a line that
    // holds a small one.
    railing.codes = {"N", "Y"};
    railing.columnTexts = {"N", "Y"};
    // What the column shows for a value that matches no code: a line with "X" in this place reads
    // "N". The "Y" in the row above covers the other case, a line on which the element is missing.
    railing.columnOther = "N";
    // The bulk options run the other way round from codes: "Include Railing" comes first and gives
    // "Y", then "Do not include railing" gives "N". The null in front belongs to the empty option,
    // so a change in the choices string needs the same change here.
    railing.rowCodes = {nullptr, "Y", "N"};
    return Fitting({kSectionPlatform,
                    20,
                    "Platform",
                    {"Platform_Jnt1", "Platform_Jnt2", "Platform_UnitLoad"},
                    {"Jnt1=Enter the first joint defining the platform corner",
                     "Jnt2=Enter the second joint defining the platform corner"},
                    "Unit weight=Enter the unit weight of the platform (psf). Default is 125 psf.",
                    "Enter the unit weight of the platform (psf). Default is 125 psf."},
                   railing);
}

// ---- wire attachments ----

// A joint item of a wire attachment or V-string load: "Jnt<n>", its own keyword.
RecordItemDescription NumberedJoint(int n, const char* widthKey, const char* hint, const char* rowLabel,
                                    const char* help)
{
    // The four joints are separate items with keywords of their own and not elements of one list,
    // so each row has element 0. The arrays hold four entries, and n must be from 1 to 4, since it
    // is used as an index without a test.
    static const char* const keywords[] = {"Jnt1", "Jnt2", "Jnt3", "Jnt4"};
    static const char* const integerMessages[] = {"Invalid integer in Jnt1 field", "Invalid integer in Jnt2 field",
                                                  "Invalid integer in Jnt3 field", "Invalid integer in Jnt4 field"};
    static const char* const rangeMessages[] = {"Invalid Jnt1 data - out of range", "Invalid Jnt2 data - out of range",
                                                "Invalid Jnt3 data - out of range", "Invalid Jnt4 data - out of range"};
    // The keyword serves also as column title and field label. The width key, hint, row label and
    // help come from the caller, because wire attachments and V-string loads word them differently
    // and store their column widths apart.
    RecordItemDescription joint{keywords[n - 1], 0, ItemCheck::IntegerRange, 1, 65000, integerMessages[n - 1],
                                rangeMessages[n - 1], keywords[n - 1], 60, widthKey, N, "", ItemField::Joint,
                                keywords[n - 1], hint, false, false, true, 0, "General", rowLabel, "", help};
    joint.clearOnInsert = true;
    return joint;
}

// A V-string's angle (1 to 89 degrees) or height (feet): any number in the input
// check, a positive one in the form.
RecordItemDescription VStringSize(bool angle, int columnWidth, const char* widthKey, const char* fieldLabel,
                                  const char* hint)
{
    // One function for two items, since angle and height share their rules and differ in keyword,
    // texts and bounds. The column width is a parameter because the two kinds that use it show
    // columns of 60 and 80.
    RecordItemDescription item{angle ? "Angle" : "H", 0, ItemCheck::Number, 0, 0,
                               angle ? "Invalid value in Angle field" : "Invalid value in H field", nullptr,
                               angle ? "Angle" : "H", columnWidth, widthKey, N, "", ItemField::Number, fieldLabel,
                               hint, false, false, false, 0, "General", angle ? "Angle" : "Height", "",
                               angle ? "Enter the vstring angle in degrees (vstring only)"
                                     : "Enter the vstring height in feet (vstring only)"};
    // Zero and negative values are refused in the form, while the Number check used for files
    // accepts them. With the bounds below, an angle in the form runs from 1 to 89, and a height
    // has no upper bound.
    item.allowZero = false;
    item.allowNegative = false;
    if (angle) {
        item.fieldMin = 1;
        item.fieldMax = 89;
    }
    return item;
}

RecordKindItems WireAttachments()
{
    // The order of the rows is the order of the line's parts as shown: label, type, four joints,
    // angle, height, comment. Angle and height concern V-strings alone, but are present for every
    // type.
    RecordKindItems kind{kSectionWireAttachment, 8, {}};
    RecordItemDescription label{"Wire Attachment", 0, ItemCheck::Label, 0, 0,
                                "Invalid label in Wire Attachment field", nullptr, "Attachment", 80, "Attachment", T,
                                "", ItemField::Label, "Attachment", "Attachment=Enter the attachment label", false,
                                false, false, 0, "General", "Wire Attachment", "",
                                "Enter the Wire Attachment label (12 characters maximum)"};
    // The limit of 12 characters is repeated for the Attach item of wire loads, which refers to
    // this label. Change both together.
    label.maxChars = 12;
    label.clearOnInsert = true;
    kind.items.push_back(label);
    // The type: a code in any case in the file, its text in the form and bulk modify.
    static const std::string typeChoices = [] {
        // Gives "|" before each type's text, so the string opens with an empty option. Two types
        // "A" and "B" would give "|A|B". The result is static because the row keeps a pointer to
        // its characters.
        std::string choices;
        for (const AttachmentTypeEntry& type : AttachmentTypes()) choices += std::string("|") + type.text;
        return choices;
    }();
    RecordItemDescription type{"Type", 0, ItemCheck::OneOf, 0, 0, "Invalid label in Type field", nullptr, "Type", 40,
                               "Attachment_Type", T, "", ItemField::Choice, "Type",
                               "Type=Select the type of attachment", false, false, false, 0, "General", "Type",
                               typeChoices.c_str(), "Select the type of attachment"};
    // Codes and field texts are filled in the same pass, which keeps them parallel. The choices
    // string is built from the same list in the same order, so a new attachment type needs no
    // change in this table.
    for (const AttachmentTypeEntry& entry : AttachmentTypes()) {
        type.codes.push_back(entry.code);
        type.fieldTexts.push_back(entry.text);
    }
    // The null stands for the empty option in front of the choices. The codes follow it, so option
    // k of the row finds its code at index k.
    type.rowCodes = {nullptr};
    type.rowCodes.insert(type.rowCodes.end(), type.codes.begin(), type.codes.end());
    type.fieldNoDefault = true;
    kind.items.push_back(type);
    kind.items.push_back(NumberedJoint(1, "Attachment_Jnt1", "Jnt1=Enter the first joint", "Jnt1",
                                       "Enter the first joint number (1 - 65000)"));
    kind.items.push_back(NumberedJoint(2, "Attachment_Jnt2",
                                       "Jnt2=Enter the second joint (not required for single joint attachments)",
                                       "Jnt2", "Enter the second joint number (1 - 65000)"));
    kind.items.push_back(NumberedJoint(3, "Attachment_Jnt3",
                                       "Jnt3=Enter the third joint (required only for four joint attachment)", "Jnt3",
                                       "Enter the third joint number (1 - 65000)"));
    kind.items.push_back(NumberedJoint(4, "Attachment_Jnt4",
                                       "Jnt4=Enter the fourth joint (required only for four joint attachment)", "Jnt4",
                                       "Enter the fourth joint number (1 - 65000)"));
    kind.items.push_back(VStringSize(true, 60, "Attachment_Angle", "Angle",
                                     "Angle=Enter the angle in degrees (required only for vstring attachment)"));
    kind.items.push_back(VStringSize(false, 60, "Attachment_H", "H",
                                     "H=Enter the height in feet (required only for vstring attachment)"));
    kind.items.push_back(CommentItem("Attachment_Comment"));
    return kind;
}

// ---- V-string loads ----

RecordKindItems VStringLoads()
{
    // The list opens with the load case and the rest is pushed on. The rows combine the parts of
    // wire attachments (numbered joints, angle, height) with those of loads (forces and
    // increments), so a change in one of the shared helpers shows in all the kinds that use it.
    RecordKindItems kind{kSectionVStringLoad,
                         22,
                         {LoadCaseOfLoad("VString Load", "Invalid label in VString Load field", "VStringLoads_LC",
                                         "Load Case=Enter the load case label", "VString Load Case",
                                         "Enter the load case label (12 characters maximum)")}};
    kind.items.push_back(
        NumberedJoint(1, "VStringLoads_Jnt1", "Jnt1=Enter the first joint", "Joint 1",
                      "Enter the first joint number (1 - 65000)"));
    kind.items.push_back(
        NumberedJoint(2, "VStringLoads_Jnt2", "Jnt2=Enter the second joint", "Joint 2",
                      "Enter the second joint number (1 - 65000)"));
    // The column widths are 80 here and 60 for wire attachments. The input check, the form's
    // bounds and the help are the same for both kinds.
    kind.items.push_back(VStringSize(true, 80, "VStringLoads_Angle", "Angle", "Angle=Enter the angle in degrees"));
    kind.items.push_back(VStringSize(false, 80, "VStringLoads_H", "h", "h=Enter the height in feet"));
    // Keyword and field are named Px, while the column is titled "Fx" and stores its width under
    // an Fx key. Rename none of them to match the others: the keyword is what stands on the line,
    // and the width key is what the width is filed under.
    kind.items.push_back(LoadValue("Px", "Px", "Invalid value in Px field", "Fx", "VStringLoads_Fx", "Px",
                                   "Px=Enter the load in the X direction in kips", "Force", "X Force",
                                   "Enter the force in the X direction in kips"));
    kind.items.push_back(LoadValue("Py", "Py", "Invalid value in Py field", "Fy", "VStringLoads_Fy", "Py",
                                   "Py=Enter the load in the Y direction in kips", "Force", "Y Force",
                                   "Enter the force in the Y direction in kips"));
    kind.items.push_back(LoadValue("Pz", "Pz", "Invalid value in Pz field", "Fz", "VStringLoads_Fz", "Pz",
                                   "Pz=Enter the load in the Z direction in kips", "Force", "Z Force",
                                   "Enter the force in the Z direction in kips"));
    AppendIncrements(kind, "VStringLoads_Inc",
                     {"Inc X=Check to increment the Force X load (Limit analysis only)",
                      "Inc Y=Check to increment the Force Y load (Limit analysis only)",
                      "Inc Z=Check to increment the Force Z load (Limit analysis only)"});
    kind.items.push_back(CommentItem("VStringLoadsComment"));
    return kind;
}

// ---- wind panels ----

RecordKindItems WindPanels()
{
    using C = ItemCheck;
    using F = ItemField;
    // Two joint lists and the area factors are lists under one keyword, the other items are single
    // values. The joint lists have a row for the list as a whole, while the factors go without one
    // because nothing about them is tested.
    RecordKindItems kind{kSectionWindPanel, 17, {}};
    // The panel's joints: the whole list in one column, tested after the line's other items
    // (two joints at most for a guy panel, Inc = 5), then one field and bulk row per joint.
    RecordItemDescription panel{"Wind Panel", 0, C::JointsAfter, 1, 65000, "Invalid integer in Wind Panel field",
                                "Invalid Wind Panel data - out of range", "Panel Jnts", 100, "WindPanels_PanelJnt", N,
                                "", F::None, nullptr, nullptr, true, false, false, 0, nullptr, nullptr, nullptr,
                                nullptr};
    // These three lines state one rule: when Inc is 5, the list may hold two joints at most. The
    // test reads another item of the same line, which may stand behind the joints, so it has to
    // wait until the whole line is read. That is what the JointsAfter check is for.
    panel.limitKeyword = "Inc";
    panel.limitCode = 5;
    panel.limitMost = 2;
    kind.items.push_back(panel);
    const char* const panelHints[] = {"Jnt1=Enter the joint number defining the panel",
                                      "Jnt2=Enter the joint number defining the panel",
                                      "Jnt3=Enter the joint number defining the panel",
                                      "Jnt4=Enter the joint number defining the panel"};
    const char* const panelLabels[] = {"Jnt1", "Jnt2", "Jnt3", "Jnt4"};
    const char* const panelRows[] = {"Wind Panel - Joint 1", "Wind Panel - Joint 2", "Wind Panel - Joint 3",
                                     "Wind Panel - Joint 4"};
    const char* const panelHelps[] = {"Enter the first wind panel joint", "Enter the second wind panel joint",
                                      "Enter the third wind panel joint", "Enter the fourth wind panel joint"};
    // Joints 1 to 3 are required in the form and the fourth is optional, through n > 3. The rows
    // have neither a test nor a column, as the row for the whole list has both.
    for (int n = 1; n <= 4; ++n)
        kind.items.push_back({"Wind Panel", n, C::None, 0, 0, nullptr, nullptr, nullptr, 0, nullptr, N, "", F::Joint,
                              panelLabels[n - 1], panelHints[n - 1], n > 3, true, true, 0, "Wind Panel Joints",
                              panelRows[n - 1], "", panelHelps[n - 1]});
    // The load joints likewise, eight at most.
    kind.items.push_back({"LdJnt", 0, C::JointsAfter, 1, 65000, "Invalid integer in LdJnt field",
                          "Invalid LdJnt data - out of range", "Load Jnts", 100, "WindPanels_LoadJnt", N, "", F::None,
                          nullptr, nullptr, true, false, false, 0, nullptr, nullptr, nullptr, nullptr});
    const char* const loadLabels[] = {"Load Jnt 1", "Load Jnt 2", "Load Jnt 3", "Load Jnt 4",
                                      "Load Jnt 5", "Load Jnt 6", "Load Jnt 7", "Load Jnt 8"};
    const char* const loadRows[] = {"Load Joints - Joint 1", "Load Joints - Joint 2", "Load Joints - Joint 3",
                                    "Load Joints - Joint 4", "Load Joints - Joint 5", "Load Joints - Joint 6",
                                    "Load Joints - Joint 7", "Load Joints - Joint 8"};
    // The hints differ by number and are put together at run time, so something must own them as
    // long as the table is in use. The static vector does that, and it is complete before any
    // pointer to its texts is taken.
    static const std::vector<std::string> loadHints = [] {
        std::vector<std::string> hints;
        for (int n = 1; n <= 8; ++n)
            hints.push_back("Load Joint " + std::to_string(n) +
                            "=Enter the joint number to apply the wind load. Leave all load joints blank to use the "
                            "Jnt 1-4.");
        return hints;
    }();
    // All eight load joints are optional, in contrast to the panel joints. The pointer from c_str
    // stays good because loadHints is static and is not changed after it is built.
    for (int n = 1; n <= 8; ++n)
        kind.items.push_back({"LdJnt", n, C::None, 0, 0, nullptr, nullptr, nullptr, 0, nullptr, N, "", F::Joint,
                              loadLabels[n - 1], loadHints[n - 1].c_str(), true, true, true, 0, "Load Joints",
                              loadRows[n - 1], "", "Enter the joint number (1 - 65000)"});
    // The members included: a code in the file ("" or 0 for both), its own words in the form,
    // bulk modify and the grid.
    RecordItemDescription inclusions{"Inc", 0, C::IntegerRange, 0, 5, "Invalid integer in Inc field",
                                     "Invalid Inc data - out of range", "Inc", 60, "WindPanels_Inc", N, "Both",
                                     F::Choice, "Inclusions",
                                     "Inclusions=Select the option describing which members to include in the wind "
                                     "panel",
                                     false, false, false, 0, "Misc", "Member Inclusions",
                                     "|Both|Bottom Only|Top Only|None|Solid|Guy", "Select the member inclusion option"};
    // Four lists describe the same six choices. Index 1, for example, is "1" on the line, "Bottom
    // Only" in the form and "Bot only" in the grid. Keep them at the same length and order, or a
    // panel would be shown with the wrong inclusion.
    inclusions.codes = {"", "1", "2", "3", "4", "5"};
    inclusions.fieldTexts = {"Both", "Bottom Only", "Top Only", "None", "Solid", "Guy"};
    inclusions.fieldNoDefault = true;
    inclusions.columnTexts = {"Both", "Bot only", "Top only", "None", "Solid", "Guy"};
    // Bulk modify writes "0" for "Both", while codes has an empty text in that place. With the
    // null in front, option 1 "Both" gives "0" and option 6 "Guy" gives "5".
    inclusions.rowCodes = {nullptr, "0", "1", "2", "3", "4", "5"};
    kind.items.push_back(inclusions);
    // The wind area factors: three elements, none tested.
    struct Factor {
        const char* title;
        const char* widthKey;
        ItemSort sort;
        const char* label;
        const char* hint;
        const char* row;
        const char* help;
    };
    // The entries stand in the order of the WAF list on the line, because the loop takes the
    // entry's place as its element number. Reordering them would attach the titles and help texts
    // to the wrong values.
    const Factor factors[] = {
        {"QVR WAF", "WindPanels_QVRWAF", N, "QVR wind area factor",
         "QVR wind area factor=Enter the factor to use when calculating wind area for QVR wind loads (QVR type wind "
         "loads only)",
         "QVR Wind Area Factor", "Enter the wind area factor to use when calculating QVR type wind loads"},
        {"+ Area", "WindPanels_+AREA", N, "Additional wind area",
         "Additional wind area=Enter the additonal area to use when calculating total wind area for this panel (sq "
         "ft). This input may be used to account for any wind area that is not included in the panel.",
         "Additional Wind Area",
         "Enter the additonal area to use when calculating total wind area for this panel (sq ft). This input may be "
         "used to account for any wind area that is not included in the panel."},
        {"x Area", "WindPanels_XAREA", T, "Area factor",
         "Area factor=Enter the factor to use when calculating total wind area for this panel. This factor may be "
         "used to account for any wind area that is not included in the panel.",
         "Area Factor",
         "Enter the factor to use when calculating total wind area for this panel. This factor may be used to account "
         "for any wind area that is not included in the panel."},
    };
    for (int n = 1; n <= 3; ++n) {
        const Factor& f = factors[n - 1];
        // No test is given, so a factor read from a file is taken without a message. The form is
        // stricter: the two lines below refuse zero and negative values, and the field may be left
        // empty.
        RecordItemDescription factor{"WAF", n, C::None, 0, 0, nullptr, nullptr, f.title, 80, f.widthKey, f.sort, "",
                                     F::Number, f.label, f.hint, true, false, false, 0, "Misc", f.row, "", f.help};
        factor.allowZero = false;
        factor.allowNegative = false;
        kind.items.push_back(factor);
    }
    // The direction: "L" in either case longitudinal, any other value transverse.
    RecordItemDescription direction{"Dir", 0, C::None, 0, 0, nullptr, nullptr, "T/L", 60, "WindPanels_TL", T, "T",
                                    F::Radio, "Direction", "", false, false, false, 0, "Misc", "Panel Direction",
                                    "|Transverse|Longitudinal", "Select the direction the panel faces"};
    // Codes, column texts and field texts are parallel lists: index 0 is transverse and index 1
    // longitudinal. A value such as "l" is matched whatever its case.
    direction.codes = {"T", "L"};
    direction.columnTexts = {"T", "L"};
    direction.fieldTexts = {"Transverse", "Longitudinal"};
    direction.rowCodes = {nullptr, "T", "L"};
    // A radio field shows one button per choice, so it takes one hint for each in the order of the
    // codes. That is why the single hint in the row above is empty.
    direction.fieldHints = {"Transverse=Select Transverse to define a wind panel in the X-Z plane",
                            "Longitudinal=Select Longitudinal to define a wind panel in the Y-Z plane"};
    kind.items.push_back(direction);
    // SF is tested for a value of zero or more and shown nowhere: its title and group are null and
    // its field is None.
    kind.items.push_back({"SF", 0, C::NotNegative, 0, 0, "Invalid value in SF field", nullptr, nullptr, 0, nullptr, N,
                          "", F::None, nullptr, nullptr, true, false, false, 0, nullptr, nullptr, nullptr, nullptr});
    kind.items.push_back(CommentItem("WindPanels_Comment"));
    // Set for this kind only. The other builders in this table leave the flag at its default.
    kind.upperValues = true;
    kind.reportsComments = true;
    return kind;
}

// ---- member groups ----

// The member types' codes, and 0 (the type of a group that names none), in order.
const std::vector<const char*>& MemberTypeCodes()
{
    // Owns the code texts that the second list points to. The vector is finished before any c_str
    // is taken. Were the pointers collected while it still grew, a reallocation could move the
    // short strings and leave them dangling.
    static const std::vector<std::string> texts = [] {
        // Zero is put in by hand, for a group that names no type. Sorting brings equal codes
        // together, which unique needs to remove repeats: 0, 3, 1, 3 becomes 0, 1, 3. The result
        // stays right even if the type list holds a 0 itself.
        std::vector<int> codes = {0};
        for (const MemberTypeEntry& type : MemberTypes()) codes.push_back(type.code);
        std::sort(codes.begin(), codes.end());
        codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
        std::vector<std::string> list;
        for (const int code : codes) list.push_back(std::to_string(code));
        return list;
    }();
    // The pointer form that the description's codes need. It is built from texts, so it must be
    // declared after it. Callers copy the pointers, which remain good because both lists are
    // static.
    static const std::vector<const char*> codes = [] {
        std::vector<const char*> list;
        for (const std::string& text : texts) list.push_back(text.c_str());
        return list;
    }();
    return codes;
}

// The equation words of an Eq item.
std::vector<const char*> EquationCodes()
{
    // Codes 1 to 10 are turned into the words that the line uses. The position in the list is the
    // code less one. The pointers are stored as given, so EquationWord has to return texts that
    // stay in place.
    std::vector<const char*> codes;
    for (int code = 1; code <= 10; ++code) codes.push_back(EquationWord(code));
    return codes;
}

// The word of each of the Eq row's options ("Concentric - One end restrained": "OC"); the
// empty option is no equation.
std::vector<const char*> EquationRowCodes(const char* choices)
{
    // The list starts with an empty word, where the other row code lists start with null. The
    // empty option is thus a value in its own right: choosing it means no equation.
    std::vector<const char*> words = {""};
    std::string_view rest(choices);
    while (!rest.empty()) {
        // Each turn starts with the text at a bar. From "|Auto|Concentric - Unrestrained" the
        // first turn cuts the bar, takes "Auto" up to the next bar, and leaves "|Concentric -
        // Unrestrained" for the second. A string that does not open with a bar would lose its
        // first letter.
        rest.remove_prefix(1); // the "|" before each option
        const std::size_t bar = rest.find('|');
        const std::string option(rest.substr(0, bar));
        // An option is matched by its full text against the ten equations. An option that matches
        // none adds no word, and the words after it would then stand one place too early. The
        // choices string must therefore spell the equations exactly as EquationText does.
        for (int code = 1; code <= 10; ++code)
            if (EquationText(code) == option) words.push_back(EquationWord(code));
        // After the last option no bar is found, so the rest becomes empty and the loop ends.
        // Otherwise the bar itself is kept, for the next turn to remove.
        rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar);
    }
    return words;
}

// One line shown in six grid views (11 general, 12 compression, 13 tension, 14 connections,
// 15 limit, 16 other), each starting with the label, and edited on the six record form pages
// of the same names. The section and material cells follow a rule between items (ItemCell);
// each page takes the fields that read one item, its own fields and rules being its code.
RecordKindItems MemberGroups()
{
    using C = ItemCheck;
    constexpr ItemSort L = ItemSort::Label;
    // The edit type 11 is also the view of an item that names none: ColumnViewOf falls back to it.
    // Items without a column have view 0, so a form field put on one of them would appear on the
    // general page.
    RecordKindItems kind{kSectionMemberGroup, 11, {}};
    struct Column {
        int view;
        const char* title;
        int width;
        const char* widthKey;
        ItemSort sort;
    };
    struct Row {
        const char* group;
        const char* label;
        const char* choices;
        const char* help;
    };
    // View 0, a null title and the width 0 mean that the item has no column. kNoRow does the same
    // for bulk modify through its null group, which is what BulkRowItems looks at.
    constexpr Column kNoColumn{0, nullptr, 0, nullptr, T};
    constexpr Row kNoRow{nullptr, nullptr, nullptr, nullptr};
    // An item: its test, its column and its bulk row.
    const auto add = [&kind](const char* keyword, int element, ItemCheck check, int low, int high,
                             const char* integerMessage, const char* rangeMessage, const Column& column,
                             const Row& row) -> RecordItemDescription& {
        // Fills the parts common to the rows of this kind: no form field, optional, not edit-only.
        // The form part is set afterwards by the field function, so that an item without a field
        // needs no empty arguments for it.
        RecordItemDescription item{keyword,      element,      check,          low,         high,
                                   integerMessage, rangeMessage, column.title,   column.width, column.widthKey,
                                   column.sort,  "",           ItemField::None, nullptr,     nullptr,
                                   true,         false,        false,          0,           row.group,
                                   row.label,    row.choices,  row.help};
        item.view = column.view;
        kind.items.push_back(item);
        // The reference points into the item list, and the next call of add may move the items.
        // Finish the changes to one item before adding another, as the code below does throughout.
        return kind.items.back();
    };
    // Repeats the label as the first column of another view. These copies have no test, field or
    // row, and the general item with the label test must stand before them, because
    // FindDescribedItem returns the first match for "Member Group".
    const auto label = [&add, &kNoRow](const Column& column) { add("Member Group", 0, C::None, 0, 0, nullptr, nullptr, column, kNoRow); };
    const char* const flag = "|True|False";
    // A record form field of the item's page: optional, never negative, zero as allowed.
    const auto field = [](RecordItemDescription& item, ItemField kind, const char* fieldLabel, const char* hint,
                          bool allowZero) {
        // The parameter kind is the field's kind and hides nothing that is used here, as the
        // record kind is not captured. The function also resets allowNegative, so an item that
        // accepts negative values has to set it again after this call.
        item.field = kind;
        item.fieldLabel = fieldLabel;
        item.hint = hint;
        item.allowZero = allowZero;
        item.allowNegative = false;
    };

    // General: the label, the continuity and the type are fields of the page; the section and
    // material cells follow the Cont and Redundant items too (ItemCell).
    RecordItemDescription& group = add("Member Group", 0, C::Label, 0, 0, "Invalid label in Member Group field", nullptr,
                                       {11, "Label", 80, "MemGroup_Label", L},
                                       {"General", "Label", "", "Enter the unique member group label (12 characters maximum)"});
    // The label is required and edit-only, which the two assignments below set by hand, because
    // add makes its items optional and freely editable. The same limit of 12 applies to the Cont
    // item, which names another group's label.
    group.maxChars = 12;
    field(group, ItemField::Label, "Label", "Label=Enter the unique member group label (12 characters maximum)", true);
    group.optional = false;
    group.editOnly = true;
    RecordItemDescription& cont =
        add("Cont", 0, C::Label, 0, 0, "Invalid integer in Cont field", nullptr, {11, "Continuous", 60, "MemGroup_Continuous", T},
            {"General", "Continuous with Member Group", "",
             "Enter the Member Group label that this group is continuous with (same section and material)"});
    cont.maxChars = 12;
    field(cont, ItemField::Label, "Continuous with",
          "Continuous=Enter the Member Group label that this group is continuous with (same section and material)", true);
    cont.optional = false;
    RecordItemDescription& type =
        add("MType", 0, C::IntegerOf, 0, 0, "Invalid integer in MType field", "Invalid value in MType field",
            {11, "Type", 200, "MemGroup_Type", T}, {"General", "Member Type", "", "Select the type of Member Group"});
    // The IntegerOf test accepts exactly these codes, 0 among them, so a group without a type
    // passes. The options themselves come from the member types through choicesFrom, which is why
    // the row's choices string is empty.
    type.codes = MemberTypeCodes();
    type.choicesFrom = ItemChoices::MemberTypes;
    field(type, ItemField::MemberType, "Type", "Type=Select the type of Member Group", true);
    // The grid's shortened text of each type; no type, or a code the list lacks, the first type's.
    for (const char* code : type.codes) type.columnTexts.push_back(MemberTypeOf(std::stoi(code)).gridText);
    // Shown for a code outside the list. It takes the first entry of the type list, which
    // therefore may not be empty. The next line asks for the type with code 1 by its number, so
    // the two agree as long as that type stands first.
    type.columnOther = MemberTypes().front().gridText;
    type.columnDefault = MemberTypeOf(1).gridText;
    // A choice that exists in bulk modify alone: it narrows the sections offered in the row after
    // it. Turning lineItem off keeps FindDescribedItem from returning it, so a line holding
    // "Section2" does not count as having a described item.
    add("Section2", 0, C::None, 0, 0, nullptr, nullptr, kNoColumn,
        {"General", "Code",
         "|EDM - Dummy|ESW - Single Angle Welded|ESE - Single Angle Equal Legs|ESU - Single Angle Unequal Legs|EDE - "
         "Double Angle Equal Legs|EDL - Double Angle Long Legs Back to Back|EDS - Double Angle Short Legs Back to "
         "Back|EWF - W Shapes|ECH - Channels|ETE - Tees|EPP - Pipes|ETS - Square Tubes|ETR - Rectangular Tubes|EGY - "
         "Guy Wires|E4C - 4 Angle Cruciform|E2C - 2 Angle Cruciform|MSE - Metric Single Angle Equal Legs|MDE - "
         "Metric Double Angle Equal Legs",
         "Select the code to reduce the number of available sections"})
        .lineItem = false;
    // The cell cannot be read from this item by itself, as a group may take its section from the
    // group it continues. GroupSection marks that rule, and the item has no test of its own here.
    RecordItemDescription& section = add("Section", 0, C::None, 0, 0, nullptr, nullptr,
                                         {11, "Section", 150, "MemGroup_Section", T},
                                         {"General", "Section", "", "Select the section"});
    section.cell = ItemCell::GroupSection;
    section.columnDefault = "error";
    // Like the section, the cell follows a rule across items. The number itself is tested from 0
    // to 65000, under the name MRN in the messages, and the choices come from the model's
    // materials.
    RecordItemDescription& material = add("Mat", 0, C::IntegerRange, 0, 65000, "Invalid integer in MRN field",
                                          "Invalid MRN data - out of range", {11, "Material", 60, "MemGroup_Material", N},
                                          {"General", "Material", "", "Select the material"});
    material.choicesFrom = ItemChoices::Materials;
    material.cell = ItemCell::GroupMaterial;
    material.columnDefault = "error";

    // Compression: the braced lengths by axis, the double angles' bracing, the equations.
    label({12, "Label", 80, "MemGroup_Label2", L});
    // One entry per axis, with three ways to give its braced length: by two joints, by a length,
    // by an effective length. Columns, rows and helps have three places each, in that order, and
    // the loop below reads them by fixed index.
    struct Axis {
        const char* joints;
        const char* length;
        const char* ratio;
        const char* lengthMessage;
        const char* ratioMessage;
        Column columns[3];
        const char* rows[3];
        const char* helps[3];
    };
    const Axis axes[] = {
        {"Jtx", "Lx", "kx", "Invalid value in Lx field", "Invalid value in Kx field",
         {{12, "Jntx", 80, "MemGroup_Jntx", N}, {12, "Lbx", 80, "MemGroup_Lbx", N}, {12, "Kx", 80, "MemGroup_kx", N}},
         {"Braced Length X - by joints", "Braced Length X - by length", "Braced Length X - by effective length"},
         {"Specify two joints to use when calculating the X axis braced length",
          "Specify length to use for the X axis braced length (feet)",
          "Specify effective length to use for the X axis braced length"}},
        {"Jtz", "Lz", "kz", "Invalid value in Lz field", "Invalid value in Kz field",
         {{12, "Jntz", 80, "MemGroup_Jntz", N}, {12, "Lbz", 80, "MemGroup_Lbz", N}, {12, "Kz", 80, "MemGroup_kz", N}},
         {"Braced Length Z (or Y) - by joints", "Braced Length Z (or Y) - by length",
          "Braced Length Z (or Y) - by effective length"},
         {"Specify two joints to use when calculating the Z (or Y) axis braced length",
          "Specify two length to use for the Z (or Y) axis braced length (feet)",
          "Specify effective length to use for the Z (or Y) axis braced length"}},
    };
    // Adds joints, length and ratio of X, then those of Z, which is the order of the columns. In
    // bulk modify the row order pairs the axes instead: Jtx, Jtz, Lx, Lz, kx, kz.
    for (const Axis& axis : axes) {
        add(axis.joints, 0, C::JointTwo, 0, 0, nullptr, nullptr, axis.columns[0],
            {"Compression", axis.rows[0], "", axis.helps[0]});
        add(axis.length, 0, C::NotNegative, 0, 0, axis.lengthMessage, nullptr, axis.columns[1],
            {"Compression", axis.rows[1], "", axis.helps[1]});
        add(axis.ratio, 0, C::NotNegative, 0, 0, axis.ratioMessage, nullptr, axis.columns[2],
            {"Compression", axis.rows[2], "", axis.helps[2]});
    }
    // The argument add(...) has finished before field is entered, so the reference it gives is
    // still good there. This one-statement form avoids holding a reference over a later add.
    field(add("2LX", 0, C::None, 0, 0, nullptr, nullptr, {12, "2LX", 80, "MemGroup_2LX", T},
              {"Compression", "Assume X axis is braced for double angles", flag,
               "Specify True for braced double angles where the braced lengths are not specified, assume the brace "
               "supports the X axis."}),
          ItemField::Flag, "Assume X axis is braced for double angles",
          "Assume X axis is braced for double angles=For braced double angles where the braced lengths are not "
          "specified, assume the brace supports the X axis",
          true);
    // The Eq column shows the equation, or both direct equations.
    RecordItemDescription& eq = add("Eq", 0, C::OneOf, 0, 0, "Invalid value in Eq field", nullptr, {12, "Eq", 80, "MemGroup_Eq", T},
        {"Compression", "Equation - by Connections",
         "|Auto|Concentric - Unrestrained|Concentric - One end restrained|Concentric - Both ends "
         "restrained|Concentric/Normal - Unrestrained|Concentric/Normal - One end restrained|Concentric/Normal - "
         "Both ends restrained|Normal eccentricities - Unrestrained|Normal eccentricities - One end "
         "restrained|Normal eccentricities - Both ends restrained",
         "Specify Auto to have the program determine the equations used to calculate the slenderness ratio. "
         "Specify the eccentricity and restraint to have the program select the equations to use."});
    // The check and the bulk row use two lists. codes holds the ten words a line may contain, and
    // rowCodes is derived from the row's own choices, with the empty option in front, so that it
    // follows the order in which the options are written.
    eq.codes = EquationCodes();
    eq.rowCodes = EquationRowCodes(eq.choices);
    // Eqx and Eqz are added below without a column, because this cell shows them. When the line
    // gives the direct equations, the cell takes Eqx and joins Eqz to it.
    eq.cellAlso = {"Eqx"};
    eq.cellJoins = {"Eqz"};
    RecordItemDescription& ni =
        add("NI", 0, C::OneOf, 0, 0, "Invalid value in NI field", nullptr, {12, "No klr Inc", 80, "MemGroup_NoInc", T},
            {"Compression", "Equation - prevent increase in capacity", flag,
             "Specify True to prevent the equation from adjusting the slenderness ratio in a method that would "
             "increase the member capacity."});
    // The line writes F or T while the row offers True and False. In codes the F comes first, so
    // index 0 is the unset state. The tension, tension only and summary report flags use the same
    // pair.
    ni.codes = {"F", "T"};
    field(ni, ItemField::Flag, "Prevent Increase in Capacity",
          "Prevent increase in capacity=Select to modify curves so that the slenderness ratio will not decrease", true);
    // A direct equation: 0 or one of the effective length equations 5 to 9.
    const std::vector<const char*> direct = {"0", "5", "6", "7", "8", "9"};
    // The same list of direct codes is copied into Eqx, Eqz and the hidden Eqy. With it 0 and 7
    // are accepted and 4 is refused, and both messages are the same because either fault is
    // reported in one wording.
    add("Eqx", 0, C::IntegerOf, 0, 0, "Invalid integer in Eqx field", "Invalid integer in Eqx field", kNoColumn,
        {"Compression", "Equation - Direct - X Axis", "",
         "Specify the number representing the equations to use for calculating the X axis slenderness ratio."})
        .codes = direct;
    add("Eqz", 0, C::IntegerOf, 0, 0, "Invalid integer in Eqz field", "Invalid integer in Eqz field", kNoColumn,
        {"Compression", "Equation - Direct - Z Axis", "",
         "Specify the number representing the equations to use for calculating the Y axis slenderness ratio."})
        .codes = direct;

    // Tension.
    label({13, "Label", 80, "MemGroup_Label3", L});
    RecordItemDescription& pt =
        add("PT", 0, C::OneOf, 0, 0, "Invalid value in PT field", nullptr, {13, "Pri Ten", 80, "MemGroup_PriTen", T},
            {"Tension", "Primary Tension", flag, "Specify True to use a special technique for calculating tension capacity."});
    pt.codes = {"F", "T"};
    field(pt, ItemField::Flag, "Primary Tension",
          "Primary Tension=Specify to use a special technique for calculating tension capacity", false);
    RecordItemDescription& to =
        add("TO", 0, C::OneOf, 0, 0, "Invalid value in TO field", nullptr, {13, "Tension Only", 100, "MemGroup_TO", T},
            {"Tension", "Tension Only", flag, "Specify True to treat all members in this group as tension only."});
    to.codes = {"F", "T"};
    field(to, ItemField::Flag, "Tension Only", "Tension Only=Specify to treat all members in this group as tension only",
          false);
    // The outstanding leg in the page's words; "Default" writes none.
    RecordItemDescription& oleg =
        add("OLeg", 0, C::IntegerRange, 0, 2, "Invalid integer in OLeg field", "Invalid OLeg data - out of range",
            {13, "Out Leg", 80, "MemGroup_OutLeg", N},
            {"Tension", "Outstanding leg", "|0|1|2",
             "0 = Double angles and single angles bolted on both legs, 1 = Single angles short leg outstanding, 2 = "
             "Single angles long leg outstanding."});
    // The form words the legs by how they are bolted, the help by which leg stands out. They
    // agree: an angle bolted on its long leg has its short leg outstanding, and that is code 1.
    field(oleg, ItemField::Choice, "Outstanding Leg",
          "Outstanding Leg=0 = Double angles and single angles bolted on both legs, 1 = Single angles short leg "
          "outstanding, 2 = Single angles long leg outstanding",
          false);
    // "Default" pairs with an empty code, so choosing it leaves the item unset, which differs from
    // choosing 0. The two lists must stay parallel: code "2" is at index 3 and so is "2 - L bolted
    // short leg".
    oleg.codes = {"", "0", "1", "2"};
    oleg.fieldTexts = {"Default", "0 - L & 2L bolted both legs", "1 - L bolted long leg", "2 - L bolted short leg"};
    field(add("Holes", 0, C::NotNegative, 0, 0, "Invalid value in Holes field", nullptr,
              {13, "NHoles", 80, "MemGroup_NHoles", N},
              {"Tension", "Holes", "", "Specify the number of holes to subtract when calculating tension capacity."}),
          ItemField::Number, "Total Number of Holes",
          "Total number of holes=Specify the number of holes to subtract when calculating tension capacity", false);

    // Connections: the bolt (type, count, shear planes, bearing surfaces) and the rupture's five numbers.
    label({14, "Label", 80, "MemGroup_Label4", L});
    // The test for the Bolt list as a whole. It has no column and no row, and it stands before the
    // element rows so that a lookup of the keyword gives the tested item and not element 1.
    add("Bolt", 0, C::IntegerList, 2, 4, "Invalid value in Bolt field", "Invalid Bolt data", kNoColumn, kNoRow);
    const Column boltColumns[] = {{14, "Bolt Type", 120, "MemGroup_BoltType", T},
                                  {14, "N Bolts", 80, "MemGroup_NBolts", N},
                                  {14, "Shear Planes", 80, "MemGroup_ShearPlanes", N},
                                  {14, "Bearing Surf", 80, "MemGroup_BearSurf", N}};
    const Row boltRows[] = {
        {"Connections", "Bolt Type", "",
         "Specify the type of bolt to use. Leave field blank to use the default bolt type defined in Model Options."},
        {"Connections", "Bolts - Number", "", "Specify the total number of bolts."},
        {"Connections", "Bolts - Shear Planes", "", "Specify the number of shear planes for each bolt."},
        {"Connections", "Bolts - Bearing Surfaces", "", "Specify the number of bearing surfaces for each bolt."}};
    // The page's fields: the bolt type is the page's own list; counts are whole numbers, the
    // planes and surfaces at most two.
    const char* const boltFields[][2] = {
        {nullptr, nullptr},
        {"Number of Bolts", "Number of bolts=Specify the total number of bolts in the connection"},
        {"Shear Planes per Bolt", "Shear planes per bolt=Specify the number of shear planes for each bolt"},
        {"Bearing Surfaces per Bolt", "Bearing surfaces per bolt=Specify the number of bearing surfaces for each bolt"}};
    // Element n takes entry n - 1 of three parallel arrays. The rows have no test because the list
    // row above has it.
    for (int n = 1; n <= 4; ++n) {
        RecordItemDescription& bolt = add("Bolt", n, C::None, 0, 0, nullptr, nullptr, boltColumns[n - 1], boltRows[n - 1]);
        // The bolt type gets its column and bulk row but no general field, since the page has its
        // own list for it. This is also why the first entry of boltFields is null and must not be
        // passed on.
        if (n == 1) continue;
        field(bolt, ItemField::Integer, boltFields[n - 1][0], boltFields[n - 1][1], false);
        // Shear planes (3) and bearing surfaces (4) are held to 2 at most in the form. The number
        // of bolts, element 2, has no upper bound.
        if (n > 2) {
            bolt.fieldMin = 0;
            bolt.fieldMax = 2;
        }
    }
    struct Rupture {
        const char* message;
        Column column;
        Row row;
        const char* fieldLabel;
        const char* hint;
    };
    const Rupture rupture[] = {
        {"Invalid value in RUPTURE Shear Holes field", {14, "Shear Holes", 80, "MemGroup_ShearHoles", N},
         {"Connections", "Rupture - shear holes", "",
          "Specify the number of shear holes to use when calculating rupture capacity."},
         "Number of Shear Holes",
         "Number of shear holes=Specify the number of shear holes to use when calculating rupture capacity"},
        {"Invalid value in RUPTURE Tension Holes field", {14, "Ten Holes", 80, "MemGroup_TenHoles", N},
         {"Connections", "Rupture - tension holes", "",
          "Specify the number of tension holes to use when calculating rupture capacity."},
         "Number of Tension Holes",
         "Number of tension holes=Specify the number of tension holes to use when calculating rupture capacity"},
        {"Invalid value in RUPTURE End Distance field", {14, "End Dist", 80, "MemGroup_EndDist", N},
         {"Connections", "Rupture - end distance", "",
          "Specify the end distance to use when calculating rupture capacity."},
         "End Distance", "End distance=Specify the end distance to use when calculating rupture capacity (inches)"},
        {"Invalid value in RUPTURE Edge Distance field", {14, "Edge Dist", 80, "MemGroup_EdgeDist", N},
         {"Connections", "Rupture - edge distance", "",
          "Specify the edge distance to use when calculating rupture capacity."},
         "Edge Distance", "Edge distance=Specify the edge distance to use when calculating rupture capacity (inches)"},
        {"Invalid value in RUPTURE Bolt Spacing field", {14, "Spacing", 80, "MemGroup_Spacing", N},
         {"Connections", "Rupture - spacing", "", "Specify the bolt spacing to use when calculating rupture capacity."},
         "Bolt Spacing", "Bolt spacing=Specify the bolt spacing to use when calculating rupture capacity (inches)"},
    };
    // Rupture has no row for the list as a whole, so each of its five numbers is tested alone and
    // a fault names the number concerned. A lookup of the keyword returns element 1.
    for (int n = 1; n <= 5; ++n)
        field(add("Rupture", n, C::NotNegative, 0, 0, rupture[n - 1].message, nullptr, rupture[n - 1].column,
                  rupture[n - 1].row),
              ItemField::Number, rupture[n - 1].fieldLabel, rupture[n - 1].hint, false);

    // Limit and CVA: six elements, the capacities shown first; the curves are curve numbers.
    label({15, "Label", 80, "MemGroup_Label5", L});
    // Elements 3 and 4 are added before 1 and 2 to put the capacities first among the columns.
    // Bulk modify still lists them from 1 to 6, because BulkRowItems sorts the rows of a keyword
    // by element. FindDescribedItem skips both and returns element 1, since it passes over higher
    // elements.
    field(add("Limit", 3, C::NotNegative, 0, 0, "Invalid value in LIMIT compression capacity field", nullptr,
              {15, "Limit Comp", 80, "MemGroup_LimitComp", N},
              {"Limit & CVA", "Limit Compression Capacity", "",
               "Enter the compression capacity to use with Limit in kps (kN)"}),
          ItemField::Number, "Limit Comp Capacity",
          "Limit compression capacity=Enter the compression capacity to use with Limit (kps)", false);
    field(add("Limit", 4, C::NotNegative, 0, 0, "Invalid value in LIMIT tension capacity field", nullptr,
              {15, "Limit Ten", 80, "MemGroup_LimitTen", N},
              {"Limit & CVA", "Limit Tension Capacity", "", "Enter the tension capacity to use with Limit in kps (kN)"}),
          ItemField::Number, "Limit Ten Capacity",
          "Limit tension capacity=Enter the tension capacity to use with Limit (kps)", false);
    // A curve number, tested as a whole number from 0 to 65000. Zero is allowed in the field,
    // unlike the capacities above. Elements 5 and 6 further down are curve numbers too, but have
    // no test.
    field(add("Limit", 1, C::IntegerRange, 0, 65000, "Invalid value in LIMIT curve field",
              "Invalid value in LIMIT curve field", {15, "Limit Curve", 80, "MemGroup_LimitCurve", N},
              {"Limit & CVA", "Limit curve", "", "Enter the Limit curve number to use."}),
          ItemField::Integer, "Limit Curve", "Limit Curve=Enter the Limit curve number to use for this member group",
          true);
    field(add("Limit", 2, C::IntegerRange, 0, 65000, "Invalid value in LIMIT CVA curve field",
              "Invalid value in LIMIT CVA curve field", {15, "CVA Comp Crv", 100, "MemGroup_CVAComp", N},
              {"Limit & CVA", "CVA compression curve", "", "Enter the CVA compression curve number to use."}),
          ItemField::Integer, "CVA Comp Curve", "CVA comp curve=Enter the CVA compression curve number to use", true);
    field(add("Limit", 5, C::None, 0, 0, nullptr, nullptr, {15, "CVA Ten Crv", 80, "MemGroup_CVATen", N},
              {"Limit & CVA", "CVA Tension curve", "", "Enter the CVA tension curve number to use."}),
          ItemField::Integer, "CVA Ten Curve", "CVA Ten curve=Enter the CVA tension curve number to use", true);
    field(add("Limit", 6, C::None, 0, 0, nullptr, nullptr, {15, "CVA Fy Crv", 80, "MemGroup_CVAFy", N},
              {"Limit & CVA", "CVA Fy curve", "", "Enter the CVA Fy curve number to use."}),
          ItemField::Integer, "CVA Fy Curve", "CVA Fy curve=Enter the CVA Fy curve number to use", true);

    // Other.
    label({16, "Label", 80, "MemGroup_Label6", L});
    RecordItemDescription& noSum =
        add("NoSum", 0, C::OneOf, 0, 0, "Invalid value in NOSUM field", nullptr, {16, "No Sum Rpt", 80, "MemGroup_NoSumRpt", T},
            {"Other", "No summary report", flag, "Specify True to not include this member group in the summary report."});
    noSum.codes = {"F", "T"};
    field(noSum, ItemField::Flag, "No summary report",
          "No summary report=Specify to not include this member group in the summary report", true);
    RecordItemDescription& windWidth = add("Windwidth", 0, C::Number, 0, 0, "Invalid value in WindWidth field", nullptr,
                                           {16, "Wind Width", 80, "MemGroup_WindWidth", N},
                                           {"Other", "Wind Width", "", "Enter the width of the section to use for calculating wind area"});
    // Any number: -1 asks for the smallest area.
    field(windWidth, ItemField::Number, "Wind Width",
          "Wind width=Enter the width of the section to use for calculating wind area. Enter -1 to automatically use "
          "the smallest area",
          true);
    // Has to follow the call of field, which sets allowNegative to false. Without this line the
    // form would refuse -1, the value that asks for the smallest area.
    windWidth.allowNegative = true;
    RecordItemDescription& design = add("Design", 0, C::Label, 0, 0, "Invalid label in Member Group Design field", nullptr,
                                        {16, "Design Profile", 100, "MemGroup_DesignProfile", L},
                                        {"Other", "Design Profile", "",
                                         "Specify the design profile to use with this member group for member "
                                         "optimization (12 characters maximum)."});
    design.maxChars = 12;
    field(design, ItemField::DesignProfile, "Design Profile",
          "Design Profile=Specify the design profile to use with this Member Group for member optimization", true);

    // Items no view shows: the redundant, the section number, the Y axis forms of the braced
    // lengths and equation, the bolt's strength and threads, the default group, KL/R.
    add("Redundant", 0, C::None, 0, 0, nullptr, nullptr, kNoColumn, kNoRow);
    // The Sec item is the section by number. It is tested here under the name MID and has no
    // column of its own, as the section cell shows the result.
    add("Sec", 0, C::IntegerRange, 0, 65000, "Invalid integer in MID field", "Invalid MID data - out of range", kNoColumn,
        kNoRow);
    add("Eqy", 0, C::IntegerOf, 0, 0, "Invalid integer in Eqy field", "Invalid integer in Eqy field", kNoColumn, kNoRow)
        .codes = direct;
    add("Jty", 0, C::JointTwo, 0, 0, nullptr, nullptr, kNoColumn, kNoRow);
    add("Ly", 0, C::NotNegative, 0, 0, "Invalid value in Ly field", nullptr, kNoColumn, kNoRow);
    add("Ky", 0, C::NotNegative, 0, 0, "Invalid value in Ky field", nullptr, kNoColumn, kNoRow);
    add("BoltFu", 0, C::NotNegative, 0, 0, "Invalid value in BoltFu field", nullptr, kNoColumn, kNoRow);
    add("Threads", 0, C::None, 0, 0, nullptr, nullptr, kNoColumn, kNoRow);
    add("Def", 0, C::IntegerRange, 1, 65000, "Invalid integer in Def field", "Invalid Def data - out of range", kNoColumn,
        kNoRow);
    add("KLR", 0, C::NotNegative, 0, 0, "Invalid value in klr field", nullptr, kNoColumn, kNoRow);

    // Last in the table, yet shown in the general view, 11. The views are filtered by number, so
    // its place here makes it the last column of that view and does not disturb the five others.
    field(add("/", 0, C::None, 0, 0, nullptr, nullptr, {11, "Comment", 150, "MemGroup_Comment", T},
              {"Other", "Comment", "", "Enter the comment (40 characters maximum)"}),
          ItemField::Comment, "Comment", "Comment=Enter a comment (40 chars max)", true);
    // Replaces the table order for bulk modify. A row whose keyword is missing from this list is
    // dropped by BulkRowItems, so a new item with a bulk group must be named here too. Bolt,
    // Rupture and Limit stand once and bring all their element rows.
    kind.rowOrder = {"Member Group", "Cont", "MType", "Section2", "Section", "Mat",   "Jtx",   "Jtz",       "Lx",
                     "Lz",           "kx",   "kz",    "Eq",       "Eqx",     "Eqz",   "NI",    "2LX",       "PT",
                     "TO",           "OLeg", "Holes", "Bolt",     "Rupture", "Limit", "Windwidth", "NoSum", "Design", "/"};
    // The other page shows the wind width first.
    kind.fieldOrder = {"Windwidth", "NoSum", "Design"};
    return kind;
}

// Legs: a block of lines, one keyword each, read into the model's legs. The items are the
// leg's properties as bulk modify names them (a section and material element 1 for the main
// leg, 2 for the diagonals); the view's cells, the leg sheet and the input check of the
// block's lines stay the kind's own code.
RecordKindItems Legs()
{
    constexpr ItemSort L = ItemSort::Label;
    // Unlike the other kinds, a leg's item has two names: lineKeyword is what opens its line in
    // the block, and keyword is what bulk modify calls it. Section and Mat occur twice, told apart
    // by element 1 and 2.
    RecordKindItems kind{kSectionLeg, 26, {}};
    struct Column {
        const char* title;
        int width;
        const char* widthKey;
        ItemSort sort;
    };
    struct Row {
        const char* group;
        const char* label;
        const char* choices;
        const char* help;
    };
    constexpr Column kNoColumn{nullptr, 0, nullptr, T};
    constexpr Row kNoRow{nullptr, nullptr, nullptr, nullptr};
    // An item: its column and its bulk row.
    const auto add = [&kind](const char* lineKeyword, const char* keyword, int element, const Column& column,
                             const Row& row) -> RecordItemDescription& {
        // Nearly empty by design: no check, no messages and no form field, because the kind brings
        // its own check and form. The few items that need a check set it afterwards on the
        // returned reference.
        RecordItemDescription item{keyword,      element,      ItemCheck::None, 0,           0,
                                   nullptr,      nullptr,      column.title,    column.width, column.widthKey,
                                   column.sort,  "",           ItemField::None, nullptr,     nullptr,
                                   true,         false,        false,           0,           row.group,
                                   row.label,    row.choices,  row.help};
        // Null for the two code rows, which choose a section family and have no line. The loop at
        // the end of the function reads this null to take them out of the line items.
        item.lineKeyword = lineKeyword;
        kind.items.push_back(item);
        return kind.items.back();
    };
    const char* const feet = "Enter the dimension in feet";
    const char* const braces = "|0|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16";
    const char* const boltHelp =
        "Specify the type of bolt to use. Specify Default to use the default bolt type defined in Model Options";
    const char* const holesHelp =
        "Specify the number of holes to subtract from the cross sectional area to determine tension capacity";
    const char* const codeHelp = "Select the code to reduce the number of available sections";

    // General.
    // The label stands alone on its line: a ";" inside it would cut it short.
    RecordItemDescription& label =
        add("Leg", "Label", 0, {"Label", 80, "Legs_Label", L}, {"General", "Label", "", "Enter the label for the leg (1 - 12 chars)"});
    // The check, the limit of 15 characters and the message are set here because add leaves them
    // out. The reference is used up before the next add, which could move the item.
    label.check = ItemCheck::LineLabel;
    label.maxChars = 15;
    label.integerMessage = "Invalid label in Leg field";
    // The four heights are bounded on their own lines, each named "Leg Height" by the input check.
    const auto height = [](RecordItemDescription& item) {
        // The Weight check expects a name in the place of the range message, as the unit weights
        // of ladders and platforms do. With the one name, a fault in the stub height is reported
        // as a fault in "Leg Height".
        item.check = ItemCheck::Weight;
        item.rangeMessage = "Leg Height";
    };
    height(add("Leg Top Height", "Top Height", 0, {"Top H", 60, "Legs_TopH", N}, {"General", "Top Height", "", feet}));
    height(add("Leg Height", "Leg Height", 0, {"Leg H", 60, "Legs_LegH", N}, {"General", "Leg Height", "", feet}));
    height(add("Leg Bottom Height", "Bottom Height", 0, {"Bot H", 60, "Legs_BotH", N},
               {"General", "Bottom Height", "", feet}));
    height(add("Leg Stub Height", "Stub Height", 0, {"Stub H", 60, "Legs_StubH", N}, {"General", "Stub Height", "", feet}));
    // The comment's row ends the general rows; its column ends the view (below).
    add("Leg Comment", "Comment", 0, kNoColumn, {"General", "Comment", "", "Enter the comment (40 characters maximum)"});

    // Main leg.
    add(nullptr, "Section3", 0, kNoColumn,
        {"Main Leg", "Leg Code", "|ESW - Single Angle Welded|ESE - Single Angle Equal Legs|E4C - 4 Angle Cruciform",
         codeHelp});
    // Element 1 marks the main leg's section, and the diagonals use element 2 under the same
    // keyword. Both parts of the name are needed to tell the two rows apart.
    add("Leg Section", "Section", 1, {"L Section", 100, "Legs_LSection", T}, {"Main Leg", "Leg Section", "", "Select the section"});
    add("Leg Material", "Mat", 1, {"L Material", 80, "Legs_LMaterial", N}, {"Main Leg", "Leg Material", "", "Select the material"})
        .choicesFrom = ItemChoices::Materials;
    // A code column shows its code's letters, nothing for a code beyond them.
    const auto coded = [](RecordItemDescription& item, std::vector<const char*> codes, std::vector<const char*> texts) {
        // The two lists are parallel and passed by value, so they can be moved in. columnOther is
        // set to an empty text, and a code beyond the list leaves the cell blank.
        item.codes = std::move(codes);
        item.columnTexts = std::move(texts);
        item.columnOther = "";
    };
    // The pattern of the main leg has a column and no bulk row: code 0 is shown as "A" and 1 as
    // "B".
    coded(add("Leg Pattern", "Leg Pattern", 0, {"L Pattern", 80, "Legs_LPattern", N}, kNoRow), {"0", "1"}, {"A", "B"});
    add("Leg BracePoints", "Leg Brace Points", 0, {"L Brace pts", 80, "Legs_LBP", T},
        {"Main Leg", "Leg Brace Points", braces, "Enter the number of leg brace points (0 - 16)"});
    add("Leg Bolt Count", "Number of Leg Bolts", 0, kNoColumn,
        {"Main Leg", "Number of Leg Bolts", "", "Enter the total number of bolts used in the connection"});
    add("Leg Bolt Type", "Leg Bolt Type", 0, kNoColumn, {"Main Leg", "Leg Bolt Type", "|Default", boltHelp}).choicesFrom =
        ItemChoices::BoltLabels;
    add("Leg Bolt Shear Planes", "Shear Planes per Leg Bolt", 0, kNoColumn,
        {"Main Leg", "Shear Planes per Leg Bolt", "|1|2", "Enter 1 for single shear or 2 for double shear"});
    add("Leg Bolt Bearing Surfaces", "Bearing Surfaces per Leg Bolt", 0, kNoColumn,
        {"Main Leg", "Bearing Surfaces per Leg Bolt", "|1|2", "Enter 1 for single bearing or 2 for double bearing"});
    add("Leg Tension Holes", "Leg Tension Holes", 0, kNoColumn, {"Main Leg", "Leg Tension Holes", "", holesHelp});

    // Diagonals.
    add(nullptr, "Section4", 0, kNoColumn,
        {"Diagonals", "Diagonal Code", "|ESE - Single Angle Equal Legs|EDE - Double Angle Equal Legs", codeHelp});
    add("Leg Diagonal Section", "Section", 2, {"D Section", 100, "Legs_DSection", N}, {"Diagonals", "Diagonal Section", "", "Select the section"});
    add("Leg Diagonal Material", "Mat", 2, {"D Material", 80, "Legs_DMaterial", N}, {"Diagonals", "Diagonal Material", "", "Select the material"})
        .choicesFrom = ItemChoices::Materials;
    // Codes 0 to 3 follow the order of the row's options. Code 2, for example, is "Style B with
    // diaphagm" in bulk modify and "BwD" in the grid, and a code of 4 would show nothing.
    coded(add("Leg Diagonal Pattern", "Diagonal Pattern", 0, {"D Pattern", 80, "Legs_DPattern", T},
              {"Diagonals", "Diagonal Pattern",
               "|Style A with diaphagm|Style A without diaphagm|Style B with diaphagm|Style B without diaphagm",
               "Select the bracing pattern"}),
          {"0", "1", "2", "3"}, {"AwD", "AwoD", "BwD", "BwoD"});
    add("Leg Diagonal BracePoints", "Diagonal Brace Points", 0, {"D Brace pts", 80, "Legs_DBP", T},
        {"Diagonals", "Diagonal Brace Points", braces, "Enter the number of diagonal brace points (0 - 16)"});
    // The grid shows F for 0 and T for 1, while the bulk options offer T before F. The place of an
    // option is therefore not its code here, unlike the diagonal pattern above.
    coded(add("Leg Diagonal Stagger Factor", "Diagonal Stagger", 0, {"D Stagger", 80, "Legs_DStagger", T},
              {"Diagonals", "Use 1.2 factor for stagger", "|T|F", "Enter T to use 1.2 lx/rx for staggered bracing"}),
          {"0", "1"}, {"F", "T"});
    add("Leg Diagonal Bolt Count", "Number of Diagonal Bolts", 0, kNoColumn,
        {"Diagonals", "Number of Diagonal Bolts", "", "Enter the total number of bolts used in the connection"});
    add("Leg Diagonal Bolt Type", "Diagonal Bolt Type", 0, kNoColumn, {"Diagonals", "Diagonal Bolt Type", "|Default", boltHelp}).choicesFrom =
        ItemChoices::BoltLabels;
    add("Leg Diagonal Bolt Shear Planes", "Shear Planes per Diagonal Bolt", 0, kNoColumn,
        {"Diagonals", "Shear Planes per Diagonal Bolt", "|1|2", "Enter 1 for single shear or 2 for double shear"});
    add("Leg Diagonal Bolt Bearing Surfaces", "Bearing Surfaces per Diagonal Bolt", 0, kNoColumn,
        {"Diagonals", "Bearing Surfaces per Diagonal Bolt", "|1|2",
         "Enter 1 for single bearing or 2 for double bearing"});
    add("Leg Diagonal Tension Holes", "Diagonal Tension Holes", 0, kNoColumn, {"Diagonals", "Diagonal Tension Holes", "", holesHelp});

    // The second entry for the comment. This one has the column and no row, the earlier one the
    // row and no column. Together they put the comment last in the grid but among the general rows
    // in bulk modify, without a row order.
    add("Leg Comment", "Comment", 0, {"Comment", 150, "LegsComment", T}, kNoRow);
    // The codes narrow the section rows' choices and stand on no line.
    for (RecordItemDescription& item : kind.items)
        if (!item.lineKeyword) item.lineItem = false;
    // These two flags tell the users of the table that cells, form and check are the kind's own
    // code, so the empty field and check places above are not to be read as having nothing to show
    // or test.
    kind.ownCellsAndForm = true;
    kind.ownCheck = true;
    return kind;
}

} // namespace

// Gives the table of kinds, built on the first call and shared from then on. Waiting for that call
// means the attachment and member type lists are not needed while the program's static data is
// still being set up. A new kind takes effect once its builder is named here.
const std::vector<RecordKindItems>& DescribedRecordKinds()
{
    // The list is const and static, so the pointers to kinds and items that the functions below
    // return stay good until the program ends. The language makes this first initialization safe
    // when several threads arrive at once.
    static const std::vector<RecordKindItems> kinds = {Joints(),  LoadCases(), JointLoads(),
                                                       WireLoads(), Members(), Supports(), Plates(), Ladders(), Platforms(),
                                                       WireAttachments(), VStringLoads(), WindPanels(),
                                                       MemberGroups(), Legs()};
    return kinds;
}

// Finds a kind by its section number, stepping through the short list in order. The result is null
// for a section that has no description, so a caller has to test it before use.
const RecordKindItems* DescribedItemsOfSection(int section)
{
    for (const RecordKindItems& kind : DescribedRecordKinds())
        if (kind.section == section) return &kind;
    return nullptr;
}

// Collects the rows with a bulk group, then puts them in the kind's row order if it has one. The
// pointers refer to the items of the kind passed in, so that kind must outlive the result.
std::vector<const RecordItemDescription*> BulkRowItems(const RecordKindItems& kind)
{
    std::vector<const RecordItemDescription*> rows;
    for (const RecordItemDescription& item : kind.items)
        if (item.group) rows.push_back(&item);
    // Without a row order the table order stands. This has to return here, since the loop below
    // takes rows only by the names in that list and would give an empty result.
    if (kind.rowOrder.empty()) return rows;
    std::vector<const RecordItemDescription*> ordered;
    for (const char* keyword : kind.rowOrder) {
        // Marks where the rows of this keyword begin, so that the sort below touches them alone
        // and leaves the earlier keywords in place.
        const std::size_t first = ordered.size();
        // The conversion to std::string makes this a comparison of texts. Two plain character
        // pointers would be compared by address, which could differ for equal keywords.
        for (const RecordItemDescription* row : rows)
            if (row->keyword == std::string(keyword)) ordered.push_back(row);
        // Orders the rows of one keyword by element. The member groups' Limit rows arrive as 3, 4,
        // 1, 2, 5, 6 and leave as 1 to 6. Rows with equal elements keep their table order, because
        // the sort is stable.
        std::stable_sort(ordered.begin() + static_cast<std::ptrdiff_t>(first), ordered.end(),
                         [](const RecordItemDescription* a, const RecordItemDescription* b) {
                             return a->element < b->element;
                         });
    }
    return ordered;
}

// Tests whether a table keyword is the one given, without regard to its case. The second argument
// must already be in upper case, as only the first is converted: "Jtx" matches "JTX" and would not
// match "jtx".
bool KeywordNames(const char* keyword, std::string_view upperKeyword)
{
    // The keyword upper-cased (ASCII letters only, as ToUpper does), compared
    // in place without making the upper-case copy.
    std::size_t i = 0;
    for (; keyword[i] != '\0'; ++i) {
        // The given keyword has ended before the table's, as with "IN" against "Inc". Stopping
        // here also keeps the index below within the view.
        if (i == upperKeyword.size()) return false;
        char c = keyword[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != upperKeyword[i]) return false;
    }
    // The table's keyword has ended. They match only if the other has ended as well, so "Inc" does
    // not match "INCX".
    return i == upperKeyword.size();
}

// Gives the row that holds the test of a line's item, or null when the kind does not describe the
// keyword. Rows that stand on no line and elements above 1 are passed over, so a list is
// represented by its element 0, or by element 1 if it has no such row. The first match wins, which
// is why the tested row has to come first.
const RecordItemDescription* FindDescribedItem(const RecordKindItems& kind, const std::string& upperKeyword)
{
    for (const RecordItemDescription& item : kind.items)
        if (item.lineItem && item.element <= 1 && KeywordNames(item.keyword, upperKeyword)) return &item;
    return nullptr;
}

// Tells which grid view an item belongs to. Most kinds have a single view and leave the number 0,
// which stands for the kind's edit type. Member groups set it from 11 to 16.
int ColumnViewOf(const RecordKindItems& kind, const RecordItemDescription& item)
{
    return item.view != 0 ? item.view : kind.editType;
}

// Lists the form fields of one page in the order they are shown. A kind with one page can pass 0.
// The result holds pointers into the kind and is empty for a page that no field belongs to.
std::vector<const RecordItemDescription*> FieldItems(const RecordKindItems& kind, int page)
{
    // Page 0 means the kind's first page, by the same fallback that ColumnViewOf uses for items,
    // so items without a view number are found by it.
    const int view = page != 0 ? page : kind.editType;
    std::vector<const RecordItemDescription*> fields;
    for (const RecordItemDescription& item : kind.items)
        if (item.field != ItemField::None && ColumnViewOf(kind, item) == view) fields.push_back(&item);
    if (kind.fieldOrder.empty()) return fields;
    // The place of a field in the kind's field order. A keyword that is not in the list gets the
    // size of the list, which sorts it behind those that are named.
    const auto place = [&kind](const RecordItemDescription* item) {
        std::size_t at = 0;
        while (at < kind.fieldOrder.size() && kind.fieldOrder[at] != std::string(item->keyword)) ++at;
        return at;
    };
    // Being stable, the sort leaves fields of equal place in table order. On the member groups'
    // page 16 the table gives NoSum, Windwidth, Design with the places 1, 0, 2, so Windwidth moves
    // to the front.
    std::stable_sort(fields.begin(), fields.end(),
                     [&place](const RecordItemDescription* a, const RecordItemDescription* b) { return place(a) < place(b); });
    return fields;
}
