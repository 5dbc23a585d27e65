/*
 * Builds the text of small truss and frame models for tests. The X-braced panel comes as a list of
 * lines without line ends, into which the caller's own lines are inserted at four places; the
 * others are complete texts with CR LF between lines. ParallelBars and ThreeBars put
 * LimitModelHeader in front of a body passed through Lines, and take the varying part of the
 * analysis line as an argument.
 */
#include "support/SmallModels.h"

// The inserted lines can refer to body B, joints 1 to 4 and groups L, H and D, which are fixed
// here. With all four parts left empty the result has 14 lines. No version line is put in front.
StringList XBracedPanelLines(const XBracedPanelParts& parts)
{
    StringList lines = {"General Info = Panel; SType = Standard; Stress = ASCE10;", "Analysis = Truss;"};
    auto append = [&lines](const StringList& more) { lines.insert(lines.end(), more.begin(), more.end()); };
    append(parts.definitions);
    append({"Body = B;",
            "Joint = 1; ICD = 4; X = 0; Y = 0; Z = 0;",
            "Joint = 2; ICD = 4; X = 8; Y = 0; Z = 0;",
            "Joint = 3; ICD = 4; X = 0; Y = 0; Z = 6;",
            "Joint = 4; ICD = 4; X = 8; Y = 0; Z = 6;"});
    append(parts.attachments);
    append({"Member = L; JtA = 1; JtB = 3;",
            "Member = L; JtA = 2; JtB = 4;",
            "Member = H; JtA = 3; JtB = 4;",
            "Member = D; JtA = 1; JtB = 4;",
            "Member = D; JtA = 2; JtB = 3;"});
    append(parts.groups);
    append({"Support = 1; Type = Pin;", "Support = 2; Type = Pin;"});
    append(parts.tail);
    return lines;
}

// The push at joint 4 stretches diagonal 1-3 and shortens 2-4. Once 2-4 drops out, 1-3 alone
// carries the 10 kips across, at 45 degrees, so its tension is 10 x 1.414 = 14.1 kips. Joints 3
// and 4 are held in Y because a flat truss has no stiffness out of its plane.
const char* const kTensionOnlyPanel =
    "QUARB Input File - Version 9\r\n"
    "General Info = Panel; SType = Standard; Stress = ASCE10; Restraints = None;\r\n"
    "Analysis = Truss;\r\n"
    "Load Case = LC1; Angle = 0; Vel = 0; DLF = 0;\r\n"
    "Body = B1;\r\n"
    "Joint = 1; ICD = 4; X = 0; Y = 0; Z = 0;\r\n"
    "Joint = 2; ICD = 4; X = 10; Y = 0; Z = 0;\r\n"
    "Joint = 3; ICD = 4; X = 10; Y = 0; Z = 10;\r\n"
    "Joint = 4; ICD = 4; X = 0; Y = 0; Z = 10;\r\n"
    "Member = P; IQ = 15; JtA = 2; JtB = 3;\r\n"
    "Member = P; IQ = 15; JtA = 1; JtB = 4;\r\n"
    "Member = H; IQ = 15; JtA = 4; JtB = 3;\r\n"
    "Member = D; IQ = 15; JtA = 1; JtB = 3;\r\n"
    "Member = D; IQ = 15; JtA = 2; JtB = 4;\r\n"
    "Member Group = P; Section = L4x4x1/4; Mat = 1;\r\n"
    "Member Group = H; Section = L4x4x1/4; Mat = 1;\r\n"
    "Member Group = D; Section = L4x4x1/4; Mat = 1; TO = T;\r\n"
    "Support = 1; Type = Pin;\r\n"
    "Support = 2; Type = Pin;\r\n"
    "Support = 3; Type = SpecDef; TY = 0;\r\n"
    "Support = 4; Type = SpecDef; TY = 0;\r\n"
    "Joint Load = LC1; Joint = 4; FX = 10;\r\n"
    "Component Configuration = C1; Body = B1;\r\n";

// The load gives a moment of 1 kip x 10 ft = 10 kip-ft, or 120 kip-in, at the fixed end. The last
// line has no CR LF, so text appended to this model must begin with one.
const char* const kCantileverBeam =
    "QUARB Input File - Version 9\r\n"
    "General Info = Beam; SType = Standard; Stress = ASCE10; Restraints = None;\r\n"
    "Analysis = Frame;\r\n"
    "Load Case = LC1; Angle = 0; Vel = 0; DLF = 0;\r\n"
    "Body = B1;\r\n"
    "Joint = 1; ICD = 4; X = 0; Y = 0; Z = 0;\r\n"
    "Joint = 2; ICD = 4; X = 10; Y = 0; Z = 0;\r\n"
    "Member = B; IQ = 15; JtA = 1; JtB = 2;\r\n"
    "Member Group = B; Section = W6x15; Mat = 1;\r\n"
    "Support = 1; Type = Fixed;\r\n"
    "Joint Load = LC1; Joint = 2; FZ = -1;\r\n"
    "Component Configuration = C1; Body = B1;";

