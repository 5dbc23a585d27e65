#include "support/SmallModels.h"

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
