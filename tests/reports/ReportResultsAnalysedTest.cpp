// The result sections of the report on small models that the analysis solves,
// against values worked out by hand (statics, unit loads, beam formulas). The
// arithmetic behind every expected number is in ResultGoldens.md beside this
// file. Numbers are compared to the printed precision: a hand value may differ
// from the printed one by one unit in its last digit (rounding of the hand
// arithmetic), and a zero may print with or without its sign.

#include "ReportTestSupport.h"

#include "analysis/Analysis.h"
#include "analysis/RestraintForces.h"
#include "generation/Capacity.h"
#include "model/ComponentConfiguration.h"
#include "model/Config.h"
#include "model/LoadCase.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"
#include "support/SmallModels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

namespace {

// Loads a model from input text, analyses it and keeps everything a report needs alive for the
// test. The file holds a pointer to the model, so the model is declared first: members are built
// in this order and destroyed in reverse, and the file goes before the model it points to.
struct AnalysedModel {
    std::unique_ptr<CModelData> model = std::make_unique<CModelData>();
    std::unique_ptr<CModelFile> file = std::make_unique<CModelFile>(model.get());
    std::string log;

    // EXPECT is used because the ASSERT macros return from the function and cannot stand in a
    // constructor. A failed load is therefore recorded and the constructor carries on.
    explicit AnalysedModel(const std::string& text)
    {
        EXPECT_TRUE(file->LoadBytes(text, "test.quarb")) << file->GetLastError();
        model->AnalysisEngine->Model = model.get();
        // The progress lines are collected so that the check below can show them when the analysis
        // gives no valid results.
        model->AnalysisEngine->RunAnalysis([this](const ProgressLine& line) { log += line.Text + "\n"; });
        EXPECT_TRUE(model->ResultsValid) << log;
    }

    // Can be called again and again on one analysed model. The tests change a flag or a capacity
    // between calls and print anew without another analysis, so a difference between two texts
    // comes from the report code.
    std::string Report(const ReportFlags& flags, const std::string& path)
    {
        CReport report;
        report.Path = path;
        report.Model = model.get();
        file->GetAllLines(report.InputLines);
        report.Flags = flags;
        return CreateReportText(report);
    }
};

// Splitting at white space drops the column spacing, so callers that care about widths have to
// check the line length as well. A blank line gives no tokens.
std::vector<std::string> Tokens(const std::string& line)
{
    std::vector<std::string> tokens;
    std::istringstream in(line);
    std::string token;
    while (in >> token) tokens.push_back(token);
    return tokens;
}

// A token that is a plain decimal number, with its count of decimals.
bool IsNumber(const std::string& token, double& value, int& decimals)
{
    // A token counts as a number only if the parse used all of it, so a label with a number in it
    // stays a word. The check for an empty token is needed because 0 characters used would equal
    // its size of 0.
    std::size_t used = 0;
    value = ParseDouble(token, &used);
    if (used != token.size() || token.empty()) return false;
    const std::size_t dot = token.find('.');
    // For "-16.667" the size is 7 and the point is at index 3, which gives 7 - 3 - 1 = 3 decimals.
    // Without a point the count is 0.
    decimals = dot == std::string::npos ? 0 : static_cast<int>(token.size() - dot - 1);
    return true;
}

// Compares printed lines with hand-derived ones: the same length, the same
// words, and numbers within one unit of their last printed digit.
void ExpectLinesNear(const std::vector<std::string>& actual, const std::vector<std::string>& expected,
                     const std::string& what)
{
    // Has to be an ASSERT, since the loop uses one index for both vectors. It leaves just this
    // helper; the calling test goes on with its next block.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const std::string& a = actual[i];
        const std::string& e = expected[i];
        // The tokens no longer show the spacing, so a column that became wider or narrower is
        // caught by the length.
        EXPECT_EQ(a.size(), e.size()) << what << " line " << i << "\n  actual:   [" << a << "]\n  expected: [" << e << "]";
        const auto ta = Tokens(a), te = Tokens(e);
        ASSERT_EQ(ta.size(), te.size()) << what << " line " << i << "\n  actual:   [" << a << "]\n  expected: [" << e << "]";
        for (std::size_t k = 0; k < ta.size(); ++k) {
            double va = 0, ve = 0;
            int da = 0, de = 0;
            // The numeric comparison needs both tokens to be numbers. A number against a word
            // falls through to the exact comparison and fails there.
            if (IsNumber(te[k], ve, de) && IsNumber(ta[k], va, da)) {
                EXPECT_EQ(da, de) << what << " line " << i << ": " << ta[k] << " vs " << te[k];
                // The allowance is one unit of the last expected decimal: 0.001 for three
                // decimals, so 2.083 passes against 2.084. The factor 1.001 keeps binary rounding
                // from failing a difference of exactly one unit. A zero with a sign equals one
                // without.
                EXPECT_LE(std::fabs(va - ve), std::pow(10.0, -de) * 1.001)
                    << what << " line " << i << ": " << ta[k] << " vs " << te[k] << "\n  [" << a << "]";
            } else {
                EXPECT_EQ(ta[k], te[k]) << what << " line " << i << "\n  [" << a << "]";
            }
        }
    }
}

