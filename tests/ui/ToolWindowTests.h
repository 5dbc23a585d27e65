#pragma once
// What the tool windows' tests share (the calculators' and the footing tools'):
// a fixture that fails on wxWidgets' assertions, answers the services with
// fakes and destroys every top-level window afterwards; pictures of images and
// windows saved beside the test program; counting ink; reading a list box;
// typing; and the printer's page, US Letter at 300 dots per inch.
#include "support/FakeServices.h"
#include "view/DeviceDrawing.h"

#include "WindowTests.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

class ToolWindowTest : public ::testing::Test {
protected:
    void SetUp() override { FailOnWxAssertions(); }
    void TearDown() override
    {
        for (wxWindow* window : wxTopLevelWindows) window->Destroy();
        Settle(3);
    }
    ScopedFakeServices services_;
};

// Saves image as <fileStem>.png beside the test program.
inline void SaveTestPng(const wxImage& image, const std::string& fileStem)
{
    ASSERT_TRUE(image.IsOk()) << fileStem;
    const std::filesystem::path png = std::filesystem::path(QUARB_TEST_OUTPUT_DIR) / (fileStem + ".png");
    EXPECT_TRUE(image.SaveFile(png.string(), wxBITMAP_TYPE_PNG));
    EXPECT_TRUE(std::filesystem::exists(png));
}

// A window as the screen shows it.
inline wxImage WindowImage(wxWindow* window)
{
    window->Raise();
    window->Refresh();
    window->Update();
    Settle();
    const wxSize size = window->GetSize();
    wxBitmap picture(size.x, size.y, 24);
    {
        wxMemoryDC memory(picture);
        wxWindowDC source(window);
        memory.Blit(0, 0, size.x, size.y, &source, 0, 0);
    }
    return picture.ConvertToImage();
}

// Drawn (not white) pixels in a rectangle.
inline int Ink(const wxImage& image, const DeviceRect& area)
{
    int n = 0;
    for (int y = std::max(0, area.top); y < std::min(image.GetHeight(), area.bottom); ++y)
        for (int x = std::max(0, area.left); x < std::min(image.GetWidth(), area.right); ++x)
            n += image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 720;
    return n;
}
inline int Ink(const wxImage& image, int left, int top, int right, int bottom)
{
    return Ink(image, DeviceRect{left, top, right, bottom});
}

inline std::vector<std::string> ListLines(wxListBox* list)
{
    std::vector<std::string> lines;
    for (unsigned i = 0; i < list->GetCount(); ++i) lines.push_back(list->GetString(i).ToStdString());
    return lines;
}

// Types into an edit as the user does (the change event follows).
inline void Type(wxTextCtrl* edit, const wxString& text)
{
    ASSERT_NE(edit, nullptr);
    edit->SetValue(text);
    Settle(2);
}

// The printer's page: US Letter at 300 dots per inch, no unprintable border.
inline constexpr int kDpi = 300;
inline constexpr int kPageW = 2550;
inline constexpr int kPageH = 3300;
