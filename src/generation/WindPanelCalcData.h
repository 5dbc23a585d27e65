#pragma once
// The wind panels of one configuration, one CWindPanelCalc per WIND PANEL
// record in record order, 1-based. Owned by the configuration and filled by
// CConfig::GetWindPanels on first request; freed with the configuration.

#include "generation/WindPanelCalc.h"

#include <memory>
#include <vector>

class CWindPanelCalcData {
public:
    // Appends a new panel at position Count() + 1.
    CWindPanelCalc* AddPanel();
    void Clear() { Panels.clear(); }
    int Count() const { return static_cast<int>(Panels.size()); }
    CWindPanelCalc* Get(int i) const
    {
        return i >= 1 && i <= Count() ? Panels[static_cast<std::size_t>(i - 1)].get() : nullptr;
    }
    const std::vector<std::unique_ptr<CWindPanelCalc>>& GetPanels() const { return Panels; }

private:
    std::vector<std::unique_ptr<CWindPanelCalc>> Panels;
};
