/*
 * Keeps the table of plot colours and moves a set of colours between that table, the profile and
 * the option sheet. LoadPlotColors lays down the defaults first and then covers them with stored
 * values, and SavePlotColors writes the set back under the same value names. The colour page lists
 * its labels in an order of its own, so a row leads to its colour index through its text and not
 * through its position.
 */
#include "view/PlotColors.h"

#include "model/Services.h"
#include "view/DeviceDrawing.h"

namespace {

// Rows must stand in PlotColorIndex order, because lookups go by position and a row inserted in
// the middle would shift the colours after it. Row 0 has a null label and is what PlotColorInfoAt
// returns for an index out of range.
const PlotColorInfo kColors[kPlotColorCount + 1] = {
    {"", nullptr, 0},
    {"Background", "Background", Rgb(0, 0, 0)},
    {"Active View Outline", nullptr, Rgb(255, 0, 0)},
    {"Undeflected", "Undeflected", Rgb(192, 192, 192)},
    {"Deflected", "Deflected", Rgb(255, 255, 255)},
    {"Sections", "Sections", Rgb(228, 228, 128)},
    {"Joint Labels", "Joint Labels", Rgb(255, 0, 0)},
    {"Joint Highlights", "Joint Highlights", Rgb(255, 0, 0)},
    {"Member Labels", "Member Labels", Rgb(0, 255, 255)},
    {"Member Highlights", "Member Highlights", Rgb(255, 0, 0)},
    {"Supports", "Supports", Rgb(255, 0, 0)},
    {"Joint Loads", "Joint Loads", Rgb(0, 255, 0)},
    {"Load Labels", "Load Labels", Rgb(255, 0, 0)},
    {"Dead Loads", "Dead Loads", Rgb(128, 128, 255)},
    {"Wind Loads", "Wind Loads", Rgb(0, 255, 255)},
    {"VString Loads", "VString Loads", Rgb(255, 0, 255)},
    {"Axis", "Axis", Rgb(255, 255, 255)},
    {"TWindPanel", "Trans Wind Panels", Rgb(255, 0, 0)},
    {"LWindPanel", "Long Wind Panels", Rgb(0, 0, 255)},
    {"WindPanelLabel", "Wind Panel Labels", Rgb(128, 128, 255)},
    {"ForceLabel", "Force Label", Rgb(0, 255, 0)},
    {"Force_Comp_Min", "Force Comp Min", Rgb(255, 128, 128)},
    {"Force_Comp_Max", "Force Comp Max", Rgb(255, 0, 0)},
    {"Force_Ten_Min", "Force Ten Min", Rgb(255, 255, 128)},
    {"Force_Ten_Max", "Force Ten Max", Rgb(255, 255, 0)},
    {"Stress_0", "Stress 0", Rgb(192, 192, 192)},
    {"Stress_100", "Stress 1.00", Rgb(0, 255, 0)},
    {"Stress_Over", "Stress Over 1.00", Rgb(255, 0, 0)},
    {"Stress_Labels", "Stress Labels", Rgb(0, 255, 255)},
    {"RotationalRestraints", "Rotaional Restraints Highlights", Rgb(255, 255, 0)},
};

constexpr const char* kSection = "Colors";

} // namespace

const PlotColorInfo& PlotColorInfoAt(int index)
{
    return kColors[(index >= 1 && index <= kPlotColorCount) ? index : 0];
}

void LoadPlotColors(PlotColorsStruct& colours, bool defaultsOnly)
{
    colours.colors[0] = 0;
    for (int i = 1; i <= kPlotColorCount; ++i) colours[i] = kColors[i].defaultColor;
    if (defaultsOnly) return;
    for (int i = 1; i <= kPlotColorCount; ++i) {
        // The fallback of -1 marks an absent value, so the default stays; a stored 0 is black and
        // is taken.
        const int stored = Profile().GetInt(kSection, kColors[i].valueName, -1);
        if (stored >= 0) colours[i] = static_cast<std::uint32_t>(stored);
    }
}

void SavePlotColors(const PlotColorsStruct& colours)
{
    for (int i = 1; i <= kPlotColorCount; ++i)
        Profile().WriteInt(kSection, kColors[i].valueName, static_cast<int>(colours[i]));
}

const std::array<const char*, kColorPageRowCount>& ColorPageLabels()
{
    // Each text must equal a label in kColors character for character, or ColorIndexFromName
    // returns 0 for it.
    static const std::array<const char*, kColorPageRowCount> labels = {
        "Background", "Undeflected", "Deflected", "Sections", "Joint Labels", "Joint Highlights",
        "Rotaional Restraints Highlights", "Member Labels", "Member Highlights", "Supports", "Joint Loads",
        "Dead Loads", "Wind Loads", "VString Loads", "Load Labels", "Axis", "Trans Wind Panels",
        "Long Wind Panels", "Wind Panel Labels", "Force Label", "Force Comp Min", "Force Comp Max",
        "Force Ten Min", "Force Ten Max", "Stress Labels", "Stress 0", "Stress 1.00", "Stress Over 1.00",
    };
    return labels;
}

int ColorIndexFromName(std::string_view label)
{
    for (int i = 1; i <= kPlotColorCount; ++i)
        if (kColors[i].label && label == kColors[i].label) return i;
    return 0;
}
