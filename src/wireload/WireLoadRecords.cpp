/*
 * Maps typed location and direction texts to the numeric codes the row records carry, ignoring
 * letter case; a text that matches nothing gives 0.
 */
#include "wireload/WireLoadRecords.h"

#include "model/NumberText.h"

namespace {
// The order is the coding: index i is code i + 1, so "G12" at index 9 gives 10, kLocationG12.
const char* const kLocationTexts[kLocationTextCount] = {
    "C123", "C456", "C123456", "C1", "C2", "C3", "C4", "C5", "C6", "G12", "G1",
    "G2", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9"};
}

const char* const* GetLocationTexts() { return kLocationTexts; }

int GetLocationCode(const std::string& text)
{
    const std::string upper = ToUpper(text);
    for (int i = 0; i < kLocationTextCount; ++i)
        if (upper == kLocationTexts[i]) return i + 1;
    return kLocationNone;
}

int GetDirectionCode(const std::string& text)
{
    const std::string upper = ToUpper(text);
    if (upper == "BOL") return kDirectionBOL;
    if (upper == "AOL") return kDirectionAOL;
    if (upper == "BOTH") return kDirectionBoth;
    return kDirectionNone;
}
