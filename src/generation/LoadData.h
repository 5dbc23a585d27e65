#pragma once
// Holders of one configuration's load data, computed once on first request by
// configuration generation and freed with the configuration. CVStringCalcData
// holds nothing: having it answered means the V-string loads are resolved.

#include "generation/DeadLoadData.h"
#include "generation/SeismicLoadData.h"
#include "generation/WindLoadCalcData.h"
#include "generation/WindPanelCalcData.h"

#include <vector>

class CVStringCalcData {
public:
    std::vector<std::vector<double>> Entries;
};
