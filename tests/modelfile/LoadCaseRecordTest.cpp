/*
 * Checks the load case record in two stages. The first is the text round trip: a line is parsed,
 * compared with its expected fields, written in canonical form and parsed again. The second is the
 * wind profile: ReadLoadCase parses the line, copies the values of a profile whose name matches
 * exactly, and then lets the built-in profile of the wind type fill in when c1 is still 0. The Kz
 * values and the ProfileGiven flag carry the outcome of that second stage.
 */
#include "modelfile/LoadCaseRecord.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

// One input line, the fields it should parse to and the canonical text. The wind type is held as
// its number; the written text shows the matching name.
struct LoadCaseCase {
    const char* line;
    const char* label;
    int type;
    double angle;
    double vel;
    const char* profile;
    double dlf, dlfx, dlfy, dlfz;
    const char* written;
};

// Value of a DLF field that the line does not set. It has to differ from 0, because a factor of 0
// is written while an absent one is left out.
constexpr double kAbsent = DBL_MAX;

// Type names match in any letter case but need their spaces: "nesc 250c" is 3, "NESC250C" is 0. A
// repeated Type takes the last one, so QVR followed by an unknown name ends as 0. Type, Angle and
// Vel are written even when they are zero. In the rows with any DLF item the DLF field is expected
// to be 0, whatever number was given and in whichever order, while DLFX, DLFY and DLFZ keep
// theirs. "12abc" reads as its leading number, 12.
const LoadCaseCase kLoadCaseCases[] = {
    {"Load Case = 1; Angle = -90; Vel = 0;", "1", 0, -90, 0, "", kAbsent, kAbsent, kAbsent, kAbsent,
     "Load Case = 1; Type = None; Angle = -90; Vel = 0;"},
    {"Load Case = LC2; Type = nesc 250c; Vel = 90", "LC2", 3, 0, 90, "", kAbsent, kAbsent, kAbsent, kAbsent,
     "Load Case = LC2; Type = NESC 250C; Angle = 0; Vel = 90;"},
    {"Load Case = A; Type = NESC250C", "A", 0, 0, 0, "", kAbsent, kAbsent, kAbsent, kAbsent,
     "Load Case = A; Type = None; Angle = 0; Vel = 0;"},
    {"Load Case = A; Type = Extreme", "A", 0, 0, 0, "", kAbsent, kAbsent, kAbsent, kAbsent,
     "Load Case = A; Type = None; Angle = 0; Vel = 0;"},
    {"Load Case = A; Type = QVR; Type = bogus", "A", 0, 0, 0, "", kAbsent, kAbsent, kAbsent, kAbsent,
     "Load Case = A; Type = None; Angle = 0; Vel = 0;"},
    {"load case = W; type = asce74 exp d; angle = 45.5; vel = 100", "W", 7, 45.5, 100, "", kAbsent, kAbsent, kAbsent,
     kAbsent, "Load Case = W; Type = ASCE74 Exp D; Angle = 45.5; Vel = 100;"},
    {"Load Case = A; DLF = 1.2; DLFX = 0.5", "A", 0, 0, 0, "", 0, 0.5, kAbsent, kAbsent,
     "Load Case = A; Type = None; Angle = 0; Vel = 0; DLF = 0; DLFX = 0.5;"},
    {"Load Case = A; DLFX = 0.5; DLF = 1.2", "A", 0, 0, 0, "", 0, 0.5, kAbsent, kAbsent,
     "Load Case = A; Type = None; Angle = 0; Vel = 0; DLF = 0; DLFX = 0.5;"},
    {"Load Case = A; DLFY = 0", "A", 0, 0, 0, "", 0, kAbsent, 0, kAbsent,
     "Load Case = A; Type = None; Angle = 0; Vel = 0; DLF = 0; DLFY = 0;"},
    {"Load Case = A; DLF = 0", "A", 0, 0, 0, "", 0, kAbsent, kAbsent, kAbsent,
     "Load Case = A; Type = None; Angle = 0; Vel = 0; DLF = 0;"},
    {"Load Case = A; DLF = 1.1; DLFZ = -1", "A", 0, 0, 0, "", 0, kAbsent, kAbsent, -1,
     "Load Case = A; Type = None; Angle = 0; Vel = 0; DLF = 0; DLFZ = -1;"},
    {"Load Case =  Wind 1 ; Type = ASCE74 Exp C; Angle = 1e-05; Vel = 0.1; Profile = WP1; Bogus = 3",
     "Wind 1", 6, 1e-05, 0.1, "WP1", kAbsent, kAbsent, kAbsent, kAbsent,
     "Load Case = Wind 1; Type = ASCE74 Exp C; Angle = 1e-05; Vel = 0.1; Profile = WP1;"},
    {"Load Case = B; Angle = x; Vel = 12abc", "B", 0, 0, 12, "", kAbsent, kAbsent, kAbsent, kAbsent,
     "Load Case = B; Type = None; Angle = 0; Vel = 12;"},
};

