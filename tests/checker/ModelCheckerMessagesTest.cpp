// One small model per message code: the clean test tower with a few lines
// added or replaced, and the exact lists the checks give for it.

#include "CheckerTestModel.h"

#include "checker/ModelChecker.h"
#include "model/ModelData.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

namespace {

// Checks the exact text of the model checker's findings with two tables of cases and two
// parameterized tests. Each row edits the lines of a clean model; Assemble turns the row into a
// full list of input lines, ReadCheckerModel loads them into a fresh model, and the test compares
// the resulting list with the one in the row. Rows share no state, so their order does not matter.
// Error rows look only at the error list, while warning rows must first show an empty error list.
// Several rows expect nothing at all and fix the limit at which a finding must not appear.
struct MessageCase {
    // Rows are filled by position and the five fields after this one share a type, so lists given
    // in the wrong order still compile and only change the model or the expected result.
    const char* name;
    // Both replacing and removing go through this list: a row that changes a clean line drops it
    // here and gives its own version in head or body.
    StringList drop;      // clean lines removed (exact text)
    // Used for settings that stand ahead of the body, such as analysis, load case and section
    // lines. A load case W given here meets the clean W later, which yields LC2.
    StringList head;      // lines read before the clean ones
    // These lines join the body the clean model already has, so their findings appear under "Body
    // 1".
    StringList body;      // lines added to the end of the body block
    // Used for what must follow the finished clean model. In the BD1 row a second "Body = Tower;"
    // opens another body, hence its header "Body 2".
    StringList tail;      // lines read after the clean ones
    // The whole list is compared, so headers, leading spaces and order all count. An empty list
    // means that the checker must find nothing.
    StringList expected;  // the error list, or the warning list
};

// Builds the input in the order head, clean lines that are kept, body, the configuration line,
// tail. In the MO13 row the new Analysis line comes first, the clean Analysis line and group P are
// left out, and the P group with Limit = 3 lands just before the Component Configuration line.
StringList Assemble(const MessageCase& c)
{
    StringList lines = c.head;
    for (const std::string& line : CleanModelLines()) {
        // The comparison takes the full text, and a drop entry that matches nothing is passed over
        // silently. If a clean line is reworded, the rows that drop it must follow, or the old
        // line stays in the model beside its replacement.
        if (std::find(c.drop.begin(), c.drop.end(), line) != c.drop.end()) continue;
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test. It runs after the drop test: a row that dropped the configuration line
        // would lose its body lines too. The insertion repeats for each kept line with this
        // prefix, so it relies on the clean model having one.
        if (line.rfind("Component Configuration", 0) == 0) lines.insert(lines.end(), c.body.begin(), c.body.end());
        lines.push_back(line);
    }
    lines.insert(lines.end(), c.tail.begin(), c.tail.end());
    return lines;
}

// GoogleTest prints a parameter through this operator, found because it shares the namespace of
// MessageCase. A failure then shows the name of the row instead of a dump of the bytes of the
// struct.
std::ostream& operator<<(std::ostream& os, const MessageCase& c) { return os << c.name; }

// Must match the clean model's line exactly, since rows use it in drop to put another Analysis
// line in its place. It stands above the tables because they copy it while they are initialized,
// and objects in one source file are initialized in order of definition.
const std::string kTruss = "Analysis = Truss;";

// Several rows come in pairs around a limit. For JT8, X = -3.0005 is 0.0005 from -3 and is
// reported, while -3.002 is 0.002 away and is not. For LD2 the ladder runs from the origin to X =
// 3, Y = 4, a horizontal distance of 5: a height of 4.9 is too flat, and a height of 5 is exactly
// 45 degrees and passes. Added wind panels are number 3 because the clean model already has two.
const MessageCase kErrorCases[] = {
    {"MO10", {kTruss}, {"Analysis = Truss; Limit = T; Config = 5; LC = W;"}, {}, {},
     {"Error MO10 - Invalid Limit configuration."}},
    {"MO11 and the limit configuration without curves", {kTruss}, {"Analysis = Truss; Limit = T; Config = 1; LC = X;"},
     {}, {},
     {"Error MO11 - Invalid Limit load case.", "Configuration 1",
      "  Error MG16 - At least one Member group must have a Limit curve specified."}},
    {"MO12", {kTruss}, {"Analysis = Truss; CVA = T; Runs = 2;"}, {}, {},
     {"Error MO12 - Run Limit must be specified for a CVA analysis."}},
    {"MO13", {kTruss, "Member Group = P; Section = L3-1/2x3-1/2x1/4; Mat = 1;"},
     {"Analysis = Truss; CVA = T; Limit = T; Config = 1; LC = W;"},
     {"Member Group = P; Section = L3-1/2x3-1/2x1/4; Mat = 1; Limit = 3;"}, {},
     {"Error MO13 - A CVA analysis requires the number of runs to be set."}},
    {"LC3 and LC4", {"Load Case = W; Type = QVR; Angle = 0; Vel = 90;"}, {}, {}, {},
     {"Error LC3 - At least 1 load case must be specified.",
      "Error LC4 - Load case W has been used in Joint Loads but has not been defined."}},
    {"LC2", {}, {"Load Case = W; Type = QVR; Angle = 0; Vel = 90;"}, {}, {},
     {"Error LC2 - Load case W has been duplicated."}},
    {"LC2 is case-sensitive", {}, {"Load Case = w; Type = QVR; Angle = 0; Vel = 90;"}, {}, {}, {}},
    {"LC9", {}, {"Load Case = All; Type = QVR; Angle = 0; Vel = 90;"}, {}, {},
     {"Error LC9 - Load case 'All' is an invalid load case label."}},
    {"LC5", {}, {}, {"VString Load = V; Jnt1 = 5; Jnt2 = 7;"}, {},
     {"Error LC5 - Load case V has been used in VString Loads but has not been defined."}},
    {"SE1", {}, {"Section = 65001; Description = MySec; Code = ESE; Area = 1", "Section = 65002; Description = MySec; Code = ESE; Area = 2"},
     {}, {}, {"  Error SE1 - Section 65002 - MySec description has been repeated."}},
    {"BD1", {}, {}, {}, {"Body = Tower;"}, {"Body 2", "  Error BD1 - Body Tower has been repeated."}},
    {"BD2 and WL1", {}, {}, {"Wire Load = Q; Attach = A1; FZ = -1;"}, {},
     {"Body 1", "  Error BD2 - Body Tower Wire Load Case Q has not been defined.",
      "  Error WL1 - Attachment A1 has not been defined."}},
    {"JT7", {}, {}, {"Joint = 8; ICD = 4; X = -3; Y = -3; Z = 20;"}, {},
     {"Body 1", "  Error JT7 - Joint 8 has been repeated."}},
    {"JT8", {}, {}, {"Joint = 9; ICD = 4; X = -3.0005; Y = -3; Z = 20;"}, {},
     {"Body 1", "  Error JT8 - Joint 8 and 9 have the same coordinates."}},
    {"JT8 not beyond 0.001 foot", {}, {}, {"Joint = 9; ICD = 4; X = -3.002; Y = -3; Z = 20;"}, {}, {}},
    {"JT2", {}, {}, {"Joint = 65001; ICD = 4; X = 9; Y = 9; Z = 9;"}, {},
     {"Body 1", "  Error JT2 - Invalid joint label 65001."}},
    {"AT1", {}, {}, {"Wire Attachment = A1; Type = S1; Jnt1 = 5;", "Wire Attachment = A1; Type = S1; Jnt1 = 6;"}, {},
     {"Body 1", "  Error AT1 - Label A1 has been defined more than once. Each label must be unique."}},
    {"AT2 for a lower-case type", {}, {}, {"Wire Attachment = A1; Type = s1; Jnt1 = 5;"}, {},
     {"Body 1", "  Error AT2 - Invalid Type for attachment A1."}},
    {"AT3 names the first missing joint", {}, {}, {"Wire Attachment = A1; Type = D4; Jnt1 = 5; Jnt2 = 6; Jnt3 = 88; Jnt4 = 99;"},
     {}, {"Body 1", "  Error AT3 - Joint Jnt3 (88) for attachment A1 has not been defined."}},
    {"PL1", {}, {}, {"Plate = 5, 6, 77;"}, {}, {"Body 1", "  Error PL1 - Joint 77 has not been defined."}},
    {"PL3", {}, {}, {"Plate = 5, 6;"}, {}, {"Body 1", "  Error PL3 - Plates require at least 3 joints."}},
    {"PL4 without PL3", {}, {}, {"Plate = 5, 0, 7, 5;"}, {}, {"Body 1", "  Error PL4 - Joint 5 has been repeated."}},
    {"ME3", {}, {}, {"Member = X; JtA = 6; JtB = 8;"}, {},
     {"Body 1", "  Error ME3 - Member X(6,8) was not defined in Member Groups."}},
    {"ME6", {}, {}, {"Member = P; JtA = 6; JtB = 6;"}, {},
     {"Body 1", "  Error ME6 - Member P(6,6) has the same starting and ending joints."}},
    {"ME8", {}, {}, {"Member = P; JtA = 6; JtB = 8; Beta = 400;"}, {},
     {"Body 1", "  Error ME8 - Member P(6,8) has an invalid rotation angle."}},
    {"ME9 in either order", {}, {}, {"Member = P; JtA = 7; JtB = 5;"}, {},
     {"Body 1", "  Error ME9 - Member P(5,7) has the same connecting joints as member P(7,5)."}},
    {"MG6, MG7 and MG8", {}, {},
     {"Member Group = P; Section = NoSuchSection; Mat = 999;"}, {},
     {"Body 1", "  Error MG6 - Member group P has been repeated.",
      "  Error MG7 - Member group P has a Section (NoSuchSection) that has not been defined.",
      "  Error MG8 - Member group P has a MAT (999) that has not been defined."}},
    {"SU3 once for consecutive repeats", {}, {}, {"Support = 1; Type = Pin;", "Support = 1; Type = Pin;"}, {},
     {"Body 1", "  Error SU3 - Joint 1 has been repeated."}},
    {"LD1 and LD2", {}, {}, {"Ladder = 1, 66;", "Joint = 9; ICD = 4; X = 3; Y = 4; Z = 4.9;", "Joint = 10; ICD = 4; X = 0; Y = 0; Z = 0;", "Ladder = 10, 9;"}, {},
     {"Body 1", "  Error LD1 - Ladder joint 66 was not defined.",
      "  Error LD2 - Ladder (10, 9) slope must be greater than 45 degrees."}},
    {"LD2 not at 45 degrees", {}, {}, {"Joint = 9; ICD = 4; X = 3; Y = 4; Z = 5;", "Joint = 10; ICD = 4; X = 0; Y = 0; Z = 0;", "Ladder = 10, 9;"}, {}, {}},
    {"PF1 and PF2", {}, {}, {"Platform = 55, 6;", "Joint = 9; ICD = 4; X = 13; Y = 3; Z = 20.1;", "Platform = 6, 9;"}, {},
     {"Body 1", "  Error PF1 - Platform joint 55 was not defined.",
      "  Error PF2 - Platform (6, 9) Z coordinates must be equal."}},
    {"PF2 not within an inch", {}, {}, {"Joint = 9; ICD = 4; X = 13; Y = 3; Z = 20.05;", "Platform = 6, 9;"}, {}, {}},
    {"WP1", {}, {}, {"Wind Panel = 1, 2, 1, 5; Dir = T;"}, {},
     {"Body 1", "  Error WP1 - Panel Number 3 contains repeated joint numbers."}},
    {"WP3 for crossed corners", {}, {}, {"Wind Panel = 1, 2, 5, 6; Dir = T;"}, {},
     {"Body 1", "  Error WP3 - Panel Number 3 joints must be specified in clockwise or counterclockwise order."}},
    {"WP2 for a missing third corner", {}, {}, {"Wind Panel = 1, 2; Dir = T;"}, {},
     {"Body 1", "  Error WP2 - Panel number 3 joint 0 has not been defined."}},
    {"no WP2 for a guy panel", {}, {}, {"Wind Panel = 1, 2; Inc = 5; Dir = T;"}, {}, {}},
    {"JL3 and JL5", {}, {}, {"Joint Load = W; Joint = 5; FX = 1; FY = 1; FZ = -1; MX = 2;"}, {},
     {"Body 1", "  Error JL3 - Load case W joint 5 has been duplicated.",
      "  Error JL5 - Load case W joint 5 can not have moment applied."}},
    {"no JL3 for a wire load beside a record", {}, {},
     {"Wire Attachment = A1; Type = S1; Jnt1 = 5;", "Wire Load = W; Attach = A1; FZ = -1;"}, {}, {}},
    {"JL3 for two ALL records", {}, {}, {"Joint Load = ALL; Joint = 6; FZ = -1;", "Joint Load = ALL; Joint = 6; FZ = -2;"},
     {}, {"Body 1", "  Error JL3 - Load case W joint 6 has been duplicated."}},
    {"VS1", {}, {}, {"VString Load = W; Jnt1 = 5; Jnt2 = 5;"}, {},
     {"Body 1", "  Error VS1 - Load case W Jt1 and Jt2 must be different joints."}},
};

// Adds nothing to the base class; the type only ties the test below to its own table of rows.
class CheckerErrorMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(CheckerErrorMessages, ExactList)
{
    // Declared before the model so that it outlives it, as locals are destroyed in reverse order.
    ScopedFakeServices services;
    CModelData model;
    ReadCheckerModel(model, Assemble(GetParam()));
    // A missing, extra or reordered line fails the row, so a row also proves that its changes set
    // off no other error.
    EXPECT_EQ(model.GetCheckerErrors(), GetParam().expected);
}

// Without a name generator the tests are numbered from 0 by their place in the table, so MO12 is
// number 2. A row inserted in the middle renumbers those after it, which matters to filters that
// use the number.
INSTANTIATE_TEST_SUITE_P(Codes, CheckerErrorMessages, ::testing::ValuesIn(kErrorCases));

// Each row must leave the model free of errors. The JL2 row shows that only neighbouring equal
// lines collapse: positive loads for W, W, X, W give W, X, W. In the WP11 and WP12 row the added
// panels repeat the corners of the clean ones in another order, so each panel member is counted
// twice, giving 100%. For LC1, 45 degrees is reported but 90, a multiple of 30, is not.
const MessageCase kWarningCases[] = {
    {"MO1 for weights out of order", {},
     {"Redundant = R1, L3-1/2x3-1/2x3/8, 1;", "Redundant = R2, L3-1/2x3-1/2x1/2, 1;",
      "Redundant = R3, L3-1/2x3-1/2x1/4, 1;"},
     {}, {}, {"Warning MO1 - Redundant R3 weight is out of order."}},
    {"MO5 for a frame", {kTruss}, {"Analysis = Frame;"}, {}, {},
     {"Warning MO5 - Bending stress calculations are limited to M/S and may be unconservative."}},
    {"MO3 and MO4", {}, {"General Info = T; Restraints = R;"}, {}, {},
     {"Warning MO3 - Translational Restraints will not be applied.",
      "Warning MO4 - Rotational Restraints will be ignored."}},
    {"MO15", {"Bolt = A325, 0.625, 120, N, 2, 1.25, 1.25, D, Y;"}, {}, {}, {},
     {"Warning MO15 - default bolt size not specified."}},
    {"LC1 at 45 degrees", {}, {"Load Case = Q45; Type = QVR; Angle = 45; Vel = 90;"}, {}, {},
     {"Warning LC1 - Load case Q45 should use angles as multiples of 30."}},
    {"WP11 without longitudinal panels", {"Wind Panel = 2, 3, 7, 6; Dir = L;"},
     {"Load Case = Q45; Type = NESC 250B; Angle = 45; Vel = 90;"}, {}, {},
     {"Body 1", "  Warning WP11 - no longitudinal wind panels have been defined."}},
    {"LC1 not at 90 degrees", {}, {"Load Case = Q90; Type = QVR; Angle = 90; Vel = 90;"}, {}, {}, {}},
    {"LC9 without wind", {"Load Case = W; Type = QVR; Angle = 0; Vel = 90;"}, {"Load Case = W; Angle = 0; Vel = 0;"}, {}, {},
     {"Warning LC9 - Wind loads will not be included."}},
    {"IN1", {}, {}, {}, {"Insulator = I1", "Insulator = I1"}, {"  Warning IN1 - Insulator I1 has been repeated."}},
    {"SU1 for a specified rotation", {"Support = 4; Type = Pin;"}, {}, {"Support = 4; Type = SpecDef; Tx = 0; Ty = 0; Tz = 0; Rx = 0;"}, {},
     {"Body 1", "  Warning SU1 - Joint 4 has rotational supports that will be ignored."}},
    {"MG2, MG4 and MG9", {}, {}, {"Member Group = G; Section = Dummy - Area = 0.010; Mat = 1; MType = 8;"}, {},
     {"Body 1", "  Warning MG2 - Member group G has an unexpected member type.",
      "  Warning MG4 - Members were not defined for member group G.",
      "  Warning MG9 - Member Group G was specified as a Guy Wire but was not specified as tension only."}},
    {"MG17 for lengths 1% apart", {}, {}, {"Joint = 9; ICD = 4; X = -3; Y = 3; Z = 26.2;", "Member = P; JtA = 5; JtB = 9;"}, {},
     {"Body 1", "  Warning MG17 - Member Group P has inconsistent lengths.", "Configuration 1",
      "  Warning JT1 - Joint 9 is connected to less than 2 primary members."}},
    {"MG18 and MG19 for a pipe", {"Member Group = P; Section = L3-1/2x3-1/2x1/4; Mat = 1;"},
     {"Section = 65010; Description = MyPipe; Code = EPP; Area = 2; Rx = 1; Ry = 1;"},
     {"Member Group = P; Section = MyPipe; Mat = 1; Eqx = 6; Rupture = 2, 1;"}, {},
     {"Body 1",
      "  Warning MG18 - Member group P has an l/r equation specified. l/r equations are valid only for angles.",
      "  Warning MG19 - Member group P has rupture data specified. Rupture calculations are for single and double angles only."}},
    {"MG21 and MG20 for a single angle", {"Member Group = P; Section = L3-1/2x3-1/2x1/4; Mat = 1;"}, {},
     {"Member Group = P; Section = L3-1/2x3-1/2x1/4; Mat = 1; Rupture = 2, 0;"}, {},
     {"Body 1",
      "  Warning MG21 - Member group P has rupture data specified. Rupture calculations are not available for members connected on both legs.",
      "  Warning MG20 - Member group P has partial rupture data specified. Number of Shear Holes and Number of Tension Holes must both be specified."}},
    {"MG22", {"Member Group = P; Section = L3-1/2x3-1/2x1/4; Mat = 1;"}, {},
     {"Member Group = P; Section = L3-1/2x3-1/2x1/4; Mat = 1; Design = Nowhere;"}, {},
     {"Body 1", "  Warning MG22 - Member group P design profile Nowhere was not found."}},
    {"WP5 and WP10", {"Wind Panel = 1, 2, 6, 5; Dir = T;", "Wind Panel = 2, 3, 7, 6; Dir = L;"}, {}, {}, {},
     {"Body 1",
      "  Warning WP5 - Wind panels have not been defined. Wind loads will not be calculated.",
      "  Warning WP10 - no transverse wind panels have been defined."}},
    {"WP11 and WP12 for panels counted twice", {}, {},
     {"Wind Panel = 2, 1, 5, 6; Dir = T;", "Wind Panel = 3, 2, 6, 7; Dir = L;"}, {},
     {"Warning WP11 - Repeated members in transverse wind panels exceed 5% (100.000%). Body 1 is worst case.",
      "Warning WP12 - Repeated members in longitudinal wind panels exceed 5% (100.000%). Body 1 is worst case."}},
    {"WP8 twice collapses", {}, {}, {"Wind Panel = 3, 4, 8, 7; Dir = T; WAF = 3.5, 0, 3.5;"}, {},
     {"Body 1", "  Warning WP8 - Panel number 3 - Unexpected wind area factor."}},
    {"WP8 not for a crossing", {"General Info = Checker test tower; SType = Standard;"},
     {"General Info = Checker test tower; SType = Crossing;"}, {"Wind Panel = 3, 4, 8, 7; Dir = T; WAF = 3.5;"}, {}, {}},
    {"JL2 per run of load cases", {"Load Case = W; Type = QVR; Angle = 0; Vel = 90;"},
     {"Load Case = W; Type = QVR; Angle = 0; Vel = 90;", "Load Case = X; Type = QVR; Angle = 0; Vel = 90;"},
     {"Joint Load = W; Joint = 6; FZ = 1;", "Joint Load = W; Joint = 7; FZ = 1;", "Joint Load = X; Joint = 6; FZ = 1;",
      "Joint Load = W; Joint = 8; FZ = 1;"},
     {},
     {"Body 1", "  Warning JL2 - Load case W has load in the positive Z direction.",
      "  Warning JL2 - Load case X has load in the positive Z direction.",
      "  Warning JL2 - Load case W has load in the positive Z direction."}},
    {"SU2 under its configuration header",
     {"Support = 1; Type = Pin;", "Support = 2; Type = Pin;", "Support = 3; Type = Pin;", "Support = 4; Type = Pin;"},
     {}, {}, {},
     // Without supports the feet have no stiffness to take the panel loads.
     {"Body 1", "  Warning WP6 - Panel number 1 joint 1 can not be loaded.",
      "  Warning WP6 - Panel number 1 joint 3 can not be loaded.",
      "  Warning WP6 - Panel number 2 joint 2 can not be loaded.",
      "  Warning WP6 - Panel number 2 joint 4 can not be loaded.", "Configuration 1",
      "  Warning SU2 - no supports found."}},
};

// Kept apart from CheckerErrorMessages because a fixture runs its tests with the rows of each
// instantiation; sharing one would put error rows through the warning test.
class CheckerWarningMessages : public ::testing::TestWithParam<MessageCase> {};

// Takes the same path as the error test but asks for two lists, errors first and then warnings.
TEST_P(CheckerWarningMessages, ExactList)
{
    ScopedFakeServices services;
    CModelData model;
    ReadCheckerModel(model, Assemble(GetParam()));
    // ASSERT leaves the test at once, so a row that causes an error by mistake shows that error
    // list and not a confusing difference in warnings.
    ASSERT_EQ(model.GetCheckerErrors(), StringList{});
    // Compared in full as well, so a warning that a row causes as a side effect must be listed,
    // like JT1 for the loose joint 9 in the MG17 row.
    EXPECT_EQ(model.GetCheckerWarnings(), GetParam().expected);
}

// Numbered separately from the error rows, again from 0, so the same index in the two suites means
// different cases.
INSTANTIATE_TEST_SUITE_P(Codes, CheckerWarningMessages, ::testing::ValuesIn(kWarningCases));

} // namespace
