#pragma once
// CMaterialData: the embedded material table (text 325), read afresh by each
// owner when constructed. MaterialsByNumber owns the materials; MaterialsInOrder
// borrows them in the order of the text. No two materials share a number.
// Filled once at construction, read-only afterwards; the table must outlive the
// model that borrows its materials.

#include "model/Common.h"
#include "model/Material.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

class CMaterialData {
public:
    // Runs LoadMaterials; on failure shows "Error - the material database could
    // not be loaded." The object exists in either case.
    CMaterialData();
    ~CMaterialData();
    CMaterialData(const CMaterialData&) = delete;
    CMaterialData& operator=(const CMaterialData&) = delete;

    bool LoadMaterials();
    // The same reading on text already in memory (tests, other sources).
    bool ParseMaterialText(std::string_view text);
    // False when the number is present (nothing changes, `material` left to the
    // caller); otherwise the table takes it.
    bool AddMaterial(std::unique_ptr<CMaterial>& material);
    // The number reduced to 16 bits; null when absent.
    CMaterial* FindMaterial(int number) const;
    // "%d - %s" per material in table order.
    void GetMaterialList(StringList& list) const;
    void ClearMaterials();

    const std::vector<CMaterial*>& GetMaterialsInOrder() const { return MaterialsInOrder; }

    std::map<std::uint16_t, std::unique_ptr<CMaterial>> MaterialsByNumber;
    std::vector<CMaterial*> MaterialsInOrder;
};