// Leaves SourceLine out, since the canonical text usually differs from the input line even when
// the fields agree.
void ExpectSameFields(const CLoadCase& a, const CLoadCase& b)
{
    EXPECT_EQ(a.LoadCase, b.LoadCase);
    EXPECT_EQ(a.Type, b.Type);
    EXPECT_EQ(a.Angle, b.Angle);
    EXPECT_EQ(a.Vel, b.Vel);
    EXPECT_EQ(a.Profile, b.Profile);
    EXPECT_EQ(a.DLF, b.DLF);
    EXPECT_EQ(a.DLFX, b.DLFX);
    EXPECT_EQ(a.DLFY, b.DLFY);
    EXPECT_EQ(a.DLFZ, b.DLFZ);
}

} // namespace

TEST(LoadCaseRecord, ReadsWritesAndReadsBack)
{
    for (const LoadCaseCase& c : kLoadCaseCases) {
        SCOPED_TRACE(c.line);
        std::unique_ptr<CLoadCase> loadCase = ParseLoadCaseLine(c.line);
        EXPECT_EQ(loadCase->SourceLine, c.line);
        EXPECT_EQ(loadCase->LoadCase, c.label);
        EXPECT_EQ(loadCase->Type, c.type);
        EXPECT_EQ(loadCase->Angle, c.angle);
        EXPECT_EQ(loadCase->Vel, c.vel);
        EXPECT_EQ(loadCase->Profile, c.profile);
        EXPECT_EQ(loadCase->DLF, c.dlf);
        EXPECT_EQ(loadCase->DLFX, c.dlfx);
        EXPECT_EQ(loadCase->DLFY, c.dlfy);
        EXPECT_EQ(loadCase->DLFZ, c.dlfz);
        // The reader does not touch the fields the dispatcher fills.
        EXPECT_EQ(loadCase->ProfileGiven, 0);
        EXPECT_EQ(loadCase->Kz[KzC1], 0.0);
        EXPECT_EQ(loadCase->OutputSelected, 1);

        const std::string written = FormatLoadCaseLine(*loadCase, "");
        EXPECT_EQ(written, c.written);
        // The temporary record lives until the end of this full statement, so passing a reference
        // to it is valid.
        ExpectSameFields(*ParseLoadCaseLine(written), *loadCase);
    }
}

TEST(LoadCaseRecord, WriterArgumentsAndComment)
{
    // The label and the comment are trimmed at both ends, but the space inside "P 1" stays.
    EXPECT_EQ(FormatLoadCaseLine(" LC1 ", 90, 85.5, 2, "P 1", 1.15, kAbsent, kAbsent, kAbsent, "  top  "),
              "Load Case = LC1; Type = NESC 250B; Angle = 90; Vel = 85.5; Profile = P 1; DLF = 1.15; / top");
    // A code outside the table writes no Type item, which reads back as None.
    const std::string noType = FormatLoadCaseLine("X", 0, 0, 8, "", kAbsent, kAbsent, kAbsent, kAbsent, "   ");
    EXPECT_EQ(noType, "Load Case = X; Angle = 0; Vel = 0;");
    EXPECT_EQ(ParseLoadCaseLine(noType)->Type, 0);
    // A number is shortened to the 15 characters the input checker accepts.
    EXPECT_EQ(FormatLoadCaseLine("X", 1234567890123.0, 2.50, 1, "", kAbsent, 0, 0.25, 3, ""),
              "Load Case = X; Type = QVR; Angle = 1.23456789e+12; Vel = 2.5; DLFX = 0; DLFY = 0.25; DLFZ = 3;");
}

TEST(LoadCaseRecord, CommentReadsBackThroughTheTokenizer)
{
    const std::string line = FormatLoadCaseLine("1", 0, 0, 0, "", kAbsent, kAbsent, kAbsent, kAbsent, "note");
    EXPECT_EQ(line, "Load Case = 1; Type = None; Angle = 0; Vel = 0; / note");
    // The text after the slash must not reach any field. The second line has no Type item, which
    // reads the same as Type = None.
    ExpectSameFields(*ParseLoadCaseLine(line), *ParseLoadCaseLine("Load Case = 1; Angle = 0; Vel = 0;"));
}

