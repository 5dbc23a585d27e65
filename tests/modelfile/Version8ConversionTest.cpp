/*
 * Converts whole files on disk with ConvertVersion8File and compares the bytes that come out: a
 * full fixture, CR LF input, three ways to fail and a target that already exists. ConversionFiles
 * gives each test an empty folder of its own and removes it afterwards. Old files come from the
 * fixtures folder or are written into the test's folder by WriteBytes. Counting the folder's
 * entries after a call shows whether the conversion left something extra behind, which a look at
 * the target alone would miss.
 */
#include "modelfile/Version8Conversion.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// Reference sections standing in for the application's database.
const ImportSectionList kReferenceSections = {
    {1001, "L2x2x1/8"},
    {1002, "L3x3x1/4"},
    {0, "W8x10"},
};

// What tests/fixtures/version8_tower.qrb becomes.
const StringList kExpectedTower = {
    "QUARB Input File - Version 9",
    "General Info = Tower 8A; SType = Standard; Stress = ASCE10; Restraints = Auto; / general note",
    "Dead Load Factors = 1.2, 1.15, 1.1;",
    "Worker Load = 300; Worker SF = 1.5;",
    "Bolt = 7/8, 0.875, 120, Y, 2.250, 1.250, 1.375, N, Y;",
    "Analysis = Truss; Limit = T; Config = 1; LC = 1; CVA = T; Runs = 100;",
    "Wind Profile = Profile 1; Kz = 2.0;",
    "Wind Profile = Profile 2; Kz = 1.00;",
    "/ Old tower used to check the conversion",
    "/ limit run",
    "/ QVR panels",
    "/ comment between load cases",
    "/ attachments follow",
    "Load Case = 1; Angle = 0; Vel = 90; Type = NONE; Profile = Profile 1;",
    "Load Case = 2; Angle = 45; Vel = 90; Type = QVR; Profile = Profile 2;",
    "Load Case = 3; Angle = 90; Type = QVR; Profile = Profile 1; / ice case",
    "Load Case = 4; Vel = 0; Type = QVR;",
    "Section = 1002; Description = Old duplicate; Code = ESE;",
    "Section = 20001; Description = L4x4 custom; Code = ESE; Leg1 = 4; Leg2 = 4; Th = 0.25;",
    "Mat = 250; Description = A572-65; Code = EMS; E = 29000; / mat note",
    "Body = Main Tower;",
    "Joint Load = 1; Joint = 7; Fx = 10; / load on 7",
    "JOINT = 1; X = 0; Y = 0; Z = 100; / top",
    "JOINT = 2; X = 10; Y = 0; Z = 0;",
    "MEMBER = 10; JTA = 1; JTB = 2; / diagonal",
    "MEMBER GROUP = MG1; Section = L2x2x1/8; MAT = 250; / legs",
    "MEMBER GROUP = MG2; Section = ;",
    "MEMBER GROUP = MG3; Section = L4x4 custom; MAT = 250;",
    "MEMBER GROUP = MG4; Section = ;",
    "MEMBER GROUP = MG5; Section = L3x3x1/4;",
    "Plate = P1; Joints = 1,2,3;",
    "Wire Attachment = W1; Joint = 1; / ground wire",
    "Wind Panel = WP1; Joints = 1,2,3,4;",
    "Support = 2; Fix = 111;",
    "VString Load = 1; Attach = W1;",
    "Wire Load = 1; Attach = W1; Fx = 5;",
    "Body = Leg A; Recover Body = Main Tower; Recover Joint = 21;",
    "Joint Load = 2; Joint = 8; Fy = 1;",
    "JOINT = 21; X = 5; Y = 5; Z = -10;",
    "JOINT = 22; X = 6; Y = 5; Z = -10;",
    "Body = Arm; Recover Body = Leg A; Recover Joint = ;",
    "MEMBER = 30; JTA = 21; JTB = 22;",
    "COMPONENT CONFIGURATION = Main Tower; BODY = Main Tower;",
    "COMPONENT CONFIGURATION = Leg A; BODY = Leg A;",
    "COMPONENT CONFIGURATION = Arm; BODY = Arm;",
};

// Replaces whatever the file held before. The stream closes as the function returns, so the bytes
// are written out before a conversion opens the file.
void WriteBytes(const fs::path& path, const std::string& bytes)
{
    // Binary mode stops Windows from writing each \n as \r\n, which would change both the LF and
    // the CR LF inputs.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A fresh folder for one test, removed afterwards.
class ConversionFiles : public ::testing::Test {
protected:
    // The folder is named after the running test, so two different tests of this fixture never
    // work in the same one.
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / (std::string("quarb_convert_") + info->name());
        // A run that was broken off may have left the folder behind, and its old files would upset
        // the entry counts.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Counts direct children without descending, so a subfolder counts as one whatever it holds.
    // The iterator throws if the folder does not exist.
    std::size_t EntriesIn(const fs::path& folder) const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    fs::path dir;
};

} // namespace

