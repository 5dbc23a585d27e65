#pragma once
// A line of a worker's progress output (the analysis and the model checker
// write to the analysis pane): its text, the output level from which it is
// shown and its colour. The worker decides both; the window only paints them.

#include <string>

// Minimum lines show at every output level, Normal ones at normal and verbose,
// Verbose ones at verbose only.
enum class OutputLevel : int {
    Minimum = 0,
    Normal = 1,
    Verbose = 2,
};

// Black for progress, red for errors and warnings, blue for result summaries.
enum class LineColour : int {
    Black = 0,
    Red = 1,
    Blue = 2,
};

struct ProgressLine {
    std::string Text;
    OutputLevel Level = OutputLevel::Minimum;
    LineColour Colour = LineColour::Black;
};

// Where a worker run shows its lines (the analysis pane's output list). Called
// on the worker's thread; the window layer marshals to its own thread.
class IProgressOutput {
public:
    virtual ~IProgressOutput() = default;
    // The run starts its list afresh.
    virtual void Clear() = 0;
    virtual void AddLine(const ProgressLine& line) = 0;
};
