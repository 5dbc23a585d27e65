#pragma once
// The 29 plot colours (0x00BBGGRR, indices 1 to 29; index 0 holds none), kept
// in the profile section "Colors".

#include <array>
#include <cstdint>
#include <string_view>

enum PlotColorIndex : int {
    kColorBackground = 1,
    kColorActiveViewOutline,
    kColorUndeflected,
    kColorDeflected,
    kColorSections,
    kColorJointLabels,
    kColorJointHighlights,
    kColorMemberLabels,
    kColorMemberHighlights,
    kColorSupports,
    kColorJointLoads,
    kColorLoadLabels,
    kColorDeadLoads,
    kColorWindLoads,
    kColorVStringLoads,
    kColorAxis,
    kColorTWindPanel,
    kColorLWindPanel,
    kColorWindPanelLabel,
    kColorForceLabel,
    kColorForceCompMin,
    kColorForceCompMax,
    kColorForceTenMin,
    kColorForceTenMax,
    kColorStress0,
    kColorStress100,
    kColorStressOver,
    kColorStressLabels,
    kColorRotationalRestraints,
};
inline constexpr int kPlotColorCount = 29;

struct PlotColorsStruct {
    std::array<std::uint32_t, kPlotColorCount + 1> colors{};
    std::uint32_t& operator[](int index) { return colors[index]; }
    std::uint32_t operator[](int index) const { return colors[index]; }
};

struct PlotColorInfo {
    const char* valueName;  // the profile value
    const char* label;      // the label on the colour page; null when not listed
    std::uint32_t defaultColor;
};
// Indices 1 to 29.
const PlotColorInfo& PlotColorInfoAt(int index);

// All 29 defaults; then, unless defaultsOnly, every stored value of 0 or more.
void LoadPlotColors(PlotColorsStruct& colours, bool defaultsOnly);
void SavePlotColors(const PlotColorsStruct& colours);

// The labels of the option sheet's colour list, in the list's order (28; the
// active view outline has none and cannot be changed there).
inline constexpr int kColorPageRowCount = 28;
const std::array<const char*, kColorPageRowCount>& ColorPageLabels();
// The index of the colour whose label equals the text exactly; 0 when none.
int ColorIndexFromName(std::string_view label);
