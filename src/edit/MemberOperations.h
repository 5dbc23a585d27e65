#pragma once
// The edit pane's member operations as line rewriters: turn a member about its
// axis (Rotate), set its end releases for a truss or a frame, swap its end
// joints, and expand a joint or member record that generates symmetric copies
// into the explicit records of everything it generates. Each takes one record
// line (and, for Swap and Expand, the generated body that holds it) and returns
// its replacement; a line an operation cannot rewrite comes back unchanged.
// Stateless; the pane applies the rows' new lines as one edit.

#include "model/Common.h"

#include <string>

class CConfig;

// Beta turned by `angle` degrees and brought into 0 to 360 (Beta written with
// "%g", six significant digits, moved behind the other items); an infinite or not-a-number Beta
// leaves the line as it was.
std::string RotateMemberLine(const std::string& line, double angle);
// Both ends released about all three axes (" RelA = 111; RelB = 111;" behind the
// other items), or, for a frame, both release items removed.
std::string TrussMemberLine(const std::string& line);
std::string FrameMemberLine(const std::string& line);
// The member of `body` read from this line (body number `bodyNumber`), written
// with its end joints and their releases exchanged and the line's comment kept;
// unchanged for a zero end, an IQ whose copies would not follow, or no member.
std::string SwapMemberLine(const std::string& line, const CConfig* body, int bodyNumber);
// The explicit joints ("Icd = 4") that the joint record generates, with the
// generated coordinates; the line alone when it cannot be expanded.
StringList ExpandJointLine(const std::string& line, const CConfig* body);
// The explicit members (no IQ item) that the member record generates; the line
// alone when it cannot be expanded.
StringList ExpandMemberLine(const std::string& line, const CConfig* body, int bodyNumber);
