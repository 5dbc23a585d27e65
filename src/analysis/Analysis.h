#pragma once
// The analysis of one model (stiffness, limit and CVA runs). The model owns one
// and hands it to the analysis pane's worker. The solver arrives with the
// analysis engine; the model only constructs and destroys it.

class CModelData;

class CAnalysis {
public:
    CAnalysis() = default;
    CModelData* Model = nullptr;
};
