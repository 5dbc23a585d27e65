#include "modelfile/RecordItems.h"

#include "model/NumberText.h"
#include "modelfile/LineKinds.h"

namespace {

constexpr ItemSort N = ItemSort::Numeric;
constexpr ItemSort T = ItemSort::Text;

const char* const kFeetX = "X=Enter the X coordinate in feet. Dimension may be entered in decimal form or in feet:inches";
const char* const kFeetY = "Y=Enter the Y coordinate in feet. Dimension may be entered in decimal form or in feet:inches";
const char* const kFeetZ = "Z=Enter the Z coordinate in feet. Dimension may be entered in decimal form or in feet:inches";
const char* const kFeetD =
    "Distance=Enter the distance in feet. Dimension may be entered in decimal form or in feet:inches";

RecordKindItems Joints()
{
    using C = ItemCheck;
    using F = ItemField;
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

RecordKindItems LoadCases()
{
    using C = ItemCheck;
    using F = ItemField;
    constexpr ItemSort L = ItemSort::Label;
    constexpr double kOpen = 1e300;
    const auto deadLoad = [](const char* keyword, const char* message, const char* title, const char* widthKey,
                             const char* label, const char* hint, const char* rowLabel, const char* help) {
        return RecordItemDescription{keyword, 0, C::Number, 0, 0, message, nullptr, title, 80, widthKey, N, "",
                                     F::Number, label, hint, true, false, false, 0, "Dead load", rowLabel, "",
                                     help};
    };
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
    RecordItemDescription dlf = deadLoad(
        "DLF", "Invalid label in DLF field", "DL Factor", "LC_DLF", "DL Factor",
        "DL Factor=Enter the factor to use when calculating dead loads for this load case", "Dead load factor",
        "Enter the dead load factor to use for this load case");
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
    kind.items.push_back({"/", 0, C::None, 0, 0, nullptr, nullptr, "Comment", 150, "LC_Comment", L, "", F::Comment,
                          "Comment", "Comment=Enter a comment (40 chars max)", true, false, false, 0, "Misc", "Comment",
                          "", "Enter the comment (40 characters maximum)", true, true, -kOpen, kOpen, 40});
    return kind;
}

// A load's force or moment: any number within the load bound, in its column and field.
RecordItemDescription LoadValue(const char* keyword, const char* name, const char* message, const char* title,
                                const char* widthKey, const char* fieldLabel, const char* hint, const char* group,
                                const char* rowLabel, const char* help)
{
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
    RecordItemDescription item{keyword, 0, ItemCheck::Label, 0, 0, message, nullptr, "Load case", 80, widthKey,
                               ItemSort::Label, "", ItemField::LoadCase, "Load Case", hint, false, false, false, 0,
                               "General", rowLabel, "", help};
    item.maxChars = 15;
    return item;
}

RecordKindItems JointLoads()
{
    using C = ItemCheck;
    using F = ItemField;
    RecordKindItems kind{kSectionJointLoad,
                         21,
                         {LoadCaseOfLoad("Joint Load", "Invalid label in Joint Load field", "JointLoads_LC",
                                         "Load Case=Enter the load case label", "Load Case",
                                         "Enter up to 12 characters to specify the load case.")},
                         false,
                         {"Joint Load", "Joint", "FX", "FY", "FZ", "MX", "MY", "MZ", "Inc", "/"}};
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
    // The increments: one column with the whole list, one check box and one bulk row per axis.
    kind.items.push_back({"Inc", 0, C::Flags, 0, 0, nullptr, nullptr, "Inc", 60, "JointLoads_Inc", T, "", F::None,
                          nullptr, nullptr, true, false, false, 0, nullptr, nullptr, nullptr, nullptr});
    // Every box's hint keeps the X box's words, as the program always showed them.
    const char* const labels[] = {"Inc X", "Inc Y", "Inc Z"};
    const char* const hints[] = {"Inc X=Check to increment the Force X load (Limit analysis only)",
                                 "Inc Y=Check to increment the Force X load (Limit analysis only)",
                                 "Inc Z=Check to increment the Force X load (Limit analysis only)"};
    const char* const rows[] = {"X Increment", "Y Increment", "Z Increment"};
    const char* const helps[] = {
        "Used for LIMIT only. Enter a 1 to increment the load in the X direction. A blank or zero indicates the load "
        "is not to be incremented.",
        "Used for LIMIT only. Enter a 1 to increment the load in the Y direction. A blank or zero indicates the load "
        "is not to be incremented.",
        "Used for LIMIT only. Enter a 1 to increment the load in the Z direction. A blank or zero indicates the load "
        "is not to be incremented."};
    for (int n = 1; n <= 3; ++n)
        kind.items.push_back({"Inc", n, C::None, 0, 0, nullptr, nullptr, nullptr, 0, nullptr, N, "", F::Check,
                              labels[n - 1], hints[n - 1], true, false, false, 0, "Limit", rows[n - 1], "",
                              helps[n - 1]});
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

RecordKindItems Members()
{
    using C = ItemCheck;
    using F = ItemField;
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
    iq.codes = {"-12", "-9", "-5", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11",
                "12", "13", "14", "15", "16", "17", "18", "19", "20", "21", "22"};
    kind.items.push_back(iq);
    // Each end: its joint, then its releases, one column and bulk row for the
    // three digits and one check box per local axis.
    struct End {
        const char* joint;
        const char* release;
        const char* integerMessage;
        const char* rangeMessage;
        const char* jointTitle;
        const char* jointWidthKey;
        const char* releaseTitle;
        const char* releaseWidthKey;
        const char* jointHint;
        const char* releaseHints[3];
        const char* jointRow;
        const char* jointHelp;
        const char* releaseRow;
        const char* releaseHelp;
    };
    const End ends[] = {
        {"JtA", "RelA", "Invalid integer in JtA field", "Invalid JtA data - out of range", "JtA", "Member_Jta",
         "JtA Rel", "Member_RelA", "JtA=Enter the starting joint",
         {"Releases=Check to release JntA local X axis", "Releases=Check to release JntA local Y axis",
          "Releases=Check to release JntA local Z axis"},
         "Joint A", "Enter the first joint (1 to 65000)", "Rel A",
         "Enter the releases for joint A. (111 = release local x,y,z axes)"},
        {"JtB", "RelB", "Invalid integer in JtB field", "Invalid JtB data - out of range", "JtB", "Member_Jtb",
         "Jtb Rel", "Member_RelB", "JtB=Enter the ending joint",
         {"Releases=Check to release JntB local X axis", "Releases=Check to release JntB local Y axis",
          "Releases=Check to release JntB local Z axis"},
         "Joint B", "Enter the second joint (1 to 65000)", "Rel B",
         "Enter the releases for joint B. (111 = release local x,y,z axes)"},
    };
    const char* const axes[] = {"Release X", "Release Y", "Release Z"};
    for (const End& end : ends) {
        RecordItemDescription joint{end.joint, 0, C::IntegerRange, 0, 65000, end.integerMessage, end.rangeMessage,
                                    end.jointTitle, 60, end.jointWidthKey, N, "", F::Joint, end.joint, end.jointHint,
                                    false, false, true, 0, "General", end.jointRow, "", end.jointHelp};
        joint.clearOnInsert = true;
        kind.items.push_back(joint);
        kind.items.push_back({end.release, 0, C::Digits, 0, 0, nullptr, nullptr, end.releaseTitle, 60,
                              end.releaseWidthKey, N, "", F::None, nullptr, nullptr, true, false, false, 0, "General",
                              end.releaseRow, "", end.releaseHelp});
        for (int n = 1; n <= 3; ++n)
            kind.items.push_back({end.release, n, C::None, 0, 0, nullptr, nullptr, nullptr, 0, nullptr, N, "",
                                  F::Digit, axes[n - 1], end.releaseHints[n - 1], true, false, false, 0, nullptr,
                                  nullptr, nullptr, nullptr});
    }
    RecordItemDescription beta{"Beta", 0, C::Number, 0, 0, "Invalid value in Beta field", nullptr, "Rotation", 60,
                               "Member_Rotation", N, "", F::Number, "Rotation Angle",
                               "Rotation=Enter the rotation angle (degrees)", true, false, false, 0, "Orientation",
                               "Beta", "", "Enter the orientation angle in degrees"};
    beta.fieldMin = -360;
    beta.fieldMax = 360;
    kind.items.push_back(beta);
    kind.items.push_back({"Temp", 0, C::Number, 0, 0, "Invalid value in Temp field", nullptr, nullptr, 0, nullptr, N,
                          "", F::None, nullptr, nullptr, true, false, false, 0, nullptr, nullptr, nullptr, nullptr});
    kind.items.push_back({"IT", 0, C::Number, 0, 0, "Invalid value in IT field", nullptr, "Init Tension", 60,
                          "Member_IT", N, "", F::Number, "Initial Ten",
                          "Initial Tension=Enter the initial tension (kips)", true, false, false, 0, "Rarely used",
                          "Initial tension", "", "Enter the initial tension in kips"});
    kind.items.push_back({"/", 0, C::None, 0, 0, nullptr, nullptr, "Comment", 150, "MemberComment", T, "", F::Comment,
                          "Comment", "Comment=Enter a comment (40 chars max)", true, false, false, 0, "Misc",
                          "Comment", "", "Enter the comment (40 characters maximum)"});
    return kind;
}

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
    type.codes = {"Pin", "Fixed", "Spring", "SpecDef"};
    type.columnTexts = {"Pin", "Fixed", "Spring", "Spec Def"};
    kind.items.push_back(type);
    // Each direction: a displacement or stiffness, any number.
    struct Direction {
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
    const char* const translation = "For a spring, enter the translational stiffness in kips/inch. For a SpecDef "
                                    "support, enter the deflection in inches.";
    const char* const rotation = "For a spring, enter the rotational stiffness in kip-inch/radian. For a SpecDef "
                                 "support, enter the rotational deflection in radians.";
    for (const Direction& d : directions) {
        const bool translates = d.keyword[0] == 'T';
        kind.items.push_back({d.keyword, 0, C::Number, 0, 0, d.message, nullptr, d.keyword, 60, d.widthKey, N, "",
                              F::Number, d.keyword, d.hint, true, false, false, 0,
                              translates ? "Translation" : "Rotation", d.keyword, "",
                              translates ? translation : rotation});
    }
    kind.items.push_back({"/", 0, C::None, 0, 0, nullptr, nullptr, "Comment", 150, "SupportComment", T, "",
                          F::Comment, "Comment", "Comment=Enter a comment (40 chars max)", true, false, false, 0,
                          "Misc", "Comment", "", "Enter the comment (40 characters maximum)"});
    return kind;
}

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
    for (int n = 1; n <= 8; ++n)
        kind.items.push_back({"Plate", n, ItemCheck::None, 0, 0, nullptr, nullptr, titles[n - 1], 60,
                              widthKeys[n - 1], N, "", F::Joint, n == 1 ? "Specify three to eight joints" : "",
                              "Joint=Enter the three to eight joints", n > 3, true, true, 0, "General", rows[n - 1],
                              "", "Enter the plate joint number (1 - 65000)"});
    kind.items.push_back({"/", 0, ItemCheck::None, 0, 0, nullptr, nullptr, "Comment", 150, "Plates_Comment", T, "",
                          F::Comment, "Comment", "Comment=Enter a comment (40 chars max)", true, true, false, 0,
                          "Misc", "Comment", "", "Enter the comment (40 characters maximum)"});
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

RecordKindItems Fitting(const FittingTexts& texts, RecordItemDescription last)
{
    using F = ItemField;
    RecordKindItems kind{texts.section, texts.editType, {}};
    const char* const titles[] = {"Jnt1", "Jnt2"};
    for (int n = 1; n <= 2; ++n)
        kind.items.push_back({texts.keyword, n, ItemCheck::IntegerRange, 1, 65000, "Invalid integer in Joint field",
                              "Invalid Joint data - out of range", titles[n - 1], 80, texts.widthKeys[n - 1], T, "",
                              F::Joint, titles[n - 1], texts.jointHints[n - 1], false, true, true, 0, "General",
                              titles[n - 1], "", "Enter the joint number (1 - 65000)"});
    RecordItemDescription weight{texts.keyword, 3, ItemCheck::Weight, 0, 0, nullptr, "Unit Weight", "Unit Weight",
                                 100, texts.widthKeys[2], T, "", F::Number, "Unit Weight", texts.weightHint, true,
                                 false, false, 0, "General", "Unit weight", "", texts.weightHelp};
    weight.allowNegative = false;
    kind.items.push_back(weight);
    last.keyword = texts.keyword;
    last.element = 4;
    kind.items.push_back(last);
    kind.reportsComments = true;
    return kind;
}

RecordKindItems Ladders()
{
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

RecordKindItems Platforms()
{
    // "Y" in either case is a railing, any other value none; a line without it has one.
    RecordItemDescription railing{"", 4, ItemCheck::None, 0, 0, nullptr, nullptr, "Include Rail", 100,
                                  "Platform_IncludeRail", T, "Y", ItemField::Check, "Include Railing",
                                  "Include railing=Check to include the platform railing.", true, false, false, 0,
                                  "General", "Include Railing", "|Include Railing|Do not include railing",
                                  "Check to include the platform railing."};
    railing.codes = {"N", "Y"};
    railing.columnTexts = {"N", "Y"};
    railing.columnOther = "N";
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

} // namespace

const std::vector<RecordKindItems>& DescribedRecordKinds()
{
    static const std::vector<RecordKindItems> kinds = {Joints(),  LoadCases(), JointLoads(),
                                                       WireLoads(), Members(), Supports(), Plates(), Ladders(), Platforms()};
    return kinds;
}

const RecordKindItems* DescribedItemsOfSection(int section)
{
    for (const RecordKindItems& kind : DescribedRecordKinds())
        if (kind.section == section) return &kind;
    return nullptr;
}

std::vector<const RecordItemDescription*> BulkRowItems(const RecordKindItems& kind)
{
    std::vector<const RecordItemDescription*> rows;
    for (const RecordItemDescription& item : kind.items)
        if (item.group) rows.push_back(&item);
    if (kind.rowOrder.empty()) return rows;
    std::vector<const RecordItemDescription*> ordered;
    for (const char* keyword : kind.rowOrder)
        for (const RecordItemDescription* row : rows)
            if (row->keyword == std::string(keyword)) ordered.push_back(row);
    return ordered;
}

bool KeywordNames(const char* keyword, std::string_view upperKeyword)
{
    // The keyword upper-cased (ASCII letters only, as ToUpper does), compared
    // in place without making the upper-case copy.
    std::size_t i = 0;
    for (; keyword[i] != '\0'; ++i) {
        if (i == upperKeyword.size()) return false;
        char c = keyword[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != upperKeyword[i]) return false;
    }
    return i == upperKeyword.size();
}

const RecordItemDescription* FindDescribedItem(const RecordKindItems& kind, const std::string& upperKeyword)
{
    for (const RecordItemDescription& item : kind.items)
        if (item.element <= 1 && KeywordNames(item.keyword, upperKeyword)) return &item;
    return nullptr;
}