// The lines from the one that starts with `first` up to, not including, the
// next line starting with `stop` (or the end).
std::vector<std::string> Block(const std::string& text, const std::string& first, const std::string& stop)
{
    const auto lines = SplitLines(text);
    std::vector<std::string> block;
    bool in = false;
    for (const std::string& line : lines) {
        // rfind with position 0 matches at the start of the line only, so this is a prefix test.
        // The line that opens the block is not tested against stop. If no line starts with first,
        // the block stays empty, and an empty stop lets it run to the end of the text.
        if (!in && line.rfind(first, 0) == 0) in = true;
        else if (in && !stop.empty() && line.rfind(stop, 0) == 0) break;
        if (in) block.push_back(line);
    }
    return block;
}

// Geometry shared by the tripod and the oblique restraint model. The feet lie 8 ft from the centre
// (4 squared plus 6.928 squared is 64) and the apex 6 ft above it, so each leg is 10 ft or 120 in
// long. The text ends after the legs so that a caller can add joints and members to body B1 before
// the groups. %s takes the restraint setting; as a format string, the text would need any other
// percent sign doubled.
const std::string kTripodHead = "QUARB Input File - Version 9\r\n"
                                "General Info = Tripod; SType = Standard; Stress = ASCE10; Restraints = %s;\r\n"
                                "Analysis = Truss;\r\n"
                                "Load Case = LC1; Angle = 0; Vel = 0; DLF = 0;\r\n"
                                "Load Case = LC2; Angle = 0; Vel = 0; DLF = 0;\r\n"
                                "Mat = 250; Description = Test Steel; Code = EMS; E = 29000; G = 11200; Density = 490; "
                                "Fy = 36; Fu = 58\r\n"
                                "Section = 20001; Description = T2.5; Code = ESE; Area = 2.5; X = 0.945; Y = 0.945; "
                                "Ix = 1.55; Iy = 1.55; J = 0.015; Rx = 1.1; Ry = 1.1; Sx = 0.606; Sy = 0.606; Leg1 = 3.5; "
                                "Leg2 = 3.5; Th = 0.25; Rz = 0.69; bt = 14\r\n"
                                "Body = B1;\r\n"
                                "Joint = 1; ICD = 4; X = 8; Y = 0; Z = 0;\r\n"
                                "Joint = 2; ICD = 4; X = -4; Y = 6.92820323027551; Z = 0;\r\n"
                                "Joint = 3; ICD = 4; X = -4; Y = -6.92820323027551; Z = 0;\r\n"
                                "Joint = 4; ICD = 4; X = 0; Y = 0; Z = 6;\r\n"
                                "Member = L; IQ = 15; JtA = 1; JtB = 4;\r\n"
                                "Member = L; IQ = 15; JtA = 2; JtB = 4;\r\n"
                                "Member = L; IQ = 15; JtA = 3; JtB = 4;\r\n";

