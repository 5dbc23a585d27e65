#pragma once
// What the lines of a leg block gave the leg, read back through the leg's line table
// (model/Leg.cpp, the one description of how each line is read and where it goes), for
// the views that show a leg line by line.

#include <string>

class CLeg;

// The block's label line ("Leg = A"); its sub-lines follow it in kind order.
inline constexpr int kLegLabelLine = 29;

// The value the line of the kind gave the leg, as a view shows it: the label; a number read
// from the start of the text, as written where the text is kept (the heights), else "%.12g";
// a code, label or flag as its integer (a label's low 16 bits, a flag 1 or 0); a section or
// material by its description, "Error" when the line named none the model has; a text
// whole; a list's elements joined by ",". Empty for a kind of no line of the block.
std::string LegLineText(const CLeg& leg, int lineKind);
