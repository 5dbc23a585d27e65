/*
 * Feeds single option lines of a model text to their readers and compares the resulting fields
 * exactly. A line is a run of "keyword = value" items split by semicolons, and some values are
 * comma lists read by position. Lines for the general options are parsed into a CModelData that
 * keeps what earlier lines set, so settings that depend on more than one line are settled
 * afterwards by ApplyAutoRestraints and DefaultDeadLoadFactors. Wind profiles, bolts, redundants
 * and design profiles instead come back as records of their own, which may then be applied or read
 * further.
 */
#include "model/ModelData.h"
#include "model/OptionLines.h"
#include "model/OptionLines.h"
#include "model/MemberDesignProfile.h"
#include "model/Redundant.h"
#include "model/WindProfile.h"

#include <gtest/gtest.h>

TEST(OptionLines, GeneralInfo)
{
    struct Case {
        const char* line;
        const char* id;
        int stype;
        StressMethodCode stress;
    };
    // SType words count by meaning, not full spelling or case: "dead end" and "H frame" both give
    // 2, and the unknown "Xtra" ends as 1. Of two SType items the later one stands, so light
    // followed by g gives 4. Stress ignores case but not spaces: "ASCE 10" leaves QVR1, and an
    // unknown word after ASCE10 leaves ASCE10 in place.
    const Case cases[] = {
        {"General Info = Tower ID; SType = Standard; Stress = ASCE10; Restraints = Auto;", "Tower ID", 1, StressMethodCode::ASCE10},
        {"General Info = T1; SType = dead end", "T1", 2, StressMethodCode::QVR1},
        {"General Info = T1; SType = H frame", "T1", 2, StressMethodCode::QVR1},
        {"General Info = T1; SType = Xtra", "T1", 1, StressMethodCode::QVR1},
        {"General Info = T1; SType = light; SType = g", "T1", 4, StressMethodCode::QVR1},
        {"General Info = T1; SType = Crossing; Stress = asce10", "T1", 3, StressMethodCode::ASCE10},
        {"General Info = T1; Stress = ASCE 10", "T1", 1, StressMethodCode::QVR1},
        {"General Info = T1; Stress = ASCE10; Stress = qvr1", "T1", 1, StressMethodCode::QVR1},
        {"General Info = T1; Stress = ASCE10; Stress = other", "T1", 1, StressMethodCode::ASCE10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A fresh object for every row, since an absent or unknown item leaves its field alone:
        // ASCE10 from the first row would otherwise show up in the second, which expects QVR1.
        CModelData options;
        options.ParseGeneralInfoLine(c.line);
        EXPECT_EQ(options.GeneralInfo, c.id);
        EXPECT_EQ(options.SType, c.stype);
        EXPECT_EQ(options.Stress, c.stress);
    }
}

TEST(OptionLines, RestraintsAndAutomaticResolution)
{
    struct Case {
        const char* value;
        int translational, rotational, automatic;
    };
    // Auto only raises its flag here and leaves both restraints at 0 until they are resolved. The
    // unknown "Q" gives the same result as Trans.
    const Case cases[] = {
        {"Trans", 1, 0, 0}, {"rot", 0, 1, 0}, {"Both", 1, 1, 0}, {"None", 0, 0, 0}, {"auto", 0, 0, 1}, {"Q", 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        CModelData options;
        options.ParseGeneralInfoLine(std::string("General Info = X; Restraints = ") + c.value);
        EXPECT_EQ(options.TranslationalRestraints, c.translational);
        EXPECT_EQ(options.RotationalRestraints, c.rotational);
        EXPECT_EQ(options.AutoRestraints, c.automatic);
    }

    // Auto with a frame analysis read later: both on after loading; truss: only
    // translational.
    CModelData frame;
    frame.ParseGeneralInfoLine("General Info = X; Restraints = Auto");
    frame.ParseAnalysisLine("Analysis = Frame;");
    frame.ApplyAutoRestraints();
    EXPECT_EQ(frame.TranslationalRestraints, 1);
    EXPECT_EQ(frame.RotationalRestraints, 1);
    CModelData truss;
    // The opposite order to the frame above, analysis first, and with "A" as a short form of Auto.
    // The order of the two lines must not matter, because the restraints are worked out only in
    // ApplyAutoRestraints.
    truss.ParseAnalysisLine("Analysis = Truss;");
    truss.ParseGeneralInfoLine("General Info = X; Restraints = A");
    truss.ApplyAutoRestraints();
    EXPECT_EQ(truss.TranslationalRestraints, 1);
    EXPECT_EQ(truss.RotationalRestraints, 0);

    // The automatic flag survives a reset, so a rebuild from lines without a
    // Restraints item keeps it.
    truss.ResetDefaults();
    EXPECT_EQ(truss.AutoRestraints, 1);
    EXPECT_EQ(truss.TranslationalRestraints, 1);
    EXPECT_EQ(truss.RotationalRestraints, 0);
    truss.ParseGeneralInfoLine("General Info = X");
    EXPECT_EQ(truss.AutoRestraints, 1);
}

TEST(OptionLines, DeadLoadFactorsAndWorkerLoad)
{
    CModelData options;
    // The empty second element still takes up its place, so 1.1 goes to the leg factor and the
    // secondary one stays 0.
    options.ParseDeadLoadFactorsLine("Dead Load Factors = 1.2, , 1.1, 9; Worker Load = 300; Worker SF = 2");
    EXPECT_EQ(options.DeadLoadFactors[DLF_PRIMARY], 1.2);
    EXPECT_EQ(options.DeadLoadFactors[DLF_SECONDARY], 0.0);
    EXPECT_EQ(options.DeadLoadFactors[DLF_LEG], 1.1);
    EXPECT_EQ(options.WorkerLoad, 300.0);
    EXPECT_EQ(options.WorkerSF, 2.0);

    // The still-zero secondary factor gets the tower type's default, once.
    DefaultDeadLoadFactors(options);
    EXPECT_EQ(options.DeadLoadFactors[DLF_SECONDARY], 1.15);
    EXPECT_EQ(options.DeadLoadFactors[DLF_PRIMARY], 1.2);
    EXPECT_EQ(options.DeadLoadFactorsDefaulted, 1);
    // DeadLoadFactorsDefaulted is already 1, so a factor that becomes 0 after the first call must
    // stay 0 through the second.
    options.DeadLoadFactors[DLF_LEG] = 0;
    DefaultDeadLoadFactors(options);
    EXPECT_EQ(options.DeadLoadFactors[DLF_LEG], 0.0);

    const struct {
        const char* stype;
        double factor;
    } types[] = {{"Light", 1.12}, {"Standard", 1.15}, {"Dead End", 1.15}, {"Crossing", 1.15}, {"General", 1.1}};
    for (const auto& t : types) {
        CModelData typed;
        typed.ParseGeneralInfoLine(std::string("General Info = X; SType = ") + t.stype);
        // A primary factor of -1 ends as the tower type's default just like the factors not given,
        // so with Light the whole array is 1.12. The items may also come in either order on the
        // line.
        typed.ParseDeadLoadFactorsLine("Worker Load = 250; Dead Load Factors = -1");
        DefaultDeadLoadFactors(typed);
        for (double factor : typed.DeadLoadFactors) EXPECT_EQ(factor, t.factor) << t.stype;
    }
}

TEST(OptionLines, AdfShapeAndAnalysis)
{
    CModelData options;
    // Only the line's own reader runs: a Shape item on an ADF line is not read.
    options.ParseAdfLine("ADF = 0.003; Shape = 2");
    EXPECT_EQ(options.ADF, 0.003);
    EXPECT_EQ(options.Shape, 1.6);
    options.ParseShapeLine("Shape = 1.3");
    EXPECT_EQ(options.Shape, 1.3);

    // Config is kept in 16 bits: 70001 - 65536 = 4465. In the Options list the empty second
    // element keeps the default increment of 0.1, and the elements after 12 that are not given
    // keep 500, 0.01 and 0.
    options.ParseAnalysisLine("Analysis = Frame; Limit = t; Config = 70001; LC = Ice 1; Options = 0.2, , 0.02, 12; "
                              "CVA = T; Runs = 50; CVA Seed = 7; Limit Seed = 9");
    EXPECT_EQ(options.Analysis, AnalysisType::Frame);
    EXPECT_EQ(options.Limit, 1);
    EXPECT_EQ(options.Config, 4465);
    EXPECT_EQ(options.LC, "Ice 1");
    EXPECT_EQ(options.Options.StartingLoadMultiplier, 0.2);
    EXPECT_EQ(options.Options.LoadMultiplierIncrement, 0.1);
    EXPECT_EQ(options.Options.IncrementSizeAtStop, 0.02);
    EXPECT_EQ(options.Options.MaxTrialStiffnesses, 12);
    EXPECT_EQ(options.Options.MaxTrialSolutions, 500);
    EXPECT_EQ(options.Options.MemberConvergence, 0.01);
    EXPECT_EQ(options.Options.StopAtLoadMultiplier, 0.0);
    EXPECT_EQ(options.CVA, 1);
    EXPECT_EQ(options.Runs, 50);
    EXPECT_EQ(options.CVASeed, 7);
    EXPECT_EQ(options.LimitSeed, 9);

    // The same object is read again, so Limit and CVA start at 1 and these items must bring them
    // back to 0: "Y" and "yes" do not switch them on, while "t" and "T" did. Five empty elements
    // put 0.5 in the sixth place, MemberConvergence, and 3 in the seventh.
    options.ParseAnalysisLine("Analysis = truss; Limit = Y; CVA = yes; Options = ,,,,,0.5,3,99");
    EXPECT_EQ(options.Analysis, AnalysisType::Truss);
    EXPECT_EQ(options.Limit, 0);
    EXPECT_EQ(options.CVA, 0);
    EXPECT_EQ(options.Options.MemberConvergence, 0.5);
    EXPECT_EQ(options.Options.StopAtLoadMultiplier, 3.0);

    options.ResetDefaults();
    EXPECT_EQ(options.Analysis, AnalysisType::Truss);
    EXPECT_EQ(options.ADF, 0.00256);
    EXPECT_EQ(options.Options.StartingLoadMultiplier, 0.1);
    EXPECT_TRUE(options.LC.empty());
}

TEST(OptionLines, WindProfiles)
{
    auto profile = ReadWindProfileRecord("Wind Profile = WP1; Kz = 2.01, 900, , 9.5");
    EXPECT_EQ(profile->SourceLine, "Wind Profile = WP1; Kz = 2.01, 900, , 9.5");
    EXPECT_EQ(profile->WindProfile, "WP1");
    const double expected[6] = {2.01, 900, 0, 9.5, 0, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(profile->Kz[i], expected[i]);

    // Kz has six places, so the 7 is dropped. The second Kz item overwrites only the places it
    // fills: five empty elements keep 1 to 5, and the sixth turns 6 into 60.
    auto full = ReadWindProfileRecord("Wind Profile = B; Kz = 1, 2, 3, 4, 5, 6, 7; Kz = , , , , , 60");
    const double expectedFull[6] = {1, 2, 3, 4, 5, 60};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(full->Kz[i], expectedFull[i]);

    // A line with another keyword still yields a record, one with an empty name, so callers tell
    // by the name and not by a null pointer.
    auto empty = ReadWindProfileRecord("Wind Profiles");
    EXPECT_TRUE(empty->WindProfile.empty());
}

TEST(OptionLines, Bolts)
{
    // Only commas split the list, so the label keeps its spaces and slash. The fourth element has
    // the opposite sense to its field: y gives ThreadsExcluded 0, and N further down gives 1. The
    // eighth picks the holes: p punched, D drilled, N automatic.
    auto bolt = ReadBoltRecord("Bolt = QVR A325 5/8, 0.625, 120.0, y, 1.500, 0.8125, 1.000, p, y;");
    EXPECT_EQ(bolt->Bolt, "QVR A325 5/8");
    EXPECT_EQ(bolt->Diameter, 0.625);
    EXPECT_EQ(bolt->Fu, 120.0);
    EXPECT_EQ(bolt->ThreadsExcluded, 0);
    EXPECT_EQ(bolt->Spacing, 1.5);
    EXPECT_EQ(bolt->EdgeDistance, 0.8125);
    EXPECT_EQ(bolt->EndDistance, 1.0);
    EXPECT_EQ(bolt->Punched, 1);
    EXPECT_EQ(bolt->Drilled, 0);
    EXPECT_EQ(bolt->AutoHoles, 0);
    EXPECT_EQ(bolt->IsDefault, 1);

    CModelData options;
    ApplyDefaultBolt(options, *bolt);
    EXPECT_EQ(options.DefaultBoltDiameter, 0.625);
    EXPECT_EQ(options.DefaultBoltFu, 120.0);
    EXPECT_EQ(options.DefaultBoltThreadsExcluded, 0);

    auto program = ReadBoltRecord("Bolt = 7/8, 0.875, 105, N, 3, 1.25, 1.5, N, N");
    EXPECT_EQ(program->ThreadsExcluded, 1);
    EXPECT_EQ(program->AutoHoles, 1);
    EXPECT_EQ(program->Drilled + program->Punched, 0);
    EXPECT_EQ(program->IsDefault, 0);
    // This record is not marked as default, so applying it must leave the 0.625 of the earlier
    // bolt.
    ApplyDefaultBolt(options, *program);
    EXPECT_EQ(options.DefaultBoltDiameter, 0.625);

    auto drilled = ReadBoltRecord("Bolt = 3/4, 0.75, 90, , , , , D, Y");
    EXPECT_EQ(drilled->Drilled, 1);
    EXPECT_EQ(drilled->AutoHoles, 0);
    EXPECT_EQ(drilled->ThreadsExcluded, 0); // an empty element keeps the default
    // A later bolt marked as default replaces the earlier one.
    ApplyDefaultBolt(options, *drilled);
    EXPECT_EQ(options.DefaultBoltDiameter, 0.75);
    EXPECT_EQ(options.DefaultBoltFu, 90.0);

    auto labelOnly = ReadBoltRecord("Bolt = 1");
    EXPECT_EQ(labelOnly->Bolt, "1");
    EXPECT_EQ(labelOnly->Diameter, 0.0);
    auto older = ReadBoltRecord("BOLTFU = 120");
    EXPECT_TRUE(older->Bolt.empty());
    EXPECT_EQ(older->Fu, 0.0);
}

TEST(OptionLines, Redundants)
{
    // Made-up addresses that serve only to be compared. They point at no object, so neither the
    // test nor the reader may follow them.
    CSectionV9* const fakeSection = reinterpret_cast<CSectionV9*>(0x10);
    CMaterial* const fakeMaterial = reinterpret_cast<CMaterial*>(0x20);
    std::string askedSection;
    // Starts at -1 so that a lookup asked for material 0 can be told from one not asked at all.
    int askedMaterial = -1;
    SectionLookup findSection = [&](const std::string& d) {
        askedSection = d;
        return d == "L3x3x1/4" ? fakeSection : nullptr;
    };
    MaterialLookup getMaterial = [&](std::uint16_t n) {
        askedMaterial = n;
        return n == 2 ? fakeMaterial : nullptr;
    };

    // The list form: label, section and material, empty elements skipped.
    auto list = ReadRedundantRecord("Redundant = R1, , L3x3x1/4, 2", findSection, getMaterial);
    EXPECT_EQ(list->Redundant, "R1");
    EXPECT_EQ(list->SectionName, "L3x3x1/4");
    EXPECT_EQ(list->MAT, 2);
    EXPECT_EQ(list->Section, fakeSection);
    EXPECT_EQ(list->Material, fakeMaterial);
    // Still 0 although the fields are filled: the option reader does not count as reading the
    // record, so ParseRedundant below does its work.
    EXPECT_EQ(list->IsRead, 0);
    // Reading its own line later keeps the label findable and the fields.
    list->ParseRedundant();
    EXPECT_EQ(list->Redundant, "R1");
    EXPECT_EQ(list->SectionName, "L3x3x1/4");
    EXPECT_EQ(list->MAT, 2);
    EXPECT_EQ(list->IsRead, 1);

    // The written form: only the label comes from the option reader.
    auto written = ReadRedundantRecord("Redundant = Def; Section = L2x2x1/8; MAT = 3;", findSection, getMaterial);
    EXPECT_EQ(written->Redundant, "Def");
    EXPECT_TRUE(written->SectionName.empty());
    EXPECT_EQ(written->Section, nullptr);
    // The lookups are asked even when the line's list has no section or material: the values left
    // by the list form, "L3x3x1/4" and 2, have been replaced by an empty name and 0.
    EXPECT_EQ(askedSection, "");
    EXPECT_EQ(askedMaterial, 0);
    written->ParseRedundant();
    EXPECT_EQ(written->Redundant, "Def");
    EXPECT_EQ(written->SectionName, "L2x2x1/8");
    EXPECT_EQ(written->MAT, 3);
    // Once read, the record does not read again.
    written->SourceLine = "Redundant = Other";
    written->ParseRedundant();
    EXPECT_EQ(written->Redundant, "Def");

    // No lookups given: nothing resolved, nothing fails.
    auto bare = ReadRedundantRecord("Redundant = R2, L3x3x1/4, 2", nullptr, nullptr);
    EXPECT_EQ(bare->Section, nullptr);
    EXPECT_EQ(bare->Redundant, "R2");

    // Section and MAT items win over list elements; the first item of a keyword counts.
    CRedundant mixed;
    // Traced through: the list gives R3, L1 and 1, then MAT = 4 replaces the 1 and Section = L2
    // replaces L1. Section = L3 and Redundant = R4 repeat a keyword and are passed over, unlike
    // SType in the general line, where the last one stands.
    mixed.SourceLine = "Redundant = R3, L1, 1; MAT = 4; Section = L2; Section = L3; Redundant = R4";
    mixed.ParseRedundant();
    EXPECT_EQ(mixed.Redundant, "R3");
    EXPECT_EQ(mixed.SectionName, "L2");
    EXPECT_EQ(mixed.MAT, 4);

    auto none = ReadRedundantRecord("Redundants = X", nullptr, nullptr);
    EXPECT_TRUE(none->Redundant.empty());
}

TEST(OptionLines, DesignProfiles)
{
    auto profile = ReadDesignProfileRecord("Profile = P1; SectionFamily = ESE4; Stress = 0.9; klr = 200; Avail = 3; "
                                           "Leg = 2.5; Th = 0.1875");
    // Unlike a redundant, a design profile is fully read by its record reader, with no second
    // parsing step.
    EXPECT_EQ(profile->IsRead, 1);
    EXPECT_EQ(profile->Profile, "P1");
    EXPECT_EQ(profile->SectionFamily, "ESE4");
    EXPECT_EQ(profile->Stress, 0.9);
    EXPECT_EQ(profile->StressText, "0.9");
    EXPECT_EQ(profile->klr, 200.0);
    EXPECT_EQ(profile->Avail, 3);
    EXPECT_EQ(profile->Leg, 2.5);
    EXPECT_EQ(profile->Th, 0.1875);

    auto defaults = ReadDesignProfileRecord("Profile = P2");
    EXPECT_EQ(defaults->SectionFamily, "All Single Angles");
    // The stress is held both as text and as a number; without a Stress item they are "1.00" and
    // 1.0.
    EXPECT_EQ(defaults->StressText, "1.00");
    EXPECT_EQ(defaults->Stress, 1.0);
    EXPECT_EQ(defaults->Avail, 2);
    EXPECT_FALSE(defaults->IsKeepSelected());
    EXPECT_FALSE(defaults->IsKeepSectionType());

    EXPECT_TRUE(ReadDesignProfileRecord("Profile = K; SectionFamily = Keep selected")->IsKeepSelected());
    EXPECT_TRUE(ReadDesignProfileRecord("Profile = K; SectionFamily = Keep section type")->IsKeepSectionType());
    // The two Keep names are compared with case, unlike the option words above, so a lower-case
    // "keep selected" is taken as an ordinary family name.
    EXPECT_FALSE(ReadDesignProfileRecord("Profile = K; SectionFamily = keep selected")->IsKeepSelected());
}