TEST_F(ConversionFiles, FixtureConvertsToTheExpectedBytes)
{
    const fs::path oldPath = fs::path(QUARB_FIXTURES_DIR) / "version8_tower.qrb";
    const fs::path newPath = dir / "version8_tower.quarb";
    // Starts out non-empty so that the check after the call proves that success clears the text.
    std::string error = "not cleared";

    ASSERT_TRUE(ConvertVersion8File(oldPath.string(), newPath.string(), kReferenceSections, &error)) << error;
    EXPECT_EQ(error, "");

    std::string expected;
    // Every line ends in CR LF, the last one included, so a missing final line end also fails the
    // comparison.
    for (const std::string& line : kExpectedTower) expected += line + "\r\n";
    EXPECT_EQ(ReadBytes(newPath), expected);
    // The old file lies in the fixtures folder, so the one entry here is the new file.
    EXPECT_EQ(EntriesIn(dir), 1u);
}

// A \r kept from the input would end up inside values: the body would be named "Main\r" instead of
// "Main". The input also shows items moving, as Frame goes to the Analysis line and the ID becomes
// the General Info text, while PS and the blank line leave no trace.
TEST_F(ConversionFiles, CrLfOldFileReadsLikeLf)
{
    const fs::path oldPath = dir / "crlf.qrb";
    WriteBytes(oldPath, "QUARB Input File - Version 8\r\n\r\nGeneral Info = Frame; ID = T1;\r\n"
                        "Configuration Main\r\nJoint = 1; X = 0; PS = 2;\r\n");
    const fs::path newPath = dir / "crlf.quarb";

    // A null error pointer and an empty section list are both accepted.
    ASSERT_TRUE(ConvertVersion8File(oldPath.string(), newPath.string(), {}, nullptr));
    EXPECT_EQ(ReadBytes(newPath), "QUARB Input File - Version 9\r\n"
                                  "General Info = T1;\r\n"
                                  "Analysis = Frame;\r\n"
                                  "Body = Main;\r\n"
                                  "JOINT = 1; X = 0;\r\n"
                                  "COMPONENT CONFIGURATION = Main; BODY = Main;\r\n");
}

TEST_F(ConversionFiles, MissingOldFileFailsAndWritesNothing)
{
    const fs::path oldPath = dir / "absent.qrb";
    const fs::path newPath = dir / "absent.quarb";
    std::string error;

    EXPECT_FALSE(ConvertVersion8File(oldPath.string(), newPath.string(), kReferenceSections, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::exists(newPath));
    // The failed attempt to read must not create the old file either.
    EXPECT_FALSE(fs::exists(oldPath));
    EXPECT_EQ(EntriesIn(dir), 0u);
}

// The old file is valid here, so the failure comes from the target. The count of 0 shows that the
// missing folder is not created on the way.
TEST_F(ConversionFiles, NewPathInMissingFolderFailsAndWritesNothing)
{
    const fs::path oldPath = fs::path(QUARB_FIXTURES_DIR) / "version8_tower.qrb";
    const fs::path newPath = dir / "no such folder" / "tower.quarb";
    std::string error;

    EXPECT_FALSE(ConvertVersion8File(oldPath.string(), newPath.string(), kReferenceSections, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::exists(newPath));
    EXPECT_EQ(EntriesIn(dir), 0u);
}

TEST_F(ConversionFiles, NewPathThatIsAFolderFailsAndLeavesNoTemporaryFile)
{
    const fs::path oldPath = fs::path(QUARB_FIXTURES_DIR) / "version8_tower.qrb";
    const fs::path newPath = dir / "taken.quarb";
    fs::create_directory(newPath);
    // With a file inside, a folder that was emptied or replaced would be noticed, not just one
    // that vanished.
    WriteBytes(newPath / "inside.txt", "keep");
    std::string error;

    EXPECT_FALSE(ConvertVersion8File(oldPath.string(), newPath.string(), kReferenceSections, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(newPath));
    EXPECT_EQ(ReadBytes(newPath / "inside.txt"), "keep");
    EXPECT_EQ(EntriesIn(dir), 1u);  // only the folder itself: no temporary file left behind
}

TEST_F(ConversionFiles, ExistingNewFileIsReplacedWhole)
{
    const fs::path oldPath = dir / "small.qrb";
    WriteBytes(oldPath, "QUARB Input File - Version 8\n");
    const fs::path newPath = dir / "small.quarb";
    // The 5000 bytes are far longer than the converted text, so writing over them without cutting
    // the file would leave a tail of x.
    WriteBytes(newPath, std::string(5000, 'x'));

    ASSERT_TRUE(ConvertVersion8File(oldPath.string(), newPath.string(), {}, nullptr));
    // A file with nothing but its heading still gets the General Info and Analysis lines, with
    // empty values.
    EXPECT_EQ(ReadBytes(newPath), "QUARB Input File - Version 9\r\nGeneral Info = ;\r\nAnalysis = ;\r\n");
    EXPECT_EQ(EntriesIn(dir), 2u);
}
