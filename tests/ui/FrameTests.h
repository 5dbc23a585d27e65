#pragma once
// A main frame of its own for each window test, on the windows' own services.
#include "app/ui/MainFrame.h"
#include "ui/WxServices.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <memory>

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
