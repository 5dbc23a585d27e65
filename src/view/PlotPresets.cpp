/*
 * Keeps plot presets in the profile and builds the menu that offers them. Look-ups walk the slots
 * through PresetName, so a changed name shows at the next call. Saving takes the lowest unnamed
 * slot. Saving and loading both walk the option table through InKeySet, which keeps their keys
 * matched for a given source. Applying a preset fills a copy first and replaces the view's options
 * only once that copy is complete.
 */
#include "view/PlotPresets.h"

#include "model/NumberText.h"
#include "model/Services.h"
#include "view/MainViewState.h"

#include <climits>
#include <cmath>

namespace {

constexpr const char* kName = "Name";
constexpr const char* kScale = "DeflectedScaleFactor";

// The sheet has no control for ForceStress_Sort: its saves and loads leave it out.
bool InKeySet(const PlotOptionInfo& row, PresetSource source)
{
    return source == PresetSource::View || row.page != kPageNone;
}

} // namespace

std::string PresetSection(int slot) { return Format("Preset Plot Options %d", slot); }

std::string PresetName(int slot) { return Profile().GetString(PresetSection(slot), kName, ""); }

int FindPresetSlot(const std::string& title)
{
    for (int n = 1; n <= kPresetSlotCount; ++n)
        if (PresetName(n) == title) return n;
    return 0;
}

bool PresetTitleExists(const std::string& title) { return FindPresetSlot(title) != 0; }

int LowestFreePresetSlot()
{
    for (int n = 1; n <= kPresetSearchLimit; ++n)
        if (PresetName(n).empty()) return n;
    return 0;
}

int WritePlotPreset(const std::string& title, const PlotPresetValues& values, PresetSource source)
{
    const int slot = LowestFreePresetSlot();
    // The search runs past the storable slots: with 1 to 30 named and 31 unnamed it gives 31,
    // which is refused here along with 0.
    if (slot == 0 || slot > kPresetSlotCount) {
        ShowMessage("The maximum number of Preset Plot Options has been exceeded. Please delete one or more before "
                    "adding new.");
        return 0;
    }
    IProfileService& profile = Profile();
    const std::string section = PresetSection(slot);
    profile.WriteString(section, kName, title);
    profile.WriteString(section, kScale, values.scaleText);
    for (const PlotOptionInfo& row : PlotOptionTable())
        if (InKeySet(row, source)) profile.WriteInt(section, row.key, values.options.*row.field);
    return slot;
}

bool SavePresetFromView(const std::string& typedTitle, const PlotPresetValues& values)
{
    const std::string title = Trim(typedTitle);
    if (title.empty()) {
        ShowMessage("Please enter a title.");
        return false;
    }
    WritePlotPreset(title, values, PresetSource::View);
    return true;
}

void ReadPlotPreset(int slot, PlotPresetValues& values, PresetSource source)
{
    IProfileService& profile = Profile();
    const std::string section = PresetSection(slot);
    // Missing keys take absentValue, not the reset value: without a Load_Label key the option
    // loads as 0, although its default is 1.
    for (const PlotOptionInfo& row : PlotOptionTable())
        if (InKeySet(row, source)) values.options.*row.field = profile.GetInt(section, row.key, row.absentValue);
    values.scaleText = profile.GetString(section, kScale, "");
}

bool DeletePlotPreset(const std::string& title)
{
    const int slot = FindPresetSlot(title);
    if (slot == 0) return false;
    // An empty name alone frees the slot. If two slots share the title, the higher one survives
    // and is found by the next call.
    Profile().WriteString(PresetSection(slot), kName, "");
    return true;
}

std::vector<std::string> PresetTitles()
{
    std::vector<std::string> titles;
    for (int n = 1; n <= kPresetSlotCount; ++n) {
        std::string name = PresetName(n);
        if (!name.empty()) titles.push_back(std::move(name));
    }
    return titles;
}

PlotPresetValues PresetValuesFromView(const PlotOptions& options)
{
    PlotPresetValues values;
    values.options = options;
    // "%g" keeps six significant digits, so 0.1234567 is stored as 0.123457.
    values.scaleText = Format("%g", options.DeflectedScaleFactor);
    return values;
}

void ApplyPlotPreset(CMainViewState& view, int slot)
{
    PlotPresetValues values;
    values.options = view.options;
    ReadPlotPreset(slot, values, PresetSource::View);
    values.options.DeflectedScaleFactor = ReadScaleFactorText(values.scaleText);
    // The flags have no table rows, so the read leaves the view's old ones in the copy; they must
    // be recomputed after it.
    values.options.UpdateDerived();
    view.options = values.options;
    view.UpdatePlotData();
}

std::vector<PresetMenuEntry> PresetMenuEntries(bool full)
{
    std::vector<PresetMenuEntry> entries;
    const int last = full ? kPresetSlotCount : kShortPresetMenuSlots;
    for (int n = 1; n <= last; ++n) {
        std::string name = PresetName(n);
        // The id follows the slot, not the menu position: with slots 1 and 2 unnamed, slot 3 still
        // gets 1234.
        if (!name.empty()) entries.push_back({kCmdPresetFirst + n - 1, std::move(name)});
    }
    // Checked before the separator goes in, since after that the list is never empty.
    if (entries.empty()) entries.push_back({kCmdNoPresets, "No preset plot options are available"});
    entries.push_back({0, {}});
    if (full) entries.push_back({kCmdPresetAdd, "Add..."});
    return entries;
}

double ReadScaleFactorText(std::string_view text)
{
    const double value = ParseLeadingDouble(text);
    return std::isfinite(value) ? value : 0.0;
}

std::string ScaleFactorEditText(double factor) { return factor > 0.0 ? Format("%g", factor) : std::string(); }

bool ReadIntegerText(std::string_view text, int& value)
{
    const std::string trimmed = Trim(text);
    if (trimmed.empty()) return false;
    std::size_t used = 0;
    const long parsed = ParseLong(trimmed, &used);
    // Text such as "80%" fails because the number does not use up the whole text; value changes
    // only on success.
    if (used != trimmed.size() || parsed < INT_MIN || parsed > INT_MAX) return false;
    value = static_cast<int>(parsed);
    return true;
}