// Completes the head with pinned feet and one load at the apex per load case: 30 kips down in LC1,
// 5 kips along X in LC2. Three leg forces meet three equilibrium equations at joint 4, so the
// forces follow from statics alone. In LC1 each leg takes a third of the load at a slope of 6/10:
// 10 / 0.6 = 16.667 kips of compression.
std::string Tripod()
{
    return Format(kTripodHead.c_str(), "None") +
           "Member Group = L; Section = T2.5; Mat = 250;\r\n"
           "Support = 1; Type = Pin;\r\n"
           "Support = 2; Type = Pin;\r\n"
           "Support = 3; Type = Pin;\r\n"
           "Joint Load = LC1; Joint = 4; FZ = -30;\r\n"
           "Joint Load = LC2; Joint = 4; FX = 5;\r\n"
           "Component Configuration = C1; Body = B1;";
}

// The tests cut the report at the headings of these sections, using each next heading as the stop.
// They rely on the order displacements, member forces, restraint forces, reactions, equilibrium;
// leaving out a section or moving it would make a block run on too far.
ReportFlags ResultFlags()
{
    ReportFlags f;
    f.JointDisplacements = f.MemberForces = f.Reactions = f.Equilibrium = f.TranslationalRestraintForces = 1;
    return f;
}

} // namespace

// Follows one determinate model through the five result sections, so the numbers can be checked
// against each other: the leg forces give the reactions at the feet, and these balance the applied
// loads in the equilibrium section.
TEST(ReportResultsAnalysed, DeterminateTripodPrintsClosedFormResults)
{
    ScopedFakeServices services;
    AnalysedModel m(Tripod());
    const std::string text = m.Report(ResultFlags(), ScratchPath("tripod.rpt"));

    // EA is 29000 x 2.5 = 72500 kips. By unit loads the apex sinks 3 x 16.667 x 0.5556 x 120 /
    // 72500 = 0.04598 in under LC1. Under LC2 it moves (4.167 squared + 2 x 2.083 squared) / 5 x
    // 120 / 72500 = 0.00862 in along X. The feet are pinned and stay at 0.
    ExpectLinesNear(Block(text, "Configuration 1    Joint Displacements", "Configuration 1    Member Forces"),
                    {"Configuration 1    Joint Displacements (inches, radians)",
                     "Load Case :            LC1",
                     "   Joint              X              Y              Z",
                     "       1        0.00000        0.00000        0.00000",
                     "       2        0.00000        0.00000        0.00000",
                     "       3        0.00000        0.00000        0.00000",
                     "       4        0.00000        0.00000       -0.04598",
                     "Load Case :            LC2",
                     "   Joint              X              Y              Z",
                     "       1        0.00000        0.00000        0.00000",
                     "       2        0.00000        0.00000        0.00000",
                     "       3        0.00000        0.00000        0.00000",
                     "       4        0.00862        0.00000        0.00000"},
                    "displacements");

    // In LC2 vertical balance gives legs 2 and 3 half the force of leg 1 with the opposite sign,
    // and along X 0.8 x 4.167 + 2 x 0.4 x 2.083 = 5 kips. The label and joints are printed on the
    // first row of a member only.
    ExpectLinesNear(Block(text, "Configuration 1    Member Forces", "Configuration 1    Translational"),
                    {"Configuration 1    Member Forces Report (kips, kip ft)",
                     "        Label   JtA   JtB       Load Case     Force",
                     "            L     1     4             LC1   -16.667",
                     "                                      LC2    -4.167",
                     "            L     2     4             LC1   -16.667",
                     "                                      LC2     2.083",
                     "            L     3     4             LC1   -16.667",
                     "                                      LC2     2.083"},
                    "member forces");

    // The analysis stores the reactions support by support, each with its load cases.
    ExpectLinesNear(Block(text, "Configuration 1    Reactions", "Configuration 1    Equilibrium"),
                    {"Configuration 1    Reactions Report (kips, kip in)",
                     "    Load Case  Joint         X         Y         Z",
                     "          LC1      1   -13.333     0.000    10.000",
                     "          LC2      1    -3.333     0.000     2.500",
                     "          LC1      2     6.667   -11.547    10.000",
                     "          LC2      2    -0.833     1.443    -1.250",
                     "          LC1      3     6.667    11.547    10.000",
                     "          LC2      3    -0.833    -1.443    -1.250",
                     "",
                     "               Reaction    Config        LC",
                     "         MinX   -13.333         1       LC1",
                     "         MaxX     6.667         1       LC1",
                     "         MinY   -11.547         1       LC1",
                     "         MaxY    11.547         1       LC1",
                     "         MinZ    -1.250         1       LC2",
                     "         MaxZ    10.000         1       LC1",
                     "       MaxXYC    13.333         1       LC1",
                     "       MaxXYU     1.667         1       LC2"},
                    "reactions");

    // Applied loads fully taken by the reactions: errors of 0.000, never "-0.000".
    const auto equilibrium = Block(text, "Configuration 1    Equilibrium", "");
    ExpectLinesNear(equilibrium,
                    {"Configuration 1    Equilibrium Report (kips)",
                     "                             Load                      Reaction                         Error",
                     "       Load Case         X         Y         Z         X         Y         Z         X         Y         Z",
                     "             LC1     0.000     0.000   -30.000     0.000     0.000    30.000     0.000     0.000     0.000",
                     "             LC2     5.000     0.000     0.000    -5.000     0.000     0.000     0.000     0.000     0.000"},
                    "equilibrium");
    // A separate text search is needed because ExpectLinesNear takes -0.000 and 0.000 as equal.
    for (const std::string& line : equilibrium) EXPECT_EQ(line.find("-0.000"), std::string::npos) << line;

    // No restraint joint: headings and maxima of 0 at joint 0.
    const auto restraint = Block(text, "Configuration 1    Translational", "Configuration 1    Reactions");
    // The checks below use fixed line positions, so the size is asserted first. Ten lines is the
    // length of the section when it has no joint rows.
    ASSERT_EQ(restraint.size(), 10u);
    EXPECT_EQ(restraint[4], "    Maximums (absolute values, kips)");
    EXPECT_EQ(restraint[5], "         Restraint Force X         0.000      Joint 0");
    EXPECT_EQ(restraint[8], "         Restraint Force Resultant 0.000      Joint 0");
}

