// DRQ, the wire-load program. With --calculate (or --help) it runs on the
// command line before any window toolkit starts, so it needs no display;
// otherwise it opens its window, on a file named on the command line.
#include "wireload/DrqCommandLine.h"

#ifdef QUARB_DRQ_WINDOWS
#include "wireload/ui/DrqApp.h"
#endif

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    bool commandLine = false;
    for (const std::string& a : args)
        if (a == "--calculate" || a == "--help" || a == "-h") commandLine = true;
#ifdef QUARB_DRQ_WINDOWS
    if (!commandLine) return RunDrqWindows(argc, argv);
#else
    (void)commandLine;
#endif
    return RunDrqCommandLine(args, std::cout, std::cerr);
}
