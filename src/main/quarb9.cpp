// The QUARB9 program: the window layer's application object does the work.
#include "app/ui/QuarbApp.h"

wxIMPLEMENT_APP(CQUARB9App);
