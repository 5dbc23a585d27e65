#pragma once
// CLegDesignModel: what the leg extension designer reads of a model, taken once
// on the user-interface thread and read-only afterwards, so that a worker can
// search legs with it while nobody writes the model.
//
// Constructing it resolves every redundant of the model (section by
// description, material by number, the way the pages list them: the material
// database first, then the model's own), so no lookup made later writes the
// model. The model, its catalogues and the leg patterns are borrowed and must
// outlive this object and every record that points at it; a reloaded model
// needs a new CLegDesignModel.

#include "model/ModelCodes.h"

#include <string>
#include <vector>

class CModelData;
class CRedundant;
class CSectionV9;
class CSectionDataV9;
class CMaterial;
class CLegPattern;
class CLegPatternData;

class CLegDesignModel {
public:
    // patterns null: the application's catalogue (GetLegPatternData).
    explicit CLegDesignModel(CModelData& model, const CLegPatternData* patterns = nullptr);
    CLegDesignModel(const CLegDesignModel&) = delete;
    CLegDesignModel& operator=(const CLegDesignModel&) = delete;

    const CModelData& Model() const { return model_; }
    // The section database the candidate lists walk (the model's, else the
    // application's).
    const CSectionDataV9* SectionDatabase() const { return database_; }

    // The model's redundants in file order, every one resolved.
    const std::vector<const CRedundant*>& Redundants() const { return redundants_; }
    // The first redundant with exactly that label, or null.
    const CRedundant* FindRedundant(const std::string& label) const;
    // The next (next set) or previous redundant's label, "Def" for a label the
    // model lacks (as CModelData::GetAdjacentRedundantLabel).
    std::string GetAdjacentRedundantLabel(const std::string& label, bool next) const;

    // The section database first, then the model's own sections; null for 0.
    const CSectionV9* FindSectionById(int id) const;
    // The material database first, then the model's own materials.
    const CMaterial* GetMaterial(int number) const;
    // The pattern of that name, or null.
    const CLegPattern* FindLegPattern(const std::string& name) const;

    StressMethodCode StressMethod() const { return stress_; }
    // The model's dead load factor of leg members.
    double LegWeightFactor() const { return legWeightFactor_; }
    double WorkerLoad() const { return workerLoad_; }  // pounds
    double WorkerSF() const { return workerSF_; }

private:
    CModelData& model_;
    const CLegPatternData* patterns_ = nullptr;
    const CSectionDataV9* database_ = nullptr;
    std::vector<const CRedundant*> redundants_;
    StressMethodCode stress_ = StressMethodCode::QVR1;
    double legWeightFactor_ = 0.0;
    double workerLoad_ = 0.0;
    double workerSF_ = 0.0;
};
