/*
 * Loads and saves the plot font through the profile, with a default for each value that is
 * missing.
 */
#include "view/PlotText.h"

#include "model/Services.h"

DeviceFont GetPlotLogFont()
{
    DeviceFont font;
    IProfileService& profile = Profile();
    font.face = profile.GetString("Font", "Name", "");
    if (font.face.empty()) font.face = "Courier New";
    font.height = profile.GetInt("Font", "Height", -1000);
    // -1000 stands for an absent key, so a stored -1000 also becomes -16.
    if (font.height == -1000) font.height = -16;
    font.weight = profile.GetInt("Font", "Weight", -1000);
    // The absent marker is negative too, so one test covers both cases.
    if (font.weight < 0) font.weight = 700;
    font.italic = profile.GetInt("Font", "Italic", 0) != 0;
    return font;
}

void SavePlotFont(const DeviceFont& font)
{
    IProfileService& profile = Profile();
    profile.WriteString("Font", "Name", font.face);
    profile.WriteInt("Font", "Height", font.height);
    profile.WriteInt("Font", "Weight", font.weight);
    profile.WriteInt("Font", "Italic", font.italic ? 1 : 0);
}
