#pragma once
// A main frame of its own for each window test, on the windows' own services.
#include "app/ui/MainFrame.h"
#include "support/FakeServices.h"
#include "ui/WxServices.h"

#include "WindowTests.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        services_ = std::make_unique<CWxServices>();
        OpenFrame();
    }
    void TearDown() override
    {
        CloseFrame();
        services_.reset();
    }
    void OpenFrame()
    {
        frame_ = new CMainFrame(*services_);
        frame_->Show();
    }
    // The frame goes now, while the services it uses are still there.
    void CloseFrame()
    {
        if (!frame_) return;
        frame_->Destroy();
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        frame_ = nullptr;
    }

    std::unique_ptr<CWxServices> services_;
    CMainFrame* frame_ = nullptr;
};

// The frame over the windows' services with the message boxes answered by a
// fake (a real box would wait for a user); a fixture that fakes more services
// adds them in InstallFakes. The profile stays the real one, under the test
// run's own config folder.
class FakeMessagesFrameTest : public FrameTest {
protected:
    void SetUp() override
    {
        services_ = std::make_unique<CWxServices>();
        ServiceSet set = CurrentServices();
        set.messages = &messages_;
        InstallFakes(set);
        previous_ = InstallServices(set);
        OpenFrame();
        Settle();
    }
    void TearDown() override
    {
        CloseFrame();
        InstallServices(previous_);
        services_.reset();
    }
    virtual void InstallFakes(ServiceSet&) {}

    FakeMessages messages_;
    ServiceSet previous_;
};

// A folder of the running test and process under the temporary folder,
// `prefix` first; the caller removes it.
inline std::filesystem::path TestFolder(const std::string& prefix)
{
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()) + "_" + test);
    std::filesystem::create_directories(folder);
    return folder;
}
