#pragma once
// The texts of the main view's status panes, asked for by the window's update
// handlers every time: the pick pane (what the Details picks last named), the
// shown configuration or body ("C%d: %s", "B%d: %s") and the load case
// ("%d: %s"); empty without a model. Core code.

#include <cstdint>
#include <string>

class CModelData;

class CViewStatusTexts {
public:
    // The model (null for none), the shown configuration (signed: minus a body
    // number for a body, 0 none), the load case (1-based) and the pick text.
    CViewStatusTexts(CModelData* model, int config, std::uint16_t loadCase, const std::string& pickText)
        : model_(model), config_(config), loadCase_(loadCase), pickText_(pickText)
    {
    }

    // The text of a pane (kPanePick, kPaneConfig, kPaneLoadCase); empty for another id.
    std::string Text(int pane) const;
    std::string Configuration() const;
    std::string LoadCase() const;

private:
    bool IsModelLoaded() const;

    CModelData* model_;
    int config_;
    std::uint16_t loadCase_;
    const std::string& pickText_;
};
