#pragma once
// Holders of one configuration's load data, computed once on first request by
// configuration generation and freed with the configuration. The calculations
// and the entry layouts arrive with the generation subsystem; until then each
// holder is constructed empty and frees whatever it holds.

#include <vector>

class CDeadLoadData {
public:
    std::vector<std::vector<double>> Entries;
};

class CSeismicLoadData {
public:
    std::vector<std::vector<double>> Entries;
};

class CWindPanelCalcData {
public:
    std::vector<std::vector<double>>& GetPanelArray() { return Panels; }
    std::vector<std::vector<double>> Panels;
};

class CWindLoadCalcData {
public:
    std::vector<std::vector<double>> Entries;
};

class CVStringCalcData {
public:
    std::vector<std::vector<double>> Entries;
};
