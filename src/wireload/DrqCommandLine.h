#pragma once
// DRQ's command line:
//   drq --calculate FILE.drq --type LABEL [--serial S]... [--calculations]
//       [--output PATH] [--yes]
// calculates the structures of tower type LABEL (all, or those whose serial
// numbers are named) and updates the type's model file, or writes the load
// listing (to PATH; by default DRQ.LoadData beside FILE.drq) when the type names
// no model file or --calculations asks for the calculations. Progress goes to
// `out`, messages to `err`; questions are answered No unless --yes is given.
// Returns the exit code: 0 only on success, 1 on a failure, 2 on bad usage.

#include <ostream>
#include <string>
#include <vector>

struct DrqCommandLine {
    bool Calculate = false;
    bool Help = false;
    std::string DrqPath;
    std::string TowerType;
    std::vector<std::string> Serials;
    bool DisplayCalculations = false;
    std::string OutputPath;
    bool Yes = false;
};

// False with a message in `error` for an argument it does not know or a missing value.
bool ParseDrqCommandLine(const std::vector<std::string>& args, DrqCommandLine& line, std::string& error);
std::string DrqUsage();

// `args` without the program name.
int RunDrqCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
