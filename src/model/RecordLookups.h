#pragma once
// How records that name a section or material reach the model's look-ups while
// they are read, without depending on the model class: the reader is handed the
// two look-ups (either may be empty, which finds nothing).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CMaterial;
class CSectionV9;

using SectionLookup = std::function<CSectionV9*(const std::string& description)>;
using MaterialLookup = std::function<CMaterial*(std::uint16_t number)>;

// Look-ups that forward to a model's FindSection and GetMaterial; empty for a
// null model.
template <class Model>
SectionLookup SectionLookupOf(Model* model)
{
    if (model == nullptr) return {};
    return [model](const std::string& description) { return model->FindSection(description); };
}

template <class Model>
MaterialLookup MaterialLookupOf(Model* model)
{
    if (model == nullptr) return {};
    return [model](std::uint16_t number) { return model->GetMaterial(number); };
}

// The material list the dialogs offer: "number - description" of the reference
// materials, then of the model's own.
template <class Model>
std::vector<std::string> MaterialListOf(const Model& model)
{
    std::vector<std::string> list;
    if (model.MaterialDatabase) model.MaterialDatabase->GetMaterialList(list);
    for (const auto& [number, material] : model.Materials)
        list.push_back(std::to_string(static_cast<int>(number)) + " - " + material->Description);
    return list;
}
