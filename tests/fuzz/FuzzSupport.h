#pragma once
// What the fuzz targets share: the input written to a file of its own in a
// folder of the run, the reference data read once, fake services for every
// input, and a finding that stops the run (libFuzzer keeps the input).

#include "model/Common.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/ReferenceData.h"
#include "modelfile/FileCheck.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"
#include "support/TestFiles.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz {

// A folder of this process under TMPDIR, made on first use.
inline const std::string& Folder()
{
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "quarb-fuzz.XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return pattern;
    }();
    return folder;
}

inline std::string PathOf(const std::string& name) { return Folder() + "/" + name; }

inline std::string WriteInput(const std::uint8_t* data, std::size_t size, const std::string& name)
{
    const std::string path = PathOf(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

[[noreturn]] inline void Finding(const std::string& what)
{
    std::fprintf(stderr, "FUZZ FINDING: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

inline void ReadReferenceDataOnce()
{
    static const bool read = LoadReferenceData();
    if (!read) Finding("the reference data could not be read");
}

// Loads the model file at path as the program opens it: the input check must
// pass and the model load with it. False (nothing to fuzz further) otherwise.
inline bool LoadCheckedModel(const std::string& path, CModelData& model, CModelFile& file)
{
    ReadReferenceDataOnce();
    CFileCheck check(path);
    check.Run();
    if (check.ErrorFlag()) return false;
    return file.LoadFile(path);
}

// The fields of an exported file that hold numbers must be numbers: no "nan",
// "inf" or "infinity" in any spelling.
inline void ExpectNumberField(const std::string& field, const std::string& file)
{
    const std::string lower = ToLower(field);
    if (lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos)
        Finding("\"" + field + "\" written as a number into " + file);
}

} // namespace fuzz
