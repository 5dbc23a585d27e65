#pragma once
// Small documents for DRQ's tests: rows are given as cell texts from column 0.

#include "model/Common.h"
#include "support/TestFiles.h"
#include "wireload/DRQDoc.h"

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

inline void SetRow(CTextGrid& grid, int row, std::initializer_list<const char*> cells)
{
    int column = 0;
    for (const char* cell : cells) grid.SetCellText(row, column++, cell);
}

// A wire with diameter 1 in, 1 lb/ft, one subconductor and tension 1000 x the
// weather case's number (1000 ... 9000 lb), so each case's tension is known.
inline void SetStandardWire(CDRQDoc& doc, int row, const char* name)
{
    SetRow(doc.WireDefinitionGrid, row,
           {name, "1.0", "1.0", "1", "1000", "2000", "3000", "4000", "5000", "6000", "7000", "8000", "9000"});
}

// Hardware weights: 200 lb at every attachment.
inline void SetStructureType(CDRQDoc& doc, int row, const char* label, const char* type, const char* configuration,
                             const char* circuits, const std::string& modelPath = {})
{
    SetRow(doc.StructureDefinitionGrid, row, {label, type, configuration, circuits});
    for (int c = 4; c <= 20; ++c) doc.StructureDefinitionGrid.SetCellText(row, c, "200");
    doc.StructureDefinitionGrid.SetCellText(row, 21, modelPath);
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A fresh folder under the system's temporary folder, removed afterwards.
class ScopedTempFolder {
public:
    ScopedTempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "drqtestXXXXXX").string();
        Path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~ScopedTempFolder()
    {
        std::error_code ec;
        std::filesystem::permissions(Path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(Path, ec);
    }
    std::string File(const std::string& name) const { return (std::filesystem::path(Path) / name).string(); }
    std::string Path;
};
