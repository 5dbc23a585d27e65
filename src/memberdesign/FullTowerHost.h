#pragma once
// The full tower optimisation's host on the application: the open document's
// model and lines, the write-back as one undoable step, the stop event, and an
// analysis run that the caller provides (the window layer's, which handles
// events while it waits; tests give their own).

#include "design/FullTowerOptimisation.h"

#include <functional>

class CApplication;

class CApplicationFullTowerHost : public IFullTowerHost {
public:
    CApplicationFullTowerHost(CApplication& app, std::function<void()> runAnalysisAndWait);
    CModelData* Model() override;
    const CModelFile* File() override;
    void RunAnalysisAndWait() override;
    void StopAnalysis() override;
    bool ModifyMemberGroupSections(const std::vector<DesignMemberGroupStruct>& rows) override;

private:
    CApplication& app_;
    std::function<void()> run_;
};
