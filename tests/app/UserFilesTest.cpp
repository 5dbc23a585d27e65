// The user's files seen from the document: a read-only model is replaced only
// when the user agrees, Send attaches the file on disk, and a crashed run's
// recovery copy comes back as a modified document under its own path.
#include "app/ModelDocument.h"
#include "app/Recovery.h"
#include "app/SendMail.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char* const kModelText = "QUARB Input File - Version 9\r\n"
                               "General Info = T; SType = Standard; Stress = ASCE10; Restraints = Auto;\r\n"
                               "Analysis = Truss;\r\n"
                               "Load Case = 1; Angle = -90; Vel = 0;";

class Scratch {
public:
    Scratch() : dir(TempPath("dir"))
    {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~Scratch()
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

// Points the XDG state folder at a folder of the test's own while it lives.
class ScopedStateFolder {
public:
    explicit ScopedStateFolder(const fs::path& folder)
    {
        if (const char* old = std::getenv("XDG_STATE_HOME")) previous_ = old, had_ = true;
        ::setenv("XDG_STATE_HOME", folder.c_str(), 1);
    }
    ~ScopedStateFolder()
    {
        if (had_)
            ::setenv("XDG_STATE_HOME", previous_.c_str(), 1);
        else
            ::unsetenv("XDG_STATE_HOME");
    }

private:
    std::string previous_;
    bool had_ = false;
};

} // namespace

TEST(UserFiles, AReadOnlyModelIsReplacedOnlyWhenTheUserAgreesAndStaysReadOnly)
{
    ScopedFakeServices services;
    Scratch scratch;
    const fs::path path = scratch.dir / "tower.quarb";
    std::ofstream(path, std::ios::binary) << "old";
    ::chmod(path.c_str(), 0444);
    CModelDocument doc;
    ASSERT_TRUE(doc.New());

    services.messages.answers = {MessageResult::No};
    EXPECT_FALSE(doc.Save(path.string()));
    EXPECT_EQ(ReadBytes(path), "old");
    ASSERT_EQ(services.messages.shown.size(), 1u);
    EXPECT_EQ(services.messages.shown[0].text, Format(kReplaceReadOnlyQuestion, path.c_str()));

    services.messages.answers = {MessageResult::Yes};
    EXPECT_TRUE(doc.Save(path.string()));
    EXPECT_EQ(ReadBytes(path).rfind("QUARB Input File - Version 9", 0), 0u);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
}

TEST(UserFiles, ASaveOverAFileChangedOnDiskSinceItWasReadAsksFirst)
{
    ScopedFakeServices services;
    Scratch scratch;
    const fs::path path = scratch.dir / "tower.quarb";
    std::ofstream(path, std::ios::binary) << kModelText;
    const std::string theirs = std::string(kModelText) + "\r\nLoad Case = 9; Angle = 0; Vel = 0;";
    // Two copies of the program with the same model open.
    CModelDocument mine, other;
    ModelFileCheckResult check;
    ASSERT_TRUE(mine.Open(path.string(), check));
    ASSERT_TRUE(other.Open(path.string(), check));
    services.messages.shown.clear();

    // Saved again and again by the one that read it last: no question.
    ASSERT_TRUE(mine.Save(path.string()));
    ASSERT_TRUE(mine.Save(path.string()));
    EXPECT_TRUE(services.messages.shown.empty());

    // The other copy's save would replace that work: it asks, and No writes nothing.
    const std::string saved = ReadBytes(path);
    other.SetModifiedFlag();
    services.messages.answers = {MessageResult::No};
    EXPECT_FALSE(other.Save(path.string()));
    ASSERT_EQ(services.messages.shown.size(), 1u);
    EXPECT_EQ(services.messages.shown[0].text, Format(kFileChangedOnDiskQuestion, path.c_str()));
    EXPECT_EQ(ReadBytes(path), saved);
    EXPECT_TRUE(other.IsModified());

    // Another program writes the file; the next save of the first copy asks too,
    // and Yes replaces it; the save after that asks nothing.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << theirs;
    services.messages.shown.clear();
    services.messages.answers = {MessageResult::Yes};
    EXPECT_TRUE(mine.Save(path.string()));
    EXPECT_EQ(services.messages.shown.size(), 1u);
    EXPECT_EQ(ReadBytes(path), saved);
    EXPECT_TRUE(mine.Save(path.string()));
    EXPECT_EQ(services.messages.shown.size(), 1u);

    // A file removed meanwhile is simply written again.
    fs::remove(path);
    EXPECT_TRUE(mine.Save(path.string()));
    EXPECT_EQ(services.messages.shown.size(), 1u);
}

TEST(UserFiles, OpeningAModelRemovesWhatKilledSavesLeftBesideIt)
{
    ScopedFakeServices services;
    Scratch scratch;
    const fs::path path = scratch.dir / "tower.quarb";
    std::ofstream(path, std::ios::binary) << kModelText;
    std::ofstream(scratch.dir / ".quarb-write-Ab12Cd", std::ios::binary) << std::string(1000, 'x');
    std::ofstream(scratch.dir / ".quarb-write-notes", std::ios::binary) << "a user's own";
    const timespec hourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ::utimensat(AT_FDCWD, (scratch.dir / ".quarb-write-Ab12Cd").c_str(), hourAgo, 0);
    ::utimensat(AT_FDCWD, (scratch.dir / ".quarb-write-notes").c_str(), hourAgo, 0);
    CModelDocument doc;
    ModelFileCheckResult check;
    ASSERT_TRUE(doc.Open(path.string(), check));
    EXPECT_FALSE(fs::exists(scratch.dir / ".quarb-write-Ab12Cd"));
    EXPECT_TRUE(fs::exists(scratch.dir / ".quarb-write-notes"));
    EXPECT_EQ(ReadBytes(path), kModelText);
}

TEST(UserFiles, SendAttachesTheFileOnDiskOrSaysWhyNot)
{
    ScopedFakeServices services;
    Scratch scratch;
    const fs::path path = scratch.dir / "Türme tower.quarb";
    std::ofstream(path, std::ios::binary) << kModelText;

    EXPECT_TRUE(SendModelByMail(path.string()));
    ASSERT_EQ(services.shell.started.size(), 1u);
    EXPECT_EQ(services.shell.started[0], (std::vector<std::string>{"xdg-email", "--attach", path.string()}));
    // A mail program took the file: nothing to say.
    ASSERT_EQ(services.shell.ends.size(), 1u);
    services.shell.ends[0](0);
    EXPECT_TRUE(services.messages.shown.empty());
    // No mail program set up ("no method available for opening 'mailto:...'", status 3):
    // the user hears that nothing was sent and where the file is.
    ASSERT_TRUE(SendModelByMail(path.string()));
    services.shell.ends.back()(3);
    EXPECT_EQ(services.messages.Texts(),
              std::vector<std::string>{Format(kMailNotHandedText, "xdg-email", 3, path.string().c_str())});
    services.messages.shown.clear();

    // Never saved, gone from the disk, or no mail program: a message each, nothing started.
    services.shell.started.clear();
    EXPECT_FALSE(SendModelByMail(""));
    EXPECT_FALSE(SendModelByMail((scratch.dir / "gone.quarb").string()));
    EXPECT_TRUE(services.shell.started.empty());
    services.shell.startResult = false;
    EXPECT_FALSE(SendModelByMail(path.string()));
    ASSERT_EQ(services.messages.shown.size(), 3u);
    EXPECT_NE(services.messages.shown[0].text.find("not been saved"), std::string::npos);
    EXPECT_NE(services.messages.shown[1].text.find(path.parent_path().string()), std::string::npos);
    EXPECT_NE(services.messages.shown[2].text.find("xdg-utils"), std::string::npos);
    // The model file was never written by Send.
    EXPECT_EQ(ReadBytes(path), kModelText);
}

TEST(UserFiles, ACopyLeftByAProgramThatEndedComesBackModifiedUnderItsOwnPath)
{
    ScopedFakeServices services;
    Scratch scratch;
    ScopedStateFolder state(scratch.dir / "state");
    const std::string modelPath = (scratch.dir / "塔" / "tower.quarb").string();
    const std::string edited = std::string(kModelText) + "\r\nLoad Case = 2; Angle = 0; Vel = 0;";

    // This process's own copy is never offered: it is still running.
    CRecoveryCopy own;
    ASSERT_TRUE(own.Write(modelPath, edited));
    EXPECT_EQ(own.Path().rfind((scratch.dir / "state" / "quarb9").string(), 0), 0u);
    EXPECT_TRUE(FindRecoveredModels().empty());

    // A child writes its copy and ends without removing it, as a crash would.
    const pid_t child = ::fork();
    if (child == 0) {
        CRecoveryCopy copy;
        ::_exit(copy.Write(modelPath, edited) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    own.Remove();

    const std::vector<RecoveredModel> found = FindRecoveredModels();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].ModelPath, modelPath);
    EXPECT_EQ(found[0].Text, edited);
    EXPECT_EQ(RecoveryQuestion(found[0]).rfind("Open the recovered copy of " + modelPath + " from ", 0), 0u);

    CModelDocument doc;
    ASSERT_TRUE(doc.OpenRecovered(found[0].ModelPath, found[0].Text));
    EXPECT_EQ(doc.GetPathName(), modelPath);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.Model().LoadCaseCount(), 2);
}