// Runs the same sections on a frame, where the tables gain rotations, moments and shears. One tip
// load on a cantilever leaves most values at 0, so a value in the wrong column stands out.
TEST(ReportResultsAnalysed, CantileverFramePrintsBeamFormulaResults)
{
    ScopedFakeServices services;
    AnalysedModel m(kCantileverBeam);
    const std::string text = m.Report(ResultFlags(), ScratchPath("cantilever.rpt"));

    // The tip deflection is P L^3 / 3EI and the tip rotation P L^2 / 2EI, so their quotient is 2L
    // / 3: for L = 120 in, 0.68255 / 0.00853 is about 80 in.
    ExpectLinesNear(Block(text, "Configuration 1    Joint Displacements", "Configuration 1    Member Forces"),
                    {"Configuration 1    Joint Displacements (inches, radians)",
                     "Load Case :            LC1",
                     "   Joint              X              Y              Z             RX             RY             RZ",
                     "       1        0.00000        0.00000        0.00000        0.00000        0.00000        0.00000",
                     "       2        0.00000        0.00000       -0.68255        0.00000        0.00853        0.00000"},
                    "frame displacements");

    // The support carries the load of 1 kip and a moment of 1 x 120 = 120 kip in. The extremes
    // start from 0, so one that no reaction goes beyond keeps configuration 0 and a blank load
    // case. This is why MinZ prints 0.000 although the single Z reaction is 1.000.
    ExpectLinesNear(Block(text, "Configuration 1    Reactions", "Configuration 1    Equilibrium"),
                    {"Configuration 1    Reactions Report (kips, kip in)",
                     "    Load Case  Joint         X         Y         Z        RX        RY        RZ",
                     "          LC1      1     0.000     0.000     1.000     0.000  -120.000     0.000",
                     "",
                     "               Reaction    Config        LC",
                     "         MinX     0.000         0          ",
                     "         MaxX     0.000         0          ",
                     "         MinY     0.000         0          ",
                     "         MaxY     0.000         0          ",
                     "         MinZ     0.000         0          ",
                     "         MaxZ     1.000         1       LC1",
                     "       MaxXYC     0.000         0          ",
                     "       MaxXYU     0.000         0          "},
                    "frame reactions");

    // Member forces: ten columns; the end moment P L = 120 kip-in prints as
    // 10.000 kip-ft at end A and 0 at end B, the shear 1.000 at both ends.
    const auto forces = Block(text, "Configuration 1    Member Forces", "Configuration 1    Translational");
    // Heading, column titles and the row of the single member; the lines are used by index below.
    ASSERT_EQ(forces.size(), 3u);
    EXPECT_EQ(forces[1], "        Label   JtA   JtB       Load Case     Axial   Torsion       Max       May       Mbx"
                         "       Mby       Vax       Vay       Vbx       Vby");
    const auto t = Tokens(forces[2]);
    ASSERT_EQ(t.size(), 14u) << forces[2];
    // The label takes 13 characters, the joints 6 each, the load case 16 and the ten values 10
    // each, 141 in all.
    EXPECT_EQ(forces[2].size(), 13u + 6 + 6 + 16 + 10 * 10);
    std::vector<double> v;
    // Tokens 0 to 3 are the label, the two joints and the load case, so the values start at 4.
    // Signs are dropped, and the checks below compare magnitudes.
    for (std::size_t k = 4; k < 14; ++k) v.push_back(std::fabs(ParseDouble(t[k], nullptr)));
    EXPECT_NEAR(v[0], 0.0, 1e-3);                           // axial
    EXPECT_NEAR(v[1], 0.0, 1e-3);                           // torsion
    // Which of the two section axes takes the bending is left open: the larger value of the pair
    // has to be the moment and the smaller one 0. The shears are taken as pairs for the same
    // reason.
    EXPECT_NEAR(std::max(v[2], v[3]), 10.0, 1e-3);          // end A moment, kip-ft
    EXPECT_NEAR(std::min(v[2], v[3]), 0.0, 1e-3);
    EXPECT_NEAR(std::max(v[4], v[5]), 0.0, 1e-3);           // end B moment
    EXPECT_NEAR(std::max(v[6], v[7]), 1.0, 1e-3);           // shears
    EXPECT_NEAR(std::max(v[8], v[9]), 1.0, 1e-3);
}

