#pragma once
// Named plot presets in the profile: slot n (1 to 30) is the section
// "Preset Plot Options <n>"; its "Name" holds the title (a slot is free when
// the name is absent or empty), "DeflectedScaleFactor" the scale factor as
// text, and one integer per plot option under the option's own name (the
// option table, PlotOptions.h). There is no list in memory: every look-up
// reads the profile.
//
// Two kinds of save and load: from and into the view (every option, the
// scale factor as "%g" of the view's number) and from and into the option
// sheet (every option with a control, ForceStress_Sort therefore neither
// written nor read; the scale factor as the text the user typed). Both write
// and read the member type (Combo_MType, absent: the first type).
// User-interface thread only.

#include "view/PlotOptions.h"

#include <string>
#include <string_view>
#include <vector>

class CMainViewState;

inline constexpr int kPresetSlotCount = 30;
// How far the search for a free slot reads.
inline constexpr int kPresetSearchLimit = 99;
// Commands: apply preset n is kCmdPresetFirst + n - 1; "Add..." saves the view's options.
inline constexpr int kCmdPresetFirst = 1232;
inline constexpr int kCmdPresetLast = 1261;
inline constexpr int kCmdPresetAdd = 1262;
inline constexpr int kCmdNoPresets = 1185;
// The short menu (right button release) lists the first 20 slots.
inline constexpr int kShortPresetMenuSlots = 20;

enum class PresetSource { View, Sheet };

// What a save writes and a load fills.
struct PlotPresetValues {
    PlotOptions options;
    std::string scaleText;
};

std::string PresetSection(int slot);
// The "Name" of a slot (empty when free).
std::string PresetName(int slot);
// A slot from 1 to 30 has exactly this name (case and blanks count).
bool PresetTitleExists(const std::string& title);
// The first slot from 1 to 30 with exactly this name; 0 when none.
int FindPresetSlot(const std::string& title);
// The first slot from 1 to 99 whose name is empty; 0 when none is.
int LowestFreePresetSlot();

// Writes the preset into the lowest free slot: "Name" first, then the
// source's key set. Refuses, with the message and without writing, when that
// slot is above 30 or none is free. Returns the slot, 0 when refused.
int WritePlotPreset(const std::string& title, const PlotPresetValues& values, PresetSource source);
// The save dialog's OK: the typed title trimmed; an empty one is refused with
// "Please enter a title." (false: the dialog stays open). Otherwise the view's
// values are written (or refused when no slot is free) and the answer is true:
// the dialog closes. Titles need not be unique here.
bool SavePresetFromView(const std::string& typedTitle, const PlotPresetValues& values);
// Reads the source's key set of a slot into values, each absent key giving the
// table's absent value and an absent scale factor empty text. Keys outside
// the source's set keep what values held.
void ReadPlotPreset(int slot, PlotPresetValues& values, PresetSource source);
// Empties the "Name" of the first slot from 1 to 30 named so (the other values
// stay); false when no slot has the name.
bool DeletePlotPreset(const std::string& title);
// The titles of the named slots 1 to 30, in slot order.
std::vector<std::string> PresetTitles();

// The view's values for a save ("%g" of the scale factor).
PlotPresetValues PresetValuesFromView(const PlotOptions& options);
// Applies slot n to the view: every option read with its absent value, the
// scale factor from its text, the derived flags recomputed, the plot rebuilt.
// The details mode, the plot text and the colours stay.
void ApplyPlotPreset(CMainViewState& view, int slot);

// A preset pop-up menu: entries in order; id 0 is a separator.
struct PresetMenuEntry {
    int id = 0;
    std::string text;
};
// The double-click menu (full: slots 1 to 30 and "Add...") or the short one
// (slots 1 to 20, no "Add..."). Without any preset the menu says so.
std::vector<PresetMenuEntry> PresetMenuEntries(bool full);

// A scale factor typed or stored as text, read in the "C" locale: leading
// blanks, the longest number at the start; no number, or a value that is not
// finite, gives 0 (automatic).
double ReadScaleFactorText(std::string_view text);
// The sheet's text of the view's scale factor: "%g" above 0, else empty.
std::string ScaleFactorEditText(double factor);
// An integer typed in the sheet (the overstress percentage): blanks around it
// allowed, nothing else; false when it is not an integer of int's range.
bool ReadIntegerText(std::string_view text, int& value);
