#include "design/legdesigner/LegDesignModel.h"

#include "model/LegPatternData.h"
#include "model/ModelData.h"
#include "model/Redundant.h"
#include "model/ReferenceData.h"
#include "model/SectionDataV9.h"

CLegDesignModel::CLegDesignModel(CModelData& model, const CLegPatternData* patterns)
    : model_(model), patterns_(patterns ? patterns : GetLegPatternData())
{
    // Both catalogues load on first use; that happens here, not on a worker.
    database_ = model.SectionDatabase ? model.SectionDatabase : GetSectionDatabase();
    GetSectionDatabase();
    // A redundant resolves its section and material on its first lookup, which
    // writes the model: every one is resolved now, before any search reads them.
    for (const auto& redundant : model.Redundants) {
        ResolveRedundant(model, *redundant);
        redundants_.push_back(redundant.get());
    }
    stress_ = model.Stress;
    legWeightFactor_ = model.DeadLoadFactors[DLF_LEG];
    workerLoad_ = model.WorkerLoad;
    workerSF_ = model.WorkerSF;
}

const CRedundant* CLegDesignModel::FindRedundant(const std::string& label) const
{
    for (const CRedundant* redundant : redundants_)
        if (redundant->Redundant == label) return redundant;
    return nullptr;
}

std::string CLegDesignModel::GetAdjacentRedundantLabel(const std::string& label, bool next) const
{
    return model_.GetAdjacentRedundantLabel(label, next ? 1 : 0);
}

const CSectionV9* CLegDesignModel::FindSectionById(int id) const
{
    return id == 0 ? nullptr : model_.FindSectionById(id);
}

const CMaterial* CLegDesignModel::GetMaterial(int number) const
{
    if (number <= 0 || number > 65535) return nullptr;
    return model_.GetMaterial(static_cast<std::uint16_t>(number));
}

const CLegPattern* CLegDesignModel::FindLegPattern(const std::string& name) const
{
    return patterns_ ? patterns_->FindLegPattern(name) : nullptr;
}