// Checks that a restraint acts along the normal of the plane its members span, not along a global
// axis. From joint 5 the members run along (-4, -3, 3) and (4, -3, -3); their cross product (18,
// 0, 24) has the direction (0.6, 0, 0.8). The load (3, 0, 4) is 5 times that, so no part of it is
// left for the members.
TEST(ReportResultsAnalysed, ObliqueRestraintCarriesTheLoadAlongItsDirection)
{
    ScopedFakeServices services;
    // Joint 5 hangs on two members whose plane has the normal (0.6, 0, 0.8); a
    // load of 5 kips along that normal is carried by the restraint alone.
    AnalysedModel m(Format(kTripodHead.c_str(), "Translational") +
                    "Joint = 5; ICD = 4; X = 4; Y = 3; Z = 3;\r\n"
                    "Member = M; IQ = 15; JtA = 4; JtB = 5;\r\n"
                    "Member = M; IQ = 15; JtA = 1; JtB = 5;\r\n"
                    "Member Group = L; Section = T2.5; Mat = 250;\r\n"
                    "Member Group = M; Section = T2.5; Mat = 250;\r\n"
                    "Support = 1; Type = Pin;\r\n"
                    "Support = 2; Type = Pin;\r\n"
                    "Support = 3; Type = Pin;\r\n"
                    "Joint Load = LC1; Joint = 5; FX = 3; FZ = 4;\r\n"
                    "Joint Load = LC2; Joint = 4; FX = 5;\r\n"
                    "Component Configuration = C1; Body = B1;");
    const std::string path = ScratchPath("oblique.rpt");
    const std::string text = m.Report(ResultFlags(), path);
    // LC2 loads joint 4 alone. The two members cannot pass a force along the normal of their own
    // plane, so the restraint force is 0, yet the row is printed. The Y maximum does not rise
    // above 0 and therefore keeps joint 0.
    ExpectLinesNear(Block(text, "Configuration 1    Translational", "Configuration 1    Reactions"),
                    {"Configuration 1    Translational Restraint Forces (kips)",
                     "",
                     "       Load Case  Joint         X         Y         Z   Resultant",
                     "             LC1      5     3.000     0.000     4.000       5.000",
                     "             LC2      5     0.000     0.000     0.000       0.000",
                     "",
                     "    Maximums (absolute values, kips)",
                     "         Restraint Force X         3.000      Joint 5",
                     "         Restraint Force Y         0.000      Joint 0",
                     "         Restraint Force Z         4.000      Joint 5",
                     "         Restraint Force Resultant 5.000      Joint 5",
                     ""},
                    "restraint forces");

    // With the restraints switched off the analysis adds none: no rows.
    m.model->TranslationalRestraints = 0;
    // No analysis runs between the two reports, so the switch has to take effect when the section
    // is printed, although the results of the restrained model are still there.
    const std::string off = m.Report(ResultFlags(), path);
    const auto block = Block(off, "Configuration 1    Translational", "Configuration 1    Reactions");
    ASSERT_EQ(block.size(), 10u);
    EXPECT_EQ(block[5], "         Restraint Force X         0.000      Joint 0");
}

