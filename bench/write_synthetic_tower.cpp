// write_synthetic_tower FILE [--joints N] [--frame] [--explicit] [--legs N] [--load-cases N]
//
// Writes a synthetic tower of about N joints per body (default 16,000; the
// shapes of bench_scaling) as a model file, for analyze_model and the window
// benchmarks. --explicit writes every joint and member as a record of its own.
#include "support/SyntheticTower.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: write_synthetic_tower FILE [--joints N] [--frame] [--explicit] [--legs N] "
                             "[--load-cases N]\n");
        return 2;
    }
    int joints = 16000;
    SyntheticTowerOptions o;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--frame")
            o.frame = true;
        else if (arg == "--explicit")
            o.explicitRecords = true;
        else if (arg == "--joints" && i + 1 < argc)
            joints = std::atoi(argv[++i]);
        else if (arg == "--legs" && i + 1 < argc)
            o.legs = std::atoi(argv[++i]);
        else if (arg == "--load-cases" && i + 1 < argc)
            o.loadCases = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "write_synthetic_tower: bad argument %s\n", arg.c_str());
            return 2;
        }
    }
    o.faceDivisions = joints <= 500 ? 4 : joints <= 2000 ? 12 : 20;
    o.panels = joints / (4 * o.faceDivisions) - 1;
    std::ofstream out(argv[1], std::ios::binary);
    const std::string text = MakeSyntheticTower(o);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return out ? 0 : 1;
}
