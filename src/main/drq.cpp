// DRQ, the wire-load program. Its windows come later; the command line
// calculates a document's structures and updates their model file.
#include "wireload/DrqCommandLine.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunDrqCommandLine(args, std::cout, std::cerr);
}