TEST(LoadCaseRecord, WindProfileByExactNameThenBuiltIn)
{
    CModelArray<CWindProfile> profiles;
    CWindProfile* wp1 = profiles.Emplace();
    wp1->WindProfile = "WP1";
    // Order is c1, zg, c2, alpha, zmin, base elevation. The loops run to KzCount, so this array
    // and the expected ones below must hold at least that many values.
    const double kz[6] = {1.5, 800, 2.5, 8.0, 20, 100};
    for (int i = 0; i < KzCount; ++i) wp1->Kz[i] = kz[i];
    CWindProfile* zero = profiles.Emplace();
    zero->WindProfile = "Flat";

    // Named profile found: its six values and the flag.
    auto named = ReadLoadCase("Load Case = 1; Type = QVR; Profile = WP1", profiles);
    for (int i = 0; i < KzCount; ++i) EXPECT_EQ(named->Kz[i], kz[i]);
    EXPECT_EQ(named->ProfileGiven, 1);

    // An unknown name borrows no other profile (not the last one either), and the
    // wind type's built-in profile applies.
    auto unknown = ReadLoadCase("Load Case = 2; Type = ASCE74 Exp C; Profile = wp1", profiles);
    const double expectedC[6] = {2.01, 900, 2.0, 9.5, 33, 0};
    for (int i = 0; i < KzCount; ++i) EXPECT_EQ(unknown->Kz[i], expectedC[i]);
    EXPECT_EQ(unknown->ProfileGiven, 1);
    EXPECT_EQ(FindWindProfileExact(profiles, "wp1"), nullptr);
    EXPECT_EQ(FindWindProfileExact(profiles, "Flat"), zero);

    // With neither a matching name nor a built-in profile, the values stay 0 and the flag stays
    // clear.
    auto unknownNone = ReadLoadCase("Load Case = 3; Type = QVR; Profile = Missing", profiles);
    for (int i = 0; i < KzCount; ++i) EXPECT_EQ(unknownNone->Kz[i], 0.0);
    EXPECT_EQ(unknownNone->ProfileGiven, 0);

    // A named profile with c1 = 0: copied, then the built-in rule runs; for QVR the
    // flag ends cleared.
    auto flatQvr = ReadLoadCase("Load Case = 4; Type = QVR; Profile = Flat", profiles);
    EXPECT_EQ(flatQvr->ProfileGiven, 0);
    // NESC 250C does have a built-in profile, so the copied zeros are replaced. Its zmin of 15
    // sets it apart from ASCE74 Exp C, which has 33.
    auto flatNesc = ReadLoadCase("Load Case = 5; Type = NESC 250C; Profile = Flat", profiles);
    const double expectedNesc[6] = {2.01, 900, 2.0, 9.5, 15, 0};
    for (int i = 0; i < KzCount; ++i) EXPECT_EQ(flatNesc->Kz[i], expectedNesc[i]);
    EXPECT_EQ(flatNesc->ProfileGiven, 1);
}

TEST(LoadCaseRecord, BuiltInProfiles)
{
    struct Row {
        int type;
        double zg, alpha, zmin;
        int given;
    };
    // Types 3, 5, 6 and 7 have a built-in profile; the others leave zeros and clear the flag.
    const Row rows[] = {
        {0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {2, 0, 0, 0, 0}, {3, 900, 9.5, 15, 1},
        {4, 0, 0, 0, 0}, {5, 1200, 7.0, 33, 1}, {6, 900, 9.5, 33, 1}, {7, 700, 11.5, 33, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        CLoadCase loadCase;
        loadCase.Type = row.type;
        // The flag starts at 1 so that the rows expecting 0 prove that it is actively cleared. The
        // base elevation of 12 proves that the rule leaves that one value alone.
        loadCase.ProfileGiven = 1;
        loadCase.Kz[KzBaseElev] = 12;
        loadCase.ApplyDefaultWindProfile();
        EXPECT_EQ(loadCase.ProfileGiven, row.given);
        // c1 and c2 are the same for each type that has a profile, so the rows list just zg, alpha
        // and zmin.
        EXPECT_EQ(loadCase.Kz[KzC1], row.given ? 2.01 : 0.0);
        EXPECT_EQ(loadCase.Kz[KzZg], row.zg);
        EXPECT_EQ(loadCase.Kz[KzC2], row.given ? 2.0 : 0.0);
        EXPECT_EQ(loadCase.Kz[KzAlpha], row.alpha);
        EXPECT_EQ(loadCase.Kz[KzZMin], row.zmin);
        EXPECT_EQ(loadCase.Kz[KzBaseElev], 12);
    }
    // A load case that has a c1 keeps everything.
    CLoadCase given;
    // This type would get zg = 1200 from the built-in profile if c1 were 0. With c1 = 1.0 the rule
    // changes nothing, and the flag is not raised either.
    given.Type = WindTypeAsce74ExpB;
    given.Kz[KzC1] = 1.0;
    given.ApplyDefaultWindProfile();
    EXPECT_EQ(given.Kz[KzZg], 0.0);
    EXPECT_EQ(given.ProfileGiven, 0);
    // A null profile changes nothing.
    given.ApplyWindProfile(nullptr);
    EXPECT_EQ(given.Kz[KzC1], 1.0);
    EXPECT_EQ(given.ProfileGiven, 0);
}