// Checks the force formula with plain numbers and no model. The first argument selects the
// behaviour: 2 acts along u only, 1 acts on the Y displacement whatever u is, and 0 gives no
// force.
TEST(ReportResultsAnalysed, RestraintForceIsTheSpringForceAlongItsDirection)
{
    // u = (0.6, 0, 0.8), d = (1, 2, 3) in: u.d = 3.0, F = k 3.0 u.
    const double u[3] = {0.6, 0.0, 0.8};
    // u.d is 0.6 x 1 + 0 x 2 + 0.8 x 3 = 3.0.
    const RestraintForce f = ArtificialRestraintForce(2, u, 1.0, 2.0, 3.0);
    EXPECT_NEAR(f.FX, 0.24166666666666667 * 3.0 * 0.6, 1e-15); // 0.435
    EXPECT_NEAR(f.FY, 0.0, 1e-15);
    EXPECT_NEAR(f.FZ, 0.24166666666666667 * 3.0 * 0.8, 1e-15); // 0.58
    EXPECT_NEAR(f.Resultant, 0.24166666666666667 * 3.0, 1e-15);
    const RestraintForce all = ArtificialRestraintForce(1, u, 1.0, 2.0, 3.0);
    // u has no Y part, so a force along u would give 0 here. The expected 0.2417 x 2 = 0.4833
    // shows that the Y displacement is restrained by itself.
    EXPECT_NEAR(all.FY, 0.24166666666666667 * 2.0, 1e-15);
    const RestraintForce none = ArtificialRestraintForce(0, u, 1.0, 2.0, 3.0);
    EXPECT_EQ(none.Resultant, 0.0);
}

