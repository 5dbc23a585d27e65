#include "memberdesign/FullTowerHost.h"

#include "app/Application.h"
#include "leg/LegRewrite.h"
#include "app/ModelDocument.h"

CApplicationFullTowerHost::CApplicationFullTowerHost(CApplication& app, std::function<void()> runAnalysisAndWait)
    : app_(app), run_(std::move(runAnalysisAndWait))
{
}

CModelData* CApplicationFullTowerHost::Model()
{
    // A finished analysis' results become the open model's before they are read.
    app_.HandOverResults();
    return &app_.Document().Model();
}

const CModelFile* CApplicationFullTowerHost::File() { return &app_.Document().File(); }

void CApplicationFullTowerHost::RunAnalysisAndWait()
{
    if (run_) run_();
}

void CApplicationFullTowerHost::StopAnalysis() { app_.DeliverUpdate(EVENT_STOPANALYSIS); }

bool CApplicationFullTowerHost::ModifyMemberGroupSections(const std::vector<DesignMemberGroupStruct>& rows)
{
    // The workers stop first: the rewrite replaces the model they would read.
    return app_.RunModelTool(
        [&rows](CModelDocument& document) { return ::ModifyMemberGroupSections(document, rows); });
}
