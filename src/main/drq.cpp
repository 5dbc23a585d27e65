// DRQ, the wire-load program. Options (--calculate, --help, ...) run on the
// command line before any window toolkit starts, so they need no display;
// otherwise DRQ opens its window, on a file named on the command line.
#include "wireload/DrqCommandLine.h"

#ifdef QUARB_DRQ_WINDOWS
#include "wireload/ui/DrqApp.h"
#endif

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

bool HasDisplay()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    bool options = false;
    for (const std::string& a : args)
        if (a.rfind("-", 0) == 0) options = true;
#ifdef QUARB_DRQ_WINDOWS
    if (!options) {
        // The toolkit aborts without a display: say so instead.
        if (HasDisplay()) return RunDrqWindows(argc, argv);
        std::cerr << "drq: no display to open the window on; the command line needs --calculate.\n";
    }
#else
    (void)options;
    (void)HasDisplay;
#endif
    return RunDrqCommandLine(args, std::cout, std::cerr);
}
