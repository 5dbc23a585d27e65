#pragma once
// A panel of the tower face that catches wind, spanned by up to four joints, and
// the joints that receive its load (all 0: the panel's own joints). Areas in
// square feet. Owned by its body or configuration.

#include <cstdint>
#include <string>

// Which members of a panel take part in its wind area.
enum WindPanelInclusion : std::uint16_t {
    WindPanelBoth = 0,
    WindPanelBottomOnly = 1,
    WindPanelTopOnly = 2,
    WindPanelNone = 3,
    WindPanelSolid = 4,
    WindPanelGuy = 5,
};

class CWindPanel {
public:
    std::string SourceLine;
    std::uint16_t WindPanel[4] = {0, 0, 0, 0};
    std::uint16_t LdJnt[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    std::uint16_t Inc = WindPanelBoth;
    // 1 longitudinal (L), 0 transverse (T).
    std::int32_t Dir = 0;
    // QVR wind area factor, additional area (square feet), area factor.
    double WAF[3] = {0.0, 0.0, 0.0};
};