// Changes the capacities of one member group between reports to take its row through four shapes:
// complete, complete with the overstress remark, ending after Delta, and without the capacity
// columns. Each step builds on the state left by the one before. Capacity is set to null last
// because the step before it still writes through that pointer.
TEST(ReportResultsAnalysed, LimitMemberForceRowsEndAfterDeltaWithoutAQuotient)
{
    ScopedFakeServices services;
    AnalysedModel m(Tripod());
    // The limit sections print the configuration and load case named in the model, so both are set
    // before the first report.
    m.model->Config = 1;
    m.model->LC = "LC1";
    CConfig* config = m.model->GetComponentConfiguration(1)->GetConfig();
    CMemberGroup* group = config->FindMemberGroup("L");
    // Both pointers are used without a check further down, so the test has to stop here if one is
    // null.
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->Capacity, nullptr);
    ReportFlags flags;
    flags.LimitMemberForceDeflection = 1;
    const std::string path = ScratchPath("limit.rpt");
    // Prints a new report on each call, which is how a capacity changed between calls reaches the
    // rows. Index 0 is the column heading and index 1 the first member, leg 1-4.
    const auto rows = [&] { return Block(m.Report(flags, path), "     Label    Jta", ""); };
    // Wraps the first member's row in a vector of one, the form ExpectLinesNear takes. It needs at
    // least one row below the heading.
    const auto secondRow = [&] {
        const auto all = rows();
        return std::vector<std::string>(all.begin() + 1, all.begin() + 2);
    };

    // Leg 1-4 shortens by 16.667 x 120 / 72500 = 0.02759 in; at C = 40 the
    // deformation at capacity is 40 x 120 / 72500 = 0.06621: N = -0.02759 x 0.05 /
    // 0.06621 = -0.02083, ratio 0.02759 / 0.06621 = 0.41667.
    group->LimitCompressionCapacity = 40.0;
    // Leg 1-4 is in compression, so this value fills the tension column but has no part in N or
    // the ratio.
    group->LimitTensionCapacity = 50.0;
    ExpectLinesNear(secondRow(),
                    {"         L      1      4      0   -40.000    50.000   -16.667  -0.02759  -0.02083   0.41667"},
                    "limit row");
    // At C = 14: 14 x 120 / 72500 = 0.02317; N = -0.05952, beyond 0.05 without a curve.
    group->LimitCompressionCapacity = 14.0;
    // The ratio is also the force over the capacity, 16.667 / 14 = 1.19048. Being above 1, it
    // brings the remark at the end of the row.
    ExpectLinesNear(secondRow(),
                    {"         L      1      4      0   -14.000    50.000   -16.667  -0.02759  -0.05952   1.19048  "
                     "Overstressed Elastic Member"},
                    "overstressed row");
    // No compression capacity at all: P = 0, the row ends after Delta.
    group->LimitCompressionCapacity = 0.0;
    // Both the group's limit value and the value in Capacity are set to 0, so neither can supply a
    // compression capacity. The deformation at capacity would then be 0 x 120 / 72500 = 0, and N
    // and the ratio would divide by it.
    group->Capacity->CompressionCapacity = 0.0;
    // Compared exactly, unlike the rows above, so anything printed after Delta fails, even a
    // trailing blank.
    EXPECT_EQ(rows()[1], "         L      1      4      0     0.000    50.000   -16.667  -0.02759");
    // No capacity: no capacity columns, the row ends after Delta.
    group->Capacity = nullptr;
    EXPECT_EQ(rows()[1], "         L      1      4      0   -16.667  -0.02759");
    const std::string text = m.Report(flags, path);
    // A division by a capacity of 0 would show up as inf or nan in the text.
    EXPECT_EQ(text.find("inf"), std::string::npos);
    EXPECT_EQ(text.find("nan"), std::string::npos);
}

// Changes selections and load cases after a single analysis. The results of both load cases stay
// in the model, so what is left out or printed is decided by the report alone.
TEST(ReportResultsAnalysed, MissingAndDeselectedLoadCases)
{
    ScopedFakeServices services;
    AnalysedModel m(Tripod());
    ReportFlags flags = ResultFlags();
    const std::string path = ScratchPath("selection.rpt");

    // Load case 1 deselected: no LC1 block or row in any result section.
    m.model->GetLoadCase(1)->OutputSelected = 0;
    std::string text = m.Report(flags, path);
    EXPECT_EQ(text.find("Load Case :            LC1"), std::string::npos);
    // Table rows have a blank on both sides of the label, while the block heading ends with it, so
    // each form needs its own search.
    EXPECT_EQ(text.find(" LC1 "), std::string::npos);
    EXPECT_NE(text.find("Load Case :            LC2"), std::string::npos);
    EXPECT_NE(text.find("             LC2     5.000"), std::string::npos);

    // Load case 2 missing from the model (so without a label): reported, printed,
    // and counted as selected.
    auto removed = m.model->LoadCases.RemoveAt(2);
    // The null takes the freed place, so the list still has two entries and load case 2 is a gap
    // instead of an index past the end. The removed one is kept in a local for restoring later.
    m.model->LoadCases.Add(nullptr);
    text = m.Report(flags, path);
    EXPECT_NE(text.find("Error - invalid CLoadCase\nLoad Case :               \n"), std::string::npos);
    // These are the LC2 values of the tripod, -4.167 in leg 1-4 and -3.333 at joint 1. The rows
    // stay and only the load case column is blank.
    EXPECT_NE(text.find("            L     1     4                    -4.167"), std::string::npos);
    EXPECT_NE(text.find("                   1    -3.333"), std::string::npos);

    // Configuration deselected: no heading and no progress line.
    m.model->LoadCases.RemoveAt(2);
    // The null entry was taken out first, so the real load case returns to position 2 and the next
    // check differs from the first report by the selections alone.
    m.model->LoadCases.Add(std::move(removed));
    m.model->GetComponentConfiguration(1)->OutputSelected = 0;
    text = m.Report(flags, path);
    EXPECT_EQ(text.find("Configuration 1"), std::string::npos);
}
