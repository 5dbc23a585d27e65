#pragma once
#include <wx/wx.h>

class CQUARB9App : public wxApp {
public:
    bool OnInit() override;
};
