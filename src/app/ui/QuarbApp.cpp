#include "app/ui/QuarbApp.h"

bool CQUARB9App::OnInit()
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "QUARB9");
    frame->Show();
    return true;
}