// The analysis line is put in as given, so it must bring its own closing semicolon; the line end
// is added here.
std::string LimitModelHeader(const std::string& analysis)
{
    return "QUARB Input File - Version 9\r\n"
           "General Info = Limit test; SType = Standard; Stress = ASCE10; Restraints = None;\r\n" +
           analysis + "\r\n";
}

// The last line gets its CR LF too, so results can be joined, or more lines added, without a
// separator.
std::string Lines(const StringList& lines)
{
    std::string s;
    for (const std::string& l : lines) s += l + "\r\n";
    return s;
}

// The options go in without a closing semicolon, which is added here, while the load must bring
// its own. Both bars have the same length and section, so in the elastic range they share the load
// equally: 100 kips up puts 50 in tension into A and 50 in compression into B. Joint 2 is held in
// X and Y because two collinear bars give it no sideways stiffness.
std::string ParallelBars(const std::string& options, const std::string& load)
{
    return LimitModelHeader("Analysis = Truss; Limit = T; Config = 1; LC = LC1; Options = " + options + ";") +
           Lines({"Load Case = LC1; Angle = 0; Vel = 0; DLF = 0;", "Body = B1;",
                  "Joint = 1; ICD = 4; X = 0; Y = 0; Z = 0;", "Joint = 2; ICD = 4; X = 0; Y = 0; Z = 10;",
                  "Joint = 3; ICD = 4; X = 0; Y = 0; Z = 20;", "Member = A; IQ = 15; JtA = 1; JtB = 2;",
                  "Member = B; IQ = 15; JtA = 2; JtB = 3;",
                  "Member Group = A; Section = L4x4x1/4; Mat = 1; Limit = 30,,50,60;",
                  "Member Group = B; Section = L4x4x1/4; Mat = 1; Limit = 30,,50,60;", "Support = 1; Type = Pin;",
                  "Support = 3; Type = Pin;", "Support = 2; Type = SpecDef; TX = 0; TY = 0;",
                  "Joint Load = LC1; Joint = 2; " + load, "Component Configuration = C1; Body = B1;"});
}

// The cva text goes between the load case and the options, so each of its items needs its own
// semicolon, as in "CVA = T; Runs = 500;". Joint 2 is held in Y but free in X, where bar C
// supports it: FX = 3 pushes towards joint 4 and puts 3 kips of compression into C. FZ is shared
// by A and B, with B taking less than half in the elastic range because its angle is smaller.
std::string ThreeBars(const std::string& cva)
{
    return LimitModelHeader("Analysis = Truss; Limit = T; Config = 1; LC = LC1; " + cva +
                            " Options = 0.5,0.1,0.005,10,500,0.01;") +
           Lines({"Load Case = LC1; Angle = 0; Vel = 0; DLF = 0;", "Body = B1;",
                  "Joint = 1; ICD = 4; X = 0; Y = 0; Z = 0;", "Joint = 2; ICD = 4; X = 0; Y = 0; Z = 10;",
                  "Joint = 3; ICD = 4; X = 0; Y = 0; Z = 20;", "Joint = 4; ICD = 4; X = 10; Y = 0; Z = 10;",
                  "Member = A; IQ = 15; JtA = 1; JtB = 2;", "Member = B; IQ = 15; JtA = 2; JtB = 3;",
                  "Member = C; IQ = 15; JtA = 2; JtB = 4;",
                  "Member Group = A; Section = L4x4x1/4; Mat = 1; Limit = 30,3,40,60,2;",
                  "Member Group = B; Section = L3x3x1/4; Mat = 1; Limit = 30,1,0,0,0,4;",
                  "Member Group = C; Section = L4x4x1/4; Mat = 1; Limit = 3,,,,,5;", "Support = 1; Type = Pin;",
                  "Support = 3; Type = Pin;", "Support = 4; Type = Pin;", "Support = 2; Type = SpecDef; TY = 0;",
                  "Joint Load = LC1; Joint = 2; FZ = 60; FX = 3; Inc = 1,0,1;",
                  "Component Configuration = C1; Body = B1;"});
}
