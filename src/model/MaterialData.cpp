/*
 * Reads the embedded material table into objects that can be found by number or listed in text
 * order. Construction runs LoadMaterials, which fetches and size-checks the resource and hands it
 * to ParseMaterialText; that checks the heading, parses row by row and stores through AddMaterial.
 * The map owns the materials and the vector points at the same objects, so the two must change
 * together.
 */
#include "model/MaterialData.h"

#include "model/NumberText.h"
#include "model/Resources.h"
#include "model/Services.h"
#include "model/TextFiles.h"

#include <cstring>
#include <exception>

namespace {
constexpr const char* kMaterialHeader = "  MAT  MRN TDTO Description";
constexpr const char* kMaterialEnd = "END MATERIAL DATA";
// The material table is small; anything this large is not the table.
constexpr std::size_t kMaterialSizeLimit = 512000;
}  // namespace

CMaterialData::CMaterialData()
{
    if (!LoadMaterials()) ShowMessage("Error - the material database could not be loaded.");
}

CMaterialData::~CMaterialData() { ClearMaterials(); }

bool CMaterialData::LoadMaterials()
{
    ClearMaterials();
    std::string_view bytes;
    if (!GetResourceBytes(IDR_MATERIAL_DATA, bytes) || bytes.empty()) return false;
    if (bytes.size() >= kMaterialSizeLimit) {
        ShowMessage("Error loading material file - unexpected file size.");
        return false;
    }
    // A standard exception thrown while parsing becomes a plain false, so the constructor reports
    // it like the other failures.
    try {
        return ParseMaterialText(bytes);
    } catch (const std::exception&) {
        return false;
    }
}

bool CMaterialData::ParseMaterialText(std::string_view text)
{
    ClearMaterials();
    StringList lines;
    if (text.size() >= kResourceSizeLimit) return false;
    if (!SplitResourceText(text, lines) || lines.empty()) return false;
    const std::size_t headerLength = std::strlen(kMaterialHeader);
    if (lines.front().substr(0, headerLength) != kMaterialHeader) return false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (!line.empty() && line[0] == '/') continue;
        // Tested before the row is parsed, because the end line is not a material row. Text after
        // it is ignored; a table without it ends at its last line.
        if (ToUpper(line.substr(0, std::strlen(kMaterialEnd))) == kMaterialEnd) return true;
        auto material = std::make_unique<CMaterial>();
        if (!ParseMaterialDatabaseLine(line, *material)) return false;
        if (!AddMaterial(material)) return false;
    }
    return true;
}

bool CMaterialData::AddMaterial(std::unique_ptr<CMaterial>& material)
{
    if (!material || MaterialsByNumber.count(material->Mat) != 0) return false;
    // Taken before the move below, which leaves `material` null.
    CMaterial* m = material.get();
    MaterialsByNumber[m->Mat] = std::move(material);
    MaterialsInOrder.push_back(m);
    return true;
}

CMaterial* CMaterialData::FindMaterial(int number) const
{
    // The cast wraps, so 65537 finds material 1.
    auto it = MaterialsByNumber.find(static_cast<std::uint16_t>(number));
    return it == MaterialsByNumber.end() ? nullptr : it->second.get();
}

void CMaterialData::GetMaterialList(StringList& list) const
{
    list.clear();
    for (const CMaterial* m : MaterialsInOrder)
        list.push_back(Format("%u - %s", static_cast<unsigned>(m->Mat), m->Description.c_str()));
}

void CMaterialData::ClearMaterials()
{
    // The borrowed pointers go first so that none is left to a freed material; pointers handed out
    // by FindMaterial end here too.
    MaterialsInOrder.clear();
    MaterialsByNumber.clear();
}
